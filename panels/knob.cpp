/*
 * Turns an integer between two limits into an angle, paints it as a pointer on a shaded disc, and
 * turns mouse angles and keys back into values. Mouse, keys and limit setters all go through
 * SetKnobValue into ApplyValue, which limits, stores, notifies and repaints. Painting copies a
 * cached disc into an off-screen bitmap, adds pointer and focus frame, and copies that to the
 * control. While loading, the value and limit setters only store; Loaded applies the limits once.
 * A drag, held in FDragging, starts inside FRegion and ends on left release or lost capture.
 */
#include "panels/knob.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvKnob);

VN_BEGIN_MESSAGES(TvKnob)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_END_MESSAGES(TvKnob)

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// Even at the smallest side the widest pointer keeps some length: the centre is then 22, and
// PaintOuterKnob gets a radius of 22 - 5 - 8 = 9.
constexpr int kMinSide = 45;
constexpr int kMaxSide = 120;

// Rounds to nearest, halves to even (the default rounding mode).
std::int64_t RoundEven(long double v) { return std::llrint(v); }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division cuts toward zero, so -7 / 5 gives -1 where the floor is -2. CeilMultiple
    // needs the true floor on both sides of zero: for step 5 it turns 7 into 10 and -7 into -5.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The smallest multiple of step (> 0) that is not below x.
std::int64_t CeilMultiple(std::int64_t x, std::int64_t step) { return -FloorDiv(-x, step) * step; }

}  // namespace

// ---- shared painting and geometry ---------------------------------------------------

KnobColors KnobTableColors(KnobColorType c)
{
    switch (c) {
    // TColor keeps red in the low byte and blue in the high one, so 0x000040 is a dark red and
    // 0x400000 a dark blue.
    case kcRed: return {clRed, clMaroon, TColor(0x000040)};
    case kcBlue: return {clBlue, clNavy, TColor(0x400000)};
    case kcGreen: return {clLime, clGreen, TColor(0x004000)};
    case kcYellow: return {clYellow, clOlive, TColor(0x00C0C0)};
    case kcMagenta: return {clFuchsia, clPurple, TColor(0x400040)};
    case kcSilver: return {clWhite, clSilver, clGray};
    case kcCyan: return {clAqua, clTeal, TColor(0x404000)};
    case kcWhite: return {clWhite, TColor(0xE2E2E2), clSilver};
    }
    // Reached only by a value outside the enumeration, which gets the same colours as kcSilver.
    return {clWhite, clSilver, clGray};
}

void DrawKnobReflex(TCanvas* c, int a, const TRect& box, TColor c1, TColor c2, int t)
{
    const int L = box.left, T = box.top, R = box.right, B = box.bottom;
    c->Pen->Color = c1;
    c->Brush->Color = c1;
    // Pie takes its two points as directions from the centre of the ellipse, so they need not lie
    // on its edge. On a 57 pixel knob a is 41, which makes a / 5 = 8 and a / 3 = 13.
    c->Pie(L, T, R, B, L + a / 5 + t, -t, L + a / 5 + t, T + a / 3 - t);
    c->Pie(L, T, R, B, R - a / 5 - t, B + t, R - a / 5 - t, B - a / 3 + t);
    c->Pen->Color = c2;
    c->Brush->Color = c2;
    c->Pie(L, T, R, B, R - a / 8 + t, T + a / 4 + t, R - a / 5, T + a / 6 - t);
    c->Pie(L, T, R, B, L + a / 8 - t, B - a / 4 - t, L + a / 5, B - a / 6 - t);
}

void PaintKnobDisc(TCanvas* c, const TRect& R, int depth, const KnobColors& colors, bool hideReflex,
                   int odd)
{
    c->Pen->Style = psSolid;
    c->Pen->Color = clBlack;
    c->Brush->Style = bsSolid;
    c->Brush->Color = colors.face;
    // The farthest ellipse comes first; each nearer one covers most of it and leaves a thin rim at
    // the lower right, which gives the disc its thickness.
    for (int k = depth; k >= 0; --k)
        c->Ellipse(R.left + k, R.top + k, R.right + k, R.bottom + k);
    c->Ellipse(R);
    if (!hideReflex)
        DrawKnobReflex(c, R.right - R.left, R, colors.highlight, colors.shadow, odd);
    // The wedges have painted over parts of the outline. The clear brush brings the outline back
    // without filling over the reflections.
    c->Pen->Color = clBlack;
    c->Brush->Style = bsClear;
    c->Ellipse(R);
}

