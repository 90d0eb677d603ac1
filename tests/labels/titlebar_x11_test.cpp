// The title-bar switch in a real X window on a private Xvfb, which runs no window
// manager: what the library tells one (the Motif decorations) and the geometry it
// sets. Hiding the caption asks for a border without a title and keeps the X window
// (the client area) the same size; showing it asks for every decoration again. With
// the caption hidden, xdotool drags the form by its client area: with the library's own
// move loop, and through _NET_WM_MOVERESIZE where a window manager offers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/user/user.h"
#include "labels/titlebar.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include <X11/Xatom.h>
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::Xdotool;
using usertest::PumpUntil;

namespace {


// The decorations field of _MOTIF_WM_HINTS (1 all, 2 border, 4 resize handles), -1
// without the property.
long MotifDecorations(Display* dpy, Window w)
{
    Atom hints = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long out = -1;
    if (XGetWindowProperty(dpy, w, hints, 0, 5, False, AnyPropertyType, &type, &format, &n, &after,
                           &data) == Success &&
        data && format == 32 && n >= 3)
        out = reinterpret_cast<long*>(data)[2];
    if (data)
        XFree(data);
    return out;
}

struct Geometry {
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
};

Geometry Geom(Display* dpy, Window w)
{
    Geometry g;
    Window root = 0, child = 0;
    unsigned border = 0, depth = 0;
    XGetGeometry(dpy, w, &root, &g.x, &g.y, &g.w, &g.h, &border, &depth);
    XTranslateCoordinates(dpy, w, root, 0, 0, &g.x, &g.y, &child);
    return g;
}

TEST(TitleBarX11, SwitchingTellsTheWindowManagerAndKeepsTheClientArea)
{
    usertest::Xvfb server;
    if (server.display().empty())
        VN_SKIP_WITHOUT("Xvfb");
    if (!usertest::FindProgram("xdotool"))
        VN_SKIP_WITHOUT("xdotool");

    user::Shutdown();
    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 320, 240);
        auto* title = new TvTitleBar(form.get());
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->Showing.get(); }));
        usertest::Settle(200);
        const Window w = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(form->Handle)));
        XSync(dpy, False);
        EXPECT_EQ(MotifDecorations(dpy, w), 1);
        const Geometry shown = Geom(dpy, w);

        title->SetTitleBar(false);
        usertest::Settle(200);
        XSync(dpy, False);
        EXPECT_EQ(MotifDecorations(dpy, w), 2 | 4);   // border and resize handles, no title
        const Geometry hidden = Geom(dpy, w);
        EXPECT_EQ(hidden.w, shown.w);
        EXPECT_EQ(hidden.h, shown.h);
        // The window rectangle lost the caption: the client area starts that much higher.
        EXPECT_EQ(hidden.x, shown.x);
        EXPECT_EQ(hidden.y, shown.y - GetSystemMetrics(SM_CYCAPTION));

        // Without the caption the client area moves the form.
        POINT p{20, 20};
        ClientToScreen(form->Handle, &p);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "mousedown",
                           "1"}),
                  0);
        usertest::Settle(100);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x + 30), std::to_string(p.y + 20)}), 0);
        usertest::Settle(100);
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        EXPECT_TRUE(PumpUntil([&] {
            XSync(dpy, False);
            const Geometry g = Geom(dpy, w);
            return g.x == hidden.x + 30 && g.y == hidden.y + 20;
        }));
        const Geometry moved = Geom(dpy, w);

        // Where a window manager offers _NET_WM_MOVERESIZE, the press hands the move to it.
        const Window root = DefaultRootWindow(dpy);
        Atom supported = XInternAtom(dpy, "_NET_SUPPORTED", False);
        Atom moveresize = XInternAtom(dpy, "_NET_WM_MOVERESIZE", False);
        XChangeProperty(dpy, root, supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&moveresize), 1);
        XSelectInput(dpy, root, SubstructureNotifyMask);
        XSync(dpy, False);
        p = POINT{40, 30};
        ClientToScreen(form->Handle, &p);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "mousedown",
                           "1"}),
                  0);
        bool asked = false;
        long action = -1, button = -1;
        PumpUntil([&] {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type == ClientMessage && ev.xclient.message_type == moveresize &&
                    ev.xclient.window == w) {
                    asked = true;
                    action = ev.xclient.data.l[2];
                    button = ev.xclient.data.l[3];
                }
            }
            return asked;
        });
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        EXPECT_TRUE(asked);
        EXPECT_EQ(action, 8);   // move
        EXPECT_EQ(button, 1);
        XDeleteProperty(dpy, root, supported);
        XSelectInput(dpy, root, NoEventMask);
        XSync(dpy, False);
        usertest::Settle(100);

        title->SetTitleBar(true);
        usertest::Settle(200);
        XSync(dpy, False);
        EXPECT_EQ(MotifDecorations(dpy, w), 1);
        const Geometry back = Geom(dpy, w);
        EXPECT_EQ(back.w, shown.w);
        EXPECT_EQ(back.h, shown.h);
        EXPECT_EQ(back.y, moved.y + GetSystemMetrics(SM_CYCAPTION));
    }
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();
}

}  // namespace
