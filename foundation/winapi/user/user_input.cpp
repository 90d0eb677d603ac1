// Input: backend events to mouse and keyboard messages, key states, capture, mouse
// leave tracking, focus, activation and cursors.
#include <algorithm>
#include <cstdlib>

#include "foundation/winapi/user/user_internal.h"

namespace user::detail {

namespace {

// ---- Key symbols -----------------------------------------------------------

struct KeyMap {
    // Unique within the table, so FindKey has one answer per symbol.
    unsigned keysym;
    // May repeat: the main keys and the numeric pad share codes such as VK_HOME, and VkToKeysym
    // then takes the earlier row.
    UINT vk;
    // Becomes bit 24 of the key message's lParam, which tells the two Enter keys or the two
    // Control keys apart.
    bool extended;
};

// X key symbols of the unshifted keys (letters and digits are computed).
constexpr KeyMap kKeys[] = {
    {0xff08, VK_BACK, false},    {0xff09, VK_TAB, false},      {0xfe20, VK_TAB, false},
    {0xff0d, VK_RETURN, false},  {0xff1b, VK_ESCAPE, false},   {0x0020, VK_SPACE, false},
    {0xff13, VK_PAUSE, false},   {0xff14, VK_SCROLL, false},   {0xff61, VK_SNAPSHOT, true},
    {0xff50, VK_HOME, true},     {0xff51, VK_LEFT, true},      {0xff52, VK_UP, true},
    {0xff53, VK_RIGHT, true},    {0xff54, VK_DOWN, true},      {0xff55, VK_PRIOR, true},
    {0xff56, VK_NEXT, true},     {0xff57, VK_END, true},       {0xff63, VK_INSERT, true},
    {0xffff, VK_DELETE, true},   {0xff67, VK_APPS, true},      {0xff6a, VK_HELP, false},
    {0xff0b, VK_CLEAR, false},
    {0xffe1, VK_SHIFT, false},   {0xffe2, VK_SHIFT, false},    {0xffe3, VK_CONTROL, false},
    {0xffe4, VK_CONTROL, true},  {0xffe9, VK_MENU, false},     {0xffea, VK_MENU, true},
    {0xffe7, VK_MENU, false},    {0xfe03, VK_MENU, true},      {0xffeb, VK_LWIN, true},
    {0xffec, VK_RWIN, true},     {0xffe5, VK_CAPITAL, false},  {0xff7f, VK_NUMLOCK, true},
    // Numeric pad with Num Lock on, then off.
    {0xffb0, VK_NUMPAD0, false}, {0xffb1, VK_NUMPAD1, false},  {0xffb2, VK_NUMPAD2, false},
    {0xffb3, VK_NUMPAD3, false}, {0xffb4, VK_NUMPAD4, false},  {0xffb5, VK_NUMPAD5, false},
    {0xffb6, VK_NUMPAD6, false}, {0xffb7, VK_NUMPAD7, false},  {0xffb8, VK_NUMPAD8, false},
    {0xffb9, VK_NUMPAD9, false}, {0xffaa, VK_MULTIPLY, false}, {0xffab, VK_ADD, false},
    {0xffac, VK_SEPARATOR, false}, {0xffad, VK_SUBTRACT, false}, {0xffae, VK_DECIMAL, false},
    {0xffaf, VK_DIVIDE, true},   {0xff8d, VK_RETURN, true},
    {0xff95, VK_HOME, false},    {0xff96, VK_LEFT, false},     {0xff97, VK_UP, false},
    {0xff98, VK_RIGHT, false},   {0xff99, VK_DOWN, false},     {0xff9a, VK_PRIOR, false},
    {0xff9b, VK_NEXT, false},    {0xff9c, VK_END, false},      {0xff9d, VK_CLEAR, false},
    {0xff9e, VK_INSERT, false},  {0xff9f, VK_DELETE, false},
    // Punctuation of a US keyboard.
    {0x003b, VK_OEM_1, false},   {0x003d, VK_OEM_PLUS, false}, {0x002c, VK_OEM_COMMA, false},
    {0x002d, VK_OEM_MINUS, false}, {0x002e, VK_OEM_PERIOD, false}, {0x002f, VK_OEM_2, false},
    {0x0060, VK_OEM_3, false},   {0x005b, VK_OEM_4, false},    {0x005c, VK_OEM_5, false},
    {0x005d, VK_OEM_6, false},   {0x0027, VK_OEM_7, false},
};

// Returns a pointer into the constant table, or null for symbols that are computed or unknown.
const KeyMap* FindKey(unsigned keysym)
{
    for (const KeyMap& k : kKeys)
        if (k.keysym == keysym)
            return &k;
    return nullptr;
}

// ---- Cursors ----------------------------------------------------------------

struct CursorObj {
    // The number behind the IDC_ names, which LoadCursor compares with the name it is given.
    std::uintptr_t id;
    backend::PointerShape shape;
};

// An HCURSOR is the address of one of these entries, so the array must stay where it is for as
// long as handles are in use.
CursorObj g_cursors[] = {
    {32512, backend::PointerShape::Arrow},    {32513, backend::PointerShape::IBeam},
    {32514, backend::PointerShape::Wait},     {32515, backend::PointerShape::Cross},
    {32516, backend::PointerShape::UpArrow},  {32642, backend::PointerShape::SizeNWSE},
    {32643, backend::PointerShape::SizeNESW}, {32644, backend::PointerShape::SizeWE},
    {32645, backend::PointerShape::SizeNS},   {32646, backend::PointerShape::SizeAll},
    {32640, backend::PointerShape::SizeAll},  {32648, backend::PointerShape::No},
    {32649, backend::PointerShape::Hand},     {32650, backend::PointerShape::AppStarting},
    {32651, backend::PointerShape::Help},
};

// Compares addresses and never reads through the handle, so an unknown value gives null instead of
// a bad access.
const CursorObj* CursorOf(HCURSOR h)
{
    for (const CursorObj& c : g_cursors)
        if (reinterpret_cast<HCURSOR>(const_cast<CursorObj*>(&c)) == h)
            return &c;
    return nullptr;
}

// Pushes the current cursor to the native window concerned. The capture window comes before the
// hovered one, since it receives the mouse wherever the pointer is.
void ApplyCursor()
{
    State& s = S();
    HWND where = s.capture ? s.capture : s.hover;
    Window* w = W(where);
    Window* top = w ? TopLevelOf(w) : nullptr;
    if (!top || !top->native)
        return;
    // Hidden stands unless the display count is at least zero and the handle is one of the known
    // cursors.
    backend::PointerShape shape = backend::PointerShape::Hidden;
    if (s.cursorCount >= 0 && s.cursorHandle)
        if (const CursorObj* c = CursorOf(s.cursorHandle))
            shape = c->shape;
    B().SetCursor(top->native, shape);
}

Window* TopOfNative(backend::NativeId id)
{
    // Windows without a native counterpart hold a zero id, and an event with id 0 would otherwise
    // match the first of them.
    if (!id)
        return nullptr;
    for (Window* t : S().topLevels)
        if (t->native == id)
            return t;
    return nullptr;
}

// Bit 0x80 means held and bit 0x01 is the toggle state. Two strokes of Caps Lock take its byte
// from 00 through 81, 01 and 80 back to 00.
void SetKey(KeyState& k, UINT vk, bool down, bool toggle)
{
    if (vk > 255)
        return;
    if (down) {
        if (toggle)
            k.keys[vk] ^= 0x01;
        k.keys[vk] |= 0x80;
    } else {
        k.keys[vk] &= BYTE(~0x80);
    }
}

// The side-specific codes of the modifier keys.
UINT SidedVk(unsigned keysym)
{
    // Zero means the key has no left or right variant, and KeyInput then records the general code
    // alone.
    switch (keysym) {
    case 0xffe1: return VK_LSHIFT;
    case 0xffe2: return VK_RSHIFT;
    case 0xffe3: return VK_LCONTROL;
    case 0xffe4: return VK_RCONTROL;
    case 0xffe9:
    case 0xffe7: return VK_LMENU;
    case 0xffea:
    case 0xfe03: return VK_RMENU;
    default: return 0;
    }
}

bool Down(const KeyState& k, UINT vk) { return (k.keys[vk] & 0x80) != 0; }

// Moves the hover state and tells the window that was left, if it asked through TrackMouseEvent.
// The request is used up by one WM_MOUSELEAVE and must be made again.
void UpdateHover(HWND under)
{
    State& s = S();
    if (under == s.hover)
        return;
    HWND old = s.hover;
    s.hover = under;
    if (Window* o = W(old); o && o->trackLeave) {
        o->trackLeave = false;
        PostInput(MSG{old, WM_MOUSELEAVE, 0, 0});
    }
}

// The window whose client area is under a screen point (no hit-test messages).
HWND ClientUnder(POINT pt)
{
    HWND h = WindowFromPoint(pt);
    Window* w = W(h);
    if (!w)
        return nullptr;
    // Points over the frame give null, so moving from the client area to the caption already
    // counts as leaving.
    POINT c = ClientOriginScreen(w);
    int x = pt.x - c.x;
    int y = pt.y - c.y;
    if (x < 0 || y < 0 || x >= w->client.right - w->client.left ||
        y >= w->client.bottom - w->client.top)
        return nullptr;
    return h;
}

// Relies on the message numbers running down, up, double click for left, right and middle in turn.
// Releasing button 3 in the client area gives 0x201 + 3 + 1 = 0x205, WM_RBUTTONUP.
UINT ButtonMessage(int button, bool down, bool client)
{
    UINT base = button == 1 ? 0 : button == 3 ? 3 : 6;
    return (client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN) + base + (down ? 0 : 1);
}

// The backend counts left, middle, right as 1, 2, 3. Zero tells the caller that the button has no
// key state, as with wheel buttons 4 and 5.
UINT ButtonVk(int button)
{
    return button == 1 ? VK_LBUTTON : button == 3 ? VK_RBUTTON : button == 2 ? VK_MBUTTON : 0;
}

void MoveDragStep(POINT pt, bool end)
{
    State& s = S();
    Window* w = W(s.moveDrag.hwnd);
    // The window may be destroyed in mid-drag; the record is then simply dropped.
    if (!w) {
        s.moveDrag = {};
        return;
    }
    // Measured from the start of the drag rather than from the last step, so errors can't add up.
    // A pointer going from 200 to 230 puts a window that began at 50 at 80.
    int dx = pt.x - s.moveDrag.start.x;
    int dy = pt.y - s.moveDrag.start.y;
    SetWindowPos(w->handle, nullptr, s.moveDrag.startRect.left + dx, s.moveDrag.startRect.top + dy,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (end) {
        if (Window* t = W(s.moveDrag.hwnd); t && t->native)
            B().GrabPointer(t->native, false);
        s.moveDrag = {};
    }
}

// Turns one pointer event into messages in fixed stages: running drag, wheel, hover, target and
// hit test, cursor, activation, and last the posted mouse message. The sent messages run program
// code, so the target is looked up again after them.
void MouseInput(backend::EventType type, int button, POINT pt, Window* evTop)
{
    State& s = S();
    (void)evTop;
    // A drag swallows all mouse input, and only the release of the button that began it ends it.
    if (s.moveDrag.hwnd) {
        if (type == backend::EventType::MouseMove)
            MoveDragStep(pt, false);
        else if (type == backend::EventType::ButtonUp && button == s.moveDrag.button)
            MoveDragStep(pt, true);
        return;
    }
    bool wheel = (button == 4 || button == 5);
    if (wheel) {
        // Each wheel notch comes as a press and a release, so the release is ignored to avoid
        // scrolling twice.
        if (type != backend::EventType::ButtonDown)
            return;
        // The wheel goes to the focus window and falls back to the one under the pointer.
        HWND target = s.focus ? s.focus : ClientUnder(pt);
        if (!target)
            return;
        short delta = short(button == 4 ? WHEEL_DELTA : -WHEEL_DELTA);
        // The high word carries the signed distance: one notch down is -120, stored as 0xFF88. The
        // position is in screen coordinates, unlike other client mouse messages.
        PostInput(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(WORD(MouseKeyFlags(s.async)), WORD(delta)),
                      MAKELPARAM(WORD(pt.x), WORD(pt.y))});
        return;
    }
    UpdateHover(ClientUnder(pt));

    HWND target = nullptr;
    LRESULT hit = HTCLIENT;
    // Capture skips the hit test, so the hit code stays HTCLIENT even when the pointer is over a
    // frame or outside the window.
    if (s.capture) {
        target = s.capture;
    } else {
        target = WindowFromPoint(pt);
        // A window that answers HTTRANSPARENT hands the point to its parent. The climb ends
        // without a target once a window has no parent.
        while (target) {
            hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
            if (hit != HTTRANSPARENT)
                break;
            Window* tw = W(target);
            target = tw && tw->parent ? tw->parent->handle : nullptr;
        }
    }
    Window* tw = W(target);
    if (!tw)
        return;
    Window* top = TopLevelOf(tw);
    UINT msgId = WM_MOUSEMOVE;
    // Always the client form, even over a frame, because WM_SETCURSOR and WM_MOUSEACTIVATE report
    // the plain button message. DefWindowProc tests for WM_LBUTTONDOWN there.
    if (type != backend::EventType::MouseMove)
        msgId = ButtonMessage(button, type == backend::EventType::ButtonDown, true);
    // A disabled top-level window, such as the owner of a modal dialog, takes no mouse input; a
    // press on it just beeps.
    if (top->style & WS_DISABLED) {
        if (type == backend::EventType::ButtonDown)
            MessageBeep(MB_OK);
        return;
    }
    // Under capture the cursor is left to the capturing window, and a release does not change what
    // is under the pointer.
    if (!s.capture && type != backend::EventType::ButtonUp) {
        SendMessage(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(WORD(hit), WORD(msgId)));
        if (!(tw = W(target)))
            return;
    }
    // Activation comes before the press is posted, so the program finds its window active when it
    // handles the click.
    if (type == backend::EventType::ButtonDown && S().active != top->handle &&
        !(top->exStyle & WS_EX_NOACTIVATE)) {
        LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, WPARAM(top->handle),
                                MAKELPARAM(WORD(hit), WORD(msgId)));
        if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT)
            if (W(top->handle))
                ActivateWindow(top, WA_CLICKACTIVE);
        // The two EAT answers drop the click itself, whether or not the window was activated.
        if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
            return;
        if (!(tw = W(target)))
            return;
    }
    bool client = s.capture || hit == HTCLIENT;
    if (hit == HTNOWHERE || hit == HTERROR) {
        if (hit == HTERROR && type == backend::EventType::ButtonDown)
            MessageBeep(MB_OK);
        return;
    }
    POINT c = ClientOriginScreen(tw);
    // Under capture these can be negative: -5 is stored as 0xFFFB and comes back as -5 through
    // GET_X_LPARAM.
    LPARAM clientPos = MAKELPARAM(WORD(pt.x - c.x), WORD(pt.y - c.y));
    LPARAM screenPos = MAKELPARAM(WORD(pt.x), WORD(pt.y));
    if (type == backend::EventType::MouseMove) {
        if (client)
            PostInput(MSG{target, WM_MOUSEMOVE, MouseKeyFlags(s.async), clientPos});
        else
            PostInput(MSG{target, WM_NCMOUSEMOVE, WPARAM(hit), screenPos});
        return;
    }
    bool down = type == backend::EventType::ButtonDown;
    UINT m = ButtonMessage(button, down, client);
    if (down) {
        // Client double clicks need the CS_DBLCLKS class style; those on the frame always count,
        // which lets a caption double click maximize.
        bool dbl = client ? (tw->cls && (tw->cls->wc.style & CS_DBLCLKS)) : true;
        std::uint64_t now = user::ClockNow();
        auto& lc = s.lastClick;
        // The metrics give the full width and height of the allowed area, so half applies on each
        // side: a width of 4 permits 2 pixels either way.
        int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
        int cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // Both presses must hit the same window with the same message, in time and close together.
        // Clearing the record after a double click makes a third press start a new pair.
        if (dbl && lc.valid && lc.hwnd == target && lc.msg == m && now - lc.time <= s.doubleClickTime &&
            std::abs(pt.x - lc.pt.x) <= cx && std::abs(pt.y - lc.pt.y) <= cy) {
            m += 2;   // WM_xBUTTONDBLCLK
            lc = {};
        } else {
            lc = State::Click{target, m, pt, now, true};
        }
    }
    if (client)
        PostInput(MSG{target, m, MouseKeyFlags(s.async), clientPos});
    else
        PostInput(MSG{target, m, WPARAM(hit), screenPos});
}

