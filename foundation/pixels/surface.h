// The pixel surface: the memory behind bitmaps, windows and the screen. The drawing
// API draws into surfaces and the backends present them, so it sits below both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/pixels/geometry.h"

namespace pixels {

// Pixels are 32-bit words 0x00RRGGBB (bytes B, G, R, 0 in memory, the 32 bpp DIB layout).
// A COLORREF is 0x00BBGGRR; convert with PixelFromColor / ColorFromPixel.
constexpr std::uint32_t PixelFromColor(std::uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t ColorFromPixel(std::uint32_t p)
{
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// The most pixels one surface may hold (2^25: 128 MiB of pixels). Sizes from outside
// (form files, images, scripts) beyond it are refused before anything is allocated.
inline constexpr long long kMaxSurfacePixels = 1LL << 25;

struct Surface {
    int width = 0;
    int height = 0;
    // A monochrome surface holds only 0x000000 (bit 0) and 0xFFFFFF (bit 1).
    bool mono = false;
    // Row y starts at base + y * stride bytes. The stride is negative for bottom-up DIBs,
    // whose memory the caller of CreateDIBSection sees with row 0 at the bottom.
    std::uint8_t* base = nullptr;
    std::ptrdiff_t stride = 0;
    std::vector<std::uint32_t> storage;   // owned pixels, when the surface owns them

    // Areas changed since the last TakeDirty, for backends that present only damage.
    bool trackDirty = false;
    RECT dirty{};

    // A white w x h surface owning its pixels (a new bitmap is white).
    // nullptr beyond kMaxSurfacePixels or when the memory is not there.
    static std::unique_ptr<Surface> Create(int w, int h, bool mono = false);

    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(base + y * stride); }
    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(base + y * stride);
    }
    RECT Bounds() const { return RECT{0, 0, width, height}; }

    // Every drawing routine calls this with the clipped area it changed.
    void MarkDirty(const RECT& r)
    {
        if (!trackDirty || r.left >= r.right || r.top >= r.bottom)
            return;
        if (dirty.left >= dirty.right || dirty.top >= dirty.bottom) {
            dirty = r;
            return;
        }
        if (r.left < dirty.left) dirty.left = r.left;
        if (r.top < dirty.top) dirty.top = r.top;
        if (r.right > dirty.right) dirty.right = r.right;
        if (r.bottom > dirty.bottom) dirty.bottom = r.bottom;
    }
    RECT TakeDirty()
    {
        RECT r = dirty;
        dirty = RECT{};
        return r;
    }
};

}  // namespace pixels
