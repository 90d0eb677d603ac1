// TBitmap, TIcon and TPicture: sizes, files, copies, monochrome, transparency, form
// data, the steel pattern, and that nothing leaks GDI objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/vcl/graphics/steel.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/winapi/image/image.h"
#include "tests/foundation/vcl/graphics/graphics_test_support.h"

using namespace vcl;
using gfxtest::Fill;
using gfxtest::Grid;

namespace {

// Checks bitmaps, icons, pictures and the steel pattern by drawing a few pixels and comparing the
// result as text. Grid prints a bitmap with the letters of this legend, one line for each row from
// the top, so an expected picture is a short string. Many tests start from the same 4 x 3 sample
// or the same 4 x 2 icon, then resize, convert, copy, save or draw it and read the pixels again.
// The last tests count live GDI objects around repeated work, so a handle that is not freed shows
// as a higher count.
const std::map<TColor, char> kLegend = { { clWhite, '.' }, { clBlack, '#' }, { clRed, 'r' },
    { clBlue, 'b' }, { clLime, 'g' }, { clSilver, 's' }, { clGray, 'd' }, { clYellow, 'y' } };

// Makes sure the output directory exists but does not create the file, so a name nobody has saved
// still fails to load.
std::string OutPath(const std::string& name)
{
    std::filesystem::create_directories(VN_TEST_OUT_DIR);
    return std::string(VN_TEST_OUT_DIR) + "/" + name;
}

// A 4 x 3 bitmap with a few colours.
void Sample(TBitmap& b)
{
    // Fill sets the size and the background first, so the sample is the same whatever the bitmap
    // held before.
    Fill(&b, 4, 3, clWhite);
    b.Canvas->SetPixel(0, 0, clRed);
    b.Canvas->SetPixel(3, 0, clBlue);
    b.Canvas->SetPixel(1, 2, clLime);
    b.Canvas->SetPixel(0, 2, clBlack);
}
// The sample as Grid prints it. The black pixel at the bottom left matters: it is the one that
// gives the automatic transparent colour.
const char* const kSample = "r..b\n....\n#g..\n";

TEST(Bitmap, NewPixelsAreWhiteAndResizingKeepsWhatFits)
{
    TBitmap b;
    EXPECT_TRUE(b.Empty);
    EXPECT_EQ(b.GetHandle(), nullptr);
    // One dimension alone makes no pixels: at 3 x 0 the bitmap still counts as empty.
    b.Width = 3;
    EXPECT_TRUE(b.Empty);
    b.Height = 2;
    EXPECT_FALSE(b.Empty);
    EXPECT_EQ(Grid(&b, kLegend), "...\n...\n");
    Sample(b);
    // From 4 x 3 to 5 x 2 the third row is lost and a white column is added at the right.
    b.SetSize(5, 2);
    EXPECT_EQ(Grid(&b, kLegend), "r..b.\n.....\n");
    // At 2 x 4 the blue pixel in column 3 is cut off. The third row comes back white and not as
    // "#g", because the step before had already dropped it.
    b.SetSize(2, 4);
    EXPECT_EQ(Grid(&b, kLegend), "r.\n..\n..\n..\n");
    // That would be 2 to the 40th pixels. The failed call must leave the old bitmap in place,
    // hence the look at the width afterwards.
    EXPECT_THROW(b.SetSize(1 << 20, 1 << 20), EOutOfResources);
    EXPECT_EQ(b.Width, 2);
    b.Width = 0;
    EXPECT_TRUE(b.Empty);
    EXPECT_EQ(b.GetHandle(), nullptr);
}

TEST(Bitmap, DrawingOnTheCanvasFiresOnChange)
{
    TBitmap b;
    int changes = 0;
    b.OnChange = [&](TObject* s) {
        EXPECT_EQ(s, &b);
        ++changes;
    };
    // Width and height change together and count as one change; the two drawing calls below then
    // bring the count to 3.
    b.SetSize(3, 3);
    EXPECT_EQ(changes, 1);
    b.Canvas->FillRect(TRect { 0, 0, 1, 1 });
    b.Canvas->SetPixel(1, 1, clRed);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(b.Modified);
}

TEST(Bitmap, SavesAndLoadsBmpFilesAtItsPixelFormat)
{
    // A pixel format and the depth its file must have. A bitmap in the device's format is written
    // with 24 bits.
    struct Case {
        TPixelFormat format;
        int bitsInFile;
    };
    for (Case k : { Case { pfDevice, 24 }, Case { pf24bit, 24 }, Case { pf32bit, 32 },
             Case { pf8bit, 8 }, Case { pf4bit, 4 } }) {
        SCOPED_TRACE(int(k.format));
        TBitmap a;
        Sample(a);
        a.PixelFormat = k.format;
        std::vector<std::uint8_t> bytes = a.SaveToBytes();
        // A BMP file starts with a 14-byte file header and a 40-byte info header, 54 in all. The
        // bits per pixel stand 14 bytes into the second, at offset 28.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[28], k.bitsInFile);
        TBitmap b;
        b.LoadFromBytes(bytes);
        EXPECT_EQ(Grid(&b, kLegend), kSample);
        // The file records a depth and not that the format was the device's, so pfDevice comes
        // back as pf24bit.
        EXPECT_EQ(b.PixelFormat, k.format == pfDevice ? pf24bit : k.format);
    }
    // Through a file.
    TBitmap a;
    Sample(a);
    const std::string path = OutPath("graphics_roundtrip.bmp");
    a.SaveToFile(path);
    TBitmap b;
    b.LoadFromFile(path);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    // Read here without TBitmap, so a mistake made alike in saving and loading would not go
    // unseen.
    auto img = gdi::ReadBmpFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 4);
}

