// The shape button: the twelve shapes against reviewed sheets, the region as the hit
// test with presses outside reaching the control below, the mouse and accelerator
// table, the accelerator across loading, and the application's region and drawing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buttons/shapebtn.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Background colour for the form and the sheets. It differs from the button face, so a pixel the
// button left unpainted shows up as this colour instead of blending in.
constexpr TColor kParent = 0x808000;   // teal behind the buttons

// The twelve fixed shapes (and owner draw without a handler) at one size: up in the
// first row, pressed in the second, each on the parent colour with a 2-pixel margin.
std::unique_ptr<TBitmap> ShapeSheet(int w, int h)
{
    // Counting this way relies on sbOwnerDraw being the last enumerator and on the values running
    // from 0 without gaps, because the loop turns each index back into a shape with sbType(s).
    const int n = int(sbOwnerDraw) + 1;
    auto sheet = std::make_unique<TBitmap>();
    // A column is w + 4 wide and a row h + 4 high, which gives the 2-pixel margin on both sides.
    // At 40 x 40 the step is 44, so thirteen columns make a sheet of 572 x 88.
    sheet->SetSize(n * (w + 4), 2 * (h + 4));
    sheet->Canvas->Brush->Color = kParent;
    sheet->Canvas->FillRect(TRect{0, 0, sheet->Width, sheet->Height});
    for (int s = 0; s < n; ++s)
        for (int down = 0; down < 2; ++down) {
            // Each picture is drawn on its own bitmap first because the shape and its region are
            // in button coordinates starting at (0, 0). Drawing straight onto the sheet would need
            // the region moved as well.
            TBitmap cell;
            cell.SetSize(w, h);
            cell.Canvas->Brush->Color = kParent;
            cell.Canvas->FillRect(TRect{0, 0, w, h});
            HRGN r = ShapeButtonRegion(sbType(s), w, h);
            // The brush changes from background to face colour only after the fill.
            // DrawShapeButton receives the shadow and highlight as arguments but no face colour,
            // so the canvas brush is where the face is set.
            cell.Canvas->Brush->Color = clBtnFace;
            DrawShapeButton(cell.Canvas, sbType(s), w, h, r, down == 1, clBtnShadow,
                            clBtnHighlight);
            // The region belongs to the caller, so it is freed here, once the drawing that uses it
            // is done.
            DeleteObject(r);
            // The 2 added to both coordinates is the margin. Shape 2 pressed at 40 x 40 lands at x
            // = 2 * 44 + 2 = 90 and y = 44 + 2 = 46.
            sheet->Canvas->Draw(s * (w + 4) + 2, down * (h + 4) + 2, &cell);
        }
    return sheet;
}

// One sheet per size holds both states of every shape. At 61 x 35 the last row index is 34 and 34
// div 3 = 11, so three thirds cover 33 rows and rounding in the outlines becomes visible.
TEST(ShapeButtonPicture, TheTwelveShapesUpAndPressedMatchTheirSheets)
{
    // 40 x 40, and a size whose height is not divisible by 3 with a wide face.
    for (auto [w, h] : {std::pair{40, 40}, std::pair{61, 35}}) {
        auto sheet = ShapeSheet(w, h);
        const std::string name = "shapebtn-shapes-" + std::to_string(w) + "x" + std::to_string(h);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet->Handle),
                                           std::string(VN_GOLDEN_DIR) + "/buttons/" + name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << name << ": " << why;
    }
}

TEST(ShapeButtonRegion, RegionsFollowTheOutlines)
{
    struct Case {
        sbType shape;
        // One point that must belong to the shape and one that must not. For the plus, (19, 3)
        // lies in the top arm, whose columns start at 13, and (3, 3) in the empty corner. For the
        // minus, row 19 lies in the middle band and row 5 above it.
        POINT in, out;
    };
    // 40 x 40: W1 = H1 = 39, w3 = h3 = 13.
    const Case cases[] = {
        {sbRectangle, {38, 38}, {39, 39}},   // right and bottom edge rows are outside
        {sbUpTriangle, {19, 30}, {2, 2}},    {sbDnTriangle, {19, 5}, {2, 37}},
        {sbLTriangle, {30, 19}, {2, 2}},     {sbRTriangle, {5, 19}, {37, 2}},
        {sbTLTriangle, {3, 3}, {36, 36}},    {sbTRTriangle, {36, 3}, {3, 36}},
        {sbBLTriangle, {3, 36}, {36, 3}},    {sbBRTriangle, {36, 36}, {3, 3}},
        {sbPlus, {19, 3}, {3, 3}},           {sbMinus, {3, 19}, {3, 5}},
        {sbCircle, {19, 19}, {1, 1}},        {sbOwnerDraw, {38, 1}, {39, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        HRGN r = ShapeButtonRegion(c.shape, 40, 40);
        // Stops at a null region, since the check of the outside point would otherwise pass
        // without testing anything.
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y));
        EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y));
        DeleteObject(r);
    }
    // A height not divisible by 3: plus and minus end above H1 (3 * h3 = 33 < 34).
    HRGN plus = ShapeButtonRegion(sbPlus, 35, 35);
    RECT box{};
    GetRgnBox(plus, &box);
    // The bottom of a region box is exclusive, so 33 means that the plus ends on row 32 and rows
    // 33 and 34 of the 35 are outside it.
    EXPECT_EQ(box.bottom, 33);
    DeleteObject(plus);
}

