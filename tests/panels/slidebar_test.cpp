// The slide bar: thumb pictures and whole bars against reviewed images, the tick loop,
// setters and their events, loading, and the mouse and key table driven through the
// headless backend.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/slidebar.h"
#include "tests/indicators/face_check.h"
#include "tests/panels/panel_test_util.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

const char* const kThumbNames[] = {
    "HorzHigh",   "VertHigh", "HorzLow", "VertLow",  "Square",    "Squarehollow",
    "Left",       "Right",    "Top",     "Bottom",   "Round",     "HorzRound",
    "SquarehollowHorz", "SquarehollowVert", "SquarehollowHLine", "SquarehollowVLine"};

class SlideBarTest : public PanelControlTest<TvSlideBar> {
protected:
    SlideBarTest() : PanelControlTest(TRect{20, 20, 140, 50}, TRect{200, 250, 300, 270}) {}
    TvSlideBar*& bar = control;
};

TEST_F(SlideBarTest, EveryThumbInBothOrientationsMatchesItsImageEnabledAndDisabled)
{
    for (int s = 0; s < 16; ++s)
        for (bool vert : {false, true}) {
            bar->ThumbStyle = TThumbStyle(s);
            bar->Value = 4;
            if (vert)
                bar->SetBounds(20, 20, 36, 120);
            else
                bar->SetBounds(20, 20, 120, 36);
            Pump();
            ASSERT_EQ(bar->Orientation.get(), vert ? orVertical : orHorizontal);
            const std::string name =
                std::string("slidebar-thumb-") + kThumbNames[s] + (vert ? "-vert" : "-horz");
            for (bool enabled : {true, false}) {
                bar->Enabled = enabled;
                std::string why;
                EXPECT_TRUE(Matches(bar, name, &why))
                    << name << (enabled ? "" : " disabled") << ": " << why;
            }
            bar->Enabled = true;
        }
}

TEST_F(SlideBarTest, BarTypesWithTicksMatchTheirImages)
{
    struct Case {
        const char* name;
        bool vert;
        TBarStyle style;
        TBarTickStyle where;
        bool steel;
        int thickness, step, space, size;
        bool focused;
    };
    const Case cases[] = {
        {"lowered-both-horz", false, bsLowered, ttsBoth, false, 2, 1, 3, 4, false},
        {"raised-left-horz", false, bsRaised, ttsLeft, false, 5, 2, 2, 6, false},
        {"lowered-right-horz-steel", false, bsLowered, ttsRight, true, 2, 3, 3, 4, false},
        {"raised-both-vert", true, bsRaised, ttsBoth, false, 2, 1, 3, 4, false},
        {"lowered-left-vert-focused", true, bsLowered, ttsLeft, false, 10, 3, 1, 8, true},
        {"raised-right-vert-steel", true, bsRaised, ttsRight, true, 1, 4, 5, 3, false},
    };
    for (const Case& c : cases) {
        bar->SetBounds(20, 20, c.vert ? 60 : 160, c.vert ? 160 : 60);
        bar->Style = c.style;
        bar->TickWhere = c.where;
        bar->SteelLook = c.steel;
        bar->Thickness = std::uint8_t(c.thickness);
        bar->StepPerTick = c.step;
        bar->TickSpace = c.space;
        bar->TickSize = c.size;
        bar->Value = 7;
        (c.focused ? bar : other)->SetFocus();
        Pump();
        std::string why;
        EXPECT_TRUE(Matches(bar, std::string("slidebar-") + c.name, &why)) << c.name << ": " << why;
    }
}

