// The package's registration: palette pages and their order, one component editor per
// component with its verbs and help contexts, the property editors (the hint editor on
// every component's Hint, the read-only calculator values, the dialog editors), and
// the designer commands with the menu item they place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "designtime/editors.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

using namespace designtime;

namespace {

// The pages as the package must show them.
const std::vector<std::pair<std::string, std::vector<std::string>>> kPages = {
    { "VelmontSoft",
        { "TvTabListbox", "TvBitmap", "TvAnimated", "TvBackground", "TvBlendPaint", "TvNWBlendPaint", "TvTileMap",
            "TvNWTileMap", "TvLed", "TvSegment", "TvSegmentLabel", "TvSegmentClock", "TvnPeakOmeter",
            "TvnDotSegment", "TvnDotLabel", "TvnDotClock", "TvnRunningDot", "TvGauge", "TvFrame", "TvDivider",
            "TvMovePanel", "TvScope", "TvVerSplit", "TvHorSplit", "TvPanelMeter" } },
    { "VelmontSoft II",
        { "TvCalc", "TvMinMax", "TvHint", "TvShowApp", "TvSplashForm", "TvTitleBar", "TvCompCanvas", "TvnTimer",
            "TvnMMTimer", "TvnRunProg", "TvTrayIcon" } },
    { "VelmontSoft III",
        { "TvBigLabel", "Tv3DLabel", "TvAngleLabel", "TvShapeBtn", "TvColorBtn", "TvGradBtn", "TvBitColBtn",
            "TvIconColBtn", "TvMouseSpot", "TvKnob", "TvDblKnob", "TvTripKnob", "TvSlideBar", "TvNWColorBtn",
            "TvNWBitColBtn", "TvNWIconColBtn", "TvnLightOnOff", "TvnPushOnOff", "TvnDblOnOff", "TvnSingleOnOff",
            "TvnSlideOnOff", "TvnURLLabel" } },
    { "VelmontSoft IIII",
        { "TvnSpinBtn", "TvnCenterSpinBtn", "TvnHairLine", "TvnArrowHead", "TvnCreditScroll", "TvnAnalogClock",
            "TvnDinMeter", "TvnSpectrum", "TvnColorComboBox", "TvnFontComboBox" } },
};

// Flattens kPages page by page, so the result is in palette order: 25 + 11 + 22 + 10 = 68 names.
// That order matters, because the report's missing classes are compared with a list built by
// walking this one.
std::vector<std::string> AllComponents()
{
    std::vector<std::string> all;
    for (const auto& [page, classes] : kPages)
        all.insert(all.end(), classes.begin(), classes.end());
    return all;
}

// Records the help requests instead of opening the help set.
class HelpRecorder {
public:
    HelpRecorder()
    {
        // The lambda holds this, so the recorder must stay at its address for as long as the
        // handler is installed. Every help request made in that time lands in requests, in call
        // order.
        SetHelpHandler([this](const HelpRequest& r) { requests.push_back(r); });
    }
    // An empty handler takes the place of the lambda before the recorder's memory goes. It also
    // leaves later tests without a help handler, which the test of help without a help set depends
    // on.
    ~HelpRecorder() { SetHelpHandler({}); }
    std::vector<HelpRequest> requests;
};

class RegisterTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one starts with an empty registry and
    // registers the package exactly once. Registering twice into the same registry throws.
    void SetUp() override { report = Register(reg); }
    // Throws instead of returning null, since it hands out a reference and gtest's ASSERT macros
    // cannot be used in a function that returns a value. The exception ends the test with the name
    // of the absent class.
    const vcl::TClass& Class(const char* name)
    {
        const vcl::TClass* c = vcl::GetClass(name);
        if (!c) throw std::runtime_error(std::string(name) + " is not built");
        return *c;
    }
    // Turns a null lookup result into "none", so that tables of expectations can state "no special
    // editor" as plain text. A property that does not exist throws instead; a caller that allows
    // for one must look it up first.
    const char* EditorName(const char* cls, const char* prop)
    {
        const vcl::PropInfo* p = Class(cls).FindProperty(prop);
        if (!p) throw std::runtime_error(std::string(cls) + " has no " + prop);
        const TPropertyEditorClass* e = reg.FindPropertyEditor(Class(cls), *p);
        return e ? e->name : "none";
    }

