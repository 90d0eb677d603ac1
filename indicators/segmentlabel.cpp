#include "indicators/segmentlabel.h"

#include <algorithm>
#include <cmath>

#include "foundation/vcl/util/datetime.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvCustomSegmentLabel);
VCL_IMPLEMENT_CLASS(TvSegmentLabel);
VCL_IMPLEMENT_CLASS(TvSegmentClock);

VN_BEGIN_MESSAGES(TvCustomSegmentLabel)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSize)
VN_END_MESSAGES(TvCustomSegmentLabel)

namespace {

// A pixel extent of count cells of `unit` pixels at the given size, kept in range.
int RowExtent(int unit, int size, int count)
{
    const std::int64_t v = std::int64_t(unit) * size * count;
    return int(std::min<std::int64_t>(v, 0x7FFFFFFF));
}

}  // namespace

std::vector<SegmentCellText> MapSegmentCaption(std::string_view caption, int cells)
{
    std::vector<SegmentCellText> out(std::size_t(std::max(cells, 0)), SegmentCellText{' ', spNone});
    std::size_t i = 0;
    int k = 0;
    while (k < cells) {
        if (i >= caption.size()) {
            out[std::size_t(k++)] = {' ', spNone};
        } else {
            const char ch = caption[i];
            const bool point = ch == '.' || ch == ',';
            const bool colon = ch == ':' || ch == ';';
            if ((point || colon) && k > 0) {
                out[std::size_t(k - 1)].punktur = point ? spPunktum : spColon;
            } else {
                const bool shown = static_cast<unsigned char>(ch) >= 32;
                out[std::size_t(k++)] = {shown ? ch : ' ', spNone};
            }
        }
        ++i;
    }
    return out;
}

int ClockMarkerCells(vnClockFormat format)
{
    switch (format) {
    case vnc12Hour_AMPM: return 3;
    case vnc12Hour_AP:
    case vnc12HourAMPM: return 2;
    case vnc12HourAP: return 1;
    case vnc12Hour:
    case vnc24Hour: break;
    }
    return 0;
}

int SegmentClockCells(vnClockFormat format, bool showSeconds)
{
    // The colons are the cells' own dots, so only the digits take cells.
    return 4 + (showSeconds ? 2 : 0) + ClockMarkerCells(format);
}

std::string SegmentClockPattern(vnClockFormat format, bool showSeconds)
{
    std::string p = showSeconds ? "hh:nn:ss" : "hh:nn";
    switch (format) {
    case vnc12Hour:
    case vnc12Hour_AP: p += " a/p"; break;
    case vnc12Hour_AMPM: p += " am/pm"; break;
    case vnc12HourAMPM: p += "am/pm"; break;
    case vnc12HourAP: p += "a/p"; break;
    case vnc24Hour: break;
    }
    return p;
}

// ---- TvCustomSegmentLabel -----------------------------------------------------------

TvCustomSegmentLabel::TvCustomSegmentLabel(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle -= csOpaque;
    FLitColor = clLime;
    FUnLitColor = kSegmentUnLitColor;
    FSize = 1;
    SetColor(clBlack);
    SetElements(0);
    SetVisible(true);
    FCaption.clear();
}

TvCustomSegmentLabel::~TvCustomSegmentLabel() { FreeCells(); }

TvSegment* TvCustomSegmentLabel::Cell(int k) const
{
    if (k < 0 || k >= FNumberOfChars)
        return nullptr;
    return FCells[std::size_t(k)];
}

void TvCustomSegmentLabel::FreeCells()
{
    for (TvSegment*& c : FCells) {
        TvSegment* cell = c;
        c = nullptr;
        delete cell;
    }
}

void TvCustomSegmentLabel::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove)
        for (TvSegment*& c : FCells)
            if (c == AComponent)
                c = nullptr;
}

void TvCustomSegmentLabel::SetCount(int N)
{
    FNumberOfChars = std::uint8_t(N);
    FreeCells();
    SetWidth(1);
    SetHeight(1);
    if (N == 0)
        return;
    for (int k = 0; k < N; ++k) {
        auto* c = new TvSegment(this);
        c->Parent = this;
        c->Size = FSize;
        c->Left = RowExtent(kSegmentCellWidth, FSize, k);
        c->Top = 0;
        c->LitColor = FLitColor;
        c->UnLitColor = FUnLitColor;
        c->Color = FColor;
        c->Visible = true;
        c->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
            DoMouseDown(S, B, Sh, X, Y);
        };
        c->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
            DoMouseUp(S, B, Sh, X, Y);
        };
        c->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { DoMouseMove(S, Sh, X, Y); };
        c->OnClick = [this](TObject* S) { DoClick(S); };
        c->OnDblClick = [this](TObject* S) { DoDblClick(S); };
        c->ParentShowHint = true;
        FCells[std::size_t(k)] = c;
    }
    DoCaption();
}

void TvCustomSegmentLabel::DoCaption()
{
    if (FNumberOfChars == 0)
        return;
    const std::vector<SegmentCellText> cells = MapSegmentCaption(FCaption, FNumberOfChars);
    for (int k = 0; k < FNumberOfChars; ++k)
        if (TvSegment* c = FCells[std::size_t(k)])
            c->Display(cells[std::size_t(k)].ch, cells[std::size_t(k)].punktur);
}

void TvCustomSegmentLabel::DoUpdate() { SetCount(FNumberOfChars); }

void TvCustomSegmentLabel::SetCaption(const std::string& Value)
{
    FCaption = Value.empty() ? std::string(" ") : Value;
    DoCaption();
}

