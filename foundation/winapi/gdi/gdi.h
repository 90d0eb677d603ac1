// The drawing half of the Windows-style API: device contexts, bitmaps, blits, pens,
// brushes, shapes, regions, clipping, device capabilities and rectangle helpers.
// Text and fonts are in text.h, image codecs in image.h, colours in colors.h.
//
// Sections:
//   1. Constants (objects, pens, brushes, ROP2/ROP3, modes, regions, caps, edges, text align)
//   2. Structures (BITMAP, BITMAPINFO, LOGPEN, LOGBRUSH)
//   3. Device contexts and objects
//   4. Bitmaps and pixels
//   5. Blits
//   6. Pens and brushes
//   7. Lines and shapes
//   8. Regions
//   9. Clipping
//  10. Helpers (MulDiv, rectangles)
//
// Pixel rules (end points, null pen, arc direction, pen alignment) are written down in
// docs/pixel-contract.md.
#pragma once

#include <cstdint>

#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/wintypes.h"

// ---------------------------------------------------------------------------
// 1. Constants
// ---------------------------------------------------------------------------

// Failure value of calls returning a region type or an int count.
inline constexpr int GDI_ERROR = -1;
inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(std::intptr_t(-1));

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;
inline constexpr int DC_BRUSH = 18;
inline constexpr int DC_PEN = 19;

// Object types (GetObjectType, GetCurrentObject).
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_DC = 3;
inline constexpr UINT OBJ_PAL = 5;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
inline constexpr UINT OBJ_REGION = 8;
inline constexpr UINT OBJ_MEMDC = 10;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_STYLE_MASK = 0x0F;

// Brush styles and hatches.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Binary raster operations (SetROP2).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Ternary raster operations (BitBlt, StretchBlt, PatBlt). Bits 16-23 are the truth
// table over pattern (0xF0), source (0xCC) and destination (0xAA); any code works.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes, fill modes, stretch modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Region types and combine modes.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// GetDeviceCaps indices and values.
inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int COLORRES = 108;
inline constexpr int DESKTOPVERTRES = 117;
inline constexpr int DESKTOPHORZRES = 118;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int RC_BITBLT = 1;
inline constexpr int RC_BITMAP64 = 8;
inline constexpr int RC_DI_BITMAP = 0x80;
inline constexpr int RC_DIBTODEV = 0x200;
inline constexpr int RC_STRETCHBLT = 0x800;

// DIBs.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// DrawEdge.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT BDR_OUTER = 0x0003;
inline constexpr UINT BDR_INNER = 0x000C;
inline constexpr UINT BDR_RAISED = 0x0005;
inline constexpr UINT BDR_SUNKEN = 0x000A;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr UINT BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_DIAGONAL = 0x0010;
inline constexpr UINT BF_DIAGONAL_ENDTOPRIGHT = BF_DIAGONAL | BF_TOP | BF_RIGHT;
inline constexpr UINT BF_DIAGONAL_ENDTOPLEFT = BF_DIAGONAL | BF_TOP | BF_LEFT;
inline constexpr UINT BF_DIAGONAL_ENDBOTTOMLEFT = BF_DIAGONAL | BF_BOTTOM | BF_LEFT;
inline constexpr UINT BF_DIAGONAL_ENDBOTTOMRIGHT = BF_DIAGONAL | BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_MIDDLE = 0x0800;
inline constexpr UINT BF_SOFT = 0x1000;
inline constexpr UINT BF_ADJUST = 0x2000;
inline constexpr UINT BF_FLAT = 0x4000;
inline constexpr UINT BF_MONO = 0x8000;

// Text alignment (SetTextAlign; text.h draws by it).
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT TA_RTLREADING = 256;
inline constexpr UINT TA_MASK = TA_BASELINE + TA_CENTER + TA_UPDATECP + TA_RTLREADING;
inline constexpr UINT GDI_TA_ERROR = 0xFFFFFFFFu;   // SetTextAlign failure (GDI_ERROR)