    // Members are destroyed in reverse order, so the registry and everything it holds go before
    // the user driver does.
    user::HeadlessDriver driver;
    TDesignRegistry reg;
    TRegisterReport report;
};

TEST_F(RegisterTest, EveryComponentIsOnItsPageInOrderOnce)
{
    const std::vector<std::string> all = AllComponents();
    // The two checks pin the table itself: 68 names and no duplicate. The sums in the other tests
    // use 68 as a constant, so adding a component means changing kPages and each of those numbers.
    ASSERT_EQ(all.size(), 68u);
    ASSERT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 68u);

    // What the report names is exactly what the class registry lacks.
    std::vector<std::string> lacking;
    // Collected in palette order, and the vectors are compared element by element, so the report
    // must list its missing classes in that order too.
    for (const std::string& n : all)
        if (!vcl::GetClass(n)) lacking.push_back(n);
    EXPECT_EQ(report.missingClasses, lacking);

    // A fatal check, because the loop below indexes reg.Pages() with the positions of kPages.
    ASSERT_EQ(reg.Pages().size(), kPages.size());
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        const TPalettePage& page = reg.Pages()[i];
        EXPECT_EQ(page.name, kPages[i].first);
        std::vector<std::string> expected, shown;
        // A class that is not built drops out of the expected list as well, so the page must show
        // the remaining ones in unchanged order and without a gap.
        for (const std::string& n : kPages[i].second)
            if (vcl::GetClass(n)) expected.push_back(n);
        for (const vcl::TClass* c : page.classes)
            shown.push_back(c->ClassName());
        EXPECT_EQ(shown, expected) << page.name;
    }
    // These two names are fixed and not filtered by what is built, so they also demand that the
    // last component of the second and of the third page is present.
    EXPECT_EQ(reg.Pages()[1].classes.back()->ClassName(), "TvTrayIcon");
    EXPECT_EQ(reg.Pages()[2].classes.back()->ClassName(), "TvnURLLabel");
}

TEST_F(RegisterTest, AMissingClassIsReportedAndTheRestRegistered)
{
    // The report holds each missing name once, although the palette and the component
    // editors both name it.
    std::set<std::string> once(report.missingClasses.begin(), report.missingClasses.end());
    EXPECT_EQ(once.size(), report.missingClasses.size());
    for (const std::string& n : report.missingClasses)
        EXPECT_EQ(vcl::GetClass(n), nullptr) << n;
    std::size_t placed = 0;
    for (const TPalettePage& p : reg.Pages())
        placed += p.classes.size();
    // Every name must end up either placed or reported, never both or neither: with 2 classes
    // missing, 66 must be on the pages. The component editors have to add up in the same way.
    EXPECT_EQ(placed + report.missingClasses.size(), 68u);
    EXPECT_EQ(reg.ComponentEditors().size() + report.missingClasses.size(), 68u);

    // Registration happens once: a second Register finds the components placed and
    // changes nothing.
    const std::size_t editors = reg.PropertyEditors().size();
    // The counts are compared after the throw, so a second call must fail before it adds a
    // property editor or an expert; otherwise the registry would be left with doubled entries.
    EXPECT_THROW(Register(reg), EDesignError);
    EXPECT_EQ(reg.PropertyEditors().size(), editors);
    EXPECT_EQ(reg.Experts().size(), 4u);
}

