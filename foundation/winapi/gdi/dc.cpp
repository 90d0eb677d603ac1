// Device contexts, drawing objects, stock objects, bitmaps and device capabilities.
//
// Sections:
//   1. Object descriptions (GetObject)
//   2. Stock objects and the screen
//   3. DC life and selection
//   4. DC state
// Bitmaps are in raster_bitmap.cpp.
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/raster.h"

namespace gdi {

// ---------------------------------------------------------------------------
// 1. Object descriptions
// ---------------------------------------------------------------------------

namespace {

// Shared tail of the Describe methods, with the return values of GetObject. A null buffer asks for
// the full size and ignores cb; a cb of zero or less copies nothing and returns 0. A short buffer
// gets a leading part, so cb = 4 copies 4 bytes and returns 4, and a larger cb is cut to sizeof(T)
// so the copy never reads past v.
template <class T>
int CopyOut(const T& v, int cb, void* buf)
{
    if (!buf)
        return int(sizeof(T));
    if (cb <= 0)
        return 0;
    int n = std::min<int>(cb, int(sizeof(T)));
    std::memcpy(buf, &v, std::size_t(n));
    return n;
}

}  // namespace

int PenObj::Describe(int cb, void* buf) const
{
    LOGPEN lp;
    lp.lopnStyle = UINT(style);
    // The pen width travels in x alone; y is filled with 0.
    lp.lopnWidth = POINT{width, 0};
    lp.lopnColor = color;
    return CopyOut(lp, cb, buf);
}

int BrushObj::Describe(int cb, void* buf) const
{
    LOGBRUSH lb;
    lb.lbStyle = style;
    lb.lbColor = color;
    // The hatch index is reported for hatched brushes only; other styles give 0 whatever the field
    // holds.
    lb.lbHatch = ULONG_PTR(style == BS_HATCHED ? hatch : 0);
    return CopyOut(lb, cb, buf);
}

// Size and row length are worked out from the surface on each call. A bitmap without a surface
// reports 0 x 0.
int BitmapObj::Describe(int cb, void* buf) const
{
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = surface ? surface->width : 0;
    bm.bmHeight = surface ? surface->height : 0;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(bitsPixel);
    if (dib) {
        // DIB rows are counted as four bytes per pixel, whatever bitsPixel says.
        bm.bmWidthBytes = bm.bmWidth * 4;
        // The memory as the creator sees it: its first row is the lowest address.
        bm.bmBits = surface->stride < 0 ? surface->Row(surface->height - 1) : surface->Row(0);
    } else {
        // Rows are rounded up to whole 16-bit words: 5 pixels at 24 bits are 120 bits, (120 + 15)
        // / 16 = 8 words, so 16 bytes. One monochrome pixel still takes 2 bytes.
        bm.bmWidthBytes = ((bm.bmWidth * bitsPixel + 15) / 16) * 2;
    }
    return CopyOut(bm, cb, buf);
}

// ---------------------------------------------------------------------------
// 2. Stock objects and the screen
// ---------------------------------------------------------------------------

namespace {

// Asked anew at each use and not kept in the Stocks table, so a provider set late still serves
// later GetStockObject calls.
StockFontProvider g_fontProvider = nullptr;

// Indexed by the Windows stock numbers, of which DC_PEN (19) is the highest used here. Slots that
// Stocks() does not fill, such as those of the fonts, stay null. The default bitmap has no stock
// number and so sits beside the array.
struct Stock {
    std::array<HGDIOBJ, 20> obj{};
    HBITMAP defaultBitmap = nullptr;
};

HGDIOBJ MakeStockBrush(UINT style, COLORREF c, bool dc = false)
{
    auto b = std::make_unique<BrushObj>();
    b->style = style;
    b->color = c;
    b->dcBrush = dc;
    // This flag makes DeleteObject report success without destroying the brush, which every DC may
    // be sharing.
    b->stock = true;
    return RegisterObject(std::move(b));
}

HGDIOBJ MakeStockPen(int style, COLORREF c, bool dc = false)
{
    auto p = std::make_unique<PenObj>();
    p->style = style;
    p->color = c;
    p->dcPen = dc;
    p->stock = true;
    return RegisterObject(std::move(p));
}

// Made on first use and never freed: handles stay valid for static destructors too.
const Stock& Stocks()
{
    static Stock* s = [] {
        auto* st = new Stock;
        st->obj[WHITE_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255));
        st->obj[LTGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(192, 192, 192));
        st->obj[GRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(128, 128, 128));
        st->obj[DKGRAY_BRUSH] = MakeStockBrush(BS_SOLID, RGB(64, 64, 64));
        st->obj[BLACK_BRUSH] = MakeStockBrush(BS_SOLID, RGB(0, 0, 0));
        st->obj[NULL_BRUSH] = MakeStockBrush(BS_NULL, 0);
        st->obj[WHITE_PEN] = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
        st->obj[BLACK_PEN] = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
        st->obj[NULL_PEN] = MakeStockPen(PS_NULL, 0);
        st->obj[DC_BRUSH] = MakeStockBrush(BS_SOLID, RGB(255, 255, 255), true);
        st->obj[DC_PEN] = MakeStockPen(PS_SOLID, 0, true);
        auto bm = std::make_unique<BitmapObj>();
        // The 1 x 1 monochrome bitmap that each new memory DC starts with.
        bm->surface = Surface::Create(1, 1, true);
        bm->bitsPixel = 1;
        bm->stock = true;
        st->defaultBitmap = static_cast<HBITMAP>(RegisterObject(std::move(bm)));
        return st;
    }();
    return *s;
}

// The Windows numbers are 10 to 14, 16 and 17. The gap at 15 is DEFAULT_PALETTE, which is no font,
// hence the separate tests.
bool IsFontIndex(int i)
{
    return (i >= OEM_FIXED_FONT && i <= DEVICE_DEFAULT_FONT) || i == SYSTEM_FIXED_FONT ||
           i == DEFAULT_GUI_FONT;
}

// Sets only the handles a DC needs from the start; other fields keep the defaults of DCState. The
// font is fetched here once, so a DC made before SetStockFontProvider keeps a null font until one
// is selected.
void InitState(DCState& st)
{
    st.pen = static_cast<HPEN>(Stocks().obj[BLACK_PEN]);
    st.brush = static_cast<HBRUSH>(Stocks().obj[WHITE_BRUSH]);
    st.font = g_fontProvider ? static_cast<HFONT>(g_fontProvider(SYSTEM_FONT)) : nullptr;
}

}  // namespace