int KnobPercent(std::int64_t v, std::int64_t min, std::int64_t max)
{
    // In 64 bits neither the difference of two extreme int limits nor its product with 100
    // overflows. The quotient is cut, not rounded: on 0..300 the value 299 gives 99, so only max
    // itself reaches 100.
    const std::int64_t range = max - min;
    if (range <= 0)
        return 0;
    return int((v - min) * 100 / range);
}

TPoint KnobPoint(int m, int pct, int r)
{
    // A full turn is 125 percent, which leaves 288 degrees for 0 to 100 and puts 50 straight up.
    // With m = 28 and r = 19, pct 0 is -144 degrees and gives the point (17, 43).
    const long double theta = (pct - 50) / 125.0L * 2 * kPi;
    return TPoint{int(m + RoundEven(std::sin(theta) * r)), int(m - RoundEven(std::cos(theta) * r))};
}

void ForEachKnobTick(int min, int max, int step, const std::function<void(int)>& draw)
{
    if (step <= 0 || max < min)
        return;
    const std::int64_t range = std::int64_t(max) - min;
    // Kept in 64 bits, so adding step to a value close to the largest int cannot wrap around and
    // keep the loop running.
    std::int64_t v = CeilMultiple(min, step);
    while (v <= max) {
        const int pct = KnobPercent(v, min, max);
        draw(pct);
        if (pct >= 100 || range == 0)
            break;
        // Every multiple up to the next percentage draws the same line again: skip to
        // the first value that maps to pct + 1, (pct + 1) * range / 100 rounded up.
        const std::int64_t next = min + (std::int64_t(pct + 1) * range + 99) / 100;
        // On 0..1000 with step 7, the tick at 0 gives next = 10, so v goes straight to 14 and
        // passes over 7, which would repeat position 0.
        v = std::max(v + step, CeilMultiple(next, step));
    }
}

std::optional<int> KnobValueAt(int W, int H, int min, int max, int X, int Y)
{
    if (W <= 0 || H <= 0)
        return std::nullopt;
    // One centre coordinate serves both axes, which relies on the control being square, as
    // SetBounds keeps it.
    const std::int64_t m = W / 2;
    if (X == m && Y == m)
        return std::nullopt;
    // The angle of the mouse, 0 to the right and 90 up; the tiny offset keeps a point
    // straight above or below the centre off a division by zero (arctan gives +-90).
    const long double dy = static_cast<long double>(m - Y);
    const long double dx = static_cast<long double>(X - m) + 0.0000001L;
    const long double q = dy / dx;
    if (!std::isfinite(q))
        return std::nullopt;
    // The arctangent covers only the right half, -90 to 90. The left half is therefore turned by
    // 180 and the lower right lifted by 360: a point halfway to the lower right gives -45, then
    // 315.
    std::int64_t a = RoundEven(std::atan(q) * (180.0L / kPi));
    if (X > m && Y > m)
        a += 360;
    else if (X < m)
        a += 180;
    // Clockwise from the scale start at 235 degrees (lower left).
    std::int64_t d = 235 - a;
    if (d < 0)
        d += 360;
    if (d > 360)
        d -= 360;
    // The factor below is 100 / 290, one percent for each 2.9 degrees. Straight up has a = 90, so
    // d = 145 and pct = 50; directly right has d = 235 and pct = 81.
    std::int64_t pct;
    // The gap below the centre is split here: 290 to 329 counts as the maximum and 330 to 360 as
    // the minimum. Straight down is 325 and so selects the maximum.
    if (d >= 330 && d <= 360)
        pct = 0;
    else if (d >= 290)
        pct = 100;
    else
        pct = RoundEven(d * 0.3448275862068966L);
    const long double range = static_cast<long double>(std::int64_t(max) - min);
    const long double v = range * (pct / 100.0L) + min;
    if (!std::isfinite(v))
        return std::nullopt;
    // The fraction is dropped toward zero: on 0..10, 37 percent is 3.7 and selects 3. Comparing
    // with the limits before the cast keeps the result inside them.
    const long double t = std::trunc(v);
    if (t <= min)
        return min;
    if (t >= max)
        return max;
    return int(t);
}

// ---- the control --------------------------------------------------------------------

