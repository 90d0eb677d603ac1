// Starting the desktop opener for an address without a shell, and waiting for it off
// the user-interface thread.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/winapi/user/user.h"

namespace labels {

// Starts argv[0], looked up on PATH, with each further element as one argument;
// the process id, or -1 when it could not be started.
pid_t StartProgram(const std::vector<std::string>& argv);
// Waits for a started program; true when it exited with status 0.
bool WaitProgram(pid_t pid);

// Starts "opener address" at once on the calling thread and waits for it on a worker
// thread, handing each result to Done on the main thread in the order started.
// Destroying the opener cancels the results still to come and waits for the openers
// it started to exit, so no child is left unreaped.
class UrlOpener {
public:
    using Done = std::function<void(bool ok)>;
    UrlOpener(std::string opener, Done done);
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False when the opener could not be started (Done is then not called).
    bool Open(const std::string& address);
    // Openers started whose result has not reached Done yet (main thread).
    int Pending() const { return FPending; }

private:
    void Run();

    const std::string FOpener;
    const Done FDone;
    user::SyncTarget FTarget;
    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<pid_t> FStarted;
    bool FStop = false;
    int FPending = 0; // main thread only
    std::thread FWorker;
};

} // namespace labels
