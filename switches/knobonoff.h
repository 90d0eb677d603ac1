// The knob switches: TvnDblOnOff, two knobs on a plate (the upper one switches on, the
// lower one off; the current state's knob is pressed in), and TvnSingleOnOff, one knob
// that stands out while off and is pressed in while on. Their geometry and painting are
// free functions of plain values, shared with the slide switch, so that each picture
// and each hit region can be checked without a control.
#pragma once

#include "foundation/vcl/graphics/graphics.h"
#include "panels/knob.h"
#include "switches/onoff.h"

namespace knobswitch {

// The picture of a switch drawn disabled, on or off.
enum class Look { Disabled, On, Off };

// A picture of SW x SH placed in the control: its top left (X0, Y0) and the caption
// rectangle (right and bottom excluded).
struct Layout {
    int X0 = 0, Y0 = 0, SW = 0, SH = 0;
    vcl::TRect caption{};
    // The base's form of the same placement.
    OnOffPlacement Placement() const
    {
        return {X0, Y0, caption.left, caption.top, caption.right - caption.left,
                caption.bottom - caption.top};
    }
};
// The placement shared by the double and single switches, for a W x H control.
Layout PlacePicture(int SW, int SH, TvnOnOffGraphPlacement place, int W, int H);

// What the plate and knobs are painted with.
struct PlateLook {
    bool use3D = true;
    TColor color = clBtnFace;
    TColor highlight = clBtnHighlight;
    TColor shadow = clBtnShadow;
};

// The switches' raised plate of SW x SH at (X0, Y0), only when use3D.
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
DoubleGeometry DoubleGeometryOf(int s, TvnOnOffGraphPlacement place, int W, int H);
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
SingleGeometry SingleGeometryOf(int s, TvnOnOffGraphPlacement place, int W, int H);
inline int SingleMinSide(int s) { return 6 * s + 30; }
void PaintSingle(vcl::TCanvas* c, const SingleGeometry& g, Look look, const PlateLook& plate,
                 const KnobColors& knob, bool hideReflex);

}  // namespace knobswitch

// Two knobs on a plate: the upper one switches on, the lower one off. The knob of the
// current state is pressed in; clicking the standing one toggles.
class TvnDblOnOff : public TvnCustomOnOff {
    VCL_CLASS(TvnDblOnOff, TvnCustomOnOff)
public:
    explicit TvnDblOnOff(vcl::TComponent* AOwner);

    // Raises the size to at least 18 Size + 20 by 24 Size + 35, then rebuilds the
    // geometry and the hit regions.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Kept within 1..3.
    void SetSize(TvnOnOffSize Value);
    void SetKnobColOn(KnobColorType Value);
    void SetKnobColOff(KnobColorType Value);
    void SetUse3D(bool Value);
    void SetNoReflex(bool Value);

    const knobswitch::DoubleGeometry& Geometry() const { return FGeo; }
    KnobColors OnKnobColors() const { return FOnColors; }
    KnobColors OffKnobColors() const { return FOffColors; }

    VCL_PROPERTY(TvnOnOffSize, Size, FSize, SetSize, vcl::Default(1), vcl::Range(1, 3));
    VCL_PROPERTY(KnobColorType, OnKnobColor, FOnKnobColor, SetKnobColOn, vcl::Default(kcGreen));
    VCL_PROPERTY(KnobColorType, OffKnobColor, FOffKnobColor, SetKnobColOff, vcl::Default(kcRed));
    VCL_PROPERTY(bool, Use3D, FUse3D, SetUse3D, vcl::Default(true));
    VCL_PROPERTY(bool, HideReflex, FHideReflex, SetNoReflex, vcl::Default(false));
    VCL_PROPERTY(TvnOnOffGraphPlacement, GlyphAlign, GetGlyphAlign, SetGlyphAlign,
                 vcl::Default(vngp_Top));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(ShowTextPress, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(45));
    VCL_PUBLISH(Height, vcl::Default(70));

protected:
    void PaintDisabled(vcl::TCanvas* c) override;
    void PaintOn(vcl::TCanvas* c) override;
    void PaintOff(vcl::TCanvas* c) override;
    void GetOnReg(HRGN& Rgn) override;
    void GetOffReg(HRGN& Rgn) override;

private:
    void GetWhere();
    void PaintLook(vcl::TCanvas* c, knobswitch::Look look);

    TvnOnOffSize FSize = 1;
    bool FUse3D = true;
    knobswitch::DoubleGeometry FGeo;
    KnobColors FOnColors;
    KnobColorType FOnKnobColor = kcGreen;
    KnobColors FOffColors;
    KnobColorType FOffKnobColor = kcRed;
    bool FHideReflex = false;
};

// One knob on a plate: it stands out while off and is pressed in while on.
class TvnSingleOnOff : public TvnCustomOnOff {
    VCL_CLASS(TvnSingleOnOff, TvnCustomOnOff)
public:
    explicit TvnSingleOnOff(vcl::TComponent* AOwner);

    // Raises the width and height to at least 6 Size + 30, then rebuilds the geometry
    // and the hit regions.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Kept within 1..9.
    void SetSize(TvnOnOffSize2 Value);
    void SetKnobCol(KnobColorType Value);
    void SetUse3D(bool Value);
    void SetNoReflex(bool Value);

    const knobswitch::SingleGeometry& Geometry() const { return FGeo; }
    KnobColors Colors() const { return FColors; }

    VCL_PROPERTY(TvnOnOffSize2, Size, FSize, SetSize, vcl::Default(1), vcl::Range(1, 9));
    VCL_PROPERTY(KnobColorType, KnobColor, FKnobColor, SetKnobCol, vcl::Default(kcSilver));
    VCL_PROPERTY(bool, Use3D, FUse3D, SetUse3D, vcl::Default(true));
    VCL_PROPERTY(bool, HideReflex, FHideReflex, SetNoReflex, vcl::Default(false));
    VCL_PROPERTY(TvnOnOffGraphPlacement, GlyphAlign, GetGlyphAlign, SetGlyphAlign,
                 vcl::Default(vngp_Top));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(ShowTextPress, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(40));
    VCL_PUBLISH(Height, vcl::Default(55));

protected:
    void PaintDisabled(vcl::TCanvas* c) override;
    void PaintOn(vcl::TCanvas* c) override;
    void PaintOff(vcl::TCanvas* c) override;
    void GetOnReg(HRGN& Rgn) override;
    void GetOffReg(HRGN& Rgn) override;

private:
    void GetWhere();
    void PaintLook(vcl::TCanvas* c, knobswitch::Look look);

    TvnOnOffSize2 FSize = 1;
    bool FUse3D = true;
    knobswitch::SingleGeometry FGeo;
    KnobColors FColors;
    KnobColorType FKnobColor = kcSilver;
    bool FHideReflex = false;
};
