// The panel meter: the scale positions against a loop over every value, the events of
// every set, range rules and loading, the alert fill kept in its band, empty and huge
// ranges, and the three looks against reviewed images.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/panelmeter.h"
#include "tests/indicators/face_check.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Performs WM_PAINT directly with the bitmap's DC as WPARAM, so the control paints at once into a
// bitmap of its own size, with no shown form and no message loop. The caller owns the bitmap. A
// temporary result lives to the end of the full expression, which is why Render(x).get() can be
// passed straight into SamePixels.
std::unique_ptr<TBitmap> Render(TvPanelMeter* m)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(m->Width, m->Height);
    m->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
    return bmp;
}

// Only the pixel goes through ColorToRGB, so compare the result with plain RGB constants such as
// clRed and not with system colours, which would stay unresolved on the other side.
TColor At(TBitmap* b, int x, int y)
{
    return ColorToRGB(b->Canvas->Pixels[x][y]);
}

bool SamePixels(TBitmap* a, TBitmap* b)
{
    // The size check comes first because the loops run over a's size and read b at the same
    // points. With a smaller b they would read outside it.
    if (a->Width != b->Width || a->Height != b->Height) return false;
    for (int y = 0; y < a->Height; ++y)
        for (int x = 0; x < a->Width; ++x)
            if (At(a, x, y) != At(b, x, y)) return false;
    return true;
}

// Pixels of a colour outside the rectangle r.
int CountOutside(TBitmap* b, TColor c, TRect r)
{
    int n = 0;
    for (int y = 0; y < b->Height; ++y)
        for (int x = 0; x < b->Width; ++x)
            if (!(x >= r.left && x < r.right && y >= r.top && y < r.bottom)) n += At(b, x, y) == c;
    return n;
}

int Count(TBitmap* b, TColor c)
{
    // The rectangle is half-open, so one with left = right holds no point: x >= 0 && x < 0 is
    // never true. Nothing is left out and the whole bitmap is counted.
    return CountOutside(b, c, TRect { 0, 0, 0, 0 });
}

// A meter on a form that is never shown, at its default size unless the test sets bounds. The form
// owns the meter and frees it, so tests must not delete it, and the pointer is good only as long
// as the struct lives.
struct OnForm {
    TForm form { nullptr };
    TvPanelMeter* meter;
    OnForm()
    {
        form.SetBounds(0, 0, 300, 300);
        meter = new TvPanelMeter(&form);
        meter->Parent = &form;
    }
};

// What the loop over every value of min..max leaves on each percentage position.
std::vector<PanelMeterMark> EveryValue(int min, int max, int step)
{
    // The slow but plain model for PanelMeterMarks. Values rise, so equal percentages come one
    // after the other and comparing with the last mark is enough to group them. Each mark keeps
    // the last value and the last multiple of step that fell on it. For 5..5 there is one mark:
    // with step 5 it has the tick 5, with step 3 it has none, as 5 % 3 is 2.
    std::vector<PanelMeterMark> marks;
    // The counter has 64 bits so that v <= max can become false even when max is INT_MAX; an int
    // would overflow on the last increment.
    for (std::int64_t v = min; v <= max; ++v) {
        const int p = int(PanelMeterPct(v, min, max));
        if (marks.empty() || marks.back().pct != p) marks.push_back(PanelMeterMark { p, v, false, 0 });
        marks.back().last = v;
        // step > 0 must stand before the modulo: it gives no ticks for zero and negative steps,
        // and keeps step 0 from dividing by zero. Negative multiples count too, since -35 % 7 is
        // 0.
        if (step > 0 && v % step == 0) {
            marks.back().hasTick = true;
            marks.back().tick = v;
        }
    }
    return marks;
}

} // namespace

