// A panel built in code: a slide bar drives a gauge, a segment display and a lamp.
//   panel_in_code [--png FILE]
#include <string>

#include "examples/example_main.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "indicators/gauge.h"
#include "indicators/led.h"
#include "indicators/segmentlabel.h"
#include "panels/slidebar.h"

int main(int argc, char** argv)
{
    example::Options options;
    if (!example::Start(argc, argv, options, "panel_in_code [--png FILE]"))
        return 2;

    vcl::TForm* form = example::MainForm();
    form->Caption = std::string("Panel in code");
    form->SetBounds(100, 100, 360, 170);

    auto* slider = new TvSlideBar(form);
    slider->Parent = form;
    slider->SetBounds(12, 12, 200, 40);
    slider->Max = 100;

    auto* gauge = new TvGauge(form);
    gauge->Parent = form;
    gauge->SetBounds(12, 64, 200, 22);

    auto* digits = new TvSegmentLabel(form);
    digits->Parent = form;
    digits->NumberOfChars = 3;
    digits->SetBounds(230, 12, 0, 0);

    auto* lamp = new TvLed(form);
    lamp->Parent = form;
    lamp->SetBounds(230, 64, 34, 34);
    lamp->LEDColor = lctRed;

    // The slide bar's value goes everywhere; above 80 the lamp lights.
    slider->OnChange = [=](vcl::TObject*) {
        const int v = slider->Value;
        gauge->Value = v;
        digits->Caption = std::to_string(v);
        lamp->Enabled = v > 80;
    };
    slider->Value = 85;

    auto* note = new vcl::TLabel(form);
    note->Parent = form;
    note->Caption = std::string("Drag the slide bar or use the arrow keys.");
    note->Left = 12;
    note->Top = 110;
    return example::Finish(form, options);
}
