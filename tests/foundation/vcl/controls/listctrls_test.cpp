// The list box: its items through the LB_ messages, selection by keys, type-ahead and
// the mouse, scrolling through its scroll bars and every scroll code, owner draw with
// fixed and variable heights, tab stops and the horizontal extent, and its picture.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/vcl/controls/forms.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// A list that expands tabs, as the classes built on it do.
class TTabbedList : public TListBox {
    VCL_CLASS(TTabbedList, TListBox)
public:
    // The flag must be on before LB_SETTABSTOPS is sent: a plain TListBox answers FALSE to it, as
    // TabStopsAndHorizontalExtent checks.
    explicit TTabbedList(TComponent* AOwner) : TListBox(AOwner) { FUseTabStops = true; }
};
VCL_IMPLEMENT_CLASS(TTabbedList);

// Each test builds its own form and list. The tests share only the helpers here and the clicks
// list, which holds the selected index at the time of each OnClick.
class ListBoxTest : public ControlsTest {
protected:
    // Makes a list at (10, 10) owned by the form, so f->Free() at the end of a test takes it
    // along. L lets the tab stop tests use TTabbedList.
    template <class L = TListBox>
    L* NewList(TForm* f, int n, int w = 120, int h = 100)
    {
        auto* l = new L(f);
        l->Parent = f;
        l->SetBounds(10, 10, w, h);
        for (int i = 0; i < n; ++i)
            l->Items->Add("Item " + std::to_string(i));
        // Hooked after the items are added, so clicks holds only what the test itself causes. The
        // handler reads ItemIndex when it runs, which means the selection must already be updated
        // by then.
        l->OnClick = [this, l](TObject*) { clicks.push_back(l->ItemIndex.get()); };
        Pump();
        return l;
    }
    // Asks for item 0, which speaks for all rows only while the heights are fixed. The variable
    // height test passes a real index instead.
    int RowHeight(TCustomListBox* l) { return int(l->Perform(LB_GETITEMHEIGHT, 0, 0)); }
    std::vector<int> clicks;
};

