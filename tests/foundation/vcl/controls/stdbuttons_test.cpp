// The standard buttons: their pictures in each state and their interaction tables
// (mouse, space, Enter, Esc, accelerators, the default button following the focus).
#include <functional>
#include <string>
#include <vector>

#include "foundation/vcl/controls/stdbuttons.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// Drives push buttons, check boxes and radio buttons with simulated mouse and keyboard input, and
// compares their painted faces with golden images. Controls made by the fixture's helpers append
// their caption to one shared log when clicked, so a test clears the log, sends input, pumps the
// messages and compares the log with the captions it expects. The derived fixture adds a maker for
// check boxes and radio buttons. Its interaction tables run on the same controls from row to row,
// so a row starts from the check state and focus the row before left, and the order of rows
// matters.
class StdButtonsTest : public ControlsTest {
protected:
    // Paints each control side by side into one strip and compares it with a golden file.
    void ExpectStrip(const std::vector<TWinControl*>& controls, const std::string& name)
    {
        // Each control takes its own width plus a gap of 2 pixels, the last one too, and the
        // tallest sets the height: four buttons of 75 x 25 give a strip of 308 x 25.
        int w = 0, h = 0;
        for (TWinControl* c : controls) {
            w += c->Width + 2;
            h = std::max(h, int(c->Height));
        }
        auto strip = std::make_unique<TBitmap>();
        strip->SetSize(w, h);
        // Fuchsia fills the gaps and the space under shorter controls. A button 18 high beside one
        // 44 high leaves 26 fuchsia rows below it, so a change of size shows in the picture.
        strip->Canvas->Brush->Color = clFuchsia;
        strip->Canvas->FillRect(TRect { 0, 0, w, h });
        int x = 0;
        for (TWinControl* c : controls) {
            auto bmp = std::make_unique<TBitmap>();
            bmp->SetSize(c->Width, c->Height);
            // A device context passed with WM_PAINT makes the control paint there and not in its
            // window. Each one gets a bitmap of its own because it paints from (0, 0), and the
            // bitmap's edge cuts off what would spill onto its neighbours.
            c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
            strip->Canvas->Draw(x, 0, bmp.get());
            x += c->Width + 2;
        }
        std::string why;
        // An expectation and not an assertion, so a test with several strips still compares the
        // later ones after a mismatch.
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(strip->Handle),
            std::string(VN_GOLDEN_DIR) + "/foundation/vcl/" + name + ".png", VN_TEST_OUT_DIR, &why))
            << why;
    }
    TButton* NewButton(TForm* f, const std::string& caption, int x, int y)
    {
        // The form is both owner and parent: as owner it deletes the button in f->Free(), so tests
        // never delete one themselves.
        auto* b = new TButton(f);
        b->Parent = f;
        b->SetBounds(x, y, 75, 25);
        b->Caption = caption;
        // The caption is logged as stored, accelerator mark included, so tests expect "&OK" and
        // not "OK". It is read at the time of the click.
        b->OnClick = [this, b](TObject*) { log.push_back(b->Caption.get()); };
        return b;
    }
    // Captions in the order of their clicks. Nothing empties it between steps, so a step that
    // counts clicks after earlier ones has to clear it first.
    std::vector<std::string> log;
};

