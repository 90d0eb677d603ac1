// The slide switch: its fixed geometry, its pictures against reviewed images and the
// hit regions against what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "switches/slideonoff.h"
#include "testing/image_testing.h"

using namespace vcl;
using namespace knobswitch;

namespace {

constexpr TColor kBack = TColor(0xE0D0C0);
constexpr TColor kPlate = TColor(0xA0B0A0);

SlideLook TestLook(bool on, bool use3D = true)
{
    SlideLook l;
    l.plate.use3D = use3D;
    l.plate.color = kPlate;
    l.plate.highlight = clWhite;
    l.plate.shadow = clGray;
    l.switchOn = on;
    return l;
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

}  // namespace

TEST(SlideOnOffGeometry, FixedPlateAtTheTopCentre)
{
    const SlideGeometry g = SlideGeometryOf(40, 65);
    EXPECT_EQ(g.X0, 3);
    EXPECT_EQ(g.caption, (TRect{0, 49, 40, 65}));   // 16 pixels below the plate
    EXPECT_EQ(g.r, 21);
    EXPECT_EQ(g.o, 6);
    EXPECT_EQ(g.KU, (TRect{9, 6, 31, 27}));
    EXPECT_EQ(g.KD, (TRect{9, 21, 31, 42}));
    EXPECT_EQ(g.OnRegion(), (TRect{6, 3, 28, 24}));
    EXPECT_EQ(g.OffRegion(), (TRect{6, 18, 28, 39}));
    EXPECT_EQ(SlideGeometryOf(35, 49).X0, 0);
    EXPECT_EQ(SlideGeometryOf(71, 49).X0, 18);
}

// Columns: on, off, disabled while on (track grey, knob at the top), off without
// reflections, on without the plate, on and off with a yellow knob and other tracks;
// the second row is a wider control, which moves the plate but not the arcs' start.
TEST(SlideOnOffPicture, Looks)
{
    constexpr int kCell = 50, kRow = 52;
    auto bmp = Blank(7 * kCell + 30, 2 * kRow);
    const KnobColors silver = KnobTableColors(kcSilver), yellow = KnobTableColors(kcYellow);
    for (int row = 0; row < 2; ++row) {
        const SlideGeometry g = SlideGeometryOf(row == 0 ? 40 : 70, 49);
        auto cell = [&](int col, Look look, const SlideLook& l, const KnobColors& k, bool noReflex) {
            POINT old;
            SetViewportOrgEx(bmp->Canvas->Handle, col * kCell, row * kRow, &old);
            PaintSlide(bmp->Canvas, g, look, l, k, noReflex);
            SetViewportOrgEx(bmp->Canvas->Handle, old.x, old.y, nullptr);
        };
        if (row == 1) {
            cell(0, Look::On, TestLook(true), silver, false);
            cell(4, Look::Off, TestLook(false), silver, false);
            continue;
        }
        cell(0, Look::On, TestLook(true), silver, false);
        cell(1, Look::Off, TestLook(false), silver, false);
        cell(2, Look::Disabled, TestLook(true), silver, false);
        cell(3, Look::Off, TestLook(false), silver, true);
        cell(4, Look::On, TestLook(true, false), silver, false);
        SlideLook bright = TestLook(true);
        bright.onColor = clLime;
        bright.offColor = clRed;
        cell(5, Look::On, bright, yellow, false);
        bright.switchOn = false;
        cell(6, Look::Off, bright, yellow, false);
    }
    std::string why;
    EXPECT_TRUE(Matches(*bmp, "slideonoff-looks", &why)) << why;
}

// The active region of each state is the top face of the standing knob: just inside
// each edge it is the knob's black outline, just outside it is not the region.
TEST(SlideOnOffRegions, EqualTheStandingKnob)
{
    for (int W : {35, 40, 41, 90}) {
        const SlideGeometry g = SlideGeometryOf(W, 65);
        struct Case {
            Look look;
            TRect box;
        };
        const Case cases[] = {{Look::Off, g.OnRegion()}, {Look::On, g.OffRegion()}};
        for (const Case& c : cases) {
            SCOPED_TRACE("width " + std::to_string(W) + (c.look == Look::On ? " on" : " off"));
            auto bmp = Blank(W, 65);
            PaintSlide(bmp->Canvas, g, c.look, TestLook(c.look == Look::On), KnobTableColors(kcSilver),
                       true);
            HRGN rgn = CreateEllipticRgn(c.box.left, c.box.top, c.box.right, c.box.bottom);
            const int cx = (c.box.left + c.box.right) / 2, cy = (c.box.top + c.box.bottom) / 2;
            const POINT inside[] = {{c.box.left, cy}, {c.box.right - 1, cy}, {cx, c.box.top}, {cx, c.box.bottom - 1}};
            const POINT outside[] = {{c.box.left - 1, cy}, {c.box.right, cy}, {cx, c.box.top - 1}, {cx, c.box.bottom}};
            for (const POINT& p : inside) {
                EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
                EXPECT_EQ(bmp->Canvas->Pixels[p.x][p.y], clBlack) << p.x << "," << p.y;
            }
            for (const POINT& p : outside)
                EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
            // Every pixel of the region shows the knob: its silver face or outline.
            for (int y = c.box.top; y < c.box.bottom; ++y)
                for (int x = c.box.left; x < c.box.right; ++x)
                    if (PtInRegion(rgn, x, y)) {
                        const TColor px = bmp->Canvas->Pixels[x][y];
                        ASSERT_TRUE(px == clSilver || px == clBlack) << x << "," << y;
                    }
            DeleteObject(rgn);
        }
    }
}
