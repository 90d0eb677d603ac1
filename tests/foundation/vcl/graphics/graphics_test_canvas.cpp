// TCanvas on small bitmaps: primitives with every pixel checked, tools taking effect,
// copies, focus rectangles, text, and the events around drawing.
#include <gtest/gtest.h>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi.h"
#include "tests/foundation/vcl/graphics/graphics_test_support.h"

using namespace vcl;
using gfxtest::Fill;
using gfxtest::Grid;

namespace {

// Any colour not listed here prints as '?' in Grid, so a stray or blended pixel breaks the
// comparison instead of passing unnoticed.
const std::map<TColor, char> kLegend = { { clWhite, '.' }, { clBlack, '#' }, { clRed, 'r' },
    { clBlue, 'b' }, { clLime, 'g' }, { clSilver, 's' }, { clGray, 'd' }, { clYellow, 'y' } };

TEST(Canvas, RectangleOutlinesWithPenAndFillsWithBrush)
{
    TBitmap b;
    Fill(&b, 6, 5, clWhite);
    TCanvas* c = b.Canvas;
    c->Pen->Color = clBlack;
    c->Brush->Color = clRed;
    // The right and bottom edges are exclusive: 1, 1, 5, 4 covers columns 1 to 4 and rows 1 to 3.
    // The pen takes the outer ring of that area and the brush gets the 2 x 1 pixels left inside.
    c->Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Grid(&b, kLegend),
        "......\n"
        ".####.\n"
        ".#rr#.\n"
        ".####.\n"
        "......\n");
    // A clear brush leaves the inside alone.
    c->Brush->Style = bsClear;
    c->Pen->Color = clBlue;
    // The second rectangle covers the whole bitmap. Its blue ring replaces the white border, while
    // the black and red pixels from the first call must survive inside it.
    c->Rectangle(0, 0, 6, 5);
    EXPECT_EQ(Grid(&b, kLegend),
        "bbbbbb\n"
        "b####b\n"
        "b#rr#b\n"
        "b####b\n"
        "bbbbbb\n");
}

TEST(Canvas, LinesLeaveTheirEndPointAndPolylineItsLastPoint)
{
    TBitmap b;
    Fill(&b, 6, 4, clWhite);
    TCanvas* c = b.Canvas;
    c->MoveTo(0, 0);
    // The end point is not painted: from 0 to 4 gives columns 0 to 3. The pen position still moves
    // to 4, 0, so a following LineTo would begin on the pixel left out here.
    c->LineTo(4, 0);
    EXPECT_EQ(c->GetPenPos(), (TPoint { 4, 0 }));
    c->Pen->Color = clRed;
    // The corner at 5, 2 is painted because the second segment starts there. The last point, 5, 0,
    // stays white, which is why the blue-free top row ends in two dots.
    c->Polyline({ { 0, 2 }, { 5, 2 }, { 5, 0 } });
    EXPECT_EQ(Grid(&b, kLegend),
        "####..\n"
        ".....r\n"
        "rrrrrr\n"
        "......\n");
}

TEST(Canvas, FillRectAndFrameRectUseTheBrush)
{
    TBitmap b;
    Fill(&b, 5, 4, clWhite);
    TCanvas* c = b.Canvas;
    c->Brush->Color = clLime;
    c->FillRect(TRect { 1, 1, 3, 3 });
    c->Brush->Color = clBlue;
    // The frame is one pixel thick, drawn with the brush and not the pen. It spans columns 2 to 4,
    // so its left side covers column 2 of the lime square and leaves lime in column 1 alone.
    c->FrameRect(TRect { 2, 0, 5, 4 });
    EXPECT_EQ(Grid(&b, kLegend),
        "..bbb\n"
        ".gb.b\n"
        ".gb.b\n"
        "..bbb\n");
}

