// The object inspector. Sections: 1 the row model (editors of the selection, sub-rows),
// 2 the grid (painting, mouse, keys, scrolling), 3 the in-place edit and the drop-down
// list, 4 the inspector (tabs, error line, the interface the designer uses).
#include "apps/designer/propgrid.h"

#include <algorithm>
#include <any>
#include <cstdlib>
#include <functional>
#include <typeinfo>
#include <set>

#include "foundation/vcl/controls/comctrls.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi.h"

namespace designer {

using designtime::TPropertyAttributes;
using designtime::TPropertyEditor;
using vcl::TComponent;
using vcl::TObject;

// ---- 1. the row model --------------------------------------------------------------

namespace {

constexpr int kRowHeight = 16;
constexpr int kIndent = 10;
constexpr int kButtonWidth = 15;
// The rows of nested sub-objects are built at once, expanded or not, so this bound ends the
// recursion where classes publish objects of one another. Rows() fills levels 0 to 6; the
// sub-object of a level 6 row gets an empty list, so that row has no expander.
constexpr int kMaxLevel = 6; // sub-objects nested deeper are not expanded
constexpr int kDropRows = 8;

// One element of a set, shown as a Boolean sub-row of the set's row.
class TSetElementProperty : public TPropertyEditor {
public:
    // The editor is built on the entry of the whole set; element is the number of the bit it reads
    // and writes in the set's mask. readOnly comes from the set's own row, so the elements are
    // locked together with it.
    TSetElementProperty(designtime::IFormDesigner* designer, std::vector<TObject*> objects,
        const vcl::PropInfo& prop, int element, bool readOnly)
        : TPropertyEditor(designer, std::move(objects), prop)
        , element_(element)
        , readOnly_(readOnly)
    {
    }
    TPropertyAttributes GetAttributes() const override
    {
        TPropertyAttributes a { designtime::paMultiSelect, designtime::paValueList, designtime::paSortList };
        if (readOnly_) a += designtime::paReadOnly;
        return a;
    }
    // Speaks for the first object alone. Where the others differ, the row blanks the text after
    // asking ElementsEqual.
    std::string GetValue() const override { return Has(GetComponent(0)) ? "True" : "False"; }
    void SetValue(const std::string& value) override
    {
        // The text is parsed in full before the loop below, so a word other than True or False, in
        // any case and with blanks around it, throws before an object is touched.
        const std::string v = vcl::Trim(value);
        bool on = false;
        if (vcl::SameText(v, "True"))
            on = true;
        else if (!vcl::SameText(v, "False"))
            throw designtime::EDesignError("'" + value + "' is not a value of Boolean");
        try {
            for (int i = 0; i < PropCount(); ++i) {
                TObject* c = GetComponent(i);
                // The mask is read afresh from each object, so the other elements keep their own
                // state even where the selected objects differ in them. With element 1, setting
                // True turns mask 5 (binary 101) into 7 (111); setting False turns 7 back into 5.
                std::uint64_t mask = Mask(c);
                const std::uint64_t bit = std::uint64_t(1) << unsigned(element_);
                mask = on ? (mask | bit) : (mask & ~bit);
                GetPropInfo().SetValue(c, vcl::Variant(std::int64_t(mask)));
            }
        } catch (const vcl::Exception& e) {
            // The message of the property's own setter is kept, with the property's name put in
            // front; RunEditor shows it on the error line.
            throw designtime::EDesignError("Invalid value for " + GetName() + ": " + e.what());
        }
        Modified();
    }
    void GetValues(const std::function<void(const std::string&)>& proc) const override
    {
        proc("False");
        proc("True");
    }
    // Compares this one bit rather than the whole set: objects holding masks 5 and 7 agree on
    // elements 0 and 2 and differ on element 1, so only the row of element 1 goes blank.
    bool ElementsEqual() const
    {
        const bool first = Has(GetComponent(0));
        for (int i = 1; i < PropCount(); ++i)
            if (Has(GetComponent(i)) != first) return false;
        return true;
    }

private:
    // A value that is not held as a 64-bit integer counts as the empty set.
    std::uint64_t Mask(const TObject* c) const
    {
        const vcl::Variant v = GetPropInfo().GetValue(c);
        const auto* m = std::get_if<std::int64_t>(&v);
        return m ? std::uint64_t(*m) : 0;
    }
    // Bit number element_ of the mask, so element_ must lie between 0 and 63 for the shift to be
    // defined.
    bool Has(const TObject* c) const { return (Mask(c) >> unsigned(element_)) & 1u; }

    int element_;
    bool readOnly_;
};

// A property that objects of different classes share by name and type: each object is
// read and written through its own class's entry (a class may declare a property of an
// ancestor's name anew, with accessors of its own).
class TSharedProp final : public vcl::PropInfo {
public:
    // Name, type, handler type and default are taken from the first object's entry.
    // Builder::Shared has checked the type and handler type against the other classes; the default
    // is not compared.
    explicit TSharedProp(const vcl::PropInfo& first)
        : vcl::PropInfo(first.Name(), first.Type())
        , handlerType_(&first.HandlerType())
    {
        if (first.HasDefault()) SetDefault(first.DefaultValue());
    }
    std::unique_ptr<vcl::PropInfo> Clone() const override { return std::make_unique<TSharedProp>(*this); }
    vcl::Variant GetValue(const TObject* obj) const override { return Own(obj).GetValue(obj); }
    void SetValue(TObject* obj, const vcl::Variant& value) const override { Own(obj).SetValue(obj, value); }
    bool IsAssigned(const TObject* obj) const override { return Own(obj).IsAssigned(obj); }
    bool SetHandler(TObject* obj, const std::any& handler) const override { return Own(obj).SetHandler(obj, handler); }
    void ClearHandler(TObject* obj) const override { Own(obj).ClearHandler(obj); }
    const std::type_info& HandlerType() const override { return *handlerType_; }
    const std::type_info& HandlerTarget(const TObject* obj) const override { return Own(obj).HandlerTarget(obj); }

private:
    // Looks the entry up by name in the object's actual class on each call, which is what lets one
    // editor serve a button and a label alike. The throw is not reached for objects that passed
    // Builder::Shared, since that test requires the property in each class.
    const vcl::PropInfo& Own(const TObject* obj) const
    {
        const vcl::PropInfo* p = obj->ClassType().FindProperty(Name());
        if (!p) throw vcl::EPropertyError("Property " + Name() + " does not exist");
        return *p;
    }
    // A pointer is enough: type_info objects live until the program ends, and a copy made by Clone
    // may share it.
    const std::type_info* handlerType_;
};

} // namespace

// One line of the grid, with the editor behind it and the rows below it. Members are destroyed in
// reverse order, so children go first, then editor, then shared: the entry outlives the editors
// built on it. Keep that order when adding fields.
struct TInspectorRow {
    std::string name; // as shown
    std::string path; // "Font.Size"
    int level = 0;
    std::unique_ptr<vcl::PropInfo> shared; // the entry of a selection of mixed classes
    std::unique_ptr<TPropertyEditor> editor; // of `shared` or of the class's own entry
    std::vector<std::unique_ptr<TInspectorRow>> children;
    bool expanded = false;
    // Read from the editor at the last refresh.
    TPropertyAttributes attrs;
    // Empty for a value that is empty, for one that could not be read and for one the components
    // disagree on; shown tells the last case apart.
    std::string text;
    bool shown = true; // false: the selected components disagree

