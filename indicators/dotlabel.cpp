#include "indicators/dotlabel.h"

#include <algorithm>

#include "foundation/vcl/util/datetime.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnCustomDotLabel);
VCL_IMPLEMENT_CLASS(TvnDotLabel);
VCL_IMPLEMENT_CLASS(TvnDotClock);

VN_BEGIN_MESSAGES(TvnCustomDotLabel)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSize)
VN_END_MESSAGES(TvnCustomDotLabel)

int DotClockCellCount(vnClockFormat format, bool showSeconds)
{
    // Every character takes a cell here, the colons included.
    return (showSeconds ? 8 : 5) + ClockMarkerCells(format);
}

std::string DotClockPattern(vnClockFormat format, bool showSeconds)
{
    return SegmentClockPattern(format, showSeconds);
}

// ---- TvnCustomDotLabel ---------------------------------------------------------------

TvnCustomDotLabel::TvnCustomDotLabel(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle -= csOpaque;
    inherited::SetColor(clBlack);
}

TvnCustomDotLabel::~TvnCustomDotLabel() { FreeCells(); }

void TvnCustomDotLabel::FreeCells()
{
    for (TvnDotSegment*& cell : FCells) {
        delete cell;
        cell = nullptr;
    }
}

TvnDotSegment* TvnCustomDotLabel::Cell(int k) const
{
    return k >= 0 && k < FNumberOfChars ? FCells[std::size_t(k)] : nullptr;
}

void TvnCustomDotLabel::GetChildren(const std::function<void(TComponent*)>& Proc,
                                    TComponent* Root)
{
    inherited::GetChildren(
        [&](TComponent* c) {
            if (std::find(FCells.begin(), FCells.end(), c) == FCells.end())
                Proc(c);
        },
        Root);
}

void TvnCustomDotLabel::SetCaption(const std::string& Value)
{
    FCaption = Value.empty() ? std::string(" ") : Value;
    DoCaption();
}

void TvnCustomDotLabel::SetElements(std::uint8_t Value)
{
    if (Value == FNumberOfChars)
        return;
    SetCount(Value);
}

void TvnCustomDotLabel::SetSize(vnDotSegSize Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    DoUpdate();
}

void TvnCustomDotLabel::SetStyle(vnDotStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->SetStyle(Value);
}

void TvnCustomDotLabel::SetGap(bool Value)
{
    if (Value == FUseGap)
        return;
    FUseGap = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->SetGap(Value);
}

void TvnCustomDotLabel::SetLitColor(TColor Value)
{
    if (Value == FLitColor)
        return;
    FLitColor = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->SetLitColor(Value);
}

void TvnCustomDotLabel::SetUnLitColor(TColor Value)
{
    if (Value == FUnLitColor)
        return;
    FUnLitColor = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->SetUnLitColor(Value);
}

void TvnCustomDotLabel::SetColor(TColor Value)
{
    if (Value == GetColor())
        return;
    inherited::SetColor(Value);
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->TControl::SetColor(Value);
}

void TvnCustomDotLabel::SetParentColor(bool Value)
{
    if (Value == GetParentColor())
        return;
    inherited::SetParentColor(Value);
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->TControl::SetParentColor(Value);
}

void TvnCustomDotLabel::SetVisible(bool Value)
{
    if (Value == GetVisible())
        return;
    inherited::SetVisible(Value);
    for (int k = 0; k < FNumberOfChars; ++k)
        FCells[k]->TControl::SetVisible(Value);
}

void TvnCustomDotLabel::SetWidth(int Value)
{
    if (Value == GetWidth())
        return;
    inherited::SetWidth(CellSize().cx * FNumberOfChars);
}

void TvnCustomDotLabel::SetHeight(int Value)
{
    if (Value == GetHeight())
        return;
    inherited::SetHeight(CellSize().cy);
}

void TvnCustomDotLabel::DoUpdate() { SetCount(FNumberOfChars); }

