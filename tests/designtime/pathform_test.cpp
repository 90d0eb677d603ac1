// The search path dialog driven headless (its layout, moving and deleting entries,
// adding one through the second page, OK and Cancel, pictures of both pages), and the
// designer command that shows it for the stored search path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "buttons/glyphbtn.h"
#include "buttons/shapebtn.h"
#include "designtime/editors.h"
#include "designtime/pathform.h"
#include "designtime/register.h"
#include "designtime/searchpath.h"
#include "foundation/vcl/controls/comctrls.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/filectrl.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/gdi/gdi.h"
#include "labels/anglelabel.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"
#include "tests/designtime/settings_sandbox.h"

using namespace designtime;

namespace {

// Drives the search path dialog with simulated mouse and keyboard input and checks its lists,
// pages, results and pictures. The fixture joins a headless input driver with a sandbox folder for
// settings and test directories. NewForm shows a dialog without a modal loop for tests that poke
// at it directly. OnDialog instead hooks the application's idle event, so it must be called before
// whatever opens the modal dialog. DesignerFake supplies the main window and menu that let the
// last test go from a key press through the menu shortcut to the stored setting.
class PathFormTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A handler left behind by a failed test would still refer to that test's locals, so it
        // goes before the application is shut down.
        vcl::Application->OnIdle = nullptr;
        vcl::DoneApplication();
    }
    void Pump() { vcl::Application->ProcessMessages(); }
    // A press and release in the middle of a control, apart from the last one in time
    // so that two are never a double click.
    void ClickOn(vcl::TControl* c)
    {
        driver.Advance(1000);
        // The point is taken in screen coordinates, so it doesn't matter how deeply the control is
        // nested. The control must be showing, on the active page, for the click to reach it.
        const POINT p = c->ClientToScreen(POINT { c->Width / 2, c->Height / 2 });
        driver.MoveTo(p.x, p.y);
        driver.Press();
        // The press is handled before the release is sent, so the control sees two separate
        // events.
        Pump();
        driver.Release();
        Pump();
    }
    // A shown dialog holding the entries.
    TvPathForm* NewForm(const std::vector<std::string>& paths)
    {
        // The form has no owner, so each test that calls this frees it itself.
        auto* f = new TvPathForm(nullptr);
        // The base directory is where the second page starts and what relative entries are
        // resolved against, so it is set before the form shows.
        f->SetBaseDirectory(sandbox.root);
        f->SetPaths(paths);
        f->Show();
        Pump();
        return f;
    }

    user::HeadlessDriver driver;
    SettingsSandbox sandbox;
};

