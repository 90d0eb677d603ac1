// The knob: reviewed pictures, the tick and mouse geometry, setters and their events,
// loading, and the mouse and key table driven through the headless backend.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/knob.h"
#include "tests/indicators/face_check.h"
#include "tests/panels/panel_test_util.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

class KnobTest : public PanelControlTest<TvKnob> {
protected:
    KnobTest() : PanelControlTest(TRect{20, 20, 77, 77}, TRect{300, 200, 345, 245}) {}
    // Records the events as C (change, with the value), m (minimum), M (maximum).
    std::string Log(std::string* log)
    {
        knob->OnChange = [this, log](TObject*) { *log += "C" + std::to_string(knob->Value.get()); };
        knob->OnMinimum = [log](TObject*) { *log += "m"; };
        knob->OnMaximum = [log](TObject*) { *log += "M"; };
        return {};
    }
    TvKnob*& knob = control;
};

// The looks: two colours, with reflections and ticks and without, at 45, 80 and 120;
// then the steel look, a wide pointer and the focus frame.
TEST_F(KnobTest, LooksMatchTheirImages)
{
    struct Case {
        const char* name;
        int size;
        KnobColorType colour;
        bool plain;   // no reflections, no ticks
        bool steel;
        int pointWidth;
        bool focused;
        int value;
    };
    const Case cases[] = {
        {"knob-silver-45", 45, kcSilver, false, false, 1, false, 0},
        {"knob-silver-80", 80, kcSilver, false, false, 1, false, 37},
        {"knob-silver-120", 120, kcSilver, false, false, 1, false, 100},
        {"knob-silver-plain-45", 45, kcSilver, true, false, 1, false, 63},
        {"knob-silver-plain-80", 80, kcSilver, true, false, 1, false, 50},
        {"knob-silver-plain-120", 120, kcSilver, true, false, 1, false, 12},
        {"knob-red-45", 45, kcRed, false, false, 1, false, 81},
        {"knob-red-80", 80, kcRed, false, false, 1, false, 19},
        {"knob-red-120", 120, kcRed, false, false, 1, false, 51},
        {"knob-red-plain-45", 45, kcRed, true, false, 1, false, 100},
        {"knob-red-plain-80", 80, kcRed, true, false, 1, false, 0},
        {"knob-red-plain-120", 120, kcRed, true, false, 1, false, 75},
        {"knob-yellow-steel-wide-focused-80", 80, kcYellow, false, true, 4, true, 66},
    };
    for (const Case& c : cases) {
        knob->SetBounds(20, 20, c.size, c.size);
        knob->KnobColor = c.colour;
        knob->HideReflex = c.plain;
        knob->Ticks = !c.plain;
        knob->SteelLook = c.steel;
        knob->PointWidth = KnobPointWidth(c.pointWidth);
        knob->Value = c.value;
        (c.focused ? knob : other)->SetFocus();
        Pump();
        ASSERT_EQ(knob->Width.get(), c.size);
        std::string why;
        EXPECT_TRUE(Matches(knob, c.name, &why)) << c.name << ": " << why;
    }
}

// Facts of one picture: the background is the parent's colour, the pointer starts at
// the centre in PointColor, the face shows inside, and the focus frame inverts (0, 0).
TEST_F(KnobTest, PictureFacts)
{
    form->Color = clTeal;
    knob->HideReflex = true;
    knob->Ticks = false;
    knob->KnobColor = kcGreen;
    knob->PointColor = clYellow;
    knob->Value = 50;   // straight up
    other->SetFocus();
    Pump();
    auto bmp = Render(knob);
    TCanvas* c = bmp->Canvas;
    EXPECT_EQ(c->Pixels[0][0], clTeal);
    EXPECT_EQ(c->Pixels[56][56], clTeal);
    for (int y = 20; y <= 28; ++y)
        EXPECT_EQ(c->Pixels[28][y], clYellow) << y;   // m - PointWidth - 8 = 19 up from 28
    EXPECT_EQ(c->Pixels[18][32], clGreen);
    EXPECT_EQ(c->Pixels[28][8], clBlack);               // the outline's top
    knob->SetFocus();
    Pump();
    bmp = Render(knob);
    EXPECT_NE(bmp->Canvas->Pixels[0][0], clTeal);
    EXPECT_EQ(bmp->Canvas->Pixels[1][0], clTeal);   // dotted: odd sums stay
}

