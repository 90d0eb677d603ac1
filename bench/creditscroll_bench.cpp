// One tick of the credit scroll (a scroll step and the paint of the whole control,
// text and all) for the three default lines and for sixty lines, each printed as a
// ratio against a BitBlt of the control's size in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user.h"
#include "panels/creditscroll.h"

using namespace vcl;

namespace {

constexpr int kW = 200, kH = 120;

struct Roll {
    TvnCreditScroll* scroll;
    TBitmap target;
    explicit Roll(int lines) : scroll(new TvnCreditScroll(nullptr))
    {
        scroll->Interval = 0;   // ticks come from the benchmark only
        scroll->SetBounds(0, 0, kW, kH);
        if (lines > 0) {
            scroll->Lines->Clear();
            for (int i = 0; i < lines; ++i)
                scroll->Lines->Add("Credit\tline " + std::to_string(i));
        }
        target.SetSize(kW, kH);
    }
    ~Roll() { vcl::Free(scroll); }
};

void Tick(benchmark::State& state, int lines)
{
    Roll r(lines);
    const WPARAM dc = WPARAM(r.target.Canvas->Handle.get());
    for (auto _ : state) {
        r.scroll->DoTimer(nullptr);
        r.scroll->Perform(WM_PAINT, dc, 0);
    }
}

void BM_TickDefault(benchmark::State& state) { Tick(state, 0); }
void BM_Tick60Lines(benchmark::State& state) { Tick(state, 60); }
BENCHMARK(BM_TickDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick60Lines)->Unit(benchmark::kMicrosecond);

void BM_BitBlt(benchmark::State& state)
{
    TBitmap source, target;
    source.SetSize(kW, kH);
    target.SetSize(kW, kH);
    HDC src = source.Canvas->Handle, dst = target.Canvas->Handle;
    for (auto _ : state)
        BitBlt(dst, 0, 0, kW, kH, src, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBlt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    user::SelectBackend("headless");
    vnbench::RatioRecorder rec(vnbench::Timing::Real);
    benchmark::RunSpecifiedBenchmarks(&rec);
    vnbench::PrintRatios(rec, {{"BM_TickDefault", "BM_BitBlt"}, {"BM_Tick60Lines", "BM_BitBlt"}},
                         " (time per tick)");
    user::Shutdown();
    benchmark::Shutdown();
    return 0;
}
