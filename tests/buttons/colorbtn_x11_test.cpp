// A dialog with default and cancel colour buttons in a real X window on a private
// Xvfb: Enter and Esc typed with xdotool give the form's modal result, a click on a
// button gives its own, and the screen equals the headless rendering of the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/colorbtn.h"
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

// A dialog of 260 x 80 client pixels: OK (default) and Cancel (cancel) buttons.
struct Dialog {
    std::unique_ptr<TForm> form;
    TvColorBtn* ok = nullptr;
    TvColorBtn* cancel = nullptr;
    Dialog()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 140);
        form->SetClientWidth(260);
        form->SetClientHeight(80);
        ok = Add("OK", 20, mrOk, TColor(0xC0FFC0));
        ok->Default = true;
        cancel = Add("Cancel", 140, mrCancel, TColor(0xC0C0FF));
        cancel->Cancel = true;
        form->Show();
    }
    TvColorBtn* Add(const char* caption, int x, TModalResult r, TColor color)
    {
        auto* b = new TvColorBtn(form.get());
        b->Parent = form.get();
        b->SetBounds(x, 24, 100, 33);
        b->Caption = std::string(caption);
        b->ModalResult = r;
        b->Color = color;
        return b;
    }
};


TEST(ColorBtnX11, EnterAndEscOnADialogGiveItsModalResult)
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
        Dialog d;
        ASSERT_TRUE(PumpUntil([&] { return d.form->Showing.get(); }));
        usertest::Settle(200);
        const Window w = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(d.form->Handle)));
        // The window takes the keyboard from a click on an empty part of the form.
        POINT p{5, 5};
        ClientToScreen(d.form->Handle, &p);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"}), 0);
        usertest::Settle(200);

        ASSERT_EQ(Xdotool({"key", "Return"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.form->ModalResult.get() == mrOk; }));
        ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.form->ModalResult.get() == mrCancel; }));
        // A click on OK gives its result and leaves it focused (bold, focus rectangle).
        POINT q{70, 40};
        ClientToScreen(d.form->Handle, &q);
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(q.x), std::to_string(q.y), "click", "1"}), 0);
        EXPECT_TRUE(PumpUntil([&] { return d.form->ModalResult.get() == mrOk && d.ok->Focused(); }));
        // The pointer leaves so the picture does not depend on it.
        ASSERT_EQ(Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)}), 0);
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
        Dialog d;
        d.ok->SetFocus();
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
