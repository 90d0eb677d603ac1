// TvnDotSegment: one 7 x 9 dot-matrix character cell, and the dot geometry and
// painting shared by the dot labels, the running text and the peak meter.
#pragma once

#include <cstdint>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/dot_font.h"

// The dot size in pixels; 0 draws one-pixel dots. Sizes derived from a width or a
// height may exceed 25 and are kept up to the byte's 255.
using vnDotSegSize = std::uint8_t;

VCL_ENUM(vnDotStyle, vndsDot, vndsRect, vndsRound);

// What the dots of a matrix look like.
struct DotLook {
    int size = 1;
    vnDotStyle style = vndsRound;
    bool useGap = true;
    TColor lit = clLime;
    TColor unlit = 0x002000;
};

// Margin around a cell's dots and corner of rounded dots: size / 2, at least 1.
int DotMargin(int size);
// Distance from one dot to the next.
inline int DotPitch(int size) { return size + 2; }
// Width and height of a dot: one pixel less than the pitch with a gap.
inline int DotExtent(int size, bool useGap) { return useGap ? size + 1 : size + 2; }
// A cell of 7 x 9 dots with its margins: 23 x 29 for size 1.
SIZE DotCellSize(int size);
// The dot size a cell width or height asks for (below one cell of size 1: 1), clamped
// to the byte it is kept in.
vnDotSegSize DotSizeForWidth(int width);
vnDotSegSize DotSizeForHeight(int height);

// One shape of a dot style in box (right and bottom excluded), pen and brush in colour.
// Rounded shapes take a corner ellipse of corner x corner.
void PaintDotShape(vcl::TCanvas* canvas, vnDotStyle style, const RECT& box, int corner,
                   TColor colour);

// The dots of set, dot (row 0, column 0) at (x0, y0), one pitch apart. With columns 8
// an always unlit eighth column follows the seven of the font, as in running text.
void PaintDotMatrix(vcl::TCanvas* canvas, int x0, int y0, vnDotSet set, const DotLook& look,
                    int columns = kDotColumns);

// A whole cell at (0, 0) of its canvas: the background (unless transparent), then the
// 63 dots inside the margin.
void PaintDotCell(vcl::TCanvas* canvas, vnDotSet set, const DotLook& look, bool transparent,
                  TColor background);

class TvnDotSegment : public vcl::TGraphicControl {
    VCL_CLASS(TvnDotSegment, vcl::TGraphicControl)
public:
    explicit TvnDotSegment(vcl::TComponent* AOwner);
    ~TvnDotSegment() override;

    vChar GetChar() const { return FChar; }
    // Characters below #32 have no font entry and show as a space.
    void SetChar(vChar Value);
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value);
    vnDotSegSize GetSegSize() const { return FSize; }
    void SetSegSize(vnDotSegSize Value);
    bool GetGap() const { return FUseGap; }
    void SetGap(bool Value);
    vnDotStyle GetStyle() const { return FStyle; }
    void SetStyle(vnDotStyle Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // A width or height asks for the dot size that fits it; an unchanged value asks
    // nothing.
    void SetWidth(int Value);
    void SetHeight(int Value);

    // The lit dots, copied from the font when Char was set.
    vnDotSet DotSet() const { return FDots; }
    DotLook Look() const { return DotLook{FSize, FStyle, FUseGap, FLitColor, FUnLitColor}; }
    // Column and row positions of the dots.
    int DotX(int k) const { return FX[k]; }
    int DotY(int j) const { return FY[j]; }

    VCL_PROPERTY(vChar, Char, GetChar, SetChar, vcl::Default(' '));
    VCL_PROPERTY(TColor, LitColor, GetLitColor, SetLitColor, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, UnLitColor, GetUnLitColor, SetUnLitColor, vcl::AsColor(), vcl::Default(TColor(0x002000)));
    VCL_PROPERTY(vnDotSegSize, Size, GetSegSize, SetSegSize, vcl::Default(1));
    VCL_PROPERTY(bool, UseGap, GetGap, SetGap, vcl::Default(true));
    VCL_PROPERTY(vnDotStyle, Style, GetStyle, SetStyle, vcl::Default(vndsRound));
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(false));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBlack)));
    VCL_PROPERTY(int, Width, GetWidth, SetWidth);
    VCL_PROPERTY(int, Height, GetHeight, SetHeight);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);

protected:
    void Paint() override;
    // Places the dots for the current size and sizes the cell to them.
    virtual void DoUpdate();

private:
    vChar FChar = ' ';
    vnDotSet FDots = 0;
    TColor FLitColor = clLime;
    TColor FUnLitColor = 0x002000;
    vnDotSegSize FSize = 1;
    bool FUseGap = true;
    vnDotStyle FStyle = vndsRound;
    bool FTransparent = false;
    int FX[kDotColumns] = {};
    int FY[kDotRows] = {};
};
