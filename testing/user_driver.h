// Synthetic input for tests on the headless backend: pointer moves, button presses,
// clicks, keys and typed text with modifier state, the message clock, and screenshots.
// Input goes through the same path as screen input; Pump() lets the loop handle it.
#pragma once

#include <string>

#include "foundation/winapi/user/user.h"

namespace backend {
class HeadlessBackend;
}

namespace user {

inline constexpr UINT ModShift = 1;
inline constexpr UINT ModCtrl = 2;
inline constexpr UINT ModAlt = 4;

class HeadlessDriver {
public:
    // Switches to the headless backend (if no window exists yet) and a manual clock;
    // the real clock comes back when the driver goes.
    HeadlessDriver();
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // False when another backend is in use (windows existed before the driver).
    bool Ok() const { return backend_ != nullptr; }
    backend::HeadlessBackend* Backend() const { return backend_; }

    // Pointer, in screen coordinates or in the client coordinates of a window.
    void MoveTo(int x, int y);
    void MoveTo(HWND hwnd, int x, int y);
    // Buttons 1 left, 2 middle, 3 right; 4 and 5 turn the wheel up and down.
    void Press(int button = 1);
    void Release(int button = 1);
    void Click(HWND hwnd, int x, int y, int button = 1);
    void DoubleClick(HWND hwnd, int x, int y, int button = 1);
    void Wheel(int notches);   // > 0 away from the user

    // Keys by virtual-key code; modifiers are pressed around the key.
    void KeyDown(UINT vk);
    void KeyUp(UINT vk);
    void PressKey(UINT vk, UINT mods = 0);
    // Types cp1252 text, with Shift for capitals and shifted symbols.
    void Type(const std::string& text);

    // The screen's window manager: close button, iconify, session end.
    void CloseRequest(HWND topLevel);
    void QueryEndSession();

    // Moves the message clock (double clicks, timers).
    void Advance(std::uint64_t ms);
    // Runs the loop until nothing is left to do (posted, paint, due timers); returns the
    // number of messages dispatched. Stops at WM_QUIT, which stays noted in quit().
    int Pump();
    bool QuitSeen() const { return quit_; }

    // Copies of what is on the screen.
    bool SaveWindow(HWND topLevel, const std::string& pngPath, std::string* error = nullptr);
    bool SaveScreen(const std::string& pngPath, std::string* error = nullptr);
    // Screen pixel 0x00RRGGBB: the top-level windows over the screen surface.
    std::uint32_t ScreenPixel(int x, int y) const;

private:
    void Send(int type, int button, UINT vk, const std::string& text);
    unsigned State() const;

    backend::HeadlessBackend* backend_ = nullptr;
    POINT pos_{};
    unsigned buttons_ = 0;
    UINT mods_ = 0;
    bool quit_ = false;
};

}  // namespace user
