// TvShapeBtn: a push button without a window whose outline is one of twelve shapes or a
// region the application supplies. It paints, hit-tests and presses only inside its
// region, so outside it the mouse reaches whatever lies below.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/controls.h"
#include "indicators/face_sprite.h"

VCL_ENUM(sbType, sbRectangle, sbUpTriangle, sbDnTriangle, sbLTriangle, sbRTriangle,
         sbTLTriangle, sbTRTriangle, sbBLTriangle, sbBRTriangle, sbPlus, sbMinus, sbCircle,
         sbOwnerDraw);

// Draws an owner-drawn button: Down while pressed, Region its outline (the button's).
using TsbDrawEvent =
    std::function<void(vcl::TObject* Sender, vcl::TCanvas* Canvas, bool Down, int Width,
                       int Height, HRGN Region, TColor Shadow, TColor Highlight)>;
// Supplies the outline of an owner-drawn button: Region comes in as 0; the handler
// leaves a region there (the button copies it; the handle stays the caller's) or 0.
using TsbGetRegEvent =
    std::function<void(vcl::TObject* Sender, HRGN& Region, int Width, int Height)>;

// The region of a fixed shape for a Width x Height button (sbOwnerDraw gives the
// rectangle); the caller owns it.
HRGN ShapeButtonRegion(sbType Shape, int Width, int Height);
// The face and bevel of a fixed shape on Canvas, the region filled first with the
// canvas's brush colour. sbOwnerDraw draws as sbRectangle, filling Region.
void DrawShapeButton(vcl::TCanvas* Canvas, sbType Shape, int Width, int Height, HRGN Region,
                     bool Down, TColor Shadow, TColor Highlight);

class TvShapeBtn : public vcl::TGraphicControl {
    VCL_CLASS(TvShapeBtn, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvShapeBtn, vcl::TGraphicControl)
public:
    explicit TvShapeBtn(vcl::TComponent* AOwner);
    ~TvShapeBtn() override;

    // Takes ownership of Region, deleting the current one; the next paint rebuilds the
    // region from the shape again.
    void SetRgn(HRGN Region);
    // The current region (owned by the button).
    HRGN GetRgn() const { return FRegion; }
    bool IsPressed() const { return FPressed; }

    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    char GetAcceleratorKey() const;
    void SetAcceleratorKey(char Value);
    sbType GetShape() const { return FShape; }
    void SetShape(sbType Value);
    TColor GetHighLightColor() const { return FHighLightColor; }
    void SetHighLightColor(TColor Value);
    TColor GetShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);

    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(false));
    VCL_PROPERTY(char, AcceleratorKey, GetAcceleratorKey, SetAcceleratorKey, vcl::Default(' '));
    VCL_PROPERTY(sbType, Shape, GetShape, SetShape, vcl::Default(sbRectangle));
    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHighLightColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(TsbGetRegEvent, OnGetRegion);
    VCL_EVENT(TsbDrawEvent, OnOwnerDraw);
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Height, vcl::Default(25));
    VCL_PUBLISH(Width, vcl::Default(25));
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);

    void Click() override;

protected:
    void Paint() override;
    // Rebuilds the region from the shape (and from OnGetRegion for sbOwnerDraw).
    virtual void RgnFromShape();
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

private:
    void CMHitTest(vcl::TMessage& Message);
    void CMDialogChar(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMChanged(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    bool Inside(int X, int Y) const;

    bool FTransparent = false;
    sbType FShape = sbRectangle;
    TColor FHighLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    // Empty, or "&" and the key.
    std::string FAccelerator = " ";
    HRGN FRegion = nullptr;
    bool FPressed = false;
    bool FTracking = false;
    bool FReleasing = false;

    // What a fixed shape's picture depends on besides the size (not used for owner
    // drawing); the pressed and the released picture are both kept.
    struct FaceKey {
        sbType shape = sbRectangle;
        bool pressed = false;
        TColor color = clNone, shadow = clNone, highlight = clNone;
        bool operator==(const FaceKey&) const = default;
    };
    TSpriteCache<FaceKey> FFaces;
    std::unique_ptr<vcl::TBitmap> FWork;
};
