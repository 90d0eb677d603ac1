/*
 * Keeps named settings in small text files and builds the library search path on top of them. A
 * key is checked and mapped to a file path; TSettingsFile loads that file into an ordered list of
 * pairs and saves the list as a whole new file. TLibrarySettings caches no values: each call loads
 * the file afresh, and a write loads, changes one value and saves, so the others survive. The
 * split, join and normalise functions work on the value's text and its entries, apart from the
 * file.
 */
#include "designtime/searchpath.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <filesystem>

namespace designtime {

namespace {

// Starts with "#", so Load skips it when the file is read back.
constexpr const char* kFileHeader = "# Velmont designer settings: one name=value a line\n";
// In order of preference: the first name wins when the file has it, and the second is used for
// writing when the file has neither.
constexpr const char* kSearchPathNames[] = { "Search Path", "SearchPath" };

bool HasControl(const std::string& s)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // pass for a control character. Tab, carriage return and newline do count as control
    // characters.
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

std::string SystemError(const std::string& what, const std::string& path, int err)
{
    return what + " " + path + ": " + std::strerror(err);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    // -1 owns nothing. Save sets it back before closing by hand, so the destructor does not close
    // the same number twice.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Makes Dir and the folders above it that are missing, each user-only.
void MakeFolders(const std::string& dir)
{
    std::string at;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading "/". For "/a/b" the rounds give "/a", then
        // "/a/b", where no further slash is found and the loop ends.
        const std::size_t next = dir.find('/', pos + 1);
        at = dir.substr(0, next);
        pos = next;
        if (at.empty()) continue;
        struct stat st {};
        // stat follows links, so a link to a folder is accepted. Folders that exist keep their
        // mode.
        if (::stat(at.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) throw ESettingsError("Settings folder " + at + " is not a folder");
            continue;
        }
        // EEXIST is no error, since another process may have made the folder after the stat above.
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)
            throw ESettingsError(SystemError("Cannot make the settings folder", at, errno));
    }
}

void WriteAll(int fd, const std::string& text, const std::string& path)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so each round goes on from what is already done.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno; it is reported as a full disk instead of looping forever.
        if (n <= 0) throw ESettingsError(SystemError("Cannot write", path, n < 0 ? errno : ENOSPC));
        done += std::size_t(n);
    }
}

} // namespace

// ---- where the files live -------------------------------------------------------------

std::string UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    // getpwuid_r returns its error as a number, and gives 0 with a null result when the user has
    // no entry, so both are tested. The folder name points into buf and is copied into the
    // returned string before buf goes.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return found->pw_dir;
    throw ESettingsError("No home folder: HOME is not set and the user has none");
}

std::string SettingsRoot()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored as if unset. When this one is used, the home folder is not
    // looked up at all.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/velmont";
    return UserHomeFolder() + "/.config/velmont";
}