TEST(PanelMeterScale, PositionsMatchTheLoopOverEveryValue)
{
    // The cases cover ranges with more and with fewer values than percentages, ranges below and
    // across zero, a single value that is or is not a multiple of the step, steps of zero and
    // less, and 10..333 by 1000, where no multiple lies in the range.
    const struct {
        int min, max, step;
    } cases[] = { { 0, 100, 10 }, { 0, 1000, 10 }, { 0, 1000, 7 }, { -37, 45, 7 }, { -250, -3, 4 },
        { 0, 3, 2 }, { 5, 5, 5 }, { 5, 5, 3 }, { 0, 100, 0 }, { 0, 100, -10 }, { 10, 333, 1000 },
        { -1, 1, 1 } };
    for (const auto& c : cases) {
        const auto got = PanelMeterMarks(c.min, c.max, c.step);
        const auto want = EveryValue(c.min, c.max, c.step);
        // Has to be an ASSERT: the loop below indexes both vectors with the same i.
        ASSERT_EQ(got.size(), want.size()) << c.min << ".." << c.max << " / " << c.step;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const std::string where = std::to_string(c.min) + ".." + std::to_string(c.max) + " / "
                + std::to_string(c.step) + " at " + std::to_string(i);
            EXPECT_EQ(got[i].pct, want[i].pct) << where;
            EXPECT_EQ(got[i].last, want[i].last) << where;
            EXPECT_EQ(got[i].hasTick, want[i].hasTick) << where;
            // Without a tick the tick field carries no meaning, so it is compared only where the
            // model has one.
            if (want[i].hasTick) {
                EXPECT_EQ(got[i].tick, want[i].tick) << where;
            }
        }
    }
}

TEST(PanelMeterScale, HugeRangesGiveAtMost101Positions)
{
    // The range has 2^32 values, too many for EveryValue, so only the number of positions and the
    // two ends are checked. With step 1 every value is a multiple, so the last tick is INT_MAX
    // itself.
    const auto full = PanelMeterMarks(INT_MIN, INT_MAX, 1);
    ASSERT_EQ(full.size(), 101u);
    EXPECT_EQ(full.front().pct, 0);
    EXPECT_EQ(full.back().last, INT_MAX);
    EXPECT_EQ(full.back().tick, INT_MAX);
    const auto big = PanelMeterMarks(0, 2000000000, 300000000);
    ASSERT_EQ(big.size(), 101u);
    int ticks = 0;
    // Counts positions with a tick, not multiples. The two agree here because 300,000,000 is 15 %
    // of the range, so no two multiples share a position.
    for (const auto& m : big) ticks += m.hasTick;
    EXPECT_EQ(ticks, 7); // 0, 3e8, ..., 1.8e9
    EXPECT_EQ(PanelMeterPct(INT_MAX, INT_MIN, INT_MAX), 100);
    EXPECT_EQ(PanelMeterPct(7, 7, 7), 0);
    EXPECT_TRUE(PanelMeterMarks(5, 4, 1).empty());
}

TEST(PanelMeterState, StartValuesAndRangeRules)
{
    TvPanelMeter m(nullptr);
    EXPECT_EQ(m.Width, 105);
    EXPECT_EQ(m.Height, 97);
    EXPECT_TRUE(m.ControlStyle.Contains(csOpaque));
    EXPECT_TRUE(m.ControlStyle.Contains(csSetCaption));
    EXPECT_FALSE(m.AlertState());
    m.Value = 500;
    EXPECT_EQ(m.Value, 100);
    m.Alert = -5;
    // Alert is limited to the range when it is written. A later change of Min or Max does not
    // limit it again, as the check after Min = 150 shows.
    EXPECT_EQ(m.Alert, 0);
    m.Alert = 75;
    m.Min = 150; // at most Max, and the value follows
    EXPECT_EQ(m.Min, 100);
    EXPECT_EQ(m.Value, 100);
    EXPECT_EQ(m.Alert, 75); // stored as it was
    // Min has to go back to 0 first. It stands at 100 now, and Max cannot go below Min, so Max =
    // -20 would otherwise end at 100 instead of 0.
    m.Min = 0;
    m.Max = -20; // at least Min
    EXPECT_EQ(m.Max, 0);
    EXPECT_EQ(m.Value, 0);
    m.ScaleWidth = 9;
    EXPECT_EQ(m.ScaleWidth, 5);
}

