// BMP encoding at a chosen depth, uncompressed or RLE.
#include <algorithm>
#include <unordered_map>

#include "foundation/winapi/image/image.h"

namespace gdi {
namespace {

// Keeps only the low 16 bits of v, low byte first.
void Put16(std::vector<std::uint8_t>& o, std::uint32_t v)
{
    o.push_back(std::uint8_t(v));
    o.push_back(std::uint8_t(v >> 8));
}
// Low half first, which makes the whole value little-endian: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v)
{
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}
// Overwrites four bytes already in the buffer, for sizes known only after encoding; at + 4 must
// not pass the end.
void Set32(std::vector<std::uint8_t>& o, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// Maps every pixel to a palette index; the palette is the image's own when it has one.
bool BuildIndices(const Image& img, int bpp, std::vector<std::uint32_t>& palette,
    std::vector<std::uint8_t>& indices, std::string& err)
{
    const std::size_t max = std::size_t(1) << bpp;
    // Keyed by colour without alpha. One byte is enough for the index, since at most 8 bpp gives
    // 256 entries and a top index of 255.
    std::unordered_map<std::uint32_t, std::uint8_t> lookup;
    const bool own = !img.palette.empty();
    if (own) {
        if (img.palette.size() > max) {
            err = "the image's palette has " + std::to_string(img.palette.size()) + " colours; "
                + std::to_string(bpp) + " bpp allows " + std::to_string(max);
            return false;
        }
        palette.clear();
        for (std::size_t i = 0; i < img.palette.size(); ++i) {
            palette.push_back(img.palette[i] & 0x00FFFFFFu);
            // emplace keeps the first entry for a repeated colour: if entries 2 and 5 are equal,
            // pixels get index 2. Both stay in the palette, so later indices do not shift.
            lookup.emplace(palette.back(), std::uint8_t(i));
        }
    }
    indices.resize(img.pixels.size());
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        const std::uint32_t c = img.pixels[i] & 0x00FFFFFFu;
        auto it = lookup.find(c);
        if (it == lookup.end()) {
            // An image's own palette is not extended; a pixel that does not match it is an error.
            // The message turns i into a position: i = 13 at width 5 is pixel (3, 2).
            if (own) {
                err = "pixel (" + std::to_string(i % std::size_t(img.width)) + ", "
                    + std::to_string(i / std::size_t(img.width))
                    + ") has a colour outside the image's palette";
                return false;
            }
            if (palette.size() == max) {
                err = "the image has more than " + std::to_string(max) + " colours; "
                    + std::to_string(bpp) + " bpp allows " + std::to_string(max);
                return false;
            }
            // The size before push_back is the new colour's index, so the lookup entry must be
            // made first. Colours are thus numbered in order of first appearance.
            it = lookup.emplace(c, std::uint8_t(palette.size())).first;
            palette.push_back(c);
        }
        indices[i] = it->second;
    }
    if (palette.empty()) palette.push_back(0);
    return true;
}

// One row of RLE8 or RLE4 (indices already split into pixels), then end of line.
void EncodeRleRow(std::vector<std::uint8_t>& o, const std::uint8_t* px, int w, bool rle8)
{
    // The run length is stored in one byte.
    const int maxRun = 255;
    int x = 0;
    while (x < w) {
        // Encoded run: RLE8 repeats one index, RLE4 alternates two.
        int run = 1;
        if (rle8) {
            while (x + run < w && run < maxRun && px[x + run] == px[x])
                ++run;
        } else {
            // run & 1 picks which of the first two pixels to compare with. The second pixel always
            // matches itself, so 1, 2, 1, 2, 3 gives a run of 4, stored as 04 12.
            while (x + run < w && run < maxRun && px[x + run] == px[x + (run & 1)])
                ++run;
        }
        // Counts 0, 1 and 2 after a zero byte are markers, so an absolute run needs at least 3
        // pixels. With fewer left in the row, even a short run must be stored as encoded.
        if (run >= 3 || w - x < 3) {
            o.push_back(std::uint8_t(run));
            o.push_back(rle8 ? px[x] : std::uint8_t((px[x] << 4) | (run > 1 ? px[x + 1] : 0)));
            x += run;
            continue;
        }
        // Absolute run up to the next stretch worth encoding.
        int n = 0;
        // Stops where three equal pixels begin, but not before n reaches 3. In RLE8, 1 2 3 7 7 7
        // gives n = 3 and the bytes 00 03 01 02 03 00; the next pass writes 03 07.
        while (x + n < w && n < maxRun) {
            if (x + n + 2 < w && px[x + n] == px[x + n + 1] && px[x + n] == px[x + n + 2] && n >= 3)
                break;
            ++n;
        }
        if (n < 3) { // too short for absolute mode: single encoded pixels
            o.push_back(1);
            o.push_back(rle8 ? px[x] : std::uint8_t(px[x] << 4));
            ++x;
            continue;
        }
        o.push_back(0);
        o.push_back(std::uint8_t(n));
        std::size_t bytes = 0;
        if (rle8) {
            o.insert(o.end(), px + x, px + x + n);
            bytes = std::size_t(n);
        } else {
            // Two pixels per byte, the first in the high half; an odd last pixel is paired with 0.
            for (int i = 0; i < n; i += 2, ++bytes)
                o.push_back(std::uint8_t((px[x + i] << 4) | (i + 1 < n ? px[x + i + 1] : 0)));
        }
        // Absolute data must fill whole 16-bit units; DecodeRle skips this byte when reading.
        if (bytes & 1) o.push_back(0);
        x += n;
    }
    // EncodeBmp relies on these two bytes being the last ones written for a row.
    o.push_back(0);
    o.push_back(0);
}

} // namespace

// Validates everything it can, builds indices for depths up to 8, then appends headers, colour
// table and rows in file order and finally fills in the two size fields. The output is replaced,
// not appended to.
bool EncodeBmp(const Image& img, std::vector<std::uint8_t>* out, const BmpWriteOptions& opt,
    std::string* error)
{
    auto fail = [&](std::string msg) {
        if (error) *error = "BMP: " + msg;
        return false;
    };
    if (!out) return fail("no output buffer");
    const int bpp = opt.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail("cannot write " + std::to_string(bpp) + " bits per pixel");
    if (img.width <= 0 || img.height <= 0) return fail("cannot write an empty image");
    // The row loop addresses pixels by width and height without further checks.
    if (img.pixels.size() != std::size_t(img.width) * std::size_t(img.height))
        return fail("image pixel count does not match its size");
    const bool rle = opt.compression == BmpCompression::Rle;
    if (rle && bpp != 4 && bpp != 8) return fail("RLE compression needs 4 or 8 bits per pixel");
    if (rle && opt.topDown) return fail("RLE-compressed bitmaps cannot be top-down");

    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    if (bpp <= 8) {
        std::string err;
        if (!BuildIndices(img, bpp, palette, indices, err)) return fail(err);
    }
    // Only 32 bpp can store alpha, and that needs the 108-byte header with explicit masks;
    // everything else uses the plain 40-byte one.
    const bool alpha = bpp == 32 && img.hasAlpha;
    const std::uint32_t infoSize = alpha ? 108 : 40;
    // File header, info header and table: a 256-colour image gives 14 + 40 + 1024 = 1078.
    const std::uint32_t offBits = 14 + infoSize + std::uint32_t(palette.size()) * 4;
    const std::uint64_t rowBytes = ((std::uint64_t(img.width) * std::uint64_t(bpp) + 31) / 32) * 4;
    // The size of RLE data is not known until it is encoded, so that case is tested at the end.
    if (!rle && offBits + rowBytes * std::uint64_t(img.height) > 0xFFFFFFFFull)
        return fail("image is too large for a BMP file");

    std::vector<std::uint8_t>& o = *out;
    // The checks above leave the caller's buffer as it was; from here on its old content is gone.
    o.clear();
    o.push_back('B');
    o.push_back('M');
    Put32(o, 0); // file size, set at the end
    Put32(o, 0);
    Put32(o, offBits);
    Put32(o, infoSize);
    Put32(o, std::uint32_t(img.width));
    // A negative height marks rows stored from the top down.
    Put32(o, std::uint32_t(opt.topDown ? -img.height : img.height));
    Put16(o, 1);
    Put16(o, std::uint16_t(bpp));
    // 1 is RLE8, 2 is RLE4, 3 says that colour masks are given, and 0 is uncompressed.
    Put32(o, rle ? (bpp == 8 ? 1u : 2u) : (alpha ? 3u : 0u));
    const std::size_t sizeImageAt = o.size();
    Put32(o, 0);
    Put32(o, 3780); // 96 dpi
    Put32(o, 3780);
    // The count is the number of colours present, not 2^bpp, so a 3-colour image at 8 bpp has a
    // 3-entry table.
    Put32(o, std::uint32_t(palette.size()));
    Put32(o, 0);
    if (alpha) {
        // Red, green, blue, alpha, matching the 0xAARRGGBB layout in memory so that pixels can be
        // written unchanged.
        Put32(o, 0x00FF0000);
        Put32(o, 0x0000FF00);
        Put32(o, 0x000000FF);
        Put32(o, 0xFF000000);
        Put32(o, 0x73524742); // 'sRGB'
        o.insert(o.end(), 36 + 12, 0); // endpoints and gamma, unused for sRGB
    }
    for (std::uint32_t c : palette)
        Put32(o, c);

    const std::size_t pixelStart = o.size();
    const int w = img.width;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    for (int i = 0; i < img.height; ++i) {
        const int y = opt.topDown ? i : img.height - 1 - i;
        const std::uint32_t* src = &img.pixels[std::size_t(y) * std::size_t(w)];
        if (rle) {
            const std::uint8_t* idx = &indices[std::size_t(y) * std::size_t(w)];
            // Goes straight to the output: RLE rows end with a marker and need no padding to 4
            // bytes.
            EncodeRleRow(o, idx, w, bpp == 8);
            continue;
        }
        // Needed for each row, because the 1 and 4 bpp cases only OR bits in, and because the
        // padding bytes should be 0.
        std::fill(row.begin(), row.end(), 0);
        const std::uint8_t* idx = bpp <= 8 ? &indices[std::size_t(y) * std::size_t(w)] : nullptr;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            switch (bpp) {
            case 1:
                row[std::size_t(x >> 3)] |= std::uint8_t(idx[x] << (7 - (x & 7)));
                break;
            case 4:
                row[std::size_t(x >> 1)] |= std::uint8_t(idx[x] << ((x & 1) ? 0 : 4));
                break;
            case 8:
                row[std::size_t(x)] = idx[x];
                break;
            // Keeps the top 5 bits of each channel: 0xFF8040 gives 31, 16 and 8, so v = 0x7E08,
            // stored as 08 7E.
            case 16: {
                const std::uint32_t v
                    = (((p >> 19) & 0x1F) << 10) | (((p >> 11) & 0x1F) << 5) | ((p >> 3) & 0x1F);
                row[std::size_t(x) * 2] = std::uint8_t(v);
                row[std::size_t(x) * 2 + 1] = std::uint8_t(v >> 8);
                break;
            }
            case 24:
                row[std::size_t(x) * 3] = std::uint8_t(p);
                row[std::size_t(x) * 3 + 1] = std::uint8_t(p >> 8);
                row[std::size_t(x) * 3 + 2] = std::uint8_t(p >> 16);
                break;
            case 32: {
                // Without alpha the fourth byte is unused and written as 0.
                const std::uint32_t v = alpha ? p : (p & 0x00FFFFFFu);
                for (int k = 0; k < 4; ++k)
                    row[std::size_t(x) * 4 + std::size_t(k)] = std::uint8_t(v >> (8 * k));
                break;
            }
            }
        }
        o.insert(o.end(), row.begin(), row.end());
    }
    if (rle) {
        // The last row ended with the bytes 0 0, and the height is at least 1, so the final byte
        // is there to change.
        o.back() = 1; // the last end of line becomes the end of bitmap
        if (o.size() > 0xFFFFFFFFull) return fail("image is too large for a BMP file");
    }
    Set32(o, 2, std::uint32_t(o.size()));
    // Covers the pixel data alone, while the field at offset 2 covers the whole file.
    Set32(o, sizeImageAt, std::uint32_t(o.size() - pixelStart));
    return true;
}

// Encodes in memory first, so an image that cannot be encoded leaves the file at path untouched.
bool WriteBmpFile(
    const Image& img, const std::string& path, const BmpWriteOptions& opt, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    std::string msg;
    if (!EncodeBmp(img, &bytes, opt, &msg)) {
        if (error) *error = path + ": " + msg;
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

} // namespace gdi