void TvCustomSegmentLabel::SetElements(std::uint8_t Value)
{
    if (Value == FNumberOfChars)
        return;
    SetCount(Value);
}

void TvCustomSegmentLabel::SetSize(vSegSize Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    DoUpdate();
}

void TvCustomSegmentLabel::SetLitColor(TColor Value)
{
    if (Value == FLitColor)
        return;
    FLitColor = Value;
    for (TvSegment* c : FCells)
        if (c)
            c->LitColor = Value;
}

void TvCustomSegmentLabel::SetUnLitColor(TColor Value)
{
    if (Value == FUnLitColor)
        return;
    FUnLitColor = Value;
    for (TvSegment* c : FCells)
        if (c)
            c->UnLitColor = Value;
}

void TvCustomSegmentLabel::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    inherited::SetColor(Value);
    for (TvSegment* c : FCells)
        if (c)
            c->Color = Value;
}

void TvCustomSegmentLabel::SetParentColor(bool Value)
{
    if (Value == FParentColor)
        return;
    inherited::SetParentColor(Value);
    for (TvSegment* c : FCells)
        if (c)
            c->ParentColor = Value;
}

void TvCustomSegmentLabel::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    inherited::SetVisible(Value);
    for (TvSegment* c : FCells)
        if (c)
            c->Visible = Value;
}

void TvCustomSegmentLabel::SetWidth(int Value)
{
    if (Value == FWidth)
        return;
    inherited::SetWidth(RowExtent(kSegmentCellWidth, FSize, FNumberOfChars));
}

void TvCustomSegmentLabel::SetHeight(int Value)
{
    if (Value == FHeight)
        return;
    inherited::SetHeight(RowExtent(kSegmentCellHeight, FSize, 1));
}

void TvCustomSegmentLabel::WMEraseBkgnd(TMessage& Message)
{
    // The cells cover the control: nothing to erase.
    Message.Result = 1;
}

void TvCustomSegmentLabel::WMSize(TMessage& Message)
{
    Inherited(Message);
    // Snapping resizes the window, which sends WM_SIZE again: that one only records
    // the new size.
    if (FSnapping)
        return;
    FSnapping = true;
    SetHeight(1);
    SetWidth(1);
    FSnapping = false;
}

void TvCustomSegmentLabel::DoMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TvCustomSegmentLabel::DoMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TvCustomSegmentLabel::DoMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TvCustomSegmentLabel::DoClick(TObject*)
{
    if (OnClick)
        OnClick(this);
}

void TvCustomSegmentLabel::DoDblClick(TObject*)
{
    if (OnDblClick)
        OnDblClick(this);
}

// ---- TvSegmentLabel -----------------------------------------------------------------

TvSegmentLabel::TvSegmentLabel(TComponent* AOwner) : TvCustomSegmentLabel(AOwner)
{
    ControlStyle += csSetCaption;
    ControlStyle += csOpaque;
    SetElements(11);
    if (Designing())
        FCaption = "VelmontSoft";
    DoCaption();
}

// ---- TvSegmentClock -----------------------------------------------------------------

TvSegmentClock::TvSegmentClock(TComponent* AOwner) : TvCustomSegmentLabel(AOwner)
{
    FFormat = vnc24Hour;
    FMinute = 0;
    FSecond = 0;
    FShowSeconds = false;
    SetnChar();
    Setnow();
    FTimer = new TvnTimer(this);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerNu(Sender); });
}

TvSegmentClock::~TvSegmentClock()
{
    // The timer goes first: no tick may reach cells that are being freed.
    FreeAndNil(FTimer);
}

void TvSegmentClock::SetFormat(vnClockFormat Value)
{
    if (Value == FFormat)
        return;
    FFormat = Value;
    SetnChar();
}

void TvSegmentClock::SetSek(bool Value)
{
    if (Value == FShowSeconds)
        return;
    FShowSeconds = Value;
    SetnChar();
}

void TvSegmentClock::SetOffSetTime(vnOffSetTime Value)
{
    Value = std::clamp<vnOffSetTime>(Value, -1440, 1440);
    if (Value == FOffSetTime)
        return;
    FOffSetTime = Value;
    FMinute = 0;
    FSecond = 0;
    Setnow();
}

TThreadPriority TvSegmentClock::GetPriority() const { return FTimer ? FTimer->GetPriority() : tpNormal; }

void TvSegmentClock::Setpriority(TThreadPriority Value)
{
    if (FTimer)
        FTimer->Setpriority(Value);
}

void TvSegmentClock::SetnChar()
{
    SetElements(std::uint8_t(SegmentClockCells(FFormat, FShowSeconds)));
    Setnow();
}

void TvSegmentClock::Setnow()
{
    const TDateTime now = Now();
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(now, h, m, s, ms);
    FMinute = std::uint16_t(m);
    FSecond = std::uint16_t(s);
    TDateTime shown = now + double(FOffSetTime) / MinsPerDay;
    // Only the time of day is shown: keep it when the offset leads before day 0.
    if (shown < 0)
        shown -= std::floor(shown);
    SetCaption(FormatDateTime(SegmentClockPattern(FFormat, FShowSeconds), shown));
    DoChange();
}

bool TvSegmentClock::IsNew() const
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Now(), h, m, s, ms);
    return FShowSeconds ? s != FSecond : m != FMinute;
}

void TvSegmentClock::TimerNu(TObject*)
{
    if (IsNew())
        Setnow();
}

void TvSegmentClock::DoChange()
{
    if (OnTimeChange)
        OnTimeChange(this);
}
