// A window's icons handed to the screen as ARGB pictures.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// The icon drawn over black and over white, read back as 32-bit rows.
bool DrawOver(HICON icon, int w, int h, COLORREF background, std::vector<std::uint32_t>& out)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height makes the rows run top-down, so the first pixel copied out is the top-left
    // one.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // Either creation can fail alone, so whichever object exists is released.
    if (!bm || !dc) {
        if (bm)
            DeleteObject(bm);
        if (dc)
            DeleteDC(dc);
        return false;
    }
    HGDIOBJ old = SelectObject(dc, bm);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    const bool drawn = DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
    const auto* px = static_cast<const std::uint32_t*>(bits);
    // The pixels belong to the bitmap and must be copied before it is deleted.
    out.assign(px, px + std::size_t(w) * std::size_t(h));
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return drawn;
}

// Pixels that stay as the background on both are transparent; the others take the
// colour drawn over black (an inverting pixel shows as that colour, opaque).
bool Picture(HICON icon, backend::IconImage& image)
{
    // Rejects sizes outside 1 to 512 per side, which also bounds the buffers below.
    SIZE size{};
    if (!icon || !gdi::GetIconSize(icon, &size) || size.cx <= 0 || size.cy <= 0 || size.cx > 512 || size.cy > 512)
        return false;
    std::vector<std::uint32_t> onBlack, onWhite;
    if (!DrawOver(icon, size.cx, size.cy, RGB(0, 0, 0), onBlack) ||
        !DrawOver(icon, size.cx, size.cy, RGB(255, 255, 255), onWhite))
        return false;
    image.width = size.cx;
    image.height = size.cy;
    image.argb.resize(onBlack.size());
    for (std::size_t i = 0; i < onBlack.size(); ++i) {
        // The unused top byte is masked off before comparing. Solid red reads FF0000 on both and
        // becomes FFFF0000; an untouched pixel reads 000000 and FFFFFF and becomes 0; an inverting
        // one reads FFFFFF and 000000 and becomes opaque white.
        const std::uint32_t b = onBlack[i] & 0xFFFFFF, wh = onWhite[i] & 0xFFFFFF;
        image.argb[i] = (b == 0 && wh == 0xFFFFFF) ? 0 : (0xFF000000u | b);
    }
    return true;
}

}  // namespace

// Sends every drawable icon of the window in one call. The big icon goes first, so a small one of
// equal size is dropped as a duplicate. With no usable icon the backend still gets a call, with an
// empty list.
void PublishIcons(Window* w)
{
    if (!w || !w->native)
        return;
    std::vector<backend::IconImage> images;
    for (HICON icon : {w->iconBig, w->iconSmall}) {
        backend::IconImage image;
        if (Picture(icon, image) &&
            std::none_of(images.begin(), images.end(), [&](const backend::IconImage& i) {
                return i.width == image.width && i.height == image.height;
            }))
            images.push_back(std::move(image));
    }
    B().SetIcon(w->native, images);
}

}  // namespace user::detail
