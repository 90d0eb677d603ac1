// Input: mouse messages and coordinates, capture, double clicks, leaving, caption
// drags, the keyboard (key codes, characters, key states), focus, and the session.
#include "foundation/winapi/user/user_internal.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace {

// Simulated pointer, keyboard and session input is fed in through driver, Pump delivers it, and
// the tests check which windows logged which messages, in what order and with what parameters. A
// test typically creates its windows, pumps once so that their start-up messages are through,
// clears the log, feeds input and pumps again before reading it. Seq gives the order of chosen
// messages as strings, and Of returns the records of one message for a look at wParam and lParam.
class InputTest : public UserTest {};

// Limits the log to the listed messages, so others, such as hit tests, cannot disturb an expected
// sequence. The true argument puts the window's name in front, as in "child:MOUSEMOVE".
std::vector<std::string> MouseSeq()
{
    return Seq(true, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                      WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEWHEEL, WM_MOUSELEAVE,
                      WM_CAPTURECHANGED});
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndKeys)
{
    // The child's client origin is at screen (100 + 20, 50 + 30) = (120, 80), so the pointer at
    // (130, 90) is at (10, 10) inside it.
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 50, 200, 200);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 20, 30, 50, 50, top);
    driver->Pump();
    Log().clear();
    driver->MoveTo(130, 90);   // child (10, 10)
    driver->Press(1);
    driver->KeyDown(VK_SHIFT);
    driver->MoveTo(131, 91);
    driver->Press(3);
    driver->Release(3);
    driver->Release(1);
    driver->KeyUp(VK_SHIFT);
    driver->Wheel(-1);
    driver->Pump();
    EXPECT_EQ(MouseSeq(), (Strings{"child:MOUSEMOVE", "child:LBUTTONDOWN", "child:MOUSEMOVE",
                                   "child:RBUTTONDOWN", "child:RBUTTONUP", "child:LBUTTONUP",
                                   "top:MOUSEWHEEL"}));   // the wheel goes to the focus
    auto downs = Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 10);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lp), 10);
    // A button-down message counts its own button among the held keys, while a button-up message
    // no longer does. The left button is released before Shift, so its up message still carries
    // MK_SHIFT.
    EXPECT_EQ(downs[0].wp, MK_LBUTTON);
    auto rdown = Of(WM_RBUTTONDOWN);
    EXPECT_EQ(rdown[0].wp, MK_LBUTTON | MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(Of(WM_RBUTTONUP)[0].wp, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(Of(WM_LBUTTONUP)[0].wp, MK_SHIFT);
    auto wheel = Of(WM_MOUSEWHEEL);
    // One wheel step of -1 arrives as a full -WHEEL_DELTA.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wp), -WHEEL_DELTA);
    EXPECT_EQ(GET_X_LPARAM(wheel[0].lp), 131);   // screen coordinates
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{131, 91}));
    (void)child;
}

