// The shape button's regions and outlines: one region and one set of bevel polylines
// per shape, drawn in the order listed (later lines overwrite earlier ones).
#include <cstdint>
#include <vector>

#include "buttons/shapebtn.h"

using namespace vcl;

namespace {

// The colour button's bevel colours: the two properties and black.
constexpr TColor kBevelBlack = 0x000000;

// Coordinates meet in 64 bits and are kept within +-2^30, so any size clips.
int C(std::int64_t v)
{
    constexpr std::int64_t lim = std::int64_t(1) << 30;
    return int(v < -lim ? -lim : (v > lim ? lim : v));
}

// The grid that both the regions and the bevels are built on, so a change here moves the two
// together. W1 and H1 are the last column and row, and every division drops its remainder. At 25 x
// 25 the halves are 12, the thirds 8, d is 8 / 4 = 2 and q is 12 / 2 = 6. At 26 wide w3 is still
// 8, so 3 * w3 = 24 stops one column short of W1 = 25.
struct Geometry {
    std::int64_t W1, H1, w2, h2, w3, h3, d, q;
    Geometry(int Width, int Height)
    {
        W1 = std::int64_t(Width) - 1;
        H1 = std::int64_t(Height) - 1;
        w2 = W1 / 2;
        h2 = H1 / 2;
        w3 = W1 / 3;
        h3 = H1 / 3;
        d = h3 / 4;
        q = w2 / 2;
    }
};

// Narrowing waits until here, so sums such as 2 * h3 + d + 1 are worked out in 64 bits before they
// are cut to an int.
TPoint P(std::int64_t x, std::int64_t y) { return TPoint{C(x), C(y)}; }

// GDI takes a plain POINT array, hence the copy; it is needed only during the call. The caller
// owns the region returned.
HRGN PolyRgn(std::initializer_list<TPoint> pts)
{
    std::vector<POINT> v(pts.begin(), pts.end());
    return CreatePolygonRgn(v.data(), int(v.size()), ALTERNATE);
}

// The triangle outlines, as the region polygons.
std::vector<TPoint> TrianglePoints(sbType s, const Geometry& g)
{
    const auto W1 = g.W1, H1 = g.H1, w2 = g.w2, h2 = g.h2;
    switch (s) {
    // Each outline ends on its first corner again. At 25 x 25 this one runs (12, 0), (0, 24), (24,
    // 24), (12, 0).
    case sbUpTriangle: return {P(w2, 0), P(0, H1), P(W1, H1), P(w2, 0)};
    case sbDnTriangle: return {P(0, 0), P(w2, H1), P(W1, 0), P(0, 0)};
    case sbLTriangle: return {P(0, h2), P(W1, 0), P(W1, H1), P(0, h2)};
    case sbRTriangle: return {P(0, 0), P(W1, h2), P(0, H1), P(0, 0)};
    case sbTLTriangle: return {P(0, H1), P(0, 0), P(W1, 0), P(0, H1)};
    case sbTRTriangle: return {P(0, 0), P(W1, 0), P(W1, H1), P(0, 0)};
    case sbBLTriangle: return {P(0, 0), P(0, H1), P(W1, H1), P(0, 0)};
    case sbBRTriangle: return {P(W1, 0), P(W1, H1), P(0, H1), P(W1, 0)};
    default: return {};
    }
}

// Relies on the eight triangles standing together in sbType. A value put between them would count
// as a triangle and get no points from TrianglePoints.
bool IsTriangle(sbType s) { return s >= sbUpTriangle && s <= sbBRTriangle; }

// One bevel polyline: S (shadow), A (black pressed, else highlight) or B (the reverse).
enum Pen { S, A, B };
struct Line {
    Pen pen;
    std::vector<TPoint> pts;
};

// Each shape lists its S lines first, then A, then B. The order matters where lines share pixels:
// B comes last and so wins the corners it shares with the outer shadow line. The lines are not
// clipped to the region, so their points have to follow the shape themselves.
std::vector<Line> BevelLines(sbType s, const Geometry& g)
{
    const auto W1 = g.W1, H1 = g.H1, w2 = g.w2, h2 = g.h2, w3 = g.w3, h3 = g.h3, d = g.d;
    switch (s) {
    case sbUpTriangle:
        return {{S, {P(w2, 0), P(0, H1)}},
                {S, {P(w2, 2), P(W1 - 2, H1 - 1), P(1, H1 - 1)}},
                {A, {P(w2, 2), P(2, H1 - 1)}},
                {B, {P(w2, 1), P(W1, H1), P(0, H1)}}};
    case sbDnTriangle:
        return {{S, {P(w2, H1), P(0, 0), P(W1, 0)}},
                {S, {P(W1 - 2, 1), P(w2 - 1, H1 - 1)}},
                {A, {P(w2, H1 - 2), P(2, 1), P(W1 - 2, 1)}},
                {B, {P(W1, 0), P(w2, H1)}}};
    case sbLTriangle:
        return {{S, {P(0, h2), P(W1, 0)}},
                {S, {P(W1 - 1, 1), P(W1 - 1, H1 - 2), P(1, h2 - 1)}},
                {A, {P(2, h2), P(W1 - 1, 2)}},
                {B, {P(W1, 0), P(W1, H1), P(0, h2)}}};
    case sbRTriangle:
        return {{S, {P(0, H1), P(0, 0), P(W1, h2)}},
                {S, {P(1, H1 - 1), P(W1 - 1, h2)}},
                {A, {P(1, H1 - 1), P(1, 2), P(W1 - 2, h2)}},
                {B, {P(0, H1), P(W1, h2)}}};
    case sbTLTriangle:
        return {{S, {P(0, H1), P(0, 0), P(W1, 0)}},
                {S, {P(W1 - 3, 2), P(2, H1 - 3)}},
                {A, {P(1, H1 - 2), P(1, 1), P(W1 - 2, 1)}},
                {B, {P(W1, 0), P(0, H1)}}};
    case sbTRTriangle:
        return {{S, {P(W1, H1), P(0, 0), P(W1, 0)}},
                {S, {P(W1 - 1, 0), P(W1 - 1, H1)}},
                {A, {P(W1 - 2, H1 - 3), P(2, 1), P(W1 - 1, 1)}},
                {B, {P(W1, 0), P(W1, H1)}}};
    case sbBLTriangle:
        return {{S, {P(0, H1), P(0, 0)}},
                {S, {P(2, 3), P(W1 - 2, H1 - 1), P(1, H1 - 1)}},
                {A, {P(1, 2), P(1, H1)}},
                {B, {P(2, 2), P(W1, H1), P(0, H1)}}};
    case sbBRTriangle:
        return {{S, {P(W1, 0), P(0, H1)}},
                {S, {P(W1 - 1, 2), P(W1 - 1, H1 - 1), P(1, H1 - 1)}},
                {A, {P(1, H1), P(W1 - 1, 2)}},
                {B, {P(1, H1), P(W1, H1), P(W1, 1)}}};
    case sbPlus:
        // The outer lines follow the corners of the region polygon and the inner ones run one
        // pixel inside. At 25 x 25 the upright arm spans columns 8 to 16 and the crossbar rows 8
        // to 16. The far edges use 3 * w3 and 3 * h3 instead of W1 and H1, which keeps the arms
        // equally long when the size does not divide by three.
        return {{S, {P(w3, 3 * h3), P(w3, 2 * h3)}},
                {S, {P(0, 2 * h3), P(0, h3), P(w3, h3), P(w3, 0), P(2 * w3, 0)}},
                {S, {P(2 * w3, h3), P(3 * w3, h3)}},
                {S, {P(1, 2 * h3 - 1), P(w3 + 1, 2 * h3 - 1)}},
                {S, {P(2 * w3 - 1, 1), P(2 * w3 - 1, h3 + 1)}},
                {S, {P(3 * w3 - 1, h3 + 1), P(3 * w3 - 1, 2 * h3 - 1), P(2 * w3 - 1, 2 * h3 - 1),
                     P(2 * w3 - 1, 3 * h3 - 1), P(w3 + 1, 3 * h3 - 1)}},
                {A, {P(3 * w3 - 1, h3 + 1), P(2 * w3 - 1, h3 + 1)}},
                {A, {P(2 * w3 - 1, 1), P(w3 + 1, 1), P(w3 + 1, h3 + 1), P(1, h3 + 1),
                     P(1, 2 * h3 - 1)}},
                {A, {P(w3 + 1, 2 * h3 - 1), P(w3 + 1, 3 * h3 - 1)}},
                {B, {P(2 * w3, 0), P(2 * w3, h3)}},
                {B, {P(3 * w3, h3), P(3 * w3, 2 * h3), P(2 * w3, 2 * h3), P(2 * w3, 3 * h3),
                     P(w3, 3 * h3)}},
                {B, {P(0, 2 * h3), P(w3, 2 * h3)}}};
    case sbMinus:
        // Three separate pieces, each with its own bevel. At 25 x 25, with h3 = 8 and d = 2, the
        // upper box takes rows 0 to 6, the bar rows 8 to 16 and the lower box rows 18 to 24; d is
        // what keeps them apart.
        return {{S, {P(w3, h3 - d), P(w3, 0), P(2 * w3, 0)}},
                {S, {P(w3 + 1, h3 - d - 1), P(2 * w3 - 1, h3 - d - 1), P(2 * w3 - 1, 0)}},
                {S, {P(w3, H1), P(w3, 2 * h3 + d), P(2 * w3, 2 * h3 + d)}},
                {S, {P(w3 + 1, H1 - 1), P(2 * w3 - 1, H1 - 1), P(2 * w3 - 1, 2 * h3 + d)}},
                {S, {P(0, 2 * h3), P(0, h3), P(W1, h3)}},
                {S, {P(1, 2 * h3 - 1), P(W1 - 1, 2 * h3 - 1), P(W1 - 1, h3)}},
                {A, {P(w3 + 1, h3 - d - 1), P(w3 + 1, 1), P(2 * w3 - 1, 1)}},
                {A, {P(w3 + 1, H1 - 1), P(w3 + 1, 2 * h3 + d + 1), P(2 * w3 - 1, 2 * h3 + d + 1)}},
                {A, {P(1, 2 * h3 - 1), P(1, h3 + 1), P(W1 - 1, h3 + 1)}},
                {B, {P(2 * w3, 0), P(2 * w3, h3 - d), P(w3, h3 - d)}},
                {B, {P(2 * w3, 2 * h3 + d), P(2 * w3, H1), P(w3, H1)}},
                {B, {P(W1, h3), P(W1, 2 * h3), P(0, 2 * h3)}}};
    default:   // the rectangle, also for owner draw without a handler
        // At 25 x 25 the outer shadow runs (0, 24), (0, 0), (24, 0) and B closes the ring through
        // (24, 24); the other two lines form the inner ring from 1 to 23. The circle never gets
        // here, since DrawShapeButton returns before asking for lines.
        return {{S, {P(0, H1), P(0, 0), P(W1, 0)}},
                {S, {P(W1 - 1, 1), P(W1 - 1, H1 - 1), P(1, H1 - 1)}},
                {A, {P(1, H1 - 1), P(1, 1), P(W1 - 1, 1)}},
                {B, {P(W1, 0), P(W1, H1), P(0, H1)}}};
    }
}

}  // namespace

