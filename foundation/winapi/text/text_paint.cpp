// Pen positions of text runs and the painter that writes glyphs, underlines and text
// backgrounds through the DC's clip.
#include "foundation/winapi/text/text_paint.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {
// Computes where each character of a run starts and paints the run into the DC's surface.
// LayoutRun yields pen offsets, with TabRule choosing tab positions; TextClip yields the region a
// TextPainter is built with; the painter then combines a RunPlacement with those offsets to fill
// bands and draw glyphs. Painting is cut to the clip and the touched area is reported to the
// surface as dirty. An empty clip, or a surface without pixels, turns the public paint calls into
// no-ops.
bool g_runs = true;

// Surface coordinates beyond this are off every surface; clamping keeps the integer
// arithmetic of far-away text from overflowing.
constexpr double kFar = double(1 << 28);
constexpr std::int64_t kLimit = std::int64_t(1) << 28;
// Clamps before converting, since a double outside the int range has no defined int value.
// Flooring keeps pixels even across zero: -0.5 becomes -1, not 0.
int ToPixel(double v)
{
    return int(std::floor(std::clamp(v, -kFar, kFar)));
}
// Rounds towards minus infinity for positive b, where plain division would round towards zero: -1
// / 50 gives -1. Tab positions left of the origin depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

int TabRule::Next(int pen) const
{
    // 64 bits: origins and stops come from callers and may be anything.
    const std::int64_t rel = std::int64_t(pen) - origin;
    auto next = [&](std::int64_t st) { return ClampPen(origin + (FloorDiv(rel, st) + 1) * st); };
    // A single nonzero stop repeats as an interval, and the result is strictly past the pen: with
    // stop 50 and origin 0, pen 50 goes to 100. A single zero stop falls through to the default
    // step.
    if (count == 1 && stops && stops[0] != 0) return next(std::llabs(stops[0]));
    if (count > 1 && stops) {
        // The first stop beyond the pen in list order wins, so only an ascending list yields the
        // nearest one. Stops 50 and 120 take pen 60 to 120.
        for (int i = 0; i < count; ++i)
            if (std::llabs(stops[i]) > rel) return ClampPen(origin + std::llabs(stops[i]));
    }
    // Past the listed stops (or with none) tabs fall on multiples of the default step.
    if (step <= 0) return pen;
    // Counted from the origin, not from the last listed stop: pen 130 with step 56 goes to 168.
    // The check above keeps a step of zero from reaching the division.
    return next(step);
}

void SetGlyphRunsEnabled(bool enabled)
{
    g_runs = enabled;
}

// Old contents of pos are overwritten. Two advances of 6 with extra 1 give 0, 7, 14; an empty run
// gives a single 0, so pos[n] can be read for any valid n.
void LayoutRun(FontInstance& fi, const std::uint8_t* s, int n, int extra, const TabRule* tabs,
    std::vector<int>& pos)
{
    pos.resize(std::size_t(n) + 1);
    int pen = 0;
    for (int i = 0; i < n; ++i) {
        pos[std::size_t(i)] = pen;
        if (s[i] == '\t' && tabs)
            pen = tabs->Next(pen);
        else
            pen = ClampPen(std::int64_t(pen) + fi.Advance(s[i]) + extra);
    }
    pos[std::size_t(n)] = pen;
}

void LogicalToSurface(const DC* dc, double x, double y, double* sx, double* sy)
{
    *sx = x + dc->state.viewportOrg.x + dc->surfaceOrg.x;
    *sy = y + dc->state.viewportOrg.y + dc->surfaceOrg.y;
}

Region TextClip(DC* dc, const RECT* logicalRect)
{
    Region c = dc->SurfaceClip();
    if (logicalRect) {
        const std::int64_t ox = std::int64_t(dc->state.viewportOrg.x) + dc->surfaceOrg.x;
        const std::int64_t oy = std::int64_t(dc->state.viewportOrg.y) + dc->surfaceOrg.y;
        // The sums are made in 64 bits and limited here before narrowing, so extreme caller
        // rectangles cannot wrap round into view.
        auto at = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -kLimit, kLimit)); };
        RECT r = *logicalRect;
        if (r.left > r.right) std::swap(r.left, r.right);
        if (r.top > r.bottom) std::swap(r.top, r.bottom);
        c &= Region(at(r.left + ox), at(r.top + oy), at(r.right + ox), at(r.bottom + oy));
    }
    return c;
}

