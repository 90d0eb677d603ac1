// Notification-area icons (Shell_NotifyIcon): an icon with a tool tip in the tray of
// the desktop, whose mouse input comes back to a window as its callback message with
// wParam = the icon's identifier and lParam = WM_MOUSEMOVE, WM_xBUTTONDOWN/UP/DBLCLK.
//
// The backend docks the icon into a tray host; an add fails (FALSE) while none
// exists, and an added icon docks again by itself when its host is replaced. The
// picture is the icon drawn at the size the tray gives. Hovering shows the tip in a
// small popup. An icon goes with its window.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/winapi/user/user.h"

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATA {
    DWORD cbSize = sizeof(NOTIFYICONDATA);
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;   // copied by the shell
    char szTip[64] = {};     // zero-terminated
};

// NIM_ADD: FALSE when the window is not valid, the (hWnd, uID) pair is already added
// or no tray host can take the icon. NIM_MODIFY updates what uFlags names and shows it
// at once. NIM_DELETE removes it. FALSE for an unknown icon.
BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);

namespace user {

// For tests and tools: the backend's id of an added icon (0 if unknown), its tip, and
// the tip popup window while it is shown.
std::uint64_t TrayIconNative(HWND hwnd, UINT id);
std::string TrayIconTip(HWND hwnd, UINT id);
HWND TrayTipWindow();
// The hover time before the tip shows, in ms of the message clock.
inline constexpr UINT kTrayTipDelay = 500;

}  // namespace user
