/*
 * Turns test calls into backend events and injects them into the headless backend, where the
 * message loop run by Pump picks them up. The pointer position, held buttons and held modifiers
 * are kept between calls and stamped on the events that Send builds, so the order of calls
 * matters: move before pressing, and hold a modifier before the key it should affect. Time is
 * manual, so timers fall due only after Advance, followed by Pump. Without a headless backend the
 * input calls inject nothing.
 */
#include "testing/user_driver.h"

#include <cstring>

#include "foundation/backend/headless/headless.h"
#include "foundation/pixels/surface.h"
#include "foundation/winapi/image/image.h"

namespace user {

namespace {

// Characters of the shifted keys on a US keyboard, by unshifted character.
constexpr const char* kUnshifted = "1234567890-=[]\\;',./`";
// Paired with kUnshifted by index, so both strings must keep the same length and order: '1' and
// '!' are both at index 0. CharFor looks up one way and Type the other.
constexpr const char* kShifted = "!@#$%^&*()_+{}|:\"<>?~";

// The character a key gives, as the X server's keyboard mapping would.
char CharFor(UINT vk, bool shift, bool ctrl)
{
    unsigned ks = KeysymOfVirtualKey(vk);
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl wins over Shift and gives a control character: Ctrl+A is 1, Ctrl+Z is 26. Otherwise
        // the key code is the capital itself, and adding 32 gives the small letter (65 to 97).
        if (ctrl)
            return char(vk - 'A' + 1);
        return char(shift ? vk : vk + 32);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return char('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1b;
    case VK_DELETE: return 0x7f;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
    }
    // Keysyms in this range equal their ASCII codes. The lower bound also keeps 0 away from
    // strchr, which would match the terminator.
    if (ks >= 0x20 && ks < 0x7f) {
        const char* p = std::strchr(kUnshifted, char(ks));
        if (shift && p)
            return kShifted[p - kUnshifted];
        return char(ks);
    }
    // Zero means the key gives no text; KeyDown then sends an empty string, not a NUL character.
    return 0;
}

}  // namespace

HeadlessDriver::HeadlessDriver()
{
    backend_ = static_cast<backend::HeadlessBackend*>(AttachHeadless());
    UseManualClock(1000);
}

// The clock is shared and outlives the driver, so it must be put back for whatever runs next.
HeadlessDriver::~HeadlessDriver() { UseRealClock(); }

unsigned HeadlessDriver::State() const
{
    unsigned st = 0;
    if (mods_ & ModShift) st |= backend::StateShift;
    if (mods_ & ModCtrl) st |= backend::StateControl;
    if (mods_ & ModAlt) st |= backend::StateAlt;
    // Button n is held as bit n - 1, so the right button is 4. Wheel buttons 4 and 5 are never
    // recorded as held.
    if (buttons_ & 1) st |= backend::StateButton1;
    if (buttons_ & 2) st |= backend::StateButton2;
    if (buttons_ & 4) st |= backend::StateButton3;
    return st;
}

void HeadlessDriver::Send(int type, int button, UINT vk, const std::string& text)
{
    if (!backend_)
        return;
    backend::Event ev;
    ev.type = backend::EventType(type);
    ev.x = pos_.x;
    ev.y = pos_.y;
    ev.state = State();
    ev.button = button;
    // Pointer events pass 0 here and leave the key fields at their defaults.
    if (vk) {
        ev.keysym = KeysymOfVirtualKey(vk);
        // Keeps the code within 8 to 255, the range X allows. Clearing bit 3 makes keys share
        // codes: 'A' (0x41) and 'I' (0x49) both give 73, so the keycode alone doesn't identify a
        // key.
        ev.keycode = 8 + (vk & 0xF7);
        ev.text = text;
    }
    backend_->Inject(ev);
}

void HeadlessDriver::MoveTo(int x, int y)
{
    pos_ = POINT{x, y};
    Send(int(backend::EventType::MouseMove), 0, 0, {});
}

void HeadlessDriver::MoveTo(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    MoveTo(p.x, p.y);
}

void HeadlessDriver::Press(int button)
{
    // Sent before the bit is set, because X reports the state from just before an event: a left
    // press doesn't list button 1 as held, while its release does.
    Send(int(backend::EventType::ButtonDown), button, 0, {});
    if (button == 1) buttons_ |= 1;
    if (button == 2) buttons_ |= 2;
    if (button == 3) buttons_ |= 4;
}

void HeadlessDriver::Release(int button)
{
    Send(int(backend::EventType::ButtonUp), button, 0, {});
    if (button == 1) buttons_ &= ~1u;
    if (button == 2) buttons_ &= ~2u;
    if (button == 3) buttons_ &= ~4u;
}

void HeadlessDriver::Click(HWND hwnd, int x, int y, int button)
{
    MoveTo(hwnd, x, y);
    Press(button);
    Release(button);
}

void HeadlessDriver::DoubleClick(HWND hwnd, int x, int y, int button)
{
    Click(hwnd, x, y, button);
    // No move and no clock step come between the two presses, so they share one position and one
    // time and fall within the double-click limits.
    Press(button);
    Release(button);
}

void HeadlessDriver::Wheel(int notches)
{
    // Each notch is a press and release: Wheel(-3) sends button 5 three times. Zero sends nothing,
    // as the loop doesn't run.
    int b = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        Press(b);
        Release(b);
    }
}