TEST(Canvas, ShapesTakeTheirArgumentsInOrder)
{
    // Each shape on a 20 x 20 bitmap, checked at points that swapped or misread
    // arguments would move: pies and arcs run counter-clockwise from start to end ray.
    struct Case {
        const char* name;
        void (*draw)(TCanvas*);
        std::vector<TPoint> inked;
        std::vector<TPoint> clean;
    };
    // The rays run from the centre 10, 10 through the last two points given. Starting at 20, 10
    // (right) and ending at 10, 0 (top), counter-clockwise is the short way and gives the upper
    // right quarter. With the two points swapped, the same call would cover the other three
    // quarters and ink the points listed as clean.
    const Case cases[] = {
        { "Ellipse", [](TCanvas* c) { c->Ellipse(0, 0, 20, 10); }, { { 10, 5 }, { 1, 5 } },
            { { 0, 0 }, { 10, 12 } } },
        { "RoundRect", [](TCanvas* c) { c->RoundRect(0, 0, 20, 20, 8, 8); },
            { { 10, 10 }, { 10, 0 } }, { { 0, 0 }, { 19, 19 } } },
        { "Pie upper right", [](TCanvas* c) { c->Pie(0, 0, 20, 20, 20, 10, 10, 0); }, { { 14, 5 } },
            { { 5, 14 }, { 5, 5 }, { 14, 14 } } },
        { "Pie lower left", [](TCanvas* c) { c->Pie(0, 0, 20, 20, 0, 10, 10, 20); }, { { 5, 14 } },
            { { 14, 5 }, { 5, 5 }, { 14, 14 } } },
        { "Chord", [](TCanvas* c) { c->Chord(0, 0, 20, 20, 20, 10, 0, 10); }, { { 10, 3 } },
            { { 10, 16 } } },
        { "Arc top half", [](TCanvas* c) { c->Arc(0, 0, 20, 20, 20, 10, 0, 10); }, { { 10, 0 } },
            { { 10, 19 }, { 10, 10 } } },
        { "Polygon",
            [](TCanvas* c) {
                // The slanted side runs along x + y = 19. The point 4, 4 (sum 8) is inside and 15,
                // 15 (sum 30) is outside; 0, 10 lies on the side that closes the shape from the
                // last point back to the first.
                c->Polygon({ { 0, 0 }, { 19, 0 }, { 0, 19 } });
            },
            { { 4, 4 }, { 0, 10 } }, { { 15, 15 } } },
    };
    // Each case gets a new bitmap, so no shape can leave ink for the next. The test asks just
    // whether a pixel is still white: the black outline and the red fill both count as ink.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TBitmap b;
        Fill(&b, 20, 20, clWhite);
        b.Canvas->Brush->Color = clRed;
        k.draw(b.Canvas);
        for (TPoint p : k.inked)
            EXPECT_NE(b.Canvas->GetPixel(p.x, p.y), clWhite) << p.x << "," << p.y;
        for (TPoint p : k.clean)
            EXPECT_EQ(b.Canvas->GetPixel(p.x, p.y), clWhite) << p.x << "," << p.y;
    }
}

TEST(Canvas, PenWidthStyleAndModeTakeEffect)
{
    TBitmap b;
    Fill(&b, 7, 5, clWhite);
    TCanvas* c = b.Canvas;
    // A pen three pixels wide is centred on its path, so a line along row 2 paints rows 1 to 3.
    c->Pen->Width = 3;
    c->MoveTo(0, 2);
    c->LineTo(7, 2);
    EXPECT_EQ(Grid(&b, kLegend),
        ".......\n"
        "#######\n"
        "#######\n"
        "#######\n"
        ".......\n");
    c->Pen->Width = 1;
    c->Pen->Style = psClear;
    c->MoveTo(0, 0);
    c->LineTo(7, 0);
    // Row 0 was still white after the wide line, so a pen that painted anything at all would show
    // here.
    EXPECT_EQ(c->GetPixel(3, 0), clWhite);
    // XOR twice restores the pixels.
    c->Pen->Style = psSolid;
    c->Pen->Color = clRed;
    c->Pen->Mode = pmXor;
    for (int i = 0; i < 2; ++i) {
        c->MoveTo(0, 4);
        c->LineTo(7, 4);
        // The first pass turns white, FFFFFF in hex, into FFFF00 by flipping the bits of clRed,
        // 0000FF. The second pass flips the same bits back.
        EXPECT_EQ(c->GetPixel(2, 4), i == 0 ? TColor(clWhite ^ clRed) : clWhite);
    }
    c->Pen->Mode = pmNot;
    c->MoveTo(0, 1);
    // This line covers the single pixel 0, 1, which the wide line had made black. pmNot inverts
    // what is there and takes no account of the pen, which is still red.
    c->LineTo(1, 1);
    EXPECT_EQ(c->GetPixel(0, 1), clWhite); // black inverted
}

TEST(Canvas, HatchBrushesLeaveTheBackgroundBetweenTheirLines)
{
    TBitmap b;
    Fill(&b, 8, 8, clLime);
    b.Canvas->Brush->Color = clRed;
    b.Canvas->Brush->Style = bsHorizontal;
    // GDI fills the gaps of a hatch with the background colour unless the background mode is
    // transparent. The lime count below therefore depends on the canvas having set that mode for a
    // brush that is not solid.
    b.Canvas->FillRect(TRect { 0, 0, 8, 8 });
    int red = 0, lime = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            (b.Canvas->GetPixel(x, y) == clRed ? red : lime) += 1;
    // The hatch pattern repeats every 8 pixels, so the 8 x 8 area holds one full line: 8 red
    // pixels out of 64, with 56 left in lime.
    EXPECT_EQ(red, 8); // one line of the 8 x 8 hatch
    EXPECT_EQ(lime, 56);
}

