// The shared steel pattern: an 8 x 8 bitmap, clSilver with clWhite where column and
// row are both odd. Components with a steel look set it as their brush pattern
// (Brush->Bitmap = TSteel()) and fill with it; a fill tiles it from the canvas origin.
#pragma once

#include "foundation/vcl/graphics/graphics.h"

namespace vcl {

// Made on first use (from any thread) and freed at exit. Read it; never change it.
TBitmap* TSteel();

} // namespace vcl
