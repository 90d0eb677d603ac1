// TvCellRow: the windowed row of character cells the segment and dot-matrix labels and
// clocks stand on. It owns up to 256 cells of one type side by side, passes its size,
// colours and visibility on to them, snaps its own size to the row, keeps the caption
// and fires the cells' mouse events as its own, with the coordinates of the cell that
// was hit. How a caption is spread over the cells is the family's own (DoCaption), and
// so is any further cell setting (SetUpCell).
//
// TCell has SetSegSize, SetLitColor, SetUnLitColor and the published mouse events; its
// size at a size factor comes from TCellSize::Of(size).
//
// TvCellClock: a row that shows the time of day, kept current by its own thread timer.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/util/datetime.h"

VCL_ENUM(vnClockFormat, vnc12Hour, vnc12Hour_AMPM, vnc12Hour_AP, vnc12HourAMPM, vnc12HourAP, vnc24Hour);
// Minutes added to the time of day, -1440..1440.
using vnOffSetTime = std::int16_t;

// Cells the am/pm or a/p marker of a 12-hour format takes (0 for the others).
int ClockMarkerCells(vnClockFormat format);
// The date-time pattern of a clock format.
std::string ClockPattern(vnClockFormat format, bool showSeconds);

template <class TCell, class TSize, class TCellSize>
class TvCellRow : public vcl::TCustomControl {
public:
    static constexpr int kMaxCells = 256;

    explicit TvCellRow(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner)
    {
        ControlStyle -= vcl::csOpaque;
        vcl::TCustomControl::SetColor(clBlack);
    }
    ~TvCellRow() override { FreeCells(); }

    // Cell k (0 .. NumberOfChars - 1), or nullptr.
    TCell* Cell(int k) const
    {
        return k >= 0 && k < FNumberOfChars ? FCells[std::size_t(k)] : nullptr;
    }
    // The size of one cell at the current size factor.
    SIZE CellSize() const { return TCellSize::Of(FSize); }

    std::string GetCaption() const { return FCaption; }
    // Stores the text (an empty one as a single space) and spreads it over the cells.
    void SetCaption(const std::string& Value)
    {
        FCaption = Value.empty() ? std::string(" ") : Value;
        DoCaption();
    }
    std::uint8_t GetElements() const { return FNumberOfChars; }
    void SetElements(std::uint8_t Value)
    {
        if (Value != FNumberOfChars)
            SetCount(Value);
    }
    TSize GetSize() const { return FSize; }
    void SetSize(TSize Value)
    {
        if (Value == FSize)
            return;
        FSize = Value;
        DoUpdate();
    }
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value)
    {
        if (Value == FLitColor)
            return;
        FLitColor = Value;
        ForCells([&](TCell* c) { c->SetLitColor(Value); });
    }
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value)
    {
        if (Value == FUnLitColor)
            return;
        FUnLitColor = Value;
        ForCells([&](TCell* c) { c->SetUnLitColor(Value); });
    }
    void SetColor(TColor Value)
    {
        if (Value == GetColor())
            return;
        vcl::TCustomControl::SetColor(Value);
        ForCells([&](TCell* c) { c->vcl::TControl::SetColor(Value); });
    }
    void SetParentColor(bool Value)
    {
        if (Value == GetParentColor())
            return;
        vcl::TCustomControl::SetParentColor(Value);
        ForCells([&](TCell* c) { c->vcl::TControl::SetParentColor(Value); });
    }
    void SetVisible(bool Value)
    {
        if (Value == GetVisible())
            return;
        vcl::TCustomControl::SetVisible(Value);
        ForCells([&](TCell* c) { c->vcl::TControl::SetVisible(Value); });
    }
    // Any other value than the current one snaps to the row of cells.
    void SetWidth(int Value)
    {
        if (Value != GetWidth())
            vcl::TCustomControl::SetWidth(Extent(CellSize().cx, FNumberOfChars));
    }
    void SetHeight(int Value)
    {
        if (Value != GetHeight())
            vcl::TCustomControl::SetHeight(Extent(CellSize().cy, 1));
    }

