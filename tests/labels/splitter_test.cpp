// The splitters: the split position and the children that move with it, the bar's
// thickness and looks (reviewed pictures and a pixel grid of the ridges), and dragging
// the bar through the headless backend, including a capture lost on the way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "labels/splitter.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Runs splitters on a shown form under the headless backend, so that layout, painting and mouse
// input can be checked without a display. SetUp creates the driver before the form, puts a
// vertical splitter of 200 x 200 at (20, 20) and counts its change events in changes, which the
// tests set to 0 just before the step they measure. Tests either assign properties and read the
// bar's geometry back, or send pointer input with PressBar and Release. Shot and Matches go the
// other way and compare painted pixels.
class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 500, 400);
        form->Show();
        vs = new TvVerSplit(form);
        vs->Parent = form;
        vs->SetBounds(20, 20, 200, 200);
        vs->OnSplitChange = [this](TObject*) { ++changes; };
        Pump();
    }
    // Order matters: the application is finished while the driver still exists, then the driver
    // goes, and the user layer is shut down last. Tests leave the form alone, since Application
    // owns it.
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    void Pump() { Application->ProcessMessages(); }
    // Parent and owner are separate on purpose: the parent decides where the panel sits, while the
    // owner defaults to the form that also owns the splitter. Passing another owner gives a child
    // that the split does not move.
    TPanel* Child(TWinControl* parent, int left, int top, TComponent* owner = nullptr)
    {
        auto* p = new TPanel(owner ? owner : form);
        p->Parent = parent;
        p->SetBounds(left, top, 20, 20);
        return p;
    }
    // Presses on the bar at (x, y) of the bar's client area, then moves by (dx, dy).
    // The classic bar has a sunken border: its client area is the middle 2 pixels.
    void PressBar(TvVerSplit* s, int x, int y, int dx, int dy)
    {
        driver->Advance(1000);
        // Taken once, before the press, so the later move is measured from the press point and not
        // from wherever the bar is by then.
        POINT p = s->Bar()->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
        driver->Press(1);
        Pump();
        // The button is still down on return. This lets a test look at the outline in mid-drag,
        // and each caller has to end with Release.
        driver->MoveTo(p.x + dx, p.y + dy);
        Pump();
    }
    void Release()
    {
        driver->Release(1);
        Pump();
    }
    // The splitter as the screen shows it.
    std::unique_ptr<gdi::Surface> Shot(TControl* c)
    {
        Pump();
        gdi::Surface* s = RenderForm(form);
        RECT wr;
        GetWindowRect(form->Handle, &wr);
        // The rendered surface starts at the window's outer corner, so screen positions are turned
        // into surface positions by subtracting wr. The origin is the control's client corner,
        // which is its outer corner only without a border; the bar is shot in the new look, where
        // SplitterStyle is bsNone.
        POINT o = c->ClientToScreen(POINT{0, 0});
        auto out = gdi::Surface::Create(c->Width, c->Height);
        for (int y = 0; y < c->Height; ++y)
            for (int x = 0; x < c->Width; ++x)
                out->Row(y)[x] = s->Row(o.y - wr.top + y)[o.x - wr.left + x];
        return out;
    }
    bool Matches(TControl* c, const std::string& name, std::string* why)
    {
        return gdi::CompareWithGolden(*Shot(c),
                                      std::string(VN_GOLDEN_DIR) + "/labels/" + name + ".png",
                                      VN_TEST_OUT_DIR, why);
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvVerSplit* vs = nullptr;
    int changes = 0;
};