TEST(RegisterMissing, AClassNotInTheRegistryIsReportedNotRegistered)
{
    // The registry lacks the LED for this test; everything else stays.
    const vcl::TClass& led = vcl::FindClass("TvLed");
    // The class registry is shared by the whole process, so this removal would be seen by later
    // tests. The reference stays usable meanwhile, because it is the class object that is needed
    // and not its entry.
    vcl::UnRegisterClass(led);
    TDesignRegistry reg;
    TRegisterReport report;
    // Catching here matters for the next line: an exception that escaped would skip putting the
    // class back. For the same reason no fatal assertion stands between the removal and the return
    // of the class.
    EXPECT_NO_THROW(report = Register(reg));
    vcl::RegisterClass(led);
    EXPECT_NE(std::find(report.missingClasses.begin(), report.missingClasses.end(), "TvLed"),
        report.missingClasses.end());
    EXPECT_EQ(reg.PageOf(led), nullptr);
    EXPECT_EQ(reg.FindComponentEditor(led), nullptr);
    const std::vector<const vcl::TClass*>& first = reg.Pages()[0].classes;
    // On the first page the order is TvNWTileMap, TvLed, TvSegment. With the LED left out, the
    // element just before TvSegment must therefore be TvNWTileMap; the fatal check keeps the
    // iterator from being dereferenced at the end.
    auto segment = std::find(first.begin(), first.end(), vcl::GetClass("TvSegment"));
    ASSERT_NE(segment, first.end());
    EXPECT_EQ((*(segment - 1))->ClassName(), "TvNWTileMap") << "the LED's neighbours close up";
    EXPECT_EQ(reg.Experts().size(), 4u);
}

TEST_F(RegisterTest, EveryComponentHasAnEditorOfItsOwn)
{
    // The package's own table is counted here, not the registry, so the number is 68 even when
    // some classes are not built and the loop below skips them.
    ASSERT_EQ(PackageComponentEditors().size(), 68u);
    std::set<std::string> editorNames;
    for (const std::string& n : AllComponents()) {
        const vcl::TClass* cls = vcl::GetClass(n);
        if (!cls) continue;
        SCOPED_TRACE(n);
        const TComponentEditorClass* e = reg.FindComponentEditor(*cls);
        ASSERT_NE(e, nullptr);
        // Registered for this very class, not inherited from an ancestor's.
        EXPECT_TRUE(std::any_of(reg.ComponentEditors().begin(), reg.ComponentEditors().end(),
            [&](const TComponentEditorRegistration& r) { return r.componentClass == cls && r.editor == e; }));
        // The rule is class name plus "Edit", so TvLed gives TvLedEdit. Two names depart from it:
        // TvHint has the shorter TvHintEd, and the editor of TvBackground is spelled with a
        // capital G.
        std::string expected = n + "Edit";
        if (n == "TvHint") expected = "TvHintEd";
        if (n == "TvBackground") expected = "TvBackGroundEdit";
        EXPECT_EQ(e->name, expected);
        editorNames.insert(e->name);
    }
    // Equal numbers mean that no two components share an editor name and that nothing is
    // registered beyond the components visited above.
    EXPECT_EQ(editorNames.size(), reg.ComponentEditors().size());
}

