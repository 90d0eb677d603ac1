/*
 * Checks a splash window that belongs to a form, on the headless backend, by its geometry, its
 * events, the number of live drawing objects and the pixels on the composed screen. MakeSplash
 * works out the rectangle, the bitmap's place in it and the region, and DoSplash puts the window
 * up. The owner form's next paint then marks the splash as done, and the window goes at once or
 * after MainFormDelay. DoRemove takes it down directly. A component read from form text does the
 * first two steps by itself.
 */
#include "utilities/splash.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "testing/image_testing.h"

using namespace vcl;

namespace {

// Provides the owner form and the screen's size. A splash made in a test body is gone before
// TearDown frees the form, and the form goes before the application and the user layer.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user::SelectBackend("headless"));
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 300, 200);
        // Asked for after the backend is selected, since the size is that of its screen.
        scrW_ = GetSystemMetrics(SM_CXSCREEN);
        scrH_ = GetSystemMetrics(SM_CYSCREEN);
    }
    void TearDown() override
    {
        form_.reset();
        DoneApplication();
        user::Shutdown();
    }
    static void Fill(TBitmap* b, int w, int h, TColor c)
    {
        b->SetSize(w, h);
        b->Canvas->Brush->Color = c;
        b->Canvas->FillRect(TRect{0, 0, w, h});
    }
    // Runs the loop until pred holds (real time, at most 2 s).
    template <class Pred>
    bool PumpUntil(Pred pred)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Evaluated once more, so a condition that came true in the last round still counts.
        return pred();
    }
    // The screen's pixel (0xRRGGBB) as a colour.
    TColor Screen(int x, int y)
    {
        const std::uint32_t p = user::ScreenPixelAt(x, y);
        // TColor keeps red in the low byte, so red and blue change places: the pixel 0xFF0000
        // becomes 0x0000FF, which is clRed.
        return TColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
    }

    std::unique_ptr<TForm> form_;
    int scrW_ = 0, scrH_ = 0;
};

