// Random text never crashes the calculator, and the reported position stays within
// 1..255; random templates either format or raise EConvertError, and a failing number
// template leaves the result code as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/vcalc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TvCalc calc(nullptr);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A first byte of '#' makes the rest a template for the general formatter.
    if (!text.empty() && text[0] == '#') {
        try {
            vcl::Format(text.substr(1), {-7, 2.5L, "text", 'c', 40u});
        } catch (const vcl::EConvertError&) {
        }
        return 0;
    }
    // A first byte of '%' makes the rest a number template instead of an expression.
    if (!text.empty() && text[0] == '%') {
        calc.SetFormatLine(text);
        const TvCalcResult before = calc.GetCalcResult();
        calc.GetNumber();
        if (calc.GetCalcResult() != before)
            std::abort();
        calc.SetFormatLine("");
        return 0;
    }
    calc.OnFindUserFunc = [](vcl::TObject*, const std::string& name) { return name.size() > 3 && name[0] == 'U'; };
    calc.OnUserFunc = [](vcl::TObject*, const std::string& name, Extended x) -> Extended {
        if (name == "UFAIL")
            throw std::runtime_error("handler failed");
        return x * 3;
    };
    calc.SetCalcLine(text);
    const int where = calc.GetWhereIsLastError();
    if (where < 1 || where > 255)
        std::abort();
    if (calc.GetCalcResult() > TvnOverFlow)
        std::abort();
    calc.GetNumber();
    calc.GetReg(9);
    return 0;
}
