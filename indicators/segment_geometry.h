// Geometry of the sixteen-element starburst cell: the polygon of each element at a
// given scale. The cell is 19 x 29 pixels times the scale.
#pragma once

#include <array>
#include <vector>

#include "foundation/winapi/wintypes.h"

inline constexpr int kSegmentCellWidth = 19;
inline constexpr int kSegmentCellHeight = 29;
inline constexpr int kSegmentElements = 16;

// Points of element k (1..16) in drawing order, for scale s >= 1. Coordinates are
// computed in 64 bits and clamped to the 32-bit range, so no scale overflows.
std::vector<POINT> SegmentElementPolygon(int k, int s);