// The least a stream offers: Read and Write at a position.
struct ByteStream {
    std::vector<std::uint8_t> bytes;
    std::size_t pos = 0;
    int Read(void* buf, int count)
    {
        // Gives at most what is left and 0 at the end: with 2 bytes left, a request for 10 returns
        // 2. The subtraction is unsigned, so pos must not be past the end.
        const int n = int(std::min<std::size_t>(std::size_t(count), bytes.size() - pos));
        std::memcpy(buf, bytes.data() + pos, std::size_t(n));
        pos += std::size_t(n);
        return n;
    }
    int Write(const void* buf, int count)
    {
        const auto* p = static_cast<const std::uint8_t*>(buf);
        // The bytes go in at pos and later ones move back. The test writes with pos at the end, so
        // there it appends.
        bytes.insert(bytes.begin() + std::ptrdiff_t(pos), p, p + count);
        pos += std::size_t(count);
        return count;
    }
};

TEST(Bitmap, LoadsFromAStreamPositionToItsEnd)
{
    TBitmap a;
    Sample(a);
    ByteStream s;
    // Two bytes that belong to no bitmap come first. Loading has to start at the stream's
    // position, 2, and not at its beginning; the size check below shows that saving adds the
    // file's bytes and nothing else.
    s.Write("xy", 2);
    a.SaveToStream(&s);
    s.pos = 2;
    TBitmap b;
    b.LoadFromStream(&s);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    EXPECT_EQ(s.bytes.size(), 2 + a.SaveToBytes().size());
}

TEST(Bitmap, AnIndexedFormatWithTooManyColoursKeepsEveryPixel)
{
    TBitmap a;
    a.SetSize(20, 20);
    // The largest value is 399 * 40503 = 16160697, which is below 0x1000000, so the mask cuts
    // nothing and all 400 colours differ. That is more than the 256 an 8-bit table can hold.
    for (int i = 0; i < 400; ++i)
        a.Canvas->SetPixel(i % 20, i / 20, TColor(i * 40503 & 0xFFFFFF));
    a.PixelFormat = pf8bit;
    TBitmap b;
    b.LoadFromBytes(a.SaveToBytes());
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(b.Canvas->GetPixel(i % 20, i / 20), TColor(i * 40503 & 0xFFFFFF)) << i;
}

