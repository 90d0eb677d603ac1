// The object inspector: rows of the selection with their values, edits through the
// in-place edit, the drop-down list, double clicks and dialog buttons, multi-selections,
// read-only and sub-object rows, event binding written to a form file, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/designer/propgrid.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/edits.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"
#include "foundation/winapi/gdi/gdi.h"
#include "indicators/gauge.h"
#include "indicators/led.h"
#include "panels/knob.h"
#include "services/vcalc.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using designer::TObjectInspector;
using namespace designtime;

namespace {

struct CountingDesigner : IFormDesigner {
    int modified = 0;
    void Modified() override { ++modified; }
};

// A dialog editor for Hint: Edit "confirms" the text it is given, or cancels.
struct FakeDialog {
    static inline int calls = 0;
    static inline std::string answer; // "" cancels
};
class THintDialogEditor : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return { paDialog }; }
    void Edit() override
    {
        ++FakeDialog::calls;
        if (!FakeDialog::answer.empty()) SetValue(FakeDialog::answer);
    }
};

// A text editor that takes every change of the text at once.
class TLiveHintEditor : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return { paMultiSelect, paAutoUpdate }; }
};

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        // The designed form, and the inspector on a window of its own.
        form = new vcl::TForm(vcl::Application);
        form->Name = std::string("Form1");
        host = new vcl::TForm(vcl::Application);
        host->BorderStyle = vcl::bsNone;
        host->SetBounds(300, 100, 240, 330);
        host->Show();
    }
    void TearDown() override
    {
        inspector = nullptr;
        vcl::DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    TObjectInspector* NewInspector(const TDesignRegistry& r)
    {
        inspector = new TObjectInspector(host, r, &designer);
        inspector->Parent = host;
        inspector->SetBounds(0, 0, 240, 330);
        inspector->OnModified = [this](vcl::TObject*) { ++modified; };
        Pump();
        return inspector;
    }
    template <class T> T* Add(const char* name)
    {
        auto* c = new T(form);
        c->Name = std::string(name);
        if constexpr (std::is_base_of_v<vcl::TControl, T>) c->Parent = form;
        return c;
    }
    void Pump() { vcl::Application->ProcessMessages(); }
    // The client point of a row's value cell (the row must be on screen); dx < 0 counts
    // from the right edge.
    POINT ValueCell(const std::string& name, int dx = 0)
    {
        const auto rows = inspector->RowNames(inspector->ActivePage() == 1);
        const int index = int(std::find(rows.begin(), rows.end(), name) - rows.begin());
        EXPECT_LT(index, int(rows.size())) << name;
        vcl::TWinControl* grid = inspector->Grid();
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0 };
        const int top = GetScrollInfo(grid->GetHandle(), SB_VERT, &si) ? si.nPos : 0;
        const int right = grid->ClientWidth;
        return POINT { dx < 0 ? right + dx : right * 3 / 4 + dx, (index - top) * 16 + 8 };
    }
    void ClickGrid(POINT p, bool twice = false)
    {
        vcl::TWinControl* grid = inspector->Grid();
        if (twice)
            driver->DoubleClick(grid->GetHandle(), p.x, p.y);
        else
            driver->Click(grid->GetHandle(), p.x, p.y);
        Pump();
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    vcl::TForm* form = nullptr;
    vcl::TForm* host = nullptr;
    TObjectInspector* inspector = nullptr;
    TDesignRegistry registry;
    CountingDesigner designer;
    int modified = 0;
};

