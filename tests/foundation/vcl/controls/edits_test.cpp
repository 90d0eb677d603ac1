// The edit: its keys step by step (movement, selection, words, deleting, the
// clipboard), the limits (ReadOnly, MaxLength, NumbersOnly, PasswordChar), the mouse,
// sideways scrolling, its place in the dialog keys, and its pictures.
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

class EditTest : public ControlsTest {
protected:
    TEdit* NewEdit(TForm* f, int x = 10, int y = 10)
    {
        auto* e = new TEdit(f);
        e->Parent = f;
        e->SetBounds(x, y, 121, 21);
        e->OnChange = [this](TObject*) { ++changes; };
        Pump();
        return e;
    }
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
    EXPECT_EQ(changes, 11);
    EXPECT_TRUE(e->Modified.get());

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
    const Step steps[] = {
        {"Home", VK_HOME, 0, "hello world", 0, 0, 0},
        {"Shift+End selects to the end", VK_END, S, "hello world", 0, 11, 11},
        {"Left collapses to the start", VK_LEFT, 0, "hello world", 0, 0, 0},
        {"Ctrl+Right to the next word", VK_RIGHT, C, "hello world", 6, 0, 6},
        {"Ctrl+Right to the end", VK_RIGHT, C, "hello world", 11, 0, 11},
        {"Ctrl+Left to the word's start", VK_LEFT, C, "hello world", 6, 0, 6},
        {"Shift+Ctrl+Left selects the word before", VK_LEFT, C | S, "hello world", 0, 6, 0},
        {"Shift+Right shrinks it from the caret end", VK_RIGHT, S, "hello world", 1, 5, 1},
        {"Ctrl+C copies", 'C', C, "hello world", 1, 5, 1},
        {"End", VK_END, 0, "hello world", 11, 0, 11},
        {"Ctrl+V pastes at the caret", 'V', C, "hello worldello ", 16, 0, 16},
        {"Backspace", VK_BACK, 0, "hello worldello", 15, 0, 15},
        {"Ctrl+Backspace deletes the word before", VK_BACK, C, "hello ", 6, 0, 6},
        {"Home", VK_HOME, 0, "hello ", 0, 0, 0},
        {"Delete", VK_DELETE, 0, "ello ", 0, 0, 0},
        {"Delete at the end does nothing", VK_END, 0, "ello ", 5, 0, 5},
        {"", VK_DELETE, 0, "ello ", 5, 0, 5},
        {"Ctrl+A selects all", 'A', C, "ello ", 0, 5, 5},
        {"Ctrl+X cuts", 'X', C, "", 0, 0, 0},
        {"Shift+Insert pastes", VK_INSERT, S, "ello ", 5, 0, 5},
        {"Shift+Left, then typing replaces the selection", VK_LEFT, S, "ello ", 4, 1, 4},
    };
    for (const Step& s : steps) {
        Key(s.vk, s.mods);
        EXPECT_EQ(e->Text.get(), s.text) << s.what;
        EXPECT_EQ(e->SelStart.get(), s.selStart) << s.what;
        EXPECT_EQ(e->SelLength.get(), s.selLength) << s.what;
        EXPECT_EQ(e->GetCaretPos(), s.caret) << s.what;
    }
    EXPECT_EQ(GetClipboardText(), "ello ");
    driver->Type("!");
    Pump();
    EXPECT_EQ(e->Text.get(), "ello!");

    // The program's own text puts the caret at the start and clears Modified.
    changes = 0;
    e->Text = "set";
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
    driver->Type("abcdefg");
    Pump();
    EXPECT_EQ(e->Text.get(), "abcde");
    SetClipboardText("XYZ\r\nnext line");
    e->SelStart = 1;
    e->SelLength = 2;   // "bc" replaced: room for two more
    Key('V', user::ModCtrl);
    EXPECT_EQ(e->Text.get(), "aXYde");
    e->MaxLength = 3;   // a shorter limit cuts the text
    EXPECT_EQ(e->Text.get(), "aXY");
    e->MaxLength = 0;

