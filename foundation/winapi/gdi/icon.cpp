// HICON objects. An icon keeps its mask and image as pixels, and two 32-bit DIB
// sections made from them for drawing: the mask as black (0) and white (1), so that
// SRCAND does not depend on the colours of the destination DC.
#include "foundation/winapi/gdi/icon.h"

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

// Icons live in the object registry beside the GDI objects, under a kind of their own.
constexpr auto kIconKind = static_cast<gdi::ObjKind>(0x49);

// An icon is built in two stages. CreateIconIndirect, CreateIcon and CopyIcon fill the pixel
// vectors and fields of an unregistered Icon; Register then makes the two DIB sections and gives
// ownership to the object registry, whose key becomes the HICON. Later calls get the object back
// through LookupIcon. GetIconInfo and CopyIcon read the vectors while DrawIconEx reads the DIB
// sections, and no function here changes either after registration, so the two forms stay in step.
struct Icon : gdi::GdiObject {
    Icon()
        : gdi::GdiObject(kIconKind)
    {
    }
    // Runs for icons that never reached the registry too, so either bitmap may still be null. For
    // registered ones DestroyObject has released its lock by now, so deleting these bitmaps can
    // enter the registry again.
    ~Icon() override
    {
        if (maskDib) DeleteObject(maskDib);
        if (imageDib) DeleteObject(imageDib);
    }

    int w = 0;
    int h = 0;
    bool isIcon = true;
    DWORD hotX = 0;
    DWORD hotY = 0;
    bool monoImage = false; // made from a monochrome icon (no colour bitmap)
    std::vector<std::uint8_t> mask; // w * h, 1 = destination shows through
    std::vector<std::uint32_t> image; // w * h, 0x00RRGGBB
    // Owned by this icon alone and made from mask and image in Register. Two icons must not share
    // them, since each destructor deletes its own pair.
    HBITMAP maskDib = nullptr;
    HBITMAP imageDib = nullptr;
};

Icon* LookupIcon(HICON h)
{
    return gdi::Lookup<Icon>(h, kIconKind);
}

// The negative height asks for top-down rows, the order of the icon vectors, so MakeDib can copy
// everything at once and ReadPixels needs no flip.
BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bmi {};
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// A 32-bit top-down DIB section holding the given pixels.
HBITMAP MakeDib(int w, int h, const std::uint32_t* pixels)
{
    BITMAPINFO bmi = TopDown32(w, h);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm || !bits) {
        if (bm) DeleteObject(bm);
        return nullptr;
    }
    // Rows of 32-bit pixels need no padding, so the whole image is one block: 3 x 2 pixels are 24
    // bytes.
    std::memcpy(bits, pixels, std::size_t(w) * std::size_t(h) * 4);
    return bm;
}

