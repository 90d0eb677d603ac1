// Region: a set of pixels kept as y-x banded rectangles, the value type behind HRGN,
// clipping, update regions and visible regions.
//
// Invariant (canonical form): rectangles are sorted by top, then left; rectangles of one
// band share top and bottom and neither overlap nor touch; vertically adjacent bands
// with identical spans are merged. Two regions covering the same pixels therefore have
// equal rectangle lists, so operator== is a list comparison.
#pragma once

#include <cstring>
#include <vector>

#include "foundation/winapi/wintypes.h"

namespace gdi {

// One horizontal run of pixels: row y, columns x0 (included) to x1 (excluded).
struct Span {
    int y;
    int x0;
    int x1;
};

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);
    Region(int left, int top, int right, int bottom);

    // Builds a region from runs of pixels in any order; runs may overlap.
    static Region FromSpans(std::vector<Span> spans);

    bool IsEmpty() const { return rects_.empty(); }
    bool IsRect() const { return rects_.size() <= 1; }
    RECT Bounds() const;   // {0, 0, 0, 0} when empty
    const std::vector<RECT>& Rects() const { return rects_; }

    bool Contains(int x, int y) const;
    bool Intersects(const RECT& r) const;
    bool ContainsRect(const RECT& r) const;

    void Offset(int dx, int dy);
    // The pixels whose left and right neighbours are both in the region.
    Region ErodedHorizontally() const;

    Region& operator&=(const Region& o);
    Region& operator|=(const Region& o);
    Region& operator^=(const Region& o);
    Region& operator-=(const Region& o);
    friend Region operator&(Region a, const Region& b) { return a &= b; }
    friend Region operator|(Region a, const Region& b) { return a |= b; }
    friend Region operator^(Region a, const Region& b) { return a ^= b; }
    friend Region operator-(Region a, const Region& b) { return a -= b; }
    // Canonical lists: equal pixel sets are equal bytes.
    static_assert(sizeof(RECT) == 4 * sizeof(LONG), "RECT has no padding");
    friend bool operator==(const Region& a, const Region& b)
    {
        return a.rects_.size() == b.rects_.size() &&
               (a.rects_.empty() || std::memcmp(a.rects_.data(), b.rects_.data(), a.rects_.size() * sizeof(RECT)) == 0);
    }

    // Calls fn(y, x0, x1) for every row of pixels, top to bottom, left to right.
    template <class Fn>
    void ForEachSpan(Fn&& fn) const
    {
        for (std::size_t i = 0; i < rects_.size();) {
            std::size_t end = i;
            while (end < rects_.size() && rects_[end].top == rects_[i].top)
                ++end;
            for (int y = rects_[i].top; y < rects_[i].bottom; ++y)
                for (std::size_t k = i; k < end; ++k)
                    fn(y, int(rects_[k].left), int(rects_[k].right));
            i = end;
        }
    }

private:
    std::vector<RECT> rects_;
};

}  // namespace gdi
