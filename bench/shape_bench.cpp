// Shapes at 16, 64, 256 and 1024 pixels against cairo (antialias none) drawing the same
// shape in the same run: filled with a one-pixel pen, outline only, and with wide pens
// of 3 and 8 pixels. Ellipse, Arc, Pie, Chord, RoundRect, Polygon (5 and 50 vertices)
// and Polyline. Prints ours / cairo for each case; run with --benchmark_repetitions=5
// for medians on a busy machine, --benchmark_filter to pick cases.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "foundation/winapi/gdi/gdi.h"

namespace {

// The largest box runs from 8 to 8 + 1024 = 1032, which leaves 8 pixels on each side; an 8-pixel
// pen centred on the outline reaches about 4 of them. A larger size or pen needs a larger kSide,
// or clipping would change what is measured.
constexpr int kSide = 1040;   // room for the largest shape and a wide pen
constexpr int kOrg = 8;       // top-left corner of every shape's box

enum class Shape { Ellipse, Arc, Pie, Chord, RoundRect, Polygon5, Polygon50, Polyline };
enum class Pen { Filled, Outline, Wide3, Wide8 };

// The text becomes part of the benchmark names that main registers and pairs, so each enumerator
// needs a distinct one.
const char* ShapeName(Shape s)
{
    switch (s) {
    case Shape::Ellipse: return "Ellipse";
    case Shape::Arc: return "Arc";
    case Shape::Pie: return "Pie";
    case Shape::Chord: return "Chord";
    case Shape::RoundRect: return "RoundRect";
    case Shape::Polygon5: return "Polygon5";
    case Shape::Polygon50: return "Polygon50";
    case Shape::Polyline: return "Polyline";
    }
    return "";
}

const char* PenName(Pen p)
{
    switch (p) {
    case Pen::Filled: return "Filled";
    case Pen::Outline: return "Outline";
    case Pen::Wide3: return "Wide3";
    case Pen::Wide8: return "Wide8";
    }
    return "";
}

// Filled and Outline share the one-pixel pen and differ only in the brush.
int PenWidth(Pen p) { return p == Pen::Wide3 ? 3 : p == Pen::Wide8 ? 8 : 1; }

// Arc and Polyline are open figures that GDI draws with the pen alone. The cairo side asks this
// before filling, so that both sides do the same work.
bool HasInterior(Shape s) { return s != Shape::Arc && s != Shape::Polyline; }

// A star of n vertices (n even: alternating radii; 5: a convex pentagon) in the box.
std::vector<POINT> Star(int n, int size)
{
    std::vector<POINT> p;
    const double c = kOrg + size / 2.0, R = size / 2.0;
    for (int i = 0; i < n; ++i) {
        // The angle starts at the top and, as y grows downwards, runs clockwise on the screen. For
        // size 64 the centre is 40 and R is 32, so vertex 0 is (40, 8); with n = 50 the odd
        // vertices lie at radius 22.4. An odd n keeps the full radius throughout.
        double a = i * 2 * M_PI / n - M_PI / 2, r = (n % 2 == 0 && i % 2) ? R * 0.7 : R;
        p.push_back(POINT{LONG(std::lround(c + r * std::cos(a))), LONG(std::lround(c + r * std::sin(a)))});
    }
    return p;
}

// The rays of arcs, pies and chords: from 30 degrees counter-clockwise to 300.
POINT RayEnd(int size, double degrees)
{
    // The point lies one full size from the centre, twice the radius, because GDI uses only the
    // direction of the ray. The sine is subtracted since y points down: size 16 at 30 degrees
    // gives (30, 8).
    const double c = kOrg + size / 2.0, a = degrees * M_PI / 180;
    return POINT{LONG(std::lround(c + size * std::cos(a))), LONG(std::lround(c - size * std::sin(a)))};
}

// Vertices and rays are worked out when a case is built, which keeps that arithmetic outside the
// timed loops. Polyline shares the 50 points of Polygon50 and differs by the missing closing edge
// and fill.
struct Case {
    Shape shape;
    Pen pen;
    int size;
    std::vector<POINT> pts;   // polygons and polylines
    POINT rs{}, re{};         // arc rays
    Case(Shape s, Pen p, int n) : shape(s), pen(p), size(n)
    {
        if (s == Shape::Polygon5)
            pts = Star(5, n);
        else if (s == Shape::Polygon50 || s == Shape::Polyline)
            pts = Star(50, n);
        rs = RayEnd(n, 30);
        re = RayEnd(n, 300);
    }
};

// Times the GDI calls alone: the device context, bitmap, pen and brush are made before the loop
// and released after it.
void Ours(benchmark::State& st, const Case& c)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HBRUSH brush = CreateSolidBrush(RGB(30, 120, 200));
    HPEN pen = CreatePen(PS_SOLID, PenWidth(c.pen), RGB(200, 40, 20));
    // The null brush leaves the interior untouched for Outline; the wide pens still fill, as the
    // cairo side does.
    HGDIOBJ oldBrush = SelectObject(dc, c.pen == Pen::Outline ? GetStockObject(NULL_BRUSH) : brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int l = kOrg, t = kOrg, r = kOrg + c.size, b = kOrg + c.size;
    for (auto _ : st) {
        switch (c.shape) {
        case Shape::Ellipse: Ellipse(dc, l, t, r, b); break;
        case Shape::Arc: Arc(dc, l, t, r, b, c.rs.x, c.rs.y, c.re.x, c.re.y); break;
        case Shape::Pie: Pie(dc, l, t, r, b, c.rs.x, c.rs.y, c.re.x, c.re.y); break;
        case Shape::Chord: Chord(dc, l, t, r, b, c.rs.x, c.rs.y, c.re.x, c.re.y); break;
        // RoundRect takes the width and height of the corner ellipse, not its radius: size 64
        // passes 16 for a radius of 8, matching k = s / 8 in CairoPath.
        case Shape::RoundRect: RoundRect(dc, l, t, r, b, c.size / 4, c.size / 4); break;
        case Shape::Polygon5:
        case Shape::Polygon50: Polygon(dc, c.pts.data(), int(c.pts.size())); break;
        case Shape::Polyline: Polyline(dc, c.pts.data(), int(c.pts.size())); break;
        }
        // Makes the compiler treat the pixels as read, so the drawing can't be optimised away.
        benchmark::ClobberMemory();
    }
    // The old objects go back in first, because a GDI object should not be deleted while it is
    // selected into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBm);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bm);
    DeleteDC(dc);
}

void CairoPath(cairo_t* cr, const Case& c)
{
    const double s = c.size, cx = kOrg + s / 2, cy = kOrg + s / 2;
    // Counter-clockwise on the screen is cairo's negative direction (y points down).
    const double a0 = -30 * M_PI / 180, a1 = -300 * M_PI / 180;
    // Draws the arc on a unit circle scaled to the box. The restore comes before any stroke, so
    // the path keeps its scaled shape but the pen does not: at size 64 the factor is 32, and a
    // 3-pixel pen would otherwise come out 96 wide.
    auto unitArc = [&](bool fromCentre) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s / 2, s / 2);
        // With a current point at the centre, cairo joins it to the start of the arc by a line;
        // closing the path then adds the second side of the pie. Without it, closing gives the
        // chord.
        if (fromCentre)
            cairo_move_to(cr, 0, 0);
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
    };
    cairo_new_path(cr);
    switch (c.shape) {
    case Shape::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, s / 2, s / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
        break;
    case Shape::Arc: unitArc(false); break;
    case Shape::Pie:
        unitArc(true);
        cairo_close_path(cr);
        break;
    case Shape::Chord:
        unitArc(false);
        cairo_close_path(cr);
        break;
    case Shape::RoundRect: {
        const double k = s / 8, l = kOrg, t = kOrg, r = kOrg + s, b = kOrg + s;
        // cairo_arc links the current point to the start of its arc, so the straight sides come
        // from calling the corners in order, clockwise from the top right. Another order would
        // draw lines across the shape.
        auto corner = [&](double x, double y, double from) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, k, k);
            cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
            cairo_restore(cr);
        };
        corner(r - k, t + k, -M_PI / 2);
        corner(r - k, b - k, 0);
        corner(l + k, b - k, M_PI / 2);
        corner(l + k, t + k, M_PI);
        cairo_close_path(cr);
        break;
    }
    case Shape::Polygon5:
    case Shape::Polygon50:
    case Shape::Polyline:
        cairo_move_to(cr, c.pts[0].x, c.pts[0].y);
        for (std::size_t i = 1; i < c.pts.size(); ++i)
            cairo_line_to(cr, c.pts[i].x, c.pts[i].y);
        if (c.shape != Shape::Polyline)
            cairo_close_path(cr);
        break;
    }
}

