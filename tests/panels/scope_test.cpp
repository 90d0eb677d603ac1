// The scope: pushes and their order with AutoPush, cancelling, bulk loads that never
// read past the caller's data, the size and range rules, loading, the events of every
// set, the trace's rows, the grid anchored at the right edge, empty and huge ranges,
// and whole pictures against reviewed images.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/scope.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

std::unique_ptr<TBitmap> Render(TvScope* s)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(s->Width, s->Height);
    s->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
    return bmp;
}

TColor At(TBitmap* b, int x, int y)
{
    return ColorToRGB(b->Canvas->Pixels[x][y]);
}

// The rows of column x in colour c.
std::vector<int> RowsOf(TBitmap* b, int x, TColor c)
{
    std::vector<int> rows;
    for (int y = 0; y < b->Height; ++y)
        if (At(b, x, y) == c) rows.push_back(y);
    return rows;
}

// The columns of row y in colour c.
std::vector<int> ColumnsOf(TBitmap* b, int y, TColor c)
{
    std::vector<int> cols;
    for (int x = 0; x < b->Width; ++x)
        if (At(b, x, y) == c) cols.push_back(x);
    return cols;
}

bool SamePixels(TBitmap* a, TBitmap* b)
{
    for (int y = 0; y < a->Height; ++y)
        for (int x = 0; x < a->Width; ++x)
            if (At(a, x, y) != At(b, x, y)) return false;
    return true;
}

struct OnForm {
    TForm form { nullptr };
    TvScope* scope;
    OnForm()
    {
        form.SetBounds(0, 0, 1100, 400);
        scope = new TvScope(&form);
        scope->Parent = &form;
    }
};

} // namespace

TEST(ScopePush, AutoPushTakesBothChannelsInOrder)
{
    TvScope s(nullptr);
    s.Channel1 = 7; // no push without AutoPush
    EXPECT_EQ(s.Channel1History()[0], 0);
    s.Push();
    EXPECT_EQ(s.Channel1History()[0], 7);
    EXPECT_EQ(s.Channel2History()[0], 0); // pushed together, though beam 2 is hidden
    s.AutoPush = true;
    s.Channel1 = 10;
    s.Channel2 = 20;
    const auto& h1 = s.Channel1History();
    const auto& h2 = s.Channel2History();
    EXPECT_EQ(h1[1], 10); // the first push: the new Channel1 with the old Channel2
    EXPECT_EQ(h2[1], 0);
    EXPECT_EQ(h1[0], 10); // the second: both new
    EXPECT_EQ(h2[0], 20);
    EXPECT_EQ(h1[2], 7);
}

TEST(ScopePush, HistoryKeeps1001SamplesAndDropsTheOldest)
{
    TvScope s(nullptr);
    for (int i = 1; i <= 1001; ++i) {
        s.Channel1 = i;
        s.Channel2 = -i;
        s.Push();
    }
    EXPECT_EQ(s.Channel1History()[1000], 1); // the initial zeros are gone
    EXPECT_EQ(s.Channel2History()[1000], -1);
    EXPECT_EQ(s.Channel1History()[0], 1001);
    s.Channel1 = 1002;
    s.Push();
    EXPECT_EQ(s.Channel1History()[1000], 2); // the oldest pushed sample is dropped
    EXPECT_EQ(s.Channel1History()[0], 1002);
}

TEST(ScopePush, BulkLoadsCopyAtMost1000AndNeverReadPastTheData)
{
    TvScope s(nullptr);
    for (int i = 0; i < 3; ++i)
        s.Push();
    s.Channel1 = 55;
    for (int i = 0; i < 1001; ++i)
        s.Push(); // every sample 55
    // Exactly as many values as given, on the heap: a read past them is caught by the
    // address sanitizer.
    auto shortData = std::make_unique<int[]>(10);
    for (int i = 0; i < 10; ++i)
        shortData[std::size_t(i)] = i;
    s.SetAllChannel1(shortData.get(), 10);
    EXPECT_EQ(s.Channel1History()[0], 0);
    EXPECT_EQ(s.Channel1History()[9], 9);
    EXPECT_EQ(s.Channel1History()[10], 55); // the rest keeps its samples
    std::vector<int> longData(2000, -3);
    s.SetAllChannel2(longData.data(), longData.size());
    EXPECT_EQ(s.Channel2History()[999], -3);
    EXPECT_EQ(s.Channel2History()[1000], 0); // index 1000 keeps its value
    s.SetAllChannel1(nullptr, 500);
    EXPECT_EQ(s.Channel1History()[9], 9);
    s.SetAllChannel1(longData.data(), 0);
    EXPECT_EQ(s.Channel1History()[0], 0);
}