// One picture pixel by pixel, as its lines are listed: G gray, B black, W white,
// . face colour. Line ends are not painted, corners are.
TEST(SlideBarThumbs, HorzHighPicturePixelByPixel)
{
    const char* const grid[] = {
        "GGGGGGGGGGGGGGGGGGG.",
        "GWWWWWWWWWWWWWWWWWWB",
        "GW................GB",
        "GW.................B",
        "GWWWWWWWWWWWWWWWWW.B",
        "GGGGGGGGGGGGGGGGGGGB",
        "GW................GB",
        "GW................GB",
        "G..GGGGGGGGGGGGGGGGB",
        "GBBBBBBBBBBBBBBBBBBB",
    };
    TBitmap thumb, mask;
    BuildThumb(tsHorzHigh, clRed, thumb, mask);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const char want = grid[y][x];
            const TColor c = want == 'G' ? clGray : want == 'B' ? clBlack : want == 'W' ? clWhite : clRed;
            EXPECT_EQ(thumb.Canvas->Pixels[x][y], c) << x << "," << y << " should be " << want;
            EXPECT_EQ(mask.Canvas->Pixels[x][y], clBlack) << x << "," << y;
        }
}

TEST(SlideBarThumbs, PictureIsBlackWhereverTheMaskIsTransparent)
{
    for (int s = 0; s < 16; ++s) {
        TBitmap thumb, mask;
        BuildThumb(TThumbStyle(s), clRed, thumb, mask);
        const TSize size = ThumbSize(TThumbStyle(s));
        ASSERT_EQ(thumb.Width, size.cx);
        ASSERT_EQ(mask.Height, size.cy);
        int transparent = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const TColor m = mask.Canvas->Pixels[x][y];
                ASSERT_TRUE(m == clBlack || m == clWhite) << kThumbNames[s] << " " << x << "," << y;
                if (m == clWhite) {
                    ++transparent;
                    EXPECT_EQ(thumb.Canvas->Pixels[x][y], clBlack)
                        << kThumbNames[s] << " at " << x << "," << y;
                }
            }
        // Only the hollow, pointed and round styles let the track through.
        const bool seeThrough = s == tsSquarehollow || s >= tsLeft;
        EXPECT_EQ(transparent > 0, seeThrough) << kThumbNames[s];
    }
    // The face colour is the control's Color.
    TBitmap thumb, mask;
    BuildThumb(tsSquare, clLime, thumb, mask);
    EXPECT_EQ(thumb.Canvas->Pixels[10][10], clLime);
}

TEST_F(SlideBarTest, OwnerDrawnTicksFollowTheStepAndSides)
{
    bar->SetBounds(20, 20, 100, 30);
    Pump();
    struct Call {
        int x, y;
        bool left;
        int n;
    };
    std::vector<Call> calls;
    bar->OnOwnerDraw = [&](TCanvas*, int x, int y, bool left, int n) { calls.push_back({x, y, left, n}); };
    bar->StepPerTick = 3;
    bar->TickStyle = tsOwnerDraw;
    ASSERT_EQ(calls.size(), 8u);
    // Track from x 5 to 95 (thumb 10 wide), k = 9 px per value; y1 = 13, y2 = 16.
    const int xs[] = {5, 32, 59, 86};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(calls[i].n, i / 2);
        EXPECT_EQ(calls[i].left, i % 2 == 1);
        EXPECT_EQ(calls[i].x, xs[i / 2]);
        EXPECT_EQ(calls[i].y, i % 2 ? 13 - 3 : 16 + 3);
    }
    // Range a multiple of the step: the last tick sits on Max, one pixel inside.
    calls.clear();
    bar->StepPerTick = 5;
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[5].x, 94);
    EXPECT_EQ(calls[5].n, 2);
}

