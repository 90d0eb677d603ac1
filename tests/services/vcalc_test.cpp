/*
 * Feeds expression text to TvCalc and checks three things an evaluation leaves behind: the number,
 * a result code and a position in the text. Each test builds its own calculator, but inside a test
 * the evaluations build on each other, since a finished one is normally pushed into register A and
 * moves the older results along. Inserting or reordering evaluations therefore changes what later
 * register reads expect. The grammar table turns pushing off to keep its rows independent. The
 * remaining tests cover text limits, registers, events, user functions, number formatting,
 * property access by name, the shared random generator and storing in form text.
 */
#include "services/vcalc.h"

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One row of the grammar table: the text and the state expected after evaluating it. A row with
// TvnOK need not have used its whole text: "2 3" yields 2 with TvnOK, and only the position 3
// shows that the second number was left unread.
struct Case {
    const char* expr;
    // For a fault this is a partial result, so "1/0+5" expects 1: the dividend is kept and the
    // addition is not carried out.
    double value;
    TvCalcResult code;
    // Counted from 1. A fully read line gives its length plus one, so "2+3" gives 4. A missing
    // parenthesis is reported one past the character found in its place, and the end marker counts
    // as a character: "(2]" gives 4, and "(2+3" gives 6.
    int where;
};

// Values are compared within a few units of the last place; faults carry the value
// the evaluation had reached.
const Case kCases[] = {
    // Expressions and terms.
    {"2+3", 5, TvnOK, 4},
    {"", 0, TvnOK, 2},
    {"   ", 0, TvnNumberMissing, 4},
    {" 7 ", 7, TvnOK, 4},
    {"2 3", 2, TvnOK, 3},
    {"5)", 5, TvnOK, 2},
    {"2\t+3", 2, TvnOK, 2},
    {"10-4-3", 3, TvnOK, 7},
    {"-2^2", -4, TvnOK, 5},
    {"-2*3+1", -5, TvnOK, 7},
    {" - 2", -2, TvnOK, 5},
    {"(-2)*3", -6, TvnOK, 7},
    {"2*-3", 0, TvnNumberMissing, 3},
    {"+2", 0, TvnNumberMissing, 1},
    {"2+", 2, TvnNumberMissing, 3},
    {"2^3^2", 64, TvnOK, 6},
    {"2*3^2", 36, TvnOK, 6},
    {"2^3*2", 16, TvnOK, 6},
    {"7/2", 3.5, TvnOK, 4},
    {"8/2/2", 2, TvnOK, 6},
    {"1/0", 1, TvnDivZero, 4},
    {"1/0 ", 1, TvnDivZero, 5},
    {"1/0+5", 1, TvnDivZero, 4},
    {"1/(2-2)", 1, TvnDivZero, 8},
    {"6/", 6, TvnDivZero, 3},
    {"2^-1", 1, TvnNumberMissing, 3},
    {"0^0", 0, TvnOK, 4},
    {"5^0", 1, TvnOK, 4},
    {"0^5", 0, TvnOK, 4},
    {"(0-2)^2", 4, TvnOK, 8},
    {"(0-2)^3", -8, TvnOK, 8},
    {"(0-8)^(1/3)", 0, TvnDivZero, 12},
    {"(0-8)^0.5+1", 0, TvnDivZero, 10},
    // Parentheses.
    {"(2+3", 5, TvnRightPar, 6},
    {"((2)", 2, TvnRightPar, 6},
    {"(2))", 2, TvnOK, 4},
    {"( 2 + 3 ) * 2", 10, TvnOK, 14},
    {"()", 0, TvnNumberMissing, 2},
    {"(", 0, TvnNumberMissing, 2},
    {"(2]", 2, TvnRightPar, 4},
    // Numbers.
    {"3,5*2", 7, TvnOK, 6},
    {"3.5*2", 7, TvnOK, 6},
    {"12.25", 12.25, TvnOK, 6},
    {"5.", 5, TvnOK, 3},
    {".5", 0.5, TvnOK, 3},
    {",5", 0.5, TvnOK, 3},
    {".", 0, TvnNumberMissing, 2},
    {"1E5", 1, TvnOK, 2},
    {"1 .5", 1, TvnOK, 3},
    {"0.1", 0.1, TvnOK, 4},
    {"\xE9", 0, TvnNumberMissing, 1},
    // Names.
    {"_A", 0, TvnNumberMissing, 1},
    {"A_B", 0, TvnFunctionMissing, 4},
    {"A1", 0, TvnOK, 2},
    {"FOO(1)", 0, TvnFunctionMissing, 4},
    {"S IN(0)", 0, TvnFunctionMissing, 3},
    {"2+FOO*3", 2, TvnFunctionMissing, 6},
    {"PI", 3.141592653589793, TvnOK, 3},
    {"pi", 3.141592653589793, TvnOK, 3},
    {"E", 2.718281828459045, TvnOK, 2},
    {"EXP(1)", 2.718281828459045, TvnOK, 7},
    {"exp(0)", 1, TvnOK, 7},
    {"SIN(0)", 0, TvnOK, 7},
    {"sin(0)", 0, TvnOK, 7},
    {"SIN (0)", 0, TvnOK, 8},
    {"SIN(PI/2)", 1, TvnOK, 10},
    {"SIN 2", 0, TvnLeftPar, 6},
    {"SIN", 0, TvnLeftPar, 5},
    {"COS(0)", 1, TvnOK, 7},
    {"ARCTAN(1)", 0.7853981633974483, TvnOK, 10},
    {"ABS(0-3)", 3, TvnOK, 9},
    {"ABS 5", 0, TvnLeftPar, 6},
    {"FRAC(2.75)", 0.75, TvnOK, 11},
    {"FRAC(0-2.75)", -0.75, TvnOK, 13},
    {"ARCSIN(1)", 1.5707963267948966, TvnOK, 10},
    {"ARCSIN(0-1)", -1.5707963267948966, TvnOK, 12},
    {"ARCSIN(0.5)", 0.5235987755982989, TvnOK, 12},
    {"ARCSIN(2)", 0, TvnDivZero, 10},
    {"ARCCOS(0)", 1.5707963267948966, TvnOK, 10},
    {"ARCCOS(0-0.5)", 2.0943951023931957, TvnOK, 14},
    {"ARCCOS(0-1)", 3.141592653589793, TvnOK, 12},
    {"ARCCOS(1.5)", 0, TvnDivZero, 12},
    {"LN(E)", 1, TvnOK, 6},
    {"LN(0)", 0, TvnDivZero, 6},
    {"LOG(1000)", 3, TvnOK, 10},
    {"LOG(0-1)", 0, TvnDivZero, 9},
    {"SQR(3)", 9, TvnOK, 7},
    {"SQRT(16)", 4, TvnOK, 9},
    {"SQRT(-1)", 0, TvnDivZero, 9},
    {"SQRT(16", 4, TvnRightPar, 9},
    {"SQRT(-1", 0, TvnDivZero, 9},
    {"SQRT(", 0, TvnNumberMissing, 6},
    {"ROUND(2.5)", 2, TvnOK, 11},
    {"ROUND(3.5)", 4, TvnOK, 11},
    {"ROUND(0-2.5)", -2, TvnOK, 13},
    {"ROUND(2.6)", 3, TvnOK, 11},
    {"TRUNC(2.7)", 2, TvnOK, 11},
    {"TRUNC(0-2.7)", -2, TvnOK, 13},
    {"CEILING(2.1)", 3, TvnOK, 13},
    {"CEILING(0-2.1)", -2, TvnOK, 15},
    {"CEILING(2)", 2, TvnOK, 11},
    {"FLOOR(2.7)", 2, TvnOK, 11},
    {"FLOOR(0-2.1)", -3, TvnOK, 13},
    {"FLOOR(0-2)", -2, TvnOK, 11},
    {"RANDOM(1)", 0, TvnOK, 10},
    {"RANDOM(0.3)", 0, TvnOK, 12},
    // Conversions to 64-bit integers fault at the factor; evaluation stops at the next
    // operator.
    {"ROUND(SQR(SQR(SQR(10000))))", 0, TvnOverFlow, 28},
    {"2+ROUND(SQR(SQR(SQR(10000))))*3", 2, TvnOverFlow, 30},
    {"TRUNC(SQR(SQR(SQR(10000))))", 0, TvnOverFlow, 28},
    {"FLOOR(0-SQR(SQR(SQR(10000))))", 0, TvnOverFlow, 30},
    {"CEILING(SQR(SQR(SQR(10000))))", 0, TvnOverFlow, 30},
    // Other overflows end the evaluation where the scanner stood.
    {"EXP(100000)+1", 0, TvnOverFlow, 12},
    {"SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(10)))))))))", 0, TvnOverFlow, 48},
    {"RANDOM(SQR(SQR(SQR(10000))))", 0, TvnOverFlow, 29},
};

