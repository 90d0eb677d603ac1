// TvPathForm: the library search path dialog. Page 1 lists the paths, moves the
// selected one up or down and deletes it; "&Add" turns to page 2, where a directory is
// picked from a directory list or typed, and "&OK" there adds it and turns back. The
// pages' tabs are hidden: the buttons are the only way between them.
#pragma once

#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"

namespace vcl {
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TTabSheet;
} // namespace vcl
class TvAngleLabel;
class TvBitColBtn;
class TvDivider;
class TvShapeBtn;

namespace designtime {

class TvPathForm : public vcl::TForm {
    VCL_CLASS(TvPathForm, vcl::TForm)
public:
    explicit TvPathForm(vcl::TComponent* AOwner);

    // The entries of the path list, in order.
    std::vector<std::string> GetPaths() const;
    void SetPaths(const std::vector<std::string>& Paths);
    // The folder a relative path typed on page 2 is taken from (absolute; "" refuses
    // relative paths), and where the directory list starts.
    const std::string& GetBaseDirectory() const { return FBaseDirectory; }
    void SetBaseDirectory(const std::string& Value);

    // What the buttons do.
    void MoveUp();
    void MoveDown();
    void DeleteSelected();
    // Page 2, with the edit showing the directory list's directory.
    void ShowAddPage();
    // Page 2's "&OK": adds the edit's path, normalised, and turns back to page 1; a path
    // that is refused leaves page 2 showing with the reason under the edit. True when
    // the path was added.
    bool AddTypedPath();
    // Page 2's "&Cancel": back to page 1, nothing added.
    void CancelAdd();

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* PathsPage = nullptr;
    vcl::TTabSheet* AddPage = nullptr;
    // Page 1.
    vcl::TLabel* PathsLabel = nullptr;
    vcl::TListBox* PathList = nullptr;
    TvShapeBtn* UpBtn = nullptr;
    TvShapeBtn* DownBtn = nullptr;
    TvBitColBtn* AddBtn = nullptr;
    TvBitColBtn* DeleteBtn = nullptr;
    TvBitColBtn* CancelBtn = nullptr;
    TvBitColBtn* OkBtn = nullptr;
    vcl::TPanel* OrderPanel = nullptr;
    TvAngleLabel* OrderLabel = nullptr;
    // Page 2.
    vcl::TLabel* DirLabel = nullptr;
    vcl::TDirectoryListBox* DirList = nullptr;
    vcl::TDriveComboBox* DriveBox = nullptr;
    TvDivider* Divider1 = nullptr;
    vcl::TLabel* EditLabel = nullptr;
    vcl::TEdit* PathEdit = nullptr;
    vcl::TLabel* ErrorLabel = nullptr;
    TvDivider* Divider2 = nullptr;
    TvBitColBtn* AddOkBtn = nullptr;
    TvBitColBtn* AddCancelBtn = nullptr;

protected:
    void DoShow() override;
    void Activate() override;

private:
    void BuildPathsPage();
    void BuildAddPage();
    // The edit takes the directory the directory list shows.
    void TakeListDirectory();
    void ShowPage(vcl::TTabSheet* Page);

    std::string FBaseDirectory;
};

// Shows the dialog modally for Paths; on OK, Paths takes the list and the result is
// true. Base is the folder relative paths are taken from.
bool EditSearchPathList(std::vector<std::string>& Paths, const std::string& Base);

} // namespace designtime
