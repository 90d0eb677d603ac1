// The gauge: border chain and bar area, continuous and LED fill, glyph tiling, the
// inverted caption, value and percentage rules, events, and loading from form files.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "indicators/gauge.h"
#include "testing/image_testing.h"

using namespace vcl;

namespace {

// A W x H bitmap with one gauge painted on it.
std::unique_ptr<TBitmap> Render(const GaugeLook& look)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(look.width, look.height);
    // PaintGauge takes everything it draws from the look, so these tests need no window or
    // control. The bitmap has to get its size first, since it starts out empty and there would be
    // no pixels to paint on.
    PaintGauge(bmp->Canvas, look);
    return bmp;
}

// Colours go through ColorToRGB so that system colours such as clBtnShadow can be compared with
// painted pixels. An expected system colour has to be resolved the same way by the caller.
TColor At(TBitmap* b, int x, int y) { return ColorToRGB(b->Canvas->Pixels[x][y]); }

// A gauge on a shown form, so that repaints happen.
struct Shown {
    TForm form{nullptr};
    // Owned by the form, which frees it, so there is no delete here. The OnPaint handler captures
    // this, so a Shown must stay where it was constructed and not be copied or moved.
    TvGauge* gauge;
    int paints = 0;
    Shown()
    {
        form.SetBounds(0, 0, 200, 100);
        gauge = new TvGauge(&form);
        gauge->Parent = &form;
        gauge->OnPaint = [this](TObject*) { ++paints; };
        form.Show();
        // Showing the form may already have painted the gauge. Starting again from zero lets a
        // test count just the repaints it causes itself.
        paints = 0;
    }
};

// Each side of the area is inset by the sum of the visible bevels, the frame and the margin, on
// the default 75 x 30 look. For "both bevels" that is 2 + 2 + 0 + 1 = 5, giving 5, 5, 70, 25; for
// "frame" it is 1 + 1 + 4 + 2 = 8. A bevel set to bvNone adds nothing whatever the bevel width is,
// which "no bevels" shows with a width of 3.
TEST(GaugeGeometry, BarAreaFollowsBevelsFrameAndMargin)
{
    struct Case {
        const char* name;
        TBevelCut outer, inner;
        int bevel, frame, margin;
        RECT area;
    };
    const Case cases[] = {
        {"start values", bvRaised, bvNone, 1, 0, 1, {2, 2, 73, 28}},
        {"no bevels", bvNone, bvNone, 3, 0, 0, {0, 0, 75, 30}},
        {"both bevels", bvLowered, bvSpace, 2, 0, 1, {5, 5, 70, 25}},
        {"frame", bvRaised, bvRaised, 1, 4, 2, {8, 8, 67, 22}},
        {"inner only", bvNone, bvLowered, 2, 1, 0, {3, 3, 72, 27}},
    };
    for (const Case& c : cases) {
        GaugeLook look;
        look.bevelOuter = c.outer;
        look.bevelInner = c.inner;
        look.bevelWidth = c.bevel;
        look.frameWidth = c.frame;
        look.margin = c.margin;
        const RECT a = GaugeBarArea(look);
        EXPECT_EQ(a.left, c.area.left) << c.name;
        EXPECT_EQ(a.top, c.area.top) << c.name;
        EXPECT_EQ(a.right, c.area.right) << c.name;
        EXPECT_EQ(a.bottom, c.area.bottom) << c.name;
    }
}

TEST(GaugeGeometry, FillEndAndPercentStayInsideTheirRanges)
{
    const RECT a{10, 2, 110, 20};
    struct Case {
        // These are 64 bits wide because INT_MAX - INT_MIN does not fit an int. In that full range
        // 0 lies just above the middle and truncates to 50 %.
        std::int64_t value, min, max;
        int end, percent;
    };
    const Case cases[] = {
        {0, 0, 100, 10, 0},       {50, 0, 100, 60, 50},   {100, 0, 100, 110, 100},
        {1, 0, 3, 43, 33},        {250, 0, 100, 110, 100}, {-40, 0, 100, 10, 0},
        {5, 5, 5, 10, 0},         {INT_MAX, INT_MIN, INT_MAX, 110, 100},
        {0, INT_MIN, INT_MAX, 60, 50},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.value) + " of " + std::to_string(c.min) + ".." + std::to_string(c.max);
        EXPECT_EQ(GaugeFillEnd(a, c.value, c.min, c.max), c.end) << what;
        EXPECT_EQ(GaugePercent(c.value, c.min, c.max), c.percent) << what;
    }
    EXPECT_EQ(GaugeFillEnd(RECT{10, 2, 5, 20}, 50, 0, 100), 10);   // an area with no width
}