    e->ReadOnly = true;
    const int before = changes;
    driver->Type("zz");
    Key(VK_BACK);
    Key(VK_DELETE, user::ModShift);
    Key('X', user::ModCtrl);
    e->SelectAll();
    Key('V', user::ModCtrl);
    EXPECT_EQ(e->Text.get(), "aXY");
    EXPECT_EQ(changes, before) << "read-only: nothing changed";
    Key('C', user::ModCtrl);
    EXPECT_EQ(GetClipboardText(), "aXY") << "read-only text can be copied";
    e->ReadOnly = false;

    e->Text = "";
    e->NumbersOnly = true;
    driver->Type("1a2-3");
    Pump();
    EXPECT_EQ(e->Text.get(), "123");
    e->NumbersOnly = false;

    // A password shows as its mask and is not copied or cut.
    e->PasswordChar = '*';
    e->SelectAll();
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
    Click(e, e->XOfChar(4), y);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->GetCaretPos(), 4);
    EXPECT_EQ(e->SelLength.get(), 0) << "a click places the caret even with AutoSelect";

    // Press at 'n' of "one", drag to after "two": "ne two" selected.
    MoveTo(e, e->XOfChar(1), y);
    driver->Press();
    Pump();
    MoveTo(e, e->XOfChar(7), y);
    driver->Release();
    Pump();
    EXPECT_EQ(e->SelStart.get(), 1);
    EXPECT_EQ(e->SelLength.get(), 6);
    // Shift+click extends from the anchor.
    MoveTo(e, e->XOfChar(13), y);
    driver->KeyDown(VK_SHIFT);
    driver->Press();
    driver->Release();
    driver->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(e->SelStart.get(), 1);
    EXPECT_EQ(e->SelLength.get(), 12);
    // A double click selects the word.
    POINT p = e->ClientToScreen(POINT{e->XOfChar(5), y});
    driver->DoubleClick(e->Handle, p.x - e->ClientToScreen(POINT{0, 0}).x, y);
    Pump();
    EXPECT_EQ(e->GetSelText(), "two");

    // Longer than the box: the end scrolls into view and Home brings the start back.
    e->Text = std::string(60, 'W');
    Key(VK_END);
    EXPECT_GT(e->GetScrollX(), 0);
    const TRect area{3, 3, 118, 18};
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
    ok->Caption = "&Hello";
    ok->Default = true;
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    e->SetFocus();
    Pump();
    driver->Type("h");   // a plain letter is text, not the button's accelerator
    Pump();
    EXPECT_EQ(e->Text.get(), "h");
    EXPECT_EQ(clicks, 0);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 1) << "Enter in an edit clicks the default button";
    EXPECT_EQ(e->Text.get(), "h");
    Key(VK_TAB);
    EXPECT_TRUE(ok->Focused());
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
    focused->SelStart = 9;
    focused->SelLength = 4;
    Pump();

    auto strip = std::make_unique<TBitmap>();
    strip->SetSize(121 * 2 + 4, 21 * 4 + 6);
    strip->Canvas->Brush->Color = clFuchsia;
    strip->Canvas->FillRect(TRect{0, 0, strip->Width, strip->Height});
    const TEdit* order[] = {plain, focused, disabled, hint, password, scrolled, right};
    for (int i = 0; i < 7; ++i) {
        TEdit* e = const_cast<TEdit*>(order[i]);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(e->Width, e->Height);
        e->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        strip->Canvas->Draw((i / 4) * 123, (i % 4) * 23, bmp.get());
    }
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(strip->Handle),
        std::string(VN_GOLDEN_DIR) + "/foundation/vcl/edit_states.png", VN_TEST_OUT_DIR, &why)) << why;
    f->Free();
}

}  // namespace
}  // namespace vcltest