protected:
    // Spreads Caption over the cells.
    virtual void DoCaption() = 0;
    // Settings of a new cell beyond those of every row.
    virtual void SetUpCell(TCell*) {}
    // Rebuilds the cells.
    virtual void DoUpdate() { SetCount(FNumberOfChars); }

    // Frees every cell and makes N new ones, then spreads the caption over them.
    void SetCount(int N)
    {
        N = std::clamp(N, 0, kMaxCells - 1);
        FNumberOfChars = std::uint8_t(N);
        FreeCells();
        SetWidth(1);
        SetHeight(1);
        if (N == 0)
            return;
        const int w = CellSize().cx;
        for (int k = 0; k < N; ++k) {
            auto* c = new TCell(this);
            c->SetSubComponent(true);
            FCells[std::size_t(k)] = c;
            c->SetParent(this);
            c->SetSegSize(FSize);
            c->SetLeft(Extent(w, k));
            c->SetTop(0);
            c->SetLitColor(FLitColor);
            c->SetUnLitColor(FUnLitColor);
            c->vcl::TControl::SetColor(GetColor());
            c->vcl::TControl::SetVisible(true);
            SetUpCell(c);
            c->OnMouseDown = [this](vcl::TObject* S, vcl::TMouseButton B, vcl::TShiftState Sh, int X,
                                    int Y) { DoMouseDown(S, B, Sh, X, Y); };
            c->OnMouseUp = [this](vcl::TObject* S, vcl::TMouseButton B, vcl::TShiftState Sh, int X,
                                  int Y) { DoMouseUp(S, B, Sh, X, Y); };
            c->OnMouseMove = [this](vcl::TObject* S, vcl::TShiftState Sh, int X, int Y) {
                DoMouseMove(S, Sh, X, Y);
            };
            c->OnClick = [this](vcl::TObject* S) { DoClick(S); };
            c->OnDblClick = [this](vcl::TObject* S) { DoDblClick(S); };
            c->SetParentShowHint(true);
        }
        DoCaption();
    }

    // A cell freed from elsewhere leaves its slot.
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override
    {
        vcl::TCustomControl::Notification(AComponent, Operation);
        if (Operation == vcl::opRemove)
            for (TCell*& c : FCells)
                if (c == AComponent)
                    c = nullptr;
    }

    // The label's own mouse events, fired with the label as Sender.
    virtual void FireMouseDown(vcl::TMouseButton, vcl::TShiftState, int, int) = 0;
    virtual void FireMouseUp(vcl::TMouseButton, vcl::TShiftState, int, int) = 0;
    virtual void FireMouseMove(vcl::TShiftState, int, int) = 0;
    virtual void FireClick() = 0;
    virtual void FireDblClick() = 0;

    void DoMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
    {
        FireMouseDown(Button, Shift, X, Y);
    }
    void DoMouseUp(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
    {
        FireMouseUp(Button, Shift, X, Y);
    }
    void DoMouseMove(vcl::TObject*, vcl::TShiftState Shift, int X, int Y) { FireMouseMove(Shift, X, Y); }
    void DoClick(vcl::TObject*) { FireClick(); }
    void DoDblClick(vcl::TObject*) { FireDblClick(); }

    // The cells cover the control: nothing to erase.
    void WMEraseBkgnd(vcl::TMessage& Message) { Message.Result = 1; }
    void WMSize(vcl::TMessage& Message)
    {
        DispatchFrom(vcl::TCustomControl::MessageTable(), Message);
        // Snapping resizes the window, which sends WM_SIZE again: that one only records
        // the new size.
        if (FSnapping)
            return;
        FSnapping = true;
        SetHeight(1);
        SetWidth(1);
        FSnapping = false;
    }

    std::string FCaption;
    std::array<TCell*, kMaxCells> FCells{};   // owned; empty slots nullptr
    std::uint8_t FNumberOfChars = 0;
    TSize FSize = 1;
    TColor FLitColor = clLime;
    TColor FUnLitColor = 0x002000;

private:
    // count cells of `unit` pixels, kept in range.
    static int Extent(int unit, int count)
    {
        return int(std::min<std::int64_t>(std::int64_t(unit) * count, 0x7FFFFFFF));
    }
    void FreeCells()
    {
        for (TCell*& c : FCells) {
            TCell* cell = c;
            c = nullptr;
            delete cell;
        }
    }
    template <class F>
    void ForCells(F f)
    {
        for (TCell* c : FCells)
            if (c)
                f(c);
    }

    bool FSnapping = false;
};