TEST_F(ListBoxTest, ItemsGoThroughTheMessagesAndKeepTheSelection)
{
    TForm* f = NewForm(200, 150);
    TListBox* l = NewList(f, 0);
    l->Items->Add("pear");
    l->Items->Add("apple");
    l->Items->Insert(1, "fig");
    EXPECT_EQ(l->Items->GetText(), "pear\r\nfig\r\napple\r\n");
    l->ItemIndex = 2;
    l->Items->Insert(0, "kiwi");   // the selection moves with its item
    EXPECT_EQ(l->ItemIndex.get(), 3);
    // Item 3 is the selected "apple". Deleting it leaves no selection rather than moving it to a
    // neighbour.
    l->Items->Delete(3);
    EXPECT_EQ(l->ItemIndex.get(), -1);
    // The object is just a number in pointer form here; it must come back unchanged as the item's
    // data.
    l->Items->PutObject(0, reinterpret_cast<TObject*>(std::intptr_t(42)));
    EXPECT_EQ(l->Perform(LB_GETITEMDATA, 0, 0), 42);

    // The rows run in order against kiwi, pear, fig and share the list's state: a LB_GETCURSEL row
    // checks what the row before it left. WPARAM(-1) starts a search before the first item, while
    // a start of 2 looks at item 2 last. The final LB_SELECTSTRING leaves "pear" selected for the
    // sorting checks below.
    struct Case {
        UINT msg;
        WPARAM wp;
        const char* text;
        LRESULT want;
    } cases[] = {
        {LB_FINDSTRING, WPARAM(-1), "F", 2},          // case-insensitive prefix
        {LB_FINDSTRINGEXACT, WPARAM(-1), "fi", LB_ERR},
        {LB_FINDSTRINGEXACT, WPARAM(-1), "FIG", 2},
        {LB_FINDSTRING, 2, "kiwi", 0},                 // wraps round after the start
        {LB_GETTEXTLEN, 1, nullptr, 4},
        {LB_GETTEXTLEN, 9, nullptr, LB_ERR},
        {LB_DELETESTRING, 7, nullptr, LB_ERR},
        {LB_INSERTSTRING, 9, "x", LB_ERR},
        {LB_SETCURSEL, 9, nullptr, LB_ERR},
        {LB_GETCURSEL, 0, nullptr, -1},               // a bad index selected none
        {LB_SELECTSTRING, WPARAM(-1), "pe", 1},
        {LB_GETCURSEL, 0, nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l->Perform(c.msg, c.wp, reinterpret_cast<LPARAM>(c.text)), c.want)
            << std::hex << c.msg << " " << (c.text ? c.text : "");
    // The same bad index that gives LB_ERR as a message becomes an exception through Items.
    EXPECT_THROW(l->Items->Delete(5), EStringListError);

    // Sorted: existing items are sorted, new ones go in their place.
    l->Sorted = true;
    l->Items->Add("banana");
    EXPECT_EQ(l->Items->GetText(), "banana\r\nfig\r\nkiwi\r\npear\r\n");
    // Compared by text because the index changes: "pear" was item 1 and ends as item 3 once the
    // list is sorted and "banana" goes in at the front. The selection has to follow the item.
    EXPECT_EQ(l->Items->Get(l->ItemIndex.get()), "pear");
    f->Free();
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTypeAheadSearches)
{
    TForm* f = NewForm(200, 150);
    TListBox* l = NewList(f, 30);   // about six rows show
    l->SetFocus();
    Pump();
    // Whole rows only, since the division drops a row cut off at the bottom. It is taken from the
    // client area, which leaves out the border.
    const int rows = int(l->ClientRect.get().bottom) / RowHeight(l);   // Page Down moves rows - 1
    // Each step starts from where the last one ended, beginning with no selection, so the first
    // Down gives 0. With six rows, Page Down goes from 0 to 5, Right acts like Down and gives 6,
    // and Page Up goes back five to 1.
    struct Step {
        UINT vk;
        int want;
    } steps[] = {
        {VK_DOWN, 0}, {VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 0}, {VK_END, 29}, {VK_HOME, 0},
        {VK_NEXT, rows - 1}, {VK_RIGHT, rows}, {VK_PRIOR, 1},
    };
    for (const Step& s : steps) {
        driver->PressKey(s.vk);
        Pump();
        EXPECT_EQ(l->ItemIndex.get(), s.want) << s.vk;
        // ItemRect is in client coordinates and shifts with scrolling, so these bounds prove that
        // the list scrolled far enough to show the whole selected row.
        RECT r = l->ItemRect(s.want);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.bottom, int(l->ClientRect.get().bottom));
    }
    // Clicks only when the selection changed: the second Up at 0 and Home at 0 fired none.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 29, 0, rows - 1, rows, 1}));

    l->Items->Clear();
    for (const char* s : {"alpha", "beta", "bravo", "charlie", "brown"})
        l->Items->Add(s);
    // Letters typed without a pause form one prefix. "brown" matches as well, but "bravo" comes
    // first.
    driver->Type("br");
    Pump();
    EXPECT_EQ(l->ItemIndex.get(), 2);   // "br": bravo
    // Moves the driver's clock on rather than waiting. Without it the next "b" would be added to
    // "br".
    driver->Advance(1500);              // a pause starts a new search
    driver->Type("b");
    Pump();
    EXPECT_EQ(l->ItemIndex.get(), 4);   // the next "b" after bravo
    // No pause this time, yet the repeated letter is not taken as the prefix "bb": it steps to the
    // next match. From item 4 the search passes the end, skips "alpha" and stops at 1.
    driver->Type("b");
    Pump();
    EXPECT_EQ(l->ItemIndex.get(), 1);   // the same letter again: round to beta
    driver->Advance(1500);
    driver->Type("z");
    Pump();
    EXPECT_EQ(l->ItemIndex.get(), 1);   // nothing found: unchanged
    f->Free();
}