void SetStockFontProvider(StockFontProvider p) { g_fontProvider = p; }

namespace {
ScreenSizeProvider g_screenSize = nullptr;
}  // namespace

void SetScreenSizeProvider(ScreenSizeProvider p) { g_screenSize = p; }

HBITMAP DefaultBitmap() { return Stocks().defaultBitmap; }

// One surface for the whole process, made on first use. It is released from its owner and never
// freed, so the pointer stays good until exit.
Surface* ScreenSurface()
{
    static Surface* screen = Surface::Create(1024, 768).release();
    return screen;
}

// ---------------------------------------------------------------------------
// 3. DC life and selection
// ---------------------------------------------------------------------------

const Region& DC::SurfaceClip() const
{
    // The cache has two levels. visPart is the surface bounds cut by vis, and result is visPart
    // cut by the clip. A new clip redoes only the second step. Both are in surface coordinates,
    // while vis and state.clip are in device coordinates.
    ClipCache& k = clipCache_;
    const int w = surface ? surface->width : 0, h = surface ? surface->height : 0;
    // Intersections with one rectangle that holds the other operand cost nothing, so
    // the rectangle goes on the right where there is one.
    auto meet = [&](Region& r, const Region& part) {
        // A copy, since the DC's own region must stay in device coordinates. With surfaceOrg (10,
        // 20), a part spanning x 0..5 becomes x 10..15 here.
        Region v = part;
        v.Offset(surfaceOrg.x, surfaceOrg.y);
        if (r.IsRect() && !v.IsRect()) {
            v &= r;
            r = std::move(v);
        } else {
            r &= v;
        }
    };
    // Every input of visPart is compared, regions by value. A field added to that computation must
    // be added to this test as well, or a stale clip would be returned.
    const bool sameBase = k.valid && k.surface == surface && k.width == w && k.height == h &&
                          k.org.x == surfaceOrg.x && k.org.y == surfaceOrg.y && k.vis == vis;
    // The reference returned points into the cache, so its contents change when a later call finds
    // a different state.
    if (sameBase && k.clip == state.clip)
        return k.result;
    if (!sameBase) {
        // The surface, its origin or the visible region changed: their part anew.
        k.valid = true;
        k.surface = surface;
        k.width = w;
        k.height = h;
        k.org = surfaceOrg;
        k.vis = vis;
        // Stays empty when there is no surface or it has no area, so nothing can be painted.
        k.visPart = Region();
        if (surface && w > 0 && h > 0) {
            k.visPart = Region(surface->Bounds());
            if (vis)
                meet(k.visPart, *vis);
        }
    }
    k.clip = state.clip;
    k.result = k.visPart;
    // Without a clip the visible part is the answer; an empty visible part cannot grow, so the
    // intersection is skipped.
    if (state.clip && !k.result.IsEmpty())
        meet(k.result, *state.clip);
    return k.result;
}