TEST_F(SplashTest, GeometryIsCentredAndKeptOnTheScreen)
{
    struct Case {
        const char* name;
        vSplashStyleType shape;
        int bw, bh;
        bool frame;
        int sw, sh, bx, by;   // -1: the screen's size
    };
    // The frame adds 14 on each side, so 200 by 100 becomes 228 by 128; without it the margin is
    // 2. A circle takes the longer side both ways, which puts the bitmap at (228 - 100) / 2 = 64
    // from the top. A side that exceeds the screen is cut to the screen's size, and the offset is
    // then 0 in both directions, even where the height still fits.
    const Case cases[] = {
        {"rectangle", ssVRectangle, 200, 100, true, 228, 128, 14, 14},
        {"ellipse", ssVEllipse, 200, 100, true, 228, 128, 14, 14},
        {"circle", ssCircle, 200, 100, true, 228, 228, 14, 64},
        {"no frame", ssVRectangle, 200, 100, false, 204, 104, 2, 2},
        {"wider than the screen", ssVRectangle, 5000, 100, true, -1, 128, 0, 0},
        {"larger than the screen", ssVEllipse, 5000, 4000, true, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        TvSplashForm s(form_.get());
        Fill(s.BitMap, c.bw, c.bh, TColor(clNavy));
        s.Shape = c.shape;
        s.DrawFrame = c.frame;
        s.MakeSplash();
        const int sw = c.sw < 0 ? scrW_ : c.sw, sh = c.sh < 0 ? scrH_ : c.sh;
        const RECT r = s.SplashRect();
        EXPECT_EQ(r.right - r.left, sw) << c.name;
        EXPECT_EQ(r.bottom - r.top, sh) << c.name;
        EXPECT_EQ(r.left, (scrW_ - sw) / 2) << c.name;
        EXPECT_EQ(r.top, (scrH_ - sh) / 2) << c.name;
        EXPECT_EQ(s.BitmapOffset().x, c.bx) << c.name;
        EXPECT_EQ(s.BitmapOffset().y, c.by) << c.name;
        EXPECT_FALSE(s.Done());
    }
}

TEST_F(SplashTest, TheShapeAndTheTransparentColourOnTheScreen)
{
    form_->Show();
    TvSplashForm s(form_.get());
    Fill(s.BitMap, 40, 20, TColor(clWhite));
    s.BitMap.get()->Canvas->Brush->Color = TColor(clNavy);
    // Leaves a white margin 10 wide at the sides and 5 high above and below. Of the points probed
    // later, (20, 10) lies in the box and (2, 10) in the margin.
    s.BitMap.get()->Canvas->FillRect(TRect{10, 5, 30, 15});   // a navy box in white
    s.Color = TColor(clRed);
    s.Use3D = false;
    s.DrawFrame = false;
    struct Case {
        const char* name;
        vSplashStyleType shape;
        TColor transparent;
        bool real;
        bool cornerRed;   // the corner of the splash's box
        TColor whiteShows;   // where the bitmap is white
    };
    // Sampled before a splash is up, at the bottom left, away from both the form and the centre.
    const TColor under = Screen(2, scrH_ - 2);   // what the screen shows where nothing is
    // With plain transparency the white parts show the splash's own red, with the real kind the
    // screen behind it. A system colour such as clBtnFace turns the replacement off, so white
    // stays white. The ellipse leaves its box's corner outside the region, hence no red there.
    const Case cases[] = {
        {"rectangle", ssVRectangle, TColor(clWhite), false, true, TColor(clRed)},
        {"ellipse", ssVEllipse, TColor(clWhite), false, false, TColor(clRed)},
        {"system colour: copied unchanged", ssVRectangle, TColor(clBtnFace), false, true, TColor(clWhite)},
        {"real transparency", ssVRectangle, TColor(clWhite), true, true, under},
    };
    for (const Case& c : cases) {
        // One component serves all the cases, so MakeSplash must take up the changed shape and
        // colours each time.
        s.Shape = c.shape;
        s.TransparentColor = c.transparent;
        s.RealTransparent = c.real;
        s.MakeSplash();
        s.DoSplash();
        const RECT r = s.SplashRect();
        const POINT b = s.BitmapOffset();
        EXPECT_EQ(Screen(r.left + b.x + 20, r.top + b.y + 10), TColor(clNavy)) << c.name;
        EXPECT_EQ(Screen(r.left + b.x + 2, r.top + b.y + 10), c.whiteShows) << c.name;
        EXPECT_EQ(Screen(r.left + 1, r.top + 1) == TColor(clRed), c.cornerRed) << c.name;
        s.DoRemove();
        EXPECT_EQ(s.SplashWindow(), nullptr);
        // A cleared handle is not enough: the picture has to be off the screen as well.
        EXPECT_NE(Screen(r.left + b.x + 20, r.top + b.y + 10), TColor(clNavy)) << c.name;
    }
}

// The three looks on the headless screen (its background shows around the shapes),
// with the raised edges and the frame, and a bitmap with a transparent colour.
TEST_F(SplashTest, LooksOnTheScreen)
{
    const vSplashStyleType shapes[] = {ssVRectangle, ssVEllipse, ssCircle};
    const char* names[] = {"rectangle", "ellipse", "circle"};
    for (int i = 0; i < 3; ++i) {
        TvSplashForm s(form_.get());
        Fill(s.BitMap, 60, 30, TColor(clWhite));
        s.BitMap.get()->Canvas->Brush->Color = TColor(clNavy);
        s.BitMap.get()->Canvas->FillRect(TRect{8, 6, 52, 24});
        s.Shape = shapes[i];
        s.MakeSplash();
        s.DoSplash();
        const RECT r = s.SplashRect();
        std::unique_ptr<gdi::Surface> screen = user::ComposedScreen();
        ASSERT_NE(screen, nullptr);
        // Eight more than the splash each way leaves a border of 4 pixels on every side, and the
        // copy below shifts by the same 4.
        auto crop = gdi::Surface::Create(r.right - r.left + 8, r.bottom - r.top + 8);
        for (int y = 0; y < crop->height; ++y)
            for (int x = 0; x < crop->width; ++x)
                crop->Row(y)[x] = screen->Row(r.top - 4 + y)[r.left - 4 + x];
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*crop, std::string(VN_GOLDEN_DIR) + "/utilities/splash_" + names[i] + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << names[i] << ": " << why;
    }
}

TEST_F(SplashTest, EventsFollowTheFormsFirstPaintAndTheDelay)
{
    std::string log;
    TvSplashForm s(form_.get());
    s.MainFormDelay = std::uint16_t(30);
    // The inner lambda copies the pointer what, because the outer call's parameter is gone by the
    // time an event fires.
    auto note = [&](const char* what) { return [&log, what](TObject*) { log += std::string(what) + ";"; }; };
    // Assigned after construction, and the expected logs hold no "create": neither MakeSplash nor
    // DoSplash raises it.
    s.OnCreate = note("create");
    s.OnBeforeShow = note("beforeShow");
    s.OnShow = note("show");
    s.OnBeforeDelay = note("beforeDelay");
    s.OnBeforeClose = note("beforeClose");
    s.OnAfterClose = note("afterClose");
    s.MakeSplash();
    s.DoSplash();
    EXPECT_EQ(log, "beforeShow;show;");
    EXPECT_NE(s.SplashWindow(), nullptr);
    form_->Show();
    // Paints synchronously, so Done and OnBeforeDelay can be checked without running the loop.
    UpdateWindow(form_->Handle);
    EXPECT_TRUE(s.Done());
    EXPECT_EQ(log, "beforeShow;show;beforeDelay;");
    EXPECT_NE(s.SplashWindow(), nullptr);   // stays for the delay
    // The end of the delay comes through the message loop, so waiting without pumping would leave
    // the splash up.
    ASSERT_TRUE(PumpUntil([&] { return s.SplashWindow() == nullptr; }));
    EXPECT_EQ(log, "beforeShow;show;beforeDelay;beforeClose;afterClose;");
    EXPECT_EQ(s.Region(), nullptr);

    // Without a delay the splash goes right after the first paint.
    log.clear();
    s.MainFormDelay = std::uint16_t(0);
    s.MakeSplash();
    s.DoSplash();
    // The form is already visible and painted, and UpdateWindow does nothing for a window without
    // an invalid area, so one is made first.
    InvalidateRect(form_->Handle, nullptr, TRUE);
    UpdateWindow(form_->Handle);
    EXPECT_EQ(log, "beforeShow;show;beforeDelay;beforeClose;afterClose;");
    EXPECT_EQ(s.SplashWindow(), nullptr);
}

TEST_F(SplashTest, ReadFromAFormTheSplashShowsAtOnce)
{
    std::unique_ptr<TComponent> root(ReadComponentFromText(
        "object F: TForm\n  Width = 300\n  Height = 200\n  object S: TvSplashForm\n    Shape = ssCircle\n"
        "    MainFormDelay = 20\n  end\nend\n"));
    auto* s = dynamic_cast<TvSplashForm*>(root->FindComponent("S"));
    ASSERT_NE(s, nullptr);
    // Loading alone has put the splash up; it is not done until the form, still hidden here,
    // paints.
    EXPECT_FALSE(s->Done());
    EXPECT_NE(s->SplashWindow(), nullptr);
    static_cast<TForm*>(root.get())->Show();
    UpdateWindow(static_cast<TForm*>(root.get())->Handle);
    EXPECT_TRUE(PumpUntil([&] { return s->SplashWindow() == nullptr; }));
}

TEST_F(SplashTest, TheRegionIsFreedOnEveryPath)
{
    auto s = std::make_unique<TvSplashForm>(form_.get());
    Fill(s->BitMap, 30, 20, TColor(clNavy));
    (void)s->BitMap.get()->Canvas->Handle.get();
    // Counted after the bitmap's canvas handle has been forced into being, as objects created for
    // it later would look like leaks.
    const std::size_t base = gdi::LiveObjectCount();
    s->MakeSplash();
    const std::size_t shown = gdi::LiveObjectCount();
    EXPECT_GT(shown, base);
    s->MakeSplash();   // a second time: the first region goes
    EXPECT_EQ(gdi::LiveObjectCount(), shown);
    s->DoSplash();
    // A second call while the splash is up may add nothing that a single DoRemove does not free.
    s->DoSplash();
    s->DoRemove();
    EXPECT_EQ(gdi::LiveObjectCount(), base);
    // Up, and the form never paints: freed with the component.
    s->MakeSplash();
    s->DoSplash();
    // Destroyed with the window still up, the path on which no paint and no DoRemove releases the
    // region.
    s.reset();
    EXPECT_LT(gdi::LiveObjectCount(), base);   // the bitmap went too
}

TEST_F(SplashTest, TransparentColourAndAutoBackColor)
{
    TvSplashForm s(form_.get());
    Fill(s.BitMap, 10, 10, TColor(clLime));
    // One yellow pixel in a corner of a lime bitmap: AutoBackColor has to take its colour from
    // there and not from the fill.
    s.BitMap.get()->Canvas->Pixels[0][9] = TColor(clYellow);
    s.AutoBackColor = true;
    EXPECT_EQ(s.TransparentColor.get(), TColor(clYellow));
    s.TransparentColor = TColor(clYellow);   // the same value: nothing changes
    EXPECT_TRUE(s.AutoBackColor.get());
    // A different colour set by hand ends the automatic choice, and the new value is kept instead
    // of the corner's yellow.
    s.TransparentColor = TColor(clAqua);
    EXPECT_FALSE(s.AutoBackColor.get());
    EXPECT_EQ(s.TransparentColor.get(), TColor(clAqua));
}

}  // namespace
