// Forms and the application: TCustomForm/TForm, THintWindow, TApplication (the message
// loop, idle, hints, main form) with the global Application, TScreen with the global
// Screen, and a headless renderer of forms for tests and tools.
//
// Sections: 1 types, 2 TCustomForm/TForm, 3 THintWindow, 4 TApplication, 5 TScreen,
// 6 rendering. Sources: forms_form.cpp, forms_hint.cpp, forms_application.cpp,
// forms_screen.cpp, forms_render.cpp.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"

namespace pixels {
struct Surface;
}
namespace gdi {
using pixels::Surface;
}

namespace vcl {

class TCustomForm;
class TStrings;
class TMainMenu;

// ===========================================================================
// 1. Types
// ===========================================================================

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// A form being designed hands the mouse and key messages of its designed controls
// (csDesigning), and its own, to its designer first; true consumes the message.
class IDesignerHook {
public:
    virtual ~IDesignerHook() = default;
    virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) = 0;
};

VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize);
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
         poDesktopCenter, poMainFormCenter, poOwnerFormCenter);
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized);
VCL_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop);
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp);
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateFlag>;

VCL_ENUM(TDefaultMonitor, dmDesktop, dmPrimary, dmMainForm, dmActiveForm);
VCL_ENUM(TScrollBarStyle, ssRegular, ssFlat, ssHotTrack);

// Scroll bar settings, as form files store them. Forms keep them only (forms do not
// scroll); a scroll box hears of every change through the change hook and scrolls by
// them. Values are stored as given: the scroll box clamps what it uses. With an
// automatic range (the owner computes Range from its content) Range is not stored.
class TControlScrollBar : public TPersistent {
    VCL_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar() = default;
    void Assign(TPersistent* Source) override;

    int GetIncrement() const { return FIncrement; }
    void SetIncrement(int Value);
    int GetMargin() const { return FMargin; }
    void SetMargin(int Value);
    int GetPosition() const { return FPosition; }
    void SetPosition(int Value);
    int GetRange() const { return FRange; }
    void SetRange(int Value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value);
    // The owner's hook, run after Increment, Margin, Position, Range, Visible or Assign
    // changed something.
    void SetOnChange(std::function<void()> Value) { FOnChange = std::move(Value); }
    void SetAutoRange(bool Value) { FAutoRange = Value; }
    bool IsRangeStored() const { return !FAutoRange; }
    // What the owner computed: stored without running the hook.
    void SetCalculated(int Range, int Position)
    {
        FRange = Range;
        FPosition = Position;
    }

