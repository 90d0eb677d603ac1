// The canvas's fixed costs: small shapes drawn with a pen and brush colour change before
// each, through TCanvas, against the same pixels drawn through the API with pens and
// brushes made beforehand (only SelectObject per shape).
#include <array>

#include "bench/ratio.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

namespace {

// Neighbouring entries differ, also from the last back to the first, so the pen colour changes
// before each shape.
constexpr std::array<TColor, 4> kPens{clBlack, clRed, clBlack, clNavy};
constexpr std::array<TColor, 4> kBrushes{clLime, clYellow, clBtnFace, clLime};

void BM_CanvasColourChanges(benchmark::State& state)
{
    TBitmap b;
    b.SetSize(32, 32);
    TCanvas* c = b.Canvas;
    for (auto _ : state)
        for (std::size_t i = 0; i < kPens.size(); ++i) {
            c->Pen->Color = kPens[i];
            c->Brush->Color = kBrushes[i];
            // Squares of 5 pixels stand 6 apart: i = 3 covers x from 18 to 23, well inside the
            // 32-pixel bitmap. The API version below must keep the same geometry for the ratio to
            // mean anything.
            c->Rectangle(int(i) * 6, 2, int(i) * 6 + 5, 7);
        }
}
BENCHMARK(BM_CanvasColourChanges);

void BM_ApiMadeBeforehand(benchmark::State& state)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    std::array<HPEN, 4> pens{};
    std::array<HBRUSH, 4> brushes{};
    for (std::size_t i = 0; i < pens.size(); ++i) {
        // ColorToRGB turns system colours such as clBtnFace into plain RGB, which is what the API
        // takes. Creation stays outside the timed loop.
        pens[i] = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(kPens[i])));
        brushes[i] = CreateSolidBrush(COLORREF(ColorToRGB(kBrushes[i])));
    }
    // These first selections serve to get hold of the DC's original pen and brush.
    HGDIOBJ oldPen = SelectObject(dc, pens[0]), oldBrush = SelectObject(dc, brushes[0]);
    for (auto _ : state)
        for (std::size_t i = 0; i < pens.size(); ++i) {
            SelectObject(dc, pens[i]);
            SelectObject(dc, brushes[i]);
            Rectangle(dc, int(i) * 6, 2, int(i) * 6 + 5, 7);
        }
    // The originals go back in before the deletes, because GDI objects must not be deleted while a
    // DC still has them selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (std::size_t i = 0; i < pens.size(); ++i) {
        DeleteObject(pens[i]);
        DeleteObject(brushes[i]);
    }
    SelectObject(dc, oldBm);
    DeleteObject(bm);
    DeleteDC(dc);
}
BENCHMARK(BM_ApiMadeBeforehand);

}  // namespace

int main(int argc, char** argv)
{
    // Ours comes first, the baseline second; the strings must match the registered names, or no
    // ratio is printed.
    return vnbench::RunWithRatios(argc, argv, {{"BM_CanvasColourChanges", "BM_ApiMadeBeforehand"}});
}
