// Drag and drop between controls (dragdrop.h): the drag in progress, the filters on
// the capture and focus windows that feed it, and TControl's drag methods.
#include "foundation/vcl/controls/dragdrop.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"

namespace vcl {

// The protected drag methods of TControl, for the drag machinery.
struct DragAccess {
    static void StartDrag(TControl* c, TDragObject*& obj) { c->DoStartDrag(obj); }
    static void EndDrag(TControl* c, TObject* target, int x, int y) { c->DoEndDrag(target, x, y); }
};

namespace {

struct DragState {
    TControl* control = nullptr;   // the source
    TDragObject* object = nullptr;
    std::unique_ptr<TDragObject> owned;   // the framework's own drag object
    bool active = false;   // the threshold was passed
    int threshold = 0;
    POINT start{};
    HWND captureWnd = nullptr;
    user::ScopedFilter captureFilter;
    user::ScopedFilter keyFilter;
    bool ending = false;
    bool sourceGone = false;
};

std::shared_ptr<DragState> gDrag;

void DragDone(bool drop);

// Sends CM_DRAG to target; the answer (accepted) for the dsDrag* messages.
LRESULT DragMessage(TControl* target, TDragMessage msg, DragState& st)
{
    TDragRec rec{st.object->DragPos, st.object, target};
    return target->Perform(CM_DRAG, WPARAM(msg), reinterpret_cast<LPARAM>(&rec));
}

void ShowCursorOf(TCursor c) { ::SetCursor(GetScreen()->GetCursors(c == crDefault ? crArrow : c)); }

void DragTo(POINT pos)
{
    std::shared_ptr<DragState> keep = gDrag;
    if (!keep || keep->ending)
        return;
    DragState& st = *keep;
    if (!st.active) {
        if (std::abs((long long)pos.x - st.start.x) < st.threshold &&
            std::abs((long long)pos.y - st.start.y) < st.threshold)
            return;
        st.active = true;
    }
    st.object->DragPos = pos;
    TControl* target = FindDragTarget(pos, false);
    if (target != st.object->DragTarget) {
        if (TControl* old = st.object->DragTarget) {
            st.object->DragTargetPos = old->ScreenToClient(pos);
            DragMessage(old, dmDragLeave, st);
            if (gDrag != keep)
                return;
        }
        st.object->DragTarget = target;
        if (target) {
            st.object->DragTargetPos = target->ScreenToClient(pos);
            DragMessage(target, dmDragEnter, st);
            if (gDrag != keep)
                return;
        }
    }
    target = st.object->DragTarget;   // a handler may have freed it
    bool accepted = false;
    if (target) {
        st.object->DragTargetPos = target->ScreenToClient(pos);
        accepted = DragMessage(target, dmDragMove, st) != 0;
        if (gDrag != keep)
            return;
    }
    ShowCursorOf(st.object->GetDragCursor(accepted, pos.x, pos.y));
}

// Gives back what the drag borrowed: its filters, the capture and the cursor.
void ReleaseBorrowed(DragState& st)
{
    st.captureFilter.Reset();
    st.keyFilter.Reset();
    if (st.captureWnd && GetCapture() == st.captureWnd)
        SetCaptureControl(nullptr);
    TCursor c = GetScreen()->GetCursor();
    ShowCursorOf(c);
}

void DragDone(bool drop)
{
    std::shared_ptr<DragState> keep = gDrag;
    if (!keep || keep->ending)
        return;
    DragState& st = *keep;
    st.ending = true;
    // A source being destroyed (deleted without Free: its window goes, the capture with
    // it) hears nothing more.
    if (st.control->ComponentState.get().Contains(csDestroying))
        st.sourceGone = true;
    st.object->Cancelling = true;
    st.object->Dropped = drop;
    ReleaseBorrowed(st);
    TControl* target = st.object->DragTarget;
    POINT tp = target ? st.object->DragTargetPos : POINT{0, 0};
    bool accepted = false;
    std::exception_ptr err;
    try {
        if (target && st.active) {
            accepted = DragMessage(target, dmDragLeave, st) != 0 && drop;
            if (accepted && st.object->DragTarget == target)
                DragMessage(target, dmDragDrop, st);
            else if (st.object->DragTarget != target)
                accepted = false;   // the target was freed by its own handler
        }
    } catch (...) {
        err = std::current_exception();
    }
    if (gDrag == keep)
        gDrag.reset();
    if (!st.sourceGone) {
        st.object->Cancelling = false;
        try {
            st.object->Finished(accepted ? target : nullptr, tp.x, tp.y, accepted);
        } catch (...) {
            if (!err)
                err = std::current_exception();
        }
    }
    if (err)
        std::rethrow_exception(err);
}

bool IsEscape(const user::FilterCall& c)
{
    return (c.message == WM_KEYDOWN || c.message == CN_KEYDOWN) && c.wParam == VK_ESCAPE;
}

// Everything that reaches the capture window while the drag runs.
std::optional<LRESULT> CaptureFilter(const user::FilterCall& c)
{
    if (c.message >= WM_MOUSEFIRST && c.message <= WM_MOUSELAST) {
        POINT p{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)};
        ClientToScreen(c.hwnd, &p);
        switch (c.message) {
        case WM_MOUSEMOVE:
            DragTo(p);
            break;
        case WM_LBUTTONUP:
            if (gDrag && (p.x != gDrag->object->DragPos.x || p.y != gDrag->object->DragPos.y))
                DragTo(p);
            DragDone(true);
            break;
        case WM_RBUTTONDOWN:
            DragDone(false);
            break;
        default:
            break;
        }
        return 0;   // no mouse message reaches a control while it drags
    }
    if (IsEscape(c)) {
        DragDone(false);
        return 0;
    }
    if (c.message == WM_CAPTURECHANGED || c.message == WM_CANCELMODE ||
        c.message == CM_CANCELMODE)
        DragDone(false);
    return std::nullopt;
}

std::optional<LRESULT> KeyFilter(const user::FilterCall& c)
{
    if (!IsEscape(c))
        return std::nullopt;
    DragDone(false);
    return 0;
}

void DragInit(TControl* control, bool immediate, int threshold)
{
    TDragObject* obj = nullptr;
    DragAccess::StartDrag(control, obj);
    auto st = std::make_shared<DragState>();
    st->control = control;
    if (!obj) {
        st->owned = std::make_unique<TDragControlObject>(control);
        obj = st->owned.get();
    }
    st->object = obj;
    obj->DragTarget = nullptr;
    obj->Cancelling = false;
    obj->Dropped = false;
    st->threshold = threshold;
    GetCursorPos(&st->start);
    obj->DragPos = st->start;
    gDrag = st;
    SetCaptureControl(control);
    st->captureWnd = GetCapture();
    if (!st->captureWnd) {   // nowhere to take the mouse: the drag ends at once
        DragDone(false);
        return;
    }
    st->captureFilter = user::ScopedFilter(st->captureWnd, &CaptureFilter);
    HWND focus = GetFocus();
    if (focus && focus != st->captureWnd)
        st->keyFilter = user::ScopedFilter(focus, &KeyFilter);
    if (immediate) {
        st->active = true;
        DragTo(st->start);
    }
}

TDragState StateOf(WPARAM m)
{
    switch (m) {
    case dmDragEnter: return dsDragEnter;
    case dmDragLeave: return dsDragLeave;
    default: return dsDragMove;
    }
}

}  // namespace

