// Checked formatting. Decimal digits of a value come from its exact expansion (the C
// library's conversion with a format string built here from fixed parts, never from a
// caller's template); rounding to the requested digits is done on that expansion.
#include "foundation/vcl/util/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace vcl {

namespace {

// Upper limit for both significant digits and decimals; FloatToStrF clamps to it instead of
// raising an error.
constexpr int kMaxPrecision = 18;
// Directive raises an error above this, which bounds the padding a single directive can request.
constexpr int kMaxWidth = 65535;

// value = 0.d1 d2 d3 ... x 10^exponent; no digits means zero.
struct Decimal {
    // Kept apart from the digits and set even for -0.0, so code that prints a sign must also check
    // that digits remain.
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the first digit: 123.45 is "12345" with exponent
    // 3, and 0.05 is "5" with exponent -1.
    int exponent = 0;
};

// Gives each value one form: no trailing zeros, and exponent 0 once no digits are left. The
// formatting code relies on this when it uses digits.size() as the number of significant digits.
void TrimZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

// The exact decimal expansion of a finite value.
Decimal ToDecimal(long double v)
{
    // Zero returns early with its sign but no digits. Callers must filter out NaN and infinities
    // first, as FloatToStrF does.
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0)
        return d;
    int e2 = 0;
    std::frexp(v, &e2);
    // v = M * 2^(e2 - 64) with a 64-bit M; this many digits after the first are exact.
    const int q = e2 - 64;
    // (The smallest subnormal needs about 16470 digits.)
    constexpr int kMaxDigits = 16500;
    // A value with q >= 0 is an integer below 2^(64+q), and 0.30103 approximates log10(2), so the
    // product estimates its digit count. Otherwise at most -q decimals follow the point. For 1.0,
    // e2 is 1 and q is -63, giving 87 digits.
    const int sig = std::min(kMaxDigits, q >= 0 ? static_cast<int>((64 + q) * 0.30103) + 3 : -q + 24);
    // Too large to put on the stack at each call; one buffer per thread keeps concurrent
    // conversions apart. The digits are copied out before returning.
    static thread_local char buf[kMaxDigits + 32];
    // The sign is already stored, so only the magnitude is printed. A result of sizeof buf or more
    // would mean truncated text, and is rejected below.
    const int n = std::snprintf(buf, sizeof buf, "%.*Le", sig, std::fabs(v));
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf)
        throw EConvertError("Floating-point value cannot be converted");
    std::string_view text(buf, static_cast<std::size_t>(n));
    const std::size_t epos = text.find('e');
    // Picking out digits alone skips the decimal point, whatever character the C locale uses for
    // it.
    for (std::size_t i = 0; i < epos; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            d.digits.push_back(text[i]);
    int exp10 = 0;
    bool expNegative = false;
    for (std::size_t i = epos + 1; i < text.size(); ++i) {
        if (text[i] == '-')
            expNegative = true;
        else if (text[i] >= '0' && text[i] <= '9')
            exp10 = exp10 * 10 + (text[i] - '0');
    }
    // The text has one digit before the point while Decimal has none, so 1.2345e+02 becomes
    // 0.12345 x 10^3.
    d.exponent = (expNegative ? -exp10 : exp10) + 1;
    TrimZeros(d);
    return d;
}

// Keeps `count` leading digits, rounding half away from zero.
void RoundToDigits(Decimal& d, int count)
{
    if (static_cast<int>(d.digits.size()) <= count)
        return;
    // The value lies more than one place below the last kept digit, so it cannot reach half a
    // unit. For example, 0.004 to one decimal arrives with count -1 and becomes zero.
    if (count < 0) {
        d.digits.clear();
        TrimZeros(d);
        return;
    }
    // One digit is enough to decide: 5 or more here means the dropped part is at least half a
    // unit. The sign plays no part, which makes halves move away from zero on both sides.
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        // Carry through trailing nines: "1296" cut to three digits is "129", which becomes "130"
        // and is trimmed to "13".
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // Every kept digit was a nine. "9996" cut to three digits becomes "000", then "100" with
        // the exponent one higher. With count 0 nothing was kept, so a single "1" is supplied:
        // 0.06 to one decimal gives 0.1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            if (d.digits.empty())
                d.digits = "1";
            d.exponent += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    TrimZeros(d);
}