// Fixture with a form and two overlapping buttons that write to one log, so a test can see which
// button reacted and in what order. The shaped button lies wholly inside the rectangle of the
// lower one; a press that misses the shape therefore has a button to fall through to.
class ShapeButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver is set up before any window exists and is released last in TearDown, after
        // DoneApplication. The form is owned by Application and the buttons by the form, so the
        // tests delete none of them.
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 300, 200);
        form->Color = kParent;
        form->Show();
        below = new TvShapeBtn(form);   // a rectangle button under the shaped one
        below->Parent = form;
        below->SetBounds(10, 10, 100, 100);
        below->OnClick = [this](TObject*) { log.push_back("below:click"); };
        // Created after the lower button and so stacked above it. Its corner is at form position
        // (20, 20): button point (x, y) is form point (x + 20, y + 20), a shift many checks below
        // depend on.
        btn = new TvShapeBtn(form);
        btn->Parent = form;
        btn->SetBounds(20, 20, 40, 40);
        btn->OnClick = [this](TObject*) { log.push_back("click"); };
        // Only the shaped button logs mouse-down, with its own coordinates. A press that goes to
        // the lower button leaves just "below:click".
        btn->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
            log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        };
        // Handles the pending messages, so that the tests start with the form shown and painted.
        Pump();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    void MoveTo(int x, int y)
    {
        // Coordinates are relative to the shaped button even when the target lies outside it: (2,
        // 2) is form point (22, 22), which may belong to the lower button.
        const POINT p = btn->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    // Button numbers are those of the driver: 1 is the left button and 3 the right one. Messages
    // are pumped after each action so that the handlers have run before a test looks at the log.
    void Press(int b = 1)
    {
        driver->Press(b);
        Pump();
    }
    void Release(int b = 1)
    {
        driver->Release(b);
        Pump();
    }
    TColor FormPixel(int x, int y)
    {
        // Reads what is on the form's surface, in form coordinates, so the result includes both
        // buttons as they overlap. Callers add 20 to get from a button pixel to a form pixel.
        HDC dc = GetDC(form->Handle);
        const TColor c = TColor(GetPixel(dc, x, y));
        ReleaseDC(form->Handle, dc);
        return c;
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvShapeBtn* below = nullptr;
    TvShapeBtn* btn = nullptr;
    std::vector<std::string> log;
};

TEST_F(ShapeButtonTest, TheHitTestIsTheRegionAndOutsidePressesReachTheControlBelow)
{
    // Ends at sbCircle, leaving out owner draw, whose region comes from a handler and is tested
    // separately.
    for (int s = 0; s <= int(sbCircle); ++s) {
        SCOPED_TRACE(s);
        btn->Shape = sbType(s);
        Pump();   // the paint rebuilds the region
        // A region built independently of the button's own one, for the same shape and size. All
        // 1600 points are compared, so a shift of one pixel along an edge is found.
        HRGN want = ShapeButtonRegion(sbType(s), 40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool hit = btn->Perform(CM_HITTEST, 0, MAKELPARAM(x, y)) != 0;
                ASSERT_EQ(hit, PtInRegion(want, x, y) != 0) << x << "," << y;
            }
        DeleteObject(want);
    }
    // The corner of an up triangle belongs to the button below; its middle to the
    // triangle.
    btn->Shape = sbUpTriangle;
    Pump();
    // In button coordinates the two points are (2, 2), left of the triangle's slope, and (20, 30),
    // well inside it. The presses below repeat the same two points through real mouse input.
    EXPECT_EQ(form->ControlAtPos(POINT{22, 22}, false), below);
    EXPECT_EQ(form->ControlAtPos(POINT{40, 50}, false), btn);
    log.clear();
    MoveTo(2, 2);
    Press();
    Release();
    MoveTo(20, 30);
    Press();
    Release();
    // The first press leaves no "down" entry, which shows that the shaped button did not see it at
    // all, rather than seeing it and declining to click.
    EXPECT_EQ(log, (std::vector<std::string>{"below:click", "down 20,30", "click"}));
}

// The rows run in order and share one button: each starts with the pointer and button state the
// row before left. Dragging out needs the press of the first row, and the capture row presses
// without moving because the pointer is still at (19, 19). Reordering or removing a row changes
// what the later ones test.
TEST_F(ShapeButtonTest, MouseAndAcceleratorTableRowByRow)
{
    // With arms starting at 13, (19, 19) and (18, 18) are inside the plus, while (3, 3) is in its
    // corner: outside the shape, yet inside the control's rectangle.
    btn->Shape = sbPlus;   // accelerator "+"
    Pump();
    struct Row {
        const char* what;
        std::function<void()> act;
        // The pressed state expected after the whole action, not during it. Rows that press and
        // release within one action therefore expect false.
        bool pressed;
        std::vector<std::string> events;   // what the row adds to the log
    };
    // The release at (90, 150) is form point (110, 170), beyond the lower button too, whose last
    // column and row are 109. Perform returns 1 when the button took the character as its
    // accelerator and 0 when it did not.
    const Row rows[] = {
        {"press inside", [&] { MoveTo(19, 19); Press(); }, true, {"down 19,19"}},
        {"drag out of the shape (still in the rectangle)", [&] { MoveTo(3, 3); }, false, {}},
        {"drag back in", [&] { MoveTo(18, 18); }, true, {}},
        {"release inside clicks", [&] { Release(); }, false, {"click"}},
        {"press, release in a corner of the shape: no click",
         [&] { MoveTo(19, 19); Press(); MoveTo(3, 3); Release(); }, false, {"down 19,19"}},
        {"press, release outside the control: no click",
         [&] { MoveTo(19, 19); Press(); MoveTo(90, 150); Release(); }, false, {"down 19,19"}},
        {"right button does not press", [&] { MoveTo(19, 19); Press(3); }, false, {"down 19,19"}},
        {"right release", [&] { Release(3); }, false, {}},
        {"capture lost while pressed: no click",
         [&] { Press(); ReleaseCapture(); Pump(); Release(); }, false, {"down 19,19"}},
        {"the accelerator clicks without pressing",
         [&] { EXPECT_EQ(btn->Perform(CM_DIALOGCHAR, '+', 0), 1); }, false, {"click"}},
        {"another character does nothing",
         [&] { EXPECT_EQ(btn->Perform(CM_DIALOGCHAR, '-', 0), 0); }, false, {}},
        {"disabled: no press, no accelerator",
         [&] {
             // The pointer still rests at (19, 19) from earlier rows. While the shaped button is
             // disabled, that point resolves to the lower button, which takes the full click.
             // Enabling it again restores the shared state.
             btn->Enabled = false;
             Pump();
             Press();
             Release();
             EXPECT_EQ(btn->Perform(CM_DIALOGCHAR, '+', 0), 0);
             btn->Enabled = true;
             Pump();
         },
         false, {"below:click"}},   // the press goes through to the button below
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Emptied before each row, so the comparison covers exactly what this row caused,
        // including events that should not have happened.
        log.clear();
        r.act();
        EXPECT_EQ(btn->IsPressed(), r.pressed);
        EXPECT_EQ(log, r.events);
    }
}

// Compares the screen with a picture composed by hand: the lower button's flat face with the
// pressed triangle on top. A pressed look spilling over the slopes would change face pixels
// outside the triangle and be counted.
TEST_F(ShapeButtonTest, PressedLookIsPaintedOnlyInsideTheShape)
{
    btn->Shape = sbDnTriangle;
    Pump();
    MoveTo(19, 5);
    Press();
    // The pressed triangle, drawn by itself over the parent colour.
    TBitmap want;
    want.SetSize(40, 40);
    want.Canvas->Brush->Color = clBtnFace;
    want.Canvas->FillRect(TRect{0, 0, 40, 40});   // the rectangle below, a flat face
    HRGN r = ShapeButtonRegion(sbDnTriangle, 40, 40);
    // Draws with the same region, state and default colours as the button on the form, so any
    // difference comes from how the control paints itself.
    DrawShapeButton(want.Canvas, sbDnTriangle, 40, 40, r, true, clBtnShadow, clBtnHighlight);
    DeleteObject(r);
    int differing = 0;
    // Rows and columns 2..37: inside the rectangle below's face, away from its bevel.
    for (int y = 2; y < 38; ++y)
        for (int x = 2; x < 38; ++x)
            differing += ColorToRGB(FormPixel(20 + x, 20 + y)) != ColorToRGB(want.Canvas->GetPixel(x, y));
    EXPECT_EQ(differing, 0);
    Release();
}

TEST_F(ShapeButtonTest, TransparentPaintsNothingButStillClicks)
{
    btn->Shape = sbCircle;
    btn->Transparent = true;
    // The lower button is hidden so that the parent colour is what must show through; otherwise
    // its face would fill the area.
    below->Visible = false;
    Pump();
    // Form rows and columns 20 to 59 are the whole rectangle of the shaped button, so both the
    // circle and its corners are checked.
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            ASSERT_EQ(ColorToRGB(FormPixel(x, y)), ColorToRGB(kParent)) << x << "," << y;
    log.clear();
    MoveTo(19, 19);
    Press();
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"down 19,19", "click"}));
    // In the form designer the outline is framed in black, one pixel inside the region.
    btn->SetDesigning(true);
    // Painted at once, because the pixels are read directly afterwards without pumping messages.
    btn->Repaint();
    HRGN r = ShapeButtonRegion(sbCircle, 40, 40);
    int black = 0, wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const TColor p = ColorToRGB(FormPixel(20 + x, 20 + y));
            if (p == 0x000000)
                ++black;
            // Black only inside the region, and the middle stays the parent's.
            wrong += p == 0x000000 && !PtInRegion(r, x, y);
        }
    DeleteObject(r);
    // A lower bound that rules out a missing or mostly broken ring without fixing the exact pixel
    // count of the ellipse.
    EXPECT_GT(black, 80);
    EXPECT_EQ(wrong, 0);
    // Form point (40, 40) is button point (20, 20), the middle of the circle. It must still be the
    // parent's colour, which tells a frame from a filled shape.
    EXPECT_EQ(ColorToRGB(FormPixel(40, 40)), ColorToRGB(kParent));
}

