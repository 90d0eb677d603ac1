// Position, size, z-order, visibility and state of windows, and what the backend is
// told about top-level windows.
#include <algorithm>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// Gathers from the window's styles and geometry what the backend needs to create or update its
// native window. The client rectangle keeps its size but starts at the client origin on screen,
// while w->client itself is relative to the window's corner.
backend::WindowAttrs AttrsOf(Window* w)
{
    backend::WindowAttrs a;
    POINT c = ClientOriginScreen(w);
    a.clientRect = RECT{c.x, c.y, c.x + (w->client.right - w->client.left),
                        c.y + (w->client.bottom - w->client.top)};
    a.clientOffset = POINT{w->client.left, w->client.top};
    a.title = w->text;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the whole mask must match. A
    // window with only WS_BORDER has a border but no caption.
    a.caption = (w->style & WS_CAPTION) == WS_CAPTION;
    a.border = (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME)) != 0;
    a.resizable = (w->style & WS_THICKFRAME) != 0;
    a.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    a.skipTaskbar = (w->exStyle & WS_EX_TOOLWINDOW) && !(w->exStyle & WS_EX_APPWINDOW);
    a.overrideRedirect = (w->style & WS_POPUP) && !a.caption;
    a.inputTransparent = (w->exStyle & WS_EX_LAYERED) && (w->exStyle & WS_EX_TRANSPARENT);
    a.transientFor = w->owner ? w->owner->native : 0;
    return a;
}

void EnsureNative(Window* w)
{
    // EnsureSurface comes last so that it runs only for a top-level window that still lacks a
    // native one. Children and message-only windows never get that far.
    if (w->native || w->parent || w->messageOnly || !EnsureSurface(w))
        return;
    w->native = B().CreateWindow(AttrsOf(w), w->surface.get());
    if (w->shape) {
        std::vector<RECT> rects;
        // The shape is kept relative to the window's corner, but the backend takes it relative to
        // the client area. With a client origin of (8, 30), the rectangle {0, 0, 100, 100} is
        // passed as {-8, -30, 92, 70}.
        for (RECT r : w->shape->Rects())
            rects.push_back(Shifted(r, -w->client.left, -w->client.top));
        B().SetShape(w->native, rects, false);
    }
    UpdateSizeHints(w);
    if (w->iconBig || w->iconSmall)
        PublishIcons(w);
}

// Moves w within its siblings' list, whose front is the top of the z-order, and for top-level
// windows keeps WS_EX_TOPMOST in step. The backend isn't told here; SetWindowPos compares the bit
// before and after and passes on a change.
void Reorder(Window* w, HWND after)
{
    State& s = S();
    auto& list = w->parent ? w->parent->children : s.topLevels;
    if (!w->parent) {
        if (after == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w->exStyle &= ~WS_EX_TOPMOST;
    }
    // Taken out first, so that w ends up in the list exactly once and the positions searched for
    // below are those of a list without it.
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        auto it = list.begin();
        // An ordinary window goes to the top of its own group, behind the leading topmost ones.
        // With topmost T1 and T2 and ordinary A and B, raising B turns T1 T2 A B into T1 T2 B A.
        if (!w->parent && !(w->exStyle & WS_EX_TOPMOST))
            while (it != list.end() && ((*it)->exStyle & WS_EX_TOPMOST))
                ++it;
        list.insert(it, w);
    } else if (after == HWND_BOTTOM) {
        if (!w->parent)
            w->exStyle &= ~WS_EX_TOPMOST;
        list.push_back(w);
    } else {
        // w goes directly below the given window. If that window isn't in the same list, w goes to
        // the front.
        Window* a = W(after);
        auto it = a ? std::find(list.begin(), list.end(), a) : list.end();
        if (it == list.end())
            list.insert(list.begin(), w);
        else
            list.insert(it + 1, w);
    }
}

