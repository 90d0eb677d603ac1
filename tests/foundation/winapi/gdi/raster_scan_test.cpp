// The scan converter's row-interval fast paths agree with the per-pixel predicates.
#include <gtest/gtest.h>

#include <random>

#include "foundation/winapi/gdi/raster_scan.h"

namespace {

using gdi::Span;
using namespace gdi::scan;

// Checks that the spans a shape lists for a row through Ranges are exactly the columns its
// Contains accepts, with no column listed twice. The test feeds it random sectors and chord sides
// built from one box and two ray points, and covers rows and columns a little outside the box as
// well.
template <class Shape>
void ExpectRangesMatchContains(const Shape& s, i64 y, i64 x0, i64 x1, const char* what)
{
    std::vector<Span> spans;
    s.Ranges(y, x0, x1, spans);
    std::vector<bool> got(std::size_t(x1 - x0));
    for (const Span& sp : spans) {
        ASSERT_EQ(sp.y, y);
        for (int x = sp.x0; x < sp.x1; ++x) {
            ASSERT_FALSE(got[std::size_t(x - x0)]) << what << ": column listed twice";
            got[std::size_t(x - x0)] = true;
        }
    }
    for (i64 x = x0; x < x1; ++x)
        ASSERT_EQ(got[std::size_t(x - x0)], s.Contains(x, y)) << what << " at " << x << "," << y;
}

TEST(ScanConverter, SectorAndChordRowsMatchTheirPixelTests)
{
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> c(-30, 60);
    for (int round = 0; round < 400; ++round) {
        Box box{c(rng), c(rng), 0, 0};
        box.r = box.l + 1 + (rng() % 50);
        box.b = box.t + 1 + (rng() % 50);
        P64 s{c(rng), c(rng)}, e{c(rng), c(rng)};
        // Mirrors the start point about the box's middle column, keeping its height. Where rounds
        // are multiples of both 7 and 11, the equal points set below win.
        if (round % 7 == 0)
            e = P64{2 * ((box.l + box.r) / 2) - s.x, s.y};   // rays of special directions
        if (round % 11 == 0)
            e = s;
        Sector sec(box, s, e);
        ChordSide side(box, s, e);
        for (i64 y = box.t - 2; y < box.b + 2; ++y) {
            ExpectRangesMatchContains(sec, y, box.l - 3, box.r + 3, "sector");
            ExpectRangesMatchContains(side, y, box.l - 3, box.r + 3, "chord");
        }
    }
}

// Row by row against the exact centre test, u^2 H^2 + v^2 W^2 <= W^2 H^2 in doubled
// coordinates, for boxes on both sides of the sizes where arithmetic widens.
TEST(ScanConverter, EllipseRowsAreTheExactCentreTest)
{
    std::mt19937 rng(7);
    auto check = [](i64 W, i64 H, i64 row) {
        Box box{5, -3, 5 + W, -3 + H};
        RECT limit{-10, int(box.t + row), int(box.r + 10), int(box.t + row + 1)};
        std::vector<Span> spans;
        Ellipse(box, limit, spans);
        const __int128 v = 2 * row + 1 - H, w2 = __int128(W) * W, h2 = __int128(H) * H;
        // The widest odd or even u (the parity of W) that passes, found by bisection.
        auto inside = [&](__int128 u) { return u * u * h2 + v * v * w2 <= w2 * h2; };
        i64 lo = (W & 1) ? 0 : -1;   // u = 2 (x - l) + 1 - W has the parity of W - 1
        if (lo == -1 && !inside(1)) {
            EXPECT_TRUE(spans.empty()) << W << "x" << H << " row " << row;
            return;
        }
        if (lo == -1)
            lo = 1;
        i64 hi = lo;
        while (hi + 2 <= W - 1 && inside(hi + 2))
            hi += 2;
        const i64 first = box.l + (W - 1 - hi) / 2;
        ASSERT_EQ(spans.size(), 1u) << W << "x" << H << " row " << row;
        EXPECT_EQ(spans[0].x0, first) << W << "x" << H << " row " << row;
        EXPECT_EQ(spans[0].x1, box.r - (first - box.l)) << W << "x" << H << " row " << row;
    };
    for (int round = 0; round < 300; ++round) {
        i64 W = 1 + i64(rng() % 90), H = 1 + i64(rng() % 90);
        for (i64 row = 0; row < H; ++row)
            check(W, H, row);
    }
    for (i64 W : {i64(32767), i64(32768), i64(40001)})
        for (i64 H : {i64(32767), i64(32768), i64(29999)})
            for (int k = 0; k < 40; ++k)
                check(W, H, i64(rng() % std::uint64_t(H)));
}

// The stepped line walk against the closed form of every step: the nearest minor
// coordinate, ties to the smaller, for lines inside and far outside the limit.
TEST(ScanConverter, LineStepsAreTheNearestPixels)
{
    std::mt19937_64 rng(5);
    for (int round = 0; round < 3000; ++round) {
        const i64 span = round % 3 == 0 ? (i64(1) << 33) : 200;
        auto c = [&] { return i64(rng() % std::uint64_t(2 * span)) - span; };
        P64 a{c(), c()}, b{c(), c()};
        if (round % 5 == 0)
            b = P64{a.x + i64(rng() % 40) - 20, a.y + i64(rng() % 40) - 20};
        RECT limit{-60, -50, 70, 80};
        std::vector<P64> pts;
        i64 skipped = 0;
        LinePoints(a, b, limit, pts, &skipped);
        const i64 dx = b.x - a.x, dy = b.y - a.y;
        const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const i64 n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
        const i64 step = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const i64 minor0 = xMajor ? a.y : a.x, dm = xMajor ? dy : dx;
        for (std::size_t j = 0; j < pts.size(); ++j) {
            const i64 k = skipped + i64(j);
            const __int128 num = 2 * (__int128(minor0) * n + __int128(k) * dm) - n, den = 2 * __int128(n);
            __int128 m = num / den;
            if (m * den < num)
                ++m;
            const P64 want = xMajor ? P64{a.x + k * step, i64(m)} : P64{i64(m), a.y + k * step};
            ASSERT_EQ(pts[j].x, want.x) << "round " << round << " step " << k;
            ASSERT_EQ(pts[j].y, want.y) << "round " << round << " step " << k;
        }
    }
}

// Span lists against regions: normalising, subtracting and outlining give the pixels
// of Region::FromSpans, its difference and Boundary, for dense and tall sparse lists.
TEST(ScanConverter, SpanListsAgreeWithRegions)
{
    std::mt19937 rng(11);
    auto rows = [](const gdi::Region& r) {
        std::vector<Span> v;
        r.ForEachSpan([&](int y, int x0, int x1) { v.push_back(Span{y, x0, x1}); });
        return v;
    };
    auto same = [](const std::vector<Span>& a, const std::vector<Span>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].y != b[i].y || a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1)
                return false;
        return true;
    };
    for (int round = 0; round < 500; ++round) {
        const int tall = round % 4 == 0 ? 100000 : 30;
        auto randomSpans = [&] {
            // Short lists, and long ones over few rows (sorted by counting rows).
            std::vector<Span> v(round % 3 == 1 ? 300 + rng() % 300 : 1 + rng() % 60);
            for (Span& s : v) {
                s.y = int(rng() % unsigned(tall)) - 5;
                s.x0 = int(rng() % 40) - 5;
                s.x1 = s.x0 + int(rng() % 12) - 1;
            }
            return v;
        };
        std::vector<Span> a = randomSpans(), b = randomSpans();
        const gdi::Region ra = gdi::Region::FromSpans(a), rb = gdi::Region::FromSpans(b);
        NormalizeSpans(a);
        NormalizeSpans(b);
        ASSERT_TRUE(same(a, rows(ra))) << "round " << round;
        std::vector<Span> diff, outline, interior;
        SubtractSpans(a, b, diff);
        EXPECT_TRUE(same(diff, rows(ra - rb))) << "round " << round;
        BoundarySpans(a, outline, &interior);
        const gdi::Region edge = Boundary(ra);
        EXPECT_TRUE(same(outline, rows(edge))) << "round " << round;
        EXPECT_TRUE(same(interior, rows(ra - edge))) << "round " << round;
    }
}

}  // namespace
