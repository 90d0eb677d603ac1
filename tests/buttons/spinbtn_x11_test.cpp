// The spin button in a real X window on a private Xvfb: xdotool holds the up part down
// until the auto-repeat has clicked, then releases it; the count shown follows, and the
// screen equals the headless rendering of the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/spinbtn.h"
#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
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

// A form of 160 x 60 client pixels: a spin button of 20 x 40 at (10, 10) and a label
// showing the number it changes.
struct SpinForm {
    std::unique_ptr<TForm> form;
    TvnSpinBtn* spin = nullptr;
    TLabel* number = nullptr;
    int value = 0;
    SpinForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 120);
        form->SetClientWidth(160);
        form->SetClientHeight(60);
        spin = new TvnSpinBtn(form.get());
        spin->Parent = form.get();
        spin->SetBounds(10, 10, 20, 40);
        spin->SpinSpeed = 100;
        spin->WaitRepeat = 1;
        number = new TLabel(form.get());
        number->Parent = form.get();
        number->Left = 40;
        number->Top = 20;
        Show();
        spin->OnUpClick = [this](TObject*) { ++value; Show(); };
        spin->OnDownClick = [this](TObject*) { --value; Show(); };
        form->Show();
    }
    void Show() { number->Caption = "Value " + std::to_string(value); }
};


TEST(SpinButtonX11, HoldingTheUpPartRepeatsAndTheScreenEqualsHeadless)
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
    int width = 0, height = 0, value = 0;
    {
        SpinForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        POINT up{20, 15};
        ClientToScreen(f.form->Handle, &up);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(up.x), std::to_string(up.y), "mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.spin->PressedPart() == SpinPart::Up; }));
        // Held: after (1 + 2) x 100 ms the repeat clicks, then every 100 ms.
        EXPECT_TRUE(PumpUntil([&] { return f.value >= 3; }, 6000));
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.spin->PressedPart() == SpinPart::NoPart; }));
        EXPECT_FALSE(f.spin->RepeatRunning());
        value = f.value;
        usertest::Settle(400);
        EXPECT_EQ(f.value, value);   // nothing repeats after the release
        EXPECT_EQ(f.number->Caption.get(), "Value " + std::to_string(value));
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
        SpinForm f;
        f.value = value;
        f.Show();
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
