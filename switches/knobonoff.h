// The knob switches: TvnDblOnOff, two knobs on a plate (the upper one switches on, the
// lower one off; the current state's knob is pressed in), and TvnSingleOnOff, one knob
// that stands out while off and is pressed in while on. Their geometry and painting are
// free functions of plain values, shared with the slide switch, so that each picture
// and each hit region can be checked without a control.
#pragma once

#include "foundation/vcl/graphics/graphics.h"
#include "panels/knob.h"

namespace knobswitch {

// The picture of a switch drawn disabled, on or off.
enum class Look { Disabled, On, Off };

// Where the picture stands in the control, in the order of the glyph placement
// property: the caption takes the rest.
enum class Place { Top, Bottom, Left, Right };

// A picture of SW x SH at (X0, Y0) and the caption rectangle (right and bottom
// excluded, from the caption's left, top, width and height).
struct Layout {
    int X0 = 0, Y0 = 0, SW = 0, SH = 0;
    vcl::TRect caption{};
};
// The placement table shared by the double and single switches, for a W x H control.
Layout PlacePicture(int SW, int SH, Place place, int W, int H);

// What the plate and knobs are painted with.
struct PlateLook {
    bool use3D = true;
    TColor color = clBtnFace;
    TColor highlight = clBtnHighlight;
    TColor shadow = clBtnShadow;
};

// The raised plate of SW x SH at (X0, Y0): face, light top-left, black and shadow
// bottom-right edges. Nothing when !use3D.
void PaintPlate(vcl::TCanvas* c, int X0, int Y0, int SW, int SH, const PlateLook& look);
// A knob pressed into box K: the disc, its reflections offset by one pixel, the outline.
void PaintPressedKnob(vcl::TCanvas* c, const vcl::TRect& K, const KnobColors& colors,
                      bool hideReflex);
// A knob standing out of box K: four discs from K up and left to K moved by (-3, -3),
// which carries the reflections and the outline.
void PaintStandingKnob(vcl::TCanvas* c, const vcl::TRect& K, const KnobColors& colors,
                       bool hideReflex);

// The double switch of size s (1..3): knob diameter r, the knobs' spacing v and left
// offset bx, the upper (on) knob box U and the lower (off) knob box D.
struct DoubleGeometry {
    Layout at;
    int r = 0, v = 0, bx = 0;
    vcl::TRect U{}, D{};
    // The standing knobs' top faces: where a click switches on and off.
    vcl::TRect OnRegion() const;
    vcl::TRect OffRegion() const;
};
DoubleGeometry DoubleGeometryOf(int s, Place place, int W, int H);
// The smallest control of size s.
inline int DoubleMinWidth(int s) { return 18 * s + 20; }
inline int DoubleMinHeight(int s) { return 24 * s + 35; }
void PaintDouble(vcl::TCanvas* c, const DoubleGeometry& g, Look look, const PlateLook& plate,
                 const KnobColors& onKnob, const KnobColors& offKnob, bool hideReflex);

// The single switch of size s (1..9): knob diameter r, its offset o and its box K.
struct SingleGeometry {
    Layout at;
    int r = 0, o = 0;
    vcl::TRect K{};
    vcl::TRect OnRegion() const;   // the standing knob
    vcl::TRect OffRegion() const;  // the pressed-in knob
};
SingleGeometry SingleGeometryOf(int s, Place place, int W, int H);
inline int SingleMinSide(int s) { return 6 * s + 30; }
void PaintSingle(vcl::TCanvas* c, const SingleGeometry& g, Look look, const PlateLook& plate,
                 const KnobColors& knob, bool hideReflex);

}  // namespace knobswitch
