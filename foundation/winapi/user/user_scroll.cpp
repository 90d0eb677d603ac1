// The scroll bars of a window: their ranges and positions, drawing in the non-client
// area, and tracking a press on an arrow, a page area or the thumb. While a bar is
// tracked it holds the capture and a filter on the window that takes the mouse and its
// own timer: arrows and page areas repeat on the message clock (a delay, then a rate).
#include <algorithm>
#include <cstdint>

#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// Gives a window its scroll bars: SetScrollInfo() stores and limits the values, LayoutOf() turns
// them into pixels, and both painting and hit testing read that layout. ScrollBarPress() starts
// tracking in the single g_track, after which TrackFilter() receives the window's mouse and timer
// messages until EndTracking(). The application is told through WM_HSCROLL or WM_VSCROLL and moves
// the position itself. Its handlers may destroy the window, so handles are looked up again after
// such calls.
constexpr UINT_PTR kRepeatTimer = 0x5C801u;   // the tracking filter's own timer id
// Milliseconds on the message clock. A held arrow notifies at once, then after 400, 450, 500 and
// so on.
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatRate = 50;
// The thumb is at least this many pixels long, and a track shorter than this has no thumb.
constexpr int kMinThumb = 8;

struct Bar {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    // Where the thumb is drawn during a drag. `pos` stays as it was until the application sets it.
    int trackPos = 0;
    bool tracking = false;
    UINT disabled = 0;   // ESB_DISABLE_* of EnableScrollBar
};

struct Bars {
    Bar bar[2];   // SB_HORZ, SB_VERT
};

Bars& BarsOf(Window* w)
{
    // Made on first use, so a window without scroll bars carries no data. GetScrollInfo() also
    // uses the empty pointer to tell that nothing was set.
    if (!w->scrollBars)
        w->scrollBars = std::make_shared<Bars>();
    return *static_cast<Bars*>(w->scrollBars.get());
}

DWORD StyleOf(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The last position the bar may take: max - (page - 1), never below min.
long long LastPos(const Bar& b)
{
    // With 0..99 and a page of 10 the last position is 90, where the page shows 90 to 99. The sum
    // is done in 64 bits because max and page may lie far apart.
    long long last = (long long)b.max - (b.page ? (long long)b.page - 1 : 0);
    return std::max<long long>(last, b.min);
}
// False when the page covers the whole range; SetScrollInfo() then hides the bar, unless told to
// keep it.
bool Scrolls(const Bar& b) { return LastPos(b) > b.min; }

// Puts the values in order, each step relying on the one before: max not below min, page not above
// the span, then pos within what is left. With 0..99, page 10 and pos 95, pos becomes 90; a page
// of 500 becomes 100 and pos 0.
void Normalise(Bar& b)
{
    if (b.max < b.min)
        b.max = b.min;
    long long span = (long long)b.max - b.min + 1;
    if ((long long)b.page > span)
        b.page = UINT(span);
    b.pos = int(std::clamp<long long>(b.pos, b.min, LastPos(b)));
}

enum Part { kNone, kArrowLo, kPageLo, kThumb, kPageHi, kArrowHi };

// The geometry of one bar along its length, in window coordinates.
struct Layout {
    RECT rect{};     // the whole bar
    bool vertical = false;
    int start = 0;   // coordinate where the bar begins along its length
    int length = 0;
    int arrow = 0;   // length of each arrow button
    int thumbAt = 0; // offset of the thumb from start; thumbLen 0 = no thumb
    int thumbLen = 0;
    int TrackLo() const { return arrow; }
    int TrackLen() const { return std::max(0, length - 2 * arrow); }
};

bool BarEnabled(const Window* w, const Bar& b)
{
    // A bar counts as disabled if it has nowhere to scroll, both of its arrows are off, or its
    // window is disabled.
    return Scrolls(b) && (b.disabled & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH && !(w->style & WS_DISABLED);
}

Layout LayoutOf(Window* w, int bar)
{
    Layout l;
    const RECT& c = w->client;
    l.vertical = bar == SB_VERT;
    if (l.vertical) {
        // The bar lies just outside the client area, along its right or bottom edge.
        l.rect = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
        l.start = c.top;
        l.length = c.bottom - c.top;
        l.arrow = GetSystemMetrics(SM_CYVSCROLL);
    } else {
        l.rect = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        l.start = c.left;
        l.length = c.right - c.left;
        l.arrow = GetSystemMetrics(SM_CXHSCROLL);
    }
    l.length = std::max(0, l.length);
    // On a short bar the arrows share the length: 20 pixels with arrows of 16 give two of 10 and
    // no track.
    if (2 * l.arrow > l.length)
        l.arrow = l.length / 2;
    const Bar& b = BarsOf(w).bar[bar];
    int track = l.TrackLen();
    // Leaves thumbLen at 0. It also keeps the division below from meeting 0, since an enabled bar
    // has at least one position to move to.
    if (!BarEnabled(w, b) || track < kMinThumb)
        return l;
    long long span = (long long)b.max - b.min + 1;
    // The thumb is to the track as the page is to the range. A track of 168 with 0..99 and page 10
    // gives 168 * 10 / 100 = 16 pixels. Without a page the thumb is as long as an arrow.
    long long len = b.page ? std::max<long long>(kMinThumb, (long long)track * b.page / span)
                           : std::min(l.arrow, track);
    l.thumbLen = int(std::min<long long>(len, track));
    long long positions = LastPos(b) - b.min;
    int at = b.tracking ? b.trackPos : b.pos;
    // Spreads the positions over the room the thumb can move in. With arrows of 16 and the 16
    // pixel thumb above, position 45 of 90 gives 16 + 45 * 152 / 90 = 92.
    l.thumbAt = l.TrackLo() + int((long long)(at - (long long)b.min) * (track - l.thumbLen) / positions);
    return l;
}

// The position that puts the thumb's leading edge at offset `edge` from the bar start.
int PosAtThumbEdge(Window* w, int bar, const Layout& l, long long edge)
{
    const Bar& b = BarsOf(w).bar[bar];
    long long room = l.TrackLen() - l.thumbLen;
    long long positions = LastPos(b) - b.min;
    if (room <= 0)
        return b.min;
    // Dragging past either end stops at the first or last position.
    long long off = std::clamp<long long>(edge - l.TrackLo(), 0, room);
    // The inverse of thumbAt in LayoutOf(), rounded to the nearest position. In the example there,
    // edge 92 is 76 into the room: (76 * 90 + 76) / 152 = 45.
    return int(b.min + (off * positions + room / 2) / room);
}

Part PartAt(const Layout& l, int along)
{
    int off = along - l.start;
    if (off < 0 || off >= l.length)
        return kNone;
    if (off < l.arrow)
        return kArrowLo;
    if (off >= l.length - l.arrow)
        return kArrowHi;
    // Without a thumb the track has no page areas, so a press there does nothing.
    if (!l.thumbLen)
        return kNone;
    if (off < l.thumbAt)
        return kPageLo;
    if (off >= l.thumbAt + l.thumbLen)
        return kPageHi;
    return kThumb;
}

RECT SpanRect(const Layout& l, int from, int to)   // offsets along the bar
{
    if (l.vertical)
        return RECT{l.rect.left, l.start + from, l.rect.right, l.start + to};
    return RECT{l.start + from, l.rect.top, l.start + to, l.rect.bottom};
}

// The triangle of an arrow button; dir 0 up, 1 down, 2 left, 3 right.
void DrawArrowGlyph(HDC dc, RECT r, int dir, bool enabled, int shift)
{
    int cx = (r.left + r.right) / 2 + shift;
    int cy = (r.top + r.bottom) / 2 + shift;
    // The triangle has h lines, of 1, 3, 5 and so on pixels. A button of 16 by 16 gives h = 4 and
    // a widest line of 7.
    int h = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    auto draw = [&](int dx, COLORREF colour) {
        HBRUSH br = CreateSolidBrush(colour);
        for (int i = 0; i < h; ++i) {
            RECT line{};
            switch (dir) {
            case 0: line = RECT{cx - i + dx, cy - h / 2 + i + dx, cx + i + 1 + dx, cy - h / 2 + i + 1 + dx}; break;
            case 1: line = RECT{cx - i + dx, cy + h / 2 - i + dx, cx + i + 1 + dx, cy + h / 2 - i + 1 + dx}; break;
            case 2: line = RECT{cx - h / 2 + i + dx, cy - i + dx, cx - h / 2 + i + 1 + dx, cy + i + 1 + dx}; break;
            default: line = RECT{cx + h / 2 - i + dx, cy - i + dx, cx + h / 2 - i + 1 + dx, cy + i + 1 + dx}; break;
            }
            FillRect(dc, &line, br);
        }
        DeleteObject(br);
    };
    if (enabled) {
        draw(0, GetSysColor(COLOR_BTNTEXT));
    } else {
        // The light copy goes first, one pixel down and right, and the dark one covers it, which
        // gives a disabled arrow its engraved look.
        draw(1, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(0, GetSysColor(COLOR_BTNSHADOW));
    }
}

void DrawButton(HDC dc, RECT r, bool pressed)
{
    // FillRect() accepts a system colour index plus 1 in place of a brush, so there is nothing to
    // delete here.
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1)));
    if (pressed) {
        HBRUSH br = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(dc, &r, br);
        DeleteObject(br);
    } else {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    }
}

