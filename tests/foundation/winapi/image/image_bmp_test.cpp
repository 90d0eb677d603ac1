// BMP and DIB decoding of hand-written files of every depth, header and compression;
// round trips through the writer; malformed files.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/winapi/image/image.h"
#include "tests/foundation/winapi/image/image_test_util.h"

namespace {

using imgtest::BmpFile;
using imgtest::Bytes;
using imgtest::InfoHeader;

// Builds BMP files byte by byte, decodes them and compares size, depth, alpha flag and pixels with
// values worked out by hand. GoodFiles supplies the valid files for both the decoding test and the
// truncation test, so a new entry is covered by both. Picture makes images for round trips through
// the writer, and the tables of refused images and malformed files match each failure to a piece
// of its error text. The remaining tests cover bare DIBs, files with reference PNGs and the decode
// limits.
constexpr std::uint32_t c0 = 0x102030, c1 = 0xA0B0C0, c2 = 0xFF0000, c3 = 0x00FF00;

// Written low byte first, 0x102030 becomes 30 20 10 00, the blue, green, red, reserved order of a
// BMP colour table.
Bytes Palette(std::initializer_list<std::uint32_t> colors)
{
    Bytes b;
    for (auto c : colors)
        b.u32(c);
    return b;
}

Bytes Header(std::int32_t w, std::int32_t h, int bpp, std::uint32_t comp = 0,
    std::uint32_t clrUsed = 0, std::uint32_t size = 40)
{
    return InfoHeader(w, h, bpp, comp, clrUsed, size);
}

// The left side is taken by value, so joining a shared piece such as pal4 to something leaves the
// original unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.raw(b.v);
    return a;
}

// A V4/V5-style header (size 56, 108 or 124) with bit-field masks.
Bytes MaskHeader(std::uint32_t size, std::int32_t w, std::int32_t h, int bpp, std::uint32_t r,
    std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    Bytes x;
    x.u32(size).u32(std::uint32_t(w)).u32(std::uint32_t(h)).u16(1).u16(std::uint32_t(bpp)).u32(3);
    x.u32(0).u32(2835).u32(2835).u32(0).u32(0).u32(r).u32(g).u32(b).u32(a);
    // The fields up to the alpha mask fill 56 bytes, so 0, 52 or 68 zero bytes complete the three
    // header sizes. The subtraction is unsigned: a size below 56 would wrap to a huge count.
    x.zeros(size - 56);
    return x;
}

// The expected pixels run row by row from the top, whatever the row order in the file, as
// 0xAARRGGBB. The top byte is 0 throughout when hasAlpha is false.
struct Good {
    const char* name;
    std::vector<std::uint8_t> file;
    int width, height;
    std::vector<std::uint32_t> pixels;
    bool hasAlpha;
    int bitDepth;
};