TEST_F(RegisterTest, ComponentEditorVerbsAskForTheirHelpContext)
{
    const struct {
        const char* component;
        int context;
    } cases[] = { { "TvCalc", 26 }, { "TvnURLLabel", 51 }, { "TvHint", 21 }, { "TvTrayIcon", 37 } };
    auto* form = new vcl::TForm(nullptr);
    HelpRecorder help;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        auto* comp = dynamic_cast<vcl::TComponent*>(Class(c.component).Create(form));
        ASSERT_NE(comp, nullptr);
        // No designer is passed: the verbs have to work from the component alone.
        auto editor = reg.CreateComponentEditor(comp, nullptr);
        ASSERT_EQ(editor->GetVerbCount(), 3);
        EXPECT_EQ(editor->GetVerb(0), "Help for component");
        EXPECT_EQ(editor->GetVerb(1), "Help for VelmontSoft");
        EXPECT_EQ(editor->GetVerb(2), "About VelmontSoft...");
        // Index 3 is one past the last verb and must give an empty text instead of an error.
        EXPECT_EQ(editor->GetVerb(3), "");

        // One recorder serves all rows, so it is emptied here; otherwise the indices below would
        // point at the requests of the first component.
        help.requests.clear();
        editor->ExecuteVerb(0);
        editor->ExecuteVerb(1);
        editor->ExecuteVerb(3); // outside the verbs: nothing
        editor->ExecuteVerb(-1);
        editor->Edit(); // the first verb
        // Five calls leave three requests: verb 0, verb 1 and Edit. The indices 3 and -1 must add
        // none, so the request at index 2 is the one from Edit and carries the same context as the
        // first.
        ASSERT_EQ(help.requests.size(), 3u);
        EXPECT_EQ(help.requests[0].command, HelpCommand::Context);
        EXPECT_EQ(help.requests[0].context, c.context);
        EXPECT_EQ(help.requests[0].helpFile, kHelpFile);
        EXPECT_EQ(help.requests[1].command, HelpCommand::Contents);
        EXPECT_EQ(help.requests[2].context, c.context);
        comp->Free();
    }
    form->Free();
}

TEST_F(RegisterTest, HelpWithoutAHelpSetIsAClearError)
{
    auto* calc = dynamic_cast<vcl::TComponent*>(Class("TvCalc").Create(nullptr));
    // No HelpRecorder is created in this test, so the request meets no handler and has to surface
    // as an EDesignError rather than vanish.
    auto editor = reg.CreateComponentEditor(calc, nullptr);
    try {
        editor->ExecuteVerb(0);
        // Reached when the verb returns normally. An exception of another type is not caught below
        // and fails the test through gtest.
        ADD_FAILURE() << "no error";
    } catch (const EDesignError& e) {
        EXPECT_NE(std::string(e.what()).find("not available yet"), std::string::npos) << e.what();
    }
    calc->Free();
}

TEST_F(RegisterTest, TheHintEditorServesTheHintOfEveryComponent)
{
    int classes = 0;
    bool framework = false;
    // Walks all registered classes instead of the package's list, so the editor must also be found
    // for framework classes that the package did not define.
    for (const vcl::TClass* cls : vcl::RegisteredClasses()) {
        const vcl::PropInfo* hint = cls->FindProperty("Hint");
        // Classes that are no components, have no Hint, or have a Hint of another kind than string
        // are passed over; the editor is expected for string hints of components.
        if (!cls->InheritsFrom<vcl::TComponent>() || !hint || hint->Kind() != vcl::TypeKind::String) continue;
        const TPropertyEditorClass* e = reg.FindPropertyEditor(*cls, *hint);
        ASSERT_NE(e, nullptr) << cls->ClassName();
        EXPECT_STREQ(e->name, "TvHintEditor") << cls->ClassName();
        ++classes;
        framework = framework || cls == &vcl::TLabel::StaticClass();
    }
    EXPECT_TRUE(framework) << "the framework's own label has a Hint";
    // Guards against a loop that passes because it skipped nearly everything: the checks inside
    // prove nothing when no class gets that far.
    EXPECT_GT(classes, 40);
    // Only the Hint: another string property keeps the ordinary editor.
    EXPECT_STREQ(EditorName("TLabel", "Name"), "none");

    // On a label of a form: a dialog editor whose text still reads and sets directly.
    auto* form = new vcl::TForm(nullptr);
    // The form owns the label, so freeing the form at the end frees both.
    auto* label = new vcl::TLabel(form);
    label->Hint = std::string("old");
    auto editor = reg.CreatePropertyEditor(nullptr, { label }, *label->ClassType().FindProperty("Hint"));
    EXPECT_EQ(editor->GetAttributes(), TPropertyAttributes { paDialog });
    EXPECT_EQ(editor->GetValue(), "old");
    // The line break is part of the test: a hint of several lines must reach the property
    // unchanged through the text path, without the dialog.
    editor->SetValueChecked("two\nlines");
    EXPECT_EQ(std::string(label->Hint), "two\nlines");
    form->Free();
}

