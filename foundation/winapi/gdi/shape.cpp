// Lines and shapes: MoveToEx/LineTo, Polyline, Polygon, PolyPolygon, Rectangle,
// RoundRect, Ellipse, Arc, Pie, Chord. Rules: docs/pixel-contract.md.
//
// Sections:
//   1. Helpers (coordinates, limits, pen styles)
//   2. Strokes (cosmetic, styled, wide)
//   3. Lines and polygons
//   4. Box shapes (rectangle, ellipse, round rectangle, pie, chord, arc)
#include <algorithm>
#include <cmath>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/raster.h"
#include "foundation/winapi/gdi/raster_scan.h"

using namespace gdi;
using scan::Box;
using scan::i64;
using scan::P64;

namespace {

// ---------------------------------------------------------------------------
// 1. Helpers
// ---------------------------------------------------------------------------

P64 Dev(const DC& dc, i64 x, i64 y) { return P64{x + dc.state.viewportOrg.x, y + dc.state.viewportOrg.y}; }

// The device area worth scan converting: the clip bounds plus a margin, so outlines
// computed from shapes see the true edge of the shape, not the edge of the limit.
bool LimitFor(const DC& dc, RECT* out)
{
    if (!dc.surface)
        return false;
    RECT b = DeviceClipBounds(dc);
    if (b.left >= b.right || b.top >= b.bottom)
        return false;
    constexpr int m = 2;
    *out = RECT{b.left - m, b.top - m, b.right + m, b.bottom + m};
    return true;
}

Region RectRegion(i64 l, i64 t, i64 r, i64 b, const RECT& lim)
{
    l = std::max<i64>(l, lim.left);
    t = std::max<i64>(t, lim.top);
    r = std::min<i64>(r, lim.right);
    b = std::min<i64>(b, lim.bottom);
    if (l >= r || t >= b)
        return Region();
    return Region(int(l), int(t), int(r), int(b));
}

// The pixel holding the centre of a box given as doubled coordinates (l + r, t + b).
P64 BoxCentre(i64 cx2, i64 cy2) { return P64{cx2 >> 1, cy2 >> 1}; }

bool IsNullPen(const PenObj& p) { return p.style == PS_NULL; }

// Styled one-pixel pens: on/off run lengths in pixels. Wider styled pens draw solid.
const std::vector<int>* StyleRuns(const PenObj& p)
{
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3};
    if (p.width != 1)
        return nullptr;
    switch (p.style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

bool StyleOn(const std::vector<int>& runs, i64 k)
{
    int total = 0;
    for (int r : runs)
        total += r;
    i64 pos = k % total;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (pos < runs[i])
            return (i & 1) == 0;
        pos -= runs[i];
    }
    return false;
}

Ink PenInk(const DC& dc, const PenObj& p) { return SolidInk(dc, PenColor(dc, p), dc.state.rop2); }

// A solid ink whose result does not depend on the destination: painted over a fill it
// leaves what it would leave alone, so the fill need not be cut around it.
bool Overwrites(const Ink& ink)
{
    return ink.pattern.empty() && (ink.rop2 == R2_COPYPEN || ink.rop2 == R2_BLACK || ink.rop2 == R2_WHITE ||
                                   ink.rop2 == R2_NOTCOPYPEN);
}

// A solid ink whose second coat changes nothing: runs that overlap may be painted as
// they come instead of being merged first.
bool Idempotent(const Ink& ink)
{
    if (!ink.pattern.empty())
        return false;
    switch (ink.rop2) {
    case R2_BLACK:
    case R2_WHITE:
    case R2_NOP:
    case R2_COPYPEN:
    case R2_NOTCOPYPEN:
    case R2_MASKPEN:
    case R2_MERGEPEN:
    case R2_MASKNOTPEN:
    case R2_MERGENOTPEN: return true;
    default: return false;
    }
}

// Paints styled pixels: dashes in the pen colour, gaps in the background colour when
// the background mode is opaque.
struct StyledPainter {
    DC& dc;
    const std::vector<int>& runs;
    std::vector<Span> on, off;
    void Add(const P64& p, i64 k)
    {
        (StyleOn(runs, k) ? on : off).push_back(Span{int(p.y), int(p.x), int(p.x + 1)});
    }
    void Flush(const PenObj& pen)
    {
        PaintDeviceSpans(dc, on, PenInk(dc, pen));
        if (dc.state.bkMode == OPAQUE)
            PaintDeviceSpans(dc, off, SolidInk(dc, dc.state.bkColor, dc.state.rop2));
        on.clear();
        off.clear();
    }
};

// A span list taken from a per-thread pool and given back, emptied, when it goes:
// drawing calls do not nest, so a few lists serve every call without allocating.
// Lists that grew large are released instead of kept.
class Pooled {
public:
    Pooled()
    {
        auto& p = Pool();
        if (!p.empty()) {
            v_ = std::move(p.back());
            p.pop_back();
        }
    }
    ~Pooled()
    {
        v_.clear();
        auto& p = Pool();
        if (v_.capacity() > 0 && v_.capacity() <= kKeep && p.size() < kLists)
            p.push_back(std::move(v_));
    }
    Pooled(const Pooled&) = delete;
    Pooled& operator=(const Pooled&) = delete;
    std::vector<Span>& operator*() { return v_; }

private:
    static constexpr std::size_t kKeep = std::size_t(1) << 14, kLists = 16;
    static std::vector<std::vector<Span>>& Pool()
    {
        thread_local std::vector<std::vector<Span>> pool;
        return pool;
    }
    std::vector<Span> v_;
};

std::vector<Span> RegionSpans(const Region& r)
{
    std::vector<Span> v;
    r.ForEachSpan([&](int y, int x0, int x1) { v.push_back(Span{y, x0, x1}); });
    return v;
}

template <class Keep>
Region FilterRegion(const Region& r, Keep&& keep)
{
    std::vector<Span> out;
    scan::FilterSpans(RegionSpans(r), out, keep);
    return Region::FromSpans(std::move(out));
}

// ---------------------------------------------------------------------------
// 2. Strokes
// ---------------------------------------------------------------------------

// The pixels a path of segments covers with this pen (cosmetic or wide), appended as
// spans in any order.
void PathSpans(const P64* pts, std::size_t n, bool closed, int width, const RECT& lim, std::vector<Span>& spans)
{
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        const P64& a = pts[i];
        const P64& b = pts[(i + 1) % n];
        if (width > 1)
            scan::WideLine(a, b, width, lim, spans);
        else
            scan::Line(a, b, lim, spans);
    }
    if (width > 1 && segs == 0 && n == 1)
        scan::WideLine(pts[0], pts[0], width, lim, spans);
}

