// The light switch: its lengths and placement, the minimum size, the hit regions against
// the drawing in every size and placement, clicks on the two halves, and its looks
// against reviewed images.
#include <cmath>
#include <string>
#include <vector>

#include "switches/lightonoff.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/core/properties.h"
#include "tests/switches/onoff_test_util.h"

using namespace vcl;

namespace {

class LightTest : public switchtest::SwitchTest {
protected:
    void SetUp() override
    {
        SwitchTest::SetUp();
        sw = new TvnLightOnOff(form);
        sw->Parent = form;
        sw->SetBounds(20, 20, 45, 60);
        sw->OnClick = [this](TObject*) { log += "C"; };
        probe->SetFocus();
        Pump();
    }
    void Click(int x, int y)
    {
        MoveTo(sw, x, y);
        Press();
        Release();
    }
    TvnLightOnOff* sw = nullptr;
    std::string log;
};

TEST(LightLengths, PerSize)
{
    struct Row {
        int s, SW, SH, a, b, k, d, e, f;
    };
    const Row rows[] = {
        {1, 25, 40, 2, 4, 2, 10, 14, 14},
        {2, 35, 50, 3, 6, 4, 12, 17, 17},
        {3, 45, 60, 4, 8, 6, 15, 19, 20},
    };
    for (const Row& r : rows) {
        const LightOnOffGeometry g = LightOnOffLengths(r.s);
        EXPECT_EQ((std::vector<int>{g.SW, g.SH, g.a, g.b, g.k, g.d, g.e, g.f}),
                  (std::vector<int>{r.SW, r.SH, r.a, r.b, r.k, r.d, r.e, r.f}))
            << "size " << r.s;
    }
}

TEST_F(LightTest, StartValuesMinimumSizeAndPlacement)
{
    EXPECT_EQ(sw->GetColor(), TColor(clBtnFace));
    EXPECT_FALSE(sw->ShowTextPress.get());
    EXPECT_EQ(sw->CaptionRect(), (TRect{0, 41, 45, 60}));
    EXPECT_EQ(sw->PictureRect(), (TRect{10, 0, 35, 40}));
    sw->Width = 10;
    EXPECT_EQ(sw->GetWidth(), 28);
    sw->Height = 20;
    EXPECT_EQ(sw->GetHeight(), 43);
    sw->SetBounds(20, 20, 45, 60);
    sw->Size = 3;
    EXPECT_EQ(sw->GetWidth(), 48);
    EXPECT_EQ(sw->GetHeight(), 63);
    // Outside 1..3 the property table refuses; the setter keeps direct calls inside.
    EXPECT_THROW(SetPropText(sw, "Size", "4"), EPropertyError);
    sw->SetSize(0);
    EXPECT_EQ(sw->GetSize(), 1);
    // The placements on 60 x 70, size 1 (SW 25, SH 40).
    sw->SetBounds(20, 20, 60, 70);
    struct Row {
        TvnOnOffGraphPlacement align;
        TRect pic, text;
    };
    const Row rows[] = {
        {vngp_Top, {17, 0, 42, 40}, {0, 41, 60, 70}},
        {vngp_Bottom, {17, 30, 42, 70}, {0, 0, 60, 29}},
        {vngp_Left, {0, 15, 25, 55}, {26, 0, 60, 70}},
        {vngp_Right, {33, 15, 58, 55}, {0, 0, 34, 70}},
    };
    for (const Row& r : rows) {
        sw->GlyphAlign = r.align;
        EXPECT_EQ(sw->PictureRect(), r.pic) << int(r.align);
        EXPECT_EQ(sw->CaptionRect(), r.text) << int(r.align);
    }
}

// A click on the lit lower half while on does nothing; the upper half switches off; the
// lower half switches on again.
TEST_F(LightTest, ClicksOnTheRaisedHalfToggle)
{
    sw->SwitchOn = true;
    Click(22, 30);
    EXPECT_TRUE(sw->GetOn());
    EXPECT_EQ(log, "");
    Click(22, 15);
    EXPECT_FALSE(sw->GetOn());
    EXPECT_EQ(log, "C");
    Click(22, 15);
    EXPECT_FALSE(sw->GetOn());
    Click(22, 28);
    EXPECT_TRUE(sw->GetOn());
    EXPECT_EQ(log, "CC");
}

// For each edge of the active half's polygon, in every size, placement and both states:
// a point 1.5 pixels inside lies in the region, is drawn in the rocker colour (or its
// outline) and a click
// there toggles; a point 1.5 pixels outside lies outside and a click there does nothing.
// Every pixel of the region is drawn in the rocker colour, black or the lamp's colour.
// (The two regions overlap: each is the raised half of the state it is active in.)
TEST_F(LightTest, HitRegionsMatchTheDrawing)
{
    const TColor face = TColor(0x40C0F0);
    sw->Color = face;
    sw->HighLightColor = TColor(0xFFFFFF);
    sw->ShadowColor = TColor(0x606060);
    for (int s = 1; s <= 3; ++s)
        for (TvnOnOffGraphPlacement align : {vngp_Top, vngp_Bottom, vngp_Left, vngp_Right})
            for (bool on : {false, true}) {
                sw->Size = TvnOnOffSize(s);
                sw->SetBounds(20, 20, 70, 80);
                sw->GlyphAlign = align;
                sw->SwitchOn = on;
                const std::string where = "size " + std::to_string(s) + " align " +
                                          std::to_string(int(align)) + (on ? " on" : " off");
                const LightOnOffGeometry g = sw->Lengths();
                const TRect pic = sw->PictureRect();
                auto P = [&](int x, int y) { return std::pair<double, double>(pic.left + x, pic.top + y); };
                // The active half: the upper one while on, the lower one while off.
                const std::vector<std::pair<double, double>> poly =
                    on ? std::vector{P(0, g.d), P(g.SW - g.b, g.d), P(g.SW - g.a, g.d + g.e), P(g.a, g.d + g.e)}
                       : std::vector{P(g.a, g.k + g.f), P(g.SW - g.a, g.k + g.f), P(g.SW - g.b, g.SH - g.d),
                                     P(0, g.SH - g.d)};
                const HRGN rgn = on ? sw->OffRegion() : sw->OnRegion();
                auto bmp = Render(sw);
                const TColor lamp = on ? sw->GetOnCol() : sw->GetOffCol();
                double cx = 0, cy = 0;
                for (auto [x, y] : poly) {
                    cx += x / 4;
                    cy += y / 4;
                }
                for (std::size_t i = 0; i < poly.size(); ++i) {
                    const auto [x1, y1] = poly[i];
                    const auto [x2, y2] = poly[(i + 1) % poly.size()];
                    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
                    double nx = -(y2 - y1), ny = x2 - x1;
                    const double len = std::hypot(nx, ny);
                    nx /= len;
                    ny /= len;
                    if (nx * (cx - mx) + ny * (cy - my) < 0) {
                        nx = -nx;
                        ny = -ny;
                    }
                    const int ix = int(std::floor(mx + 1.5 * nx)), iy = int(std::floor(my + 1.5 * ny));
                    const int ox = int(std::floor(mx - 1.5 * nx)), oy = int(std::floor(my - 1.5 * ny));
                    const std::string edge = where + " edge " + std::to_string(i);
                    EXPECT_TRUE(PtInRegion(rgn, ix, iy)) << edge << " inside " << ix << "," << iy;
                    const TColor at = ColorToRGB(bmp->Canvas->Pixels[ix][iy]);
                    EXPECT_TRUE(at == face || at == TColor(clBlack)) << edge;
                    EXPECT_FALSE(PtInRegion(rgn, ox, oy)) << edge << " outside " << ox << "," << oy;
                    Click(ox, oy);
                    EXPECT_EQ(sw->GetOn(), on) << edge << " click outside";
                    Click(ix, iy);
                    EXPECT_EQ(sw->GetOn(), !on) << edge << " click inside";
                    sw->SwitchOn = on;
                }
                int count = 0;
                for (int y = 0; y < sw->GetHeight(); ++y)
                    for (int x = 0; x < sw->GetWidth(); ++x)
                        if (PtInRegion(rgn, x, y)) {
                            ++count;
                            const TColor c = ColorToRGB(bmp->Canvas->Pixels[x][y]);
                            EXPECT_TRUE(c == face || c == TColor(clBlack) || c == lamp) << where << " at " << x << "," << y;
                        }
                EXPECT_GT(count, 100) << where;
            }
}

// Pixel facts of the lamp and the outline, size 1 on 45 x 60 (X0 = 10).
TEST_F(LightTest, LampAndOutline)
{
    sw->OnColor = TColor(0x0000FF);
    sw->OffColor = TColor(0xFF0000);
    auto bmp = Render(sw);
    // Off: the dark lamp from (b+a-1, SH-2k-d-2) = (5, 24) to (SW-2b+1, SH-k-d) = (18, 28).
    EXPECT_EQ(ColorToRGB(bmp->Canvas->Pixels[10 + 11][26]), TColor(0xFF0000));
    // The black bottom edge (b-1 .. SW, SH-1 .. SH) of size 1.
    EXPECT_EQ(ColorToRGB(bmp->Canvas->Pixels[10 + 10][39]), TColor(clBlack));
    sw->SwitchOn = true;
    bmp = Render(sw);
    // On: the lit lamp from (b+2a-1, SH-3k-2) = (7, 32) to (SW-2b+1+a, SH-2k) = (20, 36).
    EXPECT_EQ(ColorToRGB(bmp->Canvas->Pixels[10 + 13][34]), TColor(0x0000FF));
}

TEST_F(LightTest, LooksMatchTheirImages)
{
    struct Case {
        const char* name;
        int size;
        bool on;
        TvnOnOffGraphPlacement align;
        int w, h;
        bool enabled, focused, steel;
    };
    const Case cases[] = {
        {"off-1", 1, false, vngp_Top, 45, 60, true, false, false},
        {"on-1", 1, true, vngp_Top, 45, 60, true, false, false},
        {"off-2", 2, false, vngp_Top, 60, 70, true, false, false},
        {"on-2", 2, true, vngp_Top, 60, 70, true, false, false},
        {"off-3", 3, false, vngp_Top, 70, 80, true, false, false},
        {"on-3", 3, true, vngp_Top, 70, 80, true, false, false},
        {"focused", 1, true, vngp_Top, 45, 60, true, true, false},
        {"disabled", 1, false, vngp_Top, 45, 60, false, false, false},
        {"bottom", 1, false, vngp_Bottom, 60, 70, true, false, false},
        {"left", 1, true, vngp_Left, 90, 45, true, false, false},
        {"right", 2, false, vngp_Right, 100, 55, true, false, true},
    };
    sw->Caption = std::string("&Light");
    sw->UseFocusFrame = true;
    for (const Case& c : cases) {
        sw->Size = TvnOnOffSize(c.size);
        sw->SetBounds(20, 20, c.w, c.h);
        sw->GlyphAlign = c.align;
        sw->SwitchOn = c.on;
        sw->Enabled = c.enabled;
        sw->SteelLook = c.steel;
        (c.focused ? static_cast<TWinControl*>(sw) : probe)->SetFocus();
        Pump();
        std::string why;
        EXPECT_TRUE(MatchesSwitch(sw, std::string("light-") + c.name, &why)) << c.name << ": " << why;
    }
}

}  // namespace

