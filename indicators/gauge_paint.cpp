// The gauge's look: the bar area, the fill and the caption text, painted without a
// control so that each can be drawn and tested alone.
#include "indicators/gauge.h"

#include <algorithm>
#include <limits>

#include "foundation/vcl/util/format.h"

using namespace vcl;

namespace {

void FillBox(TCanvas* c, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    if (l < r && t < b)
        c->FillRect(TRect{SatInt(l), SatInt(t), SatInt(r), SatInt(b)});
}

// A frame of `width` pixels. Past max(W, H) rings every further ring lies outside the
// control, so only those are drawn: the pixels are the same, the loop stays small.
void Ring(TCanvas* c, TRect& r, TColor top, TColor bottom, std::int64_t width, int W, int H)
{
    const std::int64_t drawn = std::min<std::int64_t>(width, std::int64_t(std::max(W, H)) + 1);
    if (drawn > 0)
        Frame3D(c, r, top, bottom, int(drawn));
}

void Bevel(TCanvas* c, TRect& r, TBevelCut cut, std::int64_t width, int W, int H)
{
    const bool lowered = cut == bvLowered;
    Ring(c, r, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow,
         width, W, H);
}

// The bevels, frame and margin; returns b + m, the inset of the bar area.
std::int64_t PaintBorder(TCanvas* c, const GaugeLook& g)
{
    const int W = g.width, H = g.height;
    TRect r{0, 0, W, H};
    std::int64_t b = 0;
    if (g.bevelOuter != bvNone) {
        Bevel(c, r, g.bevelOuter, g.bevelWidth, W, H);
        b += g.bevelWidth;
    }
    Ring(c, r, g.color, g.color, g.frameWidth, W, H);
    if (g.bevelInner != bvNone) {
        Bevel(c, r, g.bevelInner, g.bevelWidth, W, H);
        b += g.bevelWidth;
    }
    b += g.frameWidth;
    c->Brush->Style = bsSolid;
    c->Brush->Color = g.color;
    for (int i = 0; i < g.margin; ++i) {
        const std::int64_t k = b + i;
        if (k >= W - k || k >= H - k)
            break;
        c->FrameRect(TRect{int(k), int(k), int(W - k), int(H - k)});
    }
    return b + g.margin;
}

}  // namespace

RECT GaugeBarArea(const GaugeLook& g)
{
    std::int64_t inset = 0;
    if (g.bevelOuter != bvNone)
        inset += g.bevelWidth;
    if (g.bevelInner != bvNone)
        inset += g.bevelWidth;
    inset += std::int64_t(g.frameWidth) + g.margin;
    return RECT{SatInt(inset), SatInt(inset), SatInt(g.width - inset),
                SatInt(g.height - inset)};
}

int GaugePercent(std::int64_t value, std::int64_t min, std::int64_t max)
{
    if (max <= min)
        return 0;
    return int(std::clamp<std::int64_t>((value - min) * 100 / (max - min), 0, 100));
}

int GaugeFillEnd(const RECT& area, std::int64_t value, std::int64_t min, std::int64_t max)
{
    const std::int64_t w = std::int64_t(area.right) - area.left;
    if (max <= min || w <= 0)
        return area.left;
    const std::int64_t e = area.left + (value - min) * w / (max - min);
    return int(std::clamp<std::int64_t>(e, area.left, area.right));
}

std::string GaugeCaptionText(const std::string& templ, gaCaptionStyle style, int value,
                             int percent)
{
    switch (style) {
    case gaPctBar: return Format(templ, {percent});
    case gaTotalBar: return Format(templ, {value});
    case gaTotPct: return Format(templ, {value, percent});
    case gaPctTot: return Format(templ, {percent, value});
    }
    return Format(templ, {percent});
}

