// Starts a private Xvfb for X11 tests and benchmarks, on a free display number it
// picks itself (-displayfd), and runs X tools (xdotool, xwd) with that display.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace usertest {

// CI (CI=true) and VN_REQUIRE_ALL=1 require every tool the tests use: a missing one
// fails the test instead of skipping it, so that such a machine is not green.
inline bool RequireAll()
{
    const char* ci = std::getenv("CI");
    const char* all = std::getenv("VN_REQUIRE_ALL");
    return (ci && std::string(ci) == "true") || (all && std::string(all) == "1");
}

// Skips the test for lack of a tool, or fails it where every tool is required.
#define VN_SKIP_WITHOUT(what)                                                   \
    do {                                                                        \
        if (::usertest::RequireAll())                                           \
            FAIL() << what << " is not available (required: CI or VN_REQUIRE_ALL)"; \
        else                                                                    \
            GTEST_SKIP() << what << " is not available";                        \
    } while (0)

inline bool FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

// Runs a program from an argument vector; returns its exit status, output in *out.
inline int RunProgram(const std::vector<std::string>& args, std::string* out = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        if (out)
            out->append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs xdotool with these arguments (in the display the tests set); its exit status.
inline int Xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all);
}

class Xvfb {
public:
    // Empty display() when Xvfb is missing or does not start.
    Xvfb()
    {
        if (!FindProgram("Xvfb"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1600x1200x24",
                                         "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        std::string num;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            num += c;
        close(fds[0]);
        if (num.empty())
            return;
        display_ = ":" + num;
        setenv("DISPLAY", display_.c_str(), 1);
    }
    ~Xvfb()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace usertest
