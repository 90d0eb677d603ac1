// The colour button with a picture beside its caption: TvBitColBtn shows a bitmap glyph
// strip (up, disabled, down images; a single image gets an embossed disabled look) with
// a transparent colour, TvIconColBtn three icons for enabled, pressed and disabled.
#pragma once

#include <cstdint>
#include <memory>

#include "buttons/colorbtn.h"
#include "foundation/vcl/graphics/graphics.h"

VCL_ENUM(tBitWhere, v_BWLeft, v_BWRight);
// Number of images in a glyph strip, 1..4.
using tBitNumber = int;

// The picture handling the glyph buttons share, windowed and light-weight.
// Cuts Glyph, a strip of NumGlyphs (1..4) images, into Up, Down and Disabled: one image
// serves up and down and is embossed on Face for disabled; two give up and disabled;
// three or four up, disabled and down. An empty glyph empties all three.
void SplitGlyphStrip(vcl::TBitmap* Glyph, tBitNumber NumGlyphs, TColor Face, vcl::TBitmap* Up,
                     vcl::TBitmap* Down, vcl::TBitmap* Disabled);
// Fills the empty icons of a set from the others, in the fixed order enabled into
// disabled, enabled into down, disabled into enabled, disabled into down, down into
// disabled, down into enabled.
void CompleteIconSet(vcl::TIcon* Enabled, vcl::TIcon* Down, vcl::TIcon* Disabled);

// A pw x ph picture beside a caption on a Width x Height button.
struct TGlyphPlace {
    vcl::TRect Text;   // the caption's rectangle without the picture's side
    int X = 0, Y = 0;  // the picture's top-left
};
// Text is the caption rectangle (already moved while pressed). The picture sits Margin
// pixels from the left edge, or from the right edge (W1 - pw - Margin); Shifted (the
// button is drawn pressed with a moving face) moves it one pixel down, and one right
// while enabled. Computed in 64 bits, so a huge Margin puts the picture far outside.
TGlyphPlace PlaceGlyph(vcl::TRect Text, int Width, int Height, int pw, int ph, bool Right,
                       bool Enabled, bool Shifted, std::int64_t Margin);

class TvBitColBtn : public TvColorBtn {
    VCL_CLASS(TvBitColBtn, TvColorBtn)
    VN_MESSAGE_MAP(TvBitColBtn, TvColorBtn)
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
    // Every colour change, one from the parent included, makes the images again.
    void CMColorChanged(vcl::TMessage& Message);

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
