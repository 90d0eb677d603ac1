// Rectangle fills and frames: FillRect, FrameRect, InvertRect, DrawFocusRect, DrawEdge.
// These ignore the ROP2 mode (they are pattern copies, inversions and XORs).
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/raster.h"

using namespace gdi;

namespace {

Region DeviceRect(const DC& dc, const RECT& r)
{
    Region g(r);
    g.Offset(dc.state.viewportOrg.x, dc.state.viewportOrg.y);
    return g;
}

// The one-pixel frame of r: top and bottom rows, left and right columns.
Region FrameOfRect(const RECT& r, int w = 1, int h = 1)
{
    Region all(r);
    Region inner(RECT{r.left + w, r.top + h, r.right - w, r.bottom - h});
    return all - inner;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rc, HBRUSH br)
{
    DC* dc = LookupDC(hdc);
    br = ResolveBrushArg(br);
    if (!dc || !rc || !Lookup<BrushObj>(br, ObjKind::Brush))
        return 0;
    PaintDeviceRegion(*dc, DeviceRect(*dc, *rc), BrushInk(*dc, br, R2_COPYPEN));
    return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH br)
{
    DC* dc = LookupDC(hdc);
    br = ResolveBrushArg(br);
    if (!dc || !rc || !Lookup<BrushObj>(br, ObjKind::Brush))
        return 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top)
        return 1;
    Region f = FrameOfRect(*rc);
    f.Offset(dc->state.viewportOrg.x, dc->state.viewportOrg.y);
    PaintDeviceRegion(*dc, f, BrushInk(*dc, br, R2_COPYPEN));
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !rc)
        return FALSE;
    PaintDeviceRegion(*dc, DeviceRect(*dc, *rc), SolidInk(*dc, 0, R2_NOT));
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !rc)
        return FALSE;
    if (rc->right <= rc->left || rc->bottom <= rc->top)
        return TRUE;
    Region f = FrameOfRect(*rc);
    f.Offset(dc->state.viewportOrg.x, dc->state.viewportOrg.y);
    // A 2 x 2 checkerboard from the device origin: pixels with x + y even are inverted.
    Ink ink;
    ink.none = false;
    ink.rop2 = R2_XORPEN;
    ink.pw = ink.ph = 2;
    ink.pattern = {0xFFFFFFu, 0u, 0u, 0xFFFFFFu};
    ink.ox = dc->surfaceOrg.x;
    ink.oy = dc->surfaceOrg.y;
    PaintDeviceRegion(*dc, f, ink);
    return TRUE;
}

namespace {

struct EdgeColors {
    int lt, rb;   // COLOR_ indices, -1 = not drawn
};

// Colours of the outer and inner border for an edge type.
void EdgeColorsFor(UINT edge, UINT flags, EdgeColors* outer, EdgeColors* inner)
{
    *outer = {-1, -1};
    *inner = {-1, -1};
    if (flags & BF_MONO) {
        if (edge & BDR_OUTER)
            *outer = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
        if (edge & BDR_INNER)
            *inner = {COLOR_WINDOW, COLOR_WINDOW};
        return;
    }
    if (flags & BF_FLAT) {
        if (edge & BDR_OUTER)
            *outer = {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
        if (edge & BDR_INNER)
            *inner = {COLOR_BTNFACE, COLOR_BTNFACE};
        return;
    }
    bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER)
        *outer = {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if (edge & BDR_SUNKENOUTER)
        *outer = {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    if (edge & BDR_RAISEDINNER)
        *inner = {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    else if (edge & BDR_SUNKENINNER)
        *inner = {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void Fill(DC& dc, const RECT& r, int colorIndex)
{
    if (colorIndex < 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    RECT d = r;
    OffsetRect(&d, dc.state.viewportOrg.x, dc.state.viewportOrg.y);
    FillSolid(dc, d, GetSysColor(colorIndex));
}

// One ring of the edge: top/left in lt, bottom/right in rb (the corners at top-right and
// bottom-left belong to the bottom/right colour).
void Ring(DC& dc, RECT& r, const EdgeColors& c, UINT flags)
{
    if (c.lt < 0 && c.rb < 0)
        return;
    // Saturating, so rectangles at the ends of the int range do not overflow.
    if (flags & BF_TOP)
        Fill(dc, RECT{r.left, r.top, SatAdd(r.right, (flags & BF_RIGHT) ? -1 : 0), SatAdd(r.top, 1)}, c.lt);
    if (flags & BF_LEFT)
        Fill(dc, RECT{r.left, r.top, SatAdd(r.left, 1), SatAdd(r.bottom, (flags & BF_BOTTOM) ? -1 : 0)}, c.lt);
    if (flags & BF_BOTTOM)
        Fill(dc, RECT{r.left, SatAdd(r.bottom, -1), r.right, r.bottom}, c.rb);
    if (flags & BF_RIGHT)
        Fill(dc, RECT{SatAdd(r.right, -1), r.top, r.right, r.bottom}, c.rb);
    if (flags & BF_LEFT) r.left = SatAdd(r.left, 1);
    if (flags & BF_TOP) r.top = SatAdd(r.top, 1);
    if (flags & BF_RIGHT) r.right = SatAdd(r.right, -1);
    if (flags & BF_BOTTOM) r.bottom = SatAdd(r.bottom, -1);
}

void Diagonal(HDC h, const RECT& r, const EdgeColors& outer, UINT flags)
{
    // The diagonal runs between the corners the flags name; its colour is the
    // bottom/right one for lines ending top-right or bottom-left, as a lit edge would be.
    int color = outer.rb >= 0 ? outer.rb : outer.lt;
    if (color < 0)
        return;
    POINT a, b;
    UINT ends = flags & (BF_TOP | BF_LEFT | BF_RIGHT | BF_BOTTOM);
    if (ends == BF_BOTTOMLEFT || ends == BF_TOPRIGHT) {
        a = POINT{r.left, SatAdd(r.bottom, -1)};
        b = POINT{SatAdd(r.right, -1), r.top};
    } else {
        a = POINT{r.left, r.top};
        b = POINT{SatAdd(r.right, -1), SatAdd(r.bottom, -1)};
    }
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(color));
    HGDIOBJ old = SelectObject(h, pen);
    int oldRop = SetROP2(h, R2_COPYPEN);
    POINT oldPos;
    MoveToEx(h, a.x, a.y, &oldPos);
    LineTo(h, b.x, b.y);
    SetPixelV(h, b.x, b.y, GetSysColor(color));   // the diagonal includes its end corner
    MoveToEx(h, oldPos.x, oldPos.y, nullptr);
    SetROP2(h, oldRop);
    SelectObject(h, old);
    DeleteObject(pen);
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags)
{
    DC* dc = LookupDC(hdc);
    if (!dc || !rc)
        return FALSE;
    EdgeColors outer, inner;
    EdgeColorsFor(edge, flags, &outer, &inner);
    RECT r = *rc;
    if (flags & BF_DIAGONAL) {
        Diagonal(hdc, r, outer, flags);
        return TRUE;
    }
    Ring(*dc, r, outer, flags);
    Ring(*dc, r, inner, flags);
    if (flags & BF_MIDDLE)
        Fill(*dc, r, (flags & (BF_MONO | BF_FLAT)) ? COLOR_WINDOW : COLOR_BTNFACE);
    if (flags & BF_ADJUST)
        *rc = r;
    return TRUE;
}
