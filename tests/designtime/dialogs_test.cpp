// The property editors' dialogs, driven as the designer uses them: each editor's Edit
// shows its dialog modally over a component, the test acts in it once the loop is idle,
// and the property changes on OK only. Also their layout and their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buttons/shapebtn.h"
#include "designtime/angedit.h"
#include "designtime/baredit.h"
#include "designtime/btnedit.h"
#include "designtime/dlgutil.h"
#include "designtime/editors.h"
#include "designtime/hintedit.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdbuttons.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/properties.h"
#include "indicators/gauge.h"
#include "labels/anglelabel.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"
#include "tests/designtime/dialogs_test_util.h"

using namespace designtime;
using namespace dialogtest;

namespace {

// ---- hint text ----------------------------------------------------------------------------

TEST_F(DialogTest, HintDialogLayout)
{
    DialogPtr<TvHintEdit> dlg(new TvHintEdit(vcl::Application));
    ExpectDialogBasics(dlg.get(), "Hint");
    EXPECT_EQ(dlg->ClientWidth, 199);
    EXPECT_EQ(dlg->ClientHeight, 158);
    EXPECT_EQ(dlg->BorderStyle, vcl::bsDialog);
    EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), "Label1"), "Caption"), "&Hinttext:");
    EXPECT_EQ(dlg->Memo1->Name.get(), "Memo1");
    EXPECT_EQ(dlg->Memo1->MaxLength.get(), 255);
    // Tab must go into the text and not move the focus; the next test types one.
    EXPECT_TRUE(dlg->Memo1->WantTabs);
    dlg->SetHintText("Two lines\r\nof hint");
    ExpectGolden(dlg.get(), "hint-dialog");
}

TEST_F(DialogTest, HintDialogOkTakesTheMemoWithItsLineBreaksCancelKeepsTheHint)
{
    // Both passes make the same edits and differ only in the closing button. Each has a label of
    // its own, so the first result cannot leak into the second.
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto* label = new vcl::TLabel(host);
        label->Hint = std::string("first");
        auto editor = EditorFor(label, "Hint");
        Drive(*editor, "TvHintEdit",
            { [&](vcl::TForm* f) {
                 auto* memo = dynamic_cast<vcl::TMemo*>(f->FindComponent("Memo1"));
                 ASSERT_NE(memo, nullptr);
                 EXPECT_EQ(std::string(memo->Text), "first");
                 EXPECT_TRUE(memo->Focused());
                 // "first" has 5 characters, so the caret stands behind the last one and the typed
                 // text is appended.
                 memo->SelStart = 5;
                 driver.PressKey(VK_RETURN); // the memo takes Enter: a line break, not OK
                 driver.PressKey(VK_TAB);
                 driver.Type("second");
             },
                [&](vcl::TForm* f) {
                    // Checked in a step of its own, because a default button reacting to Enter
                    // would have ended the dialog by now.
                    EXPECT_TRUE(f->Visible) << "Enter in the memo did not end the dialog";
                    Click(f, ok ? "OkBtn" : "CancelBtn");
                } });
        // Enter adds "\r\n" and Tab adds "\t", so OK gives "first\r\n\tsecond".
        EXPECT_EQ(std::string(label->Hint), ok ? "first\r\n\tsecond" : "first");
    }
}

// ---- button shape ---------------------------------------------------------------------------

TEST_F(DialogTest, ShapeDialogLayoutNamesTagsAndShapes)
{
    DialogPtr<TVButtonSelect> dlg(new TVButtonSelect(vcl::Application));
    ExpectDialogBasics(dlg.get(), "Select the wanted buttonshape");
    EXPECT_EQ(dlg->ClientWidth, 326);
    EXPECT_EQ(dlg->ClientHeight, 144);
    EXPECT_EQ(dlg->BorderStyle, vcl::bsDialog);
    // Names count from 1, but tags and shapes count from 0: vShapeBtn1 has tag 0 and vShapeBtn13
    // has tag 12. The selection is this zero-based number, so a tag that does not match its shape
    // would pick the wrong one.
    for (int i = 0; i < 13; ++i) {
        auto* b
            = dynamic_cast<TvShapeBtn*>(dlg->FindComponent("vShapeBtn" + std::to_string(i + 1)));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(int(b->Tag), i);
        EXPECT_EQ(int(b->Shape.get()), i);
        EXPECT_TRUE(b->Enabled);
    }
    EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), "OwnerDrawLabel"), "Caption"),
        "Select this button for owner draw");
    EXPECT_FALSE(Control(dlg.get(), "vShapeBtn14")->Enabled) << "the preview";
    dlg->SetSelection(4);
    ExpectGolden(dlg.get(), "shape-dialog");
}

