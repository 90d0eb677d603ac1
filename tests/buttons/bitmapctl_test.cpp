// TvBitmap and TvAnimated: sizing from the bitmap, the transparent colour taken from
// the picture's last row, the three ways of drawing, the effect methods, the frame
// strip with its wrap rules, the timer driven by the manual clock (including changes
// made from OnChangeFrame inside the tick), and reviewed pictures of each look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/bitmapctl.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"
#include "foundation/winapi/user/user.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

constexpr TColor C(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// A strip of n frames of w x h: frame k is filled with colours[k], with a white pixel
// in its top-left corner and a bottom-left pixel of corner.
void Strip(TBitmap& b, int n, int w, int h, const std::vector<TColor>& colours, TColor corner = clWhite)
{
    b.SetSize(n * w, h);
    std::vector<TColor> px(std::size_t(n * w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < n * w; ++x) {
            TColor c = colours[std::size_t(x / w)];
            if (x % w == 0 && y == 0)
                c = clWhite;
            if (x % w == 0 && y == h - 1)
                c = corner;
            px[std::size_t(y * n * w + x)] = c;
        }
    b.WriteColors(px);
}

// A shown borderless form of colour clSilver holding one control.
struct Stage {
    user::HeadlessDriver driver;
    TForm form { nullptr };
    Stage(int w = 80, int h = 60)
    {
        form.BorderStyle = bsNone;
        form.SetBounds(0, 0, w, h);
        form.Color = clSilver;
    }
    void Show()
    {
        form.Show();
        driver.Pump();
    }
    // The form's pixels, 0x00RRGGBB, and as colours.
    gdi::Image Shot() const { return gdi::Image::FromSurface(*user::WindowSurface(form.Handle)); }
    TColor At(int x, int y) const { return TColor(pixels::ColorFromPixel(Shot().At(x, y))); }
};

class BitmapCtl : public ::testing::Test {
protected:
    void SetUp() override { user::UseManualClock(0); }
    void TearDown() override { user::UseRealClock(); }
};

TEST_F(BitmapCtl, StartValuesAndSizingFromTheBitmap)
{
    TvBitmap b(nullptr);
    EXPECT_EQ(b.Width, 30);
    EXPECT_EQ(b.Height, 30);
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, clWhite);
    EXPECT_FALSE(b.AutoBackColor);
    EXPECT_FALSE(b.RealTransparent);
    EXPECT_TRUE(b.ControlStyle.Contains(csOpaque));

    // A strip of 4 frames of 32 x 32 sizes the control to the strip.
    TBitmap strip;
    Strip(strip, 4, 32, 32, { clRed, clLime, clBlue, clYellow });
    b.BitMap = &strip;
    EXPECT_EQ(b.Width, 128);
    EXPECT_EQ(b.Height, 32);
    EXPECT_NE(b.BitMap, &strip);
    EXPECT_EQ(b.BitMap->Width, 128);
    // An empty bitmap gives 30 x 30.
    TBitmap empty;
    b.BitMap = &empty;
    EXPECT_EQ(b.Width, 30);
    EXPECT_EQ(b.Height, 30);
}

TEST_F(BitmapCtl, TheTransparentColourComesFromThePicturesOwnLastRow)
{
    TvBitmap b(nullptr);
    TBitmap pic;
    Strip(pic, 1, 4, 3, { clBlue }, C(1, 2, 3));
    b.AutoBackColor = true;
    b.BitMap = &pic;
    EXPECT_EQ(b.TransparentColor, C(1, 2, 3));
    // A control taller than the picture still reads the picture's last row.
    b.Height = 50;
    b.TransparentColor = clRed;
    EXPECT_FALSE(b.AutoBackColor);   // setting a colour switches it off
    b.AutoBackColor = true;
    EXPECT_EQ(b.TransparentColor, C(1, 2, 3));
    // The effect methods marked so take the colour first.
    b.BitMap->Canvas->Pixels[0][2] = clLime;
    b.Darken(true, 50);
    EXPECT_EQ(b.TransparentColor, clLime);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[0][2], clLime);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[1][1], C(0, 0, 127));
}

TEST_F(BitmapCtl, TheThreeWaysOfDrawing)
{
    Stage stage;
    auto* b = new TvBitmap(&stage.form);
    b->Parent = &stage.form;
    b->SetBounds(10, 10, 4, 3);
    TBitmap pic;
    Strip(pic, 1, 4, 3, { clBlue });   // white top-left and bottom-left pixels
    b->BitMap = &pic;
    b->SetBounds(10, 10, 4, 3);
    stage.Show();
    // Transparent (the start): white shows the control's colour, the parent's silver.
    EXPECT_EQ(stage.At(10, 10), clSilver);
    EXPECT_EQ(stage.At(11, 10), clBlue);
    // Really transparent: the white pixels leave what the screen shows there (the
    // control is opaque, so its parent does not repaint under it first).
    b->Transparent = false;
    stage.driver.Pump();
    EXPECT_EQ(stage.At(10, 10), clWhite);   // not transparent: the picture as it is
    b->Transparent = true;
    b->RealTransparent = true;
    b->BitMap->Canvas->Pixels[0][0] = clRed;
    b->BitMap->Canvas->Pixels[1][0] = clWhite;
    b->Invalidate();
    stage.driver.Pump();
    EXPECT_EQ(stage.At(10, 10), clRed);
    EXPECT_EQ(stage.At(11, 10), clBlue);   // left as the last paint made it
    EXPECT_EQ(stage.At(10, 12), clWhite);
    // A system colour as the transparent colour draws the picture as it is.
    b->RealTransparent = false;
    b->TransparentColor = clBtnFace;
    stage.driver.Pump();
    EXPECT_EQ(stage.At(11, 10), clWhite);
    // No picture: white.
    TBitmap none;
    b->BitMap = &none;
    stage.driver.Pump();
    EXPECT_EQ(stage.At(12, 12), clWhite);
}

