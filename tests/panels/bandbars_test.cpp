// The spectrum: bar, gap, cap and LED pixels, the design-time ramp, channel indexes
// and bulk loads, the range rules, events, and loading from form files.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/bandbars.h"
#include "tests/indicators/face_check.h"
#include "testing/image_testing.h"

using namespace vcl;

namespace {

// Checks the spectrum at four levels, starting with this helper, which paints a plain SpectrumLook
// into a bitmap without a control. The paint tests read columns of that bitmap as letters or
// compare it with stored images. The state tests use a TvnSpectrum without an owner, where values
// and range rules need no window. The form tests put one on a shown form and compare its pixels
// with a look rendered here, or count paints, and the last tests load it from form text and check
// its kept face.
std::unique_ptr<TBitmap> Render(const SpectrumLook& look)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(look.width, look.height);
    bmp->Canvas->Brush->Color = clFuchsia;   // anything left unpainted shows
    bmp->Canvas->FillRect(TRect{0, 0, look.width, look.height});
    PaintSpectrum(bmp->Canvas, look);
    return bmp;
}

// Turns a system colour into plain RGB, so two pixels can be compared as numbers.
TColor At(TBitmap* b, int x, int y) { return ColorToRGB(b->Canvas->Pixels[x][y]); }

// One column of a rendering as letters: B bar, T cap, O bar-off, F face.
std::string Column(TBitmap* b, const SpectrumLook& look, int x)
{
    std::string s;
    for (int y = 0; y < look.height; ++y) {
        const TColor c = At(b, x, y);
        // The first match wins, so where two parts share a colour the earlier letter is given:
        // with topColor equal to barColor, cap rows read B. A question mark means a foreign
        // colour, such as fuchsia left unpainted.
        s += c == look.barColor      ? 'B'
             : c == look.topColor    ? 'T'
             : c == look.barOffColor ? 'O'
             : c == look.faceColor   ? 'F'
                                     : '?';
    }
    return s;
}

TEST(SpectrumPaint, ThreeChannelsWithGapsFillTheirColumns)
{
    const int p[3] = {100, 100, 100};
    SpectrumLook look;
    look.numberOfChannels = 3;
    look.useLed = false;
    look.topColor = look.barColor;   // columns only
    look.percents = p;
    auto b = Render(look);
    for (int x = 0; x < 100; ++x) {
        // A channel is 100 / 3 = 33.33 columns wide, so the channels end at 33.33, 66.67 and 100.
        // The gap is the last whole column before each end: 32, 65 and 99.
        const bool sep = x == 32 || x == 65 || x == 99;
        const std::string want(100, sep ? 'F' : 'B');
        EXPECT_EQ(Column(b.get(), look, x), want) << x;
    }
}

