// Text output: the reference rendering of the shipped fonts, alignment, background,
// clipping, rotation, rendering quality and the glyph cache.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "foundation/winapi/text/font.h"
#include "testing/image_testing.h"
#include "foundation/winapi/text/text_paint.h"
#include "tests/foundation/winapi/text/text_test_util.h"

using texttest::Canvas;
using texttest::TextWidth;

namespace {

// Text is drawn onto white 32 bpp canvases through GDI calls, and the resulting pixels are
// checked. Most tests draw the same picture in two ways and require Diff to be empty, or measure
// the painted area with Ink and Count. A stored image, the glyph load counter and a 1 bpp bitmap
// cover what such comparisons cannot show. Font, colours, alignment and origin belong to a
// canvas's own DC and end with it, while the glyph cache and the glyph-run switch outlive a
// canvas, so the tests that use those depend on their order of calls.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Fills the LOGFONT itself because the short form of Canvas::Use takes no italic, underline or
// strike-out. Only the font is replaced on each call; text colour and background mode stay as the
// caller last set them on the DC. A negative height asks for a character height, a positive one
// for a cell height.
void Line(Canvas& cv, int y, const char* face, int height, const char* text, int weight = FW_NORMAL,
    bool italic = false, bool underline = false, bool strike = false,
    BYTE quality = DEFAULT_QUALITY)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strike;
    lf.lfQuality = quality;
    // The size limit includes the terminator, so a longer face name is cut instead of running past
    // the array.
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    cv.Use(lf);
    TextOut(cv.dc, 4, y, text, int(std::strlen(text)));
}

TEST(TextRender, ReferenceSheetMatchesTheReviewedImage)
{
    Canvas cv(420, 330);
    SetBkMode(cv.dc, TRANSPARENT);
    const char* pangram = "The quick brown fox jumps over the lazy dog 0123456789";
    // y is the top of a row, as the default alignment is TA_TOP. The steps put the rows at 4, 20,
    // 36, 55, 70, 90, 110, 130, 147, 162, 182 and 206. Changing one step moves all the later rows
    // away from the stored image.
    int y = 4;
    Line(cv, y, "MS Sans Serif", -11, pangram);
    Line(cv, y += 16, "MS Sans Serif", -11, "Bold, underlined and struck out", FW_BOLD, false, true,
        true);
    Line(cv, y += 16, "MS Sans Serif", -13, pangram);
    Line(cv, y += 19, "Arial", -11, pangram);
    // The escapes are single bytes in the Windows-1252 code page, including some from 0x80 to
    // 0x9F, where it differs from Latin-1. A hex escape swallows any hex digits that follow it, so
    // each one here is followed by a space, a non-hex letter or the end of the string.
    Line(cv, y += 15, "Arial", -16,
        "Arial 12 pt: \xC4\xD6\xDC \xE4\xF6\xFC \xDF \x80 \x93quotes\x94 \x96 \xE9");
    Line(cv, y += 20, "Arial", -16, "Arial bold italic", FW_BOLD, true);
    Line(cv, y += 20, "Times New Roman", -16, "Times New Roman italic", FW_NORMAL, true);
    Line(cv, y += 20, "Courier New", -13, "Courier New {fixed} 0O1lI");
    Line(cv, y += 17, "Tahoma", -11, pangram);
    Line(cv, y += 15, "System", 16, "System 16");
    SetTextColor(cv.dc, RGB(0, 0, 160));
    Line(cv, y += 20, "Arial", -16, "Antialiased Arial in blue", FW_NORMAL, false, false, false,
        ANTIALIASED_QUALITY);
    SetTextColor(cv.dc, RGB(160, 0, 0));
    // Escapement counts tenths of a degree, counterclockwise. At 900 the text climbs from its
    // reference point, which is why it starts at y = 320, near the bottom of the 330 pixel canvas.
    cv.Use("Arial", -13, FW_NORMAL, 900);
    TextOut(cv.dc, 395, 320, "Rotated 90", 10);
    cv.Use("Arial", -13, FW_NORMAL, 450);
    TextOut(cv.dc, 280, 320, "Rotated 45", 10);
    // The rotated samples left the text dark red and the background mode transparent. Both must be
    // reset here, since the background colour fills the text cell only in OPAQUE mode.
    SetTextColor(cv.dc, 0);
    SetBkMode(cv.dc, OPAQUE);
    SetBkColor(cv.dc, RGB(255, 255, 0));
    Line(cv, y += 24, "MS Sans Serif", -11, "Opaque background");
    std::string message;
    EXPECT_TRUE(gdi::CompareWithGolden(cv.Pixels(),
        std::string(VN_GOLDEN_DIR) + "/text/reference_sheet.png", VN_TEST_OUT_DIR, &message))
        << message;
}

