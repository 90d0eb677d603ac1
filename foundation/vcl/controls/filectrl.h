// File-system controls: a directory list, a file list, a combo box of mount points and
// a combo box of file filters, which follow each other when linked.
//
// Every path they hold or give out is absolute, and the process's working directory is
// never changed (it is read once, as the first directory of a list). A directory that
// cannot be read lists as empty, without an error box. Names sort case-insensitively
// (then by their bytes); symbolic links to directories are followed, one level listed
// at a time, so a loop of links cannot hang a list. Links act on changes: a linked
// label, file list or mask read from a form file keeps what the file gave it until the
// directory list is shown or its directory changes, or a filter is picked.
#pragma once

#include <string>
#include <vector>

#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/controls/stdctrls.h"

#pragma push_macro("KeyPress")
#undef KeyPress

namespace vcl {

class TFileListBox;
class TDirectoryListBox;

// ---- file-system helpers -----------------------------------------------------------

// The absolute form of Path, taken from Base when relative: "." and ".." resolved and
// repeated separators dropped, lexically (links are not resolved). "/" for the root.
std::string ExpandPath(const std::string& Path, const std::string& Base);
// True when Name matches one of the masks of Masks ("*.bmp;*.dib"), case-insensitively;
// "*" runs over any characters and "?" one. "*.*" matches every name, dotted or not; an
// empty list matches every name.
bool MatchesMask(const std::string& Name, const std::string& Masks);

// One mounted file system of the mount table.
struct TMountPoint {
    std::string Dir;      // where it is mounted
    std::string Type;     // the file system type
    std::string Source;   // the device or source
    bool Real = false;    // not one of the kernel's pseudo file systems
};
// The mount table at Path (/proc/self/mounts by default): one entry per mount point, the
// last mounted on a directory winning; real file systems first, each group sorted by
// directory. A table that cannot be read gives just the root.
std::vector<TMountPoint> ReadMountPoints(const std::string& Path = "/proc/self/mounts");

// ---- TDirectoryListBox -------------------------------------------------------------

// The path from the root down to Directory, as open folders indented level by level,
// then the sub-directories of Directory as closed folders one level deeper. The
// current directory is selected; a double click or Enter on an item opens it.
class TDirectoryListBox : public TCustomListBox {
    VCL_CLASS(TDirectoryListBox, TCustomListBox)
    VN_MESSAGE_MAP(TDirectoryListBox, TCustomListBox)
public:
    explicit TDirectoryListBox(TComponent* AOwner);
    ~TDirectoryListBox() override;

    std::string GetDirectory() const { return FDirectory; }
    // Expanded against the current directory; lists it, updates DirLabel and FileList
    // and runs OnChange when it changed.
    void SetDirectory(const std::string& Value);
    TLabel* GetDirLabel() const { return FDirLabel; }
    void SetDirLabel(TLabel* Value);
    TFileListBox* GetFileList() const { return FFileList; }
    void SetFileList(TFileListBox* Value);
    // The directory an item stands for.
    std::string GetItemPath(int Index) const;
    // Opens the selected item: it becomes the directory.
    void OpenCurrent();
    // Lists the directory again.
    void Reread();
    // The number of items that are the path (root included); the rest are
    // sub-directories.
    int GetPathCount() const { return FPathCount; }

    VCL_PUBLIC_PROPERTY(std::string, Directory, GetDirectory, SetDirectory);

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PROPERTY(TLabel*, DirLabel, GetDirLabel, SetDirLabel);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PROPERTY(TFileListBox*, FileList, GetFileList, SetFileList);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(ItemHeight);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_EVENT(TNotifyEvent, OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void DblClick() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    virtual void Change();

private:
    void CMWantSpecialKey(TMessage& Message);
    void ReadDirectory();
    void UpdateLinks();

    std::string FDirectory;
    std::vector<std::string> FPaths;   // per item
    std::vector<int> FLevels;          // per item: the indent level
    int FPathCount = 0;
    bool FListed = false;
    TLabel* FDirLabel = nullptr;
    TFileListBox* FFileList = nullptr;
};

// ---- TFileListBox ------------------------------------------------------------------

VCL_ENUM(TFileAttr, ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal);
using TFileType = TSet<TFileAttr>;

// The files of Directory whose names match Mask, of the kinds FileType names (see
// FileTypeMatches). Directories show as "[name]", ".." first.
class TFileListBox : public TCustomListBox {
    VCL_CLASS(TFileListBox, TCustomListBox)
public:
    explicit TFileListBox(TComponent* AOwner);
    ~TFileListBox() override;

