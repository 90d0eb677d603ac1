// The help handler: the URL a request becomes, the search for the help set, and the
// opener it starts, with a small help set in a folder whose name needs encoding and a
// recording script in place of the desktop opener.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "designtime/editors.h"
#include "designtime/help.h"
#include "foundation/vcl/core/object.h"

namespace fs = std::filesystem;
using namespace designtime;

namespace {

// Checks how a help request becomes a file URL and how that URL reaches an external opener
// program. Each HelpTest case gets its own temporary folder with a small page set and a shell
// script as the opener. The script writes its arguments to a record file, which Recorded waits
// for, reads and deletes, so one test can check several launches in turn. ScopedEnv points the
// code at a help folder or opener for one scope, while the opener and handler set through free
// functions outlast a test and are reset in TearDown.
void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : name_(name)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // had_ tells a variable that was set to empty from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// A help set of three pages in "<tmp>/help set #1", and an opener script that writes
// its arguments, one a line, to a record file.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array.
        char tmpl[] = "/tmp/vn-help-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        dir_ = root_ / "help set #1";
        fs::create_directories(dir_);
        for (const char* page : { "index.html", "faq.html", "TvCalc.html" })
            WriteFile(dir_ / page, "<!DOCTYPE html><title>x</title>\n");
        record_ = root_ / "argv.txt";
        opener_ = root_ / "opener.sh";
        // The script writes to a ".part" file and then renames it, so once argv.txt exists it is
        // complete. The count on the first line proves that a URL arrived as one argument and was
        // not split.
        WriteFile(opener_,
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                + record_.string()
                + ".part'\n"
                  "mv '"
                + record_.string() + ".part' '" + record_.string() + "'\n");
        fs::permissions(opener_, fs::perms::owner_all);
        SetHelpOpener(opener_.string());
    }
    void TearDown() override
    {
        // An empty opener drops the one set in code, so a later test starts from the environment
        // or the default.
        SetHelpOpener({});
        SetHelpHandler({});
        fs::remove_all(root_);
    }
    // The opener's argument count and arguments, once it has run.
    std::vector<std::string> Recorded()
    {
        // The opener runs on its own after the launching call returns, so its record is polled
        // for. If it never appears, the result is an empty vector after ten seconds and the
        // caller's comparison fails instead of hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(record_) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Removed so that the next call waits for the next launch and does not read this one
        // again.
        fs::remove(record_);
        return lines;
    }
    std::string EncodedDir() const
    {
        // mkdtemp's name is plain; the set's folder needs the blank and '#' encoded.
        return "file://" + root_.string() + "/help%20set%20%231";
    }

    fs::path root_, dir_, record_, opener_;
};

