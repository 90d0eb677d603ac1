// Inks and the span painter every drawing call ends in, plus pixel access.
// Pixel rules: docs/pixel-contract.md.
#include <algorithm>
#include <cwchar>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/raster.h"

namespace gdi {

namespace {

// 8 x 8 hatch patterns, row by row, most significant bit leftmost.
constexpr std::uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},   // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},   // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},   // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // HS_DIAGCROSS
};

// Wraps a into [0, m) for a positive m. C++ remainders take the sign of the dividend, so Mod(-3,
// 8) starts as -3 and becomes 5; without the correction, pixels left of or above a pattern origin
// would index before the pattern.
int Mod(long long a, int m)
{
    long long r = a % m;
    return int(r < 0 ? r + m : r);
}

}  // namespace

// Colours become stored pixel values here. A monochrome surface holds only black and white, chosen
// by the plain sum of the channels (0 to 765): grey 128 sums to 384 and turns white, grey 127 sums
// to 381 and turns black.
std::uint32_t DevicePixel(const DC& dc, COLORREF color)
{
    COLORREF c = color & 0xFFFFFFu;   // palette-relative and index flags dropped
    if (dc.surface && dc.surface->mono)
        return (GetRValue(c) + GetGValue(c) + GetBValue(c)) >= 383 ? 0xFFFFFFu : 0u;
    return PixelFromColor(c);
}

