// Blend paint and the shared gradient: stripes and rings pixel by pixel, every type at
// a few band counts against a reviewed image, more bands than pixels against the band
// loop, the guarded divisions, system colours, and the two controls' messages.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "backgrounds/blend.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

std::int64_t RoundDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const long double q = (long double)(a) * (long double)(b) / (long double)(c);
    return q >= 0 ? std::int64_t(q + 0.5L) : -std::int64_t(-q + 0.5L);
}

TColor Pixel(TBitmap& b, int x, int y) { return b.Canvas->Pixels[x][y]; }

std::unique_ptr<TBitmap> Paint(int W, int H, gradType type, TColor a, TColor b, int bands)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(W, H);
    bmp->Canvas->Brush->Color = TColor(0x123456);
    bmp->Canvas->FillRect(TRect{0, 0, W, H});
    PaintGradient(bmp->Canvas->Handle, RECT{0, 0, W, H}, type, GradSteps(a, b), bands);
    return bmp;
}

TEST(GradientTest, StepColoursRunFromStartToEndInSixteenBits)
{
    const TGradSteps s = GradSteps(TColor(0xFF00FF), TColor(0));
    EXPECT_EQ(GradStepColor(s, 0, 255), TColor(0xFF00FF));
    EXPECT_EQ(GradStepColor(s, 255, 255), TColor(0));
    EXPECT_EQ(GradStepColor(s, 128, 255), TColor(0x7F007F));   // 255 - round(128 * 255 / 255)
    // A divisor of 0 is taken as 1; huge steps are exact in 64 bits.
    EXPECT_EQ(GradStepColor(s, 0, 0), TColor(0xFF00FF));
    EXPECT_EQ(GradStepColor(s, INT_MAX, INT_MAX), TColor(0));
    EXPECT_EQ(GradStepColor(s, INT_MAX / 2, INT_MAX), TColor(0x800080));
    // System colours are resolved first: a button face is grey, not almost black.
    const TGradSteps f = GradSteps(clBtnFace, clBtnFace);
    EXPECT_EQ(GradStepColor(f, 3, 7), TColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(f.DR, 0);
}

// gVert, 4 rows and 1 band: rows MulDiv(i, 4, 2) = 0, 2; gHorz the same across.
TEST(GradientTest, StripesFollowMulDivAndRingsCloseOnTheCentre)
{
    auto v = Paint(3, 4, gVert, clRed, clBlue, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Pixel(*v, x, y), y < 2 ? clRed : clBlue) << x << "," << y;
    auto h = Paint(5, 2, gHorz, clRed, clBlue, 1);
    for (int x = 0; x < 5; ++x)   // MulDiv(1, 5, 2) = 3 (2.5 rounds away from zero)
        EXPECT_EQ(Pixel(*h, x, 1), x < 3 ? clRed : clBlue) << x;

    // 40 x 20, 255 bands: n = 10 rings, dx 2, dy 1; the outer ring is the start colour,
    // the centre the end colour.
    auto c = Paint(40, 20, gCenter, TColor(0xFF0000), TColor(0x0000FF), 255);
    const TGradSteps s = GradSteps(TColor(0xFF0000), TColor(0x0000FF));
    EXPECT_EQ(Pixel(*c, 0, 0), TColor(0xFF0000));
    EXPECT_EQ(Pixel(*c, 1, 10), TColor(0xFF0000));
    EXPECT_EQ(Pixel(*c, 2, 1), GradStepColor(s, 1, 10));
    EXPECT_EQ(Pixel(*c, 19, 0), TColor(0xFF0000));
    EXPECT_EQ(Pixel(*c, 19, 9), GradStepColor(s, 9, 10));
    EXPECT_EQ(Pixel(*c, 18, 9), GradStepColor(s, 9, 10));
    // Eleven steps: all 20 rows are reached, nothing of the background is left.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_NE(Pixel(*c, x, y), TColor(0x123456)) << x << "," << y;
}

TEST(GradientTest, ZeroBandsTinyAreasAndNegativeBandsNeverDivide)
{
    for (gradType t : {gHorz, gVert, gCenter}) {
        auto z = Paint(6, 6, t, clRed, clBlue, 0);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(Pixel(*z, x, y), clRed) << int(t) << " " << x << "," << y;
        auto n = Paint(6, 6, t, clRed, clBlue, -1);
        EXPECT_EQ(Pixel(*n, 3, 3), TColor(0x123456)) << int(t);
    }
    // A centred gradient one pixel wide or high has no ring to step: one fill.
    for (auto [w, h] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{1, 1}}) {
        auto c = Paint(w, h, gCenter, clLime, clBlue, 255);
        EXPECT_EQ(Pixel(*c, w - 1, h - 1), clLime) << w << "x" << h;
    }
}