TEST(ScopeState, SizeAndRangeRules)
{
    TvScope s(nullptr);
    EXPECT_EQ(s.Width, 122);
    EXPECT_EQ(s.Height, 100);
    EXPECT_TRUE(s.ControlStyle.Contains(csOpaque));
    s.Width = 2000;
    EXPECT_EQ(s.Width, 1000);
    s.Width = 5;
    EXPECT_EQ(s.Width, 20);
    s.Height = 10;
    EXPECT_EQ(s.Height, 35);
    s.GridXstep = 50; // within 0..Width
    EXPECT_EQ(s.GridXstep, 20);
    s.GridXstep = -4;
    EXPECT_EQ(s.GridXstep, 0);
    s.GridYstep = -4; // no clamp
    EXPECT_EQ(s.GridYstep, -4);
    s.Min = 150;
    EXPECT_EQ(s.Min, 99);
    s.Min = 0;
    s.Max = -5;
    EXPECT_EQ(s.Max, 1);
    s.Max = 0; // Min = Max is allowed
    EXPECT_EQ(s.Max, 0);
    s.Min = INT_MIN;
    s.Max = INT_MIN;
    s.Min = 5; // no Max - 1 below INT_MIN
    EXPECT_EQ(s.Min, INT_MIN);
}

TEST(ScopeState, RangesSurviveLoadingInAnyOrder)
{
    const struct {
        const char* body;
        int min, max, xstep;
    } cases[] = {
        { "GridXstep = 30\nMax = 500\nMin = 200\n", 200, 500, 30 },
        { "Min = 300\nMax = 250\n", 300, 301, 10 },
        { "GridXstep = 60\nWidth = 200\n", 0, 100, 60 },
        { "GridXstep = 500\n", 0, 100, 122 },
    };
    for (const auto& c : cases) {
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object S: TvScope\n") + c.body + "end\n"));
        auto* s = dynamic_cast<TvScope*>(read.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Min, c.min) << c.body;
        EXPECT_EQ(s->Max, c.max) << c.body;
        EXPECT_EQ(s->GridXstep, c.xstep) << c.body;
    }
}

TEST(ScopeEvents, OrderAndCountOfEverySet)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 300, 300);
    auto* s = new TvScope(form);
    s->Parent = form;
    form->Show();
    driver.Pump();
    std::string log;
    bool allow = true;
    s->OnBeforePush = [&](TObject* sender, bool& doPush) {
        EXPECT_EQ(sender, s);
        EXPECT_TRUE(doPush);
        log += "B";
        doPush = allow;
    };
    s->OnPaint = [&](TObject*) { log += "p"; };
    const struct {
        const char* name;
        std::function<void()> set;
        const char* now; // B before push, p paint before returning
        const char* later; // what the idle loop paints
    } cases[] = {
        { "Channel1 without AutoPush", [&] { s->Channel1 = 30; }, "", "" },
        { "Push", [&] { s->Push(); }, "Bp", "" },
        { "AutoPush", [&] { s->AutoPush = true; }, "", "" },
        { "Channel1 pushes", [&] { s->Channel1 = 40; }, "Bp", "" },
        { "the same Channel2 pushes too", [&] { s->Channel2 = 0; }, "Bp", "" },
        { "Ajust1 repaints at once", [&] { s->Ajust1 = 5; }, "p", "" },
        { "the same Ajust1", [&] { s->Ajust1 = 5; }, "", "" },
        { "the same GridColor", [&] { s->GridColor = clGreen; }, "", "" },
        { "a new GridColor", [&] { s->GridColor = clTeal; }, "", "p" },
        { "the same FaceColor still invalidates", [&] { s->FaceColor = clBlack; }, "", "p" },
        { "a bulk load", [&] {
             const int v[2] = { 1, 2 };
             s->SetAllChannel1(v, 2);
         },
            "", "p" },
        { "a cancelled push", [&] {
             allow = false;
             s->Channel1 = 77;
         },
            "B", "" },
    };
    for (const auto& c : cases) {
        log.clear();
        c.set();
        EXPECT_EQ(log, c.now) << c.name;
        log.clear();
        driver.Pump();
        EXPECT_EQ(log, c.later) << c.name;
    }
    // The cancelled push left the histories; the input holds the assigned value.
    EXPECT_EQ(s->Channel1, 77);
    EXPECT_EQ(s->Channel1History()[0], 1);
    EXPECT_EQ(s->Channel1History()[1], 2);
    EXPECT_EQ(s->Channel1History()[2], 30); // the first push, not moved on
    DoneApplication();
}

