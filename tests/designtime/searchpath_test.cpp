// The per-user settings store and the library search path: where a key's file lives
// (and the keys refused), which value name is read and written, atomic user-only
// writes that keep the old file on failure, refused files, and the entries the path
// accepts.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "designtime/searchpath.h"
#include "tests/designtime/settings_sandbox.h"

using namespace designtime;
namespace fs = std::filesystem;

namespace {

// Binary mode, so the comparison sees the bytes as stored. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes past the settings store, so a test can lay down text that the store itself would refuse.
// The unnamed stream closes at the end of its statement, so the bytes are there for the next
// reader.
void WriteFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The mask drops the file type and keeps the permission bits. If stat fails, the zeroed structure
// gives 0, which matches none of the expected modes.
unsigned Mode(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class SearchPathStoreTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
    const std::string key = "Software\\Velmont\\Designer";
    // Each part of the key becomes a folder below velmont, and the library settings add the file
    // name Library.conf.
    std::string File() const { return sandbox.config + "/velmont/Software/Velmont/Designer/Library.conf"; }
};

TEST_F(SearchPathStoreTest, AKeyIsAFileUnderTheUsersConfigFolderAndKeysThatLeaveItAreRefused)
{
    EXPECT_EQ(TLibrarySettings(key).FileName(), File());
    EXPECT_EQ(SettingsFileForKey("A\\B c"), sandbox.config + "/velmont/A/B c.conf");
    // Refused are the empty key, empty parts (leading, doubled or trailing backslash), the parts
    // "." and "..", forward slashes and control characters. Each of these could name a file other
    // than the one the key stands for.
    for (const char* bad : { "", "\\Software\\X", "Software\\..\\..\\x", "..", "a\\.\\b", "a\\\\b", "a\\",
             "/etc/passwd", "a/../../b", "a\\b\nc" })
        EXPECT_THROW(SettingsFileForKey(bad), ESettingsError) << bad;

    // Without XDG_CONFIG_HOME (or with a relative one), ~/.config.
    sandbox.SetEnv("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsFileForKey("K"), sandbox.home + "/.config/velmont/K.conf");
    sandbox.SetEnv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SettingsFileForKey("K"), sandbox.home + "/.config/velmont/K.conf");
}

TEST_F(SearchPathStoreTest, TheValueIsReadAndWrittenUnderTheNameTheFileHas)
{
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        const char* read;
        const char* after; // the file once "x;y" is written
    };
    // Every write produces the whole file anew with this line on top. Other values survive in
    // their order, but comments and blank lines do not: in the last row "# note" is gone
    // afterwards.
    const std::string header = "# Velmont designer settings: one name=value a line\n";
    const Case cases[] = {
        { "no file", nullptr, "", "SearchPath=x;y\n" },
        { "neither name", "Other=1\n", "", "Other=1\nSearchPath=x;y\n" },
        { "SearchPath", "SearchPath=a;b\nOther=1\n", "a;b", "SearchPath=x;y\nOther=1\n" },
        { "Search Path", "Search Path=c\n", "c", "Search Path=x;y\n" },
        { "both: Search Path wins", "SearchPath=old\nSearch Path=new\n", "new", "SearchPath=old\nSearch Path=x;y\n" },
        { "empty value", "# note\n\nSearch Path=\n", "", "Search Path=x;y\n" },
    };
    for (const Case& c : cases) {
        // Clears the previous row's file, which the "no file" row needs and which keeps rows from
        // influencing each other.
        fs::remove_all(sandbox.config);
        if (c.before) WriteFile(File(), c.before);
        TLibrarySettings s(key);
        EXPECT_EQ(s.ReadSearchPath(), c.read) << c.name;
        s.WriteSearchPath("x;y");
        EXPECT_EQ(ReadFile(File()), header + c.after) << c.name;
        EXPECT_EQ(s.ReadSearchPath(), "x;y") << c.name;
    }
}

TEST_F(SearchPathStoreTest, WritesAreUserOnlyAndAFailedWriteKeepsTheOldFile)
{
    TLibrarySettings s(key);
    s.WriteSearchPath("first");
    EXPECT_EQ(Mode(File()), 0600u);
    for (const char* dir : { "/velmont", "/velmont/Software", "/velmont/Software/Velmont",
             "/velmont/Software/Velmont/Designer" })
        EXPECT_EQ(Mode(sandbox.config + dir), 0700u) << dir;
    // An old file readable by others is replaced by a user-only one.
    ::chmod(File().c_str(), 0644);
    s.WriteSearchPath("second");
    EXPECT_EQ(Mode(File()), 0600u);
    const std::string good = ReadFile(File());

    // The disk refuses the bytes (a file size limit): the write fails, the old file
    // stays and no temporary file is left beside it.
    struct rlimit old {};
    // Writing past this limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails instead, and that is the error the store has to handle.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The new file would need 263 bytes: 51 for the header line, 11 for "SearchPath=", 200 for the
    // value and a newline. Just the soft limit is lowered, so the old one can be set again.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and judged later, because the limit and the signal handler are
    // process-wide and must be restored before a fatal assertion can leave the test.
    std::optional<std::string> error;
    try {
        s.WriteSearchPath(std::string(200, 'x'));
    } catch (const ESettingsError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(error.has_value()) << "the failure is reported";
    EXPECT_NE(error->find("Cannot write"), std::string::npos) << *error;
    EXPECT_EQ(ReadFile(File()), good);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(File()).parent_path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "Library.conf" });
}

