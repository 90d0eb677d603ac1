// Splitters: the split position and the controls that move with it, the bar's looks,
// and dragging the bar with an outline.
#include "labels/splitter.h"

#include <algorithm>

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvSplit);
VCL_IMPLEMENT_CLASS(TvVerSplit);
VCL_IMPLEMENT_CLASS(TvHorSplit);

// The Windows cancel message and the CM_ one share a handler, so either drops a running drag
// without moving the split.
VN_BEGIN_MESSAGES(TvSplit)
VN_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_CANCELMODE, WMCancelMode)
VN_MESSAGE(CM_CANCELMODE, WMCancelMode)
VN_END_MESSAGES(TvSplit)

VN_BEGIN_MESSAGES(TvVerSplit)
VN_MESSAGE(WM_SIZE, WMSize)
VN_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(TvVerSplit)

// ===========================================================================
// TvSplit, the bar
// ===========================================================================

TvSplit::TvSplit(TComponent* AOwner) : TPanel(AOwner) {}

TvSplit::~TvSplit() = default;

// Null when the bar's owner is not a TvVerSplit: Paint then falls back to the plain panel look,
// and a drag moves only the bar.
TvVerSplit* TvSplit::Splitter() const { return dynamic_cast<TvVerSplit*>(GetOwner()); }

void TvSplit::Paint()
{
    TvVerSplit* s = Splitter();
    if (!s || !s->GetNewLook()) {
        TPanel::Paint();
        return;
    }
    TCanvas* c = GetCanvas();
    const int W = FWidth, H = FHeight;
    c->Brush->Color = s->GetColor();
    c->Brush->Style = bsSolid;
    c->FillRect(RECT{0, 0, W, H});
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    auto line = [c](POINT a, POINT b, POINT d) {
        c->MoveTo(a.x, a.y);
        c->LineTo(b.x, b.y);
        c->LineTo(d.x, d.y);
    };
    // Two raised ridges lie side by side, each lit at its top and left and shaded at its bottom
    // and right. With W = 6, m is 3 and the ridges take columns 0 to 2 and 3 to 5; an even
    // thickness makes them equal.
    if (FVertical) {
        const int m = W / 2;
        c->Pen->Color = clBtnHighlight;
        line({m - 1, 0}, {0, 0}, {0, H - 1});
        line({W - 1, 0}, {m, 0}, {m, H - 1});
        c->Pen->Color = clBtnShadow;
        line({m - 1, 0}, {m - 1, H - 1}, {0, H - 1});
        line({W - 1, 0}, {W - 1, H - 1}, {m, H - 1});
    } else {
        const int m = H / 2;
        c->Pen->Color = clBtnHighlight;
        line({W - 1, 0}, {0, 0}, {0, m - 1});
        line({W - 1, m}, {0, m}, {0, H - 1});
        c->Pen->Color = clBtnShadow;
        line({W - 1, 0}, {W - 1, m - 1}, {0, m - 1});
        line({W - 1, m}, {W - 1, H - 1}, {0, H - 1});
    }
}

RECT TvSplit::OutlineRect() const
{
    RECT r = GetBoundsRect();
    POINT o{0, 0};
    if (FParent)
        o = FParent->ClientToScreen(POINT{0, 0});
    // FPress and FCurrent are in the bar's own client coordinates, which stay comparable because
    // the drag leaves the bar in place until the release. Left 50, press 2, current 32 and a
    // parent origin of 400 give an outline left of 480.
    const long long dx = (long long)FCurrent.x - FPress.x + o.x;
    const long long dy = (long long)FCurrent.y - FPress.y + o.y;
    return RECT{SatAdd(r.left, dx), SatAdd(r.top, dy), SatAdd(r.right, dx), SatAdd(r.bottom, dy)};
}

void TvSplit::WMLButtonDown(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState.get().Contains(csDesigning) || FDragging)
        return;
    SetMouseCapture(true);
    // Set after the capture is taken, so a WM_CAPTURECHANGED sent during that call finds no drag
    // to abandon.
    FDragging = true;
    FPressLeft = FLeft;
    FPressTop = FTop;
    FPress = FCurrent = Message.Pos();
    FOutline.Show(OutlineRect());
}

