// The gauges of the first page: a live one filled by a timer, the LED row, a glyph
// bar, and each caption style.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "indicators/gauge.h"

using namespace vcl;

namespace {

// The form owns the gauge through page->Owner, so the returned pointer is for settings alone.
TvGauge* AddGauge(TPanel* page, int x, int y, int w, int h)
{
    auto* gauge = new TvGauge(page->Owner);
    gauge->Parent = page;
    gauge->SetBounds(x, y, w, h);
    return gauge;
}

// A diagonal stripe in two greens, tiled over the filled part.
void DrawStripes(TBitmap* glyph)
{
    // The tile's side equals the stripe period of 8, so neighbouring tiles join without a seam:
    // (7, 0) is dark and the next tile's (0, 0) is light, just as x = 8 would be.
    glyph->SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            glyph->Canvas->Pixels[x][y] = (x + y) % 8 < 4 ? TColor(0x00C080) : TColor(0x006040);
}

}  // namespace

void BuildGaugeSection(TPanel* page, int y)
{
    y = AddSection(page, 12, y, "TvGauge",
                   "Continuous or LED bars, a tiled glyph, captions drawn inverted over the bar.");

    TvGauge* live = AddGauge(page, 12, y, 220, 24);
    live->Caption = std::string("%d%%");
    TvGauge* leds = AddGauge(page, 244, y, 220, 24);
    leds->NumberOfLed = 20;
    leds->SpaceBetweenLed = 2;
    leds->BarColor = TColor(clLime);
    leds->SetColor(clBlack);
    leds->BevelOuter = bvLowered;
    auto* filler = new TTimer(page->Owner);
    filler->SetInterval(60);
    filler->SetOnTimer([live, leds](TObject*) {
        // At the top the value jumps back to Min instead of turning round. The LED gauge receives
        // the same number, so the two bars agree only while their ranges match.
        const int next = live->Value >= live->Max ? live->Min : live->Value + 1;
        live->Value = next;
        leds->Value = next;
    });

    const int row2 = y + 32;
    TvGauge* glyph = AddGauge(page, 12, row2, 220, 24);
    TBitmap stripes;
    DrawStripes(&stripes);
    glyph->Glyph = &stripes;
    glyph->Min = 0;
    // The range is widened before Value is set, as 170 would lie outside a range ending at 100.
    glyph->Max = 250;
    glyph->Value = 170;
    glyph->CaptionStyle = gaTotalBar;
    // The 250 is plain text, so it must be changed together with Max.
    glyph->Caption = std::string("%d of 250");
    glyph->BarColor = TColor(clWhite);

    TvGauge* framed = AddGauge(page, 244, row2, 220, 24);
    framed->BevelInner = bvLowered;
    framed->FrameWidth = 2;
    framed->Min = 0;
    framed->Max = 40;
    framed->Value = 14;
    framed->BarColor = TColor(clNavy);
    // This style goes with a caption of two numbers; 14 in a range of 0 to 40 is 35 per cent.
    framed->CaptionStyle = gaTotPct;
    framed->Caption = std::string("%d = %d%%");

    TvGauge* pctTot = AddGauge(page, 476, row2, 140, 24);
    pctTot->Min = 0;
    pctTot->Max = 8;
    pctTot->Value = 6;
    pctTot->BarColor = TColor(clMaroon);
    // The percentage comes first here, 75 for 6 out of 8, so the caption's placeholders are in the
    // opposite order to the gauge before. Style and caption must be changed together.
    pctTot->CaptionStyle = gaPctTot;
    pctTot->Caption = std::string("%d%% (%d)");
}
