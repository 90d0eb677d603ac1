// consumer FORMFILE OUTDIR
// A form with a lamp made in code, and a form file whose classes this program never
// names, each rendered headless to a PNG in OUTDIR (lamp.png, form.png).
#include <cstdio>
#include <exception>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"
#include "indicators/led.h"

// Renders two forms in turn and reports through the exit code: 2 for a wrong argument count, 1 if
// fonts or a rendering or loading step failed, 0 otherwise. A failure with the lamp does not stop
// the form file from being tried, because status only remembers it.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: consumer FORMFILE OUTDIR\n");
        return 2;
    }
    user::SelectBackend("headless");
    if (!gdi::FontsReady())
        return 1;
    const std::string out = argv[2];
    int status = 0;

    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(0, 0, 120, 90);
    auto* lamp = new TvLed(form);
    lamp->Parent = form;
    lamp->SetBounds(10, 10, 34, 34);
    lamp->LEDColor = lctGreen;
    lamp->Enabled = true;
    form->Show();
    std::string error;
    if (!vcl::RenderFormToPng(form, out + "/lamp.png", &error)) {
        std::fprintf(stderr, "consumer: lamp: %s\n", error.c_str());
        status = 1;
    }
    // The form owns the lamp, so this frees both.
    delete form;

    try {
        vcl::TComponent* root = vcl::ReadComponentFromFile(argv[1]);
        // The file's root may be some other component, so the cast decides; if it fails, the root
        // is still deleted through its base pointer.
        auto* read = dynamic_cast<vcl::TCustomForm*>(root);
        if (!read) {
            std::fprintf(stderr, "consumer: %s holds no form\n", argv[1]);
            delete root;
            status = 1;
        } else {
            read->Show();
            if (!vcl::RenderFormToPng(read, out + "/form.png", &error)) {
                std::fprintf(stderr, "consumer: form: %s\n", error.c_str());
                status = 1;
            }
            delete read;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "consumer: %s\n", e.what());
        status = 1;
    }
    // Reached after a load error too, since the handler above only sets the status.
    vcl::DoneApplication();
    return status;
}