void TvSplit::WMMouseMove(TMessage& Message)
{
    Inherited(Message);
    if (!FDragging)
        return;
    const int pw = FParent ? FParent->GetWidth() : 0;
    const int ph = FParent ? FParent->GetHeight() : 0;
    const POINT m = Message.Pos();
    // The bar cannot be dragged out of its parent.
    if (FVertical) {
        FCurrent.y = FPress.y;
        const long long lo = -(long long)FLeft;
        const long long hi = (long long)pw - FLeft - FWidth;
        // When the parent is narrower than the bar, or there is no parent, hi falls below lo;
        // std::clamp requires ordered limits, so the range then shrinks to lo alone.
        FCurrent.x = int(std::clamp<long long>(m.x, lo, std::max(lo, hi)));
    } else {
        FCurrent.x = FPress.x;
        const long long lo = -(long long)FTop;
        const long long hi = (long long)ph - FTop - FHeight;
        FCurrent.y = int(std::clamp<long long>(m.y, lo, std::max(lo, hi)));
    }
    FOutline.Show(OutlineRect());
}

void TvSplit::WMLButtonUp(TMessage& Message)
{
    // The inherited handling may give the capture back itself. FReleasing keeps the resulting
    // WM_CAPTURECHANGED from abandoning the drag before it is completed below; if a handler
    // throws, the drag is abandoned before the exception goes on.
    FReleasing = true;
    try {
        Inherited(Message);
    } catch (...) {
        FReleasing = false;
        AbandonDrag();
        throw;
    }
    FReleasing = false;
    // No drag was started, or something cancelled it during the inherited handling: the split
    // stays where it is.
    if (!FDragging)
        return;
    FDragging = false;
    FReleasing = true;
    SetMouseCapture(false);
    FReleasing = false;
    FOutline.Close();
    // The drop uses the release point, not the clamped FCurrent, so the edge checks below have to
    // bring the bar back. With FLeft 50, a press at 2 and a release at 32, the bar lands at 80.
    const POINT up = Message.Pos();
    if (up.x != FPress.x || up.y != FPress.y) {
        SetVisible(false);
        if (FVertical)
            SetLeft(SatAdd(up.x, (long long)FLeft - FPress.x));
        else
            SetTop(SatAdd(up.y, (long long)FTop - FPress.y));
        SetVisible(true);
    }
    if (FTop < 0)
        SetTop(0);
    if (FLeft < 0)
        SetLeft(0);
    if (FParent) {
        const int maxLeft = SatAdd(FParent->GetWidth(), -(long long)FWidth);
        const int maxTop = SatAdd(FParent->GetHeight(), -(long long)FHeight);
        if (FLeft > maxLeft)
            SetLeft(maxLeft);
        if (FTop > maxTop)
            SetTop(maxTop);
    }
    if (TvVerSplit* s = Splitter()) {
        // Measured after the edge checks, so it is the distance really travelled: 80 - 50 = 30 in
        // the example above. SetWhereSplit records it and shifts the pane controls. A click
        // without movement passes 0, which still fires OnSplitChange.
        const long long moved = FVertical ? (long long)FLeft - FPressLeft : (long long)FTop - FPressTop;
        s->SetWhereSplit(SatAdd(s->GetWhereSplit(), moved));
    }
}

void TvSplit::AbandonDrag()
{
    if (!FDragging)
        return;
    // Cleared before the capture is released, so a nested call through WMCaptureChanged returns at
    // once.
    FDragging = false;
    FOutline.Close();
    if (GetMouseCapture()) {
        FReleasing = true;
        SetMouseCapture(false);
        FReleasing = false;
    }
}

void TvSplit::WMCaptureChanged(TMessage& Message)
{
    // Outside a release of our own, a capture change means the capture was taken away, and no
    // button-up can be counted on to end the drag.
    if (!FReleasing)
        AbandonDrag();
    Inherited(Message);
}

void TvSplit::WMCancelMode(TMessage& Message)
{
    AbandonDrag();
    Inherited(Message);
}

// ===========================================================================
// TvVerSplit
// ===========================================================================

TvVerSplit::TvVerSplit(TComponent* AOwner) : TCustomPanel(AOwner)
{
    // Owner and parent are both the splitter: Splitter() finds its way back through the owner, and
    // the parent makes the bar's Left or Top directly comparable with FWhereSplit.
    FBar = new TvSplit(this);
    FBar->SetSubComponent(true);   // a part of the splitter, never written to a form file
    FBar->SetParent(this);
    FBar->SetWidth(6);
    FBar->SetTop(0);
    FBar->SetLeft(0);
    FBar->SetCursor(crHSplit);
    FBar->SetBorderStyle(bsSingle);
    FBar->SetText("");
    FBar->SetVertical(true);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetBounds(FLeft, FTop, 200, 200);
    DoSize();
}

TvVerSplit::~TvVerSplit()
{
    vcl::Free(FBar);   // the bar first, then the panel
    FBar = nullptr;
}