TEST_F(BitmapCtl, EffectMethodsChangeThePictureInPlace)
{
    TvBitmap b(nullptr);
    TBitmap pic;
    Strip(pic, 1, 4, 3, { C(200, 100, 50) });
    b.BitMap = &pic;
    b.GreyScale(true);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[1][1], C(117, 117, 117));
    EXPECT_EQ(b.BitMap->Canvas->Pixels[0][0], clWhite);
    b.Lighten(false, 100);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[1][1], clWhite);
    b.ReplaceColor(clWhite, clRed);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[2][2], clRed);
    b.Raster(Rast50);   // dots in the transparent colour (white) where x + y is odd
    EXPECT_EQ(b.BitMap->Canvas->Pixels[1][0], clWhite);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[1][1], clRed);

    // Rotate gives a picture of the control's size, filled with the transparent colour
    // outside the turned one.
    TBitmap tall;
    Strip(tall, 1, 4, 3, { clBlue });
    b.BitMap = &tall;
    b.SetBounds(0, 0, 8, 8);
    b.TransparentColor = clLime;
    b.Rotate(0);
    EXPECT_EQ(b.BitMap->Width, 8);
    EXPECT_EQ(b.BitMap->Height, 8);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[0][0], clLime);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[4][4], clBlue);

    b.Flip();
    b.Mirror();
    EXPECT_EQ(b.BitMap->Canvas->Pixels[7][7], clLime);
    // BW: black and white, and a colour bitmap again.
    b.BW();
    EXPECT_FALSE(b.BitMap->Monochrome);
    EXPECT_EQ(b.BitMap->Canvas->Pixels[4][4], clBlack);
}

TEST_F(BitmapCtl, FramesWrapAndAFrameCountOfZeroCountsAsOne)
{
    TvAnimated a(nullptr);
    EXPECT_EQ(a.FrameCount, 1);
    EXPECT_TRUE(a.Loop);
    EXPECT_EQ(a.Interval, 0);
    int changes = 0;
    a.OnChangeFrame = [&](TObject*) { ++changes; };
    a.FrameCount = 4;
    a.Frame = -1;
    EXPECT_EQ(a.Frame, 3);
    a.Frame = 4;
    EXPECT_EQ(a.Frame, 0);
    a.Frame = 6;
    EXPECT_EQ(a.Frame, 2);
    a.Frame = 2;   // unchanged: no event
    EXPECT_EQ(changes, 3);
    for (int count : { 0, -5 }) {
        a.FrameCount = count;
        a.Frame = 7;
        EXPECT_EQ(a.Frame, 0);
        a.Frame = -1;
        EXPECT_EQ(a.Frame, 0);
        a.TimeHit(&a);
        EXPECT_EQ(a.Frame, 0);
    }
}

TEST_F(BitmapCtl, TheTimerStepsFramesAndANonLoopedRunStops)
{
    user::HeadlessDriver driver;
    TvAnimated a(nullptr);
    a.FrameCount = 3;
    a.Loop = false;
    a.Interval = 100;
    EXPECT_FALSE(a.TimerRunning());
    std::vector<int> shown;
    a.OnChangeFrame = [&](TObject*) { shown.push_back(a.Frame); };
    a.Play = true;
    EXPECT_TRUE(a.TimerRunning());
    for (int i = 0; i < 5; ++i) {
        driver.Advance(100);
        driver.Pump();
    }
    EXPECT_EQ(shown, (std::vector<int> { 1, 2 }));
    EXPECT_FALSE(a.Play);
    EXPECT_FALSE(a.TimerRunning());
    // Play again: frame 2 wraps to 0, then 1 and 2 again.
    a.Play = true;
    for (int i = 0; i < 4; ++i) {
        driver.Advance(100);
        driver.Pump();
    }
    EXPECT_EQ(shown, (std::vector<int> { 1, 2, 0, 1, 2 }));
    // Backwards, the run ends on frame 0.
    shown.clear();
    a.Reverse = true;
    a.Play = true;
    for (int i = 0; i < 4; ++i) {
        driver.Advance(100);
        driver.Pump();
    }
    EXPECT_EQ(shown, (std::vector<int> { 1, 0 }));
    // Looped, it keeps going; Interval 0 stops it.
    shown.clear();
    a.Reverse = false;
    a.Loop = true;
    a.Play = true;
    for (int i = 0; i < 4; ++i) {
        driver.Advance(100);
        driver.Pump();
    }
    EXPECT_EQ(shown, (std::vector<int> { 1, 2, 0, 1 }));
    a.Interval = 0;
    EXPECT_FALSE(a.TimerRunning());
    EXPECT_TRUE(a.Play);
    a.Interval = 50;
    EXPECT_TRUE(a.TimerRunning());
}

