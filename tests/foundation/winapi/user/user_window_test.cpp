// Windows: message order of the window's life, styles, the tree, geometry, look-up,
// and the message filters.
#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/winapi/text/text.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace {

// Each test creates Probe windows, acts on them through the window API and checks the logged
// message order, the rectangles or the returned handles. Message order is compared through kLife
// or a shorter filter, so messages outside the list do not count. The filter tests hook in between
// the sender and ProbeProc: a filter that returns a value ends the message there, while an empty
// optional passes it on. Expected numbers rest on the headless metrics, such as a 1024 x 768
// screen and a caption 19 high, which the last test checks directly.
class WindowTest : public UserTest {};

// The filter for exact sequence checks. Adding a message here changes the expected lists of each
// test that uses it.
const std::vector<UINT> kLife = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                 WM_GETMINMAXINFO, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                                 WM_SETFOCUS, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY,
                                 WM_PARENTNOTIFY};

TEST_F(WindowTest, MessageOrderOfCreateShowSizeMoveDestroy)
{
    // Created hidden, so the list below stops at MOVE; showing and activation belong to the first
    // step.
    HWND top = Make("top", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200);
    ASSERT_TRUE(top);
    EXPECT_EQ(Seq(true, kLife),
              (Strings{"top:GETMINMAXINFO", "top:NCCREATE", "top:NCCALCSIZE", "top:CREATE",
                       "top:SIZE", "top:MOVE"}));

    // The steps share one parent and one child and build on the state the step before left behind,
    // so they cannot be reordered or run alone.
    struct Step {
        const char* name;
        std::function<void(HWND)> op;
        Strings expected;
    };
    // Captured by reference, because the second step creates the child and later steps need its
    // handle.
    HWND child = nullptr;
    // The differences carry the meaning. A pure move sends MOVE without NCCALCSIZE, a pure resize
    // NCCALCSIZE and SIZE without MOVE. The top-level resize keeps position (10,20), so it sends
    // no MOVE either, and it asks for GETMINMAXINFO, which the child does not. On destruction
    // DESTROY goes from parent to child, but the child's NCDESTROY comes before the parent's.
    const Step steps[] = {
        {"show top-level", [](HWND h) { ShowWindow(h, SW_SHOW); },
         {"top:SHOWWINDOW", "top:POSCHANGING", "top:GETMINMAXINFO", "top:ACTIVATEAPP",
          "top:NCACTIVATE", "top:ACTIVATE", "top:SETFOCUS", "top:POSCHANGED"}},
        {"create visible child",
         [&](HWND h) { child = Make("child", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, h); },
         {"child:NCCREATE", "child:NCCALCSIZE", "child:CREATE", "child:SIZE", "child:MOVE",
          "top:PARENTNOTIFY", "child:SHOWWINDOW", "child:POSCHANGING", "child:POSCHANGED"}},
        {"move child", [&](HWND) { SetWindowPos(child, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {"child:POSCHANGING", "child:POSCHANGED", "child:MOVE"}},
        {"size child", [&](HWND) { SetWindowPos(child, nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER); },
         {"child:POSCHANGING", "child:NCCALCSIZE", "child:POSCHANGED", "child:SIZE"}},
        {"size top-level", [](HWND h) { MoveWindow(h, 10, 20, 320, 220, TRUE); },
         {"top:POSCHANGING", "top:GETMINMAXINFO", "top:NCCALCSIZE", "top:POSCHANGED", "top:SIZE"}},
        {"hide child", [&](HWND) { ShowWindow(child, SW_HIDE); },
         {"child:SHOWWINDOW", "child:POSCHANGING", "child:POSCHANGED"}},
        {"destroy top-level",
         [](HWND h) { DestroyWindow(h); },
         {"top:POSCHANGING", "top:NCACTIVATE", "top:ACTIVATE", "top:KILLFOCUS", "top:ACTIVATEAPP",
          "top:POSCHANGED", "top:DESTROY", "child:DESTROY", "child:NCDESTROY", "top:NCDESTROY"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Log().clear();
        s.op(top);
        EXPECT_EQ(Seq(true, kLife), s.expected);
    }
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, CreationCanBeRefused)
{
    WNDCLASS wc{};
    wc.lpszClassName = "Refuse";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        Log().push_back(Rec{h, m, wp, lp});
        // Returning -1 from WM_CREATE cancels the creation. SIZE and MOVE are then missing from
        // the sequence, but DESTROY and NCDESTROY still come, so cleanup code in a procedure runs.
        if (m == WM_CREATE)
            return -1;
        return DefWindowProc(h, m, wp, lp);
    };
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_EQ(CreateWindowEx(0, "Refuse", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
    EXPECT_EQ(Seq(false, kLife), (Strings{"NCCREATE", "NCCALCSIZE", "CREATE", "DESTROY", "NCDESTROY"}));
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // Refused because a WS_CHILD window needs a parent.
    EXPECT_EQ(CreateWindowEx(0, "Probe", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_FALSE(UnregisterClass("NoSuchClass", nullptr));
}

TEST_F(WindowTest, SizesKeepToTheSideLimitAndThePixelBudget)
{
    // Sides are clamped to 32767; a top-level window beyond the pixel budget is refused
    // before it exists, a child (drawing into its parent's pixels) is not.
    HWND wide = Make("wide", WS_POPUP, 0, 0, INT_MAX, 100);
    ASSERT_NE(wide, nullptr);
    RECT r;
    GetWindowRect(wide, &r);
    EXPECT_EQ(r, (RECT{0, 0, 32767, 100}));
    HWND child = Make("child", WS_CHILD, INT_MAX, INT_MAX, INT_MAX, INT_MAX, wide);
    ASSERT_NE(child, nullptr);
    GetWindowRect(child, &r);
    // Position plus the clamped side would overflow an int, so the far edges stop at INT_MAX
    // instead of wrapping to negative values. ClientToScreen below saturates the same way.
    EXPECT_EQ(r, (RECT{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    POINT p{INT_MAX, INT_MAX};
    ClientToScreen(child, &p);
    EXPECT_EQ(p, (POINT{INT_MAX, INT_MAX}));
    HWND big = Make("big", WS_CHILD, 0, 0, INT_MAX, INT_MAX, wide);
    // As a child it needs no pixels of its own, whatever its size. Becoming top-level would
    // require a surface of 32767 x 32767, so the change is refused and the old parent stays.
    EXPECT_EQ(SetParent(big, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(GetParent(big), wide);

    const std::size_t windows = Log().size();
    // 30000 is within the side limit, but 30000 x 30000 is 900 million pixels. The other two are
    // first cut to 32767, which still gives over a billion.
    for (int side : {30000, 100000, INT_MAX}) {
        // Reset on each pass, so an error code left by the pass before cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(CreateWindowEx(0, "Probe", "", WS_POPUP, 0, 0, side, side, nullptr, nullptr,
                                 nullptr, nullptr),
                  nullptr)
            << side;
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY) << side;
    }
    EXPECT_EQ(Log().size(), windows) << "a refused window sends no messages";
    // A refused resize leaves the old rectangle untouched, and the window still accepts a
    // reasonable size afterwards.
    EXPECT_FALSE(SetWindowPos(wide, nullptr, 0, 0, 30000, 30000, SWP_NOMOVE | SWP_NOZORDER));
    GetWindowRect(wide, &r);
    EXPECT_EQ(r, (RECT{0, 0, 32767, 100}));
    EXPECT_TRUE(SetWindowPos(wide, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER));
    DestroyWindow(wide);
}

TEST_F(WindowTest, GeometryFollowsTheFrameStyles)
{
    struct Case {
        const char* name;
        DWORD style;
        DWORD ex;
        RECT client;   // inside a 200 x 100 window
    };
    // The client edges add up from the parts. Caption: 3 of frame plus 19 of caption gives top 22.
    // Overlapped: the sizing frame is 4, so 4 + 19 = 23. Tool window: its caption is 15 high, so 3
    // + 15 = 18. Scroll bars take 16 each: 200 - 16 = 184 and 100 - 16 = 84.
    const Case cases[] = {
        {"popup", WS_POPUP, 0, {0, 0, 200, 100}},
        {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
        {"caption", WS_POPUP | WS_CAPTION, 0, {3, 22, 197, 97}},
        {"overlapped", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 96}},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 18, 197, 97}},
        {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 184, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = Make(c.name, c.style, 30, 40, 200, 100, nullptr, c.ex);
        RECT wr, cr;
        GetWindowRect(h, &wr);
        GetClientRect(h, &cr);
        EXPECT_EQ(wr, (RECT{30, 40, 230, 140}));
        // GetClientRect starts at zero, so just the size is left: 194 x 75 in the caption case.
        // ClientToScreen then supplies the offset that is missing here.
        EXPECT_EQ(cr, (RECT{0, 0, c.client.right - c.client.left, c.client.bottom - c.client.top}));
        POINT p{0, 0};
        ClientToScreen(h, &p);
        EXPECT_EQ(p, (POINT{30 + c.client.left, 40 + c.client.top}));
        RECT adj = c.client;
        // The way back: growing the client rectangle by the same styles must give the full 200 x
        // 100 again, scroll bars included.
        AdjustWindowRectEx(&adj, c.style, FALSE, c.ex);
        EXPECT_EQ(adj, (RECT{0, 0, 200, 100}));
        DestroyWindow(h);
    }
}

TEST_F(WindowTest, TreeHitTestsAndPointMapping)
{
    // On the screen, a covers (110,110)-(210,210), b (130,130)-(160,160), the hidden child
    // (250,110)-(300,160) and the disabled one (310,110)-(360,160). The points tested below are
    // chosen from these.
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
    HWND a = Make("a", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top);
    HWND b = Make("b", WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, a);
    HWND hidden = Make("hidden", WS_CHILD, 150, 10, 50, 50, top);
    HWND disabled = Make("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 210, 10, 50, 50, top);

    EXPECT_EQ(GetParent(b), a);
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_FALSE(IsChild(b, top));
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);   // the first created child is on top
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), hidden);

    EXPECT_EQ(WindowFromPoint(POINT{135, 135}), b);
    EXPECT_EQ(WindowFromPoint(POINT{112, 112}), a);
    EXPECT_EQ(WindowFromPoint(POINT{260, 120}), top);   // hidden child skipped
    EXPECT_EQ(WindowFromPoint(POINT{320, 120}), top);   // disabled child skipped
    EXPECT_EQ(WindowFromPoint(POINT{99, 99}), nullptr);
    // Takes client coordinates of the parent, not screen ones, and unlike WindowFromPoint it also
    // reports hidden and disabled children unless a flag skips them.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{160, 20}), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{160, 20}, CWP_SKIPINVISIBLE), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{220, 20}), disabled);

    POINT p{1, 2};
    MapWindowPoints(b, top, &p, 1);
    // The offsets of both levels add up: (1,2) + (20,20) in a + (10,10) in top = (31,32).
    EXPECT_EQ(p, (POINT{31, 32}));
    p = POINT{0, 0};
    ScreenToClient(b, &p);
    // The client origin of b is at (130,130) on the screen, so screen (0,0) lies that far to its
    // upper left.
    EXPECT_EQ(p, (POINT{-130, -130}));

    // A window region takes its part out of hit testing.
    SetWindowRgn(b, CreateEllipticRgn(0, 0, 30, 30), TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{131, 131}), a);
    EXPECT_EQ(WindowFromPoint(POINT{145, 145}), b);

    SetParent(b, top);
    EXPECT_EQ(GetParent(b), top);
    // A window given a new parent goes to the top of its new siblings, ahead of a, although
    // created children line up at the bottom.
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    EXPECT_EQ(SetParent(top, b), nullptr);   // no cycles
}

TEST_F(WindowTest, StylesAndDataThroughWindowLongs)
{
    HWND h = Make("w", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100, nullptr, WS_EX_TOOLWINDOW);
    EXPECT_EQ(DWORD(GetWindowLongPtr(h, GWL_STYLE)), WS_POPUP | WS_CAPTION | WS_VISIBLE);
    EXPECT_EQ(DWORD(GetWindowLongPtr(h, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);
    Log().clear();
    SetWindowLongPtr(h, GWL_STYLE, LONG_PTR(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(Seq(), (Strings{"STYLECHANGING", "STYLECHANGED"}));
    RECT cr;
    GetClientRect(h, &cr);
    // Still the old client height, 97 - 18 = 79 for a tool window caption: changing the style does
    // not recalculate the frame.
    EXPECT_EQ(cr.bottom, 79);   // the frame follows on SWP_FRAMECHANGED
    // With moving and sizing switched off, the call does nothing but recalculate the frame. The
    // caption is gone by then, so the client area fills the window.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    GetClientRect(h, &cr);
    EXPECT_EQ(cr, (RECT{0, 0, 200, 100}));

    SetWindowLongPtr(h, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(h, GWL_USERDATA), 1234);
    // Replaces the whole value, so the tool window bit set at creation is gone afterwards.
    SetWindowLongPtr(h, GWL_EXSTYLE, WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongPtr(h, GWL_EXSTYLE), LONG_PTR(WS_EX_TOPMOST));

    // Replacing the window procedure still works, and CallWindowProc forwards.
    static WNDPROC saved;
    static int seen;
    seen = 0;
    // SetWindowLongPtr returns the procedure it replaces, which the new one needs for forwarding.
    // The unary plus turns the lambda into a plain function pointer, as the cast does not accept
    // the lambda itself.
    saved = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER)
                ++seen;
            return CallWindowProc(saved, w, m, wp, lp);
        })));
    EXPECT_EQ(saved, &ProbeProc);
    Log().clear();
    SendMessage(h, WM_USER, 0, 0);
    EXPECT_EQ(seen, 1);
    // One entry: ProbeProc still received the message through CallWindowProc, and just once.
    EXPECT_EQ(Seq(), (Strings{"USER"}));
    SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
}

TEST_F(WindowTest, ShowStatesAndVisibility)
{
    HWND h = Make("w", WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
    EXPECT_FALSE(IsWindowVisible(h));
    // ShowWindow reports whether the window was visible before the call, not whether it succeeded.
    EXPECT_FALSE(ShowWindow(h, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(GetActiveWindow(), h);

    ShowWindow(h, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(h));
    RECT r;
    GetWindowRect(h, &r);
    // The 4 pixel frame surrounds the 1024 x 768 work area: 0 - 4, 1024 + 4 and 768 + 4.
    EXPECT_EQ(r, (RECT{-4, -4, 1028, 772}));   // the frame lies outside the work area
    EXPECT_EQ(Of(WM_SIZE).back().wp, SIZE_MAXIMIZED);

    Log().clear();
    ShowWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(h));
    EXPECT_FALSE(IsZoomed(h));
    // Minimised is not hidden: the window keeps its visible state but gives up activation.
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(Of(WM_SIZE).back().wp, SIZE_MINIMIZED);
    EXPECT_EQ(GetActiveWindow(), nullptr);

    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_FALSE(IsZoomed(h));
    GetWindowRect(h, &r);
    // The normal rectangle has survived both maximising and minimising: (50,60) plus 300 x 200.
    // The restore does not go back to the maximised state.
    EXPECT_EQ(r, (RECT{50, 60, 350, 260}));
    EXPECT_EQ(Of(WM_SIZE).back().wp, SIZE_RESTORED);

    // Minimised from the normal state and restored.
    ShowWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(h));
    Log().clear();
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(GetActiveWindow(), h);
    // An assertion that ends the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(Of(WM_SIZE).empty());
    EXPECT_EQ(Of(WM_SIZE).back().wp, SIZE_RESTORED);
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{50, 60, 350, 260}));

    EXPECT_TRUE(ShowWindow(h, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_FALSE(ShowWindow(h, SW_HIDE));
    // Shows the window without activating it, so no window is active afterwards.
    ShowWindow(h, SW_SHOWNA);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(GetActiveWindow(), nullptr);

    // Disabling sends WM_ENABLE and drops the focus.
    SetFocus(h);
    Log().clear();
    // EnableWindow returns whether the window was disabled before: FALSE here, TRUE when it is
    // enabled again at the end.
    EXPECT_FALSE(EnableWindow(h, FALSE));
    EXPECT_FALSE(IsWindowEnabled(h));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Seq(false, {WM_ENABLE, WM_KILLFOCUS}), (Strings{"KILLFOCUS", "ENABLE"}));
    EXPECT_TRUE(EnableWindow(h, TRUE));
}

TEST_F(WindowTest, MinMaxInfoLimitsTheSize)
{
    HWND h = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    // Writes the limits and returns 0, which ends the message before DefWindowProc sees it. The
    // object must live as long as the limits are to apply, so it stays in scope across both moves.
    user::ScopedFilter limit(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_GETMINMAXINFO)
            return std::nullopt;
        auto* mmi = reinterpret_cast<MINMAXINFO*>(c.lParam);
        mmi->ptMinTrackSize = POINT{150, 100};
        mmi->ptMaxTrackSize = POINT{400, 300};
        return 0;
    });
    MoveWindow(h, 0, 0, 50, 50, TRUE);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{0, 0, 150, 100}));
    MoveWindow(h, 0, 0, 900, 900, TRUE);
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{0, 0, 400, 300}));
    auto* hb = driver->Backend();
    const auto* st = hb->State(user::NativeWindow(h));
    ASSERT_TRUE(st);
    // Client sizes: the overlapped frame is 8 wide and 27 high.
    EXPECT_EQ(st->minSize, (SIZE{142, 73}));
    EXPECT_EQ(st->maxSize, (SIZE{392, 273}));
}

