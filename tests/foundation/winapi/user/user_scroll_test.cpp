// Window scroll bars: ranges and positions, the bar shown and hidden by its range, the
// codes a press on each part sends, auto-repeat on the message clock, dragging the
// thumb, capture lost mid-drag, and the picture of both bars.
#include "tests/foundation/winapi/user/user_test_util.h"

#include "testing/image_testing.h"

using namespace usertest;

namespace {

// A window that scrolls as a list would: it applies every code to its bar.
LRESULT ScrollerProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_VSCROLL || m == WM_HSCROLL) {
        Log().push_back(Rec{h, m, wp, lp});
        int bar = m == WM_VSCROLL ? SB_VERT : SB_HORZ;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(h, bar, &si);
        int pos = si.nPos;
        switch (LOWORD(wp)) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= int(si.nPage); break;
        case SB_PAGEDOWN: pos += int(si.nPage); break;
        case SB_THUMBTRACK: pos = si.nTrackPos; break;
        case SB_TOP: pos = si.nMin; break;
        case SB_BOTTOM: pos = si.nMax; break;
        default: break;
        }
        SetScrollPos(h, bar, pos, TRUE);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

class ScrollTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = ScrollerProc;
        wc.lpszClassName = "Scroller";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1));
        ASSERT_NE(RegisterClass(&wc), 0);
        // 200 x 150 at (100, 100): client 184 x 134, the vertical bar at x 184..200.
        h = Make("s", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 100, 100, 200, 150, nullptr, 0,
                 "Scroller");
        ASSERT_TRUE(h);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
        driver->Pump();
        Log().clear();
    }
    // Screen point of window coordinates.
    void PressAt(int x, int y)
    {
        driver->MoveTo(100 + x, 100 + y);
        driver->Press();
        driver->Pump();
    }
    std::vector<int> Codes(UINT msg = WM_VSCROLL)
    {
        std::vector<int> out;
        for (const Rec& r : Of(msg))
            out.push_back(LOWORD(r.wp));
        return out;
    }
    int Pos(int bar = SB_VERT) { return GetScrollPos(h, bar); }
    HWND h = nullptr;
};

TEST_F(ScrollTest, RangePageAndPositionAreKeptConsistent)
{
    struct Case {
        int min, max;
        UINT page;
        int pos;
        int wantMax;
        UINT wantPage;
        int wantPos;
    } cases[] = {
        {0, 99, 10, 95, 99, 10, 90},      // the last position is max - (page - 1)
        {0, 99, 0, 150, 99, 0, 99},       // no page: up to max
        {10, 20, 50, 0, 20, 11, 10},      // page beyond the range: the range's size
        {5, 1, 0, 3, 5, 0, 5},            // max below min: an empty range at min
        {INT32_MIN, INT32_MAX, 0x40000000u, 0, INT32_MAX, 0x40000000u, 0},
    };
    for (const Case& c : cases) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                      c.min, c.max, c.page, c.pos, 0};
        int got = SetScrollInfo(h, SB_VERT, &si, TRUE);
        SCROLLINFO out{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &out));
        EXPECT_EQ(out.nMax, c.wantMax) << c.min << ".." << c.max;
        EXPECT_EQ(out.nPage, c.wantPage) << c.min << ".." << c.max;
        EXPECT_EQ(out.nPos, c.wantPos) << c.min << ".." << c.max;
        EXPECT_EQ(got, c.wantPos);
    }
    EXPECT_EQ(SetScrollPos(h, SB_VERT, 7, FALSE), 0);
    EXPECT_EQ(Pos(), 7);
    EXPECT_FALSE(SetScrollRange(h, SB_VERT, -2, INT32_MAX, FALSE));
    SCROLLINFO none{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(h, SB_CTL, &none));
    driver->Pump();   // the huge range paints without trouble
}

TEST_F(ScrollTest, RangeThatNoLongerScrollsHidesTheBarAndTheClientGrows)
{
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 184);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 200);
    si.nMax = 30;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
    // With SIF_DISABLENOSCROLL the bar stays, disabled: a press does nothing.
    si.nMax = 5;
    si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
    PressAt(190, 5);
    driver->Release();
    driver->Pump();
    EXPECT_TRUE(Codes().empty());
    // The horizontal bar too, through ShowScrollBar.
    ShowScrollBar(h, SB_HORZ, FALSE);
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.bottom, 150);
}

TEST_F(ScrollTest, EachPartSendsItsCodeThenEndScroll)
{
    // Thumb of 0..99 page 10 over a track of 134 - 32 = 102 pixels: 10 pixels at 16.
    struct Case {
        int x, y;
        int code;
        int pos;   // after the press, as the window applies it
    } cases[] = {
        {190, 5, SB_LINEUP, 0},   // up arrow at 0 stays at 0
        {190, 128, SB_LINEDOWN, 1},
        {190, 100, SB_PAGEDOWN, 11},
        {190, 17, SB_PAGEUP, 1},
    };
    for (const Case& c : cases) {
        Log().clear();
        PressAt(c.x, c.y);
        driver->Release();
        driver->Pump();
        EXPECT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL})) << c.x << "," << c.y;
        EXPECT_EQ(Pos(), c.pos) << c.x << "," << c.y;
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // The horizontal bar: left arrow and page right (no page: square thumb).
    Log().clear();
    PressAt(100, 142);
    driver->Release();
    driver->Pump();
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<int>{SB_PAGERIGHT, SB_ENDSCROLL}));
    EXPECT_TRUE(Codes(WM_VSCROLL).empty());
}