// Counted inwards from the left, the outer bevel is column 0, the frame 1 and 2, the inner bevel 3
// and the margin 4, so the bar runs from 5 up to but not including 35. The right side mirrors this
// with the margin at 35 and the inner bevel at 36.
TEST(GaugePaint, BordersAreDrawnInTheirColoursAndTheBarStaysInside)
{
    GaugeLook look;
    look.width = 40;
    look.height = 20;
    look.bevelOuter = bvRaised;
    look.bevelInner = bvLowered;
    look.bevelWidth = 1;
    look.frameWidth = 2;
    look.margin = 1;
    look.color = clYellow;
    look.barColor = clBlue;
    look.value = 500;   // far past Max: the fill stops at the bar area
    auto b = Render(look);
    const TColor white = ColorToRGB(clBtnHighlight), grey = ColorToRGB(clBtnShadow);
    EXPECT_EQ(At(b.get(), 0, 0), white);      // raised outer: light top left
    EXPECT_EQ(At(b.get(), 39, 19), grey);     // and dark bottom right
    EXPECT_EQ(At(b.get(), 1, 5), clYellow);   // the frame
    EXPECT_EQ(At(b.get(), 2, 5), clYellow);
    EXPECT_EQ(At(b.get(), 3, 5), grey);       // lowered inner: dark top left
    EXPECT_EQ(At(b.get(), 36, 5), white);
    EXPECT_EQ(At(b.get(), 4, 5), clYellow);   // the margin
    EXPECT_EQ(At(b.get(), 35, 5), clYellow);
    for (int x = 5; x < 35; ++x)
        ASSERT_EQ(At(b.get(), x, 10), clBlue) << x;

    // Far below Min the fill has no width, so the whole bar area shows the background colour
    // instead of a bar running out to the left.
    look.value = -500;
    b = Render(look);
    for (int x = 5; x < 35; ++x)
        ASSERT_EQ(At(b.get(), x, 10), clYellow) << x;
}

TEST(GaugePaint, LedBlocksLightBelowTheFillEnd)
{
    // A bar area of 100 pixels (2..102): ten blocks of 9 with a gap of 1.
    GaugeLook look;
    // The default outer bevel and margin take 2 pixels on each side, which leaves exactly 100 for
    // the bar. One percent is then one pixel, and the fill end for 35 is 2 + 35 = 37.
    look.width = 104;
    look.height = 12;
    look.color = clBlack;
    look.barColor = clLime;
    look.numberOfLed = 10;
    look.value = 35;
    auto b = Render(look);
    std::string row;
    for (int x = 2; x < 102; ++x)
        row += At(b.get(), x, 6) == clLime ? '#' : '.';
    // A block is lit as a whole when it starts below the fill end. The blocks start at 2, 12, 22,
    // 32 and 42; the fourth begins before 37 and is lit to its full 9 pixels, the fifth begins
    // after it and stays dark.
    EXPECT_EQ(row, "#########.#########.#########.#########."
                   "............................................................");

    // Huge counts and gaps neither loop nor overflow; the area is still covered.
    look.numberOfLed = INT_MAX;
    // The gap is wider than the whole bar area, so even at 100 % the last column shows background
    // while the first one is lit.
    look.spaceBetweenLed = 255;
    look.value = 100;
    b = Render(look);
    EXPECT_EQ(At(b.get(), 2, 6), clLime);
    EXPECT_EQ(At(b.get(), 101, 6), clBlack);
}

TEST(GaugePaint, NegativeLedCountIsTheContinuousBar)
{
    GaugeLook look;
    look.value = 40;
    // LED mode draws no caption, so with a caption set the comparison also covers the text and not
    // just the shape of the bar.
    look.caption = "40%";
    auto continuous = Render(look);
    look.numberOfLed = -3;
    auto negative = Render(look);
    for (int y = 0; y < look.height; ++y)
        for (int x = 0; x < look.width; ++x)
            ASSERT_EQ(At(continuous.get(), x, y), At(negative.get(), x, y)) << x << "," << y;
}

