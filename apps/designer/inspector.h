// TObjectInspector: the selection's published properties, edited through the
// registered property editors.
#pragma once

#include <string>
#include <vector>

#include "designtime/designintf.h"
#include "foundation/vcl/controls/controls.h"

namespace designer {

// Edits a selection it does not own; the designer passes in the components and listens to
// OnModified.
class TObjectInspector : public vcl::TCustomControl {
public:
    TObjectInspector(vcl::TComponent* owner, const designtime::TDesignRegistry& registry,
        designtime::IFormDesigner* designer);
    void SetSelection(const std::vector<vcl::TComponent*>& selection);
    void RefreshValues();
    // False when nothing is selected, the property is unknown or the value is refused.
    bool SetRowText(const std::string& name, const std::string& text, bool events = false);
    std::string RowText(const std::string& name, bool events = false) const;
    // Called after a successful SetRowText.
    vcl::TNotifyEvent OnModified;

protected:
    void Paint() override;

private:
    // Held by reference, so the registry must outlive the inspector.
    const designtime::TDesignRegistry& registry_;
    designtime::IFormDesigner* designer_;
    // Plain pointers: replace the selection before its components are destroyed.
    std::vector<vcl::TComponent*> selection_;
};

} // namespace designer