TEST_F(ListBoxTest, MouseSelectsDragsAndScrolls)
{
    TForm* f = NewForm(200, 150);
    TListBox* l = NewList(f, 30);
    int dbl = 0;
    l->OnDblClick = [&](TObject*) { ++dbl; };
    const int h = RowHeight(l);
    // Two pixels into the third row, which is item 2 while the list is unscrolled.
    Click(l, 20, h * 2 + 2);
    EXPECT_EQ(l->ItemIndex.get(), 2);
    EXPECT_TRUE(l->Focused());
    // Dragging below the list selects on down, scrolling one item per move.
    MoveTo(l, 20, h / 2);
    // The press lands in the middle of the top row, so the drag starts from item 0. Each move
    // below then uses a different y, which makes it a real mouse move.
    driver->Press();
    Pump();
    for (int i = 0; i < 3; ++i)
        MoveTo(l, 20, int(l->ClientRect.get().bottom) + 5 + i);
    driver->Release();
    Pump();
    const int rows = int(l->ClientRect.get().bottom) / h;
    // The first move past the bottom selects item rows, one below the last whole row, and brings
    // the top to 1. Two more moves give rows + 2 and a top of 3; with six rows that is item 8.
    EXPECT_EQ(l->ItemIndex.get(), rows + 2);
    EXPECT_EQ(l->TopIndex.get(), 3);
    // Only the first and last entries are checked, so the test does not fix how many clicks the
    // drag itself reports.
    EXPECT_EQ(clicks.front(), 2);
    EXPECT_EQ(clicks.back(), rows + 2);
    // y = 2 is in the top row, which is item 3 now that the list is scrolled by three.
    driver->DoubleClick(l->Handle, 20, 2);
    Pump();
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(l->ItemIndex.get(), 3);
    // The wheel: three items a notch.
    MoveTo(l, 20, 20);
    // A negative notch scrolls down: the top goes from 3 to 6.
    driver->Wheel(-1);
    Pump();
    EXPECT_EQ(l->TopIndex.get(), 6);
    // A click below the last item selects nothing new.
    l->Items->Clear();
    l->Items->Add("only");
    clicks.clear();
    Click(l, 20, h * 3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(l->ItemIndex.get(), -1);
    f->Free();
}

TEST_F(ListBoxTest, ScrollBarFollowsTheItemsAndEveryCodeScrolls)
{
    TForm* f = NewForm(200, 150);
    TListBox* l = NewList(f, 3);
    HWND h = l->Handle;
    // The bar's presence is read from the window style, which the list has to change as its items
    // come and go.
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);   // all fit: no bar
    for (int i = 3; i < 40; ++i)
        l->Items->Add("Item " + std::to_string(i));
    Pump();
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
    const int rows = l->Height / RowHeight(l) - 0;
    const int page = int(l->ClientRect.get().bottom) / RowHeight(l);
    // The greatest top index: with it the last page of the 40 items fills the list. A page of 6
    // gives 34.
    const int last = 40 - page;
    // The codes build on each other. With a page of 6 the top goes 1, 2, 1, 7, 1, then 0 because
    // the second page up stops at the start, then 34, where a further line down changes nothing,
    // and back to 0. A page here is the full number of rows, one more than the Page Down key
    // moves.
    struct Case {
        WORD code;
        int want;
    } cases[] = {
        {SB_LINEDOWN, 1}, {SB_LINEDOWN, 2}, {SB_LINEUP, 1}, {SB_PAGEDOWN, 1 + page},
        {SB_PAGEUP, 1}, {SB_PAGEUP, 0}, {SB_BOTTOM, last}, {SB_LINEDOWN, last}, {SB_TOP, 0},
        {SB_ENDSCROLL, 0},
    };
    for (const Case& c : cases) {
        // Sent straight to the window, so the result can be read without a Pump.
        SendMessage(h, WM_VSCROLL, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(l->TopIndex.get(), c.want) << c.code;
        // The bar's own position must agree with TopIndex, otherwise the thumb would show the
        // wrong place.
        EXPECT_EQ(GetScrollPos(h, SB_VERT), c.want) << c.code;
    }
    (void)rows;
    // The real bar: its down arrow, then dragging the thumb to the end.
    RECT wr;
    // Screen coordinates of the whole window, needed because the bar lies outside the client area.
    GetWindowRect(h, &wr);
    const int barX = wr.right - 8;
    driver->MoveTo(barX, wr.bottom - 6);
    driver->Press();
    Pump();
    driver->Release();
    Pump();
    EXPECT_EQ(l->TopIndex.get(), 1);
    driver->MoveTo(barX, wr.top + 2 + 16 + 2);   // on the thumb
    driver->Press();
    Pump();
    // Well below the window: the drag must go on outside the bar and stop at the last valid top
    // index.
    driver->MoveTo(barX, wr.bottom + 40);
    Pump();
    EXPECT_EQ(l->TopIndex.get(), last);   // tracks while dragging
    driver->Release();
    Pump();
    EXPECT_EQ(l->TopIndex.get(), last);
    // Deleting down to a page hides the bar again and shows the top.
    while (l->Items->GetCount() > 2)
        l->Items->Delete(0);
    Pump();
    // The list was scrolled to its end before the deletions, so the top index has to come down
    // with the count, or the two items left would be out of view.
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(l->TopIndex.get(), 0);
    f->Free();
}

TEST_F(ListBoxTest, OwnerDrawFixedAndVariable)
{
    TForm* f = NewForm(200, 150);
    TListBox* l = NewList(f, 0);
    struct Drawn {
        int index;
        RECT rect;
        bool selected, focused;
    };
    // The handlers below write to drawn and measured by reference. The form is freed while both
    // still exist.
    std::vector<Drawn> drawn;
    l->OnDrawItem = [&](TWinControl*, int i, TRect r, TOwnerDrawState s) {
        drawn.push_back(Drawn{i, r, s.Contains(odSelected), s.Contains(odFocused)});
    };
    l->Style = lbOwnerDrawFixed;
    l->ItemHeight = 20;
    for (int i = 0; i < 10; ++i)
        l->Items->Add(std::to_string(i));
    l->ItemIndex = 1;
    l->SetFocus();
    Pump();
    // Drops the rows painted during the setup, so that the count below covers the one Repaint.
    drawn.clear();
    l->Repaint();
    const int clientH = int(l->ClientRect.get().bottom);
    // Rounds up, because a row cut off at the bottom is still drawn: a client height of 96 gives
    // (96 + 19) / 20 = 5. An ASSERT, since drawn[1] is read next.
    ASSERT_EQ(int(drawn.size()), (clientH + 19) / 20);   // only the rows that show
    EXPECT_EQ(drawn[1].rect.top, 20);
    EXPECT_EQ(drawn[1].rect.bottom, 40);
    EXPECT_TRUE(drawn[1].selected && drawn[1].focused);
    EXPECT_FALSE(drawn[0].selected || drawn[0].focused);

    // Variable: heights from OnMeasureItem, asked once per new item.
    std::vector<int> measured;
    // Set before the style changes, because the change measures the ten items already there. The
    // item added after it brings the total to eleven.
    l->OnMeasureItem = [&](TWinControl*, int i, int& height) {
        measured.push_back(i);
        height = 10 + 10 * (i % 3);
    };
    l->Style = lbOwnerDrawVariable;
    l->Items->Add("new");
    EXPECT_EQ(measured.back(), 10);
    EXPECT_EQ(measured.size(), 11u);
    // Heights 10, 20, 30, 10, 20 ...: item 3 starts at 60.
    EXPECT_EQ(l->ItemRect(3).top, 60);
    EXPECT_EQ(l->ItemRect(3).bottom, 70);
    // A row owns its top edge but not its bottom one: item 3 covers 60 to 69, and 59 is still item
    // 2.
    EXPECT_EQ(l->ItemAtPos(POINT{5, 65}, true), 3);
    EXPECT_EQ(l->ItemAtPos(POINT{5, 59}, true), 2);
    EXPECT_EQ(l->Perform(LB_GETITEMHEIGHT, 2, 0), 30);
    // Keys keep the selected item whole in view.
    driver->PressKey(VK_END);
    Pump();
    // The eleven heights add up to 210, three rounds of 60 plus 10 and 20, so showing item 10
    // needs scrolling. The top row must also start inside the client area, not partly above it.
    RECT r = l->ItemRect(10);
    EXPECT_LE(r.bottom, clientH);
    EXPECT_GE(l->ItemRect(l->TopIndex.get()).top, 0);
    f->Free();
}

TEST_F(ListBoxTest, TabStopsAndHorizontalExtent)
{
    TForm* f = NewForm(260, 150);
    TListBox* plain = NewList(f, 1);
    int one = 8;
    EXPECT_EQ(plain->Perform(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&one)), FALSE);   // not made for tabs
    auto* l = NewList<TTabbedList>(f, 0, 140, 100);
    l->Left = 120;
    // Stops at 20, 40 and so on up to 6000, a count large enough to expose a fixed limit on stored
    // stops.
    std::vector<int> many(300);
    for (int i = 0; i < 300; ++i)
        many[std::size_t(i)] = 20 * (i + 1);
    EXPECT_EQ(l->Perform(LB_SETTABSTOPS, many.size(), reinterpret_cast<LPARAM>(many.data())), TRUE);
    std::vector<int> px = l->TabStopPixels();
    ASSERT_EQ(px.size(), 300u);   // every stop is kept
    // One negative stop refuses the whole call, and the 300 stops set before stay in force.
    int bad[] = {8, -1};
    EXPECT_EQ(l->Perform(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(bad)), FALSE);
    EXPECT_EQ(l->TabStopPixels().size(), 300u);
    EXPECT_EQ(l->Perform(LB_SETTABSTOPS, 0, 0), TRUE);   // back to every 32 units
    // A single entry stands for a repeating interval, not for one stop.
    EXPECT_EQ(l->TabStopPixels().size(), 1u);

    HWND h = l->Handle;
    l->Items->Add("a\tb");
    // An item alone brings no horizontal bar; the extent set next does.
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_HSCROLL);
    l->Perform(LB_SETHORIZONTALEXTENT, 400, 0);
    Pump();
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(l->Perform(LB_GETHORIZONTALEXTENT, 0, 0), 400);
    // Read once the bar is showing, as the scroll distances below depend on the visible width.
    const int clientW = int(l->ClientRect.get().right);
    SendMessage(h, WM_HSCROLL, SB_PAGERIGHT, 0);
    // A page is one client width. The far right is the extent less that width: with 136 visible
    // pixels the left edge goes to -136, then to -264.
    EXPECT_EQ(l->ItemRect(0).left, -clientW);
    SendMessage(h, WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(l->ItemRect(0).left, -(400 - clientW));
    SendMessage(h, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(l->ItemRect(0).left, 0);
    l->Perform(LB_SETHORIZONTALEXTENT, 0, 0);
    Pump();
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_HSCROLL);
    f->Free();
}

