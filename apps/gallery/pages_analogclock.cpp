// The analog clocks of the instruments page: a live clock with 3D dots, and three more
// showing numerals, Roman marks with 3D copies, a time offset and a tiled picture.
#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/analogclock.h"

using namespace vcl;

namespace {

TvnAnalogClock* AddClock(TPanel* page, int x, int y, int size)
{
    auto* clock = new TvnAnalogClock(page->Owner);
    clock->Parent = page;
    clock->SetBounds(x, y, size, size);
    return clock;
}

// A checker of two blues with white squares, which the dial shows in the clock's Color.
void DrawChecker(TBitmap* picture)
{
    picture->SetSize(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            picture->Canvas->Pixels[x][y] =
                (x / 6 + y / 6) % 2 ? TColor(0x804000) : ((x + y) % 12 ? TColor(0xA06020) : TColor(clWhite));
}

}  // namespace

void BuildAnalogClockSection(TPanel* page, int x, int y)
{
    const int top = AddSection(page, x, y, "TvnAnalogClock",
                               "Dots, numerals or Roman marks, seven hand shapes, bevel rings.");

    // Four clocks of 120 pixels in two rows, 10 pixels apart.
    const int size = 120, step = size + 10;
    TvnAnalogClock* live = AddClock(page, x, top, size);
    live->HandLengthSec = 50;
    live->HandDotMin = 4;
    live->HandDotSec = 2;
    live->BevelInner = bvRaised;
    live->Use3D = true;

    TvnAnalogClock* numbers = AddClock(page, x + step, top, size);
    numbers->ClockStyle = csNumberSmallDot;
    numbers->FaceColor = TColor(0x202020);
    numbers->HandTypeHour = htHand3;
    numbers->HandTypeMin = htNeedle;
    numbers->HandDotMin = 3;

    TvnAnalogClock* roman = AddClock(page, x, top + step, size);
    roman->ClockStyle = csRomanSimpleDot;
    roman->DotType = dtRound;
    roman->DotSize = 3;
    roman->UseFont3D = true;
    roman->Font->Color = TColor(clYellow);
    roman->OffSetTime = 60;
    roman->ShowSeconds = false;
    roman->HandTypeHour = htHand0;
    roman->HandTypeMin = htHand2;

    TvnAnalogClock* picture = AddClock(page, x + step, top + step, size);
    TBitmap checker;
    DrawChecker(&checker);
    picture->FaceBitmap = &checker;
    picture->ClockStyle = csNone;
    picture->BevelOuter = bvRaised;
    picture->HandTypeHour = htHand5;
    picture->HandTypeMin = htHand4;
    picture->HandIColMin = TColor(clYellow);
    picture->HandOColMin = TColor(clOlive);
}
