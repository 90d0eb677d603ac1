// The X11 backend on a private Xvfb: pixels on the screen, input from xdotool,
// window shapes and the window-manager hints.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/backend/backend.h"
#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/user/user.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

using usertest::RunProgram;

// Runs windows on the X11 backend against a private X server and checks both directions: what the
// server holds for a window, and what input becomes as messages. One server lasts for the whole
// suite, while each test selects the backend anew and opens a second connection, through which it
// reads properties, shapes and hints as another client would. Everything crosses process borders,
// so tests pump in real time with Settle or PumpUntil before they look. Proc writes input messages
// to g_log, which SetUp empties and tests clear again before the step they measure.
struct Rec {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};
std::vector<Rec> g_log;
// An uncommon colour, so finding it in a screenshot shows that Proc painted there.
COLORREF g_fill = RGB(200, 30, 60);

LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_CLOSE:
        g_log.push_back(Rec{m, wp, lp});
        // Leaves the switch for DefWindowProc, so logging does not swallow the message. The close
        // test needs this: the default handling of WM_CLOSE destroys the window.
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HBRUSH br = CreateSolidBrush(g_fill);
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(dc, &rc, br);
        DeleteObject(br);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(h, m, wp, lp);
}

class X11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new usertest::Xvfb; }
    static void TearDownTestSuite()
    {
        // The backend is a client of this server, so it has to be shut down before the server goes
        // away.
        user::Shutdown();
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override
    {
        // No display means the server did not come up, and there is nothing to test against.
        if (server_->display().empty())
            VN_SKIP_WITHOUT("Xvfb");
        // Drops whatever backend is active, so that SelectBackend starts on this server with no
        // windows left from an earlier test.
        user::Shutdown();
        std::string err;
        ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;
        dpy_ = XOpenDisplay(server_->display().c_str());
        ASSERT_TRUE(dpy_);
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "X11Probe";
        ASSERT_TRUE(RegisterClass(&wc));
        g_log.clear();
    }
    void TearDown() override
    {
        user::Shutdown();
        // TearDown also runs when SetUp has skipped or failed, and then there may be no connection
        // to close.
        if (dpy_)
            XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }

    // Runs the loop (real time) until done() or the time is up.
    bool PumpUntil(const std::function<bool()>& done, int ms = 3000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            MSG m;
            // Empties the queue before done() is asked, so the condition sees the effect of every
            // message that has arrived. TranslateMessage is what turns key presses into WM_CHAR.
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
            if (done())
                return true;
            // Sleeps until the server sends something, but for 10 ms at most, so conditions that
            // change without an event are still noticed.
            pollfd p{user::CurrentBackend().EventFd(), POLLIN, 0};
            poll(&p, 1, 10);
        }
        // One last look, in case the condition became true during the final wait.
        return done();
    }
    void Settle(int ms = 150)
    {
        // The condition is never true, so this pumps for the full time. It suits steps that have
        // no single event to wait for.
        PumpUntil([] { return false; }, ms);
    }

    HWND Show(DWORD style, int x, int y, int w, int h, DWORD ex = 0)
    {
        HWND hwnd = CreateWindowEx(ex, "X11Probe", "probe", style, x, y, w, h, nullptr, nullptr,
                                   nullptr, nullptr);
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        // Gives the server time to map the window and the backend time to handle the events that
        // follow, so callers get a window that has settled.
        Settle();
        return hwnd;
    }

    Window XOf(HWND h)
    {
        return Window(user::CurrentBackend().PlatformWindow(user::NativeWindow(h)));
    }

    std::vector<long> Property(Window w, const char* name, Atom type)
    {
        // The result stays empty when the property is missing, has another type or is not in
        // format 32. Callers therefore check the size or compare the whole vector before using
        // items.
        Atom a = XInternAtom(dpy_, name, False);
        Atom actual;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::vector<long> out;
        // Xlib hands format-32 items over as an array of long, even where long has 64 bits, hence
        // the cast. At most 64 items are read.
        if (XGetWindowProperty(dpy_, w, a, 0, 64, False, type, &actual, &format, &n, &after, &data) ==
                Success && data && format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
        // Freed whatever the format was, since Xlib may have allocated data that was not copied.
        if (data)
            XFree(data);
        return out;
    }

    static usertest::Xvfb* server_;
    Display* dpy_ = nullptr;
};