// The next window to activate when `gone` stops being active.
Window* NextActivatable(Window* gone)
{
    // A usable owner comes first, so closing or hiding a dialog returns to the window that owns
    // it.
    if (gone && gone->owner && (gone->owner->style & WS_VISIBLE) && !gone->owner->iconic &&
        !(gone->owner->style & WS_DISABLED))
        return gone->owner;
    // The list runs from top to bottom, so the first match is the uppermost candidate. With no
    // match the result is null, and the callers pass that on to ActivateWindow.
    for (Window* t : S().topLevels)
        if (t != gone && (t->style & WS_VISIBLE) && !t->iconic && !t->messageOnly &&
            !(t->style & WS_DISABLED) && !(t->exStyle & WS_EX_NOACTIVATE))
            return t;
    return nullptr;
}

// Fills in default limits and lets the window procedure change them through WM_GETMINMAXINFO. The
// handler may destroy the window, so callers keep the handle and look the window up again before
// touching it.
MINMAXINFO MinMaxOf(Window* w)
{
    MINMAXINFO mmi;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The left and bottom frame widths are counted on both sides, which puts the frame of a
    // maximized window outside the work area. With 8 pixel frames and a work area of 1920 by 1040
    // at (0, 0), the window is 1936 by 1056 at (-8, -8).
    int frameX = w->client.left;
    int frameY = w->rect.bottom - w->rect.top - w->client.bottom;
    mmi.ptMaxSize = POINT{work.right - work.left + 2 * frameX,
                          work.bottom - work.top + 2 * std::max(0, frameY)};
    mmi.ptMaxPosition = POINT{work.left - frameX, work.top - std::max(0, frameY)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// Turns window sizes into the client sizes the backend works with, by taking off the non-client
// part. For a 216 by 238 window with a 200 by 200 client area, 16 and 38 are taken off, so a
// minimum of 136 by 100 becomes 120 by 62.
void StoreHints(Window* w, const MINMAXINFO& mmi)
{
    if (!w->native)
        return;
    int ncx = w->Width() - (w->client.right - w->client.left);
    int ncy = w->Height() - (w->client.bottom - w->client.top);
    SIZE mn{std::max(0, int(mmi.ptMinTrackSize.x) - ncx), std::max(0, int(mmi.ptMinTrackSize.y) - ncy)};
    SIZE mx{std::max(0, int(mmi.ptMaxTrackSize.x) - ncx), std::max(0, int(mmi.ptMaxTrackSize.y) - ncy)};
    // The backend is called only when a limit differs. hintsSet makes sure that the first pair is
    // sent even if it equals the values the fields started with.
    if (w->hintsSet && mn == w->hintMin && mx == w->hintMax)
        return;
    w->hintMin = mn;
    w->hintMax = mx;
    w->hintsSet = true;
    B().SetSizeHints(w->native, mn, mx);
}

// Limits apply to top-level windows that have a sizing frame or are plain overlapped windows. A
// popup without WS_THICKFRAME may take any size.
bool HasSizeLimits(const Window* w)
{
    return !w->parent && ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)));
}

}  // namespace

void UpdateSizeHints(Window* w)
{
    if (!w->native || !HasSizeLimits(w))
        return;
    HWND h = w->handle;
    MINMAXINFO mmi = MinMaxOf(w);
    if ((w = W(h)))
        StoreHints(w, mmi);
}

// Applies the minimum and maximum tracking size to a proposed size (DefWindowProc of
// WM_WINDOWPOSCHANGING) and keeps the backend's size hints in step.
void ClampToMinMax(Window* w, WINDOWPOS* pos)
{
    if (!HasSizeLimits(w) || (pos->flags & SWP_NOSIZE))
        return;
    HWND h = w->handle;
    MINMAXINFO mmi = MinMaxOf(w);
    if (!(w = W(h)))
        return;
    // The hints are refreshed before the next test, so they stay current even for a maximized or
    // minimized window, whose proposed size is left alone.
    StoreHints(w, mmi);
    if (w->zoomed || w->iconic)
        return;
    // std::clamp needs a lower bound that isn't above the upper one, and the window procedure can
    // return such a pair. The minimum wins then: with a minimum of 300 and a maximum of 200 the
    // width becomes 300.
    pos->cx = std::clamp(pos->cx, int(mmi.ptMinTrackSize.x),
                         std::max(int(mmi.ptMinTrackSize.x), int(mmi.ptMaxTrackSize.x)));
    pos->cy = std::clamp(pos->cy, int(mmi.ptMinTrackSize.y),
                         std::max(int(mmi.ptMinTrackSize.y), int(mmi.ptMaxTrackSize.y)));
}

