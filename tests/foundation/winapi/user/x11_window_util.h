// For tests of forms in a real X window (with user_xvfb.h): pumping the message loop
// until a condition holds, where a form's client area lies in its window surface, and
// what the X server shows of a window. Include it after the library's headers: Xlib's
// macros clash with names there.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/user/user.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace usertest {

// Runs the message loop until done() holds or ms pass; returns done().
inline bool PumpUntil(const std::function<bool()>& done, int ms = 4000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // One message at a time: a loop whose timers are always due never empties.
        MSG m{};
        while (std::chrono::steady_clock::now() < end && vcl::Application->ProcessMessage(m)) {
        }
        if (done())
            return true;
        pollfd p{user::CurrentBackend().EventFd(), POLLIN, 0};
        poll(&p, 1, 10);
    }
    return done();
}

// Runs the message loop for ms, so that the server and the window catch up.
inline void Settle(int ms = 300)
{
    PumpUntil([] { return false; }, ms);
}

// The client area of a form in its window surface (which also holds the frame).
inline RECT ClientInSurface(HWND h)
{
    RECT win{}, client{};
    GetWindowRect(h, &win);
    GetClientRect(h, &client);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    const int dx = origin.x - win.left, dy = origin.y - win.top;
    return RECT{dx, dy, dx + client.right, dy + client.bottom};
}

// The pixels of a top-level window as the X server has them, 0x00RRGGBB.
inline std::vector<std::uint32_t> Grab(Display* dpy, Window w, int width, int height)
{
    std::vector<std::uint32_t> px;
    XImage* img = XGetImage(dpy, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img)
        return px;
    px.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px.push_back(std::uint32_t(XGetPixel(img, x, y)) & 0xFFFFFF);
    XDestroyImage(img);
    return px;
}

}  // namespace usertest