TEST(TextRender, GlyphRunsPaintLikeTheCoveragePath)
{
    // Draws one fixed scene with the glyph-run switch on or off. The switch is not part of the
    // canvas, so it is set before any drawing and turned on again at the end, leaving later tests
    // with runs enabled.
    auto draw = [](bool runs) {
        gdi::SetGlyphRunsEnabled(runs);
        // Canvas can be neither copied nor moved, so a heap object is what lets the lambda hand
        // the finished drawing to its caller.
        auto cv = std::make_unique<Canvas>(200, 120);
        // A clip of two overlapping rectangles cuts through glyphs.
        HRGN a = CreateRectRgn(0, 0, 120, 70), b = CreateRectRgn(60, 30, 190, 115);
        // The region a is both source and destination, which CombineRgn allows. SelectClipRgn
        // takes a copy, so both handles can be deleted straight away.
        CombineRgn(a, a, b, RGN_OR);
        SelectClipRgn(cv->dc, a);
        DeleteObject(a);
        DeleteObject(b);
        // Starting at x = -4, y = -3 makes the bitmap edge cut glyphs too, in addition to the clip
        // region. The four rows begin at -3, 15, 33 and 51.
        int y = -3;
        for (const char* face : { "MS Sans Serif", "Arial", "Times New Roman", "Tahoma" }) {
            cv->Use(face, -15, FW_BOLD);
            TextOut(cv->dc, -4, y, "Runs and coverage agree", 23);
            y += 18;
        }
        cv->Use("Arial", -15, FW_NORMAL, 300);
        TextOut(cv->dc, 20, 115, "Rotated runs", 12);
        gdi::SetGlyphRunsEnabled(true);
        return cv;
    };
    const auto fast = draw(true);
    const auto plain = draw(false);
    EXPECT_EQ(fast->Diff(*plain), "");
    // Two blank canvases would also be equal, so this proves that the scene really put down black
    // pixels.
    EXPECT_GT(fast->Count(0), 500);
}

TEST(TextRender, WarmGlyphsCostNoFreeTypeCall)
{
    Canvas cv(200, 40);
    cv.Use("Arial", -15);
    const char* s = "Cache me, twice!";
    TextOut(cv.dc, 0, 0, s, 16);
    // The first TextOut has loaded whatever glyphs were still missing. How many that was depends
    // on what ran before, so only changes from this value are checked.
    const std::uint64_t warm = gdi::GlyphLoadCount();
    TextOut(cv.dc, 0, 20, s, 16);
    // DrawText and GetTextExtentPoint32 need the metrics of the same glyphs, so neither may cause
    // a load once these are cached.
    RECT r { 0, 0, 200, 40 };
    DrawText(cv.dc, s, -1, &r, DT_SINGLELINE);
    SIZE sz {};
    GetTextExtentPoint32(cv.dc, s, 16, &sz);
    EXPECT_EQ(gdi::GlyphLoadCount(), warm);
    // A new font object for the same logical font shares the realized glyphs.
    cv.Use("Arial", -15);
    TextOut(cv.dc, 0, 0, s, 16);
    // Use created a new HFONT and deleted the old one. An unchanged count therefore means that
    // cached glyphs are found by the font's description and survive the handle.
    EXPECT_EQ(gdi::GlyphLoadCount(), warm);
    // Another size is another cache.
    cv.Use("Arial", -17);
    TextOut(cv.dc, 0, 0, s, 16);
    // The count rises only if these letters at height -17 are not cached yet, so an earlier test
    // that draws them at this size would upset the check.
    EXPECT_GT(gdi::GlyphLoadCount(), warm);
}