// Translates a key event, updates the immediate key state and posts one key message. The typed
// character travels with that message, while a key without a virtual code can only yield WM_CHAR.
void KeyInput(bool down, const backend::Event& ev)
{
    State& s = S();
    const KeyMap* km = FindKey(ev.keysym);
    UINT vk = 0;
    bool extended = false;
    // Both letter cases map to the capital, because virtual codes name keys and not characters.
    if (ev.keysym >= 'a' && ev.keysym <= 'z')
        vk = ev.keysym - 'a' + 'A';
    else if ((ev.keysym >= 'A' && ev.keysym <= 'Z') || (ev.keysym >= '0' && ev.keysym <= '9'))
        vk = ev.keysym;
    else if (ev.keysym >= 0xffbe && ev.keysym <= 0xffd5)
        vk = VK_F1 + (ev.keysym - 0xffbe);
    else if (km) {
        vk = km->vk;
        extended = km->extended;
    }
    // Without a focus window the active one gets the key, as a system key message.
    HWND target = s.focus;
    bool noFocus = !target;
    if (noFocus)
        target = s.active;
    // A symbol with no virtual code still delivers its character on press, provided the text is a
    // single byte.
    if (!vk) {
        if (down && ev.text.size() == 1 && target)
            PostInput(MSG{target, WM_CHAR, WPARAM(BYTE(ev.text[0])), 1});
        return;
    }
    // Read before the update so auto-repeat is recognised: only the first press flips the toggle,
    // or holding Caps Lock would make it flicker.
    bool wasDown = Down(s.async, vk);
    SetKey(s.async, vk, down, down && !wasDown);
    if (UINT side = SidedVk(ev.keysym))
        SetKey(s.async, side, down, down && !wasDown);
    // Tested after the state update, so GetAsyncKeyState stays right even when no window can take
    // the key.
    if (!target)
        return;
    bool alt = Down(s.async, VK_MENU);
    bool ctrl = Down(s.async, VK_CONTROL);
    // Alt makes a system key unless Control is held too. The separate VK_MENU test is needed on
    // release, when the state no longer shows Alt as down.
    bool sys = noFocus || (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
    UINT m = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    DWORD lp = 1;
    // Bits 16 to 23 hold the scan code. X keycodes start at 8, so keycode 38 becomes 30.
    lp |= DWORD((ev.keycode >= 8 ? ev.keycode - 8 : 0) & 0xFF) << 16;
    if (extended)
        lp |= 1u << 24;
    if (alt)
        lp |= 1u << 29;
    // Bit 30 means the key was down before: set for repeats and for each release.
    // ApplyKeyTransition reads it back to avoid toggling on repeats.
    if (!down || wasDown)
        lp |= 1u << 30;
    if (!down)
        lp |= 1u << 31;
    MSG msg{target, m, vk, LPARAM(lp)};
    // The flag is set even when no character follows, which marks the text as settled rather than
    // absent. A single-byte text goes into the low bits, except for Delete.
    msg.lPrivate = kKeyTextKnown;
    if (down && ev.text.size() == 1 && vk != VK_DELETE)
        msg.lPrivate |= BYTE(ev.text[0]);
    PostInput(msg);
}

}  // namespace

