// TvSplashForm: a splash picture shown on the screen while the form that owns it is
// created. When the form has been read, a framed bitmap appears centred on the screen
// as a rectangle, an ellipse or a circle; when the form paints for the first time, the
// splash is raised once more, stays MainFormDelay milliseconds and goes.
//
// The splash is a window of its own: a borderless topmost window outside the window
// manager's control, shaped to the splash region (and, with RealTransparent, to the
// bitmap's opaque pixels), on the X screen or the headless one. The delay is a one-shot
// timer, so the program keeps handling its messages meanwhile.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/user/user.h"

VCL_ENUM(vSplashStyleType, ssVRectangle, ssVEllipse, ssCircle);

// Blocks the calling thread for Milliseconds.
void Delay(std::uint16_t Milliseconds);

class TvSplashForm : public vcl::TComponent {
    VCL_CLASS(TvSplashForm, vcl::TComponent)
public:
    // Raises EComponentError "NoForm" without a form among its owners (outside the
    // form designer).
    explicit TvSplashForm(vcl::TComponent* AOwner);
    ~TvSplashForm() override;

    // Geometry and region of the splash for the screen and the bitmap; fires
    // OnBeforeShow, then OnShow. A region made before is freed.
    virtual void MakeSplash();
    // Paints the splash (shows its window).
    virtual void DoSplash();
    // Removes the splash: the screen below repaints, the region is freed.
    virtual void DoRemove();

    // The splash on the screen: SX, SY, SW, SH; the bitmap's offset BX, BY in it.
    RECT SplashRect() const { return RECT{FSX, FSY, FSX + FSW, FSY + FSH}; }
    POINT BitmapOffset() const { return POINT{FBX, FBY}; }
    HRGN Region() const { return FRegion; }
    HWND SplashWindow() const { return FWindow; }
    bool Done() const { return FDone; }

    vcl::TBitmap* GetBitMap() const { return FBitMap.get(); }
    void SetBitMap(vcl::TBitmap* Value);
    TColor GetTransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor Value);
    void SetAuto(bool Value);

    VCL_PROPERTY(vcl::TBitmap*, BitMap, GetBitMap, SetBitMap);
    VCL_PROPERTY(vSplashStyleType, Shape, FShape, FShape, vcl::Default(ssVRectangle));
    VCL_PROPERTY(TColor, Color, FColor, FColor, vcl::Default(TColor(clBtnFace)), vcl::AsColor());
    VCL_PROPERTY(bool, Fill, FFill, FFill, vcl::Default(true));
    VCL_PROPERTY(bool, Use3D, FUse3D, FUse3D, vcl::Default(true));
    VCL_PROPERTY(TColor, HighligtColor, FHighligtColor, FHighligtColor, vcl::Default(TColor(clBtnHighlight)), vcl::AsColor());
    VCL_PROPERTY(TColor, ShadowColor, FShadowColor, FShadowColor, vcl::Default(TColor(clBtnShadow)), vcl::AsColor());
    VCL_PROPERTY(bool, DrawFrame, FDrawFrame, FDrawFrame, vcl::Default(true));
    VCL_PROPERTY(TColor, FrameColor, FFrameColor, FFrameColor, vcl::Default(TColor(clFuchsia)), vcl::AsColor());
    VCL_PROPERTY(std::uint16_t, FrameThickness, FFrameThickness, FFrameThickness, vcl::Default(std::uint16_t(4)));
    VCL_PROPERTY(std::uint16_t, FrameMargin, FFrameMargin, FFrameMargin, vcl::Default(std::uint16_t(8)));
    VCL_PROPERTY(bool, AdjustforFrame, FAdjustforFrame, FAdjustforFrame, vcl::Default(true));
    VCL_PROPERTY(int, AddWidth, FAddWidth, FAddWidth, vcl::Default(0));
    VCL_PROPERTY(int, AddHeight, FAddHeight, FAddHeight, vcl::Default(0));
    VCL_PROPERTY(TColor, TransparentColor, GetTransparentColor, SetTransparentColor, vcl::Default(TColor(clWhite)), vcl::AsColor());
    VCL_PROPERTY(bool, AutoBackColor, FAutoBackColor, SetAuto, vcl::Default(false));
    VCL_PROPERTY(bool, RealTransparent, FRealTransparent, FRealTransparent, vcl::Default(false));
    VCL_PROPERTY(std::uint16_t, MainFormDelay, FMainFormDelay, FMainFormDelay, vcl::Default(std::uint16_t(500)));
    VCL_PROPERTY(bool, MoveSplashUp, FMoveSplashUp, FMoveSplashUp, vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnCreate);
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeShow);
    VCL_EVENT(vcl::TNotifyEvent, OnShow);
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeDelay);
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeClose);
    VCL_EVENT(vcl::TNotifyEvent, OnAfterClose);

protected:
    void Loaded() override;

private:
    // The form's first paint after MakeSplash: raise the splash again, then the delay.
    void FirstPaint();
    void EndDelay();
    void Hook();
    void FreeRegion();
    void DestroySplashWindow();
    // The picture of the splash, SW x SH, in the splash's own coordinates; the shape of
    // its window in the same coordinates (caller frees).
    void Render(vcl::TBitmap& picture);
    HRGN WindowShape();
    TColor BottomLeftPixel() const;

    HRGN FRegion = nullptr;
    int FSW = 0, FSH = 0, FSX = 0, FSY = 0;
    int FBX = 0, FBY = 0;
    bool FDone = true;
    std::uint16_t FMainFormDelay = 500;
    bool FFill = true;
    vSplashStyleType FShape = ssVRectangle;
    TColor FColor = TColor(clBtnFace);
    TColor FHighligtColor = TColor(clBtnHighlight);
    TColor FShadowColor = TColor(clBtnShadow);
    bool FDrawFrame = true;
    TColor FFrameColor = TColor(clFuchsia);
    std::uint16_t FFrameThickness = 4;
    std::uint16_t FFrameMargin = 8;
    bool FUse3D = true;
    std::unique_ptr<vcl::TBitmap> FBitMap;
    int FAddWidth = 0;
    int FAddHeight = 0;
    bool FAdjustforFrame = true;
    bool FMoveSplashUp = true;
    user::ScopedFilter FHook;
    vcl::TCustomForm* FForm = nullptr;
    bool FAutoBackColor = false;
    TColor FTransparentColor = TColor(clWhite);
    bool FRealTransparent = false;

    HWND FWindow = nullptr;                     // the splash window, while shown
    std::unique_ptr<vcl::TBitmap> FPicture;     // what it shows
    std::unique_ptr<vcl::TTimer> FDelay;        // the one-shot delay
};
