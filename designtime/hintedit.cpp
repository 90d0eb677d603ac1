#include "designtime/hintedit.h"

#include "designtime/dlgutil.h"

namespace designtime {

VCL_IMPLEMENT_CLASS(TvHintEdit);

TvHintEdit::TvHintEdit(vcl::TComponent* AOwner)
    : TvDialogForm(AOwner)
{
    SetUpDialog(this, "Hint", 199, 158);
    vcl::TLabel* label = AddLabel(this, this, "Label1", "&Hinttext:", 8, 8);

    Memo1 = new vcl::TMemo(this);
    Memo1->Name = std::string("Memo1");
    Memo1->Parent = this;
    Memo1->SetBounds(8, 24, 183, 89);
    Memo1->MaxLength = 255;
    Memo1->WantTabs = true;
    Memo1->Lines->Clear();
    label->FocusControl = Memo1;

    AddOkButton(this, 16, 123);
    AddCancelButton(this, 108, 123);
    SetFirstFocus(Memo1);
}

std::string TvHintEdit::GetHintText() const
{
    return Memo1->Text;
}

void TvHintEdit::SetHintText(const std::string& Value)
{
    Memo1->Text = Value;
}

} // namespace designtime
