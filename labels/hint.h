// TvHint: one set of hint settings for the whole application (placement by the mouse,
// width as a part of the screen, word wrapping, a 3D border, font and colours, how many
// mouse moves a hint survives) and TvHintWindow, the hint window class that uses them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/graphics/graphics.h"

VCL_ENUM(TvHintPos, hpLeftAbove, hpLeftUnder, hpRightAbove, hpRightUnder, hpNormal);
using TvHintDiv = std::uint8_t; // 1..10
using TvMoveDist = std::uint8_t; // 2..20
using THintShowEvent = std::function<void(vcl::TObject* Sender, bool& ShowHint)>;

class TvHint;

// The settings every TvHint edits and every TvHintWindow reads.
struct TvHintSettings {
    TvHintPos Position = hpLeftAbove;
    TvHintDiv PartOfScreen = 2;
    TvMoveDist MoveBeforeOff = 5;
    bool MultiLine = true;
    bool Use3D = true;
    vcl::TNotifyEvent OnHintPaint;
    THintShowEvent OnHintShow;
    TColor ShadowColor = clBtnShadow;
    TColor HighLightColor = clBtnHighlight;
    std::unique_ptr<vcl::TFont> Font;
    // The component that installed each handler, so that it takes only its own away.
    const TvHint* PaintOwner = nullptr;
    const TvHint* ShowOwner = nullptr;

    TvHintSettings();
    // Back to the start values.
    void Reset();
};
TvHintSettings& HintSettings();

// Hint text drawn and measured: at most this many characters.
inline constexpr std::size_t kHintTextLimit = 255;

class TvHintWindow : public vcl::THintWindow {
    VCL_CLASS(TvHintWindow, vcl::THintWindow)
public:
    explicit TvHintWindow(vcl::TComponent* AOwner);

    void ActivateHint(RECT Rect, const std::string& Hint) override;
    bool IsHintMsg(const MSG& Msg) override;
    int MoveCount() const { return FMoveCount; }

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void Paint() override;

private:
    int FMoveCount = 0;
};

// The screen position of a hint window of W x H for an anchor point, held 8 pixels
// inside a screen of SW x SH.
POINT HintWindowPosition(TvHintPos pos, POINT anchor, int W, int H, int SW, int SH);

class TvHint : public vcl::TComponent {
    VCL_CLASS(TvHint, vcl::TComponent)
public:
    explicit TvHint(vcl::TComponent* AOwner);
    ~TvHint() override;

    TColor GetHighLightColor() const { return HintSettings().HighLightColor; }
    void SetHighLightColor(TColor Value);
    TColor GetShadowColor() const { return HintSettings().ShadowColor; }
    void SetShadowColor(TColor Value);
    TvHintPos GetHintPosition() const { return HintSettings().Position; }
    void SetHintPosition(TvHintPos Value);
    TvHintDiv GetPartOfScreen() const { return HintSettings().PartOfScreen; }
    void SetPartOfScreen(TvHintDiv Value); // kept within 1..10
    TvMoveDist GetMoveBeforeOff() const { return HintSettings().MoveBeforeOff; }
    void SetMoveBeforeOff(TvMoveDist Value); // kept within 2..20
    bool GetMultiLine() const { return HintSettings().MultiLine; }
    void SetMultiLine(bool Value);
    bool GetUse3D() const { return HintSettings().Use3D; }
    void SetUse3D(bool Value);
    vcl::TNotifyEvent GetOnHintPaint() const { return HintSettings().OnHintPaint; }
    void SetOnHintPaint(vcl::TNotifyEvent Value);
    THintShowEvent GetOnHintShow() const { return HintSettings().OnHintShow; }
    void SetOnHintShow(THintShowEvent Value);
    vcl::TFont* GetFont() const { return HintSettings().Font.get(); }
    void SetFont(vcl::TFont* Value);

    VCL_PROPERTY(TColor, HighLightColor, GetHighLightColor, SetHighLightColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, GetShadowColor, SetShadowColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(TvHintPos, HintPosition, GetHintPosition, SetHintPosition, vcl::Default(hpLeftAbove));
    VCL_PROPERTY(TvHintDiv, PartOfScreen, GetPartOfScreen, SetPartOfScreen, vcl::Default(2),
        vcl::Range(1, 10));
    VCL_PROPERTY(TvMoveDist, MoveBeforeOff, GetMoveBeforeOff, SetMoveBeforeOff, vcl::Default(5),
        vcl::Range(2, 20));
    VCL_PROPERTY(bool, MultiLine, GetMultiLine, SetMultiLine, vcl::Default(true));
    VCL_PROPERTY(bool, Use3D, GetUse3D, SetUse3D, vcl::Default(true));
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnHintPaint, GetOnHintPaint, SetOnHintPaint);
    VCL_EVENT_PROPERTY(THintShowEvent, OnHintShow, GetOnHintShow, SetOnHintShow);
    VCL_PROPERTY(vcl::TFont*, Font, GetFont, SetFont);

    // Makes TvHintWindow the application's hint window class (a shown hint window is
    // made anew with it).
    static void Apply();

protected:
    void Loaded() override;
};
