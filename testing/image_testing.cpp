// Golden-image comparison: exact match, or actual and difference images for a person.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/pixels/surface.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"

namespace gdi {
namespace {

void Say(std::string* message, std::string text)
{
    if (message) *message = std::move(text);
}

// Maps each channel into 192 to 255, so 0 becomes 192 and 255 becomes 192 + 63 = 255. No channel
// can carry into the next, and with green at 192 or more a faded pixel can't be mistaken for the
// red or magenta markers. The top byte is dropped.
std::uint32_t Faded(std::uint32_t p)
{
    auto fade = [](std::uint32_t c) { return 192 + c / 4; };
    return (fade((p >> 16) & 0xFF) << 16) | (fade((p >> 8) & 0xFF) << 8) | fade(p & 0xFF);
}

Image DiffImage(const Image& a, const Image& g)
{
    // The canvas takes the larger width and height and starts magenta; the loop repaints only the
    // overlap. For 10x5 against 8x6 the canvas is 10x6 and the overlap 8x5, so the rest stays
    // magenta, even the corner that neither image covers.
    Image d(std::max(a.width, g.width), std::max(a.height, g.height), 0xFF00FFu);
    for (int y = 0; y < std::min(a.height, g.height); ++y)
        for (int x = 0; x < std::min(a.width, g.width); ++x)
            d.At(x, y) = a.At(x, y) == g.At(x, y) ? Faded(g.At(x, y)) : 0xFF0000u;
    return d;
}

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

} // namespace

bool RebaselineRequested()
{
    const char* v = std::getenv("VN_REBASELINE");
    // getenv gives null for an unset variable, so that is tested first. Only the exact text "1"
    // counts; "true" or "01" leaves comparing on.
    return v && std::string(v) == "1";
}

bool CompareWithGolden(const Image& actual, const std::string& goldenPath,
    const std::string& outDir, std::string* message)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (RebaselineRequested()) {
        fs::path parent = fs::path(goldenPath).parent_path();
        // A bare file name has an empty parent path and needs no directory. The error code
        // overload doesn't throw; a directory that could not be made shows up as the WritePng
        // failure below.
        if (!parent.empty()) fs::create_directories(parent, ec);
        std::string err;
        if (!WritePng(actual, goldenPath, &err)) {
            Say(message, "rebaseline failed: " + err);
            return false;
        }
        Say(message, "rebaselined " + goldenPath);
        return true;
    }

    const std::string name = fs::path(goldenPath).stem().string();
    fs::create_directories(outDir, ec);
    const std::string actualPath = (fs::path(outDir) / (name + ".actual.png")).string();
    const std::string diffPath = (fs::path(outDir) / (name + ".diff.png")).string();

    std::string err;
    auto golden = ReadPngFile(goldenPath, &err);
    if (!golden) {
        WritePng(actual, actualPath);
        Say(message,
            "cannot read golden image " + err + "; rendering written to " + actualPath
                + " (set VN_REBASELINE=1 to create the golden)");
        return false;
    }
    Image want = *golden;
    Image got = actual;
    // Goldens are stored without alpha unless the rendering has it.
    if (!got.hasAlpha) {
        want.hasAlpha = false;
        for (auto& p : want.pixels)
            p &= 0x00FFFFFFu;
    }
    std::size_t differing = 0;
    int fx = -1, fy = -1;
    // With unequal sizes the scan is skipped and fx and fy stay -1, so the report below must test
    // the sizes before it reads a pixel at (fx, fy).
    if (got.width == want.width && got.height == want.height) {
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                if (got.At(x, y) != want.At(x, y)) {
                    // The old count is tested, so only the first difference is kept: the topmost
                    // row, then the leftmost pixel in it.
                    if (differing++ == 0) {
                        fx = x;
                        fy = y;
                    }
                }
        if (differing == 0) {
            // Clears any text that an earlier failure left in a reused string.
            Say(message, "");
            return true;
        }
    }
    WritePng(got, actualPath);
    WritePng(DiffImage(got, want), diffPath);
    std::string text = "rendering differs from " + goldenPath + ": ";
    if (got.width != want.width || got.height != want.height)
        text += "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", golden "
            + std::to_string(want.width) + "x" + std::to_string(want.height);
    else
        text += std::to_string(differing) + " pixels, first at (" + std::to_string(fx) + ", "
            + std::to_string(fy) + "): " + Hex(got.At(fx, fy)) + " instead of "
            + Hex(want.At(fx, fy));
    Say(message, text + "; see " + actualPath + " and " + diffPath);
    return false;
}

bool CompareWithGolden(const Surface& actual, const std::string& goldenPath,
    const std::string& outDir, std::string* message)
{
    return CompareWithGolden(Image::FromSurface(actual), goldenPath, outDir, message);
}

} // namespace gdi
