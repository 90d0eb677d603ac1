/*
 * Draws a vertical slide switch and supplies its two elliptic regions, with every coordinate
 * derived from the control's width and height. One geometry struct is computed first; painting,
 * the placement handed to the base class and the regions all read it. The three paint overrides
 * differ only in the look they pass to a shared routine, which refreshes the geometry and gathers
 * the current colours before drawing.
 */
#include "switches/slideonoff.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

namespace knobswitch {

// Both regions are the knob boxes moved 3 pixels up and left, so a change to KU or KD needs the
// same change here: KU starts at (X0 + 6, 6), this box at (X0 + 3, 3). The on region therefore
// lies where the knob stands while off.
TRect SlideGeometry::OnRegion() const { return TRect{X0 + 3, 3, X0 + 25, 24}; }
TRect SlideGeometry::OffRegion() const { return TRect{X0 + 3, 18, X0 + 25, 39}; }

SlideGeometry SlideGeometryOf(int W, int H)
{
    SlideGeometry g;
    // Centres the plate: W = 40 gives X0 = 3, and W = 35 gives 0 because the division truncates.
    g.X0 = (W - 34) / 2;
    g.r = 21;
    g.o = (48 - 21) / 4;
    g.KU = TRect{g.X0 + 6, 6, g.X0 + 28, 27};
    g.KD = TRect{g.X0 + 6, 21, g.X0 + 28, 42};
    // The caption gets the rows left under the plate: 16 for H = 65, none for H = 49.
    g.caption = TRect{0, 49, W, H};
    return g;
}

void PaintSlide(TCanvas* c, const SlideGeometry& g, Look look, const SlideLook& slide,
                const KnobColors& knob, bool hideReflex)
{
    const int X0 = g.X0;
    const bool enabled = look != Look::Disabled;
    PaintPlate(c, X0, 0, 34, 48, slide.plate);

    // The slot: both ends outlined, the track between them in its own colour.
    const TColor track = !enabled ? slide.plate.shadow : slide.switchOn ? slide.onColor : slide.offColor;
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    c->Brush->Color = track;
    c->Pen->Color = clBlack;
    c->Ellipse(X0 + 6, 21, X0 + 28, 42);
    c->Ellipse(X0 + 6, 6, X0 + 28, 27);
    c->Pen->Color = track;
    // Covers the black arcs where the two end ellipses cross inside the slot, so it must follow
    // them; the side lines come afterwards because it also paints over their columns.
    c->Ellipse(X0 + 6, 7, X0 + 28, 41);
    c->Pen->Color = clBlack;
    c->Polyline({TPoint{X0 + 6, 28}, TPoint{X0 + 6, 15}});
    c->Polyline({TPoint{X0 + 27, 28}, TPoint{X0 + 27, 15}});
    if (enabled) {
        // The arcs' start points lie at x = 0 of the canvas, not of the plate.
        c->Pen->Color = slide.plate.highlight;
        c->Polyline({TPoint{X0 + 26, 29}, TPoint{X0 + 26, 13}});
        c->Arc(X0 + 7, 22, X0 + 27, 41, 0, 36, X0 + 29, 27);
        // GDI arcs run counterclockwise by default, so the highlight arc goes round the bottom and
        // this shadow arc over the top.
        c->Pen->Color = slide.plate.shadow;
        c->Polyline({TPoint{X0 + 7, 33}, TPoint{X0 + 7, 15}});
        c->Arc(X0 + 7, 7, X0 + 27, 26, X0 + 28, 13, 0, 22);
    }

    switch (look) {
    case Look::On: PaintStandingKnob(c, g.KD, knob, hideReflex); break;
    case Look::Off: PaintStandingKnob(c, g.KU, knob, hideReflex); break;
    case Look::Disabled:
        c->Brush->Style = bsSolid;
        c->Brush->Color = slide.plate.shadow;
        c->Pen->Color = clBlack;
        // A disabled switch shows a flat disc at the upper end, even when it is on.
        c->Ellipse(g.KU);
        break;
    }
}

}  // namespace knobswitch

// ---- TvnSlideOnOff ------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TvnSlideOnOff);

// FColors must match the initial FKnobColor, because SetKnobCol returns early for an equal value
// and would not load the table.
TvnSlideOnOff::TvnSlideOnOff(TComponent* AOwner) : TvnCustomOnOff(AOwner), FColors(KnobTableColors(kcSilver))
{
    SetColor(clBtnFace);
    SetShowPress(false);
    SetBounds(GetLeft(), GetTop(), 40, 65);
}

void TvnSlideOnOff::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The base class goes first, since GetWhere reads the width and height back from the control.
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, knobswitch::kSlideMinWidth),
                         std::max(AHeight, knobswitch::kSlideMinHeight));
    GetWhere();
    GetRegs();
}

void TvnSlideOnOff::SetOnCol(TColor Value)
{
    if (Value == FOnColor)
        return;
    FOnColor = Value;
    Invalidate();
}

void TvnSlideOnOff::SetOffCol(TColor Value)
{
    if (Value == FOffColor)
        return;
    FOffColor = Value;
    Invalidate();
}

void TvnSlideOnOff::SetKnobCol(KnobColorType Value)
{
    if (Value == FKnobColor)
        return;
    FKnobColor = Value;
    FColors = KnobTableColors(Value);
    Invalidate();
}

void TvnSlideOnOff::SetUse3D(bool Value)
{
    if (Value == FUse3D)
        return;
    FUse3D = Value;
    Invalidate();
}

void TvnSlideOnOff::SetNoReflex(bool Value)
{
    if (Value == FHideReflex)
        return;
    FHideReflex = Value;
    Invalidate();
}

void TvnSlideOnOff::GetWhere()
{
    FGeo = knobswitch::SlideGeometryOf(GetWidth(), GetHeight());
    const TRect& t = FGeo.caption;
    // The placement wants sizes, not edges: a 40 x 65 control passes a caption 40 wide and 16
    // high.
    SetPlacement(OnOffPlacement{FGeo.X0, 0, t.left, t.top, t.right - t.left, t.bottom - t.top}, 34, 48);
}

void TvnSlideOnOff::PaintLook(TCanvas* c, knobswitch::Look look)
{
    GetWhere();
    knobswitch::SlideLook slide;
    slide.plate = knobswitch::PlateLook{FUse3D, GetColor(), GetHigh(), GetShadow()};
    slide.onColor = FOnColor;
    slide.offColor = FOffColor;
    // The track follows this flag while the knob follows look.
    slide.switchOn = GetOn();
    knobswitch::PaintSlide(c, FGeo, look, slide, FColors, FHideReflex);
    PaintText(CaptionRect(), c);
}

void TvnSlideOnOff::PaintDisabled(TCanvas* c) { PaintLook(c, knobswitch::Look::Disabled); }
void TvnSlideOnOff::PaintOn(TCanvas* c) { PaintLook(c, knobswitch::Look::On); }
void TvnSlideOnOff::PaintOff(TCanvas* c) { PaintLook(c, knobswitch::Look::Off); }

void TvnSlideOnOff::GetOnReg(HRGN& Rgn)
{
    GetWhere();
    const TRect r = FGeo.OnRegion();
    // Creates a new GDI region on each call and does not free it here.
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}

void TvnSlideOnOff::GetOffReg(HRGN& Rgn)
{
    GetWhere();
    const TRect r = FGeo.OffRegion();
    Rgn = CreateEllipticRgn(r.left, r.top, r.right, r.bottom);
}
