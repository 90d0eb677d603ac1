// TvnSpinBtn and TvnCenterSpinBtn: small up and down buttons (and a plain centre button)
// in one graphic control. A press fires the part's event on release; held, the event
// repeats every SpinSpeed ms after WaitRepeat + 1 periods, like a key's auto-repeat.
#pragma once

#include <cstdint>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/extctrls.h"
#include "indicators/face_cache.h"

// Milliseconds between repeats.
using TvnSpinSpeed = int;
// Periods of the repeat timer waited before repeating.
using TvnSpinWaitRepeat = int;

enum class SpinPart { NoPart, Up, Centre, Down };

// The rows of the parts and the arrow size of a control (see SpinLayoutFor).
struct SpinLayout {
    int h = 0;   // rows of the up part (and of the down part)
    int c = 0;   // rows of the centre part (0 without one)
    int s = 0;   // arrow size; no arrows when below 1
    int o = 0;   // arrow offset from the part's edge
    int height = 0;
    bool centre = false;
    // The part whose hit area holds row Y (the hit rows reach one row further down
    // than the painted ones).
    SpinPart PartAtRow(int Y) const;
};
SpinLayout SpinLayoutFor(int Width, int Height, bool Centre);

// The shared body of both controls; Centre says whether there is a centre part.
class TvnCustomSpinBtn : public vcl::TGraphicControl {
    VCL_CLASS(TvnCustomSpinBtn, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvnCustomSpinBtn, vcl::TGraphicControl)
public:
    ~TvnCustomSpinBtn() override;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    const SpinLayout& Layout() const { return FLayout; }
    // The part drawn pressed, or SpinPart::NoPart.
    SpinPart PressedPart() const;
    bool RepeatRunning() const { return FTimer->Enabled; }

    TColor GetGlyphColor() const { return FGlyphColor; }
    void SetGlyphColor(TColor Value);
    TColor GetGlyphDisableColor() const { return FGlyphDisableColor; }
    void SetGlyphDisableColor(TColor Value);
    TColor GetHighLightColor() const { return FHighLightColor; }
    void SetHighLightColor(TColor Value);
    TColor GetShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    TvnSpinSpeed GetSpinSpeed() const { return FSpinSpeed; }
    void SetSpinSpeed(TvnSpinSpeed Value);
    TvnSpinWaitRepeat GetWaitRepeat() const { return FWaitRepeat; }
    void SetWaitRepeat(TvnSpinWaitRepeat Value);

    VCL_PUBLISH(Width, vcl::Default(16));
    VCL_PUBLISH(Height, vcl::Default(21));
    VCL_PUBLISH(Color);
    VCL_PROPERTY(TColor, GlyphColor, GetGlyphColor, SetGlyphColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnText)));
    VCL_PROPERTY(TColor, GlyphDisableColor, GetGlyphDisableColor, SetGlyphDisableColor,
                 vcl::AsColor(), vcl::Default(TColor(clGrayText)));
    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHighLightColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
                 vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(int, SpinSpeed, GetSpinSpeed, SetSpinSpeed, vcl::Default(250),
                 vcl::Range(50, 2500));
    VCL_PROPERTY(int, WaitRepeat, GetWaitRepeat, SetWaitRepeat, vcl::Default(2),
                 vcl::Range(0, 10));
    VCL_PROPERTY(bool, UseRepeat, FUseRepeat, FUseRepeat, vcl::Default(true));
    VCL_PUBLISH(OnClick);
    VCL_EVENT(vcl::TNotifyEvent, OnUpClick);
    VCL_EVENT(vcl::TNotifyEvent, OnDownClick);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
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

    void Click() override;

protected:
    TvnCustomSpinBtn(vcl::TComponent* AOwner, bool Centre);

    void Loaded() override;
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    virtual void UpClick();
    virtual void DownClick();
    virtual void CenterClick() {}
    void SetBtnBounds();

private:
    void WMMouseMove(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void CMEnabledChanged(vcl::TMessage& Message);
    void CMSysColorChange(vcl::TMessage& Message);
    void TimerClick();
    bool InPart(SpinPart Part, int X, int Y);
    // Ends a press: the timer stops, no part is pressed or tracked.
    void EndPress();

    const bool FCentre;
    TColor FGlyphColor = clBtnText;
    TColor FGlyphDisableColor = clGrayText;
    TColor FHighLightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    TvnSpinSpeed FSpinSpeed = 250;
    TvnSpinWaitRepeat FWaitRepeat = 2;
    bool FUseRepeat = true;
    vcl::TTimer* FTimer = nullptr;   // private: never owned by the form, never streamed
    int FTicks = 0;
    SpinPart FPressed = SpinPart::NoPart;
    SpinPart FTracked = SpinPart::NoPart;
    bool FTracking = false;
    bool FReleasing = false;
    SpinLayout FLayout;

    // Everything the picture depends on besides the size.
    struct FaceKey {
        TColor back = clNone, glyph = clNone, highlight = clNone, shadow = clNone;
        SpinPart pressed = SpinPart::NoPart;
        int h = 0, c = 0, s = 0, o = 0;
        bool operator==(const FaceKey&) const = default;
    };
    TFaceCache<FaceKey> FFace;
    void PaintFace(vcl::TCanvas* c);
};

class TvnSpinBtn : public TvnCustomSpinBtn {
    VCL_CLASS(TvnSpinBtn, TvnCustomSpinBtn)
public:
    explicit TvnSpinBtn(vcl::TComponent* AOwner) : TvnCustomSpinBtn(AOwner, false) {}
};

class TvnCenterSpinBtn : public TvnCustomSpinBtn {
    VCL_CLASS(TvnCenterSpinBtn, TvnCustomSpinBtn)
public:
    explicit TvnCenterSpinBtn(vcl::TComponent* AOwner) : TvnCustomSpinBtn(AOwner, true) {}

    VCL_EVENT(vcl::TNotifyEvent, OnCenterClick);

protected:
    void CenterClick() override
    {
        if (OnCenterClick)
            OnCenterClick(this);
    }
};