    bool Expandable() const { return !children.empty(); }
    // The text cannot be typed.
    bool Locked() const { return attrs.Contains(designtime::paReadOnly); }
    // Shown greyed: locked, and not edited through sub-rows or a dialog either.
    bool ReadOnly() const
    {
        return Locked() && !attrs.Contains(designtime::paSubProperties) && !attrs.Contains(designtime::paDialog);
    }
    bool HasList() const { return attrs.Contains(designtime::paValueList) && !Locked(); }
    bool HasDialog() const { return attrs.Contains(designtime::paDialog); }
    bool IsEvent() const { return editor->GetPropInfo().IsEvent(); }

    // Rereads attributes and text from the editor, then does the same for the children, expanded
    // or not. An exception from an editor stays within its row, so one failing property does not
    // keep the others from being refreshed.
    void Refresh()
    {
        try {
            attrs = editor->GetAttributes();
        } catch (const std::exception&) {
            attrs = {};
        }
        shown = true;
        try {
            const vcl::PropInfo& p = editor->GetPropInfo();
            // How agreement is tested depends on the row: one bit for a set element, handler names
            // for an event, AllEqual for other values. A class-typed property is not compared, so
            // it shows the first object's text and leaves differences to its sub-rows.
            if (const auto* e = dynamic_cast<const TSetElementProperty*>(editor.get()))
                shown = e->ElementsEqual();
            else if (p.IsEvent()) {
                // Events hold no Variant: compare the handler names.
                const std::string first = editor->GetValue();
                for (int i = 1; i < editor->PropCount() && shown; ++i) {
                    const auto* c = dynamic_cast<const TComponent*>(editor->GetComponent(i));
                    // An object that is not a component has no handler name to compare, so it
                    // counts as a disagreement.
                    shown = c && c->EventHandlerName(p) == first;
                }
            } else if (p.Kind() != vcl::TypeKind::Class)
                shown = editor->AllEqual();
            text = shown ? editor->GetValue() : std::string();
        } catch (const std::exception&) {
            text.clear();
        }
        for (auto& c : children)
            c->Refresh();
    }
};

namespace {

using RowList = std::vector<std::unique_ptr<TInspectorRow>>;

// Makes the row tree for a selection. Rows filters the properties of the first object and creates
// their editors; AddChildren hangs set elements or the properties of sub-objects below a row,
// calling Rows again for the latter. Texts stay empty until Refresh is run on the result.
struct Builder {
    const designtime::TDesignRegistry& registry;
    designtime::IFormDesigner* designer;

    // The rows of the properties (or events) every object has, sorted by name.
    RowList Rows(const std::vector<TObject*>& objects, bool events, int level, const std::string& prefix)
    {
        RowList rows;
        if (objects.empty() || level > kMaxLevel) return rows;
        const bool multi = objects.size() > 1;
        // Objects of one class can use that class's entry directly. With a second class in the
        // selection each row needs a TSharedProp, which finds the right entry per object.
        const bool mixed = std::any_of(objects.begin(), objects.end(),
            [&](const TObject* o) { return &o->ClassType() != &objects.front()->ClassType(); });
        // Walking the first object's properties is enough, because a shared property has to exist
        // in the first class as well as in the others.
        for (const vcl::PropInfo* p : objects.front()->ClassType().Properties()) {
            if (p->IsEvent() != events) continue;
            if (multi && !Shared(objects, *p)) continue;
            std::unique_ptr<vcl::PropInfo> shared;
            if (mixed) {
                shared = std::make_unique<TSharedProp>(*p);
                p = shared.get();
            }
            std::unique_ptr<TPropertyEditor> editor;
            try {
                editor = registry.CreatePropertyEditor(designer, objects, *p);
            } catch (const std::exception&) {
                // A property whose editor cannot be created is left out, and the rest of the list
                // is still built.
                continue;
            }
            const TPropertyAttributes attrs = editor->GetAttributes();
            if (multi && !attrs.Contains(designtime::paMultiSelect)) continue;
            auto row = std::make_unique<TInspectorRow>();
            row->name = p->Name();
            row->path = prefix + p->Name();
            row->level = level;
            row->shared = std::move(shared);
            row->editor = std::move(editor);
            row->attrs = attrs;
            // p may point at the entry that has just been moved into row->shared. Moving the
            // unique_ptr does not move the entry, so the pointer still holds.
            AddChildren(*row, objects, *p);
            rows.push_back(std::move(row));
        }
        std::stable_sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return vcl::CompareText(a->name, b->name) < 0; });
        return rows;
    }

    // A property shared by a multi-selection: published by every class with the same
    // type. Names are unique on a form, so Name is never shared.
    static bool Shared(const std::vector<TObject*>& objects, const vcl::PropInfo& p)
    {
        if (vcl::SameText(p.Name(), "Name")) return false;
        for (const TObject* o : objects) {
            // Kind, type name and handler type must all match: a Color of another type in one of
            // the classes drops the Color row from the whole selection.
            const vcl::PropInfo* q = o->ClassType().FindProperty(p.Name());
            if (!q || q->Kind() != p.Kind() || !vcl::SameText(q->Type().name, p.Type().name)
                || q->HandlerType() != p.HandlerType())
                return false;
        }
        return true;
    }

    // Gives a row its sub-rows, or leaves it without any, which also makes it not expandable.
    // row.attrs and row.path must be set before the call, as both are read here.
    void AddChildren(TInspectorRow& row, const std::vector<TObject*>& objects, const vcl::PropInfo& p)
    {
        const std::string prefix = row.path + ".";
        // A set whose element names are known gets one row per name. These rows are made here
        // without going through Rows, so the level limit does not apply to them.
        if (p.Kind() == vcl::TypeKind::Set && p.Type().enumInfo) {
            const bool readOnly = row.attrs.Contains(designtime::paReadOnly);
            const vcl::EnumInfo& e = *p.Type().enumInfo;
            for (int i = 0; i < e.Count(); ++i) {
                auto c = std::make_unique<TInspectorRow>();
                c->name = e.Name(i);
                c->path = prefix + c->name;
                c->level = row.level + 1;
                c->editor = std::make_unique<TSetElementProperty>(designer, objects, p, i, readOnly);
                c->attrs = c->editor->GetAttributes();
                row.children.push_back(std::move(c));
            }
            return;
        }
        if (!row.attrs.Contains(designtime::paSubProperties) || !p.IsSubObject()) return;
        std::vector<TObject*> subs;
        for (const TObject* o : objects) {
            TObject* s = p.GetObject(o);
            // One missing sub-object leaves the whole row without children, because sub-rows edit
            // the sub-objects of the full selection together and need one from each object.
            if (!s) return;
            subs.push_back(s);
        }
        // Events of a sub-object are not listed: false asks for its plain properties. If the
        // sub-objects are of different classes, Rows wraps their entries as it does for the
        // selection itself.
        row.children = Rows(subs, false, row.level + 1, prefix);
    }
};

// Appends the rows in display order, a parent directly before its children, and enters expanded
// rows only. The position in out is the row index used by the grid for selection, scrolling and
// painting.
void Flatten(RowList& rows, std::vector<TInspectorRow*>& out)
{
    for (auto& r : rows) {
        out.push_back(r.get());
        if (r->expanded) Flatten(r->children, out);
    }
}

