// TvShowApp: the application object's settings and events (and two of the screen's)
// as published properties, system information (see sysinfo.h), the process-wide short
// date format, the start-up window state, the taskbar button and one running copy
// per user (see instance.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/vcl/util/strings.h"
#include "services/sysinfo.h"

using TAskEndSession = std::function<void(bool& DoEnd)>;
using TEndSession = std::function<void()>;
using TOneInstance = std::function<void(vcl::TObject* Sender, bool& BringFirstInstanceToFront)>;
using THelpEvent = std::function<bool(WORD Command, int Data, bool& CallHelp)>;

// Sits on one form but acts on process-wide objects: two of these in a program share the same
// settings, and the handler set last for an application event replaces the earlier one. The
// start-up state, the taskbar choice and the one-copy rule take effect only when Loaded runs.
class TvShowApp : public vcl::TComponent {
    VCL_CLASS(TvShowApp, vcl::TComponent)
public:
    explicit TvShowApp(vcl::TComponent* AOwner);
    ~TvShowApp() override;

    VCL_PROPERTY(int, BitsPerColor, GetBitsPerColor, SetInt, vcl::NotStored());
    VCL_PROPERTY(Extended, NumberOfColors, GetNumberOfColors, SetExtended, vcl::NotStored(), vcl::NoDefault());
    // Reads the choice last made in this component, not the format now in force, which other code
    // may have changed.
    VCL_PROPERTY(TvShortDateFormat, ShortDate, FShortDate, SetShortDate, vcl::Default(sdfDontTouch));
    VCL_PROPERTY(std::string, WinDir, GetWinDir, SetString, vcl::NotStored(), vcl::NoDefault());
    VCL_PROPERTY(std::string, SystemDir, GetSystemDir, SetString, vcl::NotStored(), vcl::NoDefault());
    VCL_PROPERTY(std::string, TempDir, GetTempDir, SetString, vcl::NotStored(), vcl::NoDefault());
    // Gives out the object's own list. Assigning to the property is ignored, and lines edited in
    // the list do not reach the environment copy; they are lost at the next refresh.
    VCL_PROPERTY(vcl::TStringList*, EnvironmentLines, GetEnvironmentLines, SetLines, vcl::Private());
    // Switching this on after loading does not start the listener; switching it off makes a
    // listening first copy ignore requests.
    VCL_PROPERTY(bool, OnlyOneInstance, FOnlyOneInstance, FOnlyOneInstance, vcl::Default(false));
    VCL_PROPERTY(WTypes, WindowKind, GetWindowKind, SetKind, vcl::NotStored());
    VCL_PROPERTY(int, WinVerMajor, GetWinVerMajor, SetInt, vcl::NotStored());
    VCL_PROPERTY(int, WinVerMinor, GetWinVerMinor, SetInt, vcl::NotStored());
    VCL_PROPERTY(int, WinVerBuild, GetWinVerBuild, SetInt, vcl::NotStored());
    VCL_PROPERTY(std::string, WindowsString, GetWindowsString, SetString, vcl::NotStored(), vcl::NoDefault());
    // Facts of the machine: shown, never written (a form file would differ per machine).
    VCL_PROPERTY(int, CPUType, FCPUType, SetInt, vcl::NotStored());
    VCL_PROPERTY(std::string, CPUString, GetCPUString, SetString, vcl::NotStored(), vcl::NoDefault());
    VCL_PROPERTY(std::string, CPUVendor, GetCPUVendor, SetString, vcl::NotStored(), vcl::NoDefault());
    VCL_PROPERTY(bool, CPUMMX, GetCPUMMX, SetBool, vcl::NotStored());
    VCL_PROPERTY(int, CPUStepping, GetCPUStepping, SetInt, vcl::NotStored());
    VCL_PROPERTY(int, CPUModel, GetCPUModel, SetInt, vcl::NotStored());
    // Measured on the first read (a quarter of a second), then kept.
    VCL_PROPERTY(int, CPUSpeed, GetCPUSpeed, SetInt, vcl::NotStored());
    // When true, Loaded replaces the form's designed window state. With the usual SW_SHOWNORMAL
    // that means wsNormal, even for a form designed as maximized.
    VCL_PROPERTY(bool, UseCmdShow, FUseCmdShow, FUseCmdShow);
    VCL_PROPERTY(std::string, HelpFile, GetHelpFile, SetHelpFile);
    VCL_PROPERTY(std::string, Hint, GetHint, SetHint);
    VCL_PROPERTY(TColor, HintColor, GetHintColor, SetHintColor, vcl::Default(clInfoBk), vcl::AsColor());
    VCL_PROPERTY(int, HintPause, GetHintPause, SetHintPause, vcl::Default(500));
    VCL_PROPERTY(int, HintHidePause, GetHintHidePause, SetHintHidePause, vcl::Default(2500));
    // False makes the main form a tool window while loading, which takes its taskbar button away.
    VCL_PROPERTY(bool, ShowOnStatusBar, FShowOnStatusBar, FShowOnStatusBar, vcl::Default(true));
    // Looked at only when ShowOnStatusBar is false; it then adds the topmost style to the tool
    // window style.
    VCL_PROPERTY(bool, ShowNonOnStatusBar, FShowNonOnStatusBar, FShowNonOnStatusBar, vcl::Default(false));
    // At run time this is the application's own flag, so it reads false during a minimized start
    // until the first restore.
    VCL_PROPERTY(bool, ShowMainForm, GetShowMainForm, SetShowMainForm, vcl::Default(true));
    VCL_PROPERTY(std::string, ComputerName, GetComputerName, SetString, vcl::Private(), vcl::NoDefault());
    VCL_PROPERTY(std::string, UserName, GetUserName, SetString, vcl::Private(), vcl::NoDefault());
    VCL_PROPERTY(std::string, IPHostName, GetIPHostName, SetString, vcl::Private(), vcl::NoDefault());
    VCL_PROPERTY(std::string, IPHostAddress, GetIPHostAddress, SetString, vcl::Private(), vcl::NoDefault());
    // While false, the two IP properties return a fixed text and do not wait for the network.
    VCL_PROPERTY(bool, EnabledHostInfo, FEnabledHostInfo, SetEnabledHostInfo, vcl::Default(false));
    VCL_PROPERTY(vcl::TIcon*, Icon, GetIcon, SetIcon, vcl::Stored(&TvShowApp::IsIconStored));
    VCL_PROPERTY(bool, ShowHint, GetShowHint, SetShowHint, vcl::Default(true));
    VCL_PROPERTY(std::string, Title, GetTitle, SetTitle, vcl::NoDefault());
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnActivate, GetOnActivate, SetOnActivate);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnDeActivate, GetOnDeActivate, SetOnDeActivate);
    VCL_EVENT_PROPERTY(vcl::TExceptionEvent, OnExecption, GetOnExecption, SetOnExecption);
    VCL_EVENT(THelpEvent, OnHelp);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnHint, GetOnHint, SetOnHint);
    VCL_EVENT_PROPERTY(vcl::TIdleEvent, OnIdle, GetOnIdle, SetOnIdle);
    VCL_EVENT_PROPERTY(vcl::TMessageEvent, OnMessage, GetOnMessage, SetOnMessage);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnMinimize, GetOnMinimize, SetOnMinimize);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnRestore, GetOnRestore, SetOnRestore);
    VCL_EVENT_PROPERTY(vcl::TShowHintEvent, OnShowHint, GetOnShowHint, SetOnShowHint);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnActiveControlChange, GetOnActiveControlChange,
                       SetOnActiveControlChange);
    VCL_EVENT_PROPERTY(vcl::TNotifyEvent, OnActiveFormChange, GetOnActiveFormChange, SetOnActiveFormChange);
    // DoEnd arrives as true, and a handler sets it to false to refuse. Fired only by a component
    // on the main form.
    VCL_EVENT(TAskEndSession, OnAskEndSession);
    // Comes after the question of OnAskEndSession is settled, and only when the session really
    // ends.
    VCL_EVENT(TEndSession, OnEndSession);
    // Fired in the later copy, just before it terminates. The flag arrives as true; setting it to
    // false leaves the first copy where it is.
    VCL_EVENT(TOneInstance, OnSecondInstance);
    // Fired in the first copy for each request that it accepts, even if the component is not on
    // the main form; in that case no window is raised.
    VCL_EVENT(vcl::TNotifyEvent, OnAnotherInstance);

    // The value of the environment copy's variable; "" when it is not set.
    std::string GetEnvironmentString(const std::string& Name);
    // Sets it in the environment copy and refreshes EnvironmentLines; false for a
    // name that cannot be one.
    bool SetEnvironmentString(const std::string& Name, const std::string& Value);

    int GetBitsPerColor() const { return ScreenBitsPerColor(); }
    // A depth of 24 gives 16777216. When no screen can be reached the depth is 0 and the answer is
    // 1.
    Extended GetNumberOfColors() const { return ColorsForBits(GetBitsPerColor()); }
    void SetShortDate(TvShortDateFormat Value);
    std::string GetWinDir() const { return WindowsDirectory(); }
    std::string GetSystemDir() const { return SystemDirectory(); }
    std::string GetTempDir() const { return TempDirectory(); }
    // The list belongs to this object and goes with it, so callers must not free it.
    vcl::TStringList* GetEnvironmentLines() const { return FEnvironment.get(); }
    WTypes GetWindowKind() const { return WindowsType(); }
    int GetWinVerMajor() const { return MajorVersion(); }
    int GetWinVerMinor() const { return MinorVersion(); }
    int GetWinVerBuild() const { return BuildVersion(); }
    // The property of the same name hides the free function inside the class, hence the leading
    // colons, as with ComputerName and UserName below.
    std::string GetWindowsString() const { return ::WindowsString(WindowsType(), MajorVersion(), MinorVersion(), BuildVersion()); }
    std::string GetCPUString() const;
    std::string GetCPUVendor() const { return CpuVendor(); }
    bool GetCPUMMX() const { return CpuMMX(); }
    int GetCPUStepping() const { return CpuStepping(); }
    int GetCPUModel() const { return CpuModel(); }
    int GetCPUSpeed() const { return CpuSpeed(); }
    std::string GetHelpFile() const;
    void SetHelpFile(const std::string& Value);
    std::string GetHint() const;
    void SetHint(const std::string& Value);
    TColor GetHintColor() const;
    void SetHintColor(TColor Value);
    int GetHintPause() const;
    void SetHintPause(int Value);
    int GetHintHidePause() const;
    void SetHintHidePause(int Value);
    bool GetShowMainForm() const;
    void SetShowMainForm(bool Value);
    std::string GetComputerName() const { return ::ComputerName(); }
    std::string GetUserName() const { return ::UserName(); }
    // "-Unknown-" unless EnabledHostInfo; then GetHostInfo's answer.
    std::string GetIPHostName() const;
    std::string GetIPHostAddress() const;
    // At run time true starts the host lookup on a worker thread.
    void SetEnabledHostInfo(bool Value);
    // Borrowed pointer: the component's own icon at design time, the application's at run time.
    vcl::TIcon* GetIcon() const;
    void SetIcon(vcl::TIcon* Value);
    // An empty icon is left out of the form file.
    bool IsIconStored() const { return !GetIcon()->GetEmpty(); }
    bool GetShowHint() const;
    void SetShowHint(bool Value);
    std::string GetTitle() const;
    void SetTitle(const std::string& Value);

    // Whether Loaded found this process to be a second copy.
    bool IsSecondInstance() const { return FSecondInstance; }
    // The window state a start-up show command asks for (SW_ values).
    static vcl::TWindowState WindowStateForShowCommand(int Command);
    // The show command the program was started with: programs here get none, so
    // SW_SHOWNORMAL; tests put another in its place.
    static int StartupShowCommand();
    // Holds for the whole process until the next call. It must come before the form loads, because
    // Loaded reads the command once.
    static void SetStartupShowCommandForTesting(int Command);

    // Events installed on the application and screen objects, wrapped so that the
    // destructor can tell its own from others'.
    template <class F>
    struct Installed;

