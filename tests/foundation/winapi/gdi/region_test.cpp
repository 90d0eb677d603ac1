// Region value type: set operations against a per-pixel reference, canonical form,
// queries.
#include <gtest/gtest.h>

#include <bitset>
#include <random>

#include "foundation/winapi/gdi/region.h"

using gdi::Region;
using gdi::Span;

namespace {

// The random shapes below stay within [-2, 42), so a margin of empty pixels surrounds them on
// every side and an operation that grows a region by a pixel or two still shows up in the bits.
constexpr int N = 48;   // reference grid, covering [-4, 44)
constexpr int O = -4;
using Bits = std::bitset<N * N>;

// Bits are stored row by row, offset by O: pixel (0, 0) is bit 4 * 48 + 4 = 196. An index past the
// end makes bitset::set throw.
Bits Pixels(const Region& r)
{
    Bits b;
    r.ForEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            b.set(std::size_t((y - O) * N + (x - O)));
    });
    return b;
}

// The region a pixel set is, built row by row (the canonical answer).
Region FromBits(const Bits& b)
{
    // Each set pixel becomes its own one-wide span, so all joining along rows and between rows is
    // left to FromSpans.
    std::vector<Span> spans;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (b.test(std::size_t(y * N + x)))
                spans.push_back(Span{y + O, x + O, x + O + 1});
    // Shuffling means the result cannot depend on spans arriving in order. The fixed seed keeps a
    // failure repeatable.
    std::shuffle(spans.begin(), spans.end(), std::mt19937(7));
    return Region::FromSpans(spans);
}

// Compares each rectangle with the one before it: the same top means the same band, anything else
// must start at or below the previous bottom. Two stacked bands with identical spans would pass
// here; the comparison with FromBits in the tests is what catches those.
void ExpectCanonical(const Region& r)
{
    const auto& v = r.Rects();
    for (std::size_t i = 0; i < v.size(); ++i) {
        ASSERT_LT(v[i].left, v[i].right);
        ASSERT_LT(v[i].top, v[i].bottom);
        if (i == 0)
            continue;
        const RECT& p = v[i - 1];
        if (p.top == v[i].top) {
            ASSERT_EQ(p.bottom, v[i].bottom);
            // Strictly less, because [0, 3) followed by [3, 5) must already have been joined into
            // [0, 5).
            ASSERT_LT(p.right, v[i].left) << "spans of a band touch or overlap";
        } else {
            ASSERT_LE(p.bottom, v[i].top);
        }
    }
}

// A union of zero to most rectangles with corners in 0..40. A count of zero, or two equal corners,
// gives empty input, so empty operands are covered without a special case.
Region RandomRegion(std::mt19937& rng, int most = 6)
{
    std::uniform_int_distribution<int> c(0, 40), n(0, most);
    Region r;
    int count = n(rng);
    for (int i = 0; i < count; ++i) {
        int a = c(rng), b = c(rng), d = c(rng), e = c(rng);
        r |= Region(std::min(a, b), std::min(d, e), std::max(a, b), std::max(d, e));
    }
    return r;
}

}  // namespace

TEST(Region, SetOperationsMatchPerPixelReference)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 400; ++round) {
        Region a = RandomRegion(rng), b = RandomRegion(rng), many = RandomRegion(rng, 24);
        // One rectangle takes the band-by-band path of intersections and differences.
        std::uniform_int_distribution<int> c(-2, 42);
        // The range is wider than that of RandomRegion, so the rectangle can stick out past the
        // other operand on any side, swallow it whole, or be empty.
        const int x0 = c(rng), x1 = c(rng), y0 = c(rng), y1 = c(rng);
        const Region rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        Bits pa = Pixels(a), pb = Pixels(b), pr = Pixels(rect), pm = Pixels(many);
        struct Case {
            const char* name;
            Region got;
            Bits want;
        } cases[] = {
            {"and", a & b, pa & pb},
            {"or", a | b, pa | pb},
            {"xor", a ^ b, pa ^ pb},
            {"diff", a - b, pa & ~pb},
            {"and-rect", a & rect, pa & pr},
            {"rect-and", rect & a, pr & pa},
            {"diff-rect", a - rect, pa & ~pr},
            {"rect-diff", rect - a, pr & ~pa},
            {"many-and-rect", many & rect, pm & pr},
            {"many-diff-rect", many - rect, pm & ~pr},
        };
        // The three checks catch different faults: a malformed list, wrong pixels, and right
        // pixels held in a different list of rectangles.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            ExpectCanonical(c.got);
            ASSERT_EQ(Pixels(c.got), c.want);
            // Canonical form: equal pixel sets give equal rectangle lists.
            ASSERT_EQ(c.got, FromBits(c.want));
        }
    }
}

