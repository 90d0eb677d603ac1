#include "designtime/help.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/vcl/core/textutil.h"

#ifndef VN_HELP_DIR_BUILD
#error "VN_HELP_DIR_BUILD must name the build tree's help set"
#endif
#ifndef VN_HELP_DIR_INSTALLED
#error "VN_HELP_DIR_INSTALLED must name the installed help set"
#endif

// Defined by the source the installed package compiles into each program that uses it:
// that package's data folder. Absent otherwise.
extern "C" const char* vn_installed_data_dir() __attribute__((weak));

extern char** environ;

namespace designtime {

namespace {

// An index page larger than this is not a help set of ours.
constexpr std::size_t kIndexBudget = 4u << 20;

std::mutex gOpenerLock;
std::string gOpener;

bool IsFile(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutable(const std::string& path)
{
    return IsFile(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string ReadIndex(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EDesignError("The help set's index " + path + " cannot be read");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || std::size_t(size) > kIndexBudget)
        throw EDesignError("The help set's index " + path + " is not a help index (too large)");
    in.seekg(0);
    std::string text(std::size_t(size), '\0');
    in.read(text.data(), size);
    return text;
}

// The opener's file: a name with a slash as it is, a bare name searched in $PATH.
std::string ResolveProgram(const std::string& program)
{
    if (program.empty()) throw EDesignError("No program to open the help set is set");
    if (program.find('/') != std::string::npos) {
        if (!IsExecutable(program))
            throw EDesignError("The help opener " + program + " is not an executable file");
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (IsExecutable(candidate)) return candidate;
        start = end + 1;
    }
    throw EDesignError("The help opener " + program
        + " was not found in PATH (install xdg-utils or set VN_HELP_OPENER)");
}

} // namespace

// ---- the pages ----------------------------------------------------------------------

std::string HelpPageOf(std::string_view componentClass)
{
    return std::string(componentClass) + ".html";
}

std::string HelpAnchorOf(int context)
{
    return "ctx-" + std::to_string(context);
}

std::string HelpContextPageOf(int context)
{
    return HelpAnchorOf(context) + ".html";
}

const char* HelpComponentOf(int context)
{
#define VN_HELP_CONTEXT_CASE(Component, Editor, Context)                                           \
    case Context:                                                                                  \
        return #Component;
    switch (context) {
        VN_PACKAGE_EDITORS(VN_HELP_CONTEXT_CASE)
    default:
        return nullptr;
    }
#undef VN_HELP_CONTEXT_CASE
}

std::string HelpKeywordSlug(std::string_view keyword)
{
    std::string slug;
    bool gap = false;
    for (const char c : keyword) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            if (gap && !slug.empty()) slug += '-';
            gap = false;
            slug += char(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
        } else {
            gap = true;
        }
    }
    return slug;
}

// ---- finding the set ----------------------------------------------------------------

std::vector<std::string> HelpDirectoryCandidates()
{
    const char* env = std::getenv("VN_HELP_DIR");
    if (env && *env) return { env };
    std::vector<std::string> places;
    if (vn_installed_data_dir && vn_installed_data_dir())
        places.push_back(std::string(vn_installed_data_dir()) + "/help");
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string dir(exe, std::size_t(n));
        const std::size_t slash = dir.find_last_of('/');
        dir.resize(slash == std::string::npos ? 0 : slash);
        places.push_back(dir + "/../share/velmont/help");
    }
    places.push_back(VN_HELP_DIR_BUILD);
    places.push_back(VN_HELP_DIR_INSTALLED);
    return places;
}

std::string HelpDirectory()
{
    const std::vector<std::string> places = HelpDirectoryCandidates();
    for (const std::string& place : places) {
        if (!IsFile(place + "/" + kHelpContentsPage)) continue;
        char resolved[PATH_MAX];
        if (::realpath(place.c_str(), resolved)) return resolved;
    }
    std::string looked;
    for (const std::string& place : places)
        looked += (looked.empty() ? "" : ", ") + place;
    throw EDesignError("The help set was not found (looked in " + looked
        + "); set VN_HELP_DIR to the folder holding its " + kHelpContentsPage);
}

// ---- the handler --------------------------------------------------------------------

HelpTarget HelpTargetOf(const HelpRequest& request, const std::string& helpDir)
{
    switch (request.command) {
    case HelpCommand::Context: {
        const char* component = HelpComponentOf(request.context);
        if (!component)
            throw EDesignError(
                "The help set has no topic for context " + std::to_string(request.context));
        return { HelpPageOf(component), HelpAnchorOf(request.context) };
    }
    case HelpCommand::Keyword: {
        if (vcl::SameText(request.keyword, "FAQ")) return { kHelpFaqPage, {} };
        const std::string slug = HelpKeywordSlug(request.keyword);
        const std::string index = ReadIndex(helpDir + "/" + kHelpContentsPage);
        if (!slug.empty() && index.find("id=\"kw-" + slug + "\"") != std::string::npos)
            return { kHelpContentsPage, "kw-" + slug };
        return { kHelpContentsPage, kHelpKeywordsAnchor };
    }
    case HelpCommand::Contents:
        break;
    }
    return { kHelpContentsPage, {} };
}

std::string FileUrl(const std::string& absolutePath, const std::string& fragment)
{
    if (absolutePath.empty() || absolutePath[0] != '/')
        throw EDesignError("A file URL needs an absolute path, not \"" + absolutePath + "\"");
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z')
            || (u >= 'A' && u <= 'Z') || u == '-' || u == '.' || u == '_' || u == '~' || u == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 15];
        }
    }
    if (!fragment.empty()) url += "#" + fragment;
    return url;
}

std::string HelpUrl(const HelpRequest& request)
{
    const std::string dir = HelpDirectory();
    const HelpTarget target = HelpTargetOf(request, dir);
    const std::string page = dir + "/" + target.page;
    if (!IsFile(page)) throw EDesignError("The help set in " + dir + " has no page " + target.page);
    return FileUrl(page, target.fragment);
}

void SetHelpOpener(std::string program)
{
    std::lock_guard g(gOpenerLock);
    gOpener = std::move(program);
}

std::string HelpOpener()
{
    {
        std::lock_guard g(gOpenerLock);
        if (!gOpener.empty()) return gOpener;
    }
    const char* env = std::getenv("VN_HELP_OPENER");
    return env && *env ? env : "xdg-open";
}

// The opener runs as a grandchild: the child exits at once and is reaped here, so the
// opener belongs to init and never becomes a zombie of this program, and nothing waits
// for the browser. A close-on-exec pipe tells whether the exec itself failed.
void OpenUrl(const std::string& url)
{
    const std::string program = HelpOpener();
    const std::string path = ResolveProgram(program);
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = { arg0.data(), arg1.data(), nullptr };

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw EDesignError(
            std::string("The help opener cannot be started: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        throw EDesignError(std::string("The help opener cannot be started: ") + std::strerror(err));
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            // The opener starts with no blocked signals and the default SIGPIPE,
            // whatever this program has set up.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            // The program's own descriptors (the display connection among them) stay here.
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execve(path.c_str(), argv, environ);
            const int err = errno;
            [[maybe_unused]] const ssize_t w = ::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EDesignError("The help opener " + path + " could not be started");
    if (got == ssize_t(sizeof execError))
        throw EDesignError(
            "The help opener " + path + " could not be run: " + std::strerror(execError));
}

void OpenHelp(const HelpRequest& request)
{
    OpenUrl(HelpUrl(request));
}

void InstallDefaultHelpHandler()
{
    SetHelpHandler(OpenHelp);
}

} // namespace designtime