// One press on one bar. A single instance is enough because ScrollBarPress() refuses to start
// while another is active.
struct Tracking {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    Part part = kNone;
    bool over = false;     // the pointer is over the pressed part
    int grab = 0;          // pointer offset inside the thumb when it was pressed
    POINT last{};          // the pointer, window coordinates
    FilterId filter = 0;
    bool active = false;
    bool keepCapture = false;   // the window held the capture before: it keeps it
};
Tracking g_track;

// The pressed page area paints dark while the pointer is over it.
void PaintBar(Window* w, HDC dc, int bar)
{
    Layout l = LayoutOf(w, bar);
    if (Empty(l.rect))
        return;
    const Bar& b = BarsOf(w).bar[bar];
    bool enabled = BarEnabled(w, b);
    bool mine = g_track.active && g_track.hwnd == w->handle && g_track.bar == bar;
    auto pressed = [&](Part p) { return mine && g_track.part == p && g_track.over; };
    // The track: the classic check of face and highlight.
    RECT track = SpanRect(l, l.arrow, l.length - l.arrow);
    if (!Empty(track)) {
        // Highlight where x and y are both even or both odd, face elsewhere: one fill
        // with a pattern lined up with the DC's logical coordinates.
        const auto bits = [](COLORREF c) {
            // COLORREF has red in its low byte, while the 32-bit bitmap has blue there, so the
            // channels change places.
            return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        };
        const std::uint32_t face = bits(GetSysColor(COLOR_BTNFACE)), hi = bits(GetSysColor(COLOR_BTNHIGHLIGHT));
        std::uint32_t check[8 * 8];
        for (int i = 0; i < 64; ++i)
            check[i] = ((i % 8 + i / 8) & 1) ? face : hi;
        HBITMAP pattern = CreateBitmap(8, 8, 1, 32, check);
        HBRUSH brush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
        POINT viewport{}, oldOrg{};
        GetViewportOrgEx(dc, &viewport);
        // Ties the pattern to the logical origin, so that areas painted at different times join
        // without a seam. The old origin is put back after the fill.
        SetBrushOrgEx(dc, viewport.x, viewport.y, &oldOrg);
        FillRect(dc, &track, brush);
        SetBrushOrgEx(dc, oldOrg.x, oldOrg.y, nullptr);
        DeleteObject(brush);
        if (l.thumbLen) {
            RECT lo = SpanRect(l, l.arrow, l.thumbAt);
            RECT hiR = SpanRect(l, l.thumbAt + l.thumbLen, l.length - l.arrow);
            HBRUSH dark = CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));
            if (pressed(kPageLo) && !Empty(lo))
                FillRect(dc, &lo, dark);
            if (pressed(kPageHi) && !Empty(hiR))
                FillRect(dc, &hiR, dark);
            DeleteObject(dark);
            DrawButton(dc, SpanRect(l, l.thumbAt, l.thumbAt + l.thumbLen), false);
        }
    }
    RECT a = SpanRect(l, 0, l.arrow);
    RECT z = SpanRect(l, l.length - l.arrow, l.length);
    bool loOn = enabled && !(b.disabled & ESB_DISABLE_LTUP);
    bool hiOn = enabled && !(b.disabled & ESB_DISABLE_RTDN);
    if (!Empty(a)) {
        DrawButton(dc, a, pressed(kArrowLo));
        DrawArrowGlyph(dc, a, l.vertical ? 0 : 2, loOn, pressed(kArrowLo) ? 1 : 0);
    }
    if (!Empty(z)) {
        DrawButton(dc, z, pressed(kArrowHi));
        DrawArrowGlyph(dc, z, l.vertical ? 1 : 3, hiOn, pressed(kArrowHi) ? 1 : 0);
    }
}

