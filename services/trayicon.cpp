/*
 * Shows an icon in the notification area and turns the shell's messages about it into component
 * events. The constructor makes a hidden window that carries the object's pointer, so a
 * notification travels from WndProc through HandleMessage to Callback, which raises the events and
 * pops up the menus. Changes to the icon go the other way: FillData rebuilds FIconData from the
 * current fields before it is added or modified. Follow-up modifies and the hiding of the form are
 * posted through FNotices, which must be cancelled before the object goes.
 */
#include "services/trayicon.h"

#include <cstring>

#include "foundation/vcl/controls/findform.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"

VCL_IMPLEMENT_CLASS(TvTrayIcon);

namespace {

constexpr char kWindowClass[] = "TvTrayIconWindow";

}  // namespace

TvTrayIcon::TvTrayIcon(vcl::TComponent* AOwner) : vcl::TComponent(AOwner), FIcon(std::make_unique<vcl::TIcon>())
{
    // Without any owner (a root being read, a class walk) there is no form to look for
    // yet; an owner chain without a form is an error.
    vcl::TComponent* form = AOwner ? FindForm(this) : nullptr;
    // The form search comes before the window is created, so an exception from it leaves no window
    // behind: the destructor does not run for a half-built object.
    WNDCLASS wc{};
    wc.lpfnWndProc = WndProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);   // fails harmlessly when it exists
    // A hidden top-level window: it also hears the session's end query.
    FHandle = CreateWindowEx(WS_EX_TOOLWINDOW, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             nullptr, nullptr);
    // WndProc finds the object through this pointer. Messages sent during CreateWindowEx arrive
    // before it is set and get default handling.
    if (FHandle)
        SetWindowLongPtr(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (form && !Designing() && form != vcl::Application->MainForm)
        PostHide();
}

TvTrayIcon::~TvTrayIcon()
{
    // The posted calls hold a bare this, so they must be dropped before anything is torn down.
    FNotices.Cancel();
    if ((!Designing() && FActive) || (Designing() && FShowDesigning))
        DeleteIcon();
    if (FHandle) {
        // DestroyWindow still sends messages to the window; with the pointer cleared they no
        // longer reach the dying object.
        SetWindowLongPtr(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
    // Going through the setters withdraws the free notifications. When both properties hold the
    // same menu, the first call keeps the registration and the second removes it.
    SetPopupMenu(nullptr);
    SetLeftPopupMenu(nullptr);
}

void TvTrayIcon::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation != vcl::opRemove)
        return;
    // Two separate tests, because one menu may serve both buttons and then both pointers must be
    // cleared.
    if (AComponent == FPopupMenu)
        FPopupMenu = nullptr;
    if (AComponent == FLeftPopupMenu)
        FLeftPopupMenu = nullptr;
}

void TvTrayIcon::Loaded()
{
    inherited::Loaded();
    // The icon's picture is read into the icon object itself, after Active added it.
    if (FActive || (Designing() && FShowDesigning))
        ModifyIcon();
}

