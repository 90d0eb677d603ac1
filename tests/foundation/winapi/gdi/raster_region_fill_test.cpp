// A filled shape and the region made from the same numbers cover the same pixels, at
// every size; the region API's results and failures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

// Paints shapes in black on a white square canvas and compares them, pixel by pixel, with regions
// built from the same numbers. A table pairs a drawing call with the matching region call, and one
// helper runs such a pair over many sizes. The canvas is cleared before a shape is drawn, since a
// black pixel is what counts as painted. The comparison returns text, and an empty string means
// that both agree. The remaining tests put arcs and pies together from their parts and check the
// region calls on their own.
constexpr int kSize = 72;

// Owns the context and its bitmap for one test. Pens and brushes that a test selects stay the
// test's own and must be taken out before they are deleted.
class Canvas {
public:
    // A new context starts with the black pen, so with the black brush both outline and interior
    // come out black, and black means painted.
    Canvas()
    {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(kSize, kSize, 1, 32, nullptr);
        old = SelectObject(dc, bm);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    // WHITENESS takes no brush, so clearing works whichever brush or pen is selected at the
    // moment.
    void Clear() { PatBlt(dc, 0, 0, kSize, kSize, WHITENESS); }
    // Differences between the black pixels and the region, as "x,y" strings.
    std::string Compare(HRGN rgn) const
    {
        std::string diff;
        // Counts mismatches so that just the first six are listed. The increment stands after &&,
        // so matching pixels do not use up the limit.
        int n = 0;
        // Reads the bitmap's memory and the region object directly, without going through GetPixel
        // and PtInRegion.
        const gdi::Surface* s = gdi::BitmapSurface(bm);
        const gdi::Region* r = gdi::RegionOf(rgn);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // The mask drops the top byte, so the colour channels alone decide whether a pixel
                // is black.
                bool painted = (s->Row(y)[x] & 0xFFFFFFu) == 0;
                // A plus marks a pixel painted outside the region, a minus a region pixel left
                // unpainted.
                if (painted != r->Contains(x, y) && n++ < 6)
                    diff += std::string(painted ? " +" : " -") + std::to_string(x) + "," + std::to_string(y);
            }
        return diff;
    }
    HDC dc;
    HBITMAP bm;
    HGDIOBJ old;
};

// Both functions take left, top, right, bottom. The region function is called separately because
// without a pen it gets a smaller box than the drawing.
struct ShapeCase {
    const char* name;
    std::function<void(HDC, int, int, int, int)> draw;
    std::function<HRGN(int, int, int, int)> region;
};

// Sizes start at 0, so empty and one-pixel boxes are included when there is a pen. Without one, a
// box of width 1 leads to an empty region, and nothing may be painted.
void ExpectSameForAllSizes(const ShapeCase& c, bool nullPen)
{
    Canvas cv;
    if (nullPen)
        SelectObject(cv.dc, GetStockObject(NULL_PEN));
    // Heights go up by 1 to 12 and then by 5, giving 17, 22, 27 and 32: small shapes, where
    // rounding shows most, are covered closely, large ones by sample.
    for (int w = 0; w <= 34; ++w)
        for (int h = 0; h <= 34; h += (h < 12 ? 1 : 5)) {
            // The origin shifts with the size, so shapes start on odd and even coordinates. The
            // largest right edge is 4 + 34 = 38, well inside the canvas.
            int l = 3 + (w % 3), t = 2 + (h % 4);
            if (nullPen && (w == 0 || h == 0))
                continue;   // the smaller box would be turned round
            cv.Clear();
            c.draw(cv.dc, l, t, l + w, t + h);
            // Without a pen the interior alone is drawn: the region one pixel smaller.
            HRGN r = nullPen ? c.region(l, t, l + w - 1, t + h - 1) : c.region(l, t, l + w, t + h);
            std::string d = cv.Compare(r);
            DeleteObject(r);
            ASSERT_EQ(d, "") << c.name << (nullPen ? "/nullpen" : "/pen") << " " << w << "x" << h;
        }
}