// A clock on a row of cells: the caption is the time of day plus OffSetTime minutes in
// the pattern of Format, on CellCount(Format, ShowSeconds) cells. Its timer (1000 ms)
// shows the time again when the displayed minute, or second with ShowSeconds, has
// changed; every display fires DoChange.
template <class TRow, int (*CellCount)(vnClockFormat, bool)>
class TvCellClock : public TRow {
public:
    explicit TvCellClock(vcl::TComponent* AOwner) : TRow(AOwner)
    {
        SetnChar();
        FTimer = new TvnTimer(this);
        FTimer->SetSubComponent(true);
        FTimer->SetOnTimer([this](vcl::TObject* Sender) { TimerNu(Sender); });
    }
    ~TvCellClock() override
    {
        // The timer goes first: no tick may reach cells that are being freed.
        vcl::FreeAndNil(FTimer);
    }

    vnClockFormat GetFormat() const { return FFormat; }
    void SetFormat(vnClockFormat Value)
    {
        if (Value == FFormat)
            return;
        FFormat = Value;
        SetnChar();
    }
    bool GetShowSeconds() const { return FShowSeconds; }
    void SetSek(bool Value)
    {
        if (Value == FShowSeconds)
            return;
        FShowSeconds = Value;
        SetnChar();
    }
    vnOffSetTime GetOffSetTime() const { return FOffSetTime; }
    // Clamped to -1440..1440.
    void SetOffSetTime(vnOffSetTime Value)
    {
        Value = std::clamp<vnOffSetTime>(Value, -1440, 1440);
        if (Value == FOffSetTime)
            return;
        FOffSetTime = Value;
        FMinute = 0;
        FSecond = 0;
        Setnow();
    }
    vcl::TThreadPriority GetPriority() const { return FTimer ? FTimer->GetPriority() : vcl::tpNormal; }
    void Setpriority(vcl::TThreadPriority Value)
    {
        if (FTimer)
            FTimer->Setpriority(Value);
    }

    // What a tick does: shows the time again when the displayed part has changed.
    void TimerNu(vcl::TObject*)
    {
        if (IsNew())
            Setnow();
    }

protected:
    // Fires OnTimeChange (none is assigned while the clock is built).
    virtual void DoChange() {}
    // Sets the cell count for the format, then shows the time.
    void SetnChar()
    {
        this->SetElements(std::uint8_t(CellCount(FFormat, FShowSeconds)));
        Setnow();
    }
    // Shows the current time (plus the offset) and fires DoChange.
    void Setnow()
    {
        const vcl::TDateTime now = vcl::Now();
        int h = 0, m = 0, s = 0, ms = 0;
        vcl::DecodeTime(now, h, m, s, ms);
        FMinute = std::uint16_t(m);
        FSecond = std::uint16_t(s);
        vcl::TDateTime shown = now + double(FOffSetTime) / vcl::MinsPerDay;
        // Only the time of day is shown: keep it when the offset leads before day 0.
        if (shown < 0)
            shown -= std::floor(shown);
        this->SetCaption(vcl::FormatDateTime(ClockPattern(FFormat, FShowSeconds), shown));
        DoChange();
    }

    TvnTimer* FTimer = nullptr;   // owned

private:
    bool IsNew() const
    {
        int h = 0, m = 0, s = 0, ms = 0;
        vcl::DecodeTime(vcl::Now(), h, m, s, ms);
        return FShowSeconds ? s != FSecond : m != FMinute;
    }

    bool FShowSeconds = false;
    std::uint16_t FMinute = 0;
    std::uint16_t FSecond = 0;
    vnClockFormat FFormat = vnc24Hour;
    vnOffSetTime FOffSetTime = 0;
};
