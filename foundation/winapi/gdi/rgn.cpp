// Region handles, region painting, clipping, MulDiv and the rectangle helpers.
//
// Sections:
//   1. Creation (shapes come from the shared scan converter)
//   2. Operations and queries
//   3. Painting
//   4. Clipping
//   5. MulDiv and rectangles
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/raster.h"
#include "foundation/winapi/gdi/raster_scan.h"

using namespace gdi;

namespace {

// Regions keep coordinates within +-2^27, as the Windows coordinate space does.
constexpr scan::i64 kCoordLimit = scan::i64(1) << 27;

// With every coordinate within 2^27 of zero, a width or height is at most 2^28, so the later casts
// to int cannot overflow.
scan::i64 ClampCoord(scan::i64 v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

// Curved and slanted regions keep one band per row; taller ones are refused (NULL)
// rather than built row by row.
constexpr scan::i64 kMaxRows = scan::i64(1) << 20;

// Corners may come in either order. Sorting precedes clamping, and a box wholly past the limit
// collapses: left 2^28 and right 2^29 both become 2^27, leaving zero width.
scan::Box NormBox(int l, int t, int r, int b)
{
    scan::Box box{ClampCoord(std::min(l, r)), ClampCoord(std::min(t, b)), ClampCoord(std::max(l, r)),
                  ClampCoord(std::max(t, b))};
    return box;
}

// Counting rectangles is enough because the list is canonical: a plain rectangle is one entry
// however it was built, while an L shape needs at least two.
int TypeOf(const Region& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Moves the caller's list out, so spans must not be read after this call.
HRGN FromSpans(std::vector<Span>& spans) { return CreateRegionHandle(Region::FromSpans(std::move(spans))); }

// Writes *total only on success. A polygon needs at least two points, and one bad count rejects
// the whole set.
bool ValidPolys(const POINT* pts, const int* counts, int polys, std::size_t* total)
{
    if (!pts || !counts || polys <= 0)
        return false;
    std::size_t n = 0;
    for (int i = 0; i < polys; ++i) {
        if (counts[i] < 2)
            return false;
        n += std::size_t(counts[i]);
        // Tested inside the loop, so the running sum stays near 2^24 plus one int and cannot wrap.
        // It also bounds the point array allocated by CreatePolyPolygonRgn.
        if (n > (std::size_t(1) << 24))
            return false;
    }
    *total = n;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. Creation
// ---------------------------------------------------------------------------

HRGN CreateRectRgn(int l, int t, int r, int b)
{
    scan::Box box = NormBox(l, t, r, b);
    return CreateRegionHandle(Region(int(box.l), int(box.t), int(box.r), int(box.b)));
}

HRGN CreateRectRgnIndirect(const RECT* rc)
{
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int l, int t, int r, int b)
{
    scan::Box box = NormBox(l, t, r, b);
    // The height is known before any row is produced, so an oversized shape costs nothing. Exactly
    // 2^20 rows still pass.
    if (box.b - box.t > kMaxRows)
        return nullptr;
    std::vector<Span> spans;
    // A region belongs to no device context, so there is no clip to narrow the rows and the whole
    // shape is converted.
    scan::Ellipse(box, scan::Unlimited(), spans);
    return FromSpans(spans);
}

HRGN CreateEllipticRgnIndirect(const RECT* rc)
{
    return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    scan::Box box = NormBox(l, t, r, b);
    if (box.b - box.t > kMaxRows)
        return nullptr;
    std::vector<Span> spans;
    // Widening comes before std::abs because the absolute value of INT_MIN does not fit in an int.
    scan::RoundRect(box, std::abs(scan::i64(w)), std::abs(scan::i64(h)), scan::Unlimited(), spans);
    return FromSpans(spans);
}

HRGN CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polys, int mode)
{
    std::size_t total = 0;
    if ((mode != ALTERNATE && mode != WINDING) || !ValidPolys(pts, counts, polys, &total))
        return nullptr;
    std::vector<scan::P64> p(total);
    // The extremes start inverted so that the first point replaces both; ValidPolys guarantees at
    // least two points.
    scan::i64 top = kCoordLimit, bottom = -kCoordLimit;
    for (std::size_t i = 0; i < total; ++i) {
        // Each point is clamped on its own, so a polygon reaching past the limit has its vertices
        // pulled to the border and its edges change slope.
        p[i] = scan::P64{ClampCoord(pts[i].x), ClampCoord(pts[i].y)};
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    if (bottom - top > kMaxRows)
        return nullptr;
    std::vector<int> c(counts, counts + polys);
    std::vector<Span> spans;
    scan::Polygons(p, c, mode, scan::Unlimited(), spans);
    return FromSpans(spans);
}

HRGN CreatePolygonRgn(const POINT* pts, int n, int mode)
{
    // The address of n serves as a one-element count array, so a count below two is refused by
    // ValidPolys.
    return CreatePolyPolygonRgn(pts, &n, 1, mode);
}

// ---------------------------------------------------------------------------
// 2. Operations and queries
// ---------------------------------------------------------------------------

HRGN ExtCreateRegion(const XFORM* xf, DWORD count, const RGNDATA* data)
{
    // Transforms are not supported: a non-null xf fails. The size test must precede the reads of
    // data->rdh, since a shorter buffer does not hold a full header.
    if (xf || !data || count < sizeof(RGNDATAHEADER) || data->rdh.dwSize != sizeof(RGNDATAHEADER) ||
        data->rdh.iType != RDH_RECTANGLES)
        return nullptr;
    const std::size_t n = data->rdh.nCount;
    // Dividing the remaining bytes avoids multiplying an untested count. With a 32-byte header and
    // 16-byte rectangles, count 64 leaves room for (64 - 32) / 16 = 2. The header's bounding box
    // is not consulted.
    if (n > (std::size_t(count) - sizeof(RGNDATAHEADER)) / sizeof(RECT))
        return nullptr;
    // Rows of one pixel (what a scan of a picture gives) go through one span sort;
    // taller rectangles are merged as rectangles, so a few huge ones stay cheap.
    std::vector<Span> rows;
    rows.reserve(n);
    Region tall;
    const char* at = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
    for (std::size_t i = 0; i < n; ++i) {
        RECT r;
        // Copying the bytes avoids assuming that a RECT object lives at this place in the buffer.
        std::memcpy(&r, at + i * sizeof(RECT), sizeof(RECT));
        const scan::Box box = NormBox(r.left, r.top, r.right, r.bottom);
        // NormBox has ordered the sides, so equality is the only way a box can be empty.
        if (box.l == box.r || box.t == box.b)
            continue;
        // For example {0, 5, 10, 6} is one row high and becomes the span y 5, x 0 to 10.
        if (box.b - box.t == 1)
            rows.push_back(Span{int(box.t), int(box.l), int(box.r)});
        else
            tall |= Region(int(box.l), int(box.t), int(box.r), int(box.b));
    }
    Region rgn = Region::FromSpans(std::move(rows));
    if (!tall.IsEmpty())
        rgn |= tall;
    return CreateRegionHandle(std::move(rgn));
}

// The destination handle must already exist. It may equal either source: the binary operators work
// on a copy of their left operand, and *d is assigned only once the result is complete.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    Region* d = RegionOf(dst);
    Region* ra = RegionOf(a);
    if (!d || !ra || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // Handled before b is looked up, so a copy succeeds whatever b holds.
    if (mode == RGN_COPY) {
        *d = *ra;
        return TypeOf(*d);
    }
    Region* rb = RegionOf(b);
    if (!rb)
        return ERROR;
    switch (mode) {
    case RGN_AND: *d = *ra & *rb; break;
    case RGN_OR: *d = *ra | *rb; break;
    case RGN_XOR: *d = *ra ^ *rb; break;
    // Only RGN_DIFF reaches this case, because the range test and the copy branch have dealt with
    // the other values.
    default: *d = *ra - *rb; break;
    }
    return TypeOf(*d);
}

int OffsetRgn(HRGN h, int dx, int dy)
{
    Region* r = RegionOf(h);
    if (!r)
        return ERROR;
    // An empty region has no pixels to push out of range, so any offset is accepted.
    if (!r->IsEmpty()) {
        RECT b = r->Bounds();
        // Refuse moves that would leave the coordinate space.
        long long l = (long long)b.left + dx, t = (long long)b.top + dy;
        long long rr = (long long)b.right + dx, bb = (long long)b.bottom + dy;
        // A refused move leaves the region untouched. With a right edge at 2^27, even dx = 1
        // fails.
        if (l < -kCoordLimit || t < -kCoordLimit || rr > kCoordLimit || bb > kCoordLimit)
            return ERROR;
    }
    r->Offset(dx, dy);
    return TypeOf(*r);
}

// Replaces the contents behind an existing handle, so every holder of h sees the new rectangle.
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b)
{
    Region* rg = RegionOf(h);
    if (!rg)
        return FALSE;
    scan::Box box = NormBox(l, t, r, b);
    *rg = Region(int(box.l), int(box.t), int(box.r), int(box.b));
    return TRUE;
}

BOOL PtInRegion(HRGN h, int x, int y)
{
    Region* r = RegionOf(h);
    return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN h, const RECT* rc)
{
    Region* r = RegionOf(h);
    if (!r || !rc)
        return FALSE;
    // Reversed corners are accepted here, so Intersects receives ordered sides.
    RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
           std::max(rc->top, rc->bottom)};
    return r->Intersects(n) ? TRUE : FALSE;
}

int GetRgnBox(HRGN h, RECT* rc)
{
    Region* r = RegionOf(h);
    if (!r || !rc)
        return ERROR;
    *rc = r->Bounds();
    // An empty region is a success: the box is all zeros and the result is NULLREGION. On ERROR,
    // rc is not written.
    return TypeOf(*r);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    Region* ra = RegionOf(a);
    Region* rb = RegionOf(b);
    if (!ra || !rb)
        return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// 3. Painting (regions are in logical coordinates)
// ---------------------------------------------------------------------------

namespace {

// Takes the region by value, so the shift never reaches the one owned by the handle, which stays
// in logical coordinates.
Region ToDevice(const DC& dc, Region r)
{
    r.Offset(dc.state.viewportOrg.x, dc.state.viewportOrg.y);
    return r;
}

// The pixels of r within w columns or h rows of its outside.
Region FrameOf(const Region& r, int w, int h)
{
    // Each rectangle spans a full run of its band, so cutting w columns from both ends erodes the
    // row: 10 wide with w = 3 leaves 4. Runs of 2w or less vanish. The test is 64-bit because 2 *
    // w may not fit in an int.
    std::vector<RECT> shrunk;
    for (const RECT& rc : r.Rects())
        if ((long long)rc.right - rc.left > 2LL * w)
            shrunk.push_back(RECT{rc.left + w, rc.top, rc.right - w, rc.bottom});
    // The cut rectangles are united one by one because neighbouring bands can become identical
    // once a narrow run drops out, and the canonical form needs them merged.
    Region inner;
    for (const RECT& rc : shrunk)
        inner |= Region(rc);
    RECT b = r.Bounds();
    // Rows that keep all of their h neighbours above and below. The erosion grows in
    // steps: rows keeping d neighbours, shifted by s <= 2d + 1 each way, keep d + s,
    // so a tall frame costs a few dozen set operations, not one per row.
    const long long hh = std::min<long long>(h, (long long)b.bottom - b.top);
    Region vert = r;
    for (long long d = 0; d < hh && !vert.IsEmpty();) {
        // For hh = 10 the steps are 1, 3 and 6, taking d through 1, 4 and 10. A shift above 2d + 1
        // would leave unchecked rows between the shifted windows.
        const int s = int(std::min(2 * d + 1, hh - d));
        // Both copies are taken before vert changes, so up and down start from the same erosion.
        Region up = vert, down = vert;
        up.Offset(0, -s);
        down.Offset(0, s);
        vert &= up;
        vert &= down;
        d += s;
    }
    inner &= vert;
    // A pixel is interior only if it survives both the horizontal and the vertical erosion;
    // everything else in r is frame.
    return r - inner;
}

}  // namespace

BOOL FillRgn(HDC hdc, HRGN h, HBRUSH br)
{
    DC* dc = LookupDC(hdc);
    Region* r = RegionOf(h);
    // Resolved first so that the validity check and the ink use the same handle.
    br = ResolveBrushArg(br);
    if (!dc || !r || !Lookup<BrushObj>(br, ObjKind::Brush))
        return FALSE;
    PaintDeviceRegion(*dc, ToDevice(*dc, *r), BrushInk(*dc, br, dc->state.rop2));
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN h)
{
    DC* dc = LookupDC(hdc);
    return dc ? FillRgn(hdc, h, dc->state.brush) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH br, int w, int hgt)
{
    DC* dc = LookupDC(hdc);
    Region* r = RegionOf(h);
    br = ResolveBrushArg(br);
    // FrameOf relies on positive sizes: a negative w would widen the rectangles instead of
    // shrinking them.
    if (!dc || !r || !Lookup<BrushObj>(br, ObjKind::Brush) || w <= 0 || hgt <= 0)
        return FALSE;
    PaintDeviceRegion(*dc, ToDevice(*dc, FrameOf(*r, w, hgt)), BrushInk(*dc, br, dc->state.rop2));
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN h)
{
    DC* dc = LookupDC(hdc);
    Region* r = RegionOf(h);
    if (!dc || !r)
        return FALSE;
    // R2_NOT inverts the destination and ignores the source colour, so the 0 has no effect.
    PaintDeviceRegion(*dc, ToDevice(*dc, *r), SolidInk(*dc, 0, R2_NOT));
    return TRUE;
}

// ---------------------------------------------------------------------------
// 4. Clipping (clip regions are device coordinates)
// ---------------------------------------------------------------------------

namespace {

// Everything the DC could paint, in device coordinates.
Region DeviceArea(const DC& dc)
{
    if (!dc.surface)
        return Region();
    Region r(dc.surface->Bounds());
    // Surface coordinates are device coordinates plus surfaceOrg, hence the negative shift: bounds
    // {0, 0, 200, 100} with origin (100, 50) become {-100, -50, 100, 50}.
    r.Offset(-dc.surfaceOrg.x, -dc.surfaceOrg.y);
    if (dc.vis)
        r &= *dc.vis;
    return r;
}

// Classifies the clip that SurfaceClip() reports, not state.clip alone, so the result can differ
// from the type of the region just selected.
int ClipType(const DC& dc) { return TypeOf(dc.SurfaceClip()); }

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN h, int mode)
{
    DC* dc = LookupDC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    Region* r = RegionOf(h);
    if (!r) {
        // Only a null handle with RGN_COPY means "remove the clip"; a non-null handle that is not
        // a region is an error.
        if (h || mode != RGN_COPY)
            return ERROR;
        // An unset clip means no restriction, whereas a set but empty region lets nothing through.
        // The two must not be confused.
        dc->state.clip.reset();
        return ClipType(*dc);
    }
    std::optional<Region>& clip = dc->state.clip;
    switch (mode) {
    case RGN_COPY: clip = *r; break;
    // An unset clip stands for everything, so intersecting with r gives r itself.
    case RGN_AND: clip = clip ? (*clip & *r) : *r; break;
    case RGN_OR:
        // Adding to an unrestricted clip changes nothing, so it stays unset.
        if (clip)
            clip = *clip | *r;
        break;
    // Exclusive-or and difference need an actual pixel set to start from, so an unset clip is
    // replaced by the current device area. The stored result is a fixed region from then on.
    case RGN_XOR: clip = (clip ? *clip : DeviceArea(*dc)) ^ *r; break;
    case RGN_DIFF: clip = (clip ? *clip : DeviceArea(*dc)) - *r; break;
    }
    return ClipType(*dc);
}

int SelectClipRgn(HDC hdc, HRGN h) { return ExtSelectClipRgn(hdc, h, RGN_COPY); }

int IntersectClipRect(HDC hdc, int l, int t, int r, int b)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    Region rc(RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
    rc.Offset(dc->state.viewportOrg.x, dc->state.viewportOrg.y);
    // Rects()[0] exists only for a non-empty region, so an empty one is passed on as a zero
    // rectangle.
    dc->ClipWithRect(rc.IsEmpty() ? RECT{} : rc.Rects()[0], false);
    return ClipType(*dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    Region rc(RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
    rc.Offset(dc->state.viewportOrg.x, dc->state.viewportOrg.y);
    dc->ClipWithRect(rc.IsEmpty() ? RECT{} : rc.Rects()[0], true);
    return ClipType(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return ERROR;
    // With no clip set there is nothing to move. The deltas are displacements, so the viewport
    // origin does not enter.
    if (dc->state.clip)
        dc->state.clip->Offset(dx, dy);
    return ClipType(*dc);
}

int GetClipBox(HDC hdc, RECT* rc)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !rc)
        return ERROR;
    Region c = dc->SurfaceClip();
    RECT b = c.Bounds();
    // An empty clip keeps the box {0, 0, 0, 0}; shifting it would report a meaningless position.
    if (!c.IsEmpty()) {
        int dx = dc->surfaceOrg.x + dc->state.viewportOrg.x;
        int dy = dc->surfaceOrg.y + dc->state.viewportOrg.y;
        // Goes from surface back to logical coordinates: left 150 with surfaceOrg.x 100 and
        // viewportOrg.x 10 gives 40.
        b = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    }
    *rc = b;
    return TypeOf(c);
}

int GetClipRgn(HDC hdc, HRGN h)
{
    DC* dc = LookupDC(hdc);
    Region* r = RegionOf(h);
    if (!dc || !r)
        return -1;
    // Returns 0 with h unchanged when no clip is set; a set but empty clip is copied and returns
    // 1. The copy is in device coordinates.
    if (!dc->state.clip)
        return 0;
    *r = *dc->state.clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    long long sx = (long long)x + dc->state.viewportOrg.x + dc->surfaceOrg.x;
    long long sy = (long long)y + dc->state.viewportOrg.y + dc->surfaceOrg.y;
    // Tested before narrowing, since a cast sum could wrap onto a visible pixel.
    if (sx < INT32_MIN || sx > INT32_MAX || sy < INT32_MIN || sy > INT32_MAX)
        return FALSE;
    return dc->SurfaceClip().Contains(int(sx), int(sy)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rc)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !rc)
        return FALSE;
    Region s(RECT{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
                  std::max(rc->top, rc->bottom)});
    s.Offset(dc->state.viewportOrg.x, dc->state.viewportOrg.y);
    s.Offset(dc->surfaceOrg.x, dc->surfaceOrg.y);
    // The emptiness test must come first because it guards the Rects()[0] access.
    return !s.IsEmpty() && dc->SurfaceClip().Intersects(s.Rects()[0]) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// 5. MulDiv and rectangles
// ---------------------------------------------------------------------------

int MulDiv(int a, int b, int c)
{
    // The value -1 reports a zero divisor or an overflow, but it is also an ordinary quotient, so
    // callers cannot tell them apart.
    if (c == 0)
        return -1;
    long long p = (long long)a * (long long)b;
    // Division truncates towards zero and the remainder decides the rounding: 7 * 1 / 2 gives 3
    // remainder 1, so 4. The sign comes from p and c because q may be 0: -1 * 1 / 2 must become
    // -1.
    long long q = p / c;
    long long rem = p % c;
    // Halves round away from zero.
    if (rem != 0 && 2 * (rem < 0 ? -rem : rem) >= (c < 0 ? -(long long)c : (long long)c))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    // Checked after rounding, which can itself carry the quotient past the int range.
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return int(q);
}

BOOL SetRect(RECT* rc, int l, int t, int r, int b)
{
    if (!rc)
        return FALSE;
    *rc = RECT{l, t, r, b};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rc)
{
    if (!rc)
        return FALSE;
    *rc = RECT{};
    return TRUE;
}

BOOL CopyRect(RECT* dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL InflateRect(RECT* rc, int dx, int dy)
{
    if (!rc)
        return FALSE;
    // Negative amounts shrink the rectangle and may cross its sides; IsRectEmpty treats such a
    // result as empty.
    rc->left -= dx;
    rc->top -= dy;
    rc->right += dx;
    rc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(RECT* rc, int dx, int dy)
{
    if (!rc)
        return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Computed into a local first, so dst may be the same object as a or b. Rectangles that only
    // touch, such as 0 to 10 and 10 to 20, give zero width and count as disjoint.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Empty inputs are left out so their coordinates cannot stretch the result: {0, 0, 0, 0} with
    // {5, 5, 9, 9} gives {5, 5, 9, 9}.
    bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        *dst = RECT{};
        return FALSE;
    }
    if (ea) {
        *dst = *b;
        return TRUE;
    }
    if (eb) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        // Only a cut that takes a whole side off leaves a rectangle.
        if (i.top == r.top && i.bottom == r.bottom) {
            // Taking {6, 0, 20, 10} from {0, 0, 10, 10} matches the right side and leaves {0, 0,
            // 6, 10}. A strip through the middle matches neither side and leaves r whole.
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    // When b covers a, the left side moves onto the right one, so r is empty here and the result
    // is zeros and FALSE.
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL PtInRect(const RECT* rc, POINT p)
{
    // Right and bottom edges are excluded: {0, 0, 10, 10} holds (9, 9) but not (10, 9).
    return rc && p.x >= rc->left && p.x < rc->right && p.y >= rc->top && p.y < rc->bottom;
}

// Compares coordinates, not areas, so two empty rectangles at different places are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }
