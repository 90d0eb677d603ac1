/*
 * Pins rounding, number parsing and date handling. A date is a count of days from 30 December 1899
 * with the time of day as its fraction, so the tests build a moment by adding EncodeDate and
 * EncodeTime and split it with the decoders. Now, Date and Time read a shared clock, which the
 * last test replaces and has to put back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/vcl/util/sysutils.h"

using namespace vcl;

namespace {

TEST(SysUtils, RoundHalvesToEvenAndTruncDropsTheFraction)
{
    struct Case {
        long double x;
        std::int64_t round, trunc;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The row with 1e18 + 0.5 needs
    // a long double with 64 bits of mantissa to hold the half at all.
    const Case cases[] = {
        { 0.5L, 0, 0 },
        { 1.5L, 2, 1 },
        { 2.5L, 2, 2 },
        { 3.5L, 4, 3 },
        { -0.5L, 0, 0 },
        { -1.5L, -2, -1 },
        { -2.5L, -2, -2 },
        { 2.4999L, 2, 2 },
        { 2.5001L, 3, 2 },
        { -2.7L, -3, -2 },
        { 0.0L, 0, 0 },
        { 1e18L + 0.5L, 1000000000000000000LL, 1000000000000000000LL },
        { 9223372036854775807.0L, INT64_MAX, INT64_MAX },
        { -9223372036854775808.0L, INT64_MIN, INT64_MIN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(double(c.x)));
        EXPECT_EQ(Round(c.x), c.round);
        EXPECT_EQ(Trunc(c.x), c.trunc);
    }
    // The first value is 2^63, one more than INT64_MAX; out of range, NaN and infinity all raise
    // instead of returning some integer.
    for (long double bad : { 9223372036854775808.0L, -9223372036854775809.0L * 2, (long double)NAN,
             (long double)INFINITY }) {
        EXPECT_THROW(Round(bad), EInvalidOp);
        EXPECT_THROW(Trunc(bad), EInvalidOp);
    }
    EXPECT_EQ(Frac(-2.25L), -0.25L);
}

TEST(SysUtils, IntegerConversions)
{
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The digit count is only a minimum, so -1 shows the full eight digits of its 32 bits.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(std::int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
    struct Case {
        const char* text;
        int value;
    };
    // Hexadecimal input is read as a 32-bit pattern, so $FFFFFFFF is -1, while decimal 2147483648
    // and the nine-digit $1FFFFFFFF below are refused.
    const Case good[] = { { "12", 12 }, { " -7 ", -7 }, { "+3", 3 }, { "$1F", 31 }, { "0x10", 16 },
        { "2147483647", 2147483647 }, { "-2147483648", INT32_MIN }, { "$FFFFFFFF", -1 } };
    for (const Case& c : good)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    for (const char* bad : { "", "x", "12x", "1.5", "2147483648", "--1", "$", "$1FFFFFFFF" }) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(
                std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(StrToIntDef("oops", 9), 9);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
}

TEST(SysUtils, FloatParsingFollowsTheSeparator)
{
    EXPECT_EQ(StrToFloat(" 1.25 "), 1.25L);
    EXPECT_EQ(StrToFloat("-3e2"), -300.0L);
    FormatSettings comma;
    comma.DecimalSeparator = ',';
    EXPECT_EQ(StrToFloat("1,5", comma), 1.5L);
    // The configured separator replaces the dot, so the dot is no longer accepted.
    EXPECT_THROW(StrToFloat("1.5", comma), EConvertError);
    try {
        StrToFloat("abc");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(StrToFloatDef("", 2.0L), 2.0L);
}

TEST(DateTime, EncodeAndDecode)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    // Day 0 is 30 December and day 1 is 31 December, which makes New Year 2.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 3, 1), 36586.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    int y, m, d;
    // Days 59 to 61 run from 27 February to 1 March 1900, a year without a 29 February; 2958465 is
    // the last day of the year 9999.
    for (TDateTime t : { 0.0, 36586.0, -693593.0, 2958465.0, 59.0, 60.0, 61.0 }) {
        DecodeDate(t, y, m, d);
        EXPECT_EQ(EncodeDate(y, m, d), t) << t;
    }
    DecodeDate(EncodeDate(2024, 2, 29), y, m, d);
    // Packing the fields into one decimal number lets a single comparison check all of them.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    int h, n, s, ms;
    DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, ms);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 134530250);
    // A negative date keeps its time of day as the positive fraction.
    DecodeTime(-1.25, h, n, s, ms);
    // The value is day -1, 29 December 1899, plus a quarter of a day.
    EXPECT_EQ(h, 6);
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    // Rounding to the millisecond never gives 24:00.
    DecodeTime(0.99999999999, h, n, s, ms);
    EXPECT_EQ(h, 0);
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 18)), 6); // a Friday
}

TEST(DateTime, FormatDateTimeLetters)
{
    TDateTime t = EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 9, 42);
    TDateTime morning = EncodeDate(2026, 3, 7) + EncodeTime(0, 5, 9, 0);
    struct Case {
        const char* format;
        TDateTime when;
        const char* out;
    };
    // After an hour field m and mm mean minutes, otherwise the month: h:mm gives 14:05 but d/m/yy
    // gives 7/3/26. An a/p, am/pm or ampm marker makes the hour before it twelve-hour, so the
    // formatter has to look ahead, and hour 0 shows as 12. Quoted text is copied unchanged, and c
    // leaves out the time at midnight.
    const Case cases[] = {
        { "hh:nn", t, "14:05" },
        { "hh:nn:ss", t, "14:05:09" },
        { "hh:nn a/p", t, "02:05 p" },
        { "hh:nn am/pm", t, "02:05 pm" },
        { "hh:nnam/pm", morning, "12:05am" },
        { "hh:nn:ssa/p", morning, "12:05:09a" },
        { "hh:nn AM/PM", t, "02:05 PM" },
        { "h:n:s", morning, "0:5:9" },
        { "h:mm", t, "14:05" },
        { "hh:mm ampm", t, "02:05 PM" },
        { "zzz z", t, "042 42" },
        { "d/m/yy", t, "7/3/26" },
        { "dd.mm.yyyy", t, "07.03.2026" },
        { "ddd dddd mmm mmmm", t, "Sat Saturday Mar March" },
        { "ddddd", t, "3/7/2026" },
        { "dddddd", t, "Saturday, March 7, 2026" },
        { "t", t, "2:05 PM" },
        { "tt", t, "2:05:09 PM" },
        { "c", t, "3/7/2026 2:05:09 PM" },
        { "c", EncodeDate(2026, 3, 7), "3/7/2026" },
        { "'hh' \"nn\" hh", t, "hh nn 14" },
        { "yyyy-mm-dd hh:nn", t, "2026-03-07 14:05" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.when), c.out) << c.format;
    DateTimeSettings de;
    de.DateSeparator = '.';
    de.ShortDateFormat = "d.M.yy";
    EXPECT_EQ(FormatDateTime("ddddd", t, de), "7.3.26");
    // The slash stands for DateSeparator, so it comes out as a dot.
    EXPECT_EQ(FormatDateTime("d/m/yyyy", t, de), "7.3.2026");
}

TEST(DateTime, TheClockCanBeReplaced)
{
    TDateTime fixed = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 7);
    SetClockForTesting([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2001, 2, 3));
    // The sum near 36925 keeps fewer bits for its fraction than EncodeTime alone, so equality
    // would be too strict.
    EXPECT_NEAR(Time(), EncodeTime(4, 5, 6, 7), 1e-9);
    // An empty function brings the real clock back; without it, later tests in the process would
    // still see 2001.
    SetClockForTesting({});
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

} // namespace
