// TWinControl: the window (creation, destruction, the window procedure), child
// controls and their z-order, alignment of children, bounds kept in step with the
// window, and showing. Focus and keys are in controls_focus.cpp, painting in
// controls_paint.cpp.
#include <algorithm>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"

namespace vcl {

namespace {
// Children mostly leave last added first (a parent frees them from the top), so the
// search starts at the end.
template <class T>
void EraseLast(std::vector<T*>& list, const T* item)
{
    // A reverse iterator's base() lies one element further on, so std::next(it).base() is the
    // forward iterator to the element found. In {a, b, c} a search for c stops at rbegin, whose
    // base() is end(); one step more gives c.
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend())
        list.erase(std::next(it).base());
}
}  // namespace

VCL_IMPLEMENT_CLASS(TWinControl);

VN_BEGIN_MESSAGES(TWinControl)
VN_MESSAGE(WM_PAINT, WMPaint)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSize)
VN_MESSAGE(WM_MOVE, WMMove)
VN_MESSAGE(WM_SETFOCUS, WMSetFocus)
VN_MESSAGE(WM_KILLFOCUS, WMKillFocus)
VN_MESSAGE(WM_KEYDOWN, WMKeyDown)
VN_MESSAGE(WM_SYSKEYDOWN, WMKeyDown)
VN_MESSAGE(WM_KEYUP, WMKeyUp)
VN_MESSAGE(WM_SYSKEYUP, WMKeyUp)
VN_MESSAGE(WM_CHAR, WMChar)
VN_MESSAGE(WM_SETCURSOR, WMSetCursor)
VN_MESSAGE(WM_NCDESTROY, WMNCDestroy)
VN_MESSAGE(CN_KEYDOWN, CNKeyDown)
VN_MESSAGE(CN_SYSKEYDOWN, CNKeyDown)
VN_MESSAGE(CN_CHAR, CNChar)
VN_MESSAGE(CN_SYSCHAR, CNSysChar)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_DIALOGKEY, CMDialogKey)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_CHILDKEY, CMChildKey)
VN_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged)
VN_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
VN_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)
VN_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged)
VN_MESSAGE(CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged)
VN_END_MESSAGES(TWinControl)

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>())
{
    // WMEraseBkgnd fills with this brush, so it must match FColor from the start. CMColorChanged
    // keeps the two in step later.
    FBrush->SetColor(FColor);
}

void TWinControl::BeforeDestruction()
{
    TControl::BeforeDestruction();
    // The window goes while the object is still complete, so handlers of derived classes can still
    // take part in its last messages.
    if (FHandle)
        DestroyWnd();
}

TWinControl::~TWinControl()
{
    // Deleted without Free: the children below go as part of this teardown.
    markDestroying();
    // Freed without Free: leave the parent while this is still a windowed control.
    if (FParent)
        FParent->RemoveControl(this);
    if (FHandle) {
        // Too late for our handlers: messages of the dying window go to the default.
        HWND h = FHandle;
        // Unbound before DestroyWindow, so that StdWndProc finds no control for the messages sent
        // during that call.
        ctl::UnbindWindow(h);
        FHandle = nullptr;
        DestroyWindow(h);
    }
    while (!FWinControls.empty() || !FControls.empty()) {
        TControl* c = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back())
                                            : FControls.back();
        // Taking the child out of the list is what ends this loop. It also clears the child's
        // FParent, so its destructor does not call back into this half-destroyed parent.
        RemoveControl(c);
        c->Free();
    }
}

// ---- the window procedure ----------------------------------------------------------