// Finds a row by its dotted path, ignoring case and whether its parents are expanded. chain
// receives the ancestors from the top down and then the row itself; after a miss it may hold part
// of the way, so use it only when a row is returned.
TInspectorRow* FindPath(RowList& rows, const std::string& path, std::vector<TInspectorRow*>* chain = nullptr)
{
    for (auto& r : rows) {
        if (vcl::SameText(r->path, path)) {
            if (chain) chain->push_back(r.get());
            return r.get();
        }
        // The character after the prefix must be a dot. For "Font.Size" the row "Font" fits, as
        // position 4 holds the dot, and the search goes on in its children; "FontSize" does not
        // enter "Font".
        if (path.size() > r->path.size() && path[r->path.size()] == '.'
            && vcl::SameText(std::string_view(path).substr(0, r->path.size()), r->path)) {
            if (chain) chain->push_back(r.get());
            return FindPath(r->children, path, chain);
        }
    }
    return nullptr;
}

// Notes which of the rows are expanded (and forgets the ones collapsed).
void CollectExpanded(const RowList& rows, std::set<std::string>& out)
{
    // Paths without a row in this list are left alone. Font stays noted as expanded while a
    // component without a Font is selected, and opens again with the next one that has it.
    for (const auto& r : rows) {
        if (r->expanded)
            out.insert(r->path);
        else
            out.erase(r->path);
        CollectExpanded(r->children, out);
    }
}

void RestoreExpanded(RowList& rows, const std::set<std::string>& paths)
{
    for (auto& r : rows) {
        // The noted paths are not tied to a class, so a path may now name a row without children;
        // such a row must not count as expanded.
        r->expanded = r->Expandable() && paths.count(r->path) > 0;
        RestoreExpanded(r->children, paths);
    }
}

} // namespace

// ---- 2. the grid -------------------------------------------------------------------

class TInplaceEdit;

// The two-column grid of one tab at a time; it holds the rows of both tabs.
class TInspectorGrid : public vcl::TCustomControl {
    VN_MESSAGE_MAP(TInspectorGrid, vcl::TCustomControl)
public:
    explicit TInspectorGrid(TObjectInspector* inspector);
    ~TInspectorGrid() override;

    void Rebuild(const std::vector<TComponent*>& selection);
    void Clear();
    void RefreshValues();
    void SetPage(int page);
    int Page() const { return FPage; }
    RowList& Rows(int page) { return FRows[page]; }
    const std::vector<TInspectorRow*>& Visible() const { return FVisible; }
    int Selected() const { return FSelected; }
    vcl::TEdit* Edit() const;
    vcl::TListBox* List() const { return FList; }
    TInspectorRow* SelectedRow() const
    {
        return FSelected >= 0 && FSelected < int(FVisible.size()) ? FVisible[std::size_t(FSelected)] : nullptr;
    }
    void Select(int index, bool keepEdit);
    bool SelectPath(const std::string& path);
    void SetExpanded(TInspectorRow* row, bool expanded);
    // Runs an editor's SetValue or Edit: a refusal shows its message, a change
    // refreshes every row.
    bool RunEditor(const std::function<void()>& action);
    bool Apply(TInspectorRow* row, const std::string& text);
    bool Activate(TInspectorRow* row);
    bool OpenDialog(TInspectorRow* row);
    void DropDown();
    void CloseDropDown();

    // The in-place edit's calls.
    void EditKey(WORD& key, vcl::TShiftState shift);
    void EditDone(); // Enter or leaving: apply a changed text
    void EditRevert(); // Esc
    void EditChanged(); // paAutoUpdate applies every change
    void SetEditText(const std::string& text);
    void EditDblClick();
    // True (once) for a press that makes a double click with the one that opened the edit.
    bool SecondClick();

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(WORD& Key, vcl::TShiftState Shift) override;

private:
    void WMGetDlgCode(vcl::TMessage& Message);
    void WMVScroll(vcl::TMessage& Message);
    void WMMouseWheel(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);

    void Relayout(); // visible rows, scroll bar, the edit's place
    void UpdateScrollBar();
    void SetTop(int top);
    void MakeVisible(int index);
    int VisibleRows();
    int Split();
    vcl::TRect ValueRect(int index);
    vcl::TRect ButtonRect(int index);
    vcl::TRect ExpanderRect(int index);
    void ShowEdit(bool focus);
    void HideEdit();
    void PlaceEdit();
    void ListPicked();

    TObjectInspector* FInspector;
    RowList FRows[2];
    // An editor may cause the selection to be rebuilt while its own SetValue or Edit is still on
    // the stack. Its row waits here, and RunEditor frees it once the outermost call has returned.
    RowList FRetired; // rows replaced while one of their editors runs
    std::set<std::string> FExpandedPaths[2];
    // Plain pointers into FRows[FPage]. Relayout has to run after a change of rows, page or
    // expansion, or they point at rows that are gone or hidden.
    std::vector<TInspectorRow*> FVisible;
    int FPage = 0;
    int FSelected = -1;
    int FTop = 0;
    // A count rather than a flag, since one editor's action can lead to another. Above zero it
    // keeps replaced rows alive and stops EditDone from applying the text a second time.
    int FBusy = 0; // an editor is running
    bool FInScrollUpdate = false;
    TInplaceEdit* FEdit = nullptr;
    vcl::TListBox* FList = nullptr;
    // The text last read from the row or last handed to its editor. An edit whose text differs
    // from it holds typing that has not been applied.
    std::string FEditOriginal;
    bool FSettingEdit = false; // the grid sets the edit's text
    bool FOpenedByClick = false; // the edit opened under the pointer, at:
    DWORD FOpenTime = 0;
    POINT FOpenPos {};
    // The edit remembers its row by path and page, not by pointer, because applying a value may
    // replace the rows. An empty path means that no row is being edited.
    std::string FEditPath;
    int FEditPage = 0;
    TInspectorRow* FListRow = nullptr;
};

// ---- 3. the in-place edit ------------------------------------------------------------

class TInplaceEdit : public vcl::TEdit {
    VN_MESSAGE_MAP(TInplaceEdit, vcl::TEdit)
public:
    explicit TInplaceEdit(TInspectorGrid* grid)
        : vcl::TEdit(grid)
        , FGrid(grid)
    {
    }

protected:
    void KeyDown(WORD& Key, vcl::TShiftState Shift) override
    {
        FGrid->EditKey(Key, Shift);
        // EditKey sets the key to 0 when it has used it, and the standard edit then does not see
        // it.
        if (Key != 0) vcl::TEdit::KeyDown(Key, Shift);
    }
    void KeyPress(char& Key) override
    {
        // Enter and Esc were dealt with in KeyDown. Their characters are dropped here, as a
        // single-line Windows edit answers them with a beep.
        if (Key == '\r' || Key == '\x1b') {
            Key = 0;
            return;
        }
        vcl::TEdit::KeyPress(Key);
    }
    void DblClick() override { FGrid->EditDblClick(); }
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override
    {
        // The click that opened the edit went to the grid: a second one soon after, on
        // the same spot, is a double click on the value.
        if (Button == vcl::mbLeft && FGrid->SecondClick()) {
            FGrid->EditDblClick();
            return;
        }
        vcl::TEdit::MouseDown(Button, Shift, X, Y);
    }
    void DoExit() override
    {
        vcl::TEdit::DoExit();
        FGrid->EditDone();
    }

private:
    void WMGetDlgCode(vcl::TMessage& Message)
    {
        // Asks for all keys, so that Enter and Esc reach KeyDown instead of being taken as the
        // dialog's default and cancel keys.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    }
    // Focus going to another window (the designed form) applies the text as well.
    void WMKillFocus(vcl::TMessage& Message)
    {
        Inherited(Message);
        // This and DoExit may both run for one loss of focus. The second call finds the text equal
        // to FEditOriginal and does nothing.
        FGrid->EditDone();
    }
    TInspectorGrid* FGrid;
};

vcl::TEdit* TInspectorGrid::Edit() const
{
    return FEdit;
}

VN_BEGIN_MESSAGES(TInplaceEdit)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_KILLFOCUS, WMKillFocus)
VN_END_MESSAGES(TInplaceEdit)

