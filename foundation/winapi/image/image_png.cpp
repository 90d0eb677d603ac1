// PNG reading and writing through libpng.
//
// libpng reports errors by longjmp. Each libpng session runs in a function whose only
// automatic objects are trivially destructible; everything that owns memory lives in a
// context object in the caller's frame, so a longjmp skips no destructor and the caller
// frees the libpng structures and buffers on every path. No C++ exception may cross a
// libpng frame either: the callbacks turn allocation failures into libpng errors.
#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>
#include <unordered_map>

#include <png.h>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"

namespace gdi {
namespace {

// Decodes PNG data into 32-bit images and encodes images or surfaces, with libpng working on
// memory buffers. ReadPng tests the signature, runs CheckChunks and then DecodeSession, which
// fills a ReadState. Both writing routes set up the rows of a WriteState and then call Encode,
// which runs EncodeSession. The callbacks share a PngContext with their caller and leave the error
// text there for it to report.
static_assert(
    std::endian::native == std::endian::little, "pixels are read and written as B, G, R, A bytes");

void SetError(std::string* error, std::string msg)
{
    if (error) *error = std::move(msg);
}

constexpr png_alloc_size_t kChunkMax = 8u << 20;

struct PngContext {
    // Not owned: the caller's bytes must stay in place until the session ends.
    std::span<const std::uint8_t> input;
    std::size_t pos = 0;
    std::vector<std::uint8_t>* output = nullptr;
    std::string message;
    std::string warning; // the last warning, which often explains the error after it
};

void OnError(png_structp png, png_const_charp msg)
{
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    try {
        ctx->message = msg ? msg : "libpng error";
        if (!ctx->warning.empty()) ctx->message += " (" + ctx->warning + ")";
    } catch (const std::bad_alloc&) {
        ctx->message.clear();
    }
    // libpng does not allow an error handler to return. The jump stands after the try block, so
    // the temporary strings and any caught exception are finished with by then.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp msg)
{
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    try {
        ctx->warning = msg ? msg : "";
    } catch (const std::bad_alloc&) {
        ctx->warning.clear();
    }
}

void OnRead(png_structp png, png_bytep out, png_size_t n)
{
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    // pos never passes the end of input, so the subtraction cannot wrap. png_error does not
    // return, so the copy runs only when n bytes remain.
    if (n > ctx->input.size() - ctx->pos) png_error(png, "file is truncated");
    std::memcpy(out, ctx->input.data() + ctx->pos, n);
    ctx->pos += n;
}

void OnWrite(png_structp png, png_bytep data, png_size_t n)
{
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    // Carries the failure out of the catch block, because png_error jumps away and must not leave
    // a handler that is still active.
    bool full = false;
    try {
        ctx->output->insert(ctx->output->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) png_error(png, "out of memory");
}

// Nothing needs flushing in memory, but with a null flush function libpng would fall back to its
// default, which expects a FILE pointer.
void OnFlush(png_structp) { }

// Frees the libpng structures whichever way decoding or encoding ends.
struct ReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadGuard()
    {
        // info is still null if creating it failed after png was made, so it is passed only when
        // set.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};
struct WriteGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteGuard()
    {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// Decoding state owned by the caller of DecodeSession.
struct ReadState {
    PngContext ctx;
    DecodeLimits limits;
    Image img;
    // Points into img.pixels, which must not be resized once these are filled.
    std::vector<png_bytep> rows;
    std::string refusal;   // a well-formed image beyond the limits
};

bool DecodeSession(png_structp png, png_infop info, ReadState* st)
{
    // A libpng error in any call below comes back here as a second return from setjmp. Results go
    // through st because locals changed after setjmp have no reliable value after the jump.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &st->ctx, OnRead);
    png_set_user_limits(
        png, png_uint_32(st->limits.maxDimension), png_uint_32(st->limits.maxDimension));
    // Bounds what a single ancillary chunk (text, profiles) may allocate, and how many
    // are kept; the pixel data is streamed and not affected.
    png_set_chunk_malloc_max(png, kChunkMax);
    png_set_chunk_cache_max(png, 128);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0) png_error(png, "image has no pixels");
    // Computed in 64 bits, so the product cannot wrap. refusal is filled before the jump so that
    // ReadPng reports the size limit rather than a malformed file.
    if (std::uint64_t(w) * h * 4 > st->limits.maxBytes) {
        st->refusal = "image of " + std::to_string(w) + " x " + std::to_string(h)
            + " pixels is too large (the limit is " + std::to_string(st->limits.maxBytes / 4)
            + " pixels)";
        png_error(png, "image is too large");
    }

    // Read before the transforms are set up, so these values describe the file's own format: 8-bit
    // RGBA gives a bitDepth of 32, a 4-bit palette image gives 4.
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    st->img.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || trns;
    st->img.bitDepth = depth * png_get_channels(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp pal = nullptr;
        int n = 0;
        if (png_get_PLTE(png, info, &pal, &n) && pal) {
            for (int i = 0; i < n; ++i)
                st->img.palette.push_back((std::uint32_t(pal[i].red) << 16)
                    | (std::uint32_t(pal[i].green) << 8) | pal[i].blue);
        }
    }

    // Brings every colour type to four bytes per pixel. Expansion turns palette entries into RGB,
    // widens small grey samples to 8 bits and turns tRNS into alpha; 16-bit samples are cut to 8,
    // and opaque images get a 0xFF filler. With BGR order each pixel reads as 0xAARRGGBB in a
    // little-endian word.
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!st->img.hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows below have room for exactly w * 4 bytes, so any other row size would not match the
    // buffer.
    if (png_get_rowbytes(png, info) != png_size_t(w) * 4)
        png_error(png, "unexpected row layout after conversion");

    st->img.width = int(w);
    st->img.height = int(h);
    // If this allocation throws, no libpng frame is on the stack; the exception passes through to
    // ReadPng, which catches it.
    st->img.pixels.assign(std::size_t(w) * h, 0);
    st->rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        st->rows[y] = reinterpret_cast<png_bytep>(&st->img.pixels[std::size_t(y) * w]);
    png_read_image(png, st->rows.data());
    // Reads the chunks after the pixels up to IEND, so an error there still fails the image.
    png_read_end(png, nullptr);
    return true;
}

// Encoding: rows are 32-bit B, G, R, X/A words.
struct WriteState {
    PngContext ctx;
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<png_bytep> rows;
    // Palette images: rows hold one index byte per pixel, packed to paletteDepth bits.
    std::vector<png_color> palette;
    // 0 selects the truecolour branch of EncodeSession. UsePalette sets it last, so an attempt
    // that fails leaves that branch chosen.
    int paletteDepth = 0;
    std::vector<std::uint8_t> indices;
};

bool EncodeSession(png_structp png, png_infop info, WriteState* st)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &st->ctx, OnWrite, OnFlush);
    if (st->paletteDepth) {
        png_set_IHDR(png, info, png_uint_32(st->width), png_uint_32(st->height), st->paletteDepth,
            PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, st->palette.data(), int(st->palette.size()));
        png_write_info(png, info);
        // Lets libpng pack the index bytes itself: at depth 1, eight of them become one byte in
        // the file.
        png_set_packing(png);
    } else {
        png_set_IHDR(png, info, png_uint_32(st->width), png_uint_32(st->height), 8,
            st->alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_bgr(png);
        // When writing, a filler after the colour means the fourth byte of each pixel is dropped,
        // so the value 0 is not used.
        if (!st->alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    png_write_image(png, st->rows.data());
    png_write_end(png, nullptr);
    return true;
}

// An opaque image from an indexed source is written with its palette at its depth when
// every pixel is one of the palette's colours.
bool UsePalette(const Image& img, WriteState& st)
{
    const int d = img.bitDepth;
    if (img.hasAlpha || img.palette.empty() || !(d == 1 || d == 2 || d == 4 || d == 8)
        || img.palette.size() > (std::size_t(1) << d))
        return false;
    std::unordered_map<std::uint32_t, std::uint8_t> lookup;
    // Runs backwards so that the lowest index wins for a repeated colour: if entries 0 and 5
    // match, 5 is stored first and 0 replaces it.
    for (std::size_t i = img.palette.size(); i-- > 0;)
        lookup[img.palette[i] & 0x00FFFFFFu] = std::uint8_t(i);
    st.indices.resize(img.pixels.size());
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        // Keys have a zero top byte, so a pixel with any bit set there is not found and the image
        // is written in full colour.
        auto it = lookup.find(img.pixels[i]);
        if (it == lookup.end()) return false;
        st.indices[i] = it->second;
    }
    for (std::uint32_t c : img.palette)
        st.palette.push_back(png_color { png_byte(c >> 16), png_byte(c >> 8), png_byte(c) });
    st.paletteDepth = d;
    return true;
}

bool Encode(WriteState& st, std::string* error)
{
    if (st.width <= 0 || st.height <= 0) {
        SetError(error, "cannot write an empty image as PNG");
        return false;
    }
    WriteGuard g;
    g.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st.ctx, OnError, OnWarning);
    if (g.png) g.info = png_create_info_struct(g.png);
    // Covers both creation failures, since info stays null when png could not be made.
    if (!g.info) {
        SetError(error, "out of memory");
        return false;
    }
    if (!EncodeSession(g.png, g.info, &st)) {
        SetError(error, "PNG encoding failed: " + st.ctx.message);
        return false;
    }
    return true;
}

// Walks the chunk list before libpng sees it: every chunk must fit in the data, so a
// length field cannot make libpng allocate or skip far beyond the file.
bool CheckChunks(std::span<const std::uint8_t> d, std::string* error)
{
    // Starts after the signature. The caller has checked that 8 bytes exist, and pos never passes
    // the end, so the subtractions below cannot wrap.
    std::size_t pos = 8;
    for (;;) {
        // 12 bytes are the length, type and checksum around a chunk's data. A 13-byte IHDR at 8
        // therefore puts the next chunk at 33.
        if (d.size() - pos < 12) {
            SetError(error, "malformed PNG: file is truncated (no IEND chunk)");
            return false;
        }
        const std::uint32_t len = (std::uint32_t(d[pos]) << 24) | (std::uint32_t(d[pos + 1]) << 16)
            | (std::uint32_t(d[pos + 2]) << 8) | d[pos + 3];
        const std::string type(reinterpret_cast<const char*>(d.data() + pos + 4), 4);
        if (len > 0x7FFFFFFFu || len > d.size() - pos - 12) {
            SetError(error,
                "malformed PNG: file is truncated: chunk \"" + type + "\" of " + std::to_string(len)
                    + " bytes runs past the end of the file");
            return false;
        }
        pos += 12 + std::size_t(len);
        // Bytes after IEND are not examined.
        if (type == "IEND") return true;
    }
}

} // namespace

std::optional<Image> ReadPng(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        SetError(error, "not a PNG file (bad signature)");
        return std::nullopt;
    }
    try {
        if (!CheckChunks(data, error)) return std::nullopt;
        // Declared before the guard so that it is destroyed after it: the libpng structures hold
        // pointers to st.ctx.
        ReadState st;
        st.ctx.input = data;
        st.limits = limits;
        ReadGuard g;
        g.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st.ctx, OnError, OnWarning);
        if (g.png) g.info = png_create_info_struct(g.png);
        if (!g.info) {
            SetError(error, "out of memory");
            return std::nullopt;
        }
        if (!DecodeSession(g.png, g.info, &st)) {
            SetError(error, st.refusal.empty() ? "malformed PNG: " + st.ctx.message : "PNG: " + st.refusal);
            return std::nullopt;
        }
        // Clears the 0xFF filler, so opaque images have a zero top byte; UsePalette relies on this
        // to match pixels with palette colours.
        if (!st.img.hasAlpha)
            for (auto& p : st.img.pixels)
                p &= 0x00FFFFFFu;
        // The move is needed because img is a member of st; a plain return would copy the pixels.
        return std::move(st.img);
    } catch (const std::bad_alloc&) {
        SetError(error, "out of memory");
        return std::nullopt;
    }
}

std::optional<Image> ReadPngFile(
    const std::string& path, std::string* error, const DecodeLimits& limits)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    std::string msg;
    auto img = ReadPng(*bytes, &msg, limits);
    if (!img) SetError(error, path + ": " + msg);
    return img;
}

