// TvDesktop: a canvas on the whole screen, drawn into a memory picture of the screen
// and shown through a borderless topmost window that covers it.
#include "buttons/bitmapfx.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvDesktop);

namespace {

const char kWindowClass[] = "VnDesktopCanvas";

// The window shows the canvas's picture (the memory DC in its user data) and never
// erases: it is the screen as it was, with what has been drawn on it.
LRESULT DesktopWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HDC picture = reinterpret_cast<HDC>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        const RECT& r = ps.rcPaint;
        if (picture)
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture, r.left, r.top,
                   SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterDesktopClass()
{
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kWindowClass, &wc))
        return;
    wc = WNDCLASS {};
    wc.lpfnWndProc = &DesktopWndProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);
}

}  // namespace

TvDesktop::TvDesktop()
{
    // The picture of the screen, in a bitmap compatible with the screen (so the
    // canvas reports the screen's depth).
    HBITMAP shot = CopyScreenBitmap();
    BITMAP bm {};
    int w = 0, h = 0;
    if (shot && GetObject(shot, sizeof bm, &bm) == int(sizeof bm)) {
        w = bm.bmWidth;
        h = bm.bmHeight;
    } else {
        w = GetSystemMetrics(SM_CXSCREEN);
        h = GetSystemMetrics(SM_CYSCREEN);
    }
    HDC screen = GetDC(nullptr);
    picture_ = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    dc_ = CreateCompatibleDC(nullptr);
    if (!picture_ || !dc_) {
        if (shot)
            DeleteObject(shot);
        if (dc_)
            DeleteDC(dc_);
        if (picture_)
            DeleteObject(picture_);
        throw EOutOfResources("Out of system resources");
    }
    oldBitmap_ = SelectObject(dc_, picture_);
    if (shot) {
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(src, shot);
        BitBlt(dc_, 0, 0, w, h, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
        DeleteObject(shot);
    }
    SetHandle(dc_);

    RegisterDesktopClass();
    // Layered and transparent: the mouse goes to the windows below, as it would on the
    // screen itself.
    window_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED |
                                 WS_EX_TRANSPARENT,
                             kWindowClass, "",
                             WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    if (window_)
        SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dc_));
}

TvDesktop::~TvDesktop()
{
    SetHandle(nullptr);
    if (window_)
        DestroyWindow(window_);
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    DeleteObject(picture_);
}

int TvDesktop::GetWidth()
{
    return GetDeviceCaps(GetHandle(), HORZRES);
}

int TvDesktop::GetHeight()
{
    return GetDeviceCaps(GetHandle(), VERTRES);
}

void TvDesktop::Changed()
{
    inherited::Changed();
    if (!window_)
        return;
    if (!shown_) {
        shown_ = true;
        ShowWindow(window_, SW_SHOWNA);
    }
    InvalidateRect(window_, nullptr, FALSE);
}
