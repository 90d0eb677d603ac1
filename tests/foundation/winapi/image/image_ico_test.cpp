// ICO decoding: every entry with its size and depth, AND masks, alpha channels, PNG
// entries, a file made by another tool, and malformed directories and entries.
#include <gtest/gtest.h>

#include "foundation/winapi/image/image.h"
#include "tests/foundation/winapi/image/image_test_util.h"

namespace {

using imgtest::Bytes;

// ReadIco's images are expected to have hasAlpha set whatever their source depth, so expected
// pixels need an explicit alpha byte. OR-ing this in marks a colour as visible; a masked-out pixel
// is plain 0.
constexpr std::uint32_t O = 0xFF000000; // opaque

// An icon bitmap entry: 40-byte header (height doubled), colour table, XOR rows, AND rows.
std::vector<std::uint8_t> IconDib(
    int w, int h, int bpp, const Bytes& table, const Bytes& xorRows, const Bytes& andRows)
{
    // The header height counts the XOR and AND rows together, so a 2 x 2 icon states 4. The colour
    // count follows from the table at four bytes per colour: two u32 values give 2, an empty table
    // gives 0.
    Bytes b = imgtest::InfoHeader(w, 2 * h, bpp, 0, std::uint32_t(table.size() / 4));
    b.raw(table.v).raw(xorRows.v).raw(andRows.v);
    return b.v;
}

std::vector<std::uint8_t> IcoFile(
    const std::vector<std::vector<std::uint8_t>>& entries, std::uint32_t type = 1)
{
    Bytes f;
    f.u16(0).u16(type).u16(std::uint32_t(entries.size()));
    // Image data starts right after the 6-byte header and one 16-byte record per entry, so with
    // two entries the first image is at 6 + 32 = 38. Each later offset adds the size of the data
    // before it, which requires the second loop to append in the same order.
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (const auto& e : entries) {
        // The size bytes are 0 and the depth is 32 for every entry, whatever the data holds.
        // ReadsEveryEntry expects the true sizes and depths, so the reader has to take them from
        // each image's own header.
        f.u8(0).u8(0).u8(0).u8(0).u16(1).u16(32).u32(std::uint32_t(e.size())).u32(offset);
        offset += std::uint32_t(e.size());
    }
    for (const auto& e : entries)
        f.raw(e);
    return f.v;
}

// The data of one directory entry with what ReadIco must make of it. The expected pixels are
// top-down ARGB, although bitmap data is stored bottom row first.
struct Entry {
    const char* name;
    std::vector<std::uint8_t> data;
    int width, height, bitCount;
    bool png;
    std::vector<std::uint32_t> pixels;
};

std::vector<Entry> Entries()
{
    // MalformedFilesGiveErrors picks entries 2 (24 bpp) and 5 (PNG) by index, so a new entry
    // belongs at the end. In the first entry below, the top row has XOR bits 10 and AND bits 01,
    // giving white and then transparent; the bottom row has XOR bits 01 and an empty mask, giving
    // black and then white.
    std::vector<Entry> e;
    // Rows are bottom-up; AND bit 1 = transparent.
    e.push_back({ "1bpp-mask",
        IconDib(2, 2, 1, Bytes().u32(0x000000).u32(0xFFFFFF), Bytes().u32(0x40).u32(0x80),
            Bytes().u32(0x00).u32(0x40)),
        2, 2, 1, false, { O | 0xFFFFFF, 0, O, O | 0xFFFFFF } });
    // The nibbles of 0x01 0x10 are indices 0, 1, 1. Mask 0x20 has the bit for x = 2 set, so the
    // third pixel becomes 0 and loses the colour its index names.
    e.push_back({ "4bpp-mask",
        IconDib(3, 1, 4, Bytes().u32(0x112233).u32(0x445566), Bytes().raw({ 0x01, 0x10, 0, 0 }),
            Bytes().u32(0x20)),
        3, 1, 4, false, { O | 0x112233, O | 0x445566, 0 } });
    // Pixels are stored blue, green, red and each row is padded to four bytes. The first stored
    // row is the bottom one and is masked by 0x80; the top row 4, 5, 6 reads as 0x060504.
    e.push_back({ "24bpp-mask",
        IconDib(
            1, 2, 24, Bytes(), Bytes().raw({ 1, 2, 3, 0, 4, 5, 6, 0 }), Bytes().u32(0x80).u32(0)),
        1, 2, 24, false, { O | 0x060504, 0 } });
    // The alpha channel wins; the mask (all set here) is ignored.
    e.push_back({ "32bpp-alpha",
        IconDib(2, 1, 32, Bytes(), Bytes().u32(0x80102030).u32(0x00405060), Bytes().u32(0xC0)), 2,
        1, 32, false, { 0x80102030, 0x00405060 } });
    // An alpha channel of zeros means the mask decides.
    e.push_back({ "32bpp-zero-alpha-uses-mask",
        IconDib(2, 1, 32, Bytes(), Bytes().u32(0x00102030).u32(0x00405060), Bytes().u32(0x40)), 2,
        1, 32, false, { O | 0x102030, 0 } });
    {
        // The PNG has no alpha channel, so the ICO reader must supply full opacity. The depth of
        // 24 describes the PNG itself, not the 32 in the directory.
        gdi::Image img(3, 1);
        img.pixels = { 0x0000FF, 0x00FF00, 0xFF0000 };
        std::vector<std::uint8_t> png;
        gdi::EncodePng(img, &png);
        e.push_back({ "png", png, 3, 1, 24, true, { O | 0x0000FF, O | 0x00FF00, O | 0xFF0000 } });
    }
    return e;
}

TEST(ImageIco, ReadsEveryEntry)
{
    const auto entries = Entries();
    std::vector<std::vector<std::uint8_t>> data;
    for (const auto& e : entries)
        data.push_back(e.data);
    // Type 1 is an icon and type 2 a cursor. In a cursor directory the two words written as 1 and
    // 32 hold the hotspot, so they cannot serve as planes and depth there.
    for (std::uint32_t type : { 1u, 2u }) {
        std::string err;
        auto icons = gdi::ReadIco(IcoFile(data, type), &err);
        ASSERT_TRUE(icons) << err;
        ASSERT_EQ(icons->size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].name);
            const gdi::IconImage& ic = (*icons)[i];
            EXPECT_EQ(ic.width, entries[i].width);
            EXPECT_EQ(ic.height, entries[i].height);
            EXPECT_EQ(ic.bitCount, entries[i].bitCount);
            EXPECT_EQ(ic.png, entries[i].png);
            EXPECT_TRUE(ic.image.hasAlpha);
            EXPECT_EQ(ic.image.pixels, entries[i].pixels);
        }
    }
}

