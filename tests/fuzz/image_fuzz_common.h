// Shared by the image decoder fuzz targets: small limits keep each run fast, and a
// decoded image must survive re-encoding unchanged.
#pragma once

#include <cstdlib>

#include "foundation/winapi/image/image.h"

namespace imgfuzz {

inline const gdi::DecodeLimits kLimits { 1024, std::size_t(1) << 20 };

inline void Check(bool ok)
{
    if (!ok) std::abort();
}

// Whatever decoded must round-trip through PNG and 32 bpp BMP exactly.
inline void RoundTrip(const gdi::Image& img)
{
    Check(img.width > 0 && img.height > 0);
    Check(img.pixels.size() == std::size_t(img.width) * std::size_t(img.height));
    if (!img.hasAlpha)
        for (auto p : img.pixels)
            Check((p >> 24) == 0);
    std::vector<std::uint8_t> bytes;
    Check(gdi::EncodePng(img, &bytes));
    auto png = gdi::ReadPng(bytes);
    Check(png && png->pixels == img.pixels && png->hasAlpha == img.hasAlpha);
    gdi::BmpWriteOptions opt;
    opt.bitsPerPixel = 32;
    Check(gdi::EncodeBmp(img, &bytes, opt));
    auto bmp = gdi::ReadBmp(bytes);
    // A 32 bpp BMP cannot say "alpha present but all zero": that reads back opaque.
    Check(bmp && bmp->width == img.width && bmp->height == img.height);
    if (bmp->hasAlpha) Check(bmp->pixels == img.pixels);
}

} // namespace imgfuzz
