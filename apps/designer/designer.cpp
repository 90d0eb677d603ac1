// The designer's windows and commands. Sections: 1 building the windows, 2 the menu,
// 3 the File commands, 4 tool services.
#include "apps/designer/designer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "apps/designer/dialogs.h"
#include "apps/designer/propgrid.h"
#include "apps/designer/palette.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/formreader.h"

using namespace vcl;

namespace designer {

// Ties TAppBuilder to the class registration declared in the header, because the package finds the
// main window by its class.
VCL_IMPLEMENT_CLASS(TAppBuilder);

namespace {

// Builds an item without an owner and hangs it under parent. An empty name leaves it unnamed, as
// for the separators and the experts' commands. The item is returned so the caller can nest
// further items under it or change its state.
TMenuItem* NewItem(TMenuItem* parent, const std::string& name, const std::string& caption,
    TShortCut shortCut = scNone, TNotifyEvent onClick = {})
{
    auto* item = new TMenuItem(nullptr);
    if (!name.empty()) item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->OnClick = std::move(onClick);
    parent->Add(item);
    return item;
}

// Tests the item itself before its children, so with duplicate names the first match in menu order
// wins. The recursion ends at items without children.
TMenuItem* FindNamed(TMenuItem* item, const std::string& name)
{
    if (item->GetName() == name) return item;
    for (int i = 0; i < item->GetCount(); ++i)
        if (TMenuItem* found = FindNamed(item->GetItem(i), name)) return found;
    return nullptr;
}

// The inspector's window: the main menu's shortcuts work there too, except while a
// text is being typed (the edit keeps Ctrl+Z, Ctrl+A and the like).
class TInspectorWindow : public TForm {
public:
    TInspectorWindow(TMainMenu* menu)
        : TForm(nullptr)
        , menu_(menu)
    {
    }
    bool IsShortCut(WORD key, TShiftState shift) override
    {
        // False leaves the key to the edit. With no control focused the cast gives nullptr and the
        // menu gets its chance.
        if (dynamic_cast<TCustomEdit*>(GetFocusedControl())) return false;
        return menu_->IsShortCut(ShortCut(key, shift));
    }

private:
    TMainMenu* menu_;
};

} // namespace

// ---- 1. building the windows -------------------------------------------------------

TDesigner::TDesigner(const std::string& file)
    : surface_(designtime::DesignRegistry())
{
    // Defaults for the three questions. The menu handlers reach them through this when a command
    // runs, so a replacement set after construction takes effect at once.
    AskSave = [](const std::string& name) { return AskSaveChanges(name); };
    AskFile = [](bool save, const std::string& start) { return AskFileName(save, start); };
    ShowError = [](const std::string& message) {
        std::fprintf(stderr, "designer: %s\n", message.c_str());
        ShowMessageBox("Designer", message);
    };

    main_ = new TAppBuilder(nullptr);
    main_->Caption = "Designer";
    main_->SetBounds(0, 0, 820, 100);
    menu_ = new TMainMenu(main_);
    // Must come before AddExpertItems, which looks up the Help menu built here.
    BuildMenu();
    main_->SetMenu(menu_);
    // A false answer from ConfirmDiscard (cancelled, or a save that failed) keeps the window open.
    main_->OnCloseQuery = [this](TObject*, bool& canClose) { canClose = ConfirmDiscard(); };
    // The designer's windows are not the application's forms: closing the main
    // window ends the program.
    main_->OnClose = [](TObject*, TCloseAction&) { Application->Terminate(); };
    // The package looks the main window up by its class while it registers.
    main_->HandleNeeded();

    // Set before Register, so that code run during registration can already reach the main menu,
    // which is complete by now except for the experts' items.
    designtime::SetToolServices(this);
    designtime::TDesignRegistry& registry = designtime::DesignRegistry();
    // The registry is shared by the whole process. Emptying it first keeps earlier entries from
    // mixing with those Register adds.
    registry.Clear();
    report_ = designtime::Register(registry);
    // The experts and the palette pages below are read from the registry, so both steps have to
    // follow Register.
    AddExpertItems();

    palette_ = new TPalette(main_, registry.Pages());
    palette_->ShowPage(0);
    palette_->OnPick = [this](const TClass* cls) { surface_.SetDropClass(cls); };

    inspectorForm_ = new TInspectorWindow(menu_);
    inspectorForm_->Caption = "Object Inspector";
    inspectorForm_->SetBounds(0, 130, 230, 700);
    // The inspector cannot be closed on its own. It stays until the destructor frees it.
    inspectorForm_->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
    inspector_ = new TObjectInspector(inspectorForm_, registry, &surface_);
    inspector_->SetAlign(alClient);
    inspector_->SetParent(inspectorForm_);
    // An edit in the inspector is reported to the surface, whose own OnModified handler below
    // refreshes the values and the caption.
    inspector_->OnModified = [this](TObject*) { surface_.Modified(); };

    surface_.OnSelectionChanged = [this] { SelectionChanged(); };
    surface_.OnModified = [this] {
        inspector_->RefreshValues();
        UpdateCaption();
    };
    surface_.OnFormChanged = [this] { UpdateCaption(); };
    // Raises the picked palette button after a drop, so one pick does not go on placing
    // components.
    surface_.OnDropped = [this] { palette_->Pick(nullptr); };
    surface_.OnShortCut = [this](WORD key, TShiftState shift) { return menu_->IsShortCut(ShortCut(key, shift)); };
    surface_.OnAccel = [this](WORD charCode) { return main_->MenuAccel(charCode); };

    std::error_code ec;
    // The name is kept even when the file does not exist, so the first Save writes there without
    // asking. Only a file that fails to load clears it again, and Save then asks for a path.
    file_ = file;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        try {
            surface_.LoadText(ReadFormFileText(file));
        } catch (const std::exception& e) {
            // A file that does not read is not overwritten by the next Save.
            std::fprintf(stderr, "designer: %s: %s\n", file.c_str(), e.what());
            surface_.NewForm();
            file_.clear();
        }
    } else {
        surface_.NewForm();
    }
    UpdateCaption();
}