    VCL_PROPERTY(int, ButtonSize, FButtonSize, FButtonSize, vcl::Default(0));
    VCL_PROPERTY(TColor, Color, FColor, FColor, vcl::AsColor(), vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(int, Increment, GetIncrement, SetIncrement, vcl::Default(8));
    VCL_PROPERTY(int, Margin, GetMargin, SetMargin, vcl::Default(0));
    VCL_PROPERTY(bool, ParentColor, FParentColor, FParentColor, vcl::Default(true));
    VCL_PROPERTY(int, Position, GetPosition, SetPosition, vcl::Default(0));
    VCL_PROPERTY(int, Range, GetRange, SetRange, vcl::Default(0),
                 vcl::Stored(&TControlScrollBar::IsRangeStored));
    VCL_PROPERTY(bool, Smooth, FSmooth, FSmooth, vcl::Default(false));
    VCL_PROPERTY(int, Size, FSize, FSize, vcl::Default(0));
    VCL_PROPERTY(TScrollBarStyle, Style, FStyle, FStyle, vcl::Default(ssRegular));
    VCL_PROPERTY(int, ThumbSize, FThumbSize, FThumbSize, vcl::Default(0));
    VCL_PROPERTY(bool, Tracking, FTracking, FTracking, vcl::Default(false));
    VCL_PROPERTY(bool, Visible, GetVisible, SetVisible, vcl::Default(true));

private:
    void Changed()
    {
        if (FOnChange)
            FOnChange();
    }

    int FButtonSize = 0;
    TColor FColor = clBtnHighlight;
    int FIncrement = 8;
    int FMargin = 0;
    bool FParentColor = true;
    int FPosition = 0;
    int FRange = 0;
    bool FSmooth = false;
    int FSize = 0;
    TScrollBarStyle FStyle = ssRegular;
    int FThumbSize = 0;
    bool FTracking = false;
    bool FVisible = true;
    bool FAutoRange = false;
    std::function<void()> FOnChange;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// ===========================================================================
// 2. Forms
// ===========================================================================

// A top-level window holding controls. Focus inside the form is tracked here: the
// active control, CM_ENTER/CM_EXIT along the parent chain and the CM_FOCUSCHANGED
// broadcast. Dialog keys: Tab and Shift+Tab move through the tab order, arrows move
// among siblings; other dialog keys and characters are broadcast to the controls, so a
// default button answers Enter and a cancel button Escape (CM_DIALOGKEY).
class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
    VN_MESSAGE_MAP(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;
    void BeforeDestruction() override;

    // Shows the form and brings it to the front.
    void Show();
    void Hide();
    // Shows the form modally: other forms are disabled and a nested loop runs until
    // ModalResult becomes non-zero (Close sets mrCancel). Returns ModalResult.
    virtual TModalResult ShowModal();
    // Asks CloseQuery, then OnClose with caHide (caFree for MDI children); the main
    // form closing terminates the application. A modal form gets mrCancel instead.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages now pending have been handled.
    void Release();

    TModalResult GetModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    TWinControl* GetActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);   // EInvalidOperation when it cannot focus
    bool GetActive() const { return FActive; }
    TFormBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons GetBorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition GetPosition() const { return FPosition; }
    void SetPosition(TPosition Value);
    TWindowState GetWindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    TFormStyle GetFormStyle() const { return FFormStyle; }
    // fsMDIForm gives the form an MDI client window (ClientHandle) over the client area
    // the aligned controls leave; a change with a window recreates it. fsMDIChild
    // raises EInvalidOperation: MDI child forms are not supported.
    void SetFormStyle(TFormStyle Value);
    // The MDI client window of an fsMDIForm form that has its window, else nullptr.
    HWND GetClientHandle() const { return FClientHandle; }
    bool GetKeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    int GetPixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);
    bool GetScaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    TControlScrollBar* GetHorzScrollBar() const { return const_cast<TControlScrollBar*>(&FHorzScrollBar); }
    void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar.Assign(Value); }
    TControlScrollBar* GetVertScrollBar() const { return const_cast<TControlScrollBar*>(&FVertScrollBar); }
    void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar.Assign(Value); }
    TIcon* GetIcon() const { return FIcon.get(); }
    void SetIcon(TIcon* Value);
    // Hands the icon to the window: the form's own, else the application's, else the
    // application's default lamp.
    void UpdateIcon();
    TFormState FormState;
    VCL_PUBLIC_PROPERTY(TModalResult, ModalResult, GetModalResult, SetModalResult);
    VCL_READONLY(bool, Active, GetActive);
    VCL_READONLY(TCanvas*, Canvas, GetCanvas);
    VCL_READONLY(HWND, ClientHandle, GetClientHandle);

    TCanvas* GetCanvas() const { return FCanvas.get(); }

    // The designer of a designed form (not owned), or nullptr.
    IDesignerHook* GetDesigner() const { return FDesigner; }
    void SetDesigner(IDesignerHook* Value) { FDesigner = Value; }

    // The main menu: a bar at the top of the client area whose titles open their items;
    // the items' shortcuts work from the form's keys. Not owned.
    TMainMenu* GetMenu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    // A key with its modifiers as a menu shortcut of the form's menu: clicks the item.
    virtual bool IsShortCut(WORD Key, TShiftState Shift);
    // Alt+character: opens the menu title with that accelerator.
    bool MenuAccel(WORD CharCode);

    // Focus bookkeeping, called from the controls.
    void FocusControl(TWinControl* Control);
    bool SetFocusedControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    TWinControl* GetFocusedControl() const { return FFocusedControl; }

    void SetFocus() override;
    bool CanFocus() override { return GetVisible() && GetEnabled(); }
    // Form files: the controls, then (for the root) the owned components without a
    // parent, such as menus and timers.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