TEST_F(SlideBarTest, TickLoopEndsForHugeRangesAndSkipsStepsBelowOne)
{
    int calls = 0, lastN = -1;
    bar->OnOwnerDraw = [&](TCanvas*, int, int, bool, int n) { ++calls; lastN = n; };
    bar->TickWhere = ttsRight;
    bar->TickStyle = tsOwnerDraw;
    bar->Max = INT_MAX;
    bar->Min = INT_MIN;
    calls = 0;
    bar->Repaint();
    // One call per pixel of the travel at most, and the last tick on Max is still there.
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 120 - 10 + 2);
    EXPECT_EQ(lastN, INT_MAX);   // tick number 2^32 - 1, saturated
    bar->StepPerTick = INT_MAX;
    calls = 0;
    bar->Repaint();
    EXPECT_EQ(calls, 3);   // Min, Min + step, and Max (range = 2 * step + 1 is no multiple)
    for (int step : {0, -1, INT_MIN}) {
        calls = 0;
        bar->StepPerTick = step;
        bar->Repaint();
        EXPECT_EQ(calls, 0) << step;
    }
    // Plain ticks over a huge range paint the same as a step of one pixel each.
    bar->TickStyle = tsNormal;
    bar->StepPerTick = 1;
    Render(bar);
}

TEST_F(SlideBarTest, SettersRefuseAndNotifyAsDescribed)
{
    std::string log;
    bar->OnChange = [&](TObject*) { log += "C"; };
    bar->OnMinimum = [&](TObject*) { log += "m"; };
    bar->OnMaximum = [&](TObject*) { log += "M"; };
    bar->Value = 10;
    EXPECT_EQ(log, "CM");
    bar->Value = 20;   // out of range: unchanged, but told again
    EXPECT_EQ(bar->Value.get(), 10);
    EXPECT_EQ(log, "CMCM");
    bar->Value = 10;
    EXPECT_EQ(log, "CMCM");
    bar->Value = 0;
    EXPECT_EQ(log, "CMCMCm");
    bar->Min = 10;   // not below Max
    EXPECT_EQ(bar->Min.get(), 0);
    bar->Max = 0;
    EXPECT_EQ(bar->Max.get(), 10);
    bar->Min = -5;
    bar->Value = 8;
    bar->Max = 6;   // accepted; Value is not clamped again
    EXPECT_EQ(bar->Max.get(), 6);
    EXPECT_EQ(bar->Value.get(), 8);
    for (int t : {0, 11}) {
        bar->Thickness = std::uint8_t(t);
        EXPECT_EQ(bar->Thickness.get(), 2) << t;
    }
    bar->Thickness = 10;
    EXPECT_EQ(bar->Thickness.get(), 10);
    bar->ThumbStyle = tsLeft;
    EXPECT_EQ(bar->ThumbRect().right - bar->ThumbRect().left, 27);
}

TEST_F(SlideBarTest, CurrentLabelCountsFromMin)
{
    auto* list = new TStringList();
    list->Add("zero");
    list->Add("one");
    list->Add("two");
    bar->Labels = list;
    delete list;
    bar->Value = 1;
    EXPECT_EQ(bar->CurrentLabel(), "one");
    bar->Value = 5;
    EXPECT_EQ(bar->CurrentLabel(), "");
    bar->Min = -3;
    bar->Value = -3;
    EXPECT_EQ(bar->CurrentLabel(), "zero");
}

TEST_F(SlideBarTest, ResizingSwitchesOrientationAndUpMovesTheThumbUp)
{
    bar->SetBounds(20, 20, 100, 20);
    Pump();
    bar->SetFocus();
    bar->Value = 5;
    EXPECT_EQ(bar->Orientation.get(), orHorizontal);
    bar->Orientation = orVertical;   // lasts until the next resize
    bar->SetBounds(20, 20, 100, 21);
    EXPECT_EQ(bar->Orientation.get(), orHorizontal);
    bar->SetBounds(20, 20, 20, 100);
    Pump();
    EXPECT_EQ(bar->Orientation.get(), orVertical);
    const int top = bar->ThumbRect().top;
    driver->PressKey(VK_UP);
    Pump();
    EXPECT_EQ(bar->Value.get(), 6);
    EXPECT_LT(bar->ThumbRect().top, top);

    // A tall bar sized before it has a window turns vertical once it gets one.
    auto* late = new TvSlideBar(form);
    late->SetBounds(300, 20, 30, 120);
    EXPECT_EQ(late->Orientation.get(), orHorizontal);
    late->Parent = form;
    Pump();
    EXPECT_EQ(late->Orientation.get(), orVertical);
}

