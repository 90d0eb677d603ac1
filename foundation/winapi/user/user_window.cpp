// Window classes, creation and destruction, window data, filters, the tree, text and
// look-up.
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// One value per thread, so an error set on one thread does not overwrite another's.
thread_local DWORD t_lastError = 0;

// Folds the ASCII letters A to Z and leaves other bytes alone, independent of the locale. Null
// becomes an empty string.
std::string Lower(const char* s)
{
    std::string r = s ? s : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

// Class names may be atoms passed as MAKEINTATOM.
std::string ClassKey(LPCSTR name)
{
    // An atom is a small number in place of a pointer, so a nonzero value below 0x10000 is not
    // read as text: atom 49200 becomes the key "#49200". Other names are lowered, which makes
    // class names case-insensitive.
    auto v = reinterpret_cast<std::uintptr_t>(name);
    if (v != 0 && v < 0x10000)
        return "#" + std::to_string(v);
    return Lower(name);
}

}  // namespace

WndClass* FindClass(LPCSTR name)
{
    State& s = S();
    auto key = ClassKey(name);
    // The direct key match covers classes found by name. An atom key normally misses here, since
    // classes are stored under their names, and is resolved by the scan below.
    auto it = s.classes.find(key);
    if (it != s.classes.end())
        return it->second.get();
    if (key.size() > 1 && key[0] == '#') {
        auto atom = ATOM(std::stoul(key.substr(1)));
        for (auto& [k, c] : s.classes)
            if (c->atom == atom)
                return c.get();
    }
    return nullptr;
}


void SetError(DWORD code) { t_lastError = code; }

State& S()
{
    // The state is held by a pointer that is not deleted, so code running during static
    // destruction can still reach it.
    static State* s = new State;   // lives for the process; Shutdown empties it
    return *s;
}

// Turns a handle into its window, or null if it is dead, null or the desktop. A message handler
// can destroy a window at any time, so code here keeps the handle across a send and calls this
// again before touching the pointer.
Window* W(HWND h)
{
    if (!h)
        return nullptr;
    State& s = S();
    if (s.desktop && s.desktop->handle == h)
        return nullptr;
    auto it = s.windows.find(h);
    return it == s.windows.end() ? nullptr : it->second.get();
}

// For queries that also make sense on the desktop, such as geometry; W leaves the desktop out so
// that the other calls cannot change it.
Window* WindowOrDesktop(HWND h)
{
    State& s = S();
    if (s.desktop && s.desktop->handle == h)
        return s.desktop.get();
    return W(h);
}

Window* TopLevelOf(Window* w)
{
    // Follows parents and not owners. Null passes through as null, which callers rely on when they
    // hand in the result of W directly.
    while (w && w->parent)
        w = w->parent;
    return w;
}

