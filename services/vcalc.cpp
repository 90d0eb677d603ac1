/*
 * Evaluates an expression by recursive descent while it is being read, without building a tree.
 * SetCalcLine stores the text and starts Udtryk, which calls Led for its terms; Led calls Faktor,
 * and Faktor reads a number, a name or a bracketed Udtryk. They share the scan position FPos and
 * the result code FCalcResult. Most faults are recorded in that code, and the operator loops stop
 * when they see it; an overflow in the arithmetic is thrown and ends the whole evaluation in
 * SetCalcLine.
 */
#include "services/vcalc.h"

#include "foundation/vcl/core/properties.h"

#include <cmath>

// FuncNr returns the position in this table as a FuncFunc value, so both orders must match. E is
// the constant, which is why the register letters go from D to F.
const std::array<std::string_view, 28> TvCalcNames = {
    "A",   "B",    "C",      "D",   "F",    "G",      "H",      "I",      "J",    "PI",
    "E",   "EXP",  "SIN",    "COS", "ARCTAN", "ABS",  "FRAC",   "ARCSIN", "ARCCOS", "LN",
    "LOG", "SQR",  "SQRT",   "ROUND", "TRUNC", "CEILING", "FLOOR", "RANDOM",
};

VCL_IMPLEMENT_CLASS(TvCalc);

std::string_view TvCalcResultName(TvCalcResult code)
{
    const vcl::EnumInfo& names = vcl::EnumInfoOf<TvCalcResult>();
    return code >= 0 && code < names.Count() ? std::string_view(names.Name(code)) : std::string_view("?");
}

namespace {

constexpr char kEndMarker = '\r';

char Upcase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Stands for the floating-point unit's exceptions; caught by the evaluation.
[[noreturn]] void Overflow() { throw vcl::EOverflow("Floating point overflow"); }

Extended Checked(Extended v)
{
    if (!std::isfinite(v))
        Overflow();
    return v;
}

// Storing to double overflows from DBL_MAX plus half an ulp on.
Extended RoundToDouble(Extended v)
{
    constexpr Extended kLimit = 0x1.fffffffffffff8p1023L;
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(std::fabs(v) < kLimit))
        Overflow();
    return static_cast<double>(v);
}

// Conversion to a 64-bit integer; false when the value does not fit.
bool FitsInt64(Extended integral)
{
    // The upper bound is exclusive because the largest 64-bit integer is 2^63 - 1, while -2^63
    // itself fits.
    return integral >= -0x1p63L && integral < 0x1p63L;
}

}  // namespace

// The text is never without its end marker, even before the first assignment; GetCalcLine removes
// one character without checking the length.
TvCalc::TvCalc(vcl::TComponent* AOwner) : vcl::TComponent(AOwner), FText("0\r") {}

std::uint8_t TvCalc::GetWhereIsLastError() const
{
    return static_cast<std::uint8_t>(FPos > 255 ? 255 : FPos);
}

std::string TvCalc::GetCalcLine() const { return FText.substr(0, FText.size() - 1); }

void TvCalc::SetCalcLine(std::string_view value)
{
    if (value.empty())
        FText.assign("0");
    else
        FText.assign(value.substr(0, kMaxLine));
    FText.push_back(kEndMarker);
    FCalcResult = TvnOK;
    FPos = 1;
    Extended result = 0;
    try {
        result = Udtryk();
    } catch (...) {
        FCalcResult = TvnOverFlow;
        result = 0;
    }
    // Shifts from the last register down so that no value is overwritten before it is copied; the
    // oldest one drops out. This also happens after a fault, and before the events, so handlers
    // already see the new registers.
    if (FPushResult) {
        for (std::size_t i = FRegisters.size() - 1; i > 0; --i)
            FRegisters[i] = FRegisters[i - 1];
        FRegisters[0] = result;
    }
    FNumber = result;
    if (FCalcResult != TvnOK) {
        if (OnError)
            OnError(this, GetCalcLine(), GetWhereIsLastError());
    } else if (OnOK) {
        OnOK(this);
    }
}

// Skips blanks for good but leaves the character it returns unread; the caller decides whether to
// consume it.
char TvCalc::NaesteTegn()
{
    while (Ch() == ' ')
        Consume();
    return Ch();
}

Extended TvCalc::Udtryk()
{
    // A leading minus is left for the loop, which subtracts the first term from 0. The sign
    // therefore applies to the whole term: -2^2 gives 0 - 4 = -4.
    Extended value = NaesteTegn() == '-' ? 0 : Led();
    for (;;) {
        const char op = NaesteTegn();
        if ((op != '+' && op != '-') || FCalcResult != TvnOK)
            break;
        Consume();
        const Extended term = Led();
        value = Checked(op == '+' ? value + term : value - term);
    }
    return value;
}

