// The glyph colour buttons: the strip split into its images, the embossed disabled
// image pixel by pixel, the transparent colour, icons completing their set, and every
// picture side, image count and state against a reviewed sheet.
#include <string>
#include <vector>

#include "buttons/glyphbtn.h"
#include "foundation/winapi/gdi/icon.h"
#include "tests/buttons/button_test_util.h"

using namespace vcl;
using buttontest::ButtonTest;

namespace {

// A strip of n images of 10 x 10 on olive: image k has a 4 x 4 square of colour k at
// (3, 3), black for image 0.
void MakeStrip(TBitmap& b, int n)
{
    const TColor colours[] = {clBlack, clRed, clBlue, clGreen};
    b.SetSize(10 * n, 10);
    b.Canvas->Brush->Color = clOlive;
    b.Canvas->FillRect(TRect{0, 0, 10 * n, 10});
    for (int k = 0; k < n; ++k) {
        b.Canvas->Brush->Color = colours[k];
        b.Canvas->FillRect(TRect{10 * k + 3, 3, 10 * k + 7, 7});
    }
}

// A 32 x 32 icon (the size DrawIcon draws): a square of colour c, transparent outside
// 2..29.
std::unique_ptr<TIcon> MakeIcon(COLORREF c)
{
    std::vector<BYTE> andBits(32 * 4, 0);
    std::vector<std::uint32_t> xorBits(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool in = x >= 2 && x < 30 && y >= 2 && y < 30;
            if (!in)
                andBits[std::size_t(y * 4 + x / 8)] |= BYTE(0x80 >> (x % 8));
            else
                xorBits[std::size_t(y * 32 + x)] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    auto icon = std::make_unique<TIcon>();
    icon->Handle = CreateIcon(nullptr, 32, 32, 1, 32, andBits.data(),
                              reinterpret_cast<const BYTE*>(xorBits.data()));
    return icon;
}

class GlyphBtnTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        btn = new TvBitColBtn(form);
        btn->Parent = form;
        btn->SetBounds(20, 20, 89, 33);
        btn->Caption = std::string("Glyph");
        Pump();
    }
    TvBitColBtn* btn = nullptr;
};

TEST_F(GlyphBtnTest, StripsSplitIntoUpDisabledAndDownImages)
{
    TBitmap strip;
    struct Case {
        int images, num;
        TColor up, disabled, down;   // the square's colour in each image
    };
    const Case cases[] = {
        {2, 2, clBlack, clRed, clBlack},
        {3, 3, clBlack, clRed, clBlue},
        {4, 4, clBlack, clRed, clBlue},
    };
    for (const Case& c : cases) {
        MakeStrip(strip, c.images);
        btn->Glyph = &strip;
        btn->NumGlyphs = c.num;
        ASSERT_EQ(btn->UpImage()->Width, 10);
        EXPECT_EQ(btn->UpImage()->Canvas->Pixels[4][4], c.up) << c.num;
        EXPECT_EQ(btn->DisabledImage()->Canvas->Pixels[4][4], c.disabled) << c.num;
        EXPECT_EQ(btn->DownImage()->Canvas->Pixels[4][4], c.down) << c.num;
    }
    // More images claimed than the strip holds: narrower parts, the first one up.
    MakeStrip(strip, 2);
    btn->Glyph = &strip;
    btn->NumGlyphs = 4;
    EXPECT_EQ(btn->UpImage()->Width, 5);
    EXPECT_EQ(btn->UpImage()->Canvas->Pixels[3][3], clBlack);
    EXPECT_EQ(btn->DownImage()->Canvas->Pixels[3][3], clRed);   // image 2 = x 10..14
    // An empty glyph gives empty images.
    TBitmap empty;
    btn->Glyph = &empty;
    EXPECT_TRUE(btn->UpImage()->Empty.get());
    EXPECT_TRUE(btn->DisabledImage()->Empty.get());
}

