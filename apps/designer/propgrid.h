// TObjectInspector: the designer's list of the selection's published properties and
// events, two tabs of a two-column grid (name, value) edited through the registered
// property editors: an in-place edit, a drop-down list for value lists, a "..." button
// for dialogs, "+"/"-" rows for sub-objects and for the elements of sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designtime/designintf.h"
#include "foundation/vcl/controls/controls.h"

namespace vcl {
class TEdit;
class TLabel;
class TListBox;
class TTabControl;
} // namespace vcl

namespace designer {

class TInspectorGrid;

class TObjectInspector : public vcl::TCustomControl {
public:
    TObjectInspector(vcl::TComponent* owner, const designtime::TDesignRegistry& registry,
        designtime::IFormDesigner* designer);
    ~TObjectInspector() override;

    // Lists what the components have in common; empty lists nothing. The inspector
    // keeps free notifications on them, so a component freed while listed drops out.
    void SetSelection(const std::vector<vcl::TComponent*>& selection);
    const std::vector<vcl::TComponent*>& Selection() const { return FSelection; }
    // Reads every shown value again (the components changed outside the inspector).
    void RefreshValues();

    // Selects the row of a property or event (a sub-row as "Font.Size" or
    // "Anchors.akLeft") and sets its text as the user would: false when there is no such
    // row or the editor refused (the error is shown, LastError() tells it).
    bool SetRowText(const std::string& name, const std::string& text, bool events = false);
    // The row's value as shown ("" when not all selected components agree, or no row).
    std::string RowText(const std::string& name, bool events = false) const;

    vcl::TNotifyEvent OnModified;

    // The names of the rows shown on a tab, in order (sub-rows of expanded rows as
    // "Font.Size").
    std::vector<std::string> RowNames(bool events = false) const;
    // Expands or collapses a row with sub-rows; false when it has none.
    bool SetRowExpanded(const std::string& name, bool expanded, bool events = false);
    // True when the row shows greyed and refuses edits.
    bool RowReadOnly(const std::string& name, bool events = false) const;
    // What a double click on the row's value does: the next value of a list, the dialog
    // of a dialog editor, a new handler name for an empty event.
    bool ActivateRow(const std::string& name, bool events = false);
    // The message of the last refused edit ("" after a successful one).
    const std::string& LastError() const { return FLastError; }
    // 0 the properties, 1 the events.
    int ActivePage() const;
    void SetActivePage(int page);
    // The parts, for tests and the designer's keys: the grid, its in-place edit (shown
    // over the selected value) and its drop-down list.
    vcl::TCustomControl* Grid() const;
    vcl::TEdit* InplaceEdit() const;
    vcl::TListBox* DropList() const;

protected:
    void CreateWnd() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    friend class TInspectorGrid;
    void ShowError(const std::string& message);
    void ChangedByEditor(bool modified);

    // Editors report to the designer through this, so the inspector knows that one
    // changed something (a dialog may end without a change).
    struct TModifiedProbe : designtime::IFormDesigner {
        designtime::IFormDesigner* target = nullptr;
        int count = 0;
        void Modified() override
        {
            ++count;
            if (target) target->Modified();
        }
    };

    const designtime::TDesignRegistry& FRegistry;
    TModifiedProbe FProbe;
    std::vector<vcl::TComponent*> FSelection;
    vcl::TTabControl* FTabs = nullptr;
    TInspectorGrid* FGrid = nullptr;
    vcl::TLabel* FError = nullptr;
    std::string FLastError;
};

} // namespace designer