// Files of 1, 4 and 8 bits keep their colour table and 16-bit files their depth:
// drawing gives colours of that depth, and saving writes the same depth and table.
TEST(Bitmap, LowDepthFilesKeepTheirDepthAndColourTable)
{
    struct Case {
        int bpp;
        TPixelFormat format;
        std::vector<std::uint32_t> palette; // 0x00RRGGBB
        TColor drawn, shown; // a colour drawn and the colour the bitmap then holds
    };
    // A drawn colour goes to the nearest table entry. TColor has red in its low byte, so 0x1010E0
    // is a strong red and becomes clRed, and 0x707070 becomes clGray. At 16 bits each channel
    // keeps 5 bits: green 0x80 is 16 of 31 and widens to 0x84, while blue 0x07 falls to 0.
    const Case cases[] = {
        { 1, pf1bit, { 0x0000FF, 0xFFFF00 }, clRed, clYellow },
        { 4, pf4bit, { 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF }, TColor(0x1010E0), clRed },
        { 8, pf8bit, { 0x000000, 0x808080, 0xFFFFFF }, TColor(0x707070), clGray },
        { 16, pf16bit, {}, TColor(0x0780FF), TColor(0x0084FF) },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bpp);
        // The image is filled with the last table colour and its first pixel gets the first one,
        // so both ends of the table are in use. Without a table it is white with one blue pixel.
        gdi::Image img(4, 3, k.palette.empty() ? 0xFFFFFFu : k.palette.back());
        img.palette = k.palette;
        img.bitDepth = k.bpp;
        img.At(0, 0) = k.palette.empty() ? 0x0000FFu : k.palette[0];
        std::vector<std::uint8_t> file;
        gdi::BmpWriteOptions opt;
        opt.bitsPerPixel = k.bpp;
        ASSERT_TRUE(gdi::EncodeBmp(img, &file, opt));
        TBitmap b;
        b.LoadFromBytes(file);
        EXPECT_EQ(b.PixelFormat, k.format);
        // One bit per pixel alone does not make a bitmap monochrome: the 1-bit case holds blue and
        // yellow.
        EXPECT_FALSE(b.Monochrome);
        EXPECT_EQ(b.GetColorTable().size(), k.palette.size());
        b.Canvas->SetPixel(2, 1, k.drawn);
        EXPECT_EQ(b.Canvas->GetPixel(2, 1), k.shown);
        // One colour for each of the 4 x 3 pixels. Writing them in bulk must match colours to the
        // depth just as SetPixel does.
        std::vector<TColor> all(12, k.drawn);
        b.WriteColors(all);
        EXPECT_EQ(b.ReadColors(), std::vector<TColor>(12, k.shown));
        const std::vector<std::uint8_t> saved = b.SaveToBytes();
        EXPECT_EQ(saved[28], k.bpp);
        auto back = gdi::ReadBmp(saved);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->palette, k.palette);
        // The image stores red and blue the other way round from TColor, so the colour is
        // converted before the comparison.
        EXPECT_EQ(back->At(3, 2), pixels::PixelFromColor(std::uint32_t(k.shown)));
        // Another depth lets the table go; an indexed one too small for it as well.
        TBitmap c;
        // The copy takes the table along. Once it is at 24 bits, a colour drawn on it is kept
        // exactly and no longer matched to an entry.
        c.Assign(&b);
        EXPECT_EQ(c.GetColorTable().size(), k.palette.size());
        c.PixelFormat = pf24bit;
        EXPECT_TRUE(c.GetColorTable().empty());
        c.Canvas->SetPixel(0, 0, TColor(0x123456));
        EXPECT_EQ(c.Canvas->GetPixel(0, 0), TColor(0x123456));
    }
}

