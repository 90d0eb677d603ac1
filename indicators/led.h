// TvLed: a round or square indicator lamp in one of eight colours, lit or dark, that
// can blink, pulse and flash by itself.
#pragma once

#include <functional>
#include <memory>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "indicators/face_cache.h"

VCL_ENUM(LedColorType, lctRed, lctBlue, lctGreen, lctyellow, lctMangenta, lctGrey, lctCyan,
         lctWhite, lctUser);
VCL_ENUM(LedStyleType, lstRound, lstSquare, lstSimpleRound);

// Asks the application for a colour; TheColor holds the start value and may be changed.
using vnGetColor = std::function<void(vcl::TObject* Sender, TColor& TheColor)>;

// The lit and dark colour of each lamp colour (lctUser starts as red).
struct LedColors {
    TColor lit;
    TColor dark;
};
LedColors LedTableColors(LedColorType c);

// Line width and half width of the lamp's drawing, from the control's width alone.
struct LedLineWidths {
    int lw;
    int hw;
};
LedLineWidths LedLineWidthsFor(int width);

// Paints a lamp of W x H on a canvas at (0, 0); the background is the steel pattern
// or the given colour. Free so that it can be drawn and tested without a control.
void PaintLedFace(vcl::TCanvas* canvas, int W, int H, LedStyleType style, TColor lampColor,
                  bool steel, TColor background);

class TvLed : public vcl::TGraphicControl {
    VCL_CLASS(TvLed, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvLed, vcl::TGraphicControl)
public:
    explicit TvLed(vcl::TComponent* AOwner);
    ~TvLed() override;

    // Lights the lamp for n tenths of a second; ignored while blinking.
    void Pulse(DWORD n);
    // A pulse of half a second.
    void Flash() { Pulse(5); }

    bool GetSteel() const { return FSteelLook; }
    void SetSteel(bool Value);
    LedStyleType GetStyle() const { return FLedStyle; }
    void SetStyle(LedStyleType Value);
    LedColorType GetLedColor() const { return FLEDColor; }
    void WriteLedColor(LedColorType Value);
    bool GetLedOn() const { return FLedOn; }
    void writeLedOn(bool Value);
    bool GetBlink() const { return FBlink; }
    void SetBlink(bool Value);
    int GetInterval() const { return FBlinkInterval; }
    void SetInterval(int Value);

    // The timer that blinks or ends a pulse, or nullptr (for tests).
    vcl::TTimer* ActiveTimer() const { return FTimer; }

    VCL_PROPERTY(bool, SteelLook, GetSteel, SetSteel, vcl::Default(false));
    VCL_PROPERTY(LedStyleType, LedStyle, GetStyle, SetStyle, vcl::Default(lstRound));
    VCL_PROPERTY(LedColorType, LEDColor, GetLedColor, WriteLedColor, vcl::NoDefault());
    VCL_PROPERTY(bool, Enabled, GetLedOn, writeLedOn, vcl::Default(false));
    VCL_PROPERTY(bool, Blink, GetBlink, SetBlink, vcl::Default(false));
    VCL_PROPERTY(int, BlinkInterval, GetInterval, SetInterval, vcl::Default(500));
    VCL_PUBLISH(Width, vcl::Default(17));
    VCL_PUBLISH(Height, vcl::Default(17));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_EVENT(vnGetColor, OnGetOnColor);
    VCL_EVENT(vnGetColor, OnGetOffColor);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);

protected:
    void Paint() override;
    virtual void DoTheBlink(vcl::TObject* Sender);
    virtual void DoThePulse(vcl::TObject* Sender);

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    // The lamp colour of this paint, after asking the colour events for lctUser.
    TColor LampColor();
    void StartBlinkTimer();
    // Stops the timer and releases it: inside one of its own ticks it is freed once
    // the tick has returned.
    void DropTimer();

    bool FSteelLook = false;
    LedColorType FLEDColor = lctRed;
    bool FLedOn = false;
    bool FBlink = false;
    vcl::TTimer* FTimer = nullptr;   // owned by the LED as its component
    int FBlinkInterval = 500;
    LedStyleType FLedStyle = lstRound;
    // What a face depends on besides its size; the lit and the dark face are both kept.
    struct LedFaceKey {
        LedStyleType style = lstRound;
        TColor lamp = clNone;
        bool steel = false;
        TColor background = clNone;
        bool operator==(const LedFaceKey&) const = default;
    };
    TFaceCache<LedFaceKey, 2> FFaces;
};
