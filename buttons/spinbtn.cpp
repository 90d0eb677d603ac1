/*
 * Runs a windowless control split into an upper and a lower button, with an optional third between
 * them. The size is turned into one stored layout, which both the painting and the hit test read.
 * A left press records the part it began on and starts a timer; moving off that part releases it
 * without ending the press, and moving back presses it again. The mouse release and the timer both
 * go through the same click routine, which acts only while that first part is pressed. A release
 * or a lost capture clears the whole press state.
 */
#include "buttons/spinbtn.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnCustomSpinBtn);
VCL_IMPLEMENT_CLASS(TvnSpinBtn);
VCL_IMPLEMENT_CLASS(TvnCenterSpinBtn);

VN_BEGIN_MESSAGES(TvnCustomSpinBtn)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_END_MESSAGES(TvnCustomSpinBtn)

namespace {

constexpr TColor kBevelBlack = 0x000000;

// Rounds down, where plain division rounds toward zero: -3 gives -2, not -1. Widths below 9 bring
// negative values here.
std::int64_t FloorDiv2(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

SpinLayout SpinLayoutFor(int Width, int Height, bool Centre)
{
    SpinLayout l;
    l.centre = Centre;
    l.height = Height;
    if (Centre) {
        // At height 21 the outer parts get 7 + 1 = 8 rows each and the centre the remaining 5. At
        // 12 all three get 4.
        l.h = Height / 3 + (Height > 12 ? 1 : 0);
        l.c = int(std::int64_t(Height) - 2 * std::int64_t(l.h));
    } else {
        l.h = Height / 2;
    }
    // s is the arrow's size, and zero or less means no arrow is drawn. Part heights 6, 7 and 8
    // give 1, 2 and 3, larger ones 4. For 16 x 21 without a centre, h is 10 and s starts at 4; the
    // width then allows (16 - 9) / 2 = 3, and o becomes (10 - 3) / 2 = 3.
    std::int64_t s = l.h < 6 ? 0 : (l.h <= 8 ? l.h - 5 : 4);
    // The largest s' <= s with 2s' + 8 < Width: what shrinking s one by one ends at.
    s = std::min<std::int64_t>(s, FloorDiv2(std::int64_t(Width) - 9));
    l.s = int(std::max<std::int64_t>(s, -(std::int64_t(1) << 30)));
    l.o = int((std::int64_t(l.h) - l.s) / 2);
    return l;
}

SpinPart SpinLayout::PartAtRow(int Y) const
{
    const std::int64_t y = Y, H = height, hh = h;
    if (y < 0 || y >= H)
        return SpinPart::NoPart;
    // Row h itself still counts as Up. With height 21 and a centre, rows 0 to 8 are Up, 9 to 13
    // Centre and 14 to 20 Down.
    if (y <= hh)
        return SpinPart::Up;
    if (centre && y <= hh + c)
        return SpinPart::Centre;
    return SpinPart::Down;
}

TvnCustomSpinBtn::TvnCustomSpinBtn(TComponent* AOwner, bool Centre)
    : TGraphicControl(AOwner), FCentre(Centre)
{
    ControlStyle = {csCaptureMouse, csClickEvents, csOpaque};
    // Created without an owner, so the destructor has to release it.
    FTimer = new TTimer(nullptr);
    FTimer->Enabled = false;
    FTimer->Interval = 250;
    FTimer->SetOnTimer([this](TObject*) { TimerClick(); });
    // Also works out the first layout, so painting and hit tests have one from the start.
    SetBounds(Left, Top, 16, 21);
}

TvnCustomSpinBtn::~TvnCustomSpinBtn()
{
    // The handler captures this, so it is stopped and detached before the control goes away.
    FTimer->Enabled = false;
    FTimer->SetOnTimer(nullptr);
    // Also when a repeated click frees the control from inside the timer's tick.
    ReleaseTimer(FTimer);
}

void TvnCustomSpinBtn::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // These minimums leave each part at least 4 rows: 8 / 2 without a centre, 12 / 3 with one. The
    // layout is computed after the inherited call because it reads the Width and Height set there.
    AWidth = std::max(AWidth, 7);
    AHeight = std::max(AHeight, FCentre ? 12 : 8);
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    SetBtnBounds();
}

void TvnCustomSpinBtn::Loaded()
{
    inherited::Loaded();
    SetBtnBounds();
}

void TvnCustomSpinBtn::SetBtnBounds() { FLayout = SpinLayoutFor(Width, Height, FCentre); }

// NoPart while the pointer is dragged off the part, even though the press is still being tracked.
SpinPart TvnCustomSpinBtn::PressedPart() const { return FPressed; }

// ---- properties ---------------------------------------------------------------------

void TvnCustomSpinBtn::SetGlyphColor(TColor Value)
{
    FGlyphColor = Value;
    Invalidate();
}

void TvnCustomSpinBtn::SetGlyphDisableColor(TColor Value)
{
    FGlyphDisableColor = Value;
    Invalidate();
}

void TvnCustomSpinBtn::SetHighLightColor(TColor Value)
{
    if (Value == FHighLightColor)
        return;
    FHighLightColor = Value;
    Invalidate();
}

void TvnCustomSpinBtn::SetShadowColor(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    Invalidate();
}

void TvnCustomSpinBtn::SetSpinSpeed(TvnSpinSpeed Value)
{
    // Kept within 50..2500 ms: 0 would stop the repeat, a huge wait would never come.
    Value = std::clamp(Value, 50, 2500);
    if (Value == FSpinSpeed)
        return;
    FSpinSpeed = Value;
    FTimer->Interval = UINT(Value);
}

void TvnCustomSpinBtn::SetWaitRepeat(TvnSpinWaitRepeat Value)
{
    Value = std::clamp(Value, 0, 10);
    if (Value == FWaitRepeat)
        return;
    FWaitRepeat = Value;
    FTicks = 0;
}

// ---- painting -----------------------------------------------------------------------

void TvnCustomSpinBtn::Paint()
{
    const SpinLayout& l = FLayout;
    // Whatever PaintFace reads that can change the picture belongs in this key or in the size
    // passed below; otherwise an outdated face would be drawn. Enabled takes part only through the
    // glyph colour.
    const FaceKey key{Color, Enabled ? FGlyphColor : FGlyphDisableColor, FHighLightColor, FShadowColor, FPressed,
                      l.h, l.c, l.s, l.o};
    Canvas->Draw(0, 0, FFace.Get(key, std::max(1, int(Width)), std::max(1, int(Height)),
                                 [&](TCanvas* c) { PaintFace(c); }));
    if (OnPaint)
        OnPaint(this);
}

void TvnCustomSpinBtn::PaintFace(TCanvas* c)
{
    const int W = Width, H = Height;
    const int W1 = W - 1, H1 = H - 1, cx = W / 2;
    const SpinLayout& l = FLayout;
    c->Brush->Style = bsSolid;
    c->Brush->Color = Color;
    c->FillRect(TRect{0, 0, W, H});
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;

    const TColor glyph = Enabled ? FGlyphColor : FGlyphDisableColor;
    // top and bottom are both inside the part. At height 21 without a centre the calls cover rows
    // 0 to 9 and 10 to 20, so the lower part takes the odd row.
    auto bevel = [&](bool down, int top, int bottom) {
        const TColor a = down ? kBevelBlack : FHighLightColor;
        const TColor b = down ? FHighLightColor : kBevelBlack;
        c->Pen->Color = FShadowColor;
        c->Polyline({TPoint{0, bottom}, TPoint{0, top}, TPoint{W1, top}});
        c->Polyline({TPoint{W1 - 1, top + 1}, TPoint{W1 - 1, bottom - 1}, TPoint{0, bottom - 1}});
        c->Pen->Color = a;
        c->Polyline({TPoint{1, bottom}, TPoint{1, top + 1}, TPoint{W1, top + 1}});
        c->Pen->Color = b;
        c->Polyline({TPoint{W1, top}, TPoint{W1, bottom}, TPoint{0, bottom}});
    };
    // Row k of an arrow has 2k pixels, from cx - k + d.
    auto arrowRow = [&](int y, int k, int d) {
        c->MoveTo(cx - k + d, y);
        c->LineTo(cx + k + d, y);
    };

    if (l.s > 0) {
        c->Pen->Color = glyph;
        const int d = FPressed == SpinPart::Up ? 1 : 0;
        // Row 0 is empty because LineTo leaves out its end point. With s = 3 and o = 3 the visible
        // rows are 3, 4 and 5, with 2, 4 and 6 pixels. A pressed arrow moves one pixel right and
        // down.
        for (int k = 0; k <= l.s; ++k)
            arrowRow(l.o + k - 1 + d, k, d);
    }
    bevel(FPressed == SpinPart::Up, 0, l.h - 1);
    if (l.s > 0) {
        c->Pen->Color = glyph;
        const int d = FPressed == SpinPart::Down ? 1 : 0;
        for (int k = l.s; k >= 0; --k)
            arrowRow(H1 - l.o - k + d, k, d);
    }
    bevel(FPressed == SpinPart::Down, FCentre ? H - l.h : l.h, H1);
    if (FCentre)
        bevel(FPressed == SpinPart::Centre, l.h, l.h + l.c - 1);
}

// ---- input --------------------------------------------------------------------------

bool TvnCustomSpinBtn::InPart(SpinPart Part, int X, int Y)
{
    // NoPart has to be ruled out first, since PartAtRow returns it for rows outside the control
    // and the comparison would then succeed.
    return Part != SpinPart::NoPart && X >= 0 && X < ClientWidth && FLayout.PartAtRow(Y) == Part;
}

void TvnCustomSpinBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled)
        return;
    const SpinPart part = X >= 0 && X < ClientWidth ? FLayout.PartAtRow(Y) : SpinPart::NoPart;
    if (part != SpinPart::NoPart) {
        if (FPressed != part) {
            FTicks = 0;
            FPressed = part;
            FTracked = part;
            Invalidate();
        }
        FTracking = true;
    }
    // Started even with FUseRepeat off; TimerClick checks that on each tick.
    if (FTracking)
        FTimer->Enabled = true;
}