// Takes things apart in dependency order. The surface is a member and is destroyed after this
// body, when the inspector and the main window are already gone, so the callbacks that reach them
// are unhooked first.
TDesigner::~TDesigner()
{
    surface_.OnSelectionChanged = nullptr;
    surface_.OnModified = nullptr;
    surface_.OnFormChanged = nullptr;
    // The inspector holds plain pointers to the selected components, so it lets go of them while
    // they still exist.
    inspector_->SetSelection({});
    // The experts' menu items go with the registry, before the menu.
    designtime::DesignRegistry().Clear();
    designtime::SetToolServices(nullptr);
    // Freed before the main window, because the inspector's window keeps a pointer to the menu
    // that the main window owns.
    inspectorForm_->Free();
    main_->Free();
}

void TDesigner::Show()
{
    main_->Show();
    inspectorForm_->Show();
    if (surface_.Form()) surface_.Form()->Show();
}

// With nothing selected the inspector shows the form itself, so its properties can be edited
// without selecting it.
void TDesigner::SelectionChanged()
{
    if (!inspector_) return;
    const auto& sel = surface_.Selection();
    if (sel.empty() && surface_.Form())
        inspector_->SetSelection({ surface_.Form() });
    else
        inspector_->SetSelection(sel);
}

// Shows the file name without its folder, and a star while there are unsaved changes:
// "/forms/main.vfm" gives "Designer - main.vfm *" when dirty, and no file gives "Designer -
// Unnamed".
void TDesigner::UpdateCaption()
{
    std::string name = file_.empty() ? "Unnamed" : std::filesystem::path(file_).filename().string();
    main_->Caption = "Designer - " + name + (surface_.Dirty() ? " *" : "");
}

// ---- 2. the menu -------------------------------------------------------------------

void TDesigner::BuildMenu()
{
    TMenuItem* root = menu_->GetItems();
    TMenuItem* file = NewItem(root, "FileMenu", "&File");
    NewItem(file, "FileNewItem", "&New", ShortCut('N', { ssCtrl }), [this](TObject*) { New(); });
    NewItem(file, "FileOpenItem", "&Open...", ShortCut('O', { ssCtrl }), [this](TObject*) {
        // AskFile starts from the current file. An empty answer means cancelled, and the form is
        // left alone. Open itself asks about unsaved changes, after the path is chosen.
        std::string path = AskFile(false, file_);
        if (!path.empty()) Open(path);
    });
    NewItem(file, "FileSaveItem", "&Save", ShortCut('S', { ssCtrl }), [this](TObject*) { Save(); });
    NewItem(file, "FileSaveAsItem", "Save &As...", scNone, [this](TObject*) {
        std::string path = AskFile(true, file_);
        if (!path.empty()) SaveAs(path);
    });
    NewItem(file, "", "-");
    NewItem(file, "FileExitItem", "E&xit", scNone, [this](TObject*) { Exit(); });

    TMenuItem* edit = NewItem(root, "EditMenu", "&Edit");
    NewItem(edit, "EditUndoItem", "&Undo", ShortCut('Z', { ssCtrl }), [this](TObject*) { surface_.Undo(); });
    NewItem(edit, "", "-");
    NewItem(edit, "EditDeleteItem", "&Delete", scNone, [this](TObject*) { surface_.DeleteSelection(); });
    NewItem(edit, "EditSelectAllItem", "Select &All", ShortCut('A', { ssCtrl }),
        [this](TObject*) { surface_.SelectAll(); });

    TMenuItem* component = NewItem(root, "ComponentMenu", "&Component");
    // Any registered component class, also one the palette does not show.
    NewItem(component, "ComponentNewItem", "&New Component...", scNone, [this](TObject*) {
        std::string name = AskText("New Component", "Class name:", "TPanel");
        if (name.empty()) return;
        const TClass* cls = GetClass(name);
        // The name must belong to a registered class that is a component, is not a form, and can
        // be created. "TForm" is refused by the third test, an unknown name by the first.
        if (!cls || !cls->InheritsFrom<TComponent>() || cls->InheritsFrom<TCustomForm>() || !cls->CanCreate()) {
            ShowError("No component class is named " + name);
            return;
        }
        // The order matters: when a button is down, Pick(nullptr) calls OnPick, which sets the
        // drop class to nullptr. Done after SetDropClass, it would wipe out the class just chosen.
        palette_->Pick(nullptr);
        surface_.SetDropClass(cls);
    });

    NewItem(root, "HelpMenu", "&Help");
}

