// The DIN meters of the instruments page: a plain one swept by a timer and a steel
// one with decimals that follows it.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/dinmeter.h"

using namespace vcl;

void BuildDinMeterSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnDinMeter",
        "A quadrant panel meter: scale numbers, two captions, a steel hub.");

    auto* plain = new TvnDinMeter(page->Owner);
    plain->Parent = page;
    plain->SetBounds(x, y, 160, 160);
    plain->NeedleLength = 115;
    plain->OffSetNumbers = 22;
    plain->Caption1 = std::string("V");
    plain->Caption2 = std::string("0..100");
    plain->Caption2X = 14;
    plain->Caption2Y = 136;

    auto* steel = new TvnDinMeter(page->Owner);
    steel->Parent = page;
    steel->SetBounds(x + 172, y, 160, 160);
    steel->Max = 5;
    steel->ScaleType = st6;
    steel->DigitsAfterPoint = 1;
    steel->NeedleLength = 115;
    steel->OffSetNumbers = 20;
    steel->SteelLook = true;
    steel->NeedleColor = TColor(clNavy);
    steel->Caption1 = std::string("A");
    steel->Caption2 = std::string("0.0..5.0");
    steel->Caption2X = 14;
    steel->Caption2Y = 136;

    // Sweeps up and down; the second meter shows the same percentage of its range.
    auto* sweep = new TTimer(page->Owner);
    sweep->SetInterval(50);
    sweep->SetOnTimer([plain, steel, dir = 1](TObject*) mutable {
        int next = plain->Value + dir;
        if (next >= plain->Max || next <= plain->Min) dir = -dir;
        plain->Value = next;
        steel->Value = next * 5 / 100;
    });
}