protected:
    bool IsIconStored() const { return !FIcon->GetEmpty(); }

    VCL_PROTECTED_PROPERTY(TWinControl*, ActiveControl, GetActiveControl, SetActiveControl);
    VCL_PROTECTED_PROPERTY(TBorderIcons, BorderIcons, GetBorderIcons, SetBorderIcons,
                           vcl::Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}));
    VCL_PROTECTED_PROPERTY(TFormBorderStyle, BorderStyle, GetBorderStyle, SetBorderStyle,
                           vcl::Default(bsSizeable));
    VCL_PROTECTED_PROPERTY(TFormStyle, FormStyle, GetFormStyle, SetFormStyle, vcl::Default(fsNormal));
    VCL_PROTECTED_PROPERTY(TIcon*, Icon, GetIcon, SetIcon, vcl::Stored(&TCustomForm::IsIconStored));
    VCL_PROTECTED_PROPERTY(bool, KeyPreview, GetKeyPreview, SetKeyPreview, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(int, PixelsPerInch, GetPixelsPerInch, SetPixelsPerInch);
    VCL_PROTECTED_PROPERTY(TPosition, Position, GetPosition, SetPosition, vcl::Default(poDesigned));
    VCL_PROTECTED_PROPERTY(bool, Scaled, GetScaled, SetScaled, vcl::Default(true));
    // What the designer that wrote the file stores on every form; read and kept.
    VCL_PROTECTED_PROPERTY(bool, OldCreateOrder, FOldCreateOrder, FOldCreateOrder,
                           vcl::Default(false));
    VCL_PROTECTED_PROPERTY(int, TextHeight, FTextHeight, FTextHeight, vcl::Default(0));
    VCL_PROTECTED_PROPERTY(int, DesignTimePPI, FDesignTimePPI, FDesignTimePPI, vcl::Default(96));
    VCL_PROTECTED_PROPERTY(bool, AlphaBlend, FAlphaBlend, FAlphaBlend, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(std::uint8_t, AlphaBlendValue, FAlphaBlendValue, FAlphaBlendValue,
                           vcl::Default(255));
    VCL_PROTECTED_PROPERTY(bool, AutoScroll, FAutoScroll, FAutoScroll, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, ScreenSnap, FScreenSnap, FScreenSnap, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(int, SnapBuffer, FSnapBuffer, FSnapBuffer, vcl::Default(10));
    VCL_PROTECTED_PROPERTY(bool, AutoSize, FAutoSize, FAutoSize, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(int, BorderWidth, FBorderWidth, FBorderWidth, vcl::Default(0));
    VCL_PROTECTED_PROPERTY(TDefaultMonitor, DefaultMonitor, FDefaultMonitor, FDefaultMonitor,
                           vcl::Default(dmActiveForm));
    VCL_PROTECTED_PROPERTY(bool, TransparentColor, FTransparentColor, FTransparentColor,
                           vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TColor, TransparentColorValue, FTransparentColorValue,
                           FTransparentColorValue, vcl::AsColor(), vcl::Default(TColor(0)));
    VCL_PROTECTED_PROPERTY(TMainMenu*, Menu, GetMenu, SetMenu);
    VCL_PROTECTED_PROPERTY(TControlScrollBar*, HorzScrollBar, GetHorzScrollBar, SetHorzScrollBar);
    VCL_PROTECTED_PROPERTY(TControlScrollBar*, VertScrollBar, GetVertScrollBar, SetVertScrollBar);
    VCL_PROTECTED_PROPERTY(TWindowState, WindowState, GetWindowState, SetWindowState,
                           vcl::Default(wsNormal));
    VCL_PROTECTED_EVENT(TNotifyEvent, OnActivate);
    VCL_PROTECTED_EVENT(TCloseEvent, OnClose);
    VCL_PROTECTED_EVENT(TCloseQueryEvent, OnCloseQuery);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnCreate);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnDeactivate);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnDestroy);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnHide);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnPaint);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnShow);

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    // Places the aligned controls, then the MDI client over the area they leave.
    void AlignControls(TControl* AControl, RECT& Rect) override;
    void Loaded() override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void SetWindowFocus();
    void SetActive(bool Value);

    void WMActivate(TMessage& Message);
    void WMClose(TMessage& Message);
    // Sent to the top-level windows when fonts were installed or removed: the screen's
    // list is read again and every control of the form hears of it.
    void WMFontChange(TMessage& Message);
    void WMDestroy(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMRelease(TMessage& Message);
    void WMSize(TMessage& Message);
    // Keeps the MDI client window below the children made after it.
    void WMParentNotify(TMessage& Message);

    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    TModalResult FModalResult = mrNone;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    bool FKeyPreview = false;
    bool FActive = false;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    bool FOldCreateOrder = false;
    int FTextHeight = 0;
    int FDesignTimePPI = 96;
    bool FAlphaBlend = false;
    std::uint8_t FAlphaBlendValue = 255;
    bool FAutoScroll = true;
    bool FScreenSnap = false;
    int FSnapBuffer = 10;
    bool FAutoSize = false;
    int FBorderWidth = 0;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    bool FTransparentColor = false;
    TColor FTransparentColorValue = 0;
    TControlScrollBar FHorzScrollBar;
    TControlScrollBar FVertScrollBar;
    int FFocusCount = 0;
    std::unique_ptr<TIcon> FIcon;
    std::unique_ptr<TControlCanvas> FCanvas;

private:
    friend class TApplication;
    void ApplyPosition();
    void CloseModal();
    void CreateMDIClient();   // forms_mdi.cpp
    bool FCreated = false;   // OnCreate has run
    HWND FClientHandle = nullptr;
    IDesignerHook* FDesigner = nullptr;
    TMainMenu* FMenu = nullptr;
    TCustomControl* FMenuBar = nullptr;
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

    VCL_PUBLISH(ActiveControl);
    VCL_PUBLISH(BorderIcons);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(ClientHeight);
    VCL_PUBLISH(ClientWidth);
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(FormStyle);
    VCL_PUBLISH(Icon);
    VCL_PUBLISH(KeyPreview);
    VCL_PUBLISH(Menu);
    VCL_PUBLISH(ParentFont, vcl::Default(false));
    VCL_PUBLISH(PixelsPerInch);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(Position);
    VCL_PUBLISH(Scaled);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible, vcl::Default(false));
    VCL_PUBLISH(WindowState);
    VCL_PUBLISH(OnActivate);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnClose);
    VCL_PUBLISH(OnCloseQuery);
    VCL_PUBLISH(OnCreate);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDestroy);
    VCL_PUBLISH(OnDeactivate);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnHide);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseWheel);
    VCL_PUBLISH(OnMouseWheelDown);
    VCL_PUBLISH(OnMouseWheelUp);
    VCL_PUBLISH(OnPaint);
    VCL_PUBLISH(OnResize);
    VCL_PUBLISH(OnShow);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(AlphaBlend);
    VCL_PUBLISH(AlphaBlendValue);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(AutoScroll);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(DesignTimePPI);
    VCL_PUBLISH(DoubleBuffered);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(OldCreateOrder);
    VCL_PUBLISH(Padding);
    VCL_PUBLISH(ParentDoubleBuffered);
    VCL_PUBLISH(ScreenSnap);
    VCL_PUBLISH(SnapBuffer);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TextHeight);
    VCL_PUBLISH(AutoSize);
    VCL_PUBLISH(BorderWidth);
    VCL_PUBLISH(DefaultMonitor);
    VCL_PUBLISH(DragKind);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(HorzScrollBar);
    VCL_PUBLISH(StyleElements);
    VCL_PUBLISH(TabStop);
    VCL_PUBLISH(TransparentColor);
    VCL_PUBLISH(TransparentColorValue);
    VCL_PUBLISH(VertScrollBar);
};