// Follows the same ranges as KeyInput, and the two must change together. The 24 function keys are
// computed: 0xffc1 is 3 past the first, giving VK_F4. Unknown symbols give 0.
UINT KeysymToVk(unsigned keysym)
{
    if (keysym >= 'a' && keysym <= 'z')
        return keysym - 'a' + 'A';
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
        return keysym;
    if (keysym >= 0xffbe && keysym <= 0xffd5)
        return VK_F1 + (keysym - 0xffbe);
    const KeyMap* k = FindKey(keysym);
    return k ? k->vk : 0;
}

// Not an exact inverse of KeysymToVk: 'A' goes to VK 'A' and comes back as 'a', the unshifted
// symbol.
unsigned VkToKeysym(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9')
        return vk;
    if (vk >= VK_F1 && vk <= VK_F24)
        return 0xffbe + (vk - VK_F1);
    // The sided modifier codes do not occur in the table, so they are settled here. The general
    // codes resolve to the left key.
    switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: return 0xffe1;
    case VK_RSHIFT: return 0xffe2;
    case VK_CONTROL: case VK_LCONTROL: return 0xffe3;
    case VK_RCONTROL: return 0xffe4;
    case VK_MENU: case VK_LMENU: return 0xffe9;
    case VK_RMENU: return 0xffea;
    default: break;
    }
    // The first row wins, so VK_HOME and VK_RETURN give the main keys rather than those of the
    // numeric pad.
    for (const KeyMap& k : kKeys)
        if (k.vk == vk)
            return k.keysym;
    return 0;
}

