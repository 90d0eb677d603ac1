// Light-weight colour buttons without a window: TvNWColorBtn, and TvNWBitColBtn and
// TvNWIconColBtn with a glyph strip or three icons beside the caption. They take no
// focus and no keys; they can be transparent over what their parent drew (brightened by
// a grey glass tint ORed over it), hide their bevel (Frame) and keep caption and
// picture still while pressed (Movement).
#pragma once

#include <cstdint>
#include <memory>

#include "buttons/colorbtn.h"
#include "buttons/glyphbtn.h"
#include "foundation/vcl/controls/controls.h"

// The grey (g, g, g) ORed over a transparent button's background, 0..255.
using TvGlassValue = int;

// Brightens the Width x Height area of Canvas at (0, 0): every pixel ORed with the grey
// (Glass, Glass, Glass). 0 leaves it alone.
void ApplyGlass(vcl::TCanvas* Canvas, int Width, int Height, TvGlassValue Glass);

class TvNWColorBtn : public vcl::TGraphicControl {
    VCL_CLASS(TvNWColorBtn, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvNWColorBtn, vcl::TGraphicControl)
public:
    explicit TvNWColorBtn(vcl::TComponent* AOwner);
    ~TvNWColorBtn() override;

    void Click() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    bool GetFlat() const { return FFlat; }
    void SetFlat(bool Value);
    bool GetFrame() const { return FFrame; }
    void SetFrame(bool Value);
    bool GetMovement() const { return FMovement; }
    void SetMovement(bool Value);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TvGlassValue GetGlassValue() const { return FGlassValue; }
    void SetGlassValue(TvGlassValue Value);   // kept within 0..255
    vbHorzAlign GetHorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(vbHorzAlign Value);
    bool GetMultipleLines() const { return FMultipleLines; }
    void SetMultipleLines(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    vcl::TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(vcl::TAlignment Value);
    void SetBtnColor(TColor Value);
    TColor GetHighLightColor() const { return FHighLightColor; }
    void SetHighLightColor(TColor Value);
    TColor GetShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);

    // The private state, for tests and derived painting.
    bool IsHovering() const { return FHover; }
    bool IsPressed() const { return FPressed; }
    bool IsTracking() const { return FTracking; }

    VCL_PROPERTY(bool, Flat, GetFlat, SetFlat, vcl::Default(false));
    VCL_PROPERTY(bool, Frame, GetFrame, SetFrame, vcl::Default(true));
    VCL_PROPERTY(bool, Movement, GetMovement, SetMovement, vcl::Default(true));
    VCL_PROPERTY(bool, Transparent, GetTransparent, SetTransparent);
    VCL_PROPERTY(TvGlassValue, GlassValue, GetGlassValue, SetGlassValue, vcl::Default(0), vcl::Range(0, 255));
    VCL_PROPERTY(vbHorzAlign, HorzAlign, GetHorzAlign, SetHorzAlign, vcl::Default(vbha_Center));
    VCL_PROPERTY(bool, MultipleLines, GetMultipleLines, SetMultipleLines, vcl::Default(false));
    VCL_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(false));
    VCL_PROPERTY(vcl::TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(vcl::taCenter));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PROPERTY(bool, Cancel, FCancel, FCancel, vcl::Default(false));
    VCL_PROPERTY(TColor, Color, GetColor, SetBtnColor, vcl::AsColor(), vcl::Default(TColor(clWindow)),
                 vcl::Stored(&TvNWColorBtn::IsColorStored));
    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHighLightColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_PUBLISH(Width, vcl::Default(89));
    VCL_PUBLISH(Height, vcl::Default(33));
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnClick);

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

    // The pieces of a paint, in order: the background (the face colour, or the
    // parent's picture with the glass tint) and the bevel; the caption rectangle and
    // font; the caption; then the copy and OnPaint.
    std::unique_ptr<vcl::TBitmap> PaintFace();
    vcl::TRect CaptionRect(vcl::TCanvas* c);
    UINT CaptionFormat() const;
    void DrawCaption(vcl::TCanvas* c, vcl::TRect r, const std::string& text, UINT format);
    void FinishPaint(vcl::TBitmap* B);
    // The face is drawn pressed and moves with it (caption and picture shift).
    bool Shifted() const { return FPressed && FMovement; }

    // Brings the hover flag in line with the control under the pointer (enabled
    // buttons, flat or not).
    void SyncHover();

