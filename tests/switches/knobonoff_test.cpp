// The knob switches: the placement table, the double and single geometries, their
// pictures against reviewed images and the hit regions against what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "switches/knobonoff.h"
#include "testing/image_testing.h"

using namespace vcl;
using namespace knobswitch;

namespace {

constexpr TColor kBack = TColor(0xE0D0C0);
constexpr TColor kPlate = TColor(0xA0B0A0);

PlateLook TestPlate(bool use3D = true)
{
    PlateLook p;
    p.use3D = use3D;
    p.color = kPlate;
    p.highlight = clWhite;
    p.shadow = clGray;
    return p;
}

std::unique_ptr<TBitmap> Blank(int w, int h)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(w, h);
    bmp->Canvas->Brush->Color = kBack;
    bmp->Canvas->FillRect(TRect{0, 0, w, h});
    return bmp;
}

bool Matches(TBitmap& bmp, const std::string& name, std::string* why)
{
    return gdi::CompareWithGolden(*gdi::BitmapSurface(bmp.Handle),
                                  std::string(VN_GOLDEN_DIR) + "/switches/" + name + ".png",
                                  VN_TEST_OUT_DIR, why);
}

// Draws each picture in a cell of its own, moved by the cell's origin.
template <class F> void InCell(TCanvas* c, int x, int y, F paint)
{
    POINT old;
    SetViewportOrgEx(c->Handle, x, y, &old);
    paint(c);
    SetViewportOrgEx(c->Handle, old.x, old.y, nullptr);
}

struct Region {
    explicit Region(const TRect& r) : h(CreateEllipticRgn(r.left, r.top, r.right, r.bottom)) {}
    ~Region() { DeleteObject(h); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    HRGN h;
};

// The region of an ellipse box against the picture: the pixels just inside each edge
// (on the box's middle row and column) are in the region and drawn in the knob's black
// outline; those just outside are not in the region; every region pixel is drawn over.
void ExpectRegionIsDrawn(TBitmap& bmp, const TRect& box, const char* what)
{
    SCOPED_TRACE(what);
    Region rgn(box);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    struct Edge {
        int inX, inY, outX, outY;
    };
    const Edge edges[] = {{box.left, cy, box.left - 1, cy},
                          {box.right - 1, cy, box.right, cy},
                          {cx, box.top, cx, box.top - 1},
                          {cx, box.bottom - 1, cx, box.bottom}};
    for (const Edge& e : edges) {
        EXPECT_TRUE(PtInRegion(rgn.h, e.inX, e.inY)) << e.inX << "," << e.inY;
        EXPECT_EQ(bmp.Canvas->Pixels[e.inX][e.inY], clBlack) << e.inX << "," << e.inY;
        EXPECT_FALSE(PtInRegion(rgn.h, e.outX, e.outY)) << e.outX << "," << e.outY;
    }
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (PtInRegion(rgn.h, x, y)) {
                const TColor p = bmp.Canvas->Pixels[x][y];
                ASSERT_TRUE(p != kBack && p != kPlate) << x << "," << y;
            }
}

}  // namespace

TEST(KnobOnOffGeometry, PlacementTable)
{
    struct Case {
        TvnOnOffGraphPlacement place;
        int X0, Y0;
        TRect caption;
    };
    // A 37 x 58 picture in a 45 x 70 control (the double switch of size 1).
    const Case cases[] = {
        {vngp_Top, 4, 0, TRect{0, 59, 45, 70}},
        {vngp_Bottom, 4, 11, TRect{0, 0, 45, 11}},
        {vngp_Left, 0, 6, TRect{38, 0, 45, 70}},
        {vngp_Right, 6, 6, TRect{0, 0, 7, 70}},
    };
    for (const Case& c : cases) {
        const Layout a = PlacePicture(37, 58, c.place, 45, 70);
        SCOPED_TRACE(int(c.place));
        EXPECT_EQ(a.X0, c.X0);
        EXPECT_EQ(a.Y0, c.Y0);
        EXPECT_EQ(a.caption, c.caption);
    }
    // Division truncates toward zero when the control is narrower than the picture.
    EXPECT_EQ(PlacePicture(37, 58, vngp_Top, 30, 70).X0, -3);
    EXPECT_EQ(PlacePicture(37, 58, vngp_Left, 45, 51).Y0, -3);
}

