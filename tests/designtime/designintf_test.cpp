// The designer's registration interfaces: the property-editor lookup rule as a table of
// cases, the component-editor lookup, the palette's refusals, and the editors of the
// common kinds working on the property table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designtime/designintf.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "testing/user_driver.h"

using namespace designtime;

namespace {

// The factory shared by the three test editor classes. The lookup tests compare only the names of
// the classes found and never create an editor, so one plain string editor serves for all of them.
std::unique_ptr<TPropertyEditor> MakeBase(IFormDesigner* d, std::vector<vcl::TObject*> c, const vcl::PropInfo& p)
{
    return std::make_unique<TStringProperty>(d, std::move(c), p);
}
// Distinct editor classes, told apart by name.
const TPropertyEditorClass kA { "A", MakeBase };
const TPropertyEditorClass kB { "B", MakeBase };
const TPropertyEditorClass kC { "C", MakeBase };

// The arguments of one RegisterPropertyEditor call. A null cls stands for any component class, and
// an empty name for every property of the type.
struct Reg {
    TPropertyType type;
    const vcl::TClass* cls;
    const char* name;
    const TPropertyEditorClass* editor;
};

// One row of the table: the registrations in the order they are made, the class and property asked
// for, and the name of the editor that must be found. The order of regs matters, since it decides
// between equally specific registrations.
struct LookupCase {
    const char* what;
    std::vector<Reg> regs;
    const vcl::TClass* queryClass;
    const char* queryProperty;
    const char* expected; // nullptr: no registered editor applies
};

// A registration must first fit by type, class and property name. Among those that fit, one that
// names the property beats an unnamed one, then the nearer component class wins, and only then the
// later registration.
TEST(PropertyEditorLookup, TheMostSpecificRegistrationWinsThenTheLater)
{
    // The cases rely on this ancestry: TLabel descends from TControl and that from TComponent,
    // while TPanel is a control but not a label. For a label, a TControl registration is therefore
    // nearer than a TComponent one.
    const vcl::TClass& component = vcl::TComponent::StaticClass();
    const vcl::TClass& control = vcl::TControl::StaticClass();
    const vcl::TClass& label = vcl::TLabel::StaticClass();
    const vcl::TClass& panel = vcl::TPanel::StaticClass();
    const TPropertyType str = TPropertyType::Named("String");
    // Named types match by their name, class types by ancestry. TForm's Icon is a TIcon, so a
    // registration for TGraphic fits it and one for TBitmap does not.
    const TPropertyType graphic = TPropertyType::Class(vcl::TGraphic::StaticClass());
    const TPropertyType bitmap = TPropertyType::Class(vcl::TBitmap::StaticClass());
    const TPropertyType font = TPropertyType::Class(vcl::TFont::StaticClass());

    const std::vector<LookupCase> cases = {
        { "a class and its descendants", { { str, &control, "Hint", &kA } }, &label, "Hint", "A" },
        { "not an unrelated class", { { str, &label, "Hint", &kA } }, &panel, "Hint", nullptr },
        { "no name is every property of the type", { { str, &label, "", &kA } }, &label, "Name", "A" },
        { "a type declared under its own name (TCaption) is not String", { { str, &label, "", &kA } }, &label,
            "Caption", nullptr },
        { "the name is compared case-insensitively", { { str, &label, "hINT", &kA } }, &label, "Hint", "A" },
        { "another type does not match", { { TPropertyType::Named("Integer"), &label, "Hint", &kA } }, &label,
            "Hint", nullptr },
        { "type names compare case-insensitively", { { TPropertyType::Named("integer"), &label, "", &kA } },
            &label, "Width", "A" },
        { "a named registration beats one for the whole type, on a nearer class and later",
            { { str, &component, "Hint", &kA }, { str, &label, "", &kB } }, &label, "Hint", "A" },
        { "the unnamed one still serves the other properties",
            { { str, &component, "Hint", &kA }, { str, &label, "", &kB } }, &label, "Name", "B" },
        { "the nearer component class wins, registered first",
            { { str, &label, "", &kA }, { str, &control, "", &kB } }, &label, "Name", "A" },
        { "the nearer component class wins, registered last",
            { { str, &control, "", &kA }, { str, &label, "", &kB } }, &label, "Name", "B" },
        { "any class (none given) is the least specific",
            { { str, &component, "", &kA }, { str, nullptr, "", &kB } }, &label, "Name", "A" },
        { "equally specific: the later registration wins",
            { { str, &control, "Hint", &kA }, { str, &control, "Hint", &kB }, { str, &control, "Hint", &kC } },
            &label, "Hint", "C" },
        { "a class type matches its descendants", { { graphic, nullptr, "", &kA } }, &vcl::TForm::StaticClass(),
            "Icon", "A" },
        { "a sibling class type does not match, its ancestor does",
            { { graphic, nullptr, "", &kB }, { bitmap, nullptr, "", &kA } }, &vcl::TForm::StaticClass(), "Icon",
            "B" },
        { "a class type does not match another class", { { font, nullptr, "", &kA } }, &vcl::TForm::StaticClass(),
            "Icon", nullptr },
    };

    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new registry for each case, so that no earlier registration can win or tie in a later
        // one.
        TDesignRegistry reg;
        for (const Reg& r : c.regs)
            reg.RegisterPropertyEditor(r.type, r.cls, r.name, *r.editor);
        // The property is often inherited: Hint is asked of TLabel but comes from an ancestor. The
        // lookup gets the queried class separately, because nearness is measured from there.
        const vcl::PropInfo* prop = c.queryClass->FindProperty(c.queryProperty);
        ASSERT_NE(prop, nullptr) << c.queryProperty;
        const TPropertyEditorClass* found = reg.FindPropertyEditor(*c.queryClass, *prop);
        if (!c.expected) {
            // The streamed name is evaluated only when the check fails, and then found is not
            // null, so the passing case does not read through a null pointer.
            EXPECT_EQ(found, nullptr) << found->name;
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found->name, c.expected);
        }
    }
}

