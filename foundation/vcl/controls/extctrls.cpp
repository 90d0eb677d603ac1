// TTimer on the thread timers of the windows layer: each running TTimer holds one
// timer id, and the timer procedure finds the object by that id, so a timer freed or
// restarted inside its own tick is never touched afterwards.
#include <unordered_map>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TTimer);

namespace {
std::unordered_map<UINT_PTR, TTimer*>& Timers()
{
    static std::unordered_map<UINT_PTR, TTimer*> map;
    return map;
}
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer()
{
    FEnabled = false;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (FTimerId) {
        KillTimer(nullptr, FTimerId);
        Timers().erase(FTimerId);
        FTimerId = 0;
    }
    if (FInterval == 0 || !FEnabled || ComponentState.get().Contains(csDestroying))
        return;
    FTimerId = SetTimer(nullptr, 0, FInterval, &TTimer::TimerProc);
    if (!FTimerId)
        throw EOutOfResources("Not enough timers available");
    Timers()[FTimerId] = this;
}

void TTimer::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(UINT Value)
{
    if (FInterval == Value)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    OnTimer = std::move(Value);
    UpdateTimer();
}

void TTimer::Timer()
{
    // A copy: the handler may replace OnTimer or free this timer.
    TNotifyEvent handler = OnTimer;
    if (handler)
        handler(this);
}

void TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    TTimer* t = it->second;
    try {
        t->Timer();
    } catch (...) {
        GetApplication()->HandleException(nullptr);
    }
}

}  // namespace vcl
