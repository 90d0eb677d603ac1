// The window tree, geometry and hit testing, window text and look-up.
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user_internal.h"

using namespace user::detail;

// ---------------------------------------------------------------------------
// Hierarchy
// ---------------------------------------------------------------------------

HWND GetParent(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return nullptr;
    // The style bits decide, with WS_CHILD tested first: a window with both bits reports its
    // parent. One with neither bit gets null here even when it has an owner.
    if (w->style & WS_CHILD)
        return w->parent ? w->parent->handle : nullptr;
    if (w->style & WS_POPUP)
        return w->owner ? w->owner->handle : nullptr;
    return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = W(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    // Goes by the parent link, not the style bits, so a top-level window yields the desktop where
    // GetParent may give its owner or null.
    case GA_PARENT: return w->parent ? w->parent->handle : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
        Window* t = TopLevelOf(w);
        while (t->owner)
            t = t->owner;
        return t->handle;
    }
    default: return nullptr;
    }
}

HWND SetParent(HWND child, HWND newParent)
{
    Window* w = W(child);
    Window* np = newParent ? W(newParent) : nullptr;
    if (!w || (newParent && !np) || np == w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Walks from the new parent up to its root. Meeting the child on the way means the link would
    // close a loop, and every climb along parent pointers would then run forever.
    for (Window* a = np; a; a = a->parent)
        if (a == w) {
            SetError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    // Applies only to a child about to become top-level; a window without a parent skips the size
    // test.
    if (!np && w->parent && !SurfaceFits(w->Width(), w->Height())) {
        SetError(ERROR_NOT_ENOUGH_MEMORY);   // too big to be a top-level window
        return nullptr;
    }
    HWND old = w->parent ? w->parent->handle : GetDesktopWindow();
    bool visible = (w->style & WS_VISIBLE) != 0;
    // A visible window is hidden while it changes place and shown again once the links are
    // complete, so both steps run against a consistent tree.
    if (visible)
        SetWindowPos(child, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Hiding can run window procedures that destroy the child, so the old pointer is replaced by a
    // fresh look-up of the handle.
    if (!(w = W(child)))
        return nullptr;
    // Must be read before w->parent is overwritten below.
    bool wasTop = w->parent == nullptr;
    Unlink(w);
    // Only a top-level window that becomes a child gives up its native window and surface. One
    // that moves between parents, or stays top-level, keeps what it has.
    if (wasTop && np) {
        // The window joins another surface.
        ForgetDCs(w);
        if (w->native) {
            B().DestroyWindow(w->native);
            w->native = 0;
        }
        w->surface.reset();
        w->mapped = false;
    }
    w->parent = np;
    // The front of a child list is the top of the Z order, so the window lands above its new
    // siblings. Clearing the owner keeps GA_ROOTOWNER from climbing to a window it no longer
    // belongs to.
    if (np) {
        np->children.insert(np->children.begin(), w);
        w->owner = nullptr;
    } else {
        LinkTop(w, true);
    }
    if (visible)
        SetWindowPos(child, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return old;
}

HWND GetDesktopWindow()
{
    State& s = S();
    // Built on the first call and reused afterwards, so its rectangle keeps the screen size read
    // at that moment. Functions here compare handles with this one to recognise the desktop.
    if (!s.desktop) {
        s.desktop = std::make_unique<Window>();
        s.desktop->handle = reinterpret_cast<HWND>(std::uintptr_t(0x10000));
        SIZE scr = B().ScreenSize();
        s.desktop->rect = RECT{0, 0, scr.cx, scr.cy};
        s.desktop->client = s.desktop->rect;
        s.desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
    }
    return s.desktop->handle;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    State& s = S();
    // The desktop has no child list of its own: its first child is the frontmost top-level window
    // that is not message-only. Any other command on it gives null.
    if (hwnd == GetDesktopWindow()) {
        if (cmd == GW_CHILD)
            for (Window* t : s.topLevels)
                if (!t->messageOnly)
                    return t->handle;
        return nullptr;
    }
    Window* w = W(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->handle;
    if (cmd == GW_OWNER)
        return w->owner ? w->owner->handle : nullptr;
    // Top-level windows count as siblings of one another, so both cases share the code below.
    // Message-only windows are not skipped in this list.
    auto& list = w->parent ? w->parent->children : s.topLevels;
    auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end())
        return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    // With siblings A, B, C from front to back, the next of A is B, while the next of C and the
    // previous of A are null.
    case GW_HWNDNEXT: return (it + 1) == list.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == list.begin() ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* p = W(parent);
    Window* w = W(hwnd);
    if (!p || !w)
        return FALSE;
    // The climb ends at the first window without WS_CHILD, so a popup is not a child of anything.
    // A window is not its own child either, since only parents are compared.
    for (Window* a = w; a && (a->style & WS_CHILD); a = a->parent)
        if (a->parent == p)
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    Window* w = WindowOrDesktop(hwnd);
    if (!w || !rect) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Right and bottom saturate instead of wrapping: an origin of 2147483600 with a width of 100
    // gives 2147483647.
    POINT o = WindowOriginScreen(w);
    *rect = RECT{o.x, o.y, SatAdd(o.x, w->Width()), SatAdd(o.y, w->Height())};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    Window* w = WindowOrDesktop(hwnd);
    if (!w || !rect) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt)
{
    Window* w = WindowOrDesktop(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = ClientOriginScreen(w);
    pt->x = SatAdd(pt->x, o.x);
    pt->y = SatAdd(pt->y, o.y);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt)
{
    Window* w = WindowOrDesktop(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT o = ClientOriginScreen(w);
    // Widened to 64 bits before the sign changes, because -2147483648 has no positive counterpart
    // in 32 bits.
    pt->x = SatAdd(pt->x, -(long long)o.x);
    pt->y = SatAdd(pt->y, -(long long)o.y);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count)
{
    // A null window stands for the screen and leaves its origin at (0, 0).
    POINT a{0, 0};
    POINT b{0, 0};
    if (from && !ClientToScreen(from, &a))
        return 0;
    if (to && !ClientToScreen(to, &b))
        return 0;
    // With client origins (100, 50) and (30, 80) the shift is (70, -30), so the point (5, 5)
    // becomes (75, -25).
    const int dx = SatAdd(a.x, -(long long)b.x);
    const int dy = SatAdd(a.y, -(long long)b.y);
    for (UINT i = 0; i < count; ++i) {
        pts[i].x = SatAdd(pts[i].x, dx);
        pts[i].y = SatAdd(pts[i].y, dy);
    }
    // Only the low 16 bits of each shift fit in the result. Zero can mean a failed look-up as well
    // as two equal origins.
    return MAKELONG(WORD(dx), WORD(dy));
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    // Measures the frame on a 1000 x 1000 sample window. If its client area were (4, 23, 996,
    // 996), the rectangle would grow by 4 at the left, right and bottom and by 23 at the top.
    RECT c = ComputeClientRect(style, exStyle, 1000, 1000);
    rect->left -= c.left;
    rect->top -= c.top;
    rect->right += 1000 - c.right;
    rect->bottom += 1000 - c.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}

namespace {

// Takes a point relative to the window's top left corner, frame included, not to its client area.
// A window without a shape fills its whole rectangle.
bool InShape(const Window* w, POINT inWindow)
{
    return !w->shape || w->shape->Contains(inWindow.x, inWindow.y);
}

// The deepest visible, enabled child of w under a point in w's client coordinates.
Window* DeepestChild(Window* w, POINT client)
{
    // Children are tried front to back and the first hit wins. A disabled child is passed over
    // along with its whole subtree, so a sibling behind it or w itself gets the point.
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED))
            continue;
        POINT in{client.x - c->rect.left, client.y - c->rect.top};
        if (in.x < 0 || in.y < 0 || in.x >= c->Width() || in.y >= c->Height() || !InShape(c, in))
            continue;
        // Moves the point into the child's client coordinates. For (50, 40), a child at (10, 10)
        // and a client offset of (2, 20), the point in the window is (40, 30) and the next level
        // gets (38, 10).
        return DeepestChild(c, POINT{in.x - c->client.left, in.y - c->client.top});
    }
    return w;
}

}  // namespace

HWND WindowFromPoint(POINT pt)
{
    // Tries top-level windows front to back. Unlike a disabled child, a disabled top-level window
    // is still a hit.
    for (Window* t : S().topLevels) {
        if (!(t->style & WS_VISIBLE) || t->iconic || t->messageOnly)
            continue;
        if ((t->exStyle & WS_EX_LAYERED) && (t->exStyle & WS_EX_TRANSPARENT))
            continue;   // the mouse passes through
        POINT in{pt.x - t->rect.left, pt.y - t->rect.top};
        if (in.x < 0 || in.y < 0 || in.x >= t->Width() || in.y >= t->Height() || !InShape(t, in))
            continue;
        return DeepestChild(t, POINT{in.x - t->client.left, in.y - t->client.top})->handle;
    }
    return nullptr;
}

// Looks at direct children only, without descending. Inside the client area but over no child the
// answer is the parent itself; outside it, null.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags)
{
    Window* p = W(parent);
    if (!p) {
        // For the desktop, hidden windows are skipped whatever the flags say, and shapes are not
        // consulted.
        if (parent == GetDesktopWindow()) {
            POINT s = pt;
            for (Window* t : S().topLevels)
                if ((t->style & WS_VISIBLE) && s.x >= t->rect.left && s.x < t->rect.right &&
                    s.y >= t->rect.top && s.y < t->rect.bottom)
                    return t->handle;
            return parent;
        }
        return nullptr;
    }
    if (pt.x < 0 || pt.y < 0 || pt.x >= p->client.right - p->client.left ||
        pt.y >= p->client.bottom - p->client.top)
        return nullptr;
    for (Window* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        POINT in{pt.x - c->rect.left, pt.y - c->rect.top};
        if (in.x >= 0 && in.y >= 0 && in.x < c->Width() && in.y < c->Height() && InShape(c, in))
            return c->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}

// ---------------------------------------------------------------------------
// Text and look-up
// ---------------------------------------------------------------------------

int GetWindowText(HWND hwnd, LPSTR buf, int size)
{
    if (!buf || size <= 0)
        return 0;
    // Terminated before the look-up, so the caller holds an empty string even when the handle is
    // invalid.
    buf[0] = 0;
    Window* w = W(hwnd);
    if (!w)
        return 0;
    // The text is asked for by message, so a window procedure can supply its own.
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND hwnd)
{
    return W(hwnd) ? int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!W(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                        : FALSE;
}

namespace {

// A null argument places no condition, so two nulls match any window.
bool Matches(Window* w, LPCSTR className, LPCSTR windowName)
{
    if (className) {
        WndClass* c = FindClass(className);
        if (c != w->cls)
            return false;
    }
    return !windowName || w->text == windowName;
}

}  // namespace

HWND FindWindowEx(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName)
{
    State& s = S();
    std::vector<Window*> list;
    if (!parent || parent == GetDesktopWindow()) {
        for (Window* t : s.topLevels)
            if (!t->messageOnly)
                list.push_back(t);
    } else if (parent == HWND_MESSAGE) {
        for (Window* t : s.topLevels)
            if (t->messageOnly)
                list.push_back(t);
    } else if (Window* p = W(parent)) {
        list = p->children;
    } else {
        return nullptr;
    }
    // The search begins just after childAfter, so passing in the last result steps through all
    // matches. If childAfter is not in the list, nothing is ever compared and the result is null.
    bool started = childAfter == nullptr;
    for (Window* w : list) {
        if (!started) {
            started = w->handle == childAfter;
            continue;
        }
        if (Matches(w, className, windowName))
            return w->handle;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    return FindWindowEx(nullptr, nullptr, className, windowName);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // Handles are copied first because the callback may create, destroy or reorder windows. Those
    // destroyed meanwhile fail the look-up and are skipped; new ones are not reported.
    std::vector<HWND> list;
    for (Window* t : S().topLevels)
        if (!t->messageOnly)
            list.push_back(t->handle);
    for (HWND h : list)
        if (W(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    // The front window's thread stands for that of all windows. With no windows, only id 0 passes,
    // and the enumeration then succeeds without a call.
    DWORD main = 0;
    if (!S().topLevels.empty())
        main = GetWindowThreadProcessId(S().topLevels.front()->handle, nullptr);
    if (threadId != main)
        return FALSE;
    return EnumWindows(proc, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // Here only the top-level windows are reported, not their descendants.
    if (!parent || parent == GetDesktopWindow())
        return EnumWindows(proc, lParam);
    Window* p = W(parent);
    if (!p)
        return FALSE;
    // Every descendant, depth first, each child before its own children.
    std::vector<HWND> list;
    // The walk finishes before the first callback, so callbacks cannot disturb it. If A holds A1
    // and B follows A, the order is A, A1, B.
    std::function<void(Window*)> walk = [&](Window* w) {
        for (Window* c : w->children) {
            list.push_back(c->handle);
            walk(c);
        }
    };
    walk(p);
    for (HWND h : list)
        if (W(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}