LRESULT TWinControl::StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The first messages of a window arrive before CreateWindowEx has returned its handle, so the
    // map cannot know it yet. CreationControl then tells which control the window belongs to.
    TWinControl* c = FindControl(hwnd);
    if (!c) {
        c = ctl::CreationControl();
        if (!c)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        // Emptied before the message is handled, so that a window made by a handler is not bound
        // to this control too.
        ctl::CreationControl() = nullptr;
        c->FHandle = hwnd;
        ctl::BindWindow(hwnd, c);
    }
    TMessage m{msg, wParam, lParam, 0};
    // An exception must not run through Windows' own frames, so it is caught here and handed to
    // the application.
    try {
        c->WndProc(m);
    } catch (...) {
        GetApplication()->HandleException(c);
    }
    // This is the last message a window gets, and Windows may reuse the handle value afterwards,
    // so the binding has to go now. FHandle is cleared only if it still names this window.
    if (msg == WM_NCDESTROY) {
        ctl::UnbindWindow(hwnd);
        if (c->FHandle == hwnd)
            c->FHandle = nullptr;
    }
    return m.Result;
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS: {
        TCustomForm* form = GetParentForm(this);
        if (form && !form->SetFocusedControl(this))
            return;
        break;
    }
    case WM_KILLFOCUS:
        break;
    case WM_MOUSEWHEEL:
        if (DoMouseWheel(KeysToShiftState(LOWORD(Message.WParam)), short(HIWORD(Message.WParam)),
                         Message.Pos())) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // A graphic child that holds the capture through this window loses it with the
        // window (its own release, a modal window, a press elsewhere): it is told, so
        // that a press or a drag it tracks can end.
        if (TControl* cap = ctl::TakeGraphicCapture(this))
            cap->Perform(WM_CAPTURECHANGED, Message.WParam, Message.LParam);
        break;
    default:
        // (The wheel, handled above, goes to the window with the focus and carries
        // screen coordinates: never to a graphic child under some point.)
        if (Message.Msg >= WM_MOUSEFIRST && Message.Msg < WM_MOUSEWHEEL) {
            if (FHandle)
                ctl::UpdateMouseControl(ClientToScreen(Message.Pos()));
            if (IsControlMouseMsg(Message))
                return;
        }
        break;
    }
    TControl::WndProc(Message);
}

// Mouse messages over a graphic child (or for the graphic child holding the capture)
// go to that child, in its coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& Message)
{
    TControl* target = nullptr;
    // While this window holds the capture, the position does not count: the graphic child that
    // captured gets the message, and if there is none, this control keeps it even when the pointer
    // is over a child.
    if (FHandle && GetCapture() == FHandle) {
        TControl* cap = GetCaptureControl();
        if (cap && cap != this && cap->GetParent() == this)
            target = cap;
    } else {
        target = ControlAtPos(Message.Pos(), false);
    }
    if (!target)
        return false;
    // A message at (50,30) for a child at (40,10) reaches it as (10,20).
    POINT p{Message.XPos() - target->GetLeft(), Message.YPos() - target->GetTop()};
    Message.Result = target->Perform(Message.Msg, Message.WParam, PointToLParam(p));
    return true;
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    // The text is kept by TControl, so it can be read and set without a window. A new text also
    // goes to DefWindowProc, so that an existing window's caption follows.
    switch (Message.Msg) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        TControl::DefaultHandler(Message);
        return;
    case WM_SETTEXT:
        TControl::DefaultHandler(Message);
        if (FHandle)
            DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
        return;
    default:
        break;
    }
    if (FHandle)
        Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
    else
        TControl::DefaultHandler(Message);
}