TEST_F(RegisterTest, TheCalculatorsComputedValuesAreReadOnly)
{
    const char* readOnly[]
        = { "Number", "RegisterA", "RegisterB", "RegisterC", "RegisterD", "NumberNum", "CalcResult", "WhereIsLastError" };
    auto* calc = Class("TvCalc").Create(nullptr);
    for (const char* name : readOnly) {
        SCOPED_TRACE(name);
        auto editor = reg.CreatePropertyEditor(nullptr, { calc }, *calc->ClassType().FindProperty(name));
        EXPECT_TRUE(editor->GetAttributes().Contains(paReadOnly));
        // Taken before the attempt, so that the last check shows the refused write left the value
        // alone and did not merely throw after changing it.
        const std::string before = editor->GetValue();
        EXPECT_THROW(editor->SetValueChecked("1"), EDesignError);
        EXPECT_EQ(editor->GetValue(), before);
    }
    // The read-only editor depends on the property's type: float, enumeration and integer
    // properties each get their own class, so one shared editor would not pass.
    EXPECT_STREQ(EditorName("TvCalc", "NumberNum"), "TvFloatPropertyReadOnly");
    EXPECT_STREQ(EditorName("TvCalc", "CalcResult"), "TvEnumPropertyReadOnly");
    EXPECT_STREQ(EditorName("TvCalc", "WhereIsLastError"), "TvIntegerPropertyReadOnly");
    // The registers past D and the other strings keep the ordinary editors.
    for (const char* name : { "RegisterF", "RegisterJ", "CalcLine", "RegisterANum" }) {
        EXPECT_STREQ(EditorName("TvCalc", name), "none") << name;
        auto editor = reg.CreatePropertyEditor(nullptr, { calc }, *calc->ClassType().FindProperty(name));
        EXPECT_FALSE(editor->GetAttributes().Contains(paReadOnly)) << name;
    }
    calc->Free();
}

TEST_F(RegisterTest, DialogEditorsSitOnTheirProperties)
{
    const struct {
        const char* cls;
        const char* prop;
        const char* editor;
    } cases[] = {
        { "TvShapeBtn", "Shape", "TvShapeBtnEditor" },
        { "TvAngleLabel", "Angle", "TvAngleEditor" },
        { "TvGauge", "CaptionStyle", "TvGaugeEditor" },
        { "TvBitmap", "BitMap", "TvBitmapEditor" },
        { "TvBackground", "BitMap", "TvBitmapEditor" },
        { "TvTileMap", "Bitmap", "TvBitmapEditor" },
        { "TvNWTileMap", "Bitmap", "TvBitmapEditor" },
        { "TvBitColBtn", "Glyph", "TvBitmapEditor" },
        { "TvNWBitColBtn", "Glyph", "TvBitmapEditor" },
        { "TvGauge", "Glyph", "TvBitmapEditor" },
        { "TvSplashForm", "BitMap", "TvBitmapEditor" },
        { "TvnAnalogClock", "FaceBitmap", "TvBitmapEditor" },
        { "TvnDinMeter", "FaceBitmap", "TvBitmapEditor" },
        // Bitmaps of other components keep the ordinary editor.
        { "TvIconColBtn", "Glyph", "none" },
        { "TvNWIconColBtn", "Glyph", "none" },
    };
    auto* form = new vcl::TForm(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.prop);
        // Looked up here first because EditorName throws on a missing property. A row may name a
        // property that does not exist only if it expects "none".
        const vcl::PropInfo* p = Class(c.cls).FindProperty(c.prop);
        if (!p) {
            EXPECT_STREQ(c.editor, "none") << "no such property";
            continue;
        }
        EXPECT_STREQ(EditorName(c.cls, c.prop), c.editor);
        // Rows expecting "none" end here, since the dialog attribute checked below belongs to the
        // package's own editors.
        if (std::string(c.editor) == "none") continue;
        // The form is the owner, so the objects of all rows stay alive until form->Free() and are
        // not freed one by one.
        vcl::TObject* obj = Class(c.cls).Create(form);
        auto editor = reg.CreatePropertyEditor(nullptr, { obj }, *p);
        EXPECT_EQ(editor->GetAttributes(), TPropertyAttributes { paDialog });
    }
    form->Free();
}