// The pixels of any bitmap as 0x00RRGGBB, top-down; empty on failure.
std::vector<std::uint32_t> ReadPixels(HBITMAP bm, int w, int h)
{
    std::vector<std::uint32_t> px(std::size_t(w) * std::size_t(h));
    BITMAPINFO bmi = TopDown32(w, h);
    HDC dc = CreateCompatibleDC(nullptr);
    int lines = GetDIBits(dc, bm, 0, UINT(h), px.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    // GetDIBits gives 0 lines when the DC is not valid or w x h is not exactly the bitmap's size.
    // Emptying the vector turns that into the failure callers test for.
    if (lines != h) px.clear();
    for (auto& p : px)
        p &= 0x00FFFFFFu;
    return px;
}

bool BitmapSize(HBITMAP bm, BITMAP* out)
{
    return bm && GetObject(bm, sizeof(BITMAP), out) == int(sizeof(BITMAP)) && out->bmWidth > 0
        && out->bmHeight > 0;
}

// Registers a finished icon, making its drawing bitmaps; NULL if they cannot be made.
HICON Register(std::unique_ptr<Icon> icon)
{
    // The mask is widened from 0/1 bytes to full black or white pixels because SRCAND works on
    // colour bits: white keeps the destination and black clears it for the image to be XORed in.
    std::vector<std::uint32_t> maskPx(icon->mask.size());
    for (std::size_t i = 0; i < maskPx.size(); ++i)
        maskPx[i] = icon->mask[i] ? 0xFFFFFFu : 0u;
    icon->maskDib = MakeDib(icon->w, icon->h, maskPx.data());
    icon->imageDib = MakeDib(icon->w, icon->h, icon->image.data());
    // Returning here destroys the icon, and its destructor deletes whichever of the two bitmaps
    // was made.
    if (!icon->maskDib || !icon->imageDib) return nullptr;
    return static_cast<HICON>(gdi::RegisterObject(std::move(icon)));
}

// Packs a 0/1 plane into WORD-aligned 1-bit rows, most significant bit first.
std::vector<BYTE> PackBits(const std::uint8_t* plane, int w, int h)
{
    // Rows are rounded up to whole 16-bit words, as CreateBitmap expects: w = 16 gives 2 bytes, w
    // = 17 gives 4. Pixel x = 10 goes to byte 1 as 0x80 >> 2 = 0x20.
    const int stride = ((w + 15) / 16) * 2;
    std::vector<BYTE> out(std::size_t(stride) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (plane[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                out[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)]
                    |= BYTE(0x80 >> (x % 8));
    return out;
}

// Reads the layout PackBits writes, so the two stride formulas must stay the same. For x = 10 it
// shifts byte 1 right by 5, which brings down bit 0x20.
bool BitAt(const BYTE* rows, int w, int x, int y)
{
    const int stride = ((w + 15) / 16) * 2;
    return (rows[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
}

} // namespace

namespace gdi {
BOOL GetIconSize(HICON icon, SIZE* size)
{
    Icon* ic = LookupIcon(icon);
    if (!ic || !size) return FALSE;
    size->cx = ic->w;
    size->cy = ic->h;
    return TRUE;
}
} // namespace gdi

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info) return nullptr;
    BITMAP mb {};
    if (!BitmapSize(info->hbmMask, &mb) || mb.bmBitsPixel != 1) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->isIcon = info->fIcon != FALSE;
    icon->w = mb.bmWidth;
    std::vector<std::uint32_t> maskPx = ReadPixels(info->hbmMask, mb.bmWidth, mb.bmHeight);
    if (maskPx.empty()) return nullptr;
    const std::size_t n = std::size_t(mb.bmWidth);
    if (info->hbmColor) {
        BITMAP cb {};
        // Mask and image share one index per pixel, so a colour bitmap of another size is refused
        // rather than cropped or stretched.
        if (!BitmapSize(info->hbmColor, &cb) || cb.bmWidth != mb.bmWidth
            || cb.bmHeight != mb.bmHeight)
            return nullptr;
        icon->h = mb.bmHeight;
        icon->image = ReadPixels(info->hbmColor, cb.bmWidth, cb.bmHeight);
        if (icon->image.empty()) return nullptr;
        icon->mask.resize(maskPx.size());
        for (std::size_t i = 0; i < maskPx.size(); ++i)
            icon->mask[i] = maskPx[i] != 0;
    } else {
        // Monochrome: AND mask on top, XOR image below.
        if (mb.bmHeight < 2 || mb.bmHeight % 2 != 0) return nullptr;
        // A 32 x 64 mask bitmap gives a 32 x 32 icon: half is 1024, entries 0 to 1023 are the AND
        // mask, and the XOR image starts at entry 1024. An odd height could not be split this way
        // and was refused above.
        icon->h = mb.bmHeight / 2;
        icon->monoImage = true;
        const std::size_t half = n * std::size_t(icon->h);
        icon->mask.resize(half);
        icon->image.resize(half);
        for (std::size_t i = 0; i < half; ++i) {
            icon->mask[i] = maskPx[i] != 0;
            icon->image[i] = maskPx[half + i] ? 0xFFFFFFu : 0u;
        }
    }
    // Icons ignore the caller's hot spot and take the centre, (16, 16) for 32 x 32; cursors keep
    // the one given.
    icon->hotX = icon->isIcon ? DWORD(icon->w / 2) : info->xHotspot;
    icon->hotY = icon->isIcon ? DWORD(icon->h / 2) : info->yHotspot;
    return Register(std::move(icon));
}

HICON CreateIcon(
    HINSTANCE, int w, int h, BYTE planes, BYTE bitsPixel, const BYTE* andBits, const BYTE* xorBits)
{
    if (w <= 0 || h <= 0 || planes != 1 || (bitsPixel != 1 && bitsPixel != 32) || !andBits
        || !xorBits)
        return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->w = w;
    icon->h = h;
    icon->hotX = DWORD(w / 2);
    icon->hotY = DWORD(h / 2);
    icon->monoImage = bitsPixel == 1;
    icon->mask.resize(std::size_t(w) * std::size_t(h));
    icon->image.resize(icon->mask.size());
    const auto* xor32 = reinterpret_cast<const std::uint32_t*>(xorBits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The vectors have w entries per row with no padding, while BitAt steps over the
            // padded rows of the source, so the two positions are worked out separately.
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            icon->mask[i] = BitAt(andBits, w, x, y);
            if (bitsPixel == 1)
                icon->image[i] = BitAt(xorBits, w, x, y) ? 0xFFFFFFu : 0u;
            else {
                std::uint32_t p;
                std::memcpy(&p, xor32 + i, 4);
                icon->image[i] = p & 0x00FFFFFFu;
            }
        }
    return Register(std::move(icon));
}

HICON CopyIcon(HICON h)
{
    Icon* src = LookupIcon(h);
    if (!src) return nullptr;
    // The pixels are copied but the DIB sections are not: Register makes a new pair, so either
    // icon can be destroyed without affecting the other.
    auto icon = std::make_unique<Icon>();
    icon->w = src->w;
    icon->h = src->h;
    icon->isIcon = src->isIcon;
    icon->hotX = src->hotX;
    icon->hotY = src->hotY;
    icon->monoImage = src->monoImage;
    icon->mask = src->mask;
    icon->image = src->image;
    return Register(std::move(icon));
}

BOOL DestroyIcon(HICON h)
{
    // The lookup comes first because DestroyObject takes a handle of any kind, and a pen or bitmap
    // must not be deleted through this call.
    if (!LookupIcon(h)) return FALSE;
    return gdi::DestroyObject(h) ? TRUE : FALSE;
}

BOOL GetIconInfo(HICON h, ICONINFO* info)
{
    Icon* ic = LookupIcon(h);
    if (!ic || !info) return FALSE;
    // Built in a local and copied out at the end, so a failure leaves the caller's structure
    // untouched.
    ICONINFO out {};
    out.fIcon = ic->isIcon ? TRUE : FALSE;
    out.xHotspot = ic->hotX;
    out.yHotspot = ic->hotY;
    if (ic->monoImage) {
        // Puts the image plane after the mask plane, giving the double-height bitmap that
        // CreateIconIndirect splits again. hbmColor stays null, which marks the icon as
        // monochrome.
        std::vector<std::uint8_t> both(ic->mask);
        for (std::uint32_t p : ic->image)
            both.push_back(p != 0);
        std::vector<BYTE> bits = PackBits(both.data(), ic->w, ic->h * 2);
        out.hbmMask = CreateBitmap(ic->w, ic->h * 2, 1, 1, bits.data());
        if (!out.hbmMask) return FALSE;
    } else {
        std::vector<BYTE> bits = PackBits(ic->mask.data(), ic->w, ic->h);
        out.hbmMask = CreateBitmap(ic->w, ic->h, 1, 1, bits.data());
        out.hbmColor = CreateBitmap(ic->w, ic->h, 1, 32, ic->image.data());
        // Either bitmap may have failed alone, so the other is deleted here; the caller gets no
        // handle to free.
        if (!out.hbmMask || !out.hbmColor) {
            if (out.hbmMask) DeleteObject(out.hbmMask);
            if (out.hbmColor) DeleteObject(out.hbmColor);
            return FALSE;
        }
    }
    *info = out;
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    // Zero sizes together with DI_DEFAULTSIZE select 32 x 32, whatever the icon's own size.
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE);
}

BOOL DrawIconEx(
    HDC hdc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags)
{
    Icon* ic = LookupIcon(h);
    if (!ic || !hdc || !gdi::LookupDC(hdc) || !(flags & DI_NORMAL)) return FALSE;
    // DI_DEFAULTSIZE matters only for a size passed as 0, and width and height are decided
    // separately: cx = 48 with cy = 0 draws 48 x 32 when the flag is set.
    if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? ICON_DEFAULT_SIZE : ic->w;
    if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? ICON_DEFAULT_SIZE : ic->h;
    if (cx < 0 || cy < 0) return FALSE;

    HDC target = hdc;
    int tx = x, ty = y;
    HDC bufferDC = nullptr;
    HBITMAP buffer = nullptr;
    HGDIOBJ oldBuffer = nullptr;
    if (flickerFreeBrush) {
        // Build the result off-screen over the brush, then copy it in one operation.
        BITMAPINFO bmi = TopDown32(cx, cy);
        void* bits = nullptr;
        buffer = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        bufferDC = CreateCompatibleDC(hdc);
        if (!buffer || !bufferDC) {
            if (buffer) DeleteObject(buffer);
            if (bufferDC) DeleteDC(bufferDC);
            return FALSE;
        }
        oldBuffer = SelectObject(bufferDC, buffer);
        RECT all { 0, 0, cx, cy };
        FillRect(bufferDC, &all, flickerFreeBrush);
        target = bufferDC;
        // The buffer holds just the icon's area, so drawing starts at its corner; x and y are used
        // again in the final BitBlt.
        tx = 0;
        ty = 0;
    }

    HDC src = CreateCompatibleDC(hdc);
    BOOL ok = src != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(src, ic->maskDib);
        const bool both = (flags & DI_NORMAL) == DI_NORMAL;
        // With both flags the mask must go first: SRCAND blacks out the opaque pixels, then
        // SRCINVERT XORs the image into them. With one flag there is nothing to combine, so that
        // bitmap is simply copied.
        if (flags & DI_MASK)
            ok = StretchBlt(
                target, tx, ty, cx, cy, src, 0, 0, ic->w, ic->h, both ? SRCAND : SRCCOPY);
        if (ok && (flags & DI_IMAGE)) {
            SelectObject(src, ic->imageDib);
            ok = StretchBlt(
                target, tx, ty, cx, cy, src, 0, 0, ic->w, ic->h, both ? SRCINVERT : SRCCOPY);
        }
        // old is the bitmap src had before the mask was selected, so this releases the icon's own
        // bitmap before the DC goes away.
        SelectObject(src, old);
        DeleteDC(src);
    }

    if (bufferDC) {
        // The destination is touched only if every step into the buffer worked. The cleanup below
        // runs either way, deselecting the buffer before deleting it.
        if (ok) ok = BitBlt(hdc, x, y, cx, cy, bufferDC, 0, 0, SRCCOPY);
        SelectObject(bufferDC, oldBuffer);
        DeleteDC(bufferDC);
        DeleteObject(buffer);
    }
    return ok;
}