// ---- creating and destroying the window --------------------------------------------

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params = TCreateParams{};
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // A container leaves its children's areas out of its own drawing. WS_EX_CONTROLPARENT lets the
    // dialog functions of Windows step into it.
    if (ControlStyle.Contains(csAcceptsControls)) {
        Params.Style |= WS_CLIPCHILDREN;
        Params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!FEnabled)
        Params.Style |= WS_DISABLED;
    if (FTabStop)
        Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // GetHandle makes the parent's window if it is missing. Without a parent the child style has
    // to go, because Windows refuses a child window that has none.
    if (FParent)
        Params.WndParent = FParent->GetHandle();
    else
        Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    // CS_DBLCLKS is needed for the double-click messages of the message table to arrive. The
    // redraw styles repaint the whole control when its size changes.
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    ctl::CreationControl() = this;
    HWND h = CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                            Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                            Params.WndParent, nullptr, nullptr, Params.Param);
    // If creation fails before a message reaches StdWndProc, the slot is still set. Left so, the
    // next unknown window would be bound to this control.
    if (ctl::CreationControl() == this)
        ctl::CreationControl() = nullptr;
    // Covers a window whose first messages did not pass through StdWndProc, so that no binding was
    // made there.
    if (h && !FHandle) {
        FHandle = h;
        ctl::BindWindow(h, this);
    }
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    // Checked here so that the error names the control, before any class is registered.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    WNDCLASS existing{};
    bool registered = GetClassInfo(nullptr, params.WinClassName.c_str(), &existing) != FALSE;
    // Controls with the same class name share one registration. If it has another window procedure
    // or style it is removed first, since RegisterClass refuses a name already in use.
    if (!registered || existing.lpfnWndProc != &TWinControl::StdWndProc ||
        existing.style != params.WindowClass.style) {
        if (registered)
            UnregisterClass(params.WinClassName.c_str(), nullptr);
        WNDCLASS wc = params.WindowClass;
        wc.lpfnWndProc = &TWinControl::StdWndProc;
        wc.lpszClassName = params.WinClassName.c_str();
        if (!::RegisterClass(&wc))
            throw EOutOfResources("Cannot register the window class " + params.WinClassName);
    }
    // Cleared so that an old error code cannot pass for a memory shortage in the test below.
    SetLastError(0);
    CreateWindowHandle(params);
    if (!FHandle && GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
        throw EOutOfResources("Out of system resources");
    if (!FHandle)
        throw EOutOfResources("Cannot create a window for '" + GetName() + "'");
    // Windows may have adjusted the position or size while creating, so the fields are read back.
    UpdateBoundsFromWindow();
}

void TWinControl::CreateHandle()
{
    if (FHandle)
        return;
    // The own window comes first because the children's windows need it as their parent. Showing
    // is settled last, when the whole subtree has its windows.
    CreateWnd();
    // Works on a copy, because creating a window runs handlers that may add or remove children. A
    // child that got its window meanwhile is skipped.
    for (TWinControl* c : std::vector<TWinControl*>(FWinControls))
        if (!c->FHandle)
            c->CreateHandle();
    UpdateShowing();
}

void TWinControl::DestroyWnd()
{
    // Canvases of this window and of the graphic children hold DCs on it.
    TControlCanvas::FreeDeviceContexts(this);
    for (TControl* c : FControls)
        TControlCanvas::FreeDeviceContexts(c);
    // DestroyWindow would take the child windows along anyway, but through DestroyWnd each child
    // first frees its canvas DCs and resets its own state.
    for (TWinControl* c : FWinControls)
        if (c->FHandle)
            c->DestroyWnd();
    if (FHandle) {
        // The flag is set only during the call, in which Windows sends the last messages, so that
        // handlers can tell this case from others.
        ControlState += csDestroyingHandle;
        DestroyWindow(FHandle);
        ControlState -= csDestroyingHandle;
    }
    FHandle = nullptr;
    FShowing = false;
}

void TWinControl::DestroyHandle()
{
    if (FHandle)
        DestroyWnd();
}

void TWinControl::HandleNeeded()
{
    if (FHandle)
        return;
    // The parent's CreateHandle also makes the windows of its children, so this control may have
    // one when the call returns. CreateHandle then does nothing.
    if (FParent)
        FParent->HandleNeeded();
    CreateHandle();
}

HWND TWinControl::GetHandle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::RecreateWnd()
{
    if (!FHandle)
        return;
    // Read before the window goes, since the focus is lost with it. CreateHandle then builds the
    // window from the present properties, including the children's windows that went too.
    bool focused = Focused();
    DestroyHandle();
    CreateHandle();
    if (focused && CanFocus())
        SetFocus();
}

void TWinControl::WMNCDestroy(TMessage& Message)
{
    // Runs first because it needs FHandle, which StdWndProc clears after this handler. FShowing is
    // reset here too for a window that Windows destroyed by itself.
    DefaultHandler(Message);
    FShowing = false;
}

// ---- showing -----------------------------------------------------------------------

