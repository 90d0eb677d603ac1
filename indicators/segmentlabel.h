// Rows of starburst cells: TvSegmentLabel shows a text, TvSegmentClock the time of day,
// kept current by a thread timer. Both stand on TvCustomSegmentLabel, a windowed
// container that owns up to 256 cells side by side, passes its colours, size and
// visibility on to them, spreads a caption over them (a point or colon after a
// character becomes that cell's dots) and fires the cells' mouse events as its own,
// with coordinates relative to the cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "indicators/segment.h"

VCL_ENUM(vnClockFormat, vnc12Hour, vnc12Hour_AMPM, vnc12Hour_AP, vnc12HourAMPM, vnc12HourAP, vnc24Hour);
// Minutes added to the time of day, -1440..1440.
using vnOffSetTime = std::int16_t;

inline constexpr int kSegmentLabelSlots = 256;

// What one cell shows.
struct SegmentCellText {
    vChar ch;
    vSegPunktur punktur;
    bool operator==(const SegmentCellText&) const = default;
};

// Spreads a caption over `cells` cells: "." and "," after a character give it the
// decimal point, ":" and ";" the colon (the last mark decides); at the first cell they
// are characters of their own. Characters beyond the cells are dropped, missing ones
// are blanks, and characters below #32 show as blanks.
std::vector<SegmentCellText> MapSegmentCaption(std::string_view caption, int cells);

// The clock's cell count and its date-time pattern for a format.
// Cells the am/pm or a/p marker of a 12-hour format takes (0 for the others).
int ClockMarkerCells(vnClockFormat format);
int SegmentClockCells(vnClockFormat format, bool showSeconds);
std::string SegmentClockPattern(vnClockFormat format, bool showSeconds);

class TvCustomSegmentLabel : public vcl::TCustomControl {
    VCL_CLASS(TvCustomSegmentLabel, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvCustomSegmentLabel, vcl::TCustomControl)
public:
    explicit TvCustomSegmentLabel(vcl::TComponent* AOwner);
    ~TvCustomSegmentLabel() override;

    // Cell k (0 .. NumberOfChars - 1), or nullptr.
    TvSegment* Cell(int k) const;

