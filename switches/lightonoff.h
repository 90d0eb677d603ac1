// TvnLightOnOff: a rocker switch as used for room lights, seen from above and the
// right: a raised body with top, right and bottom faces, a rocker whose upper or lower
// half is pressed in, and a small lamp in the rocker (OnColor while on, OffColor while
// off). Clicking the raised half toggles it.
#pragma once

#include <array>

#include "switches/onoff.h"

// The derived lengths of a light switch of size s (see GetWhere).
struct LightOnOffGeometry {
    int SW, SH;        // picture width and height
    int a, b, k, d, e, f;
};
LightOnOffGeometry LightOnOffLengths(int s);

class TvnLightOnOff : public TvnCustomOnOff {
    VCL_CLASS(TvnLightOnOff, TvnCustomOnOff)
public:
    explicit TvnLightOnOff(vcl::TComponent* AOwner);

    // Raises the size to the picture's minimum, then rebuilds geometry and regions.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TvnOnOffSize GetSize() const { return FSize; }
    void SetSize(TvnOnOffSize Value);
    TColor GetOnCol() const { return FOnColor; }
    void SetOnCol(TColor Value);
    TColor GetOffCol() const { return FOffColor; }
    void SetOffCol(TColor Value);

    // The geometry of the current size and bounds, and the picture's top left.
    const LightOnOffGeometry& Lengths() const { return FG; }

    VCL_PROPERTY(TvnOnOffSize, Size, GetSize, SetSize, vcl::Default(1), vcl::Range(1, 3));
    VCL_PROPERTY(TColor, OnColor, GetOnCol, SetOnCol, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, OffColor, GetOffCol, SetOffCol, vcl::AsColor(), vcl::Default(TColor(clGreen)));
    VCL_PUBLISH(GlyphAlign);
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(ShowTextPress, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(45));
    VCL_PUBLISH(Height, vcl::Default(60));

protected:
    void PaintDisabled(vcl::TCanvas* c) override;
    void PaintOn(vcl::TCanvas* c) override;
    void PaintOff(vcl::TCanvas* c) override;
    void GetOnReg(HRGN& Rgn) override;
    void GetOffReg(HRGN& Rgn) override;

private:
    // Computes the lengths, the picture's place and the caption rectangle.
    void GetWhere();
    // The point (X0 + x, Y0 + y).
    vcl::TPoint P(int x, int y) const { return vcl::TPoint{FPicLeft + x, FPicTop + y}; }
    // A black-pen polygon of the picture with the given brush.
    void Poly(vcl::TCanvas* c, TColor brush, std::initializer_list<vcl::TPoint> pts);
    void PaintOutline(vcl::TCanvas* c);
    HRGN Region(std::initializer_list<vcl::TPoint> pts);

    TvnOnOffSize FSize = 1;
    TColor FOnColor = clLime;
    TColor FOffColor = clGreen;
    LightOnOffGeometry FG{};
    std::array<vcl::TPoint, 5> FPolygon{};
};
