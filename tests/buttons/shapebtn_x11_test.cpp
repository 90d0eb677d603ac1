// The shape button in a real X window on a private Xvfb: xdotool clicks the empty
// corner of a round button, and the rectangle button underneath gets the click; a
// click in the middle reaches the round one. The screen equals the headless rendering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/shapebtn.h"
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

// A form of 200 x 120 client pixels: a rectangle button of 120 x 100 at (10, 10) with a
// round button of 60 x 60 at (30, 30) on top of it.
struct ShapeForm {
    std::unique_ptr<TForm> form;
    TvShapeBtn* below = nullptr;
    TvShapeBtn* round = nullptr;
    std::vector<std::string> log;
    ShapeForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 240, 180);
        form->SetClientWidth(200);
        form->SetClientHeight(120);
        below = new TvShapeBtn(form.get());
        below->Parent = form.get();
        below->SetBounds(10, 10, 120, 100);
        below->Color = clSilver;
        below->OnClick = [this](TObject*) { log.push_back("below"); };
        round = new TvShapeBtn(form.get());
        round->Parent = form.get();
        round->SetBounds(30, 30, 60, 60);
        round->Shape = sbCircle;
        round->Color = clYellow;
        round->OnClick = [this](TObject*) { log.push_back("round"); };
        form->Show();
    }
};


TEST(ShapeButtonX11, AClickOutsideTheShapeReachesTheButtonUnderneath)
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
        ShapeForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        auto click = [&](int x, int y) {
            POINT p{x, y};
            ClientToScreen(f.form->Handle, &p);
            return Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
        };
        // (33, 33) is inside the round button's rectangle but outside its ellipse.
        ASSERT_EQ(f.form->ControlAtPos(POINT{33, 33}, false), f.below);
        ASSERT_EQ(click(33, 33), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.log.size() == 1; }));
        ASSERT_EQ(click(60, 60), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.log.size() == 2; }));
        EXPECT_EQ(f.log, (std::vector<std::string>{"below", "round"}));
        // The pointer leaves the form, so that nothing is drawn hovered or pressed.
        ASSERT_EQ(Xdotool({"mousemove", "5", "5"}), 0);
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

    ASSERT_TRUE(user::SelectBackend("headless"));
    {
        ShapeForm f;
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
