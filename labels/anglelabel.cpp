/*
 * Keeps a label square and draws its caption turned about the centre. SetAngle stores the angle
 * with its cosine and sine, and Paint feeds these to AngleLabelLayout to place the text and its
 * background box. The side of the square is the unrotated text width plus 16, set from SetAngle,
 * AdjustBounds and Paint through SquareTo. Paint measures first, and draws only once the size is
 * right.
 */
#include "labels/anglelabel.h"

#include <cmath>
#include <string>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"
#include "labels/biglabel.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvAngleLabel);

namespace {

constexpr double kDegree = 0.017453292519943295;

// Each product truncated toward zero on its own, as the layout adds them.
int T(double v) { return int(std::trunc(v)); }

} // namespace

AngleLabelGeometry AngleLabelLayout(int cx, int cy, int W, int H, double cs, double sn)
{
    // Screen y grows downward, so a counter-clockwise turn adds the sine part to y at the text's
    // start. With centre (50, 50), a 60 x 20 text and 90 degrees, the origin is (50 - 10, 50 + 30)
    // = (40, 80) and the text runs upward. The box corners go round in order, as Polygon needs.
    AngleLabelGeometry g {};
    g.origin = POINT { cx - T(W / 2.0 * cs) - T(H / 2.0 * sn), T(W / 2.0 * sn) + cy - T(H / 2.0 * cs) };
    const double w = (W + 7) / 2.0, h = (H + 5) / 2.0;
    g.box[0] = POINT { cx - T(w * cs) - T(h * sn), cy + T(w * sn) - T(h * cs) };
    g.box[1] = POINT { cx + T(w * cs) - T(h * sn), cy - T(w * sn) - T(h * cs) };
    g.box[2] = POINT { cx + T(w * cs) + T(h * sn), cy - T(w * sn) + T(h * cs) };
    g.box[3] = POINT { cx - T(w * cs) + T(h * sn), cy + T(w * sn) + T(h * cs) };
    return g;
}

TvAngleLabel::TvAngleLabel(TComponent* AOwner)
    : TCustomLabel(AOwner)
{
    SetTransparent(true);
}

int TvAngleLabel::CanvasTextWidth()
{
    TCanvas* c = GetCanvas();
    if (c->HandleAllocated()) return c->TextWidth(GetText());
    // Outside painting the canvas measures on the screen.
    HDC dc = GetDC(nullptr);
    c->SetHandle(dc);
    int w = 0;
    try {
        w = c->TextWidth(GetText());
    } catch (...) {
        c->SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
        throw;
    }
    // The canvas must let go of the DC before it is released; the catch block keeps the same
    // order.
    c->SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    return w;
}

bool TvAngleLabel::SquareTo(int side)
{
    if (FWidth == side && FHeight == side) return false;
    SetBounds(FLeft, FTop, side, side);
    return true;
}

void TvAngleLabel::SetAngle(TvAngle Value)
{
    // The check comes before any change, so a rejected angle leaves the label as it was.
    if (Value < 0 || Value > 359)
        throw EPropertyError(std::to_string(Value) + " is not within the valid range");
    if (Value == FAngle) return;
    FAngle = Value;
    FCosine = std::cos(FAngle * kDegree);
    FSine = std::sin(FAngle * kDegree);
    SquareTo(CanvasTextWidth() + 16);
    Invalidate();
}

void TvAngleLabel::AdjustBounds()
{
    if (ComponentState.get().Contains(csReading) || ComponentState.get().Contains(csLoading))
        return;
    TCanvas* c = GetCanvas();
    if (c->HandleAllocated()) return; // painting sizes the square itself
    c->SetFont(GetFont());
    SquareTo(CanvasTextWidth() + 16);
}

void TvAngleLabel::Paint()
{
    TCanvas* c = GetCanvas();
    // Setting the label's font again replaces the turned font that an earlier paint put on this
    // canvas, so the width is measured upright.
    c->SetFont(GetFont());
    const std::string text = GetText();
    // A new size repaints the control where it now is; the DC at hand still has the
    // old bounds.
    if (SquareTo(c->TextWidth(text) + 16)) return;
    const int cx = FWidth / 2, cy = FHeight / 2;
    labels::LabelBuffer buffer(c, FWidth, FHeight, &FBuffer);

    c->GetBrush()->SetStyle(bsClear);
    LOGFONT lf {};
    GetObject(c->GetFont()->GetHandle(), sizeof lf, &lf);
    // GDI counts in tenths of a degree, so 45 becomes 450. Escapement and orientation have to
    // agree, and the TrueType-only precision avoids raster fonts, which do not rotate.
    lf.lfEscapement = FAngle * 10;
    lf.lfOrientation = FAngle * 10;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    c->GetFont()->SetHandle(CreateFontIndirect(&lf));

    // GDI measures as if the text were horizontal, which gives the unrotated extents the layout
    // expects.
    const TSize extent = c->TextExtent(text);
    const int W = extent.cx, H = extent.cy;
    const AngleLabelGeometry g = AngleLabelLayout(cx, cy, W, H, FCosine, FSine);
    if (!GetTransparent()) {
        c->GetBrush()->SetColor(GetColor());
        c->GetBrush()->SetStyle(bsSolid);
        c->GetPen()->SetColor(GetColor());
        c->GetPen()->SetStyle(psSolid);
        c->Polygon(std::span<const TPoint>(g.box, 4));
    }
    // A clear brush keeps each TextOut from filling its background over the copies drawn before
    // it.
    c->GetBrush()->SetStyle(bsClear);
    TFont* f = c->GetFont();
    const int x0 = g.origin.x, y0 = g.origin.y;
    // The effect copies go down first so that the caption lies on top. Their offsets follow the
    // screen, not the text, so a raised label has its highlight at the upper left at every angle.
    // Without Use3D only the colours change here, and the caption's own colour replaces them.
    if (FUseDropShadow) {
        f->SetColor(FShadowColor);
        if (FUse3D) c->TextOut(x0 + FDropShadowSize, y0 + FDropShadowSize, text);
    } else {
        f->SetColor(FRaised ? FHighlightColor : FShadowColor);
        if (FUse3D) c->TextOut(x0 - 1, y0 - 1, text);
        f->SetColor(FRaised ? FShadowColor : FHighlightColor);
        if (FUse3D) c->TextOut(x0 + 1, y0 + 1, text);
    }
    f->SetColor(FEnabled ? GetFont()->GetColor() : TColor(clGrayText));
    c->TextOut(x0, y0, text);
    if (Designing()) {
        c->GetPen()->SetColor(clBlack);
        c->GetPen()->SetStyle(psDash);
        c->GetBrush()->SetStyle(bsClear);
        c->Rectangle(0, 0, FWidth, FHeight);
    }
    if (OnPaint) OnPaint(this);
}

void TvAngleLabel::SetDropShadowSize(int Value)
{
    // The effect setters do not compare with the old value; each call refreshes. None of them
    // alters the square, which depends on the text width alone.
    FDropShadowSize = Value;
    Refresh();
}

void TvAngleLabel::SetUseDropShadow(bool Value)
{
    FUseDropShadow = Value;
    Refresh();
}

void TvAngleLabel::SetHighlightColor(TColor Value)
{
    FHighlightColor = Value;
    Refresh();
}

void TvAngleLabel::SetShadowColor(TColor Value)
{
    FShadowColor = Value;
    Refresh();
}

void TvAngleLabel::SetRaised(bool Value)
{
    FRaised = Value;
    Refresh();
}

void TvAngleLabel::SetUse3D(bool Value)
{
    FUse3D = Value;
    Refresh();
}
