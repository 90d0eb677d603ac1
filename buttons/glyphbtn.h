// The colour button with a picture beside its caption: TvBitColBtn shows a bitmap glyph
// strip (up, disabled, down images; a single image gets an embossed disabled look) with
// a transparent colour, TvIconColBtn three icons for enabled, pressed and disabled.
#pragma once

#include <memory>

#include "buttons/colorbtn.h"

VCL_ENUM(tBitWhere, v_BWLeft, v_BWRight);
// Number of images in a glyph strip, 1..4.
using tBitNumber = int;

class TvBitColBtn : public TvColorBtn {
    VCL_CLASS(TvBitColBtn, TvColorBtn)
public:
    explicit TvBitColBtn(vcl::TComponent* AOwner);
    ~TvBitColBtn() override;

    vcl::TBitmap* GetGlyph() const { return FGlyph.get(); }
    void SetGlyph(vcl::TBitmap* Value);
    tBitNumber GetNumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(tBitNumber Value);   // kept within 1..4
    TColor GetTransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor Value);
    tBitWhere GetBitmapWhere() const { return FBitmapWhere; }
    void SetBitmapWhere(tBitWhere Value);
    void SetGlyphColor(TColor Value);
    bool GetAutoBackColor() const { return FAutoBackColor; }
    void SetAutoBackColor(bool Value);

    // The images the strip was split into.
    vcl::TBitmap* UpImage() const { return FUp.get(); }
    vcl::TBitmap* DownImage() const { return FDown.get(); }
    vcl::TBitmap* DisabledImage() const { return FDisabled.get(); }
    // Cuts Glyph into the up, down and disabled images.
    void SplitBitmap();

    VCL_PROPERTY(vcl::TBitmap*, Glyph, GetGlyph, SetGlyph);
    VCL_PROPERTY(tBitNumber, NumGlyphs, GetNumGlyphs, SetNumGlyphs, vcl::Default(1), vcl::Range(1, 4));
    VCL_PROPERTY(TColor, TransparentColor, GetTransparentColor, SetTransparentColor, vcl::AsColor());
    VCL_PROPERTY(tBitWhere, BitmapWhere, GetBitmapWhere, SetBitmapWhere);
    VCL_PROPERTY(TColor, Color, GetColor, SetGlyphColor, vcl::AsColor(), vcl::Default(TColor(clWindow)),
                 vcl::Stored(&TvBitColBtn::IsColorStored));
    VCL_PROPERTY(bool, AutoBackColor, GetAutoBackColor, SetAutoBackColor, vcl::Default(false));

protected:
    void Loaded() override;
    void Paint() override;

private:
    std::unique_ptr<vcl::TBitmap> FGlyph;
    tBitNumber FNumGlyphs = 1;
    TColor FTransparentColor = 0;
    tBitWhere FBitmapWhere = v_BWLeft;
    bool FAutoBackColor = false;
    std::unique_ptr<vcl::TBitmap> FUp, FDown, FDisabled, FPaint;
};

class TvIconColBtn : public TvColorBtn {
    VCL_CLASS(TvIconColBtn, TvColorBtn)
public:
    explicit TvIconColBtn(vcl::TComponent* AOwner);
    ~TvIconColBtn() override;

    vcl::TIcon* GetGlyphEnabled() const { return FEnabledIcon.get(); }
    void SetGlyphEnabled(vcl::TIcon* Value);
    vcl::TIcon* GetGlyphDown() const { return FDownIcon.get(); }
    void SetGlyphDown(vcl::TIcon* Value);
    vcl::TIcon* GetGlyphDisabled() const { return FDisabledIcon.get(); }
    void SetGlyphDisabled(vcl::TIcon* Value);
    tBitWhere GetIconWhere() const { return FIconWhere; }
    void SetIconWhere(tBitWhere Value);

    VCL_PROPERTY(bool, AutoAllIcons, FAutoAllIcons, FAutoAllIcons, vcl::Default(true));
    VCL_PROPERTY(vcl::TIcon*, GlyphEnabled, GetGlyphEnabled, SetGlyphEnabled);
    VCL_PROPERTY(vcl::TIcon*, GlyphDown, GetGlyphDown, SetGlyphDown);
    VCL_PROPERTY(vcl::TIcon*, GlyphDisabled, GetGlyphDisabled, SetGlyphDisabled);
    VCL_PROPERTY(tBitWhere, IconWhere, GetIconWhere, SetIconWhere);
    VCL_PUBLISH(Width, vcl::Default(140));
    VCL_PUBLISH(Height, vcl::Default(44));

    // Fills the empty icons of the set from the others (with AutoAllIcons).
    virtual void SetIcons();

protected:
    void Paint() override;

private:
    bool FAutoAllIcons = true;
    std::unique_ptr<vcl::TIcon> FEnabledIcon, FDownIcon, FDisabledIcon, FPaintIcon;
    tBitWhere FIconWhere = v_BWLeft;
};
