// Raster operations and blits: ROP2 and ROP3 truth tables, monochrome/colour
// conversion, stretching and mirroring, fast paths against the generic evaluator.
#include <gtest/gtest.h>

#include <random>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/gdi/raster.h"

namespace {

// Draws into small memory bitmaps through the GDI calls and reads the pixels back with GetPixel,
// so a test states its result as exact colours. The struct here gives a test its device context
// and bitmap, and undoes the selection before deleting either. Tests that select brushes or pens
// of their own put stock objects back before deleting them, because a selected object must not be
// deleted. Two tests also switch the global flag gdi::g_blitNoFastPaths to compare both blit
// routes, and they return it to false so that later blits run as usual.
struct MemDC {
    // Passing 1 for bpp gives a monochrome bitmap, which changes how a blit converts colours. The
    // default of 32 keeps the exact RGB value, so GetPixel can be compared for equality.
    MemDC(int w, int h, int bpp = 32)
    {
        dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(w, h, 1, UINT(bpp), nullptr);
        old = SelectObject(dc, bm);
    }
    // The order matters: the bitmap has to leave the device context before DeleteObject, and the
    // original object has to be back in before DeleteDC.
    ~MemDC()
    {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bm;
    HGDIOBJ old;
};

// Equal channels make one colour comparison check the same byte three times, whatever the channel
// order in memory.
COLORREF Gray(int v) { return RGB(v, v, v); }

TEST(Rop2, EveryModeMatchesItsDefinition)
{
    // Pen 0xCC and destination 0xAA in each channel put all four bit pairs in one byte.
    const std::uint32_t P = 0xCC, D = 0xAA;
    // The expected values are written as plain 32-bit formulas, so ~ also sets the upper 24 bits.
    // For R2_NOTMERGEPEN, 0xAA | 0xCC is 0xEE, its complement is 0xFFFFFF11, and the 0xFF mask in
    // the loop leaves 0x11.
    struct {
        int mode;
        std::uint32_t want;
    } table[] = {
        {R2_BLACK, 0},           {R2_NOTMERGEPEN, ~(D | P)}, {R2_MASKNOTPEN, D & ~P}, {R2_NOTCOPYPEN, ~P},
        {R2_MASKPENNOT, P & ~D}, {R2_NOT, ~D},               {R2_XORPEN, D ^ P},      {R2_NOTMASKPEN, ~(D & P)},
        {R2_MASKPEN, D & P},     {R2_NOTXORPEN, ~(D ^ P)},   {R2_NOP, D},             {R2_MERGENOTPEN, D | ~P},
        {R2_COPYPEN, P},         {R2_MERGEPENNOT, P | ~D},   {R2_MERGEPEN, D | P},    {R2_WHITE, 0xFF},
    };
    MemDC m(4, 1);
    // Pen and brush share one colour, so the same expected value serves for the line and for the
    // region fill.
    HPEN pen = CreatePen(PS_SOLID, 1, Gray(int(P)));
    HBRUSH brush = CreateSolidBrush(Gray(int(P)));
    SelectObject(m.dc, pen);
    SelectObject(m.dc, brush);
    for (const auto& row : table) {
        int want = int(row.want & 0xFF);
        SCOPED_TRACE("mode " + std::to_string(row.mode));
        EXPECT_NE(SetROP2(m.dc, row.mode), 0);
        // A line, a filled shape's interior and a region fill all use the mode.
        SetPixelV(m.dc, 0, 0, Gray(int(D)));
        MoveToEx(m.dc, 0, 0, nullptr);
        // LineTo leaves out its end point, so this line paints just the pixel (0, 0) and leaves
        // (1, 0) for the region fill.
        LineTo(m.dc, 1, 0);
        EXPECT_EQ(GetPixel(m.dc, 0, 0), Gray(want));
        // SetPixelV has to store the destination colour as given even though the mode is already
        // set; otherwise the operation would start from the wrong D.
        SetPixelV(m.dc, 1, 0, Gray(int(D)));
        // Right and bottom edges are exclusive, so this region is the single pixel (1, 0).
        HRGN r = CreateRectRgn(1, 0, 2, 1);
        PaintRgn(m.dc, r);
        DeleteObject(r);
        EXPECT_EQ(GetPixel(m.dc, 1, 0), Gray(want));
        // Leaves a known mode behind for the check after the loop that failed calls change
        // nothing.
        SetROP2(m.dc, R2_COPYPEN);
    }
    // Modes run from 1 (R2_BLACK) to 16 (R2_WHITE). The values just outside are refused with 0,
    // and the mode set last stays in force.
    EXPECT_EQ(SetROP2(m.dc, 0), 0);
    EXPECT_EQ(SetROP2(m.dc, 17), 0);
    EXPECT_EQ(GetROP2(m.dc), R2_COPYPEN);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

// Bit i of the three operands, read in the order pattern, source, destination, spells i in binary:
// bit 6 of 0xF0, 0xCC and 0xAA is 1, 1, 0, which is 6. A ROP3 code stores its result for
// combination i in bit i, hence code 0x88 must produce 0x88, the same as 0xCC & 0xAA.
TEST(Rop3, AllCodesOnBothPaths)
{
    // Pattern 0xF0, source 0xCC, destination 0xAA: the result byte is the code itself.
    MemDC src(1, 1), dst(16, 16);
    SetPixelV(src.dc, 0, 0, Gray(0xCC));
    HBRUSH brush = CreateSolidBrush(Gray(0xF0));
    SelectObject(dst.dc, brush);
    // The first pass lets the blit pick its fast paths, the second forces the generic evaluator;
    // both must give the same 256 bytes.
    for (bool generic : {false, true}) {
        gdi::g_blitNoFastPaths = generic;
        // The destination is filled again in both passes, because the previous pass has
        // overwritten the 0xAA that the codes need as input.
        HBRUSH d = CreateSolidBrush(Gray(0xAA));
        RECT all{0, 0, 16, 16};
        FillRect(dst.dc, &all, d);
        DeleteObject(d);
        // A code has its own pixel in the 16 by 16 bitmap: 0xE2 is 226 and lands at x = 2, y = 14.
        // The code sits in bits 16 to 23 of the raster operation, and the low word stays zero, so
        // the result may not depend on it.
        for (int code = 0; code < 256; ++code)
            BitBlt(dst.dc, code % 16, code / 16, 1, 1, src.dc, 0, 0, DWORD(code) << 16);
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(GetPixel(dst.dc, code % 16, code / 16), Gray(code))
                << "code " << code << (generic ? " generic" : " fast");
    }
    // The flag outlives this test, so it is cleared before anything else blits.
    gdi::g_blitNoFastPaths = false;
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    // The named codes carry the usual truth tables.
    EXPECT_EQ((SRCAND >> 16) & 0xFF, 0xCCu & 0xAAu);
    EXPECT_EQ((SRCPAINT >> 16) & 0xFF, 0xCCu | 0xAAu);
    EXPECT_EQ((SRCINVERT >> 16) & 0xFF, 0xCCu ^ 0xAAu);
    EXPECT_EQ((MERGECOPY >> 16) & 0xFF, 0xCCu & 0xF0u);
    EXPECT_EQ((PATINVERT >> 16) & 0xFF, 0xF0u ^ 0xAAu);
    // The shift binds tighter than the mask, so the left side is 0xE2. On the right, 0xCC & 0xF0
    // gives 0xC0 and ~0xCC & 0xAA gives 0x22, together 0xE2: source bits choose between pattern
    // and destination.
    EXPECT_EQ(0xE20746u >> 16 & 0xFF, ((0xCCu & 0xF0u) | (~0xCCu & 0xAAu)) & 0xFF);
}

TEST(Blit, MaskRopPaintsBrushWhereMonochromeSourceIsWhite)
{
    // 0xE20746: where the mask is white the brush, where it is black the destination.
    MemDC mask(4, 1, 1), dst(4, 1);
    SetPixelV(mask.dc, 0, 0, RGB(0, 0, 0));
    SetPixelV(mask.dc, 1, 0, RGB(255, 255, 255));
    SetPixelV(mask.dc, 2, 0, RGB(0, 0, 0));
    SetPixelV(mask.dc, 3, 0, RGB(255, 255, 255));
    RECT r{0, 0, 4, 1};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dst.dc, &r, green);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The pattern operand is the brush selected into the destination context; the green brush was
    // merely handed to FillRect and never selected.
    SelectObject(dst.dc, red);
    // Black text and white background turn mask bits 0 and 1 into source pixels of all zeros and
    // all ones. The operation selects bit by bit, so other colours would mix brush and destination
    // within one pixel instead of choosing one of them.
    SetTextColor(dst.dc, RGB(0, 0, 0));
    SetBkColor(dst.dc, RGB(255, 255, 255));
    BitBlt(dst.dc, 0, 0, 4, 1, mask.dc, 0, 0, 0xE20746);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dst.dc, 2, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dst.dc, 3, 0), RGB(255, 0, 0));
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(green);
}