// Builds the MK_ bits from whichever state is passed; the posting code passes the immediate one,
// so a message records the buttons held when it was made.
WPARAM MouseKeyFlags(const KeyState& k)
{
    WPARAM f = 0;
    if (Down(k, VK_LBUTTON)) f |= MK_LBUTTON;
    if (Down(k, VK_RBUTTON)) f |= MK_RBUTTON;
    if (Down(k, VK_MBUTTON)) f |= MK_MBUTTON;
    if (Down(k, VK_SHIFT)) f |= MK_SHIFT;
    if (Down(k, VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

// GetKeyState follows the messages the program has taken from the queue.
void ApplyKeyTransition(const MSG& m)
{
    State& s = S();
    KeyState& k = s.sync;
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN || m.message == WM_KEYUP ||
        m.message == WM_SYSKEYUP) {
        bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        UINT vk = UINT(m.wParam);
        // The previous-state bit written by KeyInput; a repeated press therefore leaves the toggle
        // alone.
        bool wasDown = (m.lParam & (1 << 30)) != 0;
        SetKey(k, vk, down, down && !wasDown);
        // Side-specific states follow the async ones for modifiers.
        for (UINT side : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU})
            k.keys[side] = s.async.keys[side];
        return;
    }
    if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST && m.message != WM_MOUSEWHEEL) ||
        m.message == WM_MOUSEWHEEL) {
        // A wheel message keeps its MK_ flags in the low word, as the high word is the distance.
        WPARAM f = m.message == WM_MOUSEWHEEL ? LOWORD(m.wParam) : m.wParam;
        // Toggles only on a change from up to down, so a run of moves with a button held does not
        // flip it each time.
        auto set = [&](UINT vk, bool on) {
            bool was = Down(k, vk);
            SetKey(k, vk, on, on && !was);
        };
        set(VK_LBUTTON, f & MK_LBUTTON);
        set(VK_RBUTTON, f & MK_RBUTTON);
        set(VK_MBUTTON, f & MK_MBUTTON);
        set(VK_SHIFT, f & MK_SHIFT);
        set(VK_CONTROL, f & MK_CONTROL);
    }
}

