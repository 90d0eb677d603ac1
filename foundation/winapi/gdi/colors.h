// Colours: TColor and its named constants, the system colour indices and the one fixed
// table of the classic "Windows Standard" scheme they resolve through.
#pragma once

#include <cstdint>

#include "foundation/winapi/wintypes.h"

// 0x00BBGGRR for a plain colour; 0x80000000 | COLOR_x for a system colour. Signed, so
// that system colours are negative and "Color < 0" tells them apart.
using TColor = std::int32_t;

// System colour indices.
inline constexpr int COLOR_SCROLLBAR = 0;
// Each index is also a row number in the scheme table in colors.cpp, so the two must stay in step.
// Changing a number here without moving its row would silently give another element's colour.
inline constexpr int COLOR_BACKGROUND = 1;
// A second name for the same index, so both names resolve to the same table row and the same
// cached brush.
inline constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
// The numbering jumps from 24 to 26. Index 25 still has a row in the table, and closing the gap
// would shift the later colours by one row.
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;
// Used as the array size and as the exclusive upper bound in GetSysColor and GetSysColorBrush, so
// it has to be one more than the highest index.
inline constexpr int COLOR_COUNT = 31;   // indices 0 .. 30 (25 is unused and black)

// Named colours.
inline constexpr TColor clBlack = 0x000000;
// Red sits in the low byte, the reverse of the usual web notation: 0x000080 is red 128, while
// 0x800000 below is blue 128.
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
// Same value as clSilver, and clDkGray equals clGray. clDkGray is 128 per channel, which matches
// the stock GRAY_BRUSH, not DKGRAY_BRUSH with its 64.
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;
// Read from the low byte up, this is red 192, green 220, blue 192; clSkyBlue is red 166, green
// 202, blue 240.
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// A marker, not a colour: its top byte is not zero, so no plain 0x00BBGGRR value can equal it. It
// is positive, so ColorToRGB returns it unchanged, and code that paints must test for it first.
inline constexpr TColor clNone = 0x1FFFFFFF;
// Also a positive marker that ColorToRGB passes through as is.
inline constexpr TColor clDefault = 0x20000000;

// System colours.
constexpr TColor SysColor(int index) { return TColor(0x80000000u | std::uint32_t(index)); }
// Index 0 still gives a negative value, 0x80000000, so it stays distinct from clBlack, which is 0.
inline constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
inline constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
inline constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
inline constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
inline constexpr TColor clMenu = SysColor(COLOR_MENU);
inline constexpr TColor clWindow = SysColor(COLOR_WINDOW);
inline constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
inline constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
inline constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
inline constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
inline constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
inline constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
inline constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
inline constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
inline constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
// Worked through: COLOR_BTNFACE is 15, so this is 0x8000000F. ColorToRGB sees a negative number,
// takes the low byte 15 and returns that row of the table, 0xC0C0C0.
inline constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
inline constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
inline constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
inline constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
inline constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
inline constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
inline constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
inline constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
inline constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
// Resolves to RGB(0, 0, 255), stored as 0xFF0000 and so equal to clBlue once it has gone through
// ColorToRGB; before that the two compare as different.
inline constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
inline constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
inline constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
inline constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
// The highest index, 30, fits easily in the low byte that ColorToRGB keeps; an index above 255
// would be cut to another one.
inline constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);

// The classic scheme's colour (0x00BBGGRR) for index; 0 for an unknown index.
DWORD GetSysColor(int index);
// A stock solid brush of that colour (DeleteObject ignores it); NULL for an unknown index.
HBRUSH GetSysColorBrush(int index);
// A system colour resolved through GetSysColor (by its low byte); anything else as is.
std::int32_t ColorToRGB(TColor c);
