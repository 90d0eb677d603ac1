// TvnAnalogClock: a round clock face showing the time of day plus OffSetTime minutes
// with hour, minute and optional second hands, dial marks (dots, Arabic or Roman
// numerals), bevel rings and an optional picture. A private thread timer checks the
// time once a second and repaints only when the displayed second (or minute) changed.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/cellrow.h"

// Three groups of four: no numerals, Arabic, Roman. Within each group the dots are none, 60 small
// ones, big ones at the hours with small ones between, or the 12 big ones alone.
VCL_ENUM(vnClockStyle, csNone, csSmallDot, csDot, csSimpleDot, csNumber, csNumberSmallDot,
         csNumberDot, csNumberSimpleDot, csRoman, csRomanSmallDot, csRomanDot,
         csRomanSimpleDot);
// The shape of the big dots; small dots are single pixels, or pixel pairs in 3D, and ignore it.
VCL_ENUM(vnClockDotType, dtRound, dtRect);
// htNeedle is a plain line. The others are four-sided hands whose widest point moves towards the
// centre from htHand0 (half the length) to htHand5 (a seventh).
VCL_ENUM(vnHandType, htNeedle, htHand0, htHand1, htHand2, htHand3, htHand4, htHand5);
using vnClockDot = std::uint8_t;       // 1..10
using vnOffSetNumber = std::uint8_t;   // 0..50
using vnOffSetDot = std::uint8_t;      // 0..50

// The distance of a hand's shoulders from the centre for a hand of length L.
std::int64_t AnalogClockShoulder(vnHandType type, std::uint16_t L);

// The settings live in plain fields that the painting reads afresh each time, so a setter has
// nothing to recalculate beyond asking for a repaint. The offset is the exception, because the
// stored time already contains it.
class TvnAnalogClock : public vcl::TCustomPanel {
    VCL_CLASS(TvnAnalogClock, vcl::TCustomPanel)
    VN_MESSAGE_MAP(TvnAnalogClock, vcl::TCustomPanel)
public:
    // Leaves a 100 x 100 clock that already holds the current time.
    explicit TvnAnalogClock(vcl::TComponent* AOwner);
    ~TvnAnalogClock() override;

