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
