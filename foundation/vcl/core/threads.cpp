/*
 * Runs a worker's life from start to optional self-deletion. Start launches run, which waits out a
 * pause, calls Execute, then DoTerminate, and finally marks the thread finished. Start, pause,
 * finish and pending-call state changes under FMutex, and FCond wakes those waiting on it.
 * Synchronize hands calls to the main thread, which WaitFor keeps serving while it blocks there.
 */
#include "foundation/vcl/core/threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/user/user.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TThread);

int NiceValueOf(TThreadPriority Priority)
{
    // Indexed by the enum's order, from tpIdle at 19 through tpNormal at 0 to tpTimeCritical at
    // -20; the two lists must stay in step.
    static const int nice[] = { 19, 10, 5, 0, -5, -10, -20 };
    return nice[std::size_t(Priority)];
}

TThread::TThread()
    : FSync(std::make_unique<user::SyncTarget>())
{
}

TThread::~TThread()
{
    stopAndJoin();
}

void TThread::BeforeDestruction()
{
    stopAndJoin();
}

void TThread::stopAndJoin()
{
    // True when never started, already joined or detached, so the destructor's call after
    // BeforeDestruction does nothing.
    if (!FThread.joinable()) return;
    if (FThread.get_id() == std::this_thread::get_id()) {
        // Freed from its own Execute or OnTerminate: nothing to wait for.
        FThread.detach();
        return;
    }
    // Both wake-ups must precede the join: Terminate ends a pause or sleep, Cancel releases a
    // waiting Synchronize. Otherwise join could block forever.
    Terminate();
    FSync->Cancel();
    FThread.join();
}

void TThread::Start()
{
    std::lock_guard lock(FMutex);
    if (FStarted) throw EThread("Cannot call Start on a running or finished thread");
    FStarted = true;
    // run locks FMutex first, so it cannot get past that until FThread has been assigned.
    FThread = std::thread([this] { run(); });
}

void TThread::Suspend()
{
    std::lock_guard lock(FMutex);
    FPaused = true;
}

void TThread::Resume()
{
    bool start = false;
    {
        std::lock_guard lock(FMutex);
        if (!FStarted) start = true;
        FPaused = false;
    }
    FCond.notify_all();
    // Called after the lock is released, because Start takes the same non-recursive mutex.
    if (start) Start();
}

bool TThread::GetSuspended() const
{
    std::lock_guard lock(FMutex);
    return FPaused || !FStarted;
}

void TThread::Terminate()
{
    {
        std::lock_guard lock(FMutex);
        // Set under the mutex although atomic, or a waiter could test the flag, miss the change
        // and then sleep through the notification.
        FTerminated = true;
    }
    FCond.notify_all();
}

bool TThread::Finished() const
{
    std::lock_guard lock(FMutex);
    return FFinished;
}

void TThread::WaitWhilePaused()
{
    std::unique_lock lock(FMutex);
    FCond.wait(lock, [this] { return !FPaused || FTerminated.load(); });
}

bool TThread::SleepFor(int Ms)
{
    std::unique_lock lock(FMutex);
    // wait_for yields the predicate's value, so a full sleep gives true; a Resume during it does
    // not cut it short.
    return !FCond.wait_for(
        lock, std::chrono::milliseconds(Ms < 0 ? 0 : Ms), [this] { return FTerminated.load(); });
}

bool TThread::Synchronize(const std::function<void()>& Method)
{
    {
        std::lock_guard lock(FMutex);
        // Counted and announced before the call, so a main thread blocked in WaitFor wakes up to
        // serve it.
        ++FSyncPending;
    }
    FCond.notify_all();
    user::SyncResult r = user::SyncResult::Cancelled;
    try {
        r = user::RunOnMainThread(Method, FSync.get());
    } catch (...) {
        std::lock_guard lock(FMutex);
        --FSyncPending;
        throw;
    }
    std::lock_guard lock(FMutex);
    --FSyncPending;
    return r == user::SyncResult::Done;
}

void TThread::DoTerminate()
{
    if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

void TThread::applyPriority()
{
    // FTid is nonzero only while run is active; an earlier priority is kept and applied by run.
    // Callers hold FMutex.
    if (FTid) setpriority(PRIO_PROCESS, id_t(FTid), NiceValueOf(FPriority));
}

void TThread::SetPriority(TThreadPriority Value)
{
    std::lock_guard lock(FMutex);
    FPriority = Value;
    applyPriority();
}

void TThread::run()
{
    {
        std::lock_guard lock(FMutex);
        FTid = int(syscall(SYS_gettid));
        applyPriority();
    }
    WaitWhilePaused();
    try {
        // A thread terminated before this point skips Execute but still goes through DoTerminate.
        if (!Terminated()) Execute();
    } catch (...) {
        FFatal = std::current_exception();
    }
    try {
        DoTerminate();
    } catch (...) {
        // An exception from Execute takes precedence over a later one from DoTerminate.
        if (!FFatal) FFatal = std::current_exception();
    }
    bool freeSelf = false;
    {
        std::lock_guard lock(FMutex);
        FFinished = true;
        FTid = 0;
        freeSelf = FFreeOnTerminate;
    }
    FCond.notify_all();
    if (freeSelf) {
        // Detached first, since destroying a joinable std::thread ends the program. No member may
        // be touched after the delete.
        FThread.detach();
        delete this;
    }
}

int TThread::WaitFor()
{
    if (FFreeOnTerminate) throw EThread("Cannot wait for a thread that frees itself");
    if (FThread.get_id() == std::this_thread::get_id())
        throw EThread("A thread cannot wait for itself");
    {
        std::lock_guard lock(FMutex);
        if (!FStarted) throw EThread("The thread was not started");
    }
    if (user::IsMainThread()) {
        // Run the worker's Synchronize calls while waiting, or the two would wait for
        // each other.
        std::unique_lock lock(FMutex);
        while (!FFinished) {
            if (FSyncPending > 0) {
                // Released while serving calls, because Synchronize needs FMutex to lower its
                // count.
                lock.unlock();
                MSG msg;
                PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
                lock.lock();
                // The call may not be queued yet; look again shortly.
                FCond.wait_for(lock, std::chrono::milliseconds(1), [this] { return FFinished; });
                continue;
            }
            FCond.wait(lock, [this] { return FFinished || FSyncPending > 0; });
        }
    } else {
        std::unique_lock lock(FMutex);
        FCond.wait(lock, [this] { return FFinished; });
    }
    // FFinished is set shortly before run returns, so join waits for the rest. A repeated call
    // skips it and returns the same field.
    if (FThread.joinable()) FThread.join();
    return FReturnValue;
}

} // namespace vcl