// In the last entry the corner ellipse is as large as the box, so the rounded rectangle must
// become a plain ellipse. Its region function takes the corner size from its own arguments, so it
// follows the smaller box when there is no pen.
const ShapeCase kShapes[] = {
    {"Rectangle", [](HDC dc, int l, int t, int r, int b) { Rectangle(dc, l, t, r, b); },
     [](int l, int t, int r, int b) { return CreateRectRgn(l, t, r, b); }},
    {"Ellipse", [](HDC dc, int l, int t, int r, int b) { Ellipse(dc, l, t, r, b); },
     [](int l, int t, int r, int b) { return CreateEllipticRgn(l, t, r, b); }},
    {"RoundRect", [](HDC dc, int l, int t, int r, int b) { RoundRect(dc, l, t, r, b, 9, 6); },
     [](int l, int t, int r, int b) { return CreateRoundRectRgn(l, t, r, b, 9, 6); }},
    {"RoundRectAsEllipse",
     [](HDC dc, int l, int t, int r, int b) { Ellipse(dc, l, t, r, b); },
     [](int l, int t, int r, int b) { return CreateRoundRectRgn(l, t, r, b, r - l, b - t); }},
};

TEST(RegionFill, BoxShapesWithPenCoverTheirRegion)
{
    for (const ShapeCase& c : kShapes)
        ExpectSameForAllSizes(c, false);
}

TEST(RegionFill, BoxShapesWithoutPenCoverTheSmallerRegion)
{
    for (const ShapeCase& c : kShapes)
        ExpectSameForAllSizes(c, true);
}