bool IsVisibleChain(const Window* w)
{
    // One hidden ancestor is enough to hide the window, whatever its own style says.
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

POINT WindowOriginScreen(const Window* w)
{
    // Each rect is relative to the parent's client area, so every ancestor adds its own position
    // and client offset. A child at left 10, in a window at 100 whose client area starts at 4,
    // lies at 114 on the screen.
    long long x = w->rect.left, y = w->rect.top;
    for (const Window* a = w->parent; a; a = a->parent) {
        x = SatAdd(x, (long long)a->rect.left + a->client.left);
        y = SatAdd(y, (long long)a->rect.top + a->client.top);
    }
    return POINT{int(x), int(y)};
}

POINT ClientOriginScreen(const Window* w)
{
    POINT p = WindowOriginScreen(w);
    return POINT{SatAdd(p.x, w->client.left), SatAdd(p.y, w->client.top)};
}

// Position of the window inside its top-level window's surface. The top window's own place on the
// screen is left out: a child at left 10 under a client offset of 4 gives 14, and the top window
// itself gives 0,0.
POINT WindowOriginInTop(const Window* w)
{
    long long x = 0, y = 0;
    for (const Window* a = w; a->parent; a = a->parent) {
        x = SatAdd(x, (long long)a->rect.left + a->parent->client.left);
        y = SatAdd(y, (long long)a->rect.top + a->parent->client.top);
    }
    return POINT{int(x), int(y)};
}

bool SurfaceFits(int w, int h)
{
    // Multiplies in 64 bits, because 100000 by 100000 would overflow an int. Empty sides count as
    // 1, matching the minimum size that EnsureSurface creates.
    return (long long)std::max(1, w) * std::max(1, h) <= gdi::kMaxSurfacePixels;
}

// Creates the surface on first need and keeps it. Children and message-only windows are refused:
// children share the surface of their top-level window. False can also mean that the creation
// failed, so callers must check.
bool EnsureSurface(Window* top)
{
    if (top->surface)
        return true;
    if (top->parent || top->messageOnly)
        return false;
    top->surface = gdi::Surface::Create(std::max(1, top->Width()), std::max(1, top->Height()));
    if (!top->surface)
        return false;
    top->surface->trackDirty = true;
    return true;
}

POINT ClientOriginInTop(const Window* w)
{
    POINT p = WindowOriginInTop(w);
    return POINT{p.x + w->client.left, p.y + w->client.top};
}

// Frame thickness and caption of the non-client area, the classic metrics.
RECT ComputeClientRect(DWORD style, DWORD exStyle, int width, int height)
{
    // The result is relative to the window's own corner. For a 300 by 200 window with a thick
    // frame and a normal caption it is 4,23,296,196. The frame tests run from the strongest style
    // down and the first match wins.
    RECT r{0, 0, width, height};
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME) || (style & DS_MODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    r.left += frame;
    r.top += frame;
    r.right -= frame;
    r.bottom -= frame;
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be present; a plain
    // nonzero test would give a bordered window a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                              : GetSystemMetrics(SM_CYCAPTION);
    if (exStyle & WS_EX_CLIENTEDGE) {
        r.left += 2;
        r.top += 2;
        r.right -= 2;
        r.bottom -= 2;
    }
    if (style & WS_VSCROLL)
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its borders gets an empty client area rather than one with a negative
    // size.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Through the window's filters (newest first), then its window procedure.
struct Chain {
    // The handle is kept, not a pointer, because a filter may destroy the window while the chain
    // runs.
    HWND hwnd;
    // The entries are shared, so one removed from the window stays alive until the running chain
    // lets go of it.
    FilterList filters;   // snapshot, newest first
};

// Runs the filters from index onward and then the window procedure. Send starts it at 0, and
// FilterCall::CallNext re-enters it one place further on, so nested calls walk the same snapshot.
LRESULT RunChain(const Chain& c, std::size_t index, UINT msg, WPARAM wp, LPARAM lp)
{
    for (std::size_t i = index; i < c.filters.size(); ++i) {
        const auto& e = c.filters[i];
        if (e->removed)
            continue;
        // The call carries the position after this filter, which is where CallNext resumes.
        FilterCall call{c.hwnd, msg, wp, lp, &c, i + 1};
        MessageFilter fn = e->fn;   // the filter may remove itself while it runs
        // A returned value ends the chain. Without one, an earlier CallNext has already delivered
        // the message, so its result is used and the message does not reach the later filters
        // twice. If neither happened, the loop passes the message on.
        if (auto r = fn(call))
            return *r;
        if (call.nextCalled_)
            return call.nextResult_;
    }
    // Looked up only now, since a filter may have destroyed the window. The procedure is also read
    // now, so a replacement made by a filter takes effect for this message.
    Window* w = W(c.hwnd);
    if (!w)
        return 0;
    WNDPROC p = w->proc;
    return p ? p(c.hwnd, msg, wp, lp) : DefWindowProc(c.hwnd, msg, wp, lp);
}

// Delivers a message straight to the window and returns the answer. The handler may destroy w, so
// the caller must look the handle up again before using the pointer.
LRESULT Send(Window* w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!w)
        return 0;
    // Windows without filters skip the snapshot and its allocation.
    if (w->filters.empty()) {
        WNDPROC p = w->proc;
        return p ? p(w->handle, msg, wp, lp) : DefWindowProc(w->handle, msg, wp, lp);
    }
    Chain c{w->handle, {}};
    // Filters are stored in the order they were added, so copying in reverse puts the newest
    // first.
    c.filters.assign(w->filters.rbegin(), w->filters.rend());
    return RunChain(c, 0, msg, wp, lp);
}

// Removes the window from its sibling list but leaves w->parent as it is. That link selects the
// list, so this must run before the link changes.
void Unlink(Window* w)
{
    State& s = S();
    auto& list = w->parent ? w->parent->children : s.topLevels;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Top-level windows: topmost ones stay above the others.
void LinkTop(Window* w, bool front)
{
    auto& list = S().topLevels;
    bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    // The list keeps all topmost windows ahead of the others. With T1, T2, A in the list, an
    // ordinary window added at the front gives T1, T2, N, A, and a topmost one goes before T1.
    if (front) {
        auto it = list.begin();
        if (!topmost)
            while (it != list.end() && ((*it)->exStyle & WS_EX_TOPMOST))
                ++it;
        list.insert(it, w);
    } else {
        // At the back, an ordinary window goes last, while a topmost one goes behind the last
        // topmost window, still ahead of the ordinary ones.
        auto it = list.end();
        if (topmost)
            it = std::find_if(list.begin(), list.end(),
                              [](Window* x) { return !(x->exStyle & WS_EX_TOPMOST); });
        list.insert(it, w);
    }
}

namespace {

// Last stage of destruction: drops whatever still refers to the window and then frees it.
// SendNcDestroy calls it after the children are gone, and no message is sent to the window from
// here on.
void FreeWindow(Window* w)
{
    State& s = S();
    HWND h = w->handle;
    KillTimersFor(h);
    RemoveMessagesFor(h);
    CancelCallsFor(h);
    Unlink(w);
    // Owner links are plain pointers, so they are cleared before the memory goes. Creation that
    // fails at WM_NCCREATE arrives here without DestroyWindow having removed owned windows.
    for (Window* o : s.topLevels)
        if (o->owner == w)
            o->owner = nullptr;
    if (w->native) {
        B().DestroyWindow(w->native);
        w->native = 0;
    }
    ForgetDCs(w);
    if (w->shapeHandle)
        DeleteObject(w->shapeHandle);
    // This count is what lets UnregisterClass tell whether a class is still in use.
    if (w->cls)
        --w->cls->windows;
    // The shared state remembers windows by handle; each role held by this window is emptied so
    // that no later message is aimed at a dead handle.
    if (s.focus == h)
        s.focus = nullptr;
    if (s.active == h)
        s.active = nullptr;
    if (s.capture == h)
        s.capture = nullptr;
    if (s.locked == h)
        s.locked = nullptr;
    if (s.hover == h)
        s.hover = nullptr;
    if (s.lastClick.hwnd == h)
        s.lastClick = {};
    if (s.moveDrag.hwnd == h)
        s.moveDrag = {};
    for (Window* t : s.topLevels)
        if (t->lastFocus == h)
            t->lastFocus = nullptr;
    // The map owns the window, so this erase deletes it; w is invalid afterwards and the line must
    // stay last.
    s.windows.erase(h);
}

// Sends WM_DESTROY from the top down: a parent hears it while its children still exist. Nothing is
// freed here; SendNcDestroy does that in a second pass.
void SendDestroy(HWND h)
{
    Window* w = W(h);
    if (!w)
        return;
    Send(w, WM_DESTROY, 0, 0);
    w = W(h);
    if (!w)
        return;
    // Handlers may remove siblings or create new children, so the loop runs over copied handles
    // and looks each one up.
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->handle);
    for (HWND k : kids) {
        if (Window* c = W(k)) {
            // With the mark set, a handler that calls DestroyWindow on this child returns at once
            // instead of starting a second teardown.
            c->destroying = true;
            SendDestroy(k);
        }
    }
}

// Works from the bottom up: the children receive WM_NCDESTROY and are freed before their parent,
// so no child is left with a dangling parent pointer.
void SendNcDestroy(HWND h)
{
    Window* w = W(h);
    if (!w)
        return;
    // FreeWindow takes each child out of w->children, so the live list cannot be iterated.
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->handle);
    for (HWND k : kids)
        SendNcDestroy(k);
    w = W(h);
    if (!w)
        return;
    Send(w, WM_NCDESTROY, 0, 0);
    // The handler may already have caused the window to be freed, hence one more look-up before
    // freeing it.
    if ((w = W(h)))
        FreeWindow(w);
}

}  // namespace

}  // namespace user::detail

