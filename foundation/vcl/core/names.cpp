// Colour and cursor names.
#include <charconv>
#include <cstdio>

#include "foundation/vcl/core/charsets.h"
#include "foundation/vcl/core/colornames.h"
#include "foundation/vcl/core/cursors.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

namespace {

// One row of a name table. The value is 64 bits wide so that colours with the top bit set can be
// held as positive numbers.
struct IdentEntry {
    std::int64_t value;
    const char* name;
};

// Top bit of a 32-bit colour, marking an index into the system colours instead of an RGB value.
// clBtnFace is kSys + 15, that is 0x8000000F.
constexpr std::int64_t kSys = 0x80000000LL;

// Plain colours hold red in the lowest byte and blue in the third: clRed is 0x0000FF and clBlue
// 0xFF0000. Entries must be in the unsigned form that norm32 produces, or ColorToIdent would not
// find them.
const IdentEntry kColors[] = {
    { 0x000000, "clBlack" },
    { 0x000080, "clMaroon" },
    { 0x008000, "clGreen" },
    { 0x008080, "clOlive" },
    { 0x800000, "clNavy" },
    { 0x800080, "clPurple" },
    { 0x808000, "clTeal" },
    { 0x808080, "clGray" },
    { 0xC0C0C0, "clSilver" },
    { 0x0000FF, "clRed" },
    { 0x00FF00, "clLime" },
    { 0x00FFFF, "clYellow" },
    { 0xFF0000, "clBlue" },
    { 0xFF00FF, "clFuchsia" },
    { 0xFFFF00, "clAqua" },
    { 0xFFFFFF, "clWhite" },
    { kSys + 0, "clScrollBar" },
    { kSys + 1, "clBackground" },
    { kSys + 2, "clActiveCaption" },
    { kSys + 3, "clInactiveCaption" },
    { kSys + 4, "clMenu" },
    { kSys + 5, "clWindow" },
    { kSys + 6, "clWindowFrame" },
    { kSys + 7, "clMenuText" },
    { kSys + 8, "clWindowText" },
    { kSys + 9, "clCaptionText" },
    { kSys + 10, "clActiveBorder" },
    { kSys + 11, "clInactiveBorder" },
    { kSys + 12, "clAppWorkSpace" },
    { kSys + 13, "clHighlight" },
    { kSys + 14, "clHighlightText" },
    { kSys + 15, "clBtnFace" },
    { kSys + 16, "clBtnShadow" },
    { kSys + 17, "clGrayText" },
    { kSys + 18, "clBtnText" },
    { kSys + 19, "clInactiveCaptionText" },
    { kSys + 20, "clBtnHighlight" },
    { kSys + 21, "cl3DDkShadow" },
    { kSys + 22, "cl3DLight" },
    { kSys + 23, "clInfoText" },
    { kSys + 24, "clInfoBk" },
    { 0x1FFFFFFF, "clNone" },
    { 0x20000000, "clDefault" },
};

// The lookup takes the first row that matches, so if two constants ever shared a value, the
// earlier name would be the one written.
const IdentEntry kCursors[] = {
    { crDefault, "crDefault" },
    { crNone, "crNone" },
    { crArrow, "crArrow" },
    { crCross, "crCross" },
    { crIBeam, "crIBeam" },
    { crSizeNESW, "crSizeNESW" },
    { crSizeNS, "crSizeNS" },
    { crSizeNWSE, "crSizeNWSE" },
    { crSizeWE, "crSizeWE" },
    { crUpArrow, "crUpArrow" },
    { crHourGlass, "crHourGlass" },
    { crDrag, "crDrag" },
    { crNoDrop, "crNoDrop" },
    { crHSplit, "crHSplit" },
    { crVSplit, "crVSplit" },
    { crMultiDrag, "crMultiDrag" },
    { crSQLWait, "crSQLWait" },
    { crNo, "crNo" },
    { crAppStart, "crAppStart" },
    { crHelp, "crHelp" },
    { crHandPoint, "crHandPoint" },
    { crSizeAll, "crSizeAll" },
};

// Only these values have names. Others in 0..255 are shown and read as plain numbers.
const IdentEntry kCharsets[] = {
    { 0, "ANSI_CHARSET" }, { 1, "DEFAULT_CHARSET" }, { 2, "SYMBOL_CHARSET" },
    { 77, "MAC_CHARSET" }, { 128, "SHIFTJIS_CHARSET" }, { 129, "HANGEUL_CHARSET" },
    { 130, "JOHAB_CHARSET" }, { 134, "GB2312_CHARSET" }, { 136, "CHINESEBIG5_CHARSET" },
    { 161, "GREEK_CHARSET" }, { 162, "TURKISH_CHARSET" }, { 163, "VIETNAMESE_CHARSET" },
    { 177, "HEBREW_CHARSET" }, { 178, "ARABIC_CHARSET" }, { 186, "BALTIC_CHARSET" },
    { 204, "RUSSIAN_CHARSET" }, { 222, "THAI_CHARSET" }, { 238, "EASTEUROPE_CHARSET" },
    { 255, "OEM_CHARSET" },
};

// Colours compare as 32-bit patterns: -2147483633 and 0x8000000F are both clBtnFace.
std::int64_t norm32(std::int64_t v)
{
    return std::int64_t(std::uint32_t(v));
}

// Linear search by value; the array size is deduced, so a new row needs no other change. On a miss
// ident keeps its old content and the result is false.
template <std::size_t N>
bool toIdent(const IdentEntry (&table)[N], std::int64_t v, std::string& ident)
{
    for (const IdentEntry& e : table)
        if (e.value == v) {
            ident = e.name;
            return true;
        }
    return false;
}

// The reverse lookup by name, ignoring case. On a miss v is left alone.
template <std::size_t N>
bool fromIdent(const IdentEntry (&table)[N], std::string_view name, std::int64_t& v)
{
    for (const IdentEntry& e : table)
        if (SameText(e.name, name)) {
            v = e.value;
            return true;
        }
    return false;
}

// Decimal or $hex, with an optional minus sign.
bool parseInt(std::string_view s, std::int64_t& v)
{
    bool neg = false;
    // The sign comes before the $, so "-$10" gives -16. "$-10" fails, because from_chars accepts
    // no minus for an unsigned type.
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
        base = 16;
        s.remove_prefix(1);
    }
    // Nothing is left after the sign or the $, as in "-" or "$".
    if (s.empty()) return false;
    std::uint64_t u = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), u, base);
    // The whole text must be digits of the base: "12px" stops early and is refused, as is a number
    // too large for 64 bits.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // A negative number may be one larger in magnitude than a positive one, which lets
    // -9223372036854775808 through.
    if (u > std::uint64_t(INT64_MAX) + (neg ? 1u : 0u)) return false;
    // Negating in unsigned arithmetic avoids signed overflow for that smallest value.
    v = neg ? std::int64_t(0 - u) : std::int64_t(u);
    return true;
}

} // namespace

