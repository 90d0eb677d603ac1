// Where a cell's lit and unlit colours end up, as two regions. The segment and
// dot-matrix cells draw only solid, aliased shapes in those two colours, each over the
// ones before, so which pixel ends up in which colour follows from the geometry alone.
// The shapes are drawn once into a bitmap in two marker colours and read back as
// regions; a paint then fills the two regions on the control's own canvas, which gives
// exactly the pixels of drawing every shape again and leaves the rest (the background
// of a transparent cell) alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi.h"

// Cells larger than this many pixels are drawn shape by shape instead.
inline constexpr std::int64_t kCellMaskPixels = 256 * 256;

class TCellMasks {
public:
    // draw(canvas, lit, unlit) paints the shapes of a W x H cell at (0, 0).
    using DrawFn = std::function<void(vcl::TCanvas*, TColor lit, TColor unlit)>;
    TCellMasks(int W, int H, const DrawFn& draw);
    ~TCellMasks();
    TCellMasks(const TCellMasks&) = delete;
    TCellMasks& operator=(const TCellMasks&) = delete;

    // Fills the lit and the unlit pixels in their colours.
    void Paint(vcl::TCanvas* canvas, TColor lit, TColor unlit) const;

private:
    HRGN lit_ = nullptr;
    HRGN unlit_ = nullptr;
};

// Masks by key (geometry and the set of lit shapes), shared by every cell of a family.
// At most Limit are kept; when full, the cache starts again.
template <class Key, std::size_t Limit = 256>
class TCellMaskCache {
public:
    std::shared_ptr<const TCellMasks> Get(const Key& key, int W, int H, const TCellMasks::DrawFn& draw)
    {
        auto it = masks_.find(key);
        if (it != masks_.end())
            return it->second;
        if (masks_.size() >= Limit)
            masks_.clear();
        auto m = std::make_shared<const TCellMasks>(W, H, draw);
        masks_.emplace(key, m);
        return m;
    }

private:
    std::map<Key, std::shared_ptr<const TCellMasks>> masks_;
};