// Takes surface coordinates already clipped by the caller: only an empty run is caught here, not
// one outside the surface. The caller also marks the dirty area.
void PaintSpan(Surface& s, int y, int x0, int x1, const Ink& ink)
{
    if (ink.none || x0 >= x1)
        return;
    std::uint32_t* row = s.Row(y) + x0;
    int n = x1 - x0;
    if (ink.pattern.empty()) {
        std::uint32_t p = ink.solid;
        switch (ink.rop2) {
        case R2_COPYPEN:
            // Outlines are runs of a pixel or two, where a call costs more than the
            // stores; longer runs take the library's 32-bit fill (wchar_t is 32 bits
            // here), which beats a plain loop.
            if (n <= 8) {
                for (int i = 0; i < n; ++i)
                    row[i] = p;
                return;
            }
            // wmemset counts in wchar_t units, so a platform with 16-bit wchar_t must fail to
            // build rather than fill half of each run.
            static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
            std::wmemset(reinterpret_cast<wchar_t*>(row), wchar_t(p), std::size_t(n));
            return;
        case R2_NOP: return;
        case R2_XORPEN:
            for (int i = 0; i < n; ++i) row[i] = (row[i] ^ p) & 0xFFFFFFu;
            return;
        case R2_NOT:
            // The complement also sets the unused top byte; the mask clears it so that stored
            // pixels stay 24-bit values.
            for (int i = 0; i < n; ++i) row[i] = ~row[i] & 0xFFFFFFu;
            return;
        default:
            for (int i = 0; i < n; ++i) row[i] = Rop2(ink.rop2, p, row[i]);
            return;
        }
    }
    const int pw = ink.pw;
    // The pattern row depends on the distance from the ink origin, not from the start of the
    // shape, so separately painted spans tile without seams. With oy = 3 and ph = 8, row y = 1
    // takes pattern row Mod(-2, 8) = 6.
    const std::uint32_t* prow = ink.pattern.data() + std::size_t(Mod((long long)y - ink.oy, ink.ph)) * std::size_t(pw);
    // The mask has the same layout as the pattern, so the offset of the pattern row finds the mask
    // row too.
    const std::uint8_t* mrow = ink.mask.empty() ? nullptr : ink.mask.data() + (prow - ink.pattern.data());
    int px = Mod((long long)x0 - ink.ox, pw);
    if (!mrow && ink.rop2 == R2_XORPEN) {
        // Focus frames and drag outlines: an inverting pattern without a mask.
        for (int i = 0; i < n; ++i) {
            row[i] = (row[i] ^ prow[px]) & 0xFFFFFFu;
            if (++px == pw)
                px = 0;
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        // An empty mask paints every pixel; a zero mask entry leaves the destination as it was,
        // whatever the pattern holds there.
        if (!mrow || mrow[px])
            row[i] = ink.rop2 == R2_COPYPEN ? prow[px] : Rop2(ink.rop2, prow[px], row[i]);
        if (++px == pw)
            px = 0;
    }
}

namespace {

// Calls fn(x0, x1) for the parts of row y, columns [x0, x1), inside clip. Spans come
// row by row as a rule, so the band of the last row is tried before a search.
class RowClipper {
public:
    // Keeps a reference to the rectangles, not a copy, so the region must outlive the clipper and
    // stay unchanged while it is in use.
    explicit RowClipper(const Region& clip) : r_(clip.Rects()) {}

    template <class Fn>
    void operator()(int y, int x0, int x1, Fn&& fn)
    {
        // begin_ < end_ is tested first because an empty band, as at the start or after a failed
        // search, gives no valid rectangle to look at.
        if (!(begin_ < end_ && y >= r_[begin_].top && y < r_[begin_].bottom) && !Find(y))
            return;
        for (std::size_t i = begin_; i < end_; ++i) {
            const RECT& c = r_[i];
            // Rectangles of a band run from left to right, so the first one starting at or past x1
            // ends the row.
            if (c.left >= x1)
                break;
            int a = std::max<int>(x0, c.left), b = std::min<int>(x1, c.right);
            if (a < b)
                fn(a, b);
        }
    }

private:
    // Relies on rectangles sorted by top, those of one band sharing top and bottom. With bands
    // starting at 0, 10 and 20, y = 12 makes upper_bound stop at 20, and one step back lands on
    // the last rectangle of the band at 10. The walks below then widen that to the whole band.
    bool Find(int y)
    {
        // Cleared before searching, so that a row in no band leaves nothing cached and the next
        // call searches again.
        begin_ = end_ = 0;
        auto it = std::upper_bound(r_.begin(), r_.end(), y, [](int v, const RECT& rc) { return v < rc.top; });
        if (it == r_.begin())
            return false;
        --it;
        // The nearest band above may end before y, when y falls in a gap between bands or below
        // the last one.
        if (y >= it->bottom)
            return false;
        const LONG top = it->top;
        while (it != r_.begin() && (it - 1)->top == top)
            --it;
        begin_ = std::size_t(it - r_.begin());
        end_ = begin_;
        while (end_ < r_.size() && r_[end_].top == top)
            ++end_;
        return true;
    }

    const std::vector<RECT>& r_;
    std::size_t begin_ = 0, end_ = 0;   // the band of the last row found
};

}  // namespace

// The region comes in device coordinates and the clip in surface coordinates; adding surfaceOrg
// brings them together. Nothing is marked dirty when the two do not meet.
void PaintDeviceRegion(DC& dc, const Region& deviceRgn, const Ink& ink)
{
    if (ink.none || !dc.surface || deviceRgn.IsEmpty())
        return;
    const Region& clip = dc.SurfaceClip();
    if (deviceRgn.IsRect() && clip.Rects().size() == 1) {
        // One rectangle under one clip rectangle (fills, edges): met directly.
        const RECT d = deviceRgn.Rects()[0], c = clip.Rects()[0];
        // Sums are taken in 64 bits because a region may reach close to the LONG limits; once
        // clamped to the clip they fit again.
        const long long ox = dc.surfaceOrg.x, oy = dc.surfaceOrg.y;
        const RECT a{LONG(std::max<long long>(d.left + ox, c.left)), LONG(std::max<long long>(d.top + oy, c.top)),
                     LONG(std::min<long long>(d.right + ox, c.right)),
                     LONG(std::min<long long>(d.bottom + oy, c.bottom))};
        if (a.left >= a.right || a.top >= a.bottom)
            return;
        Surface& s = *dc.surface;
        for (int y = a.top; y < a.bottom; ++y)
            PaintSpan(s, y, a.left, a.right, ink);
        s.MarkDirty(a);
        return;
    }
    // Offset and the intersection work in place, so they need a copy of the caller's region.
    Region r = deviceRgn;
    r.Offset(dc.surfaceOrg.x, dc.surfaceOrg.y);
    r &= clip;
    if (r.IsEmpty())
        return;
    Surface& s = *dc.surface;
    if (ink.pattern.empty() && ink.rop2 == R2_COPYPEN) {
        // Solid fills: one row fill per row, without the span painter's dispatch.
        static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
        for (const RECT& rc : r.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                std::wmemset(reinterpret_cast<wchar_t*>(s.Row(y) + rc.left), wchar_t(ink.solid),
                             std::size_t(rc.right - rc.left));
    } else {
        for (const RECT& rc : r.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                PaintSpan(s, y, rc.left, rc.right, ink);
    }
    // One bounding rectangle is marked, which can include unpainted gaps between the region's
    // rectangles.
    s.MarkDirty(r.Bounds());
}

// Spans are in device coordinates and may come in any order. They should not overlap when the
// raster operation reads the destination: under R2_XORPEN a pixel covered twice returns to its old
// value.
void PaintDeviceSpans(DC& dc, const std::vector<Span>& spans, const Ink& ink)
{
    if (ink.none || !dc.surface || spans.empty())
        return;
    const Region& clip = dc.SurfaceClip();
    if (clip.IsEmpty())
        return;
    Surface& s = *dc.surface;
    RECT dirty{};
    bool any = false;
    const int ox = dc.surfaceOrg.x, oy = dc.surfaceOrg.y;
    if (clip.Rects().size() == 1) {
        // One clip rectangle: clamp each run, and mark the bounds of what was painted.
        const RECT c = clip.Rects()[0];
        // The bounds start inside out, so the first painted run sets them. With a clip from 10 to
        // 50, a run from 20 to 30 gives l = min(50, 20) = 20 and r = max(10, 30) = 30. If no run
        // survives, l < r stays false and nothing is marked.
        LONG l = c.right, t = c.bottom, r = c.left, b = c.top;
        // Solid copies of short runs (outlines, lines) are stored here, without a call.
        const bool solidCopy = ink.pattern.empty() && ink.rop2 == R2_COPYPEN;
        for (const Span& sp : spans) {
            const int y = sp.y + oy;
            if (y < c.top || y >= c.bottom)
                continue;
            const int x0 = std::max<int>(sp.x0 + ox, c.left), x1 = std::min<int>(sp.x1 + ox, c.right);
            if (x0 >= x1)
                continue;
            if (solidCopy && x1 - x0 <= 8) {
                std::uint32_t* row = s.Row(y);
                for (int x = x0; x < x1; ++x)
                    row[x] = ink.solid;
            } else {
                PaintSpan(s, y, x0, x1, ink);
            }
            l = std::min<LONG>(l, x0);
            r = std::max<LONG>(r, x1);
            t = std::min<LONG>(t, y);
            b = std::max<LONG>(b, y + 1);
        }
        if (l < r)
            s.MarkDirty(RECT{l, t, r, b});
        return;
    }
    const bool solidCopy = ink.pattern.empty() && ink.rop2 == R2_COPYPEN;
    // One clipper serves the whole list, so the band found for one span is still at hand for the
    // next.
    RowClipper clipRow(clip);
    for (const Span& sp : spans) {
        int y = sp.y + oy;
        clipRow(y, sp.x0 + ox, sp.x1 + ox, [&](int a, int b) {
            if (solidCopy && b - a <= 8) {
                std::uint32_t* row = s.Row(y);
                for (int x = a; x < b; ++x)
                    row[x] = ink.solid;
            } else {
                PaintSpan(s, y, a, b, ink);
            }
            // The first piece sets the bounds outright; merging it into the zeroed rectangle would
            // stretch the dirty area to the surface origin.
            if (!any) {
                dirty = RECT{a, y, b, y + 1};
                any = true;
            } else {
                dirty.left = std::min<LONG>(dirty.left, a);
                dirty.right = std::max<LONG>(dirty.right, b);
                dirty.top = std::min<LONG>(dirty.top, y);
                dirty.bottom = std::max<LONG>(dirty.bottom, y + 1);
            }
        });
    }
    if (any)
        s.MarkDirty(dirty);
}

// The pattern stays empty, which is how the painters tell a solid ink from a tiled one.
Ink SolidInk(const DC& dc, COLORREF c, int rop2)
{
    Ink ink;
    ink.none = false;
    ink.solid = DevicePixel(dc, c);
    ink.rop2 = rop2;
    return ink;
}

// Window code may pass a system colour index plus one in place of a brush handle: the value 6
// means index 5, COLOR_WINDOW. Zero is left alone, so a null brush stays null.
HBRUSH ResolveBrushArg(HBRUSH br)
{
    auto v = reinterpret_cast<std::uintptr_t>(br);
    if (v >= 1 && v <= std::uintptr_t(COLOR_COUNT))
        return GetSysColorBrush(int(v - 1));
    return br;
}

// Colours are resolved to device pixels now, so the ink suits this DC's surface and does not
// follow later changes to the DC's colours. An unresolved handle or a BS_NULL brush yields an ink
// that paints nothing.
Ink BrushInk(const DC& dc, HBRUSH h, int rop2)
{
    Ink ink;
    auto* b = Lookup<BrushObj>(h, ObjKind::Brush);
    if (!b || b->style == BS_NULL)
        return ink;
    ink.rop2 = rop2;
    // PaintSpan works in surface coordinates, so the brush origin is moved by surfaceOrg as well.
    ink.ox = dc.state.brushOrg.x + dc.surfaceOrg.x;
    ink.oy = dc.state.brushOrg.y + dc.surfaceOrg.y;
    if (b->style == BS_SOLID) {
        // Replaces the whole ink, origin included; a solid ink has no pattern to align.
        ink = SolidInk(dc, b->dcBrush ? dc.state.dcBrushColor : b->color, rop2);
        return ink;
    }
    ink.none = false;
    if (b->style == BS_HATCHED) {
        ink.pw = ink.ph = 8;
        ink.pattern.resize(64);
        std::uint32_t fg = DevicePixel(dc, b->color), bg = DevicePixel(dc, dc.state.bkColor);
        bool transparent = dc.state.bkMode == TRANSPARENT;
        if (transparent)
            ink.mask.resize(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Bit 7 is column 0, so the pattern byte 0x08 (bit 3) lights column 4.
                bool on = (kHatch[b->hatch][y] >> (7 - x)) & 1;
                ink.pattern[std::size_t(y * 8 + x)] = on ? fg : bg;
                if (transparent)
                    ink.mask[std::size_t(y * 8 + x)] = on ? 1 : 0;
            }
        return ink;
    }
    // BS_PATTERN: monochrome patterns take the text (0) and background (1) colours.
    const Surface& p = *b->pattern;
    ink.pw = p.width;
    ink.ph = p.height;
    ink.pattern.resize(std::size_t(p.width) * std::size_t(p.height));
    std::uint32_t c0 = DevicePixel(dc, dc.state.textColor), c1 = DevicePixel(dc, dc.state.bkColor);
    // A colour pattern on a monochrome surface goes through DevicePixel pixel by pixel for the
    // black or white choice; c0 and c1 have been through it already.
    bool monoDst = dc.surface && dc.surface->mono;
    for (int y = 0; y < p.height; ++y) {
        const std::uint32_t* src = p.Row(y);
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t v = src[x] & 0xFFFFFFu;
            if (p.mono)
                v = v ? c1 : c0;
            else if (monoDst)
                v = DevicePixel(dc, ColorFromPixel(v));
            ink.pattern[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = v;
        }
    }
    return ink;
}

// Falls back to the stock black pen when the DC's pen does not resolve, so callers get a reference
// without a null check.
const PenObj& CurrentPen(const DC& dc)
{
    if (auto* p = Lookup<PenObj>(dc.state.pen, ObjKind::Pen))
        return *p;
    return *Lookup<PenObj>(GetStockObject(BLACK_PEN), ObjKind::Pen);
}

COLORREF PenColor(const DC& dc, const PenObj& p) { return p.dcPen ? dc.state.dcPenColor : p.color; }

// Undoes the surfaceOrg shift, giving the clip bounds in the coordinates that the painters above
// accept.
RECT DeviceClipBounds(const DC& dc)
{
    RECT b = dc.SurfaceClip().Bounds();
    b.left -= dc.surfaceOrg.x;
    b.right -= dc.surfaceOrg.x;
    b.top -= dc.surfaceOrg.y;
    b.bottom -= dc.surfaceOrg.y;
    return b;
}

void FillSolid(DC& dc, const RECT& deviceRect, COLORREF color)
{
    PaintDeviceRegion(dc, Region(deviceRect), SolidInk(dc, color, R2_COPYPEN));
}

// coverage points to the mask's top-left byte and pitch is the byte step between its rows. 0 keeps
// the destination, 255 stores the colour, and values between mix the two.
void BlendMask(DC& dc, int x, int y, const std::uint8_t* coverage, int w, int h, int pitch,
               COLORREF color)
{
    if (!dc.surface || !coverage || w <= 0 || h <= 0)
        return;
    Region clip = dc.SurfaceClip();
    Region area(RECT{x + dc.surfaceOrg.x, y + dc.surfaceOrg.y, x + dc.surfaceOrg.x + w,
                     y + dc.surfaceOrg.y + h});
    area &= clip;
    if (area.IsEmpty())
        return;
    Surface& s = *dc.surface;
    std::uint32_t c = DevicePixel(dc, color);
    unsigned cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
    const int ox = x + dc.surfaceOrg.x, oy = y + dc.surfaceOrg.y;
    for (const RECT& rc : area.Rects())
        for (int sy = rc.top; sy < rc.bottom; ++sy) {
            // Rows and columns count from the unclipped origin, so clipping skips mask data
            // instead of shifting it: with oy = -5 and a clip top of 0, the first row painted
            // reads mask row 5.
            const std::uint8_t* cov = coverage + std::ptrdiff_t(sy - oy) * pitch;
            std::uint32_t* row = s.Row(sy);
            for (int sx = rc.left; sx < rc.right; ++sx) {
                unsigned a = cov[sx - ox];
                if (a == 0)
                    continue;
                // Monochrome pixels cannot hold a mixture, so coverage is cut at 128: from there
                // up the pixel is set, below it is kept.
                if (a == 255 || (s.mono && a >= 128)) {
                    row[sx] = c;
                    continue;
                }
                if (s.mono)
                    continue;
                std::uint32_t d = row[sx];
                unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                unsigned na = 255 - a;
                // The weights a and na add up to 255, so the result stays within a byte, and 127
                // rounds to nearest. Colour 255 over 0 at a = 128 gives (32640 + 127) / 255 = 128.
                unsigned r = (cr * a + dr * na + 127) / 255;
                unsigned g = (cg * a + dg * na + 127) / 255;
                unsigned b = (cb * a + db * na + 127) / 255;
                row[sx] = (r << 16) | (g << 8) | b;
            }
        }
    s.MarkDirty(area.Bounds());
}

}  // namespace gdi

using namespace gdi;

namespace {

// The surface pixel behind logical (x, y), if it is inside the DC's clip.
std::uint32_t* PixelAt(DC& dc, int x, int y)
{
    if (!dc.surface)
        return nullptr;
    // Starts from logical coordinates, so the viewport origin is added too, unlike in the painters
    // above, which take device coordinates.
    long long sx = (long long)x + dc.state.viewportOrg.x + dc.surfaceOrg.x;
    long long sy = (long long)y + dc.state.viewportOrg.y + dc.surfaceOrg.y;
    // Checked before the casts to int below and before the row is addressed, both of which need a
    // position within the surface.
    if (sx < 0 || sy < 0 || sx >= dc.surface->width || sy >= dc.surface->height)
        return nullptr;
    if ((dc.vis || dc.state.clip) && !dc.SurfaceClip().Contains(int(sx), int(sy)))
        return nullptr;
    return dc.surface->Row(int(sy)) + sx;
}

}  // namespace

// CLR_INVALID covers a bad handle, a DC without a surface and a point outside the surface or the
// clip alike.
COLORREF GetPixel(HDC hdc, int x, int y)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    std::uint32_t* p = PixelAt(*dc, x, y);
    return p ? ColorFromPixel(*p & 0xFFFFFFu) : CLR_INVALID;
}

// Returns the colour actually stored, which can differ from c: on a monochrome surface it is black
// or white.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    std::uint32_t* p = PixelAt(*dc, x, y);
    if (!p)
        return CLR_INVALID;
    *p = DevicePixel(*dc, c);
    int sx = x + dc->state.viewportOrg.x + dc->surfaceOrg.x;
    int sy = y + dc->state.viewportOrg.y + dc->surfaceOrg.y;
    dc->surface->MarkDirty(RECT{sx, sy, sx + 1, sy + 1});
    return ColorFromPixel(*p);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF c) { return SetPixel(hdc, x, y, c) != CLR_INVALID; }