Region PathPixels(const std::vector<P64>& pts, bool closed, int width, const RECT& lim)
{
    std::vector<Span> spans;
    PathSpans(pts.data(), pts.size(), closed, width, lim, spans);
    return Region::FromSpans(std::move(spans));
}

// Keeps the parts of sorted spans that a sector or chord side holds (their Ranges agree
// with Contains pixel for pixel).
template <class Side>
void KeepSide(std::vector<Span>& spans, const Side& side)
{
    Pooled keptList;
    std::vector<Span>& kept = *keptList;
    kept.reserve(spans.size());
    for (const Span& sp : spans)
        side.Ranges(sp.y, sp.x0, sp.x1, kept);
    spans.swap(kept);
}

// Strokes a path. Cosmetic segments are painted one by one (a pixel two segments share
// is painted twice, as separate lines are); wide paths paint each pixel once.
void StrokePath(DC& dc, const PenObj& pen, const std::vector<P64>& pts, bool closed, const RECT& lim)
{
    if (IsNullPen(pen) || pts.size() < 2)
        return;
    std::size_t n = pts.size();
    std::size_t segs = closed ? n : n - 1;
    if (pen.width > 1) {
        if (scan::g_shapeReference) {
            PaintDeviceRegion(dc, PathPixels(pts, closed, pen.width, lim), PenInk(dc, pen));
            return;
        }
        Pooled list;
        std::vector<Span>& spans = *list;
        PathSpans(pts.data(), pts.size(), closed, pen.width, lim, spans);
        const Ink ink = PenInk(dc, pen);
        if (!Idempotent(ink))
            scan::NormalizeSpans(spans);
        PaintDeviceSpans(dc, spans, ink);
        return;
    }
    if (const auto* runs = StyleRuns(pen)) {
        StyledPainter sp{dc, *runs, {}, {}};
        i64 k = 0;   // the style runs on along the whole path
        std::vector<P64> px;
        for (std::size_t i = 0; i < segs; ++i) {
            const P64& a = pts[i];
            const P64& b = pts[(i + 1) % n];
            px.clear();
            i64 skipped = 0;
            scan::LinePoints(a, b, lim, px, &skipped);
            for (std::size_t j = 0; j < px.size(); ++j)
                sp.Add(px[j], k + skipped + i64(j));
            k += std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y));
        }
        sp.Flush(pen);
        return;
    }
    Pooled list;
    std::vector<Span>& spans = *list;
    for (std::size_t i = 0; i < segs; ++i)
        scan::Line(pts[i], pts[(i + 1) % n], lim, spans);
    PaintDeviceSpans(dc, spans, PenInk(dc, pen));
}

