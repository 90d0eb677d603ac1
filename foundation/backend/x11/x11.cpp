// X11 backend (Xlib): one X window per top-level window, showing the client part of
// its surface. Damaged areas go up with MIT-SHM when the server shares memory with
// us, with XPutImage otherwise. Window-manager hints: ICCCM size hints and transient
// owners, Motif decorations, EWMH states, moves and the work area.
//
// Tray icons (XEmbed system tray): small windows of their own, docked by asking the
// owner of the _NET_SYSTEM_TRAY_S<n> selection (SYSTEM_TRAY_REQUEST_DOCK); their
// background is the tray's (ParentRelative) and the picture goes over it through a
// mask. When the tray host goes, the icons are unmapped and dock again as soon as a
// new host announces itself (MANAGER on the root window).
// Our headers first: Xlib defines macros (Expose, None, Bool...) that would clash.
#include "foundation/backend/backend.h"
#include "foundation/backend/x11/x11_session.h"
#include "foundation/pixels/surface.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <sys/ipc.h>
#include <sys/epoll.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Xlib's macros would otherwise leak into the names below.
#undef CreateWindow
#undef DestroyWindow

namespace backend {

namespace {

// The last X error code. Errors arrive after the request that caused them, so a reader has to set
// this to 0, send the request and call XSync before looking, as EnsureShm does.
int g_xError = 0;
// Xlib's default handler prints the error and ends the program. This one only notes the code, so a
// request about a window that has already gone does not stop the application. The handler applies
// to the whole process, not to one display.
int OnXError(Display*, XErrorEvent* e)
{
    g_xError = e->error_code;
    return 0;
}

// X requests carry 16-bit coordinates.
short Clamp16(long v) { return short(std::clamp<long>(v, -32768, 32767)); }
// Widths and heights start at 1 because X refuses a zero size with an error: 0 and -5 both become
// 1, and 40000 becomes 32767.
unsigned short ClampU16(long v) { return static_cast<unsigned short>(std::clamp<long>(v, 1, 32767)); }

// cp1252 to UTF-8 for window titles.
std::string Utf8(const std::string& s)
{
    static const unsigned short k80[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    std::string out;
    for (unsigned char c : s) {
        // Outside 0x80 to 0x9F a cp1252 byte equals its Unicode code point, so only that range
        // needs the table.
        unsigned u = c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            // Two bytes, for example 0xE9 becomes C3 A9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            // Three bytes, for example 0x80 maps to 0x20AC and becomes E2 82 AC. No table entry
            // needs a fourth byte.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Holds one record per window and per tray icon, each with a reverse map from the X window id, so
// that an incoming event finds its record. Requests go straight out on dpy_. Events come back
// through NextEvent, which asks the session connection first, then offers each X event to
// TrayEvent and after that to Translate. The window records also remember the attributes last
// requested, because Present, Translate and ApplyAttrs compute from them instead of asking the
// server.
class X11Backend final : public Backend {
public:
    X11Backend(Display* d) : dpy_(d)
    {
        screen_ = DefaultScreen(dpy_);
        root_ = RootWindow(dpy_, screen_);
        visual_ = DefaultVisual(dpy_, screen_);
        depth_ = DefaultDepth(dpy_, screen_);
        // One graphics context serves the presents of all windows. That works because CreateWindow
        // gives each window the root's screen and the same depth_.
        gc_ = XCreateGC(dpy_, root_, 0, nullptr);
        XSetErrorHandler(OnXError);
        Bool detectable = False;
        // Asks the server to repeat a held key as KeyPress events without a KeyRelease between
        // them, so that a KeyUp means the key was really let go.
        XkbSetDetectableAutoRepeat(dpy_, True, &detectable);
        // The order has to match the enum of atom positions further down: names[i] fills
        // atoms_[i]. A name added here needs its constant at the same place there.
        const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_MOTIF_WM_HINTS",
                               "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
                               "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_MOVERESIZE",
                               "_NET_ACTIVE_WINDOW", "_NET_WM_NAME", "UTF8_STRING",
                               "_NET_SUPPORTED", "_NET_WORKAREA", "_NET_WM_WINDOW_TYPE",
                               "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_NORMAL",
                               "_XEMBED", "_XEMBED_INFO", "_NET_SYSTEM_TRAY_OPCODE",
                               "MANAGER"};
        XInternAtoms(dpy_, const_cast<char**>(names), kAtoms, False, atoms_);
        int major, minor;
        Bool pixmaps;
        // The extension being present does not prove that the server can reach our memory;
        // EnsureShm finds that out at the first attach. VN_X11_NO_SHM turns sharing off when it is
        // set at all, even to an empty value.
        shm_ = XShmQueryExtension(dpy_) && XShmQueryVersion(dpy_, &major, &minor, &pixmaps) &&
               !std::getenv("VN_X11_NO_SHM");
        int evBase, errBase;
        shape_ = XShapeQueryExtension(dpy_, &evBase, &errBase);
        // The event loop waits on one descriptor. With two connections to watch, both go into an
        // epoll set, whose own descriptor becomes readable when either has input. Otherwise epoll_
        // stays -1 and EventFd returns the X connection.
        if (session_.Connected()) {
            epoll_ = epoll_create1(EPOLL_CLOEXEC);
            for (int fd : {ConnectionNumber(dpy_), session_.Fd()}) {
                epoll_event e{};
                e.events = EPOLLIN;
                e.data.fd = fd;
                epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
            }
        }
    }

    ~X11Backend() override
    {
        // Windows go first, as FreeWindow still needs the open connection to detach shared
        // segments. Everything created on dpy_ is released before XCloseDisplay.
        for (auto& [id, w] : wins_)
            FreeWindow(w);
        for (auto& [id, t] : trays_)
            XDestroyWindow(dpy_, t.xw);
        if (trayGc_)
            XFreeGC(dpy_, trayGc_);
        for (auto& [shape, c] : cursors_)
            XFreeCursor(dpy_, c);
        XFreeGC(dpy_, gc_);
        XCloseDisplay(dpy_);
        if (epoll_ >= 0)
            close(epoll_);
    }

    const char* Name() const override { return "x11"; }

    SIZE ScreenSize() const override
    {
        return SIZE{DisplayWidth(dpy_, screen_), DisplayHeight(dpy_, screen_)};
    }

    // The root window's image in one XGetImage; the pixels are converted from the
    // visual's channel masks in memory.
    std::unique_ptr<pixels::Surface> CaptureScreen() override
    {
        const SIZE size = ScreenSize();
        auto out = pixels::Surface::Create(size.cx, size.cy);
        if (!out || size.cx <= 0 || size.cy <= 0)
            return nullptr;
        XImage* img = XGetImage(dpy_, root_, 0, 0, unsigned(size.cx), unsigned(size.cy), AllPlanes,
                                ZPixmap);
        if (!img)
            return nullptr;
        // Scales a channel of any width to 8 bits with rounding. Mask 0xF800 gives shift 11 and
        // max 31, so a value of 16 becomes (16 * 255 + 15) / 31 = 132. A zero mask returns early
        // because the loop would find no set bit to stop at.
        auto channel = [](unsigned long v, unsigned long mask) -> std::uint32_t {
            if (!mask)
                return 0;
            int shift = 0;
            while (!((mask >> shift) & 1))
                ++shift;
            const unsigned long max = mask >> shift;
            return std::uint32_t((((v & mask) >> shift) * 255 + max / 2) / max);
        };
        // In this layout a pixel is already 0x00RRGGBB apart from its top byte, so whole rows can
        // be taken over without calling XGetPixel for each pixel.
        const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 &&
                            img->green_mask == 0xFF00 && img->blue_mask == 0xFF &&
                            img->byte_order == LSBFirst;
        for (int y = 0; y < size.cy; ++y) {
            std::uint32_t* row = out->Row(y);
            if (direct) {
                // Rows are found through bytes_per_line, which may include padding beyond the
                // width.
                const auto* src = reinterpret_cast<const std::uint32_t*>(
                    img->data + std::ptrdiff_t(y) * img->bytes_per_line);
                for (int x = 0; x < size.cx; ++x)
                    row[x] = src[x] & 0xFFFFFFu;
                continue;
            }
            for (int x = 0; x < size.cx; ++x) {
                const unsigned long v = XGetPixel(img, x, y);   // reads the client's copy
                row[x] = (channel(v, img->red_mask) << 16) | (channel(v, img->green_mask) << 8) |
                         channel(v, img->blue_mask);
            }
        }
        XDestroyImage(img);
        return out;
    }

    RECT WorkArea() const override
    {
        SIZE s = ScreenSize();
        // The whole screen is the answer when the window manager publishes no usable work area.
        RECT r{0, 0, s.cx, s.cy};
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // The property lists four values per desktop; reading four from offset 0 takes those of
        // the first desktop.
        if (XGetWindowProperty(dpy_, root_, atoms_[kWorkArea], 0, 4, False, XA_CARDINAL, &type,
                               &format, &n, &after, &data) == Success &&
            data && format == 32 && n >= 4) {
            // Xlib returns format-32 data as an array of long, even where long has 64 bits. The
            // values are x, y, width and height, so 0, 30, 1920, 1050 becomes RECT{0, 30, 1920,
            // 1080}.
            auto* v = reinterpret_cast<long*>(data);
            r = RECT{LONG(v[0]), LONG(v[1]), LONG(v[0] + v[2]), LONG(v[1] + v[3])};
        }
        // Data can come back even when its format or length is rejected above, so freeing it does
        // not depend on that test.
        if (data)
            XFree(data);
        return r;
    }

    // The program's name and class (WM_CLASS), the machine and the process
    // (WM_CLIENT_MACHINE, _NET_WM_PID), so window managers group and kill it rightly.
    void SetIdentity(::Window xw)
    {
        // The resource name: RESOURCE_NAME, else the program's file name (ICCCM 4.1.2.5);
        // the class is the name with its first letter in upper case.
        std::string name;
        if (const char* env = std::getenv("RESOURCE_NAME"); env && *env)
            name = env;
        else
            name = program_invocation_short_name;
        // The name must hold at least one character, because the next step changes cls[0] in
        // place.
        if (name.empty())
            name = "velmont";
        std::string cls = name;
        // "panel_in_code" gets the class "Panel_in_code". The cast matters because toupper is
        // undefined for negative char values.
        cls[0] = char(std::toupper(static_cast<unsigned char>(cls[0])));
        XClassHint ch{name.data(), cls.data()};
        XSetClassHint(dpy_, xw, &ch);
        // The array starts zeroed and gethostname is offered one byte less, so the string is
        // terminated even if the name is cut.
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
            char* list[] = {host};
            XTextProperty machine{};
            if (XStringListToTextProperty(list, 1, &machine)) {
                XSetWMClientMachine(dpy_, xw, &machine);
                XFree(machine.value);
            }
        }
        // Format 32 makes Xlib read a long, so the process id is widened before its address is
        // passed.
        const long pid = long(getpid());
        XChangeProperty(dpy_, xw, XInternAtom(dpy_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }

    NativeId CreateWindow(const WindowAttrs& a, pixels::Surface* surface) override
    {
        XSetWindowAttributes xa{};
        // Without a background the server does not paint exposed areas itself, which avoids a
        // flash before the next Present.
        xa.background_pixmap = None;
        // On a resize the server keeps the old pixels at the top left instead of discarding them.
        xa.bit_gravity = NorthWestGravity;
        xa.override_redirect = a.overrideRedirect ? True : False;
        // These masks bring in the events that Translate knows; StructureNotifyMask covers
        // ConfigureNotify, MapNotify and UnmapNotify.
        xa.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                        ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                        LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;
        ::Window xw = XCreateWindow(
            dpy_, root_, Clamp16(a.clientRect.left), Clamp16(a.clientRect.top),
            ClampU16(a.clientRect.right - a.clientRect.left),
            ClampU16(a.clientRect.bottom - a.clientRect.top), 0, depth_, InputOutput, visual_,
            CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask, &xa);
        NativeId id = next_++;
        Win& w = wins_[id];
        w.xw = xw;
        w.surface = surface;
        w.attrs = a;
        // Translate drops events whose X window is not in this map, so the entry has to exist
        // before events are read.
        byX_[xw] = id;
        // With this protocol announced, a close request arrives as a message that Translate turns
        // into Close. Without it, window managers usually cut the client's connection instead.
        Atom del = atoms_[kDeleteWindow];
        XSetWMProtocols(dpy_, xw, &del, 1);
        XSizeHints* sh = XAllocSizeHints();
        sh->flags = PPosition | USPosition | PWinGravity;
        sh->x = a.clientRect.left;
        sh->y = a.clientRect.top;
        // With static gravity the position means the client area itself, so a frame is put around
        // it without shifting it.
        sh->win_gravity = StaticGravity;
        XSetWMNormalHints(dpy_, xw, sh);
        XFree(sh);
        SetIdentity(xw);
        // SetTitle looks the window up by id, so it can run only once the record is in wins_.
        SetTitle(id, a.title);
        ApplyAttrs(w, true);
        return id;
    }

    void DestroyWindow(NativeId id) override
    {
        auto it = wins_.find(id);
        if (it == wins_.end())
            return;
        FreeWindow(it->second);
        // FreeWindow leaves the xw value in the record, so it still serves as the key here; the
        // record itself goes last. Events of this window that are still queued no longer find an
        // id and are dropped.
        byX_.erase(it->second.xw);
        wins_.erase(it);
        XFlush(dpy_);
    }

    void SurfaceChanged(NativeId id, pixels::Surface* surface, POINT clientOffset) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        w->surface = surface;
        w->attrs.clientOffset = clientOffset;
        // The shared image was made for the old surface. EnsureShm builds a fitting one at the
        // next Present.
        DropShm(*w);
    }

    void SetTitle(NativeId id, const std::string& title) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        w->attrs.title = title;
        std::string latin;   // WM_NAME is Latin-1; cp1252 extras become '?'
        for (unsigned char c : title)
            latin += (c >= 0x80 && c < 0xA0) ? '?' : char(c);
        XStoreName(dpy_, w->xw, latin.c_str());
        std::string u = Utf8(title);
        // The UTF-8 title carries the characters that the Latin-1 name cannot; window managers
        // that know EWMH prefer it.
        XChangeProperty(dpy_, w->xw, atoms_[kNetWmName], atoms_[kUtf8], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(u.data()), int(u.size()));
    }

    void SetIcon(NativeId id, const std::vector<IconImage>& images) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        const Atom netWmIcon = XInternAtom(dpy_, "_NET_WM_ICON", False);
        // Width, height, then the pixels of each picture; format-32 data is long-sized.
        std::vector<long> data;
        for (const IconImage& im : images) {
            // A reader finds each picture by the two numbers before it, so an entry with a wrong
            // pixel count would shift all the pictures after it. Such entries are left out.
            if (im.width <= 0 || im.height <= 0 || im.argb.size() != std::size_t(im.width) * std::size_t(im.height))
                continue;
            // A 2 x 2 picture adds six values: 2, 2 and its four pixels.
            data.push_back(im.width);
            data.push_back(im.height);
            for (std::uint32_t px : im.argb)
                data.push_back(long(px));
        }
        // With no usable picture the property is removed rather than left empty, so an earlier
        // icon does not stay.
        if (data.empty())
            XDeleteProperty(dpy_, w->xw, netWmIcon);
        else
            XChangeProperty(dpy_, w->xw, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        XFlush(dpy_);
    }

    void SetAttrs(NativeId id, const WindowAttrs& a) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        // Compared before the attributes are overwritten below, as afterwards the old value is
        // gone.
        bool redirectChanged = a.overrideRedirect != w->attrs.overrideRedirect;
        // The offset in the new attributes is ignored. The stored one belongs to the current
        // surface, and Present and the Expose case of Translate compute with it; only
        // SurfaceChanged replaces it.
        POINT offset = w->attrs.clientOffset;
        w->attrs = a;
        w->attrs.clientOffset = offset;
        if (redirectChanged) {
            // Only an unmapped window may change this; map it again afterwards.
            bool was = w->mapped;
            if (was)
                XUnmapWindow(dpy_, w->xw);
            XSetWindowAttributes xa{};
            xa.override_redirect = a.overrideRedirect ? True : False;
            XChangeWindowAttributes(dpy_, w->xw, CWOverrideRedirect, &xa);
            if (was)
                XMapWindow(dpy_, w->xw);
        }
        ApplyAttrs(*w, false);
    }

    void SetSizeHints(NativeId id, SIZE mn, SIZE mx) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        // The property is replaced as a whole, so the present hints are read first. That keeps the
        // position and the static gravity set by CreateWindow.
        XSizeHints* sh = XAllocSizeHints();
        long supplied = 0;
        XGetWMNormalHints(dpy_, w->xw, sh, &supplied);
        sh->flags &= ~(PMinSize | PMaxSize);
        // One limited side is enough for a minimum, with the other raised to 1: {200, 0} becomes
        // 200 x 1.
        if (mn.cx > 0 || mn.cy > 0) {
            sh->flags |= PMinSize;
            sh->min_width = std::max<int>(1, mn.cx);
            sh->min_height = std::max<int>(1, mn.cy);
        }
        // A maximum needs both sides: {400, 0} sets no limit at all.
        if (mx.cx > 0 && mx.cy > 0) {
            sh->flags |= PMaxSize;
            sh->max_width = mx.cx;
            sh->max_height = mx.cy;
        }
        XSetWMNormalHints(dpy_, w->xw, sh);
        XFree(sh);
    }

