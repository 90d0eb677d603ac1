// The windowing backend under the windows layer: it shows top-level surfaces on a
// screen and delivers input. Child windows never reach a backend; the windows layer
// composes them into their top-level surface and presents only damaged areas.
//
// Coordinates: every top-level surface covers the whole window rectangle (frame
// included); `clientOffset` is where the client area starts inside it. A backend that
// lets a window manager draw the frame (X11) shows only the client part. Pointer
// positions are in screen coordinates; rectangles of a window are in surface
// coordinates.
//
// A backend is used from the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/pixels/geometry.h"
#include "foundation/pixels/surface.h"

namespace pixels {
struct Surface;
}

namespace backend {

using NativeId = std::uint64_t;   // 0 = none

// What the window manager should know about a top-level window.
struct WindowAttrs {
    RECT clientRect{};      // client area on the screen
    POINT clientOffset{};   // client origin inside the surface
    std::string title;
    bool caption = true;        // title bar wanted
    bool border = true;         // any frame at all
    bool resizable = false;     // sizing frame
    bool topmost = false;       // _NET_WM_STATE_ABOVE
    bool skipTaskbar = false;   // tool windows
    bool overrideRedirect = false;   // popups without caption: hints, menus, splash
    bool inputTransparent = false;   // the pointer goes to the windows below
    NativeId transientFor = 0;       // owner window
};

enum class EventType : std::uint8_t {
    MouseMove,     // x, y, state
    ButtonDown,    // button 1 left, 2 middle, 3 right, 4/5 wheel up/down
    ButtonUp,
    PointerLeave,  // the pointer left the window's surface
    PointerEnter,
    KeyDown,       // keysym (unshifted), keycode, text (cp1252), state
    KeyUp,
    FocusGained,   // the window manager gave the window the keyboard
    FocusLost,
    Exposed,       // rect needs repainting (surface coordinates)
    Configure,     // rect = new client area on the screen
    Close,         // the user asked to close (WM_DELETE_WINDOW)
    Mapped,        // shown or restored by the window manager
    Unmapped,      // iconified or hidden by the window manager
    SessionQueryEnd,   // the session manager asks whether the session may end
    SessionEnd,        // the session ends (ok = the end was agreed)
    TrayDocked,        // a tray icon sits in a tray host now; rect = its size at (0, 0)
    TrayUndocked,      // the tray host went away; the icon docks again when one comes
    TrayResized,       // the tray host gave the icon another size (rect)
};

// Modifier and button state bits, the X11 core protocol values.
inline constexpr unsigned StateShift = 1u << 0;
inline constexpr unsigned StateLock = 1u << 1;
inline constexpr unsigned StateControl = 1u << 2;
inline constexpr unsigned StateAlt = 1u << 3;   // Mod1
inline constexpr unsigned StateNumLock = 1u << 4;   // Mod2
inline constexpr unsigned StateButton1 = 1u << 8;
inline constexpr unsigned StateButton2 = 1u << 9;
inline constexpr unsigned StateButton3 = 1u << 10;

struct Event {
    EventType type = EventType::MouseMove;
    NativeId window = 0;   // 0: the backend does not know (headless input)
    int x = 0;             // screen coordinates of the pointer
    int y = 0;
    unsigned state = 0;    // State* bits before the event
    int button = 0;
    unsigned keysym = 0;   // key symbol of the unshifted key (X keysym values)
    unsigned keycode = 0;  // hardware code (X keycode; scan code = keycode - 8)
    bool repeat = false;   // auto-repeated key press
    bool ok = false;       // SessionEnd: the session really ends
    std::string text;      // characters the key produces, cp1252
    RECT rect{};
};

// Cursor shapes the backends know (mapped from IDC_ values by the windows layer).
enum class PointerShape : std::uint8_t {
    Arrow, IBeam, Wait, Cross, UpArrow, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No,
    Hand, AppStarting, Help, Hidden
};

// One picture of a window's icon: width x height pixels 0xAARRGGBB, rows top-down.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    virtual SIZE ScreenSize() const = 0;
    virtual RECT WorkArea() const = 0;

    // The surface stays owned by the caller and outlives the window.
    virtual NativeId CreateWindow(const WindowAttrs& attrs, pixels::Surface* surface) = 0;
    virtual void DestroyWindow(NativeId id) = 0;
    // The surface was reallocated (size change); contents are presented on the next Present.
    virtual void SurfaceChanged(NativeId id, pixels::Surface* surface, POINT clientOffset) = 0;

