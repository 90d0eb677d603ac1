// The thread timer: ticks in the main thread, pausing rules, the wait under way,
// long handlers, destruction while ticks run (also from inside a tick), priority,
// exceptions and form files. Waits use real time, shortened with the time scale.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/timer/timer.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"

using namespace vcl;
using Clock = std::chrono::steady_clock;

namespace {

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user::UseRealClock();
        user::SetMainThread();
        TvnTimer::SetTimeScale(1.0);
    }
    void TearDown() override
    {
        TvnTimer::SetTimeScale(1.0);
        Pump([] { TvnTimer::ReapWorkers(); return TvnTimer::PendingWorkers() == 0; }, 1000);
        EXPECT_EQ(TvnTimer::PendingWorkers(), 0);
    }

    // Runs the main loop until pred holds or timeoutMs pass; returns pred().
    template <class P>
    static bool Pump(P pred, double timeoutMs)
    {
        // A message timer wakes WaitMessage now and then, so the deadline is seen.
        const UINT_PTR wake = SetTimer(nullptr, 0, 2, nullptr);
        const auto t0 = Clock::now();
        bool ok = pred();
        while (!ok && MsSince(t0) < timeoutMs) {
            WaitMessage();
            Application->ProcessMessages();
            ok = pred();
        }
        KillTimer(nullptr, wake);
        return ok;
    }
    static void PumpFor(double ms)
    {
        const auto t0 = Clock::now();
        Pump([&] { return MsSince(t0) >= ms; }, ms + 1000);
    }
};

TEST_F(TimerTest, StartValuesAndPublishedDefaults)
{
    TvnTimer t(nullptr);
    EXPECT_TRUE(t.Enabled);
    EXPECT_EQ(t.Interval, 1000u);
    EXPECT_EQ(t.Priority, tpNormal);
    const TClass& cls = TvnTimer::StaticClass();
    for (const char* name : {"Enabled", "Interval", "Priority"}) {
        const PropInfo* p = cls.FindProperty(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(p->IsDefault(&t)) << name;
    }
    ASSERT_NE(cls.FindProperty("OnTimer"), nullptr);
    EXPECT_TRUE(cls.FindProperty("OnTimer")->IsEvent());
}

TEST_F(TimerTest, TicksRunInTheMainThreadWithTheTimerAsSender)
{
    TvnTimer t(nullptr);
    const auto main = std::this_thread::get_id();
    int ticks = 0, elsewhere = 0;
    t.Interval = 5;
    t.SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(Sender, &t);
        if (std::this_thread::get_id() != main)
            ++elsewhere;
        ++ticks;
    });
    EXPECT_TRUE(t.IsRunning());
    EXPECT_TRUE(Pump([&] { return ticks >= 5; }, 5000));
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(TimerTest, PausedWhileIntervalZeroDisabledOrWithoutHandler)
{
    TvnTimer t(nullptr);
    int ticks = 0;
    t.Interval = 0;
    t.SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_FALSE(t.IsRunning());
    PumpFor(60);
    EXPECT_EQ(ticks, 0);

    t.Interval = 3;
    EXPECT_TRUE(Pump([&] { return ticks >= 2; }, 5000));

    t.Enabled = false;
    EXPECT_FALSE(t.IsRunning());
    int seen = ticks;
    PumpFor(40);
    EXPECT_EQ(ticks, seen);

    t.Enabled = true;
    t.SetOnTimer(nullptr);
    EXPECT_FALSE(t.IsRunning());
    PumpFor(40);
    EXPECT_EQ(ticks, seen);
}