std::vector<Good> GoodFiles()
{
    std::vector<Good> g;
    // Rows are stored from the bottom and padded to 4 bytes. 0xA0 starts with bits 101, giving c1
    // c0 c1 for the lower row; 0x60 starts with 011, giving c0 c1 c1 for the upper.
    g.push_back({ "1bpp-bottom-up",
        BmpFile(
            Header(3, 2, 1) + Palette({ c0, c1 }), Bytes().raw({ 0xA0, 0, 0, 0, 0x60, 0, 0, 0 })),
        3, 2, { c0, c1, c1, c1, c0, c1 }, false, 1 });
    // A negative height means the first stored row is the top one. Each byte holds two indices,
    // high half first: 0x01 0x20 reads 0, 1, 2 and a padding half.
    g.push_back({ "4bpp-top-down",
        BmpFile(Header(3, -2, 4, 0, 3) + Palette({ c0, c1, c2 }),
            Bytes().raw({ 0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0 })),
        3, 2, { c0, c1, c2, c2, c1, c0 }, false, 4 });
    // Index 9 lies beyond the 4-entry table and reads as black.
    g.push_back({ "8bpp-short-palette",
        BmpFile(Header(2, 2, 8, 0, 4) + Palette({ c0, c1, c2, c3 }),
            Bytes().raw({ 3, 9, 0, 0, 0, 1, 0, 0 })),
        2, 2, { c0, c1, c3, 0 }, false, 8 });
    // Five-bit channels are stretched to the full range: 31 becomes 255, and 1 becomes 255 / 31,
    // rounded to 8.
    g.push_back({ "16bpp-555", BmpFile(Header(2, 1, 16), Bytes().u16(0x7C00).u16(0x0421)), 2, 1,
        { 0xFF0000, 0x080808 }, false, 16 });
    // Green has six bits here, so its lowest step is 255 / 63, rounded to 4.
    g.push_back({ "16bpp-565-bitfields",
        BmpFile(Header(2, 1, 16, 3) + Bytes().u32(0xF800).u32(0x07E0).u32(0x001F),
            Bytes().u16(0xF800).u16(0x0020)),
        2, 1, { 0xFF0000, 0x000400 }, false, 16 });
    // Three pixels take 9 bytes and are padded to 12. The bytes 1, 2, 3 are blue, green, red of
    // the first pixel in the lower row, hence 0x030201 in fourth place.
    g.push_back({ "24bpp-row-padding",
        BmpFile(Header(3, 2, 24),
            Bytes()
                .raw({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0 })
                .raw({ 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0, 0, 0 })),
        3, 2, { 0x302010, 0x605040, 0x908070, 0x030201, 0x060504, 0x090807 }, false, 24 });
    g.push_back({ "32bpp-rgb-ignores-fourth-byte",
        BmpFile(Header(2, 1, 32), Bytes().u32(0x80123456).u32(0xFF654321)), 2, 1,
        { 0x123456, 0x654321 }, false, 32 });
    g.push_back({ "32bpp-v5-alpha",
        BmpFile(MaskHeader(124, 2, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000),
            Bytes().u32(0x80FF0000).u32(0x00000000)),
        2, 1, { 0x80FF0000, 0 }, true, 32 });
    // The masks put red in the lowest byte, so 11 22 33 44 reads as 0x112233. No mask covers the
    // fourth byte, and its 0x44 is dropped.
    g.push_back({ "32bpp-v4-rgbx-masks",
        BmpFile(MaskHeader(108, 1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0),
            Bytes().raw({ 0x11, 0x22, 0x33, 0x44 })),
        1, 1, { 0x112233 }, false, 32 });
    // An alpha mask alone does not make an image transparent: when each alpha value is 0 the
    // picture counts as opaque, since it would otherwise be invisible.
    g.push_back({ "32bpp-alpha-mask-but-zero-alpha",
        BmpFile(
            MaskHeader(124, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), Bytes().u32(0x00ABCDEF)),
        1, 1, { 0xABCDEF }, false, 32 });
    // A one-bit alpha becomes 0 or 255. 0xFC00 has the alpha bit and full red; 0x001F is full blue
    // with alpha 0, and its colour is kept.
    g.push_back({ "16bpp-56-byte-header-argb1555",
        BmpFile(MaskHeader(56, 2, 1, 16, 0x7C00, 0x03E0, 0x001F, 0x8000),
            Bytes().u16(0xFC00).u16(0x001F)),
        2, 1, { 0xFFFF0000, 0x000000FF }, true, 16 });
    // The 12-byte header has 16-bit sizes and is followed by colour entries of three bytes instead
    // of four.
    g.push_back({ "core-1bpp",
        BmpFile(
            Bytes().u32(12).u16(2).u16(1).u16(1).u16(1).raw({ 0x30, 0x20, 0x10, 0xFF, 0xEE, 0xDD }),
            Bytes().raw({ 0x40, 0, 0, 0 })),
        2, 1, { 0x102030, 0xDDEEFF }, false, 1 });
    g.push_back({ "core-24bpp",
        BmpFile(
            Bytes().u32(12).u16(1).u16(2).u16(1).u16(24), Bytes().raw({ 1, 2, 3, 0, 4, 5, 6, 0 })),
        1, 2, { 0x060504, 0x030201 }, false, 24 });
    g.push_back(
        { "os2-64-byte-header", BmpFile(Header(1, 1, 24, 0, 0, 64), Bytes().raw({ 7, 8, 9, 0 })), 1,
            1, { 0x090807 }, false, 24 });
    // Rows (bottom-up): run of 4; absolute 2 3 1, run of 1; delta to column 2 of the top
    // row, run of 2, end. The two skipped pixels are transparent.
    const std::uint32_t o = 0xFF000000;
    // Skipped pixels make the image one with alpha, so each painted pixel must carry 0xFF on top.
    // The 0 after the three literal indices 2, 3, 1 is padding, because literal runs fill an even
    // number of bytes.
    g.push_back({ "rle8-runs-absolute-delta",
        BmpFile(Header(4, 3, 8, 1, 4) + Palette({ c0, c1, c2, c3 }),
            Bytes().raw({ 4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 1, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1 })),
        4, 3,
        { 0, 0, o | c3, o | c3, o | c2, o | c3, o | c1, o | c0, o | c1, o | c1, o | c1, o | c1 },
        true, 8 });
    // A run alternates between the two halves of its byte, so 2, 0x01 paints c0 and c1. Nothing is
    // skipped in this row, so unlike the previous file it has no alpha.
    g.push_back({ "rle4-absolute-and-run",
        BmpFile(Header(5, 1, 4, 2, 4) + Palette({ c0, c1, c2, c3 }),
            Bytes().raw({ 0, 3, 0x12, 0x30, 2, 0x01, 0, 1 })),
        5, 1, { c1, c2, c3, c0, c1 }, false, 4 });
    {
        // The PNG is made by the project's own encoder. The header gives 0 bits per pixel, so the
        // expected depth of 24 has to come from the PNG inside.
        gdi::Image src(2, 1);
        src.pixels = { 0x123456, 0xFEDCBA };
        std::vector<std::uint8_t> png;
        gdi::EncodePng(src, &png);
        g.push_back({ "embedded-png", BmpFile(Header(2, 1, 0, 5), Bytes().raw(png)), 2, 1,
            { 0x123456, 0xFEDCBA }, false, 24 });
    }
    return g;
}