TEST_F(BitmapCtl, OnChangeFrameMayChangeIntervalAndPlayInsideTheTick)
{
    user::HeadlessDriver driver;
    auto* a = new TvAnimated(nullptr);
    a->FrameCount = 5;
    a->Interval = 100;
    int ticks = 0;
    a->OnChangeFrame = [&](TObject*) {
        ++ticks;
        if (ticks == 1)
            a->Interval = 300;   // the timer restarts at the new period
        else if (ticks == 2)
            a->Play = false;
    };
    a->Play = true;
    driver.Advance(100);
    driver.Pump();
    EXPECT_EQ(ticks, 1);
    driver.Advance(200);
    driver.Pump();
    EXPECT_EQ(ticks, 1);
    driver.Advance(100);
    driver.Pump();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(a->TimerRunning());
    driver.Advance(1000);
    driver.Pump();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(a->Frame, 2);
    delete a;
}

TEST_F(BitmapCtl, MouseEnterAndLeaveFireAfterTheFrameworksHandling)
{
    Stage stage;
    auto* b = new TvBitmap(&stage.form);
    b->Parent = &stage.form;
    b->SetBounds(10, 10, 20, 20);
    std::vector<std::string> events;
    b->OnMouseEnter = [&](TObject* s) {
        EXPECT_EQ(s, b);
        events.push_back("enter");
    };
    b->OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
    stage.Show();
    stage.driver.MoveTo(stage.form.Handle, 60, 50);
    stage.driver.Pump();
    stage.driver.MoveTo(stage.form.Handle, 15, 15);
    stage.driver.Pump();
    stage.driver.MoveTo(stage.form.Handle, 20, 20);
    stage.driver.Pump();
    stage.driver.MoveTo(stage.form.Handle, 60, 50);
    stage.driver.Pump();
    EXPECT_EQ(events, (std::vector<std::string> { "enter", "leave" }));
}

// Reviewed pictures: a picture drawn each way, and the animation at two frames.
TEST_F(BitmapCtl, LooksMatchTheirReviewedImages)
{
    Stage stage(200, 60);
    TvResBitmap picture("VNPICTURE");
    auto add = [&](int x, bool transparent) {
        auto* b = new TvBitmap(&stage.form);
        b->Parent = &stage.form;
        b->BitMap = &picture;
        b->Left = x;
        b->Top = 10;
        b->Transparent = transparent;
        return b;
    };
    add(4, true);
    add(56, false);
    TvBitmap* grey = add(108, true);
    grey->GreyScale(true);
    auto* anim = new TvAnimated(&stage.form);
    anim->Parent = &stage.form;
    TvResBitmap strip("VNANIMATE");
    anim->BitMap = &strip;
    anim->SetBounds(160, 14, 32, 32);
    anim->FrameCount = 8;
    stage.Show();
    for (int frame : { 0, 1 }) {
        anim->Frame = frame;
        stage.driver.Pump();
        const std::string name = "bitmapctl-frame" + std::to_string(frame);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(stage.Shot(), std::string(VN_GOLDEN_DIR) + "/buttons/" + name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << name << ": " << why;
    }
}

}  // namespace

namespace {

class BitmapWorkTest : public facecheck::FaceTest {};

// A picture: white with a red square; white is its transparent colour.
void SetPicture(TvBitmap& b, int w, int h, TPixelFormat pf)
{
    TBitmap pic;
    pic.SetSize(w, h);
    pic.PixelFormat = pf;
    pic.Canvas->Brush->Color = clWhite;
    pic.Canvas->FillRect(TRect{0, 0, w, h});
    pic.Canvas->Brush->Color = clRed;
    pic.Canvas->FillRect(TRect{3, 3, w / 2, h / 2});
    b.BitMap = &pic;
}

// The kept temporary bitmap shows only the paint at hand.
TEST_F(BitmapWorkTest, KeptWorkBitmapShowsOnlyThisPaint)
{
    using C = facecheck::Change<TvBitmap>;
    ExpectNoStaleFace<TvBitmap>({
        C{"parent colour", [](TForm& f, TvBitmap&) { f.Color = clTeal; }},
        C{"larger picture", [](TForm&, TvBitmap& b) { SetPicture(b, 40, 30, pf24bit); }},
        C{"indexed picture", [](TForm& f, TvBitmap& b) {
              SetPicture(b, 24, 24, pf8bit);
              f.Color = TColor(0x123456);
          }},
        C{"TransparentColor", [](TForm&, TvBitmap& b) { b.TransparentColor = clRed; }},
    }, [](TvBitmap& b) { SetPicture(b, 24, 24, pf24bit); });
}

}  // namespace
