// Names of font character sets for form files and the object inspector
// (DEFAULT_CHARSET for 1, ANSI_CHARSET for 0, ...).
#pragma once

#include <string>
#include <string_view>

namespace vcl {

// "DEFAULT_CHARSET" for 1; false when the value has no name.
bool CharsetToIdent(int charset, std::string& ident);
// Case-insensitive; false for unknown names.
bool IdentToCharset(std::string_view ident, int& charset);
// The name where one exists, else the number.
std::string CharsetToString(int charset);
// A name or a number 0..255; raises EConvertError otherwise.
int StringToCharset(std::string_view text);

}  // namespace vcl