TEST(ScopePaint, TraceRowsAndAdjustment)
{
    OnForm f;
    TvScope* s = f.scope;
    s->ShowGrid = false;
    s->SetBounds(0, 0, 120, 100);
    std::vector<int> ramp(1000);
    for (int i = 0; i < 1000; ++i)
        ramp[std::size_t(i)] = i;
    s->SetAllChannel1(ramp.data(), ramp.size());
    auto b = Render(s);
    // The newest sample (0) on the bottom row at the right edge, rising to the left:
    // sample i at column 119 - i, row 99 - i.
    for (int i : { 0, 1, 30, 99 })
        EXPECT_EQ(At(b.get(), 119 - i, 99 - i), TColor(clLime)) << i;
    EXPECT_TRUE(RowsOf(b.get(), 10, clLime).empty()); // sample 109: above the top
    // Ajust1 raises a flat trace by a tenth of the height; the samples stay.
    s->SetAllChannel1(std::vector<int>(1000, 0).data(), 1000);
    EXPECT_EQ(RowsOf(Render(s).get(), 60, clLime), std::vector<int> { 99 });
    s->Ajust1 = 10;
    EXPECT_EQ(RowsOf(Render(s).get(), 60, clLime), std::vector<int> { 89 });
    EXPECT_EQ(s->Channel1History()[60], 0);
    // Beam 2 is drawn over beam 1.
    s->ShowBeam2 = true;
    s->Ajust2 = 10;
    EXPECT_EQ(RowsOf(Render(s).get(), 60, clYellow), std::vector<int> { 89 });
    // An empty range puts the trace on Min's row, the bottom one.
    s->ShowBeam2 = false;
    s->Max = 0;
    EXPECT_EQ(s->Max, 0);
    EXPECT_EQ(RowsOf(Render(s).get(), 60, clLime), std::vector<int> { 99 });
}

TEST(ScopePaint, HugeSamplesAndRangesPaintSafely)
{
    OnForm f;
    TvScope* s = f.scope;
    s->ShowGrid = false;
    const int extremes[4] = { INT_MAX, INT_MIN, INT_MAX, INT_MIN };
    s->SetAllChannel1(extremes, 4);
    s->Ajust1 = INT_MAX;
    s->Min = INT_MIN;
    auto b = Render(s); // no overflow: the sanitizer build checks it
    EXPECT_EQ(At(b.get(), 0, 0), TColor(clBlack));
    s->Min = 0;
    s->Max = 2000000000;
    s->ShowGrid = true;
    s->GridYstep = 1; // a line for every percent below 100, not for every value
    s->ShowBeam1 = false;
    auto grid = Render(s);
    EXPECT_EQ(RowsOf(grid.get(), 0, clGreen).size(), 99u);
}

TEST(ScopePaint, GridIsAnchoredAtTheRightEdge)
{
    OnForm f;
    TvScope* s = f.scope;
    s->ShowBeam1 = false;
    s->SetBounds(0, 0, 95, 100);
    auto b = Render(s);
    // Columns 85, 75, ..., 5 from the right edge, each from row 0 to 98.
    std::vector<int> cols;
    for (int x = 85; x >= 5; x -= 10)
        cols.insert(cols.begin(), x);
    EXPECT_EQ(ColumnsOf(b.get(), 99, clGreen), std::vector<int> {});
    const std::vector<int> onRow3 = ColumnsOf(b.get(), 3, clGreen);
    EXPECT_EQ(onRow3, cols);
    EXPECT_EQ(RowsOf(b.get(), 85, clGreen).size(), 99u);
    // Rows at the multiples of 10 inside 0..100, from the bottom; to column 93.
    EXPECT_EQ(RowsOf(b.get(), 2, clGreen), (std::vector<int> { 10, 20, 30, 40, 50, 60, 70, 80, 90 }));
    EXPECT_EQ(At(b.get(), 94, 50), TColor(clBlack));
    // Steps of 0 or below draw no lines; nothing hangs.
    s->GridXstep = 0;
    s->GridYstep = 0;
    auto none = Render(s);
    EXPECT_TRUE(RowsOf(none.get(), 85, clGreen).empty());
    EXPECT_TRUE(RowsOf(none.get(), 2, clGreen).empty());
    s->GridYstep = -10;
    EXPECT_TRUE(SamePixels(Render(s).get(), none.get()));
}

