// Points, sizes and rectangles: the geometry every layer from the backend up shares.
// The Windows-style API (foundation/winapi/wintypes.h) offers them under these names.
#pragma once

#include <cstdint>

using LONG = std::int32_t;

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

// Right and bottom are excluded: {0, 0, 2, 2} covers four pixels.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};
