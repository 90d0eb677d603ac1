// The URL label in a real X window on a private Xvfb: xdotool clicks it, the stand-in
// opener on PATH receives the address as its one argument, and the screen equals the
// headless rendering of the same form.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "labels/biglabel.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::ClientInSurface;
using usertest::Grab;
using usertest::PumpUntil;

namespace {

struct LinkForm {
    std::unique_ptr<TForm> form;
    TvnURLLabel* link = nullptr;
    LinkForm()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 240, 140);
        // Sets the client size itself, so the picture is 220 by 60 whatever frame the backend puts
        // around it.
        form->SetClientWidth(220);
        form->SetClientHeight(60);
        link = new TvnURLLabel(form.get());
        link->Parent = form.get();
        link->Left = 20;
        link->Top = 20;
        link->Caption = std::string("Open the page");
        // The space, the semicolon and $(id) would be split or expanded if a shell parsed the
        // address; the log shows whether it arrived whole.
        link->URL = std::string("https://example.org/a b;$(id)");
        form->Show();
    }
};

TEST(UrlLabelX11, AClickStartsTheOpenerAndTheScreenEqualsHeadless)
{
    usertest::Xvfb server;
    if (server.display().empty())
        VN_SKIP_WITHOUT("Xvfb");
    if (!usertest::FindProgram("xdotool"))
        VN_SKIP_WITHOUT("xdotool");

    char tmpl[] = "/tmp/vn-urlx11-XXXXXX";
    // mkdtemp writes the final name into the array, so it has to be writable and is copied only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, log = dir + "/args";
    {
        std::ofstream s(dir + "/xdg-open");
        // Logs the argument count, then each argument in brackets. It appends, so a second start
        // would add lines and fail the comparison below.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" >> '" << log << "'\n"
          << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << log << "'; done\nexit 0\n";
    }
    // The stream's scope has ended, so the script is complete on disk; without the execute bit a
    // PATH search would not run it.
    chmod((dir + "/xdg-open").c_str(), 0755);
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    // xdotool is found before the stand-in is put first.
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);

    user::Shutdown();
    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
    Display* dpy = XOpenDisplay(server.display().c_str());
    ASSERT_NE(dpy, nullptr);
    std::vector<std::uint32_t> screen;
    int width = 0, height = 0;
    {
        LinkForm f;
        ASSERT_TRUE(PumpUntil([&] { return f.form->Showing.get(); }));
        usertest::Settle(200);
        // Ten pixels right of and six below the label's corner at 20,20; xdotool needs it in
        // screen coordinates.
        POINT p { 30, 26 };
        ClientToScreen(f.form->Handle, &p);
        ASSERT_EQ(usertest::RunProgram({ "xdotool", "mousemove", std::to_string(p.x),
                      std::to_string(p.y), "click", "1" }),
            0);
        // The log exists as soon as the script writes its first line, so the wait also asks for
        // the label to have finished opening before LastClickOK is read.
        EXPECT_TRUE(PumpUntil([&] {
            std::ifstream s(log);
            return s.good() && !f.link->Opening();
        }));
        EXPECT_TRUE(f.link->LastClickOK.get());
        // Away from the link, so the pictures compare without the pointer over it.
        ASSERT_EQ(usertest::RunProgram({ "xdotool", "mousemove", "0", "0" }), 0);
        usertest::Settle(200);
        const RECT client = ClientInSurface(f.form->Handle);
        width = client.right - client.left;
        height = client.bottom - client.top;
        const Window w
            = Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(f.form->Handle)));
        screen = Grab(dpy, w, width, height);
    }
    XCloseDisplay(dpy);
    DoneApplication();
    user::Shutdown();
    setenv("PATH", oldPath.c_str(), 1);
    std::stringstream args;
    args << std::ifstream(log).rdbuf();
    // One start with one argument: the count line "1", then the untouched address in its brackets.
    EXPECT_EQ(args.str(), "1\n[https://example.org/a b;$(id)]\n");
    // rmdir removes only an empty directory, so both files go first.
    std::remove(log.c_str());
    std::remove((dir + "/xdg-open").c_str());
    rmdir(dir.c_str());

    ASSERT_TRUE(user::SelectBackend("headless"));
    {
        LinkForm f;
        gdi::Surface* s = RenderForm(f.form.get());
        ASSERT_NE(s, nullptr);
        const RECT client = ClientInSurface(f.form->Handle);
        ASSERT_EQ(client.right - client.left, width);
        ASSERT_EQ(client.bottom - client.top, height);
        // The index walks the grab row by row in step with the loops, which is why the sizes are
        // asserted beforehand. The mask leaves the 24 colour bits of a surface pixel.
        std::size_t differing = 0, i = 0;
        ASSERT_EQ(screen.size(), std::size_t(width) * std::size_t(height));
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                differing += (s->Row(y)[x] & 0xFFFFFF) != screen[i++];
        EXPECT_EQ(differing, 0u) << "of " << screen.size() << " pixels";
    }
    DoneApplication();
    user::Shutdown();
}

} // namespace
