// Every class the form viewer knows (the framework's and every component built so far),
// written to a form file and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/formview/classes.h"
#include "foundation/vcl/controls.h"
#include "foundation/vcl/formreader.h"
#include "foundation/vcl/formwriter.h"
#include "foundation/vcl/forms.h"
#include "foundation/winapi/user_driver.h"

using namespace vcl;

namespace {

class FormViewClasses : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        RegisterFormViewClasses();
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
        std::unique_ptr<TComponent> fresh(static_cast<TComponent*>(cls->Create(nullptr)));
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

} // namespace