TEST(ScopePaint, GridRowsEqualTheLoopOverEveryValue)
{
    const struct {
        int min, max, step, height;
    } cases[] = { { -37, 45, 7, 100 }, { 0, 1000, 3, 137 }, { 5, 12, 4, 61 }, { 0, 100, 150, 100 },
        { -100, -1, 33, 80 }, { 0, 7, 1, 250 } };
    for (const auto& c : cases) {
        OnForm f;
        TvScope* s = f.scope;
        s->ShowBeam1 = false;
        s->GridXstep = 0;
        s->SetBounds(0, 0, 60, c.height);
        s->Min = c.min;
        s->Max = c.max;
        s->GridYstep = c.step;
        std::vector<int> want;
        const long double k = c.height / 100.0L;
        for (std::int64_t v = c.min + 1; v <= c.max - 1; ++v) {
            if (v % c.step != 0) continue;
            const std::int64_t pct = (v - c.min) * 100 / (c.max - c.min);
            const int row = c.height - int(std::nearbyint(pct * k));
            if (row >= 0 && row < c.height) want.push_back(row);
        }
        std::sort(want.begin(), want.end());
        want.erase(std::unique(want.begin(), want.end()), want.end());
        EXPECT_EQ(RowsOf(Render(s).get(), 30, clGreen), want) << c.min << ".." << c.max << " / " << c.step;
    }
}

TEST(ScopePaint, MessagesAndPaintEvent)
{
    OnForm f;
    int paints = 0, enters = 0, leaves = 0;
    f.scope->OnPaint = [&](TObject*) { ++paints; };
    f.scope->OnMouseEnter = [&](TObject*) { ++enters; };
    f.scope->OnMouseLeave = [&](TObject*) { ++leaves; };
    Render(f.scope);
    f.scope->Perform(CM_MOUSEENTER, 0, 0);
    f.scope->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
}

TEST(ScopePaint, MatchesReviewedImages)
{
    OnForm f;
    TvScope* s = f.scope;
    s->SetBounds(0, 0, 200, 120);
    s->Min = -100;
    s->Max = 100;
    s->GridXstep = 25;
    s->GridYstep = 25;
    s->ShowBeam2 = true;
    std::vector<int> sine(1000), saw(1000);
    for (int i = 0; i < 1000; ++i) {
        sine[std::size_t(i)] = int(std::lround(80 * std::sin(i * 0.08)));
        saw[std::size_t(i)] = (i % 50) * 3 - 75;
    }
    s->SetAllChannel1(sine.data(), sine.size());
    s->SetAllChannel2(saw.data(), saw.size());
    std::string why;
    auto both = Render(s);
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(both->Handle),
        std::string(VN_GOLDEN_DIR) + "/panels/scope-two-channels.png", VN_TEST_OUT_DIR, &why))
        << why;
    // Forty pushes of a high flat level: the old traces move left by forty columns.
    s->Channel1 = 90;
    s->Channel2 = -90;
    for (int i = 0; i < 40; ++i)
        s->Push();
    auto shifted = Render(s);
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(shifted->Handle),
        std::string(VN_GOLDEN_DIR) + "/panels/scope-after-shift.png", VN_TEST_OUT_DIR, &why))
        << why;
    // The old picture, moved: columns 0..119 now show what columns 40..159 showed.
    for (int x = 0; x < 120; x += 7)
        EXPECT_EQ(RowsOf(shifted.get(), x, clYellow), RowsOf(both.get(), x + 40, clYellow)) << x;
}
