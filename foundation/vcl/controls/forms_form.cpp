// TCustomForm: the top-level window, showing (position, window state), modal loops,
// closing, activation and the focus bookkeeping of the controls on the form.
#include <algorithm>

#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"

namespace vcl {

// Implements the top-level form from window creation to release, with the scroll bar settings
// object beside it. A change of visibility arrives as CM_SHOWINGCHANGED, which fires the events,
// places the form and only then shows the window. ShowModal runs its own loop over the
// application's HandleMessage until a modal result survives CloseModal. FActiveControl is the
// control chosen to have the focus, while FFocusedControl records how far the enter and exit
// messages have got. Destruction on request goes through a posted CM_RELEASE, so that running
// handlers can finish first.
VCL_IMPLEMENT_CLASS(TCustomForm);
VCL_IMPLEMENT_CLASS(TForm);
VCL_IMPLEMENT_CLASS(TControlScrollBar);

void TControlScrollBar::Assign(TPersistent* Source)
{
    // A source of another type is left to TPersistent::Assign. The fields are copied directly
    // instead of through the setters, so Changed runs once for the whole set.
    auto* s = dynamic_cast<TControlScrollBar*>(Source);
    if (!s)
        return TPersistent::Assign(Source);
    FButtonSize = s->FButtonSize;
    FColor = s->FColor;
    FIncrement = s->FIncrement;
    FMargin = s->FMargin;
    FParentColor = s->FParentColor;
    FPosition = s->FPosition;
    FRange = s->FRange;
    FSmooth = s->FSmooth;
    FSize = s->FSize;
    FStyle = s->FStyle;
    FThumbSize = s->FThumbSize;
    FTracking = s->FTracking;
    FVisible = s->FVisible;
    Changed();
}

// Like the setters below, returns early on an equal value so that Changed runs for real changes
// only.
void TControlScrollBar::SetIncrement(int Value)
{
    if (Value == FIncrement)
        return;
    FIncrement = Value;
    Changed();
}

void TControlScrollBar::SetMargin(int Value)
{
    if (Value == FMargin)
        return;
    FMargin = Value;
    Changed();
}

void TControlScrollBar::SetPosition(int Value)
{
    if (Value == FPosition)
        return;
    FPosition = Value;
    Changed();
}

void TControlScrollBar::SetRange(int Value)
{
    if (Value == FRange)
        return;
    FRange = Value;
    Changed();
}

void TControlScrollBar::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed();
}

// WMActivate, WMSize, WMDestroy and, for keys it does not use, CMDialogKey pass the message on
// with Inherited. WMClose, WMFontChange, CMShowingChanged and CMRelease do not, so they replace
// the inherited handling.
VN_BEGIN_MESSAGES(TCustomForm)
VN_MESSAGE(WM_ACTIVATE, WMActivate)
VN_MESSAGE(WM_CLOSE, WMClose)
VN_MESSAGE(WM_DESTROY, WMDestroy)
VN_MESSAGE(WM_SIZE, WMSize)
VN_MESSAGE(WM_PARENTNOTIFY, WMParentNotify)
VN_MESSAGE(WM_FONTCHANGE, WMFontChange)
VN_MESSAGE(CM_DIALOGKEY, CMDialogKey)
VN_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
VN_MESSAGE(CM_RELEASE, CMRelease)
VN_END_MESSAGES(TCustomForm)

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FIcon(std::make_unique<TIcon>()),
      FCanvas(std::make_unique<TControlCanvas>())
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FLeft = 0;
    FTop = 0;
    FWidth = 320;
    FHeight = 240;
    // A new form starts hidden; it appears through SetVisible, from Show or from the application's
    // Run.
    FVisible = false;
    FParentColor = false;
    FColor = clBtnFace;
    // FColor was set directly, so the brush has to be brought in line by hand.
    FBrush->SetColor(FColor);
    FParentFont = false;
    FParentShowHint = false;
    FCanvas->SetControl(this);
    // Changes to the icon object itself reach the window this way. Before the window exists
    // UpdateIcon returns at once.
    FIcon->OnChange = [this](TObject*) { UpdateIcon(); };
    FPixelsPerInch = GetScreen()->GetPixelsPerInch();
    GetScreen()->AddForm(this);
}

