// The design surface: the form being designed, its selection with grab handles, the
// mouse and keys on it (drop, select, move, size, rubber band, delete), the icons of
// its non-visual components, undo, and its form text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designtime/designintf.h"
#include "foundation/vcl/controls/forms.h"

namespace designer {

class TComponentIcon;
class TGrabHandle;

// The name a dropped component gets: its class name without the leading "T" and the
// first number that is free on the form ("vLed1" for TvLed).
std::string UniqueComponentName(const vcl::TComponent& root, const vcl::TClass& cls);

class TDesignSurface : public vcl::IDesignerHook, public designtime::IFormDesigner {
public:
    // Size of a control dropped by a click (its own size when it sets one).
    static constexpr int kIconSize = 28;
    static constexpr int kHandleSize = 6;
    static constexpr std::size_t kUndoLevels = 100;

    explicit TDesignSurface(const designtime::TDesignRegistry& registry);
    ~TDesignSurface() override;
    TDesignSurface(const TDesignSurface&) = delete;
    TDesignSurface& operator=(const TDesignSurface&) = delete;

    vcl::TForm* Form() const { return form_; }
    // Counts the form objects made (New, Load, Undo each make one).
    int Generation() const { return generation_; }

    // An empty form "Form1" of 400 x 300 client pixels; forgets undo and dirt.
    void NewForm();
    // Reads a form file's text into a new design form; the root's class is read as
    // TForm whatever its name (TForm1). Raises EReadError (or vcl::Exception for a
    // root that is not a form) and keeps the current form then.
    void LoadText(const std::string& text);
    // The form in the canonical form-file text, the root class written as TForm1.
    std::string SaveText() const;

    // The class the next press on the form drops (the palette's choice), or nullptr.
    void SetDropClass(const vcl::TClass* cls) { dropClass_ = cls; }
    const vcl::TClass* DropClass() const { return dropClass_; }
    // Creates a component of the class on the form: a control at Rect (form client
    // coordinates; an empty Rect keeps the control's own size at its top-left), inside
    // the designed container under Rect's top-left if there is one; a non-visual
    // component at Rect's top-left. Selects it and records the change.
    vcl::TComponent* Drop(const vcl::TClass& cls, RECT rect);

    const std::vector<vcl::TComponent*>& Selection() const { return selection_; }
    void Select(vcl::TComponent* c, bool add = false);
    void Toggle(vcl::TComponent* c);
    void SelectAll();
    void ClearSelection();
    bool IsSelected(const vcl::TComponent* c) const;
    // The components whose place meets Rect (form client coordinates).
    std::vector<vcl::TComponent*> ComponentsIn(RECT rect) const;

    void DeleteSelection();
    void MoveSelection(int dx, int dy);
    // Grows (or shrinks) the selected controls; at least 1 x 1.
    void SizeSelection(int dw, int dh);
    // Where a component is, in form client coordinates (a control's bounds, also inside
    // a container; a non-visual component's icon).
    RECT PlaceOf(const vcl::TComponent* c) const;

    // The grab handles of a single selected control: 0 top-left, 1 top, 2 top-right,
    // 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left; form client coordinates.
    // Empty rectangles when the selection is not one control.
    RECT HandleRect(int index) const;
    // The icon showing a non-visual component, or nullptr.
    vcl::TControl* IconOf(const vcl::TComponent* c) const;
    // The component's context menu while it is shown (verbs, a line, Delete).
    vcl::TPopupMenu* ContextMenuShown() const;

    bool CanUndo() const { return !undo_.empty(); }
    // Reads back the form as it was before the last change.
    void Undo();
    bool Dirty() const { return dirty_; }
    void SetClean() { dirty_ = false; }

    // IFormDesigner: something changed (an editor, or the surface itself): records undo,
    // marks the form dirty and tells OnModified.
    void Modified() override;
    // IDesignerHook.
    bool IsDesignMsg(vcl::TControl* sender, vcl::TMessage& message) override;

    // The selection changed (the inspector lists it again).
    std::function<void()> OnSelectionChanged;
    // The form changed (values to show again, a title to mark).
    std::function<void()> OnModified;
    // A new form object was made (New, Load, Undo).
    std::function<void()> OnFormChanged;
    // A key the surface does not use: the main menu's shortcuts.
    std::function<bool(WORD key, vcl::TShiftState shift)> OnShortCut;
    // Alt and a character the surface does not use: the main menu's titles.
    std::function<bool(WORD charCode)> OnAccel;
    // The palette's drop class was used.
    std::function<void()> OnDropped;

private:
    enum class Drag { None, Pending, Move, Size, Band, Drop };

    void Adopt(vcl::TForm* form, bool show);
    void FreeForm();
    void MakeIcons();
    void ForgetComponent(vcl::TComponent* c);
    TComponentIcon* FindIcon(const vcl::TComponent* c) const;
    void UpdateHandles();
    void KeepHelpersLast();
    void SelectionChanged();
    vcl::TComponent* ComponentAt(vcl::TControl* sender) const;
    int HandleIndex(vcl::TControl* sender) const;
    POINT ToForm(vcl::TControl* sender, POINT p) const;
    void SetPlace(vcl::TComponent* c, RECT r);
    void ContextMenu(vcl::TComponent* c, POINT screen);
    bool KeyDown(WORD key, vcl::TShiftState shift);
    void MouseDown(vcl::TControl* sender, POINT p, vcl::TShiftState shift);
    void MouseMove(POINT p);
    void MouseUp(POINT p);
    void EndDrag();
    RECT SizedRect(RECT r, int handle, int dx, int dy) const;
    // Where a parent's client area starts in the form's client coordinates.
    POINT OriginOf(vcl::TWinControl* parent) const;
    // The innermost designed control that takes controls (csAcceptsControls) at a form
    // point, else the form; except is never chosen.
    vcl::TWinControl* ContainerAt(POINT p, const vcl::TControl* except) const;
    bool HasSelectedAncestor(const vcl::TComponent* c) const;

    const designtime::TDesignRegistry& registry_;
    vcl::TForm* form_ = nullptr;
    std::vector<vcl::TComponent*> selection_;
    std::vector<TComponentIcon*> icons_;
    std::vector<TGrabHandle*> handles_;
    std::unique_ptr<vcl::TPopupMenu> popup_;
    std::unique_ptr<designtime::TComponentEditor> popupEditor_;
    const vcl::TClass* dropClass_ = nullptr;

    Drag drag_ = Drag::None;
    POINT dragStart_{};
    int dragHandle_ = -1;
    bool bandAdds_ = false;
    std::vector<std::pair<vcl::TComponent*, RECT>> dragFrom_;

    std::vector<std::string> undo_;
    std::string current_;
    bool dirty_ = false;
    int generation_ = 0;
};

} // namespace designer