// Assigning the event through the member runs its setter, as assigning any property
// does: a worker paused by an earlier Interval assignment resumes.
TEST_F(TimerTest, AssigningOnTimerThroughTheMemberResumesTheWorker)
{
    TvnTimer t(nullptr);
    int ticks = 0;
    t.Interval = 3;
    EXPECT_FALSE(t.IsRunning());
    // The tick calls this very handler, so its own count goes on from tick to tick.
    t.OnTimer = [&, n = 0](TObject* Sender) mutable {
        EXPECT_EQ(Sender, &t);
        ticks = ++n;
    };
    EXPECT_TRUE(t.IsRunning());
    EXPECT_TRUE(bool(t.OnTimer));
    EXPECT_TRUE(Pump([&] { return ticks >= 2; }, 5000));
    t.OnTimer = nullptr;
    EXPECT_FALSE(t.IsRunning());

    TTimer m(nullptr);
    m.Interval = 0;
    m.OnTimer = [](TObject*) { };
    EXPECT_FALSE(m.IsRunning());
    m.Interval = 10;
    EXPECT_TRUE(m.IsRunning());
    const TNotifyEvent copy = m.OnTimer;
    EXPECT_TRUE(bool(copy));
}

TEST_F(TimerTest, DisablingInsideTheHandlerStopsFurtherTicks)
{
    TvnTimer t(nullptr);
    int ticks = 0;
    t.Interval = 2;
    t.SetOnTimer([&](TObject*) {
        ++ticks;
        t.Enabled = false;
    });
    EXPECT_TRUE(Pump([&] { return ticks >= 1; }, 5000));
    PumpFor(60);
    EXPECT_EQ(ticks, 1);
    // Enabled again, it starts a new wait and ticks once more.
    t.Enabled = true;
    EXPECT_TRUE(Pump([&] { return ticks >= 2; }, 5000));
}

TEST_F(TimerTest, ReassigningTheHandlerKeepsTheWaitUnderWay)
{
    TvnTimer::SetTimeScale(0.5);   // Interval 1000 waits 500 ms
    TvnTimer t(nullptr);
    std::vector<Clock::time_point> at;
    auto handler = [&](TObject*) { at.push_back(Clock::now()); };
    t.SetOnTimer(handler);
    ASSERT_TRUE(Pump([&] { return at.size() >= 1; }, 5000));
    // A full wait starts after the first tick; in its middle, the same handler again,
    // with every wait that starts from now on made 100 s long. A restarted wait would
    // not end within the generous time the test waits.
    PumpFor(250);
    ASSERT_EQ(at.size(), 1u);
    TvnTimer::SetTimeScale(100);
    t.SetOnTimer(handler);
    EXPECT_TRUE(t.IsRunning());
    ASSERT_TRUE(Pump([&] { return at.size() >= 2; }, 20000));
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    EXPECT_GE(ms(at[1] - at[0]), 500.0);
}

TEST_F(TimerTest, NewIntervalCountsFromTheNextWait)
{
    TvnTimer::SetTimeScale(0.05);   // 10000 ms waits 500 ms
    TvnTimer t(nullptr);
    std::vector<double> at;
    const auto t0 = Clock::now();
    t.Interval = 10000;
    t.SetOnTimer([&](TObject*) {
        at.push_back(MsSince(t0));
        // From the third wait on, 100 ms waits 50 ms and 10000 ms would wait 5 s: four
        // more ticks come well within the time the test waits only at the new Interval.
        if (at.size() == 2)
            TvnTimer::SetTimeScale(0.5);
    });
    // The first wait began with the start value of 1000 ms; the 10000 ms wait follows it.
    ASSERT_TRUE(Pump([&] { return at.size() >= 1; }, 5000));
    PumpFor(30);
    t.Interval = 100;
    ASSERT_TRUE(Pump([&] { return at.size() >= 2; }, 5000));
    EXPECT_GE(at[1] - at[0], 499.0);   // the wait under way kept its 10000 ms
    ASSERT_TRUE(Pump([&] { return at.size() >= 6; }, 4000));
    for (std::size_t i = 2; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 49.9) << i;
}

TEST_F(TimerTest, LongHandlerLengthensThePeriodWithoutSkipsOrDoubles)
{
    TvnTimer t(nullptr);
    std::vector<double> at;
    int inside = 0, overlaps = 0;
    const auto t0 = Clock::now();
    t.Interval = 10;
    t.SetOnTimer([&](TObject*) {
        if (inside++)
            ++overlaps;
        at.push_back(MsSince(t0));
        // Ticks may not pile up behind a handler that runs over its interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        Application->ProcessMessages();
        --inside;
    });
    ASSERT_TRUE(Pump([&] { return at.size() >= 5; }, 5000));
    EXPECT_EQ(overlaps, 0);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 34.9) << i;   // 25 ms handler + 10 ms wait
}