// True for the window itself or any descendant; false when there is no focus or no window.
bool FocusWithin(Window* w)
{
    HWND f = S().focus;
    return f && w && (f == w->handle || IsChild(w->handle, f));
}

// Moves activation in a strict order: the old window is told and loses the focus, the state
// changes, the new window is raised, then it is told. Each send may destroy a window, hence the
// repeated lookups by handle. Passing null just deactivates.
void ActivateWindow(Window* w, WORD how)
{
    State& s = S();
    HWND newH = w ? w->handle : nullptr;
    HWND old = s.active;
    if (old == newH)
        return;
    if (Window* ow = W(old)) {
        // Remembered now, because the focus is taken away a few steps further on.
        if (FocusWithin(ow))
            ow->lastFocus = s.focus;
        Send(ow, WM_NCACTIVATE, FALSE, 0);
        if ((ow = W(old)))
            Send(ow, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, WORD(ow->iconic)),
                 reinterpret_cast<LPARAM>(newH));
        if ((ow = W(old)) && FocusWithin(ow))
            SetFocus(nullptr);
    }
    s.active = newH;
    // A copy, since handlers may create or destroy windows and so change the list during the loop.
    auto tops = s.topLevels;
    // WM_ACTIVATEAPP goes out only when activation enters or leaves the program as a whole, not
    // when it passes between two of its windows.
    if (!old || !newH) {
        for (Window* t : tops)
            if (W(t->handle) && !t->messageOnly)
                Send(t, WM_ACTIVATEAPP, newH ? TRUE : FALSE, 0);
    }
    if (!(w = W(newH)))
        return;
    // The active window comes to the front of its band.
    auto& list = s.topLevels;
    // The list runs from front to back with topmost windows first. With T topmost, activating B in
    // T, A, B gives T, B, A; a topmost window goes to the very front.
    auto it = std::find(list.begin(), list.end(), w);
    if (it != list.end()) {
        list.erase(it);
        auto pos = list.begin();
        if (!(w->exStyle & WS_EX_TOPMOST))
            while (pos != list.end() && ((*pos)->exStyle & WS_EX_TOPMOST))
                ++pos;
        list.insert(pos, w);
    }
    if (w->native) {
        B().Raise(w->native);
        B().Activate(w->native);
    }
    Send(w, WM_NCACTIVATE, TRUE, 0);
    if ((w = W(newH)))
        Send(w, WM_ACTIVATE, MAKEWPARAM(how, WORD(w->iconic)), reinterpret_cast<LPARAM>(old));
}

