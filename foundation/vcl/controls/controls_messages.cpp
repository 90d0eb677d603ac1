// Message dispatch by number, shift states, accelerators, shortcuts, and the
// process-wide bookkeeping of windows, capture and the control under the mouse.
#include <cctype>
#include <unordered_map>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/dragdrop.h"
#include "foundation/vcl/controls/forms.h"

namespace vcl {

// ---- message tables ----------------------------------------------------------------

const TMessageEntry* TMessageTable::Find(UINT msg) const
{
    // The table of the most derived class is searched first, so its entry hides an ancestor's
    // entry for the same message. Null means that no class in the chain handles it.
    for (const TMessageTable* t = this; t; t = t->parent)
        for (std::size_t i = 0; i < t->count; ++i)
            if (t->entries[i].msg == msg)
                return &t->entries[i];
    return nullptr;
}

const TMessageTable* TControl::MessageTable()
{
    static const TMessageEntry entries[] = {
        {WM_LBUTTONDOWN, [](TControl* c, TMessage& m) { c->WMLButtonDown(m); }},
        {WM_LBUTTONDBLCLK, [](TControl* c, TMessage& m) { c->WMLButtonDblClk(m); }},
        {WM_LBUTTONUP, [](TControl* c, TMessage& m) { c->WMLButtonUp(m); }},
        {WM_RBUTTONDOWN, [](TControl* c, TMessage& m) { c->WMRButtonDown(m); }},
        {WM_RBUTTONDBLCLK, [](TControl* c, TMessage& m) { c->WMRButtonDblClk(m); }},
        {WM_RBUTTONUP, [](TControl* c, TMessage& m) { c->WMRButtonUp(m); }},
        {WM_MBUTTONDOWN, [](TControl* c, TMessage& m) { c->WMMButtonDown(m); }},
        {WM_MBUTTONDBLCLK, [](TControl* c, TMessage& m) { c->WMMButtonDblClk(m); }},
        {WM_MBUTTONUP, [](TControl* c, TMessage& m) { c->WMMButtonUp(m); }},
        {WM_MOUSEMOVE, [](TControl* c, TMessage& m) { c->WMMouseMove(m); }},
        {CM_VISIBLECHANGED, [](TControl* c, TMessage& m) { c->CMVisibleChanged(m); }},
        {CM_ENABLEDCHANGED, [](TControl* c, TMessage& m) { c->CMEnabledChanged(m); }},
        {CM_COLORCHANGED, [](TControl* c, TMessage& m) { c->CMColorChanged(m); }},
        {CM_FONTCHANGED, [](TControl* c, TMessage& m) { c->CMFontChanged(m); }},
        {CM_PARENTCOLORCHANGED, [](TControl* c, TMessage& m) { c->CMParentColorChanged(m); }},
        {CM_PARENTFONTCHANGED, [](TControl* c, TMessage& m) { c->CMParentFontChanged(m); }},
        {CM_PARENTSHOWHINTCHANGED,
         [](TControl* c, TMessage& m) { c->CMParentShowHintChanged(m); }},
        {CM_TEXTCHANGED, [](TControl* c, TMessage& m) { c->CMTextChanged(m); }},
        {CM_HITTEST, [](TControl* c, TMessage& m) { c->CMHitTest(m); }},
        {CM_MOUSEENTER, [](TControl* c, TMessage& m) { c->CMMouseEnter(m); }},
        {CM_MOUSELEAVE, [](TControl* c, TMessage& m) { c->CMMouseLeave(m); }},
        {CM_DRAG, [](TControl* c, TMessage& m) { c->CMDrag(m); }},
    };
    static const TMessageTable table{nullptr, entries, sizeof(entries) / sizeof(entries[0])};
    return &table;
}

void TControl::Dispatch(TMessage& Message) { DispatchFrom(GetMessageTable(), Message); }

void TControl::DispatchFrom(const TMessageTable* table, TMessage& Message)
{
    // A null table is treated like a message without an entry: both end in DefaultHandler.
    const TMessageEntry* e = table ? table->Find(Message.Msg) : nullptr;
    if (e)
        e->call(this, Message);
    else
        DefaultHandler(Message);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Goes straight to WndProc, with no window or queue involved, so it also works for graphic
    // controls. Result starts at 0, and callers such as CNKeyDown read an untouched 0 as "not
    // handled".
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

// ---- shift states, accelerators, shortcuts -----------------------------------------

TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState s;
    if (Keys & MK_SHIFT)
        s += ssShift;
    if (Keys & MK_CONTROL)
        s += ssCtrl;
    if (Keys & MK_LBUTTON)
        s += ssLeft;
    if (Keys & MK_RBUTTON)
        s += ssRight;
    if (Keys & MK_MBUTTON)
        s += ssMiddle;
    // The key flags of a mouse message have no bit for Alt, so it is read from the keyboard state.
    // A negative value means the key is down.
    if (GetKeyState(int(VK_MENU)) < 0)
        s += ssAlt;
    return s;
}

TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    // Bit 29 of a key message's LParam, which Windows sets while Alt is held. Shift and Ctrl have
    // no such bit and come from the keyboard state.
    constexpr LPARAM AltMask = 0x20000000;
    TShiftState s;
    if (GetKeyState(int(VK_SHIFT)) < 0)
        s += ssShift;
    if (GetKeyState(int(VK_CONTROL)) < 0)
        s += ssCtrl;
    if ((KeyData & AltMask) || GetKeyState(int(VK_MENU)) < 0)
        s += ssAlt;
    return s;
}