TEST(AboutBox, NoTitleBarAndItsOkButtonEndsIt)
{
    user::HeadlessDriver driver;
    vcl::TForm* box = CreateAboutBox();
    const LONG style = GetWindowLong(box->Handle, GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Masking with both and comparing
    // with WS_DLGFRAME alone proves in one step that the first is cleared and the second still
    // set.
    EXPECT_EQ(DWORD(style) & WS_CAPTION, WS_DLGFRAME) << "the caption's border bit is gone, the frame kept";
    EXPECT_NE(DWORD(style) & DS_MODALFRAME, 0u);
    EXPECT_EQ(box->Width, 340);
    // The box is shorter by exactly the height of the title bar it lacks: with a caption of 19
    // pixels it would be 131 high.
    EXPECT_EQ(box->Height, 150 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(std::string(box->Caption), "About \"VelmontSoft\"");
    vcl::TControl* ok = nullptr;
    for (int i = 0; i < box->ComponentCount; ++i)
        if (std::string(box->Components[i]->ClassName()) == "TvColorBtn") ok = dynamic_cast<vcl::TControl*>(box->Components[i]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(vcl::GetPropText(ok, "Caption"), "&OK");
    // The property text is the number, and 1 is the value of mrOk, which ShowModal is expected to
    // return further down.
    EXPECT_EQ(vcl::GetPropText(ok, "ModalResult"), "1");
    // Centred with integer division, so an odd remainder is rounded down: a button 75 wide would
    // stand at 265 / 2 = 132.
    EXPECT_EQ(ok->Left, (340 - ok->Width) / 2);
    vcl::TWinControl* panel = ok->Parent;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ok->Top, (panel->Height - ok->Height) / 2);
    EXPECT_GT(panel->Top, 0) << "the two labels sit above the panel";

    // A click on the button ends the box with mrOk.
    auto* okWin = dynamic_cast<vcl::TWinControl*>(ok);
    ASSERT_NE(okWin, nullptr);
    // ShowModal does not return until the box ends, so the click must come from a handler that
    // runs inside it. It is set beforehand and uses locals that outlive the call.
    box->OnActivate = [&](vcl::TObject*) { driver.Click(okWin->Handle, 10, 10); };
    EXPECT_EQ(box->ShowModal(), vcl::mrOk);
    box->Free();

    // The component editors' third verb shows it modally: the test clicks the OK
    // button of the box once the loop is idle.
    int shown = 0;
    // ExecuteVerb(2) blocks in the modal loop and the test has no pointer to the box it creates.
    // The idle handler therefore finds the box as the active form, by its caption, and leaves any
    // other form alone.
    vcl::Application->OnIdle = [&](vcl::TObject*, bool& done) {
        vcl::TCustomForm* active = vcl::Screen->GetActiveForm();
        if (!active || vcl::GetPropText(active, "Caption") != "About \"VelmontSoft\"") return;
        for (int i = 0; i < active->ComponentCount; ++i)
            if (auto* b = dynamic_cast<vcl::TWinControl*>(active->Components[i]); b && b->ClassName() == "TvColorBtn") {
                ++shown;
                driver.Click(b->Handle, 10, 10);
            }
        done = true;
    };
    auto* led = vcl::FindClass("TvLed").Create(nullptr);
    TDesignRegistry reg;
    Register(reg);
    auto editor = reg.CreateComponentEditor(dynamic_cast<vcl::TComponent*>(led), nullptr);
    editor->ExecuteVerb(2);
    // The handler holds references to locals of this test, so it must be removed before they go
    // out of scope.
    vcl::Application->OnIdle = nullptr;
    // At least one and not exactly one, because the loop may become idle again before the box has
    // closed, and each such pass counts another click.
    EXPECT_GE(shown, 1);
    led->Free();
}

// A designer's main menu with the item the search-path command is placed above.
class ToolServicesFake : public TIToolServices {
public:
    ToolServicesFake()
        : menu(new vcl::TPopupMenu(nullptr))
    {
        auto* component = new vcl::TMenuItem(nullptr);
        component->SetCaption("&Component");
        menu->GetItems()->Add(component);
        for (const char* name : { "ComponentInstallItem", "ComponentNewItem", "ComponentPaletteItem" }) {
            auto* item = new vcl::TMenuItem(nullptr);
            item->SetName(name);
            item->SetCaption(name);
            component->Add(item);
        }
        // Announced last, when the menu is complete: an expert that is registered from now on
        // finds all three items in place.
        SetToolServices(this);
    }
    // Withdrawn before the menu is freed, so that nobody can fetch a freed menu through the
    // services. Tests that expect no menu also rely on this reset.
    ~ToolServicesFake() override
    {
        SetToolServices(nullptr);
        vcl::Free(menu);
    }
    vcl::TMenu* GetMainMenu() override { return menu; }
    std::string GetBaseRegistryKey() override { return "Software\\Velmont\\Designer"; }
    // Reads the children of the first top-level item at the time of the call, so comparing two
    // calls shows what an expert added or removed.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> n;
        vcl::TMenuItem* c = menu->GetItems()->GetItem(0);
        for (int i = 0; i < c->GetCount(); ++i)
            n.push_back(c->GetItem(i)->GetName());
        return n;
    }
    vcl::TMenu* menu;
};

TEST(RegisterExperts, FourExpertsLastInOrderWithTheirTexts)
{
    user::HeadlessDriver driver;
    TDesignRegistry reg;
    Register(reg);
    ASSERT_EQ(reg.Experts().size(), 4u);
    // The order of the experts is part of what is tested, as the line must come directly before
    // the two entries it separates from the rest. The references stay valid while the registry
    // keeps its experts.
    const TIExpert& search = *reg.Experts()[0];
    const TIExpert& line = *reg.Experts()[1];
    const TIExpert& faq = *reg.Experts()[2];
    const TIExpert& help = *reg.Experts()[3];
    EXPECT_EQ(search.GetIDString(), "VelmontSoft.PathExtenderExpert.ver101");
    EXPECT_EQ(search.GetStyle(), esAddIn);
    EXPECT_EQ(search.GetName(), "VelmontSoft Library-Search-Path-Extender");
    EXPECT_EQ(search.GetComment(), "Extend the Library-Search-Path");
    // An add-in has no menu text of its own here; it places its item itself, unlike the three
    // standard experts below.
    EXPECT_EQ(search.GetMenuText(), "");
    EXPECT_TRUE(search.GetState().Empty());
    EXPECT_EQ(line.GetIDString(), "VelmontSoft.LineExtenderExpert.ver150");
    EXPECT_EQ(line.GetMenuText(), "-");
    EXPECT_EQ(faq.GetIDString(), "VelmontSoft.FaqExtenderExpert.ver150");
    EXPECT_EQ(faq.GetName(), "VelmontSoft FAQ");
    EXPECT_EQ(faq.GetMenuText(), "FA&Q for VelmontSoft ...");
    EXPECT_EQ(help.GetIDString(), "VelmontSoft.HelpExtenderExpert.ver105");
    EXPECT_EQ(help.GetName(), "VelmontSoft Help-Extender");
    EXPECT_EQ(help.GetComment(), "Extend the Help");
    for (const TIExpert* e : { &line, &faq, &help }) {
        EXPECT_EQ(e->GetStyle(), esStandard);
        EXPECT_EQ(e->GetState(), TExpertState { esEnabled });
        EXPECT_EQ(e->GetGlyph(), nullptr);
        EXPECT_EQ(e->GetPage(), "");
    }

    HelpRecorder recorder;
    reg.Experts()[2]->Execute();
    reg.Experts()[3]->Execute();
    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[0].command, HelpCommand::Keyword);
    EXPECT_EQ(recorder.requests[0].keyword, "FAQ");
    EXPECT_EQ(recorder.requests[1].command, HelpCommand::Contents);
}