void TvnCustomSpinBtn::WMMouseMove(TMessage& Message)
{
    if (!FTracking) {
        Inherited(Message);
        return;
    }
    const bool inside = InPart(FTracked, Message.XPos(), Message.YPos());
    if (inside != (FPressed == FTracked && FTracked != SpinPart::NoPart)) {
        // FTracked stays set, so coming back presses the part again. FTicks is not reset either,
        // so the repeat goes on without a new wait.
        FPressed = inside ? FTracked : SpinPart::NoPart;
        Invalidate();
    }
    MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TvnCustomSpinBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (FTracking)
        EndPress();
}

// Clears FPressed, which Click depends on, so the click of a release has to run before this.
void TvnCustomSpinBtn::EndPress()
{
    FTicks = 0;
    FTimer->Enabled = false;
    FPressed = SpinPart::NoPart;
    FTracked = SpinPart::NoPart;
    FTracking = false;
    Invalidate();
}

void TvnCustomSpinBtn::Click()
{
    // A click belongs to the part pressed now: the press began on it and the pointer
    // is still there. A release on another part clicks nothing.
    const SpinPart part = FPressed;
    if (part == SpinPart::NoPart || part != FTracked)
        return;
    // The handler may end the press, for instance by opening a modal window that takes the
    // capture. The copy in part still selects the right event afterwards.
    inherited::Click();
    if (part == SpinPart::Up)
        UpClick();
    else if (part == SpinPart::Down)
        DownClick();
    else
        CenterClick();
}

