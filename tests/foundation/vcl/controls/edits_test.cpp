// The edit: its keys step by step (movement, selection, words, deleting, the
// clipboard), the limits (ReadOnly, MaxLength, NumbersOnly, PasswordChar), the mouse,
// sideways scrolling, its place in the dialog keys, and its pictures; the memo's lines,
// rows, wrapping, vertical scrolling and typed tabs.
#include <string>
#include <vector>

#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/stdbuttons.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// Types, clicks and drags in edits and memos through the headless driver, then compares text,
// selection, caret and scrolling with the expected values. Keys go to the focused control, so the
// tests focus the box before they type, and they pump the message loop before looking at the
// result. Handlers on the boxes count OnChange in one shared counter. The Looks tests instead
// paint the controls into bitmaps, lay these out on one strip and compare it with a stored
// picture.
class EditTest : public ControlsTest {
protected:
    // The size of 121 by 21 is relied on elsewhere: the picture test spaces its cells by it and
    // the mouse test derives the text area from it. OnChange is hooked here, so text set by a test
    // counts as a change too.
    TEdit* NewEdit(TForm* f, int x = 10, int y = 10)
    {
        auto* e = new TEdit(f);
        e->Parent = f;
        e->SetBounds(x, y, 121, 21);
        e->OnChange = [this](TObject*) { ++changes; };
        Pump();
        return e;
    }
    // Pumps after the key, so its effect can be checked on return. The driver's Type does not
    // pump; text typed just before a Key call is handled by that call.
    void Key(UINT vk, UINT mods = 0)
    {
        driver->PressKey(vk, mods);
        Pump();
    }
    int changes = 0;
};

TEST_F(EditTest, KeysStepByStep)
{
    TForm* f = NewForm(200, 100);
    TEdit* e = NewEdit(f);
    e->SetFocus();
    Pump();
    driver->Type("hello world");
    Pump();
    EXPECT_EQ(e->Text.get(), "hello world");
    EXPECT_EQ(e->GetCaretPos(), 11);
    // One change for each typed character.
    EXPECT_EQ(changes, 11);
    EXPECT_TRUE(e->Modified.get());

    // A key press and the state expected after it. The rows run in order on one edit, each
    // starting from what the row before left, so inserting or moving a row shifts the expectations
    // of those after it.
    struct Step {
        const char* what;
        UINT vk;
        UINT mods;
        const char* text;
        int selStart;
        int selLength;
        int caret;
    };
    const UINT S = user::ModShift, C = user::ModCtrl;
    // With the caret at 6, Shift+Ctrl+Left selects 0 to 6 and puts the caret at 0. Shift+Right
    // moves only the caret end, leaving 1 to 6, the five characters "ello " that Ctrl+C copies.
    // Pasted at 11 they bring the caret to 16. Deleting at the end takes two rows: End goes to 5,
    // then the unnamed row presses Delete.
    const Step steps[] = {
        { "Home", VK_HOME, 0, "hello world", 0, 0, 0 },
        { "Shift+End selects to the end", VK_END, S, "hello world", 0, 11, 11 },
        { "Left collapses to the start", VK_LEFT, 0, "hello world", 0, 0, 0 },
        { "Ctrl+Right to the next word", VK_RIGHT, C, "hello world", 6, 0, 6 },
        { "Ctrl+Right to the end", VK_RIGHT, C, "hello world", 11, 0, 11 },
        { "Ctrl+Left to the word's start", VK_LEFT, C, "hello world", 6, 0, 6 },
        { "Shift+Ctrl+Left selects the word before", VK_LEFT, C | S, "hello world", 0, 6, 0 },
        { "Shift+Right shrinks it from the caret end", VK_RIGHT, S, "hello world", 1, 5, 1 },
        { "Ctrl+C copies", 'C', C, "hello world", 1, 5, 1 },
        { "End", VK_END, 0, "hello world", 11, 0, 11 },
        { "Ctrl+V pastes at the caret", 'V', C, "hello worldello ", 16, 0, 16 },
        { "Backspace", VK_BACK, 0, "hello worldello", 15, 0, 15 },
        { "Ctrl+Backspace deletes the word before", VK_BACK, C, "hello ", 6, 0, 6 },
        { "Home", VK_HOME, 0, "hello ", 0, 0, 0 },
        { "Delete", VK_DELETE, 0, "ello ", 0, 0, 0 },
        { "Delete at the end does nothing", VK_END, 0, "ello ", 5, 0, 5 },
        { "", VK_DELETE, 0, "ello ", 5, 0, 5 },
        { "Ctrl+A selects all", 'A', C, "ello ", 0, 5, 5 },
        { "Ctrl+X cuts", 'X', C, "", 0, 0, 0 },
        { "Shift+Insert pastes", VK_INSERT, S, "ello ", 5, 0, 5 },
        { "Shift+Left, then typing replaces the selection", VK_LEFT, S, "ello ", 4, 1, 4 },
    };
    for (const Step& s : steps) {
        Key(s.vk, s.mods);
        EXPECT_EQ(e->Text.get(), s.text) << s.what;
        EXPECT_EQ(e->SelStart.get(), s.selStart) << s.what;
        EXPECT_EQ(e->SelLength.get(), s.selLength) << s.what;
        EXPECT_EQ(e->GetCaretPos(), s.caret) << s.what;
    }
    EXPECT_EQ(GetClipboardText(), "ello ");
    // The last step left the final space selected, start 4 and length 1, so the typed character
    // replaces it.
    driver->Type("!");
    Pump();
    EXPECT_EQ(e->Text.get(), "ello!");

    // The program's own text puts the caret at the start and clears Modified.
    changes = 0;
    e->Text = "set";
    // Checked without pumping: OnChange has already run when the assignment returns.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e->GetCaretPos(), 0);
    EXPECT_FALSE(e->Modified.get());
    f->Free();
}

