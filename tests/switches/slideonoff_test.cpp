// The slide switch: its fixed geometry, its pictures against reviewed images, the hit
// regions against what is drawn, and the clicks that move the knob.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/winapi/gdi/gdi_internal.h"
#include "tests/buttons/button_test_util.h"
#include "switches/slideonoff.h"
#include "tests/indicators/face_check.h"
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

bool MatchesGolden(TBitmap& bmp, const std::string& name, std::string* why)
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
    EXPECT_TRUE(MatchesGolden(*bmp, "slideonoff-looks", &why)) << why;
}


class SlideOnOffTest : public buttontest::ButtonTest {
public:
    TvnSlideOnOff* Make(int w, int h, const std::string& caption = "Tone")
    {
        auto* s = new TvnSlideOnOff(form);
        s->Parent = form;
        s->SetBounds(20, 20, w, h);
        s->Caption = caption;
        s->BackColor = kBack;
        s->Color = kPlate;
        s->HighLightColor = clWhite;
        s->ShadowColor = clGray;
        s->OnClick = [this](TObject*) { log += "C"; };
        s->OnOn = [this](TObject*) { log += "+"; };
        s->OnOff = [this](TObject*) { log += "-"; };
        Pump();
        return s;
    }
    void ClickAt(TControl* c, POINT p)
    {
        MoveTo(c, p.x, p.y);
        Press();
        Release();
    }
    using ButtonTest::Render;
    std::string log;
};

TEST_F(SlideOnOffTest, StartValuesAndMinimumSize)
{
    auto* s = new TvnSlideOnOff(form);
    EXPECT_EQ(s->GetWidth(), 40);
    EXPECT_EQ(s->GetHeight(), 65);
    EXPECT_EQ(s->GetColor(), TColor(clBtnFace));
    EXPECT_EQ(s->OnColor.get(), TColor(0x003F00));
    EXPECT_EQ(s->OffColor.get(), TColor(0x00003F));
    EXPECT_EQ(s->Colors().face, clSilver);
    EXPECT_FALSE(s->ShowTextPress.get());
    EXPECT_EQ(s->PictureRect(), (TRect{3, 0, 37, 48}));
    EXPECT_EQ(s->CaptionRect(), (TRect{0, 49, 40, 65}));
    s->SetBounds(0, 0, 30, 40);
    EXPECT_EQ(s->GetWidth(), 35);
    EXPECT_EQ(s->GetHeight(), 49);
    EXPECT_EQ(s->CaptionRect(), (TRect{0, 49, 35, 49}));
    s->KnobColor = kcRed;
    EXPECT_EQ(s->Colors().highlight, clRed);
}

// The region of each state's standing knob is its top face, as drawn, at several widths.
TEST_F(SlideOnOffTest, RegionsEqualTheStandingKnob)
{
    for (int W : {35, 40, 41, 90}) {
        SCOPED_TRACE("width " + std::to_string(W));
        auto* s = Make(W, 65);
        s->HideReflex = true;   // a plain silver face, so every region pixel can be told
        const SlideGeometry g = SlideGeometryOf(W, 65);
        for (bool on : {false, true}) {
            s->SwitchOn = on;
            auto bmp = Render(s);
            const TRect box = on ? g.OffRegion() : g.OnRegion();
            HRGN rgn = on ? s->OffRegion() : s->OnRegion();
            ASSERT_NE(rgn, nullptr);
            const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
            const POINT inside[] = {{box.left, cy}, {box.right - 1, cy}, {cx, box.top}, {cx, box.bottom - 1}};
            const POINT outside[] = {{box.left - 1, cy}, {box.right, cy}, {cx, box.top - 1}, {cx, box.bottom}};
            for (const POINT& p : inside) {
                EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << on << " " << p.x << "," << p.y;
                EXPECT_EQ(bmp->Canvas->Pixels[p.x][p.y], clBlack) << on << " " << p.x << "," << p.y;
            }
            for (const POINT& p : outside)
                EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << on << " " << p.x << "," << p.y;
            for (int y = box.top - 1; y <= box.bottom; ++y)
                for (int x = box.left - 1; x <= box.right; ++x)
                    if (PtInRegion(rgn, x, y)) {
                        ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom);
                        const TColor px = bmp->Canvas->Pixels[x][y];
                        ASSERT_TRUE(px == clSilver || px == clBlack) << on << " " << x << "," << y;
                    }
        }
        delete s;
    }
}

