// The hair line and the arrow head: end points with thick pens overshooting the corners,
// reviewed looks, and the arrow head's WINDING hit region following Direction, size and
// loading, with clicks outside the triangle reaching the control below.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "buttons/hairline.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// For a 40 x 40 control the last pixel is 39, so a diagonal of size 3 runs from 0 - 3 = -3 to 39 +
// 3 = 42 on both axes. Straight lines ignore the size and stay within 0..39.
TEST(HairLineEnds, ThickDiagonalsRunPastTheCornersByThePenWidth)
{
    struct Case {
        TvnLineStart start;
        bool diagonal, vertical;
        std::uint32_t size;
        TPoint from, to;
    };
    // Diagonal wins over vertical, as the second row shows. For straight lines vlsBottom picks the
    // far edge: x = 39 when vertical, y = 39 when horizontal. The overshoot stops at 32767, so the
    // largest size ends at 39 + 32767 = 32806.
    const Case cases[] = {
        {vlsTop, true, false, 3, {-3, -3}, {42, 42}},
        {vlsTop, true, true, 1, {-1, -1}, {40, 40}},
        {vlsBottom, true, false, 3, {-3, 42}, {42, -3}},
        {vlsTop, false, true, 5, {0, 0}, {0, 39}},
        {vlsTop, false, false, 5, {0, 0}, {39, 0}},
        {vlsBottom, false, true, 2, {39, 0}, {39, 39}},
        {vlsBottom, false, false, 2, {0, 39}, {39, 39}},
        // Unsigned sizes meet the coordinates signed, as far as a pen is drawn.
        {vlsTop, true, false, 0xFFFFFFFFu, {-32767, -32767}, {32806, 32806}},
        {vlsTop, true, false, 0, {0, 0}, {39, 39}},
    };
    for (const Case& c : cases) {
        const HairLineEnds e = HairLineEndsFor(40, 40, c.start, c.diagonal, c.vertical, c.size);
        SCOPED_TRACE(std::to_string(int(c.start)) + " " + std::to_string(c.size));
        EXPECT_EQ(e.from.x, c.from.x);
        EXPECT_EQ(e.from.y, c.from.y);
        EXPECT_EQ(e.to.x, c.to.x);
        EXPECT_EQ(e.to.y, c.to.y);
    }
}

class HairLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver comes up before the form is created and shown. If it is not Ok, the ASSERT
        // leaves SetUp early with form still null, and the test body is not run.
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->Color = clTeal;
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        // The form is owned by Application, so the fixture never deletes it. The application is
        // shut down while the driver still exists; the reverse order would take the driver away
        // from under live windows.
        DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    // Paints the whole form, then copies the control's rectangle out of the form's DC. Left and
    // Top are used as form coordinates, so c must be a direct child of the form. What lies behind
    // a transparent control is part of the result.
    std::unique_ptr<TBitmap> Render(TControl* c)
    {
        RenderForm(form);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        HDC dc = GetDC(form->Handle);
        BitBlt(bmp->Canvas->Handle, 0, 0, c->Width, c->Height, dc, c->Left, c->Top, SRCCOPY);
        ReleaseDC(form->Handle, dc);
        return bmp;
    }
    // A mismatch returns false and leaves the explanation in why, for the caller to add to its
    // failure message.
    bool Matches(TControl* c, const std::string& name, std::string* why)
    {
        auto bmp = Render(c);
        return gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                      std::string(VN_GOLDEN_DIR) + "/buttons/" + name + ".png",
                                      VN_TEST_OUT_DIR, why);
    }
    // x and y are client coordinates of c, but the click is made at the screen position. Whichever
    // control claims that point gets it, which need not be c. Pumping after each step lets the
    // move, press and release be handled one at a time.
    void ClickAt(TControl* c, int x, int y)
    {
        const POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
        driver->Press(1);
        Pump();
        driver->Release(1);
        Pump();
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
};

TEST_F(HairLineTest, HairLineLooksMatchTheirImages)
{
    struct Case {
        const char* name;
        TvnLineStart start;
        bool diagonal, vertical, transparent;
        std::uint32_t size;
        TPenStyle style;
    };
    const Case cases[] = {
        {"hairline-diag-top", vlsTop, true, false, true, 1, psSolid},
        {"hairline-diag-bottom-5", vlsBottom, true, false, true, 5, psSolid},
        {"hairline-diag-top-3-opaque", vlsTop, true, false, false, 3, psSolid},
        {"hairline-vert-bottom-dash", vlsBottom, false, true, true, 1, psDash},
        {"hairline-horz-top-4", vlsTop, false, false, false, 4, psSolid},
        {"hairline-horz-bottom-dot", vlsBottom, false, false, true, 1, psDot},
    };
    auto* line = new TvnHairLine(form);
    line->Parent = form;
    line->SetBounds(20, 20, 40, 30);
    line->Color = clYellow;
    line->LineColor = clNavy;
    // One control serves all the rows, so each row sets all six properties; one left out would
    // carry over from the row before.
    for (const Case& c : cases) {
        line->LineStart = c.start;
        line->Diagonal = c.diagonal;
        line->Vertical = c.vertical;
        line->Transparent = c.transparent;
        line->Size = c.size;
        line->PenStyle = c.style;
        std::string why;
        EXPECT_TRUE(Matches(line, c.name, &why)) << c.name << ": " << why;
    }
}

