// Small text helpers shared by the framework: ASCII case-insensitive comparison (the
// rule for identifiers in form files), identifier checks, trimming and UTF-8.
#pragma once

#include <cstddef>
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

// Strings are UTF-8. Appends the encoding of a code point (at most U+10FFFF, not a
// surrogate; others are not appended and give false).
bool AppendUtf8(std::string& out, char32_t cp);
// Decodes the sequence at s[i] and moves i past it; false, with i unchanged, when the
// bytes there are not a valid shortest-form sequence.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& cp);
bool IsValidUtf8(std::string_view s);
// The character a Windows-1252 byte stands for (the five undefined bytes keep their value).
char32_t Cp1252ToUnicode(unsigned char b);

} // namespace vcl
