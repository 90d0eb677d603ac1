/*
 * Reads and writes the published properties of the selected components by name. SetSelection
 * stores the components; SetRowText and RowText then find the property in the first one's class
 * and make a property editor for the whole selection on each call.
 */
#include "apps/designer/inspector.h"

#include "foundation/vcl/core/properties.h"

namespace designer {

TObjectInspector::TObjectInspector(vcl::TComponent* owner, const designtime::TDesignRegistry& registry,
    designtime::IFormDesigner* designer)
    : vcl::TCustomControl(owner)
    , registry_(registry)
    , designer_(designer)
{
}

void TObjectInspector::SetSelection(const std::vector<vcl::TComponent*>& selection)
{
    selection_ = selection;
    Invalidate();
}

void TObjectInspector::RefreshValues() { Invalidate(); }

bool TObjectInspector::SetRowText(const std::string& name, const std::string& text, bool)
{
    if (selection_.empty()) return false;
    const vcl::PropInfo* p = selection_[0]->ClassType().FindProperty(name);
    if (!p) return false;
    // The editor gets all selected objects, though the property was looked up only in the first.
    std::vector<vcl::TObject*> objs(selection_.begin(), selection_.end());
    try {
        // A value the editor refuses arrives as an exception. It becomes false, and OnModified is
        // not called.
        registry_.CreatePropertyEditor(designer_, objs, *p)->SetValueChecked(text);
    } catch (const std::exception&) {
        return false;
    }
    if (OnModified) OnModified(this);
    Invalidate();
    return true;
}

std::string TObjectInspector::RowText(const std::string& name, bool) const
{
    // Empty text stands for no selection, for an unknown property and for an empty value alike.
    if (selection_.empty()) return {};
    const vcl::PropInfo* p = selection_[0]->ClassType().FindProperty(name);
    if (!p) return {};
    std::vector<vcl::TObject*> objs(selection_.begin(), selection_.end());
    return registry_.CreatePropertyEditor(nullptr, objs, *p)->GetValue();
}

void TObjectInspector::Paint()
{
    vcl::TCanvas* c = GetCanvas();
    RECT r = GetClientRect();
    c->GetBrush()->SetColor(clWindow);
    c->FillRect(r);
}

} // namespace designer
