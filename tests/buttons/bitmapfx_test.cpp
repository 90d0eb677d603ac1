// The bitmap effects on hand-made 4 x 3 bitmaps with known pixels, at each depth
// (32, 16, 8 and 4 bits with a colour table, monochrome); the library's bitmap
// resources; and the screen canvas on the headless screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/image/image.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

constexpr TColor C(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// The fixture: row 0 red, a dark green, white, a mid grey; row 1 blue, yellow, black,
// (10, 20, 200); row 2 white, (100, 150, 250), (3, 4, 5), white.
const std::vector<TColor> kPixels = {
    C(255, 0, 0), C(0, 100, 0), C(255, 255, 255), C(128, 128, 128),
    C(0, 0, 255), C(255, 255, 0), C(0, 0, 0), C(10, 20, 200),
    C(255, 255, 255), C(100, 150, 250), C(3, 4, 5), C(255, 255, 255),
};

void Make(TBitmap& b, const std::vector<TColor>& px = kPixels, int w = 4, int h = 3)
{
    b.SetSize(w, h);
    b.WriteColors(px);
}

// The colour each pixel has after f, per pixel.
template <class F> std::vector<TColor> Each(const std::vector<TColor>& px, F f)
{
    std::vector<TColor> out;
    for (TColor c : px)
        out.push_back(f(c));
    return out;
}

int R(TColor c) { return c & 0xFF; }
int G(TColor c) { return (c >> 8) & 0xFF; }
int B(TColor c) { return (c >> 16) & 0xFF; }

TEST(DarkenLighten, SubtractOrAddPercentTimes255RoundedHalfToEven)
{
    struct Case {
        int percent, amount;
    };
    // 10 -> 25.5 -> 26, 30 -> 76.5 -> 76, 50 -> 127.5 -> 128, 70 -> 178.5 -> 178.
    const Case cases[] = { { 0, 0 }, { 10, 26 }, { 30, 76 }, { 50, 128 }, { 70, 178 }, { 90, 230 },
        { 100, 255 }, { 200, 255 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.percent);
        TBitmap d, l;
        Make(d);
        Make(l);
        DarkenBMP(&d, TPercentType(k.percent), false, clWhite);
        LightenBMP(&l, TPercentType(k.percent), false, clWhite);
        const int a = k.amount;
        EXPECT_EQ(d.ReadColors(), Each(kPixels, [a](TColor c) {
            return C(std::max(R(c) - a, 0), std::max(G(c) - a, 0), std::max(B(c) - a, 0));
        }));
        EXPECT_EQ(l.ReadColors(), Each(kPixels, [a](TColor c) {
            return C(std::min(R(c) + a, 255), std::min(G(c) + a, 255), std::min(B(c) + a, 255));
        }));
    }
}

TEST(DarkenLighten, TheTransparentColourIsComparedExactly)
{
    TBitmap b;
    Make(b);
    DarkenBMP(&b, 100, true, clWhite);
    std::vector<TColor> want(12, clBlack);
    want[2] = want[8] = want[11] = clWhite;
    EXPECT_EQ(b.ReadColors(), want);
    // A system colour constant never equals a pixel, even one of its colour.
    TBitmap s;
    Make(s, std::vector<TColor>(12, TColor(ColorToRGB(clBtnFace))));
    LightenBMP(&s, 100, true, clBtnFace);
    EXPECT_EQ(s.ReadColors(), std::vector<TColor>(12, clWhite));
}

// What the effects write is kept at the bitmap's depth.
TEST(DarkenLighten, ResultsStayAtTheBitmapsDepth)
{
    // 8 bits with four colours: darkening by 50 % gives (127, 0, 0) for red, nearest
    // to the table's (128, 0, 0); white gives (127, 127, 127), nearest (128, 128, 128).
    TBitmap b8;
    Make(b8);
    b8.SetColorTable({ clBlack, clWhite, C(128, 0, 0), C(128, 128, 128), C(255, 0, 0) });
    ASSERT_EQ(b8.PixelFormat, pf4bit);
    DarkenBMP(&b8, 50, false, clWhite);
    const std::vector<TColor> px = b8.ReadColors();
    EXPECT_EQ(px[0], C(128, 0, 0));
    EXPECT_EQ(px[2], C(128, 128, 128));
    EXPECT_EQ(px[6], clBlack);
    EXPECT_EQ(b8.GetColorTable().size(), 5u);

    // 16 bits: (255 - 26, 0, 0) = 229 keeps 5 bits, 28, read back as 230.
    TBitmap b16;
    Make(b16);
    b16.PixelFormat = pf16bit;
    DarkenBMP(&b16, 10, false, clWhite);
    EXPECT_EQ(b16.ReadColors()[0], C(230, 0, 0));

    // Monochrome (white stays white, every other colour black): black lightened by
    // 50 % is (128, 128, 128), which a monochrome bitmap shows white (a sum of 383 or
    // more); by 40 % it is (102, 102, 102), black.
    TBitmap m;
    Make(m);
    m.Monochrome = true;
    LightenBMP(&m, 40, false, clWhite);
    std::vector<TColor> mono(12, clBlack);
    mono[2] = mono[8] = mono[11] = clWhite;
    EXPECT_EQ(m.ReadColors(), mono);
    LightenBMP(&m, 50, false, clWhite);
    EXPECT_EQ(m.ReadColors(), std::vector<TColor>(12, clWhite));
}

TEST(GreyBMP, ColouredPixelsBecomeTheRoundedMeanGreysStay)
{
    TBitmap b;
    Make(b);
    GreyBMP(&b, false, clWhite);
    EXPECT_EQ(b.ReadColors(), (std::vector<TColor> {
        C(85, 85, 85), C(33, 33, 33), clWhite, C(128, 128, 128),
        C(85, 85, 85), C(170, 170, 170), clBlack, C(77, 77, 77),
        clWhite, C(167, 167, 167), C(4, 4, 4), clWhite }));
    // With the transparent colour, (3, 4, 5) is left as it is.
    TBitmap t;
    Make(t);
    GreyBMP(&t, true, C(3, 4, 5));
    EXPECT_EQ(t.ReadColors()[10], C(3, 4, 5));
    EXPECT_EQ(t.ReadColors()[0], C(85, 85, 85));
    // 4 bits: the grey is the nearest table colour.
    TBitmap i;
    Make(i);
    i.SetColorTable({ clBlack, clWhite, clRed, clBlue, clYellow, C(0, 100, 0), C(80, 80, 80),
        C(160, 160, 160), C(128, 128, 128), C(10, 20, 200), C(100, 150, 250), C(3, 4, 5) });
    GreyBMP(&i, false, clWhite);
    EXPECT_EQ(i.ReadColors()[0], C(80, 80, 80));
    EXPECT_EQ(i.ReadColors()[5], C(160, 160, 160));
}

// The raster patterns on a white 8 x 4 bitmap, '#' where the colour is painted.
std::string Grid(TBitmap& b)
{
    std::string s;
    const std::vector<TColor> px = b.ReadColors();
    for (int y = 0; y < b.Height; ++y) {
        for (int x = 0; x < b.Width; ++x)
            s += px[std::size_t(y * b.Width + x)] == clWhite ? '.' : '#';
        s += '\n';
    }
    return s;
}

TEST(RasterBMP, PatternsForEachDensityAndOffset)
{
    struct Case {
        TvRast density;
        bool offset;
        const char* grid;
    };
    const Case cases[] = {
        { Rast25, false, ".#...#..\n...#...#\n.#...#..\n...#...#\n" },
        { Rast25, true, "#.###.##\n###.###.\n#.###.##\n###.###.\n" },
        { Rast50, false, ".#.#.#.#\n#.#.#.#.\n.#.#.#.#\n#.#.#.#.\n" },
        { Rast50, true, "#.#.#.#.\n.#.#.#.#\n#.#.#.#.\n.#.#.#.#\n" },
        // P at x < 7, y < 3, with the right and lower neighbours.
        { Rast75, false, ".##..##.\n.#.###..\n.###.##.\n.#...#..\n" },
        { Rast75, true, ".##..##.\n.#.###..\n.###.##.\n.#...#..\n" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(int(k.density)) + (k.offset ? "/offset" : ""));
        TBitmap b;
        Make(b, std::vector<TColor>(32, clWhite), 8, 4);
        RasterOfset = k.offset;
        RasterBMP(&b, clBlue, k.density);
        RasterOfset = false;
        EXPECT_EQ(Grid(b), k.grid);
    }
    // The colour is resolved; an empty bitmap is left alone.
    TBitmap b;
    Make(b);
    RasterBMP(&b, clBtnFace, Rast50);
    EXPECT_EQ(b.ReadColors()[1], TColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(b.ReadColors()[0], kPixels[0]);
    TBitmap empty;
    RasterBMP(&empty, clRed, Rast25);
    EXPECT_TRUE(empty.Empty);
}

TEST(BMPRotate, QuarterTurnsCopyAndOutsidePixelsKeepTheirColour)
{
    // A 4 x 4 picture with distinct pixels turns exactly by multiples of 90 degrees.
    // The turn covers the destination's centre (2, 2) out to (max side) div 2 - 1 = 1
    // pixel: x and y from 1 to 3; row 0 and column 0 keep their colour.
    std::vector<TColor> sq;
    for (int i = 0; i < 16; ++i)
        sq.push_back(C(i * 16, 255 - i * 16, i));
    auto at = [&](int x, int y) { return sq[std::size_t(y * 4 + x)]; };
    struct Case {
        int angle;
        // where destination (x, y) takes its pixel from, as a function
        int (*fx)(int, int);
        int (*fy)(int, int);
    };
    const Case cases[] = {
        { 0, [](int x, int) { return x; }, [](int, int y) { return y; } },
        // A quarter turn about (2, 2): destination (x, y) from source (4 - y, x).
        { 90, [](int, int y) { return 4 - y; }, [](int x, int) { return x; } },
        { 180, [](int x, int) { return 4 - x; }, [](int, int y) { return 4 - y; } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        TBitmap src, dst;
        Make(src, sq, 4, 4);
        Make(dst, std::vector<TColor>(16, clFuchsia), 4, 4);
        BMPRotate(&src, &dst, k.angle);
        const std::vector<TColor> got = dst.ReadColors();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const TColor want = (x >= 1 && y >= 1) ? at(k.fx(x, y), k.fy(x, y)) : clFuchsia;
                EXPECT_EQ(got[std::size_t(y * 4 + x)], want) << x << "," << y;
            }
    }
    // A destination larger than the turned picture keeps its colour outside it.
    TBitmap src, big;
    Make(src);
    Make(big, std::vector<TColor>(100, clFuchsia), 10, 10);
    BMPRotate(&src, &big, 0);
    EXPECT_EQ(big.ReadColors()[0], clFuchsia);
    EXPECT_EQ(big.ReadColors()[99], clFuchsia);
    EXPECT_EQ(big.ReadColors()[std::size_t(4 * 10 + 3)], kPixels[0]);   // source (0, 0) at (3, 4)
}

TEST(FlipMirror, RowsAndColumnsTurnAround)
{
    TBitmap f, m;
    Make(f);
    Make(m);
    FlipBMP(&f);
    MirrorBMP(&m);
    std::vector<TColor> flipped, mirrored;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            flipped.push_back(kPixels[std::size_t((2 - y) * 4 + x)]);
            mirrored.push_back(kPixels[std::size_t(y * 4 + 3 - x)]);
        }
    EXPECT_EQ(f.ReadColors(), flipped);
    EXPECT_EQ(m.ReadColors(), mirrored);
    // An indexed bitmap keeps its table.
    TBitmap i;
    Make(i, { clRed, clBlue, clRed, clBlue, clRed, clRed, clBlue, clBlue, clRed, clBlue, clBlue, clBlue });
    i.SetColorTable({ clRed, clBlue });
    MirrorBMP(&i);
    EXPECT_EQ(i.PixelFormat, pf1bit);
    EXPECT_EQ(i.ReadColors()[0], clBlue);
    EXPECT_EQ(i.ReadColors()[3], clRed);
}

TEST(ReplaceColorTest, EveryPixelOfTheOldColourTakesTheNewOne)
{
    TBitmap b;
    Make(b);
    ReplaceColor(&b, clWhite, clBtnFace);
    std::vector<TColor> want = kPixels;
    want[2] = want[8] = want[11] = TColor(ColorToRGB(clBtnFace));
    EXPECT_EQ(b.ReadColors(), want);
    // Monochrome: a new colour becomes black or white.
    TBitmap m;
    Make(m);
    m.Monochrome = true;
    ReplaceColor(&m, clBlack, C(200, 200, 200));
    EXPECT_EQ(m.ReadColors(), std::vector<TColor>(12, clWhite));
}

TEST(TransparentBltTest, LeavesTheTransparentColourUnpaintedAndTheBitmapAsItWas)
{
    for (bool indexed : { false, true }) {
        SCOPED_TRACE(indexed ? "indexed" : "32 bits");
        TBitmap canvas;
        Make(canvas, std::vector<TColor>(36, clLime), 6, 6);
        TBitmap pic;
        Make(pic);
        if (indexed)
            pic.SetColorTable({ C(255, 0, 0), C(0, 100, 0), clWhite, C(128, 128, 128), clBlue, clYellow,
                C(10, 20, 200), C(100, 150, 250), C(3, 4, 5), C(0, 0, 0) });
        TransparentBlt(canvas.Canvas, &pic, 1, 2, clWhite);
        EXPECT_EQ(pic.ReadColors(), kPixels);
        const std::vector<TColor> got = canvas.ReadColors();
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int px = x - 1, py = y - 2;
                TColor want = clLime;
                if (px >= 0 && px < 4 && py >= 0 && py < 3 && kPixels[std::size_t(py * 4 + px)] != clWhite)
                    want = kPixels[std::size_t(py * 4 + px)];
                EXPECT_EQ(got[std::size_t(y * 6 + x)], want) << x << "," << y;
            }
    }
    // Without a pixel of the transparent colour the bitmap is drawn whole.
    TBitmap canvas, pic;
    Make(canvas, std::vector<TColor>(12, clLime));
    Make(pic);
    TransparentBlt(canvas.Canvas, &pic, 0, 0, clFuchsia);
    EXPECT_EQ(canvas.ReadColors(), kPixels);
}

