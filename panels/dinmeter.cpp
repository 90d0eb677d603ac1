/*
 * Keeps a value within a range and draws it as a needle over a quarter-circle scale. Setters store
 * a property and invalidate; while a form loads, the range setters only store, and Loaded applies
 * their rules at the end. Paint then either draws everything afresh, when there is a face picture,
 * or asks the face cache for an image that matches a key made of the properties. Both ways lead to
 * PaintAll, which layers background, picture, scale, captions, needle and frame. Scale, needle and
 * hub share one pivot, four fifths of the way across and down.
 */
#include "panels/dinmeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/vcl/util/format.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnDinMeter);

VN_BEGIN_MESSAGES(TvnDinMeter)
VN_MESSAGE(CM_FONTCHANGE, CMFontChange)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TvnDinMeter)

namespace {

// A drawing coordinate: Trunc of a scale position, kept well inside the int range so
// that the rasterizer's own arithmetic cannot overflow on a huge needle or caption.
int Coord(long double v)
{
    constexpr long double lim = 1 << 30;
    // Both tests are negated so that a NaN, which fails every comparison, returns here instead of
    // reaching the conversion to int.
    if (!(v > -lim)) return -(1 << 30);
    if (!(v < lim)) return 1 << 30;
    return int(std::trunc(v));
}

// Stores a new value; false when it equals the old one.
template <class T> bool Changed(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

// The number in each type's name is how many of the ticks 0 to 10 come out major: st6, for
// example, picks 0, 2, 4, 6, 8 and 10. A value outside the enum gives no major tick.
bool DinMeterMajorTick(vnScaleType type, int i)
{
    switch (type) {
    case st0:
        return false;
    case st2:
        return i == 0 || i == 10;
    case st3:
        return i == 0 || i == 5 || i == 10;
    case st6:
        return i % 2 == 0;
    case st11:
        return true;
    }
    return false;
}

std::vector<std::string> DinMeterScaleTexts(int min, int max, vnDecNum decimals)
{
    std::vector<std::string> texts;
    // Subtracted in 64 bits, because the distance between two ints can be larger than an int
    // holds.
    const std::int64_t range = std::int64_t(max) - min;
    if (range <= 0) return texts;
    const std::string templ = "%." + std::to_string(int(std::min<vnDecNum>(decimals, 5))) + "f";
    // For 0 to 5 with one decimal the step is 0.5 and the texts run 0.0, 0.5 and so on up to 5.0.
    const long double step = static_cast<long double>(range) / 10;
    long double v = min;
    for (int i = 0; i <= 10; ++i) {
        texts.push_back(Format(templ, { v }));
        v += step;
    }
    return texts;
}

TvnDinMeter::TvnDinMeter(TComponent* AOwner)
    : TCustomPanel(AOwner)
    , FFaceBitmap(std::make_unique<TBitmap>())
    , FCaption1Font(std::make_unique<TFont>())
    , FCaption2Font(std::make_unique<TFont>())
    , FWork(std::make_unique<TBitmap>())
{
    ControlStyle -= csSetCaption;
    // A 1 x 1 bitmap means that there is no picture; Paint, PaintPicture and IsPictureStored go by
    // the size, so the pointer itself is never null.
    FFaceBitmap->SetSize(1, 1);
    FCaption1Font->Name = "Arial";
    FCaption1Font->Size = 12;
    FCaption1Font->Style = TFontStyles { fsBold };
    FCaption2Font->Name = "Arial";
    FCaption2Font->Size = 8;
    // Hooked up after the fonts have their starting values. From here on, a caller who changes a
    // font got from GetCapFont1 or GetCapFont2 in place also gets a repaint.
    FCaption1Font->OnChange = [this](TObject* Sender) { CaptionFontChange(Sender); };
    FCaption2Font->OnChange = [this](TObject* Sender) { CaptionFontChange(Sender); };
    inherited::SetColor(clWhite);
    SetParentColor(false);
    SetBounds(GetLeft(), GetTop(), 100, 100);
}

TvnDinMeter::~TvnDinMeter()
{
    // The handlers hold a pointer to this meter, so they are taken off before its members start to
    // be destroyed.
    FCaption1Font->OnChange = nullptr;
    FCaption2Font->OnChange = nullptr;
}

void TvnDinMeter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    (void)AHeight;
    // The width alone decides: 120 x 50 becomes 120 x 120, and 30 x 200 becomes 40 x 40.
    const int side = std::max(AWidth, 40);
    inherited::SetBounds(ALeft, ATop, side, side);
}

int TvnDinMeter::GetPercent() const
{
    const std::int64_t range = std::int64_t(FMax) - FMin;
    if (range <= 0) return 0;
    // The division drops the fraction: 99 in a range of 0 to 250 gives 9900 / 250 = 39. The
    // product is formed in 64 bits since it can exceed an int. With the value clamped to the
    // range, the result lies in 0 to 100.
    return int((std::int64_t(FValue) - FMin) * 100 / range);
}

void TvnDinMeter::SetMin(int Value)
{
    FMin = Value;
    // Sends the current Max through its own setter, which restores Max > Min and then clamps the
    // value. With 0, 100 and a value of 50, setting Min to 120 makes Max 121 and the value 120.
    if (!Loading()) SetMax(FMax);
}

void TvnDinMeter::SetMax(int Value)
{
    // Storing unchecked matters while properties arrive one by one: a Value of 150 read before a
    // Max of 200 would otherwise be cut to the default Max of 100.
    if (Loading()) {
        FMax = Value;
        return;
    }
    // At the top of the int range there is no Min + 1: the range stays empty and the
    // scale is not drawn.
    FMax = Value > FMin ? Value : SatInt(std::int64_t(FMin) + 1);
    SetValue(FValue);
}

void TvnDinMeter::SetValue(int Value)
{
    if (Loading()) {
        FValue = Value;
        return;
    }
    // std::clamp requires that its upper bound is not below its lower one, which the inner
    // std::max guarantees.
    FValue = std::clamp(Value, FMin, std::max(FMin, FMax));
    Invalidate();
}

void TvnDinMeter::Loaded()
{
    inherited::Loaded();
    // Min, Max and Value were stored as read; the rules run once, whatever the order.
    if (FMax <= FMin) FMax = SatInt(std::int64_t(FMin) + 1);
    FValue = std::clamp(FValue, FMin, std::max(FMin, FMax));
    Invalidate();
}

// This setter and those down to SetCapY skip the repaint when nothing changes. Their fields are
// also in FaceKey; a new property that affects the drawing must be added there too, or Paint may
// show an outdated image.
void TvnDinMeter::SetDS(bool Value)
{
    if (Changed(FDrawScale, Value)) Invalidate();
}

void TvnDinMeter::SetScale(vnScaleType Value)
{
    if (Changed(FScaleType, Value)) Invalidate();
}

void TvnDinMeter::SetScaleColor(TColor Value)
{
    if (Changed(FScaleColor, Value)) Invalidate();
}

void TvnDinMeter::SetNeedle(std::uint32_t Value)
{
    if (Changed(FNeedleLength, Value)) Invalidate();
}

void TvnDinMeter::SetNeedleColor(TColor Value)
{
    if (Changed(FNeedleColor, Value)) Invalidate();
}

void TvnDinMeter::SetFrame(TColor Value)
{
    if (Changed(FFrameColor, Value)) Invalidate();
}

void TvnDinMeter::SetSteel(bool Value)
{
    if (Changed(FSteelLook, Value)) Invalidate();
}

void TvnDinMeter::SetShadow(TColor Value)
{
    if (Changed(FShadowColor, Value)) Invalidate();
}

void TvnDinMeter::SetHigh(TColor Value)
{
    if (Changed(FHighLightColor, Value)) Invalidate();
}

void TvnDinMeter::SetCap1(const std::string& Value)
{
    if (Changed(FCaption1, Value)) Invalidate();
}

void TvnDinMeter::SetCap2(const std::string& Value)
{
    if (Changed(FCaption2, Value)) Invalidate();
}

void TvnDinMeter::SetCapX(std::uint32_t Value)
{
    if (Changed(FCaption2X, Value)) Invalidate();
}

void TvnDinMeter::SetCapY(std::uint32_t Value)
{
    if (Changed(FCaption2Y, Value)) Invalidate();
}

// The subranges are checked by the property table; direct calls are kept inside them.
void TvnDinMeter::SetDec(vnDecNum Value)
{
    Value = std::min<vnDecNum>(Value, 5);
    if (Value == FDigitsAfterPoint) return;
    FDigitsAfterPoint = Value;
    Invalidate();
}

void TvnDinMeter::SetMoveDot(vnOffSetDot Value)
{
    Value = std::min<vnOffSetDot>(Value, 50);
    if (Value == FOffSetDots) return;
    FOffSetDots = Value;
    Invalidate();
}

void TvnDinMeter::SetDotLength(vnOffSetDot Value)
{
    Value = std::min<vnOffSetDot>(Value, 50);
    if (Value == FDotLength) return;
    FDotLength = Value;
    Invalidate();
}

void TvnDinMeter::SetMoveTal(vnOffSetNumber Value)
{
    Value = std::min<vnOffSetNumber>(Value, 50);
    if (Value == FOffSetNumbers) return;
    FOffSetNumbers = Value;
    Invalidate();
}

void TvnDinMeter::SetFrameW(vnFrameWidth Value)
{
    // Limited before the comparison, so asking for 30 when the width is already 25 causes no
    // repaint.
    Value = std::clamp<vnFrameWidth>(Value, 4, 25);
    if (Value == FFrameWidth) return;
    FFrameWidth = Value;
    Invalidate();
}

void TvnDinMeter::SetBitmap(TBitmap* Value)
{
    // Copied into the bitmap the meter owns, so a pointer read earlier stays valid.
    if (Value != FFaceBitmap.get()) {
        // A null or empty bitmap removes the picture by going back to the 1 x 1 size.
        if (Value && !Value->Empty)
            FFaceBitmap->Assign(Value);
        else
            FFaceBitmap->SetSize(1, 1);
    }
    // Runs even when the meter's own bitmap is passed in, so a caller can draw on it and set it
    // again to show the result.
    Invalidate();
}

bool TvnDinMeter::IsPictureStored() const
{
    return FFaceBitmap->Width > 1 || FFaceBitmap->Height > 1;
}

void TvnDinMeter::SetCapFont1(TFont* Value)
{
    // The settings are copied and the caller keeps its font. Null leaves the present font as it
    // is.
    if (Value && Value != FCaption1Font.get()) FCaption1Font->Assign(Value);
    Invalidate();
}

void TvnDinMeter::SetCapFont2(TFont* Value)
{
    if (Value && Value != FCaption2Font.get()) FCaption2Font->Assign(Value);
    Invalidate();
}

void TvnDinMeter::CaptionFontChange(TObject*)
{
    Invalidate();
}

void TvnDinMeter::PaintPicture(TCanvas* c, int W, int H)
{
    const int pw = FFaceBitmap->Width, ph = FFaceBitmap->Height;
    // Also keeps the divisions by pw and ph below from dividing by zero.
    if (pw <= 1 || ph <= 1) return;
    FWork->SetSize(W, H);
    FWork->Canvas->Draw(0, 0, FFaceBitmap.get());
    // A picture at least as large as the control in both directions is just cropped by FWork. For
    // a width of 100 and a picture 30 wide, i runs from 0 to 4 and the tiles start at 0 to 120,
    // which covers the edge.
    if (pw < W || ph < H) {
        // Tiles from the top-left corner; the counts follow the control, not the picture.
        for (int i = 0; i <= W / pw + 1; ++i)
            for (int j = 0; j <= H / ph + 1; ++j)
                FWork->Canvas->Draw(i * pw, j * ph, FFaceBitmap.get());
    }
    c->Draw(0, 0, FWork.get());
}

void TvnDinMeter::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    if (FFaceBitmap->Width > 1 && FFaceBitmap->Height > 1) {
        auto off = std::make_unique<TBitmap>();
        off->SetSize(W, H);
        PaintAll(off->Canvas, W, H);
        Canvas->Draw(0, 0, off.get());
    } else {
        // The values are matched to FaceKey's fields by position. Several neighbours have the same
        // type, so a swapped pair would still compile; keep both lists in the same order.
        const FaceKey key{GetColor(),
                          FMin,
                          FMax,
                          FValue,
                          FDrawScale,
                          FScaleType,
                          FDigitsAfterPoint,
                          FScaleColor,
                          FOffSetDots,
                          FDotLength,
                          FOffSetNumbers,
                          FNeedleLength,
                          FNeedleColor,
                          FFrameColor,
                          FFrameWidth,
                          FSteelLook,
                          FShadowColor,
                          FHighLightColor,
                          FCaption1,
                          FCaption2,
                          FCaption2X,
                          FCaption2Y,
                          FontLookOf(GetFont()),
                          FontLookOf(FCaption1Font.get()),
                          FontLookOf(FCaption2Font.get())};
        Canvas->Draw(0, 0, FFace.Get(key, W, H, [&](TCanvas* c) { PaintAll(c, W, H); }));
    }
    // Comes after the image is on the canvas, so what a handler draws lies on top and does not
    // enter the cached face.
    if (OnPaint) OnPaint(this);
}

