// Notification-area icons over the backend's tray icons: the table of added icons,
// their pictures at the tray's size, mouse input turned into callback messages
// (double clicks by the message clock), and the hover tip.
#include "foundation/winapi/user/shellapi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/text/font.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// Keeps one entry per notification icon, keyed by window and id, and links each to a tray icon of
// the backend. Shell_NotifyIcon adds, changes and removes entries, while ShellTrayEvent takes
// backend events, finds the entry by its native id, and repaints it or posts the owner's callback
// message. Hovering starts a timer that leads to ShowTip; leaving, clicking or removing the icon
// ends in HideTip. All of this shares the single ShellState, whose hoverNative decides which
// entry's text the tip shows.
struct TrayEntry {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callback = 0;
    HICON icon = nullptr;   // the shell's own copy
    std::string tip;
    backend::NativeId native = 0;
    SIZE size{};
    // The last press, for double clicks.
    int lastButton = 0;
    std::uint64_t lastTime = 0;
    POINT lastPt{};
    // Set by a press that may become the first half of a double click, cleared by the press that
    // completes one.
    bool pressArmed = false;
};

struct ShellState {
    // Held by pointer so that a TrayEntry keeps its address when the vector grows or shifts.
    std::vector<std::unique_ptr<TrayEntry>> icons;
    // Created by ShowTip on demand and null again after HideTip, so a non-null value means a tip
    // is up.
    HWND tip = nullptr;
    backend::NativeId hoverNative = 0;   // icon under the pointer
    UINT_PTR tipTimer = 0;
    bool classRegistered = false;
};

ShellState& SS()
{
    static ShellState s;
    return s;
}

constexpr char kTipClass[] = "VnTrayTip";

TrayEntry* Find(HWND hwnd, UINT id)
{
    for (auto& e : SS().icons)
        if (e->hwnd == hwnd && e->id == id)
            return e.get();
    return nullptr;
}

TrayEntry* FindNative(backend::NativeId native)
{
    for (auto& e : SS().icons)
        if (e->native == native)
            return e.get();
    return nullptr;
}

// The icon drawn at the tray's size, as 0xAARRGGBB: the mask decides the alpha.
void Paint(TrayEntry& e)
{
    SIZE size = B().TrayIconSize(e.native);
    e.size = size;
    // With no area yet there is nothing to paint; a later TrayDocked or TrayResized event calls
    // Paint again.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    std::vector<std::uint32_t> argb(std::size_t(size.cx) * std::size_t(size.cy), 0);
    // Without an icon, or above 1024 pixels a side, the buffer stays all zero and a fully
    // transparent picture is sent.
    if (e.icon && size.cx <= 1024 && size.cy <= 1024) {
        // The icon is drawn as a centred square: a 32 by 24 area gives side 24, x0 = 4 and y0 = 0.
        int side = std::min(size.cx, size.cy);
        int x0 = (size.cx - side) / 2, y0 = (size.cy - side) / 2;
        BITMAPINFO bi{};
        bi.bmiHeader.biWidth = size.cx;
        // A negative height makes the bitmap top-down, so its rows run in the same order as argb.
        bi.bmiHeader.biHeight = -size.cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC dc = CreateCompatibleDC(nullptr);
        void* maskBits = nullptr;
        void* imageBits = nullptr;
        HBITMAP mask = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &maskBits, nullptr, 0);
        HBITMAP image = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &imageBits, nullptr, 0);
        if (mask && image && maskBits && imageBits) {
            RECT all{0, 0, size.cx, size.cy};
            HGDIOBJ old = SelectObject(dc, mask);
            // White in the mask means transparent, so the margins around the square stay clear
            // where DrawIconEx draws nothing.
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            DrawIconEx(dc, x0, y0, e.icon, side, side, 0, nullptr, DI_MASK);
            SelectObject(dc, image);
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            DrawIconEx(dc, x0, y0, e.icon, side, side, 0, nullptr, DI_IMAGE);
            // The bitmap must leave the DC before the DeleteObject calls below, since a selected
            // bitmap cannot be deleted.
            SelectObject(dc, old);
            const auto* m = static_cast<const std::uint32_t*>(maskBits);
            const auto* c = static_cast<const std::uint32_t*>(imageBits);
            // A black mask pixel becomes opaque: mask 0 with colour 0x336699 gives 0xFF336699,
            // while a white mask pixel gives alpha 0. The top byte of both bitmaps is masked off
            // because GDI drawing gives it no dependable value.
            for (std::size_t i = 0; i < argb.size(); ++i)
                argb[i] = ((m[i] & 0xFFFFFF) ? 0u : 0xFF000000u) | (c[i] & 0xFFFFFF);
        }
        if (mask)
            DeleteObject(mask);
        if (image)
            DeleteObject(image);
        DeleteDC(dc);
    }
    B().PaintTrayIcon(e.native, argb, size);
    B().Flush();
}

