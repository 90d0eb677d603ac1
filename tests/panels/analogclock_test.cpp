// The analog clock: reviewed pictures of marks and hands at a fixed time, time keeping
// (offsets, the change of second or minute, the order of OnTimeChange), the square
// shape, the picture merge, and freeing a running clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/util/datetime.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/analogclock.h"
#include "testing/image_testing.h"

using namespace vcl;

namespace {

// Drives the analog clock against a time the tests set by hand: the fixture installs a callback
// that returns now, so a new SetTime counts from the clock's next look at the time, and TearDown
// takes the callback out while now still exists. State tests build a bare clock without a parent
// and tick it by calling DoTimer. Picture tests go through Shown, which puts the clock on a form
// and paints it into a bitmap, to probe single pixels or to compare with a stored image. The last
// test speeds up the clock's own timer and lets it tick.
class AnalogClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A clock reads the time in its constructor, so the time has to be in place before a test
        // body builds one.
        SetTime(10, 8, 37);
        SetClockForTesting([this] { return now; });
    }
    void TearDown() override { SetClockForTesting({}); }
    void SetTime(int h, int m, int s) { now = EncodeDate(2024, 3, 9) + EncodeTime(h, m, s, 0); }

    TDateTime now = 0;
};

// A clock painted on a shown form, read back as a bitmap of its own size.
struct Shown {
    TForm form{nullptr};
    TvnAnalogClock* clock;
    int paints = 0;
    explicit Shown(int size = 120)
    {
        form.SetBounds(0, 0, size + 40, size + 40);
        // The form is the owner and frees the clock with itself; a test may also delete the clock
        // earlier, as the last one does.
        clock = new TvnAnalogClock(&form);
        clock->Parent = &form;
        clock->SetBounds(10, 10, size, size);
        clock->OnPaint = [this](TObject*) { ++paints; };
        form.Show();
    }
    std::unique_ptr<TBitmap> Picture()
    {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(clock->Width, clock->Height);
        // The device context in WPARAM makes the control paint into the bitmap instead of its
        // window, so pixel 0, 0 is the clock's own corner.
        clock->Perform(WM_PAINT, WPARAM(b->Canvas->Handle.get()), 0);
        return b;
    }
};

// ColorToRGB turns system colours into plain RGB, so the result can be compared with constants
// such as clBlue.
TColor At(TBitmap* b, int x, int y) { return ColorToRGB(b->Canvas->Pixels[x][y]); }

void ExpectGolden(TBitmap* b, const std::string& name)
{
    // Filled by the comparison, which runs before the failure message is put together.
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(b->Handle),
                                       std::string(VN_GOLDEN_DIR) + "/panels/" + name + ".png",
                                       VN_TEST_OUT_DIR, &why))
        << name << ": " << why;
}

TEST_F(AnalogClockTest, StartValues)
{
    TvnAnalogClock c(nullptr);
    EXPECT_EQ(c.Width, 100);
    EXPECT_EQ(c.Height, 100);
    EXPECT_TRUE(c.ShowSeconds);
    EXPECT_EQ(c.ClockStyle, csDot);
    EXPECT_EQ(c.BevelOuter, bvLowered);
    EXPECT_EQ(c.BevelInner, bvNone);
    EXPECT_EQ(c.BevelWidth, 2);
    EXPECT_EQ(c.GetFont()->GetColor(), TColor(clLime));
    EXPECT_EQ(c.GetColor(), TColor(clBtnFace));
    EXPECT_EQ(c.FaceBitmap->Width, 1);
    EXPECT_EQ(c.FaceBitmap->Height, 1);
    EXPECT_FALSE(c.ControlStyle.Contains(csSetCaption));
    ASSERT_NE(c.ClockTimer(), nullptr);
    EXPECT_TRUE(c.ClockTimer()->IsRunning());
    EXPECT_EQ(c.ClockTimer()->Interval, 1000u);
    c.Priority = tpLower;
    EXPECT_EQ(c.ClockTimer()->Priority, tpLower);
    // The constructor already shows the time.
    EXPECT_EQ(c.ShownHour(), 10);
    EXPECT_EQ(c.ShownMinute(), 8);
    EXPECT_EQ(c.ShownSecond(), 37);
}

