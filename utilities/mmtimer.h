// TvnMMTimer: a periodic timer whose ticks run in a thread of their own, not through
// the message queue. OnTimer runs in that thread, concurrently with the main thread:
// a handler that touches controls or shared data synchronises itself.
//
// The thread waits for absolute deadlines on the monotonic clock, one Interval apart,
// so the period does not drift with the time a tick takes. A tick that comes later than
// a whole period does not bring a burst of missed ones: the next deadline is the first
// one still ahead. Resolution is the lateness the system may add to a deadline to save
// wake-ups (0: as small as it allows). Interval and Resolution each create a new
// periodic event when changed; Enabled only suppresses ticks. Destruction stops the
// event and waits for a tick under way, so no tick runs once it has returned.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/vcl/core/component.h"
#include "foundation/winapi/wintypes.h"

class TvnMMTimer : public vcl::TComponent {
    VCL_CLASS(TvnMMTimer, vcl::TComponent)
public:
    // Periods and resolutions the timer accepts: Interval 1..kMaxPeriod, Resolution
    // 0..kMaxPeriod milliseconds. Others raise ERangeError "%d is not within the valid
    // range" and leave the timer without a running event.
    static constexpr UINT kMaxPeriod = 1000000;

    explicit TvnMMTimer(vcl::TComponent* AOwner);
    ~TvnMMTimer() override;
    void BeforeDestruction() override;

    UINT GetInterval() const { return FInterval; }
    void SetInterval(UINT Value);
    UINT GetResolution() const { return FResolution; }
    void SetResolution(UINT Value);
    bool GetEnabled() const { return FEnabled.load(); }
    void SetEnabled(bool Value) { FEnabled.store(Value); }
    vcl::TNotifyEvent GetOnTimer() const;
    void SetOnTimer(vcl::TNotifyEvent Value);
    // True while a periodic event runs (false after a refused value).
    bool IsRunning() const { return FEvent != nullptr; }

    VCL_PROPERTY(UINT, Interval, GetInterval, SetInterval, vcl::Default(1000u));
    VCL_PROPERTY(UINT, Resolution, GetResolution, SetResolution, vcl::Default(10u));
    VCL_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnTimer, GetOnTimer, SetOnTimer);

    struct Event;

protected:
    // Runs on every tick, in the timer's thread: fires OnTimer with the timer as Sender
    // when Enabled and a handler is assigned.
    virtual void Timer();
    // Values read from a form file are stored as read; the event starts here.
    void Loaded() override;

private:
    friend struct Event;
    // Starts the periodic event; raises the range error with Shown when refused.
    void CreateEvent(UINT Shown);
    void KillEvent();

    std::atomic<bool> FEnabled{true};
    UINT FInterval = 1000;
    // The handler, swapped whole: a tick copies the pointer under the lock (never runs
    // the handler under it), so it sees the old handler or the new one.
    mutable std::mutex FOnTimerLock;
    std::shared_ptr<vcl::TNotifyEvent> FOnTimer;
    std::shared_ptr<Event> FEvent;   // the running periodic event
    UINT FResolution = 10;
};
