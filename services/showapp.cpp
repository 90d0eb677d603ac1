/*
 * Presents the global application and screen objects as one component: at run time its settings go
 * straight to them, at design time they stay in the component's own fields. Event handlers are
 * written into the global slots wrapped with their owner, which lets the destructor take back only
 * what this object put there. The constructor hooks the main window; Loaded then applies the
 * start-up window state and the taskbar choice and settles which copy of the program this is. A
 * first copy that allows no second listens for later ones and raises its main form when asked,
 * while the later copy terminates.
 */
#include "services/showapp.h"

#include <atomic>

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/util/datetime.h"
#include "services/instance.h"

VCL_IMPLEMENT_CLASS(TvShowApp);

// An event put on the application or screen object by a TvShowApp: the handler and
// who put it there.
template <class R, class... A>
struct TvShowApp::Installed<std::function<R(A...)>> {
    // Used only for comparison, to tell one component's handlers from another's.
    const TvShowApp* owner;
    std::function<R(A...)> fn;
    // A holds the event's declared parameter types, so forwarding keeps a reference a reference: a
    // handler that sets a bool& changes the caller's variable.
    R operator()(A... a) const { return fn(std::forward<A>(a)...); }
};

namespace {

std::atomic<int> g_showCommand{SW_SHOWNORMAL};

}  // namespace

// target() succeeds only for exactly the wrapper type, so a wrapped handler comes back as it was
// set, whichever component set it, and a foreign one comes back unchanged. Without the unwrapping,
// setting a value that was just read would add one more wrapper each time.
template <class F>
F TvShowApp::Read(const F& slot) const
{
    if (auto* mine = slot.template target<Installed<F>>())
        return mine->fn;
    return slot;
}

// A slot holds one handler, so this replaces whatever was there, another component's included. An
// empty value clears the slot instead of being wrapped: a wrapped empty function would make the
// slot look set and throw when the event fires.
template <class F>
void TvShowApp::Install(F& slot, const F& value)
{
    if (value)
        slot = Installed<F>{this, value};
    else
        slot = nullptr;
}

// With two components alive, the owner test lets one be destroyed while the other's handlers go on
// working.
template <class F>
void TvShowApp::Uninstall(F& slot)
{
    if (auto* mine = slot.template target<Installed<F>>(); mine && mine->owner == this)
        slot = nullptr;
}

// The slot itself is the only storage for these events, so the component has no copy that could go
// out of step with it.
#define VN_APP_EVENT(Type, Name, Slot) \
    Type TvShowApp::Get##Name() const { return Read<Type>(Slot); } \
    void TvShowApp::Set##Name(const Type& Value) { Install<Type>(Slot, Value); }
VN_APP_EVENT(vcl::TNotifyEvent, OnActivate, vcl::Application->OnActivate)
VN_APP_EVENT(vcl::TNotifyEvent, OnDeActivate, vcl::Application->OnDeactivate)
VN_APP_EVENT(vcl::TExceptionEvent, OnExecption, vcl::Application->OnException)
VN_APP_EVENT(vcl::TNotifyEvent, OnHint, vcl::Application->OnHint)
VN_APP_EVENT(vcl::TIdleEvent, OnIdle, vcl::Application->OnIdle)
VN_APP_EVENT(vcl::TMessageEvent, OnMessage, vcl::Application->OnMessage)
VN_APP_EVENT(vcl::TNotifyEvent, OnMinimize, vcl::Application->OnMinimize)
VN_APP_EVENT(vcl::TNotifyEvent, OnRestore, vcl::Application->OnRestore)
VN_APP_EVENT(vcl::TShowHintEvent, OnShowHint, vcl::Application->OnShowHint)
VN_APP_EVENT(vcl::TNotifyEvent, OnActiveControlChange, vcl::Screen->OnActiveControlChange)
VN_APP_EVENT(vcl::TNotifyEvent, OnActiveFormChange, vcl::Screen->OnActiveFormChange)
#undef VN_APP_EVENT

TvShowApp::TvShowApp(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner), FEnvironment(std::make_unique<vcl::TStringList>())
{
    // Taken before this object changes the format, because sdfDontTouch goes back to it. A second
    // component saves whatever the first has already made of the format.
    FSavedShortDate = vcl::DefaultDateTimeSettings().ShortDateFormat;
    // At design time there is no hook, so FHookId stays 0 and the destructor has nothing to
    // remove.
    if (Designing())
        FIcon = std::make_unique<vcl::TIcon>();
    else
        FHookId = vcl::Application->HookMainWindow([this](vcl::TMessage& m) { return Hook(m); });
    FCPUType = CpuID();
    SetShowMainForm(true);
    FillEnvironment();
}

