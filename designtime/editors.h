// The package's editors: one component editor per component (help and about commands),
// the property editors (read-only values, the hint text, the dialog editors), the four
// designer commands (experts), and the help requests they make.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designtime/designintf.h"

namespace vcl {
class TForm;
class TMenuItem;
} // namespace vcl

namespace designtime {

inline constexpr const char* kProductName = "VelmontSoft";
// The package's help set, one page per component with an anchor per context number.
inline constexpr const char* kHelpFile = "velmont-help";
// The package's version (the installed package's, cmake/package.cmake).
inline constexpr const char* kVersion = "0.1.0";

// ---- help ----------------------------------------------------------------------------

enum class HelpCommand { Context, Contents, Keyword };

struct HelpRequest {
    HWND window = nullptr; // the designer's main window (may be null)
    std::string helpFile;
    HelpCommand command = HelpCommand::Contents;
    int context = 0; // HelpCommand::Context
    std::string keyword; // HelpCommand::Keyword
};

// The designer (or a test) installs what opens the help set; InstallDefaultHelpHandler
// (designtime/help.h) installs the one that opens the HTML set. Without one, ShowHelp
// raises EDesignError: no help set is available.
using HelpHandler = std::function<void(const HelpRequest&)>;
void SetHelpHandler(HelpHandler handler);
void ShowHelp(HelpCommand command, int context = 0, const std::string& keyword = {});

// The designer's main window, looked up once by its window class "TAppBuilder" (null
// when there is none); Register does the look-up.
void LookUpDesignerMainWindow();
HWND DesignerMainWindow();

// ---- the about box -------------------------------------------------------------------

// The about box, built in code: a dialog without a title bar, the product name, two
// lines of text (the second the version) and an "&OK" button ending it with mrOk. The
// caller frees it.
vcl::TForm* CreateAboutBox();
// Shows the about box modally and frees it; returns its modal result.
int ShowAboutBox();

// ---- component editors ----------------------------------------------------------------

// The three commands every component of the package shows: help for the component (its
// context number), help contents, and the about box.
class TvPackageEditor : public TComponentEditor {
public:
    TvPackageEditor(vcl::TComponent* component, IFormDesigner* designer, int helpContext);
    int GetVerbCount() const override { return 3; }
    std::string GetVerb(int index) const override;
    // Verb 2 shows the about box; other indexes do nothing.
    void ExecuteVerb(int index) override;
    int HelpContext() const { return helpContext_; }

private:
    int helpContext_;
};

// Component, editor class and help context number, in the order the editors are
// registered.
#define VN_PACKAGE_EDITORS(X)                                                                      \
    X(TvMinMax, TvMinMaxEdit, 1)                                                                   \
    X(TvBigLabel, TvBigLabelEdit, 2)                                                               \
    X(Tv3DLabel, Tv3DLabelEdit, 3)                                                                 \
    X(TvAngleLabel, TvAngleLabelEdit, 4)                                                           \
    X(TvTabListbox, TvTabListboxEdit, 5)                                                           \
    X(TvBitmap, TvBitmapEdit, 6)                                                                   \
    X(TvAnimated, TvAnimatedEdit, 7)                                                               \
    X(TvBackground, TvBackGroundEdit, 8)                                                           \
    X(TvBlendPaint, TvBlendPaintEdit, 9)                                                           \
    X(TvTileMap, TvTileMapEdit, 10)                                                                \
    X(TvLed, TvLedEdit, 11)                                                                        \
    X(TvSegment, TvSegmentEdit, 12)                                                                \
    X(TvSegmentLabel, TvSegmentLabelEdit, 13)                                                      \
    X(TvSegmentClock, TvSegmentClockEdit, 14)                                                      \
    X(TvGauge, TvGaugeEdit, 15)                                                                    \
    X(TvSlideBar, TvSlideBarEdit, 16)                                                              \
    X(TvFrame, TvFrameEdit, 17)                                                                    \
    X(TvDivider, TvDividerEdit, 18)                                                                \
    X(TvMovePanel, TvMovePanelEdit, 19)                                                            \
    X(TvTitleBar, TvTitleBarEdit, 20)                                                              \
    X(TvHint, TvHintEd, 21)                                                                        \
    X(TvShowApp, TvShowAppEdit, 22)                                                                \
    X(TvVerSplit, TvVerSplitEdit, 23)                                                              \
    X(TvHorSplit, TvHorSplitEdit, 24)                                                              \
    X(TvMouseSpot, TvMouseSpotEdit, 25)                                                            \
    X(TvCalc, TvCalcEdit, 26)                                                                      \
    X(TvShapeBtn, TvShapeBtnEdit, 27)                                                              \
    X(TvColorBtn, TvColorBtnEdit, 28)                                                              \
    X(TvGradBtn, TvGradBtnEdit, 29)                                                                \
    X(TvBitColBtn, TvBitColBtnEdit, 30)                                                            \
    X(TvIconColBtn, TvIconColBtnEdit, 31)                                                          \
    X(TvScope, TvScopeEdit, 32)                                                                    \
    X(TvPanelMeter, TvPanelMeterEdit, 33)                                                          \
    X(TvKnob, TvKnobEdit, 34)                                                                      \
    X(TvDblKnob, TvDblKnobEdit, 35)                                                                \
    X(TvTripKnob, TvTripKnobEdit, 36)                                                              \
    X(TvNWColorBtn, TvNWColorBtnEdit, 38)                                                          \
    X(TvNWBitColBtn, TvNWBitColBtnEdit, 39)                                                        \
    X(TvNWIconColBtn, TvNWIconColBtnEdit, 40)                                                      \
    X(TvNWBlendPaint, TvNWBlendPaintEdit, 41)                                                      \
    X(TvNWTileMap, TvNWTileMapEdit, 42)                                                            \
    X(TvSplashForm, TvSplashFormEdit, 43)                                                          \
    X(TvCompCanvas, TvCompCanvasEdit, 44)                                                          \
    X(TvnDotSegment, TvnDotSegmentEdit, 45)                                                        \
    X(TvnDotLabel, TvnDotLabelEdit, 46)                                                            \
    X(TvnDotClock, TvnDotClockEdit, 47)                                                            \
    X(TvnPeakOmeter, TvnPeakOmeterEdit, 48)                                                        \
    X(TvnTimer, TvnTimerEdit, 49)                                                                  \
    X(TvnRunProg, TvnRunProgEdit, 50)                                                              \
    X(TvnLightOnOff, TvnLightOnOffEdit, 53)                                                        \
    X(TvnPushOnOff, TvnPushOnOffEdit, 54)                                                          \
    X(TvnDblOnOff, TvnDblOnOffEdit, 55)                                                            \
    X(TvnSingleOnOff, TvnSingleOnOffEdit, 56)                                                      \
    X(TvnMMTimer, TvnMMTimerEdit, 57)                                                              \
    X(TvnSlideOnOff, TvnSlideOnOffEdit, 58)                                                        \
    X(TvnSpinBtn, TvnSpinBtnEdit, 59)                                                              \
    X(TvnCenterSpinBtn, TvnCenterSpinBtnEdit, 60)                                                  \
    X(TvnHairLine, TvnHairLineEdit, 61)                                                            \
    X(TvnArrowHead, TvnArrowHeadEdit, 62)                                                          \
    X(TvnCreditScroll, TvnCreditScrollEdit, 63)                                                    \
    X(TvnAnalogClock, TvnAnalogClockEdit, 64)                                                      \
    X(TvnDinMeter, TvnDinMeterEdit, 65)                                                            \
    X(TvnSpectrum, TvnSpectrumEdit, 66)                                                            \
    X(TvnRunningDot, TvnRunningDotEdit, 67)                                                        \
    X(TvnColorComboBox, TvnColorComboBoxEdit, 68)                                                  \
    X(TvnFontComboBox, TvnFontComboBoxEdit, 69)                                                    \
    X(TvTrayIcon, TvTrayIconEdit, 37)                                                              \
    X(TvnURLLabel, TvnURLLabelEdit, 51)

#define VN_DECLARE_PACKAGE_EDITOR(Component, Editor, Context)                                      \
    class Editor final : public TvPackageEditor {                                                  \
    public:                                                                                        \
        static constexpr int kHelpContext = Context;                                               \
        Editor(vcl::TComponent* component, IFormDesigner* designer)                                \
            : TvPackageEditor(component, designer, Context)                                        \
        {                                                                                          \
        }                                                                                          \
    };
VN_PACKAGE_EDITORS(VN_DECLARE_PACKAGE_EDITOR)
#undef VN_DECLARE_PACKAGE_EDITOR

struct TPackageEditorEntry {
    const char* componentClass;
    const TComponentEditorClass* editor;
};
// The 68 pairs, in registration order.
const std::vector<TPackageEditorEntry>& PackageComponentEditors();

// ---- property editors -----------------------------------------------------------------

class TvFloatPropertyReadOnly : public TFloatProperty {
public:
    using TFloatProperty::TFloatProperty;
    TPropertyAttributes GetAttributes() const override;
};

class TvStringPropertyReadOnly : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override;
};

