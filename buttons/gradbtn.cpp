/*
 * Paints a colour button whose face runs from its own colour to an end colour. The colour steps
 * are computed ahead and kept in FSteps, and Paint hands them to PaintGradient with the fill type
 * and band count. Bevel and caption go on top of the gradient.
 */
#include "buttons/gradbtn.h"

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvGradBtn);

VN_BEGIN_MESSAGES(TvGradBtn)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_END_MESSAGES(TvGradBtn)

TvGradBtn::TvGradBtn(TComponent* AOwner) : TvColorBtn(AOwner) { ColorSet(); }

TvGradBtn::~TvGradBtn() = default;

// Must run after a change to either colour, since Paint uses FSteps without checking it.
void TvGradBtn::ColorSet() { FSteps = GradSteps(GetColor(), FEndColor); }

void TvGradBtn::SetGradColor(TColor Value)
{
    SetBtnColor(Value);
    ColorSet();
    Invalidate();
}

void TvGradBtn::SetFillType(gradType Value)
{
    FFillType = Value;
    ColorSet();
    Invalidate();
}

void TvGradBtn::SetEndColor(TColor Value)
{
    FEndColor = Value;
    ColorSet();
    Invalidate();
}

void TvGradBtn::SetBands(int Value)
{
    // The band count is passed to PaintGradient at paint time, so the steps stay valid.
    FBands = Value;
    Invalidate();
}

// Every colour change, the parent's included, recomputes the steps.
void TvGradBtn::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    ColorSet();
}

void TvGradBtn::Paint()
{
    const int W1 = Width - 1, H1 = Height - 1;
    const int off = IsPressed() ? 1 : 0;
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    // Equal colours need no gradient, just a plain fill.
    if (GetColor() == FEndColor) {
        c->Brush->Color = GetColor();
        c->FillRect(ClientRect);
    } else {
        c->Brush->Style = bsSolid;
        if (FFillType == gCenter) {
            RECT R = ClientRect;
            // On a 100 by 40 client area, pressing gives (1, 1, 101, 41), which the inset turns
            // into (2, 2, 100, 40).
            OffsetRect(&R, off, off);
            InflateRect(&R, -1, -1);
            PaintGradient(c->Handle, R, W1, H1, gCenter, FSteps, FBands);
        } else {
            PaintGradient(c->Handle, RECT{off, off, off + W1, off + H1}, W1, H1, FFillType, FSteps, FBands);
        }
        // Puts the face colour back in the brush before the bevel and caption are drawn.
        c->Brush->Color = GetColor();
    }
    c->Pen->Width = 1;
    c->Pen->Color = GetShadowColor();
    if (BevelShown())
        PaintBevel(c);
    const TRect r = CaptionRect(c);
    DrawCaption(c, r, GetText(), CaptionFormat());
    FinishPaint(B.get());
}
