/*
 * Shows an integer within two limits as a hand over a coloured scale, in one of three layouts: a
 * round dial, a horizontal or a vertical edgewise scale. SetValue limits the value, raises the
 * alert events when the threshold is crossed, then notifies and repaints. Paint gathers the
 * settings into a key and copies the cached face, which PaintFace redraws when needed. The layouts
 * share PanelMeterMarks, which reduces any range to at most 101 scale positions, and PanelMeterPct
 * for the hand. While loading, the setters of value, limits and alert only store; Loaded then puts
 * them in order.
 */
#include "panels/panelmeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvPanelMeter);

VN_BEGIN_MESSAGES(TvPanelMeter)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvPanelMeter)

namespace {

// The angle conversion's constant, kept as a double.
constexpr double kTwoPi = 2 * std::numbers::pi;

// Round to nearest, halves to even (the rounding mode the program runs in).
std::int64_t Round(long double v)
{
    return std::int64_t(std::nearbyint(v));
}

// A drawing coordinate, kept well inside the int range.
int Coord(std::int64_t v)
{
    // An alert far outside a short range gives a huge percentage. Stopping at 2^30 leaves room for
    // the small offsets the painters add afterwards.
    return int(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30));
}

// Floor division for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The position along an edgewise scale of span - 2 pixels: Round(p x ((span - 2) / 100)).
std::int64_t EdgePos(std::int64_t pct, int span)
{
    // The first and last pixel of a face lie span - 2 apart. For a span of 91, percentage 0 gives
    // 0, 80 gives 71 and 100 gives 89.
    return Round(static_cast<long double>(pct) * ((span - 2) / 100.0L));
}

} // namespace

std::int64_t PanelMeterPct(std::int64_t v, int min, int max)
{
    // The result is not limited: a value outside min..max can give less than 0 or more than 100,
    // so callers that need a place on the scale clamp it themselves.
    const std::int64_t range = std::int64_t(max) - min;
    if (range == 0) return 0;
    return (v - min) * 100 / range;
}

std::vector<PanelMeterMark> PanelMeterMarks(int min, int max, int step)
{
    std::vector<PanelMeterMark> marks;
    const std::int64_t range = std::int64_t(max) - min;
    if (range < 0) return marks;
    auto add = [&](int pct, std::int64_t lo, std::int64_t hi) {
        PanelMeterMark m;
        m.pct = pct;
        m.last = hi;
        if (step > 0) {
            // The largest multiple of step not above hi; it belongs to this position only if it is
            // also not below lo. With step 50, the position covering 50..59 gets tick 50, and the
            // one covering 60..69 gets none.
            const std::int64_t t = FloorDiv(hi, step) * step;
            m.hasTick = t >= lo;
            m.tick = m.hasTick ? t : 0;
        }
        marks.push_back(m);
    };
    if (range == 0) {
        // The loop below would put the only value of an empty range at position 100. PanelMeterPct
        // answers 0 for it, so the mark goes there, under the hand.
        add(0, min, min);
        return marks;
    }
    // The values with pct(v) = p are min + ceil(p x range / 100) up to the next
    // position's first value less one.
    auto first = [&](std::int64_t p) { return min + (p * range + 99) / 100; };
    for (int p = 0; p <= 100; ++p) {
        const std::int64_t lo = first(p);
        // The last position holds max alone. Without the special case, 0..1000 would give it the
        // values 1000 to 1009.
        const std::int64_t hi = p == 100 ? std::int64_t(max) : first(p + 1) - 1;
        // On a short range most positions hold no value and get no mark. On 0..4 the value 1
        // belongs to 25, and position 1 would run from 1 to 0.
        if (lo <= hi) add(p, lo, hi);
    }
    return marks;
}

TvPanelMeter::TvPanelMeter(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    ControlStyle += csSetCaption;
    // Paint covers the full rectangle, so nothing behind the control has to be drawn first.
    ControlStyle += csOpaque;
    inherited::SetWidth(105);
    inherited::SetHeight(97);
}

TvPanelMeter::~TvPanelMeter() = default;

void TvPanelMeter::SetScaledMin(int Value)
{
    if (Loading()) {
        FMin = Value;
        return;
    }
    // A minimum above Max stops at Max, which keeps the limits in order for the clamps elsewhere.
    FMin = std::min(Value, FMax);
    // Sent through the setter again so that the value fits the new limit. This raises OnChange and
    // may cross the threshold: with Value 10 and Alert 50, a Min of 60 raises OnAlert.
    SetValue(FValue);
    Invalidate();
}

