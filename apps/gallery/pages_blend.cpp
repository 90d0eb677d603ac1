// Blend paint on the first page: the three gradients, the steel look, a light-weight
// area that lets clicks through, and one whose band count steps up under a timer.
#include <string>

#include "apps/gallery/gallery.h"
#include "backgrounds/blend.h"
#include "foundation/vcl/controls/extctrls.h"

using namespace vcl;

namespace {

TvBlendPaint* AddBlend(TPanel* page, int x, int y, gradType fill, TColor from, TColor to, int bands)
{
    auto* b = new TvBlendPaint(page->Owner);
    b->Parent = page;
    b->SetBounds(x, y, 90, 90);
    b->FillType = fill;
    b->Color = from;
    b->EndColor = to;
    b->Bands = bands;
    return b;
}

}  // namespace

void BuildBlendSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvBlendPaint, TvNWBlendPaint",
                   "Gradients down, across and to the centre; steel; bands 1 to 256.");
    AddBlend(page, x, y, gVert, TColor(0xFF00FF), TColor(0), 255);
    AddBlend(page, x + 100, y, gHorz, TColor(0x00FFFF), TColor(0x800000), 255);
    AddBlend(page, x + 200, y, gCenter, TColor(0xFFFFFF), TColor(0x0080FF), 255);
    AddBlend(page, x + 300, y, gVert, clSilver, clWhite, 0)->SteelLook = true;

    // Band counts stepping 1, 2, 4 ... 256 and round again.
    const int y2 = y + 100;
    auto* steps = AddBlend(page, x, y2, gHorz, TColor(0x40C000), TColor(0x002040), 1);
    steps->SetBounds(x, y2, 190, 70);
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Left = x;
    label->Top = y2 + 74;
    label->Caption = "Bands = 1";
    auto* timer = new TTimer(page->Owner);
    timer->SetInterval(700);
    timer->SetOnTimer([steps, label](TObject*) {
        const int next = steps->Bands.get() >= 256 ? 1 : steps->Bands.get() * 2;
        steps->Bands = next;
        label->Caption = "Bands = " + std::to_string(next);
    });

    // A light-weight gradient that passes clicks to the area beneath it.
    auto* under = AddBlend(page, x + 200, y2, gCenter, TColor(0x202020), TColor(0xE0E0E0), 30);
    under->SetBounds(x + 200, y2, 190, 70);
    auto* over = new TvNWBlendPaint(page->Owner);
    over->Parent = under;
    over->SetBounds(40, 15, 110, 40);
    over->FillType = gVert;
    over->Color = TColor(0x00C0FF);
    over->EndColor = TColor(0x0000C0);
    over->Bands = 20;
    over->PassMouseOn = true;
    auto* note = new TLabel(page->Owner);
    note->Parent = page;
    note->Left = x + 200;
    note->Top = y2 + 74;
    note->Caption = "PassMouseOn: clicks reach below";
    under->OnClick = [note, count = 0](TObject*) mutable {
        note->Caption = "Clicks below: " + std::to_string(++count);
    };
}
