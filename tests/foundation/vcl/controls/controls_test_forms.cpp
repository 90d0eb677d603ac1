// Forms, the application loop and timers: Close with OnCloseQuery and OnClose
// actions, ShowModal and ModalResult, message timers driven by the message clock, and
// forms read from form files.
#include <memory>
#include <climits>

#include "tests/foundation/vcl/controls/controls_test_util.h"
#include "foundation/backend/headless/headless.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/icon.h"
#include "foundation/vcl/util/strings.h"

using namespace vcl;

namespace vcltest {
namespace {

class FormTest : public ControlsTest {};

TEST_F(FormTest, CloseAsksOnCloseQueryThenActsOnOnClose)
{
    struct Case {
        const char* name;
        bool canClose;
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    };
    const Case cases[] = {
        {"query refuses", false, caHide, true, false},
        {"hide", true, caHide, false, false},
        {"none", true, caNone, true, false},
        {"free", true, caFree, false, true},
    };
    NewForm();   // the main form: closing it would end the application
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* f = NewForm();
        bool destroyed = false;
        std::vector<std::string> order;
        f->OnCloseQuery = [&](TObject*, bool& can) {
            order.push_back("query");
            can = c.canClose;
        };
        f->OnClose = [&](TObject*, TCloseAction& a) {
            order.push_back("close");
            EXPECT_EQ(a, caHide);
            a = c.action;
        };
        f->OnDestroy = [&](TObject*) { destroyed = true; };
        f->Close();
        Pump();
        EXPECT_EQ(order.size(), c.canClose ? 2u : 1u);
        EXPECT_EQ(destroyed, c.freed);
        if (!c.freed) {
            EXPECT_EQ(f->GetVisible(), c.visibleAfter);
            f->Free();
        }
    }
    EXPECT_FALSE(Application->GetTerminated());
}

TEST_F(FormTest, ClosingTheMainFormTerminatesAndTheWindowManagerCloseAsks)
{
    TForm* main = NewForm();
    ASSERT_EQ(Application->GetMainForm(), nullptr);   // made with new, not CreateForm
    TForm* created = nullptr;
    Application->CreateForm(created);
    EXPECT_EQ(Application->GetMainForm(), created);
    created->Show();
    Pump();
    int asked = 0;
    created->OnCloseQuery = [&](TObject*, bool& can) {
        ++asked;
        can = asked > 1;
    };
    driver->CloseRequest(created->GetHandle());
    Pump();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Application->GetTerminated());
    driver->CloseRequest(created->GetHandle());
    Pump();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Application->GetTerminated());
    (void)main;
}

TEST_F(FormTest, ShowModalRunsUntilModalResultAndDisablesOtherForms)
{
    TForm* main = NewForm();
    auto* dlg = new TForm(Application);
    int idles = 0;
    bool mainEnabledDuringModal = true;
    Application->OnIdle = [&](TObject*, bool& done) {
        ++idles;
        done = false;
        mainEnabledDuringModal = IsWindowEnabled(main->GetHandle()) != FALSE;
        if (idles == 3)
            dlg->SetModalResult(mrOk);
    };
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    EXPECT_EQ(idles, 3);
    EXPECT_FALSE(mainEnabledDuringModal);
    EXPECT_TRUE(IsWindowEnabled(main->GetHandle()));
    EXPECT_FALSE(dlg->GetVisible());
    EXPECT_EQ(GetActiveWindow(), main->GetHandle()) << "the form active before is active again";
    EXPECT_EQ(Screen->GetActiveForm(), main);
    EXPECT_THROW(main->ShowModal(), EInvalidOperation);   // already visible
}

TEST_F(FormTest, CloseInAModalFormGivesCancelAndCloseQueryCanHoldIt)
{
    NewForm();
    auto* dlg = new TForm(Application);
    int queries = 0;
    dlg->OnCloseQuery = [&](TObject*, bool& can) { can = ++queries >= 2; };
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        if (++idles <= 2)
            dlg->Close();
    };
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
    EXPECT_EQ(queries, 2);   // the first refusal kept the form open
}

