// TvTileMap and TvNWTileMap fill their area with a bitmap repeated as tiles from the
// top-left corner, like a wallpaper. TvTileMap is a windowed container for other
// controls; TvNWTileMap is a graphic control that can let mouse clicks pass through.
#pragma once

#include <memory>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"

// Draws Bitmap at (0, 0), (0, bh), ..., (bw, 0), ... while x < Width and y < Height
// (columns outer, rows inner), only the tiles that reach into the canvas's clip
// rectangle; the last column and row are cut by the canvas (a control's ends at its
// size). Nothing for an empty bitmap.
void PaintTiles(vcl::TCanvas* Canvas, vcl::TBitmap* Bitmap, int Width, int Height);

class TvTileMap : public vcl::TCustomControl {
    VCL_CLASS(TvTileMap, vcl::TCustomControl)
public:
    explicit TvTileMap(vcl::TComponent* AOwner);
    ~TvTileMap() override;

    vcl::TBitmap* GetBitmap() const { return FBitmap.get(); }
    void SetBitmap(vcl::TBitmap* Value);

    VCL_PROPERTY(vcl::TBitmap*, Bitmap, GetBitmap, SetBitmap);
    VCL_PUBLISH(Width, vcl::Default(30));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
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
    // Adds WS_EX_TRANSPARENT to the window's extended style.
    void CreateParams(vcl::TCreateParams& Params) override;
    void Paint() override;

private:
    std::unique_ptr<vcl::TBitmap> FBitmap;
};

class TvNWTileMap : public vcl::TGraphicControl {
    VCL_CLASS(TvNWTileMap, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvNWTileMap, vcl::TGraphicControl)
public:
    explicit TvNWTileMap(vcl::TComponent* AOwner);
    ~TvNWTileMap() override;

    vcl::TBitmap* GetBitmap() const { return FBitmap.get(); }
    void SetBitmap(vcl::TBitmap* Value);

    VCL_PROPERTY(vcl::TBitmap*, Bitmap, GetBitmap, SetBitmap);
    // When set, the control answers hit tests with 0: the mouse reaches what is below.
    VCL_PROPERTY(bool, PassMouseOn, FPassMouseOn, FPassMouseOn, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(30));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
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
    void CMHitTest(vcl::TMessage& Message);

    std::unique_ptr<vcl::TBitmap> FBitmap;
    bool FPassMouseOn = false;
};
