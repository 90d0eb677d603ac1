// Fonts and text of the Windows-style API: logical fonts, text output, DrawText
// layout, measuring and font enumeration. Strings are 8-bit Windows-1252 text.
// Fonts are found through the library's own fontconfig file and drawn with FreeType;
// see foundation/winapi/text/fonts/fonts.conf for the face names it resolves.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/wintypes.h"

// ---------------------------------------------------------------------------
// Logical fonts
// ---------------------------------------------------------------------------

inline constexpr int LF_FACESIZE = 32;
inline constexpr int LF_FULLFACESIZE = 64;

struct LOGFONT {
    LONG lfHeight = 0; // < 0: character height (em) in pixels; > 0: cell height
    LONG lfWidth = 0; // average character width; 0 = natural
    LONG lfEscapement = 0; // tenths of a degree, counter-clockwise, modulo 3600
    // Kept but not applied: glyphs turn with the escapement, as in the compatible
    // graphics mode. Raster faces do not turn; OUT_TT_ONLY_PRECIS gets a TrueType one.
    LONG lfOrientation = 0;
    LONG lfWeight = 0; // FW_*
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;
using LPLOGFONT = LOGFONT*;
static_assert(sizeof(LOGFONT) == 60, "LOGFONT has the Windows layout");

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_EXTRALIGHT = 200;
inline constexpr LONG FW_ULTRALIGHT = 200;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_REGULAR = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_DEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_EXTRABOLD = 800;
inline constexpr LONG FW_ULTRABOLD = 800;
inline constexpr LONG FW_HEAVY = 900;
inline constexpr LONG FW_BLACK = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE MAC_CHARSET = 77;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;
inline constexpr BYTE HANGUL_CHARSET = 129;
inline constexpr BYTE GB2312_CHARSET = 134;
inline constexpr BYTE CHINESEBIG5_CHARSET = 136;
inline constexpr BYTE GREEK_CHARSET = 161;
inline constexpr BYTE TURKISH_CHARSET = 162;
inline constexpr BYTE HEBREW_CHARSET = 177;
inline constexpr BYTE ARABIC_CHARSET = 178;
inline constexpr BYTE BALTIC_CHARSET = 186;
inline constexpr BYTE RUSSIAN_CHARSET = 204;
inline constexpr BYTE THAI_CHARSET = 222;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;
inline constexpr BYTE OEM_CHARSET = 255;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_STRING_PRECIS = 1;
inline constexpr BYTE OUT_CHARACTER_PRECIS = 2;
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE OUT_DEVICE_PRECIS = 5;
inline constexpr BYTE OUT_RASTER_PRECIS = 6;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE OUT_OUTLINE_PRECIS = 8;
inline constexpr BYTE OUT_SCREEN_OUTLINE_PRECIS = 9;
inline constexpr BYTE OUT_PS_ONLY_PRECIS = 10;

inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE CLIP_LH_ANGLES = 0x10;

// Default and NONANTIALIASED render monochrome (the classic aliased look);
// ANTIALIASED and CLEARTYPE render grey coverage blended with the text colour.
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;
inline constexpr BYTE CLEARTYPE_NATURAL_QUALITY = 6;

inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

// ---------------------------------------------------------------------------
// Text metrics
// ---------------------------------------------------------------------------

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRICA = TEXTMETRIC;

// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a VARIABLE pitch font, as in
// the Windows API.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;
inline constexpr BYTE TMPF_DEVICE = 0x08;

// ---------------------------------------------------------------------------
// Creating fonts
// ---------------------------------------------------------------------------

HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
    DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
// GetObject(hfont, sizeof(LOGFONT), &lf) returns the logical font (gdi.h).

// The face name of the DC's font as it was resolved (e.g. "Liberation Sans" for
// "Arial"); returns the length copied, or the size needed when name is null.
int GetTextFace(HDC hdc, int count, LPSTR name);

// ---------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------

// Text output follows the DC's SetTextAlign flags (TA_*, gdi.h), colours and
// background mode.

// Extra space added after every character by text output and measuring.
int SetTextCharacterExtra(HDC hdc, int extra); // returns the previous value
int GetTextCharacterExtra(HDC hdc);

BOOL TextOut(HDC hdc, int x, int y, LPCSTR str, int count);

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// dx, when given, holds the advance of each character in logical units.
BOOL ExtTextOut(
    HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR str, UINT count, const int* dx);

// Tab stops are pixel positions from tabOrigin; with no stops a tab advances to the
// next multiple of 8 average character widths, with one stop to multiples of it.
// Returns the extent: width in the low word, height in the high word.
LONG TabbedTextOut(
    HDC hdc, int x, int y, LPCSTR str, int count, int tabCount, const int* tabStops, int tabOrigin);

// DrawText format flags.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;

// Draws text formatted in rect (count -1: zero-terminated). "&" underlines the next
// character and "&&" draws one "&" unless DT_NOPREFIX. DT_TABSTOP takes the number
// of average character widths per tab from bits 8-15 of format. DT_VCENTER and
// DT_BOTTOM apply only with DT_SINGLELINE. Output is clipped to rect unless
// DT_NOCLIP; DT_CALCRECT only measures, setting rect's right and bottom.
// Returns the height of the text (with DT_VCENTER or DT_BOTTOM the offset from
// rect->top to the bottom of the drawn text), 0 on failure.
int DrawText(HDC hdc, LPCSTR str, int count, RECT* rect, UINT format);

// ---------------------------------------------------------------------------
// Measuring
// ---------------------------------------------------------------------------

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR str, int count, SIZE* size);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
// Width in the low word, height in the high word; 0 on failure.
DWORD GetTabbedTextExtent(HDC hdc, LPCSTR str, int count, int tabCount, const int* tabStops);
// Advance widths of the characters first..last (inclusive) into widths.
BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths);