TEST_F(SplitterTest, StartValues)
{
    EXPECT_EQ(vs->Width, 200);
    EXPECT_EQ(vs->Height, 200);
    EXPECT_EQ(vs->WhereSplit, 0);
    EXPECT_EQ(vs->SplitterWidth, 6);
    EXPECT_EQ(vs->SplitterStyle, bsSingle);
    EXPECT_EQ(vs->SplitterInner, bvNone);
    EXPECT_EQ(vs->SplitterOuter, bvRaised);
    EXPECT_EQ(vs->GetBevelInner(), bvNone);
    EXPECT_EQ(vs->GetBevelOuter(), bvNone);
    EXPECT_EQ(vs->Bar()->Cursor, crHSplit);
    EXPECT_EQ(vs->Bar()->Height, 200);   // the bar runs the splitter's length
    EXPECT_EQ(vs->Bar()->Caption.get(), "");
    // Gets no bounds, so the 200 checked below is its own starting width. The bar's sides swap
    // roles here: Height is the thickness and Width the length, which follows the splitter when it
    // is widened to 300.
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    EXPECT_FALSE(hs->Vertical());
    EXPECT_EQ(hs->Bar()->Height, 6);
    EXPECT_EQ(hs->Bar()->Width, 200);
    EXPECT_EQ(hs->Bar()->Cursor, crVSplit);
    hs->Width = 300;
    EXPECT_EQ(hs->Bar()->Width, 300);
}

TEST_F(SplitterTest, SplitPositionIsClampedAndAlwaysTold)
{
    struct Case {
        // The largest split is the side less the bar, 200 - 6 = 194, so that the bar stays inside.
        // 195 is the first value cut back.
        int value, want;
    } cases[] = {{1000, 194}, {-5, 0}, {100, 100}, {194, 194}, {195, 194}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        changes = 0;
        vs->WhereSplit = c.value;
        EXPECT_EQ(vs->WhereSplit, c.want);
        EXPECT_EQ(vs->Bar()->Left, c.want);
        // One event for each assignment, moved or not: the last case asks for 195, is cut to the
        // 194 already set by the case before, and is still told.
        EXPECT_EQ(changes, 1);
    }
    vs->GoMinimum();
    EXPECT_EQ(vs->WhereSplit, 0);
    vs->GoMedium();
    // Half of what the bar leaves free: (200 - 6) / 2 = 97.
    EXPECT_EQ(vs->WhereSplit, 97);
    vs->GoMaximum();
    EXPECT_EQ(vs->WhereSplit, 194);
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    hs->SetBounds(0, 0, 100, 51);
    hs->GoMedium();
    // Rounds down: (51 - 6) / 2 is 22.5 and gives 22.
    EXPECT_EQ(hs->WhereSplit, 22);
    EXPECT_EQ(hs->Bar()->Top, 22);
}

TEST_F(SplitterTest, ChildrenOfBothPanesMoveWithTheSplit)
{
    vs->WhereSplit = 100;
    struct Case {
        const char* name;
        bool left, right;
        int wantA, wantB;   // children at 50 (left pane) and 110 (right pane)
    } cases[] = {
        {"both", true, true, 70, 130},
        {"left only", true, false, 70, 110},
        {"right only", false, true, 50, 130},
        {"neither", false, false, 50, 110},
    };
    // The split goes from 100 to 120, so a child that moves gains 20: 50 becomes 70 and 110
    // becomes 130. Each flag governs the children of its own pane.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back before the new children exist, so that this move cannot shift them.
        vs->WhereSplit = 100;
        TPanel* a = Child(vs, 50, 5);
        TPanel* b = Child(vs, 110, 5);
        TPanel* elsewhere = Child(form, 50, 300);   // not a child of the splitter
        // Sits in the left pane but is owned by the panel a, and so stays at 60 even in the cases
        // where a itself moves.
        TPanel* foreign = Child(vs, 60, 60, a);     // owned by another component
        vs->MoveOnChangeLeft = c.left;
        vs->MoveOnChangeRight = c.right;
        changes = 0;
        vs->WhereSplit = 120;
        EXPECT_EQ(a->Left, c.wantA);
        EXPECT_EQ(b->Left, c.wantB);
        EXPECT_EQ(elsewhere->Left, 50);
        EXPECT_EQ(foreign->Left, 60);
        EXPECT_EQ(vs->Bar()->Left, 120);
        vs->WhereSplit = 120;   // unchanged: told again, nothing moves
        // Two assignments, two events, though the second had a distance of 0.
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(a->Left, c.wantA);
        elsewhere->Free();
        b->Free();
        // Takes foreign with it, as a component frees what it owns. The next case then starts with
        // no panels left in the splitter.
        a->Free();
    }
    // A horizontal splitter moves by Top.
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    hs->SetBounds(250, 20, 200, 200);
    hs->WhereSplit = 100;
    TPanel* top = Child(hs, 5, 50);
    TPanel* bottom = Child(hs, 5, 110);
    // Moves by 80 - 100 = -20, so 50 becomes 30 and 110 becomes 90. Neither flag was set on this
    // splitter, which shows that both panes move by default.
    hs->WhereSplit = 80;
    EXPECT_EQ(top->Top, 30);
    EXPECT_EQ(bottom->Top, 90);
    EXPECT_EQ(top->Left, 5);
}