void TvnCustomSpinBtn::UpClick()
{
    if (OnUpClick)
        OnUpClick(this);
}

void TvnCustomSpinBtn::DownClick()
{
    if (OnDownClick)
        OnDownClick(this);
}

void TvnCustomSpinBtn::TimerClick()
{
    if (!Enabled || !FUseRepeat)
        return;
    // Lets FWaitRepeat + 1 ticks pass before the first repeat. With 2, ticks one to three only
    // count and the fourth clicks, which is after 1000 ms at the initial 250 ms interval.
    if (FWaitRepeat >= FTicks)
        ++FTicks;
    else if (FPressed != SpinPart::NoPart && FTracking)
        Click();
}

// ---- messages -----------------------------------------------------------------------

void TvnCustomSpinBtn::WMLButtonUp(TMessage& Message)
{
    // Set only around the inherited handling, so that WMCaptureChanged can tell this release from
    // a capture taken by something else.
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

void TvnCustomSpinBtn::WMCaptureChanged(TMessage& Message)
{
    // The capture taken away (a modal window opened from a click handler, another
    // control taking the mouse) ends the press with no click and stops the repeat. The
    // control's own release gives the capture back first; that one keeps the press.
    Inherited(Message);
    if (!FReleasing && FTracking)
        EndPress();
}

void TvnCustomSpinBtn::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // The glyph colour depends on Enabled. A running repeat stops clicking by itself, as
    // TimerClick checks Enabled.
    Invalidate();
}

void TvnCustomSpinBtn::CMSysColorChange(TMessage&) { Invalidate(); }
