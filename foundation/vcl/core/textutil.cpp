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
        int d
            = int(static_cast<unsigned char>(up(a[i]))) - int(static_cast<unsigned char>(up(b[i])));
        if (d) return d;
    }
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

} // namespace vcl
