// A fixture for window tests: a fresh headless session with a manual clock, a probe
// window class that records the messages it gets, and helpers to read the record.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/backend/headless/headless.h"
#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

namespace usertest {

// Supplies the session and the message record that the window tests share. UserTest starts a new
// headless driver per test, empties the containers and registers the Probe classes; Make creates
// windows and files their names; ProbeProc logs what arrives, then replies from Answers or
// DefWindowProc; Seq and Of read the log back. The containers are statics inside inline functions,
// so all including files see the same ones. They have no lock, which works as long as window
// procedures run on the main thread.
struct Rec {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

inline std::vector<Rec>& Log()
{
    static std::vector<Rec> log;
    return log;
}
// Entries stay after a window is destroyed, so its last messages can still be labelled.
inline std::map<HWND, std::string>& Names()
{
    static std::map<HWND, std::string> names;
    return names;
}
// Per-window answers to override DefWindowProc: msg -> result.
inline std::map<HWND, std::map<UINT, LRESULT>>& Answers()
{
    static std::map<HWND, std::map<UINT, LRESULT>> a;
    return a;
}

// Returns null for a message it does not know, and Seq then drops it. Adding a case therefore
// lengthens unfiltered Seq results and can break tests that compare whole sequences. WM_USER
// matches exactly: WM_USER + 1 has no name.
inline const char* MsgName(UINT m)
{
    switch (m) {
    case WM_CREATE: return "CREATE";
    case WM_DESTROY: return "DESTROY";
    case WM_MOVE: return "MOVE";
    case WM_SIZE: return "SIZE";
    case WM_ACTIVATE: return "ACTIVATE";
    case WM_SETFOCUS: return "SETFOCUS";
    case WM_KILLFOCUS: return "KILLFOCUS";
    case WM_ENABLE: return "ENABLE";
    case WM_PAINT: return "PAINT";
    case WM_CLOSE: return "CLOSE";
    case WM_ERASEBKGND: return "ERASEBKGND";
    case WM_SHOWWINDOW: return "SHOWWINDOW";
    case WM_ACTIVATEAPP: return "ACTIVATEAPP";
    case WM_GETMINMAXINFO: return "GETMINMAXINFO";
    case WM_WINDOWPOSCHANGING: return "POSCHANGING";
    case WM_WINDOWPOSCHANGED: return "POSCHANGED";
    case WM_NCCREATE: return "NCCREATE";
    case WM_NCDESTROY: return "NCDESTROY";
    case WM_NCCALCSIZE: return "NCCALCSIZE";
    case WM_NCACTIVATE: return "NCACTIVATE";
    case WM_PARENTNOTIFY: return "PARENTNOTIFY";
    case WM_CAPTURECHANGED: return "CAPTURECHANGED";
    case WM_KEYDOWN: return "KEYDOWN";
    case WM_KEYUP: return "KEYUP";
    case WM_CHAR: return "CHAR";
    case WM_SYSKEYDOWN: return "SYSKEYDOWN";
    case WM_SYSKEYUP: return "SYSKEYUP";
    case WM_SYSCHAR: return "SYSCHAR";
    case WM_TIMER: return "TIMER";
    case WM_MOUSEMOVE: return "MOUSEMOVE";
    case WM_LBUTTONDOWN: return "LBUTTONDOWN";
    case WM_LBUTTONUP: return "LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "RBUTTONDOWN";
    case WM_RBUTTONUP: return "RBUTTONUP";
    case WM_MBUTTONDOWN: return "MBUTTONDOWN";
    case WM_MBUTTONUP: return "MBUTTONUP";
    case WM_MOUSEWHEEL: return "MOUSEWHEEL";
    case WM_MOUSELEAVE: return "MOUSELEAVE";
    case WM_QUERYENDSESSION: return "QUERYENDSESSION";
    case WM_ENDSESSION: return "ENDSESSION";
    case WM_STYLECHANGING: return "STYLECHANGING";
    case WM_STYLECHANGED: return "STYLECHANGED";
    case WM_USER: return "USER";
    default: return nullptr;
    }
}

// The recorded messages as "name" or "window:name", only those MsgName knows.
inline std::vector<std::string> Seq(bool withWindow = false, const std::vector<UINT>& only = {})
{
    std::vector<std::string> out;
    for (const Rec& r : Log()) {
        const char* n = MsgName(r.msg);
        if (!n)
            continue;
        // An empty filter lets all named messages through.
        if (!only.empty() && std::find(only.begin(), only.end(), r.msg) == only.end())
            continue;
        std::string s = n;
        // The name is looked up when the log is read, not when the message arrives. Messages sent
        // inside CreateWindowEx, before Make has stored the name, are labelled correctly for that
        // reason.
        if (withWindow)
            s = Names()[r.hwnd] + ":" + s;
        out.push_back(s);
    }
    return out;
}

// Compares raw numbers, so it also finds messages without a name. Log order is kept, and back() of
// the result is the latest one.
inline std::vector<Rec> Of(UINT msg)
{
    std::vector<Rec> out;
    for (const Rec& r : Log())
        if (r.msg == msg)
            out.push_back(r);
    return out;
}

inline LRESULT ProbeProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    // Logged before the answer is looked up, so a message with a fixed answer is counted too.
    Log().push_back(Rec{h, m, wp, lp});
    auto it = Answers().find(h);
    if (it != Answers().end()) {
        auto a = it->second.find(m);
        if (a != it->second.end())
            return a->second;
    }
    return DefWindowProc(h, m, wp, lp);
}

class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ends whatever session is still open, so the new driver and the class registrations below
        // start from nothing.
        user::Shutdown();
        Log().clear();
        Names().clear();
        Answers().clear();
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        WNDCLASS wc{};
        wc.lpfnWndProc = ProbeProc;
        wc.lpszClassName = "Probe";
        // By Win32 convention a class may give a system colour index plus one in place of a brush;
        // the one keeps index 0 apart from "no brush".
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1));
        ASSERT_NE(RegisterClass(&wc), 0);
        // The structure is reused, so this class shares procedure and background with Probe and
        // differs by its style alone.
        wc.lpszClassName = "ProbeDbl";
        wc.style = CS_DBLCLKS;
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override
    {
        // The driver goes before the session is shut down, and the log is cleared last to drop
        // what closing recorded.
        driver.reset();
        user::Shutdown();
        Log().clear();
    }

    // The name serves both as window text and as the label in Seq. The handle is returned
    // unchecked and is null when creation fails, so a test that expects trouble has to check it.
    HWND Make(const char* name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
              DWORD ex = 0, const char* cls = "Probe")
    {
        HWND hwnd = CreateWindowEx(ex, cls, name, style, x, y, w, h, parent, nullptr, nullptr,
                                   nullptr);
        Names()[hwnd] = name;
        return hwnd;
    }

    std::unique_ptr<user::HeadlessDriver> driver;
};

}  // namespace usertest
