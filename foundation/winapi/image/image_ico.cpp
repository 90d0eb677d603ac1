// ICO and CUR decoding: the directory, then each entry as a DIB with an AND mask or as
// an embedded PNG.
#include <cstring>
#include <new>

#include "foundation/winapi/image/image_dib.h"

namespace gdi {
namespace {

// Turns an icon or cursor file into a list of images, one per directory entry and in directory
// order. After checking the 6-byte header and the 16-byte entries, it passes an entry's bytes to
// ReadPng if they start with the PNG signature and to dib::Decode otherwise. One bad entry fails
// the whole file. ReadIcoFile loads the bytes and calls ReadIco, which turns an allocation failure
// into an error return.
std::optional<std::vector<IconImage>> Decode(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    auto fail = [&](std::string msg) -> std::optional<std::vector<IconImage>> {
        if (error) *error = "ICO: " + msg;
        return std::nullopt;
    };
    // Little-endian readers without a bounds check: the size tests below must come before the
    // reads they cover.
    auto u16 = [&](std::size_t o) { return std::uint32_t(data[o] | (data[o + 1] << 8)); };
    auto u32 = [&](std::size_t o) { return u16(o) | (u16(o + 2) << 16); };

    if (data.size() < 6) return fail("file is too short for the icon directory");
    if (u16(0) != 0 || (u16(2) != 1 && u16(2) != 2)) return fail("not an icon or cursor file");
    const std::size_t count = u16(4);
    if (count == 0) return fail("icon file holds no images");
    // Three entries, for example, end at byte 54, the lowest offset image data may have.
    const std::size_t dirEnd = 6 + 16 * count;
    if (data.size() < dirEnd)
        return fail("icon directory of " + std::to_string(count) + " entries is truncated");

    static const std::uint8_t kPng[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<IconImage> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        const std::uint32_t bytes = u32(e + 8), offset = u32(e + 12);
        const std::string which = "image " + std::to_string(i + 1) + ": ";
        if (offset < dirEnd)
            return fail(which + "data at offset " + std::to_string(offset)
                + " overlaps the icon directory");
        // Testing offset first keeps the subtraction from wrapping, and no 32-bit sum can
        // overflow. In a 100-byte file, offset 90 leaves room for 10 bytes, so 11 are refused.
        if (offset > data.size() || bytes > data.size() - offset)
            return fail(which + "data at offset " + std::to_string(offset) + " of "
                + std::to_string(bytes) + " bytes lies outside the file");
        const auto entry = data.subspan(offset, bytes);
        IconImage icon;
        std::string msg;
        if (entry.size() >= 8 && std::memcmp(entry.data(), kPng, 8) == 0) {
            auto img = ReadPng(entry, &msg, limits);
            if (!img) return fail(which + msg);
            icon.png = true;
            icon.bitCount = img->bitDepth;
            icon.image = std::move(*img);
            // ReadPng returns opaque images with a zero top byte, which would mean fully
            // transparent once hasAlpha is set, so the pixels are made opaque first.
            if (!icon.image.hasAlpha) {
                for (auto& p : icon.image.pixels)
                    p |= 0xFF000000u;
                icon.image.hasAlpha = true;
            }
        } else {
            dib::Options opt;
            opt.icon = true;
            auto img = dib::Decode(entry, opt, limits, &msg);
            if (!img) return fail(which + msg);
            icon.bitCount = img->bitDepth;
            icon.image = std::move(*img);
        }
        // The size comes from the decoded image; the directory's own size fields are not
        // consulted.
        icon.width = icon.image.width;
        icon.height = icon.image.height;
        out.push_back(std::move(icon));
    }
    return out;
}

} // namespace

std::optional<std::vector<IconImage>> ReadIco(
    std::span<const std::uint8_t> data, std::string* error, const DecodeLimits& limits)
{
    try {
        return Decode(data, error, limits);
    } catch (const std::bad_alloc&) {
        if (error) *error = "ICO: out of memory";
        return std::nullopt;
    }
}

std::optional<std::vector<IconImage>> ReadIcoFile(
    const std::string& path, std::string* error, const DecodeLimits& limits)
{
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return std::nullopt;
    std::string msg;
    auto icons = ReadIco(*bytes, &msg, limits);
    // Only decoding errors get the path here, since ReadFileBytes has already put it in its own.
    if (!icons && error) *error = path + ": " + msg;
    return icons;
}

} // namespace gdi
