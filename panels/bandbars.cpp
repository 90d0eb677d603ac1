#include "panels/bandbars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnSpectrum);

VN_BEGIN_MESSAGES(TvnSpectrum)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_END_MESSAGES(TvnSpectrum)

namespace {

// Rectangle outlines with the pen and fills with the brush, so giving both one colour yields a
// plain block without a visible border.
void PenAndBrush(TCanvas* c, TColor colour)
{
    c->Pen->Color = colour;
    c->Brush->Color = colour;
}

}  // namespace

void PaintSpectrum(TCanvas* c, const SpectrumLook& look)
{
    const int W = look.width, H = look.height;
    // At least one channel keeps the division below defined.
    const int n = std::clamp(look.numberOfChannels, 1, kSpectrumChannels);
    const double bw = double(W) / n;
    const double ys = double(H) / 100;
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    PenAndBrush(c, look.useLed ? look.barOffColor : look.faceColor);
    c->Rectangle(0, 0, W, H);
    for (int i = 0; i < n; ++i) {
        const int p = look.percents ? look.percents[i] : 0;
        // Both edges come from i * bw instead of a running sum, so rounding does not build up: W =
        // 110 with 20 channels gives 5.5 and edges 0, 5, 11, 16. A separator takes one pixel off
        // the right edge.
        const int x1 = int(std::trunc(i * bw));
        const int x2 = int(std::trunc((i + 1) * bw)) - (look.useSep ? 1 : 0);
        // Tops above the face or below it paint the same pixels as these limits.
        const double rise = std::clamp(std::trunc(p * ys), -1.0 - H, 1.0 + H + look.topSize);
        // With H = 200 and 30 percent, rise is 60 and the bar starts at row 140. With H = 100,
        // topSize 2 and 120 percent, top stops at -2, so the bar fills the face and the cap lies
        // just above it.
        const int top = std::clamp(H - int(rise), -look.topSize, H);
        PenAndBrush(c, look.barColor);
        c->Rectangle(x1, H, x2, top);
        // Without separators x2 is the next bar's first column, so that bar and its cap are drawn
        // over their part of this line.
        c->Pen->Color = look.faceColor;
        c->MoveTo(x2, 0);
        c->LineTo(x2, H);
        PenAndBrush(c, look.topColor);
        c->Rectangle(x1, top, x2, top + look.topSize);
    }
    // The rows go last because they must cut through bars and caps as well as the unlit
    // background.
    if (look.useLed) {
        c->Pen->Color = look.faceColor;
        for (int y = 1; y < H; y += 2) {
            c->MoveTo(0, y);
            c->LineTo(W, y);
        }
    }
}

TvnSpectrum::TvnSpectrum(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    SetBounds(GetLeft(), GetTop(), 100, 100);
}

TvnSpectrum::~TvnSpectrum() = default;

// PaintSpectrum derives the same two figures from the look, so both places must change together. A
// 100 x 100 control with 20 channels gives 5 and 1.
void TvnSpectrum::Recompute()
{
    const int n = std::clamp<int>(FNumberOfChannels, 1, kSpectrumChannels);
    FBarWidth = double(GetWidth()) / n;
    FScale = double(GetHeight()) / 100;
}

void TvnSpectrum::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, 20), std::max(AHeight, 35));
    Recompute();
}

// The nested min and max stay defined when FMax is below FMin, where std::clamp is not; the result
// is then FMin.
void TvnSpectrum::SetChannel(int Index, int Value)
{
    if (Index < 0 || Index >= kSpectrumChannels)
        return;
    // Max is below Min only while loading; Loaded clamps again once both are read.
    FChannels[std::size_t(Index)] = std::max(std::min(Value, FMax), FMin);
    Invalidate();
}

int TvnSpectrum::GetChannel(int Index) const
{
    if (Index < 0 || Index >= kSpectrumChannels)
        return 0;
    return FChannels[std::size_t(Index)];
}

// Repaints once for the whole set. Values outside the range give percentages below 0 or above 100,
// which PaintSpectrum limits.
void TvnSpectrum::SetAllChannel(const int* Values, std::size_t Count)
{
    if (Values)
        std::copy_n(Values, std::min<std::size_t>(Count, kSpectrumChannels), FChannels.begin());
    Invalidate();
}