char GetHotKey(const std::string& Str)
{
    // The bound i + 1 < size keeps a trailing '&' from reading past the end and also covers the
    // empty string. In "Save && &Close" the doubled ampersand is skipped as a pair, and 'C' is
    // returned.
    for (std::size_t i = 0; i + 1 < Str.size(); ++i) {
        if (Str[i] != '&')
            continue;
        if (Str[i + 1] == '&') {   // "&&" is a literal ampersand
            ++i;
            continue;
        }
        return Str[i + 1];
    }
    return 0;
}

bool IsAccel(WORD VK, const std::string& Str)
{
    char hot = GetHotKey(Str);
    // Codes above 0xFF are refused because the cast below would cut them: 0x141 would become 0x41
    // and match 'A'.
    if (!hot || VK > 0xFF)
        return false;
    return std::toupper(static_cast<unsigned char>(hot)) ==
           std::toupper(static_cast<unsigned char>(VK));
}

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    // The key must fit the low byte, since ShortCutToKey takes only SC & 0xFF back out. 'S' with
    // Ctrl becomes 0x53 | scCtrl and splits into the same two parts again.
    if (Key & 0xFF00)
        return scNone;
    TShortCut r = Key;
    if (Shift.Contains(ssShift))
        r |= scShift;
    if (Shift.Contains(ssCtrl))
        r |= scCtrl;
    if (Shift.Contains(ssAlt))
        r |= scAlt;
    return r;
}

void ShortCutToKey(TShortCut SC, WORD& Key, TShiftState& Shift)
{
    Key = SC & 0xFF;
    Shift = {};
    if (SC & scShift)
        Shift += ssShift;
    if (SC & scCtrl)
        Shift += ssCtrl;
    if (SC & scAlt)
        Shift += ssAlt;
}

// ---- windows of controls -----------------------------------------------------------

namespace {
std::unordered_map<HWND, TWinControl*>& WindowMap()
{
    // Built on first use, so controls can be bound whatever the order in which static objects are
    // initialised.
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}
// Neither pointer owns its control. Windows knows capture only by window, so this one names the
// graphic child for which its parent's window holds the capture; for a windowed control it stays
// null.
TControl* gCaptureControl = nullptr;
TControl* gMouseControl = nullptr;
}  // namespace