// The band of pixel p by search over the bands themselves: the last band starting
// at or before p. An oracle for the closed form the painter uses past one band a pixel.
std::int64_t BandOfPixel(std::int64_t p, std::int64_t length, std::int64_t bands)
{
    std::int64_t lo = 0, hi = bands;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        if (RoundDiv(mid, length, bands + 1) <= p)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TEST(GradientTest, MoreBandsThanPixelsPaintWhatTheBandLoopPaints)
{
    std::uint32_t seed = 777;
    auto next = [&](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % mod;
    };
    const TColor a = TColor(0x10F040), b = TColor(0xE00C80);
    const TGradSteps s = GradSteps(a, b);
    for (int k = 0; k < 60; ++k) {
        const int len = 1 + int(next(90));
        const bool vert = k % 2 == 0;
        std::int64_t bands;
        switch (k % 4) {
        case 0: bands = INT_MAX; break;
        case 1: bands = INT_MAX - std::int64_t(next(1000)); break;
        default: bands = len + std::int64_t(next(5000)); break;
        }
        auto bmp = vert ? Paint(3, len, gVert, a, b, int(bands)) : Paint(len, 3, gHorz, a, b, int(bands));
        for (int p = 0; p < len; ++p) {
            const TColor want = GradStepColor(s, BandOfPixel(p, len, bands), bands);
            ASSERT_EQ(vert ? Pixel(*bmp, 1, p) : Pixel(*bmp, p, 1), want)
                << "case " << k << " length " << len << " bands " << bands << " pixel " << p;
        }
    }
    // Where a band loop over every band is still cheap, the two paths meet exactly.
    for (int bands : {29, 30, 31, 64, 1000}) {
        auto bmp = Paint(2, 30, gVert, a, b, bands);
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(Pixel(*bmp, 0, y), GradStepColor(s, BandOfPixel(y, 30, bands), bands))
                << bands << " " << y;
    }
}

class BlendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        driver->Pump();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
    }
    template <class C>
    std::unique_ptr<TBitmap> Render(C* c)
    {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        bmp->Canvas->Brush->Color = TColor(0x123456);
        bmp->Canvas->FillRect(TRect{0, 0, c->Width, c->Height});
        if constexpr (std::is_base_of_v<TWinControl, C>)
            c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        else
            c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
};

// Every type at 1, 2, 16 and 256 bands, and the steel look, on one reviewed sheet:
// columns by band count, rows gHorz, gVert, gCenter, then steel.
TEST_F(BlendTest, EveryTypeAtFewAndManyBandsMatchesTheSheet)
{
    auto* p = new TvBlendPaint(form);
    p->Parent = form;
    p->SetBounds(10, 10, 90, 60);
    p->Color = TColor(0x0080FF);
    p->EndColor = TColor(0x400000);
    TBitmap sheet;
    sheet.SetSize(4 * 96, 4 * 66);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
    const int counts[] = {1, 2, 16, 256};
    const gradType types[] = {gHorz, gVert, gCenter};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            p->FillType = types[row];
            p->Bands = counts[col];
            auto b = Render(p);
            sheet.Canvas->Draw(col * 96, row * 66, b.get());
        }
    p->SteelLook = true;
    auto steel = Render(p);
    sheet.Canvas->Draw(0, 3 * 66, steel.get());
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                       std::string(VN_GOLDEN_DIR) + "/backgrounds/blend-sheet.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

