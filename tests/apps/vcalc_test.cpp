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

// Starts the calculator as a separate process with its three standard streams on pipes, and
// compares the exact text and exit status that come back. Each test goes through one helper, which
// writes the input, closes it, drains both outputs and then collects the status. Every call is a
// new process, so registers are shared only among the expressions of a single call. The expected
// statuses are 0 when all expressions succeed, 1 when one has a fault and 2 for bad options.
extern char** environ;

namespace {

struct Outcome {
    // Stays -1 if the program could not be started, and is also -1 if it did not exit normally,
    // for example when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;
};

// The whole input is written before any output is read, so it must fit in the pipe's buffer.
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
    // The actions run in the child in the order added, so the originals are closed after being
    // duplicated to 0, 1 and 2. If the child kept the write end of its own input, it would never
    // see the end of that input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VCALC_PATH));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The list must end in a null pointer. Its entries point into args, which outlives the call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, VCALC_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; an output pipe reports its end only when no write end
    // is left open anywhere.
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
    // Closing is what ends the child's standard input; with an empty input it sees the end at
    // once.
    close(in[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    // Both outputs are read together, so the child cannot block on a full error pipe while the
    // test waits on the other. The loop stops when both have ended, or when neither has had
    // anything to report for ten seconds.
    while (open > 0 && poll(fds, 2, 10000) > 0) {
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only POLLHUP, and the read then returns 0. A descriptor set
            // to -1 is ignored by poll.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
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

TEST(VcalcTool, ArgumentsShareRegistersAndPrintShortestNumbers)
{
    // A+B gives 3 only if the results of the first two arguments are still in the registers.
    const Outcome r = RunVcalc({"1", "2", "A+B", "0.1+0.2", "SIN(PI/6)", "10^25", "0-2.5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\n2\n3\n0.30000000000000004\n0.5\n1e+25\n-2.5\n");
    EXPECT_EQ(r.err, "");
}

TEST(VcalcTool, FaultsAreMessagesWithACaretAndNothingOnStandardOutput)
{
    struct Case {
        const char* expr;
        const char* message;
        int caret;  // 0-based column of "^" under the expression
    };
    const Case cases[] = {
        {"1e3*2", "unexpected text after the expression at position 2", 1},
        {"10 % 3", "unexpected text after the expression at position 4", 3},
        {"2 3", "unexpected text after the expression at position 3", 2},
        {"5)", "unexpected text after the expression at position 2", 1},
        {"2*-3", "number expected at position 3", 2},
        {"(2+3", "')' expected at position 5", 4},
        {"SIN 2", "'(' expected after the function name at position 5", 4},
        {"2+FOO(1)", "unknown name at position 3", 2},
        {"1/0", "division by zero at position 3", 2},
        {"SQRT(0-1)", "argument outside the function's domain at position 9", 8},
        {"", "number expected at position 1", 0},
    };
    for (const Case& c : cases) {
        // The "--" keeps an expression from being taken for an option.
        const Outcome r = RunVcalc({"--", c.expr});
        EXPECT_EQ(r.status, 1) << c.expr;
        EXPECT_EQ(r.out, "") << c.expr;
        // Message, expression and caret each take a line, the last two indented by two blanks. For
        // "5)" the fault is at position 2, so the caret column is 1 and three blanks precede "^".
        const std::string expected = std::string("vcalc: ") + c.message + "\n  " + c.expr + "\n  " +
                                     std::string(static_cast<std::size_t>(c.caret), ' ') + "^\n";
        EXPECT_EQ(r.err, expected) << c.expr;
    }
    // A text the component would cut is refused whole.
    const Outcome longer = RunVcalc({std::string(255, '1')});
    EXPECT_EQ(longer.status, 1);
    EXPECT_EQ(longer.out, "");
    EXPECT_NE(longer.err.find("longer than 254 characters"), std::string::npos) << longer.err;
    // Trailing blanks are no fault.
    EXPECT_EQ(RunVcalc({"2+3   "}).out, "5\n");
}

TEST(VcalcTool, LenientKeepsTheComponentsReading)
{
    // Reading stops at the text that strict mode refuses, and the value so far is printed: "1e3*2"
    // gives 1.
    const Outcome r = RunVcalc({"--lenient", "2 3", "1e3*2", "5)"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2\n1\n5\n");
    EXPECT_EQ(r.err, "");
}

TEST(VcalcTool, RawOutputAndFaults)
{
    // In raw mode a fault is a line on standard output too, and the expressions after it are still
    // evaluated, though the status becomes 1.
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
    // Blank lines are skipped; a fault prints nothing on standard output.
    const Outcome r = RunVcalc({"--format", "%.3f", "--no-push"}, "7\n\n   \nA\n1/0\r\n");
    EXPECT_EQ(r.status, 1);
    // A prints as 0.000 because --no-push kept the 7 out of the registers. In the run below,
    // without that option, A*2 gives 14.
    EXPECT_EQ(r.out, "7.000\n0.000\n");
    // The expression is echoed without the carriage return that ended its input line.
    EXPECT_EQ(r.err, "vcalc: division by zero at position 3\n  1/0\n    ^\n");

    const Outcome pushed = RunVcalc({"--format=%g"}, "7\nA*2\n");
    EXPECT_EQ(pushed.status, 0);
    EXPECT_EQ(pushed.out, "7\n14\n");
}

TEST(VcalcTool, HelpListsOperatorsFunctionsAndRegisters)
{
    const Outcome r = RunVcalc({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part : {"* / ^", "+ -", "precedence", "ARCTAN", "CEILING", "RANDOM", "PI", "A, B, C, D, F, G, H, I, J",
                             "--lenient"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(VcalcTool, BadOptionsExitWithTwo)
{
    // An unknown option, a missing format and two conversions that do not suit a floating-point
    // value.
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
    // Status 1 and not 2: "--2" was read as an expression with a fault, not as an unknown option.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "TvnNumberMissing 2 0\n");
}

}  // namespace
