/*
 * Builds a dialog that browses directories for bitmap files and previews the chosen one. The drive
 * box drives the directory list, which drives the file list, whose change event loads the file
 * into the preview image. That image is the dialog's result, read through GetBitmap. The start
 * directory must be set before the first activation, as it is applied only then. The helper
 * functions tidy directory paths and keep the last directory between dialogs.
 */
#include "designtime/bitedit.h"

#include <filesystem>
#include <system_error>

namespace designtime {

VCL_IMPLEMENT_CLASS(TVBitmapSelect);

namespace {

// Lives outside the form, so it outlasts each dialog. The form does not write it itself;
// ChosenDirectory supplies the value to store.
std::string gLastBitmapDirectory;

vcl::TLabel* CaptionOver(vcl::TForm* form, const std::string& name, const std::string& caption,
    vcl::TWinControl* focus, int left, int top)
{
    vcl::TLabel* l = AddLabel(form, form, name, caption, left, top);
    // Ties the caption's accelerator key to the control: the letter after the ampersand moves the
    // focus there.
    l->FocusControl = focus;
    return l;
}

} // namespace

std::string LastBitmapDirectory()
{
    return gLastBitmapDirectory;
}

void SetLastBitmapDirectory(const std::string& Dir)
{
    gLastBitmapDirectory = Dir;
}

std::string NormalizeDirectory(std::string Dir)
{
    // Stopping at one character keeps the root: "/a//" becomes "/a", but "//" becomes "/".
    while (Dir.size() > 1 && Dir.back() == '/')
        Dir.pop_back();
    return Dir;
}

std::string ExistingDirectory(const std::string& Dir)
{
    // Climbs one parent at a time until a directory is found. With only "/a" existing, "/a/b/c"
    // tries "/a/b" and then returns "/a". A relative "x/y" shrinks to "x" and then to an empty
    // path, which ends the loop.
    std::filesystem::path p = NormalizeDirectory(Dir);
    while (!p.empty()) {
        std::error_code ec;
        // The error_code overload reports an unreadable path as no directory instead of throwing,
        // so the climb goes on.
        if (std::filesystem::is_directory(p, ec)) return p.string();
        // The root is its own parent; without this check the loop would never end there.
        if (p == p.parent_path()) break;
        p = p.parent_path();
    }
    return {};
}

TVBitmapSelect::TVBitmapSelect(vcl::TComponent* AOwner)
    : TvDialogForm(AOwner)
{
    SetUpDialog(this, "Select a bitmap", 416, 368);

    FileListBox1 = new vcl::TFileListBox(this);
    FileListBox1->Name = std::string("FileListBox1");
    FileListBox1->Parent = this;
    FileListBox1->SetBounds(8, 24, 145, 170);
    FileListBox1->Mask = std::string("*.BMP");
    FileListBox1->FileType = vcl::TFileType { vcl::ftArchive, vcl::ftNormal };
    FileListBox1->OnChange = [this](vcl::TObject*) { FileChosen(); };
    CaptionOver(this, "FileLabel", "&Filename:", FileListBox1, 8, 8);

    DirectoryListBox1 = new vcl::TDirectoryListBox(this);
    DirectoryListBox1->Name = std::string("DirectoryListBox1");
    DirectoryListBox1->Parent = this;
    DirectoryListBox1->SetBounds(161, 40, 145, 154);
    CaptionOver(this, "DirectoryLabel", "&Directory:", DirectoryListBox1, 161, 8);
    vcl::TLabel* dirCaption = AddLabel(this, this, "DirLabel", "", 161, 24);
    dirCaption->AutoSize = false;
    dirCaption->SetBounds(161, 24, 247, 13);
    // These links make the lists work together: the directory list shows its path in the label and
    // passes its directory to the file list.
    DirectoryListBox1->DirLabel = dirCaption;
    DirectoryListBox1->FileList = FileListBox1;

    DriveComboBox1 = new vcl::TDriveComboBox(this);
    DriveComboBox1->Name = std::string("DriveComboBox1");
    DriveComboBox1->Parent = this;
    DriveComboBox1->SetBounds(314, 56, 94, 21);
    DriveComboBox1->DirList = DirectoryListBox1;
    CaptionOver(this, "DriveLabel", "D&rive:", DriveComboBox1, 314, 40);

    auto* clear = new vcl::TButton(this);
    clear->Name = std::string("ClearBtn");
    clear->Parent = this;
    clear->SetBounds(314, 100, 94, 25);
    clear->Caption = std::string("Clear &image");
    clear->OnClick = [this](vcl::TObject*) { ClearImage(); };
    AddOkButton(this, 333, 136);
    AddCancelButton(this, 333, 169);

    AddLabel(this, this, "PreviewLabel", "Preview of bitmap:", 8, 204);
    FErrorLabel = AddLabel(this, this, "ErrorLabel", "", 104, 204);
    FErrorLabel->AutoSize = false;
    FErrorLabel->SetBounds(104, 204, 304, 13);
    FErrorLabel->Font->Color = TColor(clMaroon);

    ScrollBox1 = new vcl::TScrollBox(this);
    ScrollBox1->Name = std::string("ScrollBox1");
    ScrollBox1->Parent = this;
    ScrollBox1->SetBounds(8, 220, 400, 140);
    Image1 = new vcl::TImage(this);
    Image1->Name = std::string("Image1");
    Image1->Parent = ScrollBox1;
    Image1->SetBounds(0, 0, 0, 0);
    Image1->AutoSize = true;

    SetFirstFocus(FileListBox1);
    OnActivate = [this](vcl::TObject*) {
        // A form can be activated more than once; the flag keeps a later activation from throwing
        // away the directory the user has moved to.
        if (FStarted) return;
        FStarted = true;
        const std::string dir = ExistingDirectory(FStartDirectory);
        if (!dir.empty()) DirectoryListBox1->Directory = dir;
    };
}

vcl::TBitmap* TVBitmapSelect::GetBitmap() const
{
    return Image1->Picture->Bitmap;
}

void TVBitmapSelect::SetBitmap(vcl::TBitmap* Value)
{
    Image1->Picture->Bitmap->Assign(Value);
}

bool TVBitmapSelect::LoadFile(const std::string& Path)
{
    // Loading goes into a local bitmap first, so a failure halfway leaves the preview untouched.
    vcl::TBitmap loaded;
    const std::string name = std::filesystem::path(Path).filename().string();
    try {
        // An empty file would read as an empty bitmap: it is no bitmap file either.
        std::error_code ec;
        // If the size cannot be read, ec is set and this test is skipped; LoadFromFile then meets
        // the problem and its message is shown. The exception thrown here is caught just below, so
        // an empty file is reported in the same way.
        if (std::filesystem::file_size(Path, ec) == 0 && !ec)
            throw vcl::EInvalidGraphic("the file is empty");
        loaded.LoadFromFile(Path);
    } catch (const std::exception& e) {
        FErrorLabel->Caption = "Cannot show " + name + ": " + e.what();
        return false;
    }
    FErrorLabel->Caption = std::string();
    SetBitmap(&loaded);
    return true;
}

void TVBitmapSelect::ClearImage()
{
    vcl::TBitmap empty;
    SetBitmap(&empty);
    FErrorLabel->Caption = std::string();
}

std::string TVBitmapSelect::GetErrorText() const
{
    return FErrorLabel->Caption;
}

std::string TVBitmapSelect::ChosenDirectory() const
{
    const std::string file = FileListBox1->FileName;
    // The chosen file wins over the directory list: "/a/x.bmp" gives "/a".
    if (!file.empty())
        return NormalizeDirectory(std::filesystem::path(file).parent_path().string());
    return NormalizeDirectory(DirectoryListBox1->Directory);
}

void TVBitmapSelect::FileChosen()
{
    const std::string file = FileListBox1->FileName;
    // The change event can arrive with no file chosen; the preview then stays as it is.
    if (!file.empty()) LoadFile(file);
}

} // namespace designtime
