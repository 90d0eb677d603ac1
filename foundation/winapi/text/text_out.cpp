// Text output and measuring: TextOut, ExtTextOut, TabbedTextOut, the extent queries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "foundation/winapi/text/text_paint.h"

namespace gdi {

// Draws and measures byte strings with a DC's font, colours and alignment. An output call takes
// the text lock, gets the font, turns the characters into pen offsets through LayoutRun or the
// caller's dx, and hands them to PaintRun, which places the baseline and paints background, glyphs
// and then decorations. PaintRun returns the run's displacement; with TA_UPDATECP the current
// position is both the reference point and what moves, so it is changed only after painting. The
// extent queries stop after layout.
POINT PaintRun(DC* dc, FontInstance& fi, int lx, int ly, UINT align, const std::uint8_t* s, int n,
    const std::vector<int>& pos, const Region& clip, const std::vector<bool>* marks,
    bool tabsExpanded)
{
    const TEXTMETRIC& tm = fi.Metrics();
    const int width = pos[std::size_t(n)];
    RunPlacement p;
    const int esc = fi.Escapement();
    if (esc != 0) {
        // Escapement is in tenths of a degree counterclockwise, while surface y grows downwards,
        // hence the minus on the sine: 900 gives (0, -1), straight up.
        const double a = esc * M_PI / 1800.0;
        p.dx = std::cos(a);
        p.dy = -std::sin(a);
        p.rotated = true;
    }
    int u0 = 0;
    // TA_CENTER contains the TA_RIGHT bit, so its full-mask test must come first or centred text
    // would be placed as right aligned. TA_BASELINE and TA_BOTTOM below need the same order.
    if ((align & TA_CENTER) == TA_CENTER)
        u0 = -width / 2;
    else if (align & TA_RIGHT)
        u0 = -width;
    // Distance from the reference point to the baseline: with ascent 12 and descent 3 it is 12 for
    // top, 0 for baseline and -3 for bottom alignment.
    int v0 = int(tm.tmAscent);
    if ((align & TA_BASELINE) == TA_BASELINE)
        v0 = 0;
    else if (align & TA_BOTTOM)
        v0 = -int(tm.tmDescent);
    double sx = 0, sy = 0;
    LogicalToSurface(dc, lx, ly, &sx, &sy);
    // Baseline origin: u0 along the baseline, v0 across it (the "down" vector is the
    // baseline direction turned clockwise).
    p.ox = sx + u0 * p.dx - v0 * p.dy;
    p.oy = sy + u0 * p.dy + v0 * p.dx;

    TextPainter painter(dc, clip);
    if (painter.Visible()) {
        if (dc->state.bkMode == OPAQUE)
            painter.FillBand(p, 0, width, -int(tm.tmAscent), int(tm.tmDescent), dc->state.bkColor);
        painter.Glyphs(fi, p, s, n, pos, dc->state.textColor, tabsExpanded);
        const COLORREF ink = dc->state.textColor;
        if (tm.tmUnderlined)
            painter.FillBand(
                p, 0, width, fi.underlineOffset, fi.underlineOffset + fi.underlineThickness, ink);
        if (tm.tmStruckOut)
            painter.FillBand(
                p, 0, width, fi.strikeOffset, fi.strikeOffset + fi.strikeThickness, ink);
        if (marks) {
            for (int i = 0; i < n; ++i)
                if ((*marks)[std::size_t(i)])
                    painter.FillBand(p, pos[std::size_t(i)], pos[std::size_t(i) + 1],
                        fi.underlineOffset, fi.underlineOffset + fi.underlineThickness, ink);
        }
    }
    // Computed even when the clip is empty, so the current position also moves for text that
    // cannot be seen.
    return POINT { LONG(std::lround(width * p.dx)), LONG(std::lround(width * p.dy)) };
}

namespace {

// The reference point of an output call and, with TA_UPDATECP, the move of the
// current position after it.
struct Reference {
    int x, y;
    bool updateCp;
};

Reference ReferenceOf(DC* dc, int x, int y)
{
    if (dc->state.textAlign & TA_UPDATECP)
        return Reference { int(dc->state.curPos.x), int(dc->state.curPos.y), true };
    return Reference { x, y, false };
}

// Right-aligned text ends at the reference point, so the position moves back by the run: from 100
// with a run of 40 to 60. Centred text leaves it unchanged.
void MoveCurrentPosition(DC* dc, UINT align, POINT run)
{
    if ((align & TA_CENTER) == TA_CENTER) return;
    const std::int64_t sign = (align & TA_RIGHT) ? -1 : 1;
    auto move = [&](LONG& v, LONG d) {
        v = LONG(std::clamp<std::int64_t>(v + sign * d, INT_MIN, INT_MAX));
    };
    move(dc->state.curPos.x, run.x);
    move(dc->state.curPos.y, run.y);
}

// A null stop list forces the count to 0, which leaves only the default step, 56 for an average
// width of 7. The stops are borrowed, so the caller's array must outlive the rule.
TabRule DefaultTabs(FontInstance& fi, int tabCount, const int* stops, int origin)
{
    TabRule r;
    r.count = stops ? tabCount : 0;
    r.stops = stops;
    r.step = 8 * int(fi.Metrics().tmAveCharWidth);
    r.origin = origin;
    return r;
}

} // namespace
} // namespace gdi

