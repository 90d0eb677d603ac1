// Focus and keyboard: tab order through nested containers, enter/exit order, the
// focus-changed broadcast, dialog keys (arrows, default and cancel buttons) and
// accelerator characters.
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

using Log = std::vector<std::string>;

// A focusable windowed control that logs what it hears.
class TEditProbe : public TCustomControl {
    VCL_CLASS(TEditProbe, TCustomControl)
    VN_MESSAGE_MAP(TEditProbe, TCustomControl)
public:
    explicit TEditProbe(TComponent* AOwner) : TCustomControl(AOwner)
    {
        SetBounds(0, 0, 40, 20);
        // Without a tab stop the Tab key would pass the probe by.
        SetTabStop(true);
    }
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    // May stay null; Note then records nothing.
    Log* log = nullptr;
    // The answer to WM_GETDLGCODE. With 0 the probe asks for no special keys, so arrows and Enter
    // are left to the dialog handling.
    LRESULT dlgCode = 0;
    bool isDefault = false;   // answers Enter like a default button
    bool isCancel = false;    // answers Escape like a cancel button
    TControl* lastFocusChanged = nullptr;

    void Note(const std::string& s)
    {
        if (log)
            log->push_back(GetName() + ":" + s);
    }

protected:
    void DoEnter() override
    {
        // Noted before the base class runs, so anything the base call sets off is logged after
        // this entry.
        Note("Enter");
        TCustomControl::DoEnter();
    }
    void DoExit() override
    {
        Note("Exit");
        TCustomControl::DoExit();
    }
    void KeyDown(WORD& Key, TShiftState Shift) override
    {
        Note("KeyDown " + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }
    void KeyPress(char& Key) override
    {
        // The character is logged before OnKeyPress can change it, so a key that a handler sets to
        // 0 still appears here.
        Note(std::string("KeyPress ") + Key);
        TCustomControl::KeyPress(Key);
    }
    // Does not call Inherited, so dlgCode alone decides the answer.
    void WMGetDlgCode(TMessage& m) { m.Result = dlgCode; }
    void CMDialogKey(TMessage& m)
    {
        // A result of 1 reports the key as handled, and the early return keeps it from the
        // inherited handling. Any other key, or a probe without the matching flag, goes on to
        // Inherited.
        if ((m.CharCode() == VK_RETURN && isDefault) || (m.CharCode() == VK_ESCAPE && isCancel)) {
            Note("Pressed");
            m.Result = 1;
            return;
        }
        Inherited(m);
    }
    void CMFocusChanged(TMessage& m)
    {
        // LParam carries the control that now has the focus. Only the pointer is kept, so it is
        // good for comparing while that control lives.
        lastFocusChanged = reinterpret_cast<TControl*>(m.LParam);
        Inherited(m);
    }
};

VCL_IMPLEMENT_CLASS(TEditProbe);
VN_BEGIN_MESSAGES(TEditProbe)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(vcl::CM_DIALOGKEY, CMDialogKey)
VN_MESSAGE(vcl::CM_FOCUSCHANGED, CMFocusChanged)
VN_END_MESSAGES(TEditProbe)

class FocusTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        form = NewForm(300, 200);
        // e1, panel{p1, p2}, e2 in creation order; tab orders make it e2, panel, e1.
        e1 = Edit("e1", form, 10);
        panel = new TPanel(form);
        panel->SetName("panel");
        panel->SetBounds(10, 40, 200, 60);
        panel->Parent = form;
        p1 = Edit("p1", panel, 5);
        p2 = Edit("p2", panel, 30);
        e2 = Edit("e2", form, 120);
        // Creation gives e1 0, panel 1, e2 2. Moving e2 to 0 makes it e2, e1, panel; moving panel
        // to 1 then gives e2, panel, e1.
        e2->SetTabOrder(0);
        panel->SetTabOrder(1);
        Pump();
        // Drops whatever the set-up itself logged, so a test starts with an empty log.
        log.clear();
    }
    TEditProbe* Edit(const char* name, TWinControl* parent, int y)
    {
        // The form owns every probe, even one whose parent is the panel; parent and owner differ
        // for p1 and p2.
        auto* e = new TEditProbe(form);
        e->SetName(name);
        e->SetBounds(5, y, 40, 20);
        e->log = &log;
        e->Parent = parent;
        return e;
    }
    std::string FocusedName()
    {
        // Asks the window system for the focused window, not the form for its active control, so
        // the two can be checked separately.
        TWinControl* c = FindControl(GetFocus());
        return c ? c->GetName() : std::string("(none)");
    }
    void Key(UINT vk, UINT mods = 0)
    {
        driver->PressKey(vk, mods);
        // The key is only acted on once its messages have run; callers can check the focus
        // straight after Key.
        Pump();
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TEditProbe *e1 = nullptr, *e2 = nullptr, *p1 = nullptr, *p2 = nullptr;
    Log log;
};