TEST_F(AnalogClockTest, AlwaysSquare)
{
    TvnAnalogClock c(nullptr);
    // The width leads: a height set alone falls back to the width, and of 80 by 300 the 80 wins.
    c.Width = 150;
    EXPECT_EQ(c.Height, 150);
    c.Height = 60;
    EXPECT_EQ(c.Height, 150);
    c.SetBounds(1, 2, 80, 300);
    EXPECT_EQ(c.Width, 80);
    EXPECT_EQ(c.Height, 80);
}

TEST_F(AnalogClockTest, OffsetShiftsTheShownTime)
{
    // The offset counts minutes and wraps at midnight: 0:10 less 20 is 23:50, shown as 11:50, and
    // 23:59 plus 1 is 0:00. Afternoon hours lose 12, so 15:30 plus 90 is 17:00 and shows 5:00, but
    // noon stays 12 and midnight stays 0. A shift of 1440 is a whole day and changes nothing.
    const struct {
        int h, m, s, offset, hour, minute;
    } cases[] = {
        {15, 30, 0, 0, 3, 30},   {15, 30, 0, 90, 5, 0},    {0, 10, 5, 0, 0, 10},
        {12, 0, 5, 0, 12, 0},    {0, 10, 5, -20, 11, 50},  {23, 59, 5, 1, 0, 0},
        {8, 0, 5, -1440, 8, 0},  {8, 0, 5, 1440, 8, 0},
    };
    for (const auto& c : cases) {
        SetTime(c.h, c.m, c.s);
        TvnAnalogClock clock(nullptr);
        // Set after construction, so the setter itself has to work out the shown time anew; no
        // tick is sent here.
        clock.OffSetTime = vnOffSetTime(c.offset);
        EXPECT_EQ(clock.ShownHour(), c.hour) << c.h << ":" << c.m << " + " << c.offset;
        EXPECT_EQ(clock.ShownMinute(), c.minute) << c.h << ":" << c.m << " + " << c.offset;
    }
    TvnAnalogClock clock(nullptr);
    // Values past a day are clamped to 1440, not wrapped.
    clock.OffSetTime = 5000;
    EXPECT_EQ(clock.OffSetTime, 1440);
}

TEST_F(AnalogClockTest, OffsetChangeAtSecondZeroShowsTheNewTimeAtOnce)
{
    // 120 minutes on 9:00:00 leave minute and second at 0 and move only the hour. A check for a
    // new second or minute alone would miss this, so the setter must refresh the time in both
    // modes.
    for (bool seconds : {true, false}) {
        SetTime(9, 0, 0);
        TvnAnalogClock clock(nullptr);
        clock.ShowSeconds = seconds;
        EXPECT_EQ(clock.ShownHour(), 9);
        clock.OffSetTime = 120;
        EXPECT_EQ(clock.ShownHour(), 11) << "seconds " << seconds;
        EXPECT_EQ(clock.ShownMinute(), 0);
    }
}

TEST_F(AnalogClockTest, TimeChangeIsRaisedBeforeTheShownTimeMoves)
{
    TvnAnalogClock clock(nullptr);
    std::vector<int> seenAtEvent;
    // Records the second the clock still shows while the event runs, which pins the order: event
    // first, then the new time.
    clock.OnTimeChange = [&](TObject* s) {
        EXPECT_EQ(s, &clock);
        seenAtEvent.push_back(clock.ShownSecond());
    };
    SetTime(10, 8, 38);
    clock.DoTimer(nullptr);
    ASSERT_EQ(seenAtEvent.size(), 1u);
    EXPECT_EQ(seenAtEvent[0], 37);   // the event still sees the old time
    EXPECT_EQ(clock.ShownSecond(), 38);
    clock.DoTimer(nullptr);          // the same second: nothing new
    EXPECT_EQ(seenAtEvent.size(), 1u);

    // Without seconds only a new minute counts.
    clock.ShowSeconds = false;
    // 10:08:50 is still minute 8, so no event; 10:09:02 brings minute 9 and raises the second one.
    SetTime(10, 8, 50);
    clock.DoTimer(nullptr);
    EXPECT_EQ(seenAtEvent.size(), 1u);
    SetTime(10, 9, 2);
    clock.DoTimer(nullptr);
    EXPECT_EQ(seenAtEvent.size(), 2u);
    EXPECT_EQ(clock.ShownMinute(), 9);

    // A disabled clock ignores the ticks.
    clock.Enabled = false;
    SetTime(10, 10, 0);
    clock.DoTimer(nullptr);
    EXPECT_EQ(seenAtEvent.size(), 2u);
    EXPECT_EQ(clock.ShownMinute(), 9);
}