class TvEnumPropertyReadOnly : public TEnumProperty {
public:
    using TEnumProperty::TEnumProperty;
    TPropertyAttributes GetAttributes() const override;
};

class TvIntegerPropertyReadOnly : public TIntegerProperty {
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() const override;
};

// The dialog editors. Their values read and set as their base classes do; Edit opens
// the dialog modally (owned by the application, freed afterwards) and changes the
// property only when it ends with OK.
class TvHintEditor : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

class TvBitmapEditor : public TClassProperty {
public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

class TvShapeBtnEditor : public TEnumProperty {
public:
    using TEnumProperty::TEnumProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

class TvGaugeEditor : public TEnumProperty {
public:
    using TEnumProperty::TEnumProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

class TvAngleEditor : public TIntegerProperty {
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

// ---- experts ----------------------------------------------------------------------------

// Places "&VelmontSoft Library-Search-Path-Extender ..." (Ctrl+Alt+Z) and a separator
// above the designer's "ComponentNewItem" when the tool services offer a main menu
// holding it; the destructor takes both items out again. Clicking the item edits the
// library search path of the designer's settings (BaseRegistryKey + "\Library") in
// the path dialog, and writes it back on OK.
class TvSearchExpert final : public TIExpert {
public:
    TvSearchExpert();
    ~TvSearchExpert() override;
    TExpertStyle GetStyle() const override { return esAddIn; }
    std::string GetIDString() const override;
    std::string GetName() const override;
    std::string GetAuthor() const override;
    std::string GetComment() const override;
    // The menu item and the separator it placed (nullptr when it placed none, or
    // once the menu freed them).
    vcl::TMenuItem* MenuItem() const;
    vcl::TMenuItem* Separator() const;

private:
    class ItemWatch;
    std::unique_ptr<ItemWatch> watch_;
};

class TvLineExpert final : public TIExpert {
public:
    TExpertStyle GetStyle() const override { return esStandard; }
    std::string GetIDString() const override;
    std::string GetName() const override;
    std::string GetMenuText() const override { return "-"; }
    TExpertState GetState() const override { return { esEnabled }; }
};

class TvFaqExpert final : public TIExpert {
public:
    TExpertStyle GetStyle() const override { return esStandard; }
    std::string GetIDString() const override;
    std::string GetName() const override;
    std::string GetAuthor() const override;
    std::string GetComment() const override;
    std::string GetMenuText() const override;
    TExpertState GetState() const override { return { esEnabled }; }
    // The help set's index at the keyword "FAQ".
    void Execute() override;
};

class TvHelpExpert final : public TIExpert {
public:
    TExpertStyle GetStyle() const override { return esStandard; }
    std::string GetIDString() const override;
    std::string GetName() const override;
    std::string GetAuthor() const override;
    std::string GetComment() const override;
    std::string GetMenuText() const override;
    TExpertState GetState() const override { return { esEnabled }; }
    // The help set's contents.
    void Execute() override;
};

} // namespace designtime