// Checks ownership on both sides: the application hands over the same handle each time and frees
// it itself, while the button works on a region of its own with equal content.
TEST_F(ShapeButtonTest, TheApplicationsRegionIsCopiedAndItsHandleLeftAlone)
{
    // A diamond handed over on every call: the button keeps copies.
    const POINT diamond[] = {{20, 0}, {39, 20}, {20, 39}, {0, 20}};
    HRGN mine = CreatePolygonRgn(diamond, 4, ALTERNATE);
    int calls = 0;
    btn->OnGetRegion = [&](TObject*, HRGN& r, int w, int h) {
        // The handler must start from a null handle. It also receives the button's size, so it can
        // build an outline to fit.
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 40);
        ++calls;
        r = mine;
    };
    // Holds the arguments of the latest owner-draw call. Every paint overwrites them, so the
    // checks after Press see the pressed paint.
    struct Drawn {
        bool down = false;
        int w = 0, h = 0;
        HRGN rgn = nullptr;
        TColor shadow = 0, highlight = 0;
    } drawn;
    btn->OnOwnerDraw = [&](TObject*, TCanvas* c, bool down, int w, int h, HRGN rgn, TColor s,
                           TColor hl) {
        drawn = {down, w, h, rgn, s, hl};
        c->Brush->Color = clRed;
        PaintRgn(c->Handle, rgn);
    };
    btn->ShadowColor = clNavy;
    btn->Shape = sbOwnerDraw;
    Pump();
    MoveTo(20, 20);
    Press();
    // At least one call for the paint after the shape change and one for the pressed paint.
    // Further repaints are allowed, so the number is not exact.
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(drawn.down);
    EXPECT_EQ(drawn.w, 40);
    EXPECT_EQ(drawn.rgn, btn->GetRgn());
    // The handle differs from the application's while the content is equal, which is what makes it
    // a copy. The drawing handler was given the button's handle, not the application's.
    EXPECT_NE(btn->GetRgn(), mine);
    EXPECT_EQ(drawn.shadow, TColor(clNavy));
    EXPECT_EQ(drawn.highlight, TColor(clBtnHighlight));
    Release();
    EXPECT_TRUE(EqualRgn(btn->GetRgn(), mine));
    RECT box{};
    EXPECT_NE(GetRgnBox(mine, &box), ERROR);   // still the application's, still alive
    EXPECT_EQ(ColorToRGB(FormPixel(40, 40)), TColor(clRed));
    // Outside the diamond the press reaches the button below.
    log.clear();
    MoveTo(2, 2);
    Press();
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"below:click"}));
    // The handlers refer to local variables, while the button lives until TearDown. Both must be
    // unset before this function returns, or a later paint would use variables that are gone.
    btn->OnGetRegion = nullptr;   // the handler's region goes before the button
    btn->OnOwnerDraw = nullptr;
    DeleteObject(mine);
    // Without handlers: the rectangle region and the rectangle's look.
    btn->Repaint();
    // Right and bottom are exclusive, so this covers points 0 to 38, the same area the owner-draw
    // row of the region test expects: (38, 1) inside and (39, 1) outside.
    HRGN rect = CreateRectRgn(0, 0, 39, 39);
    EXPECT_TRUE(EqualRgn(btn->GetRgn(), rect));
    DeleteObject(rect);
}