// ---------------------------------------------------------------------------
// 2. Structures
// ---------------------------------------------------------------------------

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;   // positive: bottom-up rows; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth{};
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;
};

// ---------------------------------------------------------------------------
// 3. Device contexts and objects
// ---------------------------------------------------------------------------

// A memory DC with a 1 x 1 monochrome bitmap selected, like the Windows one: select a
// bitmap before drawing. hdc may be null (compatible with the screen) or any DC.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Returns the previous object of that kind; for a region, the region type (a copy is
// selected as clip). NULL (HGDI_ERROR for regions) on failure.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// Fails (FALSE) for stock objects, invalid handles and bitmaps selected into a DC.
BOOL DeleteObject(HGDIOBJ h);
HGDIOBJ GetStockObject(int i);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
DWORD GetObjectType(HGDIOBJ h);
int GetObject(HGDIOBJ h, int cb, LPVOID buf);
int SaveDC(HDC hdc);                      // the new save depth, 0 on failure
BOOL RestoreDC(HDC hdc, int saved);       // saved > 0: that depth; < 0: relative

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* p);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetBrushOrgEx(HDC hdc, POINT* p);
COLORREF SetBkColor(HDC hdc, COLORREF c);      // CLR_INVALID on failure
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);              // previous mode, 0 on failure
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);        // GDI_TA_ERROR on failure
UINT GetTextAlign(HDC hdc);
int SetROP2(HDC hdc, int rop2);                // previous mode, 0 on failure
int GetROP2(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
COLORREF SetDCBrushColor(HDC hdc, COLORREF c);
COLORREF SetDCPenColor(HDC hdc, COLORREF c);
BOOL GetCurrentPositionEx(HDC hdc, POINT* p);
int GetDeviceCaps(HDC hdc, int index);

// ---------------------------------------------------------------------------
// 4. Bitmaps and pixels
// ---------------------------------------------------------------------------

namespace gdi {
// The pixel budget of one surface: a bitmap, the pixels of a top-level window or a
// decoded image holds at most 2^25 pixels (128 MiB); larger requests fail before
// anything is allocated (docs/pixel-contract.md).
inline constexpr long long kMaxSurfacePixels = 1LL << 25;
}  // namespace gdi

// planes must be 1; bitsPerPixel 1 gives a monochrome bitmap, 24 or 32 a colour one.
// bits, when given, holds rows of WORD-aligned width (as Windows reads them), top-down.
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits);
// Colour when hdc shows the screen or a colour bitmap; monochrome when hdc is a memory DC
// with a monochrome bitmap selected (a fresh memory DC, for instance).
HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h);
// 1, 4, 8, 16 (5-5-5) and 32 bpp. At 32 bpp *bits receives the pixel memory (bottom-up
// when biHeight > 0). The lower depths keep their pixels at that depth (indexed: the
// colour table of biClrUsed entries, or 2^bpp when 0, following the header as in a
// packed DIB); every drawing call maps what it paints to the nearest table colour or to
// 5-5-5. Their memory is not the caller's to see: *bits is null, and pixels move
// through GetDIBits / SetDIBits. A new DIB section holds index 0 (or black).
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits,
                         HANDLE section, DWORD offset);
// The colour table of the indexed DIB section selected into a memory DC: copies up to
// entries colours from start into colors (may be null to count) and returns how many.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT entries, RGBQUAD* colors);
// 1, 24 and 32 bpp in the layout of bmi (rows DWORD-aligned, bottom-up when biHeight > 0).
// GetDIBits with bits null fills in biSizeImage and returns the height.
int GetDIBits(HDC hdc, HBITMAP bm, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bm, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* bmi, UINT usage);
BOOL GetBitmapDimensionEx(HBITMAP bm, SIZE* size);

COLORREF GetPixel(HDC hdc, int x, int y);                  // CLR_INVALID outside or clipped
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c);      // the colour set, or CLR_INVALID
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF c);

// ---------------------------------------------------------------------------
// 5. Blits
// ---------------------------------------------------------------------------

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// Negative extents mirror: an extent e < 0 from origin o covers o, o - 1, ..., o + e + 1.
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);

