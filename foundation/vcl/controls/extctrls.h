// TTimer: a message timer. Ticks arrive in the main thread through the message loop
// (WM_TIMER of the windows layer), so they follow its clock; Interval 0 never fires.
#pragma once

#include "foundation/vcl/core/classes.h"
#include "foundation/winapi/user/user.h"

namespace vcl {

// Runs OnTimer every Interval milliseconds while Enabled and Interval > 0 (a tick with
// OnTimer unassigned does nothing). Changing Enabled or Interval, or SetOnTimer,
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

    // True while the windows layer holds a running timer for this object.
    bool IsRunning() const { return FTimerId != 0; }

    VCL_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_PROPERTY(UINT, Interval, GetInterval, SetInterval, vcl::Default(1000u));
    VCL_EVENT(TNotifyEvent, OnTimer);

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    static void TimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

    bool FEnabled = true;
    UINT FInterval = 1000;
    UINT_PTR FTimerId = 0;
};

}  // namespace vcl
