// The DIN meter: range and size rules, loading in any order, the scale numbers, the
// needle's direction, empty and huge values, and whole meters against reviewed images.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/dinmeter.h"
#include "tests/indicators/face_check.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Paints a meter into a bitmap of its size.
std::unique_ptr<TBitmap> Render(TvnDinMeter* m)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(m->Width, m->Height);
    // The context in WPARAM takes the painting, so the meter's form need not be shown.
    m->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
    return bmp;
}

// Only the pixel is converted to RGB, so the colour it is compared with has to be a plain RGB
// constant and not a system colour.
TColor At(TBitmap* b, int x, int y)
{
    return ColorToRGB(b->Canvas->Pixels[x][y]);
}

// Counts exact matches over the whole bitmap; a pixel blended with its background does not count.
int Count(TBitmap* b, TColor c)
{
    int n = 0;
    for (int y = 0; y < b->Height; ++y)
        for (int x = 0; x < b->Width; ++x)
            n += At(b, x, y) == c;
    return n;
}

// A meter on a form that is never shown. The form lives inside the struct and owns the meter, so
// both go away with it and nobody may delete meter.
struct OnForm {
    TForm form { nullptr };
    TvnDinMeter* meter;
    OnForm()
    {
        form.SetBounds(0, 0, 300, 300);
        meter = new TvnDinMeter(&form);
        meter->Parent = &form;
    }
};

} // namespace

TEST(DinMeterState, RangeAndValueRules)
{
    TvnDinMeter m(nullptr);
    m.Max = 0; // equal to Min
    EXPECT_EQ(m.Max, 1);
    // Max was pushed to Min + 1 a moment ago, as an equal Max is not accepted.
    m.Max = 100;
    m.Value = 60;
    // Raising Min above Max drags the others along: Max becomes 200 + 1, and Value goes from 60 up
    // to the new Min.
    m.Min = 200;
    EXPECT_EQ(m.Min, 200);
    EXPECT_EQ(m.Max, 201);
    EXPECT_EQ(m.Value, 200);
    m.Value = -5;
    EXPECT_EQ(m.Value, 200);
    m.Value = 1000;
    EXPECT_EQ(m.Value, 201);
    EXPECT_EQ(m.GetPercent(), 100);
    // No Min + 1 at the top of the range: an empty range, percent 0, no division.
    m.Min = INT_MAX;
    EXPECT_EQ(m.Max, INT_MAX);
    EXPECT_EQ(m.Value, INT_MAX);
    EXPECT_EQ(m.GetPercent(), 0);
    // The widest range in 64 bits.
    m.Min = INT_MIN;
    // The span is now 4294967295, which does not fit into an int, so a percentage computed in 32
    // bits would be wrong here.
    m.Max = INT_MAX;
    m.Value = INT_MAX;
    EXPECT_EQ(m.GetPercent(), 100);
}

TEST(DinMeterState, SquareOfAtLeastForty)
{
    TvnDinMeter m(nullptr);
    EXPECT_EQ(m.Width, 100);
    EXPECT_EQ(m.Height, 100);
    // Width decides the side: 30 is raised to the minimum of 40 and Height follows.
    m.Width = 30;
    EXPECT_EQ(m.Width, 40);
    EXPECT_EQ(m.Height, 40);
    // Height alone has no effect, and in SetBounds the 20 gives way to the width of 150.
    m.Height = 90;
    EXPECT_EQ(m.Height, 40);
    m.SetBounds(5, 6, 150, 20);
    EXPECT_EQ(m.Left, 5);
    EXPECT_EQ(m.Height, 150);
}

TEST(DinMeterState, StartValuesAndFonts)
{
    TvnDinMeter m(nullptr);
    EXPECT_EQ(m.Color, TColor(clWhite));
    EXPECT_EQ(m.GetBitmap()->Width, 1);
    EXPECT_EQ(m.Caption1Font->Name, "Arial");
    EXPECT_EQ(m.Caption1Font->Size, 12);
    EXPECT_TRUE(m.Caption1Font->GetStyle().Contains(fsBold));
    EXPECT_EQ(m.Caption2Font->Size, 8);
    // With csSetCaption a control takes its Name as its caption, so the flag has to be off for a
    // meter to be named without gaining a text.
    EXPECT_FALSE(m.ControlStyle.Contains(csSetCaption));
    // No picture resets to 1 x 1; a picture is copied.
    TBitmap pic;
    pic.SetSize(7, 5);
    m.FaceBitmap = &pic;
    EXPECT_EQ(m.GetBitmap()->Width, 7);
    // The meter keeps its own copy, so the caller's bitmap may change or go away afterwards.
    EXPECT_NE(m.GetBitmap(), &pic);
    // Null is a valid way to remove the picture; GetBitmap still returns a bitmap, of 1 x 1.
    m.FaceBitmap = nullptr;
    EXPECT_EQ(m.GetBitmap()->Width, 1);
    EXPECT_EQ(m.GetBitmap()->Height, 1);
}

