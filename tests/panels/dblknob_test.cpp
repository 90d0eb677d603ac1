// The double and triple knobs: reviewed pictures, which knob a press and a key reach,
// the order of the events when the range moves, loading, and the sample form.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/dblknob.h"
#include "tests/indicators/face_check.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// The fixture puts a double and a triple knob on one shown form and drives them with synthetic
// mouse and key input. The driver comes first because the form and its input depend on it. Input
// is queued, so the helpers call Pump after it, and only then can a test read values, focus or the
// event log. The tests check three things: the pictures, the knob that a press or key reaches, and
// the events that a setter raises. The knobs hang on the form and the form on Application, so
// DoneApplication has to run while the driver still exists.
class DblKnobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        dbl = new TvDblKnob(form);
        dbl->Parent = form;
        // The double knob covers x 20 to 94 and the triple one starts at 120, so at this size a
        // press meant for one cannot land on the other.
        dbl->SetBounds(20, 20, 75, 75);
        trip = new TvTripKnob(form);
        trip->Parent = form;
        trip->SetBounds(120, 20, 75, 75);
        Pump();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    std::unique_ptr<TBitmap> Render(TvKnob* k)
    {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(k->Width, k->Height);
        // A device context in WPARAM makes the control paint into it instead of into its window,
        // so the picture does not depend on what covers the knob on the screen.
        k->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    void MoveTo(TControl* c, int x, int y)
    {
        // The driver takes screen positions while the tests think in the control's own pixels.
        // Points outside the control are valid too; the drag tests use (400, 37) on a 75 pixel
        // knob.
        const POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    void Click(TControl* c, int x, int y, int button = 1)
    {
        MoveTo(c, x, y);
        driver->Press(button);
        Pump();
        driver->Release(button);
        Pump();
    }
    void Key(UINT vk, UINT mods = 0)
    {
        // Modifiers reach the knob as key presses of their own ahead of vk. That is why the steps
        // with Shift or Ctrl in KeysAreRoutedByTheShiftState expect two changes for one call.
        driver->PressKey(vk, mods);
        Pump();
    }
    // Logs every event of a knob: C1, C2, C3 the change with the three values as
    // "C(v,v2,v3)" reduced to the knob numbers that are told, m/M with their knob.
    void Log(TvTripKnob* k, std::string* log)
    {
        // The three values are read while the event runs, so an entry shows the state at that
        // moment, including values that a range change has not reached yet. The handlers keep both
        // pointers, so the string has to live as long as events are raised.
        k->OnChange = [k, log](TObject*) {
            *log += "C" + std::to_string(k->Value.get()) + "," + std::to_string(k->Value2.get()) +
                    "," + std::to_string(k->Value3.get()) + " ";
        };
        k->OnMinimum = [log](TObject*) { *log += "m1 "; };
        k->OnMaximum = [log](TObject*) { *log += "M1 "; };
        k->OnMinimum2 = [log](TObject*) { *log += "m2 "; };
        k->OnMaximum2 = [log](TObject*) { *log += "M2 "; };
        k->OnMinimum3 = [log](TObject*) { *log += "m3 "; };
        k->OnMaximum3 = [log](TObject*) { *log += "M3 "; };
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvDblKnob* dbl = nullptr;
    TvTripKnob* trip = nullptr;
};

TEST_F(DblKnobTest, LooksMatchTheirImages)
{
    struct Case {
        const char* name;
        bool triple;
        int size;
        KnobColorType colour;
        bool plain;
    };
    const Case cases[] = {
        {"dblknob-silver-75", false, 75, kcSilver, false},
        {"dblknob-blue-120", false, 120, kcBlue, false},
        {"dblknob-green-plain-45", false, 45, kcGreen, true},
        {"tripknob-silver-75", true, 75, kcSilver, false},
        {"tripknob-red-120", true, 120, kcRed, false},
        {"tripknob-white-plain-90", true, 90, kcWhite, true},
    };
    for (const Case& c : cases) {
        // TvTripKnob derives from TvDblKnob, so one pointer serves both kinds; only Value3 and
        // PointColor3 need the triple type.
        TvDblKnob* k = c.triple ? trip : dbl;
        // The same two knobs serve all the cases, so a property that varies has to be set in each
        // one or it would carry over. At 120 pixels the double knob overlaps the triple one at x
        // 120, which does no harm because Render uses its own bitmap.
        k->SetBounds(k->Left, 20, c.size, c.size);
        k->KnobColor = c.colour;
        k->HideReflex = c.plain;
        k->Ticks = !c.plain;
        k->Value = 70;
        k->Value2 = 25;
        k->PointColor2 = clBlue;
        if (c.triple) {
            trip->Value3 = 50;
            trip->PointColor3 = clLime;
        }
        Pump();
        auto bmp = Render(k);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                           std::string(VN_GOLDEN_DIR) + "/panels/" + c.name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << c.name << ": " << why;
    }
}

// At the default 75 pixels: m = 37, Width div 8 = 9; the inner knob's pointer reaches
// radius 28 - PointWidth - 8, the third one's 19 - PointWidth - 8, and each inner knob
// covers the pointers under it.
TEST_F(DblKnobTest, InnerPointersAndDiscsFollowTheRings)
{
    // Reflections and ticks would put other colours into the sampled column; without them it holds
    // just pointers, outlines and faces.
    trip->HideReflex = true;
    trip->Ticks = false;
    trip->PointColor = clYellow;
    trip->PointColor2 = clBlue;
    trip->PointColor3 = clLime;
    trip->Value = 50;   // all three straight up
    trip->Value2 = 50;
    trip->Value3 = 50;
    auto bmp = Render(trip);
    TCanvas* c = bmp->Canvas;
    // Column 37 runs through the centre, and with all pointers upright a pixel y lies at radius 37
    // - y. So y = 10 is radius 27, the outermost painted pixel of a pointer that ends at 28.
    auto at = [&](int y) { return TColor(c->Pixels[37][y]); };
    EXPECT_EQ(at(9), clSilver);    // outer pointer: radius 37 - 1 - 8 = 28, end not painted
    EXPECT_EQ(at(10), clYellow);
    EXPECT_EQ(at(16), clYellow);
    EXPECT_EQ(at(17), clBlack);    // knob 2's outline covers the rest of it
    EXPECT_EQ(at(18), clSilver);   // radius 19 from the centre: the pointer's end, not painted
    // Knob 2's pointer ends at radius 28 - 1 - 8 = 19, which is y = 18 and stays unpainted. Blue
    // therefore starts at 19 and runs until knob 3's outline at 26.
    for (int y = 19; y <= 25; ++y)
        EXPECT_EQ(at(y), clBlue) << y;
    EXPECT_EQ(at(26), clBlack);    // knob 3
    EXPECT_EQ(at(27), clSilver);
    // Knob 3's pointer ends at radius 19 - 1 - 8 = 10, so y = 27 still shows the face. Nothing
    // lies on top of this knob, so its pointer is visible down to the centre.
    for (int y = 28; y <= 37; ++y)
        EXPECT_EQ(at(y), clLime) << y;
    EXPECT_EQ(trip->KnobRegion(3) != nullptr, true);
    // The regions begin where the outlines are drawn: radius 11 gives 37 - 11 = 26 for knob 3, and
    // radius 20 gives 17 for knob 2. A press and the picture must agree on these edges.
    EXPECT_TRUE(PtInRegion(trip->KnobRegion(3), 26, 37));
    EXPECT_FALSE(PtInRegion(trip->KnobRegion(3), 25, 37));
    EXPECT_TRUE(PtInRegion(trip->KnobRegion(2), 17, 37));
    EXPECT_FALSE(PtInRegion(trip->KnobRegion(2), 16, 37));
    // Asking a double knob for a third region is allowed and yields null.
    EXPECT_EQ(dbl->KnobRegion(3), nullptr);
}

// Which knob a press reaches: the innermost region that holds it.
TEST_F(DblKnobTest, PressesBelongToTheInnermostKnobUnderThem)
{
    struct Row {
        const char* where;
        bool triple;
        int x, y;
        int knob;   // 0: none
        int v1, v2, v3;
    };
    // Values follow from the angle alone, not from the distance. The scale spans 288 degrees, 144
    // to each side of the top, so straight left is (144 - 90) / 288 = 18.75 percent, giving 19,
    // and straight right is 81.25, giving 81. A point 3 pixels right of the centre is enough for
    // that.
    const Row rows[] = {
        {"outer ring", true, 37, 12, 1, 50, 0, 0},
        {"second ring", true, 37, 20, 2, 0, 50, 0},
        {"inner knob", true, 40, 37, 3, 0, 0, 81},
        {"exact centre: knob 3 holds it, nothing set", true, 37, 37, 3, 0, 0, 0},
        {"corner, outside the face", true, 2, 2, 0, 0, 0, 0},
        {"double: outer ring", false, 12, 37, 1, 19, 0, 0},
        {"double: inner knob", false, 40, 37, 2, 0, 81, 0},
    };
    for (const Row& r : rows) {
        // The cast gives both list elements one type, which the braced list needs. Both knobs
        // return to 0 before each row, so a value set on the wrong ring shows up as a difference.
        for (TvDblKnob* k : {static_cast<TvDblKnob*>(trip), dbl}) {
            k->Value = 0;
            k->Value2 = 0;
        }
        trip->Value3 = 0;
        TvDblKnob* k = r.triple ? static_cast<TvDblKnob*>(trip) : dbl;
        MoveTo(k, r.x, r.y);
        // Press and release are pumped separately because DraggedKnob is nonzero only between
        // them.
        driver->Press(1);
        Pump();
        EXPECT_EQ(k->DraggedKnob(), r.knob) << r.where;
        // This holds for the corner row as well: a press that reaches no knob still moves the
        // focus.
        EXPECT_TRUE(k->Focused()) << r.where;
        driver->Release(1);
        Pump();
        EXPECT_EQ(k->DraggedKnob(), 0) << r.where;
        EXPECT_EQ(k->Value.get(), r.v1) << r.where;
        EXPECT_EQ(k->Value2.get(), r.v2) << r.where;
        // The double rows carry a 0 in v3 that is not checked, as that control has no third value.
        if (r.triple) {
            EXPECT_EQ(trip->Value3.get(), r.v3) << r.where;
        }
    }
}

TEST_F(DblKnobTest, DragsFollowTheirKnobUntilTheLeftRelease)
{
    std::string log;
    Log(trip, &log);
    // A press on the second ring drags Value2 around the centre, also outside.
    MoveTo(trip, 37, 20);
    driver->Press(1);
    Pump();
    // This point lies on the outer ring, since knob 2 begins at x = 17, yet Value stays 0 and
    // Value2 becomes 19. The knob is chosen by the press, not by what the pointer crosses later.
    MoveTo(trip, 12, 37);
    MoveTo(trip, 400, 37);
    EXPECT_EQ(log, "C0,50,0 C0,19,0 C0,81,0 ");
    log.clear();
    // Straight below the centre maps to Max. The move sets 100 and the release sets it again from
    // the same point, hence the two equal pairs in the log.
    MoveTo(trip, 37, 300);
    driver->Release(1);
    Pump();
    EXPECT_EQ(log, "C0,100,0 M2 C0,100,0 M2 ");
    MoveTo(trip, 37, 12);
    EXPECT_EQ(trip->Value2.get(), 100);
    // The right button sets too; its release keeps the drag, but moves need the left.
    log.clear();
    MoveTo(trip, 40, 37);
    driver->Press(3);
    Pump();
    driver->Release(3);
    Pump();
    EXPECT_EQ(trip->DraggedKnob(), 3);
    // The drag is still open, but without the left button this move must not turn 81 into 19.
    MoveTo(trip, 12, 37);
    EXPECT_EQ(log, "C0,100,81 ");
    // A lost capture ends the drag.
    MoveTo(trip, 37, 12);
    // A new press replaces the drag left over from the right button, so knob 1 is now the dragged
    // one.
    driver->Press(1);
    Pump();
    EXPECT_EQ(trip->DraggedKnob(), 1);
    ReleaseCapture();
    Pump();
    EXPECT_EQ(trip->DraggedKnob(), 0);
    // Had the drag survived the lost capture, this move or the release would have set 19 instead
    // of leaving 50.
    MoveTo(trip, 12, 37);
    driver->Release(1);
    Pump();
    EXPECT_EQ(trip->Value.get(), 50);
}

// Which knob each key reaches under each shift state, and that every key press sets
// the chosen knob again.
TEST_F(DblKnobTest, KeysAreRoutedByTheShiftState)
{
    struct Row {
        bool triple;
        UINT mods;
        int knob;
    };
    // Shift wins over Ctrl, so both together reach knob 2. Ctrl alone reaches knob 3 where there
    // is one and falls back to knob 1 on the double knob; Alt changes nothing.
    const Row rows[] = {
        {false, 0, 1}, {false, user::ModShift, 2}, {false, user::ModCtrl, 1},
        {false, user::ModShift | user::ModCtrl, 2},
        {true, 0, 1},  {true, user::ModShift, 2},  {true, user::ModCtrl, 3},
        {true, user::ModShift | user::ModCtrl, 2}, {true, user::ModAlt, 1},
    };
    for (const Row& r : rows) {
        TvDblKnob* k = r.triple ? static_cast<TvDblKnob*>(trip) : dbl;
        k->SetFocus();
        Pump();
        // 40 is away from both limits, and the press of the modifier itself merely sets 40 again.
        // So exactly one value may end at 41.
        k->Value = 40;
        k->Value2 = 40;
        trip->Value3 = 40;
        Key(VK_RIGHT, r.mods);
        EXPECT_EQ(k->Value.get(), r.knob == 1 ? 41 : 40) << r.triple << " mods " << r.mods;
        EXPECT_EQ(k->Value2.get(), r.knob == 2 ? 41 : 40) << r.triple << " mods " << r.mods;
        if (r.triple) {
            EXPECT_EQ(trip->Value3.get(), r.knob == 3 ? 41 : 40) << "mods " << r.mods;
        }
    }

    trip->SetFocus();
    Pump();
    std::string log;
    Log(trip, &log);
    // Value starts at Max and Value2 at Min, so setting them again without a change is visible in
    // the log as M1 or m2.
    trip->Value = 100;
    trip->Value2 = 0;
    trip->Value3 = 7;
    struct Step {
        UINT vk, mods;
        const char* events;
    };
    // The steps build on each other, so their order matters. For example, Ctrl with VK_PRIOR first
    // tells the unchanged 7, then adds a tenth of the range for 17, and the next step starts from
    // there. 'A' moves nothing but still sets the chosen knob.
    const Step steps[] = {
        {VK_SHIFT, 0, "C100,0,7 m2 "},                 // Shift alone: told, unchanged
        {VK_RIGHT, user::ModShift, "C100,0,7 m2 C100,1,7 "},
        {VK_RIGHT, 0, "C100,1,7 M1 "},                 // an arrow at the limit is told too
        {VK_PRIOR, user::ModCtrl, "C100,1,7 C100,1,17 "},
        {VK_END, user::ModCtrl, "C100,1,17 C100,1,100 M3 "},
        {VK_HOME, user::ModShift, "C100,1,100 C100,0,100 m2 "},
        {VK_NEXT, 0, "C90,0,100 "},
        {'A', user::ModCtrl, "C90,0,100 M3 C90,0,100 M3 "},
    };
    for (const Step& s : steps) {
        log.clear();
        Key(s.vk, s.mods);
        EXPECT_EQ(log, s.events) << "key " << s.vk << " mods " << s.mods;
    }
}

// The range re-clamps every value in order, each through its own setter: Value, then
// Value2, then Value3; the requested values are the old ones, so no limit events.
TEST_F(DblKnobTest, RangeChangesReclampEveryValueInOrder)
{
    std::string log;
    Log(trip, &log);
    trip->Value = 30;
    trip->Value2 = 80;
    trip->Value3 = 90;
    log.clear();
    // Value is already inside the range and is told all the same. The first entry still shows 80
    // and 90 because the other two setters have not run yet.
    trip->Max = 50;
    EXPECT_EQ(log, "C30,80,90 C30,50,90 C30,50,50 ");
    log.clear();
    // Value asked for 30 and is lifted to 40, so it raises no minimum. Value2 and Value3 ask for
    // 50, which is exactly Max, so theirs do raise the maximum.
    trip->Min = 40;
    EXPECT_EQ(log, "C40,50,50 C40,50,50 M2 C40,50,50 M3 ");
    log.clear();
    trip->Min = 50;   // every value is the new Min and Max; Value asked for 40
    EXPECT_EQ(log, "C50,50,50 C50,50,50 m2 M2 C50,50,50 m3 M3 ");

    std::string dlog;
    dbl->OnChange = [&](TObject*) { dlog += "C" + std::to_string(dbl->Value2.get()) + " "; };
    dbl->OnMaximum2 = [&](TObject*) { dlog += "M2 "; };
    dbl->Value2 = 90;
    dlog.clear();
    // The first entry comes from Value's turn, when Value2 is still 90; the second from Value2 cut
    // to 60. No M2 follows, because 90 was asked for and not the limit.
    dbl->Max = 60;
    EXPECT_EQ(dlog, "C90 C60 ");
    // Asking for the limit itself raises M2 even though the value stays the same. The log was not
    // cleared, so the new entries follow the earlier ones.
    dbl->Value2 = 60;
    EXPECT_EQ(dlog, "C90 C60 C60 M2 ");
}

TEST_F(DblKnobTest, StoredValuesSurviveLoading)
{
    // Min = 200 arrives while Max is still the default 100. Clamping during the read would spoil
    // the values, so the range has to be applied once everything is in; only 900 is then cut, to
    // 300.
    std::unique_ptr<TComponent> r(ReadComponentFromText(
        "object T: TvTripKnob\n  Min = 200\n  Max = 300\n  Value = 250\n  Value2 = 260\n"
        "  Value3 = 900\nend\n"));
    auto* k = dynamic_cast<TvTripKnob*>(r.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Width.get(), 75);
    EXPECT_EQ(k->Value.get(), 250);
    EXPECT_EQ(k->Value2.get(), 260);
    EXPECT_EQ(k->Value3.get(), 300);
    // The knob has no parent here, yet its regions must exist after loading, or presses would find
    // no knob.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(k->KnobRegion(i), nullptr) << i;
    std::unique_ptr<TComponent> d(
        ReadComponentFromText("object D: TvDblKnob\n  Value2 = -5\nend\n"));
    EXPECT_EQ(static_cast<TvDblKnob*>(d.get())->Value2.get(), 0);
}

TEST(DblKnobForm, SampleFormReadsPaintsAndWritesBackUnchanged)
{
    // Declared first, the driver is destroyed last, after the form and the application are gone.
    user::HeadlessDriver driver;
    const std::string text = ReadFormFileText(std::string(VN_TEST_DATA_DIR) + "/forms/dblknob.vfm");
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    auto* t = dynamic_cast<TvTripKnob*>(form->FindComponent("Trip1"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Value2.get(), -40);
    EXPECT_EQ(t->Value3.get(), 90);
    // The whole form is compared before it is shown; afterwards just the knob's text is, to prove
    // that painting leaves its stored properties alone.
    EXPECT_EQ(WriteComponentToText(form), text);
    const std::string knobText = WriteComponentToText(t);
    form->Show();
    driver.Pump();
    EXPECT_NE(RenderForm(form), nullptr);
    EXPECT_EQ(WriteComponentToText(t), knobText);
    // The form has no owner, so it is freed here, before the application ends. The pointers form
    // and t are dead from this point on.
    root.reset();
    DoneApplication();
}

}  // namespace

namespace {

class TripKnobFaceTest : public facecheck::FaceTest {};

TEST_F(TripKnobFaceTest, EveryChangeOfThePictureRepaintsTheKeptDiscs)
{
    using C = facecheck::Change<TvTripKnob>;
    ExpectNoStaleFace<TvTripKnob>({
        C{"Value", [](TForm&, TvTripKnob& k) { k.Value = 37; }},
        C{"Value2 odd", [](TForm&, TvTripKnob& k) { k.Value2 = 51; }},
        C{"Value2 even", [](TForm&, TvTripKnob& k) { k.Value2 = 80; }},
        C{"Value3 odd", [](TForm&, TvTripKnob& k) { k.Value3 = 9; }},
        C{"Value3 even", [](TForm&, TvTripKnob& k) { k.Value3 = 70; }},
        C{"PointColor2", [](TForm&, TvTripKnob& k) { k.PointColor2 = clBlue; }},
        C{"PointColor3", [](TForm&, TvTripKnob& k) { k.PointColor3 = clLime; }},
        C{"KnobColor", [](TForm&, TvTripKnob& k) { k.KnobColor = kcGreen; }},
        C{"HideReflex", [](TForm&, TvTripKnob& k) { k.HideReflex = true; }},
        C{"size", [](TForm&, TvTripKnob& k) { k.SetBounds(k.Left, k.Top, 100, 100); }},
    }, [](TvTripKnob& k) {
        // The changes above move away from these start values, such as Value from 20 to 37 and
        // Value3 from 60 to 9 or 70. A start equal to a change would leave that case with no new
        // picture to look for.
        k.Value = 20;
        k.Value2 = 40;
        k.Value3 = 60;
    });
}

}  // namespace
