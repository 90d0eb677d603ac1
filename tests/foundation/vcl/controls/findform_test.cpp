#include "foundation/vcl/controls/findform.h"

#include <gtest/gtest.h>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"

namespace {

// The owner is followed, not the parent; the component itself is never the answer.
TEST(FindForm, FollowsOwnersToTheNearestForm)
{
    auto* form = new vcl::TForm(nullptr);
    auto* panel = new vcl::TPanel(form);
    panel->Parent = form;
    auto* onPanel = new vcl::TPanel(form);
    onPanel->Parent = panel;
    EXPECT_EQ(FindForm(onPanel), form);

    // Created at run time with another component as owner.
    auto* holder = new vcl::TComponent(form);
    auto* inner = new vcl::TComponent(holder);
    EXPECT_EQ(FindForm(inner), form);

    // A form owned by a form finds the outer one.
    auto* child = new vcl::TForm(form);
    EXPECT_EQ(FindForm(child), form);

    // Parented on the form but owned by a component that has no form.
    vcl::TComponent loose(nullptr);
    auto* stray = new vcl::TPanel(&loose);
    stray->Parent = form;
    try {
        FindForm(stray);
        ADD_FAILURE() << "no error";
    } catch (const vcl::EComponentError& e) {
        EXPECT_STREQ(e.what(), "NoForm");
    }
    stray->Parent = nullptr;

    EXPECT_THROW(FindForm(form), vcl::EComponentError);
    EXPECT_THROW(FindForm(nullptr), vcl::EComponentError);
    form->Free();

    // A form owned by the application has no form above it.
    auto* appForm = new vcl::TForm(vcl::GetApplication());
    EXPECT_THROW(FindForm(appForm), vcl::EComponentError);
    appForm->Free();
}

}  // namespace
