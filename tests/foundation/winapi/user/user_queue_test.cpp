// The queue: posting, peeking, quitting, sending across threads, calls on the main
// thread and their cancellation, registered messages and timers.
#include <atomic>
#include <thread>

#include "foundation/winapi/user/user_internal.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace {

// The main thread reads its queue with PeekMessage and GetMessage, while worker threads post, send
// and call RunOnMainThread. A worker's send or synchronised call completes on the main thread, so
// the tests keep reading messages until the worker signals its end and join afterwards; joining
// first would leave both threads waiting. The cancellation test is the exception: there the main
// thread does not pump and frees the worker by destroying its target. Timers follow the manual
// clock, moved by Advance, except in the last test, which runs on the real one.
class QueueTest : public UserTest {};

TEST_F(QueueTest, PostPeekAndQuit)
{
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    PostMessage(h, WM_USER, 1, 0);
    PostMessage(h, WM_USER + 5, 2, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 9, 3, 0);
    MSG m;
    // PM_NOREMOVE leaves WM_USER at the head of the queue, where GetMessage finds it further down.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER);
    // Both range ends are inclusive, so WM_USER + 5 and WM_USER + 9 both match and the one posted
    // first is taken.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 5);   // the range skips the first
    ASSERT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 9);   // thread messages only
    EXPECT_EQ(m.hwnd, nullptr);
    PostQuitMessage(7);
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));   // posted messages come before WM_QUIT
    EXPECT_EQ(m.message, WM_USER);
    // GetMessage returns FALSE for WM_QUIT but still fills the message, with the exit code 7 in
    // wParam.
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    // The quit request is used up by its delivery and is not reported twice.
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));

    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x1234560), WM_USER, 0, 0));
    // Messages of a destroyed window are dropped.
    PostMessage(h, WM_USER, 0, 0);
    DestroyWindow(h);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, SendIsDirectOnTheMainThreadAndMarshalledFromOthers)
{
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    Answers()[h][WM_USER] = 99;
    Log().clear();
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 99);
    // The procedure ran inside SendMessage, as no loop is running here that could have delivered
    // it.
    EXPECT_EQ(Log().size(), 1u);

    std::atomic<LRESULT> result{0};
    DWORD mainTid = GetCurrentThreadId();
    std::thread t([&] {
        // Blocks the worker until the main thread has answered. The result is therefore stored
        // before WM_USER + 1 is posted, and that message ends the loop.
        result = SendMessage(h, WM_USER, 0, 0);
        PostMessage(h, WM_USER + 1, 0, 0);
        PostThreadMessage(mainTid, WM_QUIT, 0, 0);
    });
    // Set after the thread has started but still in time: the procedure runs on the main thread,
    // and not before the loop below retrieves messages. Hence 77 and not 99.
    Answers()[h][WM_USER] = 77;
    MSG m;
    // The loop blocks until the worker's messages wake it.
    while (GetMessage(&m, nullptr, 0, 0) && m.message != WM_USER + 1)
        DispatchMessage(&m);
    t.join();
    EXPECT_EQ(result.load(), 77);
}

TEST_F(QueueTest, WorkerPostsAndSynchronisesWhileTheLoopRuns)
{
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    constexpr int kPosts = 200;
    std::vector<int> ran;
    std::thread t([&] {
        for (int i = 0; i < kPosts; ++i) {
            PostMessage(h, WM_USER, WPARAM(i), 0);
            if (i % 50 == 0) {
                // Returns after the main thread has run the lambda, so the vector is touched by
                // one thread and needs no lock. With 200 posts the condition holds for i = 0, 50,
                // 100 and 150.
                auto r = user::RunOnMainThread([&ran, i] { ran.push_back(i); });
                EXPECT_EQ(r, user::SyncResult::Done);
            }
        }
        PostMessage(h, WM_USER + 1, 0, 0);
    });
    std::vector<WPARAM> got;
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        if (m.message == WM_USER + 1)
            break;
        if (m.message == WM_USER) {
            // A synchronised call only runs after what the worker posted before it.
            got.push_back(m.wParam);
        }
        DispatchMessage(&m);
    }
    // WM_USER + 1 is the last thing the worker does, so the join has nothing left that waits for
    // this thread.
    t.join();
    ASSERT_EQ(got.size(), std::size_t(kPosts));
    for (int i = 0; i < kPosts; ++i)
        EXPECT_EQ(got[std::size_t(i)], WPARAM(i));
    EXPECT_EQ(ran, (std::vector<int>{0, 50, 100, 150}));
    // On the main thread the call runs at once.
    int direct = 0;
    // Nothing pumps here, so a call that was queued instead of run directly would never return.
    EXPECT_EQ(user::RunOnMainThread([&] { ++direct; }), user::SyncResult::Done);
    EXPECT_EQ(direct, 1);
}

