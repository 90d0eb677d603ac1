// Reading an image of any supported format, recognised by its signature.
#include <cstring>

#include "foundation/winapi/image/image.h"

namespace gdi {
namespace {

// A null error pointer means the caller wants no message, so the text is dropped.
void SetError(std::string* error, std::string msg)
{
    if (error) *error = std::move(msg);
}

} // namespace

std::optional<Image> ReadImage(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    static const std::uint8_t kPng[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0)
        return ReadPng(data, error, limits);
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return ReadBmp(data, error, limits);
    // An icon directory starts with a zero word, then type 1 for icons or 2 for cursors, both
    // little-endian.
    if (data.size() >= 4 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2)
        && data[3] == 0) {
        auto icons = ReadIco(data, error, limits);
        // ReadIco was given the same error pointer, so only the empty list below needs a message
        // of its own.
        if (!icons) return std::nullopt;
        if (icons->empty()) {
            SetError(error, "icon file holds no images");
            return std::nullopt;
        }
        return std::move(icons->front().image);
    }
    SetError(error, "unknown image format (not BMP, PNG or ICO)");
    return std::nullopt;
}

std::optional<Image> ReadImageFile(
    const std::string& path, std::string* error, const DecodeLimits& limits)
{
    // ReadFileBytes reports straight to the caller, while decoder messages go through msg first so
    // that the path can be put in front.
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    std::string msg;
    auto img = ReadImage(*bytes, &msg, limits);
    if (!img) SetError(error, path + ": " + msg);
    return img;
}

} // namespace gdi
