#include "buttons/colorbtn.h"

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/text/text.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvColorBtn);

VN_BEGIN_MESSAGES(TvColorBtn)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_RBUTTONUP, WMRButtonUp)
VN_MESSAGE(WM_KEYDOWN, WMKeyDown)
VN_MESSAGE(WM_KEYUP, WMKeyUp)
VN_MESSAGE(CN_KEYDOWN, CNKeyDown)
VN_MESSAGE(CM_DIALOGKEY, CMDialogKey)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CN_COMMAND, CNCommand)
VN_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(BM_SETSTYLE, BMSetStyle)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_END_MESSAGES(TvColorBtn)

TvColorBtn::TvColorBtn(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    inherited::SetWidth(89);
    inherited::SetHeight(33);
    SetTabStop(true);
}

TvColorBtn::~TvColorBtn() = default;

// ---- setters ------------------------------------------------------------------------

void TvColorBtn::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    SyncHover();
    Invalidate();
}

void TvColorBtn::SetHorzAlign(vbHorzAlign Value)
{
    FHorzAlign = Value;
    Invalidate();
}

void TvColorBtn::SetMultipleLines(bool Value)
{
    FMultipleLines = Value;
    Invalidate();
}

void TvColorBtn::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    Invalidate();
}

void TvColorBtn::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TvColorBtn::SetDefault(bool Value)
{
    FDefault = Value;
    if (HandleAllocated())
        if (TCustomForm* form = GetParentForm(this))
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->GetActiveControl()));
}

void TvColorBtn::SetBtnColor(TColor Value)
{
    TControl::SetColor(Value);
    Invalidate();
}

void TvColorBtn::SetHighLightColor(TColor Value)
{
    if (Value == FHighLightColor)
        return;
    FHighLightColor = Value;
    Invalidate();
}

void TvColorBtn::SetShadowColor(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    Invalidate();
}

// ---- window -------------------------------------------------------------------------

void TvColorBtn::CreateParams(TCreateParams& Params)
{
    inherited::CreateParams(Params);
    Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TvColorBtn::CreateWnd()
{
    inherited::CreateWnd();
    FActive = FDefault;
}

void TvColorBtn::SetButtonStyle(bool ADefault)
{
    if (!HandleAllocated())
        return;
    const DWORD want = ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const LONG style = GetWindowLong(Handle, GWL_STYLE);
    if ((DWORD(style) & 0xF) != want)
        SendMessage(Handle, BM_SETSTYLE, WPARAM((DWORD(style) & ~DWORD(0xF)) | want), 1);
}

// The button answers BM_SETSTYLE itself: it keeps the push-button bits of its style,
// which say whether it is the active default button.
void TvColorBtn::BMSetStyle(TMessage& Message)
{
    const LONG style = GetWindowLong(Handle, GWL_STYLE);
    SetWindowLong(Handle, GWL_STYLE, LONG((DWORD(style) & ~DWORD(0xF)) | (DWORD(Message.WParam) & 0xF)));
    if (Message.LParam)
        Invalidate();
}

// ---- painting -----------------------------------------------------------------------

bool TvColorBtn::BevelShown()
{
    return !FFlat || (FHover && Enabled) || FTracking || FPressed || Designing();
}

void TvColorBtn::PaintBevel(TCanvas* c)
{
    const int W1 = Width - 1, H1 = Height - 1;
    c->Pen->Width = 1;
    c->Pen->Color = FShadowColor;
    c->Polyline({TPoint{0, H1}, TPoint{0, 0}, TPoint{W1, 0}});
    c->Polyline({TPoint{W1 - 1, 1}, TPoint{W1 - 1, H1 - 1}, TPoint{0, H1 - 1}});
    c->Pen->Color = FPressed ? TColor(clBlack) : FHighLightColor;
    c->Polyline({TPoint{1, H1}, TPoint{1, 1}, TPoint{W1, 1}});
    c->Pen->Color = FPressed ? FHighLightColor : TColor(clBlack);
    c->Polyline({TPoint{W1, 0}, TPoint{W1, H1}, TPoint{0, H1}});
}

TRect TvColorBtn::CaptionRect(TCanvas* c)
{
    TRect r{5, 5, Width - 5, Height - 5};
    c->Font = Font;
    c->Font->Style = (Focused() || FDefault) ? TFontStyles{fsBold} : TFontStyles{};
    if (Enabled && FPressed)
        OffsetRect(&r, 1, 1);
    return r;
}

UINT TvColorBtn::CaptionFormat() const
{
    UINT f = FHorzAlign == vbha_Top ? DT_TOP : FHorzAlign == vbha_Bottom ? DT_BOTTOM : DT_VCENTER;
    if (!FMultipleLines)
        f |= DT_SINGLELINE;
    if (FWordWrap)
        f |= DT_WORDBREAK;
    f |= FAlignment == taLeftJustify ? DT_LEFT : FAlignment == taRightJustify ? DT_RIGHT : DT_CENTER;
    return f;
}

void TvColorBtn::DrawCaption(TCanvas* c, TRect r, const std::string& text, UINT format)
{
    c->Brush->Style = bsClear;
    if (Enabled) {
        DrawText(c->Handle, text.c_str(), -1, &r, format);
        return;
    }
    OffsetRect(&r, 1, 1);
    c->Font->Color = clWhite;
    DrawText(c->Handle, text.c_str(), -1, &r, format);
    OffsetRect(&r, -1, -1);
    c->Font->Color = clGray;
    DrawText(c->Handle, text.c_str(), -1, &r, format);
}

void TvColorBtn::FinishPaint(TBitmap* B)
{
    TCanvas* c = B->Canvas;
    if (Focused() && Enabled) {
        TRect r = ClientRect;
        InflateRect(&r, -3, -3);
        c->Brush->Style = bsSolid;
        c->DrawFocusRect(r);
    }
    Canvas->CopyRect(ClientRect, c, TRect{0, 0, B->Width, B->Height});
    if (OnPaint)
        OnPaint(this);
}

void TvColorBtn::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    c->Brush->Color = GetColor();
    c->Pen->Width = 1;
    c->FillRect(ClientRect);
    if (BevelShown())
        PaintBevel(c);
    const TRect r = CaptionRect(c);
    DrawCaption(c, r, GetText(), CaptionFormat());
    FinishPaint(B.get());
}