TEST_F(EditTest, LimitsOfWhatTheUserMayEnter)
{
    TForm* f = NewForm(200, 100);
    TEdit* e = NewEdit(f);
    e->SetFocus();
    Pump();

    e->MaxLength = 5;
    // Seven characters for a limit of five: the last two are dropped and the first five stay.
    driver->Type("abcdefg");
    Pump();
    EXPECT_EQ(e->Text.get(), "abcde");
    SetClipboardText("XYZ\r\nnext line");
    e->SelStart = 1;
    e->SelLength = 2; // "bc" replaced: room for two more
    Key('V', user::ModCtrl);
    // Five characters less the two selected leaves three, so only X and Y of the pasted text fit.
    EXPECT_EQ(e->Text.get(), "aXYde");
    e->MaxLength = 3; // a shorter limit cuts the text
    EXPECT_EQ(e->Text.get(), "aXY");
    // Zero lifts the limit.
    e->MaxLength = 0;

    e->ReadOnly = true;
    // Changes so far, since setting the text and the limit above may have counted as well.
    const int before = changes;
    driver->Type("zz");
    Key(VK_BACK);
    // Shift+Delete is the other shortcut for cutting.
    Key(VK_DELETE, user::ModShift);
    Key('X', user::ModCtrl);
    // With everything selected, a paste that got through would replace the whole text and be seen
    // at once.
    e->SelectAll();
    Key('V', user::ModCtrl);
    EXPECT_EQ(e->Text.get(), "aXY");
    EXPECT_EQ(changes, before) << "read-only: nothing changed";
    // The selection from SelectAll is still there, so the whole text is copied.
    Key('C', user::ModCtrl);
    EXPECT_EQ(GetClipboardText(), "aXY") << "read-only text can be copied";
    e->ReadOnly = false;

    e->Text = "";
    e->NumbersOnly = true;
    // The letter and the minus sign are dropped, and the digits around them still go in.
    driver->Type("1a2-3");
    Pump();
    EXPECT_EQ(e->Text.get(), "123");
    e->NumbersOnly = false;

    // A password shows as its mask and is not copied or cut.
    e->PasswordChar = '*';
    e->SelectAll();
    // A known value on the clipboard shows whether the copy or the cut below wrote to it.
    SetClipboardText("kept");
    Key('C', user::ModCtrl);
    Key('X', user::ModCtrl);
    EXPECT_EQ(GetClipboardText(), "kept");
    EXPECT_EQ(e->Text.get(), "123");
    f->Free();
}

