// The one scan converter: every shape becomes rows of pixels here, both for drawing and
// for regions, so a filled shape and the region from the same numbers cover the same
// pixels. Rules (pixel centres, edges, arcs, pens): docs/pixel-contract.md.
//
// All inputs are 64-bit device coordinates; output spans are limited to `limit` (the
// area that can show), so huge coordinates never overflow and never cost rows that
// cannot be seen.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/winapi/gdi/region.h"

namespace gdi::scan {

using i64 = std::int64_t;

struct P64 {
    i64 x = 0;
    i64 y = 0;
};

struct Box {
    i64 l = 0, t = 0, r = 0, b = 0;
};

// The area spans are kept within; regions built on their own use Unlimited().
RECT Unlimited();

// Ellipse inscribed in box [l, r) x [t, b): the pixels whose centres lie inside it
// (boundary included). Empty when the box is empty.
void Ellipse(const Box& box, const RECT& limit, std::vector<Span>& out);
// Rectangle with corners cut by quarters of a cw x ch ellipse (clamped to the box).
void RoundRect(const Box& box, i64 cw, i64 ch, const RECT& limit, std::vector<Span>& out);
// Polygons (closed implicitly). A pixel is in when the point (x, y) is inside by the
// fill mode, points on left and top edges in, on right and bottom edges out.
void Polygons(const std::vector<P64>& pts, const std::vector<int>& counts, int mode,
              const RECT& limit, std::vector<Span>& out);

// Angular tests about the centre of box, counter-clockwise on the screen from the ray
// through start to the ray through end. Pixels are tested at their centres.
struct Sector {
    Sector(const Box& box, P64 start, P64 end);
    bool Contains(i64 x, i64 y) const;   // pixel (x, y)
    // Appends the runs of row y, columns [x0, x1), that are inside (same answer as
    // Contains, pixel for pixel).
    void Ranges(i64 y, i64 x0, i64 x1, std::vector<Span>& out) const;
    bool full = false;                   // start and end rays coincide
private:
    // Doubled coordinates relative to the centre, y pointing up.
    i64 cx2 = 0, cy2 = 0;
    i64 sx = 0, sy = 0, ex = 0, ey = 0;
    int kind = 0;
    bool small = false;   // every value below 2^30: rows in 64-bit arithmetic
    // The bounds of the last row asked for: an outline asks for each row twice.
    mutable bool rowKnown_ = false;
    mutable i64 row_ = 0, aLo_ = 0, aHi_ = 0, bLo_ = 0, bHi_ = 0;
};

// The side of the chord (the line joining the points where the rays from the centre
// through start and end meet the ellipse) on which the counter-clockwise arc lies.
struct ChordSide {
    ChordSide(const Box& box, P64 start, P64 end);
    bool Contains(i64 x, i64 y) const;   // pixel (x, y), tested at its centre
    void Ranges(i64 y, i64 x0, i64 x1, std::vector<Span>& out) const;   // as Sector's
    bool full = false;                   // start and end rays coincide
private:
    double cx = 0, cy = 0, sx = 0, sy = 0, ux = 0, uy = 0;
};

// Keeps the pixels of spans for which keep(x, y) holds.
template <class Keep>
void FilterSpans(const std::vector<Span>& in, std::vector<Span>& out, Keep&& keep)
{
    for (const Span& s : in) {
        int start = s.x0;
        bool on = false;
        for (int x = s.x0; x < s.x1; ++x) {
            bool k = keep(x, s.y);
            if (k && !on) {
                start = x;
                on = true;
            } else if (!k && on) {
                out.push_back(Span{s.y, start, x});
                on = false;
            }
        }
        if (on)
            out.push_back(Span{s.y, start, s.x1});
    }
}

// Pie: ellipse pixels inside the sector. Chord: ellipse pixels on the arc's side of the
// line joining the points where the rays meet the ellipse.
void Pie(const Box& box, P64 start, P64 end, const RECT& limit, std::vector<Span>& out);
void Chord(const Box& box, P64 start, P64 end, const RECT& limit, std::vector<Span>& out);

// The pixels of r that have a 4-neighbour outside r: a one-pixel, 8-connected outline.
// Pixels next to the edge of `limit` count only what r holds (r was limited already).
Region Boundary(const Region& r);

// A cosmetic line from a to b: the diamond rule, a painted, b not. Pixels are appended
// one span per row run; `limit` bounds the walk.
void Line(P64 a, P64 b, const RECT& limit, std::vector<Span>& out);
// The pixels of the same line as a sequence of points (for styled pens), limited.
void LinePoints(P64 a, P64 b, const RECT& limit, std::vector<P64>& out, i64* skippedBefore);

// A geometric line of `width` > 1 with round ends: pixel centres closer than width / 2
// to the segment. Odd widths centre on the pixel row of the points, even widths on the
// edge above/left of it (so a width-w band covers [p - w/2, p - w/2 + w)).
void WideLine(P64 a, P64 b, int width, const RECT& limit, std::vector<Span>& out);

// Where the ray from the centre of box through p meets the ellipse of box, in pixel
// coordinates (rounded), for the straight parts of pies and chords.
P64 RayPoint(const Box& box, P64 p);

// Span lists as pixel sets, without building regions. "Sorted" lists have rows in
// ascending order and, inside a row, runs that ascend and neither overlap nor touch
// (the rows of Region::FromSpans).

// Sorts spans by row and column and merges runs that overlap or touch: afterwards the
// list covers the same pixels and is sorted.
void NormalizeSpans(std::vector<Span>& spans);
// The pixels of a that are not in b (both sorted); out is sorted.
void SubtractSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out);
// Boundary() of a sorted list: its outline and, when asked for, the rest (interior).
void BoundarySpans(const std::vector<Span>& r, std::vector<Span>& outline, std::vector<Span>* interior);

// Tests set this to draw every shape through the plain region path that the span paths
// must match pixel for pixel.
extern bool g_shapeReference;

}  // namespace gdi::scan
