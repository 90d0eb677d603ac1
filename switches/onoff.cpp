/*
 * Turns mouse, keyboard and accelerator input into a two-state switch, and paints it through a
 * cached bitmap. A press is recorded first and toggles the state only when it is completed,
 * through a single click routine that then raises the events. Derived classes supply the pictures
 * and the clickable regions; only the region that leads to the other state reacts. Flags shared by
 * the handlers tell a mouse press from a key press and decide whether a release still counts.
 * Changing a setting marks the cached picture stale, so that the next paint draws it again.
 */
#include "switches/onoff.h"

#include <memory>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/winapi/text/text.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnCustomOnOff);

// A message listed here reaches the base class only if its handler calls Inherited. The space key
// and background erasing, for example, stop here.
VN_BEGIN_MESSAGES(TvnCustomOnOff)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(CN_KEYDOWN, CNKeyDown)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_KEYDOWN, WMKeyDown)
VN_MESSAGE(WM_KEYUP, WMKeyUp)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_END_MESSAGES(TvnCustomOnOff)

std::string OnOffDrawnCaption(const std::string& s, int n)
{
    // Counts characters rather than bytes, so a UTF-8 sequence is never cut in half: for the bytes
    // 61 C3 A9 and n = 2, i goes 0, 1, 3 and all three bytes are kept. A text with fewer than n
    // characters is returned whole.
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // This test must precede the loop, which reads s[i + j]. A sequence that is cut short or
        // has a bad continuation byte counts as one character of one byte, so the scan still
        // advances.
        if (i + len > s.size())
            len = 1;
        for (std::size_t j = 1; j < len; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        i += len;
    }
    return s.substr(0, i);
}

OnOffPlacement PlaceOnOffPicture(TvnOnOffGraphPlacement align, int W, int H, int SW, int SH,
                                 int bottomGap)
{
    // The control is at least as large as the picture plus its caption margin (each
    // switch's SetBounds sees to that), so these differences stay small.
    switch (align) {
    // Only this placement uses bottomGap. The values are x0, y0, then the caption's left, top,
    // width and height. For comparison, a 25 x 40 picture on the left of a 45 x 60 control gives
    // 0, 10, 26, 0, 19, 60.
    case vngp_Bottom:
        return {(W - SW) / 2, H - SH - bottomGap, 0, 0, W, H - 1 - SH};
    case vngp_Left:
        return {0, (H - SH) / 2, SW + 1, 0, W - 1 - SW, H};
    case vngp_Right:
        return {W - SW - 2, (H - SH) / 2, 0, 0, W - 1 - SW, H};
    case vngp_Top:
    default:
        return {(W - SW) / 2, 0, 0, SH + 1, W, H - 1 - SH};
    }
}

void PaintOnOffPlate(TCanvas* c, int x0, int y0, int SW, int SH, TColor face, TColor highlight,
                     TColor shadow)
{
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    c->Pen->Color = shadow;
    c->Brush->Color = face;
    // The outline passes through x0 + SW and y0 + SH, so the plate covers one pixel more than SW x
    // SH each way. The lines that follow overwrite parts of this outline and of each other, so
    // their order matters.
    c->Polygon({TPoint{x0, y0}, TPoint{x0, y0 + SH}, TPoint{x0 + SW, y0 + SH}, TPoint{x0 + SW, y0}});
    c->Pen->Color = highlight;
    c->Polyline({TPoint{x0 + 1, y0 + SH}, TPoint{x0 + 1, y0 + 1}, TPoint{x0 + SW, y0 + 1}});
    c->Pen->Color = clBlack;
    c->Polyline({TPoint{x0 + SW, y0 + 1}, TPoint{x0 + SW, y0 + SH}, TPoint{x0, y0 + SH}});
    c->Pen->Color = shadow;
    c->Polyline({TPoint{x0 + 2, y0 + SH - 1}, TPoint{x0 + SW - 1, y0 + SH - 1}, TPoint{x0 + SW - 1, y0 + 2}});
}

TvnCustomOnOff::TvnCustomOnOff(TComponent* AOwner) : TCustomControl(AOwner)
{
    // csClickEvents makes the VCL call Click on release. With csDoubleClicks left out, the second
    // press of a fast pair counts as an ordinary press and toggles again.
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque};
    inherited::SetColor(clFuchsia);
    inherited::SetWidth(89);
    inherited::SetHeight(33);
    SetTabStop(true);
}

