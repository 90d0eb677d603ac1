/*
 * Supplies inverse trigonometry, logarithms, powers, roots, primes, factorials, dialog unit
 * scaling and pseudo-random numbers. Domain errors and results that are infinite or NaN are turned
 * into exceptions by small checks shared among the floating-point functions. The random functions
 * draw on one atomic seed, so a draw in one thread moves the sequence for the others.
 */
#include "foundation/vcl/util/vmath.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace {

constexpr Extended kHalfPi = 1.570796326794896619231321691639751442L;
constexpr Extended kPi = 3.141592653589793238462643383279502884L;

Extended CheckFinite(Extended v)
{
    if (std::isinf(v))
        throw vcl::EOverflow("Floating point overflow");
    if (std::isnan(v))
        throw vcl::EInvalidOp("Invalid floating point operation");
    return v;
}

void CheckUnit(Extended X)
{
    // Written as a negated range test so that NaN fails too.
    if (!(X >= -1 && X <= 1))
        throw vcl::EInvalidOp("Invalid floating point operation");
}

bool IsIntegral(Extended x) { return std::trunc(x) == x; }

}  // namespace

Extended ArcSin(Extended X)
{
    CheckUnit(X);
    // At the ends the square root below is 0 and the division would have no finite result.
    if (X == 1 || X == -1)
        return X * kHalfPi;
    return std::atan(X / std::sqrt(1 - X * X));
}

Extended ArcCos(Extended X)
{
    CheckUnit(X);
    if (X == 0)
        return kHalfPi;
    const Extended a = std::atan(std::sqrt(1 - X * X) / X);
    // For negative X the arctangent is negative or zero, and adding pi moves it into the upper
    // half of the range: -0.5 gives -pi/3, then 2pi/3.
    return X < 0 ? a + kPi : a;
}

Extended Log10(Extended X)
{
    if (X == 0)
        throw vcl::EZeroDivide("Floating point division by zero");
    if (!(X > 0))
        throw vcl::EInvalidOp("Invalid floating point operation");
    return CheckFinite(std::log(X) / std::log(10.0L));
}

Extended Power(Extended Base, Extended Exponent)
{
    // Zero operands are settled before the logarithm, which has no finite value at 0. This test
    // precedes the next one, so 0 to the power 0 gives 0, not 1.
    if (Base == 0 && Exponent == 0)
        return 0;
    if (Exponent == 0)
        return 1;
    if (Base == 0)
        return 0;
    if (std::isnan(Base) || std::isnan(Exponent))
        throw vcl::EInvalidOp("Invalid floating point operation");
    bool negate = false;
    if (Base < 0) {
        if (!IsIntegral(Exponent))
            throw vcl::EInvalidOp("Invalid floating point operation");
        // The magnitude is computed from the absolute base, so the sign is restored for odd
        // exponents: -2 to the power 3 gives 8, then -8.
        negate = std::fmod(Exponent, 2) != 0;
    }
    const Extended r = CheckFinite(std::exp(Exponent * std::log(std::fabs(Base))));
    return negate ? -r : r;
}

Extended Root(Extended N, Extended X)
{
    if (N == 0)
        throw vcl::EZeroDivide("Floating point division by zero");
    if (X < 0) {
        // Power would refuse a negative base with the fractional exponent 1/N, so odd roots are
        // taken of -X and negated: Root(3, -8) gives about -2.
        if (IsIntegral(N) && std::fmod(N, 2) != 0)
            return -Power(-X, 1 / N);
        throw vcl::EInvalidOp("Invalid floating point operation");
    }
    return Power(X, 1 / N);
}

bool IsPrime(std::int32_t N)
{
    if (N < 2)
        return false;
    // A composite number has a divisor no larger than its square root, so the limit itself is
    // tested: 49 is caught at 7.
    const std::int32_t limit = static_cast<std::int32_t>(std::sqrt(static_cast<double>(N)));
    for (std::int32_t d = 2; d <= limit; ++d)
        if (N % d == 0)
            return false;
    return true;
}

// Values below 2, negatives included, give 1. Checking after each product ends the loop as soon as
// it overflows.
Extended Factorial(std::int32_t N)
{
    Extended r = 1;
    for (std::int32_t i = 2; i <= N; ++i)
        r = CheckFinite(r * i);
    return r;
}

namespace {

std::uint16_t Scale(std::uint32_t value, std::uint32_t mul, std::uint32_t div)
{
    if (div == 0)
        throw vcl::EZeroDivide("Division by zero");
    // Multiplying before dividing keeps precision, and the quotient is truncated. Two 16-bit
    // factors cannot overflow 32 bits; the result keeps its low 16 bits.
    return static_cast<std::uint16_t>(value * mul / div);
}

std::uint32_t Horz(std::uint32_t baseUnits) { return baseUnits & 0xFFFF; }
std::uint32_t Vert(std::uint32_t baseUnits) { return baseUnits >> 16; }

}  // namespace

// The low word of baseUnits is the width of 4 horizontal units and the high word the height of 8
// vertical ones. With a low word of 8, 10 units become 20 pixels.
std::uint16_t DlgUnitsToPixelsX(std::uint16_t X, std::uint32_t baseUnits)
{
    return Scale(X, Horz(baseUnits), 4);
}

std::uint16_t DlgUnitsToPixelsY(std::uint16_t Y, std::uint32_t baseUnits)
{
    return Scale(Y, Vert(baseUnits), 8);
}

std::uint16_t PixelsToDlgUnitsX(std::uint16_t X, std::uint32_t baseUnits)
{
    return Scale(X, 4, Horz(baseUnits));
}

std::uint16_t PixelsToDlgUnitsY(std::uint16_t Y, std::uint32_t baseUnits)
{
    return Scale(Y, 8, Vert(baseUnits));
}

namespace {

std::atomic<std::uint32_t> gRandSeed{0};

// Advances the shared seed and returns the new value.
std::uint32_t NextSeed()
{
    std::uint32_t seed = gRandSeed.load(std::memory_order_relaxed);
    std::uint32_t next = 0;
    do {
        // Recomputed on each pass, because a failed exchange reloads seed with the value another
        // thread stored.
        next = seed * 0x08088405u + 1u;
    } while (!gRandSeed.compare_exchange_weak(seed, next, std::memory_order_relaxed));
    return next;
}

}  // namespace

Extended Random()
{
    // Dividing by 2^32 keeps the result at least 0 and below 1.
    return static_cast<Extended>(NextSeed()) / 4294967296.0L;
}

std::int32_t Random(std::int32_t n)
{
    // Widened before negation so the lowest 32-bit value does not overflow.
    const std::int64_t range = n < 0 ? -static_cast<std::int64_t>(n) : n;
    // The top half of the product lies from 0 up to but excluding range: a seed of 0x80000000 with
    // n = 10 gives 5, and with n = -10 gives -5.
    const std::int64_t r = static_cast<std::int64_t>((static_cast<std::uint64_t>(NextSeed()) *
                                                      static_cast<std::uint64_t>(range)) >> 32);
    return static_cast<std::int32_t>(n < 0 ? -r : r);
}

void Randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    gRandSeed.store(static_cast<std::uint32_t>(now ^ (now >> 32)), std::memory_order_relaxed);
}

// Setting the same seed again repeats the same sequence.
void SetRandSeed(std::uint32_t seed) { gRandSeed.store(seed, std::memory_order_relaxed); }

std::uint32_t RandSeed() { return gRandSeed.load(std::memory_order_relaxed); }
