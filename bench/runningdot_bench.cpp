// One tick of the running text (a scroll step and the paint of the visible window)
// for a 20-character and a 2,000-character text, each printed as a ratio against a
// BitBlt of the control's size in the same run. The long text is measured twice: as
// one strip bitmap, and painted from the glyphs when the strip is too wide for one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user.h"
#include "indicators/runningdot.h"

using namespace vcl;

namespace {

std::string Text(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('A' + i % 26);
    return s;
}

struct Ticker {
    TvnRunningDot* dot;
    TBitmap target;
    Ticker(int chars, vnDotSegSize size) : dot(new TvnRunningDot(nullptr))
    {
        dot->Text = Text(chars);
        dot->Size = size;
        dot->EndUpdate();
        target.SetSize(dot->Width, dot->Height);
    }
    ~Ticker() { vcl::Free(dot); }
};

void Tick(benchmark::State& state, int chars, vnDotSegSize size, bool wholeStrip)
{
    Ticker t(chars, size);
    if (t.dot->StripIsBitmap() != wholeStrip) {
        state.SkipWithError("strip kept differently than measured");
        return;
    }
    for (auto _ : state) {
        t.dot->DoMove();
        t.dot->PaintWindow(t.target.Canvas);
    }
}

void BM_Tick20(benchmark::State& state) { Tick(state, 20, 0, true); }
void BM_Tick2000(benchmark::State& state) { Tick(state, 2000, 0, true); }
void BM_Tick2000Glyphs(benchmark::State& state) { Tick(state, 2000, 2, false); }
BENCHMARK(BM_Tick20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick2000Glyphs)->Unit(benchmark::kMicrosecond);

void Blit(benchmark::State& state, vnDotSegSize size)
{
    Ticker t(20, size);
    TBitmap source;
    source.SetSize(t.dot->Width, t.dot->Height);
    HDC src = source.Canvas->Handle, dst = t.target.Canvas->Handle;
    for (auto _ : state)
        BitBlt(dst, 0, 0, t.dot->Width, t.dot->Height, src, 0, 0, SRCCOPY);
}
void BM_BitBlt(benchmark::State& state) { Blit(state, 0); }
void BM_BitBltSize2(benchmark::State& state) { Blit(state, 2); }
BENCHMARK(BM_BitBlt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBltSize2)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    user::SelectBackend("headless");
    vnbench::RatioRecorder rec(vnbench::Timing::Real);
    benchmark::RunSpecifiedBenchmarks(&rec);
    vnbench::PrintRatios(rec,
                         {{"BM_Tick20", "BM_BitBlt"},
                          {"BM_Tick2000", "BM_BitBlt"},
                          {"BM_Tick2000Glyphs", "BM_BitBltSize2"}},
                         " (time per tick)");
    user::Shutdown();
    benchmark::Shutdown();
    return 0;
}
