#include "foundation/vcl/controls/stdbuttons.h"

#include <algorithm>
#include <vector>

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

} // namespace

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

TButton::TButton(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    ControlStyle
        = TControlStyle { csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks };
    inherited::SetWidth(75);
    inherited::SetHeight(25);
    SetTabStop(true);
}

TButton::~TButton() = default;

void TButton::SetWordWrap(bool Value)
{
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    Invalidate();
}

void TButton::SetDefault(bool Value)
{
    if (Value == FDefault) return;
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
    if (TCustomForm* form = GetParentForm(this)) form->ModalResult = FModalResult;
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
    c->FillRect(TRect { 0, 0, W, H });
    TRect r { 0, 0, W, H };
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
    TRect text { 4, 4, W - 4, H - 4 };
    if (FPressed) OffsetRect(&text, 1, 1);
    const std::string caption = GetText();
    if (FWordWrap) {
        // The wrapped lines are measured first and centred in height as a block.
        TRect calc = text;
        DrawText(c->Handle, caption.c_str(), -1, &calc, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        const int h = calc.bottom - calc.top;
        text.top += std::max(0, ((text.bottom - text.top) - h) / 2);
        DrawCaptionText(c, text, caption, DT_CENTER | DT_WORDBREAK, GetEnabled());
    } else {
        DrawCaptionText(c, text, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetEnabled());
    }
    if (Focused() && GetEnabled()) {
        c->Brush->Style = bsSolid;
        c->Brush->Color = clBtnFace;
        c->Font->Color = clBtnText;
        c->DrawFocusRect(TRect { 4, 4, W - 4, H - 4 });
    }
    GetCanvas()->Draw(0, 0, B.get());
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !GetEnabled()) return;
    if (CanFocus() && !Focused()) SetFocus();
    FTracking = true;
    FPressed = true;
    Invalidate();
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FTracking) return;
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
    if (FReleasing || !FTracking) return;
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
    Inherited(Message); // OnKeyDown still sees the key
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
    if (Message.CharCode() == VK_RETURN && Focused()
        && KeyDataToShiftState(Message.KeyData()).Empty()) {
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
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel))
        && KeyDataToShiftState(Message.KeyData()).Empty() && CanFocus()) {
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
    if (active != FActive) FActive = active;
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

void TButton::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
}

} // namespace vcl

namespace vcl {

VCL_IMPLEMENT_CLASS(TButtonControl);
VCL_IMPLEMENT_CLASS(TCustomCheckBox);
VCL_IMPLEMENT_CLASS(TCheckBox);
VCL_IMPLEMENT_CLASS(TRadioButton);

// ---- TButtonControl -----------------------------------------------------------------

namespace {

constexpr int kMark = 13; // the box's and the circle's size
constexpr int kMarkGap = 4; // between the mark and the caption

// One pixel of a mark, set directly: no brush is made for it.
void Dot(TCanvas* c, int x, int y, TColor colour)
{
    SetPixelV(c->Handle, x, y, ColorToRGB(colour));
}

} // namespace

VN_BEGIN_MESSAGES(TButtonControl)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_KEYDOWN, WMKeyDown)
VN_MESSAGE(WM_KEYUP, WMKeyUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VN_MESSAGE(CM_ENABLEDCHANGED, CMRepaint)
VN_MESSAGE(CM_TEXTCHANGED, CMRepaint)
VN_MESSAGE(CM_FONTCHANGED, CMRepaint)
VN_MESSAGE(CM_COLORCHANGED, CMRepaint)
VN_END_MESSAGES(TButtonControl)

TButtonControl::TButtonControl(TComponent* AOwner)
    : TCustomControl(AOwner)
{
    ControlStyle = TControlStyle { csCaptureMouse, csSetCaption, csOpaque, csDoubleClicks };
}

void TButtonControl::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    Invalidate();
}

