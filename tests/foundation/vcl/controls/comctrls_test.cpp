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

// Tests a tab control and, further down, a page control by building each on a form, acting on it
// and reading back its state. Each fixture hooks both events to its own log and lets a flag answer
// the veto, so a test can tell input, which asks and then reports, from assignments by the
// program, which leave the log empty. Input from the driver is followed by a pump before any
// check, because its effect is read only after the messages have run. The form owns the controls
// made on it, so freeing it ends a test while the fixture, which the handlers point to, still
// lives.
class TabControlTest : public ControlsTest {
protected:
    TTabControl* NewTabs(TForm* f)
    {
        auto* t = new TTabControl(f);
        t->Parent = f;
        t->SetBounds(0, 0, 240, 120);
        // The tabs go in before the handlers are set, so filling the list cannot leave entries in
        // the log.
        for (const char* name : {"First", "Second", "Third"})
            t->Tabs->Add(name);
        t->OnChanging = [this](TObject*, bool& allow) {
            log.push_back("changing");
            allow = allowChange;
        };
        // The pointer is captured by value because the handler outlives this function. The index
        // is read inside the event, so the entry names the tab selected after the change.
        t->OnChange = [this, t](TObject*) { log.push_back("change " + std::to_string(t->TabIndex.get())); };
        Pump();
        return t;
    }
    std::vector<std::string> log;
    // Read anew at each OnChanging, so a test can switch to refusing halfway through without
    // hooking the events again.
    bool allowChange = true;
};

TEST_F(TabControlTest, PaintsTabsOverAFramedArea)
{
    TForm* f = NewForm(260, 140);
    TTabControl* t = NewTabs(f);
    t->TabIndex = 1;
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(t->Width, t->Height);
    // The bitmap's device context goes along as WPARAM, so the control paints straight into the
    // bitmap. The bitmap has the control's own size, 240 by 120.
    t->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
        std::string(VN_GOLDEN_DIR) + "/foundation/vcl/tabcontrol.png", VN_TEST_OUT_DIR, &why)) << why;
    // The selected tab is larger and its neighbours stay clear of it.
    const RECT sel = t->TabRect(1), first = t->TabRect(0), third = t->TabRect(2);
    // The selected tab starts at the top edge, while an unselected one starts 2 pixels lower.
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
    // A click in the middle of the tab selects it and also gives the control the focus, which the
    // arrow keys below depend on.
    Click(t, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    EXPECT_EQ(t->TabIndex.get(), 2);
    EXPECT_TRUE(t->Focused());
    driver->PressKey(VK_RIGHT);   // wraps round
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);
    driver->PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 2);
    // Three selections, two entries each: 0 to 2 by the click, 2 to 0 by the right arrow, 0 to 2
    // by the left one. The question comes before the report each time.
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
    // Each step starts where the one before ended. From tab 2 the selection goes 0, 2, 0, 2, 0, so
    // both directions are tried across the ends of the list. The last step leaves tab 0, which the
    // checks after the loop expect.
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
    // Drops the entries of the keys above, so that the comparison below sees the refused attempt
    // alone.
    log.clear();
    driver->PressKey(VK_TAB, user::ModCtrl);
    Pump();
    EXPECT_EQ(t->TabIndex.get(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"changing"});
    f->Free();
}

