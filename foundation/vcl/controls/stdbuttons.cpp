#include "foundation/vcl/controls/stdbuttons.h"

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TButton);

namespace {

// A caption drawn with DrawText (accelerator underlined), embossed when disabled.
void DrawCaptionText(TCanvas* c, TRect r, const std::string& text, UINT format, bool enabled)
{
    c->Brush->Style = bsClear;
    if (enabled) {
        DrawText(c->Handle, text.c_str(), -1, &r, format);
        return;
    }
    const TColor was = c->Font->Color;
    OffsetRect(&r, 1, 1);
    c->Font->Color = clBtnHighlight;
    DrawText(c->Handle, text.c_str(), -1, &r, format);
    OffsetRect(&r, -1, -1);
    c->Font->Color = clBtnShadow;
    DrawText(c->Handle, text.c_str(), -1, &r, format);
    c->Font->Color = was;
}

}  // namespace

// ---- TButton ------------------------------------------------------------------------

VN_BEGIN_MESSAGES(TButton)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_KEYDOWN, WMKeyDown)
VN_MESSAGE(WM_KEYUP, WMKeyUp)
VN_MESSAGE(CN_KEYDOWN, CNKeyDown)
VN_MESSAGE(CM_DIALOGKEY, CMDialogKey)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_END_MESSAGES(TButton)

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    inherited::SetWidth(75);
    inherited::SetHeight(25);
    SetTabStop(true);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool Value)
{
    if (Value == FDefault)
        return;
    FDefault = Value;
    // Let the form's buttons settle which one Enter clicks now.
    TCustomForm* form = GetParentForm(this);
    if (form && HandleAllocated())
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->GetActiveControl()));
    else
        FActive = FDefault;
    Invalidate();
}

void TButton::Click()
{
    if (TCustomForm* form = GetParentForm(this))
        form->ModalResult = FModalResult;
    inherited::Click();
}

// Classic look: a raised two-pixel bevel (highlight and light top-left, dark shadow and
// shadow bottom-right); the active button adds a black frame; pressed, the face shows
// a one-pixel shadow frame and the caption moves one pixel down and right.
void TButton::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    const int W = Width, H = Height;
    c->Brush->Style = bsSolid;
    c->Brush->Color = clBtnFace;
    c->FillRect(TRect{0, 0, W, H});
    TRect r{0, 0, W, H};
    if (FActive || FPressed) {
        Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    }
    if (FPressed) {
        Frame3D(c, r, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(c, r, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(c, r, cl3DLight, clBtnShadow, 1);
    }
    c->SetFont(GetFont());
    TRect text{4, 4, W - 4, H - 4};
    if (FPressed)
        OffsetRect(&text, 1, 1);
    DrawCaptionText(c, text, GetText(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetEnabled());
    if (Focused() && GetEnabled()) {
        c->Brush->Style = bsSolid;
        c->Brush->Color = clBtnFace;
        c->Font->Color = clBtnText;
        c->DrawFocusRect(TRect{4, 4, W - 4, H - 4});
    }
    GetCanvas()->Draw(0, 0, B.get());
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !GetEnabled())
        return;
    if (CanFocus() && !Focused())
        SetFocus();
    FTracking = true;
    FPressed = true;
    Invalidate();
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FTracking)
        return;
    FTracking = false;
    FPressed = false;
    Invalidate();
}

// While the left button is down the face follows the pointer: pressed inside, up
// outside. The click itself comes from the framework's release inside.
void TButton::WMMouseMove(TMessage& Message)
{
    if (FTracking) {
        const int X = Message.XPos(), Y = Message.YPos();
        const bool inside = X >= 0 && Y >= 0 && X < ClientWidth && Y < ClientHeight;
        if (inside != FPressed) {
            FPressed = inside;
            Invalidate();
        }
    }
    Inherited(Message);
}

void TButton::WMLButtonUp(TMessage& Message)
{
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

// A press whose capture is taken away ends there: nothing is clicked.
void TButton::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    if (FReleasing || !FTracking)
        return;
    ControlState -= csClicked;
    FTracking = false;
    FPressed = false;
    Invalidate();
}

// Space pushes the button in; its release clicks (unless the mouse holds it).
void TButton::WMKeyDown(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE || FTracking) {
        Inherited(Message);
        return;
    }
    Inherited(Message);   // OnKeyDown still sees the key
    if (!FSpaceDown) {
        FSpaceDown = true;
        FPressed = true;
        Invalidate();
    }
}

void TButton::WMKeyUp(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE || !FSpaceDown) {
        Inherited(Message);
        return;
    }
    FSpaceDown = false;
    FPressed = false;
    Invalidate();
    Click();
}

// Enter on the focused button clicks it before the form looks for a default button.
void TButton::CNKeyDown(TMessage& Message)
{
    if (Message.CharCode() == VK_RETURN && Focused() &&
        KeyDataToShiftState(Message.KeyData()).Empty()) {
        Message.Result = 1;
        Click();
        return;
    }
    Inherited(Message);
}

// Enter for the active button, Esc for a Cancel one, from any control of the form.
void TButton::CMDialogKey(TMessage& Message)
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

void TButton::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), GetText()) && CanFocus()) {
        SetFocus();
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

// Sent through the form whenever the focus moves: a focused button is the active one;
// while the focus is on any other control, the Default button is.
void TButton::CMFocusChanged(TMessage& Message)
{
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    const bool active = dynamic_cast<TButton*>(sender) ? sender == this : FDefault;
    if (!Focused() && FSpaceDown) {
        FSpaceDown = false;
        FPressed = FTracking;
    }
    if (active != FActive)
        FActive = active;
    Inherited(Message);
    Invalidate();
}

void TButton::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TButton::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TButton::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TButton::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

}  // namespace vcl
