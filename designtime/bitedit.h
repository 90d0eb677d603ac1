// The bitmap dialog: the "*.BMP" files of a directory (a directory list and a drive box
// of mount points choose it), a preview of the bitmap in a scroll box, and "Clear image".
// The directory of the last bitmap taken with OK is remembered for the next dialog;
// nothing process-wide (current directory, error mode) is changed.
#pragma once

#include <memory>
#include <string>

#include "designtime/dlgutil.h"
#include "foundation/vcl/controls/filectrl.h"
#include "foundation/vcl/controls/images.h"
#include "foundation/vcl/controls/scrollbox.h"
#include "foundation/vcl/controls/stdbuttons.h"

namespace designtime {

class TVBitmapSelect : public TvDialogForm {
    VCL_CLASS(TVBitmapSelect, TvDialogForm)
public:
    explicit TVBitmapSelect(vcl::TComponent* AOwner);

    // Where the lists open on the first activation. A directory that no longer exists
    // gives way, quietly, to its nearest existing parent; empty leaves the lists where
    // they start.
    void SetStartDirectory(const std::string& Dir) { FStartDirectory = Dir; }
    // The picture shown: a copy of what was given, the file last chosen, or empty
    // after "Clear image".
    vcl::TBitmap* GetBitmap() const;
    void SetBitmap(vcl::TBitmap* Value);
    // Loads a bitmap file into the preview. A file that cannot be read keeps the
    // preview as it was and shows why in the dialog; returns false then.
    bool LoadFile(const std::string& Path);
    void ClearImage();
    // The text shown for the last file that could not be read ("" when none).
    std::string GetErrorText() const;
    // The directory OK remembers: the chosen file's, else the directory list's.
    std::string ChosenDirectory() const;

    vcl::TFileListBox* FileListBox1 = nullptr;
    vcl::TDirectoryListBox* DirectoryListBox1 = nullptr;
    vcl::TDriveComboBox* DriveComboBox1 = nullptr;
    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TImage* Image1 = nullptr;

private:
    void FileChosen();

    std::string FStartDirectory;
    bool FStarted = false;
    vcl::TLabel* FErrorLabel = nullptr;
};

// The directory of the last bitmap taken with OK (empty at start).
std::string LastBitmapDirectory();
void SetLastBitmapDirectory(const std::string& Dir);
// Trailing slashes removed; the root keeps one.
std::string NormalizeDirectory(std::string Dir);
// Dir when it is a directory, else its nearest existing parent directory; "" for an
// empty or relative Dir of which nothing exists.
std::string ExistingDirectory(const std::string& Dir);

} // namespace designtime
