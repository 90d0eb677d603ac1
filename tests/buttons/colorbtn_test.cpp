// The colour button: its looks against reviewed images and the bevel pixel by pixel,
// the mouse and key table row by row, the hover events, and the dialog protocol of
// default and cancel buttons on a form.
#include <string>
#include <vector>

#include "buttons/colorbtn.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "tests/buttons/button_test_util.h"

using namespace vcl;
using buttontest::ButtonTest;

namespace {

class ColorBtnTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        btn = new TvColorBtn(form);
        btn->Parent = form;
        btn->SetBounds(20, 20, 89, 33);
        btn->Caption = std::string("&Button");
        btn->OnClick = [this](TObject*) { log += "C"; };
        Pump();
    }
    TvColorBtn* btn = nullptr;
    std::string log;
};

// W1 = 88, H1 = 32: shadow at the outer top-left and the inner bottom-right, the
// highlight inside the top-left, black at the outer bottom-right; pressed swaps the
// highlight and black.
TEST_F(ColorBtnTest, BevelPixelsUpAndPressed)
{
    btn->Color = TColor(0x00FFFF);
    btn->Caption = std::string();
    struct Px {
        int x, y;
        TColor up, down;
    };
    const TColor sh = ColorToRGB(clBtnShadow), hi = ColorToRGB(clBtnHighlight);
    const Px px[] = {
        {0, 0, sh, sh},          {0, 31, sh, sh},     {87, 0, sh, sh},   // outer shadow
        {87, 1, hi, clBlack},    {87, 30, sh, sh},    {2, 31, sh, sh},   // inner shadow
        {1, 1, hi, clBlack},     {1, 31, hi, clBlack}, {86, 1, hi, clBlack},
        {88, 0, clBlack, hi},    {88, 32, clBlack, hi}, {1, 32, clBlack, hi},
        {1, 30, hi, clBlack},     // the highlight line crosses the inner shadow
        {2, 2, 0x00FFFF, 0x00FFFF}, {44, 16, 0x00FFFF, 0x00FFFF},
    };
    for (bool pressed : {false, true}) {
        if (pressed) {
            MoveTo(btn, 40, 15);
            Press();
            ASSERT_TRUE(btn->IsPressed());
        }
        auto bmp = Render(btn);
        for (const Px& p : px)
            EXPECT_EQ(ColorToRGB(bmp->Canvas->Pixels[p.x][p.y]), ColorToRGB(pressed ? p.down : p.up))
                << p.x << "," << p.y << (pressed ? " pressed" : " up");
    }
    Release();
}