TEST_F(ListBoxTest, LooksAsReviewed)
{
    TForm* f = NewForm(180, 120);
    // The tabbed class is needed for the columns. Nine rows overflow the height and an extent of
    // 260 overflows the width, so the picture has both scroll bars.
    auto* l = NewList<TTabbedList>(f, 0, 160, 100);
    for (const char* s : {"Name\tSize\tKind", "alpha.txt\t12\ttext", "beta.png\t4096\timage",
                          "gamma\t0\tfolder", "delta.cpp\t733\tsource", "epsilon\t1\t?", "zeta\t2\t?",
                          "eta\t3\t?", "theta\t4\t?"})
        l->Items->Add(s);
    int stops[] = {40, 64};
    l->Perform(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    l->Perform(LB_SETHORIZONTALEXTENT, 260, 0);
    // Selection and focus are both set so that the picture includes a selected row in its focused
    // state.
    l->ItemIndex = 2;
    l->SetFocus();
    Pump();
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/listbox.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    f->Free();
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

// The four handlers write to one log, which lets the tests check the order of events across them,
// not just that each one fired.
class ComboBoxTest : public ControlsTest {
protected:
    // The style is set before the items go in, and the handlers after them, so filling the combo
    // cannot reach the log. The height of 0 is only a placeholder, as the combo works out its own.
    TComboBox* NewCombo(TForm* f, int n, TComboBoxStyle style = csDropDownList)
    {
        auto* c = new TComboBox(f);
        c->Parent = f;
        c->Style = style;
        c->SetBounds(10, 10, 120, 0);
        for (int i = 0; i < n; ++i)
            c->Items->Add("Item " + std::to_string(i));
        c->OnChange = [this, c](TObject*) { log.push_back("change " + std::to_string(c->ItemIndex.get())); };
        c->OnClick = [this](TObject*) { log.push_back("click"); };
        c->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
        c->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
        Pump();
        return c;
    }
    // Client point of item i in the open list.
    POINT ListPoint(TComboBox* c, int i)
    {
        // The list is a window of its own, so the point is converted through the list and not
        // through the combo. Item i must be scrolled into view for the point to hit it.
        TComboDropList* l = c->GetDropList();
        RECT r = l->ItemRect(i);
        return l->ClientToScreen(POINT{10, (r.top + r.bottom) / 2});
    }
    std::vector<std::string> log;
};

TEST_F(ComboBoxTest, ItemsIndexAndTextAgree)
{
    TForm* f = NewForm(200, 150);
    TComboBox* c = NewCombo(f, 0);
    for (const char* s : {"red", "green", "blue"})
        c->Items->Add(s);
    EXPECT_EQ(c->ItemIndex.get(), -1);
    EXPECT_EQ(c->Text.get(), "");
    c->ItemIndex = 2;
    EXPECT_EQ(c->Text.get(), "blue");
    c->Text = "GREEN";   // selects the item of that text
    EXPECT_EQ(c->ItemIndex.get(), 1);
    c->Items->Insert(0, "black");
    EXPECT_EQ(c->ItemIndex.get(), 2);
    // Item 2 is "green", moved there by the insert. Deleting the selected item clears the field's
    // text along with the index.
    c->Items->Delete(2);
    EXPECT_EQ(c->ItemIndex.get(), -1);
    EXPECT_EQ(c->Text.get(), "");
    EXPECT_EQ(c->Perform(CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_EQ(c->Perform(CB_GETLBTEXTLEN, 7, 0), CB_ERR);
    EXPECT_EQ(c->Perform(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("Blue")), 2);
    c->Items->PutObject(1, reinterpret_cast<TObject*>(std::intptr_t(7)));
    EXPECT_EQ(c->Perform(CB_GETITEMDATA, 1, 0), 7);
    c->Sorted = true;
    c->Items->Add("amber");
    EXPECT_EQ(c->Items->GetText(), "amber\r\nblack\r\nblue\r\nred\r\n");
    EXPECT_THROW(c->Items->Get(9), EStringListError);
    EXPECT_TRUE(log.empty());   // nothing here was the user's doing
    // The height follows the item height, whatever is asked for.
    c->Style = csOwnerDrawFixed;
    c->ItemHeight = 20;
    c->Height = 90;
    // The field is 6 pixels higher than its item height of 20, and the 90 asked for is ignored.
    EXPECT_EQ(c->Height.get(), 26);
    f->Free();
}

TEST_F(ComboBoxTest, MouseOpensPicksAndClosesOutside)
{
    TForm* f = NewForm(220, 200);
    TComboBox* c = NewCombo(f, 20);
    Click(c, 30, 5);
    ASSERT_TRUE(c->DroppedDown.get());
    // Kept because the same window is checked again after closing and used on later openings.
    HWND lh = c->GetDropList()->Handle;
    EXPECT_TRUE(IsWindowVisible(lh));
    // The capture is what lets the open list see a press outside itself, which the closing checks
    // below depend on.
    EXPECT_EQ(GetCapture(), lh);
    RECT lr, cr;
    GetWindowRect(lh, &lr);
    GetWindowRect(c->Handle, &cr);
    EXPECT_EQ(lr.top, cr.bottom);   // just below, as wide, eight rows
    EXPECT_EQ(lr.right - lr.left, cr.right - cr.left);
    EXPECT_EQ(c->GetDropList()->TopIndex.get(), 0);
    EXPECT_TRUE(c->Focused());   // the combo keeps the focus
    // Moving over the list follows the pointer; a click picks.
    POINT p = ListPoint(c, 3);
    driver->MoveTo(p.x, p.y);
    Pump();
    EXPECT_EQ(c->GetDropList()->ItemIndex.get(), 3);
    // Hovering moves only the list's own index. The combo's value stays as it was until a pick.
    EXPECT_EQ(c->ItemIndex.get(), -1);
    driver->Press();
    Pump();
    driver->Release();
    Pump();
    EXPECT_FALSE(c->DroppedDown.get());
    EXPECT_FALSE(IsWindowVisible(lh));
    EXPECT_EQ(c->ItemIndex.get(), 3);
    // The list closes before the pick is reported, so a click or change handler finds the combo
    // already closed.
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "closeup", "click", "change 3"}));

    // Open, then a press elsewhere on the form: closed, nothing picked.
    log.clear();
    Click(c, 30, 5);
    ASSERT_TRUE(c->DroppedDown.get());
    // Hovers item 5 first, so that closing without a pick has something to undo: the list's index
    // must return to 3.
    p = ListPoint(c, 5);
    driver->MoveTo(p.x, p.y);
    Pump();
    Click(f, 200, 180);
    EXPECT_FALSE(c->DroppedDown.get());
    EXPECT_EQ(c->ItemIndex.get(), 3);
    EXPECT_EQ(c->GetDropList()->ItemIndex.get(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "closeup"}));
    // A press on the combo while open closes it; the list's scroll bar scrolls it.
    Click(c, 30, 5);
    RECT wr;
    GetWindowRect(lh, &wr);
    driver->MoveTo(wr.right - 8, wr.bottom - 6);
    driver->Press();
    Pump();
    driver->Release();
    Pump();
    EXPECT_TRUE(c->DroppedDown.get());
    // Using the scroll bar must neither close the list nor leave the capture elsewhere, or the
    // next outside press would be missed.
    EXPECT_EQ(GetCapture(), lh);
    EXPECT_EQ(c->GetDropList()->TopIndex.get(), 1);
    Click(c, 30, 5);
    EXPECT_FALSE(c->DroppedDown.get());
    // Capture taken away closes it too.
    Click(c, 30, 5);
    ASSERT_TRUE(c->DroppedDown.get());
    // The list hears of the lost capture during this call, so the check needs no Pump.
    SetCapture(f->Handle);
    EXPECT_FALSE(c->DroppedDown.get());
    ReleaseCapture();
    f->Free();
}

