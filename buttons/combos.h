// TvnColorComboBox, a drop-down list of named colours (standard, web-style, the
// library's own, system colours and the application's) shown as swatches, names or
// both, chosen as ColorValue; and TvnFontComboBox, a drop-down list of the installed
// fonts for the screen and the printer, filtered by character set, family, pitch and
// technology, each with a glyph telling TrueType, device and raster fonts apart.
#pragma once

#include <string>

#include "foundation/vcl/controls/listctrls.h"

VCL_ENUM(TvnColorM, vnmColors, vnmNames, vnmStdColors, vnmExtraColors, vnmVelmontColor, vnmSysColors,
         vnmOtherColors);
using TnvColorMode = vcl::TSet<TvnColorM>;
using TvnOtherColors = std::function<void(vcl::TObject* Sender, int UserColNum, std::string& ColName,
                                          TColor& ColColor, bool& AddThisCol)>;

VCL_ENUM(TvnFontDev, vnfdScreen, vnfdPrinter);
using TvnFontDevice = vcl::TSet<TvnFontDev>;
VCL_ENUM(TvnFontType, vnftWindowsOnly, vnftSymbolOnly, vnftDecorativeOnly, vnftModernOnly, vnftRomanOnly,
         vnftScriptOnly, vnftSwissOnly, vnftTrueTypeOnly, vnftFixedOnly, vnftOEMOnly, vnftNoOEM,
         vnftScaleableOnly);
using TvnFontTypes = vcl::TSet<TvnFontType>;

// One named colour of the built-in groups.
struct TvnNamedColor {
    const char* Name;
    TColor Color;
};
// The built-in groups, in list order: 16 standard, 122 extra, 1 library, 25 system.
const std::vector<TvnNamedColor>& vnStdColors();
const std::vector<TvnNamedColor>& vnExtraColors();
const std::vector<TvnNamedColor>& vnVelmontColors();
const std::vector<TvnNamedColor>& vnSysColors();

// OnUserColor adds at most this many colours; a handler that never stops is cut here.
inline constexpr int kvnMaxUserColors = 65536;

class TvnColorComboBox : public vcl::TCustomComboBox {
    VCL_CLASS(TvnColorComboBox, vcl::TCustomComboBox)
    VN_MESSAGE_MAP(TvnColorComboBox, vcl::TCustomComboBox)
public:
    explicit TvnColorComboBox(vcl::TComponent* AOwner);
    ~TvnColorComboBox() override;

    // 0 when nothing is selected; a value set before the list has it is kept and
    // selected once the list is built.
    TColor GetColorValue();
    void SetColorValue(TColor Value);
    TnvColorMode GetColorOptions() const { return FColorOptions; }
    void SetColorOptions(TnvColorMode Value);

    virtual void BuildColorList();
    virtual int GetItemHeightFromFont();
    virtual void ResetColor();

    VCL_PROPERTY(TColor, ColorValue, GetColorValue, SetColorValue, vcl::AsColor(),
                 vcl::Default(TColor(0)));
    VCL_PROPERTY(TnvColorMode, ColorOptions, GetColorOptions, SetColorOptions,
                 vcl::Default(TnvColorMode{vnmColors, vnmNames, vnmStdColors, vnmExtraColors, vnmSysColors}));
    VCL_PUBLISH(OnChange);
    VCL_EVENT(TvnOtherColors, OnUserColor);
    VCL_PUBLISH(DropDownCount);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDropDown);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void Loaded() override;
    void CreateWnd() override;
    void Click() override;
    void Change() override {}   // OnChange follows the colour (Click), not every pick
    void DrawItem(int Index, vcl::TRect Rect, vcl::TOwnerDrawState State) override;

private:
    void CMFontChanged(vcl::TMessage& Message);
    void SelectStored();   // selects the stored colour without an event
    TColor FColorValue = 0;
    TnvColorMode FColorOptions{vnmColors, vnmNames, vnmStdColors, vnmExtraColors, vnmSysColors};
};

class TvnFontComboBox : public vcl::TCustomComboBox {
    VCL_CLASS(TvnFontComboBox, vcl::TCustomComboBox)
    VN_MESSAGE_MAP(TvnFontComboBox, vcl::TCustomComboBox)
public:
    explicit TvnFontComboBox(vcl::TComponent* AOwner);
    ~TvnFontComboBox() override;

    TvnFontDevice GetDevice() const { return FDevice; }
    void SetDevice(TvnFontDevice Value);   // [] becomes [vnfdScreen]
    TvnFontTypes GetFontOptions() const { return FFontOptions; }
    void SetFontOptions(TvnFontTypes Value);
    std::string GetFontName();
    // Selects the face of that name (any letter case); the text keeps the given case.
    // A name set before the list is built is kept and selected when it is.
    void SetFontName(const std::string& Value);

    // Whether a face reported with these attributes passes the options.
    static bool Passes(TvnFontTypes Options, const LOGFONT& Lf, DWORD FontType);
    void BuildFontList();
    virtual int GetItemHeightFromFont();
    virtual void ReDoThis();

    VCL_PROPERTY(TvnFontDevice, Device, GetDevice, SetDevice, vcl::Default(TvnFontDevice{vnfdScreen}));
    VCL_PROPERTY(TvnFontTypes, FontOptions, GetFontOptions, SetFontOptions, vcl::Default(TvnFontTypes{}));
    VCL_PROPERTY(std::string, FontName, GetFontName, SetFontName);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(DropDownCount);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDropDown);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnStartDrag);

protected:
    void Loaded() override;
    void CreateWnd() override;
    void Click() override;
    void Change() override {}   // OnChange comes through DoChange
    void DrawItem(int Index, vcl::TRect Rect, vcl::TOwnerDrawState State) override;
    void DoChange();

private:
    void CMFontChanged(vcl::TMessage& Message);
    void WMFontChange(vcl::TMessage& Message);
    void ApplyName(std::string Value);   // selects, without the event
    TvnFontDevice FDevice{vnfdScreen};
    TvnFontTypes FFontOptions;
    std::string FPendingName;   // FontName set before the list was built
    bool FRebuilding = false;
    bool FBuilt = false;
};