void TCustomForm::BeforeDestruction()
{
    // OnDestroy is paired with OnCreate: a form whose DoCreate never ran gets neither. It runs
    // here, before the destructors, while the derived form is still whole.
    if (FCreated)
        DoDestroy();
    if (TScreen* s = GetScreen())
        s->RemoveForm(this);
    if (TApplication* app = ApplicationIfExists())
        if (app->FMainForm == this)
            app->FMainForm = nullptr;
    TWinControl::BeforeDestruction();
}

TCustomForm::~TCustomForm()
{
    FCanvas->FreeHandle();
    GetScreen()->RemoveForm(this);
    if (TApplication* app = ApplicationIfExists())
        if (app->FMainForm == this)
            app->FMainForm = nullptr;
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // The pointers are cleared directly; going through SetActiveControl could move the focus
        // in the middle of a removal.
        if (AComponent == FActiveControl)
            FActiveControl = nullptr;
        if (AComponent == FFocusedControl)
            FFocusedControl = nullptr;
        if (AComponent == FMenu) {
            // The menu is being destroyed: nothing of it may be asked any more.
            FMenu = nullptr;
            if (FMenuBar) {
                ctl::SetMenuBarMenu(FMenuBar, nullptr, false);
                FMenuBar->SetVisible(false);
                Realign();
            }
        }
    }
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (FMenu == Value)
        return;
    // The notification request follows the menu: withdrawn from the old one, placed with the new
    // one. It lets Notification clear FMenu when a menu owned by someone else is destroyed.
    if (FMenu)
        FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value)
        Value->FreeNotification(this);
    // The bar is made for the first menu and reused after that; with no menu it is only hidden.
    // Realign then gives the space to the other controls or takes it back.
    if (Value && !FMenuBar)
        FMenuBar = ctl::CreateMenuBar(this, Value);
    else if (FMenuBar)
        ctl::SetMenuBarMenu(FMenuBar, Value);
    if (FMenuBar)
        FMenuBar->SetVisible(Value != nullptr);
    Realign();
}

bool TCustomForm::MenuAccel(WORD CharCode)
{
    // SetMenu creates the bar along with the first menu, so a non-null FMenu implies a bar to ask.
    return FMenu && ctl::MenuBarAccel(FMenuBar, CharCode);
}

bool TCustomForm::IsShortCut(WORD Key, TShiftState Shift)
{
    return FMenu && FMenu->IsShortCut(ShortCut(Key, Shift));
}

// ---- window ------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // Without a parent the form is a top-level window, so the bits a child control would carry are
    // removed. Inside a parent they stay.
    if (!FParent) {
        Params.Style &= ~(WS_CHILD | WS_POPUP | WS_GROUP | WS_TABSTOP);
        Params.WndParent = nullptr;
    }
    // Assigned, not added: only double clicks are requested from the window class.
    Params.WindowClass.style = CS_DBLCLKS;
    switch (FBorderStyle) {
    case bsNone:
        if (!FParent)
            Params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        Params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
        Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone) {
        // The buttons depend on both settings: bsSizeable with all three icons gets system menu,
        // minimize and maximize, while bsDialog with the same icons gets the system menu only.
        if (FBorderIcons.Contains(biSystemMenu))
            Params.Style |= WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize))
                Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize))
                Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FFormStyle == fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
    if (FWindowState == wsMinimized)
        Params.Style |= WS_MINIMIZE;
    else if (FWindowState == wsMaximized)
        Params.Style |= WS_MAXIMIZE;
    // The two position tests overlap: poDefault leaves place and size to the window system, the
    // other two values only one of them. ApplyPosition returns early for these, so the choice
    // stands.
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
        Params.X = CW_USEDEFAULT;
        Params.Y = CW_USEDEFAULT;
    }
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly) {
        Params.Width = CW_USEDEFAULT;
        Params.Height = CW_USEDEFAULT;
    }
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    if (FFormStyle == fsMDIForm)
        CreateMDIClient();
    // The icon belongs to the window, so it must be sent again each time a window is created.
    UpdateIcon();
    Realign();
}

