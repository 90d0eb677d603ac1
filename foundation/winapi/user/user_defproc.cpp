// DefWindowProc: the default answers, and the non-client frame the library draws for
// windows whose frame no window manager draws (headless screen).
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// Sorts a screen point into a hit code by elimination, so the order of tests matters: outside,
// client, scroll bars, sizing border, caption, then whatever frame is left. WM_NCHITTEST returns
// the result, and MouseInput uses it to choose between client and non-client messages.
LRESULT NcHitTest(Window* w, POINT screen)
{
    POINT o = WindowOriginScreen(w);
    int x = screen.x - o.x;
    int y = screen.y - o.y;
    if (x < 0 || y < 0 || x >= w->Width() || y >= w->Height())
        return HTNOWHERE;
    // The client rectangle is relative to the window's top-left corner, which is why the window
    // origin was subtracted first. Right and bottom edges are exclusive: in a window 200 wide, x =
    // 199 is inside and x = 200 is HTNOWHERE.
    const RECT& c = w->client;
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
        return HTCLIENT;
    if ((w->style & WS_VSCROLL) && x >= c.right && y >= c.top && y < c.bottom)
        return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && y >= c.bottom && x >= c.left && x < c.right)
        return HTHSCROLL;
    // The client rectangle recomputed without bars, caption and sunken edge, so that only the
    // outer border lies outside it.
    RECT inner = ComputeClientRect(w->style & ~(WS_VSCROLL | WS_HSCROLL | WS_CAPTION),
                                   w->exStyle & ~WS_EX_CLIENTEDGE, w->Width(), w->Height());
    if (x < inner.left || x >= inner.right || y < inner.top || y >= inner.bottom) {
        if (!(w->style & WS_THICKFRAME))
            return HTBORDER;
        // Corner zones run one caption height along the top and bottom edges, which makes diagonal
        // sizing easier to catch than the thin border alone would. The left and right edges have
        // no such zones and give plain HTLEFT or HTRIGHT.
        int corner = GetSystemMetrics(SM_CYCAPTION);
        bool right = x >= w->Width() - corner;
        bool topEdge = y < inner.top;
        bool bottom = y >= inner.bottom;
        if (topEdge)
            return x < corner ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return x < corner ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return x < inner.left ? HTLEFT : HTRIGHT;
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match; a plain
    // non-zero test would also accept a window that has just a border.
    if ((w->style & WS_CAPTION) == WS_CAPTION && y < c.top) {
        int btn = GetSystemMetrics(SM_CXSIZE);
        if ((w->style & WS_SYSMENU) && x >= inner.right - btn)
            return HTCLOSE;
        return HTCAPTION;
    }
    return HTBORDER;
}

// Opposite edges and diagonal corners share a cursor. Every other hit code, caption and scroll
// bars included, gets the arrow.
void SetCursorFor(LRESULT hit)
{
    LPCSTR id = IDC_ARROW;
    switch (hit) {
    case HTLEFT: case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP: case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT: case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT: case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: break;
    }
    SetCursor(LoadCursor(nullptr, id));
}

