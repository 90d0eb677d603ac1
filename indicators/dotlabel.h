// Rows of dot-matrix cells: TvnCustomDotLabel lays out up to 256 TvnDotSegment cells
// side by side and writes one caption character into each; TvnDotLabel shows a text,
// TvnDotClock the time of day, kept current by a thread timer.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "indicators/cellrow.h"
#include "indicators/dotsegment.h"
// The clock patterns, defined with the segment clock.
#include "indicators/segmentlabel.h"

// The number of cells a clock needs and the pattern it formats the time with.
int DotClockCellCount(vnClockFormat format, bool showSeconds);
std::string DotClockPattern(vnClockFormat format, bool showSeconds);

// The size of a dot-matrix cell at a dot size.
struct DotCellSizeOf {
    static SIZE Of(int size) { return DotCellSize(size); }
};

using TvnDotRow = TvCellRow<TvnDotSegment, vnDotSegSize, DotCellSizeOf>;

class TvnCustomDotLabel : public TvnDotRow {
    VCL_CLASS(TvnCustomDotLabel, TvnDotRow)
    VN_MESSAGE_MAP(TvnCustomDotLabel, vcl::TCustomControl)
public:
    explicit TvnCustomDotLabel(vcl::TComponent* AOwner);

    vnDotStyle GetStyle() const { return FStyle; }
    void SetStyle(vnDotStyle Value);
    bool GetGap() const { return FUseGap; }
    void SetGap(bool Value);

    VCL_PROPERTY(int, Width, GetWidth, SetWidth);
    VCL_PROPERTY(int, Height, GetHeight, SetHeight);

protected:
    VCL_PROTECTED_PROPERTY(std::string, Caption, GetCaption, SetCaption, vcl::NoDefault());
    VCL_PROTECTED_PROPERTY(std::uint8_t, NumberOfChars, GetElements, SetElements, vcl::Default(11));
    VCL_PROTECTED_PROPERTY(vnDotSegSize, Size, GetSize, SetSize, vcl::Default(1));
    VCL_PROTECTED_PROPERTY(vnDotStyle, Style, GetStyle, SetStyle, vcl::Default(vndsRound));
    VCL_PROTECTED_PROPERTY(bool, UseGap, GetGap, SetGap, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(TColor, LitColor, GetLitColor, SetLitColor, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROTECTED_PROPERTY(TColor, UnLitColor, GetUnLitColor, SetUnLitColor, vcl::AsColor(), vcl::Default(TColor(0x002000)));
    VCL_PROTECTED_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(TColor(clBlack)), vcl::Stored(&TvnCustomDotLabel::IsColorStored));
    VCL_PROTECTED_PROPERTY(bool, ParentColor, GetParentColor, SetParentColor, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(bool, Visible, GetVisible, SetVisible, vcl::Default(true));
    // The label's own mouse events, fired from the cells with the label as Sender and
    // the coordinates of the cell that was hit.
    VCL_PROTECTED_EVENT(vcl::TMouseEvent, OnMouseDown);
    VCL_PROTECTED_EVENT(vcl::TMouseEvent, OnMouseUp);
    VCL_PROTECTED_EVENT(vcl::TMouseMoveEvent, OnMouseMove);
    VCL_PROTECTED_EVENT(vcl::TNotifyEvent, OnClick);
    VCL_PROTECTED_EVENT(vcl::TNotifyEvent, OnDblClick);

    // Writes one caption character into each cell.
    void DoCaption() override;
    // A new cell takes the label's dot style and gap setting.
    void SetUpCell(TvnDotSegment* cell) override;
    void FireMouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void FireMouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void FireMouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void FireClick() override;
    void FireDblClick() override;

private:
    bool FUseGap = true;
    vnDotStyle FStyle = vndsRound;
};

class TvnDotLabel : public TvnCustomDotLabel {
    VCL_CLASS(TvnDotLabel, TvnCustomDotLabel)
public:
    explicit TvnDotLabel(vcl::TComponent* AOwner);

    VCL_PUBLISH(Caption);
    VCL_PUBLISH(NumberOfChars);
    VCL_PUBLISH(Size);
    VCL_PUBLISH(Style);
    VCL_PUBLISH(UseGap);
    VCL_PUBLISH(LitColor);
    VCL_PUBLISH(UnLitColor);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
};

class TvnDotClock : public TvCellClock<TvnCustomDotLabel, DotClockCellCount> {
    VCL_CLASS(TvnDotClock, TvnCustomDotLabel)
public:
    explicit TvnDotClock(vcl::TComponent* AOwner);

    bool GetSek() const { return GetShowSeconds(); }
    // The clock's timer (for tests).
    TvnTimer* ClockTimer() const { return FTimer; }

    VCL_PUBLISH(Color);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(LitColor);
    VCL_PUBLISH(UnLitColor);
    VCL_PUBLISH(Size);
    VCL_PUBLISH(Style);
    VCL_PUBLISH(UseGap);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PROPERTY(vnClockFormat, Format, GetFormat, SetFormat, vcl::NoDefault());
    VCL_PROPERTY(bool, ShowSeconds, GetSek, SetSek, vcl::Default(false));
    VCL_PROPERTY(vnOffSetTime, OffSetTime, GetOffSetTime, SetOffSetTime, vcl::Default(0), vcl::Range(-1440, 1440));
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, Setpriority, vcl::Default(vcl::tpNormal));
    VCL_EVENT(vcl::TNotifyEvent, OnTimeChange);

protected:
    // Fires OnTimeChange.
    void DoChange() override;
};

