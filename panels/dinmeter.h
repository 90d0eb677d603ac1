// TvnDinMeter: a square quadrant meter. The needle pivots near the lower-right corner
// and sweeps a quarter turn from the left (Min) to straight up (Max) over eleven ticks,
// inside a bevelled frame with a round hub; two free captions and a face picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/face_cache.h"

// Which of the eleven ticks are major (thick, with a number).
VCL_ENUM(vnScaleType, st0, st2, st3, st6, st11);
using vnDecNum = std::uint8_t; // 0..5
using vnOffSetNumber = std::uint8_t; // 0..50
using vnOffSetDot = std::uint8_t; // 0..50
using vnFrameWidth = std::uint8_t; // 4..25

// Whether tick i (0..10) of a scale type is major.
bool DinMeterMajorTick(vnScaleType type, int i);
// The eleven scale numbers from min by (max - min) / 10, accumulated as they are drawn,
// with the given decimals; none for an empty range.
std::vector<std::string> DinMeterScaleTexts(int min, int max, vnDecNum decimals);

class TvnDinMeter : public vcl::TCustomPanel {
    VCL_CLASS(TvnDinMeter, vcl::TCustomPanel)
    VN_MESSAGE_MAP(TvnDinMeter, vcl::TCustomPanel)
public:
    explicit TvnDinMeter(vcl::TComponent* AOwner);
    // The picture and both caption fonts are held by unique_ptr and die with the control, so
    // pointers taken from GetBitmap, GetCapFont1 or GetCapFont2 must not outlive it.
    ~TvnDinMeter() override;

    // Width rules: at least 40, and the height always follows it.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // (Value - Min) * 100 div (Max - Min); 0 for an empty range.
    int GetPercent() const;

