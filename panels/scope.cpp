#include "panels/scope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvScope);

VN_BEGIN_MESSAGES(TvScope)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvScope)

namespace {

// Stores a new value; false when it equals the old one.
template <class T> bool Changed(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

// A row far above or below the face, kept well inside the int range; the part of a
// line that shows is the same.
int Row(long double v)
{
    constexpr long double lim = 1 << 30;
    return int(std::clamp(v, -lim, lim));
}

// Floor division for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

TvScope::TvScope(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    SetBounds(GetLeft(), GetTop(), 122, 100);
}

TvScope::~TvScope() = default;

void TvScope::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, std::clamp(AWidth, 20, kScopeSamples - 1), std::max(AHeight, 35));
}

void TvScope::Push()
{
    bool DoPush = true;
    if (OnBeforePush) OnBeforePush(this, DoPush);
    if (!DoPush) return;
    // Both channels move together, also when a beam is hidden.
    std::copy_backward(FHistory1.begin(), FHistory1.begin() + kShift, FHistory1.end());
    std::copy_backward(FHistory2.begin(), FHistory2.begin() + kShift, FHistory2.end());
    FHistory1[0] = FChannel1;
    FHistory2[0] = FChannel2;
    Repaint();
}

void TvScope::SetAllChannel1(const int* Values, std::size_t Count)
{
    if (Values) std::copy_n(Values, std::min(Count, kShift), FHistory1.begin());
    Invalidate();
}

void TvScope::SetAllChannel2(const int* Values, std::size_t Count)
{
    if (Values) std::copy_n(Values, std::min(Count, kShift), FHistory2.begin());
    Invalidate();
}

void TvScope::SetPush(bool Value)
{
    FAutoPush = Value;
}

void TvScope::SetMin(int Value)
{
    if (Loading()) {
        FMin = Value;
        return;
    }
    FMin = Value > FMax ? SatInt(std::int64_t(FMax) - 1) : Value;
    Invalidate();
}

void TvScope::SetMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    FMax = Value < FMin ? SatInt(std::int64_t(FMin) + 1) : Value;
    Invalidate();
}

void TvScope::SetStepX(int Value)
{
    if (Loading()) {
        FGridXstep = Value;
        return;
    }
    if (Changed(FGridXstep, std::clamp(Value, 0, GetWidth()))) Invalidate();
}

void TvScope::SetStepY(int Value)
{
    FGridYstep = Value;
    Invalidate();
}

void TvScope::Loaded()
{
    inherited::Loaded();
    // Stored as read; the rules run once, whatever the order of the file.
    if (FMax < FMin) FMax = SatInt(std::int64_t(FMin) + 1);
    FGridXstep = std::clamp(FGridXstep, 0, GetWidth());
    Invalidate();
}

void TvScope::Setgrid(bool Value)
{
    if (Changed(FShowGrid, Value)) Invalidate();
}

void TvScope::SetgridColor(TColor Value)
{
    if (Changed(FGridColor, Value)) Invalidate();
}

void TvScope::SetBeam1Color(TColor Value)
{
    if (Changed(FBeam1Color, Value)) Invalidate();
}

void TvScope::SetBeam2Color(TColor Value)
{
    if (Changed(FBeam2Color, Value)) Invalidate();
}

void TvScope::SetUse1(bool Value)
{
    if (Changed(FShowBeam1, Value)) Invalidate();
}

void TvScope::SetUse2(bool Value)
{
    if (Changed(FShowBeam2, Value)) Invalidate();
}

void TvScope::SetIn1(int Value)
{
    FChannel1 = Value;
    if (FAutoPush) Push();
}

void TvScope::SetIn2(int Value)
{
    FChannel2 = Value;
    if (FAutoPush) Push();
}

void TvScope::SetAjust1(int Value)
{
    if (Changed(FAjust1, Value)) Repaint();
}

void TvScope::SetAjust2(int Value)
{
    if (Changed(FAjust2, Value)) Repaint();
}

void TvScope::SetFaceColor(TColor Value)
{
    FFaceColor = Value;
    Invalidate();
}

void TvScope::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    const std::int64_t range = std::int64_t(FMax) - FMin;
    const long double k = H / 100.0L;
    // The bitmap is freed by its owner even when painting raises.
    std::unique_ptr<TBitmap> off = NewClientBitmap();
    TCanvas* c = off->Canvas;
    c->Brush->Style = bsSolid;
    c->Brush->Color = FFaceColor;
    c->FillRect(TRect { 0, 0, W, H });
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;

    if (FShowGrid) {
        c->Pen->Color = FGridColor;
        // Columns counted from the right edge, where the newest sample is.
        if (FGridXstep > 0) {
            for (std::int64_t x = FGridXstep; x <= W - 1; x += FGridXstep) {
                c->MoveTo(int(W - x), 0);
                c->LineTo(int(W - x), H - 1);
            }
        }
        // One line per percentage that a multiple of the step inside the range maps to:
        // the rows of a loop over every value, however wide the range.
        if (FGridYstep > 0 && range > 0) {
            const std::int64_t lowest = std::int64_t(FMin) + 1, highest = std::int64_t(FMax) - 1;
            auto first = [&](std::int64_t p) { return FMin + (p * range + 99) / 100; };
            for (int p = 0; p < 100; ++p) {
                const std::int64_t lo = std::max(first(p), lowest);
                const std::int64_t hi = std::min(first(p + 1) - 1, highest);
                if (lo > hi || FloorDiv(hi, FGridYstep) * FGridYstep < lo) continue;
                const int y = int(std::nearbyint(p * k));
                c->MoveTo(0, H - y);
                c->LineTo(W - 1, H - y);
            }
        }
    }
    if (FShowBeam1) PaintBeam(c, FHistory1, FAjust1, FBeam1Color);
    if (FShowBeam2) PaintBeam(c, FHistory2, FAjust2, FBeam2Color);
    Canvas->Draw(0, 0, off.get());
    if (OnPaint) OnPaint(this);
}

void TvScope::PaintBeam(TCanvas* c, const History& h, int ajust, TColor colour)
{
    const int W = GetWidth(), H = GetHeight();
    const std::int64_t range = std::int64_t(FMax) - FMin;
    const long double k = H / 100.0L;
    // An empty range puts every sample on Min's row, the bottom one.
    auto y = [&](int s) {
        if (range <= 0) return H - 1;
        const std::int64_t scaled = (std::int64_t(s) + ajust - FMin) * 100;
        return Row(H - std::trunc(static_cast<long double>(scaled) / range * k) - 1);
    };
    // One polyline from (W, Y(h[0])) through sample i at column W - i - 1: the pixels
    // of a LineTo per sample (each segment paints its start, not its end).
    const int last = std::min(W, kScopeSamples - 1);
    std::array<TPoint, kScopeSamples + 1> points;
    points[0] = TPoint { W, y(h[0]) };
    for (int i = 0; i <= last; ++i)
        points[std::size_t(i) + 1] = TPoint { W - i - 1, y(h[std::size_t(i)]) };
    c->Pen->Color = colour;
    c->Polyline(std::span<const TPoint>(points.data(), std::size_t(last) + 2));
}

void TvScope::CMSysColorChange(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvScope::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TvScope::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}