// Narrows the clip by one rectangle and updates the cached result in step, instead of having
// SurfaceClip intersect everything again.
void DC::ClipWithRect(const RECT& deviceRect, bool exclude)
{
    // (V & C) & R and (V & C) - R are the results for the clips C & R and C - R; with
    // no clip, C is the whole device area, whose part of V is V itself.
    (void)SurfaceClip();   // brings the cache up to date with the clip being changed
    const Region r(deviceRect);
    if (exclude) {
        // Subtracting needs something to subtract from. With no clip set, the start is the surface
        // bounds moved back to device coordinates and cut by vis.
        Region area;
        if (!state.clip && surface) {
            area = Region(surface->Bounds());
            area.Offset(-surfaceOrg.x, -surfaceOrg.y);
            if (vis)
                area &= *vis;
        }
        if (!state.clip)
            state.clip = std::move(area);
        *state.clip -= r;
    } else if (state.clip) {
        *state.clip &= r;
    } else {
        state.clip = r;
    }
    // The cached result is in surface coordinates, so the rectangle must be shifted before it is
    // applied there.
    Region onSurface = r;
    onSurface.Offset(surfaceOrg.x, surfaceOrg.y);
    ClipCache& k = clipCache_;
    // The key has to follow the new clip, or the next SurfaceClip call would miss and rebuild the
    // result. visPart does not depend on the clip and is left alone.
    k.clip = state.clip;
    if (exclude)
        k.result -= onSurface;
    else
        k.result &= onSurface;
}

DC* LookupDC(HDC hdc) { return Lookup<DC>(hdc, ObjKind::DC); }

// The DC keeps a plain pointer to the surface and does not own it, so the surface must outlive the
// DC. An empty vis means no limit beyond the surface bounds.
HDC CreateSurfaceDC(DCKind kind, HWND hwnd, Surface* surface, POINT surfaceOrg,
                    std::optional<Region> vis)
{
    auto dc = std::make_unique<DC>();
    dc->dcKind = kind;
    dc->hwnd = hwnd;
    dc->surface = surface;
    dc->surfaceOrg = surfaceOrg;
    dc->vis = std::move(vis);
    InitState(dc->state);
    return static_cast<HDC>(RegisterObject(std::move(dc)));
}

HBITMAP CreateBitmapFromSurface(std::unique_ptr<Surface> s, int bitsPixel)
{
    if (!s)
        return nullptr;
    auto bm = std::make_unique<BitmapObj>();
    // Read before s is moved away on the next step. A monochrome surface is 1 bit whatever was
    // asked; otherwise 32 stays 32 and any other depth becomes 24, so 16 gives 24.
    bm->bitsPixel = s->mono ? 1 : (bitsPixel == 32 ? 32 : 24);
    bm->surface = std::move(s);
    return static_cast<HBITMAP>(RegisterObject(std::move(bm)));
}

