// Painting: update regions, WM_PAINT coalescing and priority, erasing, clipping of
// window DCs, locked windows and the screen DC.
#include <filesystem>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace {

// Checks when windows receive WM_PAINT and WM_ERASEBKGND and which pixels their drawing may reach.
// The usual path is to create windows, pump so that the first paint is out of the way, clear the
// shared log, cause a change, pump again, and compare the logged messages or the pixels of the
// top-level surface. The moment of clearing matters, because the expectations cover whatever has
// gathered in the log since then. FillProc paints each window in its own colour, so a pixel tells
// which window drew it.
class PaintTest : public UserTest {};

// Fills the update area of a window with a colour named by its GWL_USERDATA.
LRESULT FillProc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    Log().push_back(Rec{h, m, wp, lp});
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        COLORREF c = COLORREF(GetWindowLongPtr(h, GWL_USERDATA));
        // All bits set means "paint nothing". BeginPaint and EndPaint still run around it, so the
        // update region is validated and WM_PAINT does not come again.
        if (c != 0xFFFFFFFFu) {
            HBRUSH br = CreateSolidBrush(c);
            // Far larger than the windows that use this procedure, so the clipping of the paint DC
            // alone decides which pixels change.
            RECT all{-1000, -1000, 1000, 1000};
            FillRect(dc, &all, br);
            DeleteObject(br);
        }
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

// Takes the top-level window even for a child's pixels, because a child draws into its parent's
// surface. x and y are surface coordinates, equal to client coordinates for the borderless popups
// here.
std::uint32_t Pixel(HWND top, int x, int y) { return user::WindowSurface(top)->Row(y)[x]; }

TEST_F(PaintTest, PaintIsCoalescedAndComesAfterPostedMessages)
{
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    driver->Pump();
    Log().clear();
    RECT a{0, 0, 10, 10};
    RECT b{50, 50, 60, 70};
    // Two separate rectangles with no erase wanted. They must lead to one WM_PAINT, which comes
    // after the WM_USER posted later.
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    PostMessage(h, WM_USER, 0, 0);
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(h, &upd, FALSE));
    // GetUpdateRect gives the bounding box of the region: (0,0,10,10) joined with (50,50,60,70) is
    // (0,0,60,70), though the area between them was never invalidated.
    EXPECT_EQ(upd, (RECT{0, 0, 60, 70}));
    driver->Pump();
    EXPECT_EQ(Seq(false, {WM_USER, WM_PAINT, WM_ERASEBKGND}), (Strings{"USER", "PAINT"}));
    EXPECT_FALSE(GetUpdateRect(h, &upd, FALSE));

    // Validating removes what was asked for; nothing left means no WM_PAINT.
    Log().clear();
    InvalidateRect(h, &a, TRUE);
    ValidateRect(h, nullptr);
    driver->Pump();
    EXPECT_TRUE(Of(WM_PAINT).empty());

    // Hidden windows keep their update region until shown.
    ShowWindow(h, SW_HIDE);
    // The window is already hidden here, so the pump must not deliver a paint for it.
    InvalidateRect(h, nullptr, FALSE);
    Log().clear();
    driver->Pump();
    EXPECT_TRUE(Of(WM_PAINT).empty());
}

TEST_F(PaintTest, EraseOnlyWhenAskedFor)
{
    struct Case {
        const char* name;
        std::vector<BOOL> erases;
        bool erased;
    };
    // A request to erase sticks until the next paint: TRUE followed by FALSE still erases, and the
    // order of the two makes no difference.
    const Case cases[] = {
        {"no erase", {FALSE}, false},
        {"erase", {TRUE}, true},
        {"no erase, then erase", {FALSE, TRUE}, true},
        {"erase, then no erase", {TRUE, FALSE}, true},
    };
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    driver->Pump();
    // The cases share one window. The pump at the end of each pass uses up its update region, so
    // the next case starts with nothing pending.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        for (BOOL e : c.erases)
            InvalidateRect(h, nullptr, e);
        driver->Pump();
        EXPECT_EQ(Of(WM_ERASEBKGND).size(), c.erased ? 1u : 0u);
        EXPECT_EQ(Of(WM_PAINT).size(), 1u);
    }
    // The class brush erases: COLOR_WINDOW is white; paint something else first.
    HDC dc = GetDC(h);
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(h, dc);
    // Read without pumping: drawing through a window DC is in the surface as soon as the DC is
    // released.
    EXPECT_EQ(Pixel(h, 5, 5), 0x000000u);
    InvalidateRect(h, nullptr, TRUE);
    driver->Pump();
    EXPECT_EQ(Pixel(h, 5, 5), 0xFFFFFFu);
}