TvHorSplit::TvHorSplit(TComponent* AOwner) : TvVerSplit(AOwner)
{
    // The base constructor left a vertical bar stretched to the full height, so the height is
    // brought down to 6 here. SetVertical only flips the flag and must come before DoSize, which
    // then stretches the width instead.
    FBar->SetHeight(6);
    FBar->SetCursor(crVSplit);
    FBar->SetVertical(false);
    FBar->SetText("");
    DoSize();
}

void TvVerSplit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomPanel::SetBounds(ALeft, ATop, std::max(AWidth, 10), std::max(AHeight, 10));
    // Without a window no WM_SIZE comes: the bar follows here.
    if (!HandleAllocated() && FBar)
        DoSize();
}

int TvVerSplit::Thickness() const { return Vertical() ? FBar->GetWidth() : FBar->GetHeight(); }

void TvVerSplit::SetThickness(int Value)
{
    if (Vertical())
        FBar->SetWidth(Value);
    else
        FBar->SetHeight(Value);
}

int TvVerSplit::GetSplitterWidth() const { return Thickness(); }

void TvVerSplit::SetWhereSplit(int Value)
{
    const int old = FWhereSplit;
    if (Value != old) {
        // The split is held to 0..room, and to 0 when room is negative. In a splitter 200 wide
        // with a bar of 6, a Value of 300 becomes 194.
        const long long room = Vertical() ? (long long)FWidth - FBar->GetWidth()
                                          : (long long)FHeight - FBar->GetHeight();
        long long v = std::min<long long>(Value, room);
        if (v < 0)
            v = 0;
        FWhereSplit = int(v);
        if (Vertical())
            FBar->SetLeft(FWhereSplit);
        else
            FBar->SetTop(FWhereSplit);
        // Taken after the clamping, so the controls move exactly as far as the split did.
        const long long delta = (long long)FWhereSplit - old;
        TComponent* form = nullptr;
        try {
            form = FindForm(this);
        } catch (const EComponentError&) {
            form = nullptr;   // no form owns the splitter: no control to move
        }
        if (delta != 0 && form) {
            // Only controls that the form owns and that sit directly on the splitter are moved;
            // controls with another owner stay put.
            for (int i = 0; i < form->GetComponentCount(); ++i) {
                auto* c = dynamic_cast<TControl*>(form->GetComponent(i));
                if (!c || c == FBar || c->GetParent() != this)
                    continue;
                if (Vertical()) {
                    // The side is judged against the old split, and a control starting exactly
                    // there counts as right. Going from 50 to 80, controls at 10 and 56 move to 40
                    // and 86 if both flags are on. Only positions change, not sizes.
                    const bool left = c->GetLeft() < old;
                    if (left ? FMoveOnChangeLeft : FMoveOnChangeRight)
                        c->SetLeft(SatAdd(c->GetLeft(), delta));
                } else {
                    const bool top = c->GetTop() < old;
                    if (top ? FMoveOnChangeLeft : FMoveOnChangeRight)
                        c->SetTop(SatAdd(c->GetTop(), delta));
                }
            }
        }
    }
    // Runs even when the value did not change, so handlers cannot take the event as proof of a
    // move.
    DoSplitChange();
}

void TvVerSplit::SetSplitterStyle(TBorderStyle Value)
{
    if (Value == FBar->GetBorderStyle())
        return;
    // An explicit style ends the new look, as in the two bevel setters below. The flag is cleared
    // directly because SetNewLook(false) would also set the cursor and the single border.
    FNewLook = false;
    FBar->SetBorderStyle(Value);
}

void TvVerSplit::SetSplitterInner(TBevelCut Value)
{
    if (Value == FBar->GetBevelInner())
        return;
    FNewLook = false;
    FBar->SetBevelInner(Value);
}

void TvVerSplit::SetSplitterOuter(TBevelCut Value)
{
    if (Value == FBar->GetBevelOuter())
        return;
    FNewLook = false;
    FBar->SetBevelOuter(Value);
}

void TvVerSplit::SetSplitterWidth(int Value)
{
    if (Value == Thickness())
        return;
    // The split goes to 0 and stays there, taking the movable controls along and firing
    // OnSplitChange before the thickness changes.
    SetWhereSplit(0);
    if (Value < 6)
        Value = 6;
    if (FNewLook && (Value & 1))
        Value = Value <= 6 ? Value + 1 : Value - 1;
    const int side = Vertical() ? FWidth : FHeight;
    // This limit comes last and so overrides both the minimum of 6 and the even rounding: a side
    // of 10 gives a bar of 5.
    if ((long long)side < (long long)Value * 2)
        Value = side / 2;
    SetThickness(Value);
}

