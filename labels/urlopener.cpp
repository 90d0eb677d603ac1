#include "labels/urlopener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace labels {

pid_t StartProgram(const std::vector<std::string>& argv)
{
    if (argv.empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child starts with no blocked signals and default SIGPIPE handling, whatever
    // this process has set up.
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return -1;
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipe);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

bool WaitProgram(pid_t pid)
{
    int status = 0;
    pid_t w;
    do {
        w = waitpid(pid, &status, 0);
    } while (w < 0 && errno == EINTR);
    return w == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

UrlOpener::UrlOpener(std::string opener, Done done)
    : FOpener(std::move(opener))
    , FDone(std::move(done))
{
}

UrlOpener::~UrlOpener()
{
    {
        std::lock_guard<std::mutex> g(FLock);
        FStop = true;
    }
    FWake.notify_all();
    // A worker waiting to deliver a result returns at once; the openers still running
    // are waited for.
    FTarget.Cancel();
    if (FWorker.joinable()) FWorker.join();
}

bool UrlOpener::Open(const std::string& address)
{
    const pid_t pid = StartProgram({ FOpener, address });
    if (pid < 0) return false;
    {
        std::lock_guard<std::mutex> g(FLock);
        FStarted.push_back(pid);
    }
    ++FPending;
    if (!FWorker.joinable())
        FWorker = std::thread([this] { Run(); });
    else
        FWake.notify_one();
    return true;
}

void UrlOpener::Run()
{
    bool deliver = true;
    for (;;) {
        pid_t pid;
        {
            std::unique_lock<std::mutex> g(FLock);
            FWake.wait(g, [this] { return FStop || !FStarted.empty(); });
            if (FStarted.empty()) return; // stopped, nothing left to reap
            pid = FStarted.front();
            FStarted.pop_front();
            if (FStop) deliver = false;
        }
        const bool ok = WaitProgram(pid);
        if (!deliver) continue;
        const user::SyncResult r = user::RunOnMainThread(
            [this, ok] {
                --FPending;
                if (FDone) FDone(ok);
            },
            &FTarget);
        if (r == user::SyncResult::Cancelled) deliver = false;
    }
}

} // namespace labels
