// SysUtils: number conversions, the rounding the components rely on, and (through
// the headers included here) Format, FloatToStrF and the date and time functions.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/vcl/util/datetime.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/util/format.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

using Extended = long double;

std::string IntToStr(std::int64_t Value);
// Upper-case hexadecimal with at least Digits digits; negative values as their two's
// complement of the argument's width (8 digits for 32 bits, 16 for 64).
std::string IntToHex(std::uint64_t Bits, int Digits, int Width);
template <std::integral T> std::string IntToHex(T Value, int Digits)
{
    constexpr int width = sizeof(T) <= 4 ? 8 : 16;
    return IntToHex(std::uint64_t(std::make_unsigned_t<T>(Value)), Digits, width);
}

// Decimal or "$" / "0x" hexadecimal, with a sign; blanks around are allowed. Raise
// EConvertError "'x' is not a valid integer value" (also when out of range).
int StrToInt(std::string_view S);
std::int64_t StrToInt64(std::string_view S);
int StrToIntDef(std::string_view S, int Default);
std::int64_t StrToInt64Def(std::string_view S, std::int64_t Default);
bool TryStrToInt(std::string_view S, int& Value);
bool TryStrToInt64(std::string_view S, std::int64_t& Value);

// Digits with the decimal separator of the settings and an optional exponent.
// Raises EConvertError "'x' is not a valid floating point value".
Extended StrToFloat(std::string_view S);
Extended StrToFloat(std::string_view S, const FormatSettings& Settings);
Extended StrToFloatDef(std::string_view S, Extended Default);
bool TryStrToFloat(std::string_view S, Extended& Value, const FormatSettings& Settings = {});

// Nearest integer, halves to even (Round(2.5) = 2, Round(3.5) = 4); Trunc drops the
// fraction. Both raise EInvalidOp for NaN and for results outside Int64.
std::int64_t Round(Extended X);
std::int64_t Trunc(Extended X);
Extended Frac(Extended X);
Extended Int(Extended X);

} // namespace vcl