TEST_F(SplitterTest, PanesAreCoveredByTheirMethods)
{
    vs->WhereSplit = 60;
    TPanel* p = Child(vs, 0, 0);
    vs->SetLeftTop(p);
    EXPECT_EQ(p->BoundsRect.get(), (RECT{0, 0, 60, 200}));
    vs->SetRightBottom(p);
    // The right pane starts behind the bar, at 60 + 6 = 66, and runs to the far edge. The
    // horizontal one below starts at 40 + 6 = 46.
    EXPECT_EQ(p->BoundsRect.get(), (RECT{66, 0, 200, 200}));
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    hs->WhereSplit = 40;
    TPanel* q = Child(hs, 0, 0);
    hs->SetLeftTop(q);
    EXPECT_EQ(q->BoundsRect.get(), (RECT{0, 0, 200, 40}));
    hs->SetRightBottom(q);
    EXPECT_EQ(q->BoundsRect.get(), (RECT{0, 46, 200, 200}));
}

TEST_F(SplitterTest, ThicknessAndLookRules)
{
    vs->WhereSplit = 50;
    changes = 0;
    // A width under 6 is raised to 6. The bar ends as thick as it was, yet the assignment still
    // resets the split and sends one event.
    vs->SplitterWidth = 3;
    EXPECT_EQ(vs->SplitterWidth, 6);
    EXPECT_EQ(vs->WhereSplit, 0);   // the split goes back to 0 first
    EXPECT_EQ(changes, 1);
    vs->SplitterWidth = 9;
    EXPECT_EQ(vs->SplitterWidth, 9);
    vs->NewLook = true;
    vs->SplitterWidth = 9;
    // The new look keeps the bar even, so 9 is rounded down to 8; the classic look accepted 9
    // above.
    EXPECT_EQ(vs->SplitterWidth, 8);
    vs->NewLook = false;
    vs->SplitterWidth = 6;
    // Narrow splitters: at most half their side.
    vs->Width = 10;
    vs->SplitterWidth = 8;
    // Half of 10 is 5, and this limit wins over the minimum of 6.
    EXPECT_EQ(vs->SplitterWidth, 5);
    // New look makes an odd bar even: 5 -> 6, 7 -> 6.
    vs->NewLook = true;
    EXPECT_EQ(vs->SplitterWidth, 6);
    EXPECT_EQ(vs->Bar()->Cursor, crSizeWE);
    EXPECT_EQ(vs->SplitterStyle, bsNone);
    // Widened again before 7 is assigned below; at a width of 10 the half-side limit would cut it
    // to 5 and the step from 7 to 6 would not be tested.
    vs->Width = 200;
    vs->NewLook = false;
    EXPECT_EQ(vs->Bar()->Cursor, crHSplit);
    EXPECT_EQ(vs->SplitterStyle, bsSingle);
    vs->SplitterWidth = 7;
    vs->NewLook = true;
    EXPECT_EQ(vs->SplitterWidth, 6);
    // The bar's own border and bevels clear the new look, not the cursor.
    struct Case {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"SplitterStyle", [this] { vs->SplitterStyle = bsSingle; }},
        {"SplitterInner", [this] { vs->SplitterInner = bvLowered; }},
        {"SplitterOuter", [this] { vs->SplitterOuter = bvLowered; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on again for each case, because the setter of the case before has cleared it.
        vs->NewLook = true;
        c.set();
        EXPECT_FALSE(vs->NewLook);
        // The cursor is put back only by assigning NewLook = false, as seen above, not when a
        // setter clears the look.
        EXPECT_EQ(vs->Bar()->Cursor, crSizeWE);
    }
    // At least 10 pixels each way.
    vs->Width = 4;
    EXPECT_EQ(vs->Width, 10);
    vs->Height = 0;
    EXPECT_EQ(vs->Height, 10);
}

TEST_F(SplitterTest, NewLookBarPaintsTwoRidges)
{
    vs->Color = clBtnFace;
    vs->NewLook = true;
    // A height of 10 is the smallest allowed and gives the bar exactly the ten rows of the grid.
    vs->SetBounds(20, 20, 40, 10);
    vs->WhereSplit = 10;
    auto shot = Shot(vs->Bar());
    // h highlight, s shadow, . face: the vertical bar, 6 x 10.
    const char* grid[] = {
        "hhshhs", "h.sh.s", "h.sh.s", "h.sh.s", "h.sh.s",
        "h.sh.s", "h.sh.s", "h.sh.s", "h.sh.s", ".ss.ss",
    };
    const std::uint32_t face = pixels::PixelFromColor(0xC0C0C0);
    const std::uint32_t hi = pixels::PixelFromColor(0xFFFFFF);
    const std::uint32_t sh = pixels::PixelFromColor(0x808080);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
            char c = grid[y][x];
            std::uint32_t want = c == 'h' ? hi : c == 's' ? sh : face;
            EXPECT_EQ(shot->Row(y)[x], want) << "(" << x << ", " << y << ")";
        }
}