TEST(KnobOnOffGeometry, DoubleAndSingle)
{
    const DoubleGeometry d = DoubleGeometryOf(1, vngp_Top, 45, 70);
    EXPECT_EQ(d.r, 21);
    EXPECT_EQ(d.at.SW, 37);
    EXPECT_EQ(d.at.SH, 58);
    EXPECT_EQ(d.at.X0, 4);
    EXPECT_EQ(d.v, 5);
    EXPECT_EQ(d.bx, 8);
    EXPECT_EQ(d.U, (TRect{12, 5, 33, 26}));
    EXPECT_EQ(d.D, (TRect{12, 31, 33, 52}));
    EXPECT_EQ(d.OnRegion(), (TRect{9, 2, 30, 23}));
    EXPECT_EQ(d.OffRegion(), (TRect{9, 28, 30, 49}));
    EXPECT_EQ(DoubleMinWidth(3), 74);
    EXPECT_EQ(DoubleMinHeight(3), 107);

    const SingleGeometry s = SingleGeometryOf(9, vngp_Top, 84, 84);
    EXPECT_EQ(s.at.SW, 83);
    EXPECT_EQ(s.r, 69);
    EXPECT_EQ(SingleMinSide(9), 84);
    for (int size = 1; size <= 9; ++size)
        EXPECT_EQ(SingleGeometryOf(size, vngp_Top, 40, 55).o, 7) << size;
    EXPECT_EQ(s.K, (TRect{7, 7, 76, 76}));
    EXPECT_EQ(s.OnRegion(), (TRect{4, 4, 73, 73}));
    EXPECT_EQ(s.OffRegion(), s.K);
}

TEST(KnobOnOffGeometry, KnobColoursComeFromTheKnobTable)
{
    // Yellow's shadow is brighter than its face, as in the knob's own table.
    const KnobColors y = KnobTableColors(kcYellow);
    EXPECT_EQ(y.face, TColor(0x008080));
    EXPECT_EQ(y.shadow, TColor(0x00C0C0));
}

// Rows: the sizes; columns: on, off, disabled, off without reflections, on without the
// plate, on and off with yellow and cyan knobs.
TEST(KnobOnOffPicture, DoubleInEverySize)
{
    constexpr int kCell = 80;
    int rows = 0;
    for (int s = 1; s <= 3; ++s)
        rows += DoubleMinHeight(s) + 4;
    auto bmp = Blank(7 * kCell, rows);
    int y = 0;
    for (int s = 1; s <= 3; ++s) {
        const int W = DoubleMinWidth(s) + 4, H = DoubleMinHeight(s);
        const DoubleGeometry g = DoubleGeometryOf(s, vngp_Top, W, H);
        const KnobColors on = KnobTableColors(kcGreen), off = KnobTableColors(kcRed);
        auto cell = [&](int col, auto paint) { InCell(bmp->Canvas, col * kCell, y, paint); };
        cell(0, [&](TCanvas* c) { PaintDouble(c, g, Look::On, TestPlate(), on, off, false); });
        cell(1, [&](TCanvas* c) { PaintDouble(c, g, Look::Off, TestPlate(), on, off, false); });
        cell(2, [&](TCanvas* c) { PaintDouble(c, g, Look::Disabled, TestPlate(), on, off, false); });
        cell(3, [&](TCanvas* c) { PaintDouble(c, g, Look::Off, TestPlate(), on, off, true); });
        cell(4, [&](TCanvas* c) { PaintDouble(c, g, Look::On, TestPlate(false), on, off, false); });
        const KnobColors yellow = KnobTableColors(kcYellow), cyan = KnobTableColors(kcCyan);
        cell(5, [&](TCanvas* c) { PaintDouble(c, g, Look::On, TestPlate(), yellow, cyan, false); });
        cell(6, [&](TCanvas* c) { PaintDouble(c, g, Look::Off, TestPlate(), yellow, cyan, false); });
        y += H + 4;
    }
    std::string why;
    EXPECT_TRUE(Matches(*bmp, "knobonoff-double", &why)) << why;
}