TEST_F(ColorBtnTest, LooksMatchTheirImages)
{
    struct Case {
        const char* name;
        int w, h;
        TColor color;
        const char* caption;
        TAlignment align;
        vbHorzAlign vert;
        bool multi, wrap, flat, enabled, focused, deflt, hover, pressed;
    };
    const char* const two = "First line\nsecond line";
    const char* const long_ = "A caption long enough to wrap";
    const Case cases[] = {
        {"up", 89, 33, clBtnFace, "&Button", taCenter, vbha_Center, false, false, false, true, false, false, false, false},
        {"pressed", 89, 33, clBtnFace, "&Button", taCenter, vbha_Center, false, false, false, true, true, false, false, true},
        {"focused", 89, 33, TColor(0x80FFFF), "&Button", taCenter, vbha_Center, false, false, false, true, true, false, false, false},
        {"default", 89, 33, TColor(0xFFC0C0), "OK", taCenter, vbha_Center, false, false, false, true, false, true, false, false},
        {"disabled", 89, 33, clBtnFace, "&Button", taCenter, vbha_Center, false, false, false, false, false, false, false, false},
        {"flat", 89, 33, TColor(0xC0FFC0), "Flat", taCenter, vbha_Center, false, false, true, true, false, false, false, false},
        {"flat-hover", 89, 33, TColor(0xC0FFC0), "Flat", taCenter, vbha_Center, false, false, true, true, false, false, true, false},
        {"left-top", 120, 50, clBtnFace, "Left top", taLeftJustify, vbha_Top, false, false, false, true, false, false, false, false},
        {"right-bottom", 120, 50, clBtnFace, "Right bottom", taRightJustify, vbha_Bottom, false, false, false, true, false, false, false, false},
        {"multi-line", 120, 50, clBtnFace, two, taLeftJustify, vbha_Top, true, false, false, true, false, false, false, false},
        {"single-line", 120, 50, clBtnFace, two, taCenter, vbha_Center, false, false, false, true, false, false, false, false},
        {"word-wrap", 100, 50, clBtnFace, long_, taCenter, vbha_Top, true, true, false, true, false, false, false, false},
        {"tiny", 8, 6, clRed, "X", taCenter, vbha_Center, false, false, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        btn->SetBounds(20, 20, c.w, c.h);
        btn->Color = c.color;
        btn->Caption = std::string(c.caption);
        btn->Alignment = c.align;
        btn->HorzAlign = c.vert;
        btn->MultipleLines = c.multi;
        btn->WordWrap = c.wrap;
        btn->Flat = c.flat;
        btn->Enabled = c.enabled;
        btn->Default = c.deflt;
        (c.focused ? static_cast<TWinControl*>(btn) : probe)->SetFocus();
        MoveTo(btn, c.hover || c.pressed ? c.w / 2 : 200, c.hover || c.pressed ? c.h / 2 : 200);
        if (c.pressed)
            Press();
        std::string why;
        EXPECT_TRUE(Matches(btn, std::string("colorbtn-") + c.name, &why)) << c.name << ": " << why;
        if (c.pressed)
            Release();
    }
}

TEST_F(ColorBtnTest, FlatShowsTheBevelOnlyWhileHoveredOrAtDesignTime)
{
    btn->Flat = true;
    btn->Color = TColor(0x00FFFF);
    MoveTo(btn, 200, 200);
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), 0x00FFFF);
    MoveTo(btn, 40, 15);
    EXPECT_TRUE(btn->IsHovering());
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), ColorToRGB(clBtnShadow));
    MoveTo(btn, 200, 200);
    EXPECT_FALSE(btn->IsHovering());
    btn->SetDesigning(true);
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), ColorToRGB(clBtnShadow));
    btn->SetDesigning(false);
}

// A flat button drops its bevel while its popup menu opens; once the menu is gone the
// pointer over it brings the bevel back.
TEST_F(ColorBtnTest, FlatButtonShowsItsPopupMenuWithoutTheBevel)
{
    auto* menu = new TPopupMenu(form);
    btn->PopupMenu = menu;
    btn->Flat = true;
    btn->Color = TColor(0x00FFFF);
    TColor corner = 0;
    menu->OnPopup = [&](TObject*) { corner = ColorToRGB(Render(btn)->Canvas->Pixels[0][0]); };
    MoveTo(btn, 40, 15);
    ASSERT_TRUE(btn->IsHovering());
    Press(3);
    Release(3);
    EXPECT_EQ(corner, TColor(0x00FFFF));
    EXPECT_EQ(log, "");
    Key(VK_ESCAPE);
    MoveTo(btn, 42, 16);
    EXPECT_TRUE(btn->IsHovering());
}

// The interaction table, row by row.
TEST_F(ColorBtnTest, MouseRows)
{
    // Press and release inside: focus, pressed while held, one click.
    MoveTo(btn, 40, 15);
    Press();
    EXPECT_TRUE(btn->Focused());
    EXPECT_TRUE(btn->IsPressed());
    EXPECT_TRUE(btn->IsTracking());
    Release();
    EXPECT_EQ(log, "C");
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_FALSE(btn->IsTracking());
    // Drag out pops the button up, drag back presses it again; release inside clicks.
    log.clear();
    Press();
    MoveTo(btn, 150, 15);
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_TRUE(btn->IsTracking());
    MoveTo(btn, 10, 10);
    EXPECT_TRUE(btn->IsPressed());
    Release();
    EXPECT_EQ(log, "C");
    // Released outside: no click, the flags cleared.
    log.clear();
    Press();
    MoveTo(btn, -20, 15);
    Release();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_FALSE(btn->IsTracking());
    // A lost capture ends the press: the button pops up, the release clicks nothing.
    log.clear();
    MoveTo(btn, 40, 15);
    Press();
    ASSERT_TRUE(btn->IsPressed());
    ReleaseCapture();
    Pump();
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_FALSE(btn->IsTracking());
    Release();
    EXPECT_EQ(log, "");
    // The right button neither presses nor clicks.
    MoveTo(btn, 40, 15);
    Press(3);
    EXPECT_FALSE(btn->IsPressed());
    Release(3);
    EXPECT_EQ(log, "");
    // Disabled: no press, no click.
    btn->Enabled = false;
    Press();
    Release();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(btn->IsPressed());
}