TEST_F(StdButtonsTest, ButtonLooks)
{
    TForm* f = NewForm(400, 100);
    TButton* normal = NewButton(f, "&Normal", 0, 0);
    TButton* def = NewButton(f, "&Default", 80, 0);
    TButton* focused = NewButton(f, "&Focused", 160, 0);
    TButton* pressed = NewButton(f, "&Pressed", 240, 0);
    TButton* disabled = NewButton(f, "D&isabled", 320, 0);
    def->Default = true;
    disabled->Enabled = false;
    Pump();
    // Only one control can hold the focus, so this picture has to be taken before the focus goes
    // to the pressed button. The default button is drawn here while another button has the focus,
    // when it is not the active one.
    focused->SetFocus();
    Pump();
    // Space held down on the focused button shows it pushed in; take that picture from
    // the same button after the others.
    ExpectStrip({ normal, def, focused, disabled }, "button_states");
    pressed->SetFocus();
    Pump();
    // The key goes down and up in separate steps because the pushed-in face lasts only between
    // them; PressKey would be over before the strip is painted.
    driver->KeyDown(VK_SPACE);
    Pump();
    EXPECT_TRUE(pressed->IsPressed());
    ExpectStrip({ pressed }, "button_pressed");
    driver->KeyUp(VK_SPACE);
    Pump();
    EXPECT_FALSE(pressed->IsPressed());
    // Exactly one entry: neither moving the focus nor painting the strips counted as a click.
    EXPECT_EQ(log, std::vector<std::string> { "&Pressed" });

    // Other sizes: the caption stays centred and the bevel follows the edges.
    TButton* small = NewButton(f, "&S", 0, 40);
    small->SetBounds(0, 40, 24, 18);
    TButton* large = NewButton(f, "&Large button", 30, 40);
    large->SetBounds(30, 40, 140, 44);
    Pump();
    ExpectStrip({ small, large }, "button_sizes");

    // WordWrap breaks a long caption into lines centred as a block; without it the
    // caption stays on one line.
    TButton* wrapped = NewButton(f, "&Wrapped caption of three words", 180, 40);
    // Both buttons get the same caption and the same 90 x 44 size, so WordWrap alone accounts for
    // a difference between the two halves of the strip.
    wrapped->SetBounds(180, 40, 90, 44);
    wrapped->WordWrap = true;
    TButton* oneLine = NewButton(f, "&Wrapped caption of three words", 280, 40);
    oneLine->SetBounds(280, 40, 90, 44);
    Pump();
    ExpectStrip({ wrapped, oneLine }, "button_wordwrap");
    f->Free();
}

// The interaction table: each row an input and the buttons it clicks.
TEST_F(StdButtonsTest, ButtonInteractionTable)
{
    TForm* f = NewForm(300, 120);
    TButton* ok = NewButton(f, "&OK", 0, 0);
    TButton* cancel = NewButton(f, "&Cancel", 80, 0);
    TButton* other = NewButton(f, "&Apply", 160, 0);
    ok->Default = true;
    ok->ModalResult = mrOk;
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    auto* panel = new TPanel(f); // a focusable control that is no button
    panel->Parent = f;
    panel->SetBounds(0, 40, 50, 30);
    panel->TabStop = true;
    Pump();

    // One input and its outcome: the control focused beforehand, the key with its modifiers, the
    // captions logged and the form's ModalResult afterwards.
    struct Row {
        const char* what;
        TWinControl* focus;
        UINT vk;
        UINT mods;
        std::vector<std::string> clicked;
        TModalResult result;
    };
    // A click hands the button's ModalResult to the form. The Apply button was given none, so its
    // rows click it and still expect mrNone.
    const Row rows[] = {
        { "Enter elsewhere clicks the default button", panel, VK_RETURN, 0, { "&OK" }, mrOk },
        { "Esc elsewhere clicks the cancel button", panel, VK_ESCAPE, 0, { "&Cancel" }, mrCancel },
        { "Enter on a focused button clicks that one", other, VK_RETURN, 0, { "&Apply" }, mrNone },
        { "Space on a focused button clicks it", cancel, VK_SPACE, 0, { "&Cancel" }, mrCancel },
        { "Alt+accelerator clicks and focuses", panel, 'A', user::ModAlt, { "&Apply" }, mrNone },
        { "Shift+Enter is not the dialog key", panel, VK_RETURN, user::ModShift, {}, mrNone },
        { "Esc on a focused plain button still cancels", other, VK_ESCAPE, 0, { "&Cancel" },
            mrCancel },
    };
    for (const Row& r : rows) {
        r.focus->SetFocus();
        Pump();
        // Both outcomes are reset after the focus has moved and before the key is sent. Without
        // this the mrCancel of the Esc row would still stand in the next row, which expects
        // mrNone.
        f->ModalResult = mrNone;
        log.clear();
        driver->PressKey(r.vk, r.mods);
        Pump();
        EXPECT_EQ(log, r.clicked) << r.what;
        EXPECT_EQ(f->ModalResult.get(), r.result) << r.what;
    }
    EXPECT_TRUE(other->Focused()) << "the accelerator moved the focus";

    // The active button follows the focus: a focused button, else the default one.
    other->SetFocus();
    Pump();
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(ok->IsActive());
    panel->SetFocus();
    Pump();
    EXPECT_TRUE(ok->IsActive());
    EXPECT_FALSE(other->IsActive());
    // The focus is on the panel, so Default was all that made this button active. Clearing it
    // takes effect at once, with no messages pumped in between.
    ok->Default = false;
    EXPECT_FALSE(ok->IsActive());
    log.clear();
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_TRUE(log.empty()) << "no default button: Enter clicks nothing";

    // A disabled button ignores its accelerator and Esc.
    cancel->Enabled = false;
    // Two ways lead to this button, Esc through Cancel and Alt+C through its caption. Both keys
    // are sent before the check, so the empty log covers them together.
    log.clear();
    driver->PressKey(VK_ESCAPE);
    driver->PressKey('C', user::ModAlt);
    Pump();
    EXPECT_TRUE(log.empty());
    f->Free();
}