TEST(PropertyEditorLookup, ADerivedTypeRegistrationIsPreferredToItsAncestor)
{
    // TForm.Icon is a TIcon, a TGraphic: a TIcon registration beats a TGraphic one, in
    // either order.
    const vcl::TClass& form = vcl::TForm::StaticClass();
    const vcl::PropInfo* icon = form.FindProperty("Icon");
    ASSERT_NE(icon, nullptr);
    // classType is checked before the next line calls it, as a property whose type is not a class
    // has none to give.
    ASSERT_TRUE(icon->Type().classType);
    const TPropertyType exact = TPropertyType::Class(icon->Type().classType());
    const TPropertyType graphic = TPropertyType::Class(vcl::TGraphic::StaticClass());
    // Registering the exact type first is the telling case: if the later registration simply won,
    // the TGraphic editor "B" would be found. The other order checks that the result does not
    // depend on the sequence.
    for (bool exactFirst : { true, false }) {
        TDesignRegistry reg;
        if (exactFirst) reg.RegisterPropertyEditor(exact, nullptr, "", kA);
        reg.RegisterPropertyEditor(graphic, nullptr, "", kB);
        if (!exactFirst) reg.RegisterPropertyEditor(exact, nullptr, "", kA);
        const TPropertyEditorClass* found = reg.FindPropertyEditor(form, *icon);
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->name, "A") << "exact type registered " << (exactFirst ? "first" : "last");
    }
}

// A designer that only counts its change notices, so that a test can tell one notice per edit from
// one per component, or from none after a refused value.
class Recorder : public IFormDesigner {
public:
    void Modified() override { ++modified; }
    int modified = 0;
};