// The form a control sits on (through its parents), or nullptr.
TCustomForm* GetParentForm(TControl* Control);
// The same; raises EInvalidOperation when there is none.
TCustomForm* ValidParentForm(TControl* Control);

// ===========================================================================
// 3. Hint windows
// ===========================================================================

// A popup without activation that shows a hint text on the hint colour.
class THintWindow : public TCustomControl {
    VCL_CLASS(THintWindow, TCustomControl)
    VN_MESSAGE_MAP(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* AOwner);

    // Places the window at Rect (screen coordinates), takes Hint as its caption and
    // shows it top-most without activating it.
    virtual void ActivateHint(RECT Rect, const std::string& Hint);
    // The rectangle (at the origin) that fits Hint, wrapped at MaxWidth.
    virtual RECT CalcHintRect(int MaxWidth, const std::string& Hint);
    // True when Msg should take the hint down: presses, keys, and mouse moves after
    // the first few (a plain move at the first position does not).
    virtual bool IsHintMsg(const MSG& Msg);
    void ReleaseHint();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void WMNCHitTest(TMessage& Message);
    void CMTextChanged(TMessage& Message);
};

// Creates hint windows for the application; replace it with another class that
// inherits THintWindow (TApplication::ShowHint false then true makes a new window).
extern const TClass* HintWindowClass;

struct THintInfo {
    TControl* HintControl = nullptr;
    POINT HintPos{};       // screen position of the hint window
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    RECT CursorRect{};     // in HintControl's client coordinates; leaving it re-hints
    POINT CursorPos{};     // in HintControl's client coordinates
};