void TWinControl::UpdateShowing()
{
    bool show = FVisible && (!FParent || FParent->FShowing);
    // Windows are made only when first shown. CreateHandle ends with a call of UpdateShowing, so
    // FShowing may already be right on return, and the comparison below then avoids a second
    // message.
    if (show && !FHandle)
        CreateHandle();
    if (!FHandle)
        return;
    if (FShowing != show) {
        // Set before the message, because CMShowingChanged reads it to choose between showing and
        // hiding.
        FShowing = show;
        Perform(CM_SHOWINGCHANGED);
    }
    // Children are visited even if nothing changed here, since their own flags may have. When a
    // parent is hidden, each child's show turns false and its window is hidden as well.
    for (TWinControl* c : std::vector<TWinControl*>(FWinControls))
        c->UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&)
{
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage&)
{
    // The focus is moved away before the window is hidden.
    if (!FVisible && FParent)
        RemoveFocus(false);
    // Under a parent that is not showing there is nothing to do yet; the parent's UpdateShowing
    // will visit this control.
    if (!FParent || FParent->FShowing)
        UpdateShowing();
}

// ---- children ----------------------------------------------------------------------

TControl* TWinControl::GetControl(int Index) const
{
    // One index runs over both lists, graphic children first. With three graphic and two windowed
    // children, 2 is the last graphic one, 3 is FWinControls[0], and 5 raises the error.
    int n = int(FControls.size());
    if (Index >= 0 && Index < n)
        return FControls[std::size_t(Index)];
    if (Index >= n && Index < GetControlCount())
        return FWinControls[std::size_t(Index - n)];
    throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
}

void TWinControl::InsertControl(TControl* AControl)
{
    // Only this parent's lists are touched, so a control coming from another parent must have been
    // removed there before.
    AControl->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(w);
        FTabList.push_back(w);
    } else {
        FControls.push_back(AControl);
    }
    // AlignControls skips its work when this count is 0, so it must match the children in the
    // lists; RemoveControl lowers it by the same test.
    if (AControl->FAlign != alNone)
        ++FAlignedCount;
    // While the control is being read only the lists and the count are updated: no parent
    // messages, no window and no alignment.
    if (AControl->ComponentState.get().Contains(csReading))
        return;
    AControl->Perform(CM_PARENTCOLORCHANGED);
    AControl->Perform(CM_PARENTFONTCHANGED);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        w->Perform(CM_PARENTCTL3DCHANGED);
        // Without a window here the child waits as well; CreateHandle makes the windows of all
        // children later.
        if (FHandle)
            w->CreateHandle();
    } else if (FHandle) {
        AControl->Invalidate();
    }
    AlignControl(AControl);
}

void TWinControl::RemoveControl(TControl* AControl)
{
    if (AControl->FParent != this)
        return;
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        // Done while FParent still links the control to its form, which has to be found to give up
        // the focus, and before the window is destroyed.
        w->RemoveFocus(true);
        w->DestroyHandle();
        EraseLast(FWinControls, w);
        EraseLast(FTabList, w);
    } else {
        TControlCanvas::FreeDeviceContexts(AControl);
        // The area has to be invalidated while the child still has its parent, as it has no window
        // of its own to name afterwards.
        if (FHandle)
            AControl->InvalidateControl(AControl->GetVisible(), false);
        if (GetCaptureControl() == AControl)
            SetCaptureControl(nullptr);
        EraseLast(FControls, AControl);
    }
    if (AControl->FAlign != alNone)
        --FAlignedCount;
    AControl->FParent = nullptr;
    // A parent being destroyed does not lay out the remaining children again for each one that
    // leaves.
    if (!ComponentState.get().Contains(csDestroying))
        Realign();
}

