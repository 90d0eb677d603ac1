// Painting: invalidation and immediate repaints, the WM_PAINT cycle of windowed
// controls (erase, own paint with opaque graphic children clipped out, then the
// graphic children in z-order, each offset and clipped), TGraphicControl and
// TCustomControl.
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphicControl);
VCL_IMPLEMENT_CLASS(TCustomControl);

int ctl::CanvasDrawText(TCanvas* Canvas, const std::string& Text, RECT& Rect, UINT Flags)
{
    // The DC belongs to the canvas and may be used for more drawing, so each setting changed here
    // is saved and put back in reverse order.
    HDC dc = Canvas->GetHandle();
    TFont* font = Canvas->GetFont();
    TBrush* brush = Canvas->GetBrush();
    HGDIOBJ oldFont = SelectObject(dc, font->GetHandle());
    COLORREF oldColor = SetTextColor(dc, COLORREF(ColorToRGB(font->GetColor())));
    bool clear = brush->GetStyle() == bsClear;
    int oldMode = SetBkMode(dc, clear ? TRANSPARENT : OPAQUE);
    COLORREF oldBk = SetBkColor(dc, COLORREF(ColorToRGB(brush->GetColor())));
    // Rect is passed on by address, so flags such as DT_CALCRECT change the caller's rectangle.
    int h = DrawText(dc, Text.c_str(), int(Text.size()), &Rect, Flags);
    SetBkColor(dc, oldBk);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    SelectObject(dc, oldFont);
    return h;
}

// ---- TWinControl -------------------------------------------------------------------

void TWinControl::Invalidate()
{
    // An opaque control covers its whole area when it paints. Erasing first would only add
    // flicker, so the erase flag is off for it.
    if (FHandle)
        InvalidateRect(FHandle, nullptr, ControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

void TWinControl::WMPaint(TMessage& Message) { PaintHandler(Message); }

void TWinControl::PaintHandler(TMessage& Message)
{
    PAINTSTRUCT ps{};
    // A DC in the message means the caller runs the paint and keeps the DC. Without one this is a
    // normal WM_PAINT, which needs BeginPaint and EndPaint to validate the window.
    HDC dc = Message.DC();
    bool own = dc == nullptr;
    if (own)
        dc = BeginPaint(FHandle, &ps);
    if (!dc)
        return;
    // The paint is ended also when a paint raises; the error goes on to the window
    // procedure, which hands it to the application.
    struct End {
        // Holds its own copy of the window handle, so EndPaint gets the window that BeginPaint was
        // given. A null ps marks a DC that came with the message.
        HWND wnd;
        PAINTSTRUCT* ps;
        ~End()
        {
            if (ps)
                EndPaint(wnd, ps);
        }
    } end{FHandle, own ? &ps : nullptr};
    if (FControls.empty()) {
        PaintWindow(dc);
    } else {
        int saved = SaveDC(dc);
        int clip = SIMPLEREGION;
        for (TControl* c : FControls)
            if (c->FVisible && c->ControlStyle.Contains(csOpaque)) {
                clip = ExcludeClipRect(dc, c->FLeft, c->FTop, SatAdd(c->FLeft, c->FWidth),
                                       SatAdd(c->FTop, c->FHeight));
                // With nothing left to draw on, the own paint is skipped altogether, as when one
                // opaque child fills the client area.
                if (clip == NULLREGION)
                    break;
            }
        if (clip != NULLREGION)
            PaintWindow(dc);
        // The exclusions must be undone before the graphic children are drawn, because they cover
        // exactly the areas of the opaque ones.
        RestoreDC(dc, saved);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC DC)
{
    // Calls DefaultHandler directly. Sending WM_PAINT through Perform would lead back to WMPaint
    // and PaintHandler, and so here again.
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First)
{
    // The list runs from back to front. Given First, painting starts at that child and includes
    // those above it; if it is not in the list, nothing is painted.
    std::size_t i = 0;
    if (First) {
        while (i < FControls.size() && FControls[i] != First)
            ++i;
        if (i == FControls.size())
            return;
    }
    for (; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->FVisible)
            continue;
        RECT r = c->GetBoundsRect();
        // Tested while the DC still has the parent's origin, since the bounds are in the parent's
        // coordinates.
        if (!RectVisible(DC, &r))
            continue;
        int saved = SaveDC(DC);
        POINT org{};
        GetViewportOrgEx(DC, &org);
        // Added to the present origin because the DC may already be shifted: with an origin of
        // (10,5), a child at (20,8) gets (30,13) and draws from its own (0,0). The clip comes
        // after, in the shifted coordinates.
        SetViewportOrgEx(DC, org.x + c->FLeft, org.y + c->FTop, nullptr);
        IntersectClipRect(DC, 0, 0, c->FWidth, c->FHeight);
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        RestoreDC(DC, saved);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    RECT r = GetClientRect();
    FillRect(Message.DC(), &r, FBrush->GetHandle());
    Message.Result = 1;
}

HDC TWinControl::AcquireCanvasDC()
{
    HWND wnd = GetHandle();
    HDC dc = GetDC(wnd);
    // The window is remembered with the DC because releasing the DC later needs both. A failed
    // GetDC records nothing.
    if (dc)
        ctl::RememberCanvasDC(dc, wnd);
    return dc;
}

// ---- TGraphicControl ---------------------------------------------------------------

VN_BEGIN_MESSAGES(TGraphicControl)
VN_MESSAGE(WM_PAINT, WMPaint)
VN_END_MESSAGES(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>())
{
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl()
{
    FCanvas->FreeHandle();
}

void TGraphicControl::WMPaint(TMessage& Message)
{
    if (!Message.DC())
        return;
    FCanvas->Lock();
    // A DC the canvas got for itself is given up before the message's DC is borrowed.
    FCanvas->FreeHandle();
    FCanvas->SetHandle(Message.DC());
    try {
        Paint();
    } catch (...) {
        // The borrowed DC is detached before the lock is released, on both ways out, so the canvas
        // does not keep a DC that its owner is about to restore or end.
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}

// ---- TCustomControl ----------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>())
{
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl()
{
    FCanvas->FreeHandle();
}

void TCustomControl::PaintWindow(HDC DC)
{
    // Reached from PaintHandler. The canvas borrows the DC as in TGraphicControl::WMPaint; an
    // exception passes on to PaintHandler, whose End object still closes the paint.
    FCanvas->Lock();
    FCanvas->FreeHandle();
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}

}  // namespace vcl
