// The design surface's mouse and keys: press, drag and release as moves, sizes, bands
// and drops; the keys that move, size and delete; the context menu.
#include <algorithm>
#include <cstdlib>

#include "apps/designer/handles.h"
#include "apps/designer/surface.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/winapi/user/outline.h"

using namespace vcl;

namespace designer {

namespace {

// Counts in form pixels on each axis. A move of (2, 2) is still a click, while (3, 0) is a drag; a
// band or drop rectangle counts as a click only when both its sides are shorter than this.
constexpr int kDragThreshold = 3;

// Orders the corners, since a drag may run up or left: (50, 40) and (20, 60) give 20, 40, 50, 60.
RECT Normalized(POINT a, POINT b)
{
    return RECT { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

} // namespace

// Mouse positions arrive relative to the control under the pointer. Converting them all to form
// client coordinates keeps them comparable with dragStart_ after the form takes the capture.
POINT TDesignSurface::ToForm(TControl* sender, POINT p) const
{
    if (sender == form_) return p;
    return form_->ScreenToClient(sender->ClientToScreen(p));
}

// Icons and non-sizing handles stand for their component. Any other control is followed up its
// parents to the first one the form owns, so an inner part of a composite control selects the
// whole. The form itself and sizing handles give nullptr.
TComponent* TDesignSurface::ComponentAt(TControl* sender) const
{
    if (auto* icon = dynamic_cast<TComponentIcon*>(sender)) return icon->Component();
    if (auto* handle = dynamic_cast<TGrabHandle*>(sender)) return handle->sizing ? nullptr : handle->component;
    for (TControl* c = sender; c && c != form_; c = c->GetParent())
        if (c->GetOwner() == form_) return c;
    return nullptr;
}

int TDesignSurface::HandleIndex(TControl* sender) const
{
    auto* handle = dynamic_cast<TGrabHandle*>(sender);
    return handle && handle->sizing ? handle->index : -1;
}

// Returns true for every key and mouse message, even one the surface makes no use of, and false
// for other messages or while there is no form.
bool TDesignSurface::IsDesignMsg(TControl* sender, TMessage& m)
{
    if (!form_) return false;
    const UINT msg = m.Msg;
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
            TShiftState shift = KeyDataToShiftState(m.KeyData());
            if (!KeyDown(m.CharCode(), shift) && OnShortCut) OnShortCut(m.CharCode(), shift);
        } else if (msg == WM_SYSCHAR && OnAccel) {
            OnAccel(m.CharCode());
        }
        return true;
    }
    if (msg < WM_MOUSEFIRST || msg > WM_MOUSELAST) return false;
    const POINT p = ToForm(sender, m.Pos());
    const TShiftState shift = KeysToShiftState(m.Keys());
    switch (msg) {
    case WM_LBUTTONDOWN: MouseDown(sender, p, shift); break;
    case WM_MOUSEMOVE: MouseMove(p); break;
    case WM_LBUTTONUP: MouseUp(p); break;
    case WM_LBUTTONDBLCLK:
        if (TComponent* c = ComponentAt(sender)) {
            EndDrag();
            Select(c);
            registry_.CreateComponentEditor(c, this)->Edit();
        }
        break;
    case WM_RBUTTONUP: {
        TComponent* c = ComponentAt(sender);
        if (!c) break;
        // A right click inside a multiple selection keeps it, so the menu's Delete still applies
        // to all of it.
        if (!IsSelected(c)) Select(c);
        ContextMenu(c, sender->ClientToScreen(m.Pos()));
        break;
    }
    default: break;
    }
    return true;
}

// The order of the tests is the priority: a waiting drop class wins over whatever lies under the
// pointer, then a sizing handle, then a component, and last the empty form, which starts a band.
void TDesignSurface::MouseDown(TControl* sender, POINT p, TShiftState shift)
{
    EndDrag();
    form_->SetFocus();
    dragStart_ = p;
    dragFrom_.clear();
    if (dropClass_) {
        drag_ = Drag::Drop;
    } else if (int h = HandleIndex(sender); h >= 0) {
        drag_ = Drag::Size;
        dragHandle_ = h;
        dragFrom_.push_back({ selection_[0], PlaceOf(selection_[0]) });
    } else if (TComponent* c = ComponentAt(sender)) {
        if (shift.Contains(ssShift)) {
            Toggle(c);
            // A Shift press that took the component out of the selection starts no drag, so it
            // returns before the capture is set.
            if (!IsSelected(c)) return;
        } else if (!IsSelected(c)) {
            Select(c);
        }
        drag_ = Drag::Pending;
        // A control inside a selected container moves along with it, so only the outermost
        // selected components are recorded.
        for (TComponent* s : selection_)
            if (!HasSelectedAncestor(s)) dragFrom_.push_back({ s, PlaceOf(s) });
    } else {
        bandAdds_ = shift.Contains(ssShift);
        if (!bandAdds_) ClearSelection();
        drag_ = Drag::Band;
    }
    // With the capture on the form, moves and the release keep arriving when the pointer leaves
    // the control pressed.
    SetCaptureControl(form_);
}

void TDesignSurface::MouseMove(POINT p)
{
    const int dx = p.x - dragStart_.x, dy = p.y - dragStart_.y;
    switch (drag_) {
    case Drag::Pending:
        if (std::abs(dx) < kDragThreshold && std::abs(dy) < kDragThreshold) return;
        drag_ = Drag::Move;
        [[fallthrough]];
    case Drag::Move:
        // Each place is computed from the one recorded at the press, not from the last move, so
        // steps do not add up and Escape can restore it.
        for (auto& [c, r] : dragFrom_) {
            RECT moved = r;
            OffsetRect(&moved, dx, dy);
            SetPlace(c, moved);
        }
        UpdateHandles();
        break;
    case Drag::Size:
        SetPlace(dragFrom_[0].first, SizedRect(dragFrom_[0].second, dragHandle_, dx, dy));
        UpdateHandles();
        break;
    case Drag::Band:
    case Drag::Drop: {
        RECT r = Normalized(dragStart_, p);
        POINT a = form_->ClientToScreen(POINT { r.left, r.top });
        BandOutline().Show(RECT { a.x, a.y, a.x + (r.right - r.left), a.y + (r.bottom - r.top) });
        break;
    }
    default: break;
    }
}

// Moves only the edges the handle touches, two for a corner, and stops them one pixel short of the
// opposite edge. With left 10 and right 50, dragging handle 7 by 60 gives min(70, 49) = 49, a
// width of 1.
RECT TDesignSurface::SizedRect(RECT r, int handle, int dx, int dy) const
{
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool right = handle >= 2 && handle <= 4;
    const bool top = handle <= 2;
    const bool bottom = handle >= 4 && handle <= 6;
    if (left) r.left = std::min<int>(r.left + dx, r.right - 1);
    if (right) r.right = std::max<int>(r.right + dx, r.left + 1);
    if (top) r.top = std::min<int>(r.top + dy, r.bottom - 1);
    if (bottom) r.bottom = std::max<int>(r.bottom + dy, r.top + 1);
    return r;
}

void TDesignSurface::MouseUp(POINT p)
{
    // The drag state is reset before the callbacks below run, so they find no drag in progress. A
    // press still Pending was a plain click and needs nothing more.
    const Drag drag = drag_;
    drag_ = Drag::None;
    BandOutline().Hide();
    SetCaptureControl(nullptr);
    const int dx = p.x - dragStart_.x, dy = p.y - dragStart_.y;
    switch (drag) {
    case Drag::Move:
    case Drag::Size:
        // The controls already moved during the drag; reporting once here makes the whole drag one
        // change, and none if it ended where it began.
        if (dx || dy) Modified();
        break;
    case Drag::Band: {
        RECT r = Normalized(dragStart_, p);
        if (r.right - r.left < kDragThreshold && r.bottom - r.top < kDragThreshold) break;
        std::vector<TComponent*> in = ComponentsIn(r);
        // The list is filled directly so that listeners hear of one selection change instead of
        // one per component.
        if (!bandAdds_) selection_.clear();
        for (TComponent* c : in)
            if (!IsSelected(c)) selection_.push_back(c);
        SelectionChanged();
        break;
    }
    case Drag::Drop: {
        // Taken and cleared before OnDropped, so one choice drops one component even if the
        // callback sets another class.
        const TClass* cls = dropClass_;
        dropClass_ = nullptr;
        RECT r = Normalized(dragStart_, p);
        if (r.right - r.left < kDragThreshold && r.bottom - r.top < kDragThreshold)
            r = RECT { dragStart_.x, dragStart_.y, dragStart_.x, dragStart_.y };
        if (OnDropped) OnDropped();
        if (cls) Drop(*cls, r);
        break;
    }
    default: break;
    }
}

// Leaves the components where the drag has put them; Escape restores their places itself before
// calling this.
void TDesignSurface::EndDrag()
{
    if (drag_ == Drag::None) return;
    drag_ = Drag::None;
    BandOutline().Hide();
    SetCaptureControl(nullptr);
}

// False means the key was not used and is offered to OnShortCut. Arrows move the selection by one
// pixel, or size it with Shift: Shift+Right widens by 1.
bool TDesignSurface::KeyDown(WORD key, TShiftState shift)
{
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    const bool sizing = shift.Contains(ssShift);
    int dx = 0, dy = 0;
    switch (key) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    case VK_DELETE: DeleteSelection(); return true;
    case VK_ESCAPE:
        if (drag_ != Drag::None) {
            // Empty for a band or a drop, which have moved nothing yet.
            for (auto& [c, r] : dragFrom_)
                SetPlace(c, r);
            EndDrag();
            UpdateHandles();
        } else {
            ClearSelection();
        }
        return true;
    default: return false;
    }
    if (sizing)
        SizeSelection(dx, dy);
    else
        MoveSelection(dx, dy);
    return true;
}

