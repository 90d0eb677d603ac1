// The published properties of this layer: every class's declared defaults equal what
// its constructor sets, so a form file written from a new control holds no values.
#include "tests/foundation/vcl/controls/controls_test_util.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/controls/menus.h"

using namespace vcl;

namespace vcltest {
namespace {

class PropsTest : public ControlsTest {};

TEST_F(PropsTest, DeclaredDefaultsMatchTheConstructedValues)
{
    TForm* host = NewForm();
    const TClass* classes[] = {&TForm::StaticClass(),      &TPanel::StaticClass(),
                               &TLabel::StaticClass(),     &TTimer::StaticClass(),
                               &TPopupMenu::StaticClass(), &TMenuItem::StaticClass()};
    for (const TClass* cls : classes) {
        SCOPED_TRACE(cls->ClassName());
        TObject* obj = cls->Create(host);
        if (auto* c = dynamic_cast<TControl*>(obj); c && !dynamic_cast<TForm*>(c))
            c->Parent = host;
        for (const PropInfo* p : cls->Properties()) {
            // TabOrder is the position among the siblings, written whenever parented.
            if (p->IsEvent() || !p->HasDefault() || p->Name() == "TabOrder")
                continue;
            SCOPED_TRACE(p->Name());
            // Values that follow the parent (ParentColor, ...) are not stored at all.
            if (p->IsStored(obj)) {
                EXPECT_TRUE(p->IsDefault(obj)) << p->GetText(obj);
            }
        }
        vcl::Free(obj);
    }
}

TEST_F(PropsTest, PropertiesReadAndWriteThroughTheSetters)
{
    TForm* f = NewForm();
    auto* panel = new TPanel(f);
    panel->Parent = f;
    SetPropText(panel, "BevelOuter", "bvLowered");
    SetPropText(panel, "Color", "clRed");
    SetPropText(panel, "Align", "alClient");
    EXPECT_EQ(panel->GetBevelOuter(), bvLowered);
    EXPECT_EQ(panel->GetColor(), clRed);
    EXPECT_FALSE(panel->GetParentColor());
    // The setter ran: the panel fills the form.
    EXPECT_EQ(panel->GetWidth(), f->GetClientWidth());
    EXPECT_EQ(GetPropText(panel, "Align"), "alClient");
    EXPECT_THROW(SetPropText(panel, "BevelOuter", "bvSideways"), Exception);
}

}  // namespace
}  // namespace vcltest
