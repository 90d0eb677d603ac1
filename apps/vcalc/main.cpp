// vcalc: evaluates expressions with one TvCalc, so the registers carry over.
//   vcalc [--format TEMPLATE] [--raw] [--no-push] [--] [EXPR...]
// Without expressions it reads one per line from standard input. Each expression gives
// one line: the formatted number, or with --raw the result code, the position and the
// value with 17 significant digits. Exit status 0 if every expression was TvnOK,
// 1 otherwise, 2 for bad options.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "services/vcalc.h"

namespace {

// Reads the options into an Options, then runs every expression through a single TvCalc. For each
// one, the evaluate lambda sets the line, asks for the result code and then reads the number or
// the error position. A failed expression does not stop the run: it only clears allOk, which
// decides the exit status at the end. A template is tried out before the first expression, so one
// that does not fit ends the program before any result is printed.
constexpr const char* kUsage =
    "usage: vcalc [--format TEMPLATE] [--raw] [--no-push] [--] [EXPR...]\n"
    "  Evaluates each EXPR in turn (or each line of standard input) and prints one line\n"
    "  per expression. --format sets the number template (e, f, g, n, m directives),\n"
    "  --raw prints result code, position and value, --no-push keeps the registers.\n";

// Writes to standard error so that standard output carries results only, and returns 2 so that
// main can leave with "return BadOption(...)".
int BadOption(const std::string& why)
{
    std::cerr << "vcalc: " << why << "\n" << kUsage;
    return 2;
}

struct Options {
    bool raw = false;
    bool push = true;
    // Tells an empty template given as "--format=" from no --format at all; only the former
    // reaches SetFormatLine.
    bool haveFormat = false;
    std::string format;
    std::vector<std::string> expressions;
};

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Expressions may start with one "-"; options start with two.
        if (optionsDone || arg.size() < 2 || arg.substr(0, 2) != "--") {
            // Takes "-3+5", a lone "-", an empty argument and everything after "--", so "vcalc --
            // --2" evaluates "--2".
            opt.expressions.emplace_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--raw") {
            opt.raw = true;
        } else if (arg == "--no-push") {
            opt.push = false;
        } else if (arg == "--format") {
            if (i + 1 >= argc)
                return BadOption("--format needs a template");
            // The ++i consumes the template, so the loop does not read it again; even "--raw" in
            // this place is taken as the template.
            opt.format = argv[++i];
            opt.haveFormat = true;
        } else if (arg.substr(0, 9) == "--format=") {
            // 9 is the length of "--format=", so "--format=%f" leaves "%f".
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
        // The returned text is dropped; the call is there to make the template format a number, so
        // that OnError can clear fits.
        calc.GetNumber();
        if (!fits)
            return BadOption("the template '" + opt.format +
                             "' does not fit one number (use e, f, g, n or m with width and precision)");
    }
    // The handler refers to fits, which ended with the block above, so it has to be gone before an
    // expression can raise an error.
    calc.OnError = nullptr;

    bool allOk = true;
    const auto evaluate = [&](const std::string& expr) {
        calc.SetCalcLine(expr);
        const TvCalcResult code = calc.GetCalcResult();
        if (code != TvnOK)
            allOk = false;
        if (opt.raw) {
            std::cout << TvCalcResultName(code) << ' ' << static_cast<int>(calc.GetWhereIsLastError()) << ' '
                      << vcl::FloatToStrF(calc.GetNumberNum(), vcl::ffGeneral, 17, 0) << '\n';
        } else {
            // A failed expression still prints its line here, which keeps output lines in step
            // with the inputs; the diagnosis goes to standard error.
            std::cout << calc.GetNumber() << '\n';
            if (code != TvnOK)
                std::cerr << "vcalc: " << TvCalcResultName(code) << " at position "
                          << static_cast<int>(calc.GetWhereIsLastError()) << " in '" << calc.GetCalcLine()
                          << "'\n";
        }
    };

    if (!opt.expressions.empty()) {
        for (const std::string& expr : opt.expressions)
            evaluate(expr);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            // getline removes only the "\n", so a line ending in CR LF arrives as "1+2\r". The
            // empty() test comes first because back() needs at least one character.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            evaluate(line);
        }
    }
    std::cout.flush();
    return allOk ? 0 : 1;
}
