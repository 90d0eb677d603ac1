// Evaluations per second: TvCalc (assigning CalcLine) against muparser (SetExpr + Eval,
// so both parse every time), on one set of expressions that mean the same in both
// grammars. Prints both rates and their ratio.
#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "services/vcalc.h"

namespace {

const char* const kExpressions[] = {
    "1+2",
    "2*3+4*5",
    "(1+2)*(3+4)",
    "10/4-1.5",
    "sin(0.5)+cos(0.5)",
    "sqrt(2)*sqrt(8)",
    "abs(3-10)*2",
    "exp(1.5)/2",
    "((((1+2)+3)+4)+5)",
    "1.25*4+0.75/3",
    "sin(cos(0.3))",
    "sqrt(16)+sqrt(25)+sqrt(36)",
    "100-99+98-97+96-95",
    "3.14159*2.5*2.5",
    "exp(0.1)*exp(0.2)",
    "(2+3)*(4+5)/(6+7)",
    "abs(sin(2))+abs(cos(2))",
    "1/3+1/6+1/9",
    "ln(2.5)+12345.678*0.001",
    "sqrt(abs(1-5)*4)",
};
constexpr int kCount = sizeof kExpressions / sizeof kExpressions[0];

using Clock = std::chrono::steady_clock;

// Evaluations per second of one timed round.
template <typename F>
double Rate(F&& evalAll, int passes)
{
    const auto start = Clock::now();
    for (int p = 0; p < passes; ++p)
        evalAll();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return passes * kCount / seconds;
}

}  // namespace

int main()
{
    TvCalc calc(nullptr);
    mu::Parser parser;
    double sink = 0;

    // Both sides must agree before they are timed.
    for (const char* e : kExpressions) {
        calc.SetCalcLine(e);
        parser.SetExpr(e);
        const double ours = static_cast<double>(calc.GetNumberNum());
        const double theirs = parser.Eval();
        if (calc.GetCalcResult() != TvnOK || std::fabs(ours - theirs) > 1e-12 * std::max(1.0, std::fabs(theirs))) {
            std::printf("vcalc_bench: '%s' differs: %.17g against %.17g\n", e, ours, theirs);
            return 1;
        }
    }

    const auto ours = [&] {
        for (const char* e : kExpressions) {
            calc.SetCalcLine(e);
            sink += static_cast<double>(calc.GetNumberNum());
        }
    };
    const auto theirs = [&] {
        for (const char* e : kExpressions) {
            parser.SetExpr(e);
            sink += parser.Eval();
        }
    };
    // Rounds alternate so that both sides see the same machine load; the best counts.
    double ourRate = 0, theirRate = 0;
    for (int round = 0; round < 7; ++round) {
        ourRate = std::max(ourRate, Rate(ours, 2000));
        theirRate = std::max(theirRate, Rate(theirs, 200));
    }

    std::printf("TvCalc    %12.0f evaluations/s\n", ourRate);
    std::printf("muparser  %12.0f evaluations/s\n", theirRate);
    std::printf("ratio     %12.2f (TvCalc / muparser)\n", ourRate / theirRate);
    return sink == 0.123456789 ? 2 : 0;
}