// Rows: the sizes 1 to 9; columns: on, off, disabled, off without reflections, on
// without the plate.
TEST(KnobOnOffPicture, SingleInEverySize)
{
    constexpr int kCell = 90;
    int rows = 0;
    for (int s = 1; s <= 9; ++s)
        rows += SingleMinSide(s) + 2;
    auto bmp = Blank(5 * kCell, rows);
    int y = 0;
    for (int s = 1; s <= 9; ++s) {
        const int side = SingleMinSide(s);
        const SingleGeometry g = SingleGeometryOf(s, vngp_Top, side, side);
        const KnobColors k = KnobTableColors(kcSilver);
        auto cell = [&](int col, auto paint) { InCell(bmp->Canvas, col * kCell, y, paint); };
        cell(0, [&](TCanvas* c) { PaintSingle(c, g, Look::On, TestPlate(), k, false); });
        cell(1, [&](TCanvas* c) { PaintSingle(c, g, Look::Off, TestPlate(), k, false); });
        cell(2, [&](TCanvas* c) { PaintSingle(c, g, Look::Disabled, TestPlate(), k, false); });
        cell(3, [&](TCanvas* c) { PaintSingle(c, g, Look::Off, TestPlate(), k, true); });
        cell(4, [&](TCanvas* c) { PaintSingle(c, g, Look::On, TestPlate(false), k, false); });
        y += side + 2;
    }
    std::string why;
    EXPECT_TRUE(Matches(*bmp, "knobonoff-single", &why)) << why;
}

// The active region of each state is the knob that stands out in its picture.
TEST(KnobOnOffRegions, EqualTheStandingKnobInEverySizeAndPlacement)
{
    const KnobColors on = KnobTableColors(kcGreen), off = KnobTableColors(kcRed);
    for (int p = 0; p < 4; ++p) {
        const auto place = TvnOnOffGraphPlacement(p);
        for (int s = 1; s <= 3; ++s) {
            const int W = DoubleMinWidth(s) + 10, H = DoubleMinHeight(s) + 10;
            const DoubleGeometry g = DoubleGeometryOf(s, place, W, H);
            const std::string at = "double size " + std::to_string(s) + " place " + std::to_string(p);
            auto offPic = Blank(W, H);
            PaintDouble(offPic->Canvas, g, Look::Off, TestPlate(), on, off, false);
            ExpectRegionIsDrawn(*offPic, g.OnRegion(), (at + " on region").c_str());
            auto onPic = Blank(W, H);
            PaintDouble(onPic->Canvas, g, Look::On, TestPlate(), on, off, false);
            ExpectRegionIsDrawn(*onPic, g.OffRegion(), (at + " off region").c_str());
        }
        for (int s = 1; s <= 9; ++s) {
            const int side = SingleMinSide(s) + 6;
            const SingleGeometry g = SingleGeometryOf(s, place, side, side + 12);
            const std::string at = "single size " + std::to_string(s) + " place " + std::to_string(p);
            const KnobColors k = KnobTableColors(kcSilver);
            auto offPic = Blank(side, side + 12);
            PaintSingle(offPic->Canvas, g, Look::Off, TestPlate(), k, true);
            ExpectRegionIsDrawn(*offPic, g.OnRegion(), (at + " on region").c_str());
            auto onPic = Blank(side, side + 12);
            PaintSingle(onPic->Canvas, g, Look::On, TestPlate(), k, true);
            ExpectRegionIsDrawn(*onPic, g.OffRegion(), (at + " off region").c_str());
        }
    }
}