// Releases what the shared state still holds for a window that is going away: capture, focus,
// activation and hover, for it and its descendants. The handle must still resolve when this is
// called, as the later steps look it up.
void WindowGone(Window* w)
{
    State& s = S();
    HWND h = w->handle;
    ShellWindowGone(h);
    if (s.capture && (s.capture == h || IsChild(h, s.capture)))
        ReleaseCapture();
    if ((w = W(h)) && FocusWithin(w)) {
        // Focus passes to the parent if it can be seen, and otherwise to nobody.
        Window* p = w->parent;
        SetFocus(p && IsVisibleChain(p) ? p->handle : nullptr);
    }
    if ((w = W(h)) && s.active == h)
        ActivateWindow(nullptr, WA_INACTIVE);
    // Cleared directly, not through UpdateHover, so no WM_MOUSELEAVE is posted to a dying window.
    if (s.hover && (s.hover == h || IsChild(h, s.hover)))
        s.hover = nullptr;
}

// Entry point for everything the backend reports. Tray events are taken out first; the rest are
// matched to a top-level window, which may be null, so the cases that use it check.
void HandleBackendEvent(const backend::Event& ev)
{
    if (ShellTrayEvent(ev))
        return;
    State& s = S();
    Window* top = TopOfNative(ev.window);
    using T = backend::EventType;
    switch (ev.type) {
    case T::MouseMove:
    case T::ButtonDown:
    case T::ButtonUp: {
        s.cursor = POINT{ev.x, ev.y};
        // Both coordinates go into one atomic value, so a reader never mixes two events. The
        // unsigned casts stop a negative y from spilling into x: (3, -1) packs as
        // 00000003FFFFFFFF.
        s.cursorPacked.store((std::uint64_t(std::uint32_t(ev.x)) << 32) | std::uint32_t(ev.y),
                             std::memory_order_relaxed);
        // Modifier keys may change while another program has the keyboard, so each mouse event
        // brings them up to date, without touching the toggle bits.
        SetKey(s.async, VK_SHIFT, ev.state & backend::StateShift, false);
        SetKey(s.async, VK_CONTROL, ev.state & backend::StateControl, false);
        if (ev.type != T::MouseMove) {
            UINT vk = ButtonVk(ev.button);
            if (vk)
                SetKey(s.async, vk, ev.type == T::ButtonDown, ev.type == T::ButtonDown);
        } else {
            // Moves also correct the button states, in case a release was never delivered.
            SetKey(s.async, VK_LBUTTON, ev.state & backend::StateButton1, false);
            SetKey(s.async, VK_MBUTTON, ev.state & backend::StateButton2, false);
            SetKey(s.async, VK_RBUTTON, ev.state & backend::StateButton3, false);
        }
        MouseInput(ev.type, ev.button, s.cursor, top);
        break;
    }
    case T::PointerLeave:
        // Under capture the hover state is kept although the pointer has left the native window.
        if (!s.capture)
            UpdateHover(nullptr);
        break;
    case T::PointerEnter:
        break;
    case T::KeyDown:
    case T::KeyUp:
        KeyInput(ev.type == T::KeyDown, ev);
        break;
    case T::FocusGained:
        // The check against the active window stops the echo of the program's own Activate call
        // from starting a second round.
        if (top && s.active != top->handle && !(top->style & WS_DISABLED))
            ActivateWindow(top, WA_ACTIVE);
        break;
    case T::FocusLost:
        if (top && s.active == top->handle)
            ActivateWindow(nullptr, WA_INACTIVE);
        break;
    case T::Exposed:
        // The surface still holds the pixels: only the screen needs them again.
        if (top && top->surface)
            top->surface->MarkDirty(Intersect(ev.rect, top->surface->Bounds()));
        break;
    case T::Configure:
        if (top) {
            // The event gives the client area, so the frame is added back. A client left of 104
            // with an offset of 4 means a window at 100; a client width of 192 plus 8 of frame
            // means 200.
            int x = ev.rect.left - top->client.left;
            int y = ev.rect.top - top->client.top;
            int wdt = (ev.rect.right - ev.rect.left) + (top->Width() - (top->client.right - top->client.left));
            int hgt = (ev.rect.bottom - ev.rect.top) + (top->Height() - (top->client.bottom - top->client.top));
            // Reports that merely confirm the known geometry are dropped, so the program gets no
            // needless move or size messages.
            if (x != top->rect.left || y != top->rect.top || wdt != top->Width() || hgt != top->Height()) {
                // Raised just for the duration of the call, to mark the change as coming from the
                // screen and not from the program.
                g_fromBackend = true;
                SetWindowPos(top->handle, nullptr, x, y, wdt, hgt, SWP_NOZORDER | SWP_NOACTIVATE);
                g_fromBackend = false;
            }
        }
        break;
    case T::Close:
        // Takes the same WM_SYSCOMMAND route as the close box drawn by the library, so the program
        // can intercept both in one place.
        if (top && !(top->cls && (top->cls->wc.style & CS_NOCLOSE)))
            SendMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case T::Mapped:
        if (top && top->iconic) {
            g_fromBackend = true;
            ShowWindow(top->handle, SW_RESTORE);
            g_fromBackend = false;
        }
        break;
    case T::Unmapped:
        // A window already minimized by the program needs nothing more. The no-activate form is
        // used because the window is disappearing from the screen.
        if (top && top->mapped && !top->iconic) {
            top->mapped = false;
            g_fromBackend = true;
            ShowWindow(top->handle, SW_SHOWMINNOACTIVE);
            g_fromBackend = false;
        }
        break;
    case T::SessionQueryEnd: {
        // Every window is asked, even after a refusal, and a single zero answer blocks the end of
        // the session. DefWindowProc agrees by default.
        bool allow = true;
        auto tops = s.topLevels;
        for (Window* t : tops)
            if (W(t->handle) && !Send(t, WM_QUERYENDSESSION, 0, 0))
                allow = false;
        B().SessionReply(allow);
        break;
    }
    case T::SessionEnd: {
        auto tops = s.topLevels;
        for (Window* t : tops)
            if (W(t->handle))
                Send(t, WM_ENDSESSION, ev.ok ? TRUE : FALSE, 0);
        break;
    }
    case T::TrayDocked:     // of icons removed meanwhile
    case T::TrayUndocked:
    case T::TrayResized:
        break;
    }
}

}  // namespace user::detail