// The 64-bit arithmetic holds even the full int range times 100. With Min -50 and Max 150, a value
// of 0 gives 50 * 100 / 200 = 25.
int TvnSpectrum::GetPercent(int Value) const
{
    const std::int64_t range = std::int64_t(FMax) - FMin;
    if (range == 0)
        return 0;
    return SatInt((std::int64_t(Value) - FMin) * 100 / range);
}

// Covers the hidden channels too, so a later rise in the channel count shows values already within
// the limits.
void TvnSpectrum::ClampAll()
{
    for (int i = 0; i < kSpectrumChannels; ++i)
        SetChannel(i, FChannels[std::size_t(i)]);
}

// The upper limit also keeps Paint's loop inside its array of percentages.
void TvnSpectrum::SetNum(SpectrumNumber Value)
{
    Value = std::clamp<SpectrumNumber>(Value, 1, kSpectrumChannels);
    if (Value == FNumberOfChannels)
        return;
    FNumberOfChannels = Value;
    Recompute();
    Invalidate();
}

// While loading, Max may not have been read yet: a file with Min 200 and Max 300 would otherwise
// have its Min cut to 99 by the default Max of 100.
void TvnSpectrum::SetMin(int Value)
{
    if (Loading()) {
        FMin = Value;
        return;
    }
    FMin = Value > FMax ? SatInt(std::int64_t(FMax) - 1) : Value;
    ClampAll();
    Invalidate();
}

void TvnSpectrum::SetMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    FMax = Value < FMin ? SatInt(std::int64_t(FMin) + 1) : Value;
    ClampAll();
    Invalidate();
}

void TvnSpectrum::SetBarColor(TColor Value)
{
    FBarColor = Value;
    Invalidate();
}

void TvnSpectrum::SetBarOff(TColor Value)
{
    FBarOffColor = Value;
    Invalidate();
}

void TvnSpectrum::SetTopColor(TColor Value)
{
    FTopColor = Value;
    Invalidate();
}

void TvnSpectrum::SetTop(SpectrumTop Value)
{
    Value = std::clamp<SpectrumTop>(Value, 2, 10);
    if (Value == FTopSize)
        return;
    FTopSize = Value;
    Invalidate();
}

void TvnSpectrum::SetFaceColor(TColor Value)
{
    FFaceColor = Value;
    Invalidate();
}

void TvnSpectrum::SetSplit(bool Value)
{
    if (Value == FUseSep)
        return;
    FUseSep = Value;
    Invalidate();
}

void TvnSpectrum::SetLed(bool Value)
{
    if (Value == FUseLed)
        return;
    FUseLed = Value;
    Invalidate();
}

void TvnSpectrum::Loaded()
{
    inherited::Loaded();
    // Min and Max were stored as read; the range rule and the clamp run once now,
    // whatever the order of the file. A Max below Min becomes Min + 1, as when the
    // file's Min is set before its Max.
    if (FMax < FMin)
        FMax = SatInt(std::int64_t(FMin) + 1);
    ClampAll();
}

void TvnSpectrum::Paint()
{
    std::array<int, kSpectrumChannels> percents{};
    const bool ramp = Designing();
    for (int i = 0; i < FNumberOfChannels; ++i)
        percents[std::size_t(i)] = ramp ? 100 - i : GetPercent(FChannels[std::size_t(i)]);
    SpectrumLook look;
    look.width = GetWidth();
    look.height = GetHeight();
    look.numberOfChannels = FNumberOfChannels;
    look.barColor = FBarColor;
    look.barOffColor = FBarOffColor;
    look.topColor = FTopColor;
    look.faceColor = FFaceColor;
    look.topSize = FTopSize;
    look.useSep = FUseSep;
    look.useLed = FUseLed;
    look.percents = percents.data();
    const FaceKey key{look.numberOfChannels, look.barColor, look.barOffColor, look.topColor, look.faceColor,
                      look.topSize,          look.useSep,   look.useLed,      percents};
    Canvas->Draw(0, 0, FFace.Get(key, std::max(1, look.width), std::max(1, look.height),
                                 [&](TCanvas* c) { PaintSpectrum(c, look); }));
    if (OnPaint)
        OnPaint(this);
}

void TvnSpectrum::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvnSpectrum::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// The colour properties may hold system colours, whose actual shade has just changed.
void TvnSpectrum::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}