void TDesignSurface::ContextMenu(TComponent* c, POINT screen)
{
    if (!popup_) popup_ = std::make_unique<TPopupMenu>(nullptr);
    popup_->ClosePopup();
    popup_->GetItems()->Clear();
    // The verb items keep a raw pointer to this editor, so it must outlive this function. The old
    // items are cleared first, before their editor is replaced.
    popupEditor_ = registry_.CreateComponentEditor(c, this);
    designtime::TComponentEditor* editor = popupEditor_.get();
    for (int i = 0; i < editor->GetVerbCount(); ++i) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(editor->GetVerb(i));
        item->OnClick = [editor, i](TObject*) { editor->ExecuteVerb(i); };
        popup_->GetItems()->Add(item);
    }
    if (editor->GetVerbCount() > 0) {
        auto* line = new TMenuItem(nullptr);
        line->SetCaption("-");
        popup_->GetItems()->Add(line);
    }
    auto* del = new TMenuItem(nullptr);
    del->SetCaption("&Delete");
    del->SetShortCut(ShortCut(VK_DELETE, {}));
    del->OnClick = [this](TObject*) { DeleteSelection(); };
    popup_->GetItems()->Add(del);
    popup_->Popup(screen.x, screen.y);
}

TPopupMenu* TDesignSurface::ContextMenuShown() const
{
    // The menu object is kept for reuse after it closes, so only its window tells whether it is
    // shown.
    return popup_ && popup_->GetPopupWindow() ? popup_.get() : nullptr;
}

} // namespace designer