bool TWinControl::ContainsControl(TControl* Control) const
{
    // Starts at the control itself, so a control contains itself; null gives false.
    for (TControl* c = Control; c; c = c->FParent)
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT Pos, bool AllowDisabled, bool AllowWinControls)
{
    auto hit = [&](TControl* c) {
        // The cheap tests come first. CM_HITTEST then asks the child, in its own coordinates, so
        // that one with an irregular shape can let the point pass.
        if (!c->FVisible || !(c->FEnabled || AllowDisabled))
            return false;
        RECT r = c->GetBoundsRect();
        if (!PtInRect(&r, Pos))
            return false;
        POINT p{Pos.x - c->FLeft, Pos.y - c->FTop};
        return c->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0;
    };
    // Windowed children lie above the surface on which graphic ones are drawn, so they are asked
    // first. Both lists are searched from the end, where the topmost child is.
    if (AllowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it))
                return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it))
            return *it;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // All children get the same message object, and the first non-zero Result ends the round. The
    // count is read again each time because a handler may add or remove children.
    for (int i = 0; i < GetControlCount(); ++i) {
        GetControl(i)->WndProc(Message);
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    TMessage m{Msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::SetZOrder(TControl* AControl, bool TopMost)
{
    // The end of a list is the top, as painting and ControlAtPos take it. FTabList is left alone,
    // so the tab order does not follow the z-order.
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        auto it = std::find(FWinControls.begin(), FWinControls.end(), w);
        if (it == FWinControls.end())
            return;
        FWinControls.erase(it);
        if (TopMost)
            FWinControls.push_back(w);
        else
            FWinControls.insert(FWinControls.begin(), w);
        if (w->FHandle)
            SetWindowPos(w->FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        auto it = std::find(FControls.begin(), FControls.end(), AControl);
        if (it == FControls.end())
            return;
        FControls.erase(it);
        if (TopMost)
            FControls.push_back(AControl);
        else
            FControls.insert(FControls.begin(), AControl);
        AControl->InvalidateControl(AControl->GetVisible(), true);
    }
}

void TWinControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent)
        return;
    // A window made while the control had no parent (to measure text, say) is a
    // top-level one: it is made again as a child of the new parent.
    if (AParent && !FParent && FHandle)
        DestroyHandle();
    TControl::SetParent(AParent);
    if (!AParent && FHandle) {
        // A window without a parent becomes a top-level one.
        DestroyHandle();
    }
}

// ---- bounds ------------------------------------------------------------------------

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AWidth < 0)
        AWidth = 0;
    if (AHeight < 0)
        AHeight = 0;
    // Alignment calls this for children already in place, so an unchanged rectangle must end here
    // without another round of messages.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // Compared before the fields are overwritten.
    bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FHandle) {
        // WM_SIZE realigns and resizes once the window has its new size.
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Handlers may have changed the size that was asked for, so the real one is read back.
        UpdateBoundsFromWindow();
    } else if (resized) {
        // Without a window there is no WM_SIZE, so its two steps are done here.
        Realign();
        if (!ComponentState.get().Contains(csLoading))
            Resize();
    }
    RequestAlign();
}

