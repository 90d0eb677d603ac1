// The screen outline: what the composed screen shows equals DrawFocusRect XORed onto
// it, wherever the frame lies (over windows, over the bare screen, thin frames), and
// moving or hiding it gives the pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/outline.h"
#include "tests/foundation/winapi/user/user_test_util.h"

using namespace usertest;

namespace {

class OutlineTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // A window with a pattern, so that an inverted dot differs from a plain colour.
        win = Make("w", WS_POPUP | WS_VISIBLE, 40, 30, 200, 120);
        HDC dc = GetDC(win);
        for (int x = 0; x < 200; x += 7) {
            HBRUSH b = CreateSolidBrush(RGB(x, 255 - x, (x * 3) & 255));
            RECT r{x, 0, x + 7, 120};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        ReleaseDC(win, dc);
        driver->Pump();
        before = user::ComposedScreen();
    }
    // The composed screen before, with DrawFocusRect(r) drawn on it.
    std::unique_ptr<gdi::Surface> Expected(const RECT& r)
    {
        auto exp = gdi::Surface::Create(before->width, before->height);
        for (int y = 0; y < before->height; ++y)
            for (int x = 0; x < before->width; ++x)
                exp->Row(y)[x] = before->Row(y)[x];
        HDC dc = gdi::CreateSurfaceDC(gdi::DCKind::Screen, nullptr, exp.get(), POINT{0, 0},
                                      std::nullopt);
        DrawFocusRect(dc, &r);
        DeleteDC(dc);
        return exp;
    }
    // The first pixel where the screen differs from want, or "" when none does.
    std::string Diff(const gdi::Surface& want)
    {
        auto got = user::ComposedScreen();
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                if (got->Row(y)[x] != want.Row(y)[x])
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

    HWND win = nullptr;
    std::unique_ptr<gdi::Surface> before;
};

TEST_F(OutlineTest, ScreenEqualsFocusRectDrawnOnItAndIsGivenBack)
{
    struct Case {
        const char* name;
        RECT r;
    } cases[] = {
        {"over the window", RECT{60, 50, 180, 130}},
        {"across the window edge", RECT{10, 11, 101, 96}},
        {"bare screen", RECT{400, 300, 455, 333}},
        {"one pixel high", RECT{50, 60, 90, 61}},
        {"one pixel wide", RECT{70, 40, 71, 99}},
        {"two by two", RECT{81, 41, 83, 43}},
        {"off the screen's left", RECT{-20, 5, 30, 40}},
    };
    user::ScreenOutline outline;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outline.Show(c.r);
        EXPECT_TRUE(outline.Visible());
        EXPECT_EQ(Diff(*Expected(c.r)), "");
    }
    outline.Hide();
    EXPECT_FALSE(outline.Visible());
    EXPECT_EQ(Diff(*before), "");
    // An empty rectangle hides.
    outline.Show(cases[0].r);
    outline.Show(RECT{10, 10, 10, 50});
    EXPECT_FALSE(outline.Visible());
    EXPECT_EQ(Diff(*before), "");
}

TEST_F(OutlineTest, WindowsAreOverrideRedirectPopupsAndGoWithTheOutline)
{
    {
        user::ScreenOutline outline;
        EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);   // made on first showing
        outline.Show(RECT{50, 50, 150, 90});
        EXPECT_EQ(user::ScreenOutlineWindowCount(), 4);
        // Above the window, and never a target of the mouse.
        EXPECT_EQ(GetWindowLong(win, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        HWND top = WindowFromPoint(POINT{50, 50});
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(GetWindowLong(top, GWL_STYLE) & (WS_POPUP | WS_CAPTION), LONG(WS_POPUP));
        EXPECT_NE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_EQ(SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(50, 50)), HTTRANSPARENT);
        // Between the dots the window under shows and is hit.
        EXPECT_EQ(WindowFromPoint(POINT{51, 50}), win);
    }
    EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);
}

}  // namespace
