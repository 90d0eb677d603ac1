/*
 * Turns a bar's size, thumb size and value range into pixel positions and back. Scale gives the
 * pixels per value over the thumb's travel; Thumb and TickAt multiply a value's distance from min
 * by it, while ValueAt measures a point against the full length. Vertical bars count from the
 * bottom edge, so min lies at the bottom.
 */
#include "panels/slidebar_geometry.h"

#include <algorithm>
#include <cmath>

using namespace vcl;

namespace {

// Round to nearest, halves to even, in 64 bits (the default rounding mode).
std::int64_t RoundEven(double v)
{
    // Converting a double beyond the 64-bit range is undefined, so the value is first held below
    // 2^63, about 9.22e18.
    constexpr double lim = 9.0e18;
    return std::int64_t(std::nearbyint(std::clamp(v, -lim, lim)));
}

std::int64_t Clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace



double SlideBarGeometry::Scale() const
{
    const std::int64_t range = Range();
    if (range <= 0)
        return 0.0;
    return double(vert ? H - th : W - tw) / double(range);
}

TRect SlideBarGeometry::Thumb(std::int64_t value) const
{
    const double k = Scale();
    std::int64_t x, y;
    if (vert) {
        y = std::int64_t(H) - RoundEven(double(value - min) * k) - th;
        // The upper limit is applied before the 0, so a thumb longer than the bar starts at 0 and
        // not at a negative position.
        y = std::max<std::int64_t>(std::min<std::int64_t>(y, H - th), 0);
        x = (W - tw) / 2;
    } else {
        x = RoundEven(double(value - min) * k);
        x = std::max<std::int64_t>(std::min<std::int64_t>(x, W - tw), 0);
        y = (H - th) / 2;
    }
    return TRect{int(x), int(y), int(x + tw), int(y + th)};
}

TRect SlideBarGeometry::Track() const
{
    const int T = thickness;
    if (vert) {
        const int x1 = (W - T) / 2 - 1;
        return TRect{x1, th / 2, x1 + T + 1, H - th + th / 2};
    }
    const int y1 = (H - T) / 2 - 1;
    return TRect{tw / 2, y1, W - tw + tw / 2, y1 + T + 1};
}

std::int64_t SlideBarGeometry::ValueAt(int X, int Y, std::int64_t current) const
{
    const int length = vert ? H : W;
    if (length <= 0)
        return current;
    const double along = vert ? double(H - Y) : double(X);
    const std::int64_t v = RoundEven(along / double(length) * double(Range())) + min;
    return Clamp64(v, min, max);
}

int SlideBarGeometry::TickAt(std::int64_t value) const
{
    const TRect t = Track();
    // With a track from 10 to 90 and a range of 0 to 10, value 10 gives d = 80 and would land on
    // 90, one past the last pixel; max is therefore placed separately, on 89.
    const std::int64_t d = std::int64_t(std::trunc(double(value - min) * Scale()));
    if (vert)
        return value == max ? t.top : int(std::int64_t(t.bottom) - d - 1);
    return value == max ? t.right - 1 : int(d + t.left);
}

void ForEachDrawnTick(const SlideBarGeometry& g, std::int64_t step,
                      const std::function<void(std::int64_t value, std::int64_t n)>& draw)
{
    if (step < 1 || g.Range() < 0)
        return;
    // Offsets along the track are monotonic in n (they fall when the control is shorter
    // than the thumb), so the ticks on one pixel are a run and the first tick past it is
    // found by bisection.
    const std::int64_t last = g.Range() / step;
    const double k = g.Scale();
    auto offset = [&](std::int64_t n) { return std::int64_t(std::trunc(double(n * step) * k)); };
    // An empty range has its single tick on max: plainEnd becomes -1 and the loop is skipped.
    const bool lastOnMax = last * step == g.Range();
    const std::int64_t plainEnd = lastOnMax ? last - 1 : last;   // ticks before the one on Max
    std::int64_t n = 0;
    while (n <= plainEnd) {
        draw(g.min + n * step, n);
        const std::int64_t d = offset(n);
        // The search ends at plainEnd + 1 when no later tick reaches a new pixel, which also ends
        // the outer loop. With range 1000, step 1 and 80 pixels of travel, ticks 0 to 12 share
        // offset 0 and 13 is drawn next.
        std::int64_t lo = n + 1, hi = plainEnd + 1;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (offset(mid) != d)
                hi = mid;
            else
                lo = mid + 1;
        }
        n = lo;
    }
    if (lastOnMax)
        draw(g.max, last);
}