TEST_F(InspectorTest, ListsTheSortedPropertiesAndEventsOfALedWithTheirValues)
{
    auto* led = Add<TvLed>("vLed1");
    led->LEDColor = lctGreen;
    NewInspector(registry);
    inspector->SetSelection({ led });
    const auto rows = inspector->RowNames();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
        [](const std::string& a, const std::string& b) { return vcl::CompareText(a, b) < 0; }));
    for (const char* name : { "Blink", "BlinkInterval", "LEDColor", "LedStyle", "Name", "Width" })
        EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end()) << name;
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("On", 0) == 0; }), 0);
    EXPECT_EQ(inspector->RowText("Blink"), "False");
    EXPECT_EQ(inspector->RowText("BlinkInterval"), "500");
    EXPECT_EQ(inspector->RowText("LEDColor"), "lctGreen");
    EXPECT_EQ(inspector->RowText("Name"), "vLed1");
    EXPECT_EQ(inspector->RowText("Width"), "17");
    const auto events = inspector->RowNames(true);
    EXPECT_NE(std::find(events.begin(), events.end(), "OnClick"), events.end());
    EXPECT_EQ(inspector->RowText("OnClick", true), "");

    // Values changed outside show after RefreshValues; an empty selection lists nothing.
    led->Width = 30;
    inspector->RefreshValues();
    EXPECT_EQ(inspector->RowText("Width"), "30");
    inspector->SetSelection({});
    EXPECT_TRUE(inspector->RowNames().empty());
    EXPECT_EQ(modified, 0);
}

TEST_F(InspectorTest, ABooleanIsPickedFromTheListAndCycledByDoubleClick)
{
    auto* led = Add<TvLed>("vLed1");
    NewInspector(registry);
    inspector->SetSelection({ led });
    // Select the row, then its drop-down button; the list is sorted, pick "True".
    ClickGrid(ValueCell("Blink"));
    ClickGrid(ValueCell("Blink", -5));
    vcl::TListBox* list = inspector->DropList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Visible.get());
    ASSERT_EQ(list->Items->Count.get(), 2);
    EXPECT_EQ(list->Items->Strings[0], "False");
    const RECT item = list->ItemRect(1);
    driver->Click(list->GetHandle(), item.left + 5, (item.top + item.bottom) / 2);
    Pump();
    EXPECT_FALSE(list->Visible.get());
    EXPECT_TRUE(led->Blink.get());
    EXPECT_EQ(inspector->RowText("Blink"), "True");
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(designer.modified, 1);

    // A double click on the value steps to the next one (wrapping).
    ClickGrid(ValueCell("Blink"), true);
    EXPECT_FALSE(led->Blink.get());
    EXPECT_EQ(modified, 2);
}

TEST_F(InspectorTest, AnIntegerIsTypedInPlaceAndABadTextIsRefusedWithTheMessage)
{
    auto* knob = Add<TvKnob>("vKnob1");
    NewInspector(registry);
    inspector->SetSelection({ knob });
    ClickGrid(ValueCell("Max"));
    vcl::TEdit* edit = inspector->InplaceEdit();
    ASSERT_TRUE(edit->Visible.get());
    driver->Type("250");
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(knob->Max.get(), 250);
    EXPECT_EQ(modified, 1);

    // Esc puts the shown value back; nothing changes.
    driver->Type("7");
    driver->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(edit->Text.get(), "250");
    EXPECT_EQ(knob->Max.get(), 250);

    // A text the editor refuses: the message shows, the old value stays, no change told.
    driver->Type("abc");
    driver->PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(knob->Max.get(), 250);
    EXPECT_NE(inspector->LastError().find("abc"), std::string::npos) << inspector->LastError();
    EXPECT_EQ(edit->Text.get(), "250");
    EXPECT_EQ(modified, 1);
    EXPECT_FALSE(inspector->SetRowText("Max", "12x"));
    EXPECT_EQ(knob->Max.get(), 250);

    // Leaving the edit by the arrow keys applies it, and the next row is edited.
    driver->Type("300");
    driver->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(knob->Max.get(), 300);
    EXPECT_TRUE(inspector->LastError().empty());
    EXPECT_EQ(modified, 2);
    const auto rows = inspector->RowNames();
    const int maxRow = int(std::find(rows.begin(), rows.end(), "Max") - rows.begin());
    EXPECT_EQ(edit->Top.get(), (maxRow + 1) * 16 + 1);

    // Leaving the edit for another control applies it too, and so does another window
    // or another selection.
    ClickGrid(ValueCell("Max"));
    driver->Type("90");
    Pump();
    inspector->Grid()->SetFocus();
    Pump();
    EXPECT_EQ(knob->Max.get(), 90);
    EXPECT_EQ(modified, 3);
    ClickGrid(ValueCell("Max")); // into the edit still shown there: select its text
    driver->PressKey('A', user::ModCtrl);
    driver->Type("70");
    Pump();
    auto* other = Add<TvKnob>("vKnob2");
    inspector->SetSelection({ other });
    EXPECT_EQ(knob->Max.get(), 70);
    EXPECT_EQ(other->Max.get(), 100);
    ClickGrid(ValueCell("Max"));
    driver->Type("80");
    Pump();
    form->Show();
    Pump();
    EXPECT_EQ(other->Max.get(), 80);
    EXPECT_EQ(modified, 5);
}

