// Starting the desktop opener for an address without a shell, and waiting for it off
// the user-interface thread.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
// Destroying the opener cancels the results still to come. The worker is joined when
// it is idle; while openers still run it is left to reap them and then ends by itself,
// so closing a window never waits for a program the desktop started.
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
    int Pending() const;

private:
    // What the worker uses; it may outlive the opener.
    struct State {
        Done done;
        user::SyncTarget target;
        std::mutex lock;
        std::condition_variable wake;
        std::deque<pid_t> started;
        bool waiting = false; // the worker is in a wait for a program
        bool stop = false;
        int pending = 0; // main thread only
    };
    static void Run(std::shared_ptr<State> s);

    const std::string FOpener;
    std::shared_ptr<State> FState;
    std::thread FWorker;
};

} // namespace labels
