#include "backgrounds/blend.h"

#include <algorithm>
#include <memory>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBlendPaint);
VCL_IMPLEMENT_CLASS(TvNWBlendPaint);

VN_BEGIN_MESSAGES(TvBlendPaint)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_END_MESSAGES(TvBlendPaint)

VN_BEGIN_MESSAGES(TvNWBlendPaint)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_MESSAGE(CM_HITTEST, CMHitTest)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TvNWBlendPaint)

// ---- the gradient -------------------------------------------------------------------

namespace {

// MulDiv in 64 bits (the product in 128): rounded to nearest, halves away from zero.
// Callers pass c > 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const __int128 p = __int128(a) * b;
    const __int128 q = p >= 0 ? (2 * p + c) / (2 * __int128(c)) : -((-2 * p + c) / (2 * __int128(c)));
    return std::int64_t(q);
}

void FillSolid(HDC DC, int x, int y, int w, int h, TColor c)
{
    HBRUSH brush = CreateSolidBrush(COLORREF(c));
    HGDIOBJ old = SelectObject(DC, brush);
    PatBlt(DC, x, y, w, h, PATCOPY);
    SelectObject(DC, old);
    DeleteObject(brush);
}

// The stripes along one axis: Length pixels divided into Bands + 1 bands, band i
// starting at MulDiv(i, Length, Bands + 1). Span(from, count, colour) paints pixels
// [from, from + count) of the axis.
template <class SpanFn>
void Stripes(std::int64_t Length, std::int64_t Bands, const TGradSteps& s, SpanFn Span)
{
    if (Bands < 0 || Length <= 0)
        return;
    const std::int64_t N = Bands + 1;
    if (N <= Length) {
        for (std::int64_t i = 0; i <= Bands; ++i) {
            const std::int64_t a = MulDiv64(i, Length, N);
            const std::int64_t b = MulDiv64(i + 1, Length, N);
            Span(a, b - a, GradStepColor(s, i, Bands));
        }
        return;
    }
    // More bands than pixels: pixel p shows the last band starting at or before it,
    // the largest i with round(i * Length / N) <= p, i.e. i < (2p + 1) N / (2 Length).
    std::int64_t runStart = 0;
    TColor runColor = GradStepColor(s, 0, Bands);
    for (std::int64_t p = 0; p < Length; ++p) {
        const __int128 num = __int128(2 * p + 1) * N;
        const __int128 den = 2 * __int128(Length);
        std::int64_t i = std::int64_t((num + den - 1) / den) - 1;
        i = std::clamp<std::int64_t>(i, 0, Bands);
        const TColor c = GradStepColor(s, i, Bands);
        if (c != runColor) {
            Span(runStart, p - runStart, runColor);
            runStart = p;
            runColor = c;
        }
    }
    Span(runStart, Length - runStart, runColor);
}

}  // namespace

TGradSteps GradSteps(TColor StartColor, TColor EndColor)
{
    const std::uint32_t a = std::uint32_t(ColorToRGB(StartColor));
    const std::uint32_t b = std::uint32_t(ColorToRGB(EndColor));
    TGradSteps s;
    s.R0 = std::int16_t(a & 0xFF);
    s.G0 = std::int16_t((a >> 8) & 0xFF);
    s.B0 = std::int16_t((a >> 16) & 0xFF);
    s.DR = std::int16_t(std::int16_t(b & 0xFF) - s.R0);
    s.DG = std::int16_t(std::int16_t((b >> 8) & 0xFF) - s.G0);
    s.DB = std::int16_t(std::int16_t((b >> 16) & 0xFF) - s.B0);
    return s;
}

TColor GradStepColor(const TGradSteps& s, std::int64_t i, std::int64_t n)
{
    if (n < 1)
        n = 1;
    auto comp = [&](std::int16_t c0, std::int16_t dc) {
        return std::uint32_t(std::uint16_t(c0 + MulDiv64(i, dc, n)) & 0xFF);
    };
    return TColor(comp(s.R0, s.DR) | comp(s.G0, s.DG) << 8 | comp(s.B0, s.DB) << 16);
}

void PaintGradient(HDC DC, const RECT& Area, int SizeW, int SizeH, gradType FillType,
                   const TGradSteps& s, int Bands)
{
    switch (FillType) {
    case gVert:
        Stripes(SizeH, Bands, s, [&](std::int64_t y, std::int64_t h, TColor c) {
            FillSolid(DC, Area.left, int(Area.top + y), SizeW, int(h), c);
        });
        break;
    case gHorz:
        Stripes(SizeW, Bands, s, [&](std::int64_t x, std::int64_t w, TColor c) {
            FillSolid(DC, int(Area.left + x), Area.top, int(w), SizeH, c);
        });
        break;
    case gCenter: {
        const std::int64_t halfW = SizeW / 2, halfH = SizeH / 2;
        std::int64_t n = Bands;
        if (halfW < n)
            n = halfW;
        if (halfH < n)
            n = halfH;
        if (n < 0)
            break;
        // A ring count of 0 (no bands, or an area under 2 pixels) divides by 1.
        const std::int64_t div = std::max<std::int64_t>(n, 1);
        const int dx = int(std::max<std::int64_t>(halfW / div, 1));
        const int dy = int(std::max<std::int64_t>(halfH / div, 1));
        RECT R = Area;
        for (std::int64_t i = 0; i <= n; ++i) {
            HBRUSH brush = CreateSolidBrush(COLORREF(GradStepColor(s, i, n)));
            if (i < n) {
                const RECT parts[4] = {{R.left, R.top, R.right, R.top + dy},
                                       {R.left, R.top + dy, R.left + dx, R.bottom - dy},
                                       {R.left, R.bottom - dy, R.right, R.bottom},
                                       {R.right - dx, R.top + dy, R.right, R.bottom - dy}};
                for (const RECT& p : parts)
                    FillRect(DC, &p, brush);
            } else {
                FillRect(DC, &R, brush);
            }
            DeleteObject(brush);
            InflateRect(&R, -dx, -dy);
        }
        break;
    }
    default: break;
    }
}