TEST_F(SearchPathStoreTest, BadAndOversizedFilesAreClearErrors)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // Lines are counted from 1, and a repeated name is reported where it occurs the second time.
    // The last row is one long comment line, so nothing but its size, one byte over the limit, can
    // get it refused.
    const Case cases[] = {
        { "Search Path=a\nno equals sign\n", "line 2: no \"=\"" },
        { "=value\n", "line 1: a value without a name" },
        { "A=1\nA=2\n", "line 2: the value \"A\" a second time" },
        { "A=1\r\n", "line 1: a control character" },
        { std::string(kMaxSettingsFileBytes + 1, '#'), "is larger than" },
    };
    for (const Case& c : cases) {
        WriteFile(File(), c.text);
        try {
            TLibrarySettings(key).ReadSearchPath();
            ADD_FAILURE() << c.message << ": not refused";
        } catch (const ESettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A folder where the file should be.
    fs::remove(File());
    fs::create_directories(File());
    EXPECT_THROW(TLibrarySettings(key).ReadSearchPath(), ESettingsError);
    // Values that the format cannot hold are refused before anything is written.
    TSettingsFile f(sandbox.config + "/velmont/x.conf");
    // Read back, "a=b" would split at the wrong place, "#a" would be a comment, and the line break
    // would start a second entry.
    EXPECT_THROW(f.WriteString("a=b", "1"), ESettingsError);
    EXPECT_THROW(f.WriteString("#a", "1"), ESettingsError);
    EXPECT_THROW(f.WriteString("a", "1\n2"), ESettingsError);
}

TEST_F(SearchPathStoreTest, SplitDropsEmptyPiecesAndJoinWritesThemBack)
{
    const std::string a = sandbox.MakeDir("a"), b = sandbox.MakeDir("b");
    // The text has four pieces, two of them empty. Joining therefore gives "a;b" and not the
    // original text: the round trip keeps the entries, not the spare separators.
    const std::vector<std::string> entries = SplitSearchPath(a + ";;" + b + ";");
    EXPECT_EQ(entries, (std::vector<std::string> { a, b }));
    EXPECT_EQ(JoinSearchPath(entries), a + ";" + b);
    EXPECT_EQ(JoinSearchPath({}), "");
    EXPECT_TRUE(SplitSearchPath(";;").empty());
    EXPECT_TRUE(SplitSearchPath("").empty());
}

TEST_F(SearchPathStoreTest, EntriesBecomeAbsoluteExistingDirectoriesOrAreRefused)
{
    const std::string a = sandbox.MakeDir("a");
    sandbox.MakeDir("a/sub");
    WriteFile(sandbox.root + "/file", "x");
    struct Case {
        std::string entry;
        std::string base;
        std::string result; // "" when refused
        const char* message;
    };
    const Case cases[] = {
        { a, "", a, nullptr },
        { a + "/", "", a, nullptr },
        { a + "/sub/../.", "", a, nullptr },
        { "sub", a, a + "/sub", nullptr },
        { "./sub/", a, a + "/sub", nullptr },
        { "/", "", "/", nullptr },
        { "", a, "", "Please give a directory" },
        { a + ";" + a, "", "", "holds a \";\"" },
        { a + "\t", "", "", "control character" },
        { a + "/missing", "", "", "does not exist" },
        { sandbox.root + "/file", "", "", "does not exist" },
        { "sub", "", "", "no folder to take it from" },
        { "sub", "relative", "", "no folder to take it from" },
    };
    // The current directory plays no part.
    const fs::path cwd = fs::current_path();
    // A relative entry resolved against the current directory would now give a different result or
    // message. "sub" without a base must still be refused for lack of a folder.
    fs::current_path(a + "/sub");
    for (const Case& c : cases) {
        // A null message marks a row that must be accepted; the result is then compared in its
        // cleaned form, without trailing slash or dot parts.
        if (!c.message) {
            EXPECT_EQ(NormaliseSearchPathEntry(c.entry, c.base), c.result) << c.entry;
            continue;
        }
        try {
            NormaliseSearchPathEntry(c.entry, c.base);
            ADD_FAILURE() << c.entry << ": not refused";
        } catch (const EDesignError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The current directory belongs to the process, so it is put back for the tests that follow.
    fs::current_path(cwd);
}

} // namespace