TEST_F(StdButtonsTest, ButtonMouse)
{
    TForm* f = NewForm(300, 120);
    TButton* b = NewButton(f, "Go", 10, 10);
    Pump();
    Click(b, 20, 10);
    EXPECT_EQ(log, std::vector<std::string> { "Go" });
    EXPECT_TRUE(b->Focused());

    // Pressed, moved out (the face comes up), back in (down again), out and released:
    // no click.
    log.clear();
    MoveTo(b, 20, 10);
    driver->Press();
    Pump();
    EXPECT_TRUE(b->IsPressed());
    // The button is 75 x 25, so x = 120 lies to its right and y = 60 below it. The face follows
    // the pointer for as long as the mouse button is held.
    MoveTo(b, 120, 10);
    EXPECT_FALSE(b->IsPressed());
    MoveTo(b, 30, 12);
    EXPECT_TRUE(b->IsPressed());
    MoveTo(b, 30, 60);
    driver->Release();
    Pump();
    EXPECT_FALSE(b->IsPressed());
    EXPECT_TRUE(log.empty());

    // The capture taken away while pressed: up at once, and the release clicks nothing.
    MoveTo(b, 20, 10);
    driver->Press();
    Pump();
    ASSERT_TRUE(b->IsPressed());
    // Only the capture goes; the driver still holds the mouse button down. The Release below ends
    // the press and shows that a button which lost the capture ignores it.
    ReleaseCapture();
    Pump();
    EXPECT_FALSE(b->IsPressed());
    driver->Release();
    Pump();
    EXPECT_TRUE(log.empty());

    // The log is already known to be empty from the step above, so it needs no clearing here.
    b->Enabled = false;
    Click(b, 20, 10);
    EXPECT_TRUE(log.empty());
    f->Free();
}

// Adds what check boxes and radio buttons share: a maker that logs clicks as NewButton does, and a
// key press that is pumped at once.
class CheckRadioTest : public StdButtonsTest {
protected:
    template <class T> T* NewMark(TWinControl* parent, const std::string& caption, int x, int y)
    {
        // The parent is the owner as well. Radio buttons group by parent, so the argument also
        // chooses the group. Marks on a panel go when the form deletes the panel.
        auto* c = new T(parent);
        c->Parent = parent;
        c->SetBounds(x, y, 90, 17);
        c->Caption = caption;
        c->OnClick = [this, c](TObject*) { log.push_back(c->Caption.get()); };
        return c;
    }
    void Key(UINT vk, UINT mods = 0)
    {
        driver->PressKey(vk, mods);
        Pump();
    }
};