using namespace user::detail;

DWORD GetLastError() { return user::detail::t_lastError; }
void SetLastError(DWORD code) { user::detail::t_lastError = code; }

// ---------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName) {
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    EnsureMainThread();
    State& s = S();
    std::string key = ClassKey(wc->lpszClassName);
    // Keys are lower case, so "Edit" and "EDIT" collide. An empty name is refused with the same
    // error as a duplicate.
    if (key.empty() || s.classes.count(key)) {
        SetError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WndClass>();
    c->name = wc->lpszClassName;
    c->wc = *wc;
    // The caller's strings may be gone after registration, so the copied structure must not keep
    // pointers to them.
    c->wc.lpszClassName = nullptr;   // the name lives in c->name
    c->wc.lpszMenuName = nullptr;
    c->atom = s.nextAtom++;
    // The extra class bytes start at zero, and a negative size counts as none.
    c->extra.assign(std::size_t(std::max(0, wc->cbClsExtra)), 0);
    ATOM atom = c->atom;
    s.classes[key] = std::move(c);
    return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    State& s = S();
    WndClass* c = FindClass(className);
    if (!c) {
        SetError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows hold a plain pointer to their class, so it must outlive them.
    if (c->windows > 0) {
        SetError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // The class may have been found by its atom, which is not the map key, so the entry is located
    // by pointer.
    for (auto it = s.classes.begin(); it != s.classes.end(); ++it)
        if (it->second.get() == c) {
            s.classes.erase(it);
            break;
        }
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc)
{
    WndClass* c = FindClass(className);
    if (!c || !wc) {
        SetError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = c->wc;
    // Points into the registered class, so the name is valid until the class is unregistered. The
    // menu name comes back null because RegisterClass does not keep it.
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int size)
{
    Window* w = W(hwnd);
    if (!w || !buf || size <= 0)
        return 0;
    // One byte is reserved for the terminator, and longer names are cut: "Button" with size 5
    // gives "Butt" and returns 4.
    int n = std::min<int>(size - 1, int(w->cls->name.size()));
    std::memcpy(buf, w->cls->name.data(), std::size_t(n));
    buf[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    WndClass* c = w->cls;
    switch (index) {
    case GCLP_HBRBACKGROUND: return ULONG_PTR(c->wc.hbrBackground);
    case GCLP_HCURSOR: return ULONG_PTR(c->wc.hCursor);
    case GCLP_WNDPROC: return ULONG_PTR(c->wc.lpfnWndProc);
    case GCL_STYLE: return c->wc.style;
    default:
        // Negative indexes name fixed fields; the others are byte offsets into the extra bytes,
        // and the whole value must fit. With 16 extra bytes and an 8-byte LONG_PTR, 8 is the last
        // valid offset. The copy uses memcpy because the offset need not be aligned.
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= c->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, c->extra.data() + index, sizeof v);
            return ULONG_PTR(v);
        }
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    WndClass* c = w->cls;
    // The old value is read before the switch overwrites it; for a bad index this call also sets
    // the error.
    ULONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND: c->wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c->wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    // Windows copy the procedure when they are created, so a change here reaches later windows and
    // not existing ones.
    case GCLP_WNDPROC: c->wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->wc.style = UINT(value); break;
    default:
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= c->extra.size())
            std::memcpy(c->extra.data() + index, &value, sizeof value);
        else
            return 0;
    }
    return old;
}

// ---------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param)
{
    EnsureMainThread();
    if (!user::IsMainThread()) {
        SetError(ERROR_WINDOW_OF_OTHER_THREAD);
        return nullptr;
    }
    State& s = S();
    WndClass* cls = FindClass(className);
    if (!cls) {
        SetError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool messageOnly = parent == HWND_MESSAGE;
    Window* parentW = nullptr;
    Window* ownerW = nullptr;
    // WS_CHILD decides what the parent argument means. A child needs a live window as its parent,
    // while for other styles the argument names an owner, which is raised to its top-level window.
    if (style & WS_CHILD) {
        parentW = W(parent);
        if (!parentW) {
            SetError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
    } else if (parent && !messageOnly) {
        ownerW = TopLevelOf(W(parent));
        if (!ownerW) {
            SetError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
    }
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CLIPSIBLINGS | WS_CAPTION;   // overlapped windows always have a caption
    if (x == CW_USEDEFAULT || width == CW_USEDEFAULT) {
        SIZE scr = B().ScreenSize();
        // Each defaulted top-level position steps by 26 pixels: 26, 52 and so on up to 208, then
        // back to 26. A default x also replaces the y that was passed.
        static int cascade = 0;
        if (x == CW_USEDEFAULT) {
            if (parentW) {
                x = y = 0;
            } else {
                x = y = 26 * (1 + cascade++ % 8);
            }
        }
        if (width == CW_USEDEFAULT) {
            // A default width also sets the height: a screen of 1920 by 1080 gives 1440 by 810,
            // while a child starts with no size.
            width = parentW ? 0 : scr.cx * 3 / 4;
            height = parentW ? 0 : scr.cy * 3 / 4;
        }
    }

    // Tested before the window exists, so a refusal leaves nothing to undo. Children and
    // message-only windows need no surface and are exempt.
    if (!parentW && !messageOnly && !SurfaceFits(ClampSide(width), ClampSide(height))) {
        SetError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    // Handles come from a rising counter and not from the address, so a stale handle does not
    // match the next window created.
    w->handle = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 0x10;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc;
    // Visibility is held back; ShowWindow sets it at the end, once the creation messages have been
    // answered.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    // For a child, the menu argument carries the control id instead of a menu.
    if (style & WS_CHILD)
        w->id = LONG_PTR(menu);
    w->extra.assign(std::size_t(std::max(0, cls->wc.cbWndExtra)), 0);
    w->parent = parentW;
    w->owner = ownerW;
    w->rect = SizedRect(x, y, width, height);
    w->normalRect = w->rect;
    // A first estimate, so that size queries made during the early messages get an answer;
    // WM_NCCALCSIZE replaces it below.
    w->client = ComputeClientRect(w->style, exStyle, w->Width(), w->Height());
    HWND h = w->handle;
    // The window enters the map before its first message, because its procedure will use the
    // handle. From here on a handler can destroy it, so W(h) is asked again after the sends.
    s.windows[h] = std::move(owned);
    ++cls->windows;
    if (parentW)
        parentW->children.push_back(w);   // new children go to the bottom (tab order)
    else
        LinkTop(w, true);
    w->messageOnly = messageOnly;

    // Describes the request after defaults were filled in. Its style still contains WS_VISIBLE,
    // although the window's own style does not yet.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (!parentW && !messageOnly && (style & (WS_THICKFRAME | WS_CAPTION))) {
        MINMAXINFO mmi;
        SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (!W(h))
        return nullptr;
    // A zero answer cancels the creation. The window has not counted as created, so it receives
    // WM_NCDESTROY but no WM_DESTROY.
    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (W(h))
            SendNcDestroy(h);
        return nullptr;
    }
    if (!(w = W(h)))
        return nullptr;
    // From now on DestroyWindow owes the window a WM_DESTROY.
    w->created = true;
    // With wParam FALSE the message carries a single rect: the window rect goes in and the client
    // rect comes back, both in the parent's coordinates.
    NCCALCSIZE_PARAMS ncp{};
    ncp.rgrc[0] = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&ncp.rgrc[0]));
    if (!(w = W(h)))
        return nullptr;
    // Made relative to the window's corner again: a window at 100,50 whose client area begins at
    // 104,73 stores the offset 4,23.
    w->client = Shifted(ncp.rgrc[0], -(long long)w->rect.left, -(long long)w->rect.top);
    // An answer of -1 cancels the creation, this time through the full DestroyWindow sequence.
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!(w = W(h)))
        return nullptr;
    Send(w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
    if (!(w = W(h)))
        return nullptr;
    POINT org{w->rect.left + w->client.left, w->rect.top + w->client.top};
    Send(w, WM_MOVE, 0, MAKELPARAM(WORD(org.x), WORD(org.y)));
    if (!(w = W(h)))
        return nullptr;
    // Sent by handle, so it does no harm if the parent was destroyed by an earlier message.
    if (parentW && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(WORD(WM_CREATE), WORD(w->id)),
                    reinterpret_cast<LPARAM>(h));
    if (!W(h))
        return nullptr;
    if (style & WS_VISIBLE) {
        int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                  : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                          : SW_SHOW;
        ShowWindow(h, cmd);
    }
    // Showing sends messages too, so the handle is returned only if the window survived them.
    return W(h) ? h : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

// Tears down in a fixed order: owned windows, notice to the parent, hiding, WM_DESTROY downward
// through the children, then WM_NCDESTROY upward with the memory freed. After each step that can
// run handlers the window is looked up again, and if it is already gone the call counts as a
// success.
BOOL DestroyWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!user::IsMainThread()) {
        SetError(ERROR_WINDOW_OF_OTHER_THREAD);
        return FALSE;
    }
    // A handler may call this again for the same window; the mark makes the inner call return and
    // leaves the work to the outer one.
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    State& s = S();
    // Owned windows go first.
    std::vector<HWND> ownedWins;
    // Handles are collected first, since destroying an owned window changes the top-level list.
    for (Window* t : s.topLevels)
        if (t->owner == w)
            ownedWins.push_back(t->handle);
    for (HWND o : ownedWins)
        DestroyWindow(o);
    if (!(w = W(hwnd)))
        return TRUE;
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->parent->handle, WM_PARENTNOTIFY,
                    MAKEWPARAM(WORD(WM_DESTROY), WORD(w->id)), reinterpret_cast<LPARAM>(hwnd));
    if (!(w = W(hwnd)))
        return TRUE;
    // Hidden while it is still intact and linked, before the destroy messages go out.
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = W(hwnd)))
        return TRUE;
    WindowGone(w);
    if (w->created)
        SendDestroy(hwnd);
    SendNcDestroy(hwnd);
    return TRUE;
}

