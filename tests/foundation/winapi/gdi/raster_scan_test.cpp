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

}  // namespace