void TvVerSplit::SetNewLook(bool Value)
{
    if (Value == FNewLook)
        return;
    FNewLook = Value;
    // In the new look the bar paints its own edges, so border and bevels are removed. Turning it
    // off sets the cursor and the single border but leaves the bevels alone.
    if (Value) {
        FBar->SetCursor(Vertical() ? crSizeWE : crSizeNS);
        FBar->SetBorderStyle(bsNone);
        FBar->SetBevelInner(bvNone);
        FBar->SetBevelOuter(bvNone);
    } else {
        FBar->SetCursor(Vertical() ? crHSplit : crVSplit);
        FBar->SetBorderStyle(bsSingle);
    }
    // An odd thickness is made even in both directions of the switch: 5 becomes 6, 9 becomes 8.
    // SetThickness is used directly, so the split does not move.
    const int t = Thickness();
    if (t & 1)
        SetThickness(t < 7 ? t + 1 : t - 1);
    FBar->Repaint();
}

// A one-time placement: later split changes can shift the control but do not resize it, so call
// this again to fit the pane.
void TvVerSplit::SetLeftTop(TControl* Control)
{
    if (!Control)
        return;
    if (Vertical())
        Control->SetBounds(0, 0, FWhereSplit, FHeight);
    else
        Control->SetBounds(0, 0, FWidth, FWhereSplit);
}

void TvVerSplit::SetRightBottom(TControl* Control)
{
    if (!Control)
        return;
    // The pane starts behind the bar and takes the rest: width 200, split 50 and a bar of 6 give
    // left 56 and width 144.
    if (Vertical()) {
        const int bw = FBar->GetWidth();
        Control->SetBounds(SatAdd(bw, FWhereSplit), 0,
                           SatAdd(FWidth, -(long long)bw - FWhereSplit), FHeight);
    } else {
        const int bh = FBar->GetHeight();
        Control->SetBounds(0, SatAdd(bh, FWhereSplit), FWidth,
                           SatAdd(FHeight, -(long long)bh - FWhereSplit));
    }
}

void TvVerSplit::GoMaximum()
{
    SetWhereSplit(Vertical() ? SatAdd(FWidth, -(long long)FBar->GetWidth())
                             : SatAdd(FHeight, -(long long)FBar->GetHeight()));
}

void TvVerSplit::GoMinimum() { SetWhereSplit(0); }

void TvVerSplit::GoMedium()
{
    // Halves the room left beside the bar, which centres the bar itself: (200 - 6) / 2 = 97.
    SetWhereSplit(Vertical() ? int(((long long)FWidth - FBar->GetWidth()) / 2)
                             : int(((long long)FHeight - FBar->GetHeight()) / 2));
}

void TvVerSplit::DoSplitChange()
{
    if (OnSplitChange)
        OnSplitChange(this);
}

void TvVerSplit::DoSize()
{
    // Changes only the bar's length; FWhereSplit and the thickness are left as they are.
    if (!FBar)
        return;
    if (Vertical())
        FBar->SetHeight(FHeight);
    else
        FBar->SetWidth(FWidth);
}

void TvVerSplit::Loaded()
{
    TCustomPanel::Loaded();
    if (OnBeforeShow)
        OnBeforeShow(this);
}

void TvVerSplit::WMSize(TMessage& Message)
{
    Inherited(Message);
    DoSize();
}

void TvVerSplit::WMLButtonDown(TMessage& Message)
{
    // The splitter's own handling is skipped entirely. The coordinates in LParam are passed
    // unconverted, so the parent receives them relative to the splitter.
    if (FPassMouseOn && FParent) {
        FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    Inherited(Message);
}

void TvVerSplit::Paint()
{
    TCanvas* c = GetCanvas();
    RECT r = GetClientRect();
    c->Brush->Color = GetColor();
    c->Brush->Style = bsSolid;
    c->FillRect(r);
    c->Brush->Style = bsClear;
    c->Font = GetFont();
    const int h = c->TextHeight("W");
    RECT tr = r;
    // DrawText centres vertically only for single-line text, so a band one line high is worked out
    // here: client height 200 and text height 14 give 93 to 107.
    tr.top = (r.top + r.bottom - h) / 2;
    tr.bottom = tr.top + h;
    UINT align = DT_CENTER;
    if (FAlignment == taLeftJustify)
        align = DT_LEFT;
    else if (FAlignment == taRightJustify)
        align = DT_RIGHT;
    const std::string text = GetText();
    DrawText(c->Handle, text.c_str(), int(text.size()), &tr, align | DT_EXPANDTABS | DT_VCENTER);
    if (ComponentState.get().Contains(csDesigning)) {
        c->Pen->Style = psDash;
        c->Brush->Style = bsClear;
        c->Rectangle(0, 0, FWidth, FHeight);
    }
}

// A new caption is painted (the panel base does not repaint for it).
void TvVerSplit::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}
