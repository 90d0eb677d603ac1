// The span paths of shape drawing against the plain region path: seeded random shapes
// with random pens, brushes, raster operations, clips and origins, drawn both ways on
// the same noisy picture and compared pixel for pixel. VN_SHAPE_REFERENCE_COUNT sets
// the number of shapes (a few thousand by default), VN_SHAPE_REFERENCE_SEED the seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/raster_scan.h"

namespace {

// The canvas: 72 x 56 pixels times the scale of the run.
int W = 72, H = 56;

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, which for the count means that no shapes are drawn.
long EnvOr(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Owns a memory DC with a bitmap selected into it. The size comes from W and H at construction, so
// both must be set before a Canvas is made.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm;
    HGDIOBJ old;
    explicit Canvas(bool mono)
    {
        bm = mono ? CreateBitmap(W, H, 1, 1, nullptr) : CreateBitmap(W, H, 1, 32, nullptr);
        old = SelectObject(dc, bm);
    }
    // The original bitmap goes back first, since a bitmap should not be deleted while it is
    // selected into a DC.
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    // Direct access to the stored pixels, past the DC's clip and origin, used both to lay down the
    // noise and to compare.
    gdi::Surface& Pixels() { return *gdi::BitmapSurface(bm); }
};

// One random drawing call with its DC state, replayable on any DC.
struct Draw {
    // Selects the call in Replay: 0 to 5 use coords, 6 to 8 use pts, and 9 is a single line from
    // coords.
    int shape = 0;
    // The first four values are the box or the line's two ends. The last four are the ray ends of
    // pies, chords and arcs; a RoundRect takes its corner size from values 4 and 5 measured from
    // the box's first corner.
    int coords[8] = {};
    std::vector<POINT> pts;
    // Points per ring, adding up to pts.size(); only PolyPolygon reads it.
    std::vector<int> counts;
    int penStyle = PS_SOLID, penWidth = 1;
    COLORREF penColor = 0, brushColor = 0, bkColor = 0;
    int brushKind = 0, hatch = 0;
    int rop2 = R2_COPYPEN, bkMode = OPAQUE, fillMode = ALTERNATE;
    POINT viewport{}, brushOrg{};
    int clipKind = 0;
    // Values 0 to 3 bound the first clip shape, 4 to 7 the rectangle combined with it when
    // clipKind is 4.
    int clip[8] = {};

    // A short hint for the failure message. Colours, hatch and origins are left out; the seed and
    // draw number printed beside it identify the whole draw.
    std::string Describe() const
    {
        std::string s = "shape " + std::to_string(shape) + " at";
        for (int c : coords)
            s += " " + std::to_string(c);
        s += " pen " + std::to_string(penStyle) + "/" + std::to_string(penWidth) + " brush " +
             std::to_string(brushKind) + " rop2 " + std::to_string(rop2) + " clip " + std::to_string(clipKind) +
             " points " + std::to_string(pts.size());
        return s;
    }
};

// All choices come from the one generator in sequence, so adding, removing or reordering a pick
// changes every later draw for a given seed.
Draw RandomDraw(std::mt19937& rng, int scale)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Scales the range and not the result, so large runs still hit every coordinate: at scale 6,
    // at(-6, 78) picks from -36 to 468 in steps of one.
    auto at = [&](int lo, int hi) { return pick(lo * scale, hi * scale); };
    auto colour = [&] { return RGB(pick(0, 3) * 85, pick(0, 3) * 85, pick(0, 3) * 85); };
    Draw d;
    d.shape = pick(0, 9);
    // Mostly boxes on the canvas, some past its edges, some tiny or reversed.
    for (int& c : d.coords)
        c = pick(0, 9) == 0 ? at(-40, 110) : at(-6, 78);
    // The second corner lands -3 to 5 pixels from the first, which gives reversed, zero-sized and
    // very small boxes. The offset is not scaled, so they stay tiny on the large canvas too.
    if (pick(0, 3) == 0) {
        d.coords[2] = d.coords[0] + pick(-3, 5);
        d.coords[3] = d.coords[1] + pick(-3, 5);
    }
    if (pick(0, 7) == 0) {
        // Rays that coincide: a whole ellipse (with the radius, for pies).
        d.coords[6] = d.coords[4];
        d.coords[7] = d.coords[5];
    }
    // Level and upright lines and path segments, as frames draw them.
    const bool level = d.shape >= 8 && pick(0, 1) == 0;
    if (level && d.shape == 9) {
        if (pick(0, 1))
            d.coords[3] = d.coords[1];
        else
            d.coords[2] = d.coords[0];
    }
    const int rings = d.shape == 7 ? pick(1, 3) : 1;
    for (int r = 0; r < rings; ++r) {
        int n = pick(2, 12);
        d.counts.push_back(n);
        for (int i = 0; i < n; ++i) {
            POINT p{at(-10, 82), at(-10, 66)};
            // Odd points take the previous x and even ones the previous y, so upright and level
            // segments alternate: (10, 20), (10, 35), (50, 35).
            if (level && i > 0)
                (i % 2 ? p.x : p.y) = i % 2 ? d.pts.back().x : d.pts.back().y;
            d.pts.push_back(p);
        }
    }
    constexpr int kStyles[] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT,
                               PS_NULL, PS_INSIDEFRAME};
    // The upper bound must be the last index of the table; repeated entries make solid pens, and
    // width 1 below, more likely.
    d.penStyle = kStyles[pick(0, 8)];
    constexpr int kWidths[] = {1, 1, 1, 1, 2, 3, 4, 5, 8, 11};
    d.penWidth = kWidths[pick(0, 9)];
    d.penColor = colour();
    d.brushColor = colour();
    d.bkColor = colour();
    d.brushKind = pick(0, 4);   // solid (twice as likely), hatch, null, pattern
    d.hatch = pick(0, 5);
    // A third of the draws take any of the sixteen binary raster operations, R2_BLACK (1) to
    // R2_WHITE (16); the rest copy.
    d.rop2 = pick(0, 2) == 0 ? pick(1, 16) : R2_COPYPEN;
    d.bkMode = pick(0, 1) ? OPAQUE : TRANSPARENT;
    d.fillMode = pick(0, 1) ? ALTERNATE : WINDING;
    // Each axis is shifted in about one draw in three, independently of the other.
    d.viewport = POINT{pick(0, 2) ? 0 : pick(-9, 9), pick(0, 2) ? 0 : pick(-9, 9)};
    d.brushOrg = POINT{pick(0, 7), pick(0, 7)};
    d.clipKind = pick(0, 4);   // none (twice as likely), rectangle, ellipse, two combined
    for (int& c : d.clip)
        c = at(-5, 77);
    return d;
}