VN_BEGIN_MESSAGES(TInspectorGrid)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_VSCROLL, WMVScroll)
VN_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TInspectorGrid)

TInspectorGrid::TInspectorGrid(TObjectInspector* inspector)
    : vcl::TCustomControl(inspector)
    , FInspector(inspector)
{
    TabStop = true;
    Color = TColor(clBtnFace);
    FEdit = new TInplaceEdit(this);
    FEdit->Visible = false;
    // Texts set by the grid itself raise OnChange too. Without the flag, showing a value in a
    // paAutoUpdate row would be taken for typing and written back.
    FEdit->OnChange = [this](TObject*) {
        if (!FSettingEdit) EditChanged();
    };
    FList = new vcl::TListBox(this);
    FList->Visible = false;
    FList->Parent = this;
    FList->OnMouseUp = [this](TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ListPicked(); };
    FList->OnKeyDown = [this](TObject*, WORD& key, vcl::TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            ListPicked();
        } else if (key == VK_ESCAPE) {
            key = 0;
            CloseDropDown();
        }
    };
    FList->OnExit = [this](TObject*) { CloseDropDown(); };
}

TInspectorGrid::~TInspectorGrid() = default;

void TInspectorGrid::CreateWnd()
{
    vcl::TCustomControl::CreateWnd();
    // A border style change makes the edit's window, so it comes once this one exists.
    if (!FEdit->GetParent()) {
        FEdit->Parent = this;
        FEdit->BorderStyle = vcl::bsNone;
        FEdit->AutoSize = false;
    }
    // UpdateScrollBar does nothing without a window, so rows laid out earlier reach the scroll bar
    // here.
    UpdateScrollBar();
}

void TInspectorGrid::CreateParams(vcl::TCreateParams& Params)
{
    vcl::TCustomControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
}

void TInspectorGrid::WMGetDlgCode(vcl::TMessage& Message)
{
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TInspectorGrid::WMEraseBkgnd(vcl::TMessage& Message)
{
    Message.Result = 1; // Paint covers every pixel
}

// Drops the rows of both pages. It notes the expanded paths first, since Rebuild restores from
// them, and applies nothing from the edit: whoever wants the typed text kept calls EditDone
// beforehand, as SetSelection does.
void TInspectorGrid::Clear()
{
    HideEdit();
    CloseDropDown();
    for (int page = 0; page < 2; ++page) {
        CollectExpanded(FRows[page], FExpandedPaths[page]);
        // The rows are moved away rather than destroyed, because one of their editors may be the
        // caller. With no editor running they are freed just below.
        for (auto& r : FRows[page])
            FRetired.push_back(std::move(r));
        FRows[page].clear();
    }
    if (FBusy == 0) FRetired.clear();
    FSelected = -1;
    FTop = 0;
    Relayout();
}

// Replaces the rows with those of the new selection, keeping expansion and, where the new rows
// have the same path, the selected row. An empty selection leaves the grid empty.
void TInspectorGrid::Rebuild(const std::vector<TComponent*>& selection)
{
    std::string selectedPath;
    if (const TInspectorRow* r = SelectedRow()) selectedPath = r->path;
    Clear();
    if (selection.empty()) return;
    std::vector<TObject*> objects(selection.begin(), selection.end());
    // The editors are given FProbe as their designer instead of the real one. RunEditor compares
    // its count before and after an action to tell whether something was modified.
    Builder b { FInspector->FRegistry, &FInspector->FProbe };
    for (int page = 0; page < 2; ++page) {
        FRows[page] = b.Rows(objects, page == 1, 0, "");
        for (auto& r : FRows[page])
            r->Refresh();
        // Expansion has to be restored before Relayout, which lists the children of expanded rows
        // only.
        RestoreExpanded(FRows[page], FExpandedPaths[page]);
    }
    Relayout();
    if (!selectedPath.empty()) SelectPath(selectedPath);
}

void TInspectorGrid::RefreshValues()
{
    for (auto& list : FRows)
        for (auto& r : list)
            r->Refresh();
    // An edit the user has not changed follows the value.
    if (FEdit->Visible && FEdit->Text.get() == FEditOriginal)
        if (TInspectorRow* r = SelectedRow()) {
            FEditOriginal = r->text;
            SetEditText(r->text);
        }
    Invalidate();
}

void TInspectorGrid::SetPage(int page)
{
    page = std::clamp(page, 0, 1);
    if (page == FPage) return;
    // The typed text is applied while its page is still the active one; HideEdit then forgets the
    // edited path.
    EditDone();
    HideEdit();
    CloseDropDown();
    FPage = page;
    FSelected = -1;
    FTop = 0;
    Relayout();
}

// Brings all that depends on the row list back in line: visible rows, selection index, scroll bar,
// top row and edit. Call it after changing FRows, FPage or an expanded flag.
void TInspectorGrid::Relayout()
{
    FVisible.clear();
    Flatten(FRows[FPage], FVisible);
    if (FSelected >= int(FVisible.size())) FSelected = int(FVisible.size()) - 1;
    UpdateScrollBar();
    // Passing the present top clamps it again, as fewer rows may now reach past the end. SetTop
    // returns early if nothing changes, hence the separate PlaceEdit and Invalidate.
    SetTop(FTop);
    PlaceEdit();
    Invalidate();
}

int TInspectorGrid::VisibleRows()
{
    return std::max(1, int(GetClientRect().bottom) / kRowHeight);
}

int TInspectorGrid::Split()
{
    // The value column starts at 45 percent of the width, but not left of 40: a client width of
    // 200 gives 90, one of 60 gives 40 instead of 27.
    return std::max(40, int(GetClientRect().right) * 9 / 20);
}

void TInspectorGrid::UpdateScrollBar()
{
    // Showing or hiding the bar resizes the client area, which comes back here.
    if (!HandleAllocated() || FInScrollUpdate) return;
    FInScrollUpdate = true;
    const int n = int(FVisible.size());
    // Windows limits the position to maximum - page + 1, which matches the clamp in SetTop. With
    // 30 rows and 10 visible the range is 0 to 29, the page 10 and the last position 20.
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1),
        UINT(std::clamp(VisibleRows(), 1, std::max(n, 1))), FTop, 0 };
    SetScrollInfo(GetHandle(), SB_VERT, &si, TRUE);
    FInScrollUpdate = false;
}