TEST_F(DialogTest, ShapeDialogColoursThePickAndStepsRound)
{
    DialogPtr<TVButtonSelect> dlg(new TVButtonSelect(vcl::Application));
    // Takes the zero-based selection and adds 1 for the component's name, so button(11) is
    // vShapeBtn12.
    auto button = [&](int i) {
        return dynamic_cast<TvShapeBtn*>(dlg->FindComponent("vShapeBtn" + std::to_string(i + 1)));
    };
    auto* preview = dynamic_cast<TvShapeBtn*>(dlg->FindComponent("vShapeBtn14"));
    auto selectedText
        = [&] { return vcl::GetPropText(Control(dlg.get(), "SelectedLabel"), "Caption"); };
    dlg->SetSelection(0);
    for (int i = 0; i < 13; ++i) {
        // The picked button gets a green face and a brighter green highlight, and the others keep
        // the system's button colours. The loops below recognize the selection by this face
        // colour.
        EXPECT_EQ(button(i)->Color, TColor(i == 0 ? 0x008000 : clBtnFace)) << i;
        EXPECT_EQ(button(i)->HighLightColor, TColor(i == 0 ? 0x00FF00 : clBtnHighlight)) << i;
    }
    EXPECT_EQ(preview->Shape, sbRectangle);
    EXPECT_EQ(selectedText(), "Selected shape");

    // Shown without a modal loop, so the test itself pumps the messages after each click.
    dlg->Show();
    driver.Pump();
    // Each step starts from the selection the one before left. The 13 shapes form a ring: down
    // from 0 gives 12, and up from 12 gives 0. A click on a shape jumps straight to it, as
    // vShapeBtn13 does to 12.
    const struct {
        const char* click;
        int selection;
    } steps[] = { { "DownBtn", 12 }, { "UpBtn", 0 }, { "UpBtn", 1 }, { "vShapeBtn13", 12 },
        { "UpBtn", 0 }, { "vShapeBtn12", 11 } };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        Click(dlg.get(), s.click);
        driver.Pump();
        EXPECT_EQ(dlg->GetSelection(), s.selection);
        EXPECT_EQ(button(s.selection)->Color, TColor(0x008000));
        EXPECT_EQ(preview->Shape, sbType(s.selection));
        // Selection 12 is the owner-draw shape, the only one that the label mentions by name.
        EXPECT_EQ(
            selectedText(), s.selection == 12 ? "Selected shape (Owner draw)" : "Selected shape");
        // Counts the green buttons, since the check above would also pass if the former pick had
        // kept its colour.
        int green = 0;
        for (int i = 0; i < 13; ++i)
            green += button(i)->Color == TColor(0x008000);
        EXPECT_EQ(green, 1);
    }
    dlg->Hide();
}

TEST_F(DialogTest, ShapeEditorStartsAtThePropertyAndSetsItOnOkOnly)
{
    auto* btn = new TvShapeBtn(host);
    btn->Shape = sbCircle;
    auto editor = EditorFor(btn, "Shape");
    // Cancel has to come first: it leaves the circle in place for the second pass. The other way
    // round, the second dialog would open at sbOwnerDraw and the check of its starting selection
    // would fail.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Drive(*editor, "TVButtonSelect",
            { [&](vcl::TForm* f) {
                 auto* dlg = dynamic_cast<TVButtonSelect*>(f);
                 ASSERT_NE(dlg, nullptr);
                 EXPECT_EQ(dlg->GetSelection(), int(sbCircle));
                 // sbCircle is 11, so its button is vShapeBtn12; one step up leads to 12,
                 // sbOwnerDraw.
                 EXPECT_EQ(dynamic_cast<TvShapeBtn*>(f->FindComponent("vShapeBtn12"))->Color,
                     TColor(0x008000));
                 Click(f, "UpBtn"); // sbOwnerDraw
             },
                ClickStep(this, ok ? "OkBtn" : "CancelBtn") });
        EXPECT_EQ(btn->Shape, ok ? sbOwnerDraw : sbCircle);
    }
}

// ---- gauge caption style -------------------------------------------------------------------