// ===========================================================================
// 4. The application
// ===========================================================================

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TShowHintEvent =
    std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;
// Sees the application window's messages first; true consumes the message.
using TWindowHook = std::function<bool(TMessage& Message)>;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    // Creates a form owned by the application; the first one becomes MainForm.
    template <class T>
    void CreateForm(T*& Reference)
    {
        Reference = new T(this);
        FormCreated(Reference);
    }
    void CreateForm(const TClass& FormClass, TCustomForm*& Reference);
    // Shows the main form (if ShowMainForm) and handles messages until Terminated.
    void Run();
    // Handles every message now pending, paints included, then returns. Timers whose
    // handlers take longer than their interval are always due: then it does not return,
    // and a caller that must keep time handles one message at a time instead.
    void ProcessMessages();
    // Handles one pending message; false when there was none.
    bool ProcessMessage(MSG& Msg);
    // Handles one message, or idles (and waits) when there is none.
    void HandleMessage();
    void Terminate();
    bool GetTerminated() const { return FTerminated; }
    void Minimize();
    void Restore();
    void BringToFront();

    TCustomForm* GetMainForm() const { return FMainForm; }
    const std::string& GetTitle() const { return FTitle; }
    void SetTitle(const std::string& Value);
    bool GetShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }
    // The hidden application window (made on first use).
    HWND GetHandle();
    // The program file's full name.
    std::string GetExeName() const;
    const std::string& GetHelpFile() const { return FHelpFile; }
    void SetHelpFile(const std::string& Value) { FHelpFile = Value; }
    TIcon* GetIcon() const { return FIcon.get(); }
    // What windows show while neither the form nor Icon has a picture: a red lamp,
    // drawn when a window first asks for it.
    TIcon* GetDefaultIcon();

    // Hints.
    const std::string& GetHint() const { return FHint; }
    void SetHint(const std::string& Value);   // fires OnHint when it changes
    bool GetShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    TColor GetHintColor() const { return FHintColor; }
    void SetHintColor(TColor Value);
    int GetHintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int GetHintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int Value) { FHintShortPause = Value; }
    int GetHintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    THintWindow* GetHintWindow() const { return FHintWindow; }
    void CancelHint();
    // Shows the hint of the control under CursorPos (screen) now.
    void ActivateHint(POINT CursorPos);
    // Called by controls for every mouse move: restarts hint timing.
    void HintMouseMessage(TControl* Control, TMessage& Message);

    // Exceptions escaping handlers reach here: OnException, else ShowException.
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);

    int HookMainWindow(TWindowHook Hook);
    void UnhookMainWindow(int HookId);

    // Modal loops nest; the innermost runs while its form's ModalResult is 0.
    int ModalLevel() const { return FModalLevel; }
    // A control going away stops being the hint control.
    void ControlDestroyed(TControl* Control);

    VCL_READONLY(TCustomForm*, MainForm, GetMainForm);
    VCL_READONLY(bool, Terminated, GetTerminated);
    VCL_READONLY(HWND, Handle, GetHandle);
    VCL_READONLY(std::string, ExeName, GetExeName);
    VCL_PUBLIC_PROPERTY(std::string, Title, GetTitle, SetTitle);
    VCL_PUBLIC_PROPERTY(std::string, Hint, GetHint, SetHint);
    VCL_PUBLIC_PROPERTY(bool, ShowHint, GetShowHint, SetShowHint);
    VCL_PUBLIC_PROPERTY(bool, ShowMainForm, GetShowMainForm, SetShowMainForm);
    VCL_PUBLIC_PROPERTY(TColor, HintColor, GetHintColor, SetHintColor);
    VCL_PUBLIC_PROPERTY(int, HintPause, GetHintPause, SetHintPause);
    VCL_PUBLIC_PROPERTY(int, HintShortPause, GetHintShortPause, SetHintShortPause);
    VCL_PUBLIC_PROPERTY(int, HintHidePause, GetHintHidePause, SetHintHidePause);
    VCL_PUBLIC_PROPERTY(std::string, HelpFile, GetHelpFile, SetHelpFile);

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    TIdleEvent OnIdle;
    TMessageEvent OnMessage;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TShowHintEvent OnShowHint;

