// Update regions, visible regions, window DCs and presenting damaged areas.
//
// Child windows draw into the surface of their top-level window. A window's visible
// region is its rectangle (and window region) clipped by every ancestor's client area,
// minus siblings above it where WS_CLIPSIBLINGS asks, minus its own children where
// WS_CLIPCHILDREN asks. Parents paint before their children, so a parent without
// WS_CLIPCHILDREN that paints over a child has the child repainted afterwards.
#include <algorithm>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// A window's rectangle (and shape) in top-level surface coordinates.
gdi::Region FootprintInTop(const Window* w)
{
    // The region starts at the window's own origin because the shape is in window coordinates;
    // only the clipped result moves to the surface.
    gdi::Region r(0, 0, w->Width(), w->Height());
    if (w->shape)
        r &= *w->shape;
    POINT o = WindowOriginInTop(w);
    r.Offset(o.x, o.y);
    return r;
}

gdi::Region ClientSize(const Window* w)
{
    return gdi::Region(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
}

bool HasFrame(const Window* w)
{
    // The client rectangle is relative to the window's origin, so an inset on any side means there
    // is a non-client area to paint.
    return w->client.left > 0 || w->client.top > 0 || w->client.right < w->Width() ||
           w->client.bottom < w->Height();
}

}  // namespace

bool IsLocked(const Window* w)
{
    HWND locked = S().locked;
    // A lock holds for the whole subtree: a window is locked when it or an ancestor has a lock
    // count or is the one LockWindowUpdate named.
    for (const Window* a = w; a; a = a->parent)
        if (a->updateLocks > 0 || (locked && a->handle == locked))
            return true;
    return false;
}

gdi::Region VisibleRegion(Window* w, bool clientArea, bool clipChildren)
{
    Window* top = TopLevelOf(w);
    // EnsureSurface may create the pixels at this point. When they can't be had, the window counts
    // as having nothing visible.
    if (!IsVisibleChain(w) || top->iconic || !EnsureSurface(top))
        return gdi::Region();
    // Both variants begin in window coordinates, as the shape does, then move to the surface of
    // the top-level window, where all the clipping below takes place.
    gdi::Region r = clientArea ? gdi::Region(w->client) : gdi::Region(0, 0, w->Width(), w->Height());
    if (w->shape)
        r &= *w->shape;
    POINT o = WindowOriginInTop(w);
    r.Offset(o.x, o.y);
    // Climbs to the top-level window, clipping at each level by the parent's client area and
    // shape. Top-level windows don't clip one another here, as each has its own surface.
    for (Window* c = w; c->parent; c = c->parent) {
        Window* p = c->parent;
        POINT po = ClientOriginInTop(p);
        r &= gdi::Region(po.x, po.y, po.x + (p->client.right - p->client.left),
                         po.y + (p->client.bottom - p->client.top));
        if (p->shape)
            r &= FootprintInTop(p);
        // The style is read from the window on the path at this level, so an ancestor's siblings
        // can cut into the region too. Children are stored topmost first, hence stopping at c
        // visits just the siblings above it.
        if (c->style & WS_CLIPSIBLINGS) {
            for (Window* sib : p->children) {
                if (sib == c)
                    break;
                if (sib->style & WS_VISIBLE)
                    r -= FootprintInTop(sib);
            }
        }
        if (r.IsEmpty())
            return r;
    }
    r &= gdi::Region(0, 0, top->Width(), top->Height());
    if (clipChildren && (w->style & WS_CLIPCHILDREN))
        for (Window* c : w->children)
            if (c->style & WS_VISIBLE)
                r -= FootprintInTop(c);
    // Back to the caller's coordinates: the client origin for a client region, the window origin
    // otherwise. With a window origin of 10 and a client inset of 2, surface x = 12 becomes client
    // 0 or window 2.
    POINT back = clientArea ? ClientOriginInTop(w) : o;
    r.Offset(-back.x, -back.y);
    return r;
}

