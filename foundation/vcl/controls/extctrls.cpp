// TTimer on the thread timers of the windows layer: each running TTimer holds one
// timer id, and the timer procedure finds the object by that id, so a timer freed or
// restarted inside its own tick is never touched afterwards.
#include <unordered_map>
#include <vector>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/threads.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TTimer);

// ---- the deferred free of timers ----------------------------------------------------

namespace {

struct TickState {
    int depth = 0;
    bool released = false;
    bool destroyed = false;
};

struct Releases {
    std::unordered_map<const TObject*, TickState> ticks;
    // Threads released inside their tick: still waiting for it to return, they cannot
    // be joined then. Each ends by itself once its stop flag is seen.
    std::vector<TThread*> threads;
    // At exit only the finished ones can be joined; any other is left to the end of
    // the process rather than blocking it.
    ~Releases() { FreeFinished(); }

    void FreeFinished()
    {
        for (auto it = threads.begin(); it != threads.end();) {
            if ((*it)->Finished()) {
                (*it)->Free();   // joins at once
                it = threads.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Releases& State()
{
    static Releases r;
    return r;
}

}  // namespace

TTickScope::TTickScope(TObject* Timer) : FTimer(Timer) { ++State().ticks[Timer].depth; }

TTickScope::~TTickScope()
{
    Releases& r = State();
    auto it = r.ticks.find(FTimer);
    if (it == r.ticks.end() || --it->second.depth > 0)
        return;
    const TickState state = it->second;
    r.ticks.erase(it);
    if (!state.released || state.destroyed)
        return;
    if (auto* thread = dynamic_cast<TThread*>(FTimer); thread && !thread->Finished())
        r.threads.push_back(thread);
    else
        FTimer->Free();
}

bool TTickScope::Gone() const
{
    const auto& ticks = State().ticks;
    auto it = ticks.find(FTimer);
    return it != ticks.end() && (it->second.released || it->second.destroyed);
}

void ReleaseTimer(TObject* Timer)
{
    FreeFinishedTimers();
    if (!Timer)
        return;
    auto& ticks = State().ticks;
    auto it = ticks.find(Timer);
    if (it == ticks.end()) {
        Timer->Free();
        return;
    }
    it->second.released = true;
    // Its owner may go before the tick returns; the timer is ours to free now.
    if (auto* c = dynamic_cast<TComponent*>(Timer); c && c->GetOwner())
        c->GetOwner()->RemoveComponent(c);
}

void TimerDestroyed(TObject* Timer)
{
    auto& ticks = State().ticks;
    if (auto it = ticks.find(Timer); it != ticks.end())
        it->second.destroyed = true;
}

bool InTick(const TObject* Timer) { return State().ticks.count(Timer) != 0; }

int PendingTimerReleases() { return int(State().threads.size()); }

void FreeFinishedTimers() { State().FreeFinished(); }

// ---- TTimer -------------------------------------------------------------------------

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
    TimerDestroyed(this);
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
    FOnTimer = Value ? std::make_shared<TNotifyEvent>(std::move(Value)) : nullptr;
    UpdateTimer();
}

void TTimer::Timer()
{
    // The handler itself, held: it may replace OnTimer or free this timer.
    std::shared_ptr<TNotifyEvent> handler = FOnTimer;
    if (handler)
        (*handler)(this);
}

void TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    TTimer* t = it->second;
    TTickScope tick(t);
    try {
        t->Timer();
    } catch (...) {
        GetApplication()->HandleException(nullptr);
    }
}

}  // namespace vcl