// Paints a one-pixel outline given as a pixel set, styled pens ordered by angle about
// (cx, cy) (doubled device coordinates) counter-clockwise from the ray (sx, sy).
void PaintOutline(DC& dc, const PenObj& pen, const Region& o, i64 cx2, i64 cy2, double startAngle)
{
    const auto* runs = StyleRuns(pen);
    if (!runs) {
        PaintDeviceRegion(dc, o, PenInk(dc, pen));
        return;
    }
    struct Px {
        double a;
        P64 p;
    };
    std::vector<Px> px;
    o.ForEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            double dx = double(2 * i64(x) + 1 - cx2), dy = double(cy2 - (2 * i64(y) + 1));
            double a = std::atan2(dy, dx) - startAngle;
            while (a < 0)
                a += 2 * M_PI;
            while (a >= 2 * M_PI)
                a -= 2 * M_PI;
            px.push_back(Px{a, P64{x, y}});
        }
    });
    std::sort(px.begin(), px.end(), [](const Px& a, const Px& b) { return a.a < b.a; });
    StyledPainter sp{dc, *runs, {}, {}};
    for (std::size_t i = 0; i < px.size(); ++i)
        sp.Add(px[i].p, i64(i));
    sp.Flush(pen);
}

// ---------------------------------------------------------------------------
// 3. Lines and polygons
// ---------------------------------------------------------------------------

BOOL DrawPolygons(HDC hdc, const POINT* pts, const int* counts, int polys)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !pts || !counts || polys <= 0)
        return FALSE;
    std::size_t total = 0;
    for (int i = 0; i < polys; ++i) {
        if (counts[i] < 2)
            return FALSE;
        total += std::size_t(counts[i]);
    }
    RECT lim;
    if (!LimitFor(*dc, &lim))
        return TRUE;
    std::vector<P64> p(total);
    for (std::size_t i = 0; i < total; ++i)
        p[i] = Dev(*dc, pts[i].x, pts[i].y);
    std::vector<int> c(counts, counts + polys);
    Pooled spanList;
    std::vector<Span>& spans = *spanList;
    const PenObj& pen = CurrentPen(*dc);
    // An outline alone needs no fill (the region path below computes it regardless).
    const bool noFill = !scan::g_shapeReference && !IsNullPen(pen) &&
                        BrushInk(*dc, dc->state.brush, dc->state.rop2).none;
    if (!noFill)
        scan::Polygons(p, c, dc->state.polyFillMode, lim, spans);
    if (IsNullPen(pen)) {
        // Rows come sorted with disjoint runs: painted as they are.
        PaintDeviceSpans(*dc, spans, BrushInk(*dc, dc->state.brush, dc->state.rop2));
        return TRUE;
    }
    if (!scan::g_shapeReference) {
        // The fill less the outline, and the outline, as sorted span lists.
        const Ink brush = BrushInk(*dc, dc->state.brush, dc->state.rop2);
        if (brush.none)
            spans.clear();
        scan::NormalizeSpans(spans);
        Pooled outlineList, fillList;
        std::vector<Span>& outline = *outlineList;
        std::vector<Span>& fill = *fillList;
        std::size_t from = 0;
        for (int n : c) {
            PathSpans(p.data() + from, std::size_t(n), true, pen.width, lim, outline);
            from += std::size_t(n);
        }
        const Ink penInk = PenInk(*dc, pen);
        if ((spans.empty() && !StyleRuns(pen) && Idempotent(penInk)) || (!StyleRuns(pen) && Overwrites(penInk))) {
            // An outline alone, painted over itself where segments meet; or one that
            // covers whatever lies beneath, painted over the whole fill.
            PaintDeviceSpans(*dc, spans, brush);
            PaintDeviceSpans(*dc, outline, penInk);
            return TRUE;
        }
        scan::NormalizeSpans(outline);
        scan::SubtractSpans(spans, outline, fill);
        PaintDeviceSpans(*dc, fill, brush);
        if (StyleRuns(pen)) {
            from = 0;
            for (int n : c) {
                std::vector<P64> ring(p.begin() + std::ptrdiff_t(from), p.begin() + std::ptrdiff_t(from + std::size_t(n)));
                from += std::size_t(n);
                StrokePath(*dc, pen, ring, true, lim);
            }
        } else {
            PaintDeviceSpans(*dc, outline, penInk);
        }
        return TRUE;
    }
    Region fill = Region::FromSpans(std::move(spans));

    Region outline;
    std::size_t at = 0;
    std::vector<std::vector<P64>> rings;
    for (int n : c) {
        rings.emplace_back(p.begin() + std::ptrdiff_t(at), p.begin() + std::ptrdiff_t(at + std::size_t(n)));
        at += std::size_t(n);
        if (!IsNullPen(pen))
            outline |= PathPixels(rings.back(), true, pen.width, lim);
    }
    PaintDeviceRegion(*dc, fill - outline, BrushInk(*dc, dc->state.brush, dc->state.rop2));
    if (IsNullPen(pen))
        return TRUE;
    if (StyleRuns(pen)) {
        for (const auto& ring : rings)
            StrokePath(*dc, pen, ring, true, lim);
    } else {
        PaintDeviceRegion(*dc, outline, PenInk(*dc, pen));
    }
    return TRUE;
}