// Round caps and joins match those of a pen from CreatePen, so wide outlines cover comparable
// pixels.
void Cairo(benchmark::State& st, const Case& c)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, PenWidth(c.pen));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const bool fill = c.pen != Pen::Outline && HasInterior(c.shape);
    for (auto _ : st) {
        // The path is rebuilt in each round because cairo_stroke consumes it; its cost belongs to
        // the measured time, as GDI also builds its outline in each call.
        CairoPath(cr, c);
        if (fill) {
            cairo_set_source_rgb(cr, 30 / 255.0, 120 / 255.0, 200 / 255.0);
            // Keeps the path for the stroke that follows; a plain cairo_fill would clear it.
            cairo_fill_preserve(cr);
        }
        cairo_set_source_rgb(cr, 200 / 255.0, 40 / 255.0, 20 / 255.0);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv)
{
    vnbench::Pairs pairs;
    for (Shape s : {Shape::Ellipse, Shape::Arc, Shape::Pie, Shape::Chord, Shape::RoundRect, Shape::Polygon5,
                    Shape::Polygon50, Shape::Polyline})
        for (Pen p : {Pen::Filled, Pen::Outline, Pen::Wide3, Pen::Wide8}) {
            if (p == Pen::Filled && !HasInterior(s))
                continue;   // an arc or a polyline has only its outline
            for (int size : {16, 64, 256, 1024}) {
                const std::string name =
                    std::string(ShapeName(s)) + "/" + PenName(p) + "/" + std::to_string(size);
                // The lambdas hold copies of the case, since the benchmarks run only in
                // RunWithRatios, after this variable is gone.
                Case c(s, p, size);
                benchmark::RegisterBenchmark(("BM_" + name).c_str(), [c](benchmark::State& st) { Ours(st, c); });
                benchmark::RegisterBenchmark(("BM_Cairo" + name).c_str(),
                                             [c](benchmark::State& st) { Cairo(st, c); });
                // Both names must equal the registered ones, for example BM_Pie/Wide3/64 against
                // BM_CairoPie/Wide3/64. The loops give 30 shape and pen combinations at four
                // sizes, 120 pairs.
                pairs.emplace_back("BM_" + name, "BM_Cairo" + name);
            }
        }
    return vnbench::RunWithRatios(argc, argv, pairs);
}