TEST(GaugePaint, GlyphIsTiledAndShownUnderTheFilledPart)
{
    TBitmap glyph;
    glyph.SetSize(3, 2);
    glyph.Canvas->Brush->Color = clRed;
    glyph.Canvas->FillRect(TRect{0, 0, 3, 2});
    // One blue pixel off the corner marks where each tile lies, so a shifted or wrongly cut tile
    // changes the pattern.
    glyph.Canvas->Pixels[1][1] = clBlue;
    TBitmap bar;
    // The target takes the requested size, not a multiple of the glyph's. In 8 x 5 the third tile
    // across keeps two of its three columns and the third tile down keeps one of its two rows.
    TileGaugeGlyph(&bar, &glyph, 8, 5);
    ASSERT_EQ(bar.Width, 8);
    ASSERT_EQ(bar.Height, 5);
    std::string tiles;
    for (int y = 0; y < 5; ++y, tiles += '\n')
        for (int x = 0; x < 8; ++x)
            tiles += ColorToRGB(bar.Canvas->Pixels[x][y]) == clBlue ? 'b' : 'r';
    EXPECT_EQ(tiles, "rrrrrrrr\nrbrrbrrb\nrrrrrrrr\nrbrrbrrb\nrrrrrrrr\n");
    // The same target is filled again at a size with many repeats: 97 is 32 tiles and one column,
    // 23 is 11 tiles and one row. Blue must appear exactly where x % 3 and y % 2 are both 1, and
    // the mismatches are counted so that a failure gives one number instead of thousands of
    // messages.
    TileGaugeGlyph(&bar, &glyph, 97, 23);
    int wrong = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 97; ++x)
            wrong += (ColorToRGB(bar.Canvas->Pixels[x][y]) == clBlue) != (x % 3 == 1 && y % 2 == 1);
    EXPECT_EQ(wrong, 0);

    TBitmap empty;
    // An empty glyph also empties a target that held a tiling before, so no old picture stays
    // behind.
    TileGaugeGlyph(&bar, &empty, 8, 5);
    EXPECT_TRUE(bar.Empty);

    // The bar bitmap starts at the bar area's corner (2, 2).
    TileGaugeGlyph(&bar, &glyph, 20, 10);
    GaugeLook look;
    look.width = 20;
    look.height = 10;
    look.color = clWhite;
    look.value = 50;
    // The look just points at the bitmap, so the bitmap has to live until the painting is done.
    look.bar = &bar;
    auto b = Render(look);
    EXPECT_EQ(At(b.get(), 3, 3), clBlue);    // bar pixel (1, 1)
    EXPECT_EQ(At(b.get(), 2, 2), clRed);
    EXPECT_EQ(At(b.get(), 9, 3), clBlue);    // (7, 1): the third tile
    // The fill end is exclusive: with 2 + 8 = 10, column 9 is the last one to show the glyph.
    EXPECT_EQ(At(b.get(), 10, 3), clWhite);  // past the fill end 2 + 50 % of 16
}

// The style decides which numbers the template gets and in which order: the percentage, the value,
// value then percentage, or percentage then value. Here the value is -30 and the percentage 25. A
// template may use fewer directives than it has arguments, as "100%% done" does. Too many
// directives, a type other than an integer, a lone percent sign at the end or an absurd width
// raise EConvertError.
TEST(GaugeCaption, TemplatesGetTheStylesArguments)
{
    struct Case {
        const char* templ;
        gaCaptionStyle style;
        const char* text;   // nullptr: the formatting error
    };
    const Case cases[] = {
        {"%d%%", gaPctBar, "25%"},
        {"%d", gaTotalBar, "-30"},
        {"%d of 90: %d%%", gaTotPct, "-30 of 90: 25%"},
        {"%d%% (%d)", gaPctTot, "25% (-30)"},
        {"[%5d|%-4d]", gaTotPct, "[  -30|25  ]"},
        {"100%% done", gaPctBar, "100% done"},
        {"%d %d", gaPctBar, nullptr},
        {"%s", gaTotalBar, nullptr},
        {"%f", gaPctBar, nullptr},
        {"%n%n%n", gaPctTot, nullptr},
        {"%d%", gaPctBar, nullptr},
        {"%99999999d", gaPctBar, nullptr},
    };
    for (const Case& c : cases) {
        if (c.text)
            EXPECT_EQ(GaugeCaptionText(c.templ, c.style, -30, 25), c.text) << c.templ;
        else
            EXPECT_THROW(GaugeCaptionText(c.templ, c.style, -30, 25), EConvertError) << c.templ;
    }
}