// The classic frame: face-coloured border, raised edge, caption bar with its text.
void PaintFrame(Window* w)
{
    HDC dc = GetWindowDC(w->handle);
    if (!dc)
        return;
    RECT all{0, 0, w->Width(), w->Height()};
    gdi::DC* d = gdi::LookupDC(dc);
    // Takes the client area out of this DC's visible region, so the full-window fill below can't
    // wipe what the program has drawn.
    if (d && d->vis)
        *d->vis -= gdi::Region(w->client);   // the client area is not ours to draw here
    // Win32 accepts a system colour index plus one in place of a brush; the added one keeps index
    // 0 from looking like a null handle.
    HBRUSH face = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
    FillRect(dc, &all, face);
    RECT edge = all;
    if (w->style & (WS_THICKFRAME | WS_DLGFRAME | DS_MODALFRAME))
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    else if (w->style & WS_BORDER)
        FrameRect(dc, &edge, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOWFRAME + 1)));
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        // The sunken edge just outside the client area.
        RECT sunk{w->client.left - 2, w->client.top - 2, w->client.right + 2, w->client.bottom + 2};
        DrawEdge(dc, &sunk, EDGE_SUNKEN, BF_RECT);
    }
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        // The caption bar has to start inside the outer border, so the frame is measured without
        // the caption. Clearing WS_CAPTION also clears WS_DLGFRAME, which is put back here; a
        // sizing border is measured with its own style instead.
        RECT inner = ComputeClientRect((w->style & ~(WS_VSCROLL | WS_HSCROLL | WS_CAPTION)) | WS_DLGFRAME,
                                       w->exStyle & ~WS_EX_CLIENTEDGE, w->Width(), w->Height());
        if (w->style & WS_THICKFRAME)
            inner = ComputeClientRect(w->style & ~(WS_VSCROLL | WS_HSCROLL | WS_CAPTION),
                                      w->exStyle & ~WS_EX_CLIENTEDGE, w->Width(), w->Height());
        bool active = S().active == w->handle;
        RECT cap{inner.left, inner.top, inner.right, w->client.top - 1};
        FillRect(dc, &cap,
                 reinterpret_cast<HBRUSH>(std::intptr_t((active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION) + 1)));
        if (!w->text.empty()) {
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            // The classic caption font: MS Sans Serif 8 pt, bold.
            LOGFONT lf{};
            // A negative height asks for character height in pixels: 8 pt at 96 dpi is 8 * 96 /
            // 72, about 11.
            lf.lfHeight = -11;
            lf.lfWeight = FW_BOLD;
            std::strcpy(lf.lfFaceName, "MS Sans Serif");
            HFONT font = CreateFontIndirect(&lf);
            HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
            RECT tr{cap.left + 3, cap.top, cap.right - 2, cap.bottom};
            DrawText(dc, w->text.c_str(), int(w->text.size()), &tr,
                     DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            // The font must leave the DC before it is deleted, as a GDI object may not be deleted
            // while selected.
            if (old)
                SelectObject(dc, old);
            if (font)
                DeleteObject(font);
        }
    }
    PaintScrollBars(w, dc);
    ReleaseDC(w->handle, dc);
}

// Starts a caption drag in one of two ways: the backend takes over the move of a top-level window,
// or the drag is recorded in the state and MouseInput carries it out through MoveDragStep.
void StartMove(Window* w, POINT screen)
{
    State& s = S();
    Window* top = TopLevelOf(w);
    if (!top->parent && top == w && top->native && B().BeginMoveDrag(top->native, screen, 1))
        return;
    // Keeps the starting pointer position and rectangle, from which each later step is worked out.
    // The final 1 is the button whose release ends the drag.
    s.moveDrag = State::MoveDrag{w->handle, screen, w->rect, 1};
    if (top->native)
        B().GrabPointer(top->native, true);
}

}  // namespace

}  // namespace user::detail

using namespace user::detail;

