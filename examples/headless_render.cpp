// Pictures without any window on a screen: a segment display at three sizes, each
// painted headless and saved as a PNG (OUTDIR/segments-1.png ... -3.png).
//   headless_render [OUTDIR]
#include <cstdio>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"
#include "indicators/segmentlabel.h"

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: headless_render [OUTDIR]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : ".";
    // The headless screen: windows live in memory, nothing needs a display.
    user::SelectBackend("headless");
    if (!gdi::FontsReady())
        return 1;

    int status = 0;
    for (int size = 1; size <= 3; ++size) {
        auto* form = new vcl::TForm(nullptr);
        form->BorderStyle = vcl::bsNone;
        auto* digits = new TvSegmentLabel(form);
        digits->Parent = form;
        digits->NumberOfChars = 5;
        digits->Size = std::uint8_t(size);
        digits->Caption = std::string("12:34");
        digits->SetBounds(0, 0, 0, 0);   // the display sizes itself
        form->ClientWidth = digits->Width;
        form->ClientHeight = digits->Height;
        form->Show();
        const std::string path = dir + "/segments-" + std::to_string(size) + ".png";
        std::string error;
        if (vcl::RenderFormToPng(form, path, &error)) {
            std::printf("%s: %d x %d\n", path.c_str(), int(digits->Width), int(digits->Height));
        } else {
            std::fprintf(stderr, "headless_render: %s: %s\n", path.c_str(), error.c_str());
            status = 1;
        }
        delete form;
    }
    vcl::DoneApplication();
    return status;
}