TEST_F(WindowTest, TextLookupAndEnumeration)
{
    HWND a = Make("Alpha", WS_POPUP, 0, 0, 10, 10);
    HWND b = Make("Beta", WS_POPUP, 0, 0, 10, 10);
    HWND c1 = Make("c1", WS_CHILD, 0, 0, 5, 5, a);
    HWND c2 = Make("c2", WS_CHILD, 0, 0, 5, 5, c1);
    char buf[16];
    EXPECT_EQ(GetWindowText(a, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Alpha");
    // A buffer of 3 holds two characters and the terminating zero; the return value leaves the
    // zero out.
    EXPECT_EQ(GetWindowText(a, buf, 3), 2);
    EXPECT_STREQ(buf, "Al");
    SetWindowText(b, "Gamma");
    EXPECT_EQ(GetWindowTextLength(b), 5);
    EXPECT_EQ(FindWindow("probe", "Gamma"), b);   // class names ignore case
    EXPECT_EQ(FindWindow(nullptr, "Alpha"), a);
    EXPECT_EQ(FindWindow("Probe", nullptr), b);   // the newest window is on top
    // Class and text must both match, and this window has had another title since SetWindowText.
    EXPECT_EQ(FindWindow("Probe", "Beta"), nullptr);
    EXPECT_EQ(FindWindow("Other", nullptr), nullptr);

    std::vector<HWND> seen;
    // Captures nothing, so it converts to the callback type; the vector travels in the LPARAM.
    // Returning TRUE keeps the enumeration going.
    auto collect = [](HWND h, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
    };
    EnumWindows(collect, reinterpret_cast<LPARAM>(&seen));
    // Top-level windows come from the top down, the newest first, and children are not among them.
    EXPECT_EQ(seen, (std::vector<HWND>{b, a}));
    seen.clear();
    EnumChildWindows(a, collect, reinterpret_cast<LPARAM>(&seen));
    // The enumeration goes below the direct children: c2 belongs to c1, not to a.
    EXPECT_EQ(seen, (std::vector<HWND>{c1, c2}));
    int calls = 0;
    // Returning FALSE stops after the first of two windows, and EnumWindows passes that on as its
    // own result.
    EXPECT_FALSE(EnumWindows([](HWND, LPARAM lp) -> BOOL {
        ++*reinterpret_cast<int*>(lp);
        return FALSE;
    }, reinterpret_cast<LPARAM>(&calls)));
    EXPECT_EQ(calls, 1);
}

// ---- Filters ---------------------------------------------------------------

TEST_F(WindowTest, FiltersRemovedInEveryOrder)
{
    HWND h = Make("w", WS_POPUP, 0, 0, 10, 10);
    std::vector<std::string> trace;
    // The trace is captured by reference to be shared, the name by value because the parameter is
    // gone once the filter runs.
    auto make = [&](std::string name) {
        return [&trace, name](const user::FilterCall&) -> std::optional<LRESULT> {
            trace.push_back(name);
            return std::nullopt;
        };
    };
    // Must start in ascending order, or next_permutation ends before it has produced all six
    // orders.
    std::vector<int> order = {0, 1, 2};
    int perms = 0;
    do {
        SCOPED_TRACE(testing::Message() << "removal order " << order[0] << order[1] << order[2]);
        const char* names[] = {"A", "B", "C"};
        user::FilterId ids[3];
        for (int i = 0; i < 3; ++i)
            ids[i] = user::AddMessageFilter(h, make(names[i]));
        std::vector<bool> alive = {true, true, true};
        // Four sends per order, from three live filters down to none. With removal order 1, 0, 2
        // the traces are C B A, then C A, then C, then nothing. All filters are gone at the end,
        // so the next order starts clean.
        for (int k = 0; k <= 3; ++k) {
            trace.clear();
            Log().clear();
            SendMessage(h, WM_USER, 0, 0);
            Strings expect;
            for (int i = 2; i >= 0; --i)   // newest first
                if (alive[std::size_t(i)])
                    expect.push_back(names[i]);
            EXPECT_EQ(trace, expect);
            EXPECT_EQ(Seq(), (Strings{"USER"}));   // the procedure always gets it
            if (k < 3) {
                EXPECT_TRUE(user::RemoveMessageFilter(h, ids[order[std::size_t(k)]]));
                // Removing the same id again must fail and leave the remaining filters alone.
                EXPECT_FALSE(user::RemoveMessageFilter(h, ids[order[std::size_t(k)]]));
                alive[std::size_t(order[std::size_t(k)])] = false;
            }
        }
        ++perms;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(perms, 6);
}

TEST_F(WindowTest, FiltersConsumeAdjustAndLeaveDuringAMessage)
{
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Consuming stops the message before the procedure.
    user::ScopedFilter eat(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message == WM_USER)
            return 42;
        return std::nullopt;
    });
    Log().clear();
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 42);
    EXPECT_TRUE(Seq().empty());

    // A caption-drag filter asks the rest of the chain and changes its answer.
    user::ScopedFilter caption(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_NCHITTEST)
            return std::nullopt;
        // Runs the older filters and the procedure first and hands back their answer. Screen point
        // (50,50) is client area and becomes caption; (500,50) lies outside the window, so
        // HTNOWHERE passes through unchanged.
        LRESULT r = c.CallNext();
        return r == HTCLIENT ? HTCAPTION : r;
    });
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTCAPTION);
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(500, 50)), HTNOWHERE);

    // A filter that runs the rest and then passes the message on: nothing runs twice.
    user::ScopedFilter peek(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message == WM_USER + 2)
            c.CallNext();
        return std::nullopt;
    });
    Log().clear();
    Answers()[h][WM_USER + 2] = 5;
    // The 5 comes from the procedure by way of CallNext, though the filter itself returns no
    // value.
    EXPECT_EQ(SendMessage(h, WM_USER + 2, 0, 0), 5);
    EXPECT_EQ(Log().size(), 1u);
    peek.Reset();

    // A filter removing itself (and another) while it runs.
    user::FilterId self = 0, other = 0;
    int selfRuns = 0, otherRuns = 0;
    other = user::AddMessageFilter(h, [&](const user::FilterCall&) -> std::optional<LRESULT> {
        ++otherRuns;
        return std::nullopt;
    });
    self = user::AddMessageFilter(h, [&](const user::FilterCall&) -> std::optional<LRESULT> {
        ++selfRuns;
        // The filter removes itself while it is still running and uses its captures afterwards, so
        // removal may not destroy the running callable at once. The other filter is older and
        // would have its turn next; being removed first, it does not run even for this message.
        user::RemoveMessageFilter(h, self);
        user::RemoveMessageFilter(h, other);
        return std::nullopt;
    });
    SendMessage(h, WM_USER + 1, 0, 0);
    SendMessage(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 0);

    // Filters go with their window; removing later is harmless.
    user::FilterId late = user::AddMessageFilter(h, [](const user::FilterCall&) { return std::nullopt; });
    caption.Reset();
    DestroyWindow(h);
    EXPECT_FALSE(user::RemoveMessageFilter(h, late));
    // A destroyed window takes no filters. The result 0 signals failure, so it is not a usable id.
    EXPECT_EQ(user::AddMessageFilter(h, [](const user::FilterCall&) { return std::nullopt; }), 0u);
}

}  // namespace

