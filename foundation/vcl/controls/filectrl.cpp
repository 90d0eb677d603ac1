// Sections: 1. paths, masks, directory entries and mount points; 2. TDirectoryListBox;
// 3. TFileListBox; 4. TDriveComboBox; 5. TFilterComboBox.
#include "foundation/vcl/controls/filectrl.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "foundation/vcl/core/properties.h"

namespace vcl {

// Browses a Unix file system through four list controls that drive one another. A pick in the
// mount point box sets the directory list, which passes its directory on to a label and the file
// list, while the filter box sends the file list its mask. Directories and mount tables are read
// late, when the window is created or a call first needs them, and FListed or FRead records that
// it happened. Every path passes through ExpandPath, so plain string comparison decides whether a
// directory has changed. The links between controls are plain pointers, cleared in Notification
// when the other control goes away.
VCL_IMPLEMENT_CLASS(TDirectoryListBox);
VCL_IMPLEMENT_CLASS(TFileListBox);
VCL_IMPLEMENT_CLASS(TDriveComboBox);
VCL_IMPLEMENT_CLASS(TFilterComboBox);

// ===========================================================================
// 1. Paths, masks, directory entries and mount points
// ===========================================================================

namespace {

// Folds ASCII letters only, whatever the locale; the bytes of a multi-byte character pass
// unchanged and so match only themselves.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Case-insensitive order, then by bytes, so that no two names tie.
bool NameLess(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Fold(a[i]), y = Fold(b[i]);
        // The comparison is made on unsigned bytes, so that bytes above 0x7F sort after ASCII even
        // where char is signed.
        if (x != y)
            return (unsigned char)x < (unsigned char)y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Reached only by names equal but for case: "README" comes before "readme", as 'R' is the
    // smaller byte.
    return a < b;
}

// Glob match of one mask; "*" backtracks to the last star only, so the cost stays
// proportional to name times mask.
bool MatchOne(const std::string& name, const std::string& mask)
{
    // starM is the place of the last star in the mask and starN the name position its run
    // currently ends at. On a mismatch the run grows by one character and the mask resumes after
    // the star. For "a.tar.gz" against "*.gz", the ".g" attempt at position 1 fails on 't', and
    // the match succeeds once the run has grown to "a.tar".
    std::size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Fold(mask[m]) == Fold(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match an empty run, so "abc" fits "abc*", while other
    // mask characters left over mean no match.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::string Trim(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string CurrentDirectory()
{
    std::vector<char> buf(4096);
    // getcwd fails when the working directory has been removed or its path does not fit the
    // buffer; the root stands in for it then.
    if (getcwd(buf.data(), buf.size()))
        return ExpandPath(buf.data(), "/");
    return "/";
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    // The root already ends in a slash, so it is joined apart to give "/etc" and not "//etc".
    // Other directories must come without a trailing slash, as ExpandPath returns them.
    return dir == "/" ? "/" + name : dir + "/" + name;
}

struct Entry {
    std::string name;
    TFileKind kind;
};

// The entries of an absolute directory path, without "." and "..". Links are followed;
// an entry that cannot be looked at (a dangling link) is left out, and a directory that
// cannot be read gives none. With dirsOnly, entries the directory already names as
// something else are skipped without a look.
std::vector<Entry> ListDirectory(const std::string& dir, bool dirsOnly = false)
{
    std::vector<Entry> out;
    // The pointer closes the directory on every way out, including an exception from the vector.
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d)
        return out;
    // Entries are looked up relative to this descriptor, so no full path has to be built. It
    // belongs to the DIR and must not be closed by itself.
    const int fd = dirfd(d.get());
    while (dirent* e = readdir(d.get())) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // Links and unknown types must go on to the stat below: a link may lead to a directory,
        // and some file systems do not fill in d_type.
        if (dirsOnly && e->d_type != DT_DIR && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
            continue;
        // A real directory needs no stat. The caller still has to test kind.Directory, because
        // links to files also pass the filter above.
        if (dirsOnly && e->d_type == DT_DIR) {
            out.push_back(Entry{name, TFileKind{true, name[0] == '.', false, false}});
            continue;
        }
        struct stat st {};
        // Flags of 0 make fstatat follow links, so the kind describes the link's target while the
        // name stays the link's own.
        if (fstatat(fd, e->d_name, &st, 0) != 0)
            continue;
        Entry en{name, {}};
        en.kind.Directory = S_ISDIR(st.st_mode);
        // System means neither directory nor regular file: sockets, pipes and device nodes.
        en.kind.System = !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode);
        en.kind.Hidden = name[0] == '.';
        // Read-only means that no write bit is set for anyone: 0444 qualifies, 0644 does not.
        // Whether the current user may write is not asked.
        en.kind.ReadOnly = S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
        out.push_back(std::move(en));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    return out;
}

// Kernel and memory file systems: listed after the ones that hold files of their own.
const std::set<std::string>& PseudoTypes()
{
    static const std::set<std::string> types = {
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "proc", "pstore",
        "ramfs", "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tmpfs", "tracefs",
    };
    return types;
}

}  // namespace

std::string ExpandPath(const std::string& Path, const std::string& Base)
{
    // Works on the text alone and never touches the disk, so links are not resolved and the path
    // need not exist. "../lib//x/." on the base "/usr/share" becomes "/usr/share/../lib//x/.",
    // where ".." drops "share" and the empty and "." segments vanish, giving "/usr/lib/x".
    std::string full = !Path.empty() && Path[0] == '/' ? Path : (Base.empty() ? "/" : Base) + "/" + Path;
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= full.size()) {
        std::size_t j = full.find('/', i);
        if (j == std::string::npos)
            j = full.size();
        const std::string seg = full.substr(i, j - i);
        if (seg == "..") {
            // A ".." at the root has nothing to drop and is ignored.
            if (!parts.empty())
                parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    // The root is the one result that ends in a slash; callers that split or join paths rely on
    // this.
    return out.empty() ? "/" : out;
}

bool MatchesMask(const std::string& Name, const std::string& Masks)
{
    // Tells whether any non-blank mask was seen; without one, as in "" or " ; ", every name
    // matches.
    bool any = false;
    std::size_t i = 0;
    while (i <= Masks.size()) {
        std::size_t j = Masks.find(';', i);
        if (j == std::string::npos)
            j = Masks.size();
        const std::string m = Trim(Masks.substr(i, j - i));
        i = j + 1;
        if (m.empty())
            continue;
        any = true;
        // "*.*" is taken apart from the glob because it must also accept names without a dot, such
        // as "Makefile", which MatchOne would refuse.
        if (m == "*.*" || MatchOne(Name, m))
            return true;
    }
    return !any;
}

bool FileTypeMatches(const TFileKind& Kind, TFileType Types)
{
    // The hidden test comes first and can only exclude: a hidden directory needs both ftHidden and
    // ftDirectory, and ftHidden alone shows nothing.
    if (Kind.Hidden && !Types.Contains(ftHidden))
        return false;
    if (Kind.Directory)
        return Types.Contains(ftDirectory);
    if (Kind.System)
        return Types.Contains(ftSystem);
    // Normal or archive lets through every remaining regular file, read-only ones included. With
    // neither, ftReadOnly narrows the list to files without write bits.
    if (Types.Contains(ftNormal) || Types.Contains(ftArchive))
        return true;
    return Kind.ReadOnly && Types.Contains(ftReadOnly);
}

std::vector<TMountPoint> ReadMountPoints(const std::string& Path)
{
    std::vector<TMountPoint> list;
    if (FILE* f = setmntent(Path.c_str(), "r")) {
        std::map<std::string, std::size_t> at;   // directory -> index in list
        mntent m{};
        std::vector<char> buf(8192);
        // The strings in m point into buf and are overwritten by the next call, so each entry is
        // copied into a TMountPoint before the loop goes on.
        while (getmntent_r(f, &m, buf.data(), int(buf.size()))) {
            // Entries without an absolute directory, such as swap space listed as "none", are not
            // places in the tree.
            if (!m.mnt_dir || m.mnt_dir[0] != '/')
                continue;
            TMountPoint p{ExpandPath(m.mnt_dir, "/"), m.mnt_type ? m.mnt_type : "",
                          m.mnt_fsname ? m.mnt_fsname : "", false};
            p.Real = !PseudoTypes().count(p.Type);
            // A later mount on the same directory hides the earlier one.
            if (auto it = at.find(p.Dir); it != at.end()) {
                // The later mount takes over the earlier one's slot, which keeps the indexes
                // stored in the map valid.
                list[it->second] = p;
            } else {
                // The index is taken before the push, while size() is still the position the new
                // entry will get.
                at[p.Dir] = list.size();
                list.push_back(p);
            }
        }
        endmntent(f);
    }
    // The result always holds a root, even when the table cannot be opened, so HoldingMount finds
    // a match for any absolute path.
    if (std::none_of(list.begin(), list.end(), [](const TMountPoint& p) { return p.Dir == "/"; }))
        list.push_back(TMountPoint{"/", "", "", true});
    // Real file systems come first, the pseudo ones after them, each group in name order.
    std::stable_sort(list.begin(), list.end(), [](const TMountPoint& a, const TMountPoint& b) {
        if (a.Real != b.Real)
            return a.Real;
        return NameLess(a.Dir, b.Dir);
    });
    return list;
}

// ===========================================================================
// 2. TDirectoryListBox
// ===========================================================================

namespace {

constexpr int kIndent = 10;   // pixels per level
constexpr int kGlyphW = 16;

// A folder 15 x 11 at (x, y): closed, or open with its front tilted down.
void DrawFolder(TCanvas* c, int x, int y, bool open)
{
    const TColor line = TColor(0x00008080), body = TColor(0x0000FFFF), front = TColor(0x0080FFFF);
    c->GetPen()->SetColor(line);
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(body);
    // The closed shape is also the back of the open folder; the tilted front is painted over it,
    // so this polygon has to come first.
    c->Polygon({TPoint{x, y + 1}, TPoint{x + 1, y}, TPoint{x + 5, y}, TPoint{x + 6, y + 1},
                TPoint{x + 13, y + 1}, TPoint{x + 13, y + 10}, TPoint{x, y + 10}});
    if (open) {
        c->GetBrush()->SetColor(front);
        c->Polygon({TPoint{x + 3, y + 4}, TPoint{x + 15, y + 4}, TPoint{x + 12, y + 10}, TPoint{x, y + 10}});
    }
}

}  // namespace

VN_BEGIN_MESSAGES(TDirectoryListBox)
VN_MESSAGE(CM_WANTSPECIALKEY, CMWantSpecialKey)
VN_END_MESSAGES(TDirectoryListBox)

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    FWidth = 145;
    FHeight = 97;
    // Owner drawing is what brings each row to DrawItem, where the indent and folder are painted.
    SetStyle(lbOwnerDrawFixed);
    FDirectory = CurrentDirectory();
}

TDirectoryListBox::~TDirectoryListBox() = default;

void TDirectoryListBox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    // A list already filled by an earlier SetDirectory is kept when the window is created.
    if (!FListed) {
        ReadDirectory();
        UpdateLinks();
    }
}

void TDirectoryListBox::SetDirectory(const std::string& Value)
{
    // A relative Value is taken from the directory now shown, so ".." moves up one level.
    const std::string dir = ExpandPath(Value, FDirectory);
    if (dir == FDirectory && FListed)
        return;
    // Compared before FDirectory is overwritten. Change runs last, when the label and file list
    // have already been updated, and is skipped when the same directory is merely listed for the
    // first time.
    const bool changed = dir != FDirectory;
    FDirectory = dir;
    ReadDirectory();
    UpdateLinks();
    if (changed)
        Change();
}

void TDirectoryListBox::Reread()
{
    ReadDirectory();
    UpdateLinks();
}

void TDirectoryListBox::ReadDirectory()
{
    FListed = true;
    // FPaths, FLevels and the items run in parallel: one index means the same row in all three, so
    // they must be cleared and filled together. For "/usr/lib" the rows "/", "usr" and "lib" get
    // levels 0, 1 and 2, FPathCount becomes 3, and the subdirectories follow at level 3.
    FPaths.clear();
    FLevels.clear();
    TStrings* items = GetItems();
    items->Clear();
    // The path: the root, then each directory down to the current one.
    std::string path = "/";
    FPaths.push_back(path);
    FLevels.push_back(0);
    items->Add("/");
    std::size_t i = 1;
    while (i < FDirectory.size()) {
        std::size_t j = FDirectory.find('/', i);
        if (j == std::string::npos)
            j = FDirectory.size();
        const std::string name = FDirectory.substr(i, j - i);
        path = JoinPath(path, name);
        FPaths.push_back(path);
        FLevels.push_back(int(FLevels.size()));
        items->Add(name);
        i = j + 1;
    }
    FPathCount = int(FPaths.size());
    for (const Entry& e : ListDirectory(FDirectory, true)) {
        // Drops links that lead to something other than a directory, and hidden directories. A
        // hidden directory that is part of the current path still has its row from the loop above.
        if (!e.kind.Directory || e.kind.Hidden)
            continue;
        FPaths.push_back(JoinPath(FDirectory, e.name));
        FLevels.push_back(FPathCount);
        items->Add(e.name);
    }
    // Selects the last row of the path, which is the current directory.
    SetItemIndex(FPathCount - 1);
}

void TDirectoryListBox::UpdateLinks()
{
    if (ComponentState.get().Contains(csLoading))
        return;
    if (FDirLabel)
        FDirLabel->SetText(FDirectory);
    // The file list returns early if it already shows this directory, so Reread here does not
    // refresh its names.
    if (FFileList)
        FFileList->SetDirectory(FDirectory);
}

std::string TDirectoryListBox::GetItemPath(int Index) const
{
    if (Index < 0 || Index >= int(FPaths.size()))
        return "";
    return FPaths[std::size_t(Index)];
}

void TDirectoryListBox::OpenCurrent()
{
    const int i = GetItemIndex();
    // GetItemPath returns a copy, which matters because SetDirectory clears FPaths while
    // rebuilding the list.
    if (i >= 0)
        SetDirectory(GetItemPath(i));
}

void TDirectoryListBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TDirectoryListBox::SetDirLabel(TLabel* Value)
{
    if (Value == FDirLabel)
        return;
    // The old label's notification is withdrawn before the new one is asked for; Notification then
    // clears the pointer if the label is destroyed first.
    if (FDirLabel)
        FDirLabel->RemoveFreeNotification(this);
    FDirLabel = Value;
    if (Value)
        Value->FreeNotification(this);
    UpdateLinks();
}

void TDirectoryListBox::SetFileList(TFileListBox* Value)
{
    if (Value == FFileList)
        return;
    if (FFileList)
        FFileList->RemoveFreeNotification(this);
    FFileList = Value;
    if (Value)
        Value->FreeNotification(this);
    UpdateLinks();
}

void TDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomListBox::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FDirLabel)
        FDirLabel = nullptr;
    if (AComponent == FFileList)
        FFileList = nullptr;
}

void TDirectoryListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem) {
        TCustomListBox::DrawItem(Index, Rect, State);
        return;
    }
    // The row on the list's colour; the state's colours (the selection's) behind the
    // name only, as a file dialog shows it.
    TCanvas* c = GetCanvas();
    // The brush arrives with the state's colour and must be saved before the list's own colour
    // replaces it for the row.
    const TColor back = c->GetBrush()->GetColor();
    c->GetBrush()->SetColor(GetColor());
    c->FillRect(Rect);
    if (Index < 0 || Index >= int(FPaths.size()))
        return;
    // Each level shifts the row by kIndent: level 2 starts 2 + 20 pixels from the left edge. Rows
    // before FPathCount get the open folder.
    const int x = Rect.left + 2 + FLevels[std::size_t(Index)] * kIndent;
    DrawFolder(c, x, Rect.top + (Rect.bottom - Rect.top - 11) / 2, Index < FPathCount);
    const std::string text = GetItems()->Get(Index);
    const int tx = x + kGlyphW + 2;
    const TRect textRect{tx - 1, Rect.top, std::min<int>(Rect.right, tx + c->TextWidth(text) + 2), Rect.bottom};
    c->GetBrush()->SetColor(back);
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(textRect);
    // A clear brush keeps TextOut from painting a background of its own; the solid style is put
    // back for whoever draws next.
    c->GetBrush()->SetStyle(bsClear);
    c->TextOut(tx, Rect.top + (Rect.bottom - Rect.top - c->TextHeight("Wg")) / 2, text);
    c->GetBrush()->SetStyle(bsSolid);
}

