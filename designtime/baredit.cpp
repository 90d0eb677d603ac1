/*
 * Builds a dialog of four sample gauges from one table and translates between a caption style and
 * the radio button that stands for it. The constructor makes a radio button, a gauge and a label
 * per table row, and SetStyle and GetStyle find the buttons again by name. The choice is held only
 * in the radio buttons' Checked state.
 */
#include "designtime/baredit.h"

#include <string>

#include "designtime/dlgutil.h"
#include "foundation/vcl/controls/stdbuttons.h"

namespace designtime {

VCL_IMPLEMENT_CLASS(TvBarselect);

namespace {

// One row of the dialog: caption, max, value and style set up the sample gauge, text goes to the
// label beside it.
struct Row {
    const char* caption;
    int max;
    int value;
    gaCaptionStyle style;
    const char* text;
};

// The loops below run over exactly four rows, so their bound must change with the table. A row's
// index also fixes its control names and its place in the dialog.
const Row kRows[] = {
    { "%d%%", 75, 50, gaPctBar, "Can show a pct. value" },
    { "%d%% = %d", 250, 50, gaPctTot, "Can show a pct. value, and the value" },
    { "%d", 200, 40, gaTotalBar, "Can show the value" },
    { "%d = %d%%", 200, 20, gaTotPct, "Can show the value, and a pct. value" },
};

std::string Numbered(const char* name, int row)
{
    // Names count from 1 and rows from 0: row 0 gives "RadioButton1".
    return name + std::to_string(row + 1);
}

} // namespace

TvBarselect::TvBarselect(vcl::TComponent* AOwner)
    : TvDialogForm(AOwner)
{
    PixelsPerInch = 96;
    Scaled = false;
    Font->Name = std::string("MS Sans Serif");
    Font->Height = -11;
    Font->Style = vcl::TFontStyles {};
    Position = vcl::poScreenCenter;
    Caption = std::string("Select the wanted gauge-style");
    Width = 331;
    Height = 266;

    for (int i = 0; i < 4; ++i) {
        const Row& r = kRows[i];
        // Rows are 32 pixels apart, so their tops are 8, 40, 72 and 104.
        const int top = 8 + 32 * i;
        auto* radio = new vcl::TRadioButton(this);
        radio->Name = Numbered("RadioButton", i);
        radio->Parent = this;
        radio->SetBounds(8, top + 4, 17, 17);
        radio->Caption = std::string();
        radio->Tag = i;

        auto* gauge = new TvGauge(this);
        gauge->Name = Numbered("vGauge", i);
        gauge->Parent = this;
        gauge->SetBounds(28, top, 100, 25);
        gauge->Max = r.max;
        gauge->Value = r.value;
        gauge->CaptionStyle = r.style;
        gauge->Caption = std::string(r.caption);
        gauge->Tag = i;

        vcl::TLabel* label = AddLabel(this, this, Numbered("Label", i), r.text, 136, top + 6);
        label->Tag = i;

        // Captures the pointer by value, since the local variable is gone by the time a click
        // arrives.
        auto pick = [radio](vcl::TObject*) { radio->Checked = true; };
        gauge->OnClick = pick;
        label->OnClick = pick;
    }
    vcl::TLabel* note = AddLabel(this, this, "Label5",
        "If you select a version (Win95 style) that shows leds, then you can't have any caption on "
        "the bar "
        "(More than 0 in NumberOfleds)",
        8, 140);
    note->AutoSize = false;
    note->WordWrap = true;
    note->SetBounds(8, 140, ClientWidth - 16, 40);

    const int buttons = ClientHeight - 33;
    AddOkButton(this, ClientWidth - 166, buttons);
    AddCancelButton(this, ClientWidth - 83, buttons);
}

void TvBarselect::SetStyle(gaCaptionStyle Value)
{
    // A style that is in no row leaves the buttons as they are.
    for (int i = 0; i < 4; ++i)
        if (kRows[i].style == Value)
            if (auto* radio = Find<vcl::TRadioButton>(this, Numbered("RadioButton", i)))
                radio->Checked = true;
}

std::optional<gaCaptionStyle> TvBarselect::GetStyle() const
{
    for (int i = 0; i < 4; ++i) {
        auto* radio = Find<vcl::TRadioButton>(this, Numbered("RadioButton", i));
        if (radio && radio->Checked) return kRows[i].style;
    }
    // Reached before anything has been picked; callers must handle the empty result.
    return std::nullopt;
}

} // namespace designtime
