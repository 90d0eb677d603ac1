/*
 * Converts integers and floating-point numbers to and from text, and rounds floating-point values
 * to 64-bit integers. Integer parsing funnels through one range-checked helper; the Try functions
 * report failure as false, and the other forms build on them to raise an exception or return a
 * default. Rounding and truncation share a final range check, so an unrepresentable result raises
 * instead of reaching an undefined cast.
 */
#include "foundation/vcl/util/sysutils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vcl {

std::string IntToStr(std::int64_t Value)
{
    return std::to_string(Value);
}

namespace {

// Digits is a minimum, capped at 32, and longer values are not cut: 0x1234 with 2 digits stays
// "1234".
std::string hex(std::uint64_t v, int digits)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = char(c - 32);
    if (digits > 32) digits = 32;
    if (int(s.size()) < digits) s.insert(0, std::size_t(digits) - s.size(), '0');
    return s;
}

// Strips blanks, one sign and a base prefix, then reads the magnitude as unsigned. A second sign
// fails because from_chars accepts none for unsigned types. Out is written only once the value is
// accepted.
bool parseInt(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    std::string t = Trim(s);
    std::string_view v = t;
    bool neg = false;
    if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
        neg = v[0] == '-';
        v.remove_prefix(1);
    }
    int base = 10;
    if (!v.empty() && v[0] == '$') {
        base = 16;
        v.remove_prefix(1);
    } else if (v.size() > 1 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    }
    if (v.empty()) return false;
    std::uint64_t u = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), u, base);
    // The whole text must be consumed, so "12a" fails, as does a magnitude beyond 64 bits.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
    // Hexadecimal may spell the two's complement: $FFFFFFFF is -1 for 32 bits.
    if (base == 16 && !neg) {
        // The upper limit tells which width the caller wants. $FFFFFFFF becomes -1 for 32 bits but
        // 4294967295 for 64; longer 32-bit values fall through to the range check and fail.
        if (hi == std::numeric_limits<std::int32_t>::max() && u <= 0xFFFFFFFFull) {
            out = std::int32_t(std::uint32_t(u));
            return true;
        }
        if (hi == std::numeric_limits<std::int64_t>::max()) {
            out = std::int64_t(u);
            return true;
        }
    }
    if (neg) {
        // Adding 1 before negating avoids overflow at the lowest value. For 32 bits the largest
        // magnitude comes to 2147483648, so "-2147483648" is accepted.
        if (u > std::uint64_t(-(lo + 1)) + 1) return false;
        out = std::int64_t(0 - u);
    } else {
        if (u > std::uint64_t(hi)) return false;
        out = std::int64_t(u);
    }
    return out >= lo && out <= hi;
}

[[noreturn]] void notInteger(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

} // namespace

std::string IntToHex(std::uint64_t Bits, int Digits, int Width)
{
    // Each hexadecimal digit covers 4 bits. Width 16 skips the mask because shifting a 64-bit
    // value by 64 is undefined.
    if (Width < 16) Bits &= (std::uint64_t(1) << (Width * 4)) - 1;
    return hex(Bits, Digits);
}

// Leaves Value unchanged on failure. The limits passed also select 32-bit hexadecimal.
bool TryStrToInt(std::string_view S, int& Value)
{
    std::int64_t v = 0;
    if (!parseInt(S, std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max(), v))
        return false;
    Value = int(v);
    return true;
}

bool TryStrToInt64(std::string_view S, std::int64_t& Value)
{
    return parseInt(S, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(), Value);
}

int StrToInt(std::string_view S)
{
    int v = 0;
    if (!TryStrToInt(S, v)) notInteger(S);
    return v;
}

std::int64_t StrToInt64(std::string_view S)
{
    std::int64_t v = 0;
    if (!TryStrToInt64(S, v)) notInteger(S);
    return v;
}

int StrToIntDef(std::string_view S, int Default)
{
    int v = 0;
    return TryStrToInt(S, v) ? v : Default;
}

std::int64_t StrToInt64Def(std::string_view S, std::int64_t Default)
{
    std::int64_t v = 0;
    return TryStrToInt64(S, v) ? v : Default;
}

bool TryStrToFloat(std::string_view S, Extended& Value, const FormatSettings& Settings)
{
    std::string t = Trim(S);
    // Only the settings' separator is a decimal point.
    for (char& c : t) {
        // from_chars expects a dot regardless of locale. With a comma as separator, "1,5" reads as
        // 1.5 and "1.5" is refused.
        if (c == Settings.DecimalSeparator)
            c = '.';
        else if (c == '.')
            return false;
    }
    std::string_view v = t;
    if (!v.empty() && v[0] == '+') v.remove_prefix(1);
    // Refuses text starting with a letter, such as "inf" or "nan", which from_chars would
    // otherwise read.
    if (v.empty() || v[0] == '+' || (!((v[0] >= '0' && v[0] <= '9') || v[0] == '.' || v[0] == '-')))
        return false;
    Extended x = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), x, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return false;
    Value = x;
    return true;
}

Extended StrToFloat(std::string_view S, const FormatSettings& Settings)
{
    Extended v = 0;
    if (!TryStrToFloat(S, v, Settings))
        throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
    return v;
}

Extended StrToFloat(std::string_view S)
{
    return StrToFloat(S, FormatSettings {});
}

Extended StrToFloatDef(std::string_view S, Extended Default)
{
    Extended v = 0;
    return TryStrToFloat(S, v) ? v : Default;
}

namespace {

constexpr Extended kTwo63 = 9223372036854775808.0L;

std::int64_t toInt64(Extended r)
{
    // The range is half-open: -2^63 fits in 64 bits, 2^63 does not. The negated form also catches
    // NaN.
    if (!(r >= -kTwo63 && r < kTwo63)) throw EInvalidOp("Invalid floating point operation");
    return static_cast<std::int64_t>(r);
}

} // namespace

std::int64_t Round(Extended X)
{
    if (std::isnan(X)) throw EInvalidOp("Invalid floating point operation");
    Extended f = std::floor(X);
    Extended d = X - f; // exact for binary floating point
    Extended r = f;
    // Floor leaves d in [0, 1), also below zero, so a tie goes up only from an odd floor: -2.5 has
    // floor -3 and gives -2. Infinity leaves d as NaN and is rejected by toInt64.
    if (d > 0.5L || (d == 0.5L && std::fmod(f, 2.0L) != 0)) r = f + 1;
    return toInt64(r);
}

std::int64_t Trunc(Extended X)
{
    if (std::isnan(X)) throw EInvalidOp("Invalid floating point operation");
    return toInt64(std::trunc(X));
}

// Keeps the sign of X, so Int(X) + Frac(X) restores it: -2.75 splits into -2 and -0.75.
Extended Frac(Extended X)
{
    return X - std::trunc(X);
}
Extended Int(Extended X)
{
    return std::trunc(X);
}

} // namespace vcl
