// System metrics, the work area, dialog base units and the beep.
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user_internal.h"

using namespace user::detail;

namespace {

// GetDeviceCaps reports the screen of the backend in use (none chosen yet: the
// headless screen, without choosing one).
void BackendScreenSize(SIZE* size)
{
    if (S().backend)
        *size = S().backend->ScreenSize();
}
[[maybe_unused]] const bool g_screenSizeInstalled = (gdi::SetScreenSizeProvider(&BackendScreenSize), true);

}  // namespace

// The classic metrics at 96 dpi; the screen and work area come from the backend.
int GetSystemMetrics(int index)
{
    // An index not listed here yields 0 and sets no error. ComputeClientRect takes its frame,
    // caption and scroll bar sizes from this table, so changing one of those values also moves the
    // client area of windows.
    switch (index) {
    case SM_CXSCREEN: return B().ScreenSize().cx;
    case SM_CYSCREEN: return B().ScreenSize().cy;
    case SM_CXVIRTUALSCREEN: return B().ScreenSize().cx;
    case SM_CYVIRTUALSCREEN: return B().ScreenSize().cy;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING: return 75;
    case SM_CYICONSPACING: return 75;
    case SM_CXFULLSCREEN: {
        RECT r = B().WorkArea();
        return r.right - r.left;
    }
    // Leaves room for one caption inside the work area: a work area 1040 high gives 1040 - 19 =
    // 1021. The 19 has to follow SM_CYCAPTION.
    case SM_CYFULLSCREEN: {
        RECT r = B().WorkArea();
        return r.bottom - r.top - 19;
    }
    // A maximized window hangs its sizing frame over the edges of the work area, so both sides add
    // a frame of 4: a work area 1920 wide gives 1928.
    case SM_CXMAXIMIZED: {
        RECT r = B().WorkArea();
        return r.right - r.left + 8;
    }
    case SM_CYMAXIMIZED: {
        RECT r = B().WorkArea();
        return r.bottom - r.top + 8;
    }
    case SM_CXMAXTRACK: return B().ScreenSize().cx + 12;
    case SM_CYMAXTRACK: return B().ScreenSize().cy + 12;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
    }
}

// Answers the work area query alone; another action or a null buffer fails with
// ERROR_INVALID_PARAMETER. The unnamed parameters have no effect.
BOOL SystemParametersInfo(UINT action, UINT, void* pvParam, UINT)
{
    if (action == SPI_GETWORKAREA && pvParam) {
        *static_cast<RECT*>(pvParam) = B().WorkArea();
        return TRUE;
    }
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Average width and height of the standard dialog font (MS Sans Serif 8 pt), the
// average measured the dialog manager's way over the 52 letters.
LONG GetDialogBaseUnits()
{
    // The measured value is kept in the shared state, where 0 means not measured yet.
    State& s = S();
    if (s.dialogBaseUnits)
        return s.dialogBaseUnits;
    HDC dc = GetDC(nullptr);
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading. 8 * 96 / 72 is
    // 10.67, which MulDiv rounds to 11, so the height is -11.
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRIC tm{};
    SIZE sz{};
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    bool ok = font && GetTextMetrics(dc, &tm) && GetTextExtentPoint32(dc, kLetters, 52, &sz);
    // The previous font goes back first, because a font must not be deleted while a DC still has
    // it selected.
    if (old)
        SelectObject(dc, old);
    if (font)
        DeleteObject(font);
    ReleaseDC(nullptr, dc);
    // The fallback is not cached, so a later call tries to measure again.
    if (!ok)
        return MAKELONG(8, 16);   // the system font's units, when no font can be measured
    // Halving after adding 1 rounds the mean width to the nearest pixel: 312 / 26 = 12 gives 13 /
    // 2 = 6, and 338 / 26 = 13 gives 14 / 2 = 7.
    int avg = (sz.cx / 26 + 1) / 2;
    s.dialogBaseUnits = MAKELONG(WORD(avg), WORD(tm.tmHeight));
    return s.dialogBaseUnits;
}

BOOL MessageBeep(UINT)
{
    B().Beep();
    return TRUE;
}