TEST(TextRender, AlignmentPlacesTheCell)
{
    struct Case {
        const char* name;
        UINT align;
        int dx, dy; // cell origin relative to the reference point, in widths / metrics
    };
    // Nothing is drawn here; the small canvas only supplies a DC with the font selected for
    // measuring.
    Canvas probe(8, 8);
    probe.Use("MS Sans Serif", -11);
    const int w = TextWidth(probe.dc, "Align");
    TEXTMETRIC tm {};
    GetTextMetrics(probe.dc, &tm);
    // The offsets lead from the reference point to the top left of the cell. The centred one is
    // (-w) / 2, which rounds toward zero: a width of 25 gives -12, so the cell runs from x = 48 to
    // 73.
    const Case cases[] = {
        { "left/top", TA_LEFT | TA_TOP, 0, 0 },
        { "right/top", TA_RIGHT | TA_TOP, -w, 0 },
        { "center/top", TA_CENTER | TA_TOP, -w / 2, 0 },
        { "left/baseline", TA_LEFT | TA_BASELINE, 0, -tm.tmAscent },
        { "left/bottom", TA_LEFT | TA_BOTTOM, 0, -tm.tmHeight },
        { "right/bottom", TA_RIGHT | TA_BOTTOM, -w, -tm.tmHeight },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas cv(120, 60);
        cv.Use("MS Sans Serif", -11);
        // In the default OPAQUE mode the green fills the whole cell, so Ink returns the cell's
        // rectangle and not just the outline of the letters.
        SetBkColor(cv.dc, RGB(0, 255, 0));
        SetTextAlign(cv.dc, c.align);
        ASSERT_TRUE(TextOut(cv.dc, 60, 30, "Align", 5));
        // For right/bottom with w = 25 and a height of 13, the expected rectangle is {35, 17, 60,
        // 30}: it ends exactly at the reference point, as right and bottom are exclusive.
        EXPECT_EQ(
            cv.Ink(), (RECT { 60 + c.dx, 30 + c.dy, 60 + c.dx + w, 30 + c.dy + tm.tmHeight }));
        EXPECT_GT(cv.Count(0x000000), 10) << "glyphs in the text colour";
    }
}

TEST(TextRender, UpdateCpAndViewportOrigin)
{
    Canvas a(160, 40), b(160, 40);
    a.Use("MS Sans Serif", -11);
    b.Use("MS Sans Serif", -11);
    const int w = TextWidth(a.dc, "ab");
    // With TA_UPDATECP each TextOut starts at the current position and then moves it right by the
    // width of the text, so "cd" continues where "ab" ended.
    SetTextAlign(a.dc, TA_UPDATECP);
    MoveToEx(a.dc, 10, 5, nullptr);
    TextOut(a.dc, 99, 99, "ab", 2); // the coordinates are ignored
    TextOut(a.dc, 99, 99, "cd", 2);
    POINT cp {};
    GetCurrentPositionEx(a.dc, &cp);
    EXPECT_EQ(cp.x, 10 + w + TextWidth(a.dc, "cd"));
    EXPECT_EQ(cp.y, 5);
    // The viewport origin maps logical (0, 0) to pixel (10, 5), the point where the other canvas
    // starts. Both must therefore paint the same pixels.
    SetViewportOrgEx(b.dc, 10, 5, nullptr);
    TextOut(b.dc, 0, 0, "ab", 2);
    TextOut(b.dc, w, 0, "cd", 2);
    EXPECT_EQ(a.Diff(b), "");
}

TEST(TextRender, TabbedTextOutExpandsToTheStops)
{
    Canvas tabbed(200, 30), parts(200, 30);
    tabbed.Use("MS Sans Serif", -11);
    parts.Use("MS Sans Serif", -11);
    // With the tab origin at 5, the stops fall at x = 45 and x = 95, where the comparison canvas
    // draws its parts. The default background is white, so filled gaps between the parts would not
    // show.
    const int stops[] = { 40, 90 };
    // Stops count from the tab origin, here 5 pixels left of the text.
    const LONG ext = TabbedTextOut(tabbed.dc, 10, 2, "ab\tcd\tef", 8, 2, stops, 5);
    TextOut(parts.dc, 10, 2, "ab", 2);
    TextOut(parts.dc, 45, 2, "cd", 2);
    TextOut(parts.dc, 95, 2, "ef", 2);
    EXPECT_EQ(tabbed.Diff(parts), "");
    // The low word is the width from the start of the text: the last part begins at 95 - 10 = 85,
    // and its own width is added. The high word is the line height.
    EXPECT_EQ(LOWORD(ext), 85 + TextWidth(parts.dc, "ef"));
    EXPECT_EQ(HIWORD(ext), 13);
    EXPECT_EQ(TabbedTextOut(nullptr, 0, 0, "a", 1, 0, nullptr, 0), 0);
}

