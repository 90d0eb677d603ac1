// Font objects: creation, GetObject, stock fonts, the DC's font and its metrics.
#include <algorithm>
#include <cstring>

#include "foundation/winapi/text/font.h"

namespace gdi {

// A null buffer asks for the size needed. A buffer smaller than LOGFONT receives only its leading
// bytes, and the return value says how many were written.
int Font::Describe(int cb, void* buf) const
{
    if (!buf) return int(sizeof(LOGFONT));
    if (cb <= 0) return 0;
    const int n = std::min(cb, int(sizeof(LOGFONT)));
    std::memcpy(buf, &lf, std::size_t(n));
    return n;
}

namespace {

// Only stores the description and hands ownership to the object table; the face is looked up
// later, when FontOfDC first needs it. The last name byte is forced to zero because a caller's
// LOGFONT may fill the whole field.
HFONT MakeFont(const LOGFONT& lf, bool stock)
{
    auto f = std::make_unique<Font>();
    f->lf = lf;
    f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    f->stock = stock;
    return static_cast<HFONT>(RegisterObject(std::move(f)));
}

// Positive heights ask for a cell height and negative ones for an em height. An index without its
// own case gets the System font, so StockFont rejects invalid ones beforehand.
LOGFONT StockLogFont(int index)
{
    LOGFONT lf {};
    auto name = [&](const char* n) { std::strncpy(lf.lfFaceName, n, LF_FACESIZE - 1); };
    switch (index) {
    case 10: // OEM_FIXED_FONT
    case 11: // ANSI_FIXED_FONT
        lf.lfHeight = 13;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        name("Courier");
        break;
    case 12: // ANSI_VAR_FONT
    case 17: // DEFAULT_GUI_FONT
        lf.lfHeight = -11;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        name("MS Sans Serif");
        break;
    case 16: // SYSTEM_FIXED_FONT
        lf.lfHeight = 15;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        name("Fixedsys");
        break;
    default: // SYSTEM_FONT, DEVICE_DEFAULT_FONT
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        name("System");
        break;
    }
    return lf;
}

} // namespace

HFONT StockFont(int index)
{
    // This check must precede the array access: it keeps the index within the 18 slots and leaves
    // 15 without a font.
    if (index != 10 && index != 11 && index != 12 && index != 13 && index != 14 && index != 16
        && index != 17)
        return nullptr;
    std::lock_guard g(TextLock());
    static HFONT fonts[18] = {};
    // Each stock font is created on first request and its handle reused from then on; the lock
    // prevents two threads from creating it twice.
    if (!fonts[index]) fonts[index] = MakeFont(StockLogFont(index), true);
    return fonts[index];
}

// Falls back to stock font 13 when the DC has no usable font. Callers already hold TextLock and
// StockFont takes it again, so the mutex must be recursive. The pointer returned stays owned by
// the font object, so use it under the lock and do not delete it.
FontInstance* FontOfDC(DC* dc)
{
    std::lock_guard g(TextLock());
    Font* f = dc ? Lookup<Font>(dc->state.font, ObjKind::Font) : nullptr;
    if (!f) f = Lookup<Font>(StockFont(13), ObjKind::Font);
    if (!f) return nullptr;
    // Realization happens once per font and is cached. If it yields nothing, the null is returned
    // and the next call tries again.
    if (!f->instance) f->instance = RealizeFont(f->lf);
    return f->instance.get();
}

} // namespace gdi

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return nullptr;
    return gdi::MakeFont(*lf, false);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
    DWORD quality, DWORD pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Reducing the flags to 0 or 1 before narrowing matters: a nonzero value such as 0x100 would
    // become 0 as a BYTE.
    lf.lfItalic = BYTE(italic ? 1 : 0);
    lf.lfUnderline = BYTE(underline ? 1 : 0);
    lf.lfStrikeOut = BYTE(strikeOut ? 1 : 0);
    lf.lfCharSet = BYTE(charSet);
    lf.lfOutPrecision = BYTE(outPrecision);
    lf.lfClipPrecision = BYTE(clipPrecision);
    lf.lfQuality = BYTE(quality);
    lf.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int GetTextFace(HDC hdc, int count, LPSTR name)
{
    gdi::DC* dc = gdi::LookupDC(hdc);
    if (!dc) return 0;
    std::lock_guard g(gdi::TextLock());
    gdi::FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return 0;
    const std::string& face = fi->Face().family;
    // The size query counts the terminator but the copy does not. "Liberation Sans" gives 16 for a
    // null name, while a count of 8 stores "Liberat" and returns 7.
    if (!name) return int(face.size()) + 1;
    if (count <= 0) return 0;
    const int n = std::min(count - 1, int(face.size()));
    std::memcpy(name, face.data(), std::size_t(n));
    name[n] = '\0';
    return n;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    gdi::DC* dc = gdi::LookupDC(hdc);
    if (!dc || !tm) return FALSE;
    std::lock_guard g(gdi::TextLock());
    gdi::FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return FALSE;
    *tm = fi->Metrics();
    return TRUE;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths)
{
    gdi::DC* dc = gdi::LookupDC(hdc);
    // The caller provides last - first + 1 entries, so 65 to 67 needs three. The upper limit keeps
    // each code within the 8-bit argument of Advance.
    if (!dc || !widths || first > last || last > 0xFF) return FALSE;
    std::lock_guard g(gdi::TextLock());
    gdi::FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return FALSE;
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = fi->Advance(std::uint8_t(c));
    return TRUE;
}

int SetTextCharacterExtra(HDC hdc, int extra)
{
    gdi::DC* dc = gdi::LookupDC(hdc);
    // Failure has its own value because 0 and small numbers are valid spacings;
    // GetTextCharacterExtra reports it the same way.
    if (!dc) return int(0x80000000u);
    const int old = dc->state.textCharExtra;
    dc->state.textCharExtra = extra;
    return old;
}

int GetTextCharacterExtra(HDC hdc)
{
    gdi::DC* dc = gdi::LookupDC(hdc);
    return dc ? dc->state.textCharExtra : int(0x80000000u);
}

namespace {
// GetStockObject asks the text part for its fonts.
const bool g_stockFontsInstalled = [] {
    gdi::SetStockFontProvider([](int index) -> HGDIOBJ { return gdi::StockFont(index); });
    return true;
}();
} // namespace