TEST(GaugeCaption, InvertedOverTheBarAndClippedToTheBarArea)
{
    TFont font;
    font.Name = "Arial";
    // A negative height asks GDI for the character height without the internal leading, so the
    // glyphs are large enough to have solid pixels in the plain text colours.
    font.Height = -14;
    GaugeLook look;
    look.width = 60;
    look.height = 24;
    look.color = clWhite;
    look.barColor = clNavy;
    look.value = 50;
    look.font = &font;
    look.caption = "MMMMMMMMMMMM";   // wider than the bar
    auto b = Render(look);
    bool barText = false, restText = false;
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 58; ++x) {
            const TColor c = At(b.get(), x, y);
            // The bar area is 2..58 and half of its 56 pixels are filled, so the fill ends at 30.
            // Left of that the background is navy and white can only come from the text; right of
            // it the colours swap. One matching pixel on each side is enough, which keeps the
            // check independent of exact letter shapes.
            if (x < 30) barText |= c == clWhite;
            else restText |= c == clNavy;
        }
    EXPECT_TRUE(barText);
    EXPECT_TRUE(restText);
    // The margin and the bevels keep their colours.
    for (int y = 1; y < 23; ++y) {
        EXPECT_EQ(At(b.get(), 1, y), clWhite) << y;
        EXPECT_EQ(At(b.get(), 58, y), clWhite) << y;
    }

    // With a glyph the caption is drawn in BarColor and also kept inside the area.
    TBitmap glyph, bar;
    glyph.SetSize(4, 4);
    glyph.Canvas->Brush->Color = clSilver;
    glyph.Canvas->FillRect(TRect{0, 0, 4, 4});
    // The tiling has the size of the whole control, as the gauge's own bar bitmap does, and is
    // larger than the bar area. Columns 1 and 58 therefore also show that the glyph itself stays
    // out of the margin.
    TileGaugeGlyph(&bar, &glyph, 60, 24);
    look.bar = &bar;
    b = Render(look);
    for (int y = 1; y < 23; ++y) {
        EXPECT_EQ(At(b.get(), 1, y), clWhite) << y;
        EXPECT_EQ(At(b.get(), 58, y), clWhite) << y;
    }
}

// Reviewed sheets: each caption style (rows) at 0, 50 and 100 % (columns), for the
// plain bar and the glyph; the LED row shows that LED mode draws no caption.
TEST(GaugePicture, SheetsMatchTheirReviewedImages)
{
    TFont font;
    TBitmap glyph, bar;
    glyph.SetSize(6, 6);
    // The stripes repeat every 6 pixels along x and y, the same as the glyph size, so they run on
    // across the tile borders. A tile placed wrongly shows as a break in the diagonals.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            glyph.Canvas->Pixels[x][y] = (x + y) % 6 < 3 ? TColor(0x00C080) : TColor(0x006040);
    const int W = 110, H = 22;
    TileGaugeGlyph(&bar, &glyph, W, H);
    const struct {
        gaCaptionStyle style;
        const char* templ;
    } styles[] = {{gaPctBar, "%d%%"}, {gaTotalBar, "%d"}, {gaTotPct, "%d = %d%%"},
                  {gaPctTot, "%d%% of %d"}};
    const struct {
        const char* name;
        int leds;
        bool glyph;
    } modes[] = {{"continuous", 0, false}, {"glyph", 0, true}, {"led", 12, false},
                 {"led-glyph", 12, true}};
    for (const auto& m : modes) {
        TBitmap sheet;
        // Each picture has a cell of W + 4 by H + 4 and is drawn 2 pixels in, which makes the
        // sheet 342 x 104 with a visible gap around every gauge.
        sheet.SetSize(3 * (W + 4), 4 * (H + 4));
        sheet.Canvas->Brush->Color = clBtnFace;
        sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col) {
                GaugeLook look;
                look.width = W;
                look.height = H;
                // The rows also vary the borders: the second and fourth have a lowered inner
                // bevel, and the fourth adds a frame of 2. One sheet thus covers the border chain
                // together with the caption styles.
                look.bevelInner = row % 2 ? bvLowered : bvNone;
                look.frameWidth = row == 3 ? 2 : 0;
                look.numberOfLed = m.leds;
                look.spaceBetweenLed = 2;
                look.min = 0;
                look.max = 200;
                look.value = col * 100;
                look.font = &font;
                look.bar = m.glyph ? &bar : nullptr;
                // PaintGauge expects finished text, so the caption is formatted here. The range is
                // 0..200, so a value of col * 100 is col * 50 percent, and the two arguments have
                // to be kept in step.
                look.caption = GaugeCaptionText(styles[row].templ, styles[row].style,
                                                int(look.value), col * 50);
                auto one = Render(look);
                sheet.Canvas->Draw(2 + col * (W + 4), 2 + row * (H + 4), one.get());
            }
        const std::string name = std::string("gauge-") + m.name;
        std::string why;
        // A mismatch does not end the test, so one run reports on all four modes.
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                           std::string(VN_GOLDEN_DIR) + "/indicators/" + name +
                                               ".png",
                                           VN_TEST_OUT_DIR, &why))
            << name << ": " << why;
    }
}

