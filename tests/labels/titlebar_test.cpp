// The title-bar switch: style bits and heights per border style, the events, moving
// the form by its client area while the caption is hidden (headless move loop), and the
// filter it leaves behind (none).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/formreader.h"
#include "labels/titlebar.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Drives a TvTitleBar on real form objects over a headless user driver that the fixture makes anew
// for each test. A test builds a form with NewForm, gives it a title bar that the form owns,
// switches the caption and then compares style bits, heights and client rectangles in screen
// coordinates. Mouse input goes in through the driver and takes effect when Pump runs the message
// queue, so the two alternate. TearDown ends the application before the driver is released.
class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    void TearDown() override
    {
        // The application goes while the driver it ran on still exists; the user layer is shut
        // down last, so the next SetUp starts afresh.
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    void Pump() { Application->ProcessMessages(); }
    TForm* NewForm(TFormBorderStyle bs)
    {
        auto* f = new TForm(Application);
        f->BorderStyle = bs;
        f->SetBounds(100, 100, 320, 300);
        f->Show();
        // Handles what showing the form queued, so the tests read a settled style and geometry.
        Pump();
        return f;
    }
    DWORD Style(TForm* f) { return DWORD(GetWindowLong(f->Handle, GWL_STYLE)); }
    RECT ClientOnScreen(TForm* f)
    {
        RECT r;
        GetClientRect(f->Handle, &r);
        // GetClientRect reports a rectangle at 0,0; shifting it by the client origin's screen
        // position makes a move visible in left and top.
        POINT o = f->ClientToScreen(POINT{0, 0});
        OffsetRect(&r, o.x, o.y);
        return r;
    }
    std::unique_ptr<user::HeadlessDriver> driver;
};

TEST_F(TitleBarTest, HidingAndShowingKeepsTheClientAreaPerBorderStyle)
{
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so losing one of the two is enough to lose
    // the caption. Which one goes depends on the border style: the dialog keeps its frame bit, the
    // others keep the border bit.
    struct Case {
        TFormBorderStyle bs;
        DWORD hiddenHas, hiddenLacks;
    } cases[] = {
        {bsSizeable, WS_BORDER | WS_THICKFRAME, WS_DLGFRAME},
        {bsSingle, WS_BORDER, WS_DLGFRAME},
        {bsDialog, WS_DLGFRAME | DS_MODALFRAME, WS_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.bs));
        TForm* f = NewForm(c.bs);
        auto* tb = new TvTitleBar(f);
        int changes = 0;
        tb->OnChange = [&](TObject*) { ++changes; };
        ASSERT_TRUE(tb->IsShowTitleBar());
        RECT client;
        GetClientRect(f->Handle, &client);
        tb->SetTitleBar(false);
        EXPECT_FALSE(tb->IsShowTitleBar());
        EXPECT_EQ(Style(f) & c.hiddenHas, c.hiddenHas);
        EXPECT_EQ(Style(f) & c.hiddenLacks, 0u);
        // The outer height gives up the caption's height: with a caption of 20 pixels, 300 would
        // become 280.
        EXPECT_EQ(f->Height, 300 - GetSystemMetrics(SM_CYCAPTION));
        RECT now;
        GetClientRect(f->Handle, &now);
        // A sizing frame stays as it was; a single border loses the dialog frame's
        // thickness with the caption bits, so only the sizeable client keeps its size.
        if (c.bs == bsSizeable) {
            EXPECT_EQ(now, client);
        }
        EXPECT_EQ(changes, 1);
        tb->SetTitleBar(true);
        EXPECT_TRUE(tb->IsShowTitleBar());
        EXPECT_EQ(f->Height, 300);
        GetClientRect(f->Handle, &now);
        EXPECT_EQ(now, client);
        EXPECT_EQ(changes, 2);
        tb->SetTitleBar(true);   // already shown: nothing changes, still told
        EXPECT_EQ(f->Height, 300);
        EXPECT_EQ(changes, 3);
        // Frees the title bar with the form that owns it, before the counter its OnChange refers
        // to goes out of scope.
        f->Free();
    }
}

