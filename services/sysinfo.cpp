/*
 * Answers questions about the machine and the process: processor, kernel release, directories,
 * names, host address, screen depth, environment and date formats. Processor facts and the kernel
 * version are gathered once in function-local statics, whose first use is thread-safe, while names
 * and screen depth are asked again on each call. The host lookup runs once on a worker thread that
 * GetHostInfo waits for. The environment is a private copy made at first use and never written
 * back, so changes made here are not seen by getenv or by child processes.
 */
#include "services/sysinfo.h"

#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#define VN_HAS_CPUID 1
#else
// On other processors CpuInformation keeps its starting values and CpuSpeed gives -1.
#define VN_HAS_CPUID 0
#endif

extern char** environ;

// ---------------------------------------------------------------------------
// Processor
// ---------------------------------------------------------------------------

const TvCpuInfo& CpuInformation()
{
    static const TvCpuInfo info = [] {
        TvCpuInfo i;
#if VN_HAS_CPUID
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(0, &a, &b, &c, &d)) {
            i.HasCpuId = true;
            // Twelve characters and a closing zero. CPUID spreads the vendor name over EBX, EDX
            // and ECX in that order: "Genu", "ineI", "ntel".
            char v[13] = {};
            std::memcpy(v, &b, 4);
            std::memcpy(v + 4, &d, 4);
            std::memcpy(v + 8, &c, 4);
            i.Vendor = v;
            // Leaf 0 leaves the highest basic leaf in EAX, so leaf 1 is asked for only when it
            // exists. A negative Signature tells the readers below that it was not read.
            if (a >= 1 && __get_cpuid(1, &a, &b, &c, &d)) {
                i.Signature = a;
                i.Ebx = b;
                i.Ecx = c;
                i.Edx = d;
            }
        }
#endif
        return i;
    }();
    return info;
}

// Uses the four family bits alone and does not add the extended family: 0x306A9 gives 6, and
// processors with an extended family give 15.
int CpuID()
{
    const TvCpuInfo& i = CpuInformation();
    return i.Signature < 0 ? -1 : int((i.Signature >> 8) & 0xF);
}

std::string CpuVendor()
{
    const TvCpuInfo& i = CpuInformation();
    return i.HasCpuId ? i.Vendor : "-unknown-";
}

int CpuStepping()
{
    const TvCpuInfo& i = CpuInformation();
    return i.Signature < 0 ? -1 : int(i.Signature & 0xF);
}

// Leaves out the extended model bits, so 0x306A9 gives 10, not 58.
int CpuModel()
{
    const TvCpuInfo& i = CpuInformation();
    return i.Signature < 0 ? -1 : int((i.Signature >> 4) & 0xF);
}

bool CpuMMX()
{
    const TvCpuInfo& i = CpuInformation();
    // Bit 23 of leaf 1's EDX is the MMX flag; a negative value means that the leaf was not read.
    return i.Edx >= 0 && ((i.Edx >> 23) & 1);
}

