/*
 * Pins the text that Format and FloatToStrF produce, and the EConvertError that Format raises when
 * a template is malformed or an argument does not fit it. Arguments travel in a brace list whose
 * element types matter, since the width of an integer decides its %u and %x text. Only the
 * separator test passes its own FormatSettings; the other calls rely on the defaults.
 */
#include "foundation/vcl/util/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vcl::Format;

TEST(Format, IntegerDirectives)
{
    EXPECT_EQ(Format("%d", {42}), "42");
    EXPECT_EQ(Format("%d", {-42}), "-42");
    EXPECT_EQ(Format("%5d|%-5d|", {42, 42}), "   42|42   |");
    // Precision on %d is a minimum digit count that leaves out the sign: 42 becomes 0042, then the
    // minus goes in front.
    EXPECT_EQ(Format("%.4d", {-42}), "-0042");
    EXPECT_EQ(Format("%d%%", {50}), "50%");
    EXPECT_EQ(Format("%d = %d%%", {3, 75}), "3 = 75%");
    EXPECT_EQ(Format("%d.%d.%d.%d", {192, 168, 0, 1}), "192.168.0.1");
    // The value wraps at the width of its own type: an int gives 2^32 - 1, the 64-bit argument
    // below 2^64 - 1.
    EXPECT_EQ(Format("%u", {-1}), "4294967295");
    EXPECT_EQ(Format("%u", {std::int64_t{-1}}), "18446744073709551615");
    EXPECT_EQ(Format("%u", {7u}), "7");
    EXPECT_EQ(Format("%x|%.4X", {255, 10}), "FF|000A");
    EXPECT_EQ(Format("%x", {short{-1}}), "FFFF");
    // The minimum has no positive counterpart in 64 bits, so plain negation before conversion
    // would overflow.
    EXPECT_EQ(Format("%d", {std::numeric_limits<std::int64_t>::min()}), "-9223372036854775808");
    EXPECT_EQ(Format("%D", {5}), "5");
}

TEST(Format, IndexWidthPrecisionAndStars)
{
    // An explicit index also moves the position: after 0: the plain %d reads argument 1, which is
    // 2.
    EXPECT_EQ(Format("%1:d %0:d %d", {1, 2}), "2 1 2");
    EXPECT_EQ(Format("%*d|", {4, 7}), "   7|");
    EXPECT_EQ(Format("%-*d|", {4, 7}), "7   |");
    // A negative width taken from an argument means left-justify in its absolute value.
    EXPECT_EQ(Format("%*d|", {-4, 7}), "7   |");
    EXPECT_EQ(Format("%.*f", {3, 2.0}), "2.000");
    // The stars take 8 and 1 first, then 2.25 rounds to 2.3 and five spaces fill the eight
    // columns.
    EXPECT_EQ(Format("%*.*f|", {8, 1, 2.25}), "     2.3|");
    EXPECT_EQ(Format("%s-%5s-%-5s-%.2s", {"ab", "cd", "ef", "ghij"}), "ab-   cd-ef   -gh");
    EXPECT_EQ(Format("%s%s", {std::string("x"), 'y'}), "xy");
    EXPECT_EQ(Format("no directives", {1}), "no directives");
}

TEST(Format, FloatDirectives)
{
    EXPECT_EQ(Format("%e", {5.0L}), "5.00000000000000E+000");
    EXPECT_EQ(Format("%e", {-0.000123L}), "-1.23000000000000E-004");
    // For %e the precision counts all significant digits, so 3 gives 1.23 and not three decimals.
    EXPECT_EQ(Format("%.3e", {123456.0}), "1.23E+005");
    EXPECT_EQ(Format("%e", {0.0}), "0.00000000000000E+000");
    EXPECT_EQ(Format("%.2f", {3.141592653589793}), "3.14");
    EXPECT_EQ(Format("%f", {2.5}), "2.50");
    // Halves go away from zero here, unlike Round in sysutils, which goes to even.
    EXPECT_EQ(Format("%.0f", {2.5}), "3");
    EXPECT_EQ(Format("%.0f", {-0.5}), "-1");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(Format("%.2f", {-0.001}), "0.00");
    EXPECT_EQ(Format("%8.3f|", {-1.5}), "  -1.500|");
    EXPECT_EQ(Format("%.1f", {0.25}), "0.3");
    // 1.005 is stored just below the half.
    EXPECT_EQ(Format("%.2f", {1.005}), "1.00");
    EXPECT_EQ(Format("%g", {0.5}), "0.5");
    EXPECT_EQ(Format("%g", {1234567.0}), "1234567");
    EXPECT_EQ(Format("%g", {1e20}), "1E020");
    // This is the smallest power of ten tested that stays in fixed form; 0.000001 already switches
    // to an exponent.
    EXPECT_EQ(Format("%g", {0.00001}), "0.00001");
    EXPECT_EQ(Format("%g", {0.000001}), "1E-006");
    EXPECT_EQ(Format("%g", {0.0001}), "0.0001");
    EXPECT_EQ(Format("%.3g", {3.14159}), "3.14");
    EXPECT_EQ(Format("%n", {1234567.891}), "1,234,567.89");
    // Rounding comes before grouping, so the carry to 1000 gets its separator.
    EXPECT_EQ(Format("%.0n", {999.5}), "1,000");
    EXPECT_EQ(Format("%n", {-12.0}), "-12.00");
    EXPECT_EQ(Format("%m", {1234.5}), "$1,234.50");
    EXPECT_EQ(Format("%m", {-2.0}), "($2.00)");
    EXPECT_EQ(Format("%.0m", {7.0}), "$7");
}

