// The designer program's windows: the main window (menu bar and component palette),
// the object inspector's window and the design form, with the File, Edit, Component
// and Help commands. It is the designer the package's registration talks to: tool
// services for the experts, the main window the help commands name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "apps/designer/surface.h"
#include "designtime/designintf.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/forms.h"

namespace designer {

class TObjectInspector;
class TPalette;

// The main window; its window class is the one the package looks for.
class TAppBuilder : public vcl::TForm {
    VCL_CLASS(TAppBuilder, vcl::TForm)
public:
    explicit TAppBuilder(vcl::TComponent* owner)
        : vcl::TForm(owner)
    {
    }
};

class TDesigner : public designtime::TIToolServices {
public:
    static constexpr const char* kRegistryKey = "Software\\VelmontSoft\\Designer";

    // Registers the package with the process's registry (cleared again when the
    // designer goes) and opens File, or a new form when File is empty or missing
    // (then saved there).
    explicit TDesigner(const std::string& file = {});
    ~TDesigner() override;
    TDesigner(const TDesigner&) = delete;
    TDesigner& operator=(const TDesigner&) = delete;

    void Show();

    TAppBuilder* MainForm() const { return main_; }
    vcl::TForm* InspectorForm() const { return inspectorForm_; }
    TObjectInspector* Inspector() const { return inspector_; }
    TPalette* Palette() const { return palette_; }
    TDesignSurface& Surface() { return surface_; }
    vcl::TMainMenu* Menu() const { return menu_; }
    // The main menu's item of that name (depth first), or nullptr.
    vcl::TMenuItem* MenuItem(const std::string& name) const;
    const std::string& FileName() const { return file_; }
    const designtime::TRegisterReport& Report() const { return report_; }

    // The File commands. Each that leaves the form asks about unsaved changes first
    // (false: cancelled). Errors are shown and give false.
    bool New();
    bool Open(const std::string& path);
    bool Save();
    bool SaveAs(const std::string& path);
    void Exit();
    // True when nothing unsaved is in the way (saved, discarded or clean).
    bool ConfirmDiscard();

    // How questions are asked; tests replace them. AskSave returns mrYes, mrNo or
    // mrCancel; AskFile a path or "" (cancel); ShowError shows a message.
    std::function<vcl::TModalResult(const std::string& name)> AskSave;
    std::function<std::string(bool save, const std::string& start)> AskFile;
    std::function<void(const std::string& message)> ShowError;

    // TIToolServices.
    vcl::TMenu* GetMainMenu() override;
    std::string GetBaseRegistryKey() override { return kRegistryKey; }

private:
    void BuildMenu();
    void AddExpertItems();
    void UpdateCaption();
    void SelectionChanged();
    bool WriteFile(const std::string& path);

    TDesignSurface surface_;
    TAppBuilder* main_ = nullptr;
    vcl::TMainMenu* menu_ = nullptr;
    TPalette* palette_ = nullptr;
    vcl::TForm* inspectorForm_ = nullptr;
    TObjectInspector* inspector_ = nullptr;
    designtime::TRegisterReport report_;
    std::string file_;
};

} // namespace designer