// Sets every piece of state a Draw holds, makes the one call, then takes its own objects out of
// the DC so that they can be deleted. Modes, colours and the brush origin stay behind, which is
// harmless only because the next Replay sets them all again; a new field in Draw must be set here
// on every call too.
void Replay(HDC dc, const Draw& d, HBITMAP patternBitmap)
{
    HPEN pen = CreatePen(d.penStyle, d.penWidth, d.penColor);
    HBRUSH brush = nullptr;
    switch (d.brushKind) {
    case 0:
    case 1: brush = CreateSolidBrush(d.brushColor); break;
    case 2: brush = CreateHatchBrush(d.hatch, d.brushColor); break;
    case 3: break;
    default: brush = CreatePatternBrush(patternBitmap); break;
    }
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Kind 3 leaves brush null, so the stock null brush is selected in its place and nothing is
    // deleted for it at the end.
    HGDIOBJ oldBrush = SelectObject(dc, brush ? HGDIOBJ(brush) : GetStockObject(NULL_BRUSH));
    SetROP2(dc, d.rop2);
    SetBkMode(dc, d.bkMode);
    SetBkColor(dc, d.bkColor);
    SetPolyFillMode(dc, d.fillMode);
    SetViewportOrgEx(dc, d.viewport.x, d.viewport.y, nullptr);
    SetBrushOrgEx(dc, d.brushOrg.x, d.brushOrg.y, nullptr);
    HRGN clip = nullptr;
    const int* c = d.clip;
    if (d.clipKind == 2) {
        clip = CreateRectRgn(c[0], c[1], c[2], c[3]);
    } else if (d.clipKind == 3) {
        clip = CreateEllipticRgn(c[0], c[1], c[2], c[3]);
    } else if (d.clipKind == 4) {
        clip = CreateEllipticRgn(c[0], c[1], c[2], c[3]);
        HRGN other = CreateRectRgn(c[4], c[5], c[6], c[7]);
        // clip is both source and destination. XOR keeps the pixels in exactly one of the two
        // shapes, which can give a clip with holes and separate parts.
        CombineRgn(clip, clip, other, RGN_XOR);
        DeleteObject(other);
    }
    // For kinds 0 and 1 clip is still null here, which removes any clipping.
    SelectClipRgn(dc, clip);
    const int* k = d.coords;
    switch (d.shape) {
    case 0: Rectangle(dc, k[0], k[1], k[2], k[3]); break;
    case 1: Ellipse(dc, k[0], k[1], k[2], k[3]); break;
    case 2: RoundRect(dc, k[0], k[1], k[2], k[3], k[4] - k[0], k[5] - k[1]); break;
    case 3: Pie(dc, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]); break;
    case 4: Chord(dc, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]); break;
    case 5: Arc(dc, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]); break;
    case 6: Polygon(dc, d.pts.data(), int(d.pts.size())); break;
    case 7: PolyPolygon(dc, d.pts.data(), d.counts.data(), int(d.counts.size())); break;
    case 8: Polyline(dc, d.pts.data(), int(d.pts.size())); break;
    default:
        MoveToEx(dc, k[0], k[1], nullptr);
        LineTo(dc, k[2], k[3]);
        break;
    }
    SelectClipRgn(dc, nullptr);
    if (clip)
        DeleteObject(clip);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    // The old pen and brush return before the new ones are deleted, as objects should not be
    // deleted while selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (brush)
        DeleteObject(brush);
}

