/*
 * Builds the designer's modal dialogs in code, on the shared helpers NewDialog and AddButton. The
 * asking functions hold the form in a unique_ptr, run it with ShowModal and turn the button's
 * result into a return value; the controls belong to the form and go with it. The file dialog is
 * split in three: CreateFileDialog builds it, AskFileName runs it, and FileDialogPath reads the
 * answer from the edit named "PathEdit". That edit holds the dialog's answer, and the entry list
 * writes into it.
 */
#include "apps/designer/dialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/controls/stdbuttons.h"
#include "foundation/vcl/controls/stdctrls.h"

using namespace vcl;

namespace designer {

namespace {

// The button's ModalResult is what ShowModal returns after a click, so these buttons need no
// handler of their own.
TButton* AddButton(TForm* form, const std::string& caption, TModalResult result, int left, int top)
{
    auto* b = new TButton(form);
    b->Caption = caption;
    b->ModalResult = result;
    b->SetBounds(left, top, 75, 25);
    b->SetParent(form);
    return b;
}

// Width and height are those of the client area, so the controls' coordinates fit whatever the
// frame's size. The caller owns the form.
TForm* NewDialog(const std::string& caption, int width, int height)
{
    auto* form = new TForm(nullptr);
    form->Caption = caption;
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    return form;
}

// The folder's sub-folders (with a trailing "/") and form files, sorted; ".." first.
std::vector<std::string> Entries(const std::filesystem::path& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    // The error code forms of the iterator do not throw on a folder that cannot be read. The loop
    // just ends, and the list holds "../" and whatever was found before.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        std::error_code e2;
        // Folders are tested first, so a folder named "old.vfm" is listed as "old.vfm/". The
        // trailing "/" is how the double click tells folders from files.
        if (it->is_directory(e2))
            out.push_back(p.filename().string() + "/");
        else if (p.extension() == ".vfm" || p.extension() == ".dfm")
            out.push_back(p.filename().string());
    }
    std::sort(out.begin(), out.end());
    // Inserted after sorting, since names such as "#a.vfm" would sort before it.
    out.insert(out.begin(), "../");
    return out;
}

} // namespace

TModalResult AskSaveChanges(const std::string& name)
{
    std::unique_ptr<TForm> form(NewDialog("Designer", 300, 90));
    auto* label = new TLabel(form.get());
    label->Caption = "Save the changes to " + name + "?";
    label->SetBounds(12, 14, 276, 16);
    label->SetParent(form.get());
    // Enter answers Yes and Escape answers Cancel, so dismissing the question never discards
    // changes.
    AddButton(form.get(), "&Yes", mrYes, 40, 52)->SetDefault(true);
    AddButton(form.get(), "&No", mrNo, 120, 52);
    AddButton(form.get(), "Cancel", mrCancel, 200, 52)->Cancel = true;
    return form->ShowModal();
}

void ShowMessageBox(const std::string& caption, const std::string& text)
{
    std::unique_ptr<TForm> form(NewDialog(caption, 360, 90));
    auto* label = new TLabel(form.get());
    label->Caption = text;
    label->SetBounds(12, 14, 336, 32);
    label->SetWordWrap(true);
    label->SetParent(form.get());
    TButton* ok = AddButton(form.get(), "OK", mrOk, 142, 56);
    // The single button takes both Enter and Escape.
    ok->SetDefault(true);
    ok->Cancel = true;
    form->ShowModal();
}

std::string AskText(const std::string& caption, const std::string& prompt, const std::string& start)
{
    std::unique_ptr<TForm> form(NewDialog(caption, 300, 100));
    auto* label = new TLabel(form.get());
    label->Caption = prompt;
    label->SetBounds(12, 10, 276, 16);
    label->SetParent(form.get());
    auto* edit = new TEdit(form.get());
    edit->SetBounds(12, 30, 276, 22);
    edit->SetText(start);
    edit->SetParent(form.get());
    AddButton(form.get(), "OK", mrOk, 132, 64)->SetDefault(true);
    AddButton(form.get(), "Cancel", mrCancel, 213, 64)->Cancel = true;
    // A caller cannot tell Cancel from OK with an empty line, as both give "".
    if (form->ShowModal() != mrOk) return {};
    return edit->GetText();
}