    // Always square: AWidth is used for both sides.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The priority is kept in the timer, not in the clock; without a timer this gives tpNormal and
    // the setter does nothing.
    vcl::TThreadPriority GetPriority() const;
    void Setpriority(vcl::TThreadPriority Value);
    bool GetShowSeconds() const { return FShowSeconds; }
    // Also decides how often the clock repaints: once a second with the hand, once a minute
    // without it.
    void SetSek(bool Value);
    vnClockStyle GetClockStyle() const { return FClockStyle; }
    void SetClockStyle(vnClockStyle Value);
    // When true, just 3, 6, 9 and 12 get a numeral; the dots are not affected.
    bool GetNumStyle4() const { return FNumStyle4; }
    void SetNumS(bool Value);
    TColor GetFaceColor() const { return FFaceColor; }
    void SetFace(TColor Value);
    // The clock's own bitmap, not a copy: the caller must not free it, and drawing on it does not
    // repaint the clock. It is 1 x 1 when there is no picture.
    vcl::TBitmap* GetFaceBitmap() const { return FFaceBitmap.get(); }
    // A copy of the picture, or for none a 1 x 1 bitmap; always invalidates.
    void SetBitmap(vcl::TBitmap* Value);
    vnClockDotType GetDotType() const { return FDotType; }
    void SetDotType(vnClockDotType Value);
    vnClockDot GetDotSize() const { return FDotSize; }
    void SetDotSize(vnClockDot Value);   // kept within 1..10
    TColor GetDotColor() const { return FDotColor; }
    void SetDotCol(TColor Value);
    // Pixels by which the dots are moved in from the rim; a larger value brings them nearer to the
    // centre.
    vnOffSetDot GetOffSetDots() const { return FOffSetDots; }
    void SetMoveNum(vnOffSetDot Value);   // at most 50
    // The same for the numerals, independent of the dots, so the two can be kept from overlapping.
    vnOffSetNumber GetOffSetNumbers() const { return FOffSetNumbers; }
    void SetMoveTal(vnOffSetNumber Value);   // at most 50
    // Applies to the dots; the numerals have their own switch, UseFont3D.
    bool GetUse3D() const { return FUse3D; }
    void SetUse3D(bool Value);
    bool GetUseFont3D() const { return FUseFont3D; }
    void SetFont3D(bool Value);
    // Chooses which 3D colour lies to the upper left: the highlight when true, the shadow when
    // false. It has no effect while Use3D and UseFont3D are both off, and the bevel rings do not
    // use it.
    bool GetRaised() const { return FRaised; }
    void SetRaised(bool Value);
    TColor GetShadowColor() const { return FShadowColor; }
    void SetShadow(TColor Value);
    TColor GetHighLightColor() const { return FHighLightColor; }
    void SetHigh(TColor Value);
    // The bevel values are kept in fields inherited from the panel, which is why this class
    // declares none for them.
    vcl::TBevelWidth GetBevel() const { return FBevelWidth; }
    void SetBevel(vcl::TBevelWidth Value);   // below 1 becomes 1
    vcl::TBevelCut GetInner() const { return FBevelInner; }
    void SetInner(vcl::TBevelCut Value);
    vcl::TBevelCut GetOuter() const { return FBevelOuter; }
    void SetOuter(vcl::TBevelCut Value);
    vnOffSetTime GetOffSetTime() const { return FOffSetTime; }
    // Kept within -1440..1440; the shown time is computed again at once.
    void SetOffSetTime(vnOffSetTime Value);
    // Lengths are pixels from the centre and do not scale with the control: a clock made smaller
    // needs shorter hands, or they reach past the dial.
    std::uint16_t GetHandLengthHour() const { return FHandLengthHour; }
    void SetHHand(std::uint16_t Value);
    std::uint16_t GetHandLengthMin() const { return FHandLengthMin; }
    void SetMHand(std::uint16_t Value);
    std::uint16_t GetHandLengthSec() const { return FHandLengthSec; }
    void SetSHand(std::uint16_t Value);
    // A width is an angle, not pixels: each unit moves a shoulder 6 degrees, one minute mark, to
    // either side of the hand. A needle ignores it.
    std::uint16_t GetHandWidthHour() const { return FHandWidthHour; }
    void SethHandWidth(std::uint16_t Value);
    std::uint16_t GetHandWidthMin() const { return FHandWidthMin; }
    void SetmHandWidth(std::uint16_t Value);
    vnHandType GetHandTypeHour() const { return FHandTypeHour; }
    void SetHHT(vnHandType Value);
    vnHandType GetHandTypeMin() const { return FHandTypeMin; }
    void SetMHT(vnHandType Value);
    // The inner colour fills the hand and its centre dot, the outer one draws the outline. A
    // needle is drawn in the outer colour alone.
    TColor GetHandIColHour() const { return FHandIColHour; }
    void SetHICol(TColor Value);
    TColor GetHandOColHour() const { return FHandOColHour; }
    void SetHOCol(TColor Value);
    TColor GetHandIColMin() const { return FHandIColMin; }
    void SetMICol(TColor Value);
    TColor GetHandOColMin() const { return FHandOColMin; }
    void SetMOCol(TColor Value);
    TColor GetHandColSec() const { return FHandColSec; }
    void SetSCol(TColor Value);
    // Radius in pixels of the disc at the centre; 0 draws none.
    std::uint16_t GetHandDotHour() const { return FHandDotHour; }
    void SetCHDot(std::uint16_t Value);
    std::uint16_t GetHandDotMin() const { return FHandDotMin; }
    void SetCMDot(std::uint16_t Value);
    std::uint16_t GetHandDotSec() const { return FHandDotSec; }
    void SetCDot(std::uint16_t Value);

    // The displayed time (hour 0..12), for tests.
    int ShownHour() const { return FHour; }
    // These are stored after OnTimeChange has run, so a handler that reads them still gets the
    // previous time.
    int ShownMinute() const { return FMinute; }
    int ShownSecond() const { return FSecond; }
    // The private timer, for tests.
    TvnTimer* ClockTimer() const { return FTimer; }
    // The timer's tick: invalidates when enabled and the displayed time changed.
    void DoTimer(vcl::TObject* Sender);

