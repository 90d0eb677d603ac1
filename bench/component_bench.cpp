// Every component the build registers, painted at its default size on a form (its area
// erased and painted now, children included), against a BitBlt of its size; and a panel
// of 200 blinking LEDs beside 20 segment labels: one blink cycle (every LED off and on
// again, each change painted) against a memset of the window surface.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "indicators/led.h"
#include "indicators/segmentlabel.h"

using namespace vcl;

namespace {

// Baseline for ComponentPaint: copies a whole 32-bit bitmap of the component's size between two
// memory DCs. Only the BitBlt is timed.
void Blit(benchmark::State& state, int w, int h)
{
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateBitmap(w, h, 1, 32, nullptr), b = CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ oa = SelectObject(src, a), ob = SelectObject(dst, b);
    for (auto _ : state)
        benchmark::DoNotOptimize(BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY));
    SelectObject(src, oa);
    SelectObject(dst, ob);
    DeleteObject(a);
    DeleteObject(b);
    DeleteDC(src);
    DeleteDC(dst);
}

// One component on a form of its own.
struct Placed {
    // Owns the component as well, since the form is passed to Create as its owner; control is a
    // plain pointer that must not be freed separately.
    std::unique_ptr<TForm> form;
    TControl* control = nullptr;
    explicit Placed(const TClass& cls)
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 900, 700);
        TObject* obj = cls.Create(form.get());
        control = dynamic_cast<TControl*>(obj);
        // Control stays null for a component that is not a control. For a form class it is set,
        // but the host form is never shown; main tells both cases apart by control and
        // GetShowing().
        if (!control || dynamic_cast<TCustomForm*>(obj))
            return;
        control->Parent = form.get();
        control->Left = 0;
        control->Top = 0;
        form->Show();
        // The first paint happens here, so work done only once on it stays out of the timed loop.
        form->Repaint();
    }
};

// Expects a class that passed the checks in main, because control is used without a null test.
void ComponentPaint(benchmark::State& state, const TClass* cls)
{
    Placed p(*cls);
    RECT r{0, 0, p.control->Width, p.control->Height};
    // RDW_UPDATENOW paints before the call returns; with invalidation alone the loop would time no
    // painting. The rectangle is in form coordinates and fits the control because Placed puts it
    // at (0, 0).
    for (auto _ : state)
        RedrawWindow(p.form->Handle, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

struct Panel {
    TForm form{nullptr};
    std::vector<TvLed*> leds;
    Panel()
    {
        form.SetBounds(0, 0, 640, 480);
        for (int i = 0; i < 200; ++i) {
            auto* led = new TvLed(&form);
            led->Parent = &form;
            // Twenty LEDs to a row, 24 pixels apart: i = 47 is column 7, row 2, at (176, 56). The
            // last row ends at y = 241, above the labels, which start at 260.
            led->SetBounds(8 + (i % 20) * 24, 8 + (i / 20) * 24, 17, 17);
            led->LEDColor = LedColorType(i % 4);
            leds.push_back(led);
        }
        for (int i = 0; i < 20; ++i) {
            auto* label = new TvSegmentLabel(&form);
            label->Parent = &form;
            label->Left = 8 + (i % 2) * 300;
            label->Top = 260 + (i / 2) * 20;
            label->Caption = "LABEL " + std::to_string(i);
        }
        form.Show();
        form.Repaint();
    }
};

Panel& ThePanel()
{
    // Built on first use, after main has selected the backend, and shared by both benchmarks, so
    // that the memset covers the same window that blinks.
    static Panel p;
    return p;
}

// Two halves invert each LED twice, so an iteration ends in the state it began with.
void BM_LedPanelBlinkCycle(benchmark::State& state)
{
    Panel& p = ThePanel();
    for (auto _ : state)
        for (int half = 0; half < 2; ++half) {
            // Each LED's timer fires in turn; the loop then paints what changed.
            for (TvLed* led : p.leds)
                led->writeLedOn(!led->GetLedOn());
            // Paints the pending area at once, as no message loop runs here to do it.
            UpdateWindow(p.form.Handle);
        }
}
BENCHMARK(BM_LedPanelBlinkCycle)->Unit(benchmark::kMicrosecond);

void BM_PanelSurfaceMemset(benchmark::State& state)
{
    Panel& p = ThePanel();
    gdi::Surface* s = user::WindowSurface(p.form.Handle);
    for (auto _ : state) {
        // Goes through Row(y) at 4 bytes a pixel, so nothing is assumed about the gap between
        // rows.
        for (int y = 0; y < s->height; ++y)
            std::memset(s->Row(y), 0xC0, std::size_t(s->width) * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PanelSurfaceMemset)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the probes below, which already create and show windows.
    user::SelectBackend("headless");
    vnbench::Pairs pairs{{"BM_LedPanelBlinkCycle", "BM_PanelSurfaceMemset"}};
    for (const TClass* cls : RegisteredClasses()) {
        if (!cls->CanCreate())
            continue;
        // Lives for one pass of the loop and only supplies the size; the benchmark places a fresh
        // component when it runs.
        Placed probe(*cls);
        if (!probe.control || !probe.form->GetShowing())
            continue;
        const int w = probe.control->Width, h = probe.control->Height;
        if (w <= 0 || h <= 0)
            continue;
        // The size goes into the baseline's name only: a 30 by 30 component gives a name ending in
        // "/30x30". The pair must repeat both registered names exactly, as PrintRatios skips a
        // pair with no recorded time.
        const std::string name = cls->ClassName(), size = std::to_string(w) + "x" + std::to_string(h);
        // The lambdas capture by value because they run after this loop has ended.
        benchmark::RegisterBenchmark(("BM_Paint/" + name).c_str(),
                                     [cls](benchmark::State& st) { ComponentPaint(st, cls); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BitBlt/" + name + "/" + size).c_str(),
                                     [w, h](benchmark::State& st) { Blit(st, w, h); })
            ->Unit(benchmark::kMicrosecond);
        pairs.emplace_back("BM_Paint/" + name, "BM_BitBlt/" + name + "/" + size);
    }
    return vnbench::RunWithRatios(argc, argv, pairs);
}