TEST(DinMeterLoading, RangesSurviveAnyOrder)
{
    struct Case {
        const char* body;
        int min, max, value;
    };
    // Each body would go wrong if the setters acted during the read. In the first, Value = 150
    // comes while Max is still 100 and would be cut; in the second, Min = 300 would push Max to
    // 301. The usual rules still hold at the end: Max = 5 with Min = 10 becomes 11.
    const Case cases[] = {
        { "Value = 150\nMax = 200\nMin = 120\n", 120, 200, 150 },
        { "Min = 300\nMax = 400\nValue = 350\n", 300, 400, 350 },
        { "Max = 5\nMin = 10\n", 10, 11, 10 },
        { "Value = -20\n", 0, 100, 0 },
    };
    for (const Case& c : cases) {
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object M: TvnDinMeter\n") + c.body + "end\n"));
        auto* m = dynamic_cast<TvnDinMeter*>(read.get());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Min, c.min) << c.body;
        EXPECT_EQ(m->Max, c.max) << c.body;
        EXPECT_EQ(m->Value, c.value) << c.body;
    }
}

TEST(DinMeterScale, NumbersAccumulateTheStep)
{
    // The range is cut into ten steps, here 0.5 each, which gives eleven texts including both
    // ends. The last argument is the number of decimals.
    EXPECT_EQ(DinMeterScaleTexts(0, 5, 1),
        (std::vector<std::string> {
            "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0" }));
    EXPECT_EQ(DinMeterScaleTexts(0, 100, 0)[5], "50");
    EXPECT_EQ(DinMeterScaleTexts(-10, 10, 2)[10], "10.00");
    // An empty range has no step, so there are no texts at all and callers must not index the
    // result.
    EXPECT_TRUE(DinMeterScaleTexts(7, 7, 0).empty());
    // The step is 429496729.5. Losing the half would leave the last number 5 short, at 2147483642,
    // so the exact end value shows that the step keeps its fraction.
    const auto huge = DinMeterScaleTexts(INT_MIN, INT_MAX, 0);
    ASSERT_EQ(huge.size(), 11u);
    EXPECT_EQ(huge[0], "-2147483648");
    EXPECT_EQ(huge[10], "2147483647");
}

TEST(DinMeterScale, MajorTicksOfEachType)
{
    // Each string has one character per tick from 0 to 10, with '#' for a major one. The digits in
    // a type's name equal the number of '#', and st3, for example, marks 0, 5 and 10.
    const struct {
        vnScaleType type;
        const char* majors;
    } cases[] = { { st0, "..........." }, { st2, "#.........#" }, { st3, "#....#....#" },
        { st6, "#.#.#.#.#.#" }, { st11, "###########" } };
    for (const auto& c : cases) {
        std::string got;
        for (int i = 0; i <= 10; ++i)
            got += DinMeterMajorTick(c.type, i) ? '#' : '.';
        EXPECT_EQ(got, c.majors) << int(c.type);
    }
}

TEST(DinMeterPaint, NumbersOnlyWhenTicksAreLongEnough)
{
    OnForm f;
    f.meter->ScaleType = st11;
    // Lime appears nowhere else in this picture, so the lime pixels are those of the numbers.
    f.meter->Font->Color = clLime;
    f.meter->DotLength = 4;
    auto withNumbers = Render(f.meter);
    EXPECT_GT(Count(withNumbers.get(), clLime), 0);
    // With ticks this short the numbers disappear while the blue ticks stay.
    f.meter->DotLength = 1;
    auto without = Render(f.meter);
    EXPECT_EQ(Count(without.get(), clLime), 0);
    EXPECT_GT(Count(without.get(), clBlue), 0); // the thin ticks
    f.meter->DrawScale = false;
    // The temporary bitmap lives until the end of the full expression, so the raw pointer is valid
    // while Count runs.
    EXPECT_EQ(Count(Render(f.meter).get(), clBlue), 0);
}