BOOL DrawPolyline(DC& dc, const std::vector<P64>& p)
{
    RECT lim;
    if (!LimitFor(dc, &lim))
        return TRUE;
    StrokePath(dc, CurrentPen(dc), p, false, lim);
    return TRUE;
}

// ---------------------------------------------------------------------------
// 4. Box shapes
// ---------------------------------------------------------------------------

enum class Kind { Rect, Ellipse, RoundRect, Pie, Chord, Arc };

struct BoxShape {
    explicit BoxShape(Kind k) : kind(k) {}
    Kind kind;
    i64 cw = 0, ch = 0;   // round rectangle corner ellipse
    P64 start, end;       // pie, chord, arc rays (device)
};

// The rows of a shape: at most two disjoint runs per row, rows in order.
void ShapeSpans(const BoxShape& s, const Box& b, i64 cw, i64 ch, const RECT& lim, std::vector<Span>& spans)
{
    switch (s.kind) {
    case Kind::Rect: scan::RoundRect(b, 0, 0, lim, spans); break;
    case Kind::Ellipse:
    case Kind::Arc: scan::Ellipse(b, lim, spans); break;
    case Kind::RoundRect: scan::RoundRect(b, cw, ch, lim, spans); break;
    case Kind::Pie: scan::Pie(b, s.start, s.end, lim, spans); break;
    case Kind::Chord: scan::Chord(b, s.start, s.end, lim, spans); break;
    }
}

// What BoundarySpans makes of a rectangle's rows (clipped to lim), written out: the first
// and last rows and rows of at most two pixels are outline, the others have an outline
// pixel at either end around their interior.
void RectBoundary(const Box& b, const RECT& lim, std::vector<Span>& outline, std::vector<Span>* interior)
{
    const i64 l = std::max<i64>(b.l, lim.left), t = std::max<i64>(b.t, lim.top);
    const i64 r = std::min<i64>(b.r, lim.right), bottom = std::min<i64>(b.b, lim.bottom);
    if (l >= r || t >= bottom)
        return;
    const int L = int(l), R = int(r);
    for (i64 y = t; y < bottom; ++y) {
        if (y == t || y == bottom - 1 || R - L <= 2) {
            outline.push_back(Span{int(y), L, R});
            continue;
        }
        outline.push_back(Span{int(y), L, L + 1});
        outline.push_back(Span{int(y), R - 1, R});
        if (interior)
            interior->push_back(Span{int(y), L + 1, R - 1});
    }
}

Region ShapeRegion(const BoxShape& s, const Box& b, i64 cw, i64 ch, const RECT& lim)
{
    if (s.kind == Kind::Rect)
        return RectRegion(b.l, b.t, b.r, b.b, lim);
    std::vector<Span> spans;
    ShapeSpans(s, b, cw, ch, lim, spans);
    return Region::FromSpans(std::move(spans));
}