TEST_F(CheckRadioTest, CheckBoxInteractionTable)
{
    TForm* f = NewForm(300, 120);
    auto* box = NewMark<TCheckBox>(f, "&Wrap", 10, 10);
    TButton* other = NewButton(f, "Other", 10, 40);
    Pump();

    // An input, then the state and the number of OnClick calls it must leave. The action may hold
    // checks of its own for what is visible only halfway through.
    struct Row {
        const char* what;
        std::function<void()> act;
        TCheckBoxState state;
        int clicks;
    };
    const Row rows[] = {
        { "a click checks", [&] { Click(box, 5, 8); }, cbChecked, 1 },
        { "a click on the caption unchecks", [&] { Click(box, 40, 8); }, cbUnchecked, 1 },
        { "space checks on release", [&] { Key(VK_SPACE); }, cbChecked, 1 },
        { "the accelerator from elsewhere toggles",
            [&] {
                // The box still has the focus from the earlier rows. It must lose it first, or the
                // check below would pass without the accelerator moving anything.
                other->SetFocus();
                Pump();
                Key('W', user::ModAlt);
                EXPECT_TRUE(box->Focused()) << "the accelerator moves the focus";
            },
            cbUnchecked, 1 },
        { "with AllowGrayed a checked box turns grayed",
            [&] {
                // Setting Checked from the program fires OnClick too, so the log is cleared again
                // to count the space alone. The space reaches the box because the accelerator row
                // left the focus there. From here on the order is checked, grayed, unchecked.
                box->AllowGrayed = true;
                box->Checked = true;
                log.clear();
                Key(VK_SPACE);
            },
            cbGrayed, 1 },
        { "then unchecked", [&] { Key(VK_SPACE); }, cbUnchecked, 1 },
        { "pressed, dragged out and released: nothing",
            [&] {
                MoveTo(box, 5, 8);
                driver->Press();
                Pump();
                EXPECT_TRUE(box->IsPressed());
                MoveTo(box, 5, 60);
                EXPECT_FALSE(box->IsPressed());
                driver->Release();
                Pump();
            },
            cbUnchecked, 0 },
        { "the capture taken away while pressed: nothing",
            [&] {
                MoveTo(box, 5, 8);
                driver->Press();
                Pump();
                ReleaseCapture();
                Pump();
                EXPECT_FALSE(box->IsPressed());
                driver->Release();
                Pump();
            },
            cbUnchecked, 0 },
        { "disabled: a click does nothing",
            [&] {
                // The mouse and the accelerator are both tried while the box is disabled. It is
                // enabled again inside the row so that the last row starts from a working control.
                box->Enabled = false;
                Click(box, 5, 8);
                Key('W', user::ModAlt);
                box->Enabled = true;
            },
            cbUnchecked, 0 },
        { "the program's change fires OnClick", [&] { box->State = cbGrayed; }, cbGrayed, 1 },
    };
    for (const Row& r : rows) {
        log.clear();
        r.act();
        EXPECT_EQ(box->State.get(), r.state) << r.what;
        // Checked is true for cbChecked alone; a grayed box reads as not checked.
        EXPECT_EQ(box->Checked.get(), r.state == cbChecked) << r.what;
        EXPECT_EQ(int(log.size()), r.clicks) << r.what;
    }
    f->Free();
}

