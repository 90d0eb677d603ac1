// The dot-matrix cell: geometry, reviewed pictures of the dot styles, one-pixel dots,
// size snapping from width and height, the font copied when the character is set, and
// the declared defaults of every dot-matrix class.
#include <gtest/gtest.h>

#include <string>

#include "dot_test_util.h"
#include "foundation/vcl/core/properties.h"
#include "indicators/dotlabel.h"
#include "indicators/dotsegment.h"
#include "indicators/peakometer.h"
#include "indicators/runningdot.h"
#include "tests/indicators/face_check.h"

using namespace vcl;
using dottest::MatchesGolden;
using dottest::PixelAt;
using dottest::SamePixels;

namespace {

// Paints one character into a fresh bitmap of exactly one cell, so two pictures of the same dot
// size can be compared pixel by pixel. The caller owns the bitmap. The background is filled in as
// well, since the transparent argument is false.
std::unique_ptr<TBitmap> CellPicture(vChar c, const DotLook& look, TColor background = clBlack)
{
    const SIZE cell = DotCellSize(look.size);
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(cell.cx, cell.cy);
    PaintDotCell(bmp->Canvas, DotCharLook(c), look, false, background);
    return bmp;
}

TEST(DotGeometry, CellSizesMarginsAndExtents)
{
    struct Case {
        int size, margin, width, height, extentGap, extentNoGap;
    };
    // The rows fit width = 7 * (size + 2) + 2 * margin and height = 9 * (size + 2) + 2 * margin.
    // Size 4, the first row with a margin of 2, gives 7 * 6 + 4 = 46 and 9 * 6 + 4 = 58. Without a
    // gap the extent equals the step of size + 2, so neighbouring dots touch; with a gap it is one
    // pixel less.
    const Case cases[] = {{0, 1, 16, 20, 1, 2},   {1, 1, 23, 29, 2, 3},  {2, 1, 30, 38, 3, 4},
                          {3, 1, 37, 47, 4, 5},   {4, 2, 46, 58, 5, 6},  {25, 12, 213, 267, 26, 27}};
    for (const Case& c : cases) {
        EXPECT_EQ(DotMargin(c.size), c.margin) << c.size;
        EXPECT_EQ(DotCellSize(c.size).cx, c.width) << c.size;
        EXPECT_EQ(DotCellSize(c.size).cy, c.height) << c.size;
        EXPECT_EQ(DotExtent(c.size, true), c.extentGap) << c.size;
        EXPECT_EQ(DotExtent(c.size, false), c.extentNoGap) << c.size;
    }
}

TEST(DotPicture, StylesWithAndWithoutGapMatchTheirReviewedImages)
{
    const struct {
        vnDotStyle style;
        const char* name;
    } styles[] = {{vndsDot, "dot"}, {vndsRect, "rect"}, {vndsRound, "round"}};
    // The corner ellipse of a rounded square is size / 2 (at least 1) pixels across;
    // up to 3 pixels it rounds nothing off, so below size 8 it draws as a square.
    for (int size : {1, 3, 7, 8}) {
        const DotLook square{size, vndsRect, true, clLime, 0x002000};
        DotLook round = square;
        round.style = vndsRound;
        EXPECT_EQ(bool(SamePixels(*CellPicture('R', square), *CellPicture('R', round))), size < 8) << size;
    }
    // Each combination has its own image, 3 sizes * 3 styles * 2 gap settings = 18, and the name
    // built below must tell them apart.
    for (int size : {1, 3, 8})
        for (const auto& s : styles)
            for (bool gap : {true, false}) {
                auto bmp = CellPicture('R', DotLook{size, s.style, gap, clLime, 0x002000});
                EXPECT_TRUE(MatchesGolden(*bmp, std::string("dotcell-") + s.name + "-size" +
                                                    std::to_string(size) +
                                                    (gap ? "-gap" : "-nogap")));
            }
}

TEST(DotPicture, SizeZeroDrawsSinglePixelsAtOddCoordinatesWhateverTheStyle)
{
    // Navy differs from both the lit and the unlit colour, so a missing unlit dot cannot pass for
    // background.
    auto reference = CellPicture('R', DotLook{0, vndsRound, true, clLime, 0x002000}, clNavy);
    EXPECT_TRUE(MatchesGolden(*reference, "dotcell-size0"));
    const vnDotSet r = DotCharLook('R');
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x) {
            // Dots start at 1 and are 2 pixels apart: x = 1, 3 .. 13 gives 7 columns and y = 1, 3
            // .. 17 gives 9 rows. Halving a coordinate gives its index, so x = 13 is column 6 and
            // y = 17 is row 8. vnDotAt takes the row first.
            const bool dot = x % 2 == 1 && x <= 13 && y % 2 == 1 && y <= 17;
            TColor want = clNavy;
            if (dot)
                want = (r & vnDotAt(y / 2, x / 2)) ? clLime : 0x002000;
            ASSERT_EQ(PixelAt(*reference, x, y), want) << x << "," << y;
        }
    for (vnDotStyle style : {vndsDot, vndsRect, vndsRound})
        for (bool gap : {true, false}) {
            auto bmp = CellPicture('R', DotLook{0, style, gap, clLime, 0x002000}, clNavy);
            EXPECT_TRUE(SamePixels(*bmp, *reference)) << style << " gap " << gap;
        }
}