// Declares the accessor pairs that VN_APP_EVENT in showapp.cpp defines. The two lists must name
// the same events with the same types, so a new event needs a line in both.
#define VN_SHOWAPP_EVENT(Type, Name) \
    Type Get##Name() const; \
    void Set##Name(const Type& Value);
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnActivate)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnDeActivate)
    VN_SHOWAPP_EVENT(vcl::TExceptionEvent, OnExecption)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnHint)
    VN_SHOWAPP_EVENT(vcl::TIdleEvent, OnIdle)
    VN_SHOWAPP_EVENT(vcl::TMessageEvent, OnMessage)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnMinimize)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnRestore)
    VN_SHOWAPP_EVENT(vcl::TShowHintEvent, OnShowHint)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnActiveControlChange)
    VN_SHOWAPP_EVENT(vcl::TNotifyEvent, OnActiveFormChange)
#undef VN_SHOWAPP_EVENT

protected:
    void Loaded() override;

private:
    // Setters for the properties that only report a fact, one for each value type. They drop the
    // value, so writing such a property is accepted and changes nothing.
    void SetInt(int) {}
    void SetExtended(Extended) {}
    void SetString(const std::string&) {}
    void SetBool(bool) {}
    void SetKind(WTypes) {}
    void SetLines(vcl::TStringList*) {}
    void FillEnvironment();
    // Registered by the constructor at run time only, and removed by the destructor through
    // FHookId.
    bool Hook(vcl::TMessage& Message);
    void AnotherInstance();
    // Called once, at the end of Loaded, because it may terminate the program.
    void CheckInstance();
    vcl::TCustomForm* Form() const;
    // These three templates and Installed are defined in showapp.cpp, so they can be used only
    // there.
    template <class F>
    F Read(const F& slot) const;
    template <class F>
    void Install(F& slot, const F& value);
    template <class F>
    void Uninstall(F& slot);

    // Kept only to answer the property; the working format is in the process-wide date settings.
    TvShortDateFormat FShortDate = sdfDontTouch;
    // The format found on construction. The destructor does not write it back, so the last choice
    // outlives the component.
    std::string FSavedShortDate;
    // The processor family, or -1 when no CPUID signature could be read.
    int FCPUType = -1;
    bool FOnlyOneInstance = false;
    bool FUseCmdShow = false;
    bool FShowOnStatusBar = true;
    bool FShowNonOnStatusBar = false;
    bool FEnabledHostInfo = false;
    // Set by CheckInstance and not cleared again, as a second copy is on its way out.
    bool FSecondInstance = false;
    // A snapshot, so changes made to the environment copy elsewhere do not appear by themselves.
    std::unique_ptr<vcl::TStringList> FEnvironment;
    // 0 stands for no hook, which is the case at design time.
    int FHookId = 0;
    vcl::TNotifyEvent FSavedRestore;   // while a minimized start waits for its restore
    // Design-time copies.
    std::string FHelpFile, FHint, FTitle;
    // The starting values must match the defaults declared with the properties: a value equal to
    // its default is not written to the form file and would otherwise load back as a different
    // one.
    TColor FHintColor = clInfoBk;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    bool FShowHint = true;
    bool FShowMainForm = true;
    // Null at run time, so it must be reached through GetIcon, which then gives the application's
    // icon.
    std::unique_ptr<vcl::TIcon> FIcon;
};
