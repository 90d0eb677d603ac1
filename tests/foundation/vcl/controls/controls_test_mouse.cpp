// Mouse routing: graphic children hit-tested (CM_HITTEST, disabled ones skipped),
// click before mouse-up, capture with outside coordinates, enter and leave.
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// The fixture puts two 30 x 30 probes on a 200 x 100 form, A at 10,10 and B at 60,10, with a gap
// between them and bare form around them. Both write into one log, so a test can compare the order
// of events across controls as well as within one.
class MouseTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        form = NewForm(200, 100);
        a = NewProbe("A", 10, 10);
        b = NewProbe("B", 60, 10);
        Pump();
        // Whatever showing the form and pumping its messages logged is dropped, so each test
        // starts from an empty log.
        log.clear();
    }
    // The form owns the probe and is also its parent. The log pointer refers to the fixture's own
    // vector, so entries of different probes interleave in the order they happen.
    TProbe* NewProbe(const char* name, int x, int y)
    {
        auto* p = new TProbe(form);
        p->SetName(name);
        p->SetBounds(x, y, 30, 30);
        p->log = &log;
        p->Parent = form;
        return p;
    }
    // Drops each entry that contains the text anywhere, and keeps the order of the rest. The tests
    // pass "Paint", so how often a control repaints does not affect the comparison.
    std::vector<std::string> Without(const std::string& what) const
    {
        std::vector<std::string> r;
        for (const auto& s : log)
            if (s.find(what) == std::string::npos)
                r.push_back(s);
        return r;
    }

    TForm* form = nullptr;
    TProbe* a = nullptr;
    TProbe* b = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MouseTest, ClickComesBeforeMouseUpAndCoordinatesAreTheControls)
{
    Click(a, 5, 6);
    EXPECT_EQ(Without("Paint"), (Log{"A:Enter", "A:Down 5,6", "A:Click", "A:Up 5,6"}));
}

TEST_F(MouseTest, CapturedControlGetsOutsideCoordinatesAndNoClickWhenReleasedOutside)
{
    MoveTo(a, 5, 5);
    driver->Press(1);
    Pump();
    EXPECT_EQ(GetCaptureControl(), a);
    log.clear();
    // B starts at 60 and A at 10, so x = 5 in B is 60 + 5 - 10 = 55 in A; both tops are 10, so y
    // stays 5.
    MoveTo(b, 5, 5);   // over B, 55 pixels right of A's origin
    driver->Release(1);
    Pump();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    Log got = Without("Paint");
    // The move and the release reach A in A's coordinates; enter/leave follow the pointer.
    EXPECT_EQ(got, (Log{"A:Leave", "B:Enter", "A:Up 55,5"}));
}

TEST_F(MouseTest, ReleaseInsideAfterDraggingOutAndBackStillClicks)
{
    MoveTo(a, 5, 5);
    driver->Press(1);
    Pump();
    // 150,80 is bare form: the probes end before x = 90 and y = 40.
    MoveTo(form, 150, 80);
    MoveTo(a, 7, 7);
    driver->Release(1);
    Pump();
    Log got = Without("Paint");
    ASSERT_GE(got.size(), 2u);
    // Only the last two entries are compared, so enter and leave notes logged during the drag do
    // not matter.
    EXPECT_EQ(got[got.size() - 2], "A:Click");
    EXPECT_EQ(got.back(), "A:Up 7,7");
}

TEST_F(MouseTest, EnterAndLeaveFollowThePointerAcrossControlsAndTheForm)
{
    MoveTo(a, 1, 1);
    MoveTo(a, 2, 2);   // no second enter
    MoveTo(b, 1, 1);
    MoveTo(form, 150, 80);
    EXPECT_EQ(Without("Paint"), (Log{"A:Enter", "A:Leave", "B:Enter", "B:Leave"}));
    EXPECT_EQ(GetMouseControl(), form);
}