// SteelLook writes its two colours over the current ones and keeps no copy of them, so switching
// it off restores nothing. Writing either colour by hand clears the flag.
TEST(PanelMeterState, SteelColoursStayAfterSteelIsOff)
{
    TvPanelMeter m(nullptr);
    m.SteelLook = true;
    EXPECT_EQ(m.ShadowColor, TColor(clGray));
    EXPECT_EQ(m.HighColor, TColor(clWhite));
    EXPECT_TRUE(m.SteelLook);
    m.SteelLook = false;
    EXPECT_EQ(m.ShadowColor, TColor(clGray));
    EXPECT_EQ(m.HighColor, TColor(clWhite));
    m.SteelLook = true;
    m.ShadowColor = clNavy;
    EXPECT_FALSE(m.SteelLook);
    m.SteelLook = true;
    m.HighColor = clYellow;
    EXPECT_FALSE(m.SteelLook);
    // The clNavy set above is gone: switching SteelLook on again wrote clGray over it, and the
    // change of HighColor left ShadowColor alone.
    EXPECT_EQ(m.ShadowColor, TColor(clGray));
}

TEST(PanelMeterEvents, OrderAndCountOfEverySet)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 200, 200);
    auto* m = new TvPanelMeter(form);
    m->Parent = form;
    form->Show();
    // The first paint is pumped out before the handlers are attached, so that it cannot put a
    // stray "p" into the log.
    driver.Pump();
    std::string log;
    m->OnChange = [&](TObject*) { log += "C"; };
    m->OnAlert = [&](TObject*) { log += "A"; };
    m->OnNotAlert = [&](TObject*) { log += "N"; };
    m->OnPaint = [&](TObject*) { log += "p"; };
    // The cases are one sequence on one meter, each starting from the state the one before left
    // behind. Adding, removing or moving a case changes what the later ones must expect. For
    // instance, Value 6 raises the alert only because the case before lowered Alert to 5.
    const struct {
        const char* name;
        std::function<void()> set;
        const char* events; // C change, A alert, N not alert, p paint before returning
    } cases[] = {
        { "Value 75 reaches Alert 75", [&] { m->Value = 75; }, "ACp" },
        { "Value 80 stays in alert", [&] { m->Value = 80; }, "Cp" },
        { "the same value again", [&] { m->Value = 80; }, "Cp" },
        { "Value 10 leaves the alert", [&] { m->Value = 10; }, "NCp" },
        { "Value 10 again", [&] { m->Value = 10; }, "Cp" },
        { "Alert 5 does not re-evaluate", [&] { m->Alert = 5; }, "" },
        { "the next value compares the new threshold", [&] { m->Value = 6; }, "ACp" },
        { "Min runs the value setter", [&] { m->Min = 20; }, "Cp" },
        { "Max runs the value setter", [&] { m->Max = 90; }, "Cp" },
        { "UseAlert False: no alert events", [&] { m->UseAlert = false; }, "" },
        { "below Alert without UseAlert", [&] { m->Value = 0; }, "Cp" },
        { "UseAlert again: the flag stayed set", [&] { m->UseAlert = true; }, "" },
        { "Alert 50, value 30 clears the old flag", [&] {
             // Setting Alert raises nothing. The Value setter then finds 30 below 50 while the
             // alert flag is still set from earlier, so it reports "N" before the change and the
             // paint.
             m->Alert = 50;
             m->Value = 30;
         },
            "NCp" },
    };
    for (const auto& c : cases) {
        log.clear();
        c.set();
        // The loop is not pumped between cases, so a "p" here proves that the setter painted
        // before it returned.
        EXPECT_EQ(log, c.events) << c.name;
    }
    // Invalidating setters paint once the loop is idle, not at once.
    log.clear();
    m->Hand = clBlue;
    EXPECT_EQ(log, "");
    driver.Pump();
    EXPECT_EQ(log, "p");
    DoneApplication();
}

