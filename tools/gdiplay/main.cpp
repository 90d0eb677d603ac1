// gdiplay: replays a drawing script onto a bitmap and writes a PNG.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "foundation/winapi/image/image.h"
#include "testing/gdi_script.h"

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(gdiplay::HelpText().c_str(), stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(gdiplay::HelpText().c_str(), stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gdiplay: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    gdiplay::Player player;
    std::string error;
    if (!player.Run(text.str(), &error)) {
        std::fprintf(stderr, "gdiplay: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!gdi::WritePng(*player.Surface(), argv[2], &error)) {
        std::fprintf(stderr, "gdiplay: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