void TDirectoryListBox::DblClick()
{
    TCustomListBox::DblClick();
    OpenCurrent();
}

void TDirectoryListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_RETURN) {
        TCustomListBox::KeyDown(Key, Shift);
        // The inherited call may have changed Key, for instance through an OnKeyDown handler that
        // handled Enter; the directory is opened only if Enter is still there.
        if (Key == VK_RETURN) {
            OpenCurrent();
            Key = 0;
        }
        return;
    }
    TCustomListBox::KeyDown(Key, Shift);
}

// Enter opens the selected directory rather than pressing the form's default button.
void TDirectoryListBox::CMWantSpecialKey(TMessage& Message)
{
    Message.Result = Message.CharCode() == VK_RETURN ? 1 : 0;
}

// ===========================================================================
// 3. TFileListBox
// ===========================================================================

TFileListBox::TFileListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    FWidth = 145;
    FHeight = 97;
    FDirectory = CurrentDirectory();
}

TFileListBox::~TFileListBox() = default;

void TFileListBox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    if (!FListed)
        ReadFileNames();
}

void TFileListBox::Loaded()
{
    TCustomListBox::Loaded();
    // Catches up on a mask or file type set while loading, since those setters do not reread then.
    // A list not read yet is left to CreateWnd.
    if (FListed)
        ReadFileNames();
}