TEST(PanelMeterLoading, RangesSurviveAnyOrder)
{
    // The lines are read in the order given, often before the range that makes them valid: Value =
    // 150 comes while Max is still 100, yet must end as 150. So the limits may only apply once
    // everything is read. Max = 5 with Min = 10 ends as 10..10, and Value and Alert are both drawn
    // to 10, which counts as alerting because Alert is reached at equality.
    const struct {
        const char* body;
        int min, max, value, alert;
        bool alerting;
    } cases[] = {
        { "Value = 150\nAlert = 170\nMax = 200\nMin = 120\n", 120, 200, 150, 170, false },
        { "Alert = 320\nValue = 350\nMin = 300\nMax = 400\n", 300, 400, 350, 320, true },
        { "Max = 5\nMin = 10\n", 10, 10, 10, 10, true },
        { "Value = 90\nUseAlert = False\n", 0, 100, 90, 75, false },
        { "Value = -20\nAlert = 400\n", 0, 100, 0, 100, false },
    };
    for (const auto& c : cases) {
        int events = 0;
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object M: TvPanelMeter\n") + c.body + "end\n"));
        auto* m = dynamic_cast<TvPanelMeter*>(read.get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Min, c.min) << c.body;
        EXPECT_EQ(m->Max, c.max) << c.body;
        EXPECT_EQ(m->Value, c.value) << c.body;
        EXPECT_EQ(m->Alert, c.alert) << c.body;
        EXPECT_EQ(m->AlertState(), c.alerting) << c.body;
        // The handlers are attached after reading, and writing Value back runs the alert
        // comparison once more. An event here would mean that the flag left by loading did not
        // match the loaded values.
        m->OnAlert = [&](TObject*) { ++events; };
        m->OnNotAlert = [&](TObject*) { ++events; };
        m->Value = m->Value;
        EXPECT_EQ(events, 0) << c.body; // the state read is the state reported
    }
}

TEST(PanelMeterPaint, AlertFillStaysInsideTheBand)
{
    // Min 80 leaves Alert at 75, below the range: the whole band is in alert, and
    // nothing of the alert colour lies outside the band.
    const struct {
        vPanelType type;
        int width, height;
        TRect band; // ScaleWidth 2
    } cases[] = {
        { vpEdgeHorz, 105, 97, TRect { 8, 48, 98, 51 } },
        { vpEdgeVert, 105, 97, TRect { 52, 7, 55, 91 } },
    };
    for (const auto& c : cases) {
        // With Min 80 every value is at or above Alert 75. With Min 0 only the upper part is, so
        // there only the outside of the band is checked and not the exact count.
        for (int min : { 80, 0 }) {
            OnForm f;
            f.meter->PanelType = c.type;
            f.meter->SetBounds(0, 0, c.width, c.height);
            f.meter->Ticks = false;
            f.meter->Hand = clLime;
            // Value starts at 0 and is pulled up to 80 by this, while Alert stays at 75 below the
            // range, as the ASSERT further down confirms.
            f.meter->Min = min;
            f.meter->Value = 100;
            ASSERT_EQ(f.meter->Alert, 75);
            auto b = Render(f.meter);
            EXPECT_EQ(CountOutside(b.get(), clRed, c.band), 0) << int(c.type) << " min " << min;
            if (min == 80) { // the whole band but the needle's 3 pixels
                // The band is 3 pixels thick and the needle crosses it one pixel wide. For
                // vpEdgeHorz that leaves 90 * 3 - 3 = 267 red pixels, for vpEdgeVert 3 * 84 - 3 =
                // 249.
                EXPECT_EQ(Count(b.get(), clRed),
                    (c.band.right - c.band.left) * (c.band.bottom - c.band.top) - 3)
                    << int(c.type);
            }
        }
        // Alert above a lowered Max: no value is in alert, no alert colour.
        OnForm f;
        f.meter->PanelType = c.type;
        // Alert keeps its 75 although the range now ends at 60, so the painting has to cope with a
        // threshold beyond Max.
        f.meter->Max = 60;
        auto b = Render(f.meter);
        EXPECT_EQ(f.meter->Alert, 75);
        EXPECT_EQ(Count(b.get(), clRed), 0) << int(c.type);
    }
}

