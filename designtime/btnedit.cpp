/*
 * Builds a dialog for picking one of thirteen button shapes. FSelection holds the choice as an
 * index; clicks on a shape and on the up and down buttons go through SetSelection, which brings
 * the index into range and has RefreshButtons recolour the shapes and update the preview. The
 * controls are found again by name, so the names given in the constructor must match those looked
 * up later.
 */
#include "designtime/btnedit.h"

#include <string>

#include "designtime/dlgutil.h"

namespace designtime {

VCL_IMPLEMENT_CLASS(TVButtonSelect);

namespace {

// Indexes 0 to 12 are cast straight to sbType, so an index and its shape value are the same
// number.
constexpr int kShapes = 13;
constexpr TColor kSelected = TColor(0x008000);
constexpr TColor kSelectedHighlight = TColor(0x00FF00);

TvShapeBtn* AddShape(
    vcl::TForm* form, const std::string& name, sbType shape, int left, int top, int size)
{
    auto* b = new TvShapeBtn(form);
    b->Name = name;
    b->Parent = form;
    b->SetBounds(left, top, size, size);
    b->Shape = shape;
    return b;
}

} // namespace

TVButtonSelect::TVButtonSelect(vcl::TComponent* AOwner)
    : TvDialogForm(AOwner)
{
    SetUpDialog(this, "Select the wanted buttonshape", 326, 144);

    // Two rows of six, the owner-drawn shape alone below them with its note.
    for (int i = 0; i < kShapes; ++i) {
        // Column is i % 6 and row i / 6, in steps of 32: index 7 lands at 40, 40 and index 12 at
        // 8, 72.
        TvShapeBtn* b = AddShape(this, "vShapeBtn" + std::to_string(i + 1), sbType(i),
            8 + 32 * (i % 6), 8 + 32 * (i / 6), 25);
        b->Tag = i;
        // One handler serves all the shapes; the sender's Tag tells which index was clicked.
        b->OnClick = [this](vcl::TObject* sender) {
            SetSelection(int(static_cast<TvShapeBtn*>(sender)->Tag));
        };
    }
    AddLabel(this, this, "OwnerDrawLabel", "Select this button for owner draw", 40, 78);

    vcl::TLabel* selected = AddLabel(this, this, "SelectedLabel", "Selected shape", 216, 8);
    selected->AutoSize = false;
    selected->WordWrap = true;
    selected->SetBounds(216, 8, 102, 26);
    TvShapeBtn* preview = AddShape(this, "vShapeBtn14", sbRectangle, 216, 40, 41);
    preview->Enabled = false;

    TvShapeBtn* down = AddShape(this, "DownBtn", sbDnTriangle, 266, 52, 17);
    // May pass -1, and the up button 13; SetSelection wraps both.
    down->OnClick = [this](vcl::TObject*) { SetSelection(FSelection - 1); };
    TvShapeBtn* up = AddShape(this, "UpBtn", sbUpTriangle, 290, 52, 17);
    up->OnClick = [this](vcl::TObject*) { SetSelection(FSelection + 1); };

    AddOkButton(this, 158, 111);
    AddCancelButton(this, 243, 111);
    // Marks the current selection when the dialog appears, as the constructor colours no button.
    OnActivate = [this](vcl::TObject*) { RefreshButtons(); };
}

void TVButtonSelect::SetSelection(int Value)
{
    // The remainder of a negative number is negative in C++, hence the added kShapes: -1 becomes
    // 12, and 13 becomes 0.
    FSelection = ((Value % kShapes) + kShapes) % kShapes;
    RefreshButtons();
}

void TVButtonSelect::RefreshButtons()
{
    auto* preview = Find<TvShapeBtn>(this, "vShapeBtn14");
    auto* label = Find<vcl::TLabel>(this, "SelectedLabel");
    for (int i = 0; i < kShapes; ++i) {
        auto* b = Find<TvShapeBtn>(this, "vShapeBtn" + std::to_string(i + 1));
        if (!b) continue;
        if (i == FSelection) {
            b->Color = kSelected;
            b->HighLightColor = kSelectedHighlight;
            if (preview) preview->Shape = b->Shape;
            if (label)
                label->Caption = b->Shape == sbOwnerDraw
                    ? std::string("Selected shape (Owner draw)")
                    : std::string("Selected shape");
        } else {
            // The previously selected button is not remembered, so every other button gets its
            // normal colours back on each refresh.
            b->Color = TColor(clBtnFace);
            b->HighLightColor = TColor(clBtnHighlight);
        }
    }
}

} // namespace designtime
