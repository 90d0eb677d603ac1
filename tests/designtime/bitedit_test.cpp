// The bitmap dialog over a directory of its own: the file list shows the bitmaps of the
// directory whatever the case of their names, a chosen file is previewed (a bad one is
// a message in the dialog), "Clear image" empties the preview, OK assigns it and
// remembers the directory for the next dialog, and a remembered directory that has gone
// opens its nearest parent without a word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designtime/bitedit.h"
#include "designtime/editors.h"
#include "foundation/vcl/graphics/graphics.h"
#include "tests/designtime/dialogs_test_util.h"

using namespace designtime;
using namespace dialogtest;

namespace {

namespace fs = std::filesystem;

// Fills a w by h bitmap with one colour and saves it as a file. The pixel vector holds w * h
// entries, 6 for a 3 x 2 bitmap, so that every pixel gets a colour. The tests give each file its
// own size and tell by the preview's width which one was loaded.
void WriteBitmap(const fs::path& path, int w, int h, TColor colour)
{
    vcl::TBitmap b;
    b.SetSize(w, h);
    std::vector<TColor> px(std::size_t(w * h), colour);
    b.WriteColors(px);
    b.SaveToFile(path.string());
}

// Gives each test a fresh directory of good, bad and foreign files. The remembered bitmap
// directory outlives a dialog, so the fixture clears it both before and after a test; otherwise
// one test's choice would decide where the next test's dialog opens.
class BitmapDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        static int n = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process: process 1234 gets vn-bitedit-1234-1, then
        // vn-bitedit-1234-2.
        dir = fs::path("/tmp")
            / ("vn-bitedit-" + std::to_string(getpid()) + "-" + std::to_string(++n));
        fs::create_directories(dir / "sub");
        WriteBitmap(dir / "one.bmp", 3, 2, TColor(0x0000FF));
        // The upper-case name checks that the file list ignores case, and the 5 x 4 size differs
        // from the 3 x 2 of one.bmp.
        WriteBitmap(dir / "TWO.BMP", 5, 4, TColor(0x00FF00));
        std::ofstream(dir / "bad.bmp") << "not a bitmap";
        // The temporary stream creates the file and closes it at once, leaving zero bytes. The
        // name fits the mask, so the file is listed, but there is no bitmap to load from it.
        std::ofstream(dir / "empty.bmp");
        std::ofstream(dir / "notes.txt") << "text";
        SetLastBitmapDirectory("");
    }
    void TearDown() override
    {
        SetLastBitmapDirectory("");
        std::error_code ec;
        // The overload with an error code does not throw, so a failed removal cannot keep the base
        // class's TearDown from running.
        fs::remove_all(dir, ec);
        DialogTest::TearDown();
    }
    static TVBitmapSelect* Dialog(vcl::TForm* f)
    {
        auto* d = dynamic_cast<TVBitmapSelect*>(f);
        // Throws because the fatal gtest assertions return without a value and so cannot be used
        // in a function that returns a pointer.
        if (!d) throw std::runtime_error("not the bitmap dialog");
        return d;
    }
    // Returns the names in the order the list box shows them, so a comparison with the result
    // checks the sorting as well as the filter.
    static std::vector<std::string> Files(TVBitmapSelect* d)
    {
        std::vector<std::string> names;
        vcl::TStrings* items = d->FileListBox1->GetItems();
        for (int i = 0; i < items->GetCount(); ++i)
            names.push_back(items->Get(i));
        return names;
    }
    // A click on the file of that name in the file list.
    void ClickFile(TVBitmapSelect* d, const std::string& name)
    {
        driver.Advance(1000);
        const int i = d->FileListBox1->GetItems()->IndexOf(name);
        // IndexOf gives -1 for a name that is not listed; going on would ask for the rectangle of
        // an item that does not exist.
        if (i < 0) throw std::runtime_error("no file " + name);
        const RECT r = d->FileListBox1->ItemRect(i);
        // The point is 4 pixels in from the item's left edge and halfway down its height, so an
        // item from 16 to 32 is clicked at y = 24.
        driver.Click(d->FileListBox1->Handle, int(r.left) + 4, int(r.top + r.bottom) / 2);
    }

    fs::path dir;
};

