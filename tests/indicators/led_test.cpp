// The LED: line widths, the three faces, colour events, lit-state rules, and blinking
// and pulsing driven by the message loop on a manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "foundation/winapi/user/user.h"
#include "indicators/led.h"
#include "tests/indicators/face_check.h"

using namespace vcl;

namespace {

// Fixture for tests that wait: the clock starts at 0 and moves only when a test calls Advance, so
// interval checks do not depend on real time. TearDown goes back to the real clock, or later tests
// in the same process would find time standing still.
class LedTest : public ::testing::Test {
protected:
    void SetUp() override { user::UseManualClock(0); }
    void TearDown() override { user::UseRealClock(); }

    // Moves the clock on and lets the loop run what became due.
    void Advance(unsigned ms)
    {
        // Steps of 10 ms with the messages handled after each one, so a timer runs close to the
        // time it is due and one set again in its handler counts from there. The length rounds up
        // to a full step: Advance(15) moves the clock by 20.
        for (unsigned step = 0; step < ms; step += 10) {
            user::AdvanceClock(10);
            Application->ProcessMessages();
        }
    }
};

TEST(LedGeometry, LineWidthsFollowTheWidthOnly)
{
    struct Case {
        int width, lw, hw;
    };
    // The pairs sit on both sides of a step: 33 still gives 1 and 34 gives 2, 101 gives 5 and 102
    // gives 6. The values fit width / 17 held between 1 and 6, with hw as half of lw rounded down
    // but at least 1; width 500 checks the upper limit.
    const Case cases[] = {{1, 1, 1},   {17, 1, 1},  {33, 1, 1},  {34, 2, 1},  {51, 3, 1},
                          {68, 4, 2},  {85, 5, 2},  {101, 5, 2}, {102, 6, 3}, {500, 6, 3}};
    for (const Case& c : cases) {
        const LedLineWidths w = LedLineWidthsFor(c.width);
        EXPECT_EQ(w.lw, c.lw) << "width " << c.width;
        EXPECT_EQ(w.hw, c.hw) << "width " << c.width;
    }
}

TEST(LedPicture, FacesMatchTheirReviewedImages)
{
    const struct {
        LedStyleType style;
        const char* name;
    } styles[] = {{lstRound, "round"}, {lstSquare, "square"}, {lstSimpleRound, "simpleround"}};
    // 3 styles, 3 sizes and 2 looks make 18 images, with names such as led-round-17-steel.
    for (const auto& s : styles)
        for (int size : {17, 34, 102})
            for (bool steel : {false, true}) {
                TBitmap face;
                face.SetSize(size, size);
                PaintLedFace(face.Canvas, size, size, s.style, clLime, steel, clBtnFace);
                const std::string name = std::string("led-") + s.name + "-" +
                                         std::to_string(size) + (steel ? "-steel" : "-plain");
                std::string why;
                EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(face.Handle),
                                                   std::string(VN_GOLDEN_DIR) + "/indicators/" +
                                                       name + ".png",
                                                   VN_TEST_OUT_DIR, &why))
                    << name << ": " << why;
            }
}

TEST(LedPicture, SquareFaceHidesTheBackground)
{
    for (int size : {17, 40, 102}) {
        TBitmap steel, plain;
        steel.SetSize(size, size);
        plain.SetSize(size, size);
        // The two faces differ in both the steel flag and the background colour, so equal pixels
        // show that neither one reaches the square face.
        PaintLedFace(steel.Canvas, size, size, lstSquare, clRed, true, clBtnFace);
        PaintLedFace(plain.Canvas, size, size, lstSquare, clRed, false, clFuchsia);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(steel.Canvas->Pixels[x][y], plain.Canvas->Pixels[x][y])
                    << "size " << size << " at " << x << "," << y;
    }
}

TEST(LedColours, UserColourEventsAreAskedOnlyForUser)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 60, 60);
    // Declared after the form, so it is destroyed first, while its parent still exists.
    TvLed led(nullptr);
    int asked = 0;
    // The colour arrives holding the default, red for lit and maroon for unlit, and the handler
    // may replace it. The unlit handler below leaves it as it is.
    led.OnGetOnColor = [&](TObject* sender, TColor& c) {
        EXPECT_EQ(sender, &led);
        EXPECT_EQ(c, clRed);
        ++asked;
        c = clBlue;
    };
    led.OnGetOffColor = [&](TObject*, TColor& c) {
        EXPECT_EQ(c, clMaroon);
        ++asked;
    };
    led.Parent = &form;
    form.Show();
    led.LEDColor = lctGreen;
    led.Enabled = true;
    EXPECT_EQ(asked, 0);   // not asked for a table colour
    led.LEDColor = lctUser;   // repaints at once, lit: asks the lit colour
    EXPECT_EQ(asked, 1);
    // Both handlers share one counter, so going from 1 to 2 means one question for the unlit
    // colour. No messages are handled in between: the setter itself has to repaint.
    led.Enabled = false;
    EXPECT_EQ(asked, 2);
}