TEST(SpectrumPaint, CapSitsBelowTheBarsTopAndLedRowsCoverAll)
{
    // Height 40: scale 0.4, so 50 % rises 20 pixels, top at row 20, cap rows 20..22.
    const int p[4] = {50, 0, 100, -30};
    struct Case {
        const char* name;
        bool led, sep;
    };
    for (const Case& c : {Case{"plain", false, true}, Case{"led", true, true},
                          Case{"led-nosep", true, false}}) {
        SpectrumLook look;
        look.width = 40;
        look.height = 40;
        // Four channels over 40 columns take ten each, so columns 3, 13, 25 and 35 lie inside
        // channels 0 to 3 with the values 50, 0, 100 and -30.
        look.numberOfChannels = 4;
        look.topSize = 3;
        look.useLed = c.led;
        look.useSep = c.sep;
        look.percents = p;
        auto b = Render(look);
        // Above a bar the LED style shows the unlit colour, the plain style the bare face.
        const char back = c.led ? 'O' : 'F';
        // Puts the face into rows 1, 3, 5 and so on of an expected column, through bar, cap and
        // unlit part alike. Without LEDs the loop ends at once and the string stays as it is.
        const auto led = [&](std::string s) {
            for (std::size_t y = 1; c.led && y < s.size(); y += 2)
                s[y] = 'F';
            return s;
        };
        EXPECT_EQ(Column(b.get(), look, 3), led(std::string(20, back) + "TTT" + std::string(17, 'B')))
            << c.name;
        // At Min no bar and no cap; below Min neither.
        EXPECT_EQ(Column(b.get(), look, 13), led(std::string(40, back))) << c.name;
        EXPECT_EQ(Column(b.get(), look, 35), led(std::string(40, back))) << c.name;
        // 100 % rises all 40 rows, so the cap takes rows 0 to 2 and the bar the other 37.
        EXPECT_EQ(Column(b.get(), look, 25), led("TTT" + std::string(37, 'B'))) << c.name;
        // The right edge of channel 0: a gap with UseSep, else its bar, then channel 1's
        // first column, where the line of channel 0 stays above its (empty) bar.
        if (c.sep) {
            // The gap is plain face from top to bottom, even where LED rows are on.
            EXPECT_EQ(Column(b.get(), look, 9), std::string(40, 'F')) << c.name;
        } else {
            EXPECT_EQ(Column(b.get(), look, 9),
                      led(std::string(20, back) + "TTT" + std::string(17, 'B')))
                << c.name;
            EXPECT_EQ(Column(b.get(), look, 10), std::string(40, 'F')) << c.name;
        }
    }
}

TEST(SpectrumPaint, ValuesBeyondTheRangeAreClippedAtTheEdges)
{
    const int p[2] = {INT_MAX, INT_MIN};
    SpectrumLook look;
    look.width = 20;
    look.height = 35;
    look.numberOfChannels = 2;
    look.useLed = false;
    look.percents = p;
    auto b = Render(look);
    // The bar for INT_MAX ends far above the bitmap, so all 35 rows are bar and its cap is out of
    // sight. INT_MIN leaves only the face.
    EXPECT_EQ(Column(b.get(), look, 0), std::string(35, 'B'));
    EXPECT_EQ(Column(b.get(), look, 10), std::string(35, 'F'));
}

// Reviewed pictures: a ramp of values over 20 and 100 channels, with and without the
// LED rows and gaps.
TEST(SpectrumPicture, RampsMatchTheirReviewedImages)
{
    // Since 7 and 101 share no factor, the hundred values are all different and lie in 0 to 100:
    // 0, 7, 14 up to 98, then 4. A sheet with fewer channels uses the front of the array.
    int ramp[100];
    for (int i = 0; i < 100; ++i)
        ramp[i] = (i * 7) % 101;
    const struct {
        const char* name;
        int channels, topSize;
        bool led, sep;
    } sheets[] = {{"bandbars-20-led", 20, 2, true, true},
                  {"bandbars-20-plain", 20, 4, false, true},
                  {"bandbars-100-led-nosep", 100, 2, true, false},
                  {"bandbars-7-plain-nosep", 7, 10, false, false}};
    for (const auto& s : sheets) {
        SpectrumLook look;
        look.width = 160;
        look.height = 90;
        look.numberOfChannels = s.channels;
        look.topSize = s.topSize;
        look.useLed = s.led;
        look.useSep = s.sep;
        look.percents = ramp;
        auto b = Render(look);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(b->Handle),
                                           std::string(VN_GOLDEN_DIR) + "/panels/" + s.name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << s.name << ": " << why;
    }
}