void TInspectorGrid::SetTop(int top)
{
    // The last page stays filled: 30 rows with 10 visible allow tops 0 to 20. Callers may pass
    // values beyond either end.
    top = std::clamp(top, 0, std::max(0, int(FVisible.size()) - VisibleRows()));
    if (top == FTop) return;
    FTop = top;
    UpdateScrollBar();
    PlaceEdit();
    Invalidate();
}

// Scrolls by the least that shows the row. With top 0 and 10 visible rows, index 12 moves the top
// to 3, so the row becomes the last full one.
void TInspectorGrid::MakeVisible(int index)
{
    if (index < FTop)
        SetTop(index);
    else if (index >= FTop + VisibleRows())
        SetTop(index - VisibleRows() + 1);
}

vcl::TRect TInspectorGrid::ValueRect(int index)
{
    // One pixel of the row height is left at the bottom for the grid line. With top 2, row 5
    // covers y 48 to 63 and its line is drawn at 63.
    const int y = (index - FTop) * kRowHeight;
    return vcl::TRect { Split() + 1, y, int(GetClientRect().right), y + kRowHeight - 1 };
}

vcl::TRect TInspectorGrid::ButtonRect(int index)
{
    vcl::TRect r = ValueRect(index);
    r.left = std::max(r.left, r.right - kButtonWidth);
    return r;
}

vcl::TRect TInspectorGrid::ExpanderRect(int index)
{
    const TInspectorRow* row = FVisible[std::size_t(index)];
    // A 9 pixel box, set in by the level: x is 2 at level 0 and 12 at level 1. Paint starts the
    // name 12 pixels further right, at 14 and 24, so keep the two formulas together.
    const int x = 2 + row->level * kIndent;
    const int y = (index - FTop) * kRowHeight + (kRowHeight - 9) / 2;
    return vcl::TRect { x, y, x + 9, y + 9 };
}

void TInspectorGrid::Resize()
{
    vcl::TCustomControl::Resize();
    UpdateScrollBar();
    SetTop(FTop);
    PlaceEdit();
    Invalidate();
}