TEST(KnobGeometry, PointerAnglesAndPercentages)
{
    // Min points 144 degrees left of the top, Max as far right, 50 straight up.
    EXPECT_EQ(KnobPoint(28, 50, 19).x, 28);
    EXPECT_EQ(KnobPoint(28, 50, 19).y, 9);
    const TPoint lo = KnobPoint(50, 0, 40), hi = KnobPoint(50, 100, 40);
    EXPECT_EQ(lo.x, 50 - 24);   // sin 144 degrees * 40 = 23.5
    EXPECT_EQ(lo.y, 50 + 32);   // cos 144 degrees * 40 = -32.4
    EXPECT_EQ(hi.x, 50 + 24);
    EXPECT_EQ(hi.y, 50 + 32);
    EXPECT_EQ(KnobPercent(5, 0, 10), 50);
    EXPECT_EQ(KnobPercent(7, 7, 7), 0);   // empty range: at Min
    EXPECT_EQ(KnobPercent(INT_MAX, INT_MIN, INT_MAX), 100);
    EXPECT_EQ(KnobPercent(0, INT_MIN, INT_MAX), 50);
    EXPECT_EQ(KnobPercent(-1, INT_MIN, INT_MAX), 49);
}

TEST(KnobGeometry, TicksSitOnMultiplesOfTheStepInsideTheRange)
{
    auto ticks = [](int min, int max, int step) {
        std::vector<int> p;
        ForEachKnobTick(min, max, step, [&](int pct) { p.push_back(pct); });
        return p;
    };
    // Min -50: -50, -40, ... 50 on a range of 100.
    EXPECT_EQ(ticks(-50, 50, 10), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // Min 5, Max 95: 10, 20, ..., 90, whatever Min is.
    EXPECT_EQ(ticks(5, 95, 10), (std::vector<int>{5, 16, 27, 38, 50, 61, 72, 83, 94}));
    EXPECT_EQ(ticks(-7, 7, 5), (std::vector<int>{14, 50, 85}));
    for (int step : {0, -1, -10, INT_MIN})
        EXPECT_TRUE(ticks(0, 100, step).empty()) << step;
    EXPECT_EQ(ticks(20, 20, 10), (std::vector<int>{0}));   // empty range on a multiple
    EXPECT_TRUE(ticks(21, 21, 10).empty());
    // A huge range paints its 101 positions, not two billion values.
    EXPECT_EQ(ticks(0, 2000000000, 1).size(), 101u);
    EXPECT_EQ(ticks(INT_MIN, INT_MAX, 1).size(), 101u);
    EXPECT_EQ(ticks(INT_MIN, INT_MAX, INT_MAX), (std::vector<int>{0, 50, 100}));
}

// Against looking at every multiple: the same percentages, each once, in order.
TEST(KnobGeometry, DrawnTicksAreThoseOfEveryMultiple)
{
    std::uint32_t seed = 4242;
    auto next = [&](std::uint32_t mod) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % mod;
    };
    for (int i = 0; i < 500; ++i) {
        const int min = int(next(4000)) - 2000;
        const int max = min + int(next(i % 3 ? 300 : 5000));
        const int step = 1 + int(next(i % 2 ? 20 : 700));
        std::vector<int> every, drawn;
        for (int v = min; v <= max; ++v)
            if (v % step == 0) {
                const int p = KnobPercent(v, min, max);
                if (every.empty() || every.back() != p)
                    every.push_back(p);
            }
        ForEachKnobTick(min, max, step, [&](int p) { drawn.push_back(p); });
        EXPECT_EQ(drawn, every) << min << ".." << max << " step " << step;
    }
}