using namespace user::detail;

// ---------------------------------------------------------------------------
// Capture and tracking
// ---------------------------------------------------------------------------

HWND SetCapture(HWND hwnd)
{
    State& s = S();
    Window* w = W(hwnd);
    if (!w)
        return nullptr;
    HWND old = s.capture;
    if (old == hwnd)
        return old;
    // Stored before the old owner is told, so GetCapture already names the new one inside its
    // WM_CAPTURECHANGED handler.
    s.capture = hwnd;
    if (Window* o = W(old))
        Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    if ((w = W(hwnd)))
        if (Window* top = TopLevelOf(w); top->native)
            B().GrabPointer(top->native, true);
    return old;
}

BOOL ReleaseCapture()
{
    State& s = S();
    HWND old = s.capture;
    if (!old)
        return TRUE;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again returns at
    // once instead of recursing.
    s.capture = nullptr;
    if (Window* o = W(old)) {
        if (Window* top = TopLevelOf(o); top->native)
            B().GrabPointer(top->native, false);
        Send(o, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() { return S().capture; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme)
{
    if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT))
        return FALSE;
    Window* w = W(tme->hwndTrack);
    if (!w)
        return FALSE;
    if (tme->dwFlags & TME_CANCEL) {
        if (tme->dwFlags & TME_LEAVE)
            w->trackLeave = false;
        return TRUE;
    }
    if (tme->dwFlags & TME_LEAVE) {
        // Tracking is armed only while the pointer is over the client area; otherwise the leave
        // message is posted straight away, so the caller still gets its answer.
        if (S().hover == tme->hwndTrack)
            w->trackLeave = true;
        else
            PostInput(MSG{tme->hwndTrack, WM_MOUSELEAVE, 0, 0});   // already outside
    }
    return TRUE;
}

UINT GetDoubleClickTime() { return S().doubleClickTime; }
BOOL SetDoubleClickTime(UINT ms)
{
    // Zero restores the default of 500 ms.
    S().doubleClickTime = ms ? ms : 500;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

short GetKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    BYTE b = S().sync.keys[vk];
    // Bit 15 makes the result negative while the key is held, and bit 0 is the toggle: a stored
    // 0x81 becomes 0x8001.
    return short(((b & 0x80) ? 0x8000 : 0) | (b & 1));
}

short GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    // Reads the state at the time of the input event, ahead of the messages still queued. Only the
    // held bit is reported.
    BYTE b = S().async.keys[vk];
    return short((b & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keys)
{
    if (!keys)
        return FALSE;
    // Copies the whole queue-side table, the same one GetKeyState reads, so the caller's buffer
    // must have room for all of it.
    std::copy(std::begin(S().sync.keys), std::end(S().sync.keys), keys);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Focus and activation
// ---------------------------------------------------------------------------

HWND SetFocus(HWND hwnd)
{
    State& s = S();
    HWND old = s.focus;
    Window* w = nullptr;
    if (hwnd) {
        w = W(hwnd);
        if (!w) {
            SetError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // A disabled or minimized window anywhere up the chain refuses the focus, and the current
        // one stays as it was.
        for (Window* a = w; a; a = a->parent)
            if ((a->style & WS_DISABLED) || a->iconic)
                return nullptr;
        Window* top = TopLevelOf(w);
        // Focus lives inside the active window, so its top-level window is activated first. That
        // sends messages, which may destroy the target.
        if (s.active != top->handle) {
            ActivateWindow(top, WA_ACTIVE);
            if (!(w = W(hwnd)))
                return nullptr;
        }
        // Read again because activation may itself have moved the focus: the default WM_ACTIVATE
        // handler gives it to the top-level window.
        old = s.focus;
        if (old == hwnd)
            return old;
    }
    if (old == hwnd)
        return old;
    // Stored before any message is sent, so both handlers see the new owner. If the first one
    // moves the focus again, that inner call wins and WM_SETFOCUS is not sent here.
    s.focus = hwnd;
    if (Window* o = W(old))
        Send(o, WM_KILLFOCUS, WPARAM(hwnd), 0);
    if (s.focus != hwnd)
        return old;   // changed while the old window was told
    if ((w = W(hwnd)))
        Send(w, WM_SETFOCUS, WPARAM(old), 0);
    return old;
}

HWND GetFocus() { return S().focus; }
HWND GetActiveWindow() { return S().active; }
// The same value as the active window, so it is null while another program is in front.
HWND GetForegroundWindow() { return S().active; }

HWND SetActiveWindow(HWND hwnd)
{
    State& s = S();
    HWND old = s.active;
    Window* w = W(hwnd);
    // A null handle is allowed and deactivates; a non-null one that does not resolve is refused.
    if (hwnd && !w)
        return nullptr;
    if (w)
        w = TopLevelOf(w);
    if (w && (w->style & WS_DISABLED))
        return nullptr;
    ActivateWindow(w, WA_ACTIVE);
    return old;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    SetActiveWindow(hwnd);
    return S().active == TopLevelOf(w)->handle;
}

// ---------------------------------------------------------------------------
// Cursor
// ---------------------------------------------------------------------------

BOOL GetCursorPos(POINT* pt)
{
    // The position is asked of the backend, not taken from the last mouse event in the state.
    if (!pt)
        return FALSE;
    *pt = B().CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    B().WarpPointer(POINT{x, y});
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (instance)
        return nullptr;   // cursors from resources are not kept here
    // The IDC_ names are small numbers cast to pointers, so the name is compared as a number and
    // never read as a string.
    auto id = reinterpret_cast<std::uintptr_t>(name);
    for (CursorObj& c : g_cursors)
        if (c.id == id)
            return reinterpret_cast<HCURSOR>(&c);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    State& s = S();
    HCURSOR old = s.cursorHandle;
    s.cursorHandle = cursor;
    // Programs set the same cursor on nearly every mouse move, and an unchanged one costs no
    // backend call.
    if (old != cursor)
        ApplyCursor();
    return old;
}

HCURSOR GetCursor() { return S().cursorHandle; }

int ShowCursor(BOOL show)
{
    State& s = S();
    s.cursorCount += show ? 1 : -1;
    // Visibility changes only between -1 and 0, so other counts need no update. Two hides from 0
    // reach -2, and it takes two shows to bring the cursor back.
    if (s.cursorCount == 0 || s.cursorCount == -1)
        ApplyCursor();
    return s.cursorCount;
}