// The rows that can hold pixels of the ellipse of `ext` inside the wedge from the centre
// of box along the counter-clockwise sweep from the ray through s to the ray through e
// (with the centre for pies), plus a margin: lim narrowed to them. The extremes of such
// a piece lie at the centre, where the rays meet the ellipse, or at the ellipse's top
// and bottom when the sweep passes them.
RECT SweepRows(const Box& box, const Box& ext, P64 s, P64 e, bool withCentre, const RECT& lim)
{
    const double cx = double(box.l + box.r) / 2, cy = double(box.t + box.b) / 2;
    const double a = double(ext.r - ext.l) / 2, b = double(ext.b - ext.t) / 2;
    if (!(a > 0 && b > 0))
        return lim;
    constexpr double kTurn = 2 * M_PI;
    auto angle = [&](P64 p) { return std::atan2(cy - double(p.y), double(p.x) - cx); };
    auto hitY = [&](P64 p) {
        const double dx = double(p.x) - cx, dy = cy - double(p.y);
        const double k = std::sqrt(dx * dx / (a * a) + dy * dy / (b * b));
        return k > 0 ? cy - dy / k : cy;
    };
    auto turn = [&](double d) {
        d = std::fmod(d, kTurn);
        return d < 0 ? d + kTurn : d;
    };
    const double from = angle(s), sweep = turn(angle(e) - from);
    auto passes = [&](double phi) {
        const double d = turn(phi - from);
        return d <= sweep + 1e-6 || d >= kTurn - 1e-6;
    };
    double lo = std::min(hitY(s), hitY(e)), hi = std::max(hitY(s), hitY(e));
    if (withCentre) {
        lo = std::min(lo, cy);
        hi = std::max(hi, cy);
    }
    if (passes(M_PI / 2))
        lo = std::min(lo, cy - b);
    if (passes(-M_PI / 2))
        hi = std::max(hi, cy + b);
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return lim;
    RECT out = lim;
    out.top = LONG(std::clamp<double>(std::floor(lo) - 3, lim.top, lim.bottom));
    out.bottom = LONG(std::clamp<double>(std::ceil(hi) + 4, out.top, lim.bottom));
    return out;
}