// The standard experts' commands, in registration order, at the end of the Help menu.
void TDesigner::AddExpertItems()
{
    TMenuItem* help = MenuItem("HelpMenu");
    for (const auto& expert : designtime::DesignRegistry().Experts()) {
        if (expert->GetStyle() != designtime::esStandard) continue;
        // The handler keeps this plain pointer while the registry holds the expert, so the item
        // must not be used after the registry is cleared.
        designtime::TIExpert* e = expert.get();
        TMenuItem* item = NewItem(help, "", e->GetMenuText(), scNone, [this, e](TObject*) {
            // An expert's failure is shown as a message instead of leaving the menu's click
            // handler as an exception.
            try {
                e->Execute();
            } catch (const std::exception& ex) {
                ShowError(ex.what());
            }
        });
        // The state is read once, here. An expert that changes it later does not alter the item.
        item->SetEnabled(e->GetState().Contains(designtime::esEnabled));
    }
}

TMenuItem* TDesigner::MenuItem(const std::string& name) const
{
    return FindNamed(menu_->GetItems(), name);
}

// ---- 3. the File commands ----------------------------------------------------------

bool TDesigner::ConfirmDiscard()
{
    if (!surface_.Dirty()) return true;
    switch (AskSave(file_.empty() ? "Unnamed" : file_)) {
    // A Save that is cancelled at the file dialog or fails to write gives false, so the unsaved
    // form is not lost.
    case mrYes: return Save();
    case mrNo: return true;
    // Cancel, and any result other than Yes or No, keeps the form.
    default: return false;
    }
}

bool TDesigner::New()
{
    if (!ConfirmDiscard()) return false;
    surface_.NewForm();
    // Without a name the next Save asks for a path instead of writing over the previous form's
    // file.
    file_.clear();
    UpdateCaption();
    return true;
}

bool TDesigner::Open(const std::string& path)
{
    if (!ConfirmDiscard()) return false;
    try {
        // Reading or loading may throw. The file name changes only after both succeed, so after an
        // error a Save does not go to the path that failed.
        surface_.LoadText(ReadFormFileText(path));
    } catch (const std::exception& e) {
        ShowError(path + ": " + e.what());
        return false;
    }
    file_ = path;
    UpdateCaption();
    return true;
}

bool TDesigner::Save()
{
    if (file_.empty()) {
        std::string path = AskFile(true, {});
        // An empty path means the dialog was cancelled, which counts as not saved. ConfirmDiscard
        // relies on that.
        return !path.empty() && SaveAs(path);
    }
    return WriteFile(file_);
}

bool TDesigner::SaveAs(const std::string& path)
{
    if (!WriteFile(path)) return false;
    // The new name is taken only after the write succeeded. WriteFile has already set the caption,
    // but with the old name, so it is updated again.
    file_ = path;
    UpdateCaption();
    return true;
}

// Written beside the file first and renamed over it, so a failed write leaves the
// old file whole.
bool TDesigner::WriteFile(const std::string& path)
{
    std::string text;
    try {
        // The text is made before any file is touched, so a form that cannot be written out leaves
        // the disk as it was.
        text = surface_.SaveText();
    } catch (const std::exception& e) {
        ShowError(e.what());
        return false;
    }
    // "main.vfm" is written as "main.vfm.tmp" in the same folder, which lets the rename replace
    // the file without copying between file systems.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // Closing flushes the buffer, so a late error such as a full disk shows in the stream's
        // state. The test below also catches a file that could not be opened.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            ShowError("Cannot write " + path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        ShowError("Cannot write " + path);
        return false;
    }
    // Marked clean only once the new file is in place. After a failure the form stays dirty and is
    // asked about again.
    surface_.SetClean();
    UpdateCaption();
    return true;
}

void TDesigner::Exit()
{
    if (!ConfirmDiscard()) return;
    // After "No" the form is still dirty. Clearing the mark keeps a later close query from asking
    // the same question twice.
    surface_.SetClean();
    Application->Terminate();
}

// ---- 4. tool services --------------------------------------------------------------

TMenu* TDesigner::GetMainMenu() { return menu_; }

} // namespace designer
