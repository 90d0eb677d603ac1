// TvColorBtn: a push button with any face colour, a two-pixel bevel in three colours,
// a laid-out caption (alignment, vertical placement, multi-line, word wrap), a flat
// mode that shows the bevel only under the mouse, and the dialog protocol: default
// and cancel buttons, Enter, Esc, accelerators and the form's modal result.
#pragma once

#include <memory>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"

// Vertical placement of a caption in its rectangle (named for the buttons' property).
VCL_ENUM(vbHorzAlign, vbha_Center, vbha_Top, vbha_Bottom);

class TvColorBtn : public vcl::TCustomControl {
    VCL_CLASS(TvColorBtn, vcl::TCustomControl)
    VN_MESSAGE_MAP(TvColorBtn, vcl::TCustomControl)
public:
    explicit TvColorBtn(vcl::TComponent* AOwner);
    ~TvColorBtn() override;

    void Click() override;

    bool GetFlat() const { return FFlat; }
    void SetFlat(bool Value);
    vbHorzAlign GetHorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(vbHorzAlign Value);
    bool GetMultipleLines() const { return FMultipleLines; }
    void SetMultipleLines(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    vcl::TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(vcl::TAlignment Value);
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool Value);
    void SetBtnColor(TColor Value);
    TColor GetHighLightColor() const { return FHighLightColor; }
    void SetHighLightColor(TColor Value);
    TColor GetShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);

    // The private state, for tests and derived painting.
    bool IsHovering() const { return FHover; }
    bool IsPressed() const { return FPressed; }
    bool IsTracking() const { return FTracking; }
    bool IsActive() const { return FActive; }

    VCL_PROPERTY(bool, AutoFocus, FAutoFocus, FAutoFocus, vcl::Default(false));
    VCL_PROPERTY(bool, Flat, GetFlat, SetFlat, vcl::Default(false));
    VCL_PROPERTY(vbHorzAlign, HorzAlign, GetHorzAlign, SetHorzAlign, vcl::Default(vbha_Center));
    VCL_PROPERTY(bool, MultipleLines, GetMultipleLines, SetMultipleLines, vcl::Default(false));
    VCL_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(false));
    VCL_PROPERTY(vcl::TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(vcl::taCenter));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PROPERTY(bool, Cancel, FCancel, FCancel, vcl::Default(false));
    VCL_PROPERTY(vcl::TModalResult, ModalResult, FModalResult, FModalResult, vcl::Default(0));
    VCL_PROPERTY(bool, Default, GetDefault, SetDefault, vcl::Default(false));
    VCL_PROPERTY(TColor, Color, GetColor, SetBtnColor, vcl::AsColor(), vcl::Default(TColor(clWindow)),
                 vcl::Stored(&TvColorBtn::IsColorStored));
    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHighLightColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_PUBLISH(Width, vcl::Default(89));
    VCL_PUBLISH(Height, vcl::Default(33));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(HelpContext);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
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
    VCL_PUBLISH(OnDblClick);

    // Sets the window's button style to the default (or plain) push button.
    virtual void SetButtonStyle(bool ADefault);

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

    // The pieces of a paint, in order: the face, the bevel, the caption rectangle and
    // font, the caption, then the focus rectangle, the copy and OnPaint.
    bool BevelShown();
    void PaintBevel(vcl::TCanvas* c);
    vcl::TRect CaptionRect(vcl::TCanvas* c);
    UINT CaptionFormat() const;
    void DrawCaption(vcl::TCanvas* c, vcl::TRect r, const std::string& text, UINT format);
    void FinishPaint(vcl::TBitmap* B);

    // Brings the hover flag in line with the control under the pointer (flat, enabled
    // buttons only).
    void SyncHover();

private:
    void WMEraseBkgnd(vcl::TMessage& Message);
    void WMMouseMove(vcl::TMessage& Message);
    void WMRButtonUp(vcl::TMessage& Message);
    void WMKeyDown(vcl::TMessage& Message);
    void WMKeyUp(vcl::TMessage& Message);
    void CNKeyDown(vcl::TMessage& Message);
    void CMDialogKey(vcl::TMessage& Message);
    void CMDialogChar(vcl::TMessage& Message);
    void CNCommand(vcl::TMessage& Message);
    void CMFocusChanged(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMEnabledChanged(vcl::TMessage& Message);
    void CMTextChanged(vcl::TMessage& Message);
    void CMFontChanged(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void BMSetStyle(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);

    bool FAutoFocus = false;
    bool FFlat = false;
    vbHorzAlign FHorzAlign = vbha_Center;
    bool FMultipleLines = false;
    bool FWordWrap = false;
    vcl::TAlignment FAlignment = vcl::taCenter;
    bool FCancel = false;
    vcl::TModalResult FModalResult = 0;
    bool FDefault = false;
    TColor FHighLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;

    bool FHover = false;
    bool FPressed = false;
    bool FTracking = false;
    bool FActive = false;
    // The pointer is over the button as the enter and leave notifications last said:
    // OnMouseEnter and OnMouseLeave fire only when this changes.
    bool FMouseIn = false;
    // Inside the left button's release, which gives the capture back itself.
    bool FReleasing = false;
};
