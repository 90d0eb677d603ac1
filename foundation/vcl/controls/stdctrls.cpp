// TCustomPanel and TCustomLabel.
#include <algorithm>

#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

// Implements a bevelled container panel and a text label that draws straight onto its parent and
// can size itself to its caption. In the panel, the bevel and border widths drive both Paint and
// AlignControls, so a setter that changes them realigns the children as well as repainting. In the
// label, DoDrawText serves both measuring and drawing, which keeps Paint and AdjustBounds in
// agreement on text flags and font. Label sizing is held back while a form is being read and is
// done once from Loaded.
VCL_IMPLEMENT_CLASS(TCustomPanel);
VCL_IMPLEMENT_CLASS(TPanel);
VCL_IMPLEMENT_CLASS(TCustomLabel);
VCL_IMPLEMENT_CLASS(TLabel);

namespace {
// Indexed directly by the alignment value, so the entries must stay in the order of the TAlignment
// enumerators.
constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
}

// ---- TCustomPanel ------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Assigned outright, so it replaces any style flags the base constructor set; the label's
    // constructor adds to them instead.
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                    csOpaque,          csDoubleClicks, csReplicatable};
    FWidth = 185;
    FHeight = 41;
    SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    AddBorderStyle(Params, FBorderStyle, FCtl3D);
    // With these class styles a change of size would invalidate the whole client area, making the
    // panel repaint completely on every resize step.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    if (FBevelInner == Value)
        return;
    FBevelInner = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    if (FBevelOuter == Value)
        return;
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value)
{
    // Clamped to at least 1, so a bevel is removed through bvNone and not through a zero width.
    Value = std::max(Value, 1);
    if (FBevelWidth == Value)
        return;
    FBevelWidth = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(TBorderWidth Value)
{
    Value = std::max(Value, 0);
    if (FBorderWidth == Value)
        return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    // Folded to bsSingle before the comparison, so any other style on an already single-bordered
    // panel does not recreate the window.
    if (Value != bsNone)
        Value = bsSingle;
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border is applied in CreateParams, so a new style takes effect only when the window is
    // created again.
    RecreateWnd();
}

void TCustomPanel::AlignControls(TControl* AControl, RECT& Rect)
{
    // Children are kept off the frame that Paint draws. With a border width of 2, a bevel width of
    // 1 and both bevels on, the inset is 4 per side, and a 185 x 41 area leaves 177 x 33.
    int bevel = FBorderWidth;
    if (FBevelOuter != bvNone)
        bevel += FBevelWidth;
    if (FBevelInner != bvNone)
        bevel += FBevelWidth;
    InflateRect(&Rect, -bevel, -bevel);
    TCustomControl::AlignControls(AControl, Rect);
}

void TCustomPanel::Paint()
{
    auto colors = [](TBevelCut bevel, TColor& top, TColor& bottom) {
        top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
        bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TCanvas* c = GetCanvas();
    RECT r = GetClientRect();
    TColor top = clNone, bottom = clNone;
    if (FBevelOuter != bvNone) {
        colors(FBevelOuter, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    // Each Frame3D call shrinks r by the width it drew, so the order outer bevel, border, inner
    // bevel builds the frame inwards and leaves r as the area to fill.
    Frame3D(c, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != bvNone) {
        colors(FBevelInner, top, bottom);
        Frame3D(c, r, top, bottom, FBevelWidth);
    }
    c->GetBrush()->SetColor(FColor);
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(r);
    if (!FShowCaption)
        return;
    c->GetBrush()->SetStyle(bsClear);
    c->SetFont(GetFont());
    int fontHeight = c->TextHeight("W");
    // The rectangle itself is centred, as DT_VCENTER works only together with DT_SINGLELINE. With
    // r from 1 to 40 and a text height of 13, the text runs from 14 to 27.
    r.top = (r.bottom + r.top - fontHeight) / 2;
    r.bottom = r.top + fontHeight;
    ctl::CanvasDrawText(c, GetText(), r, DT_EXPANDTABS | DT_VCENTER | kAlignments[FAlignment]);
}

// ---- TCustomLabel ------------------------------------------------------------------

VN_BEGIN_MESSAGES(TCustomLabel)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_END_MESSAGES(TCustomLabel)

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += TControlStyle{csOpaque, csReplicatable};
    FWidth = 65;
    FHeight = 17;
}

std::string TCustomLabel::GetLabelText() { return GetText(); }

void TCustomLabel::DoDrawText(RECT& Rect, UINT Flags)
{
    std::string text = GetLabelText();
    // Text that shows nothing would measure with no height; the added space gives an empty
    // autosized label the height of one line.
    if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&")))
        text += ' ';
    if (!FShowAccelChar)
        Flags |= DT_NOPREFIX;
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    if (!FEnabled) {
        // Disabled text looks engraved: a highlight copy one pixel down and right, then the shadow
        // copy over it. The second offset returns Rect to its original position.
        OffsetRect(&Rect, 1, 1);
        c->GetFont()->SetColor(clBtnHighlight);
        ctl::CanvasDrawText(c, text, Rect, Flags);
        OffsetRect(&Rect, -1, -1);
        c->GetFont()->SetColor(clBtnShadow);
        ctl::CanvasDrawText(c, text, Rect, Flags);
    } else {
        ctl::CanvasDrawText(c, text, Rect, Flags);
    }
}

void TCustomLabel::Paint()
{
    TCanvas* c = GetCanvas();
    RECT client = GetClientRect();
    if (!GetTransparent()) {
        c->GetBrush()->SetColor(FColor);
        c->GetBrush()->SetStyle(bsSolid);
        c->FillRect(client);
    }
    c->GetBrush()->SetStyle(bsClear);
    RECT r = client;
    UINT flags = DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | kAlignments[FAlignment];
    // The text must be measured before it can be moved down. For a label 41 high with text 13
    // high, tlBottom gives an offset of 28 and centring gives 14.
    if (FLayout != tlTop) {
        RECT calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        int dy = FLayout == tlBottom ? FHeight - calc.bottom : (FHeight - calc.bottom) / 2;
        OffsetRect(&r, 0, dy);
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds()
{
    if (ComponentState.get().Contains(csReading) || ComponentState.get().Contains(csLoading) || !FAutoSize)
        return;
    // With word wrap on, the current width is the wrapping width, and the measured height follows
    // from it.
    RECT r = GetClientRect();
    // Measure on a memory DC: the label may have no window to draw on yet.
    HDC dc = CreateCompatibleDC(nullptr);
    TCanvas* c = GetCanvas();
    c->SetHandle(dc);
    c->GetBrush()->SetStyle(bsClear);
    DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
    // Detached before DeleteDC, so the canvas is never left holding a deleted DC.
    c->SetHandle(nullptr);
    DeleteDC(dc);
    int x = FLeft;
    // Keeps the right edge in place: at left 100 and width 65, text 40 wide moves the label to
    // 125, and the edge stays at 165.
    if (FAlignment == taRightJustify)
        x += FWidth - r.right;
    SetBounds(x, FTop, r.right, r.bottom);
}

void TCustomLabel::Loaded()
{
    // The inherited call clears csLoading; before that, AdjustBounds would return without
    // measuring.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // Drops the reference when the linked control is freed, so CMDialogChar cannot use a dangling
    // pointer.
    if (Operation == opRemove && AComponent == FFocusControl)
        FFocusControl = nullptr;
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value)
{
    if (FFocusControl == Value)
        return;
    // The notification request moves with the reference. The linked control may have another
    // owner, and this request is what ensures the label hears of its removal. Null just clears the
    // link.
    if (FFocusControl)
        FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value)
        return;
    FShowAccelChar = Value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool Value)
{
    // Transparency has no field of its own: it is the absence of csOpaque in ControlStyle, and
    // Paint skips the background fill accordingly.
    if (GetTransparent() == Value)
        return;
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::CMTextChanged(TMessage&)
{
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message)
{
    // The accelerator counts only while the label is enabled and interprets "&" as a prefix. A
    // nonzero Result marks the key as handled, and it is set only when focus was passed on.
    if (FFocusControl && FEnabled && FShowAccelChar && IsAccel(Message.CharCode(), GetText()) &&
        FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
    }
}

}  // namespace vcl
