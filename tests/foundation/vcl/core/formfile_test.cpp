#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "tests/foundation/vcl/core/sample_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

std::string ReadFile(const std::string& name)
{
    std::ifstream in(std::string(VN_TEST_DATA_DIR) + "/forms/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares two objects property by property (through sub-objects and collections)
// and two components' owned components, without the writer.
void ExpectSameObjects(TObject* a, TObject* b, const std::string& path)
{
    ASSERT_EQ(a->ClassName(), b->ClassName()) << path;
    for (const PropInfo* p : a->ClassType().Properties()) {
        std::string where = path + "." + p->Name();
        if (p->IsEvent()) {
            auto* ca = dynamic_cast<TComponent*>(a);
            auto* cb = dynamic_cast<TComponent*>(b);
            EXPECT_EQ(ca->EventHandlerName(*p), cb->EventHandlerName(*p)) << where;
        } else if (p->IsSubObject()) {
            TObject* sa = p->GetObject(a);
            TObject* sb = p->GetObject(b);
            if (auto* ka = dynamic_cast<TCollection*>(sa)) {
                auto* kb = static_cast<TCollection*>(sb);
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
            EXPECT_EQ(p->GetText(a), p->GetText(b)) << where;
        }
    }
    auto* ca = dynamic_cast<TComponent*>(a);
    if (!ca) return;
    auto* cb = static_cast<TComponent*>(b);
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
        ASSERT_FALSE(text.empty());
        TComponent* root = ReadComponentFromText(text);
        std::string written = WriteComponentToText(root);
        EXPECT_EQ(written, text);
        // A second cycle gives the same objects and the same bytes.
        TComponent* again = ReadComponentFromText(written);
        ExpectSameObjects(root, again, root->GetName());
        EXPECT_EQ(WriteComponentToText(again), text);
        if (std::string(name) == "frames.vfm") {
            // The frame owns what is inside it; references reach in by dotted name.
            TComponent* frame = root->FindComponent("Frame1");
            ASSERT_NE(frame, nullptr);
            auto* inner = static_cast<TSampleLamp*>(frame->FindComponent("Lamp1"));
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(root->FindComponent("Lamp1"), nullptr);
            EXPECT_EQ(static_cast<TSampleLamp*>(root->FindComponent("Outer"))->Buddy, inner);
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
    { "bad char code", "object L: TSampleLamp\n  Caption = #300\nend\n", 2, 13 },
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

TEST(FormFile, MalformedInputsNameLineAndColumnAndLeaveNothing)
{
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        int before = TSampleLamp::live;
        try {
            TComponent* c = ReadComponentFromText(m.text);
            c->Free();
            ADD_FAILURE() << "read without error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), m.line) << e.what();
            EXPECT_EQ(e.Column(), m.column) << e.what();
            std::string prefix
                = "Line " + std::to_string(m.line) + ", column " + std::to_string(m.column) + ": ";
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        }
        EXPECT_EQ(TSampleLamp::live, before);
    }
}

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
    CallLog().clear();
    TComponent* root = ReadComponentFromText(text);
    std::vector<std::string> expect = { "A.BlinkInterval", "A.Blink", "B.Blink", "B.BlinkInterval",
        "A.Buddy", "F.Loaded", "A.Loaded", "B.Loaded" };
    EXPECT_EQ(CallLog(), expect);
    auto* a = static_cast<TSampleLamp*>(root->FindComponent("A"));
    auto* b = static_cast<TSampleLamp*>(root->FindComponent("B"));
    EXPECT_TRUE(a->sawLoadingInSetter);
    EXPECT_EQ(a->loadedCalls, 1);
    EXPECT_EQ(a->Buddy, b);
    EXPECT_FALSE(a->Loading());
    EXPECT_FALSE(a->ComponentState.get().Contains(csReading));
    root->Free();
}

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
    EXPECT_EQ(form->changeCalls, 1);
    std::int32_t c = 0;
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
    keep.keepUnknownHandlers = true;
    TComponent* f2 = ReadComponentFromText(unknown, nullptr, keep);
    auto* l2 = static_cast<TSampleLamp*>(f2->FindComponent("L"));
    EXPECT_FALSE(bool(l2->OnChange));
    EXPECT_EQ(WriteComponentToText(f2), unknown);
    f2->Free();
}

TEST(FormFile, ReadsIntoAnExistingRootAndInheritedObjects)
{
    TSampleForm form(nullptr);
    auto* lamp = new TSampleLamp(&form);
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
    EXPECT_EQ(form.GetName(), "Main");
    EXPECT_EQ(form.Width, 640);
    EXPECT_TRUE(lamp->Lit);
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
    EXPECT_THROW(ReadRootFromText(bad, &form), EReadError);
    EXPECT_EQ(form.ComponentCount, 2);
    EXPECT_FALSE(form.Loading());
    EXPECT_THROW(ReadRootFromText("object X: TSampleLamp\nend\n", &form), EReadError);
}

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
    EXPECT_EQ(lamp->BlinkInterval, 500);
    EXPECT_EQ(lamp->Big, -16);
    EXPECT_EQ(lamp->Caption, "Don't stop!\r\nx");
    EXPECT_EQ(lamp->Value, 1500.0L);
    EXPECT_TRUE(lamp->Options.get().Empty());
    EXPECT_EQ(lamp->Flags.get().Mask(), 3u);
    EXPECT_EQ(lamp->Color, 0xFF);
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

TEST(FormFile, WriterSkipsDefaultsNotStoredAndPrivate)
{
    TSampleLamp lamp(nullptr);
    lamp.Name = "L";
    lamp.Hint = "none"; // its stored rule says no
    std::string text = WriteComponentToText(&lamp);
    EXPECT_EQ(text, "object L: TSampleLamp\n  LampColor = lcRed\nend\n");
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(text.find("Version"), std::string::npos);
}

} // namespace