TEST(Bitmap, AColourTableKeepsEachPixelsIndex)
{
    TBitmap b;
    Sample(b);
    // Five entries are too many for 1 bit and fit in 4. Each colour of the sample is in the table,
    // so the picture does not change.
    b.SetColorTable({ clWhite, clRed, clBlue, clLime, clBlack });
    EXPECT_EQ(b.PixelFormat, pf4bit);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    // The pixels keep their indexes, so only the colours move: index 0 turns from white to black
    // and index 1 from red to yellow, while blue, lime and black stay.
    b.SetColorTable({ clBlack, clYellow, clBlue, clLime, clBlack });
    EXPECT_EQ(Grid(&b, kLegend), "y##b\n####\n#g##\n");
    // An empty table is refused, and so are 3 colours for a bitmap of 12 pixels.
    EXPECT_THROW(b.SetColorTable({}), EInvalidGraphic);
    EXPECT_THROW(b.WriteColors(std::vector<TColor>(3)), EInvalidGraphicOperation);
}

TEST(Bitmap, MalformedFilesRaiseAndLeaveTheBitmapAsItWas)
{
    TBitmap b;
    Sample(b);
    // The signature is right but the data ends inside the header, so the first two bytes alone
    // must not be enough to replace the sample.
    const std::vector<std::uint8_t> junk = { 'B', 'M', 1, 2, 3 };
    EXPECT_THROW(b.LoadFromBytes(junk), EInvalidGraphic);
    EXPECT_THROW(b.LoadFromFile(OutPath("no-such-file.bmp")), EInvalidGraphic);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
}

