// TWinControl focus and keyboard: SetFocus through the form, tab order, the key
// messages (CN_ first, then WM_), dialog keys and characters, enter and exit.
#include <algorithm>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"

namespace vcl {

// ---- focus -------------------------------------------------------------------------

void TWinControl::SetFocus()
{
    // Only a control outside a form sets the focus itself. GetHandle makes the window first if
    // there is none yet, because ::SetFocus needs an existing window.
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else
        ::SetFocus(GetHandle());
}

bool TWinControl::CanFocus()
{
    // The walk starts at the control and stops below the form, so one hidden or disabled ancestor
    // is enough to refuse. The form's own flags are read last. Outside a form the answer is false,
    // even though SetFocus still works there.
    TCustomForm* form = GetParentForm(this);
    if (!form)
        return false;
    for (TWinControl* c = this; c && c != form; c = c->FParent)
        if (!c->FVisible || !c->FEnabled)
            return false;
    return form->GetVisible() && form->GetEnabled();
}

// FHandle is tested first because GetFocus returns null when no window of the thread has the
// focus, and a control without a window would then compare equal.
bool TWinControl::Focused() { return FHandle && GetFocus() == FHandle; }

void TWinControl::RemoveFocus(bool Removing)
{
    // RemoveControl passes true for Removing because the control is leaving its parent. The
    // handlers for hiding and disabling pass false, as the control stays where it is.
    if (TCustomForm* form = GetParentForm(this))
        form->DefocusControl(this, Removing);
}

void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }
void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

// Broadcast stops at the first child that sets a non-zero Result, so a child handler must leave
// Result at 0 for its later siblings to hear of the change.
void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

