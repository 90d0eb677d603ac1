// TvResBitmap and the look-up of the library's bitmap resources.
#include <algorithm>
#include <cctype>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvResBitmap);

namespace {

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t o)
{
    if (o + 4 > d.size())
        return 0;
    return std::uint32_t(d[o]) | (std::uint32_t(d[o + 1]) << 8) | (std::uint32_t(d[o + 2]) << 16)
        | (std::uint32_t(d[o + 3]) << 24);
}
std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t o)
{
    if (o + 2 > d.size())
        return 0;
    return std::uint32_t(d[o]) | (std::uint32_t(d[o + 1]) << 8);
}
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back(std::uint8_t(v >> (8 * i)));
}

bool SameName(const std::string& a, const char* b)
{
    const std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const VnBitmapResource* VnFindBitmapResource(const std::string& name)
{
    for (const VnBitmapResource& r : VnBitmapResources())
        if (SameName(name, r.name))
            return &r;
    return nullptr;
}

std::vector<std::uint8_t> VnBitmapFileOfResource(std::span<const std::uint8_t> resource)
{
    // The pixels follow the info header, the masks of a 40-byte BI_BITFIELDS header
    // and the colour table; a malformed header only gives a wrong offset, which the
    // reader then rejects.
    const std::uint64_t headerSize = U32(resource, 0);
    std::uint64_t table = 0;
    if (headerSize == 12) {
        const std::uint32_t bpp = U16(resource, 10);
        table = bpp <= 8 ? (std::uint64_t(1) << bpp) * 3 : 0;
    } else {
        const std::uint32_t bpp = U16(resource, 14), compression = U32(resource, 16);
        const std::uint64_t used = U32(resource, 32);
        const std::uint64_t colours = used ? used : (bpp <= 8 ? std::uint64_t(1) << bpp : 0);
        table = colours * 4;
        if (headerSize == 40 && compression == 3)
            table += 12;
        else if (headerSize == 40 && compression == 6)
            table += 16;
    }
    const std::uint64_t offset = std::min<std::uint64_t>(14 + headerSize + table, 0xFFFFFFFFu);
    const std::uint64_t size = std::min<std::uint64_t>(14 + std::uint64_t(resource.size()), 0xFFFFFFFFu);
    std::vector<std::uint8_t> file;
    file.reserve(resource.size() + 14);
    file.push_back('B');
    file.push_back('M');
    Put32(file, std::uint32_t(size));
    Put32(file, 0);   // the two reserved words
    Put32(file, std::uint32_t(offset));
    file.insert(file.end(), resource.begin(), resource.end());
    return file;
}

TvResBitmap::TvResBitmap(const char* ResName)
{
    const std::string name = ResName ? ResName : "";
    const VnBitmapResource* r = VnFindBitmapResource(name);
    if (!r)
        throw EResNotFound("Resource " + name + " not found");
    LoadFromBytes(VnBitmapFileOfResource(r->bytes));
}
