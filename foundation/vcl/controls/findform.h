// FindForm: the form a component belongs to, found through its owners.
#pragma once

namespace vcl {
class TComponent;
}

// The nearest owner of AComponent (never AComponent itself) that is a TForm or a
// descendant. Raises vcl::EComponentError "NoForm" when no owner is a form, and for a
// null component.
vcl::TComponent* FindForm(const vcl::TComponent* AComponent);