void ExpectImage(const gdi::Image& img, const Good& c)
{
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.hasAlpha, c.hasAlpha);
    EXPECT_EQ(img.bitDepth, c.bitDepth);
    // The size must match before the loop, which indexes both lists.
    ASSERT_EQ(img.pixels.size(), c.pixels.size());
    for (std::size_t i = 0; i < c.pixels.size(); ++i)
        EXPECT_EQ(img.pixels[i], c.pixels[i])
            << "pixel " << i % std::size_t(c.width) << "," << i / std::size_t(c.width);
}

TEST(ImageBmp, ReadsEveryDepthHeaderAndCompression)
{
    for (const Good& c : GoodFiles()) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto img = gdi::ReadBmp(c.file, &err);
        ASSERT_TRUE(img) << err;
        ExpectImage(*img, c);
    }
}

TEST(ImageBmp, IndexedImagesKeepTheirPalette)
{
    // The table is deliberately out of order and its first colour is unused, so the writer passes
    // only if it keeps the image's palette instead of collecting colours from the pixels.
    const auto file
        = BmpFile(Header(2, 1, 8, 0, 3) + Palette({ c2, c0, c1 }), Bytes().raw({ 1, 2, 0, 0 }));
    auto img = gdi::ReadBmp(file);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->palette, (std::vector<std::uint32_t> { c2, c0, c1 }));
    std::vector<std::uint8_t> out;
    gdi::BmpWriteOptions opt;
    opt.bitsPerPixel = 8;
    ASSERT_TRUE(gdi::EncodeBmp(*img, &out, opt));
    // Same colour table and indices; the headers differ only in resolution and image size.
    ASSERT_EQ(out.size(), file.size());
    // The file header takes 14 bytes and the info header 40, so the colour table starts at byte
    // 54.
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 54, out.end()),
        std::vector<std::uint8_t>(file.begin() + 54, file.end()));
    EXPECT_EQ(out[10], file[10]) << "pixel offset";
    // The count of colours used sits 32 bytes into the info header.
    EXPECT_EQ(out[14 + 32], 3) << "colours used";
}

// Cuts each valid file at every shorter length, including 0. This works only while the files in
// GoodFiles carry no spare bytes at the end: a reader could ignore those, and the shortened file
// would still decode.
TEST(ImageBmp, EveryTruncationFailsCleanly)
{
    for (const Good& c : GoodFiles()) {
        SCOPED_TRACE(c.name);
        for (std::size_t n = 0; n < c.file.size(); ++n) {
            std::string err;
            auto img = gdi::ReadBmp(std::span(c.file.data(), n), &err);
            EXPECT_FALSE(img) << "prefix of " << n << " bytes";
            // Searching backwards from position 0 can match only at the start, so this demands the
            // "BMP: " prefix.
            EXPECT_EQ(err.rfind("BMP: ", 0), 0u) << err;
        }
    }
}