TEST_F(PathFormTest, TheDialogAsLaidOut)
{
    TvPathForm* f = NewForm({});
    EXPECT_EQ(std::string(f->Caption), "VelmontSoft Library-Search-Path-Extender");
    EXPECT_EQ(f->ClientWidth.get(), 423);
    EXPECT_EQ(f->ClientHeight.get(), 289);
    EXPECT_EQ(f->BorderStyle.get(), vcl::bsDialog);
    EXPECT_EQ(f->Position.get(), vcl::poScreenCenter);
    EXPECT_FALSE(f->Icon.get()->GetEmpty());
    // Centred on the 1024 x 768 screen.
    EXPECT_EQ(f->Left.get(), (1024 - f->Width) / 2);

    // Two pages without tabs, filling the form.
    vcl::TPageControl* pc = f->PageControl1;
    EXPECT_EQ(pc->Align.get(), vcl::alClient);
    ASSERT_EQ(pc->PageCount.get(), 2);
    // The page control has two pages but no tabs, so the user can change pages only through the
    // buttons.
    EXPECT_EQ(pc->GetTabs()->GetCount(), 0);
    EXPECT_EQ(pc->ActivePage.get(), f->PathsPage);
    EXPECT_EQ(f->PathsPage->BoundsRect.get().right, 423);
    EXPECT_EQ(f->PathsPage->BoundsRect.get().bottom, 289);

    EXPECT_EQ(std::string(f->PathsLabel->Caption),
        "&Paths that the libray will search for needed files when compiling:");
    struct ButtonCase {
        TvBitColBtn* button;
        const char* caption;
        int modalResult;
        bool isDefault;
    };
    // Only the first page's OK and Cancel carry a modal result and close the dialog. The second
    // page's pair has mrNone because it merely returns to the first page. Add and the second OK
    // are both default buttons, one for each page, so Enter acts on the page that is showing.
    const ButtonCase buttons[] = { { f->AddBtn, "&Add", vcl::mrNone, true },
        { f->DeleteBtn, "&Delete", vcl::mrNone, false }, { f->CancelBtn, "&Cancel", vcl::mrCancel, false },
        { f->OkBtn, "&OK", vcl::mrOk, false }, { f->AddOkBtn, "&OK", vcl::mrNone, true },
        { f->AddCancelBtn, "&Cancel", vcl::mrNone, false } };
    for (const ButtonCase& b : buttons) {
        EXPECT_EQ(std::string(b.button->Caption), b.caption);
        EXPECT_EQ(b.button->ModalResult.get(), b.modalResult) << b.caption;
        EXPECT_EQ(b.button->Default.get(), b.isDefault) << b.caption;
    }
    EXPECT_EQ(f->UpBtn->Shape.get(), sbUpTriangle);
    EXPECT_EQ(f->DownBtn->Shape.get(), sbDnTriangle);
    // The turned label, placed when the form showed.
    EXPECT_EQ(f->OrderPanel->Width.get(), 30);
    EXPECT_EQ(f->OrderPanel->Height.get(), 145);
    EXPECT_EQ(f->OrderLabel->Parent.get(), f->OrderPanel);
    EXPECT_EQ(std::string(f->OrderLabel->Caption), "Change search-order for paths");
    EXPECT_EQ(f->OrderLabel->Angle.get(), 270);
    EXPECT_EQ(f->OrderLabel->Left.get(), -68);
    EXPECT_EQ(f->OrderLabel->Top.get(), -8);
    EXPECT_EQ(std::string(f->DirLabel->Caption), "Select a directory here:");
    EXPECT_EQ(std::string(f->EditLabel->Caption), "... or write the path here yourself:");
    f->Free();
}

TEST_F(PathFormTest, UpDownAndDeleteMoveTheSelectedEntryAndStopAtTheEnds)
{
    TvPathForm* f = NewForm({ "a", "b", "c" });
    using Paths = std::vector<std::string>;
    // The rows run in order on one form, so each expected list is the next row's starting list. An
    // entry that moves keeps its selection: with a, b, c and index 0, "down" gives b, a, c and
    // index 1. A deletion leaves nothing selected, which is why each row sets its own selection
    // first.
    struct Step {
        int select; // -1: select none
        const char* button;
        Paths paths;
        int selected;
    };
    const Step steps[] = {
        { 0, "up", { "a", "b", "c" }, 0 }, // the first stays
        { 0, "down", { "b", "a", "c" }, 1 },
        { 1, "down", { "b", "c", "a" }, 2 },
        { 2, "down", { "b", "c", "a" }, 2 }, // the last stays
        { 2, "up", { "b", "a", "c" }, 1 },
        { -1, "up", { "b", "a", "c" }, -1 }, // nothing selected: nothing moves
        { -1, "down", { "b", "a", "c" }, -1 },
        { -1, "delete", { "b", "a", "c" }, -1 },
        { 1, "delete", { "b", "c" }, -1 },
        { 0, "delete", { "c" }, -1 },
        { 0, "delete", {}, -1 },
    };
    for (const Step& s : steps) {
        f->PathList->ItemIndex = s.select;
        // The buttons are of different classes, so the casts give the conditional a common type.
        vcl::TControl* b = std::string(s.button) == "up" ? static_cast<vcl::TControl*>(f->UpBtn)
            : std::string(s.button) == "down"            ? static_cast<vcl::TControl*>(f->DownBtn)
                                                         : static_cast<vcl::TControl*>(f->DeleteBtn);
        ClickOn(b);
        const std::string where = std::string(s.button) + " with " + std::to_string(s.select) + " selected";
        EXPECT_EQ(f->GetPaths(), s.paths) << where;
        EXPECT_EQ(f->PathList->ItemIndex.get(), s.selected) << where;
    }
    f->Free();
}

