// The design surface. Sections: 1 the form and its text, 2 selection and changes,
// 3 undo. The mouse and keys are in surface_input.cpp.
#include "apps/designer/surface.h"

#include <algorithm>
#include <cctype>

#include "apps/designer/handles.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/user/outline.h"

using namespace vcl;

namespace designer {

namespace {

// Indexed by handle number in HandleRect's order, clockwise from the top-left corner, so opposite
// handles (0 and 4, 1 and 5) share a cursor. Change both tables together.
constexpr TCursor kHandleCursors[8] = { crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE, crSizeNS,
    crSizeNESW, crSizeWE };

// The comparisons are strict, so rectangles that only share an edge do not meet: one spanning x 0
// to 10 misses one starting at 10.
bool Meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameName(const std::string& a, const std::string& b)
{
    // The casts matter: tolower is undefined for the negative values a plain char can hold. Names
    // of different lengths compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

} // namespace

// Takes the lowest free number, so a deleted component's name is used again: with Button1 and
// Button3 present, a TButton becomes Button2. The root's own name is compared separately, because
// FindComponent looks among the components it owns.
std::string UniqueComponentName(const TComponent& root, const TClass& cls)
{
    std::string base = cls.ClassName();
    if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
    for (int n = 1;; ++n) {
        std::string name = base + std::to_string(n);
        if (!root.FindComponent(name) && !SameName(name, root.GetName())) return name;
    }
}

// ---- 1. the form and its text ------------------------------------------------------

TDesignSurface::TDesignSurface(const designtime::TDesignRegistry& registry)
    : registry_(registry)
{
}

TDesignSurface::~TDesignSurface()
{
    BandOutline().Hide();
    FreeForm();
}

// The pointers into the form are dropped before the form is freed, and form_ is null by then, so
// an UpdateHandles call arriving during Free returns at once. undo_ and current_ are left alone:
// Undo comes through here by way of LoadText and still needs the older steps.
void TDesignSurface::FreeForm()
{
    if (popup_) popup_->ClosePopup();
    popupEditor_.reset();
    drag_ = Drag::None;
    selection_.clear();
    icons_.clear();
    handles_.clear();
    if (form_) {
        form_->SetDesigner(nullptr);
        TForm* f = form_;
        form_ = nullptr;
        f->Free();
    }
}

// Takes ownership of the form; the previous one must already be gone through FreeForm. Neither
// undo_ nor dirty_ is touched, so each caller decides about them: NewForm resets both, Undo sets
// dirty_.
void TDesignSurface::Adopt(TForm* form, bool show)
{
    form->SetDesigner(this);
    // The designed form is a live window, so closing it is refused; the surface alone ends its
    // life, in FreeForm.
    form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    form_ = form;
    ++generation_;
    MakeIcons();
    // The baseline for Modified: the first real change is compared with this text and pushes it as
    // the undo step.
    current_ = SaveText();
    if (show) form_->Show();
    if (OnFormChanged) OnFormChanged();
    SelectionChanged();
}

void TDesignSurface::NewForm()
{
    auto* form = new TForm(nullptr);
    form->SetDesigning(true);
    form->SetName("Form1");
    form->Caption = "Form1";
    form->SetBounds(240, 130, 400, 300);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    // Has to be read before FreeForm, which sets form_ to null; the new form then appears only if
    // the old one was visible.
    const bool shown = form_ && form_->GetVisible();
    FreeForm();
    undo_.clear();
    dirty_ = false;
    Adopt(form, shown);
}

// The text is parsed and read into a separate form first, so when either step throws, the current
// form, its selection and the undo list stay as they were. Only then is the old form freed and the
// new one adopted.
void TDesignSurface::LoadText(const std::string& text)
{
    FormObject tree = ParseFormText(text);
    // An unregistered class gives null here and is accepted, which is how a form's own class name
    // gets through. Only a known class that is not a form is refused.
    const TClass* cls = GetClass(tree.className);
    if (cls && !cls->InheritsFrom<TForm>())
        throw Exception("The form file's root is a " + tree.className + ", not a form");
    // The form's own class (TForm1) is designed as a TForm.
    tree.className = "TForm";
    tree.kind = FormObject::Kind::Object;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetDesigning(true);
    ReadOptions options;
    options.keepUnknownHandlers = true;
    FormReader(tree, options).Read(form.get(), nullptr);
    const bool shown = form_ && form_->GetVisible();
    FreeForm();
    Adopt(form.release(), shown);
}

// Serves both as the form file's text and as the undo snapshot, so whatever is left out here can
// neither be undone nor count as a change. Visible is removed from the root alone; the controls on
// the form keep theirs.
std::string TDesignSurface::SaveText() const
{
    FormObject tree = WriteComponentToTree(form_);
    tree.className = "TForm1";
    // The design form is shown because it is designed; the form it stands for is not.
    std::erase_if(tree.properties, [](const FormProperty& p) { return p.name == "Visible"; });
    return PrintFormText(tree);
}

// Controls show themselves, and sub-components belong to another component, so only the remaining
// components get an icon to click. Expects icons_ to be empty, as FreeForm leaves it.
void TDesignSurface::MakeIcons()
{
    for (int i = 0; i < form_->GetComponentCount(); ++i) {
        TComponent* c = form_->GetComponent(i);
        if (!dynamic_cast<TControl*>(c) && !c->IsSubComponent()) icons_.push_back(new TComponentIcon(form_, c));
    }
}

TControl* TDesignSurface::IconOf(const TComponent* c) const { return FindIcon(c); }

TComponentIcon* TDesignSurface::FindIcon(const TComponent* c) const
{
    for (TComponentIcon* i : icons_)
        if (i->Component() == c) return i;
    return nullptr;
}

// ---- 2. selection and changes ------------------------------------------------------

TComponent* TDesignSurface::Drop(const TClass& cls, RECT rect)
{
    // Checked before Create, which also makes the static_cast to TComponent below valid.
    if (!cls.InheritsFrom<TComponent>() || !cls.CanCreate())
        throw Exception(cls.ClassName() + " cannot be placed on a form");
    TObject* obj = cls.Create(form_);
    auto* c = static_cast<TComponent*>(obj);
    try {
        c->SetName(UniqueComponentName(*form_, cls));
        if (auto* ctl = dynamic_cast<TControl*>(c)) {
            int w = rect.right - rect.left, h = rect.bottom - rect.top;
            // An empty rectangle, as from a plain click, keeps the size the control was created
            // with.
            if (w <= 0 || h <= 0) {
                w = ctl->GetWidth();
                h = ctl->GetHeight();
            }
            // Into the designed container under the top-left corner, if any.
            TWinControl* parent = ContainerAt(POINT { rect.left, rect.top }, ctl);
            // The rectangle is in the form's client coordinates while bounds are relative to the
            // parent: dropped at 50,40 in a container whose client area starts at 30,30, the
            // control gets 20,10.
            const POINT origin = OriginOf(parent);
            ctl->SetBounds(rect.left - origin.x, rect.top - origin.y, std::max(w, 1), std::max(h, 1));
            ctl->SetParent(parent);
            KeepHelpersLast();
        } else {
            c->SetDesignPosition(rect.left, rect.top);
            icons_.push_back(new TComponentIcon(form_, c));
        }
    } catch (...) {
        c->Free();
        throw;
    }
    Select(c);
    Modified();
    return c;
}

bool TDesignSurface::IsSelected(const TComponent* c) const
{
    return std::find(selection_.begin(), selection_.end(), c) != selection_.end();
}

// The order of selection is kept and a component is never listed twice. A null component without
// add empties the selection; listeners are told even when nothing changed.
void TDesignSurface::Select(TComponent* c, bool add)
{
    if (!add) selection_.clear();
    if (c && !IsSelected(c)) selection_.push_back(c);
    SelectionChanged();
}

// Expects a real component: unlike Select, it does not filter out null.
void TDesignSurface::Toggle(TComponent* c)
{
    if (IsSelected(c))
        std::erase(selection_, c);
    else
        selection_.push_back(c);
    SelectionChanged();
}

void TDesignSurface::SelectAll()
{
    selection_.clear();
    for (int i = 0; i < form_->GetComponentCount(); ++i)
        if (!form_->GetComponent(i)->IsSubComponent()) selection_.push_back(form_->GetComponent(i));
    SelectionChanged();
}

void TDesignSurface::ClearSelection() { Select(nullptr); }

void TDesignSurface::SelectionChanged()
{
    UpdateHandles();
    if (OnSelectionChanged) OnSelectionChanged();
}

// Goes through screen coordinates, so any depth of nesting is covered in one step. A null parent
// counts as the form itself.
POINT TDesignSurface::OriginOf(TWinControl* parent) const
{
    if (!parent || parent == form_) return POINT { 0, 0 };
    return form_->ScreenToClient(parent->ClientToScreen(POINT { 0, 0 }));
}

// Descends one level per pass until no child container holds the point, and falls back to the
// form. Children are tried from last to first, so the topmost of overlapping ones wins. Skipping
// except also skips everything inside it, so a control is never offered itself or its own contents
// as parent. Containers not owned by the form, such as the inner parts of a compound control, are
// passed over.
TWinControl* TDesignSurface::ContainerAt(POINT p, const TControl* except) const
{
    TWinControl* parent = form_;
    for (;;) {
        const POINT origin = OriginOf(parent);
        TWinControl* inner = nullptr;
        for (int i = parent->GetControlCount() - 1; i >= 0 && !inner; --i) {
            auto* w = dynamic_cast<TWinControl*>(parent->GetControl(i));
            if (!w || w == except || w->GetOwner() != form_ || !w->GetVisible() ||
                !w->ControlStyle.Contains(csAcceptsControls))
                continue;
            RECT r = w->GetBoundsRect();
            OffsetRect(&r, origin.x, origin.y);
            if (PtInRect(&r, p)) inner = w;
        }
        if (!inner) return parent;
        parent = inner;
    }
}

// The walk stops at the form, so selecting the form does not make every control count as inside
// the selection.
bool TDesignSurface::HasSelectedAncestor(const TComponent* c) const
{
    auto* ctl = dynamic_cast<const TControl*>(c);
    for (TControl* p = ctl ? ctl->GetParent() : nullptr; p && p != form_; p = p->GetParent())
        if (IsSelected(p)) return true;
    return false;
}

// The result is in the form's client coordinates whatever the parent, which lets controls at
// different depths be compared and moved alike. SetPlace is the inverse.
RECT TDesignSurface::PlaceOf(const TComponent* c) const
{
    if (auto* ctl = dynamic_cast<const TControl*>(c)) {
        RECT r = ctl->GetBoundsRect();
        const POINT origin = OriginOf(ctl->GetParent());
        OffsetRect(&r, origin.x, origin.y);
        return r;
    }
    return RECT { c->GetDesignLeft(), c->GetDesignTop(), c->GetDesignLeft() + kIconSize,
        c->GetDesignTop() + kIconSize };
}

// Keeps the parent and holds a control to at least 1 by 1. For other components only the top-left
// corner counts, and the icon is moved along. Nothing is recorded for undo; callers finish with
// Modified.
void TDesignSurface::SetPlace(TComponent* c, RECT r)
{
    if (auto* ctl = dynamic_cast<TControl*>(c)) {
        const POINT origin = OriginOf(ctl->GetParent());
        ctl->SetBounds(r.left - origin.x, r.top - origin.y, std::max<int>(r.right - r.left, 1),
            std::max<int>(r.bottom - r.top, 1));
    } else {
        c->SetDesignPosition(r.left, r.top);
        if (TComponentIcon* i = FindIcon(c)) i->SetBounds(r.left, r.top, kIconSize, kIconSize);
    }
}

std::vector<TComponent*> TDesignSurface::ComponentsIn(RECT rect) const
{
    std::vector<TComponent*> out;
    for (int i = 0; i < form_->GetComponentCount(); ++i) {
        TComponent* c = form_->GetComponent(i);
        if (!c->IsSubComponent() && Meets(PlaceOf(c), rect)) out.push_back(c);
    }
    return out;
}

// Empty unless exactly one control is selected. Each handle is centred on its point: for a control
// from 10,20 to 110,60, index 3 takes column 2 and row 1, so it sits around 110,40.
RECT TDesignSurface::HandleRect(int index) const
{
    if (selection_.size() != 1 || !dynamic_cast<TControl*>(selection_[0]) || index < 0 || index > 7) return RECT {};
    RECT r = PlaceOf(selection_[0]);
    const int xs[3] = { r.left, (r.left + r.right) / 2, r.right };
    const int ys[3] = { r.top, (r.top + r.bottom) / 2, r.bottom };
    static const int col[8] = { 0, 1, 2, 2, 2, 1, 0, 0 };
    static const int row[8] = { 0, 0, 0, 1, 2, 2, 2, 1 };
    const int x = xs[col[index]] - kHandleSize / 2, y = ys[row[index]] - kHandleSize / 2;
    return RECT { x, y, x + kHandleSize, y + kHandleSize };
}

// Handles and icons are the surface's, not the form's: they stay after the designed
// controls in the tab order, so a dropped control's TabOrder counts only its own kind.
void TDesignSurface::KeepHelpersLast()
{
    const int last = form_->GetControlCount();
    for (TComponentIcon* i : icons_)
        i->SetTabOrder(last);
    for (TGrabHandle* h : handles_)
        h->SetTabOrder(last);
}

// First lists the wanted rectangles with their components, then fits the handles to that list.
// Handles are reused and only hidden when surplus: three selected components need 12, and going
// back to one control uses 8 and hides 4.
void TDesignSurface::UpdateHandles()
{
    if (!form_) return;
    std::vector<std::pair<RECT, int>> want; // rectangle, sizing index or -1
    std::vector<TComponent*> owners;
    if (selection_.size() == 1 && dynamic_cast<TControl*>(selection_[0])) {
        for (int i = 0; i < 8; ++i) {
            want.push_back({ HandleRect(i), i });
            owners.push_back(selection_[0]);
        }
    } else {
        for (TComponent* c : selection_) {
            RECT r = PlaceOf(c);
            const int h = kHandleSize;
            // These corner marks lie inside the component's rectangle, and their index of -1 makes
            // them non-sizing.
            for (POINT p : { POINT { r.left, r.top }, POINT { r.right - h, r.top }, POINT { r.left, r.bottom - h },
                     POINT { r.right - h, r.bottom - h } }) {
                want.push_back({ RECT { p.x, p.y, p.x + h, p.y + h }, -1 });
                owners.push_back(c);
            }
        }
    }
    if (handles_.size() < want.size()) {
        while (handles_.size() < want.size())
            handles_.push_back(new TGrabHandle(form_));
        KeepHelpersLast();
    }
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        TGrabHandle* h = handles_[i];
        if (i >= want.size()) {
            h->SetVisible(false);
            continue;
        }
        const RECT& r = want[i].first;
        h->index = want[i].second;
        h->sizing = h->index >= 0;
        h->component = owners[i];
        h->SetCursor(h->sizing ? kHandleCursors[h->index] : crDefault);
        h->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        h->SetVisible(true);
        // Controls dropped or raised since the last update could otherwise cover the handle.
        h->BringToFront();
        h->Invalidate();
    }
}

// Must run while the component is still alive, and does not free it. The icon leaves the list
// before it is freed, so FindIcon cannot meet a dead one.
void TDesignSurface::ForgetComponent(TComponent* c)
{
    std::erase(selection_, c);
    if (TComponentIcon* i = FindIcon(c)) {
        std::erase(icons_, i);
        i->Free();
    }
}

void TDesignSurface::DeleteSelection()
{
    if (selection_.empty()) return;
    // A container frees the controls inside it: only the outermost are freed here,
    // and nothing inside them stays selected.
    std::vector<TComponent*> doomed;
    for (TComponent* c : selection_)
        if (!HasSelectedAncestor(c)) doomed.push_back(c);
    for (TComponent* c : doomed) {
        ForgetComponent(c);
        // Done before the Free below, because the test walks the parents of controls that die with
        // this container.
        if (auto* w = dynamic_cast<TWinControl*>(c))
            std::erase_if(selection_, [w](TComponent* s) {
                auto* ctl = dynamic_cast<TControl*>(s);
                for (TControl* p = ctl ? ctl->GetParent() : nullptr; p; p = p->GetParent())
                    if (p == w) return true;
                return false;
            });
        c->Free();
    }
    selection_.clear();
    SelectionChanged();
    Modified();
}

// The whole selection moves before the single Modified call, so one undo step takes it all back.
void TDesignSurface::MoveSelection(int dx, int dy)
{
    if (selection_.empty()) return;
    for (TComponent* c : selection_) {
        if (HasSelectedAncestor(c)) continue; // moves with its container
        RECT r = PlaceOf(c);
        OffsetRect(&r, dx, dy);
        SetPlace(c, r);
    }
    UpdateHandles();
    Modified();
}

void TDesignSurface::SizeSelection(int dw, int dh)
{
    bool any = false;
    for (TComponent* c : selection_)
        if (dynamic_cast<TControl*>(c)) {
            RECT r = PlaceOf(c);
            // Only the right and bottom edges move, and they stop one pixel past the opposite
            // edge: a width of 10 with dw -15 ends as 1.
            r.right = std::max<int>(r.left + 1, r.right + dw);
            r.bottom = std::max<int>(r.top + 1, r.bottom + dh);
            SetPlace(c, r);
            any = true;
        }
    // With only non-visual components selected there is nothing to size, so no change is reported.
    if (!any) return;
    UpdateHandles();
    Modified();
}

// ---- 3. undo -----------------------------------------------------------------------

void TDesignSurface::Modified()
{
    // Whole texts are compared, so a call that changed nothing adds no undo step and leaves dirty_
    // alone, though OnModified still fires. What is pushed is the text before the change; the
    // oldest step goes once there are more than kUndoLevels.
    std::string now = SaveText();
    if (now != current_) {
        undo_.push_back(std::move(current_));
        if (undo_.size() > kUndoLevels) undo_.erase(undo_.begin());
        current_ = std::move(now);
        dirty_ = true;
    }
    UpdateHandles();
    if (OnModified) OnModified();
}

void TDesignSurface::Undo()
{
    if (undo_.empty()) return;
    std::string text = std::move(undo_.back());
    undo_.pop_back();
    // Loading replaces every component, so the selection is carried over by name. It has to be
    // collected before LoadText frees the old form; names absent from the restored form drop out.
    std::vector<std::string> names;
    for (TComponent* c : selection_)
        names.push_back(c->GetName());
    // Adopt makes the restored text the new current_, so the undo itself is not recorded as a
    // step.
    LoadText(text);
    dirty_ = true;
    for (const std::string& n : names)
        if (TComponent* c = form_->FindComponent(n)) selection_.push_back(c);
    SelectionChanged();
    if (OnModified) OnModified();
}

} // namespace designer