// The bitmap keeps ownership; the pointer is good only while the bitmap exists.
Surface* BitmapSurface(HBITMAP h)
{
    auto* bm = Lookup<BitmapObj>(h, ObjKind::Bitmap);
    return bm ? bm->surface.get() : nullptr;
}

HRGN CreateRegionHandle(Region r)
{
    auto o = std::make_unique<RegionObj>();
    o->rgn = std::move(r);
    return static_cast<HRGN>(RegisterObject(std::move(o)));
}

// Points at the region inside the object, so changes made through it change what the handle stands
// for.
Region* RegionOf(HRGN h)
{
    auto* o = Lookup<RegionObj>(h, ObjKind::Region);
    return o ? &o->rgn : nullptr;
}

namespace {

// Points a memory DC at the surface of its selected bitmap.
void SelectBitmapInto(DC& dc, HBITMAP h)
{
    // Frees the old bitmap for other DCs, but only if this DC is the one recorded. This comes
    // first so that selecting the same bitmap again ends with the mark set.
    if (auto* old = Lookup<BitmapObj>(dc.state.bitmap, ObjKind::Bitmap); old && old->selectedIn == &dc)
        old->selectedIn = nullptr;
    auto* bm = Lookup<BitmapObj>(h, ObjKind::Bitmap);
    dc.state.bitmap = h;
    dc.surface = bm ? bm->surface.get() : nullptr;
    // Stock bitmaps are never marked, which lets any number of memory DCs hold the default bitmap
    // at once.
    if (bm && !bm->stock)
        bm->selectedIn = &dc;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc)
{
    // A null handle is accepted, as for the screen; any other must name a live DC. The DC given is
    // only checked, and nothing is copied from it.
    if (hdc && !LookupDC(hdc))
        return nullptr;
    auto dc = std::make_unique<DC>();
    dc->dcKind = DCKind::Memory;
    InitState(dc->state);
    // Taken before the move, which leaves dc empty.
    DC* raw = dc.get();
    HDC h = static_cast<HDC>(RegisterObject(std::move(dc)));
    SelectBitmapInto(*raw, Stocks().defaultBitmap);
    return h;
}

BOOL DeleteDC(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The mark must go before the DC does. Otherwise the bitmap would point at a dead DC,
    // DeleteObject would go on refusing it and no other DC could select it.
    if (auto* bm = Lookup<BitmapObj>(dc->state.bitmap, ObjKind::Bitmap); bm && bm->selectedIn == dc)
        bm->selectedIn = nullptr;
    return DestroyObject(hdc) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int i)
{
    // Fonts are handled first because their slots in the stock table are null.
    if (IsFontIndex(i))
        return g_fontProvider ? g_fontProvider(i) : nullptr;
    if (i < 0 || i >= int(Stocks().obj.size()))
        return nullptr;
    return Stocks().obj[std::size_t(i)];
}

// Swaps the object into the slot of its kind and returns the previous handle, which callers select
// again when done. Null means failure, or that the slot was empty.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DC* dc = LookupDC(hdc);
    GdiObject* o = LookupObject(h);
    if (!dc || !o)
        return nullptr;
    HGDIOBJ prev = nullptr;
    switch (o->kind) {
    case ObjKind::Pen:
        prev = dc->state.pen;
        dc->state.pen = static_cast<HPEN>(h);
        return prev;
    case ObjKind::Brush:
        prev = dc->state.brush;
        dc->state.brush = static_cast<HBRUSH>(h);
        return prev;
    case ObjKind::Font:
        prev = dc->state.font;
        dc->state.font = static_cast<HFONT>(h);
        return prev;
    case ObjKind::Bitmap: {
        if (dc->dcKind != DCKind::Memory)
            return nullptr;
        auto* bm = static_cast<BitmapObj*>(o);
        // Selecting a bitmap again into the DC that already holds it is allowed.
        if (bm->selectedIn && bm->selectedIn != dc)
            return nullptr;   // a bitmap is selected into one DC at a time
        prev = dc->state.bitmap;
        SelectBitmapInto(*dc, static_cast<HBITMAP>(h));
        return prev;
    }
    case ObjKind::Region: {
        // A region is not swapped in: it goes to SelectClipRgn and the result is the region type
        // cast to a handle, with -1 for an error.
        int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type == ERROR ? -1 : type));
    }
    default:
        return nullptr;
    }
}

