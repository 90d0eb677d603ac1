// TvnSlideOnOff: a vertical slide switch of fixed size, a plate with a rounded slot whose
// track shows the on or off colour and a knob at the upper end while off and at the
// lower end while on. Geometry and painting are free functions, as for the knob switches.
#pragma once

#include "switches/knobonoff.h"

namespace knobswitch {

// The slide switch: a fixed 34 x 48 plate at the top centre, the knob boxes at the upper
// (off) and lower (on) end of the slot, and the caption below.
struct SlideGeometry {
    int X0 = 0;
    int r = 21, o = 6;
    vcl::TRect KU{}, KD{};
    vcl::TRect caption{};
    vcl::TRect OnRegion() const;   // the standing knob at the top
    vcl::TRect OffRegion() const;  // the standing knob at the bottom
};
constexpr int kSlideMinWidth = 35;
constexpr int kSlideMinHeight = 49;
SlideGeometry SlideGeometryOf(int W, int H);
// The track shows onColor or offColor as switchOn says (the shadow colour when
// disabled); the knob stands at the lower end when on, at the upper end otherwise.
struct SlideLook {
    PlateLook plate;
    TColor onColor = TColor(0x003F00);
    TColor offColor = TColor(0x00003F);
    bool switchOn = false;
};
void PaintSlide(vcl::TCanvas* c, const SlideGeometry& g, Look look, const SlideLook& slide,
                const KnobColors& knob, bool hideReflex);

}  // namespace knobswitch

class TvnSlideOnOff : public TvnCustomOnOff {
    VCL_CLASS(TvnSlideOnOff, TvnCustomOnOff)
public:
    explicit TvnSlideOnOff(vcl::TComponent* AOwner);

    // Raises the size to at least 35 x 49, then rebuilds the geometry and the regions.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void SetOnCol(TColor Value);
    void SetOffCol(TColor Value);
    void SetKnobCol(KnobColorType Value);
    void SetUse3D(bool Value);
    void SetNoReflex(bool Value);

    const knobswitch::SlideGeometry& Geometry() const { return FGeo; }
    KnobColors Colors() const { return FColors; }

    VCL_PROPERTY(TColor, OnColor, FOnColor, SetOnCol, vcl::AsColor(), vcl::Default(TColor(0x003F00)));
    VCL_PROPERTY(TColor, OffColor, FOffColor, SetOffCol, vcl::AsColor(), vcl::Default(TColor(0x00003F)));
    VCL_PROPERTY(KnobColorType, KnobColor, FKnobColor, SetKnobCol, vcl::Default(kcSilver));
    VCL_PROPERTY(bool, Use3D, FUse3D, SetUse3D, vcl::Default(true));
    VCL_PROPERTY(bool, HideReflex, FHideReflex, SetNoReflex, vcl::Default(false));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(ShowTextPress, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(40));
    VCL_PUBLISH(Height, vcl::Default(65));

protected:
    void PaintDisabled(vcl::TCanvas* c) override;
    void PaintOn(vcl::TCanvas* c) override;
    void PaintOff(vcl::TCanvas* c) override;
    void GetOnReg(HRGN& Rgn) override;
    void GetOffReg(HRGN& Rgn) override;

private:
    void GetWhere();
    void PaintLook(vcl::TCanvas* c, knobswitch::Look look);

    TColor FOnColor = TColor(0x003F00);
    TColor FOffColor = TColor(0x00003F);
    bool FUse3D = true;
    knobswitch::SlideGeometry FGeo;
    KnobColors FColors;
    KnobColorType FKnobColor = kcSilver;
    bool FHideReflex = false;
};