TEST_F(AnalogClockTest, MessagesRaiseTheirEventsAfterTheFramework)
{
    Shown s(80);
    std::vector<std::string> seen;
    s.clock->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
    s.clock->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
    s.clock->Perform(CM_MOUSEENTER, 0, 0);
    s.clock->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
    // A result of 1 tells Windows that the background is dealt with, so no default erase runs
    // before the paint.
    EXPECT_EQ(s.clock->Perform(WM_ERASEBKGND, 0, 0), 1);
    // A new font colour shows in the numerals of the next paint.
    s.clock->ClockStyle = csNumber;
    s.clock->GetFont()->SetColor(clAqua);
    auto b = s.Picture();
    // The whole picture is searched because the place of the digits depends on font and layout;
    // the flag in both loop conditions ends the search at the first hit. The start colour of the
    // font is lime, so aqua can come from the new colour.
    bool aqua = false;
    for (int y = 0; y < 80 && !aqua; ++y)
        for (int x = 0; x < 80 && !aqua; ++x)
            aqua = At(b.get(), x, y) == TColor(clAqua);
    EXPECT_TRUE(aqua);
}

TEST_F(AnalogClockTest, ShoulderDistanceByHandType)
{
    // Indexed by the enum value, so the table relies on htNeedle being 0 and on seven hand types
    // in this order. The figures equal 45 / (t + 1) cut to whole numbers: 45 / 4 gives 11, 45 / 7
    // gives 6.
    const int expected[] = {45, 22, 15, 11, 9, 7, 6};
    for (int t = htNeedle; t <= htHand5; ++t)
        EXPECT_EQ(AnalogClockShoulder(vnHandType(t), 45), expected[t]) << t;
    EXPECT_EQ(AnalogClockShoulder(htHand5, 0), 0);
}

TEST_F(AnalogClockTest, MarksAndHandsMatchTheirReviewedImages)
{
    const struct {
        const char* name;
        vnClockStyle style;
        vnHandType hand;
        bool seconds, use3D, numStyle4;
        vnClockDotType dot;
    } cases[] = {
        {"dot-hand1-seconds", csDot, htHand1, true, false, false, dtRect},
        {"smalldot-needle", csSmallDot, htNeedle, false, false, false, dtRect},
        {"simpledot-round-hand4-3d", csSimpleDot, htHand4, true, true, false, dtRound},
        {"number-hand0", csNumber, htHand0, false, false, false, dtRect},
        {"numberdot-4-hand2-seconds", csNumberDot, htHand2, true, false, true, dtRect},
        {"roman-simpledot-hand5", csRomanSimpleDot, htHand5, true, true, false, dtRound},
        {"roman-4-needle", csRoman, htNeedle, false, false, true, dtRect},
        {"none-hand3", csNone, htHand3, true, false, false, dtRect},
    };
    for (const auto& c : cases) {
        // A new clock for each case, so no property carries over into the next picture; the time
        // is the fixture's 10:08:37 throughout.
        Shown s(120);
        TvnAnalogClock* k = s.clock;
        k->ClockStyle = c.style;
        k->HandTypeHour = c.hand;
        k->HandTypeMin = c.hand;
        k->ShowSeconds = c.seconds;
        k->Use3D = c.use3D;
        k->UseFont3D = c.use3D;
        k->NumStyle4 = c.numStyle4;
        k->DotType = c.dot;
        k->DotSize = 3;
        k->HandDotMin = 3;
        k->HandDotSec = c.seconds ? 2 : 0;
        k->BevelInner = c.use3D ? bvRaised : bvNone;
        auto b = s.Picture();
        ExpectGolden(b.get(), std::string("analogclock-") + c.name);
    }
}