TEST_F(ComboBoxTest, KeysSelectClosedAndMoveInTheOpenList)
{
    TForm* f = NewForm(220, 200);
    TComboBox* c = NewCombo(f, 10);
    c->SetFocus();
    Pump();
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(c->ItemIndex.get(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "change 0", "click", "change 1"}));
    log.clear();
    driver->PressKey(VK_F4);
    Pump();
    ASSERT_TRUE(c->DroppedDown.get());
    driver->PressKey(VK_DOWN);
    driver->PressKey(VK_DOWN);
    Pump();
    // The open list starts at the combo's item 1, and two Downs give 3.
    EXPECT_EQ(c->GetDropList()->ItemIndex.get(), 3);
    EXPECT_EQ(c->ItemIndex.get(), 1);   // not yet picked
    driver->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(c->DroppedDown.get());
    EXPECT_EQ(c->ItemIndex.get(), 1);
    driver->PressKey(VK_DOWN, user::ModAlt);
    Pump();
    ASSERT_TRUE(c->DroppedDown.get());
    // Back at 1, not 3: Escape dropped the position reached before.
    EXPECT_EQ(c->GetDropList()->ItemIndex.get(), 1);   // the open list starts at the selection
    driver->PressKey(VK_END);
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_FALSE(c->DroppedDown.get());
    EXPECT_EQ(c->ItemIndex.get(), 9);
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "closeup", "dropdown", "closeup", "click", "change 9"}));
    driver->Type("i");   // type-ahead: the next item starting with "i", round to 0
    Pump();
    EXPECT_EQ(c->ItemIndex.get(), 0);
    f->Free();
}

