// Small text helpers shared by the framework: ASCII case-insensitive comparison (the
// rule for identifiers in form files), identifier checks and trimming.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// Case-insensitive for a-z only, as identifiers are compared.
bool SameText(std::string_view a, std::string_view b);
// <0, 0, >0, comparing upper-cased a-z.
int CompareText(std::string_view a, std::string_view b);
int CompareStr(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// A letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view s);

} // namespace vcl
