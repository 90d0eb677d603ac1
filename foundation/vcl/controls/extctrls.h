// TTimer: a message timer. Ticks arrive in the main thread through the message loop
// (WM_TIMER of the windows layer), so they follow its clock; Interval 0 never fires.
// TTickScope and ReleaseTimer: the one deferred free of every timer.
#pragma once

#include <memory>

#include "foundation/vcl/core/component.h"
#include "foundation/winapi/user/user.h"

namespace vcl {

// A timer is never destroyed inside its own tick. Every timer (the message timer, the
// thread timer and its worker) runs each tick inside a TTickScope, and whoever drops a
// timer calls ReleaseTimer: outside the timer's ticks it is freed at once; inside one
// it is taken from its owner and freed when the outermost tick has returned. A thread
// released inside its tick (a timer's worker waits for the tick it handed over) is
// freed once it has finished. Main thread only.
class TTickScope {
public:
    explicit TTickScope(TObject* Timer);
    ~TTickScope();
    TTickScope(const TTickScope&) = delete;
    TTickScope& operator=(const TTickScope&) = delete;

    // True once the timer was released or destroyed during the tick: it must not be
    // touched any more.
    bool Gone() const;

private:
    TObject* FTimer;
};

// Frees Timer now, or when its tick under way has returned (stop it first).
void ReleaseTimer(TObject* Timer);
// Told by a timer's destructor, so that a tick under way knows the timer is gone.
void TimerDestroyed(TObject* Timer);
// True while a tick of Timer runs.
bool InTick(const TObject* Timer);
// Threads released inside their tick that have not finished yet.
int PendingTimerReleases();
// Frees those of them that have finished. Also runs at every release.
void FreeFinishedTimers();

// Runs OnTimer every Interval milliseconds while Enabled and Interval > 0 (a tick with
// OnTimer unassigned does nothing). Changing Enabled or Interval, or assigning OnTimer,
// restarts the period. A timer may be freed or changed from inside its own OnTimer.
class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    UINT GetInterval() const { return FInterval; }
    void SetInterval(UINT Value);
    // Assigns OnTimer and restarts the period.
    void SetOnTimer(TNotifyEvent Value);
    TNotifyEvent GetOnTimer() const { return FOnTimer ? *FOnTimer : TNotifyEvent(); }

    // True while the windows layer holds a running timer for this object.
    bool IsRunning() const { return FTimerId != 0; }

    VCL_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_PROPERTY(UINT, Interval, GetInterval, SetInterval, vcl::Default(1000u));
    VCL_EVENT_PROPERTY(TNotifyEvent, OnTimer, GetOnTimer, SetOnTimer);

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    static void TimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

    bool FEnabled = true;
    UINT FInterval = 1000;
    // Shared with a tick under way, which calls this very handler (its state persists)
    // and keeps it alive should the handler replace OnTimer.
    std::shared_ptr<TNotifyEvent> FOnTimer;
    UINT_PTR FTimerId = 0;
};

}  // namespace vcl
