// TvPanelMeter: a moving-needle panel instrument. A raised housing with a sunken
// window holds a face, a scale with ticks, a needle and the caption; the scale at and
// above Alert takes AlertColor, and OnAlert / OnNotAlert tell when Value crosses it.
// Three looks: a classic meter with a 100 degree arc and an adjustment screw, and two
// edgewise meters with a straight horizontal or vertical scale.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/face_cache.h"

VCL_ENUM(vPanelType, vpStandard, vpEdgeHorz, vpEdgeVert);
// Thickness of the scale band, 0..5.
using vScaleWidthType = std::uint8_t;

// (v - min) x 100 div (max - min) in 64 bits; 0 for an empty range.
std::int64_t PanelMeterPct(std::int64_t v, int min, int max);

// One percentage position of the scale and the values the scale loop leaves on it:
// the last value of min..max that maps to it and, when there is one, the last whole
// multiple of the tick step that does.
struct PanelMeterMark {
    int pct = 0;
    std::int64_t last = 0;
    bool hasTick = false;
    std::int64_t tick = 0;
};

// The positions reached by the values of min..max, in rising order: at most 101,
// whatever the range. A step of 0 or below gives no ticks.
std::vector<PanelMeterMark> PanelMeterMarks(int min, int max, int step);

class TvPanelMeter : public vcl::TGraphicControl {
    VCL_CLASS(TvPanelMeter, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvPanelMeter, vcl::TGraphicControl)
public:
    explicit TvPanelMeter(vcl::TComponent* AOwner);
    ~TvPanelMeter() override;