// Works both as the fallback for window procedures and as a dispatcher: several cases answer by
// sending a further message to the same window or its parent, so a program can step in at each
// stage. A handle that no longer resolves gives 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Values below 0x10000 are ordinals rather than string addresses and must not be read as
        // text.
        if (cs && cs->lpszName && reinterpret_cast<std::uintptr_t>(cs->lpszName) >= 0x10000)
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // Both forms start with the proposed window rectangle, in parent coordinates.
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        // ComputeClientRect sees a size only, so its result starts from the window's corner and is
        // shifted back. With a proposed left of 100 and a client left of 4, the stored left is
        // 104.
        RECT c = ComputeClientRect(w->style, w->exStyle, r->right - r->left, r->bottom - r->top);
        *r = Shifted(c, r->left, r->top);
        return 0;
    }
    case WM_NCHITTEST:
        // The GET_ macros sign-extend, so points left of or above the screen origin stay negative.
        return NcHitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        // A child without border, sunken edge or scroll bars has nothing to draw outside its
        // client area.
        if (!w->parent || (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ||
            (w->exStyle & WS_EX_CLIENTEDGE) || (w->style & (WS_HSCROLL | WS_VSCROLL)))
            PaintFrame(w);
        return 0;
    case WM_NCACTIVATE:
        // The caption colour depends on the active state, so the frame is marked for repainting
        // rather than drawn here.
        if ((w->style & WS_CAPTION) == WS_CAPTION && IsVisibleChain(w))
            w->ncPaint = true;
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The BeginPaint and EndPaint pair validates the update region even though nothing is
        // drawn; without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // With no class brush the answer is 0, which tells the sender that the background was not
        // erased.
        HBRUSH br = w->cls ? w->cls->wc.hbrBackground : nullptr;
        if (!br)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, br);
        return 1;
    }
    case WM_SETCURSOR: {
        // Sign-extends the hit code: HTERROR is -2 and arrives as 0xFFFE, which would otherwise
        // never compare equal.
        LRESULT hit = LRESULT(short(LOWORD(lParam)));
        if (w->parent && (w->style & WS_CHILD) &&
            SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (hit == HTCLIENT) {
            if (w->cls && w->cls->wc.hCursor) {
                SetCursor(w->cls->wc.hCursor);
                return TRUE;
            }
            return FALSE;
        }
        if (hit == HTERROR && (HIWORD(lParam) == WM_LBUTTONDOWN || HIWORD(lParam) == WM_RBUTTONDOWN))
            MessageBeep(MB_OK);
        SetCursorFor(hit);
        return TRUE;
    }
    case WM_MOUSEACTIVATE:
        // The parent answers first, and each parent that relies on this default asks its own in
        // turn. Zero means no decision, and the child then falls back to MA_ACTIVATE.
        if (w->parent && (w->style & WS_CHILD))
            if (LRESULT r = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // The high word says the window is minimized, in which case it takes no focus.
        // ActivateWindow has already stored the new active window when it sends this, so SetFocus
        // does not activate it again.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0)
            return 0;
        // wParam counts the terminator. With room for 5 and the text "Window", four characters are
        // copied, buf[4] becomes 0 and 4 is returned.
        std::size_t n = std::min<std::size_t>(wParam - 1, w->text.size());
        std::memcpy(buf, w->text.data(), n);
        buf[n] = 0;
        return LRESULT(n);
    }
    case WM_GETICON:
        return LRESULT(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
    case WM_SETICON: {
        // A reference to the stored handle, so one path serves both sizes; any wParam other than
        // ICON_SMALL selects the big icon. The replaced handle goes back to the caller.
        HICON& slot = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (!w->parent && w->native)
            PublishIcons(w);
        return LRESULT(previous);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_SETTEXT: {
        auto* t = reinterpret_cast<const char*>(lParam);
        // A null pointer clears the title.
        w->text = t ? t : "";
        if (!w->parent && w->native)
            B().SetTitle(w->native, w->text);
        if ((w->style & WS_CAPTION) == WS_CAPTION && IsVisibleChain(w))
            w->ncPaint = true;
        return TRUE;
    }
    case WM_WINDOWPOSCHANGING:
        ClampToMinMax(w, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        // The window rectangle is in parent coordinates and the client rectangle in window
        // coordinates, so their sum is the client origin as WM_MOVE reports it: 100 + 4 gives 104.
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0,
                        MAKELPARAM(WORD(w->rect.left + w->client.left), WORD(w->rect.top + w->client.top)));
        // The WM_MOVE handler may have destroyed the window, so the handle is resolved again
        // before its size is read.
        if ((w = W(hwnd)) && !(pos->flags & SWP_NOSIZE))
            SendMessage(hwnd, WM_SIZE,
                        w->iconic ? SIZE_MINIMIZED : w->zoomed ? SIZE_MAXIMIZED : SIZE_RESTORED,
                        MAKELPARAM(WORD(w->client.right - w->client.left),
                                   WORD(w->client.bottom - w->client.top)));
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits may carry extra detail. A caption press sends SC_MOVE + HTCAPTION,
        // 0xF012, which the mask brings back to 0xF010.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            if (!(w->cls && (w->cls->wc.style & CS_NOCLOSE)))
                SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE:
            StartMove(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        default: return 0;
        }
    case WM_NCLBUTTONDOWN:
        if (wParam == WPARAM(HTVSCROLL) || wParam == WPARAM(HTHSCROLL))
            ScrollBarPress(w, LRESULT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Goes through WM_SYSCOMMAND so a program can refuse or replace the move. lParam still
        // holds the screen point that StartMove needs.
        if (wParam == WPARAM(HTCAPTION))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        return 0;
    case WM_NCLBUTTONUP:
        // The close box acts on release; a press on it does nothing here.
        if (wParam == WPARAM(HTCLOSE))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // The second press of a quick pair arrives as a double click, so it must scroll like the
        // first or fast clicking would lose every other step.
        if (wParam == WPARAM(HTVSCROLL) || wParam == WPARAM(HTHSCROLL))
            ScrollBarPress(w, LRESULT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (wParam == WPARAM(HTCAPTION) && (w->style & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, w->zoomed ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 says Alt is held. It has to be tested because KeyInput also sends WM_SYSKEYDOWN
        // without Alt when no window has the focus.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            SendMessage(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CANCELMODE:
        if (S().capture == hwnd)
            ReleaseCapture();
        return 0;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Both messages carry screen coordinates, so they can climb the parent chain unchanged.
        if (w->parent && (w->style & WS_CHILD))
            return SendMessage(w->parent->handle, msg, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}
