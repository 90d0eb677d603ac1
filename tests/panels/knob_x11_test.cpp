// The knob in a real X window on a private Xvfb: xdotool drags it around its centre and
// presses a key, the value follows the mouse mapping, and the screen equals the
// headless rendering of the same state.
#include <gtest/gtest.h>

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "panels/knob.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::Xdotool;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;

namespace {

// A form of 200 x 120 client pixels with an 80 pixel knob at (20, 20), 0..100; its
// centre is (60, 60) in the form.
struct KnobForm {
    std::unique_ptr<TForm> form;
    TvKnob* knob = nullptr;
    KnobForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 240, 160);
        form->SetClientWidth(200);
        form->SetClientHeight(120);
        knob = new TvKnob(form.get());
        knob->Parent = form.get();
        knob->SetBounds(20, 20, 80, 80);
        knob->KnobColor = kcRed;
        form->Show();
    }
};


TEST(KnobX11, DragAroundTheCentreFollowsTheMappingAndTheScreenEqualsHeadless)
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
        KnobForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        auto at = [&](int x, int y) {
            POINT p{x, y};
            ClientToScreen(f.form->Handle, &p);
            return std::vector<std::string>{std::to_string(p.x), std::to_string(p.y)};
        };
        // Pressed left of the centre (180 degrees: 19), then around the top (50) to
        // the right (81), down to the lower right (97) and into the gap below (100).
        auto press = at(35, 60);
        ASSERT_EQ(Xdotool({"mousemove", press[0], press[1], "mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.knob->Focused(); }));
        EXPECT_TRUE(PumpUntil([&] { return f.knob->Value.get() == 19; }));
        struct Step {
            int x, y, value;
        };
        const Step path[] = {{42, 42, 34}, {60, 30, 50}, {78, 42, 66}, {90, 60, 81},
                             {80, 80, 97}, {62, 140, 100}, {75, 75, 97}};
        for (const Step& s : path) {
            auto p = at(s.x, s.y);
            ASSERT_EQ(Xdotool({"mousemove", p[0], p[1]}), 0);
            EXPECT_TRUE(PumpUntil([&] { return f.knob->Value.get() == s.value; }))
                << "at " << s.x << "," << s.y << " the value is " << f.knob->Value.get();
        }
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        usertest::Settle(200);
        EXPECT_EQ(f.knob->Value.get(), 97);
        EXPECT_FALSE(f.knob->Dragging());

        ASSERT_EQ(Xdotool({"key", "Page_Down", "Left"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.knob->Value.get() == 86; }));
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
        KnobForm f;
        f.knob->SetFocus();
        f.knob->Value = 86;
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