TEST_F(EditTest, MouseSelectsAndTheTextScrollsToTheCaret)
{
    TForm* f = NewForm(200, 100);
    TEdit* e = NewEdit(f);
    e->Text = "one two three";
    const int y = 10;
    // XOfChar gives the x of the gap before a character, so this clicks just before the "t" of
    // "two".
    Click(e, e->XOfChar(4), y);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->GetCaretPos(), 4);
    EXPECT_EQ(e->SelLength.get(), 0) << "a click places the caret even with AutoSelect";

    // Press at 'n' of "one", drag to after "two": "ne two" selected.
    MoveTo(e, e->XOfChar(1), y);
    driver->Press();
    Pump();
    // The button went down at position 1 and comes up at 7, which makes the selection 6 long.
    MoveTo(e, e->XOfChar(7), y);
    driver->Release();
    Pump();
    EXPECT_EQ(e->SelStart.get(), 1);
    EXPECT_EQ(e->SelLength.get(), 6);
    // Shift+click extends from the anchor.
    MoveTo(e, e->XOfChar(13), y);
    // Shift has to be down before the button and stay down until it is up, so that the press
    // counts as extending. The anchor is still 1 and the click lands at 13, which gives a length
    // of 12.
    driver->KeyDown(VK_SHIFT);
    driver->Press();
    driver->Release();
    driver->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(e->SelStart.get(), 1);
    EXPECT_EQ(e->SelLength.get(), 12);
    // A double click selects the word.
    POINT p = e->ClientToScreen(POINT { e->XOfChar(5), y });
    // The driver takes a point relative to the window, so the control's screen origin is
    // subtracted again. Position 5 lies inside "two", which covers 4 to 7.
    driver->DoubleClick(e->Handle, p.x - e->ClientToScreen(POINT { 0, 0 }).x, y);
    Pump();
    EXPECT_EQ(e->GetSelText(), "two");

    // Longer than the box: the end scrolls into view and Home brings the start back.
    e->Text = std::string(60, 'W');
    // The key reaches the edit because the clicks above gave it the focus.
    Key(VK_END);
    EXPECT_GT(e->GetScrollX(), 0);
    // The box of 121 by 21 less 3 pixels on each side. XOfChar includes the scrolling, so the end
    // of the text must fall in this area once it has scrolled into view.
    const TRect area { 3, 3, 118, 18 };
    EXPECT_GE(e->XOfChar(60), area.left);
    EXPECT_LT(e->XOfChar(60), area.right);
    Key(VK_HOME);
    EXPECT_EQ(e->GetScrollX(), 0);
    EXPECT_EQ(e->XOfChar(0), area.left);
    f->Free();
}

TEST_F(EditTest, DialogKeysPassThrough)
{
    TForm* f = NewForm(250, 100);
    TEdit* e = NewEdit(f);
    auto* ok = new TButton(f);
    ok->Parent = f;
    ok->SetBounds(140, 10, 75, 25);
    // Makes H the button's accelerator, the same letter that is typed into the edit below.
    ok->Caption = "&Hello";
    ok->Default = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    e->SetFocus();
    Pump();
    driver->Type("h"); // a plain letter is text, not the button's accelerator
    Pump();
    EXPECT_EQ(e->Text.get(), "h");
    EXPECT_EQ(clicks, 0);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 1) << "Enter in an edit clicks the default button";
    EXPECT_EQ(e->Text.get(), "h");
    Key(VK_TAB);
    EXPECT_TRUE(ok->Focused());
    // The edit and the button are the only two stops, so the second Tab comes round to the edit.
    Key(VK_TAB);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->SelLength.get(), 1) << "entered by Tab, AutoSelect selects all";
    f->Free();
}