TEST_F(TitleBarTest, BorderlessAndToolWindowForms)
{
    TForm* none = NewForm(bsNone);
    auto* tb = new TvTitleBar(none);
    int changes = 0;
    tb->OnChange = [&](TObject*) { ++changes; };
    const DWORD style = Style(none);
    // A borderless form has no caption to switch, so both directions must leave style and height
    // alone and fire no event.
    tb->SetTitleBar(true);
    tb->SetTitleBar(false);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Style(none), style);
    EXPECT_EQ(none->Height, 300);

    // A tool window keeps its caption; only the height follows.
    TForm* tool = NewForm(bsToolWindow);
    auto* tt = new TvTitleBar(tool);
    const DWORD toolStyle = Style(tool);
    tt->SetTitleBar(false);
    EXPECT_EQ(Style(tool), toolStyle);
    EXPECT_EQ(tool->Height, 300 - GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(TitleBarTest, WithoutCaptionTheClientAreaMovesTheForm)
{
    TForm* f = NewForm(bsSizeable);
    auto* child = new TPanel(f);
    child->Parent = f;
    child->SetBounds(150, 150, 60, 40);
    auto* tb = new TvTitleBar(f);
    // The start point is turned into screen coordinates once, before the press, so the path stays
    // fixed while the form moves under the pointer.
    auto drag = [&](int x, int y) {
        // Lets time pass between drags, so presses at the same spot do not follow closely like a
        // double click.
        driver->Advance(1000);
        POINT p = f->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
        driver->Press(1);
        Pump();
        driver->MoveTo(p.x + 25, p.y + 15);
        Pump();
        driver->Release(1);
        Pump();
    };
    RECT before = ClientOnScreen(f);
    drag(20, 20);   // the caption is shown: the client area does not move the form
    EXPECT_EQ(ClientOnScreen(f), before);

    tb->SetTitleBar(false);
    // Taken again because hiding the caption has itself shifted the client area.
    before = ClientOnScreen(f);
    drag(20, 20);
    RECT after = ClientOnScreen(f);
    EXPECT_EQ(after.left, before.left + 25);
    EXPECT_EQ(after.top, before.top + 15);
    before = after;
    // The panel covers 150 to 209 across and 150 to 189 down, so this press lands on it and not on
    // the form.
    drag(160, 160);   // on a child window: no move
    EXPECT_EQ(ClientOnScreen(f), before);

    tb->AllowMoveWhitoutTitle = false;
    drag(20, 20);
    EXPECT_EQ(ClientOnScreen(f), before);

    // Freed, it leaves no filter behind.
    tb->AllowMoveWhitoutTitle = true;
    // Moving was allowed again just before, so the form can stay still only because the component
    // is gone.
    tb->Free();
    drag(20, 20);
    EXPECT_EQ(ClientOnScreen(f), before);
}

TEST_F(TitleBarTest, LoadingHidesTheCaptionUnlessAskedAndNeedsAForm)
{
    const char* text =
        "object F: TForm\n"
        "  Left = 10\n"
        "  Top = 10\n"
        "  Width = 300\n"
        "  Height = 200\n"
        "  object T: TvTitleBar\n"
        "    TitleBarOnFormShow = False\n"
        "  end\n"
        "end\n";
    std::unique_ptr<TComponent> root(ReadComponentFromText(text));
    auto* f = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(f, nullptr);
    auto* t = dynamic_cast<TvTitleBar*>(f->FindComponent("T"));
    ASSERT_NE(t, nullptr);
    // The form is never shown here: loading alone has hidden the caption and set the hook.
    EXPECT_FALSE(t->IsShowTitleBar());
    EXPECT_TRUE(t->Hooked());
    EXPECT_EQ(f->Height, 200 - GetSystemMetrics(SM_CYCAPTION));
    root.reset();

    TvTitleBar loose(nullptr);
    EXPECT_FALSE(loose.IsShowTitleBar());
    // Written out instead of using EXPECT_THROW because the message is checked as well.
    try {
        loose.SetTitleBar(false);
        ADD_FAILURE() << "no exception";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "NoForm");
    }
}

}  // namespace
