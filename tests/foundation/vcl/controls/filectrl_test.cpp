// The file-system controls over a small tree made for each test in its own /tmp folder:
// paths and masks, the directory list (path, sub-directories, keys, double click, links,
// unreadable directories, its label and file list), the file list (masks, file types,
// the file name), the mount table and the drive combo box, the filter combo box, and
// their pictures.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/vcl/controls/filectrl.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

std::vector<std::string> ItemsOf(TStrings* s)
{
    std::vector<std::string> v;
    for (int i = 0; i < s->GetCount(); ++i)
        v.push_back(s->Get(i));
    return v;
}

class FileCtrlTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        char dir[] = "/tmp/vn-filectrl-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        namespace fs = std::filesystem;
        for (const char* d : {"Alpha/inner", "beta", "Gamma", ".hidden_dir", "Fixed/Docs/Letters",
                              "Fixed/Docs/old", "Fixed/Docs/Pictures"})
            fs::create_directories(root + "/" + d);
        for (const char* f : {"image.BMP", "photo.bmp", "notes.txt", "README", ".profile", "ro.txt",
                              "Fixed/Docs/budget.xls", "Fixed/Docs/letter.txt", "Fixed/Docs/Plan.TXT"})
            std::ofstream(root + "/" + f) << "x";
        chmod((root + "/ro.txt").c_str(), 0444);
        mkfifo((root + "/pipe").c_str(), 0644);
        symlink(".", (root + "/loop").c_str());        // a loop: the folder itself
        symlink("Alpha", (root + "/linkdir").c_str());
        symlink("nowhere", (root + "/dangling").c_str());
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        ControlsTest::TearDown();
    }
    template <class C>
    C* Make(TForm* f, int x, int y, int w, int h)
    {
        auto* c = new C(f);
        c->Parent = f;
        c->SetBounds(x, y, w, h);
        return c;
    }
    std::string root;
};

TEST_F(FileCtrlTest, PathsExpandAndMasksMatch)
{
    struct {
        const char* path;
        const char* base;
        const char* want;
    } paths[] = {
        {"/a//b/./c/", "/x", "/a/b/c"}, {"../d", "/x/y", "/x/d"}, {"..", "/", "/"},
        {"", "/x", "/x"},              {"/../..", "/x", "/"},  {"e/../f", "/", "/f"},
    };
    for (const auto& p : paths)
        EXPECT_EQ(ExpandPath(p.path, p.base), p.want) << p.path << " from " << p.base;
    struct {
        const char* name;
        const char* masks;
        bool want;
    } masks[] = {
        {"image.BMP", "*.bmp", true},     {"photo.bmp", "*.BMP", true},   {"photo.bmpx", "*.bmp", false},
        {"README", "*.*", true},          {"README", "*.txt;READ*", true}, {"notes.txt", " *.png ; *.TXT ", true},
        {"a.b.c", "*.c", true},           {"abc", "a?c", true},            {"ac", "a?c", false},
        {"anything", "", true},           {"x", ";", true},                {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},         {"x.txt", "*.png;*.bmp", false},
    };
    for (const auto& m : masks)
        EXPECT_EQ(MatchesMask(m.name, m.masks), m.want) << m.name << " / " << m.masks;
}