TEST(LedColours, UserWithoutEventsLooksRed)
{
    EXPECT_EQ(LedTableColors(lctUser).lit, LedTableColors(lctRed).lit);
    EXPECT_EQ(LedTableColors(lctUser).dark, LedTableColors(lctRed).dark);
    EXPECT_EQ(LedTableColors(lctGrey).dark, clBlack);
}

TEST(LedState, StartValuesAndOnChangeRules)
{
    TvLed led(nullptr);
    EXPECT_EQ(led.Width, 17);
    EXPECT_EQ(led.Height, 17);
    EXPECT_FALSE(led.Enabled);
    EXPECT_EQ(led.LEDColor, lctRed);
    EXPECT_EQ(led.LedStyle, lstRound);
    EXPECT_EQ(led.BlinkInterval, 500);
    EXPECT_EQ(led.ActiveTimer(), nullptr);
    int changes = 0;
    led.OnChange = [&](TObject*) { ++changes; };
    led.Enabled = false;   // equal value: nothing
    EXPECT_EQ(changes, 0);
    led.Enabled = true;
    led.Enabled = true;
    EXPECT_EQ(changes, 1);
    led.Enabled = false;
    EXPECT_EQ(changes, 2);
}

TEST_F(LedTest, BlinkTogglesEveryIntervalAndStopsInItsState)
{
    TvLed led(nullptr);
    int changes = 0;
    led.OnChange = [&](TObject*) { ++changes; };
    led.Blink = true;
    ASSERT_NE(led.ActiveTimer(), nullptr);
    // Ticks are due at 500, 1000 and 1500. The checks fall at 490, 510, 1010 and 1510, just before
    // or after a tick, so a late or doubled toggle shows in the count.
    Advance(490);
    EXPECT_EQ(changes, 0);
    Advance(20);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(led.Enabled);
    Advance(500);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(led.Enabled);
    Advance(500);
    led.Blink = false;   // keeps the lit state it has
    EXPECT_TRUE(led.Enabled);
    EXPECT_EQ(led.ActiveTimer(), nullptr);
    Advance(2000);
    EXPECT_EQ(changes, 3);
}

TEST_F(LedTest, PulseLightsForTenthsOfASecondAndRestarts)
{
    TvLed led(nullptr);
    int changes = 0;
    led.OnChange = [&](TObject*) { ++changes; };
    led.Pulse(3);
    EXPECT_TRUE(led.Enabled);
    EXPECT_EQ(changes, 1);
    Advance(200);
    led.Pulse(3);   // restarts the time; no second OnChange while lit
    EXPECT_EQ(changes, 1);
    // The first pulse would have ended at 300. Restarted at 200, it ends at 500, so the LED is
    // still lit at 400 and dark at 510.
    Advance(200);
    EXPECT_TRUE(led.Enabled);
    Advance(110);
    EXPECT_FALSE(led.Enabled);
    EXPECT_EQ(changes, 2);
    led.Flash();
    Advance(490);
    EXPECT_TRUE(led.Enabled);
    Advance(20);
    EXPECT_FALSE(led.Enabled);
}

TEST_F(LedTest, PulseAndFlashAreIgnoredWhileBlinking)
{
    TvLed led(nullptr);
    led.Blink = true;
    // The same timer must still be there afterwards: a pulse that replaced it would end the
    // blinking even if the lit state looked right.
    TTimer* blinkTimer = led.ActiveTimer();
    led.Pulse(1);
    led.Flash();
    EXPECT_FALSE(led.Enabled);
    EXPECT_EQ(led.ActiveTimer(), blinkTimer);
}

TEST_F(LedTest, PulseZeroStaysLit)
{
    TvLed led(nullptr);
    led.Pulse(0);
    Advance(5000);
    EXPECT_TRUE(led.Enabled);
}

