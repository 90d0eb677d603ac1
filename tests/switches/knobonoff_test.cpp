// The knob switches: the placement table, the double and single geometries, their
// pictures against reviewed images, the hit regions against what is drawn, and the
// rows of the base's input table that the knobs decide (which part is active).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "tests/buttons/button_test_util.h"
#include "switches/knobonoff.h"
#include "tests/indicators/face_check.h"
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

bool MatchesGolden(TBitmap& bmp, const std::string& name, std::string* why)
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

// A control's hit region against its picture: it is the ellipse of box (the pixels just
// inside each edge, on the box's middle row and column, are in it, those just outside
// are not), those inside pixels are drawn in the knob's black outline, and every pixel
// of the region is drawn over (neither background nor plate).
void ExpectRegionIsDrawn(HRGN rgn, TBitmap& bmp, const TRect& box)
{
    ASSERT_NE(rgn, nullptr);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const POINT inside[] = {{box.left, cy}, {box.right - 1, cy}, {cx, box.top}, {cx, box.bottom - 1}};
    const POINT outside[] = {{box.left - 1, cy}, {box.right, cy}, {cx, box.top - 1}, {cx, box.bottom}};
    for (const POINT& p : inside) {
        EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
        EXPECT_EQ(bmp.Canvas->Pixels[p.x][p.y], clBlack) << p.x << "," << p.y;
    }
    for (const POINT& p : outside)
        EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
    for (int y = box.top - 1; y <= box.bottom; ++y)
        for (int x = box.left - 1; x <= box.right; ++x)
            if (PtInRegion(rgn, x, y)) {
                ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom) << x << "," << y;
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
    EXPECT_TRUE(MatchesGolden(*bmp, "knobonoff-double", &why)) << why;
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
    EXPECT_TRUE(MatchesGolden(*bmp, "knobonoff-single", &why)) << why;
}


// ---- the controls -------------------------------------------------------------------

