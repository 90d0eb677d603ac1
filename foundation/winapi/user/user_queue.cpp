// Message queues, sending across threads, calls run on the main thread, timers, the
// message clock and the choice of backend.
//
// Order in which the main thread takes work: calls from other threads (cross-thread
// SendMessage, RunOnMainThread), backend events (turned into input messages), posted
// messages, WM_QUIT, WM_PAINT, WM_TIMER. Before it blocks it presents damaged areas.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "foundation/winapi/user/user_internal.h"

// Keeps one locked queue for the thread that owns the windows and one for each worker thread that
// reads messages, and passes work between threads through them. A cross-thread send or function
// call becomes a CrossCall that ProcessCalls() runs on the main thread while the caller waits;
// Finish() releases that caller. The loops of GetMessage() and WaitMessage() look for work, then
// sleep in poll() on an eventfd and the backend's descriptor if a counter shows no new posts. A
// SyncTarget's lock is taken before the queue's, and both are released before a call runs.
struct user::SyncTarget::State {
    std::mutex mu;
    // Signalled whenever a call of this target ends, for a Cancel() on another thread that waits
    // until running is 0.
    std::condition_variable cv;
    bool cancelled = false;
    int running = 0;   // calls of this target running on the main thread now
};

namespace user::detail {

namespace {

// 0 means that no thread has the role yet. EnsureMainThread() fills it once, SetMainThread()
// overwrites it and Shutdown() returns it to 0.
std::atomic<DWORD> g_mainTid{0};
std::atomic<bool> g_manualClock{false};
std::atomic<std::uint64_t> g_manualNow{0};

// Guards the map alone. Each queue has its own mutex, and QueueOf() returns a shared_ptr so that
// the queue can be used after this lock is gone.
std::mutex g_queuesMu;
std::map<DWORD, std::shared_ptr<Queue>>& OtherQueues()
{
    // Allocated once and not destroyed, so a worker that still runs while static objects are torn
    // down can look up its queue.
    static auto* m = new std::map<DWORD, std::shared_ptr<Queue>>;
    return *m;
}

std::mutex g_msgNamesMu;

// The queue of a thread other than the main one.
std::shared_ptr<Queue> QueueOf(DWORD tid, bool create)
{
    std::lock_guard<std::mutex> lock(g_queuesMu);
    auto& m = OtherQueues();
    auto it = m.find(tid);
    if (it != m.end())
        return it->second;
    // Without `create` an unknown thread has no queue, which lets PostThreadMessage() report a bad
    // thread id.
    if (!create)
        return nullptr;
    auto q = std::make_shared<Queue>();
    m[tid] = q;
    return q;
}

// Both bounds 0 mean no filter. Otherwise both ends are included, so lo = hi = WM_TIMER lets
// timers through and nothing else.
bool InRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

bool MatchesWindow(HWND filter, HWND target)
{
    if (!filter)
        return true;
    // A filter of -1 asks for thread messages, the ones posted without a window.
    if (filter == reinterpret_cast<HWND>(-1))
        return target == nullptr;
    return target == filter || IsChild(filter, target);
}

// Fills in the time and, if the point is (0, 0), the cursor position. The cursor is packed into
// one atomic so that a thread reads both halves together: x in the high 32 bits, y in the low 32.
// The int32 casts bring back the sign, so 0xFFFFFFFF00000005 gives x = -1, y = 5.
MSG Stamp(MSG m)
{
    m.time = DWORD(user::ClockNow());
    if (m.pt.x == 0 && m.pt.y == 0) {
        std::uint64_t c = S().cursorPacked.load(std::memory_order_relaxed);
        m.pt = POINT{LONG(std::int32_t(c >> 32)), LONG(std::int32_t(c & 0xFFFFFFFFu))};
    }
    return m;
}

// Runs queued calls in order until the queue is empty, including those added while it runs. Each
// call is popped under the lock and run without it, so a call may itself post, send or enter a
// nested message loop.
void ProcessCalls()
{
    Queue& q = MainQueue();
    for (;;) {
        std::shared_ptr<CrossCall> c;
        {
            std::lock_guard<std::mutex> lock(q.mu);
            if (q.calls.empty())
                return;
            c = q.calls.front();
            q.calls.pop_front();
        }
        if (c->fn) {
            auto* st = c->target.get();
            if (st) {
                std::unique_lock<std::mutex> lock(st->mu);
                // Once popped, a call can no longer be found by Cancel() in the queue, so the flag
                // is tested here. Testing it and raising `running` under one lock means Cancel()
                // either stops this call or waits for it.
                if (st->cancelled) {
                    lock.unlock();
                    c->Finish(true);
                    continue;
                }
                ++st->running;
            }
            try {
                (*c->fn)();
            } catch (...) {
                // Kept rather than thrown here, so that `running` is lowered and the waiting
                // caller released first. RunOnMainThread() then throws it again on the caller's
                // thread.
                c->error = std::current_exception();
            }
            if (st) {
                std::lock_guard<std::mutex> lock(st->mu);
                --st->running;
                st->cv.notify_all();
            }
            c->Finish(false);
            // fn points at the call's own `posted` member only for PostCall(). Nobody waits for
            // such a call, so its exception goes to whoever runs the message loop.
            if (c->fn == &c->posted && c->error)
                std::rethrow_exception(c->error);
        } else {
            // The handle is looked up now, on the main thread, because the window may have been
            // destroyed since the sender queued the call. In that case the call ends as cancelled.
            Window* w = W(c->hwnd);
            if (w) {
                // InSendMessage() reads this. It is a depth and not a flag because the window
                // procedure can take messages and so run further calls inside this one.
                ++S().sendDepth;
                c->result = Send(w, c->msg, c->wParam, c->lParam);
                --S().sendDepth;
            }
            c->Finish(w == nullptr);
        }
    }
}

// Turns the next backend event into messages; false when there was none. Events are
// taken one at a time, when the posted messages are done, so that what a message does
// (a caption drag starting, a capture) applies to the input that follows it.
bool PumpBackend()
{
    State& s = S();
    // Does not create a backend, unlike B(): without one there are simply no events.
    if (!s.backend)
        return false;
    backend::Event ev;
    if (!s.backend->NextEvent(ev))
        return false;
    HandleBackendEvent(ev);
    return true;
}

// Picks the earliest due timer that passes the filter; on a tie the one set first in the list
// wins. With due times 120 and 100 at now = 130, the second is returned. An interval of 0 never
// fires.
Timer* DueTimer(HWND filter, std::uint64_t now)
{
    Timer* best = nullptr;
    for (Timer& t : S().timers) {
        if (t.interval == 0 || t.due > now || !MatchesWindow(filter, t.hwnd))
            continue;
        if (!best || t.due < best->due)
            best = &t;
    }
    return best;
}

// Empty when no timer can fire, which makes Block() wait without a time limit.
std::optional<std::uint64_t> NextTimerDue()
{
    std::optional<std::uint64_t> due;
    for (const Timer& t : S().timers)
        if (t.interval != 0 && (!due || t.due < *due))
            due = t.due;
    return due;
}

// One look at everything the main thread may return; true with *out filled.
bool TryTake(MSG* out, HWND filter, UINT lo, UINT hi, bool remove)
{
    State& s = S();
    Queue& q = MainQueue();
    bool found = false;
    // Searches the posted messages, and pulls in one backend event each time nothing matches. The
    // queue lock is dropped before PumpBackend(), since handling an event can post to this same
    // queue.
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(q.mu);
            for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
                if (!InRange(it->message, lo, hi))
                    continue;
                // A broadcast message passes any window filter, as it is meant for all top-level
                // windows.
                if (filter && it->hwnd != HWND_BROADCAST && !MatchesWindow(filter, it->hwnd))
                    continue;
                *out = *it;
                found = true;
                if (remove)
                    q.posted.erase(it);
                break;
            }
        }
        if (found || !PumpBackend())
            break;
    }
    if (found) {
        // Key state moves when a message is removed and not when it is peeked at, so looking at a
        // key press first and taking it later counts it once.
        if (remove)
            ApplyKeyTransition(*out);
        s.current = *out;
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(q.mu);
        // Quitting is a flag looked at after the posted messages, so those that pass the filter
        // are delivered before WM_QUIT.
        if (q.quit && InRange(WM_QUIT, lo, hi)) {
            *out = Stamp(MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0});
            if (remove)
                q.quit = false;
            s.current = *out;
            return true;
        }
    }
    if (InRange(WM_PAINT, lo, hi)) {
        // Frames alone are drawn here; a window with a client update gets WM_PAINT.
        for (;;) {
            // Each SendNcPaint() has to clear what made FindPaintWindow() choose the window, or
            // this loop would not end.
            Window* w = FindPaintWindow(filter);
            if (!w)
                break;
            if (w->update.IsEmpty() && !w->internalPaint) {
                SendNcPaint(w);
                continue;
            }
            *out = Stamp(MSG{w->handle, WM_PAINT, 0, 0});
            // Nothing is removed for WM_PAINT. The same window is reported again until its update
            // region is empty and internalPaint is cleared.
            s.current = *out;
            return true;
        }
    }
    if (InRange(WM_TIMER, lo, hi)) {
        std::uint64_t now = user::ClockNow();
        if (Timer* t = DueTimer(filter, now)) {
            *out = Stamp(MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc)});
            // Counted from now and not from the old due time, so missed ticks are dropped. A 100
            // ms timer due at 1000 but taken at 1350 gives one message and is next due at 1450.
            if (remove)
                t->due = now + t->interval;
            s.current = *out;
            return true;
        }
    }
    return false;
}