TEST(DinMeterPaint, NeedleFollowsThePercent)
{
    OnForm f;
    // Without the scale no tick can lie over the sampled needle pixels.
    f.meter->DrawScale = false;
    // 50 % points up and to the left at 45 degrees from the pivot (79, 79).
    f.meter->Value = 50;
    auto half = Render(f.meter);
    for (int k = 25; k <= 45; k += 10)
        EXPECT_EQ(At(half.get(), 79 - k, 79 - k), TColor(clRed)) << k;
    // The full range is a quarter turn: 0 percent lies flat to the left of the pivot, 100 percent
    // stands straight above it. Both samples are 49 pixels away from it.
    f.meter->Value = 0;
    auto left = Render(f.meter);
    EXPECT_EQ(At(left.get(), 30, 79), TColor(clRed));
    f.meter->Value = 100;
    auto up = Render(f.meter);
    EXPECT_EQ(At(up.get(), 79, 30), TColor(clRed));
}

TEST(DinMeterPaint, EmptyRangeAndHugeValuesPaintSafely)
{
    OnForm f;
    f.meter->Min = INT_MAX; // empty range: no scale
    // These unsigned values exceed the int range, so the painting has to cope with them without
    // wrapping to the wrong side. The percentage of an empty range is 0, so the needle lies to the
    // left and must cross (40, 79).
    f.meter->NeedleLength = UINT_MAX;
    f.meter->Caption2 = "far";
    f.meter->Caption2X = UINT_MAX;
    f.meter->Caption2Y = UINT_MAX;
    auto bmp = Render(f.meter);
    EXPECT_EQ(Count(bmp.get(), clBlue), 0);
    EXPECT_EQ(At(bmp.get(), 40, 79), TColor(clRed)); // the needle, out past the edge
}

TEST(DinMeterPaint, EventsAndMessages)
{
    OnForm f;
    int paints = 0, enters = 0, leaves = 0;
    f.meter->OnPaint = [&](TObject*) { ++paints; };
    f.meter->OnMouseEnter = [&](TObject*) { ++enters; };
    f.meter->OnMouseLeave = [&](TObject*) { ++leaves; };
    // The form is not shown, so no other paint can arrive and the count must be exactly 1.
    Render(f.meter);
    f.meter->Perform(CM_MOUSEENTER, 0, 0);
    f.meter->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    // A nonzero answer tells Windows that the background is dealt with, so it is not erased before
    // the meter paints. The message carries no device context here.
    EXPECT_EQ(f.meter->Perform(WM_ERASEBKGND, 0, 0), 1);
}

TEST(DinMeterPaint, MatchesReviewedImages)
{
    struct Case {
        const char* name;
        int value;
        bool steel;
        vnScaleType scale;
        vnDecNum decimals;
    };
    const Case cases[] = {
        { "dinmeter-value-0", 0, false, st3, 0 },
        { "dinmeter-value-37-steel", 37, true, st6, 1 },
        { "dinmeter-value-100", 100, false, st11, 0 },
    };
    for (const Case& c : cases) {
        // A fresh meter per case, so a property not set below has its default and nothing is left
        // over from the case before.
        OnForm f;
        f.meter->Width = 160;
        f.meter->NeedleLength = 115;
        // The meter passes through the range 0 to 10 before it reaches 0 to 100. For 37 that means
        // Value 3 first and then 37, and the image must show no trace of the earlier state.
        f.meter->Min = 0;
        f.meter->Max = 10;
        f.meter->Value = c.value / 10;
        f.meter->Max = 100;
        f.meter->Value = c.value;
        f.meter->SteelLook = c.steel;
        f.meter->ScaleType = c.scale;
        f.meter->DigitsAfterPoint = c.decimals;
        f.meter->OffSetNumbers = 22;
        f.meter->Caption1 = "V";
        f.meter->Caption2 = "DIN 43700";
        f.meter->Caption2Y = 138;
        f.meter->Caption2X = 14;
        std::string why;
        auto bmp = Render(f.meter);
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
            std::string(VN_GOLDEN_DIR) + "/panels/" + c.name + ".png", VN_TEST_OUT_DIR, &why))
            << c.name << ": " << why;
    }
}

TEST(DinMeterPaint, CaptionFontsAndSettersRepaint)
{
    // Unlike the tests that call Render, this one needs a shown form and a message queue, because
    // it asks whether a setter leads to a paint by itself.
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 200, 200);
    auto* meter = new TvnDinMeter(form);
    meter->Parent = form;
    int paints = 0;
    meter->OnPaint = [&](TObject*) { ++paints; };
    form->Show();
    // The first paints after Show happen here, so they do not count for the cases below.
    driver.Pump();
    const struct {
        const char* name;
        std::function<void()> change;
        bool repaints;
    } cases[] = {
        { "Caption1Font colour", [&] { meter->Caption1Font->Color = clRed; }, true },
        { "Caption2Font size", [&] { meter->Caption2Font->Size = 10; }, true },
        { "Caption1Font assigned",
            [&] {
                // The font is gone when the lambda returns. The check of the name after the loop
                // therefore also proves that the setter copied it.
                TFont f;
                f.Name = "Courier New";
                meter->Caption1Font = &f;
            },
            true },
        { "Font", [&] { meter->Font->Color = clGreen; }, true },
        { "NeedleLength", [&] { meter->NeedleLength = 50; }, true },
        { "same Caption1", [&] { meter->Caption1 = std::string(meter->Caption1); }, false },
        { "same ScaleColor", [&] { meter->ScaleColor = TColor(meter->ScaleColor); }, false },
    };
    for (const auto& c : cases) {
        // Just the paints between this reset and the end of Pump belong to the case. Their number
        // is left open; it matters only whether there was one.
        paints = 0;
        c.change();
        driver.Pump();
        EXPECT_EQ(paints > 0, c.repaints) << c.name;
    }
    EXPECT_EQ(meter->Caption1Font->Name, "Courier New");
    DoneApplication();
}