void TCustomForm::DestroyWnd()
{
    TWinControl::DestroyWnd();   // the MDI client goes with the form's window
    FClientHandle = nullptr;
}

void TCustomForm::UpdateIcon()
{
    if (!FHandle || GetParent())
        return;
    TIcon* icon = FIcon.get();
    // Order of choice: the form's own icon, the application's, then the default lamp. With no
    // application and an empty icon, null is sent, which removes the window's icon. Forms inside a
    // parent are skipped above.
    if (TApplication* app = ApplicationIfExists(); app && icon->GetEmpty())
        icon = app->GetIcon()->GetEmpty() ? app->GetDefaultIcon() : app->GetIcon();
    HICON handle = icon && !icon->GetEmpty() ? icon->GetHandle() : nullptr;
    SendMessage(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(handle));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // Border style and icons take effect in CreateParams, so a change needs a new window.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (FBorderIcons == Value)
        return;
    FBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (Value == fsMDIChild)
        throw EInvalidOperation("MDI child forms are not supported");
    if (FFormStyle == Value)
        return;
    // Only entering or leaving fsMDIForm needs a new window, since CreateWnd makes the MDI client.
    // From fsNormal to fsStayOnTop just the stacking order changes, without activating the form.
    const bool mdi = (Value == fsMDIForm) != (FFormStyle == fsMDIForm);
    FFormStyle = Value;
    if (mdi) {
        RecreateWnd();
        return;
    }
    if (FHandle)
        SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Does not move the form; the value is read when a window is created and when the form is next
// shown.
void TCustomForm::SetPosition(TPosition Value) { FPosition = Value; }

void TCustomForm::SetPixelsPerInch(int Value)
{
    if (Value > 0)
        FPixelsPerInch = Value;
}

void TCustomForm::SetIcon(TIcon* Value)
{
    // The picture is copied into the form's own icon object, and the caller keeps Value. Null
    // leaves the icon as it is.
    if (Value)
        FIcon->Assign(*Value);
    UpdateIcon();
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (FWindowState == Value)
        return;
    FWindowState = Value;
    if (FHandle && FShowing) {
        // Indexed by TWindowState, so the entries must keep the order normal, minimized,
        // maximized. A form not showing only stores the state, which CreateParams and
        // CMShowingChanged read later.
        static const int cmds[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
        ShowWindow(FHandle, cmds[Value]);
    }
}

void TCustomForm::WMSize(TMessage& Message)
{
    // Keeps FWindowState true when the user changes the state. The field is set directly, since
    // SetWindowState would issue another ShowWindow.
    if (Message.WParam == SIZE_MINIMIZED)
        FWindowState = wsMinimized;
    else if (Message.WParam == SIZE_MAXIMIZED)
        FWindowState = wsMaximized;
    else if (Message.WParam == SIZE_RESTORED)
        FWindowState = wsNormal;
    Inherited(Message);
}

void TCustomForm::ApplyPosition()
{
    int x = FLeft, y = FTop;
    RECT area{0, 0, GetScreen()->GetWidth(), GetScreen()->GetHeight()};
    TCustomForm* around = nullptr;
    switch (FPosition) {
    case poScreenCenter:
        break;
    case poDesktopCenter:
        area = GetScreen()->GetWorkAreaRect();
        break;
    case poMainFormCenter:
        around = GetApplication()->GetMainForm();
        break;
    case poOwnerFormCenter:
        around = dynamic_cast<TCustomForm*>(GetOwner());
        break;
    default:
        return;
    }
    // With no main or owner form, or when that form is this one, area stays the whole screen.
    if (around && around != this)
        area = around->GetBoundsRect();
    // Centres within area: a 320 by 240 form in a work area of 1920 by 1040 goes to (800, 400). A
    // form larger than the area sticks out evenly on both sides.
    x = area.left + (area.right - area.left - FWidth) / 2;
    y = area.top + (area.bottom - area.top - FHeight) / 2;
    SetBounds(x, y, FWidth, FHeight);
}

// ---- showing -----------------------------------------------------------------------

void TCustomForm::Show()
{
    // SetVisible may change nothing on a form already visible; the calls after it still raise the
    // form.
    SetVisible(true);
    BringToFront();
    if (FHandle)
        SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::CMShowingChanged(TMessage&)
{
    if (FShowing) {
        if (!FCreated)
            DoCreate();
        // OnShow runs before the form is placed, so a size set there is used for the centring, and
        // both come before ShowWindow so the user does not see the form jump.
        DoShow();
        ApplyPosition();
        // Indexed by TWindowState, in the same order as in SetWindowState.
        static const int cmds[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, cmds[FWindowState]);
        FormState += fsVisible;
    } else {
        FormState -= fsVisible;
        DoHide();
        ShowWindow(FHandle, SW_HIDE);
    }
}

void TCustomForm::DoCreate()
{
    // Set before the event: if OnCreate shows the form, CMShowingChanged must not fire OnCreate a
    // second time.
    FCreated = true;
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    // A form that is loaded gets OnCreate here, after the inherited loading has finished;
    // FormCreated then finds FCreated set and does not repeat it.
    if (!FCreated)
        DoCreate();
}

void TCustomForm::PaintWindow(HDC DC)
{
    FCanvas->Lock();
    // Any handle the canvas still holds is let go before it borrows DC. The DC belongs to the
    // caller, so it is taken out again on the normal path and on an exception, before the unlock.
    FCanvas->FreeHandle();
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        FCanvas->Unlock();
        throw;
    }
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

// ---- modal loops and closing -------------------------------------------------------

TModalResult TCustomForm::ShowModal()
{
    // The loop shows the form itself, so it has to start hidden, enabled and not already modal.
    if (FVisible || !FEnabled || FormState.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    // A control in the middle of a drag or click is told to give up, as it would not see the mouse
    // release once its form is disabled.
    if (GetCapture())
        SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    TApplication* app = GetApplication();
    app->CancelHint();
    FormState += fsModal;
    // Every other enabled form is disabled while this one runs.
    std::vector<TCustomForm*> disabled;
    TScreen* screen = GetScreen();
    for (int i = 0; i < screen->GetFormCount(); ++i) {
        TCustomForm* f = screen->GetForm(i);
        // Only forms enabled now are noted. If A opens B and B opens C, then C disables just B,
        // and closing C does not wake A too early.
        if (f != this && f->HandleAllocated() && IsWindowEnabled(f->FHandle)) {
            EnableWindow(f->FHandle, FALSE);
            disabled.push_back(f);
        }
    }
    auto restore = [&] {
        // A form may have been destroyed during the loop, so its pointer is first looked up in the
        // screen's list and used only if still there.
        for (TCustomForm* f : disabled)
            if (std::find(screen->FForms.begin(), screen->FForms.end(), f) != screen->FForms.end() &&
                f->HandleAllocated())
                EnableWindow(f->FHandle, TRUE);
        FormState -= fsModal;
        --app->FModalLevel;
    };
    ++app->FModalLevel;
    // The window that was active gets the activation back when the dialog goes.
    const HWND previous = GetActiveWindow();
    try {
        Show();
        // Reset after Show, so a result set in OnShow is discarded.
        FModalResult = mrNone;
        do {
            app->HandleMessage();
            // Termination ends the dialog with mrCancel without asking CloseQuery. FTerminated
            // stays set, so outer loops end as well.
            if (app->GetTerminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
        Hide();
    } catch (...) {
        restore();
        throw;
    }
    // Must come before the activation below, which requires the previous window to be enabled
    // again.
    restore();
    // Activation is handed back only if no window is active or this one still is, so a window
    // activated in the meantime keeps it.
    if (previous && previous != FHandle && IsWindow(previous) && IsWindowVisible(previous) &&
        IsWindowEnabled(previous) && (!GetActiveWindow() || GetActiveWindow() == FHandle))
        SetActiveWindow(previous);
    return FModalResult;
}

void TCustomForm::CloseModal()
{
    // Starting from caNone means that a refused CloseQuery and an OnClose answering caNone have
    // the same effect: the result is cleared and the dialog stays open.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone)
        FModalResult = mrNone;
    else if (action == caFree)
        Release();
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TCustomForm::Close()
{
    // A modal form only records mrCancel. The loop in ShowModal then calls CloseModal, which asks
    // CloseQuery and OnClose, so asking here would do it twice.
    if (FormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    TApplication* app = GetApplication();
    // For the main form any action but caNone ends the program, whichever one OnClose chose.
    if (app->GetMainForm() == this)
        app->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release()
{
    // Posted instead of freeing at once, because the caller may be one of this form's own event
    // handlers; CMRelease frees the form when the message is dispatched.
    if (GetHandle())
        PostMessage(FHandle, CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) { Free(); }

void TCustomForm::WMClose(TMessage&) { Close(); }

namespace {

// Walks the whole control tree, parent before children. Perform also reaches controls without a
// window of their own, which the window system cannot notify.
void TellFontChange(TWinControl* parent, TMessage& Message)
{
    for (int i = 0; i < parent->GetControlCount(); ++i) {
        TControl* c = parent->GetControl(i);
        c->Perform(Message.Msg, Message.WParam, Message.LParam);
        if (auto* w = dynamic_cast<TWinControl*>(c))
            TellFontChange(w, Message);
    }
}

}  // namespace

void TCustomForm::WMFontChange(TMessage& Message)
{
    // The font data is reset first, so controls that ask for it while handling the message get the
    // new state.
    GetScreen()->ResetFonts();
    TellFontChange(this, Message);
}

void TCustomForm::WMDestroy(TMessage& Message)
{
    // Set directly, so OnDeactivate does not fire. After the window is recreated, the next
    // activation then passes the equality test in SetActive.
    FActive = false;
    Inherited(Message);
}

// ---- activation and focus ----------------------------------------------------------

// The default handling focuses the form's window; the active control takes the focus
// from it afterwards.
void TCustomForm::WMActivate(TMessage& Message)
{
    Inherited(Message);
    // The low word holds the activation state; activation by mouse click and by other means both
    // count as active.
    SetActive(LOWORD(Message.WParam) != WA_INACTIVE);
}

void TCustomForm::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    if (Value) {
        GetScreen()->SetActiveForm(this);
        // A designed form keeps the active control its designer gave it: picking one
        // would store a choice nobody made.
        if (!FActiveControl && !Designing())
            FActiveControl = FindNextControl(nullptr, true, true, false);
        SetWindowFocus();
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::SetWindowFocus()
{
    // If the active control cannot take the focus now, the form's window does. FActiveControl is
    // kept for the next attempt.
    HWND h = FActiveControl && FActiveControl->CanFocus() ? FActiveControl->GetHandle() : FHandle;
    if (h)
        ::SetFocus(h);
}

void TCustomForm::SetFocus()
{
    // An active form is left alone, and no exception is raised for it.
    if (!FActive) {
        if (!(FVisible && FEnabled))
            throw EInvalidOperation("Cannot focus a disabled or invisible window");
        SetWindowFocus();
    }
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    // Read first, because the calls below may activate the form. On an active form
    // SetActiveControl moves the focus; otherwise SetFocus does it.
    bool wasActive = FActive;
    SetActiveControl(Control);
    if (!wasActive)
        SetFocus();
}

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control)
        return;
    bool loading = ComponentState.get().Contains(csLoading);
    // The control must lie on this form and not be the form itself. While loading, CanFocus is not
    // asked. Null is accepted and sends the focus to the form's window.
    if (Control &&
        !(Control != this && GetParentForm(Control) == this && (loading || Control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = Control;
    // On an inactive form the choice is only stored; SetActive applies it on activation.
    if (!loading && FActive)
        SetWindowFocus();
}

// Moves the focus bookkeeping to Control: CM_EXIT from the controls left (innermost
// first), CM_ENTER into the controls entered (outermost first), then CM_FOCUSCHANGED
// to every control of the form. A handler that moves the focus again ends this pass.
bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    // Each call raises the count, which tells an outer pass that a handler has moved the focus.
    ++FFocusCount;
    FActiveControl = Control != this ? Control : nullptr;
    GetScreen()->SetActiveControl(Control);
    GetScreen()->SetActiveForm(this);
    // A nested call for a control already being focused stops here, so its enter messages are not
    // sent twice.
    if (Control->ControlState.Contains(csFocusing))
        return false;
    Control->ControlState += csFocusing;
    auto send = [this](TWinControl* c, UINT msg) {
        int count = FFocusCount;
        c->Perform(msg);
        // False when the handler caused another call of SetFocusedControl; the loops below then
        // stop and leave the newer state standing.
        return count == FFocusCount;
    };
    bool ok = true;
    if (!FFocusedControl)
        FFocusedControl = this;
    if (FFocusedControl != Control) {
        // From Edit1 on Panel1 to Button2 on Panel2, CM_EXIT goes to Edit1 and then Panel1; the
        // climb ends at the form, which contains both.
        while (ok && FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
            TWinControl* leaving = FFocusedControl;
            // Moved on before the message is sent, so a handler that shifts the focus starts from
            // an up-to-date position.
            FFocusedControl = leaving->GetParent();
            ok = send(leaving, CM_EXIT);
        }
        while (ok && FFocusedControl != Control) {
            // Climbs from the target to the child directly below FFocusedControl. In the example
            // this finds Panel2 first and Button2 on the next round.
            TWinControl* c = Control;
            while (c->GetParent() != FFocusedControl)
                c = c->GetParent();
            FFocusedControl = c;
            ok = send(c, CM_ENTER);
        }
        if (ok)
            Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    }
    Control->ControlState -= csFocusing;
    return ok;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing)
{
    // When a control is removed the bookkeeping steps up to its parent without CM_EXIT, even if
    // the focus was on something inside it.
    if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->GetParent();
    if (FActiveControl && Control->ContainsControl(FActiveControl))
        SetActiveControl(nullptr);
}

void TCustomForm::CMDialogKey(TMessage& Message)
{
    // GetKeyState is negative while a key is down, so >= 0 means up. With Alt held, or for
    // Ctrl+Tab, the key goes to the inherited handling.
    if (GetKeyState(int(VK_MENU)) >= 0) {
        switch (Message.CharCode()) {
        case VK_TAB:
            if (GetKeyState(int(VK_CONTROL)) >= 0) {
                // Plain Tab moves forward, Shift+Tab backward.
                SelectNext(FActiveControl, GetKeyState(int(VK_SHIFT)) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // Arrows move among the controls of the active control's parent, Right and Down
            // forward. Without an active control the key is left unanswered, and Inherited is not
            // called.
            if (FActiveControl && FActiveControl->GetParent()) {
                FActiveControl->GetParent()->SelectNext(
                    FActiveControl, Message.CharCode() == VK_RIGHT || Message.CharCode() == VK_DOWN,
                    false);
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    Inherited(Message);
}

// ---- look-up -----------------------------------------------------------------------

TCustomForm* GetParentForm(TControl* Control)
{
    if (!Control)
        return nullptr;
    // Climbs to the topmost parent, so for a form placed inside another the outer one is returned.
    // The result is null if the top is not a form.
    while (Control->GetParent())
        Control = Control->GetParent();
    return dynamic_cast<TCustomForm*>(Control);
}

TCustomForm* ValidParentForm(TControl* Control)
{
    TCustomForm* f = GetParentForm(Control);
    // A null Control fails here as well, with an empty name in the message.
    if (!f)
        throw EInvalidOperation("Control '" + (Control ? Control->GetName() : std::string()) +
                                "' has no parent form");
    return f;
}

}  // namespace vcl

namespace vcl {

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TWinControl::GetChildren(Proc, Root);
    // Components without a parent, such as a timer, are reported only when this form is the root.
    // Those with a parent are left out here, so that a control already reported through its parent
    // does not appear twice.
    if (Root != this)
        return;
    for (int i = 0; i < GetComponentCount(); ++i) {
        TComponent* c = GetComponent(i);
        if (!c->HasParent())
            Proc(c);
    }
}

}  // namespace vcl
