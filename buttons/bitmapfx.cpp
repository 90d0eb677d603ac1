// The bitmap effects, on the bitmap's memory. Sections: helpers; the per-pixel
// effects; rotation; the transparent copy; flips and colour replacement.
#include "buttons/bitmapfx.h"

#include <algorithm>
#include <cmath>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

bool RasterOfset = false;

namespace {

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

int Red(TColor c) { return c & 0xFF; }
int Green(TColor c) { return (c >> 8) & 0xFF; }
int Blue(TColor c) { return (c >> 16) & 0xFF; }
TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// Percent x 2.55 rounded to the nearest, halves to even, in exact integers: 50 gives
// 128 and 30 gives 76, which a binary 2.55 would round the other way.
int Amount(TPercentType percent)
{
    const int p = std::min<int>(percent, 100) * 255;
    int q = p / 100;
    const int r = p % 100;
    if (r > 50 || (r == 50 && (q & 1)))
        ++q;
    return q;
}

// Applies f to every pixel that is not the transparent colour.
template <class F>
void EachPixel(TBitmap* bitmap, bool useTransparent, TColor transparent, F f)
{
    if (!bitmap || bitmap->Empty)
        return;
    std::vector<TColor> px = bitmap->ReadColors();
    for (TColor& c : px) {
        if (useTransparent && c == transparent)
            continue;
        c = f(TColor(ColorToRGB(c)));
    }
    bitmap->WriteColors(px);
}

// P(x, y) of the raster patterns.
bool P(int x, int y)
{
    const int m = x % 8;
    return (y % 2 == 1) ? (m == 3 || m == 7) : (m == 1 || m == 5);
}

}  // namespace

// ---------------------------------------------------------------------------
// Per-pixel effects
// ---------------------------------------------------------------------------

void DarkenBMP(TBitmap* Bitmap, TPercentType Percent, bool UseTransparent, TColor TransparentColor)
{
    const int a = Amount(Percent);
    EachPixel(Bitmap, UseTransparent, TransparentColor, [a](TColor c) {
        return Rgb(std::max(Red(c) - a, 0), std::max(Green(c) - a, 0), std::max(Blue(c) - a, 0));
    });
}

void LightenBMP(TBitmap* Bitmap, TPercentType Percent, bool UseTransparent, TColor TransparentColor)
{
    const int a = Amount(Percent);
    EachPixel(Bitmap, UseTransparent, TransparentColor, [a](TColor c) {
        return Rgb(std::min(Red(c) + a, 255), std::min(Green(c) + a, 255),
                   std::min(Blue(c) + a, 255));
    });
}

void GreyBMP(TBitmap* Bitmap, bool UseTransparent, TColor TransparentColor)
{
    EachPixel(Bitmap, UseTransparent, TransparentColor, [](TColor c) {
        const int r = Red(c), g = Green(c), b = Blue(c);
        if (r == g && b == g)
            return c;
        // A sum over 3 is never a half, so nearest needs no tie rule.
        const int v = (r + g + b + 1) / 3;
        return Rgb(v, v, v);
    });
}

void RasterBMP(TBitmap* Bitmap, TColor Color, TvRast Density)
{
    if (!Bitmap || Bitmap->Empty)
        return;
    const int w = Bitmap->Width, h = Bitmap->Height;
    std::vector<TColor> px = Bitmap->ReadColors();
    const TColor c = TColor(ColorToRGB(Color));
    auto at = [&](int x, int y) -> TColor& { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            switch (Density) {
            case Rast25:
                if (P(x, y) != RasterOfset)
                    at(x, y) = c;
                break;
            case Rast50:
                if (((x + y) % 2 == 1) != RasterOfset)
                    at(x, y) = c;
                break;
            case Rast75:
                if (x < w - 1 && y < h - 1 && P(x, y)) {
                    at(x, y) = c;
                    at(x + 1, y) = c;
                    at(x, y + 1) = c;
                }
                break;
            }
        }
    Bitmap->WriteColors(px);
}

// ---------------------------------------------------------------------------
// Rotation
// ---------------------------------------------------------------------------

void BMPRotate(TBitmap* Source, TBitmap* Dest, int Angle)
{
    if (!Source || !Dest || Dest->Empty)
        return;
    const int sw = Source->Width, sh = Source->Height;
    const int dw = Dest->Width, dh = Dest->Height;
    std::vector<TColor> dst = Dest->ReadColors();
    const bool same = Source == Dest;
    const std::vector<TColor> src = same ? std::vector<TColor> {} : Source->ReadColors();
    const std::vector<TColor>& from = same ? dst : src;

    const long double a = static_cast<long double>(Angle) * 0.017453292519943295L;
    const long double halfPi = 1.5707963267948966192313216916397514L;
    const int sx = sw / 2, sy = sh / 2, dx = dw / 2, dy = dh / 2;
    const int m = std::max(dw, dh) / 2 - 1;
    // Rounds to the nearest, halves to even (the default rounding mode).
    auto round = [](long double v) { return static_cast<long long>(std::nearbyintl(v)); };
    auto copy = [&](long long fx, long long fy, long long tx, long long ty) {
        if (fx < 0 || fy < 0 || fx >= sw || fy >= sh)
            return;   // no source pixel there: the read gives -1 and nothing is written
        if (tx < 0 || ty < 0 || tx >= dw || ty >= dh)
            return;
        dst[std::size_t(ty) * std::size_t(dw) + std::size_t(tx)]
            = TColor(ColorToRGB(from[std::size_t(fy) * std::size_t(sw) + std::size_t(fx)]));
    };
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= m; ++j) {
            const long double t = i == 0 ? halfPi + a
                                         : std::atan(static_cast<long double>(j) / i) + a;
            const long double r = static_cast<long double>(round(std::sqrt(static_cast<long double>(i) * i + static_cast<long double>(j) * j)));
            const long long c = round(std::cos(t) * r), s = round(std::sin(t) * r);
            copy(sx + c, sy + s, dx + i, dy + j);
            copy(sx - c, sy - s, dx - i, dy - j);
            copy(sx + s, sy - c, dx + j, dy - i);
            copy(sx - s, sy + c, dx - j, dy + i);
        }
    Dest->WriteColors(dst);
}

