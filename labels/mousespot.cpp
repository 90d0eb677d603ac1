/*
 * A transparent label without text that forwards mouse entry and exit to its events after the
 * inherited handling. Painting draws a dashed frame at design time and otherwise leaves the
 * picture to OnParentPaint.
 */
#include "labels/mousespot.h"

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvMouseSpot);

VN_BEGIN_MESSAGES(TvMouseSpot)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvMouseSpot)

TvMouseSpot::TvMouseSpot(TComponent* AOwner)
    : TCustomLabel(AOwner)
{
    ControlStyle -= csOpaque;
    // Switched off before the size is set, so that the empty caption does not shrink the area.
    SetAutoSize(false);
    SetBounds(FLeft, FTop, 20, 20);
    SetTransparent(true);
    SetText("");
}

void TvMouseSpot::Paint()
{
    TCanvas* c = GetCanvas();
    if (Designing()) {
        c->GetPen()->SetColor(clBlack);
        c->GetPen()->SetStyle(psDash);
        c->GetBrush()->SetStyle(bsClear);
        c->Rectangle(0, 0, FWidth, FHeight);
    }
    if (OnParentPaint) OnParentPaint(this);
}

void TvMouseSpot::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TvMouseSpot::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}
