// The shared scan converter. Rules: docs/pixel-contract.md.
//
// Sections:
//   1. Integer helpers
//   2. Ellipses and round rectangles
//   3. Polygons
//   4. Sectors, pies and chords
//   5. Outlines
//   6. Lines (cosmetic and wide)
//   7. Span lists
#include "foundation/winapi/gdi/raster_scan.h"

#include <algorithm>
#include <cmath>

namespace gdi::scan {

using i128 = __int128;
using u128 = unsigned __int128;

// ---------------------------------------------------------------------------
// 1. Integer helpers
// ---------------------------------------------------------------------------

namespace {

i128 FloorDiv(i128 a, i128 b)
{
    if (a == i128(i64(a)) && b == i128(i64(b)) && i64(b) != -1) {
        // The common case, in 64-bit arithmetic.
        i64 x = i64(a), y = i64(b), q = x / y;
        if ((x % y != 0) && ((x < 0) != (y < 0)))
            --q;
        return q;
    }
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

i128 CeilDiv(i128 a, i128 b) { return -FloorDiv(-a, b); }

void Emit(std::vector<Span>& out, i64 y, i64 x0, i64 x1, const RECT& limit)
{
    if (y < limit.top || y >= limit.bottom)
        return;
    x0 = std::max<i64>(x0, limit.left);
    x1 = std::min<i64>(x1, limit.right);
    if (x0 < x1)
        out.push_back(Span{int(y), int(x0), int(x1)});
}

// First column (from 0) of row jj of the ellipse inscribed in a W x H box; the row
// covers [first, W - first). Pixel centres inside or on the ellipse count.
i64 EllipseRowStart(i64 W, i64 H, i64 jj)
{
    i64 v = 2 * jj + 1 - H;   // doubled vertical distance of the row centre from the centre
    if (W < (i64(1) << 15) && H < (i64(1) << 15)) {
        // The same test in 64 bits: every product is below 2^60.
        const std::uint64_t d = std::uint64_t(H * H - v * v);
        const std::uint64_t q = std::uint64_t(W) * std::uint64_t(W) * d;
        const std::uint64_t h2 = std::uint64_t(H) * std::uint64_t(H);
        i64 u = i64(double(W) * std::sqrt(double(d)) / double(H));
        if (u < 0)
            u = 0;
        while (u > 0 && std::uint64_t(u) * std::uint64_t(u) * h2 > q)
            --u;
        while (std::uint64_t(u + 1) * std::uint64_t(u + 1) * h2 <= q)
            ++u;
        return (W - u) >> 1;
    }
    if (W < (i64(1) << 31) && H < (i64(1) << 31)) {
        // Largest u with u^2 H^2 <= W^2 (H^2 - v^2): estimated in doubles, then made
        // exact with integer products (all below 2^124).
        u128 d = u128(i128(H) * H - i128(v) * v);
        u128 q = u128(W) * u128(W) * d;
        u128 h2 = u128(H) * u128(H);
        i64 u = i64(double(W) * std::sqrt(double(d)) / double(H));
        if (u < 0)
            u = 0;
        while (u > 0 && u128(u) * u128(u) * h2 > q)
            --u;
        while (u128(u + 1) * u128(u + 1) * h2 <= q)
            ++u;
        return (W - 1 - u + 1) >> 1;   // ceil((W - 1 - u) / 2)
    }
    long double fy = (long double)v / (long double)H;
    long double umax = std::floor((long double)W * std::sqrt(std::max<long double>(0, 1 - fy * fy)));
    return i64(std::ceil(((long double)W - 1 - umax) / 2));
}

}  // namespace

RECT Unlimited()
{
    constexpr LONG k = LONG(1) << 28;
    return RECT{-k, -k, k, k};
}

// ---------------------------------------------------------------------------
// 2. Ellipses and round rectangles
// ---------------------------------------------------------------------------

void Ellipse(const Box& box, const RECT& limit, std::vector<Span>& out)
{
    RoundRect(box, box.r - box.l, box.b - box.t, limit, out);
}

void RoundRect(const Box& box, i64 cw, i64 ch, const RECT& limit, std::vector<Span>& out)
{
    i64 W = box.r - box.l, H = box.b - box.t;
    if (W <= 0 || H <= 0)
        return;
    cw = std::min(cw, W);
    ch = std::min(ch, H);
    bool square = cw <= 0 || ch <= 0;
    i64 y0 = std::max<i64>(box.t, limit.top), y1 = std::min<i64>(box.b, limit.bottom);
    if (y0 >= y1)
        return;
    out.reserve(out.size() + std::size_t(y1 - y0));
    i64 half = square ? 0 : ch / 2;
    // Row jj of the bottom corners is row H - 1 - jj of the top ones, mirrored: the
    // insets of the top rows seen are kept for them.
    constexpr std::size_t kLocal = 128;
    i64 local[kLocal];
    std::vector<i64> heap;
    i64* top = nullptr;
    i64 topFrom = 0, topSize = 0;
    if (half > 0) {
        i64 a = y0 - box.t, b = y1 - 1 - box.t;   // rows seen, relative to the box
        i64 lo = std::min(a, H - 1 - b), hi = std::max(b, H - 1 - a);
        lo = std::max<i64>(lo, 0);
        hi = std::min<i64>(hi, half - 1);
        if (lo <= hi && hi - lo < (i64(1) << 16)) {
            topFrom = lo;
            topSize = hi - lo + 1;
            if (std::size_t(topSize) <= kLocal) {
                top = local;
            } else {
                heap.resize(std::size_t(topSize));
                top = heap.data();
            }
            std::fill(top, top + topSize, i64(-1));
        }
    }
    auto corner = [&](i64 k) {
        if (k >= topFrom && k - topFrom < topSize) {
            i64& c = top[std::size_t(k - topFrom)];
            if (c < 0)
                c = EllipseRowStart(cw, ch, k);
            return c;
        }
        return EllipseRowStart(cw, ch, k);
    };
    for (i64 y = y0; y < y1; ++y) {
        i64 jj = y - box.t;
        i64 inset = 0;
        if (!square) {
            if (jj < half)
                inset = corner(jj);
            else if (jj >= H - half)
                inset = corner(H - 1 - jj);
        }
        Emit(out, y, box.l + inset, box.r - inset, limit);
    }
}

// ---------------------------------------------------------------------------
// 3. Polygons
// ---------------------------------------------------------------------------

namespace {

struct Edge {
    i64 x0, y0, x1, y1;   // y0 < y1
    int dir;              // +1 downwards as given, -1 upwards
    // Column of the first pixel at or right of the edge on the current row, kept as
    // q = ceil(num / dy) with num = q * dy - r, 0 <= r < dy, stepped row by row.
    i64 q = 0, r = 0, dq = 0, dr = 0;
};

void StartEdge(Edge& e, i64 y)
{
    i64 dy = e.y1 - e.y0, dx = e.x1 - e.x0;
    i128 num = i128(e.x0) * dy + i128(y - e.y0) * dx;
    i128 q = CeilDiv(num, dy);
    e.q = i64(q);
    e.r = i64(q * dy - num);
    e.dq = dx / dy;   // truncated; dr keeps the rest
    e.dr = dx % dy;
}

void StepEdge(Edge& e)
{
    i64 dy = e.y1 - e.y0;
    // num grows by dx = dq * dy + dr.
    e.q += e.dq;
    e.r -= e.dr;
    if (e.r < 0) {
        e.q += 1;
        e.r += dy;
    } else if (e.r >= dy) {
        e.q -= 1;
        e.r -= dy;
    }
}

}  // namespace

void Polygons(const std::vector<P64>& pts, const std::vector<int>& counts, int mode,
              const RECT& limit, std::vector<Span>& out)
{
    // Kept from call to call (scan conversion does not nest): small polygons are
    // common and their lists would cost more to allocate than to fill.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<Edge*> active;
    edges.clear();
    active.clear();
    struct Release {
        ~Release()
        {
            if (edges.capacity() > 4096) {
                edges = {};
                active = {};
            }
        }
    } release;
    std::size_t at = 0;
    for (int n : counts) {
        if (n < 2 || at + std::size_t(n) > pts.size())
            return;
        for (int i = 0; i < n; ++i) {
            P64 a = pts[at + std::size_t(i)], b = pts[at + std::size_t((i + 1) % n)];
            if (a.y == b.y)
                continue;
            if (a.y < b.y)
                edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
        }
        at += std::size_t(n);
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    i64 ymin = edges.front().y0, ymax = ymin;
    for (const Edge& e : edges)
        ymax = std::max(ymax, e.y1);
    i64 y0 = std::max<i64>(ymin, limit.top), y1 = std::min<i64>(ymax, limit.bottom);

    std::size_t next = 0;
    constexpr i64 kNever = INT64_MAX;
    i64 nextEnd = kNever;   // the first row at which an active edge ends
    for (i64 y = y0; y < y1; ++y) {
        while (next < edges.size() && edges[next].y0 <= y) {
            if (edges[next].y1 > y) {
                StartEdge(edges[next], y);
                active.push_back(&edges[next]);
                nextEnd = std::min(nextEnd, edges[next].y1);
            }
            ++next;
        }
        if (nextEnd <= y) {
            nextEnd = kNever;
            std::size_t n = 0;
            for (Edge* e : active)
                if (e->y1 > y) {
                    active[n++] = e;
                    nextEnd = std::min(nextEnd, e->y1);
                }
            active.resize(n);
        }
        // The active list stays sorted by column from row to row, so an insertion
        // sort has little to do.
        for (std::size_t i = 1; i < active.size(); ++i)
            for (std::size_t j = i; j > 0 && active[j]->q < active[j - 1]->q; --j)
                std::swap(active[j], active[j - 1]);
        int wind = 0;
        for (std::size_t i = 0; i + 1 < active.size(); ++i) {
            wind += mode == 2 ? active[i]->dir : 1;
            bool inside = mode == 2 ? wind != 0 : (wind & 1) != 0;
            const i64 xa = active[i]->q, xb = active[i + 1]->q;
            if (inside && xa < xb) {
                if (!out.empty() && out.back().y == y && out.back().x1 >= xa)
                    out.back().x1 = int(std::min<i64>(xb, limit.right));
                else
                    Emit(out, y, xa, xb, limit);
            }
        }
        for (Edge* e : active)
            StepEdge(*e);
    }
}

// ---------------------------------------------------------------------------
// 4. Sectors, pies and chords
// ---------------------------------------------------------------------------

Sector::Sector(const Box& box, P64 start, P64 end)
{
    cx2 = box.l + box.r;
    cy2 = box.t + box.b;
    sx = 2 * start.x - cx2;
    sy = cy2 - 2 * start.y;
    ex = 2 * end.x - cx2;
    ey = cy2 - 2 * end.y;
    constexpr i64 kSmall = i64(1) << 30;
    auto isSmall = [](i64 v) { return v > -kSmall && v < kSmall; };
    small = isSmall(cx2) && isSmall(cy2) && isSmall(sx) && isSmall(sy) && isSmall(ex) && isSmall(ey);
    i128 cr = i128(sx) * ey - i128(sy) * ex;
    i128 dot = i128(sx) * ex + i128(sy) * ey;
    if ((sx == 0 && sy == 0) || (ex == 0 && ey == 0))
        full = true;
    else if (cr > 0)
        kind = 1;   // less than half a turn
    else if (cr < 0)
        kind = 2;   // more than half a turn
    else if (dot > 0)
        full = true;
    else
        kind = 3;   // exactly half a turn
}

bool Sector::Contains(i64 x, i64 y) const
{
    if (full)
        return true;
    i64 px = 2 * x + 1 - cx2, py = cy2 - (2 * y + 1);
    i128 cs = i128(sx) * py - i128(sy) * px;   // start x p
    i128 ce = i128(px) * ey - i128(py) * ex;   // p x end
    switch (kind) {
    case 1: return cs >= 0 && ce >= 0;
    case 2: return !(cs < 0 && ce < 0);
    default: return cs >= 0;
    }
}

namespace {

constexpr i64 kNegInf = INT64_MIN / 4, kPosInf = INT64_MAX / 4;

struct Range {
    i64 lo = kNegInf, hi = kPosInf;   // inclusive; lo > hi = empty
};

// x with k * x <= c (k != 0).
Range AtMost(i128 k, i128 c)
{
    Range r;
    if (k > 0)
        r.hi = i64(std::clamp<i128>(FloorDiv(c, k), kNegInf, kPosInf));
    else
        r.lo = i64(std::clamp<i128>(CeilDiv(c, k), kNegInf, kPosInf));
    return r;
}

i64 FloorDiv64(i64 a, i64 b)
{
    i64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// AtMost for operands below 2^62 (k != 0).
Range AtMost64(i64 k, i64 c)
{
    Range r;
    if (k > 0)
        r.hi = std::clamp<i64>(FloorDiv64(c, k), kNegInf, kPosInf);
    else
        r.lo = std::clamp<i64>(-FloorDiv64(-c, k), kNegInf, kPosInf);
    return r;
}

void EmitRange(std::vector<Span>& out, i64 y, i64 x0, i64 x1, Range r)
{
    i64 a = std::max(x0, r.lo), b = std::min(x1 - 1, r.hi);
    if (a <= b)
        out.push_back(Span{int(y), int(a), int(b + 1)});
}

}  // namespace

void Sector::Ranges(i64 y, i64 x0, i64 x1, std::vector<Span>& out) const
{
    if (full) {
        out.push_back(Span{int(y), int(x0), int(x1)});
        return;
    }
    Range a, b;
    const i64 py64 = cy2 - (2 * y + 1);
    constexpr i64 kSmall = i64(1) << 30;
    if (rowKnown_ && row_ == y) {
        a = Range{aLo_, aHi_};
        b = Range{bLo_, bHi_};
    } else if (small && py64 > -kSmall && py64 < kSmall) {
        // The same bounds in 64 bits: every product is below 2^61.
        if (sy == 0) {
            if (sx * py64 < 0)
                a.lo = kPosInf, a.hi = kNegInf;
        } else {
            a = AtMost64(2 * sy, sx * py64 - sy * (1 - cx2));
        }
        if (ey == 0) {
            if (-py64 * ex < 0)
                b.lo = kPosInf, b.hi = kNegInf;
        } else {
            b = AtMost64(-2 * ey, (1 - cx2) * ey - py64 * ex);
        }
    } else {
        i128 py = py64;
        // start x p >= 0:  sx py - sy (2x + 1 - cx2) >= 0  <=>  2 sy x <= sx py - sy (1 - cx2)
        if (sy == 0) {
            if (i128(sx) * py < 0)
                a.lo = kPosInf, a.hi = kNegInf;
        } else {
            a = AtMost(2 * i128(sy), i128(sx) * py - i128(sy) * (1 - cx2));
        }
        // p x end >= 0:  (2x + 1 - cx2) ey - py ex >= 0  <=>  -2 ey x <= (1 - cx2) ey - py ex
        if (ey == 0) {
            if (-py * ex < 0)
                b.lo = kPosInf, b.hi = kNegInf;
        } else {
            b = AtMost(-2 * i128(ey), i128(1 - cx2) * ey - py * ex);
        }
    }
    rowKnown_ = true;
    row_ = y;
    aLo_ = a.lo, aHi_ = a.hi, bLo_ = b.lo, bHi_ = b.hi;
    switch (kind) {
    case 1: EmitRange(out, y, x0, x1, Range{std::max(a.lo, b.lo), std::min(a.hi, b.hi)}); return;
    case 2: {
        // Union of two half-rows: either may be empty, each is open at one end.
        bool ea = a.lo > a.hi, eb = b.lo > b.hi;
        if (ea || eb) {
            if (!ea)
                EmitRange(out, y, x0, x1, a);
            if (!eb)
                EmitRange(out, y, x0, x1, b);
            return;
        }
        if (a.lo > b.lo)
            std::swap(a, b);
        if (b.lo <= a.hi + 1) {
            EmitRange(out, y, x0, x1, Range{a.lo, std::max(a.hi, b.hi)});
        } else {
            std::size_t before = out.size();
            EmitRange(out, y, x0, x1, a);
            EmitRange(out, y, x0, x1, b);
            (void)before;
        }
        return;
    }
    default: EmitRange(out, y, x0, x1, a); return;
    }
}

void Pie(const Box& box, P64 start, P64 end, const RECT& limit, std::vector<Span>& out)
{
    std::vector<Span> e;
    Ellipse(box, limit, e);
    Sector sec(box, start, end);
    if (sec.full) {
        out.insert(out.end(), e.begin(), e.end());
        return;
    }
    for (const Span& sp : e)
        sec.Ranges(sp.y, sp.x0, sp.x1, out);
}

namespace {

// Where the ray from the centre through p meets the ellipse, relative to the centre,
// y pointing up, in edge units.
void RayHit(const Box& box, P64 p, double* hx, double* hy)
{
    double a = double(box.r - box.l) / 2, b = double(box.b - box.t) / 2;
    double dx = double(2 * p.x - (box.l + box.r)) / 2, dy = double((box.t + box.b) - 2 * p.y) / 2;
    double k = std::sqrt(dx * dx / (a * a) + dy * dy / (b * b));
    if (k == 0 || a == 0 || b == 0) {
        *hx = *hy = 0;
        return;
    }
    *hx = dx / k;
    *hy = dy / k;
}

}  // namespace

ChordSide::ChordSide(const Box& box, P64 start, P64 end)
{
    full = Sector(box, start, end).full;
    double ex, ey;
    RayHit(box, start, &sx, &sy);
    RayHit(box, end, &ex, &ey);
    cx = double(box.l + box.r) / 2;
    cy = double(box.t + box.b) / 2;
    ux = ex - sx;
    uy = ey - sy;
}

bool ChordSide::Contains(i64 x, i64 y) const
{
    if (full)
        return true;
    double px = double(x) + 0.5 - cx, py = cy - (double(y) + 0.5);
    return ux * (py - sy) - uy * (px - sx) <= 1e-9;
}

void ChordSide::Ranges(i64 y, i64 x0, i64 x1, std::vector<Span>& out) const
{
    if (full || x0 >= x1) {
        if (x0 < x1)
            out.push_back(Span{int(y), int(x0), int(x1)});
        return;
    }
    // Linear in x along the row: the boundary estimated in doubles, then settled with
    // Contains itself so both agree on every pixel.
    if (std::fabs(uy) < 1e-300) {
        if (Contains(x0, y))
            out.push_back(Span{int(y), int(x0), int(x1)});
        return;
    }
    double py = cy - (double(y) + 0.5);
    // ux (py - sy) - uy (x + 0.5 - cx - sx) <= 0  <=>  x (>= or <=) bound
    double bound = (ux * (py - sy)) / uy + cx + sx - 0.5;
    bool keepRight = uy > 0;   // -uy x is decreasing: the right part is inside
    double cb = std::clamp(bound, double(x0) - 2, double(x1) + 2);
    i64 b = i64(std::floor(cb));
    if (keepRight) {
        // First inside column.
        while (b > x0 && Contains(b - 1, y))
            --b;
        while (b < x1 && !Contains(b, y))
            ++b;
        if (b < x1)
            out.push_back(Span{int(y), int(std::max(b, x0)), int(x1)});
    } else {
        // Last inside column.
        while (b < x1 - 1 && Contains(b + 1, y))
            ++b;
        while (b >= x0 && !Contains(b, y))
            --b;
        if (b >= x0)
            out.push_back(Span{int(y), int(x0), int(std::min(b, x1 - 1) + 1)});
    }
}

void Chord(const Box& box, P64 start, P64 end, const RECT& limit, std::vector<Span>& out)
{
    std::vector<Span> e;
    Ellipse(box, limit, e);
    ChordSide side(box, start, end);
    if (side.full) {
        out.insert(out.end(), e.begin(), e.end());
        return;
    }
    for (const Span& sp : e)
        side.Ranges(sp.y, sp.x0, sp.x1, out);
}

P64 RayPoint(const Box& box, P64 p)
{
    double hx, hy;
    RayHit(box, p, &hx, &hy);
    // Back to pixel coordinates: edge x = pixel x + 0.5.
    double cx = double(box.l + box.r) / 2, cy = double(box.t + box.b) / 2;
    return P64{i64(std::floor(cx + hx)), i64(std::floor(cy - hy))};
}

// ---------------------------------------------------------------------------
// 5. Outlines
// ---------------------------------------------------------------------------

Region Boundary(const Region& r)
{
    // Interior: all four neighbours inside. The horizontal pair is one pass over the
    // bands; only the vertical pair needs set operations.
    Region inner = r.ErodedHorizontally();
    for (int dy : {1, -1}) {
        if (inner.IsEmpty())
            break;
        Region s = r;
        s.Offset(0, dy);
        inner &= s;
    }
    return r - inner;
}

// ---------------------------------------------------------------------------
// 6. Lines
// ---------------------------------------------------------------------------

namespace {

// Walks the pixels of a cosmetic line, calling fn(k, x, y) for step k = 0 .. n - 1
// (the end point, step n, is not painted). Only steps whose major coordinate lies in
// the limit are visited.
template <class Fn>
void WalkLine(P64 a, P64 b, const RECT& limit, Fn&& fn)
{
    i64 dx = b.x - a.x, dy = b.y - a.y;
    i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0)
        return;
    bool xMajor = adx >= ady;
    i64 n = xMajor ? adx : ady;
    i64 step = xMajor ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
    i64 major0 = xMajor ? a.x : a.y;
    i64 lo = xMajor ? limit.left : limit.top, hi = xMajor ? limit.right : limit.bottom;
    // Steps k with lo <= major0 + k * step < hi.
    i64 k0, k1;
    if (step > 0) {
        k0 = lo - major0;
        k1 = hi - major0;
    } else {
        k0 = major0 - hi + 1;
        k1 = major0 - lo + 1;
    }
    k0 = std::max<i64>(k0, 0);
    k1 = std::min<i64>(k1, n);
    i64 minor0 = xMajor ? a.y : a.x, dm = xMajor ? dy : dx;
    if (k0 >= k1)
        return;
    // Nearest minor coordinate; a tie goes to the smaller one (above / left):
    // m = ceil(num / D) with num = 2 (minor0 n + k dm) - n and D = 2 n, kept as
    // num = m D - r, 0 <= r < D, and stepped by 2 dm = dq D + dr.
    const i64 D = 2 * n;
    const i128 num0 = 2 * (i128(minor0) * n + i128(k0) * dm) - n;
    i64 m = i64(CeilDiv(num0, D));
    i64 r = i64(i128(m) * D - num0);
    const i64 dq = (2 * dm) / D, dr = (2 * dm) % D;
    for (i64 k = k0; k < k1; ++k) {
        if (k > k0) {
            m += dq;
            r -= dr;
            if (r < 0) {
                ++m;
                r += D;
            } else if (r >= D) {
                --m;
                r -= D;
            }
        }
        i64 major = major0 + k * step;
        if (xMajor)
            fn(k, major, m);
        else
            fn(k, m, major);
    }
}

}  // namespace

void Line(P64 a, P64 b, const RECT& limit, std::vector<Span>& out)
{
    if (!g_shapeReference && (a.y == b.y || a.x == b.x) && (a.x != b.x || a.y != b.y)) {
        // Frames and bevels are mostly level or upright lines: their runs follow from the
        // ends at once, in the order the walk below would give them.
        if (a.y == b.y) {
            if (a.y < limit.top || a.y >= limit.bottom)
                return;
            // a painted, b not: [a, b) rightwards, (b, a] leftwards.
            const i64 x0 = std::max<i64>(a.x < b.x ? a.x : b.x + 1, limit.left);
            const i64 x1 = std::min<i64>(a.x < b.x ? b.x : a.x + 1, limit.right);
            if (x0 < x1)
                out.push_back(Span{int(a.y), int(x0), int(x1)});
            return;
        }
        if (a.x < limit.left || a.x >= limit.right)
            return;
        const i64 y0 = std::max<i64>(a.y < b.y ? a.y : b.y + 1, limit.top);
        const i64 y1 = std::min<i64>(a.y < b.y ? b.y : a.y + 1, limit.bottom);
        if (a.y < b.y)
            for (i64 y = y0; y < y1; ++y)
                out.push_back(Span{int(y), int(a.x), int(a.x + 1)});
        else
            for (i64 y = y1 - 1; y >= y0; --y)
                out.push_back(Span{int(y), int(a.x), int(a.x + 1)});
        return;
    }
    bool open = false;
    Span cur{};
    WalkLine(a, b, limit, [&](i64, i64 x, i64 y) {
        if (y < limit.top || y >= limit.bottom || x < limit.left || x >= limit.right)
            return;
        if (open && cur.y == y && (x == cur.x1 || x == cur.x0 - 1)) {
            if (x == cur.x1)
                cur.x1 = int(x + 1);
            else
                cur.x0 = int(x);
            return;
        }
        if (open)
            out.push_back(cur);
        cur = Span{int(y), int(x), int(x + 1)};
        open = true;
    });
    if (open)
        out.push_back(cur);
}

void LinePoints(P64 a, P64 b, const RECT& limit, std::vector<P64>& out, i64* skippedBefore)
{
    bool first = true;
    *skippedBefore = 0;
    WalkLine(a, b, limit, [&](i64 k, i64 x, i64 y) {
        if (first) {
            *skippedBefore = k;
            first = false;
        }
        out.push_back(P64{x, y});
    });
}

void WideLine(P64 a, P64 b, int width, const RECT& limit, std::vector<Span>& out)
{
    // Centre line in pixel-centre coordinates.
    double off = (width & 1) ? 0.0 : -0.5;
    double ax = double(a.x) + off, ay = double(a.y) + off;
    double bx = double(b.x) + off, by = double(b.y) + off;
    double R = width / 2.0, R2 = R * R;
    double dx = bx - ax, dy = by - ay;
    double L = std::sqrt(dx * dx + dy * dy);
    double ux = L > 0 ? dx / L : 0, uy = L > 0 ? dy / L : 0;
    i64 ytop = i64(std::floor(std::min(ay, by) - R)) - 1, ybot = i64(std::ceil(std::max(ay, by) + R)) + 1;
    ytop = std::max<i64>(ytop, limit.top);
    ybot = std::min<i64>(ybot, limit.bottom);
    for (i64 y = ytop; y < ybot; ++y) {
        double lo = INFINITY, hi = -INFINITY;
        auto disc = [&](double cx, double cy) {
            double v = double(y) - cy;
            if (v * v < R2) {
                double h = std::sqrt(R2 - v * v);
                lo = std::min(lo, cx - h);
                hi = std::max(hi, cx + h);
            }
        };
        disc(ax, ay);
        disc(bx, by);
        if (L > 0) {
            // 0 <= (p - a).u <= L and |(p - a) x u| < R, linear in x along the row.
            double v = double(y) - ay;
            double s0 = -INFINITY, s1 = INFINITY;
            auto clampLinear = [&](double k, double c, double mn, double mx, bool strict) {
                // mn (<) k * x + c (<) mx
                (void)strict;
                if (std::fabs(k) < 1e-12) {
                    if (!(c > mn - 1e-12 && c < mx + 1e-12) || (strict && !(c > mn && c < mx)))
                        s0 = INFINITY;
                    return;
                }
                double p = (mn - c) / k, q = (mx - c) / k;
                if (p > q)
                    std::swap(p, q);
                s0 = std::max(s0, p);
                s1 = std::min(s1, q);
            };
            // projection: (x - ax) ux + v uy
            clampLinear(ux, -ax * ux + v * uy, 0, L, false);
            // perpendicular: (x - ax) uy - v ux
            clampLinear(uy, -ax * uy - v * ux, -R, R, true);
            if (s0 < s1) {
                lo = std::min(lo, s0);
                hi = std::max(hi, s1);
            }
        }
        if (lo < hi) {
            // Pixel centres strictly inside (lo, hi).
            i64 x0 = i64(std::floor(lo)) + 1;
            i64 x1 = i64(std::ceil(hi));
            if (std::floor(lo) == lo)
                x0 = i64(lo) + 1;
            Emit(out, y, x0, x1, limit);
        }
    }
}

// ---------------------------------------------------------------------------
// 7. Span lists
// ---------------------------------------------------------------------------

bool g_shapeReference = false;

void NormalizeSpans(std::vector<Span>& spans)
{
    auto before = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; };
    if (!std::is_sorted(spans.begin(), spans.end(), before)) {
        int ymin = spans.front().y, ymax = ymin;
        for (const Span& s : spans) {
            ymin = std::min(ymin, s.y);
            ymax = std::max(ymax, s.y);
        }
        const std::size_t rows = std::size_t(i64(ymax) - ymin + 1);
        if (spans.size() > 256 && rows <= 4 * spans.size() + 4096) {
            // Lines and strokes give a few runs per row over a known range of rows:
            // a counting sort by row, then the few runs of each row by column.
            std::vector<std::uint32_t> start(rows + 1, 0);
            for (const Span& s : spans)
                ++start[std::size_t(s.y - ymin) + 1];
            for (std::size_t i = 1; i <= rows; ++i)
                start[i] += start[i - 1];
            std::vector<Span> sorted(spans.size());
            std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
            for (const Span& s : spans)
                sorted[at[std::size_t(s.y - ymin)]++] = s;
            for (std::size_t r = 0; r < rows; ++r) {
                Span* b = sorted.data() + start[r];
                Span* e = sorted.data() + start[r + 1];
                if (e - b > 8) {
                    std::sort(b, e, [](const Span& p, const Span& q) { return p.x0 < q.x0; });
                    continue;
                }
                for (Span* i = b + 1; i < e; ++i)
                    for (Span* j = i; j > b && j->x0 < (j - 1)->x0; --j)
                        std::swap(*j, *(j - 1));
            }
            spans.swap(sorted);
        } else {
            std::sort(spans.begin(), spans.end(), before);
        }
    }
    std::size_t n = 0;
    for (const Span& s : spans) {
        if (s.x0 >= s.x1)
            continue;
        if (n > 0 && spans[n - 1].y == s.y && s.x0 <= spans[n - 1].x1)
            spans[n - 1].x1 = std::max(spans[n - 1].x1, s.x1);
        else
            spans[n++] = s;
    }
    spans.resize(n);
}

namespace {

// [begin, end) of the runs of a sorted list from `at` that share the row of spans[at].
std::size_t RowEnd(const std::vector<Span>& v, std::size_t at)
{
    std::size_t e = at;
    while (e < v.size() && v[e].y == v[at].y)
        ++e;
    return e;
}

// Appends the runs of row y in [a, ae) minus those in [b, be) (each ascending, disjoint).
void SubtractRow(int y, const Span* a, const Span* ae, const Span* b, const Span* be, std::vector<Span>& out)
{
    for (; a < ae; ++a) {
        int x = a->x0;
        while (b < be && b->x1 <= x)
            ++b;
        const Span* c = b;
        for (; c < be && c->x0 < a->x1; ++c) {
            if (c->x0 > x)
                out.push_back(Span{y, x, c->x0});
            x = std::max(x, c->x1);
            if (x >= a->x1)
                break;
        }
        if (x < a->x1)
            out.push_back(Span{y, x, a->x1});
    }
}

}  // namespace

void SubtractSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out)
{
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size();) {
        const int y = a[i].y;
        const std::size_t ie = RowEnd(a, i);
        while (j < b.size() && b[j].y < y)
            ++j;
        std::size_t je = j;
        while (je < b.size() && b[je].y == y)
            ++je;
        SubtractRow(y, a.data() + i, a.data() + ie, b.data() + j, b.data() + je, out);
        i = ie;
        j = je;
    }
}

