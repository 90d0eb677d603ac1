#include "designtime/editors.h"

#include <algorithm>
#include <optional>

#include "buttons/colorbtn.h"
#include "designtime/angedit.h"
#include "designtime/baredit.h"
#include "designtime/bitedit.h"
#include "designtime/btnedit.h"
#include "designtime/dlgutil.h"
#include "designtime/hintedit.h"
#include "designtime/pathform.h"
#include "designtime/searchpath.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/textutil.h"
#include "foundation/winapi/user/user.h"

namespace designtime {

namespace {

HelpHandler gHelpHandler;
HWND gDesignerMainWindow = nullptr;

[[noreturn]] void NotAvailable(const std::string& what)
{
    throw EDesignError(what + " is not available yet");
}

vcl::TMenuItem* FindItemNamed(vcl::TMenuItem* root, const std::string& name)
{
    if (!root) return nullptr;
    for (int i = 0; i < root->GetCount(); ++i) {
        vcl::TMenuItem* item = root->GetItem(i);
        if (vcl::SameText(item->GetName(), name)) return item;
        if (vcl::TMenuItem* found = FindItemNamed(item, name)) return found;
    }
    return nullptr;
}

// The search path of the designer's library settings, edited in the path dialog and
// written back on OK. Relative paths typed there are taken from the user's home folder.
void EditLibrarySearchPath()
{
    TIToolServices* services = ToolServices();
    if (!services) throw EDesignError("The designer's tool services are not available");
    const TLibrarySettings settings(services->GetBaseRegistryKey());
    std::vector<std::string> paths = SplitSearchPath(settings.ReadSearchPath());
    if (EditSearchPathList(paths, UserHomeFolder())) settings.WriteSearchPath(JoinSearchPath(paths));
}

} // namespace

// ---- help --------------------------------------------------------------------------

void SetHelpHandler(HelpHandler handler)
{
    gHelpHandler = std::move(handler);
}

void ShowHelp(HelpCommand command, int context, const std::string& keyword)
{
    if (!gHelpHandler) NotAvailable("The help set");
    HelpRequest r;
    r.window = gDesignerMainWindow;
    r.helpFile = kHelpFile;
    r.command = command;
    r.context = context;
    r.keyword = keyword;
    gHelpHandler(r);
}

void LookUpDesignerMainWindow()
{
    gDesignerMainWindow = FindWindow("TAppBuilder", nullptr);
}

HWND DesignerMainWindow()
{
    return gDesignerMainWindow;
}

// ---- the about box -------------------------------------------------------------------

vcl::TForm* CreateAboutBox()
{
    const std::string quoted = std::string("\"") + kProductName + "\"";
    auto* form = new vcl::TForm(nullptr);
    try {
        form->Position = vcl::poScreenCenter;
        form->PixelsPerInch = 96;
        form->Scaled = false;
        form->Font->Name = std::string("MS Sans Serif");
        form->Font->Height = -11;
        form->Font->Style = vcl::TFontStyles {};
        form->Width = 340;
        form->Height = 150;
        form->BorderStyle = vcl::bsDialog;
        form->Color = TColor(clSilver);
        form->Caption = "About " + quoted;

        auto* title = new vcl::TLabel(form);
        title->Parent = form;
        title->Align = vcl::alTop;
        title->Alignment = vcl::taCenter;
        title->Font->Name = std::string("Arial");
        title->Font->Size = 20;
        title->Font->Color = TColor(clFuchsia);
        title->Caption = quoted;

        auto* text = new vcl::TLabel(form);
        text->Parent = form;
        text->Top = title->Top + title->Height; // below the title, both aligned to the top
        text->Align = vcl::alTop;
        text->Alignment = vcl::taCenter;
        text->Caption = std::string("Self-painted instrument-panel components\nVersion ") + kVersion;

        auto* panel = new vcl::TPanel(form);
        panel->Parent = form;
        panel->Align = vcl::alClient;
        panel->BevelInner = vcl::bvNone;
        panel->BevelOuter = vcl::bvNone;
        panel->Ctl3D = false;
        panel->Caption = std::string();

        auto* ok = new TvColorBtn(form);
        ok->Parent = panel;
        ok->Caption = std::string("&OK");
        ok->ModalResult = vcl::mrOk;
        ok->Flat = true;
        ok->Top = (panel->Height - ok->Height) / 2;
        ok->Left = (form->Width - ok->Width) / 2;

        // No title bar: the dialog frame stays, and the form loses the caption's height.
        const HWND h = form->Handle;
        const LONG style = GetWindowLong(h, GWL_STYLE);
        SetWindowLong(h, GWL_STYLE, LONG((DWORD(style) & ~WS_CAPTION) | WS_DLGFRAME | DS_MODALFRAME));
        form->Height = form->Height - GetSystemMetrics(SM_CYCAPTION);
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

int ShowAboutBox()
{
    std::unique_ptr<vcl::TForm, void (*)(vcl::TForm*)> box(CreateAboutBox(), [](vcl::TForm* f) { f->Free(); });
    return box->ShowModal();
}

// ---- component editors -------------------------------------------------------------

TvPackageEditor::TvPackageEditor(vcl::TComponent* component, IFormDesigner* designer, int helpContext)
    : TComponentEditor(component, designer)
    , helpContext_(helpContext)
{
}

std::string TvPackageEditor::GetVerb(int index) const
{
    switch (index) {
    case 0:
        return "Help for component";
    case 1:
        return std::string("Help for ") + kProductName;
    case 2:
        return std::string("About ") + kProductName + "...";
    default:
        return {};
    }
}

void TvPackageEditor::ExecuteVerb(int index)
{
    switch (index) {
    case 0:
        ShowHelp(HelpCommand::Context, helpContext_);
        break;
    case 1:
        ShowHelp(HelpCommand::Contents);
        break;
    case 2:
        ShowAboutBox();
        break;
    default:
        break;
    }
}

const std::vector<TPackageEditorEntry>& PackageComponentEditors()
{
#define VN_PACKAGE_EDITOR_ENTRY(Component, Editor, Context) { #Component, &ComponentEditorClassOf<Editor>(#Editor) },
    static const std::vector<TPackageEditorEntry> editors = { VN_PACKAGE_EDITORS(VN_PACKAGE_EDITOR_ENTRY) };
#undef VN_PACKAGE_EDITOR_ENTRY
    return editors;
}

// ---- property editors --------------------------------------------------------------

TPropertyAttributes TvFloatPropertyReadOnly::GetAttributes() const
{
    return TFloatProperty::GetAttributes() + paReadOnly;
}

TPropertyAttributes TvStringPropertyReadOnly::GetAttributes() const
{
    return TStringProperty::GetAttributes() + paReadOnly;
}

TPropertyAttributes TvEnumPropertyReadOnly::GetAttributes() const
{
    return TEnumProperty::GetAttributes() + paReadOnly;
}

TPropertyAttributes TvIntegerPropertyReadOnly::GetAttributes() const
{
    return TIntegerProperty::GetAttributes() + paReadOnly;
}

TPropertyAttributes TvHintEditor::GetAttributes() const
{
    return { paDialog };
}

void TvHintEditor::Edit()
{
    DialogPtr<TvHintEdit> dlg(new TvHintEdit(vcl::Application));
    dlg->SetHintText(GetStrValue());
    if (dlg->ShowModal() == vcl::mrOk) SetStrValue(dlg->GetHintText());
}

TPropertyAttributes TvBitmapEditor::GetAttributes() const
{
    return { paDialog };
}

void TvBitmapEditor::Edit()
{
    DialogPtr<TVBitmapSelect> dlg(new TVBitmapSelect(vcl::Application));
    dlg->SetStartDirectory(LastBitmapDirectory());
    if (auto* current = dynamic_cast<vcl::TBitmap*>(GetPropInfo().GetObject(GetComponent(0))))
        dlg->SetBitmap(current);
    if (dlg->ShowModal() != vcl::mrOk) return;
    SetLastBitmapDirectory(dlg->ChosenDirectory());
    vcl::TObject* chosen = dlg->GetBitmap();
    for (int i = 0; i < PropCount(); ++i)
        GetPropInfo().SetValue(GetComponent(i), chosen);
    Modified();
}

TPropertyAttributes TvShapeBtnEditor::GetAttributes() const
{
    return { paDialog };
}

void TvShapeBtnEditor::Edit()
{
    DialogPtr<TVButtonSelect> dlg(new TVButtonSelect(vcl::Application));
    dlg->SetSelection(int(GetOrdValue()));
    if (dlg->ShowModal() == vcl::mrOk) SetOrdValue(dlg->GetSelection());
}

TPropertyAttributes TvGaugeEditor::GetAttributes() const
{
    return { paDialog };
}

void TvGaugeEditor::Edit()
{
    DialogPtr<TvBarselect> dlg(new TvBarselect(vcl::Application));
    dlg->SetStyle(gaCaptionStyle(GetOrdValue()));
    if (dlg->ShowModal() != vcl::mrOk) return;
    if (const std::optional<gaCaptionStyle> style = dlg->GetStyle()) SetOrdValue(*style);
}

TPropertyAttributes TvAngleEditor::GetAttributes() const
{
    return { paDialog };
}

void TvAngleEditor::Edit()
{
    DialogPtr<TTvAngleSelect> dlg(new TTvAngleSelect(vcl::Application));
    dlg->SetAngle(int(std::clamp<std::int64_t>(GetOrdValue(), 0, 359)));
    if (dlg->ShowModal() == vcl::mrOk) SetOrdValue(dlg->GetAngle());
}

// ---- experts -------------------------------------------------------------------------

// Told when the menu frees an item the expert placed, so that the expert never frees
// it a second time.
class TvSearchExpert::ItemWatch final : public vcl::TComponent {
public:
    ItemWatch()
        : vcl::TComponent(nullptr)
    {
    }
    void Watch(vcl::TMenuItem*& slot, vcl::TMenuItem* item)
    {
        slot = item;
        FreeNotification(item);
    }
    void FreeItems()
    {
        for (vcl::TMenuItem** slot : { &separator, &item }) {
            vcl::TMenuItem* i = *slot;
            *slot = nullptr;
            if (i) {
                RemoveFreeNotification(i);
                i->Free();
            }
        }
    }
    vcl::TMenuItem* item = nullptr;
    vcl::TMenuItem* separator = nullptr;

protected:
    void Notification(vcl::TComponent* c, vcl::TOperation op) override
    {
        vcl::TComponent::Notification(c, op);
        if (op != vcl::opRemove) return;
        if (c == item) item = nullptr;
        if (c == separator) separator = nullptr;
    }
};

TvSearchExpert::TvSearchExpert()
    : watch_(std::make_unique<ItemWatch>())
{
    TIToolServices* services = ToolServices();
    vcl::TMenu* menu = services ? services->GetMainMenu() : nullptr;
    vcl::TMenuItem* anchor = menu ? FindItemNamed(menu->GetItems(), "ComponentNewItem") : nullptr;
    vcl::TMenuItem* parent = anchor ? anchor->GetParent() : nullptr;
    if (!parent) return;

    auto* item = new vcl::TMenuItem(nullptr);
    item->SetCaption("&VelmontSoft Library-Search-Path-Extender ...");
    item->SetName("VelmontSoftPathExtender");
    item->SetShortCut(vcl::ShortCut('Z', vcl::TShiftState { vcl::ssCtrl, vcl::ssAlt }));
    item->OnClick = [](vcl::TObject*) { EditLibrarySearchPath(); };
    parent->Insert(parent->IndexOf(anchor), item);
    watch_->Watch(watch_->item, item);

    // At the anchor's new index, so the separator lies between the item and the anchor.
    auto* separator = new vcl::TMenuItem(nullptr);
    separator->SetCaption("-");
    separator->SetName("VelmontSoft_streg1");
    parent->Insert(parent->IndexOf(anchor), separator);
    watch_->Watch(watch_->separator, separator);
}

TvSearchExpert::~TvSearchExpert()
{
    watch_->FreeItems();
}

vcl::TMenuItem* TvSearchExpert::MenuItem() const
{
    return watch_->item;
}

vcl::TMenuItem* TvSearchExpert::Separator() const
{
    return watch_->separator;
}

std::string TvSearchExpert::GetIDString() const
{
    return "VelmontSoft.PathExtenderExpert.ver101";
}
std::string TvSearchExpert::GetName() const
{
    return "VelmontSoft Library-Search-Path-Extender";
}
std::string TvSearchExpert::GetAuthor() const
{
    return "VelmontSoft";
}
std::string TvSearchExpert::GetComment() const
{
    return "Extend the Library-Search-Path";
}

std::string TvLineExpert::GetIDString() const
{
    return "VelmontSoft.LineExtenderExpert.ver150";
}
std::string TvLineExpert::GetName() const
{
    return "VelmontSoft Line";
}

std::string TvFaqExpert::GetIDString() const
{
    return "VelmontSoft.FaqExtenderExpert.ver150";
}
std::string TvFaqExpert::GetName() const
{
    return "VelmontSoft FAQ";
}
std::string TvFaqExpert::GetAuthor() const
{
    return "VelmontSoft";
}
std::string TvFaqExpert::GetComment() const
{
    return std::string("FAQ for ") + kProductName;
}
std::string TvFaqExpert::GetMenuText() const
{
    return std::string("FA&Q for ") + kProductName + " ...";
}
void TvFaqExpert::Execute()
{
    ShowHelp(HelpCommand::Keyword, 0, "FAQ");
}

std::string TvHelpExpert::GetIDString() const
{
    return "VelmontSoft.HelpExtenderExpert.ver105";
}
std::string TvHelpExpert::GetName() const
{
    return "VelmontSoft Help-Extender";
}
std::string TvHelpExpert::GetAuthor() const
{
    return "VelmontSoft";
}
std::string TvHelpExpert::GetComment() const
{
    return "Extend the Help";
}
std::string TvHelpExpert::GetMenuText() const
{
    return "Help for &VelmontSoft ...";
}
void TvHelpExpert::Execute()
{
    ShowHelp(HelpCommand::Contents);
}

} // namespace designtime
