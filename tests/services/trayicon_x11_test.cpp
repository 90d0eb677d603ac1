// The tray icon against a real tray host (trayer) on a private Xvfb: it docks and
// shows its picture over the tray's background, xdotool's clicks give the events in
// their order and pop the menu up at the pointer, hovering shows the tip, input sent
// by another client is dropped, and the icon docks again after the host restarts.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/user/shellapi.h"
#include "foundation/winapi/user/user.h"
#include "services/trayicon.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

extern char** environ;

using namespace vcl;
using usertest::Xdotool;
using usertest::PumpUntil;

namespace {

// A tray host process: trayer along the top edge, 200 x 32, on a plain dark panel.
class Trayer {
public:
    Trayer()
    {
        std::vector<std::string> args = {"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel",
                                         "--width", "200", "--heighttype", "pixel", "--height", "32",
                                         "--transparent", "true", "--alpha", "0", "--tint", "0x204060",
                                         "--SetDockType", "false", "--SetPartialStrut", "false"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "trayer", &fa, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Trayer() { Stop(); }
    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

// Waits (without the library's loop) until a tray host owns the selection.
bool WaitForHost(Display* dpy, int ms = 8000)
{
    Atom sel = XInternAtom(dpy, "_NET_SYSTEM_TRAY_S0", False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (XGetSelectionOwner(dpy, sel) != 0)
            return true;
        usertest::Settle(50);
    }
    return false;
}

// 16 x 16: a blue square with a yellow centre inside a transparent border of 2.
HICON TestIcon()
{
    BYTE andBits[32] = {};
    std::uint32_t xorBits[256];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
            bool centre = x >= 5 && x < 11 && y >= 5 && y < 11;
            if (!inside)
                andBits[y * 2 + x / 8] |= BYTE(0x80 >> (x % 8));
            xorBits[y * 16 + x] = !inside ? 0 : centre ? 0xFFD020 : 0x2060E0;
        }
    return CreateIcon(nullptr, 16, 16, 1, 32, andBits, reinterpret_cast<const BYTE*>(xorBits));
}


TEST(TrayIconX11, DocksInTrayerAndClicksMenusTipsAndRedockingWork)
{
    usertest::Xvfb server;
    if (server.display().empty())
        VN_SKIP_WITHOUT("Xvfb");
    if (!usertest::FindProgram("xdotool"))
        VN_SKIP_WITHOUT("xdotool");
    if (!usertest::FindProgram("trayer"))
        VN_SKIP_WITHOUT("trayer");

    user::Shutdown();
    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    {
        TForm* form = nullptr;
        Application->CreateForm(form);
        auto* tray = new TvTrayIcon(form);
        TIcon icon;
        icon.SetHandle(TestIcon());
        tray->Icon = &icon;
        tray->ToolTip = "Velmont tray";
        auto* menu = new TPopupMenu(form);
        auto* item = new TMenuItem(menu);
        item->Caption = "Quit";
        menu->GetItems()->Add(item);
        tray->PopupMenu = menu;

        // No host yet: the add fails and Active stays false.
        tray->Active = true;
        EXPECT_FALSE(tray->Active);

        Trayer host;
        ASSERT_TRUE(host.Running());
        ASSERT_TRUE(WaitForHost(dpy));
        tray->Active = true;
        ASSERT_TRUE(tray->Active);
        backend::Backend& b = user::CurrentBackend();
        auto native = [&] { return user::TrayIconNative(tray->GetHandle(), 0); };
        auto docked = [&] { return b.TrayIconSize(native()).cx > 0; };
        ASSERT_TRUE(PumpUntil(docked, 8000));
        usertest::Settle(300);
        const auto xw = ::Window(b.PlatformWindow(native()));
        ASSERT_NE(xw, 0u);

        // The picture: the icon at the tray's size, the border the tray's own panel.
        // The tray paints its panel and the icon in its own time: on a loaded machine
        // the first grab may come before them, so the picture is looked at until it
        // settles (or a few seconds have passed) and then checked.
        auto pictureDiffers = [&]() -> std::size_t {
            SIZE s = b.TrayIconSize(native());
            if (s.cx <= 0 || s.cy <= 0)
                return 1;
            std::vector<std::uint32_t> px = usertest::Grab(dpy, xw, s.cx, s.cy);
            if (px.size() != std::size_t(s.cx) * std::size_t(s.cy))
                return 1;
            const int side = std::min(s.cx, s.cy);
            const int x0 = (s.cx - side) / 2, y0 = (s.cy - side) / 2;
            ::Window child;
            int rx = 0, ry = 0;
            XTranslateCoordinates(dpy, xw, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
            XImage* root = XGetImage(dpy, DefaultRootWindow(dpy), rx + s.cx + 4 > 196 ? rx - 4 : rx + s.cx + 4,
                                     ry + s.cy / 2, 1, 1, AllPlanes, ZPixmap);
            if (!root)
                return 1;
            const std::uint32_t panel = std::uint32_t(XGetPixel(root, 0, 0)) & 0xFFFFFF;
            XDestroyImage(root);
            BITMAPINFO bi{};
            bi.bmiHeader.biWidth = s.cx;
            bi.bmiHeader.biHeight = -s.cy;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            HDC dc = CreateCompatibleDC(nullptr);
            void* bits = nullptr;
            HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            HGDIOBJ old = SelectObject(dc, bm);
            HBRUSH ground = CreateSolidBrush(RGB(panel >> 16, (panel >> 8) & 0xFF, panel & 0xFF));
            RECT all{0, 0, s.cx, s.cy};
            FillRect(dc, &all, ground);
            DrawIconEx(dc, x0, y0, tray->Icon.get()->GetHandle(), side, side, 0, nullptr, DI_NORMAL);
            std::size_t differing = 0;
            const auto* mem = static_cast<const std::uint32_t*>(bits);
            for (std::size_t i = 0; i < px.size(); ++i)
                differing += (mem[i] & 0xFFFFFF) != px[i];
            SelectObject(dc, old);
            DeleteObject(bm);
            DeleteObject(ground);
            DeleteDC(dc);
            return differing;
        };
        auto checkPicture = [&](const char* when) {
            SCOPED_TRACE(when);
            PumpUntil([&] { return pictureDiffers() == 0; }, 4000);
            SIZE s = b.TrayIconSize(native());
            ASSERT_GT(s.cx, 0);
            std::vector<std::uint32_t> px = usertest::Grab(dpy, xw, s.cx, s.cy);
            ASSERT_EQ(px.size(), std::size_t(s.cx) * std::size_t(s.cy));
            int side = std::min(s.cx, s.cy);
            int x0 = (s.cx - side) / 2, y0 = (s.cy - side) / 2;
            auto at = [&](int x, int y) { return px[std::size_t(y) * std::size_t(s.cx) + std::size_t(x)]; };
            EXPECT_EQ(at(x0 + side / 2, y0 + side / 2), 0xFFD020u);
            EXPECT_EQ(at(x0 + side * 3 / 16, y0 + side / 2), 0x2060E0u);
            // The corner shows what the tray shows beside the icon.
            ::Window child;
            int rx = 0, ry = 0;
            XTranslateCoordinates(dpy, xw, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
            XImage* root = XGetImage(dpy, DefaultRootWindow(dpy), rx + s.cx + 4 > 196 ? rx - 4 : rx + s.cx + 4,
                                     ry + s.cy / 2, 1, 1, AllPlanes, ZPixmap);
            ASSERT_NE(root, nullptr);
            std::uint32_t panel = std::uint32_t(XGetPixel(root, 0, 0)) & 0xFFFFFF;
            XDestroyImage(root);
            EXPECT_EQ(at(0, 0), panel);
            EXPECT_NE(panel, 0x2060E0u);
            // All of it equals the icon drawn in memory at that size over the panel.
            BITMAPINFO bi{};
            bi.bmiHeader.biWidth = s.cx;
            bi.bmiHeader.biHeight = -s.cy;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            HDC dc = CreateCompatibleDC(nullptr);
            void* bits = nullptr;
            HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(bm, nullptr);
            HGDIOBJ old = SelectObject(dc, bm);
            HBRUSH ground = CreateSolidBrush(RGB(panel >> 16, (panel >> 8) & 0xFF, panel & 0xFF));
            RECT all{0, 0, s.cx, s.cy};
            FillRect(dc, &all, ground);
            DrawIconEx(dc, x0, y0, tray->Icon.get()->GetHandle(), side, side, 0, nullptr, DI_NORMAL);
            std::size_t differing = 0;
            const auto* mem = static_cast<const std::uint32_t*>(bits);
            for (std::size_t i = 0; i < px.size(); ++i)
                differing += (mem[i] & 0xFFFFFF) != px[i];
            EXPECT_EQ(differing, 0u) << "of " << px.size() << " pixels";
            SelectObject(dc, old);
            DeleteObject(bm);
            DeleteObject(ground);
            DeleteDC(dc);
        };
        checkPicture("docked");

        ::Window child;
        int rx = 0, ry = 0;
        XTranslateCoordinates(dpy, xw, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
        SIZE s = b.TrayIconSize(native());
        const int cx = rx + s.cx / 2, cy = ry + s.cy / 2;
        std::vector<std::string> log;
        tray->OnMouseDown = [&](TObject*, TMouseButton btn, TShiftState, int x, int y) {
            log.push_back("Down" + std::to_string(int(btn)) + (x == cx && y == cy ? "@" : "?"));
        };
        tray->OnMouseUp = [&](TObject*, TMouseButton btn, TShiftState, int, int) {
            log.push_back("Up" + std::to_string(int(btn)));
        };
        tray->OnClick = [&](TObject*) { log.push_back("Click"); };
        tray->OnRightClick = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("RightClick"); };
        tray->OnRightMenu = [&](TObject*) { log.push_back("RightMenu"); };

        // The tip shows after hovering.
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(cx), std::to_string(cy)}), 0);
        ASSERT_TRUE(PumpUntil([] { return user::TrayTipWindow() != nullptr; }, 3000));
        char tip[64] = {};
        GetWindowText(user::TrayTipWindow(), tip, 64);
        EXPECT_STREQ(tip, "Velmont tray");

        ASSERT_EQ(Xdotool({"click", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return log.size() >= 3; }));
        EXPECT_EQ(log, (std::vector<std::string>{"Down0@", "Click", "Up0"}));
        usertest::Settle(600);   // past the double-click time
        log.clear();
        ASSERT_EQ(Xdotool({"click", "3"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return log.size() >= 4; }));
        EXPECT_EQ(log, (std::vector<std::string>{"Down1@", "RightClick", "RightMenu", "Up1"}));
        ASSERT_NE(menu->GetPopupWindow(), nullptr);
        RECT mr;
        GetWindowRect(menu->GetPopupWindow()->Handle, &mr);
        EXPECT_EQ(mr.left, cx);
        EXPECT_EQ(mr.top, cy);
        menu->ClosePopup();
        usertest::Settle(600);

        // A press sent by another client is not the tray's: nothing happens.
        log.clear();
        XEvent fake{};
        fake.xbutton.type = ButtonPress;
        fake.xbutton.window = xw;
        fake.xbutton.button = 1;
        fake.xbutton.x_root = cx;
        fake.xbutton.y_root = cy;
        XSendEvent(dpy, xw, False, ButtonPressMask, &fake);
        XFlush(dpy);
        usertest::Settle(300);
        EXPECT_TRUE(log.empty());

        // The host goes and comes back: the icon docks again, with its picture.
        host.Stop();
        ASSERT_TRUE(PumpUntil([&] { return !docked(); }, 8000));
        EXPECT_TRUE(tray->Active);
        Trayer again;
        ASSERT_TRUE(WaitForHost(dpy));
        ASSERT_TRUE(PumpUntil(docked, 8000));
        usertest::Settle(300);
        checkPicture("docked again");
        // An update reaches the new host at once.
        tray->ToolTip = "Changed";
        char name[32] = {};
        char* got = nullptr;
        XFetchName(dpy, xw, &got);
        if (got) {
            std::snprintf(name, sizeof name, "%s", got);
            XFree(got);
        }
        EXPECT_STREQ(name, "Changed");
        tray->Active = false;
        EXPECT_EQ(native(), 0u);
        DoneApplication();
    }
    XCloseDisplay(dpy);
    user::Shutdown();
}

}  // namespace