void TileGaugeGlyph(TBitmap* bar, TBitmap* glyph, int W, int H)
{
    bar->SetWidth(0);
    if (!glyph || glyph->Empty || W <= 0 || H <= 0)
        return;
    const int gw = glyph->Width, gh = glyph->Height;
    bar->SetSize(W, H);
    // One tile, then the band and the rows doubled by copies from the corner: the same
    // pixels as a tile at every multiple of the glyph's size, in a few copies even for
    // a small glyph on a large control.
    TCanvas* c = bar->Canvas;
    c->Draw(0, 0, glyph);
    for (int w = gw; w < W;) {
        const int n = std::min(w, W - w);
        c->CopyRect(TRect{w, 0, w + n, gh}, c, TRect{0, 0, n, gh});
        w += n;
    }
    for (int h = gh; h < H;) {
        const int n = std::min(h, H - h);
        c->CopyRect(TRect{0, h, W, h + n}, c, TRect{0, 0, W, n});
        h += n;
    }
}

void PaintGauge(TCanvas* c, const GaugeLook& g)
{
    const std::int64_t inset = PaintBorder(c, g);
    if (inset >= g.width - inset || inset >= g.height - inset)
        return;   // no room for a bar inside the border
    const RECT a = GaugeBarArea(g);
    const int L = a.left, T = a.top, Rt = a.right, B = a.bottom;
    const int e = GaugeFillEnd(a, g.value, g.min, g.max);
    TBitmap* bar = g.bar && !g.bar->Empty ? g.bar : nullptr;
    c->Brush->Style = bsSolid;

    if (g.numberOfLed > 0) {
        const std::int64_t n = g.numberOfLed, w = std::int64_t(Rt) - L;
        const std::int64_t bw = std::max<std::int64_t>((w - g.spaceBetweenLed * (n - 1)) / n, 1);
        const std::int64_t st = w / n;
        std::int64_t x = L;
        while (x < e && x + bw <= Rt) {
            const TRect block{int(x), T, int(x + bw), B};
            if (bar) {
                c->CopyRect(block, bar->Canvas, TRect{int(x - L), 0, int(x + bw - L), B - T});
            } else {
                c->Brush->Color = g.barColor;
                c->FillRect(block);
            }
            if (x + st <= Rt) {
                // The gap reaches the next block's start, which lies past x + st when
                // the rounding of bw leaves a pixel over; otherwise that pixel would
                // keep whatever was painted there before.
                c->Brush->Color = g.color;
                const std::int64_t next = std::max(x + st, x + bw + g.spaceBetweenLed);
                FillBox(c, x + bw, T, std::min(next, std::int64_t(Rt)), B);
                x += g.spaceBetweenLed;
            }
            x += bw;
        }
        c->Brush->Color = g.color;
        FillBox(c, x, T, Rt, B);
        return;
    }

    const TRect P{L, T, e, B}, Q{e, T, Rt, B};
    c->Brush->Color = g.color;
    FillBox(c, e, T, Rt, B);
    if (e > L) {
        if (bar) {
            c->CopyRect(P, bar->Canvas, TRect{0, 0, e - L, B - T});
        } else {
            c->Brush->Color = g.barColor;
            c->FillRect(P);
        }
    }
    if (g.caption.empty())
        return;
    if (g.font)
        c->Font->Assign(g.font);
    const TSize ext = c->TextExtent(g.caption);
    const int x = ext.cx < Rt - L ? L + (Rt - L - ext.cx) / 2 : L;
    const int y = ext.cy < B - T ? T + (B - T - ext.cy) / 2 : T;
    if (bar) {
        // Kept to the bar area, so a long caption never covers the margin or bevels.
        c->Font->Color = g.barColor;
        c->Brush->Style = bsClear;
        c->TextRect(a, x, y, g.caption);
        c->Brush->Style = bsSolid;
        return;
    }
    if (e > L) {
        c->Font->Color = g.color;
        c->Brush->Color = g.barColor;
        c->TextRect(P, x, y, g.caption);
    }
    if (e < Rt) {
        c->Font->Color = g.barColor;
        c->Brush->Color = g.color;
        c->TextRect(Q, x, y, g.caption);
    }
}
