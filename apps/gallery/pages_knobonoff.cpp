// The knob and slide switches of the controls page: double switches in their three
// sizes, single switches in several sizes and placements, slide switches in their
// colours, one disabled, and a readout of the states that follows every toggle.
#include <string>
#include <vector>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "switches/knobonoff.h"
#include "switches/slideonoff.h"

using namespace vcl;

namespace {

template <class S> S* AddSwitch(TPanel* page, int x, int y, int w, int h, const std::string& caption)
{
    auto* s = new S(page->Owner);
    s->Parent = page;
    s->SetBounds(x, y, w, h);
    s->Caption = caption;
    return s;
}

}  // namespace

void BuildKnobOnOffSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnDblOnOff, TvnSingleOnOff, TvnSlideOnOff",
                   "Click the standing knob, or use Space, Enter or Alt+key.");

    std::vector<TvnCustomOnOff*> switches;
    auto* power = AddSwitch<TvnDblOnOff>(page, x, y, 45, 86, "Pow&er");
    auto* pump = AddSwitch<TvnDblOnOff>(page, x + 52, y, 60, 100, "P&ump");
    pump->Size = 2;
    pump->OnKnobColor = kcBlue;
    pump->OffKnobColor = kcYellow;
    auto* master = AddSwitch<TvnDblOnOff>(page, x + 118, y, 80, 125, "M&aster");
    master->Size = 3;
    master->SwitchOn = true;
    master->UseFocusFrame = true;
    auto* tone = AddSwitch<TvnSlideOnOff>(page, x + 206, y, 44, 65, "Tone");
    auto* bass = AddSwitch<TvnSlideOnOff>(page, x + 256, y, 44, 65, "&Bass");
    bass->OnColor = clLime;
    bass->OffColor = clRed;
    bass->KnobColor = kcYellow;
    auto* steel = AddSwitch<TvnSlideOnOff>(page, x + 306, y, 44, 65, "Echo");
    steel->SteelLook = true;
    steel->KnobColor = kcWhite;
    steel->Font->Color = clWhite;
    auto* off = AddSwitch<TvnSlideOnOff>(page, x + 356, y, 40, 65, "Off");
    off->Enabled = false;
    switches.insert(switches.end(), {power, pump, master, tone, bass, steel});

    const int y2 = y + 132;
    auto* fan = AddSwitch<TvnSingleOnOff>(page, x, y2, 40, 55, "Fan");
    auto* lamp = AddSwitch<TvnSingleOnOff>(page, x + 48, y2, 60, 70, "Lamp");
    lamp->Size = 3;
    lamp->KnobColor = kcRed;
    auto* heat = AddSwitch<TvnSingleOnOff>(page, x + 116, y2, 130, 66, "Heat");
    heat->Size = 6;
    heat->KnobColor = kcGreen;
    heat->GlyphAlign = vngp_Left;
    heat->HideReflex = true;
    auto* alarm = AddSwitch<TvnSingleOnOff>(page, x + 254, y2, 100, 45, "Alarm");
    alarm->Size = 2;
    alarm->KnobColor = kcMagenta;
    alarm->GlyphAlign = vngp_Right;
    alarm->Use3D = false;
    auto* dead = AddSwitch<TvnDblOnOff>(page, x + 358, y2, 38, 86, "Off");
    dead->Enabled = false;
    switches.insert(switches.end(), {fan, lamp, heat, alarm});

    auto* readout = new TLabel(page->Owner);
    readout->Parent = page;
    readout->Left = x;
    readout->Top = y2 + 92;
    auto* readout2 = new TLabel(page->Owner);
    readout2->Parent = page;
    readout2->Left = x;
    readout2->Top = y2 + 110;
    auto show = [=](TObject*) {
        std::string line[2];
        for (std::size_t k = 0; k < switches.size(); ++k) {
            std::string name = switches[k]->Caption.get();
            std::erase(name, '&');
            line[k < 6 ? 0 : 1] += name + (switches[k]->SwitchOn.get() ? " on  " : " off  ");
        }
        readout->Caption = line[0];
        readout2->Caption = line[1];
    };
    for (TvnCustomOnOff* s : switches) {
        s->OnOn = show;
        s->OnOff = show;
    }
    show(nullptr);
}
