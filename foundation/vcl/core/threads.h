// TThread: a worker thread object. Derive, override Execute, and start it:
//
//     auto* t = vcl::TThread::Create<TTicker>(args...);   // constructed, then started
//
// A thread object is not started by its constructor (a C++ base cannot run the
// derived Execute before the derived part exists): Create<T> constructs and starts,
// or construct it yourself and call Start. Execute checks Terminated at its safe
// points and calls WaitWhilePaused where it may pause; Suspend and Resume pause it
// there through a condition variable, never by stopping the thread from outside.
// Synchronize runs a call on the main thread and waits for it. Destroy with Free (or
// vcl::Free): it terminates the thread, cancels waiting Synchronize calls and joins.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/vcl/core/component.h"

namespace user {
class SyncTarget;
}

namespace vcl {

VCL_ENUM(TThreadPriority, tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical);

// The Linux nice value used for a priority (best effort: raising needs privileges).
int NiceValueOf(TThreadPriority Priority);

class TThread : public TObject {
    VCL_CLASS(TThread, TObject)
public:
    TThread();
    ~TThread() override;
    void BeforeDestruction() override;

    template <class T, class... A> static T* Create(A&&... args)
    {
        T* t = new T(std::forward<A>(args)...);
        t->Start();
        return t;
    }

    // Starts the thread; raises EThread when it was started before.
    void Start();
    // Asks Execute to pause at its next WaitWhilePaused.
    void Suspend();
    // Starts a thread not yet started, or lets a paused one go on.
    void Resume();
    bool GetSuspended() const;
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    bool Finished() const;
    // Waits until Execute has returned (and OnTerminate has run) and gives
    // ReturnValue. On the main thread, calls Synchronize-d from the worker still run.
    // Raises EThread for a FreeOnTerminate thread.
    int WaitFor();

    bool GetFreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
    TThreadPriority GetPriority() const { return FPriority; }
    void SetPriority(TThreadPriority Value);
    int GetReturnValue() const { return FReturnValue; }
    void SetReturnValue(int Value) { FReturnValue = Value; }

    VCL_PUBLIC_PROPERTY(bool, FreeOnTerminate, GetFreeOnTerminate, SetFreeOnTerminate);
    VCL_PUBLIC_PROPERTY(TThreadPriority, Priority, GetPriority, SetPriority);
    VCL_PUBLIC_PROPERTY(int, ReturnValue, GetReturnValue, SetReturnValue);
    VCL_READONLY(bool, Suspended, GetSuspended);

    // The exception Execute ended with, if any.
    std::exception_ptr FatalException() const { return FFatal; }

    // Runs on the main thread (through Synchronize) after Execute returns.
    TNotifyEvent OnTerminate;

protected:
    virtual void Execute() = 0;
    // Runs Method on the main thread and waits; returns false when the call was
    // cancelled because the thread object is being destroyed.
    bool Synchronize(const std::function<void()>& Method);
    // Blocks while the thread is suspended (returns at once when terminated).
    void WaitWhilePaused();
    // Sleeps up to Ms milliseconds; returns early (false) when terminated.
    bool SleepFor(int Ms);
    virtual void DoTerminate();

private:
    void run();
    void applyPriority();
    void stopAndJoin();

    std::thread FThread;
    std::unique_ptr<user::SyncTarget> FSync;
    mutable std::mutex FMutex;
    std::condition_variable FCond;
    std::atomic<bool> FTerminated { false };
    bool FStarted = false;
    bool FFinished = false;
    bool FPaused = false;
    int FSyncPending = 0;
    bool FFreeOnTerminate = false;
    TThreadPriority FPriority = tpNormal;
    int FTid = 0;
    int FReturnValue = 0;
    std::exception_ptr FFatal;
};

} // namespace vcl
