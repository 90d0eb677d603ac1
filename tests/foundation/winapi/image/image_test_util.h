// Byte builders for hand-written image files in the codec tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace imgtest {

// Builds image files byte by byte for the codec tests. Each append method adds to one growing
// vector and returns the same object, so a chain of calls reads in file order. InfoHeader starts a
// DIB, a colour table can be chained onto it, and BmpFile puts the file header in front and the
// pixels behind.
struct Bytes {
    std::vector<std::uint8_t> v;

    Bytes& u8(std::uint32_t x)
    {
        v.push_back(std::uint8_t(x));
        return *this;
    }
    // Low byte first: u8 keeps the low 8 bits, so 0x1234 is stored as 34 12.
    Bytes& u16(std::uint32_t x) { return u8(x).u8(x >> 8); }
    Bytes& u32(std::uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
    Bytes& raw(std::initializer_list<std::uint8_t> b)
    {
        v.insert(v.end(), b);
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& b)
    {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    Bytes& zeros(std::size_t n)
    {
        v.insert(v.end(), n, 0);
        return *this;
    }
    std::size_t size() const { return v.size(); }
};

// A 40-byte (or longer, zero-padded) info header.
inline Bytes InfoHeader(std::int32_t w, std::int32_t h, int bpp, std::uint32_t comp = 0,
    std::uint32_t clrUsed = 0, std::uint32_t size = 40)
{
    Bytes b;
    b.u32(size)
        .u32(std::uint32_t(w))
        .u32(std::uint32_t(h))
        .u16(1)
        .u16(std::uint32_t(bpp))
        .u32(comp);
    b.u32(0).u32(2835).u32(2835).u32(clrUsed).u32(0);
    if (size > 40) b.zeros(size - 40);
    return b;
}

// The 14-byte file header followed by the DIB; the pixel offset is 14 + dibHeaderBytes
// unless given.
inline std::vector<std::uint8_t> BmpFile(
    const Bytes& headerAndTable, const Bytes& pixels, std::int64_t offBits = -1)
{
    Bytes f;
    // A 40-byte header without a table gives 14 + 40 = 54.
    const std::uint32_t off
        = offBits < 0 ? std::uint32_t(14 + headerAndTable.size()) : std::uint32_t(offBits);
    f.u8('B')
        .u8('M')
        .u32(std::uint32_t(14 + headerAndTable.size() + pixels.size()))
        .u32(0)
        .u32(off);
    f.raw(headerAndTable.v).raw(pixels.v);
    return f.v;
}

inline std::vector<std::uint8_t> Concat(const Bytes& a, const Bytes& b)
{
    std::vector<std::uint8_t> r = a.v;
    r.insert(r.end(), b.v.begin(), b.v.end());
    return r;
}

} // namespace imgtest