    void SetShape(NativeId id, const std::vector<RECT>& rects, bool none) override
    {
        Win* w = Find(id);
        if (!w || !shape_)
            return;
        // Setting the mask None gives the window its full rectangle back. An empty list with none
        // false is different: it leaves an empty region, and nothing of the window shows.
        if (none) {
            XShapeCombineMask(dpy_, w->xw, ShapeBounding, 0, 0, None, ShapeSet);
            return;
        }
        std::vector<XRectangle> xr;
        for (const RECT& r : rects) {
            // ClampU16 would make an empty rectangle one pixel large, so empty ones must be
            // skipped before it.
            if (r.right <= r.left || r.bottom <= r.top)
                continue;
            xr.push_back(XRectangle{Clamp16(r.left), Clamp16(r.top),
                                    ClampU16(r.right - r.left), ClampU16(r.bottom - r.top)});
        }
        // YXBanded promises the server rectangles in bands, sorted by y and then by x. The loop
        // keeps the caller's order, so the list has to arrive that way.
        XShapeCombineRectangles(dpy_, w->xw, ShapeBounding, 0, 0, xr.data(), int(xr.size()),
                                ShapeSet, YXBanded);
    }

    void Show(NativeId id, bool visible) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        if (visible) {
            XMapRaised(dpy_, w->xw);
        } else {
            XUnmapWindow(dpy_, w->xw);
        }
        // Records what was asked for through Show. Activate, GrabPointer, SetAttrs and ApplyAttrs
        // decide by it without asking the server, and map or unmap events do not change it.
        w->mapped = visible;
        XFlush(dpy_);
    }