// Names a processor mostly from its arguments, so it works for processors other than the one it
// runs on. Without CPUID the family alone decides; with it, vendor and model refine the name, and
// a family outside 4 to 6 gives an empty text.
std::string CpuString(int family, int model, bool overdrive, const std::string& vendor, bool hasCpuId)
{
    if (!hasCpuId) {
        if (family < 0)
            return "-unknown-";   // no processor type known at all
        static const char* const kNames[] = {"80286", "80386", "80486", "Pentium", "PentiumPro"};
        // Family 2 takes the first name and 6 the last; family 7 falls through and becomes "P7".
        if (family >= 2 && family <= 6)
            return kNames[family - 2];
        char buf[24];
        std::snprintf(buf, sizeof buf, "P%d", family);
        return buf;
    }
    // Only these two vendors are told apart; others go through the general names below.
    const bool amd = vendor == "AuthenticAMD", cyrix = vendor == "CyrixInstead";
    std::string s;
    switch (family) {
    case 4:
        if (amd)
            return "AMD Am486/Am5x86";
        if (cyrix)
            return "Cyrix MediaGX";
        s = "80486";
        if (overdrive)
            s += " Overdrive";
        // A model with no case, such as 6, keeps the bare "80486".
        switch (model) {
        case 0:
        case 1: s += " DX"; break;
        case 2: s += " SX"; break;
        case 3: s += " DX2"; break;
        case 4: s += " SL"; break;
        case 5: s += " SX2"; break;
        case 7: s += " DX2 WriteBack"; break;
        case 8: s += " DX4"; break;
        default: break;
        }
        return s;
    case 5:
        if (amd)
            return "AMD K5/K6";
        if (cyrix)
            return model == 4 ? "Cyrix Gxm" : "Cyrix 6x86";
        s = "Pentium";
        if (overdrive)
            s += " Overdrive";
        if (model == 1)
            s += " 60/66 MHz";
        else if (model == 2)
            s += " 75-200 MHz";
        else if (model == 4)
            s += " MMX 166/200 MHz";
        return s;
    case 6:
        if (cyrix)
            return "Cyrix 6x86MX";
        // Many later processors still report family 6, so the default is a common result: model 10
        // gives "Intel Pentium P6".
        switch (model) {
        case 1: s = "Intel Pentium pro"; break;
        case 3: s = "Intel Pentium II"; break;
        case 5: s = "Intel P6 (Model 5)"; break;
        case 6: s = "Intel Celeron (Model 6)"; break;
        default: s = "Intel Pentium P6"; break;
        }
        if (overdrive)
            s += " Overdrive";
        return s;
    default:
        return "";
    }
}

// The first call sleeps for the measurement, and other threads calling meanwhile wait for it. A
// failed measurement is kept as -1 as well.
int CpuSpeed()
{
    static const int speed = [] {
#if VN_HAS_CPUID
        // Covers the -1 of an unknown processor too. Processors before family 5 have no time stamp
        // counter, and reading it there would fault.
        if (CpuID() <= 4)
            return -1;
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        const unsigned long long c0 = __rdtsc();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const unsigned long long c1 = __rdtsc();
        const auto t1 = Clock::now();
        // The real elapsed time is used because the sleep may last longer than asked.
        const long double us = std::chrono::duration<long double, std::micro>(t1 - t0).count();
        if (!(us > 0) || c1 <= c0)
            return -1;
        // Ticks per microsecond are MHz, and the added 0.66 tips the rounding upward: 749725000
        // ticks in 250000 microseconds are 2998.9, which becomes 2999.56 and then 3000. Where the
        // counter runs at a constant rate, this is that rate and not the core's momentary clock.
        return int(std::lround(static_cast<long double>(c1 - c0) / us + 0.66L));
#else
        return -1;
#endif
    }();
    return speed;
}

// ---------------------------------------------------------------------------
// Version
// ---------------------------------------------------------------------------

void ParseRelease(std::string_view release, int& major, int& minor, int& build)
{
    // Parts that are missing stay 0, and reading stops at the first character that does not fit:
    // "5.15.0-91-generic" gives 5, 15, 0 and "6.1-rc3" gives 6, 1, 0.
    int parts[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        long long v = 0;
        bool any = false;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            // Capped after each digit, so a long run of digits cannot overflow and the value still
            // fits an int.
            v = std::min<long long>(v * 10 + (release[i] - '0'), 0x7FFFFFFF);
            ++i;
            any = true;
        }
        if (!any)
            break;
        parts[k] = int(v);
        if (i >= release.size() || release[i] != '.')
            break;
        ++i;
    }
    major = parts[0];
    minor = parts[1];
    // Keeps the low 16 bits only, so a build of 70000 comes out as 4464.
    build = parts[2] & 0xFFFF;
}

namespace {

struct Version {
    std::string sysname;
    int major = 0, minor = 0, build = 0;
};

const Version& TheVersion()
{
    static const Version v = [] {
        Version r;
        utsname u{};
        // If uname fails, the numbers stay 0 and the name stays empty, which WindowsString prints
        // as "Unix".
        if (uname(&u) == 0) {
            r.sysname = u.sysname;
            ParseRelease(u.release, r.major, r.minor, r.build);
        }
        return r;
    }();
    return v;
}

}  // namespace

// A constant, so the component's WindowsString always takes the branch that prints the kernel's
// own name.
WTypes WindowsType() { return v_NT; }
int MajorVersion() { return TheVersion().major; }
int MinorVersion() { return TheVersion().minor; }
int BuildVersion() { return TheVersion().build; }