TRect TButtonControl::MarkRect()
{
    const int x = FAlignment == taLeftJustify ? int(Width) - kMark : 0;
    const int y = (int(Height) - kMark) / 2;
    return TRect { x, y, x + kMark, y + kMark };
}

void TButtonControl::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    const int W = Width, H = Height;
    c->Brush->Style = bsSolid;
    c->Brush->Color = GetColor();
    c->FillRect(TRect { 0, 0, W, H });
    const TRect mark = MarkRect();
    DrawMark(c, mark.left, mark.top);
    c->SetFont(GetFont());
    TRect text = FAlignment == taLeftJustify ? TRect { 0, 0, mark.left - kMarkGap, H }
                                             : TRect { mark.right + kMarkGap, 0, W, H };
    const std::string caption = GetText();
    TRect calc = text;
    DrawText(c->Handle, caption.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    // The caption sits centred in height, at the side of the mark.
    const int th = calc.bottom - calc.top, tw = calc.right - calc.left;
    TRect r { text.left, (H - th) / 2, text.left + tw, (H - th) / 2 + th };
    if (FAlignment == taLeftJustify) OffsetRect(&r, (text.right - text.left) - tw, 0);
    DrawCaptionText(c, r, caption, DT_SINGLELINE | DT_LEFT | DT_TOP, GetEnabled());
    if (Focused() && GetEnabled() && !caption.empty()) {
        c->Brush->Style = bsSolid;
        c->Brush->Color = GetColor();
        c->Font->Color = clBtnText;
        c->DrawFocusRect(
            TRect { r.left - 1, r.top, std::min(r.right + 1, W), std::min(r.bottom + 1, H) });
    }
    GetCanvas()->Draw(0, 0, B.get());
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !GetEnabled() || Shift.Contains(ssDouble)) return;
    if (CanFocus() && !Focused()) SetFocus();
    FTracking = true;
    FPressed = true;
    Invalidate();
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FTracking) return;
    FTracking = false;
    const bool inside = X >= 0 && Y >= 0 && X < ClientWidth && Y < ClientHeight;
    FPressed = false;
    Invalidate();
    if (inside) UserToggle();
}

void TButtonControl::WMMouseMove(TMessage& Message)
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

void TButtonControl::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    if (FReleasing || !FTracking) return;
    // Taken away while the button is still down: the press ends without acting.
    FTracking = false;
    FPressed = false;
    Invalidate();
}

void TButtonControl::WMLButtonUp(TMessage& Message)
{
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

void TButtonControl::WMKeyDown(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE || FTracking) {
        Inherited(Message);
        return;
    }
    Inherited(Message);
    if (!FSpaceDown) {
        FSpaceDown = true;
        FPressed = true;
        Invalidate();
    }
}

void TButtonControl::WMKeyUp(TMessage& Message)
{
    if (Message.CharCode() != VK_SPACE || !FSpaceDown) {
        Inherited(Message);
        return;
    }
    FSpaceDown = false;
    FPressed = false;
    Invalidate();
    UserToggle();
}

void TButtonControl::CMDialogChar(TMessage& Message)
{
    if (IsAccel(Message.CharCode(), GetText()) && CanFocus()) {
        SetFocus();
        if (Focused()) UserToggle();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TButtonControl::CMFocusChanged(TMessage& Message)
{
    if (!Focused() && FSpaceDown) {
        FSpaceDown = false;
        FPressed = FTracking;
    }
    Inherited(Message);
    Invalidate();
}

void TButtonControl::CMRepaint(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TButtonControl::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
}

// ---- TCustomCheckBox ----------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner)
{
    inherited::SetWidth(97);
    inherited::SetHeight(17);
    SetTabStop(true);
}

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
    if (Value == FState) return;
    FState = Value;
    Invalidate();
    if (!ComponentState.get().Contains(csLoading)) Click();
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked:
        SetState(cbChecked);
        break;
    case cbChecked:
        SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbUnchecked);
        break;
    }
}

