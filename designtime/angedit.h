// The label angle dialog: an angle label on a fuchsia disc, turned with minus and plus
// buttons or typed into an edit field kept within 0..359.
#pragma once

#include "designtime/dlgutil.h"
#include "foundation/vcl/controls/edits.h"
#include "labels/anglelabel.h"

namespace designtime {

class TTvAngleSelect : public TvDialogForm {
    VCL_CLASS(TTvAngleSelect, TvDialogForm)
public:
    explicit TTvAngleSelect(vcl::TComponent* AOwner);

    TvAngle GetAngle() const { return Label->Angle; }
    // Takes the value within 0..359 and shows it in the edit.
    void SetAngle(int Value);
    // Reads the edit: an integer kept within 0..359, anything else 0; writes the
    // normalised text back and turns the label.
    void TakeEditText();

    TvAngleLabel* Label = nullptr;
    vcl::TEdit* Edit1 = nullptr;

private:
    bool FWriting = false;
};

} // namespace designtime