TEST(Format, SettingsChangeSeparatorsAndCurrency)
{
    vcl::FormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.CurrencyString = "kr";
    // Format 3 puts the symbol after the number with a space; negative format 8 does the same with
    // a leading minus.
    fs.CurrencyFormat = 3;
    fs.NegCurrFormat = 8;
    EXPECT_EQ(Format("%n", {1234.5}, fs), "1.234,50");
    EXPECT_EQ(Format("%m", {1234.5}, fs), "1.234,50 kr");
    EXPECT_EQ(Format("%m", {-1.0}, fs), "-1,00 kr");
    EXPECT_EQ(Format("%e", {5.0}, fs), "5,00000000000000E+000");
}

TEST(Format, BadTemplatesAndArgumentsRaise)
{
    struct Case {
        const char* templ;
        bool floatArg;
    };
    // floatArg picks the single argument passed. Some cases mismatch its type, such as %d with
    // 1.0; others are malformed or want an argument that is not there, such as %2:d.
    const Case cases[] = {
        {"%d", true},   {"%f", false}, {"%s", false}, {"%x", true},   {"%", false},
        {"%5", false},  {"%.f", true}, {"%q", false}, {"%d %d", false}, {"%2:d", false},
        {"%*d", false}, {"%1000000d", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        if (c.floatArg)
            EXPECT_THROW(Format(c.templ, {1.0}), vcl::EConvertError);
        else
            EXPECT_THROW(Format(c.templ, {1}), vcl::EConvertError);
    }
    // This width cannot be made positive by negation, so it has to raise.
    EXPECT_THROW(Format("%*d", {std::numeric_limits<std::int64_t>::min(), 1}), vcl::EConvertError);
    try {
        Format("%d", {2.5});
        FAIL();
    } catch (const vcl::EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("'%d'"), std::string::npos) << e.what();
    }
}

TEST(FloatToStrF, Formats)
{
    using vcl::FloatToStrF;
    EXPECT_EQ(FloatToStrF(1.0L / 3, vcl::ffGeneral, 15, 0), "0.333333333333333");
    EXPECT_EQ(FloatToStrF(1.0L / 3, vcl::ffGeneral, 18, 0), "0.333333333333333333");
    // The value has 19 digits, one more than the 18 asked for, so general format turns to an
    // exponent and drops the trailing zeros.
    EXPECT_EQ(FloatToStrF(2432902008176640000.0L, vcl::ffGeneral, 18, 0), "2.43290200817664E18");
    EXPECT_EQ(FloatToStrF(123.456L, vcl::ffExponent, 4, 2), "1.235E+02");
    EXPECT_EQ(FloatToStrF(123.456L, vcl::ffFixed, 15, 1), "123.5");
    // Two significant digits cannot show 123, so fixed format falls back to an exponent.
    EXPECT_EQ(FloatToStrF(123.456L, vcl::ffFixed, 2, 1), "1.2E+2");
    EXPECT_EQ(FloatToStrF(99.96L, vcl::ffFixed, 15, 1), "100.0");
    EXPECT_EQ(FloatToStrF(1e-30L, vcl::ffGeneral, 15, 0), "1E-30");
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::max(), vcl::ffExponent, 18, 0),
              "1.18973149535723177E+4932");
    // The expected value is the smallest denormal of the 80-bit extended type, so long double must
    // have that format.
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::denorm_min(), vcl::ffGeneral, 5, 0),
              "3.6452E-4951");
    EXPECT_EQ(FloatToStrF(NAN, vcl::ffGeneral, 15, 0), "NAN");
    EXPECT_EQ(FloatToStrF(-INFINITY, vcl::ffFixed, 15, 2), "-INF");
    EXPECT_EQ(vcl::FloatToStr(0.1L), "0.1");
    EXPECT_EQ(vcl::FloatToStr(-1e100L), "-1E100");
    EXPECT_EQ(vcl::FloatToStr(0), "0");
}

}  // namespace