// Any position outside the stored digits reads as '0'. This restores trimmed trailing zeros and,
// for negative positions, the zeros between the decimal point and the first digit.
char DigitAt(const Decimal& d, int i)
{
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
}

// Pads with zeros after the sign: exponent 5 with a sign and three digits gives "+005". A minimum
// of 0 still prints one digit.
std::string ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    std::string s;
    if (exponent < 0)
        s.push_back('-');
    else if (alwaysSign)
        s.push_back('+');
    std::string num = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(num.size()) < minDigits)
        num.insert(0, static_cast<std::size_t>(minDigits) - num.size(), '0');
    return s + num;
}

// "d.ddd...E+ddd" with `precision` digits; d must be rounded already.
std::string ScientificBody(const Decimal& d, int precision, int expDigits, char decimalSep)
{
    std::string s;
    s.push_back(DigitAt(d, 0));
    if (precision > 1) {
        s.push_back(decimalSep);
        for (int i = 1; i < precision; ++i)
            s.push_back(DigitAt(d, i));
    }
    s.push_back('E');
    // One less than the stored exponent, because one digit stands before the separator: 123.45 has
    // exponent 3 and prints E+002 with three exponent digits. Zero prints exponent 0.
    s += ExponentText(d.digits.empty() ? 0 : d.exponent - 1, true, expDigits);
    return s;
}

// Integer part (with optional grouping) and `decimals` fraction digits.
std::string FixedBody(const Decimal& d, int decimals, char decimalSep, char thousandSep, bool group)
{
    std::string intPart;
    if (d.digits.empty() || d.exponent <= 0) {
        intPart = "0";
    } else {
        // The exponent can exceed the number of digits: 1200 is stored as "12" with exponent 4,
        // and DigitAt fills in the last two zeros.
        for (int i = 0; i < d.exponent; ++i)
            intPart.push_back(DigitAt(d, i));
    }
    if (group && intPart.size() > 3) {
        std::string grouped;
        // The first group has one to three digits, never none, so no separator can come first:
        // 1234567 has a lead of 1 and gives 1,234,567.
        const std::size_t lead = intPart.size() % 3 == 0 ? 3 : intPart.size() % 3;
        grouped = intPart.substr(0, lead);
        for (std::size_t i = lead; i < intPart.size(); i += 3) {
            grouped.push_back(thousandSep);
            grouped += intPart.substr(i, 3);
        }
        intPart = grouped;
    }
    std::string s = intPart;
    if (decimals > 0) {
        s.push_back(decimalSep);
        // Starts at the first digit after the point. For 0.05 the exponent is -1, so two decimals
        // read positions -1 and 0, giving "05".
        for (int i = 0; i < decimals; ++i)
            s.push_back(DigitAt(d, d.exponent + i));
    }
    return s;
}

