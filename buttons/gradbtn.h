// TvGradBtn: the colour button with a gradient face from Color to EndColor, in bands
// across, down or in rings towards the centre; pressed, the gradient moves one pixel.
#pragma once

#include "backgrounds/blend.h"
#include "buttons/colorbtn.h"

class TvGradBtn : public TvColorBtn {
    VCL_CLASS(TvGradBtn, TvColorBtn)
    VN_MESSAGE_MAP(TvGradBtn, TvColorBtn)
public:
    explicit TvGradBtn(vcl::TComponent* AOwner);
    ~TvGradBtn() override;

    void SetGradColor(TColor Value);
    gradType GetFillType() const { return FFillType; }
    void SetFillType(gradType Value);
    TColor GetEndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    int GetBands() const { return FBands; }
    void SetBands(int Value);
    const TGradSteps& Steps() const { return FSteps; }

    VCL_PROPERTY(TColor, Color, GetColor, SetGradColor, vcl::AsColor(), vcl::Default(TColor(clWindow)),
                 vcl::Stored(&TvGradBtn::IsColorStored));
    VCL_PROPERTY(gradType, FillType, GetFillType, SetFillType, vcl::Default(gVert));
    VCL_PROPERTY(TColor, EndColor, GetEndColor, SetEndColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(int, Bands, GetBands, SetBands, vcl::Default(75));

    // Recomputes the colour steps from Color and EndColor.
    virtual void ColorSet();

protected:
    void Paint() override;

private:
    void CMColorChanged(vcl::TMessage& Message);

    gradType FFillType = gVert;
    TColor FEndColor = clBtnFace;
    int FBands = 75;
    TGradSteps FSteps;
};
