// gdiplay: replays a drawing script onto a bitmap and writes a PNG.
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/winapi/image/image.h"
#include "foundation/winapi/text/text.h"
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
    // Scripts draw text; without the font configuration (the library has said why on
    // stderr) the picture would be wrong.
    if (!gdi::FontsReady())
        return 1;
    // Scripts are text of a few kilobytes; anything beyond the limit (an endless
    // device, a mistaken file) is refused before it is held in memory.
    constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;
    std::string error;
    auto bytes = gdi::ReadFileBytes(argv[1], &error, kMaxScriptBytes);
    if (!bytes) {
        std::fprintf(stderr, "gdiplay: %s\n", error.c_str());
        return 1;
    }
    gdiplay::Player player;
    if (!player.Run(std::string(bytes->begin(), bytes->end()), &error)) {
        std::fprintf(stderr, "gdiplay: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!gdi::WritePng(*player.Surface(), argv[2], &error)) {
        std::fprintf(stderr, "gdiplay: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
