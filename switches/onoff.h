// TvnCustomOnOff: the base of the on/off switches. A windowed, focusable control with a
// Boolean SwitchOn that the user toggles by clicking the active part of the picture (the
// on region while off, the off region while on), by the space bar, by Enter or by the
// caption's accelerator. The base owns the state and its events, the input state
// machine, the two hit regions, the off-screen paint frame (background, focus frame) and
// the caption; a switch supplies its picture (PaintDisabled, PaintOn, PaintOff) and its
// regions (GetOnReg, GetOffReg).
//
// The input state machine. The states are the (pressed, tracking) flags: idle (-, -),
// mouse press (P, T), dragged off (-, T), space press (P, -). Active = the point lies in
// the off region while on, in the on region while off. Repaints are immediate.
//
//   state            input                              next        event        repaint
//   idle             left press on the active region     mouse press (focus)        yes
//   idle             left press elsewhere / other button idle        OnMouseDown  no
//   mouse press      move outside the client             dragged off OnMouseMove  yes
//   dragged off      move back inside                    mouse press OnMouseMove  yes
//   mouse press      release inside                      idle        toggle, OnClick yes
//   dragged off      release outside                     idle        OnMouseUp    yes
//   idle             space down                          space press (focus)        yes
//   space press      space down (auto-repeat)            space press -            no
//   space press      space up                            idle        toggle, OnClick yes
//   mouse press      space up                            mouse press -            no
//   space press      left press on the active region     mouse press -            no
//   any              Enter (focused) / accelerator       idle        toggle, OnClick yes
//   any              focus lost                          idle        -            yes
//   mouse/dragged    capture lost (not by the release)   idle        -            yes
//   any, disabled    mouse, space                        unchanged   -            no
//
// A toggle sets SwitchOn through SetOn, which fires OnOn or OnOff before OnClick.
#pragma once

#include <cstdint>
#include <string>

#include "buttons/colorbtn.h"   // vbHorzAlign
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/face_cache.h"

// Where the switch picture stands in the control; the caption takes the rest.
VCL_ENUM(TvnOnOffGraphPlacement, vngp_Top, vngp_Bottom, vngp_Left, vngp_Right);
// Size factors of the switches: 1..3 and 1..9.
using TvnOnOffSize = std::uint8_t;
using TvnOnOffSize2 = std::uint8_t;

// The most characters of a caption that are drawn; longer captions are kept whole and
// drawn cut to this many characters.
inline constexpr int kOnOffCaptionDrawn = 255;
// s cut to its first n characters (UTF-8 code points; a broken sequence counts by bytes).
std::string OnOffDrawnCaption(const std::string& s, int n = kOnOffCaptionDrawn);

// The picture's place and the caption rectangle of a switch whose picture is SW x SH on a
// W x H control, by placement. bottomGap is what the bottom placement leaves below the
// picture (0 for the light switch, 1 for the others).
struct OnOffPlacement {
    int x0, y0;                          // the picture's top left
    int textLeft, textTop, textWidth, textHeight;
};
OnOffPlacement PlaceOnOffPicture(TvnOnOffGraphPlacement align, int W, int H, int SW, int SH,
                                 int bottomGap);

// The raised plate of the push, knob and slide switches at (x0, y0), SW x SH: the
// rectangle polygon in pen shadow and brush face, a highlight line inside the top and
// left, black along the right and bottom, shadow inside those. Pen width 1; leaves the
// brush solid in face.
void PaintOnOffPlate(vcl::TCanvas* c, int x0, int y0, int SW, int SH, TColor face, TColor highlight,
                     TColor shadow);

class TvnCustomOnOff : public vcl::TCustomControl {
    VCL_CLASS(TvnCustomOnOff, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvnCustomOnOff, vcl::TCustomControl)
public:
    ~TvnCustomOnOff() override;
    // Also drops the kept picture: every change of what a switch shows invalidates it.
    void Invalidate() override;

    void Click() override;