void TvnDinMeter::PaintAll(TCanvas* c, int W, int H)
{
    c->Brush->Color = GetColor();
    c->Brush->Style = bsSolid;
    c->FillRect(TRect { 0, 0, W, H });
    PaintPicture(c, W, H);
    c->Brush->Style = bsClear;
    if (FDrawScale) PaintFace(c);
    // PaintFace is virtual and may leave another brush behind; a clear one keeps the captions from
    // filling in their background.
    c->Brush->Style = bsClear;
    c->Font = FCaption1Font.get();
    // Caption1 has no position of its own: OffSetDots is both its x and its y, so moving the ticks
    // moves this caption too.
    c->TextOut(FOffSetDots, FOffSetDots, FCaption1);
    c->Font = FCaption2Font.get();
    // Caption2X and Caption2Y may exceed the int range; Coord turns 4000000000 into 1 << 30
    // instead of letting it wrap.
    c->TextOut(Coord(std::int64_t(FCaption2X)), Coord(std::int64_t(FCaption2Y)), FCaption2);
    PaintNeedle(c);
    PaintFrame(c);
}

void TvnDinMeter::PaintFace(TCanvas* c)
{
    // An empty range has no steps to draw; eleven ticks whatever the range.
    const std::vector<std::string> texts = DinMeterScaleTexts(FMin, FMax, FDigitsAfterPoint);
    if (texts.empty()) return;
    const std::int64_t W = GetWidth();
    const std::int64_t q = W - W / 5;
    c->Font = GetFont();
    c->Pen->Color = FScaleColor;
    c->Pen->Style = psSolid;
    // At width 100 with the defaults, q is 80, outer 71 and inner 67, so tick 0 runs from x = 8 to
    // x = 12.
    const std::int64_t outer = q - FOffSetDots;
    const std::int64_t inner = outer - FDotLength;
    for (int i = 0; i < int(texts.size()); ++i) {
        const std::string& text = texts[std::size_t(i)];
        // Tick 0 gets pi (left), tick 5 gets 5/4 pi and tick 10 gets 3/2 pi. As y grows downward
        // on the canvas, that last one points straight up.
        const long double a = (i + 20) * 2 * std::numbers::pi_v<long double> / 40;
        const long double ca = std::cos(a), sa = std::sin(a);
        // With a DotLength of 0 or 1 the halved length is 0, so no tick is thick or numbered,
        // whatever the scale type.
        const bool major = FDotLength / 2 != 0 && DinMeterMajorTick(FScaleType, i);
        c->Pen->Width = major ? 2 : 1;
        c->MoveTo(Coord(ca * outer + q) - 1, Coord(sa * outer + q) - 1);
        c->LineTo(Coord(ca * inner + q) - 1, Coord(sa * inner + q) - 1);
        if (major) {
            const std::int64_t th = c->TextHeight("1");
            const std::int64_t tw = c->TextWidth(text);
            // The radius at which the number is centred. TextOut takes the top-left corner, hence
            // the half width and half height subtracted in the next statement.
            const std::int64_t rn = q - FOffSetNumbers - th / 2;
            c->TextOut(Coord(q - tw / 2 + ca * rn) - 1, Coord(q - th / 2 + sa * rn) - 1, text);
        }
    }
    c->Pen->Width = 1;
}