namespace {

class LightOnOffFaceTest : public facecheck::FaceTest {};

TEST_F(LightOnOffFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnLightOnOff>;
    using S = TvnLightOnOff;
    ExpectNoStaleFace<S>({
        C{"SwitchOn", [](TForm&, S& s) { s.SwitchOn = true; }},
        C{"BackColor", [](TForm&, S& s) { s.BackColor = clTeal; }},
        C{"SteelLook", [](TForm&, S& s) { s.SteelLook = true; }},
        C{"HighLightColor", [](TForm&, S& s) { s.HighLightColor = clRed; }},
        C{"ShadowColor", [](TForm&, S& s) { s.ShadowColor = clBlue; }},
        C{"Alignment", [](TForm&, S& s) { s.Alignment = taLeftJustify; }},
        C{"HorzAlign", [](TForm&, S& s) { s.HorzAlign = vbha_Top; }},
        C{"Caption", [](TForm&, S& s) { s.Caption = "Pump"; }},
        C{"font", [](TForm&, S& s) { s.Font->Color = clRed; }},
        C{"parent font", [](TForm& f, S& s) {
              s.ParentFont = true;
              f.Font->Size = 12;
          }},
        C{"Enabled", [](TForm&, S& s) { s.Enabled = false; }},
        C{"focus", [](TForm&, S& s) { s.SetFocus(); }},
        C{"focus frame", [](TForm&, S& s) {
              s.UseFocusFrame = true;
              s.SetFocus();
          }},
        C{"Size", [](TForm&, S& s) { s.Size = 3; }},
        C{"OnColor", [](TForm&, S& s) {
              s.SwitchOn = true;
              s.OnColor = clAqua;
          }},
        C{"OffColor", [](TForm&, S& s) { s.OffColor = clYellow; }},
        C{"size", [](TForm&, S& s) { s.SetBounds(s.Left, s.Top, 80, 90); }},
    }, [](S& s) { s.Caption = "Fan"; });
}

}  // namespace
