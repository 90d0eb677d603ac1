/*
 * Keeps a level and two zone starts as percentages of Min..Max and paints them as bars. Their
 * setters convert with ToPercent, let SetAll order the zone starts and invalidate; Paint hands the
 * fields to PaintPeakOmeter, which works out the state and box of each bar. Moving Min or Max
 * therefore changes the values read back, not the picture. During loading these setters only park
 * their values for Loaded to apply.
 */
#include "indicators/peakometer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/vcl/util/sysutils.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnPeakOmeter);

// The thresholds spread 0..100 over the bars evenly, so the top bar always stands for
// more than 90 % and a full-scale level lights every bar.
int PeakBarThreshold(int i, int n) { return n > 0 ? (i - 1) * 100 / n : 0; }

// The comparison is strict, so level 0 lights nothing although bar 1 has threshold 0. With 25
// bars, level 50 lights bars 1 to 13, whose thresholds run from 0 to 48. Zone 3 is tested first,
// so equal starts leave zone 2 empty.
PeakBar PeakBarState(int i, int n, int level, int zone2, int zone3)
{
    const int t = PeakBarThreshold(i, n);
    const int zone = t >= zone3 ? 3 : t >= zone2 ? 2 : 1;
    return PeakBar{level > t, zone};
}

// Bars run from the bottom or the left inside a one-pixel edge. At 34 x 152 with 25 bars L is 6:
// vertical bar 1 goes from y 146 to 151 with a gap row above it, and rectangular bar 25 starts at
// y 1. Pixels left over by the division stay background at the far end.
RECT PeakBarBox(int i, int n, int W, int H, vnpOrientation orientation, vnDotStyle style,
                bool useGap)
{
    const int L = std::max(orientation == vnpVertical ? H - 2 : W - 2, 0) / std::max(n, 1);
    // Rectangles reach the end of the meter with their last bar; round bars keep the gap.
    const int g = useGap && (style == vndsDot || i < n) ? 1 : 0;
    if (orientation == vnpVertical)
        return RECT{1, H - 1 - i * L + g, W - 1, H - 1 - (i - 1) * L};
    return RECT{(i - 1) * L + 1, 1, i * L + 1 - g, H - 1};
}

void PaintPeakOmeter(TCanvas* c, int W, int H, TColor background, int n, int level, int zone2,
                     int zone3, const PeakColors& colors, vnpOrientation orientation,
                     vnDotStyle style, bool useGap)
{
    c->Brush->Color = background;
    c->Brush->Style = bsSolid;
    c->FillRect(TRect{0, 0, W, H});
    const int L = std::max(orientation == vnpVertical ? H - 2 : W - 2, 0) / std::max(n, 1);
    const int corner = L / 3;
    for (int i = 1; i <= n; ++i) {
        const PeakBar bar = PeakBarState(i, n, level, zone2, zone3);
        const TColor colour = bar.lit ? colors.lit[bar.zone - 1] : colors.unlit[bar.zone - 1];
        PaintDotShape(c, style, PeakBarBox(i, n, W, H, orientation, style, useGap), corner,
                      colour);
    }
}

TvnPeakOmeter::TvnPeakOmeter(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    inherited::SetColor(clBlack);
    SetBounds(GetLeft(), GetTop(), 34, 152);
}

TvnPeakOmeter::~TvnPeakOmeter() = default;

int TvnPeakOmeter::ToPercent(int v) const
{
    // Min may exceed Max only while loading; clamp against Min first then.
    if (v > FMax)
        v = FMax;
    if (v < FMin)
        v = FMin;
    // Max - Min can exceed an int, hence 64 bits. The division below drops the fraction: in a
    // range of 0..200 the value 55 is kept as 27 % and reads back as 54.
    const std::int64_t range = std::int64_t(FMax) - FMin;
    if (range <= 0)
        return 0;
    return int((std::int64_t(v) - FMin) * 100 / range);
}