// The mouse mapping: the press points (on a 57 pixel knob, centre 28) and their values.
TEST(KnobGeometry, MouseMappingTable)
{
    struct Row {
        const char* where;
        int x, y, min, max, value;
    };
    const Row rows[] = {
        {"straight up", 28, 10, 0, 100, 50},
        {"straight left", 10, 28, 0, 100, 19},
        {"straight right", 46, 28, 0, 100, 81},
        {"straight below", 28, 46, 0, 100, 100},
        {"lower left, 45 degrees", 10, 46, 0, 100, 3},
        {"upper left, 45 degrees", 10, 10, 0, 100, 34},
        {"upper right, 45 degrees", 46, 10, 0, 100, 66},
        {"lower right, 45 degrees", 46, 46, 0, 100, 97},
        {"just left of below: the gap goes to Min", 25, 46, 0, 100, 0},
        {"just right of below: to Max", 31, 46, 0, 100, 100},
        {"far outside, up", 28, -5000, 0, 100, 50},
        {"one pixel right of the centre", 29, 28, 0, 100, 81},
        {"scaled range", 10, 28, -1000, 1000, -620},
        {"full int range, up", 28, 10, INT_MIN, INT_MAX, 0},
        {"full int range, below", 28, 46, INT_MIN, INT_MAX, INT_MAX},
        {"full int range, gap", 25, 46, INT_MIN, INT_MAX, INT_MIN},
        {"empty range", 10, 10, 7, 7, 7},
        // The extended arithmetic of Trunc(range * (pct / 100) + Min) falls a hair
        // short at 53 and 59 percent.
        {"53 percent", 31, 9, 0, 100, 52},
        {"coordinates at the int limits", INT_MAX, INT_MIN, 0, 100, 66},
    };
    for (const Row& r : rows) {
        const std::optional<int> v = KnobValueAt(57, 57, r.min, r.max, r.x, r.y);
        ASSERT_TRUE(v.has_value()) << r.where;
        EXPECT_EQ(*v, r.value) << r.where;
    }
    // The exact centre and a control without area select nothing.
    EXPECT_FALSE(KnobValueAt(57, 57, 0, 100, 28, 28));
    EXPECT_FALSE(KnobValueAt(0, 57, 0, 100, 0, 0));
    EXPECT_FALSE(KnobValueAt(57, 0, 0, 100, 10, 10));
    EXPECT_FALSE(KnobValueAt(0, 0, 0, 100, 5, 5));
}

TEST_F(KnobTest, SideIsSquareAndClamped)
{
    knob->Width = 200;
    EXPECT_EQ(knob->Width.get(), 120);
    EXPECT_EQ(knob->Height.get(), 120);
    knob->Height = 30;
    EXPECT_EQ(knob->Width.get(), 45);
    EXPECT_EQ(knob->Height.get(), 45);
    knob->SetBounds(20, 20, 57, 57);
    knob->SetBounds(20, 20, 57, 80);   // a drag of the bottom edge
    EXPECT_EQ(knob->Width.get(), 80);
    EXPECT_EQ(knob->Height.get(), 80);
    knob->SetheightWidth(100);
    EXPECT_EQ(knob->BoundsRect.get().right, 120);
    // The hit region follows: a press at (95, 50) lands on a 100 pixel face only.
    EXPECT_TRUE(PtInRegion(knob->HitRegion(), 90, 50));
    knob->SetheightWidth(60);
    EXPECT_FALSE(PtInRegion(knob->HitRegion(), 90, 50));
    EXPECT_TRUE(PtInRegion(knob->HitRegion(), 51, 30));
    EXPECT_FALSE(PtInRegion(knob->HitRegion(), 52, 30));
}