void TvTrayIcon::SetPopupMenu(vcl::TPopupMenu* Value)
{
    if (FPopupMenu == Value)
        return;
    // Both properties share one registration. If both hold menu M and PopupMenu changes to N, M
    // stays registered for LeftPopupMenu.
    if (FPopupMenu && FPopupMenu != FLeftPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TvTrayIcon::SetLeftPopupMenu(vcl::TPopupMenu* Value)
{
    if (FLeftPopupMenu == Value)
        return;
    if (FLeftPopupMenu && FLeftPopupMenu != FPopupMenu)
        FLeftPopupMenu->RemoveFreeNotification(this);
    FLeftPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TvTrayIcon::SetHideParentForm(bool Value)
{
    // ApplyHide reads the field when it runs, so after several quick changes the last value
    // decides.
    FHideParentForm = Value;
    if (!Designing() && GetOwner())
        PostHide();
}

void TvTrayIcon::SetShowDesigning(bool Value)
{
    if (!Designing() || Value == FShowDesigning)
        return;
    if (Value)
        FShowDesigning = AddIcon();
    else {
        FShowDesigning = false;
        DeleteIcon();
    }
}

void TvTrayIcon::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    // In the designer the value is only recorded; ShowDesigning decides whether an icon appears
    // there.
    if (Designing()) {
        FActive = Value;
        return;
    }
    if (Value) {
        // A refused add leaves FActive false, so assigning true again makes another attempt.
        FActive = AddIcon();
    } else {
        FActive = false;
        DeleteIcon();
    }
}

void TvTrayIcon::SetIcon(vcl::TIcon* Value)
{
    // The picture is copied into the component's own icon object, so the pointer from GetIcon
    // stays the same. Null assigns an empty icon.
    if (Value)
        FIcon->Assign(*Value);
    else
        FIcon->Assign(vcl::TIcon());
    ModifyIcon();
    PostModify();
}

void TvTrayIcon::SetToolTip(const std::string& Value)
{
    FToolTip = Value.substr(0, kMaxTip);
    ModifyIcon();
    PostModify();
}

void TvTrayIcon::FillData()
{
    FIconData = NOTIFYICONDATA{};
    FIconData.hWnd = FHandle;
    FIconData.uID = UINT(static_cast<int>(Tag));
    FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    FIconData.uCallbackMessage = WM_CALLBACKMESSAGE;
    FIconData.hIcon = FIcon->GetHandle();
    // At most one byte less than the field is copied; the reset above left the rest zero, which
    // ends the text.
    std::memcpy(FIconData.szTip, FToolTip.data(), std::min(FToolTip.size(), sizeof FIconData.szTip - 1));
}

bool TvTrayIcon::AddIcon()
{
    FillData();
    bool ok = Shell_NotifyIcon(NIM_ADD, &FIconData) != FALSE;
    // Calling ModifyIcon directly would send nothing here, because the caller stores the result in
    // its flag only after this returns.
    PostModify();
    return ok;
}

void TvTrayIcon::ModifyIcon()
{
    FillData();
    if (FActive || (Designing() && FShowDesigning))
        Shell_NotifyIcon(NIM_MODIFY, &FIconData);
}

void TvTrayIcon::DeleteIcon() { Shell_NotifyIcon(NIM_DELETE, &FIconData); }

void TvTrayIcon::PostModify()
{
    user::PostCall([this] { ModifyIcon(); }, &FNotices);
}

void TvTrayIcon::PostHide()
{
    user::PostCall([this] { ApplyHide(); }, &FNotices);
}

void TvTrayIcon::ApplyHide()
{
    if (!GetOwner())
        return;
    vcl::TComponent* form = FindForm(this);
    // The main form is left as it is. For another form, HideParentForm false makes it visible
    // again.
    if (form == vcl::Application->MainForm)
        return;
    if (auto* f = dynamic_cast<vcl::TCustomForm*>(form))
        f->Visible = !FHideParentForm;
}

vcl::TShiftState TvTrayIcon::GetShift()
{
    vcl::TShiftState s;
    // GetKeyState sets the high bit while a key is down, which makes the value negative.
    if (GetKeyState(VK_SHIFT) < 0)
        s = s + vcl::ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        s = s + vcl::ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        s = s + vcl::ssAlt;
    return s;
}

bool TvTrayIcon::CheckMenu()
{
    if (!FDoDefaultMenu || Designing() || !FActive || !FPopupMenu || !FPopupMenu->GetItems())
        return false;
    vcl::TMenuItem* items = FPopupMenu->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        vcl::TMenuItem* item = items->GetItem(i);
        if (!item->GetDefault())
            continue;
        bool doDefault = true;
        if (OnDefaultMenu)
            OnDefaultMenu(this, doDefault);
        // A handler's veto returns false, so Callback goes on to raise OnDblClick. Later items are
        // not tried.
        if (!doDefault)
            return false;
        item->Click();
        return true;
    }
    return false;
}

void TvTrayIcon::PopupAt(vcl::TPopupMenu* Menu, const vcl::TNotifyEvent& Before, POINT pt)
{
    if (Designing() || !Menu || !Menu->GetAutoPopup())
        return;
    Menu->SetPopupComponent(this);
    vcl::TCustomForm* main = vcl::Application->MainForm;
    // A menu popped up from a notification icon closes on a click elsewhere only if its program is
    // in the foreground; the WM_NULL posted afterwards completes that task switch.
    if (main)
        SetForegroundWindow(main->GetHandle());
    if (Before)
        Before(this);
    // The handler may have freed the menu; the free notification then cleared it.
    if (Menu != FPopupMenu && Menu != FLeftPopupMenu)
        return;
    Menu->Popup(pt.x, pt.y);
    if (main)
        PostMessage(main->GetHandle(), WM_NULL, 0, 0);
}

void TvTrayIcon::Callback(LPARAM mouseMessage)
{
    POINT pt{};
    GetCursorPos(&pt);
    const int x = pt.x, y = pt.y;
    auto with = [this](vcl::TShiftStateFlag flag) { return GetShift() + flag; };
    switch (UINT(mouseMessage)) {
    case WM_MOUSEMOVE:
        if (OnMouseMove)
            OnMouseMove(this, GetShift(), x, y);
        break;
    case WM_LBUTTONDOWN:
        FLeftPressed = true;
        if (OnMouseDown)
            OnMouseDown(this, vcl::mbLeft, with(vcl::ssLeft), x, y);
        break;
    case WM_LBUTTONUP:
        if (FLeftPressed) {
            // Cleared before the handlers run. A double click arrives as down, up, double click,
            // up: the double click does not set the flag, so the second release gives only
            // OnMouseUp, with no second OnClick or menu.
            FLeftPressed = false;
            if (OnClick)
                OnClick(this);
            PopupAt(FLeftPopupMenu, OnleftMenu, pt);
        }
        if (OnMouseUp)
            OnMouseUp(this, vcl::mbLeft, with(vcl::ssLeft), x, y);
        break;
    case WM_LBUTTONDBLCLK:
        if (!CheckMenu() && OnDblClick)
            OnDblClick(this);
        break;
    case WM_RBUTTONDOWN:
        FRightPressed = true;
        if (OnMouseDown)
            OnMouseDown(this, vcl::mbRight, with(vcl::ssRight), x, y);
        break;
    case WM_RBUTTONUP:
        if (FRightPressed) {
            FRightPressed = false;
            if (OnRightClick)
                OnRightClick(this, vcl::mbRight, with(vcl::ssRight), x, y);
            PopupAt(FPopupMenu, OnRightMenu, pt);
        }
        if (OnMouseUp)
            OnMouseUp(this, vcl::mbRight, with(vcl::ssRight), x, y);
        break;
    case WM_RBUTTONDBLCLK:
        if (OnRightDblClick)
            OnRightDblClick(this, vcl::mbRight, with(vcl::ssRight), x, y);
        break;
    case WM_MBUTTONDOWN:
        FMidPressed = true;
        if (OnMouseDown)
            OnMouseDown(this, vcl::mbMiddle, with(vcl::ssMiddle), x, y);
        break;
    case WM_MBUTTONUP:
        if (FMidPressed) {
            FMidPressed = false;
            if (OnMidClick)
                OnMidClick(this, vcl::mbMiddle, with(vcl::ssMiddle), x, y);
        }
        if (OnMouseUp)
            OnMouseUp(this, vcl::mbMiddle, with(vcl::ssMiddle), x, y);
        break;
    case WM_MBUTTONDBLCLK:
        if (OnMidDblClick)
            OnMidDblClick(this, vcl::mbMiddle, with(vcl::ssMiddle), x, y);
        break;
    default:
        break;
    }
}

LRESULT TvTrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CALLBACKMESSAGE:
        // Only the shell's notices for this icon: it posts them with the identifier.
        if (wParam == WPARAM(FIconData.uID))
            Callback(lParam);
        return 0;
    case WM_QUERYENDSESSION: {
        if (!GetOwner())
            break;
        vcl::TCustomForm* main = vcl::Application->MainForm;
        auto* form = dynamic_cast<vcl::TCustomForm*>(FindForm(this));
        // Only an icon on the main form asks the application; others leave the answer to
        // DefWindowProc.
        if (!main || !form || form->GetHandle() != main->GetHandle())
            break;
        // Without a handler the session may end.
        bool doEnd = true;
        if (OnAskEndSession)
            OnAskEndSession(doEnd);
        return doEnd ? 1 : 0;
    }
    default:
        break;
    }
    return DefWindowProc(FHandle, msg, wParam, lParam);
}

LRESULT TvTrayIcon::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TvTrayIcon*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Exceptions from event handlers must not escape into the window system. The 0 returned after
    // one refuses the end of the session if the message was WM_QUERYENDSESSION.
    try {
        return self->HandleMessage(msg, wParam, lParam);
    } catch (...) {
        if (auto* app = vcl::ApplicationIfExists())
            app->HandleException(self);
        return 0;
    }
}
