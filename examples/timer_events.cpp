// An application with a timer and events: every tick moves a counter and blinks a
// lamp; a click on the lamp pauses the timer.
//   timer_events [--png FILE] [--ticks N]   (--ticks: stop after N ticks)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/example_main.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "indicators/led.h"

int main(int argc, char** argv)
{
    int ticks = 0;   // 0: run until closed
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--ticks") && i + 1 < argc)
            ticks = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    example::Options options;
    if (!example::Start(int(rest.size()), rest.data(), options, "timer_events [--png FILE] [--ticks N]"))
        return 2;

    vcl::TForm* form = example::MainForm();
    form->Caption = std::string("Timer and events");
    form->SetBounds(100, 100, 260, 110);

    auto* lamp = new TvLed(form);
    lamp->Parent = form;
    lamp->SetBounds(12, 12, 34, 34);
    lamp->LEDColor = lctGreen;

    auto* counter = new vcl::TLabel(form);
    counter->Parent = form;
    counter->Left = 60;
    counter->Top = 22;
    counter->Caption = std::string("0 ticks");

    auto* timer = new vcl::TTimer(form);
    timer->Interval = 250;
    int count = 0;
    timer->OnTimer = [&](vcl::TObject*) {
        ++count;
        counter->Caption = std::to_string(count) + (count == 1 ? " tick" : " ticks");
        lamp->Enabled = !lamp->Enabled;
        if (ticks > 0 && count >= ticks)
            vcl::Application->Terminate();
    };
    lamp->OnClick = [&](vcl::TObject*) { timer->Enabled = !timer->Enabled; };

    if (!options.png.empty() && ticks > 0) {
        // Headless: run the loop for the ticks, then take the picture.
        form->Show();
        vcl::Application->Run();
    }
    return example::Finish(form, options);
}
