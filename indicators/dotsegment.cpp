/*
 * Draws one dot-matrix character cell and supplies the geometry and painting routines it is built
 * from. The dot size drives everything: pitch, margin and cell bounds all follow from it, so
 * asking for a width or height only picks a dot size. Setting a character copies its dot set from
 * the font, and setters that change a value invalidate the cell. Paint then gathers size, style,
 * gap and colours into one look and takes a cached or direct route depending on transparency and
 * cell area.
 */
#include "indicators/dotsegment.h"

#include "foundation/vcl/core/properties.h"
#include "indicators/cell_masks.h"
#include "indicators/face_cache.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <limits>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnDotSegment);

int DotMargin(int size) { return std::max(size / 2, 1); }

SIZE DotCellSize(int size)
{
    // Size 0 still has a margin of 1 and a pitch of 2, so its cell measures 16 x 20.
    const int p = DotPitch(size), m = DotMargin(size);
    return SIZE{kDotColumns * p + 2 * m, kDotRows * p + 2 * m};
}

namespace {

// Whole multiples of the size 1 cell give the dot size; zero and negative values end up at 1.
// Width 70 gives 70 / 23 = 3, whose cell is 37 pixels wide. The limit is applied before the cast,
// which would otherwise wrap large results.
vnDotSegSize SizeFor(int value, int unit)
{
    if (value < unit)
        return 1;
    return vnDotSegSize(std::min(value / unit, int(std::numeric_limits<vnDotSegSize>::max())));
}

}  // namespace

vnDotSegSize DotSizeForWidth(int width) { return SizeFor(width, DotCellSize(1).cx); }
vnDotSegSize DotSizeForHeight(int height) { return SizeFor(height, DotCellSize(1).cy); }

void PaintDotShape(TCanvas* c, vnDotStyle style, const RECT& box, int corner, TColor colour)
{
    c->Pen->Color = colour;
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;
    c->Brush->Color = colour;
    c->Brush->Style = bsSolid;
    switch (style) {
    case vndsDot: c->Ellipse(box.left, box.top, box.right, box.bottom); break;
    case vndsRect: c->Rectangle(box.left, box.top, box.right, box.bottom); break;
    case vndsRound:
        c->RoundRect(box.left, box.top, box.right, box.bottom, corner, corner);
        break;
    }
}

void PaintDotMatrix(TCanvas* c, int x0, int y0, vnDotSet set, const DotLook& look, int columns)
{
    const int p = DotPitch(look.size), d = DotExtent(look.size, look.useGap);
    const int corner = DotMargin(look.size);
    for (int j = 0; j < kDotRows; ++j)
        for (int k = 0; k < columns; ++k) {
            // The column test must come first: vnDotAt(0, 7) is the same bit as vnDotAt(1, 0), so
            // an eighth column would repeat the next row's first dot, and in the last row the
            // shift would reach 64.
            const bool lit = k < kDotColumns && (set & vnDotAt(j, k)) != 0;
            const TColor colour = lit ? look.lit : look.unlit;
            const int x = x0 + k * p, y = y0 + j * p;
            if (look.size == 0)
                c->Pixels[x][y] = ColorToRGB(colour);
            else
                PaintDotShape(c, look.style, RECT{x, y, x + d, y + d}, corner, colour);
        }
}

void PaintDotCell(TCanvas* c, vnDotSet set, const DotLook& look, bool transparent,
                  TColor background)
{
    if (!transparent) {
        const SIZE cell = DotCellSize(look.size);
        c->Brush->Color = background;
        c->Brush->Style = bsSolid;
        c->FillRect(TRect{0, 0, cell.cx, cell.cy});
    }
    const int m = DotMargin(look.size);
    PaintDotMatrix(c, m, m, set, look);
}

TvnDotSegment::TvnDotSegment(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    DoUpdate();
    inherited::SetColor(clBlack);
}

TvnDotSegment::~TvnDotSegment() = default;

void TvnDotSegment::SetChar(vChar Value)
{
    // Compared as unsigned, so characters from #128 up are not taken for negative values and
    // turned into spaces.
    if (static_cast<unsigned char>(Value) < 32)
        Value = ' ';
    if (Value == FChar)
        return;
    FChar = Value;
    FDots = DotCharLook(Value);
    Invalidate();
}

