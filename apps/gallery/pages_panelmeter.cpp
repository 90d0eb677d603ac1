// The panel meters and the scope of the first page: meters in the three styles whose
// needles swing on a timer, and a two-channel scope fed by the same timer.
#include <cmath>
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/panelmeter.h"
#include "panels/scope.h"

using namespace vcl;

namespace {

TvPanelMeter* AddMeter(TPanel* page, int x, int y, int w, int h, vPanelType type,
    const std::string& caption)
{
    auto* meter = new TvPanelMeter(page->Owner);
    meter->Parent = page;
    meter->SetBounds(x, y, w, h);
    meter->PanelType = type;
    meter->Caption = caption;
    return meter;
}

} // namespace

void BuildPanelMeterSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvPanelMeter",
        "Needle meters in three styles; the scale turns red from Alert.");
    TvPanelMeter* meters[] = {
        AddMeter(page, x, y, 105, 97, vpStandard, "mA"),
        AddMeter(page, x + 115, y, 130, 115, vpStandard, "V"),
        AddMeter(page, x + 255, y, 55, 160, vpEdgeVert, "dB"),
        AddMeter(page, x + 320, y, 55, 160, vpEdgeVert, ""),
        AddMeter(page, x, y + 125, 245, 45, vpEdgeHorz, "%"),
    };
    meters[1]->SteelLook = true;
    meters[1]->Hand = TColor(clNavy);
    meters[1]->ShowAll = true;
    meters[3]->SteelLook = true;
    meters[3]->UseAlert = false;
    meters[3]->ScaleWidth = 4;
    meters[4]->StepPerTick = 5;
    meters[4]->HouseStyle = bsSolid;
    meters[4]->AlertColor = TColor(clFuchsia);

    const int top = y + 180;
    y = AddSection(page, x, top, "TvScope",
        "Two channels of 1001 samples; the newest at the right edge.");
    auto* scope = new TvScope(page->Owner);
    scope->Parent = page;
    scope->SetBounds(x, y, 390, 150);
    scope->Min = -100;
    scope->Max = 100;
    scope->GridXstep = 30;
    scope->GridYstep = 25;
    scope->ShowBeam2 = true;

    // One tick moves every needle along its own phase and pushes one sample per channel.
    auto tick = [meters, scope, t = 0](TObject*) mutable {
        ++t;
        for (int i = 0; i < 5; ++i) {
            const double phase = t * 0.04 + i * 1.3;
            meters[i]->Value = int(std::lround(50 + 48 * std::sin(phase)));
        }
        scope->Channel1 = int(std::lround(80 * std::sin(t * 0.15)));
        scope->Channel2 = (t % 40) * 4 - 80;
        scope->Push();
    };
    // The page opens with a full trace and the needles under way.
    for (int i = 0; i < 400; ++i)
        tick(nullptr);
    auto* timer = new TTimer(page->Owner);
    timer->SetInterval(50);
    timer->SetOnTimer(tick);
}