TvnCustomOnOff::~TvnCustomOnOff()
{
    if (FOnRgn)
        DeleteObject(FOnRgn);
    if (FOffRgn)
        DeleteObject(FOffRgn);
}

void TvnCustomOnOff::Loaded()
{
    inherited::Loaded();
    GetRegs();
}

// ---- setters ------------------------------------------------------------------------

void TvnCustomOnOff::SetOn(bool Value)
{
    // Setting the current state again raises no event. A real change raises one whether it comes
    // from the user or from code, and the handler already sees the new state.
    if (Value == FSwitchOn)
        return;
    FSwitchOn = Value;
    Invalidate();
    if (Value) {
        if (OnOn)
            OnOn(this);
    } else if (OnOff) {
        OnOff(this);
    }
}

void TvnCustomOnOff::SetBackColor(TColor Value)
{
    if (Value == FBackColor)
        return;
    FBackColor = Value;
    Invalidate();
}

void TvnCustomOnOff::SetSteel(bool Value)
{
    FSteelLook = Value;
    Invalidate();
}

void TvnCustomOnOff::SetColor(TColor Value)
{
    inherited::SetColor(Value);
    Invalidate();
}

void TvnCustomOnOff::SetHigh(TColor Value)
{
    if (Value == FHighLightColor)
        return;
    FHighLightColor = Value;
    Invalidate();
}

void TvnCustomOnOff::SetShadow(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    Invalidate();
}

void TvnCustomOnOff::SetAlign(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TvnCustomOnOff::SetHorzAlign(vbHorzAlign Value)
{
    FHorzAlign = Value;
    Invalidate();
}

void TvnCustomOnOff::SetMultipleLines(bool Value)
{
    FMultipleLines = Value;
    Invalidate();
}

void TvnCustomOnOff::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    Invalidate();
}

void TvnCustomOnOff::SetShowPress(bool Value)
{
    if (Value == FShowTextPress)
        return;
    FShowTextPress = Value;
    Invalidate();
}

void TvnCustomOnOff::SetBold(bool Value)
{
    if (Value == FUseFocusBold)
        return;
    FUseFocusBold = Value;
    Invalidate();
}

void TvnCustomOnOff::SetFrame(bool Value)
{
    if (Value == FUseFocusFrame)
        return;
    FUseFocusFrame = Value;
    Invalidate();
}

void TvnCustomOnOff::SetGlyphAlign(TvnOnOffGraphPlacement Value)
{
    if (Value == FGlyphAlign)
        return;
    FGlyphAlign = Value;
    // Moving the picture moves its clickable areas. The derived region methods also recompute the
    // placement, so this call refreshes both.
    GetRegs();
    Invalidate();
}

void TvnCustomOnOff::SetPlacement(const OnOffPlacement& p, int SW, int SH)
{
    FPicLeft = p.x0;
    FPicTop = p.y0;
    FPicWidth = SW;
    FPicHeight = SH;
    FTextLeft = p.textLeft;
    FTextTop = p.textTop;
    FTextWidth = p.textWidth;
    FTextHeight = p.textHeight;
}

// ---- regions ------------------------------------------------------------------------

void TvnCustomOnOff::GetRegs()
{
    if (FOnRgn)
        DeleteObject(FOnRgn);
    if (FOffRgn)
        DeleteObject(FOffRgn);
    // Clearing the handles after deletion means an override that sets nothing leaves a null
    // region, which InActiveRegion treats as not clickable, instead of a deleted handle.
    FOnRgn = nullptr;
    FOffRgn = nullptr;
    GetOnReg(FOnRgn);
    GetOffReg(FOffRgn);
}

void TvnCustomOnOff::GetOnReg(HRGN& Rgn) { Rgn = CreateRectRgn(0, 0, GetWidth(), GetHeight() / 2); }

void TvnCustomOnOff::GetOffReg(HRGN& Rgn)
{
    Rgn = CreateRectRgn(0, GetHeight() / 2, GetWidth(), GetHeight());
}

bool TvnCustomOnOff::InActiveRegion(int X, int Y) const
{
    // Tests the region that leads to the other state, so pressing the half or knob for the current
    // state does nothing.
    const HRGN r = FSwitchOn ? FOffRgn : FOnRgn;
    return r && PtInRegion(r, X, Y);
}

// ---- painting -----------------------------------------------------------------------

void TvnCustomOnOff::PaintDisabled(TCanvas*) {}
void TvnCustomOnOff::PaintOn(TCanvas*) {}
void TvnCustomOnOff::PaintOff(TCanvas*) {}

