/*
 * Draws a rocker switch from polygons and supplies the clickable half for each state. The size
 * alone fixes a set of lengths, while alignment and bounds fix where the picture starts; corner
 * points are offsets built from those lengths and moved to that start. The placement therefore has
 * to be computed before a point is formed, which the painting and region methods do as their first
 * step. Each clickable region has the same corners as the raised face drawn in the opposite state,
 * so the two must be changed together.
 */
#include "switches/lightonoff.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnLightOnOff);

LightOnOffGeometry LightOnOffLengths(int s)
{
    // Size 1 gives SW = 25, SH = 40, a = 2, b = 4, k = 2, d = 10 and e = f = 14.
    LightOnOffGeometry g{};
    g.SW = 10 * s + 15;
    g.SH = 10 * s + 30;
    g.a = g.SW / 10;
    g.b = 2 * g.a;
    g.k = 2 * s;
    g.d = g.SH / 4;
    g.e = (g.SH - g.k - g.d) / 2;
    // Taking f as the remainder keeps k + d + e + f equal to SH when the halves are uneven: at
    // size 3 they share 39 as e = 19 and f = 20.
    g.f = (g.SH - g.k - g.d) - g.e;
    return g;
}

TvnLightOnOff::TvnLightOnOff(TComponent* AOwner) : TvnCustomOnOff(AOwner)
{
    inherited::SetColor(clBtnFace);
    SetShowPress(false);
    SetBounds(GetLeft(), GetTop(), 45, 60);
}

void TvnLightOnOff::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The minimum leaves three pixels beyond the picture each way: 28 x 43 for the 25 x 40 picture
    // of size 1.
    AWidth = std::max(AWidth, 10 * FSize + 18);
    AHeight = std::max(AHeight, 10 * FSize + 33);
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    GetWhere();
    GetRegs();
}

void TvnLightOnOff::SetSize(TvnOnOffSize Value)
{
    // The property table refuses values outside 1..3; direct calls are kept inside.
    Value = std::clamp<TvnOnOffSize>(Value, 1, 3);
    if (Value == FSize)
        return;
    FSize = Value;
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Invalidate();
}

void TvnLightOnOff::SetOnCol(TColor Value)
{
    if (Value == FOnColor)
        return;
    FOnColor = Value;
    Invalidate();
}

void TvnLightOnOff::SetOffCol(TColor Value)
{
    if (Value == FOffColor)
        return;
    FOffColor = Value;
    Invalidate();
}

void TvnLightOnOff::GetWhere()
{
    FG = LightOnOffLengths(FSize);
    SetPlacement(PlaceOnOffPicture(GetGlyphAlign(), GetWidth(), GetHeight(), FG.SW, FG.SH, 0), FG.SW, FG.SH);
}

// ---- regions ------------------------------------------------------------------------

HRGN TvnLightOnOff::Region(std::initializer_list<TPoint> pts)
{
    // The copy has no bounds check of its own, so a caller may pass at most the five points
    // FPolygon holds; both callers pass four.
    std::copy(pts.begin(), pts.end(), FPolygon.begin());
    return CreatePolygonRgn(FPolygon.data(), int(pts.size()), ALTERNATE);
}

// The lower half of the rocker, which stands out while off.
void TvnLightOnOff::GetOnReg(HRGN& Rgn)
{
    GetWhere();
    const auto& g = FG;
    // At size 1 the corners are (2, 16), (23, 16), (21, 30) and (0, 30), the same as the last face
    // polygon in PaintOff.
    Rgn = Region({P(g.a, g.k + g.f), P(g.SW - g.a, g.k + g.f), P(g.SW - g.b, g.SH - g.d), P(0, g.SH - g.d)});
}

// The upper half, which stands out while on.
void TvnLightOnOff::GetOffReg(HRGN& Rgn)
{
    GetWhere();
    const auto& g = FG;
    Rgn = Region({P(0, g.d), P(g.SW - g.b, g.d), P(g.SW - g.a, g.d + g.e), P(g.a, g.d + g.e)});
}

// ---- painting -----------------------------------------------------------------------

void TvnLightOnOff::Poly(TCanvas* c, TColor brush, std::initializer_list<TPoint> pts)
{
    c->Pen->Color = clBlack;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    c->Brush->Color = brush;
    c->Polygon(pts);
}

// A two-pixel edge along the right and bottom; along the bottom only for size 1.
void TvnLightOnOff::PaintOutline(TCanvas* c)
{
    const auto& g = FG;
    if (FSize > 1)
        Poly(c, clBlack, {P(g.SW - 1, 0), P(g.SW - 1, g.SH - 1), P(g.b - 1, g.SH - 1), P(g.b - 1, g.SH),
                          P(g.SW, g.SH), P(g.SW, 0), P(g.SW - 1, 0)});
    else
        Poly(c, clBlack, {P(g.b - 1, g.SH - 1), P(g.b - 1, g.SH), P(g.SW, g.SH), P(g.SW, g.SH - 1)});
}

