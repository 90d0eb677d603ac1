// Every class a form file can name: created with an owner form, each published
// property read, written back and read again, the declared defaults compared with what
// the constructor set, then destroyed. Uses only the class registry and the property
// table, as the form reader does.
#include <gtest/gtest.h>

#include <exception>
#include <set>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "testing/user_driver.h"

namespace {

// The classes the build registers (vn_component CLASSES and the framework's).
const char* const kExpected[] = {
#include "class_names.inc"
};

// Setters that change what they are given, by design: an empty caption shows as one
// blank cell. Writing back what they return must then be stable.
const std::set<std::string> kNormalising = {"TvSegmentLabel.Caption", "TvnDotLabel.Caption"};

// ParentColor, ParentFont, ParentShowHint ... follow their property: a constructor that
// sets Color clears ParentColor, and form files store "ParentColor = False". Their
// declared default is the framework's, not the component's start value.
bool FollowsItsProperty(const vcl::TClass& cls, const vcl::PropInfo* p)
{
    const std::string& n = p->Name();
    return n.size() > 6 && n.compare(0, 6, "Parent") == 0 && cls.FindProperty(n.substr(6));
}

std::string Describe(const vcl::PropInfo* p, const vcl::Variant& v)
{
    try {
        return p->ValueToText(v);
    } catch (const std::exception& e) {
        return std::string("<") + e.what() + ">";
    }
}

void Walk(const vcl::TClass& cls, vcl::TComponent* owner)
{
    vcl::TObject* obj = cls.Create(owner);
    ASSERT_NE(obj, nullptr);
    for (const vcl::PropInfo* p : cls.Properties()) {
        if (p->IsEvent())
            continue;
        SCOPED_TRACE(cls.ClassName() + "." + p->Name());
        try {
            vcl::Variant v = p->GetValue(obj);
            if (p->HasDefault() && !p->IsSubObject() && !FollowsItsProperty(cls, p)) {
                EXPECT_TRUE(p->IsDefault(obj)) << "constructed " << Describe(p, v)
                                               << ", declared default " << Describe(p, p->DefaultValue());
            }
            p->SetValue(obj, v);
            if (kNormalising.count(cls.ClassName() + "." + p->Name())) {
                v = p->GetValue(obj);
                p->SetValue(obj, v);
            }
            EXPECT_TRUE(p->GetValue(obj) == v) << "wrote " << Describe(p, v) << ", read "
                                               << Describe(p, p->GetValue(obj));
            if (!p->IsSubObject() && p->Kind() != vcl::TypeKind::Component) {
                std::string text = p->GetText(obj);
                p->SetText(obj, text);
                EXPECT_EQ(p->GetText(obj), text);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "raised " << e.what();
        }
    }
    obj->Free();
}

TEST(ClassWalk, EveryRegisteredClassIsThere)
{
    for (const char* name : kExpected)
        EXPECT_NE(vcl::GetClass(name), nullptr) << name << " is not registered";
}

TEST(ClassWalk, PublishedPropertiesRoundTripAndDefaultsHold)
{
    user::HeadlessDriver driver;
    int walked = 0;
    for (const vcl::TClass* cls : vcl::RegisteredClasses()) {
        if (!cls->CanCreate())
            continue;
        SCOPED_TRACE(cls->ClassName());
        auto* form = new vcl::TForm(nullptr);
        try {
            Walk(*cls, form);
        } catch (const std::exception& e) {
            ADD_FAILURE() << cls->ClassName() << " raised " << e.what();
        }
        form->Free();
        ++walked;
    }
    EXPECT_GE(walked, int(std::size(kExpected)));
}

}  // namespace
