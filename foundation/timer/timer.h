// TvnTimer: a timer component whose ticks are timed by a worker thread instead of the
// message queue, so that a busy queue does not stretch the period. Each tick is handed
// to the main thread and runs there; the worker waits until it has run, so ticks never
// queue up or overlap, and a handler longer than Interval lengthens the period.
//
// The worker runs while Interval > 0, Enabled and OnTimer are all given, and is paused
// otherwise. A pause does not restart the wait under way; a new Interval takes effect
// from the next wait. Assigning OnTimer (`Timer1->OnTimer = handler`, SetOnTimer, or a
// form file's binding) runs SetOnTimer, which pauses and resumes the worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/threads.h"
#include "foundation/winapi/user/user.h"

class TvnTimer;

// The worker of one TvnTimer: waits Interval, then runs the tick in the main thread.
class TvnTimerThread : public vcl::TThread {
    VCL_CLASS(TvnTimerThread, vcl::TThread)
public:
    // Runs at once (with no handler assigned its ticks do nothing).
    explicit TvnTimerThread(TvnTimer* ATimer);
    ~TvnTimerThread() override;

    // Sets the stop flag, wakes the wait under way and cancels a hand-off still
    // waiting for the main thread. No tick is handed over afterwards. Main thread.
    void Stop();
    bool Stopped() const { return FStop.load(); }
    // The timer is paused or changed (main thread): the next wait counts from when it
    // begins, not from the end of the last tick.
    void ForgetTickEnd()
    {
        ++FPauses;
        FTickEnd = 0;
    }

protected:
    void Execute() override;

private:
    // Waits Interval (scaled); false when stopped meanwhile.
    bool WaitInterval();
    // The hand-off, run in the main thread.
    void RunTick();

    TvnTimer* FTimer;   // not owned; never touched once the stop flag is set
    std::atomic<bool> FStop{false};
    // When the last tick returned in the main thread (steady clock, ns; 0: none yet):
    // the next wait counts from there, not from the worker's own wake-up.
    std::atomic<std::int64_t> FTickEnd{0};
    // How late the recent waits woke (ns, worker only): the next wait asks to wake
    // earlier by the least of them, so it ends close to its deadline.
    std::int64_t FLate[16] = {};
    int FLateCount = 0;
    int FLateNext = 0;
    // Pauses by the main thread (main thread only): a tick during which the timer was
    // paused or changed leaves no end time, so the next wait counts from its own start.
    unsigned FPauses = 0;
    std::mutex FWaitMutex;
    std::condition_variable FWake;
    user::SyncTarget FHandOff;
};

class TvnTimer : public vcl::TComponent {
    VCL_CLASS(TvnTimer, vcl::TComponent)
public:
    explicit TvnTimer(vcl::TComponent* AOwner);
    ~TvnTimer() override;
    void BeforeDestruction() override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    UINT GetInterval() const { return FInterval.load(); }
    void SetInterval(UINT Value);
    vcl::TThreadPriority GetPriority() const { return FPriority.load(); }
    void Setpriority(vcl::TThreadPriority Value);
    // Stores the handler (also the same one again) and pauses and resumes the worker.
    void SetOnTimer(vcl::TNotifyEvent Value);
    vcl::TNotifyEvent GetOnTimer() const { return FOnTimer ? *FOnTimer : vcl::TNotifyEvent(); }

    // True while the worker is let run (Interval > 0, Enabled, OnTimer assigned).
    bool IsRunning() const { return FRunning; }

    // Worker waits last Interval x Factor milliseconds of real time (default 1), so
    // tests can run long intervals in a shortened scale of time.
    static void SetTimeScale(double Factor);
    static double GetTimeScale();
    // Workers left behind by timers freed inside their own tick, not yet joined (they
    // go through the framework's ReleaseTimer).
    static int PendingWorkers();
    // Joins and frees those of them that have finished. Also runs whenever a timer is
    // created or released.
    static void ReapWorkers();

    VCL_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_PROPERTY(UINT, Interval, GetInterval, SetInterval, vcl::Default(1000u));
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, Setpriority, vcl::Default(vcl::tpNormal));
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnTimer, GetOnTimer, SetOnTimer);

protected:
    // Fires OnTimer with the timer as Sender if assigned; does not look at Enabled.
    virtual void Timer();
    void Loaded() override;

private:
    friend class TvnTimerThread;
    void UpdateTimer();
    // Main thread: runs one tick unless the timer is stopped, being destroyed or paused.
    void DeliverTick();

    // Shared with a tick under way, which calls this very handler (its state persists)
    // and keeps it alive should the handler replace OnTimer.
    std::shared_ptr<vcl::TNotifyEvent> FOnTimer;
    TvnTimerThread* FWorker = nullptr;   // owned
    bool FEnabled = true;
    bool FRunning = false;
    std::atomic<UINT> FInterval{1000};
    std::atomic<vcl::TThreadPriority> FPriority{vcl::tpNormal};
};
