// TvKnob: a round rotary knob that sets an integer Value between Min and Max. It is
// turned by dragging around its centre or with the arrow, Page, Home and End keys, and
// paints a shaded disc with two light and two dark reflections, a pointer and rim ticks.
// The colour table, the reflection painter and the disc are free functions, shared with
// the double and triple knobs and the on/off switches.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/vcl/controls/controls.h"
#include "indicators/face_cache.h"
#include "foundation/vcl/graphics/graphics.h"

VCL_ENUM(KnobColorType, kcRed, kcBlue, kcGreen, kcYellow, kcMagenta, kcSilver, kcCyan, kcWhite);
// The pointer's pen width, 1..5.
using KnobPointWidth = std::uint8_t;

// The three colours of a knob colour: the light reflections, the face, the dark ones.
struct KnobColors {
    TColor highlight;
    TColor face;
    TColor shadow;
};
KnobColors KnobTableColors(KnobColorType c);

// The reflection painter: four pie wedges cut from the ellipse in box, pen and brush of
// one colour each. Two in c1 (upper left, lower right), two in c2 (upper right, lower
// left). a is the length the wedges are measured by (the box width), t shifts them by a
// pixel. The first wedge's start point lies on the top edge of the canvas (y = -t).
void DrawKnobReflex(vcl::TCanvas* c, int a, const vcl::TRect& box, TColor c1, TColor c2, int t);

// A knob disc in R: ellipses of R shifted k = depth .. 1 pixels right and down and R
// itself, black outline, face colour; then the reflections (unless hideReflex, with
// offset odd) and the black outline once more. Leaves the brush clear. Depth 0 with
// offset 1 is a switch's pressed-in knob; depth 3 on the box moved 3 up and left, offset
// 0, its standing knob.
void PaintKnobDisc(vcl::TCanvas* c, const vcl::TRect& R, int depth, const KnobColors& colors,
                   bool hideReflex, int odd);

// The position of v on the scale as an integer percentage, (v - min) * 100 div
// (max - min) in 64 bits; 0 for an empty range, so the pointer sits at Min.
int KnobPercent(std::int64_t v, std::int64_t min, std::int64_t max);
// The point at radius r from the centre (m, m) in the direction of percentage pct:
// 0 is 144 degrees left of the top, 100 as far to the right.
vcl::TPoint KnobPoint(int m, int pct, int r);
// The percentages at which ticks are drawn: those of the multiples of step inside
// [min, max], each once, in increasing order. Nothing for step <= 0. Runs over the at
// most 101 positions drawn, not over the range.
void ForEachKnobTick(int min, int max, int step, const std::function<void(int pct)>& draw);
// The value that a mouse position selects on a knob of W x H over min..max (the mouse
// sweep of 290 degrees, the gap below the centre going to the nearer end). None for the
// exact centre and for a control without area.
std::optional<int> KnobValueAt(int W, int H, int min, int max, int X, int Y);

class TvKnob : public vcl::TCustomControl {
    VCL_CLASS(TvKnob, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvKnob, vcl::TCustomControl)
public:
    explicit TvKnob(vcl::TComponent* AOwner);
    ~TvKnob() override;

    // Square, with the side clamped into 45..120: the width wins when it changes.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    void SetKnobValue(int Value);
    virtual void SetScaledMin(int Value);
    virtual void SetScaledMax(int Value);
    void SetHideReflex(bool Value);
    void SetTicks(bool Value);
    void SetTickColor(TColor Value);
    void SetStepPerTick(int Value);
    void SetPointColor(TColor Value);
    void SetPointWidth(KnobPointWidth Value);
    void SetKnobColor(KnobColorType Value);
    void SetSteelLook(bool Value);
    // Sets Width and Height together.
    void SetheightWidth(int Value);

    // The value the point (X, Y) selects; the current Value where it selects none.
    virtual int Where(int X, int Y);
    // The hit region of the outer knob, or nullptr before it is built.
    HRGN HitRegion() const { return FRegion; }
    bool Dragging() const { return FDragging; }
    KnobColors Colors() const { return FColors; }