void InvalidateWindow(Window* w, const gdi::Region* clientRgn, UINT flags)
{
    // The update region is kept within the client area. A null region means the whole window,
    // which also lets the frame flag take effect and passes null on to the children.
    gdi::Region area = clientRgn ? (*clientRgn & ClientSize(w)) : ClientSize(w);
    bool wholeWindow = clientRgn == nullptr;
    if (flags & RDW_INVALIDATE) {
        w->update |= area;
        // A request without RDW_ERASE leaves an earlier pending erase in place.
        if ((flags & RDW_ERASE) && !area.IsEmpty())
            w->erase = true;
        if ((flags & RDW_FRAME) && wholeWindow && HasFrame(w))
            w->ncPaint = true;
        if (flags & RDW_INTERNALPAINT)
            w->internalPaint = true;
    } else if (flags & RDW_VALIDATE) {
        w->update -= area;
        // After validating only a part, the erase stays pending for the rest of the update region
        // unless RDW_NOERASE drops it.
        if ((flags & RDW_NOERASE) || w->update.IsEmpty())
            w->erase = false;
        if (flags & RDW_NOFRAME)
            w->ncPaint = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->internalPaint = false;
    } else if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
    }
    // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children are included unless
    // WS_CLIPCHILDREN is set, since a parent without that style may paint over them.
    bool all = (flags & RDW_ALLCHILDREN) ||
               (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!all)
        return;
    for (Window* c : w->children) {
        if (wholeWindow) {
            InvalidateWindow(c, nullptr, flags);
            continue;
        }
        // From this window's client coordinates to the child's: for a child at left 20 with a
        // client inset of 3, x = 23 becomes 0.
        gdi::Region part = area;
        part.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        // Tested against the child's full rectangle, so an area that touches only its frame still
        // counts.
        gdi::Region inWindow = area & gdi::Region(c->rect);
        if (inWindow.IsEmpty())
            continue;
        // The child's frame needs painting only if the overlap reaches outside its client area.
        // Using the bounds of the overlap may mark a frame that a scattered area doesn't touch,
        // which costs a repaint but misses nothing.
        if ((flags & RDW_FRAME) && !(gdi::Region(Shifted(c->client, c->rect.left, c->rect.top))
                                         .ContainsRect(inWindow.Bounds())))
            c->ncPaint = c->ncPaint || ((flags & RDW_INVALIDATE) && HasFrame(c));
        InvalidateWindow(c, &part, flags & ~RDW_FRAME);
    }
}

void ExposeInTop(Window* top, const gdi::Region& rgnInTop, Window* except)
{
    if (rgnInTop.IsEmpty())
        return;
    // A hidden window or `except` is skipped together with its whole subtree.
    std::function<void(Window*)> walk = [&](Window* w) {
        if (w == except || !(w->style & WS_VISIBLE))
            return;
        // The result is in window coordinates, so it moves back to the surface before meeting the
        // exposed area. Children aren't cut out of it, so a parent is also invalidated beneath
        // them.
        gdi::Region vis = VisibleRegion(w, false, false);
        POINT o = WindowOriginInTop(w);
        vis.Offset(o.x, o.y);
        vis &= rgnInTop;
        if (!vis.IsEmpty()) {
            POINT c = ClientOriginInTop(w);
            gdi::Region clientPart = vis;
            clientPart.Offset(-c.x, -c.y);
            // RDW_NOCHILDREN because the walk visits the children itself, each with its own
            // visible part.
            InvalidateWindow(w, &clientPart, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
            if (HasFrame(w)) {
                // Whatever was exposed outside the client rectangle belongs to the frame, which
                // the update region can't hold.
                gdi::Region inner(Shifted(w->client, o.x, o.y));
                if (!(vis - inner).IsEmpty())
                    w->ncPaint = true;
            }
        }
        for (Window* c : w->children)
            walk(c);
    };
    walk(top);
}

Window* FindPaintWindow(HWND filter)
{
    Window* root = filter ? W(filter) : nullptr;
    Window* found = nullptr;
    std::function<bool(Window*)> walk = [&](Window* w) {
        if (!(w->style & WS_VISIBLE))
            return false;
        // A window is tested before its children, which gives the painting order parents first. A
        // frame or an internal paint counts even with an empty update region.
        if (!IsLocked(w) && (!w->update.IsEmpty() || w->internalPaint || w->ncPaint)) {
            found = w;
            return true;
        }
        for (Window* c : w->children)
            if (walk(c))
                return true;
        return false;
    };
    if (root) {
        // The walk checks visibility only from the root downwards, so the ancestors are checked
        // here.
        if (IsVisibleChain(root) && !TopLevelOf(root)->iconic)
            walk(root);
        return found;
    }
    for (Window* t : S().topLevels) {
        if (t->iconic || t->messageOnly)
            continue;
        if (walk(t))
            break;
    }
    return found;
}

void SendNcPaint(Window* w)
{
    // Cleared before sending, so a frame invalidated by the handler stays pending. The wParam of 1
    // means the entire frame.
    w->ncPaint = false;
    if (HasFrame(w))
        Send(w, WM_NCPAINT, 1, 0);
}

void ForgetDCs(Window* top)
{
    // The DCs hold plain pointers to the surface. Clearing them keeps a DC that is still held from
    // drawing into pixels that are gone, while its handle can still be released.
    for (HDC h : top->dcs)
        if (gdi::DC* dc = gdi::LookupDC(h))
            dc->surface = nullptr;
    top->dcs.clear();
}

namespace {

HDC MakeDC(Window* w, bool clientArea, std::optional<gdi::Region> clip)
{
    Window* top = TopLevelOf(w);
    // A locked window still gets a DC, but with an empty visible region, so drawing through it is
    // dropped.
    gdi::Region vis = IsLocked(w) ? gdi::Region() : VisibleRegion(w, clientArea, true);
    if (clip)
        vis &= *clip;
    POINT org = clientArea ? ClientOriginInTop(w) : WindowOriginInTop(w);
    HDC h = gdi::CreateSurfaceDC(gdi::DCKind::Window, w->handle, top->surface.get(), org,
                                 std::move(vis));
    // Listed so that ForgetDCs can reach it; ReleaseDC takes it off the list again.
    if (h)
        top->dcs.push_back(h);
    return h;
}

void UpdateNow(Window* w, bool children, bool eraseOnly)
{
    // Every message sent below may destroy the window, so the handle is kept and looked up again
    // after each one.
    HWND h = w->handle;
    if (!IsVisibleChain(w) || IsLocked(w))
        return;
    if (w->ncPaint)
        SendNcPaint(w);
    if (!(w = W(h)))
        return;
    if (eraseOnly) {
        // The update region is left as it is: the background is erased now, and WM_PAINT is still
        // due later. The flag goes first, so an erase requested by the handler isn't lost.
        if (w->erase && !w->update.IsEmpty()) {
            w->erase = false;
            HDC dc = MakeDC(w, true, w->update);
            Send(w, WM_ERASEBKGND, WPARAM(dc), 0);
            ReleaseDC(h, dc);
        }
    } else if (!w->update.IsEmpty() || w->internalPaint) {
        Send(w, WM_PAINT, 0, 0);
    }
    if (!children || !(w = W(h)))
        return;
    // Handlers may add, remove or reorder children while this runs, so the handles are copied and
    // each is looked up just before its turn.
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->handle);
    for (HWND k : kids)
        if (Window* c = W(k))
            UpdateNow(c, true, eraseOnly);
}

gdi::Region RegionArg(const RECT* rect, HRGN rgn, bool* ok)
{
    *ok = true;
    // A region takes precedence over a rectangle. A bad handle clears `ok`; with neither argument
    // the result is empty and `ok` stays true, so the caller must recognise "everything" itself.
    if (rgn) {
        if (const gdi::Region* r = gdi::RegionOf(rgn))
            return *r;
        *ok = false;
        return gdi::Region();
    }
    if (rect)
        return gdi::Region(*rect);
    return gdi::Region();
}

}  // namespace

}  // namespace user::detail