TEST_F(PathFormTest, AddGoesThroughTheSecondPageAndRefusedPathsStayThere)
{
    const std::string lib = sandbox.MakeDir("lib");
    TvPathForm* f = NewForm({ "/first" });
    ClickOn(f->AddBtn);
    EXPECT_EQ(f->PageControl1->ActivePage.get(), f->AddPage);
    EXPECT_EQ(std::string(f->PathEdit->Text), sandbox.root) << "the edit starts at the directory shown";
    // It follows the directory list, and takes its directory again when the page is
    // entered.
    f->DirList->Directory = lib;
    EXPECT_EQ(std::string(f->PathEdit->Text), lib);
    // This text is never confirmed; entering the page again must replace it with the list's
    // directory.
    f->PathEdit->Text = std::string("typed");
    ClickOn(f->AddCancelBtn);
    ClickOn(f->AddBtn);
    EXPECT_EQ(std::string(f->PathEdit->Text), lib);
    f->DirList->Directory = sandbox.root;

    // A refused path: the reason shows, nothing is added, the page stays.
    f->PathEdit->Text = std::string();
    // Typed keys go to the focused control. "missing" is relative, so it is looked up under the
    // sandbox root, where no such folder exists.
    f->PathEdit->SetFocus();
    driver.Type("missing");
    Pump();
    ClickOn(f->AddOkBtn);
    EXPECT_EQ(f->PageControl1->ActivePage.get(), f->AddPage);
    EXPECT_NE(std::string(f->ErrorLabel->Caption).find("does not exist"), std::string::npos);
    EXPECT_EQ(f->GetPaths(), std::vector<std::string> { "/first" });

    // A relative path is taken from the base folder; Enter presses the page's OK.
    f->PathEdit->Text = std::string();
    // There is no SetFocus here, so the typing also relies on the edit having the focus after the
    // refusal. "lib/" becomes the sandbox's lib folder, stored without the trailing slash.
    driver.Type("lib/");
    Pump();
    EXPECT_EQ(std::string(f->ErrorLabel->Caption), "") << "typing clears the reason";
    driver.PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(f->PageControl1->ActivePage.get(), f->PathsPage);
    EXPECT_EQ(f->GetPaths(), (std::vector<std::string> { "/first", lib }));
    // The new entry goes to the end of the list and becomes the selected one.
    EXPECT_EQ(f->PathList->ItemIndex.get(), 1);

    // Cancel on the second page adds nothing.
    ClickOn(f->AddBtn);
    ClickOn(f->AddCancelBtn);
    EXPECT_EQ(f->PageControl1->ActivePage.get(), f->PathsPage);
    EXPECT_EQ(f->GetPaths(), (std::vector<std::string> { "/first", lib }));
    f->Free();
}

// Runs Act on the path dialog once the modal loop is idle with it showing. Act
// handles its own input, so the loop then goes round without waiting for more.
void OnDialog(std::function<void(TvPathForm*)> act)
{
    // The action is captured by value because OnDialog returns before the dialog opens.
    vcl::Application->OnIdle = [act](vcl::TObject*, bool& done) {
        // Until the dialog is the active form, the loop may wait for messages as usual.
        done = true;
        // The cast passes over other active forms, such as the designer's main window.
        if (auto* f = dynamic_cast<TvPathForm*>(vcl::Screen->GetActiveForm())) {
            const auto run = act; // clearing OnIdle frees this handler
            // Cleared before the action runs, so it runs once for each OnDialog call.
            vcl::Application->OnIdle = nullptr;
            run(f);
            done = false;
        }
    };
}