bool EncodePng(const Image& img, std::vector<std::uint8_t>* out, std::string* error)
{
    if (!out) {
        SetError(error, "no output buffer");
        return false;
    }
    // The row pointers are worked out from width and height alone, so the vector must hold exactly
    // that many pixels.
    if (img.pixels.size() != std::size_t(img.width) * std::size_t(img.height)) {
        SetError(error, "image pixel count does not match its size");
        return false;
    }
    WriteState st;
    st.ctx.output = out;
    st.width = img.width;
    st.height = img.height;
    st.alpha = img.hasAlpha;
    st.rows.resize(std::size_t(std::max(0, img.height)));
    if (UsePalette(img, st)) {
        // Points into st.indices, which UsePalette has already given its final size.
        for (int y = 0; y < img.height; ++y)
            st.rows[std::size_t(y)] = &st.indices[std::size_t(y) * std::size_t(img.width)];
    } else {
        for (int y = 0; y < img.height; ++y)
            st.rows[std::size_t(y)] = reinterpret_cast<png_bytep>(
                const_cast<std::uint32_t*>(&img.pixels[std::size_t(y) * std::size_t(img.width)]));
    }
    // The checks above leave the caller's buffer untouched; from here on a failed encode may leave
    // it empty or partly filled.
    out->clear();
    return Encode(st, error);
}

bool WritePng(const Image& img, const std::string& path, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    std::string msg;
    // The image is encoded in memory first, so a failure here does not create or truncate the
    // file.
    if (!EncodePng(img, &bytes, &msg)) {
        SetError(error, path + ": " + msg);
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

bool WritePng(const Surface& s, const std::string& path, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    // alpha and paletteDepth keep their defaults, so a surface is written as RGB without its top
    // byte.
    WriteState st;
    st.ctx.output = &bytes;
    st.width = s.width;
    st.height = s.height;
    // Rejected before any row address is computed from a null base.
    if (s.width > 0 && s.height > 0 && !s.base) {
        SetError(error, path + ": surface has no pixels");
        return false;
    }
    st.rows.resize(std::size_t(std::max(0, s.height)));
    // libpng copies each row before its transforms run, so the surface is not written.
    for (int y = 0; y < s.height; ++y)
        st.rows[std::size_t(y)] = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(s.Row(y)));
    std::string msg;
    if (!Encode(st, &msg)) {
        SetError(error, path + ": " + msg);
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

} // namespace gdi