TEST(Canvas, PixelsReadMinusOneOutsideAndResolveSystemColours)
{
    TBitmap b;
    Fill(&b, 3, 2, clWhite);
    TCanvas* c = b.Canvas;
    // A bitmap can't store a system colour index, so the pixel holds the RGB value that clBtnFace
    // resolves to, and reading gives that value and not the constant.
    c->Pixels[1][1] = clBtnFace;
    EXPECT_EQ(c->Pixels[1][1], TColor(ColorToRGB(clBtnFace)));
    // Both sides are element accessors here. The assignment has to read the pixel on the right and
    // write it to the one on the left; the next line proves that the colour itself arrived.
    c->Pixels(0, 1) = c->Pixels[1][1];
    EXPECT_EQ(TColor(c->Pixels(0, 1)), TColor(ColorToRGB(clBtnFace)));
    c->SetPixel(2, 0, clRed);
    EXPECT_EQ(c->GetPixel(2, 0), clRed);
    // For a 3 x 2 bitmap the first four points lie one step past the left, right, bottom and top
    // edges, where an off-by-one in the range check would show. The last is far out in x as well
    // as below the bitmap.
    for (TPoint p : { TPoint { -1, 0 }, TPoint { 3, 0 }, TPoint { 0, 2 }, TPoint { 0, -1 },
             TPoint { 100000, 5 } })
        EXPECT_EQ(c->GetPixel(p.x, p.y), -1) << p.x << "," << p.y;
    // With no size set there is no valid coordinate, so even 0, 0 counts as outside.
    TBitmap empty;
    EXPECT_EQ(empty.Canvas->GetPixel(0, 0), -1);
}