void Repaint(Window* w)
{
    // Only marks the frame as needing paint, so several changes in a row cost one drawing.
    if (IsVisibleChain(w))
        w->ncPaint = true;
}

// Shows or hides a bar by its style; the client area follows.
void SetBarStyle(Window* w, int bar, bool show)
{
    DWORD bit = StyleOf(bar);
    // No change of style means no SetWindowPos() and so no messages to the window. Otherwise the
    // frame is worked out again and the window may be gone on return, so callers look it up again.
    if (((w->style & bit) != 0) == show)
        return;
    w->style = show ? (w->style | bit) : (w->style & ~bit);
    SetWindowPos(w->handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Notify(HWND hwnd, int bar, WORD code, int pos = 0)
{
    // The message has 16 bits for the position: 70000 arrives as 4464. During a drag the full
    // value is available from GetScrollInfo() with SIF_TRACKPOS.
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, WORD(pos)), 0);
}

WORD CodeOf(Part p)
{
    // The codes serve both directions, since the left and right codes have the same values as up
    // and down.
    switch (p) {
    case kArrowLo: return SB_LINEUP;
    case kArrowHi: return SB_LINEDOWN;
    case kPageLo: return SB_PAGEUP;
    case kPageHi: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

int Along(const Layout& l, POINT p) { return l.vertical ? p.y : p.x; }

// Whether the pressed part still applies at the pointer: for a page area, the thumb
// has not yet reached the pointer.
bool PressedPartHolds(Window* w)
{
    // The layout is worked out afresh, because the application may have moved the thumb since the
    // last notification. The pointer must also be within the bar's width, not just its length.
    Layout l = LayoutOf(w, g_track.bar);
    return PartAt(l, Along(l, g_track.last)) == g_track.part &&
           (l.vertical ? (g_track.last.x >= l.rect.left && g_track.last.x < l.rect.right)
                       : (g_track.last.y >= l.rect.top && g_track.last.y < l.rect.bottom));
}

void EndTracking(bool commit)
{
    if (!g_track.active)
        return;
    Tracking t = g_track;
    // Cleared before anything below runs: ReleaseCapture() can bring WM_CAPTURECHANGED, and a
    // second EndTracking() then returns at once.
    g_track.active = false;
    Window* w = W(t.hwnd);
    if (!w)
        return;
    KillTimer(t.hwnd, kRepeatTimer);
    RemoveMessageFilter(t.hwnd, t.filter);
    Bar& b = BarsOf(w).bar[t.bar];
    bool wasThumb = t.part == kThumb;
    // Saved before the notifications, whose handlers may change or destroy the bar.
    int trackPos = b.trackPos;
    b.tracking = false;
    Repaint(w);
    // A window that already had the capture before the press keeps it.
    if (S().capture == t.hwnd && !t.keepCapture)
        ReleaseCapture();
    // The final thumb position is reported for a normal release but not when the tracking was
    // cancelled. SB_ENDSCROLL follows either way, if the window still exists.
    if (wasThumb && commit && W(t.hwnd))
        Notify(t.hwnd, t.bar, SB_THUMBPOSITION, trackPos);
    if (W(t.hwnd))
        Notify(t.hwnd, t.bar, SB_ENDSCROLL);
}

void PointerAt(Window* w, POINT windowPt)
{
    g_track.last = windowPt;
    Bar& b = BarsOf(w).bar[g_track.bar];
    if (g_track.part == kThumb) {
        Layout l = LayoutOf(w, g_track.bar);
        // Subtracting grab keeps the thumb at the same place under the pointer. Pressed at offset
        // 100 with the thumb at 92, grab is 8; moving to 110 puts the edge at 102.
        int pos = PosAtThumbEdge(w, g_track.bar, l, (long long)Along(l, windowPt) - l.start - g_track.grab);
        // Pointer moves that stay within one position send nothing.
        if (pos != b.trackPos) {
            b.trackPos = pos;
            Repaint(w);
            Notify(w->handle, g_track.bar, SB_THUMBTRACK, pos);
        }
        return;
    }
    bool over = PressedPartHolds(w);
    if (over != g_track.over) {
        g_track.over = over;
        Repaint(w);
    }
}

std::optional<LRESULT> TrackFilter(const FilterCall& c)
{
    // nullopt lets a message go on to the window, while a value answers it here.
    if (!g_track.active || c.hwnd != g_track.hwnd)
        return std::nullopt;
    Window* w = W(c.hwnd);
    if (!w)
        return std::nullopt;
    switch (c.message) {
    case WM_MOUSEMOVE:
        // Mouse messages carry client coordinates, and the layout is in window coordinates.
        PointerAt(w, POINT{GET_X_LPARAM(c.lParam) + w->client.left, GET_Y_LPARAM(c.lParam) + w->client.top});
        return 0;
    case WM_LBUTTONUP:
        EndTracking(true);
        return 0;
    case WM_TIMER:
        if (c.wParam != kRepeatTimer)
            return std::nullopt;
        // Changes the first, longer delay to the repeat rate. It comes before Notify() because the
        // handler may end the tracking, and setting the timer afterwards would bring it back.
        SetTimer(c.hwnd, kRepeatTimer, kRepeatRate, nullptr);
        // The timer keeps running while the pointer is off the part, so repeating resumes when it
        // returns. For a page area it also pauses once the thumb reaches the pointer.
        if (g_track.part != kThumb && PressedPartHolds(w)) {
            g_track.over = true;
            Notify(c.hwnd, g_track.bar, CodeOf(g_track.part));
        }
        return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // Someone else took the capture or asked to stop, so no final position is reported. The
        // window still gets the message.
        EndTracking(false);
        return std::nullopt;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_SETCURSOR:
        // Other buttons and cursor changes are swallowed while a part is held.
        return 0;
    default:
        return std::nullopt;
    }
}

int BarIndex(int bar) { return bar == SB_VERT ? 1 : 0; }

}  // namespace

void PaintScrollBars(Window* w, HDC dc)
{
    if (w->style & WS_VSCROLL)
        PaintBar(w, dc, SB_VERT);
    if (w->style & WS_HSCROLL)
        PaintBar(w, dc, SB_HORZ);
}

void ScrollBarPress(Window* w, LRESULT hit, POINT screen)
{
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    if (!(w->style & StyleOf(bar)) || g_track.active)
        return;
    Bar& b = BarsOf(w).bar[BarIndex(bar)];
    if (!BarEnabled(w, b))
        return;
    POINT o = WindowOriginScreen(w);
    POINT p{screen.x - o.x, screen.y - o.y};
    Layout l = LayoutOf(w, bar);
    Part part = PartAt(l, Along(l, p));
    if (part == kNone || (part == kArrowLo && (b.disabled & ESB_DISABLE_LTUP)) ||
        (part == kArrowHi && (b.disabled & ESB_DISABLE_RTDN)))
        return;
    HWND h = w->handle;
    const bool keep = S().capture == h;
    SetCapture(h);
    // Taking the capture may notify its previous owner, whose handler can destroy this window or
    // take the capture back.
    if (!(w = W(h)) || S().capture != h)
        return;
    // Filled in before the filter is added, since TrackFilter() reads it. The filter id is known
    // only afterwards and is stored on the next line.
    g_track = Tracking{h, bar, part, true, Along(l, p) - l.start - l.thumbAt, p, 0, true, keep};
    g_track.filter = AddMessageFilter(h, TrackFilter);
    if (part == kThumb) {
        b.tracking = true;
        // The drag starts from the current position, so nothing is sent until the pointer moves
        // far enough to change it.
        b.trackPos = b.pos;
        Repaint(w);
        return;
    }
    Repaint(w);
    // Set before the first notification, so that a handler which ends the tracking also removes
    // the timer.
    SetTimer(h, kRepeatTimer, kRepeatDelay, nullptr);
    Notify(h, bar, CodeOf(part));
}

}  // namespace user::detail

