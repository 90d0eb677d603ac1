// The application object: hints with their pauses and events, exceptions from
// handlers, hooks on the application window, enter and leave of windowed controls,
// popup menus driven by keys, shortcuts.
#include "tests/foundation/vcl/controls/controls_test_util.h"
#include "foundation/vcl/controls/menus.h"

using namespace vcl;

namespace vcltest {
namespace {

// Pointer moves and key presses go in through the driver, whose clock moves only when a test
// advances it, so pauses are met to the millisecond. Pump then lets the waiting messages run
// before a result is checked. Much of what is tested hangs on the shared Application object: its
// event handlers write into locals of the test, and those locals are what the checks read. The two
// probe classes report into one common log, which gives the order of events across controls.
class AppTest : public ControlsTest {};

TEST_F(AppTest, HintShowsAfterThePauseAndHidesAfterTheHidePause)
{
    TForm* f = NewForm();
    auto* p = new TProbe(f);
    p->SetBounds(10, 10, 40, 40);
    p->Hint = "Lamp|The lamp of the first channel";
    p->SetShowHint(true);
    p->Parent = f;
    int hintEvents = 0;
    Application->OnHint = [&](TObject*) { ++hintEvents; };
    // Both pauses are set before the pointer moves, so the wait that begins with the move already
    // uses them.
    Application->SetHintPause(500);
    Application->SetHintHidePause(2000);
    MoveTo(p, 5, 5);
    // One millisecond short of the pause of 500; the Advance(1) further down completes it.
    driver->Advance(499);
    Pump();
    THintWindow* hw = Application->GetHintWindow();
    // Before the first hint the window may be missing or merely hidden, and both count as not
    // shown.
    EXPECT_TRUE(!hw || !IsWindowVisible(hw->GetHandle()));
    driver->Advance(1);
    Pump();
    hw = Application->GetHintWindow();
    ASSERT_NE(hw, nullptr);
    EXPECT_TRUE(IsWindowVisible(hw->GetHandle()));
    // The hint text is split at the bar: "Lamp" goes into the window, the rest becomes the
    // application's hint.
    EXPECT_EQ(hw->GetText(), "Lamp");
    // Below the pointer, within the screen.
    POINT cur = p->ClientToScreen(POINT{5, 5});
    EXPECT_GT(hw->GetTop(), cur.y);
    // The long part is the application's hint while the pointer is over the control.
    EXPECT_EQ(Application->GetHint(), "The lamp of the first channel");
    EXPECT_GE(hintEvents, 1);
    driver->Advance(2000);
    Pump();
    // The pointer has not moved, so the hide pause alone closes the hint. The window is only
    // hidden, which is why hw can still be used here.
    EXPECT_FALSE(IsWindowVisible(hw->GetHandle()));
}

TEST_F(AppTest, ShowHintHintShowAndOnShowHintCanStopAHint)
{
    TForm* f = NewForm();
    auto* p = new TProbe(f);
    p->SetBounds(10, 10, 40, 40);
    p->Hint = "Tip";
    p->SetShowHint(true);
    p->Parent = f;
    bool allow = false;
    std::string seen;
    Application->OnShowHint = [&](std::string& s, bool& can, THintInfo& info) {
        // Copied before s is overwritten, so seen holds the text as it came in.
        seen = s;
        EXPECT_EQ(info.HintControl, p);
        s = "Changed";
        // The first pass refuses the hint and the second allows it, with the same handler in
        // place.
        can = allow;
    };
    MoveTo(p, 5, 5);
    // No pause is set in this test, so 600 ms must be enough to cover the one in force.
    driver->Advance(600);
    Pump();
    // Shows that the handler ran; without this check, a hint that was never due would pass as one
    // that was refused.
    EXPECT_EQ(seen, "Tip");
    THintWindow* hw = Application->GetHintWindow();
    EXPECT_TRUE(!hw || !IsWindowVisible(hw->GetHandle()));
    allow = true;
    // The pointer has to leave p first, so that coming back counts as a new entry and starts a new
    // wait.
    MoveTo(f, 150, 120);
    MoveTo(p, 6, 6);
    driver->Advance(600);
    Pump();
    hw = Application->GetHintWindow();
    ASSERT_NE(hw, nullptr);
    EXPECT_EQ(hw->GetText(), "Changed");
    // Turning hints off frees the window; no hint after that.
    Application->SetShowHint(false);
    EXPECT_EQ(Application->GetHintWindow(), nullptr);
    MoveTo(f, 150, 120);
    MoveTo(p, 5, 5);
    driver->Advance(600);
    Pump();
    EXPECT_EQ(Application->GetHintWindow(), nullptr);
}

TEST_F(AppTest, ExceptionsFromHandlersReachOnException)
{
    TForm* f = NewForm();
    auto* p = new TProbe(f);
    p->SetBounds(10, 10, 40, 40);
    p->OnClick = [](TObject*) { throw EInvalidOperation("broken handler"); };
    p->Parent = f;
    std::string caught;
    Application->OnException = [&](TObject*, const std::exception& e) { caught = e.what(); };
    // The exception must end at the application and not come out of Click, or the test would stop
    // here.
    Click(p, 5, 5);
    EXPECT_EQ(caught, "broken handler");
    // The loop goes on: a later click still arrives.
    caught.clear();
    driver->Advance(1000);   // not a double click
    Click(p, 6, 6);
    EXPECT_EQ(caught, "broken handler");
}

TEST_F(AppTest, HooksSeeTheApplicationWindowFirstAndUnhookInAnyOrder)
{
    NewForm();
    HWND app = Application->GetHandle();
    ASSERT_NE(app, nullptr);
    std::vector<int> order;
    int h1 = Application->HookMainWindow([&](TMessage& m) {
        // Other messages may reach the application window too, so each hook records just the
        // test's own message.
        if (m.Msg != WM_USER + 7)
            return false;
        order.push_back(1);
        return false;
    });
    int h2 = Application->HookMainWindow([&](TMessage& m) {
        if (m.Msg != WM_USER + 7)
            return false;
        order.push_back(2);
        m.Result = 42;
        return true;   // consumed: later hooks do not see it
    });
    int h3 = Application->HookMainWindow([&](TMessage& m) {
        if (m.Msg == WM_USER + 7)
            order.push_back(3);
        return false;
    });
    // The 42 set by the second hook travels back as the result of SendMessage.
    EXPECT_EQ(SendMessage(app, WM_USER + 7, 0, 0), 42);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The middle hook goes first, then the first one; h3 must stay valid although both entries
    // before it are gone.
    Application->UnhookMainWindow(h2);
    Application->UnhookMainWindow(h1);
    order.clear();
    // The remaining hook neither sets a result nor consumes the message, so the answer is 0.
    EXPECT_EQ(SendMessage(app, WM_USER + 7, 0, 0), 0);
    EXPECT_EQ(order, (std::vector<int>{3}));
    Application->UnhookMainWindow(h3);
}

// A windowed control that logs enter and leave.
class TWinProbe : public TCustomControl {
    VCL_CLASS(TWinProbe, TCustomControl)
    VN_MESSAGE_MAP(TWinProbe, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    // Must be set before the pointer can reach the control, as the handlers use it without a null
    // check.
    std::vector<std::string>* log = nullptr;

private:
    void CMMouseEnter(TMessage& m)
    {
        // The inherited handling runs first, so the log entry follows whatever the base class
        // does.
        Inherited(m);
        log->push_back(GetName() + ":Enter");
    }
    void CMMouseLeave(TMessage& m)
    {
        Inherited(m);
        log->push_back(GetName() + ":Leave");
    }
};
VCL_IMPLEMENT_CLASS(TWinProbe);
VN_BEGIN_MESSAGES(TWinProbe)
VN_MESSAGE(vcl::CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(vcl::CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TWinProbe)

TEST_F(AppTest, WindowedControlsAndTheirGraphicChildrenGetEnterAndLeave)
{
    TForm* f = NewForm(200, 100);
    std::vector<std::string> log;
    auto* w = new TWinProbe(f);
    w->SetName("W");
    w->log = &log;
    w->SetBounds(10, 10, 100, 60);
    w->Parent = f;
    auto* g = new TProbe(f);
    g->SetName("G");
    g->log = &log;
    // In W's coordinates G covers x 50 to 69 and y 10 to 29, so (55, 15) hits it and (5, 40) does
    // not.
    g->SetBounds(50, 10, 20, 20);
    g->Parent = w;
    Pump();
    MoveTo(w, 5, 5);
    MoveTo(w, 55, 15);   // onto G, which lies inside W
    MoveTo(w, 5, 40);
    MoveTo(f, 150, 90);
    std::vector<std::string> moves;
    // Paint entries depend on when windows are redrawn, so they are dropped and the order of enter
    // and leave alone is compared.
    for (auto& s : log)
        if (s.find("Paint") == std::string::npos)
            moves.push_back(s);
    // Moving onto a child counts as leaving its parent: W hears Leave before G hears Enter, and
    // Enter again on the way back.
    EXPECT_EQ(moves, (std::vector<std::string>{"W:Enter", "W:Leave", "G:Enter", "G:Leave",
                                               "W:Enter", "W:Leave"}));
}

TEST_F(AppTest, PopupMenuByKeysAndShortcutTexts)
{
    TForm* f = NewForm();
    auto* menu = new TPopupMenu(f);
    std::vector<std::string> clicked;
    for (const char* cap : {"&First", "-", "&Second", "Third"}) {
        auto* item = new TMenuItem(f);
        item->SetCaption(cap);
        // cap is captured by value; it points to a string literal, so it stays valid for as long
        // as the item lives.
        item->OnClick = [&clicked, cap](TObject*) { clicked.push_back(cap); };
        menu->GetItems()->Add(item);
    }
    // Indexes count the separator: 0 is First, 1 the line, 2 Second and 3 Third.
    menu->GetItems()->GetItem(3)->SetEnabled(false);
    menu->GetItems()->GetItem(2)->SetShortCut(ShortCut('Z', {ssCtrl, ssAlt}));
    POINT at = f->ClientToScreen(POINT{10, 10});
    menu->Popup(at.x, at.y);
    // Popup returns while the menu is still open, which is what lets the test send keys to it
    // afterwards.
    ASSERT_NE(menu->GetPopupWindow(), nullptr);
    // Down twice skips the separator; Enter chooses.
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(clicked, (std::vector<std::string>{"&Second"}));
    EXPECT_EQ(menu->GetPopupWindow(), nullptr);
    // Escape closes without a click; a disabled item is not chosen by its accelerator.
    menu->Popup(at.x, at.y);
    driver->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(menu->GetPopupWindow(), nullptr);
    // The one entry is from the first popup; Escape added none.
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_TRUE(menu->IsShortCut(ShortCut('Z', {ssCtrl, ssAlt})));
    EXPECT_EQ(clicked.back(), "&Second");
    EXPECT_EQ(ShortCutToText(ShortCut('Z', {ssCtrl, ssAlt})), "Ctrl+Alt+Z");
    EXPECT_EQ(ShortCutToText(ShortCut(WORD(VK_F5), {ssShift})), "Shift+F5");
    // Reading a shortcut ignores case, and gives the same value that ShortCut builds from its
    // parts.
    EXPECT_EQ(TextToShortCut("ctrl+alt+z"), ShortCut('Z', {ssCtrl, ssAlt}));
    EXPECT_EQ(TextToShortCut("Del"), TShortCut(VK_DELETE));
    // An unknown modifier makes the whole text invalid; the Q is not kept on its own.
    EXPECT_EQ(TextToShortCut("Hyper+Q"), scNone);
}

}  // namespace
}  // namespace vcltest