TEST(DotPicture, TransparentCellPaintsOnlyItsDots)
{
    const DotLook look{2, vndsRect, true, clLime, 0x002000};
    TBitmap bmp;
    bmp.SetSize(30, 38);
    // Fuchsia is neither a dot colour nor the background passed to PaintDotCell, so any pixel that
    // is no longer fuchsia was painted.
    bmp.Canvas->Brush->Color = clFuchsia;
    bmp.Canvas->FillRect(TRect{0, 0, 30, 38});
    PaintDotCell(bmp.Canvas, DotCharLook('A'), look, true, clBlack);
    int touched = 0;
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 30; ++x)
            touched += PixelAt(bmp, x, y) != clFuchsia;
    // Unlit dots count too: all 7 * 9 = 63 positions are painted, whichever of them the letter
    // lights.
    EXPECT_EQ(touched, 63 * 3 * 3);   // 63 squares of 3 x 3 pixels, nothing else
    EXPECT_EQ(PixelAt(bmp, 0, 0), clFuchsia);
    // At size 2 the dots start at 1, 5, 9 and so on and cover 3 pixels, so 4 lies between the
    // first two in both directions.
    EXPECT_EQ(PixelAt(bmp, 4, 4), clFuchsia);   // the gap between two dots
}

TEST(DotCell, StartValues)
{
    TvnDotSegment cell(nullptr);
    EXPECT_EQ(cell.Width, 23);
    EXPECT_EQ(cell.Height, 29);
    EXPECT_EQ(cell.Char, ' ');
    EXPECT_EQ(cell.DotSet(), 0u);
    EXPECT_EQ(cell.Color, clBlack);
    EXPECT_FALSE(cell.ParentColor);
    EXPECT_TRUE(cell.ControlStyle.Contains(csOpaque));
    // At the starting size 1 the step is 3 pixels after a margin of 1: column 6 begins at 1 + 6 *
    // 3 = 19 and row 8 at 1 + 8 * 3 = 25.
    EXPECT_EQ(cell.DotX(0), 1);
    EXPECT_EQ(cell.DotX(6), 19);
    EXPECT_EQ(cell.DotY(8), 25);
}

