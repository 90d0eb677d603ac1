// TvnSpectrum: a row of up to 100 vertical bars, one per channel, each as tall as its
// channel's value within Min..Max, with a cap on top, optional gaps between the bars
// and an optional LED look (every odd pixel row in the face colour).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/face_cache.h"

// The number of channels shown, 1..100, and the cap height in pixels, 2..10.
using SpectrumNumber = std::uint8_t;
using SpectrumTop = std::uint8_t;

inline constexpr int kSpectrumChannels = 100;

// What one paint of a spectrum draws; percents holds the bar height of each shown
// channel in percent of the range (any value; what lies outside the face is clipped).
struct SpectrumLook {
    int width = 100, height = 100;
    int numberOfChannels = 20;
    TColor barColor = clLime;
    TColor barOffColor = clGreen;
    TColor topColor = clYellow;
    TColor faceColor = clBlack;
    int topSize = 2;
    bool useSep = true;
    bool useLed = true;
    const int* percents = nullptr;   // numberOfChannels values
};

// Paints a whole spectrum on a canvas at (0, 0).
void PaintSpectrum(vcl::TCanvas* canvas, const SpectrumLook& look);

class TvnSpectrum : public vcl::TGraphicControl {
    VCL_CLASS(TvnSpectrum, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvnSpectrum, vcl::TGraphicControl)
public:
    explicit TvnSpectrum(vcl::TComponent* AOwner);
    ~TvnSpectrum() override;

    // Clamps Value into Min..Max and stores it as channel Index; an index outside
    // 0..99 is ignored.
    void SetChannel(int Index, int Value);
    // The stored value of channel Index; 0 for an index outside 0..99.
    int GetChannel(int Index) const;
    // Copies the first min(Count, 100) values into the channels as they are, without
    // clamping; the channels past Count keep their values.
    void SetAllChannel(const int* Values, std::size_t Count);
    // (Value - Min) x 100 div (Max - Min), 0 for an empty range, kept within the int range.
    int GetPercent(int Value) const;

    SpectrumNumber GetNum() const { return FNumberOfChannels; }
    void SetNum(SpectrumNumber Value);
    int GetMin() const { return FMin; }
    // A value above Max becomes Max - 1; every channel is clamped again.
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    // A value below Min becomes Min + 1; every channel is clamped again.
    void SetMax(int Value);
    TColor GetBarColor() const { return FBarColor; }
    void SetBarColor(TColor Value);
    TColor GetBarOffColor() const { return FBarOffColor; }
    void SetBarOff(TColor Value);
    TColor GetTopColor() const { return FTopColor; }
    void SetTopColor(TColor Value);
    SpectrumTop GetTop() const { return FTopSize; }
    void SetTop(SpectrumTop Value);
    TColor GetFaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value);
    bool GetSplit() const { return FUseSep; }
    void SetSplit(bool Value);
    bool GetLed() const { return FUseLed; }
    void SetLed(bool Value);

    // Width and height are raised to at least 20 x 35.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The bar width and the vertical scale the next paint uses.
    double BarWidth() const { return FBarWidth; }
    double VerticalScale() const { return FScale; }

    VCL_PROPERTY(SpectrumNumber, NumberOfChannels, GetNum, SetNum, vcl::Default(20),
                 vcl::Range(1, 100));
    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(100));
    VCL_PROPERTY(TColor, BarColor, GetBarColor, SetBarColor, vcl::AsColor(),
                 vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, BarOffColor, GetBarOffColor, SetBarOff, vcl::AsColor(),
                 vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(TColor, TopColor, GetTopColor, SetTopColor, vcl::AsColor(),
                 vcl::Default(TColor(clYellow)));
    VCL_PROPERTY(SpectrumTop, TopSize, GetTop, SetTop, vcl::Default(2), vcl::Range(2, 10));
    VCL_PROPERTY(TColor, FaceColor, GetFaceColor, SetFaceColor, vcl::AsColor(),
                 vcl::Default(TColor(clBlack)));
    VCL_PROPERTY(bool, UseSep, GetSplit, SetSplit, vcl::Default(true));
    VCL_PROPERTY(bool, UseLed, GetLed, SetLed, vcl::Default(true));
    VCL_PUBLISH(Width, vcl::Default(100));
    VCL_PUBLISH(Height, vcl::Default(100));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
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

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void Recompute();
    void ClampAll();

    std::array<int, kSpectrumChannels> FChannels{};
    SpectrumNumber FNumberOfChannels = 20;
    int FMin = 0;
    int FMax = 100;
    TColor FBarColor = clLime;
    TColor FBarOffColor = clGreen;
    TColor FTopColor = clYellow;
    SpectrumTop FTopSize = 2;
    TColor FFaceColor = clBlack;
    bool FUseSep = true;
    bool FUseLed = true;
    double FBarWidth = 5;
    double FScale = 1;

    // Everything the picture depends on besides the size: the look and the bars.
    struct FaceKey {
        int numberOfChannels = 0;
        TColor barColor = clNone, barOffColor = clNone, topColor = clNone, faceColor = clNone;
        int topSize = 0;
        bool useSep = false, useLed = false;
        std::array<int, kSpectrumChannels> percents{};
        bool operator==(const FaceKey&) const = default;
    };
    TFaceCache<FaceKey> FFace;
};
