/*
 * Drives a periodic timer whose handler runs on another thread than the test, and checks its start
 * values, range checks, schedule, loading from form text and destruction. The handler and the test
 * body run at the same time, so what they share is atomic or guarded by a mutex. The tests wait
 * with WaitFor, which polls a condition against a deadline, instead of trusting one fixed sleep
 * for the ticks to come. Enabled and IsRunning are separate states: the first gates the handler,
 * the second says that the periodic event exists.
 */
#include "utilities/mmtimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/vcl/core/formreader.h"

using namespace vcl;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Waits (in the test's own thread) until pred holds or the time is up.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = 3000ms)
{
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // limit is.
    const auto end = Clock::now() + limit;
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(MMTimer, StartValuesAndTicksInItsOwnThreadAtThePeriod)
{
    TvnMMTimer t(nullptr);
    EXPECT_EQ(t.Interval.get(), 1000u);
    EXPECT_EQ(t.Resolution.get(), 10u);
    EXPECT_TRUE(t.Enabled.get());
    // The event runs from construction on, before a handler has been assigned.
    EXPECT_TRUE(t.IsRunning());

    std::mutex mu;
    std::vector<Clock::time_point> at;
    std::atomic<bool> otherThread{true};
    TObject* sender = nullptr;
    const auto main = std::this_thread::get_id();
    t.Resolution = 0u;
    t.Interval = 20u;
    // Set after the period, so the recorded times belong to the 20 ms schedule and not to the
    // default of 1000 ms.
    t.OnTimer = [&](TObject* s) {
        std::lock_guard lock(mu);
        at.push_back(Clock::now());
        sender = s;
        if (std::this_thread::get_id() == main)
            otherThread = false;
    };
    ASSERT_TRUE(WaitFor([&] { std::lock_guard lock(mu); return at.size() >= 11; }));
    // Done before mu is taken, because a tick under way needs mu to finish.
    t.OnTimer = nullptr;
    std::lock_guard lock(mu);
    // Eleven stamps enclose ten periods: about 200 ms divided by 10 gives 20. The mean evens out
    // single late ticks.
    const double mean = std::chrono::duration<double, std::milli>(at[10] - at[0]).count() / 10;
    EXPECT_NEAR(mean, 20.0, 3.0);
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(sender, &t);
}

TEST(MMTimer, RefusedValuesRaiseTheRangeErrorAndStopTheEvent)
{
    struct Case {
        bool interval;
        UINT value;
        const char* message;
    };
    // Zero is refused for the interval alone; as a resolution it is accepted further down. The
    // largest UINT shows that the message prints the value unsigned and not as -1.
    const Case cases[] = {
        {true, 0u, "0 is not within the valid range"},
        {true, TvnMMTimer::kMaxPeriod + 1, "1000001 is not within the valid range"},
        {true, 4294967295u, "4294967295 is not within the valid range"},
        {false, TvnMMTimer::kMaxPeriod + 1, "1000001 is not within the valid range"},
    };
    for (const Case& c : cases) {
        TvnMMTimer t(nullptr);
        try {
            if (c.interval)
                t.SetInterval(c.value);
            else
                t.SetResolution(c.value);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const ERangeError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused value is stored all the same: the getter returns it, while the event stays
        // stopped until a valid value replaces it.
        EXPECT_FALSE(t.IsRunning()) << c.value;
        EXPECT_EQ(c.interval ? t.GetInterval() : t.GetResolution(), c.value);
        // A later accepted value starts the event again.
        t.SetInterval(c.interval ? 5u : 1000u);
        // In a resolution case the call before this one only repeats the default interval of 1000,
        // and this one replaces the refused value. In an interval case it is the other way round.
        t.SetResolution(c.interval ? 10u : 0u);
        EXPECT_TRUE(t.IsRunning()) << c.value;
    }
    // The edges are accepted.
    TvnMMTimer t(nullptr);
    t.SetInterval(1);
    t.SetResolution(0);
    t.SetInterval(TvnMMTimer::kMaxPeriod);
    t.SetResolution(TvnMMTimer::kMaxPeriod);
    EXPECT_TRUE(t.IsRunning());
}

TEST(MMTimer, EnabledSuppressesTicksAndTheSameIntervalKeepsThePhase)
{
    TvnMMTimer t(nullptr);
    t.Resolution = 0u;
    t.Interval = 100u;
    std::atomic<int> ticks{0};
    std::atomic<std::int64_t> lastNs{0};
    t.OnTimer = [&](TObject*) {
        // The stamp is written before the counter, so a thread that sees the new count also sees a
        // stamp at least as recent.
        lastNs = Clock::now().time_since_epoch().count();
        ++ticks;
    };
    ASSERT_TRUE(WaitFor([&] { return ticks.load() >= 1; }));
    // Half a period after a tick the same interval again: the next tick stays on the
    // old schedule, about 50 ms later, instead of 100 ms after the assignment.
    std::this_thread::sleep_for(50ms);
    const int before = ticks;
    const auto assigned = Clock::now();
    t.Interval = 100u;
    ASSERT_TRUE(WaitFor([&] { return ticks.load() > before; }));
    const double after = std::chrono::duration<double, std::milli>(
                             Clock::time_point(Clock::duration(lastNs.load())) - assigned).count();
    // A kept schedule gives about 50 ms and a restarted one about 100 ms, so 85 tells them apart
    // and still leaves room for a late wake-up.
    EXPECT_LT(after, 85.0);

    t.Interval = 10u;
    ASSERT_TRUE(WaitFor([&] { return ticks.load() >= before + 3; }));
    t.Enabled = false;
    std::this_thread::sleep_for(15ms);   // a tick under way may still finish
    const int frozen = ticks;
    // At a period of 10 ms this span would hold about eight ticks if they were not suppressed.
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(ticks.load(), frozen);
    // Disabling holds back the handler but leaves the event running, so enabling needs no new
    // start.
    EXPECT_TRUE(t.IsRunning());
    t.Enabled = true;
    EXPECT_TRUE(WaitFor([&] { return ticks.load() >= frozen + 3; }));
}

TEST(MMTimer, AHandlersExceptionStaysInTheTick)
{
    TvnMMTimer t(nullptr);
    t.Resolution = 0u;
    t.Interval = 2u;
    std::atomic<int> ticks{0};
    t.OnTimer = [&](TObject*) {
        // Counted before the throw, so reaching five means that ticks go on after a handler has
        // thrown. An exception that left the timer's thread would end the whole process.
        ++ticks;
        throw Exception("from the handler");
    };
    EXPECT_TRUE(WaitFor([&] { return ticks.load() >= 5; }));
}

// Run under the thread sanitizer too: destruction waits for the tick under way, and no
// tick starts once the destructor has returned.
TEST(MMTimer, DestructionWhileTickingLeavesNoLateTick)
{
    // The rounds vary the moment of destruction: the handler lasts 0 to 400 microseconds by round
    // % 5, and the timer goes after one to three ticks by round % 3. GetInterval returns 1 here,
    // so a tick adds exactly one to the count.
    for (int round = 0; round < 150; ++round) {
        std::atomic<int> ticks{0};
        std::atomic<bool> inTick{false};
        auto t = std::make_unique<TvnMMTimer>(nullptr);
        t->Resolution = 0u;
        t->Interval = 1u;
        t->OnTimer = [&](TObject* s) {
            inTick = true;
            // Reads the timer while the main thread may be destroying it.
            ticks += int(static_cast<TvnMMTimer*>(s)->GetInterval());
            std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 100));
            inTick = false;
        };
        ASSERT_TRUE(WaitFor([&] { return ticks.load() >= 1 + round % 3; }));
        t.reset();
        // The handler refers to locals of this round, so the destructor may not return while a
        // tick is still inside it.
        EXPECT_FALSE(inTick.load());
        const int atEnd = ticks;
        // Longer than the period of 1 ms, so an event that survived would show itself by a further
        // tick.
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
        ASSERT_EQ(ticks.load(), atEnd) << "a tick after destruction in round " << round;
    }
}

TEST(MMTimer, LoadedValuesStartTheEventOnce)
{
    // The three stored values differ from the start values, so defaults cannot pass for loaded
    // ones.
    std::unique_ptr<TComponent> t(ReadComponentFromText(
        "object T: TvnMMTimer\n  Interval = 7\n  Resolution = 1\n  Enabled = False\nend\n"));
    auto* timer = dynamic_cast<TvnMMTimer*>(t.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetInterval(), 7u);
    EXPECT_EQ(timer->GetResolution(), 1u);
    EXPECT_FALSE(timer->GetEnabled());
    EXPECT_TRUE(timer->IsRunning());
    // A refused stored value is raised once the form is read.
    EXPECT_ANY_THROW(ReadComponentFromText("object T: TvnMMTimer\n  Interval = 0\nend\n"));
}

}  // namespace