void TvnDinMeter::PaintNeedle(TCanvas* c)
{
    const std::int64_t W = GetWidth();
    const std::int64_t q = W - W / 5;
    // The same arc as in PaintFace, in hundredths: 0 gives pi and 100 gives 3/2 pi, so 10 percent
    // falls on tick 1. The needle moves by whole percents; in a range of 0 to 1000, the values 500
    // and 509 look alike.
    const long double a = (GetPercent() + 200) * 2 * std::numbers::pi_v<long double> / 400;
    // The length is in pixels and does not grow with the control. At width 100 the default 72 ends
    // just past the ticks; at width 200 it falls well short of them.
    const long double len = FNeedleLength;
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Pen->Color = FNeedleColor;
    c->MoveTo(int(q - 1), int(q - 1));
    c->LineTo(Coord(std::cos(a) * len + q) - 1, Coord(std::sin(a) * len + q) - 1);
}

void TvnDinMeter::PaintFrame(TCanvas* c)
{
    const int W = GetWidth(), H = GetHeight();
    const int FW = FFrameWidth;
    const int fh = FW >> 1;
    const int q = W - W / 5;

    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Pen->Color = FFrameColor;
    c->Brush->Style = bsSolid;
    c->Brush->Color = FFrameColor;
    if (FSteelLook) c->Brush->Bitmap = TSteel();
    // The circle is centred on the lower-right corner of the control, so only its upper-left
    // quarter is visible. At width 100 and frame width 6 its box runs from 47 to 153, and it
    // covers the needle around the pivot.
    c->Ellipse(W / 2 - fh, H / 2 - fh, W / 2 + W + fh, H / 2 + H + fh);
    // Taken off again so that the steel pattern fills only the disc and the four bars below get
    // the plain frame colour.
    c->Brush->Bitmap = nullptr;
    c->Brush->Style = bsClear;
    c->Pen->Color = FHighLightColor;
    c->Ellipse(W / 2 - fh + 1, H / 2 - fh + 1, W / 2 + W + fh - 1, H / 2 + H + fh - 1);
    c->Pen->Color = FShadowColor;
    c->Ellipse(W / 2 - fh, H / 2 - fh, W / 2 + W + fh, H / 2 + H + fh);

    c->Pen->Color = FFrameColor;
    c->Brush->Style = bsSolid;
    c->Brush->Color = FFrameColor;
    c->Rectangle(0, 0, W, FW);
    c->Rectangle(0, H - FW, W, H);
    c->Rectangle(2, 0, FW, H);
    c->Rectangle(W - FW, 0, W, H);

    // The bevel lines overlap at some corners, where the later one wins; changing their order
    // changes those pixels.
    c->Pen->Color = FShadowColor;
    c->Polyline({ { 0, H }, { 0, 0 }, { W, 0 } });
    c->Polyline({ { 1, H - 2 }, { W - 2, H - 2 }, { W - 2, 1 } });
    c->Polyline({ { W - FW, FW }, { W - FW, H - FW }, { FW - 1, H - FW } });
    c->Polyline({ { W - FW + 1, FW - 2 }, { FW - 2, FW - 2 }, { FW - 2, H - FW + 2 } });
    c->Pen->Color = clBlack;
    c->Polyline({ { 1, H - 1 }, { W - 1, H - 1 }, { W - 1, 0 } });
    c->Polyline({ { W - FW, FW - 1 }, { FW - 1, FW - 1 }, { FW - 1, H - FW + 1 } });
    c->Pen->Color = FHighLightColor;
    c->Polyline({ { 1, H - 2 }, { 1, 1 }, { W - 2, 1 } });
    c->Polyline({ { W - FW + 1, FW - 1 }, { W - FW + 1, H - FW + 1 }, { FW - 2, H - FW + 1 } });

    int r = W / 20;
    // Keeps the hub radius odd: width 100 gives 5, and width 80 gives 4, raised to 5. The hub is
    // drawn last, so it lies over the disc that hides the needle's start.
    if (r % 2 == 0) ++r;
    c->Pen->Color = FShadowColor;
    c->Brush->Color = FNeedleColor;
    c->Ellipse(q - r, q - r, q + r, q + r);
}

void TvnDinMeter::CMFontChange(TMessage& Message)
{
    Inherited(Message);
    // The control's own font draws the scale numbers, so they have to be painted again.
    Invalidate();
}

void TvnDinMeter::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TvnDinMeter::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}

void TvnDinMeter::WMEraseBkgnd(TMessage& Message)
{
    // Reports the background as erased. PaintAll fills the whole area itself, and a separate erase
    // before it would flicker.
    Message.Result = 1;
}