TEST_F(PaintTest, ChildrenClippedUnderClipChildren)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = FillProc;
    wc.lpszClassName = "Fill";
    ASSERT_TRUE(RegisterClass(&wc));
    for (bool clip : {true, false}) {
        SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no WS_CLIPCHILDREN");
        HWND top = Make("top", WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0), 0, 0, 100, 100,
                        nullptr, 0, "Fill");
        // Set before the first pump. Until then the user data is 0, which FillProc would paint as
        // black.
        SetWindowLongPtr(top, GWL_USERDATA, LONG_PTR(RGB(255, 0, 0)));
        HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, 0, "Fill");
        SetWindowLongPtr(child, GWL_USERDATA, LONG_PTR(0xFFFFFFFFu));   // paints nothing
        driver->Pump();
        EXPECT_EQ(Pixel(top, 5, 5), 0xFF0000u);
        // The child covers 10..30 both ways and paints nothing itself. With WS_CLIPCHILDREN the
        // parent's red leaves that square white; without the style the red runs through it.
        EXPECT_EQ(Pixel(top, 15, 15), clip ? 0xFFFFFFu : 0xFF0000u);
        // The child's DC never leaves the child, and a parent's GetDC follows the style.
        HDC dc = GetDC(child);
        // In the child's coordinates this reaches from -50 to 200, which is -40 to 210 in the
        // parent, so it would cover the whole parent if the DC did not clip it.
        RECT big{-50, -50, 200, 200};
        FillRect(dc, &big, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(child, dc);
        EXPECT_EQ(Pixel(top, 15, 15), 0x000000u);
        // The columns just outside the child: 9 is the last before its left edge at 10, and 30 is
        // the first after its width of 20.
        EXPECT_EQ(Pixel(top, 9, 15), 0xFF0000u);
        EXPECT_EQ(Pixel(top, 30, 15), 0xFF0000u);
        dc = GetDC(top);
        FillRect(dc, &big, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(top, dc);
        // The same oversized white fill through the parent's DC: the black child survives only
        // when the parent clips its children.
        EXPECT_EQ(Pixel(top, 15, 15), clip ? 0x000000u : 0xFFFFFFu);
        // Takes the child along, so the next pass starts with new windows. The class stays
        // registered, which is why it is registered outside the loop.
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncovered)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = FillProc;
    wc.lpszClassName = "Fill";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND top = Make("top", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, nullptr, 0, "Fill");
    SetWindowLongPtr(top, GWL_USERDATA, LONG_PTR(RGB(0, 0, 255)));
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, 0, "Fill");
    SetWindowLongPtr(child, GWL_USERDATA, LONG_PTR(RGB(0, 255, 0)));
    driver->Pump();
    EXPECT_EQ(Pixel(top, 15, 15), 0x00FF00u);
    Log().clear();
    // The child goes from 10..30 to 50..70. Pixel (15,15) is uncovered and must turn to the
    // parent's blue, while (55,55) turns to the child's green.
    MoveWindow(child, 50, 50, 20, 20, TRUE);
    driver->Pump();
    EXPECT_EQ(Pixel(top, 15, 15), 0x0000FFu);
    EXPECT_EQ(Pixel(top, 55, 55), 0x00FF00u);
    // The parent and the child each painted once.
    auto paints = Of(WM_PAINT);
    ASSERT_EQ(paints.size(), 2u);
}

