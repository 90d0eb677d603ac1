/*
 * Starts real programs through a component that splits the command line itself, runs the program
 * without a shell and can wait for its end. The fixture's handlers append to one log string, so a
 * test can compare the exact order of events as well as the result properties. A run that is
 * waited for logs "run;wait;finish N;", a failed start ends in "error", and a run without Wait
 * stops after "run;". The soft wait keeps dispatching messages, which the tests on re-entry and
 * termination rely on. Other tests look at what the process itself is left with, such as children
 * not yet reaped and descriptors that leak.
 */
#include "utilities/runprog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

// Gives a test a fresh temporary directory and a fresh component whose four events write to log_.
// The log is not cleared between runs, so a test that runs several programs clears it itself where
// it compares single runs.
class RunProgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/vn_runprog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        run_ = std::make_unique<TvnRunProg>(nullptr);
        run_->OnBeforeRun = [this](TObject*) { log_ += "run;"; };
        run_->OnBeforeWait = [this](TObject*) { log_ += "wait;"; };
        // The code is read inside the event, so ReturnCode has to be set before OnFinish is
        // raised.
        run_->OnFinish = [this](TObject* s) {
            log_ += "finish " + std::to_string(static_cast<TvnRunProg*>(s)->ReturnCode.get()) + ";";
        };
        run_->OnError = [this](TObject*, TvnRunError e, int code) {
            log_ += std::string("error ") + vcl::EnumInfoOf<TvnRunError>().Name(e) + " " + std::to_string(code) + ";";
        };
    }
    void TearDown() override
    {
        // The component goes first, while log_ and the application it may use still exist.
        run_.reset();
        DoneApplication();
        user::Shutdown();
        std::system(("rm -rf " + dir_).c_str());
    }
    // A file that cannot be opened yields an empty string, which then fails the comparison in the
    // test.
    std::string Slurp(const std::string& path)
    {
        std::ifstream f(path);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    std::string dir_;
    std::string log_;
    std::unique_ptr<TvnRunProg> run_;
};

// Children of this process (of any of its threads) that have not been reaped.
int LiveChildren()
{
    int count = 0;
    DIR* d = opendir("/proc/self/task");
    // The -1 differs from zero, so an unreadable directory makes WaitForNoChildren fail instead of
    // pass.
    if (!d)
        return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        // The kernel lists a child under the thread that started it, so the files of all threads
        // are added up. A thread that has ended meanwhile adds nothing, since its file does not
        // open.
        std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/children");
        int pid;
        while (f >> pid)
            ++count;
    }
    closedir(d);
    return count;
}

bool WaitForNoChildren()
{
    // Polls for up to 5 seconds, 500 times 10 ms, because a child may still be running when the
    // test asks.
    for (int i = 0; i < 500 && LiveChildren() != 0; ++i)
        usleep(10000);
    return LiveChildren() == 0;
}