UINT TvnCustomOnOff::TextFormat() const
{
    // FHorzAlign chooses the vertical position and FAlignment the horizontal one. Win32 honours
    // DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE. Left alignment needs no flag, as
    // DT_LEFT is zero.
    UINT f = FHorzAlign == vbha_Top ? DT_TOP : FHorzAlign == vbha_Bottom ? DT_BOTTOM : DT_VCENTER;
    if (!FMultipleLines)
        f |= DT_SINGLELINE;
    if (FWordWrap)
        f |= DT_WORDBREAK;
    if (FAlignment == taRightJustify)
        f |= DT_RIGHT;
    else if (FAlignment == taCenter)
        f |= DT_CENTER;
    return f;
}

void TvnCustomOnOff::PaintText(TRect Rect, TCanvas* c)
{
    c->Font = Font;
    // The style is replaced, not merged, so bold depends only on focus and FUseFocusBold.
    c->Font->Style = (Focused() && FUseFocusBold) ? TFontStyles{fsBold} : TFontStyles{};
    if (Enabled && FPressed && FShowTextPress)
        OffsetRect(&Rect, 1, 1);
    c->Brush->Style = bsClear;
    const UINT format = TextFormat();
    const std::string text = OnOffDrawnCaption(GetText());
    if (Enabled) {
        DrawText(c->Handle, text.c_str(), -1, &Rect, format);
    } else {
        // A disabled caption is embossed: a white copy one pixel right and down, then the grey
        // text over it. The order matters, since the second text has to cover the first.
        OffsetRect(&Rect, 1, 1);
        c->Font->Color = clWhite;
        DrawText(c->Handle, text.c_str(), -1, &Rect, format);
        OffsetRect(&Rect, -1, -1);
        c->Font->Color = clGray;
        DrawText(c->Handle, text.c_str(), -1, &Rect, format);
    }
    c->Brush->Style = bsSolid;
}

void TvnCustomOnOff::Invalidate()
{
    // FaceKey does not hold every setting that shapes the picture, such as the highlight colour or
    // the alignment. This flag covers the rest.
    FFaceStale = true;
    inherited::Invalidate();
}

void TvnCustomOnOff::Paint()
{
    // A change in one of these values redraws the face even when no invalidation came. Otherwise
    // the bitmap is simply copied again.
    const FaceKey key{GetWidth(), GetHeight(), Enabled,     FSwitchOn,  FPressed,
                      Focused(),  FBackColor,  FSteelLook,  GetText(),  FontLookOf(Font)};
    if (!FFace || FFaceStale || !(key == FFaceKey)) {
        // An invalidation while the picture is drawn leaves it stale.
        FFaceStale = false;
        std::unique_ptr<TBitmap> B = NewClientBitmap();
        PaintFace(B->Canvas);
        FFace = std::move(B);
        FFaceKey = key;
    }
    // The copy and OnPaint run on every paint, so what a handler draws lands on the control and
    // never in the cached face.
    Canvas->CopyRect(ClientRect, FFace->Canvas, TRect{0, 0, FFace->Width, FFace->Height});
    if (OnPaint)
        OnPaint(this);
}

void TvnCustomOnOff::PaintFace(TCanvas* c)
{
    const TRect all{0, 0, GetWidth(), GetHeight()};
    c->Brush->Color = FBackColor;
    c->Pen->Width = 1;
    if (FSteelLook) {
        c->Brush->Bitmap = TSteel();
        c->FillRect(all);
        // Detaches the pattern, which would otherwise remain the brush for the fills that follow.
        c->Brush->Bitmap = nullptr;
    } else {
        c->FillRect(all);
    }
    if (!Enabled)
        PaintDisabled(c);
    else if (FSwitchOn)
        PaintOn(c);
    else
        PaintOff(c);
    if (Focused() && Enabled && FUseFocusFrame) {
        c->Brush->Style = bsSolid;
        // The focus frame is drawn by inverting pixels, so a second pass would erase it. Each face
        // starts on a fresh bitmap, so it is applied once.
        c->DrawFocusRect(ClientRect);
    }
}

// ---- mouse --------------------------------------------------------------------------

void TvnCustomOnOff::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled || X < 0 || Y < 0 || X >= ClientWidth || Y >= ClientHeight)
        return;
    if (!InActiveRegion(X, Y))
        return;
    if (!FPressed) {
        // Focus is taken before the press is recorded, because CMFocusChanged clears the press
        // flags while the control is not focused.
        if (CanFocus())
            SetFocus();
        FPressed = true;
        Repaint();
    }
    // Set even if the space key already holds the switch down. The mouse then owns the press, and
    // WMKeyUp ignores the key's release.
    FTracking = true;
}

