// The peak meter: the bar thresholds and zones, values kept as percentages and read
// back through the range, zero ranges, ranges read from form files, bar boxes in both
// orientations, and pictures of the three styles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dot_test_util.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "indicators/peakometer.h"

using namespace vcl;

namespace {

struct FreeComponent {
    void operator()(TComponent* c) const { vcl::Free(c); }
};
using Owned = std::unique_ptr<TComponent, FreeComponent>;

// The zone of each bar 1..n, as a string such as "1112233".
std::string Zones(int n, int zone2, int zone3)
{
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += char('0' + PeakBarState(i, n, 0, zone2, zone3).zone);
    return s;
}

int LitBars(int n, int level)
{
    int lit = 0;
    for (int i = 1; i <= n; ++i)
        lit += PeakBarState(i, n, level, 75, 90).lit;
    return lit;
}

TEST(PeakBars, ZonesOfTheDefaults)
{
    EXPECT_EQ(Zones(25, 75, 90), std::string(19, '1') + "2222" + "33");
    EXPECT_EQ(LitBars(25, 50), 13);
    EXPECT_EQ(LitBars(25, 0), 0);
    EXPECT_EQ(LitBars(25, 100), 25);
}

TEST(PeakBars, ThresholdsSpreadOverTheWholeRange)
{
    // 30 bars: the top bars reach zone 3 and full scale lights them all.
    EXPECT_EQ(PeakBarThreshold(30, 30), 96);
    EXPECT_EQ(Zones(30, 75, 90), std::string(23, '1') + "2222" + "333");
    EXPECT_EQ(LitBars(30, 100), 30);
    EXPECT_EQ(LitBars(30, 90), 27);
    // 51 bars: half the range lights about half the bars, not all of them.
    EXPECT_EQ(LitBars(51, 51), 27);
    EXPECT_EQ(PeakBarThreshold(51, 51), 98);
    EXPECT_EQ(LitBars(51, 100), 51);
    // Where 100 divides evenly the thresholds are the old even steps.
    for (int n : {10, 20, 25, 50, 100})
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(PeakBarThreshold(i, n), (i - 1) * (100 / n)) << n << " bars, bar " << i;
}

TEST(PeakBars, ZoneThreeBelowZoneTwoHidesZoneTwo)
{
    TvnPeakOmeter meter(nullptr);
    meter.Color2Pos = 50;
    meter.Color3Pos = 30;
    EXPECT_EQ(meter.Zone2Start(), 50);
    EXPECT_EQ(meter.Zone3Start(), 50);
    EXPECT_EQ(meter.Color3Pos, 50);
    const std::string z = Zones(25, meter.Zone2Start(), meter.Zone3Start());
    EXPECT_EQ(z.find('2'), std::string::npos);
    EXPECT_EQ(z, std::string(13, '1') + std::string(12, '3'));
}

TEST(PeakBars, BoxesInBothOrientations)
{
    struct Case {
        int i;
        vnpOrientation o;
        vnDotStyle style;
        bool gap;
        RECT box;
    };
    // Default 34 x 152 face, 25 bars of 6 pixels; horizontal 152 x 34 likewise.
    const Case cases[] = {
        {1, vnpVertical, vndsRect, true, {1, 146, 33, 151}},
        {2, vnpVertical, vndsRect, true, {1, 140, 33, 145}},
        {25, vnpVertical, vndsRect, true, {1, 1, 33, 7}},     // the last bar keeps no gap
        {25, vnpVertical, vndsRound, true, {1, 1, 33, 7}},
        {25, vnpVertical, vndsDot, true, {1, 2, 33, 7}},      // round bars keep it
        {1, vnpVertical, vndsRect, false, {1, 145, 33, 151}},
        {1, vnpHorizontal, vndsRect, true, {1, 1, 6, 33}},
        {25, vnpHorizontal, vndsRect, true, {145, 1, 151, 33}},
        {25, vnpHorizontal, vndsDot, true, {145, 1, 150, 33}},
        {3, vnpHorizontal, vndsDot, false, {13, 1, 19, 33}},
    };
    for (const Case& c : cases) {
        const bool vertical = c.o == vnpVertical;
        const RECT r = PeakBarBox(c.i, 25, vertical ? 34 : 152, vertical ? 152 : 34, c.o, c.style,
                                  c.gap);
        EXPECT_EQ(r.left, c.box.left) << c.i;
        EXPECT_EQ(r.top, c.box.top) << c.i;
        EXPECT_EQ(r.right, c.box.right) << c.i;
        EXPECT_EQ(r.bottom, c.box.bottom) << c.i;
    }
}

TEST(PeakMeter, StartValues)
{
    TvnPeakOmeter meter(nullptr);
    EXPECT_EQ(meter.Width, 34);
    EXPECT_EQ(meter.Height, 152);
    EXPECT_EQ(meter.Color, clBlack);
    EXPECT_EQ(meter.Style, vndsRect);
    EXPECT_EQ(meter.Value, 0);
    EXPECT_EQ(meter.Color2Pos, 75);
    EXPECT_EQ(meter.Color3Pos, 90);
    EXPECT_TRUE(meter.ControlStyle.Contains(csOpaque));
}

TEST(PeakMeter, ValuesAreKeptAsPercentagesOfTheRange)
{
    TvnPeakOmeter meter(nullptr);
    int changes = 0;
    meter.OnChange = [&](TObject* s) {
        EXPECT_EQ(s, &meter);
        ++changes;
    };
    meter.Max = 3;
    meter.Value = 2;
    EXPECT_EQ(meter.Level(), 66);
    EXPECT_EQ(meter.Value, 2);   // 1.98, rounded
    EXPECT_EQ(changes, 1);
    meter.Value = 2;   // reads back equal: nothing
    EXPECT_EQ(changes, 1);
    meter.Value = 50;   // clamped to Max
    EXPECT_EQ(meter.Level(), 100);
    meter.Value = -4;
    EXPECT_EQ(meter.Level(), 0);
    EXPECT_EQ(changes, 3);
    // Halves go to the even neighbour: 75 % of 2 is 1.5, of 6 is 4.5.
    meter.Max = 2;
    EXPECT_EQ(meter.Color2Pos, 2);
    meter.Max = 6;
    EXPECT_EQ(meter.Color2Pos, 4);
    // Changing the range keeps the percentages.
    meter.Value = 3;
    meter.Max = 600;
    EXPECT_EQ(meter.Level(), 50);
    EXPECT_EQ(meter.Value, 300);
    // Zone setters do not fire OnChange.
    const int before = changes;
    meter.Color2Pos = 100;
    EXPECT_EQ(meter.Zone2Start(), 16);
    EXPECT_EQ(changes, before);
}

TEST(PeakMeter, RangeSettersKeepMinNotAboveMax)
{
    TvnPeakOmeter meter(nullptr);
    meter.Min = 150;
    EXPECT_EQ(meter.Min, 100);
    meter.Max = 20;
    EXPECT_EQ(meter.Max, 100);
    meter.Min = -1000000000;
    meter.Max = 2000000000;
    meter.Value = 1999999999;
    EXPECT_EQ(meter.Level(), 99);
}

TEST(PeakMeter, AZeroRangeGivesLevelZero)
{
    TvnPeakOmeter meter(nullptr);
    meter.Value = 60;
    meter.Min = 100;   // Min = Max = 100
    EXPECT_EQ(meter.Level(), 60);   // not moved by the range change
    meter.Value = 7;
    EXPECT_EQ(meter.Level(), 0);
    EXPECT_EQ(meter.Value, 100);
    meter.Color2Pos = 3;
    EXPECT_EQ(meter.Zone2Start(), 0);
    EXPECT_EQ(meter.Zone3Start(), 90);
}

TEST(PeakMeter, FormFileKeepsItsRangeAndValuesInAnyOrder)
{
    RegisterClass<TvnPeakOmeter>();
    const char* text =
        "object Meter: TvnPeakOmeter\n"
        "  Value = 250\n"
        "  Min = 200\n"
        "  Max = 300\n"
        "  Color2Pos = 280\n"
        "end\n";
    Owned c(ReadComponentFromText(text));
    auto* meter = dynamic_cast<TvnPeakOmeter*>(c.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->Min, 200);
    EXPECT_EQ(meter->Max, 300);
    EXPECT_EQ(meter->Level(), 50);
    EXPECT_EQ(meter->Zone2Start(), 80);
    EXPECT_EQ(meter->Zone3Start(), 90);

    // Written back and read again, nothing changes.
    const std::string written = WriteComponentToText(meter);
    Owned again(ReadComponentFromText(written));
    auto* copy = dynamic_cast<TvnPeakOmeter*>(again.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Min, 200);
    EXPECT_EQ(copy->Max, 300);
    EXPECT_EQ(copy->Level(), 50);
    EXPECT_EQ(copy->Zone2Start(), 80);
    EXPECT_EQ(WriteComponentToText(copy), written);

    // A file with Min above Max is checked once, as the setters would.
    Owned odd(ReadComponentFromText(
        "object Meter: TvnPeakOmeter\n  Min = 500\n  Max = 300\nend\n"));
    EXPECT_EQ(dynamic_cast<TvnPeakOmeter*>(odd.get())->Min, 300);
}

std::unique_ptr<TBitmap> Face(vnpOrientation o, vnDotStyle style, int level, int n = 25)
{
    const bool vertical = o == vnpVertical;
    const int W = vertical ? 34 : 152, H = vertical ? 152 : 34;
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(W, H);
    PeakColors colours{{clLime, clYellow, clRed}, {0x002000, 0x002020, 0x000020}};
    PaintPeakOmeter(bmp->Canvas, W, H, clBlack, n, level, 75, 90, colours, o, style, true);
    return bmp;
}

TEST(PeakPicture, StylesAndOrientationsMatchTheirReviewedImages)
{
    const struct {
        vnDotStyle style;
        const char* name;
    } styles[] = {{vndsDot, "dot"}, {vndsRect, "rect"}, {vndsRound, "round"}};
    for (const auto& s : styles)
        for (vnpOrientation o : {vnpVertical, vnpHorizontal}) {
            auto bmp = Face(o, s.style, 93);
            EXPECT_TRUE(dottest::MatchesGolden(
                *bmp, std::string("peak-") + s.name + (o == vnpVertical ? "-vertical" : "-horizontal")));
        }
}

TEST(PeakPicture, UnlitBarsStayVisibleInTheirZoneColours)
{
    auto bmp = Face(vnpVertical, vndsRect, 0);
    EXPECT_EQ(dottest::PixelAt(*bmp, 10, 148), 0x002000);   // bar 1
    EXPECT_EQ(dottest::PixelAt(*bmp, 10, 30), 0x002020);    // bar 21
    EXPECT_EQ(dottest::PixelAt(*bmp, 10, 3), 0x000020);     // bar 25
    EXPECT_EQ(dottest::PixelAt(*bmp, 10, 145), clBlack);    // the gap above bar 1
    EXPECT_EQ(dottest::PixelAt(*bmp, 0, 100), clBlack);     // the border
}

class PeakMeterOnForm : public dottest::FormTest {};

TEST_F(PeakMeterOnForm, PaintsItsFaceThenOnPaint)
{
    TForm* form = NewForm();
    auto* meter = new TvnPeakOmeter(form);
    meter->Parent = form;
    meter->Style = vndsDot;
    meter->Value = 93;
    int paints = 0;
    meter->OnPaint = [&](TObject*) { ++paints; };
    auto shot = Shot(meter);
    EXPECT_GE(paints, 1);
    EXPECT_TRUE(dottest::SamePixels(*shot, *Face(vnpVertical, vndsDot, 93)));
    meter->Orientation = vnpHorizontal;
    meter->Width = 152;
    meter->Height = 34;
    shot = Shot(meter);
    EXPECT_TRUE(dottest::SamePixels(*shot, *Face(vnpHorizontal, vndsDot, 93)));
}

}  // namespace