// ---------------------------------------------------------------------------
// 6. Pens and brushes
// ---------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF c);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF c);
HBRUSH CreateHatchBrush(int hatch, COLORREF c);
HBRUSH CreatePatternBrush(HBITMAP bm);   // the bitmap is copied; it may be deleted after
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);

// ---------------------------------------------------------------------------
// 7. Lines and shapes
// ---------------------------------------------------------------------------

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* pts, int n);
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD n);
BOOL Polygon(HDC hdc, const POINT* pts, int n);
BOOL PolyPolygon(HDC hdc, const POINT* pts, const int* counts, int polys);
BOOL Rectangle(HDC hdc, int l, int t, int r, int b);
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h);
BOOL Ellipse(HDC hdc, int l, int t, int r, int b);
BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye);

int FillRect(HDC hdc, const RECT* rc, HBRUSH br);   // br may also be (HBRUSH)(COLOR_x + 1)
int FrameRect(HDC hdc, const RECT* rc, HBRUSH br);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags);

// ---------------------------------------------------------------------------
// 8. Regions (coordinates as given; regions selected as clip are device coordinates)
// ---------------------------------------------------------------------------

HRGN CreateRectRgn(int l, int t, int r, int b);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateEllipticRgn(int l, int t, int r, int b);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode);
HRGN CreatePolyPolygonRgn(const POINT* pts, const int* counts, int polys, int mode);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);   // region type or ERROR
// A region from a list of rectangles (the union of them, in any order, overlapping or
// not) in one step: RGNDATA's header, then rdh.nCount RECTs in Buffer. count is the
// size in bytes of all that; transforms are not supported (xf must be null).
struct XFORM;
struct RGNDATAHEADER {
    DWORD dwSize;     // sizeof(RGNDATAHEADER)
    DWORD iType;      // RDH_RECTANGLES
    DWORD nCount;     // number of rectangles
    DWORD nRgnSize;   // size of the buffer (may be 0)
    RECT rcBound;     // not trusted: the bounds are computed
};
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];
};
constexpr DWORD RDH_RECTANGLES = 1;
HRGN ExtCreateRegion(const XFORM* xf, DWORD count, const RGNDATA* data);   // nullptr on bad data
int OffsetRgn(HRGN h, int dx, int dy);
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b);
BOOL PtInRegion(HRGN h, int x, int y);
BOOL RectInRegion(HRGN h, const RECT* rc);
int GetRgnBox(HRGN h, RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN h, HBRUSH br);
BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH br, int w, int hgt);
BOOL PaintRgn(HDC hdc, HRGN h);
BOOL InvertRgn(HDC hdc, HRGN h);

// ---------------------------------------------------------------------------
// 9. Clipping (device coordinates)
// ---------------------------------------------------------------------------

int SelectClipRgn(HDC hdc, HRGN h);             // h null removes the clip
int ExtSelectClipRgn(HDC hdc, HRGN h, int mode);
int IntersectClipRect(HDC hdc, int l, int t, int r, int b);   // logical coordinates
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipBox(HDC hdc, RECT* rc);             // logical coordinates
int GetClipRgn(HDC hdc, HRGN h);               // 1 copied, 0 no clip, -1 error
BOOL PtVisible(HDC hdc, int x, int y);
BOOL RectVisible(HDC hdc, const RECT* rc);

// ---------------------------------------------------------------------------
// 10. Helpers
// ---------------------------------------------------------------------------

// a * b / c in 64 bits, rounded to nearest (halves away from zero); -1 when c is 0 or
// the result does not fit.
int MulDiv(int a, int b, int c);
BOOL SetRect(RECT* rc, int l, int t, int r, int b);
BOOL SetRectEmpty(RECT* rc);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL OffsetRect(RECT* rc, int dx, int dy);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);   // FALSE and empty when disjoint
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rc, POINT p);
BOOL IsRectEmpty(const RECT* rc);
BOOL EqualRect(const RECT* a, const RECT* b);
