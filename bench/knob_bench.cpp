// A knob during a drag: one mouse move sets the value from the angle and repaints the
// knob on its window (what a user's drag costs per event), and one paint of the face
// alone, for a knob, a double and a triple knob at 57 and 120 pixels; each printed as
// a ratio against a BitBlt of the knob's size in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/ratio.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/user/user.h"
#include "panels/dblknob.h"

using namespace vcl;

namespace {

enum class Kind { Single, Double, Triple };

struct Knob {
    TForm form{nullptr};
    TvKnob* knob;
    TBitmap target;
    Knob(int size, Kind kind)
    {
        user::SelectBackend("headless");
        form.SetBounds(0, 0, size + 40, size + 60);
        if (kind == Kind::Single)
            knob = new TvKnob(&form);
        else if (kind == Kind::Double)
            knob = new TvDblKnob(&form);
        else
            knob = new TvTripKnob(&form);
        knob->Parent = &form;
        knob->SetBounds(10, 10, size, size);
        knob->Max = 1000;
        form.Show();
        form.Repaint();
        target.SetSize(size, size);
    }
};

// Points around the centre, so that every move selects another value.
void Drag(benchmark::State& state, Kind kind)
{
    const int size = int(state.range(0));
    Knob k(size, kind);
    const int m = size / 2, r = size / 3;
    const POINT ring[] = {{m - r, m}, {m - r, m - r}, {m, m - r}, {m + r, m - r}, {m + r, m}, {m + r, m + r}};
    // The press starts the drag on the face (the innermost knob for the nested ones).
    k.knob->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(ring[0]));
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % 6;
        k.knob->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(ring[i]));
    }
    k.knob->Perform(WM_LBUTTONUP, 0, PointToLParam(ring[i]));
}
void BM_KnobDrag(benchmark::State& state) { Drag(state, Kind::Single); }
void BM_DblKnobDrag(benchmark::State& state) { Drag(state, Kind::Double); }
void BM_TripKnobDrag(benchmark::State& state) { Drag(state, Kind::Triple); }
BENCHMARK(BM_KnobDrag)->Arg(57)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DblKnobDrag)->Arg(57)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TripKnobDrag)->Arg(57)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_KnobPaint(benchmark::State& state)
{
    Knob k(int(state.range(0)), Kind::Single);
    const WPARAM dc = WPARAM(k.target.Canvas->Handle.get());
    k.knob->Value = 437;
    for (auto _ : state)
        k.knob->Perform(WM_PAINT, dc, 0);
}
BENCHMARK(BM_KnobPaint)->Arg(57)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_BitBlt(benchmark::State& state)
{
    const int size = int(state.range(0));
    TBitmap source, target;
    source.SetSize(size, size);
    target.SetSize(size, size);
    HDC src = source.Canvas->Handle, dst = target.Canvas->Handle;
    for (auto _ : state)
        BitBlt(dst, 0, 0, size, size, src, 0, 0, SRCCOPY);
}
BENCHMARK(BM_BitBlt)->Arg(57)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    vnbench::Pairs pairs;
    for (const char* size : {"57", "120"})
        for (const char* b : {"BM_KnobDrag/", "BM_DblKnobDrag/", "BM_TripKnobDrag/", "BM_KnobPaint/"})
            pairs.emplace_back(std::string(b) + size, std::string("BM_BitBlt/") + size);
    return vnbench::RunWithRatios(argc, argv, pairs);
}
