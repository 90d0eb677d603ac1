// PNG writing of surfaces and images, reading back, malformed files, and the golden
// comparison helper.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"
#include "testing/image_testing.h"

namespace {

namespace fs = std::filesystem;

// Creates the directory on demand; one that already exists is fine, so repeated calls and runs
// work. Each test passes its own subdirectory to keep outputs apart.
std::string OutDir(const std::string& sub)
{
    fs::path p = fs::path(VN_TEST_OUT_DIR) / "image_png" / sub;
    fs::create_directories(p);
    return p.string();
}

// A surface whose pixel (x, y) is a colour made from x and y.
std::uint32_t Pattern(int x, int y)
{
    // Red depends on x alone and green on y alone, so swapped axes or flipped rows show up: (3, 2)
    // gives 0x6F6A01, from 111, 106 and 3 ^ 2 = 1. The top byte stays 0 for callers to fill with
    // alpha or junk.
    return std::uint32_t((x * 37) & 0xFF) << 16 | std::uint32_t((y * 53) & 0xFF) << 8
        | std::uint32_t((x ^ y) & 0xFF);
}

TEST(ImagePng, SurfaceRoundTripTopDownAndBottomUp)
{
    for (bool bottomUp : { false, true }) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        const int w = 13, h = 7;
        std::vector<std::uint32_t> mem(std::size_t(w) * h);
        gdi::Surface s;
        s.width = w;
        s.height = h;
        // The base must address the top row. In the bottom-up case that row is last in memory, at
        // byte 6 * 52 = 312, and the stride of -52 brings row 6 back to byte 0.
        s.stride = bottomUp ? -w * 4 : w * 4;
        s.base = reinterpret_cast<std::uint8_t*>(mem.data()) + (bottomUp ? (h - 1) * w * 4 : 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.Row(y)[x] = Pattern(x, y) | 0xAB000000u; // junk in the unused byte
        const std::string path = OutDir("surface") + (bottomUp ? "/bu.png" : "/td.png");
        std::string err;
        ASSERT_TRUE(gdi::WritePng(s, path, &err)) << err;
        auto img = gdi::ReadPngFile(path, &err);
        ASSERT_TRUE(img) << err;
        EXPECT_EQ(img->width, w);
        EXPECT_EQ(img->height, h);
        // Had the 0xAB byte been taken for alpha, the file would read back with alpha and a depth
        // of 32.
        EXPECT_FALSE(img->hasAlpha);
        EXPECT_EQ(img->bitDepth, 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(img->At(x, y), Pattern(x, y)) << x << "," << y;
        // The surface's memory is untouched by the writer.
        EXPECT_EQ(s.Row(0)[0], Pattern(0, 0) | 0xAB000000u);
    }
}

TEST(ImagePng, ImageWithAlphaRoundTrip)
{
    gdi::Image img(5, 3);
    img.hasAlpha = true;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.At(x, y) = std::uint32_t(x * 60) << 24 | Pattern(x, y);
    std::vector<std::uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(gdi::EncodePng(img, &bytes, &err)) << err;
    auto back = gdi::ReadPng(bytes, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->bitDepth, 32);
    EXPECT_EQ(*back, img);
}

TEST(ImagePng, IndexedImagesKeepTheirPalette)
{
    gdi::Image img(5, 2);
    img.bitDepth = 2;
    // Three colours fit in 2 bits per pixel. The pixels below hold colours rather than indices, so
    // the encoder has to find each one in this palette.
    img.palette = { 0x102030, 0x405060, 0x708090 };
    img.pixels = { 0x708090, 0x102030, 0x405060, 0x102030, 0x708090, 0x405060, 0x405060, 0x102030,
        0x708090, 0x102030 };
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(gdi::EncodePng(img, &bytes));
    auto back = gdi::ReadPng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitDepth, 2);
    EXPECT_EQ(back->palette, img.palette);
    EXPECT_EQ(back->pixels, img.pixels);
    // A pixel outside the palette: written as RGB instead, nothing lost.
    img.pixels[3] = 0xFFFFFF;
    // The buffer still holds the first PNG. The encoder must replace it, because appended data
    // would leave the reader with the old indexed image.
    ASSERT_TRUE(gdi::EncodePng(img, &bytes));
    back = gdi::ReadPng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitDepth, 24);
    EXPECT_TRUE(back->palette.empty());
    EXPECT_EQ(back->pixels, img.pixels);
}