TEST(GaugeState, StartValuesAndRangeRules)
{
    TvGauge g(nullptr);
    EXPECT_EQ(g.Width, 75);
    EXPECT_EQ(g.Height, 30);
    EXPECT_EQ(g.Min, 0);
    EXPECT_EQ(g.Max, 100);
    EXPECT_EQ(g.Value, 0);
    EXPECT_EQ(g.BarColor, TColor(clFuchsia));
    EXPECT_EQ(g.GetColor(), TColor(clBtnFace));
    EXPECT_TRUE(g.GetParentColor());
    EXPECT_TRUE(g.ControlStyle.Contains(csOpaque));
    EXPECT_TRUE(g.BarBitmap()->Empty);

    g.Min = 50;
    EXPECT_EQ(g.Max, 100);
    // A Max that is not above Min becomes Min + 1, here 51. Raising Min past Max below pushes Max
    // up by the same rule.
    g.Max = 20;   // not above Min
    EXPECT_EQ(g.Max, 51);
    g.Min = 60;   // Value is not clamped again by a range change
    EXPECT_EQ(g.Max, 61);
    EXPECT_EQ(g.Value, 0);
    // Value is still 0 and lies below Min, yet the percentage reads 0 and not a negative number.
    EXPECT_EQ(g.Percent, 0);
    g.Min = INT_MAX;   // no Min + 1 above the int range: an empty range
    EXPECT_EQ(g.Max, INT_MAX);
    EXPECT_EQ(g.Percent, 0);
    // The sum is 5, but a new value is clamped to the range, and that range now holds nothing but
    // INT_MAX.
    g.AddValue(5);
    EXPECT_EQ(g.Value, INT_MAX);
}

TEST(GaugeState, PercentSetsTheValueByTruncation)
{
    TvGauge g(nullptr);
    struct Case {
        int min, max;
        std::uint8_t percent;
        int value;
    };
    // The value is Min plus the truncated share of the range: 50 % of 0..3 is 1.5 and gives 1, 25
    // % of -10..10 gives -10 + 5 = -5. A percentage above 100 counts as 100.
    const Case cases[] = {{0, 100, 150, 100}, {0, 100, 50, 50}, {0, 3, 50, 1},
                          {-10, 10, 25, -5},  {0, 1000, 100, 1000},
                          {INT_MIN, INT_MAX, 100, INT_MAX}};
    for (const Case& c : cases) {
        // One gauge serves all cases, so each starts from the range before it. Every Min in the
        // table is below the previous Max, so setting Min first does not push Max away.
        g.Min = c.min;
        g.Max = c.max;
        g.Percent = c.percent;
        EXPECT_EQ(g.Value, c.value) << int(c.percent) << " % of " << c.min << ".." << c.max;
    }
}