TEST(Region, HorizontalErosionMatchesPerPixelReference)
{
    std::mt19937 rng(777);
    for (int round = 0; round < 200; ++round) {
        const Region a = RandomRegion(rng);
        const Bits pa = Pixels(a);
        // Keep a pixel when both of its horizontal neighbours are set.
        Bits want;
        // Columns 0 and N - 1 are skipped so that i - 1 and i + 1 stay in the same row. Nothing is
        // lost, as the random regions begin at column 4. For example, a span [3, 6) keeps only
        // pixel 4, and spans one or two wide vanish.
        for (int y = 0; y < N; ++y)
            for (int x = 1; x + 1 < N; ++x) {
                const std::size_t i = std::size_t(y * N + x);
                if (pa.test(i) && pa.test(i - 1) && pa.test(i + 1))
                    want.set(i);
            }
        const Region got = a.ErodedHorizontally();
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectCanonical(got);
        ASSERT_EQ(got, FromBits(want));
    }
}

TEST(Region, FromSpansMergesOverlapsAndRows)
{
    // The input is out of order and holds an overlap ([0, 3) with [2, 6)), a touching pair ([0, 5)
    // with [5, 8)) and an empty span at 9 that must leave no trace.
    Region r = Region::FromSpans({{2, 5, 8}, {1, 0, 3}, {1, 2, 6}, {2, 0, 5}, {3, 0, 8}, {1, 9, 9}});
    // Row 1: [0, 6); rows 2 and 3: [0, 8), merged into one band.
    std::vector<RECT> want{{0, 1, 6, 2}, {0, 2, 8, 4}};
    EXPECT_EQ(r.Rects(), want);
    EXPECT_TRUE(Region::FromSpans({}).IsEmpty());
}

TEST(Region, Queries)
{
    Region r = Region(0, 0, 10, 10) - Region(3, 3, 6, 6);
    EXPECT_EQ(r.Bounds(), (RECT{0, 0, 10, 10}));
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_FALSE(r.Contains(10, 9));   // right and bottom excluded
    EXPECT_FALSE(r.Contains(4, 4));
    EXPECT_FALSE(r.Contains(-1, 0));
    // This rectangle starts inside the hole but reaches columns and rows 6, which are set; the
    // next one is exactly the hole and meets nothing.
    EXPECT_TRUE(r.Intersects(RECT{5, 5, 7, 7}));
    EXPECT_FALSE(r.Intersects(RECT{3, 3, 6, 6}));
    EXPECT_FALSE(r.Intersects(RECT{10, 0, 12, 10}));
    EXPECT_TRUE(r.ContainsRect(RECT{0, 0, 10, 3}));
    // One row more than the case above: row 3 is broken by the hole at columns 3 to 5.
    EXPECT_FALSE(r.ContainsRect(RECT{0, 0, 10, 4}));
    EXPECT_FALSE(r.IsRect());
    EXPECT_TRUE(Region(1, 1, 1, 5).IsEmpty());
    EXPECT_EQ(Region().Bounds(), (RECT{}));

    Region m = r;
    m.Offset(-5, 7);
    EXPECT_TRUE(m.Contains(-5, 7));
    // The hole moves along with the rest: (4, 4) becomes (-1, 11).
    EXPECT_FALSE(m.Contains(-1, 11));
    EXPECT_EQ(Pixels(m).count(), Pixels(r).count());
}