// Builds the control by hand because NewTabs sets the parent before it adds the tabs, and this
// test needs the opposite order.
TEST_F(TabControlTest, TabsAddedBeforeItHasAParentEndInAChildWindow)
{
    // Measuring the tabs before the control has a parent may make a window; once the
    // control is placed, its window is a child of the parent's, and it frees cleanly.
    TForm* f = NewForm();
    auto* t = new TTabControl(f);
    t->Tabs->Add("First");
    t->Tabs->Add("Second");
    t->Parent = f;
    t->SetBounds(0, 0, 240, 120);
    Pump();
    EXPECT_TRUE(t->HandleAllocated());
    EXPECT_EQ(GetParent(t->Handle), f->Handle);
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
    // The frame takes 2 pixels at the left, right and bottom: in a control 240 wide and 120 high
    // the page runs from 2 to 238 across and ends at 118.
    EXPECT_EQ(page->Left, 2);
    EXPECT_EQ(page->Left + page->Width, t->Width - 2);
    EXPECT_EQ(page->Top + page->Height, t->Height - 2);

    t->TabIndex = 7;   // outside: ignored
    EXPECT_EQ(t->TabIndex.get(), 0);
    t->TabIndex = 2;
    // Deleting the selected last tab leaves indexes 0 and 1, and the selection falls back to 1. An
    // empty list gives -1.
    t->Tabs->Delete(2);
    EXPECT_EQ(t->TabIndex.get(), 1);
    t->Tabs->Clear();
    EXPECT_EQ(t->TabIndex.get(), -1);
    EXPECT_TRUE(log.empty()) << "the program's own changes raise no events";
    f->Free();
}

}  // namespace
}  // namespace vcltest

#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"

namespace vcltest {
namespace {

// Works like the tab control's fixture, but its "changing" entry carries an index too. That index
// is read before the switch, so a pair such as "changing 0", "change 2" shows the page left and
// the page reached.
class PageControlTest : public ControlsTest {
protected:
    // A page control of three pages on a form; each page holds one focusable panel.
    TPageControl* NewPages(TForm* f)
    {
        auto* pc = new TPageControl(f);
        pc->Parent = f;
        pc->SetBounds(0, 0, 240, 120);
        for (const char* name : {"First", "Second", "Third"}) {
            auto* sheet = new TTabSheet(f);
            sheet->SetName(std::string("Sheet") + name);
            sheet->Caption = std::string(name);
            // This assignment is what makes the sheet a page of the control, so the order of the
            // loop is the order of the pages.
            sheet->PageControl = pc;
            auto* inner = new TPanel(f);
            // The form owns the panel although the sheet is its parent, which is why a test can
            // find it by name through the form.
            inner->SetName(std::string("Inner") + name);
            inner->Parent = sheet;
            inner->TabStop = true;
            inner->SetBounds(4, 4, 40, 20);
        }
        pc->OnChanging = [this, pc](TObject*, bool& allow) {
            log.push_back("changing " + std::to_string(pc->ActivePageIndex.get()));
            allow = allowChange;
        };
        pc->OnChange = [this, pc](TObject*) { log.push_back("change " + std::to_string(pc->ActivePageIndex.get())); };
        Pump();
        return pc;
    }
    // Goes by each page's Visible and not by the tabs, so it also reports a page whose tab is
    // hidden. A result with one name proves that the other pages are not visible.
    std::vector<std::string> Shown(TPageControl* pc)
    {
        std::vector<std::string> v;
        for (int i = 0; i < pc->PageCount; ++i)
            if (pc->Pages[i]->Visible)
                v.push_back(pc->Pages[i]->GetName());
        return v;
    }
    std::vector<std::string> log;
    bool allowChange = true;
};

TEST_F(PageControlTest, OnePageShowsAndTheProgramSwitchesWithoutEvents)
{
    TForm* f = NewForm(260, 140);
    TPageControl* pc = NewPages(f);
    ASSERT_EQ(pc->PageCount.get(), 3);
    EXPECT_EQ(pc->ActivePage.get(), pc->Pages[0]) << "the first page added shows";
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"SheetFirst"});
    // A page fills the frame below the tabs.
    TTabSheet* first = pc->Pages[0];
    const RECT tab = pc->TabRect(0);
    EXPECT_GE(first->Top, tab.bottom);
    EXPECT_EQ(first->Left, 2);
    EXPECT_EQ(first->Left + first->Width, pc->Width - 2);