TEST_F(DialogTest, GaugeDialogRowsShowTheirStyles)
{
    DialogPtr<TvBarselect> dlg(new TvBarselect(vcl::Application));
    ExpectDialogBasics(dlg.get(), "Select the wanted gauge-style");
    EXPECT_EQ(dlg->Width, 331);
    EXPECT_EQ(dlg->Height, 266);
    // Each row pairs a caption format with the style that fills it. The formats with two numbers
    // differ in their order: the percentage comes first for gaPctTot and last for gaTotPct. In the
    // second row 50 of 250 makes 20 per cent, so the two numbers can be told apart.
    const struct {
        const char* caption;
        int max, value;
        gaCaptionStyle style;
        const char* label;
    } rows[] = {
        { "%d%%", 75, 50, gaPctBar, "Can show a pct. value" },
        { "%d%% = %d", 250, 50, gaPctTot, "Can show a pct. value, and the value" },
        { "%d", 200, 40, gaTotalBar, "Can show the value" },
        { "%d = %d%%", 200, 20, gaTotPct, "Can show the value, and a pct. value" },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* g = dynamic_cast<TvGauge*>(dlg->FindComponent("vGauge" + std::to_string(i + 1)));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Caption.get(), rows[i].caption);
        EXPECT_EQ(int(g->Max), rows[i].max);
        EXPECT_EQ(int(g->Value), rows[i].value);
        EXPECT_EQ(g->CaptionStyle, rows[i].style);
        EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), "Label" + std::to_string(i + 1)), "Caption"),
            rows[i].label);
        EXPECT_NE(dlg->FindComponent("RadioButton" + std::to_string(i + 1)), nullptr);
    }
    EXPECT_NE(vcl::GetPropText(Control(dlg.get(), "Label5"), "Caption")
                  .find("(More than 0 in NumberOfleds)"),
        std::string::npos);
    // The result is optional, so that "nothing chosen" stays distinct from the style with the
    // value 0.
    EXPECT_FALSE(dlg->GetStyle().has_value()) << "no row is on before the editor sets one";
    dlg->SetStyle(gaTotalBar);
    ExpectGolden(dlg.get(), "gauge-dialog");
}

TEST_F(DialogTest, GaugeEditorRowsPickedByLabelOrGaugeOkSetsCancelKeeps)
{
    // The cases run in order on one gauge, and each dialog must open at the result of the case
    // before. The last one cancels, so it expects the gaTotPct that the third case set; moving a
    // row changes what the others have to expect.
    const struct {
        const char* click;
        bool ok;
        gaCaptionStyle result;
    } cases[] = {
        { "Label3", true, gaTotalBar },
        { "vGauge2", true, gaPctTot },
        { "RadioButton4", true, gaTotPct },
        { "vGauge1", false, gaTotPct },
    };
    auto* gauge = new TvGauge(host);
    gauge->CaptionStyle = gaTotPct;
    auto editor = EditorFor(gauge, "CaptionStyle");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        // Read before the dialog opens, as it is the row that must be on when it does.
        const gaCaptionStyle before = gauge->CaptionStyle;
        Drive(*editor, "TvBarselect",
            { [&](vcl::TForm* f) {
                 auto* dlg = dynamic_cast<TvBarselect*>(f);
                 ASSERT_NE(dlg, nullptr);
                 EXPECT_EQ(dlg->GetStyle(), std::optional<gaCaptionStyle>(before))
                     << "the current value is on";
                 Click(f, c.click);
             },
                [&](vcl::TForm* f) {
                    // Takes the row from the last character of the name: for "Label3", '3' - '1'
                    // is 2, and RadioButton3 must be on. This works only while the names end in a
                    // single digit.
                    const int row = c.click[std::string(c.click).size() - 1] - '1';
                    EXPECT_TRUE(dynamic_cast<vcl::TRadioButton*>(
                        f->FindComponent("RadioButton" + std::to_string(row + 1)))
                                    ->Checked);
                    Click(f, c.ok ? "OkBtn" : "CancelBtn");
                } });
        EXPECT_EQ(gauge->CaptionStyle, c.result);
    }
    // OK with no radio button on changes nothing.
    Drive(*editor, "TvBarselect", { [&](vcl::TForm* f) {
        // Switches the buttons off directly, a state that clicking cannot reach, since a click
        // always turns one on. GetStyle then has no value, and OK must leave the property alone.
        for (int i = 1; i <= 4; ++i)
            dynamic_cast<vcl::TRadioButton*>(f->FindComponent("RadioButton" + std::to_string(i)))
                ->Checked
                = false;
        Click(f, "OkBtn");
    } });
    EXPECT_EQ(gauge->CaptionStyle, gaTotPct);
}

// ---- label angle -----------------------------------------------------------------------------

TEST_F(DialogTest, AngleDialogLayout)
{
    DialogPtr<TTvAngleSelect> dlg(new TTvAngleSelect(vcl::Application));
    ExpectDialogBasics(dlg.get(), "Select the wanted angle for the label");
    EXPECT_EQ(dlg->ClientWidth, 328);
    EXPECT_EQ(dlg->ClientHeight, 251);
    EXPECT_EQ(dlg->BorderStyle, vcl::bsDialog);
    EXPECT_EQ(dlg->Label->Caption.get(), "The TvAngleLabel");
    EXPECT_EQ(std::string(dlg->Label->Font->Name), "Times New Roman");
    // A negative height gives the size of the characters themselves, without the internal leading
    // that a positive one includes.
    EXPECT_EQ(int(dlg->Label->Font->Height), -23);
    EXPECT_TRUE(dlg->Label->Font->Style.get().Contains(vcl::fsBold));
    EXPECT_EQ(dlg->Label->Font->Color, TColor(clBlack));
    EXPECT_EQ(dlg->Label->Width, 198);
    EXPECT_EQ(dlg->Label->Height, 198);
    EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), "MinusBtn"), "Shape"), "sbMinus");
    EXPECT_EQ(vcl::GetPropText(Control(dlg.get(), "PlusBtn"), "Shape"), "sbPlus");
    // Setting the angle from code must also fill the edit field, which is checked after the
    // picture.
    dlg->SetAngle(30);
    ExpectGolden(dlg.get(), "angle-dialog");
    EXPECT_EQ(dlg->Edit1->Text.get(), "30");
}