namespace {

class DinMeterFaceTest : public facecheck::FaceTest {};

TEST_F(DinMeterFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnDinMeter>;
    using M = TvnDinMeter;
    ExpectNoStaleFace<M>({
        C{"Min", [](TForm&, M& m) { m.Min = -20; }},
        C{"Max", [](TForm&, M& m) { m.Max = 250; }},
        C{"Value", [](TForm&, M& m) { m.Value = 70; }},
        C{"DrawScale", [](TForm&, M& m) { m.DrawScale = false; }},
        C{"ScaleType", [](TForm&, M& m) { m.ScaleType = st2; }},
        C{"DigitsAfterPoint", [](TForm&, M& m) { m.DigitsAfterPoint = 2; }},
        C{"ScaleColor", [](TForm&, M& m) { m.ScaleColor = clRed; }},
        C{"OffSetDots", [](TForm&, M& m) { m.OffSetDots = 3; }},
        C{"DotLength", [](TForm&, M& m) { m.DotLength = 8; }},
        C{"OffSetNumbers", [](TForm&, M& m) { m.OffSetNumbers = 25; }},
        C{"NeedleLength", [](TForm&, M& m) { m.NeedleLength = 40; }},
        C{"NeedleColor", [](TForm&, M& m) { m.NeedleColor = clBlue; }},
        C{"Color", [](TForm&, M& m) { m.Color = clYellow; }},
        C{"FrameColor", [](TForm&, M& m) { m.FrameColor = clTeal; }},
        C{"FrameWidth", [](TForm&, M& m) { m.FrameWidth = 12; }},
        C{"SteelLook", [](TForm&, M& m) { m.SteelLook = true; }},
        C{"ShadowColor", [](TForm&, M& m) { m.ShadowColor = clMaroon; }},
        C{"HighLightColor", [](TForm&, M& m) { m.HighLightColor = clLime; }},
        C{"Caption1", [](TForm&, M& m) { m.Caption1 = "Volt"; }},
        C{"Caption1Font", [](TForm&, M& m) { m.Caption1Font->Color = clRed; }},
        C{"Caption2", [](TForm&, M& m) { m.Caption2 = "x10"; }},
        C{"Caption2Font", [](TForm&, M& m) { m.Caption2Font->Size = 14; }},
        C{"Caption2X", [](TForm&, M& m) { m.Caption2X = 30; }},
        C{"Caption2Y", [](TForm&, M& m) { m.Caption2Y = 40; }},
        C{"font", [](TForm&, M& m) { m.Font->Style = TFontStyles{fsBold}; }},
        C{"parent colour", [](TForm& f, M& m) {
              // ParentColor has to be on before the form's colour changes, or the meter would keep
              // its own.
              m.ParentColor = true;
              f.Color = clOlive;
          }},
        C{"FaceBitmap drawn on in place", [](TForm&, M& m) {
              // No setter runs for the drawing itself: after a first paint with the new picture,
              // the meter's own copy is filled red through its canvas. Invalidate asks for the
              // paint, which must then show the red and not the picture kept from before.
              TBitmap pic;
              pic.SetSize(8, 8);
              m.FaceBitmap = &pic;
              m.Repaint();
              m.FaceBitmap->Canvas->Brush->Color = clRed;
              m.FaceBitmap->Canvas->FillRect(TRect{0, 0, 8, 8});
              m.Invalidate();
          }},
        C{"size", [](TForm&, M& m) { m.SetBounds(m.Left, m.Top, 140, 140); }},
    }, [](M& m) {
        // At 30 the needle moves with either end of the range: Max = 250 makes it 12 percent and
        // Min = -20 about 41. The captions are not empty, so a change of their fonts or position
        // can be seen.
        m.Value = 30;
        m.Caption1 = "A";
        m.Caption2 = "B";
    });
}

}  // namespace
