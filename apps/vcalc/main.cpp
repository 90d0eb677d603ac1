// vcalc: evaluates expressions with one TvCalc, so the registers carry over.
//   vcalc [--format TEMPLATE] [--raw] [--lenient] [--no-push] [--] [EXPR...]
// Without expressions it reads one per line from standard input (blank lines are
// skipped). Each expression that evaluates gives one line on standard output: the
// number in its shortest form, or through --format's template. A fault gives nothing on
// standard output and a message with the expression and a caret on standard error.
// --raw prints the component's own report instead: result code, position and value.
// Exit status 0 if every expression evaluated, 1 otherwise, 2 for bad options.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "services/vcalc.h"

namespace {

constexpr const char* kUsage =
    "usage: vcalc [--format TEMPLATE] [--raw] [--lenient] [--no-push] [--] [EXPR...]\n"
    "  Evaluates each EXPR in turn (or each non-blank line of standard input) and prints\n"
    "  one line per expression. Results are kept in the registers A, B, C, D, F, G, H, I, J\n"
    "  (A the newest), so later expressions can use them.\n"
    "\n"
    "  --format T  print through the number template T (e, f, g, n, m directives with\n"
    "              width and precision, e.g. %.3f) instead of the shortest form that reads\n"
    "              back as the same double\n"
    "  --raw       print the result code, the scan position and the value (17 digits),\n"
    "              for every expression, as the component reports them\n"
    "  --lenient   accept text after a complete expression, unexamined (\"2 3\" gives 2)\n"
    "  --no-push   keep the registers unchanged\n"
    "  --help      show this text\n"
    "\n"
    "  Operators, lowest precedence first; each level groups from the left:\n"
    "    + -        addition, subtraction; a leading - applies to the first term\n"
    "               ('-2^2' is -4); no minus after another operator ('2*-3' is a fault)\n"
    "    * / ^      multiplication, division, power, all of one precedence\n"
    "               ('2*3^2' is 36; '^' takes the absolute value of the base)\n"
    "    ( )        grouping\n"
    "  Numbers: digits with an optional decimal point; no exponent notation.\n"
    "  Functions (names in any case, the argument in parentheses):\n"
    "    EXP SIN COS ARCTAN ABS FRAC ARCSIN ARCCOS LN LOG SQR SQRT\n"
    "    ROUND TRUNC CEILING FLOOR RANDOM (RANDOM(0) in [0, 1), RANDOM(n) in [0, n))\n"
    "  Constants: PI, E. Angles are in radians.\n";

// Writes to standard error so that standard output carries results only, and returns 2 so that
// main can leave with "return BadOption(...)".
int BadOption(const std::string& why)
{
    std::cerr << "vcalc: " << why << "\n" << kUsage;
    return 2;
}

struct Options {
    bool raw = false;
    bool lenient = false;
    bool push = true;
    // Tells an empty template given as "--format=" from no --format at all; only the former
    // reaches SetFormatLine.
    bool haveFormat = false;
    std::string format;
    std::vector<std::string> expressions;
};

// The shortest text that reads back as the same double: what a number typed into an
// expression is rounded to.
std::string Shortest(Extended value)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    if (ec != std::errc())
        return "nan";
    std::string text(buf, end);
    return text == "-0" ? "0" : text;
}

// What went wrong, and the 1-based column the caret points at.
struct Fault {
    std::string what;
    std::size_t column = 0;
};

Fault Describe(const std::string& expr, TvCalcResult code, std::size_t where)
{
    // Positions are 1-based; some codes report one past the offending character.
    const auto before = [&] { return where > 1 ? where - 1 : where; };
    const auto at = [&](std::size_t column) { return column >= 1 && column <= expr.size() ? expr[column - 1] : '\0'; };
    switch (code) {
    case TvnNumberMissing: return {"number expected", where};
    case TvnFunctionMissing: {
        // The position is just after the name: point at its first letter.
        std::size_t start = before();
        while (start > 1 && (std::isalpha(static_cast<unsigned char>(at(start - 1))) || at(start - 1) == '_'))
            --start;
        return {"unknown name", start};
    }
    case TvnLeftPar: return {"'(' expected after the function name", before()};
    case TvnRightPar: return {"')' expected", before()};
    case TvnDivZero:
        if (at(before()) == ')')
            return {"argument outside the function's domain", before()};
        return {"division by zero", before()};
    case TvnOverFlow: return {"overflow", where};
    case TvnFormatError: return {"the number does not fit the template", where};
    case TvnOK: break;
    }
    return {"fault", where};
}