namespace {

class KnobOnOffTest : public buttontest::ButtonTest {
public:
    template <class S> S* Make(int w, int h, const std::string& caption = "Pump")
    {
        auto* s = new S(form);
        s->Parent = form;
        s->SetBounds(20, 20, w, h);
        s->Caption = caption;
        s->BackColor = kBack;
        s->Color = kPlate;
        s->OnClick = [this](TObject*) { log += "C"; };
        s->OnOn = [this](TObject*) { log += "+"; };
        s->OnOff = [this](TObject*) { log += "-"; };
        Pump();
        return s;
    }
    // A left click at client point p of c.
    void ClickAt(TControl* c, POINT p)
    {
        MoveTo(c, p.x, p.y);
        Press();
        Release();
    }
    static POINT Centre(const TRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    using ButtonTest::Render;
    std::string log;
};

TEST_F(KnobOnOffTest, StartValuesAndMinimumSizes)
{
    auto* d = new TvnDblOnOff(form);
    EXPECT_EQ(d->GetWidth(), 45);
    EXPECT_EQ(d->GetHeight(), 70);
    EXPECT_EQ(d->GetColor(), TColor(clBtnFace));
    EXPECT_FALSE(d->ShowTextPress.get());
    EXPECT_EQ(d->OnKnobColors().face, clGreen);
    EXPECT_EQ(d->OffKnobColors().face, clMaroon);
    d->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(d->GetWidth(), 38);
    EXPECT_EQ(d->GetHeight(), 59);
    d->Size = 3;   // grows the control to the new minimum at once
    EXPECT_EQ(d->GetWidth(), 74);
    EXPECT_EQ(d->GetHeight(), 107);
    d->SetSize(0);   // a size from code is kept within 1..3
    EXPECT_EQ(d->Size.get(), 1);
    d->SetSize(200);
    EXPECT_EQ(d->Size.get(), 3);
    d->OnKnobColor = kcYellow;
    EXPECT_EQ(d->OnKnobColors().shadow, TColor(0x00C0C0));

    auto* s = new TvnSingleOnOff(form);
    EXPECT_EQ(s->GetWidth(), 40);
    EXPECT_EQ(s->GetHeight(), 55);
    EXPECT_EQ(s->Colors().face, clSilver);
    s->Size = 9;
    EXPECT_EQ(s->GetWidth(), 84);
    EXPECT_EQ(s->GetHeight(), 84);
    EXPECT_EQ(s->Geometry().at.SW, 83);
    EXPECT_EQ(s->Geometry().r, 69);
    s->SetSize(10);
    EXPECT_EQ(s->Size.get(), 9);
    s->Size = 1;   // a smaller size keeps the control's size
    EXPECT_EQ(s->GetWidth(), 84);
}

// Every size and placement: the region of the state's standing knob is what is drawn,
// and the caption rectangle given to the base is the placement's.
TEST_F(KnobOnOffTest, RegionsEqualTheStandingKnob)
{
    for (int p = 0; p < 4; ++p) {
        const auto place = TvnOnOffGraphPlacement(p);
        for (int size = 1; size <= 3; ++size) {
            SCOPED_TRACE("double, size " + std::to_string(size) + ", placement " + std::to_string(p));
            auto* d = Make<TvnDblOnOff>(DoubleMinWidth(size) + 30, DoubleMinHeight(size) + 20);
            d->Size = TvnOnOffSize(size);
            d->GlyphAlign = place;
            const DoubleGeometry g = DoubleGeometryOf(size, place, d->GetWidth(), d->GetHeight());
            EXPECT_EQ(d->CaptionRect(), g.at.caption);
            EXPECT_EQ(d->Geometry().U, g.U);
            ExpectRegionIsDrawn(d->OnRegion(), *Render(d), g.OnRegion());
            d->SwitchOn = true;
            ExpectRegionIsDrawn(d->OffRegion(), *Render(d), g.OffRegion());
            delete d;
        }
        for (int size = 1; size <= 9; ++size) {
            SCOPED_TRACE("single, size " + std::to_string(size) + ", placement " + std::to_string(p));
            auto* s = Make<TvnSingleOnOff>(SingleMinSide(size) + 30, SingleMinSide(size) + 20);
            s->Size = TvnOnOffSize2(size);
            s->GlyphAlign = place;
            const SingleGeometry g = SingleGeometryOf(size, place, s->GetWidth(), s->GetHeight());
            EXPECT_EQ(s->CaptionRect(), g.at.caption);
            ExpectRegionIsDrawn(s->OnRegion(), *Render(s), g.OnRegion());
            s->SwitchOn = true;
            ExpectRegionIsDrawn(s->OffRegion(), *Render(s), g.OffRegion());
            delete s;
        }
    }
}

// The rows of the input table the pictures decide: a click on the pressed-in knob or
// just outside the standing one does nothing; one just inside the standing knob
// toggles, and the other knob becomes the active one.
TEST_F(KnobOnOffTest, OnlyTheStandingKnobToggles)
{
    auto* d = Make<TvnDblOnOff>(45, 70);
    const DoubleGeometry& g = d->Geometry();
    const TRect on = g.OnRegion(), off = g.OffRegion();
    ClickAt(d, Centre(g.D));   // the pressed-in off knob
    EXPECT_EQ(log, "");
    ClickAt(d, POINT{on.left - 1, (on.top + on.bottom) / 2});
    EXPECT_EQ(log, "");
    EXPECT_FALSE(d->SwitchOn.get());
    ClickAt(d, POINT{on.left, (on.top + on.bottom) / 2});
    EXPECT_EQ(log, "+C");
    EXPECT_TRUE(d->SwitchOn.get());
    ClickAt(d, Centre(g.U));   // now pressed in
    ClickAt(d, Centre(on));
    EXPECT_EQ(log, "+C");
    ClickAt(d, POINT{(off.left + off.right) / 2, off.bottom});
    EXPECT_EQ(log, "+C");
    ClickAt(d, POINT{(off.left + off.right) / 2, off.bottom - 1});
    EXPECT_EQ(log, "+C-C");
    EXPECT_FALSE(d->SwitchOn.get());

    // The single knob: the standing face while off, the pressed-in knob while on. The
    // pressed knob's box is 3 pixels lower and right, so its lower right edge is active
    // only while on.
    delete d;
    log.clear();
    auto* s = Make<TvnSingleOnOff>(40, 55);
    const SingleGeometry& sg = s->Geometry();
    const POINT lowerRight{sg.K.right - 1, (sg.K.top + sg.K.bottom) / 2};
    ClickAt(s, lowerRight);
    EXPECT_EQ(log, "");
    ClickAt(s, Centre(sg.OnRegion()));
    EXPECT_EQ(log, "+C");
    EXPECT_TRUE(s->SwitchOn.get());
    ClickAt(s, lowerRight);
    EXPECT_EQ(log, "+C-C");

    // Disabled, the knobs ignore the mouse.
    log.clear();
    s->Enabled = false;
    ClickAt(s, Centre(sg.OnRegion()));
    EXPECT_EQ(log, "");
    EXPECT_FALSE(s->SwitchOn.get());
}

// Rows: the four placements of the caption; columns: off, on, disabled, focused (frame
// and bold caption), and a long caption in several lines, left-aligned at the top.
template <class S> void DrawPlacementSheet(KnobOnOffTest& t, TBitmap& sheet, S* (*make)(KnobOnOffTest&, int, int),
                                           int tallW, int tallH, int wideW, int wideH)
{
    constexpr int kCol = 5;
    const int cellW = std::max(tallW, wideW) + 4, cellH = std::max(tallH, wideH) + 4;
    sheet.SetSize(cellW * kCol, cellH * 4);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, cellW * kCol, cellH * 4});
    for (int p = 0; p < 4; ++p) {
        const bool tall = p < 2;
        for (int col = 0; col < kCol; ++col) {
            S* s = make(t, tall ? tallW : wideW, tall ? tallH : wideH);
            s->GlyphAlign = TvnOnOffGraphPlacement(p);
            if (col == 1)
                s->SwitchOn = true;
            if (col == 2)
                s->Enabled = false;
            if (col == 3) {
                s->UseFocusFrame = true;
                s->SetFocus();
            }
            if (col == 4) {
                s->Caption = std::string("Main power of the whole lab");
                s->MultipleLines = true;
                s->WordWrap = true;
                s->Alignment = taLeftJustify;
                s->HorzAlign = vbha_Top;
            }
            auto one = t.Render(s);
            sheet.Canvas->Draw(col * cellW, p * cellH, one.get());
            delete s;
        }
    }
}

