// One push of a scope 1000 pixels wide (both channels, grid, 1001 samples per beam),
// which shifts the histories and repaints the control on its shown form at once,
// printed as a ratio against a BitBlt of the control's size in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "panels/scope.h"

using namespace vcl;

namespace {

constexpr int kWidth = 1000;

void BM_ScopePush(benchmark::State& state)
{
    const int height = int(state.range(0));
    TForm form { nullptr };
    form.SetBounds(0, 0, kWidth + 40, height + 60);
    auto* scope = new TvScope(&form);
    scope->Parent = &form;
    scope->SetBounds(0, 0, kWidth, height);
    scope->Min = -100;
    scope->Max = 100;
    scope->ShowBeam2 = true;
    form.Show();
    int paints = 0;
    scope->OnPaint = [&](TObject*) { ++paints; };
    int t = 0;
    for (auto _ : state) {
        ++t;
        scope->Channel1 = int(std::lround(90 * std::sin(t * 0.05)));
        scope->Channel2 = (t % 60) * 3 - 90;
        scope->Push();
    }
    if (paints != t) state.SkipWithError("a push did not repaint");
}
BENCHMARK(BM_ScopePush)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_BitBlt(benchmark::State& state)
{
    const int height = int(state.range(0));
    TBitmap source, target;
    source.SetSize(kWidth, height);
    target.SetSize(kWidth, height);
    HDC src = source.Canvas->Handle, dst = target.Canvas->Handle;
    for (auto _ : state)
        BitBlt(dst, 0, 0, kWidth, height, src, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBlt)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    vnbench::Pairs pairs;
    for (const char* h : { "100", "300" })
        pairs.emplace_back(std::string("BM_ScopePush/") + h, std::string("BM_BitBlt/") + h);
    return vnbench::RunWithRatios(argc, argv, pairs);
}