void NotifyBackendAttrs(Window* w)
{
    if (!w || w->parent || !w->native)
        return;
    B().SetAttrs(w->native, AttrsOf(w));
}

// Gives the surface the window's new size and keeps the overlapping pixels. The Surface object
// itself stays the same and only its contents are replaced, since the backend was handed a pointer
// to it when the native window was created.
void ResizeSurface(Window* w)
{
    if (!w->surface)
        return;
    // A window may be 0 wide or high, but its surface is at least 1 by 1.
    int nw = std::max(1, w->Width());
    int nh = std::max(1, w->Height());
    gdi::Surface& s = *w->surface;
    if (s.width == nw && s.height == nh)
        return;
    auto fresh = gdi::Surface::Create(nw, nh);
    if (!fresh)
        return;   // no memory: the old pixels stay, clipped to what they cover
    // Only the common top left part is copied: going from 400 by 300 to 500 by 200 keeps 400 by
    // 200 pixels.
    int cw = std::min(nw, s.width);
    int ch = std::min(nh, s.height);
    for (int y = 0; y < ch; ++y)
        std::copy(s.Row(y), s.Row(y) + cw, fresh->Row(y));
    s.storage.swap(fresh->storage);
    s.width = nw;
    s.height = nh;
    // base has to be taken again after the swap, because it pointed into the old storage. The
    // stride goes with it, at 4 bytes a pixel: 300 pixels make 1200 bytes.
    s.base = reinterpret_cast<std::uint8_t*>(s.storage.data());
    s.stride = std::ptrdiff_t(nw) * 4;
    s.dirty = RECT{};
    if (w->native)
        B().SurfaceChanged(w->native, &s, POINT{w->client.left, w->client.top});
}

// Moves a window without asking the backend to move it (the backend reported it).
bool g_fromBackend = false;

// Moves focus or activation away from a window that has just been hidden. A child gives the focus
// to its parent if that is visible, otherwise to nobody; a top-level window passes activation on
// only if it was the active one.
void FocusFollowUpOnHide(Window* w)
{
    State& s = S();
    if (w->parent) {
        if (FocusWithin(w)) {
            Window* p = w->parent;
            SetFocus(IsVisibleChain(p) ? p->handle : nullptr);
        }
        return;
    }
    if (s.active == w->handle) {
        Window* next = NextActivatable(w);
        ActivateWindow(next, WA_ACTIVE);
    }
}

}  // namespace user::detail

using namespace user::detail;