void BoundarySpans(const std::vector<Span>& r, std::vector<Span>& outline, std::vector<Span>* interior)
{
    // A pixel is interior when its left and right neighbours are in its run and the
    // rows above and below hold it.
    outline.reserve(outline.size() + 2 * r.size());
    if (interior)
        interior->reserve(interior->size() + r.size());
    bool oneRunPerRow = true;
    for (std::size_t i = 1; i < r.size() && oneRunPerRow; ++i)
        oneRunPerRow = r[i].y != r[i - 1].y;
    if (oneRunPerRow) {
        // Ellipses, round rectangles and chords: the interior of a row is one run.
        for (std::size_t i = 0; i < r.size(); ++i) {
            const Span& s = r[i];
            int lo = s.x0 + 1, hi = s.x1 - 1;
            const bool hasPrev = i > 0 && r[i - 1].y == s.y - 1;
            const bool hasNext = i + 1 < r.size() && r[i + 1].y == s.y + 1;
            if (hasPrev && hasNext) {
                lo = std::max({lo, r[i - 1].x0, r[i + 1].x0});
                hi = std::min({hi, r[i - 1].x1, r[i + 1].x1});
            } else {
                hi = lo;
            }
            if (lo >= hi) {
                outline.push_back(s);
                continue;
            }
            if (lo > s.x0)
                outline.push_back(Span{s.y, s.x0, lo});
            if (hi < s.x1)
                outline.push_back(Span{s.y, hi, s.x1});
            if (interior)
                interior->push_back(Span{s.y, lo, hi});
        }
        return;
    }
    std::vector<Span> inner;
    std::size_t prev = r.size(), prevEnd = r.size();   // the row above, if it is y - 1
    for (std::size_t i = 0; i < r.size();) {
        const int y = r[i].y;
        const std::size_t ie = RowEnd(r, i);
        const bool hasPrev = prev < r.size() && r[prev].y == y - 1;
        const bool hasNext = ie < r.size() && r[ie].y == y + 1;
        inner.clear();
        if (hasPrev && hasNext) {
            const std::size_t ne = RowEnd(r, ie);
            std::size_t p = prev, q = ie;
            for (std::size_t k = i; k < ie; ++k) {
                int lo = r[k].x0 + 1, hi = r[k].x1 - 1;
                if (lo >= hi)
                    continue;
                // [lo, hi) & row above & row below
                while (p < prevEnd && r[p].x1 <= lo)
                    ++p;
                for (std::size_t pp = p; pp < prevEnd && r[pp].x0 < hi; ++pp) {
                    int a = std::max(lo, r[pp].x0), b = std::min(hi, r[pp].x1);
                    if (a >= b)
                        continue;
                    while (q < ne && r[q].x1 <= a)
                        ++q;
                    for (std::size_t qq = q; qq < ne && r[qq].x0 < b; ++qq) {
                        int c = std::max(a, r[qq].x0), d = std::min(b, r[qq].x1);
                        if (c < d)
                            inner.push_back(Span{y, c, d});
                    }
                }
            }
        }
        SubtractRow(y, r.data() + i, r.data() + ie, inner.data(), inner.data() + inner.size(), outline);
        if (interior)
            interior->insert(interior->end(), inner.begin(), inner.end());
        prev = i;
        prevEnd = ie;
        i = ie;
    }
}

}  // namespace gdi::scan