    std::string GetDirectory() const { return FDirectory; }
    // Expanded against the current directory; lists it again.
    void SetDirectory(const std::string& Value);
    std::string GetMask() const { return FMask; }
    void SetMask(const std::string& Value);
    TFileType GetFileType() const { return FFileType; }
    void SetFileType(TFileType Value);
    // The absolute path of the selected file, or "" with none selected.
    std::string GetFileName();
    // Selects the file of that name (relative to Directory, or absolute: then its
    // directory becomes Directory first).
    void SetFileName(const std::string& Value);
    // Lists the directory again.
    void Reread();

    VCL_PUBLIC_PROPERTY(std::string, Directory, GetDirectory, SetDirectory);
    VCL_PUBLIC_PROPERTY(std::string, FileName, GetFileName, SetFileName);

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PROPERTY(TFileType, FileType, GetFileType, SetFileType, vcl::Default(TFileType{ftNormal}));
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(ItemHeight);
    VCL_PROPERTY(std::string, Mask, GetMask, SetMask, vcl::Default(std::string("*.*")));
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_EVENT(TNotifyEvent, OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void CreateWnd() override;
    void Loaded() override;
    void Click() override;
    // OnChange, when FileName is not what it was the last time.
    virtual void Change();

private:
    void ReadFileNames();

    std::string FDirectory;
    std::string FMask = "*.*";
    TFileType FFileType{ftNormal};
    std::string FLastFileName;
    bool FListed = false;
};

// The kind of a directory entry, as FileType sees it on this system: hidden is a
// leading dot; system is anything neither a regular file nor a directory (devices,
// pipes, sockets); read-only a regular file this process may not write.
struct TFileKind {
    bool Directory = false;
    bool Hidden = false;
    bool System = false;
    bool ReadOnly = false;
};
// Whether an entry of that kind is listed under Types: directories with ftDirectory;
// system entries with ftSystem; regular files with ftNormal or ftArchive, and read-only
// ones also with ftReadOnly; hidden entries only when ftHidden is there as well.
// ftVolumeID adds nothing (there are no volume labels).
bool FileTypeMatches(const TFileKind& Kind, TFileType Types);

// ---- TDriveComboBox ----------------------------------------------------------------

// The mount points, in place of drives: real file systems first. Choosing one makes it
// DirList's directory.
class TDriveComboBox : public TCustomComboBox {
    VCL_CLASS(TDriveComboBox, TCustomComboBox)
public:
    explicit TDriveComboBox(TComponent* AOwner);
    ~TDriveComboBox() override;

    // The selected mount point's directory.
    std::string GetDrive();
    // Selects the mount point holding Value (the longest that contains it).
    void SetDrive(const std::string& Value);
    TDirectoryListBox* GetDirList() const { return FDirList; }
    void SetDirList(TDirectoryListBox* Value);
    // Where the mount table is read from; reading it again lists its mount points.
    std::string GetMountTable() const { return FMountTable; }
    void SetMountTable(const std::string& Value);
    const std::vector<TMountPoint>& GetMountPoints() const { return FMounts; }

    VCL_PUBLIC_PROPERTY(std::string, Drive, GetDrive, SetDrive);

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PROPERTY(TDirectoryListBox*, DirList, GetDirList, SetDirList);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DropDownCount);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDropDown);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Change() override;
    void Select() override;

private:
    void ReadMounts();
    void SyncDirList();

    std::string FMountTable = "/proc/self/mounts";
    std::vector<TMountPoint> FMounts;
    bool FRead = false;
    TDirectoryListBox* FDirList = nullptr;
};

// ---- TFilterComboBox ---------------------------------------------------------------

// The filters of Filter ("Text files (*.txt)|*.txt|All files|*.*"), by their texts;
// the selected one's Mask goes to FileList.
class TFilterComboBox : public TCustomComboBox {
    VCL_CLASS(TFilterComboBox, TCustomComboBox)
public:
    explicit TFilterComboBox(TComponent* AOwner);
    ~TFilterComboBox() override;

    std::string GetFilter() const { return FFilter; }
    void SetFilter(const std::string& Value);
    // The selected filter's masks, "*.*" with none.
    std::string GetMask();
    TFileListBox* GetFileList() const { return FFileList; }
    void SetFileList(TFileListBox* Value);

    VCL_READONLY(std::string, Mask, GetMask);

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DropDownCount);
    VCL_PUBLISH(Enabled);
    VCL_PROPERTY(TFileListBox*, FileList, GetFileList, SetFileList);
    VCL_PROPERTY(std::string, Filter, GetFilter, SetFilter,
                 vcl::Default(std::string("All files (*.*)|*.*")));
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDropDown);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Change() override;

private:
    void BuildList();

    std::string FFilter = "All files (*.*)|*.*";
    std::vector<std::string> FMasks;   // per item
    TFileListBox* FFileList = nullptr;
};

}  // namespace vcl

#pragma pop_macro("KeyPress")
