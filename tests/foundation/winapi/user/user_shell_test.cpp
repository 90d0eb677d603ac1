// Tray icons of the shell layer on the headless tray stand-in (adding, modifying,
// removing, a window taking its icons along, the hover tip, double clicks made from
// presses) and posted calls (order, cancellation, other threads, exceptions).
#include <cstring>
#include <stdexcept>
#include <thread>

#include "foundation/backend/headless/headless.h"
#include "foundation/winapi/user/shellapi.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;

namespace {

class ShellTest : public UserTest {
protected:
    backend::HeadlessBackend* Tray() { return driver->Backend(); }
    void Input(backend::NativeId id, backend::EventType type, int button, int x = 400, int y = 4)
    {
        backend::Event ev;
        ev.type = type;
        ev.window = id;
        ev.button = button;
        ev.x = x;
        ev.y = y;
        Tray()->Inject(ev);
    }
};

TEST_F(ShellTest, AddModifyDeleteAndAWindowTakesItsIconsAlong)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    NOTIFYICONDATA d{};
    d.hWnd = w;
    d.uID = 4;
    d.uFlags = NIF_TIP;
    std::strcpy(d.szTip, "one");
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d));      // no tray host yet
    // From here on there is a host with 16 x 16 icons, and the same NIM_ADD that was just refused
    // succeeds.
    Tray()->SetTrayHost(true, SIZE{16, 16});
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d));      // twice
    // An icon is known by its window and id together, so changing uID alone makes d name another
    // icon, one that must be added before it can be modified.
    d.uID = 5;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &d));   // unknown
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    std::strcpy(d.szTip, "five");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &d));
    EXPECT_EQ(user::TrayIconTip(w, 5), "five");
    EXPECT_EQ(Tray()->Tray(user::TrayIconNative(w, 5))->tip, "five");
    EXPECT_EQ(user::TrayIconTip(w, 4), "one");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &d));
    // d still names icon 5, so the first delete removed that one and the second found nothing.
    // Icon 4 is left for DestroyWindow to take along.
    EXPECT_EQ(Tray()->TrayCount(), 1u);
    DestroyWindow(w);
    EXPECT_EQ(Tray()->TrayCount(), 0u);
    // A tray host exists at this point, so the refusal is due to the missing window alone.
    d.hWnd = nullptr;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &d));
}

TEST_F(ShellTest, PressesBecomeCallbackMessagesWithDoubleClicksByTheClock)
{
    Tray()->SetTrayHost(true, SIZE{16, 16});
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    NOTIFYICONDATA d{};
    d.hWnd = w;
    d.uID = 9;
    d.uFlags = NIF_MESSAGE;
    d.uCallbackMessage = WM_USER + 2;
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    const backend::NativeId id = user::TrayIconNative(w, 9);
    using T = backend::EventType;
    std::vector<LPARAM> got;
    // Drains only the callback message, in order, and collects its lParam, the mouse message.
    // wParam carries the icon's uID.
    auto take = [&] {
        MSG m;
        while (PeekMessage(&m, w, WM_USER + 2, WM_USER + 2, PM_REMOVE)) {
            EXPECT_EQ(m.wParam, WPARAM(9));
            got.push_back(m.lParam);
        }
    };
    Input(id, T::ButtonDown, 1);
    Input(id, T::ButtonUp, 1);
    Input(id, T::ButtonDown, 1);   // within the double-click time
    Input(id, T::ButtonUp, 1);
    // A double click uses up the press before it: three quick presses give down, double click,
    // down, and not a second double click.
    Input(id, T::ButtonDown, 1);   // a third press starts over
    take();
    driver->Advance(600);
    Input(id, T::ButtonDown, 1);   // too late for a double click
    Input(id, T::MouseMove, 0);
    Input(id, T::ButtonDown, 3);
    // Soon enough after the previous right press but 20 pixels to its right, so it is a second
    // WM_RBUTTONDOWN and not a double click.
    Input(id, T::ButtonDown, 3, 420);   // too far
    Input(id, T::ButtonDown, 4, 420);   // wheels give nothing
    take();
    EXPECT_EQ(got, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                        WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONDOWN,
                                        WM_RBUTTONDOWN}));
    POINT p;
    GetCursorPos(&p);
    // The cursor position follows the injected events; the last ones were at x 420.
    EXPECT_EQ(p.x, 420);
}

TEST_F(ShellTest, HoveringShowsTheTip)
{
    Tray()->SetTrayHost(true, SIZE{16, 16});
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    NOTIFYICONDATA d{};
    d.hWnd = w;
    d.uFlags = NIF_TIP;
    std::strcpy(d.szTip, "Hello tray");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    // uID was never set, so the icon has id 0, which is as valid as any other.
    const backend::NativeId id = user::TrayIconNative(w, 0);
    Input(id, backend::EventType::PointerEnter, 0);
    driver->Pump();
    EXPECT_EQ(user::TrayTipWindow(), nullptr);
    // Exactly the delay is enough. The pump before it shows that entering the icon does not bring
    // up the tip at once.
    driver->Advance(user::kTrayTipDelay);
    driver->Pump();
    HWND tip = user::TrayTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    char text[64] = {};
    GetWindowText(tip, text, 64);
    EXPECT_STREQ(text, "Hello tray");
    Input(id, backend::EventType::PointerLeave, 0);
    driver->Pump();
    EXPECT_EQ(user::TrayTipWindow(), nullptr);
}

TEST_F(ShellTest, PostedCallsRunInOrderAndCancellingDropsThoseWaiting)
{
    std::vector<int> ran;
    user::SyncTarget kept, dropped;
    user::PostCall([&] { ran.push_back(1); }, &kept);
    user::PostCall([&] { ran.push_back(2); }, &dropped);
    std::thread other([&] { user::PostCall([&] { ran.push_back(3); }, &kept); });
    // Joined before the cancelling, so call 3 is surely queued behind 1 and 2. The thread only
    // posts; the call itself runs in the pump below.
    other.join();
    EXPECT_TRUE(ran.empty());   // nothing runs before the queue is read
    // Drops call 2, which is already waiting, and leaves calls 1 and 3 of the other target alone.
    dropped.Cancel();
    user::PostCall([&] { ran.push_back(4); }, &dropped);   // cancelled: never queued
    driver->Pump();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    user::PostCall([] { throw std::runtime_error("posted"); });
    user::PostCall([&] { ran.push_back(5); });
    MSG m;
    // The exception passes out through PeekMessage to whoever reads the queue. Call 5 stays queued
    // behind it and runs at the next pump.
    EXPECT_THROW(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE), std::runtime_error);
    driver->Pump();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
}

}  // namespace
