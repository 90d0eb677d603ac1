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
#include "foundation/pixels/surface.h"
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

// The pixels of a rectangle of a surface (a headless rendering), 0x00RRGGBB, in the
// order Grab gives them.
inline std::vector<std::uint32_t> SurfacePixels(const pixels::Surface& s, const RECT& r)
{
    std::vector<std::uint32_t> px;
    px.reserve(std::size_t(r.right - r.left) * std::size_t(r.bottom - r.top));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            px.push_back(s.Row(y)[x] & 0xFFFFFF);
    return px;
}

// How many pixels of two pictures of the same size differ.
inline std::size_t CountDiffering(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

}  // namespace usertest
