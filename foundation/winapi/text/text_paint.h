// Shared by text output and DrawText: pen positions of a run, and the painter that
// puts glyphs, decorations and backgrounds on a DC's surface.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/winapi/text/font.h"

namespace gdi {

// Tab expansion: stops at origin + stops[i] (origin in the run's own pen coordinates),
// or every `step` pixels past the last listed stop.
struct TabRule {
    int count = 0;
    const int* stops = nullptr;
    int step = 0;
    int origin = 0;
    int Next(int pen) const;
};

// Pen positions saturate here, far outside any surface.
inline int ClampPen(std::int64_t v)
{
    constexpr std::int64_t kLimit = std::int64_t(1) << 29;
    return int(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
}

// Pen offsets of every character of a run (pos has n + 1 entries: the last is the
// width). tabs null: a tab is an ordinary (zero-width) character.
void LayoutRun(FontInstance& fi, const std::uint8_t* s, int n, int extra, const TabRule* tabs,
    std::vector<int>& pos);

// A run placed on the device: its baseline origin and direction.
struct RunPlacement {
    double ox = 0, oy = 0; // baseline origin of pen 0, in surface coordinates
    double dx = 1, dy = 0; // unit vector along the baseline (y down)
    bool rotated = false;
};

class TextPainter {
public:
    // clip in surface coordinates; an empty optional means nothing may be painted.
    TextPainter(DC* dc, Region clip);

    bool Visible() const { return !clip_.IsEmpty(); }
    // The text cell u in [u0, u1) along the baseline, v in [v0, v1) across it
    // (v grows downwards; 0 is the baseline).
    void FillBand(const RunPlacement& p, int u0, int u1, int v0, int v1, COLORREF color);
    void Glyphs(FontInstance& fi, const RunPlacement& p, const std::uint8_t* s, int n,
        const std::vector<int>& pos, COLORREF color, bool skipTabs);
    // Fills an axis-aligned rectangle in surface coordinates.
    void FillRect(const RECT& r, COLORREF color);

private:
    std::uint32_t Pixel(COLORREF c) const;
    void Blend(int x, int y, std::uint32_t pixel, int cov);
    void Mark(int l, int t, int r, int b);

    DC* dc_;
    Surface* surface_;
    Region clip_;
    RECT clipBox_ {};
};

// Paints a laid-out run (pos from LayoutRun) with the DC's font decorations, text
// colour and background mode. (lx, ly) is the logical reference point placed by the
// TA_ flags of align; marks, when given, flags the characters underlined as
// accelerators. With tabsExpanded, tab characters only move the pen. Returns the baseline direction
// scaled by the run's width, in logical units (for TA_UPDATECP).
POINT PaintRun(DC* dc, FontInstance& fi, int lx, int ly, UINT align, const std::uint8_t* s, int n,
    const std::vector<int>& pos, const Region& clip, const std::vector<bool>* marks,
    bool tabsExpanded = false);

// Monochrome glyphs are painted from their runs; false selects the per-pixel coverage
// path instead (tests compare the two).
void SetGlyphRunsEnabled(bool enabled);

// Surface coordinates of logical point (x, y) on the DC.
void LogicalToSurface(const DC* dc, double x, double y, double* sx, double* sy);

// Painting clip of the DC (surface coordinates), optionally intersected with a logical
// rectangle.
Region TextClip(DC* dc, const RECT* logicalRect);

} // namespace gdi