void HeadlessDriver::KeyDown(UINT vk)
{
    // Uses the modifiers held before this key, which are updated only after the event is sent.
    // Left, right and generic variants share one bit, so releasing either Shift clears it.
    char c = CharFor(vk, mods_ & ModShift, mods_ & ModCtrl);
    Send(int(backend::EventType::KeyDown), 0, vk, c ? std::string(1, c) : std::string());
    if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) mods_ |= ModShift;
    if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) mods_ |= ModCtrl;
    if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) mods_ |= ModAlt;
}

void HeadlessDriver::KeyUp(UINT vk)
{
    Send(int(backend::EventType::KeyUp), 0, vk, {});
    if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) mods_ &= ~ModShift;
    if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) mods_ &= ~ModCtrl;
    if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) mods_ &= ~ModAlt;
}

void HeadlessDriver::PressKey(UINT vk, UINT mods)
{
    // Modifiers go up in reverse order. PressKey('C', ModCtrl) sends Ctrl down, C down with
    // character 3, C up, Ctrl up. A modifier the caller already held is released too, unlike in
    // Type.
    if (mods & ModCtrl) KeyDown(VK_CONTROL);
    if (mods & ModAlt) KeyDown(VK_MENU);
    if (mods & ModShift) KeyDown(VK_SHIFT);
    KeyDown(vk);
    KeyUp(vk);
    if (mods & ModShift) KeyUp(VK_SHIFT);
    if (mods & ModAlt) KeyUp(VK_MENU);
    if (mods & ModCtrl) KeyUp(VK_CONTROL);
}

void HeadlessDriver::Type(const std::string& text)
{
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        UINT vk = 0;
        bool shift = false;
        if (c >= 'a' && c <= 'z') {
            vk = c - 32;
        } else if (c >= 'A' && c <= 'Z') {
            vk = c;
            shift = true;
        } else if (c >= '0' && c <= '9') {
            vk = c;
        } else if (c == ' ') {
            vk = VK_SPACE;
        } else if (c == '\n' || c == '\r') {
            vk = VK_RETURN;
        } else if (c == '\t') {
            vk = VK_TAB;
        } else if (const char* p = std::strchr(kShifted, ch); p && c) {
            // The reverse lookup: '!' is at index 0 and leads to the key of '1'. strchr also finds
            // the terminator for a zero byte, which the test of c excludes.
            vk = VirtualKeyOfKeysym(unsigned(static_cast<unsigned char>(kUnshifted[p - kShifted])));
            shift = true;
        } else if (c >= 0x20 && c < 0x7f) {
            vk = VirtualKeyOfKeysym(c);
        }
        if (!vk) {
            // A character without a key (accented letters): text alone.
            backend::Event ev;
            ev.type = backend::EventType::KeyDown;
            ev.x = pos_.x;
            ev.y = pos_.y;
            // The byte serves as its own keysym, as X defines for Latin-1: 0xE9 is an accented e.
            // No key release follows.
            ev.keysym = c;
            ev.text = std::string(1, ch);
            if (backend_)
                backend_->Inject(ev);
            continue;
        }
        // Shift held by the caller is neither pressed again nor released, so it is still down
        // afterwards, and a small letter typed meanwhile comes out as a capital.
        bool had = mods_ & ModShift;
        if (shift && !had)
            KeyDown(VK_SHIFT);
        KeyDown(vk);
        KeyUp(vk);
        if (shift && !had)
            KeyUp(VK_SHIFT);
    }
}

void HeadlessDriver::CloseRequest(HWND topLevel)
{
    if (!backend_)
        return;
    backend::Event ev;
    ev.type = backend::EventType::Close;
    ev.window = NativeWindow(topLevel);
    backend_->Inject(ev);
}

void HeadlessDriver::QueryEndSession()
{
    if (!backend_)
        return;
    backend::Event ev;
    ev.type = backend::EventType::SessionQueryEnd;
    backend_->Inject(ev);
}

void HeadlessDriver::Advance(std::uint64_t ms) { AdvanceClock(ms); }

int HeadlessDriver::Pump()
{
    int n = 0;
    MSG m;
    // PeekMessage returns false on an empty queue where GetMessage would wait, so a test can't
    // hang here.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit message is neither dispatched nor counted, and the flag stays set for the
            // driver's life. Messages still queued are left for a later Pump.
            quit_ = true;
            break;
        }
        // Must come before dispatch: it turns key messages into character messages, which this
        // same loop then fetches and counts.
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++n;
    }
    return n;
}

bool HeadlessDriver::SaveWindow(HWND topLevel, const std::string& pngPath, std::string* error)
{
    gdi::Surface* s = WindowSurface(topLevel);
    if (!s) {
        if (error)
            *error = "not a top-level window";
        return false;
    }
    return gdi::WritePng(*s, pngPath, error);
}

std::uint32_t HeadlessDriver::ScreenPixel(int x, int y) const { return ScreenPixelAt(x, y); }

bool HeadlessDriver::SaveScreen(const std::string& pngPath, std::string* error)
{
    return gdi::WritePng(*ComposedScreen(), pngPath, error);
}

}  // namespace user