    // A property equal to its Default is not written to the form file, so each Default below must
    // stay equal to the field's initial value or to what the constructor sets. If they differ, a
    // saved clock loads with another value.
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, Setpriority,
                 vcl::Default(vcl::tpNormal));
    VCL_PROPERTY(bool, ShowSeconds, GetShowSeconds, SetSek, vcl::Default(true));
    VCL_PROPERTY(vnClockStyle, ClockStyle, GetClockStyle, SetClockStyle, vcl::Default(csDot));
    VCL_PROPERTY(bool, NumStyle4, GetNumStyle4, SetNumS, vcl::Default(false));
    VCL_PROPERTY(TColor, FaceColor, GetFaceColor, SetFace, vcl::AsColor(),
                 vcl::Default(TColor(clBlack)));
    // A bitmap has no default value to compare with, so a function decides whether it is saved.
    VCL_PROPERTY(vcl::TBitmap*, FaceBitmap, GetFaceBitmap, SetBitmap,
                 vcl::Stored(&TvnAnalogClock::IsFaceBitmapStored));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Font);
    VCL_PROPERTY(vnClockDotType, DotType, GetDotType, SetDotType, vcl::Default(dtRect));
    VCL_PROPERTY(std::uint8_t, DotSize, GetDotSize, SetDotSize, vcl::Default(2),
                 vcl::Range(1, 10));
    VCL_PROPERTY(TColor, DotColor, GetDotColor, SetDotCol, vcl::AsColor(),
                 vcl::Default(TColor(clFuchsia)));
    VCL_PROPERTY(std::uint8_t, OffSetDots, GetOffSetDots, SetMoveNum, vcl::Default(2),
                 vcl::Range(0, 50));
    VCL_PROPERTY(std::uint8_t, OffSetNumbers, GetOffSetNumbers, SetMoveTal, vcl::Default(2),
                 vcl::Range(0, 50));
    VCL_PROPERTY(bool, Use3D, GetUse3D, SetUse3D, vcl::Default(false));
    VCL_PROPERTY(bool, UseFont3D, GetUseFont3D, SetFont3D, vcl::Default(false));
    VCL_PROPERTY(bool, Raised, GetRaised, SetRaised, vcl::Default(true));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadow, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHigh, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    // The distance from the outer ring to the inner one. Both rings stay one pixel thick whatever
    // the value.
    VCL_PROPERTY(int, BevelWidth, GetBevel, SetBevel, vcl::Default(2));
    VCL_PROPERTY(vcl::TBevelCut, BevelInner, GetInner, SetInner, vcl::Default(vcl::bvNone));
    VCL_PROPERTY(vcl::TBevelCut, BevelOuter, GetOuter, SetOuter, vcl::Default(vcl::bvLowered));
    VCL_PROPERTY(vnOffSetTime, OffSetTime, GetOffSetTime, SetOffSetTime, vcl::Default(0),
                 vcl::Range(-1440, 1440));
    VCL_PROPERTY(std::uint16_t, HandLengthHour, GetHandLengthHour, SetHHand, vcl::Default(32));
    VCL_PROPERTY(std::uint16_t, HandLengthMin, GetHandLengthMin, SetMHand, vcl::Default(45));
    VCL_PROPERTY(std::uint16_t, HandLengthSec, GetHandLengthSec, SetSHand, vcl::Default(45));
    VCL_PROPERTY(std::uint16_t, HandWidthHour, GetHandWidthHour, SethHandWidth, vcl::Default(3));
    VCL_PROPERTY(std::uint16_t, HandWidthMin, GetHandWidthMin, SetmHandWidth, vcl::Default(2));
    VCL_PROPERTY(vnHandType, HandTypeHour, GetHandTypeHour, SetHHT, vcl::Default(htHand1));
    VCL_PROPERTY(vnHandType, HandTypeMin, GetHandTypeMin, SetMHT, vcl::Default(htHand1));
    VCL_PROPERTY(TColor, HandIColHour, GetHandIColHour, SetHICol, vcl::AsColor(),
                 vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(TColor, HandOColHour, GetHandOColHour, SetHOCol, vcl::AsColor(),
                 vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, HandIColMin, GetHandIColMin, SetMICol, vcl::AsColor(),
                 vcl::Default(TColor(clGreen)));
    VCL_PROPERTY(TColor, HandOColMin, GetHandOColMin, SetMOCol, vcl::AsColor(),
                 vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, HandColSec, GetHandColSec, SetSCol, vcl::AsColor(),
                 vcl::Default(TColor(clRed)));
    VCL_PROPERTY(std::uint16_t, HandDotHour, GetHandDotHour, SetCHDot, vcl::Default(0));
    VCL_PROPERTY(std::uint16_t, HandDotMin, GetHandDotMin, SetCMDot, vcl::Default(0));
    VCL_PROPERTY(std::uint16_t, HandDotSec, GetHandDotSec, SetCDot, vcl::Default(0));
    VCL_PUBLISH(Width, vcl::Default(100));
    // Follows Width, because SetBounds uses the width for both sides.
    VCL_PUBLISH(Height, vcl::Default(100));
    // Raised when the real second changes, or the real minute while seconds are hidden, and also
    // when OffSetTime gets a new value.
    VCL_EVENT(vcl::TNotifyEvent, OnTimeChange);
    // Raised after the finished clock is on the control's canvas, so what a handler draws lies on
    // top of it.
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(Left);
    VCL_PUBLISH(Top);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentFont, vcl::Default(false));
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
    // Decodes the time; when the displayed second (or minute) changed, raises
    // OnTimeChange and then stores the shown time. True when it changed.
    bool IsNew();

    // The marks and hands draw on the canvas passed in, which is Paint's off-screen bitmap, not on
    // the control's own Canvas.
    void DrawSmallDot(vcl::TCanvas* C);
    void DrawSimpleDot(vcl::TCanvas* C);
    void DrawDot(vcl::TCanvas* C);
    // Mode picks the dots drawn beneath the numerals: 0 none, 1 DrawSmallDot, 2 DrawDot, 3
    // DrawSimpleDot.
    void DrawNumber(vcl::TCanvas* C, bool Roman, int Mode);
    void DrawHour(vcl::TCanvas* C);
    void DrawMinut(vcl::TCanvas* C);
    void DrawSec(vcl::TCanvas* C);