void TvPanelMeter::SetScaledMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    FMax = std::max(Value, FMin);
    SetValue(FValue);
    Invalidate();
}

void TvPanelMeter::SetValue(int Value)
{
    if (Loading()) {
        FValue = Value;
        return;
    }
    FValue = Value < FMin ? FMin : Value > FMax ? FMax : Value;
    if (FUseAlert) {
        if (FValue >= FAlert && !FAlertFlag) {
            // The flag makes the events fire on crossings only: with Alert 80, the values 70, 85,
            // 90, 75 raise OnAlert once at 85 and OnNotAlert once at 75. It changes before the
            // handler is called, so a handler that sets Value again does not raise the same event
            // twice.
            FAlertFlag = true;
            if (OnAlert) OnAlert(this);
        } else if (FValue < FAlert && FAlertFlag) {
            FAlertFlag = false;
            if (OnNotAlert) OnNotAlert(this);
        }
    }
    // Comes after the alert events, and also when the value has not changed.
    if (OnChange) OnChange(this);
    Repaint();
}

void TvPanelMeter::SetAlert(int Value)
{
    // The inner max keeps the bounds in order, as std::clamp requires. Later changes of Min or Max
    // do not move the alert, so the painters must cope with one outside the range.
    FAlert = Loading() ? Value : std::clamp(Value, FMin, std::max(FMin, FMax));
    Invalidate();
}

void TvPanelMeter::Loaded()
{
    inherited::Loaded();
    // Min, Max, Value and Alert were stored as read; the rules run once, whatever the
    // order. The alert state follows the value read, as the setters would have left it;
    // no event is raised.
    if (FMax < FMin) FMax = FMin;
    // Both clamps need FMin <= FMax, which the line above has just established.
    FValue = std::clamp(FValue, FMin, FMax);
    FAlert = std::clamp(FAlert, FMin, FMax);
    // With Value 90 and Alert 80 the flag starts out set, so a later change to 95 raises OnChange
    // but no OnAlert.
    FAlertFlag = FUseAlert && FValue >= FAlert;
    Invalidate();
}

void TvPanelMeter::SetUseAlert(bool Value)
{
    // The flag is left as it is; the events follow from the next SetValue.
    FUseAlert = Value;
    Invalidate();
}

void TvPanelMeter::SetShowAll(bool Value)
{
    FShowAll = Value;
    Invalidate();
}

void TvPanelMeter::SetPanelType(vPanelType Value)
{
    FPanelType = Value;
    Invalidate();
}

void TvPanelMeter::SetTicks(bool Value)
{
    FTicks = Value;
    Invalidate();
}

void TvPanelMeter::SetStepPerTick(int Value)
{
    FStepPerTick = Value;
    Invalidate();
}

// The subrange is checked by the property table; direct calls are kept inside it.
void TvPanelMeter::SetScaleWidth(vScaleWidthType Value)
{
    FScaleWidth = std::min<vScaleWidthType>(Value, 5);
    Invalidate();
}

void TvPanelMeter::SetHand(TColor Value)
{
    FHand = Value;
    Invalidate();
}

void TvPanelMeter::SetFaceColor(TColor Value)
{
    FFaceColor = Value;
    Invalidate();
}

void TvPanelMeter::SetNormalColor(TColor Value)
{
    FNormalColor = Value;
    Invalidate();
}

void TvPanelMeter::SetAlertColor(TColor Value)
{
    FAlertColor = Value;
    Invalidate();
}

void TvPanelMeter::SetHouseColor(TColor Value)
{
    FHouseColor = Value;
    Invalidate();
}

void TvPanelMeter::SetHouseStyle(TBrushStyle Value)
{
    FHouseStyle = Value;
    Invalidate();
}

void TvPanelMeter::SetShadowColor(TColor Value)
{
    FShadowColor = Value;
    // Paint sets both edge colours again while the steel look is on, so a colour chosen by hand
    // lasts only if the look is switched off.
    FSteelLook = false;
    Invalidate();
}

void TvPanelMeter::SetHighColor(TColor Value)
{
    FHighColor = Value;
    FSteelLook = false;
    Invalidate();
}

void TvPanelMeter::SetSteelLook(bool Value)
{
    FSteelLook = Value;
    // Switching the look off leaves the gray and white edges in place until other colours are set.
    if (Value) Steel();
    Invalidate();
}

void TvPanelMeter::Steel()
{
    FShadowColor = clGray;
    FHighColor = clWhite;
}

TColor TvPanelMeter::ScaleColor(std::int64_t v) const
{
    // The threshold itself already counts as alert, matching the comparison in SetValue.
    return FUseAlert && v >= FAlert ? FAlertColor : FNormalColor;
}