TEST(Canvas, CopyRectStretchesAndMirrorsWithNegativeExtents)
{
    TBitmap src;
    Fill(&src, 3, 2, clWhite);
    src.Canvas->SetPixel(0, 0, clRed);
    src.Canvas->SetPixel(2, 0, clBlue);
    src.Canvas->SetPixel(0, 1, clLime);
    ASSERT_EQ(Grid(&src, kLegend), "r.b\ng..\n");

    struct Case {
        const char* name;
        TRect source;
        const char* expect;
    };
    // A mirrored source names the first pixel to read, and the far edge stays exclusive. Left 2
    // with right -1 reads columns 2, 1, 0, and top 1 with bottom -1 reads rows 1, 0. Starting at 3
    // instead of 2 would begin one column beyond the source.
    const Case cases[] = {
        { "copy", { 0, 0, 3, 2 }, "r.b\ng..\n" },
        { "mirror", { 2, 0, -1, 2 }, "b.r\n..g\n" },
        { "flip", { 0, 1, 3, -1 }, "g..\nr.b\n" },
        { "both", { 2, 1, -1, -1 }, "..g\nb.r\n" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TBitmap dst;
        Fill(&dst, 3, 2, clBlack);
        dst.Canvas->CopyRect(TRect { 0, 0, 3, 2 }, src.Canvas, k.source);
        EXPECT_EQ(Grid(&dst, kLegend), k.expect);
    }

    TBitmap big;
    Fill(&big, 6, 4, clBlack);
    // Doubling both extents turns each source pixel into a 2 x 2 block, with no blending between
    // neighbours; a mixed colour would print as '?'.
    big.Canvas->CopyRect(TRect { 0, 0, 6, 4 }, src.Canvas, TRect { 0, 0, 3, 2 });
    EXPECT_EQ(Grid(&big, kLegend),
        "rr..bb\n"
        "rr..bb\n"
        "gg....\n"
        "gg....\n");
}

TEST(Canvas, CopyModeAppliesToCopyRectAndDraw)
{
    TBitmap src;
    Fill(&src, 2, 1, clRed);
    TBitmap dst;
    Fill(&dst, 2, 1, clBlue);
    // cmSrcPaint ORs source and destination, so red over blue gives both components. One pixel
    // goes through CopyRect and the other through Draw, to show that both calls obey the same
    // property.
    dst.Canvas->CopyMode = cmSrcPaint;
    dst.Canvas->CopyRect(TRect { 0, 0, 1, 1 }, src.Canvas, TRect { 0, 0, 1, 1 });
    dst.Canvas->Draw(1, 0, &src);
    EXPECT_EQ(dst.Canvas->GetPixel(0, 0), clRed | clBlue);
    EXPECT_EQ(dst.Canvas->GetPixel(1, 0), clRed | clBlue);
    dst.Canvas->CopyMode = cmSrcCopy;
    dst.Canvas->Draw(0, 0, &src);
    EXPECT_EQ(dst.Canvas->GetPixel(0, 0), clRed);
}

TEST(Canvas, BrushCopyPaintsTheBrushWhereTheBitmapHasTheColour)
{
    TBitmap src;
    Fill(&src, 4, 2, clWhite);
    src.Canvas->SetPixel(0, 0, clRed);
    src.Canvas->SetPixel(3, 1, clRed);
    src.Canvas->SetPixel(1, 0, clBlack);
    TBitmap dst;
    Fill(&dst, 6, 2, clSilver);
    dst.Canvas->Brush->Color = clLime;
    // The copy lands one column to the right, so columns 0 and 5 stay silver. The two red source
    // pixels at 0, 0 and 3, 1 arrive as lime at 1, 0 and 4, 1, while black and white are copied as
    // they are.
    dst.Canvas->BrushCopy(TRect { 1, 0, 5, 2 }, &src, TRect { 0, 0, 4, 2 }, clRed);
    EXPECT_EQ(Grid(&dst, kLegend),
        "sg#..s\n"
        "s...gs\n");
    // From a monochrome bitmap, black or white can be replaced.
    TBitmap mono;
    mono.Assign(&src);
    // Red and black both become 0 bits in this conversion, so replacing black below affects three
    // pixels: 0, 0 and 1, 0 and 3, 1.
    mono.Monochrome = true; // white pixels are the 1 bits
    // Fill also sets the canvas brush to silver, so the lime brush has to be chosen again before
    // the copy.
    Fill(&dst, 4, 2, clSilver);
    dst.Canvas->Brush->Color = clLime;
    dst.Canvas->BrushCopy(TRect { 0, 0, 4, 2 }, &mono, TRect { 0, 0, 4, 2 }, clBlack);
    EXPECT_EQ(Grid(&dst, kLegend), "gg..\n...g\n");
    dst.Canvas->Brush->Color = clBlue;
    dst.Canvas->BrushCopy(TRect { 0, 0, 4, 2 }, &mono, TRect { 0, 0, 4, 2 }, clWhite);
    EXPECT_EQ(Grid(&dst, kLegend), "##bb\nbbb#\n");
    // The destination's colours are left as they were.
    EXPECT_EQ(GetBkColor(dst.Canvas->Handle), COLORREF(clBlue));
    // GDI paints the 0 bits of a monochrome source in the text colour of the target DC and the 1
    // bits in its background colour. After such copies the DC must again hold the canvas's own
    // pair, here the blue of the brush and the default font colour, or later text would come out
    // wrong.
    EXPECT_EQ(GetTextColor(dst.Canvas->Handle), COLORREF(ColorToRGB(clWindowText)));
}

TEST(Canvas, Frame3DDrawsRingsAndShrinksTheRectangle)
{
    TBitmap b;
    Fill(&b, 6, 6, clYellow);
    TRect r { 0, 0, 6, 6 };
    // Each of the two rings has its top and left in the first colour and its bottom and right in
    // the second. The corners at top right and bottom left go to the second. The rectangle is
    // changed in place, one pixel per side and ring: 0, 0, 6, 6 becomes 1, 1, 5, 5 and then 2, 2,
    // 4, 4.
    Frame3D(b.Canvas, r, clWhite, clGray, 2);
    EXPECT_EQ(r, (TRect { 2, 2, 4, 4 }));
    EXPECT_EQ(Grid(&b, kLegend),
        ".....d\n"
        "....dd\n"
        "..yydd\n"
        "..yydd\n"
        ".ddddd\n"
        "dddddd\n");
    // The pen is not put back: it keeps the colour of the bottom and right sides, so a caller that
    // draws on must set its own.
    EXPECT_EQ(b.Canvas->Pen->Color, clGray);
}

TEST(Canvas, FocusRectDrawnTwiceRestoresThePixels)
{
    TBitmap b;
    Fill(&b, 8, 6, clRed);
    // A blue pixel on the border makes sure the old values come back for more than one background
    // colour. The focus rectangle is drawn by XOR, which undoes itself when repeated over the same
    // area.
    b.Canvas->SetPixel(3, 0, clBlue);
    const std::string before = Grid(&b, kLegend);
    b.Canvas->DrawFocusRect(TRect { 0, 0, 8, 6 });
    EXPECT_NE(Grid(&b, kLegend), before);
    EXPECT_EQ(b.Canvas->GetPixel(3, 3), clRed); // inside untouched
    b.Canvas->DrawFocusRect(TRect { 0, 0, 8, 6 });
    EXPECT_EQ(Grid(&b, kLegend), before);
}

// Counts exact matches over the whole bitmap. A blended edge pixel matches no colour asked for,
// which the text tests rely on when they add up two counts.
int CountColour(TBitmap& b, TColor colour)
{
    int n = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            n += b.Canvas->GetPixel(x, y) == colour;
    return n;
}

TEST(Canvas, TextOutIsOpaqueOverASolidBrushAndTransparentOverAClearOne)
{
    TBitmap b;
    Fill(&b, 60, 30, clLime);
    TCanvas* c = b.Canvas;
    c->Font->Name = "Arial";
    c->Font->Height = -16;
    c->Font->Color = clRed;
    c->Brush->Color = clBlue;
    const TSize ext = c->TextExtent("Hi");
    ASSERT_GT(ext.cx, 0);
    ASSERT_GT(ext.cy, 0);
    c->TextOut(2, 2, "Hi");
    // TextOut moves the pen position to the right end of the text at the same top, ready for
    // another piece of text on that line.
    EXPECT_EQ(c->GetPenPos(), (TPoint { 2 + ext.cx, 2 }));
    EXPECT_GT(CountColour(b, clRed), 0);
    EXPECT_GT(CountColour(b, clBlue), 0);
    // The text cell is filled completely: each of its pixels is either glyph or background. The
    // sum fits only if the cell lies wholly within the 60 x 30 bitmap and no smoothed pixels of
    // mixed colour occur.
    EXPECT_EQ(CountColour(b, clRed) + CountColour(b, clBlue), ext.cx * ext.cy);

    Fill(&b, 60, 30, clLime);
    // The style is set after Fill, because giving a clear brush a new colour makes it solid again.
    c->Brush->Style = bsClear;
    c->TextOut(2, 2, "Hi");
    EXPECT_GT(CountColour(b, clRed), 0);
    EXPECT_EQ(CountColour(b, clBlue), 0);
}

TEST(Canvas, FontChangesReachTheText)
{
    TBitmap b;
    Fill(&b, 10, 10, clWhite);
    TCanvas* c = b.Canvas;
    c->Font->Name = "Arial";
    c->Font->Height = -10;
    const int small = c->TextHeight("X");
    const int smallWidth = c->TextWidth("XXXX");
    // The font was already used for measuring, so the canvas has to pick up the new one instead of
    // going on with the font selected before. Three times the height must measure as more than
    // twice as tall.
    c->Font->Height = -30;
    EXPECT_GT(c->TextHeight("X"), small * 2);
    c->Font->Height = -10;
    c->Font->Style = TFontStyles { fsBold };
    // Bold may leave the width of a glyph unchanged at such a small size, hence "at least" and not
    // "greater". The height has to be exactly the same.
    EXPECT_GE(c->TextWidth("XXXX"), smallWidth);
    EXPECT_EQ(c->TextHeight("X"), small);
    c->Font->Size = 12; // 16 pixels at 96 pixels per inch
    EXPECT_EQ(c->Font->Height, -16);
}

TEST(Canvas, TextRectClipsToItsRectangle)
{
    TBitmap b;
    Fill(&b, 40, 20, clWhite);
    TCanvas* c = b.Canvas;
    c->Font->Name = "Arial";
    c->Font->Height = -16;
    c->Font->Color = clBlack;
    c->Brush->Color = clLime;
    // The text starts at 0, 0, outside the rectangle, so its beginning has to be cut off as well
    // as its end and top.
    c->TextRect(TRect { 5, 2, 12, 18 }, 0, 0, "WWWW");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x < 12 && y >= 2 && y < 18;
            if (!inside) {
                EXPECT_EQ(c->GetPixel(x, y), clWhite) << x << "," << y;
            }
        }
    // The brush fills the whole 7 x 16 rectangle behind the text, so lime and black together make
    // 112 pixels, including the rows that the letters don't reach.
    EXPECT_EQ(CountColour(b, clLime) + CountColour(b, clBlack), 7 * 16);
    EXPECT_GT(CountColour(b, clBlack), 0);
}