// Selection protects bitmaps only. A pen, brush or font is destroyed even while a DC still holds
// its handle. DCs are refused here and go through DeleteDC.
BOOL DeleteObject(HGDIOBJ h)
{
    GdiObject* o = LookupObject(h);
    if (!o || o->kind == ObjKind::DC)
        return FALSE;
    if (o->stock)
        return TRUE;   // stock objects survive; Windows reports success
    if (o->kind == ObjKind::Bitmap && static_cast<BitmapObj*>(o)->selectedIn)
        return FALSE;
    return DestroyObject(h) ? TRUE : FALSE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
    default: return nullptr;
    }
}

DWORD GetObjectType(HGDIOBJ h)
{
    GdiObject* o = LookupObject(h);
    if (!o)
        return 0;
    switch (o->kind) {
    case ObjKind::Pen: return OBJ_PEN;
    case ObjKind::Brush: return OBJ_BRUSH;
    case ObjKind::Font: return OBJ_FONT;
    case ObjKind::Bitmap: return OBJ_BITMAP;
    case ObjKind::Region: return OBJ_REGION;
    case ObjKind::Palette: return OBJ_PAL;
    case ObjKind::DC:
        return static_cast<DC*>(o)->dcKind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

int GetObject(HGDIOBJ h, int cb, LPVOID buf)
{
    GdiObject* o = LookupObject(h);
    // A negative size is refused only with a buffer; without one the call just asks for the size,
    // and cb plays no part.
    if (!o || o->kind == ObjKind::DC || (buf && cb < 0))
        return 0;
    return o->Describe(cb, buf);
}

int SaveDC(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The new depth serves as the 1-based level that RestoreDC takes.
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved)
{
    DC* dc = LookupDC(hdc);
    if (!dc || saved == 0)
        return FALSE;
    int depth = int(dc->saved.size());
    // Positive values name a level, negative ones count back from the newest. At depth 3, -1 gives
    // 3 and -3 gives 1, while -4 gives 0 and fails.
    int target = saved > 0 ? saved : depth + saved + 1;
    if (target < 1 || target > depth)
        return FALSE;
    // Copied out before the resize destroys it. The target level and all above it are dropped:
    // restoring level 2 of 3 leaves one saved state.
    DCState st = dc->saved[std::size_t(target - 1)];
    dc->saved.resize(std::size_t(target - 1));
    HBITMAP want = st.bitmap;
    HBITMAP have = dc->state.bitmap;
    dc->state = std::move(st);
    // The current bitmap stays in place for now, because dc->surface still belongs to it and
    // SelectBitmapInto needs its handle to clear the old mark. If the saved bitmap cannot return,
    // this one remains selected.
    dc->state.bitmap = have;
    if (dc->dcKind == DCKind::Memory && want != have) {
        // The saved bitmap comes back only if it still exists and is free.
        auto* bm = Lookup<BitmapObj>(want, ObjKind::Bitmap);
        if (bm && (!bm->selectedIn || bm->selectedIn == dc))
            SelectBitmapInto(*dc, want);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// 4. DC state
// ---------------------------------------------------------------------------

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    // The old origin is handed out before it is overwritten; old may be null.
    if (old)
        *old = dc->state.viewportOrg;
    dc->state.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, POINT* p)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !p)
        return FALSE;
    *p = dc->state.viewportOrg;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->state.viewportOrg;
    dc->state.viewportOrg.x = SatAdd(dc->state.viewportOrg.x, dx);
    dc->state.viewportOrg.y = SatAdd(dc->state.viewportOrg.y, dy);
    return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->state.brushOrg;
    dc->state.brushOrg = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, POINT* p)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !p)
        return FALSE;
    *p = dc->state.brushOrg;
    return TRUE;
}

