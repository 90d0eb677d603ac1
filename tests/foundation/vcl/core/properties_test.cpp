/*
 * Checks the property system below the form files: members that call setters, the PropInfo tables
 * of classes, the text form of values, events bound by name, and the conversions for colours,
 * cursors and floats. Most tests change a TSampleLamp through its members or through SetPropText
 * and then read it back by the other route. Setters of the lamp record themselves in the global
 * CallLog, so a test that checks the log clears it first. Refused property text or bindings show
 * as EPropertyError, unknown colour and cursor names as EConvertError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/vcl/core/classes.h"
#include "foundation/vcl/core/colornames.h"
#include "tests/foundation/vcl/core/sample_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

// Keeps the order of the table, which the tests compare exactly.
std::vector<std::string> Names(const TClass& cls)
{
    std::vector<std::string> r;
    for (const PropInfo* p : cls.Properties())
        r.push_back(p->Name());
    return r;
}

TEST(Properties, MembersCallTheSettersOfTheirOwnObject)
{
    TSampleLamp lamp(nullptr);
    // Entries left by earlier tests would break the exact comparison below.
    CallLog().clear();
    lamp.Blink = true;
    bool b = lamp.Blink;
    EXPECT_TRUE(b);
    // Reads through the getter and writes through the setter: 500 + 10 = 510, with one log entry.
    lamp.BlinkInterval += 10;
    EXPECT_EQ(lamp.BlinkInterval, 510);
    lamp.BlinkInterval++;
    EXPECT_EQ(int(lamp.BlinkInterval), 511);
    lamp.Caption = "Hello";
    EXPECT_EQ(lamp.Caption, "Hello");
    EXPECT_EQ(lamp.Font->Name, "Arial");
    lamp.Font->Size = 12;
    EXPECT_EQ(lamp.Font->Size, 12);
    lamp.Options = lamp.Options.get() + loGlow;
    EXPECT_TRUE(lamp.Options.get().Contains(loGlow));
    // BlinkInterval is there twice, for += and for ++. Reads leave no entry. The names start with
    // a dot because the lamp itself has no name.
    std::vector<std::string> expect = { ".Blink", ".BlinkInterval", ".BlinkInterval", ".Caption" };
    EXPECT_EQ(CallLog(), expect);

    // Each member reaches its own object, also through a base class's member.
    TSampleLamp other(nullptr);
    other.BlinkInterval = 20;
    other.Tag = 7;
    EXPECT_EQ(lamp.BlinkInterval, 511);
    EXPECT_EQ(lamp.Tag, 0);
    // Assigning one member to another passes the value through the setter of the left object; it
    // does not link the two.
    lamp.BlinkInterval = other.BlinkInterval;
    EXPECT_EQ(lamp.BlinkInterval, 20);
    EXPECT_EQ(other.Tag, 7);
    // A copy would live apart from its object, so there are none.
    static_assert(!std::is_copy_constructible_v<decltype(TSampleLamp::Blink)>);
}

TEST(Properties, TableListsInheritedFirstInDeclarationOrder)
{
    std::vector<std::string> lamp = Names(TSampleLamp::StaticClass());
    std::vector<std::string> expect
        = { "Name", "Tag", "Lit", "Blink", "BlinkInterval", "LampColor", "Options", "Flags",
              "Level", "Count16", "Serial", "Big", "Percent", "Color", "Cursor", "Accel", "Caption",
              "Value", "Font", "Buddy", "Hint", "UserName", "Version", "OnChange", "OnGetColor" };
    EXPECT_EQ(lamp, expect);
    // Republishing keeps the place and changes the default; new ones come last.
    std::vector<std::string> big = Names(TBigLamp::StaticClass());
    // TBigLamp also republishes BlinkInterval. Just one name is added, so the republished one was
    // not listed twice.
    expect.push_back("Extra");
    EXPECT_EQ(big, expect);
    // The lookup ignores case. std::get throws if the default is held as another type than a
    // 64-bit integer, so the type is checked too.
    EXPECT_EQ(std::get<std::int64_t>(
                  TBigLamp::StaticClass().FindProperty("blinkinterval")->DefaultValue()),
        250);
    // The base class keeps its own 500, so republishing in TBigLamp made a separate entry.
    EXPECT_EQ(std::get<std::int64_t>(
                  TSampleLamp::StaticClass().FindProperty("BlinkInterval")->DefaultValue()),
        500);
}

// Every registered class: create it, read each property, write the value back and
// read it again, and check the declared default against the constructed value.
TEST(Properties, EveryRegisteredClassReadsWritesAndStartsAtItsDefaults)
{
    int classes = 0;
    for (const TClass* cls : RegisteredClasses()) {
        if (!cls->CanCreate()) continue;
        SCOPED_TRACE(cls->ClassName());
        // A new owner for each class: it goes out of scope at the end of the pass and frees the
        // component made with it.
        TComponent owner(nullptr);
        TObject* obj = cls->Create(&owner);
        ++classes;
        for (const PropInfo* p : cls->Properties()) {
            SCOPED_TRACE(p->Name());
            // An event has no value to read or write back, so being unassigned at the start is all
            // that is checked.
            if (p->IsEvent()) {
                EXPECT_FALSE(p->IsAssigned(obj));
                continue;
            }
            Variant v = p->GetValue(obj);
            // Has to come before the writes below, while the object is still as constructed. A
            // mismatch would make the form writer leave out a value that a new object doesn't
            // start with.
            if (p->HasDefault()) {
                EXPECT_TRUE(v == p->DefaultValue())
                    << p->GetText(obj) << " vs " << p->ValueToText(p->DefaultValue());
            }
            // Sub-objects belong to their object, so their existence is checked and nothing is
            // assigned.
            if (p->IsSubObject()) {
                EXPECT_NE(p->GetObject(obj), nullptr);
                continue;
            }
            p->SetValue(obj, v);
            EXPECT_TRUE(p->GetValue(obj) == v);
            std::string text = p->GetText(obj);
            // The second round goes through text, which must be accepted by the same property that
            // produced it.
            p->SetText(obj, text);
            EXPECT_EQ(p->GetText(obj), text);
        }
        // Objects that are no components have no owner to free them. A component must not be
        // deleted here, as its owner does that.
        if (!dynamic_cast<TComponent*>(obj)) delete obj;
    }
    // Guards against passing with an empty or nearly empty registry.
    EXPECT_GE(classes, 6);
}

// Both lamps share an owner, so that the text "Other" for Buddy can be resolved to the second one
// by its name.
TEST(Properties, TextOfEveryKind)
{
    TComponent owner(nullptr);
    auto* lamp = new TSampleLamp(&owner);
    auto* other = new TSampleLamp(&owner);
    other->Name = "Other";
    struct Case {
        const char* prop;
        const char* in;
        const char* out;
    };
    // The output is the canonical spelling, which may differ from the input: "LCBLUE" gives lcBlue
    // and 255 gives clRed. Flags 47 is 1 + 2 + 4 + 8 + 32, so five names are listed.
    const Case cases[] = {
        { "Lit", "true", "True" },
        { "BlinkInterval", "$10", "16" },
        { "BlinkInterval", "-7", "-7" },
        { "LampColor", "LCBLUE", "lcBlue" },
        { "Options", "[loSteel, loSound]", "[loSteel,loSound]" },
        { "Options", "[]", "[]" },
        { "Flags", "47", "[loSteel,loBlink,loFrame,loShadow,loSound]" },
        { "Level", "255", "255" },
        { "Serial", "4294967295", "4294967295" },
        { "Big", "-9223372036854775808", "-9223372036854775808" },
        { "Color", "clBtnFace", "clBtnFace" },
        { "Color", "$00C0C0C1", "$00C0C0C1" },
        { "Color", "255", "clRed" },
        { "Cursor", "crHandPoint", "crHandPoint" },
        { "Cursor", "7", "7" },
        { "Accel", "#13", "\r" },
        { "Caption", "  spaced  ", "  spaced  " },
        { "Value", "0.1", "0.1" },
        { "Value", "1e300", "1E300" },
        { "Value", "-2.5E-10", "-2.5E-10" },
        { "Buddy", "Other", "Other" },
        { "Buddy", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " = " + c.in);
        SetPropText(lamp, c.prop, c.in);
        EXPECT_EQ(GetPropText(lamp, c.prop), c.out);
    }
    // The third member is unused here, as these texts must throw. Several lie just past a limit:
    // 256 for Level, 101 for Percent, and 64 for Flags, whose six elements reach no further than
    // 63.
    const Case bad[] = {
        { "Lit", "yes", nullptr },
        { "Level", "256", nullptr },
        { "Level", "-1", nullptr },
        { "Percent", "101", nullptr },
        { "LampColor", "lcPink", nullptr },
        { "Options", "[loSteel,,]", nullptr },
        { "Options", "[loNope]", nullptr },
        { "Value", "1.2.3", nullptr },
        { "Buddy", "Nobody", nullptr },
        { "Accel", "ab", nullptr },
        { "Color", "clSky", nullptr },
        { "Flags", "64", nullptr },
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(std::string(c.prop) + " = " + c.in);
        EXPECT_THROW(SetPropText(lamp, c.prop, c.in), EPropertyError);
    }
    EXPECT_THROW(GetPropText(lamp, "NoSuchProperty"), EPropertyError);
}

TEST(Properties, StoredRulesDefaultsAndPrivateInformation)
{
    TSampleLamp lamp(nullptr);
    const TClass& cls = lamp.ClassType();
    const PropInfo* hint = cls.FindProperty("Hint");
    lamp.Hint = "none";
    // The stored rule is asked about a given object: the same property is not stored while Hint is
    // "none" and is stored once it is "x".
    EXPECT_FALSE(hint->IsStored(&lamp));
    lamp.Hint = "x";
    EXPECT_TRUE(hint->IsStored(&lamp));
    EXPECT_FALSE(cls.FindProperty("Version")->IsStored(&lamp));
    EXPECT_TRUE(cls.FindProperty("UserName")->IsPrivate());
    // Affects form files, where Flags is written as a number such as 3; GetPropText still lists
    // the element names.
    EXPECT_TRUE(cls.FindProperty("Flags")->StoredAsInteger());
    // No default declared: always written. Strings and floats default to '' and 0.
    EXPECT_FALSE(cls.FindProperty("LampColor")->HasDefault());
    EXPECT_TRUE(cls.FindProperty("Caption")->IsDefault(&lamp));
    EXPECT_TRUE(cls.FindProperty("Value")->IsDefault(&lamp));
    lamp.Value = 0.5L;
    EXPECT_FALSE(cls.FindProperty("Value")->IsDefault(&lamp));
    // A discarding setter leaves the information as it is.
    lamp.Version = 99;
    EXPECT_EQ(lamp.Version, 3);
    // Percent has a declared range of 0 to 100, while the upper limits of Level and Count16 are
    // those of unsigned 8-bit and 16-bit numbers.
    const PropInfo* pct = cls.FindProperty("Percent");
    EXPECT_EQ(pct->MinValue(), 0);
    EXPECT_EQ(pct->MaxValue(), 100);
    EXPECT_EQ(cls.FindProperty("Level")->MaxValue(), 255);
    EXPECT_EQ(cls.FindProperty("Count16")->MaxValue(), 65535);
}

TEST(Properties, EventsFireOnlyWhenAssignedAndBindByName)
{
    TSampleForm form(nullptr);
    auto* lamp = new TSampleLamp(&form);
    lamp->Lit = true; // nothing assigned: nothing happens
    // Takes the event's name, the handler's name and the object that has the handler. Binding by
    // name is what lets EventHandlerName give the name back later.
    lamp->BindEvent("OnChange", "LampChange", &form);
    lamp->Lit = false;
    // The first change of Lit came before the binding, so just the second one is counted.
    EXPECT_EQ(form.changeCalls, 1);
    const PropInfo& ev = GetPropInfo(lamp, "OnChange");
    EXPECT_EQ(lamp->EventHandlerName(ev), "LampChange");
    EXPECT_EQ(ev.GetText(lamp), "LampChange");
    // Replaced in code by another handler: the name no longer describes it.
    lamp->OnChange = [](TObject*) {};
    EXPECT_EQ(lamp->EventHandlerName(ev), "");
    // LampChange does not take the colour argument that OnGetColor passes, so the binding is
    // refused instead of failing when the event fires.
    EXPECT_THROW(lamp->BindEvent("OnGetColor", "LampChange", &form), EPropertyError); // wrong type
    EXPECT_THROW(lamp->BindEvent("OnChange", "Nothing", &form), EPropertyError);
    EXPECT_THROW(lamp->BindEvent("OnNothing", "LampChange", &form), EPropertyError);
    lamp->BindEvent("OnGetColor", "LampColor", &form);
    std::int32_t color = 0;
    lamp->OnGetColor(lamp, color);
    EXPECT_EQ(color, 0x123456);
}

TEST(Names, ColoursAndCursors)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The lowest byte is red, so 0x0000FF is clRed. A value without a name is printed as $ and
    // eight hex digits, with leading zeros.
    const Case colors[] = { { 0x0000FF, "clRed" }, { 0xC0C0C0, "clSilver" },
        { 0x8000000F, "clBtnFace" }, { 0x80000018, "clInfoBk" }, { 0x1FFFFFFF, "clNone" },
        { 0x123456, "$00123456" }, { 0x02FF0000, "$02FF0000" } };
    for (const Case& c : colors) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToString(c.value), c.text);
        // 0x8000000F is positive in the 64-bit table but negative as a 32-bit colour, so both
        // sides are compared as unsigned 32-bit numbers.
        EXPECT_EQ(std::uint32_t(StringToColor(c.text)), std::uint32_t(c.value));
    }
    EXPECT_EQ(ColorToString(std::int32_t(0x80000010)), "clBtnShadow"); // the signed form too
    EXPECT_EQ(StringToColor("clbtnface"), std::int32_t(0x8000000F));
    std::int32_t c32 = 0;
    EXPECT_TRUE(IdentToColor("clInfoBk", c32));
    EXPECT_EQ(c32, std::int32_t(0x80000018));
    std::string ident;
    // Reports a missing name by returning false, where ColorToString falls back to hex digits.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    EXPECT_THROW(StringToColor("clNothing"), EConvertError);
    EXPECT_EQ(CursorToString(crDrag), "crDrag");
    EXPECT_EQ(CursorToString(-12), "crDrag");
    EXPECT_EQ(StringToCursor("crHourGlass"), crHourGlass);
    // A cursor number without a name is printed in decimal, unlike a colour.
    EXPECT_EQ(CursorToString(3), "3");
    EXPECT_THROW(StringToCursor("crNothing"), EConvertError);
}

TEST(Properties, FloatTextReadsBackExactly)
{
    // The two extreme values lie far outside the range of double, so a conversion that passes
    // through double would lose them.
    const long double values[] = { 0.1L, 1.0L / 3, 3.14159265358979323846L, -1e-4930L,
        1.18973149535723176502e+4932L, 123456789012345678.0L, 0.0L, -0.0L };
    for (long double v : values) {
        long double back = 0;
        std::string t = FloatToText(v);
        ASSERT_TRUE(TextToFloat(t, back)) << t;
        // Exact equality on purpose: the text must carry enough digits to restore the same value.
        // -0.0 equals 0.0, so its sign is not checked.
        EXPECT_EQ(back, v) << t;
    }
    long double nan = 0;
    // Kept out of the loop because NaN would fail the equality test there even when read back
    // correctly.
    EXPECT_TRUE(TextToFloat(FloatToText(NAN), nan));
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(FloatToText(-INFINITY), "-INF");
}

} // namespace
