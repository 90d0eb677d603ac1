/*
 * Lets one control act as two or three concentric knobs, numbered from 1 at the outside inward. A
 * press marks one entry of FFlag; Follow then takes the mouse point to that knob through
 * NewPositionOf, and the knob's setter hands the value to ApplyValue. Keys go from KeyKnob
 * straight to SetKnobValueOf. The shared code runs over KnobCount and the numbered virtuals, which
 * the triple knob answers for 3 and passes on for the rest. Hit testing relies on the regions that
 * Loaded and SetBounds build.
 */
#include "panels/dblknob.h"

#include <memory>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvDblKnob);
VCL_IMPLEMENT_CLASS(TvTripKnob);

// ---- the double knob ----------------------------------------------------------------

TvDblKnob::TvDblKnob(TComponent* AOwner) : TvKnob(AOwner) { SetheightWidth(75); }

TvDblKnob::~TvDblKnob()
{
    // Goes over both slots rather than up to KnobCount(): inside this destructor a virtual call
    // answers for TvDblKnob, which would leave the region of knob 3 undeleted.
    for (HRGN& r : FInner)
        if (r)
            DeleteObject(r);
}

HRGN TvDblKnob::KnobRegion(int i) const
{
    if (i == 1)
        return FRegion;
    return i >= 2 && i <= KnobCount() ? FInner[i - 2] : nullptr;
}

int TvDblKnob::DraggedKnob() const
{
    for (int i = 1; i <= 3; ++i)
        if (FFlag[i])
            return i;
    return 0;
}

void TvDblKnob::BuildInnerRegions()
{
    // Each inner knob is the one outside it inflated by -(Width div 8).
    const int step = GetWidth() / 8;
    // At width 75 the step is 9, so knob 2 gets 17 and knob 3 gets 26. PaintInnerKnob computes its
    // inset by the same formula; change both together, or presses stop matching the picture.
    for (int i = 2; i <= KnobCount(); ++i)
        BuildRegion(&FInner[i - 2], 8 + (i - 1) * step);
}

void TvDblKnob::Loaded()
{
    inherited::Loaded();
    FValue2 = Clamped(FValue2);
    BuildInnerRegions();
}

void TvDblKnob::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (GetParent())
        BuildInnerRegions();
}

void TvDblKnob::SetScaledMin(int Value)
{
    inherited::SetScaledMin(Value);
    // Set again after the limit has been dealt with, so that ApplyValue sees the value with the
    // new range.
    SetKnobValue2(FValue2);
}

void TvDblKnob::SetScaledMax(int Value)
{
    inherited::SetScaledMax(Value);
    SetKnobValue2(FValue2);
}

void TvDblKnob::SetKnobValue2(int Value) { ApplyValue(FValue2, Value, OnMinimum2, OnMaximum2); }

void TvDblKnob::SetPoint2(TColor Value)
{
    if (Value == FPointColor2)
        return;
    FPointColor2 = Value;
    Invalidate();
}

int TvDblKnob::KnobValue(int i) const { return i == 2 ? FValue2 : FValue; }

void TvDblKnob::SetKnobValueOf(int i, int Value)
{
    if (i == 2)
        SetKnobValue2(Value);
    else
        SetKnobValue(Value);
}

TColor TvDblKnob::KnobPointColor(int i) const { return i == 2 ? FPointColor2 : TColor(PointColor.get()); }

void TvDblKnob::NewPosition2(int X, int Y)
{
    if (PointSelects(X, Y))
        SetKnobValue2(Where(X, Y));
}

void TvDblKnob::NewPositionOf(int i, int X, int Y)
{
    if (i == 2)
        NewPosition2(X, Y);
    else
        NewPosition(X, Y);
}

int TvDblKnob::KeyKnob(TShiftState Shift) const { return Shift.Contains(ssShift) ? 2 : 1; }

// ---- painting -----------------------------------------------------------------------

void TvDblKnob::PaintInnerKnob(TCanvas* c, int i)
{
    const int W = GetWidth(), H = GetHeight();
    const int step = W / 8;
    const int inset = 8 + (i - 1) * step;
    const TRect R{inset, inset, W - inset, H - inset};
    const int D = R.right - R.left;
    const int m = W / 2;
    const int value = KnobValue(i);
    // The disc changes only with the look and the parity of the value: its pixels are
    // copied from the one kept, over the knobs below it.
    const InnerKey key{FColors.highlight, FColors.face, FColors.shadow, FHideReflex, value & 1};
    FInnerDiscs[i - 2]
        .Get(key, W, H,
             [&](TCanvas* d) { PaintKnobDisc(d, R, D / (i == 2 ? 20 : 19), FColors, FHideReflex, value & 1); })
        .Draw(c);
    // The pointer is not part of the kept disc but drawn anew each time, which is why its colour,
    // width and angle are missing from InnerKey.
    c->Pen->Style = psSolid;
    c->Pen->Color = KnobPointColor(i);
    c->Pen->Width = FPointWidth;
    // At width 75 the centre is 37: knob 2 gets r = 28 and a pointer radius of 20 - FPointWidth,
    // knob 3 gets 19 and 11 - FPointWidth.
    const int r = m - (i - 1) * step;
    const TPoint p = KnobPoint(m, KnobPercent(value, FMin, FMax), r - FPointWidth - 8);
    c->MoveTo(m, m);
    c->LineTo(p.x, p.y);
    c->Pen->Width = 1;
}