// The registry is left empty, so the editors come from the kind of each property alone. Every
// editor works on two labels at once, which shows that a value reaches all selected components.
TEST(PropertyEditors, CommonKindsReadAndSetThroughThePropertyTable)
{
    // Declared first and so destroyed last, after the editors and the registry.
    user::HeadlessDriver driver;
    auto* form = new vcl::TForm(nullptr);
    auto* a = new vcl::TLabel(form);
    auto* b = new vcl::TLabel(form);
    Recorder designer;
    TDesignRegistry reg;
    const vcl::TClass& cls = a->ClassType();
    // Both labels are of the same class, so the property entry found through the first one fits
    // the second too.
    auto editorFor = [&](const char* name) {
        return reg.CreatePropertyEditor(&designer, { a, b }, *cls.FindProperty(name));
    };

    auto width = editorFor("Width");
    EXPECT_NE(dynamic_cast<TIntegerProperty*>(width.get()), nullptr);
    // The blanks around the number are ignored; both labels become 40 wide, and the designer is
    // told once, not once per label.
    width->SetValue(" 40 ");
    EXPECT_EQ(a->Width, 40);
    EXPECT_EQ(b->Width, 40);
    EXPECT_EQ(width->GetValue(), "40");
    EXPECT_TRUE(width->AllEqual());
    EXPECT_EQ(designer.modified, 1);
    EXPECT_THROW(width->SetValue("4x"), EDesignError);
    // This number is beyond the range of a 32-bit int, which ends at 2147483647. Like "4x" it must
    // be refused before anything is written: the width stays 40 and the count of notices stays 1.
    EXPECT_THROW(width->SetValue("99999999999"), EDesignError);
    EXPECT_EQ(a->Width, 40);
    EXPECT_EQ(designer.modified, 1);

    auto align = editorFor("Align");
    ASSERT_NE(dynamic_cast<TEnumProperty*>(align.get()), nullptr);
    EXPECT_TRUE(align->GetAttributes().Contains(paValueList));
    std::vector<std::string> values;
    align->GetValues([&](const std::string& v) { values.push_back(v); });
    // The names come in the order of the enumeration, and Edit below steps through them in that
    // order.
    EXPECT_EQ(values, (std::vector<std::string> { "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient" }));
    EXPECT_THROW(align->SetValue("alNowhere"), EDesignError);
    align->Edit(); // a value list steps on: alNone -> alTop
    EXPECT_EQ(align->GetValue(), "alTop");

    // A Boolean is edited as an enumeration of False and True, so Edit turns False into True by
    // the same stepping.
    auto visible = editorFor("Visible");
    ASSERT_NE(dynamic_cast<TEnumProperty*>(visible.get()), nullptr);
    visible->SetValue("False");
    EXPECT_FALSE(b->Visible);
    visible->Edit();
    EXPECT_EQ(visible->GetValue(), "True");

    auto caption = editorFor("Caption");
    ASSERT_NE(dynamic_cast<TStringProperty*>(caption.get()), nullptr);
    // Only the first label is changed, so the two captions differ and AllEqual has to say so. The
    // next edit writes one text to both, and the check reads it from the second label.
    a->Caption = std::string("one");
    EXPECT_FALSE(caption->AllEqual());
    caption->SetValueChecked("two\nlines");
    EXPECT_EQ(std::string(b->Caption), "two\nlines");

    auto font = editorFor("Font");
    ASSERT_NE(dynamic_cast<TClassProperty*>(font.get()), nullptr);
    EXPECT_EQ(font->GetValue(), "(TFont)");
    EXPECT_TRUE(font->GetAttributes().Contains(paReadOnly));
    // A font is shown by its class name and is read-only as text, so the checked setter refuses
    // whatever is typed.
    EXPECT_THROW(font->SetValueChecked("x"), EDesignError);

    // An editor needs at least one component to read its value from, so an empty selection is
    // refused.
    EXPECT_THROW(reg.CreatePropertyEditor(nullptr, {}, *cls.FindProperty("Width")), EDesignError);
    // The form owns both labels, so freeing it frees them too.
    form->Free();
}

TEST(ComponentEditorLookup, NearestRegisteredClassThenLaterRegistration)
{
    // The three classes below share this factory and differ only in their names, which are what
    // the lookups compare.
    auto make = [](vcl::TComponent* c, IFormDesigner* d) -> std::unique_ptr<TComponentEditor> {
        return std::make_unique<TComponentEditor>(c, d);
    };
    const TComponentEditorClass control { "ForControls", make };
    const TComponentEditorClass label1 { "ForLabels", make };
    const TComponentEditorClass label2 { "ForLabelsLater", make };
    TDesignRegistry reg;
    reg.RegisterComponentEditor(vcl::TLabel::StaticClass(), label1);
    // Registered after the label's editor on purpose: a label still gets "ForLabels", because the
    // nearer class counts before the later registration.
    reg.RegisterComponentEditor(vcl::TControl::StaticClass(), control);
    EXPECT_STREQ(reg.FindComponentEditor(vcl::TLabel::StaticClass())->name, "ForLabels");
    EXPECT_STREQ(reg.FindComponentEditor(vcl::TPanel::StaticClass())->name, "ForControls");
    // A timer is a component but not a control, so neither registration reaches it.
    EXPECT_EQ(reg.FindComponentEditor(vcl::TTimer::StaticClass()), nullptr);
    // The same class is registered again. Nearness is now equal, so the later one replaces the
    // earlier in the lookup.
    reg.RegisterComponentEditor(vcl::TLabel::StaticClass(), label2);
    EXPECT_STREQ(reg.FindComponentEditor(vcl::TLabel::StaticClass())->name, "ForLabelsLater");

    // Without a registration a component gets the plain editor: no verbs.
    auto* timer = new vcl::TTimer(nullptr);
    auto plain = reg.CreateComponentEditor(timer, nullptr);
    EXPECT_EQ(plain->GetVerbCount(), 0);
    // Asking for a verb that does not exist gives an empty string, and Edit must simply return,
    // even with no designer given.
    EXPECT_EQ(plain->GetVerb(0), "");
    plain->Edit();
    timer->Free();
}

