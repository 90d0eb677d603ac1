// Where the parts of a slide bar go, from its size, thumb size and range: the thumb,
// the track, the value under a point and the ticks. In 64 bits, without a division by
// an empty range or a zero length.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/vcl/graphics/graphics.h"

// Where the parts of a bar of W x H go; free of the control so that it can be tested.
struct SlideBarGeometry {
    bool vert = false;
    int W = 0, H = 0;
    int tw = 0, th = 0;     // thumb picture
    std::int64_t min = 0, max = 0;
    int thickness = 2;

    std::int64_t Range() const { return max - min; }
    // Pixels per value over the thumb's travel; 0 for an empty range.
    double Scale() const;
    // The thumb rectangle for a value.
    vcl::TRect Thumb(std::int64_t value) const;
    // The track: x1, y1, x2, y2 of its bevel.
    vcl::TRect Track() const;
    // The value under a point of the control; `current` when the control has no length.
    std::int64_t ValueAt(int X, int Y, std::int64_t current) const;
    // The position of a tick along the bar (x for horizontal, y for vertical).
    int TickAt(std::int64_t value) const;
};

// Calls draw(value, tickNumber) for the ticks Min, Min + step, ... up to Max that land
// on a new pixel of the track, and for the tick on Max when the range is a multiple of
// step: the pixels of drawing every tick, in as many calls as the track is long.
// A step below 1 has no ticks.
void ForEachDrawnTick(const SlideBarGeometry& g, std::int64_t step,
                      const std::function<void(std::int64_t value, std::int64_t n)>& draw);
