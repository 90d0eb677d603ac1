// TvnPushOnOff: a two-button panel switch. A raised plate with two round push buttons
// one above the other, the upper one for on (marked with a bar), the lower one for off
// (marked with a ring), and a small lamp in the plate's upper left corner. The button
// that switches to the other state is the active one; it is drawn pressed in while held.
#pragma once

#include "switches/onoff.h"

// The geometry of a push switch of size s: button diameter r, plate SW x SH, spacing v,
// button offset bx, shading length k and symbol inset q.
struct PushOnOffGeometry {
    int r, SW, SH, v, bx, k, q;
};
PushOnOffGeometry PushOnOffLengths(int s);

class TvnPushOnOff : public TvnCustomOnOff {
    VCL_CLASS(TvnPushOnOff, TvnCustomOnOff)
public:
    explicit TvnPushOnOff(vcl::TComponent* AOwner);

    // Raises the size to the plate's minimum, then rebuilds geometry and regions.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TvnOnOffSize GetSize() const { return FSize; }
    void SetSize(TvnOnOffSize Value);
    TColor GetOnCol() const { return FOnColor; }
    void SetOnCol(TColor Value);
    TColor GetOffCol() const { return FOffColor; }
    void SetOffCol(TColor Value);
    TColor GetOnBtnCol() const { return FOnBtnColor; }
    void SetOnBtnCol(TColor Value);
    TColor GetOffBtnCol() const { return FOffBtnColor; }
    void SetOffBtnCol(TColor Value);
    TColor GetSColor() const { return FSymbolColor; }
    void SetSColor(TColor Value);
    bool GetSymbol() const { return FUseSymbols; }
    void SetSymbol(bool Value);
    bool GetUse3D() const { return FUse3D; }
    void SetUse3D(bool Value);

    const PushOnOffGeometry& Lengths() const { return FG; }
    // The sockets of the on (upper) and the off (lower) button.
    vcl::TRect UpperSocket() const;
    vcl::TRect LowerSocket() const;

    VCL_PROPERTY(TvnOnOffSize, Size, GetSize, SetSize, vcl::Default(1), vcl::Range(1, 3));
    VCL_PROPERTY(TColor, OnColor, GetOnCol, SetOnCol, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, OffColor, GetOffCol, SetOffCol, vcl::AsColor(), vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(TColor, OnBtnColor, GetOnBtnCol, SetOnBtnCol, vcl::AsColor(),
                 vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(TColor, OffBtnColor, GetOffBtnCol, SetOffBtnCol, vcl::AsColor(),
                 vcl::Default(TColor(clMaroon)));
    VCL_PROPERTY(TColor, SymbolColor, GetSColor, SetSColor, vcl::AsColor(), vcl::Default(TColor(clWhite)));
    VCL_PROPERTY(bool, UseSymbols, GetSymbol, SetSymbol, vcl::Default(true));
    VCL_PROPERTY(bool, Use3D, GetUse3D, SetUse3D, vcl::Default(true));
    VCL_PUBLISH(GlyphAlign);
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
    // The plate (when Use3D) and both sockets: the sockets' left x, the upper socket's
    // top and bottom y, the lower socket's top y, the right x, the lower bottom y.
    void PaintCommon(vcl::TCanvas* c, int x1, int y1, int y2, int y3, int x2, int y4);
    // The black holes of both buttons.
    void PaintHoles(vcl::TCanvas* c);
    // The black and then the shadow shading arcs of both sockets.
    void PaintShading(vcl::TCanvas* c);
    // The bar on the on button, at x = X0 + bx + r div 2 + dx.
    void PaintBar(vcl::TCanvas* c, int dx);
    // The ring on the off button: its socket inset by (l, r).
    void PaintRing(vcl::TCanvas* c, int l, int r);
    void PaintLamp(vcl::TCanvas* c, TColor col);
    // The pressed-in button in socket S: inset (4, 3) and the highlight arc on S inset (1, 2).
    void PaintPressed(vcl::TCanvas* c, const vcl::TRect& S);

    TColor FSymbolColor = clWhite;
    TvnOnOffSize FSize = 1;
    bool FUse3D = true;
    TColor FOnColor = clLime;
    TColor FOffColor = clGreen;
    TColor FOnBtnColor = clGreen;
    TColor FOffBtnColor = clMaroon;
    bool FUseSymbols = true;
    PushOnOffGeometry FG{};
};