TEST_F(PaintTest, LockedWindowDoesNotPaintOthersDo)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    driver->Pump();
    ASSERT_TRUE(LockWindowUpdate(a));
    // The refused call must leave the lock on a in place, since the rest of the test depends on
    // it.
    EXPECT_FALSE(LockWindowUpdate(b));   // one at a time
    Log().clear();
    InvalidateRect(a, nullptr, TRUE);
    InvalidateRect(b, nullptr, TRUE);
    driver->Pump();
    EXPECT_EQ(Seq(true, {WM_PAINT}), (Strings{"b:PAINT"}));
    // A locked window still hands out a DC. The black fill runs without effect, and the pixel
    // keeps the white from the first paint.
    HDC dc = GetDC(a);
    RECT r{0, 0, 50, 50};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(a, dc);
    EXPECT_EQ(Pixel(a, 1, 1), 0xFFFFFFu);   // drawing on a locked window is dropped
    Log().clear();
    // The invalidation made under the lock was kept, not lost: a paints now without being
    // invalidated again, and b, already painted, does not.
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    driver->Pump();
    EXPECT_EQ(Seq(true, {WM_PAINT}), (Strings{"a:PAINT"}));
}

TEST_F(PaintTest, UpdateLocksArePerWindowAndNest)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, a);
    driver->Pump();
    EXPECT_FALSE(user::UnlockUpdate(a));   // no lock to give back
    ASSERT_TRUE(user::LockUpdate(a));
    // Locks are counted per window, so a now needs two UnlockUpdate calls before it paints.
    ASSERT_TRUE(user::LockUpdate(a));      // nested
    {
        // Held only to the closing brace. The pump right after the block therefore paints b, while
        // a stays locked.
        user::ScopedUpdateLock other(b);   // another window at the same time
        EXPECT_TRUE(other.Locked());
        EXPECT_TRUE(LockWindowUpdate(a));  // the classic lock is apart
        EXPECT_TRUE(LockWindowUpdate(nullptr));
        Log().clear();
        InvalidateRect(a, nullptr, TRUE);
        InvalidateRect(b, nullptr, TRUE);
        driver->Pump();
        EXPECT_TRUE(Seq(true, {WM_PAINT}).empty());
        // The lock on a reaches its children: surface pixel (6,6) is (1,1) in the child at (5,5),
        // and the fill must not show there.
        HDC dc = GetDC(child);
        RECT r{0, 0, 10, 10};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(child, dc);
        EXPECT_EQ(Pixel(a, 6, 6), 0xFFFFFFu);   // dropped: the parent is locked
        // Cleared while b is still locked, so a paint sent directly by the unlocking would be
        // counted as well.
        Log().clear();
    }
    driver->Pump();
    EXPECT_EQ(Seq(true, {WM_PAINT}), (Strings{"b:PAINT"}));
    EXPECT_TRUE(user::UnlockUpdate(a));
    Log().clear();
    driver->Pump();
    EXPECT_TRUE(Seq(true, {WM_PAINT}).empty());   // one lock left
    EXPECT_TRUE(user::UnlockUpdate(a));
    driver->Pump();
    // Invalidating a also covered its child, as a has no WS_CLIPCHILDREN. Both updates waited for
    // the last unlock, and the parent paints before the child.
    EXPECT_EQ(Seq(true, {WM_PAINT}), (Strings{"a:PAINT", "child:PAINT"}));
    // A window's locks go with it.
    ASSERT_TRUE(user::LockUpdate(b));
    DestroyWindow(b);
    // The handle is stale by now, so the lock taken before DestroyWindow can no longer be given
    // back.
    EXPECT_FALSE(user::UnlockUpdate(b));
}