// Off, the knob at the top is active; on, the one at the bottom. The free end of the
// slot and the caption do nothing; a disabled switch ignores the mouse.
TEST_F(SlideOnOffTest, ClickingTheKnobMovesIt)
{
    auto* s = Make(40, 65);
    const SlideGeometry& g = s->Geometry();
    const POINT top{(g.OnRegion().left + g.OnRegion().right) / 2, 10};
    const POINT bottom{top.x, 36};   // inside the lower knob's face only
    const POINT caption{20, 57};
    ClickAt(s, bottom);
    ClickAt(s, caption);
    EXPECT_EQ(log, "");
    ClickAt(s, top);
    EXPECT_EQ(log, "+C");
    EXPECT_TRUE(s->SwitchOn.get());
    ClickAt(s, top);
    EXPECT_EQ(log, "+C");
    ClickAt(s, bottom);
    EXPECT_EQ(log, "+C-C");
    s->Enabled = false;
    ClickAt(s, top);
    EXPECT_EQ(log, "+C-C");
}

// Disabled, the track is the shadow colour and the knob sits at the top, whatever the
// state: both states draw the same picture.
TEST_F(SlideOnOffTest, DisabledIgnoresTheState)
{
    auto* s = Make(40, 65);
    s->Enabled = false;
    auto off = Render(s);
    s->SwitchOn = true;
    auto on = Render(s);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(on->Canvas->Pixels[x][y], off->Canvas->Pixels[x][y]) << x << "," << y;
    const int cx = s->Geometry().X0 + 17;
    EXPECT_EQ(on->Canvas->Pixels[cx][34], clGray);   // the track below the knob
    EXPECT_EQ(on->Canvas->Pixels[cx][16], clGray);   // the knob's face
    EXPECT_EQ(on->Canvas->Pixels[cx][6], clBlack);   // the knob's outline at the top
}

// Off, on, disabled, focused (frame and bold caption), on steel, a caption of 300
// characters (drawn up to its 255th), and captions left at the top, right at the
// bottom and in two lines.
TEST_F(SlideOnOffTest, PicturesWithCaptions)
{
    constexpr int kW = 64, kH = 84, kCols = 9;
    auto sheet = Blank(kW * kCols, kH);
    for (int col = 0; col < kCols; ++col) {
        auto* s = Make(60, 80);
        switch (col) {
        case 1: s->SwitchOn = true; break;
        case 2: s->Enabled = false; break;
        case 3:
            s->UseFocusFrame = true;
            s->SetFocus();
            break;
        case 4:
            s->SteelLook = true;
            s->SwitchOn = true;
            break;
        case 5: s->Caption = std::string(299, 'W') + "Z"; break;
        case 6:
            s->Alignment = taLeftJustify;
            s->HorzAlign = vbha_Top;
            break;
        case 7:
            s->Alignment = taRightJustify;
            s->HorzAlign = vbha_Bottom;
            break;
        case 8:
            s->Caption = std::string("Bass boost");
            s->MultipleLines = true;
            s->WordWrap = true;
            break;
        }
        auto one = Render(s);
        sheet->Canvas->Draw(col * kW, 0, one.get());
        delete s;
    }
    std::string why;
    EXPECT_TRUE(MatchesGolden(*sheet, "slideonoff-captions", &why)) << why;
}

namespace {

class SlideOnOffFaceTest : public facecheck::FaceTest {};

TEST_F(SlideOnOffFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnSlideOnOff>;
    using S = TvnSlideOnOff;
    ExpectNoStaleFace<S>({
        C{"SwitchOn", [](TForm&, S& s) { s.SwitchOn = true; }},
        C{"OnColor", [](TForm&, S& s) {
              s.SwitchOn = true;
              s.OnColor = clAqua;
          }},
        C{"OffColor", [](TForm&, S& s) { s.OffColor = clYellow; }},
        C{"KnobColor", [](TForm&, S& s) { s.KnobColor = kcRed; }},
        C{"Use3D", [](TForm&, S& s) { s.Use3D = !s.Use3D; }},
        C{"HideReflex", [](TForm&, S& s) { s.HideReflex = !s.HideReflex; }},
    });
}

}  // namespace
