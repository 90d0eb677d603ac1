// A white 32 bpp bitmap in a memory DC, and helpers to read its pixels, for the text
// tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/text/text.h"

namespace texttest {

// Couples a memory DC with a 32 bpp bitmap, so that text drawn through dc can be read back pixel
// by pixel. Use swaps fonts and owns the current one; Ink, Count and Diff all read the surface
// through At. The constructor paints nothing, so callers count on a new bitmap being white.
// Copying is disabled because the destructor frees the handles.
class Canvas {
public:
    Canvas(int w, int h)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        // The DC gets its original objects back before the bitmap and font are deleted. oldFont is
        // set only once Use has run, hence the test.
        if (font) SelectObject(dc, oldFont);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        if (font) DeleteObject(font);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Selects a new font (the canvas frees it).
    void Use(const LOGFONT& lf)
    {
        HFONT f = CreateFontIndirect(&lf);
        // Selecting the new font first releases the previous one from the DC, which may then be
        // deleted.
        HGDIOBJ prev = SelectObject(dc, f);
        if (font) {
            DeleteObject(font);
        } else {
            // Only the first call sees the DC's original font; later ones see a font made here,
            // which must not replace it.
            oldFont = prev;
        }
        font = f;
    }
    void Use(const char* face, int height, int weight = FW_NORMAL, int escapement = 0,
        BYTE quality = DEFAULT_QUALITY, BYTE outPrecision = OUT_DEFAULT_PRECIS)
    {
        LOGFONT lf {};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        lf.lfEscapement = escapement;
        lf.lfOrientation = escapement;
        lf.lfQuality = quality;
        lf.lfOutPrecision = outPrecision;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
        Use(lf);
    }

    gdi::Surface& Pixels() const { return *gdi::BitmapSurface(bitmap); }
    // Coordinates are not checked: the caller keeps x and y within the size.
    std::uint32_t At(int x, int y) const { return Pixels().Row(y)[x]; }
    int Width() const { return Pixels().width; }
    int Height() const { return Pixels().height; }

    // Bounding box of the pixels that are not `background`; empty when none.
    RECT Ink(std::uint32_t background = 0xFFFFFF) const
    {
        // Starts inside out, so the first hit sets all four sides: a lone pixel at (3, 4) gives
        // {3, 4, 4, 5}.
        RECT r { Width(), Height(), 0, 0 };
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r.left < r.right ? r : RECT {};
    }
    int Count(std::uint32_t pixel) const
    {
        int n = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                n += At(x, y) == pixel;
        return n;
    }
    // First differing pixel as "x,y", or empty when the canvases are equal.
    std::string Diff(const Canvas& o) const
    {
        // Walks this canvas's size only, so the other must be at least as large.
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != o.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
        return {};
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;

private:
    HGDIOBJ old = nullptr;
    HGDIOBJ oldFont = nullptr;
};

inline int TextWidth(HDC dc, const std::string& s)
{
    SIZE sz {};
    GetTextExtentPoint32(dc, s.c_str(), int(s.size()), &sz);
    return sz.cx;
}

} // namespace texttest