// Every function at every depth: the result on a bitmap of that depth is the 32-bit
// result on the same (depth-mapped) pixels, mapped to the depth once more.
TEST(EveryDepth, EachFunctionGivesThe32BitResultMappedToTheDepth)
{
    struct Fn {
        const char* name;
        void (*run)(TBitmap*);
    };
    const Fn fns[] = {
        { "Darken", [](TBitmap* b) { DarkenBMP(b, 30, true, clWhite); } },
        { "Lighten", [](TBitmap* b) { LightenBMP(b, 70, false, clWhite); } },
        { "Grey", [](TBitmap* b) { GreyBMP(b, false, clWhite); } },
        { "Raster", [](TBitmap* b) { RasterBMP(b, clBlue, Rast75); } },
        { "Rotate", [](TBitmap* b) { BMPRotate(b, b, 90); } },
        { "Flip", [](TBitmap* b) { FlipBMP(b); } },
        { "Mirror", [](TBitmap* b) { MirrorBMP(b); } },
        { "Replace", [](TBitmap* b) { ReplaceColor(b, clWhite, C(20, 200, 90)); } },
    };
    // A table of 20 colours: the fixture's, some greys and the results' neighbours.
    std::vector<TColor> table20 = kPixels;
    table20.erase(table20.begin() + 8);   // the second white
    table20.erase(table20.begin() + 10);  // the third
    for (int g : { 40, 90, 170, 210, 240 })
        table20.push_back(C(g, g, g));
    table20.push_back(C(20, 200, 90));
    table20.push_back(C(179, 76, 0));
    table20.push_back(C(255, 179, 178));
    table20.push_back(C(0, 0, 180));
    table20.push_back(C(178, 178, 255));
    struct Depth {
        const char* name;
        void (*make)(TBitmap*, const std::vector<TColor>&);
    };
    const Depth depths[] = {
        { "32", [](TBitmap*, const std::vector<TColor>&) {} },
        { "16", [](TBitmap* b, const std::vector<TColor>&) { b->PixelFormat = pf16bit; } },
        { "8", [](TBitmap* b, const std::vector<TColor>& t) { b->SetColorTable(t); } },
        { "4", [](TBitmap* b, const std::vector<TColor>& t) {
             b->SetColorTable(std::vector<TColor>(t.begin(), t.begin() + 16));
         } },
        { "1", [](TBitmap* b, const std::vector<TColor>&) { b->SetColorTable({ C(0, 0, 180), C(255, 179, 178) }); } },
        { "mono", [](TBitmap* b, const std::vector<TColor>&) { b->Monochrome = true; } },
    };
    for (const Depth& d : depths)
        for (const Fn& f : fns) {
            SCOPED_TRACE(std::string(f.name) + "/" + d.name + " bpp");
            TBitmap at;
            Make(at);
            d.make(&at, table20);
            const std::vector<TColor> input = at.ReadColors();
            TBitmap plain;
            Make(plain, input);
            f.run(&plain);
            f.run(&at);
            // The depth's own mapping of the 32-bit result, through a bitmap of that depth.
            TBitmap want;
            Make(want);
            d.make(&want, table20);
            want.WriteColors(plain.ReadColors());
            EXPECT_EQ(at.ReadColors(), want.ReadColors());
            if (std::string(d.name) == "8") {
                EXPECT_EQ(at.GetColorTable().size(), table20.size());
            }
        }
}