    std::string GetCaption() const { return FCaption; }
    // Stores the text (an empty one as a single space) and spreads it over the cells.
    void SetCaption(const std::string& Value);
    std::uint8_t GetElements() const { return FNumberOfChars; }
    void SetElements(std::uint8_t Value);
    vSegSize GetSize() const { return FSize; }
    void SetSize(vSegSize Value);
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value);
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value);
    bool GetParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value);
    // Any other value than the current one snaps to the row of cells.
    void SetWidth(int Value);
    void SetHeight(int Value);

    VCL_PROTECTED_PROPERTY(std::string, Caption, GetCaption, SetCaption, vcl::NoDefault());
    VCL_PROTECTED_PROPERTY(std::uint8_t, NumberOfChars, GetElements, SetElements, vcl::Default(11));
    VCL_PROTECTED_PROPERTY(vSegSize, Size, GetSize, SetSize, vcl::Default(1), vcl::Range(1, 255));
    VCL_PROTECTED_PROPERTY(TColor, LitColor, GetLitColor, SetLitColor, vcl::AsColor(),
                           vcl::Default(TColor(clLime)));
    VCL_PROTECTED_PROPERTY(TColor, UnLitColor, GetUnLitColor, SetUnLitColor, vcl::AsColor(),
                           vcl::Default(kSegmentUnLitColor));
    VCL_PROTECTED_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(TColor(clBlack)));
    VCL_PROTECTED_PROPERTY(bool, ParentColor, GetParentColor, SetParentColor, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(bool, Visible, GetVisible, SetVisible, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(int, Width, GetWidth, SetWidth);
    VCL_PROTECTED_PROPERTY(int, Height, GetHeight, SetHeight);
    // The label's own mouse events, fired from the cells with the cell's coordinates.
    VCL_PROTECTED_EVENT(vcl::TMouseEvent, OnMouseDown);
    VCL_PROTECTED_EVENT(vcl::TMouseEvent, OnMouseUp);
    VCL_PROTECTED_EVENT(vcl::TMouseMoveEvent, OnMouseMove);
    VCL_PROTECTED_EVENT(vcl::TNotifyEvent, OnClick);
    VCL_PROTECTED_EVENT(vcl::TNotifyEvent, OnDblClick);

protected:
    // Spreads Caption over the cells.
    virtual void DoCaption();
    // Rebuilds the cells.
    virtual void DoUpdate();
    void SetCount(int N);
    // A cell freed from elsewhere leaves its slot.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

    void DoMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DoMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DoMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void DoClick(vcl::TObject* Sender);
    void DoDblClick(vcl::TObject* Sender);

    std::string FCaption;

private:
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMSize(vcl::TMessage& Message);
    void FreeCells();

    std::array<TvSegment*, kSegmentLabelSlots> FCells{};   // owned; empty slots nullptr
    std::uint8_t FNumberOfChars = 0;
    vSegSize FSize = 1;
    TColor FLitColor = clLime;
    TColor FUnLitColor = kSegmentUnLitColor;
    bool FSnapping = false;
};

class TvSegmentLabel : public TvCustomSegmentLabel {
    VCL_CLASS(TvSegmentLabel, TvCustomSegmentLabel)
public:
    explicit TvSegmentLabel(vcl::TComponent* AOwner);

    VCL_PUBLISH(Caption);
    VCL_PUBLISH(NumberOfChars);
    VCL_PUBLISH(Size);
    VCL_PUBLISH(LitColor);
    VCL_PUBLISH(UnLitColor);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(Width);
    VCL_PUBLISH(Height);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
};

class TvSegmentClock : public TvCustomSegmentLabel {
    VCL_CLASS(TvSegmentClock, TvCustomSegmentLabel)
public:
    explicit TvSegmentClock(vcl::TComponent* AOwner);
    ~TvSegmentClock() override;

    vnClockFormat GetFormat() const { return FFormat; }
    void SetFormat(vnClockFormat Value);
    bool GetShowSeconds() const { return FShowSeconds; }
    void SetSek(bool Value);
    vnOffSetTime GetOffSetTime() const { return FOffSetTime; }
    // Clamped to -1440..1440.
    void SetOffSetTime(vnOffSetTime Value);
    vcl::TThreadPriority GetPriority() const;
    void Setpriority(vcl::TThreadPriority Value);

    // The clock's timer (for tests).
    TvnTimer* Timer() const { return FTimer; }

    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(LitColor);
    VCL_PUBLISH(UnLitColor);
    VCL_PUBLISH(Size);
    VCL_PUBLISH(Width);
    VCL_PUBLISH(Height);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PROPERTY(vnClockFormat, Format, GetFormat, SetFormat);
    VCL_PROPERTY(bool, ShowSeconds, GetShowSeconds, SetSek, vcl::Default(false));
    VCL_PROPERTY(vnOffSetTime, OffSetTime, GetOffSetTime, SetOffSetTime, vcl::Default(0),
                 vcl::Range(-1440, 1440));
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, Setpriority, vcl::Default(vcl::tpNormal));
    VCL_EVENT(vcl::TNotifyEvent, OnTimeChange);

protected:
    // Fires OnTimeChange.
    virtual void DoChange();

private:
    void SetnChar();
    void Setnow();
    bool IsNew() const;
    void TimerNu(vcl::TObject* Sender);

    bool FShowSeconds = false;
    std::uint16_t FMinute = 0;
    std::uint16_t FSecond = 0;
    TvnTimer* FTimer = nullptr;   // owned
    vnClockFormat FFormat = vnc24Hour;
    vnOffSetTime FOffSetTime = 0;
};
