/*
 * Paints two graphic controls, a line and an arrow head, from points computed out of the control's
 * size and options. A paint takes the kept bitmap from BeginPaint with its background laid, draws
 * the shape there, copies the result to the control and then calls OnPaint. The arrow head tests
 * mouse hits against a GDI region built from the triangle function it also paints with, so
 * whatever changes the triangle must rebuild the region.
 */
#include "buttons/hairline.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnHairLine);
VCL_IMPLEMENT_CLASS(TvnArrowHead);

VN_BEGIN_MESSAGES(TvnArrowHead)
VN_MESSAGE(CM_HITTEST, CMHitTest)
VN_END_MESSAGES(TvnArrowHead)

namespace {

// Drawn coordinates stay within +-2^30, so any size clips without overflow.
int C(std::int64_t v)
{
    // The sums passed in can leave int: a Height of 2147483647 plus an overshoot of 32766 does not
    // fit, and here it becomes 1073741824.
    constexpr std::int64_t lim = std::int64_t(1) << 30;
    return int(std::clamp(v, -lim, lim));
}

// Off-screen, over what lies behind the control when it is transparent.
// The control's off-screen bitmap, kept between paints: every paint first covers all of
// it, with the parent's picture or with the colour.
TBitmap* BeginPaint(TGraphicControl* c, std::unique_ptr<TBitmap>& kept, bool transparent, TColor color)
{
    const int W = std::max(1, c->Width.get()), H = std::max(1, c->Height.get());
    if (!kept || kept->Width != W || kept->Height != H) {
        kept = std::make_unique<TBitmap>();
        kept->SetSize(W, H);
    }
    TBitmap* B = kept.get();
    const TRect all{0, 0, W, H};
    if (transparent)
        B->Canvas->CopyRect(all, c->Canvas, all);
    B->Canvas->Brush->Color = color;
    B->Canvas->Pen->Width = 1;
    // The style follows the colour because a clear VCL brush turns solid when its colour is
    // assigned, and the kept bitmap may still hold a clear one.
    B->Canvas->Brush->Style = transparent ? bsClear : bsSolid;
    if (!transparent)
        B->Canvas->FillRect(all);
    return B;
}

}  // namespace

// Diagonal wins over Vertical. Diagonal ends overshoot the control by the pen size, so from Size 1
// up the unpainted end point falls outside it. At 40 x 40 with Size 3, vlsTop gives (-3, -3) to
// (42, 42) and vlsBottom (-3, 42) to (42, -3). Straight lines stay on the edges: vlsBottom with
// Vertical runs (39, 0) to (39, 39).
HairLineEnds HairLineEndsFor(int Width, int Height, TvnLineStart Start, bool Diagonal,
                             bool Vertical, std::uint32_t Size)
{
    // Unsigned Size meets the coordinates as a 64-bit signed number.
    const std::int64_t s = std::min(Size, kHairLineMaxPen);
    const std::int64_t W = Width, H = Height, W1 = W - 1, H1 = H - 1;
    auto P = [](std::int64_t x, std::int64_t y) { return TPoint{C(x), C(y)}; };
    if (Start == vlsTop) {
        if (Diagonal)
            return {P(-s, -s), P(W + s - 1, H + s - 1)};
        if (Vertical)
            return {P(0, 0), P(0, H1)};
        return {P(0, 0), P(W1, 0)};
    }
    if (Diagonal)
        return {P(-s, H + s - 1), P(W + s - 1, -s)};
    if (Vertical)
        return {P(W1, 0), P(W1, H1)};
    return {P(0, H1), P(W1, H1)};
}

// Straight directions put the tip at the middle of one side and the base along the opposite one;
// slanted ones put the right angle in the named corner. Halves round down: at 20 x 20, a is 19 / 2
// = 9, so vadN gives (9, 0), (0, 19), (19, 19), (9, 0). vadNW is the default case.
std::array<TPoint, 4> ArrowTriangle(TvnArrowDirection Direction, int Width, int Height)
{
    const int W1 = Width - 1, H1 = Height - 1, a = W1 / 2, b = H1 / 2;
    switch (Direction) {
    case vadN: return {TPoint{a, 0}, {0, H1}, {W1, H1}, {a, 0}};
    case vadE: return {TPoint{W1, b}, {0, H1}, {0, 0}, {W1, b}};
    case vadS: return {TPoint{a, H1}, {0, 0}, {W1, 0}, {a, H1}};
    case vadW: return {TPoint{0, b}, {W1, 0}, {W1, H1}, {0, b}};
    case vadNE: return {TPoint{0, 0}, {W1, 0}, {W1, H1}, {0, 0}};
    case vadSE: return {TPoint{W1, H1}, {0, H1}, {W1, 0}, {W1, H1}};
    case vadSW: return {TPoint{0, H1}, {0, 0}, {W1, H1}, {0, H1}};
    default: return {TPoint{0, 0}, {W1, 0}, {0, H1}, {0, 0}};
    }
}

// The tip is the middle point, so a polyline leaves the side facing it undrawn. At 20 x 20, vadE
// gives (0, 0), (19, 9), (0, 19).
std::array<TPoint, 3> ArrowVee(TvnArrowDirection Direction, int Width, int Height)
{
    const int W1 = Width - 1, H1 = Height - 1, a = W1 / 2, b = H1 / 2;
    switch (Direction) {
    case vadN: return {TPoint{0, H1}, {a, 0}, {W1, H1}};
    case vadE: return {TPoint{0, 0}, {W1, b}, {0, H1}};
    case vadS: return {TPoint{0, 0}, {a, H1}, {W1, 0}};
    case vadW: return {TPoint{W1, 0}, {0, b}, {W1, H1}};
    case vadNE: return {TPoint{0, 0}, {W1, 0}, {W1, H1}};
    case vadSE: return {TPoint{W1, 0}, {W1, H1}, {0, H1}};
    case vadSW: return {TPoint{0, 0}, {0, H1}, {W1, H1}};
    default: return {TPoint{W1, 0}, {0, 0}, {0, H1}};
    }
}

