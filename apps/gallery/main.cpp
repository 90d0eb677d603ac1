// gallery [--png DIR] [--page N] [--first-frame] [--version]
//   Shows every component of the library in a window. With --png, or when there is no
//   display, renders each page headless to DIR/page-N.png (N = 1..4) instead.
//   --first-frame paints the first page headless and exits (start-up measurements);
//   --version prints the version and exits before doing anything else.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

// Arguments are parsed and checked first, then the fonts, and after that one of three paths runs:
// a single headless paint, a headless render of the pages to PNG files, or the interactive
// application loop. Both headless paths select their backend before a form exists and call
// DoneApplication once the form is deleted. The exit status is 0 for success, 1 for a font,
// directory or rendering failure, and 2 for bad arguments.
constexpr const char* kUsage =
    "usage: gallery [--png DIR] [--page N] [--first-frame] [--version]\n"
    "  Shows every component of the library in a window, on four pages.\n"
    "  --png DIR        renders each page headless to DIR/page-N.png instead (also when\n"
    "                   there is no display)\n"
    "  --page N         opens on page N (1 to 4)\n"
    "  --first-frame    paints the first page headless and exits\n"
    "  --version        prints the version\n"
    "  --help           shows this text\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int RenderPages(const std::string& dir)
{
    std::error_code ec;
    // A directory that already exists is not an error here; ec is set when the path cannot be
    // made.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gallery: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    auto* form = new TGalleryForm(nullptr);
    form->Show();
    int status = 0;
    // Pages count from 0 inside the form and from 1 in file names, so i = 0 writes page-1.png.
    for (int i = 0; i < TGalleryForm::kPages; ++i) {
        form->ShowPage(i);
        const std::string path = dir + "/page-" + std::to_string(i + 1) + ".png";
        std::string error;
        if (!RenderFormToPng(form, path, &error)) {
            std::fprintf(stderr, "gallery: %s: %s\n", path.c_str(), error.c_str());
            status = 1;
            // One page that fails does not stop the rest, but status stays 1 for the exit code.
            continue;
        }
        std::printf("%s: %s\n", TGalleryForm::kPageNames[i], path.c_str());
    }
    delete form;
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pngDir;
    int page = 1;
    bool firstFrame = false;
    // Arguments act in order: --version after "--page 9" still prints the version, because the
    // range is checked after the loop. An option lacking its value falls through to Usage.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("gallery 0.1\n");
            return 0;
        }
        if (!std::strcmp(argv[i], "--first-frame"))
            firstFrame = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            pngDir = argv[++i];
        else if (!std::strcmp(argv[i], "--page") && i + 1 < argc)
            page = std::atoi(argv[++i]);
        else
            return Usage();
    }
    // atoi gives 0 for text that is not a number, so "--page abc" is rejected here too.
    if (page < 1 || page > TGalleryForm::kPages)
        return Usage();
    // Without its font configuration every text would be missing; the library has
    // said why on stderr.
    if (!gdi::FontsReady())
        return 1;

    if (firstFrame) {
        user::SelectBackend("headless");
        auto* form = new TGalleryForm(nullptr);
        form->Show();
        const bool painted = RenderForm(form) != nullptr;
        delete form;
        DoneApplication();
        return painted ? 0 : 1;
    }

    // An empty DISPLAY counts as no display, just like an unset one.
    const char* display = std::getenv("DISPLAY");
    if (pngDir.empty() && (!display || !*display)) {
        pngDir = "gallery-png";
        std::printf("gallery: no display; rendering the pages to %s instead\n", pngDir.c_str());
    }
    if (!pngDir.empty()) {
        user::SelectBackend("headless");
        const int status = RenderPages(pngDir);
        DoneApplication();
        return status;
    }

    Application->Initialize();
    Application->SetTitle("Velmont gallery");
    TGalleryForm* form = nullptr;
    Application->CreateForm(form);
    // CreateForm has filled in form by now. --page 3 becomes index 2.
    form->ShowPage(page - 1);
    Application->Run();
    DoneApplication();
    return 0;
}