TEST_F(LedTest, BlinkIntervalZeroNeverToggles)
{
    TvLed led(nullptr);
    led.BlinkInterval = 0;
    led.Blink = true;
    Advance(3000);
    EXPECT_FALSE(led.Enabled);
}

TEST_F(LedTest, PulseFromOnChangeAtThePulseEndKeepsWorking)
{
    TvLed led(nullptr);
    int ends = 0;
    led.OnChange = [&](TObject*) {
        // OnChange also fires when the LED lights, so only changes to unlit are counted. The test
        // for 1 starts a single new pulse; without it each end would start another. The first
        // pulse ends at 100 and the second at 300, which the checks at 110 and 320 enclose.
        if (!led.Enabled && ++ends == 1)
            led.Pulse(2);   // a new pulse from inside the end of the last one
    };
    led.Pulse(1);
    Advance(110);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(led.Enabled);
    Advance(210);
    EXPECT_FALSE(led.Enabled);
    EXPECT_EQ(ends, 2);
}

TEST_F(LedTest, BlinkOffFromOnChangeInsideATick)
{
    TvLed led(nullptr);
    led.OnChange = [&](TObject*) { led.Blink = false; };   // frees the timer in its tick
    led.Blink = true;
    // The tick at 500 lights the LED and calls OnChange, which turns blinking off before the tick
    // has returned. The LED must keep that lit state and have no timer left to toggle it.
    Advance(510);
    EXPECT_TRUE(led.Enabled);
    EXPECT_EQ(led.ActiveTimer(), nullptr);
    Advance(1000);
    EXPECT_TRUE(led.Enabled);
}

TEST_F(LedTest, FormFileAppliesBlinkBeforeBlinkInterval)
{
    // The order of the two properties is the point: Blink is read while the interval is still the
    // default 500, and the later 200 must reach the timer that ends up running.
    std::unique_ptr<TComponent> led(ReadComponentFromText("object Led1: TvLed\n"
                                                          "  Blink = True\n"
                                                          "  BlinkInterval = 200\n"
                                                          "end\n"));
    // A view only; the unique_ptr keeps ownership.
    auto* l = dynamic_cast<TvLed*>(led.get());
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->ActiveTimer(), nullptr);
    EXPECT_EQ(l->ActiveTimer()->GetInterval(), 200u);
    Advance(210);
    EXPECT_TRUE(l->Enabled);
}

}  // namespace

namespace {

// Needs the headless screen of FaceTest rather than the manual clock, since it compares pixels
// that were really shown.
class LedFaceTest : public facecheck::FaceTest {};

// Outside the test's lambdas so that the colour handler, which reads it at each call, and the
// change that sets it share one value.
TColor g_userDark = clNavy;

TEST_F(LedFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvLed>;
    // Each entry runs on two new LEDs, one painted before the change and one not. The parent
    // colour entry leaves the LED itself alone and relies on the default round style showing the
    // background, which the square style hides.
    ExpectNoStaleFace<TvLed>({
        C{"SteelLook", [](TForm&, TvLed& l) { l.SteelLook = true; }},
        C{"LedStyle square", [](TForm&, TvLed& l) { l.LedStyle = lstSquare; }},
        C{"LedStyle simple", [](TForm&, TvLed& l) { l.LedStyle = lstSimpleRound; }},
        C{"LEDColor", [](TForm&, TvLed& l) { l.LEDColor = lctGreen; }},
        C{"lit", [](TForm&, TvLed& l) { l.Enabled = true; }},
        C{"size", [](TForm&, TvLed& l) { l.SetBounds(l.Left, l.Top, 40, 30); }},
        C{"parent colour", [](TForm& f, TvLed&) { f.Color = clTeal; }},
        C{"user colour", [](TForm&, TvLed& l) {
              // Setting the variable tells the LED nothing. Invalidate is the only signal, so it
              // must drop the kept face and ask the handler again, not just copy the old picture.
              g_userDark = clOlive;
              l.Invalidate();
          }},
    }, [](TvLed& l) {
        // Runs for each LED placed, so the olive left by the user colour change does not carry
        // over to the next one.
        g_userDark = clNavy;
        l.OnGetOffColor = [](TObject*, TColor& c) { c = g_userDark; };
        // The unlit handler is asked only for lctUser, so each LED starts navy. The lit colour has
        // no handler and stays the default red, which makes the "lit" entry visible.
        l.LEDColor = lctUser;
    });
}

}  // namespace
