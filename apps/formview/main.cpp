// formview FILE [--png OUT | --check | --normalize [-o OUT]]
//   Shows a form file in a window; --png renders it headless to OUT; --check parses and
//   validates it and reports errors with their line and column; --normalize writes it
//   back in the canonical form (to standard output, or to OUT).
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "apps/formview/reading.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

enum class Mode { Show, Png, Check, Normalize };

constexpr const char* kUsage =
    "usage: formview FILE [--png OUT | --check | --normalize [-o OUT]]\n"
    "  Shows the form file FILE in a window.\n"
    "  --png OUT        renders it headless to the PNG file OUT instead\n"
    "  --check          reads and validates it; errors as FILE:LINE:COLUMN: message\n"
    "  --normalize      writes it back in the canonical form, to standard output or OUT\n"
    "  --help           shows this text\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string file, out;
    Mode mode = Mode::Show;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!std::strcmp(a, "--png") && i + 1 < argc) {
            mode = Mode::Png;
            out = argv[++i];
        } else if (!std::strcmp(a, "--check")) {
            mode = Mode::Check;
        } else if (!std::strcmp(a, "--normalize")) {
            mode = Mode::Normalize;
        } else if (!std::strcmp(a, "-o") && i + 1 < argc) {
            out = argv[++i];
        } else if (a[0] == '-' || !file.empty()) {
            return Usage();
        } else {
            file = a;
        }
    }
    if (file.empty())
        return Usage();
    // Without its font configuration every text would be missing; the library has
    // said why on stderr.
    if (mode != Mode::Check && mode != Mode::Normalize && !gdi::FontsReady())
        return 1;
    if (mode != Mode::Show)
        user::SelectBackend("headless");

    ReadOptions options;
    options.keepUnknownHandlers = true;   // a viewer has none of the form's handlers
    std::unique_ptr<TComponent> root;
    try {
        root.reset(ReadViewedFormFile(file, options));
    } catch (const EReadError& e) {
        // The message names the place in words too; the prefix form is for tools.
        std::string message = e.what();
        const std::string words = "Line " + std::to_string(e.Line()) + ", column " +
                                  std::to_string(e.Column()) + ": ";
        if (message.rfind(words, 0) == 0)
            message.erase(0, words.size());
        std::fprintf(stderr, "%s:%d:%d: %s\n", file.c_str(), e.Line(), e.Column(),
                     message.c_str());
        return 1;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
        return 1;
    }

    int status = 0;
    auto* form = dynamic_cast<TForm*>(root.get());
    switch (mode) {
    case Mode::Check:
        std::printf("%s: ok\n", file.c_str());
        break;
    case Mode::Normalize:
        try {
            const std::string text = WriteComponentToText(root.get());
            if (out.empty()) {
                std::fwrite(text.data(), 1, text.size(), stdout);
            } else {
                WriteComponentToFile(root.get(), out);
            }
        } catch (const Exception& e) {
            std::fprintf(stderr, "formview: %s\n", e.what());
            status = 1;
        }
        break;
    case Mode::Png: {
        if (!form) {
            std::fprintf(stderr, "%s: the root object is not a form\n", file.c_str());
            status = 1;
            break;
        }
        // A control that fails to paint fails the rendering: nothing is written.
        bool failed = false;
        Application->OnException = [&](TObject*, const std::exception& e) {
            std::fprintf(stderr, "formview: %s\n", e.what());
            failed = true;
        };
        std::string error;
        try {
            form->Show();
            RenderForm(form);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "formview: %s\n", e.what());
            failed = true;
        }
        if (failed) {
            status = 1;
        } else if (!RenderFormToPng(form, out, &error)) {
            std::fprintf(stderr, "formview: %s: %s\n", out.c_str(), error.c_str());
            status = 1;
        }
        break;
    }
    case Mode::Show:
        if (!form) {
            std::fprintf(stderr, "%s: the root object is not a form\n", file.c_str());
            status = 1;
            break;
        }
        form->OnClose = [](TObject*, TCloseAction&) { Application->Terminate(); };
        form->Show();
        Application->Run();
        break;
    }
    root.reset();
    DoneApplication();
    return status;
}
