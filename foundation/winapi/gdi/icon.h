// Icons of the Windows-style API: HICON objects made of an AND mask and a colour
// (XOR) image, and their drawing.
//
// Drawing an icon combines it with what is under it, pixel by pixel:
//   result = (destination AND mask) XOR image
// so a mask bit 1 with a black image pixel leaves the destination, a mask bit 0 puts
// the image pixel, and a mask bit 1 with a coloured image pixel inverts those bits of
// the destination. A monochrome icon has no colour bitmap: its mask bitmap is twice
// the icon's height, the AND mask on top and the XOR image below.
#pragma once

#include "foundation/winapi/wintypes.h"

struct ICONINFO {
    BOOL fIcon = TRUE; // TRUE: icon (hot spot in the centre); FALSE: cursor
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr; // monochrome
    HBITMAP hbmColor = nullptr; // may be null: monochrome icon
};
using PICONINFO = ICONINFO*;

// DrawIconEx flags.
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_COMPAT = 0x0004;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;
inline constexpr UINT DI_NOMIRROR = 0x0010;

// The default icon size DrawIcon and DI_DEFAULTSIZE draw at (SM_CXICON, SM_CYICON).
inline constexpr int ICON_DEFAULT_SIZE = 32;

// Makes an icon from copies of the bitmaps (the caller keeps and frees its own).
// NULL when the mask is missing or not monochrome, or the sizes disagree.
HICON CreateIconIndirect(const ICONINFO* info);
// Makes a w x h icon from 1-bit rows (WORD-aligned, top-down, 1 = set): andBits is the
// mask; xorBits is a 1-bit image when bitsPixel is 1, or 32-bit 0x00RRGGBB pixels when
// bitsPixel is 32.
HICON CreateIcon(HINSTANCE inst, int w, int h, BYTE planes, BYTE bitsPixel, const BYTE* andBits,
    const BYTE* xorBits);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
// Fills info with new copies of the icon's bitmaps, which the caller must delete.
BOOL GetIconInfo(HICON icon, ICONINFO* info);

// Draws the icon at (x, y) at the default icon size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Draws the icon stretched to cx x cy (0: the icon's own size, or the default size with
// DI_DEFAULTSIZE). DI_MASK alone copies the mask, DI_IMAGE alone copies the image,
// DI_NORMAL combines both as above. With a brush the icon is first drawn over a
// cx x cy area filled with it, off-screen, and that area copied at once.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step,
    HBRUSH flickerFreeBrush, UINT flags);

namespace gdi {
// Width and height of the icon; FALSE for an invalid handle.
BOOL GetIconSize(HICON icon, SIZE* size);
} // namespace gdi