TEST(GaugeState, ValueEventsAndRepaints)
{
    Shown s;
    TvGauge& g = *s.gauge;
    int minimum = 0, maximum = 0;
    g.OnMinimum = [&](TObject* sender) { EXPECT_EQ(sender, &g); ++minimum; };
    g.OnMaximum = [&](TObject*) { ++maximum; };
    g.Value = 0;   // equal: nothing
    EXPECT_EQ(s.paints, 0);
    g.Value = -5;   // clamped to Min, which it already was: fires and repaints
    EXPECT_EQ(g.Value, 0);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(s.paints, 1);
    g.Value = 400;
    EXPECT_EQ(g.Value, 100);
    EXPECT_EQ(maximum, 1);
    g.AddValue(-30);
    EXPECT_EQ(g.Value, 70);
    EXPECT_EQ(s.paints, 3);
    // The step to 70 repainted but ended at neither limit, so no event was added.
    EXPECT_EQ(minimum + maximum, 2);

    // In a range of 0..1 each end fires its own event.
    g.Min = 0;
    g.Max = 1;
    // Value is still 70 here because the new range did not clamp it, so this is a real change that
    // lands on Max.
    g.Value = 1;
    g.Value = 0;
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(minimum, 2);

    g.Max = 1000;
    g.DrawOnlyWhenPCTChange = true;
    s.paints = 0;
    // In 0..1000 one percent takes ten steps, so 1 to 9 change the value but not the percentage,
    // and the repaint is skipped until 10.
    for (int v = 1; v <= 9; ++v)
        g.Value = v;   // all 0 %
    EXPECT_EQ(s.paints, 0);
    g.Value = 10;
    EXPECT_EQ(s.paints, 1);
    g.DrawOnlyWhenPCTChange = false;   // in the designer the same rule holds
    g.SetDesigning(true);
    g.Value = 19;
    EXPECT_EQ(s.paints, 1);
    g.Value = 20;
    EXPECT_EQ(s.paints, 2);
    g.SetDesigning(false);

    int enter = 0, leave = 0;
    g.OnMouseEnter = [&](TObject*) { ++enter; };
    g.OnMouseLeave = [&](TObject*) { ++leave; };
    // The messages go straight to the gauge, so the result does not depend on where the real mouse
    // is.
    g.Perform(CM_MOUSEENTER);
    g.Perform(CM_MOUSELEAVE);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
}

TEST(GaugeState, SettersRepaintAtOnceAndCaptionErrorsReachTheCaller)
{
    Shown s;
    TvGauge& g = *s.gauge;
    g.NumberOfLed = 5;
    g.SpaceBetweenLed = 1;   // equal values repaint too
    g.BarColor = TColor(clRed);
    g.Margin = 2;
    // Four setters, four paints: each one repaints before it returns and none are merged into a
    // later paint message.
    EXPECT_EQ(s.paints, 4);
    g.NumberOfLed = 0;
    g.Value = 50;
    // The caption is formatted during painting. As the setter paints at once, PaintedCaption can
    // be read on the next line without running a message loop.
    g.Caption = std::string("%d%%");
    EXPECT_EQ(g.PaintedCaption(), "50%");
    g.CaptionStyle = gaTotPct;   // two directives wanted, two given
    g.Caption = std::string("%d/%d");
    EXPECT_EQ(g.PaintedCaption(), "50/50");
    // A failing paint gives back what it took: the DC of the repaint is released.
    const std::size_t objects = gdi::LiveObjectCount();
    // The caption still holds two directives while this style supplies one argument. The
    // formatting fails inside the repaint, and the exception has to travel out through the setter.
    EXPECT_THROW(g.CaptionStyle = gaPctBar, EConvertError);
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    g.NumberOfLed = 3;   // LED mode draws no caption, so nothing is formatted
    EXPECT_EQ(g.PaintedCaption(), "");
}