TEST(Bitmap, AssignCopiesAndTheCopiesStayApart)
{
    TBitmap a;
    Sample(a);
    a.Transparent = true;
    a.TransparentColor = clBlue;
    TBitmap b;
    b.Assign(&a);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, clBlue);
    // Each bitmap is changed after the copy and at a different pixel. If they shared pixels, both
    // changes would show in both grids.
    b.Canvas->SetPixel(1, 1, clRed);
    a.Canvas->SetPixel(2, 1, clBlue);
    EXPECT_EQ(Grid(&a, kLegend), "r..b\n..b.\n#g..\n");
    EXPECT_EQ(Grid(&b, kLegend), "r..b\n.r..\n#g..\n");
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty);
    // Assigning something that is no graphic is refused.
    TPen pen;
    EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(Bitmap, MonochromeKeepsWhiteAsOneAndEverythingElseAsZero)
{
    TBitmap b;
    Sample(b);
    // Only white becomes 1. Lime, bright as it is, turns black like the other colours; brightness
    // plays no part.
    b.Monochrome = true;
    EXPECT_EQ(b.PixelFormat, pf1bit);
    EXPECT_EQ(Grid(&b, kLegend), "#..#\n....\n##..\n");
    // Asks GDI about the handle itself, so the bitmap really has one bit per pixel and does not
    // just look black and white. GetObject returns the number of bytes it filled in.
    BITMAP bm {};
    ASSERT_EQ(GetObject(b.GetHandle(), sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Drawing on a monochrome bitmap stays black and white.
    b.Canvas->SetPixel(1, 1, clBlack);
    // Going back to colour does not bring the lost colours back, but red can be drawn again. The
    // next conversion turns that red pixel black as well.
    b.Monochrome = false;
    b.Canvas->SetPixel(2, 1, clRed);
    EXPECT_EQ(Grid(&b, kLegend), "#..#\n.#r.\n##..\n");
    // Saved as a 1-bit file and read back as monochrome.
    b.Monochrome = true;
    std::vector<std::uint8_t> bytes = b.SaveToBytes();
    EXPECT_EQ(bytes[28], 1);
    TBitmap c;
    c.LoadFromBytes(bytes);
    EXPECT_TRUE(c.Monochrome);
    EXPECT_EQ(Grid(&c, kLegend), "#..#\n.##.\n##..\n");
}

// A monochrome bitmap given a size before it has pixels starts white, as a colour one
// does (its bits are made without reading pixels that are not there).
TEST(Bitmap, MonochromeBitmapSizedBeforeItHasPixelsIsWhite)
{
    TBitmap b;
    b.Monochrome = true;
    b.SetSize(5, 2);
    EXPECT_EQ(Grid(&b, kLegend), ".....\n.....\n");
}

TEST(Bitmap, DrawingAMonochromeBitmapUsesFontAndBrushColours)
{
    TBitmap mono;
    Sample(mono);
    mono.Monochrome = true;
    TBitmap dst;
    // Gray appears nowhere in the expected grid: the drawing covers every pixel, the 1 bits as
    // well as the 0 bits.
    Fill(&dst, 4, 3, clGray);
    dst.Canvas->Font->Color = clRed; // 0 bits
    dst.Canvas->Brush->Color = clLime; // 1 bits
    dst.Canvas->Draw(0, 0, &mono);
    EXPECT_EQ(Grid(&dst, kLegend), "rggr\ngggg\nrrgg\n");
}

TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUntilSet)
{
    TBitmap b;
    EXPECT_EQ(b.TransparentColor, clNone);
    Sample(b);
    EXPECT_EQ(b.TransparentMode, tmAuto);
    EXPECT_EQ(b.TransparentColor, clBlack);
    // The automatic colour is read from the pixel, so a system colour drawn there comes back as
    // its plain RGB value.
    b.Canvas->SetPixel(0, 2, clBtnFace);
    EXPECT_EQ(b.TransparentColor, TColor(ColorToRGB(clBtnFace)));
    // Setting a colour also switches the mode to tmFixed. Going back to tmAuto lets the red go and
    // reads the corner pixel again.
    b.TransparentColor = clRed;
    EXPECT_EQ(b.TransparentMode, tmFixed);
    EXPECT_EQ(b.TransparentColor, clRed);
    b.TransparentMode = tmAuto;
    EXPECT_EQ(b.TransparentColor, TColor(ColorToRGB(clBtnFace)));
}

TEST(Bitmap, ATransparentBitmapLeavesItsTransparentColourOut)
{
    TBitmap b;
    Sample(b);
    b.Transparent = true;
    b.TransparentColor = clWhite;
    TBitmap dst;
    Fill(&dst, 6, 3, clYellow);
    // Drawn one column in, so the yellow at both sides and in place of the sample's white is the
    // destination's own.
    dst.Canvas->Draw(1, 0, &b);
    EXPECT_EQ(Grid(&dst, kLegend),
        "yryyby\n"
        "yyyyyy\n"
        "y#gyyy\n");
    // Stretched, the mask follows.
    TBitmap big;
    Fill(&big, 8, 6, clYellow);
    // Twice the size each way, so a sample pixel becomes a 2 x 2 block, and the left-out white
    // pixels have to grow in step.
    big.Canvas->StretchDraw(TRect { 0, 0, 8, 6 }, &b);
    EXPECT_EQ(Grid(&big, kLegend),
        "rryyyybb\n"
        "rryyyybb\n"
        "yyyyyyyy\n"
        "yyyyyyyy\n"
        "##ggyyyy\n"
        "##ggyyyy\n");
}

TEST(Bitmap, DormantAndHandleTransfersKeepThePixels)
{
    TBitmap b;
    Sample(b);
    b.Dormant();
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    // The handle now belongs to the caller and the bitmap is left empty. Assigning it to another
    // bitmap passes the ownership on, so the test must not delete it.
    HBITMAP h = b.ReleaseHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(b.Empty);
    TBitmap c;
    c.Handle = h; // c owns it now
    EXPECT_EQ(c.Width, 4);
    EXPECT_EQ(c.Height, 3);
    EXPECT_EQ(Grid(&c, kLegend), kSample);
}

TEST(Bitmap, FormDataIsTheLengthThenTheFile)
{
    TBitmap a;
    Sample(a);
    std::vector<std::uint8_t> data = a.WriteData();
    const std::vector<std::uint8_t> file = a.SaveToBytes();
    ASSERT_EQ(data.size(), file.size() + 4);
    // The length is stored with its low byte first and does not count its own 4 bytes.
    EXPECT_EQ(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24, int(file.size()));
    TBitmap b;
    b.ReadData(data);
    EXPECT_EQ(Grid(&b, kLegend), kSample);
    TBitmap c;
    c.ReadData(file); // bare file bytes are read too
    EXPECT_EQ(Grid(&c, kLegend), kSample);
    // With the last byte gone the stored length is one more than what follows, and that must
    // raise.
    data.pop_back();
    EXPECT_THROW(c.ReadData(data), EInvalidGraphic);
    TBitmap empty;
    // An empty bitmap is a length of zero with no file after it. Reading that clears a bitmap that
    // held the sample.
    EXPECT_EQ(empty.WriteData(), (std::vector<std::uint8_t> { 0, 0, 0, 0 }));
    c.ReadData(empty.WriteData());
    EXPECT_TRUE(c.Empty);
}

TEST(Steel, IsSilverWithWhiteWhereColumnAndRowAreOdd)
{
    // Each call returns the same bitmap. It is shared, so a caller must neither change nor delete
    // it.
    TBitmap* steel = TSteel();
    ASSERT_EQ(steel, TSteel());
    EXPECT_EQ(Grid(steel, kLegend),
        "ssssssss\n"
        "s.s.s.s.\n"
        "ssssssss\n"
        "s.s.s.s.\n"
        "ssssssss\n"
        "s.s.s.s.\n"
        "ssssssss\n"
        "s.s.s.s.\n");
}

TEST(Steel, TilesFromTheCanvasOriginAsABrushPattern)
{
    TBitmap b;
    Fill(&b, 21, 13, clRed);
    b.Canvas->Brush->Bitmap = TSteel();
    // The rectangle starts at (3, 2) but the pattern still counts from (0, 0). Pixel (3, 3) is
    // white because both numbers are odd; counted from the rectangle's corner it would be (0, 1)
    // and silver.
    b.Canvas->FillRect(TRect { 3, 2, 21, 13 });
    // Taking the pattern away leaves a plain white brush.
    b.Canvas->Brush->Bitmap = nullptr;
    EXPECT_EQ(b.Canvas->Brush->Color, clWhite);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) {
            const TColor want = (x < 3 || y < 2) ? clRed : ((x % 2 && y % 2) ? clWhite : clSilver);
            ASSERT_EQ(b.Canvas->GetPixel(x, y), want) << x << "," << y;
        }
}