    int GetMin() const { return FMin; }
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    void SetMax(int Value);
    int GetValue() const { return FValue; }
    void SetValue(int Value);
    // Several accessors are named differently from the property they serve: GetDS is DrawScale,
    // GetMoveDot is OffSetDots, GetMoveTal is OffSetNumbers and GetCapX is Caption2X. Search for
    // both names before changing one.
    bool GetDS() const { return FDrawScale; }
    void SetDS(bool Value);
    vnScaleType GetScale() const { return FScaleType; }
    void SetScale(vnScaleType Value);
    vnDecNum GetDec() const { return FDigitsAfterPoint; }
    void SetDec(vnDecNum Value);
    TColor GetScaleColor() const { return FScaleColor; }
    void SetScaleColor(TColor Value);
    vnOffSetDot GetMoveDot() const { return FOffSetDots; }
    void SetMoveDot(vnOffSetDot Value);
    vnOffSetDot GetDotLength() const { return FDotLength; }
    void SetDotLength(vnOffSetDot Value);
    vnOffSetNumber GetMoveTal() const { return FOffSetNumbers; }
    void SetMoveTal(vnOffSetNumber Value);
    // The length is unsigned, so a negative int passed to SetNeedle wraps before the setter sees
    // it: -1 arrives as 4294967295.
    std::uint32_t GetNeedle() const { return FNeedleLength; }
    void SetNeedle(std::uint32_t Value);
    TColor GetNeedleColor() const { return FNeedleColor; }
    void SetNeedleColor(TColor Value);
    // The control keeps ownership of the returned bitmap; a caller must not delete it.
    vcl::TBitmap* GetBitmap() const { return FFaceBitmap.get(); }
    void SetBitmap(vcl::TBitmap* Value);
    // The 1 x 1 stand-in for no picture is not written to form files.
    bool IsPictureStored() const;
    TColor GetFrame() const { return FFrameColor; }
    void SetFrame(TColor Value);
    vnFrameWidth GetFrameW() const { return FFrameWidth; }
    void SetFrameW(vnFrameWidth Value);
    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    TColor GetShadow() const { return FShadowColor; }
    void SetShadow(TColor Value);
    TColor GetHigh() const { return FHighLightColor; }
    void SetHigh(TColor Value);
    std::string GetCap1() const { return FCaption1; }
    void SetCap1(const std::string& Value);
    // Lent, not given away. Edits made to the font object itself do not pass through SetCapFont1;
    // they reach the control by the font's change handler, CaptionFontChange.
    vcl::TFont* GetCapFont1() const { return FCaption1Font.get(); }
    void SetCapFont1(vcl::TFont* Value);
    std::string GetCap2() const { return FCaption2; }
    void SetCap2(const std::string& Value);
    vcl::TFont* GetCapFont2() const { return FCaption2Font.get(); }
    void SetCapFont2(vcl::TFont* Value);
    std::uint32_t GetCapX() const { return FCaption2X; }
    void SetCapX(std::uint32_t Value);
    std::uint32_t GetCapY() const { return FCaption2Y; }
    void SetCapY(std::uint32_t Value);

    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(100));
    VCL_PROPERTY(int, Value, GetValue, SetValue, vcl::Default(0));
    VCL_PROPERTY(bool, DrawScale, GetDS, SetDS, vcl::Default(true));
    VCL_PROPERTY(vnScaleType, ScaleType, GetScale, SetScale, vcl::Default(st3));
    // vnDecNum is a plain byte that can hold 0 to 255, so the type does not enforce the limit. The
    // 0 to 5 range is stated here, for the property.
    VCL_PROPERTY(vnDecNum, DigitsAfterPoint, GetDec, SetDec, vcl::Default(0), vcl::Range(0, 5));
    VCL_PROPERTY(TColor, ScaleColor, GetScaleColor, SetScaleColor, vcl::AsColor(),
        vcl::Default(TColor(clBlue)));
    VCL_PROPERTY(
        vnOffSetDot, OffSetDots, GetMoveDot, SetMoveDot, vcl::Default(9), vcl::Range(0, 50));
    VCL_PROPERTY(
        vnOffSetDot, DotLength, GetDotLength, SetDotLength, vcl::Default(4), vcl::Range(0, 50));
    VCL_PROPERTY(
        vnOffSetNumber, OffSetNumbers, GetMoveTal, SetMoveTal, vcl::Default(15), vcl::Range(0, 50));
    VCL_PROPERTY(std::uint32_t, NeedleLength, GetNeedle, SetNeedle, vcl::Default(72));
    VCL_PROPERTY(TColor, NeedleColor, GetNeedleColor, SetNeedleColor, vcl::AsColor(),
        vcl::Default(TColor(clRed)));
    // Color has no field in this class because it is inherited. The white default therefore has to
    // agree with the colour the control has after construction, not with an initializer below.
    VCL_PUBLISH(Color, vcl::Default(TColor(clWhite)));
    // A picture has no simple default value to compare with, so the predicate decides whether it
    // is written.
    VCL_PROPERTY(vcl::TBitmap*, FaceBitmap, GetBitmap, SetBitmap,
        vcl::Stored(&TvnDinMeter::IsPictureStored));
    VCL_PROPERTY(
        TColor, FrameColor, GetFrame, SetFrame, vcl::AsColor(), vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(
        vnFrameWidth, FrameWidth, GetFrameW, SetFrameW, vcl::Default(6), vcl::Range(4, 25));
    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(TColor, ShadowColor, GetShadow, SetShadow, vcl::AsColor(),
        vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(TColor, HighLightColor, GetHigh, SetHigh, vcl::AsColor(),
        vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(std::string, Caption1, GetCap1, SetCap1);
    VCL_PROPERTY(vcl::TFont*, Caption1Font, GetCapFont1, SetCapFont1);
    VCL_PROPERTY(std::string, Caption2, GetCap2, SetCap2);
    VCL_PROPERTY(vcl::TFont*, Caption2Font, GetCapFont2, SetCapFont2);
    // Only the second caption has position properties in this class; there is no matching pair for
    // Caption1.
    VCL_PROPERTY(std::uint32_t, Caption2X, GetCapX, SetCapX, vcl::Default(10));
    VCL_PROPERTY(std::uint32_t, Caption2Y, GetCapY, SetCapY, vcl::Default(80));
    VCL_PUBLISH(Font);
    // Width and Height share one default because the meter is square; a different default for one
    // of them would contradict SetBounds, which derives the height from the width.
    VCL_PUBLISH(Width, vcl::Default(100));
    VCL_PUBLISH(Height, vcl::Default(100));
    // VCL_EVENT adds an event to this class, while the VCL_PUBLISH lines expose members that a
    // base class already has.
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Hint);
    // False goes with the white Color default: a control that follows its parent's colour would
    // not keep its own.
    VCL_PUBLISH(ParentColor, vcl::Default(false));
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
    VCL_PUBLISH(OnStartDrag);

protected:
    void Loaded() override;
    void Paint() override;
    // The drawing is split into virtual steps, so a descendant can replace the face, needle or
    // frame alone. Each step receives its canvas and should draw on that one, not on the control's
    // own Canvas, as the caller may pass another surface.
    virtual void PaintFace(vcl::TCanvas* c);
    virtual void PaintNeedle(vcl::TCanvas* c);
    virtual void PaintFrame(vcl::TCanvas* c);

private:
    // These handlers are reached through the message map declared at the top of the class, so a
    // new one needs an entry there as well as a declaration here.
    void CMFontChange(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);
    // The caption fonts' change handler (not FontChange: X11 headers define that name).
    void CaptionFontChange(vcl::TObject* Sender);
    // Paints the picture, if any, over the whole W x H of the canvas.
    void PaintPicture(vcl::TCanvas* c, int W, int H);

    // The three values belong together: with Min 20, Max 60 and Value 30, GetPercent gives (30 -
    // 20) * 100 div 40 = 25.
    int FMin = 0;
    int FMax = 100;
    int FValue = 0;
    bool FDrawScale = true;
    vnScaleType FScaleType = st3;
    // Ranges that do not divide by ten need decimals. From 0 to 100 the scale step is 10 and 0
    // digits are enough; from 0 to 5 it is 0.5, which needs 1.
    vnDecNum FDigitsAfterPoint = 0;
    TColor FScaleColor = clBlue;
    vnOffSetDot FOffSetDots = 9;
    vnOffSetDot FDotLength = 4;
    vnOffSetNumber FOffSetNumbers = 15;
    std::uint32_t FNeedleLength = 72;
    TColor FNeedleColor = clRed;
    std::unique_ptr<vcl::TBitmap> FFaceBitmap;
    // The frame, shadow and highlight start as system colours and so follow the desktop scheme,
    // unlike the fixed blue scale and red needle.
    TColor FFrameColor = clBtnFace;
    vnFrameWidth FFrameWidth = 6;
    bool FSteelLook = false;
    TColor FShadowColor = clBtnShadow;
    TColor FHighLightColor = clBtnHighlight;
    std::string FCaption1;
    // Each caption has a font object of its own, separate from the other's and from the inherited
    // Font.
    std::unique_ptr<vcl::TFont> FCaption1Font;
    std::string FCaption2;
    std::unique_ptr<vcl::TFont> FCaption2Font;
    std::uint32_t FCaption2X = 10;
    std::uint32_t FCaption2Y = 80;
    std::unique_ptr<vcl::TBitmap> FWork; // the picture at the control's size

    // Everything the picture depends on besides the size, while no face picture is set
    // (a picture may be drawn on in place: a meter with one paints each time).
    struct FaceKey {
        TColor color = clNone;
        int min = 0, max = 0, value = 0;
        bool drawScale = false;
        vnScaleType scaleType = st3;
        vnDecNum digits = 0;
        TColor scaleColor = clNone;
        vnOffSetDot offSetDots = 0, dotLength = 0;
        vnOffSetNumber offSetNumbers = 0;
        std::uint32_t needleLength = 0;
        TColor needleColor = clNone, frameColor = clNone;
        vnFrameWidth frameWidth = 0;
        bool steel = false;
        TColor shadow = clNone, highlight = clNone;
        std::string caption1, caption2;
        std::uint32_t caption2X = 0, caption2Y = 0;
        TFontLook font, font1, font2;
        bool operator==(const FaceKey&) const = default;
    };
    TFaceCache<FaceKey> FFace;
    void PaintAll(vcl::TCanvas* c, int W, int H);
};