void TInspectorGrid::Paint()
{
    using namespace vcl;
    const TRect client = GetClientRect();
    const int W = std::max(1, int(client.right)), H = std::max(1, int(client.bottom));
    // Everything is drawn into a bitmap and copied in one go at the end, which together with the
    // suppressed background erase keeps the grid from flickering.
    auto B = std::make_unique<TBitmap>();
    B->SetSize(W, H);
    TCanvas* c = B->Canvas;
    c->SetFont(GetFont());
    c->Brush->Style = bsSolid;
    c->Brush->Color = TColor(clBtnFace);
    c->FillRect(TRect { 0, 0, W, H });
    const int split = Split();
    const int th = c->TextHeight("Wg");
    const auto line = [&](TColor colour, int x1, int y1, int x2, int y2) {
        c->Pen->Color = colour;
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    // One row more than fits, for the part of a row at the lower edge. A height of 100 holds 6
    // full rows, and the seventh is painted in the remaining 4 pixels.
    const int last = std::min(int(FVisible.size()), FTop + VisibleRows() + 1);
    for (int i = FTop; i < last; ++i) {
        const TInspectorRow* row = FVisible[std::size_t(i)];
        const int y = (i - FTop) * kRowHeight;
        const int ty = y + (kRowHeight - 1 - th) / 2;
        const bool selected = i == FSelected;
        // Name cell.
        const int nameX = 14 + row->level * kIndent;
        if (selected) {
            c->Brush->Color = TColor(clHighlight);
            c->FillRect(TRect { nameX - 2, y, split - 1, y + kRowHeight - 1 });
        }
        c->Brush->Style = bsClear;
        c->Font->Color = TColor(selected ? clHighlightText : clBtnText);
        c->TextRect(TRect { nameX, y, split - 2, y + kRowHeight - 1 }, nameX, ty, row->name);
        if (row->Expandable()) {
            const TRect e = ExpanderRect(i);
            c->Brush->Style = bsSolid;
            c->Brush->Color = TColor(clWindow);
            c->Pen->Color = TColor(clBtnShadow);
            c->Rectangle(e);
            const int cx = e.left + 4, cy = e.top + 4;
            line(TColor(clWindowText), e.left + 2, cy, e.right - 2, cy);
            // The horizontal stroke alone is a minus; the vertical one makes it a plus on a
            // collapsed row.
            if (!row->expanded) line(TColor(clWindowText), cx, e.top + 2, cx, e.bottom - 2);
        }
        // Value cell.
        TRect v = ValueRect(i);
        if (selected) {
            c->Brush->Style = bsSolid;
            c->Brush->Color = TColor(clWindow);
            c->FillRect(v);
        }
        c->Brush->Style = bsClear;
        c->Font->Color = TColor(row->ReadOnly() ? clGrayText : clNavy);
        c->TextRect(TRect { v.left + 2, v.top, v.right, v.bottom }, v.left + 2, ty, row->text);
        if (selected && (row->HasList() || row->HasDialog())) {
            TRect b = ButtonRect(i);
            c->Brush->Style = bsSolid;
            c->Brush->Color = TColor(clBtnFace);
            c->FillRect(b);
            RECT edge = b;
            DrawEdge(c->Handle, &edge, EDGE_RAISED, BF_RECT);
            c->Brush->Color = TColor(clBtnText);
            c->Pen->Color = TColor(clBtnText);
            const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
            if (row->HasDialog()) {
                // Three dots of 2 by 2 pixels, centred at offsets -3, 0 and 3. A row with both a
                // dialog and a list gets the dots, and MouseDown opens the dialog for it.
                for (int k = -3; k <= 3; k += 3)
                    c->FillRect(TRect { mx + k - 1, my + 2, mx + k + 1, my + 4 });
            } else {
                // A downward arrow of four lines, 7, 5, 3 and 1 pixels wide, as LineTo leaves out
                // its end point.
                for (int k = 0; k < 4; ++k)
                    line(TColor(clBtnText), mx - 3 + k, my - 1 + k, mx + 4 - k, my - 1 + k);
            }
        }
        // Grid lines.
        line(TColor(clBtnShadow), 0, y + kRowHeight - 1, W, y + kRowHeight - 1);
    }
    const int bottom = std::min(H, (last - FTop) * kRowHeight);
    line(TColor(clBtnShadow), split - 1, 0, split - 1, bottom);
    line(TColor(clBtnHighlight), split, 0, split, bottom);
    GetCanvas()->Draw(0, 0, B.get());
}

// Applies the edit, closes the list and moves the selection; index may lie outside the rows and is
// clamped. With keepEdit an open edit is opened again on the new row, which is how the arrow keys
// move through values while typing.
void TInspectorGrid::Select(int index, bool keepEdit)
{
    const bool wasEditing = FEdit->Visible;
    // Applying may rebuild the rows, so this comes before the index is clamped against FVisible.
    EditDone();
    CloseDropDown();
    if (FVisible.empty()) index = -1;
    else index = std::clamp(index, 0, int(FVisible.size()) - 1);
    if (index != FSelected) HideEdit();
    FSelected = index;
    if (index >= 0) MakeVisible(index);
    if (keepEdit && wasEditing) ShowEdit(true);
    Invalidate();
}

bool TInspectorGrid::SelectPath(const std::string& path)
{
    std::vector<TInspectorRow*> chain;
    TInspectorRow* row = FindPath(FRows[FPage], path, &chain);
    if (!row) return false;
    bool changed = false;
    // A row can be selected only if it is visible, so its ancestors are opened; the row itself
    // keeps its own state.
    for (TInspectorRow* r : chain)
        if (r != row && !r->expanded) r->expanded = changed = true;
    if (changed) Relayout();
    const auto it = std::find(FVisible.begin(), FVisible.end(), row);
    Select(int(it - FVisible.begin()), false);
    return true;
}

void TInspectorGrid::SetExpanded(TInspectorRow* row, bool expanded)
{
    if (!row->Expandable() || row->expanded == expanded) return;
    // Taken before Relayout, which renumbers the rows and may clamp FSelected. The pointer stays
    // good, as expanding creates and frees no rows.
    TInspectorRow* selected = SelectedRow();
    HideEdit();
    row->expanded = expanded;
    Relayout();
    // The selection stays on its row, or moves to the collapsed one that hid it.
    auto it = std::find(FVisible.begin(), FVisible.end(), selected);
    // Collapsing "Font" while "Font.Size" is selected leaves that row out of FVisible, and the
    // selection goes to "Font".
    if (it == FVisible.end()) it = std::find(FVisible.begin(), FVisible.end(), row);
    FSelected = selected && it != FVisible.end() ? int(it - FVisible.begin()) : FSelected;
    Invalidate();
}

// The one way an editor's action is run. It holds FBusy during the call, puts a refusal on the
// error line and rereads the rows either way. The rows may have been replaced when it returns, so
// callers must look theirs up again before using them.
bool TInspectorGrid::RunEditor(const std::function<void()>& action)
{
    bool ok = false;
    const int before = FInspector->FProbe.count;
    ++FBusy;
    try {
        action();
        ok = true;
    } catch (const std::exception& e) {
        FInspector->ShowError(e.what());
    }
    --FBusy;
    // Rows that were replaced meanwhile are freed only here, after the action has returned from
    // their editors.
    if (FBusy == 0) FRetired.clear();
    if (ok) FInspector->ChangedByEditor(FInspector->FProbe.count != before);
    else RefreshValues();
    return ok;
}

bool TInspectorGrid::Apply(TInspectorRow* row, const std::string& text)
{
    return RunEditor([&] { row->editor->SetValueChecked(text); });
}

bool TInspectorGrid::OpenDialog(TInspectorRow* row)
{
    return RunEditor([&] { row->editor->Edit(); });
}

// What a double click on the value does: an event without a handler gets one, a property with a
// dialog or a list runs its editor's Edit, and others are left alone. The result is false if
// nothing was done or the editor refused.
bool TInspectorGrid::Activate(TInspectorRow* row)
{
    if (row->IsEvent()) {
        // An empty text alone is not enough, since it is also what disagreeing components show.
        // Those, and events that already have a handler, are left as they are.
        if (!row->text.empty() || !row->shown) return false;
        const auto* c = dynamic_cast<const TComponent*>(row->editor->GetComponent(0));
        std::string event = row->name;
        // "OnClick" of Button1 gives the handler name "Button1Click". With several components the
        // name of the first is used for the handler of them all.
        if (event.size() > 2 && vcl::SameText(event.substr(0, 2), "On")) event.erase(0, 2);
        return Apply(row, (c ? c->GetName() : std::string()) + event);
    }
    if (row->ReadOnly()) {
        FInspector->ShowError("Property " + row->name + " is read-only");
        return false;
    }
    if (!row->HasDialog() && !row->HasList()) return false;
    return OpenDialog(row);
}

void TInspectorGrid::ShowEdit(bool focus)
{
    TInspectorRow* row = SelectedRow();
    if (!row || row->Locked()) {
        HideEdit();
        return;
    }
    // The path is set before PlaceEdit, which does nothing while it is empty.
    FEditPath = row->path;
    FEditPage = FPage;
    FEditOriginal = row->text;
    SetEditText(row->text);
    PlaceEdit();
    FEdit->Visible = true;
    FEdit->SelectAll();
    if (focus && FEdit->CanFocus()) FEdit->SetFocus();
}

void TInspectorGrid::HideEdit()
{
    if (!FEdit->Visible) return;
    const bool hadFocus = FEdit->Focused();
    // Hiding a focused edit makes it lose the focus, which calls EditDone. With the path cleared
    // first that call does nothing, so an unapplied text is dropped here.
    FEditPath.clear();
    FEdit->Visible = false;
    if (hadFocus && CanFocus()) SetFocus();
}

void TInspectorGrid::PlaceEdit()
{
    if (FEditPath.empty()) return;
    const TInspectorRow* row = SelectedRow();
    if (!row || row->path != FEditPath || FSelected < FTop || FSelected >= FTop + VisibleRows()) {
        // A row scrolled out of view moves the edit above the client area instead of hiding it, so
        // the focus and the typed text survive until the row comes back.
        FEdit->SetBounds(0, -kRowHeight * 2, 1, 1);
        return;
    }
    vcl::TRect r = ValueRect(FSelected);
    if (row->HasList() || row->HasDialog()) r.right -= kButtonWidth;
    FEdit->SetBounds(r.left + 1, r.top + 1, std::max(1, int(r.right - r.left) - 1), std::max(1, kRowHeight - 2));
}

// Applies the typed text if it differs from the value the edit started with. It is called from
// many places, often twice for one action, and relies on FEditOriginal to make the repeats
// harmless.
void TInspectorGrid::EditDone()
{
    // Focus leaves the edit while the windows go as well: nothing is applied then.
    if (!FEdit->Visible || FEditPath.empty() || FBusy > 0 || Destroying() || FInspector->Destroying()) return;
    const std::string text = FEdit->Text.get();
    if (text == FEditOriginal) return;
    TInspectorRow* row = FindPath(FRows[FEditPage], FEditPath);
    if (!row) return;
    // Set before Apply, as an error or a dialog may take the focus and come back here. It also
    // makes the text count as unchanged, so the refresh after a refusal puts the real value back
    // into the edit.
    FEditOriginal = text; // applied or refused: asked once
    Apply(row, text);
    // Looked up again because Apply may have rebuilt the rows. If the edit was closed meanwhile,
    // the path is empty and no row is found.
    if (TInspectorRow* now = FindPath(FRows[FEditPage], FEditPath)) {
        FEditOriginal = now->text;
        if (FEdit->Visible && FEdit->Text.get() != now->text) SetEditText(now->text);
    }
}

void TInspectorGrid::SetEditText(const std::string& text)
{
    FSettingEdit = true;
    FEdit->Text = text;
    FSettingEdit = false;
}

void TInspectorGrid::EditChanged()
{
    const TInspectorRow* row = SelectedRow();
    if (row && row->path == FEditPath && row->attrs.Contains(designtime::paAutoUpdate)) EditDone();
}

void TInspectorGrid::EditRevert()
{
    SetEditText(FEditOriginal);
    FEdit->SelectAll();
    CloseDropDown();
}

bool TInspectorGrid::SecondClick()
{
    if (!FOpenedByClick) return false;
    FOpenedByClick = false;
    POINT p {};
    GetCursorPos(&p);
    const int dx = std::max(1, GetSystemMetrics(SM_CXDOUBLECLK) / 2);
    const int dy = std::max(1, GetSystemMetrics(SM_CYDOUBLECLK) / 2);
    // The times are subtracted as unsigned numbers, so the result holds when the message clock
    // wraps between the clicks: 0x10 - 0xFFFFFFF0 is 32 milliseconds. The distance is half the
    // system's double-click rectangle to either side.
    return GetMessageTime() - FOpenTime <= GetDoubleClickTime() && std::abs(p.x - FOpenPos.x) <= dx
        && std::abs(p.y - FOpenPos.y) <= dy;
}

void TInspectorGrid::EditDblClick()
{
    if (TInspectorRow* row = SelectedRow()) {
        EditDone();
        // The row is fetched anew, as applying the text may have replaced it.
        if ((row = SelectedRow())) Activate(row);
    }
}

void TInspectorGrid::EditKey(WORD& key, vcl::TShiftState shift)
{
    // A key between two clicks means that they are no double click.
    FOpenedByClick = false;
    const bool alt = shift.Contains(vcl::ssAlt);
    switch (key) {
    case VK_RETURN:
        EditDone();
        FEdit->SelectAll();
        key = 0;
        break;
    case VK_ESCAPE:
        EditRevert();
        key = 0;
        break;
    case VK_F4:
        DropDown();
        key = 0;
        break;
    case VK_UP:
    case VK_DOWN:
        if (alt && key == VK_DOWN) {
            DropDown();
        } else {
            // Select clamps the index, so the first and last rows need no test here.
            Select(FSelected + (key == VK_UP ? -1 : 1), true);
        }
        key = 0;
        break;
    default:
        break;
    }
}

// Shows the values of the selected row in the list. The typed text is applied first, so the list
// marks the current value, and the row is then fetched again since that may have replaced it.
void TInspectorGrid::DropDown()
{
    TInspectorRow* row = SelectedRow();
    if (!row || !row->HasList()) return;
    EditDone();
    if (!(row = SelectedRow())) return;
    std::vector<std::string> values;
    try {
        row->editor->GetValues([&](const std::string& v) { values.push_back(v); });
    } catch (const std::exception& e) {
        FInspector->ShowError(e.what());
        return;
    }
    if (row->attrs.Contains(designtime::paSortList))
        std::stable_sort(values.begin(), values.end(),
            [](const std::string& a, const std::string& b) { return vcl::CompareText(a, b) < 0; });
    if (values.empty()) return;
    FList->Items->Clear();
    for (const std::string& v : values)
        FList->Items->Add(v);
    // A text that is not among the values, such as the blank of disagreeing components, leaves the
    // list without a marked item.
    FList->ItemIndex = FList->Items->IndexOf(row->text);
    const int h = std::min(kDropRows, int(values.size())) * FList->ItemHeight + 4;
    const vcl::TRect v = ValueRect(FSelected);
    int top = v.bottom + 1;
    // The list is a child of the grid and is cut off at its edges. It goes above the row if it
    // does not fit below and there is room above; otherwise it stays below.
    if (top + h > int(GetClientRect().bottom) && v.top - h >= 0) top = v.top - h;
    FList->SetBounds(v.left, top, v.right - v.left, h);
    FListRow = row;
    FList->Visible = true;
    FList->BringToFront();
    if (FList->CanFocus()) FList->SetFocus();
}

void TInspectorGrid::CloseDropDown()
{
    if (!FList->Visible) return;
    FListRow = nullptr;
    FList->Visible = false;
    if (FEdit->Visible && FEdit->CanFocus())
        FEdit->SetFocus();
    else if (CanFocus())
        SetFocus();
}

void TInspectorGrid::ListPicked()
{
    // Row and index are read before the list is closed, because CloseDropDown clears FListRow.
    TInspectorRow* row = FListRow;
    const int index = FList->ItemIndex;
    if (!row || index < 0) {
        CloseDropDown();
        return;
    }
    const std::string value = FList->Items->Strings[index];
    CloseDropDown();
    // The pointer is only compared, not followed, until it is known to be the selected row still.
    if (row != SelectedRow()) return;
    // Copied now, since Apply may replace the row it belongs to.
    const std::string path = row->path;
    Apply(row, value);
    if (FEdit->Visible)
        if (TInspectorRow* now = FindPath(FRows[FPage], path)) {
            FEditOriginal = now->text;
            SetEditText(now->text);
        }
}

void TInspectorGrid::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
{
    vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
    FOpenedByClick = false;
    if (Button != vcl::mbLeft) return;
    if (CanFocus() && !FEdit->Focused()) SetFocus();
    const int index = FTop + Y / kRowHeight;
    if (Y < 0 || index >= int(FVisible.size())) return;
    TInspectorRow* row = FVisible[std::size_t(index)];
    const vcl::TRect e = ExpanderRect(index);
    if (row->Expandable() && X >= e.left - 2 && X < e.right + 2) {
        Select(index, false);
        SetExpanded(row, !row->expanded);
        return;
    }
    // The button is painted on the selected row only, so a press there counts as a button press
    // only if the row was selected before. On another row the same spot selects it and opens the
    // edit.
    const bool sameRow = index == FSelected;
    Select(index, false);
    if (X <= Split()) return;
    // Select may have applied a text and rebuilt the rows, so the row from before must not be used
    // further.
    if (!(row = SelectedRow())) return;
    const vcl::TRect b = ButtonRect(index);
    if (sameRow && (row->HasList() || row->HasDialog()) && X >= b.left) {
        if (row->HasDialog())
            OpenDialog(row);
        else
            DropDown();
        return;
    }
    ShowEdit(true);
    // A locked row opens no edit, and then there is no first click for SecondClick to complete.
    FOpenedByClick = FEdit->Visible;
    FOpenTime = GetMessageTime();
    GetCursorPos(&FOpenPos);
}

void TInspectorGrid::DblClick()
{
    vcl::TCustomControl::DblClick();
    TInspectorRow* row = SelectedRow();
    if (!row) return;
    POINT p {};
    GetCursorPos(&p);
    ::ScreenToClient(GetHandle(), &p);
    if (p.x <= Split()) {
        if (row->Expandable()) SetExpanded(row, !row->expanded);
        return;
    }
    Activate(row);
}

void TInspectorGrid::KeyDown(WORD& Key, vcl::TShiftState Shift)
{
    switch (Key) {
    case VK_UP: Select(FSelected - 1, false); break;
    case VK_DOWN: Select(FSelected + 1, false); break;
    case VK_PRIOR: Select(FSelected - VisibleRows(), false); break;
    case VK_NEXT: Select(FSelected + VisibleRows(), false); break;
    case VK_HOME: Select(0, false); break;
    case VK_END: Select(int(FVisible.size()) - 1, false); break;
    case VK_RETURN: ShowEdit(true); break;
    case VK_ADD:
    case VK_RIGHT:
        if (TInspectorRow* r = SelectedRow()) SetExpanded(r, true);
        break;
    case VK_SUBTRACT:
    case VK_LEFT:
        if (TInspectorRow* r = SelectedRow()) SetExpanded(r, false);
        break;
    // Keys not used by the grid return here, so that only the used ones are set to 0 below.
    default: vcl::TCustomControl::KeyDown(Key, Shift); return;
    }
    Key = 0;
}

void TInspectorGrid::WMVScroll(vcl::TMessage& Message)
{
    const int page = VisibleRows();
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: SetTop(FTop - 1); break;
    case SB_LINEDOWN: SetTop(FTop + 1); break;
    case SB_PAGEUP: SetTop(FTop - page); break;
    case SB_PAGEDOWN: SetTop(FTop + page); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(int(FVisible.size())); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
        int pos = HIWORD(Message.WParam);
        // The message carries just 16 bits of the position; the scroll info holds the full value
        // while the thumb is dragged.
        if (HandleAllocated() && GetScrollInfo(GetHandle(), SB_VERT, &si)) pos = si.nTrackPos;
        SetTop(pos);
        break;
    }
    default: break;
    }
    Message.Result = 0;
}

