// The global 7 x 9 dot-matrix font: which dots each character #32..#255 lights.
// Shared by the dot cells, dot labels and clocks, the running text and the peak meter.
#pragma once

#include <cstdint>

#include "indicators/segment_chars.h"

// Lit dots of a cell: bit n stands for dot n (1..63); bit 0 is clear. Dot n lies in
// row (n - 1) / 7 (0 = top) and column (n - 1) % 7 (0 = left).
using vnDotSet = std::uint64_t;

inline constexpr int kDotColumns = 7;
inline constexpr int kDotRows = 9;
inline constexpr vnDotSet vnDotAt(int row, int column)
{
    return vnDotSet(1) << (row * kDotColumns + column + 1);
}
inline constexpr vnDotSet vnDotAll = ~vnDotSet(1);

vnDotSet DotCharLook(vChar c);
// Replaces the font entry for c; characters below #32 are ignored and bit 0 is dropped.
void ChangeADotCharLook(vChar c, const vnDotSet& look);
void ResetDotCharLooks();