TEST(BitmapDirectory, TrailingSlashesGoAndAGoneDirectoryGivesWayToItsParent)
{
    // Any number of trailing slashes goes, but the root keeps one: "///" becomes "/" and not an
    // empty string. An empty input stays empty.
    const struct {
        const char* in;
        const char* normal;
    } cases[] = { { "/a/b/", "/a/b" }, { "/a/b//", "/a/b" }, { "///", "/" }, { "/", "/" },
        { "", "" }, { "/a", "/a" } };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeDirectory(c.in), c.normal) << c.in;
    const fs::path tmp = fs::temp_directory_path();
    // The expected side is normalized too, because the system's temporary directory may itself be
    // given with a trailing slash.
    EXPECT_EQ(ExistingDirectory(tmp.string() + "/"), NormalizeDirectory(tmp.string()));
    // Two missing levels are climbed here, first "deeper" and then "vn-gone-dir", before an
    // existing directory is found.
    EXPECT_EQ(
        ExistingDirectory(tmp.string() + "/vn-gone-dir/deeper"), NormalizeDirectory(tmp.string()));
    EXPECT_EQ(ExistingDirectory("/vn-no-such-dir"), "/");
    EXPECT_EQ(ExistingDirectory(""), "");
    // An absolute path ends at "/" at the latest, but a relative one with no existing part has no
    // such last resort and gives an empty string.
    EXPECT_EQ(ExistingDirectory("vn-relative-gone"), "");
}

TEST_F(BitmapDialogTest, Layout)
{
    DialogPtr<TVBitmapSelect> dlg(new TVBitmapSelect(vcl::Application));
    ExpectDialogBasics(dlg.get(), "Select a bitmap");
    EXPECT_EQ(dlg->ClientWidth, 416);
    EXPECT_EQ(dlg->ClientHeight, 368);
    EXPECT_EQ(dlg->BorderStyle, vcl::bsDialog);
    const struct {
        const char* label;
        const char* caption;
    } labels[] = { { "FileLabel", "&Filename:" }, { "DirectoryLabel", "&Directory:" },
        { "DriveLabel", "D&rive:" }, { "PreviewLabel", "Preview of bitmap:" },
        { "ClearBtn", "Clear &image" } };
    for (const auto& l : labels)
        EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), l.label), "Caption"), l.caption) << l.label;
    // The mask is in upper case while most of the fixture's files are in lower case, so on a
    // case-sensitive file system the list must match without regard to case.
    EXPECT_EQ(dlg->FileListBox1->Mask.get(), "*.BMP");
    EXPECT_EQ(
        dlg->FileListBox1->FileType.get(), (vcl::TFileType { vcl::ftArchive, vcl::ftNormal }));
    // The controls form a chain: the drive box drives the directory list, and the directory list
    // drives the file list. Setting the directory is therefore enough to fill the file list in the
    // tests below.
    EXPECT_EQ(dlg->DirectoryListBox1->FileList.get(), dlg->FileListBox1);
    EXPECT_EQ(dlg->DriveComboBox1->DirList.get(), dlg->DirectoryListBox1);
    // The image sizes itself to its bitmap inside the scroll box, which is what makes the box
    // scroll for a bitmap larger than the preview.
    EXPECT_EQ(dlg->Image1->Parent, dlg->ScrollBox1);
    EXPECT_TRUE(dlg->Image1->AutoSize);

    // A bitmap larger than the preview: the scroll box shows its bars.
    vcl::TBitmap big;
    big.SetSize(480, 180);
    std::vector<TColor> px(480 * 180);
    // A chequerboard of 20-pixel squares: (0, 0) gives 0 + 0, even, and takes 0x804000, while (20,
    // 0) gives 1 + 0, odd, and takes 0x00C0FF. The pixels are stored row by row, hence y * 480 +
    // x.
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 480; ++x)
            px[std::size_t(y * 480 + x)]
                = ((x / 20 + y / 20) % 2) ? TColor(0x00C0FF) : TColor(0x804000);
    big.WriteColors(px);
    big.SaveToFile((dir / "big.bmp").string());
    dlg->DirectoryListBox1->Directory = dir.string();
    ASSERT_TRUE(dlg->LoadFile((dir / "big.bmp").string()));
    EXPECT_EQ(dlg->Image1->Width, 480);
    // What the four named controls show depends on the directory and the machine; the directory's
    // path contains the process id and differs from run to run.
    ExpectGolden(dlg.get(), "bitmap-dialog",
        { "FileListBox1", "DirectoryListBox1", "DirLabel", "DriveComboBox1" });
}