TEST(PanelMeterPaint, NoTicksForAStepOfZeroOrLessAndEmptyRangesSitAtMin)
{
    for (vPanelType type : { vpStandard, vpEdgeHorz, vpEdgeVert }) {
        OnForm f;
        f.meter->PanelType = type;
        f.meter->Value = 40;
        f.meter->Ticks = false;
        // The reference picture without ticks. Value and type must stay as they are until the
        // comparisons below are done, as only the tick settings may differ.
        auto none = Render(f.meter);
        f.meter->Ticks = true;
        for (int step : { 0, -10 }) {
            f.meter->StepPerTick = step;
            EXPECT_TRUE(SamePixels(Render(f.meter).get(), none.get())) << int(type) << " " << step;
        }
        // Min = Max: the needle sits where Min sits on a 0..100 scale.
        f.meter->UseAlert = false;
        f.meter->Ticks = false;
        f.meter->Max = 40;
        f.meter->Min = 40;
        EXPECT_EQ(f.meter->Value, 40);
        auto empty = Render(f.meter);
        if (type == vpStandard) {
            // The needle from Min's point (12, 33) to the pivot (52, 65).
            EXPECT_EQ(At(empty.get(), 12, 33), TColor(clGreen));
            // The middle of the needle: halfway between (12, 33) and (52, 65) is (32, 49).
            EXPECT_EQ(At(empty.get(), 32, 49), TColor(clGreen));
        } else {
            // An untouched 0..100 meter has its Value at Min, so the whole pictures can be
            // compared. For vpStandard only needle pixels are checked: its scale follows the
            // values of the range, and a single value gives one position instead of a full arc.
            OnForm ref;
            ref.meter->PanelType = type;
            ref.meter->Ticks = false;
            ref.meter->UseAlert = false;
            EXPECT_TRUE(SamePixels(empty.get(), Render(ref.meter).get())) << int(type);
        }
    }
}

TEST(PanelMeterPaint, HugeRangePaintsLikeItsPercentages)
{
    // 0..2,000,000,000 by 200,000,000 and 0..100 by 10 have the same positions and ticks.
    for (vPanelType type : { vpStandard, vpEdgeHorz, vpEdgeVert }) {
        OnForm huge, small;
        huge.meter->PanelType = small.meter->PanelType = type;
        // Max is raised before Alert and Value, which would otherwise be limited to 100. The
        // values are the same shares of the range as in the small meter: 1.5e9 is 75 % and 1.6e9
        // is 80 % of 2e9.
        huge.meter->Max = 2000000000;
        huge.meter->StepPerTick = 200000000;
        huge.meter->Alert = 1500000000;
        huge.meter->Value = 1600000000;
        small.meter->Alert = 75;
        small.meter->Value = 80;
        EXPECT_TRUE(SamePixels(Render(huge.meter).get(), Render(small.meter).get())) << int(type);
        // The whole int range, in 64 bits: Alert on the first value of 75 %, Value at Max.
        OnForm full, ref;
        full.meter->PanelType = ref.meter->PanelType = type;
        // Ticks are off because the pictures would differ with them: at the default step of 10
        // each percentage of the full int range holds a multiple, while 0..100 has one only at
        // every tenth.
        full.meter->Ticks = ref.meter->Ticks = false;
        full.meter->Min = INT_MIN;
        full.meter->Max = INT_MAX;
        // Adding 99 before dividing by 100 rounds up to the first value whose truncated percentage
        // is 75. The span is 4294967295, 75 % of it is 3221225471.25, rounded up 3221225472, so
        // Alert becomes 1073741824. One less would give 74 %. The cast of INT_MAX makes the whole
        // sum 64-bit.
        full.meter->Alert = int(INT_MIN + (75 * (std::int64_t(INT_MAX) - INT_MIN) + 99) / 100);
        full.meter->Value = INT_MAX;
        ref.meter->Value = 100;
        EXPECT_TRUE(SamePixels(Render(full.meter).get(), Render(ref.meter).get())) << int(type);
    }
}

