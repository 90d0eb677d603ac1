// The move panel driven through the headless backend: where drops land (inside a
// panel and on a form), the update event, sticking by moving and by alignment, the
// outline on the way, and every way a drag ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "labels/movepanel.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Drags a real panel with a simulated mouse and checks where it lands and what it leaves behind.
// The fixture puts a 60 by 30 move panel at (50, 40) in a 300 by 200 host, and the expected
// numbers follow from those sizes. PressAndMove stops with the button still down, so a test can
// look at the outline or interrupt the drag; Drag adds the release. ExpectGivenBack then checks
// that capture, outline and visibility are back to normal.
class MovePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 500, 400);
        form->Show();
        host = new TPanel(form);
        host->Parent = form;
        host->SetBounds(20, 20, 300, 200);
        mp = new TvMovePanel(form);
        mp->Parent = host;
        mp->SetBounds(50, 40, 60, 30);
        Pump();
    }
    void TearDown() override
    {
        // The application is closed while the driver still exists, and the window layer is shut
        // down after both.
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    void Pump() { Application->ProcessMessages(); }
    void MoveOn(TControl* c, int x, int y)
    {
        POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    // Presses at (10, 10) of the panel and moves the pointer by (dx, dy) in two steps.
    void PressAndMove(int dx, int dy)
    {
        driver->Advance(1000);   // a press, not the second click of a double click
        // Taken anew for each drag, because the panel may have moved since the last one.
        start = mp->ClientToScreen(POINT{10, 10});
        driver->MoveTo(start.x, start.y);
        Pump();
        driver->Press(1);
        Pump();
        driver->MoveTo(start.x + dx / 2, start.y + dy / 2);
        Pump();
        // Uses the full distance from the start, so rounding in the halved first step does not add
        // up.
        driver->MoveTo(start.x + dx, start.y + dy);
        Pump();
    }
    void Release()
    {
        driver->Release(1);
        Pump();
    }
    void Drag(int dx, int dy)
    {
        PressAndMove(dx, dy);
        Release();
    }
    // Holds only once the button is up and no other window has the capture.
    void ExpectGivenBack()
    {
        EXPECT_FALSE(mp->GetDragging());
        EXPECT_FALSE(mp->Outline().Visible());
        EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(mp->Visible);
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TPanel* host = nullptr;
    TvMovePanel* mp = nullptr;
    POINT start{};
};

TEST_F(MovePanelTest, DropsLandWhereReleasedAndStayInsideTheParentPanel)
{
    struct Case {
        const char* name;
        int dx, dy;
        int left, top;
    } cases[] = {
        {"moved", 30, 20, 80, 60},
        {"partly left and above", -80, -70, 0, 0},
        {"past the right: one pixel inside", 300, 0, 300 - 60 - 1, 40},
        {"past the bottom: one pixel inside", 0, 300, 50, 200 - 30 - 1},
        {"click without moving", 0, 0, 50, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mp->SetBounds(50, 40, 60, 30);
        int updates = 0;
        mp->OnBeforeUpdate = [&](TObject* s, int& x, int& y, int& w, int& h) {
            EXPECT_EQ(s, mp);
            EXPECT_EQ(w, 60);
            EXPECT_EQ(h, 30);
            EXPECT_FALSE(mp->Visible);   // hidden while it is placed
            (void)x;
            (void)y;
            ++updates;
        };
        Drag(c.dx, c.dy);
        EXPECT_EQ(mp->Left, c.left);
        EXPECT_EQ(mp->Top, c.top);
        // Also holds for the click without moving: a release at the starting point still runs the
        // update.
        EXPECT_EQ(updates, 1);
        ExpectGivenBack();
    }
}

TEST_F(MovePanelTest, OnFormOnlyNegativePositionsAreCorrected)
{
    // The host covers (20, 20) to (320, 220) of the form, just where the panel is placed next, so
    // it is hidden to keep it out of the way.
    host->Visible = false;
    mp->Parent = form;
    mp->SetBounds(100, 100, 60, 30);
    const int cw = form->ClientWidth;
    Drag(cw, 0);   // past the right edge of the form: stays
    EXPECT_EQ(mp->Left, 100 + cw);
    mp->SetBounds(100, 100, 60, 30);
    // 100 - 150 = -50 and 100 - 120 = -20, so both coordinates are raised to 0.
    Drag(-150, -120);
    EXPECT_EQ(mp->Left, 0);
    EXPECT_EQ(mp->Top, 0);
}

TEST_F(MovePanelTest, OutlineFollowsThePointerOnTheScreenAndTheDropResizes)
{
    // The size goes in by reference, so the handler's values become the size of the dropped panel.
    mp->OnBeforeUpdate = [](TObject*, int&, int&, int& w, int& h) { w = h = 100; };
    const POINT o = host->ClientToScreen(POINT{0, 0});
    // A dot of the outline's top edge (screen x + y even) and the pixel it covers.
    const POINT dot{o.x + 30 + ((o.x + 30 + o.y + 55) & 1), o.y + 55};
    // Read before the drag, as the outline covers this pixel afterwards.
    const std::uint32_t under = driver->ScreenPixel(dot.x, dot.y);
    PressAndMove(-20, 15);
    ASSERT_TRUE(mp->GetDragging());
    ASSERT_TRUE(mp->Outline().Visible());
    RECT r = mp->Outline().Rect();
    // 50 - 20 = 30 and 40 + 15 = 55, relative to the host's corner on the screen.
    EXPECT_EQ(r.left, o.x + 30);
    EXPECT_EQ(r.top, o.y + 55);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 30);
    EXPECT_EQ(user::ScreenOutlineWindowCount(), 4);
    // The dot shows the inverse of the pixel below, 0x1F1F1F over 0xE0E0E0 for example. The mask
    // drops the top byte, which the inversion fills with ones.
    EXPECT_EQ(driver->ScreenPixel(dot.x, dot.y), ~under & 0xFFFFFFu);
    Release();
    EXPECT_EQ(mp->Width, 100);
    EXPECT_EQ(mp->Height, 100);
    EXPECT_EQ(mp->Left, 30);
    EXPECT_EQ(mp->Top, 55);
    ExpectGivenBack();
}

TEST_F(MovePanelTest, StickingByMovingAndByAlignment)
{
    struct Case {
        const char* name;
        bool oldStyle;
        TvStickType where;
        TAlign align;
        int left, top;   // -1: not checked (aligned)
    } cases[] = {
        {"moving, none", true, stNone, alNone, 80, 60},
        {"moving, left", true, stleft, alNone, 0, 60},
        {"moving, top", true, stTop, alNone, 80, 0},
        {"moving, right: top stays where dropped", true, stRight, alNone, 300 - 60, 60},
        {"moving, bottom", true, stBottom, alNone, 80, 200 - 30},
        {"moving, both", true, stBoth, alNone, 0, 0},
        {"aligned, bottom", false, stBottom, alBottom, -1, -1},
        {"aligned, right", false, stRight, alRight, -1, -1},
        // Aligned inside the host's one-pixel bevel.
        {"aligned, both: top", false, stBoth, alTop, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old style with stNone comes first to clear the alignment of the previous case; while
        // aligned, the panel would not keep the bounds set next.
        mp->StickOldStyle = true;
        mp->StickWhere = stNone;
        mp->SetBounds(50, 40, 60, 30);
        mp->StickOldStyle = c.oldStyle;
        mp->StickWhere = c.where;
        EXPECT_EQ(mp->GetAlign(), c.align);   // the setters stick at once
        if (c.align == alNone)
            mp->SetBounds(50, 40, 60, 30);
        Drag(30, 20);
        EXPECT_EQ(mp->GetAlign(), c.align);   // and again after the drop
        if (c.left >= 0) {
            EXPECT_EQ(mp->Left, c.left);
            EXPECT_EQ(mp->Top, c.top);
        }
        ExpectGivenBack();
    }
    // StickWhere sticks also when assigned its own value.
    mp->StickOldStyle = true;
    mp->StickWhere = stleft;
    // Moves the panel off the edge without touching StickWhere; a setter that returned early on an
    // equal value would leave it at 77.
    mp->Left = 77;
    mp->StickWhere = stleft;
    EXPECT_EQ(mp->Left, 0);
}

TEST_F(MovePanelTest, EveryInterruptedDragGivesBackCaptureAndOutlineWithoutMoving)
{
    struct Case {
        const char* name;
        std::function<void()> interrupt;
    } cases[] = {
        {"capture lost", [this] { SetCapture(host->Handle); }},
        {"cancel mode", [this] { mp->Perform(WM_CANCELMODE, 0, 0); }},
        {"CM_CANCELMODE", [this] { mp->Perform(CM_CANCELMODE, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mp->SetBounds(50, 40, 60, 30);
        int updates = 0;
        mp->OnBeforeUpdate = [&](TObject*, int&, int&, int&, int&) { ++updates; };
        PressAndMove(40, 30);
        ASSERT_TRUE(mp->Outline().Visible());
        c.interrupt();
        Pump();
        // Checked while the button is still down, so it is the interruption and not the release
        // that ended the drag.
        EXPECT_FALSE(mp->GetDragging());
        EXPECT_FALSE(mp->Outline().Visible());
        // In the first case the host holds the capture now; it must be let go for ExpectGivenBack
        // to find none.
        ReleaseCapture();
        Release();
        EXPECT_EQ(mp->Left, 50);
        EXPECT_EQ(mp->Top, 40);
        EXPECT_EQ(updates, 0);
        ExpectGivenBack();
    }
    // An exception from OnBeforeUpdate reaches the application; nothing stays borrowed.
    std::string seen;
    Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
    mp->OnBeforeUpdate = [](TObject*, int&, int&, int&, int&) {
        throw std::runtime_error("refused");
    };
    Drag(40, 30);
    EXPECT_EQ(seen, "refused");
    // Includes Visible: the panel is hidden while the handler runs and must reappear although the
    // handler threw.
    ExpectGivenBack();
    EXPECT_EQ(mp->Left, 90);   // moved before the update ran
}

TEST_F(MovePanelTest, DisabledPanelIsNotDragged)
{
    mp->Enabled = false;
    // The pointer goes the same way as in a working drag, so only Enabled can explain that nothing
    // starts.
    PressAndMove(40, 30);
    EXPECT_FALSE(mp->GetDragging());
    EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);
    Release();
    EXPECT_EQ(mp->Left, 50);
    EXPECT_EQ(mp->Top, 40);
}

TEST_F(MovePanelTest, EnterAndLeaveEventsFollowThePointer)
{
    std::string log;
    mp->OnMouseEnter = [&](TObject*) { log += "enter "; };
    mp->OnMouseLeave = [&](TObject*) { log += "leave "; };
    MoveOn(mp, 5, 5);
    // This point lies outside the move panel, which covers 50 to 110 across and 40 to 70 down, but
    // still inside the host.
    MoveOn(host, 250, 150);
    // The exact string also rules out repeated events and a leave before the enter.
    EXPECT_EQ(log, "enter leave ");
}

}  // namespace