TEST_F(FormTest, TimerTicksThroughTheLoopAndIntervalZeroNeverFires)
{
    NewForm();
    struct Case {
        UINT interval;
        std::vector<int> advances;
        int ticks;
    };
    const Case cases[] = {
        {0, {1000, 10000}, 0},
        {100, {99}, 0},
        {100, {100}, 1},
        {100, {100, 100, 100}, 3},
        {250, {100, 100, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        auto* t = new TTimer(nullptr);
        int ticks = 0;
        t->SetInterval(c.interval);
        t->OnTimer = [&](TObject* s) {
            EXPECT_EQ(s, t);
            ++ticks;
        };
        for (int ms : c.advances) {
            driver->Advance(std::uint64_t(ms));
            Pump();
        }
        EXPECT_EQ(ticks, c.ticks);
        t->SetEnabled(false);
        driver->Advance(1000);
        Pump();
        EXPECT_EQ(ticks, c.ticks);
        t->Free();
    }
}

// A tick calls the handler that was assigned, not a copy of it: a handler that keeps
// state (a counting lambda) goes on from where it was; one that replaces itself runs
// to its end.
TEST_F(FormTest, TimerCallsItsOwnHandlerSoItsStatePersists)
{
    NewForm();
    auto* t = new TTimer(nullptr);
    t->SetInterval(10);
    std::vector<int> seen;
    t->OnTimer = [&seen, n = 0](TObject*) mutable { seen.push_back(++n); };
    for (int i = 0; i < 3; ++i) {
        driver->Advance(10);
        Pump();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    int replaced = 0;
    t->OnTimer = [&, tag = std::string("first")](TObject*) {
        t->OnTimer = [&](TObject*) { ++replaced; };
        seen.push_back(int(tag.size())); // still whole after the replacement
    };
    driver->Advance(10);
    Pump();
    driver->Advance(10);
    Pump();
    EXPECT_EQ(seen.back(), 5);
    EXPECT_EQ(replaced, 1);
    t->Free();
}

TEST_F(FormTest, TimerMayBeFreedOrRestartedInsideItsOwnTick)
{
    NewForm();
    auto* t = new TTimer(nullptr);
    t->SetInterval(50);
    int ticks = 0;
    t->OnTimer = [&](TObject*) {
        ++ticks;
        delete t;
    };
    driver->Advance(50);
    Pump();
    EXPECT_EQ(ticks, 1);
    driver->Advance(500);
    Pump();
    EXPECT_EQ(ticks, 1);

    auto* r = new TTimer(nullptr);
    r->SetInterval(50);
    int rticks = 0;
    r->OnTimer = [&](TObject*) {
        if (++rticks == 1)
            r->SetInterval(200);   // restarts the period from now
    };
    driver->Advance(50);
    Pump();
    driver->Advance(150);
    Pump();
    EXPECT_EQ(rticks, 1);
    driver->Advance(50);
    Pump();
    EXPECT_EQ(rticks, 2);
    r->Free();
}

// A timer released inside its own tick lives until the tick has returned, even when
// its owner goes in that tick; outside a tick it is freed at once.
TEST_F(FormTest, ReleasedTimersGoOnceTheirTickHasReturned)
{
    NewForm();
    struct Probe : TTimer {
        using TTimer::TTimer;
        bool* gone = nullptr;
        ~Probe() override { *gone = true; }
    };
    bool gone = false, goneInTick = true, inTick = false;
    auto* owner = new TComponent(nullptr);
    auto* t = new Probe(owner);
    t->gone = &gone;
    t->SetInterval(50);
    t->OnTimer = [&](TObject*) {
        inTick = InTick(t);
        t->SetEnabled(false);
        ReleaseTimer(t);
        owner->Free();   // no longer its owner: it does not free the timer
        goneInTick = gone;
    };
    driver->Advance(50);
    Pump();
    EXPECT_TRUE(inTick);
    EXPECT_FALSE(goneInTick);
    EXPECT_TRUE(gone);

    bool gone2 = false;
    auto* u = new Probe(nullptr);
    u->gone = &gone2;
    EXPECT_FALSE(InTick(u));
    ReleaseTimer(u);
    EXPECT_TRUE(gone2);
}

TEST_F(FormTest, FormFileBuildsChildrenInsideTheirParents)
{
    const char* text = R"(object Form1: TForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Sample'
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 150
    Height = 60
    Caption = 'Inside'
    TabOrder = 1
    object Label1: TLabel
      Left = 4
      Top = 4
      Caption = '&Name'
    end
  end
  object Panel2: TPanel
    Left = 8
    Top = 80
    Width = 150
    Height = 40
    TabOrder = 0
  end
end
)";
    auto* form = dynamic_cast<TForm*>(ReadComponentFromText(text, Application));
    ASSERT_NE(form, nullptr);
    auto* panel1 = dynamic_cast<TPanel*>(form->FindComponent("Panel1"));
    auto* panel2 = dynamic_cast<TPanel*>(form->FindComponent("Panel2"));
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
    ASSERT_TRUE(panel1 && panel2 && label);
    EXPECT_EQ(panel1->GetParent(), form);
    EXPECT_EQ(label->GetParent(), panel1);
    EXPECT_EQ(label->GetOwner(), form);
    EXPECT_EQ(form->GetText(), "Sample");
    // Tab orders read in any order end up as written.
    EXPECT_EQ(panel2->GetTabOrder(), 0);
    EXPECT_EQ(panel1->GetTabOrder(), 1);
    // Loaded ran: the label fitted itself to its caption.
    EXPECT_NE(label->GetWidth(), 65);
    // The panel's colour is stored as its own, the label's follows the panel.
    EXPECT_EQ(label->GetColor(), clBtnFace);
    form->Show();
    Pump();
    EXPECT_TRUE(panel1->GetShowing());
    // A form stored visible shows as it is read: its children have their windows too.
    std::unique_ptr<TComponent> shown(ReadComponentFromText(
        "object Shown: TForm\n  Visible = True\n  object Inner: TPanel\n    object Deeper: TPanel\n"
        "    end\n  end\nend\n",
        Application));
    auto* deeper = dynamic_cast<TPanel*>(shown->FindComponent("Deeper"));
    ASSERT_TRUE(deeper);
    EXPECT_TRUE(deeper->GetShowing());
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

TEST_F(FormTest, PositionCentresAndWindowStateFollowsTheWindow)
{
    auto* f = new TForm(Application);
    f->SetBounds(0, 0, 200, 100);
    f->Position = poScreenCenter;
    f->Show();
    Pump();
    EXPECT_EQ(f->GetLeft(), (Screen->GetWidth() - 200) / 2);
    EXPECT_EQ(f->GetTop(), (Screen->GetHeight() - 100) / 2);
    EXPECT_EQ(Screen->GetActiveForm(), f);
    f->WindowState = wsMaximized;
    Pump();
    EXPECT_TRUE(IsZoomed(f->GetHandle()));
    f->WindowState = wsNormal;
    Pump();
    EXPECT_FALSE(IsZoomed(f->GetHandle()));
    EXPECT_EQ(f->GetWidth(), 200);
    EXPECT_THROW(f->FormStyle = fsMDIChild, EInvalidOperation);
}

TEST_F(FormTest, AFormBeyondThePixelBudgetIsOutOfResourcesWhenRead)
{
    // The window is refused while Loaded lays the form out: the reader reports it and
    // leaves no form behind.
    const int forms = Application->GetComponentCount();
    try {
        ReadComponentFromText("object Huge: TForm\n  Width = 100000\n  Height = 100000\nend\n",
                              Application);
        ADD_FAILURE() << "a form of 100000 x 100000 was made";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Out of system resources"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Application->GetComponentCount(), forms);
    // The sides alone are clamped, as X11 limits them.
    auto* wide = new TForm(Application);
    wide->SetBounds(0, 0, INT_MAX, 50);
    wide->HandleNeeded();
    RECT r;
    GetWindowRect(wide->GetHandle(), &r);
    EXPECT_EQ(r.right - r.left, 32767);
    delete wide;
}

TEST_F(FormTest, ScreenKnowsItsFormsSizeAndFonts)
{
    int before = Screen->GetFormCount();
    auto* f = new TForm(Application);
    EXPECT_EQ(Screen->GetFormCount(), before + 1);
    EXPECT_EQ(Screen->GetForm(before), f);
    f->Free();
    EXPECT_EQ(Screen->GetFormCount(), before);
    EXPECT_EQ(Screen->GetWidth(), 1024);
    EXPECT_EQ(Screen->GetHeight(), 768);
    EXPECT_EQ(Screen->GetPixelsPerInch(), 96);
    TStrings* fonts = Screen->GetFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->GetCount(), 0);
    auto lower = [](std::string s) {
        for (char& ch : s)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    for (int i = 1; i < fonts->GetCount(); ++i)
        EXPECT_LE(lower(fonts->Get(i - 1)), lower(fonts->Get(i)));
    EXPECT_THROW(Screen->GetForm(-1), EListError);
}

// A label that counts the removals it is told of.
class CountingLabel : public TLabel {
public:
    using TLabel::TLabel;
    static inline int removals = 0;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TLabel::Notification(AComponent, Operation);
        if (Operation == opRemove)
            ++removals;
    }
};

// An aligned control that counts how often it is placed.
class CountingProbe : public TProbe {
public:
    using TProbe::TProbe;
    static inline int placed = 0;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override
    {
        ++placed;
        TProbe::SetBounds(ALeft, ATop, AWidth, AHeight);
    }
};

// Keeps a reference to a control of the same form; told when it goes.
class Watcher : public TComponent {
public:
    Watcher(TComponent* AOwner, TComponent* target) : TComponent(AOwner), watched(target)
    {
        target->FreeNotification(this);
    }
    ~Watcher() override { clearedInTime = watched == nullptr; }
    TComponent* watched;
    static inline bool clearedInTime = false;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == watched)
            watched = nullptr;
    }
};

// Freeing a form tells each control only what concerns it and does not align what is
// left, so the teardown grows with the number of controls, not with its square.
TEST_F(FormTest, FreeingAFormDoesNotTellEveryControlOfEveryRemoval)
{
    for (const bool viaFree : {true, false}) {
        SCOPED_TRACE(viaFree ? "Free" : "delete");
        auto* form = new TForm(nullptr);
        // Aligned, and the last to go: it would be placed again at every removal.
        auto* top = new CountingProbe(form);
        top->SetAlign(alTop);
        top->Parent = form;
        constexpr int kLabels = 300;
        TLabel* first = nullptr;
        for (int i = 0; i < kLabels; ++i) {
            auto* label = new CountingLabel(form);
            label->Parent = form;
            if (i == 0)
                first = label;
        }
        new Watcher(form, first);
        CountingLabel::removals = 0;
        CountingProbe::placed = 0;
        Watcher::clearedInTime = false;
        if (viaFree)
            form->Free();
        else
            delete form;
        EXPECT_EQ(CountingLabel::removals, 0);
        EXPECT_EQ(CountingProbe::placed, 0);
        EXPECT_TRUE(Watcher::clearedInTime);
    }
}

// Outside a teardown every component still hears of the removal of a sibling, and an
// alignment set before the control has a parent counts once it has one.
TEST_F(FormTest, RemovalsAreToldAndAlignmentsKeptWhileTheFormLives)
{
    TForm* form = NewForm(200, 100);
    auto* a = new CountingLabel(form);
    auto* b = new CountingLabel(form);
    a->Parent = form;
    b->Parent = form;
    CountingLabel::removals = 0;
    b->Free();
    EXPECT_EQ(CountingLabel::removals, 2);   // a, and b itself

    auto* bottom = new TProbe(form);
    bottom->Parent = form;
    bottom->SetBounds(0, 0, 10, 10);
    bottom->SetAlign(alBottom);
    auto* top = new TProbe(form);
    top->SetBounds(0, 50, 10, 10);
    top->SetAlign(alTop);
    top->Parent = form;
    EXPECT_EQ(top->GetBoundsRect(), (RECT{0, 0, 200, 10}));
    top->Parent = nullptr;
    form->SetClientHeight(80);
    EXPECT_EQ(bottom->GetBoundsRect(), (RECT{0, 70, 200, 80}));
    bottom->SetAlign(alNone);
    form->SetClientHeight(60);
    EXPECT_EQ(bottom->GetBoundsRect(), (RECT{0, 70, 200, 80}));
    top->Free();
    form->Free();
}

TEST_F(FormTest, TheWindowShowsTheApplicationIconUntilTheFormHasItsOwn)
{
    TForm* f = NewForm();
    ASSERT_TRUE(driver->Ok());
    const auto icon = [&]() -> std::vector<backend::IconImage> {
        const backend::HeadlessBackend::WindowState* st = driver->Backend()->State(user::NativeWindow(f->GetHandle()));
        return st ? st->icon : std::vector<backend::IconImage>{};
    };
    // The application's lamp: opaque red inside, transparent in the corners.
    std::vector<backend::IconImage> shown = icon();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].width, 32);
    ASSERT_EQ(shown[0].height, 32);
    ASSERT_EQ(shown[0].argb.size(), 32u * 32u);
    EXPECT_EQ(shown[0].argb[0] >> 24, 0u);
    const std::uint32_t inside = shown[0].argb[20 * 32 + 18];
    EXPECT_EQ(inside >> 24, 0xFFu);
    EXPECT_GT((inside >> 16) & 0xFF, 2 * ((inside >> 8) & 0xFF)) << std::hex << inside;

    // A 16 x 16 green icon of the form's own, with a transparent left half.
    std::vector<BYTE> mask(2 * 16, 0);
    for (int y = 0; y < 16; ++y)
        mask[std::size_t(y) * 2] = 0xFF;
    std::vector<std::uint32_t> green(16 * 16, 0x0000C000);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            green[std::size_t(y) * 16 + x] = 0;
    auto* own = new TIcon();
    own->SetHandle(CreateIcon(nullptr, 16, 16, 1, 32, mask.data(), reinterpret_cast<const BYTE*>(green.data())));
    f->GetIcon()->Assign(*own);
    delete own;
    shown = icon();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].width, 16);
    EXPECT_EQ(shown[0].argb[5 * 16 + 3], 0u);
    EXPECT_EQ(shown[0].argb[5 * 16 + 12], 0xFF00C000u);
    f->Free();
}