TEST(DotCell, WidthAndHeightAskForADotSize)
{
    TvnDotSegment cell(nullptr);
    // The request is divided by the size 1 cell, 23 wide or 29 high, and rounded down: 46 / 23 =
    // 2. The control then takes the real size 2 cell, 30 x 38, not the 46 asked for.
    cell.Width = 46;
    EXPECT_EQ(cell.Size, 2);
    EXPECT_EQ(cell.Width, 30);
    EXPECT_EQ(cell.Height, 38);
    // Were this not ignored, 30 / 23 = 1 would shrink the cell each time its own width was
    // assigned back.
    cell.Width = 30;   // the current width: nothing
    EXPECT_EQ(cell.Size, 2);
    cell.Width = 31;
    EXPECT_EQ(cell.Size, 1);
    cell.Height = 58;
    EXPECT_EQ(cell.Size, 2);
    cell.Height = 10;   // below one cell: size 1
    EXPECT_EQ(cell.Size, 1);
    cell.Width = 0;
    EXPECT_EQ(cell.Size, 1);
    // Not limited to 25, but never wrapped around the byte it is kept in.
    cell.Width = 23 * 40;
    EXPECT_EQ(cell.Size, 40);
    EXPECT_EQ(cell.Width, DotCellSize(40).cx);
    // This asks for size 300, which a byte would wrap to 44; it stops at 255 instead.
    cell.Width = 23 * 300;
    EXPECT_EQ(cell.Size, 255);
    cell.Height = 2000000000;
    EXPECT_EQ(cell.Size, 255);
    cell.Left = 7;
    // Size 0 has to be set directly, because a small width or height ends at size 1.
    cell.Size = 0;
    EXPECT_EQ(cell.Left, 7);
    EXPECT_EQ(cell.Width, 16);
}

TEST(DotCell, CopiesTheFontWhenItsCharacterIsSet)
{
    TvnDotSegment cell(nullptr);
    cell.Char = 'Z';
    const vnDotSet before = DotCharLook('Z');
    EXPECT_EQ(cell.DotSet(), before);
    // This changes the font shared by all cells, so it must be undone before the test ends.
    ChangeADotCharLook('Z', vnDotAt(4, 3));
    cell.Char = 'Z';   // equal: ignored, the old look stays
    EXPECT_EQ(cell.DotSet(), before);
    TvnDotSegment other(nullptr);
    other.Char = 'Z';
    EXPECT_EQ(other.DotSet(), vnDotAt(4, 3));
    // Going through another character makes the second assignment a real change, which fetches the
    // new look.
    cell.Char = 'A';
    cell.Char = 'Z';
    EXPECT_EQ(cell.DotSet(), vnDotAt(4, 3));
    // Later tests draw with this font too. The checks above are EXPECT, which do not leave the
    // test on failure, so this line is still reached.
    ResetDotCharLooks();
    cell.Char = '\t';   // no font entry: a blank cell
    EXPECT_EQ(cell.Char, ' ');
    EXPECT_EQ(cell.DotSet(), 0u);
}

class DotCellOnForm : public dottest::FormTest {};

TEST_F(DotCellOnForm, PaintsItsCellAndThenOnPaint)
{
    TForm* form = NewForm();
    auto* cell = new TvnDotSegment(form);
    cell->Left = 10;
    cell->Top = 20;
    cell->Parent = form;
    cell->Char = '7';
    cell->Style = vndsDot;
    cell->UseGap = false;
    int paints = 0;
    cell->OnPaint = [&](TObject* s) {
        EXPECT_EQ(s, cell);
        ++paints;
    };
    form->Repaint();
    auto shot = Shot(cell);
    // Read after both the repaint and the shot, so the two together may cause only one OnPaint.
    EXPECT_EQ(paints, 1);
    // CellPicture's default black background matches the cell's starting Color.
    auto want = CellPicture('7', cell->Look());
    EXPECT_TRUE(SamePixels(*shot, *want));

    // Transparent: the form's colour shows between the dots.
    cell->Transparent = true;
    EXPECT_FALSE(cell->ControlStyle.Contains(csOpaque));
    shot = Shot(cell);
    EXPECT_EQ(PixelAt(*shot, 0, 0), clGray);
    // Without a gap a size 1 dot covers pixels 1 to 3, so (2, 2) is the centre of the first dot
    // and (0, 0) lies in the margin.
    EXPECT_EQ(PixelAt(*shot, 2, 2), clLime);   // the top row of a 7 is lit
}