// ---------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------

// A 4 x 2 icon: opaque red and blue on top, transparent below except one green pixel.
HICON MakeIcon()
{
    // Mask rows are padded to 16 bits, so a row of 4 pixels takes two bytes and only the upper
    // half of the first counts. A 1 marks a transparent pixel.
    const BYTE andBits[] = { 0x00, 0x00, 0xB0, 0x00 }; // rows: 0000, 1011
    // Four values to a row, with red in the high colour byte. Transparent pixels are 0, so
    // combining them with the destination leaves it as it was.
    const std::uint32_t xorBits[] = { 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF, 0, 0x00FF00, 0, 0 };
    return CreateIcon(nullptr, 4, 2, 1, 32, andBits, reinterpret_cast<const BYTE*>(xorBits));
}

TEST(Icon, DrawsThroughItsMaskAndRoundTripsAsAnIcoFile)
{
    TIcon icon;
    EXPECT_TRUE(icon.Empty);
    icon.Handle = MakeIcon();
    EXPECT_EQ(icon.Width, 4);
    EXPECT_EQ(icon.Height, 2);
    // An icon's size comes from its handle and cannot be set.
    EXPECT_THROW(icon.Width = 8, EInvalidGraphicOperation);

    TBitmap dst;
    Fill(&dst, 5, 2, clYellow);
    dst.Canvas->Draw(1, 0, &icon);
    EXPECT_EQ(Grid(&dst, kLegend), "yrrbb\nyygyy\n");

    const std::string path = OutPath("graphics_icon.ico");
    icon.SaveToFile(path);
    auto images = gdi::ReadIcoFile(path);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    // The image read back carries opacity in its top byte: the green pixel is fully opaque, and
    // the transparent one beside it is all zero.
    EXPECT_EQ((*images)[0].image.At(1, 1), 0xFF00FF00u);
    EXPECT_EQ((*images)[0].image.At(0, 1), 0u);

    TIcon back;
    back.LoadFromFile(path);
    Fill(&dst, 5, 2, clGray);
    dst.Canvas->Draw(0, 0, &back);
    EXPECT_EQ(Grid(&dst, kLegend), "rrbbd\ndgddd\n");
    // The bytes read are written back unchanged.
    EXPECT_EQ(back.SaveToBytes(), *gdi::ReadFileBytes(path));
}