TEST_F(TimerTest, WaitCountsFromTheEndOfTheTickAndNeverEndsEarly)
{
    // Each wait starts when the handler has returned in the main thread and lasts at
    // least Interval, however early the worker learns to ask for its wake-up.
    TvnTimer t(nullptr);
    std::vector<double> start, end;
    const auto t0 = Clock::now();
    t.Interval = 15;
    t.SetOnTimer([&](TObject*) {
        start.push_back(MsSince(t0));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        end.push_back(MsSince(t0));
    });
    ASSERT_TRUE(Pump([&] { return start.size() >= 25; }, 5000));
    t.Enabled = false;
    for (std::size_t i = 1; i < start.size(); ++i)
        EXPECT_GE(start[i] - end[i - 1], 15.0) << i;

    // A pause after a tick: the wait after resuming counts from the resume, not from
    // the end of that tick long ago.
    TvnTimer p(nullptr);
    p.Interval = 20;
    std::vector<double> ticks;
    p.SetOnTimer([&](TObject* sender) {
        ticks.push_back(MsSince(t0));
        if (ticks.size() == 1)
            static_cast<TvnTimer*>(sender)->Enabled = false;
    });
    ASSERT_TRUE(Pump([&] { return ticks.size() == 1; }, 2000));
    PumpFor(60);
    const double resumed = MsSince(t0);
    p.Enabled = true;
    ASSERT_TRUE(Pump([&] { return ticks.size() == 2; }, 2000));
    EXPECT_GE(ticks[1] - resumed, 19.9);
}

TEST_F(TimerTest, TickHandedOverBeforeDestructionNeverRuns)
{
    for (int round = 0; round < 20; ++round) {
        auto* t = new TvnTimer(nullptr);
        int ticks = 0;
        t->Interval = 1;
        t->SetOnTimer([&](TObject*) { ++ticks; });
        // Not reading the queue: the worker's hand-off waits for the main thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        t->Free();
        PumpFor(5);
        EXPECT_EQ(ticks, 0) << round;
    }
}

// An owner whose destructor runs the message loop before its components are freed.
class BusyOwner : public TComponent {
public:
    using TComponent::TComponent;
    ~BusyOwner() override { Application->ProcessMessages(); }
};

TEST_F(TimerTest, NoTickOnceTheOwnerBeginsToBeDestroyed)
{
    auto* owner = new BusyOwner(nullptr);
    auto* t = new TvnTimer(owner);
    int ticks = 0;
    t->Interval = 1;
    t->SetOnTimer([&](TObject*) { ++ticks; });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    owner->Free();
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, FreedInsideItsOwnTick)
{
    for (int round = 0; round < 10; ++round) {
        auto* t = new TvnTimer(nullptr);
        int ticks = 0;
        t->Interval = 1;
        t->SetOnTimer([&](TObject* Sender) {
            ++ticks;
            Sender->Free();
        });
        ASSERT_TRUE(Pump([&] { return ticks >= 1; }, 5000));
        PumpFor(10);
        EXPECT_EQ(ticks, 1);
    }
    // The workers left behind end by themselves and are joined.
    EXPECT_TRUE(Pump([] { TvnTimer::ReapWorkers(); return TvnTimer::PendingWorkers() == 0; }, 5000));
}

TEST_F(TimerTest, DestructionWhileTicksRunRepeated)
{
    std::mt19937 rng(1234);
    int late = 0, total = 0;
    for (int round = 0; round < 150; ++round) {
        auto* owner = new TComponent(nullptr);
        auto* t = new TvnTimer(owner);
        bool dying = false, freed = false;
        // 0: freed with its owner, 1: freed alone first, 2: freed inside its tick.
        const int mode = int(rng() % 3);
        t->Interval = 1 + UINT(rng() % 2);
        t->SetOnTimer([&, t](TObject*) {
            if (dying || freed)
                ++late;
            ++total;
            if (mode == 2) {
                freed = true;
                t->Free();
            }
        });
        const int ms = int(rng() % 4);
        const auto t0 = Clock::now();
        Pump([&] { return MsSince(t0) >= ms; }, 100);
        dying = true;
        if (mode == 1 && !freed)
            t->Free();
        owner->Free();
        Application->ProcessMessages();
    }
    EXPECT_EQ(late, 0);
    EXPECT_GT(total, 0);
}

