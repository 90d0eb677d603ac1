// A slide switch and a double switch in a real X window on a private Xvfb: a click on
// the slide switch's knob, the space bar and the double switch's accelerator typed with
// xdotool switch them, and the screen equals the headless rendering of that state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "switches/knobonoff.h"
#include "switches/slideonoff.h"
#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::Xdotool;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;

namespace {

// A panel of 160 x 100 client pixels with the two switches.
struct Panel {
    std::unique_ptr<TForm> form;
    TvnSlideOnOff* slide = nullptr;
    TvnDblOnOff* dbl = nullptr;
    std::string log;
    Panel()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 140);
        form->SetClientWidth(160);
        form->SetClientHeight(100);
        slide = new TvnSlideOnOff(form.get());
        slide->Parent = form.get();
        slide->SetBounds(10, 10, 50, 70);
        slide->Caption = std::string("&Tone");
        slide->OnOn = [this](TObject*) { log += "T+"; };
        slide->OnOff = [this](TObject*) { log += "T-"; };
        dbl = new TvnDblOnOff(form.get());
        dbl->Parent = form.get();
        dbl->SetBounds(90, 10, 50, 86);
        dbl->Caption = std::string("&Power");
        dbl->OnOn = [this](TObject*) { log += "P+"; };
        form->Show();
    }
};


TEST(SlideOnOffX11, ClickSpaceAndAcceleratorSwitch)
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
        Panel d;
        ASSERT_TRUE(PumpUntil([&] { return d.form->Showing.get(); }));
        usertest::Settle(200);
        const Window w = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(d.form->Handle)));
        auto screenPoint = [&](TControl* c, int x, int y) {
            const POINT p = c->ClientToScreen(POINT{x, y});
            return std::vector<std::string>{std::to_string(p.x), std::to_string(p.y)};
        };
        // The slide switch's knob at the upper end of the slot: the centre of its face.
        const TRect K = d.slide->Geometry().OnRegion();
        auto at = screenPoint(d.slide, (K.left + K.right) / 2, (K.top + K.bottom) / 2);
        ASSERT_EQ(Xdotool({"mousemove", at[0], at[1], "click", "1"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.slide->GetOn() && d.slide->Focused(); }));
        // The knob has moved down: a click at the upper end again does nothing.
        ASSERT_EQ(Xdotool({"click", "1"}), 0);
        usertest::Settle(200);
        EXPECT_TRUE(d.slide->GetOn());
        // The space bar switches the focused slide switch off on its release.
        ASSERT_EQ(Xdotool({"key", "space"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return !d.slide->GetOn(); }));
        // Alt+P is the double switch's accelerator.
        ASSERT_EQ(Xdotool({"key", "alt+p"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.dbl->GetOn(); }));
        EXPECT_EQ(d.log, "T+T-P+");
        // The pointer leaves so the picture does not depend on it.
        auto away = screenPoint(d.form.get(), 75, 95);
        ASSERT_EQ(Xdotool({"mousemove", away[0], away[1]}), 0);
        usertest::Settle(300);

        const RECT client = ClientInSurface(d.form->Handle);
        width = client.right - client.left;
        height = client.bottom - client.top;
        screen = Grab(dpy, w, width, height);
    }
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();

    ASSERT_TRUE(user::SelectBackend("headless"));
    {
        Panel d;
        d.dbl->SwitchOn = true;
        d.slide->SetFocus();
        gdi::Surface* s = RenderForm(d.form.get());
        ASSERT_NE(s, nullptr);
        const RECT client = ClientInSurface(d.form->Handle);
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
