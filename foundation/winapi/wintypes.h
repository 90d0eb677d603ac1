// Basic types of the Windows-style API: integers, handles, geometry and colours.
// Every other winapi header includes this one. Names follow the Windows API; the
// values are our own, chosen to match what callers of that API expect.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/pixels/geometry.h"

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Handles are opaque pointers to distinct incomplete types, so that passing a pen
// where a brush is wanted does not compile. HGDIOBJ accepts any GDI handle.
#define VN_DECLARE_HANDLE(name) \
    struct name##__;            \
    using name = name##__*
VN_DECLARE_HANDLE(HDC);
VN_DECLARE_HANDLE(HBITMAP);
VN_DECLARE_HANDLE(HRGN);
VN_DECLARE_HANDLE(HPEN);
VN_DECLARE_HANDLE(HBRUSH);
VN_DECLARE_HANDLE(HFONT);
VN_DECLARE_HANDLE(HPALETTE);
VN_DECLARE_HANDLE(HWND);
VN_DECLARE_HANDLE(HICON);
VN_DECLARE_HANDLE(HINSTANCE);
VN_DECLARE_HANDLE(HMENU);
#undef VN_DECLARE_HANDLE
using HGDIOBJ = void*;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HANDLE = void*;

using LPRECT = RECT*;
using LPPOINT = POINT*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) { return LONG(DWORD(lo) | (DWORD(hi) << 16)); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(DWORD(MAKELONG(lo, hi))); }
// A 64-bit result saturated to the int range.
constexpr int SatInt(long long v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}
// A coordinate plus an offset or a size, saturated to the int range: positions near
// 2^31 meet without overflow.
constexpr int SatAdd(long long a, long long b)
{
    return SatInt(a + b);
}

// Signed coordinates packed in an LPARAM, as mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return int(std::int16_t(LOWORD(std::uintptr_t(lp)))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return int(std::int16_t(HIWORD(std::uintptr_t(lp)))); }
