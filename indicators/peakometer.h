// TvnPeakOmeter: a bar-graph level meter. A row or column of bars lights up from one
// end in proportion to the value, in three colour zones; unlit bars stay visible in
// dark versions of the zone colours. Bars take the shapes of the dot styles.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/vcl/controls/controls.h"
#include "indicators/dotsegment.h"

VCL_ENUM(vnpOrientation, vnpVertical, vnpHorizontal);
// The number of bars, 10..100.
using vnBarNumber = std::uint8_t;

// What bar i (1..n) shows for a level and zone starts given in percent of the range.
struct PeakBar {
    bool lit;
    int zone;   // 1, 2 or 3
};
// The percentage bar i (1..n) stands for: (i - 1) x 100 div n.
int PeakBarThreshold(int i, int n);
PeakBar PeakBarState(int i, int n, int level, int zone2, int zone3);
// The box of bar i on a W x H face (right and bottom excluded).
RECT PeakBarBox(int i, int n, int W, int H, vnpOrientation orientation, vnDotStyle style,
                bool useGap);

// The zone colours of a meter.
struct PeakColors {
    TColor lit[3];
    TColor unlit[3];
};
// Paints the whole face on a W x H canvas at (0, 0).
void PaintPeakOmeter(vcl::TCanvas* canvas, int W, int H, TColor background, int n, int level,
                     int zone2, int zone3, const PeakColors& colors, vnpOrientation orientation,
                     vnDotStyle style, bool useGap);

class TvnPeakOmeter : public vcl::TGraphicControl {
    VCL_CLASS(TvnPeakOmeter, vcl::TGraphicControl)
public:
    explicit TvnPeakOmeter(vcl::TComponent* AOwner);
    ~TvnPeakOmeter() override;

    int GetMin() const { return FMin; }
    // While loading, Min and Max are stored as given and checked once in Loaded.
    void SetMin(int Value);
    int GetMax() const { return FMax; }
    void SetMax(int Value);
    // Value and the zone starts are kept as percentages of Min..Max and read back
    // through the range, rounded to nearest (halves to even). A zero range gives 0 %.
    int GetValue() const { return FromPercent(FLevel); }
    void SetValue(int Value);
    int GetColPos2() const { return FromPercent(FColor2Pos); }
    void SetColPos2(int Value);
    int GetColPos3() const { return FromPercent(FColor3Pos); }
    void SetColPos3(int Value);
    vnBarNumber GetNum() const { return FNumberOfBars; }
    // Clamped to 10..100.
    void SetNum(vnBarNumber Value);
    vnpOrientation GetOrientation() const { return FOrientation; }
    void SetOrientation(vnpOrientation Value);
    vnDotStyle GetStyle() const { return FStyle; }
    void SetStyle(vnDotStyle Value);
    bool GetGap() const { return FUseGap; }
    void SetGap(bool Value);
    TColor GetCol1() const { return FColors.lit[0]; }
    void SetCol1(TColor Value) { SetZoneColor(FColors.lit[0], Value); }
    TColor GetUnCol1() const { return FColors.unlit[0]; }
    void SetUnCol1(TColor Value) { SetZoneColor(FColors.unlit[0], Value); }
    TColor GetCol2() const { return FColors.lit[1]; }
    void SetCol2(TColor Value) { SetZoneColor(FColors.lit[1], Value); }
    TColor GetUnCol2() const { return FColors.unlit[1]; }
    void SetUnCol2(TColor Value) { SetZoneColor(FColors.unlit[1], Value); }
    TColor GetCol3() const { return FColors.lit[2]; }
    void SetCol3(TColor Value) { SetZoneColor(FColors.lit[2], Value); }
    TColor GetUnCol3() const { return FColors.unlit[2]; }
    void SetUnCol3(TColor Value) { SetZoneColor(FColors.unlit[2], Value); }

    // The stored percentages.
    int Level() const { return FLevel; }
    int Zone2Start() const { return FColor2Pos; }
    int Zone3Start() const { return FColor3Pos; }

    VCL_PROPERTY(int, Min, GetMin, SetMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetMax, vcl::Default(100));
    VCL_PROPERTY(int, Value, GetValue, SetValue, vcl::Default(0));
    VCL_PROPERTY(int, Color2Pos, GetColPos2, SetColPos2, vcl::Default(75));
    VCL_PROPERTY(int, Color3Pos, GetColPos3, SetColPos3, vcl::Default(90));
    VCL_PROPERTY(vnBarNumber, NumberOfBars, GetNum, SetNum, vcl::Default(25), vcl::Range(10, 100));
    VCL_PROPERTY(vnpOrientation, Orientation, GetOrientation, SetOrientation, vcl::Default(vnpVertical));
    VCL_PROPERTY(vnDotStyle, Style, GetStyle, SetStyle, vcl::Default(vndsRect));
    VCL_PROPERTY(bool, UseGap, GetGap, SetGap, vcl::Default(true));
    VCL_PROPERTY(TColor, LitColor1, GetCol1, SetCol1, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, UnLitColor1, GetUnCol1, SetUnCol1, vcl::AsColor(), vcl::Default(TColor(0x002000)));
    VCL_PROPERTY(TColor, LitColor2, GetCol2, SetCol2, vcl::AsColor(), vcl::Default(TColor(clYellow)));
    VCL_PROPERTY(TColor, UnLitColor2, GetUnCol2, SetUnCol2, vcl::AsColor(), vcl::Default(TColor(0x002020)));
    VCL_PROPERTY(TColor, LitColor3, GetCol3, SetCol3, vcl::AsColor(), vcl::Default(TColor(clRed)));
    VCL_PROPERTY(TColor, UnLitColor3, GetUnCol3, SetUnCol3, vcl::AsColor(), vcl::Default(TColor(0x000020)));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBlack)));
    VCL_PUBLISH(Width, vcl::Default(34));
    VCL_PUBLISH(Height, vcl::Default(152));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);

protected:
    void Paint() override;
    void Loaded() override;

private:
    // The percentage of Min..Max a value stands for, after clamping it into the range.
    int ToPercent(int v) const;
    int FromPercent(int percent) const;
    void SetAll();
    void SetZoneColor(TColor& field, TColor Value);

    vnBarNumber FNumberOfBars = 25;
    vnDotStyle FStyle = vndsRect;
    int FMin = 0;
    int FMax = 100;
    int FColor2Pos = 75;
    int FColor3Pos = 90;
    int FLevel = 0;
    PeakColors FColors{{clLime, clYellow, clRed}, {0x002000, 0x002020, 0x000020}};
    bool FUseGap = true;
    vnpOrientation FOrientation = vnpVertical;
    // Values read from a form file before Loaded, applied once the range is checked.
    std::optional<int> FLoadedValue, FLoadedColor2Pos, FLoadedColor3Pos;
};