std::string WindowsString(WTypes type, int major, int minor, int build)
{
    char buf[128];
    const unsigned a = unsigned(major), b = unsigned(minor), c = unsigned(build);
    switch (type) {
    case v_Windows: std::snprintf(buf, sizeof buf, "Windows %u.%u", a, b); break;
    case v_WFW: std::snprintf(buf, sizeof buf, "Windows for Workgroups %u.%u", a, b); break;
    case v_Win32S: std::snprintf(buf, sizeof buf, "Win32S %u.%u (Build: %u)", a, b, c); break;
    case v_NT: {
        const std::string& name = TheVersion().sysname;
        std::snprintf(buf, sizeof buf, "%s %u.%u (Build: %u)", name.empty() ? "Unix" : name.c_str(), a, b, c);
        break;
    }
    case v_95: std::snprintf(buf, sizeof buf, "Windows'95 %u.%u (Build: %u)", a, b, c); break;
    default: buf[0] = '\0'; break;
    }
    return buf;
}

// ---------------------------------------------------------------------------
// Directories and names
// ---------------------------------------------------------------------------

std::string WindowsDirectory() { return "/"; }
std::string SystemDirectory() { return "/usr/lib"; }

// Keeps the last character, so "/" stays the root while "/tmp//" becomes "/tmp". An empty path
// stays empty.
std::string TrimTempPath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string TempDirectory()
{
    // Read from the environment copy, so a TMPDIR set through SetEnvironmentValue counts.
    std::string dir = GetEnvironmentValue("TMPDIR");
    return TrimTempPath(dir.empty() ? "/tmp" : dir);
}

std::string ComputerName()
{
    char buf[256] = {};
    // One byte less than the zeroed buffer, so the text ends properly even if the system cuts the
    // name without a closing zero.
    if (gethostname(buf, sizeof buf - 1) != 0)
        return "";
    // A longer host name loses its end here; GetHostInfo gives it uncut.
    return std::string(buf).substr(0, 15);
}

std::string UserName()
{
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // Success with found left null means that the user has no entry. The name lies inside buf, so
    // it is copied out before the buffer goes.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_name)
        return std::string(pw.pw_name).substr(0, 127);
    return "";
}

// ---------------------------------------------------------------------------
// Host
// ---------------------------------------------------------------------------

namespace {

// The state of the one lookup of the process. The mutex guards the flags and the texts; done goes
// from false to true once and stays so.
struct HostLookup {
    std::mutex mu;
    std::condition_variable cv;
    bool started = false;
    bool done = false;
    std::string name, address;
    std::thread worker;
    ~HostLookup()
    {
        // Destroying a thread that is still joinable would end the program through std::terminate,
        // so program exit waits here for a lookup in progress.
        if (worker.joinable())
            worker.join();
    }
};

HostLookup& TheLookup()
{
    static HostLookup h;
    return h;
}

// Either failure puts "-none-" in both texts, even when the host name itself was found.
void Resolve(std::string& name, std::string& address)
{
    char buf[256] = {};
    if (gethostname(buf, 255) != 0) {
        name = address = "-none-";
        return;
    }
    name = buf;
    addrinfo hints{};
    // Restricting the answer to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(buf, nullptr, &hints, &res) != 0 || !res) {
        name = address = "-none-";
        return;
    }
    const auto* sin = reinterpret_cast<const sockaddr_in*>(res->ai_addr);
    // The address is stored in network order, so its bytes in memory are already in written order
    // on any machine.
    const auto* b = reinterpret_cast<const unsigned char*>(&sin->sin_addr);
    char a[20];
    std::snprintf(a, sizeof a, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    address = a;
    freeaddrinfo(res);
}

// Resolves before taking the mutex, so HostLookupDone does not have to wait behind a slow name
// server.
void RunLookup()
{
    std::string n, a;
    Resolve(n, a);
    HostLookup& h = TheLookup();
    std::lock_guard<std::mutex> lock(h.mu);
    h.name = n;
    h.address = a;
    h.done = true;
    h.cv.notify_all();
}

}  // namespace