TEST(RegisterExperts, TheSearchPathItemGoesAboveComponentNewItemAndLeavesWithTheExpert)
{
    user::HeadlessDriver driver;
    // Must exist before Register, because the expert looks for the menu when it is registered. The
    // inner block then ends the registry first, so the expert removes its items from a menu that
    // is still alive.
    ToolServicesFake services;
    {
        TDesignRegistry reg;
        Register(reg);
        EXPECT_EQ(services.Names(),
            (std::vector<std::string> { "ComponentInstallItem", "VelmontSoftPathExtender", "VelmontSoft_streg1",
                "ComponentNewItem", "ComponentPaletteItem" }));
        vcl::TMenuItem* item = services.menu->FindItemByShortCut(vcl::ShortCut('Z', { vcl::ssCtrl, vcl::ssAlt }));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetName(), "VelmontSoftPathExtender");
        EXPECT_EQ(item->GetCaption(), "&VelmontSoft Library-Search-Path-Extender ...");
        EXPECT_TRUE(item->GetEnabled());
        EXPECT_TRUE(item->GetVisible());
        // The item sits at index 1 and the line at index 2, directly above ComponentNewItem.
        EXPECT_TRUE(item->GetParent()->GetItem(2)->IsLine());
    }
    // The expert took both items with it.
    EXPECT_EQ(services.Names(),
        (std::vector<std::string> { "ComponentInstallItem", "ComponentNewItem", "ComponentPaletteItem" }));
}