// The hook, the restore wrapper and the listening callback all hold this pointer, so they must be
// gone before the object is.
TvShowApp::~TvShowApp()
{
    if (FHookId)
        if (vcl::TApplication* app = vcl::ApplicationIfExists())
            app->UnhookMainWindow(FHookId);
    if (vcl::TApplication* app = vcl::ApplicationIfExists()) {
        Uninstall(app->OnActivate);
        Uninstall(app->OnDeactivate);
        Uninstall(app->OnException);
        Uninstall(app->OnHint);
        Uninstall(app->OnIdle);
        Uninstall(app->OnMessage);
        Uninstall(app->OnMinimize);
        // Looked at before Uninstall clears the slot. If someone else has set OnRestore since the
        // minimized start, the owner test fails, their handler stays and the saved one is dropped.
        auto* restore = app->OnRestore.target<Installed<vcl::TNotifyEvent>>();
        const bool pending = FSavedRestore && restore && restore->owner == this;
        Uninstall(app->OnRestore);
        if (pending)   // a minimized start still waiting: the application's handler returns
            app->OnRestore = FSavedRestore;
        Uninstall(app->OnShowHint);
    }
    vcl::TScreen* screen = vcl::Screen;
    Uninstall(screen->OnActiveControlChange);
    Uninstall(screen->OnActiveFormChange);
    TvInstanceLock& lock = TvInstanceLock::Process();
    if (lock.Listening())
        lock.StopListening();
}

// Rebuilds the list from the process-wide copy kept by sysinfo.cpp, not from the live environment.
// A change made through another component shows here only after the next call.
void TvShowApp::FillEnvironment()
{
    FEnvironment->BeginUpdate();
    FEnvironment->Clear();
    for (const std::string& l : ::EnvironmentLines())
        FEnvironment->Add(l);
    FEnvironment->EndUpdate();
}

std::string TvShowApp::GetEnvironmentString(const std::string& Name) { return GetEnvironmentValue(Name); }

bool TvShowApp::SetEnvironmentString(const std::string& Name, const std::string& Value)
{
    bool ok = SetEnvironmentValue(Name, Value);
    FillEnvironment();
    return ok;
}

// Changes the format of the whole process. The two year choices rewrite the format in force now,
// keeping its order and separators; only sdfDontTouch brings back the saved text. From
// "dd/mm/yyyy", sdf2DigitYear gives "dd/mm/yy", and sdf4DigitYear then gives "dd/mm/yyyy" again.
void TvShowApp::SetShortDate(TvShortDateFormat Value)
{
    FShortDate = Value;
    std::string& fmt = vcl::DefaultDateTimeSettings().ShortDateFormat;
    switch (Value) {
    case sdfDontTouch: fmt = FSavedShortDate; break;
    case sdf2DigitYear: fmt = TwoDigitYear(fmt); break;
    case sdf4DigitYear: fmt = FourDigitYear(fmt); break;
    default: break;
    }
}

std::string TvShowApp::GetCPUString() const
{
    const TvCpuInfo& i = CpuInformation();
    // Bits 12 and 13 of the signature are the processor type, where 1 means OverDrive: 0x1543 >>
    // 12 is 1, so the flag is set.
    const bool overdrive = i.Signature >= 0 && ((i.Signature >> 12) & 3) == 1;
    // The last argument asks for a signature, not merely for CPUID: without one the family is -1
    // and the text becomes "-unknown-".
    return CpuString(FCPUType, CpuModel(), overdrive, i.Vendor, i.Signature >= 0);
}

// The store is chosen on each access. At run time the F fields are neither read nor written here,
// so they keep their defaults and say nothing about the application's state.
#define VN_APP_SETTING(Type, Name, Field)                                         \
    Type TvShowApp::Get##Name() const                                             \
    {                                                                             \
        return Designing() ? Field : vcl::Application->Get##Name();               \
    }                                                                             \
    void TvShowApp::Set##Name(Type Value)                                         \
    {                                                                             \
        if (Designing())                                                          \
            Field = Value;                                                        \
        else                                                                      \
            vcl::Application->Set##Name(Value);                                   \
    }
VN_APP_SETTING(TColor, HintColor, FHintColor)
VN_APP_SETTING(int, HintPause, FHintPause)
VN_APP_SETTING(int, HintHidePause, FHintHidePause)
VN_APP_SETTING(bool, ShowMainForm, FShowMainForm)
VN_APP_SETTING(bool, ShowHint, FShowHint)
#undef VN_APP_SETTING

#define VN_APP_TEXT(Name, Field)                                                  \
    std::string TvShowApp::Get##Name() const                                      \
    {                                                                             \
        return Designing() ? Field : vcl::Application->Get##Name();               \
    }                                                                             \
    void TvShowApp::Set##Name(const std::string& Value)                           \
    {                                                                             \
        if (Designing())                                                          \
            Field = Value;                                                        \
        else                                                                      \
            vcl::Application->Set##Name(Value);                                   \
    }
