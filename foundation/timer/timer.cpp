#include "foundation/timer/timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "foundation/vcl/controls/forms.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnTimerThread);
VCL_IMPLEMENT_CLASS(TvnTimer);

namespace {

std::atomic<double> g_timeScale{1.0};

// Workers of timers freed inside their own tick. Such a worker is still waiting for
// that tick to return, so it cannot be joined then; it finds its stop flag set when
// the tick returns and ends without touching its timer. Main thread only.
void ReapFinished(std::vector<TvnTimerThread*>& list)
{
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->Finished()) {
            (*it)->Free();   // joins at once
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

struct Graveyard {
    std::vector<TvnTimerThread*> workers;
    // At exit only the finished ones can be joined; any other is left to the end of
    // the process rather than blocking it.
    ~Graveyard() { ReapFinished(workers); }
};

Graveyard& Workers()
{
    static Graveyard g;
    return g;
}

}  // namespace

// ---- TvnTimerThread -----------------------------------------------------------------

TvnTimerThread::TvnTimerThread(TvnTimer* ATimer) : FTimer(ATimer)
{
    SetPriority(ATimer->GetPriority());
}

TvnTimerThread::~TvnTimerThread() { Stop(); }

void TvnTimerThread::Stop()
{
    {
        std::lock_guard lock(FWaitMutex);
        FStop = true;
    }
    FWake.notify_all();
    // Cancelling from the main thread does not wait for a hand-off running now (the
    // timer freed inside its own tick); later hand-offs return at once.
    FHandOff.Cancel();
    Terminate();
}

bool TvnTimerThread::WaitInterval()
{
    using namespace std::chrono;
    // Interval is read afresh for every wait; a change during this wait counts from
    // the next one.
    const double ms = double(FTimer->FInterval.load()) * g_timeScale.load();
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(
                                                     duration<double, std::milli>(ms));
    std::unique_lock lock(FWaitMutex);
    return !FWake.wait_until(lock, deadline, [this] { return FStop.load(); });
}

void TvnTimerThread::RunTick()
{
    // The stop flag is read again here, in the main thread: a tick handed over before
    // destruction began must not run.
    if (FStop.load())
        return;
    FTimer->DeliverTick();
}

void TvnTimerThread::Execute()
{
    SetPriority(FTimer->GetPriority());
    const std::function<void()> tick = [this] { RunTick(); };
    while (!Terminated()) {
        // A paused worker starts no wait and hands over no tick; a pause in the middle
        // of a wait lets that wait run on (it ends at once if it ran out meanwhile).
        WaitWhilePaused();
        if (FStop.load() || !WaitInterval())
            break;
        WaitWhilePaused();
        if (FStop.load())
            break;
        // Blocks until the main thread has run the tick: ticks never queue up.
        user::RunOnMainThread(tick, &FHandOff);
    }
}

// ---- TvnTimer -----------------------------------------------------------------------

TvnTimer::TvnTimer(TComponent* AOwner) : TComponent(AOwner)
{
    ReapWorkers();
    FWorker = TThread::Create<TvnTimerThread>(this);
    FRunning = true;
}

void TvnTimer::BeforeDestruction()
{
    // Once destruction has begun no tick reaches the handler, also not one already
    // waiting for the main thread.
    if (FWorker)
        FWorker->Stop();
    inherited::BeforeDestruction();
}

TvnTimer::~TvnTimer()
{
    FEnabled = false;
    UpdateTimer();
    if (FWorker) {
        FWorker->Stop();
        if (FFreedInTick) {
            // Freed inside its own tick: the worker waits for this very call to return.
            *FFreedInTick = true;
            Workers().workers.push_back(FWorker);
        } else {
            FWorker->Free();   // wakes and joins it
        }
        FWorker = nullptr;
    }
    ReapWorkers();
}

void TvnTimer::UpdateTimer()
{
    if (FWorker && !FWorker->Suspended)
        FWorker->Suspend();
    FRunning = false;
    if (!FWorker) {
        if (Destroying())
            return;
        FWorker = TThread::Create<TvnTimerThread>(this);
        FWorker->Suspend();
    }
    if (FInterval.load() != 0 && FEnabled && OnTimer && !Destroying()) {
        FWorker->SetPriority(FPriority.load());
        FRunning = true;
        do
            FWorker->Resume();
        while (FWorker->Suspended);
    }
}

void TvnTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TvnTimer::SetInterval(UINT Value)
{
    if (Value == FInterval.load())
        return;
    FInterval = Value;
    UpdateTimer();
}

void TvnTimer::Setpriority(TThreadPriority Value)
{
    if (Value == FPriority.load())
        return;
    FPriority = Value;
    UpdateTimer();
}

void TvnTimer::SetOnTimer(TNotifyEvent Value)
{
    OnTimer = std::move(Value);
    UpdateTimer();
}

void TvnTimer::Loaded()
{
    inherited::Loaded();
    // The form reader binds OnTimer without the setter.
    UpdateTimer();
}

void TvnTimer::Timer()
{
    // A copy: the handler may replace OnTimer or free the timer.
    TNotifyEvent handler = OnTimer;
    if (handler)
        handler(this);
}

void TvnTimer::DeliverTick()
{
    // A tick handed over before the timer was paused (disabled, Interval 0, handler
    // removed) or before its owner began to be destroyed does not run.
    if (!FRunning || Destroying())
        return;
    bool freed = false;
    bool* outer = FFreedInTick;
    FFreedInTick = &freed;
    try {
        Timer();
    } catch (...) {
        if (!freed)
            FFreedInTick = outer;
        // As with message timers: the application reports it, the timer keeps going.
        GetApplication()->HandleException(freed ? nullptr : this);
        return;
    }
    if (!freed)
        FFreedInTick = outer;
}

void TvnTimer::SetTimeScale(double Factor) { g_timeScale = Factor > 0 ? Factor : 1.0; }

double TvnTimer::GetTimeScale() { return g_timeScale.load(); }

int TvnTimer::PendingWorkers() { return int(Workers().workers.size()); }

void TvnTimer::ReapWorkers() { ReapFinished(Workers().workers); }
