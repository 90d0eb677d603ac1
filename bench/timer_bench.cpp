// Period error of the thread timer against a message timer of the same interval, at
// 10 ms and 100 ms, with an idle main loop and with one kept 80 % busy by posted work
// (every 5 ms a burst of four posted messages of 1 ms of work each). Prints the mean and 99th-percentile
// error of the tick period and the ratio message timer / thread timer.
// The regular load keeps its bursts in step with both intervals (multiples of 5 ms):
// a timer that fires when the queue is empty settles into the idle gap after a burst
// and then never meets the load. The irregular load spaces the same bursts 3 to 7 ms
// apart (5 ms on average, from a fixed seed), as real work would be.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"

using namespace vcl;
using Clock = std::chrono::steady_clock;

namespace {

constexpr UINT kWork = WM_APP + 1;

struct Stats {
    double mean = 0, p99 = 0;
};

Stats Errors(const std::vector<Clock::time_point>& at, unsigned interval)
{
    std::vector<double> err;
    for (std::size_t i = 1; i < at.size(); ++i)
        err.push_back(std::fabs(std::chrono::duration<double, std::milli>(at[i] - at[i - 1]).count() -
                                interval));
    Stats s;
    if (err.empty())
        return s;
    for (double e : err)
        s.mean += e;
    s.mean /= double(err.size());
    std::sort(err.begin(), err.end());
    s.p99 = err[std::min(err.size() - 1, std::size_t(std::ceil(0.99 * double(err.size()))) - 1)];
    return s;
}

enum class Load { Idle, Regular, Irregular };

// Runs the loop until `ticks` ticks are recorded; under a load, a helper thread posts
// the bursts of work.
template <class T>
Stats Run(unsigned interval, Load load, int ticks)
{
    std::vector<Clock::time_point> at;
    at.reserve(std::size_t(ticks));
    T timer(nullptr);
    timer.SetInterval(interval);
    const DWORD mainTid = GetCurrentThreadId();
    timer.SetOnTimer([&](TObject*) {
        at.push_back(Clock::now());
        // Ticks of the thread timer run inside GetMessage: wake it to end the loop.
        if (int(at.size()) == ticks)
            PostThreadMessage(mainTid, WM_NULL, 0, 0);
    });
    std::atomic<bool> stop{false};
    std::thread poster;
    if (load != Load::Idle)
        poster = std::thread([&] {
            std::mt19937 gaps(12345);
            std::uniform_int_distribution<int> gapUs(3000, 7000);
            auto next = Clock::now();
            while (!stop.load()) {
                for (int i = 0; i < 4; ++i)
                    PostThreadMessage(mainTid, kWork, 0, 0);
                next += load == Load::Regular ? std::chrono::microseconds(5000)
                                              : std::chrono::microseconds(gapUs(gaps));
                std::this_thread::sleep_until(next);
            }
        });
    MSG msg{};
    while (int(at.size()) < ticks && GetMessage(&msg, nullptr, 0, 0)) {
        if (msg.message == kWork) {
            const auto until = Clock::now() + std::chrono::milliseconds(1);
            while (Clock::now() < until) {
            }
            continue;
        }
        DispatchMessage(&msg);
    }
    stop = true;
    if (poster.joinable())
        poster.join();
    // Work still queued is dropped.
    while (PeekMessage(&msg, nullptr, kWork, kWork, PM_REMOVE)) {
    }
    return Errors(at, interval);
}

}  // namespace

int main()
{
    user::UseRealClock();
    user::SetMainThread();
    std::printf("%-9s %-10s %21s %21s %12s\n", "interval", "loop", "TTimer mean/p99 ms",
                "TvnTimer mean/p99 ms", "ratio mean");
    for (unsigned interval : {10u, 100u})
        for (Load load : {Load::Idle, Load::Regular, Load::Irregular}) {
            const int ticks = interval == 10 ? 101 : 21;
            const Stats msgTimer = Run<TTimer>(interval, load, ticks);
            const Stats thrTimer = Run<TvnTimer>(interval, load, ticks);
            const char* name = load == Load::Idle ? "idle" : load == Load::Regular ? "80%" : "80% irreg";
            std::printf("%-9u %-10s %10.3f /%9.3f %10.3f /%9.3f %11.1fx\n", interval, name,
                        msgTimer.mean, msgTimer.p99, thrTimer.mean, thrTimer.p99,
                        thrTimer.mean > 0 ? msgTimer.mean / thrTimer.mean : 0.0);
        }
    return 0;
}
