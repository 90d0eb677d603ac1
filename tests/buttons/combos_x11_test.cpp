// The colour combo box in a real X window on a private Xvfb: xdotool opens it with the
// mouse (the list is a popup of its own that takes the pointer), moves with the arrow
// keys and picks with Enter; the colour follows, and the form's screen equals the
// headless rendering of the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/combos.h"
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

// A form of 220 x 60 client pixels with a colour combo of the standard colours at (20, 20).
struct ComboForm {
    std::unique_ptr<TForm> form;
    TvnColorComboBox* combo = nullptr;
    ComboForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 260, 120);
        form->SetClientWidth(220);
        form->SetClientHeight(60);
        combo = new TvnColorComboBox(form.get());
        combo->Parent = form.get();
        combo->SetBounds(20, 20, 180, 0);
        combo->ColorOptions = TnvColorMode{vnmColors, vnmNames, vnmStdColors};
        combo->ColorValue = TColor(0x008000);   // Green, the third
        form->Show();
    }
};


TEST(CombosX11, MouseOpensArrowsMoveEnterPicksAndTheScreenEqualsHeadless)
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
        ComboForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        std::vector<TColor> changes;
        f.combo->OnChange = [&](TObject*) { changes.push_back(f.combo->ColorValue.get()); };
        POINT p{60, 30};
        ClientToScreen(f.form->Handle, &p);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.combo->DroppedDown.get(); }));
        EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(f.combo->GetDropList()->Handle) != FALSE; }));
        usertest::Settle(200);
        ASSERT_EQ(Xdotool({"key", "Down", "Down", "Down", "Up"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return f.combo->GetDropList()->ItemIndex.get() == 4; }));
        EXPECT_EQ(f.combo->ColorValue.get(), TColor(0x008000));   // not picked yet
        ASSERT_EQ(Xdotool({"key", "Return"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return !f.combo->DroppedDown.get(); }));
        EXPECT_EQ(f.combo->ColorValue.get(), TColor(0x800000));   // Navy
        EXPECT_EQ(changes, (std::vector<TColor>{TColor(0x800000)}));
        usertest::Settle(300);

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
        ComboForm f;
        f.combo->SetFocus();
        f.combo->ColorValue = TColor(0x800000);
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