// Moves, sizes, restacks, shows or hides in a fixed order: the window may change the request, the
// new geometry is stored, the backend follows, the exposed parts are invalidated, activation is
// settled, and WM_WINDOWPOSCHANGED reports the result. Handlers can destroy the window on the way,
// which is why it is looked up again by handle.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // Showing a visible window or hiding a hidden one is no change. Without the flag, the later
    // steps neither activate it nor repaint it in full.
    if ((flags & SWP_SHOWWINDOW) && wasVisible)
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !wasVisible)
        flags &= ~SWP_HIDEWINDOW;
    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
    // The handler of WM_WINDOWPOSCHANGING sees the real position and size, not the values the
    // caller passed along with the NOMOVE and NOSIZE flags.
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->Width();
        pos.cy = w->Height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = W(hwnd)))
            return FALSE;
    }
    // The handler may have edited the flags as well as the numbers, so from here on only the
    // values in pos count.
    flags = pos.flags;
    RECT newRect = w->rect;
    if (!(flags & SWP_NOMOVE))
        newRect = SizedRect(pos.x, pos.y, w->Width(), w->Height());
    if (!(flags & SWP_NOSIZE))
        newRect = SizedRect(newRect.left, newRect.top, pos.cx, pos.cy);
    // A top-level window needs a surface of its full size, so an impossible size is refused here,
    // before any state has changed. The extent is worked out from a long long because the edges
    // can lie near the limits of int.
    if (!w->parent && !w->messageOnly &&
        !SurfaceFits(SatAdd(newRect.right, -(long long)newRect.left),
                     SatAdd(newRect.bottom, -(long long)newRect.top))) {
        SetError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    bool moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
    bool sized = SatAdd(newRect.right, -(long long)newRect.left) != w->Width() ||
                 SatAdd(newRect.bottom, -(long long)newRect.top) != w->Height();
    bool frame = (flags & SWP_FRAMECHANGED) != 0;
    bool show = (flags & SWP_SHOWWINDOW) != 0;
    bool hide = (flags & SWP_HIDEWINDOW) != 0;
    bool zorder = !(flags & SWP_NOZORDER);
    bool redraw = !(flags & SWP_NOREDRAW);
    Window* top = TopLevelOf(w);

    // What the window covered before, for whoever lies beneath (children only; a
    // top-level window has a surface of its own).
    gdi::Region oldArea;
    // This must be collected before w->rect changes. It is shifted to the top-level window's
    // coordinates so that it can be compared with the area covered afterwards.
    if (w->parent && wasVisible && (moved || sized || hide || zorder || frame)) {
        oldArea = VisibleRegion(w, false, false);
        POINT o = WindowOriginInTop(w);
        oldArea.Offset(o.x, o.y);
    }
    RECT oldClient = w->client;
    int oldW = w->Width();
    int oldH = w->Height();

    // The new rectangle is stored before WM_NCCALCSIZE is sent, so a handler that asks for the
    // window's size gets the new one.
    w->rect = newRect;
    if (sized || frame) {
        NCCALCSIZE_PARAMS ncp{};
        ncp.rgrc[0] = newRect;
        ncp.lppos = &pos;
        Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&ncp));
        if (!(w = W(hwnd)))
            return FALSE;
        // The handler returns the client area in the coordinates of newRect, and it is stored
        // relative to the window's corner. From {100, 50, 300, 200} and an answer of {108, 80,
        // 292, 192} comes {8, 30, 192, 142}.
        w->client = Shifted(ncp.rgrc[0], -(long long)w->rect.left, -(long long)w->rect.top);
        // A frame larger than the window would turn the client area inside out; it becomes empty
        // instead.
        if (w->client.right < w->client.left)
            w->client.right = w->client.left;
        if (w->client.bottom < w->client.top)
            w->client.bottom = w->client.top;
    }
    bool clientMoved = w->client.left != oldClient.left || w->client.top != oldClient.top;
    if (zorder) {
        DWORD wasTop = w->exStyle & WS_EX_TOPMOST;
        Reorder(w, pos.hwndInsertAfter);
        if ((w->exStyle & WS_EX_TOPMOST) != wasTop)
            NotifyBackendAttrs(w);
    }
    if (show)
        w->style |= WS_VISIBLE;
    if (hide)
        w->style &= ~WS_VISIBLE;

    if (!w->parent) {
        // A new size needs new pixels. If only the client origin moved, the surface stays and the
        // backend is just told the new offset.
        if (sized)
            ResizeSurface(w);
        else if (clientMoved && w->native)
            B().SurfaceChanged(w->native, w->surface.get(), POINT{w->client.left, w->client.top});
        if (show && !w->iconic)
            EnsureNative(w);
        if (w->native) {
            if (frame)
                NotifyBackendAttrs(w);
            // When the backend itself reported the move, sending it back would only echo it. The
            // rectangle passed is the client area on screen, not the window with its frame.
            if ((moved || sized || clientMoved) && !g_fromBackend) {
                POINT c = ClientOriginScreen(w);
                B().Move(w->native, RECT{c.x, c.y, c.x + (w->client.right - w->client.left),
                                         c.y + (w->client.bottom - w->client.top)});
            }
            if (show && !w->iconic) {
                B().Show(w->native, true);
                w->mapped = true;
            }
            if (hide) {
                B().Show(w->native, false);
                w->mapped = false;
            }
            // HWND_TOP is the null handle, so a call with a null hwndInsertAfter and no
            // SWP_NOZORDER also raises the window.
            if (zorder && (pos.hwndInsertAfter == HWND_TOP || pos.hwndInsertAfter == HWND_TOPMOST))
                B().Raise(w->native);
        }
    }

    if (redraw) {
        if (w->parent) {
            if (!oldArea.IsEmpty()) {
                gdi::Region now;
                // For a hidden child the new area stays empty, so all it used to cover is exposed.
                // For one moved from {0, 0, 100, 100} to {20, 0, 120, 100}, only the strip {0, 0,
                // 20, 100} is.
                if (w->style & WS_VISIBLE) {
                    now = VisibleRegion(w, false, false);
                    POINT o = WindowOriginInTop(w);
                    now.Offset(o.x, o.y);
                }
                if (moved || sized || hide || frame)
                    ExposeInTop(top, oldArea - now, w);
            }
            if ((w->style & WS_VISIBLE) && (show || moved || sized || frame))
                InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else if (w->style & WS_VISIBLE) {
            UINT cs = w->cls ? w->cls->wc.style : 0;
            // Everything is redrawn if the old pixels can't be reused: the window appears, its
            // frame or client origin changed, or its class asks for a redraw on a change of that
            // dimension.
            bool full = show || frame || clientMoved ||
                        (sized && (((cs & CS_HREDRAW) && w->Width() != oldW) ||
                                   ((cs & CS_VREDRAW) && w->Height() != oldH)));
            if (full) {
                InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            } else if (sized) {
                // ResizeSurface kept the old pixels, so only the added part and the frame need
                // painting. Growing from 200 by 100 to 260 by 100 exposes {200, 0, 260, 100} and
                // all that lies outside the client area.
                gdi::Region exposed(0, 0, w->Width(), w->Height());
                exposed -= gdi::Region(0, 0, oldW, oldH);
                // The frame moved with the size: the window's edges are drawn again.
                gdi::Region inner(w->client);
                exposed |= gdi::Region(0, 0, w->Width(), w->Height()) - inner;
                ExposeInTop(w, exposed, nullptr);
                w->ncPaint = true;
            }
        }
    }

    if (show && !w->parent && !(flags & SWP_NOACTIVATE) && !w->iconic)
        ActivateWindow(w, WA_ACTIVE);
    if (hide && (w = W(hwnd)))
        FocusFollowUpOnHide(w);
    if (!(w = W(hwnd)))
        return TRUE;

    // The flags now say what really happened. A MoveWindow call to the same rectangle is reported
    // with both SWP_NOMOVE and SWP_NOSIZE set.
    if (!moved)
        flags |= SWP_NOMOVE;
    if (!sized)
        flags |= SWP_NOSIZE;
    pos.flags = flags;
    // Read again from the window, because handlers run during activation may have moved or sized
    // it meanwhile.
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->Width();
    pos.cy = w->Height();
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_SHOWWINDOW the activation step in SetWindowPos isn't reached, so this changes
    // the z-order only.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

WPARAM SizeType(const Window* w)
{
    return w->iconic ? SIZE_MINIMIZED : w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

}  // namespace

// Keeps iconic and zoomed in step with WS_MINIMIZE and WS_MAXIMIZE, and leaves geometry and
// visibility to SetWindowPos except when minimizing. As a rule the result tells whether the window
// was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    UINT noAct = 0;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        Send(w, WM_SHOWWINDOW, FALSE, 0);
        if (!W(hwnd))
            return TRUE;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;

    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
    case SW_SHOWMINIMIZED: {
        if (!wasVisible)
            Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = W(hwnd)))
            return FALSE;
        bool already = w->iconic;
        if (!already) {
            // A maximized window has already saved its normal rectangle. Saving again here would
            // make a later restore return to the maximized size.
            if (!w->zoomed)
                w->normalRect = w->rect;
            w->iconic = true;
            w->zoomed = false;
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        }
        if (w->native)
            B().Iconify(w->native);
        w->mapped = false;
        bool visibleNow = (w->style & WS_VISIBLE) != 0;
        // A minimized window counts as visible although it isn't mapped. The restore branch below
        // has to allow for this.
        w->style |= WS_VISIBLE;
        if (FocusWithin(w) && w->parent)
            SetFocus(nullptr);
        if (!(w = W(hwnd)))
            return wasVisible;
        // SW_SHOWMINIMIZED leaves the window active; the other minimize commands hand activation
        // to the next suitable window.
        if (!w->parent && cmd != SW_SHOWMINIMIZED && S().active == hwnd)
            ActivateWindow(NextActivatable(w), WA_ACTIVE);
        if (!(w = W(hwnd)))
            return wasVisible;
        // Minimizing leaves w->rect as it is, so SetWindowPos isn't used and its two messages are
        // sent by hand.
        WINDOWPOS pos{hwnd, nullptr, w->rect.left, w->rect.top, w->Width(), w->Height(),
                      UINT(SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE |
                           (visibleNow ? 0 : SWP_SHOWWINDOW))};
        if (!already) {
            Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
            if (!(w = W(hwnd)))
                return wasVisible;
            pos.flags &= ~SWP_NOSIZE;   // the size type changed
            Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        }
        return wasVisible;
    }

    case SW_SHOWMAXIMIZED: {
        if (!wasVisible)
            Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = W(hwnd)))
            return FALSE;
        // Saved only from the normal state; a minimized window already has its rectangle in
        // normalRect.
        if (!w->zoomed && !w->iconic)
            w->normalRect = w->rect;
        bool was = w->zoomed && !w->iconic;
        w->iconic = false;
        // Set before the size is applied, because ClampToMinMax leaves a zoomed window alone and
        // the maximized size may exceed the tracking limits.
        w->zoomed = true;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        RECT target;
        // A child fills its parent's client area, and its position is relative to that area, hence
        // the origin (0, 0).
        if (w->parent) {
            target = RECT{0, 0, w->parent->client.right - w->parent->client.left,
                          w->parent->client.bottom - w->parent->client.top};
        } else {
            MINMAXINFO mmi = MinMaxOf(w);
            if (!(w = W(hwnd)))
                return FALSE;
            target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                          mmi.ptMaxPosition.x + mmi.ptMaxSize.x, mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
        }
        UINT f = SWP_NOZORDER | SWP_SHOWWINDOW | (was ? 0 : SWP_FRAMECHANGED);
        SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, f);
        return wasVisible;
    }

    case SW_SHOWNOACTIVATE:
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (cmd == SW_SHOWNOACTIVATE)
            noAct = SWP_NOACTIVATE;
        if (w->iconic || w->zoomed) {
            if (!wasVisible)
                Send(w, WM_SHOWWINDOW, TRUE, 0);
            if (!(w = W(hwnd)))
                return FALSE;
            bool fromIconic = w->iconic;
            w->iconic = false;
            w->zoomed = false;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            RECT r = w->normalRect;
            // WS_VISIBLE stayed set while the window was minimized, so SetWindowPos would drop
            // SWP_SHOWWINDOW as no change. Clearing the bit first lets it show the native window
            // again.
            if (fromIconic && w->native && (r == w->rect)) {
                // Same rectangle: shown again, and told it is restored.
                w->style &= ~WS_VISIBLE;
                SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                             SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | noAct);
                // The size didn't change, so SetWindowPos reports SWP_NOSIZE. The change from
                // minimized to restored is therefore announced directly.
                if ((w = W(hwnd)))
                    Send(w, WM_SIZE, SizeType(w),
                         MAKELPARAM(WORD(w->client.right - w->client.left),
                                    WORD(w->client.bottom - w->client.top)));
                return wasVisible;
            }
            if (fromIconic)
                w->style &= ~WS_VISIBLE;
            SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED | noAct);
            return wasVisible;
        }
        // Restoring a window that is neither minimized nor maximized is a plain show, and noAct
        // keeps its value for SW_SHOWNOACTIVATE.
        [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    default:
        if (cmd == SW_SHOWNA)
            noAct = SWP_NOACTIVATE;
        if (wasVisible) {
            if (!noAct && !w->parent && S().active != hwnd)
                ActivateWindow(w, WA_ACTIVE);
            return TRUE;
        }
        Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!W(hwnd))
            return FALSE;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | noAct);
        return FALSE;
    }
}

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && IsVisibleChain(w);
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before the call. If nothing changes no message is sent:
// enabling an enabled window compares true with true and returns FALSE at once.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    State& s = S();
    if (!enable) {
        // Sent while the window is still enabled, so that it can end a modal state such as a drag
        // before its input stops.
        Send(w, WM_CANCELMODE, 0, 0);
        if (!(w = W(hwnd)))
            return wasDisabled;
        w->style |= WS_DISABLED;
        // Capture held by a child is released too, since a disabled window's children must not go
        // on receiving the mouse through it.
        if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture)))
            ReleaseCapture();
        if (FocusWithin(w))
            SetFocus(nullptr);
    } else {
        w->style &= ~WS_DISABLED;
    }
    if ((w = W(hwnd)))
        Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && w->iconic;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && w->zoomed;
}