TEST_F(InspectorTest, AMultiSelectionShowsTheSharedRowsAndSetsThemOnAll)
{
    auto* a = Add<TvLed>("vLed1");
    auto* b = Add<TvLed>("vLed2");
    auto* knob = Add<TvKnob>("vKnob1");
    b->Blink = true;
    NewInspector(registry);
    inspector->SetSelection({ a, b });
    const auto rows = inspector->RowNames();
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Name"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Blink"), rows.end());
    EXPECT_EQ(inspector->RowText("Blink"), ""); // they differ
    EXPECT_EQ(inspector->RowText("Width"), "17");
    ASSERT_TRUE(inspector->SetRowText("Blink", "True"));
    EXPECT_TRUE(a->Blink.get());
    EXPECT_TRUE(b->Blink.get());
    EXPECT_EQ(inspector->RowText("Blink"), "True");
    ASSERT_TRUE(inspector->SetRowText("Width", "25"));
    EXPECT_EQ(a->Width.get(), 25);
    EXPECT_EQ(b->Width.get(), 25);

    // A lamp and a knob share what both publish with one type; each is set through its
    // own class's entry (the lamp's Enabled is a property of its own: the lamp lit).
    inspector->SetSelection({ a, knob });
    const auto mixed = inspector->RowNames();
    EXPECT_EQ(std::find(mixed.begin(), mixed.end(), "Blink"), mixed.end());
    EXPECT_NE(std::find(mixed.begin(), mixed.end(), "Width"), mixed.end());
    knob->Enabled = false;
    ASSERT_TRUE(inspector->SetRowText("Enabled", "True"));
    EXPECT_TRUE(a->Enabled.get());
    EXPECT_TRUE(knob->Enabled.get());
    // Events as well, through the entry each component keeps (beyond the rows' life).
    auto* list = Add<vcl::TListBox>("ListBox1");
    inspector->SetSelection({ a, list });
    ASSERT_TRUE(inspector->SetRowText("OnClick", "SharedClick", true));
    inspector->SetSelection({});
    const std::string text = vcl::WriteComponentToText(form);
    const auto bound = text.find("OnClick = SharedClick");
    ASSERT_NE(bound, std::string::npos) << text;
    EXPECT_NE(text.find("OnClick = SharedClick", bound + 1), std::string::npos) << text;
    inspector->SetSelection({ a, knob });

    // A component freed while listed drops out of the selection.
    knob->Free();
    EXPECT_EQ(inspector->Selection(), (std::vector<vcl::TComponent*> { a }));
    EXPECT_EQ(inspector->RowText("Name"), "vLed1");
}

