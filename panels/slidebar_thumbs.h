// The sixteen thumb pictures of the slide bar, each with its mask: the mask is black
// where the thumb is opaque and white where the track shows through; the picture is
// black where the mask is white, so AND with the mask then OR with the picture
// composes the thumb over any background.
#pragma once

#include "foundation/vcl/graphics/graphics.h"

VCL_ENUM(TThumbStyle, tsHorzHigh, tsVertHigh, tsHorzLow, tsVertLow, tsSquare, tsSquarehollow,
         tsLeft, tsRight, tsTop, tsBottom, tsRound, tsHorzRound, tsSquarehollowHorz,
         tsSquarehollowVert, tsSquarehollowHLine, tsSquarehollowVLine);

// The picture's size for a style.
vcl::TSize ThumbSize(TThumbStyle style);

// Sizes both bitmaps and draws the style's picture in the face colour and its mask.
void BuildThumb(TThumbStyle style, TColor face, vcl::TBitmap& thumb, vcl::TBitmap& mask);