TEST_F(MouseTest, HitTestAndDisabledControlsDecideWhoGetsThePress)
{
    struct Case {
        const char* name;
        LRESULT hit;
        bool enabled;
        bool bGetsIt;
    };
    const Case cases[] = {
        {"hit", HTCLIENT, true, true},
        {"hit-test refuses", HTNOWHERE, true, false},
        {"disabled", HTCLIENT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // B lies over A: the topmost control asked first.
        b->SetBounds(10, 10, 30, 30);
        b->hitResult = c.hit;
        b->SetEnabled(c.enabled);
        Pump();
        log.clear();
        // A and B now share their origin, so 5,5 is the same point in both, and the entry's name
        // alone tells which one got the press.
        Click(a, 5, 5);
        Log got = Without("Paint");
        bool bDown = std::find(got.begin(), got.end(), "B:Down 5,5") != got.end();
        bool aDown = std::find(got.begin(), got.end(), "A:Down 5,5") != got.end();
        EXPECT_EQ(bDown, c.bGetsIt);
        EXPECT_EQ(aDown, !c.bGetsIt);
        MoveTo(form, 150, 80);
    }
}

TEST_F(MouseTest, AGraphicControlHoldingTheCaptureIsToldWhenItsWindowLosesIt)
{
    struct TCaptureProbe : TProbe {
        using TProbe::TProbe;
        // Notes the message before the inherited handling runs, and still passes it on.
        void WndProc(TMessage& m) override
        {
            if (m.Msg == WM_CAPTURECHANGED)
                Note("CaptureChanged");
            TProbe::WndProc(m);
        }
    };
    auto* c = new TCaptureProbe(form);
    c->SetName("C");
    c->SetBounds(120, 10, 30, 30);
    c->log = &log;
    c->Parent = form;
    Pump();
    struct Case {
        const char* name;
        std::function<void()> end;
        bool released;
    };
    // Told every time, also at its own release, as a window would be.
    const Case cases[] = {
        {"released", [&] { driver->Release(1); }, true},
        {"capture taken away", [&] { ReleaseCapture(); }, false},
        {"cancel mode (a modal window opens)",
         [&] { SendMessage(form->GetHandle(), WM_CANCELMODE, 0, 0); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MoveTo(c, 5, 5);
        driver->Press(1);
        Pump();
        // Ending a capture that was never taken would prove nothing, so the test stops here if the
        // press did not set it.
        ASSERT_EQ(GetCaptureControl(), c);
        log.clear();
        k.end();
        Pump();
        Log got = Without("Paint");
        // Exactly one: a missed notice and a repeated one both fail.
        EXPECT_EQ(std::count(got.begin(), got.end(), "C:CaptureChanged"), 1);
        EXPECT_NE(GetCaptureControl(), c);
        // These cases end the capture with the button still down; releasing it lets the next case
        // begin with a fresh press.
        if (!k.released) {
            driver->Release(1);
            Pump();
        }
    }
    // A control that does not hold the capture hears nothing of other captures.
    log.clear();
    MoveTo(a, 5, 5);
    driver->Press(1);
    Pump();
    driver->Release(1);
    Pump();
    Log got = Without("Paint");
    EXPECT_EQ(std::count(got.begin(), got.end(), "C:CaptureChanged"), 0);
}

TEST_F(MouseTest, DoubleClickIsDblClickOnlyWithCsDoubleClicks)
{
    int dbl = 0, clicks = 0;
    struct TDbl : TProbe {
        using TProbe::TProbe;
        int* n = nullptr;
        void DblClick() override { ++*n; }
    };
    auto* d = new TDbl(form);
    d->SetBounds(120, 10, 30, 30);
    // DblClick dereferences this pointer unchecked, so it is set before any input arrives.
    d->n = &dbl;
    d->OnClick = [&](TObject*) { ++clicks; };
    d->Parent = form;
    Pump();
    POINT p = d->ClientToScreen(POINT{5, 5});
    // The driver is given the form's window, so the point goes through screen coordinates into the
    // form's: 5,5 in the control at 120,10 becomes 125,15.
    POINT cp = form->ScreenToClient(p);
    driver->DoubleClick(form->GetHandle(), cp.x, cp.y);
    Pump();
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(clicks, 1);   // the first press and release
    d->ControlStyle -= csDoubleClicks;
    // Moves the clock on by a second, to keep the next pair of presses apart from the last one.
    driver->Advance(1000);
    driver->DoubleClick(form->GetHandle(), cp.x, cp.y);
    Pump();
    EXPECT_EQ(dbl, 1);
    // One click from before plus two now, since without the style both presses click.
    EXPECT_EQ(clicks, 3);   // the second press counts as a press
}

TEST_F(MouseTest, RightButtonUpPopsThePopupMenu)
{
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption("&Open");
    int chosen = 0;
    item->OnClick = [&](TObject*) { ++chosen; };
    menu->GetItems()->Add(item);
    a->SetPopupMenu(menu);
    Click(a, 5, 5, 3);
    // The popup window is used below, so a null one must end the test here.
    ASSERT_NE(menu->GetPopupWindow(), nullptr);
    EXPECT_EQ(menu->GetPopupComponent(), a);
    // The first row of the popup chooses the item.
    TCustomControl* w = menu->GetPopupWindow();
    // The point is relative to the popup window, not to the form. Choosing the item runs its
    // OnClick and closes the popup.
    Click(w, 20, 5);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(menu->GetPopupWindow(), nullptr);
}

}  // namespace
}  // namespace vcltest