void TFileListBox::SetDirectory(const std::string& Value)
{
    const std::string dir = ExpandPath(Value, FDirectory);
    if (dir == FDirectory && FListed)
        return;
    FDirectory = dir;
    ReadFileNames();
}

void TFileListBox::SetMask(const std::string& Value)
{
    if (Value == FMask)
        return;
    FMask = Value;
    if (FListed && !ComponentState.get().Contains(csLoading))
        ReadFileNames();
}

void TFileListBox::SetFileType(TFileType Value)
{
    if (Value == FFileType)
        return;
    FFileType = Value;
    if (FListed && !ComponentState.get().Contains(csLoading))
        ReadFileNames();
}

void TFileListBox::Reread() { ReadFileNames(); }

void TFileListBox::ReadFileNames()
{
    FListed = true;
    TStrings* items = GetItems();
    items->Clear();
    const std::vector<Entry> entries = ListDirectory(FDirectory);
    // Directories come first, in brackets, and the mask does not apply to them; it filters only
    // the files below.
    if (FFileType.Contains(ftDirectory)) {
        if (FDirectory != "/")
            items->Add("[..]");
        for (const Entry& e : entries)
            if (e.kind.Directory && FileTypeMatches(e.kind, FFileType))
                items->Add("[" + e.name + "]");
    }
    for (const Entry& e : entries)
        if (!e.kind.Directory && FileTypeMatches(e.kind, FFileType) && MatchesMask(e.name, FMask))
            items->Add(e.name);
    Change();
}