TEST(RegionFill, InsideFramePensKeepShapeAndLeaveNoGaps)
{
    // Black pen and black brush: outline and interior together are exactly the region.
    Canvas cv;
    // PS_INSIDEFRAME keeps the whole pen width within the box, so the expected region is built
    // from the unchanged coordinates.
    for (int w = 2; w <= 6; ++w) {
        HPEN pen = CreatePen(PS_INSIDEFRAME, w, RGB(0, 0, 0));
        SelectObject(cv.dc, pen);
        // Starts where the left and right strokes just meet: width 6 begins with a box 12 wide,
        // leaving no interior between them.
        for (int size = 2 * w; size <= 40; size += 3) {
            for (int kind = 0; kind < 2; ++kind) {
                // The height is about three quarters of the width, 16 for a size of 20, so the two
                // radii differ.
                int l = 5, t = 4, r = l + size, b = t + size * 3 / 4 + 1;
                cv.Clear();
                HRGN rgn;
                if (kind == 0) {
                    Ellipse(cv.dc, l, t, r, b);
                    rgn = CreateEllipticRgn(l, t, r, b);
                } else {
                    RoundRect(cv.dc, l, t, r, b, 14, 10);
                    rgn = CreateRoundRectRgn(l, t, r, b, 14, 10);
                }
                std::string d = cv.Compare(rgn);
                DeleteObject(rgn);
                ASSERT_EQ(d, "") << (kind ? "RoundRect" : "Ellipse") << " width " << w << " size " << size;
            }
        }
        // The stock pen goes back in first, since a pen still selected must not be deleted.
        SelectObject(cv.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(RegionFill, CentredWidePensCoverTheGrownEllipse)
{
    // A centred pen of width w grows the box by w / 2 left and up, (w - 1) / 2 right
    // and down; outline and interior fill that ellipse without gaps.
    Canvas cv;
    for (int w = 2; w <= 6; ++w) {
        HPEN pen = CreatePen(PS_SOLID, w, RGB(0, 0, 0));
        SelectObject(cv.dc, pen);
        for (int size = 2 * w + 2; size <= 40; size += 3) {
            // The margin of 8 and 7 leaves room for the pen, which reaches at most 3 pixels
            // further left and up, so nothing is cut off at the canvas edge.
            int l = 8, t = 7, r = l + size, b = t + size * 2 / 3 + 2;
            cv.Clear();
            Ellipse(cv.dc, l, t, r, b);
            // The box grows by w - 1 in total. Width 4 adds 2 on the left and 1 on the right,
            // width 5 adds 2 on both sides.
            HRGN rgn = CreateEllipticRgn(l - w / 2, t - w / 2, r + (w - 1) / 2, b + (w - 1) / 2);
            std::string d = cv.Compare(rgn);
            DeleteObject(rgn);
            ASSERT_EQ(d, "") << "width " << w << " size " << size;
        }
        SelectObject(cv.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(RegionFill, ArcsWithSwappedRaysCompleteTheOutline)
{
    Canvas cv;
    // Without a brush the ellipse leaves its outline alone on the canvas, which is what the arcs
    // can be compared with.
    SelectObject(cv.dc, GetStockObject(NULL_BRUSH));
    for (int round = 0; round < 20; ++round) {
        int r = 20 + round * 2, b = 16 + round * 2;
        // Both ray points change with the round: round 1 uses (37, 53) and (17, 37), so the
        // outline is split at different places.
        int xs = (round * 37) % 70, ys = (round * 53) % 70, xe = 70 - ys, ye = xs;
        cv.Clear();
        Ellipse(cv.dc, 2, 2, r, b);
        // Keeps the full outline as flags, indexed y * kSize + x, because the canvas is wiped
        // before the arcs are drawn.
        std::vector<bool> ring(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ring[std::size_t(y * kSize + x)] = GetPixel(cv.dc, x, y) == 0;
        cv.Clear();
        Arc(cv.dc, 2, 2, r, b, xs, ys, xe, ye);
        // An arc runs in one fixed direction from its start ray to its end ray. Swapping the rays
        // draws the remaining part, so together they must give the ring with no pixel missing or
        // added.
        Arc(cv.dc, 2, 2, r, b, xe, ye, xs, ys);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ASSERT_EQ(GetPixel(cv.dc, x, y) == 0, bool(ring[std::size_t(y * kSize + x)]))
                    << round << " at " << x << "," << y;
    }
}

TEST(RegionFill, PolygonFillsMatchPolygonRegionsInBothModes)
{
    std::mt19937 rng(2024);
    // Both ends are inclusive, so vertices reach from -4 to 76 and some polygons run past the
    // canvas edge.
    std::uniform_int_distribution<int> coord(-4, kSize + 4), count(3, 9);
    Canvas cv;
    // A polygon region holds the interior without an outline, so the fill has to be drawn without
    // a pen to match.
    SelectObject(cv.dc, GetStockObject(NULL_PEN));
    for (int round = 0; round < 300; ++round) {
        int polys = 1 + round % 3;
        std::vector<POINT> pts;
        std::vector<int> counts;
        for (int p = 0; p < polys; ++p) {
            // The vertices of the polygons follow one another in pts, and counts tells where one
            // ends and the next begins; the sum of counts must equal the size of pts.
            counts.push_back(count(rng));
            for (int i = 0; i < counts.back(); ++i)
                pts.push_back(POINT{coord(rng), coord(rng)});
        }
        // The same points are used for both modes. They differ where outlines overlap: ALTERNATE
        // goes by odd or even crossings, WINDING by a nonzero winding number.
        for (int mode : {ALTERNATE, WINDING}) {
            cv.Clear();
            SetPolyFillMode(cv.dc, mode);
            PolyPolygon(cv.dc, pts.data(), counts.data(), polys);
            HRGN r = CreatePolyPolygonRgn(pts.data(), counts.data(), polys, mode);
            std::string d = cv.Compare(r);
            DeleteObject(r);
            ASSERT_EQ(d, "") << "round " << round << " mode " << mode;
        }
    }
}

TEST(RegionFill, PiesSplitTheEllipseAtTheirRays)
{
    // A pie and the pie with its rays swapped cover the ellipse together, and only
    // the pixels on the rays twice.
    Canvas cv;
    std::mt19937 rng(99);
    // Ray points may lie inside the ellipse, outside it or off the canvas; just their direction
    // from the centre matters.
    std::uniform_int_distribution<int> pt(-20, kSize + 20);
    for (int round = 0; round < 60; ++round) {
        int l = 4, t = 6, r = 20 + round % 40, b = 14 + (round * 7) % 50;
        int xs = pt(rng), ys = pt(rng), xe = pt(rng), ye = pt(rng);
        cv.Clear();
        Pie(cv.dc, l, t, r, b, xs, ys, xe, ye);
        // Remembers the first pie, since the canvas is cleared before the second one is drawn.
        std::vector<bool> a(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                a[std::size_t(y * kSize + x)] = GetPixel(cv.dc, x, y) == 0;
        cv.Clear();
        Pie(cv.dc, l, t, r, b, xe, ye, xs, ys);
        HRGN e = CreateEllipticRgn(l, t, r, b);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // A pixel may belong to both pies along the rays, so the two results are joined
                // with OR before the comparison.
                bool either = a[std::size_t(y * kSize + x)] || GetPixel(cv.dc, x, y) == 0;
                ASSERT_EQ(either, bool(PtInRegion(e, x, y))) << round << " at " << x << "," << y;
            }
        DeleteObject(e);
    }
}

TEST(RegionApi, CombineQueryAndFailures)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so an empty one is created first and then reused
    // as the target.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 14, 14));
    // The point lies within the bounding box of the union but in neither square, so a test against
    // the box alone would not pass.
    EXPECT_FALSE(PtInRegion(d, 14, 2));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
    // XOR removes the shared square from (5, 5) to (10, 10), which contains this point.
    EXPECT_FALSE(PtInRegion(d, 7, 7));
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(d, b, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(d, b));
    // Moving the copy of b by -5 on both axes gives (0, 0, 10, 10), which is a. The later failure
    // checks rely on d keeping this value.
    EXPECT_EQ(OffsetRgn(d, -5, -5), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(d, a));
    RECT probe{9, 9, 20, 20};
    EXPECT_TRUE(RectInRegion(a, &probe));
    // Starts at x = 10, the exclusive right edge of a, so the two touch without sharing a pixel.
    // The probe before it shared exactly (9, 9).
    probe = RECT{10, 0, 20, 10};
    EXPECT_FALSE(RectInRegion(a, &probe));
    // Coordinates given the wrong way round are put in order.
    HRGN s = CreateRectRgn(10, 10, 0, 0);
    EXPECT_TRUE(EqualRgn(s, a));

    // Invalid handles and modes fail with ERROR and change nothing.
    HRGN bogus = reinterpret_cast<HRGN>(std::intptr_t(0x1234));
    EXPECT_EQ(CombineRgn(d, a, bogus, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
    EXPECT_EQ(CombineRgn(bogus, a, b, RGN_OR), ERROR);
    EXPECT_EQ(GetRgnBox(bogus, &box), ERROR);
    EXPECT_EQ(OffsetRgn(bogus, 1, 1), ERROR);
    EXPECT_FALSE(PtInRegion(bogus, 0, 0));
    EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
    POINT tri[3] = {{0, 0}, {5, 0}, {0, 5}};
    // One point cannot enclose an area; the next call has enough points but a fill mode that is
    // neither ALTERNATE nor WINDING.
    EXPECT_EQ(CreatePolygonRgn(tri, 1, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolygonRgn(tri, 3, 7), nullptr);
    // Shows that the failed CombineRgn calls with d as target left its contents alone.
    EXPECT_TRUE(EqualRgn(d, a));
    for (HRGN h : {a, b, d, s})
        EXPECT_TRUE(DeleteObject(h));
    EXPECT_FALSE(DeleteObject(a));   // already gone
}

TEST(RegionApi, ExtCreateRegionIsTheUnionOfItsRectanglesAndRefusesBadData)
{
    // Random one-row runs and taller rectangles, overlapping, in any order, normalised
    // or not: the region equals the union CombineRgn builds one by one.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> c(-20, 60);
    std::vector<RECT> rects;
    for (int i = 0; i < 300; ++i) {
        const int x0 = c(rng), x1 = c(rng), y = c(rng);
        // Two of three rectangles are one row high; the third kind has a random second y. The x
        // values may be equal or reversed, so empty and turned-round rectangles occur too.
        rects.push_back(i % 3 ? RECT{x0, y, x1, y + 1} : RECT{x0, y, x1, c(rng)});
    }
    std::vector<char> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    // The byte count and the bounding box are left at zero, so the region has to be worked out
    // from the rectangles themselves.
    RGNDATAHEADER h{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()), 0, RECT{}};
    std::memcpy(bytes.data(), &h, sizeof h);
    // The rectangles must follow the header directly, as that is where RGNDATA keeps its buffer.
    std::memcpy(bytes.data() + sizeof h, rects.data(), rects.size() * sizeof(RECT));
    const auto* data = reinterpret_cast<const RGNDATA*>(bytes.data());
    HRGN made = ExtCreateRegion(nullptr, DWORD(bytes.size()), data);
    ASSERT_NE(made, nullptr);
    HRGN expected = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        HRGN one = CreateRectRgnIndirect(&r);
        // The target is also the first source, so the union grows in place by one rectangle per
        // step.
        CombineRgn(expected, expected, one, RGN_OR);
        DeleteObject(one);
    }
    EXPECT_TRUE(EqualRgn(made, expected));
    DeleteObject(made);
    DeleteObject(expected);

    // Too few bytes for the count, another type, a transform: refused.
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(bytes.size() - 1), data), nullptr);
    RGNDATAHEADER bad = h;
    bad.iType = 2;
    // data points into bytes, so overwriting the header there changes what the next call sees. The
    // length is correct again, which leaves the type as the reason to refuse.
    std::memcpy(bytes.data(), &bad, sizeof bad);
    EXPECT_EQ(ExtCreateRegion(nullptr, DWORD(bytes.size()), data), nullptr);
    EXPECT_EQ(ExtCreateRegion(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(ExtCreateRegion(reinterpret_cast<const XFORM*>(&h), DWORD(bytes.size()), data), nullptr);
}

TEST(RegionApi, FrameRgnPaintsTheInnerBorder)
{
    Canvas cv;
    cv.Clear();
    HRGN r = CreateRectRgn(2, 2, 12, 9);
    HRGN hole = CreateRectRgn(5, 4, 8, 6);
    // Cuts the hole out in place, so the region has an inner edge as well as an outer one.
    CombineRgn(r, r, hole, RGN_DIFF);
    EXPECT_TRUE(FrameRgn(cv.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1));
    // Painted: within 2 columns or 1 row of the outside (the hole counts as outside).
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) {
            // The loops run past the region on all four sides, so paint outside it would be
            // noticed as well.
            bool in = PtInRegion(r, x, y);
            bool near = false;
            // Looks up to 2 columns sideways but, after the loop, just 1 row up and down, matching
            // the frame's width and height. Pixel (4, 4) is painted because (5, 4) lies in the
            // hole, while (4, 3) has no outside pixel in reach and stays white.
            for (int k = 1; k <= 2; ++k)
                near |= !PtInRegion(r, x - k, y) || !PtInRegion(r, x + k, y);
            near |= !PtInRegion(r, x, y - 1) || !PtInRegion(r, x, y + 1);
            EXPECT_EQ(GetPixel(cv.dc, x, y) == 0, in && near) << x << "," << y;
        }
    DeleteObject(r);
    DeleteObject(hole);
}

}  // namespace