TEST_F(AnalogClockTest, PictureShowsInsideTheDialWithWhiteAsColor)
{
    Shown s(60);
    // Bevel, marks and hands are switched off so that only the face and its picture are left to
    // probe.
    s.clock->Color = clYellow;
    s.clock->BevelOuter = bvNone;
    s.clock->ClockStyle = csNone;
    s.clock->HandLengthHour = 0;
    s.clock->HandLengthMin = 0;
    s.clock->ShowSeconds = false;
    TBitmap pic;
    // An 8 x 8 tile, blue but for a white quarter of 4 x 4 at its top left.
    pic.SetSize(8, 8);
    pic.Canvas->Brush->Color = clBlue;
    pic.Canvas->FillRect(TRect{0, 0, 8, 8});
    pic.Canvas->Brush->Color = clWhite;
    pic.Canvas->FillRect(TRect{0, 0, 4, 4});
    s.clock->FaceBitmap = &pic;
    EXPECT_EQ(s.clock->FaceBitmap->Width, 8);
    // Tiles start at the clock's corner, so the position modulo 8 picks the tile's pixel: 17 gives
    // 1, in the white quarter, where the clock's Color shows; 28 and 44 give 4 and 45 gives 5,
    // both blue.
    auto b = s.Picture();
    EXPECT_EQ(At(b.get(), 0, 0), TColor(clYellow));     // outside the dial
    EXPECT_EQ(At(b.get(), 17, 17), TColor(clYellow));   // a white pixel of the picture
    EXPECT_EQ(At(b.get(), 28, 44), TColor(clBlue));     // a blue tile inside
    EXPECT_EQ(At(b.get(), 45, 45), TColor(clBlue));
    EXPECT_EQ(At(b.get(), 59, 59), TColor(clYellow));

    s.clock->Width = 80;   // the mask follows the new size
    b = s.Picture();
    // This point lies beyond the old 60 pixel square, so blue here needs a mask rebuilt for 80
    // pixels; 60 modulo 8 is 4, a blue part of the tile.
    EXPECT_EQ(At(b.get(), 60, 60), TColor(clBlue));
    EXPECT_EQ(At(b.get(), 75, 75), TColor(clYellow));
    EXPECT_EQ(At(b.get(), 4, 40), TColor(clBlue));

    s.clock->FaceBitmap = nullptr;   // none: back to 1 x 1, the plain face colour
    EXPECT_EQ(s.clock->FaceBitmap->Width, 1);
    EXPECT_EQ(s.clock->FaceBitmap->Height, 1);
    b = s.Picture();
    EXPECT_EQ(At(b.get(), 45, 45), TColor(clBlack));
}

TEST_F(AnalogClockTest, FreeingARunningClockStopsItsTimerFirst)
{
    TvnTimer::SetTimeScale(0.01);   // ticks every 10 ms
    for (int i = 0; i < 5; ++i) {
        Shown s(80);
        s.clock->FaceBitmap->SetSize(4, 4);
        // Five waits of at least 3 ms add up to more than one 10 ms tick, and each pass sets
        // another second, so ticks have a change to show while messages are handled.
        for (int j = 0; j < 5; ++j) {
            SetTime(10, 8, 40 + j);
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        // Freed before its form, with the timer still running; the form's own destructor runs
        // afterwards and must no longer find the clock.
        delete s.clock;
    }
    // The scale belongs to the timer class, not to one timer, so it is put back or later clocks
    // would tick a hundred times too fast.
    TvnTimer::SetTimeScale(1.0);
    TvnTimer::ReapWorkers();
}

}  // namespace
