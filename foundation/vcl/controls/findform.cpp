/*
 * Walks up the owners, not the visual parents, to the nearest form.
 */
#include "foundation/vcl/controls/findform.h"

#include "foundation/vcl/controls/forms.h"

vcl::TComponent* FindForm(const vcl::TComponent* AComponent)
{
    vcl::TComponent* o = AComponent ? AComponent->GetOwner() : nullptr;
    while (o && !o->InheritsFrom<vcl::TForm>())
        o = o->GetOwner();
    // A null AComponent skips the loop and throws here.
    if (!o)
        throw vcl::EComponentError("NoForm");
    return o;
}