    void Iconify(NativeId id) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        XIconifyWindow(dpy_, w->xw, screen_);
        XFlush(dpy_);
    }

    void Move(NativeId id, const RECT& r) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        // Stored at once because Present clips to this rectangle. The ConfigureNotify that follows
        // replaces it with what the window really got.
        w->attrs.clientRect = r;
        XMoveResizeWindow(dpy_, w->xw, Clamp16(r.left), Clamp16(r.top), ClampU16(r.right - r.left),
                          ClampU16(r.bottom - r.top));
    }

    void Raise(NativeId id) override
    {
        if (Win* w = Find(id))
            XRaiseWindow(dpy_, w->xw);
    }

    void Activate(NativeId id) override
    {
        Win* w = Find(id);
        if (!w || !w->mapped)
            return;
        // Focus events the server made before this request are stale: taken as they
        // come, two windows shown at once would hand the focus back and forth forever.
        focusSerial_ = NextRequest(dpy_);
        // A window manager that knows _NET_ACTIVE_WINDOW is asked to activate the window, with
        // source 1 for a normal application. Otherwise the focus is set directly, and only on a
        // viewable window, because XSetInputFocus fails on any other.
        if (Supported(atoms_[kActiveWindow])) {
            SendRootMessage(w->xw, atoms_[kActiveWindow], 1, CurrentTime, 0, 0, 0);
        } else {
            XWindowAttributes wa;
            if (XGetWindowAttributes(dpy_, w->xw, &wa) && wa.map_state == IsViewable)
                XSetInputFocus(dpy_, w->xw, RevertToParent, CurrentTime);
        }
    }

    void Present(NativeId id, const RECT& rect) override
    {
        Win* w = Find(id);
        if (!w || !w->surface || !w->surface->base)
            return;
        pixels::Surface& s = *w->surface;
        POINT o = w->attrs.clientOffset;
        int cw = w->attrs.clientRect.right - w->attrs.clientRect.left;
        int chh = w->attrs.clientRect.bottom - w->attrs.clientRect.top;
        // Cuts the damage to the client area and to the surface. With offset (4, 30), a client
        // area of 200 x 100 and a surface of 208 x 134, a rect over the whole surface becomes {4,
        // 30, 204, 130}.
        RECT r{std::max({rect.left, LONG(o.x), LONG(0)}), std::max({rect.top, LONG(o.y), LONG(0)}),
               std::min({rect.right, LONG(o.x + cw), LONG(s.width)}),
               std::min({rect.bottom, LONG(o.y + chh), LONG(s.height)})};
        if (r.left >= r.right || r.top >= r.bottom || s.stride <= 0)
            return;
        int width = r.right - r.left;
        int height = r.bottom - r.top;
        if (shm_ && EnsureShm(*w)) {
            XImage* img = w->shmImage;
            // Only the damaged part of each row is copied, at the same position it has in the
            // surface. Going row by row allows the two to have different strides.
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(img->data + std::ptrdiff_t(y) * img->bytes_per_line + r.left * 4,
                            s.Row(y) + r.left, std::size_t(width) * 4);
            // Source positions are surface coordinates; subtracting the offset gives window
            // coordinates, since the X window begins at the client area. The final False asks for
            // no completion event, which is why a sync follows.
            XShmPutImage(dpy_, w->xw, gc_, img, r.left, r.top, r.left - o.x, r.top - o.y,
                         unsigned(width), unsigned(height), False);
            // The segment is written again by the next present: wait until the
            // server has read it.
            XSync(dpy_, False);
            return;
        }
        // The image only wraps the surface's own pixels; nothing is copied before XPutImage.
        XImage* img = XCreateImage(dpy_, visual_, unsigned(depth_), ZPixmap, 0,
                                   reinterpret_cast<char*>(s.base), unsigned(s.width),
                                   unsigned(s.height), 32, int(s.stride));
        if (!img)
            return;
        XPutImage(dpy_, w->xw, gc_, img, r.left, r.top, r.left - o.x, r.top - o.y, unsigned(width),
                  unsigned(height));
        // XDestroyImage frees the data along with the structure, and these pixels belong to the
        // surface, so the pointer is cleared first.
        img->data = nullptr;
        XDestroyImage(img);
    }

    bool BeginMoveDrag(NativeId id, POINT pt, int button) override
    {
        Win* w = Find(id);
        if (!w || !Supported(atoms_[kMoveResize]))
            return false;
        // The button press that starts the drag left an automatic grab with us. The window manager
        // cannot take the pointer for the move until it is released.
        XUngrabPointer(dpy_, CurrentTime);
        // Direction 8 of _NET_WM_MOVERESIZE asks for a move; the lower values name an edge or
        // corner to resize.
        const long kMove = 8;
        SendRootMessage(w->xw, atoms_[kMoveResize], pt.x, pt.y, kMove, button, 1);
        XFlush(dpy_);
        return true;
    }

    void GrabPointer(NativeId id, bool grab) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        // An unmapped window cannot hold a grab, so none is tried. With owner events False, all
        // pointer events are reported to this window, even over other windows of the program.
        if (grab && w->mapped)
            XGrabPointer(dpy_, w->xw, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                             EnterWindowMask | LeaveWindowMask,
                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        else if (!grab)
            XUngrabPointer(dpy_, CurrentTime);
    }

    void SetCursor(NativeId id, PointerShape shape) override
    {
        Win* w = Find(id);
        if (!w)
            return;
        XDefineCursor(dpy_, w->xw, CursorFor(shape));
    }

    POINT CursorPos() const override
    {
        ::Window r, c;
        int rx = 0, ry = 0, wx, wy;
        unsigned mask;
        // This is a round trip to the server, so the answer can be ahead of motion events still
        // waiting in the queue.
        XQueryPointer(dpy_, root_, &r, &c, &rx, &ry, &wx, &wy, &mask);
        return POINT{rx, ry};
    }

    void WarpPointer(POINT p) override
    {
        XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, p.x, p.y);
        XFlush(dpy_);
    }

    void Beep() override
    {
        XBell(dpy_, 0);
        XFlush(dpy_);
    }

    // With a session manager, one epoll descriptor watches both connections.
    int EventFd() const override { return epoll_ >= 0 ? epoll_ : ConnectionNumber(dpy_); }

    void SessionReply(bool allow) override { session_.Reply(allow); }

    bool NextEvent(Event& out) override
    {
        session_.Process();
        if (session_.NextEvent(out))
            return true;
        // X events are taken until one gives something to report. The loop also stops once tray
        // events are waiting, because a single X event can queue several of them, one per icon
        // when a host goes, while each call hands out one.
        while (trayPending_.empty() && XPending(dpy_)) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            // The tray handler comes first: Translate knows only the windows in byX_ and would
            // drop events of icons and hosts.
            if (TrayEvent(ev))
                continue;
            if (Translate(ev, out))
                return true;
        }
        if (!trayPending_.empty()) {
            out = trayPending_.front();
            trayPending_.erase(trayPending_.begin());
            return true;
        }
        return false;
    }

    void Flush() override { XFlush(dpy_); }

    std::uint64_t PlatformWindow(NativeId id) const override
    {
        auto it = wins_.find(id);
        if (it != wins_.end())
            return std::uint64_t(it->second.xw);
        // Windows and icons share the id counter, so an id is found in one of the two maps at
        // most.
        auto t = trays_.find(id);
        return t == trays_.end() ? 0 : std::uint64_t(t->second.xw);
    }

    NativeId CreateTrayIcon(const std::string& tip) override
    {
        // Looks the host up anew, so an icon created after a host has come or gone sees the
        // present state.
        WatchTrayHosts();
        if (!trayHost_)
            return 0;
        XSetWindowAttributes xa{};
        xa.background_pixmap = ParentRelative;
        xa.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                        PointerMotionMask | EnterWindowMask | LeaveWindowMask;
        ::Window xw = XCreateWindow(dpy_, root_, 0, 0, kTrayDefault, kTrayDefault, 0, depth_,
                                    InputOutput, visual_, CWBackPixmap | CWEventMask, &xa);
        long info[2] = {0, 1};   // XEmbed version 0, XEMBED_MAPPED
        XChangeProperty(dpy_, xw, atoms_[kXEmbedInfo], atoms_[kXEmbedInfo], 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(info), 2);
        XClassHint ch{const_cast<char*>("velmont-tray"), const_cast<char*>("Velmont")};
        XSetClassHint(dpy_, xw, &ch);
        // Embedders size the icon from its normal hints; the tray may still give another.
        XSizeHints* sh = XAllocSizeHints();
        sh->flags = PMinSize | PBaseSize;
        sh->min_width = sh->base_width = int(kTrayDefault);
        sh->min_height = sh->base_height = int(kTrayDefault);
        XSetWMNormalHints(dpy_, xw, sh);
        XFree(sh);
        NativeId id = next_++;
        Tray& t = trays_[id];
        t.xw = xw;
        trayByX_[xw] = id;
        // The record has to be in trays_ by now, as SetTrayTip looks it up. Docking is requested
        // last, so that the host finds name, class and size hints in place.
        SetTrayTip(id, tip);
        RequestDock(t);
        return id;
    }

    void DestroyTrayIcon(NativeId id) override
    {
        auto it = trays_.find(id);
        if (it == trays_.end())
            return;
        XDestroyWindow(dpy_, it->second.xw);
        trayByX_.erase(it->second.xw);
        trays_.erase(it);
        XFlush(dpy_);
    }

    void SetTrayTip(NativeId id, const std::string& tip) override
    {
        auto it = trays_.find(id);
        if (it == trays_.end())
            return;
        std::string u = Utf8(tip);
        XStoreName(dpy_, it->second.xw, u.c_str());
        XChangeProperty(dpy_, it->second.xw, atoms_[kNetWmName], atoms_[kUtf8], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(u.data()), int(u.size()));
        // Processed by the server before the call returns, so the tray (another
        // client) reads the new tip at once.
        XSync(dpy_, False);
    }

    void PaintTrayIcon(NativeId id, const std::vector<std::uint32_t>& argb, SIZE size) override
    {
        auto it = trays_.find(id);
        // PaintTray indexes the pixels by width and height, so the count must match exactly.
        // Negative sides are refused before the casts.
        if (it == trays_.end() || size.cx < 0 || size.cy < 0 ||
            argb.size() != std::size_t(size.cx) * std::size_t(size.cy))
            return;
        // The copy lets an Expose, or a resize by the host, be answered without the caller. While
        // the icon is undocked the picture is only stored.
        it->second.argb = argb;
        it->second.picture = size;
        PaintTray(it->second);
    }

    SIZE TrayIconSize(NativeId id) const override
    {
        auto it = trays_.find(id);
        return it == trays_.end() || !it->second.docked ? SIZE{0, 0} : it->second.size;
    }

