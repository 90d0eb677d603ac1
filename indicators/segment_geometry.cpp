/*
 * Builds each element's outline from points of the form a * s + b, so shapes grow with the scale
 * while b stays a fixed pixel offset that sets neighbouring edges apart. The switch picks the
 * element; P evaluates a pair of terms, and M gives a plain multiple of the scale for the slanted
 * elements.
 */
#include "indicators/segment_geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A coordinate a * s + b, or the multiple M[k] = k * s when k is given as index.
struct Term {
    std::int64_t a;
    std::int64_t b;
};

LONG Eval(Term t, std::int64_t s)
{
    // For example, {4, 2} at scale 3 is 4 * 3 + 2 = 14.
    const std::int64_t v = t.a * s + t.b;
    return LONG(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                         std::numeric_limits<LONG>::max()));
}

}  // namespace

std::vector<POINT> SegmentElementPolygon(int k, int s)
{
    // From scale 2 on, t moves the slanted elements' multiples by one unit: M(5 + t) is 5 at scale
    // 1 but 12 at scale 2.
    const std::int64_t t = s >= 2 ? 1 : 0;
    auto P = [&](Term x, Term y) { return POINT{Eval(x, s), Eval(y, s)}; };
    auto M = [&](std::int64_t index) { return Term{index, 0}; };
    switch (k) {
    case 1: return {P({2, 0}, {2, 0}), P({16, 0}, {2, 0}), P({14, 0}, {4, 0}), P({4, 0}, {4, 0})};
    case 2: return {P({2, 0}, {2, 2}), P({4, 0}, {4, 2}), P({4, 0}, {13, -1}), P({2, 0}, {15, -1})};
    case 3: return {P({8, 0}, {4, 2}), P({10, 0}, {4, 2}), P({10, 0}, {14, -2}), P({8, 0}, {14, -2})};
    case 4: return {P({16, 0}, {2, 2}), P({14, 0}, {4, 2}), P({14, 0}, {13, -1}), P({16, 0}, {15, -1})};
    case 5:
        return {P({2, 1}, {15, 0}), P({3, 1}, {14, 0}), P({9, -1}, {14, 0}), P({9, -1}, {16, 0}),
                P({3, 1}, {16, 0})};
    case 6:
        return {P({9, 1}, {14, 0}), P({15, -1}, {14, 0}), P({16, -1}, {15, 0}), P({15, -1}, {16, 0}),
                P({9, 1}, {16, 0})};
    case 7: return {P({2, 0}, {15, 1}), P({4, 0}, {17, 1}), P({4, 0}, {26, -2}), P({2, 0}, {28, -2})};
    case 8: return {P({8, 0}, {16, 2}), P({10, 0}, {16, 2}), P({10, 0}, {26, -2}), P({8, 0}, {26, -2})};
    case 9: return {P({16, 0}, {15, 1}), P({14, 0}, {17, 1}), P({14, 0}, {26, -2}), P({16, 0}, {28, -2})};
    case 10: return {P({2, 0}, {28, 0}), P({4, 0}, {26, 0}), P({14, 0}, {26, 0}), P({16, 0}, {28, 0})};
    case 11:
        // A six-point band: at scale 2 it runs from (10, 12), (10, 10), (12, 10) down to (14, 22),
        // (14, 26), (12, 26).
        return {P({4, 2}, M(5 + t)),  P({4, 2}, {4, 2}),  P(M(5 + t), {4, 2}),
                P({8, -2}, M(12 - t)), P({8, -2}, {14, -2}), P(M(7 - t), {14, -2})};
    case 12:
        // Element 11 mirrored about x = 9 * s; each pair of x values adds up to 18 * s.
        return {P({14, -2}, M(5 + t)), P({14, -2}, {4, 2}), P(M(13 - t), {4, 2}),
                P({10, 2}, M(12 - t)), P({10, 2}, {14, -2}), P(M(11 + t), {14, -2})};
    case 13:
        return {P({4, 2}, M(25 - t)),  P({4, 2}, {26, -2}), P(M(5 + t), {26, -2}),
                P({8, -2}, M(18 + t)), P({8, -2}, {16, 2}), P(M(7 - t), {16, 2})};
    case 14:
        return {P({14, -2}, M(25 - t)), P({14, -2}, {26, -2}), P(M(13 - t), {26, -2}),
                P({10, 2}, M(18 + t)),  P({10, 2}, {16, 2}),   P(M(11 + t), {16, 2})};
    case 15:
        // Here t adds a single pixel. The left edge is 18 at scale 1, equal to the right one, and
        // 35 against 36 at scale 2.
        return {P({16, 2 + t}, {14, 0}), P({18, 0}, {14, 0}), P({18, 0}, {16, 0}),
                P({16, 2 + t}, {16, 0})};
    case 16:
        return {P({16, 2 + t}, {26, 0}), P({18, 0}, {26, 0}), P({18, 0}, {28, 0}),
                P({16, 2 + t}, {28, 0})};
    default: return {};
    }
}