void TInspectorGrid::WMMouseWheel(vcl::TMessage& Message)
{
    const int delta = short(HIWORD(Message.WParam));
    // One notch of 120 scrolls three rows. Turning the wheel away from the user gives a positive
    // delta and a smaller top.
    SetTop(FTop - delta / 40);
    Message.Result = 0;
}

// ---- 4. the inspector ----------------------------------------------------------------

TObjectInspector::TObjectInspector(
    TComponent* owner, const designtime::TDesignRegistry& registry, designtime::IFormDesigner* designer)
    : vcl::TCustomControl(owner)
    , FRegistry(registry)
{
    // Calls the editors make on their designer go to FProbe, which is given the real designer as
    // its target.
    FProbe.target = designer;
    Width = 220;
    Height = 320;
    FError = new vcl::TLabel(this);
    FError->Parent = this;
    FError->Align = vcl::alBottom;
    FError->WordWrap = true;
    FError->Font->Color = TColor(clMaroon);
    FError->Visible = false;
    FTabs = new vcl::TTabControl(this);
    FTabs->Align = vcl::alClient;
    FTabs->OnChange = [this](TObject*) { FGrid->SetPage(FTabs->TabIndex); };
    FGrid = new TInspectorGrid(this);
    FGrid->SetAlign(vcl::alClient);
}