void StartHostLookup()
{
    HostLookup& h = TheLookup();
    std::lock_guard<std::mutex> lock(h.mu);
    // Tested and set under the mutex, so only one worker is ever created. A failed lookup is not
    // tried again either.
    if (h.started)
        return;
    h.started = true;
    h.worker = std::thread(RunLookup);
}

bool HostLookupDone()
{
    HostLookup& h = TheLookup();
    std::lock_guard<std::mutex> lock(h.mu);
    return h.done;
}

void GetHostInfo(std::string& Name, std::string& Address)
{
    // Makes sure a worker exists, as the wait below would otherwise never end.
    StartHostLookup();
    HostLookup& h = TheLookup();
    std::unique_lock<std::mutex> lock(h.mu);
    // The condition is tested before sleeping, so a lookup that has already finished causes no
    // wait.
    h.cv.wait(lock, [&] { return h.done; });
    Name = h.name;
    Address = h.address;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

int ScreenBitsPerColor()
{
    HDC dc = GetDC(nullptr);
    if (!dc)
        return 0;
    int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(nullptr, dc);
    return bits;
}

// The shift is used only up to 24 bits, since 1u << 32 would be undefined; deeper screens go
// through ldexp, where 32 gives 4294967296. A depth of 0 or less gives 1.
Extended ColorsForBits(int bits)
{
    if (bits <= 0)
        return 1;
    if (bits <= 24)
        return Extended(1u << bits);
    return std::ldexp(Extended(1), bits);
}

// ---------------------------------------------------------------------------
// Environment
// ---------------------------------------------------------------------------

namespace {

struct EnvCopy {
    std::mutex mu;
    std::vector<std::string> lines;
    EnvCopy()
    {
        // environ itself may be null, for example after clearenv; the copy is then empty.
        for (char** e = environ; e && *e; ++e)
            lines.emplace_back(*e);
    }
};

EnvCopy& Env()
{
    static EnvCopy e;
    return e;
}

}  // namespace

// The '=' must follow the name directly, so "PATH" does not match "PATHEXT=...". A variable that
// is unset and one that is empty both give "".
std::string GetEnvironmentValue(const std::string& name)
{
    EnvCopy& e = Env();
    std::lock_guard<std::mutex> lock(e.mu);
    for (const std::string& l : e.lines)
        if (l.size() > name.size() && l.compare(0, name.size(), name) == 0 && l[name.size()] == '=')
            return l.substr(name.size() + 1);
    return "";
}

bool SetEnvironmentValue(const std::string& name, const std::string& value)
{
    // A name with '=' could not be found again: "A=B" set to "C" would be stored as "A=B=C" and
    // read as variable A.
    if (name.empty() || name.find('=') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    EnvCopy& e = Env();
    std::lock_guard<std::mutex> lock(e.mu);
    for (std::string& l : e.lines)
        if (l.size() > name.size() && l.compare(0, name.size(), name) == 0 && l[name.size()] == '=') {
            // An empty value leaves "NAME=" in place, so this does not remove a variable.
            l = name + "=" + value;
            return true;
        }
    e.lines.push_back(name + "=" + value);
    return true;
}

std::vector<std::string> EnvironmentLines()
{
    EnvCopy& e = Env();
    std::lock_guard<std::mutex> lock(e.mu);
    // Returns a copy made under the lock, so the caller can walk through it while others change
    // the environment.
    return e.lines;
}

// ---------------------------------------------------------------------------
// Short date
// ---------------------------------------------------------------------------

std::string FourDigitYear(std::string format)
{
    // Only the first run of y is lengthened: in "d.m.yy" it starts at 4 and has two letters, so
    // two more are inserted. A run of four or more, or a format without y, stays as it is.
    const std::size_t p = format.find('y');
    if (p == std::string::npos)
        return format;
    std::size_t i = p;
    while (i < format.size() && format[i] == 'y')
        ++i;
    if (i - p < 4)
        format.insert(p, 4 - (i - p), 'y');
    return format;
}

std::string TwoDigitYear(std::string format)
{
    // Drops one y at a time until no three stand together, so "yyyy" becomes "yyy" and then "yy".
    // This shortens every run in the format, and shorter runs are left alone.
    for (std::size_t p = format.find("yyy"); p != std::string::npos; p = format.find("yyy"))
        format.erase(p, 1);
    return format;
}
