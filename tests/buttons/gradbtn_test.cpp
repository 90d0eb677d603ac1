// The gradient button: its faces against a reviewed sheet, the plain face when both
// colours agree, the shift while pressed, system and parent colours, and band counts
// that must not divide or loop past the pixels.
#include <climits>
#include <string>

#include "buttons/gradbtn.h"
#include "tests/buttons/button_test_util.h"

using namespace vcl;
using buttontest::ButtonTest;

namespace {

class GradBtnTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        btn = new TvGradBtn(form);
        btn->Parent = form;
        btn->SetBounds(20, 20, 89, 33);
        Pump();
    }
    TColor At(int x, int y) { return Render(btn)->Canvas->Pixels[x][y]; }
    TvGradBtn* btn = nullptr;
};

// A new button takes the form's button face, which is the default end colour: plain.
// Red then runs down to the resolved button face (grey), not to the raw 0x00000F.
TEST_F(GradBtnTest, ParentFaceIsPlainAndRedRunsDownToGrey)
{
    EXPECT_TRUE(btn->ParentColor.get());
    EXPECT_EQ(btn->Color.get(), clBtnFace);
    const TColor grey = ColorToRGB(clBtnFace);
    for (int y : {3, 16, 29})
        EXPECT_EQ(ColorToRGB(At(44, y)), grey) << y;
    btn->Color = clRed;
    EXPECT_FALSE(btn->ParentColor.get());
    // 76 bands over 32 rows: row 2 is an early band, row 30 a late one.
    const TColor top = At(44, 2), bottom = At(44, 30);
    EXPECT_GT(int(top & 0xFF), 0xF0);
    EXPECT_LT(int((top >> 8) & 0xFF), 0x10);
    EXPECT_LT(std::abs(int(bottom & 0xFF) - 0xC0), 16);
    EXPECT_LT(std::abs(int((bottom >> 8) & 0xFF) - 0xC0), 16);
    // A colour arriving from the parent recomputes the steps.
    btn->ParentColor = true;
    form->Color = clBlue;
    EXPECT_EQ(btn->Color.get(), clBlue);
    EXPECT_EQ(GradStepColor(btn->Steps(), 0, 1), TColor(clBlue));
}

TEST_F(GradBtnTest, PressedMovesTheWholeGradientOnePixel)
{
    btn->Color = TColor(0x0000FF);
    btn->EndColor = TColor(0xFF0000);
    btn->Caption = std::string();
    for (gradType t : {gHorz, gVert, gCenter}) {
        btn->FillType = t;
        btn->Bands = 9;
        auto up = Render(btn);
        MoveTo(btn, 40, 15);
        Press();
        ASSERT_TRUE(btn->IsPressed());
        auto down = Render(btn);
        Release();
        // Inside the focus rectangle the pressed picture is the other one moved.
        for (int y = 5; y < 27; ++y)
            for (int x = 5; x < 82; ++x)
                ASSERT_EQ(down->Canvas->Pixels[x + 1][y + 1], up->Canvas->Pixels[x][y])
                    << int(t) << " " << x << "," << y;
    }
}

TEST_F(GradBtnTest, BandCountsNeverDivideByZeroOrLoopPastThePixels)
{
    btn->Color = clLime;
    btn->EndColor = clNavy;
    btn->Caption = std::string();
    // No bands: one step, the start colour.
    for (gradType t : {gHorz, gVert, gCenter}) {
        btn->FillType = t;
        btn->Bands = 0;
        EXPECT_EQ(At(40, 15), clLime) << int(t);
    }
    // A negative count leaves the stripes unpainted: the bitmap's white.
    btn->Bands = -1;
    btn->FillType = gVert;
    EXPECT_EQ(At(40, 15), clWhite);
    // Centred on a button two pixels wide: no ring to step, nothing fails.
    btn->FillType = gCenter;
    btn->Bands = 75;
    btn->SetBounds(20, 20, 2, 40);
    Render(btn);
    // Every band count up to the largest paints the rows a band each row falls in.
    btn->SetBounds(20, 20, 89, 33);
    btn->FillType = gVert;
    btn->Bands = INT_MAX;
    // Row y of 32 shows band ceil((2y + 1) 2^31 / 64) - 1.
    EXPECT_EQ(At(40, 2), GradStepColor(btn->Steps(), 5 * 33554432 - 1, INT_MAX));
    EXPECT_EQ(At(40, 29), GradStepColor(btn->Steps(), 59 * 33554432 - 1, INT_MAX));
}

// Rows gHorz, gVert, gCenter; columns 1, 2, 16 and 75 bands; a last row with the plain
// face (equal colours), pressed, flat and disabled.
TEST_F(GradBtnTest, FacesMatchTheSheet)
{
    btn->Caption = std::string("Grad");
    btn->Color = TColor(0x00C0FF);
    btn->EndColor = TColor(0x800000);
    TBitmap sheet;
    sheet.SetSize(4 * 95, 4 * 39);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
    const int counts[] = {1, 2, 16, 75};
    const gradType types[] = {gHorz, gVert, gCenter};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            btn->FillType = types[row];
            btn->Bands = counts[col];
            sheet.Canvas->Draw(col * 95, row * 39, Render(btn).get());
        }
    btn->FillType = gVert;
    btn->Bands = 75;
    btn->EndColor = btn->Color.get();
    sheet.Canvas->Draw(0, 3 * 39, Render(btn).get());
    btn->EndColor = TColor(0x800000);
    MoveTo(btn, 40, 15);
    Press();
    sheet.Canvas->Draw(95, 3 * 39, Render(btn).get());
    Release();
    btn->Flat = true;
    MoveTo(btn, 300, 200);
    sheet.Canvas->Draw(2 * 95, 3 * 39, Render(btn).get());
    btn->Flat = false;
    btn->Enabled = false;
    sheet.Canvas->Draw(3 * 95, 3 * 39, Render(btn).get());
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                       std::string(VN_GOLDEN_DIR) + "/buttons/gradbtn-sheet.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

}  // namespace