TEST(RegisterExperts, AMenuFreedFirstLeavesTheExpertNothingToFree)
{
    user::HeadlessDriver driver;
    // Declared outside the block so that it outlives the services: here the menu and its items go
    // first and the expert is left behind, the reverse of the test above.
    TDesignRegistry reg;
    {
        ToolServicesFake services;
        Register(reg);
        auto* search = dynamic_cast<const TvSearchExpert*>(reg.Experts()[0].get());
        ASSERT_NE(search, nullptr);
        EXPECT_NE(search->MenuItem(), nullptr);
    }
    auto* search = dynamic_cast<const TvSearchExpert*>(reg.Experts()[0].get());
    // The expert must have noticed that its items were freed with the menu. A pointer still set
    // here would be freed a second time when the registry is cleared.
    EXPECT_EQ(search->MenuItem(), nullptr);
    EXPECT_EQ(search->Separator(), nullptr);
    reg.Clear(); // frees the expert: nothing freed twice (the sanitizer build checks)
    EXPECT_TRUE(reg.Experts().empty());
}

TEST(RegisterExperts, WithoutAMenuTheExpertPlacesNothing)
{
    user::HeadlessDriver driver;
    TDesignRegistry reg;
    // No tool services are set in this test, so registration has to succeed without a main menu.
    Register(reg);
    auto* search = dynamic_cast<const TvSearchExpert*>(reg.Experts()[0].get());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->MenuItem(), nullptr);
}

} // namespace