void TvnLightOnOff::PaintOn(TCanvas* c)
{
    GetWhere();
    const auto& g = FG;
    const int s = FSize;
    const TColor face = GetColor(), hi = GetHigh(), sh = GetShadow();
    // The right side bends where the rocker's halves meet: SH - k - f equals d + e, 24 at size 1.
    // The neighbouring polygons reuse these corners, so a changed length must be changed in them
    // too.
    Poly(c, sh, {P(g.SW, 0), P(g.SW, g.SH), P(g.SW - g.a, g.SH - g.k), P(g.SW - g.a, g.SH - g.k - g.f), P(g.SW - g.b, g.d)});
    Poly(c, sh, {P(g.a, g.SH - g.k), P(g.SW - g.a, g.SH - g.k), P(g.SW, g.SH), P(g.b, g.SH)});
    Poly(c, hi, {P(g.b, 0), P(g.SW, 0), P(g.SW - g.b, g.d), P(0, g.d)});
    Poly(c, face, {P(0, g.d), P(g.SW - g.b, g.d), P(g.SW - g.a, g.d + g.e), P(g.a, g.d + g.e)});
    Poly(c, face, {P(g.a, g.d + g.e), P(g.SW - g.a, g.d + g.e), P(g.SW - g.a, g.SH - g.k), P(g.a, g.SH - g.k)});
    PaintOutline(c);
    // Only the colours are set for the lamp; the solid pen and brush styles are left over from
    // PaintOutline.
    c->Pen->Color = FOnColor;
    c->Brush->Color = FOnColor;
    // At size 1 the general formula would make the lamp only k = 2 pixels high. Starting two
    // pixels higher makes it 4, from (7, 32) to (20, 36).
    const TPoint p1 = s == 1 ? P(g.b + 2 * g.a - 1, g.SH - 3 * g.k - 2) : P(g.b + 2 * g.a, g.SH - 3 * g.k);
    const TPoint p2 = P(g.SW - 2 * g.b + 1 + g.a, g.SH - 2 * g.k);
    c->RoundRect(p1.x, p1.y, p2.x, p2.y, 3 * s, 3 * s);
    PaintText(CaptionRect(), c);
}

void TvnLightOnOff::PaintOff(TCanvas* c)
{
    GetWhere();
    const auto& g = FG;
    const int s = FSize;
    const TColor face = GetColor(), hi = GetHigh(), sh = GetShadow();
    Poly(c, sh, {P(g.SW, 0), P(g.SW, g.SH), P(g.SW - g.b, g.SH - g.d), P(g.SW - g.a, g.k + g.f), P(g.SW - g.a, g.k)});
    Poly(c, sh, {P(g.SW, g.SH), P(g.b, g.SH), P(0, g.SH - g.d), P(g.SW - g.b, g.SH - g.d)});
    Poly(c, hi, {P(g.b, 0), P(g.SW, 0), P(g.SW - g.a, g.k), P(g.a, g.k)});
    Poly(c, face, {P(g.a, g.k), P(g.SW - g.a, g.k), P(g.SW - g.a, g.k + g.f), P(g.a, g.k + g.f)});
    Poly(c, face, {P(g.a, g.k + g.f), P(g.SW - g.a, g.k + g.f), P(g.SW - g.b, g.SH - g.d), P(0, g.SH - g.d)});
    PaintOutline(c);
    c->Pen->Color = FOffColor;
    c->Brush->Color = FOffColor;
    // The lamp stays in the lower half but rises with it: at size 1 it spans (5, 24) to (18, 28).
    const TPoint p1 = s == 1 ? P(g.b + g.a - 1, g.SH - 2 * g.k - g.d - 2) : P(g.b + g.a, g.SH - 2 * g.k - g.d);
    const TPoint p2 = P(g.SW - 2 * g.b + 1, g.SH - g.k - g.d);
    c->RoundRect(p1.x, p1.y, p2.x, p2.y, 3 * s, 3 * s);
    PaintText(CaptionRect(), c);
}

void TvnLightOnOff::PaintDisabled(TCanvas* c)
{
    GetWhere();
    const auto& g = FG;
    Poly(c, GetColor(), {P(0, 0), P(0, g.SH), P(g.SW, g.SH), P(g.SW, 0)});
    c->Pen->Color = GetHigh();
    // A GDI polyline leaves out its last pixel, so the line ends at SW + 1 to colour the corner at
    // SW.
    c->Polyline({P(0, g.SH), P(0, 0), P(g.SW + 1, 0)});
    c->Pen->Color = GetShadow();
    c->Polyline({P(g.SW, 1), P(g.SW, g.SH - 1), P(1, g.SH - 1)});
    PaintText(CaptionRect(), c);
}