TvKnob::TvKnob(TComponent* AOwner) : TCustomControl(AOwner), FColors(KnobTableColors(kcSilver))
{
    SetParentColor(true);
    SetTabStop(true);
    // The size has to agree with the declared defaults of Width and Height, just as the initial
    // FColors has to agree with the default of FKnobColor.
    SetBounds(GetLeft(), GetTop(), 57, 57);
}

TvKnob::~TvKnob()
{
    if (FRegion)
        DeleteObject(FRegion);
}

void TvKnob::BuildRegion(HRGN* rgn, int inset)
{
    // The old ellipse is deleted and a new one made, so a handle obtained earlier through
    // HitRegion is no longer valid after a resize. The control owns the region and frees the last
    // one in its destructor.
    if (*rgn)
        DeleteObject(*rgn);
    *rgn = CreateEllipticRgn(inset, inset, GetWidth() - inset, GetHeight() - inset);
}

void TvKnob::Loaded()
{
    inherited::Loaded();
    // Min, Max and Value were stored as read; the rules run once, whatever the order.
    if (FMax < FMin)
        FMax = FMin;
    // Assigned directly and not through SetKnobValue, so finishing the load raises no OnChange,
    // OnMinimum or OnMaximum.
    FValue = Clamped(FValue);
    // The inset of 8 equals the margin of the disc in PaintOuterDisc, so a press on the bezel or
    // the ticks starts no drag.
    BuildRegion(&FRegion, 8);
    Invalidate();
}

void TvKnob::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    AWidth = std::clamp(AWidth, kMinSide, kMaxSide);
    AHeight = std::clamp(AHeight, kMinSide, kMaxSide);
    // From 57 x 57, a request for 57 x 80 gives a side of 80 because only the height differs, and
    // 200 x 80 gives 120, the clamped width.
    const int side = AWidth != GetWidth() ? AWidth : AHeight;
    inherited::SetBounds(ALeft, ATop, side, side);
    if (GetParent())
        BuildRegion(&FRegion, 8);
}

void TvKnob::SetheightWidth(int Value) { SetBounds(GetLeft(), GetTop(), Value, Value); }

int TvKnob::Clamped(std::int64_t v) const
{
    // std::clamp requires its lower bound not to exceed the upper one, and Min and Max may be
    // crossed while properties are still being read.
    return int(std::clamp<std::int64_t>(v, FMin, std::max(FMin, FMax)));
}

std::int64_t TvKnob::PageStep() const
{
    // A range of 5 divides to 0, so the lower bound of 1 keeps the Page keys moving on short
    // scales.
    return std::max<std::int64_t>(1, (std::int64_t(FMax) - FMin) / 10);
}

// Field and events are parameters, so the same rules can serve a value other than FValue. The
// field is stored before OnChange runs, so handlers read the new value, and OnChange comes even
// when the value stays the same. On 0..100 a request of 150 stores 100 and raises OnChange alone,
// while a request of 100 raises OnMaximum too.
void TvKnob::ApplyValue(int& field, int Value, const TNotifyEvent& atMin, const TNotifyEvent& atMax)
{
    if (Loading()) {
        field = Value;
        return;
    }
    field = Clamped(Value);
    if (OnChange)
        OnChange(this);
    // The request, not the clamped value: a value beyond a limit raises neither.
    if (Value == FMin && atMin)
        atMin(this);
    if (Value == FMax && atMax)
        atMax(this);
    Repaint();
}

void TvKnob::SetKnobValue(int Value) { ApplyValue(FValue, Value, OnMinimum, OnMaximum); }

void TvKnob::SetScaledMin(int Value)
{
    if (Loading()) {
        FMin = Value;
        return;
    }
    // A minimum above Max stops at Max: on 0..100, asking for 150 gives 100, and the next line
    // pulls the value up to 100 as well.
    FMin = std::min(Value, FMax);
    SetKnobValue(FValue);
    Invalidate();
}

void TvKnob::SetScaledMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    FMax = std::max(Value, FMin);
    // The old value is sent through the setter again to bring it under the new limit, which raises
    // OnChange even if it already fitted.
    SetKnobValue(FValue);
    Invalidate();
}

void TvKnob::SetHideReflex(bool Value)
{
    if (Value == FHideReflex)
        return;
    FHideReflex = Value;
    Invalidate();
}

void TvKnob::SetTicks(bool Value)
{
    if (Value == FTicks)
        return;
    FTicks = Value;
    Invalidate();
}

void TvKnob::SetTickColor(TColor Value)
{
    FTickColor = Value;
    Invalidate();
}

