// Pen and brush creation.
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

using namespace gdi;

// The accepted styles run from PS_SOLID to PS_INSIDEFRAME; PS_NULL lies inside that range, so a
// pen that draws nothing can be made here too. A negative width is treated like 0 and stored as 1.
HPEN CreatePen(int style, int width, COLORREF c)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    auto p = std::make_unique<PenObj>();
    p->style = style;
    p->width = width <= 0 ? 1 : width;   // 0 is the one-pixel cosmetic pen
    p->color = c;
    return static_cast<HPEN>(RegisterObject(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    // Just the x part of lopnWidth counts as the width; y is ignored.
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF c)
{
    auto b = std::make_unique<BrushObj>();
    b->style = BS_SOLID;
    b->color = c;
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF c)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_unique<BrushObj>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = c;
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP bm)
{
    Surface* s = BitmapSurface(bm);
    if (!s || s->width <= 0 || s->height <= 0)
        return nullptr;
    auto copy = Surface::Create(s->width, s->height, s->mono);
    if (!copy)
        return nullptr;
    // Rows are copied one at a time through Row because a surface's stride may differ from its
    // width, or be negative. The brush owns this copy, so later drawing on bm doesn't alter the
    // pattern.
    for (int y = 0; y < s->height; ++y)
        std::memcpy(copy->Row(y), s->Row(y), std::size_t(s->width) * 4);
    auto b = std::make_unique<BrushObj>();
    b->style = BS_PATTERN;
    b->pattern = std::move(copy);
    return static_cast<HBRUSH>(RegisterObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    // This is the shared stock brush, not a new object; DeleteObject reports success for it and
    // leaves it alive.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    // For a pattern brush lbHatch carries the bitmap handle instead of a hatch number.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
    }
}