TEST_F(FocusTest, TabAndShiftTabFollowTheTabOrderThroughContainers)
{
    e2->SetFocus();
    Pump();
    EXPECT_EQ(FocusedName(), "e2");
    std::vector<std::string> forward;
    // Four presses make a full circle through the four probes. The panel is no stop of its own,
    // but its children come at its place in the order.
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB);
        forward.push_back(FocusedName());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"p1", "p2", "e1", "e2"}));
    std::vector<std::string> backward;
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB, user::ModShift);
        backward.push_back(FocusedName());
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"e1", "p2", "p1", "e2"}));
}

TEST_F(FocusTest, TabSkipsControlsThatCannotTakeTheFocus)
{
    // Three different obstacles: no tab stop, disabled, hidden. With e2 holding the focus, Tab
    // finds no other candidate.
    p1->SetTabStop(false);
    p2->SetEnabled(false);
    e1->Hide();
    e2->SetFocus();
    Pump();
    Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "e2");   // nothing else can take it
    p1->SetTabStop(true);
    Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "p1");
}

TEST_F(FocusTest, AFormShownGivesTheFocusToItsActiveControl)
{
    // Built hidden, with no active control named: the first in the tab order takes the
    // focus when the form is shown and activated, not the form's own window.
    auto* dialog = new TForm(Application);
    dialog->SetBounds(150, 150, 200, 120);
    auto* a = new TEditProbe(dialog);
    a->SetName("a");
    a->Parent = dialog;
    auto* b = new TEditProbe(dialog);
    b->SetName("b");
    b->SetBounds(5, 40, 40, 20);
    b->Parent = dialog;
    b->SetTabOrder(0);
    dialog->Show();
    Pump();
    EXPECT_TRUE(dialog->GetActive());
    EXPECT_EQ(FocusedName(), "b");
    // Shown again, it focuses its active control again.
    dialog->Hide();
    Pump();
    dialog->Show();
    Pump();
    EXPECT_EQ(FocusedName(), "b");
    dialog->Free();
}

TEST_F(FocusTest, ExitAndEnterRunAlongTheParentChainAndTheFormIsTold)
{
    e2->SetFocus();
    Pump();
    log.clear();
    p2->SetFocus();
    Pump();
    // p2 lies in the panel and e2 does not, yet only the two probes appear, since the panel is no
    // probe and writes no log.
    EXPECT_EQ(log, (Log{"e2:Exit", "p2:Enter"}));
    EXPECT_EQ(form->GetActiveControl(), p2);
    // Every control of the form hears CM_FOCUSCHANGED with the new control.
    EXPECT_EQ(e1->lastFocusChanged, p2);
    EXPECT_EQ(p1->lastFocusChanged, p2);
    EXPECT_TRUE(p2->Focused());
    EXPECT_FALSE(e2->Focused());
}