TEST(ImageBmp, ReadDibWithoutFileHeader)
{
    // Pixels follow the colour table, or the three masks of a 40-byte bit-field header.
    auto indexed = gdi::ReadDib(
        imgtest::Concat(Header(2, 1, 8, 0, 2) + Palette({ c0, c1 }), Bytes().raw({ 1, 0, 0, 0 })));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->pixels, (std::vector<std::uint32_t> { c1, c0 }));
    // The pixel 0x07E0 is full green; the second 16-bit value only pads the row to 4 bytes.
    auto fields = gdi::ReadDib(
        imgtest::Concat(Header(1, 1, 16, 3) + Bytes().u32(0xF800).u32(0x07E0).u32(0x1F),
            Bytes().u16(0x07E0).u16(0)));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->pixels, (std::vector<std::uint32_t> { 0x00FF00 }));
    std::string err;
    // The header promises two colours but the data ends right after it. The message must begin
    // with DIB here, not BMP.
    EXPECT_FALSE(gdi::ReadDib(Header(2, 1, 8, 0, 2).v, &err));
    EXPECT_NE(err.find("DIB: colour table is truncated"), std::string::npos) << err;
}

// A test picture: n distinct colours (plus alpha when asked) in a pattern with runs.
gdi::Image Picture(int w, int h, int colors, bool alpha = false)
{
    // Sixteen colours are available, so a caller asking for more would still get these sixteen.
    static const std::uint32_t table[]
        = { 0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808000, 0x008080, 0x123456,
              0xFEDCBA, 0x7F7F7F, 0x010203, 0xC0FFEE, 0xBADA55, 0x0F0F0F, 0xF0F0F0, 0x55AA55 };
    gdi::Image img(w, h);
    img.hasAlpha = alpha;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // x / 5 gives runs of about five pixels, and the other terms shift them from row to
            // row and break them up. Row 0 starts with index 0 three times, then 1, 0, and 1 five
            // times. Narrow pictures may show fewer colours than asked for.
            const int k = (x / 5 + y * 3 + (x * y) % 4 + (x % 7 == 3)) % colors;
            img.At(x, y)
                = table[k % 16] | (alpha ? std::uint32_t((x * 40 + y * 17) & 0xFF) << 24 : 0);
        }
    return img;
}

std::uint32_t Quantise555(std::uint32_t p)
{
    // Drops a channel to five bits and stretches it back with rounding: 127 >> 3 is 15, and (15 *
    // 255 + 15) / 31 is 123. It must round as the decoder does, or the 16-bit round trip would
    // differ.
    auto q = [](std::uint32_t c) { return ((c >> 3) * 255 + 15) / 31; };
    return (q((p >> 16) & 0xFF) << 16) | (q((p >> 8) & 0xFF) << 8) | q(p & 0xFF);
}

TEST(ImageBmp, RoundTripEveryDepth)
{
    struct Case {
        int bpp;
        gdi::BmpCompression comp;
        int colors;
        bool alpha;
    };
    const Case cases[] = {
        { 1, gdi::BmpCompression::None, 2, false },
        { 4, gdi::BmpCompression::None, 16, false },
        { 8, gdi::BmpCompression::None, 16, false },
        { 16, gdi::BmpCompression::None, 16, false },
        { 24, gdi::BmpCompression::None, 16, false },
        { 32, gdi::BmpCompression::None, 16, false },
        { 32, gdi::BmpCompression::None, 16, true },
        { 4, gdi::BmpCompression::Rle, 16, false },
        { 8, gdi::BmpCompression::Rle, 7, false },
        { 4, gdi::BmpCompression::Rle, 3, false },
    };
    for (const Case& c : cases) {
        for (bool topDown : { false, true }) {
            const bool rle = c.comp == gdi::BmpCompression::Rle;
            // The writer refuses top-down RLE, as WriterRefusesWhatItCannotWrite checks, so that
            // pairing is left out.
            if (rle && topDown) continue;
            // Small widths exercise the row padding. 33 needs a second 4-byte group per row at 1
            // bit per pixel, and 300 is more than the 255 pixels one RLE count can hold.
            for (int w : { 1, 2, 3, 7, 33, 300 }) {
                SCOPED_TRACE(std::to_string(c.bpp) + (rle ? "/rle" : "")
                    + (topDown ? "/top-down" : "") + (c.alpha ? "/alpha" : "") + "/w"
                    + std::to_string(w));
                // With five rows, the alpha pattern has non-zero values even at width 1 (row 1
                // gives 17), so the image is not taken for an opaque one on reading.
                const gdi::Image src = Picture(w, 5, c.colors, c.alpha);
                gdi::BmpWriteOptions opt { c.bpp, topDown, c.comp };
                std::vector<std::uint8_t> bytes;
                std::string err;
                ASSERT_TRUE(gdi::EncodeBmp(src, &bytes, opt, &err)) << err;
                auto back = gdi::ReadBmp(bytes, &err);
                ASSERT_TRUE(back) << err;
                EXPECT_EQ(back->bitDepth, c.bpp);
                gdi::Image want = src;
                // Only 16 bits per pixel lose colour detail, so the expected pixels are reduced in
                // the same way before comparing.
                if (c.bpp == 16)
                    for (auto& p : want.pixels)
                        p = Quantise555(p);
                EXPECT_EQ(back->hasAlpha, want.hasAlpha);
                EXPECT_EQ(back->pixels, want.pixels);
            }
        }
    }
}