TEST(Blit, MonochromeConversions)
{
    // The colour bitmap serves first as source and then as destination, so its context's
    // background colour is set twice with two different meanings.
    MemDC colour(3, 1), mono(3, 1, 1);
    SetPixelV(colour.dc, 0, 0, RGB(255, 0, 255));
    SetPixelV(colour.dc, 1, 0, RGB(10, 20, 30));
    SetPixelV(colour.dc, 2, 0, RGB(255, 255, 255));
    // Colour to mono: the source's background colour becomes white, all else black.
    SetBkColor(colour.dc, RGB(255, 0, 255));
    BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mono.dc, 1, 0), RGB(0, 0, 0));
    // White turns black here because it differs from the magenta background colour. The conversion
    // looks for an exact match, not for brightness.
    EXPECT_EQ(GetPixel(mono.dc, 2, 0), RGB(0, 0, 0));
    // Mono to colour: 0 bits take the destination's text colour, 1 bits its background.
    SetTextColor(colour.dc, RGB(0, 0, 255));
    SetBkColor(colour.dc, RGB(0, 255, 0));
    // The first blit left the bits 1, 0, 0, so the row comes back as green, blue, blue and the
    // original colours are lost.
    BitBlt(colour.dc, 0, 0, 3, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour.dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(colour.dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(colour.dc, 2, 0), RGB(0, 0, 255));
    // Drawing colours on a monochrome bitmap maps them to the nearer of black and white.
    EXPECT_EQ(SetPixel(mono.dc, 0, 0, RGB(200, 200, 100)), RGB(255, 255, 255));
    // SetPixel returns the colour actually stored, not the one asked for. The channels add up to
    // 380 of 765, just under half, so black is the nearer by a small margin.
    EXPECT_EQ(SetPixel(mono.dc, 1, 0, RGB(100, 100, 180)), RGB(0, 0, 0));
    // A fresh memory DC holds a monochrome bitmap, so bitmaps compatible with it are too.
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(fresh, 8, 8);
    BITMAP info;
    // An ASSERT, because info has no initial value and may be read only once GetObject reports
    // that it filled the whole struct.
    ASSERT_EQ(GetObject(b, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(b);
    DeleteDC(fresh);
}

TEST(Blit, StretchMirrorsFlipsAndScales)
{
    MemDC src(4, 2), dst(8, 4);
    const COLORREF c[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
    // Row 1 holds row 0 in reverse, so a vertical flip and a horizontal mirror can both be told
    // from a plain copy.
    for (int x = 0; x < 4; ++x) {
        SetPixelV(src.dc, x, 0, c[x]);
        SetPixelV(src.dc, x, 1, c[3 - x]);
    }
    // Mirror: source origin at the last column, extent -4.
    StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 3, 0, -4, 1, SRCCOPY);
    // Destination column x takes source column 3 - x, so black comes first and red last.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(dst.dc, x, 0), c[3 - x]) << x;
    // Flip: source (0, H - 1, W, -H).
    StretchBlt(dst.dc, 0, 2, 4, 2, src.dc, 0, 1, 4, -2, SRCCOPY);
    // Reading starts at source row 1 and moves up: destination row 2 receives the reversed row and
    // row 3 the forward one.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(GetPixel(dst.dc, x, 2), c[3 - x]);
        EXPECT_EQ(GetPixel(dst.dc, x, 3), c[x]);
    }
    // Negative destination extent mirrors too: x, x - 1, ...
    StretchBlt(dst.dc, 7, 1, -4, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    // Destination columns 7, 6, 5, 4 receive source columns 0, 1, 2, 3.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(dst.dc, 7 - x, 1), c[x]);
    // Doubling repeats each pixel.
    MemDC big(8, 2);
    StretchBlt(big.dc, 0, 0, 8, 2, src.dc, 0, 0, 4, 1, SRCCOPY);
    // Checks the second row, which exists only if the single source row was repeated vertically
    // too. Columns 0 and 1 are both red, 2 and 3 both green.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(GetPixel(big.dc, x, 1), c[x / 2]);
}

TEST(Blit, ShrinkingFollowsTheStretchMode)
{
    MemDC src(4, 1), dst(1, 1);
    SetPixelV(src.dc, 0, 0, RGB(255, 255, 255));
    SetPixelV(src.dc, 1, 0, RGB(0, 0, 0));
    SetPixelV(src.dc, 2, 0, RGB(255, 255, 255));
    SetPixelV(src.dc, 3, 0, RGB(255, 255, 255));
    // Four pixels, one of them black, collapse into one. BLACKONWHITE combines them with AND, so
    // the black one wins; WHITEONBLACK uses OR, so white wins; COLORONCOLOR keeps one pixel, the
    // white first one; HALFTONE averages, 3 * 255 / 4 = 191 after truncation.
    struct {
        int mode;
        COLORREF want;
    } rows[] = {{BLACKONWHITE, RGB(0, 0, 0)},
                {WHITEONBLACK, RGB(255, 255, 255)},
                {COLORONCOLOR, RGB(255, 255, 255)},
                {HALFTONE, RGB(191, 191, 191)}};
    for (const auto& r : rows) {
        // Success returns the previous mode, which is nonzero, so 0 can stand for failure.
        EXPECT_NE(SetStretchBltMode(dst.dc, r.mode), 0);
        StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(GetPixel(dst.dc, 0, 0), r.want) << "mode " << r.mode;
    }
    EXPECT_EQ(SetStretchBltMode(dst.dc, 9), 0);
}

TEST(Blit, ColorOnColorShrinkSamplesTheNearestPixel)
{
    // Destination step k takes source pixel round(k * |sw| / |dw|), along both axes and
    // mirrored or not.
    MemDC src(64, 64), dst(50, 50);
    // Red along row 0 and green along column 0 record the source index, so a destination pixel
    // tells which source pixel it came from. The shared corner is black in both series.
    for (int i = 0; i < 64; ++i) {
        SetPixelV(src.dc, i, 0, RGB(i, 0, 0));
        SetPixelV(src.dc, 0, i, RGB(0, i, 0));
    }
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // Rounds k * 64 / 50 in integers by adding half the divisor after doubling. For k = 2 the
    // quotient is 2.56 and the formula gives 306 / 100 = 3, where truncation would give 2.
    auto nearest = [](int k) { return (2 * k * 64 + 50) / 100; };
    StretchBlt(dst.dc, 0, 0, 50, 1, src.dc, 0, 0, 64, 1, SRCCOPY);
    StretchBlt(dst.dc, 0, 0, 1, 50, src.dc, 0, 0, 1, 64, SRCCOPY);
    // Covers columns 49 down to 1 of row 1, which leaves column 0 intact for the vertical check.
    StretchBlt(dst.dc, 49, 1, -49, 1, src.dc, 0, 0, 64, 1, SRCCOPY);
    for (int k = 1; k < 50; ++k) {
        EXPECT_EQ(GetPixel(dst.dc, k, 0), RGB(nearest(k), 0, 0)) << "column " << k;
        EXPECT_EQ(GetPixel(dst.dc, 0, k), RGB(0, nearest(k), 0)) << "row " << k;
    }
    // The extent is 49 here, so the divisor changes as well: k = 2 gives 305 / 98 = 3.
    auto nearest49 = [](int k) { return (2 * k * 64 + 49) / 98; };
    for (int k = 0; k < 49; ++k)
        EXPECT_EQ(GetPixel(dst.dc, 49 - k, 1), RGB(nearest49(k), 0, 0)) << "mirrored " << k;
}

TEST(Blit, FastPathsMatchGenericBitForBit)
{
    std::mt19937 rng(5);
    // Row by row in a fixed order, so equal seeds give equal bitmaps. On a 1-bit bitmap SetPixelV
    // reduces the random colours to black or white.
    auto fill = [&](HDC dc, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixelV(dc, x, y, COLORREF(rng() & 0xFFFFFF));
    };
    auto snapshot = [](HDC dc, int w, int h) {
        std::vector<COLORREF> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.push_back(GetPixel(dc, x, y));
        return v;
    };
    // Several rectangles start at negative coordinates or reach past the 32 by 24 destination, so
    // edge trimming is compared as well as the pixel arithmetic.
    struct Op {
        int x, y, w, h, sx, sy;
        // 0x00A000C9 is destination AND pattern. 0x00B8074A is the reverse of 0x00E20746: where
        // source bits are 1 it keeps the destination and where they are 0 it takes the brush,
        // since (0xCC & 0xAA) | (~0xCC & 0xF0) is 0xB8.
        DWORD rop;
        // The destination is its own source and the areas overlap. One copy moves from (4, 1) to
        // (2, 5), another from (1, 6) to (4, 1), so the overlap runs both down and up.
        bool self;
        bool clip;
        bool mono = false;   // a 1-bit source: text and background colours stand in
    } ops[] = {
        {3, 4, 20, 10, 0, 0, SRCCOPY, false, false}, {-5, -3, 40, 40, 2, 1, SRCCOPY, false, true},
        {2, 5, 20, 12, 4, 1, SRCCOPY, true, false},  {4, 1, 20, 12, 1, 6, SRCCOPY, true, true},
        {0, 0, 32, 24, 0, 0, PATCOPY, false, true},  {5, 5, 10, 10, 0, 0, PATCOPY, false, false},
        {-3, 2, 30, 30, 0, 0, PATINVERT, false, true}, {1, 1, 20, 20, 0, 0, DSTINVERT, false, false},
        {1, 1, 20, 20, 0, 0, BLACKNESS, false, true}, {2, 3, 25, 15, 0, 0, 0x00A000C9, false, false},
        {-2, 3, 30, 16, 1, 0, SRCAND, false, true},   {3, 2, 20, 12, 0, 5, SRCINVERT, true, false},
        {1, -1, 26, 20, 2, 2, 0x00E20746, false, false}, {0, 2, 30, 30, 3, 0, NOTSRCCOPY, false, true},
        {4, 4, 20, 12, 0, 0, SRCPAINT, false, false},  {2, 1, 22, 14, 1, 1, 0x00B8074A, false, true},
        {1, -1, 26, 20, 2, 2, 0x00E20746, false, true, true}, {0, 0, 24, 20, 0, 0, SRCAND, false, false, true},
        {-1, 2, 24, 20, 0, 1, SRCCOPY, false, false, true},
    };
    for (const Op& op : ops) {
        std::vector<COLORREF> results[2];
        for (int pass = 0; pass < 2; ++pass) {
            // Reseeding in both passes makes the starting bitmaps identical, so a difference can
            // come only from the blit.
            rng.seed(77);
            MemDC src(24, 20, op.mono ? 1 : 32), dst(32, 24);
            fill(src.dc, 24, 20);
            fill(dst.dc, 32, 24);
            SetTextColor(dst.dc, RGB(250, 120, 3));
            SetBkColor(dst.dc, RGB(7, 90, 200));
            // Solid, opaque hatch and transparent hatch brushes in turn.
            int kind = int(&op - ops) % 3;
            HBRUSH b = kind == 0 ? CreateSolidBrush(RGB(12, 34, 56)) : CreateHatchBrush(HS_DIAGCROSS, RGB(200, 10, 90));
            // The background mode decides whether the gaps between hatch lines are painted in the
            // background colour or left out.
            SetBkMode(dst.dc, kind == 2 ? TRANSPARENT : OPAQUE);
            SelectObject(dst.dc, b);
            if (op.clip) {
                // The ellipse gives rows of different lengths to clip against. SelectClipRgn works
                // on a copy, so the region can be deleted at once.
                HRGN r = CreateEllipticRgn(2, 2, 28, 21);
                SelectClipRgn(dst.dc, r);
                DeleteObject(r);
            }
            // The flag is set around the one BitBlt, so setting up and reading back run the same
            // way in both passes.
            gdi::g_blitNoFastPaths = pass == 1;
            BitBlt(dst.dc, op.x, op.y, op.w, op.h, op.self ? dst.dc : src.dc, op.sx, op.sy, op.rop);
            gdi::g_blitNoFastPaths = false;
            // GetPixel fails outside the clip region, so the clip has to go before the snapshot.
            SelectClipRgn(dst.dc, nullptr);
            results[pass] = snapshot(dst.dc, 32, 24);
            SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(b);
        }
        // Compares the entire bitmap, so a stray write outside the target rectangle shows up too.
        EXPECT_EQ(results[0], results[1]) << "op at " << op.x << "," << op.y << " rop " << op.rop;
    }
}

TEST(Blit, SourceOutsideItsBitmapLeavesDestination)
{
    MemDC src(2, 2), dst(4, 4);
    RECT r{0, 0, 2, 2};
    FillRect(src.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Destination (x, y) reads source (x - 1, y - 1), which exists just for 1 and 2 on
            // both axes. The destination is never filled beforehand, so the white expected
            // elsewhere is the state of a new bitmap.
            bool copied = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(GetPixel(dst.dc, x, y), copied ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
        }
    // A raster operation that needs a source fails without one.
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
    // This pixel was white until now, so black shows that the blit without a source really drew.
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 0));
}

}  // namespace
