// Rows of starburst cells: TvSegmentLabel shows a text, TvSegmentClock the time of day,
// kept current by a thread timer. Both stand on TvCustomSegmentLabel, a row of cells
// (TvCellRow) that owns up to 256 cells side by side, passes its colours, size and
// visibility on to them, spreads a caption over them (a point or colon after a
// character becomes that cell's dots) and fires the cells' mouse events as its own,
// with coordinates relative to the cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "indicators/cellrow.h"
#include "indicators/segment.h"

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

// The segment clock's cell count: the colons are the cells' own dots.
int SegmentClockCells(vnClockFormat format, bool showSeconds);
// The pattern both clocks format the time with.
std::string SegmentClockPattern(vnClockFormat format, bool showSeconds);

// The size of a starburst cell at a size factor.
struct SegmentCellSize {
    static SIZE Of(int size) { return SIZE{kSegmentCellWidth * size, kSegmentCellHeight * size}; }
};

using TvSegmentRow = TvCellRow<TvSegment, vSegSize, SegmentCellSize>;

class TvCustomSegmentLabel : public TvSegmentRow {
    VCL_CLASS(TvCustomSegmentLabel, TvSegmentRow)
    VN_MESSAGE_MAP(TvCustomSegmentLabel, vcl::TCustomControl)
public:
    explicit TvCustomSegmentLabel(vcl::TComponent* AOwner);

    TColor GetColor() const { return FColor; }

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
    // Spreads Caption over the cells: a mark after a character becomes its dots.
    void DoCaption() override;
    void FireMouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void FireMouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void FireMouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void FireClick() override;
    void FireDblClick() override;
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

class TvSegmentClock : public TvCellClock<TvCustomSegmentLabel, SegmentClockCells> {
    VCL_CLASS(TvSegmentClock, TvCustomSegmentLabel)
public:
    explicit TvSegmentClock(vcl::TComponent* AOwner);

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
    void DoChange() override;
};