// Relative above 1 and absolute below it, so an expected 0 still gets a margin of 4e-16 instead of
// none. For 64 the margin grows to 2.56e-14.
double Tolerance(double expected) { return 4e-16 * std::max(1.0, std::fabs(expected)); }

// Runs all rows through one calculator. The code and the position are compared exactly, only the
// number with a tolerance.
TEST(VCalc, GrammarTable)
{
    TvCalc calc(nullptr);
    // Keeps the registers at zero for the whole table. The row "A1" reads register A and expects
    // 0; with pushing on it would see the result of the row before it.
    calc.SetPushResult(false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.expr + "'");
        calc.SetCalcLine(c.expr);
        // Comparing the names instead of the codes makes a failure print readable text.
        EXPECT_EQ(TvCalcResultName(calc.GetCalcResult()), TvCalcResultName(c.code));
        EXPECT_EQ(calc.GetWhereIsLastError(), c.where);
        EXPECT_NEAR(static_cast<double>(calc.GetNumberNum()), c.value, Tolerance(c.value));
    }
}

// An empty line is stored as "0", which is why the empty row of the grammar table reports position
// 2 and not 1. Longer text is cut to 254 characters before it is evaluated.
TEST(VCalc, TextIsCutAndReadBack)
{
    TvCalc calc(nullptr);
    EXPECT_EQ(calc.GetCalcLine(), "0");
    calc.SetCalcLine("");
    EXPECT_EQ(calc.GetCalcLine(), "0");
    EXPECT_EQ(calc.GetCalcResult(), TvnOK);

    std::string longText = "1";
    while (longText.size() < 300)
        longText += "+1";
    // The loop adds two characters at a time to the first one, so the text is 301 long here.
    // Digits stand at the odd positions and plus signs at the even ones.
    calc.SetCalcLine(longText);
    EXPECT_EQ(calc.GetCalcLine(), longText.substr(0, 254));
    // 254 characters end in "+": the last term is missing at the end marker.
    EXPECT_EQ(calc.GetCalcResult(), TvnNumberMissing);
    EXPECT_EQ(calc.GetWhereIsLastError(), 255);
    // The 254 characters kept hold 127 ones, and the sum survives the missing last term.
    EXPECT_EQ(calc.GetNumberNum(), 127);
}