TEST_F(InputTest, CaptureGivesCoordinatesOutsideTheWindow)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, top);
    driver->Pump();
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    Log().clear();
    struct Case {
        POINT screen;
        POINT client;
    };
    // The client origin of a is at screen (110, 110), and each client value is the screen value
    // minus that: (220, 130) becomes (110, 20), and (0, 0) becomes (-110, -110).
    const Case cases[] = {
        {{105, 105}, {-5, -5}},       // left of and above the window
        {{220, 130}, {110, 20}},      // over sibling b
        {{500, 700}, {390, 590}},     // outside every window
        {{0, 0}, {-110, -110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        Log().clear();
        driver->MoveTo(c.screen.x, c.screen.y);
        driver->Pump();
        auto moves = Of(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].hwnd, a);
        // The macro sign-extends the 16-bit half. LOWORD would turn -5 into 65531.
        EXPECT_EQ(GET_X_LPARAM(moves[0].lp), c.client.x);
        EXPECT_EQ(GET_Y_LPARAM(moves[0].lp), c.client.y);
    }
    Log().clear();
    SetCapture(b);
    // The window that loses the capture gets the message, during the SetCapture call and without a
    // Pump, and lParam names the window that gains it.
    EXPECT_EQ(Seq(true, {WM_CAPTURECHANGED}), (Strings{"a:CAPTURECHANGED"}));
    EXPECT_EQ(reinterpret_cast<HWND>(Of(WM_CAPTURECHANGED)[0].lp), b);
    Log().clear();
    ReleaseCapture();
    EXPECT_EQ(Seq(true, {WM_CAPTURECHANGED}), (Strings{"b:CAPTURECHANGED"}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Without capture the pointer outside every window reaches nobody.
    Log().clear();
    driver->MoveTo(600, 600);
    driver->Pump();
    EXPECT_TRUE(Of(WM_MOUSEMOVE).empty());
    // Destroying the capture window tells it and ends the capture.
    SetCapture(a);
    Log().clear();
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Of(WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(InputTest, DoubleClicksByTimeAndDistance)
{
    struct Case {
        const char* name;
        const char* cls;
        std::uint64_t gap;
        int dx;
        int dy;
        bool dbl;
    };
    // Both limits are inclusive: 500 ms and 2 pixels still pair, 501 ms and 3 pixels do not. The
    // last row would qualify by time and place, but its class does not ask for double clicks.
    const Case cases[] = {
        {"quick, same place", "ProbeDbl", 0, 0, 0, true},
        {"at the time limit", "ProbeDbl", 500, 0, 0, true},
        {"too slow", "ProbeDbl", 501, 0, 0, false},
        {"2 px away", "ProbeDbl", 100, 2, -2, true},
        {"3 px away", "ProbeDbl", 100, 3, 0, false},
        {"3 px down", "ProbeDbl", 100, 0, 3, false},
        {"class without CS_DBLCLKS", "Probe", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, c.cls);
        driver->Pump();
        Log().clear();
        driver->Click(h, 50, 50);
        driver->Pump();
        // Time is moved by hand, which makes the exact 500 and 501 limits testable.
        driver->Advance(c.gap);
        driver->Click(h, 50 + c.dx, 50 + c.dy);
        driver->Pump();
        Strings expect = {"w:LBUTTONDOWN", "w:LBUTTONUP",
                          c.dbl ? "w:LBUTTONDBLCLK" : "w:LBUTTONDOWN", "w:LBUTTONUP"};
        EXPECT_EQ(Seq(true, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), expect);
        // A third click right after a double click is a plain press again.
        Log().clear();
        driver->Click(h, 50 + c.dx, 50 + c.dy);
        driver->Pump();
        // Index 5 is 'D' in "ProbeDbl" and the terminator in "Probe". After a pair that was too
        // slow or too far apart, the second click was a plain press, so the third, at the same
        // place and with no delay, completes a double click. After a real double click the count
        // starts over.
        EXPECT_EQ(Of(WM_LBUTTONDBLCLK).size(), (c.dbl ? 0u : (c.cls[5] == 'D' ? 1u : 0u)));
        DestroyWindow(h);
        // Moves the clock far past the limit, so the last click of this case cannot pair with the
        // first of the next.
        driver->Advance(10000);
    }
}

TEST_F(InputTest, LeavingATrackedWindowIsReported)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    driver->Pump();
    // The pointer must be over the window before tracking is requested, or the leave message would
    // come at once.
    driver->MoveTo(20, 20);
    driver->Pump();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = a;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Log().clear();
    driver->MoveTo(30, 30);   // still inside
    driver->Pump();
    EXPECT_TRUE(Of(WM_MOUSELEAVE).empty());
    driver->MoveTo(100, 100);   // onto the parent
    driver->Pump();
    // The first entry is the move to (30, 30). The leave message then comes before the parent's
    // own move, so the old window hears first.
    EXPECT_EQ(MouseSeq(), (Strings{"a:MOUSEMOVE", "a:MOUSELEAVE", "top:MOUSEMOVE"}));
    // Tracking ends with the report, and a window the pointer is not over hears at once.
    Log().clear();
    driver->MoveTo(300, 300);
    driver->Pump();
    EXPECT_TRUE(Of(WM_MOUSELEAVE).empty());
    ASSERT_TRUE(TrackMouseEvent(&tme));
    driver->Pump();
    EXPECT_EQ(Of(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(InputTest, CaptionHitDragsTheWindow)
{
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
    // Lets the window answer the hit test itself and changes only a client hit into a caption hit;
    // nullopt passes other messages on untouched. The filter is tied to this object's scope, so it
    // stays in force for the whole test.
    user::ScopedFilter drag(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_NCHITTEST)
            return std::nullopt;
        LRESULT r = c.CallNext();
        return r == HTCLIENT ? HTCAPTION : r;
    });
    driver->Pump();
    driver->MoveTo(150, 150);
    driver->Press(1);
    driver->MoveTo(170, 140);
    driver->MoveTo(190, 130);
    driver->Release(1);
    driver->Pump();
    RECT r;
    GetWindowRect(h, &r);
    // The pointer went from (150, 150) to (190, 130), a shift of (40, -20), which moves {100, 100,
    // 300, 200} to {140, 80, 340, 180} with its size unchanged.
    EXPECT_EQ(r, (RECT{140, 80, 340, 180}));
    // The press hit the caption, so no client button message may appear.
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
    driver->MoveTo(200, 200);   // the drag is over
    driver->Pump();
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 140);
}

TEST_F(InputTest, KeySymbolsMapToVirtualKeys)
{
    struct Case {
        unsigned keysym;
        UINT vk;
    };
    // The mapping is many to one: 0xffe1 and 0xffe2 both give VK_SHIFT, and 0xff0d and 0xff8d both
    // give VK_RETURN. Lower-case letters map to the upper-case codes that virtual keys use.
    const Case cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'0', '0'}, {'9', '9'}, {0xffbe, VK_F1}, {0xffc9, VK_F12},
        {0xffd5, VK_F24}, {0xff51, VK_LEFT}, {0xff52, VK_UP}, {0xff53, VK_RIGHT},
        {0xff54, VK_DOWN}, {0xff50, VK_HOME}, {0xff57, VK_END}, {0xff55, VK_PRIOR},
        {0xff56, VK_NEXT}, {0xff63, VK_INSERT}, {0xffff, VK_DELETE}, {0xff08, VK_BACK},
        {0xff09, VK_TAB}, {0xfe20, VK_TAB}, {0xff0d, VK_RETURN}, {0xff1b, VK_ESCAPE},
        {0x20, VK_SPACE}, {0xffe1, VK_SHIFT}, {0xffe2, VK_SHIFT}, {0xffe3, VK_CONTROL},
        {0xffe4, VK_CONTROL}, {0xffe9, VK_MENU}, {0xffb0, VK_NUMPAD0}, {0xffb9, VK_NUMPAD9},
        {0xffab, VK_ADD}, {0xffad, VK_SUBTRACT}, {0xffaa, VK_MULTIPLY}, {0xffaf, VK_DIVIDE},
        {0xffae, VK_DECIMAL}, {0xff8d, VK_RETURN}, {0xff95, VK_HOME}, {0xff9c, VK_END},
        {0xff7f, VK_NUMLOCK}, {0xffe5, VK_CAPITAL}, {';', VK_OEM_1}, {'=', VK_OEM_PLUS},
        {'-', VK_OEM_MINUS}, {'/', VK_OEM_2},
    };
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // Key messages go to the focus window, so without this the log would not show them for h.
    SetFocus(h);
    driver->Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "keysym 0x" << c.keysym);
        // The mapping is checked directly first, then again through an injected event, so a
        // failure shows which half is wrong.
        EXPECT_EQ(user::detail::KeysymToVk(c.keysym), c.vk);
        Log().clear();
        backend::Event ev;
        ev.type = backend::EventType::KeyDown;
        ev.keysym = c.keysym;
        // The key code is the same for all cases, so the virtual key can come only from the
        // symbol.
        ev.keycode = 38;
        driver->Backend()->Inject(ev);
        ev.type = backend::EventType::KeyUp;
        driver->Backend()->Inject(ev);
        driver->Pump();
        std::vector<Rec> keys;
        // VK_MENU arrives as a system key, so both kinds of key message are collected.
        for (const Rec& r : Log())
            if (r.msg == WM_KEYDOWN || r.msg == WM_KEYUP || r.msg == WM_SYSKEYDOWN || r.msg == WM_SYSKEYUP)
                keys.push_back(r);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].wp, c.vk);
        EXPECT_EQ(keys[1].wp, c.vk);
        EXPECT_EQ((keys[0].lp >> 16) & 0xFF, 30);   // scan code = keycode - 8
        // Bit 31 of lParam marks a key being released.
        EXPECT_EQ(keys[1].lp & (LPARAM(1) << 31), LPARAM(1) << 31);
    }
}

