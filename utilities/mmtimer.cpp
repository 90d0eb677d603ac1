#include "utilities/mmtimer.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/util/format.h"

VCL_IMPLEMENT_CLASS(TvnMMTimer);

using namespace vcl;

namespace {

constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Sleeps on the monotonic clock until the absolute time ns.
void SleepUntil(std::int64_t ns)
{
    timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

}  // namespace

// One periodic event: its thread and what stopping it needs. Shared with the thread, so
// an event stopped from inside its own tick outlives the timer until the tick returns.
struct TvnMMTimer::Event {
    TvnMMTimer* owner;   // not touched once stop is set
    std::int64_t periodNs;
    std::int64_t slackNs;
    std::atomic<bool> stop{false};
    std::mutex mu;
    std::condition_variable wake;
    std::thread thread;

    // Stretches longer than this are waited for on the condition variable, so that a
    // stop ends them at once; the last stretch before a deadline is one clock_nanosleep.
    static constexpr std::int64_t kFineNs = 2 * kNsPerMs;

    // False when stopped during the wait.
    bool WaitUntil(std::int64_t deadline)
    {
        if (deadline - NowNs() > kFineNs) {
            using namespace std::chrono;
            const auto coarse = steady_clock::time_point(nanoseconds(deadline - kFineNs));
            std::unique_lock lock(mu);
            if (wake.wait_until(lock, coarse, [this] { return stop.load(); }))
                return false;
        }
        SleepUntil(deadline);
        return !stop.load();
    }

    void Run()
    {
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slackNs > 0 ? slackNs : 1), 0, 0, 0);
        std::int64_t next = NowNs() + periodNs;
        while (WaitUntil(next)) {
            try {
                owner->Timer();
            } catch (...) {
                // A handler's exception never leaves the tick.
            }
            next += periodNs;
            const std::int64_t now = NowNs();
            if (next <= now)
                next += ((now - next) / periodNs + 1) * periodNs;
        }
    }

    void Stop()
    {
        {
            std::lock_guard lock(mu);
            stop.store(true);
        }
        wake.notify_all();
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();   // stopped from its own tick: it ends when the tick returns
        else if (thread.joinable())
            thread.join();
    }
};

TvnMMTimer::TvnMMTimer(TComponent* AOwner) : TComponent(AOwner)
{
    CreateEvent(FResolution);
}

TvnMMTimer::~TvnMMTimer()
{
    KillEvent();
}

void TvnMMTimer::BeforeDestruction()
{
    // Before any destructor runs: a tick may call an overridden Timer.
    KillEvent();
    inherited::BeforeDestruction();
}

void TvnMMTimer::KillEvent()
{
    if (std::shared_ptr<Event> e = std::move(FEvent))
        e->Stop();
}

void TvnMMTimer::CreateEvent(UINT Shown)
{
    KillEvent();
    if (FInterval < 1 || FInterval > kMaxPeriod || FResolution > kMaxPeriod)
        throw ERangeError(Format("%d is not within the valid range", {Shown}));
    auto e = std::make_shared<Event>();
    e->owner = this;
    e->periodNs = std::int64_t(FInterval) * kNsPerMs;
    e->slackNs = std::int64_t(FResolution) * kNsPerMs;
    e->thread = std::thread([e] { e->Run(); });
    FEvent = std::move(e);
}

void TvnMMTimer::SetInterval(UINT Value)
{
    if (Value == FInterval)
        return;
    KillEvent();
    FInterval = Value;
    if (!Loading())
        CreateEvent(FInterval);
}

void TvnMMTimer::SetResolution(UINT Value)
{
    if (Value == FResolution)
        return;
    KillEvent();
    FResolution = Value;
    if (!Loading())
        CreateEvent(FResolution);
}

void TvnMMTimer::Loaded()
{
    inherited::Loaded();
    if (!FEvent) {
        // A refused Interval is named before a refused Resolution.
        const bool badInterval = FInterval < 1 || FInterval > kMaxPeriod;
        CreateEvent(badInterval ? FInterval : FResolution);
    }
}

TNotifyEvent TvnMMTimer::GetOnTimer() const
{
    std::shared_ptr<TNotifyEvent> h;
    {
        std::lock_guard lock(FOnTimerLock);
        h = FOnTimer;
    }
    return h ? *h : TNotifyEvent();
}

void TvnMMTimer::SetOnTimer(TNotifyEvent Value)
{
    auto h = Value ? std::make_shared<TNotifyEvent>(std::move(Value)) : nullptr;
    std::lock_guard lock(FOnTimerLock);
    FOnTimer.swap(h);
    // The old handler goes after the lock, with the last tick that still holds it.
}

void TvnMMTimer::Timer()
{
    if (!FEnabled.load())
        return;
    // The tick keeps its own reference: a handler replaced meanwhile stays alive.
    std::shared_ptr<TNotifyEvent> h;
    {
        std::lock_guard lock(FOnTimerLock);
        h = FOnTimer;
    }
    if (h)
        (*h)(this);
}