VN_APP_TEXT(HelpFile, FHelpFile)
VN_APP_TEXT(Hint, FHint)
VN_APP_TEXT(Title, FTitle)
#undef VN_APP_TEXT

vcl::TIcon* TvShowApp::GetIcon() const { return Designing() ? FIcon.get() : vcl::Application->GetIcon(); }

// Copies the picture into the icon already in use, so Value stays the caller's. Null is ignored,
// and so is the icon that GetIcon handed out, which would otherwise be assigned to itself.
void TvShowApp::SetIcon(vcl::TIcon* Value)
{
    vcl::TIcon* mine = GetIcon();
    if (Value && Value != mine)
        mine->Assign(*Value);
}

// Can block the calling thread: GetHostInfo waits until the lookup has ended.
std::string TvShowApp::GetIPHostName() const
{
    if (!FEnabledHostInfo)
        return "-Unknown-";
    std::string name, address;
    GetHostInfo(name, address);
    return name;
}

// Reads the same single lookup as GetIPHostName, so name and address belong together.
std::string TvShowApp::GetIPHostAddress() const
{
    if (!FEnabledHostInfo)
        return "-Unknown-";
    std::string name, address;
    GetHostInfo(name, address);
    return address;
}

// Starting early shortens the wait in the first read. Switching off only hides the answer; a
// running lookup goes on and its result is shown when the property is true again.
void TvShowApp::SetEnabledHostInfo(bool Value)
{
    FEnabledHostInfo = Value;
    if (Value && !Designing())
        StartHostLookup();
}

vcl::TWindowState TvShowApp::WindowStateForShowCommand(int Command)
{
    // SW_MAXIMIZE has the same value as SW_SHOWMAXIMIZED and so needs no case of its own. Other
    // commands, SW_HIDE among them, count as normal.
    switch (Command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return vcl::wsMinimized;
    case SW_SHOWMAXIMIZED: return vcl::wsMaximized;
    default: return vcl::wsNormal;
    }
}

int TvShowApp::StartupShowCommand() { return g_showCommand.load(); }
void TvShowApp::SetStartupShowCommandForTesting(int Command) { g_showCommand.store(Command); }

// Null when FindForm gives nothing or something that is not a TCustomForm. Looked up on each call,
// so no form pointer is kept in the object.
vcl::TCustomForm* TvShowApp::Form() const
{
    return dynamic_cast<vcl::TCustomForm*>(FindForm(this));
}