TEST_F(ScrollTest, ArrowRepeatsOnTheClockWhileThePointerStaysOnIt)
{
    PressAt(190, 128);
    EXPECT_EQ(Pos(), 1);
    driver->Advance(399);
    driver->Pump();
    EXPECT_EQ(Pos(), 1);   // the delay first
    driver->Advance(1);
    driver->Pump();
    EXPECT_EQ(Pos(), 2);
    for (int i = 0; i < 3; ++i) {
        driver->Advance(50);
        driver->Pump();
    }
    EXPECT_EQ(Pos(), 5);   // then the rate
    driver->MoveTo(100 + 190, 100 + 60);   // off the arrow: it stops
    driver->Pump();
    driver->Advance(200);
    driver->Pump();
    EXPECT_EQ(Pos(), 5);
    driver->MoveTo(100 + 190, 100 + 129);   // back on: it goes on
    driver->Pump();
    driver->Advance(50);
    driver->Pump();
    EXPECT_EQ(Pos(), 6);
    driver->Release();
    driver->Pump();
    driver->Advance(500);
    driver->Pump();
    EXPECT_EQ(Pos(), 6);
    EXPECT_EQ(Codes().back(), SB_ENDSCROLL);
}

TEST_F(ScrollTest, PageRepeatStopsWhenTheThumbReachesThePointer)
{
    PressAt(190, 60);   // page down, the thumb at 16..26
    for (int i = 0; i < 20; ++i) {
        driver->Advance(400);
        driver->Pump();
    }
    driver->Release();
    driver->Pump();
    // Each page moves the thumb 10 pixels: it stops once its span holds y 60.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(h, SB_VERT, &si);
    int thumbTop = 16 + si.nPos * (102 - 10) / 90;
    EXPECT_LE(thumbTop, 60);
    EXPECT_GT(thumbTop + 10, 60);
}

TEST_F(ScrollTest, ThumbDragTracksThenSetsThePositionOnRelease)
{
    // A window that does not move its bar itself: the drag reports, the caller decides.
    HWND probe = Make("p", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 100, 100, 200);
    SetScrollRange(probe, SB_VERT, 0, 1000, TRUE);   // no page: a 16 pixel thumb at 16
    driver->Pump();
    Log().clear();
    driver->MoveTo(400 + 90, 100 + 20);
    driver->Press();
    driver->Pump();
    EXPECT_EQ(GetCapture(), probe);
    driver->MoveTo(400 + 90, 100 + 20 + 76);   // half of the 152 pixels of room
    driver->Pump();
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(probe, SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, 500);
    EXPECT_EQ(si.nPos, 0);
    driver->MoveTo(400 + 90, 100 + 500);   // past the end: the last position
    driver->Pump();
    driver->Release();
    driver->Pump();
    std::vector<std::pair<int, int>> got;
    for (const Rec& r : Of(WM_VSCROLL))
        got.emplace_back(LOWORD(r.wp), HIWORD(r.wp));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::make_pair(int(SB_THUMBTRACK), 500));
    EXPECT_EQ(got[1], std::make_pair(int(SB_THUMBTRACK), 1000));
    EXPECT_EQ(got[2], std::make_pair(int(SB_THUMBPOSITION), 1000));
    EXPECT_EQ(got[3], std::make_pair(int(SB_ENDSCROLL), 0));
    EXPECT_EQ(GetCapture(), nullptr);

    // Capture taken away mid-drag: the drag ends without a final position.
    Log().clear();
    driver->MoveTo(400 + 90, 100 + 20);
    driver->Press();
    driver->Pump();
    driver->MoveTo(400 + 90, 100 + 60);
    driver->Pump();
    SetCapture(h);
    driver->Release();
    driver->Pump();
    std::vector<int> codes;
    for (const Rec& r : Of(WM_VSCROLL))
        codes.push_back(LOWORD(r.wp));
    EXPECT_EQ(codes, (std::vector<int>{SB_THUMBTRACK, SB_ENDSCROLL}));
    si.fMask = SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(probe, SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, si.nPos);
    ReleaseCapture();
}

TEST_F(ScrollTest, BothBarsLookAsReviewed)
{
    SetScrollPos(h, SB_VERT, 45, TRUE);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 299, 100, 150, 0};
    SetScrollInfo(h, SB_HORZ, &si, TRUE);
    EnableScrollBar(h, SB_HORZ, ESB_DISABLE_RTDN);
    PressAt(190, 128);   // the down arrow held
    gdi::Surface* s = user::WindowSurface(h);
    ASSERT_TRUE(s);
    std::string msg;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/winapi/user/scroll_bars.png",
                                       std::string(VN_TEST_OUT_DIR) + "/user", &msg))
        << msg;
    driver->Release();
    driver->Pump();
}

}  // namespace