TEST(TextRender, BackgroundModeAndExtTextOut)
{
    Canvas cv(120, 40);
    cv.Use("MS Sans Serif", -11);
    TEXTMETRIC tm {};
    GetTextMetrics(cv.dc, &tm);
    SetBkColor(cv.dc, RGB(0, 0, 255));
    // Transparent: only glyph pixels change.
    SetBkMode(cv.dc, TRANSPARENT);
    TextOut(cv.dc, 2, 2, "Text", 4);
    // The blue background colour is set but must not appear, because the mode is TRANSPARENT.
    EXPECT_EQ(cv.Count(0x0000FF), 0);
    EXPECT_GT(cv.Count(0x000000), 0);

    // ETO_OPAQUE fills exactly the rectangle, even in transparent mode.
    Canvas op(120, 40);
    op.Use("MS Sans Serif", -11);
    SetBkMode(op.dc, TRANSPARENT);
    SetBkColor(op.dc, RGB(0, 0, 255));
    const RECT r { 10, 5, 50, 25 };
    ASSERT_TRUE(ExtTextOut(op.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    // Right and bottom are exclusive, so {10, 5, 50, 25} covers 40 by 20 pixels. A null string
    // with count 0 is valid here, as only the rectangle is painted.
    EXPECT_EQ(op.Count(0x0000FF), 40 * 20);
    EXPECT_EQ(op.Ink(), r);

    // ETO_CLIPPED keeps the glyphs inside the rectangle.
    Canvas cl(120, 40), full(120, 40);
    cl.Use("MS Sans Serif", -11);
    full.Use("MS Sans Serif", -11);
    SetBkMode(cl.dc, TRANSPARENT);
    SetBkMode(full.dc, TRANSPARENT);
    // The text starts at x = 4, left of the rectangle, and its cell reaches below y = 8, so
    // letters are really cut. The second canvas gets the same rectangle without the flag and must
    // ignore it.
    const RECT clip { 12, 0, 30, 8 };
    ExtTextOut(cl.dc, 4, 2, ETO_CLIPPED, &clip, "Clipped", 7, nullptr);
    ExtTextOut(full.dc, 4, 2, 0, &clip, "Clipped", 7, nullptr);
    const RECT ink = cl.Ink();
    // If nothing were drawn, Ink would be empty with left = 0 and this check would fail, since
    // clip.left is 12.
    EXPECT_GE(ink.left, clip.left);
    EXPECT_LE(ink.right, clip.right);
    EXPECT_LE(ink.bottom, clip.bottom);
    // Bounds alone would miss glyphs that clipping has shifted. Each pixel inside must equal the
    // unclipped drawing, and each one outside must still be white.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inside
                = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            ASSERT_EQ(cl.At(x, y), inside ? full.At(x, y) : kWhite) << x << "," << y;
        }

    // Explicit advances.
    Canvas dx(120, 40), two(120, 40);
    dx.Use("MS Sans Serif", -11);
    two.Use("MS Sans Serif", -11);
    // The advances replace the font's own widths, so "B" starts at x = 30 however wide "A" is.
    const int adv[] = { 30, 30 };
    ExtTextOut(dx.dc, 0, 0, 0, nullptr, "AB", 2, adv);
    TextOut(two.dc, 0, 0, "A", 1);
    TextOut(two.dc, 30, 0, "B", 1);
    EXPECT_EQ(dx.Diff(two), "");

    EXPECT_FALSE(ExtTextOut(nullptr, 0, 0, 0, nullptr, "x", 1, nullptr));
    // A null string with a positive count and a negative count are both refused with FALSE.
    EXPECT_FALSE(TextOut(cv.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(cv.dc, 0, 0, "x", -1));
}

TEST(TextRender, ClipRegionAndDamage)
{
    Canvas cv(100, 30), ref(100, 30);
    cv.Use("Arial", -16);
    ref.Use("Arial", -16);
    // The right edge is exclusive: column 19 is still painted and column 20 is not.
    IntersectClipRect(cv.dc, 0, 0, 20, 30);
    TextOut(cv.dc, 2, 2, "Wide text", 9);
    TextOut(ref.dc, 2, 2, "Wide text", 9);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(cv.At(x, y), x < 20 ? ref.At(x, y) : kWhite) << x << "," << y;

    cv.Pixels().trackDirty = true;
    // This first call discards what was recorded so far, so the next one reports only the "i". The
    // clip must go as well, because it ends at x = 20 and the letter is drawn at x = 40.
    cv.Pixels().TakeDirty();
    SelectClipRgn(cv.dc, nullptr);
    TextOut(cv.dc, 40, 10, "i", 1);
    const RECT dirty = cv.Pixels().TakeDirty();
    EXPECT_LT(dirty.left, dirty.right);
    EXPECT_GE(dirty.left, 40);
    EXPECT_GE(dirty.top, 10);
}

TEST(TextRender, RotatedTextTurnsAboutTheReferencePoint)
{
    Canvas probe(8, 8);
    probe.Use("Arial", -16);
    const int w = TextWidth(probe.dc, "Rotate");
    TEXTMETRIC tm {};
    GetTextMetrics(probe.dc, &tm);
    struct Case {
        int escapement;
        RECT box; // where the cell may lie, reference point (100, 100)
    };
    // The boxes allow one pixel for rounding. With w = 40 and a height of 18, the 900 case gives
    // {100, 59, 119, 101}: the text runs upwards from y = 100, and the cell, which hangs below
    // unrotated text, now lies to the right.
    const Case cases[] = {
        { 900, RECT { 100, 100 - w - 1, 100 + tm.tmHeight + 1, 101 } }, // upwards
        { 1800, RECT { 100 - w - 1, 100 - tm.tmHeight - 1, 101, 101 } }, // upside down
        { 2700, RECT { 100 - tm.tmHeight - 1, 100, 101, 100 + w + 1 } }, // downwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapement);
        Canvas cv(200, 200);
        cv.Use("Arial", -16, FW_NORMAL, c.escapement);
        SIZE sz {};
        GetTextExtentPoint32(cv.dc, "Rotate", 6, &sz);
        EXPECT_EQ(sz.cx, w) << "extents are those of the unrotated text";
        EXPECT_EQ(sz.cy, tm.tmHeight);
        SetBkMode(cv.dc, TRANSPARENT);
        TextOut(cv.dc, 100, 100, "Rotate", 6);
        const RECT ink = cv.Ink();
        EXPECT_GE(ink.left, c.box.left);
        EXPECT_GE(ink.top, c.box.top);
        EXPECT_LE(ink.right, c.box.right);
        EXPECT_LE(ink.bottom, c.box.bottom);
        // The text runs along the rotated baseline: the ink spans the width that way.
        const int along = (c.escapement == 1800) ? ink.right - ink.left : ink.bottom - ink.top;
        // Ink covers only the letters, not the empty space at both ends of the text, hence the
        // tolerance of 4 pixels.
        EXPECT_GT(along, w - 4);
    }
    // Raster faces cannot be rotated: the text stays horizontal.
    Canvas cv(200, 200), flat(200, 200);
    cv.Use("MS Sans Serif", -11, FW_NORMAL, 900);
    flat.Use("MS Sans Serif", -11);
    TextOut(cv.dc, 50, 50, "Flat", 4);
    TextOut(flat.dc, 50, 50, "Flat", 4);
    EXPECT_EQ(cv.Diff(flat), "");
}

TEST(TextRender, FarCoordinatesClipWithoutOverflow)
{
    Canvas cv(40, 40);
    cv.Use("Arial", -13);
    // big is 15 below INT_MAX, and small is its negative. Adding a text width, an origin or a
    // second such value leaves the 32-bit range, so each call below tests one such sum.
    const int big = 0x7FFFFFF0, small = -0x7FFFFFF0;
    const int far[] = { big, big };
    EXPECT_TRUE(TextOut(cv.dc, big, big, "far", 3));
    EXPECT_TRUE(TextOut(cv.dc, small, small, "far", 3));
    // The start at x = 50 is already right of the 40 pixel bitmap, and 50 + big no longer fits an
    // int.
    EXPECT_TRUE(ExtTextOut(cv.dc, 50, 0, 0, nullptr, "ab", 2, far));
    SetViewportOrgEx(cv.dc, big, small, nullptr);
    EXPECT_TRUE(TextOut(cv.dc, big, small, "far", 3));
    SetViewportOrgEx(cv.dc, 0, 0, nullptr);
    const int stops[] = { small };
    TabbedTextOut(cv.dc, big, 0, "a\tb", 3, 1, stops, small);
    // The width of this rectangle, big - small, does not fit an int either. Centring puts the
    // lines near x = 0, but they start at y = small, far above the bitmap.
    RECT huge { small, small, big, big };
    DrawText(cv.dc, "a\nb\nc", -1, &huge, DT_CENTER | DT_WORDBREAK);
    RECT calc { big, big, big, big };
    DrawText(cv.dc, "wide text", -1, &calc, DT_CALCRECT);
    EXPECT_EQ(calc.right, INT_MAX) << "saturates";
    cv.Use("Arial", -13, FW_NORMAL, 450);
    SetTextAlign(cv.dc, TA_UPDATECP);
    MoveToEx(cv.dc, big, small, nullptr);
    // The passed (0, 0) must be ignored in favour of the current position. If it were used, the
    // text would land on the bitmap and the final Ink check would fail.
    EXPECT_TRUE(TextOut(cv.dc, 0, 0, "rotated far", 11));
    SetTextAlign(cv.dc, TA_LEFT);
    EXPECT_TRUE(TextOut(cv.dc, small, big, "rotated far", 11));
    // The canvas is not cleared between the calls, so this one check covers all the drawing above.
    EXPECT_EQ(cv.Ink(), RECT {}) << "nothing lands on the bitmap";
}

TEST(TextRender, QualityChoosesMonochromeOrCoverage)
{
    // Collects the distinct pixel values of one drawing. Transparent mode leaves just the
    // untouched white, the text colour and any blends between the two.
    auto colours = [](BYTE quality, const char* face) {
        Canvas cv(120, 30);
        cv.Use(face, -16, FW_NORMAL, 0, quality);
        SetBkMode(cv.dc, TRANSPARENT);
        SetTextColor(cv.dc, RGB(0, 0, 128));
        TextOut(cv.dc, 2, 2, "Quality", 7);
        std::set<std::uint32_t> seen;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                seen.insert(cv.At(x, y));
        return seen;
    };
    // RGB(0, 0, 128) has blue in its high byte, but the surface stores blue in the low byte, so
    // the pixel reads 0x000080.
    EXPECT_EQ(colours(DEFAULT_QUALITY, "Arial"), (std::set<std::uint32_t> { 0x000080, kWhite }));
    EXPECT_EQ(
        colours(NONANTIALIASED_QUALITY, "Arial"), (std::set<std::uint32_t> { 0x000080, kWhite }));
    EXPECT_GT(colours(ANTIALIASED_QUALITY, "Arial").size(), 4u);
    EXPECT_GT(colours(CLEARTYPE_QUALITY, "Arial").size(), 4u);
    // Bitmap faces are drawn as they are.
    EXPECT_EQ(colours(ANTIALIASED_QUALITY, "MS Sans Serif").size(), 2u);
}

TEST(TextRender, MonochromeBitmapTakesBlackOrWhite)
{
    // Canvas is fixed at 32 bpp, so this test builds and frees its own DC, 1 bpp bitmap and font.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(60, 20, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    HFONT f = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, f);
    // Sets all pixels to white first, so any black counted later comes from the text.
    PatBlt(dc, 0, 0, 60, 20, WHITENESS);
    SetTextColor(dc, RGB(10, 10, 10));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 1, 1, "Mono", 4);
    int black = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // The text colour RGB(10, 10, 10) must turn into pure black, and the requested
            // antialiasing must leave no grey: a pixel is either 0 or 0xFFFFFF.
            black += c == 0;
            other += c != 0 && c != 0xFFFFFF;
        }
    EXPECT_GT(black, 10);
    EXPECT_EQ(other, 0);
    // The earlier objects go back into the DC first, because GDI objects should not be deleted
    // while selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteObject(bm);
    DeleteDC(dc);
}

} // namespace
