// Raster benchmarks on a 1024 x 768 bitmap: fills and copies against memset/memcpy of
// the same bytes, filled shapes against cairo (antialias none) on an image surface of
// the same size. Prints each ratio (ours / baseline) after the runs; run with
// --benchmark_repetitions=5 for medians on a busy machine.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

// Times GDI calls next to a baseline that covers the same area. Target holds a memory DC with a
// 32-bit bitmap, a solid brush and no pen; Cairo holds a surface of the same size and colour, so
// both sides fill without an outline. Each benchmark builds its own fixture before its timed loop.
// The coordinates are written out separately on both sides and must change together: the GDI box
// (12, 9)-(1012, 759) is the cairo ellipse with centre (512, 384) and radii 500 and 375.
constexpr int W = 1024, H = 768;

struct Target {
    Target()
    {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(W, H, 1, 32, nullptr);
        // The DC's first bitmap is kept because the destructor needs something to select in place
        // of bm.
        old = SelectObject(dc, bm);
        brush = CreateSolidBrush(RGB(30, 120, 200));
        SelectObject(dc, brush);
        // The default black pen would draw an outline, work that cairo_fill does not do.
        SelectObject(dc, GetStockObject(NULL_PEN));
    }
    ~Target()
    {
        // GDI objects must not be deleted while selected, so the bitmap and the brush are both
        // replaced before the DeleteObject calls. The first brush was not saved; a stock brush,
        // which needs no deleting, stands in for it.
        SelectObject(dc, old);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bm;
    HBRUSH brush;
    HGDIOBJ old;
};

struct Cairo {
    Cairo()
    {
        // RGB24 still uses 32 bits per pixel, so both sides write the same number of bytes.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The colour of Target's brush, scaled to cairo's range of 0 to 1.
        cairo_set_source_rgb(cr, 30 / 255.0, 120 / 255.0, 200 / 255.0);
    }
    ~Cairo()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Makes a star with 25 points: the vertices are 7.2 degrees apart and their radius alternates
// between 250 and 360. Both polygon benchmarks use this list.
std::vector<POINT> Star50()
{
    std::vector<POINT> p;
    for (int i = 0; i < 50; ++i) {
        double a = i * 2 * M_PI / 50, r = (i % 2) ? 360 : 250;
        // The factor 1.3 widens the star to suit the bitmap. Vertex 0 is (837, 384) and vertex 1
        // is (976, 429), still inside 1024 x 768. The cast drops fractions, so both libraries get
        // the same whole coordinates.
        p.push_back(POINT{LONG(512 + r * std::cos(a) * 1.3), LONG(384 + r * std::sin(a))});
    }
    return p;
}

void BM_FillRect(benchmark::State& st)
{
    Target t;
    // FillRect leaves out the right and bottom edges, so this covers exactly W x H pixels.
    RECT r{0, 0, W, H};
    for (auto _ : st) {
        FillRect(t.dc, &r, t.brush);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillRect);

void BM_Memset(benchmark::State& st)
{
    std::vector<std::uint32_t> buf(std::size_t(W) * H);
    for (auto _ : st) {
        std::memset(buf.data(), 0x5A, buf.size() * 4);
        benchmark::DoNotOptimize(buf.data());
        // Nothing reads the buffer, so without this and the line above the compiler could drop the
        // memset.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset);

void BM_BitBltSrcCopy(benchmark::State& st)
{
    Target a, b;
    for (auto _ : st) {
        BitBlt(a.dc, 0, 0, W, H, b.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitBltSrcCopy);

void BM_Memcpy(benchmark::State& st)
{
    // Filling both vectors here touches their memory before the loop, which keeps first-use page
    // faults out of the timing.
    std::vector<std::uint32_t> a(std::size_t(W) * H, 1), b(std::size_t(W) * H, 2);
    for (auto _ : st) {
        std::memcpy(a.data(), b.data(), a.size() * 4);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy);

void BM_Ellipse(benchmark::State& st)
{
    Target t;
    for (auto _ : st)
        Ellipse(t.dc, 12, 9, 1012, 759);
}
BENCHMARK(BM_Ellipse);

void BM_CairoEllipse(benchmark::State& st)
{
    Cairo c;
    for (auto _ : st) {
        cairo_save(c.cr);
        cairo_translate(c.cr, 512, 384);
        cairo_scale(c.cr, 500, 375);
        cairo_arc(c.cr, 0, 0, 1, 0, 2 * M_PI);
        // Path points are stored already transformed, so the scale can be undone before the fill
        // without changing the ellipse.
        cairo_restore(c.cr);
        cairo_fill(c.cr);
        cairo_surface_flush(c.surface);
    }
}
BENCHMARK(BM_CairoEllipse);

void BM_Polygon50(benchmark::State& st)
{
    Target t;
    std::vector<POINT> p = Star50();
    for (auto _ : st)
        Polygon(t.dc, p.data(), int(p.size()));
}
BENCHMARK(BM_Polygon50);

void BM_CairoPolygon50(benchmark::State& st)
{
    Cairo c;
    std::vector<POINT> p = Star50();
    for (auto _ : st) {
        cairo_move_to(c.cr, p[0].x, p[0].y);
        for (std::size_t i = 1; i < p.size(); ++i)
            cairo_line_to(c.cr, p[i].x, p[i].y);
        cairo_close_path(c.cr);
        // The fill also clears the path, so the next round starts with an empty one.
        cairo_fill(c.cr);
        cairo_surface_flush(c.surface);
    }
}
BENCHMARK(BM_CairoPolygon50);

void BM_RoundRect(benchmark::State& st)
{
    Target t;
    for (auto _ : st)
        RoundRect(t.dc, 12, 9, 1012, 759, 200, 150);
}
BENCHMARK(BM_RoundRect);

void BM_CairoRoundRect(benchmark::State& st)
{
    Cairo c;
    // Adds a quarter of an ellipse with radii 100 and 75, starting at angle a0. These are half of
    // the 200 and 150 given to RoundRect, which takes full corner widths and heights. cairo_arc
    // first draws a line from the current point to the arc's start, and that gives the straight
    // sides.
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(c.cr);
        cairo_translate(c.cr, cx, cy);
        cairo_scale(c.cr, 100, 75);
        cairo_arc(c.cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(c.cr);
    };
    for (auto _ : st) {
        cairo_new_path(c.cr);
        // Clockwise from the top right, as y grows downwards. Each centre lies one radius inside
        // the box: 1012 - 100 = 912 and 9 + 75 = 84.
        corner(912, 84, -M_PI / 2);
        corner(912, 684, 0);
        corner(112, 684, M_PI / 2);
        corner(112, 84, M_PI);
        cairo_close_path(c.cr);
        cairo_fill(c.cr);
        cairo_surface_flush(c.surface);
    }
}
BENCHMARK(BM_CairoRoundRect);

void BM_Pie(benchmark::State& st)
{
    Target t;
    for (auto _ : st)
        Pie(t.dc, 12, 9, 1012, 759, 1012, 384, 512, 759);   // three quarters, east to south
}
BENCHMARK(BM_Pie);

void BM_CairoPie(benchmark::State& st)
{
    Cairo c;
    for (auto _ : st) {
        cairo_save(c.cr);
        cairo_translate(c.cr, 512, 384);
        cairo_scale(c.cr, 500, 375);
        // Starting at the centre makes the arc add the first radius and cairo_close_path the
        // second.
        cairo_move_to(c.cr, 0, 0);
        // cairo lowers the end angle by full turns until it is below the start: pi/2 becomes
        // -3pi/2, a sweep of 270 degrees.
        cairo_arc_negative(c.cr, 0, 0, 1, 0, M_PI / 2);   // counter-clockwise on screen
        cairo_close_path(c.cr);
        cairo_restore(c.cr);
        cairo_fill(c.cr);
        cairo_surface_flush(c.surface);
    }
}
BENCHMARK(BM_CairoPie);


}  // namespace

// The names must match the registered functions; a pair with a name that did not run prints
// nothing.
int main(int argc, char** argv)
{
    return vnbench::RunWithRatios(argc, argv,
                                  {{"BM_FillRect", "BM_Memset"},
                                   {"BM_BitBltSrcCopy", "BM_Memcpy"},
                                   {"BM_Ellipse", "BM_CairoEllipse"},
                                   {"BM_Polygon50", "BM_CairoPolygon50"},
                                   {"BM_RoundRect", "BM_CairoRoundRect"},
                                   {"BM_Pie", "BM_CairoPie"}});
}
