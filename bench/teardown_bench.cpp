// A form with 10,000, 20,000 and 40,000 labels: freeing it against building it at the
// same count, and the building and freeing time per label of the larger counts against
// that of 10,000. Both grow linearly, so the ratios stay near constant.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"

using namespace vcl;

namespace {

TForm* Build(int n)
{
    auto* form = new TForm(nullptr);
    for (int i = 0; i < n; ++i) {
        auto* label = new TLabel(form);
        label->Parent = form;
        label->SetBounds(i % 100 * 8, i / 100 % 60 * 10, 8, 10);
    }
    return form;
}

void BM_Build(benchmark::State& state)
{
    for (auto _ : state) {
        TForm* form = Build(int(state.range(0)));
        state.PauseTiming();
        form->Free();
        state.ResumeTiming();
    }
}

void BM_Free(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TForm* form = Build(int(state.range(0)));
        state.ResumeTiming();
        form->Free();
    }
}

// A few fixed rounds each: a round at 40,000 labels takes tens of milliseconds.
BENCHMARK(BM_Build)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Free)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vnbench::RatioRecorder rec(vnbench::Timing::Real);
    benchmark::RunSpecifiedBenchmarks(&rec);
    const auto name = [](const char* what, const char* n) {
        return std::string(what) + "/" + n + "/iterations:3";
    };
    for (const char* n : {"10000", "20000", "40000"})
        vnbench::PrintRatios(rec, {{name("BM_Free", n), name("BM_Build", n)}});
    for (const char* what : {"BM_Build", "BM_Free"}) {
        const double small = rec.Time(name(what, "10000"));
        for (const auto& [n, factor] : {std::pair{"20000", 2.0}, std::pair{"40000", 4.0}}) {
            const double large = rec.Time(name(what, n));
            if (small > 0 && large > 0)
                std::printf("ratio %s/%s per label / %s/10000 per label: %.2f\n", what + 3, n,
                    what + 3, large / (factor * small));
        }
    }
    benchmark::Shutdown();
    return 0;
}
