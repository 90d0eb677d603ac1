// A push switch and a light switch in a real X window on a private Xvfb: a click on the
// push switch's upper button, the space bar and the light switch's accelerator typed
// with xdotool switch them, and the screen equals the headless rendering of that state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "switches/lightonoff.h"
#include "switches/pushonoff.h"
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
    TvnPushOnOff* push = nullptr;
    TvnLightOnOff* light = nullptr;
    std::string log;
    Panel()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 140);
        form->SetClientWidth(160);
        form->SetClientHeight(100);
        push = new TvnPushOnOff(form.get());
        push->Parent = form.get();
        push->SetBounds(10, 10, 50, 80);
        push->Caption = std::string("&Pump");
        push->OnOn = [this](TObject*) { log += "P+"; };
        push->OnOff = [this](TObject*) { log += "P-"; };
        light = new TvnLightOnOff(form.get());
        light->Parent = form.get();
        light->SetBounds(90, 10, 50, 70);
        light->Caption = std::string("&Light");
        light->OnOn = [this](TObject*) { log += "L+"; };
        form->Show();
    }
};


TEST(OnOffX11, ClickSpaceAndAcceleratorSwitch)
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
        // The upper (on) button of the push switch: its socket's centre.
        const TRect U = d.push->UpperSocket();
        auto at = screenPoint(d.push, (U.left + U.right) / 2, (U.top + U.bottom) / 2);
        ASSERT_EQ(Xdotool({"mousemove", at[0], at[1], "click", "1"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.push->GetOn() && d.push->Focused(); }));
        // A click on the inactive upper button again does nothing.
        ASSERT_EQ(Xdotool({"click", "1"}), 0);
        usertest::Settle(200);
        EXPECT_TRUE(d.push->GetOn());
        // The space bar switches the focused push switch off on its release.
        ASSERT_EQ(Xdotool({"key", "space"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return !d.push->GetOn(); }));
        // Alt+L is the light switch's accelerator.
        ASSERT_EQ(Xdotool({"key", "alt+l"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.light->GetOn(); }));
        EXPECT_EQ(d.log, "P+P-L+");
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
        d.light->SwitchOn = true;
        d.push->SetFocus();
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
