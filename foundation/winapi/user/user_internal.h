// Internals shared by the user_*.cpp files: the window tree, classes, the queues and the
// state of input. Everything here belongs to the main thread unless it says otherwise.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "foundation/backend/backend.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/region.h"
#include "foundation/winapi/user/user.h"

namespace user::detail {

struct WndClass {
    std::string name;
    WNDCLASS wc{};
    ATOM atom = 0;
    int windows = 0;
    std::vector<std::uint8_t> extra;
};

struct FilterEntry {
    FilterId id = 0;
    MessageFilter fn;
    bool removed = false;
};
using FilterList = std::vector<std::shared_ptr<FilterEntry>>;

struct Window {
    HWND handle = nullptr;
    WndClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;   // control id (HMENU of a child)
    HINSTANCE instance = nullptr;
    std::vector<std::uint8_t> extra;

    Window* parent = nullptr;   // null for top-level windows
    Window* owner = nullptr;    // top-level windows only
    std::vector<Window*> children;   // z-order, topmost first

    RECT rect{};     // window rectangle, parent client coordinates (screen for top-level)
    RECT client{};   // client rectangle relative to the window rectangle's origin
    std::string text;

    gdi::Region update;   // client coordinates
    bool erase = false;
    bool ncPaint = false;
    bool internalPaint = false;
    std::optional<gdi::Region> shape;   // window coordinates
    HRGN shapeHandle = nullptr;

    FilterList filters;
    bool created = false;     // WM_NCCREATE accepted
    bool messageOnly = false; // parent HWND_MESSAGE: never shown, not enumerated
    bool destroying = false;
    bool iconic = false;
    bool zoomed = false;
    RECT normalRect{};        // restore position of an iconic or zoomed window
    bool trackLeave = false;  // TrackMouseEvent(TME_LEAVE) is armed
    int updateLocks = 0;      // user::LockUpdate count: drawing stops while > 0

    // Top-level windows.
    std::unique_ptr<gdi::Surface> surface;
    backend::NativeId native = 0;
    bool mapped = false;
    HWND lastFocus = nullptr;
    SIZE hintMin{};
    SIZE hintMax{};
    bool hintsSet = false;
    std::vector<HDC> dcs;   // DCs out on this surface
    HICON iconBig = nullptr;     // WM_SETICON; not owned
    HICON iconSmall = nullptr;
    std::shared_ptr<void> scrollBars;   // user_scroll.cpp: the bars' ranges and positions

    bool IsChild() const { return (style & WS_CHILD) != 0 && parent; }
    int Width() const { return SatAdd(rect.right, -(long long)rect.left); }
    int Height() const { return SatAdd(rect.bottom, -(long long)rect.top); }
};

// A window side is at most 32767 pixels, as X11 limits it; the pixels of a top-level
// window meet the surface budget (gdi::kMaxSurfacePixels).
inline constexpr int kMaxWindowSide = 32767;
inline int ClampSide(int v) { return v < 0 ? 0 : v > kMaxWindowSide ? kMaxWindowSide : v; }
// The rectangle at (x, y) of size cx x cy, sides clamped, far edges saturated.
inline RECT SizedRect(int x, int y, int cx, int cy)
{
    return RECT{x, y, SatAdd(x, ClampSide(cx)), SatAdd(y, ClampSide(cy))};
}
// Whether a top-level window of this size may have pixels.
bool SurfaceFits(int w, int h);
// The pixels of a top-level window are made when first needed (shown, drawn on), so
// a window that is never shown costs none; false when they cannot be had.
bool EnsureSurface(Window* top);

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

// A cross-thread SendMessage or RunOnMainThread call waiting for the main thread.
struct CrossCall {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    const std::function<void()>* fn = nullptr;   // RunOnMainThread
    std::function<void()> posted;   // PostCall: fn points here, nobody waits
    std::shared_ptr<SyncTarget::State> target;
    LRESULT result = 0;
    std::exception_ptr error;
    bool done = false;
    bool cancelled = false;
    std::mutex mu;
    std::condition_variable cv;
    void Finish(bool wasCancelled);
};

// The queue of one thread. Guarded by `mu`; `wakeFd` (an eventfd) is signalled on post.
struct Queue {
    std::mutex mu;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<CrossCall>> calls;   // main thread only
    bool quit = false;
    int quitCode = 0;
    int wakeFd = -1;
    std::atomic<bool> wakePending{false};   // a wake-up is in the eventfd
    std::uint64_t posts = 0;   // messages ever queued: the loop sees what came meanwhile
    bool sleeping = false;     // the owner is (about to be) blocked: posts must wake it
    Queue();
    ~Queue();
    void Wake();
    void Drain();   // takes a pending wake-up
    void Clear();   // empties the eventfd
};

// MSG::lPrivate of key messages made from input: the low byte is the character the
// screen's keyboard mapping gave (0 = none).
inline constexpr DWORD kKeyTextKnown = 0x80000000u;

// Key state bytes: bit 7 down, bit 0 toggled.
struct KeyState {
    BYTE keys[256] = {};
};

struct State {
    // Classes and windows.
    std::map<std::string, std::unique_ptr<WndClass>> classes;   // lower-case names
    ATOM nextAtom = 0xC000;
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<Window*> topLevels;   // z-order, topmost first
    std::uintptr_t nextHandle = 0x10010;
    std::unique_ptr<Window> desktop;