// Accepts the signed and the unsigned form of a colour, since norm32 maps both to the form in the
// table.
bool ColorToIdent(std::int64_t color, std::string& ident)
{
    return toIdent(kColors, norm32(color), ident);
}

// Gives the table's unsigned form: clBtnFace yields 2147483663, not a negative number.
bool IdentToColor(std::string_view ident, std::int64_t& color)
{
    return fromIdent(kColors, ident, color);
}

// Same lookup for 32-bit storage, where the top bit becomes the sign: clBtnFace yields
// -2147483633. color changes only on success.
bool IdentToColor(std::string_view ident, std::int32_t& color)
{
    std::int64_t v = 0;
    if (!IdentToColor(ident, v)) return false;
    color = std::int32_t(std::uint32_t(v));
    return true;
}

// Falls back to eight hex digits, so 0x123456 gives "$00123456". StringToColor reads both forms
// back.
std::string ColorToString(std::int64_t color)
{
    std::string name;
    if (ColorToIdent(color, name)) return name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(std::uint32_t(color)));
    return buf;
}

std::int32_t StringToColor(std::string_view text)
{
    std::int64_t v = 0;
    std::string t = Trim(text);
    // The range covers signed and unsigned spellings of a 32-bit pattern, so "-2147483633" and
    // "$8000000F" give the same result. The name is tried first, and the error quotes the text
    // before trimming.
    if (IdentToColor(t, v) || (parseInt(t, v) && v >= INT32_MIN && v <= UINT32_MAX))
        return std::int32_t(std::uint32_t(v));
    throw EConvertError("'" + std::string(text) + "' is not a valid color value");
}

// Cursor numbers are compared as they are, without the 32-bit folding used for colours.
bool CursorToIdent(int cursor, std::string& ident)
{
    return toIdent(kCursors, cursor, ident);
}

bool IdentToCursor(std::string_view ident, int& cursor)
{
    std::int64_t v = 0;
    // The lookup goes through a 64-bit temporary, so cursor keeps its value when the name is
    // unknown.
    if (!fromIdent(kCursors, ident, v)) return false;
    cursor = int(v);
    return true;
}

// A number without a name is given in decimal, which StringToCursor accepts if it fits 16 bits.
std::string CursorToString(int cursor)
{
    std::string name;
    if (CursorToIdent(cursor, name)) return name;
    return std::to_string(cursor);
}

int StringToCursor(std::string_view text)
{
    int c = 0;
    std::int64_t v = 0;
    std::string t = Trim(text);
    if (IdentToCursor(t, c)) return c;
    // A numeric cursor must lie in -32768..32767; $hex is accepted too.
    if (parseInt(t, v) && v >= INT16_MIN && v <= INT16_MAX) return int(v);
    throw EConvertError("'" + std::string(text) + "' is not a valid cursor value");
}

bool CharsetToIdent(int charset, std::string& ident)
{
    return toIdent(kCharsets, charset, ident);
}

bool IdentToCharset(std::string_view ident, int& charset)
{
    std::int64_t v = 0;
    // As with cursors, charset is written only when the name is known.
    if (!fromIdent(kCharsets, ident, v)) return false;
    charset = int(v);
    return true;
}

std::string CharsetToString(int charset)
{
    std::string name;
    if (CharsetToIdent(charset, name)) return name;
    return std::to_string(charset);
}

int StringToCharset(std::string_view text)
{
    int c = 0;
    std::int64_t v = 0;
    std::string t = Trim(text);
    if (IdentToCharset(t, c)) return c;
    // A character set is a single byte, so 256 or -1 raises the error below, while any number in
    // 0..255 passes even without a name.
    if (parseInt(t, v) && v >= 0 && v <= 255) return int(v);
    throw EConvertError("'" + std::string(text) + "' is not a valid character set");
}

} // namespace vcl