// Both lines fill all 254 characters and then lack a parenthesis. By the rule of the table, length
// plus two, the position would be 256, which does not fit the 8-bit position handed to OnError;
// 255 is expected instead.
TEST(VCalc, PositionPastTheEndMarkerReads255)
{
    TvCalc calc(nullptr);
    calc.SetCalcLine("(" + std::string(253, '1'));
    EXPECT_EQ(calc.GetCalcResult(), TvnRightPar);
    EXPECT_EQ(calc.GetWhereIsLastError(), 255);
    calc.SetCalcLine(std::string(251, ' ') + "SIN");
    EXPECT_EQ(calc.GetCalcResult(), TvnLeftPar);
    EXPECT_EQ(calc.GetWhereIsLastError(), 255);
}

// The deepest nesting that fits the length limit: 127 opening parentheses and 127 more characters.
TEST(VCalc, DeepNesting)
{
    TvCalc calc(nullptr);
    calc.SetCalcLine(std::string(127, '(') + "3" + std::string(126, ')'));
    EXPECT_EQ(calc.GetCalcResult(), TvnRightPar);
    EXPECT_EQ(calc.GetWhereIsLastError(), 255);
    // The innermost pair is empty, so the fault arises at the first closing parenthesis, character
    // 128. That first fault and its position must survive the return through all outer levels.
    calc.SetCalcLine(std::string(127, '(') + std::string(127, ')'));
    EXPECT_EQ(calc.GetCalcResult(), TvnNumberMissing);
    EXPECT_EQ(calc.GetWhereIsLastError(), 128);
}