    pc->ActivePageIndex = 2;
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"SheetThird"});
    EXPECT_EQ(pc->GetTabIndex(), 2);
    pc->ActivePage = pc->Pages[1];
    EXPECT_EQ(pc->ActivePageIndex.get(), 1);
    EXPECT_TRUE(log.empty()) << "the program's own changes raise no events";

    // Reordering moves the tab with the page; a freed page leaves the list and the
    // next page shows in its place.
    pc->Pages[1]->PageIndex = 0;
    // The order is now Second, First, Third, and the active page has moved from index 1 to 0 along
    // with its tab. Freeing it puts First at index 0, and that page takes over.
    EXPECT_EQ(pc->Pages[0]->GetName(), "SheetSecond");
    EXPECT_EQ(pc->GetTabs()->Get(0), "Second");
    EXPECT_EQ(pc->GetTabIndex(), 0);
    pc->Pages[0]->Free();
    ASSERT_EQ(pc->PageCount.get(), 2);
    EXPECT_EQ(pc->ActivePage.get()->GetName(), "SheetFirst") << "the page after the freed one";
    EXPECT_EQ(pc->GetTabs()->GetCount(), 2);

    // A sheet of another page control is refused.
    auto* other = new TPageControl(f);
    other->Parent = f;
    auto* stray = new TTabSheet(f);
    // Both page controls and the sheet have the same owner, so what counts for the refusal is the
    // page control the sheet belongs to.
    stray->PageControl = other;
    EXPECT_THROW(pc->ActivePage = stray, EInvalidOperation);
    f->Free();
}

TEST_F(PageControlTest, HiddenTabsLeaveTheirPagesReachableAndAllHiddenDropTheStrip)
{
    TForm* f = NewForm(260, 140);
    TPageControl* pc = NewPages(f);
    pc->Pages[1]->TabVisible = false;
    // Hiding a tab makes tab and page indexes differ: the strip holds First and Third, so tab 1
    // now stands for page 2. PageCount still counts the hidden one.
    EXPECT_EQ(pc->GetTabs()->GetCount(), 2);
    EXPECT_EQ(pc->GetTabs()->Get(1), "Third");
    pc->Pages[2]->Caption = std::string("Last");
    EXPECT_EQ(pc->GetTabs()->Get(1), "Last") << "a tab follows its page's caption";
    // Ctrl+Tab skips the page without a tab.
    static_cast<TWinControl*>(pc->Pages[0]->Controls[0])->SetFocus();
    Pump();
    driver->PressKey(VK_TAB, user::ModCtrl);
    Pump();
    EXPECT_EQ(pc->ActivePageIndex.get(), 2);
    // The program may still show it: no tab is selected then.
    pc->ActivePageIndex = 1;
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"SheetSecond"});
    EXPECT_EQ(pc->GetTabIndex(), -1);

    for (int i = 0; i < pc->PageCount; ++i)
        pc->Pages[i]->TabVisible = false;
    Pump();
    TTabSheet* page = pc->ActivePage;
    // With no tab left the frame goes as well as the strip: the page starts at 0, 0 and has the
    // full size of the control, without the 2 pixel border.
    EXPECT_EQ(page->BoundsRect.get().left, 0);
    EXPECT_EQ(page->BoundsRect.get().top, 0);
    EXPECT_EQ(page->Width.get(), pc->Width.get());
    EXPECT_EQ(page->Height.get(), pc->Height.get());
    // Without tabs the keys select nothing.
    driver->PressKey(VK_TAB, user::ModCtrl);
    Pump();
    EXPECT_EQ(pc->ActivePageIndex.get(), 1);
    // Page 1 is still the active one and has no tab itself; one visible tab on another page is
    // enough to push it down again.
    pc->Pages[0]->TabVisible = true;
    Pump();
    EXPECT_GT(pc->ActivePage.get()->Top.get(), 0) << "the strip is back";
    f->Free();
}