TextPainter::TextPainter(DC* dc, Region clip)
    : dc_(dc)
    , surface_(dc ? dc->surface : nullptr)
    , clip_(std::move(clip))
{
    // An empty clip makes Visible false, and the public paint methods test that before they use
    // dc_ or surface_. The bounds must be taken after this step.
    if (!surface_ || !surface_->base) clip_ = Region();
    clipBox_ = clip_.Bounds();
}

std::uint32_t TextPainter::Pixel(COLORREF c) const
{
    return DevicePixel(*dc_, c);
}

void TextPainter::Mark(int l, int t, int r, int b)
{
    surface_->MarkDirty(RECT { l, t, r, b });
}

void TextPainter::FillRect(const RECT& r, COLORREF color)
{
    if (!Visible() || r.left >= r.right || r.top >= r.bottom) return;
    const std::uint32_t px = Pixel(color);
    Region area = Region(r) & clip_;
    area.ForEachSpan([&](int y, int x0, int x1) {
        std::uint32_t* row = surface_->Row(y);
        std::fill(row + x0, row + x1, px);
    });
    if (!area.IsEmpty()) surface_->MarkDirty(area.Bounds());
}

void TextPainter::FillBand(const RunPlacement& p, int u0, int u1, int v0, int v1, COLORREF color)
{
    if (!Visible() || u0 >= u1 || v0 >= v1) return;
    if (!p.rotated) {
        // Both edges round the same way, so bands sharing an edge meet without gap or overlap.
        // Clamping to the clip box also collapses a band outside it to nothing, which FillRect
        // skips.
        auto clamp = [&](double v, LONG lo, LONG hi) {
            return LONG(std::clamp(std::floor(v + 0.5), double(lo), double(hi)));
        };
        const RECT band { clamp(p.ox + u0, clipBox_.left, clipBox_.right),
            clamp(p.oy + v0, clipBox_.top, clipBox_.bottom),
            clamp(p.ox + u1, clipBox_.left, clipBox_.right),
            clamp(p.oy + v1, clipBox_.top, clipBox_.bottom) };
        FillRect(band, color);
        return;
    }
    // A rotated band is a convex quadrilateral; pixels whose centres fall inside it
    // are painted.
    const double nx = -p.dy, ny = p.dx;
    double qx[4], qy[4];
    const int us[4] = { u0, u1, u1, u0 };
    const int vs[4] = { v0, v0, v1, v1 };
    // Corners go round the quadrilateral in order, so corner i and the next one form an edge in
    // the scan below.
    for (int i = 0; i < 4; ++i) {
        qx[i] = p.ox + us[i] * p.dx + vs[i] * nx;
        qy[i] = p.oy + us[i] * p.dy + vs[i] * ny;
    }
    const double minY = *std::min_element(qy, qy + 4), maxY = *std::max_element(qy, qy + 4);
    std::vector<Span> spans;
    // Only the rows of the clip can be painted.
    const int yFirst = std::max(ToPixel(minY), int(clipBox_.top));
    // This row is included in the loop and may lie one past the clip; the intersection with clip_
    // removes it.
    const int yLast = std::min(ToPixel(std::ceil(maxY)), int(clipBox_.bottom));
    for (int y = yFirst; y <= yLast; ++y) {
        const double yc = y + 0.5;
        double xl = 1e18, xr = -1e18;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const double ya = qy[i], yb = qy[j];
            // The lower end counts and the upper does not, so a corner shared by two edges is not
            // crossed twice. Horizontal edges are skipped, which also avoids dividing by zero.
            if ((yc < std::min(ya, yb)) || (yc >= std::max(ya, yb)) || ya == yb) continue;
            const double x = qx[i] + (yc - ya) * (qx[j] - qx[i]) / (yb - ya);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl > xr) continue;
        // Picks the first pixel whose centre is at or right of the edge: 2.25 gives 2, whose
        // centre is 2.5. The right end uses the same rule and is exclusive.
        const int x0 = std::max(ToPixel(std::ceil(xl - 0.5)), int(clipBox_.left));
        const int x1 = std::min(ToPixel(std::ceil(xr - 0.5)), int(clipBox_.right));
        if (x0 < x1) spans.push_back(Span { y, x0, x1 });
    }
    Region area = Region::FromSpans(std::move(spans)) & clip_;
    const std::uint32_t px = Pixel(color);
    area.ForEachSpan([&](int y, int x0, int x1) {
        std::uint32_t* row = surface_->Row(y);
        std::fill(row + x0, row + x1, px);
    });
    if (!area.IsEmpty()) surface_->MarkDirty(area.Bounds());
}

