// Bitmaps: creation (device-dependent, compatible, DIB sections) and DIB transfer.
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/raster.h"

using namespace gdi;

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------

namespace {

// The product is taken in 64 bits because 65536 x 65536 would overflow an int before it could be
// compared with the limit.
bool SizeOk(int w, int h)
{
    return w > 0 && h > 0 && (long long)w * (long long)h <= kMaxSurfacePixels;
}

}  // namespace

// Builds a device-dependent bitmap from optional top-down rows. Each source format is expanded to
// the surface's one 32-bit value per pixel, and the requested depth lives on only as the number
// passed to CreateBitmapFromSurface.
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (w < 0 || h < 0 || planes != 1)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    // Tested after planes and depth, so a zero-sized request with a bad format still fails instead
    // of getting the shared default bitmap.
    if (w == 0 || h == 0)
        return DefaultBitmap();
    if (!SizeOk(w, h))
        return nullptr;
    bool mono = bitsPerPixel == 1;
    auto s = Surface::Create(w, h, mono);
    if (!s)
        return nullptr;
    if (bits) {
        const auto* src = static_cast<const std::uint8_t*>(bits);
        // Rows here are padded to 16 bits, unlike the 32-bit padding of DIB rows: 3 pixels at 24
        // bpp are 72 bits, giving (72 + 15) / 16 = 5 words, or 10 bytes.
        std::size_t rowBytes = ((std::size_t(w) * bitsPerPixel + 15) / 16) * 2;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = src + std::size_t(y) * rowBytes;
            std::uint32_t* out = s->Row(y);
            for (int x = 0; x < w; ++x) {
                if (mono) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1,
                    // shifted right by 5.
                    bool set = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    out[x] = set ? 0xFFFFFFu : 0;
                } else if (bitsPerPixel == 24) {
                    const std::uint8_t* p = row + std::size_t(x) * 3;
                    out[x] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
                } else {
                    const std::uint8_t* p = row + std::size_t(x) * 4;
                    // The fourth source byte is dropped, so the top byte of the stored pixel is
                    // zero.
                    out[x] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
                }
            }
        }
    }
    return CreateBitmapFromSurface(std::move(s), int(bitsPerPixel));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h)
{
    DC* dc = LookupDC(hdc);
    if (!dc || w < 0 || h < 0)
        return nullptr;
    if (w == 0 || h == 0)
        return DefaultBitmap();
    if (!SizeOk(w, h))
        return nullptr;
    // A memory DC follows its selected bitmap, so one that still holds its initial monochrome
    // bitmap yields a monochrome result. Window and screen DCs skip this test and get 24 bits.
    bool mono = dc->dcKind == DCKind::Memory && dc->surface && dc->surface->mono;
    int bits = 24;
    if (dc->dcKind == DCKind::Memory)
        if (auto* bm = Lookup<BitmapObj>(dc->state.bitmap, ObjKind::Bitmap); bm && !mono)
            bits = bm->bitsPixel;
    auto s = Surface::Create(w, h, mono);
    if (!s)
        return nullptr;
    return CreateBitmapFromSurface(std::move(s), mono ? 1 : bits);
}