namespace {

TEST_F(WindowTest, SystemMetricsAndDialogUnits)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work, (RECT{0, 0, 1024, 768}));
    // Later queries follow the backend, so the work area is not fixed at the start of the session.
    driver->Backend()->SetWorkArea(RECT{0, 0, 1024, 740});
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.bottom, 740);

    // The dialog font's average width (over the 52 letters, rounded the dialog
    // manager's way) and height.
    LONG units = GetDialogBaseUnits();
    HDC dc = GetDC(nullptr);
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading, here 11 pixels; a
    // positive one would mean the full cell.
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT f = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE upper, lower;
    GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, &upper);
    GetTextExtentPoint32(dc, "abcdefghijklmnopqrstuvwxyz", 26, &lower);
    // The old font goes back first, because a font may not be deleted while it is selected into a
    // DC.
    SelectObject(dc, old);
    DeleteObject(f);
    ReleaseDC(nullptr, dc);
    // The widths of 52 letters divided by 26 give twice the average; adding 1 and halving rounds
    // it to the nearest pixel. A sum of 338 gives 13, then 14 / 2 = 7, where the true average is
    // 6.5.
    EXPECT_EQ(LOWORD(units), ((upper.cx + lower.cx) / 26 + 1) / 2);
    EXPECT_EQ(HIWORD(units), tm.tmHeight);
    EXPECT_GT(LOWORD(units), 3);
    // The earlier font changes on the screen DC must not influence the result of a second call.
    EXPECT_EQ(GetDialogBaseUnits(), units);
}

}  // namespace