TEST_F(KnobOnOffTest, PicturesWithCaptions)
{
    TBitmap sheet;
    DrawPlacementSheet<TvnDblOnOff>(*this, sheet, [](KnobOnOffTest& t, int w, int h) {
        return t.Make<TvnDblOnOff>(w, h);
    }, 64, 84, 96, 64);
    std::string why;
    EXPECT_TRUE(MatchesGolden(sheet, "knobonoff-double-captions", &why)) << why;
    DrawPlacementSheet<TvnSingleOnOff>(*this, sheet, [](KnobOnOffTest& t, int w, int h) {
        auto* s = t.Make<TvnSingleOnOff>(w, h, "Fan");
        s->Size = 2;
        s->KnobColor = kcBlue;
        return s;
    }, 60, 72, 96, 48);
    EXPECT_TRUE(MatchesGolden(sheet, "knobonoff-single-captions", &why)) << why;
}

// The sample form: the knob colours are looked up while loading, the size grows the
// control and the regions follow the loaded geometry; it writes back unchanged. A size
// outside its range is refused.
TEST_F(KnobOnOffTest, FormFilesLoadLookUpAndRefuseBadSizes)
{
    const std::string text = ReadFormFileText(std::string(VN_TEST_DATA_DIR) + "/forms/knobonoff.vfm");
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* loaded = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(loaded, nullptr);
    auto* d = dynamic_cast<TvnDblOnOff*>(loaded->FindComponent("DblOnOff1"));
    auto* s = dynamic_cast<TvnSingleOnOff*>(loaded->FindComponent("SingleOnOff1"));
    ASSERT_TRUE(d && s);
    EXPECT_EQ(d->OnKnobColors().face, clNavy);
    EXPECT_EQ(d->OffKnobColors().face, clOlive);
    EXPECT_EQ(s->Colors().face, clTeal);
    EXPECT_EQ(s->GetWidth(), 80);
    EXPECT_EQ(s->GetHeight(), 100);
    const TRect face = s->Geometry().OffRegion();   // loaded switched on: the pressed knob
    EXPECT_EQ(face, SingleGeometryOf(5, vngp_Bottom, 80, 100).K);
    EXPECT_TRUE(PtInRegion(s->OffRegion(), face.left, (face.top + face.bottom) / 2));
    EXPECT_FALSE(PtInRegion(s->OffRegion(), face.left - 1, (face.top + face.bottom) / 2));
    EXPECT_EQ(WriteComponentToText(loaded), text);
    root.reset();

    const std::string bad = "object Form1: TForm\n  object DblOnOff1: TvnDblOnOff\n    Size = 4\n  end\nend\n";
    EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromText(bad, nullptr, options)), EReadError);
}

}  // namespace

namespace {

class KnobOnOffFaceTest : public facecheck::FaceTest {};

TEST_F(KnobOnOffFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using D = TvnDblOnOff;
    using CD = facecheck::Change<D>;
    ExpectNoStaleFace<D>({
        CD{"SwitchOn", [](TForm&, D& s) { s.SwitchOn = true; }},
        CD{"Size", [](TForm&, D& s) { s.Size = 2; }},
        CD{"OnKnobColor", [](TForm&, D& s) { s.OnKnobColor = kcRed; }},
        CD{"OffKnobColor", [](TForm&, D& s) { s.OffKnobColor = kcBlue; }},
        CD{"Use3D", [](TForm&, D& s) { s.Use3D = !s.Use3D; }},
        CD{"HideReflex", [](TForm&, D& s) { s.HideReflex = !s.HideReflex; }},
        CD{"GlyphAlign", [](TForm&, D& s) { s.GlyphAlign = vngp_Left; }},
    }, [](D& s) { s.Caption = "Mix"; });
    using S = TvnSingleOnOff;
    using CS = facecheck::Change<S>;
    ExpectNoStaleFace<S>({
        CS{"SwitchOn", [](TForm&, S& s) { s.SwitchOn = true; }},
        CS{"Size", [](TForm&, S& s) { s.Size = 4; }},
        CS{"KnobColor", [](TForm&, S& s) { s.KnobColor = kcRed; }},
        CS{"Use3D", [](TForm&, S& s) { s.Use3D = !s.Use3D; }},
        CS{"HideReflex", [](TForm&, S& s) { s.HideReflex = !s.HideReflex; }},
        CS{"GlyphAlign", [](TForm&, S& s) { s.GlyphAlign = vngp_Bottom; }},
    }, [](S& s) { s.Caption = "Mix"; });
}

}  // namespace
