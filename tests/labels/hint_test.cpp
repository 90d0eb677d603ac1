// The hint component and its window: placement for every position and near the screen
// edges, the width as a part of the screen, the pictures of each look, the mouse moves
// a hint survives, the show event, the shared settings and the handlers' lifetime.
#include "foundation/vcl/controls/stdctrls.h"
#include "labels/hint.h"
#include "tests/labels/label_test_util.h"

using namespace vcl;

namespace {

// Shows hints on a headless screen and reads back their place, size, text, events and pixels. One
// table test calls the placement function with plain numbers; the others go through the fixture,
// where ShowAt moves the pointer, activates the hint and returns its window. The settings belong
// to all hint components together, so a value set through one is read through another and carries
// over into later steps of the same test. Tests that show a second hint cancel the first, so that
// changed settings meet a new activation.
class HintTest : public labeltest::FormTest {
protected:
    // The base SetUp has to run first, as it makes the driver and the form that own and carry
    // everything here. The closing Pump lets the panel settle before a test asks for its screen
    // position.
    void SetUp() override
    {
        labeltest::FormTest::SetUp();
        hint = new TvHint(form);
        target = new TPanel(form);
        target->Parent = form;
        target->SetBounds(150, 100, 120, 60);
        target->Hint = std::string("Short hint");
        target->ShowHint = true;
        Pump();
    }
    // Shows the target's hint with the mouse at (x, y) of the screen.
    TvHintWindow* ShowAt(int x, int y)
    {
        driver->MoveTo(x, y);
        Pump();
        // Activating directly means no hint delay has to pass. The Pump before it delivers the
        // pointer move, and the one after it lets the window paint.
        Application->ActivateHint(POINT { x, y });
        Pump();
        // Null when there is no hint window or it is of another class, so check the result before
        // using it.
        return dynamic_cast<TvHintWindow*>(Application->GetHintWindow());
    }
    POINT Centre()
    {
        // Half of the panel's 120 by 60, as a screen point, which leaves 60 pixels to its left and
        // right edges for small moves.
        return target->ClientToScreen(POINT { 60, 30 });
    }
    TvHint* hint = nullptr;
    TPanel* target = nullptr;
};

TEST(HintPosition, EachPositionAndTheScreenEdges)
{
    struct Case {
        const char* name;
        TvHintPos pos;
        POINT anchor;
        POINT expect;
    };
    // All rows use a 100 by 40 window on a 1024 by 768 screen. Left and above leave a gap of 4
    // (500 - 100 - 4 = 396), right adds 4, under adds 24, and hpNormal takes the anchor itself. A
    // window that would cross an edge is pushed back to 8 pixels inside it: 760 + 24 = 784 becomes
    // 768 - 40 - 8 = 720. In the last row anchor plus width passes the 32-bit range, so the edge
    // test must not wrap to a negative number.
    const Case cases[] = {
        { "left-above", hpLeftAbove, { 500, 400 }, { 500 - 104, 400 - 44 } },
        { "left-under", hpLeftUnder, { 500, 400 }, { 500 - 104, 424 } },
        { "right-above", hpRightAbove, { 500, 400 }, { 504, 400 - 44 } },
        { "right-under", hpRightUnder, { 500, 400 }, { 504, 424 } },
        { "normal", hpNormal, { 500, 400 }, { 500, 400 } },
        { "right-edge", hpRightUnder, { 1000, 400 }, { 1024 - 100 - 8, 424 } },
        { "top-edge", hpLeftAbove, { 500, 20 }, { 396, 8 } },
        { "bottom-edge", hpRightUnder, { 500, 760 }, { 504, 768 - 40 - 8 } },
        { "left-edge", hpLeftUnder, { 30, 300 }, { 8, 324 } },
        { "huge", hpNormal, { 0x7FFFFFF0, 0x7FFFFFF0 }, { 1024 - 108, 768 - 48 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT p = HintWindowPosition(c.pos, c.anchor, 100, 40, 1024, 768);
        EXPECT_EQ(p.x, c.expect.x);
        EXPECT_EQ(p.y, c.expect.y);
    }
}

TEST_F(HintTest, TheHintWindowClassShowsAtTheMouse)
{
    hint->HintPosition = hpRightUnder;
    // A hint component must have registered its window class by now; without that the cast in
    // ShowAt would find another class.
    ASSERT_EQ(HintWindowClass, &TvHintWindow::StaticClass());
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindowVisible(w->Handle));
    RECT r {};
    GetWindowRect(w->Handle, &r);
    // The same offsets as the right-under row of the table, now measured on the real window.
    EXPECT_EQ(r.left, c.x + 4);
    EXPECT_EQ(r.top, c.y + 24);
    EXPECT_EQ(w->GetText(), "Short hint");
    // Comparing with both bits, not with zero, demands that the two styles are set together.
    EXPECT_EQ(GetWindowLong(w->Handle, GWL_STYLE) & (WS_POPUP | WS_DISABLED), WS_POPUP | WS_DISABLED);
}

TEST_F(HintTest, WidthIsAPartOfTheScreenAndMultiLineWraps)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word ";
    target->Hint = text;
    hint->PartOfScreen = 4; // 1024 / 4 = 256 pixels, 244 inside the 3D margins
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->Width.get(), 256);
    // The lower bound shows that the text fills the allowed width before it wraps, rather than
    // breaking early.
    EXPECT_GT(w->Width.get(), 200);
    // Kept as a number because w is reused for the one-line hint below.
    const int wrappedHeight = w->Height.get();
    Application->CancelHint();
    hint->MultiLine = false;
    w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    // Without wrapping, the 200 characters stay on one line and PartOfScreen no longer limits the
    // width.
    EXPECT_GT(w->Width.get(), 600);
    EXPECT_LT(w->Height.get(), wrappedHeight / 2);
    // Only the first 255 characters are measured.
    Application->CancelHint();
    // 400 characters. The first hint gets exactly 255 of them and the second all, so equal widths
    // prove the cut, while GetText still returns the full text.
    const std::string longer = text + text;
    target->Hint = longer.substr(0, 255);
    w = ShowAt(c.x, c.y);
    const int cut = w->Width.get();
    Application->CancelHint();
    target->Hint = longer;
    w = ShowAt(c.x, c.y);
    EXPECT_EQ(w->Width.get(), cut);
    EXPECT_EQ(w->GetText(), longer);
}