TEST_F(InspectorTest, TheCalculatorsReadOnlyRowsRefuseEdits)
{
    TDesignRegistry package;
    Register(package);
    auto* calc = Add<TvCalc>("vCalc1");
    NewInspector(package);
    inspector->SetSelection({ calc });
    for (const char* name : { "Number", "RegisterA", "RegisterD", "NumberNum", "CalcResult", "WhereIsLastError" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(inspector->RowReadOnly(name));
        const std::string before = inspector->RowText(name);
        EXPECT_FALSE(inspector->SetRowText(name, "7"));
        EXPECT_NE(inspector->LastError().find("read-only"), std::string::npos) << inspector->LastError();
        EXPECT_EQ(inspector->RowText(name), before);
    }
    // A click on a read-only value opens no edit; its text is grey, an editable one navy.
    ClickGrid(POINT { 20, 8 });
    driver->PressKey(VK_HOME);
    Pump();
    ClickGrid(ValueCell("RegisterF"));
    EXPECT_TRUE(static_cast<vcl::TControl*>(inspector->InplaceEdit())->Visible.get());
    ClickGrid(ValueCell("RegisterA"));
    EXPECT_FALSE(static_cast<vcl::TControl*>(inspector->InplaceEdit())->Visible.get());
    ASSERT_NE(vcl::RenderForm(host), nullptr);
    const auto inks = [&](const char* name) {
        std::set<std::uint32_t> seen;
        const POINT cell = ValueCell(name);
        const int valueLeft = inspector->Grid()->ClientWidth * 9 / 20;
        for (int x = valueLeft; x < valueLeft + 40; ++x)
            for (int y = cell.y - 6; y < cell.y + 6; ++y) {
                const POINT p = inspector->Grid()->ClientToScreen(POINT { x, y });
                seen.insert(driver->ScreenPixel(p.x, p.y));
            }
        return seen;
    };
    EXPECT_FALSE(inks("RegisterB").count(0x000080));
    EXPECT_TRUE(inks("RegisterB").count(0x808080)) << "grey text";
    EXPECT_TRUE(inks("RegisterFNum").count(0x000080)) << "navy text";
    EXPECT_FALSE(inspector->RowReadOnly("RegisterF"));
    EXPECT_EQ(modified, 0);
}

TEST_F(InspectorTest, TheDialogButtonCallsTheEditorsEdit)
{
    registry.RegisterPropertyEditor(TPropertyType::Named("String"), &vcl::TComponent::StaticClass(), "Hint",
        PropertyEditorClassOf<THintDialogEditor>("THintDialogEditor"));
    auto* led = Add<TvLed>("vLed1");
    NewInspector(registry);
    inspector->SetSelection({ led });
    FakeDialog::calls = 0;
    FakeDialog::answer = "Lamp on";
    ClickGrid(ValueCell("Hint"));
    ClickGrid(ValueCell("Hint", -5));
    EXPECT_EQ(FakeDialog::calls, 1);
    EXPECT_EQ(led->Hint.get(), "Lamp on");
    EXPECT_EQ(inspector->RowText("Hint"), "Lamp on");
    EXPECT_EQ(modified, 1);
    // A cancelled dialog changes nothing and tells nobody.
    FakeDialog::answer.clear();
    EXPECT_TRUE(inspector->ActivateRow("Hint"));
    EXPECT_EQ(FakeDialog::calls, 2);
    EXPECT_EQ(modified, 1);
}

TEST_F(InspectorTest, AnAutoUpdateEditorTakesEveryKey)
{
    registry.RegisterPropertyEditor(TPropertyType::Named("String"), nullptr, "Hint",
        PropertyEditorClassOf<TLiveHintEditor>("TLiveHintEditor"));
    auto* led = Add<TvLed>("vLed1");
    NewInspector(registry);
    inspector->SetSelection({ led });
    ClickGrid(ValueCell("Hint"));
    driver->Type("a");
    Pump();
    EXPECT_EQ(led->Hint.get(), "a");
    driver->Type("b");
    Pump();
    EXPECT_EQ(led->Hint.get(), "ab");
    EXPECT_EQ(inspector->InplaceEdit()->Text.get(), "ab");
    EXPECT_EQ(modified, 2);
}

TEST_F(InspectorTest, SubObjectsAndSetsExpandIntoSubRows)
{
    auto* list = Add<vcl::TListBox>("ListBox1");
    NewInspector(registry);
    inspector->SetSelection({ list });
    EXPECT_EQ(inspector->RowText("Font"), "(TFont)");
    auto rows = inspector->RowNames();
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Font.Size"), rows.end());
    // The "+" box expands.
    const auto at = int(std::find(rows.begin(), rows.end(), "Font") - rows.begin());
    ClickGrid(POINT { 6, at * 16 + 8 });
    rows = inspector->RowNames();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Font.Size"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Font.Color"), rows.end());
    EXPECT_EQ(inspector->RowText("Font.Color"), "clWindowText");
    // The sub-object's own text is not typed: no edit opens on it.
    ClickGrid(ValueCell("Font"));
    EXPECT_FALSE(static_cast<vcl::TControl*>(inspector->InplaceEdit())->Visible.get());
    EXPECT_FALSE(inspector->RowReadOnly("Font"));
    ASSERT_TRUE(inspector->SetRowText("Font.Size", "14"));
    EXPECT_EQ(list->Font->Size.get(), 14);
    ASSERT_TRUE(inspector->SetRowText("Font.Color", "clRed"));
    EXPECT_EQ(list->Font->Color.get(), TColor(clRed));

    // A set's elements are Boolean sub-rows; the set's text follows them.
    EXPECT_EQ(inspector->RowText("Anchors"), "[akLeft,akTop]");
    EXPECT_EQ(inspector->RowText("Anchors.akRight"), "False");
    ASSERT_TRUE(inspector->SetRowText("Anchors.akRight", "True"));
    EXPECT_TRUE(list->Anchors.get().Contains(vcl::akRight));
    EXPECT_EQ(inspector->RowText("Anchors"), "[akLeft,akTop,akRight]");
    EXPECT_FALSE(inspector->SetRowText("Anchors.akLeft", "maybe"));
    EXPECT_TRUE(list->Anchors.get().Contains(vcl::akLeft));
    EXPECT_EQ(modified, 3);
    // Rows stay expanded, or collapsed, across selections.
    auto* other = Add<vcl::TListBox>("ListBox2");
    inspector->SetSelection({ other });
    rows = inspector->RowNames();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Font.Size"), rows.end());
    ASSERT_TRUE(inspector->SetRowExpanded("Font", false));
    inspector->SetSelection({ list });
    rows = inspector->RowNames();
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Font.Size"), rows.end());
}