TEST(Canvas, EventsFireAroundEveryDrawingCall)
{
    TBitmap b;
    Fill(&b, 4, 4, clWhite);
    TCanvas* c = b.Canvas;
    std::string log;
    // The handlers are set after Fill, so its drawing is not in the log. Three drawing calls then
    // give three separate pairs; a nested or missing event would change the order of the brackets.
    c->OnChanging = [&](TObject* s) {
        EXPECT_EQ(s, c);
        log += '[';
    };
    c->OnChange = [&](TObject*) { log += ']'; };
    c->FillRect(TRect { 0, 0, 2, 2 });
    c->LineTo(3, 3);
    c->SetPixel(0, 0, clRed);
    c->MoveTo(1, 1); // moves only
    (void)c->GetPixel(0, 0); // reads only
    EXPECT_EQ(log, "[][][]");
}

TEST(Canvas, ToolChangesFireOnChangeOnlyForNewValues)
{
    TCanvas c;
    int pen = 0, brush = 0, font = 0;
    c.Pen->OnChange = [&](TObject* s) {
        EXPECT_EQ(s, c.GetPen());
        ++pen;
    };
    c.Brush->OnChange = [&](TObject*) { ++brush; };
    c.Font->OnChange = [&](TObject*) { ++font; };
    // The repeated values here and for the font name must not fire. That leaves colour, width,
    // style and mode for the pen, and name, style, size and colour for the font: four each. The
    // brush counts two, since the colour change that also makes it solid fires once.
    c.Pen->Color = clRed;
    c.Pen->Color = clRed;
    c.Pen->Width = 2;
    c.Pen->Style = psDash;
    c.Pen->Mode = pmXor;
    c.Brush->Style = bsClear;
    c.Brush->Color = clRed; // also makes the brush solid again
    EXPECT_EQ(c.Brush->Style, bsSolid);
    c.Font->Name = "Arial";
    c.Font->Name = "Arial";
    c.Font->Style = TFontStyles { fsBold, fsUnderline };
    c.Font->Size = 10;
    c.Font->Color = clBlue;
    EXPECT_EQ(pen, 4);
    EXPECT_EQ(brush, 2);
    EXPECT_EQ(font, 4);
    // Assigning a canvas's tool copies the values and keeps the object.
    TPen other;
    other.Color = clLime;
    TPen* before = c.Pen;
    // All the differing values arrive in a single assignment and fire one event, not one per
    // property: the pen count goes from 4 to 5.
    c.Pen = &other;
    EXPECT_EQ(c.GetPen(), before);
    EXPECT_EQ(c.Pen->Color, clLime);
    EXPECT_EQ(pen, 5);
}