// Fonts installed or removed: WM_FONTCHANGE to the top-level windows reads the screen's
// list again, into the same list, and every control of a form hears of it.
class TFontListener : public TPanel {
    VCL_CLASS(TFontListener, TPanel)
    VN_MESSAGE_MAP(TFontListener, TPanel)
public:
    using TPanel::TPanel;
    int heard = 0;
    void WMFontChange(TMessage& Message)
    {
        ++heard;
        Inherited(Message);
    }
};

TEST_F(FormTest, FontChangeReadsTheScreenFontsAgainAndReachesEveryControl)
{
    TForm* f = NewForm();
    auto* outer = new TPanel(f);
    outer->Parent = f;
    auto* inner = new TFontListener(f);
    inner->Parent = outer;
    Pump();
    TStrings* fonts = GetScreen()->GetFonts();
    const int count = fonts->GetCount();
    ASSERT_GT(count, 0);
    fonts->Add("No Such Face");
    SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(GetScreen()->GetFonts(), fonts) << "the same list";
    EXPECT_EQ(fonts->GetCount(), count);
    EXPECT_LT(fonts->IndexOf("No Such Face"), 0);
    EXPECT_EQ(inner->heard, 1) << "a control inside a panel";
    f->Free();
}

}  // namespace
}  // namespace vcltest

VCL_IMPLEMENT_CLASS(vcltest::TFontListener);
VN_BEGIN_MESSAGES(vcltest::TFontListener)
VN_MESSAGE(WM_FONTCHANGE, WMFontChange)
VN_END_MESSAGES(vcltest::TFontListener)
