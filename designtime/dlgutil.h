// What the property-editor dialogs share: the dialog form itself (owned by the
// application, "MS Sans Serif" -11, not scaled, a dialog border, centred), its labels,
// and the OK and Cancel glyph buttons.
#pragma once

#include <memory>
#include <string>

#include "buttons/glyphbtn.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"

namespace designtime {

// A dialog form whose first control to focus is named while it is built, before it
// can take the focus; the first activation focuses it.
class TvDialogForm : public vcl::TForm {
    VCL_CLASS(TvDialogForm, vcl::TForm)
public:
    explicit TvDialogForm(vcl::TComponent* AOwner)
        : vcl::TForm(AOwner)
    {
    }

protected:
    void SetFirstFocus(vcl::TWinControl* Control) { FFirstFocus = Control; }
    void Activate() override;

private:
    vcl::TWinControl* FFirstFocus = nullptr;
};

// Sets up a dialog form built in code: caption, client size, border bsDialog, font
// "MS Sans Serif" height -11 without style, 96 pixels per inch, not scaled, centred
// on the screen.
void SetUpDialog(vcl::TForm* form, const std::string& caption, int clientWidth, int clientHeight);

// A label on the form at (left, top), auto-sized.
vcl::TLabel* AddLabel(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
    const std::string& caption, int left, int top);

// The "&OK" button (mrOk, default) with its tick, and the "&Cancel" button (mrCancel,
// cancel) with its cross; both 75 x 25.
TvBitColBtn* AddOkButton(vcl::TForm* form, int left, int top);
TvBitColBtn* AddCancelButton(vcl::TForm* form, int left, int top);

// Frees a dialog when it goes out of scope.
struct FormFree {
    void operator()(vcl::TForm* f) const { f->Free(); }
};
template <class F> using DialogPtr = std::unique_ptr<F, FormFree>;

// The component of the form with that name and class, or nullptr.
template <class C> C* Find(const vcl::TComponent* owner, const std::string& name)
{
    return dynamic_cast<C*>(owner->FindComponent(name));
}

} // namespace designtime