// One image: the black square (3..6) becomes a highlight square at 4..7 under a shadow
// square at 3..6, on the face colour; the olive background disappears.
TEST_F(GlyphBtnTest, SingleImageIsEmbossedOnTheFaceColour)
{
    const char* const grid[] = {
        "..........",
        "..........",
        "..........",
        "...SSSS...",
        "...SSSSH..",
        "...SSSSH..",
        "...SSSSH..",
        "....HHHH..",
        "..........",
        "..........",
    };
    TBitmap strip;
    MakeStrip(strip, 1);
    btn->Glyph = &strip;
    for (TColor face : {TColor(0x80FFFF), TColor(clBtnFace)}) {
        btn->Color = face;   // rebuilds the disabled image
        TBitmap* d = btn->DisabledImage();
        ASSERT_EQ(d->Width, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const char g = grid[y][x];
                const TColor want = g == 'S' ? clBtnShadow : g == 'H' ? clBtnHighlight : face;
                EXPECT_EQ(ColorToRGB(d->Canvas->Pixels[x][y]), ColorToRGB(want)) << x << "," << y << " " << g;
            }
    }
    EXPECT_EQ(btn->DownImage()->Canvas->Pixels[4][4], clBlack);
    // A monochrome glyph embosses its black drawing the same way.
    TBitmap mono;
    mono.SetSize(10, 10);
    mono.Canvas->Brush->Color = clWhite;
    mono.Canvas->FillRect(TRect{0, 0, 10, 10});
    mono.Canvas->Brush->Color = clBlack;
    mono.Canvas->FillRect(TRect{3, 3, 7, 7});
    mono.Monochrome = true;
    btn->Glyph = &mono;
    ASSERT_TRUE(btn->Glyph.get()->Monochrome.get());
    EXPECT_EQ(ColorToRGB(btn->DisabledImage()->Canvas->Pixels[3][3]), ColorToRGB(clBtnShadow));
    EXPECT_EQ(ColorToRGB(btn->DisabledImage()->Canvas->Pixels[7][7]), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(ColorToRGB(btn->DisabledImage()->Canvas->Pixels[1][1]), ColorToRGB(clBtnFace));
}

TEST_F(GlyphBtnTest, TransparentColourAndAutoBackColor)
{
    TBitmap strip;
    MakeStrip(strip, 1);
    btn->Glyph = &strip;
    btn->AutoBackColor = true;
    EXPECT_EQ(btn->TransparentColor.get(), clOlive);
    btn->TransparentColor = clRed;
    EXPECT_FALSE(btn->AutoBackColor.get());
    // The transparent colour shows the face: olive at the image's corner becomes Color.
    btn->Color = clYellow;
    btn->TransparentColor = clOlive;
    auto bmp = Render(btn);
    // Picture at x 5, y (32 - 10) / 2 + 1 = 12.
    EXPECT_EQ(bmp->Canvas->Pixels[5][12], clYellow);
    EXPECT_EQ(bmp->Canvas->Pixels[9][16], clBlack);
}

// Rows: left and right, with 1, 2, 3 and 4 images; then pressed, disabled (embossed),
// disabled with its own image, and the picture on the right pressed.
TEST_F(GlyphBtnTest, SidesCountsAndStatesMatchTheSheet)
{
    TBitmap sheet;
    sheet.SetSize(4 * 95, 4 * 39);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
    btn->Color = TColor(0xE0F0FF);
    btn->TransparentColor = clOlive;
    TBitmap strip;
    for (int side = 0; side < 2; ++side)
        for (int n = 1; n <= 4; ++n) {
            MakeStrip(strip, n);
            btn->Glyph = &strip;
            btn->NumGlyphs = n;
            btn->BitmapWhere = side ? v_BWRight : v_BWLeft;
            sheet.Canvas->Draw((n - 1) * 95, side * 39, Render(btn).get());
        }
    MakeStrip(strip, 3);
    btn->Glyph = &strip;
    btn->NumGlyphs = 3;
    btn->BitmapWhere = v_BWLeft;
    MoveTo(btn, 40, 15);
    Press();
    sheet.Canvas->Draw(0, 2 * 39, Render(btn).get());
    btn->BitmapWhere = v_BWRight;
    sheet.Canvas->Draw(95, 2 * 39, Render(btn).get());
    Release();
    probe->SetFocus();
    Pump();
    btn->Enabled = false;
    sheet.Canvas->Draw(2 * 95, 2 * 39, Render(btn).get());
    MakeStrip(strip, 1);
    btn->Glyph = &strip;
    btn->NumGlyphs = 1;
    btn->BitmapWhere = v_BWLeft;
    sheet.Canvas->Draw(3 * 95, 2 * 39, Render(btn).get());
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                       std::string(VN_GOLDEN_DIR) + "/buttons/glyphbtn-sheet.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

class IconBtnTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        btn = new TvIconColBtn(form);
        btn->Parent = form;
        btn->SetBounds(20, 20, 140, 44);
        btn->Caption = std::string("Icon");
        btn->Color = clWhite;
        Pump();
    }
    TvIconColBtn* btn = nullptr;
};