TEST_F(EditTest, Looks)
{
    TForm* f = NewForm(300, 200);
    TEdit* plain = NewEdit(f, 0, 0);
    plain->Text = "Plain text";
    TEdit* focused = NewEdit(f, 0, 25);
    focused->Text = "Selected part";
    TEdit* disabled = NewEdit(f, 0, 50);
    disabled->Text = "Disabled";
    disabled->Enabled = false;
    TEdit* hint = NewEdit(f, 0, 75);
    hint->TextHint = "Type a name";
    TEdit* password = NewEdit(f, 0, 100);
    password->Text = "secret";
    password->PasswordChar = '*';
    TEdit* scrolled = NewEdit(f, 0, 125);
    scrolled->Text = "A line far longer than the box can show at once";
    scrolled->SelStart = int(scrolled->Text.get().size());
    TEdit* right = NewEdit(f, 125, 0);
    right->Text = "Right";
    right->Alignment = taRightJustify;
    Pump();
    focused->SetFocus();
    Pump();
    // Set after the focus, so that a selection made on entering cannot replace it. Start 9 and
    // length 4 cover "part".
    focused->SelStart = 9;
    focused->SelLength = 4;
    Pump();

    auto strip = std::make_unique<TBitmap>();
    // Room for two columns and four rows of cells 123 by 23 apart: three steps of 23 plus 21 make
    // the height of 90.
    strip->SetSize(121 * 2 + 4, 21 * 4 + 6);
    // A colour the edits do not use marks the gaps and the eighth cell, which stays empty.
    strip->Canvas->Brush->Color = clFuchsia;
    strip->Canvas->FillRect(TRect { 0, 0, strip->Width, strip->Height });
    // The order decides the cell of each edit, so changing it or adding a state calls for a new
    // stored picture.
    const TEdit* order[] = { plain, focused, disabled, hint, password, scrolled, right };
    for (int i = 0; i < 7; ++i) {
        TEdit* e = const_cast<TEdit*>(order[i]);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(e->Width, e->Height);
        // Given a device context in the first parameter, the control paints into the bitmap
        // instead of the screen.
        e->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        // Fills column by column: index 5 goes to column 1, row 1, at 123,23.
        strip->Canvas->Draw((i / 4) * 123, (i % 4) * 23, bmp.get());
    }
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(strip->Handle),
        std::string(VN_GOLDEN_DIR) + "/foundation/vcl/edit_states.png", VN_TEST_OUT_DIR, &why))
        << why;
    f->Free();
}

// Builds on the edit fixture for its Key helper and its change counter, and adds a memo hooked up
// in the same way.
class MemoTest : public EditTest {
protected:
    TMemo* NewMemo(TForm* f, int x = 10, int y = 10, int w = 185, int h = 89)
    {
        auto* m = new TMemo(f);
        m->Parent = f;
        m->SetBounds(x, y, w, h);
        m->OnChange = [this](TObject*) { ++changes; };
        Pump();
        return m;
    }
};