int TvnPeakOmeter::FromPercent(int percent) const
{
    const std::int64_t range = std::int64_t(FMax) - FMin;
    const std::int64_t v = Round(Extended(range * percent) / 100) + FMin;
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

// Zone 3 gives way to zone 2: from starts of 75 and 90, moving zone 2 to 95 takes zone 3 to 95,
// while moving zone 3 to 60 leaves it at 75.
void TvnPeakOmeter::SetAll()
{
    FColor2Pos = std::min(FColor2Pos, 101);
    FColor3Pos = std::min(FColor3Pos, 101);
    if (FColor3Pos < FColor2Pos)
        FColor3Pos = FColor2Pos;
}

void TvnPeakOmeter::SetMin(int Value)
{
    if (Value == FMin)
        return;
    FMin = Value;
    if (!Loading() && FMin > FMax)
        FMin = FMax;
}

void TvnPeakOmeter::SetMax(int Value)
{
    if (Value == FMax)
        return;
    FMax = Value;
    if (!Loading() && FMax < FMin)
        FMax = FMin;
}

void TvnPeakOmeter::SetValue(int Value)
{
    if (Loading()) {
        FLoadedValue = Value;
        return;
    }
    if (Value == GetValue())
        return;
    FLevel = ToPercent(Value);
    SetAll();
    if (OnChange)
        OnChange(this);
    Invalidate();
}

void TvnPeakOmeter::SetColPos2(int Value)
{
    if (Loading()) {
        FLoadedColor2Pos = Value;
        return;
    }
    if (Value == GetColPos2())
        return;
    FColor2Pos = ToPercent(Value);
    SetAll();
    Invalidate();
}

void TvnPeakOmeter::SetColPos3(int Value)
{
    if (Loading()) {
        FLoadedColor3Pos = Value;
        return;
    }
    if (Value == GetColPos3())
        return;
    FColor3Pos = ToPercent(Value);
    SetAll();
    Invalidate();
}

void TvnPeakOmeter::Loaded()
{
    // Must come first: it ends the loading state, in which the setters below would just park the
    // values again.
    inherited::Loaded();
    if (FMin > FMax)
        FMin = FMax;
    // The values were given against the range now in place; their order in the file
    // does not matter.
    if (FLoadedColor2Pos)
        SetColPos2(*std::exchange(FLoadedColor2Pos, std::nullopt));
    // Follows zone 2 because SetAll lifts zone 3 to it. With 20 and 40 in the file, the reverse
    // order would lift 40 to the default 75 and leave it there.
    if (FLoadedColor3Pos)
        SetColPos3(*std::exchange(FLoadedColor3Pos, std::nullopt));
    if (FLoadedValue)
        SetValue(*std::exchange(FLoadedValue, std::nullopt));
}

void TvnPeakOmeter::SetNum(vnBarNumber Value)
{
    // Clamped before the comparison, so asking for 5 on a meter of 10 bars changes nothing.
    Value = std::clamp<vnBarNumber>(Value, 10, 100);
    if (Value == FNumberOfBars)
        return;
    FNumberOfBars = Value;
    SetAll();
    Invalidate();
}

void TvnPeakOmeter::SetOrientation(vnpOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    Invalidate();
}

void TvnPeakOmeter::SetStyle(vnDotStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Invalidate();
}

void TvnPeakOmeter::SetGap(bool Value)
{
    if (Value == FUseGap)
        return;
    FUseGap = Value;
    Invalidate();
}

void TvnPeakOmeter::SetZoneColor(TColor& field, TColor Value)
{
    if (Value == field)
        return;
    field = Value;
    Invalidate();
}

void TvnPeakOmeter::Paint()
{
    std::unique_ptr<TBitmap> face = NewClientBitmap();
    PaintPeakOmeter(face->Canvas, GetWidth(), GetHeight(), GetColor(), FNumberOfBars, FLevel,
                    FColor2Pos, FColor3Pos, FColors, FOrientation, FStyle, FUseGap);
    Canvas->Draw(0, 0, face.get());
    if (OnPaint)
        OnPaint(this);
}