void TvnCustomDotLabel::SetCount(int N)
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
        auto* cell = new TvnDotSegment(this);
        FCells[std::size_t(k)] = cell;
        cell->SetParent(this);
        cell->SetSegSize(FSize);
        cell->SetLeft(k * w);
        cell->SetTop(0);
        cell->SetLitColor(FLitColor);
        cell->SetUnLitColor(FUnLitColor);
        cell->TControl::SetColor(GetColor());
        cell->TControl::SetVisible(true);
        cell->SetStyle(FStyle);
        cell->SetGap(FUseGap);
        cell->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            DoMouseDown(s, b, sh, x, y);
        };
        cell->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            DoMouseUp(s, b, sh, x, y);
        };
        cell->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
            DoMouseMove(s, sh, x, y);
        };
        cell->OnClick = [this](TObject* s) { DoClick(s); };
        cell->OnDblClick = [this](TObject* s) { DoDblClick(s); };
        cell->SetParentShowHint(true);
    }
    DoCaption();
}

void TvnCustomDotLabel::DoCaption()
{
    for (int k = 0; k < FNumberOfChars; ++k) {
        TvnDotSegment* cell = FCells[std::size_t(k)];
        if (std::size_t(k) >= FCaption.size())
            cell->SetChar(' ');
        else if (FCaption[std::size_t(k)] != cell->GetChar())
            cell->SetChar(FCaption[std::size_t(k)]);
    }
}

void TvnCustomDotLabel::DoMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TvnCustomDotLabel::DoMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TvnCustomDotLabel::DoMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TvnCustomDotLabel::DoClick(TObject*)
{
    if (OnClick)
        OnClick(this);
}

void TvnCustomDotLabel::DoDblClick(TObject*)
{
    if (OnDblClick)
        OnDblClick(this);
}

void TvnCustomDotLabel::WMEraseBkgnd(TMessage& Message)
{
    // The cells cover the label.
    Message.Result = 1;
}

void TvnCustomDotLabel::WMSize(TMessage& Message)
{
    Inherited(Message);
    SetHeight(1);
    SetWidth(1);
}

// ---- TvnDotLabel ---------------------------------------------------------------------

TvnDotLabel::TvnDotLabel(TComponent* AOwner) : TvnCustomDotLabel(AOwner)
{
    ControlStyle += csSetCaption;
    ControlStyle += csOpaque;
    SetElements(11);
    if (Designing())
        FCaption = "VelmontSoft";
    DoCaption();
}

// ---- TvnDotClock ---------------------------------------------------------------------

TvnDotClock::TvnDotClock(TComponent* AOwner) : TvnCustomDotLabel(AOwner)
{
    SetElements(5);
    Setnow();
    FTimer = new TvnTimer(this);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerNu(Sender); });
}

TvnDotClock::~TvnDotClock()
{
    // The timer goes first, so that no tick reaches cells being freed.
    delete FTimer;
    FTimer = nullptr;
}

void TvnDotClock::SetFormat(vnClockFormat Value)
{
    if (Value == FFormat)
        return;
    FFormat = Value;
    SetnChar();
}

void TvnDotClock::SetSek(bool Value)
{
    if (Value == FShowSeconds)
        return;
    FShowSeconds = Value;
    SetnChar();
}

void TvnDotClock::SetOffSetTime(vnOffSetTime Value)
{
    Value = vnOffSetTime(std::clamp<int>(Value, -MinsPerDay, MinsPerDay));
    if (Value == FOffSetTime)
        return;
    FOffSetTime = Value;
    FMinute = 0;
    FSecond = 0;
    Setnow();
}

TThreadPriority TvnDotClock::GetPriority() const { return FTimer->GetPriority(); }

void TvnDotClock::Setpriority(TThreadPriority Value) { FTimer->Setpriority(Value); }

void TvnDotClock::SetnChar()
{
    SetElements(std::uint8_t(DotClockCellCount(FFormat, FShowSeconds)));
    Setnow();
}

void TvnDotClock::Setnow()
{
    const TDateTime now = Now();
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(now, h, m, s, ms);
    FMinute = std::uint16_t(m);
    FSecond = std::uint16_t(s);
    SetCaption(FormatDateTime(DotClockPattern(FFormat, FShowSeconds),
                              now + TDateTime(FOffSetTime) / MinsPerDay));
    DoChange();
}

bool TvnDotClock::IsNew() const
{
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Time(), h, m, s, ms);
    return FShowSeconds ? s != FSecond : m != FMinute;
}

void TvnDotClock::TimerNu(TObject*)
{
    if (IsNew())
        Setnow();
}

void TvnDotClock::DoChange()
{
    if (OnTimeChange)
        OnTimeChange(this);
}