// The first pixel that differs, or an empty string.
std::string FirstDifference(gdi::Surface& a, gdi::Surface& b)
{
    // Only the low 24 bits count, so a difference in the top byte of a pixel is not reported.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if ((a.Row(y)[x] & 0xFFFFFFu) != (b.Row(y)[x] & 0xFFFFFFu))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Clears the global switch when the scope ends, even if an exception leaves between the two
// replays. Otherwise later tests in the process would go on drawing with it set.
struct ReferenceOff {
    ~ReferenceOff() { gdi::scan::g_shapeReference = false; }
};

// Draws each random shape on two canvases, one with g_shapeReference set and one without, and
// compares them after every draw. share divides the number of shapes so that slower or secondary
// runs do fewer: 20000 / 20 is 1000 for the large canvas. seedOffset gives each test its own
// sequence.
void RunRandomShapes(bool mono, unsigned seedOffset, long share, int scale)
{
    W = 72 * scale;
    H = 56 * scale;
    const long count = EnvOr("VN_SHAPE_REFERENCE_COUNT", 20000) / share;
    const unsigned seed = unsigned(EnvOr("VN_SHAPE_REFERENCE_SEED", 19)) + seedOffset;
    std::mt19937 rng(seed);
    Canvas ref(mono), fast(mono);
    // A picture of noise underneath, so that every ROP shows.
    std::vector<std::uint32_t> noise(std::size_t(W) * H);
    for (auto& p : noise)
        p = rng() & 0xFFFFFFu;
    std::uint32_t pat[8 * 8];
    for (auto& p : pat)
        p = rng() & 0xFFFFFFu;
    HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 32, pat);
    ReferenceOff restore;
    for (long i = 0; i < count; ++i) {
        // Renewing the noise every 50 draws keeps earlier shapes from burying it. In between,
        // shapes pile up, so later ones are also drawn over the results of earlier ones.
        if (i % 50 == 0)
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    std::uint32_t v = noise[std::size_t(y) * W + std::size_t(x)];
                    // The lowest noise bit picks white or black, the two colours a monochrome
                    // bitmap can hold.
                    if (mono)
                        v = (v & 1) ? 0xFFFFFFu : 0;
                    ref.Pixels().Row(y)[x] = fast.Pixels().Row(y)[x] = v;
                }
        // Generated once and replayed twice, so both canvases get identical input and the
        // generator advances once per shape.
        const Draw d = RandomDraw(rng, scale);
        gdi::scan::g_shapeReference = true;
        Replay(ref.dc, d, patternBitmap);
        gdi::scan::g_shapeReference = false;
        Replay(fast.dc, d, patternBitmap);
        const std::string diff = FirstDifference(ref.Pixels(), fast.Pixels());
        // Stops at the first mismatch: later draws build on the same canvases, so they would only
        // repeat the difference.
        ASSERT_EQ(diff, "") << "seed " << seed << ", draw " << i << ": " << d.Describe();
    }
    DeleteObject(patternBitmap);
}

TEST(ShapeReference, RandomShapesMatchTheRegionPathPixelForPixel) { RunRandomShapes(false, 0, 1, 1); }

// With the default settings this is 20000 / 3 = 6666 shapes from seed 1019.
TEST(ShapeReference, RandomShapesOnMonochromeMatchTheRegionPath) { RunRandomShapes(true, 1000, 3, 1); }

// Large shapes on a large canvas: long rows, many rows, wide sweeps.
TEST(ShapeReference, LargeRandomShapesMatchTheRegionPath) { RunRandomShapes(false, 2000, 20, 6); }

}  // namespace