TEST(RunProgSplit, QuotingTable)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    // Backslashes are special only in front of a quote. There a pair gives one backslash, and an
    // odd one left over makes the quote literal: four and a quote give two and open the quoting,
    // three and a quote give one and a literal quote. Elsewhere they stay as they are, so two
    // before b remain two. A doubled quote inside quotes gives one quote, an empty pair gives an
    // empty argument, and an unclosed quote runs to the end of the line.
    const Case cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"prog", {"prog"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        {R"(prog a"b c"d)", {"prog", "ab cd"}},
        {R"(prog "")", {"prog", ""}},
        {R"(prog "" "")", {"prog", "", ""}},
        {R"(prog \"a\")", {"prog", "\"a\""}},
        {R"(prog a\\b)", {"prog", "a\\\\b"}},
        {R"(prog a\b)", {"prog", "a\\b"}},
        {R"(prog a\\\\"b c")", {"prog", "a\\\\b c"}},
        {R"(prog a\\\"b)", {"prog", "a\\\"b"}},
        {R"(prog "a""b")", {"prog", "a\"b"}},
        {R"(prog "unclosed quote)", {"prog", "unclosed quote"}},
        {R"(prog $HOME ~ * `x` $(y) ;|&>)", {"prog", "$HOME", "~", "*", "`x`", "$(y)", ";|&>"}},
        {R"("/path with/prog" x)", {"/path with/prog", "x"}},
        {R"(prog \)", {"prog", "\\"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST_F(RunProgTest, ArgumentsReachTheProgramAsSplitWithoutAShell)
{
    const std::string out = dir_ + "/args";
    // The escaped quotes around $a survive the splitting as plain quotes inside the script. The
    // word sh after the script becomes the shell's $0, and the six words that follow are what the
    // loop prints. With a shell in between, '$HOME' would lose its quotes and the star could
    // expand to file names.
    run_->CmdLine = std::string("/bin/sh -c \"for a; do printf '[%s]' \\\"$a\\\"; done > ") + out +
                    "\" sh \"a b\" \"c\\\"d\" \"\" e\\f '$HOME' *";
    run_->Run();
    EXPECT_EQ(run_->LastResultCode.get(), vre_OK);
    EXPECT_EQ(run_->ReturnCode.get(), 0);
    EXPECT_EQ(Slurp(out), "[a b][c\"d][][e\\f]['$HOME'][*]");
    EXPECT_EQ(log_, "run;wait;finish 0;");

    // A program whose path has a space and a quote in it.
    ASSERT_EQ(mkdir((dir_ + "/a dir").c_str(), 0755), 0);
    // The script exits with the number of its arguments, so a code of 2 shows that the quoted pair
    // of words arrived as one.
    const std::string prog = dir_ + "/a dir/it's";
    { std::ofstream(prog) << "#!/bin/sh\nexit $#\n"; }
    chmod(prog.c_str(), 0755);
    run_->RunThis("\"" + prog + "\" one \"two three\"");
    EXPECT_EQ(run_->LastResultCode.get(), vre_OK);
    EXPECT_EQ(run_->ReturnCode.get(), 2);
}

TEST_F(RunProgTest, FailedStartsReportTheirCategory)
{
    const std::string plain = dir_ + "/plain";
    { std::ofstream(plain) << "#!/bin/sh\nexit 0\n"; }
    chmod(plain.c_str(), 0644);
    // Executable, but with no interpreter line. A shell would run such a file as a script; here
    // the start has to fail with ENOEXEC.
    const std::string garbage = dir_ + "/garbage";
    { std::ofstream(garbage) << "not a program\n"; }
    chmod(garbage.c_str(), 0755);
    // A program in the current directory is not found through PATH, not even with "."
    // or an empty element in it.
    const std::string local = dir_ + "/localprog";
    { std::ofstream(local) << "#!/bin/sh\nexit 0\n"; }
    chmod(local.c_str(), 0755);
    char cwd[4096];
    // The current directory and PATH belong to the whole process, so both are kept here and put
    // back at the end for the tests that follow.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    const char* oldPath = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    std::string savedPath = oldPath ? oldPath : "";
    // Adds three elements that depend on the current directory: the dot, the empty one between the
    // two colons, and the relative bin at the end.
    setenv("PATH", (std::string(".::") + savedPath + ":bin").c_str(), 1);

    struct Case {
        std::string line;
        TvnRunError category;
        int error;
        // False where the line is refused before OnBeforeRun is raised.
        bool beforeRun;
    };
    // A missing directory in the path still counts as a file not found; the path category needs a
    // component that exists but is no directory. In the last line "true " has five characters, so
    // the total is kMaxCmdLine + 1.
    const Case cases[] = {
        {"vn_no_such_program_here", vre_FileNotFound, ENOENT, true},
        {dir_ + "/missing", vre_FileNotFound, ENOENT, true},
        {dir_ + "/missing/prog", vre_FileNotFound, ENOENT, true},
        {plain + "/prog", vre_PathNotFound, ENOTDIR, true},
        {dir_, vre_networkerror, EISDIR, true},
        {plain, vre_networkerror, EACCES, true},
        {garbage, vre_UnknownError, ENOEXEC, true},
        {"localprog", vre_FileNotFound, ENOENT, true},
        {"", vre_FileNotFound, ENOENT, true},
        {"   ", vre_FileNotFound, ENOENT, true},
        {"true " + std::string(TvnRunProg::kMaxCmdLine - 4, 'x'), vre_MemoryError, E2BIG, false},
    };
    for (const Case& c : cases) {
        log_.clear();
        run_->RunThis(c.line);
        EXPECT_EQ(run_->LastResultCode.get(), c.category) << c.line;
        EXPECT_EQ(run_->SavedErrorCode(), c.error) << c.line;
        // A failed start leaves ReturnCode at 0, so the result code and not ReturnCode tells
        // failure from success.
        EXPECT_EQ(run_->ReturnCode.get(), 0) << c.line;
        std::string expected = std::string(c.beforeRun ? "run;" : "") + "error " +
                               vcl::EnumInfoOf<TvnRunError>().Name(c.category) + " " + std::to_string(c.error) + ";";
        EXPECT_EQ(log_, expected) << c.line;
    }
    // One character less than the refused line is started.
    log_.clear();
    // Five characters and kMaxCmdLine - 5 more make exactly kMaxCmdLine, the longest line
    // accepted.
    run_->RunThis("true " + std::string(TvnRunProg::kMaxCmdLine - 5, 'x'));
    EXPECT_EQ(run_->LastResultCode.get(), vre_OK);
    EXPECT_EQ(run_->SavedErrorCode(), 0);
    EXPECT_EQ(log_, "run;wait;finish 0;");

    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(RunProgTest, ExitCodesAreTheProgramsInBothWaits)
{
    // Exit statuses have eight bits here, so 259 reaches a program's parent as 3; no
    // value is taken to mean "still running". A program ended by a signal gives 128 plus
    // the signal.
    const std::pair<const char*, int> cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 259", 3}, {"exit 255", 255}, {"kill -9 $$", 137}};
    // The results and the events have to be the same for both kinds of wait. In the last script $$
    // is the shell itself, so it dies of signal 9 and gives 128 + 9 = 137.
    for (bool hard : {false, true}) {
        run_->HardWait = hard;
        for (auto [script, code] : cases) {
            log_.clear();
            run_->RunThis(std::string("/bin/sh -c \"") + script + "\"");
            EXPECT_EQ(run_->ReturnCode.get(), code) << script << (hard ? " hard" : " soft");
            EXPECT_EQ(run_->LastResultCode.get(), vre_OK);
            EXPECT_EQ(log_, "run;wait;finish " + std::to_string(code) + ";") << script;
        }
    }
}

TEST_F(RunProgTest, WithoutWaitNothingIsAwaitedAndEveryChildIsReaped)
{
    run_->Wait = false;
    for (int i = 0; i < 60; ++i) {
        log_.clear();
        run_->RunThis("/bin/sh -c \"exit 7\"");
        // Without Wait neither OnBeforeWait nor OnFinish is raised, and the program's 7 does not
        // reach ReturnCode.
        EXPECT_EQ(log_, "run;");
        EXPECT_EQ(run_->ReturnCode.get(), 0);
        EXPECT_EQ(run_->LastResultCode.get(), vre_OK);
    }
    run_->Wait = true;
    // Waited runs follow while children from the loop above may still be ending, so the two ways
    // of reaping have to get along.
    for (int i = 0; i < 20; ++i)
        run_->RunThis("true");
    run_->HardWait = true;
    for (int i = 0; i < 20; ++i)
        run_->RunThis("true");
    EXPECT_TRUE(WaitForNoChildren()) << LiveChildren() << " children left";
}

TEST_F(RunProgTest, ParentDescriptorsDoNotReachTheChild)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);   // without close-on-exec
    // The %d is filled in by snprintf below. The probe exits with 1 when the descriptor exists in
    // the child and with 0 when it does not.
    const std::string probe = "/bin/sh -c \"[ -e /proc/self/fd/%d ] && exit 1; exit 0\"";
    char line[200];
    for (bool hard : {false, true}) {
        run_->HardWait = hard;
        std::snprintf(line, sizeof line, probe.c_str(), fds[1]);
        run_->RunThis(line);
        EXPECT_EQ(run_->ReturnCode.get(), 0) << "descriptor " << fds[1] << " leaked";
        // The probe does see the standard descriptors.
        std::snprintf(line, sizeof line, probe.c_str(), 2);
        run_->RunThis(line);
        EXPECT_EQ(run_->ReturnCode.get(), 1);
    }
    close(fds[0]);
    close(fds[1]);
}

TEST_F(RunProgTest, ReentryKeepsEachWaitItsOwn)
{
    using Clock = std::chrono::steady_clock;
    // Started again from OnFinish: the inner run finishes inside the outer's event.
    bool again = true;
    run_->OnFinish = [&](TObject*) {
        log_ += "finish " + std::to_string(run_->ReturnCode.get()) + ";";
        if (again) {
            // Cleared before the inner run, whose own OnFinish would otherwise start yet another
            // program.
            again = false;
            run_->RunThis("/bin/sh -c \"exit 5\"");
        }
    };
    run_->RunThis("/bin/sh -c \"exit 4\"");
    EXPECT_EQ(log_, "run;wait;finish 4;run;wait;finish 5;");
    // Both runs used the same component, so the inner one's code is what remains.
    EXPECT_EQ(run_->ReturnCode.get(), 5);

    // Started from a timer while the outer wait runs. A short inner program does not end
    // the outer wait; a long one outlives the outer program, whose code is kept.
    struct Case {
        const char* outer;
        const char* inner;
        int innerCode;
        double atLeast;
    };
    // In the first case the inner program ends early, and the outer wait must still last its 0.4
    // s. In the second the inner wait runs inside the outer one's message loop, so the outer call
    // returns only after about 0.42 s. The bound of 0.35 s leaves some slack.
    const Case cases[] = {
        {"/bin/sh -c \"sleep 0.4; exit 4\"", "/bin/sh -c \"exit 6\"", 6, 0.35},
        {"/bin/sh -c \"sleep 0.1; exit 4\"", "/bin/sh -c \"sleep 0.4; exit 6\"", 6, 0.35},
    };
    for (const Case& c : cases) {
        run_->OnFinish = nullptr;
        TvnRunProg inner(nullptr);
        int innerCode = -1;
        inner.OnFinish = [&](TObject*) { innerCode = inner.ReturnCode; };
        TTimer timer(nullptr);
        timer.SetInterval(20);
        timer.SetOnTimer([&](TObject*) {
            // Switched off before the nested run, whose message loop would otherwise deliver
            // further ticks and start more programs.
            timer.SetEnabled(false);
            inner.RunThis(c.inner);
        });
        auto t0 = Clock::now();
        run_->RunThis(c.outer);
        double took = std::chrono::duration<double>(Clock::now() - t0).count();
        EXPECT_EQ(run_->ReturnCode.get(), 4) << c.outer;
        EXPECT_EQ(innerCode, c.innerCode) << c.inner;
        EXPECT_GE(took, c.atLeast) << c.outer;
    }
}

TEST_F(RunProgTest, TerminatingWhileWaitingIsReportedAsAnAbort)
{
    TTimer timer(nullptr);
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) {
        timer.SetEnabled(false);
        Application->Terminate();
    });
    run_->RunThis("/bin/sh -c \"sleep 0.3; exit 2\"");
    // Neither OnFinish nor OnError is raised for an abort; the result code alone reports it, with
    // no system error and without the program's 2.
    EXPECT_EQ(log_, "run;wait;");
    EXPECT_EQ(run_->LastResultCode.get(), vre_TaskError);
    EXPECT_EQ(run_->ReturnCode.get(), 0);
    EXPECT_EQ(run_->SavedErrorCode(), 0);
    // The program left running is still reaped when it ends.
    EXPECT_TRUE(WaitForNoChildren());
}

}  // namespace