// The caller owns the returned form. The handlers set below capture plain pointers to the form and
// its controls, so they are good for as long as the form lives.
TForm* CreateFileDialog(bool save, const std::string& start)
{
    TForm* form = NewDialog(save ? "Save form as" : "Open form", 360, 290);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path startPath = start.empty() ? fs::current_path(ec) : fs::path(start);
    // "/forms/a.vfm" lists "/forms", and "/forms" lists itself if it is a folder. A bare "a.vfm"
    // has no parent path, so the current folder is used.
    fs::path dir = fs::is_directory(startPath, ec) ? startPath : startPath.parent_path();
    if (dir.empty()) dir = fs::current_path(ec);

    auto* edit = new TEdit(form);
    edit->SetName("PathEdit");
    edit->SetBounds(8, 8, 344, 22);
    edit->SetParent(form);
    // A folder is shown with a trailing "/", so that parent_path() in the handlers gives the
    // folder itself: "/forms/" gives "/forms", where "/forms" would give "/".
    edit->SetText(fs::is_directory(startPath, ec) ? (dir / "").string() : startPath.string());

    auto* list = new TListBox(form);
    list->SetName("EntryList");
    list->SetBounds(8, 36, 344, 212);
    list->SetParent(form);
    auto fill = [list, edit](const fs::path& d) {
        list->GetItems()->Clear();
        for (const std::string& e : Entries(d))
            list->GetItems()->Add(e);
        edit->SetText((d / "").string());
    };
    // The first listing does not use fill, which would replace the start path in the edit by its
    // folder.
    for (const std::string& e : Entries(dir))
        list->GetItems()->Add(e);
    // A click takes the entry into the path; a double click opens a folder or ends
    // the dialog with the file.
    list->OnClick = [list, edit](TObject*) {
        int i = list->GetItemIndex();
        // No entry is selected.
        if (i < 0) return;
        // For a file the last part of the path is exchanged: with "/forms/a.vfm" in the edit, a
        // click on "b.vfm" gives "/forms/b.vfm".
        fs::path base = fs::path(edit->GetText()).parent_path();
        edit->SetText((base / list->GetItems()->Get(i)).string());
    };
    list->OnDblClick = [list, edit, form, fill](TObject*) {
        int i = list->GetItemIndex();
        if (i < 0) return;
        fs::path base = fs::path(edit->GetText()).parent_path();
        std::string entry = list->GetItems()->Get(i);
        if (!entry.empty() && entry.back() == '/') {
            std::error_code e;
            fs::path next = fs::weakly_canonical(base / entry, e);
            fill(e ? base : next);
        } else {
            edit->SetText((base / entry).string());
            // Ends ShowModal with the same result as the Open or Save button.
            form->SetModalResult(mrOk);
        }
    };
    // The focus is set when the form is shown, since a control in a hidden window cannot take it.
    form->OnShow = [edit](TObject*) {
        if (edit->CanFocus()) edit->SetFocus();
    };
    AddButton(form, save ? "&Save" : "&Open", mrOk, 196, 256)->SetDefault(true);
    AddButton(form, "Cancel", mrCancel, 277, 256)->Cancel = true;
    return form;
}

std::string FileDialogPath(TForm* dialog)
{
    // Found by the name CreateFileDialog gave it. Without such an edit the result is "".
    auto* edit = dynamic_cast<TEdit*>(dialog->FindComponent("PathEdit"));
    return edit ? std::string(edit->GetText()) : std::string();
}

std::string AskFileName(bool save, const std::string& start)
{
    std::unique_ptr<TForm> form(CreateFileDialog(save, start));
    if (form->ShowModal() != mrOk) return {};
    std::string path = FileDialogPath(form.get());
    // A path ending in "/" names a folder, which is no form file to open or save, so it counts as
    // cancelled.
    if (path.empty() || path.back() == '/') return {};
    return path;
}

} // namespace designer
