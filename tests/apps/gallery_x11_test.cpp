// The gallery in a real X window on a private Xvfb: what the server shows equals the
// headless rendering, and a click from xdotool reaches a control's OnClick.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/gallery/gallery.h"
#include "foundation/backend/backend.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;
using usertest::Settle;

namespace {

TEST(GalleryX11, ScreenMatchesHeadlessAndClicksReachOnClick)
{
    usertest::Xvfb server;
    if (server.display().empty())
        VN_SKIP_WITHOUT("Xvfb");
    if (!usertest::FindProgram("xdotool"))
        VN_SKIP_WITHOUT("xdotool");

    // The headless picture of the calculator page, which does not move.
    user::Shutdown();
    ASSERT_TRUE(user::SelectBackend("headless"));
    std::vector<std::uint32_t> headless;
    int width = 0, height = 0;
    {
        auto form = std::make_unique<TGalleryForm>(nullptr);
        form->Show();
        form->ShowPage(1);
        gdi::Surface* s = RenderForm(form.get());
        ASSERT_NE(s, nullptr);
        const RECT client = ClientInSurface(form->Handle);
        headless = usertest::SurfacePixels(*s, client);
        width = client.right - client.left;
        height = client.bottom - client.top;
    }
    DoneApplication();
    user::Shutdown();

    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    {
        auto form = std::make_unique<TGalleryForm>(nullptr);
        form->Show();
        form->ShowPage(1);
        ASSERT_TRUE(PumpUntil([&] { return form->Showing.get(); }));
        Settle();
        const Window w = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(form->Handle)));
        XWindowAttributes wa{};
        ASSERT_TRUE(XGetWindowAttributes(dpy, w, &wa));
        ASSERT_EQ(wa.map_state, IsViewable);
        ASSERT_EQ(wa.width, width);
        ASSERT_EQ(wa.height, height);
        const std::vector<std::uint32_t> screen = Grab(dpy, w, width, height);
        ASSERT_EQ(screen.size(), headless.size());
        const std::size_t differing = usertest::CountDiffering(screen, headless);
        EXPECT_EQ(differing, 0u) << "of " << screen.size() << " pixels";

        // A click on the first tab, then Ctrl+Tab and Ctrl+PageUp from the keyboard.
        POINT tab{20, 12};
        ClientToScreen(form->Handle, &tab);
        ASSERT_EQ(usertest::RunProgram({"xdotool", "mousemove", std::to_string(tab.x),
                                        std::to_string(tab.y), "click", "1"}),
                  0);
        EXPECT_TRUE(PumpUntil([&] { return form->PageIndex() == 0; }));
        ASSERT_EQ(usertest::RunProgram({"xdotool", "key", "ctrl+Tab"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return form->PageIndex() == 1; }));
        ASSERT_EQ(usertest::RunProgram({"xdotool", "key", "ctrl+Prior"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return form->PageIndex() == 0; }));
    }
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();
}

}  // namespace