// W does not report the desktop, so it is accepted separately.
BOOL IsWindow(HWND hwnd) { return W(hwnd) != nullptr || (hwnd && hwnd == GetDesktopWindow()); }

// ---------------------------------------------------------------------------
// Window data and procedures
// ---------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // One index serves both relations: a child reports its parent, a top-level window its owner or
    // null.
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle
                                                    : (w->owner ? w->owner->handle : nullptr));
    case GWL_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_USERDATA: return w->userData;
    default:
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    // The old procedure is returned, so a subclassing caller can pass messages on to it with
    // CallWindowProc.
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWL_ID: w->id = value; break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_HWNDPARENT:
        // Changes the owner of a top-level window; null clears it, and a child is replaced by its
        // top-level window. For a window that has a parent the value is ignored, as SetParent does
        // that move.
        if (!w->parent) {
            w->owner = TopLevelOf(W(reinterpret_cast<HWND>(value)));
            NotifyBackendAttrs(w);
        }
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        WPARAM which = WPARAM(index == GWL_STYLE ? GWL_STYLE : GWL_EXSTYLE);
        STYLESTRUCT ss;
        ss.styleOld = DWORD(old);
        ss.styleNew = DWORD(value);
        // The handler receives the structure by address and may edit styleNew, so the new style is
        // taken from there afterwards and not from value.
        Send(w, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&ss));
        if (!(w = W(hwnd)))
            return 0;
        if (index == GWL_STYLE) {
            // Visibility changes only through ShowWindow / SetWindowPos.
            w->style = (ss.styleNew & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
        } else {
            bool wasTop = (w->exStyle & WS_EX_TOPMOST) != 0;
            w->exStyle = ss.styleNew;
            // A change of the topmost bit moves the window to the front of its new group. The
            // style is stored first, because LinkTop reads it to find the place.
            if (!w->parent && wasTop != ((w->exStyle & WS_EX_TOPMOST) != 0)) {
                auto& list = S().topLevels;
                list.erase(std::remove(list.begin(), list.end(), w), list.end());
                LinkTop(w, true);
            }
        }
        Send(w, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&ss));
        if ((w = W(hwnd)) && !w->parent)
            NotifyBackendAttrs(w);
        break;
    }
    default:
        if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
            break;
        }
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return LONG(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    // Styles are unsigned: WS_POPUP is the top bit, so as a LONG it is negative. Going through
    // DWORD keeps 0x80000000 from being widened to 0xFFFFFFFF80000000 where LONG_PTR has 64 bits.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return LONG(SetWindowLongPtr(hwnd, index, LONG_PTR(DWORD(value))));
    return LONG(SetWindowLongPtr(hwnd, index, value));
}

