/*
 * Runs small worker threads and checks how they start, pause, end and report back to the thread
 * that waits for them. The workers poll Terminated, so Terminate takes effect at their next check
 * and not at once. Tests wait on counters and flags that the workers change, using short sleeps,
 * instead of assuming how fast a thread starts. Except for the thread that frees itself, every
 * thread object is released with Free by its test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/vcl/core/threads.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

// Counts up, handing every step to the main thread.
class TCounter : public TThread {
public:
    explicit TCounter(int steps)
        : steps_(steps)
    {
    }
    std::vector<std::thread::id> ranOn;
    int seen = 0;

protected:
    void Execute() override
    {
        for (int i = 0; i < steps_ && !Terminated(); ++i)
            Synchronize([this] {
                // Plain members are enough here: the main thread touches them while the worker is
                // held in Synchronize, and the worker reads seen afterwards.
                ++seen;
                ranOn.push_back(std::this_thread::get_id());
            });
        // WaitFor hands this value back, 5 for five steps.
        ReturnValue = seen;
    }

private:
    int steps_;
};

class TWaiter : public TThread {
public:
    std::atomic<int> loops { 0 };

protected:
    void Execute() override
    {
        while (!Terminated()) {
            WaitWhilePaused();
            ++loops;
            SleepFor(1);
        }
    }
};

class TThrower : public TThread {
protected:
    void Execute() override { throw EConvertError("bad"); }
};

TEST(Thread, SynchronizeRunsOnTheMainThreadWhileItWaits)
{
    user::SetMainThread();
    auto* t = new TCounter(5);
    bool terminated = false;
    t->OnTerminate = [&](TObject* sender) {
        EXPECT_EQ(sender, t);
        EXPECT_TRUE(user::IsMainThread());
        terminated = true;
    };
    t->Start();
    // WaitFor has to run the synchronized calls while it blocks; otherwise worker and main thread
    // would wait for each other forever.
    EXPECT_EQ(t->WaitFor(), 5);
    EXPECT_TRUE(terminated);
    EXPECT_EQ(t->seen, 5);
    for (auto id : t->ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    t->Free();
}

TEST(Thread, TerminateSuspendResumeAndFree)
{
    auto* t = TThread::Create<TWaiter>();
    // Makes sure the worker is inside its loop before it is paused.
    while (t->loops.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    t->Suspend();
    EXPECT_TRUE(t->Suspended);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int paused = t->loops.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(t->loops.load(), paused + 1); // at most the loop it was in
    t->Resume();
    EXPECT_FALSE(t->Suspended);
    int resumed = t->loops.load();
    // One more loop could be the one that was under way, so the test waits for at least two.
    while (t->loops.load() <= resumed + 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    t->Suspend();
    // Freeing a paused thread terminates it and joins.
    t->Free();
}

TEST(Thread, ExceptionsAndSelfFreeingThreads)
{
    auto* t = TThread::Create<TThrower>();
    t->WaitFor();
    ASSERT_TRUE(t->FatalException());
    EXPECT_THROW(std::rethrow_exception(t->FatalException()), EConvertError);
    // A thread that has finished cannot be started again.
    EXPECT_THROW(t->Start(), EThread);
    t->Free();

    // The worker waits for `release`, so the object is still alive for WaitFor.
    std::atomic<bool> gone { false }, release { false };
    struct TSelf : TThread {
        std::atomic<bool>* gone;
        std::atomic<bool>* release;
        TSelf(std::atomic<bool>* g, std::atomic<bool>* r)
            : gone(g)
            , release(r)
        {
            FreeOnTerminate = true;
        }
        ~TSelf() override { *gone = true; }
        void Execute() override
        {
            while (!*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto* s = TThread::Create<TSelf>(&gone, &release);
    EXPECT_THROW(s->WaitFor(), EThread);
    // From here on the thread may delete itself at any moment, so s must not be used again.
    release = true;
    // Gives up after 2000 sleeps of at least 1 ms, so a thread that never goes away fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && !gone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(gone);
}

TEST(Thread, PrioritiesMapToNiceValues)
{
    EXPECT_EQ(NiceValueOf(tpIdle), 19);
    EXPECT_EQ(NiceValueOf(tpNormal), 0);
    EXPECT_EQ(NiceValueOf(tpTimeCritical), -20);
    auto* t = new TWaiter;
    t->Priority = tpLower;
    EXPECT_EQ(t->Priority, tpLower);
    EXPECT_TRUE(t->Suspended); // not started yet
    // Resume also starts a thread that has never run. Terminate then lets its loop end, so that
    // WaitFor can return.
    t->Resume();
    t->Terminate();
    t->WaitFor();
    t->Free();
}

} // namespace
