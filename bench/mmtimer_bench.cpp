// Period jitter of the multimedia timer at 1 ms and 10 ms against a bare loop of
// absolute clock_nanosleep deadlines on the monotonic clock, in a thread of its own
// with the same timer slack, measured in the same run. Prints the mean and the 99th
// percentile of |period - interval| and the ratio timer / bare loop (target: p99
// within 1.5).
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "utilities/mmtimer.h"

using Clock = std::chrono::steady_clock;

namespace {

struct Stats {
    double mean = 0, p99 = 0;
};

using Errors = std::vector<double>;

// Appends |period - interval| in microseconds of each recorded period.
void Jitter(const std::vector<Clock::time_point>& at, unsigned intervalMs, Errors& err)
{
    for (std::size_t i = 1; i < at.size(); ++i)
        err.push_back(std::fabs(std::chrono::duration<double, std::micro>(at[i] - at[i - 1]).count() -
                                intervalMs * 1000.0));
}

Stats Summary(Errors err)
{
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

void Bare(unsigned intervalMs, int ticks, Errors& err)
{
    std::vector<Clock::time_point> at;
    at.reserve(std::size_t(ticks));
    std::thread worker([&] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (int i = 0; i < ticks; ++i) {
            next.tv_nsec += long(intervalMs) * 1000000;
            while (next.tv_nsec >= 1000000000) {
                next.tv_nsec -= 1000000000;
                ++next.tv_sec;
            }
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
            }
            at.push_back(Clock::now());
        }
    });
    worker.join();
    Jitter(at, intervalMs, err);
}

void Timer(unsigned intervalMs, int ticks, Errors& err)
{
    std::vector<Clock::time_point> at;
    at.reserve(std::size_t(ticks));
    std::mutex mu;
    std::atomic<bool> full{false};
    {
        TvnMMTimer timer(nullptr);
        timer.SetResolution(0);
        timer.SetInterval(intervalMs);
        timer.SetOnTimer([&](vcl::TObject*) {
            if (full.load())
                return;
            std::lock_guard lock(mu);
            at.push_back(Clock::now());
            if (int(at.size()) >= ticks)
                full = true;
        });
        while (!full.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Jitter(at, intervalMs, err);
}

}  // namespace

int main()
{
    struct Run {
        unsigned interval;
        int ticks;
    };
    // Rounds alternate between the two, so that a change in the machine's load falls on
    // both alike.
    const Run runs[] = {{1, 600}, {10, 80}};
    constexpr int kRounds = 6;
    bool ok = true;
    for (const Run& r : runs) {
        Errors bareErr, mmErr;
        for (int round = 0; round < kRounds; ++round) {
            Bare(r.interval, r.ticks, bareErr);
            Timer(r.interval, r.ticks, mmErr);
        }
        const Stats bare = Summary(bareErr);
        const Stats mm = Summary(mmErr);
        const double ratio = bare.p99 > 0 ? mm.p99 / bare.p99 : 0;
        std::printf("%2u ms, %d x %d ticks: bare loop mean %.1f us p99 %.1f us; TvnMMTimer mean %.1f us p99 %.1f us\n",
                    r.interval, kRounds, r.ticks, bare.mean, bare.p99, mm.mean, mm.p99);
        std::printf("ratio p99 TvnMMTimer / bare loop at %u ms: %.2f (target <= 1.5)\n", r.interval, ratio);
        ok = ok && ratio <= 1.5;
    }
    return ok ? 0 : 1;
}
