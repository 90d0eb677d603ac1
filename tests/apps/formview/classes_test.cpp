// Every class the form viewer knows (the framework's and every component built so far),
// written to a form file and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "apps/formview/reading.h"
#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/core/textutil.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

class FormViewClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    std::unique_ptr<user::HeadlessDriver> driver;
};

// What a component creates for itself (timers, cells) stays out of the file whatever
// the root, so a read gives exactly the parts one constructor makes, round after round.
TEST_F(FormViewClasses, PartsOfAComponentAreNeverWrittenAsRootOrAsChild)
{
    int classes = 0;
    for (const TClass* cls : RegisteredClasses()) {
        if (!cls->CanCreate() || !cls->InheritsFrom(TComponent::StaticClass())) continue;
        SCOPED_TRACE(cls->ClassName());
        ++classes;
        std::unique_ptr<TComponent> fresh;
        try {
            fresh.reset(static_cast<TComponent*>(cls->Create(nullptr)));
        } catch (const EComponentError&) {
            continue;   // needs a form among its owners (its sample form covers it)
        }
        fresh->SetName("C1");
        const int parts = fresh->GetComponentCount();

        // As the root.
        std::string text = WriteComponentToText(fresh.get());
        EXPECT_TRUE(ParseFormText(text).children.empty()) << text;
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<TComponent> back(ReadComponentFromText(text));
            EXPECT_EQ(back->GetComponentCount(), parts);
            text = WriteComponentToText(back.get());
        }

        // As a child of a form (menu items belong inside a menu instead).
        if (fresh->HasParent() && !dynamic_cast<TControl*>(fresh.get())) continue;
        TForm form(nullptr);
        form.SetName("F");
        TComponent* child = static_cast<TComponent*>(cls->Create(&form));
        child->SetName("C1");
        if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(&form);
        const int formParts = form.GetComponentCount();
        text = WriteComponentToText(&form);
        FormObject tree = ParseFormText(text);
        ASSERT_EQ(tree.children.size(), 1u) << text;
        EXPECT_TRUE(tree.children[0].children.empty()) << text;
        std::unique_ptr<TComponent> back(ReadComponentFromText(text));
        EXPECT_EQ(back->GetComponentCount(), formParts);
        TComponent* readChild = back->FindComponent("C1");
        ASSERT_NE(readChild, nullptr);
        EXPECT_EQ(readChild->GetComponentCount(), parts);
    }
    EXPECT_GE(classes, 10);
}

// A property's value as printed.
std::string ValueText(const FormProperty& p)
{
    FormObject o;
    o.className = "T";
    o.properties.push_back(p);
    o.properties.back().name = "P";
    return PrintFormText(o);
}

// Every property of the object `in` (and of its nested objects, by name) is in `out`
// with the same value: what was read is kept and written back.
void ExpectKept(const FormObject& in, const FormObject& out, const std::string& where)
{
    for (const FormProperty& p : in.properties) {
        const FormProperty* found = nullptr;
        for (const FormProperty& q : out.properties)
            if (SameText(q.name, p.name)) found = &q;
        if (!found) {
            ADD_FAILURE() << where << "." << p.name << " was not written back";
            continue;
        }
        EXPECT_EQ(ValueText(p), ValueText(*found)) << where << "." << p.name;
    }
    for (const FormObject& c : in.children) {
        const FormObject* found = nullptr;
        for (const FormObject& d : out.children)
            if (SameText(d.name, c.name)) found = &d;
        if (!found)
            ADD_FAILURE() << where << "/" << c.name << " was not written back";
        else
            ExpectKept(c, *found, where + "/" + c.name);
    }
}

// A form as the classic designer saves it, with the library's classes in it: the
// standard properties it writes on forms and controls, and the design position of
// components that are not controls. Every value here differs from its default.
const char* const kSavedForm = R"(object Form1: TForm1
  Left = 192
  Top = 107
  Width = 408
  Height = 327
  Caption = 'Panel'#8482
  Constraints.MinHeight = 200
  Constraints.MinWidth = 300
  DoubleBuffered = True
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  HorzScrollBar.Tracking = True
  OldCreateOrder = True
  Padding.Left = 4
  DesignTimePPI = 120
  TextHeight = 13
  object Panel1: TPanel
    Left = 4
    Top = 0
    Width = 396
    Height = 41
    Margins.Left = 8
    Margins.Bottom = 0
    AlignWithMargins = True
    Anchors = [akLeft, akTop, akRight]
    ParentBackground = False
    TabOrder = 0
    ExplicitWidth = 380
    DesignSize = (
      396
      41)
    object Label1: TLabel
      Left = 300
      Top = 8
      Width = 80
      Height = 13
      Anchors = [akTop, akRight]
      AutoSize = False
      Caption = 'Ready'
      ExplicitLeft = 290
    end
  end
  object Timer1: TTimer
    Interval = 250
    Left = 16
    Top = 208
  end
  object Calc1: TvCalc
    Left = 48
    Top = 208
  end