private:
    void WMMouseMove(vcl::TMessage& Message);
    void WMRButtonUp(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void CMDialogChar(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMEnabledChanged(vcl::TMessage& Message);
    void CMChanged(vcl::TMessage& Message);
    bool BevelShown();

    bool FFlat = false;
    bool FFrame = true;
    bool FMovement = true;
    bool FTransparent = false;
    TvGlassValue FGlassValue = 0;
    vbHorzAlign FHorzAlign = vbha_Center;
    bool FMultipleLines = false;
    bool FWordWrap = false;
    vcl::TAlignment FAlignment = vcl::taCenter;
    bool FCancel = false;
    TColor FHighLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;

    bool FHover = false;
    bool FPressed = false;
    bool FTracking = false;
    // The pointer is over the button as the enter and leave notifications last said:
    // OnMouseEnter and OnMouseLeave fire only when this changes.
    bool FMouseIn = false;
    // Inside the left button's release, which gives the capture back itself.
    bool FReleasing = false;
};

class TvNWBitColBtn : public TvNWColorBtn {
    VCL_CLASS(TvNWBitColBtn, TvNWColorBtn)
    VN_MESSAGE_MAP(TvNWBitColBtn, TvNWColorBtn)
public:
    explicit TvNWBitColBtn(vcl::TComponent* AOwner);
    ~TvNWBitColBtn() override;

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
    std::uint32_t GetGlyphMargin() const { return FGlyphMargin; }
    void SetGlyphMargin(std::uint32_t Value);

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
                 vcl::Stored(&TvNWBitColBtn::IsColorStored));
    VCL_PROPERTY(bool, AutoBackColor, GetAutoBackColor, SetAutoBackColor, vcl::Default(false));
    VCL_PROPERTY(std::uint32_t, GlyphMargin, GetGlyphMargin, SetGlyphMargin, vcl::Default(5u));

protected:
    void Loaded() override;
    void Paint() override;

private:
    // The embossed disabled image holds the face colour: every colour change, one from
    // the parent included, makes it again.
    void CMColorChanged(vcl::TMessage& Message);

    std::unique_ptr<vcl::TBitmap> FGlyph;
    tBitNumber FNumGlyphs = 1;
    TColor FTransparentColor = 0;
    tBitWhere FBitmapWhere = v_BWLeft;
    bool FAutoBackColor = false;
    std::uint32_t FGlyphMargin = 5;
    std::unique_ptr<vcl::TBitmap> FUp, FDown, FDisabled;
};

class TvNWIconColBtn : public TvNWColorBtn {
    VCL_CLASS(TvNWIconColBtn, TvNWColorBtn)
public:
    explicit TvNWIconColBtn(vcl::TComponent* AOwner);
    ~TvNWIconColBtn() override;

    vcl::TIcon* GetGlyphEnabled() const { return FEnabledIcon.get(); }
    void SetGlyphEnabled(vcl::TIcon* Value);
    vcl::TIcon* GetGlyphDown() const { return FDownIcon.get(); }
    void SetGlyphDown(vcl::TIcon* Value);
    vcl::TIcon* GetGlyphDisabled() const { return FDisabledIcon.get(); }
    void SetGlyphDisabled(vcl::TIcon* Value);
    tBitWhere GetIconWhere() const { return FIconWhere; }
    void SetIconWhere(tBitWhere Value);
    std::uint32_t GetGlyphMargin() const { return FGlyphMargin; }
    void SetGlyphMargin(std::uint32_t Value);

    VCL_PROPERTY(bool, AutoAllIcons, FAutoAllIcons, FAutoAllIcons, vcl::Default(true));
    VCL_PROPERTY(vcl::TIcon*, GlyphEnabled, GetGlyphEnabled, SetGlyphEnabled);
    VCL_PROPERTY(vcl::TIcon*, GlyphDown, GetGlyphDown, SetGlyphDown);
    VCL_PROPERTY(vcl::TIcon*, GlyphDisabled, GetGlyphDisabled, SetGlyphDisabled);
    VCL_PROPERTY(tBitWhere, IconWhere, GetIconWhere, SetIconWhere);
    VCL_PUBLISH(Width, vcl::Default(140));
    VCL_PUBLISH(Height, vcl::Default(44));
    VCL_PROPERTY(std::uint32_t, GlyphMargin, GetGlyphMargin, SetGlyphMargin, vcl::Default(5u));

    // Fills the empty icons of the set from the others (with AutoAllIcons).
    virtual void SetIcons();

protected:
    void Paint() override;

private:
    bool FAutoAllIcons = true;
    std::unique_ptr<vcl::TIcon> FEnabledIcon, FDownIcon, FDisabledIcon, FPaintIcon;
    tBitWhere FIconWhere = v_BWLeft;
    std::uint32_t FGlyphMargin = 5;
};
