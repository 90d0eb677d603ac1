// Rows of dot-matrix cells: TvnCustomDotLabel lays out up to 256 TvnDotSegment cells
// side by side and writes one caption character into each; TvnDotLabel shows a text,
// TvnDotClock the time of day, kept current by a thread timer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "indicators/dotsegment.h"
// vnClockFormat and vnOffSetTime, shared with the segment clock.
#include "indicators/segmentlabel.h"

// The number of cells a clock needs and the pattern it formats the time with.
int DotClockCellCount(vnClockFormat format, bool showSeconds);
std::string DotClockPattern(vnClockFormat format, bool showSeconds);

class TvnCustomDotLabel : public vcl::TCustomControl {
    VCL_CLASS(TvnCustomDotLabel, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvnCustomDotLabel, vcl::TCustomControl)
public:
    static constexpr int kMaxCells = 256;

    explicit TvnCustomDotLabel(vcl::TComponent* AOwner);
    ~TvnCustomDotLabel() override;

    std::string GetCaption() const { return FCaption; }
    // An empty text is kept as a single space.
    void SetCaption(const std::string& Value);
    std::uint8_t GetElements() const { return FNumberOfChars; }
    void SetElements(std::uint8_t Value);
    vnDotSegSize GetSize() const { return FSize; }
    void SetSize(vnDotSegSize Value);
    vnDotStyle GetStyle() const { return FStyle; }
    void SetStyle(vnDotStyle Value);
    bool GetGap() const { return FUseGap; }
    void SetGap(bool Value);
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value);
    void SetColor(TColor Value);
    void SetParentColor(bool Value);
    void SetVisible(bool Value);
    // Any new width or height snaps back to the row of cells.
    void SetWidth(int Value);
    void SetHeight(int Value);

    // Cell k (0 .. NumberOfChars - 1), or nullptr.
    TvnDotSegment* Cell(int k) const;
    // The size of one cell at the current dot size.
    SIZE CellSize() const { return DotCellSize(FSize); }
    // The cells belong to the label's own make-up and are not written to form files.
    void GetChildren(const std::function<void(vcl::TComponent*)>& Proc,
                     vcl::TComponent* Root) override;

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
    virtual void DoCaption();
    // Rebuilds the cells.
    virtual void DoUpdate();
    // Frees every cell and makes N new ones.
    void SetCount(int N);

    void DoMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                     int X, int Y);
    void DoMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                   int X, int Y);
    void DoMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void DoClick(vcl::TObject* Sender);
    void DoDblClick(vcl::TObject* Sender);

    std::string FCaption;

private:
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMSize(vcl::TMessage& Message);
    void FreeCells();

    bool FUseGap = true;
    vnDotStyle FStyle = vndsRound;
    std::array<TvnDotSegment*, kMaxCells> FCells{};   // owned
    std::uint8_t FNumberOfChars = 0;
    vnDotSegSize FSize = 1;
    TColor FLitColor = clLime;
    TColor FUnLitColor = 0x002000;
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

class TvnDotClock : public TvnCustomDotLabel {
    VCL_CLASS(TvnDotClock, TvnCustomDotLabel)
public:
    explicit TvnDotClock(vcl::TComponent* AOwner);
    ~TvnDotClock() override;

    vnClockFormat GetFormat() const { return FFormat; }
    void SetFormat(vnClockFormat Value);
    bool GetSek() const { return FShowSeconds; }
    void SetSek(bool Value);
    vnOffSetTime GetOffSetTime() const { return FOffSetTime; }
    // Clamped to -1440..1440 minutes.
    void SetOffSetTime(vnOffSetTime Value);
    vcl::TThreadPriority GetPriority() const;
    void Setpriority(vcl::TThreadPriority Value);

    // The clock's timer (for tests).
    TvnTimer* ClockTimer() const { return FTimer; }
    // What a tick does: shows the time again when the displayed minute (or second)
    // has changed.
    void TimerNu(vcl::TObject* Sender);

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
    virtual void DoChange();
    // Sets the cell count for the format, then shows the time.
    void SetnChar();
    // Shows the current time (plus the offset) and fires OnTimeChange.
    void Setnow();

private:
    bool IsNew() const;

    bool FShowSeconds = false;
    std::uint16_t FMinute = 0;
    std::uint16_t FSecond = 0;
    TvnTimer* FTimer = nullptr;   // owned
    vnClockFormat FFormat = vnc24Hour;
    vnOffSetTime FOffSetTime = 0;
};