void TObjectInspector::CreateWnd()
{
    vcl::TCustomControl::CreateWnd();
    // The tab control makes its window as soon as it has tabs, so it gets them (and its
    // parent) only once this window exists.
    if (!FTabs->GetParent()) {
        FTabs->Parent = this;
        FGrid->Parent = FTabs;
    }
    if (FTabs->Tabs->Count.get() == 0) {
        FTabs->Tabs->Add("Properties");
        FTabs->Tabs->Add("Events");
    }
    FTabs->TabIndex = FGrid->Page();
}

TObjectInspector::~TObjectInspector()
{
    // The components may outlive the inspector and must not notify it once it is gone.
    for (TComponent* c : FSelection)
        c->RemoveFreeNotification(this);
}

// Takes the components to edit, skipping null pointers and repeats and keeping the order, so the
// first one given supplies the property list. It clears the error line even if applying the old
// text has just set it.
void TObjectInspector::SetSelection(const std::vector<TComponent*>& selection)
{
    // A text typed for the old selection is applied to it first.
    FGrid->EditDone();
    std::vector<TComponent*> next;
    for (TComponent* c : selection)
        if (c && std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
    for (TComponent* c : FSelection)
        if (std::find(next.begin(), next.end(), c) == next.end()) c->RemoveFreeNotification(this);
    for (TComponent* c : next)
        c->FreeNotification(this);
    FSelection = std::move(next);
    FLastError.clear();
    FError->Visible = false;
    FGrid->Rebuild(FSelection);
}

void TObjectInspector::Notification(TComponent* AComponent, vcl::TOperation Operation)
{
    vcl::TCustomControl::Notification(AComponent, Operation);
    if (Operation != vcl::opRemove) return;
    const auto it = std::find(FSelection.begin(), FSelection.end(), AComponent);
    if (it == FSelection.end()) return;
    FSelection.erase(it);
    // The rows' editors refer to the removed component, so the rows are rebuilt from those that
    // remain, at once and not at the next refresh. While the inspector itself is being destroyed
    // the grid is left alone.
    if (!Destroying()) FGrid->Rebuild(FSelection);
}

void TObjectInspector::RefreshValues()
{
    FGrid->RefreshValues();
}

void TObjectInspector::ShowError(const std::string& message)
{
    FLastError = message.empty() ? std::string("The value was refused") : message;
    FError->Caption = FLastError;
    FError->Visible = true;
}

// Called after an action that succeeded. The rows are refreshed before OnModified runs, so its
// handler sees the new texts.
void TObjectInspector::ChangedByEditor(bool modified)
{
    FLastError.clear();
    FError->Visible = false;
    FGrid->RefreshValues();
    if (modified && OnModified) OnModified(this);
}

// Sets a row's value as if it had been typed, switching to its page and opening its ancestors.
// False means that there is no such row or that the editor refused the text.
bool TObjectInspector::SetRowText(const std::string& name, const std::string& text, bool events)
{
    SetActivePage(events ? 1 : 0);
    if (!FGrid->SelectPath(name)) return false;
    TInspectorRow* row = FGrid->SelectedRow();
    if (!row) return false;
    FLastError.clear();
    return FGrid->Apply(row, text);
}

std::string TObjectInspector::RowText(const std::string& name, bool events) const
{
    const TInspectorRow* row = FindPath(FGrid->Rows(events ? 1 : 0), name);
    return row ? row->text : std::string();
}

// Gives full paths such as "Font.Size" in display order, and the sub-rows of expanded rows only.
std::vector<std::string> TObjectInspector::RowNames(bool events) const
{
    std::vector<TInspectorRow*> rows;
    Flatten(FGrid->Rows(events ? 1 : 0), rows);
    std::vector<std::string> names;
    for (const TInspectorRow* r : rows)
        names.push_back(r->path);
    return names;
}

bool TObjectInspector::SetRowExpanded(const std::string& name, bool expanded, bool events)
{
    SetActivePage(events ? 1 : 0);
    TInspectorRow* row = FindPath(FGrid->Rows(events ? 1 : 0), name);
    if (!row || !row->Expandable()) return false;
    // Selecting the row also opens its ancestors, without which the expanded children would stay
    // hidden. Collapsing does not move to the row first.
    if (expanded) FGrid->SelectPath(name);
    FGrid->SetExpanded(row, expanded);
    return true;
}

bool TObjectInspector::RowReadOnly(const std::string& name, bool events) const
{
    const TInspectorRow* row = FindPath(FGrid->Rows(events ? 1 : 0), name);
    return row && row->ReadOnly();
}

bool TObjectInspector::ActivateRow(const std::string& name, bool events)
{
    SetActivePage(events ? 1 : 0);
    if (!FGrid->SelectPath(name)) return false;
    TInspectorRow* row = FGrid->SelectedRow();
    return row && FGrid->Activate(row);
}

vcl::TCustomControl* TObjectInspector::Grid() const
{
    return FGrid;
}

vcl::TEdit* TObjectInspector::InplaceEdit() const
{
    return FGrid->Edit();
}

vcl::TListBox* TObjectInspector::DropList() const
{
    return FGrid->List();
}

int TObjectInspector::ActivePage() const
{
    return FGrid->Page();
}

void TObjectInspector::SetActivePage(int page)
{
    page = std::clamp(page, 0, 1);
    if (FTabs->TabIndex != page) FTabs->TabIndex = page;
    // The grid is switched here as well, so the result does not depend on the tab control raising
    // OnChange. If it did, the page is already right and this returns at once.
    FGrid->SetPage(page);
}

} // namespace designer