void TvPanelMeter::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    // This has to come before the key is built, because the key contains the two edge colours it
    // sets.
    if (FSteelLook) Steel();
    // The key must hold everything PaintFace reads, caption and font included. A setting left out
    // would keep showing the old face after a change.
    const FaceKey key{FMin,         FMax,         FValue,       FAlert,      FUseAlert,  FShowAll,
                      FPanelType,   FTicks,       FStepPerTick, FScaleWidth, FHand,      FFaceColor,
                      FNormalColor, FAlertColor,  FHouseColor,  FHouseStyle, FShadowColor, FHighColor,
                      FSteelLook,   GetText(),    FontLookOf(GetFont())};
    Canvas->Draw(0, 0, FFace.Get(key, W, H, [&](TCanvas* c) { PaintFace(c); }));
    // The handler draws over the copy on the control, so its output does not enter the cached
    // face.
    if (OnPaint) OnPaint(this);
}

void TvPanelMeter::PaintFace(TCanvas* c)
{
    const int W = GetWidth(), H = GetHeight();
    c->Pen->Color = clBlack;
    if (FSteelLook) {
        c->Brush->Bitmap = TSteel();
        c->FillRect(TRect { 0, 0, W, H });
        // Taken off again so that later fills use plain colours and not the steel pattern.
        c->Brush->Bitmap = nullptr;
    } else {
        c->Brush->Color = FHouseColor;
        c->Brush->Style = FHouseStyle;
        c->FillRect(TRect { 0, 0, W, H });
    }
    // The house may have been filled with a pattern style, while the face and the scale need a
    // solid brush.
    c->Brush->Style = bsSolid;
    c->Pen->Width = 1;
    c->Font = GetFont();
    switch (FPanelType) {
    case vpStandard:
        // The layouts receive the last column and row, not the size, and derive the size again by
        // adding 1.
        PaintSt(c, W - 1, H - 1);
        break;
    case vpEdgeHorz:
        PaintEH(c, W - 1, H - 1);
        break;
    case vpEdgeVert:
        PaintEV(c, W - 1, H - 1);
        break;
    }
}

void TvPanelMeter::PaintCaption(TCanvas* c, TRect face, unsigned flags)
{
    // The rectangle is a copy, so the margin of 2 pixels does not affect the caller's face.
    InflateRect(&face, -2, -2);
    c->Brush->Style = bsClear;
    // Drawn from the caption itself, so a caption of any length is drawn whole.
    const std::string text = GetText();
    HDC dc = c->Handle;
    // The text goes directly to the device context, so font, colour and background mode are
    // selected by hand and put back below. Otherwise the state of the context would no longer
    // match what the canvas has set.
    HGDIOBJ oldFont = SelectObject(dc, c->Font->Handle);
    const COLORREF oldColor = SetTextColor(dc, COLORREF(ColorToRGB(c->Font->Color)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), int(text.size()), &face, flags);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    SelectObject(dc, oldFont);
    c->Brush->Style = bsSolid;
}