TEST_F(BitmapDialogTest, ChosenFilesPreviewBadOnesSayWhyOkAssignsAndTheDirectoryIsRemembered)
{
    auto* comp = dynamic_cast<vcl::TComponent*>(vcl::FindClass("TvBitmap").Create(host));
    ASSERT_NE(comp, nullptr);
    // This is the component's own bitmap object, fetched through the property table. The pointer
    // is kept so that the checks after each dialog see what OK did to it.
    auto* property
        = dynamic_cast<vcl::TBitmap*>(comp->ClassType().FindProperty("BitMap")->GetObject(comp));
    ASSERT_NE(property, nullptr);
    // None of the files is 2 pixels wide, so a width of 2 in the dialog can only come from the
    // property.
    property->SetSize(2, 2);
    auto editor = EditorFor(comp, "BitMap");

    // Each function is one step in the running dialog. A step ends with a click, and the next step
    // checks its effect.
    Drive(*editor, "TVBitmapSelect",
        { [&](vcl::TForm* f) {
             TVBitmapSelect* d = Dialog(f);
             EXPECT_EQ(d->GetBitmap()->Width, 2) << "a copy of the property's bitmap";
             EXPECT_NE(d->GetBitmap(), property);
             d->DirectoryListBox1->Directory = dir.string();
             // The order ignores case: in plain byte order "TWO.BMP" would come first. The text
             // file and the "sub" directory are not listed.
             EXPECT_EQ(Files(d),
                 (std::vector<std::string> { "bad.bmp", "empty.bmp", "one.bmp", "TWO.BMP" }));
             ClickFile(d, "one.bmp");
         },
            [&](vcl::TForm* f) {
                TVBitmapSelect* d = Dialog(f);
                EXPECT_EQ(d->GetBitmap()->Width, 3);
                EXPECT_EQ(d->GetBitmap()->Height, 2);
                EXPECT_EQ(d->Image1->Width, 3) << "the image sizes itself";
                ClickFile(d, "bad.bmp");
            },
            [&](vcl::TForm* f) {
                TVBitmapSelect* d = Dialog(f);
                EXPECT_NE(d->GetErrorText().find("bad.bmp"), std::string::npos)
                    << d->GetErrorText();
                EXPECT_EQ(d->GetBitmap()->Width, 3) << "the preview stays";
                // A file of zero bytes must be reported like a damaged one and not be taken for an
                // empty image.
                ClickFile(d, "empty.bmp");
            },
            [&](vcl::TForm* f) {
                TVBitmapSelect* d = Dialog(f);
                EXPECT_NE(d->GetErrorText().find("empty.bmp"), std::string::npos)
                    << d->GetErrorText();
                EXPECT_EQ(d->GetBitmap()->Width, 3) << "the preview stays";
                ClickFile(d, "TWO.BMP");
            },
            [&](vcl::TForm* f) {
                TVBitmapSelect* d = Dialog(f);
                // A successful load also clears the message left by empty.bmp.
                EXPECT_EQ(d->GetErrorText(), "");
                EXPECT_EQ(d->GetBitmap()->Width, 5);
                Click(f, "OkBtn");
            } });
    EXPECT_EQ(property->Width, 5);
    EXPECT_EQ(property->Height, 4);
    EXPECT_EQ(property->ReadColors().front(), TColor(0x00FF00));
    EXPECT_EQ(LastBitmapDirectory(), dir.string());

    // The next dialog opens there; Cancel changes neither the bitmap nor the directory.
    Drive(*editor, "TVBitmapSelect",
        { [&](vcl::TForm* f) {
             TVBitmapSelect* d = Dialog(f);
             EXPECT_EQ(NormalizeDirectory(d->DirectoryListBox1->Directory), dir.string());
             EXPECT_EQ(Files(d).size(), 4u);
             // Previews another bitmap first, so that Cancel has a change to discard: the property
             // must stay 5 wide and not become 3.
             ClickFile(d, "one.bmp");
         },
            ClickStep(this, "CancelBtn") });
    EXPECT_EQ(property->Width, 5);
    EXPECT_EQ(LastBitmapDirectory(), dir.string());

    // "Clear image" and OK: an empty bitmap.
    Drive(*editor, "TVBitmapSelect", { ClickStep(this, "ClearBtn"), [&](vcl::TForm* f) {
                                          EXPECT_TRUE(Dialog(f)->GetBitmap()->Empty);
                                          Click(f, "OkBtn");
                                      } });
    EXPECT_TRUE(property->Empty);
}

TEST_F(BitmapDialogTest, ARememberedDirectoryThatHasGoneOpensItsParentQuietly)
{
    auto* comp = dynamic_cast<vcl::TComponent*>(vcl::FindClass("TvBitmap").Create(host));
    auto editor = EditorFor(comp, "BitMap");
    SetLastBitmapDirectory((dir / "sub").string());
    // The directory is remembered first and removed afterwards, so the dialog starts with a path
    // that no longer exists. This remove deletes a directory only when it is empty, as "sub" is.
    fs::remove(dir / "sub");
    Drive(*editor, "TVBitmapSelect", { [&](vcl::TForm* f) {
        EXPECT_EQ(NormalizeDirectory(Dialog(f)->DirectoryListBox1->Directory), dir.string());
        Click(f, "CancelBtn");
    } });
    EXPECT_EQ(LastBitmapDirectory(), (dir / "sub").string()) << "Cancel remembers nothing";
}

} // namespace