    VCL_PROPERTY(bool, AutoFocus, FAutoFocus, FAutoFocus, vcl::Default(false));
    VCL_PROPERTY(bool, HideReflex, FHideReflex, SetHideReflex, vcl::Default(false));
    VCL_PROPERTY(int, Min, FMin, SetScaledMin, vcl::Default(0));
    VCL_PROPERTY(int, Max, FMax, SetScaledMax, vcl::Default(100));
    VCL_PROPERTY(bool, Ticks, FTicks, SetTicks, vcl::Default(true));
    VCL_PROPERTY(TColor, TickColor, FTickColor, SetTickColor, vcl::AsColor(),
                 vcl::Default(TColor(clBlack)));
    VCL_PROPERTY(int, StepPerTick, FStepPerTick, SetStepPerTick, vcl::Default(10));
    VCL_PROPERTY(TColor, PointColor, FPointColor, SetPointColor, vcl::AsColor(),
                 vcl::Default(TColor(clRed)));
    VCL_PROPERTY(KnobPointWidth, PointWidth, FPointWidth, SetPointWidth, vcl::Default(1),
                 vcl::Range(1, 5));
    VCL_PUBLISH(Width, vcl::Default(57));
    VCL_PUBLISH(Height, vcl::Default(57));
    VCL_PROPERTY(KnobColorType, KnobColor, FKnobColor, SetKnobColor, vcl::Default(kcSilver));
    VCL_PROPERTY(int, Value, FValue, SetKnobValue, vcl::Default(0));
    VCL_PROPERTY(bool, SteelLook, FSteelLook, SetSteelLook, vcl::Default(false));
    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_EVENT(vcl::TNotifyEvent, OnMinimum);
    VCL_EVENT(vcl::TNotifyEvent, OnMaximum);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);

protected:
    void Loaded() override;
    void Paint() override;
    virtual void NewPosition(int X, int Y);
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, vcl::TShiftState Shift) override;

    // Ticks on the rim, from (r, r) out to radius r.
    void DrawTick(vcl::TCanvas* c, int r);
    // Paint steps shared with the nested knobs: background, ticks, bezel, the outer
    // disc and its pointer into c; then the focus frame, the copy and OnPaint.
    void PaintOuterKnob(vcl::TCanvas* c);
    void FinishPaint(vcl::TBitmap* B);
    // The outer knob up to its pointer: background, ticks, bezel and disc.
    void PaintOuterDisc(vcl::TCanvas* c);
    // Replaces *rgn by the ellipse of the client rectangle inflated by -inset.
    void BuildRegion(HRGN* rgn, int inset);
    // Whether (X, Y) selects a value at all (not the exact centre, a control with area).
    bool PointSelects(int X, int Y);
    // A Page step: the larger of 1 and a tenth of the range.
    std::int64_t PageStep() const;
    // A value limited to Min..Max.
    int Clamped(std::int64_t v) const;
    // Stores Value while loading; clamps and notifies through the given events.
    void ApplyValue(int& field, int Value, const vcl::TNotifyEvent& atMin,
                    const vcl::TNotifyEvent& atMax);

    int FMin = 0;
    int FMax = 100;
    int FValue = 0;

private:
    void CMEnter(vcl::TMessage& Message);
    void CMExit(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void WMGetDlgCode(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);

    bool FAutoFocus = false;
    bool FTicks = true;
    TColor FTickColor = clBlack;
    int FStepPerTick = 10;
    TColor FPointColor = clRed;
    KnobColorType FKnobColor = kcSilver;
    bool FSteelLook = false;
    // Set while a left release is handled: its own capture release keeps the drag.
    bool FReleasing = false;

protected:
    // Ends every drag when the mouse capture is taken away.
    virtual void EndDrags() { FDragging = false; }

    bool FHideReflex = false;
    KnobPointWidth FPointWidth = 1;
    KnobColors FColors;
    HRGN FRegion = nullptr;
    bool FDragging = false;

private:
    // What the outer disc depends on besides the size; the reflections follow the
    // parity of the value, so both discs are kept.
    struct DiscKey {
        TColor color = clNone;
        bool steel = false, ticks = false;
        TColor tickColor = clNone;
        int min = 0, max = 0, step = 0;
        TColor highlight = clNone, face = clNone, shadow = clNone;
        bool hideReflex = false;
        int odd = 0;
        bool operator==(const DiscKey&) const = default;
    };
    TFaceCache<DiscKey, 2> FDisc;
};