TEST(ImageIco, MatchesAnotherToolsRendering)
{
    const std::string dir = std::string(VN_TEST_DATA_DIR) + "/images/";
    std::string err;
    auto icons = gdi::ReadIcoFile(dir + "icon-32-16.ico", &err);
    ASSERT_TRUE(icons) << err;
    ASSERT_EQ(icons->size(), 2u);
    for (const auto& ic : *icons) {
        SCOPED_TRACE(ic.width);
        EXPECT_EQ(ic.bitCount, 32);
        auto ref = gdi::ReadPngFile(dir + "icon-" + std::to_string(ic.width) + ".png", &err);
        ASSERT_TRUE(ref) << err;
        ASSERT_EQ(ic.image.width, ref->width);
        ASSERT_EQ(ic.image.height, ref->height);
        int transparent = 0;
        for (std::size_t i = 0; i < ref->pixels.size(); ++i) {
            const std::uint32_t a = ic.image.pixels[i], b = ref->pixels[i];
            ASSERT_EQ(a >> 24, b >> 24) << "alpha of pixel " << i;
            // Colour is compared only where the pixel is visible, because tools differ in what
            // they leave in fully transparent pixels. Alpha must agree everywhere.
            if (b >> 24) {
                ASSERT_EQ(a, b) << "pixel " << i;
            }
            transparent += (b >> 24) == 0;
        }
        // Makes sure the sample has transparent pixels, without which the comparison would say
        // little about transparency.
        EXPECT_GT(transparent, 0);
    }
    // ReadImageFile returns a single image even for a file with several; for this one it is the
    // 32-pixel icon.
    auto first = gdi::ReadImageFile(dir + "icon-32-16.ico", &err);
    ASSERT_TRUE(first) << err;
    EXPECT_EQ(first->width, 32);
}