TEST(HelpUrl, FileUrlsPercentEncodeThePathAndRefuseRelativeOnes)
{
    // A '#' in the path becomes %23, while the one before the fragment stays a plain separator:
    // "/a b/#c/TvCalc.html" with "ctx-26" gives "/a%20b/%23c/TvCalc.html#ctx-26". UTF-8 is encoded
    // byte by byte, and '%' itself becomes %25 so that it can't be read as an escape.
    const struct {
        const char* path;
        const char* fragment;
        const char* url;
    } cases[] = {
        { "/usr/share/velmont/help/index.html", "", "file:///usr/share/velmont/help/index.html" },
        { "/a b/#c/TvCalc.html", "ctx-26", "file:///a%20b/%23c/TvCalc.html#ctx-26" },
        { "/x/100%?&=+;", "", "file:///x/100%25%3F%26%3D%2B%3B" },
        { "/h\xC3\xBClfe/~a_b-c.html", "", "file:///h%C3%BClfe/~a_b-c.html" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUrl(c.path, c.fragment), c.url) << c.path;
    EXPECT_THROW(FileUrl("help/index.html"), EDesignError);
    EXPECT_THROW(FileUrl(""), EDesignError);
}

TEST_F(HelpTest, AComponentsHelpVerbAndTheFaqCommandReachTheOpenerAsOneAbsoluteUrl)
{
    ScopedEnv env("VN_HELP_DIR", dir_.string());
    InstallDefaultHelpHandler();
    const vcl::TClass* calcClass = vcl::GetClass("TvCalc");
    ASSERT_NE(calcClass, nullptr);
    // Created without an owner, so the test frees it by hand once the editor is done with it.
    auto* calc = dynamic_cast<vcl::TComponent*>(calcClass->Create(nullptr));
    TvCalcEdit editor(calc, nullptr);
    // Verb 0 opens the component's own page at its topic, verb 1 the contents page.
    editor.ExecuteVerb(0);
    EXPECT_EQ(Recorded(), (std::vector<std::string> { "1", EncodedDir() + "/TvCalc.html#ctx-26" }));
    editor.ExecuteVerb(1);
    EXPECT_EQ(Recorded(), (std::vector<std::string> { "1", EncodedDir() + "/index.html" }));
    calc->Free();

    TvFaqExpert faq;
    faq.Execute();
    EXPECT_EQ(Recorded(), (std::vector<std::string> { "1", EncodedDir() + "/faq.html" }));
    TvHelpExpert contents;
    contents.Execute();
    EXPECT_EQ(Recorded(), (std::vector<std::string> { "1", EncodedDir() + "/index.html" }));
    // The opener ran as a grandchild: nothing is left here to reap.
    errno = 0;
    // With WNOHANG, a child still running would give 0 and a finished one its process id; only a
    // process with no children gets -1 with ECHILD.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(HelpTest, ARelativeOverrideStillGivesAnAbsoluteUrl)
{
    const fs::path cwd = fs::current_path();
    // The override is relative, so it only finds the set from this folder. The current directory
    // belongs to the whole process, so it is put back on the throwing path too.
    fs::current_path(root_);
    ScopedEnv env("VN_HELP_DIR", "help set #1");
    std::string url;
    try {
        HelpRequest r;
        url = HelpUrl(r);
    } catch (...) {
        fs::current_path(cwd);
        throw;
    }
    fs::current_path(cwd);
    EXPECT_EQ(url, EncodedDir() + "/index.html");
}

TEST_F(HelpTest, WhatCannotBeOpenedIsAClearError)
{
    // Only EDesignError is turned into text; another exception escapes and fails the test. "no
    // error" contains none of the fragments looked for, so a call that doesn't throw fails as
    // well.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EDesignError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    HelpRequest contents;
    {
        // A missing set names where it was looked for.
        ScopedEnv env("VN_HELP_DIR", (root_ / "nowhere").string());
        const std::string m = message([&] { OpenHelp(contents); });
        EXPECT_NE(m.find("help set was not found"), std::string::npos) << m;
        EXPECT_NE(m.find((root_ / "nowhere").string()), std::string::npos) << m;
    }
    // From here the set is found, so the errors below come from the request or the opener.
    ScopedEnv env("VN_HELP_DIR", dir_.string());
    {
        HelpRequest unused;
        unused.command = HelpCommand::Context;
        unused.context = 52;
        EXPECT_NE(
            message([&] { OpenHelp(unused); }).find("no topic for context 52"), std::string::npos);
    }
    {
        HelpRequest other;
        other.command = HelpCommand::Context;
        // This context does have a topic, unlike 52 above, so the error names the page file that
        // is absent.
        other.context = 11; // TvLed: not in this small set
        EXPECT_NE(
            message([&] { OpenHelp(other); }).find("has no page TvLed.html"), std::string::npos);
    }
    // An opener given with a path is checked as a file, while the bare name below is searched for
    // in PATH.
    SetHelpOpener((root_ / "no-opener").string());
    EXPECT_NE(
        message([&] { OpenHelp(contents); }).find("is not an executable file"), std::string::npos);
    SetHelpOpener("vn-no-such-opener");
    EXPECT_NE(
        message([&] { OpenHelp(contents); }).find("was not found in PATH"), std::string::npos);
    // The first three requests failed while the recording script was still the opener, so the
    // absent record shows that none of them started it.
    EXPECT_FALSE(fs::exists(record_));
}

TEST_F(HelpTest, TheOpenerSettingComesFromTheEnvironmentUnlessSetInCode)
{
    // SetUp has set an opener in code, which would win over the environment variable.
    SetHelpOpener({});
    {
        ScopedEnv env("VN_HELP_OPENER", opener_.string());
        EXPECT_EQ(HelpOpener(), opener_.string());
        SetHelpOpener("/bin/true");
        EXPECT_EQ(HelpOpener(), "/bin/true");
        SetHelpOpener({});
    }
    // An empty variable counts as not set, so the default applies.
    ScopedEnv none("VN_HELP_OPENER", "");
    EXPECT_EQ(HelpOpener(), "xdg-open");
}

} // namespace
