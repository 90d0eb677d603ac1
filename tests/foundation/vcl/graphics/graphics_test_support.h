// Helpers shared by the graphics tests: pixel grids and a count of live GDI objects.
#pragma once

#include <map>
#include <string>

#include "foundation/vcl/graphics/graphics.h"

namespace gfxtest {

// The pixels of a w x h area of the canvas as rows of characters, one row per line;
// colours missing from the legend show as '?'. Compare with a raw string:
//   EXPECT_EQ(Grid(c, 4, 2, {{clWhite, '.'}, {clBlack, '#'}}), "#..#\n.##.\n");
std::string Grid(vcl::TCanvas* c, int w, int h, const std::map<TColor, char>& legend);
std::string Grid(vcl::TBitmap* b, const std::map<TColor, char>& legend);

// Objects in the GDI object registry right now (pens, brushes, fonts, bitmaps, DCs,
// regions, icons). Stock objects count once made, so compare around a warmed-up step.
long LiveGdiObjects();

// A fresh w x h bitmap filled with colour c.
void Fill(vcl::TBitmap* b, int w, int h, TColor c);

} // namespace gfxtest
