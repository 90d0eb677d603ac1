// The light and push switches of the controls page, each in its smallest and largest
// size, to click (on the raised half or the active button), switch with the space bar
// or Enter, or through their accelerators; a line tells the state of each.
#include <string>
#include <vector>

#include "apps/gallery/gallery.h"
#include "switches/lightonoff.h"
#include "switches/pushonoff.h"

using namespace vcl;

namespace {

template <class S> S* AddSwitch(TPanel* page, int x, int y, int size, const std::string& caption)
{
    auto* sw = new S(page->Owner);
    sw->Parent = page;
    sw->Size = TvnOnOffSize(size);
    sw->SetBounds(x, y, 0, 0);   // the smallest bounds of the size
    sw->Caption = caption;
    return sw;
}

}  // namespace

void BuildOnOffSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnLightOnOff, TvnPushOnOff",
                   "Click the raised half or the lit-up button, or use Space, Enter, Alt+key.");

    auto* light1 = AddSwitch<TvnLightOnOff>(page, x, y, 1, "&Kitchen");
    light1->SetBounds(x, y, 50, 60);
    auto* light3 = AddSwitch<TvnLightOnOff>(page, x + 60, y, 3, "P&orch");
    light3->SetBounds(x + 60, y, 60, 80);
    light3->SwitchOn = true;
    light3->OnColor = TColor(0x00FFFF);
    light3->OffColor = TColor(0x008080);
    auto* push1 = AddSwitch<TvnPushOnOff>(page, x + 135, y, 1, "Pu&mp");
    push1->SetBounds(x + 135, y, 50, 75);
    auto* push3 = AddSwitch<TvnPushOnOff>(page, x + 195, y, 3, "E&xhaust");
    push3->SetBounds(x + 195, y, 80, 125);
    push3->SteelLook = true;
    push3->UseFocusFrame = true;
    push3->OnBtnColor = TColor(0x808000);
    push3->OffBtnColor = TColor(0x000080);
    // Captions beside the picture, and a disabled one.
    auto* left = AddSwitch<TvnLightOnOff>(page, x + 285, y, 1, "&Wall");
    left->SetBounds(x + 285, y, 110, 45);
    left->GlyphAlign = vngp_Left;
    auto* right = AddSwitch<TvnPushOnOff>(page, x + 285, y + 50, 1, "Mains");
    right->SetBounds(x + 285, y + 50, 110, 60);
    right->GlyphAlign = vngp_Right;
    right->Enabled = false;

    auto* readout = new TLabel(page->Owner);
    readout->Parent = page;
    readout->Left = x;
    readout->Top = y + 135;
    const std::vector<std::pair<std::string, TvnCustomOnOff*>> all = {
        {"Kitchen", light1}, {"Porch", light3}, {"Pump", push1}, {"Exhaust", push3}, {"Wall", left}};
    auto show = [=](TObject*) {
        std::string text;
        for (const auto& [name, sw] : all)
            text += (text.empty() ? "" : ", ") + name + (sw->GetOn() ? " on" : " off");
        readout->Caption = text;
    };
    for (const auto& [name, sw] : all) {
        sw->OnOn = show;
        sw->OnOff = show;
    }
    show(nullptr);
}