// Cancels a pending tip as well as a visible one; otherwise the timer could still bring up a tip
// after the pointer has left.
void HideTip()
{
    ShellState& s = SS();
    if (s.tipTimer) {
        KillTimer(nullptr, s.tipTimer);
        s.tipTimer = 0;
    }
    if (s.tip && IsWindow(s.tip))
        DestroyWindow(s.tip);
    s.tip = nullptr;
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        int len = GetWindowTextLength(hwnd);
        // The extra character is room for the terminator that GetWindowText writes; len itself
        // does not count it.
        std::string text(std::size_t(len) + 1, '\0');
        GetWindowText(hwnd, text.data(), len + 1);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        RECT tr{r.left + 3, r.top + 1, r.right - 3, r.bottom - 1};
        DrawText(dc, text.c_str(), len, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Serves both the hover timer and a text change while the tip is up, so it reuses an existing
// window and only moves and retitles it. Nothing happens if the hovered icon is gone or has no
// text.
void ShowTip()
{
    ShellState& s = SS();
    TrayEntry* e = FindNative(s.hoverNative);
    if (!e || e->tip.empty())
        return;
    if (!s.classRegistered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = TipProc;
        wc.lpszClassName = kTipClass;
        RegisterClass(&wc);
        s.classRegistered = true;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT calc{0, 0, 0, 0};
    DrawText(dc, e->tip.c_str(), int(e->tip.size()), &calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
    // The margins cover the insets TipProc applies when drawing: 3 pixels left and right, 1 above
    // and below.
    int w = int(calc.right - calc.left) + 8, h = int(calc.bottom - calc.top) + 4;
    POINT p = S().cursor;
    SIZE screen = B().ScreenSize();
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires, when
    // the tip is wider than the screen.
    int x = std::clamp<int>(p.x, 0, std::max(0, int(screen.cx) - w));
    // The tip goes 20 pixels below the pointer, or above it if that would not fit. On a 1080 high
    // screen with p.y = 1060 and h = 17, the bottom would be 1097, so y becomes 1060 - 17 - 4 =
    // 1039.
    int y = p.y + 20 + h <= screen.cy ? p.y + 20 : std::max(0, int(p.y) - h - 4);
    if (!s.tip)
        s.tip = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTipClass, e->tip.c_str(), WS_POPUP,
                               x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    if (!s.tip)
        return;
    SetWindowText(s.tip, e->tip.c_str());
    // Shown without activation, so the user's current window keeps the focus.
    SetWindowPos(s.tip, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TipTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    ShellState& s = SS();
    // SetTimer repeats until killed, so the timer is stopped here to fire once per hover.
    if (s.tipTimer) {
        KillTimer(nullptr, s.tipTimer);
        s.tipTimer = 0;
    }
    ShowTip();
}

// Restarts the delay if a timer is already pending, and leaves a visible tip alone.
void StartTipTimer()
{
    ShellState& s = SS();
    if (s.tip)
        return;
    if (s.tipTimer)
        KillTimer(nullptr, s.tipTimer);
    s.tipTimer = SetTimer(nullptr, 0, user::kTrayTipDelay, TipTimerProc);
}

// Releases everything the entry owns, then frees the entry itself, so e must not be used after
// this returns. The hover state is cleared first because it refers to the native id about to be
// destroyed.
void Remove(TrayEntry* e)
{
    ShellState& s = SS();
    if (s.hoverNative == e->native) {
        s.hoverNative = 0;
        HideTip();
    }
    if (e->native && S().backend)
        B().DestroyTrayIcon(e->native);
    if (e->icon)
        DestroyIcon(e->icon);
    s.icons.erase(std::remove_if(s.icons.begin(), s.icons.end(),
                                 [e](const std::unique_ptr<TrayEntry>& p) { return p.get() == e; }),
                  s.icons.end());
}

// Changes just the fields whose flags are set; on NIM_ADD the others keep their TrayEntry
// defaults.
void Update(TrayEntry& e, const NOTIFYICONDATA& d)
{
    if (d.uFlags & NIF_MESSAGE)
        e.callback = d.uCallbackMessage;
    if (d.uFlags & NIF_ICON) {
        if (e.icon)
            DestroyIcon(e.icon);
        // A private copy lets the caller destroy its own handle while later repaints still have a
        // picture.
        e.icon = d.hIcon ? CopyIcon(d.hIcon) : nullptr;
    }
    // The length is bounded by the array, so text that fills it without a terminator is still read
    // within limits.
    if (d.uFlags & NIF_TIP)
        e.tip.assign(d.szTip, strnlen(d.szTip, sizeof d.szTip));
}

}  // namespace

// Returns true if the event's window is one of the tray icons, even when the event type needs no
// action, and false otherwise.
bool ShellTrayEvent(const backend::Event& ev)
{
    if (!ev.window)
        return false;
    TrayEntry* e = FindNative(ev.window);
    if (!e)
        return false;
    using T = backend::EventType;
    State& s = S();
    ShellState& ss = SS();
    // The owner receives the icon id in WPARAM and the mouse message in LPARAM. The message is
    // queued, so the owner's handler does not run inside this function and cannot remove e midway.
    auto post = [&](UINT mouseMsg) {
        if (e->callback && IsWindow(e->hwnd))
            PostMessage(e->hwnd, e->callback, WPARAM(e->id), LPARAM(mouseMsg));
    };
    switch (ev.type) {
    case T::TrayDocked:
    case T::TrayResized:
        Paint(*e);
        break;
    case T::TrayUndocked:
        if (ss.hoverNative == e->native) {
            ss.hoverNative = 0;
            HideTip();
        }
        break;
    case T::PointerEnter:
        s.cursor = POINT{ev.x, ev.y};
        // Packs x into the high half and y into the low half. The cast to 32 bits unsigned stops a
        // negative y from spilling into x: x = 10, y = -1 gives 0x0000000AFFFFFFFF.
        s.cursorPacked.store((std::uint64_t(std::uint32_t(ev.x)) << 32) | std::uint32_t(ev.y),
                             std::memory_order_relaxed);
        ss.hoverNative = e->native;
        StartTipTimer();
        break;
    case T::PointerLeave:
        if (ss.hoverNative == e->native)
            ss.hoverNative = 0;
        HideTip();
        break;
    case T::MouseMove:
    case T::ButtonDown:
    case T::ButtonUp: {
        // The cursor is where the tray saw the pointer, so GetCursorPos agrees.
        s.cursor = POINT{ev.x, ev.y};
        s.cursorPacked.store((std::uint64_t(std::uint32_t(ev.x)) << 32) | std::uint32_t(ev.y),
                             std::memory_order_relaxed);
        if (ev.type == T::MouseMove) {
            // A move can also start the hover, for instance after an undock cleared hoverNative
            // with the pointer still over the icon.
            if (ss.hoverNative != e->native) {
                ss.hoverNative = e->native;
                StartTipTimer();
            }
            post(WM_MOUSEMOVE);
            break;
        }
        HideTip();
        // The Windows message numbers run down, up, double click for each button, so base + 1 is
        // the release and base + 2 the double click.
        UINT base = ev.button == 1 ? WM_LBUTTONDOWN : ev.button == 3 ? WM_RBUTTONDOWN
                                   : ev.button == 2 ? WM_MBUTTONDOWN : 0;
        if (!base)
            break;   // wheels
        if (ev.type == T::ButtonUp) {
            post(base + 1);
            break;
        }
        std::uint64_t now = ClockNow();
        // Half the metric is the reach each way: the value 4 allows 2 pixels to either side of the
        // last press.
        int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        bool dbl = e->pressArmed && e->lastButton == ev.button && now - e->lastTime <= s.doubleClickTime &&
                   std::abs(ev.x - e->lastPt.x) <= cx && std::abs(ev.y - e->lastPt.y) <= cy;
        // A completed double click disarms the next press, so four quick presses give down,
        // double, down, double and not one down followed by three doubles.
        e->pressArmed = !dbl;
        e->lastButton = ev.button;
        e->lastTime = now;
        e->lastPt = POINT{ev.x, ev.y};
        post(dbl ? base + 2 : base);
        break;
    }
    default:
        break;
    }
    return true;
}

// Drops every icon the window owned. The search restarts after each Remove because the erase
// invalidates the iterator.
void ShellWindowGone(HWND hwnd)
{
    for (;;) {
        auto& icons = SS().icons;
        auto it = std::find_if(icons.begin(), icons.end(),
                               [hwnd](const std::unique_ptr<TrayEntry>& e) { return e->hwnd == hwnd; });
        if (it == icons.end())
            break;
        Remove(it->get());
    }
}

void ShellShutdown()
{
    ShellState& s = SS();
    s.tip = nullptr;   // the windows go with the rest
    s.tipTimer = 0;
    s.hoverNative = 0;
    for (auto& e : s.icons) {
        if (e->native && S().backend)
            B().DestroyTrayIcon(e->native);
        if (e->icon)
            DestroyIcon(e->icon);
    }
    s.icons.clear();
    // Makes ShowTip register the tip class again if the shell is used after a shutdown.
    s.classRegistered = false;
}

}  // namespace user::detail

using namespace user::detail;

// Returns FALSE for null data, a window that does not exist, an unknown message, adding a pair
// already present, or changing or deleting one that is absent.
BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data)
{
    EnsureMainThread();
    if (!data || !IsWindow(data->hWnd))
        return FALSE;
    TrayEntry* e = Find(data->hWnd, data->uID);
    switch (message) {
    case NIM_ADD: {
        if (e)
            return FALSE;
        auto entry = std::make_unique<TrayEntry>();
        entry->hwnd = data->hWnd;
        entry->id = data->uID;
        // Must come before CreateTrayIcon, which is given the tip text filled in here.
        Update(*entry, *data);
        entry->native = B().CreateTrayIcon(entry->tip);
        if (!entry->native) {
            // The entry has no destructor that frees its icon copy, so the handle is released by
            // hand on this path.
            if (entry->icon)
                DestroyIcon(entry->icon);
            return FALSE;
        }
        // The reference stays valid after the move, since only ownership passes to the table and
        // the object stays in place.
        TrayEntry& added = *entry;
        SS().icons.push_back(std::move(entry));
        Paint(added);
        return TRUE;
    }
    case NIM_MODIFY:
        if (!e)
            return FALSE;
        Update(*e, *data);
        if (data->uFlags & NIF_TIP) {
            B().SetTrayTip(e->native, e->tip);
            if (SS().tip && SS().hoverNative == e->native)
                ShowTip();
        }
        if (data->uFlags & NIF_ICON)
            Paint(*e);
        B().Flush();
        return TRUE;
    case NIM_DELETE:
        if (!e)
            return FALSE;
        Remove(e);
        return TRUE;
    default:
        return FALSE;
    }
}

std::uint64_t user::TrayIconNative(HWND hwnd, UINT id)
{
    TrayEntry* e = Find(hwnd, id);
    return e ? e->native : 0;
}

std::string user::TrayIconTip(HWND hwnd, UINT id)
{
    TrayEntry* e = Find(hwnd, id);
    return e ? e->tip : std::string();
}

HWND user::TrayTipWindow() { return SS().tip; }