TEST(ImagePng, WriteFailsCleanly)
{
    auto s = gdi::Surface::Create(4, 4);
    std::string err;
    EXPECT_FALSE(gdi::WritePng(*s, "/nonexistent-dir/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos) << err;
    // PNG has no form for a zero width or height, so a surface of 0 x 0 has to be refused with an
    // error.
    auto empty = gdi::Surface::Create(0, 0);
    EXPECT_FALSE(gdi::WritePng(*empty, OutDir("fail") + "/empty.png", &err));
    EXPECT_NE(err.find("empty"), std::string::npos) << err;
}

// Encodes rows given as raw PNG sample bytes with libpng itself, so the reader meets
// every colour type and depth.
struct RawPng {
    // The constructor takes the layout and the packed row bytes; palette and transparency are set
    // on the object afterwards. Palette images use trnsAlpha, the other types without an alpha
    // channel use trnsKey together with key.
    RawPng(int w, int h, int type, int depth, bool adam7, std::vector<std::vector<std::uint8_t>> r)
        : width(w)
        , height(h)
        , colorType(type)
        , bitDepth(depth)
        , interlaced(adam7)
        , rows(std::move(r))
    {
    }
    int width, height, colorType, bitDepth;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_color> palette;
    // May be shorter than the palette; entries beyond its end are opaque.
    std::vector<std::uint8_t> trnsAlpha; // palette images
    bool trnsKey = false; // other images: the colour key
    png_color_16 key {};
};

std::vector<std::uint8_t> Encode(const RawPng& r)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Each block libpng produces is appended to the output vector, which it hands back through the
    // I/O pointer, so no file is involved.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    // IHDR comes first because libpng judges the palette and transparency by colour type. Both
    // must be set before png_write_info, which writes them ahead of the image data.
    png_set_IHDR(png, info, png_uint_32(r.width), png_uint_32(r.height), r.bitDepth, r.colorType,
        r.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (!r.palette.empty()) png_set_PLTE(png, info, r.palette.data(), int(r.palette.size()));
    if (!r.trnsAlpha.empty())
        png_set_tRNS(png, info, r.trnsAlpha.data(), int(r.trnsAlpha.size()), nullptr);
    if (r.trnsKey) png_set_tRNS(png, info, nullptr, 0, &r.key);
    png_write_info(png, info);
    // Only pointers are passed on, so there must be one row per image line and each must hold the
    // full byte count that width, colour type and depth imply. The rows stay owned by the
    // description; the cast merely fits libpng's non-const signature.
    std::vector<png_bytep> rows;
    for (const auto& row : r.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    // Runs all the Adam7 passes itself when interlacing is on, so callers always supply complete
    // rows from top to bottom.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImagePng, ReadsEveryColourTypeAndDepth)
{
    struct Case {
        const char* name;
        RawPng raw;
        std::vector<std::uint32_t> pixels;
        bool hasAlpha;
        // Bits per pixel as stored in the file, not per sample: gray with alpha at 8 bits is 16,
        // RGB at 16 bits is 48, and a 2-bit palette image is 2.
        int bitDepth;
        std::vector<std::uint32_t> palette;
    };
    std::vector<Case> cases;
    // The top three bits of 0xA0 are 1, 0, 1. A 1-bit sample is stretched to the full range, so 1
    // becomes 0xFF.
    cases.push_back({ "gray-1", { 3, 1, PNG_COLOR_TYPE_GRAY, 1, false, { { 0xA0 } } },
        { 0xFFFFFF, 0, 0xFFFFFF }, false, 1, {} });
    // 4-bit samples scale by 17: 5 gives 85 (0x55) and 15 gives 255.
    cases.push_back({ "gray-4", { 2, 1, PNG_COLOR_TYPE_GRAY, 4, false, { { 0x5F } } },
        { 0x555555, 0xFFFFFF }, false, 4, {} });
    // The 16-bit sample 0x1234 is reduced to 8 bits as 0x12 and repeated in all three channels,
    // while bitDepth still reports 16.
    cases.push_back({ "gray-16", { 1, 1, PNG_COLOR_TYPE_GRAY, 16, false, { { 0x12, 0x34 } } },
        { 0x121212 }, false, 16, {} });
    cases.push_back(
        { "gray-alpha-8", { 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, { { 0x40, 0x80 } } },
            { 0x80404040 }, true, 16, {} });
    cases.push_back({ "rgb-16",
        { 1, 1, PNG_COLOR_TYPE_RGB, 16, false, { { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC } } },
        { 0x12569A }, false, 48, {} });
    {
        RawPng r { 3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, { { 0x18 } } }; // indices 0, 1, 2
        r.palette = { { 0x10, 0x20, 0x30 }, { 0x40, 0x50, 0x60 }, { 0x70, 0x80, 0x90 } };
        // Covers only the first two entries, so index 2 comes out with alpha 0xFF. The palette
        // reported by the reader leaves alpha out; it appears in the pixels alone.
        r.trnsAlpha = { 0x00, 0x80 };
        cases.push_back({ "palette-2-trns", r, { 0x00102030, 0x80405060, 0xFF708090 }, true, 2,
            { 0x102030, 0x405060, 0x708090 } });
    }
    {
        RawPng r { 2, 1, PNG_COLOR_TYPE_RGB, 8, false, { { 1, 2, 3, 4, 5, 6 } } };
        r.trnsKey = true;
        // Only the second pixel equals the key on all three channels. It gets alpha 0 but keeps
        // its colour, and every other pixel becomes opaque.
        r.key.red = 4;
        r.key.green = 5;
        r.key.blue = 6;
        cases.push_back({ "rgb-colour-key", r, { 0xFF010203, 0x00040506 }, true, 24, {} });
    }
    {
        // Nine is one more than Adam7's 8 x 8 block, so the passes have to continue into partial
        // blocks on the right and at the bottom.
        RawPng r { 9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, {} };
        std::vector<std::uint32_t> want;
        for (int y = 0; y < 9; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 9; ++x) {
                // Alpha peaks at 8 * 28 + 8 = 232, so it fits its byte without wrapping.
                const std::uint32_t p = Pattern(x, y) | std::uint32_t(x * 28 + y) << 24;
                // PNG stores red, green, blue, alpha, whereas the expected pixel has alpha in its
                // top byte.
                row.insert(row.end(),
                    { std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p),
                        std::uint8_t(p >> 24) });
                want.push_back(p);
            }
            r.rows.push_back(row);
        }
        cases.push_back({ "rgba-interlaced", r, want, true, 32, {} });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto img = gdi::ReadPng(Encode(c.raw), &err);
        ASSERT_TRUE(img) << err;
        EXPECT_EQ(img->width, c.raw.width);
        EXPECT_EQ(img->height, c.raw.height);
        EXPECT_EQ(img->pixels, c.pixels);
        EXPECT_EQ(img->hasAlpha, c.hasAlpha);
        EXPECT_EQ(img->bitDepth, c.bitDepth);
        EXPECT_EQ(img->palette, c.palette);
    }
}

std::vector<std::uint8_t> SmallPng()
{
    gdi::Image img(4, 4, 0x123456);
    std::vector<std::uint8_t> bytes;
    gdi::EncodePng(img, &bytes);
    return bytes;
}

TEST(ImagePng, MalformedFilesGiveErrors)
{
    const std::vector<std::uint8_t> good = SmallPng();
    // The cases below are damaged copies of this file, so their failures mean something only if
    // the intact one decodes.
    ASSERT_TRUE(gdi::ReadPng(good));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expect; // part of the message
    };
    std::vector<Case> cases;
    cases.push_back({ "empty", {}, "signature" });
    cases.push_back(
        { "signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "truncated" });
    auto badSig = good;
    badSig[1] = 'Q';
    cases.push_back({ "bad-signature", badSig, "signature" });
    // Starts at 9 because the bare 8-byte signature is covered above. The last cut loses just one
    // byte of the closing chunk's CRC, so the reader must insist on a complete end chunk even when
    // all pixels are there.
    for (std::size_t cut = 9; cut < good.size(); ++cut)
        cases.push_back({ "truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + cut),
            "truncated" });
    auto badCrc = good;
    badCrc[29] ^= 0xFF; // IHDR CRC
    cases.push_back({ "bad-ihdr-crc", badCrc, "CRC" });
    // IHDR width of 40000 and a correct CRC: rejected by the size limit, not allocated.
    auto huge = good;
    // Bytes 16 to 19 hold the big-endian width; 0x00009C40 is 40000.
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x9C;
    huge[19] = 0x40;
    // The CRC covers the chunk's type and data, bytes 12 to 28, but not its length. Without
    // recomputing it, the reader could stop at the checksum and never judge the width.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= huge[std::size_t(i)];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    // The checksum is stored big-endian, directly after the 13 data bytes.
    huge[29] = std::uint8_t(crc >> 24);
    huge[30] = std::uint8_t(crc >> 16);
    huge[31] = std::uint8_t(crc >> 8);
    huge[32] = std::uint8_t(crc);
    cases.push_back({ "huge-width", huge, "width" });
    // A text chunk claiming 1.8 GB: refused before anything that size is allocated.
    std::vector<std::uint8_t> text(good.begin(), good.begin() + 33);
    // The copied 33 bytes are the signature and the whole IHDR chunk. The length 0x70000000 is
    // 1879048192, still under PNG's limit of 2^31 - 1, so only comparing it with the five bytes
    // that follow the type exposes it.
    text.insert(text.end(), { 0x70, 0, 0, 0, 't', 'E', 'X', 't', 'k', 'e', 'y', 0, 'v' });
    cases.push_back(
        { "huge-text-chunk", text, "chunk \"tEXt\" of 1879048192 bytes runs past the end" });
    for (const auto& c : cases) {
        std::string err;
        auto img = gdi::ReadPng(c.bytes, &err);
        EXPECT_FALSE(img) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_NE(err.find(c.expect), std::string::npos)
            << c.name << " (" << c.bytes.size() << " bytes): " << err;
    }
}

TEST(ImageGolden, MatchMismatchAndRebaseline)
{
    const std::string dir = OutDir("golden");
    const std::string golden = dir + "/sample.png";
    // Files left by an earlier run would break the missing-golden check and the check that no diff
    // exists. Removing a file that is absent is not an error.
    fs::remove(golden);
    fs::remove(dir + "/sample.actual.png");
    fs::remove(dir + "/sample.diff.png");
    auto s = gdi::Surface::Create(6, 4);
    s->Row(1)[2] = 0x00FF00;
    std::string msg;

    // The variable may be set in the environment the tests run in, so it is cleared before the
    // missing golden is expected to fail with a hint.
    ASSERT_EQ(unsetenv("VN_REBASELINE"), 0);
    EXPECT_FALSE(gdi::CompareWithGolden(*s, golden, dir, &msg));
    EXPECT_NE(msg.find("VN_REBASELINE=1"), std::string::npos) << msg;

    ASSERT_EQ(setenv("VN_REBASELINE", "1", 1), 0);
    EXPECT_TRUE(gdi::CompareWithGolden(*s, golden, dir, &msg)) << msg;
    // The environment belongs to the whole process. Left set, the variable would keep later
    // comparisons in rebaseline mode instead of testing against the golden.
    ASSERT_EQ(unsetenv("VN_REBASELINE"), 0);
    ASSERT_TRUE(fs::exists(golden));

    EXPECT_TRUE(gdi::CompareWithGolden(*s, golden, dir, &msg)) << msg;
    EXPECT_FALSE(fs::exists(dir + "/sample.diff.png"));

    // Changes the last pixel of the 6 x 4 surface, so the comparison has to reach the final row
    // and column to notice it.
    s->Row(3)[5] = 0x0000FF;
    EXPECT_FALSE(gdi::CompareWithGolden(*s, golden, dir, &msg));
    EXPECT_NE(msg.find("1 pixels, first at (5, 3)"), std::string::npos) << msg;
    auto actual = gdi::ReadPngFile(dir + "/sample.actual.png");
    auto diff = gdi::ReadPngFile(dir + "/sample.diff.png");
    ASSERT_TRUE(actual && diff);
    EXPECT_EQ(actual->At(5, 3), 0x0000FFu);
    // The diff image marks a differing pixel in pure red. Pixel (2, 1) is green in both images and
    // must not be marked.
    EXPECT_EQ(diff->At(5, 3), 0xFF0000u);
    EXPECT_NE(diff->At(2, 1), 0xFF0000u);

    // One column wider than the golden: the message gives both sizes rather than a count of
    // differing pixels.
    auto bigger = gdi::Surface::Create(7, 4);
    EXPECT_FALSE(gdi::CompareWithGolden(*bigger, golden, dir, &msg));
    EXPECT_NE(msg.find("size 7x4, golden 6x4"), std::string::npos) << msg;
}

} // namespace
