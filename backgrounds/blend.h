// Colour gradients drawn as solid bands (horizontal progression, vertical progression,
// or rings closing in on the centre), the free function that paints them on a device
// context, and the two blend-paint controls built on it.
#pragma once

#include <cstdint>

#include "foundation/vcl/controls/controls.h"
#include "indicators/face_cache.h"

VCL_ENUM(gradType, gHorz, gVert, gCenter);

// The colour-step cache: the start colour's red, green and blue and the differences of
// the end colour's from them. System colours are resolved to RGB first.
struct TGradSteps {
    std::int16_t R0 = 0, G0 = 0, B0 = 0;
    std::int16_t DR = 0, DG = 0, DB = 0;
    bool operator==(const TGradSteps&) const = default;
};

// What a blend paint's picture depends on besides its size.
struct TBlendFaceKey {
    bool steel = false;
    gradType fill = gVert;
    TGradSteps steps;
    int bands = 0;
    bool operator==(const TBlendFaceKey&) const = default;
};
TGradSteps GradSteps(TColor StartColor, TColor EndColor);

// The colour of step i of n: each component c0 + MulDiv(i, dc, n) in 16 bits, its low
// 8 bits used. Computed in 64 bits; a divisor below 1 is taken as 1.
TColor GradStepColor(const TGradSteps& Steps, std::int64_t i, std::int64_t n);

// Paints Bands + 1 colour steps from the start colour to the end colour over Area.
// Stripes divide SizeW x SizeH pixels from Area's top-left corner (gHorz: columns
// MulDiv(i, SizeW, Bands + 1), gVert: rows); rings fill Area itself, their step
// count and widths taken from SizeW div 2 and SizeH div 2. More bands than pixels
// are painted pixel row by row (column by column) with the band each one falls in:
// the same picture for any count up to 2^31 - 1. A negative Bands paints nothing;
// 0 paints the start colour. Each band is a solid brush made, used and deleted.
void PaintGradient(HDC DC, const RECT& Area, int SizeW, int SizeH, gradType FillType,
                   const TGradSteps& Steps, int Bands);
// The same with the stripes over the whole of Area.
void PaintGradient(HDC DC, const RECT& Area, gradType FillType, const TGradSteps& Steps,
                   int Bands);

// A windowed area (other controls may sit on it) filled with a gradient or the steel
// pattern.
class TvBlendPaint : public vcl::TCustomControl {
    VCL_CLASS(TvBlendPaint, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvBlendPaint, vcl::TCustomControl)
public:
    explicit TvBlendPaint(vcl::TComponent* AOwner);
    ~TvBlendPaint() override;

    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    gradType GetFillType() const { return FFillType; }
    void SetFillType(gradType Value);
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    int GetBands() const { return FBands; }
    void SetBands(int Value);
    const TGradSteps& Steps() const { return FSteps; }

    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(gradType, FillType, GetFillType, SetFillType, vcl::Default(gVert));
    VCL_PUBLISH(Color, vcl::Default(TColor(0xFF00FF)));
    VCL_PROPERTY(TColor, EndColor, GetEndColor, SetEndColor, vcl::AsColor(), vcl::Default(TColor(0)));
    VCL_PROPERTY(int, Bands, GetBands, SetBands, vcl::Default(255));
    VCL_PUBLISH(Width, vcl::Default(30));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);

protected:
    void Paint() override;

private:
    void CMColorChanged(vcl::TMessage& Message);

    bool FSteelLook = false;
    gradType FFillType = gVert;
    TColor FEndColor = 0;
    int FBands = 255;
    TGradSteps FSteps;
    TFaceCache<TBlendFaceKey> FFace;
};

// The same fill without a window; with PassMouseOn the mouse acts on what lies below.
class TvNWBlendPaint : public vcl::TGraphicControl {
    VCL_CLASS(TvNWBlendPaint, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvNWBlendPaint, vcl::TGraphicControl)
public:
    explicit TvNWBlendPaint(vcl::TComponent* AOwner);
    ~TvNWBlendPaint() override;

    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    gradType GetFillType() const { return FFillType; }
    void SetFillType(gradType Value);
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    int GetBands() const { return FBands; }
    void SetBands(int Value);
    const TGradSteps& Steps() const { return FSteps; }

    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(gradType, FillType, GetFillType, SetFillType, vcl::Default(gVert));
    VCL_PUBLISH(Color, vcl::Default(TColor(0xFF00FF)));
    VCL_PROPERTY(TColor, EndColor, GetEndColor, SetEndColor, vcl::AsColor(), vcl::Default(TColor(0)));
    VCL_PROPERTY(int, Bands, GetBands, SetBands, vcl::Default(255));
    VCL_PROPERTY(bool, PassMouseOn, FPassMouseOn, FPassMouseOn, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(30));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);

protected:
    void Paint() override;

private:
    void CMColorChanged(vcl::TMessage& Message);
    void CMHitTest(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);

    bool FSteelLook = false;
    gradType FFillType = gVert;
    TColor FEndColor = 0;
    int FBands = 255;
    bool FPassMouseOn = false;
    TGradSteps FSteps;
    TFaceCache<TBlendFaceKey> FFace;
};