TEST(Icon, AssignCopiesTheHandleAndBitmapAssignDrawsTheIcon)
{
    TIcon a;
    a.Handle = MakeIcon();
    TIcon b;
    b.Assign(&a);
    // The copy has a handle of its own, so clearing the first icon below cannot take the picture
    // from the second.
    EXPECT_NE(b.GetHandle(), a.GetHandle());
    a.Assign(nullptr);
    EXPECT_TRUE(a.Empty);
    TBitmap bmp;
    // A bitmap has no mask to take over, so the icon is drawn on white and its transparent pixels
    // come out white.
    bmp.Assign(&b);
    EXPECT_EQ(Grid(&bmp, kLegend), "rrbb\n.g..\n");
    EXPECT_THROW(b.LoadFromBytes(std::vector<std::uint8_t> { 0, 0, 1, 0, 1, 0 }), EInvalidGraphic);
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

TEST(Picture, LoadsByExtensionAndFiresOnChange)
{
    TBitmap a;
    Sample(a);
    // The extension is in capitals on purpose: choosing the class by extension must ignore case.
    const std::string bmpPath = OutPath("graphics_picture.BMP");
    a.SaveToFile(bmpPath);
    TIcon i;
    i.Handle = MakeIcon();
    const std::string icoPath = OutPath("graphics_picture.ico");
    i.SaveToFile(icoPath);

    TPicture p;
    int changes = 0;
    p.OnChange = [&](TObject* s) {
        EXPECT_EQ(s, &p);
        ++changes;
    };
    p.LoadFromFile(bmpPath);
    ASSERT_NE(dynamic_cast<TBitmap*>(p.GetGraphic()), nullptr);
    EXPECT_EQ(Grid(p.GetBitmap(), kLegend), kSample);
    EXPECT_EQ(p.Width, 4);
    p.GetBitmap()->Canvas->SetPixel(0, 0, clBlue); // a change of the graphic is one too
    p.LoadFromFile(icoPath);
    ASSERT_NE(dynamic_cast<TIcon*>(p.GetGraphic()), nullptr);
    EXPECT_EQ(p.Height, 2);
    // Loading the bitmap, drawing one pixel on it and loading the icon make one change each.
    // Asking for the bitmap makes none.
    EXPECT_EQ(changes, 3);
    EXPECT_THROW(p.LoadFromFile(OutPath("x.gif")), EInvalidGraphic);
    // Asking for the bitmap of an icon picture gives an empty bitmap.
    EXPECT_TRUE(p.GetBitmap()->Empty);
    p.Assign(nullptr);
    EXPECT_EQ(p.GetGraphic(), nullptr);
}

TEST(Picture, AssignCopiesAndDataNamesTheClass)
{
    TBitmap a;
    Sample(a);
    TPicture p;
    // The picture takes a copy. The local bitmap stays with the test, and the pixel changed in it
    // below must not show in the picture.
    p.Graphic = &a;
    EXPECT_NE(p.GetGraphic(), &a);
    a.Canvas->SetPixel(0, 0, clLime);
    EXPECT_EQ(Grid(p.GetBitmap(), kLegend), kSample);

    std::vector<std::uint8_t> data = p.WriteData();
    ASSERT_GT(data.size(), 8u);
    // The data opens with the class name behind its length byte, 1 + 7 bytes here. Reading uses
    // that name to decide which graphic to create.
    EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "\x07TBitmap");
    TPicture q;
    q.ReadData(data);
    EXPECT_EQ(Grid(q.GetBitmap(), kLegend), kSample);

    TPicture r;
    r.Assign(&q);
    EXPECT_EQ(Grid(r.GetBitmap(), kLegend), kSample);
    TIcon icon;
    icon.Handle = MakeIcon();
    // Replaces the bitmap with a copy of the icon, so the next data names the other class.
    r.Icon = &icon;
    TPicture s;
    s.ReadData(r.WriteData());
    ASSERT_NE(dynamic_cast<TIcon*>(s.GetGraphic()), nullptr);
    EXPECT_EQ(s.Width, 4);
    // The length 5 takes in all the letters that follow, and the name they form is that of no
    // graphic class.
    std::vector<std::uint8_t> bad = { 5, 'T', 'P', 'e', 'n', 'x' };
    EXPECT_THROW(s.ReadData(bad), EInvalidGraphic);
    EXPECT_TRUE(TPicture().WriteData().empty());
}