// ---- the hair line ------------------------------------------------------------------

TvnHairLine::TvnHairLine(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Without csOpaque, to match FTransparent starting true: SetTransparent returns early on an
    // unchanged value and would not correct a mismatch.
    ControlStyle = {};
    SetBounds(Left, Top, 40, 40);
}

TvnHairLine::~TvnHairLine() = default;

void TvnHairLine::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, 1), std::max(AHeight, 1));
}

void TvnHairLine::SetPenStyle(TPenStyle Value)
{
    if (Value == FPenStyle)
        return;
    FPenStyle = Value;
    Invalidate();
}

void TvnHairLine::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // csOpaque tells the framework that the control covers its whole area; a transparent one drops
    // it so that what lies behind is drawn for BeginPaint to copy.
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    Invalidate();
}

void TvnHairLine::SetLineColor(TColor Value)
{
    if (Value == FLineColor)
        return;
    FLineColor = Value;
    Invalidate();
}

void TvnHairLine::SetLineStart(TvnLineStart Value)
{
    if (Value == FLineStart)
        return;
    FLineStart = Value;
    Invalidate();
}

void TvnHairLine::SetDiagonal(bool Value)
{
    if (Value == FDiagonal)
        return;
    FDiagonal = Value;
    Invalidate();
}

void TvnHairLine::SetVertical(bool Value)
{
    if (Value == FVertical)
        return;
    FVertical = Value;
    Invalidate();
}

void TvnHairLine::SetSize(std::uint32_t Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    Invalidate();
}

void TvnHairLine::Paint()
{
    TBitmap* B = BeginPaint(this, FWork, FTransparent, Color);
    TCanvas* c = B->Canvas;
    // The same cap as in HairLineEndsFor keeps width and overshoot equal, and a Size above
    // 2147483647 from turning negative as an int.
    c->Pen->Width = int(std::min(FSize, kHairLineMaxPen));
    c->Pen->Color = FLineColor;
    c->Pen->Style = FPenStyle;
    const HairLineEnds e = HairLineEndsFor(Width, Height, FLineStart, FDiagonal, FVertical, FSize);
    c->Polyline({e.from, e.to});
    Canvas->Draw(0, 0, B);
    if (OnPaint)
        OnPaint(this);
}

// ---- the arrow head -----------------------------------------------------------------

TvnArrowHead::TvnArrowHead(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle = {csClickEvents, csDoubleClicks};
    FRegion = CreateRectRgn(0, 0, 1, 1);
    SetBounds(Left, Top, 20, 20);
}

TvnArrowHead::~TvnArrowHead()
{
    if (FRegion)
        DeleteObject(FRegion);
}

void TvnArrowHead::BuildRegion()
{
    const std::array<TPoint, 4> t = ArrowTriangle(FDirection, Width, Height);
    // Made before the old region is deleted, so that a failed creation leaves the last one in use
    // for hit tests.
    HRGN r = CreatePolygonRgn(t.data(), int(t.size()), WINDING);
    if (!r)
        return;
    if (FRegion)
        DeleteObject(FRegion);
    FRegion = r;
}

void TvnArrowHead::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, 1), std::max(AHeight, 1));
    BuildRegion();
}

void TvnArrowHead::Loaded()
{
    inherited::Loaded();
    BuildRegion();
}

void TvnArrowHead::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    Invalidate();
}

void TvnArrowHead::SetArrowColor(TColor Value)
{
    if (Value == FArrowColor)
        return;
    FArrowColor = Value;
    Invalidate();
}

void TvnArrowHead::SetStyle(TvnArrowStyle Value)
{
    if (Value == FStyle)
        return;
    // The hit region is left alone: an open or line arrow still takes the mouse over its whole
    // triangle.
    FStyle = Value;
    Invalidate();
}

void TvnArrowHead::SetDirection(TvnArrowDirection Value)
{
    if (Value == FDirection)
        return;
    FDirection = Value;
    // The hit region follows the triangle at once, not only at the next resize.
    BuildRegion();
    Invalidate();
}

void TvnArrowHead::Paint()
{
    TBitmap* B = BeginPaint(this, FWork, FTransparent, Color);
    TCanvas* c = B->Canvas;
    c->Pen->Color = FArrowColor;
    c->Brush->Color = FArrowColor;
    if (FStyle == vasLine) {
        const std::array<TPoint, 3> v = ArrowVee(FDirection, Width, Height);
        c->Polyline(std::span<const TPoint>(v.data(), v.size()));
    } else {
        c->Brush->Style = FStyle == vasClosed ? bsSolid : bsClear;
        const std::array<TPoint, 4> t = ArrowTriangle(FDirection, Width, Height);
        c->Polygon(std::span<const TPoint>(t.data(), t.size()));
    }
    Canvas->Draw(0, 0, B);
    if (OnPaint)
        OnPaint(this);
}

void TvnArrowHead::CMHitTest(TMessage& Message)
{
    // A vadNW arrow of 20 x 20 takes (2, 2), while (17, 17) lies beyond its slanted side and gives
    // 0, as does a missing region.
    Message.Result = FRegion && PtInRegion(FRegion, Message.XPos(), Message.YPos()) ? 1 : 0;
}