TEST_F(FileCtrlTest, DirectoryListShowsThePathThenTheSubdirectories)
{
    TForm* f = NewForm(300, 250);
    auto* dirs = Make<TDirectoryListBox>(f, 5, 5, 140, 200);
    auto* label = Make<TLabel>(f, 150, 5, 140, 16);
    auto* files = Make<TFileListBox>(f, 150, 30, 140, 180);
    int changes = 0;
    dirs->OnChange = [&](TObject*) { ++changes; };
    dirs->DirLabel = label;
    dirs->FileList = files;
    dirs->Directory = root + "/Alpha/..//";   // made absolute and plain
    Pump();
    EXPECT_EQ(dirs->Directory.get(), root);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label->GetText(), root);
    EXPECT_EQ(files->Directory.get(), root);

    // The root, each folder down to the current one (selected), then its sub-directories
    // in name order, whatever the case; hidden ones and dangling links left out, links to
    // folders (a loop too) listed.
    std::vector<std::string> want{"/"};
    for (const auto& part : std::filesystem::path(root))
        if (part != "/")
            want.push_back(part.string());
    const int pathCount = int(want.size());
    for (const char* d : {"Alpha", "beta", "Fixed", "Gamma", "linkdir", "loop"})
        want.push_back(d);
    EXPECT_EQ(ItemsOf(dirs->GetItems()), want);
    EXPECT_EQ(dirs->GetPathCount(), pathCount);
    EXPECT_EQ(dirs->ItemIndex.get(), pathCount - 1);
    EXPECT_EQ(dirs->GetItemPath(1), "/tmp");
    EXPECT_EQ(dirs->GetItemPath(pathCount), root + "/Alpha");

    // The same directory again changes nothing.
    dirs->Directory = root;
    EXPECT_EQ(changes, 1);
    f->Free();
}

TEST_F(FileCtrlTest, KeysAndDoubleClickOpenDirectoriesAndLinksCannotHang)
{
    TForm* f = NewForm(300, 250);
    auto* dirs = Make<TDirectoryListBox>(f, 5, 5, 200, 230);
    dirs->Directory = root;
    int changes = 0;
    dirs->OnChange = [&](TObject*) { ++changes; };
    dirs->SetFocus();
    Pump();
    const int pathCount = dirs->GetPathCount();
    // Down selects the first sub-directory without opening it; Enter opens it.
    driver->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(dirs->Directory.get(), root);
    EXPECT_EQ(dirs->ItemIndex.get(), pathCount);
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(dirs->Directory.get(), root + "/Alpha");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dirs->GetItems()->Get(dirs->Count.get() - 1), "inner");
    // A double click on a folder of the path goes up to it.
    const RECT r = dirs->ItemRect(pathCount - 1);
    driver->DoubleClick(dirs->Handle, 30, r.top + 2);
    Pump();
    EXPECT_EQ(dirs->Directory.get(), root);
    EXPECT_EQ(changes, 2);
    // Through a link that loops: each step lists one level, the path grows.
    std::string through = root;
    for (int i = 0; i < 3; ++i) {
        dirs->ItemIndex = dirs->Count.get() - 1;   // the sub-directory "loop"
        dirs->OpenCurrent();
        through += "/loop";
        EXPECT_EQ(dirs->Directory.get(), through);
        EXPECT_EQ(dirs->Count.get() - dirs->GetPathCount(), 6);
    }
    // What cannot be read lists as empty: no error.
    for (const std::string& bad : {root + "/missing", root + "/notes.txt"}) {
        dirs->Directory = bad;
        EXPECT_EQ(dirs->Directory.get(), bad);
        EXPECT_EQ(dirs->Count.get(), dirs->GetPathCount());
    }
    f->Free();
}

