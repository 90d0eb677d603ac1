// The size limits of a form read with a TvMinMax, as the window manager sees them on a
// real X server (a private Xvfb).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"
#include "utilities/minmax.h"

// Xlib last: its macros clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// One X server serves the whole suite, while a test selects the x11 backend anew and opens an Xlib
// connection of its own. The hints are therefore read back as another client of the server gets
// them, not from the backend's own state.
class MinMaxX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new usertest::Xvfb; }
    static void TearDownTestSuite()
    {
        // The user layer is shut down while its server still runs; the other order would take the
        // display away from a backend in use.
        user::Shutdown();
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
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
        // This also runs after a skipped or failed SetUp, so dpy_ may still be null below.
        vcl::DoneApplication();
        user::Shutdown();
        if (dpy_)
            XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }
    // Pumps messages for the full time, with no early return. The poll on the backend's descriptor
    // wakes the loop when X events come in and otherwise gives up after 10 ms, so the end time is
    // noticed.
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
usertest::Xvfb* MinMaxX11Test::server_ = nullptr;

TEST_F(MinMaxX11Test, TheLimitsReachTheWindowManagerAsSizeHints)
{
    std::unique_ptr<vcl::TForm> form(dynamic_cast<vcl::TForm*>(vcl::ReadComponentFromText(
        "object F: TForm\n  Left = 50\n  Top = 50\n  Width = 800\n  Height = 600\n"
        "  object M: TvMinMax\n    MinDragWidth = 300\n    MinDragHeight = 200\n"
        "    MaxDragWidth = 1000\n    MaxDragHeight = 900\n    MaxWidth = 1000\n    MaxHeight = 900\n"
        "  end\nend\n")));
    ASSERT_NE(form, nullptr);
    form->Show();
    Settle();
    // 800 by 600 lies inside 300..1000 and 200..900, so the limits must leave the size alone.
    EXPECT_EQ(form->Width.get(), 800);
    EXPECT_EQ(form->Height.get(), 600);

    HWND h = form->Handle;
    Window xw = XOf(h);
    ASSERT_TRUE(xw);
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    // A client rectangle starts at 0,0, so its right and bottom are its size and the difference is
    // what the frame takes. The form's limits count the frame, the hints do not: a frame 10 wide
    // would turn the minimum of 300 into 290.
    const int ncx = (wr.right - wr.left) - cr.right;
    const int ncy = (wr.bottom - wr.top) - cr.bottom;
    XSizeHints sh{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(dpy_, xw, &sh, &supplied));
    // The min and max fields mean something only when their flag is set.
    ASSERT_TRUE(sh.flags & PMinSize);
    ASSERT_TRUE(sh.flags & PMaxSize);
    EXPECT_EQ(sh.min_width, 300 - ncx);
    EXPECT_EQ(sh.min_height, 200 - ncy);
    EXPECT_EQ(sh.max_width, 1000 - ncx);
    EXPECT_EQ(sh.max_height, 900 - ncy);

    // A changed limit reaches the window manager at once.
    auto* m = dynamic_cast<TvMinMax*>(form->FindComponent("M"));
    // MaxWidth stays at 1000, so the expected 1200 shows that the hint follows the drag limit.
    m->MaxDragWidth = 1200;
    Settle(100);
    ASSERT_TRUE(XGetWMNormalHints(dpy_, xw, &sh, &supplied));
    EXPECT_EQ(sh.max_width, 1200 - ncx);
}

}  // namespace