TEST_F(HintTest, TheHintSurvivesMoveBeforeOffMovesAndGoesOnTheNext)
{
    hint->MoveBeforeOff = 5;
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    MSG move {};
    move.message = WM_MOUSEMOVE;
    // Calls the window's own test without the message loop: five moves are let through, the sixth
    // reports true and sets the count back to 0.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w->IsHintMsg(move)) << i;
    EXPECT_TRUE(w->IsHintMsg(move));
    EXPECT_EQ(w->MoveCount(), 0);
    // Through the application's loop: small moves inside the control, the sixth takes
    // it down.
    Application->CancelHint();
    // A new showing starts counting at zero: the loop expects a count of 1 after its first move,
    // so the pointer move in ShowAt must not count.
    w = ShowAt(c.x, c.y);
    for (int i = 1; i <= 5; ++i) {
        driver->MoveTo(c.x + i, c.y);
        Application->ProcessMessages();
        EXPECT_TRUE(IsWindowVisible(w->Handle)) << i;
        EXPECT_EQ(w->MoveCount(), i);
    }
    driver->MoveTo(c.x + 6, c.y);
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindowVisible(w->Handle));
}

TEST_F(HintTest, OnHintShowCanSuppressAndOnHintPaintDrawsLast)
{
    int shows = 0, paints = 0;
    bool allow = false;
    // Captures allow by reference, so setting it later changes the answer of the handler already
    // installed.
    hint->OnHintShow = [&](TObject* s, bool& show) {
        ++shows;
        EXPECT_NE(dynamic_cast<TvHintWindow*>(s), nullptr);
        show = allow;
    };
    hint->OnHintPaint = [&](TObject*) { ++paints; };
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shows, 1);
    // The window object exists even when the show is refused, but it may have no handle;
    // HandleAllocated is therefore asked before Handle is read.
    EXPECT_FALSE(w->HandleAllocated() && IsWindowVisible(w->Handle));
    EXPECT_EQ(paints, 0);
    allow = true;
    Application->CancelHint();
    w = ShowAt(c.x, c.y);
    EXPECT_TRUE(IsWindowVisible(w->Handle));
    // At least one, since the number of paints depends on the messages, unlike the single show
    // event above.
    EXPECT_GE(paints, 1);
}

TEST_F(HintTest, AHandlerMayChangeTheSettingsWhileTheWindowRunsIt)
{
    int shows = 0;
    hint->OnHintShow = [&](TObject*, bool&) {
        ++shows;
        hint->Use3D = !hint->Use3D.get(); // applies while the window is in ActivateHint
    };
    hint->OnHintPaint = [&](TObject*) { hint->ShadowColor = TColor(clRed); };
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    // Switching Use3D inside the handler must not raise the show event a second time.
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(IsWindowVisible(w->Handle));
    // Nor may the change replace the hint window while its own method is still running.
    EXPECT_EQ(Application->GetHintWindow(), w);
}