TEST(GaugeState, GlyphIsCopiedAndTiledAtTheControlsSize)
{
    Shown s;
    TvGauge& g = *s.gauge;
    TBitmap glyph;
    glyph.SetSize(7, 5);
    TBitmap* own = g.GetGlyph();
    g.Glyph = &glyph;
    EXPECT_EQ(g.GetGlyph(), own);   // a copy in the glyph the gauge owns
    EXPECT_EQ(own->Width, 7);
    EXPECT_EQ(g.BarBitmap()->Width, 75);
    EXPECT_EQ(g.BarBitmap()->Height, 30);
    // Source and target are the same bitmap here, so an assignment that cleared the target first
    // would lose the picture.
    g.Glyph = g.GetGlyph();   // the glyph given to itself
    EXPECT_EQ(g.GetGlyph()->Width, 7);
    g.SetBounds(0, 0, 90, 20);
    // Until the paint the tiling may still have the old width, so BarBitmap is read after it.
    g.Repaint();   // a new size rebuilds the tiling when painted
    EXPECT_EQ(g.BarBitmap()->Width, 90);
    g.Glyph = nullptr;
    EXPECT_TRUE(g.BarBitmap()->Empty);
}

TEST(GaugeState, OnAFormItPaintsItsLookInTheParentsColour)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    form.Color = clTeal;
    // The form is only the parent and not the owner, so this gauge may live on the stack. Declared
    // after the form, it is destroyed first, while its parent still exists.
    TvGauge g(nullptr);
    g.Parent = &form;
    g.SetBounds(10, 20, 120, 26);
    g.Value = 40;
    g.Caption = std::string("%d%%");
    form.Show();
    EXPECT_EQ(g.GetColor(), TColor(clTeal));
    ASSERT_NE(RenderForm(&form), nullptr);
    // Fields left out keep the defaults of GaugeLook, so the comparison also ties those to the
    // start values of the control.
    GaugeLook look;
    look.width = 120;
    look.height = 26;
    look.color = clTeal;
    look.value = 40;
    look.caption = "40%";
    look.font = g.GetFont();
    auto want = Render(look);
    // Pixels are read back from the form's window, so the gauge's own position of 10, 20 is added
    // to each coordinate.
    HDC dc = GetDC(form.Handle);
    int mismatches = 0;
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 120; ++x)
            mismatches += ColorToRGB(TColor(GetPixel(dc, 10 + x, 20 + y))) != At(want.get(), x, y);
    ReleaseDC(form.Handle, dc);
    EXPECT_EQ(mismatches, 0);
}

TEST(GaugeForm, RangeAndValueSurviveAnyOrderOfTheFile)
{
    struct Case {
        const char* body;
        int min, max, value;
    };
    // The properties must not be clamped one by one as they are read: in the first case 250 would
    // be cut to the default Max of 100. The range rule and the clamp apply to the finished set, so
    // equal limits of 5 become 5..6, and a Value that is not in the file moves from 0 up to 5.
    const Case cases[] = {
        {"  Value = 250\n  Max = 300\n  Min = 200\n", 200, 300, 250},
        {"  Min = 200\n  Max = 300\n  Value = 250\n", 200, 300, 250},
        {"  Max = 5\n  Min = 5\n", 5, 6, 5},
        {"  Min = 10\n  Max = 20\n  Value = 99\n", 10, 20, 20},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object G: TvGauge\n") + c.body + "end\n"));
        auto* g = dynamic_cast<TvGauge*>(read.get());
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Min, c.min) << c.body;
        EXPECT_EQ(g->Max, c.max) << c.body;
        EXPECT_EQ(g->Value, c.value) << c.body;
    }
}

TEST(GaugeForm, SampleFileLoadsPaintsAndRewritesByteForByte)
{
    // Binary mode keeps the line ends as they are in the file; translated ones would spoil the
    // byte comparison at the end.
    std::ifstream in(std::string(VN_TEST_DATA_DIR) + "/forms/gauge.vfm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened gives an empty text, and stopping here makes that the
    // reported failure.
    ASSERT_FALSE(text.str().empty());
    ReadOptions options;
    options.keepUnknownHandlers = true;   // the handlers' names are written back
    std::unique_ptr<TComponent> root(ReadComponentFromText(text.str(), nullptr, options));
    auto* g = dynamic_cast<TvGauge*>(root->FindComponent("Gauge1"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Min, -50);
    EXPECT_EQ(g->Value, 25);
    EXPECT_EQ(g->GetGlyph()->Width, 4);
    EXPECT_EQ(g->BarBitmap()->Width, g->Width);   // built in Loaded
    EXPECT_EQ(WriteComponentToText(root.get()), text.str());
}

}  // namespace