TEST_F(FocusTest, ArrowsMoveAmongSiblingsUnlessTheControlWantsThem)
{
    p1->SetFocus();
    Pump();
    log.clear();
    Key(VK_DOWN);
    EXPECT_EQ(FocusedName(), "p2");
    // No KeyDown is logged: the arrow was used up to move the focus before it could become a key
    // event.
    EXPECT_EQ(log, (Log{"p1:Exit", "p2:Enter"}));
    p2->dlgCode = DLGC_WANTARROWS;
    log.clear();
    Key(VK_DOWN);
    EXPECT_EQ(FocusedName(), "p2");
    // Now the reverse holds: the key arrives as KeyDown and no Exit follows.
    EXPECT_EQ(log, (Log{"p2:KeyDown " + std::to_string(VK_DOWN)}));
}

TEST_F(FocusTest, EnterAndEscapeReachTheDefaultAndCancelControls)
{
    e1->isDefault = true;
    e2->isCancel = true;
    p1->SetFocus();
    Pump();
    log.clear();
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    // The focused p1 has neither flag and logs nothing. The keys reach e1 and e2 although both lie
    // outside its panel.
    EXPECT_EQ(log, (Log{"e1:Pressed", "e2:Pressed"}));
    // A control that wants every key keeps Enter for itself.
    p1->dlgCode = DLGC_WANTALLKEYS;
    log.clear();
    Key(VK_RETURN);
    // Stops the test here if nothing was logged, as front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "p1:KeyDown " + std::to_string(VK_RETURN));
}

TEST_F(FocusTest, KeyEventsReachTheFocusedControlAndAZeroedKeyStops)
{
    e1->SetFocus();
    Pump();
    log.clear();
    std::string typed;
    e1->OnKeyPress = [&](TObject*, char& k) {
        // Added before the key is zeroed, so typed holds "ab" even though the b goes no further.
        typed += k;
        if (k == 'b')
            k = 0;
    };
    driver->Type("ab");
    Pump();
    EXPECT_EQ(typed, "ab");
    EXPECT_EQ(std::count(log.begin(), log.end(), "e1:KeyPress a"), 1);
}

TEST_F(FocusTest, AcceleratorOfALabelFocusesItsControl)
{
    auto* label = new TLabel(form);
    label->Caption = "&Name:";
    label->FocusControl = p2;
    label->SetBounds(100, 150, 50, 15);
    label->Parent = form;
    e1->SetFocus();
    Pump();
    e1->OnKeyPress = nullptr;
    // The N after the ampersand in the caption is the accelerator, pressed with Alt.
    Key('N', user::ModAlt);
    EXPECT_EQ(FocusedName(), "p2");
    // A label without a focus control lets the character through.
    label->FocusControl = nullptr;
    Key('N', user::ModAlt);
    // The focus was already on p2, so this checks that the key leaves it there.
    EXPECT_EQ(FocusedName(), "p2");
}

TEST_F(FocusTest, HidingOrFreeingTheFocusedControlClearsTheActiveControl)
{
    p1->SetFocus();
    Pump();
    // The panel is hidden, not p1 itself; a focused control inside a hidden parent must give up
    // its place too.
    panel->Hide();
    EXPECT_EQ(form->GetActiveControl(), nullptr);
    panel->Show();
    e1->SetFocus();
    Pump();
    e1->Free();
    // Checked without a Pump, so the active control has to be cleared during Free itself. e1
    // dangles from here on.
    EXPECT_EQ(form->GetActiveControl(), nullptr);
    Key(VK_TAB);   // does not touch the freed control
    // Deleting without Free leaves the parent just the same.
    int before = panel->GetControlCount();
    delete p2;
    EXPECT_EQ(panel->GetControlCount(), before - 1);
    // p2 is gone as well, and moving on must not reach it through the form or the panel.
    Key(VK_TAB);
}

}  // namespace
}  // namespace vcltest
