// TvGauge: a horizontal progress bar inside panel-style bevels, a frame and a margin,
// filled from the left as one bar or as a row of LED blocks, optionally with a tiled
// picture instead of a plain colour, and with a caption drawn inverted over the bar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"

// Which numbers the caption template receives, in this order.
VCL_ENUM(gaCaptionStyle, gaPctBar, gaTotalBar, gaTotPct, gaPctTot);

// What one paint of a gauge draws: the chain of bevels, frame and margin, the fill and
// the caption text (already formatted; empty for none).
struct GaugeLook {
    int width = 75, height = 30;
    vcl::TBevelCut bevelOuter = vcl::bvRaised;
    vcl::TBevelCut bevelInner = vcl::bvNone;
    int bevelWidth = 1;
    int frameWidth = 0;
    int margin = 1;
    TColor color = clBtnFace;
    TColor barColor = clFuchsia;
    int numberOfLed = 0;   // 0 or less: one continuous bar
    int spaceBetweenLed = 1;
    std::int64_t value = 0, min = 0, max = 100;
    std::string caption;
    vcl::TFont* font = nullptr;       // the caption's font, or the canvas's own
    vcl::TBitmap* bar = nullptr;      // the tiled glyph, or nullptr / empty for BarColor
};

// The bar area inside bevels, frame and margin (may be empty on a small control).
RECT GaugeBarArea(const GaugeLook& look);
// The percentage of Min..Max the value stands for, 0..100; 0 for an empty range.
int GaugePercent(std::int64_t value, std::int64_t min, std::int64_t max);
// The right end of the filled part of an area, kept within the area.
int GaugeFillEnd(const RECT& area, std::int64_t value, std::int64_t min, std::int64_t max);
// The caption text for a template and style; raises EConvertError for a template that
// does not fit the style's arguments.
std::string GaugeCaptionText(const std::string& templ, gaCaptionStyle style, int value,
                             int percent);
// Paints a whole gauge on a canvas at (0, 0).
void PaintGauge(vcl::TCanvas* canvas, const GaugeLook& look);
// Makes bar a W x H tiling of glyph, or empty (width 0) when the glyph is empty.
void TileGaugeGlyph(vcl::TBitmap* bar, vcl::TBitmap* glyph, int W, int H);

class TvGauge : public vcl::TGraphicControl {
    VCL_CLASS(TvGauge, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvGauge, vcl::TGraphicControl)
public:
    explicit TvGauge(vcl::TComponent* AOwner);
    ~TvGauge() override;

    int GetMin() const { return FMin; }
    // Stores, then applies SetMax with the current Max. While loading both store what
    // they are given; Loaded checks them once.
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    // Max stays above Min (Min + 1 otherwise, saturating at the top of the int range).
    void SetMax(int Value);
    int GetValue() const { return FValue; }
    void SetValue(int Value);
    std::uint8_t GetPercent() const;
    void SetPercent(std::uint8_t Value);
    int GetNumberOfLed() const { return FNumberOfLed; }
    void SetledSpace(int Value);
    std::uint8_t GetSpaceBetweenLed() const { return FSpaceBetweenLed; }
    void SetLedThick(std::uint8_t Value);
    TColor GetBarColor() const { return FBarColor; }
    void SetBarColor(TColor Value);
    vcl::TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetBitmap(vcl::TBitmap* Value);
    std::string GetCaption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    gaCaptionStyle GetCaptionStyle() const { return FCaptionStyle; }
    void SetCaptionStyle(gaCaptionStyle Value);
    vcl::TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(vcl::TBevelCut Value);
    vcl::TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(vcl::TBevelCut Value);
    vcl::TBevelWidth GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(vcl::TBevelWidth Value);   // below 1 becomes 1
    std::uint8_t GetFrameWidth() const { return FFrameWidth; }
    void SetfWidth(std::uint8_t Value);
    std::uint8_t GetMargin() const { return FMargin; }
    void SetMargin(std::uint8_t Value);

    // Calls SetValue with Value + Delta (kept within the int range).
    virtual void AddValue(int Delta);

    // The tiled glyph the bar shows (width 0 without a glyph), and the caption text
    // of the last paint, for tests.
    vcl::TBitmap* BarBitmap() const { return FBar.get(); }
    const std::string& PaintedCaption() const { return FCaptionText; }

    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(100));
    VCL_PROPERTY(int, Value, GetValue, SetValue, vcl::Default(0));
    VCL_PROPERTY(std::uint8_t, Percent, GetPercent, SetPercent, vcl::NotStored());
    VCL_PROPERTY(int, NumberOfLed, GetNumberOfLed, SetledSpace, vcl::Default(0));
    VCL_PROPERTY(std::uint8_t, SpaceBetweenLed, GetSpaceBetweenLed, SetLedThick, vcl::Default(1));
    VCL_PROPERTY(TColor, BarColor, GetBarColor, SetBarColor, vcl::AsColor(),
                 vcl::Default(TColor(clFuchsia)));
    VCL_PROPERTY(vcl::TBitmap*, Glyph, GetGlyph, SetBitmap);
    VCL_PROPERTY(std::string, Caption, GetCaption, SetCaption);
    VCL_PROPERTY(gaCaptionStyle, CaptionStyle, GetCaptionStyle, SetCaptionStyle,
                 vcl::Default(gaPctBar));
    VCL_PROPERTY(vcl::TBevelCut, BevelOuter, GetBevelOuter, SetBevelOuter,
                 vcl::Default(vcl::bvRaised));
    VCL_PROPERTY(vcl::TBevelCut, BevelInner, GetBevelInner, SetBevelInner,
                 vcl::Default(vcl::bvNone));
    VCL_PROPERTY(int, BevelWidth, GetBevelWidth, SetBevelWidth, vcl::Default(1));
    VCL_PROPERTY(std::uint8_t, FrameWidth, GetFrameWidth, SetfWidth, vcl::Default(0));
    VCL_PROPERTY(std::uint8_t, Margin, GetMargin, SetMargin, vcl::Default(1));
    VCL_PROPERTY(bool, DrawOnlyWhenPCTChange, FDrawOnlyWhenPCTChange, FDrawOnlyWhenPCTChange,
                 vcl::Default(false));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ShowHint, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(75));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnMinimum);
    VCL_EVENT(vcl::TNotifyEvent, OnMaximum);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);

protected:
    void Loaded() override;
    void Paint() override;
    // Rebuilds the bar bitmap from the glyph at the control's size.
    virtual void DoTheBitmap();
    virtual void CallMinimum();
    virtual void CallMaximum();

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);

    int FMin = 0;
    int FMax = 100;
    int FValue = 0;
    int FNumberOfLed = 0;
    std::uint8_t FSpaceBetweenLed = 1;
    TColor FBarColor = clFuchsia;
    std::unique_ptr<vcl::TBitmap> FGlyph;
    std::unique_ptr<vcl::TBitmap> FBar;
    std::string FCaption;
    std::string FCaptionText;
    gaCaptionStyle FCaptionStyle = gaPctBar;
    vcl::TBevelCut FBevelOuter = vcl::bvRaised;
    vcl::TBevelCut FBevelInner = vcl::bvNone;
    vcl::TBevelWidth FBevelWidth = 1;
    std::uint8_t FFrameWidth = 0;
    std::uint8_t FMargin = 1;
    bool FDrawOnlyWhenPCTChange = false;
};
