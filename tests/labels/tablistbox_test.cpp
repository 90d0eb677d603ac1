// The tab list box: tab stops (an empty list keeps them, any number, the refusal), the
// horizontal extent through adding and deleting, the change event with the previous
// index, scrolling, focus on mouse entry, loading, and its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "labels/tablistbox.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Sets up a tab list box of 160 x 100 on a small form under the headless backend and checks it
// through its properties, window messages and simulated clicks. The change handler stores the
// previous index of each change in changes, so a test reads the history of selections from there.
// TextWidth works out the expected extent on its own from the list's font and current tab stops,
// for comparison with what the list reports. The driver has to exist before the form and is
// released after it.
class TabListboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(100, 100, 300, 300);
        form->SetClientWidth(240);
        form->SetClientHeight(140);
        form->Show();
        list = new TvTabListbox(form);
        list->Parent = form;
        list->SetBounds(10, 10, 160, 100);
        list->OnChange = [this](TObject*, int prev) { changes.push_back(prev); };
        Pump();
    }
    // The form goes first, while the application and the driver are still there, then the rest in
    // reverse order of creation.
    void TearDown() override
    {
        form->Free();
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    void Pump() { Application->ProcessMessages(); }
    // The expected extent for one item: its tabbed width plus the width of one "Z" as a margin.
    // The low word of the result holds the width. It reads the list's font and tab stops at the
    // time of the call, so it must be called with the same stops the list measured with.
    int TextWidth(const std::string& s)
    {
        TBitmap b;
        b.SetSize(1, 1);
        b.Canvas->SetFont(list->Font);
        b.Canvas->TextHeight("Wg");
        const std::vector<int>& t = list->GetTabStops();
        return LOWORD(GetTabbedTextExtent(b.Canvas->Handle, s.c_str(), int(s.size()), int(t.size()), t.data())) +
               LOWORD(GetTabbedTextExtent(b.Canvas->Handle, "Z", 1, 0, nullptr));
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvTabListbox* list = nullptr;
    std::vector<int> changes;
};

TEST_F(TabListboxTest, TabStopsNeedItemsTakeAnyNumberAndRefusalKeepsTheOld)
{
    list->SetTabStops({40, 80});
    // Still the single stop that a list made in code starts with. The item added next is what lets
    // the later assignments take effect.
    EXPECT_EQ(list->GetTabStops(), std::vector<int>{16});   // no items: nothing happens
    list->Items->Add("a\tb");
    std::vector<int> many;
    for (int i = 1; i <= 300; ++i)
        many.push_back(10 * i);
    list->SetTabStops(many);
    EXPECT_EQ(list->GetTabStops().size(), 300u);
    EXPECT_EQ(list->TabStopPixels().size(), 300u);
    // One negative stop refuses the whole list; the valid 20 is not taken over either, as the
    // count of 300 below confirms.
    EXPECT_THROW(list->SetTabStops({20, -5}), EvTabListboxError);
    try {
        list->SetTabStops({-40});
    } catch (const EvTabListboxError& e) {
        EXPECT_EQ(e.Message(), "TabError");
    }
    EXPECT_EQ(list->GetTabStops().size(), 300u);

    // From headers: the running sums of the widths (16 bits), or the sections' right edges.
    auto* header = new THeader(form);
    header->Sections->Add("One");
    header->Sections->Add("Two");
    header->Sections->Add("Three");
    header->SectionWidth[0] = 60;
    header->SectionWidth[2] = 65500;
    list->SetFromHeader(header);
    // Section 1 was given no width and adds its default of 50: 60, then 60 + 50 = 110. The third
    // sum, 110 + 65500 = 65610, wraps at 16 bits to 74, so the stops need not rise.
    EXPECT_EQ(list->GetTabStops(), (std::vector<int>{60, 110, (110 + 65500) & 0xFFFF}));
    auto* hc = new THeaderControl(form);
    hc->Parent = form;
    hc->AddSection("Name", 70);
    hc->AddSection("Size", 40);
    // Changed after the section was added, so the stop must come from the current width: 70 + 45 =
    // 115, where the first width of 40 would give 110.
    hc->Section(1)->Width = 45;
    list->SetfromHeaderControl(hc);
    EXPECT_EQ(list->GetTabStops(), (std::vector<int>{70, 115}));
    EXPECT_EQ(hc->Section(1)->Left.get(), 70);
}

TEST_F(TabListboxTest, ExtentFollowsTheWidestItem)
{
    std::vector<WPARAM> sent;
    list->Items->Add("a");
    const int a = TextWidth("a");
    EXPECT_EQ(list->GetHorizontalExtent(), a);
    list->Items->Add("a much longer line of text\twith a tab");
    const int longW = TextWidth("a much longer line of text\twith a tab");
    EXPECT_EQ(list->GetHorizontalExtent(), longW);
    list->Items->Add("short");
    EXPECT_EQ(list->GetHorizontalExtent(), longW);   // a shorter one sends nothing
    EXPECT_EQ(list->GetWidest(), longW);
    Pump();
    // The style is read from the window itself after pumping: the extent is now wider than the
    // list, which brings up the horizontal scroll bar.
    EXPECT_TRUE(GetWindowLong(list->Handle, GWL_STYLE) & WS_HSCROLL);
    // Deleting the longest shrinks to the next longest; without SizeAfterDel it stays.
    list->Items->Delete(1);
    // Only "a" and "short" are left, so the extent falls to the wider of the two.
    EXPECT_EQ(list->GetHorizontalExtent(), TextWidth("short"));
    list->Items->Insert(0, "another long line of text here");
    // Switched off after the long line is in, so the extent has already grown and the deletion has
    // something to leave behind.
    list->SizeAfterDel = false;
    const int before = list->GetHorizontalExtent();
    list->Items->Delete(0);
    EXPECT_EQ(list->GetHorizontalExtent(), before);
    // The last item gone: no extent is sent, the previous one stays.
    list->SizeAfterDel = true;
    // Removes "a" with SizeAfterDel on again, which brings the stale extent down to that of
    // "short". The second deletion empties the list and leaves that value standing.
    list->Items->Delete(0);
    list->Items->Delete(0);
    EXPECT_EQ(list->GetHorizontalExtent(), TextWidth("short"));
}

TEST_F(TabListboxTest, ChangeScrollAndAutoFocus)
{
    for (int i = 0; i < 20; ++i)
        list->Items->Add("Item " + std::to_string(i));
    Pump();
    const int h = int(list->Perform(LB_GETITEMHEIGHT, 0, 0));
    auto click = [&](int item) {
        // The middle of the item's row, counted from the top of the list. This holds only while
        // the list is not scrolled and the item is in view, as for the items 2 and 5 used here.
        POINT p = list->ClientToScreen(POINT{10, item * h + h / 2});
        driver->MoveTo(p.x, p.y);
        driver->Press();
        driver->Release();
        Pump();
    };
    click(2);
    click(5);
    // Previous indices, not new ones: -1 as nothing was selected before the first click, then 2
    // when item 5 was clicked.
    EXPECT_EQ(changes, (std::vector<int>{-1, 2}));
    list->ItemIndex = 5;   // the same: nothing
    list->ItemIndex = 1;   // in code: through LB_SETCURSEL
    // Setting 5 again adds no entry; going to 1 adds the 5 that was left.
    EXPECT_EQ(changes, (std::vector<int>{-1, 2, 5}));

    std::vector<std::pair<int, ScrollDirection>> scrolls;
    list->OnScroll = [&](TObject*, short, short code, ScrollDirection dir) { scrolls.emplace_back(code, dir); };
    SendMessage(list->Handle, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(list->Handle, WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, ScrollDirection>>{{SB_LINEDOWN, vScrollVer}, {SB_PAGERIGHT, vScrollHor}}));
    // The handler does not replace the scrolling: the line down has moved the list by one item,
    // and the horizontal message leaves TopIndex alone.
    EXPECT_EQ(list->TopIndex.get(), 1);

    // AutoFocus: entering takes the focus without a click.
    auto* other = new TListBox(form);
    other->Parent = form;
    other->SetBounds(180, 10, 50, 50);
    // The focus is first given to another control, so that the list can only have it at the end by
    // taking it.
    other->SetFocus();
    Pump();
    int entered = 0;
    list->OnMouseEnter = [&](TObject*) { ++entered; };
    list->AutoFocus = true;
    // A point outside both lists: this one ends at x = 170 and the other at y = 60. The clicks
    // above left the pointer inside the list, so it has to leave before it can enter again.
    POINT far = form->ClientToScreen(POINT{200, 120});
    driver->MoveTo(far.x, far.y);
    Pump();
    POINT in = list->ClientToScreen(POINT{20, 20});
    driver->MoveTo(in.x, in.y);
    Pump();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(list->Focused());
}

TEST_F(TabListboxTest, LoadsWithDefaultStopsAndLooksAsReviewed)
{
    const std::string text = ReadFormFileText(std::string(VN_TEST_DATA_DIR) + "/forms/tablistbox.vfm");
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* f = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(f, nullptr);
    auto* l = dynamic_cast<TvTabListbox*>(f->FindComponent("TabList1"));
    ASSERT_NE(l, nullptr);
    // Eight stops at steps of 25, unlike the single 16 of a list created in code.
    EXPECT_EQ(l->GetTabStops(), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200}));
    // Compares the complete text, so a property gained, lost or altered between loading and
    // writing makes this fail.
    EXPECT_EQ(WriteComponentToText(f), text);
    root.reset();

    list->Items->Add("Name\tSize\tKind");
    for (const char* s : {"alpha.txt\t12\ttext", "beta.png\t4096\timage", "gamma\t0\tfolder of things",
                          "delta.cpp\t733\tsource", "epsilon\t1\t?", "zeta\t2\t?", "eta\t3\t?"})
        list->Items->Add(s);
    // Comes after the items, since an empty list would ignore the stops and the columns would be
    // painted at the old one.
    list->SetTabStops({60, 100});
    // Selects the "alpha.txt" row, as index 0 is the row of column names. The selection is part of
    // the picture.
    list->ItemIndex = 1;
    Pump();
    gdi::Surface* s = RenderForm(form);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/labels/tablistbox.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

}  // namespace