TEST_F(HairLineTest, ArrowHeadsInEveryDirectionAndStyleMatchTheirImage)
{
    // One sheet: a row per style, a column per direction, on a 24 x 18 control.
    auto* a = new TvnArrowHead(form);
    a->Parent = form;
    a->ArrowColor = clMaroon;
    a->Color = clYellow;
    TBitmap sheet;
    // Each cell is the 24 x 18 control plus 4 pixels, 28 x 22, which makes the sheet 224 x 88. The
    // last 22 pixels of height hold the opaque row.
    sheet.SetSize(8 * 28, 3 * 22 + 22);
    sheet.Canvas->Brush->Color = clWhite;
    sheet.Canvas->FillRect(TRect{0, 0, sheet.Width, sheet.Height});
    for (int st = 0; st < 3; ++st)
        for (int d = 0; d < 8; ++d) {
            a->SetBounds(20, 20, 24, 18);
            a->Style = TvnArrowStyle(st);
            a->Direction = TvnArrowDirection(d);
            a->Transparent = true;
            // The 2 pixel offset centres the arrow in its cell: style 1, direction 2 lands at (58,
            // 24). The temporary bitmap from Render lives until the end of the statement, so it is
            // still valid while Draw reads it.
            sheet.Canvas->Draw(d * 28 + 2, st * 22 + 2, Render(a).get());
        }
    // An opaque row.
    for (int d = 0; d < 8; ++d) {
        a->Transparent = false;
        a->Style = vasClosed;
        a->Direction = TvnArrowDirection(d);
        sheet.Canvas->Draw(d * 28 + 2, 3 * 22 + 2, Render(a).get());
    }
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                       std::string(VN_GOLDEN_DIR) + "/buttons/arrowhead-sheet.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

TEST_F(HairLineTest, ArrowHeadHitRegionFollowsDirectionSizeAndLoading)
{
    // Created first, so the smaller arrow head added later lies above it. Point (2, 2) of the
    // small one is (22, 22) on the form and (12, 12) here, which has to fall inside this triangle
    // for the click test below.
    auto* below = new TvnArrowHead(form);   // a big one underneath, pointing north-east
    below->Parent = form;
    below->SetBounds(10, 10, 100, 100);
    below->Direction = vadNE;
    auto* a = new TvnArrowHead(form);
    a->Parent = form;
    a->SetBounds(20, 20, 40, 40);
    std::vector<std::string> log;
    below->OnClick = [&](TObject*) { log.push_back("below"); };
    a->OnClick = [&](TObject*) { log.push_back("arrow"); };
    Pump();

    // For each direction a point well inside the triangle and the corner left empty.
    struct Probe {
        TvnArrowDirection d;
        POINT in, out;
    };
    const Probe probes[] = {
        {vadN, {19, 30}, {2, 2}},   {vadE, {10, 19}, {37, 2}},  {vadS, {19, 8}, {2, 37}},
        {vadW, {30, 19}, {2, 2}},   {vadNE, {34, 5}, {5, 34}},  {vadSE, {34, 34}, {5, 5}},
        {vadSW, {5, 34}, {34, 5}},  {vadNW, {5, 5}, {34, 34}},
    };
    // Asks the control directly, with the client point packed into the LPARAM, and takes any
    // nonzero answer as a hit. No mouse or parent is involved, so it also works on the component
    // read from text.
    auto hit = [](TvnArrowHead* h, POINT p) {
        return h->Perform(CM_HITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y))) != 0;
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(int(p.d));
        a->Direction = p.d;   // rebuilt at once, not only at the next resize
        EXPECT_TRUE(hit(a, p.in));
        EXPECT_FALSE(hit(a, p.out));
        // The whole region is the painted triangle's polygon, filled WINDING.
        const std::array<TPoint, 4> t = ArrowTriangle(p.d, 40, 40);
        // EqualRgn compares the areas covered, so this catches errors the two probe points would
        // miss. The region made here belongs to the test and is deleted on each pass; the one from
        // HitRegion stays with the control.
        HRGN want = CreatePolygonRgn(t.data(), 4, WINDING);
        EXPECT_TRUE(EqualRgn(want, a->HitRegion()));
        DeleteObject(want);
    }
    // The last probe left vadNW, whose triangle holds (5, 5) near the top left corner. Pointing
    // north leaves that corner empty again, as the click at (2, 2) needs.
    a->Direction = vadN;

    // Outside the triangle the click reaches the arrow head below.
    ClickAt(a, 2, 2);
    ClickAt(a, 20, 30);
    // Comparing the whole log also proves that each click reached one control only, and in this
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"below", "arrow"}));

    // Loaded with a direction and no size change: Loaded builds the region.
    std::unique_ptr<TComponent> read(ReadComponentFromText(
        "object A: TvnArrowHead\n  Width = 40\n  Height = 40\n  Direction = vadS\nend\n"));
    // read keeps ownership and r only borrows the object. The probe points are those of the vadS
    // row above, since the size is again 40 x 40.
    auto* r = dynamic_cast<TvnArrowHead*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(hit(r, POINT{19, 8}));
    EXPECT_FALSE(hit(r, POINT{2, 37}));
    // A resize rebuilds the region for the new size.
    a->SetBounds(20, 20, 80, 80);
    // The arrow still points north. y = 70 lies below the old 40 pixel height, so a hit here is
    // possible only with a region built for 80 x 80.
    EXPECT_TRUE(hit(a, POINT{39, 70}));
    EXPECT_FALSE(hit(a, POINT{5, 5}));
    // The smallest arrow head: a degenerate triangle, nothing to hit.
    a->SetBounds(20, 20, 0, -5);
    // Zero and negative sizes are both raised to 1, so the control never ends up without a pixel.
    EXPECT_EQ(a->Width.get(), 1);
    EXPECT_EQ(a->Height.get(), 1);
    EXPECT_FALSE(hit(a, POINT{0, 0}));
    // Nothing is checked afterwards; painting the one-pixel arrow head just has to get through.
    a->Repaint();
}