void PaintGradient(HDC DC, const RECT& Area, gradType FillType, const TGradSteps& Steps, int Bands)
{
    PaintGradient(DC, Area, Area.right - Area.left, Area.bottom - Area.top, FillType, Steps, Bands);
}

// ---- the controls -------------------------------------------------------------------

namespace {

// Steel or the gradient over W x H, painted off-screen and copied once; the designer
// also gets a dashed outline. Nothing is painted where the settings draw nothing.
template <class Control>
void PaintBlend(Control* self, TCanvas* Canvas, bool steel, gradType fill, const TGradSteps& s,
                int bands, TFaceCache<TBlendFaceKey>& face)
{
    const int W = self->Width, H = self->Height;
    const bool draws = steel || (bands >= 0 && (fill == gHorz || fill == gVert || fill == gCenter));
    if (draws) {
        // The picture follows from the key: the face of the last paint is kept.
        const TBlendFaceKey key{steel, fill, s, bands};
        Canvas->Draw(0, 0, face.Get(key, std::max(W, 1), std::max(H, 1), [&](TCanvas* c) {
            if (steel) {
                c->Brush->Bitmap = TSteel();
                c->FillRect(TRect{0, 0, W, H});
                c->Brush->Bitmap = nullptr;
            } else {
                c->Brush->Style = bsSolid;
                PaintGradient(c->Handle, RECT{0, 0, W, H}, fill, s, bands);
            }
        }));
    }
    if (self->Designing()) {
        Canvas->Pen->Style = psDash;
        Canvas->Brush->Style = bsClear;
        Canvas->Rectangle(0, 0, W, H);
    }
    if (self->OnPaint)
        self->OnPaint(self);
}

}  // namespace

TvBlendPaint::TvBlendPaint(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
    inherited::SetWidth(30);
    inherited::SetHeight(30);
    TControl::SetColor(TColor(0xFF00FF));
    Perform(CM_COLORCHANGED);
}

TvBlendPaint::~TvBlendPaint() = default;

void TvBlendPaint::SetSteel(bool Value)
{
    if (Value == FSteelLook)
        return;
    FSteelLook = Value;
    Refresh();
}

void TvBlendPaint::SetFillType(gradType Value)
{
    FFillType = Value;
    Perform(CM_COLORCHANGED);
}

void TvBlendPaint::SetEndColor(TColor Value)
{
    if (Value == FEndColor)
        return;
    FEndColor = Value;
    Perform(CM_COLORCHANGED);
}

void TvBlendPaint::SetBands(int Value)
{
    if (Value == FBands)
        return;
    FBands = Value;
    Perform(CM_COLORCHANGED);
}

void TvBlendPaint::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    FSteps = GradSteps(GetColor(), FEndColor);
}

void TvBlendPaint::Paint() { PaintBlend(this, Canvas, FSteelLook, FFillType, FSteps, FBands, FFace); }

TvNWBlendPaint::TvNWBlendPaint(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    inherited::SetWidth(30);
    inherited::SetHeight(30);
    TControl::SetColor(TColor(0xFF00FF));
    Perform(CM_COLORCHANGED);
}

TvNWBlendPaint::~TvNWBlendPaint() = default;

void TvNWBlendPaint::SetSteel(bool Value)
{
    if (Value == FSteelLook)
        return;
    FSteelLook = Value;
    Refresh();
}

void TvNWBlendPaint::SetFillType(gradType Value)
{
    FFillType = Value;
    Perform(CM_COLORCHANGED);
}

void TvNWBlendPaint::SetEndColor(TColor Value)
{
    if (Value == FEndColor)
        return;
    FEndColor = Value;
    Perform(CM_COLORCHANGED);
}

void TvNWBlendPaint::SetBands(int Value)
{
    if (Value == FBands)
        return;
    FBands = Value;
    Perform(CM_COLORCHANGED);
}

void TvNWBlendPaint::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    FSteps = GradSteps(GetColor(), FEndColor);
}

void TvNWBlendPaint::CMHitTest(TMessage& Message)
{
    if (FPassMouseOn)
        Message.Result = 0;
    else
        Inherited(Message);
}

void TvNWBlendPaint::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TvNWBlendPaint::Paint() { PaintBlend(this, Canvas, FSteelLook, FFillType, FSteps, FBands, FFace); }