COLORREF SetBkColor(HDC hdc, COLORREF c)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    // The colour is stored as given, without masking or checking.
    COLORREF old = dc->state.bkColor;
    dc->state.bkColor = c;
    return old;
}

COLORREF GetBkColor(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    DC* dc = LookupDC(hdc);
    // An unknown mode changes nothing. The 0 returned cannot be taken for a previous mode, since
    // TRANSPARENT is 1 and OPAQUE is 2.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF c)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->state.textColor;
    dc->state.textColor = c;
    return old;
}

COLORREF GetTextColor(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return GDI_TA_ERROR;
    UINT old = dc->state.textAlign;
    // Bits outside TA_MASK are dropped silently instead of failing the call, so GetTextAlign may
    // return less than was set.
    dc->state.textAlign = align & TA_MASK;
    return old;
}

UINT GetTextAlign(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.textAlign : GDI_TA_ERROR;
}

int SetROP2(HDC hdc, int rop2)
{
    DC* dc = LookupDC(hdc);
    // Valid codes run from 1 to 16, which leaves 0 free to report failure.
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    int old = dc->state.rop2;
    dc->state.rop2 = rop2;
    return old;
}

int GetROP2(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.rop2 : 0;
}

int SetPolyFillMode(HDC hdc, int mode)
{
    DC* dc = LookupDC(hdc);
    if (!dc || (mode != ALTERNATE && mode != WINDING))
        return 0;
    int old = dc->state.polyFillMode;
    dc->state.polyFillMode = mode;
    return old;
}

int GetPolyFillMode(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.polyFillMode : 0;
}

int SetStretchBltMode(HDC hdc, int mode)
{
    DC* dc = LookupDC(hdc);
    // A range test is enough because the four modes are numbered 1 to 4.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    int old = dc->state.stretchMode;
    dc->state.stretchMode = mode;
    return old;
}

int GetStretchBltMode(HDC hdc)
{
    DC* dc = LookupDC(hdc);
    return dc ? dc->state.stretchMode : 0;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF c)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    // The colour belongs to the DC state and not to the shared stock brush, so SaveDC and
    // RestoreDC carry it along.
    COLORREF old = dc->state.dcBrushColor;
    dc->state.dcBrushColor = c;
    return old;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF c)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->state.dcPenColor;
    dc->state.dcPenColor = c;
    return old;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* p)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !p)
        return FALSE;
    *p = dc->state.curPos;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DC* dc = LookupDC(hdc);
    if (!dc)
        return 0;
    // Every DC here belongs to the one display; a memory DC reports the depth of its
    // bitmap, as a DC of that format would.
    int bits = 24;
    if (dc->dcKind == DCKind::Memory) {
        auto* bm = Lookup<BitmapObj>(dc->state.bitmap, ObjKind::Bitmap);
        if (bm)
            bits = bm->bitsPixel;
    }
    const Surface* screen = ScreenSurface();
    // The built-in screen size is the starting value; an installed provider can replace it.
    SIZE scr{screen->width, screen->height};
    if (g_screenSize)
        g_screenSize(&scr);
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES: return scr.cx;
    case VERTRES:
    case DESKTOPVERTRES: return scr.cy;
    // An inch is 25.4 mm, so 254 / 960 is millimetres per pixel. MulDiv rounds to nearest: 1024
    // pixels give 270.9, reported as 271.
    case HORZSIZE: return MulDiv(scr.cx, 254, 960);   // millimetres at 96 dpi
    case VERTSIZE: return MulDiv(scr.cy, 254, 960);
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    // Only a monochrome bitmap has a countable colour table; -1 stands for more colours than that.
    case NUMCOLORS: return bits == 1 ? 2 : -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    // A 32-bit bitmap also reports 24 here, although BITSPIXEL gives 32.
    case COLORRES: return bits == 1 ? 1 : 24;
    default: return 0;
    }
}