std::string TFileListBox::GetFileName()
{
    const int i = GetItemIndex();
    if (i < 0)
        return "";
    std::string name = GetItems()->Get(i);
    // Brackets mark a directory only while directories are listed. "[..]" goes through ExpandPath,
    // so in "/usr/lib" it gives "/usr".
    if (FFileType.Contains(ftDirectory) && name.size() >= 2 && name.front() == '[' && name.back() == ']')
        return ExpandPath(name.substr(1, name.size() - 2), FDirectory);
    return JoinPath(FDirectory, name);
}

void TFileListBox::SetFileName(const std::string& Value)
{
    std::string name = Value;
    // A Value with a slash also moves the list: in "/home", "sub/a.txt" lists "/home/sub" and
    // looks for "a.txt". A bare name is sought in the present directory.
    if (Value.find('/') != std::string::npos) {
        const std::string full = ExpandPath(Value, FDirectory);
        const std::size_t slash = full.rfind('/');
        // A slash at position 0 means the file lies in the root, where the substring would be
        // empty.
        SetDirectory(slash == 0 ? "/" : full.substr(0, slash));
        name = full.substr(slash + 1);
    } else if (!FListed) {
        ReadFileNames();
    }
    TStrings* items = GetItems();
    int found = -1;
    for (int i = 0; i < items->GetCount() && found < 0; ++i)
        if (items->Get(i) == name)
            found = i;
    // A name that is not listed, perhaps because the mask or file type leaves it out, gives -1 and
    // clears the selection.
    SetItemIndex(found);
    Change();
}

