/*
 * Pins the numeric helpers: powers, roots, inverse trigonometry, logarithm, primes, factorials,
 * dialog units and random numbers. Approximate results are narrowed to double and compared within
 * a tolerance, while corner cases with a defined answer are compared exactly. Failures are told
 * apart by type: EInvalidOp for arguments outside the domain, EZeroDivide and EOverflow.
 */
#include "foundation/vcl/util/vmath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

TEST(VMath, PowerOrderOfTestsAndSign)
{
    // A zero base wins over a zero exponent, so this is 0 and not 1, and a negative power of zero
    // gives 0 without a division error.
    EXPECT_EQ(Power(0, 0), 0);
    EXPECT_EQ(Power(5, 0), 1);
    EXPECT_EQ(Power(0, 5), 0);
    EXPECT_EQ(Power(0, -1), 0);
    EXPECT_NEAR(static_cast<double>(Power(2, 10)), 1024, 1e-12);
    EXPECT_NEAR(static_cast<double>(Power(-3, 2)), 9, 1e-13);
    EXPECT_NEAR(static_cast<double>(Power(-2, 3)), -8, 1e-13);
    EXPECT_NEAR(static_cast<double>(Power(-2, -1)), -0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5L)), std::sqrt(2.0), 1e-15);
    // A negative base needs an integral exponent, even though -8 has a real cube root; Root covers
    // that case.
    EXPECT_THROW(Power(-8, 1.0L / 3), vcl::EInvalidOp);
    // 10^10000 is beyond the range of long double and raises, while 10^-10000 quietly underflows
    // to zero.
    EXPECT_THROW(Power(10, 10000), vcl::EOverflow);
    EXPECT_EQ(Power(10, -10000), 0);
}

TEST(VMath, Root)
{
    // The degree comes first. Odd degrees accept a negative number, even or fractional ones raise.
    EXPECT_NEAR(static_cast<double>(Root(3, 27)), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Root(3, -27)), -3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Root(2, 16)), 4, 1e-15);
    EXPECT_NEAR(static_cast<double>(Root(1, -5)), -5, 1e-15);
    EXPECT_EQ(Root(2, 0), 0);
    EXPECT_THROW(Root(2, -16), vcl::EInvalidOp);
    EXPECT_THROW(Root(2.5L, -16), vcl::EInvalidOp);
    EXPECT_THROW(Root(0, 8), vcl::EZeroDivide);
}

TEST(VMath, ArcSinArcCos)
{
    EXPECT_NEAR(static_cast<double>(ArcSin(0.5L)), 0.5235987755982989, 2e-16);
    EXPECT_NEAR(static_cast<double>(ArcSin(-0.5L)), -0.5235987755982989, 2e-16);
    // The end points must be exact; a formula dividing by sqrt(1 - x * x) would divide by zero
    // here.
    EXPECT_EQ(ArcSin(1), kPi / 2);
    EXPECT_EQ(ArcSin(-1), -kPi / 2);
    EXPECT_EQ(ArcSin(0), 0);
    EXPECT_NEAR(static_cast<double>(ArcCos(0.5L)), 1.0471975511965976, 4e-16);
    EXPECT_NEAR(static_cast<double>(ArcCos(-0.5L)), 2.0943951023931957, 1e-15);
    EXPECT_EQ(ArcCos(0), kPi / 2);
    EXPECT_EQ(ArcCos(1), 0);
    EXPECT_EQ(ArcCos(-1), kPi);
    // NaN compares false with everything, so a test for x < -1 or x > 1 would let it pass.
    for (long double bad : {1.0000001L, -1.5L, static_cast<long double>(NAN)}) {
        EXPECT_THROW(ArcSin(bad), vcl::EInvalidOp);
        EXPECT_THROW(ArcCos(bad), vcl::EInvalidOp);
    }
    // The inverse really inverts over the whole range.
    for (int i = -10; i <= 10; ++i) {
        const long double x = i / 10.0L;
        EXPECT_NEAR(static_cast<double>(std::sin(ArcSin(x))), static_cast<double>(x), 1e-15);
        EXPECT_NEAR(static_cast<double>(std::cos(ArcCos(x))), static_cast<double>(x), 1e-15);
    }
}