private:
    friend class TCustomForm;
    void FormCreated(TCustomForm* Form);
    void Idle(const MSG& Msg);
    void DoMouseIdle();
    bool IsKeyMsg(MSG& Msg);
    bool IsHintMsg(MSG& Msg);
    void HintTimerExpired();
    void StartHintTimer(int Value, int Kind);
    void StopHintTimer();
    static LRESULT AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void HintTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);

    HWND FHandle = nullptr;
    TCustomForm* FMainForm = nullptr;
    std::string FTitle;
    std::string FHelpFile;
    std::unique_ptr<TIcon> FIcon;
    std::unique_ptr<TIcon> FDefaultIcon;
    bool FTerminated = false;
    bool FShowMainForm = true;
    bool FHandleCreated = false;
    int FModalLevel = 0;
    std::string FHint;
    bool FShowHint = true;
    TColor FHintColor = clInfoBk;
    int FHintPause = 500;
    int FHintShortPause = 50;
    int FHintHidePause = 2500;
    THintWindow* FHintWindow = nullptr;
    TControl* FHintControl = nullptr;
    RECT FHintCursorRect{};
    bool FHintActive = false;
    int FHintTimerKind = 0;   // 0 none, 1 show, 2 hide
    UINT_PTR FHintTimer = 0;
    struct Hook {
        int id;
        TWindowHook fn;
    };
    std::vector<Hook> FHooks;
    int FNextHookId = 1;
};

// The application object, made on first use: Application->Run().
TApplication* GetApplication();
// The application object if it exists, else nullptr (never makes one).
TApplication* ApplicationIfExists();
struct TApplicationRef {
    TApplication* operator->() const { return GetApplication(); }
    operator TApplication*() const { return GetApplication(); }
};
inline constexpr TApplicationRef Application{};
// Frees the application and every form it owns (the state of a fresh process); the
// next use makes a new one. Tests call it in their tear-down.
void DoneApplication();

// ===========================================================================
// 5. The screen
// ===========================================================================

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    int GetWidth() const;
    int GetHeight() const;
    int GetPixelsPerInch() const;
    RECT GetWorkAreaRect() const;

    int GetFormCount() const { return int(FForms.size()); }
    TCustomForm* GetForm(int Index) const;
    TCustomForm* GetActiveForm() const { return FActiveForm; }
    TWinControl* GetActiveControl() const { return FActiveControl; }

    // Setting a cursor other than crDefault shows it everywhere until set back.
    TCursor GetCursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    // The HCURSOR of a cursor constant (crDefault and unknown ones give the arrow).
    HCURSOR GetCursors(TCursor Index) const;
    // Installed font families, sorted.
    TStrings* GetFonts();
    // The installed fonts changed (WM_FONTCHANGE): Fonts is read again at its next use,
    // into the same list.
    void ResetFonts();

    VCL_READONLY(int, Width, GetWidth);
    VCL_READONLY(int, Height, GetHeight);
    VCL_READONLY(int, PixelsPerInch, GetPixelsPerInch);
    VCL_READONLY(int, FormCount, GetFormCount);
    VCL_INDEXED_READONLY(TCustomForm*, Forms, GetForm);
    VCL_READONLY(TCustomForm*, ActiveForm, GetActiveForm);
    VCL_READONLY(TWinControl*, ActiveControl, GetActiveControl);
    VCL_PUBLIC_PROPERTY(TCursor, Cursor, GetCursor, SetCursor);
    VCL_READONLY(TStrings*, Fonts, GetFonts);

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void SetActiveForm(TCustomForm* Form);
    void SetActiveControl(TWinControl* Control);

    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
    std::unique_ptr<TStrings> FFonts;
    bool FFontsStale = false;
};

TScreen* GetScreen();
struct TScreenRef {
    TScreen* operator->() const { return GetScreen(); }
    operator TScreen*() const { return GetScreen(); }
};
inline constexpr TScreenRef Screen{};

// Registers the classes of this layer (forms, panels, labels, menus, timers) for form
// files. The application object does it when it is made; a program that reads form
// files without it calls this first.
void RegisterControlClasses();

// ===========================================================================
// 6. Rendering forms headless
// ===========================================================================

// Makes the form's window if needed, paints everything pending (children included)
// and returns the form's top-level surface (frame included), or nullptr.
gdi::Surface* RenderForm(TCustomForm* Form);
// RenderForm, then saves the client area as PNG. False with a message on failure.
bool RenderFormToPng(TCustomForm* Form, const std::string& Path, std::string* Error = nullptr);

}  // namespace vcl