TEST_F(HintTest, SettingsAreSharedAndAHintTakesOnlyItsOwnHandlersAway)
{
    auto* other = new TForm(Application);
    auto* second = new TvHint(other);
    TFont f;
    f.Name = "Courier New";
    f.Height = -15;
    f.Color = clRed;
    f.Style = TFontStyles { fsBold };
    // Assigned through one component and read through the other, which shows that the font is
    // shared.
    second->Font = &f;
    EXPECT_EQ(hint->Font->Name.get(), "Courier New");
    EXPECT_EQ(hint->Font->Height.get(), -15);
    EXPECT_EQ(hint->Font->Color.get(), TColor(clRed));
    second->HintPosition = hpNormal;
    EXPECT_EQ(hint->HintPosition.get(), hpNormal);

    int firstPaints = 0, secondShows = 0;
    // One handler comes from each component, so deleting one shows which of the shared handlers it
    // clears.
    hint->OnHintPaint = [&](TObject*) { ++firstPaints; };
    second->OnHintShow = [&](TObject*, bool&) { ++secondShows; };
    delete second;
    EXPECT_FALSE(bool(HintSettings().OnHintShow)) << "its own handler went with it";
    EXPECT_TRUE(bool(HintSettings().OnHintPaint)) << "the other's stays";
    delete hint;
    // The fixture's pointer would otherwise dangle after the delete.
    hint = nullptr;
    EXPECT_FALSE(bool(HintSettings().OnHintPaint));
    // The next hint is the plain window of the class, with no handler to call.
    const POINT c = Centre();
    TvHintWindow* w = ShowAt(c.x, c.y);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(IsWindowVisible(w->Handle));
    EXPECT_EQ(firstPaints, 0);
    EXPECT_EQ(secondShows, 0);
}

TEST_F(HintTest, EveryLookAndPositionMatchesItsPicture)
{
    target->Hint = std::string("A hint on two lines\twith a tab and more words to wrap");
    struct Look {
        const char* name;
        bool use3D, multi;
        TColor high, shadow, font;
    };
    const Look looks[] = {
        { "3d", true, true, clBtnHighlight, clBtnShadow, clWindowText },
        { "flat", false, true, clBtnHighlight, clBtnShadow, clWindowText },
        { "3d-one-line", true, false, clBtnHighlight, clBtnShadow, clWindowText },
        { "3d-colours", true, true, clYellow, clNavy, clMaroon },
    };
    const POINT c = Centre();
    // An eighth of the 1024 pixel screen is 128, narrow enough to make the multi-line looks wrap.
    hint->PartOfScreen = 8;
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        Application->CancelHint();
        hint->Use3D = k.use3D;
        hint->MultiLine = k.multi;
        hint->HighLightColor = k.high;
        hint->ShadowColor = k.shadow;
        hint->Font->Color = k.font;
        TvHintWindow* w = ShowAt(c.x, c.y);
        ASSERT_NE(w, nullptr);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(w->Width, w->Height);
        // The device context in WPARAM makes the window paint into the bitmap, so the picture
        // holds the hint alone without the screen around it.
        w->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
            std::string(VN_GOLDEN_DIR) + "/labels/hint-" + k.name + ".png", VN_TEST_OUT_DIR, &why))
            << why;
    }
    // The screen around the mouse for each position: the hint beside the cursor point.
    hint->Use3D = true;
    hint->MultiLine = false;
    target->Hint = std::string("Here");
    const TvHintPos positions[] = { hpLeftAbove, hpLeftUnder, hpRightAbove, hpRightUnder, hpNormal };
    // Five tiles of 120 by 100 side by side, one for each position.
    gdi::Image all(5 * 120, 100);
    int i = 0;
    for (TvHintPos p : positions) {
        Application->CancelHint();
        hint->HintPosition = p;
        ASSERT_NE(ShowAt(c.x, c.y), nullptr);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                std::uint32_t px = driver->ScreenPixel(c.x - 60 + x, c.y - 50 + y);
                if (x == 60 || y == 50) px = 0xFF00FF; // the mouse position
                // The row step is the full width of 600 and i * 120 selects the tile: the mouse
                // point of tile 2 is 50 * 600 + 240 + 60 = 30300.
                all.pixels[std::size_t(y) * all.width + std::size_t(i * 120 + x)] = px;
            }
        ++i;
    }
    std::string why;
    EXPECT_TRUE(Matches(all, "hint-positions", &why)) << why;
}

} // namespace
