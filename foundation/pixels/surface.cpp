/*
 * Creates surfaces that own their pixel memory and brings pixels to the colours a low bit depth
 * can hold. Surface::MarkDirty hands a changed area to KeepDepth, which sends its pixels through a
 * DepthMapper to PixelDepth::Map. Map then either searches the colour table with Nearest or cuts
 * the channels to five bits.
 */
#include "foundation/pixels/surface.h"

#include <new>

namespace pixels {

std::unique_ptr<Surface> Surface::Create(int w, int h, bool mono)
{
    return Create(w, h, mono, 0xFFFFFFu);
}

std::unique_ptr<Surface> Surface::Create(int w, int h, bool mono, std::uint32_t fill)
{
    auto s = std::make_unique<Surface>();
    // A negative size gives an empty 0 x 0 surface with a null base, not nullptr.
    if (w < 0 || h < 0)
        return s;
    // The product is widened first, since w * h can overflow an int.
    if ((long long)w * h > kMaxSurfacePixels)
        return nullptr;
    s->width = w;
    s->height = h;
    s->mono = mono;
    try {
        s->storage.assign(std::size_t(w) * std::size_t(h), fill);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    s->base = reinterpret_cast<std::uint8_t*>(s->storage.data());
    s->stride = std::ptrdiff_t(w) * 4;
    return s;
}

std::size_t PixelDepth::Nearest(std::uint32_t p) const
{
    std::size_t best = 0;
    long long bestD = -1;
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint32_t t = table[i];
        const long long dr = r - int((t >> 16) & 0xFF), dg = g - int((t >> 8) & 0xFF),
                        db = b - int(t & 0xFF);
        const long long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            best = i;
            bestD = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

std::uint32_t PixelDepth::Map(std::uint32_t p) const
{
    p &= 0xFFFFFFu;
    if (Indexed())
        return table.empty() ? 0u : (table[Nearest(p)] & 0xFFFFFFu);
    // Five bits per channel, widened again as (c * 255 + 15) / 31.
    auto five = [](std::uint32_t c) { return ((c >> 3) * 255 + 15) / 31; };
    // For example 0x80 becomes 16 in five bits, and (16 * 255 + 15) / 31 widens it to 132 (0x84).
    return (five((p >> 16) & 0xFF) << 16) | (five((p >> 8) & 0xFF) << 8) | five(p & 0xFF);
}

// Needs depth to be set; MarkDirty checks that before calling.
void Surface::KeepDepth(const RECT& r)
{
    const int x0 = r.left < 0 ? 0 : r.left, y0 = r.top < 0 ? 0 : r.top;
    const int x1 = r.right > width ? width : r.right, y1 = r.bottom > height ? height : r.bottom;
    // Runs of one colour are common (fills, blits of flat pictures): the last mapping
    // is reused before the mapper is asked.
    DepthMapper map(*depth);
    // Black is mapped up front, so lastIn and lastOut are a true pair before the first pixel is
    // compared.
    std::uint32_t lastIn = 0, lastOut = map(0);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = Row(y);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = row[x] & 0xFFFFFFu;
            if (p != lastIn) {
                lastIn = p;
                lastOut = map(p);
            }
            row[x] = lastOut;
        }
    }
}

}  // namespace pixels
