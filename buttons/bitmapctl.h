// TvBitmap shows a bitmap with an optional transparent colour and offers the bitmap
// effects as methods that change its picture in place; TvAnimated shows a horizontal
// strip of frames, as wide as the control each, one after another on a timer.
#pragma once

#include <cstdint>
#include <memory>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/graphics/graphics.h"

class TvBitmap : public vcl::TGraphicControl {
    VCL_CLASS(TvBitmap, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvBitmap, vcl::TGraphicControl)
public:
    explicit TvBitmap(vcl::TComponent* AOwner);
    ~TvBitmap() override;

    vcl::TBitmap* GetBitMap() const { return FBitMap.get(); }
    // Copies the bitmap, sizes the control to it (30 for a side that is then 0) and,
    // with AutoBackColor, takes the transparent colour from it.
    void SetBitMap(vcl::TBitmap* Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TColor GetTransparentColor() const { return FTransparentColor; }
    // Switches AutoBackColor off.
    void SetTransparentColor(TColor Value);
    bool GetAutoBackColor() const { return FAutoBackColor; }
    void SetAutoBackColor(bool Value);
    bool GetRealTransparent() const { return FRealTransparent; }
    void SetRealTransparent(bool Value);

    // The effects on the picture; each repaints. Those marked (*) first take the
    // transparent colour from the bitmap when AutoBackColor is set.
    void Darken(bool UseTransparent, TPercentType Percent);   // (*)
    void Lighten(bool UseTransparent, TPercentType Percent);  // (*)
    void GreyScale(bool UseTransparent);                      // (*)
    // Dots in the transparent colour, so the picture becomes see-through in a pattern.
    void Raster(TvRast Density);                              // (*)
    // Turns the picture about its centre into a picture of the control's size, filled
    // with the transparent colour where nothing turns to.
    void Rotate(int Angle);                                   // (*)
    void Flip();
    void Mirror();
    void ReplaceColor(TColor OldColor, TColor NewColor);
    // Black and white: to monochrome and back (a monochrome picture stays as it is).
    void BW();

    VCL_PROPERTY(vcl::TBitmap*, BitMap, GetBitMap, SetBitMap);
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(true));
    VCL_PROPERTY(TColor, TransparentColor, GetTransparentColor, SetTransparentColor, vcl::AsColor(),
                 vcl::Default(TColor(clWhite)));
    VCL_PROPERTY(bool, AutoBackColor, GetAutoBackColor, SetAutoBackColor, vcl::Default(false));
    VCL_PROPERTY(bool, RealTransparent, GetRealTransparent, SetRealTransparent, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(30));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);

protected:
    void Paint() override;
    // TransparentColor := the bitmap's bottom-left pixel, from its own last row.
    void TakeBackColor();
    // The index of the frame shown; only TvAnimated changes it.
    int FFrame = 0;

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);

    std::unique_ptr<vcl::TBitmap> FBitMap;
    bool FTransparent = true;
    TColor FTransparentColor = clWhite;
    bool FAutoBackColor = false;
    bool FRealTransparent = false;
    // The temporary bitmap of a paint that replaces the transparent colour, kept while
    // it matches the picture's size and direct colour format: that paint fills all of
    // it first, so only its size and format count.
    std::unique_ptr<vcl::TBitmap> FWork;
};

class TvAnimated : public TvBitmap {
    VCL_CLASS(TvAnimated, TvBitmap)
public:
    explicit TvAnimated(vcl::TComponent* AOwner);
    ~TvAnimated() override;

    int GetInterval() const { return FInterval; }
    // Restarts the timer with the new period while playing (none at 0 or below).
    void SetInterval(int Value);
    int GetFrame() const { return FFrame; }
    // A negative value shows the last frame, others count modulo FrameCount (a
    // FrameCount of 0 or below counts as 1); fires OnChangeFrame.
    void SetFrame(int Value);
    bool GetPlay() const { return FPlay; }
    void SetPlay(bool Value);

    // The frame step of the timer: one frame on (or back, with Reverse); a run that is
    // not looped stops on the last frame (on frame 0 going backwards).
    void TimeHit(vcl::TObject* Sender);
    // Whether the frame timer runs now, for tests.
    bool TimerRunning() const;

    VCL_PROPERTY(int, Interval, GetInterval, SetInterval);
    VCL_PROPERTY(int, FrameCount, FFrameCount, FFrameCount, vcl::Default(1));
    VCL_PROPERTY(int, Frame, GetFrame, SetFrame);
    VCL_PROPERTY(bool, Play, GetPlay, SetPlay);
    VCL_PROPERTY(bool, Reverse, FReverse, FReverse);
    VCL_PROPERTY(bool, Loop, FLoop, FLoop, vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnChangeFrame);

private:
    int Frames() const { return FFrameCount > 0 ? FFrameCount : 1; }
    // The timer is made once and then only started and stopped, so it is never freed
    // inside its own tick, whatever OnChangeFrame does to Interval or Play.
    void StartTimer();
    void StopTimer();

    int FInterval = 0;
    int FFrameCount = 1;
    bool FPlay = false;
    bool FReverse = false;
    bool FLoop = true;
    std::unique_ptr<vcl::TTimer> FTimer;
};
