// The credit scroll section of the instruments page: a roll of credits in tab columns,
// and one small scroll per alignment, all rising live.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/creditscroll.h"

using namespace vcl;

namespace {

TvnCreditScroll* AddScroll(TPanel* page, int x, int y, int w, int h)
{
    auto* scroll = new TvnCreditScroll(page->Owner);
    scroll->Parent = page;
    scroll->SetBounds(x, y, w, h);
    return scroll;
}

}  // namespace

void BuildCreditScrollSection(TPanel* page, int x, int y)
{
    const int top = y;
    y = AddSection(page, x, y, "TvnCreditScroll",
                   "Lines rise from the bottom edge and start again once all have left.");

    TvnCreditScroll* roll = AddScroll(page, x, y, 340, 290 - (y - top) - 96);
    roll->Alignment = taLeftJustify;
    roll->Font->Color = TColor(clYellow);
    roll->Font->Height = -13;
    roll->Lines->Text = std::string("Velmont Components\r\n\r\n") +
                        "Lamps\tsegments, dots\r\n" + "Meters\tgauge, scope\r\n" +
                        "Panels\tknobs, slide bar\r\n" + "Switch\tfive kinds\r\n\r\n" +
                        "by VelmontSoft";
    // Already under way, so that a still of the page shows the text.
    for (int i = 0; i < 150; ++i)
        roll->DoTimer(nullptr);

    const int row = top + 290 - 90;
    const TAlignment aligns[] = {taLeftJustify, taCenter, taRightJustify};
    const char* const names[] = {"left", "centre", "right"};
    const TColor colors[] = {clLime, clFuchsia, clAqua};
    for (int i = 0; i < 3; ++i) {
        TvnCreditScroll* s = AddScroll(page, x + i * 116, row, 108, 90);
        s->Alignment = aligns[i];
        s->Font->Color = colors[i];
        s->Step = i + 1;
        s->Lines->Text = std::string(names[i]) + "\r\nstep " + std::to_string(i + 1) +
                         "\r\nVelmontSoft";
        for (int t = 0; t < 60 / s->Step; ++t)
            s->DoTimer(nullptr);
    }
}
