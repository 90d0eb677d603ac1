// The slide bar in a real X window on a private Xvfb: xdotool drags the thumb and
// presses arrow keys, the value follows, and the screen equals the headless rendering
// of the same state.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "panels/slidebar.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::Xdotool;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;

namespace {

// A form of 200 x 80 client pixels with one bar of 160 x 30 at (20, 20), 0..10.
struct BarForm {
    std::unique_ptr<TForm> form;
    TvSlideBar* bar = nullptr;
    BarForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 240, 140);
        form->SetClientWidth(200);
        form->SetClientHeight(80);
        bar = new TvSlideBar(form.get());
        bar->Parent = form.get();
        bar->SetBounds(20, 20, 160, 30);
        bar->Value = 2;
        form->Show();
    }
};


TEST(SlideBarX11, DragAndArrowKeysMoveTheThumbAndTheScreenEqualsHeadless)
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
    std::vector<std::uint32_t> screen;
    int width = 0, height = 0;
    {
        BarForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        auto at = [&](int x, int y) {
            POINT p{x, y};
            ClientToScreen(f.form->Handle, &p);
            return std::vector<std::string>{std::to_string(p.x), std::to_string(p.y)};
        };
        // The thumb of value 2 covers x 50..60 of the form; its press keeps the value.
        auto press = at(55, 35);
        ASSERT_EQ(Xdotool({"mousemove", press[0], press[1], "mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.bar->Focused(); }));
        EXPECT_EQ(f.bar->Value.get(), 2);
        // Dragged to x 100 of the bar: 100 / 160 of the range rounds to 6.
        auto drag = at(120, 35);
        ASSERT_EQ(Xdotool({"mousemove", drag[0], drag[1]}), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.bar->Value.get() == 6; }));
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        usertest::Settle(200);
        EXPECT_EQ(f.bar->Value.get(), 6);

        ASSERT_EQ(Xdotool({"key", "Right", "Right", "Left", "End", "Page_Down"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.bar->Value.get() == 9; }));
        usertest::Settle(200);

        const RECT client = ClientInSurface(f.form->Handle);
        width = client.right - client.left;
        height = client.bottom - client.top;
        const Window w = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(f.form->Handle)));
        screen = Grab(dpy, w, width, height);
    }
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();

    // The same state, painted headless.
    ASSERT_TRUE(user::SelectBackend("headless"));
    {
        BarForm f;
        f.bar->SetFocus();
        f.bar->Value = 9;
        gdi::Surface* s = RenderForm(f.form.get());
        ASSERT_NE(s, nullptr);
        const RECT client = ClientInSurface(f.form->Handle);
        ASSERT_EQ(client.right - client.left, width);
        ASSERT_EQ(client.bottom - client.top, height);
        std::vector<std::uint32_t> headless = usertest::SurfacePixels(*s, client);
        ASSERT_EQ(screen.size(), headless.size());
        const std::size_t differing = usertest::CountDiffering(screen, headless);
        EXPECT_EQ(differing, 0u) << "of " << screen.size() << " pixels";
    }
    DoneApplication();
    user::Shutdown();
}

}  // namespace
