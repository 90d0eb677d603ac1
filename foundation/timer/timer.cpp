#include "foundation/timer/timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <sys/prctl.h>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnTimerThread);
VCL_IMPLEMENT_CLASS(TvnTimer);

namespace {

std::atomic<double> g_timeScale{1.0};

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
    // the next one. The wait counts from the end of the last tick in the main thread,
    // so the worker's own wake-up after the hand-off does not lengthen the period.
    const double ms = double(FTimer->FInterval.load()) * g_timeScale.load();
    const auto now = steady_clock::now();
    auto from = now;
    if (const std::int64_t end = FTickEnd.exchange(0); end != 0) {
        const steady_clock::time_point tickEnd{steady_clock::duration(nanoseconds(end))};
        if (tickEnd < now)
            from = tickEnd;
    }
    const auto deadline = from + duration_cast<steady_clock::duration>(duration<double, std::milli>(ms));
    // The system wakes a sleeper late by a fairly steady amount; asking to wake earlier
    // by the least lateness seen lately ends most waits just after the deadline. One
    // that still wakes early waits out the rest: a period is never shorter than Interval.
    std::int64_t early = 0;
    if (FLateCount > 0)
        early = *std::min_element(FLate, FLate + FLateCount);
    const auto ask = deadline - duration_cast<steady_clock::duration>(nanoseconds(early));
    const auto stopped = [this] { return FStop.load(); };
    std::unique_lock lock(FWaitMutex);
    if (ask > now) {
        if (FWake.wait_until(lock, ask, stopped))
            return false;
        const std::int64_t late = duration_cast<nanoseconds>(steady_clock::now() - ask).count();
        // Only plain oversleeping teaches: a wake more than a millisecond late was held
        // up by something else (a loaded machine) and says nothing about the next one.
        if (late >= 0 && late < 1000000) {
            FLate[FLateNext] = late;
            FLateNext = (FLateNext + 1) % 16;
            FLateCount = std::min(FLateCount + 1, 16);
        }
    }
    if (steady_clock::now() < deadline && FWake.wait_until(lock, deadline, stopped))
        return false;
    return !stopped();
}

void TvnTimerThread::RunTick()
{
    // The stop flag is read again here, in the main thread: a tick handed over before
    // destruction began must not run.
    if (FStop.load())
        return;
    // The timer may be freed inside this tick; the worker then goes once it has ended.
    TTickScope tick(this);
    const unsigned pauses = FPauses;
    FTimer->DeliverTick();
    if (FPauses == pauses)
        FTickEnd = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                       .count();
}

void TvnTimerThread::Execute()
{
    // Wake-ups on time: no coalescing slack for this thread's waits.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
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
    FreeFinishedTimers();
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
    TimerDestroyed(this);
    FEnabled = false;
    UpdateTimer();
    if (FWorker) {
        FWorker->Stop();
        // Wakes and joins it; freed inside its own tick, the worker waits for this very
        // call to return and is freed once it has ended.
        ReleaseTimer(FWorker);
        FWorker = nullptr;
    }
}

void TvnTimer::UpdateTimer()
{
    if (FWorker)
        FWorker->ForgetTickEnd();
    if (FWorker && !FWorker->Suspended)
        FWorker->Suspend();
    FRunning = false;
    if (!FWorker) {
        if (Destroying())
            return;
        FWorker = TThread::Create<TvnTimerThread>(this);
        FWorker->Suspend();
    }
    if (FInterval.load() != 0 && FEnabled && FOnTimer && !Destroying()) {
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
    FOnTimer = Value ? std::make_shared<TNotifyEvent>(std::move(Value)) : nullptr;
    UpdateTimer();
}

void TvnTimer::Loaded()
{
    inherited::Loaded();
    UpdateTimer();
}

void TvnTimer::Timer()
{
    // The handler itself, held: it may replace OnTimer or free the timer.
    std::shared_ptr<TNotifyEvent> handler = FOnTimer;
    if (handler)
        (*handler)(this);
}

void TvnTimer::DeliverTick()
{
    // A tick handed over before the timer was paused (disabled, Interval 0, handler
    // removed) or before its owner began to be destroyed does not run.
    if (!FRunning || Destroying())
        return;
    TTickScope tick(this);
    try {
        Timer();
    } catch (...) {
        // As with message timers: the application reports it, the timer keeps going.
        GetApplication()->HandleException(tick.Gone() ? nullptr : this);
    }
}

void TvnTimer::SetTimeScale(double Factor) { g_timeScale = Factor > 0 ? Factor : 1.0; }

double TvnTimer::GetTimeScale() { return g_timeScale.load(); }

int TvnTimer::PendingWorkers() { return PendingTimerReleases(); }

void TvnTimer::ReapWorkers() { FreeFinishedTimers(); }