TEST(ImageIco, MalformedFilesGiveErrors)
{
    const auto good = Entries()[2].data; // 24 bpp with mask
    auto file = [&](std::vector<std::uint8_t> entry) { return IcoFile({ std::move(entry) }); };
    // Offsets into a one-entry file: the directory record starts at 6, its data size is at 14, its
    // data offset at 18, and the image begins at 22. The data is 40 + 8 + 8 = 56 bytes, so the
    // file has 78. Setting byte 15 to 0x10 turns the size 0x38 into 0x1038, and an offset of 0xF0
    // is 240; both reach past the end.
    auto patched = [&](std::size_t at, std::uint8_t v) {
        auto f = file(good);
        f[at] = v;
        return f;
    };
    // Cutting an entry before file() wraps it keeps the directory consistent with the shorter
    // data, so the error comes from decoding the image. Pixels occupy bytes 40 to 47 and the mask
    // 48 to 55: a cut at 45 hits the pixels, one at 54 the mask.
    auto cut = [&](std::vector<std::uint8_t> v, std::size_t n) {
        v.resize(n);
        return v;
    };
    auto topDown = good;
    // Bytes 8 to 11 are the little-endian height. FC FF FF FF is -4, the negated form of the
    // original doubled height 4.
    topDown[11] = 0xFF; // height -> negative
    topDown[10] = 0xFF;
    topDown[9] = 0xFF;
    topDown[8] = 0xFC;
    auto badDepth = good;
    badDepth[14] = 3;
    auto oneRow = good;
    // A stored height of 1 halves to 0 rows.
    oneRow[8] = 1;
    std::vector<std::uint8_t> badPng = Entries()[5].data;
    // Byte 20 is the top byte of the height in the PNG's IHDR chunk, so the chunk no longer
    // matches its CRC either.
    badPng[20] ^= 0x55;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expect;
    };
    const Case cases[] = {
        { "empty", {}, "too short" },
        { "reserved-set", patched(0, 1), "not an icon or cursor" },
        { "type-3", patched(2, 3), "not an icon or cursor" },
        { "no-images", Bytes().u16(0).u16(1).u16(0).v, "holds no images" },
        { "directory-cut", cut(file(good), 6 + 10), "directory of 1 entries is truncated" },
        { "entry-past-end", patched(6 + 12, 0xF0), "lies outside the file" },
        { "entry-size-past-end", patched(6 + 8 + 1, 0x10), "lies outside the file" },
        { "entry-inside-directory", patched(6 + 12, 4), "offset 4 overlaps the icon directory" },
        { "bad-depth", file(badDepth), "image 1: unsupported bit depth 3" },
        { "top-down", file(topDown), "image 1: icon bitmaps must be bottom-up" },
        { "half-height-0", file(oneRow), "icon bitmap height is 0" },
        { "mask-cut", file(cut(good, good.size() - 2)), "AND mask is truncated" },
        { "pixels-cut", file(cut(good, 45)), "pixel data is truncated" },
        { "bad-png-entry", file(badPng), "image 1: malformed PNG" },
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(gdi::ReadIco(c.bytes, &err)) << c.name;
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(err.rfind("ICO: ", 0), 0u) << err;
    }
}

TEST(ImageIco, EveryTruncationFailsCleanly)
{
    std::vector<std::vector<std::uint8_t>> data;
    for (const auto& e : Entries())
        data.push_back(e.data);
    const auto f = IcoFile(data);
    // The last entry's data ends exactly at the end of the file, so even dropping one byte must
    // fail. No prefix may yield a partial list of icons.
    for (std::size_t n = 0; n < f.size(); ++n) {
        std::string err;
        EXPECT_FALSE(gdi::ReadIco(std::span(f.data(), n), &err)) << n;
        EXPECT_FALSE(err.empty());
    }
}

} // namespace

// Images beyond the pixel budget are refused from their headers, whatever holds them.
TEST(ImageIco, ImagesBeyondThePixelBudgetAreRefused)
{
    const std::string dir = std::string(VN_TEST_DATA_DIR) + "/images/";
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"huge-png-in.ico", "too large"},
        {"huge-16384x8192.png", "too large"},
        {"huge-32768x32768.bmp", "exceeds"},
    };
    // Only a fragment of each message is checked, since the wording depends on the format that
    // refuses the image.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(gdi::ReadImageFile(dir + c.file, &err)) << c.file;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.file << ": " << err;
    }
}
