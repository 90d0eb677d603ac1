// The screen canvas on a private Xvfb: it reads the root window's image, reports the X
// screen's size, and what it draws shows on the screen through its topmost window.
#include <gtest/gtest.h>

#include <vector>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::PumpUntil;

namespace {

std::uint32_t RootPixel(Display* dpy, int x, int y)
{
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img)
        return 0xFFFFFFFFu;
    const std::uint32_t p = std::uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

TEST(DesktopX11, ReadsTheRootWindowAndShowsWhatItDraws)
{
    usertest::Xvfb server;
    if (server.display().empty())
        VN_SKIP_WITHOUT("Xvfb");
    user::Shutdown();
    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    // The root window painted a known colour by another client.
    const Window root = DefaultRootWindow(dpy);
    XSetWindowBackground(dpy, root, 0x336699);
    XClearWindow(dpy, root);
    XSync(dpy, False);
    ASSERT_EQ(RootPixel(dpy, 300, 300), 0x336699u);
    // A form below the screen canvas's window.
    TForm form(nullptr);
    form.BorderStyle = bsNone;
    form.Color = clLime;
    form.SetBounds(200, 200, 80, 60);
    int downs = 0;
    form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Showing.get() && RootPixel(dpy, 230, 230) == 0x00FF00u; }));
    // And a window of another client, which only the X server can route to.
    const Window other = XCreateSimpleWindow(dpy, root, 400, 400, 50, 50, 0, 0, 0xFFFF00);
    XSetWindowAttributes xa {};
    xa.override_redirect = True;
    XChangeWindowAttributes(dpy, other, CWOverrideRedirect, &xa);
    XSelectInput(dpy, other, ButtonPressMask);
    XMapWindow(dpy, other);
    XSync(dpy, False);
    {
        TvDesktop desk;
        EXPECT_EQ(desk.Width, 1600);
        EXPECT_EQ(desk.Height, 1200);
        EXPECT_EQ(desk.GetPixel(300, 300), TColor(0x996633));
        EXPECT_EQ(desk.GetPixel(1599, 1199), TColor(0x996633));
        desk.Brush->Color = clRed;
        desk.FillRect(TRect { 10, 10, 60, 40 });
        EXPECT_TRUE(PumpUntil([&] { return RootPixel(dpy, 20, 20) == 0xFF0000u; }));
        // The rest of the screen shows the picture it was made from.
        EXPECT_EQ(RootPixel(dpy, 300, 300), 0x336699u);
        // The pointer passes through the drawing window, which covers the form, to it.
        if (usertest::FindProgram("xdotool")) {
            EXPECT_EQ(RootPixel(dpy, 230, 230), 0x00FF00u);   // the form, in the picture
            EXPECT_EQ(usertest::RunProgram({ "xdotool", "mousemove", "230", "230", "click", "1" }), 0);
            EXPECT_TRUE(PumpUntil([&] { return downs == 1; }));
            EXPECT_EQ(usertest::RunProgram({ "xdotool", "mousemove", "420", "420", "click", "1" }), 0);
            XEvent ev;
            EXPECT_TRUE(PumpUntil([&] { return XCheckWindowEvent(dpy, other, ButtonPressMask, &ev) == True; }));
        }
    }
    EXPECT_TRUE(PumpUntil([&] { return RootPixel(dpy, 20, 20) == 0x336699u; }));
    form.Hide();
    XDestroyWindow(dpy, other);
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();
}

}  // namespace