usertest::Xvfb* X11Test::server_ = nullptr;

// Reads a 32-bit-per-pixel XWD dump of the root window: pixel (x, y) as 0x00RRGGBB.
struct Xwd {
    std::vector<unsigned char> bytes;
    std::uint32_t header = 0, width = 0, height = 0, bpl = 0, bpp = 0, order = 0, ncolors = 0;
    // The header words are big-endian whatever the machine is, so they are put together byte by
    // byte.
    static std::uint32_t Be(const unsigned char* p)
    {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
    bool Load(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
        // Keeps the header reads below inside the buffer, for instance when the file is missing
        // and bytes is empty.
        if (bytes.size() < 100)
            return false;
        header = Be(&bytes[0]);
        width = Be(&bytes[16]);
        height = Be(&bytes[20]);
        order = Be(&bytes[28]);
        bpp = Be(&bytes[44]);
        bpl = Be(&bytes[48]);
        ncolors = Be(&bytes[76]);
        // The pixels follow the header and a colour table of 12 bytes per entry. A file cut short
        // is refused here, because At does not check its reads; callers must keep x and y inside
        // the picture.
        return bpp == 32 && bytes.size() >= header + ncolors * 12 + std::size_t(bpl) * height;
    }
    std::uint32_t At(int x, int y) const
    {
        const unsigned char* p = &bytes[header + ncolors * 12 + std::size_t(y) * bpl + std::size_t(x) * 4];
        // With order 0 the lowest byte comes first: the bytes 3C 1E C8 00 give 0x00C81E3C, which
        // is RGB(200, 30, 60). The mask drops the unused top byte.
        std::uint32_t v = order == 0 ? (p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24))
                                     : Be(p);
        return v & 0xFFFFFF;
    }
};

TEST_F(X11Test, WindowShowsItsPixels)
{
    if (!usertest::FindProgram("xwd"))
        VN_SKIP_WITHOUT("xwd");
    HWND h = Show(WS_POPUP, 40, 50, 120, 80);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(h); }));
    Settle();
    std::string path = std::string(VN_TEST_OUT_DIR) + "/x11_root.xwd";
    // xwd writes into this directory, so it must exist before the first shot.
    std::filesystem::create_directories(VN_TEST_OUT_DIR);
    const std::uint32_t fill = gdi::PixelFromColor(g_fill);
    Xwd shot;
    // The server shows the window once it is mapped; allow a loaded machine time.
    for (int tries = 0; tries < 30; ++tries) {
        ASSERT_EQ(RunProgram({"xwd", "-root", "-silent", "-out", path}), 0);
        ASSERT_TRUE(shot.Load(path));
        // Stops at the first shot that shows the window. Up to 30 tries with 100 ms between them
        // allow about three seconds, and the check after the loop reports a window that never
        // appeared.
        if (shot.At(40, 50) == fill)
            break;
        Settle(100);
    }
    EXPECT_EQ(shot.At(40, 50), fill);
    // The last pixel inside: 40 + 120 - 1 = 159 and 50 + 80 - 1 = 129. The three checks that
    // follow are one pixel past the left, right and bottom edges.
    EXPECT_EQ(shot.At(159, 129), fill);
    EXPECT_NE(shot.At(39, 50), fill);
    EXPECT_NE(shot.At(160, 129), fill);
    EXPECT_NE(shot.At(40, 130), fill);

    // A later change reaches the screen as damage.
    HDC dc = GetDC(h);
    // In screen coordinates this is 50..60 by 60..70, so (55,65) must turn black while (45,55)
    // keeps the fill.
    RECT r{10, 10, 20, 20};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(h, dc);
    Settle();
    ASSERT_EQ(RunProgram({"xwd", "-root", "-silent", "-out", path}), 0);
    ASSERT_TRUE(shot.Load(path));
    EXPECT_EQ(shot.At(55, 65), 0x000000u);
    EXPECT_EQ(shot.At(45, 55), fill);
}