// The events of every set, in order: OnChange always, then OnMinimum and OnMaximum when
// the requested value is a limit.
TEST_F(KnobTest, SettersRaiseTheirEventsInOrder)
{
    std::string log;
    Log(&log);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* events;
        int min, max, value;
    };
    const Step steps[] = {
        {"above Max: clamped, no OnMaximum", [&] { knob->Value = 150; }, "C100", 0, 100, 100},
        {"Max itself", [&] { knob->Value = 100; }, "C100M", 0, 100, 100},
        {"the same again", [&] { knob->Value = 100; }, "C100M", 0, 100, 100},
        {"inside", [&] { knob->Value = 40; }, "C40", 0, 100, 40},
        {"Min", [&] { knob->Value = 0; }, "C0m", 0, 100, 0},
        {"below Min", [&] { knob->Value = -5; }, "C0", 0, 100, 0},
        {"Max below Value", [&] { knob->Value = 60; knob->Max = 50; }, "C60C50", 0, 50, 50},
        {"Min above Max becomes Max", [&] { knob->Min = 70; }, "C50mM", 50, 50, 50},
        {"an empty range raises both", [&] { knob->Value = 50; }, "C50mM", 50, 50, 50},
        {"Min back down: Value re-applied", [&] { knob->Min = -10; }, "C50M", -10, 50, 50},
        {"Min equal to Value", [&] { knob->Max = 100; knob->Value = 20; knob->Min = 20; },
         "C50C20C20m", 20, 100, 20},
    };
    for (const Step& s : steps) {
        log.clear();
        s.act();
        EXPECT_EQ(log, s.events) << s.what;
        EXPECT_EQ(knob->Min.get(), s.min) << s.what;
        EXPECT_EQ(knob->Max.get(), s.max) << s.what;
        EXPECT_EQ(knob->Value.get(), s.value) << s.what;
    }
    // The plain setters ignore nothing but what the rules say.
    int paints = 0;
    knob->OnPaint = [&](TObject*) { ++paints; };
    knob->PointWidth = 3;
    EXPECT_EQ(paints, 1);   // repainted at once
    knob->SetPointWidth(9);
    EXPECT_EQ(knob->PointWidth.get(), 5);
    EXPECT_THROW(SetPropText(knob, "PointWidth", "0"), EPropertyError);
    knob->KnobColor = kcCyan;
    EXPECT_EQ(knob->Colors().face, clTeal);
    EXPECT_EQ(knob->Colors().shadow, TColor(0x404000));
}

TEST_F(KnobTest, StoredRangeSurvivesLoading)
{
    struct Case {
        const char* props;
        int min, max, value;
    };
    const Case cases[] = {
        {"Min = 120\n  Max = 200\n  Value = 150\n", 120, 200, 150},
        {"Max = 500\n  Value = 400\n", 0, 500, 400},
        {"Min = 9\n  Max = 4\n  Value = 3\n", 9, 9, 9},
        {"Min = -2147483648\n  Max = 2147483647\n  Value = -2147483648\n", INT_MIN, INT_MAX,
         INT_MIN},
        {"Value = 999\n", 0, 100, 100},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TComponent> r(
            ReadComponentFromText(std::string("object Knob1: TvKnob\n  ") + c.props + "end\n"));
        auto* k = dynamic_cast<TvKnob*>(r.get());
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Min.get(), c.min) << c.props;
        EXPECT_EQ(k->Max.get(), c.max) << c.props;
        EXPECT_EQ(k->Value.get(), c.value) << c.props;
        EXPECT_NE(k->HitRegion(), nullptr) << c.props;
    }
}

// The mouse and key table of docs/controls.md, row by row, on the 57 pixel knob.
TEST_F(KnobTest, MouseRows)
{
    std::string log;
    Log(&log);
    // A press outside the ellipse but inside the control: focus only.
    MoveTo(3, 3);
    Press();
    EXPECT_TRUE(knob->Focused());
    EXPECT_FALSE(knob->Dragging());
    EXPECT_EQ(log, "");
    MoveTo(28, 12);   // a move with the button held does not start a drag
    EXPECT_EQ(log, "");
    Release();
    EXPECT_EQ(log, "");

    // A press on the face sets the value under it; the drag follows around the centre.
    other->SetFocus();
    MoveTo(12, 28);
    Press();
    EXPECT_TRUE(knob->Focused());
    EXPECT_EQ(log, "C19");
    MoveTo(28, 12);
    EXPECT_EQ(knob->Value.get(), 50);
    // Out of the control and back: captured, it keeps following the angle.
    MoveTo(300, 28);
    EXPECT_EQ(knob->Value.get(), 81);
    MoveTo(-200, 256);
    EXPECT_EQ(knob->Value.get(), 3);
    MoveTo(44, 44);
    EXPECT_EQ(knob->Value.get(), 97);
    // Across the centre: the value stays.
    log.clear();
    MoveTo(28, 28);
    EXPECT_EQ(log, "");
    // Release outside: the value under the release point, then the drag is over.
    MoveTo(28, 400);
    log.clear();
    Release();
    EXPECT_EQ(log, "C100M");
    EXPECT_FALSE(knob->Dragging());
    MoveTo(12, 28);
    EXPECT_EQ(knob->Value.get(), 100);

    // The right button sets the value too; its release does not end the drag, but
    // without the left button held the moves do nothing.
    log.clear();
    Press(3);
    EXPECT_EQ(log, "C19");
    Release(3);
    EXPECT_TRUE(knob->Dragging());
    MoveTo(28, 12);
    EXPECT_EQ(knob->Value.get(), 19);
    // The exact centre sets nothing.
    log.clear();
    MoveTo(28, 28);
    Press();
    EXPECT_EQ(log, "");
    EXPECT_TRUE(knob->Dragging());
    MoveTo(46, 28);
    EXPECT_EQ(log, "C81");
    Release();
}