// Creates a bitmap whose pixels the caller may address directly. That works at 32 bpp, where the
// surface storage has the DIB's own layout. Lower depths succeed too, but keep 32-bit pixels plus
// a PixelDepth record, and *bits stays null, so callers must check the pointer as well as the
// handle.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section,
                         DWORD)
{
    // Cleared before any check, so every failure below leaves the caller with null and not a stale
    // pointer.
    if (bits)
        *bits = nullptr;
    if (!bmi || section || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    const int bpp = h.biBitCount;
    if (h.biSize < 40 || h.biPlanes != 1)
        return nullptr;
    if (bpp == 32) {
        if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
            return nullptr;
    } else if (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16) {
        if (h.biCompression != BI_RGB)
            return nullptr;
    } else {
        return nullptr;
    }
    // INT32_MIN is refused because its negation two lines down does not fit in an int.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return nullptr;
    int w = h.biWidth;
    int ht = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (!SizeOk(w, ht))
        return nullptr;
    std::shared_ptr<PixelDepth> depth;
    if (bpp < 32) {
        depth = std::make_shared<PixelDepth>();
        depth->bitsPerPixel = bpp;
        if (bpp <= 8) {
            const DWORD max = DWORD(1) << bpp;
            // biClrUsed of 0 means a full table, so n is at least 1 and table[0] exists for the
            // fill colour below. At 4 bpp, 0 gives 16 entries and 17 is refused.
            const DWORD n = h.biClrUsed == 0 ? max : h.biClrUsed;
            if (n > max)
                return nullptr;
            // The table follows the header, as in a packed DIB: bmiColors holds n entries.
            const RGBQUAD* colors = bmi->bmiColors;
            for (DWORD i = 0; i < n; ++i) {
                const RGBQUAD& q = colors[i];
                depth->table.push_back(std::uint32_t(q.rgbBlue) | (std::uint32_t(q.rgbGreen) << 8) |
                                       (std::uint32_t(q.rgbRed) << 16));
            }
        }
    }
    // A new DIB section is zero-filled, as its memory comes fresh from the system: index
    // 0 at the indexed depths, black otherwise.
    auto s = Surface::Create(w, ht, false, depth && depth->Indexed() ? depth->table[0] : 0u);
    if (!s)
        return nullptr;
    // A positive height means the first scan line in memory is the bottom one. Row 0 is therefore
    // put at the end of the storage and the stride made negative: for 2 x 3 pixels base is 16
    // bytes in and stride is -8, so row 2 falls at offset 0. This must run before depth is moved
    // from, since it tests that pointer.
    if (h.biHeight > 0 && !depth) {
        s->base = reinterpret_cast<std::uint8_t*>(s->storage.data()) + std::ptrdiff_t(ht - 1) * w * 4;
        s->stride = -std::ptrdiff_t(w) * 4;
    }
    s->depth = std::move(depth);
    // The address and the visible flag are read now because s is empty once it has moved into the
    // bitmap object.
    void* mem = s->storage.data();
    const bool visible = !s->depth;
    auto bm = std::make_unique<BitmapObj>();
    bm->surface = std::move(s);
    bm->bitsPixel = bpp;
    bm->dib = visible;
    HBITMAP hb = static_cast<HBITMAP>(RegisterObject(std::move(bm)));
    if (bits && visible)
        *bits = mem;
    return hb;
}

// Answers only for a memory DC whose surface carries a depth record. At 16 bpp the table is empty,
// so the start check returns 0.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT entries, RGBQUAD* colors)
{
    DC* dc = LookupDC(hdc);
    if (!dc || dc->dcKind != DCKind::Memory || !dc->surface || !dc->surface->depth)
        return 0;
    const auto& table = dc->surface->depth->table;
    if (start >= table.size())
        return 0;
    // The check above keeps the subtraction from wrapping. With 16 entries, start 10 and a request
    // for 20, n is 6. A null colors still returns this count.
    const UINT n = std::min<UINT>(entries, UINT(table.size()) - start);
    for (UINT i = 0; colors && i < n; ++i) {
        const std::uint32_t c = table[start + i];
        // Table values keep blue in the low byte, matching RGBQUAD's order of blue, green, red.
        colors[i] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    return n;
}

BOOL GetBitmapDimensionEx(HBITMAP bm, SIZE* size)
{
    if (!BitmapSurface(bm) || !size)
        return FALSE;
    *size = SIZE{0, 0};   // no dimension was ever set
    return TRUE;
}

namespace {

// Checks a DIB description for Get/SetDIBits; returns the row size in bytes.
bool DibLayout(const BITMAPINFO* bmi, const Surface& s, std::size_t* rowBytes)
{
    // Callers have already checked bmi for null. Width and height must equal the surface's, so
    // there is no scaling or cropping; the sign of the height gives just the row order.
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < 40 || (h.biBitCount != 1 && h.biBitCount != 24 && h.biBitCount != 32))
        return false;
    if (h.biCompression != BI_RGB || h.biWidth != s.width || h.biHeight == 0)
        return false;
    // Widened before negating, so a height of INT32_MIN cannot overflow.
    if ((h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight) != s.height)
        return false;
    *rowBytes = ((std::size_t(s.width) * h.biBitCount + 31) / 32) * 4;
    return true;
}

}  // namespace

// Works in three modes: null bits with a zero biBitCount describes the bitmap, null bits with a
// full header fills in biSizeImage, and otherwise lines are copied out. The DC has to be live but
// does not affect the result.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage)
{
    Surface* s = BitmapSurface(hbm);
    if (!LookupDC(hdc) || !s || !bmi || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (!bits && h.biBitCount == 0) {
        // Query: describe the bitmap.
        h.biWidth = s->width;
        // Positive, so a caller that reuses this header to fetch the pixels receives them
        // bottom-up.
        h.biHeight = s->height;
        h.biPlanes = 1;
        h.biBitCount = WORD(s->mono ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(((std::size_t(s->width) * h.biBitCount + 31) / 32) * 4 * std::size_t(s->height));
        return s->height;
    }
    std::size_t rowBytes = 0;
    if (!DibLayout(bmi, *s, &rowBytes))
        return 0;
    // Covers the whole image, even when fewer lines are requested.
    h.biSizeImage = DWORD(rowBytes * std::size_t(s->height));
    if (h.biBitCount == 1) {
        // The colour table of a monochrome DIB: black, then white.
        bmi->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
    }
    if (!bits)
        return s->height;
    bool bottomUp = h.biHeight > 0;
    if (start >= UINT(s->height))
        return 0;
    // Clamping against the remainder avoids computing start + lines, which could wrap.
    UINT n = std::min<UINT>(lines, UINT(s->height) - start);
    auto* out = static_cast<std::uint8_t*>(bits);
    for (UINT i = 0; i < n; ++i) {
        // DIB scan line start + i; bottom-up DIBs count lines from the bottom.
        int dibLine = int(start + i);
        int y = bottomUp ? s->height - 1 - dibLine : dibLine;
        const std::uint32_t* src = s->Row(y);
        // Offset by i and not by dibLine: the buffer begins with line start and needs room for n
        // rows only.
        std::uint8_t* row = out + std::size_t(i) * rowBytes;
        // The 1 bpp branch only sets bits, so the row must start at zero; this also clears the
        // padding bytes.
        std::memset(row, 0, rowBytes);
        for (int x = 0; x < s->width; ++x) {
            std::uint32_t p = src[x] & 0xFFFFFFu;
            if (h.biBitCount == 1) {
                // Only exact white becomes a 1 bit; any other colour, however light, becomes 0.
                if (p == 0xFFFFFFu)
                    row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            } else if (h.biBitCount == 24) {
                row[x * 3] = std::uint8_t(p);
                row[x * 3 + 1] = std::uint8_t(p >> 8);
                row[x * 3 + 2] = std::uint8_t(p >> 16);
            } else {
                std::memcpy(row + std::size_t(x) * 4, &p, 4);
            }
        }
    }
    return int(n);
}

// The reverse of GetDIBits, with the same layout check, clamping and row order. Here the DC is
// ignored and null bits is a failure.
int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage)
{
    Surface* s = BitmapSurface(hbm);
    if (!s || !bmi || !bits || usage != DIB_RGB_COLORS)
        return 0;
    std::size_t rowBytes = 0;
    if (!DibLayout(bmi, *s, &rowBytes))
        return 0;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    bool bottomUp = h.biHeight > 0;
    if (start >= UINT(s->height))
        return 0;
    UINT n = std::min<UINT>(lines, UINT(s->height) - start);
    // For 1 bpp the two table entries give the colours of 0 and 1 bits.
    std::uint32_t pal[2] = {0, 0xFFFFFFu};
    // Both entries are read whatever biClrUsed says, so a 1 bpp caller must supply two colours
    // after the header.
    if (h.biBitCount == 1) {
        const RGBQUAD* q = bmi->bmiColors;
        for (int i = 0; i < 2; ++i)
            pal[i] = std::uint32_t(q[i].rgbBlue) | (std::uint32_t(q[i].rgbGreen) << 8) |
                     (std::uint32_t(q[i].rgbRed) << 16);
    }
    const auto* in = static_cast<const std::uint8_t*>(bits);
    for (UINT i = 0; i < n; ++i) {
        int dibLine = int(start + i);
        int y = bottomUp ? s->height - 1 - dibLine : dibLine;
        std::uint32_t* dst = s->Row(y);
        const std::uint8_t* row = in + std::size_t(i) * rowBytes;
        for (int x = 0; x < s->width; ++x) {
            std::uint32_t p;
            if (h.biBitCount == 1)
                p = pal[(row[x >> 3] >> (7 - (x & 7))) & 1];
            else if (h.biBitCount == 24)
                p = std::uint32_t(row[x * 3]) | (std::uint32_t(row[x * 3 + 1]) << 8) |
                    (std::uint32_t(row[x * 3 + 2]) << 16);
            else {
                std::memcpy(&p, row + std::size_t(x) * 4, 4);
                p &= 0xFFFFFFu;
            }
            // Monochrome surfaces hold just black and white, so colours are split at about half of
            // the maximum sum of 765: grey 128 gives 384 and turns white, grey 127 gives 381 and
            // turns black. The macros' channel order does not matter to a sum.
            if (s->mono)
                p = (GetRValue(p) + GetGValue(p) + GetBValue(p)) >= 383 ? 0xFFFFFFu : 0;
            dst[x] = p;
        }
    }
    // Marks the full bounds, even if only some lines were written.
    s->MarkDirty(s->Bounds());
    return int(n);
}