TEST_F(PageControlTest, ClicksAndKeysSwitchPagesThroughOnChangingAndMoveTheFocus)
{
    TForm* f = NewForm(260, 140);
    TPageControl* pc = NewPages(f);
    const RECT third = pc->TabRect(2);
    Click(pc, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    EXPECT_EQ(pc->ActivePageIndex.get(), 2);
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"SheetThird"});
    driver->PressKey(VK_RIGHT);   // the page control has the focus: wraps round
    Pump();
    EXPECT_EQ(pc->ActivePageIndex.get(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"changing 0", "change 2", "changing 2", "change 0"}));

    // From a control on the page, the focus goes to the new page's first control.
    auto* innerFirst = static_cast<TWinControl*>(f->FindComponent("InnerFirst"));
    innerFirst->SetFocus();
    Pump();
    struct Step {
        UINT vk;
        UINT mods;
        int expected;
    };
    // From page 0 the steps lead to 1, 0, 2 and 0, so the third wraps backwards past the first
    // page and the fourth forwards past the last.
    const Step steps[] = {{VK_TAB, user::ModCtrl, 1}, {VK_TAB, user::ModCtrl | user::ModShift, 0},
                          {VK_PRIOR, user::ModCtrl, 2}, {VK_NEXT, user::ModCtrl, 0}};
    for (const Step& s : steps) {
        driver->PressKey(s.vk, s.mods);
        Pump();
        EXPECT_EQ(pc->ActivePageIndex.get(), s.expected) << "key " << s.vk << " mods " << s.mods;
        // The panel is the only control on its page, so it must be the form's active control after
        // each switch. This also lets the next key start from inside the new page.
        EXPECT_TRUE(pc->ActivePage.get()->Controls[0] == f->ActiveControl.get()) << "key " << s.vk;
    }

    allowChange = false;
    log.clear();
    driver->PressKey(VK_TAB, user::ModCtrl);
    Pump();
    EXPECT_EQ(pc->ActivePageIndex.get(), 0);
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"SheetFirst"});
    EXPECT_EQ(log, std::vector<std::string>{"changing 0"});
    f->Free();
}

TEST_F(PageControlTest, PicturePagesAndTabs)
{
    TForm* f = NewForm(260, 140);
    TPageControl* pc = NewPages(f);
    pc->ActivePageIndex = 1;
    auto* label = new TLabel(f);
    label->Parent = pc->ActivePage;
    // Starts at 60 to stay clear of the page's panel, which ends at 44.
    label->SetBounds(60, 8, 100, 16);
    label->Caption = std::string("Second page");
    Pump();
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/pagecontrol.png",
                                       VN_TEST_OUT_DIR, &why)) << why;
    f->Free();
}

TEST_F(PageControlTest, AFormFileWithSheetsReadsAndWritesBackByteForByte)
{
    // The text must match the writer's order, indentation and choice of properties, since it is
    // compared whole at the end. ActivePage names a sheet that is defined further down, so the
    // reader can settle it only once that sheet exists.
    const std::string text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Caption = 'Pages'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  ShowHint = False
  object PageControl1: TPageControl
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    ActivePage = TabSheet2
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = 'One'
      object Label1: TLabel
        Left = 4
        Top = 4
        Width = 35
        Height = 13
        Caption = 'On one'
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Two'
      TabVisible = False
    end
  end
end
)";
    auto* form = dynamic_cast<TForm*>(ReadComponentFromText(text, Application));
    ASSERT_NE(form, nullptr);
    auto* pc = dynamic_cast<TPageControl*>(form->FindComponent("PageControl1"));
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->PageCount.get(), 2);
    EXPECT_EQ(pc->ActivePage.get()->GetName(), "TabSheet2");
    EXPECT_EQ(Shown(pc), std::vector<std::string>{"TabSheet2"});
    // Two pages but one tab: the active sheet has TabVisible off and is shown all the same.
    EXPECT_EQ(pc->GetTabs()->GetCount(), 1);
    // The text gives the sheets no position or size, so equality also shows that the writer leaves
    // out the bounds the page control gave them.
    EXPECT_EQ(WriteComponentToText(form), text);
    form->Free();
}

}  // namespace
}  // namespace vcltest