// Outside loading, setting Shape replaces the accelerator: '+' for plus, '-' for minus, and a
// blank for the circle, even over a key chosen by hand. During loading the stored key must win.
TEST(ShapeButtonAccelerator, ShapeSetsItOutsideLoadingAndAStoredOneSurvivesLoading)
{
    TvShapeBtn b(nullptr);
    EXPECT_EQ(b.AcceleratorKey.get(), ' ');
    b.Shape = sbPlus;
    EXPECT_EQ(b.AcceleratorKey.get(), '+');
    b.Shape = sbMinus;
    EXPECT_EQ(b.AcceleratorKey.get(), '-');
    b.AcceleratorKey = 'q';
    EXPECT_EQ(b.AcceleratorKey.get(), 'q');
    b.Shape = sbCircle;
    EXPECT_EQ(b.AcceleratorKey.get(), ' ');

    struct Case {
        // The property lines between the object header and "end". In the first row Shape follows
        // the key, so a setter acting as usual would replace 'x' with a blank. In the third, it
        // would produce '-' where a blank is expected.
        const char* body;
        char key;
        sbType shape;
    };
    const Case cases[] = {
        {"  AcceleratorKey = 'x'\n  Shape = sbCircle\n", 'x', sbCircle},
        {"  AcceleratorKey = '+'\n  Shape = sbPlus\n", '+', sbPlus},
        {"  Shape = sbMinus\n", ' ', sbMinus},   // stored as " " (the default): none
        {"  AcceleratorKey = 'k'\n", 'k', sbRectangle},
    };
    for (const Case& c : cases) {
        // The pointer owns the component read from the text; the cast below only looks at it.
        std::unique_ptr<TComponent> read(
            ReadComponentFromText(std::string("object B: TvShapeBtn\n") + c.body + "end\n"));
        auto* r = dynamic_cast<TvShapeBtn*>(read.get());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->AcceleratorKey.get(), c.key) << c.body;
        EXPECT_EQ(r->Shape.get(), c.shape) << c.body;
    }
}

}  // namespace