// Picture at x 5 (6 pressed) on the left, W1 - pw - 5 (- 4 pressed) on the right, and
// y (43 - 32) / 2 + 1 = 6 (7 pressed).
TEST_F(IconBtnTest, OneIconServesEveryStateAndSitsWhereItShould)
{
    auto red = MakeIcon(RGB(255, 0, 0));
    btn->GlyphEnabled = red.get();
    EXPECT_FALSE(btn->GlyphDown.get()->Empty.get());
    EXPECT_FALSE(btn->GlyphDisabled.get()->Empty.get());
    auto at = [&](int x, int y) -> TColor { return Render(btn)->Canvas->Pixels[x][y]; };
    EXPECT_EQ(at(5 + 2, 6 + 2), clRed);
    EXPECT_EQ(at(5 + 1, 6 + 2), clWhite);
    btn->IconWhere = v_BWRight;
    EXPECT_EQ(at(139 - 32 - 5 + 2, 6 + 2), clRed);
    EXPECT_EQ(at(139 - 32 - 5 + 1, 6 + 2), clWhite);
    MoveTo(btn, 40, 20);
    Press();
    EXPECT_EQ(at(139 - 32 - 4 + 2, 7 + 2), clRed);
    EXPECT_EQ(at(139 - 32 - 4 + 1, 7 + 2), clWhite);
    Release();
    btn->Enabled = false;
    EXPECT_EQ(at(139 - 32 - 5 + 2, 6 + 2), clRed);

    // Without AutoAllIcons a missing icon draws nothing and reserves no width.
    auto* bare = new TvIconColBtn(form);
    bare->Parent = form;
    bare->AutoAllIcons = false;
    bare->Color = clWhite;
    bare->GlyphDown = red.get();
    EXPECT_TRUE(bare->GlyphEnabled.get()->Empty.get());
    auto b = Render(bare);
    EXPECT_EQ(b->Canvas->Pixels[7][8], clWhite);
}

TEST_F(IconBtnTest, StatesAndSidesMatchTheSheet)
{
    auto green = MakeIcon(RGB(0, 160, 0));
    auto blue = MakeIcon(RGB(0, 0, 255));
    auto grey = MakeIcon(RGB(160, 160, 160));
    btn->Color = TColor(0xF0F0E0);
    btn->GlyphEnabled = green.get();
    btn->GlyphDown = blue.get();
    btn->GlyphDisabled = grey.get();
    TBitmap sheet;
    sheet.SetSize(2 * 146, 2 * 50);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
    sheet.Canvas->Draw(0, 0, Render(btn).get());
    MoveTo(btn, 40, 20);
    Press();
    btn->IconWhere = v_BWRight;
    sheet.Canvas->Draw(146, 0, Render(btn).get());
    Release();
    probe->SetFocus();
    Pump();
    btn->Enabled = false;
    sheet.Canvas->Draw(0, 50, Render(btn).get());
    btn->Enabled = true;
    btn->Flat = true;
    MoveTo(btn, 300, 200);
    sheet.Canvas->Draw(146, 50, Render(btn).get());
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                       std::string(VN_GOLDEN_DIR) + "/buttons/iconbtn-sheet.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

}  // namespace