// Expects the amount without a sign, since the layout places the minus or parentheses. Layout
// numbers outside the listed cases use layout 0.
std::string CurrencyText(const std::string& amount, bool negative, const FormatSettings& fs)
{
    const std::string& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return amount + c;
        case 2: return c + " " + amount;
        case 3: return amount + " " + c;
        default: return c + amount;
        }
    }
    switch (fs.NegCurrFormat) {
    case 1: return "-" + c + amount;
    case 2: return c + "-" + amount;
    case 3: return c + amount + "-";
    case 4: return "(" + amount + c + ")";
    case 5: return "-" + amount + c;
    case 6: return amount + "-" + c;
    case 7: return amount + c + "-";
    case 8: return "-" + amount + " " + c;
    case 9: return "-" + c + " " + amount;
    case 10: return amount + " " + c + "-";
    case 11: return c + " " + amount + "-";
    case 12: return c + " -" + amount;
    case 13: return amount + "- " + c;
    case 14: return "(" + c + " " + amount + ")";
    case 15: return "(" + amount + " " + c + ")";
    default: return "(" + c + amount + ")";
    }
}

}  // namespace

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                        const FormatSettings& fs)
{
    // These must be handled before ToDecimal, whose digit arithmetic needs a finite value.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, kMaxPrecision);

    Decimal d = ToDecimal(value);
    // Significant digits are limited before the layout is chosen, so a carry counts: 9.99 at
    // precision 2 becomes 10, with exponent 2.
    RoundToDigits(d, precision);

    if (format == ffGeneral || format == ffExponent) {
        digits = std::clamp(digits, 0, 4);
        std::string s;
        // Plain notation covers zero and exponents from -4 up to the precision. 0.00001 has
        // exponent -4 and stays fixed, while 0.000001 has -5 and prints as 1E-6 when digits is 0.
        const bool fixed = format == ffGeneral &&
                           (d.digits.empty() || (d.exponent <= precision && d.exponent >= -4));
        if (format == ffExponent) {
            s = ScientificBody(d, precision, digits, fs.DecimalSeparator);
        } else if (fixed) {
            // Just enough decimals to show the remaining digits: 12.5 is "125" with exponent 2, so
            // one. For 1200 the difference is negative and becomes none.
            s = FixedBody(d, std::max(0, static_cast<int>(d.digits.size()) - d.exponent),
                          fs.DecimalSeparator, fs.ThousandSeparator, false);
        } else {
            // Unlike ScientificBody, this shows only the digits that exist, without padding zeros
            // or a plus sign on the exponent.
            s.push_back(DigitAt(d, 0));
            if (d.digits.size() > 1) {
                s.push_back(fs.DecimalSeparator);
                s += d.digits.substr(1);
            }
            s.push_back('E');
            s += ExponentText(d.exponent - 1, false, digits);
        }
        return (d.negative && !d.digits.empty() ? "-" : "") + s;
    }

    // Fixed-point formats fall back to scientific when the integer digits do not fit.
    if (!d.digits.empty() && d.exponent > precision)
        return (d.negative ? "-" : "") + ScientificBody(d, precision, 0, fs.DecimalSeparator);
    digits = std::clamp(digits, 0, kMaxPrecision);
    // Turns a number of decimals into a number of leading digits: 12.345 with two decimals keeps 2
    // + 2 = 4. A carry raises d.exponent, which FixedBody then reads, so 999.996 prints as
    // 1000.00.
    RoundToDigits(d, d.exponent + digits);
    // Decided after rounding, so -0.001 with two decimals prints as 0.00 and gets no negative
    // currency layout.
    const bool negative = d.negative && !d.digits.empty();
    const std::string body = FixedBody(d, digits, fs.DecimalSeparator, fs.ThousandSeparator,
                                       format != ffFixed);
    if (format == ffCurrency)
        return CurrencyText(body, negative, fs);
    return (negative ? "-" : "") + body;
}

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings{});
}

