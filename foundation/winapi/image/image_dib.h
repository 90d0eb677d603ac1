// Shared by the BMP and ICO codecs: decoding a device-independent bitmap that starts at
// its info header. Internal to vn_image.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "foundation/winapi/image/image.h"

namespace gdi::dib {

struct Options {
    // Where the pixels start, counted from the info header; nullopt: right after the
    // colour table (and the masks of a 40-byte BI_BITFIELDS header).
    std::optional<std::size_t> pixelOffset;
    // Icon entry: the header's height counts the colour image and the 1 bpp AND mask
    // that follows it; the mask is applied and the result always has alpha.
    bool icon = false;
};

std::optional<Image> Decode(std::span<const std::uint8_t> dib, const Options& opt,
    const DecodeLimits& limits, std::string* error);

} // namespace gdi::dib