void TvDblKnob::Paint()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    PaintOuterKnob(B->Canvas);
    for (int i = 2; i <= KnobCount(); ++i)
        PaintInnerKnob(B->Canvas, i);
    FinishPaint(B.get());
    B.reset();
    if (OnPaint)
        OnPaint(this);
}

// ---- input --------------------------------------------------------------------------

void TvDblKnob::Follow(int X, int Y)
{
    const int i = DraggedKnob();
    if (i == 0)
        return;
    NewPositionOf(i, X, Y);
    Repaint();
}

void TvDblKnob::MouseDown(TMouseButton, TShiftState, int X, int Y)
{
    if (CanFocus())
        SetFocus();
    // From the innermost knob outward: a press belongs to the innermost that holds it.
    bool inner = false;
    // At most one flag ends up true, and a press outside every region clears them all. At the
    // centre of a triple knob, knob 3 is asked first and so shuts out 2 and 1.
    for (int i = KnobCount(); i >= 1; --i) {
        const HRGN r = KnobRegion(i);
        FFlag[i] = !inner && r && PtInRegion(r, X, Y);
        inner = inner || FFlag[i];
    }
    // FDragging stands for the outer knob alone; a drag of an inner knob shows only in FFlag.
    FDragging = FFlag[1];
    Follow(X, Y);
}

void TvDblKnob::MouseMove(TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft))
        Follow(X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TvDblKnob::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        // The release point is the last drag position, so it is followed before EndDrags clears
        // the flags; after that Follow would find no knob and return.
        Follow(X, Y);
        EndDrags();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TvDblKnob::EndDrags()
{
    for (bool& f : FFlag)
        f = false;
    FDragging = false;
}

void TvDblKnob::KeyDown(WORD& Key, TShiftState Shift)
{
    const int i = KeyKnob(Shift);
    // Held in 64 bits so that v + s and v - s cannot overflow near the ends of the int range. With
    // Max 100, value 95 and a page step of 10, 105 is not below Max and next becomes 100.
    const std::int64_t v = KnobValue(i), s = PageStep();
    std::int64_t next = v;
    switch (Key) {
    case VK_PRIOR: next = v + s < FMax ? v + s : FMax; break;
    case VK_NEXT: next = v - s > FMin ? v - s : FMin; break;
    case VK_END: next = FMax; break;
    case VK_HOME: next = FMin; break;
    case VK_LEFT:
    case VK_DOWN: next = v > FMin ? v - 1 : v; break;
    case VK_UP:
    case VK_RIGHT: next = v < FMax ? v + 1 : v; break;
    default: break;
    }
    // Every key, Shift itself or an arrow at a limit too, sets the chosen knob again.
    SetKnobValueOf(i, int(next));
}

// ---- the triple knob ----------------------------------------------------------------

TvTripKnob::TvTripKnob(TComponent* AOwner) : TvDblKnob(AOwner) {}

TvTripKnob::~TvTripKnob() = default;

void TvTripKnob::Loaded()
{
    // The inherited call already builds the regions of both inner knobs, since KnobCount() gives 3
    // here; only Value3 is left to clamp.
    inherited::Loaded();
    FValue3 = Clamped(FValue3);
}

void TvTripKnob::SetScaledMin(int Value)
{
    inherited::SetScaledMin(Value);
    SetKnobValue3(FValue3);
}

void TvTripKnob::SetScaledMax(int Value)
{
    inherited::SetScaledMax(Value);
    SetKnobValue3(FValue3);
}

void TvTripKnob::SetKnobValue3(int Value) { ApplyValue(FValue3, Value, OnMinimum3, OnMaximum3); }

void TvTripKnob::SetPoint3(TColor Value)
{
    if (Value == FPointColor3)
        return;
    FPointColor3 = Value;
    Invalidate();
}

int TvTripKnob::KnobValue(int i) const { return i == 3 ? FValue3 : inherited::KnobValue(i); }

void TvTripKnob::SetKnobValueOf(int i, int Value)
{
    if (i == 3)
        SetKnobValue3(Value);
    else
        inherited::SetKnobValueOf(i, Value);
}

TColor TvTripKnob::KnobPointColor(int i) const
{
    return i == 3 ? FPointColor3 : inherited::KnobPointColor(i);
}

void TvTripKnob::NewPosition3(int X, int Y)
{
    if (PointSelects(X, Y))
        SetKnobValue3(Where(X, Y));
}

void TvTripKnob::NewPositionOf(int i, int X, int Y)
{
    if (i == 3)
        NewPosition3(X, Y);
    else
        inherited::NewPositionOf(i, X, Y);
}

int TvTripKnob::KeyKnob(TShiftState Shift) const
{
    // Shift is tested first, so Shift and Ctrl together reach knob 2.
    if (Shift.Contains(ssShift))
        return 2;
    return Shift.Contains(ssCtrl) ? 3 : 1;
}