// ---- drag objects ------------------------------------------------------------------

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? crDrag : crNoDrop; }
void TDragObject::Finished(TObject*, int, int, bool) {}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int)
{
    return Accepted ? Control->GetDragCursor() : crNoDrop;
}

void TDragControlObject::Finished(TObject* Target, int X, int Y, bool Accepted)
{
    DragAccess::EndDrag(Control, Accepted ? Target : nullptr, X, Y);
}

TDragObject* CurrentDragObject() { return gDrag ? gDrag->object : nullptr; }
TControl* CurrentDragControl() { return gDrag ? gDrag->control : nullptr; }
void CancelDrag() { DragDone(false); }

namespace ctl {
void ForgetDragControl(TControl* c)
{
    if (!gDrag)
        return;
    if (gDrag->object->DragTarget == c)
        gDrag->object->DragTarget = nullptr;
    if (gDrag->control == c) {
        std::shared_ptr<DragState> keep = gDrag;
        keep->sourceGone = true;
        if (!keep->ending) {
            keep->ending = true;
            ReleaseBorrowed(*keep);
        }
        gDrag.reset();
    }
}
}  // namespace ctl

// ---- TControl's drag methods -------------------------------------------------------

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    if (dynamic_cast<TCustomForm*>(this))
        throw EInvalidOperation("Cannot drag a form");
    if (gDrag)
        return;   // one drag at a time
    // A press in progress ends first, as a release where the pointer is.
    if (ControlState.Contains(csLButtonDown)) {
        POINT p;
        GetCursorPos(&p);
        Perform(WM_LBUTTONUP, 0, PointToLParam(ScreenToClient(p)));
    }
    DragInit(this, Immediate, Threshold < 0 ? kDragThreshold : Threshold);
}

void TControl::EndDrag(bool Drop)
{
    if (Dragging())
        DragDone(Drop);
}

bool TControl::Dragging() const { return gDrag && gDrag->control == this && !gDrag->ending; }

void TControl::BeginAutoDrag() { BeginDrag(true, kDragThreshold); }

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    if (OnStartDrag)
        OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag)
        OnEndDrag(this, Target, X, Y);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

void TControl::CMDrag(TMessage& Message)
{
    auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
    if (!rec || !rec->Source)
        return;
    POINT p = ScreenToClient(rec->Pos);
    TObject* source = rec->Source->SourceObject();
    switch (Message.WParam) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
        bool accept = false;
        DragOver(source, p.x, p.y, StateOf(Message.WParam), accept);
        Message.Result = accept ? 1 : 0;
        break;
    }
    case dmDragDrop:
        DragDrop(source, p.x, p.y);
        break;
    default:
        break;
    }
}

}  // namespace vcl