void TvKnob::SetStepPerTick(int Value)
{
    if (Value == FStepPerTick)
        return;
    FStepPerTick = Value;
    Invalidate();
}

void TvKnob::SetPointColor(TColor Value)
{
    if (Value == FPointColor)
        return;
    FPointColor = Value;
    Invalidate();
}

void TvKnob::SetPointWidth(KnobPointWidth Value)
{
    // The property table refuses values outside 1..5; direct calls are kept inside.
    Value = std::clamp<KnobPointWidth>(Value, 1, 5);
    if (Value == FPointWidth)
        return;
    FPointWidth = Value;
    Repaint();
}

void TvKnob::SetKnobColor(KnobColorType Value)
{
    if (Value == FKnobColor)
        return;
    FKnobColor = Value;
    // Painting and the disc key read FColors and not FKnobColor, so the two must change together.
    FColors = KnobTableColors(Value);
    Invalidate();
}

void TvKnob::SetSteelLook(bool Value)
{
    FSteelLook = Value;
    Invalidate();
}

// ---- painting -----------------------------------------------------------------------

void TvKnob::DrawTick(TCanvas* c, int r)
{
    c->Pen->Color = FTickColor;
    // Each line starts at the centre; PaintOuterDisc relies on the bezel drawn afterwards to hide
    // all but the outer end.
    ForEachKnobTick(FMin, FMax, FStepPerTick, [&](int pct) {
        const TPoint p = KnobPoint(r, pct, r);
        c->MoveTo(r, r);
        c->LineTo(p.x, p.y);
    });
}

void TvKnob::PaintOuterKnob(TCanvas* c)
{
    const int W = GetWidth(), H = GetHeight();
    const int m = W / 2;
    // Each paint still builds the whole picture in c: the disc, which changes only with
    // the look and the parity of the value, is copied from the one kept.
    const DiscKey key{GetColor(), FSteelLook, FTicks, FTickColor, FMin, FMax, FStepPerTick, FColors.highlight,
                      FColors.face, FColors.shadow, FHideReflex, FValue & 1};
    // Whatever setting PaintOuterDisc reads must also be in the key, or a change to it would leave
    // the old disc on show. Pointer colour and width are absent because the pointer is drawn on
    // top of the copy.
    c->Draw(0, 0, FDisc.Get(key, W, H, [&](TCanvas* d) { PaintOuterDisc(d); }));

    c->Pen->Style = psSolid;
    c->Pen->Color = FPointColor;
    c->Pen->Width = FPointWidth;
    const TPoint p = KnobPoint(m, KnobPercent(FValue, FMin, FMax), m - FPointWidth - 8);
    c->MoveTo(m, m);
    c->LineTo(p.x, p.y);
}

void TvKnob::PaintOuterDisc(TCanvas* c)
{
    const int W = GetWidth(), H = GetHeight();
    const TRect R{8, 8, W - 8, H - 8};
    const int m = W / 2;
    // Masking gives 0 or 1 for negative values as well, where a remainder could give -1. Each step
    // of the value thus shifts the reflections by a pixel.
    const int odd = FValue & 1;

    c->Brush->Style = bsSolid;
    c->Brush->Color = GetColor();
    if (FSteelLook)
        c->Brush->Bitmap = TSteel();
    c->FillRect(TRect{0, 0, W, H});
    // The steel bitmap must leave the brush before the next fills, which are meant to use plain
    // colours.
    c->Brush->Bitmap = nullptr;

    if (FTicks)
        DrawTick(c, m);

    // The bezel covers the inner part of the tick lines: only their rim ends show.
    c->Brush->Color = GetColor();
    if (FSteelLook)
        c->Brush->Bitmap = TSteel();
    c->Pen->Color = clBlack;
    // The bezel gets no outline of its own; PaintKnobDisc sets the pen back to solid.
    c->Pen->Style = psClear;
    c->Ellipse(R.left - 3, R.top - 3, R.right + 3, R.bottom + 3);
    c->Brush->Bitmap = nullptr;

    PaintKnobDisc(c, R, W / 22, FColors, FHideReflex, odd);
}

void TvKnob::FinishPaint(TBitmap* B)
{
    TCanvas* c = B->Canvas;
    c->Pen->Width = 1;
    c->Brush->Color = GetColor();
    c->Brush->Style = bsSolid;
    c->Pen->Color = clBlack;
    // The frame goes into the bitmap, so it reaches the control in the same copy as the knob.
    if (Focused())
        c->DrawFocusRect(TRect{0, 0, GetWidth(), GetHeight()});
    Canvas->Draw(0, 0, B);
}