// All three operators are applied as they come, so 2*3^2 is (2*3)^2 = 36. A sign is not accepted
// after an operator: 2*-3 ends with TvnNumberMissing, while 2*(-3) gives -6.
Extended TvCalc::Led()
{
    Extended value = Faktor();
    for (;;) {
        const char op = NaesteTegn();
        if ((op != '*' && op != '/' && op != '^') || FCalcResult != TvnOK)
            break;
        Consume();
        if (op == '*') {
            const Extended right = Faktor();
            value = Checked(value * right);
        } else if (op == '/') {
            const Extended divisor = Faktor();
            // A faulty factor can also return 0; Fault then keeps the earlier code instead of
            // reporting a division by zero.
            if (divisor == 0)
                Fault(TvnDivZero);
            else
                value = Checked(value / divisor);
        } else {
            const Extended base = value;
            // Evaluated outside the try block, so an EInvalidOp raised while reading the exponent
            // goes up to SetCalcLine and only one from Power itself counts as TvnDivZero.
            const Extended exponent = Faktor();
            try {
                value = Power(base, exponent);
            } catch (const vcl::EInvalidOp&) {
                Fault(TvnDivZero);
                value = 0;
            }
        }
    }
    return value;
}

Extended TvCalc::Faktor()
{
    const char c = Upcase(NaesteTegn());
    Extended value = 0;
    if (c == '(') {
        value = Parantes();
    } else if (IsLetter(c)) {
        const int nr = FuncNr();
        if (FCalcResult == TvnOK) {
            // The argument may hold names of its own; the function keeps the one read here.
            const std::string name = nr == vUser ? FFuncName : std::string();
            // The enumeration order decides here: registers and the constants PI and E come before
            // vExp and take no argument, while everything from vExp on, vUser included, needs
            // brackets.
            const Extended x = nr >= vExp ? Parantes() : 0;
            value = Apply(nr, x, name);
        }
    } else {
        value = Tal();
    }
    return RoundToDouble(value);
}

Extended TvCalc::Parantes()
{
    if (NaesteTegn() != '(') {
        // Callers go no further once a fault stands, so the code can be set directly. The
        // offending character is consumed, which puts the reported position one past it: for SIN 5
        // that is 6.
        FCalcResult = TvnLeftPar;
        Consume();
        return 0;
    }
    Consume();
    const Extended value = Udtryk();
    // A fault inside the brackets returns at once, so the position stays where that fault was
    // found.
    if (FCalcResult != TvnOK)
        return value;
    if (NaesteTegn() != ')')
        FCalcResult = TvnRightPar;
    Consume();
    return value;
}

Extended TvCalc::Tal()
{
    Extended value = 0;
    bool digits = false;
    while (IsDigit(Ch())) {
        value = value * 10 + (Ch() - '0');
        Consume();
        digits = true;
    }
    // Digits may be missing on one side of the separator, so 5. and .5 are both numbers, but a
    // separator alone is not. There is no exponent notation.
    if (Ch() == '.' || Ch() == ',') {
        Consume();
        Extended f = 0.1L;
        while (IsDigit(Ch())) {
            value += (Ch() - '0') * f;
            f /= 10;
            Consume();
            digits = true;
        }
    }
    if (!digits) {
        FCalcResult = TvnNumberMissing;
        return 0;
    }
    return value;
}

int TvCalc::FuncNr()
{
    char name[kMaxName];
    std::size_t length = 0;
    // Letters beyond the tenth are consumed but not stored, so a longer name is looked up by its
    // first ten characters and scanning still resumes after its end.
    for (char c = Upcase(Ch()); IsLetter(c) || c == '_'; c = Upcase(Ch())) {
        if (length < kMaxName)
            name[length++] = c;
        Consume();
    }
    const std::string_view read(name, length);
    FFuncName.assign(read);
    for (std::size_t i = 0; i < TvCalcNames.size(); ++i)
        if (TvCalcNames[i] == read)
            return static_cast<int>(i);
    // The fault is set before the application is asked, so it stands when there is no handler or
    // the handler declines. Faktor then skips Apply.
    FCalcResult = TvnFunctionMissing;
    if (OnFindUserFunc && OnFindUserFunc(this, FFuncName)) {
        FCalcResult = TvnOK;
        return vUser;
    }
    return vUser;
}