TEST(PanelMeterPaint, StandardScaleEqualsTheLoopOverEveryValue)
{
    const struct {
        int min, max, step, alert, value, width, height;
        vScaleWidthType scaleWidth;
    } cases[] = {
        { 0, 1000, 7, 333, 500, 105, 97, 2 },
        { -50, 50, 3, 10, -20, 160, 140, 4 },
        { 0, 37, 5, 30, 36, 105, 97, 0 },
    };
    for (const auto& c : cases) {
        // The range is set before Alert and Value because both are limited to it when written: 500
        // would become 100 while Max is still 100.
        auto setUp = [&](OnForm& f, TColor normal, TColor alert) {
            f.meter->SetBounds(0, 0, c.width, c.height);
            f.meter->Max = c.max;
            f.meter->Min = c.min;
            f.meter->StepPerTick = c.step;
            f.meter->Alert = c.alert;
            f.meter->Value = c.value;
            f.meter->ScaleWidth = c.scaleWidth;
            f.meter->NormalColor = normal;
            f.meter->AlertColor = alert;
        };
        // Both meters differ only in their scale colours. In blank the scale and its ticks vanish
        // into the face, while frame and needle are painted as usual, so the loop below can draw
        // the expected scale onto an otherwise finished picture.
        OnForm real, blank;
        setUp(real, clBlack, clRed);
        setUp(blank, clWhite, clWhite); // the scale in the face's colour
        auto got = Render(real.meter);
        auto want = Render(blank.meter);
        // Every value of the range, in rising order, then the needle again on top.
        TCanvas* cv = want->Canvas;
        const int W = c.width, H = c.height, by = H / 11, sw = c.scaleWidth;
        auto point = [&](std::int64_t v) {
            // The percentage is truncated and one percent is one degree, from 310 over the top to
            // 50. Value 500 of 0..1000 gives 50, then 360, which wraps to 0, straight up: (52, 16)
            // at 105 x 97. Min gives 310 degrees and (12, 33). The division needs max > min, so a
            // case with an empty range cannot be added here.
            const std::int64_t pct = (v - c.min) * 100 / (c.max - c.min);
            std::int64_t a = pct + 310;
            if (a > 359) a -= 360;
            const long double rad = a / 360.0L * (2 * 3.14159265358979323846);
            return TPoint { int(W / 2 + std::nearbyint(std::sin(rad) * (W / 2))),
                int(H / 2 + 2 * by - std::nearbyint(std::cos(rad) * (H / 2))) };
        };
        // Rising order matters because values that share a position paint over each other and the
        // last one wins. In 0..1000 with Alert 333, the values 330 to 332 paint the 33 % position
        // black and 333 to 339 then turn it red.
        for (std::int64_t v = c.min; v <= c.max; ++v) {
            const TPoint p = point(v);
            const TColor col = v >= c.alert ? clRed : clBlack;
            if (v % c.step == 0) {
                // The two tick pixels stand above the scale line with one pixel left free at p.y -
                // sw, because LineTo does not draw its end point.
                cv->Pixels[p.x][p.y - sw - 1] = col;
                cv->Pixels[p.x][p.y - sw - 2] = col;
            }
            cv->Pen->Color = col;
            // The line runs from p.y + 2 up to p.y - sw + 1, which is sw + 2 pixels: 4 of them for
            // ScaleWidth 2.
            cv->MoveTo(p.x, p.y + 2);
            cv->LineTo(p.x, p.y - sw);
        }
        // The scale was drawn over the needle already in blank, so the needle is repeated in the
        // default Hand colour. It ends at the pivot, which is (52, 65) at 105 x 97: 97 - 24 - 8 =
        // 65.
        const TPoint n = point(c.value);
        cv->Pen->Color = clGreen;
        cv->MoveTo(n.x, n.y);
        cv->LineTo(W / 2, H - H / 4 - by);
        EXPECT_TRUE(SamePixels(got.get(), want.get())) << c.min << ".." << c.max;
    }
}