TEST_F(ColorBtnTest, KeyRows)
{
    std::string keys;
    btn->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { keys += "D" + std::to_string(k); };
    btn->OnKeyUp = [&](TObject*, WORD& k, TShiftState) { keys += "U" + std::to_string(k); };
    btn->SetFocus();
    Pump();
    // Space down presses, space up clicks; neither reaches the key events.
    KeyDown(VK_SPACE);
    EXPECT_TRUE(btn->IsPressed());
    EXPECT_EQ(log, "");
    KeyUp(VK_SPACE);
    EXPECT_EQ(log, "C");
    EXPECT_FALSE(btn->IsPressed());
    EXPECT_EQ(keys, "");
    // Other keys reach them.
    Key('A');
    EXPECT_EQ(keys, "D65U65");
    // Enter clicks the focused button at once.
    log.clear();
    Key(VK_RETURN);
    EXPECT_EQ(log, "C");
    // Space held, then a mouse click: the mouse click counts, space up adds none.
    log.clear();
    KeyDown(VK_SPACE);
    MoveTo(btn, 40, 15);
    Press();
    Release();
    EXPECT_EQ(log, "C");
    KeyUp(VK_SPACE);
    EXPECT_EQ(log, "C");
    // The accelerator clicks from anywhere on the form, with Alt.
    probe->SetFocus();
    Pump();
    log.clear();
    Key('B', user::ModAlt);
    EXPECT_EQ(log, "C");
    // Losing the focus while pressed by space lifts the button without a click.
    btn->SetFocus();
    Pump();
    log.clear();
    KeyDown(VK_SPACE);
    ASSERT_TRUE(btn->IsPressed());
    probe->SetFocus();
    Pump();
    EXPECT_FALSE(btn->IsPressed());
    KeyUp(VK_SPACE);
    EXPECT_EQ(log, "");
    // Disabled: the accelerator does nothing.
    btn->Enabled = false;
    Key('B', user::ModAlt);
    EXPECT_EQ(log, "");
}

// OnMouseEnter and OnMouseLeave once per crossing, flat or not, whatever happens
// inside (moves, clicks, focus changes).
TEST_F(ColorBtnTest, EnterAndLeaveFireOnlyOnTransitions)
{
    std::string events;
    btn->OnMouseEnter = [&](TObject*) { events += "E"; };
    btn->OnMouseLeave = [&](TObject*) { events += "L"; };
    for (bool flat : {false, true}) {
        btn->Flat = flat;
        events.clear();
        MoveTo(btn, 200, 200);
        MoveTo(btn, 10, 10);
        MoveTo(btn, 30, 12);
        MoveTo(btn, 50, 20);
        Press();
        Release();
        probe->SetFocus();
        Pump();
        btn->SetFocus();
        Pump();
        MoveTo(btn, 60, 20);
        MoveTo(btn, 200, 200);
        MoveTo(btn, 220, 200);
        EXPECT_EQ(events, "EL") << (flat ? "flat" : "not flat");
    }
}

