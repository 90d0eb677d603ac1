/*
 * Draws one segment character from a set of lit elements. Setters compare, store and call
 * DoUpdate, which sizes the control from FSize and invalidates it; Paint then hands the state to
 * PaintSegmentFace. SetChar looks the elements up in the shared table, SetPunktur changes just the
 * dots of the present set, and Display does both at once. Width and Height act only as requests
 * for a size factor.
 */
#include "indicators/segment.h"

#include <algorithm>

#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvSegment);

namespace {

constexpr vSet kMiddleDot = vSetElement(15);
constexpr vSet kBottomDot = vSetElement(16);

// The size factor for a requested extent; one cell dimension is `unit` pixels.
vSegSize FitSize(int value, int unit)
{
    // Rounds down: 50 pixels at a unit of 19 give 2. Zero and negative values end up at 1 too.
    if (value < unit)
        return 1;
    return vSegSize(std::min(value / unit, 255));
}

}  // namespace

vSet ApplyPunktur(vSet elements, vSegPunktur p)
{
    switch (p) {
    // The middle dot is cleared as well, since a colon may have set it before.
    case spPunktum: return (elements | kBottomDot) & ~kMiddleDot;
    case spColon: return elements | kMiddleDot | kBottomDot;
    case spNone: break;
    }
    return elements & ~(kMiddleDot | kBottomDot);
}

void PaintSegmentFace(TCanvas* c, int s, vSet lit, TColor litColor, TColor unLitColor,
                      bool transparent, TColor background)
{
    if (!transparent) {
        c->Brush->Color = background;
        c->Brush->Style = bsSolid;
        c->FillRect(TRect{0, 0, kSegmentCellWidth * s, kSegmentCellHeight * s});
    }
    c->Pen->Width = 1;
    c->Pen->Style = psSolid;
    c->Brush->Style = bsSolid;
    for (int k = 1; k <= kSegmentElements; ++k) {
        const TColor col = (lit & vSetElement(k)) ? litColor : unLitColor;
        c->Pen->Color = col;
        c->Brush->Color = col;
        const std::vector<POINT> pts = SegmentElementPolygon(k, s);
        c->Polygon(std::span<const TPoint>(pts.data(), pts.size()));
    }
}

TvSegment::TvSegment(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    inherited::SetColor(clBlack);
    FElements = 0;
    DoUpdate();
}

TvSegment::~TvSegment() = default;

void TvSegment::SetChar(vChar Value)
{
    if (Value == FChar)
        return;
    FChar = Value;
    FElements = SegmentCharLook(Value);
    DoUpdate();
}

void TvSegment::SetPunktur(vSegPunktur Value)
{
    if (Value == FPunktur)
        return;
    FPunktur = Value;
    FElements = ApplyPunktur(FElements, Value);
    DoUpdate();
}

void TvSegment::Display(vChar c, vSegPunktur p)
{
    const vSet elements = ApplyPunktur(SegmentCharLook(c), p);
    // The elements are compared too, because the table entry for the same character may have
    // changed.
    if (c == FChar && p == FPunktur && elements == FElements)
        return;
    FChar = c;
    FPunktur = p;
    FElements = elements;
    DoUpdate();
}

void TvSegment::SetLitColor(TColor Value)
{
    if (Value == FLitColor)
        return;
    FLitColor = Value;
    DoUpdate();
}

void TvSegment::SetUnLitColor(TColor Value)
{
    if (Value == FUnLitColor)
        return;
    FUnLitColor = Value;
    DoUpdate();
}

void TvSegment::SetSegSize(vSegSize Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    DoUpdate();
}

void TvSegment::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // A transparent cell leaves the pixels between its elements to what lies under
    // it, so the parent paints there first.
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    // The area is erased through the parent, so that pixels of the former background do not stay
    // between the elements.
    if (Parent && Parent->HandleAllocated()) {
        const RECT r = BoundsRect;
        InvalidateRect(Parent->Handle, &r, TRUE);
    }
    Update();
}

void TvSegment::SetWidth(int Value)
{
    if (Value == FWidth)
        return;
    // At size 2 the control is 38 wide; asking for 50 fits factor 2 again, so it stays 38.
    SetSegSize(FitSize(Value, kSegmentCellWidth));
}

void TvSegment::SetHeight(int Value)
{
    if (Value == FHeight)
        return;
    SetSegSize(FitSize(Value, kSegmentCellHeight));
}

void TvSegment::DoUpdate()
{
    // The inherited setters are needed: this class's own would turn the pixels back into a size
    // factor.
    inherited::SetWidth(kSegmentCellWidth * FSize);
    inherited::SetHeight(kSegmentCellHeight * FSize);
    Invalidate();
}

void TvSegment::Paint()
{
    PaintSegmentFace(Canvas, FSize, FElements, FLitColor, FUnLitColor, FTransparent, Color);
    DoOnPaint();
}

void TvSegment::DoOnPaint()
{
    if (OnPaint)
        OnPaint(this);
}
