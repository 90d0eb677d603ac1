// The button shape dialog: thirteen shape buttons, one per shape, the selected one
// green, a preview of it, and step buttons that walk the shapes round.
#pragma once

#include "buttons/shapebtn.h"
#include "designtime/dlgutil.h"

namespace designtime {

class TVButtonSelect : public TvDialogForm {
    VCL_CLASS(TVButtonSelect, TvDialogForm)
public:
    explicit TVButtonSelect(vcl::TComponent* AOwner);

    // 0..12, the ordinal of the selected shape; a value outside is taken round.
    int GetSelection() const { return FSelection; }
    void SetSelection(int Value);
    // Colours every button and sets the preview from the selection.
    void RefreshButtons();

private:
    int FSelection = 0;
};

} // namespace designtime