// ---------------------------------------------------------------------------
// GDI objects
// ---------------------------------------------------------------------------

void Workout()
{
    // Goes through pens, brushes, fonts, masks, icons and pictures without looking at the results.
    // All of it is local, so whatever is still alive after the call was not freed.
    TBitmap b;
    Sample(b);
    TCanvas* c = b.Canvas;
    c->Pen->Width = 2;
    c->Pen->Color = clRed;
    c->Brush->Style = bsCross;
    c->Font->Name = "Arial";
    c->Font->Style = TFontStyles { fsBold };
    c->Rectangle(0, 0, 4, 3);
    c->TextOut(0, 0, "a");
    // The font takes this handle over in place of the one it made for Arial bold, so both have to
    // be freed.
    c->Font->Handle = CreateFont(-12, 0, 900, 900, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    c->TextOut(0, 0, "b");
    c->Brush->Bitmap = TSteel();
    c->FillRect(TRect { 0, 0, 4, 3 });
    c->Brush->Bitmap = nullptr;
    b.Transparent = true;
    TBitmap d;
    d.Assign(&b);
    d.Monochrome = true;
    d.Canvas->Draw(0, 0, &b);
    d.Canvas->BrushCopy(TRect { 0, 0, 4, 3 }, &b, TRect { 0, 0, 4, 3 }, clRed);
    // The source runs from (2, 2) back to (0, 0), which covers the copy with its corners swapped.
    d.Canvas->CopyRect(TRect { 0, 0, 2, 2 }, c, TRect { 2, 2, 0, 0 });
    (void)d.GetMaskHandle();
    d.SetSize(9, 9);
    d.Dormant();
    TIcon i;
    i.Handle = MakeIcon();
    d.Canvas->Draw(0, 0, &i);
    TPicture p;
    // The second assignment replaces the picture's copy of the icon, which has to be freed then.
    p.Graphic = &i;
    p.Graphic = &b;
    TPicture q;
    q.ReadData(p.WriteData());
}

TEST(GdiObjects, EveryObjectMadeIsFreed)
{
    Workout(); // stock objects and caches are made once
    // Counted after the first run, so that what is made once and kept is already included. Two
    // more runs follow, and a leak of one object a run would raise the count by 2.
    const long before = gfxtest::LiveGdiObjects();
    Workout();
    Workout();
    EXPECT_EQ(gfxtest::LiveGdiObjects(), before);
}

TEST(GdiObjects, ReplacedHandlesAreFreedAtOnce)
{
    TCanvas c;
    (void)c.Pen->GetHandle();
    // The pen's handle is fetched before counting. If replaced handles lingered, the five rounds
    // could add up to ten objects; only one more than this count is allowed.
    const long start = gfxtest::LiveGdiObjects();
    for (int i = 0; i < 5; ++i) {
        c.Pen->Color = TColor(i);
        (void)c.Pen->GetHandle();
        c.Font->Height = -10 - i;
        (void)c.Font->GetHandle();
    }
    EXPECT_EQ(gfxtest::LiveGdiObjects(), start + 1); // one pen and one font
}

} // namespace