void TvPanelMeter::PaintSt(TCanvas* c, int w1, int h1)
{
    const int W = w1 + 1, H = h1 + 1;
    // At 105 x 97 this gives bx = 9, by = 8, cx = 52 and py = 73. The face then runs from (10, 9)
    // up to, but not including, (96, 65), and the strip below it has room for the pivot.
    const int bx = W / 11, by = H / 11, cx = W / 2, q = H / 4, py = H - q;

    // Dark lines above and to the left of the face with light ones below and to the right make it
    // look sunken; the outer edges get a two-line frame.
    c->Pen->Color = FShadowColor;
    c->Polyline({ { bx - 1, py - by }, { bx - 1, by - 1 }, { W - bx, by - 1 } });
    c->Polyline({ { 0, h1 }, { 0, 0 }, { w1, 0 } });
    c->Polyline({ { w1 - 1, 1 }, { w1 - 1, h1 - 1 }, { 0, h1 - 1 } });
    c->Pen->Color = FHighColor;
    c->Polyline({ { W - bx + 1, by - 1 }, { W - bx + 1, py - by + 1 }, { bx - 1, py - by + 1 } });
    c->Polyline({ { 1, h1 }, { 1, 1 }, { w1, 1 } });
    c->Pen->Color = clBlack;
    c->Brush->Color = FHand;
    if (FShowAll) c->Ellipse(cx - bx + 2, py + 2, cx + bx - 2, py + 2 * by - 2);
    c->Polyline({ { w1, 0 }, { w1, h1 }, { 0, h1 } });
    c->Polyline({ { bx, py - by - 1 }, { bx, by }, { W - bx, by } });
    const TRect face { bx + 1, by + 1, W - bx, py - by };
    c->Brush->Color = FFaceColor;
    c->FillRect(face);
    PaintCaption(c, face, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
    if (FShowAll) {
        // A light line directly below a dark one across the ellipse looks like the slot of a
        // screw.
        c->Pen->Color = FHighColor;
        c->MoveTo(cx - bx + 5, py + by);
        c->LineTo(cx + bx - 5, py + by);
        c->Pen->Color = FShadowColor;
        c->MoveTo(cx - bx + 5, py + by - 1);
        c->LineTo(cx + bx - 5, py + by - 1);
    }

    // A value's point on the scale ellipse; its angle runs from -50 to +50 degrees
    // from straight up, clockwise.
    struct Point {
        int x, y;
    };
    auto at = [&](std::int64_t pct) {
        // Percentage 0 becomes 310 degrees, 50 becomes 360 and wraps to 0, straight up, and 100
        // becomes 50.
        std::int64_t a = pct + 310;
        if (a > 359) a -= 360;
        const long double rad = static_cast<long double>(a) / 360 * kTwoPi;
        // The ellipse is centred 2 * by below the middle of the control. At 105 x 97, percentage 0
        // lands on (12, 33) and 50 on (52, 16).
        return Point { Coord(W / 2 + Round(std::sin(rad) * (W / 2))),
            Coord(H / 2 + 2 * by - Round(std::cos(rad) * (H / 2))) };
    };
    // Every value of the range leaves its colour on its position, the later over the
    // earlier: drawing each position once, in the colour of its last value (and of its
    // last tick), gives the same pixels.
    const int sw = FScaleWidth;
    for (const PanelMeterMark& m : PanelMeterMarks(FMin, FMax, FStepPerTick)) {
        const Point p = at(m.pct);
        if (FTicks && m.hasTick) {
            // The tick takes the colour of its own value, which may differ from that of the
            // stroke. Where a position covers 50..59 and Alert is 55, tick 50 is normal and the
            // stroke shows alert.
            const TColor tc = ScaleColor(m.tick);
            c->Pixels[p.x][p.y - sw - 1] = tc;
            c->Pixels[p.x][p.y - sw - 2] = tc;
        }
        c->Pen->Color = ScaleColor(m.last);
        // Upright strokes at neighbouring positions join into the coloured band. LineTo leaves out
        // its end pixel, so the ticks above start clear of the stroke.
        c->MoveTo(p.x, p.y + 2);
        c->LineTo(p.x, p.y - sw);
    }
    const Point n = at(std::clamp<std::int64_t>(PanelMeterPct(FValue, FMin, FMax), 0, 100));
    c->Pen->Color = FHand;
    c->MoveTo(n.x, n.y);
    // Drawn after the scale so that the hand lies on top, from its tip down to the row just below
    // the face.
    c->LineTo(cx, py - by);
}

// Draws the raised outer edge and the sunken face for both edgewise layouts. The caller passes win
// = W - 2 * bx, so the inner lines end where the face does; band, ticks and hand must be drawn
// afterwards, as the fill here would cover them.
void TvPanelMeter::PaintEdgeFrame(TCanvas* c, int w1, int h1, int bx, int by, int win)
{
    const int W = w1 + 1, H = h1 + 1;
    c->Pen->Color = FShadowColor;
    c->Polyline({ { bx - 1, h1 - by + 1 }, { bx - 1, by - 1 }, { bx + win + 1, by - 1 } });
    c->Polyline({ { 0, h1 }, { 0, 0 }, { w1, 0 } });
    c->Polyline({ { w1 - 1, 1 }, { w1 - 1, h1 - 1 }, { 0, h1 - 1 } });
    c->Pen->Color = FHighColor;
    c->Polyline(
        { { bx + win + 1, by }, { bx + win + 1, h1 - by + 2 }, { bx - 1, h1 - by + 2 } });
    c->Polyline({ { 1, h1 }, { 1, 1 }, { w1, 1 } });
    c->Pen->Color = clBlack;
    c->Polyline({ { w1, 0 }, { w1, h1 }, { 0, h1 } });
    c->Polyline({ { bx, h1 - by }, { bx, by }, { bx + win, by } });
    c->Brush->Color = FFaceColor;
    c->FillRect(TRect { bx + 1, by + 1, W - bx, H - by });
}

void TvPanelMeter::PaintEH(TCanvas* c, int w1, int h1)
{
    const int W = w1 + 1, H = h1 + 1;
    const int bx = W / 15, by = H / 5, win = W - 2 * bx;
    PaintEdgeFrame(c, w1, h1, bx, by, win);
    // Percentage 0 falls on the first column of the face and 100 on the last. At W = 105, bx is 7
    // and win is 91, so the columns run from 8 to 97.
    auto xOf = [&](std::int64_t pct) { return Coord(EdgePos(pct, win) + bx + 1); };

    const int sw = FScaleWidth;
    // The band is FScaleWidth + 1 rows high, so a width of 0 still shows one row.
    const int yb = (H - sw + 1) / 2;
    c->Brush->Color = FNormalColor;
    c->FillRect(TRect { bx + 1, yb, bx + win, yb + sw + 1 });
    if (FUseAlert) {
        // Alert may lie outside a changed range: its fill stays inside the band.
        const int xA = std::clamp(xOf(PanelMeterPct(FAlert, FMin, FMax)), bx + 1, bx + win);
        c->Brush->Color = FAlertColor;
        // Painted over the right part of the normal band. At W = 105 on 0..100, an alert of 80
        // starts at column 79; one at or beyond the right end leaves at most a narrow strip.
        c->FillRect(TRect { xA, yb, bx + win, yb + sw + 1 });
    }
    if (FTicks) {
        for (const PanelMeterMark& m : PanelMeterMarks(FMin, FMax, FStepPerTick)) {
            // The band is already filled, so positions without a tick add nothing here, unlike on
            // the round dial, where every position draws a stroke.
            if (!m.hasTick) continue;
            const int x = xOf(m.pct);
            c->Pen->Color = ScaleColor(m.tick);
            c->MoveTo(x, 2 * by + 1);
            c->LineTo(x, h1 - 2 * by + 1);
        }
    }
    PaintCaption(c, TRect { bx + 1, by + 1, W - bx, H - by }, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
    // The hand comes last and spans the full height of the face, over band, ticks and caption.
    const int x = xOf(std::clamp<std::int64_t>(PanelMeterPct(FValue, FMin, FMax), 0, 100));
    c->Pen->Color = FHand;
    c->MoveTo(x, by + 1);
    c->LineTo(x, h1 - by + 1);
}

void TvPanelMeter::PaintEV(TCanvas* c, int w1, int h1)
{
    const int W = w1 + 1, H = h1 + 1;
    const int bx = W / 5, by = H / 15, hin = H - 2 * by, win = W - 2 * bx;
    PaintEdgeFrame(c, w1, h1, bx, by, win);
    // Positions run upward from the bottom of the face.
    auto yOf = [&](std::int64_t pct) { return Coord((H - by) - (EdgePos(pct, hin) + 1)); };

    const int sw = FScaleWidth;
    const int xb = (W - sw + 1) / 2;
    c->Brush->Color = FNormalColor;
    c->FillRect(TRect { xb, by + 1, xb + sw + 1, H - by });
    if (FUseAlert) {
        // From the alert row up to the top of the band, kept inside the band.
        const int yA = yOf(PanelMeterPct(FAlert, FMin, FMax));
        // FillRect leaves out its bottom row, so 1 is added to include the alert row itself. An
        // alert far above the range gives an empty fill, one far below it colours the whole band.
        const int bottom = std::clamp(yA + 1, by + 1, H - by);
        c->Brush->Color = FAlertColor;
        c->FillRect(TRect { xb, by + 1, xb + sw + 1, bottom });
    }
    if (FTicks) {
        for (const PanelMeterMark& m : PanelMeterMarks(FMin, FMax, FStepPerTick)) {
            if (!m.hasTick) continue;
            const int y = yOf(m.pct);
            c->Pen->Color = ScaleColor(m.tick);
            c->MoveTo(2 * bx + 1, y);
            c->LineTo(w1 - 2 * bx + 1, y);
        }
    }
    // On the tall face the caption sits in the middle, across the band, and not at the bottom as
    // in the other two layouts.
    PaintCaption(c, TRect { bx + 1, by + 1, W - bx, H - by }, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const int y = yOf(std::clamp<std::int64_t>(PanelMeterPct(FValue, FMin, FMax), 0, 100));
    c->Pen->Color = FHand;
    c->MoveTo(bx + 1, y);
    c->LineTo(w1 - bx + 1, y);
}

void TvPanelMeter::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // The next Paint puts the new font into the key, which makes the cached face be drawn afresh.
    Invalidate();
}

void TvPanelMeter::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvPanelMeter::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvPanelMeter::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TvPanelMeter::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}