TEST_F(InputTest, TypedTextBecomesCharactersAndKeyStatesFollowTheMessages)
{
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(h);
    driver->Pump();
    Log().clear();
    driver->Type("Hi 2!");
    driver->Pump();
    std::string chars;
    for (const Rec& r : Of(WM_CHAR))
        chars += char(r.wp);
    EXPECT_EQ(chars, "Hi 2!");

    // Keys without a character give none; a key message made by hand gets its letter.
    Log().clear();
    driver->PressKey(VK_F1);
    driver->PressKey(VK_DELETE);
    // The lParam of 1 is a repeat count of one. No Shift is held, so 'Q', which is the key's code,
    // yields the character 'q'. TranslateMessage only posts the WM_CHAR, so it is read after the
    // next Pump.
    MSG hand{h, WM_KEYDOWN, 'Q', 1};
    EXPECT_TRUE(TranslateMessage(&hand));
    driver->Pump();
    ASSERT_EQ(Of(WM_CHAR).size(), 1u);
    EXPECT_EQ(Of(WM_CHAR)[0].wp, WPARAM('q'));

    // GetKeyState tells the state when each message was made, not now.
    static std::vector<std::pair<UINT, bool>> shiftAtKey;
    // The vector is static so that the lambda can use it without a capture. Clearing it keeps a
    // repeated run in the same process from seeing old entries.
    shiftAtKey.clear();
    user::ScopedFilter watch(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message == WM_KEYDOWN)
            shiftAtKey.emplace_back(UINT(c.wParam), (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return std::nullopt;
    });
    driver->KeyDown(VK_SHIFT);
    driver->PressKey('A');
    driver->KeyUp(VK_SHIFT);
    driver->PressKey('B');
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 1);   // read as the driver fed it: not yet
    driver->Pump();
    // All the events were queued before Pump, with Shift released by then, yet 'A' still sees
    // Shift down and 'B' sees it up. Each message therefore carries the key state of its own
    // moment.
    EXPECT_EQ(shiftAtKey, (std::vector<std::pair<UINT, bool>>{{VK_SHIFT, true}, {'A', true}, {'B', false}}));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

    // Alt makes system keys; Ctrl+letter gives a control character.
    Log().clear();
    driver->PressKey('X', user::ModAlt);
    driver->PressKey('C', user::ModCtrl);
    driver->Pump();
    // The modifier sends a key-down of its own, which is why each combination shows two key-downs
    // before its character.
    EXPECT_EQ(Seq(false, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR}),
              (Strings{"SYSKEYDOWN", "SYSKEYDOWN", "SYSCHAR", "KEYDOWN", "KEYDOWN", "CHAR"}));
    // Ctrl+C gives 3 because C is the third letter.
    EXPECT_EQ(Of(WM_CHAR)[0].wp, 3u);
    EXPECT_EQ(Of(WM_SYSCHAR)[0].wp, WPARAM('x'));
    // Entry 0 is the Alt key itself and entry 1 is X. Bit 29 says that Alt was held.
    EXPECT_TRUE(Of(WM_SYSKEYDOWN)[1].lp & (LPARAM(1) << 29));
}

