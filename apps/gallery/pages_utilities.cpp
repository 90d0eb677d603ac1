// The process and timer utilities of the services page: a multimedia timer counting in
// its own thread, shown on a counter and a row of lamps; buttons that run programs with
// the program runner; and the gallery form's own size limits.
#include <atomic>
#include <memory>
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "utilities/minmax.h"
#include "utilities/mmtimer.h"
#include "utilities/runprog.h"
#include "utilities/splash.h"

using namespace vcl;

namespace {

TLabel* Text(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Caption = text;
    label->Left = x;
    label->Top = y;
    return label;
}

// The size limits as a form file gives them: a limit component hooks the form once it
// has been read.
class TGalleryLimits : public TvMinMax {
public:
    using TvMinMax::TvMinMax;
    void Install() { Loaded(); }
};

}  // namespace

void BuildUtilitiesSection(TPanel* page, int x, int y)
{
    auto* form = static_cast<TCustomForm*>(page->Owner.get());

    y = AddSection(page, x, y, "TvnMMTimer", "10 ms ticks in the timer's own thread, read here 20 times a second.");
    // It starts stopped, so that the page's first picture is the same on every screen.
    // The tick only counts (it runs outside the main thread); a message timer shows it.
    auto ticks = std::make_shared<std::atomic<unsigned>>(0);
    auto* mm = new TvnMMTimer(page->Owner);
    // Until started it keeps its start period of a second, so a stopped timer costs
    // one idle wake-up a second.
    mm->Resolution = 1u;
    mm->Enabled = false;
    mm->OnTimer = [ticks](TObject*) { ticks->fetch_add(1, std::memory_order_relaxed); };
    auto* toggle = new TPanel(page->Owner);
    toggle->Parent = page;
    toggle->SetBounds(x, y - 4, 60, 22);
    toggle->Caption = std::string("Start");
    toggle->OnClick = [mm, toggle](TObject*) {
        const bool start = !mm->Enabled;
        mm->Interval = start ? 10u : 1000u;
        mm->Enabled = start;
        toggle->Caption = std::string(start ? "Stop" : "Start");
    };
    auto* count = Text(page, x + 70, y, "0 ticks");
    constexpr int kLamps = 8;
    TPanel* lamps[kLamps];
    for (int i = 0; i < kLamps; ++i) {
        auto* lamp = new TPanel(page->Owner);
        lamp->Parent = page;
        lamp->SetBounds(x + 190 + i * 18, y - 1, 14, 14);
        lamp->BevelOuter = bvLowered;
        lamp->Caption = std::string();
        lamp->Color = TColor(clGreen);
        lamps[kLamps - 1 - i] = lamp;
    }
    auto* show = new TTimer(page->Owner);
    show->SetInterval(50);
    show->SetOnTimer([ticks, count, lamps](TObject*) {
        const unsigned n = ticks->load(std::memory_order_relaxed);
        count->Caption = std::to_string(n) + " ticks";
        // The lamps count tenths of a second in binary.
        for (int i = 0; i < kLamps; ++i) {
            const TColor c = TColor(((n / 10) >> i) & 1 ? clLime : clGreen);
            if (lamps[i]->Color.get() != c)
                lamps[i]->Color = c;
        }
    });
    y += 22;

    y = AddSection(page, x, y, "TvnRunProg", "Programs started without a shell; the result of the last run.");
    auto* run = new TvnRunProg(page->Owner);
    auto* result = Text(page, x, y + 34, "Click a button to run it.");
    run->OnFinish = [run, result](TObject*) {
        result->Caption = "\"" + run->CmdLine.get() + "\" ended with exit code " +
                          std::to_string(run->ReturnCode.get());
    };
    run->OnError = [run, result](TObject*, TvnRunError e, int code) {
        result->Caption = "\"" + run->CmdLine.get() + "\" did not start: " +
                          EnumInfoOf<TvnRunError>().Name(e) + " (error " + std::to_string(code) + ")";
    };
    const char* lines[] = {"uname -s", "sh -c \"exit 3\"", "no-such-program"};
    int bx = x;
    for (const char* line : lines) {
        auto* button = new TPanel(page->Owner);
        button->Parent = page;
        button->SetBounds(bx, y, 112, 26);
        button->Caption = std::string(line);
        button->OnClick = [run, line](TObject*) {
            run->CmdLine = std::string(line);
            run->Run();
        };
        bx += 118;
    }
    y += 52;

    y = AddSection(page, x, y, "TvMinMax", "This window: at least 800 x 560, at most 4000 x 3000 when dragged.");
    const int left = form->Left, top = form->Top, width = form->Width, height = form->Height;
    auto* limits = new TGalleryLimits(form);
    limits->MaxWidth = 4000;
    limits->MaxHeight = 3000;
    limits->MaxDragWidth = 4000;
    limits->MaxDragHeight = 3000;
    limits->MinDragWidth = 800;
    limits->MinDragHeight = 560;
    limits->Install();
    // Creating the limits fitted the form to their start values; it keeps its own size.
    form->SetBounds(left, top, width, height);

    // A circle splash over the window, gone 1.5 s after the window's next paint.
    auto* splash = new TvSplashForm(form);
    splash->Shape = ssCircle;
    splash->MainFormDelay = std::uint16_t(1500);
    splash->Color = TColor(clNavy);
    TBitmap* picture = splash->BitMap;
    picture->SetSize(150, 50);
    picture->Canvas->Brush->Color = TColor(clWhite);
    picture->Canvas->FillRect(TRect{0, 0, 150, 50});
    picture->Canvas->Font->Color = TColor(clYellow);
    picture->Canvas->Font->Size = 20;
    picture->Canvas->Brush->Style = bsClear;
    picture->Canvas->TextOut(8, 8, "Velmont");
    auto* showSplash = new TPanel(page->Owner);
    showSplash->Parent = page;
    showSplash->SetBounds(x, y, 100, 20);
    showSplash->Caption = std::string("TvSplashForm");
    showSplash->OnClick = [splash, form](TObject*) {
        splash->MakeSplash();
        splash->DoSplash();
        InvalidateRect(form->Handle, nullptr, TRUE);
    };
    Text(page, x + 108, y + 3, "a circle until 1.5 s after the next paint.");
}
