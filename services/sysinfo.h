// System information for TvShowApp and applications: the processor (CPUID on x86),
// its speed, the system's version and directories, computer, user and host names,
// the screen's colour depth, the process's own copy of the environment and the
// short date format rule. What each Windows notion means here is in
// docs/decisions.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/vcl/core/typeinfo.h"
#include "foundation/vcl/util/vmath.h"

VCL_ENUM(WTypes, v_Windows, v_WFW, v_Win32S, v_NT, v_95);
VCL_ENUM(TvShortDateFormat, sdfDontTouch, sdf4DigitYear, sdf2DigitYear);

// The processor, gathered once on first use.
struct TvCpuInfo {
    bool HasCpuId = false;
    // CPUID function 1: the signature (eax) and the other three registers; -1 each
    // without CPUID.
    long long Signature = -1, Ebx = -1, Ecx = -1, Edx = -1;
    std::string Vendor;   // 12 characters of function 0; empty without CPUID
};
const TvCpuInfo& CpuInformation();

// The family (bits 8-11 of the signature); -1 where the processor has no CPUID.
int CpuID();
// "-unknown-" without CPUID.
std::string CpuVendor();
int CpuStepping();   // -1 without CPUID
int CpuModel();      // -1 without CPUID
bool CpuMMX();
// The name by family, model and vendor; empty for families other than 4, 5 and 6;
// "-unknown-" without CPUID and without a family.
std::string CpuString(int family, int model, bool overdrive, const std::string& vendor, bool hasCpuId);
// MHz, measured on the first call (family above 4 with a time-stamp counter): the
// counter over a sleep timed on the monotonic clock. -1 where it cannot be measured.
// Later calls return the same value at once.
int CpuSpeed();

// The version: WindowsType is v_NT (a protected multi-user system); the numbers come
// from uname's release ("6.1.0-18" gives 6, 1 and 0, the third as the build, low 16
// bits). WindowsString formats them by type, naming the running system for v_NT.
WTypes WindowsType();
int MajorVersion();
int MinorVersion();
int BuildVersion();
inline bool IsWorkgroup() { return false; }
inline bool Is311() { return false; }
std::string WindowsString(WTypes type, int major, int minor, int build);
// Parses a uname release into the three numbers (missing parts 0).
void ParseRelease(std::string_view release, int& major, int& minor, int& build);

// The system's directories: "/" (where the system is installed), "/usr/lib" (its
// libraries), and TMPDIR of the environment copy or "/tmp", without trailing "/"
// unless it is the root.
std::string WindowsDirectory();
std::string SystemDirectory();
std::string TempDirectory();
std::string TrimTempPath(std::string path);

// The host name cut to 15 characters, the user's login name cut to 127.
std::string ComputerName();
std::string UserName();

// The local host's name and its first IPv4 address, through getaddrinfo, "-none-"
// for both when the name does not resolve. The answer is kept: only the first call
// of a process waits for the resolver, later ones (any thread) return the kept
// answer; calls meanwhile wait for that one lookup. StartHostLookup begins it on a
// worker thread without waiting.
void GetHostInfo(std::string& Name, std::string& Address);
void StartHostLookup();
bool HostLookupDone();

// Bits per pixel times planes of the screen device context, and 2 to that power.
int ScreenBitsPerColor();
Extended ColorsForBits(int bits);

// The environment as the library sees it: a copy of the process's environment taken
// on first use. Setters change the copy only (setenv is never called, so threads that
// read the real environment are safe); programs the library starts get the copy.
std::string GetEnvironmentValue(const std::string& name);
// False for an empty name or one containing '='.
bool SetEnvironmentValue(const std::string& name, const std::string& value);
// NAME=value lines, in the order of the copy.
std::vector<std::string> EnvironmentLines();

// The short date format rules: 4 digits widens the first run of "y" to four (a
// format without any "y" stays as it is); 2 digits narrows every "yyy" run to "yy".
std::string FourDigitYear(std::string format);
std::string TwoDigitYear(std::string format);