void TvKnob::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    PaintOuterKnob(B->Canvas);
    FinishPaint(B.get());
    // The bitmap is released before the handler runs, and what the handler draws lands on top of
    // the finished knob.
    B.reset();
    if (OnPaint)
        OnPaint(this);
}

// ---- input --------------------------------------------------------------------------

bool TvKnob::PointSelects(int X, int Y)
{
    return KnobValueAt(GetWidth(), GetHeight(), FMin, FMax, X, Y).has_value();
}

int TvKnob::Where(int X, int Y)
{
    return KnobValueAt(GetWidth(), GetHeight(), FMin, FMax, X, Y).value_or(FValue);
}

void TvKnob::NewPosition(int X, int Y)
{
    // Where answers the current value when the point selects none. Passing that on would raise
    // OnChange for nothing, hence the test first.
    if (PointSelects(X, Y))
        SetKnobValue(Where(X, Y));
}

void TvKnob::MouseDown(TMouseButton, TShiftState, int X, int Y)
{
    if (CanFocus())
        SetFocus();
    // A press beside the disc takes the focus but leaves the value alone.
    FDragging = FRegion && PtInRegion(FRegion, X, Y);
    if (FDragging) {
        NewPosition(X, Y);
        Repaint();
    }
}

void TvKnob::MouseMove(TShiftState Shift, int X, int Y)
{
    // The region is not tested again: once begun, a drag follows the angle of the mouse even far
    // outside the disc.
    if (Shift.Contains(ssLeft) && FDragging) {
        NewPosition(X, Y);
        Repaint();
    }
    inherited::MouseMove(Shift, X, Y);
}

void TvKnob::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (FDragging) {
            NewPosition(X, Y);
            Repaint();
        }
        FDragging = false;
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TvKnob::KeyDown(WORD& Key, TShiftState)
{
    const std::int64_t v = FValue, s = PageStep();
    switch (Key) {
    // The limit is requested exactly, since ApplyValue raises OnMaximum only for a request equal
    // to Max. On 0..100 at 95, a plain request of 105 would store 100 without that event.
    case VK_PRIOR: SetKnobValue(v + s < FMax ? int(v + s) : FMax); break;
    case VK_NEXT: SetKnobValue(v - s > FMin ? int(v - s) : FMin); break;
    case VK_END: SetKnobValue(FMax); break;
    case VK_HOME: SetKnobValue(FMin); break;
    case VK_LEFT:
    case VK_DOWN:
        // At the limit the arrow keys do nothing, so holding one down raises no further events,
        // unlike Home and End.
        if (v > FMin)
            SetKnobValue(int(v - 1));
        break;
    case VK_UP:
    case VK_RIGHT:
        if (v < FMax)
            SetKnobValue(int(v + 1));
        break;
    default: break;
    }
}

// ---- messages -----------------------------------------------------------------------

void TvKnob::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // FinishPaint draws the focus frame from Focused(), so gaining or losing the focus needs a new
    // picture.
    Repaint();
}

void TvKnob::CMExit(TMessage& Message)
{
    Inherited(Message);
    Repaint();
}

void TvKnob::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (FAutoFocus && !Focused() && CanFocus())
        SetFocus();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvKnob::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TvKnob::CMSysColorChange(TMessage&) { Invalidate(); }

// Without this answer a dialog would use the arrow keys to move the focus, and KeyDown would not
// see them.
void TvKnob::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Paint covers the whole client area, so erasing it first would only add flicker.
void TvKnob::WMEraseBkgnd(TMessage& Message) { Message.Result = 0; }

void TvKnob::WMCaptureChanged(TMessage& Message)
{
    // A drag cut short by a lost capture ends where it is: no release will come. The
    // left release gives the capture back first; that one keeps the drag.
    Inherited(Message);
    if (!FReleasing)
        EndDrags();
}

void TvKnob::WMLButtonUp(TMessage& Message)
{
    // Releasing the capture inside the inherited handler brings WM_CAPTURECHANGED before MouseUp.
    // The flag stops that message from ending the drag, so MouseUp can still apply the final
    // position.
    FReleasing = true;
    try {
        Inherited(Message);
    } catch (...) {
        // An event handler may throw during the release. A flag left set would keep later capture
        // losses from ending a drag.
        FReleasing = false;
        throw;
    }
    FReleasing = false;
}