// ---- hover --------------------------------------------------------------------------

void TvColorBtn::SyncHover()
{
    if (!FFlat || !Enabled)
        return;
    POINT p{};
    GetCursorPos(&p);
    if (FindDragTarget(p, true) == this) {
        FHover = false;
        Perform(CM_MOUSEENTER);
    } else {
        FHover = true;
        Perform(CM_MOUSELEAVE);
    }
}

void TvColorBtn::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (FFlat && !FHover && Enabled) {
        FHover = true;
        Repaint();
    }
    if (FMouseIn)
        return;
    // Only the pointer's arrival takes the focus or tells the application: a hover
    // check after a click or a focus change finds it still inside and stays quiet.
    FMouseIn = true;
    if (FAutoFocus && !Focused() && CanFocus())
        SetFocus();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvColorBtn::CMMouseLeave(TMessage& Message)
{
    if (FFlat && FHover && !FTracking) {
        FHover = false;
        Invalidate();
    }
    Inherited(Message);
    if (!FMouseIn)
        return;
    FMouseIn = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// ---- mouse --------------------------------------------------------------------------

void TvColorBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled || X < 0 || Y < 0 || X >= ClientWidth || Y >= ClientHeight)
        return;
    if (!FPressed) {
        if (CanFocus())
            SetFocus();
        FPressed = true;
        Repaint();
    }
    FTracking = true;
}

void TvColorBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (!FTracking)
        return;
    FPressed = false;
    FTracking = false;
    Repaint();
    SyncHover();
}

void TvColorBtn::WMMouseMove(TMessage& Message)
{
    if (!FHover)
        SyncHover();
    if (!FTracking) {
        Inherited(Message);
        return;
    }
    const int X = Message.XPos(), Y = Message.YPos();
    const bool inside = X >= 0 && Y >= 0 && X < ClientWidth && Y < ClientHeight;
    if (inside != FPressed) {
        FPressed = inside;
        Repaint();
    }
    MouseMove(KeysToShiftState(Message.Keys()), X, Y);
}

void TvColorBtn::WMLButtonUp(TMessage& Message)
{
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

// A press whose capture is taken away (a window of another application, a menu) ends
// there: the button pops up and the release that may still come clicks nothing.
void TvColorBtn::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    if (FReleasing || !FTracking)
        return;
    ControlState -= csClicked;
    FPressed = false;
    FTracking = false;
    Repaint();
    SyncHover();
}

void TvColorBtn::WMRButtonUp(TMessage& Message)
{
    if (!(FFlat && PopupMenu)) {
        Inherited(Message);
        return;
    }
    FHover = false;
    Repaint();
    Inherited(Message);
    SyncHover();
}

void TvColorBtn::Click()
{
    FHover = false;
    SyncHover();
    FPressed = false;
    FTracking = false;
    Repaint();
    if (TCustomForm* form = GetParentForm(this))
        form->ModalResult = FModalResult;
    inherited::Click();
}

// ---- keyboard -----------------------------------------------------------------------

void TvColorBtn::WMKeyDown(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE) {
        Inherited(Message);
        return;
    }
    if (FPressed)
        return;
    if (CanFocus())
        SetFocus();
    SyncHover();
    FTracking = false;
    FPressed = true;
    Repaint();
}

void TvColorBtn::WMKeyUp(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE) {
        Inherited(Message);
        return;
    }
    if (!FPressed || FTracking)
        return;
    Click();
    FPressed = false;
    SyncHover();
    Repaint();
}

void TvColorBtn::CNKeyDown(TMessage& Message)
{
    if (Message.CharCode() == VK_RETURN && Focused() && CanFocus()) {
        Message.Result = 1;
        Click();
        return;
    }
    Inherited(Message);
}

void TvColorBtn::CMDialogKey(TMessage& Message)
{
    const WORD key = Message.CharCode();
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
        KeyDataToShiftState(Message.KeyData()).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TvColorBtn::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), GetText()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TvColorBtn::CNCommand(TMessage& Message)
{
    if (HIWORD(Message.WParam) == 0)
        Click();
}

void TvColorBtn::CMFocusChanged(TMessage& Message)
{
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    if (dynamic_cast<TvColorBtn*>(sender))
        FActive = sender == this;
    else
        FActive = FDefault;
    SetButtonStyle(FActive);
    if (!Focused()) {
        FPressed = false;
        FTracking = false;
    }
    SyncHover();
    Inherited(Message);
    Invalidate();
}

// ---- notifications ------------------------------------------------------------------

void TvColorBtn::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TvColorBtn::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    SyncHover();
    Invalidate();
}

void TvColorBtn::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvColorBtn::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvColorBtn::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}