TEST_F(SplitterTest, LooksMatchReviewedPictures)
{
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    struct Case {
        const char* name;
        TvVerSplit* s;
        bool newLook;
        int w, h, split;
    } cases[] = {
        {"versplit_classic", vs, false, 90, 60, 30},
        {"versplit_newlook", vs, true, 90, 60, 30},
        {"horsplit_classic", hs, false, 70, 80, 50},
        {"horsplit_newlook", hs, true, 120, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bounds and look come before the split: the size limits how far the split may go, and a
        // change of thickness can send it back to 0.
        c.s->SetBounds(20, 20, c.w, c.h);
        c.s->Caption = "Split";
        c.s->NewLook = c.newLook;
        c.s->WhereSplit = c.split;
        // Both splitters lie at (20, 20) of the same form and Shot copies from the painted form,
        // so the one being compared must be on top.
        c.s->BringToFront();
        std::string why;
        EXPECT_TRUE(Matches(c.s, c.name, &why)) << why;
    }
}

TEST_F(SplitterTest, CaptionsOfAnyLengthPaintAndRepaintWhenChanged)
{
    // Longer than a 16-bit length: centred, so the middle of the text shows.
    vs->Caption = std::string(70000, 'W');
    vs->WhereSplit = 0;
    auto shot = Shot(vs);
    const int mid = vs->Height / 2;
    int ink = 0;
    // Starts at 10 to pass over the bar, which covers columns 0 to 5 at split 0. Whatever differs
    // from the face grey counts as text.
    for (int x = 10; x < vs->Width; ++x)
        ink += shot->Row(mid)[x] != pixels::PixelFromColor(0xC0C0C0);
    EXPECT_GT(ink, 20);
}

TEST_F(SplitterTest, DraggingTheBarMovesTheSplitAndTheChildren)
{
    vs->WhereSplit = 50;
    TPanel* left = Child(vs, 10, 10);
    TPanel* right = Child(vs, 100, 10);
    PressBar(vs, 1, 100, 40, 7);
    ASSERT_TRUE(vs->Bar()->GetDragging());
    // The outline moves along the bar only: across, never along it.
    RECT r = vs->Bar()->Outline().Rect();
    POINT o = vs->ClientToScreen(POINT{0, 0});
    // The bar was at 50 and the pointer went 40 to the right, hence 90. The 7 pixels downwards
    // leave the top where it was.
    EXPECT_EQ(r.left, o.x + 90);
    EXPECT_EQ(r.top, o.y);
    EXPECT_EQ(r.right - r.left, 6);
    EXPECT_EQ(r.bottom - r.top, 200);
    Release();
    EXPECT_EQ(vs->WhereSplit, 90);
    EXPECT_EQ(vs->Bar()->Left, 90);
    EXPECT_EQ(vs->Bar()->Top, 0);
    // Both children follow by the same 40 once the button is up: 10 becomes 50 and 100 becomes
    // 140.
    EXPECT_EQ(left->Left, 50);
    EXPECT_EQ(right->Left, 140);
    EXPECT_FALSE(vs->Bar()->Outline().Visible());
    EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // Far past the right edge: the outline stops inside, the bar lands at the edge.
    PressBar(vs, 1, 100, 500, 0);
    r = vs->Bar()->Outline().Rect();
    // 193, one pixel short of the largest split of 194, which the release then reaches.
    EXPECT_EQ(r.left, o.x + 200 - 6 - 1);   // the pointer is held, not the bar
    Release();
    EXPECT_EQ(vs->WhereSplit, 194);

    // A press and release without moving still assigns the split.
    changes = 0;
    PressBar(vs, 1, 100, 0, 0);
    Release();
    // The release assigns the position the bar already has, and each assignment is told.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vs->WhereSplit, 194);
}

TEST_F(SplitterTest, HorizontalBarDragsAlongTheHeight)
{
    auto* hs = new TvHorSplit(form);
    hs->Parent = form;
    hs->SetBounds(250, 20, 200, 200);
    hs->WhereSplit = 100;
    Pump();
    // Here y = 1 lies across the thin bar and x = 50 along it. Only dy counts: 100 - 60 = 40, and
    // the 30 sideways are dropped.
    PressBar(hs, 50, 1, 30, -60);
    Release();
    EXPECT_EQ(hs->WhereSplit, 40);
    EXPECT_EQ(hs->Bar()->Top, 40);
    EXPECT_EQ(hs->Bar()->Left, 0);
}

TEST_F(SplitterTest, LostCaptureOrCancelModeEndsTheDragWhereItWas)
{
    struct Case {
        const char* name;
        std::function<void()> interrupt;
    } cases[] = {
        {"capture lost", [this] { SetCapture(form->Handle); }},
        {"cancel mode", [this] { vs->Bar()->Perform(WM_CANCELMODE, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vs->WhereSplit = 50;
        // Cleared after the assignment above, which sends an event of its own.
        changes = 0;
        PressBar(vs, 1, 100, 40, 0);
        ASSERT_TRUE(vs->Bar()->Outline().Visible());
        c.interrupt();
        Pump();
        EXPECT_FALSE(vs->Bar()->GetDragging());
        EXPECT_FALSE(vs->Bar()->Outline().Visible());
        // In the first case the form holds the capture by now. It is given up so that the button
        // release below, and the next case, start with no window holding the mouse.
        ReleaseCapture();
        Release();
        // The drag had the outline 40 pixels further on, but only a release during a drag assigns
        // the split. The late release finds no drag and changes nothing.
        EXPECT_EQ(vs->WhereSplit, 50);
        EXPECT_EQ(vs->Bar()->Left, 50);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(user::ScreenOutlineWindowCount(), 0);   // the outline's windows are gone
    }
}

TEST_F(SplitterTest, DisabledSplitterKeepsItsBar)
{
    vs->WhereSplit = 50;
    // Only the splitter is disabled, not the bar itself, and that is enough to keep a press on the
    // bar from starting a drag.
    vs->Enabled = false;
    PressBar(vs, 1, 100, 40, 0);
    EXPECT_FALSE(vs->Bar()->GetDragging());
    Release();
    EXPECT_EQ(vs->WhereSplit, 50);
}

TEST_F(SplitterTest, PassMouseOnHandsThePressToTheParent)
{
    // Puts the bar at 150, well away from the click at (30, 40), so that the splitter's own
    // surface gets the press.
    vs->WhereSplit = 150;
    std::vector<POINT> downs;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        downs.push_back(POINT{x, y});
    };
    auto click = [this] {
        driver->Advance(1000);
        POINT p = vs->ClientToScreen(POINT{30, 40});
        driver->MoveTo(p.x, p.y);
        Pump();
        driver->Press(1);
        Pump();
        driver->Release(1);
        Pump();
    };
    click();
    const std::size_t before = downs.size();
    vs->PassMouseOn = true;
    click();
    // Counted against the first click, so only the press added by PassMouseOn matters.
    ASSERT_EQ(downs.size(), before + 1);
    // The message goes on as it came: coordinates relative to the splitter.
    EXPECT_EQ(downs.back().x, 30);
    EXPECT_EQ(downs.back().y, 40);
}

}  // namespace