TEST_F(ComboBoxTest, DisabledStaysClosedAndFreeingWhileOpenLetsTheMouseGo)
{
    TForm* f = NewForm(220, 200);
    TComboBox* c = NewCombo(f, 5);
    c->Enabled = false;
    Click(c, 30, 5);
    // Setting the property has to be refused just like the click when the combo is disabled.
    c->DroppedDown = true;
    EXPECT_FALSE(c->DroppedDown.get());
    c->Enabled = true;
    Click(c, 30, 5);
    ASSERT_TRUE(c->DroppedDown.get());
    // Taken now, because the combo cannot be asked for its list once it is freed.
    HWND lh = c->GetDropList()->Handle;
    EXPECT_EQ(GetCapture(), lh);
    c->Free();   // its list goes with it, and the capture
    EXPECT_FALSE(IsWindow(lh));
    EXPECT_EQ(GetCapture(), nullptr);
    Click(f, 30, 5);   // the form takes presses again
    f->Free();
}

TEST_F(ComboBoxTest, OwnerDrawFieldAndListLookAsReviewed)
{
    TForm* f = NewForm(160, 60);
    TComboBox* c = NewCombo(f, 0, csOwnerDrawFixed);
    c->ItemHeight = 18;
    const TColor colours[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};
    for (const char* s : {"Red", "Lime", "Blue", "Yellow", "Fuchsia", "Aqua"})
        c->Items->Add(s);
    std::vector<std::pair<int, bool>> field;   // index, odComboBoxEdit
    // Draws both the field and the list rows. i indexes colours, so the six colours must stay in
    // the order of the items.
    c->OnDrawItem = [&](TWinControl* ctl, int i, TRect r, TOwnerDrawState s) {
        field.emplace_back(i, s.Contains(odComboBoxEdit));
        TCanvas* cv = static_cast<TComboBox*>(ctl)->Canvas;
        cv->FillRect(r);
        // The brush colour chosen for the row is put back after the swatch, since the text is
        // drawn with it as background.
        TColor keep = cv->Brush->Color;
        cv->Brush->Color = colours[i];
        cv->Pen->Color = clBlack;
        cv->Rectangle(r.left + 2, r.top + 2, r.left + 22, r.bottom - 2);
        cv->Brush->Color = keep;
        cv->TextOut(r.left + 26, r.top + 2, c->Items->Get(i));
    };
    c->ItemIndex = 2;
    Pump();
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/combobox_closed.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(field.empty());
    EXPECT_EQ(field.back(), std::make_pair(2, true));
    field.clear();
    Click(c, 20, 5);
    ASSERT_TRUE(c->DroppedDown.get());
    POINT p = ListPoint(c, 4);
    driver->MoveTo(p.x, p.y);
    Pump();
    EXPECT_GE(std::count(field.begin(), field.end(), std::make_pair(4, false)), 1);   // the list draws through the combo
    // The list has its own surface and is not part of the form's picture, so it is compared
    // separately.
    gdi::Surface* ls = user::WindowSurface(c->GetDropList()->Handle);
    ASSERT_TRUE(ls);
    EXPECT_TRUE(gdi::CompareWithGolden(*ls, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/combobox_list.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    driver->PressKey(VK_ESCAPE);
    Pump();
    f->Free();
}

}  // namespace
}  // namespace vcltest