HRGN ShapeButtonRegion(sbType Shape, int Width, int Height)
{
    const Geometry g(Width, Height);
    const auto W1 = g.W1, H1 = g.H1, w3 = g.w3, h3 = g.h3, d = g.d;
    if (IsTriangle(Shape)) {
        std::vector<TPoint> t = TrianglePoints(Shape, g);
        std::vector<POINT> v(t.begin(), t.end());
        return CreatePolygonRgn(v.data(), int(v.size()), ALTERNATE);
    }
    switch (Shape) {
    case sbPlus:
        return PolyRgn({P(w3, 0), P(2 * w3, 0), P(2 * w3, h3), P(3 * w3, h3), P(3 * w3, 2 * h3),
                        P(2 * w3, 2 * h3), P(2 * w3, 3 * h3), P(w3, 3 * h3), P(w3, 2 * h3),
                        P(0, 2 * h3), P(0, h3), P(w3, h3)});
    case sbMinus: {
        const POINT pts[15] = {P(w3, 0),          P(2 * w3, 0),          P(2 * w3, h3 - d),
                               P(w3, h3 - d),     P(w3, 0),              P(w3, 3 * h3),
                               P(2 * w3, 3 * h3), P(2 * w3, 2 * h3 + d), P(w3, 2 * h3 + d),
                               P(w3, 3 * h3),     P(0, h3),              P(0, 2 * h3),
                               P(W1, 2 * h3),     P(W1, h3),             P(0, h3)};
        // Three closed rings of five points share one array, and these counts tell GDI where each
        // ends. Changing the points of a ring means changing its count too.
        const int counts[3] = {5, 5, 5};
        return CreatePolyPolygonRgn(pts, counts, 3, ALTERNATE);
    }
    // Corner ellipses as large as the whole box leave no straight sides, so the result is a
    // circle, or an ellipse when the button is not square.
    case sbCircle: return CreateRoundRectRgn(0, 0, C(W1), C(H1), C(W1), C(H1));
    // GDI leaves out the right and bottom edges: at 25 x 25 the region covers pixels 0 to 23 in
    // both directions.
    default: return CreateRectRgn(0, 0, C(W1), C(H1));
    }
}