using namespace user::detail;

namespace {

Window* BarWindow(HWND hwnd, int bar)
{
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // SB_CTL and SB_BOTH are refused, because a caller reads or writes one bar of the window
    // itself.
    if (bar != SB_HORZ && bar != SB_VERT) {
        SetError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return w;
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, BOOL redraw)
{
    Window* w = BarWindow(hwnd, bar);
    if (!w || !si)
        return 0;
    Bar& b = BarsOf(w).bar[BarIndex(bar)];
    if (si->fMask & SIF_RANGE) {
        b.min = si->nMin;
        b.max = si->nMax;
    }
    if (si->fMask & SIF_PAGE)
        b.page = si->nPage;
    if (si->fMask & SIF_POS)
        b.pos = si->nPos;
    // Done after all requested fields are in, so that a new range and position given together are
    // checked against each other and not against old values.
    Normalise(b);
    int pos = b.pos;
    if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
        bool scrolls = Scrolls(b);
        // A bar with nothing to scroll is hidden, unless SIF_DISABLENOSCROLL asks to leave its
        // style alone; it is then drawn as disabled.
        if (scrolls || !(si->fMask & SIF_DISABLENOSCROLL))
            SetBarStyle(w, bar, scrolls);
        // Showing or hiding the bar sends messages, and a handler may have destroyed the window.
        if (!(w = W(hwnd)))
            return pos;
    }
    if (redraw && (w->style & StyleOf(bar)))
        Repaint(w);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si)
{
    Window* w = BarWindow(hwnd, bar);
    if (!w || !si)
        return FALSE;
    // Fails if the window lacks this bar and no scroll data was ever made. A hidden bar with
    // stored values can still be read.
    if (!(w->style & StyleOf(bar)) && !w->scrollBars)
        return FALSE;
    const Bar& b = BarsOf(w).bar[BarIndex(bar)];
    if (si->fMask & SIF_RANGE) {
        si->nMin = b.min;
        si->nMax = b.max;
    }
    if (si->fMask & SIF_PAGE)
        si->nPage = b.page;
    if (si->fMask & SIF_POS)
        si->nPos = b.pos;
    if (si->fMask & SIF_TRACKPOS)
        si->nTrackPos = b.tracking ? b.trackPos : b.pos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    Window* w = BarWindow(hwnd, bar);
    if (!w)
        return 0;
    // Read before the change, because the previous position is the return value.
    int old = BarsOf(w).bar[BarIndex(bar)].pos;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // 0 stands for failure as well as for position 0.
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (!BarWindow(hwnd, bar))
        return FALSE;
    // The difference has to fit in an int: -2147483648..2147483647 is refused. A maximum below the
    // minimum passes, and Normalise() raises it to the minimum.
    if ((long long)maxPos - minPos > 0x7FFFFFFFLL) {
        SetError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    BOOL ok = GetScrollInfo(hwnd, bar, &si);
    if (minPos)
        *minPos = ok ? si.nMin : 0;
    if (maxPos)
        *maxPos = ok ? si.nMax : 0;
    return ok;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = W(hwnd);
    if (!w || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) {
        SetError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (bar == SB_BOTH || bar == SB_HORZ)
        SetBarStyle(w, SB_HORZ, show != FALSE);
    // Looked up again, since changing the horizontal bar may have destroyed the window.
    if ((w = W(hwnd)) && (bar == SB_BOTH || bar == SB_VERT))
        SetBarStyle(w, SB_VERT, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    Window* w = W(hwnd);
    // `bar` is unsigned, so a negative argument becomes a large value and is refused as well.
    if (!w || bar > SB_BOTH || bar == SB_CTL) {
        SetError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Bars& bs = BarsOf(w);
    if (bar == SB_BOTH || bar == SB_HORZ)
        bs.bar[0].disabled = arrows & ESB_DISABLE_BOTH;
    if (bar == SB_BOTH || bar == SB_VERT)
        bs.bar[1].disabled = arrows & ESB_DISABLE_BOTH;
    // Neither the style nor the values change: the bar stays visible and is drawn with its new
    // arrow state.
    Repaint(w);
    return TRUE;
}