TEST_F(InspectorTest, EventsAreBoundByNameAndWrittenToTheFormFile)
{
    form->SetDesigning(true);
    auto* a = Add<TvLed>("vLed1");
    auto* b = Add<TvLed>("vLed2");
    a->SetDesigning(true);
    b->SetDesigning(true);
    NewInspector(registry);
    inspector->SetSelection({ a });
    // The Events tab, then a double click on an empty event makes the default name.
    driver->Click(host->GetHandle(), 70, 10);
    Pump();
    ASSERT_EQ(inspector->ActivePage(), 1);
    ClickGrid(ValueCell("OnClick"), true);
    EXPECT_EQ(inspector->RowText("OnClick", true), "vLed1Click");
    EXPECT_EQ(modified, 1);
    // Names must be identifiers, and fit the event's type.
    EXPECT_FALSE(inspector->SetRowText("OnDblClick", "2nd click", true));
    EXPECT_NE(inspector->LastError().find("2nd click"), std::string::npos);
    EXPECT_FALSE(inspector->SetRowText("OnMouseDown", "vLed1Click", true));
    EXPECT_EQ(inspector->RowText("OnMouseDown", true), "");
    // The other lamp offers the names already used by events of the same type.
    inspector->SetSelection({ b });
    const vcl::PropInfo& onClick = *b->ClassType().FindProperty("OnClick");
    std::vector<std::string> offered;
    registry.CreatePropertyEditor(nullptr, { b }, onClick)->GetValues([&](const std::string& v) { offered.push_back(v); });
    EXPECT_EQ(offered, (std::vector<std::string> { "vLed1Click" }));
    ASSERT_TRUE(inspector->SetRowText("OnClick", "vLed1Click", true));

    std::string text = vcl::WriteComponentToText(form);
    EXPECT_NE(text.find("object vLed1: TvLed"), std::string::npos) << text;
    size_t first = text.find("OnClick = vLed1Click");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("OnClick = vLed1Click", first + 1), std::string::npos) << text;
    // An empty text clears the binding.
    ASSERT_TRUE(inspector->SetRowText("OnClick", "", true));
    text = vcl::WriteComponentToText(form);
    EXPECT_EQ(text.find("OnClick = vLed1Click", text.find("OnClick = vLed1Click") + 1), std::string::npos) << text;
}