TEST_F(FileCtrlTest, FileListFiltersByMaskAndFileType)
{
    TForm* f = NewForm(300, 250);
    auto* files = Make<TFileListBox>(f, 5, 5, 200, 230);
    files->Directory = root;
    Pump();
    // The default: every regular file that is not hidden, read-only ones too.
    EXPECT_EQ(ItemsOf(files->GetItems()),
              (std::vector<std::string>{"image.BMP", "notes.txt", "photo.bmp", "README", "ro.txt"}));
    struct {
        const char* name;
        const char* mask;
        TFileType types;
        std::vector<std::string> want;
    } cases[] = {
        {"bmp any case", "*.bmp", {ftNormal}, {"image.BMP", "photo.bmp"}},
        {"two masks", "*.BMP;READ*", {ftNormal}, {"image.BMP", "photo.bmp", "README"}},
        {"archive is normal", "*.txt", {ftArchive}, {"notes.txt", "ro.txt"}},
        {"read-only only", "*.*", {ftReadOnly}, {"ro.txt"}},
        {"hidden too", "*.*", {ftNormal, ftHidden}, {".profile", "image.BMP", "notes.txt", "photo.bmp", "README", "ro.txt"}},
        {"system", "*.*", {ftSystem}, {"pipe"}},
        {"volume labels: none", "*.*", {ftVolumeID}, {}},
        {"directories", "*.txt", {ftDirectory, ftNormal},
         {"[..]", "[Alpha]", "[beta]", "[Fixed]", "[Gamma]", "[linkdir]", "[loop]", "notes.txt", "ro.txt"}},
        {"hidden directories", "x", {ftDirectory, ftHidden},
         {"[..]", "[.hidden_dir]", "[Alpha]", "[beta]", "[Fixed]", "[Gamma]", "[linkdir]", "[loop]"}},
    };
    for (const auto& c : cases) {
        files->Mask = c.mask;
        files->FileType = c.types;
        EXPECT_EQ(ItemsOf(files->GetItems()), c.want) << c.name;
    }
    f->Free();
}

TEST_F(FileCtrlTest, FileNameIsTheAbsolutePathOfTheSelection)
{
    TForm* f = NewForm(300, 250);
    auto* files = Make<TFileListBox>(f, 5, 5, 200, 230);
    files->Directory = root;
    std::vector<std::string> changes;
    int dbl = 0;
    files->OnChange = [&](TObject*) { changes.push_back(files->FileName.get()); };
    files->OnDblClick = [&](TObject*) { ++dbl; };
    Pump();
    EXPECT_EQ(files->FileName.get(), "");
    const RECT r = files->ItemRect(1);
    Click(files, 20, r.top + 2);
    EXPECT_EQ(files->FileName.get(), root + "/notes.txt");
    driver->DoubleClick(files->Handle, 20, r.top + 2);
    Pump();
    EXPECT_EQ(dbl, 1);
    // A name in another directory moves the list there; an unknown name selects none.
    files->FileName = root + "/Fixed/Docs/Plan.TXT";
    EXPECT_EQ(files->Directory.get(), root + "/Fixed/Docs");
    EXPECT_EQ(files->FileName.get(), root + "/Fixed/Docs/Plan.TXT");
    files->FileName = "nothing.here";
    EXPECT_EQ(files->FileName.get(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{root + "/notes.txt", "", root + "/Fixed/Docs/Plan.TXT", ""}));
    f->Free();
}

TEST_F(FileCtrlTest, MountPointsListRealFileSystemsFirstAndPickOne)
{
    const std::string table = root + "/mounts";
    std::ofstream(table) << "sysfs /sys sysfs rw 0 0\n"
                            "/dev/sda1 / ext4 rw 0 0\n"
                            "proc /proc proc rw 0 0\n"
                            "/dev/sdb1 " << root << "/Fixed vfat rw 0 0\n"
                            "/dev/sdc1 /media/My\\040Disk vfat rw 0 0\n"
                            "/dev/sdd1 /media/My\\040Disk ext4 rw 0 0\n"
                            "tmpfs /run tmpfs rw 0 0\n"
                            "garbage\n";
    std::vector<TMountPoint> m = ReadMountPoints(table);
    std::vector<std::string> dirs;
    for (const TMountPoint& p : m)
        dirs.push_back(p.Dir);
    EXPECT_EQ(dirs, (std::vector<std::string>{"/", "/media/My Disk", root + "/Fixed", "/proc", "/run", "/sys"}));
    EXPECT_EQ(m[1].Type, "ext4");   // the later mount on the same folder
    EXPECT_TRUE(m[2].Real);
    EXPECT_FALSE(m[3].Real);
    // This process's own table has the root, and a missing one gives the root alone.
    std::vector<TMountPoint> own = ReadMountPoints();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front().Dir, "/");
    EXPECT_EQ(ReadMountPoints(root + "/none").size(), 1u);

    TForm* f = NewForm(300, 250);
    auto* dirList = Make<TDirectoryListBox>(f, 5, 40, 200, 150);
    auto* drives = Make<TDriveComboBox>(f, 5, 5, 200, 20);
    drives->SetMountTable(table);
    drives->DirList = dirList;
    dirList->Directory = root + "/Fixed/Docs";
    drives->Drive = root + "/Fixed/Docs/old";   // the mount point that holds it
    EXPECT_EQ(drives->Drive.get(), root + "/Fixed");
    EXPECT_EQ(dirList->Directory.get(), root + "/Fixed");
    // The user picks the root: the directory list goes there.
    drives->SetFocus();
    Pump();
    driver->PressKey(VK_HOME);
    Pump();
    EXPECT_EQ(drives->Drive.get(), "/");
    EXPECT_EQ(dirList->Directory.get(), "/");
    // Once the directory list is gone, picking a drive reaches nothing freed.
    dirList->Free();
    drives->Drive = "/proc/self";
    EXPECT_EQ(drives->Drive.get(), "/proc");
    f->Free();
}