using namespace user::detail;

HDC GetDC(HWND hwnd)
{
    // A screen DC has no window and no clip region, and isn't entered in any window's list.
    if (!hwnd || hwnd == GetDesktopWindow())
        return gdi::CreateSurfaceDC(gdi::DCKind::Screen, nullptr, gdi::ScreenSurface(), POINT{0, 0},
                                    std::nullopt);
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return MakeDC(w, true, std::nullopt);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd || hwnd == GetDesktopWindow())
        return GetDC(nullptr);
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return MakeDC(w, false, std::nullopt);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    (void)hwnd;
    gdi::DC* dc = gdi::LookupDC(hdc);
    if (!dc || dc->dcKind == gdi::DCKind::Memory)
        return 0;
    // The window comes from the DC and not from the argument. The lookup yields null if that
    // window is gone; then only the DC itself is deleted.
    if (Window* w = W(dc->hwnd)) {
        Window* top = TopLevelOf(w);
        top->dcs.erase(std::remove(top->dcs.begin(), top->dcs.end(), hdc), top->dcs.end());
    }
    DeleteDC(hdc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = W(hwnd);
    if (!w || !ps) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The frame is painted before the client area, and its handler may destroy the window.
    if (w->ncPaint) {
        SendNcPaint(w);
        if (!(w = W(hwnd)))
            return nullptr;
    }
    // The pending state is taken before WM_ERASEBKGND goes out, so anything invalidated during
    // painting waits for the next WM_PAINT. Clearing it also stops FindPaintWindow from choosing
    // this window again.
    gdi::Region upd = std::move(w->update);
    w->update = gdi::Region();
    bool erase = w->erase;
    w->erase = false;
    w->internalPaint = false;
    HDC dc = MakeDC(w, true, upd);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    // The bounds of the whole update region in client coordinates, including parts that other
    // windows cover.
    ps->rcPaint = upd.Bounds();
    ps->fErase = FALSE;
    // fErase is TRUE only when the handler returned 0, which leaves the background to the painting
    // code.
    if (erase)
        ps->fErase = Send(w, WM_ERASEBKGND, WPARAM(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return FALSE;
    // BeginPaint has already emptied the update region, so only the DC is left to give back.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd)
{
    State& s = S();
    if (hwnd) {
        // One window at a time holds this lock. Locking the same one again succeeds but isn't
        // counted, so a single call with null releases it.
        if (!W(hwnd) || (s.locked && s.locked != hwnd))
            return FALSE;
        s.locked = hwnd;
        return TRUE;
    }
    if (!s.locked)
        return FALSE;
    HWND was = s.locked;
    s.locked = nullptr;
    // What was drawn while locked was dropped: the whole window is drawn again.
    if (Window* w = W(was))
        InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

namespace user {

bool LockUpdate(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return false;
    // Counted, unlike LockWindowUpdate: two calls need two calls of UnlockUpdate before drawing
    // resumes.
    ++w->updateLocks;
    return true;
}

bool UnlockUpdate(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || w->updateLocks == 0)
        return false;
    // If LockWindowUpdate still holds this window, the repaint is left to its release.
    if (--w->updateLocks == 0 && S().locked != hwnd)
        InvalidateWindow(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return true;
}

}  // namespace user

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags)
{
    bool ok = true;
    gdi::Region area = RegionArg(rect, rgn, &ok);
    if (!ok)
        return FALSE;
    // Kept apart from `area`, which is empty both for no argument and for an empty rectangle.
    bool whole = !rect && !rgn;
    if (!hwnd || hwnd == GetDesktopWindow()) {
        // The screen: every top-level window under the area.
        auto tops = S().topLevels;
        for (Window* t : tops) {
            if (t->messageOnly)
                continue;
            if (whole) {
                InvalidateWindow(t, nullptr, flags | RDW_ALLCHILDREN);
            } else {
                gdi::Region part = area & gdi::Region(t->rect);
                if (part.IsEmpty())
                    continue;
                // From screen coordinates to the window's surface: with the window at left 100, x
                // = 150 becomes 50.
                part.Offset(-t->rect.left, -t->rect.top);
                // ExposeInTop takes surface coordinates and marks frames and visible children on
                // its own. The other requests go through InvalidateWindow, which needs client
                // coordinates.
                if (flags & RDW_INVALIDATE)
                    ExposeInTop(t, part, nullptr);
                else {
                    part.Offset(-t->client.left, -t->client.top);
                    InvalidateWindow(t, &part, flags | RDW_ALLCHILDREN);
                }
            }
            // RDW_UPDATENOW wins: only RDW_ERASENOW on its own stops after the erase.
            if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
                UpdateNow(t, true, !(flags & RDW_UPDATENOW));
        }
        return TRUE;
    }
    Window* w = W(hwnd);
    if (!w) {
        SetError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
        InvalidateWindow(w, whole ? nullptr : &area, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        // The same choice of children as in InvalidateWindow, so what was just invalidated is also
        // what gets updated.
        bool all = (flags & RDW_ALLCHILDREN) ||
                   (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        UpdateNow(w, all, !(flags & RDW_UPDATENOW));
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // With no window the whole screen is meant, and the background is erased whatever `erase`
    // says.
    if (!hwnd)
        return RedrawWindow(nullptr, rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    if (rgn && !gdi::RegionOf(rgn))
        return FALSE;
    return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) { return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE); }

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.Bounds();
    // The rectangle is read before the erase. The erase leaves the update region alone, but its
    // handler may validate it or destroy the window, hence the new lookup for the result.
    if (erase && w->erase && !w->update.IsEmpty())
        UpdateNow(w, false, true);
    return (w = W(hwnd)) && !w->update.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    Window* w = W(hwnd);
    gdi::Region* out = rgn ? gdi::RegionOf(rgn) : nullptr;
    if (!w || !out)
        return 0;
    *out = w->update;
    if (erase && w->erase && !w->update.IsEmpty())
        UpdateNow(w, false, true);
    // The Win32 region codes: 1 is empty, 2 a single rectangle, 3 anything more complex; the 0
    // above reports an error.
    return out->IsEmpty() ? 1 : out->IsRect() ? 2 : 3;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    // Paints the window and its subtree before returning, then presents, so the result doesn't
    // wait for the message loop.
    UpdateNow(w, true, false);
    user::FlushPresent();
    return TRUE;
}

void user::FlushPresent()
{
    State& s = S();
    if (!s.backend)
        return;
    bool any = false;
    for (Window* t : s.topLevels) {
        if (!t->surface)
            continue;
        // Taken for every surface, also one that isn't mapped; its rectangle is then dropped
        // without being presented.
        RECT d = t->surface->TakeDirty();
        if (t->native && t->mapped && !Empty(d)) {
            s.backend->Present(t->native, d);
            any = true;
        }
    }
    // One flush serves all the windows presented above, and none is made when nothing was dirty.
    if (any)
        s.backend->Flush();
}