// Blocks until something may have arrived: a post, a call, a backend event, the clock.
void Block(std::optional<std::uint64_t> due)
{
    State& s = S();
    Queue& q = MainQueue();
    int timeout = -1;
    // Under the manual clock real time says nothing about timers, so the wait has no limit;
    // AdvanceClock() wakes the queue instead.
    if (due && !user::ClockIsManual()) {
        std::uint64_t now = user::ClockNow();
        // A timer already due gives 0, so poll() only looks. The cap of 2^30 ms keeps the wait
        // inside an int; waking early does no harm, as the callers loop and compute it again.
        timeout = *due <= now ? 0 : int(std::min<std::uint64_t>(*due - now, 1u << 30));
    }
    pollfd fds[2];
    int n = 0;
    fds[n++] = pollfd{q.wakeFd, POLLIN, 0};
    int bfd = s.backend ? s.backend->EventFd() : -1;
    if (bfd >= 0)
        fds[n++] = pollfd{bfd, POLLIN, 0};
    // A signal that interrupts poll() is no reason to return, so the wait starts again.
    while (poll(fds, nfds_t(n), timeout) < 0 && errno == EINTR) {
    }
    if (fds[0].revents & POLLIN) {
        q.wakePending.store(false);
        q.Clear();
    }
}