// Must run after the properties are read, since it acts on their values. UseCmdShow and
// ShowOnStatusBar are looked at only here, so setting them later changes no window.
void TvShowApp::Loaded()
{
    inherited::Loaded();
    // A null app stands for design time: processor type and environment are still filled in, but
    // no window or instance lock is touched.
    vcl::TApplication* app = Designing() ? nullptr : vcl::GetApplication();
    if (app && FUseCmdShow) {
        vcl::TCustomForm* form = Form();
        form->SetWindowState(WindowStateForShowCommand(StartupShowCommand()));
        if (form->GetWindowState() == vcl::wsMinimized) {
            // Until the first restore the main form stays hidden behind the minimized
            // application; then it shows and the application's handler comes back.
            FSavedRestore = app->OnRestore;   // as it is, with its owner if a TvShowApp put it
            app->OnRestore = Installed<vcl::TNotifyEvent>{this, [this, form](vcl::TObject*) {
                TvShowApp* self = this;
                vcl::TNotifyEvent saved = std::move(self->FSavedRestore);
                // A moved-from std::function is in an unspecified state, and the destructor takes
                // a set FSavedRestore as the sign of a pending restore, so it is cleared
                // explicitly.
                self->FSavedRestore = nullptr;
                vcl::TApplication* a = vcl::GetApplication();
                a->SetShowMainForm(true);
                // Sent rather than posted, so the window has handled the restore before Show runs.
                SendMessage(form->GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
                form->Show();
                // Last: this replaces the running handler, so nothing of it is used after.
                a->OnRestore = saved;
            }};
            app->SetShowMainForm(false);
            // Follows the installation of the handler, so a restore that comes at once is already
            // caught.
            app->Minimize();
        }
    }
    FCPUType = CpuID();
    FillEnvironment();
    if (!app)
        return;
    if (!FShowOnStatusBar) {
        // The taskbar button here is the main form's own window: a tool window has none.
        ShowWindow(app->GetHandle(), SW_HIDE);
        if (vcl::TCustomForm* form = Form()) {
            HWND h = form->GetHandle();
            // Added to the present bits, so the window's other extended styles survive.
            LONG ex = GetWindowLong(h, GWL_EXSTYLE) | LONG(WS_EX_TOOLWINDOW);
            if (FShowNonOnStatusBar)
                ex |= LONG(WS_EX_TOPMOST);
            SetWindowLong(h, GWL_EXSTYLE, ex);
        }
    }
    CheckInstance();
}

// A copy that holds the lock goes on, and listens if OnlyOneInstance is set. One that finds it
// taken ends itself, but only with OnlyOneInstance set. If the lock could not be tried at all,
// Error is not empty and the program runs on as usual, so a bad directory does not keep it from
// starting.
void TvShowApp::CheckInstance()
{
    TvInstanceLock& lock = TvInstanceLock::Process();
    if (lock.First()) {
        if (FOnlyOneInstance)
            lock.Listen([this] { AnotherInstance(); });
        return;
    }
    if (!FOnlyOneInstance || !lock.Error().empty())
        return;
    // Set before the event, so that an OnSecondInstance handler already sees IsSecondInstance as
    // true.
    FSecondInstance = true;
    vcl::TCustomForm* form = Form();
    // Puts the whole form left of coordinate 0: a width of 400 gives Left = -410 and a right edge
    // at -10.
    form->SetLeft(-(form->GetWidth() + 10));
    // Without a handler the first copy is brought forward; a handler can set this to false to end
    // quietly.
    bool bring = true;
    if (OnSecondInstance)
        OnSecondInstance(this, bring);
    if (bring)
        lock.RequestActivate();
    vcl::Application->Terminate();
}

void TvShowApp::AnotherInstance()
{
    // Checked again for each request, as OnlyOneInstance may have been switched off since
    // listening began.
    if (!FOnlyOneInstance || Designing() || FSecondInstance)
        return;
    if (OnAnotherInstance)
        OnAnotherInstance(this);
    vcl::TCustomForm* form = Form();
    vcl::TCustomForm* main = vcl::Application->MainForm;
    if (!form || form != main)
        return;
    HWND top = form->GetHandle();
    // GetParent also returns the owner of a popup window, so the climb ends at the outermost
    // window of the chain.
    for (HWND up = GetParent(top); up; up = GetParent(up))
        top = up;
    SetForegroundWindow(top);
    // Only for a minimized window: SW_SHOWNORMAL would take a maximized one back to its smaller
    // size.
    if (IsIconic(top))
        ShowWindow(top, SW_SHOWNORMAL);
    BringWindowToTop(top);
    vcl::TCustomForm* active = vcl::Screen->ActiveForm;
    HWND popup = active ? active->GetHandle() : nullptr;
    // An active dialog directly under the main window is raised after it, so that it ends up in
    // front.
    if (popup && popup != top && GetParent(popup) == top) {
        if (IsIconic(popup))
            ShowWindow(popup, SW_SHOWNORMAL);
        BringWindowToTop(popup);
    }
}

// True means the message is answered with Message.Result and goes no further; false lets the
// application handle it as well.
bool TvShowApp::Hook(vcl::TMessage& Message)
{
    switch (Message.Msg) {
    case WM_QUERYENDSESSION: {
        vcl::TCustomForm* form = Form();
        vcl::TCustomForm* main = vcl::Application->MainForm;
        if (!form || !main || form->GetHandle() != main->GetHandle())
            return false;
        // With no handler the session may end.
        bool doEnd = true;
        if (OnAskEndSession)
            OnAskEndSession(doEnd);
        Message.Result = doEnd ? 1 : 0;
        return true;
    }
    case WM_ENDSESSION: {
        vcl::TCustomForm* form = Form();
        // WParam is 0 when the session was asked to end but does not, so the event is held back
        // then.
        if (form && form == vcl::Application->MainForm && Message.WParam != 0 && OnEndSession)
            OnEndSession();
        return false;
    }
    // Makes the main form follow the application's window. Changes of other windows, a minimized
    // application and empty sizes are passed over.
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
        vcl::TApplication* app = vcl::Application;
        vcl::TCustomForm* main = app->MainForm;
        if (!pos || !main || pos->hwnd != app->GetHandle() || IsIconic(pos->hwnd) || pos->cx < 1 || pos->cy < 1)
            return false;
        UINT flags = pos->flags | SWP_NOZORDER;
        // A sizeable form takes position and size; for other border styles the size in the message
        // is ignored and the form only moves.
        if (main->GetBorderStyle() == vcl::bsSizeable)
            flags &= ~UINT(SWP_NOSIZE);
        else
            flags |= SWP_NOSIZE;
        SetWindowPos(main->GetHandle(), nullptr, pos->x, pos->y, pos->cx, pos->cy, flags);
        return false;
    }
    default:
        return false;
    }
}
