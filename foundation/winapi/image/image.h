// Image codecs: BMP (read and write), ICO (read), PNG (read and write), and PNG saving
// of any surface.
//
// Readers never throw and never trust the file: every size, offset and count is checked,
// and a malformed or oversized file yields std::nullopt with a message in *error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixels {
struct Surface;
}

namespace gdi {

using pixels::Surface;

// A decoded picture. Pixels are top-down rows of 32-bit words: 0x00RRGGBB, or
// 0xAARRGGBB (straight, not premultiplied alpha) when hasAlpha is set. Without alpha
// the top byte is always 0.
struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> pixels; // width * height

    // Depth of the source in bits per pixel (1, 2, 4, 8, 16, 24, 32, 48, 64); 32 for
    // images made in memory. For indexed sources (depth <= 8) the palette is kept
    // (0x00RRGGBB entries), so writing at the same depth keeps the colour table.
    int bitDepth = 32;
    std::vector<std::uint32_t> palette;

    Image() = default;
    // A w x h image filled with `fill`; w and h must be >= 0.
    Image(int w, int h, std::uint32_t fill = 0);

    std::uint32_t& At(int x, int y)
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    std::uint32_t At(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool empty() const { return width <= 0 || height <= 0; }

    // A copy of a surface's pixels (no alpha).
    static Image FromSurface(const Surface& s);
    // A new surface owning a copy of the pixels; alpha is dropped (not composited).
    // nullptr beyond the surface pixel budget.
    std::unique_ptr<Surface> ToSurface() const;
    // Copies into an existing surface at (x, y), clipped to it; alpha is dropped.
    void CopyTo(Surface& s, int x = 0, int y = 0) const;

    // The same picture: size, alpha flag and pixels (not the source depth or palette).
    friend bool operator==(const Image& a, const Image& b)
    {
        return a.width == b.width && a.height == b.height && a.hasAlpha == b.hasAlpha
            && a.pixels == b.pixels;
    }
};

// Bounds applied by every decoder before it allocates. A file whose width or height
// exceeds maxDimension, or whose decoded pixels (width * height * 4) exceed maxBytes,
// is rejected. The default is the surface pixel budget (gdi::kMaxSurfacePixels, 2^25
// pixels, 128 MiB), so whatever decodes also fits a bitmap.
struct DecodeLimits {
    int maxDimension = 32768;
    std::size_t maxBytes = std::size_t(128) << 20;
};

// ---------------------------------------------------------------------------
// BMP
// ---------------------------------------------------------------------------

// A whole .bmp file: the 14-byte "BM" file header, then a core (12-byte), V3 (40),
// V4 (108) or V5 (124) info header; the 52- and 56-byte variants with masks and the
// OS/2 2.x headers (16 and 64 bytes) are read too. 1, 4, 8, 16, 24 and 32 bpp; BI_RGB,
// BI_RLE4, BI_RLE8, BI_BITFIELDS and BI_ALPHABITFIELDS, and BI_PNG; bottom-up and
// top-down. A palette index beyond the colour table gives black.
// 32 bpp images get alpha when the header declares an alpha mask and some pixel has a
// non-zero alpha. Pixels an RLE stream skips over (delta, early end of line or bitmap)
// are transparent, as browsers show them: such an image has hasAlpha set, its skipped
// pixels 0x00000000 and the others opaque.
std::optional<Image> ReadBmp(std::span<const std::uint8_t> data, std::string* error = nullptr,
    const DecodeLimits& limits = {});
std::optional<Image> ReadBmpFile(
    const std::string& path, std::string* error = nullptr, const DecodeLimits& limits = {});
// A device-independent bitmap without the file header, starting at the info header
// (as held in resources and clipboard data). The pixels follow the colour table.
std::optional<Image> ReadDib(std::span<const std::uint8_t> data, std::string* error = nullptr,
    const DecodeLimits& limits = {});

enum class BmpCompression { None, Rle };

struct BmpWriteOptions {
    int bitsPerPixel = 24; // 1, 4, 8, 16 (5-5-5), 24 or 32
    bool topDown = false; // negative height; not allowed with RLE
    // Rle: BI_RLE8 at 8 bpp, BI_RLE4 at 4 bpp; refused at other depths.
    BmpCompression compression = BmpCompression::None;
};

// Encodes a .bmp file. Indexed depths use the image's palette when it has one (every
// pixel must be one of its colours, and it must fit the depth), else a palette of the
// image's colours in order of first appearance; more colours than the depth allows is
// an error. 32 bpp with alpha writes a V4 header with an alpha mask; everything else
// writes a 40-byte header.
bool EncodeBmp(const Image& img, std::vector<std::uint8_t>* out, const BmpWriteOptions& opt = {},
    std::string* error = nullptr);
bool WriteBmpFile(const Image& img, const std::string& path, const BmpWriteOptions& opt = {},
    std::string* error = nullptr);

// ---------------------------------------------------------------------------
// ICO
// ---------------------------------------------------------------------------

struct IconImage {
    int width = 0; // actual size of the decoded image
    int height = 0;
    int bitCount = 0; // depth of the stored bitmap (the PNG's depth for PNG entries)
    bool png = false; // stored PNG-compressed
    Image image; // always hasAlpha; AND-masked pixels are 0x00000000
};

// Every image of a .ico (or .cur) file, in directory order. The AND mask is applied:
// pixels whose mask bit is set become transparent; 32 bpp entries use their alpha
// channel instead (or the mask, if the alpha channel is all zero). A malformed entry fails the
// whole file.
std::optional<std::vector<IconImage>> ReadIco(std::span<const std::uint8_t> data,
    std::string* error = nullptr, const DecodeLimits& limits = {});
std::optional<std::vector<IconImage>> ReadIcoFile(
    const std::string& path, std::string* error = nullptr, const DecodeLimits& limits = {});

// ---------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------

// Any PNG colour type and depth; 16-bit channels are reduced to 8. Transparency (an
// alpha channel or tRNS) gives hasAlpha. bitDepth is bits per pixel of the file
// (e.g. 8 for palette images, 24 for RGB, 32 for RGBA); palette files keep their
// palette.
std::optional<Image> ReadPng(std::span<const std::uint8_t> data, std::string* error = nullptr,
    const DecodeLimits& limits = {});
std::optional<Image> ReadPngFile(
    const std::string& path, std::string* error = nullptr, const DecodeLimits& limits = {});
// The same as ReadPngFile: the string is a path, not file contents.
inline std::optional<Image> ReadPng(
    const std::string& path, std::string* error = nullptr, const DecodeLimits& limits = {})
{
    return ReadPngFile(path, error, limits);
}

// 8-bit RGB, or RGBA when the image has alpha. An opaque image with a palette of at most
// 2^bitDepth entries (bitDepth 1, 2, 4 or 8) whose pixels all come from it is written as
// a palette image at that depth, so indexed images keep their colour table.
bool EncodePng(const Image& img, std::vector<std::uint8_t>* out, std::string* error = nullptr);
bool WritePng(const Image& img, const std::string& path, std::string* error = nullptr);
// Saves a surface as 8-bit RGB (monochrome surfaces as black and white RGB).
bool WritePng(const Surface& s, const std::string& path, std::string* error = nullptr);

// ---------------------------------------------------------------------------
// Any format
// ---------------------------------------------------------------------------

// Reads a BMP, PNG or (first image of an) ICO file, recognised by its signature.
std::optional<Image> ReadImage(std::span<const std::uint8_t> data, std::string* error = nullptr,
    const DecodeLimits& limits = {});
std::optional<Image> ReadImageFile(
    const std::string& path, std::string* error = nullptr, const DecodeLimits& limits = {});

// Whole-file helpers used by the readers and writers; false / nullopt with a message
// naming the path and the system error.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
    std::string* error = nullptr, std::size_t maxBytes = std::size_t(1) << 30);
bool WriteFileBytes(
    const std::string& path, std::span<const std::uint8_t> data, std::string* error = nullptr);

} // namespace gdi
