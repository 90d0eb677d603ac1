/*
 * Checks that the dialog-unit conversions without a base argument match the overloads given
 * GetDialogBaseUnits.
 */
#include <gtest/gtest.h>

#include "foundation/winapi/user/user.h"
#include "foundation/vcl/util/vmath.h"

namespace {

// The plain conversions use the system's dialog base units.
TEST(DlgUnits, UseTheSystemBaseUnits)
{
    const auto base = static_cast<std::uint32_t>(GetDialogBaseUnits());
    // The low word is the horizontal unit and the high word the vertical one; pixels are divided
    // by them, so neither may be zero.
    ASSERT_NE(base & 0xFFFF, 0u);
    ASSERT_NE(base >> 16, 0u);
    for (std::uint16_t v : {0, 1, 7, 100, 4000}) {
        EXPECT_EQ(DlgUnitsToPixelsX(v), DlgUnitsToPixelsX(v, base)) << v;
        EXPECT_EQ(DlgUnitsToPixelsY(v), DlgUnitsToPixelsY(v, base)) << v;
        EXPECT_EQ(PixelsToDlgUnitsX(v), PixelsToDlgUnitsX(v, base)) << v;
        EXPECT_EQ(PixelsToDlgUnitsY(v), PixelsToDlgUnitsY(v, base)) << v;
    }
    EXPECT_EQ(PixelsToDlgUnitsX(DlgUnitsToPixelsX(400)), 400);
}

}  // namespace
