/*
 * Paints two graphic controls, each through a bitmap that first receives a copy of what already
 * lies on the control's canvas. The lines or bevels are drawn into that bitmap, which then reaches
 * the screen in a single Draw, so areas left undrawn keep the parent's picture. Property setters
 * store a value and call Invalidate; the drawing happens in Paint, which ends by raising OnPaint.
 */
#include "buttons/divider.h"

#include <algorithm>
#include <cstdint>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvDivider);
VCL_IMPLEMENT_CLASS(TvFrame);

namespace {

// Off-screen over what the parent painted here, so what is left undrawn shows it.
std::unique_ptr<TBitmap> Behind(TGraphicControl* c)
{
    auto B = std::make_unique<TBitmap>();
    B->SetSize(std::max(1, c->Width.get()), std::max(1, c->Height.get()));
    const TRect all{0, 0, B->Width, B->Height};
    B->Canvas->CopyRect(all, c->Canvas, all);
    return B;
}

// Frame3D lines beyond the larger side all lie outside the control: a wider frame
// draws the same pixels, so the loop stops there.
int DrawnWidth(int Width, const TRect& R)
{
    // Subtracting in 64 bits keeps extreme coordinates from overflowing int.
    const std::int64_t side = std::max<std::int64_t>(std::int64_t(R.right) - R.left,
                                                     std::int64_t(R.bottom) - R.top);
    // A Width of 2147483647 on a 50 by 30 rectangle comes back as 52.
    return int(std::clamp<std::int64_t>(Width, 0, side + 2));
}

}  // namespace

// ---- the divider --------------------------------------------------------------------

TvDivider::TvDivider(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // An opaque control would keep the parent from painting underneath, leaving Behind no
    // background to copy.
    ControlStyle -= csOpaque;
    SetBounds(Left, Top, 50, 50);
}

TvDivider::~TvDivider() = default;

void TvDivider::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The limit covers both directions because Orientation can change later without a new size.
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, 2), std::max(AHeight, 2));
}

void TvDivider::SetOrientation(doType Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    Invalidate();
}

void TvDivider::SetRaised(bool Value)
{
    if (Value == FRaised)
        return;
    FRaised = Value;
    Invalidate();
}

void TvDivider::Paint()
{
    if (Height < 2 || Width < 2)
        SetBounds(Left, Top, Width, Height);
    const int W = Width, H = Height;
    // With light from the top left, shadow before highlight looks cut in and highlight before
    // shadow looks raised.
    const TColor first = FRaised ? TColor(clBtnHighlight) : TColor(clBtnShadow);
    const TColor second = FRaised ? TColor(clBtnShadow) : TColor(clBtnHighlight);
    std::unique_ptr<TBitmap> B = Behind(this);
    TCanvas* c = B->Canvas;
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;
    c->Pen->Color = first;
    if (FOrientation == doHorz) {
        c->MoveTo(0, 0);
        // LineTo leaves out its end point, so W rather than W - 1 is needed to reach the last
        // pixel.
        c->LineTo(W, 0);
        c->Pen->Color = second;
        c->MoveTo(0, 1);
        c->LineTo(W, 1);
    } else {
        c->MoveTo(0, 0);
        c->LineTo(0, H);
        c->Pen->Color = second;
        c->MoveTo(1, 0);
        c->LineTo(1, H);
    }
    Canvas->Draw(0, 0, B.get());
    if (OnPaint)
        OnPaint(this);
}

// ---- the frame ----------------------------------------------------------------------

TvFrame::TvFrame(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle = {};
    SetBounds(Left, Top, 50, 50);
    // This makes PassMouseOn start as true, as its declared default says.
    Enabled = false;
}

TvFrame::~TvFrame() = default;

void TvFrame::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Invalidate();
}

void TvFrame::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Invalidate();
}

void TvFrame::SetBevelWidth(TBevelWidth Value)
{
    FBevelWidth = std::max(Value, 1);
    Invalidate();
}

void TvFrame::SetBorderWidth(TBorderWidth Value)
{
    FBorderWidth = std::max(Value, 0);
    Invalidate();
}

void TvFrame::SetFilled(bool Value)
{
    FFilled = Value;
    Invalidate();
}

void TvFrame::Paint()
{
    std::unique_ptr<TBitmap> B = Behind(this);
    TCanvas* c = B->Canvas;
    // Frame3D shrinks R by the width it draws, so the calls below nest from the outside in and
    // their order matters.
    TRect R{0, 0, Width, Height};
    c->Brush->Color = Color;
    if (FFilled) {
        c->Brush->Style = bsSolid;
        c->FillRect(R);
    } else {
        c->Brush->Style = bsClear;
    }
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        // bvSpace draws like bvRaised.
        const TColor top = cut == bvLowered ? TColor(clBtnShadow) : TColor(clBtnHighlight);
        const TColor bottom = cut == bvLowered ? TColor(clBtnHighlight) : TColor(clBtnShadow);
        Frame3D(c, R, top, bottom, DrawnWidth(FBevelWidth, R));
    };
    bevel(FBevelOuter);
    // The border is painted in Color even when Filled is false; only the area inside it stays
    // see-through.
    Frame3D(c, R, Color, Color, DrawnWidth(FBorderWidth, R));
    bevel(FBevelInner);
    Canvas->Draw(0, 0, B.get());
    if (OnPaint)
        OnPaint(this);
}