std::string SettingsFileForKey(const std::string& key)
{
    const auto refuse = [&](const std::string& why) -> ESettingsError {
        return ESettingsError("Settings key \"" + key + "\" " + why);
    };
    if (key.empty()) throw refuse("is empty");
    // Such a key would also fail below for its empty first part; this test gives the clearer
    // message.
    if (key.front() == '\\') throw refuse("must not start with \"\\\"");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find('\\', start);
        // "A\B\C" gives A, B and C, which become A/B/C.conf below the root. A trailing "\" leaves
        // an empty last part, refused below.
        parts.push_back(key.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // These checks keep the path below the root: without ".." or "/" in a part, a key cannot climb
    // out or add levels of its own.
    for (const std::string& p : parts) {
        if (p.empty()) throw refuse("has an empty part");
        if (p == "." || p == "..") throw refuse("has a part \"" + p + "\"");
        if (p.find('/') != std::string::npos) throw refuse("has a \"/\" in a part");
        if (HasControl(p)) throw refuse("has a control character");
    }
    std::string path = SettingsRoot();
    for (const std::string& p : parts)
        path += "/" + p;
    return path + ".conf";
}

// ---- the file ---------------------------------------------------------------------------

void TSettingsFile::Load()
{
    // Cleared first, so a Load that raises leaves no values, not those of an earlier Load.
    FValues.clear();
    Fd f { ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC) };
    if (f.fd < 0) {
        if (errno == ENOENT) return;
        throw ESettingsError(SystemError("Cannot open the settings file", FPath, errno));
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read.
    if (::fstat(f.fd, &st) != 0) throw ESettingsError(SystemError("Cannot read", FPath, errno));
    if (!S_ISREG(st.st_mode)) throw ESettingsError("Settings file " + FPath + " is not a regular file");
    if (std::uint64_t(st.st_size) > kMaxSettingsFileBytes)
        throw ESettingsError("Settings file " + FPath + " is larger than " + std::to_string(kMaxSettingsFileBytes)
            + " bytes");
    // Read at most one byte beyond the budget, in case the file grew meanwhile.
    std::string text;
    char buf[8192];
    while (true) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ESettingsError(SystemError("Cannot read", FPath, errno));
        if (n == 0) break;
        text.append(buf, std::size_t(n));
        if (text.size() > kMaxSettingsFileBytes)
            throw ESettingsError("Settings file " + FPath + " is larger than "
                + std::to_string(kMaxSettingsFileBytes) + " bytes");
    }

    // Collected apart and moved into FValues at the end, so a bad line never leaves half a file
    // loaded.
    std::vector<std::pair<std::string, std::string>> values;
    std::size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        ++line;
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string l = text.substr(pos, end - pos);
        pos = end + 1;
        const auto bad = [&](const std::string& why) {
            return ESettingsError("Settings file " + FPath + ", line " + std::to_string(line) + ": " + why);
        };
        // Skipped lines still count towards the line number in messages. They are not stored, so a
        // later Save does not write them back.
        if (l.empty() || l.front() == '#') continue;
        // A carriage return counts too, so a value line ending in CR LF is refused.
        if (HasControl(l)) throw bad("a control character");
        // Only the first "=" separates: "a=b=c" is the name "a" with the value "b=c". Blanks
        // around it are kept as part of the name or value.
        const std::size_t eq = l.find('=');
        if (eq == std::string::npos) throw bad("no \"=\" between name and value");
        if (eq == 0) throw bad("a value without a name");
        std::string name = l.substr(0, eq);
        if (std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.first == name; }))
            throw bad("the value \"" + name + "\" a second time");
        values.emplace_back(std::move(name), l.substr(eq + 1));
    }
    FValues = std::move(values);
}

