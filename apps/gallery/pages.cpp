// The content of the four gallery pages.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "indicators/dotlabel.h"
#include "indicators/led.h"
#include "indicators/peakometer.h"
#include "indicators/runningdot.h"
#include "indicators/segmentlabel.h"
#include "services/vcalc.h"

using namespace vcl;

namespace {

// The page builders fill a panel at fixed pixel positions, creating some controls directly and
// handing other areas to section builders. Controls take the page's Owner as owner and the page as
// Parent, so lifetime and placement are separate matters. AddSection returns the y where a
// section's content starts, and the rows below it are worked out from that value. Movement comes
// from timers whose callbacks hold plain pointers to controls with the same owner as the timer.
TvLed* AddLed(TPanel* page, int x, int y, int size, LedColorType colour, LedStyleType style,
              bool steel)
{
    auto* led = new TvLed(page->Owner);
    led->Parent = page;
    led->SetBounds(x, y, size, size);
    led->LEDColor = colour;
    led->LedStyle = style;
    led->SteelLook = steel;
    return led;
}

// Sets just the position, leaving width and height to the label; captions of different lengths
// need no sizes from the caller.
TLabel* AddText(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Caption = text;
    label->Left = x;
    label->Top = y;
    return label;
}

// Segment and dot-matrix displays: a label, running clocks, scrolling text and a
// level meter moved by a timer.
void BuildDisplaySection(TPanel* page, int y)
{
    AddText(page, 12, y, "TvSegmentLabel, TvSegmentClock");
    auto* segLabel = new TvSegmentLabel(page->Owner);
    segLabel->Parent = page;
    segLabel->NumberOfChars = 6;
    segLabel->Caption = std::string("12.5-AB");
    segLabel->SetBounds(12, y + 18, 0, 0);
    auto* segClock = new TvSegmentClock(page->Owner);
    segClock->Parent = page;
    segClock->ShowSeconds = true;
    segClock->SetBounds(150, y + 18, 0, 0);

    const int dots = y + 60;
    AddText(page, 12, dots, "TvnDotLabel, TvnDotClock, TvnRunningDot");
    // The meter itself starts at y, so its caption sits 18 pixels higher, unlike the captions on
    // the left, which start at y and push their displays down by 18.
    AddText(page, 560, y - 18, "TvnPeakOmeter");
    auto* dotLabel = new TvnDotLabel(page->Owner);
    dotLabel->Parent = page;
    dotLabel->Caption = std::string("DOT 42");
    dotLabel->SetBounds(12, dots + 18, 0, 0);
    auto* dotClock = new TvnDotClock(page->Owner);
    dotClock->Parent = page;
    dotClock->ShowSeconds = true;
    dotClock->LitColor = TColor(clAqua);
    dotClock->UnLitColor = TColor(0x202000);
    dotClock->SetBounds(12, dots + 56, 0, 0);

    auto* running = new TvnRunningDot(page->Owner);
    running->Parent = page;
    running->SetBounds(12, dots + 94, 320, 22);
    running->Size = 1;
    running->CharsShown = 16;
    running->Text = std::string("Velmont instrument panels - LED, segment and dot-matrix displays +++ ");
    running->EndUpdate();
    running->MoveEnabled = true;

    auto* peak = new TvnPeakOmeter(page->Owner);
    peak->Parent = page;
    peak->SetBounds(600, y, 24, 110);
    auto* mover = new TTimer(page->Owner);
    mover->SetInterval(80);
    // step lives inside the closure and keeps its value from tick to tick, which is why the lambda
    // must be mutable. The 18 levels at 80 ms each repeat every 1.44 seconds.
    mover->SetOnTimer([peak, step = 0](TObject*) mutable {
        // A swell and fall, like a level meter on music.
        static const int levels[] = {5, 20, 45, 70, 88, 97, 92, 76, 58, 41, 30, 22, 35, 60, 84, 66, 40, 18};
        // The modulus follows the array's length, so levels can be added or removed freely; step
        // 18 reads index 0 again.
        peak->Value = levels[step++ % (sizeof levels / sizeof levels[0])];
    });
}

}  // namespace