BOOL DrawBoxShape(HDC hdc, BoxShape drawn, int l, int t, int r, int b)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    RECT lim;
    if (!LimitFor(*dc, &lim))
        return TRUE;
    P64 a = Dev(*dc, std::min(l, r), std::min(t, b)), z = Dev(*dc, std::max(l, r), std::max(t, b));
    Box box{a.x, a.y, z.x, z.y};
    const PenObj& pen = CurrentPen(*dc);
    const bool filled = drawn.kind != Kind::Arc;
    Ink brush = filled ? BrushInk(*dc, dc->state.brush, dc->state.rop2) : Ink{};
    const i64 cx2 = box.l + box.r, cy2 = box.t + box.b;
    double startAngle = 0;   // for styled outlines
    if ((drawn.kind == Kind::Pie || drawn.kind == Kind::Chord || drawn.kind == Kind::Arc) && StyleRuns(pen))
        startAngle = std::atan2(double(cy2 - 2 * drawn.start.y), double(2 * drawn.start.x - cx2));

    if (IsNullPen(pen)) {
        // Without a pen the interior alone is painted: one pixel smaller on the right
        // and at the bottom.
        // The runs are disjoint, so they are painted as they come.
        if (filled && !brush.none) {
            Pooled list;
            std::vector<Span>& spans = *list;
            ShapeSpans(drawn, Box{box.l, box.t, box.r - 1, box.b - 1}, drawn.cw, drawn.ch, lim, spans);
            PaintDeviceSpans(*dc, spans, brush);
        }
        return TRUE;
    }
    const i64 w = pen.width;   // 64 bits: box and pen sizes meet near 2^31
    const scan::Sector sector(box, drawn.start, drawn.end);
    // A pie whose rays coincide (neither point at the centre) still draws its radius.
    auto atCentre = [&](const P64& p) { return 2 * p.x == cx2 && 2 * p.y == cy2; };
    const bool pieRadius =
        drawn.kind == Kind::Pie && sector.full && !atCentre(drawn.start) && !atCentre(drawn.end);

    const bool styledRect = drawn.kind == Kind::Rect && StyleRuns(pen) && box.r - box.l >= 2 && box.b - box.t >= 2;
    if (w == 1 && !scan::g_shapeReference && !styledRect && !pieRadius) {
        // The same pixels as the region path below, kept as sorted span lists.
        Pooled shapeList, outlineList, interiorList;
        std::vector<Span>& shape = *shapeList;
        std::vector<Span>& outline = *outlineList;
        std::vector<Span>& interior = *interiorList;
        const bool swept = !sector.full && (drawn.kind == Kind::Arc || drawn.kind == Kind::Pie || drawn.kind == Kind::Chord);
        const RECT rows = swept ? SweepRows(box, box, drawn.start, drawn.end, drawn.kind != Kind::Chord, lim) : lim;
        if (drawn.kind == Kind::Rect) {
            RectBoundary(box, lim, outline, filled && !brush.none ? &interior : nullptr);
        } else {
            ShapeSpans(drawn, box, drawn.cw, drawn.ch, rows, shape);
            scan::NormalizeSpans(shape);
            scan::BoundarySpans(shape, outline, filled && !brush.none ? &interior : nullptr);
        }
        if (drawn.kind == Kind::Arc && !sector.full) {
            KeepSide(outline, sector);
        }
        if (filled && !brush.none)
            PaintDeviceSpans(*dc, interior, brush);
        if (StyleRuns(pen))
            PaintOutline(*dc, pen, Region::FromSpans(std::move(outline)), cx2, cy2, startAngle);
        else
            PaintDeviceSpans(*dc, outline, PenInk(*dc, pen));
        return TRUE;
    }
    if (w == 1) {
        Region shape = ShapeRegion(drawn, box, drawn.cw, drawn.ch, lim);
        Region outline;
        if (drawn.kind == Kind::Arc) {
            outline = FilterRegion(scan::Boundary(shape), [&](int x, int y) { return sector.Contains(x, y); });
        } else if (styledRect) {
            // Styled rectangle: the dashes start at the top-right corner and run round
            // anticlockwise (top edge leftwards, left, bottom, right edge upwards).
            PaintDeviceRegion(*dc, shape - scan::Boundary(shape), brush);
            std::vector<P64> ring{{box.r - 1, box.t}, {box.l, box.t}, {box.l, box.b - 1}, {box.r - 1, box.b - 1}};
            StrokePath(*dc, pen, ring, true, lim);
            return TRUE;
        } else {
            outline = scan::Boundary(shape);
            if (pieRadius) {
                // Equal rays: the whole ellipse and the radius to the start point.
                std::vector<Span> radius;
                scan::Line(BoxCentre(cx2, cy2), scan::RayPoint(box, drawn.start), lim, radius);
                outline |= Region::FromSpans(std::move(radius));
            }
        }
        if (filled)
            PaintDeviceRegion(*dc, shape - outline, brush);
        PaintOutline(*dc, pen, outline, cx2, cy2, startAngle);
        return TRUE;
    }

    // Wide pens: a band between an outer and an inner shape, centred on the outline
    // (or inside the box for PS_INSIDEFRAME).
    bool inside = pen.style == PS_INSIDEFRAME;
    Box outer = inside ? box : Box{box.l - w / 2, box.t - w / 2, box.r + (w - 1) / 2, box.b + (w - 1) / 2};
    Box inner = inside ? Box{box.l + w, box.t + w, box.r - w, box.b - w}
                       : Box{box.l + (w + 1) / 2, box.t + (w + 1) / 2, box.r - 1 - w / 2, box.b - 1 - w / 2};
    i64 ocw = inside ? drawn.cw : drawn.cw + (w - 1), och = inside ? drawn.ch : drawn.ch + (w - 1);
    i64 icw = std::max<i64>(0, drawn.cw - (inside ? 2 * w : w + 1));
    i64 ich = std::max<i64>(0, drawn.ch - (inside ? 2 * w : w + 1));
    if (!scan::g_shapeReference) {
        // The same band and interior as below, as sorted span lists.
        const bool hasInner = inner.l < inner.r && inner.t < inner.b;
        Pooled bandList, fillList;
        std::vector<Span>& band = *bandList;
        std::vector<Span>& fill = *fillList;
        BoxShape ring = drawn;
        if (drawn.kind != Kind::RoundRect)
            ring.kind = Kind::Ellipse;
        if (drawn.kind == Kind::Rect) {
            Box p = inside ? Box{box.l + w / 2, box.t + w / 2, box.r - 1 - (w - 1) / 2, box.b - 1 - (w - 1) / 2}
                           : Box{box.l, box.t, box.r - 1, box.b - 1};
            const P64 path[] = {{p.l, p.t}, {p.r, p.t}, {p.r, p.b}, {p.l, p.b}};
            PathSpans(path, 4, true, pen.width, lim, band);
            scan::NormalizeSpans(band);
        } else {
            Pooled outerList;
            std::vector<Span>& o = *outerList;
            // Arcs and pies need only the rows of their sweep (their straight parts and
            // caps are added below over the whole limit).
            const bool swept = !sector.full && (drawn.kind == Kind::Arc || drawn.kind == Kind::Pie);
            const RECT rows = swept ? SweepRows(box, outer, drawn.start, drawn.end, true, lim) : lim;
            ShapeSpans(ring, outer, ocw, och, rows, o);
            scan::NormalizeSpans(o);
            if (hasInner) {
                Pooled innerList;
                std::vector<Span>& in = *innerList;
                ShapeSpans(ring, inner, icw, ich, rows, in);
                scan::NormalizeSpans(in);
                scan::SubtractSpans(o, in, band);
            } else {
                band.swap(o);
            }
            if ((drawn.kind == Kind::Pie || drawn.kind == Kind::Arc) && !sector.full)
                KeepSide(band, sector);
            else if (drawn.kind == Kind::Chord)
                KeepSide(band, scan::ChordSide(box, drawn.start, drawn.end));
            bool more = false;
            if (drawn.kind == Kind::Arc && !sector.full) {
                P64 ps = scan::RayPoint(box, drawn.start), pe = scan::RayPoint(box, drawn.end);
                scan::WideLine(ps, ps, pen.width, lim, band);
                scan::WideLine(pe, pe, pen.width, lim, band);
                more = true;
            }
            if (((drawn.kind == Kind::Pie || drawn.kind == Kind::Chord) && !sector.full) || pieRadius) {
                P64 ps = scan::RayPoint(box, drawn.start), pe = scan::RayPoint(box, drawn.end);
                P64 c = BoxCentre(cx2, cy2);
                if (drawn.kind == Kind::Pie) {
                    scan::WideLine(c, ps, pen.width, lim, band);
                    if (!sector.full)
                        scan::WideLine(c, pe, pen.width, lim, band);
                } else {
                    scan::WideLine(ps, pe, pen.width, lim, band);
                }
                more = true;
            }
            // The interior is cut from a sorted band; a band painted alone may overlap
            // its caps and straight parts when a second coat changes nothing.
            const bool cut = filled && hasInner && !brush.none && !Overwrites(PenInk(*dc, pen));
            if (more && (cut || !Idempotent(PenInk(*dc, pen))))
                scan::NormalizeSpans(band);
        }
        if (filled && hasInner && !brush.none) {
            BoxShape in = drawn;
            if ((drawn.kind == Kind::Pie || drawn.kind == Kind::Chord) && sector.full)
                in.kind = Kind::Ellipse;
            Pooled insideList;
            std::vector<Span>& is = *insideList;
            ShapeSpans(in, inner, icw, ich, lim, is);
            scan::NormalizeSpans(is);
            if (Overwrites(PenInk(*dc, pen))) {
                PaintDeviceSpans(*dc, is, brush);
            } else {
                scan::SubtractSpans(is, band, fill);
                PaintDeviceSpans(*dc, fill, brush);
            }
        }
        PaintDeviceSpans(*dc, band, PenInk(*dc, pen));
        return TRUE;
    }
    Region outline;
    if (drawn.kind == Kind::Rect) {
        // Rectangles stroke their path with round joins.
        Box p = inside ? Box{box.l + w / 2, box.t + w / 2, box.r - 1 - (w - 1) / 2, box.b - 1 - (w - 1) / 2}
                       : Box{box.l, box.t, box.r - 1, box.b - 1};
        std::vector<P64> ring{{p.l, p.t}, {p.r, p.t}, {p.r, p.b}, {p.l, p.b}};
        outline = PathPixels(ring, true, pen.width, lim);
    } else {
        BoxShape ring = drawn;
        if (drawn.kind != Kind::RoundRect)
            ring.kind = Kind::Ellipse;
        Region band = ShapeRegion(ring, outer, ocw, och, lim);
        if (inner.l < inner.r && inner.t < inner.b)
            band -= ShapeRegion(ring, inner, icw, ich, lim);
        if (drawn.kind == Kind::Pie || drawn.kind == Kind::Arc) {
            outline = FilterRegion(band, [&](int x, int y) { return sector.Contains(x, y); });
        } else if (drawn.kind == Kind::Chord) {
            scan::ChordSide side(box, drawn.start, drawn.end);
            outline = FilterRegion(band, [&](int x, int y) { return side.Contains(x, y); });
        } else {
            outline = band;
        }
        if (drawn.kind == Kind::Arc && !sector.full) {
            // Round caps at both ends of the arc, as wide lines have.
            std::vector<Span> caps;
            P64 ps = scan::RayPoint(box, drawn.start), pe = scan::RayPoint(box, drawn.end);
            scan::WideLine(ps, ps, pen.width, lim, caps);
            scan::WideLine(pe, pe, pen.width, lim, caps);
            outline |= Region::FromSpans(std::move(caps));
        }
        if (((drawn.kind == Kind::Pie || drawn.kind == Kind::Chord) && !sector.full) || pieRadius) {
            P64 ps = scan::RayPoint(box, drawn.start), pe = scan::RayPoint(box, drawn.end);
            P64 c = BoxCentre(cx2, cy2);
            std::vector<Span> lines;
            if (drawn.kind == Kind::Pie) {
                scan::WideLine(c, ps, pen.width, lim, lines);
                if (!sector.full)
                    scan::WideLine(c, pe, pen.width, lim, lines);
            } else {
                scan::WideLine(ps, pe, pen.width, lim, lines);
            }
            outline |= Region::FromSpans(std::move(lines));
        }
    }
    if (filled && inner.l < inner.r && inner.t < inner.b) {
        // The interior is the shape inside the band; with the band it covers the outer
        // shape without gaps, and never reaches past the pen.
        // Rays that coincide for the box stay coincident: the inner box's centre may
        // differ by half a pixel, which would turn them into a sliver.
        BoxShape in = drawn;
        if ((drawn.kind == Kind::Pie || drawn.kind == Kind::Chord) && sector.full)
            in.kind = Kind::Ellipse;
        PaintDeviceRegion(*dc, ShapeRegion(in, inner, icw, ich, lim) - outline, brush);
    }
    PaintDeviceRegion(*dc, outline, PenInk(*dc, pen));
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->state.curPos;
    dc->state.curPos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    POINT from = dc->state.curPos;
    dc->state.curPos = POINT{x, y};
    return DrawPolyline(*dc, {Dev(*dc, from.x, from.y), Dev(*dc, x, y)});
}

