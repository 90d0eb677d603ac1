/*
 * Turns a character and its punctuation into a set of lit elements and paints that set as polygons
 * at a whole-number scale. Most setters store their value, renew FElements where needed and end in
 * DoUpdate, which fixes the control's size and invalidates it; SetTransparent repaints through the
 * parent instead. Paint then picks one of three routes by transparency and pixel count: a shared
 * finished face, shared masks coloured while painting, or the polygons drawn directly.
 */
#include "indicators/segment.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "indicators/cell_masks.h"
#include "indicators/face_cache.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvSegment);

namespace {

constexpr vSet kMiddleDot = vSetElement(15);
constexpr vSet kBottomDot = vSetElement(16);

// The size factor for a requested extent; one cell dimension is `unit` pixels.
vSegSize FitSize(int value, int unit)
{
    // The division rounds down: 60 pixels at 19 a unit give 3, a cell 57 wide. Requests below one
    // unit, zero and negative ones included, give 1, and the cap at 255 keeps the cast from
    // wrapping.
    if (value < unit)
        return 1;
    return vSegSize(std::min(value / unit, 255));
}

// The lit and unlit pixels of a cell of scale s showing the elements, shared by all cells.
std::shared_ptr<const TCellMasks> SegmentMasks(int s, vSet elements)
{
    // Colours are not part of the key because Paint hands them to the masks. The face is drawn as
    // transparent, so the black background argument goes unused.
    static TCellMaskCache<std::pair<int, vSet>> cache;
    return cache.Get({s, elements}, kSegmentCellWidth * s, kSegmentCellHeight * s,
                     [&](TCanvas* c, TColor lit, TColor unlit) {
                         PaintSegmentFace(c, s, elements, lit, unlit, true, clBlack);
                     });
}

}  // namespace

vSet ApplyPunktur(vSet elements, vSegPunktur p)
{
    switch (p) {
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
    // Order matters where outlines meet: a later element paints over an earlier one.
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
    // Without punctuation the table's entry stands as it is, its own dots included
    // (a full stop shown as a character lights the bottom dot).
    const vSet look = SegmentCharLook(c);
    const vSet elements = p == spNone ? look : ApplyPunktur(look, p);
    // The elements are compared too, because ChangeACharLook may have given the same character a
    // new look.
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
    // The bounds are in the parent's coordinates, and TRUE has its background erased before the
    // cell is painted again.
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
    // Only the factor comes from the width; the height follows in DoUpdate. At Size 3 a request
    // for 60 gives 3 again, so the control stays 57 x 87.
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
    // The inherited setters are needed here: this class's own SetWidth would turn 57 back into
    // factor 3, find FSize unchanged and return without resizing.
    inherited::SetWidth(kSegmentCellWidth * FSize);
    inherited::SetHeight(kSegmentCellHeight * FSize);
    Invalidate();
}

void TvSegment::Paint()
{
    const int s = FSize;
    const int W = kSegmentCellWidth * s, H = kSegmentCellHeight * s;
    const std::int64_t pixels = std::int64_t(W) * H;
    // A finished face covers the whole rectangle, background included, so it suits opaque cells
    // only and its key holds the background colour as well.
    if (!FTransparent && pixels <= kSharedFacePixels) {
        // Cells showing the same character in the same colours share one face.
        static TSharedFaceCache<std::tuple<int, vSet, TColor, TColor, TColor>> faces;
        const TColor back = Color;
        Canvas->Draw(0, 0, faces.Get({s, FElements, FLitColor, FUnLitColor, back}, W, H, [&](TCanvas* c) {
            PaintSegmentFace(c, s, FElements, FLitColor, FUnLitColor, false, back);
        }));
    } else if (pixels <= kCellMaskPixels) {
        if (!FTransparent) {
            Canvas->Brush->Color = Color;
            Canvas->Brush->Style = bsSolid;
            Canvas->FillRect(TRect{0, 0, W, H});
        }
        // The masks hold just the element pixels, hence the fill before them for an opaque cell.
        SegmentMasks(s, FElements)->Paint(Canvas, FLitColor, FUnLitColor);
    } else {
        PaintSegmentFace(Canvas, s, FElements, FLitColor, FUnLitColor, FTransparent, Color);
    }
    DoOnPaint();
}

void TvSegment::DoOnPaint()
{
    if (OnPaint)
        OnPaint(this);
}