TEST_F(MemoTest, LinesEnterAndTheCaretAcrossLines)
{
    TForm* f = NewForm(300, 150);
    TMemo* m = NewMemo(f);
    auto* ok = new TButton(f);
    ok->Parent = f;
    ok->SetBounds(200, 10, 75, 25);
    ok->Default = true;
    // One button answers both Enter and Esc, so a single counter shows that the memo keeps the
    // first and lets the second through.
    ok->Cancel = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    m->SetFocus();
    Pump();
    driver->Type("hello");
    Key(VK_RETURN);
    driver->Type("hi");
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(clicks, 0) << "Enter is a new line, not the default button";
    EXPECT_EQ(m->Text.get(), "hello\r\nhi\r\n");
    ASSERT_EQ(m->Lines->GetCount(), 3);
    EXPECT_EQ(m->Lines->Get(2), "");
    driver->Type("world");
    Pump();
    EXPECT_EQ(m->Lines->Get(2), "world");
    Key(VK_ESCAPE);
    EXPECT_EQ(clicks, 1) << "Esc still reaches the cancel button";

    // Negative values stand for checks that need no fixed number. A caret of -1 is not checked and
    // -2 is worked out from the x position; a selLength of -1 checks only where the selection
    // ends.
    struct Step {
        const char* what;
        UINT vk;
        UINT mods;
        int caret;
        int selLength;
    };
    const UINT S = user::ModShift, C = user::ModCtrl;
    // In this text "hi" starts at 7, "world" at 11, and the end is 16. The CR and LF take up two
    // positions, but the caret crosses them in one step, from 7 to 5 and back. Shift+Up starts at
    // 9, so 9 stays the fixed end of the selection until Ctrl+End drops it.
    const Step steps[] = {
        { "Ctrl+Home", VK_HOME, C, 0, 0 },
        { "Down to the next line's start", VK_DOWN, 0, 7, 0 },
        { "Left over the line break", VK_LEFT, 0, 5, 0 },
        { "Right over it again", VK_RIGHT, 0, 7, 0 },
        { "End of the row", VK_END, 0, 9, 0 },
        { "Shift+Up selects back to the row above, keeping the x", VK_UP, S, -2, -1 },
        { "Home of that row, selecting", VK_HOME, S, 0, 9 },
        { "Ctrl+End", VK_END, C, 16, 0 },
        { "Up keeps the row order", VK_UP, 0, -1, 0 },
    };
    for (const Step& s : steps) {
        // -2: the position on the first row nearest to the x of the end of "hi".
        const int want
            = s.caret == -2 ? m->CharAtPoint(m->PointOfChar(9).x, m->PointOfChar(0).y) : s.caret;
        Key(s.vk, s.mods);
        if (want >= 0) {
            EXPECT_EQ(m->GetCaretPos(), want) << s.what;
        }
        if (s.selLength >= 0) {
            EXPECT_EQ(m->SelLength.get(), s.selLength) << s.what;
        } else {
            // How far up the row the caret lands depends on the font, but the selection must still
            // end at the anchor, 9.
            EXPECT_EQ(m->SelStart.get() + m->SelLength.get(), 9) << s.what;
        }
    }
    EXPECT_EQ(m->RowOf(m->GetCaretPos()), 1);

    // Backspace at a line's start joins it to the line above.
    m->SelStart = 7;
    // Removes both the CR and the LF in front of position 7, not just one of them.
    Key(VK_BACK);
    EXPECT_EQ(m->Text.get(), "hellohi\r\nworld");
    EXPECT_EQ(m->Lines->GetCount(), 2);
    // A program's change of Lines sets the text.
    m->Lines->Add("more");
    EXPECT_EQ(m->Text.get(), "hellohi\r\nworld\r\nmore");
    // Pasted line breaks are kept, as CR LF.
    SetClipboardText("a\nb");
    m->SelectAll();
    Key('V', user::ModCtrl);
    EXPECT_EQ(m->Text.get(), "a\r\nb");
    // A click places the caret on the row and column under it.
    m->Text = "first\r\nsecond";
    // "second" starts at 7, after five letters and the line break, so 10 is the gap before its
    // "o".
    const POINT p = m->PointOfChar(10);
    // Three pixels below the top of the row, so that the click lands inside it and not on its
    // edge.
    Click(m, p.x, p.y + 3);
    EXPECT_EQ(m->GetCaretPos(), 10);
    f->Free();
}

TEST_F(MemoTest, WantTabsTypesTabsInsteadOfMovingOn)
{
    TForm* f = NewForm(300, 150);
    TMemo* m = NewMemo(f);
    auto* ok = new TButton(f);
    ok->Parent = f;
    ok->SetBounds(200, 10, 75, 25);
    Pump();
    m->SetFocus();
    Pump();
    Key(VK_TAB);
    EXPECT_TRUE(ok->Focused()) << "without WantTabs Tab moves the focus";
    EXPECT_EQ(m->Text.get(), "");

    m->WantTabs = true;
    m->SetFocus();
    Pump();
    driver->Type("a");
    Key(VK_TAB);
    driver->Type("b");
    Pump();
    EXPECT_TRUE(m->Focused());
    EXPECT_EQ(m->Text.get(), "a\tb");
    f->Free();
}

