/*
 * Checks how TvMinMax keeps a form within size limits, along two paths. SetSize and the property
 * setters change the form's bounds directly, while WM_GETMINMAXINFO is answered from the
 * properties when the window is asked for its limits. Forms are either built in code or read from
 * text, since the limits take effect at different moments in the two cases. The headless driver
 * supplies the screen and the work area that the answers depend on.
 */
#include "utilities/minmax.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/backend/headless/headless.h"
#include "foundation/vcl/core/formreader.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

class MinMaxTest : public ::testing::Test {
protected:
    // The forms are locals of the tests and are gone by now; driver_ is a member and outlives this
    // call.
    void TearDown() override
    {
        DoneApplication();
        user::Shutdown();
    }
    // A form read from text with a TvMinMax of the given properties.
    std::unique_ptr<TForm> Load(const std::string& formProps, const std::string& limits)
    {
        // The pieces are joined as they are, so each argument must be empty or end with a line
        // break.
        std::string text = "object F: TForm\n" + formProps + "  object M: TvMinMax\n" + limits + "  end\nend\n";
        auto form = std::unique_ptr<TForm>(dynamic_cast<TForm*>(ReadComponentFromText(text)));
        EXPECT_NE(form, nullptr);
        return form;
    }
    TvMinMax* LimitsOf(TForm* f) { return dynamic_cast<TvMinMax*>(f->FindComponent("M")); }
    // Fills the structure with odd values first, so that a field left unanswered shows up as, say,
    // 1111 x 2222. SendMessage returns after the handler has run, so the local structure then
    // holds the answer.
    MINMAXINFO Ask(TForm* f)
    {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = POINT{1111, 2222};
        mmi.ptMaxPosition = POINT{-4, -4};
        mmi.ptMinTrackSize = POINT{112, 27};
        mmi.ptMaxTrackSize = POINT{3333, 4444};
        SendMessage(f->Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        return mmi;
    }
    user::HeadlessDriver driver_;
};

TEST_F(MinMaxTest, NeedsAFormAmongItsOwners)
{
    try {
        // The constructor is expected to throw, so the object never comes to exist and no
        // destructor runs for it.
        TvMinMax m(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "NoForm");
    }
}

TEST_F(MinMaxTest, SetSizeNormalisesTheLimitsAndFitsTheForm)
{
    TForm form(nullptr);
    form.SetBounds(10, 20, 900, 700);
    // The form owns the component, so the test does not delete it.
    auto* m = new TvMinMax(&form);   // the start limits apply at once
    EXPECT_EQ(form.Width.get(), 600);
    EXPECT_EQ(form.Height.get(), 400);
    // Creation in code does not hook the form, whereas the form read from text in the next test
    // reports Hooked as true.
    EXPECT_FALSE(m->Hooked());

    m->MinDragWidth = 700;   // MaxWidth and then MaxDragWidth follow; the form grows
    EXPECT_EQ(m->MaxWidth.get(), 700);
    EXPECT_EQ(m->MaxDragWidth.get(), 700);
    EXPECT_EQ(form.Width.get(), 700);
    // Lowering the minimum comes first, because 700 would hold the maximum values up.
    m->MinDragWidth = 100;
    m->MaxDragWidth = 650;   // raised again to MaxWidth
    EXPECT_EQ(m->MaxDragWidth.get(), 700);
    // MaxWidth has to drop before MaxDragWidth can: with 700 still in place, 650 was raised back
    // to 700. After 300, the value 500 is accepted and the form shrinks to it.
    m->MaxWidth = 300;
    m->MaxDragWidth = 500;
    EXPECT_EQ(form.Width.get(), 500);
    EXPECT_EQ(form.Left.get(), 10);

    // Maximised: moved to MaxLeft, MaxTop and shrunk to MaxWidth, MaxHeight.
    m->MaxLeft = 5;
    m->MaxTop = 6;
    // A form in its normal state is not moved by the new position; that waits for the maximised
    // state below.
    EXPECT_EQ(form.Left.get(), 10);
    form.SetWindowState(wsMaximized);
    m->SetSize();
    EXPECT_EQ(form.Left.get(), 5);
    EXPECT_EQ(form.Top.get(), 6);
    EXPECT_EQ(form.Width.get(), 300);
    form.SetWindowState(wsNormal);

    // With the system's limits SetSize leaves the form alone.
    m->UseDefaultSize = true;
    // 1000 is wider than the 500 in force before, so a fit to the limits would be noticed.
    form.SetBounds(0, 0, 1000, 800);
    m->MaxDragWidth = 200;
    m->SetSize();
    EXPECT_EQ(form.Width.get(), 1000);
}

TEST_F(MinMaxTest, AStoredFormSizeSurvivesLoadingAndTheLimitsApplyInLoaded)
{
    // 800 x 600 lies between the stored limits of 200 x 150 and 1000 x 800 and stays. Had the
    // start limits been applied on creation, as in the test above, the form would have been cut to
    // 600 x 400.
    auto form = Load("  Width = 800\n  Height = 600\n",
                     "    MinDragWidth = 200\n    MinDragHeight = 150\n    MaxDragWidth = 1000\n"
                     "    MaxDragHeight = 800\n    MaxWidth = 900\n    MaxHeight = 700\n");
    EXPECT_EQ(form->Width.get(), 800);
    EXPECT_EQ(form->Height.get(), 600);
    EXPECT_TRUE(LimitsOf(form.get())->Hooked());

    // The width is cut from 800 to the stored 700. No height limit is stored, so the start value
    // 400 applies to the height.
    auto small = Load("  Width = 800\n  Height = 600\n", "    MaxDragWidth = 700\n    MaxWidth = 650\n");
    EXPECT_EQ(small->Width.get(), 700);
    EXPECT_EQ(small->Height.get(), 400);
}

TEST_F(MinMaxTest, TheSizeQueryIsAnsweredFromTheProperties)
{
    auto form = Load("  Width = 500\n  Height = 300\n",
                     "    MinDragWidth = 200\n    MinDragHeight = 150\n    MaxDragWidth = 1000\n"
                     "    MaxDragHeight = 800\n    MaxWidth = 400\n    MaxHeight = 480\n    MaxLeft = 30\n"
                     "    MaxTop = 40\n");
    TvMinMax* m = LimitsOf(form.get());
    MINMAXINFO mmi = Ask(form.get());
    EXPECT_EQ(mmi.ptMinTrackSize, (POINT{200, 150}));
    EXPECT_EQ(mmi.ptMaxTrackSize, (POINT{1000, 800}));
    EXPECT_EQ(mmi.ptMaxSize, (POINT{400, 480}));
    EXPECT_EQ(mmi.ptMaxPosition, (POINT{30, 40}));

    // The event changes the answer, not the properties.
    m->OnSizeChange = [](TObject*, int&, int&, int& maxW, int&, int&, int&, int&, int&) { maxW *= 2; };
    EXPECT_EQ(Ask(form.get()).ptMaxSize.x, 800);
    EXPECT_EQ(m->MaxWidth.get(), 400);
    // Cleared so that the later queries show the plain property values again.
    m->OnSizeChange = nullptr;

    // The maximised form stays within the work area.
    driver_.Backend()->SetWorkArea(RECT{0, 0, 800, 600});
    mmi = Ask(form.get());
    EXPECT_EQ(mmi.ptMaxPosition, (POINT{30, 40}));
    // 500 + 400 would end at 900, so the left edge is pulled back to 800 - 400 = 400, and the
    // negative top becomes 0.
    m->MaxLeft = 500;
    m->MaxTop = -20;
    mmi = Ask(form.get());
    EXPECT_EQ(mmi.ptMaxPosition, (POINT{400, 0}));
    // The maximised width is cut to the 800 of the work area, but the drag limit keeps its 2000.
    m->MaxWidth = 2000;
    m->MaxDragWidth = 2000;
    mmi = Ask(form.get());
    EXPECT_EQ(mmi.ptMaxSize.x, 800);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, 2000);