TEST_F(DialogTest, AngleEditTextIsKeptWithinTheCircle)
{
    DialogPtr<TTvAngleSelect> dlg(new TTvAngleSelect(vcl::Application));
    // Numbers are clamped to 0 to 359 and not wrapped round, so 400 gives 359 and not 40, and -5
    // gives 0. Text that is not wholly a number counts as 0, so "12x" does not become 12. Twenty
    // digits overflow an int and must still end at the upper limit. Leading zeros go: "045" is
    // rewritten as "45".
    const struct {
        const char* text;
        const char* shown;
    } cases[] = { { "400", "359" }, { "abc", "0" }, { "", "0" }, { "-5", "0" }, { "045", "45" },
        { "99999999999999999999", "359" }, { "12x", "0" }, { "359", "359" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Assigning the text is enough to have it corrected, so the field can be read back at
        // once, without pumping messages.
        dlg->Edit1->Text = std::string(c.text);
        EXPECT_EQ(dlg->Edit1->Text.get(), c.shown);
        // The angle and the shown text must agree after every correction.
        EXPECT_EQ(dlg->GetAngle(), std::stoi(c.shown));
    }
}

TEST_F(DialogTest, AngleEditorTypedStepsAndOkOnly)
{
    auto* label = new TvAngleLabel(host);
    label->Parent = host;
    label->Angle = 0;
    auto editor = EditorFor(label, "Angle");
    // Typed: '400' shows 359 and 'abc' 0; minus from 0 gives 359, plus from 359 gives 0.
    Drive(*editor, "TTvAngleSelect",
        { [&](vcl::TForm* f) {
             auto* dlg = dynamic_cast<TTvAngleSelect*>(f);
             ASSERT_NE(dlg, nullptr);
             EXPECT_EQ(dlg->Edit1->Text.get(), "0");
             EXPECT_TRUE(dlg->Edit1->Focused());
             // Selects the "0" so that typing replaces it; otherwise the digits would be added to
             // it.
             dlg->Edit1->SelectAll();
             driver.Type("400");
         },
            [&](vcl::TForm* f) {
                auto* dlg = dynamic_cast<TTvAngleSelect*>(f);
                EXPECT_EQ(dlg->Edit1->Text.get(), "359");
                EXPECT_EQ(dlg->GetAngle(), 359);
                dlg->Edit1->SelectAll();
                driver.Type("abc");
            },
            [&](vcl::TForm* f) {
                auto* dlg = dynamic_cast<TTvAngleSelect*>(f);
                EXPECT_EQ(dlg->Edit1->Text.get(), "0");
                // The buttons wrap round, unlike typed text, which is clamped: one below 0 is 359.
                Click(f, "MinusBtn");
            },
            [&](vcl::TForm* f) {
                auto* dlg = dynamic_cast<TTvAngleSelect*>(f);
                EXPECT_EQ(dlg->GetAngle(), 359);
                EXPECT_EQ(dlg->Edit1->Text.get(), "359");
                Click(f, "PlusBtn");
            },
            [&](vcl::TForm* f) {
                auto* dlg = dynamic_cast<TTvAngleSelect*>(f);
                EXPECT_EQ(dlg->GetAngle(), 0);
                EXPECT_EQ(dlg->Edit1->Text.get(), "0");
                // Two steps from 0 leave the dialog at 2, so that Cancel has a change to discard.
                // With the angle still at 0, the check after the dialog would prove nothing.
                Click(f, "PlusBtn");
                Click(f, "PlusBtn");
            },
            ClickStep(this, "CancelBtn") });
    EXPECT_EQ(int(label->Angle), 0) << "cancelled";

    // A value away from both ends: one step down from 90 is 89 without wrapping, and OK writes it
    // to the label.
    label->Angle = 90;
    Drive(*editor, "TTvAngleSelect",
        { [&](vcl::TForm* f) {
             EXPECT_EQ(dynamic_cast<TTvAngleSelect*>(f)->Edit1->Text.get(), "90");
             Click(f, "MinusBtn");
         },
            ClickStep(this, "OkBtn") });
    EXPECT_EQ(int(label->Angle), 89);
}

} // namespace