// The window takes over the region handle and deletes the one it held before. Drawing and hit
// areas work from the copy in w->shape, which is relative to the window's corner.
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    // A handle that isn't a region is refused before anything changes; a null handle is valid and
    // removes the shape.
    const gdi::Region* r = rgn ? gdi::RegionOf(rgn) : nullptr;
    if (rgn && !r)
        return 0;
    gdi::Region before = w->shape ? *w->shape : gdi::Region(0, 0, w->Width(), w->Height());
    // Setting the same handle again must not delete it, as the window goes on holding it.
    if (w->shapeHandle && w->shapeHandle != rgn)
        DeleteObject(w->shapeHandle);
    w->shapeHandle = rgn;
    if (r)
        w->shape = *r;
    else
        w->shape.reset();
    if (w->native) {
        std::vector<RECT> rects;
        if (w->shape)
            for (RECT q : w->shape->Rects())
                rects.push_back(Shifted(q, -w->client.left, -w->client.top));
        // The last argument tells a window without a shape from one whose region is empty, since
        // both give an empty list.
        B().SetShape(w->native, rects, !w->shape);
    }
    if (redraw && IsVisibleChain(w)) {
        // A child shares the top-level window's surface, so whatever lies beneath its former shape
        // has to be painted again.
        if (w->parent) {
            POINT o = WindowOriginInTop(w);
            gdi::Region gone = before;
            gone.Offset(o.x, o.y);
            ExposeInTop(TopLevelOf(w), gone, w);
        }
        InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return 1;
}

// Copies the shape into the caller's region, which must already exist, so the window keeps its
// own. A window without a shape gives 0, just like an invalid handle.
int GetWindowRgn(HWND hwnd, HRGN rgn)
{
    Window* w = W(hwnd);
    gdi::Region* out = rgn ? gdi::RegionOf(rgn) : nullptr;
    if (!w || !out || !w->shape)
        return 0;   // ERROR
    *out = *w->shape;
    return out->IsEmpty() ? 1 : out->IsRect() ? 2 : 3;   // NULLREGION, SIMPLEREGION, COMPLEXREGION
}