// Read before looking for messages; PrepareSleep() compares it afterwards to notice a post that
// came in between.
std::uint64_t PostsSeen(Queue& q)
{
    std::lock_guard<std::mutex> lock(q.mu);
    return q.posts;
}

// Marks the queue as sleeping unless something came since `seen`.
bool PrepareSleep(Queue& q, std::uint64_t seen)
{
    std::lock_guard<std::mutex> lock(q.mu);
    // Compares the counter instead of testing `posted` for being empty: messages that the caller's
    // filter rejects stay in the queue, and they must not keep the thread from sleeping.
    if (q.posts != seen || !q.calls.empty() || q.quit)
        return false;
    // Set under the same lock as the test above. A later PostMessage() therefore sees it and wakes
    // the thread, while an earlier one has already changed `posts`.
    q.sleeping = true;
    return true;
}

void EndSleep(Queue& q)
{
    std::lock_guard<std::mutex> lock(q.mu);
    q.sleeping = false;
}

// The caller holds q.mu.
bool HasWork(const Queue& q) { return !q.posted.empty() || !q.calls.empty() || q.quit; }

// Worker threads: posted messages and WM_QUIT only.
BOOL WorkerGet(Queue& q, MSG* msg, UINT lo, UINT hi, bool remove, bool wait)
{
    for (;;) {
        q.Drain();
        {
            std::lock_guard<std::mutex> lock(q.mu);
            for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
                if (!InRange(it->message, lo, hi))
                    continue;
                *msg = *it;
                if (remove)
                    q.posted.erase(it);
                return TRUE;
            }
            if (q.quit && InRange(WM_QUIT, lo, hi)) {
                *msg = Stamp(MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0});
                if (remove)
                    q.quit = false;
                return TRUE;
            }
        }
        // PeekMessage() passes wait = false and leaves here; GetMessage() sleeps on the eventfd
        // and then searches from the start, because a wake may be for a message outside the range.
        if (!wait)
            return FALSE;
        pollfd fd{q.wakeFd, POLLIN, 0};
        while (poll(&fd, 1, -1) < 0 && errno == EINTR) {
        }
        q.wakePending.store(false);
        q.Clear();
    }
}

}  // namespace

// Ends the wait in SendMessage() or RunOnMainThread(). The result and error are written before
// this is called, so the waiter, which takes the same mutex, sees them complete.
void CrossCall::Finish(bool wasCancelled)
{
    std::lock_guard<std::mutex> lock(mu);
    done = true;
    cancelled = wasCancelled;
    cv.notify_all();
}

// Non-blocking, so that Clear() returns at once when there is nothing to read.
Queue::Queue() { wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }
Queue::~Queue()
{
    if (wakeFd >= 0)
        close(wakeFd);
}

// wakePending lets the first of several wakes write to the eventfd while the others skip the
// system call. The item must already be in the queue, since the woken thread looks there and
// learns nothing from the wake itself.
void Queue::Wake()
{
    std::uint64_t one = 1;
    if (wakeFd >= 0 && !wakePending.exchange(true))
        (void)!write(wakeFd, &one, sizeof one);
}

void Queue::Drain()
{
    if (wakePending.exchange(false))
        Clear();
}

// One read resets an eventfd counter to 0, however many writes it has collected.
void Queue::Clear()
{
    std::uint64_t v;
    if (wakeFd >= 0)
        (void)!read(wakeFd, &v, sizeof v);
}

