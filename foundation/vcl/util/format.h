// The library's checked formatter: Format with the classic specifiers, and the
// floating-point conversions FloatToStrF / FloatToStr. Templates may come from
// properties or users; every directive is parsed and checked here, and a bad template
// or an argument of the wrong kind raises EConvertError. Nothing here reads the C
// locale: separators and currency come from FormatSettings, fixed on every machine.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/vcl/core/exceptions.h"

namespace vcl {

// The 80-bit floating-point type the calculator and the math functions compute in.
using Extended = long double;

// Separators and currency layout. The defaults are the same everywhere.
//   CurrencyFormat: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
//   NegCurrFormat:  0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$",
//                   7 "1$-", 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1",
//                   13 "1- $", 14 "($ 1)", 15 "(1 $)".
struct FormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    std::string CurrencyString = "$";
    std::uint8_t CurrencyFormat = 0;
    std::uint8_t NegCurrFormat = 0;
    std::uint8_t CurrencyDecimals = 2;
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// One argument of Format. It refers to string arguments without copying them, so it
// lives only as long as the call it is written in.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, String };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v)  // NOLINT: implicit by design, like an argument list
        : bits_(static_cast<int>(sizeof(T) * 8))
    {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = static_cast<std::int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = static_cast<std::uint64_t>(v);
        }
    }
    FormatArg(bool) = delete;
    FormatArg(char c) : kind_(Kind::String), s_(&c_, 1), c_(c) {}
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}
    FormatArg(double v) : kind_(Kind::Float), f_(v) {}
    FormatArg(long double v) : kind_(Kind::Float), f_(v) {}
    FormatArg(const char* s) : kind_(Kind::String), s_(s ? std::string_view(s) : std::string_view()) {}
    FormatArg(std::string_view s) : kind_(Kind::String), s_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::String), s_(s) {}
    FormatArg(const FormatArg& o) : kind_(o.kind_), bits_(o.bits_), s_(o.s_), c_(o.c_)
    {
        copyValue(o);
    }
    FormatArg& operator=(const FormatArg&) = delete;

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }
    std::int64_t asSigned() const { return i_; }
    std::uint64_t asUnsigned() const { return u_; }
    long double asFloat() const { return f_; }
    std::string_view asString() const { return s_; }

private:
    void copyValue(const FormatArg& o)
    {
        if (o.kind_ == Kind::String && o.s_.data() == &o.c_)
            s_ = std::string_view(&c_, 1);
        i_ = o.i_;
        u_ = o.u_;
        f_ = o.f_;
    }

    Kind kind_ = Kind::Signed;
    int bits_ = 64;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    long double f_ = 0;
    std::string_view s_;
    char c_ = 0;
};

// Format: literal text with directives
//   "%" [index ":"] ["-"] [width] ["." precision] type
// where index, width and precision are decimal numbers or "*" (taken from the next
// integer argument), and type is one of
//   d  signed integer; precision = minimum number of digits
//   u  unsigned integer (a negative one as its two's complement)
//   x  hexadecimal, upper case; precision = minimum number of digits
//   e  scientific "-d.ddd...E+ddd"; precision = significant digits (default 15)
//   f  fixed; precision = decimals (default 2)
//   g  shortest of fixed and scientific; precision = significant digits (default 15)
//   n  fixed with thousand separators; precision = decimals (default 2)
//   m  currency; precision = decimals (default CurrencyDecimals)
//   s  string or character; precision = maximum number of characters
// Letters are accepted in either case; "%%" is a percent sign. Width pads with blanks
// on the left, or on the right after "-". An index sets the argument the directive
// takes; later directives continue after it.
std::string Format(std::string_view templ, std::initializer_list<FormatArg> args);
std::string Format(std::string_view templ, std::initializer_list<FormatArg> args,
                   const FormatSettings& settings);

// Precision: significant digits (1..18). Digits: exponent digits at least (0..4) for
// ffGeneral and ffExponent, decimals (0..18) for ffFixed, ffNumber and ffCurrency.
// Halves round away from zero. NaN reads "NAN", infinities "INF" and "-INF".
std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                        const FormatSettings& settings);

// ffGeneral with 15 significant digits.
std::string FloatToStr(Extended value);
std::string FloatToStr(Extended value, const FormatSettings& settings);

}  // namespace vcl