void TvnDotSegment::SetLitColor(TColor Value)
{
    if (Value == FLitColor)
        return;
    FLitColor = Value;
    Invalidate();
}

void TvnDotSegment::SetUnLitColor(TColor Value)
{
    if (Value == FUnLitColor)
        return;
    FUnLitColor = Value;
    Invalidate();
}

void TvnDotSegment::SetSegSize(vnDotSegSize Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    DoUpdate();
}

void TvnDotSegment::SetGap(bool Value)
{
    if (Value == FUseGap)
        return;
    FUseGap = Value;
    Invalidate();
}

void TvnDotSegment::SetStyle(vnDotStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Invalidate();
}

void TvnDotSegment::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // A transparent cell paints only its dots, so the parent's picture goes under it.
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    // The parent has to repaint the area beneath the cell, as the cell no longer covers it when
    // transparent. Without a window handle there is nothing on screen to refresh.
    if (Parent && Parent->HandleAllocated()) {
        const RECT r = GetBoundsRect();
        InvalidateRect(Parent->Handle, &r, TRUE);
        Update();
    }
}

void TvnDotSegment::SetWidth(int Value)
{
    if (Value == GetWidth())
        return;
    SetSegSize(DotSizeForWidth(Value));
}

void TvnDotSegment::SetHeight(int Value)
{
    if (Value == GetHeight())
        return;
    SetSegSize(DotSizeForHeight(Value));
}

void TvnDotSegment::DoUpdate()
{
    const int p = DotPitch(FSize), m = DotMargin(FSize);
    for (int k = 0; k < kDotColumns; ++k)
        FX[k] = m + k * p;
    for (int j = 0; j < kDotRows; ++j)
        FY[j] = m + j * p;
    const SIZE cell = DotCellSize(FSize);
    // Uses the inherited SetBounds because this class's SetWidth would convert pixels back into a
    // dot size: 37, the width for size 3, would come back as 1.
    inherited::SetBounds(GetLeft(), GetTop(), cell.cx, cell.cy);
    Invalidate();
}

void TvnDotSegment::Paint()
{
    const DotLook look = Look();
    const SIZE cell = DotCellSize(look.size);
    const std::int64_t pixels = std::int64_t(cell.cx) * cell.cy;
    // With a limit of 128 * 128 = 16384 pixels, size 12 (110 x 138 = 15180) is still shared, while
    // size 13 (117 x 147 = 17199) is not.
    if (!FTransparent && pixels <= kSharedFacePixels) {
        // Cells showing the same character in the same look share one face.
        static TSharedFaceCache<std::tuple<int, vnDotStyle, bool, vnDotSet, TColor, TColor, TColor>> faces;
        const TColor back = GetColor();
        Canvas->Draw(0, 0, faces.Get({look.size, look.style, look.useGap, FDots, look.lit, look.unlit, back},
                                     cell.cx, cell.cy,
                                     [&](TCanvas* c) { PaintDotCell(c, FDots, look, false, back); }));
    } else if (FTransparent && pixels <= kCellMaskPixels) {
        // The colours are left out of the key because they are applied when the mask is painted,
        // so recolouring a cell reuses its mask.
        static TCellMaskCache<std::tuple<int, vnDotStyle, bool, vnDotSet>> masks;
        const vnDotSet dots = FDots;
        masks.Get({look.size, look.style, look.useGap, dots}, cell.cx, cell.cy,
                  [&](TCanvas* c, TColor lit, TColor unlit) {
                      DotLook marked = look;
                      marked.lit = lit;
                      marked.unlit = unlit;
                      PaintDotCell(c, dots, marked, true, clBlack);
                  })
            ->Paint(Canvas, look.lit, look.unlit);
    } else if (FTransparent) {
        PaintDotCell(Canvas, FDots, look, true, GetColor());
    } else {
        // Large opaque cells are composed off screen and copied in one step, so the background
        // never shows without its dots.
        std::unique_ptr<TBitmap> face = NewClientBitmap();
        PaintDotCell(face->Canvas, FDots, look, false, GetColor());
        Canvas->Draw(0, 0, face.get());
    }
    // Runs last, so whatever the handler draws lies over the finished cell.
    if (OnPaint)
        OnPaint(this);
}