TEST_F(X11Test, XdotoolInputArrivesAsMessages)
{
    if (!usertest::FindProgram("xdotool"))
        VN_SKIP_WITHOUT("xdotool");
    HWND h = Show(WS_POPUP, 100, 100, 200, 150);
    SetFocus(h);
    Settle();
    g_log.clear();
    ASSERT_EQ(RunProgram({"xdotool", "mousemove", "150", "160", "click", "1"}), 0);
    // Waits for the release, which comes after the press, so both are in the log once this
    // succeeds.
    ASSERT_TRUE(PumpUntil([] {
        for (const Rec& r : g_log)
            if (r.msg == WM_LBUTTONUP)
                return true;
        return false;
    }));
    bool down = false;
    for (const Rec& r : g_log)
        if (r.msg == WM_LBUTTONDOWN) {
            down = true;
            // The pointer is at (150,160) and the window at (100,100) without a frame, which gives
            // the client point (50,60).
            EXPECT_EQ(GET_X_LPARAM(r.lp), 50);
            EXPECT_EQ(GET_Y_LPARAM(r.lp), 60);
            EXPECT_EQ(r.wp, MK_LBUTTON);
        }
    EXPECT_TRUE(down);

    // A drag with capture reports positions beyond the window.
    user::ScopedFilter cap(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message == WM_LBUTTONDOWN)
            SetCapture(c.hwnd);
        if (c.message == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    g_log.clear();
    ASSERT_EQ(RunProgram({"xdotool", "mousemove", "120", "120", "mousedown", "1", "mousemove",
                          "60", "330", "mouseup", "1"}),
              0);
    ASSERT_TRUE(PumpUntil([] {
        for (const Rec& r : g_log)
            if (r.msg == WM_LBUTTONUP)
                return true;
        return false;
    }));
    bool outside = false;
    for (const Rec& r : g_log)
        if (r.msg == WM_MOUSEMOVE && (r.wp & MK_LBUTTON) && GET_X_LPARAM(r.lp) == -40 &&
            GET_Y_LPARAM(r.lp) == 230)
            outside = true;
    EXPECT_TRUE(outside);
    EXPECT_EQ(GetCapture(), nullptr);

    // Keys go to the focused window with their virtual-key codes.
    ASSERT_EQ(RunProgram({"xdotool", "mousemove", "150", "150"}), 0);
    // Lets the pointer's move arrive before the log is cleared, so it does not mix with the keys.
    Settle(50);
    g_log.clear();
    ASSERT_EQ(RunProgram({"xdotool", "key", "a", "shift+b", "F5", "Left", "Return", "KP_Add"}), 0);
    ASSERT_TRUE(PumpUntil([] {
        int ups = 0;
        for (const Rec& r : g_log)
            ups += r.msg == WM_KEYUP;
        // Six arguments but seven keys, as shift+b presses and releases two.
        return ups >= 7;
    }));
    std::vector<UINT> downs;
    std::string chars;
    for (const Rec& r : g_log) {
        if (r.msg == WM_KEYDOWN)
            downs.push_back(UINT(r.wp));
        if (r.msg == WM_CHAR)
            chars += char(r.wp);
    }
    EXPECT_EQ(downs, (std::vector<UINT>{'A', VK_SHIFT, 'B', VK_F5, VK_LEFT, VK_RETURN, VK_ADD}));
    // Shift, F5 and Left produce no characters. Shift turns b into B, Return gives a carriage
    // return and the keypad key gives a plus sign.
    EXPECT_EQ(chars, "aB\r+");
}

TEST_F(X11Test, WindowRegionShapesTheWindow)
{
    HWND h = Show(WS_POPUP, 10, 10, 100, 100);
    HRGN rgn = CreateRectRgn(0, 0, 50, 100);
    HRGN part = CreateRectRgn(50, 0, 100, 20);
    // Makes an L: the left half at full height, plus the right half of the top 20 rows.
    CombineRgn(rgn, rgn, part, RGN_OR);
    DeleteObject(part);
    // The window owns rgn from here on, so the test must not delete it. part was only an operand
    // and is already gone.
    SetWindowRgn(h, rgn, TRUE);
    Settle(50);
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(dpy_, XOf(h), ShapeBounding, &count, &ordering);
    ASSERT_TRUE(rects);
    std::vector<RECT> got;
    for (int i = 0; i < count; ++i)
        got.push_back(RECT{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
    XFree(rects);
    // The region comes back in horizontal bands, not as the two rectangles it was made from: the
    // top 20 rows at full width, then the left half below.
    EXPECT_EQ(got, (std::vector<RECT>{{0, 0, 100, 20}, {0, 20, 50, 100}}));
    SetWindowRgn(h, nullptr, TRUE);
    Settle(50);
    rects = XShapeGetRectangles(dpy_, XOf(h), ShapeBounding, &count, &ordering);
    // Without a region the server reports one rectangle, the whole window, so its width is 100
    // again.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(rects[0].width, 100);
    XFree(rects);
}

TEST_F(X11Test, CaptionStatesAndSizeLimitsBecomeHints)
{
    HWND h = Show(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    Window xw = XOf(h);
    ASSERT_TRUE(xw);
    auto motif = Property(xw, "_MOTIF_WM_HINTS", AnyPropertyType);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[2], 1);   // all decorations
    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(dpy_, xw, &wa));
    EXPECT_FALSE(wa.override_redirect);
    // Popups without a caption bypass the window manager.
    HWND popup = Show(WS_POPUP | WS_BORDER, 400, 400, 50, 50);
    ASSERT_TRUE(XGetWindowAttributes(dpy_, XOf(popup), &wa));
    EXPECT_TRUE(wa.override_redirect);
    DestroyWindow(popup);
    // Removes only the caption bits. The sizing border of WS_OVERLAPPEDWINDOW stays, which is why
    // resize handles are still expected below.
    SetWindowLongPtr(h, GWL_STYLE, GetWindowLongPtr(h, GWL_STYLE) & ~LONG_PTR(WS_CAPTION));
    // SWP_FRAMECHANGED makes the new style take effect; the other flags keep place, size and order
    // as they are.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Settle(50);
    motif = Property(xw, "_MOTIF_WM_HINTS", AnyPropertyType);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0] & 2, 2);   // decorations given
    EXPECT_EQ(motif[2] & 1, 0);   // not all
    EXPECT_EQ(motif[2], 2 | 4);   // border and resize handles, no title

    SetWindowLongPtr(h, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    Settle(50);
    auto states = Property(xw, "_NET_WM_STATE", XA_ATOM);
    Atom above = XInternAtom(dpy_, "_NET_WM_STATE_ABOVE", False);
    Atom skip = XInternAtom(dpy_, "_NET_WM_STATE_SKIP_TASKBAR", False);
    // Property gives longs, so the atoms are widened to match. The states are searched one by one
    // because their order does not matter and others may be present.
    EXPECT_NE(std::find(states.begin(), states.end(), long(above)), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), long(skip)), states.end());

    // Size limits from WM_GETMINMAXINFO, as client sizes.
    user::ScopedFilter limits(h, [](const user::FilterCall& c) -> std::optional<LRESULT> {
        if (c.message != WM_GETMINMAXINFO)
            return std::nullopt;
        auto* mmi = reinterpret_cast<MINMAXINFO*>(c.lParam);
        mmi->ptMinTrackSize = POINT{200, 150};
        mmi->ptMaxTrackSize = POINT{600, 500};
        return 0;
    });
    // The new size lies within the limits, so it is not cut, and the change of size has the limits
    // asked for again and passed to the server.
    MoveWindow(h, 100, 100, 320, 220, TRUE);
    Settle(50);
    XSizeHints sh{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(dpy_, xw, &sh, &supplied));
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    // The limits of WM_GETMINMAXINFO count the frame, the hints only the client area. Were the
    // frame 8 pixels wide in all, a minimum of 200 would become 192.
    int ncx = (wr.right - wr.left) - cr.right;
    int ncy = (wr.bottom - wr.top) - cr.bottom;
    ASSERT_TRUE(sh.flags & PMinSize);
    ASSERT_TRUE(sh.flags & PMaxSize);
    EXPECT_EQ(sh.min_width, 200 - ncx);
    EXPECT_EQ(sh.min_height, 150 - ncy);
    EXPECT_EQ(sh.max_width, 600 - ncx);
    EXPECT_EQ(sh.max_height, 500 - ncy);
}

