// Fuzz target for the PNG decoder. Each input is decoded as it is and again with its
// chunk CRCs repaired, so mutations reach past libpng's checksum test.
#include "tests/fuzz/image_fuzz_common.h"

namespace {

std::uint32_t Crc(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
}

void Decode(std::span<const std::uint8_t> in)
{
    std::string err;
    if (auto img = gdi::ReadPng(in, &err, imgfuzz::kLimits))
        imgfuzz::RoundTrip(*img);
    else
        imgfuzz::Check(!err.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Decode(std::span<const std::uint8_t>(data, size));
    std::vector<std::uint8_t> fixed(data, data + size);
    std::size_t pos = 8;
    while (fixed.size() >= pos + 12) {
        const std::size_t len = (std::size_t(fixed[pos]) << 24)
            | (std::size_t(fixed[pos + 1]) << 16) | (std::size_t(fixed[pos + 2]) << 8)
            | fixed[pos + 3];
        if (len > fixed.size() - pos - 12) break;
        const std::uint32_t c = Crc(&fixed[pos + 4], len + 4);
        for (int i = 0; i < 4; ++i)
            fixed[pos + 8 + len + std::size_t(i)] = std::uint8_t(c >> (24 - 8 * i));
        pos += 12 + len;
    }
    Decode(fixed);
    return 0;
}
