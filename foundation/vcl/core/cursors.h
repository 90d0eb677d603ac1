// TCursor: a cursor number, negative for the standard shapes. Applications may use
// positive numbers of their own; the standard ones have names for form files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

enum TCursor : std::int16_t {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
    crSize = crSizeAll,
};

// The name of a standard cursor ("crDrag"); false for other numbers.
bool CursorToIdent(int cursor, std::string& ident);
// Case-insensitive; false for unknown names.
bool IdentToCursor(std::string_view ident, int& cursor);
// The name where one exists, else the number.
std::string CursorToString(int cursor);
// A name or a decimal number; raises EConvertError otherwise.
int StringToCursor(std::string_view text);

} // namespace vcl
