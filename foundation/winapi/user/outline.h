// A drag outline on the screen: the dotted frame DrawFocusRect draws, shown above every
// window. The screen DC cannot be drawn on over other windows (a compositor owns what
// the screen shows), so the frame lives in four thin override-redirect popup windows,
// one per side, shaped to the frame's dots. Each dot shows the inverse of the pixel
// under it, so the screen looks as if DrawFocusRect had been XORed onto it; hiding the
// outline gives the pixels back untouched.
#pragma once

#include "foundation/winapi/user/user.h"

namespace user {

class ScreenOutline {
public:
    ScreenOutline() = default;
    ~ScreenOutline();   // hides and destroys its windows
    ScreenOutline(const ScreenOutline&) = delete;
    ScreenOutline& operator=(const ScreenOutline&) = delete;

    // Shows the frame of r (screen coordinates, right and bottom excluded), or moves it
    // there. An empty rectangle hides it.
    void Show(const RECT& r);
    void Hide();
    // Hides and destroys the windows; the next Show makes them again.
    void Close() { Destroy(); }
    bool Visible() const { return visible_; }
    RECT Rect() const { return rect_; }

private:
    void Create();
    void Destroy();

    HWND edges_[4]{};   // top, bottom, left, right
    RECT rect_{};
    bool visible_ = false;
};

// The number of outline windows that exist now (tests check that a drag gave them back).
int ScreenOutlineWindowCount();

}  // namespace user