TEST(ImageBmp, WriterRefusesWhatItCannotWrite)
{
    struct Case {
        const char* name;
        gdi::Image img;
        gdi::BmpWriteOptions opt;
        const char* expect;
    };
    // The picture uses a third colour, red, that this two-entry palette lacks. Writing at 8 bits
    // must then fail instead of adding or approximating a colour.
    gdi::Image withPalette = Picture(4, 4, 3);
    withPalette.palette = { 0x000000, 0xFFFFFF };
    const Case cases[] = {
        { "3-colours-at-1bpp", Picture(4, 4, 3), { 1, false, gdi::BmpCompression::None },
            "more than 2 colours" },
        { "17-colours-at-4bpp", Picture(40, 8, 16), { 1, false, gdi::BmpCompression::None },
            "more than 2 colours" },
        { "pixel-outside-palette", withPalette, { 8, false, gdi::BmpCompression::None },
            "outside the image's palette" },
        { "depth-12", Picture(2, 2, 2), { 12, false, gdi::BmpCompression::None },
            "12 bits per pixel" },
        { "rle-at-24", Picture(2, 2, 2), { 24, false, gdi::BmpCompression::Rle }, "4 or 8 bits" },
        { "rle-top-down", Picture(2, 2, 2), { 8, true, gdi::BmpCompression::Rle }, "top-down" },
        { "empty", gdi::Image(), { 24, false, gdi::BmpCompression::None }, "empty" },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        std::string err;
        EXPECT_FALSE(gdi::EncodeBmp(c.img, &out, c.opt, &err)) << c.name;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": " << err;
    }
    // Twenty different colours are too many for 4 bits per pixel but fit in 8, so the same image
    // must fail first and then succeed.
    gdi::Image many(20, 1);
    for (int x = 0; x < 20; ++x)
        many.At(x, 0) = std::uint32_t(x);
    std::string err;
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(gdi::EncodeBmp(many, &out, { 4, false, gdi::BmpCompression::None }, &err));
    EXPECT_NE(err.find("more than 16 colours; 4 bpp allows 16"), std::string::npos) << err;
    EXPECT_TRUE(gdi::EncodeBmp(many, &out, { 8, false, gdi::BmpCompression::None }, &err)) << err;
}