void TWinControl::UpdateBoundsFromWindow()
{
    if (!FHandle)
        return;
    RECT r{};
    GetWindowRect(FHandle, &r);
    // The window rectangle is in screen coordinates, while a child's fields are relative to its
    // parent's client area. With that area at (100,200) on the screen, a left of 110 and a top of
    // 220 become 10 and 20. A top-level window keeps screen coordinates.
    if (GetWindowLong(FHandle, GWL_STYLE) & LONG(WS_CHILD)) {
        HWND parent = ::GetParent(FHandle);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    FLeft = r.left;
    FTop = r.top;
    FWidth = r.right - r.left;
    FHeight = r.bottom - r.top;
}

RECT TWinControl::GetClientRect()
{
    // A form makes its window to know its frame; a child without a window yet has no
    // frame of its own.
    if (!FHandle && !FParent && dynamic_cast<TCustomForm*>(this))
        HandleNeeded();
    if (!FHandle)
        return TControl::GetClientRect();
    RECT r{};
    ::GetClientRect(FHandle, &r);
    return r;
}

POINT TWinControl::GetClientOrigin()
{
    if (!FHandle)
        return TControl::GetClientOrigin();
    POINT p{};
    ::ClientToScreen(FHandle, &p);
    return p;
}

void TWinControl::WMSize(TMessage& Message)
{
    // Comes first because alignment and resize handlers work with the new fields.
    UpdateBoundsFromWindow();
    DefaultHandler(Message);
    Realign();
    if (!ComponentState.get().Contains(csLoading))
        Resize();
}

void TWinControl::WMMove(TMessage& Message)
{
    UpdateBoundsFromWindow();
    DefaultHandler(Message);
}

// ---- alignment ---------------------------------------------------------------------

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign()
{
    // Only the outermost call realigns, and only if a request came in meanwhile. After two
    // DisableAlign calls, the first EnableAlign does nothing and the second does one Realign. A
    // call without a matching DisableAlign is ignored.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && ControlState.Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* AControl)
{
    if (FAlignLevel > 0 || ComponentState.get().Contains(csLoading) ||
        ComponentState.get().Contains(csDestroying)) {
        // The request is only noted; EnableAlign or Loaded takes it up later.
        ControlState += csAlignmentNeeded;
        return;
    }
    ControlState -= csAlignmentNeeded;
    RECT r = GetClientRect();
    // Placing a child makes it ask for alignment again. The raised level turns such requests into
    // a flag and so prevents recursion.
    DisableAlign();
    try {
        AlignControls(AControl, r);
    } catch (...) {
        --FAlignLevel;
        throw;
    }
    // Lowered directly, because EnableAlign would see the requests made by this very layout and
    // start again. They are dropped by clearing the flag.
    --FAlignLevel;
    ControlState -= csAlignmentNeeded;
}

void TWinControl::AlignControls(TControl* AControl, RECT& Rect)
{
    // Only aligned children are placed; a row of thousands of free ones costs nothing.
    if (FAlignedCount == 0)
        return;
    // Orders the children of one alignment from their edge inwards. The comparisons are strict, so
    // equal positions keep the order in which they were added.
    auto insertBefore = [](TControl* c1, TControl* c2, TAlign a) {
        switch (a) {
        case alTop: return c1->FTop < c2->FTop;
        case alBottom: return SatAdd(c1->FTop, c1->FHeight) > SatAdd(c2->FTop, c2->FHeight);
        case alLeft: return c1->FLeft < c2->FLeft;
        case alRight: return SatAdd(c1->FLeft, c1->FWidth) > SatAdd(c2->FLeft, c2->FWidth);
        default: return false;
        }
    };
    // Cuts the child's strip from Rect and leaves the rest for the next. From (0,0)-(200,100), an
    // alTop child 20 high takes (0,0)-(200,20); an alLeft child 50 wide then gets (0,20)-(50,100),
    // leaving (50,20)-(200,100). If the rest is negative, the child keeps its own size.
    auto doPosition = [&Rect](TControl* c, TAlign a) {
        int w = Rect.right - Rect.left;
        if (w < 0 || a == alLeft || a == alRight)
            w = c->FWidth;
        int h = Rect.bottom - Rect.top;
        if (h < 0 || a == alTop || a == alBottom)
            h = c->FHeight;
        int x = Rect.left, y = Rect.top;
        switch (a) {
        case alTop: Rect.top += h; break;
        case alBottom: Rect.bottom -= h; y = Rect.bottom; break;
        case alLeft: Rect.left += w; break;
        case alRight: Rect.right -= w; x = Rect.right; break;
        default: break;
        }
        c->SetBounds(x, y, w, h);
        // A control that refused the size gives the space back.
        if (c->FWidth != w || c->FHeight != h) {
            // The difference also works the other way: a top child asked for 20 that made itself
            // 25 moves Rect.top from 20 to 20 - (20 - 25) = 25.
            switch (a) {
            case alTop: Rect.top -= h - c->FHeight; break;
            case alBottom: Rect.bottom += h - c->FHeight; break;
            case alLeft: Rect.left -= w - c->FWidth; break;
            case alRight: Rect.right += w - c->FWidth; break;
            case alClient:
                Rect.right += w - c->FWidth;
                Rect.bottom += h - c->FHeight;
                break;
            default: break;
            }
        }
    };
    // This order decides who gets the corners: top and bottom children span the full width, left
    // and right ones fit between them, and alClient takes what remains.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        // Put in first so that at equal positions the control that asked for alignment wins over
        // its siblings.
        if (AControl && AControl->FAlign == a && AControl->FVisible)
            list.push_back(AControl);
        for (int i = 0; i < GetControlCount(); ++i) {
            TControl* c = GetControl(i);
            if (c->FAlign != a || !c->FVisible || c == AControl)
                continue;
            std::size_t j = 0;
            while (j < list.size() && !insertBefore(c, list[j], a))
                ++j;
            list.insert(list.begin() + std::ptrdiff_t(j), c);
        }
        for (TControl* c : list)
            doPosition(c, a);
    }
}

// ---- notifications -----------------------------------------------------------------

void TWinControl::CMColorChanged(TMessage& Message)
{
    // Changed before the inherited handler runs, so that whatever is painted from then on uses the
    // new colour.
    FBrush->SetColor(FColor);
    TControl::CMColorChanged(Message);
    TMessage m{CM_PARENTCOLORCHANGED, 0, 0, 0};
    // Unlike Broadcast, this loop ignores Result, so each child hears of the new colour.
    for (int i = 0; i < GetControlCount(); ++i)
        GetControl(i)->WndProc(m);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    // The focus is given up before the window is disabled, so that keys do not stay with a window
    // that takes no input.
    if (!FEnabled && FParent)
        RemoveFocus(false);
    if (FHandle)
        EnableWindow(FHandle, FEnabled ? TRUE : FALSE);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMTextChanged(TMessage&) {}

void TWinControl::CMSysColorChange(TMessage&)
{
    FBrush->SetColor(FColor);
    NotifyControls(CM_SYSCOLORCHANGE);
    Invalidate();
}

void TWinControl::SetCtl3D(bool Value)
{
    // Setting a value ends following the parent, even when the value is the one already in use.
    FParentCtl3D = false;
    if (FCtl3D == Value)
        return;
    FCtl3D = Value;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool Value)
{
    if (FParentCtl3D == Value)
        return;
    FParentCtl3D = Value;
    if (FParent && !ComponentState.get().Contains(csReading))
        Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&)
{
    // Children that follow this control take over the value through SetCtl3D, which sends this
    // message to them in turn, so the change runs down the tree.
    NotifyControls(CM_PARENTCTL3DCHANGED);
    if (FHandle && ControlStyle.Contains(csFramed))
        Invalidate();
}

void TWinControl::CMParentCtl3DChanged(TMessage&)
{
    if (!FParentCtl3D || !FParent)
        return;
    SetCtl3D(FParent->GetCtl3D());
    // SetCtl3D has just cleared the flag as if the value had been set by hand, so it is put back.
    FParentCtl3D = true;
}

}  // namespace vcl

namespace vcl {

void TWinControl::Loaded()
{
    TControl::Loaded();
    // Tab orders read from a form file: sort the children by them, stably, those
    // without one keeping their place after the numbered ones.
    std::stable_sort(FTabList.begin(), FTabList.end(), [](TWinControl* a, TWinControl* b) {
        int ta = a->FTabOrder < 0 ? INT32_MAX : a->FTabOrder;
        int tb = b->FTabOrder < 0 ? INT32_MAX : b->FTabOrder;
        return ta < tb;
    });
    for (TWinControl* c : FTabList)
        c->FTabOrder = -1;
    if (ControlState.Contains(csAlignmentNeeded))
        Realign();
    // A control read into a parent that already shows (a form stored visible) was
    // inserted without its window: it gets it now.
    if (FParent && FParent->FShowing && !FHandle)
        UpdateShowing();
}

}  // namespace vcl

namespace vcl {

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    for (int i = 0; i < GetControlCount(); ++i) {
        TControl* c = GetControl(i);
        // Children with another owner are left out, and the children of a child are not visited
        // here.
        if (c->GetOwner() == Root)
            Proc(c);
    }
}

}  // namespace vcl
