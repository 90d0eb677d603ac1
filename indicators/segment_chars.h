// The global character table of the starburst segment cells: which of the sixteen
// elements each character #32..#255 lights. Shared by every cell and segment label.
#pragma once

#include <cstdint>

// A character a cell can show, #32..#255.
using vChar = char;
// Lit elements of a cell: bit k stands for element k (1..16); bits 0 and 17..31 clear.
using vSet = std::uint32_t;

inline constexpr vSet vSetElement(int k) { return vSet(1) << k; }
inline constexpr vSet vSetAllElements = 0x1FFFE;

// The table entry for c; characters below #32 have none and show nothing.
vSet SegmentCharLook(vChar c);
// Replaces the entry for c for every cell that sets its character from now on.
// Characters below #32 are ignored. Bits outside elements 1..16 are dropped.
void ChangeACharLook(vChar c, vSet look);
// Puts the whole table back to its start values.
void ResetSegmentCharLooks();
