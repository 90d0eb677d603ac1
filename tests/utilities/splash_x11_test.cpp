// The splash on a real X server (a private Xvfb): a window outside the window
// manager's control, shaped with the Shape extension, showing the headless picture.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "utilities/splash.h"

// Xlib last: its macros clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

// One Xvfb serves the whole suite, while each test starts the x11 backend afresh and opens its own
// Display. Window state is therefore read over a second connection, as another client of the
// server sees it, and not from the backend's own records.
class SplashX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new usertest::Xvfb; }
    static void TearDownTestSuite()
    {
        // The backend is a client of this server, so it is closed before the server goes.
        user::Shutdown();
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        // When the test is skipped here dpy_ stays null, which is why TearDown checks it before
        // closing.
        if (server_->display().empty())
            VN_SKIP_WITHOUT("Xvfb");
        user::Shutdown();
        std::string err;
        ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
        dpy_ = XOpenDisplay(server_->display().c_str());
        ASSERT_TRUE(dpy_);
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        user::Shutdown();
        if (dpy_)
            XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }
    // Pumps messages for the full time, even when the queue runs dry early. The poll sleeps at
    // most 10 ms a round but wakes as soon as the backend's descriptor has input.
    void Settle(int ms = 200)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            MSG m;
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            pollfd p{user::CurrentBackend().EventFd(), POLLIN, 0};
            poll(&p, 1, 10);
        }
    }
    Window XOf(HWND h) { return Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(h))); }

    static usertest::Xvfb* server_;
    Display* dpy_ = nullptr;
};
usertest::Xvfb* SplashX11Test::server_ = nullptr;

TEST_F(SplashX11Test, AShapedUnmanagedWindowShowsTheSplash)
{
    vcl::TForm form(nullptr);
    TvSplashForm s(&form);
    s.Shape = ssCircle;
    s.BitMap.get()->SetSize(40, 20);
    s.BitMap.get()->Canvas->Brush->Color = TColor(clNavy);
    s.BitMap.get()->Canvas->FillRect(vcl::TRect{0, 0, 40, 20});
    s.MakeSplash();
    s.DoSplash();
    Settle();
    const RECT r = s.SplashRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    Window xw = XOf(s.SplashWindow());
    ASSERT_TRUE(xw);
    XWindowAttributes wa{};
    ASSERT_TRUE(XGetWindowAttributes(dpy_, xw, &wa));
    EXPECT_TRUE(wa.override_redirect);
    EXPECT_EQ(wa.map_state, IsViewable);
    EXPECT_EQ(wa.width, w);
    EXPECT_EQ(wa.height, h);

    // The bounding shape is the circle: the centre row is whole, the corners are out.
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(dpy_, xw, ShapeBounding, &count, &ordering);
    ASSERT_TRUE(rects);
    // Right and bottom edges are exclusive: a rectangle at x 3 with width 4 covers columns 3 to 6.
    // The lambda reads rects by reference, so XFree must wait until its last use.
    auto inside = [&](int x, int y) {
        for (int i = 0; i < count; ++i)
            if (x >= rects[i].x && x < rects[i].x + rects[i].width && y >= rects[i].y &&
                y < rects[i].y + rects[i].height)
                return true;
        return false;
    };
    // An unshaped window reports a single rectangle; a curved outline needs many, one for each
    // band of rows of equal width.
    EXPECT_GT(count, 4);
    EXPECT_TRUE(inside(0, h / 2));
    EXPECT_TRUE(inside(w - 1, h / 2));
    EXPECT_TRUE(inside(w / 2, h / 2));
    EXPECT_FALSE(inside(1, 1));
    EXPECT_FALSE(inside(w - 2, h - 2));

    // Its pixels on the screen are the picture drawn for it.
    XImage* img = XGetImage(dpy_, xw, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    ASSERT_TRUE(img);
    gdi::Surface* drawn = user::WindowSurface(s.SplashWindow());
    ASSERT_NE(drawn, nullptr);
    int differing = 0, compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y)) {
                ++compared;
                // Only the low 24 bits, the colour, are compared; the top byte may differ between
                // the server's image and the surface.
                differing += (XGetPixel(img, x, y) & 0xFFFFFF) != (drawn->Row(y)[x] & 0xFFFFFF);
            }
    XDestroyImage(img);
    XFree(rects);
    // Keeps the next check from passing on nothing compared. An ellipse filling the box covers
    // about 78 per cent of it, so half leaves room for rounding.
    EXPECT_GT(compared, w * h / 2);
    EXPECT_EQ(differing, 0);

    s.DoRemove();
    Settle(50);
    EXPECT_EQ(s.SplashWindow(), nullptr);
}

}  // namespace