TEST(ResBitmap, LoadsTheLibrarysBitmapsByNameAtTheirDepth)
{
    ASSERT_GE(VnBitmapResources().size(), 3u);
    TvResBitmap strip("VNANIMATE");
    EXPECT_EQ(strip.Width, 256);
    EXPECT_EQ(strip.Height, 32);
    EXPECT_EQ(strip.PixelFormat, pf4bit);
    EXPECT_EQ(strip.GetColorTable().size(), 10u);
    TvResBitmap lower(std::string("vnTile"));   // names ignore case
    EXPECT_EQ(lower.PixelFormat, pf8bit);
    EXPECT_EQ(lower.Width, 16);
    EXPECT_THROW(TvResBitmap("NO_SUCH_BITMAP"), EResNotFound);
    EXPECT_THROW(TvResBitmap(nullptr), EResNotFound);

    // The file header: "BM", the file size, zero reserved words, the offset of the
    // pixels behind the header and the colour table.
    const VnBitmapResource* r = VnFindBitmapResource("VNANIMATE");
    ASSERT_NE(r, nullptr);
    const std::vector<std::uint8_t> file = VnBitmapFileOfResource(r->bytes);
    auto u32 = [&](std::size_t o) {
        return std::uint32_t(file[o]) | std::uint32_t(file[o + 1]) << 8 | std::uint32_t(file[o + 2]) << 16
            | std::uint32_t(file[o + 3]) << 24;
    };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(6), 0u);
    EXPECT_EQ(u32(10), 14u + 40u + 10u * 4u);
    // Bytes that are no bitmap are refused clearly.
    const std::uint8_t junk[] = { 40, 0, 0, 0, 1, 2 };
    TBitmap bad;
    EXPECT_THROW(bad.LoadFromBytes(VnBitmapFileOfResource(junk)), EInvalidGraphic);
}

