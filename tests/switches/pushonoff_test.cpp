// The push switch: its lengths and placement, the minimum size, the button sockets as
// hit regions against the drawing in every size, the press of the active button, and
// its looks against reviewed images.
#include <string>
#include <vector>

#include "switches/pushonoff.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/core/properties.h"
#include "tests/switches/onoff_test_util.h"

using namespace vcl;

namespace {

class PushTest : public switchtest::SwitchTest {
protected:
    void SetUp() override
    {
        SwitchTest::SetUp();
        sw = new TvnPushOnOff(form);
        sw->Parent = form;
        sw->SetBounds(20, 20, 45, 70);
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
    TColor At(int x, int y) { return ColorToRGB(Render(sw)->Canvas->Pixels[x][y]); }
    TvnPushOnOff* sw = nullptr;
    std::string log;
};

TEST(PushLengths, PerSize)
{
    struct Row {
        int s, r, SW, SH, v, bx, k, q;
    };
    const Row rows[] = {
        {1, 21, 37, 58, 5, 8, 48, 2},
        {2, 27, 55, 82, 9, 14, 68, 2},
        {3, 33, 73, 106, 13, 20, 88, 3},
    };
    for (const Row& r : rows) {
        const PushOnOffGeometry g = PushOnOffLengths(r.s);
        EXPECT_EQ((std::vector<int>{g.r, g.SW, g.SH, g.v, g.bx, g.k, g.q}),
                  (std::vector<int>{r.r, r.SW, r.SH, r.v, r.bx, r.k, r.q}))
            << "size " << r.s;
    }
}

TEST_F(PushTest, StartValuesMinimumSizeAndPlacement)
{
    EXPECT_EQ(sw->GetColor(), TColor(clBtnFace));
    // The default 45 x 70 control: the plate at X0 = 4, an 11 pixel caption below it.
    EXPECT_EQ(sw->PictureRect(), (TRect{4, 0, 41, 58}));
    EXPECT_EQ(sw->CaptionRect(), (TRect{0, 59, 45, 70}));
    EXPECT_EQ(sw->UpperSocket(), (TRect{12, 5, 33, 26}));
    EXPECT_EQ(sw->LowerSocket(), (TRect{12, 31, 33, 52}));
    sw->Size = 3;
    EXPECT_EQ(sw->GetWidth(), 74);
    EXPECT_EQ(sw->GetHeight(), 107);
    sw->Size = 1;
    sw->SetBounds(20, 20, 1, 1);
    EXPECT_EQ(sw->GetWidth(), 38);
    EXPECT_EQ(sw->GetHeight(), 59);
    EXPECT_THROW(SetPropText(sw, "Size", "0"), EPropertyError);
    // The placements on 60 x 80 (SW 37, SH 58).
    sw->SetBounds(20, 20, 60, 80);
    struct Row {
        TvnOnOffGraphPlacement align;
        TRect pic, text;
    };
    const Row rows[] = {
        {vngp_Top, {11, 0, 48, 58}, {0, 59, 60, 80}},
        {vngp_Bottom, {11, 21, 48, 79}, {0, 0, 60, 21}},
        {vngp_Left, {0, 11, 37, 69}, {38, 0, 60, 80}},
        {vngp_Right, {21, 11, 58, 69}, {0, 0, 22, 80}},
    };
    for (const Row& r : rows) {
        sw->GlyphAlign = r.align;
        EXPECT_EQ(sw->PictureRect(), r.pic) << int(r.align);
        EXPECT_EQ(sw->CaptionRect(), r.text) << int(r.align);
        // The regions follow the picture.
        EXPECT_TRUE(PtInRegion(sw->OnRegion(), r.pic.left + 18, r.pic.top + 15)) << int(r.align);
        EXPECT_TRUE(PtInRegion(sw->OffRegion(), r.pic.left + 18, r.pic.top + 41)) << int(r.align);
    }
}

// The sockets' extreme pixels in every size and both states: the first and last column
// on the centre row, the first and last row on the centre column lie in the active
// region and are drawn as the socket's rim; one pixel further out lies outside it, is
// drawn as the plate, and a click there does nothing, while a click on the rim toggles.
TEST_F(PushTest, HitRegionsMatchTheDrawing)
{
    const TColor plate = TColor(0x40C0F0), shadow = TColor(0x606060);
    sw->Color = plate;
    sw->ShadowColor = shadow;
    for (int s = 1; s <= 3; ++s)
        for (bool on : {false, true}) {
            sw->Size = TvnOnOffSize(s);
            sw->SetBounds(20, 20, 80, 120);
            sw->SwitchOn = on;
            const std::string where = "size " + std::to_string(s) + (on ? " on" : " off");
            const TRect S = on ? sw->LowerSocket() : sw->UpperSocket();
            const HRGN rgn = on ? sw->OffRegion() : sw->OnRegion();
            const int cx = (S.left + S.right) / 2, cy = (S.top + S.bottom) / 2;
            struct Probe {
                int ix, iy, ox, oy;
            };
            const Probe probes[] = {
                {S.left, cy, S.left - 1, cy},
                {S.right - 1, cy, S.right, cy},
                {cx, S.top, cx, S.top - 1},
                {cx, S.bottom - 1, cx, S.bottom},
            };
            auto bmp = Render(sw);
            for (const Probe& p : probes) {
                const std::string edge = where + " at " + std::to_string(p.ix) + "," + std::to_string(p.iy);
                EXPECT_TRUE(PtInRegion(rgn, p.ix, p.iy)) << edge;
                EXPECT_FALSE(PtInRegion(rgn, p.ox, p.oy)) << edge;
                const TColor rim = ColorToRGB(bmp->Canvas->Pixels[p.ix][p.iy]);
                EXPECT_TRUE(rim == shadow || rim == TColor(clBlack)) << edge;
                EXPECT_EQ(ColorToRGB(bmp->Canvas->Pixels[p.ox][p.oy]), plate) << edge;
                Click(p.ox, p.oy);
                EXPECT_EQ(sw->GetOn(), on) << edge << " click outside";
                Click(p.ix, p.iy);
                EXPECT_EQ(sw->GetOn(), !on) << edge << " click on the rim";
                sw->SwitchOn = on;
            }
            // The inactive button does nothing.
            const TRect I = on ? sw->UpperSocket() : sw->LowerSocket();
            Click((I.left + I.right) / 2, (I.top + I.bottom) / 2);
            EXPECT_EQ(sw->GetOn(), on) << where;
        }
}

// Pressing the upper button while off draws it pressed in; releasing it inside switches
// on and the lamp takes OnColor.
TEST_F(PushTest, PressTheActiveButton)
{
    sw->OnBtnColor = TColor(0x00C000);
    sw->OnColor = TColor(0x0000FF);
    sw->OffColor = TColor(0xFF0000);
    sw->SymbolColor = TColor(0xFFFF00);
    // The lamp: ellipse (X0+5, 5) to (X0+9, 9).
    EXPECT_EQ(At(4 + 7, 7), TColor(0xFF0000));
    // Up: the button U inset 2 = (14, 7, 31, 24); the bar at x = 4 + 8 + 10 = 22.
    EXPECT_EQ(At(15, 15), TColor(0x00C000));
    EXPECT_EQ(At(22, 12), TColor(0xFFFF00));
    EXPECT_EQ(At(23, 12), TColor(0x00C000));
    MoveTo(sw, 22, 15);
    Press();
    ASSERT_TRUE(sw->IsPressed());
    // Pressed: the button U inset (4, 3) = (16, 9, 30, 23) leaves the hole at x = 14;
    // the bar one pixel to the right.
    EXPECT_EQ(At(14, 15), TColor(clBlack));
    EXPECT_EQ(At(17, 15), TColor(0x00C000));
    EXPECT_EQ(At(23, 12), TColor(0xFFFF00));
    EXPECT_EQ(At(22, 12), TColor(0x00C000));
    Release();
    EXPECT_TRUE(sw->GetOn());
    EXPECT_EQ(log, "C");
    EXPECT_EQ(At(4 + 7, 7), TColor(0x0000FF));
}

// Without the plate the sockets are filled with BackColor and the plate's rim is gone.
TEST_F(PushTest, WithoutUse3DNoPlate)
{
    sw->BackColor = TColor(0x808000);
    sw->Color = TColor(0x40C0F0);
    sw->Use3D = false;
    EXPECT_EQ(At(4, 30), TColor(0x808000));    // where the plate's edge was
    EXPECT_EQ(At(6, 30), TColor(0x808000));
    EXPECT_EQ(At(13, 28), TColor(0x808000));   // between the sockets
    sw->Enabled = false;
    EXPECT_EQ(At(20, 15), ColorToRGB(clBtnShadow));   // disabled: the sockets filled
}

TEST_F(PushTest, LooksMatchTheirImages)
{
    struct Case {
        const char* name;
        int size;
        bool on, pressed;
        TvnOnOffGraphPlacement align;
        int w, h;
        bool enabled, focused, use3d, symbols;
    };
    const Case cases[] = {
        {"off-1", 1, false, false, vngp_Top, 45, 70, true, false, true, true},
        {"on-1", 1, true, false, vngp_Top, 45, 70, true, false, true, true},
        {"off-2", 2, false, false, vngp_Top, 60, 95, true, false, true, true},
        {"on-2", 2, true, false, vngp_Top, 60, 95, true, false, true, true},
        {"off-3", 3, false, false, vngp_Top, 80, 120, true, false, true, true},
        {"on-3", 3, true, false, vngp_Top, 80, 120, true, false, true, true},
        {"off-pressed", 2, false, true, vngp_Top, 60, 95, true, true, true, true},
        {"on-pressed", 2, true, true, vngp_Top, 60, 95, true, true, true, true},
        {"focused", 1, true, false, vngp_Top, 45, 70, true, true, true, true},
        {"disabled", 1, false, false, vngp_Top, 45, 70, false, false, true, true},
        {"flat", 1, false, false, vngp_Top, 45, 70, true, false, false, true},
        {"plain", 1, true, false, vngp_Top, 45, 70, true, false, true, false},
        {"bottom", 1, true, false, vngp_Bottom, 60, 80, true, false, true, true},
        {"left", 1, false, false, vngp_Left, 90, 60, true, false, true, true},
        {"right", 1, true, false, vngp_Right, 90, 60, true, false, true, true},
    };
    sw->Caption = std::string("&Pump");
    sw->UseFocusFrame = true;
    for (const Case& c : cases) {
        sw->Size = TvnOnOffSize(c.size);
        sw->SetBounds(20, 20, c.w, c.h);
        sw->GlyphAlign = c.align;
        sw->SwitchOn = c.on;
        sw->Enabled = c.enabled;
        sw->Use3D = c.use3d;
        sw->UseSymbols = c.symbols;
        (c.focused ? static_cast<TWinControl*>(sw) : probe)->SetFocus();
        Pump();
        if (c.pressed)
            KeyDown(VK_SPACE);
        std::string why;
        EXPECT_TRUE(MatchesSwitch(sw, std::string("push-") + c.name, &why)) << c.name << ": " << why;
        if (c.pressed) {
            probe->SetFocus();   // the focus leaving ends the press without a toggle
            Pump();
            KeyUp(VK_SPACE);
            ASSERT_EQ(sw->GetOn(), c.on) << c.name;
        }
    }
}

}  // namespace

namespace {

class PushOnOffFaceTest : public facecheck::FaceTest {};

TEST_F(PushOnOffFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnPushOnOff>;
    using S = TvnPushOnOff;
    ExpectNoStaleFace<S>({
        C{"SwitchOn", [](TForm&, S& s) { s.SwitchOn = true; }},
        C{"Size", [](TForm&, S& s) { s.Size = 2; }},
        C{"OnColor", [](TForm&, S& s) {
              s.SwitchOn = true;
              s.OnColor = clAqua;
          }},
        C{"OffColor", [](TForm&, S& s) { s.OffColor = clYellow; }},
        C{"OnBtnColor", [](TForm&, S& s) {
              s.SwitchOn = true;
              s.OnBtnColor = clFuchsia;
          }},
        C{"OffBtnColor", [](TForm&, S& s) { s.OffBtnColor = clNavy; }},
        C{"SymbolColor", [](TForm&, S& s) { s.SymbolColor = clRed; }},
        C{"UseSymbols", [](TForm&, S& s) { s.UseSymbols = !s.UseSymbols; }},
        C{"Use3D", [](TForm&, S& s) { s.Use3D = !s.Use3D; }},
    });
}

}  // namespace