using gdi::DC;
using gdi::FontInstance;

BOOL ExtTextOut(
    HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR str, UINT count, const int* dx)
{
    DC* dc = gdi::LookupDC(hdc);
    if (!dc || (count > 0 && !str) || count > 0x7FFFFFFFu) return FALSE;
    std::lock_guard g(gdi::TextLock());
    FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return FALSE;
    // Done before the return for an empty string, so a call with count 0 can paint just the
    // rectangle. The background mode plays no part here.
    if ((options & ETO_OPAQUE) && rect) {
        // The painter's clip is the rectangle itself: filling its bounds fills it.
        const gdi::Region area = gdi::TextClip(dc, rect);
        gdi::TextPainter bg(dc, area);
        bg.FillRect(area.Bounds(), dc->state.bkColor);
    }
    if (count == 0) return TRUE;
    const auto* s = reinterpret_cast<const std::uint8_t*>(str);
    const int n = int(count);
    std::vector<int> pos;
    // The caller's distances replace both the font advances and the extra character spacing: 10
    // and 12 give pos 0, 10, 22.
    if (dx) {
        pos.resize(std::size_t(n) + 1);
        pos[0] = 0;
        for (int i = 0; i < n; ++i)
            pos[std::size_t(i) + 1] = gdi::ClampPen(std::int64_t(pos[std::size_t(i)]) + dx[i]);
    } else {
        gdi::LayoutRun(*fi, s, n, dc->state.textCharExtra, nullptr, pos);
    }
    const UINT align = dc->state.textAlign;
    const auto ref = gdi::ReferenceOf(dc, x, y);
    const POINT run = gdi::PaintRun(dc, *fi, ref.x, ref.y, align, s, n, pos,
        gdi::TextClip(dc, (options & ETO_CLIPPED) ? rect : nullptr), nullptr);
    if (ref.updateCp) gdi::MoveCurrentPosition(dc, align, run);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR str, int count)
{
    if (count < 0) return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, str, UINT(count), nullptr);
}

LONG TabbedTextOut(
    HDC hdc, int x, int y, LPCSTR str, int count, int tabCount, const int* tabStops, int tabOrigin)
{
    DC* dc = gdi::LookupDC(hdc);
    if (!dc || count < 0 || (count > 0 && !str) || tabCount < 0) return 0;
    std::lock_guard g(gdi::TextLock());
    FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(str);
    const UINT align = dc->state.textAlign;
    const auto ref = gdi::ReferenceOf(dc, x, y);
    // Pen 0 lies at ref.x, so the logical tab origin is shifted by it. With x 100, origin 20 and a
    // stop at 120, a leading tab moves the pen to 40, which is logical 140 for left-aligned text.
    const gdi::TabRule tabs
        = gdi::DefaultTabs(*fi, tabCount, tabStops, gdi::ClampPen(std::int64_t(tabOrigin) - ref.x));
    std::vector<int> pos;
    gdi::LayoutRun(*fi, s, count, dc->state.textCharExtra, &tabs, pos);
    const int width = pos[std::size_t(count)];
    if (count > 0) {
        const POINT run = gdi::PaintRun(
            dc, *fi, ref.x, ref.y, align, s, count, pos, gdi::TextClip(dc, nullptr), nullptr, true);
        if (ref.updateCp) gdi::MoveCurrentPosition(dc, align, run);
    }
    // Each half keeps only 16 bits, so a width of 70000 comes back as 4464. An empty string still
    // reports the font height.
    return MAKELONG(WORD(width), WORD(fi->Metrics().tmHeight));
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR str, int count, SIZE* size)
{
    DC* dc = gdi::LookupDC(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !str)) return FALSE;
    std::lock_guard g(gdi::TextLock());
    FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return FALSE;
    std::vector<int> pos;
    // Without a tab rule a tab counts by its font advance. The extra spacing also follows the last
    // character: three advances of 6 with extra 1 measure 21.
    gdi::LayoutRun(*fi, reinterpret_cast<const std::uint8_t*>(str), count, dc->state.textCharExtra,
        nullptr, pos);
    size->cx = pos[std::size_t(count)];
    size->cy = fi->Metrics().tmHeight;
    return TRUE;
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR str, int count, int tabCount, const int* tabStops)
{
    DC* dc = gdi::LookupDC(hdc);
    if (!dc || count < 0 || (count > 0 && !str) || tabCount < 0) return 0;
    std::lock_guard g(gdi::TextLock());
    FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return 0;
    // Stops are measured from the start of the text, so the width can differ from TabbedTextOut's
    // when its tab origin is not the reference x.
    const gdi::TabRule tabs = gdi::DefaultTabs(*fi, tabCount, tabStops, 0);
    std::vector<int> pos;
    gdi::LayoutRun(*fi, reinterpret_cast<const std::uint8_t*>(str), count, dc->state.textCharExtra,
        &tabs, pos);
    return DWORD(MAKELONG(WORD(pos[std::size_t(count)]), WORD(fi->Metrics().tmHeight)));
}