TEST(VMath, Log10)
{
    EXPECT_NEAR(static_cast<double>(Log10(1000)), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Log10(0.01L)), -2, 1e-15);
    EXPECT_THROW(Log10(0), vcl::EZeroDivide);
    EXPECT_THROW(Log10(-1), vcl::EInvalidOp);
}

TEST(VMath, IsPrime)
{
    struct Case {
        int n;
        bool prime;
    };
    // 46337 squared is 2147117569, close to the top of int, and its only divisor sits at the end
    // of the search. From 46341 on, squaring a trial divisor no longer fits in 32 bits.
    const Case cases[] = {{-7, false}, {0, false}, {1, false}, {2, true},      {3, true},
                          {4, false},  {9, false}, {25, false}, {97, true},    {2147483647, true},
                          {2147483646, false}, {-2147483647 - 1, false}, {46337 * 46337, false}, {46337, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPrime(c.n), c.prime) << c.n;
}

TEST(VMath, Factorial)
{
    EXPECT_EQ(Factorial(-3), 1);
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
    // 1754! is the last factorial that fits an 80-bit long double.
    EXPECT_TRUE(std::isfinite(Factorial(1754)));
    EXPECT_THROW(Factorial(1755), vcl::EOverflow);
    EXPECT_THROW(Factorial(2147483647), vcl::EOverflow);
}

TEST(VMath, DialogUnitsWithGivenBaseUnits)
{
    // The high word is the vertical unit 16, the low word the horizontal 8: 10 * 8 / 4 and 10 * 16
    // / 8 both give 20.
    const std::uint32_t base = (16u << 16) | 8u;
    EXPECT_EQ(DlgUnitsToPixelsX(10, base), 20);
    EXPECT_EQ(DlgUnitsToPixelsY(10, base), 20);
    EXPECT_EQ(PixelsToDlgUnitsX(20, base), 10);
    EXPECT_EQ(PixelsToDlgUnitsY(21, base), 10);
    // Truncating division, and the result is cut to 16 bits.
    const std::uint32_t odd = (13u << 16) | 7u;
    // 3 * 7 / 4 is 5.25 and 3 * 13 / 8 is 4.875; both lose their fraction.
    EXPECT_EQ(DlgUnitsToPixelsX(3, odd), 5);
    EXPECT_EQ(DlgUnitsToPixelsY(3, odd), 4);
    EXPECT_EQ(PixelsToDlgUnitsX(6, odd), 3);
    // The full result is 131070, which becomes 65534 in 16 bits.
    EXPECT_EQ(DlgUnitsToPixelsX(65535, base), static_cast<std::uint16_t>(65535u * 8 / 4));
    EXPECT_THROW(PixelsToDlgUnitsX(1, 16u << 16), vcl::EZeroDivide);
}

TEST(VMath, RandomSharedGenerator)
{
    SetRandSeed(12345);
    const long double first = Random();
    const std::int32_t second = Random(10);
    // The same seed must replay both kinds of draw in the same order, as they share one generator.
    SetRandSeed(12345);
    EXPECT_EQ(Random(), first);
    EXPECT_EQ(Random(10), second);
    bool seen[10] = {};
    for (int i = 0; i < 1000; ++i) {
        const long double r = Random();
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
        const std::int32_t k = Random(10);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 10);
        seen[k] = true;
        // A negative range mirrors the positive one: results run from 0 down to -4.
        const std::int32_t neg = Random(-5);
        EXPECT_LE(neg, 0);
        EXPECT_GT(neg, -5);
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(Random(0), 0);
}

}  // namespace