TEST_F(SlideBarTest, StoredRangeSurvivesLoading)
{
    std::unique_ptr<TComponent> read(ReadComponentFromText(
        "object Bar1: TvSlideBar\n  Min = 20\n  Max = 100\n  Value = 50\nend\n"));
    auto* b = dynamic_cast<TvSlideBar*>(read.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Min.get(), 20);
    EXPECT_EQ(b->Max.get(), 100);
    EXPECT_EQ(b->Value.get(), 50);
    EXPECT_EQ(WriteComponentToText(b), "object Bar1: TvSlideBar\n  Left = 0\n  Top = 0\n"
                                       "  Width = 100\n  Min = 20\n  Max = 100\n  Value = 50\nend\n");

    struct Case {
        const char* props;
        int min, max, value;
    };
    const Case cases[] = {
        {"Min = 7\n  Max = 7\n  Value = 3\n", 7, 7, 7},       // empty range: at Min
        {"Min = 9\n  Max = 4\n", 9, 9, 9},                    // out of order
        {"Value = 90\n  Min = -100\n  Max = 100\n", -100, 100, 90},
        {"Value = 500\n", 0, 10, 10},
        {"Min = -2147483648\n  Max = 2147483647\n  Value = -2147483648\n", INT_MIN, INT_MAX,
         INT_MIN},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TComponent> r(ReadComponentFromText(
            std::string("object Bar1: TvSlideBar\n  ") + c.props + "end\n"));
        auto* s = static_cast<TvSlideBar*>(r.get());
        EXPECT_EQ(s->Min.get(), c.min) << c.props;
        EXPECT_EQ(s->Max.get(), c.max) << c.props;
        EXPECT_EQ(s->Value.get(), c.value) << c.props;
    }
}

TEST(SlideBarGeometryTest, EmptyRangesAndEmptyControlsDivideByNothing)
{
    SlideBarGeometry g;
    g.tw = 10;
    g.th = 20;
    g.min = g.max = 5;
    for (int W : {0, 1, 100})
        for (int H : {0, 1, 30})
            for (bool vert : {false, true}) {
                g.W = W;
                g.H = H;
                g.vert = vert;
                EXPECT_EQ(g.Scale(), 0.0);
                EXPECT_EQ(g.ValueAt(W / 2, H / 2, 5), 5);
                const TRect r = g.Thumb(5);
                EXPECT_GE(vert ? r.top : r.left, 0);
            }
    g.min = 0;
    g.max = 10;
    g.W = 0;
    g.H = 0;
    EXPECT_EQ(g.ValueAt(3, 3, 4), 4);   // no length: the position stays
    g.vert = true;
    EXPECT_EQ(g.ValueAt(3, 3, 4), 4);
    g.W = 100;
    g.H = 20;
    g.vert = false;
    // Halves round to even; the whole width is the travel; outside clamps.
    EXPECT_EQ(g.ValueAt(25, 0, 0), 2);
    EXPECT_EQ(g.ValueAt(35, 0, 0), 4);
    EXPECT_EQ(g.ValueAt(-50, 0, 0), 0);
    EXPECT_EQ(g.ValueAt(5000, 0, 0), 10);
    g.min = INT_MIN;
    g.max = INT_MAX;
    EXPECT_EQ(g.ValueAt(100, 0, 0), INT_MAX);
    EXPECT_EQ(g.Thumb(INT_MAX).right, 100);
}