void Report(const std::string& expr, const Fault& fault)
{
    std::cerr << "vcalc: " << fault.what << " at position " << fault.column << "\n  " << expr << "\n  "
              << std::string(fault.column > 0 ? fault.column - 1 : 0, ' ') << "^\n";
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Expressions may start with one "-"; options start with two.
        if (optionsDone || arg.size() < 2 || arg.substr(0, 2) != "--") {
            opt.expressions.emplace_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--raw") {
            opt.raw = true;
        } else if (arg == "--lenient") {
            opt.lenient = true;
        } else if (arg == "--no-push") {
            opt.push = false;
        } else if (arg == "--format") {
            if (i + 1 >= argc)
                return BadOption("--format needs a template");
            opt.format = argv[++i];
            opt.haveFormat = true;
        } else if (arg.substr(0, 9) == "--format=") {
            opt.format = std::string(arg.substr(9));
            opt.haveFormat = true;
        } else if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else {
            return BadOption("unknown option " + std::string(arg));
        }
    }

    TvCalc calc(nullptr);
    calc.SetPushResult(opt.push);
    if (opt.haveFormat) {
        calc.SetFormatLine(opt.format);
        bool fits = true;
        calc.OnError = [&](vcl::TObject*, const std::string&, std::uint8_t) { fits = false; };
        calc.GetNumber();
        if (!fits)
            return BadOption("the template '" + opt.format +
                             "' does not fit one number (use e, f, g, n or m with width and precision)");
    }
    calc.OnError = nullptr;

    bool allOk = true;
    const auto evaluate = [&](const std::string& expr) {
        if (!opt.raw) {
            // The component would cut a long text or read an empty one as 0.
            if (expr.size() > TvCalc::kMaxLine) {
                allOk = false;
                Report(expr, {"expression longer than " + std::to_string(TvCalc::kMaxLine) + " characters",
                              TvCalc::kMaxLine + 1});
                return;
            }
            if (expr.empty()) {
                allOk = false;
                Report(expr, {"number expected", 1});
                return;
            }
        }
        calc.SetCalcLine(expr);
        const TvCalcResult code = calc.GetCalcResult();
        const std::size_t where = calc.GetWhereIsLastError();
        if (opt.raw) {
            allOk = allOk && code == TvnOK;
            std::cout << TvCalcResultName(code) << ' ' << where << ' '
                      << vcl::FloatToStrF(calc.GetNumberNum(), vcl::ffGeneral, 17, 0) << '\n';
            return;
        }
        if (code != TvnOK) {
            allOk = false;
            Report(expr, Describe(expr, code, where));
            return;
        }
        // The component stops at the end of a complete expression; what follows is a
        // fault here unless it is only blanks.
        if (!opt.lenient && where >= 1 && where <= expr.size() &&
            expr.find_first_not_of(' ', where - 1) != std::string::npos) {
            allOk = false;
            Report(expr, {"unexpected text after the expression", expr.find_first_not_of(' ', where - 1) + 1});
            return;
        }
        if (!opt.haveFormat) {
            std::cout << Shortest(calc.GetNumberNum()) << '\n';
            return;
        }
        bool fits = true;
        calc.OnError = [&](vcl::TObject*, const std::string&, std::uint8_t) { fits = false; };
        const std::string text = calc.GetNumber();
        calc.OnError = nullptr;
        if (!fits) {
            allOk = false;
            Report(expr, Describe(expr, TvnFormatError, 1));
            return;
        }
        std::cout << text << '\n';
    };

    if (!opt.expressions.empty()) {
        for (const std::string& expr : opt.expressions)
            evaluate(expr);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos)
                continue;
            evaluate(line);
        }
    }
    std::cout.flush();
    return allOk ? 0 : 1;
}