    int GetMin() const { return FMin; }
    // Min := Value, at most Max; then SetValue(Value) and invalidate.
    void SetScaledMin(int Value);
    int GetMax() const { return FMax; }
    // Max := Value, at least Min; then SetValue(Value) and invalidate.
    void SetScaledMax(int Value);
    int GetValue() const { return FValue; }
    // Clamps into Min..Max, raises OnAlert or OnNotAlert when the threshold is
    // crossed, then OnChange (also for an unchanged value), and repaints at once.
    void SetValue(int Value);
    int GetAlert() const { return FAlert; }
    // Clamps into Min..Max; the alert state is not re-evaluated.
    void SetAlert(int Value);
    bool GetUseAlert() const { return FUseAlert; }
    void SetUseAlert(bool Value);
    bool GetShowAll() const { return FShowAll; }
    void SetShowAll(bool Value);
    vPanelType GetPanelType() const { return FPanelType; }
    void SetPanelType(vPanelType Value);
    bool GetTicks() const { return FTicks; }
    void SetTicks(bool Value);
    int GetStepPerTick() const { return FStepPerTick; }
    void SetStepPerTick(int Value);
    vScaleWidthType GetScaleWidth() const { return FScaleWidth; }
    void SetScaleWidth(vScaleWidthType Value);
    TColor GetHand() const { return FHand; }
    void SetHand(TColor Value);
    TColor GetFaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value);
    TColor GetNormalColor() const { return FNormalColor; }
    void SetNormalColor(TColor Value);
    TColor GetAlertColor() const { return FAlertColor; }
    void SetAlertColor(TColor Value);
    TColor GetHouseColor() const { return FHouseColor; }
    void SetHouseColor(TColor Value);
    vcl::TBrushStyle GetHouseStyle() const { return FHouseStyle; }
    void SetHouseStyle(vcl::TBrushStyle Value);
    TColor GetShadowColor() const { return FShadowColor; }
    // Also switches SteelLook off.
    void SetShadowColor(TColor Value);
    TColor GetHighColor() const { return FHighColor; }
    // Also switches SteelLook off.
    void SetHighColor(TColor Value);
    bool GetSteelLook() const { return FSteelLook; }
    // True applies the steel colours (Steel); they stay when it is switched off again.
    void SetSteelLook(bool Value);
    // ShadowColor := clGray, HighColor := clWhite, leaving SteelLook as it is.
    void Steel();
    // The last reported state of the threshold.
    bool AlertState() const { return FAlertFlag; }

    VCL_PROPERTY(int, Min, GetMin, SetScaledMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, GetMax, SetScaledMax, vcl::Default(100));
    VCL_PROPERTY(int, Value, GetValue, SetValue, vcl::Default(0));
    VCL_PROPERTY(int, Alert, GetAlert, SetAlert, vcl::Default(75));
    VCL_PROPERTY(bool, UseAlert, GetUseAlert, SetUseAlert, vcl::Default(true));
    VCL_PROPERTY(bool, ShowAll, GetShowAll, SetShowAll, vcl::Default(true));
    VCL_PROPERTY(vPanelType, PanelType, GetPanelType, SetPanelType, vcl::Default(vpStandard));
    VCL_PROPERTY(bool, Ticks, GetTicks, SetTicks, vcl::Default(true));
    VCL_PROPERTY(int, StepPerTick, GetStepPerTick, SetStepPerTick, vcl::Default(10));
    VCL_PROPERTY(vScaleWidthType, ScaleWidth, GetScaleWidth, SetScaleWidth, vcl::Default(2),
        vcl::Range(0, 5));
    VCL_PROPERTY(TColor, Hand, GetHand, SetHand, vcl::AsColor(), vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(
        TColor, FaceColor, GetFaceColor, SetFaceColor, vcl::AsColor(), vcl::Default(TColor(clWhite)));
    VCL_PROPERTY(TColor, NormalColor, GetNormalColor, SetNormalColor, vcl::AsColor(),
        vcl::Default(TColor(clBlack)));
    VCL_PROPERTY(TColor, AlertColor, GetAlertColor, SetAlertColor, vcl::AsColor(),
        vcl::Default(TColor(clRed)));
    VCL_PROPERTY(TColor, HouseColor, GetHouseColor, SetHouseColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(vcl::TBrushStyle, HouseStyle, GetHouseStyle, SetHouseStyle,
        vcl::Default(vcl::bsDiagCross));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(TColor, HighColor, GetHighColor, SetHighColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(bool, SteelLook, GetSteelLook, SetSteelLook, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(105));
    VCL_PUBLISH(Height, vcl::Default(97));
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Font);
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_EVENT(vcl::TNotifyEvent, OnAlert);
    VCL_EVENT(vcl::TNotifyEvent, OnNotAlert);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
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
    void Loaded() override;
    void Paint() override;
    // The three looks, on the off-screen canvas; w1 = Width - 1, h1 = Height - 1.
    void PaintSt(vcl::TCanvas* c, int w1, int h1);
    void PaintEH(vcl::TCanvas* c, int w1, int h1);
    void PaintEV(vcl::TCanvas* c, int w1, int h1);

private:
    void CMFontChanged(vcl::TMessage& Message);
    void CMTextChanged(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    // The scale colour of a value: AlertColor at or above Alert while UseAlert.
    TColor ScaleColor(std::int64_t v) const;
    // The edgewise window frame and the housing lines, then the face.
    void PaintEdgeFrame(vcl::TCanvas* c, int w1, int h1, int bx, int by, int win);
    void PaintCaption(vcl::TCanvas* c, vcl::TRect face, unsigned flags);
    void PaintFace(vcl::TCanvas* c);

    int FMin = 0;
    int FMax = 100;
    int FValue = 0;
    int FAlert = 75;
    bool FUseAlert = true;
    bool FShowAll = true;
    vPanelType FPanelType = vpStandard;
    bool FTicks = true;
    int FStepPerTick = 10;
    vScaleWidthType FScaleWidth = 2;
    TColor FHand = clGreen;
    TColor FFaceColor = clWhite;
    TColor FNormalColor = clBlack;
    TColor FAlertColor = clRed;
    TColor FHouseColor = clBtnFace;
    vcl::TBrushStyle FHouseStyle = vcl::bsDiagCross;
    TColor FShadowColor = clBtnShadow;
    TColor FHighColor = clBtnHighlight;
    bool FSteelLook = false;
    bool FAlertFlag = false;

    // Everything the picture depends on besides the size.
    struct FaceKey {
        int min = 0, max = 0, value = 0, alert = 0;
        bool useAlert = false, showAll = false;
        vPanelType panelType = vpStandard;
        bool ticks = false;
        int stepPerTick = 0;
        vScaleWidthType scaleWidth = 0;
        TColor hand = clNone, face = clNone, normal = clNone, alertColor = clNone, house = clNone;
        vcl::TBrushStyle houseStyle = vcl::bsSolid;
        TColor shadow = clNone, high = clNone;
        bool steel = false;
        std::string caption;
        TFontLook font;
        bool operator==(const FaceKey&) const = default;
    };
    TFaceCache<FaceKey> FFace;
};
