// TvSegment: one character cell of a starburst segment display. Sixteen elements (bars,
// verticals, diagonals, a middle and a bottom dot) are drawn lit or unlit; which are lit
// follows from the character, looked up in the global segment table, and from the
// punctuation. The cell is always 19 x 29 pixels times Size.
#pragma once

#include <cstdint>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/segment_chars.h"
#include "indicators/segment_geometry.h"

// The size factor of a cell. Sizes derived from Width or Height go beyond 15 but are
// clamped to 255, never wrapped.
using vSegSize = std::uint8_t;
VCL_ENUM(vSegPunktur, spPunktum, spColon, spNone);

inline constexpr TColor kSegmentUnLitColor = 0x002000;

// The element set with the dots of p: a point lights the bottom dot only, a colon both
// dots, none neither.
vSet ApplyPunktur(vSet elements, vSegPunktur p);

// Paints a cell of scale s at (0, 0): the background unless transparent, then the
// sixteen element polygons in order, each outlined and filled in its colour.
void PaintSegmentFace(vcl::TCanvas* canvas, int s, vSet lit, TColor litColor, TColor unLitColor,
                      bool transparent, TColor background);

class TvSegment : public vcl::TGraphicControl {
    VCL_CLASS(TvSegment, vcl::TGraphicControl)
public:
    explicit TvSegment(vcl::TComponent* AOwner);
    ~TvSegment() override;

    vChar GetChar() const { return FChar; }
    // Takes the table's elements for the character (dots included); the punctuation
    // set before is dropped from the picture but Punktur keeps its value.
    void SetChar(vChar Value);
    vSegPunktur GetPunktur() const { return FPunktur; }
    void SetPunktur(vSegPunktur Value);
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value);
    vSegSize GetSegSize() const { return FSize; }
    void SetSegSize(vSegSize Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Width and Height pick the size factor that fits (at least 1); the control then
    // takes the cell's exact size. Setting the current value does nothing.
    void SetWidth(int Value);
    void SetHeight(int Value);

    // Shows c with punctuation p: the table's entry for c (also when c is shown
    // already) with p's dots. Repaints only when the picture changes.
    void Display(vChar c, vSegPunktur p);
    // The lit elements (bit k = element k).
    vSet Elements() const { return FElements; }

    VCL_PROPERTY(vChar, Char, GetChar, SetChar, vcl::Default(' '));
    VCL_PROPERTY(vSegPunktur, Punktur, GetPunktur, SetPunktur, vcl::Default(spNone));
    VCL_PROPERTY(TColor, LitColor, GetLitColor, SetLitColor, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, UnLitColor, GetUnLitColor, SetUnLitColor, vcl::AsColor(),
                 vcl::Default(kSegmentUnLitColor));
    VCL_PROPERTY(vSegSize, Size, GetSegSize, SetSegSize, vcl::Default(1), vcl::Range(1, 255));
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
    // Gives the control the cell's size (19 x 29 times Size) and invalidates it.
    virtual void DoUpdate();
    virtual void DoOnPaint();

private:
    vChar FChar = ' ';
    vSegPunktur FPunktur = spNone;
    TColor FLitColor = clLime;
    TColor FUnLitColor = kSegmentUnLitColor;
    vSegSize FSize = 1;
    bool FTransparent = false;
    vSet FElements = 0;
};