// Register 1 is A, the newest result. The steps depend on each other, because each evaluation with
// pushing on shifts every register by one.
TEST(VCalc, RegistersAndPushResult)
{
    TvCalc calc(nullptr);
    calc.SetCalcLine("1");
    calc.SetCalcLine("2");
    // A is 2 and B is 1 when this is evaluated. Its result 3 is then pushed in front of them,
    // leaving 3, 2, 1.
    calc.SetCalcLine("A+B");
    EXPECT_EQ(calc.GetNumberNum(), 3);
    EXPECT_EQ(calc.GetRegNum(1), 3);
    EXPECT_EQ(calc.GetRegNum(2), 2);
    EXPECT_EQ(calc.GetRegNum(3), 1);
    // A faulty evaluation is pushed as well.
    calc.SetCalcLine("7/0");
    EXPECT_EQ(calc.GetRegNum(1), 7);
    EXPECT_EQ(calc.GetRegNum(4), 1);

    // Nine registers, newest first; the oldest falls off.
    for (int i = 1; i <= 10; ++i)
        calc.SetCalcLine(std::to_string(i));
    // There is no register E, because that name is the constant 2.718..., so F is register 5.
    const char* names[] = {"A", "B", "C", "D", "F", "G", "H", "I", "J"};
    // Without this, every read by name below would push its own result and shift the registers
    // under the loop.
    calc.SetPushResult(false);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(names[i]);
        // Ten values went into nine registers: register 1 holds 10, register 9 holds 2, and the 1
        // is gone.
        EXPECT_EQ(calc.GetRegNum(i + 1), 10 - i);
        calc.SetCalcLine(names[i]);
        EXPECT_EQ(calc.GetNumberNum(), 10 - i);
    }
    // The same values once more, now to show that reading the registers by name did not move them.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(calc.GetRegNum(i), 11 - i);

    // The numeric register properties set registers directly.
    calc.SetRegNum(5, 0.5L);
    calc.SetCalcLine("F*4");
    EXPECT_EQ(calc.GetNumberNum(), 2);
    // Numbers outside 1 to 9 read as 0 and are no error.
    EXPECT_EQ(calc.GetRegNum(0), 0);
    EXPECT_EQ(calc.GetRegNum(10), 0);

    // Sums are carried in Extended; a register read is rounded to double.
    calc.SetPushResult(true);
    calc.SetCalcLine("0.1+0.2");
    // The literals are doubles widened before the addition, so the expected sum has the extra
    // digits of long double. The next check adds in double first, which is what reading the sum
    // back through A must give.
    EXPECT_EQ(calc.GetNumberNum(), static_cast<long double>(0.1) + static_cast<long double>(0.2));
    calc.SetCalcLine("A");
    EXPECT_EQ(calc.GetNumberNum(), static_cast<long double>(0.1 + 0.2));

    // A register beyond the double range overflows when read.
    calc.SetRegNum(1, 1e400L);
    // The register itself can hold 1e400 where long double is wider than double; a double ends
    // near 1.8e308, so the fault comes only with the read.
    calc.SetCalcLine("A");
    EXPECT_EQ(calc.GetCalcResult(), TvnOverFlow);
}

// An evaluation raises exactly one of the two events. An empty line counts as a success, since it
// is evaluated as "0".
TEST(VCalc, ErrorAndOkEvents)
{
    TvCalc calc(nullptr);
    std::vector<std::string> log;
    calc.OnError = [&](vcl::TObject* sender, const std::string& line, std::uint8_t where) {
        EXPECT_EQ(sender, &calc);
        log.push_back("error " + line + " " + std::to_string(where));
    };
    calc.OnOK = [&](vcl::TObject* sender) {
        EXPECT_EQ(sender, &calc);
        log.push_back("ok");
    };
    calc.SetCalcLine("2+3");
    calc.SetCalcLine("(2+3");
    calc.SetCalcLine("");
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "error (2+3 6", "ok"}));

    // Exceptions from the handlers themselves reach the caller.
    calc.OnOK = [](vcl::TObject*) { throw std::runtime_error("from OnOK"); };
    // This differs from OnUserFunc, where an exception is turned into an overflow result.
    EXPECT_THROW(calc.SetCalcLine("1"), std::runtime_error);
}