void BuildIndicatorPage(TPanel* page)
{
    int y = AddSection(page, 12, 10, "TvLed",
                       "Lamps in eight colours and three shapes; blinking, pulsing, steel look.");
    const LedColorType colours[] = {lctRed,      lctBlue, lctGreen, lctyellow,
                                    lctMangenta, lctGrey, lctCyan,  lctWhite};
    int x = 12;
    // The pitch of 42 is a lamp of 34 plus a gap of 8, so the eighth lamp starts at 306 and ends
    // at 340.
    for (LedColorType c : colours) {
        TvLed* led = AddLed(page, x, y, 34, c, lstRound, false);
        led->Enabled = true;
        x += 42;
    }
    x = 12;
    const int row2 = y + 44;
    // Same colours with the steel look, but Enabled is not set here, so these lamps stay in their
    // initial state.
    for (LedColorType c : colours) {
        AddLed(page, x, row2, 34, c, lstRound, true);
        x += 42;
    }

    const int row3 = row2 + 48;
    TvLed* blinking = AddLed(page, 12, row3, 34, lctRed, lstRound, false);
    blinking->Blink = true;
    AddText(page, 52, row3 + 10, "Blink, 500 ms");

    TvLed* pulsing = AddLed(page, 160, row3, 34, lctGreen, lstSimpleRound, false);
    auto* pulser = new TTimer(page->Owner);
    pulser->SetInterval(1500);
    // Captures the lamp's pointer by value, since the local variable is gone when the timer fires.
    pulser->SetOnTimer([pulsing](TObject*) { pulsing->Pulse(5); });
    AddText(page, 200, row3 + 10, "Pulse(5) every 1.5 s");

    TvLed* square = AddLed(page, 340, row3, 34, lctyellow, lstSquare, false);
    square->Blink = true;
    square->BlinkInterval = 700;
    AddText(page, 380, row3 + 10, "Square, 700 ms");

    const int row4 = row3 + 50;
    // Sizes 17, 34 and 102 are half, one and three times the 34 pixels of the rows above, showing
    // how the lamp scales.
    AddLed(page, 12, row4, 17, lctCyan, lstRound, false)->Enabled = true;
    AddLed(page, 40, row4, 34, lctCyan, lstRound, true)->Enabled = true;
    AddLed(page, 86, row4, 102, lctCyan, lstRound, true)->Enabled = true;
    AddLed(page, 200, row4, 102, lctMangenta, lstSquare, false)->Enabled = true;
    TvLed* user = AddLed(page, 314, row4, 102, lctUser, lstSimpleRound, true);
    // The handler is in place before Enabled is set, so the colour can be asked for as soon as the
    // lamp lights. TColor is laid out as 0xBBGGRR: 0x0080FF is red 255, green 128, blue 0, an
    // orange.
    user->OnGetOnColor = [](TObject*, TColor& c) { c = TColor(0x0080FF); };
    user->Enabled = true;
    AddText(page, 424, row4 + 44, "lctUser: colour from OnGetOnColor");

    // 112 clears the 102-pixel lamps by 10. The displays reach 176 below their start, so the
    // gauges, placed 200 below it, have 24 pixels to spare. The sections after them use absolute
    // positions and do not move when the rows above change.
    BuildDisplaySection(page, row4 + 112);
    BuildGaugeSection(page, row4 + 312);
    BuildPanelMeterSection(page, 730, 10);
    BuildMovePanelSection(page, 12, 650);
    BuildBlendSection(page, 1140, 10);
    BuildDividerSection(page, 740, 480);
    BuildBitmapSection(page, 1140, 320);
    BuildBackgroundSection(page, 1140, 650);
    BuildTabListboxSection(page, 1140, 762);
}

void BuildServicesPage(TPanel* page)
{
    int y = AddSection(page, 12, 10, "TvCalc",
                       "Expressions evaluated as text; results kept in the registers A to J.");
    // One calculator evaluates the whole list, since registers carry over between lines: A*A reads
    // what earlier lines left in A, so changing their order can change its result.
    auto* calc = new TvCalc(page->Owner);
    calc->FormatLine = std::string("%12.6f");
    const char* lines[] = {"2+3*4", "(1+2)*(3+4)", "SQRT(2)", "A*A", "SIN(PI/6)",
                           "100/(5-5)", "LOG(1000)", "(0-2)^3"};
    for (const char* line : lines) {
        calc->CalcLine = std::string(line);
        std::string text = std::string(line) + "  =  ";
        // CalcResult, Number and WhereIsLastError belong to the line just assigned, so they must
        // be read before the next pass.
        if (calc->CalcResult == TvnOK)
            text += calc->Number.get();
        else
            text += "fault at position " + std::to_string(int(calc->WhereIsLastError));
        AddText(page, 24, y, text);
        y += 18;
    }
    BuildUtilitiesSection(page, 360, 10);
    BuildTitleBarSection(page, 730, 400);
    BuildHintSection(page, 730, 10);
    // Fixed at y 230, while the calculator lines above grow by 18 pixels each; a longer list needs
    // this section moved down.
    BuildApplicationSection(page, 12, 230);
}

// All positions are absolute, so a section that grows must have its neighbours moved by hand. The
// slide bars get just a y and choose their own x.
void BuildControlsPage(TPanel* page)
{
    BuildSlideBarSection(page, 10);
    BuildKnobSection(page, 730, 10);
    BuildLabelsSection(page, 12, 220);
    BuildColorBtnSection(page, 12, 540);
    BuildNWBtnSection(page, 12, 814);
    BuildShapeBtnSection(page, 740, 320);
    BuildOnOffSection(page, 730, 600);
    BuildKnobOnOffSection(page, 1150, 600);
}

// Sections sharing an x form a column, and the difference in y is the height available: the
// spectrum at 10 has 300 pixels before the meter at 310.
void BuildInstrumentsPage(TPanel* page)
{
    BuildSpectrumSection(page, 12, 10);
    BuildCreditScrollSection(page, 360, 310);
    BuildDinMeterSection(page, 12, 310);
    BuildAnalogClockSection(page, 360, 10);
    BuildSpinBtnSection(page, 740, 10);
    BuildCombosSection(page, 730, 440);
}