// Nice value and scheduling policy of every thread of the process.
std::vector<std::pair<int, int>> ThreadNiceAndPolicy()
{
    std::vector<std::pair<int, int>> out;
    DIR* d = opendir("/proc/self/task");
    if (!d)
        return out;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const int tid = std::atoi(e->d_name);
        std::ifstream stat("/proc/self/task/" + std::string(e->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        // Fields after the command name: state is field 3, nice is field 19.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        int nice = 0;
        for (int i = 3; i <= 19 && rest >> field; ++i)
            if (i == 19)
                nice = std::atoi(field.c_str());
        out.push_back({nice, sched_getscheduler(tid)});
    }
    closedir(d);
    return out;
}

TEST_F(TimerTest, PriorityIsNiceOfTheWorkerAndReadsBackStored)
{
    TvnTimer t(nullptr);
    int ticks = 0;
    t.Interval = 2;
    t.Priority = tpLowest;
    t.SetOnTimer([&](TObject*) { ++ticks; });
    ASSERT_TRUE(Pump([&] { return ticks >= 2; }, 5000));
    EXPECT_EQ(t.Priority, tpLowest);
    bool lowered = false;
    for (auto [nice, policy] : ThreadNiceAndPolicy())
        lowered = lowered || nice == NiceValueOf(tpLowest);
    EXPECT_TRUE(lowered);

    // Raising may be refused without privileges: silently, and the value reads back.
    t.Priority = tpTimeCritical;
    const int seen = ticks;
    ASSERT_TRUE(Pump([&] { return ticks >= seen + 2; }, 5000));
    EXPECT_EQ(t.Priority, tpTimeCritical);
    for (auto [nice, policy] : ThreadNiceAndPolicy()) {
        EXPECT_NE(policy, SCHED_FIFO);
        EXPECT_NE(policy, SCHED_RR);
    }
}

TEST_F(TimerTest, ExceptionInHandlerGoesToTheApplicationAndTicksGoOn)
{
    TvnTimer t(nullptr);
    int ticks = 0;
    std::string reported;
    TObject* reportedBy = nullptr;
    Application->OnException = [&](TObject* Sender, const std::exception& e) {
        reported = e.what();
        reportedBy = Sender;
    };
    t.Interval = 2;
    t.SetOnTimer([&](TObject*) {
        if (++ticks == 1)
            throw std::runtime_error("tick failed");
    });
    EXPECT_TRUE(Pump([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(reported, "tick failed");
    EXPECT_EQ(reportedBy, &t);
    Application->OnException = nullptr;
}

TEST_F(TimerTest, FormFileRoundTripAndHandlerBoundOnLoad)
{
    TComponent root(nullptr);
    root.Name = "Root";
    int ticks = 0;
    root.RegisterHandler("Tick", TNotifyEvent([&](TObject*) { ++ticks; }));
    const std::string text =
        "object Root: TComponent\n"
        "  object Timer1: TvnTimer\n"
        "    Interval = 3\n"
        "    Priority = tpLower\n"
        "    OnTimer = Tick\n"
        "  end\n"
        "end\n";
    ReadRootFromText(text, &root);
    auto* t = dynamic_cast<TvnTimer*>(root.FindComponent("Timer1"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Interval, 3u);
    EXPECT_EQ(t->Priority, tpLower);
    EXPECT_TRUE(t->IsRunning());
    EXPECT_TRUE(Pump([&] { return ticks >= 2; }, 5000));
    EXPECT_EQ(WriteComponentToText(&root), text);

    t->Enabled = false;
    EXPECT_NE(WriteComponentToText(&root).find("    Enabled = False\n"), std::string::npos);
}

}  // namespace