// An unknown name goes to OnFindUserFunc first, and OnUserFunc computes the value only if that
// accepted it. Both handlers log the names they get, so the order of calls can be compared.
TEST(VCalc, UserFunctions)
{
    TvCalc calc(nullptr);
    std::vector<std::string> asked, called;
    calc.OnFindUserFunc = [&](vcl::TObject*, const std::string& name) {
        asked.push_back(name);
        return name == "DOUBLE" || name == "HALF" || name == "ARCTANGENT";
    };
    calc.OnUserFunc = [&](vcl::TObject*, const std::string& name, Extended x) -> Extended {
        called.push_back(name);
        if (name == "DOUBLE")
            return x * 2;
        if (name == "HALF")
            return x / 2;
        return x + 100;
    };
    // Names reach the handlers in upper case, whatever the case in the text.
    calc.SetCalcLine("double(3)+1");
    EXPECT_EQ(calc.GetCalcResult(), TvnOK);
    EXPECT_EQ(calc.GetNumberNum(), 7);
    // A built-in function is resolved without asking, so ABS must not show up in the log.
    calc.SetCalcLine("ABS(0-1)");
    // The name is cut to ten characters and so matches ARCTANGENT. It must not be taken for the
    // built-in ARCTAN, which starts with the same letters; the 101 proves that the handler ran.
    calc.SetCalcLine("ArcTangents(1)");
    EXPECT_EQ(calc.GetNumberNum(), 101);
    EXPECT_EQ(calc.FuncName(), "ARCTANGENT");
    // Each function gets its own name, even around another one.
    calc.SetCalcLine("DOUBLE(HALF(8))");
    EXPECT_EQ(calc.GetNumberNum(), 8);
    // The outer name is looked up as it is read, before its argument, but called after it. Hence
    // DOUBLE comes before HALF here and after it in the next list.
    EXPECT_EQ(asked, (std::vector<std::string>{"DOUBLE", "ARCTANGENT", "DOUBLE", "HALF"}));
    EXPECT_EQ(called, (std::vector<std::string>{"DOUBLE", "ARCTANGENT", "HALF", "DOUBLE"}));

    // Refused names stay missing; a user function needs its parenthesis.
    calc.SetCalcLine("TRIPLE(1)");
    EXPECT_EQ(calc.GetCalcResult(), TvnFunctionMissing);
    EXPECT_EQ(calc.GetWhereIsLastError(), 7);
    calc.SetCalcLine("DOUBLE 4");
    EXPECT_EQ(calc.GetCalcResult(), TvnLeftPar);
    EXPECT_EQ(calc.GetWhereIsLastError(), 9);

    // Without OnUserFunc the value is the argument; a failing handler is an overflow.
    calc.OnUserFunc = nullptr;
    calc.SetCalcLine("DOUBLE(5)");
    EXPECT_EQ(calc.GetNumberNum(), 5);
    calc.OnUserFunc = [](vcl::TObject*, const std::string&, Extended) -> Extended { throw std::runtime_error("x"); };
    calc.SetCalcLine("1+DOUBLE(5)*2");
    EXPECT_EQ(calc.GetCalcResult(), TvnOverFlow);
    EXPECT_EQ(calc.GetWhereIsLastError(), 12);
    // The 1 already added is lost, unlike the overflow of ROUND in the table, which keeps the 2 in
    // front of it.
    EXPECT_EQ(calc.GetNumberNum(), 0);
}

// The format is applied when a number is read, not when it is computed, so changing it also
// changes how older registers appear.
TEST(VCalc, Formatting)
{
    TvCalc calc(nullptr);
    calc.SetCalcLine("5");
    // The default format shows 15 significant digits and three exponent digits.
    EXPECT_EQ(calc.GetNumber(), "5.00000000000000E+000");
    calc.SetCalcLine("PI");
    calc.SetFormatLine("%.2f");
    EXPECT_EQ(calc.GetNumber(), "3.14");
    EXPECT_EQ(calc.GetReg(1), "3.14");
    EXPECT_EQ(calc.GetReg(2), "5.00");

    // With e the precision counts significant digits: 3 gives 3.14E+000, nine characters, padded
    // to the width of 10. Text around the placeholder is kept, and a template without one is valid
    // too.
    const std::pair<const char*, const char*> good[] = {
        {"%10.3e", " 3.14E+000"}, {"%g", "3.14159265358979"}, {"x = %.4n%%", "x = 3.1416%"},
        {"%m", "$3.14"},          {"%F", "3.14"},             {"plain", "plain"},
    };
    for (const auto& [templ, text] : good) {
        calc.SetFormatLine(templ);
        EXPECT_EQ(calc.GetNumber(), text) << templ;
    }

    // Evaluated before OnError is attached, so this fault is not counted below. It also leaves
    // TvnDivZero as the result code that the format errors must not overwrite.
    calc.SetCalcLine("1/0");
    std::vector<std::pair<std::string, int>> errors;
    calc.OnError = [&](vcl::TObject*, const std::string& line, std::uint8_t where) {
        errors.emplace_back(line, where);
        // The format error is visible only while the handler runs; after the read the code of the
        // last evaluation is back.
        EXPECT_EQ(calc.GetCalcResult(), TvnFormatError);
    };
    // Rejected are conversions not meant for floating point, an argument index, left alignment,
    // star widths, a second placeholder and unfinished placeholders.
    for (const char* bad : {"%d", "%s", "%x", "%0:f", "%-8f", "%*f", "%.*f", "%f %f", "%", "%5", "%.f", "%p"}) {
        calc.SetFormatLine(bad);
        EXPECT_EQ(calc.GetNumber(), "") << bad;
        EXPECT_EQ(calc.GetCalcResult(), TvnDivZero) << bad;
        ASSERT_FALSE(errors.empty());
        // Position 0 marks a format error, as positions in an expression count from 1. The text
        // passed is the template, not the expression.
        EXPECT_EQ(errors.back(), (std::pair<std::string, int>(bad, 0)));
    }
    EXPECT_EQ(errors.size(), 12u);
    calc.SetFormatLine("%d");
    EXPECT_EQ(calc.GetReg(3), "");
    EXPECT_EQ(errors.size(), 13u);
}

}  // namespace