TEST_F(MemoTest, RowsScrollAndWrap)
{
    TForm* f = NewForm(300, 200);
    TMemo* m = NewMemo(f, 10, 10, 120, 60);
    std::string text;
    // The break goes between lines only; one after the last line would add an empty row and make
    // 21.
    for (int i = 0; i < 20; ++i)
        text += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    m->Text = text;
    m->SetFocus();
    Pump();
    Key(VK_END, user::ModCtrl);
    const int rows = int(m->Rows().size());
    EXPECT_EQ(rows, 20);
    EXPECT_GT(m->GetTopRow(), 0);
    const POINT end = m->PointOfChar(m->GetCaretPos());
    EXPECT_GE(end.y, 3);
    // 57 is the height of 60 less 3 pixels at the bottom, and a row is taken to be 13 pixels high.
    EXPECT_LE(end.y + 13, 57) << "the caret's row is inside the box";
    Key(VK_PRIOR);
    // The caret was on row 19, the last one, so Page Up must have taken it to an earlier row.
    EXPECT_LT(m->RowOf(m->GetCaretPos()), 19);
    Key(VK_HOME, user::ModCtrl);
    EXPECT_EQ(m->GetTopRow(), 0);

    // WordWrap breaks at spaces within the width; without it one row scrolls sideways.
    m->Text = "a few words that will not fit on one row of this memo";
    std::vector<TCustomMemo::Row> wrapped = m->Rows();
    EXPECT_GT(wrapped.size(), 2u);
    for (const TCustomMemo::Row& r : wrapped) {
        // The text area is the width of 120 less 3 pixels on each side, so no row may be wider
        // than 114.
        EXPECT_LE(m->GetCanvas()->TextWidth(
                      m->Text.get().substr(std::size_t(r.Start), std::size_t(r.Length))),
            120 - 6);
        // The first row starts at 0, and testing that first keeps the index from going to -1.
        EXPECT_TRUE(r.Start == 0 || m->Text.get()[std::size_t(r.Start - 1)] == ' ')
            << "breaks after a space";
    }
    m->WordWrap = false;
    // The text has no line break of its own, so without wrapping it is a single row.
    EXPECT_EQ(m->Rows().size(), 1u);
    Key(VK_END, user::ModCtrl);
    EXPECT_GT(m->GetScrollX(), 0);
    f->Free();
}

TEST_F(MemoTest, Looks)
{
    TForm* f = NewForm(300, 200);
    TMemo* m = NewMemo(f, 0, 0, 120, 60);
    m->Text = "Wrapped text that runs over rows\r\nand a second line";
    TMemo* d = NewMemo(f, 130, 0, 120, 60);
    d->Lines->Add("Disabled");
    d->Lines->Add("memo");
    d->Enabled = false;
    m->SetFocus();
    Pump();
    // Start 8 and length 20 cover "text that runs over ".
    m->SelStart = 8;
    m->SelLength = 20;
    Pump();
    auto strip = std::make_unique<TBitmap>();
    // Two memos 120 wide at x 0 and 130, which leaves a gap of 10 in the fill colour between them.
    strip->SetSize(250, 60);
    strip->Canvas->Brush->Color = clFuchsia;
    strip->Canvas->FillRect(TRect { 0, 0, 250, 60 });
    int x = 0;
    for (TMemo* c : { m, d }) {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        strip->Canvas->Draw(x, 0, bmp.get());
        x += 130;
    }
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(strip->Handle),
        std::string(VN_GOLDEN_DIR) + "/foundation/vcl/memo_states.png", VN_TEST_OUT_DIR, &why))
        << why;
    f->Free();
}

} // namespace
} // namespace vcltest
