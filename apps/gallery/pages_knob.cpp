// The knob section of the controls page: knobs to turn by mouse and keys in two
// colours, with and without reflections and ticks, one turned by a timer, and the
// double and triple knobs with a readout of their values.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/dblknob.h"
#include "panels/knob.h"

using namespace vcl;

namespace {

template <class K> K* AddKnob(TPanel* page, int x, int y, int side, KnobColorType colour)
{
    auto* knob = new K(page->Owner);
    knob->Parent = page;
    knob->SetBounds(x, y, side, side);
    knob->KnobColor = colour;
    return knob;
}

TLabel* AddReadout(TPanel* page, int x, int y)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Left = x;
    label->Top = y;
    return label;
}

}  // namespace

void BuildKnobSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvKnob, TvDblKnob, TvTripKnob",
                   "Drag around the centre or use the arrow, Page, Home and End keys; "
                   "Shift and Ctrl reach the inner knobs.");

    // Silver with reflections and ticks, red without either; both user-operated.
    auto* silver = AddKnob<TvKnob>(page, x, y, 80, kcSilver);
    silver->Value = 30;
    auto* red = AddKnob<TvKnob>(page, x + 92, y, 80, kcRed);
    red->HideReflex = true;
    red->Ticks = false;
    red->PointColor = clYellow;
    red->PointWidth = 3;
    red->Min = -50;
    red->Max = 50;
    auto* readout = AddReadout(page, x, y + 88);
    auto show = [=](TObject*) {
        readout->Caption = "Values " + std::to_string(silver->Value.get()) + " and " +
                           std::to_string(red->Value.get());
    };
    silver->OnChange = show;
    red->OnChange = show;
    show(nullptr);

    // Small ones: red with ticks on steel, silver plain.
    auto* steel = AddKnob<TvKnob>(page, x + 184, y, 45, kcRed);
    steel->SteelLook = true;
    steel->StepPerTick = 25;
    auto* plain = AddKnob<TvKnob>(page, x + 184, y + 50, 45, kcSilver);
    plain->HideReflex = true;
    plain->Ticks = false;
    plain->AutoFocus = true;

    // Turned by a timer, end to end and back; the reflections follow each step.
    auto* turning = AddKnob<TvKnob>(page, x + 244, y, 120, kcRed);
    turning->TabStop = false;
    turning->StepPerTick = 5;
    auto* timer = new TTimer(page->Owner);
    timer->SetInterval(40);
    timer->SetOnTimer([turning, dir = 1](TObject*) mutable {
        const int next = turning->Value.get() + dir;
        if (next >= turning->Max.get() || next <= turning->Min.get())
            dir = -dir;
        turning->Value = next;
    });

    auto* dbl = AddKnob<TvDblKnob>(page, x + 380, y, 100, kcSilver);
    dbl->PointColor2 = clBlue;
    dbl->Value = 70;
    dbl->Value2 = 20;
    auto* trip = AddKnob<TvTripKnob>(page, x + 496, y, 120, kcRed);
    trip->PointColor2 = clLime;
    trip->PointColor3 = clYellow;
    trip->Value = 10;
    trip->Value2 = 50;
    trip->Value3 = 90;
    auto* triple = AddReadout(page, x + 380, y + 128);
    auto showTriple = [=](TObject*) {
        triple->Caption = "Double " + std::to_string(dbl->Value.get()) + " / " +
                          std::to_string(dbl->Value2.get()) + ", triple " +
                          std::to_string(trip->Value.get()) + " / " +
                          std::to_string(trip->Value2.get()) + " / " +
                          std::to_string(trip->Value3.get());
    };
    dbl->OnChange = showTriple;
    trip->OnChange = showTriple;
    showTriple(nullptr);
}