void TSettingsFile::Save() const
{
    std::string text = kFileHeader;
    for (const auto& [name, value] : FValues)
        text += name + "=" + value + "\n";
    // The same limit as in Load, so a file written here is not too large to be read again.
    if (text.size() > kMaxSettingsFileBytes)
        throw ESettingsError("Settings for " + FPath + " would be larger than "
            + std::to_string(kMaxSettingsFileBytes) + " bytes");

    const std::size_t slash = FPath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : FPath.substr(0, slash);
    MakeFolders(dir);

    // mkostemp replaces the six X in place, so temp then holds the real name for the messages, the
    // rename and the unlink. Being in the same folder keeps the rename within one file system,
    // where it replaces the old file in one step.
    std::string temp = FPath + ".XXXXXX";
    Fd f { ::mkostemp(temp.data(), O_CLOEXEC) };
    if (f.fd < 0) throw ESettingsError(SystemError("Cannot write the settings file", FPath, errno));
    try {
        if (::fchmod(f.fd, 0600) != 0) throw ESettingsError(SystemError("Cannot protect", temp, errno));
        WriteAll(f.fd, text, temp);
        // Must come before the rename, or a crash could leave the settings name on a file whose
        // contents never reached the disk.
        if (::fsync(f.fd) != 0) throw ESettingsError(SystemError("Cannot write", temp, errno));
        const int fd = f.fd;
        // Given up before the close, because a failing close must not be tried again by the
        // destructor. Its result is tested since it can report a late write error.
        f.fd = -1;
        if (::close(fd) != 0) throw ESettingsError(SystemError("Cannot write", temp, errno));
        if (::rename(temp.c_str(), FPath.c_str()) != 0)
            throw ESettingsError(SystemError("Cannot replace the settings file", FPath, errno));
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The rename itself reaches the disk with the folder.
    Fd d { ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    // Failure is ignored here: the new file is already in place.
    if (d.fd >= 0) ::fsync(d.fd);
}

bool TSettingsFile::ValueExists(const std::string& name) const
{
    // Tells a missing value from an empty one, which ReadString cannot.
    return std::any_of(FValues.begin(), FValues.end(), [&](const auto& v) { return v.first == name; });
}

std::string TSettingsFile::ReadString(const std::string& name) const
{
    for (const auto& [n, v] : FValues)
        if (n == name) return v;
    return {};
}

void TSettingsFile::WriteString(const std::string& name, const std::string& value)
{
    // Load would take such a name for a comment, split it at the wrong place or refuse it. A value
    // may hold "=".
    if (name.empty() || name.find('=') != std::string::npos || name.front() == '#')
        throw ESettingsError("\"" + name + "\" cannot be the name of a setting");
    if (HasControl(name) || HasControl(value))
        throw ESettingsError("The setting \"" + name + "\" cannot hold a control character");
    // A known name keeps its place in the file; a new one goes to the end.
    for (auto& [n, v] : FValues)
        if (n == name) {
            v = value;
            return;
        }
    FValues.emplace_back(name, value);
}

// ---- the search path ----------------------------------------------------------------------

std::vector<std::string> SplitSearchPath(const std::string& value)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    // "a;;b;" gives "a" and "b": a piece is kept only when end lies beyond start. The last round
    // may begin at the very end of the text, where it adds nothing.
    while (start <= value.size()) {
        std::size_t end = value.find(kSearchPathSeparator, start);
        if (end == std::string::npos) end = value.size();
        if (end > start) entries.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string JoinSearchPath(const std::vector<std::string>& entries)
{
    // Entries are not checked here; one holding the separator would come back from SplitSearchPath
    // as two.
    std::string value;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) value += kSearchPathSeparator;
        value += entries[i];
    }
    return value;
}

std::string NormaliseSearchPathEntry(const std::string& entry, const std::string& base)
{
    namespace fs = std::filesystem;
    if (entry.empty()) throw EDesignError("Please give a directory");
    if (entry.find(kSearchPathSeparator) != std::string::npos)
        throw EDesignError("\"" + entry + "\" holds a \";\", which separates the paths of the search path");
    if (HasControl(entry)) throw EDesignError("The path holds a control character");
    fs::path p(entry);
    if (p.is_relative()) {
        if (base.empty() || base.front() != '/')
            throw EDesignError("\"" + entry + "\" is a relative path and there is no folder to take it from");
        p = fs::path(base) / p;
    }
    // Works on the text alone, so links are not followed. With the base "/opt/lib", "../inc/"
    // becomes "/opt/inc/", and the loop below takes off the last slash.
    std::string normal = p.lexically_normal().string();
    // The size test keeps the root folder "/" from becoming empty.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    std::error_code ec;
    // With the error code nothing is thrown by the check itself; a folder that cannot be examined
    // counts as missing, and so does a plain file.
    if (!fs::is_directory(normal, ec)) throw EDesignError("The directory \"" + normal + "\" does not exist");
    return normal;
}

// ---- the library key ------------------------------------------------------------------------

TLibrarySettings::TLibrarySettings(const std::string& baseKey)
    : FFileName(SettingsFileForKey(baseKey + "\\Library"))
{
}

std::string TLibrarySettings::ReadSearchPath() const
{
    TSettingsFile f(FFileName);
    f.Load();
    // Tests for presence, not content, so an empty "Search Path" still hides a "SearchPath" that
    // has text.
    for (const char* name : kSearchPathNames)
        if (f.ValueExists(name)) return f.ReadString(name);
    return {};
}

std::string TLibrarySettings::SearchPathName() const
{
    TSettingsFile f(FFileName);
    f.Load();
    return f.ValueExists(kSearchPathNames[0]) ? kSearchPathNames[0] : kSearchPathNames[1];
}

void TLibrarySettings::WriteSearchPath(const std::string& value) const
{
    TSettingsFile f(FFileName);
    // Needed because Save writes only what is in memory. If it raises, the file is left untouched.
    f.Load();
    // Chooses the name by the same order as ReadSearchPath, so the next read finds this value even
    // when the file has both names.
    f.WriteString(f.ValueExists(kSearchPathNames[0]) ? kSearchPathNames[0] : kSearchPathNames[1], value);
    f.Save();
}

} // namespace designtime
