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

// The depth a bitmap keeps its pixels at when it has fewer than 24 bits per pixel.
// Pixels stay 32-bit words in memory, but every drawing call maps what it changed to a
// colour the depth can hold: the nearest entry of the colour table for 1, 4 and 8 bpp
// (least squared distance over red, green and blue; the first entry of equals), five
// bits per channel for 16 bpp (read back as the BMP codec expands them). So drawing on
// an indexed bitmap gives the colours an indexed bitmap shows, and saving at the depth
// loses nothing.
struct PixelDepth {
    int bitsPerPixel = 16;             // 1, 4, 8 (indexed) or 16 (5-5-5)
    std::vector<std::uint32_t> table;  // indexed: 0x00RRGGBB entries, 1 to 2^bpp of them

    bool Indexed() const { return bitsPerPixel <= 8; }
    // The colour a pixel word becomes at this depth.
    std::uint32_t Map(std::uint32_t p) const;
    // The table index nearest to p (0 without a table).
    std::size_t Nearest(std::uint32_t p) const;
};

// Maps pixel after pixel to a depth, remembering the colours it met: pictures at these
// depths hold few colours, and finding the nearest table entry is the cost.
class DepthMapper {
public:
    explicit DepthMapper(const PixelDepth& depth) : depth_(depth) {}
    std::uint32_t operator()(std::uint32_t p)
    {
        p &= 0xFFFFFFu;
        const std::size_t k = (p ^ (p >> 7) ^ (p >> 15)) & 255u;
        if (!used_[k] || in_[k] != p) {
            used_[k] = true;
            in_[k] = p;
            out_[k] = depth_.Map(p);
        }
        return out_[k];
    }

private:
    const PixelDepth& depth_;
    std::uint32_t in_[256];
    std::uint32_t out_[256];
    bool used_[256] = {};
};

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
    // Bitmaps of 1 (with a colour table), 4, 8 and 16 bits per pixel; null otherwise.
    std::shared_ptr<const PixelDepth> depth;

    // Areas changed since the last TakeDirty, for backends that present only damage.
    bool trackDirty = false;
    RECT dirty{};

    // A white w x h surface owning its pixels (a new bitmap is white).
    // nullptr beyond kMaxSurfacePixels or when the memory is not there.
    static std::unique_ptr<Surface> Create(int w, int h, bool mono = false);
    // The same, every pixel starting as fill (0x00RRGGBB).
    static std::unique_ptr<Surface> Create(int w, int h, bool mono, std::uint32_t fill);

    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(base + y * stride); }
    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(base + y * stride);
    }
    RECT Bounds() const { return RECT{0, 0, width, height}; }

    // Maps the pixels of r (clipped to the surface) to the surface's depth.
    void KeepDepth(const RECT& r);

    // Every drawing routine calls this with the clipped area it changed; on a surface
    // with a depth it also maps that area to the depth.
    void MarkDirty(const RECT& r)
    {
        if (depth)
            KeepDepth(r);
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
