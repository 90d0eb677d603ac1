/*
 * Checks the text form of component trees at two levels. At the object level ReadComponentFromText
 * or ReadRootFromText builds live sample objects, whose state is inspected and which
 * WriteComponentToText turns back into text. At the text level ParseFormText gives a FormObject
 * tree that PrintFormText prints, with no registered classes needed. The recursive comparers
 * ExpectSameObjects and ExpectSameTree check that a second cycle loses nothing. The object tests
 * share the global CallLog, which has to be cleared before it is checked, and the
 * TSampleLamp::live count. A root returned by a read belongs to the test, which frees it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "tests/foundation/vcl/core/sample_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

// A file that can't be opened gives an empty string rather than an error, so the caller has to
// check for that before it parses.
std::string ReadFile(const std::string& name)
{
    // Binary mode keeps line endings as they are on disk; the byte-for-byte comparison would
    // otherwise depend on the platform.
    std::ifstream in(std::string(VN_TEST_DATA_DIR) + "/forms/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares two objects property by property (through sub-objects and collections)
// and two components' owned components, without the writer.
void ExpectSameObjects(TObject* a, TObject* b, const std::string& path)
{
    // Equal classes are what lets one property table, taken from a, be used on both objects below.
    // A failed ASSERT leaves just this call, so a caller further up the recursion goes on with its
    // next property or child.
    ASSERT_EQ(a->ClassName(), b->ClassName()) << path;
    for (const PropInfo* p : a->ClassType().Properties()) {
        std::string where = path + "." + p->Name();
        if (p->IsEvent()) {
            // Handler names are kept by the component, not by the property, so an object with a
            // published event has to be a TComponent here.
            auto* ca = dynamic_cast<TComponent*>(a);
            auto* cb = dynamic_cast<TComponent*>(b);
            EXPECT_EQ(ca->EventHandlerName(*p), cb->EventHandlerName(*p)) << where;
        } else if (p->IsSubObject()) {
            TObject* sa = p->GetObject(a);
            TObject* sb = p->GetObject(b);
            // Collections and string lists are tested for first because what they hold is compared
            // by item or by text; other sub-objects, such as a font, are compared through their
            // own properties.
            if (auto* ka = dynamic_cast<TCollection*>(sa)) {
                auto* kb = static_cast<TCollection*>(sb);
                // The counts must agree before the loop, which indexes both collections with the
                // count of the first.
                ASSERT_EQ(ka->GetCount(), kb->GetCount()) << where;
                for (int i = 0; i < ka->GetCount(); ++i)
                    ExpectSameObjects(
                        ka->GetItem(i), kb->GetItem(i), where + "[" + std::to_string(i) + "]");
            } else if (auto* la = dynamic_cast<TStrings*>(sa)) {
                EXPECT_EQ(la->GetText(), static_cast<TStrings*>(sb)->GetText()) << where;
            } else {
                ExpectSameObjects(sa, sb, where);
            }
        } else {
            // Comparing text instead of raw values makes references work: Buddy points to
            // different objects in the two trees, but gives the same name in both.
            EXPECT_EQ(p->GetText(a), p->GetText(b)) << where;
        }
    }
    auto* ca = dynamic_cast<TComponent*>(a);
    // Fonts, collection items and other plain objects own no components, so their comparison ends
    // with the properties.
    if (!ca) return;
    auto* cb = static_cast<TComponent*>(b);
    // Children are paired by position, so the order of the owned components is part of what is
    // compared.
    ASSERT_EQ(ca->GetComponentCount(), cb->GetComponentCount()) << path;
    for (int i = 0; i < ca->GetComponentCount(); ++i)
        ExpectSameObjects(
            ca->GetComponent(i), cb->GetComponent(i), path + "/" + ca->GetComponent(i)->GetName());
}

TEST(FormFile, SampleFilesRewriteByteForByte)
{
    for (const char* name : { "lamps.vfm", "lists.vfm", "frames.vfm" }) {
        SCOPED_TRACE(name);
        std::string text = ReadFile(name);
        // An empty text means the sample could not be read; stopping here keeps that apart from a
        // reader error.
        ASSERT_FALSE(text.empty());
        TComponent* root = ReadComponentFromText(text);
        std::string written = WriteComponentToText(root);
        // An EXPECT, so that the second cycle still runs and shows whether objects were lost or
        // just formatted differently.
        EXPECT_EQ(written, text);
        // A second cycle gives the same objects and the same bytes.
        TComponent* again = ReadComponentFromText(written);
        ExpectSameObjects(root, again, root->GetName());
        EXPECT_EQ(WriteComponentToText(again), text);
        if (std::string(name) == "frames.vfm") {
            // The frame owns what is inside it; references reach in by dotted name.
            TComponent* frame = root->FindComponent("Frame1");
            // Outside the recursion an ASSERT ends the whole test, which protects the pointer uses
            // that follow.
            ASSERT_NE(frame, nullptr);
            auto* inner = static_cast<TSampleLamp*>(frame->FindComponent("Lamp1"));
            ASSERT_NE(inner, nullptr);
            // The lookup in the root does not go down into the frame, so the inner lamp is found
            // through Frame1 alone.
            EXPECT_EQ(root->FindComponent("Lamp1"), nullptr);
            EXPECT_EQ(static_cast<TSampleLamp*>(root->FindComponent("Outer"))->Buddy, inner);
            // Setting Lit fires OnChange. The count on the frame shows that the inner lamp's
            // handler was bound to the frame around it and not to the outer root.
            inner->Lit = true;
            EXPECT_EQ(static_cast<TSampleForm*>(frame)->changeCalls, 1);
        }
        root->Free();
        again->Free();
    }
}

} // namespace

namespace {

struct Malformed {
    const char* name;
    const char* text;
    int line;
    // Counted from 1, at the token at fault: in "  Lit = 'yes'" the opening quote is column 9. An
    // unknown set element is reported at the bracket that opens the set, and a bad dotted name at
    // its first part. An odd number of hex digits is reported at the closing brace, but a wrong
    // digit at that digit.
    int column;
};

// Each input is wrong in one place; the error names that place.
const Malformed kMalformed[] = {
    { "empty", "", 1, 1 },
    { "no object", "thing Form1: TSampleForm\nend\n", 1, 1 },
    { "missing class", "object Form1:\nend\n", 2, 1 },
    { "unknown class", "object Form1: TSampleForm\n  object X: TNoSuchClass\n  end\nend\n", 2, 13 },
    { "not a component", "object Form1: TSampleForm\n  object X: TSampleFont\n  end\nend\n", 2,
        13 },
    { "unknown property", "object Form1: TSampleForm\n  Colour = 5\nend\n", 2, 3 },
    { "unknown sub-property", "object L: TSampleLamp\n  Font.Weight = 5\nend\n", 2, 3 },
    { "sub-object of a value", "object L: TSampleLamp\n  Lit.Name = 5\nend\n", 2, 3 },
    { "missing equals", "object L: TSampleLamp\n  Lit True\nend\n", 2, 7 },
    { "missing value", "object L: TSampleLamp\n  Lit =\nend\n", 3, 1 },
    { "string for boolean", "object L: TSampleLamp\n  Lit = 'yes'\nend\n", 2, 9 },
    { "ident for integer", "object L: TSampleLamp\n  BlinkInterval = fast\nend\n", 2, 19 },
    { "integer out of byte", "object L: TSampleLamp\n  Level = 256\nend\n", 2, 11 },
    { "subrange", "object L: TSampleLamp\n  Percent = -1\nend\n", 2, 13 },
    { "unknown enumerator", "object L: TSampleLamp\n  LampColor = lcPink\nend\n", 2, 15 },
    { "unknown set element", "object L: TSampleLamp\n  Options = [loSteel, loPink]\nend\n", 2, 13 },
    { "set without bracket", "object L: TSampleLamp\n  Options = [loSteel\nend\n", 3, 1 },
    { "set bits outside", "object L: TSampleLamp\n  Flags = 64\nend\n", 2, 11 },
    { "unknown colour", "object L: TSampleLamp\n  Color = clSky\nend\n", 2, 11 },
    { "unterminated string", "object L: TSampleLamp\n  Caption = 'abc\nend\n", 2, 13 },
    { "bad char code", "object L: TSampleLamp\n  Caption = #1114112\nend\n", 2, 13 },
    { "lone surrogate", "object L: TSampleLamp\n  Caption = 'a'#55357'b'\nend\n", 2, 16 },
    { "bad creation order", "object L: TSampleLamp [x]\nend\n", 1, 24 },
    { "plus without string", "object L: TSampleLamp\n  Caption = 'a' +\n    5\nend\n", 3, 5 },
    { "number too large", "object L: TSampleLamp\n  Big = 9223372036854775808\nend\n", 2, 9 },
    { "bad number", "object L: TSampleLamp\n  Value = 1.5x\nend\n", 2, 14 },
    { "odd hex digits", "object L: TSampleList\n  Picture.Data = {ABC}\nend\n", 2, 22 },
    { "not hex", "object L: TSampleList\n  Picture.Data = {AG}\nend\n", 2, 20 },
    { "binary for list", "object L: TSampleList\n  Lines.Strings = {00}\nend\n", 2, 19 },
    { "number in string list", "object L: TSampleList\n  Lines.Strings = (\n    'a'\n    5)\nend\n",
        4, 5 },
    { "unclosed list", "object L: TSampleList\n  Lines.Strings = ('a'\n", 3, 1 },
    { "item expected", "object L: TSampleList\n  Items = <\n    thing\n  >\nend\n", 3, 5 },
    { "unknown item property",
        "object L: TSampleList\n  Items = <\n    item\n      Hue = 1\n    end>\nend\n", 4, 7 },
    { "unknown handler",
        "object F: TSampleForm\n  object L: TSampleLamp\n    OnChange = Nowhere\n  end\nend\n", 3,
        16 },
    { "handler of another type",
        "object F: TSampleForm\n  object L: TSampleLamp\n    OnChange = LampColor\n  end\nend\n", 3,
        16 },
    { "unresolved reference",
        "object F: TSampleForm\n  object L: TSampleLamp\n    Buddy = Nobody\n  end\nend\n", 3, 13 },
    { "duplicate name",
        "object F: TSampleForm\n  object L: TSampleLamp\n  end\n  object l: TSampleLamp\n  "
        "end\nend\n",
        4, 10 },
    { "invalid name",
        "object F: TSampleForm\n  object L: TSampleLamp\n    Name = '1x'\n  end\nend\n", 3, 12 },
    { "property after object",
        "object F: TSampleForm\n  object L: TSampleLamp\n  end\n  Width = 3\nend\n", 4, 3 },
    { "missing end", "object F: TSampleForm\n  Width = 3\n", 3, 1 },
    { "text after end", "object F: TSampleForm\nend\nobject G: TSampleForm\nend\n", 3, 1 },
    { "control character", "object F: TSampleForm\n  Width = \x01\nend\n", 2, 11 },
    { "inherited without ancestor",
        "object F: TSampleForm\n  inherited L: TSampleLamp\n  end\nend\n", 2, 3 },
};

// Runs each bad input through the reader and checks both the position held by the exception and
// the position in its message. EReadError is the one type caught, so another exception would end
// the test with a failure.
TEST(FormFile, MalformedInputsNameLineAndColumnAndLeaveNothing)
{
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        // Lamps are counted as a sign of what a failed read leaves behind. The count is compared
        // with its value before this row, not with zero, so rows don't affect one another.
        int before = TSampleLamp::live;
        try {
            TComponent* c = ReadComponentFromText(m.text);
            c->Free();
            // Does not stop the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "read without error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), m.line) << e.what();
            EXPECT_EQ(e.Column(), m.column) << e.what();
            std::string prefix
                = "Line " + std::to_string(m.line) + ", column " + std::to_string(m.column) + ": ";
            // rfind with start position 0 can match at the beginning alone, which makes this a
            // test that the message starts with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        }
        EXPECT_EQ(TSampleLamp::live, before);
    }
}

// The file refers to B before B exists and gives Blink and BlinkInterval in opposite orders for
// the two lamps, so the log tells file order from declaration order.
TEST(FormFile, SettersRunInFileOrderAndLoadedAfterAll)
{
    const char* text = "object F: TSampleForm\n"
                       "  object A: TSampleLamp\n"
                       "    BlinkInterval = 100\n"
                       "    Blink = True\n"
                       "    Buddy = B\n"
                       "  end\n"
                       "  object B: TSampleLamp\n"
                       "    Blink = True\n"
                       "    BlinkInterval = 200\n"
                       "  end\n"
                       "end\n";
    // The log is global and keeps entries from earlier tests.
    CallLog().clear();
    TComponent* root = ReadComponentFromText(text);
    // A.Buddy is fourth from the end although it stands in A's block: the reference is set once
    // all objects exist, after B's own setters. The Loaded calls follow when references are in
    // place, the root before its children.
    std::vector<std::string> expect = { "A.BlinkInterval", "A.Blink", "B.Blink", "B.BlinkInterval",
        "A.Buddy", "F.Loaded", "A.Loaded", "B.Loaded" };
    EXPECT_EQ(CallLog(), expect);
    auto* a = static_cast<TSampleLamp*>(root->FindComponent("A"));
    auto* b = static_cast<TSampleLamp*>(root->FindComponent("B"));
    // Setters can tell that they run during a read; the flag was recorded inside a setter of A.
    EXPECT_TRUE(a->sawLoadingInSetter);
    EXPECT_EQ(a->loadedCalls, 1);
    EXPECT_EQ(a->Buddy, b);
    // Both states are gone once the read returns, so later changes count as ordinary ones.
    EXPECT_FALSE(a->Loading());
    EXPECT_FALSE(a->ComponentState.get().Contains(csReading));
    root->Free();
}

// Handler names in the text are looked up on the root form, where LampChange and LampColor are
// registered. The second half reads a name the form does not have, with an option that keeps it.
TEST(FormFile, EventsBindToTheRootsHandlers)
{
    const char* text = "object F: TSampleForm\n"
                       "  object L: TSampleLamp\n"
                       "    OnChange = LampChange\n"
                       "    OnGetColor = LampColor\n"
                       "  end\n"
                       "end\n";
    auto* form = static_cast<TSampleForm*>(ReadComponentFromText(text));
    auto* lamp = static_cast<TSampleLamp*>(form->FindComponent("L"));
    lamp->Lit = true;
    // One call in total, made by the assignment above, so the read itself did not fire the
    // handler.
    EXPECT_EQ(form->changeCalls, 1);
    std::int32_t c = 0;
    // Fires the event directly. The handler answers through the second argument, which is passed
    // by reference, so c changes from 0.
    lamp->OnGetColor(lamp, c);
    EXPECT_EQ(c, 0x123456);
    form->Free();

    // A viewer keeps handler names it cannot bind, and writes them back.
    const char* unknown = "object F: TSampleForm\n"
                          "  object L: TSampleLamp\n"
                          "    LampColor = lcRed\n"
                          "    OnChange = SomewhereElse\n"
                          "  end\n"
                          "end\n";
    ReadOptions keep;
    // Without this option an unknown handler is a read error, as the "unknown handler" row of
    // kMalformed expects.
    keep.keepUnknownHandlers = true;
    TComponent* f2 = ReadComponentFromText(unknown, nullptr, keep);
    auto* l2 = static_cast<TSampleLamp*>(f2->FindComponent("L"));
    // The event stays empty, so firing code sees no handler; the name is held beside it for the
    // writer.
    EXPECT_FALSE(bool(l2->OnChange));
    // LampColor is in the text because it has no declared default and is therefore written
    // whatever its value; without that line the two texts would differ.
    EXPECT_EQ(WriteComponentToText(f2), unknown);
    f2->Free();
}

// The root and one lamp exist before the read, as when a form's constructor has made its
// components. The text then updates them and adds a second lamp.
TEST(FormFile, ReadsIntoAnExistingRootAndInheritedObjects)
{
    TSampleForm form(nullptr);
    // The form owns the lamp and frees it, so the test has no Free for it.
    auto* lamp = new TSampleLamp(&form);
    // The name must be set before the read, as "inherited Lamp1" is matched to an existing
    // component by name; with no match the read fails.
    lamp->Name = "Lamp1";
    const char* text = "object Main: TSampleForm\n"
                       "  Width = 640\n"
                       "  inherited Lamp1: TSampleLamp\n"
                       "    Lit = True\n"
                       "  end\n"
                       "  object Lamp2: TSampleLamp\n"
                       "    Buddy = Lamp1\n"
                       "  end\n"
                       "end\n";
    ReadRootFromText(text, &form);
    // The root takes its name from the text, even though the object was made without one.
    EXPECT_EQ(form.GetName(), "Main");
    EXPECT_EQ(form.Width, 640);
    EXPECT_TRUE(lamp->Lit);
    // Two and not three: the inherited block reused the existing lamp instead of making another.
    EXPECT_EQ(form.ComponentCount, 2);
    EXPECT_EQ(static_cast<TSampleLamp*>(form.FindComponent("Lamp2"))->Buddy, lamp);
    // A failed read into the root frees what it made and keeps what was there.
    const char* bad = "object Main: TSampleForm\n"
                      "  object Lamp3: TSampleLamp\n"
                      "  end\n"
                      "  object Lamp4: TSampleLamp\n"
                      "    Level = 999\n"
                      "  end\n"
                      "end\n";
    // Lamp3 is complete when Level = 999 goes past the upper limit of 255 in Lamp4. Both new lamps
    // have to go, which leaves the count at 2.
    EXPECT_THROW(ReadRootFromText(bad, &form), EReadError);
    EXPECT_EQ(form.ComponentCount, 2);
    // The loading state is ended on the failure path too; otherwise the form would behave as if
    // still being read.
    EXPECT_FALSE(form.Loading());
    // The class in the text has to fit the object given as root, here a lamp's text for a form.
    EXPECT_THROW(ReadRootFromText("object X: TSampleLamp\nend\n", &form), EReadError);
}

// Reads values in spellings the writer does not use, checks what they mean and then checks the
// single spelling that comes back.
TEST(FormFile, ValueSyntaxVariants)
{
    const char* text = "object L: TSampleLamp\n"
                       "  BlinkInterval = $1F4\n"
                       "  Big = -$10\n"
                       "  Caption = 'Don''t' + ' stop'#$21 +\n"
                       "    #13#10'x'\n"
                       "  Value = 1.5e3\n"
                       "  Options = []\n"
                       "  Flags = [loSteel, loBlink]\n"
                       "  Color = $FF\n"
                       "  lit = true\n"
                       "end\n";
    auto* lamp = static_cast<TSampleLamp*>(ReadComponentFromText(text));
    // $1F4 is 256 + 240 + 4 = 500. That is also the declared default, so BlinkInterval is absent
    // from the written text below.
    EXPECT_EQ(lamp->BlinkInterval, 500);
    EXPECT_EQ(lamp->Big, -16);
    // A doubled quote stands for one quote, #$21 is "!", and + joins pieces even across a line
    // end. The writer gives the quote back as #39.
    EXPECT_EQ(lamp->Caption, "Don't stop!\r\nx");
    EXPECT_EQ(lamp->Value, 1500.0L);
    // An empty set is a value of its own and not the default, so it is written back as [].
    EXPECT_TRUE(lamp->Options.get().Empty());
    // loSteel and loBlink are bits 0 and 1, so the mask is 1 + 2 = 3. Flags is stored as an
    // integer, which is why the names read here come back as 3.
    EXPECT_EQ(lamp->Flags.get().Mask(), 3u);
    // $FF is pure red, as the lowest byte holds the red part, so it is written back by name as
    // clRed.
    EXPECT_EQ(lamp->Color, 0xFF);
    // The text says "lit = true": property names and boolean words are read without regard to
    // case.
    EXPECT_TRUE(lamp->Lit);
    // Written back in the one canonical form.
    EXPECT_EQ(WriteComponentToText(lamp),
        "object L: TSampleLamp\n"
        "  Lit = True\n"
        "  LampColor = lcRed\n"
        "  Options = []\n"
        "  Flags = 3\n"
        "  Big = -16\n"
        "  Color = clRed\n"
        "  Caption = 'Don'#39't stop!'#13#10'x'\n"
        "  Value = 1500\n"
        "end\n");
    lamp->Free();
}

// A carriage return must neither end up in a value nor count as a line of its own, and + has to
// join strings across such a line end.
TEST(FormFile, CrLfLineEndingsReadTheSame)
{
    const char* text = "object L: TSampleLamp\r\n  LampColor = lcBlue\r\n  Caption = 'a' +\r\n    'b'\r\nend\r\n";
    auto* lamp = static_cast<TSampleLamp*>(ReadComponentFromText(text));
    EXPECT_EQ(lamp->LampColor, lcBlue);
    EXPECT_EQ(lamp->Caption, "ab");
    lamp->Free();
    try {
        ReadComponentFromText("object L: TSampleLamp\r\n  Lit = 3\r\nend\r\n");
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Column(), 9);
    }
}

// Left and Top are accepted for a component that publishes neither, and are kept as its design
// position so that rewriting the file doesn't lose them.
TEST(FormFile, NonVisualComponentsKeepTheirDesignPosition)
{
    const char* text = "object F: TSampleForm\n"
                       "  object Calc1: TSampleLamp\n"
                       "    LampColor = lcRed\n"
                       "    Left = 16\n"
                       "    Top = 208\n"
                       "  end\n"
                       "  object Calc2: TSampleLamp\n"
                       "    LampColor = lcRed\n"
                       "    Top = -4\n"
                       "  end\n"
                       "end\n";
    TComponent* form = ReadComponentFromText(text);
    TComponent* calc = form->FindComponent("Calc1");
    EXPECT_EQ(calc->GetDesignLeft(), 16);
    EXPECT_EQ(calc->GetDesignTop(), 208);
    // Calc2 gives just Top, so Left stays 0, and a coordinate of 0 is left out when written; the
    // exact comparison below depends on that.
    EXPECT_EQ(form->FindComponent("Calc2")->GetDesignLeft(), 0);
    EXPECT_EQ(WriteComponentToText(form), text);
    // Not a published property of the class.
    EXPECT_EQ(calc->ClassType().FindProperty("Left"), nullptr);
    form->Free();
    // The two names get no free pass on type: a string is refused like for an integer property.
    EXPECT_THROW(ReadComponentFromText("object L: TSampleLamp\n  Left = 'x'\nend\n"), EReadError);
}

TEST(FormFile, WriterSkipsDefaultsNotStoredAndPrivate)
{
    TSampleLamp lamp(nullptr);
    lamp.Name = "L";
    lamp.Hint = "none"; // its stored rule says no
    std::string text = WriteComponentToText(&lamp);
    // LampColor remains because it declares no default. The other published properties are at
    // their defaults, not stored or private.
    EXPECT_EQ(text, "object L: TSampleLamp\n  LampColor = lcRed\nend\n");
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(text.find("Version"), std::string::npos);
}

// ---- the text level: what stored files hold ----------------------------------------

void ExpectSameTree(const FormObject& a, const FormObject& b, const std::string& where);

// Compares all fields whatever the kind, so a field the kind does not use must agree as well.
// Recurses through lists and collection items and extends the path for messages.
void ExpectSameValue(const FormValue& a, const FormValue& b, const std::string& where)
{
    // Cast to int so that the test library prints a number when the kinds differ.
    ASSERT_EQ(int(a.kind), int(b.kind)) << where;
    EXPECT_EQ(a.integer, b.integer) << where;
    // NaN is unequal even to itself, so two NaNs are accepted here as the same value.
    if (!(std::isnan(a.real) && std::isnan(b.real))) {
        EXPECT_EQ(a.real, b.real) << where;
    }
    EXPECT_EQ(a.suffix, b.suffix) << where;
    EXPECT_EQ(a.text, b.text) << where;
    EXPECT_EQ(a.items, b.items) << where;
    EXPECT_EQ(a.bytes, b.bytes) << where;
    // Checked before the loop, which indexes b by the size of a.
    ASSERT_EQ(a.list.size(), b.list.size()) << where;
    for (std::size_t i = 0; i < a.list.size(); ++i)
        ExpectSameValue(a.list[i], b.list[i], where + "(" + std::to_string(i) + ")");
    ASSERT_EQ(a.collection.size(), b.collection.size()) << where;
    for (std::size_t i = 0; i < a.collection.size(); ++i) {
        // Items are compared by their properties in order; the same properties in another order
        // count as a difference.
        const auto& pa = a.collection[i].properties;
        const auto& pb = b.collection[i].properties;
        ASSERT_EQ(pa.size(), pb.size()) << where;
        for (std::size_t k = 0; k < pa.size(); ++k) {
            EXPECT_EQ(pa[k].name, pb[k].name) << where;
            ExpectSameValue(
                pa[k].value, pb[k].value, where + "[" + std::to_string(i) + "]." + pa[k].name);
        }
    }
}

void ExpectSameTree(const FormObject& a, const FormObject& b, const std::string& where)
{
    // The kind tells "object" from "inherited", which the text has to preserve.
    EXPECT_EQ(int(a.kind), int(b.kind)) << where;
    EXPECT_EQ(a.name, b.name) << where;
    EXPECT_EQ(a.className, b.className) << where;
    // The creation order in brackets; -1 stands for none given, which differs from an explicit
    // [0].
    EXPECT_EQ(a.index, b.index) << where;
    ASSERT_EQ(a.properties.size(), b.properties.size()) << where;
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        EXPECT_EQ(a.properties[i].name, b.properties[i].name) << where;
        ExpectSameValue(
            a.properties[i].value, b.properties[i].value, where + "." + a.properties[i].name);
    }
    ASSERT_EQ(a.children.size(), b.children.size()) << where;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        ExpectSameTree(a.children[i], b.children[i], where + "/" + a.children[i].name);
}

// Form files other people wrote for their own programs, beside the repository.
std::filesystem::path CorpusDir()
{
    return std::filesystem::path(VN_TEST_DATA_DIR) / ".." / ".." / ".." / "shared" / "forms-real";
}

// Binary mode matters for strings: raw bytes have to reach the parser unchanged, as it decides
// their encoding itself.
std::string ReadPath(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The print is not compared with the file, as numbers, strings and spacing may be spelled
// differently there. Instead the printed text must parse to the same tree and print to the same
// text again.
TEST(FormText, EveryStoredFileReadsPrintsAndReadsBackTheSameTree)
{
    namespace fs = std::filesystem;
    const fs::path dir = CorpusDir();
    if (!fs::is_directory(dir)) {
        // The files are optional on a developer's machine, but on a build server their absence is
        // a failure, so the test can't be skipped there unnoticed.
        if (std::getenv("CI")) FAIL() << "the stored form files are missing: " << dir;
        GTEST_SKIP() << "no stored form files at " << dir;
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".vfm") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        // Inside the loop, so a file that fails to parse is reported by name and the next one is
        // still tried.
        try {
            FormObject tree = ParseFormText(ReadPath(entry.path()));
            std::string printed = PrintFormText(tree);
            FormObject again = ParseFormText(printed);
            ExpectSameTree(tree, again, tree.name);
            EXPECT_EQ(PrintFormText(again), printed);
        } catch (const EReadError& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
    // A directory without a single .vfm file would otherwise pass with nothing tested.
    EXPECT_GT(files, 0);
}

// One string literal with the text it stands for and its printed form. For example #$263A is 9786,
// prints as #9786 and is held as one character. #55357#56832 is a surrogate pair: 61 * 1024 + 512
// + 65536 = 128512, or U+1F600, and is printed as the pair again.
struct StringCase {
    const char* name;
    const char* value; // as written in the file
    const char* text; // held, UTF-8
    const char* printed;
};

// Strings are Unicode: #n is a character code; raw bytes are UTF-8 when a quoted run
// is valid UTF-8 and Windows-1252 otherwise; the print names every character above
// 127 by its code, so no string is held in two encodings.
const StringCase kStrings[] = {
    { "codes above 255", "#1055#1088#1080", "\u041f\u0440\u0438", "#1055#1088#1080" },
    { "trade mark", "'Brand'#8482", "Brand\u2122", "'Brand'#8482" },
    { "code of a Latin-1 letter", "#233", "\u00e9", "#233" },
    { "raw UTF-8", "'caf\xc3\xa9'", "caf\u00e9", "'caf'#233" },
    { "raw Windows-1252", "'caf\xe9 \x80'", "caf\u00e9 \u20ac", "'caf'#233' '#8364" },
    { "each run decides alone", "'\xc3\xa9'+'\xe9'", "\u00e9\u00e9", "#233#233" },
    { "surrogate pair", "#55357#56832", "\U0001F600", "#55357#56832" },
    { "pair split over lines", "'a'#55357 +\n    #56832", "a\U0001F600", "'a'#55357#56832" },
    { "hexadecimal code", "#$263A", "\u263a", "#9786" },
    { "quote and control", "'it''s'#13#10", "it's\r\n", "'it'#39's'#13#10" },
};

TEST(FormText, StringsAreUnicode)
{
    for (const StringCase& c : kStrings) {
        SCOPED_TRACE(c.name);
        // The smallest file that can hold a string. TX need not be registered, as the text level
        // does not look classes up.
        std::string file = std::string("object A: TX\n  S = ") + c.value + "\nend\n";
        FormObject tree = ParseFormText(file);
        ASSERT_EQ(tree.properties.size(), 1u);
        EXPECT_EQ(tree.properties[0].value.text, c.text);
        EXPECT_EQ(PrintFormText(tree), std::string("object A: TX\n  S = ") + c.printed + "\nend\n");
    }
}

// Covers notations whose difference has to survive a print: floats that look like integers, type
// suffixes and creation orders.
TEST(FormText, StoredFileSyntax)
{
    // A byte-order mark, the creation order after the class, floats with their type
    // suffixes and integral floats that stay floats.
    const char* text = "\xEF\xBB\xBFobject F: TForm1\n"
                       "  Date = 43659.000000000000000000\n"
                       "  A = 37774d\n"
                       "  B = 37774.9583333333D\n"
                       "  C = 25000c\n"
                       "  D = 1.5s\n"
                       "  E = -2\n"
                       "  object B1: TButton[0]\n"
                       "  end\n"
                       "  inherited B2: TButton [12]\n"
                       "  end\n"
                       "end\n";
    // The mark is skipped before the first token. In the literal above, \xBF ends at the "o"
    // because a hex escape takes as many hex digits as follow; a word starting with a to f would
    // have to go in a separate literal.
    FormObject tree = ParseFormText(text);
    const auto& p = tree.properties;
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].value.kind, FormValue::Kind::Float);
    EXPECT_EQ(p[0].value.real, 43659.0L);
    // 37774d has no decimal point, so the suffix alone makes it a float.
    EXPECT_EQ(p[1].value.kind, FormValue::Kind::Float);
    EXPECT_EQ(p[1].value.suffix, 'd');
    // Written as D in the text: suffixes are held and printed in lower case.
    EXPECT_EQ(p[2].value.suffix, 'd');
    EXPECT_EQ(p[3].value.suffix, 'c');
    EXPECT_EQ(p[4].value.real, 1.5L);
    EXPECT_EQ(p[5].value.kind, FormValue::Kind::Integer);
    ASSERT_EQ(tree.children.size(), 2u);
    // An explicit 0 must stay distinct from the -1 of the root, or the printer could not tell when
    // to write [0].
    EXPECT_EQ(tree.children[0].index, 0);
    EXPECT_EQ(tree.children[1].index, 12);
    EXPECT_EQ(tree.index, -1);
    const std::string printed = PrintFormText(tree);
    // The fraction of 43659.000000000000000000 shrinks to ".0" but does not vanish, since plain
    // 43659 would read back as an integer.
    EXPECT_EQ(printed,
        "object F: TForm1\n"
        "  Date = 43659.0\n"
        "  A = 37774d\n"
        "  B = 37774.9583333333d\n"
        "  C = 25000c\n"
        "  D = 1.5s\n"
        "  E = -2\n"
        "  object B1: TButton [0]\n"
        "  end\n"
        "  inherited B2: TButton [12]\n"
        "  end\n"
        "end\n");
    ExpectSameTree(tree, ParseFormText(printed), "F");
}

TEST(FormFile, CharPropertiesHoldCodesUpTo255)
{
    auto* lamp = static_cast<TSampleLamp*>(
        ReadComponentFromText("object L: TSampleLamp\n  Accel = #233\nend\n"));
    // Plain char may be signed, in which case code 233 is held as -23; the cast brings it back to
    // 0..255.
    EXPECT_EQ(static_cast<unsigned char>(char(lamp->Accel)), 233);
    EXPECT_NE(WriteComponentToText(lamp).find("  Accel = #233\n"), std::string::npos);
    lamp->Free();
    // 256 is the first code that doesn't fit in one byte, and it is refused, not cut down to 0.
    EXPECT_THROW(ReadComponentFromText("object L: TSampleLamp\n  Accel = #256\nend\n"), EReadError);
}

} // namespace
