// One repaint of an analog clock (dots and seconds; Roman numerals with 3D copies; a
// picture dial) at 100 and 200 pixels, each printed as a ratio against a BitBlt of the
// control's size in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "panels/analogclock.h"

using namespace vcl;

namespace {

// Times how long a clock control takes to handle WM_PAINT when it draws into an off-screen bitmap.
// Clock sets up a form, the control in one of the looks and the target bitmap, all before the
// timed loop in Repaint. BM_BitBlt copies between two bitmaps of the same sizes. main joins the
// results by benchmark name, so the names and sizes there must match the registrations.
enum class Look { Dots, Roman, Picture };

struct Clock {
    TForm form{nullptr};
    // Not freed here: the form is passed as its owner and frees it.
    TvnAnalogClock* clock;
    TBitmap target, picture;
    Clock(int size, Look look)
    {
        form.SetBounds(0, 0, size + 20, size + 20);
        clock = new TvnAnalogClock(&form);
        // The owner only settles the lifetime; the control needs a Parent to be placed and shown
        // on the form.
        clock->Parent = &form;
        clock->SetBounds(0, 0, size, size);
        clock->Priority = tpIdle;
        // Look::Dots takes neither branch and measures the control with its default style.
        if (look == Look::Roman) {
            clock->ClockStyle = csRomanDot;
            clock->UseFont3D = true;
            clock->Use3D = true;
        } else if (look == Look::Picture) {
            picture.SetSize(16, 16);
            picture.Canvas->Brush->Color = clNavy;
            // The right edge is exclusive, so this paints columns 0 to 7 of the 16.
            picture.Canvas->FillRect(TRect{0, 0, 8, 16});
            clock->FaceBitmap = &picture;
        }
        form.Show();
        target.SetSize(size, size);
    }
};

void Repaint(benchmark::State& state, Look look)
{
    Clock c(int(state.range(0)), look);
    // A device context in wParam makes a VCL control paint there instead of calling BeginPaint, so
    // each Perform paints even when nothing is invalid.
    const WPARAM dc = WPARAM(c.target.Canvas->Handle.get());
    for (auto _ : state)
        c.clock->Perform(WM_PAINT, dc, 0);
}
void BM_ClockDots(benchmark::State& state) { Repaint(state, Look::Dots); }
void BM_ClockRoman(benchmark::State& state) { Repaint(state, Look::Roman); }
void BM_ClockPicture(benchmark::State& state) { Repaint(state, Look::Picture); }
BENCHMARK(BM_ClockDots)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockRoman)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockPicture)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BitBlt(benchmark::State& state)
{
    const int size = int(state.range(0));
    TBitmap source, target;
    source.SetSize(size, size);
    target.SetSize(size, size);
    // Both handles are fetched before the loop, so that only the copy is timed.
    HDC src = source.Canvas->Handle, dst = target.Canvas->Handle;
    for (auto _ : state)
        BitBlt(dst, 0, 0, size, size, src, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBlt)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    vnbench::Pairs pairs;
    // Arg(100) adds "/100" to a benchmark's name, so the first pair is "BM_ClockDots/100" with
    // "BM_BitBlt/100".
    for (const char* size : {"100", "200"})
        for (const char* look : {"BM_ClockDots/", "BM_ClockRoman/", "BM_ClockPicture/"})
            pairs.emplace_back(std::string(look) + size, std::string("BM_BitBlt/") + size);
    return vnbench::RunWithRatios(argc, argv, pairs);
}