void TFileListBox::Click()
{
    TCustomListBox::Click();
    Change();
}

void TFileListBox::Change()
{
    const std::string name = GetFileName();
    if (name == FLastFileName)
        return;
    // Recorded before the event, so a handler that leads back here with the same file does not
    // raise it again.
    FLastFileName = name;
    if (OnChange)
        OnChange(this);
}

// ===========================================================================
// 4. TDriveComboBox
// ===========================================================================

namespace {

// The index of the mount point that holds dir: the longest directory it lies in.
int HoldingMount(const std::vector<TMountPoint>& mounts, const std::string& dir)
{
    int best = -1;
    std::size_t bestLen = 0;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const std::string& d = mounts[i].Dir;
        // The slash is part of the comparison so that only whole names count: "/home" holds
        // "/home/docs" but not "/homes". Of "/" and "/home" the longer one wins for "/home/docs".
        const bool holds = d == "/" || dir == d || dir.compare(0, d.size() + 1, d + "/") == 0;
        if (holds && (best < 0 || d.size() > bestLen)) {
            best = int(i);
            bestLen = d.size();
        }
    }
    return best;
}

}  // namespace

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    FWidth = 145;
    SetStyle(csDropDownList);
}

TDriveComboBox::~TDriveComboBox() = default;

void TDriveComboBox::CreateWnd()
{
    TCustomComboBox::CreateWnd();
    if (!FRead)
        ReadMounts();
}

void TDriveComboBox::ReadMounts()
{
    FRead = true;
    FMounts = ReadMountPoints(FMountTable);
    TStrings* items = GetItems();
    items->Clear();
    // The items keep the order of FMounts, so an item index can be used directly in FMounts.
    for (const TMountPoint& m : FMounts)
        items->Add(m.Dir);
    // The mount point holding the directory shown, or the working directory.
    const std::string dir = FDirList ? FDirList->GetDirectory() : CurrentDirectory();
    const int best = HoldingMount(FMounts, dir);
    SetItemIndex(best);
}

void TDriveComboBox::SetMountTable(const std::string& Value)
{
    FMountTable = Value;
    ReadMounts();
}

std::string TDriveComboBox::GetDrive()
{
    if (!FRead)
        ReadMounts();
    const int i = GetItemIndex();
    return i >= 0 && i < int(FMounts.size()) ? FMounts[std::size_t(i)].Dir : "";
}