    virtual void SetTitle(NativeId id, const std::string& title) = 0;
    // The pictures the window manager shows for the window (task bar, switcher);
    // empty: none. A backend without a window manager ignores them.
    virtual void SetIcon(NativeId id, const std::vector<IconImage>& images)
    {
        (void)id;
        (void)images;
    }
    virtual void SetAttrs(NativeId id, const WindowAttrs& attrs) = 0;   // decorations, states
    // min/max client size; 0 = no limit.
    virtual void SetSizeHints(NativeId id, SIZE minSize, SIZE maxSize) = 0;
    // Window shape in client coordinates; empty vector with `none` true = unshaped.
    virtual void SetShape(NativeId id, const std::vector<RECT>& rects, bool none) = 0;
    virtual void Show(NativeId id, bool visible) = 0;
    virtual void Iconify(NativeId id) = 0;
    virtual void Move(NativeId id, const RECT& clientRect) = 0;
    virtual void Raise(NativeId id) = 0;
    virtual void Activate(NativeId id) = 0;
    // Sends surface pixels in `rect` (surface coordinates) to the screen.
    virtual void Present(NativeId id, const RECT& rect) = 0;
    // Hands an interactive move to the window manager; false if none can do it.
    virtual bool BeginMoveDrag(NativeId id, POINT screenPt, int button) = 0;
    virtual void GrabPointer(NativeId id, bool grab) = 0;
    virtual void SetCursor(NativeId id, PointerShape shape) = 0;
    virtual POINT CursorPos() const = 0;
    virtual void WarpPointer(POINT screenPt) = 0;
    virtual void Beep() = 0;
    // The window system's own id of the window (an X window), 0 if none.
    virtual std::uint64_t PlatformWindow(NativeId id) const
    {
        (void)id;
        return 0;
    }
    // What the screen shows now, the size of the screen (pixels 0x00RRGGBB), read in one
    // request; nullptr where the backend has no screen of its own to read (headless:
    // the windows layer composes its windows over the headless screen instead).
    virtual std::unique_ptr<pixels::Surface> CaptureScreen() { return nullptr; }
    // Answer to SessionQueryEnd: whether the session may end.
    virtual void SessionReply(bool allow) { (void)allow; }

    // System tray icons: small windows docked into the notification area of a tray
    // host. Creating one fails (0) while no host exists; afterwards the backend keeps
    // it docked, also into a host that replaces one that went away. Pointer events of
    // an icon carry its id as window, like TrayDocked, TrayUndocked and TrayResized;
    // only events the window system itself delivered from the embedding are reported.
    virtual NativeId CreateTrayIcon(const std::string& tip)
    {
        (void)tip;
        return 0;
    }
    virtual void DestroyTrayIcon(NativeId id) { (void)id; }
    virtual void SetTrayTip(NativeId id, const std::string& tip)
    {
        (void)id;
        (void)tip;
    }
    // The picture, 0xAARRGGBB rows top-down; alpha below 0x80 lets the tray's own
    // background show. It is centred in the icon and shown at once.
    virtual void PaintTrayIcon(NativeId id, const std::vector<std::uint32_t>& argb, SIZE size)
    {
        (void)id;
        (void)argb;
        (void)size;
    }
    // The size the tray host gives the icon ({0, 0} while undocked).
    virtual SIZE TrayIconSize(NativeId id) const
    {
        (void)id;
        return SIZE{0, 0};
    }

    // A file descriptor that becomes readable when events arrive, or -1.
    virtual int EventFd() const = 0;
    // Takes the next pending event without waiting.
    virtual bool NextEvent(Event& ev) = 0;
    virtual void Flush() = 0;
};

// Headless: windows are surfaces in memory; input comes from Inject.
class HeadlessBackend;
std::unique_ptr<Backend> CreateHeadless(SIZE screen = SIZE{1024, 768});
// Null with a message when the display cannot be opened or X11 support is not built.
std::unique_ptr<Backend> CreateX11(const std::string& display, std::string* error);

// VN_BACKEND=headless|x11 wins; otherwise x11 when DISPLAY is set, else headless.
// Falls back to headless when X11 cannot be opened.
std::unique_ptr<Backend> CreateDefault(std::string* note = nullptr);

}  // namespace backend