TEST_F(QueueTest, SynchroniseCancelledWhenItsTargetIsDestroyed)
{
    // Held by pointer so that the test can pick the moment of its destruction.
    auto target = std::make_unique<user::SyncTarget>();
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::thread t([&] {
        result = int(user::RunOnMainThread([&] { ran = true; }, target.get()));
    });
    // The main thread does not pump; it waits until the call is queued.
    auto& q = user::detail::MainQueue();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(q.mu);
            if (!q.calls.empty())
                break;
        }
        std::this_thread::yield();
    }
    target.reset();   // destroying the target cancels what waits for it
    t.join();
    EXPECT_EQ(result.load(), int(user::SyncResult::Cancelled));
    MSG m;
    // Gives the main thread an occasion to run a call that is still queued; the flag must stay
    // false even so.
    PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
    EXPECT_FALSE(ran.load());   // nothing left to run

    // A cancelled target refuses new calls at once; other calls still run.
    user::SyncTarget gone;
    gone.Cancel();
    std::atomic<bool> done{false};
    std::atomic<int> plain{-1};
    DWORD mainTid = GetCurrentThreadId();
    std::thread t2([&] {
        result = int(user::RunOnMainThread([&] { ran = true; }, &gone));
        plain = int(user::RunOnMainThread([] {}));
        done = true;
        // Posted after the flag is set, so a WaitMessage already sleeping wakes up and the loop
        // sees that the worker is through.
        PostThreadMessage(mainTid, WM_NULL, 0, 0);
    });
    while (!done) {
        WaitMessage();
        PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
    }
    t2.join();
    EXPECT_EQ(result.load(), int(user::SyncResult::Cancelled));
    EXPECT_EQ(plain.load(), int(user::SyncResult::Done));
    EXPECT_FALSE(ran.load());
}

TEST_F(QueueTest, RegisteredMessages)
{
    UINT a = RegisterWindowMessage("Velmont_Afslut");
    EXPECT_GE(a, 0xC000u);
    // Names are compared without regard to case, so the same number comes back; an empty name
    // gives 0.
    EXPECT_EQ(RegisterWindowMessage("velmont_afslut"), a);
    EXPECT_NE(RegisterWindowMessage("Other"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(QueueTest, TimersTickOnTheMessageClock)
{
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    ASSERT_EQ(SetTimer(h, 5, 100, nullptr), 5u);
    ASSERT_EQ(SetTimer(h, 6, 0, nullptr), 6u);   // interval 0 never fires
    struct Step {
        std::uint64_t advance;
        std::size_t ticks;
    };
    // A timer that is several intervals late ticks once. The 100 ms timer fires at 100; the jump
    // from 150 to 400 passes 200, 300 and 400 but yields one tick, and the jump of 100000 yields
    // one as well.
    const Step steps[] = {{0, 0}, {99, 0}, {1, 1}, {50, 0}, {250, 1}, {100, 1}, {100000, 1}};
    std::size_t total = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "advance " << s.advance);
        driver->Advance(s.advance);
        driver->Pump();
        total += s.ticks;
        auto t = Of(WM_TIMER);
        EXPECT_EQ(t.size(), total);
        for (const Rec& r : t)
            EXPECT_EQ(r.wp, 5u);
    }
    KillTimer(h, 5);
    driver->Advance(1000);
    driver->Pump();
    EXPECT_EQ(Of(WM_TIMER).size(), total);

    // Thread timers with a procedure; WM_TIMER comes after posted messages.
    static int procTicks;
    procTicks = 0;
    // Without a window the id passed in is ignored and a new one is returned, which KillTimer
    // needs later.
    UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++procTicks; });
    ASSERT_NE(id, 0u);
    driver->Advance(10);
    // The timer is already due at this point, yet the posted message is retrieved first.
    PostMessage(h, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    DispatchMessage(&m);
    EXPECT_EQ(procTicks, 1);
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_FALSE(KillTimer(nullptr, id));
    // A forged WM_TIMER does not call an arbitrary procedure.
    MSG forged{nullptr, WM_TIMER, id, 12345};
    EXPECT_EQ(DispatchMessage(&forged), 0);
    // Timers of a destroyed window stop.
    SetTimer(h, 1, 10, nullptr);
    DestroyWindow(h);
    // Twice the interval, so a surviving timer would have a tick ready for the peek.
    driver->Advance(20);
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(QueueTest, GetMessageWaitsForATimerOnTheRealClock)
{
    // GetMessage blocks below, and a manual clock would not move while it waits.
    user::UseRealClock();
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    SetTimer(h, 1, 5, nullptr);
    MSG m;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    // One millisecond below the interval of 5, as slack for rounding between the clocks.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4));
}

}  // namespace
