#include "utilities/runprog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/user/user.h"

extern char** environ;

VCL_IMPLEMENT_CLASS(TvnRunProg);

using namespace vcl;

// ---- splitting and looking up ------------------------------------------------------

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string arg;
        bool quoted = false;
        while (i < n) {
            char c = line[i];
            if (!quoted && (c == ' ' || c == '\t'))
                break;
            if (c == '\\') {
                std::size_t run = 0;
                while (i < n && line[i] == '\\') {
                    ++run;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    arg.append(run / 2, '\\');
                    if (run % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(run, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        args.push_back(std::move(arg));
    }
    return args;
}

namespace {

// 0 when path names a file this process may run, else the error a start would give.
int CheckProgram(const std::string& path)
{
    struct stat st{};
    if (stat(path.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (access(path.c_str(), X_OK) != 0)
        return errno;
    return 0;
}

// The file to run for the program name; 0 or the error. A name with "/" is taken as it
// stands; one without is looked for in PATH's absolute elements only.
int ResolveProgram(const std::string& name, std::string& path)
{
    if (name.empty())
        return ENOENT;
    if (name.find('/') != std::string::npos) {
        path = name;
        return CheckProgram(path);
    }
    std::string search;
    if (const char* p = std::getenv("PATH")) {
        search = p;
    } else {
        std::size_t len = confstr(_CS_PATH, nullptr, 0);
        search.resize(len ? len - 1 : 0);
        if (len)
            confstr(_CS_PATH, search.data(), len);
    }
    int first = ENOENT;   // the error of a found but unusable file wins over "not found"
    std::size_t start = 0;
    for (;;) {
        std::size_t end = search.find(':', start);
        std::string dir = search.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
            int e = CheckProgram(candidate);
            if (e == 0) {
                path = candidate;
                return 0;
            }
            if (e != ENOENT && e != ENOTDIR && first == ENOENT)
                first = e;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return first;
}

// The exit code; 128 plus the signal for a program ended by a signal, -1 when the
// status was collected elsewhere.
int ExitCodeOf(const siginfo_t& si)
{
    if (si.si_code == CLD_EXITED)
        return si.si_status;
    if (si.si_code == CLD_KILLED || si.si_code == CLD_DUMPED)
        return 128 + si.si_status;
    return -1;
}

// What one soft wait waits for; shared with the reaper, which fills it in.
struct WaitState {
    std::atomic<bool> done{false};
    int code = 0;   // written before done is set
    DWORD thread = 0;
};

// One thread that reaps every child started without a hard wait: it watches their
// process descriptors, collects each exit status as it comes and hands it to the wait
// that asked for it, waking that thread's message loop.
class Reaper {
public:
    static Reaper& Get()
    {
        static Reaper r;
        return r;
    }

    // Takes over pidfd. Returns false when it cannot watch (the caller then waits).
    bool Watch(int pidfd, pid_t pid, std::shared_ptr<WaitState> state)
    {
        std::lock_guard lock(mu_);
        if (!Start())
            return false;
        children_[pidfd] = Child{pid, std::move(state)};
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = pidfd;
        if (epoll_ctl(ep_, EPOLL_CTL_ADD, pidfd, &ev) != 0) {
            children_.erase(pidfd);
            return false;
        }
        return true;
    }

    // The wait of state gave up; the child is still reaped when it ends.
    void Forget(const std::shared_ptr<WaitState>& state)
    {
        std::lock_guard lock(mu_);
        for (auto& [fd, child] : children_)
            if (child.state == state)
                child.state.reset();
    }

    ~Reaper()
    {
        if (thread_.joinable()) {
            stop_.store(true);
            std::uint64_t one = 1;
            (void)!write(wake_, &one, sizeof one);
            thread_.join();
        }
        for (auto& [fd, child] : children_)
            close(fd);
        if (ep_ >= 0)
            close(ep_);
        if (wake_ >= 0)
            close(wake_);
    }

private:
    struct Child {
        pid_t pid;
        std::shared_ptr<WaitState> state;
    };

    bool Start()
    {
        if (thread_.joinable())
            return true;
        ep_ = epoll_create1(EPOLL_CLOEXEC);
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (ep_ < 0 || wake_ < 0)
            return false;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = wake_;
        if (epoll_ctl(ep_, EPOLL_CTL_ADD, wake_, &ev) != 0)
            return false;
        thread_ = std::thread([this] { Loop(); });
        return true;
    }

    void Loop()
    {
        epoll_event evs[16];
        while (!stop_.load()) {
            int n = epoll_wait(ep_, evs, 16, -1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            for (int k = 0; k < n; ++k) {
                int fd = evs[k].data.fd;
                if (fd == wake_)
                    continue;
                std::lock_guard lock(mu_);
                auto it = children_.find(fd);
                if (it == children_.end())
                    continue;
                siginfo_t si{};
                int r = waitid(P_PID, id_t(it->second.pid), &si, WEXITED | WNOHANG);
                if (r != 0 && errno == EINTR)
                    continue;
                if (r == 0 && si.si_pid == 0)
                    continue;   // not ended yet
                epoll_ctl(ep_, EPOLL_CTL_DEL, fd, nullptr);
                close(fd);
                if (auto& st = it->second.state) {
                    st->code = ExitCodeOf(si);
                    st->done.store(true);
                    PostThreadMessage(st->thread, WM_NULL, 0, 0);
                }
                children_.erase(it);
            }
        }
    }

    std::mutex mu_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    int ep_ = -1;
    int wake_ = -1;
    std::map<int, Child> children_;
};

int PidfdOpen(pid_t pid)
{
    return int(syscall(SYS_pidfd_open, pid, 0));
}

// Blocks until pid ends; its exit code.
int WaitHard(pid_t pid)
{
    siginfo_t si{};
    while (waitid(P_PID, id_t(pid), &si, WEXITED) != 0 && errno == EINTR) {
    }
    return ExitCodeOf(si);
}

}  // namespace

TvnRunError RunErrorOfErrno(int error)
{
    switch (error) {
    case 0: return vre_OK;
    case ENOENT: return vre_FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return vre_PathNotFound;
    case EMFILE:
    case ENFILE:
    case EIO: return vre_FileError;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return vre_networkerror;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return vre_MemoryError;
    default: return vre_UnknownError;
    }
}

// ---- TvnRunProg -----------------------------------------------------------------------

TvnRunProg::TvnRunProg(TComponent* AOwner) : TComponent(AOwner) {}

void TvnRunProg::Run()
{
    RunThis(FCmdLine);
}

void TvnRunProg::Fail(int error)
{
    FSavedError = error;
    FLastResultCode = RunErrorOfErrno(error);
    if (OnError)
        OnError(this, FLastResultCode, error);
}

void TvnRunProg::RunThis(const std::string& Line)
{
    FReturnCode = 0;
    if (Line.size() > kMaxCmdLine) {
        Fail(E2BIG);
        return;
    }
    if (OnBeforeRun)
        OnBeforeRun(this);

    std::vector<std::string> args = SplitCommandLine(Line);
    std::string path;
    if (int e = ResolveProgram(args.empty() ? std::string() : args[0], path)) {
        Fail(e);
        return;
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Only the standard descriptors reach the program: a window system connection or a
    // lock file opened without close-on-exec stays with this process.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        Fail(rc);
        return;
    }

    bool aborted = false;
    auto state = std::make_shared<WaitState>();
    state->thread = GetCurrentThreadId();
    bool watched = false;
    if (!(FWait && FHardWait)) {
        int pidfd = PidfdOpen(pid);
        if (pidfd >= 0) {
            watched = Reaper::Get().Watch(pidfd, pid, FWait ? state : nullptr);
            if (!watched)
                close(pidfd);
        }
    }
    if (FWait) {
        if (OnBeforeWait)
            OnBeforeWait(this);
        if (!watched) {
            FReturnCode = WaitHard(pid);
        } else {
            // The reaper posts a message when the program has ended, so the loop sleeps
            // in its wait for messages meanwhile; each call has its own state.
            TApplication* app = GetApplication();
            while (!state->done.load() && !app->GetTerminated())
                app->HandleMessage();
            if (state->done.load()) {
                FReturnCode = state->code;
            } else {
                Reaper::Get().Forget(state);
                aborted = true;
            }
        }
        if (!aborted && OnFinish)
            OnFinish(this);
    } else if (!watched) {
        // Not watched (no process descriptor): the child would stay a zombie, so it is
        // waited for here after all.
        WaitHard(pid);
    }
    FSavedError = 0;
    FLastResultCode = aborted ? vre_TaskError : vre_OK;
}
