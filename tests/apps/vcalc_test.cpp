// Runs the built vcalc program with arguments and standard input, and checks its
// output and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Each test starts the program as a separate process through RunVcalc, which feeds it arguments
// and input, gathers both output streams and the exit status in an Outcome, and hands that back
// for comparison. The child inherits this process's environment. The tests share no state and can
// run in any order.
extern char** environ;

namespace {

struct Outcome {
    // Stays -1 when the program could not be started or did not exit normally, so it cannot be
    // mistaken for a real exit status.
    int status = -1;
    std::string out;
    std::string err;
};

Outcome RunVcalc(const std::vector<std::string>& args, const std::string& input = "")
{
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Spawn actions run in the order they were added, so the ends are closed after being copied to
    // 0, 1 and 2. A copy of in[1] left in the child would keep its standard input from ever
    // ending.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VCALC_PATH));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, VCALC_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Had the parent kept out[1] or err[1], the reads below would never see end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Outcome run;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << VCALC_PATH;
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return run;
    }
    // The input is small; the pipe buffer takes it whole.
    if (!input.empty()) {
        EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    }
    close(in[1]);
    // Both streams are watched together; reading one to its end first could block forever while
    // the child waits on a full pipe for the other.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    // Ten seconds without output, or a poll error, ends the loop with what has been collected so
    // far.
    while (open > 0 && poll(fds, 2, 10000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished stream can keep its slot.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0)
            close(p.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(VcalcTool, ArgumentsShareRegisters)
{
    // The first result lands in A and the second in B, so A+B is 1+2=3.
    const Outcome r = RunVcalc({"1", "2", "A+B"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1.00000000000000E+000\n2.00000000000000E+000\n3.00000000000000E+000\n");
    EXPECT_EQ(r.err, "");
}

TEST(VcalcTool, RawOutputAndFaults)
{
    // The unclosed parenthesis still yields 5 and later expressions still run, but one fault is
    // enough for status 1.
    const Outcome r = RunVcalc({"--raw", "2+3", "-2*3+1", "(2+3", "ARCCOS(0-0.5)", "PI"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "TvnOK 4 5\n"
              "TvnOK 7 -5\n"
              "TvnRightPar 6 5\n"
              "TvnOK 14 2.0943951023931957\n"
              "TvnOK 3 3.1415926535897931\n");
}

TEST(VcalcTool, StandardInputFormatAndNoPush)
{
    // Without the push, A still reads 0 after the 7.
    const Outcome r = RunVcalc({"--format", "%.3f", "--no-push"}, "7\nA\n1/0\r\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "7.000\n0.000\n1.000\n");
    EXPECT_NE(r.err.find("TvnDivZero at position 4 in '1/0'"), std::string::npos) << r.err;

    // Here the 7 is pushed, so A*2 gives 14.
    const Outcome pushed = RunVcalc({"--format=%g"}, "7\nA*2\n");
    EXPECT_EQ(pushed.status, 0);
    EXPECT_EQ(pushed.out, "7\n14\n");
}

TEST(VcalcTool, BadOptionsExitWithTwo)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frobnicate", "1"}, {"--format"}, {"--format", "%d", "1"},
          {"--format", "%s", "1"}}) {
        const Outcome r = RunVcalc(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // After "--" everything is an expression.
    const Outcome r = RunVcalc({"--raw", "--", "--2"});
    // Status 1 instead of 2 shows that "--2" failed as an expression, not as an option.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "TvnNumberMissing 2 0\n");
}

}  // namespace
