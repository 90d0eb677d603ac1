// BMP and DIB decoding (also the bitmaps inside icons).
//
// Sections: byte access and failures; colour masks; the info header; uncompressed
// rows; RLE streams; icon masks; the entry points.
#include <bit>
#include <new>

#include "foundation/winapi/image/image_dib.h"

namespace gdi {
namespace dib {
namespace {

// ---------------------------------------------------------------------------
// Byte access and failures. Decoding throws Fail internally; Decode turns it into a
// message, so no exception leaves the codec.
// ---------------------------------------------------------------------------

struct Fail {
    // Text without a prefix; ReadBmp later adds "BMP: " and ReadDib "DIB: ".
    std::string msg;
};

// Being noreturn, it can end a switch case or a failed check without a break or return after it.
[[noreturn]] void Bad(std::string msg)
{
    throw Fail { std::move(msg) };
}

using Bytes = std::span<const std::uint8_t>;

// Little-endian, with no bounds check: the caller must already know that o + 2 bytes exist.
std::uint16_t U16(Bytes d, std::size_t o)
{
    return std::uint16_t(d[o] | (d[o + 1] << 8));
}
// Unchecked like U16. Each byte is widened before the shift, because a byte promotes to signed int
// and shifting it by 24 could reach the sign bit.
std::uint32_t U32(Bytes d, std::size_t o)
{
    return std::uint32_t(d[o]) | (std::uint32_t(d[o + 1]) << 8) | (std::uint32_t(d[o + 2]) << 16)
        | (std::uint32_t(d[o + 3]) << 24);
}

// These are the numbers stored in the header's compression field, so the field is compared with
// them directly. OS/2 headers give 3 and 4 other meanings, which ParseHeader rejects early.
enum : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitfields = 6
};

// ---------------------------------------------------------------------------
// Colour masks
// ---------------------------------------------------------------------------

struct Channel {
    // Zero means the pixel has no such channel, and Get then yields 0.
    std::uint32_t mask = 0;
    // Position of the lowest set bit of the mask.
    int shift = 0;
    int bits = 0;

