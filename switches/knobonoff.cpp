/*
 * Lays out, paints and hit-tests two switches whose round knobs sink in or stand out to show the
 * state. Size, alignment and bounds go through free geometry functions, and the resulting boxes
 * feed both the painting and the clickable regions, so the two stay aligned. The controls keep
 * that geometry and pass the caption's place to their base class. They compute it again before
 * painting and before building a region, because a change of size, alignment or bounds outdates
 * it.
 */
#include "switches/knobonoff.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

namespace knobswitch {

namespace {

TRect Shifted(const TRect& r, int d) { return TRect{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

}  // namespace

Layout PlacePicture(int SW, int SH, TvnOnOffGraphPlacement place, int W, int H)
{
    // The last argument leaves one pixel free below a picture placed at the bottom. A 37 x 58
    // picture at the top of a 45 x 70 control gets x0 = (45 - 37) / 2 = 4 and a caption with top
    // 59 and height 70 - 1 - 58 = 11, so its excluded bottom is 70.
    const OnOffPlacement p = PlaceOnOffPicture(place, W, H, SW, SH, 1);
    return {p.x0, p.y0, SW, SH,
            TRect{p.textLeft, p.textTop, p.textLeft + p.textWidth, p.textTop + p.textHeight}};
}

void PaintPlate(TCanvas* c, int X0, int Y0, int SW, int SH, const PlateLook& look)
{
    if (look.use3D)
        PaintOnOffPlate(c, X0, Y0, SW, SH, look.color, look.highlight, look.shadow);
}

void PaintPressedKnob(TCanvas* c, const TRect& K, const KnobColors& colors, bool hideReflex)
{
    PaintKnobDisc(c, K, 0, colors, hideReflex, 1);
}

void PaintStandingKnob(TCanvas* c, const TRect& K, const KnobColors& colors, bool hideReflex)
{
    // The disc's extrusion runs right and down from its top face: K - 3 .. K.
    PaintKnobDisc(c, Shifted(K, -3), 3, colors, hideReflex, 0);
}

namespace {

// A disabled knob: its box filled and outlined in the shadow colour.
void PaintDeadKnob(TCanvas* c, const TRect& K, TColor shadow)
{
    c->Pen->Style = psSolid;
    c->Pen->Color = shadow;
    c->Brush->Style = bsSolid;
    c->Brush->Color = shadow;
    c->Ellipse(K);
}

}  // namespace

// The -3 must match PaintStandingKnob, or clicks would land beside the drawn face. Both boxes are
// shifted because the base class consults a region only while its knob stands out.
TRect DoubleGeometry::OnRegion() const { return Shifted(U, -3); }
TRect DoubleGeometry::OffRegion() const { return Shifted(D, -3); }

DoubleGeometry DoubleGeometryOf(int s, TvnOnOffGraphPlacement place, int W, int H)
{
    DoubleGeometry g;
    // Size 1 gives r = 21, a picture of 37 x 58, v = 16 / 3 = 5 and bx = 16 / 2 = 8. With the
    // picture at (4, 0), U is 12, 5, 33, 26 and D is 12, 31, 33, 52.
    g.r = 6 * s + 15;
    g.at = PlacePicture(g.r + 12 * s + 4, 2 * g.r + 12 * s + 4, place, W, H);
    // The height left by two knobs is split into the gaps above, between and below them, the odd
    // pixel going below. A gap is 4 s + 1, at least 5, so a face raised by 3 never reaches the
    // other knob's box.
    g.v = (g.at.SH - 2 * g.r) / 3;
    g.bx = (g.at.SW - g.r) / 2;
    const int x = g.at.X0 + g.bx, y = g.at.Y0;
    g.U = TRect{x, y + g.v, x + g.r, y + g.v + g.r};
    g.D = TRect{x, y + 2 * g.v + g.r, x + g.r, y + 2 * g.v + 2 * g.r};
    return g;
}

void PaintDouble(TCanvas* c, const DoubleGeometry& g, Look look, const PlateLook& plate,
                 const KnobColors& onKnob, const KnobColors& offKnob, bool hideReflex)
{
    PaintPlate(c, g.at.X0, g.at.Y0, g.at.SW, g.at.SH, plate);
    switch (look) {
    case Look::On:
        PaintPressedKnob(c, g.U, onKnob, hideReflex);
        PaintStandingKnob(c, g.D, offKnob, hideReflex);
        break;
    case Look::Off:
        PaintPressedKnob(c, g.D, offKnob, hideReflex);
        PaintStandingKnob(c, g.U, onKnob, hideReflex);
        break;
    case Look::Disabled:
        PaintDeadKnob(c, g.U, plate.shadow);
        // Relies on the pen and brush PaintDeadKnob has just set, so it must follow that call.
        c->Ellipse(g.D);
        break;
    }
}

// One knob serves both directions, so the clickable face moves with the state: raised while off,
// level with K while on.
TRect SingleGeometry::OnRegion() const { return Shifted(K, -3); }
TRect SingleGeometry::OffRegion() const { return K; }

SingleGeometry SingleGeometryOf(int s, TvnOnOffGraphPlacement place, int W, int H)
{
    SingleGeometry g;
    g.r = 6 * s + 15;
    g.at = PlacePicture(6 * s + 29, 6 * s + 29, place, W, H);
    // SH - r is 14 at each size, so the knob sits 7 pixels in. At size 1 in a 40 x 55 control the
    // picture starts at (2, 0) and K is 9, 7, 30, 28.
    g.o = (g.at.SH - g.r) / 2;
    g.K = TRect{g.at.X0 + g.o, g.at.Y0 + g.o, g.at.X0 + g.o + g.r, g.at.Y0 + g.o + g.r};
    return g;
}

void PaintSingle(TCanvas* c, const SingleGeometry& g, Look look, const PlateLook& plate,
                 const KnobColors& knob, bool hideReflex)
{
    PaintPlate(c, g.at.X0, g.at.Y0, g.at.SW, g.at.SH, plate);
    switch (look) {
    case Look::On: PaintPressedKnob(c, g.K, knob, hideReflex); break;
    case Look::Off: PaintStandingKnob(c, g.K, knob, hideReflex); break;
    case Look::Disabled: PaintDeadKnob(c, g.K, plate.shadow); break;
    }
}

}  // namespace knobswitch

// ---- TvnDblOnOff --------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TvnDblOnOff);

// The colour tables are filled here because the setters return early on the value already held.
TvnDblOnOff::TvnDblOnOff(TComponent* AOwner)
    : TvnCustomOnOff(AOwner), FOnColors(KnobTableColors(kcGreen)), FOffColors(KnobTableColors(kcRed))
{
    SetColor(clBtnFace);
    SetShowPress(false);
    SetBounds(GetLeft(), GetTop(), 45, 70);
}

void TvnDblOnOff::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The minimum is one pixel more than the picture each way, as the plate's outline runs through
    // X0 + SW and Y0 + SH.
    AWidth = std::max(AWidth, knobswitch::DoubleMinWidth(FSize));
    AHeight = std::max(AHeight, knobswitch::DoubleMinHeight(FSize));
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    GetWhere();
    GetRegs();
}

void TvnDblOnOff::SetSize(TvnOnOffSize Value)
{
    Value = std::clamp<TvnOnOffSize>(Value, 1, 3);
    if (Value == FSize)
        return;
    FSize = Value;
    // Sending the current bounds through SetBounds applies the new minimum: going from size 1 to 3
    // grows a 45 x 70 control to 74 x 107. Going back to 1 leaves it that large.
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Invalidate();
}

void TvnDblOnOff::SetKnobColOn(KnobColorType Value)
{
    if (Value == FOnKnobColor)
        return;
    FOnKnobColor = Value;
    FOnColors = KnobTableColors(Value);
    // The knob colours are not part of the base's FaceKey, so without this call the cached face
    // would keep the old ones.
    Invalidate();
}

void TvnDblOnOff::SetKnobColOff(KnobColorType Value)
{
    if (Value == FOffKnobColor)
        return;
    FOffKnobColor = Value;
    FOffColors = KnobTableColors(Value);
    Invalidate();
}

void TvnDblOnOff::SetUse3D(bool Value)
{
    if (Value == FUse3D)
        return;
    FUse3D = Value;
    Invalidate();
}

void TvnDblOnOff::SetNoReflex(bool Value)
{
    if (Value == FHideReflex)
        return;
    FHideReflex = Value;
    Invalidate();
}

void TvnDblOnOff::GetWhere()
{
    FGeo = knobswitch::DoubleGeometryOf(FSize, GetGlyphAlign(), GetWidth(), GetHeight());
    SetPlacement(FGeo.at.Placement(), FGeo.at.SW, FGeo.at.SH);
}

void TvnDblOnOff::PaintLook(TCanvas* c, knobswitch::Look look)
{
    GetWhere();
    const knobswitch::PlateLook plate{FUse3D, GetColor(), GetHigh(), GetShadow()};
    knobswitch::PaintDouble(c, FGeo, look, plate, FOnColors, FOffColors, FHideReflex);
    PaintText(CaptionRect(), c);
}

void TvnDblOnOff::PaintDisabled(TCanvas* c) { PaintLook(c, knobswitch::Look::Disabled); }
void TvnDblOnOff::PaintOn(TCanvas* c) { PaintLook(c, knobswitch::Look::On); }
void TvnDblOnOff::PaintOff(TCanvas* c) { PaintLook(c, knobswitch::Look::Off); }

void TvnDblOnOff::GetOnReg(HRGN& Rgn)
{
    // SetGlyphAlign in the base goes straight to the region methods, so the geometry is refreshed
    // here. The base takes over the region handle and deletes it at the next rebuild or on
    // destruction.
    GetWhere();
    const TRect r = FGeo.OnRegion();
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}

void TvnDblOnOff::GetOffReg(HRGN& Rgn)
{
    GetWhere();
    const TRect r = FGeo.OffRegion();
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}

// ---- TvnSingleOnOff -----------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TvnSingleOnOff);

TvnSingleOnOff::TvnSingleOnOff(TComponent* AOwner) : TvnCustomOnOff(AOwner), FColors(KnobTableColors(kcSilver))
{
    SetColor(clBtnFace);
    SetShowPress(false);
    SetBounds(GetLeft(), GetTop(), 40, 55);
}

void TvnSingleOnOff::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int side = knobswitch::SingleMinSide(FSize);
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, side), std::max(AHeight, side));
    GetWhere();
    GetRegs();
}

