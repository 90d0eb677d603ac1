// Math functions in Extended precision, conversions between dialog units and pixels,
// the shared pseudo-random generator, and FindForm (declared in foundation/vcl/controls/findform.h).
//
// Domain faults and overflow raise the framework's math errors: vcl::EInvalidOp (no
// real result), vcl::EZeroDivide, vcl::EOverflow.
#pragma once

#include <cstdint>

#include "foundation/vcl/util/format.h"

using vcl::Extended;

// Inverse sine in [-pi/2, pi/2]; |X| > 1 raises EInvalidOp.
Extended ArcSin(Extended X);
// Inverse cosine in [0, pi]; |X| > 1 raises EInvalidOp.
Extended ArcCos(Extended X);
// ln(X) / ln(10); X = 0 raises EZeroDivide, X < 0 EInvalidOp.
Extended Log10(Extended X);
// The N-th root of X, Power(X, 1 / N). A negative X has a root only for an odd
// integral N (the negated root of -X); otherwise EInvalidOp. N = 0 raises EZeroDivide.
Extended Root(Extended N, Extended X);
// False below 2; otherwise true when no d in 2..sqrt(N) divides N.
bool IsPrime(std::int32_t N);
// 1 x 2 x ... x N in Extended; 1 for N below 2. Raises EOverflow past 1754.
Extended Factorial(std::int32_t N);
// Base raised to Exponent: 0 for 0^0 and for 0^y, 1 for x^0, otherwise
// exp(Exponent x ln|Base|), negated for a negative Base with an odd integral Exponent.
// A negative Base with a non-integral Exponent raises EInvalidOp; overflow EOverflow.
Extended Power(Extended Base, Extended Exponent);

// Dialog units to pixels and back, in 32-bit unsigned arithmetic with truncating
// division, cut to 16 bits. The base units are packed as GetDialogBaseUnits gives
// them: horizontal base in the low word, vertical base in the high word. A zero base
// raises EZeroDivide.
std::uint16_t DlgUnitsToPixelsX(std::uint16_t X, std::uint32_t baseUnits);
std::uint16_t DlgUnitsToPixelsY(std::uint16_t Y, std::uint32_t baseUnits);
std::uint16_t PixelsToDlgUnitsX(std::uint16_t X, std::uint32_t baseUnits);
std::uint16_t PixelsToDlgUnitsY(std::uint16_t Y, std::uint32_t baseUnits);
// The same with the system's base units (GetDialogBaseUnits); in services/dlgunits.cpp.
std::uint16_t DlgUnitsToPixelsX(std::uint16_t X);
std::uint16_t DlgUnitsToPixelsY(std::uint16_t Y);
std::uint16_t PixelsToDlgUnitsX(std::uint16_t X);
std::uint16_t PixelsToDlgUnitsY(std::uint16_t Y);

// The process-wide pseudo-random generator (a 32-bit linear congruential sequence
// from RandSeed, which starts at 0 until Randomize or SetRandSeed changes it).
// Random() is in [0, 1); Random(n) is an integer in [0, n) for n > 0, in (n, 0] for
// n < 0, and 0 for n = 0.
Extended Random();
std::int32_t Random(std::int32_t n);
void Randomize();
void SetRandSeed(std::uint32_t seed);
std::uint32_t RandSeed();