TEST(SpectrumState, StartValuesAndBounds)
{
    TvnSpectrum s(nullptr);
    EXPECT_EQ(s.NumberOfChannels, 20);
    EXPECT_EQ(s.Min, 0);
    EXPECT_EQ(s.Max, 100);
    EXPECT_EQ(s.TopSize, 2);
    EXPECT_TRUE(s.UseSep);
    EXPECT_TRUE(s.UseLed);
    EXPECT_EQ(s.Width, 100);
    EXPECT_EQ(s.Height, 100);
    EXPECT_TRUE(s.ControlStyle.Contains(csOpaque));
    // 100 pixels over 20 channels give 5 per channel, and 100 pixels of height over 100 percent
    // give 1 pixel per percent.
    EXPECT_DOUBLE_EQ(s.BarWidth(), 5.0);
    EXPECT_DOUBLE_EQ(s.VerticalScale(), 1.0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(s.GetChannel(i), 0);
    // Sizes below 20 by 35 are raised to that minimum.
    s.SetBounds(0, 0, 5, 10);
    EXPECT_EQ(s.Width, 20);
    EXPECT_EQ(s.Height, 35);
    s.NumberOfChannels = 40;
    // 20 pixels over 40 channels: a channel may be narrower than a pixel. The height of 35 gives
    // 0.35 pixels per percent.
    EXPECT_DOUBLE_EQ(s.BarWidth(), 0.5);
    EXPECT_DOUBLE_EQ(s.VerticalScale(), 0.35);
    s.NumberOfChannels = 0;   // setters clamp into the subranges
    EXPECT_EQ(s.NumberOfChannels, 1);
    s.TopSize = 11;
    EXPECT_EQ(s.TopSize, 10);
}

TEST(SpectrumState, ChannelIndexesOutsideTheHundredAreIgnored)
{
    TvnSpectrum s(nullptr);
    const struct {
        int index;
        int stored;
    } cases[] = {{0, 42}, {99, 42}, {100, 0}, {255, 0}, {-1, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        s.SetChannel(c.index, 42);
        EXPECT_EQ(s.GetChannel(c.index), c.stored) << c.index;
    }
    // The channels between the two valid ends must still be 0, which shows that no ignored index
    // was wrapped or cut to a neighbour.
    for (int i = 1; i < 99; ++i)
        EXPECT_EQ(s.GetChannel(i), 0) << i;
    // A single write is clamped into Min to Max, here 0 to 100, unlike the bulk load.
    s.SetChannel(5, 150);
    EXPECT_EQ(s.GetChannel(5), 100);
    s.SetChannel(5, -3);
    EXPECT_EQ(s.GetChannel(5), 0);
}

TEST(SpectrumState, BulkLoadsCopyAtMostAHundredUnclampedValues)
{
    TvnSpectrum s(nullptr);
    // The 7 marks channels that a later load leaves alone.
    for (int i = 0; i < 100; ++i)
        s.SetChannel(i, 7);
    // Exactly sized buffers: a read past them is caught by the sanitizer build.
    const std::vector<int> shortLoad{150, -20, 30};
    // Three values replace channels 0 to 2 and nothing after them; 150 and -20 stay although they
    // lie outside 0 to 100.
    s.SetAllChannel(shortLoad.data(), shortLoad.size());
    EXPECT_EQ(s.GetChannel(0), 150);
    EXPECT_EQ(s.GetChannel(1), -20);
    EXPECT_EQ(s.GetChannel(2), 30);
    EXPECT_EQ(s.GetChannel(3), 7);
    EXPECT_EQ(s.GetChannel(99), 7);

    std::vector<int> longLoad(150);
    for (int i = 0; i < 150; ++i)
        longLoad[std::size_t(i)] = i;
    // Of 150 values the first hundred are taken; index 100 still reads 0, as it does for an index
    // outside the channels.
    s.SetAllChannel(longLoad.data(), longLoad.size());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(s.GetChannel(i), i);
    EXPECT_EQ(s.GetChannel(100), 0);

    const std::vector<int> full(100, 55);
    s.SetAllChannel(full.data(), full.size());
    EXPECT_EQ(s.GetChannel(99), 55);
    // A null pointer with a count and a valid pointer with a count of 0 both change nothing, so
    // channel 0 keeps its 55.
    s.SetAllChannel(nullptr, 100);
    s.SetAllChannel(full.data(), 0);
    EXPECT_EQ(s.GetChannel(0), 55);
}

TEST(SpectrumState, RangeRulesClampEveryChannel)
{
    TvnSpectrum s(nullptr);
    for (int i = 0; i < 100; ++i)
        s.SetChannel(i, i);
    s.Min = 30;   // also the channels past NumberOfChannels
    EXPECT_EQ(s.GetChannel(0), 30);
    EXPECT_EQ(s.GetChannel(99), 99);
    // Lowering Max cuts stored values at once: 99 becomes 60, while 45 is inside the range and
    // stays.
    s.Max = 60;
    EXPECT_EQ(s.GetChannel(99), 60);
    EXPECT_EQ(s.GetChannel(45), 45);
    // Min may not pass Max, so 80 becomes 60 - 1 = 59.
    s.Min = 80;
    EXPECT_EQ(s.Min, 59);
    // The other way round, 10 is below Min and becomes 59 + 1 = 60.
    s.Max = 10;
    EXPECT_EQ(s.Max, 60);
    s.Min = 60;   // an empty range is accepted and shows no bars
    EXPECT_EQ(s.Min, 60);
    // With Min equal to Max there is no span to divide by, and the answer is 0 for values at and
    // above it.
    EXPECT_EQ(s.GetPercent(60), 0);
    EXPECT_EQ(s.GetPercent(INT_MAX), 0);
    s.Min = INT_MIN;
    s.Max = INT_MAX;
    // The span from INT_MIN to INT_MAX is 4294967295, more than an int holds, so the percentage
    // has to be worked out in a wider type. Zero lies a hair above the middle and gives 50.
    EXPECT_EQ(s.GetPercent(INT_MAX), 100);
    EXPECT_EQ(s.GetPercent(0), 50);
    s.Max = INT_MIN;
    EXPECT_EQ(s.Max, INT_MIN);   // equal to Min is accepted
    s.Min = INT_MIN;
    s.Max = INT_MIN;
    s.Min = INT_MAX;
    EXPECT_EQ(s.Min, INT_MIN);   // above Max: Max - 1 saturates
    // Max is set before Min, because Min = 0 would be pulled down while Max is still INT_MIN.
    s.Max = 1;
    s.Min = 0;
    s.SetChannel(0, 1);
    const int big = INT_MAX;
    s.SetAllChannel(&big, 1);
    // With the range 0 to 1 the percentage is the value times 100. For an unclamped INT_MAX that
    // no longer fits an int, so the result stops at INT_MAX.
    EXPECT_EQ(s.GetPercent(big), INT_MAX);
}

// A spectrum on a shown form.
struct Shown {
    TForm form{nullptr};
    // Owned by the form, which frees it.
    TvnSpectrum* spectrum;
    Shown()
    {
        form.SetBounds(0, 0, 200, 150);
        spectrum = new TvnSpectrum(&form);
        spectrum->Parent = &form;
        spectrum->SetBounds(10, 20, 60, 50);
        form.Show();
    }
    // The spectrum's pixels on the form.
    std::unique_ptr<TBitmap> Shot()
    {
        // Renders the form first, then copies the pixels from the form's device context. The
        // offset 10,20 and the size 60 by 50 repeat the bounds set in the constructor and must
        // change with them.
        EXPECT_NE(RenderForm(&form), nullptr);
        auto b = std::make_unique<TBitmap>();
        b->SetSize(60, 50);
        HDC dc = GetDC(form.Handle);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                b->Canvas->Pixels[x][y] = TColor(GetPixel(dc, 10 + x, 20 + y));
        ReleaseDC(form.Handle, dc);
        return b;
    }
};

// Counts differing pixels over the size of the first bitmap, so the second must be at least as
// large.
int Mismatches(TBitmap* a, TBitmap* b)
{
    int n = 0;
    for (int y = 0; y < a->Height; ++y)
        for (int x = 0; x < a->Width; ++x)
            n += At(a, x, y) != At(b, x, y);
    return n;
}

TEST(SpectrumOnForm, PaintsItsChannelsThenOnPaintAndTheRampWhenDesigned)
{
    Shown s;
    TvnSpectrum* sp = s.spectrum;
    sp->NumberOfChannels = 6;
    // With Min at -100 and Max at 100 the span is 200, so channel 3 at -100 + 120 = 20 stands at
    // 120 / 200 = 60 %, the 20 * i expected below.
    sp->Min = -100;
    for (int i = 0; i < 6; ++i)
        sp->SetChannel(i, -100 + 40 * i);
    int paints = 0;
    sp->OnPaint = [&](TObject*) {
        ++paints;
        sp->Canvas->Pixels[0][0] = clFuchsia;   // drawn over the face
    };
    int percents[6];
    for (int i = 0; i < 6; ++i)
        percents[i] = 20 * i;
    SpectrumLook look;
    look.width = 60;
    look.height = 50;
    look.numberOfChannels = 6;
    // The look keeps a pointer to the array, so the second Render picks up the values changed in
    // place further down.
    look.percents = percents;
    auto want = Render(look);
    want->Canvas->Pixels[0][0] = clFuchsia;
    auto shot = s.Shot();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(Mismatches(shot.get(), want.get()), 0);

    sp->SetDesigning(true);
    // In design mode the stored channels are not shown; the picture is a falling ramp, 100, 99 and
    // down to 95 for six channels.
    for (int i = 0; i < 6; ++i)
        percents[i] = 100 - i;
    want = Render(look);
    want->Canvas->Pixels[0][0] = clFuchsia;
    sp->Invalidate();
    shot = s.Shot();
    EXPECT_EQ(Mismatches(shot.get(), want.get()), 0);
    sp->SetDesigning(false);

    int enter = 0, leave = 0;
    sp->OnMouseEnter = [&](TObject*) { ++enter; };
    sp->OnMouseLeave = [&](TObject*) { ++leave; };
    // Sends the enter and leave messages straight to the control, so no pointer has to move.
    sp->Perform(CM_MOUSEENTER);
    sp->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
}

TEST(SpectrumOnForm, SettersAndColourChangesRepaintAtTheNextPaintCycle)
{
    Shown s;
    TvnSpectrum* sp = s.spectrum;
    int paints = 0;
    sp->OnPaint = [&](TObject*) { ++paints; };
    // Works off the paint still pending from showing the form, so it is not counted for the first
    // case.
    s.form.Update();
    // The last field is the number of paints expected at the next Update. The rows depend on their
    // order: each "same" row sets again the value that the row before it set, and so must cause
    // none.
    const struct {
        const char* name;
        std::function<void()> change;
        int paints;
    } cases[] = {
        {"channel", [&] { sp->SetChannel(3, 40); }, 1},
        {"channel 100", [&] { sp->SetChannel(100, 40); }, 0},
        {"bulk", [&] { const int v[2] = {1, 2}; sp->SetAllChannel(v, 2); }, 1},
        {"channels", [&] { sp->NumberOfChannels = 30; }, 1},
        {"same channels", [&] { sp->NumberOfChannels = 30; }, 0},
        {"min", [&] { sp->Min = 10; }, 1},
        {"max", [&] { sp->Max = 90; }, 1},
        {"bar", [&] { sp->BarColor = TColor(clRed); }, 1},
        {"bar off", [&] { sp->BarOffColor = TColor(clNavy); }, 1},
        {"top", [&] { sp->TopColor = TColor(clWhite); }, 1},
        {"top size", [&] { sp->TopSize = 5; }, 1},
        {"same top size", [&] { sp->TopSize = 5; }, 0},
        {"face", [&] { sp->FaceColor = TColor(clGray); }, 1},
        {"sep", [&] { sp->UseSep = false; }, 1},
        {"same sep", [&] { sp->UseSep = false; }, 0},
        {"led", [&] { sp->UseLed = false; }, 1},
        {"same led", [&] { sp->UseLed = false; }, 0},
        {"system colours", [&] { sp->Perform(CM_SYSCOLORCHANGE); }, 1},
    };
    for (const auto& c : cases) {
        paints = 0;
        c.change();
        EXPECT_EQ(paints, 0) << c.name;   // invalidated, not painted at once
        // Update paints only what has been invalidated, so the count stays 0 for a change that was
        // ignored.
        s.form.Update();
        EXPECT_EQ(paints, c.paints) << c.name;
    }
}

TEST(SpectrumForm, RangeSurvivesAnyOrderOfTheFile)
{
    struct Case {
        const char* body;
        int min, max;
    };
    // In the second case Min = 200 comes while Max is still 100; applied at once, it would be cut
    // to 99. The range rules therefore have to wait until the whole object is read. In the third,
    // Max = 10 lies below Min = 50 and becomes 51.
    const Case cases[] = {
        {"  Max = 300\n  Min = 200\n", 200, 300},
        {"  Min = 200\n  Max = 300\n", 200, 300},
        {"  Min = 50\n  Max = 10\n", 50, 51},
        {"  Max = 5\n  Min = 5\n", 5, 5},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object S: TvnSpectrum\n") + c.body + "end\n"));
        auto* s = dynamic_cast<TvnSpectrum*>(read.get());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Min, c.min) << c.body;
        EXPECT_EQ(s->Max, c.max) << c.body;
        EXPECT_EQ(s->GetChannel(99), c.min) << c.body;   // clamped once loaded
    }
    // In a file a channel count outside the range is an error, whereas the setter called from code
    // clamps it.
    EXPECT_THROW(ReadComponentFromText("object S: TvnSpectrum\n  NumberOfChannels = 101\nend\n"),
                 EReadError);
}

TEST(SpectrumForm, SampleFileLoadsAndRewritesByteForByte)
{
    // Opened in binary so that line endings reach the byte comparison unchanged.
    std::ifstream in(std::string(VN_TEST_DATA_DIR) + "/forms/bandbars.vfm", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty text and stops the test here.
    ASSERT_FALSE(text.str().empty());
    ReadOptions options;
    // The program has no methods for the handlers named in the file; keeping their names lets the
    // writer put them back.
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text.str(), nullptr, options));
    auto* s = dynamic_cast<TvnSpectrum*>(root->FindComponent("Spectrum1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->NumberOfChannels, 32);
    EXPECT_EQ(s->Min, -50);
    EXPECT_EQ(s->Max, 150);
    EXPECT_EQ(s->TopSize, 4);
    EXPECT_EQ(WriteComponentToText(root.get()), text.str());
}

}  // namespace

namespace {

// Adds nothing to the shared fixture but a suite name of its own.
class SpectrumFaceTest : public facecheck::FaceTest {};

TEST_F(SpectrumFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnSpectrum>;
    using S = TvnSpectrum;
    // Each entry has to differ from the state set up by the last argument, or the picture would
    // not change: channel 3 starts at 15 and goes to 20, NumberOfChannels from 20 to 7.
    ExpectNoStaleFace<S>({
        C{"channel", [](TForm&, S& s) { s.SetChannel(3, 20); }},
        C{"NumberOfChannels", [](TForm&, S& s) { s.NumberOfChannels = 7; }},
        C{"Min", [](TForm&, S& s) { s.Min = -100; }},
        C{"Max", [](TForm&, S& s) { s.Max = 400; }},
        C{"BarColor", [](TForm&, S& s) { s.BarColor = clRed; }},
        C{"BarOffColor", [](TForm&, S& s) { s.BarOffColor = clNavy; }},
        C{"TopColor", [](TForm&, S& s) { s.TopColor = clAqua; }},
        C{"TopSize", [](TForm&, S& s) { s.TopSize = 6; }},
        C{"FaceColor", [](TForm&, S& s) { s.FaceColor = clMaroon; }},
        C{"UseSep", [](TForm&, S& s) { s.UseSep = false; }},
        C{"UseLed", [](TForm&, S& s) { s.UseLed = false; }},
        C{"size", [](TForm&, S& s) { s.SetBounds(s.Left, s.Top, 150, 80); }},
    }, [](S& s) {
        // Gives the 20 starting channels the values 0, 5, 10 up to 95. Bars, caps and unlit parts
        // are then all in view, so a change to one of their colours shows; with every channel at 0
        // there would be no bar or cap to recolour.
        for (int i = 0; i < 20; ++i)
            s.SetChannel(i, 5 * i);
    });
}

}  // namespace
