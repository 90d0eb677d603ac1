// What every example does with its form: shown in a window when there is a display,
// or, with --png FILE (or without a display), painted headless and saved as PNG.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

namespace example {

struct Options {
    std::string png;   // empty: show the window
};

// Reads --png FILE; picks the headless screen when asked for a picture or when there is
// no display. Call before the first form is created.
inline bool Start(int argc, char** argv, Options& options, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
            options.png = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    const char* display = std::getenv("DISPLAY");
    if (options.png.empty() && (!display || !*display))
        options.png = "example.png";
    if (!options.png.empty())
        user::SelectBackend("headless");
    return gdi::FontsReady();
}

// The main form, owned by the application.
inline vcl::TForm* MainForm()
{
    vcl::TForm* form = nullptr;
    vcl::Application->CreateForm(form);
    return form;
}

// Shows the main form until it is closed, or saves its picture. The exit status.
inline int Finish(vcl::TCustomForm* form, const Options& options)
{
    int status = 0;
    if (options.png.empty()) {
        vcl::Application->Run();
    } else {
        form->Show();
        vcl::Application->ProcessMessages();
        std::string error;
        if (vcl::RenderFormToPng(form, options.png, &error)) {
            std::printf("%s\n", options.png.c_str());
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        }
    }
    vcl::DoneApplication();
    return status;
}

}  // namespace example