    bool GetOn() const { return FSwitchOn; }
    void SetOn(bool Value);
    TColor GetBackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    void SetColor(TColor Value);
    TColor GetHigh() const { return FHighLightColor; }
    void SetHigh(TColor Value);
    TColor GetShadow() const { return FShadowColor; }
    void SetShadow(TColor Value);
    vcl::TAlignment GetAlign() const { return FAlignment; }
    void SetAlign(vcl::TAlignment Value);
    vbHorzAlign GetHorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(vbHorzAlign Value);
    bool GetMultipleLines() const { return FMultipleLines; }
    void SetMultipleLines(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool GetShowPress() const { return FShowTextPress; }
    void SetShowPress(bool Value);
    bool GetBold() const { return FUseFocusBold; }
    void SetBold(bool Value);
    bool GetFrame() const { return FUseFocusFrame; }
    void SetFrame(bool Value);
    TvnOnOffGraphPlacement GetGlyphAlign() const { return FGlyphAlign; }
    void SetGlyphAlign(TvnOnOffGraphPlacement Value);

    // The private state, for tests and the gallery.
    bool IsPressed() const { return FPressed; }
    bool IsTracking() const { return FTracking; }
    HRGN OnRegion() const { return FOnRgn; }
    HRGN OffRegion() const { return FOffRgn; }
    // The caption rectangle as PaintText receives it, and the picture's rectangle.
    vcl::TRect CaptionRect() const
    {
        return vcl::TRect{FTextLeft, FTextTop, FTextLeft + FTextWidth, FTextTop + FTextHeight};
    }
    vcl::TRect PictureRect() const
    {
        return vcl::TRect{FPicLeft, FPicTop, FPicLeft + FPicWidth, FPicTop + FPicHeight};
    }

    VCL_PROPERTY(bool, SwitchOn, GetOn, SetOn, vcl::Default(false));
    VCL_PROPERTY(TColor, BackColor, GetBackColor, SetBackColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnFace)));
    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(TColor(clFuchsia)),
                 vcl::Stored(&TvnCustomOnOff::IsColorStored));
    VCL_PROPERTY(TColor, HighLightColor, GetHigh, SetHigh, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadow, SetShadow, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(vcl::TAlignment, Alignment, GetAlign, SetAlign, vcl::Default(vcl::taCenter));
    VCL_PROPERTY(vbHorzAlign, HorzAlign, GetHorzAlign, SetHorzAlign, vcl::Default(vbha_Center));
    VCL_PROPERTY(bool, MultipleLines, GetMultipleLines, SetMultipleLines, vcl::Default(false));
    VCL_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(false));
    VCL_PROPERTY(bool, ShowTextPress, GetShowPress, SetShowPress, vcl::Default(true));
    VCL_PROPERTY(bool, UseFocusBold, GetBold, SetBold, vcl::Default(true));
    VCL_PROPERTY(bool, UseFocusFrame, GetFrame, SetFrame, vcl::Default(false));
    VCL_PROPERTY(bool, Autofocus, FAutofocus, FAutofocus, vcl::Default(false));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Width, vcl::Default(89));
    VCL_PUBLISH(Height, vcl::Default(33));
    VCL_EVENT(vcl::TNotifyEvent, OnOn);
    VCL_EVENT(vcl::TNotifyEvent, OnOff);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Caption);
    // The constructor's Color clears ParentColor, so a new switch has it False.
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(HelpContext);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnClick);

protected:
    // Published by the switches that place their picture (VCL_PUBLISH(GlyphAlign)).
    VCL_PROTECTED_PROPERTY(TvnOnOffGraphPlacement, GlyphAlign, GetGlyphAlign, SetGlyphAlign,
                           vcl::Default(vngp_Top));

    // Not creatable by name: a switch derives from it and sets its own size and colours.
    explicit TvnCustomOnOff(vcl::TComponent* AOwner);

    void Loaded() override;
    void Paint() override;
    // The picture, drawn into the off-screen canvas c; nothing here.
    virtual void PaintDisabled(vcl::TCanvas* c);
    virtual void PaintOn(vcl::TCanvas* c);
    virtual void PaintOff(vcl::TCanvas* c);
    // The caption in Rect (right and bottom excluded), with the flags of the properties.
    virtual void PaintText(vcl::TRect Rect, vcl::TCanvas* c);
    // Replaces both hit regions by new ones from GetOnReg and GetOffReg.
    virtual void GetRegs();
    // Each receives a new region that the base owns from then on. Here: the upper and
    // the lower half of the control.
    virtual void GetOnReg(HRGN& Rgn);
    virtual void GetOffReg(HRGN& Rgn);

    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

    // The DrawText flags of Alignment, HorzAlign, MultipleLines and WordWrap.
    UINT TextFormat() const;
    // Stores a placement into the picture and caption rectangles.
    void SetPlacement(const OnOffPlacement& p, int SW, int SH);

    // The picture rectangle and the caption rectangle (left, top, width, height), which
    // each switch computes from its size, GlyphAlign and the control's size.
    int FPicLeft = 0, FPicTop = 0, FPicWidth = 0, FPicHeight = 0;
    int FTextLeft = 0, FTextTop = 0, FTextWidth = 0, FTextHeight = 0;

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMDialogChar(vcl::TMessage& Message);
    void CMEnabledChanged(vcl::TMessage& Message);
    void CMFontChanged(vcl::TMessage& Message);
    void CMFocusChanged(vcl::TMessage& Message);
    void CMTextChanged(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void WMMouseMove(vcl::TMessage& Message);
    void CNKeyDown(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMKeyDown(vcl::TMessage& Message);
    void WMKeyUp(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);

    bool IsColorStored() const { return !GetParentColor(); }
    // Background, the picture of the state and the focus frame, into c.
    void PaintFace(vcl::TCanvas* c);
    // Whether (X, Y) lies in the region a click toggles through: off while on, on while off.
    bool InActiveRegion(int X, int Y) const;

    bool FKeyClick = false;
    TvnOnOffGraphPlacement FGlyphAlign = vngp_Top;
    bool FAutofocus = false;
    TColor FBackColor = clBtnFace;
    vcl::TAlignment FAlignment = vcl::taCenter;
    TColor FHighLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    bool FMultipleLines = false;
    bool FWordWrap = false;
    bool FShowTextPress = true;
    vbHorzAlign FHorzAlign = vbha_Center;
    bool FSwitchOn = false;
    bool FSteelLook = false;
    HRGN FOnRgn = nullptr;
    HRGN FOffRgn = nullptr;
    bool FUseFocusFrame = false;
    bool FUseFocusBold = true;
    bool FPressed = false;
    bool FTracking = false;
    // Inside the left button's release, which gives the capture back itself.
    bool FReleasing = false;

    // The picture of the last paint, kept until the switch is invalidated or one of
    // the states below differs.
    struct FaceKey {
        int width = 0, height = 0;
        bool enabled = false, on = false, pressed = false, focused = false;
        TColor back = clNone;
        bool steel = false;
        std::string caption;
        TFontLook font;
        bool operator==(const FaceKey&) const = default;
    };
    std::unique_ptr<vcl::TBitmap> FFace;
    FaceKey FFaceKey;
    bool FFaceStale = true;
};
