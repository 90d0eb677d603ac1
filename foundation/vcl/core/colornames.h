// Names of colours for form files and the object inspector: the sixteen plain named
// colours, the system colours (0x80000000 + index), clNone and clDefault.
// Colours are handled as their 32-bit values, so this works with any TColor type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

// "clRed" for 0x000000FF; false when the colour has no name.
bool ColorToIdent(std::int64_t color, std::string& ident);
// Case-insensitive; false for unknown names.
bool IdentToColor(std::string_view ident, std::int64_t& color);
// The same into a 32-bit TColor (system colours become negative, as TColor holds them).
bool IdentToColor(std::string_view ident, std::int32_t& color);
// The name where one exists, else "$" and eight hex digits ("$00C0C0C1").
std::string ColorToString(std::int64_t color);
// A name, a "$hex" or a decimal number; raises EConvertError otherwise.
std::int32_t StringToColor(std::string_view text);

} // namespace vcl