TEST_F(InspectorTest, AHandlerTheFormHasIsAssigned)
{
    form->SetDesigning(true);
    auto* a = Add<TvLed>("vLed1");
    a->SetDesigning(true);
    int clicks = 0;
    form->RegisterHandler("LampClick", vcl::TNotifyEvent([&](vcl::TObject*) { ++clicks; }));
    NewInspector(registry);
    inspector->SetSelection({ a });
    ASSERT_TRUE(inspector->SetRowText("OnClick", "LampClick", true));
    ASSERT_TRUE(bool(a->OnClick));
    a->OnClick(a);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(inspector->RowText("OnClick", true), "LampClick");
    EXPECT_FALSE(inspector->SetRowText("OnMouseDown", "LampClick", true)); // another type
}

TEST_F(InspectorTest, KeysMoveBetweenRowsAndTheGridScrolls)
{
    auto* list = Add<vcl::TListBox>("ListBox1");
    NewInspector(registry);
    inspector->SetSelection({ list });
    vcl::TWinControl* grid = inspector->Grid();
    const int rows = int(inspector->RowNames().size());
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
    ASSERT_TRUE(GetScrollInfo(grid->GetHandle(), SB_VERT, &si));
    const int page = grid->ClientHeight / 16;
    ASSERT_GT(rows, page);
    EXPECT_EQ(si.nMax, rows - 1);
    EXPECT_EQ(int(si.nPage), page);
    ClickGrid(POINT { 20, 8 });
    EXPECT_TRUE(grid->Focused());
    driver->PressKey(VK_END);
    Pump();
    ASSERT_TRUE(GetScrollInfo(grid->GetHandle(), SB_VERT, &si));
    EXPECT_EQ(si.nPos, rows - page);
    driver->PressKey(VK_UP);
    driver->PressKey(VK_RETURN);
    Pump();
    // The edit opens on the row before the last, near the bottom of the grid.
    vcl::TEdit* edit = inspector->InplaceEdit();
    EXPECT_TRUE(edit->Visible.get());
    EXPECT_EQ(edit->Top.get(), (page - 2) * 16 + 1);
}

TEST_F(InspectorTest, Picture)
{
    auto* gauge = Add<TvGauge>("vGauge1");
    NewInspector(registry);
    inspector->SetSelection({ gauge });
    // The font expanded (its style a set with a "+" of its own), a refused value's
    // message under the grid, and the selected row with its edit and drop-down button.
    ASSERT_TRUE(inspector->SetRowExpanded("Font", true));
    EXPECT_FALSE(inspector->SetRowText("Font.Size", "big"));
    ClickGrid(ValueCell("Font.Pitch"));
    gdi::Surface* s = vcl::RenderForm(host);
    ASSERT_NE(s, nullptr);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(
        *s, std::string(VN_GOLDEN_DIR) + "/apps/designer/propgrid.png", VN_TEST_OUT_DIR, &why))
        << why;
}

} // namespace