namespace {

TEST(VCalc, PublishedProperties)
{
    std::vector<std::string> names;
    for (const vcl::PropInfo* p : TvCalc::StaticClass().Properties())
        names.push_back(p->Name());
    const std::vector<std::string> expected = {
        "Name", "Tag", "OnFindUserFunc", "OnUserFunc", "PushResult", "CalcResult", "WhereIsLastError",
        "CalcLine", "FormatLine", "Number", "RegisterA", "RegisterB", "RegisterC", "RegisterD",
        "RegisterF", "RegisterG", "RegisterH", "RegisterI", "RegisterJ", "RegisterANum", "RegisterBNum",
        "RegisterCNum", "RegisterDNum", "RegisterFNum", "RegisterGNum", "RegisterHNum", "RegisterINum",
        "RegisterJNum", "NumberNum", "OnError", "OnOK"};
    // Compares the order as well as the names, so a property added or moved in the class must be
    // entered here at the same place.
    EXPECT_EQ(names, expected);

    TvCalc calc(nullptr);
    // Declared defaults match the constructed values; the read-only values have none.
    EXPECT_TRUE(vcl::GetPropInfo(&calc, "PushResult").IsDefault(&calc));
    EXPECT_TRUE(vcl::GetPropInfo(&calc, "FormatLine").IsDefault(&calc));
    for (const char* p : {"CalcResult", "WhereIsLastError", "CalcLine", "Number", "RegisterA", "RegisterJNum", "NumberNum"})
        EXPECT_FALSE(vcl::GetPropInfo(&calc, p).HasDefault()) << p;

    // Natural access goes through the setters: assigning CalcLine evaluates.
    calc.CalcLine = "2+3";
    EXPECT_EQ(calc.NumberNum, 5);
    EXPECT_EQ(calc.CalcResult, TvnOK);
    EXPECT_EQ(calc.WhereIsLastError, 4);
    calc.FormatLine = "%.1f";
    EXPECT_EQ(std::string(calc.Number), "5.0");
    EXPECT_EQ(std::string(calc.RegisterA), "5.0");
    calc.RegisterBNum = 1.5L;
    EXPECT_EQ(calc.GetRegNum(2), 1.5L);

    // Generic access by name, as a form file does it; read-only values discard.
    vcl::SetPropText(&calc, "CalcLine", "(1");
    EXPECT_EQ(vcl::GetPropText(&calc, "CalcResult"), "TvnRightPar");
    EXPECT_EQ(vcl::GetPropText(&calc, "WhereIsLastError"), "4");
    // Writing a read-only value is silently ignored rather than refused, so stored text that
    // contains such values can still be loaded.
    vcl::SetPropText(&calc, "CalcResult", "TvnOK");
    vcl::SetPropText(&calc, "WhereIsLastError", "9");
    vcl::SetPropText(&calc, "Number", "77");
    vcl::SetPropText(&calc, "RegisterA", "77");
    vcl::SetPropText(&calc, "NumberNum", "77");
    EXPECT_EQ(calc.GetCalcResult(), TvnRightPar);
    EXPECT_EQ(calc.GetWhereIsLastError(), 4);
    // The number reached by "(1" and pushed into register A despite the missing parenthesis;
    // neither 77 got through.
    EXPECT_EQ(calc.GetNumberNum(), 1);
    EXPECT_EQ(calc.GetRegNum(1), 1);
    vcl::SetPropText(&calc, "RegisterCNum", "0.25");
    EXPECT_EQ(calc.GetRegNum(3), 0.25L);
    vcl::SetPropText(&calc, "PushResult", "False");
    EXPECT_FALSE(calc.GetPushResult());

    // Created by class name, owned and freed by its owner.
    vcl::TComponent owner(nullptr);
    // The owner deletes the new object when it goes out of scope, so the test must not delete it.
    vcl::TObject* made = vcl::FindClass("TvCalc").Create(&owner);
    ASSERT_NE(dynamic_cast<TvCalc*>(made), nullptr);
    EXPECT_EQ(owner.ComponentCount, 1);
}

}  // namespace