namespace ctl {
void BindWindow(HWND h, TWinControl* c) { WindowMap()[h] = c; }
void UnbindWindow(HWND h) { WindowMap().erase(h); }
void ForgetControl(TControl* c)
{
    ForgetDragControl(c);
    if (gCaptureControl == c)
        gCaptureControl = nullptr;
    if (gMouseControl == c)
        gMouseControl = nullptr;
}
TControl* TakeGraphicCapture(TWinControl* Parent)
{
    TControl* c = gCaptureControl;
    if (!c || c == Parent || c->GetParent() != Parent)
        return nullptr;
    gCaptureControl = nullptr;
    return c;
}
TWinControl*& CreationControl()
{
    static TWinControl* creating = nullptr;
    return creating;
}
namespace {
std::unordered_map<HDC, HWND>& CanvasDCs()
{
    static std::unordered_map<HDC, HWND> map;
    return map;
}
}  // namespace
void RememberCanvasDC(HDC dc, HWND wnd) { CanvasDCs()[dc] = wnd; }
HWND TakeCanvasDC(HDC dc)
{
    auto& map = CanvasDCs();
    auto it = map.find(dc);
    if (it == map.end())
        return nullptr;
    HWND w = it->second;
    map.erase(it);
    return w;
}
void UpdateMouseControl(POINT screenPos) { SetMouseControl(FindDragTarget(screenPos, true)); }
}  // namespace ctl

TWinControl* FindControl(HWND Handle)
{
    if (!Handle)
        return nullptr;
    auto& map = WindowMap();
    auto it = map.find(Handle);
    return it == map.end() ? nullptr : it->second;
}

TControl* GetCaptureControl()
{
    TWinControl* w = FindControl(GetCapture());
    // The graphic control counts only while its parent's window really holds the capture. If
    // Windows has given the capture elsewhere, the remembered pointer is ignored.
    if (w && gCaptureControl && gCaptureControl->GetParent() == w)
        return gCaptureControl;
    return w;
}

void SetCaptureControl(TControl* Control)
{
    ReleaseCapture();
    gCaptureControl = nullptr;
    if (!Control)
        return;
    auto* win = dynamic_cast<TWinControl*>(Control);
    if (!win) {
        // A graphic control without a parent has no window that could capture for it, so the
        // capture just stays released.
        if (!Control->GetParent())
            return;
        gCaptureControl = Control;
        win = Control->GetParent();
    }
    SetCapture(win->GetHandle());
}

TControl* FindDragTarget(POINT Pos, bool AllowDisabled)
{
    HWND h = WindowFromPoint(Pos);
    TWinControl* w = nullptr;
    // The deepest window of ours under the point.
    while (h && !(w = FindControl(h)))
        h = GetParent(h);
    if (!w)
        return nullptr;
    // When no child is hit, the windowed control itself is the target.
    TControl* c = w->ControlAtPos(w->ScreenToClient(Pos), AllowDisabled);
    return c ? c : w;
}

TControl* GetMouseControl() { return gMouseControl; }

void SetMouseControl(TControl* Control)
{
    if (Control == gMouseControl)
        return;
    // The new control is stored before any message goes out, so a handler that asks sees the
    // current one, and a nested call with the same control returns at once.
    TControl* old = gMouseControl;
    gMouseControl = Control;
    if (TApplication* app = ApplicationIfExists()) {
        std::string hint;
        // The nearest control up the parent chain with a hint supplies the text. Of "Save|Writes
        // the file", the part after the bar is shown; without a bar it is the whole hint. A null
        // Control clears it.
        for (TControl* c = Control; c && hint.empty(); c = c->GetParent())
            hint = c->GetHint();
        auto bar = hint.find('|');
        app->SetHint(bar == std::string::npos ? hint : hint.substr(bar + 1));
    }
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, 0);
    // The leave handler may have changed things; enter only the control still current.
    if (Control && gMouseControl == Control)
        Control->Perform(CM_MOUSEENTER, 0, 0);
}

}  // namespace vcl
