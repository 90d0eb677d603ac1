// DrawText of a 30-character line with warm glyphs, against two baselines measured in
// the same run: filling the text's bounding box (the memory floor) and cairo drawing
// the same string, unantialiased, in the same face and size.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/text/text.h"

namespace {

// Times drawing one fixed line of text in three ways and prints two ratios from the wall-clock
// times. Target supplies a memory DC with a bitmap and the font; BM_DrawText draws through it,
// while BM_FillTextBox uses it only to measure the text and then writes the pixels directly.
// BM_CairoShowText sets up its own surface and font. The text, surface size and font size have to
// stay alike in all three for the ratios to mean anything.
constexpr const char* kLine = "Panel meter 0123456789 ABCDEFG"; // 30 characters
constexpr int kW = 320, kH = 40;

struct Target {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kW, kH, 1, 32, nullptr);
    // A negative height asks for the character height without internal leading, here 11 pixels,
    // which corresponds to the cairo font size of 11.0.
    HFONT font = CreateFont(
        -11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Arial");
    // Members are initialised in the order of declaration, so these two lines must stay below dc,
    // bm and font.
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // The default mode, OPAQUE, would also fill the background behind the glyphs.
    Target() { SetBkMode(dc, TRANSPARENT); }
    ~Target()
    {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBm);
        DeleteObject(font);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void BM_DrawText(benchmark::State& state)
{
    Target t;
    RECT r { 0, 0, kW, kH };
    DrawText(t.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER); // warm the glyphs
    for (auto _ : state) {
        RECT rc { 0, 0, kW, kH };
        benchmark::DoNotOptimize(DrawText(t.dc, kLine, -1, &rc, DT_SINGLELINE | DT_VCENTER));
    }
}
BENCHMARK(BM_DrawText);

void BM_FillTextBox(benchmark::State& state)
{
    Target t;
    SIZE sz {};
    // 30 is the length of kLine and must change with it; DrawText gets -1 and finds the end
    // itself.
    GetTextExtentPoint32(t.dc, kLine, 30, &sz);
    gdi::Surface& s = *gdi::BitmapSurface(t.bm);
    for (auto _ : state) {
        for (int y = 0; y < sz.cy; ++y) {
            // These writes go straight to the bitmap without clipping, so the measured text has to
            // fit within kW x kH.
            std::uint32_t* row = s.Row(y);
            std::fill(row, row + sz.cx, 0x000000u);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillTextBox);

void BM_CairoShowText(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(
        cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_font_options_t* opt = cairo_font_options_create();
    // Glyphs follow the antialias setting in the font options; cairo_set_antialias below covers
    // shapes only, so it would not be enough for text.
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, opt);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, 0, 25);
    cairo_show_text(cr, kLine); // warm the glyphs
    for (auto _ : state) {
        // cairo_show_text leaves the current point at the end of the text. Without this move each
        // round would start further right and soon draw outside the surface.
        cairo_move_to(cr, 0, 25);
        cairo_show_text(cr, kLine);
    }
    cairo_surface_flush(surface);
    cairo_font_options_destroy(opt);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoShowText);


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vnbench::RatioRecorder rec(vnbench::Timing::Real);
    benchmark::RunSpecifiedBenchmarks(&rec);
    // Time gives 0 for a benchmark that did not run, for example one left out by a filter; the
    // tests below then skip its ratio and avoid a division by zero.
    const double draw = rec.Time("BM_DrawText"), fill = rec.Time("BM_FillTextBox"),
                 cairo = rec.Time("BM_CairoShowText");
    if (draw > 0 && fill > 0)
        std::printf("ratio DrawText / fill of the text box: %.2f\n", draw / fill);
    if (draw > 0 && cairo > 0)
        std::printf("ratio DrawText / cairo show_text (antialias none): %.2f\n", draw / cairo);
    benchmark::Shutdown();
    return 0;
}