// 256 stripes from magenta to black. On 30 rows most stripes are 0 high: row 0 shows
// the last stripe that starts there (band 4, MulDiv(5, 30, 256) = 1), the bottom row
// band 251; from 256 rows on the end colours are exact.
TEST_F(BlendTest, DefaultsAreMagentaToBlackInHorizontalStripes)
{
    for (int kind = 0; kind < 2; ++kind) {
        TControl* c;
        if (kind == 0) {
            auto* p = new TvBlendPaint(form);
            EXPECT_EQ(p->Color.get(), TColor(0xFF00FF));
            c = p;
        } else {
            c = new TvNWBlendPaint(form);
        }
        c->Parent = form;
        EXPECT_FALSE(c->GetParentColor());
        auto paint = [&] {
            return kind == 0 ? Render(static_cast<TvBlendPaint*>(c)) : Render(static_cast<TvNWBlendPaint*>(c));
        };
        auto b = paint();
        ASSERT_EQ(b->Width, 30);
        ASSERT_EQ(b->Height, 30);
        for (int x : {0, 29}) {
            EXPECT_EQ(Pixel(*b, x, 0), TColor(0xFB00FB));
            EXPECT_EQ(Pixel(*b, x, 29), TColor(0x040004));
        }
        c->Height = 300;
        b = paint();
        EXPECT_EQ(Pixel(*b, 3, 0), TColor(0xFF00FF));
        EXPECT_EQ(Pixel(*b, 3, 299), TColor(0));
    }
}

TEST_F(BlendTest, ParentColourRecomputesTheSteps)
{
    auto* panel = new TPanel(form);
    panel->Parent = form;
    panel->SetBounds(0, 0, 200, 200);
    auto* p = new TvNWBlendPaint(panel);
    p->Parent = panel;
    p->ParentColor = true;
    EXPECT_EQ(p->Color.get(), clBtnFace);
    EXPECT_EQ(GradStepColor(p->Steps(), 0, 1), TColor(ColorToRGB(clBtnFace)));
    p->Bands = 1;
    panel->Color = clTeal;
    EXPECT_EQ(p->Color.get(), clTeal);
    EXPECT_EQ(GradStepColor(p->Steps(), 0, 1), TColor(clTeal));
    EXPECT_EQ(Pixel(*Render(p), 5, 0), TColor(clTeal));
}

TEST_F(BlendTest, PassMouseOnLetsClicksThroughToTheParent)
{
    auto* p = new TvNWBlendPaint(form);
    p->Parent = form;
    p->SetBounds(20, 20, 60, 60);
    std::string log;
    p->OnClick = [&](TObject*) { log += "B"; };
    form->OnClick = [&](TObject*) { log += "F"; };
    driver->Click(form->Handle, 40, 40);
    driver->Pump();
    EXPECT_EQ(log, "B");
    p->PassMouseOn = true;
    EXPECT_EQ(p->Perform(CM_HITTEST, 0, PointToLParam(POINT{10, 10})), 0);
    driver->Advance(1000);
    driver->Click(form->Handle, 41, 40);
    driver->Pump();
    EXPECT_EQ(log, "BF");
}

TEST_F(BlendTest, NegativeBandsLeaveTheBackground)
{
    auto* p = new TvNWBlendPaint(form);
    p->Parent = form;
    p->Bands = -3;
    EXPECT_EQ(Pixel(*Render(p), 10, 10), TColor(0x123456));
}

}  // namespace

namespace {

class BlendFaceTest : public facecheck::FaceTest {};

template <class T>
std::vector<facecheck::Change<T>> BlendChanges()
{
    using C = facecheck::Change<T>;
    return {
        C{"Color", [](TForm&, T& b) { b.Color = clNavy; }},
        C{"EndColor", [](TForm&, T& b) { b.EndColor = clYellow; }},
        C{"Bands", [](TForm&, T& b) { b.Bands = 3; }},
        C{"FillType", [](TForm&, T& b) { b.FillType = gCenter; }},
        C{"SteelLook", [](TForm&, T& b) { b.SteelLook = true; }},
        C{"parent colour", [](TForm& f, T& b) {
              b.ParentColor = true;
              f.Color = clTeal;
          }},
        C{"size", [](TForm&, T& b) { b.SetBounds(b.Left, b.Top, 60, 45); }},
    };
}

TEST_F(BlendFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    ExpectNoStaleFace<TvBlendPaint>(BlendChanges<TvBlendPaint>());
    ExpectNoStaleFace<TvNWBlendPaint>(BlendChanges<TvNWBlendPaint>());
}

}  // namespace