TEST(Palette, PagesKeepTheirOrderAndAClassHasOnePlace)
{
    TDesignRegistry reg;
    const vcl::TClass* label = &vcl::TLabel::StaticClass();
    const vcl::TClass* panel = &vcl::TPanel::StaticClass();
    const vcl::TClass* timer = &vcl::TTimer::StaticClass();
    reg.RegisterComponents("Two", { panel });
    reg.RegisterComponents("One", { label });
    // The page "Two" exists already, so the timer joins it after the panel. Pages stand in the
    // order of their first use, which puts "Two" before "One".
    reg.RegisterComponents("Two", { timer });
    ASSERT_EQ(reg.Pages().size(), 2u);
    EXPECT_EQ(reg.Pages()[0].name, "Two");
    EXPECT_EQ(reg.Pages()[0].classes, (std::vector<const vcl::TClass*> { panel, timer }));
    // The addresses are compared, so PageOf must point into the registry's own list and not at a
    // copy.
    EXPECT_EQ(reg.PageOf(*label), &reg.Pages()[1]);

    // A class that is already placed is refused even on its own page.
    EXPECT_THROW(reg.RegisterComponents("One", { label }), EDesignError);
    // The form comes first in these lists and would be acceptable alone. If classes were added one
    // by one, it would remain on a page "Three" after the exception; the checks below show that
    // the whole list is examined first.
    EXPECT_THROW(reg.RegisterComponents("Three", { &vcl::TForm::StaticClass(), panel }), EDesignError);
    EXPECT_THROW(reg.RegisterComponents("Three", { &vcl::TForm::StaticClass(), &vcl::TForm::StaticClass() }),
        EDesignError);
    // A font is not a component and has no place on the palette.
    EXPECT_THROW(reg.RegisterComponents("Three", { &vcl::TFont::StaticClass() }), EDesignError);
    EXPECT_THROW(reg.RegisterComponents("", { &vcl::TForm::StaticClass() }), EDesignError);
    // A refused call registers nothing of its list.
    EXPECT_EQ(reg.PageOf(vcl::TForm::StaticClass()), nullptr);
    EXPECT_EQ(reg.Pages().size(), 2u);
}

// An expert that counts its own destruction in a variable of the test, which must therefore
// outlive it. This makes visible who frees an expert, and when.
class Expert : public TIExpert {
public:
    Expert(std::string id, int* freed)
        : id_(std::move(id))
        , freed_(freed)
    {
    }
    ~Expert() override { ++*freed_; }
    TExpertStyle GetStyle() const override { return esStandard; }
    std::string GetIDString() const override { return id_; }
    std::string GetName() const override { return id_; }

private:
    std::string id_;
    int* freed_;
};

TEST(Experts, TheRegistryOwnsThemAndRefusesAnIdTwice)
{
    // Declared outside the block so that it still exists when the registry's destructor frees the
    // experts.
    int freed = 0;
    {
        TDesignRegistry reg;
        reg.RegisterLibraryExpert(std::make_unique<Expert>("x.one", &freed));
        EXPECT_THROW(reg.RegisterLibraryExpert(std::make_unique<Expert>("x.one", &freed)), EDesignError);
        EXPECT_EQ(freed, 1); // the refused one
        // An empty id is refused as well, and the expert passed in is freed, which brings the
        // count to 2.
        EXPECT_THROW(reg.RegisterLibraryExpert(std::make_unique<Expert>("", &freed)), EDesignError);
        reg.RegisterLibraryExpert(std::make_unique<Expert>("x.two", &freed));
        ASSERT_EQ(reg.Experts().size(), 2u);
        EXPECT_EQ(reg.Experts()[1]->GetIDString(), "x.two");
        EXPECT_EQ(freed, 2);
    }
    // Two refused experts and the two the registry owned until the end of the block make 4.
    EXPECT_EQ(freed, 4);
}

} // namespace