TEST_F(CheckRadioTest, RadioButtonsOfOneParentAreAGroup)
{
    TForm* f = NewForm(300, 150);
    auto* panel = new TPanel(f);
    panel->Parent = f;
    panel->SetBounds(0, 0, 150, 100);
    // Creation order and position both run Alpha, Beta, Gamma, the order in which the arrow keys
    // step.
    auto* a = NewMark<TRadioButton>(panel, "&Alpha", 5, 5);
    auto* b = NewMark<TRadioButton>(panel, "&Beta", 5, 25);
    auto* c = NewMark<TRadioButton>(panel, "&Gamma", 5, 45);
    auto* outside = NewMark<TRadioButton>(f, "&Outside", 160, 5);
    outside->Checked = true;
    a->Checked = true;
    Pump();
    EXPECT_TRUE(outside->Checked.get()) << "another parent is another group";
    // The tab stop goes with the check, so Tab enters the group at its checked button.
    EXPECT_TRUE(a->TabStop.get());
    EXPECT_FALSE(b->TabStop.get());

    // The clicks are those of the button that becomes checked; the one that loses its check logs
    // nothing.
    struct Row {
        const char* what;
        std::function<void()> act;
        TRadioButton* checked;
        TRadioButton* focused;
        std::vector<std::string> clicks;
    };
    const Row rows[] = {
        { "a click checks one and unchecks the others", [&] { Click(b, 5, 8); }, b, b,
            { "&Beta" } },
        { "a click on the checked one changes nothing", [&] { Click(b, 5, 8); }, b, b, {} },
        { "Down moves the check", [&] { Key(VK_DOWN); }, c, c, { "&Gamma" } },
        { "Right wraps round", [&] { Key(VK_RIGHT); }, a, a, { "&Alpha" } },
        { "Up wraps back", [&] { Key(VK_UP); }, c, c, { "&Gamma" } },
        { "the accelerator checks", [&] { Key('B', user::ModAlt); }, b, b, { "&Beta" } },
        { "a disabled one is stepped over",
            [&] {
                // The focus is on Beta. Down passes the disabled Gamma, wraps round the end and
                // lands on Alpha.
                c->Enabled = false;
                Key(VK_DOWN);
            },
            a, a, { "&Alpha" } },
        { "space on the focused one keeps it",
            [&] {
                c->Enabled = true;
                Key(VK_SPACE);
            },
            a, a, {} },
    };
    for (const Row& r : rows) {
        log.clear();
        r.act();
        // The whole group is looked at after each row, so a second checked button or a stray tab
        // stop would show.
        for (TRadioButton* x : { a, b, c }) {
            EXPECT_EQ(x->Checked.get(), x == r.checked) << r.what << ": " << x->Caption.get();
            EXPECT_EQ(x->TabStop.get(), x == r.checked) << r.what << ": " << x->Caption.get();
        }
        EXPECT_TRUE(r.focused->Focused()) << r.what;
        EXPECT_EQ(log, r.clicks) << r.what;
    }
    EXPECT_TRUE(outside->Checked.get());
    f->Free();
}

TEST_F(CheckRadioTest, Looks)
{
    TForm* f = NewForm(400, 200);
    auto* unchecked = NewMark<TCheckBox>(f, "&Unchecked", 0, 0);
    auto* checked = NewMark<TCheckBox>(f, "&Checked", 0, 20);
    auto* grayed = NewMark<TCheckBox>(f, "&Grayed", 0, 40);
    auto* disabled = NewMark<TCheckBox>(f, "&Disabled", 0, 60);
    auto* focused = NewMark<TCheckBox>(f, "&Focused", 0, 80);
    auto* left = NewMark<TCheckBox>(f, "&Left", 0, 100);
    checked->Checked = true;
    grayed->AllowGrayed = true;
    grayed->State = cbGrayed;
    // Checked as well as disabled, so the picture shows the dimmed mark and the dimmed caption
    // together.
    disabled->Checked = true;
    disabled->Enabled = false;
    left->Alignment = taLeftJustify;
    left->Checked = true;
    auto* r1 = NewMark<TRadioButton>(f, "&Off", 100, 0);
    auto* r2 = NewMark<TRadioButton>(f, "O&n", 100, 20);
    auto* rDisabled = NewMark<TRadioButton>(f, "Dis&abled", 100, 40);
    auto* rFocused = NewMark<TRadioButton>(f, "Foc&used", 100, 60);
    r2->Checked = true;
    rDisabled->Enabled = false;
    Pump();
    focused->SetFocus();
    Pump();
    ExpectStrip({ unchecked, checked, grayed, disabled, focused, left }, "checkbox_states");
    rFocused->SetFocus();
    Pump();
    // All four share the form as parent and so are one group. This has to come after SetFocus, so
    // that the check ends on this button whatever the focus change did.
    r2->Checked = true; // the focused one is not checked
    ExpectStrip({ r1, r2, rDisabled, rFocused }, "radiobutton_states");
    f->Free();
}

} // namespace
} // namespace vcltest