TEST_F(InputTest, FocusMessages)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top);
    HWND other = Make("other", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50);
    driver->Pump();
    SetFocus(a);
    Log().clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(Seq(true, {WM_SETFOCUS, WM_KILLFOCUS}), (Strings{"a:KILLFOCUS", "b:SETFOCUS"}));
    auto kill = Of(WM_KILLFOCUS);
    // Each of the two messages names the other window in wParam: the loser learns who gains the
    // focus, the gainer who lost it.
    EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wp), b);
    EXPECT_EQ(reinterpret_cast<HWND>(Of(WM_SETFOCUS)[0].wp), a);

    // Focusing a window of another top-level window activates that one first.
    Log().clear();
    SetFocus(other);
    // The full order matters here: top is deactivated, b loses the focus, and only then is the
    // other window activated and given the focus.
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Seq(true, {WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE}),
              (Strings{"top:NCACTIVATE", "top:ACTIVATE", "b:KILLFOCUS", "other:NCACTIVATE",
                       "other:ACTIVATE", "other:SETFOCUS"}));

    // Clicking an inactive window activates it (WA_CLICKACTIVE).
    Log().clear();
    // The point (150, 150) lies outside both children, so the click hits top itself.
    driver->Click(top, 150, 150);
    driver->Pump();
    EXPECT_EQ(GetActiveWindow(), top);
    auto act = Of(WM_ACTIVATE);
    ASSERT_EQ(act.size(), 2u);
    // Entry 0 is the deactivation of the other window, entry 1 the activation of top. The high
    // word of wParam holds the minimized state, so only the low word is compared.
    EXPECT_EQ(LOWORD(act[1].wp), WA_CLICKACTIVE);

    // Hiding the focused child gives the focus to its parent; disabled windows refuse it.
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetFocus(), top);
    EnableWindow(b, FALSE);
    // The refused call returns null and leaves the focus where it was, as the next check shows.
    EXPECT_EQ(SetFocus(b), nullptr);
    EXPECT_EQ(GetFocus(), top);
    // Keys go to the focus.
    Log().clear();
    driver->PressKey(VK_RETURN);
    driver->Pump();
    EXPECT_EQ(Seq(true, {WM_KEYDOWN}), (Strings{"top:KEYDOWN"}));
}

TEST_F(InputTest, CloseRequestsAndTheSessionComeFromTheScreen)
{
    HWND h = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND keep = Make("keep", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    // Entries in Answers set what a window replies to a message. Replying 0 to WM_CLOSE keeps it
    // from the default handling, which would destroy the window; h has no entry and so is
    // destroyed.
    Answers()[keep][WM_CLOSE] = 0;   // refuses to close
    Answers()[keep][WM_QUERYENDSESSION] = FALSE;
    driver->Pump();
    Log().clear();
    driver->QueryEndSession();
    driver->Pump();
    // Both windows are asked, although one of them answers FALSE.
    EXPECT_EQ(Of(WM_QUERYENDSESSION).size(), 2u);
    driver->CloseRequest(keep);
    driver->CloseRequest(h);
    driver->Pump();
    EXPECT_TRUE(IsWindow(keep));
    EXPECT_FALSE(IsWindow(h));
}

}  // namespace