// Against drawing every tick: the same pixel positions, the first tick of each, and
// the tick on Max, over seeded sizes, ranges and steps.
TEST(SlideBarGeometryTest, DrawnTicksAreThePixelsOfEveryTick)
{
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % mod;
    };
    for (int i = 0; i < 400; ++i) {
        SlideBarGeometry g;
        g.vert = next(2) == 1;
        g.W = int(next(300));
        g.H = int(next(300));
        g.tw = 10;
        g.th = 20;
        g.min = std::int64_t(next(2000)) - 1000;
        g.max = g.min + std::int64_t(next(3000));
        const std::int64_t step = 1 + std::int64_t(next(i % 2 ? 40 : 400));
        std::vector<std::pair<std::int64_t, int>> every, drawn;
        for (std::int64_t v = g.min, n = 0; v <= g.max; v += step, ++n)
            if (every.empty() || every.back().second != g.TickAt(v) || v == g.max)
                every.push_back({n, g.TickAt(v)});
        ForEachDrawnTick(g, step, [&](std::int64_t v, std::int64_t n) {
            EXPECT_EQ(v, g.min + n * step);
            drawn.push_back({n, g.TickAt(v)});
        });
        EXPECT_EQ(drawn, every) << "case " << i << " range " << g.Range() << " step " << step;
    }
}

TEST_F(SlideBarTest, PressOnAControlOfNoSizeLeavesThePosition)
{
    bar->Value = 3;
    bar->SetBounds(20, 20, 0, 30);
    Pump();
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(POINT{0, 0}));
    bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(POINT{5, 5}));
    bar->Perform(WM_LBUTTONUP, 0, PointToLParam(POINT{0, 0}));
    EXPECT_EQ(bar->Value.get(), 3);
    bar->SetBounds(20, 20, 30, 0);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(POINT{0, 0}));
    bar->Perform(WM_LBUTTONUP, 0, PointToLParam(POINT{0, 0}));
    EXPECT_EQ(bar->Value.get(), 3);
}

// The mouse and key table of docs/controls.md, row by row, on a horizontal bar of
// 120 x 30 (thumb 10 x 20, travel 110 px, 11 px per value) and a vertical one.
TEST_F(SlideBarTest, MouseRows)
{
    std::string log;
    bar->OnChange = [&](TObject*) { log += "C" + std::to_string(bar->Value.get()); };
    bar->OnMouseUpTwo = [&](TObject*, TMouseButton, TShiftState, int, int) { log += "U"; };
    bar->Value = 2;   // thumb at x 22..32
    log.clear();

    // Press on the thumb jumps to the value under the pointer (X / 120 of the range,
    // halves to even) and takes the focus.
    MoveTo(31, 15);
    Press();
    EXPECT_TRUE(bar->Focused());
    EXPECT_EQ(log, "C3");
    // Drag follows; out of the control and back it keeps following (captured).
    MoveTo(60, 15);
    EXPECT_EQ(bar->Value.get(), 5);
    MoveTo(500, 200);
    EXPECT_EQ(bar->Value.get(), 10);
    MoveTo(-40, 15);
    EXPECT_EQ(bar->Value.get(), 0);
    MoveTo(48, 15);
    EXPECT_EQ(bar->Value.get(), 4);
    // Release outside: the value under the release point, then OnMouseUpTwo.
    log.clear();
    MoveTo(300, 15);
    Release();
    EXPECT_EQ(bar->Value.get(), 10);
    EXPECT_EQ(log, "C10U");
    // After the release moves change nothing.
    MoveTo(10, 15);
    EXPECT_EQ(bar->Value.get(), 10);

    // Track clicks step by one toward the pointer on release.
    bar->Value = 5;
    log.clear();
    MoveTo(100, 15);
    Press();
    EXPECT_EQ(log, "");
    Release();
    EXPECT_EQ(log, "C6U");
    MoveTo(5, 15);
    Press();
    Release();
    EXPECT_EQ(bar->Value.get(), 5);
    // The right button presses but does not step; OnMouseUpTwo still comes.
    log.clear();
    driver->Press(3);
    Pump();
    driver->Release(3);
    Pump();
    EXPECT_EQ(log, "U");
    EXPECT_EQ(bar->Value.get(), 5);
}

