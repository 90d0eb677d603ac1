// System information against what the machine says (uname, /proc/cpuinfo, the host
// name, the user database), the short date rule, the environment copy, the events a
// TvShowApp installs, the one-copy lock with its peer check, and form files.
#include "services/showapp.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/util/datetime.h"
#include "services/instance.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// The first processor's "key : value" lines of /proc/cpuinfo.
std::map<std::string, std::string> CpuInfoFile()
{
    std::map<std::string, std::string> m;
    std::ifstream f("/proc/cpuinfo");
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty())
            break;
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = line.substr(0, colon);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.pop_back();
        std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        m[key] = value;
    }
    return m;
}

std::string Command(const char* command)
{
    std::string out;
    if (FILE* p = popen(command, "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

struct ShowAppTest : ::testing::Test {
    user::HeadlessDriver drv;
    TForm* form = nullptr;
    void SetUp() override { Application->CreateForm(form); }
    void TearDown() override
    {
        DoneApplication();
        user::Shutdown();
    }
};

struct LoadableShowApp : TvShowApp {
    using TvShowApp::TvShowApp;
    void RunLoaded() { Loaded(); }
};

TEST(SysInfo, TheVersionIsUnamesRelease)
{
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    int major = 0, minor = 0, build = 0;
    ParseRelease(u.release, major, minor, build);
    EXPECT_EQ(MajorVersion(), major);
    EXPECT_EQ(MinorVersion(), minor);
    EXPECT_EQ(BuildVersion(), build);
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor), std::string(u.release).substr(0, std::to_string(major).size() + 1 + std::to_string(minor).size()));
    EXPECT_EQ(WindowsType(), v_NT);
    EXPECT_EQ(WindowsString(v_NT, 6, 1, 3), std::string(u.sysname) + " 6.1 (Build: 3)");
    struct Case {
        const char* release;
        int major, minor, build;
    };
    for (const Case& c : {Case{"6.1.0-18-amd64", 6, 1, 0}, Case{"5.15.133.1-microsoft", 5, 15, 133},
                          Case{"4.9", 4, 9, 0}, Case{"", 0, 0, 0}, Case{"3.2.70000", 3, 2, 70000 & 0xFFFF},
                          Case{"99999999999.1", 0x7FFFFFFF, 1, 0}}) {
        ParseRelease(c.release, major, minor, build);
        EXPECT_EQ(major, c.major) << c.release;
        EXPECT_EQ(minor, c.minor) << c.release;
        EXPECT_EQ(build, c.build) << c.release;
    }
    EXPECT_EQ(WindowsString(v_Windows, 3, 10, 0), "Windows 3.10");
    EXPECT_EQ(WindowsString(v_WFW, 3, 11, 0), "Windows for Workgroups 3.11");
    EXPECT_EQ(WindowsString(v_Win32S, 1, 30, 172), "Win32S 1.30 (Build: 172)");
    EXPECT_EQ(WindowsString(v_95, 4, 0, 950), "Windows'95 4.0 (Build: 950)");
}

TEST(SysInfo, TheProcessorIsWhatProcCpuinfoSays)
{
    auto info = CpuInfoFile();
#if defined(__i386__) || defined(__x86_64__)
    ASSERT_TRUE(info.count("vendor_id"));
    EXPECT_EQ(CpuVendor(), info["vendor_id"]);
    const int family = std::atoi(info["cpu family"].c_str());
    EXPECT_EQ(CpuID(), family < 15 ? family : 15);
    EXPECT_EQ(CpuModel(), std::atoi(info["model"].c_str()) & 0xF);
    if (info.count("stepping")) {
        EXPECT_EQ(CpuStepping(), std::atoi(info["stepping"].c_str()));
    }
    EXPECT_EQ(CpuMMX(), (" " + info["flags"] + " ").find(" mmx ") != std::string::npos);
    // The counter runs at the nominal clock; the kernel's figure is near it.
    const int speed = CpuSpeed();
    EXPECT_GT(speed, 100);
    if (info.count("cpu MHz")) {
        const double mhz = std::atof(info["cpu MHz"].c_str());
        EXPECT_GT(speed, mhz / 3);
        EXPECT_LT(speed, mhz * 3);
    }
    EXPECT_EQ(CpuSpeed(), speed);   // kept
#else
    EXPECT_EQ(CpuID(), -1);
    EXPECT_EQ(CpuVendor(), "-unknown-");
    EXPECT_EQ(CpuSpeed(), -1);
#endif
}

TEST(SysInfo, ProcessorNames)
{
    struct Case {
        int family, model;
        bool overdrive;
        const char* vendor;
        bool cpuid;
        const char* name;
    };
    const Case cases[] = {
        {3, 0, false, "", false, "80386"},        {6, 0, false, "", false, "PentiumPro"},
        {7, 0, false, "", false, "P7"},           {-1, -1, false, "", false, "-unknown-"},
        {4, 8, false, "GenuineIntel", true, "80486 DX4"},
        {4, 3, true, "GenuineIntel", true, "80486 Overdrive DX2"},
        {4, 0, false, "AuthenticAMD", true, "AMD Am486/Am5x86"},
        {5, 4, false, "CyrixInstead", true, "Cyrix Gxm"}, {5, 2, false, "GenuineIntel", true, "Pentium 75-200 MHz"},
        {6, 3, false, "GenuineIntel", true, "Intel Pentium II"},
        {6, 10, true, "AuthenticAMD", true, "Intel Pentium P6 Overdrive"},
        {6, 1, false, "CyrixInstead", true, "Cyrix 6x86MX"}, {15, 1, false, "AuthenticAMD", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuString(c.family, c.model, c.overdrive, c.vendor, c.cpuid), c.name) << c.name;
}

TEST(SysInfo, NamesAreTheMachinesAndTheHostLookupIsKept)
{
    char host[256] = {};
    ASSERT_EQ(gethostname(host, 255), 0);
    EXPECT_EQ(ComputerName(), std::string(host).substr(0, 15));
    EXPECT_EQ(ComputerName(), Command("hostname").substr(0, 15));
    EXPECT_EQ(UserName(), Command("id -un"));
    std::string name, address;
    GetHostInfo(name, address);
    EXPECT_TRUE(HostLookupDone());
    std::string expected = Command((std::string("getent ahostsv4 ") + host + " | head -1 | cut -d' ' -f1").c_str());
    if (expected.empty()) {
        EXPECT_EQ(name, "-none-");
        EXPECT_EQ(address, "-none-");
    } else {
        EXPECT_EQ(name, host);
        EXPECT_EQ(address, expected);
    }
    std::string again, againAddress;
    GetHostInfo(again, againAddress);
    EXPECT_EQ(again, name);
    EXPECT_EQ(againAddress, address);
}

TEST(SysInfo, ColoursDirectoriesAndTheEnvironmentCopy)
{
    EXPECT_EQ(ColorsForBits(1), 2.0L);
    EXPECT_EQ(ColorsForBits(8), 256.0L);
    EXPECT_EQ(ColorsForBits(24), 16777216.0L);
    EXPECT_EQ(ColorsForBits(32), 4294967296.0L);
    for (auto [in, out] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/tmp/", "/tmp"}, {"/tmp//", "/tmp"}, {"/", "/"}, {"//", "/"}, {"/var/tmp", "/var/tmp"}})
        EXPECT_EQ(TrimTempPath(in), out) << in;
    EXPECT_EQ(WindowsDirectory(), "/");
    EXPECT_EQ(SystemDirectory(), "/usr/lib");
    const char* real = std::getenv("TMPDIR");
    const std::string before = real ? real : "";
    ASSERT_TRUE(SetEnvironmentValue("TMPDIR", "/scratch/tmp/"));
    EXPECT_EQ(TempDirectory(), "/scratch/tmp");
    EXPECT_EQ(GetEnvironmentValue("TMPDIR"), "/scratch/tmp/");
    const char* after = std::getenv("TMPDIR");
    EXPECT_EQ(after ? std::string(after) : std::string(), before);   // the process's own is untouched
    ASSERT_TRUE(SetEnvironmentValue("TMPDIR", ""));
    EXPECT_EQ(TempDirectory(), "/tmp");
    EXPECT_FALSE(SetEnvironmentValue("", "x"));
    EXPECT_FALSE(SetEnvironmentValue("A=B", "x"));
}

TEST(SysInfo, TheShortDateRules)
{
    struct Case {
        const char* in;
        const char* four;
        const char* two;
    };
    for (const Case& c : {Case{"d.M.yy", "d.M.yyyy", "d.M.yy"}, Case{"dd/MM/yyyy", "dd/MM/yyyy", "dd/MM/yy"},
                          Case{"d.M", "d.M", "d.M"}, Case{"y/M/d", "yyyy/M/d", "y/M/d"},
                          Case{"yyyyy", "yyyyy", "yy"}, Case{"yy-yy", "yyyy-yy", "yy-yy"}, Case{"", "", ""}}) {
        EXPECT_EQ(FourDigitYear(c.in), c.four) << c.in;
        EXPECT_EQ(TwoDigitYear(c.in), c.two) << c.in;
    }
}

TEST_F(ShowAppTest, ShortDateChangesTheProcessFormatAndDontTouchPutsItBack)
{
    std::string& fmt = DefaultDateTimeSettings().ShortDateFormat;
    const std::string original = fmt;
    fmt = "d.M.yy";
    auto* app = new TvShowApp(form);
    app->ShortDate = sdf4DigitYear;
    EXPECT_EQ(fmt, "d.M.yyyy");
    app->ShortDate = sdf2DigitYear;
    EXPECT_EQ(fmt, "d.M.yy");
    fmt = "d.M";
    app->ShortDate = sdf4DigitYear;
    EXPECT_EQ(fmt, "d.M");
    app->ShortDate = sdfDontTouch;
    EXPECT_EQ(fmt, "d.M.yy");
    fmt = original;
}

TEST_F(ShowAppTest, InformationPropertiesReadTheSystem)
{
    auto* app = new TvShowApp(form);
    EXPECT_EQ(app->BitsPerColor, 24);   // the headless screen
    EXPECT_EQ(app->NumberOfColors, 16777216.0L);
    EXPECT_EQ(app->CPUType, CpuID());
    EXPECT_EQ(app->IPHostName.get(), "-Unknown-");
    EXPECT_EQ(app->IPHostAddress.get(), "-Unknown-");
    app->EnabledHostInfo = true;
    std::string name, address;
    GetHostInfo(name, address);
    EXPECT_EQ(app->IPHostName.get(), name);
    EXPECT_EQ(app->IPHostAddress.get(), address);
    app->ComputerName = "other";   // information: writes are discarded
    EXPECT_EQ(app->ComputerName.get(), ComputerName());
    ASSERT_TRUE(app->SetEnvironmentString("VN_SHOWAPP_TEST", "one=two"));
    EXPECT_EQ(app->GetEnvironmentString("VN_SHOWAPP_TEST"), "one=two");
    EXPECT_GE(app->EnvironmentLines.get()->IndexOf("VN_SHOWAPP_TEST=one=two"), 0);
    EXPECT_EQ(std::getenv("VN_SHOWAPP_TEST"), nullptr);
}

TEST_F(ShowAppTest, PrivateInformationNeverReachesAFormFile)
{
    auto* app = new TvShowApp(form);
    app->Name = "ShowApp1";
    app->EnabledHostInfo = true;
    app->Title = "Shown";
    const std::string text = WriteComponentToText(form);
    for (const char* name : {"ComputerName", "UserName", "IPHostName", "IPHostAddress", "EnvironmentLines",
                             "CPUSpeed", "TempDir"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
    EXPECT_NE(text.find("Title = 'Shown'"), std::string::npos) << text;
    EXPECT_EQ(text.find(UserName()), std::string::npos);
}

TEST_F(ShowAppTest, DestructionClearsOnlyTheEventsThatStillPointToIt)
{
    auto* app = new TvShowApp(form);
    int idle = 0, hint = 0;
    app->OnIdle = [&](TObject*, bool&) { ++idle; };
    app->OnHint = [&](TObject*) { ++hint; };
    app->OnActiveFormChange = [](TObject*) {};
    ASSERT_TRUE(Application->OnIdle);
    bool done = true;
    Application->OnIdle(nullptr, done);
    EXPECT_EQ(idle, 1);
    EXPECT_TRUE(app->OnIdle);
    // Someone else replaces the hint handler: that one stays.
    Application->OnHint = [&](TObject*) { hint += 10; };
    EXPECT_FALSE(app->OnHint.get() == nullptr);
    delete app;
    EXPECT_FALSE(Application->OnIdle);
    EXPECT_FALSE(Screen->OnActiveFormChange);
    ASSERT_TRUE(Application->OnHint);
    Application->OnHint(nullptr);
    EXPECT_EQ(hint, 10);
}

TEST_F(ShowAppTest, TheSessionQueryGoesThroughTheMainWindowHook)
{
    auto* app = new TvShowApp(form);
    for (bool doEnd : {true, false}) {
        app->OnAskEndSession = [doEnd](bool& DoEnd) { DoEnd = doEnd; };
        EXPECT_EQ(SendMessage(Application->Handle, WM_QUERYENDSESSION, 0, 0), doEnd ? 1 : 0);
    }
    int ends = 0;
    app->OnEndSession = [&] { ++ends; };
    SendMessage(Application->Handle, WM_ENDSESSION, 0, 0);
    SendMessage(Application->Handle, WM_ENDSESSION, 1, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShowAppTest, AMinimizedStartShowsTheFormOnTheFirstRestore)
{
    int appRestores = 0;
    Application->OnRestore = [&](TObject*) { ++appRestores; };
    TvShowApp::SetStartupShowCommandForTesting(SW_SHOWMINIMIZED);
    auto* app = new LoadableShowApp(form);
    app->UseCmdShow = true;
    app->RunLoaded();
    TvShowApp::SetStartupShowCommandForTesting(SW_SHOWNORMAL);
    EXPECT_EQ(form->WindowState, wsMinimized);
    EXPECT_FALSE(Application->ShowMainForm);
    ASSERT_TRUE(Application->OnRestore);
    Application->OnRestore(Application);   // the first restore: not the application's handler
    EXPECT_EQ(appRestores, 0);
    EXPECT_TRUE(Application->ShowMainForm);
    EXPECT_TRUE(form->Visible);
    Application->OnRestore(Application);   // its handler is back
    EXPECT_EQ(appRestores, 1);
    delete app;   // and it is the application's own: it stays
    ASSERT_TRUE(Application->OnRestore);
    // Freed while the start still waits, the component gives the handler back.
    Application->OnRestore = [&](TObject*) { appRestores += 10; };
    TvShowApp::SetStartupShowCommandForTesting(SW_MINIMIZE);
    auto* waiting = new LoadableShowApp(form);
    waiting->UseCmdShow = true;
    waiting->RunLoaded();
    TvShowApp::SetStartupShowCommandForTesting(SW_SHOWNORMAL);
    delete waiting;
    ASSERT_TRUE(Application->OnRestore);
    Application->OnRestore(Application);
    EXPECT_EQ(appRestores, 11);
}

TEST(ShowApp, ShowCommandsGiveWindowStates)
{
    struct Case {
        int command;
        TWindowState state;
    };
    for (const Case& c : {Case{SW_SHOWNORMAL, wsNormal}, Case{SW_SHOWMINIMIZED, wsMinimized},
                          Case{SW_SHOWMAXIMIZED, wsMaximized}, Case{SW_MINIMIZE, wsMinimized},
                          Case{SW_SHOWMINNOACTIVE, wsMinimized}, Case{SW_HIDE, wsNormal}, Case{SW_RESTORE, wsNormal}})
        EXPECT_EQ(TvShowApp::WindowStateForShowCommand(c.command), c.state) << c.command;
}

// A private directory for the locks of a test.
struct LockDir {
    std::string path;
    LockDir()
    {
        char tmpl[] = "/tmp/vn-instance-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~LockDir() { std::system(("rm -rf " + path).c_str()); }
};

TEST_F(ShowAppTest, ASecondCopySeesTheFirstAndAsksItToTheFront)
{
    LockDir dir;
    TvInstanceLock::Options o;
    o.dir = dir.path;
    o.key = "/opt/demo/program";
    TvInstanceLock first(o);
    ASSERT_TRUE(first.First()) << first.Error();
    int activations = 0;
    first.Listen([&] { ++activations; });
    TvInstanceLock second(o);
    EXPECT_FALSE(second.First());
    ASSERT_TRUE(second.RequestActivate());
    for (int i = 0; i < 200 && activations == 0; ++i) {
        drv.Pump();
        usleep(5000);
    }
    EXPECT_EQ(activations, 1);

    // A copy of another user: the first refuses its request, and a socket of another
    // user is not asked (the uid comparison stands in for another account).
    TvInstanceLock::Options otherUser = o;
    otherUser.uid = o.uid + 1;
    TvInstanceLock stranger(otherUser);
    EXPECT_FALSE(stranger.RequestActivate());
    TvInstanceLock::Options picky = o;
    picky.key = "/opt/demo/other";
    picky.uid = o.uid + 1;
    TvInstanceLock firstOfOther(picky);
    ASSERT_TRUE(firstOfOther.First());
    int refused = 0;
    firstOfOther.Listen([&] { ++refused; });
    TvInstanceLock::Options mine = picky;
    mine.uid = o.uid;
    TvInstanceLock caller(mine);
    caller.RequestActivate();
    drv.Advance(10);
    for (int i = 0; i < 20; ++i) {
        drv.Pump();
        usleep(5000);
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(activations, 1);
}

TEST_F(ShowAppTest, TheFirstCopyHearsTheSecondThroughItsEvent)
{
    auto* app = new LoadableShowApp(form);
    app->OnlyOneInstance = true;
    int another = 0;
    app->OnAnotherInstance = [&](TObject*) { ++another; };
    app->RunLoaded();
    ASSERT_TRUE(TvInstanceLock::Process().First()) << TvInstanceLock::Process().Error();
    EXPECT_FALSE(app->IsSecondInstance());
    EXPECT_FALSE(IsPrevius(true));   // this process is the first
    TvInstanceLock second;            // the same program, the same user
    EXPECT_FALSE(second.First());
    ASSERT_TRUE(second.RequestActivate());
    for (int i = 0; i < 200 && another == 0; ++i) {
        drv.Pump();
        usleep(5000);
    }
    EXPECT_EQ(another, 1);
    delete app;   // stops listening
    EXPECT_FALSE(TvInstanceLock::Process().Listening());
}

}  // namespace
