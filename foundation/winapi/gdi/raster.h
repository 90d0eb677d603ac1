// The rasterizer's internal interface: inks (what a span is painted with), span and
// region painting through the clip, and the conversions between logical, device and
// surface coordinates. Pixel rules: docs/pixel-contract.md.
//
// Sections:
//   1. Inks and ROP2
//   2. Painting (callers clip unless a routine says otherwise)
//   3. DC helpers
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/winapi/gdi/gdi_internal.h"

namespace gdi {

// ---------------------------------------------------------------------------
// 1. Inks and ROP2
// ---------------------------------------------------------------------------

// What a brush or pen paints: a solid pixel, or a pattern tiled from an origin in
// surface coordinates. A transparent hatch paints only where mask bits are set.
struct Ink {
    bool none = true;            // null brush / null pen: paints nothing
    std::uint32_t solid = 0;     // used when pattern is empty
    // Pattern of pw x ph surface pixels; mask (same size) is 1 where painted.
    std::vector<std::uint32_t> pattern;
    std::vector<std::uint8_t> mask;   // empty = every pattern pixel is painted
    int pw = 0, ph = 0;
    int ox = 0, oy = 0;          // surface pixel that shows pattern pixel (0, 0)
    int rop2 = 13;               // R2_COPYPEN
};

// Result of a ROP2 mode (1..16) on pen p and destination d, bit by bit.
inline std::uint32_t Rop2(int mode, std::uint32_t p, std::uint32_t d)
{
    unsigned t = unsigned(mode - 1) & 15;   // bit (P * 2 + D) of t is the result
    std::uint32_t r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r & 0x00FFFFFFu;
}

// Result of a ROP3 code (the truth-table byte) on pattern, source and destination.
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i)))
            continue;
        std::uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= m;
    }
    return r & 0x00FFFFFFu;
}

// ---------------------------------------------------------------------------
// 2. Painting
// ---------------------------------------------------------------------------

// Paints row y, columns [x0, x1) of the surface with ink. Callers clip.
void PaintSpan(Surface& s, int y, int x0, int x1, const Ink& ink);
// Paints a region given in device coordinates, clipped to dc.SurfaceClip(), and marks
// the surface dirty.
void PaintDeviceRegion(DC& dc, const Region& deviceRgn, const Ink& ink);
// Paints device spans as they come (a pixel listed twice is painted twice, as separate
// cosmetic line segments are), clipped, marking the surface dirty.
void PaintDeviceSpans(DC& dc, const std::vector<Span>& spans, const Ink& ink);

// ---------------------------------------------------------------------------
// 3. DC helpers
// ---------------------------------------------------------------------------

// The ink of a brush on this DC (state colours, brush origin, surface format);
// null or stale handles give a null ink.
Ink BrushInk(const DC& dc, HBRUSH br, int rop2);
// A solid ink of one colour.
Ink SolidInk(const DC& dc, COLORREF c, int rop2);
// Resolves FillRect's brush argument: a real brush, or COLOR_x + 1.
HBRUSH ResolveBrushArg(HBRUSH br);
// The pen currently selected (stock black pen for stale handles).
const PenObj& CurrentPen(const DC& dc);
COLORREF PenColor(const DC& dc, const PenObj& p);
// The clip in device coordinates, intersected with the surface (for scan conversion
// limits: nothing outside it can show).
RECT DeviceClipBounds(const DC& dc);
// Tests set this to send every blit through the generic ROP3 evaluator.
extern bool g_blitNoFastPaths;
// The stock 1 x 1 monochrome bitmap of fresh memory DCs (and of 0 x 0 bitmap requests).
HBITMAP DefaultBitmap();

}  // namespace gdi
