// A form's main menu: the bar above the client controls, titles opened by a click or
// Alt and their accelerator, items chosen in the popup, shortcuts from the form's keys,
// the menu read from and written to a form file; and a designed form's designer hook,
// which takes the input of its designed controls.
#include "foundation/vcl/controls/menus.h"

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

namespace vcltest {
namespace {

using namespace vcl;

class MainMenuTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        form = NewForm(300, 200);
        menu = new TMainMenu(form);
        file = Add(menu->GetItems(), "&File");
        open = Add(file, "&Open", ShortCut('O', { ssCtrl }));
        close = Add(file, "&Close");
        edit = Add(menu->GetItems(), "&Edit");
        undo = Add(edit, "&Undo", ShortCut('Z', { ssCtrl }));
        form->SetMenu(menu);
        panel = new TPanel(form);
        panel->SetAlign(alTop);
        panel->SetHeight(30);
        panel->SetParent(form);
        Pump();
    }
    TMenuItem* Add(TMenuItem* parent, const char* caption, TShortCut sc = scNone)
    {
        auto* i = new TMenuItem(form);
        i->SetCaption(caption);
        i->SetShortCut(sc);
        i->OnClick = [this, i](TObject*) { clicked.push_back(i); };
        parent->Add(i);
        return i;
    }
    // The menu bar: the form's child control at the top that is not the panel.
    TControl* Bar()
    {
        for (int i = 0; i < form->GetControlCount(); ++i)
            if (form->GetControl(i) != panel) return form->GetControl(i);
        return nullptr;
    }

    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem *file = nullptr, *open = nullptr, *close = nullptr, *edit = nullptr, *undo = nullptr;
    TPanel* panel = nullptr;
    std::vector<TMenuItem*> clicked;
};

TEST_F(MainMenuTest, BarSitsAboveTheClientControlsAndATitleOpensItsItems)
{
    TControl* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const int barHeight = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(bar->GetBoundsRect(), (RECT { 0, 0, 300, barHeight }));
    EXPECT_EQ(panel->GetTop(), barHeight) << "aligned controls start below the bar";

    // A click on "File" opens its items below the title; the release of that press
    // leaves them open.
    Click(bar, 8, barHeight / 2);
    EXPECT_EQ(menu->GetOpenTitle(), file);
    TCustomControl* popup = menu->GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    const POINT below = bar->ClientToScreen(POINT { 0, barHeight });
    EXPECT_EQ(popup->ClientToScreen(POINT { 0, 0 }).y, below.y + GetSystemMetrics(SM_CYBORDER));
    // The second row is "Close".
    const int row = std::max(GetSystemMetrics(SM_CYMENU), 0);
    Click(popup, 20, row + row / 2);
    EXPECT_EQ(clicked, std::vector<TMenuItem*> { close });
    EXPECT_EQ(menu->GetPopupWindow(), nullptr);

    // "Edit" sits right of "File"; a second click on an open title closes it.
    Click(bar, 60, barHeight / 2);
    EXPECT_EQ(menu->GetOpenTitle(), edit);
    Click(bar, 60, barHeight / 2);
    EXPECT_EQ(menu->GetOpenTitle(), nullptr);
}

TEST_F(MainMenuTest, ShortcutsAndAltAcceleratorsWorkFromTheFormsKeys)
{
    form->SetFocus();
    Pump();
    driver->PressKey('O', user::ModCtrl);
    Pump();
    driver->PressKey('Z', user::ModCtrl);
    Pump();
    EXPECT_EQ(clicked, (std::vector<TMenuItem*> { open, undo }));

    // A disabled item's shortcut does nothing.
    open->SetEnabled(false);
    driver->PressKey('O', user::ModCtrl);
    Pump();
    EXPECT_EQ(clicked.size(), 2u);

    driver->PressKey('E', user::ModAlt);
    Pump();
    EXPECT_EQ(menu->GetOpenTitle(), edit);
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(clicked.back(), undo);
    EXPECT_EQ(menu->GetPopupWindow(), nullptr);
}

TEST_F(MainMenuTest, AMenuFreedOrTakenAwayLeavesNoBar)
{
    form->SetMenu(nullptr);
    Pump();
    EXPECT_FALSE(Bar()->GetVisible());
    EXPECT_EQ(panel->GetTop(), 0);
    form->SetMenu(menu);
    Pump();
    EXPECT_TRUE(Bar()->GetVisible());
    delete menu;
    menu = nullptr;
    Pump();
    EXPECT_EQ(form->GetMenu(), nullptr);
    EXPECT_FALSE(Bar()->GetVisible());
}

TEST_F(MainMenuTest, AFormFileNamesItsMenuAndKeepsTheItems)
{
    const std::string text = "object Form1: TForm\n"
                             "  Menu = MainMenu1\n"
                             "  object MainMenu1: TMainMenu\n"
                             "    object File1: TMenuItem\n"
                             "      Caption = '&File'\n"
                             "      object Open1: TMenuItem\n"
                             "        Caption = '&Open'\n"
                             "        ShortCut = 16463\n"
                             "      end\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    std::unique_ptr<TComponent> root(ReadComponentFromText(text));
    auto* f = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->GetMenu(), nullptr);
    EXPECT_EQ(f->GetMenu()->GetItems()->GetItem(0)->GetItem(0)->GetShortCut(), ShortCut('O', { ssCtrl }));
    const std::string written = WriteComponentToText(f);
    EXPECT_NE(written.find("  Menu = MainMenu1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("      object Open1: TMenuItem\n        Caption = '&Open'\n        ShortCut = 16463\n"),
        std::string::npos)
        << written;
}

// Records what the designer is handed.
class RecordingHook : public IDesignerHook {
public:
    bool IsDesignMsg(TControl* sender, TMessage& m) override
    {
        if (m.Msg == WM_LBUTTONDOWN) presses.push_back({ sender, m.Pos() });
        return true;
    }
    std::vector<std::pair<TControl*, POINT>> presses;
};

TEST_F(ControlsTest, ADesignedFormsDesignerTakesTheInputOfItsDesignedControls)
{
    TForm* f = NewForm();
    RecordingHook hook;
    f->SetDesigner(&hook);
    auto* designed = new TProbe(f);
    designed->SetBounds(10, 10, 20, 20);
    designed->SetParent(f);
    designed->SetDesigning(true);
    auto* live = new TProbe(f);
    live->SetBounds(50, 10, 20, 20);
    live->SetParent(f);
    int designedClicks = 0, liveClicks = 0;
    designed->OnClick = [&](TObject*) { ++designedClicks; };
    live->OnClick = [&](TObject*) { ++liveClicks; };
    Pump();
    Click(designed, 3, 4);
    Click(live, 3, 4);
    EXPECT_EQ(designedClicks, 0);
    EXPECT_EQ(liveClicks, 1);
    ASSERT_EQ(hook.presses.size(), 1u);
    EXPECT_EQ(hook.presses[0].first, designed);
    EXPECT_EQ(hook.presses[0].second.x, 3);
    EXPECT_EQ(hook.presses[0].second.y, 4);
    f->SetDesigner(nullptr);
}

} // namespace
} // namespace vcltest
