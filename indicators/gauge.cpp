#include "indicators/gauge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvGauge);

VN_BEGIN_MESSAGES(TvGauge)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvGauge)

TvGauge::TvGauge(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()),
      FBar(std::make_unique<TBitmap>())
{
    ControlStyle += csOpaque;
    inherited::SetColor(clBtnFace);
    SetParentColor(true);
    SetParentFont(true);
    SetShowHint(false);
    SetBounds(GetLeft(), GetTop(), 75, 30);
}

TvGauge::~TvGauge() = default;

void TvGauge::SetMin(int Value)
{
    FMin = Value;
    if (!Loading())
        SetMax(FMax);
}

void TvGauge::SetMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    // At the top of the int range there is no Min + 1: Max equals Min, an empty range.
    FMax = Value > FMin ? Value : SatInt(std::int64_t(FMin) + 1);
    Repaint();
}

void TvGauge::SetValue(int Value)
{
    if (Value == FValue)
        return;
    if (Loading()) {
        FValue = Value;
        return;
    }
    const bool remember = FDrawOnlyWhenPCTChange || Designing();
    const int before = GetPercent();
    FValue = std::max(std::min(Value, FMax), FMin);
    if (FValue == FMin)
        CallMinimum();
    else if (FValue == FMax)
        CallMaximum();
    if (remember && GetPercent() == before)
        return;
    Repaint();
}

std::uint8_t TvGauge::GetPercent() const
{
    return std::uint8_t(GaugePercent(FValue, FMin, FMax));
}

void TvGauge::SetPercent(std::uint8_t Value)
{
    const int p = std::min<int>(Value, 100);
    // In extended precision, as the percentage is a fraction times the range.
    const long double range = static_cast<long double>(std::int64_t(FMax) - FMin);
    const auto v =
        static_cast<std::int64_t>(std::trunc(range * (static_cast<long double>(p) / 100)));
    SetValue(SatInt(v + FMin));
}

void TvGauge::AddValue(int Delta) { SetValue(SatInt(std::int64_t(FValue) + Delta)); }

void TvGauge::CallMinimum()
{
    if (OnMinimum)
        OnMinimum(this);
}

void TvGauge::CallMaximum()
{
    if (OnMaximum)
        OnMaximum(this);
}

void TvGauge::SetledSpace(int Value)
{
    FNumberOfLed = Value;
    Repaint();
}

void TvGauge::SetLedThick(std::uint8_t Value)
{
    FSpaceBetweenLed = Value;
    Repaint();
}

void TvGauge::SetBarColor(TColor Value)
{
    FBarColor = Value;
    Repaint();
}

void TvGauge::SetBitmap(TBitmap* Value)
{
    // Copied into the glyph the gauge already owns: a pointer to it read earlier (by
    // the form reader, the designer or a caller) stays valid.
    if (Value != FGlyph.get())
        FGlyph->Assign(Value);
    DoTheBitmap();
    Invalidate();
}

void TvGauge::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Repaint();
}

void TvGauge::SetCaptionStyle(gaCaptionStyle Value)
{
    FCaptionStyle = Value;
    Repaint();
}

void TvGauge::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Repaint();
}

void TvGauge::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Repaint();
}

void TvGauge::SetBevelWidth(TBevelWidth Value)
{
    FBevelWidth = std::max(Value, 1);
    Repaint();
}

void TvGauge::SetfWidth(std::uint8_t Value)
{
    FFrameWidth = Value;
    Repaint();
}

void TvGauge::SetMargin(std::uint8_t Value)
{
    FMargin = Value;
    Repaint();
}

void TvGauge::Loaded()
{
    inherited::Loaded();
    // Min, Max and Value were stored as read; the range rule and the clamp run once
    // now, whatever the order of the file.
    if (FMax <= FMin)
        FMax = SatInt(std::int64_t(FMin) + 1);
    FValue = std::max(std::min(FValue, FMax), FMin);
    DoTheBitmap();
}

void TvGauge::DoTheBitmap() { TileGaugeGlyph(FBar.get(), FGlyph.get(), GetWidth(), GetHeight()); }

void TvGauge::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    if (!FGlyph->Empty && (FBar->Width != W || FBar->Height != H))
        DoTheBitmap();
    GaugeLook look;
    look.width = W;
    look.height = H;
    look.bevelOuter = FBevelOuter;
    look.bevelInner = FBevelInner;
    look.bevelWidth = FBevelWidth;
    look.frameWidth = FFrameWidth;
    look.margin = FMargin;
    look.color = GetColor();
    look.barColor = FBarColor;
    look.numberOfLed = FNumberOfLed;
    look.spaceBetweenLed = FSpaceBetweenLed;
    look.value = FValue;
    look.min = FMin;
    look.max = FMax;
    look.font = GetFont();
    look.bar = FBar.get();
    // Formatted before anything is drawn: a template that does not fit raises here
    // and leaves the picture as it was.
    if (FNumberOfLed <= 0 && !FCaption.empty())
        FCaptionText = GaugeCaptionText(FCaption, FCaptionStyle, FValue, GetPercent());
    else
        FCaptionText.clear();
    look.caption = FCaptionText;
    PaintGauge(Canvas, look);
    if (OnPaint)
        OnPaint(this);
}

void TvGauge::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvGauge::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
