// A splitter bar and a move panel dragged with xdotool in a real X window on a private
// Xvfb: the outline shows in override-redirect windows while dragging and is gone
// after, the split and the panel land where released, and the screen then equals the
// headless rendering of the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "labels/movepanel.h"
#include "labels/splitter.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::Xdotool;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;

namespace {

// A form of 400 x 260 client pixels: a splitter with a pane on each side, and a move
// panel beside it.
struct LayoutForm {
    std::unique_ptr<TForm> form;
    TvVerSplit* split = nullptr;
    TPanel* left = nullptr;
    TPanel* right = nullptr;
    TvMovePanel* mover = nullptr;
    LayoutForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 440, 320);
        form->SetClientWidth(400);
        form->SetClientHeight(260);
        split = new TvVerSplit(form.get());
        split->Parent = form.get();
        split->SetBounds(10, 10, 200, 200);
        split->NewLook = true;
        split->WhereSplit = 80;
        left = new TPanel(form.get());
        left->Parent = split;
        left->SetBounds(0, 0, 80, 200);
        left->Caption = "L";
        right = new TPanel(form.get());
        right->Parent = split;
        right->SetBounds(86, 0, 114, 200);
        right->Caption = "R";
        mover = new TvMovePanel(form.get());
        mover->Parent = form.get();
        mover->SetBounds(250, 20, 100, 50);
        mover->Caption = "Move";
        form->Show();
    }
};


// Mapped override-redirect windows of the server, as (x, y, width, height).
std::vector<RECT> OverrideRedirectWindows(Display* dpy)
{
    std::vector<RECT> out;
    Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &n))
        return out;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.override_redirect &&
            a.map_state == IsViewable)
            out.push_back(RECT{a.x, a.y, a.x + a.width, a.y + a.height});
    }
    if (children)
        XFree(children);
    return out;
}

TEST(LayoutX11, DraggingTheBarAndTheMovePanelShowsOutlinesAndLandsWhereReleased)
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
        LayoutForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        auto at = [&](int x, int y) {
            POINT p{x, y};
            ClientToScreen(f.form->Handle, &p);
            return std::vector<std::string>{std::to_string(p.x), std::to_string(p.y)};
        };

        // The bar lies at x 90..96 of the form: drag it 50 pixels to the right.
        auto press = at(93, 100);
        ASSERT_EQ(Xdotool({"mousemove", press[0], press[1], "mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.split->Bar()->GetDragging(); }));
        auto drag = at(143, 120);
        ASSERT_EQ(Xdotool({"mousemove", drag[0], drag[1]}), 0);
        POINT bar = f.split->ClientToScreen(POINT{130, 0});
        ASSERT_TRUE(PumpUntil([&] { return f.split->Bar()->Outline().Rect().left == bar.x; }));
        usertest::Settle(100);
        // The outline's left side: a column of dots at the new place, 200 rows high.
        bool leftSide = false;
        for (const RECT& r : OverrideRedirectWindows(dpy))
            leftSide |= r.left == bar.x && r.right == bar.x + 1 && r.top == bar.y + 1 &&
                        r.bottom == bar.y + 199;
        EXPECT_TRUE(leftSide);
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return !f.split->Bar()->GetDragging(); }));
        EXPECT_EQ(f.split->WhereSplit.get(), 130);
        EXPECT_EQ(f.left->Left.get(), 50);
        EXPECT_EQ(f.right->Left.get(), 136);

        // The move panel: 40 right and 30 down.
        press = at(300, 45);
        ASSERT_EQ(Xdotool({"mousemove", press[0], press[1], "mousedown", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return f.mover->GetDragging(); }));
        drag = at(340, 75);
        ASSERT_EQ(Xdotool({"mousemove", drag[0], drag[1]}), 0);
        ASSERT_TRUE(PumpUntil([&] {
            return f.mover->Outline().Rect().left == f.form->ClientToScreen(POINT{290, 0}).x;
        }));
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
        ASSERT_TRUE(PumpUntil([&] { return !f.mover->GetDragging(); }));
        EXPECT_EQ(f.mover->Left.get(), 290);
        EXPECT_EQ(f.mover->Top.get(), 50);
        usertest::Settle(200);
        EXPECT_TRUE(OverrideRedirectWindows(dpy).empty());   // every outline is gone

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
        LayoutForm f;
        f.split->WhereSplit = 130;
        f.mover->SetBounds(290, 50, 100, 50);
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