private:
    static constexpr unsigned kTrayDefault = 22;

    struct Tray {
        ::Window xw = 0;
        // Set when an event shows that a host holds the window, not when docking is requested.
        bool docked = false;
        SIZE size{int(kTrayDefault), int(kTrayDefault)};
        std::vector<std::uint32_t> argb;
        SIZE picture{};
    };

    // Follows the tray selection from the first tray icon on: new hosts announce
    // themselves with MANAGER on the root window.
    void WatchTrayHosts()
    {
        // Done once: screen 0 gives _NET_SYSTEM_TRAY_S0. XSelectInput replaces this client's whole
        // mask on the root window, so the mask already selected is read first and extended.
        if (!traySelection_) {
            std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen_);
            traySelection_ = XInternAtom(dpy_, name.c_str(), False);
            XWindowAttributes wa;
            XGetWindowAttributes(dpy_, root_, &wa);
            XSelectInput(dpy_, root_, wa.your_event_mask | StructureNotifyMask);
        }
        // With the server grabbed, the owner cannot vanish between the lookup and the selection of
        // its events. Otherwise its DestroyNotify could be missed and the icons would count as
        // docked for good.
        XGrabServer(dpy_);
        ::Window owner = XGetSelectionOwner(dpy_, traySelection_);
        if (owner != trayHost_ && owner)
            XSelectInput(dpy_, owner, StructureNotifyMask);
        XUngrabServer(dpy_);
        trayHost_ = owner;
        XFlush(dpy_);
    }

    void RequestDock(const Tray& t)
    {
        if (!trayHost_)
            return;
        // This only asks. Success shows later as a ReparentNotify or an XEmbed notice in
        // TrayEvent, which then queues TrayDocked.
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = trayHost_;
        ev.xclient.message_type = atoms_[kTrayOpcode];
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = CurrentTime;
        ev.xclient.data.l[1] = 0;   // SYSTEM_TRAY_REQUEST_DOCK
        ev.xclient.data.l[2] = long(t.xw);
        XSendEvent(dpy_, trayHost_, False, NoEventMask, &ev);
        XFlush(dpy_);
    }

    void QueueTray(EventType type, NativeId id, SIZE size)
    {
        Event e;
        e.type = type;
        e.window = id;
        e.rect = RECT{0, 0, size.cx, size.cy};
        trayPending_.push_back(e);
    }

    void Undock(NativeId id, Tray& t)
    {
        // A dying host can lead here twice, through its own DestroyNotify and through the icon's
        // return to the root window. The flag lets only the first one report.
        if (!t.docked)
            return;
        t.docked = false;
        // The dead host's save-set put the icon on the root window: hide it there.
        XUnmapWindow(dpy_, t.xw);
        QueueTray(EventType::TrayUndocked, id, SIZE{0, 0});
    }

    // The parent of a window, 0 on failure.
    ::Window ParentOf(::Window xw)
    {
        ::Window rootRet = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy_, xw, &rootRet, &parent, &children, &n))
            return 0;
        // Xlib allocates the child list although it is not wanted here, and the caller has to free
        // it.
        if (children)
            XFree(children);
        return parent;
    }

    // Tray hosts and icons; true when the event was theirs.
    bool TrayEvent(XEvent& ev)
    {
        // Nothing needs watching before the first tray icon is asked for. Afterwards
        // traySelection_ stays set, so hosts are followed even while no icon exists.
        if (trays_.empty() && !traySelection_)
            return false;
        // Managers of other selections announce themselves on the root window with the same
        // message. The selection atom in the second value tells a tray host of this screen apart.
        if (ev.type == ClientMessage && ev.xclient.window == root_ &&
            ev.xclient.message_type == atoms_[kManager] && ev.xclient.format == 32 &&
            Atom(ev.xclient.data.l[1]) == traySelection_) {
            WatchTrayHosts();
            for (auto& [id, t] : trays_)
                if (!t.docked)
                    RequestDock(t);
            return true;
        }
        // WatchTrayHosts selected structure events on the host's window, which is what brings this
        // notice.
        if (ev.type == DestroyNotify && trayHost_ && ev.xdestroywindow.window == trayHost_) {
            trayHost_ = 0;
            for (auto& [id, t] : trays_)
                Undock(id, t);
            return true;
        }
        if (ev.xany.window == root_)
            return false;
        auto found = trayByX_.find(ev.xany.window);
        if (found == trayByX_.end())
            return false;
        NativeId id = found->second;
        Tray& t = trays_[id];
        switch (ev.type) {
        case ReparentNotify:
            if (ev.xreparent.window != t.xw)
                break;
            // A parent other than the root window means that a host took the icon. This event and
            // the XEmbed notice below may come in either order; the docked flag keeps it to one
            // TrayDocked.
            if (ev.xreparent.parent == root_) {
                Undock(id, t);
            } else if (!t.docked) {
                t.docked = true;
                QueueTray(EventType::TrayDocked, id, t.size);
            }
            break;
        case ConfigureNotify:
            if (ev.xconfigure.window != t.xw)
                break;
            if (ev.xconfigure.width != t.size.cx || ev.xconfigure.height != t.size.cy) {
                t.size = SIZE{ev.xconfigure.width, ev.xconfigure.height};
                // A size given before docking is stored without an event, and the later TrayDocked
                // carries it.
                if (t.docked)
                    QueueTray(EventType::TrayResized, id, t.size);
            }
            break;
        case Expose:
            // Expose events come in runs, and count says how many still follow. Painting at the
            // last one draws a run once.
            if (ev.xexpose.count == 0)
                PaintTray(t);
            break;
        case ClientMessage:
            // XEMBED_EMBEDDED_NOTIFY counts only when it names the window that holds us.
            if (ev.xclient.message_type == atoms_[kXEmbed] && ev.xclient.format == 32 &&
                ev.xclient.data.l[1] == 0 && ::Window(ev.xclient.data.l[3]) == ParentOf(t.xw) &&
                ParentOf(t.xw) != root_ && !t.docked) {
                t.docked = true;
                QueueTray(EventType::TrayDocked, id, t.size);
            }
            break;
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
        case EnterNotify:
        case LeaveNotify: {
            // Only input the server delivered through the embedding: events other
            // clients send, and input while undocked, are dropped.
            if (ev.xany.send_event || !t.docked)
                break;
            Event e;
            e.window = id;
            if (ev.type == MotionNotify) {
                e.type = EventType::MouseMove;
                e.x = ev.xmotion.x_root;
                e.y = ev.xmotion.y_root;
                e.state = ev.xmotion.state;
            } else if (ev.type == EnterNotify || ev.type == LeaveNotify) {
                // Crossings with another mode come from grabs starting or ending, not from a
                // pointer that moved.
                if (ev.xcrossing.mode != NotifyNormal)
                    break;
                e.type = ev.type == EnterNotify ? EventType::PointerEnter : EventType::PointerLeave;
                e.x = ev.xcrossing.x_root;
                e.y = ev.xcrossing.y_root;
                e.state = ev.xcrossing.state;
            } else {
                e.type = ev.type == ButtonPress ? EventType::ButtonDown : EventType::ButtonUp;
                e.x = ev.xbutton.x_root;
                e.y = ev.xbutton.y_root;
                e.state = ev.xbutton.state;
                e.button = int(ev.xbutton.button);
            }
            trayPending_.push_back(e);
            break;
        }
        default:
            break;
        }
        // Events of an icon that were not used also count as handled, so they do not go on to
        // Translate.
        return true;
    }

    // The tray's background (the window's ParentRelative background), then the
    // picture's opaque pixels, centred.
    void PaintTray(Tray& t)
    {
        if (!t.docked)
            return;
        XClearWindow(dpy_, t.xw);
        int w = t.picture.cx, h = t.picture.cy;
        // A picture with a side over 4096, or without any pixels, leaves just the cleared
        // background.
        if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            if (!trayGc_)
                trayGc_ = XCreateGC(dpy_, root_, 0, nullptr);
            // Mask rows fill whole bytes: 22 pixels need (22 + 7) / 8 = 3. The lowest bit is the
            // leftmost pixel, as XCreateBitmapFromData expects, so x = 10 is bit 2 of byte 1.
            int rowBytes = (w + 7) / 8;
            std::vector<char> bits(std::size_t(rowBytes) * std::size_t(h), 0);
            std::vector<std::uint32_t> rgb(std::size_t(w) * std::size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::uint32_t p = t.argb[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                    rgb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = p & 0xFFFFFF;
                    // A one-bit mask cannot blend: alpha 0x80 is drawn in full and 0x7F not at
                    // all.
                    if ((p >> 24) >= 0x80)
                        bits[std::size_t(y) * std::size_t(rowBytes) + std::size_t(x / 8)] |= char(1 << (x % 8));
                }
            Pixmap mask = XCreateBitmapFromData(dpy_, t.xw, bits.data(), unsigned(w), unsigned(h));
            // A 16 pixel picture in a 22 pixel icon starts at 3. A 32 pixel one starts at -5 and
            // loses its edges on both sides.
            int x0 = (t.size.cx - w) / 2, y0 = (t.size.cy - h) / 2;
            XSetClipMask(dpy_, trayGc_, mask);
            // The mask has to move along with the picture, otherwise its bits would apply from the
            // window's corner.
            XSetClipOrigin(dpy_, trayGc_, x0, y0);
            XImage* img = XCreateImage(dpy_, visual_, unsigned(depth_), ZPixmap, 0,
                                       reinterpret_cast<char*>(rgb.data()), unsigned(w), unsigned(h),
                                       32, w * 4);
            if (img) {
                XPutImage(dpy_, t.xw, trayGc_, img, 0, 0, x0, y0, unsigned(w), unsigned(h));
                // The pixels belong to the rgb vector, so the image must not free them.
                img->data = nullptr;
                XDestroyImage(img);
            }
            // trayGc_ is kept for the next icon, so it is detached from this picture's mask before
            // the pixmap is freed.
            XSetClipMask(dpy_, trayGc_, None);
            XFreePixmap(dpy_, mask);
        }
        XFlush(dpy_);
    }

    // kAtoms has to stay last: it sizes atoms_ and tells XInternAtoms how many names to read.
    enum {
        kProtocols, kDeleteWindow, kMotifHints, kNetWmState, kStateAbove, kStateSkipTaskbar,
        kMoveResize, kActiveWindow, kNetWmName, kUtf8, kNetSupported, kWorkArea, kWindowType,
        kTypeUtility, kTypeNormal, kXEmbed, kXEmbedInfo, kTrayOpcode, kManager, kAtoms
    };

    struct Win {
        ::Window xw = 0;
        pixels::Surface* surface = nullptr;
        WindowAttrs attrs;
        bool mapped = false;
        // Not null exactly while shmInfo describes a segment attached on both sides.
        XImage* shmImage = nullptr;
        XShmSegmentInfo shmInfo{};
    };

    Win* Find(NativeId id)
    {
        auto it = wins_.find(id);
        return it == wins_.end() ? nullptr : &it->second;
    }

    NativeId IdOf(::Window xw) const
    {
        auto it = byX_.find(xw);
        return it == byX_.end() ? 0 : it->second;
    }

    void FreeWindow(Win& w)
    {
        // The maps are left alone here: DestroyWindow erases the entries itself, and the
        // destructor drops them all.
        DropShm(w);
        XDestroyWindow(dpy_, w.xw);
    }

    void DropShm(Win& w)
    {
        if (!w.shmImage)
            return;
        // The order matters: the sync makes sure that the server has let go of the segment before
        // our mapping ends. XDestroyImage frees only the structure of a shared image, so the
        // memory needs its own shmdt.
        XShmDetach(dpy_, &w.shmInfo);
        XSync(dpy_, False);
        shmdt(w.shmInfo.shmaddr);
        XDestroyImage(w.shmImage);
        w.shmImage = nullptr;
    }

    bool EnsureShm(Win& w)
    {
        pixels::Surface& s = *w.surface;
        // The segment is used again as long as the surface keeps its size.
        if (w.shmImage && w.shmImage->width == s.width && w.shmImage->height == s.height)
            return true;
        DropShm(w);
        XImage* img = XShmCreateImage(dpy_, visual_, unsigned(depth_), ZPixmap, nullptr,
                                      &w.shmInfo, unsigned(s.width), unsigned(s.height));
        // Present copies four bytes per pixel, so any other image layout is refused. As with each
        // failure here, shm_ goes off for all windows, and presents use XPutImage from then on.
        if (!img || img->bits_per_pixel != 32) {
            if (img)
                XDestroyImage(img);
            shm_ = false;
            return false;
        }
        w.shmInfo.shmid = shmget(IPC_PRIVATE, std::size_t(img->bytes_per_line) * std::size_t(img->height),
                                 IPC_CREAT | 0600);
        if (w.shmInfo.shmid < 0) {
            XDestroyImage(img);
            shm_ = false;
            return false;
        }
        // shmat reports failure as -1, not as null. That is tested below, together with the
        // server's answer to the attach.
        w.shmInfo.shmaddr = img->data = static_cast<char*>(shmat(w.shmInfo.shmid, nullptr, 0));
        w.shmInfo.readOnly = False;
        // Cleared just before the attach, so that after the sync a nonzero code belongs to it.
        g_xError = 0;
        XShmAttach(dpy_, &w.shmInfo);
        XSync(dpy_, False);
        // Marked for removal only after the sync, when the server has attached or refused. From
        // here on the segment disappears with its last user, even if the program crashes.
        shmctl(w.shmInfo.shmid, IPC_RMID, nullptr);   // freed when both sides detach
        if (g_xError || img->data == reinterpret_cast<char*>(-1)) {
            // The server cannot reach our memory (another host or namespace).
            if (img->data != reinterpret_cast<char*>(-1))
                shmdt(img->data);
            img->data = nullptr;
            XDestroyImage(img);
            shm_ = false;
            return false;
        }
        w.shmImage = img;
        return true;
    }

    bool Supported(Atom a) const
    {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        bool found = false;
        // Read from the root window on each call, so a window manager that starts or changes later
        // is taken into account.
        if (XGetWindowProperty(dpy_, root_, atoms_[kNetSupported], 0, 4096, False, XA_ATOM, &type,
                               &format, &n, &after, &data) == Success &&
            data && format == 32) {
            auto* v = reinterpret_cast<Atom*>(data);
            found = std::find(v, v + n, a) != v + n;
        }
        if (data)
            XFree(data);
        return found;
    }

    void SendRootMessage(::Window xw, Atom type, long a, long b, long c, long d, long e)
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = xw;
        ev.xclient.message_type = type;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = a;
        ev.xclient.data.l[1] = b;
        ev.xclient.data.l[2] = c;
        ev.xclient.data.l[3] = d;
        ev.xclient.data.l[4] = e;
        // The message names our window but is sent to the root window. These two masks direct it
        // to the window manager, which selects them there.
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    }

    // Decorations, states and type, from the window's attributes.
    void ApplyAttrs(Win& w, bool initial)
    {
        const WindowAttrs& a = w.attrs;
        // An empty input shape lets the pointer through; none restores the whole window.
        if (shape_) {
            // A new window has no input shape to take away, so the reset is left out on the
            // initial call.
            if (a.inputTransparent)
                XShapeCombineRectangles(dpy_, w.xw, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
            else if (!initial)
                XShapeCombineMask(dpy_, w.xw, ShapeInput, 0, 0, None, ShapeSet);
        }
        // flags, functions, decorations, input mode, status
        long motif[5] = {2, 0, 0, 0, 0};
        // With neither caption nor border the value stays 0, which asks for no frame at all.
        if (a.caption)
            motif[2] = 1;   // all decorations
        else if (a.border)
            motif[2] = 2 | (a.resizable ? 4 : 0);   // border (and resize handles), no title
        XChangeProperty(dpy_, w.xw, atoms_[kMotifHints], atoms_[kMotifHints], 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(motif), 5);
        Atom type = a.skipTaskbar ? atoms_[kTypeUtility] : atoms_[kTypeNormal];
        XChangeProperty(dpy_, w.xw, atoms_[kWindowType], XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&type), 1);
        // The owner has to exist here already; an unknown id sets no hint.
        if (a.transientFor)
            if (Win* o = Find(a.transientFor))
                XSetTransientForHint(dpy_, w.xw, o->xw);
        Atom states[2];
        int n = 0;
        if (a.topmost)
            states[n++] = atoms_[kStateAbove];
        if (a.skipTaskbar)
            states[n++] = atoms_[kStateSkipTaskbar];
        // Window managers read this property when a window is mapped, so for an unmapped one
        // writing it is enough. With n = 0 the list becomes empty, which clears earlier states.
        if (initial || !w.mapped) {
            XChangeProperty(dpy_, w.xw, atoms_[kNetWmState], XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(states), n);
        } else {
            // A mapped window asks the window manager (and keeps the property right
            // for those that read it).
            SendRootMessage(w.xw, atoms_[kNetWmState], a.topmost ? 1 : 0,
                            long(atoms_[kStateAbove]), 0, 1, 0);
            // The first value is 1 to add the state and 0 to remove it. Each state has its own
            // message, because one may be added while the other is removed.
            SendRootMessage(w.xw, atoms_[kNetWmState], a.skipTaskbar ? 1 : 0,
                            long(atoms_[kStateSkipTaskbar]), 0, 1, 0);
            XChangeProperty(dpy_, w.xw, atoms_[kNetWmState], XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(states), n);
        }
        XFlush(dpy_);
    }

    Cursor CursorFor(PointerShape shape)
    {
        // Each shape is made once and kept until the destructor, so the returned cursor must not
        // be freed by the caller.
        auto it = cursors_.find(shape);
        if (it != cursors_.end())
            return it->second;
        Cursor c;
        if (shape == PointerShape::Hidden) {
            // A single cleared bit serves as both picture and mask. With nothing set in the mask,
            // no pixel of the cursor is drawn.
            char bits = 0;
            Pixmap p = XCreateBitmapFromData(dpy_, root_, &bits, 1, 1);
            XColor black{};
            c = XCreatePixmapCursor(dpy_, p, p, &black, &black, 0, 0);
            // The pixmap can go at once, as the server keeps what the cursor needs.
            XFreePixmap(dpy_, p);
        } else {
            // Arrow has no case of its own and keeps this glyph.
            unsigned glyph = XC_left_ptr;
            switch (shape) {
            case PointerShape::IBeam: glyph = XC_xterm; break;
            case PointerShape::Wait:
            case PointerShape::AppStarting: glyph = XC_watch; break;
            case PointerShape::Cross: glyph = XC_crosshair; break;
            case PointerShape::UpArrow: glyph = XC_sb_up_arrow; break;
            case PointerShape::SizeNWSE: glyph = XC_bottom_right_corner; break;
            case PointerShape::SizeNESW: glyph = XC_bottom_left_corner; break;
            case PointerShape::SizeWE: glyph = XC_sb_h_double_arrow; break;
            case PointerShape::SizeNS: glyph = XC_sb_v_double_arrow; break;
            case PointerShape::SizeAll: glyph = XC_fleur; break;
            case PointerShape::No: glyph = XC_X_cursor; break;
            case PointerShape::Hand: glyph = XC_hand2; break;
            case PointerShape::Help: glyph = XC_question_arrow; break;
            default: break;
            }
            c = XCreateFontCursor(dpy_, glyph);
        }
        cursors_[shape] = c;
        return c;
    }

    bool Translate(XEvent& ev, Event& out)
    {
        // Events of windows that are already destroyed end here; false makes NextEvent go on with
        // the next one.
        NativeId id = IdOf(ev.xany.window);
        if (!id)
            return false;
        Win& w = wins_[id];
        // The caller may pass the same object again, so it is cleared to keep text or button of an
        // earlier event out of this one.
        out = Event{};
        out.window = id;
        switch (ev.type) {
        case Expose:
            out.type = EventType::Exposed;
            // The X window starts at the client area, so the offset leads back to surface
            // coordinates. With offset (4, 30), an exposed area 50 x 20 at (0, 0) becomes {4, 30,
            // 54, 50}.
            out.rect = RECT{ev.xexpose.x + w.attrs.clientOffset.x, ev.xexpose.y + w.attrs.clientOffset.y,
                            ev.xexpose.x + ev.xexpose.width + w.attrs.clientOffset.x,
                            ev.xexpose.y + ev.xexpose.height + w.attrs.clientOffset.y};
            return true;
        case ConfigureNotify: {
            int x = ev.xconfigure.x;
            int y = ev.xconfigure.y;
            // A ConfigureNotify from the server gives a position relative to the parent, which is
            // often the window manager's frame. Only one sent by the window manager is in screen
            // coordinates, so the other kind is translated here.
            if (!ev.xconfigure.send_event) {
                ::Window child;
                XTranslateCoordinates(dpy_, w.xw, root_, 0, 0, &x, &y, &child);
            }
            out.type = EventType::Configure;
            out.rect = RECT{x, y, x + ev.xconfigure.width, y + ev.xconfigure.height};
            // Present clips to this rectangle, so it has to follow sizes that the user or the
            // window manager chose.
            w.attrs.clientRect = out.rect;
            return true;
        }
        case MotionNotify: {
            // Only the latest of a run of motions matters; nothing may jump over
            // the events between them.
            XEvent next;
            while (XPending(dpy_)) {
                // Peeking leaves the first different event in the queue for the next call.
                XPeekEvent(dpy_, &next);
                if (next.type != MotionNotify || next.xany.window != w.xw)
                    break;
                XNextEvent(dpy_, &ev);
            }
            out.type = EventType::MouseMove;
            out.x = ev.xmotion.x_root;
            out.y = ev.xmotion.y_root;
            out.state = ev.xmotion.state;
            return true;
        }
        case ButtonPress:
        case ButtonRelease:
            out.type = ev.type == ButtonPress ? EventType::ButtonDown : EventType::ButtonUp;
            out.x = ev.xbutton.x_root;
            out.y = ev.xbutton.y_root;
            out.state = ev.xbutton.state;
            out.button = int(ev.xbutton.button);
            return true;
        case EnterNotify:
        case LeaveNotify:
            // Crossings made by grabs, or between the window and a child of its own, do not mean
            // that the pointer came or went.
            if (ev.xcrossing.mode != NotifyNormal || ev.xcrossing.detail == NotifyInferior)
                return false;
            out.type = ev.type == EnterNotify ? EventType::PointerEnter : EventType::PointerLeave;
            out.x = ev.xcrossing.x_root;
            out.y = ev.xcrossing.y_root;
            out.state = ev.xcrossing.state;
            return true;
        case KeyPress:
        case KeyRelease: {
            out.type = ev.type == KeyPress ? EventType::KeyDown : EventType::KeyUp;
            // Index 0 ignores Shift, so "a" and "A" give the same symbol; state tells them apart.
            KeySym ks = XLookupKeysym(&ev.xkey, 0);
            // With Num Lock the keypad gives digits.
            if (ks >= 0xff95 && ks <= 0xff9f && (ev.xkey.state & Mod2Mask)) {
                // Index 1 holds the Num Lock symbol of the key, so 0xff9c (End) becomes 0xffb1
                // (1). A result outside the keypad's digit range is not taken.
                KeySym alt = XLookupKeysym(&ev.xkey, 1);
                if (alt >= 0xffac && alt <= 0xffb9)
                    ks = alt;
            }
            out.keysym = unsigned(ks);
            out.keycode = ev.xkey.keycode;
            out.state = ev.xkey.state;
            out.x = ev.xkey.x_root;
            out.y = ev.xkey.y_root;
            if (ev.type == KeyPress) {
                char buf[8];
                KeySym dummy;
                int n = XLookupString(&ev.xkey, buf, sizeof buf, &dummy, nullptr);
                // Keys without a character, such as the arrows, give 0 bytes and leave the text
                // empty.
                if (n == 1)
                    out.text.assign(buf, 1);
            }
            return true;
        }
        case FocusIn:
        case FocusOut:
            // Focus changes around a keyboard grab are temporary, and those with pointer or
            // inferior detail do not move the focus to or from this window as a whole.
            if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab ||
                ev.xfocus.detail == NotifyPointer || ev.xfocus.detail == NotifyInferior)
                return false;
            // An event's serial is the last request the server had handled when it made the event.
            // A smaller one means that it had not yet seen the latest Activate.
            if (ev.xfocus.serial < focusSerial_)
                return false;
            out.type = ev.type == FocusIn ? EventType::FocusGained : EventType::FocusLost;
            return true;
        case ClientMessage:
            // Only the window manager's close request is taken from client messages.
            if (ev.xclient.message_type == atoms_[kProtocols] && ev.xclient.format == 32 &&
                Atom(ev.xclient.data.l[0]) == atoms_[kDeleteWindow]) {
                out.type = EventType::Close;
                return true;
            }
            return false;
        case MapNotify:
            out.type = EventType::Mapped;
            return true;
        case UnmapNotify:
            out.type = EventType::Unmapped;
            return true;
        default:
            return false;
        }
    }

    // Handed over by CreateX11 and closed by the destructor.
    Display* dpy_;
    unsigned long focusSerial_ = 0; // the request of our last focus change
    X11Session session_;
    int epoll_ = -1;
    int screen_ = 0;
    ::Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 24;
    GC gc_ = nullptr;
    bool shm_ = false;
    bool shape_ = false;
    Atom atoms_[kAtoms] = {};
    NativeId next_ = 1;
    std::map<NativeId, Win> wins_;
    // The reverse of wins_; both maps have to gain and lose entries together.
    std::map<::Window, NativeId> byX_;
    std::map<PointerShape, Cursor> cursors_;
    Atom traySelection_ = 0;       // interned with the first tray icon
    ::Window trayHost_ = 0;        // the selection's owner, 0 while there is none
    GC trayGc_ = nullptr;
    std::map<NativeId, Tray> trays_;
    std::map<::Window, NativeId> trayByX_;
    // Tray events in order of arrival, waiting for NextEvent to hand them out one at a time.
    std::vector<Event> trayPending_;
};

}  // namespace

std::unique_ptr<Backend> CreateX11(const std::string& display, std::string* error)
{
    // A null name makes Xlib take the display from the DISPLAY variable.
    Display* d = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!d) {
        if (error)
            *error = "cannot open display '" + display + "'";
        return nullptr;
    }
    Visual* v = DefaultVisual(d, DefaultScreen(d));
    int depth = DefaultDepth(d, DefaultScreen(d));
    // Present sends surface pixels without converting them, so the visual's masks must match
    // 0xRRGGBB. A 16-bit display, for example, is refused here rather than shown in wrong colours.
    if (v->c_class != TrueColor || (depth != 24 && depth != 32) || v->red_mask != 0xFF0000 ||
        v->green_mask != 0xFF00 || v->blue_mask != 0xFF) {
        XCloseDisplay(d);
        if (error)
            *error = "the display's visual is not 24-bit true colour";
        return nullptr;
    }
    // From here the backend owns the connection; on the failure paths above it was closed or never
    // opened.
    return std::make_unique<X11Backend>(d);
}

}  // namespace backend