// ---------------------------------------------------------------------------
// Enumeration
// ---------------------------------------------------------------------------

struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    char elfFullName[LF_FULLFACESIZE] = {};
    char elfStyle[LF_FACESIZE] = {};
    char elfScript[LF_FACESIZE] = {};
};

struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags = 0;
    UINT ntmSizeEM = 0;
    UINT ntmCellHeight = 0;
    UINT ntmAvgWidth = 0;
};

struct FONTSIGNATURE {
    DWORD fsUsb[4] = {};
    DWORD fsCsb[2] = {};
};

struct NEWTEXTMETRICEX {
    NEWTEXTMETRIC ntmTm;
    FONTSIGNATURE ntmFontSig;
};

inline constexpr DWORD RASTER_FONTTYPE = 0x0001;
inline constexpr DWORD DEVICE_FONTTYPE = 0x0002;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

inline constexpr DWORD NTM_REGULAR = 0x00000040;
inline constexpr DWORD NTM_BOLD = 0x00000020;
inline constexpr DWORD NTM_ITALIC = 0x00000001;

// The callback receives an ENUMLOGFONTEX and a NEWTEXTMETRICEX behind the LOGFONT and
// TEXTMETRIC pointers; returning 0 stops the enumeration.
using FONTENUMPROC
    = int (*)(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD fontType, LPARAM lParam);

// Enumerates the installed fonts: one call per family and character set when
// lf->lfFaceName is empty, one call per style of that family otherwise. lfCharSet
// DEFAULT_CHARSET takes every character set. Returns the last callback result
// (1 when nothing was enumerated).
int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD flags);
// The older forms: every character set, families (face null or empty) or the styles
// of one face. Raster faces are listed once per style, not once per size.
int EnumFontFamilies(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lParam);
int EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC proc, LPARAM lParam);

namespace gdi {
// Loads the font configuration now (it is otherwise loaded on the first text call).
// False, with the reason in *why, when text calls would fail and draw nothing: programs
// say so and stop rather than show windows without text.
bool FontsReady(std::string* why = nullptr);
// Reads the installed fonts again when a font folder or the configuration changed
// since they were read (fonts installed or removed); true when it did.
bool RefreshFonts();
// Counts the font lists read: 1 for the first, one more after every change that
// RefreshFonts found. Lists built from the fonts compare it to know when to rebuild.
std::uint64_t FontGeneration();
}  // namespace gdi