// Calls the procedure directly, without the window's filters, so a subclass procedure that
// forwards a message does not send it through the chain again.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc)
        return 0;
    return proc(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Filters
// ---------------------------------------------------------------------------

namespace user {

namespace {
// Ids start at 1 because 0 is what AddMessageFilter returns on failure.
FilterId g_nextFilter = 1;
}

LRESULT FilterCall::CallNext(UINT msg, WPARAM wp, LPARAM lp) const
{
    // Runs the rest of the chain, possibly with changed arguments, and lets the filter see the
    // result before it answers. The chain lives on the stack of the running Send, so the call
    // object must not be used after the filter has returned.
    nextResult_ = RunChain(*static_cast<const Chain*>(chain_), index_, msg, wp, lp);
    // Tells RunChain that the message has been delivered, even if the filter itself returns no
    // value.
    nextCalled_ = true;
    return nextResult_;
}

FilterId AddMessageFilter(HWND hwnd, MessageFilter filter)
{
    Window* w = W(hwnd);
    if (!w || !filter || !IsMainThread()) {
        SetError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    auto e = std::make_shared<FilterEntry>();
    e->id = g_nextFilter++;
    e->fn = std::move(filter);
    // Added last means run first. A chain already under way works on its own snapshot, so the new
    // filter sees only later messages.
    w->filters.push_back(e);
    return e->id;
}

bool RemoveMessageFilter(HWND hwnd, FilterId id)
{
    Window* w = W(hwnd);
    if (!w || !id)
        return false;
    for (auto it = w->filters.begin(); it != w->filters.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;   // a chain running now skips it
            // The iterator is invalid after the erase, so the loop must end here; ids are unique,
            // so there is no second entry to look for.
            w->filters.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace user

