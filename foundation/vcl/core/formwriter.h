// Writing form files: the one canonical text of a component tree. Properties are
// written in declaration order; values equal to the declared default, properties
// whose stored rule says no, and private information are left out. Events are written
// with the handler names they were bound with. Defined properties (DefineProperties)
// follow the published ones.
#pragma once

#include <string>

#include "foundation/vcl/core/classes.h"
#include "foundation/vcl/core/formtree.h"

namespace vcl {

std::string WriteComponentToText(TComponent* Root);
void WriteComponentToFile(TComponent* Root, const std::string& path);
// The tree the text is printed from.
FormObject WriteComponentToTree(TComponent* Root);

class FormWriter {
public:
    explicit FormWriter(TComponent* root)
        : root_(root)
    {
    }
    FormObject Write();

private:
    FormObject writeComponent(TComponent* comp);
    void writeProperties(
        TObject* obj, const std::string& prefix, std::vector<FormProperty>& out, int depth);
    bool valueOf(TObject* obj, const PropInfo& p, FormValue& out) const;
    std::string referenceName(TComponent* ref) const;

    TComponent* root_;
};

} // namespace vcl