// Every published property with a declared default reads that default on a new object.
TEST(DotClasses, DeclaredDefaultsAreTheStartValues)
{
    TvnDotSegment cell(nullptr);
    TvnDotLabel label(nullptr);
    TvnDotClock clock(nullptr);
    TvnRunningDot running(nullptr);
    TvnPeakOmeter meter(nullptr);
    // The casts give the list one element type, as the five classes differ.
    for (TObject* obj : {static_cast<TObject*>(&cell), static_cast<TObject*>(&label),
                         static_cast<TObject*>(&clock), static_cast<TObject*>(&running),
                         static_cast<TObject*>(&meter)}) {
        for (const PropInfo* p : obj->ClassType().Properties()) {
            if (p->IsEvent() || !p->HasDefault() || p->IsSubObject())
                continue;
            if (p->Name() == "ParentColor")
                continue;   // republished with the framework's default; the colour clears it
            EXPECT_TRUE(p->IsDefault(obj)) << obj->ClassName() << "." << p->Name() << " is "
                                           << p->GetText(obj);
        }
    }
}

}  // namespace

namespace {

TEST(DotPicture, MaskedPaintEqualsDrawingEveryDot)
{
    // No dot lit, two ordinary characters, and every dot lit.
    const vnDotSet sets[] = {0, DotCharLook('8'), DotCharLook('W'), ~vnDotSet(0)};
    for (int size : {0, 1, 2, 4})
        for (vnDotStyle style : {vndsDot, vndsRect, vndsRound})
            for (bool gap : {true, false})
                for (vnDotSet set : sets) {
                    const SIZE cell = DotCellSize(size);
                    EXPECT_TRUE(facecheck::MasksMatchDrawing(
                        cell.cx, cell.cy,
                        [&](TCanvas* c, TColor on, TColor off) {
                            // The colours come from the helper, so the same drawing can be
                            // repeated with different ones. It is transparent, so only dots are
                            // painted.
                            PaintDotCell(c, set, DotLook{size, style, gap, on, off}, true, clBlack);
                        },
                        clYellow, clNavy))
                        << "size " << size << " style " << int(style) << " gap " << gap;
                }
}

class DotFaceTest : public facecheck::FaceTest {};

TEST_F(DotFaceTest, EveryChangeOfThePictureRepaintsTheCell)
{
    using C = facecheck::Change<TvnDotSegment>;
    ExpectNoStaleFace<TvnDotSegment>({
        C{"Char", [](TForm&, TvnDotSegment& d) { d.Char = '5'; }},
        C{"LitColor", [](TForm&, TvnDotSegment& d) { d.LitColor = clRed; }},
        C{"UnLitColor", [](TForm&, TvnDotSegment& d) { d.UnLitColor = clNavy; }},
        C{"Size", [](TForm&, TvnDotSegment& d) { d.Size = 2; }},
        C{"Style", [](TForm&, TvnDotSegment& d) { d.Style = vndsDot; }},
        C{"UseGap", [](TForm&, TvnDotSegment& d) { d.UseGap = false; }},
        C{"Color", [](TForm&, TvnDotSegment& d) { d.Color = clMaroon; }},
        C{"Transparent", [](TForm&, TvnDotSegment& d) { d.Transparent = true; }},
        C{"parent colour", [](TForm& f, TvnDotSegment& d) {
              // A new cell has ParentColor off, so it must be turned on before the form's colour
              // can reach the cell.
              d.ParentColor = true;
              f.Color = clTeal;
          }},
        C{"parent colour, transparent", [](TForm& f, TvnDotSegment& d) {
              // Here the cell's own Color stays the same; the form's colour shows between the
              // dots, so the cell must still repaint.
              d.Transparent = true;
              f.Color = clTeal;
          }},
    }, [](TvnDotSegment& d) {
        // The starting blank lights no dot, so a change of LitColor would not show on it.
        d.Char = 'A';
        d.Size = 3;
    });
}

}  // namespace