namespace {

// Draws directly first, then seeds again and expects the same numbers through the calculator. The
// draws must come in the same order both times, because each one advances the generator.
TEST(VCalc, RandomDrawsFromTheSharedGenerator)
{
    TvCalc calc(nullptr);
    SetRandSeed(99);
    const long double unit = Random();
    const std::int32_t die = Random(6);
    const std::int32_t negative = Random(-6);
    SetRandSeed(99);
    calc.CalcLine = "RANDOM(0)";
    // An argument of exactly 0 asks for a fraction, which arrives rounded to double. RANDOM(0.3)
    // in the table yields 0 instead.
    EXPECT_EQ(calc.GetNumberNum(), static_cast<long double>(static_cast<double>(unit)));
    // The argument is rounded to 6 before the draw, hence the comparison with Random(6).
    calc.CalcLine = "RANDOM(5.6)";
    EXPECT_EQ(calc.GetNumberNum(), die);
    calc.CalcLine = "RANDOM(0-6)";
    EXPECT_EQ(calc.GetNumberNum(), negative);
    // The rounded argument is taken as a 32-bit integer: 2^32 + 3 draws from [0, 3).
    for (int i = 0; i < 50; ++i) {
        calc.CalcLine = "RANDOM(4294967299)";
        ASSERT_EQ(calc.GetCalcResult(), TvnOK);
        EXPECT_GE(calc.GetNumberNum(), 0);
        EXPECT_LT(calc.GetNumberNum(), 3);
        EXPECT_EQ(calc.GetNumberNum(), std::trunc(calc.GetNumberNum()));
    }
}

}  // namespace

namespace {

// Every property is stored; loading evaluates CalcLine, then the stored registers
// replace what that evaluation pushed.
TEST(VCalc, FormFileRoundTrip)
{
    TvCalc calc(nullptr);
    calc.Name = "Calc1";
    calc.CalcLine = "1";
    calc.CalcLine = "2";
    calc.CalcLine = "A+B";
    calc.FormatLine = "%.2f";
    const std::string text = vcl::WriteComponentToText(&calc);
    // Read-only values such as Number and CalcResult are written too, although loading discards
    // them.
    for (const char* line : {"CalcLine = 'A+B'", "FormatLine = '%.2f'", "Number = '3.00'", "CalcResult = TvnOK",
                             "WhereIsLastError = 4", "RegisterB = '2.00'", "RegisterANum = 3", "RegisterCNum = 1",
                             "RegisterJNum = 0", "NumberNum = 3"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // PushResult still has its default value and is therefore left out.
    EXPECT_EQ(text.find("PushResult"), std::string::npos) << text;

    vcl::TComponent owner(nullptr);
    auto* read = dynamic_cast<TvCalc*>(vcl::ReadComponentFromText(text, &owner));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCalcLine(), "A+B");
    // On loading, A+B is evaluated while both registers are still zero, and the stored NumberNum
    // of 3 is discarded. The registers match the original afterwards, but the number does not.
    EXPECT_EQ(read->GetNumberNum(), 0);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(read->GetRegNum(i), calc.GetRegNum(i)) << i;
    // Writing the loaded component therefore does not reproduce the first text: NumberNum has
    // changed from 3 to 0.
    EXPECT_EQ(vcl::WriteComponentToText(read).find("NumberNum = 0") != std::string::npos, true);
}

}  // namespace
