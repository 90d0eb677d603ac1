// The tab control: its picture, the mouse and keys that select tabs (the control's own
// arrows, Ctrl+Tab and Ctrl+PageDown from any control inside), OnChanging's veto and
// the area its children are aligned in.
#include <string>
#include <vector>

#include "foundation/vcl/controls/comctrls.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

class TabControlTest : public ControlsTest {
protected:
    TTabControl* NewTabs(TForm* f)
    {
        auto* t = new TTabControl(f);
        t->Parent = f;
        t->SetBounds(0, 0, 240, 120);
        for (const char* name : {"First", "Second", "Third"})
            t->Tabs->Add(name);
        t->OnChanging = [this](TObject*, bool& allow) {
            log.push_back("changing");
            allow = allowChange;
        };
        t->OnChange = [this, t](TObject*) { log.push_back("change " + std::to_string(t->TabIndex.get())); };
        Pump();
        return t;
    }
    std::vector<std::string> log;
    bool allowChange = true;
};

TEST_F(TabControlTest, PaintsTabsOverAFramedArea)
{
    TForm* f = NewForm(260, 140);
    TTabControl* t = NewTabs(f);
    t->TabIndex = 1;
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(t->Width, t->Height);
    t->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
        std::string(VN_GOLDEN_DIR) + "/foundation/vcl/tabcontrol.png", VN_TEST_OUT_DIR, &why)) << why;
    // The selected tab is larger and its neighbours stay clear of it.
    const RECT sel = t->TabRect(1), first = t->TabRect(0), third = t->TabRect(2);
    EXPECT_EQ(sel.top, 0);
    EXPECT_EQ(first.top, 2);
    EXPECT_LT(first.right, sel.right);
    EXPECT_GT(third.left, sel.left);
    f->Free();
}

TEST_F(TabControlTest, ClicksAndKeysSelectTabsThroughOnChanging)
{
    TForm* f = NewForm(260, 160);
    TTabControl* t = NewTabs(f);
    auto* inner = new TPanel(f);   // a focusable control inside the tab area
    inner->Parent = t;
    inner->Align = alClient;
    inner->TabStop = true;
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);

    const RECT third = t->TabRect(2);
    Click(t, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    EXPECT_EQ(t->TabIndex.get(), 2);
    EXPECT_TRUE(t->Focused());
    driver->PressKey(VK_RIGHT);   // wraps round
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);
    driver->PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"changing", "change 2", "changing", "change 0", "changing",
                                             "change 2"}));

    // From a control inside: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp.
    inner->SetFocus();
    Pump();
    ASSERT_TRUE(inner->Focused());
    struct Step {
        UINT vk;
        UINT mods;
        int expected;
    };
    const Step steps[] = {{VK_TAB, user::ModCtrl, 0}, {VK_TAB, user::ModCtrl | user::ModShift, 2},
                          {VK_NEXT, user::ModCtrl, 0}, {VK_PRIOR, user::ModCtrl, 2}, {VK_NEXT, user::ModCtrl, 0}};
    for (const Step& s : steps) {
        driver->PressKey(s.vk, s.mods);
        Pump();
        EXPECT_EQ(t->TabIndex.get(), s.expected) << "key " << s.vk << " mods " << s.mods;
        EXPECT_TRUE(inner->Focused()) << "the focus stays where it was";
    }
    // A plain Tab still moves the focus; PageDown alone selects nothing.
    driver->PressKey(VK_NEXT);
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);

    // OnChanging may refuse; then nothing changes and OnChange stays silent.
    allowChange = false;
    log.clear();
    driver->PressKey(VK_TAB, user::ModCtrl);
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"changing"});
    f->Free();
}

TEST_F(TabControlTest, ChildrenAlignBelowTheTabsAndTabIndexFollowsTheList)
{
    TForm* f = NewForm(260, 160);
    TTabControl* t = NewTabs(f);
    auto* page = new TPanel(f);
    page->Parent = t;
    page->Align = alClient;
    Pump();
    const RECT tab = t->TabRect(0);
    EXPECT_GE(page->Top, tab.bottom);
    EXPECT_EQ(page->Left, 2);
    EXPECT_EQ(page->Left + page->Width, t->Width - 2);
    EXPECT_EQ(page->Top + page->Height, t->Height - 2);

    t->TabIndex = 7;   // outside: ignored
    EXPECT_EQ(t->TabIndex.get(), 0);
    t->TabIndex = 2;
    t->Tabs->Delete(2);
    EXPECT_EQ(t->TabIndex.get(), 1);
    t->Tabs->Clear();
    EXPECT_EQ(t->TabIndex.get(), -1);
    EXPECT_TRUE(log.empty()) << "the program's own changes raise no events";
    f->Free();
}

}  // namespace
}  // namespace vcltest