TEST(Canvas, WithoutADeviceContextDrawingRaises)
{
    TCanvas c;
    // A plain TCanvas has no source to get a DC from, so drawing raises instead of doing nothing.
    // Its tools can be used without one, as the test before this shows.
    EXPECT_THROW(c.FillRect(TRect { 0, 0, 1, 1 }), EInvalidOperation);
    EXPECT_FALSE(c.HandleAllocated());
}

TEST(Canvas, AForeignDCGetsItsOwnObjectsBack)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bm);
    // These are the objects the DC held before the canvas saw it. The canvas selects its own tools
    // while drawing and must put exactly these back, since GDI objects should not be deleted while
    // a DC still has them selected.
    HGDIOBJ pen0 = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ brush0 = GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ font0 = GetCurrentObject(dc, OBJ_FONT);
    {
        TCanvas c;
        c.Handle = dc;
        c.Brush->Color = clRed;
        c.FillRect(TRect { 0, 0, 4, 4 });
        c.Font->Height = -20;
        c.TextOut(0, 0, "x");
        EXPECT_EQ(GetPixel(dc, 3, 3), COLORREF(clRed));
        EXPECT_NE(GetCurrentObject(dc, OBJ_BRUSH), brush0);
        // Clearing the handle is the first way to let go of the DC. The DC itself must survive it,
        // because the same one is attached again below.
        c.Handle = nullptr;
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen0);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush0);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font0);
        // The second round leaves the blue pen in use when the scope ends, so this time the
        // destructor has to put the old pen back.
        c.Handle = dc;
        c.Pen->Color = clBlue;
        c.MoveTo(0, 1);
        c.LineTo(4, 1);
    } // the canvas lets go of the DC when it dies
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen0);
    EXPECT_EQ(GetPixel(dc, 1, 1), COLORREF(clBlue));
    // The bitmap has to leave the DC before it can be deleted, so the old one is selected first
    // and the DC goes last.
    SelectObject(dc, oldBitmap);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(Canvas, LockIsRecursiveAndCounted)
{
    TCanvas c;
    c.Lock();
    c.Lock();
    EXPECT_EQ(c.LockCount, 2);
    // A successful TryLock counts like Lock: 2 becomes 3, and it takes three calls of Unlock to
    // get back to 0. The thread that holds the lock can take it again without blocking.
    EXPECT_TRUE(c.TryLock());
    c.Unlock();
    c.Unlock();
    c.Unlock();
    EXPECT_EQ(c.LockCount, 0);
}

TEST(Canvas, ClipRectIsTheDrawableArea)
{
    TBitmap b;
    b.SetSize(7, 5);
    EXPECT_EQ(TRect(b.Canvas->ClipRect), (TRect { 0, 0, 7, 5 }));
    // The clip region is set on the DC directly, behind the canvas's back, so ClipRect has to ask
    // the DC each time and can't return the bitmap's size.
    IntersectClipRect(b.Canvas->Handle, 1, 1, 3, 4);
    EXPECT_EQ(TRect(b.Canvas->ClipRect), (TRect { 1, 1, 3, 4 }));
}

} // namespace

