// TImage: a graphic control that shows a picture. Stretch scales it to the control
// (Proportional keeps its aspect, never growing it past its own size), Center puts it in
// the middle, otherwise it sits at the top-left corner, cut by the bounds; Transparent
// draws a bitmap without its transparent colour; AutoSize fits the control to the picture.
#pragma once

#include <memory>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"

namespace vcl {

class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool Value);
    bool GetProportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Where the picture is drawn, in client coordinates.
    TRect DestRect();

    VCL_PROPERTY(bool, AutoSize, GetAutoSize, SetAutoSize, vcl::Default(false));
    VCL_PROPERTY(bool, Center, GetCenter, SetCenter, vcl::Default(false));
    // Kept from form files: pictures are drawn whole.
    VCL_PROPERTY(
        bool, IncrementalDisplay, FIncrementalDisplay, FIncrementalDisplay, vcl::Default(false));
    VCL_PROPERTY(TPicture*, Picture, GetPicture, SetPicture);
    VCL_PROPERTY(bool, Proportional, GetProportional, SetProportional, vcl::Default(false));
    VCL_PROPERTY(bool, Stretch, GetStretch, SetStretch, vcl::Default(false));
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(105));
    VCL_PUBLISH(Height, vcl::Default(105));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Margins);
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
    VCL_PUBLISH(OnStartDrag);

protected:
    void Paint() override;
    void Loaded() override;

private:
    void PictureChanged();

    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FIncrementalDisplay = false;
    bool FProportional = false;
    bool FStretch = false;
    bool FTransparent = false;
};

} // namespace vcl