// Created on first use and not destroyed, so it can be posted to before a main thread exists and
// during process exit.
Queue& MainQueue()
{
    static Queue* q = new Queue;
    return *q;
}

// The first thread to take messages or set a timer becomes the main thread. The exchange succeeds
// only from 0, so later callers change nothing.
void EnsureMainThread()
{
    DWORD none = 0;
    g_mainTid.compare_exchange_strong(none, GetCurrentThreadId());
}

// Creates the default backend on first use. Shutdown() drops it, and the next call then makes a
// new one.
backend::Backend& B()
{
    State& s = S();
    if (!s.backend)
        s.backend = backend::CreateDefault();
    return *s.backend;
}

// Thread messages and broadcasts stay, because their hwnd is a different value.
void RemoveMessagesFor(HWND h)
{
    Queue& q = MainQueue();
    std::lock_guard<std::mutex> lock(q.mu);
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                  [h](const MSG& m) { return m.hwnd == h; }),
                   q.posted.end());
}

// Releases threads that wait in SendMessage() for window h. Without this they would wait until the
// main thread next reaches their call.
void CancelCallsFor(HWND h)
{
    Queue& q = MainQueue();
    std::vector<std::shared_ptr<CrossCall>> gone;
    {
        std::lock_guard<std::mutex> lock(q.mu);
        for (auto it = q.calls.begin(); it != q.calls.end();) {
            // Calls with a function belong to no window and stay queued.
            if (!(*it)->fn && (*it)->hwnd == h) {
                gone.push_back(*it);
                it = q.calls.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Finished after the queue lock is released, so that the two mutexes are not held together.
    for (auto& c : gone)
        c->Finish(true);
}

void KillTimersFor(HWND h)
{
    auto& t = S().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [h](const Timer& x) { return x.hwnd == h; }),
            t.end());
}

// Queues input without waking anyone, so it is for the main thread, which looks at the queue again
// before it sleeps.
void PostInput(const MSG& m)
{
    Queue& q = MainQueue();
    MSG stamped = Stamp(m);
    std::lock_guard<std::mutex> lock(q.mu);
    // Moves that follow one another in the same window with the same buttons and keys become one
    // with the latest position. A message in between stops the merge: move, click, move stays
    // three messages, so the click keeps its place in the order.
    if (m.message == WM_MOUSEMOVE && !q.posted.empty()) {
        MSG& last = q.posted.back();
        if (last.message == WM_MOUSEMOVE && last.hwnd == m.hwnd && last.wParam == m.wParam) {
            last = stamped;
            return;
        }
    }
    q.posted.push_back(stamped);
    // Counts arrivals and is not lowered on removal, which lets PrepareSleep() notice a post even
    // if the queue length is the same.
    ++q.posts;
}

}  // namespace user::detail

using namespace user::detail;

// ---------------------------------------------------------------------------
// Threads
// ---------------------------------------------------------------------------

DWORD GetCurrentThreadId()
{
    // Asked of the system once per thread and then remembered.
    thread_local DWORD tid = DWORD(gettid());
    return tid;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    if (!W(hwnd))
        return 0;
    if (processId)
        *processId = DWORD(getpid());
    // All windows belong to the main thread, so its id is the answer for each valid handle.
    return g_mainTid.load();
}

void user::SetMainThread() { g_mainTid.store(GetCurrentThreadId()); }

bool user::IsMainThread()
{
    DWORD m = g_mainTid.load();
    // While no main thread is set this is false for everyone, including the thread that will later
    // get the role.
    return m != 0 && m == GetCurrentThreadId();
}

user::SyncTarget::SyncTarget() : state_(std::make_shared<State>()) {}
user::SyncTarget::~SyncTarget() { Cancel(); }

bool user::SyncTarget::Cancelled() const
{
    std::lock_guard<std::mutex> lock(state_->mu);
    return state_->cancelled;
}