end
)";

TEST_F(FormViewClasses, AFormSavedWithTheStandardPropertiesLoadsAndKeepsThem)
{
    std::unique_ptr<TComponent> form(ReadViewedForm(kSavedForm, "saved.vfm", ReadOptions {}));
    auto* f = dynamic_cast<TForm*>(form.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(GetPropText(f, "TextHeight"), "13");
    EXPECT_EQ(f->GetConstraints()->MinWidth, 300);
    EXPECT_EQ(f->FindComponent("Timer1")->GetDesignTop(), 208);
    EXPECT_EQ(f->GetText(), "Panel\u2122");
    const std::string written = WriteComponentToText(f);
    FormObject out = ParseFormText(written);
    ExpectKept(ParseFormText(kSavedForm), out, "Form1");
}

// Form files other people wrote, beside the repository. Those that use only classes
// the library has are read with them and written back with every component kept; the
// rest count through the tree test of the framework.
TEST_F(FormViewClasses, StoredFilesOfTheLibrarysClassesLoad)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(VN_TEST_DATA_DIR) / ".." / ".." / ".." / "shared" / "forms-real";
    if (!fs::is_directory(dir)) {
        if (std::getenv("CI")) FAIL() << "the stored form files are missing: " << dir;
        GTEST_SKIP() << "no stored form files at " << dir;
    }
    std::function<bool(const FormObject&)> libraryOnly = [&](const FormObject& o) {
        if (o.kind == FormObject::Kind::Inherited || !GetClass(o.className)) return false;
        for (const FormObject& c : o.children)
            if (!libraryOnly(c)) return false;
        return true;
    };
    std::function<int(const FormObject&)> count = [&](const FormObject& o) {
        int n = 1;
        for (const FormObject& c : o.children)
            n += count(c);
        return n;
    };
    // Refused with a clear error: web modules are not forms, and the framework has no
    // MDI child forms (MDI parent forms load).
    const std::map<std::string, std::string> refused = {
        { "49.vfm", "Actions does not exist" },
        { "236.vfm", "Actions does not exist" },
        { "97.vfm", "MDI child forms are not supported" },
        // Another framework's form without its version stamp: its key event is unknown.
        { "230.vfm", "OnUTF8KeyPress does not exist" },
        // A picture kind the library has no reader for.
        { "176.vfm", "Unknown picture class TGIFImage" },
    };
    ReadOptions options;
    options.keepUnknownHandlers = true;
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".vfm") continue;
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        FormObject tree = ParseFormText(text.str());
        // Files of another framework carry its own version stamp; not ours to read.
        bool foreign = false;
        for (const FormProperty& p : tree.properties)
            foreign |= SameText(p.name, "LCLVersion");
        tree.kind = FormObject::Kind::Object;
        tree.className = "TForm";
        if (foreign || !libraryOnly(tree)) continue;
        SCOPED_TRACE(name);
        if (auto it = refused.find(name); it != refused.end()) {
            try {
                ReadViewedForm(text.str(), name, options)->Free();
                ADD_FAILURE() << "read without error";
            } catch (const EReadError& e) {
                EXPECT_NE(std::string(e.what()).find(it->second), std::string::npos) << e.what();
            }
            continue;
        }
        try {
            std::unique_ptr<TComponent> root(ReadViewedForm(text.str(), name, options));
            const std::string written = WriteComponentToText(root.get());
            FormObject out = ParseFormText(written);
            EXPECT_EQ(count(out), count(tree));
            std::unique_ptr<TComponent> again(ReadComponentFromText(written, nullptr, options));
            EXPECT_EQ(WriteComponentToText(again.get()), written);
            ++loaded;
        } catch (const Exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
    EXPECT_GE(loaded, 10);
}

} // namespace
