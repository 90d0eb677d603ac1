/*
 * Checks the outlines that SegmentElementPolygon returns for an element number and a scale: exact
 * points, a sweep over sizes 1 to 4, and one scale near the integer limit. The order of the points
 * matters, since whole lists and single indices are compared. The tests only call this function
 * and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "indicators/segment_geometry.h"

namespace {

TEST(SegmentGeometry, DotsStartNearerTheDigitAtSizeOne)
{
    EXPECT_EQ(SegmentElementPolygon(15, 1)[0], (POINT{18, 14}));
    EXPECT_EQ(SegmentElementPolygon(16, 1)[0], (POINT{18, 26}));
    EXPECT_EQ(SegmentElementPolygon(15, 2)[0], (POINT{35, 28}));
    EXPECT_EQ(SegmentElementPolygon(16, 3)[2], (POINT{54, 84}));
}

TEST(SegmentGeometry, DiagonalsUseTheNarrowFormOnlyAtSizeOne)
{
    // Element 11 at size 1: (6, 5), (6, 6), (5, 6), (6, 12), (6, 12), (7, 12).
    const std::vector<POINT> one = {{6, 5}, {6, 6}, {5, 6}, {6, 12}, {6, 12}, {7, 12}};
    EXPECT_EQ(SegmentElementPolygon(11, 1), one);
    // At size 2 (t = 1): (10, 12), (10, 10), (12, 10), (14, 22), (14, 26), (12, 26).
    const std::vector<POINT> two = {{10, 12}, {10, 10}, {12, 10}, {14, 22}, {14, 26}, {12, 26}};
    EXPECT_EQ(SegmentElementPolygon(11, 2), two);
}

TEST(SegmentGeometry, EveryElementFitsTheCell)
{
    for (int s = 1; s <= 4; ++s)
        for (int k = 1; k <= kSegmentElements; ++k)
            for (POINT p : SegmentElementPolygon(k, s)) {
                EXPECT_GE(p.x, 0);
                EXPECT_GE(p.y, 0);
                // A coordinate equal to the cell's width or height still counts as inside.
                EXPECT_LE(p.x, kSegmentCellWidth * s) << k;
                EXPECT_LE(p.y, kSegmentCellHeight * s) << k;
            }
    // Elements count from 1 to 16; a number on either side gives an empty polygon.
    EXPECT_TRUE(SegmentElementPolygon(0, 1).empty());
    EXPECT_TRUE(SegmentElementPolygon(17, 1).empty());
}

TEST(SegmentGeometry, HugeScalesClampInsteadOfWrapping)
{
    // The bottom bar at s = 2^30 - 1: 2s still fits, every larger multiple clamps to
    // the largest coordinate.
    const int s = INT_MAX / 2;
    const std::vector<POINT> expected = {
        {2 * s, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}};
    EXPECT_EQ(SegmentElementPolygon(10, s), expected);
}

}  // namespace