void TextPainter::Blend(int x, int y, std::uint32_t pixel, int cov)
{
    std::uint32_t& d = surface_->Row(y)[x];
    if (cov >= 255 || (surface_->mono && cov >= 128)) {
        d = pixel;
        return;
    }
    if (surface_->mono) return;
    const int inv = 255 - cov;
    // Mixes one 8-bit channel with rounding: 200 under 0 at coverage 64 gives (200 * 191 + 127) /
    // 255 = 150.
    auto mix = [&](int shift) {
        const int a = int((d >> shift) & 0xFF), b = int((pixel >> shift) & 0xFF);
        return std::uint32_t((a * inv + b * cov + 127) / 255) << shift;
    };
    d = mix(16) | mix(8) | mix(0);
}

void TextPainter::Glyphs(FontInstance& fi, const RunPlacement& p, const std::uint8_t* s, int n,
    const std::vector<int>& pos, COLORREF color, bool skipTabs)
{
    if (!Visible()) return;
    const std::uint32_t px = Pixel(color);
    const std::vector<RECT>& rects = clip_.Rects();
    for (int i = 0; i < n; ++i) {
        if (skipTabs && s[i] == '\t') continue;
        const GlyphImage& g = fi.Image(s[i]);
        if (g.width == 0 || g.height == 0) continue;
        const double u = pos[std::size_t(i)];
        // Each glyph is rounded from its own exact pen position, so rounding errors do not add up
        // along a rotated run.
        const int gx = ToPixel(p.ox + u * p.dx + 0.5) + g.left;
        const int gy = ToPixel(p.oy + u * p.dy + 0.5) + g.top;
        const RECT box { gx, gy, gx + g.width, gy + g.height };
        if (box.right <= clipBox_.left || box.left >= clipBox_.right || box.bottom <= clipBox_.top
            || box.top >= clipBox_.bottom)
            continue;
        // Stopping at the first rectangle below the glyph relies on the clip's rectangles being
        // sorted by top.
        for (const RECT& c : rects) {
            if (c.top >= box.bottom) break;
            const int l = std::max<int>(box.left, c.left), r = std::min<int>(box.right, c.right);
            const int t = std::max<int>(box.top, c.top), b = std::min<int>(box.bottom, c.bottom);
            if (l >= r || t >= b) continue;
            if (g_runs && !fi.Antialiased()) {
                for (const GlyphImage::Run& run : g.runs) {
                    const int y = gy + run.y;
                    // Leaving the loop at the bottom edge relies on runs being ordered by row.
                    if (y < t) continue;
                    if (y >= b) break;
                    const int x0 = std::max(l, gx + run.x0), x1 = std::min(r, gx + run.x1);
                    if (x0 < x1) {
                        std::uint32_t* row = surface_->Row(y);
                        std::fill(row + x0, row + x1, px);
                    }
                }
            } else {
                for (int y = t; y < b; ++y) {
                    const std::uint8_t* cov
                        = g.coverage.data() + std::size_t(y - gy) * std::size_t(g.width);
                    for (int x = l; x < r; ++x) {
                        const int a = cov[x - gx];
                        if (a) Blend(x, y, px, a);
                    }
                }
            }
            Mark(l, t, r, b);
        }
    }
}

} // namespace gdi