// ---------------------------------------------------------------------------
// The transparent copy
// ---------------------------------------------------------------------------

void TransparentBlt(TCanvas* Canvas, TBitmap* Bitmap, int X, int Y, TColor TransparentColor)
{
    if (!Canvas || !Bitmap || Bitmap->Empty)
        return;
    const int w = Bitmap->Width, h = Bitmap->Height;
    HDC dst = Canvas->Handle;
    // The bitmap's own canvas DC serves as the image context: a bitmap is selected into
    // one DC at a time.
    HDC image = Bitmap->Canvas->Handle;
    HDC save = CreateCompatibleDC(dst);
    HDC mask = CreateCompatibleDC(dst);
    HDC inverse = CreateCompatibleDC(dst);
    HDC work = CreateCompatibleDC(dst);
    HBITMAP maskBm = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP inverseBm = CreateBitmap(w, h, 1, 1, nullptr);
    HBITMAP workBm = CreateCompatibleBitmap(dst, w, h);
    HBITMAP saveBm = CreateCompatibleBitmap(dst, w, h);
    HGDIOBJ oldSave = SelectObject(save, saveBm);
    HGDIOBJ oldMask = SelectObject(mask, maskBm);
    HGDIOBJ oldInverse = SelectObject(inverse, inverseBm);
    HGDIOBJ oldWork = SelectObject(work, workBm);

    BitBlt(save, 0, 0, w, h, image, 0, 0, SRCCOPY);
    // 1 in the mask where the image has the transparent colour.
    const COLORREF back = SetBkColor(image, COLORREF(TransparentColor));
    BitBlt(mask, 0, 0, w, h, image, 0, 0, SRCCOPY);
    SetBkColor(image, back);
    BitBlt(inverse, 0, 0, w, h, mask, 0, 0, NOTSRCCOPY);
    // The screen behind, kept only where the image is transparent.
    BitBlt(work, 0, 0, w, h, dst, X, Y, SRCCOPY);
    BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
    // The picture with its transparent pixels black, from the colour copy, so the
    // caller's bitmap (which may be indexed without a black) is never written.
    BitBlt(save, 0, 0, w, h, inverse, 0, 0, SRCAND);
    BitBlt(work, 0, 0, w, h, save, 0, 0, SRCPAINT);
    BitBlt(dst, X, Y, w, h, work, 0, 0, SRCCOPY);

    SelectObject(save, oldSave);
    SelectObject(mask, oldMask);
    SelectObject(inverse, oldInverse);
    SelectObject(work, oldWork);
    DeleteObject(maskBm);
    DeleteObject(inverseBm);
    DeleteObject(workBm);
    DeleteObject(saveBm);
    DeleteDC(save);
    DeleteDC(mask);
    DeleteDC(inverse);
    DeleteDC(work);
}

// ---------------------------------------------------------------------------
// Flips and colour replacement
// ---------------------------------------------------------------------------

void FlipBMP(TBitmap* Bitmap)
{
    if (!Bitmap || Bitmap->Empty)
        return;
    const std::size_t w = std::size_t(Bitmap->Width);
    std::vector<TColor> px = Bitmap->ReadColors();
    const std::size_t rows = px.size() / w;
    for (std::size_t y = 0; y < rows / 2; ++y)
        std::swap_ranges(px.begin() + std::ptrdiff_t(y * w), px.begin() + std::ptrdiff_t((y + 1) * w),
                         px.begin() + std::ptrdiff_t((rows - 1 - y) * w));
    Bitmap->WriteColors(px);
}

void MirrorBMP(TBitmap* Bitmap)
{
    if (!Bitmap || Bitmap->Empty)
        return;
    const std::size_t w = std::size_t(Bitmap->Width);
    std::vector<TColor> px = Bitmap->ReadColors();
    for (std::size_t y = 0; y < px.size() / w; ++y)
        std::reverse(px.begin() + std::ptrdiff_t(y * w), px.begin() + std::ptrdiff_t((y + 1) * w));
    Bitmap->WriteColors(px);
}

void ReplaceColor(TBitmap* Bitmap, TColor OldColor, TColor NewColor)
{
    if (!Bitmap || Bitmap->Empty)
        return;
    const TColor from = TColor(ColorToRGB(OldColor) & 0xFFFFFF);
    const TColor to = TColor(ColorToRGB(NewColor));
    std::vector<TColor> px = Bitmap->ReadColors();
    for (TColor& c : px)
        if (c == from)
            c = to;
    Bitmap->WriteColors(px);
}