TEST_F(KnobTest, CaptureLostDisabledAndUnplacedKnobs)
{
    MoveTo(12, 28);
    Press();
    EXPECT_EQ(knob->Value.get(), 19);
    ReleaseCapture();
    Pump();
    EXPECT_FALSE(knob->Dragging());
    MoveTo(28, 12);
    EXPECT_EQ(knob->Value.get(), 19);
    Release();
    EXPECT_EQ(knob->Value.get(), 19);

    knob->Enabled = false;
    MoveTo(46, 28);
    Press();
    Release();
    Key(VK_END);
    EXPECT_EQ(knob->Value.get(), 19);
    knob->Enabled = true;

    // Sized before it had a parent, a knob has no hit region yet: presses only focus.
    auto* late = new TvKnob(form);
    late->SetBounds(200, 20, 57, 57);
    late->Parent = form;
    Pump();
    EXPECT_EQ(late->HitRegion(), nullptr);
    driver->MoveTo(form->Handle, 0, 0);
    const POINT p = late->ClientToScreen(POINT{12, 28});
    driver->MoveTo(p.x, p.y);
    Press();
    Release();
    EXPECT_TRUE(late->Focused());
    EXPECT_EQ(late->Value.get(), 0);
}

TEST_F(KnobTest, KeyRows)
{
    knob->SetFocus();
    Pump();
    std::string log;
    Log(&log);
    knob->OnKeyDown = [&](TObject*, WORD&, TShiftState) { log += "K"; };
    knob->OnKeyUp = [&](TObject*, WORD&, TShiftState) { log += "U"; };
    struct Row {
        UINT vk;
        UINT mods;
        int from;
        const char* events;
    };
    const Row rows[] = {
        {VK_PRIOR, 0, 50, "C60U"},   {VK_PRIOR, 0, 95, "C100MU"}, {VK_PRIOR, 0, 100, "C100MU"},
        {VK_NEXT, 0, 50, "C40U"},    {VK_NEXT, 0, 5, "C0mU"},     {VK_END, 0, 3, "C100MU"},
        {VK_END, 0, 100, "C100MU"},  {VK_HOME, 0, 70, "C0mU"},    {VK_LEFT, 0, 1, "C0mU"},
        {VK_DOWN, 0, 0, "U"},        {VK_UP, 0, 99, "C100MU"},    {VK_RIGHT, 0, 100, "U"},
        {VK_RIGHT, user::ModShift, 7, "C8UU"}, {'A', 0, 7, "U"},
    };
    for (const Row& r : rows) {
        knob->Value = r.from;
        log.clear();
        Key(r.vk, r.mods);
        EXPECT_EQ(log, r.events) << "key " << r.vk << " from " << r.from;
    }
    EXPECT_TRUE(knob->Focused());   // the arrows stay with the knob
    // Page steps are a tenth of the range, at least 1.
    knob->Max = 5;
    knob->Value = 2;
    Key(VK_PRIOR);
    EXPECT_EQ(knob->Value.get(), 3);
    knob->Min = INT_MIN;
    knob->Max = INT_MAX;
    knob->Value = INT_MAX - 3;
    Key(VK_PRIOR);
    EXPECT_EQ(knob->Value.get(), INT_MAX);
    Key(VK_NEXT);
    EXPECT_EQ(knob->Value.get(), INT_MAX - 429496729);
}

