// The slide bar section of the controls page: bars to drag, one moved by a timer, and
// the label of the current value.
#include <memory>
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "panels/slidebar.h"

using namespace vcl;

namespace {

TvSlideBar* AddBar(TPanel* page, int x, int y, int w, int h, TThumbStyle thumb)
{
    auto* bar = new TvSlideBar(page->Owner);
    bar->Parent = page;
    bar->SetBounds(x, y, w, h);
    bar->ThumbStyle = thumb;
    return bar;
}

}  // namespace

void BuildSlideBarSection(TPanel* page, int y)
{
    y = AddSection(page, 12, y, "TvSlideBar",
                   "Drag the thumbs, click the tracks, or use the arrow, Page, Home and End keys.");

    auto* level = AddBar(page, 12, y, 200, 30, tsVertHigh);
    level->Max = 20;
    level->StepPerTick = 2;
    auto* readout = new TLabel(page->Owner);
    readout->Parent = page;
    readout->Left = 12;
    // The second bar ends at y + 76, which leaves 8 pixels above this line.
    readout->Top = y + 84;
    auto* names = new TStringList();
    for (const char* n : {"off", "low", "medium", "high", "full"})
        names->Add(n);
    auto* named = AddBar(page, 12, y + 40, 200, 36, tsBottom);
    // Five labels need the five values 0 to 4, so this limit follows the length of the list.
    named->Max = 4;
    named->Labels = names;
    delete names;
    named->Color = TColor(0x80FFFF);
    // Captures copies of the three pointers, so one handler can serve both bars and still work
    // after this function returns. Whichever bar changes, the line is rebuilt from both.
    auto show = [=](TObject*) {
        readout->Caption = "Value " + std::to_string(level->Value.get()) + ", setting \"" +
                           named->CurrentLabel() + "\"";
    };
    level->OnChange = show;
    named->OnChange = show;
    // Called once by hand so that the readout has text before either bar is moved.
    show(nullptr);

    AddBar(page, 260, y, 200, 30, tsRound)->Style = bsRaised;
    auto* hollow = AddBar(page, 260, y + 40, 200, 36, tsSquarehollowHLine);
    hollow->Color = clLime;
    hollow->SteelLook = true;
    hollow->TickWhere = ttsRight;

    // A fader swept by a timer, end to end and back.
    auto* sweep = AddBar(page, 500, y - 10, 40, 130, tsHorzHigh);
    sweep->Max = 50;
    sweep->StepPerTick = 5;
    sweep->Thickness = 4;
    // Takes the bar out of the Tab order, as the timer moves it.
    sweep->TabStop = false;
    auto* timer = new TTimer(page->Owner);
    timer->SetInterval(60);
    // Holds the direction, +1 or -1, on the heap, so it outlives this function and copies of the
    // handler share it.
    auto step = std::make_shared<int>(1);
    timer->SetOnTimer([sweep, step](TObject*) {
        // The next value is tested before it is written: at 50 with step +1, 51 exceeds Max, the
        // step becomes -1 and the bar goes to 49. The lower end works the same way, so neither
        // limit is passed.
        if (sweep->Value.get() + *step > sweep->Max.get() || sweep->Value.get() + *step < sweep->Min.get())
            *step = -*step;
        sweep->Value = sweep->Value.get() + *step;
    });
    auto* vert = AddBar(page, 560, y - 10, 40, 130, tsLeft);
    vert->TickWhere = ttsLeft;
    // The range runs through zero, with eleven whole values from -5 to 5.
    vert->Min = -5;
    vert->Max = 5;
}
