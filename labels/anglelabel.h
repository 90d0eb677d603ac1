// TvAngleLabel: a caption turned by whole degrees about the centre of a square control,
// through a rotated TrueType font, optionally on a rotated background box, with the
// raised, sunken and drop-shadow effects of the 3D label.
#pragma once

#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "labels/biglabel.h"

using TvAngle = int; // 0..359, counter-clockwise degrees

// Where the rotated text and its background box go in a square of centre (cx, cy),
// for a caption of W x H pixels (unrotated extents) at cos cs and sin sn.
struct AngleLabelGeometry {
    POINT origin; // TextOut reference point
    POINT box[4]; // the background, 7 pixels wider and 5 taller than the text
};
AngleLabelGeometry AngleLabelLayout(int cx, int cy, int W, int H, double cs, double sn);

class TvAngleLabel : public vcl::TCustomLabel {
    VCL_CLASS(TvAngleLabel, vcl::TCustomLabel)
public:
    explicit TvAngleLabel(vcl::TComponent* AOwner);

    void SetDropShadowSize(int Value);
    void SetUseDropShadow(bool Value);
    void SetHighlightColor(TColor Value);
    void SetShadowColor(TColor Value);
    void SetRaised(bool Value);
    void SetUse3D(bool Value);
    TvAngle GetAngle() const { return FAngle; }
    void SetAngle(TvAngle Value);
    double GetCosine() const { return FCosine; }
    double GetSine() const { return FSine; }

    VCL_PROPERTY(int, DropShadowSize, FDropShadowSize, SetDropShadowSize, vcl::Default(2));
    VCL_PROPERTY(bool, UseDropShadow, FUseDropShadow, SetUseDropShadow, vcl::Default(false));
    VCL_PROPERTY(TColor, HighlightColor, FHighlightColor, SetHighlightColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, FShadowColor, SetShadowColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(bool, Raised, FRaised, SetRaised, vcl::Default(true));
    VCL_PROPERTY(bool, Use3D, FUse3D, SetUse3D, vcl::Default(false));
    VCL_PROPERTY(TvAngle, Angle, GetAngle, SetAngle, vcl::Default(0), vcl::Range(0, 359));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(Transparent, vcl::Default(true));
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);

protected:
    void Paint() override;
    // The square follows the caption and the font (text width + 16 on each side).
    void AdjustBounds() override;

private:
    // Text width of the caption on the canvas with the font it has now.
    int CanvasTextWidth();
    // Resizes to a square of the side; false when it already is one.
    bool SquareTo(int side);

    TvAngle FAngle = 0;
    double FCosine = 1.0;
    double FSine = 0.0;
    int FDropShadowSize = 2;
    bool FUseDropShadow = false;
    TColor FHighlightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    bool FRaised = true;
    bool FUse3D = false;
    labels::LabelBufferStore FBuffer;
};