TEST_F(KnobTest, FocusRepaintsAndAutoFocusFollowsThePointer)
{
    int paints = 0;
    knob->OnPaint = [&](TObject*) { ++paints; };
    knob->SetFocus();
    Pump();
    EXPECT_GE(paints, 1);
    paints = 0;
    other->SetFocus();
    Pump();
    EXPECT_GE(paints, 1);

    knob->AutoFocus = true;
    int entered = 0, left = 0;
    knob->OnMouseEnter = [&](TObject*) { ++entered; };
    knob->OnMouseLeave = [&](TObject*) { ++left; };
    MoveTo(150, 150);
    MoveTo(5, 5);
    EXPECT_TRUE(knob->Focused());
    EXPECT_EQ(entered, 1);
    MoveTo(150, 150);
    EXPECT_EQ(left, 1);
}

// The sample form sets every published property away from its default; it reads,
// paints and writes back byte for byte.
TEST(KnobForm, SampleFormReadsPaintsAndWritesBackUnchanged)
{
    user::HeadlessDriver driver;
    const std::string path = std::string(VN_TEST_DATA_DIR) + "/forms/knob.vfm";
    const std::string text = ReadFormFileText(path);
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    auto* k = dynamic_cast<TvKnob*>(form->FindComponent("Knob1"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Min.get(), -50);
    EXPECT_EQ(k->Max.get(), 150);
    EXPECT_EQ(k->Value.get(), 75);
    EXPECT_EQ(k->Width.get(), 80);
    EXPECT_EQ(k->Colors().face, clNavy);
    EXPECT_EQ(WriteComponentToText(form), text);
    // Showing and painting leave what the knob writes alone.
    const std::string knobText = WriteComponentToText(k);
    form->Show();
    driver.Pump();
    EXPECT_NE(RenderForm(form), nullptr);
    EXPECT_EQ(WriteComponentToText(k), knobText);
    root.reset();
    DoneApplication();
}

}  // namespace

namespace {

class KnobFaceTest : public facecheck::FaceTest {};

TEST_F(KnobFaceTest, EveryChangeOfThePictureRepaintsTheKeptDisc)
{
    using C = facecheck::Change<TvKnob>;
    ExpectNoStaleFace<TvKnob>({
        C{"Value odd", [](TForm&, TvKnob& k) { k.Value = 37; }},
        C{"Value even", [](TForm&, TvKnob& k) { k.Value = 60; }},
        C{"Min", [](TForm&, TvKnob& k) { k.Min = -50; }},
        C{"Max", [](TForm&, TvKnob& k) { k.Max = 40; }},
        C{"Ticks", [](TForm&, TvKnob& k) { k.Ticks = false; }},
        C{"TickColor", [](TForm&, TvKnob& k) { k.TickColor = clRed; }},
        C{"StepPerTick", [](TForm&, TvKnob& k) { k.StepPerTick = 25; }},
        C{"PointColor", [](TForm&, TvKnob& k) { k.PointColor = clBlue; }},
        C{"PointWidth", [](TForm&, TvKnob& k) { k.PointWidth = 3; }},
        C{"KnobColor", [](TForm&, TvKnob& k) { k.KnobColor = kcGreen; }},
        C{"HideReflex", [](TForm&, TvKnob& k) { k.HideReflex = true; }},
        C{"SteelLook", [](TForm&, TvKnob& k) { k.SteelLook = true; }},
        C{"Color", [](TForm&, TvKnob& k) { k.Color = clMaroon; }},
        C{"parent colour", [](TForm& f, TvKnob& k) {
              k.ParentColor = true;
              f.Color = clTeal;
          }},
        C{"focus", [](TForm&, TvKnob& k) { k.SetFocus(); }},
        C{"size", [](TForm&, TvKnob& k) { k.SetBounds(k.Left, k.Top, 90, 90); }},
    }, [](TvKnob& k) { k.Value = 20; });
}

}  // namespace