// The sunken box: shadow and dark shadow at the top and left, highlight and light at
// the bottom and right; the window colour inside (the face while pressed, grayed or
// disabled) and a three-pixel-thick tick.
void TCustomCheckBox::DrawMark(TCanvas* c, int X, int Y)
{
    TRect r { X, Y, X + kMark, Y + kMark };
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
    c->Brush->Style = bsSolid;
    c->Brush->Color
        = (FPressed || FState == cbGrayed || !GetEnabled()) ? TColor(clBtnFace) : TColor(clWindow);
    c->FillRect(r);
    if (FState == cbUnchecked) return;
    const TColor tick
        = (FState == cbGrayed || !GetEnabled()) ? TColor(clBtnShadow) : TColor(clWindowText);
    for (int i = 0; i < 7; ++i) {
        // Down for three columns, then up for four.
        const int top = i < 3 ? Y + 5 + i : Y + 7 - (i - 2) + 1;
        for (int k = 0; k < 3; ++k)
            Dot(c, X + 3 + i, top + k, tick);
    }
}

// ---- TRadioButton -------------------------------------------------------------------

VN_BEGIN_MESSAGES(TRadioButton)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_END_MESSAGES(TRadioButton)

TRadioButton::TRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner)
{
    inherited::SetWidth(113);
    inherited::SetHeight(17);
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool Value)
{
    if (Value == FChecked) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    if (!Value) return;
    if (TWinControl* parent = GetParent())
        for (int i = 0; i < parent->GetControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent->GetControl(i));
                other && other != this)
                other->SetChecked(false);
    if (!ComponentState.get().Contains(csLoading)) Click();
}

void TRadioButton::UserToggle()
{
    SetChecked(true);
}

// The arrow keys walk the group in tab order, checking the button they reach.
void TRadioButton::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN) return;
    TWinControl* parent = GetParent();
    if (!parent) return;
    std::vector<TWinControl*> order;
    parent->GetTabOrderList(order);
    std::vector<TRadioButton*> group;
    for (TWinControl* c : order)
        if (auto* r = dynamic_cast<TRadioButton*>(c); r && r->GetParent() == parent)
            group.push_back(r);
    const auto me = std::find(group.begin(), group.end(), this);
    if (me == group.end()) return;
    const bool forward = Key == VK_RIGHT || Key == VK_DOWN;
    const int n = int(group.size());
    int i = int(me - group.begin());
    for (int step = 1; step < n; ++step) {
        TRadioButton* next = group[std::size_t((i + (forward ? step : n - step)) % n)];
        if (next->CanFocus()) {
            next->SetFocus();
            next->SetChecked(true);
            break;
        }
    }
    Key = 0;
}

void TRadioButton::WMGetDlgCode(TMessage& Message)
{
    Message.Result = DLGC_WANTARROWS;
}

// The classic circle, worked out per pixel: a two-pixel ring, its upper-left half in
// the shadows and its lower-right half in the lights, the window colour inside and a
// dot while checked.
void TRadioButton::DrawMark(TCanvas* c, int X, int Y)
{
    c->Brush->Style = bsSolid;
    const bool face = FPressed || !GetEnabled();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const double dx = x + 0.5 - 6.0, dy = y + 0.5 - 6.0;
            const double d2 = dx * dx + dy * dy;
            const bool upperLeft = dx + dy < 0;
            if (d2 > 36.0) continue;
            TColor colour;
            if (d2 > 25.0)
                colour = upperLeft ? TColor(clBtnShadow) : TColor(clBtnHighlight);
            else if (d2 > 16.0)
                colour = upperLeft ? TColor(cl3DDkShadow) : TColor(cl3DLight);
            else if (FChecked && d2 <= 4.0)
                colour = GetEnabled() ? TColor(clWindowText) : TColor(clBtnShadow);
            else
                colour = face ? TColor(clBtnFace) : TColor(clWindow);
            Dot(c, X + x, Y + y, colour);
        }
}

} // namespace vcl