namespace {

// A control stand-in: hands out DCs on its own bitmap and counts them.
class FakeControl : public TCanvasOwner {
public:
    FakeControl()
    {
        Fill(&surface, 6, 4, clWhite);
        [[maybe_unused]] HDC dc = surface.Canvas->Handle;   // the memory DC exists; the control's DCs draw on it too
    }
    // The DCs are released while this object is still a complete FakeControl. ReleaseCanvasDC is
    // virtual and uses bm and old, so a base class destructor would be too late to reach it.
    ~FakeControl() { TControlCanvas::FreeDeviceContexts(this); }
    // Each DC gets a new bitmap of its own, so nothing painted through it shows up on surface. As
    // bm and old hold the state of one DC, a second must not be taken before the first is
    // released. The new bitmap's pixels are not set, so tests should read just those they painted.
    HDC AcquireCanvasDC() override
    {
        ++acquired;
        HDC dc = CreateCompatibleDC(nullptr);
        bm = CreateBitmap(6, 4, 1, 32, nullptr);
        old = SelectObject(dc, bm);
        return dc;
    }
    void ReleaseCanvasDC(HDC dc) override
    {
        ++released;
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    TBitmap surface;
    HBITMAP bm = nullptr;
    HGDIOBJ old = nullptr;
    int acquired = 0;
    int released = 0;
};

TEST(ControlCanvas, TakesItsDCFromTheControlWhenFirstNeededAndGivesItBack)
{
    FakeControl control;
    TControlCanvas c;
    EXPECT_THROW(c.FillRect(TRect { 0, 0, 1, 1 }), EInvalidOperation); // no control yet
    // Naming the control takes no DC yet. The first drawing call does, and the line after it uses
    // the same DC, so the count stays at 1 until the handle is freed.
    c.Control = &control;
    EXPECT_EQ(control.acquired, 0);
    c.Brush->Color = clRed;
    c.FillRect(TRect { 0, 0, 2, 2 });
    c.LineTo(5, 3);
    EXPECT_EQ(control.acquired, 1);
    EXPECT_EQ(c.GetPixel(0, 1), clRed);
    c.FreeHandle();
    EXPECT_EQ(control.released, 1);
    EXPECT_FALSE(c.HandleAllocated());
    c.FillRect(TRect { 0, 0, 1, 1 });
    EXPECT_EQ(control.acquired, 2);
    // Frees from the control's side what FreeHandle frees from the canvas's side. Both end in
    // ReleaseCanvasDC, which brings the second count to 2.
    TControlCanvas::FreeDeviceContexts(&control);
    EXPECT_EQ(control.released, 2);

    // A DC set from outside (a paint DC) is only borrowed.
    c.Handle = control.surface.Canvas->Handle;
    c.FillRect(TRect { 0, 0, 6, 4 });
    c.Handle = nullptr;
    // Drawing on the borrowed DC must not ask the control for one, so the count is still 2, and
    // the red pixels are found on surface itself.
    EXPECT_EQ(control.acquired, 2);
    EXPECT_EQ(control.surface.Canvas->GetPixel(5, 3), clRed);
}

TEST(ControlCanvas, ACanvasOutlivingItsControlForgetsIt)
{
    TControlCanvas c;
    {
        FakeControl control;
        c.Control = &control;
        c.FillRect(TRect { 0, 0, 1, 1 });
    }
    // The control's destructor calls FreeDeviceContexts, which has to clear the canvas's pointer
    // as well as its DC. Otherwise the next drawing call would go through a control that is gone.
    EXPECT_EQ(c.GetControl(), nullptr);
    EXPECT_FALSE(c.HandleAllocated());
    EXPECT_THROW(c.FillRect(TRect { 0, 0, 1, 1 }), EInvalidOperation);
}

TEST(Canvas, AFontMadeFromALogicalFontKeepsItsRotation)
{
    TBitmap b;
    Fill(&b, 40, 40, clWhite);
    TCanvas* c = b.Canvas;
    c->Font->Name = "Arial";
    c->Font->Height = -14;
    LOGFONT lf {};
    ASSERT_EQ(GetObject(c->Font->GetHandle(), sizeof(lf), &lf), int(sizeof(lf)));
    const int flatWidth = c->TextWidth("WWW");
    // Angles are in tenths of a degree, so 900 is a quarter turn. The TrueType precision asks for
    // a scalable font, as a raster font might not turn.
    lf.lfEscapement = lf.lfOrientation = 900;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    c->Font->Handle = CreateFontIndirect(&lf);
    EXPECT_EQ(c->Font->Height, -14);
    c->Font->Color = clRed; // the colour is no part of the logical font
    EXPECT_EQ(c->Font->GetLogFont().lfEscapement, 900);
    // The extent is measured along the baseline, so rotation leaves it the same as for flat text.
    EXPECT_EQ(c->TextWidth("WWW"), flatWidth);
    c->Brush->Style = bsClear;
    c->TextOut(5, 38, "WWW");
    // Rotated by 90 degrees, the text runs upwards from the reference point: ink well
    // above it, none to the right where flat text would go.
    int above = 0, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (c->GetPixel(x, y) == clRed) {
                // The text starts at 5, 38. Ink above row 18 shows that it climbs more than 20
                // pixels, and ink beyond column 25 would mean that it still runs to the right.
                above += y < 38 - 20;
                right += x > 5 + 20;
            }
    EXPECT_GT(above, 0);
    EXPECT_EQ(right, 0);
    // A property change makes a plain font again.
    c->Font->Size = 12;
    EXPECT_EQ(c->Font->GetLogFont().lfEscapement, 0);

    TFont copy;
    c->Font->Handle = CreateFontIndirect(&lf);
    copy.Assign(c->GetFont());
    EXPECT_EQ(copy.GetLogFont().lfEscapement, 900);
    // Assign carries the rotation over, yet the copy has a handle of its own and doesn't share the
    // source's.
    EXPECT_NE(copy.GetHandle(), c->Font->GetHandle());
}

} // namespace

namespace {

TEST(Font, TheLogicalFontFollowsTheProperties)
{
    TFont f;
    EXPECT_EQ(f.Size, 8);
    // At 96 pixels per inch, 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus
    // sign marks a character height without internal leading.
    EXPECT_EQ(f.Height, -11);
    f.Name = "Courier New";
    f.Style = TFontStyles { fsItalic, fsStrikeOut };
    f.Pitch = fpFixed;
    f.Charset = SYMBOL_CHARSET;
    f.Height = -20;
    LOGFONT lf = f.GetLogFont();
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_TRUE(lf.lfItalic && lf.lfStrikeOut && !lf.lfUnderline);
    // The two low bits of this field hold the pitch and the upper bits the font family, so the
    // family has to be masked off before comparing.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    EXPECT_EQ(lf.lfCharSet, SYMBOL_CHARSET);
    // The way back from height to size: 20 * 72 / 96 = 15.
    EXPECT_EQ(f.Size, 15);
    f.Style = TFontStyles { fsBold };
    f.Pitch = fpVariable;
    lf = f.GetLogFont();
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfPitchAndFamily & 3, VARIABLE_PITCH);
    // A positive height is the cell height; Size is then negative.
    f.Height = 16;
    EXPECT_EQ(f.Size, -12);
    // Reading a font handle takes its description.
    TFont g;
    g.Color = clRed;
    // The 1 after the weight is the italic flag, so the style must come out as bold and italic.
    // The colour was set before the handle and has to survive, as a logical font has none.
    g.Handle = CreateFont(-24, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Arial");
    EXPECT_EQ(g.Name, "Arial");
    EXPECT_EQ(g.Height, -24);
    EXPECT_EQ(g.Style, (TFontStyles { fsBold, fsItalic }));
    EXPECT_EQ(g.Pitch, fpFixed);
    EXPECT_EQ(g.Charset, ANSI_CHARSET);
    EXPECT_EQ(g.Color, clRed);
}

}  // namespace

namespace {

TEST(PenAndBrush, ForeignHandlesAreAdoptedWithTheirDescription)
{
    TPen p;
    // GDI draws dashed styles made by CreatePen just for widths up to 1, so the width is kept at
    // 1.
    p.Handle = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    EXPECT_EQ(p.Style, psDash);
    EXPECT_EQ(p.Color, TColor(RGB(1, 2, 3)));
    TBrush b;
    b.Handle = CreateHatchBrush(HS_DIAGCROSS, RGB(9, 8, 7));
    EXPECT_EQ(b.Style, bsDiagCross);
    EXPECT_EQ(b.Color, TColor(RGB(9, 8, 7)));
    // The adopted handles are drawn with, and freed by their new owners.
    TBitmap bmp;
    Fill(&bmp, 8, 8, clWhite);
    bmp.Canvas->Brush = &b;
    bmp.Canvas->FillRect(TRect { 0, 0, 8, 8 });
    // The pixel at 0, 0 lies on a line of the diagonal cross pattern, so it shows the hatch colour
    // and not the white between the lines.
    EXPECT_EQ(bmp.Canvas->GetPixel(0, 0), TColor(RGB(9, 8, 7)));
}

}  // namespace