// Called from another thread, it returns once no call of this target is running and none can
// start, so what the calls refer to may then be destroyed. The destructor relies on this. On the
// main thread it does not wait for a call further up its own stack.
void user::SyncTarget::Cancel()
{
    {
        std::unique_lock<std::mutex> lock(state_->mu);
        // Set before the queue is searched: RunOnMainThread() and PostCall() test it under this
        // mutex before they add a call, so none can slip in behind the search below.
        state_->cancelled = true;
        // A call running on the main thread finishes first, unless it is the caller.
        if (!IsMainThread())
            state_->cv.wait(lock, [&] { return state_->running == 0; });
    }
    Queue& q = MainQueue();
    std::vector<std::shared_ptr<CrossCall>> gone;
    {
        std::lock_guard<std::mutex> lock(q.mu);
        for (auto it = q.calls.begin(); it != q.calls.end();) {
            if ((*it)->target == state_) {
                gone.push_back(*it);
                it = q.calls.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Releases callers still blocked in RunOnMainThread(), which then return Cancelled.
    for (auto& c : gone)
        c->Finish(true);
}

user::SyncResult user::RunOnMainThread(const std::function<void()>& fn, SyncTarget* target)
{
    if (target && target->Cancelled())
        return SyncResult::Cancelled;
    if (IsMainThread()) {
        // Run directly, as queueing it and waiting would block the thread that has to run it. An
        // exception goes straight to the caller.
        fn();
        return SyncResult::Done;
    }
    auto c = std::make_shared<CrossCall>();
    // Points at the caller's function without copying it. That holds because the caller stays
    // blocked below until the call is done or cancelled.
    c->fn = &fn;
    Queue& q = MainQueue();
    if (target) {
        c->target = target->state();
        // The target stays locked until the call is in the queue, so a Cancel() at the same moment
        // either is seen here or finds the call there. The order is target first, then queue.
        std::lock_guard<std::mutex> tl(c->target->mu);
        if (c->target->cancelled)
            return SyncResult::Cancelled;
        std::lock_guard<std::mutex> ql(q.mu);
        q.calls.push_back(c);
    } else {
        std::lock_guard<std::mutex> ql(q.mu);
        q.calls.push_back(c);
    }
    q.Wake();
    std::unique_lock<std::mutex> lock(c->mu);
    // There is no time limit: the main thread has to take messages, or the target has to be
    // cancelled, for this to return.
    c->cv.wait(lock, [&] { return c->done; });
    if (c->error)
        std::rethrow_exception(c->error);
    return c->cancelled ? SyncResult::Cancelled : SyncResult::Done;
}

void user::PostCall(std::function<void()> fn, SyncTarget* target)
{
    if (!fn || (target && target->Cancelled()))
        return;
    auto c = std::make_shared<CrossCall>();
    // The caller does not wait, so the function moves into the call itself. That fn points at this
    // member is how ProcessCalls() recognises a posted call.
    c->posted = std::move(fn);
    c->fn = &c->posted;
    Queue& q = MainQueue();
    if (target) {
        c->target = target->state();
        std::lock_guard<std::mutex> tl(c->target->mu);
        if (c->target->cancelled)
            return;
        std::lock_guard<std::mutex> ql(q.mu);
        q.calls.push_back(c);
    } else {
        std::lock_guard<std::mutex> ql(q.mu);
        q.calls.push_back(c);
    }
    q.Wake();
}

// ---------------------------------------------------------------------------
// Posting and sending
// ---------------------------------------------------------------------------

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Without a window the message goes to the calling thread's own queue.
    if (!hwnd)
        return PostThreadMessage(GetCurrentThreadId(), msg, wParam, lParam);
    if (user::IsMainThread() && hwnd != HWND_BROADCAST && !W(hwnd)) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // From other threads the window is checked when the message is taken.
    Queue& q = MainQueue();
    bool wake;
    {
        MSG m = Stamp(MSG{hwnd, msg, wParam, lParam});
        std::lock_guard<std::mutex> lock(q.mu);
        q.posted.push_back(m);
        ++q.posts;
        // Read under the lock. If the main thread is awake it will meet the message on its next
        // look, so the write to the eventfd is saved.
        wake = q.sleeping;
    }
    if (wake)
        q.Wake();
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Queue* q = nullptr;
    std::shared_ptr<Queue> other;
    // Before a main thread exists, a thread posting to itself uses the main queue, because it
    // becomes the main thread if it is the first to call GetMessage().
    if (threadId == g_mainTid.load() || (g_mainTid.load() == 0 && threadId == GetCurrentThreadId())) {
        q = &MainQueue();
    } else {
        // A thread may create its own queue but not another's. Posting to a worker therefore fails
        // until that worker has made its queue, for example by calling PeekMessage().
        other = QueueOf(threadId, threadId == GetCurrentThreadId());
        if (!other) {
            SetError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        q = other.get();
    }
    {
        std::lock_guard<std::mutex> lock(q->mu);
        MSG m{nullptr, msg, wParam, lParam};
        // Thread messages get the time but not the cursor position, which stays (0, 0).
        m.time = DWORD(user::ClockNow());
        q->posted.push_back(m);
        ++q->posts;
    }
    q->Wake();
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST) {
        if (!user::IsMainThread())
            return 0;
        // Handles are collected first and looked up again before each send, because a window
        // procedure may create or destroy top-level windows while the broadcast goes on.
        std::vector<HWND> tops;
        for (Window* t : S().topLevels)
            if (!t->messageOnly)
                tops.push_back(t->handle);
        for (HWND h : tops)
            if (Window* w = W(h))
                Send(w, msg, wParam, lParam);
        return 0;
    }
    if (user::IsMainThread()) {
        Window* w = W(hwnd);
        if (!w) {
            SetError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        return Send(w, msg, wParam, lParam);
    }
    if (g_mainTid.load() == 0)
        return 0;   // no window exists without a main thread
    auto c = std::make_shared<CrossCall>();
    c->hwnd = hwnd;
    c->msg = msg;
    c->wParam = wParam;
    c->lParam = lParam;
    Queue& q = MainQueue();
    {
        std::lock_guard<std::mutex> lock(q.mu);
        q.calls.push_back(c);
    }
    q.Wake();
    std::unique_lock<std::mutex> lock(c->mu);
    // Ends when ProcessCalls() has run the window procedure, or when the window's destruction or
    // Shutdown() cancels the call. The main thread must not wait for this thread meanwhile, or
    // both would hang.
    c->cv.wait(lock, [&] { return c->done; });
    return c->result;
}

BOOL InSendMessage() { return S().sendDepth > 0 ? TRUE : FALSE; }

// ---------------------------------------------------------------------------
// Taking messages
// ---------------------------------------------------------------------------

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    EnsureMainThread();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!user::IsMainThread())
        return WorkerGet(*QueueOf(GetCurrentThreadId(), true), msg, filterMin, filterMax, remove,
                         false);
    Queue& q = MainQueue();
    q.Drain();
    ProcessCalls();
    *msg = MSG{};
    if (TryTake(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    // A program that polls with PeekMessage() does not reach the blocking path, so damaged areas
    // are presented whenever there is nothing to return.
    user::FlushPresent();
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    EnsureMainThread();
    if (!user::IsMainThread()) {
        WorkerGet(*QueueOf(GetCurrentThreadId(), true), msg, filterMin, filterMax, true, true);
        return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // A window that is gone could not receive anything, so this is an error instead of an endless
    // wait.
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !W(hwnd)) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    Queue& q = MainQueue();
    for (;;) {
        q.Drain();
        ProcessCalls();
        // Taken after the calls and before the search, so that a message posted during the search
        // prevents the sleep.
        std::uint64_t seen = PostsSeen(q);
        *msg = MSG{};
        if (TryTake(msg, hwnd, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        user::FlushPresent();
        // Presenting may have taken time or brought events, so the backend is asked once more.
        // Either an event or a new post sends the loop round again instead of to sleep.
        if (PumpBackend() || !PrepareSleep(q, seen))
            continue;
        Block(NextTimerDue());
        EndSleep(q);
    }
}

BOOL WaitMessage()
{
    EnsureMainThread();
    if (!user::IsMainThread()) {
        auto q = QueueOf(GetCurrentThreadId(), true);
        for (;;) {
            q->Drain();
            {
                std::lock_guard<std::mutex> lock(q->mu);
                if (HasWork(*q))
                    return TRUE;
            }
            pollfd fd{q->wakeFd, POLLIN, 0};
            // Not repeated on a signal as elsewhere, because the loop around it checks the queue
            // again anyway.
            poll(&fd, 1, -1);
            q->wakePending.store(false);
            q->Clear();
        }
    }
    Queue& q = MainQueue();
    for (;;) {
        q.Drain();
        ProcessCalls();
        std::uint64_t seen = PostsSeen(q);
        {
            std::lock_guard<std::mutex> lock(q.mu);
            if (!q.posted.empty() || q.quit)
                return TRUE;
        }
        if (PumpBackend())
            continue;
        // Paint and timer messages are worked out on demand and not stored in the queue, so they
        // are looked for separately.
        if (FindPaintWindow(nullptr) || DueTimer(nullptr, user::ClockNow()))
            return TRUE;
        user::FlushPresent();
        if (PumpBackend() || !PrepareSleep(q, seen))
            continue;
        Block(NextTimerDue());
        EndSleep(q);
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The low byte of lPrivate holds the character if kKeyTextKnown is set; a 0 there means the
    // key gives none.
    UINT ch = msg->lPrivate & 0xFF;
    if (!(msg->lPrivate & kKeyTextKnown)) {
        // A message made by hand: the character of the key on a US layout.
        UINT vk = UINT(msg->wParam);
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        // Letters as virtual keys are upper case. For 'A' (65), Ctrl gives 1, Shift or Caps Lock
        // alone gives 65, and neither or both together give 65 + 32 = 97.
        if (vk >= 'A' && vk <= 'Z')
            ch = ctrl ? vk - 'A' + 1 : (shift != caps) ? vk : vk + 32;
        else if (vk >= '0' && vk <= '9' && !shift)
            ch = vk;
        else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK ||
                 vk == VK_TAB)
            ch = vk;
        else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
            ch = '0' + (vk - VK_NUMPAD0);
    }
    // Still TRUE: it was a key press, it just has no character.
    if (!ch)
        return TRUE;
    MSG c = *msg;
    c.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    c.wParam = ch;
    c.lPrivate = 0;
    Queue* q = &MainQueue();
    std::shared_ptr<Queue> other;
    if (!user::IsMainThread()) {
        other = QueueOf(GetCurrentThreadId(), true);
        q = other.get();
    }
    std::lock_guard<std::mutex> lock(q->mu);
    q->posted.push_front(c);   // the character comes next
    ++q->posts;
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a live timer's own procedure is called.
        for (const Timer& t : S().timers)
            if (t.hwnd == msg->hwnd && t.id == msg->wParam &&
                reinterpret_cast<LPARAM>(t.proc) == msg->lParam) {
                // Copied out before the call, and the loop is left right after it, because the
                // procedure may kill or add timers and so change the list being walked.
                TIMERPROC p = t.proc;
                p(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
                return 0;
            }
        return 0;
    }
    if (msg->hwnd == HWND_BROADCAST)
        return SendMessage(HWND_BROADCAST, msg->message, msg->wParam, msg->lParam);
    Window* w = W(msg->hwnd);
    if (!w)
        return 0;
    LRESULT r = Send(w, msg->message, msg->wParam, msg->lParam);
    // Ends the request for an internal paint, which would otherwise bring WM_PAINT again. The
    // window is looked up anew because its procedure may have destroyed it.
    if (msg->message == WM_PAINT)
        if ((w = W(msg->hwnd)))
            w->internalPaint = false;
    return r;
}

// Sets a flag instead of posting, so messages already queued still come first. A second call
// before WM_QUIT is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    Queue* q = &MainQueue();
    std::shared_ptr<Queue> other;
    if (!user::IsMainThread() && g_mainTid.load() != 0) {
        other = QueueOf(GetCurrentThreadId(), true);
        q = other.get();
    }
    {
        std::lock_guard<std::mutex> lock(q->mu);
        q->quit = true;
        q->quitCode = exitCode;
    }
    q->Wake();
}

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    // Names are compared without regard to ASCII case, so "Update" and "UPDATE" get the same id.
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    std::lock_guard<std::mutex> lock(g_msgNamesMu);
    auto& m = S().registeredMessages;
    auto it = m.find(key);
    if (it != m.end())
        return it->second;
    // Ids follow the number of names: with three registered, the next is 0xC003. They stay unique
    // because entries are not removed one by one. Past 0xFFFF the call fails with 0.
    UINT id = UINT(0xC000 + m.size());
    if (id > 0xFFFF)
        return 0;
    m[key] = id;
    return id;
}

DWORD GetMessageTime() { return S().current.time; }
DWORD GetMessagePos()
{
    POINT p = S().current.pt;
    // Each coordinate keeps its low 16 bits, so x = -5 is stored as 0xFFFB. A reader has to extend
    // the sign, as GET_X_LPARAM does.
    return DWORD(MAKELONG(WORD(p.x), WORD(p.y)));
}

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    EnsureMainThread();
    if (!user::IsMainThread() || (hwnd && !W(hwnd))) {
        SetError(hwnd && !W(hwnd) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    State& s = S();
    std::uint64_t due = user::ClockNow() + elapseMs;
    if (hwnd) {
        for (Timer& t : s.timers)
            if (t.hwnd == hwnd && t.id == id) {
                // Setting an existing timer replaces it and starts its interval again, so there is
                // one entry for each window and id.
                t.interval = elapseMs;
                t.proc = proc;
                t.due = due;
                // A timer with id 0 keeps that id in the list; 1 is returned because 0 would mean
                // failure.
                return id ? id : 1;
            }
        s.timers.push_back(Timer{hwnd, id, elapseMs, proc, due});
        return id ? id : 1;
    }
    // Thread timers get a fresh id (the id argument names one to replace).
    if (id)
        for (Timer& t : s.timers)
            if (!t.hwnd && t.id == id) {
                t.interval = elapseMs;
                t.proc = proc;
                t.due = due;
                return id;
            }
    // An unknown id without a window is not used. The caller has to keep the returned one for
    // KillTimer().
    UINT_PTR nid = s.nextTimerId++;
    s.timers.push_back(Timer{nullptr, nid, elapseMs, proc, due});
    return nid;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& t = S().timers;
    auto it = std::find_if(t.begin(), t.end(),
                           [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end())
        return FALSE;
    t.erase(it);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The clock
// ---------------------------------------------------------------------------

namespace {

// The two clocks start from unrelated values, so due times from one mean nothing on the other.
// Each timer gets a full interval from the new now. The list belongs to the main thread, and other
// threads leave it alone.
void RestartTimers()
{
    if (!user::IsMainThread() && g_mainTid.load() != 0)
        return;
    std::uint64_t now = user::ClockNow();
    for (Timer& t : S().timers)
        t.due = now + t.interval;
}

}  // namespace

std::uint64_t user::ClockNow()
{
    if (g_manualClock.load())
        return g_manualNow.load();
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void user::UseManualClock(std::uint64_t startMs)
{
    // The value is stored before the switch, so that a thread which sees the manual clock also
    // sees its start time.
    g_manualNow.store(startMs);
    g_manualClock.store(true);
    RestartTimers();
    MainQueue().Wake();
}

void user::AdvanceClock(std::uint64_t ms)
{
    g_manualNow.fetch_add(ms);
    // The main thread may be asleep without a time limit; it wakes and checks its timers against
    // the new time.
    MainQueue().Wake();
}

void user::UseRealClock()
{
    g_manualClock.store(false);
    RestartTimers();
    // Wakes a main thread that sleeps without a limit under the manual clock, so that Block()
    // works out a real timeout.
    MainQueue().Wake();
}

bool user::ClockIsManual() { return g_manualClock.load(); }

// ---------------------------------------------------------------------------
// Backend and shutdown
// ---------------------------------------------------------------------------

bool user::UseBackend(std::unique_ptr<backend::Backend> b)
{
    State& s = S();
    // Refused while windows exist, as they hold surfaces and native handles obtained under the
    // current backend.
    if (!b || !s.windows.empty())
        return false;
    s.backend = std::move(b);
    // A desktop window made earlier still has the old screen size.
    if (s.desktop) {
        SIZE scr = s.backend->ScreenSize();
        s.desktop->rect = RECT{0, 0, scr.cx, scr.cy};
        s.desktop->client = s.desktop->rect;
    }
    return true;
}

bool user::SelectBackend(const std::string& name, std::string* error)
{
    if (!S().windows.empty()) {
        if (error)
            *error = "windows exist";
        return false;
    }
    std::unique_ptr<backend::Backend> b;
    if (name == "headless") {
        b = backend::CreateHeadless();
    } else if (name == "x11") {
        const char* d = std::getenv("DISPLAY");
        b = backend::CreateX11(d ? d : "", error);
        if (!b)
            return false;
    } else {
        if (error)
            *error = "unknown backend '" + name + "'";
        return false;
    }
    return UseBackend(std::move(b));
}

backend::Backend& user::CurrentBackend() { return B(); }

gdi::Surface* user::WindowSurface(HWND topLevel)
{
    Window* w = W(topLevel);
    // Child windows give null here; a surface is made on demand for a top-level window.
    return w && !w->parent && EnsureSurface(w) ? w->surface.get() : nullptr;
}

std::uint64_t user::NativeWindow(HWND topLevel)
{
    Window* w = W(topLevel);
    return w && !w->parent ? w->native : 0;
}

void user::Shutdown()
{
    State& s = S();
    ShellShutdown();
    // Windows are destroyed one at a time from the front, and the list is read afresh each time,
    // because destroying one may take others with it. This comes first, while classes, timers and
    // the backend still exist for the window procedures.
    if (IsMainThread() || g_mainTid.load() == 0) {
        for (;;) {
            if (s.topLevels.empty())
                break;
            HWND h = s.topLevels.front()->handle;
            DestroyWindow(h);
            if (W(h)) {   // a window that refuses to go is dropped
                Window* w = W(h);
                s.topLevels.erase(std::remove(s.topLevels.begin(), s.topLevels.end(), w),
                                  s.topLevels.end());
            }
        }
    }
    s.windows.clear();
    s.timers.clear();
    s.classes.clear();
    s.registeredMessages.clear();
    Queue& q = MainQueue();
    std::deque<std::shared_ptr<CrossCall>> calls;
    {
        std::lock_guard<std::mutex> lock(q.mu);
        q.posted.clear();
        q.quit = false;
        // Swapped out under the lock and finished after it, so that threads blocked on a call are
        // released instead of waiting for a loop that has ended.
        calls.swap(q.calls);
    }
    for (auto& c : calls)
        c->Finish(true);
    q.Drain();
    s.focus = s.active = s.capture = s.locked = s.hover = nullptr;
    s.sync = KeyState{};
    s.async = KeyState{};
    s.cursor = POINT{};
    s.cursorHandle = nullptr;
    s.cursorCount = 0;
    s.doubleClickTime = 500;
    s.lastClick = {};
    s.moveDrag = {};
    s.current = MSG{};
    s.sendDepth = 0;
    s.desktop.reset();
    s.backend.reset();
    s.nextTimerId = 1;
    g_manualClock.store(false);
    // Gives the role up, so the next thread that takes messages can become the main thread.
    g_mainTid.store(0);
}
