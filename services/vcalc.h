// TvCalc: evaluates an arithmetic expression when CalcLine is assigned, keeps the last
// nine results in registers A, B, C, D, F, G, H, I, J, formats results through the
// checked formatter and reports faults as a result code plus a character position.
//
// Grammar (blanks, code 32 only, are skipped before every operator test and at the
// start of every factor; a letter is A..Z after upper-casing a..z):
//   expression := ["-"] term { ("+" | "-") term }      a leading "-" starts from 0
//   term       := factor { ("*" | "/" | "^") factor }  one precedence, left to right
//   factor     := "(" expression ")" | name [ "(" expression ")" ] | number
//   number     := digits [ ("." | ",") digits ]        at least one digit
//   name       := letter { letter | "_" }              only the first ten count
// Every factor is rounded to double; sums and products are carried in Extended.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/util/vmath.h"

VCL_ENUM(TvCalcResult, TvnOK, TvnNumberMissing, TvnFunctionMissing, TvnLeftPar, TvnRightPar, TvnDivZero,
         TvnOverFlow, TvnFormatError);

VCL_ENUM(FuncFunc, vA, vB, vC, vD, vF, vG, vH, vI, vJ, vPI, vE, vExp, vSin, vCos, vArcTan, vAbs, vFrac,
         vArcSin, vArcCos, vLN, vLog, vSQR, vSQRT, vRound, vTrunc, vCeiling, vFloor, vRandom, vUser);

// The built-in names, indexed by FuncFunc (vUser has none).
extern const std::array<std::string_view, 28> TvCalcNames;

// The name of a result code, "TvnOK" ... "TvnFormatError".
std::string_view TvCalcResultName(TvCalcResult code);

using TCalcErrorEvent =
    std::function<void(vcl::TObject* Sender, const std::string& CalcLine, std::uint8_t Where)>;
using TFindUserFunc = std::function<bool(vcl::TObject* Sender, const std::string& FuncName)>;
using TUserFunc = std::function<Extended(vcl::TObject* Sender, const std::string& FuncName, Extended FuncValue)>;

class TvCalc : public vcl::TComponent {
    VCL_CLASS(TvCalc, vcl::TComponent)
public:
    static constexpr std::size_t kMaxLine = 254;
    static constexpr std::size_t kMaxName = 10;

    explicit TvCalc(vcl::TComponent* AOwner);

    // Asked for a name that is not built in (upper case, at most ten letters); true
    // makes it an application function.
    VCL_EVENT(TFindUserFunc, OnFindUserFunc);
    // The value of an application function for its evaluated argument.
    VCL_EVENT(TUserFunc, OnUserFunc);
    VCL_PROPERTY(bool, PushResult, FPushResult, SetPushResult, vcl::Default(true));
    // Read-only values are published with setters that discard what they are given.
    VCL_PROPERTY(TvCalcResult, CalcResult, GetCalcResult, SetCalcResult);
    VCL_PROPERTY(std::uint8_t, WhereIsLastError, GetWhereIsLastError, SetWhereIsLastError);
    VCL_PROPERTY(std::string, CalcLine, GetCalcLine, SetCalcLine, vcl::NoDefault());
    VCL_PROPERTY(std::string, FormatLine, FFormatLine, SetFormatLine);
    VCL_PROPERTY(std::string, Number, GetNumber, SetNumber, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterA, GetRegText<1>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterB, GetRegText<2>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterC, GetRegText<3>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterD, GetRegText<4>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterF, GetRegText<5>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterG, GetRegText<6>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterH, GetRegText<7>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterI, GetRegText<8>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(std::string, RegisterJ, GetRegText<9>, SetRegText, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterANum, GetRegValue<1>, SetRegValue<1>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterBNum, GetRegValue<2>, SetRegValue<2>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterCNum, GetRegValue<3>, SetRegValue<3>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterDNum, GetRegValue<4>, SetRegValue<4>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterFNum, GetRegValue<5>, SetRegValue<5>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterGNum, GetRegValue<6>, SetRegValue<6>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterHNum, GetRegValue<7>, SetRegValue<7>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterINum, GetRegValue<8>, SetRegValue<8>, vcl::NoDefault());
    VCL_PROPERTY(Extended, RegisterJNum, GetRegValue<9>, SetRegValue<9>, vcl::NoDefault());
    VCL_PROPERTY(Extended, NumberNum, GetNumberNum, SetNumberNum, vcl::NoDefault());
    // After an evaluation that did not give TvnOK (the text and the position), and when
    // a formatted read fails (the template and 0).
    VCL_EVENT(TCalcErrorEvent, OnError);
    VCL_EVENT(vcl::TNotifyEvent, OnOK);

public:
    bool GetPushResult() const { return FPushResult; }
    void SetPushResult(bool value) { FPushResult = value; }
    TvCalcResult GetCalcResult() const { return FCalcResult; }
    void SetCalcResult(TvCalcResult) {}
    // The scan position after the last evaluation, 1-based; past 255 it reads 255.
    std::uint8_t GetWhereIsLastError() const;
    void SetWhereIsLastError(std::uint8_t) {}
    std::string GetCalcLine() const;
    // Stores at most the first 254 characters (an empty text as "0") and evaluates.
    void SetCalcLine(std::string_view value);
    const std::string& GetFormatLine() const { return FFormatLine; }
    void SetFormatLine(std::string_view value) { FFormatLine = value; }
    // The number formatted with FormatLine ("%e" when empty). A template other than
    // text with e, f, g, n or m directives (optional width and precision) gives an
    // empty text and OnError with Where = 0; CalcResult is left as it was.
    std::string GetNumber();
    void SetNumber(const std::string&) {}
    Extended GetNumberNum() const { return FNumber; }
    void SetNumberNum(Extended) {}
    // Registers 1..9 (A, B, C, D, F, G, H, I, J); other indexes read 0 and are ignored.
    std::string GetReg(int index);
    Extended GetRegNum(int index) const;
    void SetRegNum(int index, Extended value);
    // The last name read, upper case, at most ten characters.
    const std::string& FuncName() const { return FFuncName; }

private:
    template <int I>
    std::string GetRegText()
    {
        return GetReg(I);
    }
    void SetRegText(const std::string&) {}
    template <int I>
    Extended GetRegValue() const
    {
        return GetRegNum(I);
    }
    template <int I>
    void SetRegValue(Extended value)
    {
        SetRegNum(I, value);
    }

    char Ch() const
    {
        return FPos <= static_cast<int>(FText.size()) ? FText[static_cast<std::size_t>(FPos - 1)] : '\r';
    }
    void Consume() { ++FPos; }
    char NaesteTegn();
    Extended Udtryk();
    Extended Led();
    Extended Faktor();
    Extended Parantes();
    Extended Tal();
    int FuncNr();
    Extended Apply(int nr, Extended x, const std::string& name);
    // Records a fault unless an earlier one stands: the first fault is the one reported.
    void Fault(TvCalcResult code);
    std::string FormatValue(Extended value);

    std::string FText;  // the expression followed by the end marker '\r'
    int FPos = 1;
    TvCalcResult FCalcResult = TvnOK;
    Extended FNumber = 0;
    std::array<Extended, 9> FRegisters{};
    bool FPushResult = true;
    std::string FFormatLine;
    std::string FFuncName;
};
