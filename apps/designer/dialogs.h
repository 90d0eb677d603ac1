// The designer's small dialogs: the question about unsaved changes, and a file dialog
// (a folder's form files in a list, a path to type).
#pragma once

#include <string>

#include "foundation/vcl/controls/forms.h"

namespace designer {

// "Save the changes to NAME?" with Yes, No and Cancel: mrYes, mrNo or mrCancel.
vcl::TModalResult AskSaveChanges(const std::string& name);

// The dialog for Open (save = false) and Save As: the path typed or picked, "" when
// cancelled. Start is the path shown at first; the list shows its folder's entries.
std::string AskFileName(bool save, const std::string& start);

// A message with an OK button.
void ShowMessageBox(const std::string& caption, const std::string& text);
// A line of text asked for: "" when cancelled.
std::string AskText(const std::string& caption, const std::string& prompt, const std::string& start = {});

// The dialog, made but not shown (tests fill and end it).
vcl::TForm* CreateFileDialog(bool save, const std::string& start);
// The path a file dialog ends with.
std::string FileDialogPath(vcl::TForm* dialog);

} // namespace designer
