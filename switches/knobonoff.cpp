#include "switches/knobonoff.h"

using namespace vcl;

namespace knobswitch {

namespace {

TRect Shifted(const TRect& r, int d) { return TRect{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

}  // namespace

Layout PlacePicture(int SW, int SH, Place place, int W, int H)
{
    Layout a;
    a.SW = SW;
    a.SH = SH;
    switch (place) {
    case Place::Top:
        a.X0 = (W - SW) / 2;
        a.Y0 = 0;
        a.caption = TRect{0, SH + 1, W, H};
        break;
    case Place::Bottom:
        a.X0 = (W - SW) / 2;
        a.Y0 = H - SH - 1;
        a.caption = TRect{0, 0, W, H - 1 - SH};
        break;
    case Place::Left:
        a.X0 = 0;
        a.Y0 = (H - SH) / 2;
        a.caption = TRect{SW + 1, 0, W, H};
        break;
    case Place::Right:
        a.X0 = W - SW - 2;
        a.Y0 = (H - SH) / 2;
        a.caption = TRect{0, 0, W - 1 - SW, H};
        break;
    }
    return a;
}

void PaintPlate(TCanvas* c, int X0, int Y0, int SW, int SH, const PlateLook& look)
{
    if (!look.use3D)
        return;
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Pen->Color = look.shadow;
    c->Brush->Style = bsSolid;
    c->Brush->Color = look.color;
    c->Polygon({TPoint{X0, Y0}, TPoint{X0, Y0 + SH}, TPoint{X0 + SW, Y0 + SH}, TPoint{X0 + SW, Y0}});
    c->Pen->Color = look.highlight;
    c->Polyline({TPoint{X0 + 1, Y0 + SH}, TPoint{X0 + 1, Y0 + 1}, TPoint{X0 + SW, Y0 + 1}});
    c->Pen->Color = clBlack;
    c->Polyline({TPoint{X0 + SW, Y0 + 1}, TPoint{X0 + SW, Y0 + SH}, TPoint{X0, Y0 + SH}});
    c->Pen->Color = look.shadow;
    c->Polyline({TPoint{X0 + 2, Y0 + SH - 1}, TPoint{X0 + SW - 1, Y0 + SH - 1}, TPoint{X0 + SW - 1, Y0 + 2}});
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

TRect DoubleGeometry::OnRegion() const { return Shifted(U, -3); }
TRect DoubleGeometry::OffRegion() const { return Shifted(D, -3); }

DoubleGeometry DoubleGeometryOf(int s, Place place, int W, int H)
{
    DoubleGeometry g;
    g.r = 6 * s + 15;
    g.at = PlacePicture(g.r + 12 * s + 4, 2 * g.r + 12 * s + 4, place, W, H);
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
        c->Ellipse(g.D);
        break;
    }
}

TRect SingleGeometry::OnRegion() const { return Shifted(K, -3); }
TRect SingleGeometry::OffRegion() const { return K; }

SingleGeometry SingleGeometryOf(int s, Place place, int W, int H)
{
    SingleGeometry g;
    g.r = 6 * s + 15;
    g.at = PlacePicture(6 * s + 29, 6 * s + 29, place, W, H);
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