// A flat AutoFocus button takes the focus when the pointer arrives, and lets Tab take
// it away while the pointer stays.
TEST_F(ColorBtnTest, FlatAutoFocusTakesTheFocusOnEntryOnly)
{
    btn->Flat = true;
    btn->AutoFocus = true;
    probe->SetFocus();
    MoveTo(btn, 200, 200);
    MoveTo(btn, 40, 15);
    EXPECT_TRUE(btn->Focused());
    Key(VK_TAB);
    EXPECT_FALSE(btn->Focused());
    MoveTo(btn, 45, 16);
    Key(VK_SPACE);
    EXPECT_FALSE(btn->Focused());
    MoveTo(btn, 200, 200);
    MoveTo(btn, 40, 15);
    EXPECT_TRUE(btn->Focused());
}

class DialogTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ok = AddButton("OK", 20, mrOk);
        ok->Default = true;
        cancel = AddButton("Cancel", 120, mrCancel);
        cancel->Cancel = true;
        other = AddButton("&Retry", 220, mrRetry);
        probe->SetFocus();
        Pump();
    }
    TvColorBtn* AddButton(const char* caption, int x, TModalResult result)
    {
        auto* b = new TvColorBtn(form);
        b->Parent = form;
        b->SetBounds(x, 200, 89, 33);
        b->Caption = std::string(caption);
        b->ModalResult = result;
        return b;
    }
    TvColorBtn* ok = nullptr;
    TvColorBtn* cancel = nullptr;
    TvColorBtn* other = nullptr;
};

TEST_F(DialogTest, EnterAndEscGiveTheFormsModalResult)
{
    EXPECT_TRUE(ok->IsActive());
    EXPECT_EQ(GetWindowLong(ok->Handle, GWL_STYLE) & 0xF, LONG(BS_DEFPUSHBUTTON));
    Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult.get(), mrOk);
    Key(VK_ESCAPE);
    EXPECT_EQ(form->ModalResult.get(), mrCancel);
    // Enter with Shift held is not a dialog key for the buttons.
    form->ModalResult = mrNone;
    Key(VK_RETURN, user::ModShift);
    EXPECT_EQ(form->ModalResult.get(), mrNone);
    // The focused button becomes the active one: Enter clicks it, not the default.
    other->SetFocus();
    Pump();
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(ok->IsActive());
    EXPECT_EQ(GetWindowLong(ok->Handle, GWL_STYLE) & 0xF, LONG(BS_PUSHBUTTON));
    Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult.get(), mrRetry);
    // Focus on another kind of control gives the default back.
    probe->SetFocus();
    Pump();
    EXPECT_TRUE(ok->IsActive());
    EXPECT_FALSE(other->IsActive());
    // A disabled default button does not answer.
    form->ModalResult = mrNone;
    ok->Enabled = false;
    Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult.get(), mrNone);
}

TEST_F(DialogTest, ModalResultZeroStillWritesZero)
{
    other->ModalResult = mrNone;
    form->ModalResult = mrAbort;
    other->Click();
    EXPECT_EQ(form->ModalResult.get(), mrNone);
}

TEST_F(DialogTest, DefaultSetterTellsEveryButton)
{
    ok->Default = false;
    EXPECT_FALSE(ok->IsActive());
    cancel->Default = true;
    EXPECT_TRUE(cancel->IsActive());
    Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult.get(), mrCancel);
}

// Buttons inside a panel hear the dialog keys and the focus changes through it.
TEST_F(DialogTest, ButtonsInsideAPanelTakePart)
{
    auto* panel = new TPanel(form);
    panel->Parent = form;
    panel->SetBounds(10, 10, 200, 100);
    cancel->Parent = panel;
    ok->Parent = panel;
    ok->SetBounds(5, 5, 89, 33);
    cancel->SetBounds(100, 5, 89, 33);
    probe->SetFocus();
    Pump();
    Key(VK_ESCAPE);
    EXPECT_EQ(form->ModalResult.get(), mrCancel);
    Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult.get(), mrOk);
    other->SetFocus();
    Pump();
    EXPECT_FALSE(ok->IsActive());
}

TEST_F(DialogTest, ShowModalEndsWithEnterOrEsc)
{
    form->Hide();
    Pump();
    driver->PressKey(VK_ESCAPE);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    driver->PressKey(VK_RETURN);
    EXPECT_EQ(form->ShowModal(), mrOk);
}

}  // namespace