void TvnCustomOnOff::WMMouseMove(TMessage& Message)
{
    if (!FTracking) {
        Inherited(Message);
        return;
    }
    const int X = Message.XPos(), Y = Message.YPos();
    const bool inside = X >= 0 && Y >= 0 && X < ClientWidth && Y < ClientHeight;
    // The switch springs back when the pointer leaves the client area and sinks in again when it
    // returns. Only the start of a press is tested against the region; the release may be anywhere
    // inside the control.
    if (inside != FPressed) {
        FPressed = inside;
        Repaint();
    }
    MouseMove(KeysToShiftState(Message.Keys()), X, Y);
}

void TvnCustomOnOff::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    // After a completed click, Click has already cleared FTracking. The code below serves a
    // release that toggled nothing, such as one outside the control.
    if (!FTracking)
        return;
    FPressed = false;
    FTracking = false;
    Repaint();
}

void TvnCustomOnOff::WMLButtonUp(TMessage& Message)
{
    // During the inherited call the VCL gives up the mouse capture before it calls Click. The flag
    // keeps WMCaptureChanged from taking that for a lost capture and clearing FPressed, which
    // would make Click return without toggling.
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

// A press whose capture is taken away (another window, a menu) ends there: the switch
// springs back and the release that may still come toggles nothing.
void TvnCustomOnOff::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    if (FReleasing || !FTracking)
        return;
    // Without this the VCL would still call Click when the button is released later.
    ControlState -= csClicked;
    FPressed = false;
    FTracking = false;
    Repaint();
}

void TvnCustomOnOff::Click()
{
    // A click counts only with a press or key behind it. A press dragged outside has FPressed
    // false and ends here.
    if (!FPressed && !FKeyClick)
        return;
    // The flags are reset before SetOn because its event handlers may run code that comes back
    // into this control. The state changes before the inherited call, so OnOn or OnOff comes
    // before OnClick.
    FKeyClick = false;
    FPressed = false;
    FTracking = false;
    SetOn(!FSwitchOn);
    inherited::Click();
}

// ---- keyboard -----------------------------------------------------------------------

void TvnCustomOnOff::WMKeyDown(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE) {
        Inherited(Message);
        return;
    }
    // Ignores the key's auto-repeat while it is held, and a space pressed during a mouse press.
    if (FPressed)
        return;
    if (CanFocus())
        SetFocus();
    FTracking = false;
    FPressed = true;
    Repaint();
}

void TvnCustomOnOff::WMKeyUp(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE) {
        Inherited(Message);
        return;
    }
    if (!FPressed || FTracking)
        return;
    // FPressed is dropped first, so FKeyClick is what lets Click through. No repaint is needed
    // here, since SetOn invalidates.
    FPressed = false;
    FKeyClick = true;
    Click();
}

void TvnCustomOnOff::CNKeyDown(TMessage& Message)
{
    // Enter toggles as soon as it goes down. Not passing the message on keeps the VCL from giving
    // the key to the form's default button.
    if (Message.CharCode() == VK_RETURN && Focused() && CanFocus()) {
        FKeyClick = true;
        Message.Result = 1;
        Click();
        return;
    }
    Inherited(Message);
}

void TvnCustomOnOff::CMDialogChar(TMessage& Message)
{
    // The accelerator is looked up in the full text, not in the shortened caption that is drawn.
    // The switch need not have the focus, only be able to take it.
    if (IsAccel(Message.CharCode(), GetText()) && CanFocus()) {
        FKeyClick = true;
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

// ---- notifications ------------------------------------------------------------------

void TvnCustomOnOff::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (FAutofocus && !Focused() && CanFocus())
        SetFocus();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvnCustomOnOff::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TvnCustomOnOff::CMFocusChanged(TMessage& Message)
{
    // Losing the focus abandons a pending press, so releasing the space key afterwards toggles
    // nothing.
    if (!Focused()) {
        FPressed = false;
        FTracking = false;
    }
    Inherited(Message);
    Invalidate();
}

// Reports the background as erased; PaintFace fills the whole area itself, which avoids flicker.
void TvnCustomOnOff::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TvnCustomOnOff::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvnCustomOnOff::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvnCustomOnOff::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvnCustomOnOff::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    // The key holds colour constants that stay equal when the system palette changes, so only the
    // stale flag gets the bitmap redrawn in the new colours.
    Invalidate();
}
