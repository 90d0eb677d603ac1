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
    // Only the standard streams go to the child: the program the desktop starts must
    // not hold this process's display connection and other descriptors.
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) {
        posix_spawnattr_destroy(&attr);
        return -1;
    }
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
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
    , FState(std::make_shared<State>())
{
    FState->done = std::move(done);
}

UrlOpener::~UrlOpener()
{
    bool busy;
    {
        std::lock_guard<std::mutex> g(FState->lock);
        FState->stop = true;
        busy = FState->waiting || !FState->started.empty();
    }
    FState->wake.notify_all();
    // No result is delivered from now on; a worker waiting to deliver one returns.
    FState->target.Cancel();
    if (!FWorker.joinable()) return;
    if (busy)
        FWorker.detach();
    else
        FWorker.join();
}

int UrlOpener::Pending() const { return FState->pending; }

bool UrlOpener::Open(const std::string& address)
{
    const pid_t pid = StartProgram({ FOpener, address });
    if (pid < 0) return false;
    {
        std::lock_guard<std::mutex> g(FState->lock);
        FState->started.push_back(pid);
    }
    ++FState->pending;
    if (!FWorker.joinable())
        FWorker = std::thread(&UrlOpener::Run, FState);
    else
        FState->wake.notify_one();
    return true;
}

void UrlOpener::Run(std::shared_ptr<State> s)
{
    bool deliver = true;
    for (;;) {
        pid_t pid;
        {
            std::unique_lock<std::mutex> g(s->lock);
            s->wake.wait(g, [&] { return s->stop || !s->started.empty(); });
            if (s->started.empty()) return; // stopped, nothing left to reap
            pid = s->started.front();
            s->started.pop_front();
            s->waiting = true;
            if (s->stop) deliver = false;
        }
        const bool ok = WaitProgram(pid);
        {
            std::lock_guard<std::mutex> g(s->lock);
            s->waiting = false;
            if (s->stop) deliver = false;
        }
        if (!deliver) continue;
        State* state = s.get();
        const user::SyncResult r = user::RunOnMainThread(
            [state, ok] {
                --state->pending;
                if (state->done) state->done(ok);
            },
            &s->target);
        if (r == user::SyncResult::Cancelled) deliver = false;
    }
}

} // namespace labels