TEST_F(PaintTest, RedrawWindowFlags)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top);
    driver->Pump();
    struct Case {
        const char* name;
        UINT flags;
        Strings expected;   // sent before RedrawWindow returns
    };
    const Case cases[] = {
        {"invalidate only", RDW_INVALIDATE, {}},
        {"update now", RDW_INVALIDATE | RDW_UPDATENOW, {"top:PAINT", "child:PAINT"}},
        {"update now, no children", RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN, {"top:PAINT"}},
        {"erase now", RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN, {"top:ERASEBKGND"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        RedrawWindow(top, nullptr, nullptr, c.flags);
        // Compared before the pump, so only messages sent inside RedrawWindow count. For
        // RDW_INVALIDATE alone that is none, as its paint waits for the queue.
        EXPECT_EQ(Seq(true, {WM_PAINT, WM_ERASEBKGND}), c.expected);
        driver->Pump();
        // Both windows are validated so that no update region is carried into the next case.
        ValidateRect(top, nullptr);
        ValidateRect(child, nullptr);
    }
    // UpdateWindow paints at once.
    InvalidateRect(child, nullptr, FALSE);
    Log().clear();
    // Only the child is invalid, yet updating the parent paints it. The parent has nothing to
    // update and gets no WM_PAINT.
    UpdateWindow(top);
    EXPECT_EQ(Seq(true, {WM_PAINT}), (Strings{"child:PAINT"}));
}

TEST_F(PaintTest, ScreenDCDrawsOnTheHeadlessScreen)
{
    HDC dc = GetDC(nullptr);
    ASSERT_TRUE(dc);
    SetPixel(dc, 3, 4, RGB(1, 2, 3));
    ReleaseDC(nullptr, dc);
    // A COLORREF holds red in its low byte, so RGB(1, 2, 3) is 0x030201, while the surface holds
    // red on top: 0x010203.
    EXPECT_EQ(gdi::ScreenSurface()->Row(4)[3], 0x010203u);
    EXPECT_EQ(driver->ScreenPixel(3, 4), 0x010203u);
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    driver->Pump();
    EXPECT_EQ(driver->ScreenPixel(3, 4), 0xFFFFFFu);   // the window covers it
    DestroyWindow(h);
    // The screen's own pixel was covered, not overwritten, and shows again without a pump.
    EXPECT_EQ(driver->ScreenPixel(3, 4), 0x010203u);
}

TEST_F(PaintTest, DamageIsPresentedOnce)
{
    HWND h = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    driver->Pump();
    const auto* st = driver->Backend()->State(user::NativeWindow(h));
    ASSERT_TRUE(st);
    // Creating the window has already presented it, so the test counts from here. st is read again
    // after later pumps and must keep pointing at the live state.
    int before = st->presents;
    HDC dc = GetDC(h);
    SetPixel(dc, 10, 20, 0);
    SetPixel(dc, 30, 25, 0);
    ReleaseDC(h, dc);
    driver->Pump();
    EXPECT_EQ(st->presents, before + 1);
    // Both pixels go out as one bounding box with exclusive right and bottom edges: x 10 and 30
    // give 10..31, y 20 and 25 give 20..26.
    EXPECT_EQ(st->lastPresent, (RECT{10, 20, 31, 26}));
    driver->Pump();
    EXPECT_EQ(st->presents, before + 1);
}

}  // namespace

namespace {

TEST_F(PaintTest, FrameAndScreenshots)
{
    HWND h = Make("Caption text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 200, 120);
    driver->Pump();
    std::string dir = VN_TEST_OUT_DIR;
    std::filesystem::create_directories(dir);
    std::string err;
    ASSERT_TRUE(driver->SaveWindow(h, dir + "/user_frame.png", &err)) << err;
    ASSERT_TRUE(driver->SaveScreen(dir + "/user_screen.png", &err)) << err;
    gdi::Surface* s = user::WindowSurface(h);
    // Active caption bar, the face-coloured frame, the window-coloured client area.
    EXPECT_EQ(s->Row(10)[150], gdi::PixelFromColor(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(s->Row(60)[2], gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(s->Row(60)[100], gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
    // The window stands at (20,30), so surface pixel (150,10) is screen pixel (170,40).
    EXPECT_EQ(driver->ScreenPixel(20 + 150, 30 + 10), s->Row(10)[150]);
    // Deactivating repaints the caption in the inactive colour.
    HWND other = Make("other", WS_POPUP | WS_VISIBLE, 500, 500, 10, 10);
    driver->Pump();
    EXPECT_EQ(s->Row(10)[150], gdi::PixelFromColor(GetSysColor(COLOR_INACTIVECAPTION)));
    (void)other;
}

}  // namespace