// ---- tab order ---------------------------------------------------------------------

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value)
        return;
    FTabStop = Value;
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::GetTabOrder() const
{
    // The position is looked up in the parent's FTabList. FTabOrder is not consulted, since it
    // only carries a number from loading until the parent's Loaded has sorted the list. A control
    // without a parent, or not in the list, gives -1.
    if (!FParent)
        return -1;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (ComponentState.get().Contains(csLoading)) {
        // Siblings read later would shift the position; the parent sorts in Loaded.
        FTabOrder = Value;
        return;
    }
    if (!FParent)
        return;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    list.erase(it);
    // Counted after the erase, so n is itself a valid insert position. With four siblings n is 3:
    // a Value of -1, 3 or 9 puts the control last, and 0 puts it first.
    int n = int(list.size());
    if (Value < 0 || Value > n)
        Value = n;
    list.insert(list.begin() + Value, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List)
{
    // Each child is followed by all its descendants before the next sibling, which gives the order
    // Tab visits them. The list is appended to, not cleared, as the recursion relies on that.
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    int n = int(list.size());
    auto it = std::find(list.begin(), list.end(), CurControl);
    // When CurControl is null or not in the list, start is chosen so that the first step lands on
    // an end. With n = 5, going forward starts at 4 and wraps to 0; going backward starts at 0 and
    // steps to 4.
    int start = it == list.end() ? (GoForward ? n - 1 : 0) : int(it - list.begin());
    int i = start;
    // The step comes before the test and the loop ends once start itself has been tested, so each
    // entry is tried once and the search ends even if nothing qualifies.
    do {
        if (GoForward) {
            if (++i == n)
                i = 0;
        } else {
            if (i == 0)
                i = n;
            --i;
        }
        TWinControl* c = list[std::size_t(i)];
        // The list holds descendants of every depth, so CheckParent has to filter out those that
        // are not direct children.
        if (c != CurControl && c->CanFocus() && (!CheckTabStop || c->FTabStop) &&
            (!CheckParent || c->FParent == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // CheckParent is the opposite of CheckTabStop: a search by tab stops covers the whole subtree,
    // while one that ignores them stays among the direct children.
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        c->SetFocus();
}

// ---- keys --------------------------------------------------------------------------

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// True when the key was consumed (by the form's preview or by a handler zeroing it).
bool TWinControl::DoKeyDown(TMessage& Message)
{
    // The form's preview runs before the control's own handler. Comparing with this keeps a form
    // that receives the key itself from calling its own DoKeyDown without end. The form writes its
    // key back into the same Message, so the control sees any replacement.
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->GetKeyPreview() && form->DoKeyDown(Message))
        return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        WORD key = Message.CharCode();
        KeyDown(key, KeyDataToShiftState(Message.KeyData()));
        // Written back even if the key was not consumed, so that a key changed by the handler is
        // what DefaultHandler passes on.
        Message.SetCharCode(key);
        if (key == 0)
            return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& Message)
{
    // Same order and rules as DoKeyDown: preview by the form, then the control's handler, with
    // zero meaning consumed.
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->GetKeyPreview() && form->DoKeyUp(Message))
        return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        WORD key = Message.CharCode();
        KeyUp(key, KeyDataToShiftState(Message.KeyData()));
        Message.SetCharCode(key);
        if (key == 0)
            return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->GetKeyPreview() && form->DoKeyPress(Message))
        return true;
    if (!ControlStyle.Contains(csNoStdEvents)) {
        char ch = char(Message.CharCode());
        KeyPress(ch);
        // The cast through unsigned char avoids sign extension. Where char is signed, 0xE9 is held
        // as -23 and would otherwise go back as 0xFFE9.
        Message.SetCharCode(WORD(static_cast<unsigned char>(ch)));
        if (ch == 0)
            return true;
    }
    return false;
}

void TWinControl::WMKeyDown(TMessage& Message)
{
    if (!DoKeyDown(Message))
        DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message)
{
    if (!DoKeyUp(Message))
        DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message)
{
    if (!DoKeyPress(Message))
        DefaultHandler(Message);
}

// A key is first offered here (the application sends CN_KEYDOWN before dispatching
// WM_KEYDOWN). Navigation keys the control does not claim through WM_GETDLGCODE go to
// the form as CM_DIALOGKEY; a non-zero result consumes the key.
void TWinControl::CNKeyDown(TMessage& Message)
{
    Message.Result = 1;
    if (!ComponentState.get().Contains(csDesigning)) {
        if (Perform(CM_CHILDKEY, Message.WParam, reinterpret_cast<LPARAM>(this)) != 0)
            return;
        // The form's menu shortcuts come before what the control does with the key.
        if (TCustomForm* form = GetParentForm(this))
            if (form->IsShortCut(WORD(Message.CharCode()), KeyDataToShiftState(Message.KeyData())))
                return;
        LRESULT mask = 0;
        switch (Message.CharCode()) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.WParam) == 0 &&
            (Perform(WM_GETDLGCODE) & mask) == 0) {
            if (TCustomForm* form = GetParentForm(this))
                if (form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0)
                    return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message)
{
    Message.Result = 1;
    // A control that answers DLGC_WANTCHARS, such as one for typing, keeps its characters. For
    // others the form may use a plain character as an accelerator, without Alt.
    if (!ComponentState.get().Contains(csDesigning) && (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0)
        if (TCustomForm* form = GetParentForm(this))
            if (form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
                return;
    Message.Result = 0;
}

// Alt+character: an accelerator for the form's controls.
void TWinControl::CNSysChar(TMessage& Message)
{
    if (ComponentState.get().Contains(csDesigning) || Message.CharCode() == VK_SPACE)
        return;
    if (TCustomForm* form = GetParentForm(this)) {
        if (form->MenuAccel(WORD(Message.CharCode()))) {
            Message.Result = 1;
            return;
        }
        Message.Result = form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
    }
}

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

// A key of the focused control goes up through its parents before the control sees it;
// a container that acts on it (a tab control's Ctrl+Tab) answers non-zero.
void TWinControl::CMChildKey(TMessage& Message)
{
    if (TWinControl* parent = GetParent())
        Message.Result = parent->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}
void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

void TWinControl::WMSetCursor(TMessage& Message)
{
    // WParam names the window under the pointer, which may be a child window whose message was
    // passed up. Outside the client area the default handling is kept, so that borders show their
    // sizing cursors.
    if (reinterpret_cast<HWND>(Message.WParam) == FHandle && LOWORD(Message.LParam) == HTCLIENT) {
        TCursor cur = GetScreen()->GetCursor();
        // A cursor set on the screen wins over those of the controls. The message carries no
        // coordinates, so the pointer is read to find the child whose cursor applies.
        if (cur == crDefault) {
            POINT p{};
            GetCursorPos(&p);
            p = ScreenToClient(p);
            TControl* c = ControlAtPos(p, false);
            cur = c ? c->GetCursor() : FCursor;
        }
        if (cur != crDefault) {
            ::SetCursor(GetScreen()->GetCursors(cur));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

}  // namespace vcl