TEST(ArrowHeadDefaults, ANewArrowHeadIs20By20AndItsSizeIsAlwaysStored)
{
    TvnArrowHead a(nullptr);
    EXPECT_EQ(a.Width.get(), 20);
    EXPECT_EQ(a.Height.get(), 20);
    TvnHairLine l(nullptr);
    // The hair line has the same lower limit of 1 x 1 as the arrow head.
    l.SetBounds(0, 0, 0, 0);
    EXPECT_EQ(l.Width.get(), 1);
    EXPECT_EQ(l.Height.get(), 1);
    // 40 x 40 read from a form stays 40 x 40.
    std::unique_ptr<TComponent> read(
        ReadComponentFromText("object A: TvnArrowHead\n  Width = 40\n  Height = 40\nend\n"));
    auto* r = dynamic_cast<TvnArrowHead*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width.get(), 40);
}

}  // namespace

namespace {

// Adds nothing to FaceTest; it gives these tests a suite name of their own.
class HairLineBufferTest : public facecheck::FaceTest {};

// The kept off-screen bitmap shows only the paint at hand.
TEST_F(HairLineBufferTest, KeptBitmapShowsOnlyThisPaint)
{
    using H = TvnHairLine;
    using CH = facecheck::Change<H>;
    // Each entry pairs a label with a step that alters the form or the control, and together they
    // touch the background, the line and the size.
    ExpectNoStaleFace<H>({
        CH{"parent colour under it", [](TForm& f, H&) { f.Color = clTeal; }},
        CH{"opaque", [](TForm&, H& h) {
              // The colour and the opaque setting change together, so that yellow takes the place
              // of the parent's colour behind the line.
              h.Color = clYellow;
              h.Transparent = false;
          }},
        CH{"PenStyle", [](TForm&, H& h) { h.PenStyle = psDot; }},
        CH{"LineStart", [](TForm&, H& h) { h.LineStart = vlsBottom; }},
        CH{"size", [](TForm&, H& h) { h.SetBounds(h.Left, h.Top, 60, 25); }},
    });
    using A = TvnArrowHead;
    using CA = facecheck::Change<A>;
    ExpectNoStaleFace<A>({
        CA{"parent colour under it", [](TForm& f, A&) { f.Color = clTeal; }},
        CA{"open after closed", [](TForm&, A& a) { a.Style = vasOpen; }},
        CA{"opaque, open", [](TForm&, A& a) {
              // The Repaint in between paints the open arrow while the control is still
              // transparent. The opaque paint that follows then meets a bitmap already used for
              // the same shape on another background.
              a.Style = vasOpen;
              a.Repaint();
              a.Color = clYellow;
              a.Transparent = false;
          }},
        CA{"Direction", [](TForm&, A& a) { a.Direction = vadSE; }},
        CA{"ArrowColor", [](TForm&, A& a) { a.ArrowColor = clRed; }},
    });
}

}  // namespace