void TvnSingleOnOff::SetSize(TvnOnOffSize2 Value)
{
    Value = std::clamp<TvnOnOffSize2>(Value, 1, 9);
    if (Value == FSize)
        return;
    FSize = Value;
    SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
    Invalidate();
}

void TvnSingleOnOff::SetKnobCol(KnobColorType Value)
{
    if (Value == FKnobColor)
        return;
    FKnobColor = Value;
    FColors = KnobTableColors(Value);
    Invalidate();
}

void TvnSingleOnOff::SetUse3D(bool Value)
{
    if (Value == FUse3D)
        return;
    FUse3D = Value;
    Invalidate();
}

void TvnSingleOnOff::SetNoReflex(bool Value)
{
    if (Value == FHideReflex)
        return;
    FHideReflex = Value;
    Invalidate();
}

void TvnSingleOnOff::GetWhere()
{
    FGeo = knobswitch::SingleGeometryOf(FSize, GetGlyphAlign(), GetWidth(), GetHeight());
    SetPlacement(FGeo.at.Placement(), FGeo.at.SW, FGeo.at.SH);
}

void TvnSingleOnOff::PaintLook(TCanvas* c, knobswitch::Look look)
{
    // Must come first: it sets both FGeo and the base's caption fields for the drawing below.
    GetWhere();
    const knobswitch::PlateLook plate{FUse3D, GetColor(), GetHigh(), GetShadow()};
    knobswitch::PaintSingle(c, FGeo, look, plate, FColors, FHideReflex);
    PaintText(CaptionRect(), c);
}

void TvnSingleOnOff::PaintDisabled(TCanvas* c) { PaintLook(c, knobswitch::Look::Disabled); }
void TvnSingleOnOff::PaintOn(TCanvas* c) { PaintLook(c, knobswitch::Look::On); }
void TvnSingleOnOff::PaintOff(TCanvas* c) { PaintLook(c, knobswitch::Look::Off); }

void TvnSingleOnOff::GetOnReg(HRGN& Rgn)
{
    GetWhere();
    const TRect r = FGeo.OnRegion();
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}

void TvnSingleOnOff::GetOffReg(HRGN& Rgn)
{
    GetWhere();
    const TRect r = FGeo.OffRegion();
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}