BOOL Polyline(HDC hdc, const POINT* pts, int n)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !pts || n < 2)
        return FALSE;
    std::vector<P64> p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p[std::size_t(i)] = Dev(*dc, pts[i].x, pts[i].y);
    return DrawPolyline(*dc, p);
}

BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !pts || n == 0)
        return FALSE;
    std::vector<P64> p;
    p.reserve(n + 1);
    p.push_back(Dev(*dc, dc->state.curPos.x, dc->state.curPos.y));
    for (DWORD i = 0; i < n; ++i)
        p.push_back(Dev(*dc, pts[i].x, pts[i].y));
    dc->state.curPos = pts[n - 1];
    return DrawPolyline(*dc, p);
}

BOOL Polygon(HDC hdc, const POINT* pts, int n) { return DrawPolygons(hdc, pts, &n, 1); }

BOOL PolyPolygon(HDC hdc, const POINT* pts, const int* counts, int polys)
{
    return DrawPolygons(hdc, pts, counts, polys);
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) { return DrawBoxShape(hdc, BoxShape(Kind::Rect), l, t, r, b); }

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) { return DrawBoxShape(hdc, BoxShape(Kind::Ellipse), l, t, r, b); }

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h)
{
    BoxShape s(Kind::RoundRect);
    s.cw = std::llabs(i64(w));
    s.ch = std::llabs(i64(h));
    return DrawBoxShape(hdc, s, l, t, r, b);
}

namespace {

BOOL ArcLike(HDC hdc, Kind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    BoxShape s(kind);
    s.start = Dev(*dc, xs, ys);
    s.end = Dev(*dc, xe, ye);
    return DrawBoxShape(hdc, s, l, t, r, b);
}

}  // namespace

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcLike(hdc, Kind::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcLike(hdc, Kind::Pie, l, t, r, b, xs, ys, xe, ye);
}

BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcLike(hdc, Kind::Chord, l, t, r, b, xs, ys, xe, ye);
}