Extended TvCalc::Apply(int nr, Extended x, const std::string& name)
{
    // A function applied to a faulty argument keeps the argument's fault.
    const auto fault = [this] {
        Fault(TvnDivZero);
        return Extended{0};
    };
    // The integer conversions fault at the factor rather than ending the evaluation.
    const auto overflow = [this] {
        Fault(TvnOverFlow);
        return Extended{0};
    };
    switch (nr) {
    // Register A holds the latest pushed result, so A+1 continues from the previous calculation.
    case vA: case vB: case vC: case vD: case vF: case vG: case vH: case vI: case vJ:
        return FRegisters[static_cast<std::size_t>(nr)];
    case vPI: return 3.141592653589793;
    case vE: return std::exp(Extended{1});
    case vExp: return Checked(std::exp(x));
    case vSin: return std::sin(x);
    case vCos: return std::cos(x);
    case vArcTan: return std::atan(x);
    case vAbs: return std::fabs(x);
    case vFrac: return x - std::trunc(x);
    case vArcSin: return x < -1 || x > 1 ? fault() : ArcSin(x);
    case vArcCos: return x < -1 || x > 1 ? fault() : ArcCos(x);
    case vLN: return x <= 0 ? fault() : std::log(x);
    case vLog: return x <= 0 ? fault() : Log10(x);
    case vSQR: return Checked(x * x);
    case vSQRT: return x < 0 ? fault() : std::sqrt(x);
    case vRound: {
        // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives
        // 4.
        const Extended r = std::nearbyint(x);
        return FitsInt64(r) ? r : overflow();
    }
    case vTrunc: {
        const Extended t = std::trunc(x);
        return FitsInt64(t) ? t : overflow();
    }
    case vCeiling: {
        const Extended t = std::trunc(x);
        if (!FitsInt64(t))
            return overflow();
        // Only a positive fraction moves the result up: 2.1 gives 3, while -1.5 stays at its
        // truncated value -1.
        return x - t > 0 ? t + 1 : t;
    }
    case vFloor: {
        // Truncation moves negative values towards zero, so they are lowered by 1 first: -1.5
        // becomes -2.5 and then -2.
        const Extended t = x - std::trunc(x) < 0 ? std::trunc(x - 1) : std::trunc(x);
        return FitsInt64(t) ? t : overflow();
    }
    case vRandom: {
        if (x == 0)
            return Random();
        const Extended r = std::nearbyint(x);
        if (!FitsInt64(r))
            throw vcl::EInvalidOp("Invalid floating point operation");
        // Keeps the low 32 bits as a signed number, so an argument of 2^32 + 5 acts as 5.
        const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r)));
        return Random(n);
    }
    default:
        // Without an OnUserFunc handler an accepted application function returns its argument
        // unchanged.
        return OnUserFunc ? OnUserFunc(this, name, x) : x;
    }
}

void TvCalc::Fault(TvCalcResult code)
{
    if (FCalcResult == TvnOK)
        FCalcResult = code;
}

std::string TvCalc::GetReg(int index)
{
    return FormatValue(GetRegNum(index));
}

Extended TvCalc::GetRegNum(int index) const
{
    return index >= 1 && index <= 9 ? FRegisters[static_cast<std::size_t>(index - 1)] : 0;
}

void TvCalc::SetRegNum(int index, Extended value)
{
    if (index >= 1 && index <= 9)
        FRegisters[static_cast<std::size_t>(index - 1)] = value;
}

std::string TvCalc::GetNumber() { return FormatValue(FNumber); }

namespace {

// Accepts text with "%%" and directives [width]["." precision] of e, f, g, n or m.
bool IsFloatTemplate(std::string_view t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%')
            continue;
        // Steps past the percent sign in either case. A lone one at the end of the text falls
        // through to the length test below and is rejected.
        if (++i < t.size() && t[i] == '%')
            continue;
        while (i < t.size() && IsDigit(t[i]))
            ++i;
        if (i < t.size() && t[i] == '.') {
            ++i;
            if (i >= t.size() || !IsDigit(t[i]))
                return false;
            while (i < t.size() && IsDigit(t[i]))
                ++i;
        }
        if (i >= t.size())
            return false;
        switch (Upcase(t[i])) {
        case 'E': case 'F': case 'G': case 'N': case 'M': break;
        default: return false;
        }
    }
    return true;
}

}  // namespace

std::string TvCalc::FormatValue(Extended value)
{
    try {
        if (FFormatLine.empty())
            return vcl::Format("%e", {value});
        // A rejected template is thrown as the same exception type that the formatter uses, so
        // both kinds of failure are reported in one place.
        if (!IsFloatTemplate(FFormatLine))
            throw vcl::EConvertError("Format '" + FFormatLine + "' invalid or incompatible with argument");
        return vcl::Format(FFormatLine, {value});
    } catch (const vcl::EConvertError&) {
        const TvCalcResult saved = FCalcResult;
        FCalcResult = TvnFormatError;
        // The handler sees TvnFormatError in CalcResult while it runs. The destructor puts the
        // evaluation's own code back even when the handler throws.
        struct Restore {
            TvCalc* self;
            TvCalcResult code;
            ~Restore() { self->FCalcResult = code; }
        } restore{this, saved};
        if (OnError)
            OnError(this, FFormatLine, 0);
        return std::string();
    }
}