    std::unique_ptr<backend::Backend> backend;

    // Queue of the main thread: see Queues() for the others.
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 1;
    std::map<std::string, UINT> registeredMessages;
    int sendDepth = 0;   // >0 while handling a cross-thread send
    MSG current{};       // the message last retrieved

    // Input.
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND locked = nullptr;
    HWND hover = nullptr;   // window under the pointer (client area)
    KeyState sync;    // as of the current message
    KeyState async;   // as of the latest input
    POINT cursor{};
    std::atomic<std::uint64_t> cursorPacked{0};   // cursor for other threads' posts
    HCURSOR cursorHandle = nullptr;
    int cursorCount = 0;
    UINT doubleClickTime = 500;
    struct Click {
        HWND hwnd = nullptr;
        UINT msg = 0;
        POINT pt{};
        std::uint64_t time = 0;
        bool valid = false;
    } lastClick;
    struct MoveDrag {
        HWND hwnd = nullptr;
        POINT start{};
        RECT startRect{};
        int button = 0;
    } moveDrag;

    LONG dialogBaseUnits = 0;
};

State& S();
Window* W(HWND h);                    // null for stale handles
Window* WindowOrDesktop(HWND h);
backend::Backend& B();
void EnsureMainThread();
void SetError(DWORD code);

// Window tree helpers (user_window.cpp).
WndClass* FindClass(LPCSTR name);
void Unlink(Window* w);
void LinkTop(Window* w, bool front);   // top-level z-order, topmost band respected
Window* TopLevelOf(Window* w);
bool IsVisibleChain(const Window* w);
POINT ClientOriginScreen(const Window* w);    // client origin in screen coordinates
POINT WindowOriginScreen(const Window* w);
POINT ClientOriginInTop(const Window* w);     // client origin inside the top-level surface
POINT WindowOriginInTop(const Window* w);
RECT ComputeClientRect(DWORD style, DWORD exStyle, int width, int height);
void NotifyBackendAttrs(Window* w);
void UpdateSizeHints(Window* w);
void PublishIcons(Window* w);   // WM_SETICON's icons to the screen
void ClampToMinMax(Window* w, WINDOWPOS* pos);
void FocusFollowUpOnHide(Window* w);
extern bool g_fromBackend;   // the change came from the backend: do not echo it back
LRESULT Send(Window* w, UINT msg, WPARAM wp, LPARAM lp);   // through filters and proc

// Painting (user_paint.cpp).
gdi::Region VisibleRegion(Window* w, bool clientArea, bool clipChildren);   // own coordinates
void InvalidateWindow(Window* w, const gdi::Region* clientRgn, UINT flags);
void ExposeInTop(Window* top, const gdi::Region& rgnInTop, Window* except);
Window* FindPaintWindow(HWND filter);
bool IsLocked(const Window* w);
void SendNcPaint(Window* w);
void ForgetDCs(Window* top);
void ResizeSurface(Window* w);

// Queue (user_queue.cpp).
Queue& MainQueue();
void RemoveMessagesFor(HWND h);
void CancelCallsFor(HWND h);
void KillTimersFor(HWND h);
void PostInput(const MSG& m);   // input messages: coalesces mouse moves

// Input (user_input.cpp).
void HandleBackendEvent(const backend::Event& ev);
void ApplyKeyTransition(const MSG& m);
void WindowGone(Window* w);   // focus, capture, activation follow-ups before destruction
void ActivateWindow(Window* w, WORD how);
UINT KeysymToVk(unsigned keysym);
unsigned VkToKeysym(UINT vk);
WPARAM MouseKeyFlags(const KeyState& k);
bool FocusWithin(Window* w);

// Scroll bars (user_scroll.cpp): drawn into the window DC of WM_NCPAINT, and the
// press on a bar (HTHSCROLL / HTVSCROLL) that starts tracking it.
void PaintScrollBars(Window* w, HDC windowDC);
void ScrollBarPress(Window* w, LRESULT hit, POINT screen);

// Tray icons (user_shell.cpp): backend events of tray icons (true when it was one),
// a window's icons going with it, and the state of a fresh process.
bool ShellTrayEvent(const backend::Event& ev);
void ShellWindowGone(HWND hwnd);
void ShellShutdown();

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return RECT{};
    return r;
}
inline RECT Shifted(RECT r, long long dx, long long dy)
{
    return RECT{SatAdd(r.left, dx), SatAdd(r.top, dy), SatAdd(r.right, dx), SatAdd(r.bottom, dy)};
}
inline bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace user::detail