// PaintRgn fills with the brush of the canvas, so the caller sets the brush colour first, as
// TvShapeBtn::Paint does. Pen colour and style are left changed on return.
void DrawShapeButton(TCanvas* Canvas, sbType Shape, int Width, int Height, HRGN Region,
                     bool Down, TColor Shadow, TColor Highlight)
{
    const Geometry g(Width, Height);
    HDC dc = Canvas->Handle;
    if (IsTriangle(Shape)) {
        // Shadow may be a system colour such as the default clBtnShadow, which CreateSolidBrush
        // cannot take as it stands.
        HBRUSH frame = CreateSolidBrush(ColorToRGB(Shadow));
        FrameRgn(dc, Region, frame, 1, 1);
        DeleteObject(frame);
        Canvas->Pen->Style = psSolid;
        Canvas->Pen->Width = 1;
        Canvas->Pen->Color = Shadow;
        PaintRgn(Canvas->Handle, Region);
    } else {
        Canvas->Pen->Style = psClear;
        PaintRgn(Canvas->Handle, Region);
        Canvas->Pen->Style = psSolid;
        Canvas->Pen->Color = Shadow;
    }
    // Pressing swaps the two colours: the inner upper left edge turns black and the outer lower
    // right edge light, which makes the face look sunk.
    const TColor a = Down ? kBevelBlack : Highlight;
    const TColor b = Down ? Highlight : kBevelBlack;
    if (Shape == sbCircle) {
        const int W1 = C(g.W1), H1 = C(g.H1);
        const std::int64_t w2 = g.w2, q = g.q;
        Canvas->Pen->Color = Shadow;
        // GDI draws arcs counterclockwise from the first ray to the second. At 25 x 25 this one
        // goes from (18, 0) over the left side to (6, 24), the upper left half. The next arc
        // covers the lower right half one pixel inside, and the last two fill the halves still
        // open, giving the same two rings as the rectangle.
        Canvas->Arc(0, 0, W1, H1, C(q + w2), 0, C(q), H1);
        Canvas->Arc(1, 1, W1 - 1, H1 - 1, C(q - 2), H1 - 2, C(q + w2 - 2), 2);
        Canvas->Pen->Color = a;
        Canvas->Arc(1, 1, W1 - 1, H1 - 1, C(q + w2 - 2), 2, C(q - 2), H1 - 2);
        Canvas->Pen->Color = b;
        Canvas->Arc(0, 0, W1, H1, C(q), H1, C(q + w2), 0);
        return;
    }
    for (const Line& l : BevelLines(Shape, g)) {
        Canvas->Pen->Color = l.pen == S ? Shadow : (l.pen == A ? a : b);
        Canvas->Polyline(std::span<const TPoint>(l.pts.data(), l.pts.size()));
    }
}
