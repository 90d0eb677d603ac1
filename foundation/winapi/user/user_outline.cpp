// The drag outline on the screen (outline.h): four shaped override-redirect popups.
#include "foundation/winapi/user/outline.h"

#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user_internal.h"

namespace user {

namespace {

constexpr const char* kClassName = "VnScreenOutline";

// Declared ahead because PixelBelow compares each window's procedure with it: that is how an
// outline window is told from the others.
LRESULT OutlineProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The pixel the screen shows at (x, y) without any outline window: what a dot inverts.
std::uint32_t PixelBelow(int x, int y)
{
    // topLevels runs topmost first, so the first window that passes every test below owns the
    // pixel.
    for (detail::Window* t : detail::S().topLevels) {
        // A dot must invert what lies under the outline. Reading an outline window would invert
        // pixels that are already inverted.
        if (t->proc == &OutlineProc)
            continue;
        if (!(t->style & WS_VISIBLE) || t->iconic || !t->surface || t->messageOnly || !t->mapped)
            continue;
        int lx = x - t->rect.left;
        int ly = y - t->rect.top;
        if (lx < 0 || ly < 0 || lx >= t->surface->width || ly >= t->surface->height)
            continue;
        // A point outside the window's shape lets the windows further down show through, so the
        // search goes on.
        if (t->shape && !t->shape->Contains(lx, ly))
            continue;
        return t->surface->Row(ly)[lx];
    }
    // No window covers the point, so the screen's own surface answers. Off the screen the result
    // is 0, which OutlineProc inverts to white.
    gdi::Surface* scr = gdi::ScreenSurface();
    if (x < 0 || y < 0 || x >= scr->width || y >= scr->height)
        return 0;
    return scr->Row(y)[x];
}

// DrawFocusRect inverts the frame pixels whose screen x + y is even.
bool IsDot(int x, int y) { return ((x + y) & 1) == 0; }

LRESULT OutlineProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the erase as done, so no background is drawn over the area before the dots.
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT wr;
        // Screen coordinates are needed here, since both IsDot and PixelBelow work in them.
        GetWindowRect(hwnd, &wr);
        const int w = wr.right - wr.left, h = wr.bottom - wr.top;
        // The dots go into a bitmap first and reach the window in one copy.
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bm = CreateCompatibleBitmap(dc, w, h);
        if (gdi::Surface* px = bm ? gdi::BitmapSurface(bm) : nullptr) {
            // Only dots are written. The other pixels don't matter, because the window region set
            // in Show leaves them out. The mask clears the top byte after the inversion:
            // 0x00FF0000 becomes 0x0000FFFF.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (IsDot(wr.left + x, wr.top + y))
                        px->Row(y)[x] = ~PixelBelow(wr.left + x, wr.top + y) & 0xFFFFFFu;
            HGDIOBJ old = SelectObject(mem, bm);
            BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
        }
        if (bm)
            DeleteObject(bm);
        DeleteDC(mem);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterOutlineClass()
{
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kClassName, &existing))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = &OutlineProc;
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
}

// The dots of one side, in the side window's coordinates.
HRGN DotsRegion(const RECT& side)
{
    // Each dot becomes a span one pixel wide. Parity is taken in screen coordinates so that the
    // sides agree where they meet: for the side {10, 5, 14, 6} the dots are x = 11 and 13, giving
    // the spans 1..2 and 3..4 in row 0.
    std::vector<gdi::Span> spans;
    for (int y = side.top; y < side.bottom; ++y)
        for (int x = side.left; x < side.right; ++x)
            if (IsDot(x, y))
                spans.push_back(gdi::Span{y - side.top, x - side.left, x - side.left + 1});
    return gdi::CreateRegionHandle(gdi::Region::FromSpans(std::move(spans)));
}

}  // namespace

int ScreenOutlineWindowCount()
{
    int n = 0;
    for (detail::Window* t : detail::S().topLevels)
        n += t->proc == &OutlineProc;
    return n;
}

ScreenOutline::~ScreenOutline() { Destroy(); }

void ScreenOutline::Create()
{
    if (edges_[0])
        return;
    RegisterOutlineClass();
    for (HWND& e : edges_) {
        e = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName, "",
                           WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
}

void ScreenOutline::Destroy()
{
    for (HWND& e : edges_) {
        if (e)
            DestroyWindow(e);
        e = nullptr;
    }
    visible_ = false;
    rect_ = RECT{};
}

void ScreenOutline::Show(const RECT& r)
{
    if (r.right <= r.left || r.bottom <= r.top) {
        Hide();
        return;
    }
    if (visible_ && EqualRect(&r, &rect_))
        return;
    Create();
    rect_ = r;
    visible_ = true;
    // Widened before subtracting, as the difference of two far apart edges may not fit in 32 bits.
    const long long w = (long long)r.right - r.left;
    const long long h = (long long)r.bottom - r.top;
    // Top, bottom, left, right. The vertical sides leave out the corner rows, so no pixel belongs
    // to two windows: {10, 20, 14, 23} gives the left side {10, 21, 11, 22}. Sides that would
    // coincide in a rectangle one pixel high or wide stay empty and are hidden below.
    RECT sides[4] = {
        RECT{r.left, r.top, r.right, r.top + 1},
        h > 1 ? RECT{r.left, r.bottom - 1, r.right, r.bottom} : RECT{},
        h > 2 ? RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1} : RECT{},
        h > 2 && w > 1 ? RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1} : RECT{},
    };
    for (int i = 0; i < 4; ++i) {
        HWND e = edges_[i];
        if (!e)
            continue;
        const RECT& s = sides[i];
        if (s.right <= s.left || s.bottom <= s.top) {
            ShowWindow(e, SW_HIDE);
            continue;
        }
        // The region is set before the window is shown, so the full side never appears. By the
        // Win32 contract the window then owns the region handle.
        SetWindowRgn(e, DotsRegion(s), FALSE);
        SetWindowPos(e, HWND_TOPMOST, s.left, s.top, s.right - s.left, s.bottom - s.top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The pixels beneath differ at each new place, so the dots are computed again even if the
        // size stayed the same.
        InvalidateRect(e, nullptr, FALSE);
        UpdateWindow(e);
    }
}

void ScreenOutline::Hide()
{
    if (!visible_)
        return;
    for (HWND e : edges_)
        if (e)
            ShowWindow(e, SW_HIDE);
    // The windows are kept for the next Show. Clearing the flag makes that call go through even
    // with the same rectangle.
    visible_ = false;
    rect_ = RECT{};
}

}  // namespace user