std::string FloatToStr(Extended value, const FormatSettings& settings)
{
    // With a minimum of 0 exponent digits, large values stay short: 1e20 gives "1E20".
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

std::string FloatToStr(Extended value)
{
    return FloatToStrF(value, ffGeneral, 15, 0, FormatSettings{});
}

namespace {

// Parses one template from left to right. Run copies literal text and hands each '%' to Directive,
// which moves pos_ past what it parsed and takes arguments through next_. Both positions only
// start at zero on construction, so an object serves one Run.
class Formatter {
public:
    // Stores references to the template, arguments and settings, not copies; all three must
    // outlive the call to Run.
    Formatter(std::string_view templ, std::initializer_list<FormatArg> args, const FormatSettings& fs)
        : templ_(templ), args_(args.begin()), count_(args.size()), fs_(fs)
    {
    }

    std::string Run()
    {
        std::string out;
        std::size_t i = 0;
        while (i < templ_.size()) {
            const std::size_t pct = templ_.find('%', i);
            if (pct == std::string_view::npos) {
                out.append(templ_.substr(i));
                break;
            }
            out.append(templ_.substr(i, pct - i));
            // Directive starts just after the '%' and must leave pos_ on the first character it
            // did not use, where the literal text resumes.
            pos_ = pct + 1;
            Directive(out);
            i = pos_;
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const
    {
        throw EConvertError("Format '" + std::string(templ_) + "' invalid or incompatible with argument: " +
                            why);
    }

    bool AtEnd() const { return pos_ >= templ_.size(); }
    // Returning '\0' at the end lets the parser test characters without a bounds check. A template
    // may contain that character itself, so the end is tested with AtEnd.
    char Peek() const { return AtEnd() ? '\0' : templ_[pos_]; }

    // Each call uses up one argument, including those taken for '*', so the order of calls in
    // Directive decides which argument goes where.
    const FormatArg& NextArg(const char* what)
    {
        if (next_ >= count_)
            Fail(std::string("no argument for ") + what + " (argument " + std::to_string(next_) + ")");
        return args_[next_++];
    }

    // A decimal number or "*"; false if neither is there.
    bool Number(long long& value)
    {
        if (Peek() == '*') {
            ++pos_;
            const FormatArg& a = NextArg("'*'");
            // Clamping to 2^30 keeps the later negation from overflowing, yet leaves oversized
            // values far above kMaxWidth so that they are still rejected.
            if (a.kind() == FormatArg::Kind::Signed)
                value = std::clamp<std::int64_t>(a.asSigned(), -(1 << 30), 1 << 30);
            else if (a.kind() == FormatArg::Kind::Unsigned)
                value = static_cast<long long>(std::min<std::uint64_t>(a.asUnsigned(), 1u << 30));
            else
                Fail("'*' needs an integer argument");
            return true;
        }
        if (Peek() < '0' || Peek() > '9')
            return false;
        value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            // Stops accumulating once the value is huge but keeps consuming digits. The result
            // cannot overflow and still fails the range checks in Directive.
            if (value < (1LL << 40))
                value = value * 10 + (Peek() - '0');
            ++pos_;
        }
        return true;
    }

    void Directive(std::string& out)
    {
        if (Peek() == '%') {
            ++pos_;
            out.push_back('%');
            return;
        }
        bool left = false;
        long long width = -1, precision = -1, n = 0;
        // This number may be an index or a width; only a following ':' tells. In "%1:8d" the 1 is
        // an index and the 8 is read further down.
        bool haveNumber = Number(n);
        if (haveNumber && Peek() == ':') {
            ++pos_;
            if (n < 0 || static_cast<std::size_t>(n) >= count_)
                Fail("index " + std::to_string(n) + " is out of range");
            // Moves the shared argument position, so in "%1:s %s" the second directive takes
            // argument 2.
            next_ = static_cast<std::size_t>(n);
            haveNumber = false;
        }
        if (!haveNumber) {
            if (Peek() == '-') {
                left = true;
                ++pos_;
            }
            haveNumber = Number(n);
        }
        if (haveNumber) {
            // Only '*' can supply a negative number here; it means left alignment, so -8 acts like
            // "-8".
            if (n < 0) {
                left = true;
                n = -n;
            }
            width = n;
        }
        if (Peek() == '.') {
            ++pos_;
            if (!Number(n))
                Fail("precision expected after '.'");
            // A negative precision from '*' counts as not given, and the directive's default
            // applies.
            precision = n < 0 ? -1 : n;
        }
        if (width > kMaxWidth || precision > kMaxWidth)
            Fail("width or precision is too large");
        if (AtEnd())
            Fail("the template ends inside a directive");
        // The cast is needed because tolower is undefined for negative char values other than EOF.
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
        // Step past the type letter before converting; the error for an unknown letter looks back
        // one position to show it as written.
        ++pos_;
        std::string text;
        switch (type) {
        case 'd': text = Integer(NextArg("'%d'"), 'd', precision); break;
        case 'u': text = Integer(NextArg("'%u'"), 'u', precision); break;
        case 'x': text = Integer(NextArg("'%x'"), 'x', precision); break;
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': text = Float(NextArg("a floating-point directive"), type, precision); break;
        case 's': {
            const FormatArg& a = NextArg("'%s'");
            if (a.kind() != FormatArg::Kind::String)
                Fail("'%s' needs a string argument");
            text = std::string(a.asString());
            // Precision and width both count bytes of the string.
            if (precision >= 0 && text.size() > static_cast<std::size_t>(precision))
                text.resize(static_cast<std::size_t>(precision));
            break;
        }
        default: Fail(std::string("unknown directive '") + templ_[pos_ - 1] + "'");
        }
        // Width is a minimum: longer text is left whole.
        if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
            const std::size_t pad = static_cast<std::size_t>(width) - text.size();
            if (left)
                text.append(pad, ' ');
            else
                text.insert(0, pad, ' ');
        }
        out += text;
    }

    std::string Integer(const FormatArg& a, char type, long long precision)
    {
        bool negative = false;
        std::uint64_t magnitude = 0;
        if (a.kind() == FormatArg::Kind::Signed) {
            const std::int64_t v = a.asSigned();
            if (type == 'd') {
                negative = v < 0;
                // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose
                // magnitude 2^63 does not fit in int64_t.
                magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            } else {
                magnitude = static_cast<std::uint64_t>(v);
                // Drops the sign extension added when the argument was widened: a 32-bit -1 prints
                // as FFFFFFFF with 'x'. The test avoids a shift by 64, which is undefined.
                if (a.bits() < 64)
                    magnitude &= (std::uint64_t{1} << a.bits()) - 1;
            }
        } else if (a.kind() == FormatArg::Kind::Unsigned) {
            magnitude = a.asUnsigned();
        } else {
            Fail(std::string("'%") + type + "' needs an integer argument");
        }
        std::string digits;
        const unsigned base = type == 'x' ? 16 : 10;
        // Digits are collected lowest first and reversed at the end, so padding zeros and the
        // minus are appended: -7 with precision 4 builds "7000-" and returns "-0007". The loop
        // runs at least once, so zero gives "0".
        do {
            digits.push_back("0123456789ABCDEF"[magnitude % base]);
            magnitude /= base;
        } while (magnitude != 0);
        if (precision > 0 && digits.size() < static_cast<std::size_t>(precision))
            digits.append(static_cast<std::size_t>(precision) - digits.size(), '0');
        if (negative)
            digits.push_back('-');
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

    std::string Float(const FormatArg& a, char type, long long precision)
    {
        // Integers are not converted, so passing 5 where 5.0 is needed raises an error.
        if (a.kind() != FormatArg::Kind::Float)
            Fail(std::string("'%") + type + "' needs a floating-point argument");
        const long double v = a.asFloat();
        const int p = static_cast<int>(std::min<long long>(precision, kMaxPrecision));
        switch (type) {
        case 'e': return FloatToStrF(v, ffExponent, precision < 0 ? 15 : p, 3, fs_);
        case 'g': return FloatToStrF(v, ffGeneral, precision < 0 ? 15 : p, 3, fs_);
        // Fixed layouts ask for the full 18 significant digits, so the directive's precision sets
        // decimals only. A value with more than 18 integer digits comes out in scientific form.
        case 'f': return FloatToStrF(v, ffFixed, kMaxPrecision, precision < 0 ? 2 : p, fs_);
        case 'n': return FloatToStrF(v, ffNumber, kMaxPrecision, precision < 0 ? 2 : p, fs_);
        default:
            return FloatToStrF(v, ffCurrency, kMaxPrecision, precision < 0 ? fs_.CurrencyDecimals : p, fs_);
        }
    }

    std::string_view templ_;
    // Points into the caller's initializer list, which owns the arguments.
    const FormatArg* args_;
    std::size_t count_;
    const FormatSettings& fs_;
    std::size_t pos_ = 0;
    // Zero-based index of the argument the next directive or '*' will take.
    std::size_t next_ = 0;
};

}  // namespace

std::string Format(std::string_view templ, std::initializer_list<FormatArg> args,
                   const FormatSettings& settings)
{
    return Formatter(templ, args, settings).Run();
}

std::string Format(std::string_view templ, std::initializer_list<FormatArg> args)
{
    // The temporary settings live until this full expression ends, which covers the whole run that
    // refers to them.
    return Format(templ, args, FormatSettings{});
}

}  // namespace vcl