TEST_F(SlideBarTest, MouseRowsWithoutJumpDisabledAndLostCapture)
{
    bar->JumpToMouse = false;
    bar->Value = 5;   // thumb at x 55..65
    MoveTo(64, 15);
    Press();
    EXPECT_EQ(bar->Value.get(), 5);   // the press alone does not move it
    MoveTo(72, 15);
    EXPECT_EQ(bar->Value.get(), 6);   // the first move does
    Release();
    EXPECT_EQ(bar->Value.get(), 6);

    // Lost capture ends the drag: later moves and the release leave the value.
    bar->JumpToMouse = true;
    MoveTo(70, 15);
    Press();
    EXPECT_EQ(bar->Value.get(), 6);
    ReleaseCapture();
    Pump();
    MoveTo(110, 15);
    EXPECT_EQ(bar->Value.get(), 6);

    // Disabled: no input reaches it.
    Release();
    const int before = bar->Value.get();
    bar->Enabled = false;
    MoveTo(10, 15);
    Press();
    Release();
    driver->PressKey(VK_HOME);
    Pump();
    EXPECT_EQ(bar->Value.get(), before);
}

TEST_F(SlideBarTest, VerticalTrackClicksStepTowardThePointer)
{
    bar->SetBounds(20, 20, 30, 120);
    Pump();
    bar->Value = 5;
    const TRect r = bar->ThumbRect();
    MoveTo(15, r.top - 10);
    Press();
    Release();
    EXPECT_EQ(bar->Value.get(), 6);
    MoveTo(15, 115);
    Press();
    Release();
    EXPECT_EQ(bar->Value.get(), 5);
}

TEST_F(SlideBarTest, KeyRows)
{
    bar->Min = 0;
    bar->Max = 100;
    bar->SetFocus();
    Pump();
    std::string order;
    bar->OnChange = [&](TObject*) { order += "C"; };
    bar->OnKeyDown = [&](TObject*, WORD&, TShiftState) { order += "K"; };
    struct Row {
        UINT vk;
        UINT mods;
        int from, to;
    };
    const Row rows[] = {
        {VK_PRIOR, 0, 50, 60},  {VK_PRIOR, 0, 95, 100}, {VK_NEXT, 0, 50, 40},
        {VK_NEXT, 0, 5, 0},     {VK_END, 0, 3, 100},    {VK_HOME, 0, 70, 0},
        {VK_LEFT, 0, 1, 0},     {VK_DOWN, 0, 0, 0},     {VK_UP, 0, 99, 100},
        {VK_RIGHT, 0, 100, 100}, {VK_RIGHT, user::ModShift, 7, 8}, {'A', 0, 7, 7},
    };
    for (const Row& r : rows) {
        bar->Value = r.from;
        order.clear();
        driver->PressKey(r.vk, r.mods);
        Pump();
        EXPECT_EQ(bar->Value.get(), r.to) << "key " << r.vk << " from " << r.from;
        EXPECT_EQ(order, std::string(r.mods ? "K" : "") + (r.from != r.to ? "CK" : "K")) << "key " << r.vk << " from " << r.from;
    }
    // The arrows stay with the bar instead of moving the focus.
    EXPECT_TRUE(bar->Focused());
}