void TDriveComboBox::SetDrive(const std::string& Value)
{
    if (!FRead)
        ReadMounts();
    const std::string dir = ExpandPath(Value, "/");
    // Value may be any directory, not only a mount point: "/home/docs" selects "/home" if that is
    // mounted. If its mount is already selected nothing happens, and the directory list stays
    // where it is.
    const int best = HoldingMount(FMounts, dir);
    if (best == GetItemIndex())
        return;
    SetItemIndex(best);
    Change();
}

void TDriveComboBox::Change()
{
    TCustomComboBox::Change();
    SyncDirList();
}

// A pick with OnSelect assigned does not run Change: the list follows it here too.
void TDriveComboBox::Select()
{
    TCustomComboBox::Select();
    // When Change has already run for the same pick, this second call finds the directory already
    // shown and SetDirectory returns at once.
    SyncDirList();
}

void TDriveComboBox::SyncDirList()
{
    const std::string d = GetDrive();
    if (FDirList && !d.empty() && !ComponentState.get().Contains(csLoading))
        FDirList->SetDirectory(d);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* Value)
{
    if (Value == FDirList)
        return;
    if (FDirList)
        FDirList->RemoveFreeNotification(this);
    // Linking moves neither side: the list follows at the next pick, and the selection looks at
    // the list's directory at the next ReadMounts.
    FDirList = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TDriveComboBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomComboBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDirList)
        FDirList = nullptr;
}

// ===========================================================================
// 5. TFilterComboBox
// ===========================================================================

TFilterComboBox::TFilterComboBox(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    FWidth = 145;
    SetStyle(csDropDownList);
    BuildList();
}

TFilterComboBox::~TFilterComboBox() = default;

void TFilterComboBox::SetFilter(const std::string& Value)
{
    if (Value == FFilter)
        return;
    FFilter = Value;
    BuildList();
    if (!ComponentState.get().Contains(csLoading))
        Change();
}

void TFilterComboBox::BuildList()
{
    FMasks.clear();
    TStrings* items = GetItems();
    items->Clear();
    std::vector<std::string> parts;
    std::size_t i = 0;
    // Splits at each bar and keeps empty parts, a trailing one too. The second condition stops an
    // empty filter from producing one blank entry.
    while (i <= FFilter.size() && !FFilter.empty()) {
        std::size_t j = FFilter.find('|', i);
        if (j == std::string::npos)
            j = FFilter.size();
        parts.push_back(FFilter.substr(i, j - i));
        i = j + 1;
    }
    // Parts pair up as text and mask, with "*.*" for a blank or absent mask: "Text|*.txt|All|"
    // gives the items "Text" and "All" with the masks "*.txt" and "*.*".
    for (std::size_t k = 0; k < parts.size(); k += 2) {
        const std::string mask = k + 1 < parts.size() ? Trim(parts[k + 1]) : "";
        items->Add(parts[k]);
        FMasks.push_back(mask.empty() ? "*.*" : mask);
    }
    SetItemIndex(FMasks.empty() ? -1 : 0);
}

std::string TFilterComboBox::GetMask()
{
    const int i = GetItemIndex();
    return i >= 0 && i < int(FMasks.size()) ? FMasks[std::size_t(i)] : "*.*";
}

void TFilterComboBox::Change()
{
    TCustomComboBox::Change();
    // While loading, the file list keeps its own mask; a later pick or a changed filter sends this
    // one.
    if (FFileList && !ComponentState.get().Contains(csLoading))
        FFileList->SetMask(GetMask());
}

void TFilterComboBox::SetFileList(TFileListBox* Value)
{
    if (Value == FFileList)
        return;
    if (FFileList)
        FFileList->RemoveFreeNotification(this);
    FFileList = Value;
    if (Value) {
        Value->FreeNotification(this);
        // The newly linked list takes the current mask at once, without waiting for a pick.
        if (!ComponentState.get().Contains(csLoading))
            Value->SetMask(GetMask());
    }
}

void TFilterComboBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomComboBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFileList)
        FFileList = nullptr;
}

}  // namespace vcl