namespace {

class ShapeBtnFaceTest : public facecheck::FaceTest {};

TEST_F(ShapeBtnFaceTest, EveryChangeOfThePictureRepaintsTheKeptShape)
{
    using C = facecheck::Change<TvShapeBtn>;
    using B = TvShapeBtn;
    // Each entry names one change and applies it to the form or button. The last argument puts the
    // button into sbPlus, so the shape entries move to a different outline.
    ExpectNoStaleFace<B>({
        C{"Shape", [](TForm&, B& b) { b.Shape = sbDnTriangle; }},
        C{"Shape ellipse", [](TForm&, B& b) { b.Shape = sbCircle; }},
        C{"Color", [](TForm&, B& b) { b.Color = clTeal; }},
        C{"ShadowColor", [](TForm&, B& b) { b.ShadowColor = clRed; }},
        C{"HighLightColor", [](TForm&, B& b) { b.HighLightColor = clBlue; }},
        C{"Transparent", [](TForm&, B& b) { b.Transparent = true; }},
        C{"parent colour", [](TForm& f, B&) { f.Color = clOlive; }},
        C{"owner-drawn outline", [](TForm&, B& b) {
              // Shape is set before the handler exists, so the Invalidate at the end asks for a
              // paint that takes the outline from the handler.
              b.Shape = sbOwnerDraw;
              // The handler keeps its region; the button copies it.
              static HRGN outline = CreateEllipticRgn(2, 2, 20, 14);
              b.OnGetRegion = [](TObject*, HRGN& r, int, int) { r = outline; };
              b.Invalidate();
          }},
        C{"size", [](TForm&, B& b) { b.SetBounds(b.Left, b.Top, 40, 30); }},
    }, [](B& b) { b.Shape = sbPlus; });
}

}  // namespace