TEST_F(SlideBarTest, FocusColoursTheTrackAndAutoFocusFollowsThePointer)
{
    bar->FocusColor = clRed;
    bar->NonFocusColor = clBlue;
    other->SetFocus();
    Pump();
    const TRect t = bar->Geometry().Track();
    EXPECT_EQ(Render(bar)->Canvas->Pixels[t.right - 2][t.top + 1], clBlue);
    bar->SetFocus();
    Pump();
    EXPECT_EQ(Render(bar)->Canvas->Pixels[t.right - 2][t.top + 1], clRed);

    other->SetFocus();
    bar->AutoFocus = true;
    int entered = 0, left = 0;
    bar->OnMouseEnter = [&](TObject*) { ++entered; };
    bar->OnMouseLeave = [&](TObject*) { ++left; };
    MoveTo(150, 40);
    MoveTo(5, 5);
    EXPECT_TRUE(bar->Focused());
    EXPECT_EQ(entered, 1);
    MoveTo(150, 40);
    EXPECT_EQ(left, 1);
}

}  // namespace

namespace {

// The sample form sets every published property away from its default; it reads, paints
// and writes back byte for byte.
TEST(SlideBarForm, SampleFormReadsPaintsAndWritesBackUnchanged)
{
    user::HeadlessDriver driver;
    const std::string path = std::string(VN_TEST_DATA_DIR) + "/forms/slidebar.vfm";
    const std::string text = ReadFormFileText(path);
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    auto* bar = dynamic_cast<TvSlideBar*>(form->FindComponent("Bar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Min.get(), 20);
    EXPECT_EQ(bar->Max.get(), 100);
    EXPECT_EQ(bar->Value.get(), 64);
    EXPECT_EQ(bar->CurrentLabel(), "");
    EXPECT_EQ(bar->Labels.get()->Count, 2);
    EXPECT_EQ(WriteComponentToText(form), text);
    // Showing (a resize included) leaves what the bar writes alone.
    const std::string barText = WriteComponentToText(bar);
    form->Show();
    driver.Pump();
    EXPECT_EQ(bar->Orientation.get(), orVertical);
    EXPECT_NE(RenderForm(form), nullptr);
    EXPECT_EQ(WriteComponentToText(bar), barText);
    root.reset();
    DoneApplication();
}

}  // namespace

namespace {

class SlideBarFaceTest : public facecheck::FaceTest {};

TEST_F(SlideBarFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvSlideBar>;
    using S = TvSlideBar;
    ExpectNoStaleFace<TvSlideBar>({
        C{"Min", [](TForm&, S& s) { s.Min = 2; }},
        C{"Max", [](TForm&, S& s) { s.Max = 20; }},
        C{"Value", [](TForm&, S& s) { s.Value = 7; }},
        C{"Orientation", [](TForm&, S& s) { s.Orientation = orVertical; }},
        C{"Style", [](TForm&, S& s) { s.Style = bsRaised; }},
        C{"Thickness", [](TForm&, S& s) { s.Thickness = 6; }},
        C{"ThumbStyle", [](TForm&, S& s) { s.ThumbStyle = tsSquare; }},
        C{"Color", [](TForm&, S& s) { s.Color = clRed; }},
        C{"SteelLook", [](TForm&, S& s) { s.SteelLook = true; }},
        C{"Ticks", [](TForm&, S& s) { s.Ticks = false; }},
        C{"TickWhere", [](TForm&, S& s) { s.TickWhere = ttsLeft; }},
        C{"TickSpace", [](TForm&, S& s) { s.TickSpace = 1; }},
        C{"TickSize", [](TForm&, S& s) { s.TickSize = 2; }},
        C{"StepPerTick", [](TForm&, S& s) { s.StepPerTick = 3; }},
        C{"NonFocusColor", [](TForm&, S& s) { s.NonFocusColor = clYellow; }},
        C{"focus", [](TForm&, S& s) { s.SetFocus(); }},
        C{"FocusColor while focused", [](TForm&, S& s) {
              s.SetFocus();
              s.FocusColor = clLime;
          }},
        C{"size", [](TForm&, S& s) { s.SetBounds(s.Left, s.Top, 140, 30); }},
        C{"parent colour", [](TForm& f, S&) { f.Color = clTeal; }},
    });
}

}  // namespace
