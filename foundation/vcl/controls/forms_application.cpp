// TApplication: the message loop (key preprocessing, OnMessage, idle, mouse-enter
// tracking), the application window and its hooks, hints, exceptions, and the
// global Application object.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>
#include <cstdio>
#include <memory>

#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/controls/stdctrls.h"

namespace vcl {

// Runs the program's message loop through a single application object held in one static slot. Run
// calls HandleMessage, which passes one message through OnMessage, the hint check and the key
// check before dispatching it, or goes idle when the queue is empty. Idle keeps the long hint text
// in step with the control under the mouse. Hint windows are driven by mouse messages and one
// timer that serves for both showing and hiding. Exceptions raised in the loop or in the
// application window's procedure end in HandleException, so one failing handler does not stop the
// loop.
VCL_IMPLEMENT_CLASS(TApplication);

namespace {

TApplication*& AppSlot()
{
    static TApplication* app = nullptr;
    return app;
}

// The application's default icon: a red lamp in a dark rim with a highlight up left.
HICON CreateLampIcon(int size)
{
    // Mask rows are one bit per pixel, padded to 16 bits: size 32 gives 4 bytes, and size 17 also
    // gives 4.
    const int rowBytes = ((size + 15) / 16) * 2;
    std::vector<BYTE> mask(std::size_t(rowBytes) * size, 0);
    std::vector<std::uint32_t> image(std::size_t(size) * size, 0);
    const int r2 = size * size / 4;                 // outer radius squared, doubled coords
    // For size 32 the outer limit r2 is 256 and the inner edge of the rim is (16 - 3) squared,
    // 169.
    const int rim = (size / 2 - size / 10) * (size / 2 - size / 10);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances in half pixels from the centre, so even sizes stay symmetric.
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            const int d2 = (dx * dx + dy * dy) / 4;
            std::uint32_t& px = image[std::size_t(y) * size + x];
            // Outside the disc the mask bit is set and the colour stays zero, which leaves the
            // pixel transparent. For size 32 this holds for d2 above 248. Bits run from the left,
            // so x = 10 is bit 0x20 of the row's second byte.
            if (d2 > r2 - size / 4) {
                mask[std::size_t(y) * rowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
            } else if (d2 > rim) {
                px = 0x00303030;
            } else {
                // Brighter toward the upper left; a small white spot there.
                const int hx = 2 * x + 1 - size * 2 / 3, hy = 2 * y + 1 - size * 2 / 3;
                const int h2 = (hx * hx + hy * hy) / 4;
                // Light falls off with the distance from the highlight. For size 32 the pixel (16,
                // 16) has h2 = 72, so light = 184, red = 242 and green and blue = 36.
                const int light = std::max(0, 255 - h2 * 255 / std::max(1, r2));
                if (h2 * 36 < r2)
                    px = 0x00FFFFFF;
                else
                    px = std::uint32_t(std::min(255, 150 + light / 2)) << 16 | std::uint32_t(light / 5) << 8 |
                         std::uint32_t(light / 5);
            }
        }
    }
    return CreateIcon(nullptr, size, size, 1, 32, mask.data(), reinterpret_cast<const BYTE*>(image.data()));
}

// "Save|Saves the file" gives "Save" here and "Saves the file" in LongHint; a hint without a bar
// serves as both.
std::string ShortHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string LongHint(const std::string& hint)
{
    auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// The nearest control (itself or a parent) that shows hints.
TControl* HintControlOf(TControl* c)
{
    while (c && !c->GetShowHint())
        c = c->GetParent();
    // The search stops at the first control that shows hints. If that one is being designed there
    // is no hint at all, and its parents are not tried.
    if (c && c->ComponentState.get().Contains(csDesigning))
        return nullptr;
    return c;
}

// The nearest non-empty hint, through the parents.
std::string HintOf(TControl* c)
{
    for (; c; c = c->GetParent())
        if (!c->GetHint().empty())
            return c->GetHint();
    return {};
}

// Values of FHintTimerKind while a timer runs; StopHintTimer sets it back to 0.
constexpr int kHintShow = 1;
constexpr int kHintHide = 2;

}  // namespace

TApplication* GetApplication()
{
    // The slot is filled only after the constructor has returned. Code reached from the
    // constructor must therefore not call GetApplication, which would start a second construction.
    TApplication*& app = AppSlot();
    if (!app)
        app = new TApplication(nullptr);
    return app;
}

// Unlike GetApplication this creates nothing and may return null, so it suits destructors and
// window callbacks that can run during shutdown.
TApplication* ApplicationIfExists() { return AppSlot(); }

void RegisterControlClasses()
{
    RegisterClasses({&TForm::StaticClass(), &TPanel::StaticClass(), &TLabel::StaticClass(),
                     &TPopupMenu::StaticClass(), &TMainMenu::StaticClass(), &TMenuItem::StaticClass(),
                     &TTimer::StaticClass(), &THintWindow::StaticClass()});
}

void DoneApplication()
{
    TApplication*& app = AppSlot();
    if (!app)
        return;
    // The forms go while the application still answers for them.
    app->CancelHint();
    // Must come before the slot is cleared: destructors of owned forms look the application up to
    // take themselves out of FMainForm.
    app->DestroyComponents();
    TApplication* dying = app;
    // Cleared before Free, so that callbacks arriving during destruction find no application;
    // AppWndProc then falls back to the default handling.
    app = nullptr;
    dying->Free();
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    std::string exe = GetExeName();
    auto slash = exe.find_last_of('/');
    // The title is the program's file name without its last extension: "/opt/tools/editor.bin"
    // gives "editor". A leading dot is kept, so ".tool" stays whole.
    FTitle = slash == std::string::npos ? exe : exe.substr(slash + 1);
    auto dot = FTitle.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        FTitle.resize(dot);
    FIcon = std::make_unique<TIcon>();
    RegisterControlClasses();
}

// Draws the lamp on first use and keeps it. The application owns the icon, so callers must not
// free it. Forms use it when neither they nor the application have an icon.
TIcon* TApplication::GetDefaultIcon()
{
    if (!FDefaultIcon) {
        FDefaultIcon = std::make_unique<TIcon>();
        FDefaultIcon->SetHandle(CreateLampIcon(32));
    }
    return FDefaultIcon.get();
}

TApplication::~TApplication()
{
    StopHintTimer();
    if (FHintWindow) {
        // The member is cleared before the object goes, here and for the window below, so nothing
        // called back meanwhile can reach a half-destroyed one.
        THintWindow* h = FHintWindow;
        FHintWindow = nullptr;
        h->Free();
    }
    if (FHandle) {
        HWND h = FHandle;
        FHandle = nullptr;
        DestroyWindow(h);
    }
}

std::string TApplication::GetExeName() const
{
    char buf[PATH_MAX];
    // readlink does not terminate the text, so the string is built from the returned length. A
    // failure or an empty result gives an empty name.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return {};
    return std::string(buf, std::size_t(n));
}

void TApplication::SetTitle(const std::string& Value)
{
    FTitle = Value;
    if (FHandle)
        SetWindowText(FHandle, Value.c_str());
}

// ---- the application window --------------------------------------------------------

HWND TApplication::GetHandle()
{
    if (FHandle)
        return FHandle;
    static const char* kClass = "TApplication";
    WNDCLASS wc{};
    // The class may already be registered by an earlier application object in the same process, so
    // it is looked up first.
    if (!GetClassInfo(nullptr, kClass, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = &TApplication::AppWndProc;
        wc.lpszClassName = kClass;
        ::RegisterClass(&wc);
    }
    // A popup of zero size without WS_VISIBLE: it exists to receive messages, not to be seen.
    FHandle = CreateWindowEx(WS_EX_TOOLWINDOW, kClass, FTitle.c_str(), WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, nullptr, nullptr);
    return FHandle;
}

LRESULT TApplication::AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TApplication* app = ApplicationIfExists();
    // FHandle is still null while CreateWindowEx runs, and messages sent during creation are let
    // through to the hooks. Later only the application's own window is served.
    if (!app || (app->FHandle && app->FHandle != hwnd))
        return DefWindowProc(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    if (msg == WM_FONTCHANGE)
        GetScreen()->ResetFonts();
    try {
        // A hook may unhook itself; run over a copy.
        std::vector<Hook> hooks = app->FHooks;
        // The first hook that returns true ends the processing, and its m.Result becomes the
        // answer.
        for (const Hook& h : hooks)
            if (h.fn(m))
                return m.Result;
        // The main form decides about closing. Returning 0 keeps DefWindowProc from destroying the
        // application window.
        if (msg == WM_CLOSE) {
            if (app->FMainForm)
                app->FMainForm->Close();
            return 0;
        }
    } catch (...) {
        app->HandleException(app);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int TApplication::HookMainWindow(TWindowHook Hook)
{
    // Ids only count up, so removing a hook does not change the ids of the others.
    int id = FNextHookId++;
    FHooks.push_back({id, std::move(Hook)});
    return id;
}

void TApplication::UnhookMainWindow(int HookId)
{
    for (auto it = FHooks.begin(); it != FHooks.end(); ++it)
        if (it->id == HookId) {
            FHooks.erase(it);
            return;
        }
}

// ---- forms -------------------------------------------------------------------------

void TApplication::CreateForm(const TClass& FormClass, TCustomForm*& Reference)
{
    if (!FormClass.InheritsFrom(TCustomForm::StaticClass()))
        throw EInvalidOperation("Class " + FormClass.ClassName() + " is not a form class");
    // Reference is set before FormCreated runs, so an OnCreate handler can already use the
    // variable.
    Reference = static_cast<TCustomForm*>(FormClass.Create(this));
    FormCreated(Reference);
}

void TApplication::FormCreated(TCustomForm* Form)
{
    // The first form to arrive while there is no main form becomes it. DoCreate is skipped when
    // Loaded has already run it.
    if (!FMainForm)
        FMainForm = Form;
    if (!Form->FCreated)
        Form->DoCreate();
}

// ---- the loop ----------------------------------------------------------------------

void TApplication::Run()
{
    if (FMainForm && FShowMainForm)
        FMainForm->SetVisible(true);
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate()
{
    // Sets no flag itself; FTerminated becomes true when ProcessMessage takes the resulting
    // WM_QUIT.
    PostQuitMessage(0);
}

// Returns true when a message was taken from the queue, even if a handler consumed it, and false
// when the queue was empty.
bool TApplication::ProcessMessage(MSG& Msg)
{
    if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    if (OnMessage)
        OnMessage(Msg, handled);
    // The order matters: the hint check comes first and so sees messages OnMessage has handled,
    // while keys are offered to controls only if it has not. A consumed key skips TranslateMessage
    // too, so no character message follows it.
    if (!IsHintMsg(Msg) && !handled && !IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessage(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    MSG msg{};
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage()
{
    try {
        MSG msg{};
        if (!ProcessMessage(msg))
            Idle(msg);
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::Idle(const MSG&)
{
    // Comes first because it refreshes the mouse control that the next line reads.
    DoMouseIdle();
    TControl* mc = GetMouseControl();
    if (FShowHint && !mc)
        CancelHint();
    SetHint(LongHint(HintOf(mc)));
    bool done = true;
    if (OnIdle)
        OnIdle(this, done);
    // Blocks until new input arrives. An OnIdle handler that clears done gets called again at once
    // if the queue is empty. After termination there may be no further message to wake the loop,
    // hence the second test.
    if (done && !FTerminated)
        WaitMessage();
}

void TApplication::DoMouseIdle()
{
    POINT p{};
    if (GetCursorPos(&p))
        ctl::UpdateMouseControl(p);
}

// Keys go to the focused control of ours as CN_ messages first; a non-zero answer
// consumes them.
bool TApplication::IsKeyMsg(MSG& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST)
        return false;
    // A capture window wins if it belongs to one of our controls. Otherwise the walk goes from the
    // message's window up to the nearest parent that does, so a key for a foreign child window
    // reaches the control around it.
    HWND wnd = GetCapture();
    if (!wnd || !FindControl(wnd)) {
        wnd = Msg.hwnd;
        while (wnd && !FindControl(wnd))
            wnd = ::GetParent(wnd);
    }
    if (!wnd)
        return false;
    return SendMessage(wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

bool TApplication::IsHintMsg(MSG& Msg)
{
    // Only takes the hint down; the result is always false, so the message goes on its normal way.
    if (FHintWindow && FHintActive && FHintWindow->IsHintMsg(Msg))
        CancelHint();
    return false;
}

void TApplication::Minimize()
{
    if (FMainForm && FMainForm->HandleAllocated())
        ShowWindow(FMainForm->GetHandle(), SW_MINIMIZE);
    if (OnMinimize)
        OnMinimize(this);
}

void TApplication::Restore()
{
    if (FMainForm && FMainForm->HandleAllocated())
        ShowWindow(FMainForm->GetHandle(), SW_RESTORE);
    if (OnRestore)
        OnRestore(this);
}

void TApplication::BringToFront()
{
    if (FMainForm && FMainForm->HandleAllocated())
        SetWindowPos(FMainForm->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- exceptions --------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender)
{
    std::exception_ptr current = std::current_exception();
    // Outside a catch block there is no current exception and the call does nothing.
    if (!current)
        return;
    try {
        // Rethrown to recover its type. Anything not derived from std::exception is reported as
        // "Unknown exception", so OnException always receives a std::exception.
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    } catch (...) {
        std::runtime_error e("Unknown exception");
        if (OnException)
            OnException(Sender, e);
        else
            ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& E)
{
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), E.what());
}

// ---- hints -------------------------------------------------------------------------

void TApplication::SetHint(const std::string& Value)
{
    // Idle calls this on each pass; the comparison keeps OnHint to real changes of the text.
    if (FHint == Value)
        return;
    FHint = Value;
    if (OnHint)
        OnHint(this);
}

void TApplication::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    if (!Value) {
        CancelHint();
        if (FHintWindow) {
            THintWindow* h = FHintWindow;
            FHintWindow = nullptr;
            h->Free();
        }
    }
}

void TApplication::SetHintColor(TColor Value)
{
    FHintColor = Value;
    if (FHintWindow)
        FHintWindow->SetColor(Value);
}

// FHintControl and FMainForm are plain pointers, so both must be dropped before the control's
// memory goes.
void TApplication::ControlDestroyed(TControl* Control)
{
    if (FHintControl == Control)
        CancelHint();
    if (FMainForm == Control)
        FMainForm = nullptr;
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message)
{
    if (!FShowHint)
        return;
    POINT pos = Control->ClientToScreen(Message.Pos());
    TControl* target = HintControlOf(FindDragTarget(pos, true));
    if (!target) {
        CancelHint();
        return;
    }
    // Nothing happens while the mouse stays on the same control inside the rectangle of its last
    // hint, so a hint that has timed out does not reopen there. Before that rectangle is set for
    // this control, a move outside the old one restarts the pause.
    if (target != FHintControl || !PtInRect(&FHintCursorRect, pos)) {
        // Read before CancelHint resets it: moving on from a control whose hint was active uses
        // the short pause.
        bool wasActive = FHintActive;
        CancelHint();
        FHintControl = target;
        StartHintTimer(wasActive ? FHintShortPause : FHintPause, kHintShow);
    }
}

void TApplication::CancelHint()
{
    StopHintTimer();
    if (FHintWindow)
        FHintWindow->ReleaseHint();
    FHintControl = nullptr;
    FHintActive = false;
}

void TApplication::StartHintTimer(int Value, int Kind)
{
    StopHintTimer();
    FHintTimerKind = Kind;
    // A pause of zero or less becomes 1 ms. With no window given, SetTimer picks the id, which
    // HintTimerProc compares later.
    FHintTimer = SetTimer(nullptr, 0, UINT(Value > 0 ? Value : 1), &TApplication::HintTimerProc);
}

void TApplication::StopHintTimer()
{
    if (FHintTimer)
        KillTimer(nullptr, FHintTimer);
    FHintTimer = 0;
    FHintTimerKind = 0;
}

void TApplication::HintTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    TApplication* app = ApplicationIfExists();
    // A message of a timer already killed may still be queued; its id no longer matches and it is
    // ignored.
    if (app && app->FHintTimer == id)
        app->HintTimerExpired();
}

void TApplication::HintTimerExpired()
{
    // Saved first, because StopHintTimer clears it. The stop is needed since the system timer
    // would otherwise keep firing.
    int kind = FHintTimerKind;
    StopHintTimer();
    // Hiding leaves FHintControl and FHintActive alone, which is how HintMouseMessage knows not to
    // show the same hint again.
    if (kind == kHintHide) {
        if (FHintWindow)
            FHintWindow->ReleaseHint();
        return;
    }
    POINT p{};
    GetCursorPos(&p);
    ActivateHint(p);
}

void TApplication::ActivateHint(POINT CursorPos)
{
    if (!FHintControl)
        FHintControl = HintControlOf(FindDragTarget(CursorPos, true));
    TControl* c = FHintControl;
    if (!c || !FShowHint)
        return;
    THintInfo info;
    info.HintControl = c;
    // Places the hint below the cursor: with a cursor height of 32 it starts 20 pixels under the
    // cursor position.
    info.HintPos = POINT{CursorPos.x, CursorPos.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4};
    info.HintMaxWidth = GetScreen()->GetWidth();
    info.HintColor = FHintColor;
    info.CursorRect = c->GetClientRect();
    info.CursorPos = c->ScreenToClient(CursorPos);
    std::string text = ShortHint(c->GetHint());
    // The control may change info or refuse with a non-zero answer; OnShowHint is asked only if
    // the control agreed, and may still change text, canShow and info.
    bool canShow = c->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && OnShowHint)
        OnShowHint(text, canShow, info);
    FHintActive = canShow && !text.empty();
    if (!FHintActive) {
        if (FHintWindow)
            FHintWindow->ReleaseHint();
        return;
    }
    if (!FHintWindow) {
        const TClass* cls = HintWindowClass ? HintWindowClass : &THintWindow::StaticClass();
        TObject* obj = cls->Create(nullptr);
        FHintWindow = dynamic_cast<THintWindow*>(obj);
        if (!FHintWindow) {
            vcl::Free(obj);
            throw EInvalidOperation("HintWindowClass must inherit THintWindow");
        }
    }
    FHintWindow->SetColor(info.HintColor);
    RECT r = FHintWindow->CalcHintRect(info.HintMaxWidth, text);
    // CalcHintRect's result is moved to the hint position: (0, 0, 80, 18) at (100, 220) becomes
    // (100, 220, 180, 238).
    r = RECT{r.left + info.HintPos.x, r.top + info.HintPos.y, r.right + info.HintPos.x,
             r.bottom + info.HintPos.y};
    FHintWindow->ActivateHint(r, text);
    POINT tl = c->ClientToScreen(POINT{info.CursorRect.left, info.CursorRect.top});
    // Kept in screen coordinates, because HintMouseMessage compares it with a screen point.
    FHintCursorRect = RECT{tl.x, tl.y, tl.x + info.CursorRect.right - info.CursorRect.left,
                           tl.y + info.CursorRect.bottom - info.CursorRect.top};
    StartHintTimer(FHintHidePause, kHintHide);
}

}  // namespace vcl