    // The channel scaled to 8 bits.
    std::uint32_t Get(std::uint32_t v) const
    {
        // Without this test an absent channel would have max == 0 and divide by zero below.
        if (!mask) return 0;
        std::uint32_t c = (v & mask) >> shift;
        // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255. This also
        // keeps the shift by bits below from reaching 32.
        if (bits >= 8) return c >> (bits - 8);
        std::uint32_t max = (1u << bits) - 1;
        // Scales with rounding, so that full intensity maps exactly to 255. For 5 bits max is 31:
        // 16 gives (4080 + 15) / 31 = 132, and 31 gives 7920 / 31 = 255.
        return (c * 255 + max / 2) / max;
    }
};

// Derives shift and width from a mask and rejects masks that Get could not handle. A zero mask is
// accepted and gives an empty channel.
Channel MakeChannel(std::uint32_t mask, int bpp, const char* name)
{
    Channel c;
    if (!mask) return c;
    // The bpp < 32 test comes first because shifting a 32-bit value by 32 is undefined.
    if (bpp < 32 && (mask >> bpp) != 0)
        Bad(std::string(name) + " mask lies outside the " + std::to_string(bpp) + "-bit pixel");
    c.mask = mask;
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    // Shifted down, a contiguous mask equals 2^bits - 1: 0x7C00 becomes 0x1F with 5 bits set,
    // which matches 31. 0x0500 becomes 5 with 2 bits set, which does not match 3. The 64-bit
    // arithmetic keeps a full 32-bit mask valid.
    if ((std::uint64_t(mask) >> c.shift) != (std::uint64_t(1) << c.bits) - 1)
        Bad(std::string(name) + " mask is not contiguous");
    return c;
}

// ---------------------------------------------------------------------------
// The info header
// ---------------------------------------------------------------------------

struct Header {
    std::uint32_t size = 0;
    bool core = false; // 12 bytes, 3-byte colour table entries
    bool os2 = false; // OS/2 2.x: compression 3 and 4 mean Huffman and RLE24
    // 64 bits wide, so that a height of -2^31 can be negated without overflow.
    std::int64_t width = 0;
    std::int64_t height = 0; // as stored (icons: twice the image height)
    int bpp = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t sizeImage = 0;
    // For indexed bitmaps 0 stands for a full table of 2^bpp entries.
    std::uint32_t clrUsed = 0;
    std::uint32_t masks[4] = { 0, 0, 0, 0 }; // red, green, blue, alpha
    std::size_t tableStart = 0; // after the header and any trailing masks
};

// Reads the fields of whichever header variant the size field announces and finds where the colour
// table starts. It checks only that the bytes are present and the variant is known; DecodeOrThrow
// judges the values.
Header ParseHeader(Bytes d)
{
    Header h;
    if (d.size() < 4) Bad("bitmap info header is truncated");
    h.size = U32(d, 0);
    const std::uint32_t s = h.size;
    // The order matters: 40, 52 and 56 also lie in the OS/2 range of 16 to 64, so the Windows
    // sizes must be matched first.
    if (s == 12)
        h.core = true;
    else if (s == 40 || s == 52 || s == 56 || s == 108 || s == 124)
        h.os2 = false;
    else if (s >= 16 && s <= 64)
        h.os2 = true;
    else
        Bad("unsupported bitmap info header size " + std::to_string(s));
    // The reads below do no bounds checks and rely on this one.
    if (d.size() < s)
        Bad("bitmap info header is truncated (" + std::to_string(d.size()) + " of "
            + std::to_string(s) + " bytes)");

    // The 12-byte header has unsigned 16-bit sizes, so it cannot express a top-down bitmap, and no
    // compression field, so kRgb stays in place.
    if (h.core) {
        h.width = U16(d, 4);
        h.height = U16(d, 6);
        h.bpp = U16(d, 10);
    } else {
        // The cast to int32 restores the sign before widening: a stored 0xFFFFFF9C becomes -100
        // and not 4294967196.
        h.width = std::int32_t(U32(d, 4));
        h.height = std::int32_t(U32(d, 8));
        h.bpp = U16(d, 14);
        // An OS/2 header may stop after 16 bytes; fields it leaves out keep their zero defaults.
        if (s >= 20) h.compression = U32(d, 16);
        if (s >= 24) h.sizeImage = U32(d, 20);
        if (s >= 36) h.clrUsed = U32(d, 32);
    }
    h.tableStart = s;
    // Must be refused here, because later code would take 3 for kBitfields and 4 for kJpeg.
    if (h.os2 && h.compression == 3) Bad("OS/2 Huffman-compressed bitmaps are not supported");
    if (h.os2 && h.compression == 4) Bad("OS/2 RLE24-compressed bitmaps are not supported");
    if (!h.os2 && !h.core) {
        // Larger headers hold the masks inside themselves from offset 40, with alpha at 52 once
        // the header has 56 bytes.
        if (s >= 52)
            for (int i = 0; i < 3; ++i)
                h.masks[i] = U32(d, 40 + 4 * std::size_t(i));
        if (s >= 56) h.masks[3] = U32(d, 52);
        // A 40-byte header has no room for masks, so they follow it and push the colour table
        // back: to offset 52 with three masks, 56 with four.
        if (s == 40 && (h.compression == kBitfields || h.compression == kAlphaBitfields)) {
            const int n = h.compression == kBitfields ? 3 : 4;
            if (d.size() < 40 + 4 * std::size_t(n))
                Bad("colour masks after the bitmap header are truncated");
            for (int i = 0; i < n; ++i)
                h.masks[i] = U32(d, 40 + 4 * std::size_t(i));
            h.tableStart = 40 + 4 * std::size_t(n);
        }
    }
    return h;
}

std::string Size(std::int64_t w, std::int64_t h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// ---------------------------------------------------------------------------
// Decoding state
// ---------------------------------------------------------------------------

struct Target {
    // Pixels are 0xAARRGGBB, with the top row of the picture first.
    Image img;
    // Entries are 0x00RRGGBB; Color looks them up while rows are decoded.
    std::vector<std::uint32_t> palette;
    bool topDown = false;

    // Turns a row number in file order into the image row. In a bottom-up bitmap of height 3, file
    // row 0 is image row 2. The caller must keep fileRow within the height.
    std::uint32_t* Row(std::int64_t fileRow)
    {
        const std::int64_t y = topDown ? fileRow : img.height - 1 - fileRow;
        return &img.pixels[std::size_t(y) * std::size_t(img.width)];
    }
    // A table may hold fewer than 2^bpp colours, so an index past its end gives black instead of
    // reading outside the vector.
    std::uint32_t Color(unsigned index) const
    {
        return index < palette.size() ? palette[index] : 0;
    }
};

// ---------------------------------------------------------------------------
// Uncompressed rows. Returns whether the pixels carry an alpha channel that is not
// all zero; alphaSource says whether they carry one at all.
// ---------------------------------------------------------------------------

bool DecodeRows(Target& t, const Header& h, Bytes px, std::size_t rowBytes, bool alphaSource)
{
    const int w = t.img.width;
    Channel r, g, b, a;
    const bool fields = h.compression == kBitfields || h.compression == kAlphaBitfields;
    if (h.bpp == 16 || h.bpp == 32) {
        std::uint32_t m[4];
        if (fields) {
            for (int i = 0; i < 4; ++i)
                m[i] = h.masks[i];
            // An alpha mask alone is not enough: at least one colour channel must exist.
            if (!m[0] && !m[1] && !m[2]) Bad("BI_BITFIELDS bitmap has no colour masks");
            // Checks all six pairs of the four masks; the last term tests alpha against the three
            // colours together.
            if ((m[0] & m[1]) || (m[0] & m[2]) || (m[1] & m[2]) || ((m[0] | m[1] | m[2]) & m[3]))
                Bad("colour masks overlap");
        } else if (h.bpp == 16) {
            // The default 16-bit layout has 5 bits per channel and leaves the top bit unused.
            m[0] = 0x7C00;
            m[1] = 0x03E0;
            m[2] = 0x001F;
            m[3] = 0;
        } else {
            m[0] = 0xFF0000;
            m[1] = 0xFF00;
            m[2] = 0xFF;
            // The fourth byte counts as alpha only when the caller asks for it; otherwise the zero
            // mask makes every alpha read 0. With explicit masks alphaSource is not consulted.
            m[3] = alphaSource ? 0xFF000000u : 0;
        }
        r = MakeChannel(m[0], h.bpp, "red");
        g = MakeChannel(m[1], h.bpp, "green");
        b = MakeChannel(m[2], h.bpp, "blue");
        a = MakeChannel(m[3], h.bpp, "alpha");
    }
    bool anyAlpha = false;
    for (std::int64_t fr = 0; fr < t.img.height; ++fr) {
        // Computed anew from the row number, since the deeper formats advance s as they go. This
        // also steps over the padding at each row's end. The caller has checked that px holds all
        // rows.
        const std::uint8_t* s = px.data() + std::size_t(fr) * rowBytes;
        std::uint32_t* out = t.Row(fr);
        switch (h.bpp) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 and shifts by 7 - 2 = 5.
        case 1:
            for (int x = 0; x < w; ++x)
                out[x] = t.Color((s[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        // Two pixels share a byte, the even column in the high half: x = 3 reads the low half of
        // byte 1.
        case 4:
            for (int x = 0; x < w; ++x)
                out[x] = t.Color((x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4));
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                out[x] = t.Color(s[x]);
            break;
        // Bytes are stored blue, green, red; the alpha bits stay 0.
        case 24:
            for (int x = 0; x < w; ++x, s += 3)
                out[x] = (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0];
            break;
        case 16:
        case 32:
            for (int x = 0; x < w; ++x) {
                std::uint32_t v;
                if (h.bpp == 16) {
                    v = std::uint32_t(s[0] | (s[1] << 8));
                    s += 2;
                } else {
                    v = U32(Bytes(s, 4), 0);
                    s += 4;
                }
                const std::uint32_t al = a.Get(v);
                // One non-zero alpha in the whole bitmap is enough. If there is none, the caller
                // treats the image as having no alpha, since it would otherwise be wholly
                // invisible.
                anyAlpha |= al != 0;
                out[x] = (al << 24) | (r.Get(v) << 16) | (g.Get(v) << 8) | b.Get(v);
            }
            break;
        }
    }
    return anyAlpha;
}

// ---------------------------------------------------------------------------
// RLE streams (bottom-up only). Pixels the stream never writes stay 0x00000000;
// written pixels get alpha 0xFF. Returns whether every pixel was written.
// ---------------------------------------------------------------------------

bool DecodeRle(Target& t, Bytes d, bool rle8)
{
    const std::int64_t w = t.img.width, rows = t.img.height;
    std::int64_t x = 0, y = 0;
    // The position only moves forward within a row or on to later rows, so no pixel is counted
    // twice and the total can be compared with the pixel count.
    std::uint64_t written = 0;
    std::size_t pos = 0;
    // Writes count pixels at the current position, with indexAt giving the palette index for each
    // offset in the run. The row test must come before t.Row(y), which checks nothing. A run may
    // end exactly at the row's end, but it does not wrap to the next.
    auto put = [&](std::int64_t count, auto indexAt) {
        if (y >= rows) Bad("RLE data continues past the last row");
        if (x + count > w)
            Bad("RLE run of " + std::to_string(count) + " pixels at column " + std::to_string(x)
                + " passes the end of a " + std::to_string(w) + "-pixel row");
        std::uint32_t* out = t.Row(y);
        for (std::int64_t i = 0; i < count; ++i)
            out[x + i] = 0xFF000000u | t.Color(indexAt(i));
        x += count;
        written += std::uint64_t(count);
    };
    for (;;) {
        // pos never passes d.size(), so this unsigned subtraction cannot wrap; every advance of
        // pos below keeps to that.
        if (d.size() - pos < 2) Bad("RLE data ends without an end-of-bitmap marker");
        const unsigned c = d[pos], v = d[pos + 1];
        pos += 2;
        if (c > 0) {
            // An RLE4 run alternates the two halves of v: count 5 with 0x12 paints 1, 2, 1, 2, 1.
            put(c, [&](std::int64_t i) { return rle8 ? v : ((i & 1) ? (v & 0x0F) : (v >> 4)); });
            continue;
        }
        // The row may end early; its remaining pixels then stay unwritten and count as
        // transparent.
        if (v == 0) { // end of line
            x = 0;
            ++y;
        } else if (v == 1) { // end of bitmap
            break;
        } else if (v == 2) { // delta
            if (d.size() - pos < 2) Bad("RLE delta is truncated");
            x += d[pos];
            y += d[pos + 1];
            pos += 2;
            // Landing exactly on w or rows is allowed, because an end marker may follow. Painting
            // there fails in put.
            if (x > w || y > rows) Bad("RLE delta moves outside the bitmap");
        } else { // absolute run of v pixels, padded to a 16-bit boundary
            // RLE4 packs two pixels per byte and rounds up, so 5 pixels take 3 bytes.
            const std::size_t bytes = rle8 ? v : (v + 1) / 2;
            if (d.size() - pos < bytes) Bad("RLE absolute run is truncated");
            const std::uint8_t* s = d.data() + pos;
            put(v, [&](std::int64_t i) {
                return rle8 ? s[i] : ((i & 1) ? (s[i >> 1] & 0x0F) : (s[i >> 1] >> 4));
            });
            // Rounds up to an even count, 3 bytes to 4. The min keeps pos inside the data when the
            // padding byte is absent at the very end.
            pos += std::min(d.size() - pos, (bytes + 1) & ~std::size_t(1));
        }
    }
    return written == std::uint64_t(w) * std::uint64_t(rows);
}

// ---------------------------------------------------------------------------
// The decoder
// ---------------------------------------------------------------------------

Image DecodeOrThrow(Bytes d, const Options& opt, const DecodeLimits& limits)
{
    // Sizes, compression and depth are settled first, then the table and pixel positions, and only
    // then is the image allocated and filled. The helpers called below depend on these checks.
    const Header h = ParseHeader(d);

    if (h.width <= 0) Bad("bitmap width " + std::to_string(h.width) + " is not positive");
    if (h.height == 0) Bad("bitmap height is 0");
    const bool topDown = h.height < 0;
    std::int64_t height = topDown ? -h.height : h.height;
    if (opt.icon) {
        if (topDown) Bad("icon bitmaps must be bottom-up");
        // An icon's stored height covers the colour bitmap and the AND mask together: 64 means a
        // 32-pixel image. A stored 1 halves to 0 and is refused.
        height /= 2;
        if (height == 0) Bad("icon bitmap height is 0");
    }
    // Both limits are applied before pixel memory is allocated, so a short input that claims a
    // huge size costs nothing.
    if (h.width > limits.maxDimension || height > limits.maxDimension)
        Bad("bitmap size " + Size(h.width, height) + " exceeds the limit of "
            + std::to_string(limits.maxDimension) + " pixels per side");
    // Decoded pixels take 4 bytes whatever the stored depth: 1000x1000 counts as 4,000,000 bytes
    // even at 1 bpp.
    if (std::uint64_t(h.width) * std::uint64_t(height) * 4 > limits.maxBytes)
        Bad("bitmap size " + Size(h.width, height) + " exceeds the memory limit");

    const std::uint32_t comp = h.compression;
    switch (comp) {
    case kRgb:
        break;
    case kRle8:
    case kRle4:
        if (h.bpp != (comp == kRle8 ? 8 : 4))
            Bad(std::string(comp == kRle8 ? "BI_RLE8" : "BI_RLE4") + " needs "
                + (comp == kRle8 ? "8" : "4") + " bits per pixel, not " + std::to_string(h.bpp));
        if (topDown) Bad("RLE-compressed bitmaps cannot be top-down");
        if (opt.icon) Bad("RLE-compressed icon bitmaps are not supported");
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (h.bpp != 16 && h.bpp != 32)
            Bad("BI_BITFIELDS needs 16 or 32 bits per pixel, not " + std::to_string(h.bpp));
        break;
    // Bad does not return, so this case does not run on into kPng.
    case kJpeg:
        Bad("JPEG-compressed bitmaps are not supported");
    case kPng:
        break;
    default:
        Bad("unknown bitmap compression " + std::to_string(comp));
    }
    // An embedded PNG has its own depth, so the header's is not checked. The 12-byte header allows
    // neither 16 nor 32 bits.
    if (comp != kPng) {
        const int b = h.bpp;
        if (h.core ? !(b == 1 || b == 4 || b == 8 || b == 24)
                   : !(b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32))
            Bad("unsupported bit depth " + std::to_string(b));
    }

    // Colour table.
    const std::size_t entry = h.core ? 3 : 4;
    // Bitmaps deeper than 8 bits may still carry a table; its size is kept so that the pixel data
    // after it can be found.
    std::uint64_t entries = h.clrUsed;
    if (comp != kPng && h.bpp <= 8) {
        const std::uint64_t max = std::uint64_t(1) << h.bpp;
        if (entries > max)
            Bad("colour table of " + std::to_string(entries) + " entries is too large for "
                + std::to_string(h.bpp) + " bits per pixel");
        // At 4 bpp this gives 16 entries: 64 bytes of table, or 48 with the 3-byte entries of the
        // 12-byte header.
        if (entries == 0) entries = max;
    }
    // 64-bit arithmetic, since clrUsed is unchecked for deep bitmaps and four times a 32-bit count
    // would not fit in 32 bits.
    const std::uint64_t tableEnd = h.tableStart + entries * entry;
    const bool indexed = comp != kPng && h.bpp <= 8;
    if (indexed && tableEnd > d.size()) Bad("colour table is truncated");

    // Without an explicit offset the pixels follow the table directly. A given offset counts from
    // the start of the info header and may leave a gap, but must not point back into the header,
    // masks or a table in use.
    std::uint64_t pixelOffset = tableEnd;
    if (opt.pixelOffset) {
        pixelOffset = *opt.pixelOffset;
        if (pixelOffset < h.tableStart) Bad("pixel data offset points into the bitmap header");
        if (indexed && pixelOffset < tableEnd)
            Bad("pixel data offset points into the colour table");
    }
    // An offset equal to the size passes and gives an empty span; the later stages then report the
    // missing data.
    if (pixelOffset > d.size()) Bad("pixel data offset lies beyond the end of the data");
    Bytes px = d.subspan(std::size_t(pixelOffset));

    if (comp == kPng) {
        if (opt.icon) Bad("PNG-compressed icon bitmaps are not supported");
        // Drops bytes after the PNG stream when the header states a smaller, non-zero size; other
        // values are ignored.
        if (h.sizeImage && h.sizeImage < px.size()) px = px.first(h.sizeImage);
        std::string err;
        auto png = ReadPng(px, &err, limits);
        if (!png) Bad("embedded " + err);
        return std::move(*png);
    }

    Target t;
    t.topDown = topDown;
    // The narrowing to int relies on the side limit checked above.
    t.img = Image(int(h.width), int(height));
    t.img.bitDepth = h.bpp;
    if (indexed) {
        t.palette.resize(std::size_t(entries));
        for (std::size_t i = 0; i < t.palette.size(); ++i) {
            // Entries are blue, green, red; the fourth byte of a 4-byte entry is ignored.
            const std::uint8_t* e = d.data() + h.tableStart + i * entry;
            t.palette[i] = (std::uint32_t(e[2]) << 16) | (std::uint32_t(e[1]) << 8) | e[0];
        }
        // The image keeps its own copy, from which EncodeBmp can later reproduce the same indices.
        t.img.palette = t.palette;
    }

    if (comp == kRle8 || comp == kRle4) {
        const bool complete = DecodeRle(t, px, comp == kRle8);
        // Written pixels have alpha 0xFF and skipped ones 0, so alpha matters only if the stream
        // left gaps. A complete image gets its top bytes cleared like any other image without
        // alpha.
        t.img.hasAlpha = !complete;
        if (complete)
            for (auto& p : t.img.pixels)
                p &= 0x00FFFFFFu;
        return std::move(t.img);
    }

    // Rows are padded to 4 bytes: 5 pixels at 24 bpp are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes for 15 bytes of colour.
    const std::uint64_t rowBytes = ((std::uint64_t(h.width) * std::uint64_t(h.bpp) + 31) / 32) * 4;
    const std::uint64_t need = rowBytes * std::uint64_t(height);
    // DecodeRows has no bounds checks of its own and relies on this one.
    if (px.size() < need)
        Bad("pixel data is truncated: " + std::to_string(need) + " bytes needed, "
            + std::to_string(px.size()) + " present");

    // A 32 bpp icon carries alpha in its fourth byte even without masks.
    const bool iconAlpha = opt.icon && h.bpp == 32 && comp == kRgb;
    const bool alphaSource
        = iconAlpha || ((comp == kBitfields || comp == kAlphaBitfields) && h.masks[3]);
    // Passes iconAlpha rather than alphaSource, because an explicit alpha mask reaches DecodeRows
    // through the header.
    const bool anyAlpha = DecodeRows(t, h, px, std::size_t(rowBytes), iconAlpha);
    if (alphaSource && anyAlpha) {
        t.img.hasAlpha = true;
    } else {
        // Keeps the rule that an image with hasAlpha false has zero top bytes.
        for (auto& p : t.img.pixels)
            p &= 0x00FFFFFFu;
    }
    if (!opt.icon) return std::move(t.img);

    // The AND mask follows the colour bitmap: a set bit makes the pixel transparent.
    const std::uint64_t maskRow = ((std::uint64_t(h.width) + 31) / 32) * 4;
    Bytes mask = px.subspan(std::size_t(need));
    const bool haveMask = mask.size() >= maskRow * std::uint64_t(height);
    // A short or absent mask is tolerated only if the pixels brought their own alpha; otherwise
    // nothing would say which are transparent.
    if (!haveMask && !t.img.hasAlpha) Bad("icon AND mask is truncated");
    if (t.img.hasAlpha) return std::move(t.img); // the alpha channel wins over the mask
    t.img.hasAlpha = true;
    // The mask is bottom-up like the colours, so Row serves for both. Masked pixels lose their
    // colour as well and become 0; the others become fully opaque.
    for (std::int64_t fr = 0; fr < height; ++fr) {
        const std::uint8_t* m = mask.data() + std::size_t(fr) * std::size_t(maskRow);
        std::uint32_t* out = t.Row(fr);
        for (std::int64_t x = 0; x < h.width; ++x)
            out[x] = ((m[x >> 3] >> (7 - (x & 7))) & 1) ? 0u : (out[x] | 0xFF000000u);
    }
    return std::move(t.img);
}

} // namespace

// On failure the result is empty and the message, if wanted, has no prefix. Running out of memory
// is reported the same way, as the limits may allow more than the system can give.
std::optional<Image> Decode(std::span<const std::uint8_t> dib, const Options& opt,
    const DecodeLimits& limits, std::string* error)
{
    try {
        return DecodeOrThrow(dib, opt, limits);
    } catch (const Fail& f) {
        if (error) *error = f.msg;
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

} // namespace dib

// Strips the 14-byte file header, keeps only its pixel offset and leaves the rest to Decode, so
// files and bare DIBs share one decoder.
std::optional<Image> ReadBmp(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    auto fail = [&](std::string msg) -> std::optional<Image> {
        if (error) *error = "BMP: " + msg;
        return std::nullopt;
    };
    if (data.size() < 14) return fail("file is too short for the 14-byte file header");
    if (data[0] != 'B' || data[1] != 'M') return fail("not a BMP file (no \"BM\" signature)");
    const std::uint32_t offBits = dib::U32(data, 10);
    // Also keeps the unsigned subtraction below from wrapping round to a huge offset.
    if (offBits < 14)
        return fail(
            "pixel data offset " + std::to_string(offBits) + " points into the file header");
    dib::Options opt;
    // The file counts from its own start, Decode from the info header: a stored 54 becomes 40,
    // just past a 40-byte header.
    opt.pixelOffset = offBits - 14;
    std::string msg;
    auto img = dib::Decode(data.subspan(14), opt, limits, &msg);
    if (!img) return fail(msg);
    return img;
}

// A bare DIB has no file header and so no stored offset; Decode takes the pixels to start right
// after the colour table.
std::optional<Image> ReadDib(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    std::string msg;
    auto img = dib::Decode(data, dib::Options {}, limits, &msg);
    if (!img && error) *error = "DIB: " + msg;
    return img;
}

std::optional<Image> ReadBmpFile(
    const std::string& path, std::string* error, const DecodeLimits& limits)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    // Collected locally so that the path can go in front, giving "path: BMP: reason". Read
    // failures were reported by ReadFileBytes itself.
    std::string msg;
    auto img = ReadBmp(*bytes, &msg, limits);
    if (!img && error) *error = path + ": " + msg;
    return img;
}

} // namespace gdi