TEST(Desktop, ReadsTheScreenAndDrawsThroughATopmostWindow)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    TForm form(nullptr);
    form.BorderStyle = bsNone;
    form.SetBounds(100, 50, 40, 30);
    form.Color = clRed;
    form.Show();
    driver.Pump();
    {
        TvDesktop desk;
        EXPECT_EQ(desk.Width, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(desk.Height, GetSystemMetrics(SM_CYSCREEN));
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(desk.Handle, BITSPIXEL), GetDeviceCaps(screen, BITSPIXEL));
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(desk.GetPixel(110, 60), clRed);
        EXPECT_FALSE(IsWindowVisible(desk.Window()));
        desk.Brush->Color = clBlue;
        desk.FillRect(TRect { 0, 0, 20, 10 });
        EXPECT_TRUE(IsWindowVisible(desk.Window()));
        driver.Pump();
        EXPECT_EQ(driver.ScreenPixel(5, 5), 0x0000FFu);
        EXPECT_EQ(driver.ScreenPixel(110, 60), 0xFF0000u);   // the picture of the form
        // The mouse goes through the window to the form below it.
        int downs = 0;
        form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
        driver.Click(form.Handle, 10, 10);
        driver.Pump();
        EXPECT_EQ(downs, 1);
    }
    driver.Pump();
    EXPECT_EQ(driver.ScreenPixel(110, 60), 0xFF0000u);
    EXPECT_NE(driver.ScreenPixel(5, 5), 0x0000FFu);
}

}  // namespace