    // With UseDefaultSize the properties follow the system's values at each query.
    m->UseDefaultSize = true;
    SIZE screen = driver_.Backend()->ScreenSize();
    // The whole screen is the work area again, so the 800 x 600 area no longer bounds the answer.
    driver_.Backend()->SetWorkArea(RECT{0, 0, screen.cx, screen.cy});
    MINMAXINFO sys{};
    sys.ptMaxSize = POINT{700, 500};
    sys.ptMaxPosition = POINT{3, 4};
    sys.ptMinTrackSize = POINT{50, 60};
    sys.ptMaxTrackSize = POINT{1500, 1200};
    // A copy is sent because the handler may write to it; sys keeps the values to compare with.
    MINMAXINFO asked = sys;
    SendMessage(form->Handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&asked));
    EXPECT_EQ(m->MinDragWidth.get(), 50);
    EXPECT_EQ(m->MaxHeight.get(), 500);
    EXPECT_EQ(m->MaxDragWidth.get(), 1500);
    EXPECT_EQ(m->MaxTop.get(), 4);
    EXPECT_EQ(asked.ptMaxTrackSize, sys.ptMaxTrackSize);
}

TEST_F(MinMaxTest, TheTaskBarStripLimitsTheDragSize)
{
    // Both drag limits lie well beyond the screen, so a reduction can come only from the strip.
    auto form = Load("", "    AutoTaskBarAjust = True\n    MaxDragWidth = 5000\n    MaxDragHeight = 5000\n");
    SIZE screen = driver_.Backend()->ScreenSize();
    struct Case {
        const char* where;
        RECT work;
        POINT pos;
        POINT drag;
    };
    // The screen is w x h; a panel 40 pixels wide or high on each side in turn.
    const int w = screen.cx, h = screen.cy;
    // The expected size depends on the side by one pixel. For h = 600 a bottom strip gives 600 + 1
    // - 39 = 562 and a top strip 600 + 1 - 40 = 561; left and right differ in the same way. Across
    // the strip's direction the limit is the full screen, and with no strip 5000 stands.
    const Case cases[] = {
        {"bottom", RECT{0, 0, w, h - 40}, POINT{0, 0}, POINT{w, h + 1 - 39}},
        {"top", RECT{0, 40, w, h}, POINT{0, 40}, POINT{w, h + 1 - 40}},
        {"left", RECT{40, 0, w, h}, POINT{40, 0}, POINT{w + 1 - 40, h}},
        {"right", RECT{0, 0, w - 40, h}, POINT{0, 0}, POINT{w + 1 - 39, h}},
        {"none", RECT{0, 0, w, h}, POINT{0, 0}, POINT{5000, 5000}},
    };
    for (const Case& c : cases) {
        // One form serves all the cases, so the work area must be looked up at each query and not
        // remembered.
        driver_.Backend()->SetWorkArea(c.work);
        MINMAXINFO mmi = Ask(form.get());
        EXPECT_EQ(mmi.ptMaxPosition, c.pos) << c.where;
        EXPECT_EQ(mmi.ptMaxTrackSize, c.drag) << c.where;
    }
}

TEST_F(MinMaxTest, ShowOnStatusBarSetsTheAppWindowStyle)
{
    auto form = Load("", "    ShowOnStatusBar = True\n");
    EXPECT_TRUE(GetWindowLongPtr(form->Handle, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // The change must reach a window that already exists. The handle is read afresh for the check
    // that follows.
    LimitsOf(form.get())->ShowOnStatusBar = false;
    EXPECT_FALSE(GetWindowLongPtr(form->Handle, GWL_EXSTYLE) & WS_EX_APPWINDOW);
}

}  // namespace
