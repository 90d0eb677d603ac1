/*
 * Allocates white, top-down surfaces; a negative size gives an empty surface, not null.
 */
#include "foundation/pixels/surface.h"

#include <new>

namespace pixels {

std::unique_ptr<Surface> Surface::Create(int w, int h, bool mono)
{
    auto s = std::make_unique<Surface>();
    if (w < 0 || h < 0)
        return s;
    // Widened before multiplying: 65536 x 65536 is 2^32, which would overflow a 32-bit int.
    if ((long long)w * h > kMaxSurfacePixels)
        return nullptr;
    s->width = w;
    s->height = h;
    s->mono = mono;
    try {
        s->storage.assign(std::size_t(w) * std::size_t(h), 0xFFFFFFu);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    s->base = reinterpret_cast<std::uint8_t*>(s->storage.data());
    s->stride = std::ptrdiff_t(w) * 4;
    return s;
}

}  // namespace pixels