TEST_F(PathFormTest, OkGivesTheListBackAndCancelKeepsTheOld)
{
    std::vector<std::string> paths { "/a", "/b" };
    OnDialog([&](TvPathForm* f) {
        f->PathList->ItemIndex = 0;
        ClickOn(f->DeleteBtn);
        ClickOn(f->OkBtn);
    });
    // This call returns only after the dialog has closed, so the clicks have to be arranged
    // beforehand.
    EXPECT_TRUE(EditSearchPathList(paths, sandbox.root));
    EXPECT_EQ(paths, std::vector<std::string> { "/b" });

    // The list now holds only "/b". Deleting it empties the dialog's copy, but Cancel must leave
    // the caller's vector as it was.
    OnDialog([&](TvPathForm* f) {
        f->PathList->ItemIndex = 0;
        ClickOn(f->DeleteBtn);
        ClickOn(f->CancelBtn);
    });
    EXPECT_FALSE(EditSearchPathList(paths, sandbox.root));
    EXPECT_EQ(paths, std::vector<std::string> { "/b" });
}

TEST_F(PathFormTest, PicturesOfBothPages)
{
    // A fixed tree and mount table; the sandbox's own folders are scrolled out of sight.
    const std::string base = sandbox.MakeDir("Fixed/velmont");
    for (const char* sub : { "bitmaps", "buttons", "indicators", "labels", "lib", "packages", "panels", "source" })
        sandbox.MakeDir(std::string("Fixed/velmont/") + sub);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the drive box is given it.
    std::ofstream(sandbox.root + "/mounts") << "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/usb vfat rw 0 0\n";
    TvPathForm* f = new TvPathForm(nullptr);
    // Set before the form shows, so that the picture holds these two mounts and not the machine's
    // own.
    f->DriveBox->SetMountTable(sandbox.root + "/mounts");
    f->SetBaseDirectory(base);
    f->SetPaths({ "/usr/lib/velmont", "/opt/velmont/lib", "/home/user/components" });
    f->Show();
    f->PathList->ItemIndex = 1;
    Pump();
    for (const char* page : { "pathform_paths.png", "pathform_add.png" }) {
        if (std::string(page) == "pathform_add.png") {
            f->ShowAddPage();
            // The list begins with the folders leading to the current one, and GetPathCount counts
            // them. The last two are "Fixed" and "velmont", so count minus 2 puts "Fixed" at the
            // top and scrolls the sandbox's changing folder names away. The assertion below
            // confirms this.
            f->DirList->TopIndex = f->DirList->GetPathCount() - 2;
            f->PathEdit->Text = std::string("/opt/velmont/missing");
            // The path doesn't exist, so it is refused and the picture includes the reason shown
            // on the page.
            f->AddTypedPath();
            Pump();
            ASSERT_EQ(f->DirList->GetItems()->Get(f->DirList->TopIndex), "Fixed");
        }
        gdi::Surface* s = vcl::RenderForm(f);
        ASSERT_TRUE(s);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/designtime/" + page, VN_TEST_OUT_DIR, &why))
            << why;
    }
    f->Free();
}

