#include "designtime/pathform.h"

#include <cstdint>
#include <vector>
#include <memory>

#include "buttons/divider.h"
#include "buttons/glyphbtn.h"
#include "buttons/shapebtn.h"
#include "designtime/searchpath.h"
#include "foundation/vcl/controls/comctrls.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/filectrl.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/icon.h"
#include "labels/anglelabel.h"

namespace designtime {

VCL_IMPLEMENT_CLASS(TvPathForm);

namespace {

constexpr int kMargin = 8;
constexpr int kButtonW = 96, kButtonH = 29;

// The dialog's icon: a yellow folder with a dark outline.
HICON CreateFolderIcon()
{
    constexpr int size = 32, rowBytes = 4;
    std::vector<BYTE> mask(std::size_t(rowBytes) * size, 0xFF);
    std::vector<std::uint32_t> image(std::size_t(size) * size, 0);
    const auto put = [&](int x, int y, std::uint32_t rgb) {
        mask[std::size_t(y) * rowBytes + x / 8] &= BYTE(~(0x80 >> (x % 8)));
        image[std::size_t(y) * size + x] = rgb;
    };
    for (int y = 6; y < 27; ++y)
        for (int x = 2; x < 30; ++x) {
            const bool tab = y < 10 && x < 14; // the folder's tab, top left
            if (y < 10 && !tab) continue;
            const bool edge = x == 2 || x == 29 || y == 26 || y == 6 || (y == 9 && x >= 14) || (tab && x == 13);
            put(x, y, edge ? 0x00404000 : (y < 13 ? 0x00F0E070 : 0x00E0C040));
        }
    return CreateIcon(nullptr, size, size, 1, 32, mask.data(), reinterpret_cast<const BYTE*>(image.data()));
}

template <class T> T* Place(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int x, int y, int w, int h)
{
    auto* c = new T(owner);
    c->SetName(name);
    c->Parent = parent;
    c->SetBounds(x, y, w, h);
    return c;
}

TvBitColBtn* Button(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int x, int y)
{
    auto* b = Place<TvBitColBtn>(owner, parent, name, x, y, kButtonW, kButtonH);
    b->Caption = std::string(caption);
    return b;
}

vcl::TLabel* Label(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int x, int y)
{
    auto* l = new vcl::TLabel(owner);
    l->SetName(name);
    l->Parent = parent;
    l->SetBounds(x, y, 10, 13);
    l->Caption = std::string(caption);
    return l;
}

} // namespace

TvPathForm::TvPathForm(vcl::TComponent* AOwner)
    : vcl::TForm(AOwner)
{
    SetName("vPathForm");
    Caption = std::string("VelmontSoft Library-Search-Path-Extender");
    BorderStyle = vcl::bsDialog;
    Position = vcl::poScreenCenter;
    Scaled = false;
    Font->Name = std::string("MS Sans Serif");
    Font->Height = -11;
    SetClientWidth(423);
    SetClientHeight(289);
    {
        auto icon = std::make_unique<vcl::TIcon>();
        icon->SetHandle(CreateFolderIcon());
        Icon = icon.get();
    }

    PageControl1 = new vcl::TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->Parent = this;
    PageControl1->Align = vcl::alClient;
    PageControl1->TabStop = false;
    for (vcl::TTabSheet** page : { &PathsPage, &AddPage }) {
        *page = new vcl::TTabSheet(this);
        (*page)->SetName(page == &PathsPage ? "PathsPage" : "AddPage");
        (*page)->PageControl = PageControl1;
        (*page)->TabVisible = false;
    }
    BuildPathsPage();
    BuildAddPage();
    PageControl1->ActivePage = PathsPage;
}

void TvPathForm::BuildPathsPage()
{
    vcl::TTabSheet* p = PathsPage;
    PathsLabel = Label(this, p, "PathsLabel", "&Paths that the libray will search for needed files when compiling:",
        kMargin, kMargin);
    PathList = Place<vcl::TListBox>(this, p, "PathList", kMargin, 26, 360, 217);
    PathsLabel->FocusControl = PathList;

    // The order column right of the list: up, the turned label, down.
    constexpr int columnX = 376;
    UpBtn = Place<TvShapeBtn>(this, p, "UpBtn", columnX + 2, 26, 25, 25);
    UpBtn->Shape = sbUpTriangle;
    UpBtn->OnClick = [this](vcl::TObject*) { MoveUp(); };
    OrderPanel = Place<vcl::TPanel>(this, p, "OrderPanel", columnX, 62, 30, 145);
    OrderPanel->BevelOuter = vcl::bvNone;
    OrderPanel->Caption = std::string();
    OrderLabel = new TvAngleLabel(this);
    OrderLabel->SetName("OrderLabel");
    OrderLabel->Parent = OrderPanel;
    OrderLabel->Caption = std::string("Change search-order for paths");
    DownBtn = Place<TvShapeBtn>(this, p, "DownBtn", columnX + 2, 218, 25, 25);
    DownBtn->Shape = sbDnTriangle;
    DownBtn->OnClick = [this](vcl::TObject*) { MoveDown(); };

    constexpr int row = 252, step = kButtonW + 8;
    AddBtn = Button(this, p, "AddBtn", "&Add", kMargin, row);
    AddBtn->Default = true;
    AddBtn->OnClick = [this](vcl::TObject*) { ShowAddPage(); };
    DeleteBtn = Button(this, p, "DeleteBtn", "&Delete", kMargin + step, row);
    DeleteBtn->OnClick = [this](vcl::TObject*) { DeleteSelected(); };
    CancelBtn = Button(this, p, "CancelBtn", "&Cancel", kMargin + 2 * step, row);
    CancelBtn->ModalResult = vcl::mrCancel;
    OkBtn = Button(this, p, "OkBtn", "&OK", kMargin + 3 * step, row);
    OkBtn->ModalResult = vcl::mrOk;
}

void TvPathForm::BuildAddPage()
{
    vcl::TTabSheet* p = AddPage;
    constexpr int w = 423 - 2 * kMargin;
    DirLabel = Label(this, p, "DirLabel", "Select a directory here:", kMargin, kMargin);
    DirList = Place<vcl::TDirectoryListBox>(this, p, "DirList", kMargin, 26, w, 130);
    DirLabel->FocusControl = DirList;
    DriveBox = Place<vcl::TDriveComboBox>(this, p, "DriveBox", kMargin, 162, w, 21);
    DriveBox->DirList = DirList;
    Divider1 = Place<TvDivider>(this, p, "Divider1", kMargin, 189, w, 4);
    EditLabel = Label(this, p, "EditLabel", "... or write the path here yourself:", kMargin, 197);
    PathEdit = Place<vcl::TEdit>(this, p, "PathEdit", kMargin, 213, w, 21);
    EditLabel->FocusControl = PathEdit;
    PathEdit->OnChange = [this](vcl::TObject*) { ErrorLabel->Caption = std::string(); };
    ErrorLabel = Label(this, p, "ErrorLabel", "", kMargin, 237);
    ErrorLabel->Font->Color = TColor(clMaroon);
    DirList->OnChange = [this](vcl::TObject*) { TakeListDirectory(); };
    Divider2 = Place<TvDivider>(this, p, "Divider2", kMargin, 252, w, 4);
    AddOkBtn = Button(this, p, "AddOkBtn", "&OK", 423 - kMargin - 2 * kButtonW - 8, 258);
    AddOkBtn->Default = true;
    AddOkBtn->OnClick = [this](vcl::TObject*) { AddTypedPath(); };
    AddCancelBtn = Button(this, p, "AddCancelBtn", "&Cancel", 423 - kMargin - kButtonW, 258);
    AddCancelBtn->OnClick = [this](vcl::TObject*) { CancelAdd(); };
}

std::vector<std::string> TvPathForm::GetPaths() const
{
    std::vector<std::string> paths;
    vcl::TStrings* items = PathList->GetItems();
    for (int i = 0; i < items->GetCount(); ++i)
        paths.push_back(items->Get(i));
    return paths;
}

void TvPathForm::SetPaths(const std::vector<std::string>& Paths)
{
    vcl::TStrings* items = PathList->GetItems();
    items->BeginUpdate();
    items->Clear();
    for (const std::string& p : Paths)
        items->Add(p);
    items->EndUpdate();
}

void TvPathForm::SetBaseDirectory(const std::string& Value)
{
    FBaseDirectory = Value;
    // Only an absolute folder: the list would take a relative one from the process's
    // current directory.
    if (!Value.empty() && Value.front() == '/') {
        DriveBox->Drive = Value; // before the list: a new drive takes the list to its root
        DirList->Directory = Value;
    }
    TakeListDirectory();
}

void TvPathForm::MoveUp()
{
    const int i = PathList->ItemIndex;
    if (i <= 0) return;
    PathList->GetItems()->Move(i, i - 1);
    PathList->ItemIndex = i - 1;
}

void TvPathForm::MoveDown()
{
    const int i = PathList->ItemIndex;
    if (i < 0 || i >= PathList->GetItems()->GetCount() - 1) return;
    PathList->GetItems()->Move(i, i + 1);
    PathList->ItemIndex = i + 1;
}

void TvPathForm::DeleteSelected()
{
    const int i = PathList->ItemIndex;
    if (i < 0) return;
    PathList->GetItems()->Delete(i);
}

void TvPathForm::ShowAddPage()
{
    ErrorLabel->Caption = std::string();
    TakeListDirectory();
    ShowPage(AddPage);
}

bool TvPathForm::AddTypedPath()
{
    std::string path;
    try {
        path = NormaliseSearchPathEntry(PathEdit->Text, FBaseDirectory);
    } catch (const EDesignError& e) {
        ErrorLabel->Caption = std::string(e.what());
        if (PathEdit->CanFocus()) PathEdit->SetFocus();
        return false;
    }
    PathList->GetItems()->Add(path);
    PathList->ItemIndex = PathList->GetItems()->GetCount() - 1;
    ShowPage(PathsPage);
    return true;
}

void TvPathForm::CancelAdd()
{
    ShowPage(PathsPage);
}

void TvPathForm::TakeListDirectory()
{
    PathEdit->Text = DirList->Directory;
}

void TvPathForm::ShowPage(vcl::TTabSheet* Page)
{
    PageControl1->ActivePage = Page;
    vcl::TWinControl* first = Page == PathsPage ? static_cast<vcl::TWinControl*>(PathList) : PathEdit;
    if (Showing && first->CanFocus()) first->SetFocus();
}

void TvPathForm::DoShow()
{
    // Turned to read downwards along the panel.
    OrderLabel->Angle = 270;
    OrderLabel->Left = -68;
    OrderLabel->Top = -8;
    vcl::TForm::DoShow();
}

void TvPathForm::Activate()
{
    TakeListDirectory();
    vcl::TForm::Activate();
}

bool EditSearchPathList(std::vector<std::string>& Paths, const std::string& Base)
{
    std::unique_ptr<TvPathForm, void (*)(TvPathForm*)> form(new TvPathForm(nullptr), [](TvPathForm* f) { f->Free(); });
    form->SetBaseDirectory(Base);
    form->SetPaths(Paths);
    if (form->ShowModal() != vcl::mrOk) return false;
    Paths = form->GetPaths();
    return true;
}

} // namespace designtime
