/*
 * Works on raw bytes with no locale and no shared state. Case folding touches ASCII letters only,
 * so multi-byte UTF-8 sequences pass through unchanged and lengths never alter. AppendUtf8 encodes
 * one code point and NextUtf8 decodes one, with the same limits on both sides; IsValidUtf8 is a
 * loop over NextUtf8. Trimming and case conversion return new strings and leave the argument
 * alone.
 */
#include "foundation/vcl/core/textutil.h"

namespace vcl {

namespace {
char up(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
char low(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}
bool blank(char c)
{
    // Without the cast, a signed char would make bytes from 0x80 up negative, and trimming would
    // eat UTF-8 text.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

int CompareText(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Folding up rather than down decides where '_' sorts: "a_" against "ab" gives 95 - 66 =
        // 29, so the underscore comes after letters.
        int d
            = int(static_cast<unsigned char>(up(a[i]))) - int(static_cast<unsigned char>(up(b[i])));
        if (d) return d;
    }
    // With an equal common part, the shorter text sorts first.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareStr(std::string_view a, std::string_view b)
{
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = up(c);
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = low(c);
    return r;
}

std::string TrimLeft(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && blank(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    return TrimRight(TrimLeft(s));
}

bool IsValidIdent(std::string_view s)
{
    if (s.empty()) return false;
    auto alpha
        = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(s[0])) return false;
    for (char c : s.substr(1))
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

bool AppendUtf8(std::string& out, char32_t cp)
{
    // Tested before any byte is written, so a refused code point leaves out untouched.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 0x2, 0x02 and 0x2C, giving the bytes E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return true;
}

bool NextUtf8(std::string_view s, std::size_t& i, char32_t& cp)
{
    if (i >= s.size()) return false;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    }
    std::size_t n = 0;
    // least is the smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t v = 0, least = 0;
    if ((b & 0xE0) == 0xC0)
        n = 1, v = b & 0x1F, least = 0x80;
    else if ((b & 0xF0) == 0xE0)
        n = 2, v = b & 0x0F, least = 0x800;
    else if ((b & 0xF8) == 0xF0)
        n = 3, v = b & 0x07, least = 0x10000;
    else
        return false;
    // The last continuation byte is at i + n, so a sequence cut off by the end of the text fails
    // here before being read.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        v = (v << 6) | (byte(i + k) & 0x3F);
    }
    if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    cp = v;
    i += n + 1;
    return true;
}

bool IsValidUtf8(std::string_view s)
{
    char32_t cp = 0;
    // No increment here: NextUtf8 moves i forward on success. Empty text is valid.
    for (std::size_t i = 0; i < s.size();)
        if (!NextUtf8(s, i, cp)) return false;
    return true;
}

char32_t Cp1252ToUnicode(unsigned char b)
{
    static const char16_t high[32]
        = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
              0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };
    // Only 0x80 to 0x9F need the table: 0x80 gives entry 0, U+20AC, while 0xE9 stays U+00E9.
    return b >= 0x80 && b < 0xA0 ? char32_t(high[b - 0x80]) : char32_t(b);
}

} // namespace vcl