// A designer's main window whose menu holds "ComponentNewItem"; keys pressed in it
// go to the menu's shortcuts.
class DesignerFake : public TIToolServices {
public:
    DesignerFake()
        : window(new vcl::TForm(nullptr))
        , menu(new vcl::TPopupMenu(window))
    {
        auto* component = new vcl::TMenuItem(nullptr);
        component->SetCaption("&Component");
        menu->GetItems()->Add(component);
        auto* anchor = new vcl::TMenuItem(nullptr);
        anchor->SetName("ComponentNewItem");
        component->Add(anchor);
        // With KeyPreview the form's OnKeyDown sees a key before the focused control does.
        window->KeyPreview = true;
        window->OnKeyDown = [this](vcl::TObject*, WORD& key, vcl::TShiftState shift) {
            // Setting the key to 0 marks it as handled, so it goes no further.
            if (menu->IsShortCut(vcl::ShortCut(key, shift))) key = 0;
        };
        // Comes last, so that the menu is already complete when others can ask for it.
        SetToolServices(this);
    }
    ~DesignerFake() override
    {
        // Withdrawn before the window is freed, so nobody can fetch a menu that no longer exists.
        SetToolServices(nullptr);
        window->Free();
    }
    vcl::TMenu* GetMainMenu() override { return menu; }
    std::string GetBaseRegistryKey() override { return "Software\\Velmont\\Designer"; }
    // Must stay declared before menu: members are initialised in declaration order, and the menu
    // is built with this window as its owner.
    vcl::TForm* window;
    vcl::TPopupMenu* menu;
};

TEST_F(PathFormTest, CtrlAltZOpensTheDialogOnTheStoredPathAndOkWritesItBack)
{
    const std::string a = sandbox.MakeDir("a"), b = sandbox.MakeDir("b");
    // Must exist before Register is called, and is declared before reg so that it is destroyed
    // after it.
    DesignerFake designer;
    TDesignRegistry reg;
    Register(reg);
    const TLibrarySettings settings(designer.GetBaseRegistryKey());
    // The doubled separator makes an empty piece. The dialog shows two entries, and its OK writes
    // them back with a single separator.
    settings.WriteSearchPath(a + ";;" + b);
    designer.window->Show();
    Pump();
    // Noted before the dialog first opens, so the check at the end would catch a change made by
    // its directory list.
    const std::string cwd = std::filesystem::current_path().string();

    std::vector<std::string> shown;
    OnDialog([&](TvPathForm* f) {
        shown = f->GetPaths();
        ClickOn(f->OkBtn);
    });
    driver.PressKey('Z', user::ModCtrl | user::ModAlt);
    // The key is handled in here: the form's handler matches the shortcut, and the dialog opens
    // and runs until the hooked action closes it. The stored setting can therefore be checked
    // right after.
    Pump();
    EXPECT_EQ(shown, (std::vector<std::string> { a, b })) << "the empty piece is dropped";
    EXPECT_EQ(settings.ReadSearchPath(), a + ";" + b);

    // Cancel writes nothing; removing every entry and OK writes an empty value.
    OnDialog([&](TvPathForm* f) {
        // Empties the dialog's list first, so a write on Cancel would show as a changed setting.
        f->SetPaths({});
        ClickOn(f->CancelBtn);
    });
    driver.PressKey('Z', user::ModCtrl | user::ModAlt);
    Pump();
    EXPECT_EQ(settings.ReadSearchPath(), a + ";" + b);
    OnDialog([&](TvPathForm* f) {
        // Each deletion clears the selection, so the first entry is selected again on every pass.
        while (f->PathList->GetItems()->GetCount() > 0) {
            f->PathList->ItemIndex = 0;
            ClickOn(f->DeleteBtn);
        }
        ClickOn(f->OkBtn);
    });
    driver.PressKey('Z', user::ModCtrl | user::ModAlt);
    Pump();
    EXPECT_EQ(settings.ReadSearchPath(), "");
    // The settings file is read directly to show that the value is there and empty, not removed.
    TSettingsFile file(settings.FileName());
    file.Load();
    EXPECT_TRUE(file.ValueExists("SearchPath"));
    EXPECT_EQ(std::filesystem::current_path().string(), cwd) << "the current directory is left alone";
    // Empties the registry while the designer and its menu still exist.
    reg.Clear();
}

} // namespace