TEST_F(FileCtrlTest, FilterComboSetsTheFileListMask)
{
    TForm* f = NewForm(300, 250);
    auto* files = Make<TFileListBox>(f, 5, 40, 200, 150);
    files->Directory = root;
    auto* filter = Make<TFilterComboBox>(f, 5, 5, 200, 20);
    EXPECT_EQ(ItemsOf(filter->GetItems()), (std::vector<std::string>{"All files (*.*)"}));
    filter->Filter = "Bitmaps (*.bmp)|*.bmp|Text|*.txt;README|Anything";
    filter->FileList = files;
    EXPECT_EQ(ItemsOf(filter->GetItems()), (std::vector<std::string>{"Bitmaps (*.bmp)", "Text", "Anything"}));
    EXPECT_EQ(filter->Mask.get(), "*.bmp");
    EXPECT_EQ(ItemsOf(files->GetItems()), (std::vector<std::string>{"image.BMP", "photo.bmp"}));
    filter->SetFocus();
    Pump();
    driver->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(filter->Mask.get(), "*.txt;README");
    EXPECT_EQ(files->Mask.get(), "*.txt;README");
    EXPECT_EQ(ItemsOf(files->GetItems()), (std::vector<std::string>{"notes.txt", "README", "ro.txt"}));
    driver->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(files->Mask.get(), "*.*");   // a filter without its mask: everything
    files->Free();
    driver->PressKey(VK_UP);   // the list is gone: nothing follows
    Pump();
    EXPECT_EQ(filter->Mask.get(), "*.txt;README");
    f->Free();
}

TEST_F(FileCtrlTest, LookAsReviewed)
{
    TForm* f = NewForm(330, 120);
    const std::string table = root + "/mounts";
    std::ofstream(table) << "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/usb vfat rw 0 0\n";
    auto* drives = Make<TDriveComboBox>(f, 5, 5, 150, 20);
    drives->SetMountTable(table);
    drives->Drive = "/media/usb";
    auto* dirs = Make<TDirectoryListBox>(f, 5, 32, 150, 84);   // five rows
    auto* filter = Make<TFilterComboBox>(f, 165, 5, 160, 20);
    filter->Filter = "Text files (*.txt)|*.txt|All files|*.*";
    auto* files = Make<TFileListBox>(f, 165, 32, 160, 84);
    dirs->FileList = files;
    filter->FileList = files;
    dirs->Directory = root + "/Fixed/Docs";
    files->ItemIndex = 1;
    dirs->SetFocus();
    // The unique folders above "Fixed" are scrolled out of sight.
    dirs->TopIndex = dirs->GetPathCount() - 2;
    ASSERT_EQ(dirs->Count.get() - dirs->TopIndex.get(), 5);
    Pump();
    ASSERT_EQ(dirs->GetItems()->Get(dirs->TopIndex.get()), "Fixed");
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/filectrl.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    f->Free();
}

}  // namespace
}  // namespace vcltest