TEST(ImageBmp, MalformedFilesGiveErrors)
{
    const Bytes pal4 = Palette({ c0, c1, c2, c3 });
    const Bytes row8 = Bytes().raw({ 0, 1, 2, 3 });
    auto withOffset
        = [&](std::int64_t off) { return BmpFile(Header(4, 1, 8, 0, 4) + pal4, row8, off); };
    // Wraps a hand-written RLE stream in a valid header and a four-colour table, leaving the
    // stream as the only thing wrong, apart from the case that passes a negative height.
    auto rle8 = [&](std::int32_t w, std::int32_t h, std::initializer_list<std::uint8_t> stream) {
        return BmpFile(Header(w, h, 8, 1, 4) + pal4, Bytes().raw(stream));
    };
    auto fields16 = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return BmpFile(Header(1, 1, 16, 3) + Bytes().u32(r).u32(g).u32(b), Bytes().u32(0));
    };
    std::vector<std::uint8_t> noSig = withOffset(-1);
    noSig[1] = 'X';
    std::vector<std::uint8_t> headerCut = withOffset(-1);
    // Keeps the 14-byte file header and half of the 40-byte info header.
    headerCut.resize(14 + 20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* expect;
    };
    // Each file must fail for the reason named, so the order of the reader's checks matters too.
    // In pixels-truncated a row takes 12 bytes and four rows need 48, one more than given. The
    // offset 14 + 40 + 8 falls on the third colour of the table. A side of 30000 is under the
    // limit of 32768, so the total size has to stop it. In palette-truncated a count of 0 means
    // the full 256 colours at 8 bits, far more than the four present. The masks 0xF800 and 0x0FE0
    // share the bit 0x0800.
    const Case cases[] = {
        { "empty", {}, "too short" },
        { "no-signature", noSig, "no \"BM\" signature" },
        { "info-header-cut", headerCut, "info header is truncated" },
        { "header-size-200", BmpFile(Header(1, 1, 24, 0, 0, 200), Bytes().zeros(4)),
            "header size 200" },
        { "header-size-8", BmpFile(Bytes().u32(8).u32(0), Bytes().zeros(4)), "header size 8" },
        { "width-0", BmpFile(Header(0, 1, 24), Bytes()), "width 0 is not positive" },
        { "width-negative", BmpFile(Header(-3, 1, 24), Bytes()), "width -3 is not positive" },
        { "height-0", BmpFile(Header(1, 0, 24), Bytes()), "height is 0" },
        { "huge-sides", BmpFile(Header(INT_MAX, INT_MAX, 24), Bytes()),
            "exceeds the limit of 32768" },
        { "height-int-min", BmpFile(Header(1, INT_MIN, 24), Bytes()), "exceeds the limit" },
        { "memory-limit", BmpFile(Header(30000, 30000, 24), Bytes()), "exceeds the memory limit" },
        { "pixels-truncated", BmpFile(Header(4, 4, 24), Bytes().zeros(47)),
            "48 bytes needed, 47 present" },
        { "offset-past-end", withOffset(200), "beyond the end" },
        { "offset-in-file-header", withOffset(5), "points into the file header" },
        { "offset-in-info-header", withOffset(30), "points into the bitmap header" },
        { "offset-in-palette", withOffset(14 + 40 + 8), "points into the colour table" },
        { "palette-257-at-8bpp", BmpFile(Header(1, 1, 8, 0, 257) + pal4, row8),
            "257 entries is too large for 8" },
        { "palette-17-at-4bpp", BmpFile(Header(1, 1, 4, 0, 17) + pal4, row8),
            "17 entries is too large for 4" },
        { "palette-truncated", BmpFile(Header(1, 1, 8) + pal4, row8), "colour table is truncated" },
        { "bpp-2", BmpFile(Header(1, 1, 2) + pal4, row8), "bit depth 2" },
        { "bpp-0-uncompressed", BmpFile(Header(1, 1, 0), row8), "bit depth 0" },
        { "core-16bpp", BmpFile(Bytes().u32(12).u16(1).u16(1).u16(1).u16(16), row8),
            "bit depth 16" },
        { "rle8-at-4bpp", BmpFile(Header(1, 1, 4, 1) + pal4, row8),
            "BI_RLE8 needs 8 bits per pixel, not 4" },
        { "rle4-at-8bpp", BmpFile(Header(1, 1, 8, 2) + pal4, row8),
            "BI_RLE4 needs 4 bits per pixel, not 8" },
        { "rle-top-down", rle8(1, -1, { 1, 0, 0, 1 }), "cannot be top-down" },
        { "bitfields-at-24bpp", BmpFile(Header(1, 1, 24, 3) + Bytes().zeros(12), row8),
            "16 or 32 bits per pixel" },
        { "jpeg", BmpFile(Header(1, 1, 0, 4), row8), "JPEG" },
        { "compression-9", BmpFile(Header(1, 1, 24, 9), row8), "unknown bitmap compression 9" },
        { "os2-huffman", BmpFile(Header(1, 1, 1, 3, 0, 64) + pal4, row8), "Huffman" },
        { "masks-truncated", BmpFile(Header(1, 1, 16, 3), Bytes().zeros(4)),
            "masks after the bitmap header" },
        { "mask-not-contiguous", fields16(0xF0F0, 0x0F00, 0x000F), "red mask is not contiguous" },
        { "masks-overlap", fields16(0xF800, 0x0FE0, 0x001F), "masks overlap" },
        { "mask-outside-pixel", fields16(0x1F0000, 0x07E0, 0x001F),
            "red mask lies outside the 16-bit pixel" },
        { "masks-all-zero", fields16(0, 0, 0), "no colour masks" },
        { "embedded-png-garbage", BmpFile(Header(1, 1, 0, 5), Bytes().zeros(20)),
            "embedded not a PNG" },
        { "rle-run-past-row", rle8(4, 1, { 5, 1, 0, 1 }),
            "run of 5 pixels at column 0 passes the end of a 4-pixel row" },
        { "rle-absolute-past-row", rle8(4, 1, { 1, 0, 0, 4, 1, 2, 3, 0, 0, 1 }),
            "run of 4 pixels at column 1" },
        { "rle-delta-outside", rle8(4, 2, { 0, 2, 1, 5, 0, 1 }), "delta moves outside" },
        { "rle-delta-truncated", rle8(4, 2, { 0, 2, 1 }), "delta is truncated" },
        { "rle-no-end", rle8(4, 1, { 4, 1, 0, 0 }), "without an end-of-bitmap marker" },
        { "rle-absolute-truncated", rle8(8, 1, { 0, 6, 1, 2, 3 }), "absolute run is truncated" },
        { "rle-past-last-row", rle8(2, 2, { 0, 0, 0, 0, 2, 1, 0, 1 }), "past the last row" },
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(gdi::ReadBmp(c.file, &err)) << c.name;
        // Matching only a part of the message leaves its wording free to change around that part.
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": " << err;
    }
}