TEST(PanelMeterPaint, StandardScaleSitsOnTheEllipse)
{
    OnForm f;
    f.meter->Ticks = false;
    // Without this the right end of the scale, from 75 % on, would have the alert colour and the
    // check for clBlue at Max would fail.
    f.meter->UseAlert = false;
    f.meter->ScaleWidth = 0;
    f.meter->NormalColor = clBlue;
    f.meter->Hand = clLime;
    auto b = Render(f.meter);
    // Min at (12, 33), the middle at (52, 16), Max at (92, 33); with ScaleWidth 0 the
    // band covers Yc + 2 and Yc + 1 (the line ends at Yc).
    for (int x : { 12, 52, 92 }) {
        const int yc = x == 52 ? 16 : 33;
        EXPECT_EQ(At(b.get(), x, yc + 1), TColor(clBlue)) << x;
        EXPECT_EQ(At(b.get(), x, yc + 2), TColor(clBlue)) << x;
        EXPECT_NE(At(b.get(), x, yc + 3), TColor(clBlue)) << x;
        if (x != 12) { // the needle starts on Min's point
            EXPECT_NE(At(b.get(), x, yc), TColor(clBlue)) << x;
        }
    }
    // The needle at Min runs from (12, 33) to the pivot (52, 65).
    EXPECT_EQ(At(b.get(), 12, 33), TColor(clLime));
    EXPECT_EQ(At(b.get(), 32, 49), TColor(clLime));
}

TEST(PanelMeterPaint, MessagesAndPaintEvent)
{
    OnForm f;
    int paints = 0, enters = 0, leaves = 0;
    f.meter->OnPaint = [&](TObject*) { ++paints; };
    f.meter->OnMouseEnter = [&](TObject*) { ++enters; };
    f.meter->OnMouseLeave = [&](TObject*) { ++leaves; };
    // Called for its painting alone, the bitmap is dropped. One WM_PAINT must give exactly one
    // OnPaint, and the mouse messages that follow must not add another.
    Render(f.meter);
    f.meter->Perform(CM_MOUSEENTER, 0, 0);
    f.meter->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

TEST(PanelMeterPaint, MatchesReviewedImages)
{
    const struct {
        const char* name;
        vPanelType type;
        int width, height, value;
        bool steel;
    } cases[] = {
        { "panelmeter-standard-40", vpStandard, 105, 97, 40, false },
        { "panelmeter-standard-90-alert", vpStandard, 160, 140, 90, true },
        { "panelmeter-edgehorz-30", vpEdgeHorz, 150, 60, 30, false },
        { "panelmeter-edgehorz-85-alert", vpEdgeHorz, 150, 60, 85, true },
        { "panelmeter-edgevert-20", vpEdgeVert, 60, 150, 20, false },
        { "panelmeter-edgevert-95-alert", vpEdgeVert, 60, 150, 95, true },
    };
    for (const auto& c : cases) {
        OnForm f;
        f.meter->PanelType = c.type;
        f.meter->SetBounds(0, 0, c.width, c.height);
        f.meter->SteelLook = c.steel;
        f.meter->Caption = std::string("mA");
        // The caption is part of the compared picture, so font name and size are fixed here
        // instead of being left to the defaults.
        f.meter->Font->Name = "Arial";
        f.meter->Font->Size = 8;
        f.meter->Value = c.value;
        // Relies on the default Alert of 75 and on UseAlert being on, so that each image shows the
        // state its name gives.
        EXPECT_EQ(f.meter->AlertState(), c.value >= 75) << c.name;
        std::string why;
        auto bmp = Render(f.meter);
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
            std::string(VN_GOLDEN_DIR) + "/panels/" + c.name + ".png", VN_TEST_OUT_DIR, &why))
            << c.name << ": " << why;
    }
}