TEST_F(X11Test, WindowsNameTheProgramTheMachineTheProcessAndTheirIcon)
{
    HWND h = Show(WS_OVERLAPPEDWINDOW, 50, 50, 120, 80);
    Window xw = XOf(h);
    ASSERT_TRUE(xw);
    XClassHint ch{};
    ASSERT_TRUE(XGetClassHint(dpy_, xw, &ch));
    EXPECT_STREQ(ch.res_name, program_invocation_short_name);
    std::string cls = program_invocation_short_name;
    // The class is the program's name with a capital first letter. The cast is needed because
    // toupper is undefined for negative char values.
    cls[0] = char(std::toupper(static_cast<unsigned char>(cls[0])));
    EXPECT_EQ(std::string(ch.res_class), cls);
    XFree(ch.res_name);
    XFree(ch.res_class);
    EXPECT_EQ(Property(xw, "_NET_WM_PID", XA_CARDINAL), std::vector<long>{long(getpid())});
    XTextProperty machine{};
    ASSERT_TRUE(XGetWMClientMachine(dpy_, xw, &machine));
    char host[256] = {};
    // One byte less than the buffer, so the text stays terminated even if a long name is cut.
    gethostname(host, sizeof host - 1);
    // Built from the counted length, so the comparison does not rely on a terminating zero in the
    // property.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value), machine.nitems), host);
    XFree(machine.value);

    // A 4 x 2 icon: the left column transparent, the rest blue.
    const BYTE mask[] = {0x80, 0, 0x80, 0};
    const std::uint32_t blue[] = {0, 0x0000FF, 0x0000FF, 0x0000FF, 0, 0x0000FF, 0x0000FF, 0x0000FF};
    HICON icon = CreateIcon(nullptr, 4, 2, 1, 32, mask, reinterpret_cast<const BYTE*>(blue));
    ASSERT_TRUE(icon);
    EXPECT_EQ(SendMessage(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
    Settle(50);
    // Format-32 items arrive as longs; only their low 32 bits are the value.
    std::vector<std::uint32_t> shown;
    for (long v : Property(xw, "_NET_WM_ICON", XA_CARDINAL))
        shown.push_back(std::uint32_t(v));
    // Width, height, then the pixels row by row with alpha on top. The colours given above have no
    // alpha, so FF for the visible pixels and 0 for the left column come from the mask.
    const std::vector<std::uint32_t> expected = {4, 2, 0, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF,
                                                 0, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(SendMessage(h, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
    // The window goes first, so it never refers to an icon that has been destroyed.
    DestroyWindow(h);
    DestroyIcon(icon);
}

TEST_F(X11Test, DeleteWindowRequestBecomesClose)
{
    HWND h = Show(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    Window xw = XOf(h);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xw;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    // Sends what a window manager sends when the user closes a window. With an empty event mask it
    // goes to the client that created the window, here the backend.
    XSendEvent(dpy_, xw, False, NoEventMask, &ev);
    // Xlib buffers requests, and PumpUntil does not touch this connection, so without the flush
    // the event might never leave.
    XFlush(dpy_);
    // Waits for the end of the chain: the request becomes WM_CLOSE, Proc logs it, and the default
    // handling destroys the window.
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(h); }));
    bool closed = false;
    for (const Rec& r : g_log)
        closed = closed || r.msg == WM_CLOSE;
    EXPECT_TRUE(closed);
}

}  // namespace