private:
    bool IsFaceBitmapStored() const;
    void CMFontChanged(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);
    // One small dot and one big dot at an anchor, in the 3D colours when asked.
    void SmallDotAt(vcl::TCanvas* C, int x, int y);
    // x and y are where the unextended square begins, not its centre: the dot reaches half of
    // DotSize beyond it on every side.
    void BigDotAt(vcl::TCanvas* C, int x, int y);
    // Needs a picture larger than 1 x 1. It paints the whole W x H area, so it has to run before
    // everything that should stay visible.
    void PaintPicture(vcl::TCanvas* C, int W, int H);
    // inset is the distance in pixels from the control's edge to the ring.
    void PaintBevel(vcl::TCanvas* C, vcl::TBevelCut cut, int inset, int W, int H);
    // a is the angle of the tip, a1 and a2 those of the two shoulders, all in radians; dot is the
    // radius of the centre disc.
    void PaintHand(vcl::TCanvas* C, double a, double a1, double a2, std::uint16_t length,
                   vnHandType type, TColor inner, TColor outer, std::uint16_t dot);

    // No real minute or second has this value: the next IsNew always sees a change.
    static constexpr std::uint16_t kNothingShown = 0xFFFF;

    TvnTimer* FTimer = nullptr;   // owned; freed first
    std::unique_ptr<vcl::TBitmap> FFaceBitmap;
    // Kept between paints and drawn again just when the control's size changes.
    std::unique_ptr<vcl::TBitmap> FMask;      // the dial as black on white
    // Work space for PaintPicture, filled afresh on each call; kept as a member so that no new
    // bitmap object is needed per paint.
    std::unique_ptr<vcl::TBitmap> FPicture;   // the picture laid over the control
    bool FShowSeconds = true;
    vnClockStyle FClockStyle = csDot;
    bool FNumStyle4 = false;
    TColor FFaceColor = clBlack;
    vnClockDotType FDotType = dtRect;
    vnClockDot FDotSize = 2;
    TColor FDotColor = clFuchsia;
    vnOffSetDot FOffSetDots = 2;
    vnOffSetNumber FOffSetNumbers = 2;
    bool FUse3D = false;
    bool FUseFont3D = false;
    bool FRaised = true;
    TColor FShadowColor = clBtnShadow;
    TColor FHighLightColor = clBtnHighlight;
    vnOffSetTime FOffSetTime = 0;
    std::uint16_t FHandLengthHour = 32, FHandLengthMin = 45, FHandLengthSec = 45;
    std::uint16_t FHandWidthHour = 3, FHandWidthMin = 2;
    vnHandType FHandTypeHour = htHand1, FHandTypeMin = htHand1;
    TColor FHandIColHour = clGreen, FHandOColHour = clLime;
    TColor FHandIColMin = clGreen, FHandOColMin = clLime;
    TColor FHandColSec = clRed;
    std::uint16_t FHandDotHour = 0, FHandDotMin = 0, FHandDotSec = 0;
    // The time as shown, with the offset applied. The painting reads these and never the system
    // clock, so all hands of one paint agree.
    std::uint16_t FHour = 0, FMinute = 0, FSecond = 0;
    // The real time last seen, without the offset; used just to detect a change.
    std::uint16_t FLastMinute = kNothingShown, FLastSecond = kNothingShown;
};