namespace {

class PanelMeterFaceTest : public facecheck::FaceTest {};

TEST_F(PanelMeterFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvPanelMeter>;
    using M = TvPanelMeter;
    // Each entry names one change and applies it to the meter, or to its form where the change
    // comes from there. A new property that affects the picture needs an entry here. Its value has
    // to differ from the default and from the state set by the last lambda, or the change alters
    // nothing.
    ExpectNoStaleFace<TvPanelMeter>({
        C{"Min", [](TForm&, M& m) { m.Min = -40; }},
        C{"Max", [](TForm&, M& m) { m.Max = 300; }},
        C{"Value", [](TForm&, M& m) { m.Value = 62; }},
        C{"Alert", [](TForm&, M& m) { m.Alert = 40; }},
        C{"UseAlert", [](TForm&, M& m) { m.UseAlert = false; }},
        C{"ShowAll", [](TForm&, M& m) { m.ShowAll = false; }},
        C{"PanelType", [](TForm&, M& m) { m.PanelType = vpEdgeVert; }},
        C{"Ticks", [](TForm&, M& m) { m.Ticks = false; }},
        C{"StepPerTick", [](TForm&, M& m) { m.StepPerTick = 25; }},
        C{"ScaleWidth", [](TForm&, M& m) { m.ScaleWidth = 4; }},
        C{"Hand", [](TForm&, M& m) { m.Hand = clBlue; }},
        C{"FaceColor", [](TForm&, M& m) { m.FaceColor = clYellow; }},
        C{"NormalColor", [](TForm&, M& m) { m.NormalColor = clNavy; }},
        C{"AlertColor", [](TForm&, M& m) { m.AlertColor = clLime; }},
        C{"HouseColor", [](TForm&, M& m) { m.HouseColor = clTeal; }},
        C{"HouseStyle", [](TForm&, M& m) { m.HouseStyle = bsSolid; }},
        C{"ShadowColor", [](TForm&, M& m) { m.ShadowColor = clRed; }},
        C{"HighColor", [](TForm&, M& m) { m.HighColor = clFuchsia; }},
        C{"SteelLook", [](TForm&, M& m) { m.SteelLook = true; }},
        C{"Caption", [](TForm&, M& m) { m.Caption = "Volt"; }},
        C{"font", [](TForm&, M& m) { m.Font->Size = 14; }},
        C{"font colour", [](TForm&, M& m) { m.Font->Color = clRed; }},
        C{"parent font", [](TForm& f, M& m) {
              // ParentFont has to be on before the form's font changes, since only then does the
              // meter take over the form's style and size.
              m.ParentFont = true;
              f.Font->Style = TFontStyles{fsBold};
              f.Font->Size = 12;
          }},
        C{"size", [](TForm&, M& m) { m.SetBounds(m.Left, m.Top, 150, 120); }},
    }, [](M& m) {
        // The caption gives the font entries some text to act on, and Value 80 differs from the 62
        // of the Value entry, so that entry moves the needle.
        m.Value = 80;
        m.Caption = "Amp";
    });
}

}  // namespace
