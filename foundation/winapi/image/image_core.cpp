// The image value type, its conversions to and from surfaces, whole-file I/O and the
// format dispatch.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"

namespace gdi {

// Copies pixels between images and surfaces as 32-bit words, and moves whole files in and out of
// memory. Copies in both directions clear the top byte, so alpha does not survive a trip through a
// surface. The file functions signal failure by their return value and fill the error string only
// if the caller passed one, with the path at its start.
static_assert(DecodeLimits{}.maxBytes == std::size_t(kMaxSurfacePixels) * 4,
    "decoded images keep to the surface pixel budget");

// Negative sizes become 0. The pixel count uses the clamped members, so the class must declare
// width and height before pixels.
Image::Image(int w, int h, std::uint32_t fill)
    : width(w < 0 ? 0 : w)
    , height(h < 0 ? 0 : h)
    , pixels(std::size_t(width) * std::size_t(height), fill)
{
}

Image Image::FromSurface(const Surface& s)
{
    Image img(s.width, s.height);
    for (int y = 0; y < s.height; ++y) {
        const std::uint32_t* row = s.Row(y);
        std::uint32_t* dst = &img.pixels[std::size_t(y) * std::size_t(s.width)];
        for (int x = 0; x < s.width; ++x)
            dst[x] = row[x] & 0x00FFFFFFu;
    }
    return img;
}

std::unique_ptr<Surface> Image::ToSurface() const
{
    auto s = Surface::Create(width, height);
    if (s)
        CopyTo(*s);
    return s;
}

void Image::CopyTo(Surface& s, int x, int y) const
{
    // Clips the target to the surface; the sums are taken in long long so a large x plus the width
    // cannot overflow. With x = -3, width 10 and a surface 5 wide, columns 0 to 4 receive source
    // columns 3 to 7.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = int(std::min<long long>(s.width, (long long)x + width));
    const int y1 = int(std::min<long long>(s.height, (long long)y + height));
    if (x0 >= x1 || y0 >= y1) return;
    for (int dy = y0; dy < y1; ++dy) {
        const std::uint32_t* src = &pixels[std::size_t(dy - y) * std::size_t(width)];
        std::uint32_t* dst = s.Row(dy);
        for (int dx = x0; dx < x1; ++dx)
            dst[dx] = src[dx - x] & 0x00FFFFFFu;
    }
    s.MarkDirty(RECT { x0, y0, x1, y1 });
}

namespace {

void SetError(std::string* error, std::string msg)
{
    if (error) *error = std::move(msg);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(
    const std::string& path, std::string* error, std::size_t maxBytes)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        SetError(error, path + ": cannot open: " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    for (;;) {
        std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        if (n == 0) break;
        // Tested before the append, so data never exceeds maxBytes; a file of exactly that size
        // passes.
        if (data.size() + n > maxBytes) {
            SetError(error, path + ": file larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        data.insert(data.end(), buf, buf + n);
    }
    // fread returns 0 at the end of the file and on an error alike; without this test a partial
    // read would pass for the whole file.
    if (std::ferror(f.get())) {
        SetError(error, path + ": read error: " + std::strerror(errno));
        return std::nullopt;
    }
    return data;
}

bool WriteFileBytes(const std::string& path, std::span<const std::uint8_t> data, std::string* error)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        SetError(error, path + ": cannot create: " + std::strerror(errno));
        return false;
    }
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f.get()) != data.size()) {
        SetError(error, path + ": write error: " + std::strerror(errno));
        return false;
    }
    // Closed by hand because fclose flushes buffered bytes and can be the first call to report a
    // failed write; release keeps FileCloser from closing twice.
    std::FILE* raw = f.release();
    if (std::fclose(raw) != 0) {
        SetError(error, path + ": write error: " + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace gdi