// Files written by another tool decode to the same pixels as that tool's PNG of the
// same picture.
TEST(ImageBmp, MatchesAnotherToolsFiles)
{
    const std::string dir = std::string(VN_TEST_DATA_DIR) + "/images/";
    struct Case {
        const char* file;
        const char* reference;
        int bitDepth;
    };
    const Case cases[] = {
        { "sample-core-4bpp.bmp", "sample.png", 4 },
        { "sample-v3-4bpp.bmp", "sample.png", 4 },
        { "sample-rle8.bmp", "sample.png", 8 },
        { "sample-v3-24bpp.bmp", "sample.png", 24 },
        { "sample-alpha-v5-32bpp.bmp", "sample-alpha.png", 32 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string err;
        auto img = gdi::ReadBmpFile(dir + c.file, &err);
        ASSERT_TRUE(img) << err;
        auto ref = gdi::ReadPngFile(dir + c.reference, &err);
        ASSERT_TRUE(ref) << err;
        // The depth comes from the table because the reference PNG shows only what the pixels
        // should be, not how the BMP stored them.
        EXPECT_EQ(img->bitDepth, c.bitDepth);
        EXPECT_EQ(img->hasAlpha, ref->hasAlpha);
        ASSERT_EQ(img->width, ref->width);
        ASSERT_EQ(img->height, ref->height);
        for (std::size_t i = 0; i < ref->pixels.size(); ++i) {
            // Fully transparent pixels may carry any colour.
            const bool clear = ref->hasAlpha && (ref->pixels[i] >> 24) == 0;
            // For a fully transparent reference pixel only the alpha is compared and must be 0;
            // other pixels must match in all 32 bits.
            ASSERT_EQ(clear ? img->pixels[i] >> 24 : img->pixels[i], clear ? 0 : ref->pixels[i])
                << "pixel " << i;
        }
    }
}

TEST(ImageBmp, LimitsAreConfigurable)
{
    // Each row is 9 bytes padded to 12, so 24 zero bytes are exactly the pixel data of this 3 by 2
    // picture.
    const auto file = BmpFile(Header(3, 2, 24), Bytes().zeros(24));
    std::string err;
    EXPECT_TRUE(gdi::ReadBmp(file, &err)) << err;
    // A width of 3 breaks the limit of 2 per side, while the memory allowance of 1 MiB is ample,
    // so only the side limit can be the cause.
    EXPECT_FALSE(gdi::ReadBmp(file, &err, gdi::DecodeLimits { 2, std::size_t(1) << 20 }));
    EXPECT_NE(err.find("limit of 2 pixels per side"), std::string::npos) << err;
    // Six pixels of 4 bytes need 24 bytes, one more than allowed.
    EXPECT_FALSE(gdi::ReadBmp(file, &err, gdi::DecodeLimits { 100, 23 }));
    EXPECT_NE(err.find("memory limit"), std::string::npos) << err;
}

} // namespace
