// The dialog tests' fixture: a registry with the package registered, a host form for the
// edited components, a way to drive a modal dialog step by step, and picture checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "designtime/designintf.h"
#include "designtime/register.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

namespace dialogtest {

using namespace designtime;

using Step = std::function<void(vcl::TForm*)>;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Register(reg);
        host = new vcl::TForm(nullptr);
    }
    void TearDown() override
    {
        host->Free();
        vcl::Application->OnIdle = nullptr;
    }

    // The editor the registry gives for the property of the component.
    std::unique_ptr<TPropertyEditor> EditorFor(vcl::TObject* obj, const char* prop)
    {
        const vcl::PropInfo* p = obj->ClassType().FindProperty(prop);
        if (!p) throw std::runtime_error(std::string("no property ") + prop);
        return reg.CreatePropertyEditor(nullptr, { obj }, *p);
    }

    // Runs the editor's Edit. Each time the loop falls idle with a dialog of class `cls`
    // active, the next step runs (steps queue input); a dialog still open after the
    // last step is cancelled and the test fails. Afterwards the dialog is gone.
    void Drive(TPropertyEditor& editor, const std::string& cls, std::vector<Step> steps)
    {
        const int ownedBefore = vcl::Application->ComponentCount;
        std::size_t next = 0;
        bool overran = false;
        vcl::Application->OnIdle = [&](vcl::TObject*, bool& done) {
            done = false;
            auto* f = dynamic_cast<vcl::TForm*>(vcl::Screen->GetActiveForm());
            if (!f || f->ClassName() != cls || !f->Active) return;
            EXPECT_EQ(f->Owner, vcl::Application);
            if (next < steps.size()) {
                steps[next++](f);
            } else {
                overran = true;
                f->ModalResult = vcl::mrCancel;
            }
        };
        editor.Edit();
        vcl::Application->OnIdle = nullptr;
        EXPECT_EQ(next, steps.size());
        EXPECT_FALSE(overran) << "the dialog was still open after its last step";
        EXPECT_EQ(vcl::Application->ComponentCount, ownedBefore) << "the dialog is freed";
    }

    static vcl::TControl* Control(vcl::TForm* f, const std::string& name)
    {
        auto* c = dynamic_cast<vcl::TControl*>(f->FindComponent(name));
        if (!c) throw std::runtime_error("no control " + name);
        return c;
    }
    // A click in the middle of a control, windowed or not.
    void Click(vcl::TForm* f, const std::string& name)
    {
        driver.Advance(1000); // never part of a double click
        vcl::TControl* c = Control(f, name);
        if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) {
            driver.Click(w->Handle, w->Width / 2, w->Height / 2);
            return;
        }
        const POINT p = c->ClientToScreen(POINT { c->Width / 2, c->Height / 2 });
        const POINT q = f->ScreenToClient(p);
        driver.Click(f->Handle, q.x, q.y);
    }
    static Step ClickStep(DialogTest* t, const std::string& name)
    {
        return [t, name](vcl::TForm* f) { t->Click(f, name); };
    }

    // The facts every dialog shares.
    static void ExpectDialogBasics(vcl::TForm* f, const std::string& caption)
    {
        EXPECT_EQ(std::string(f->Caption), caption);
        EXPECT_EQ(std::string(f->Font->Name), "MS Sans Serif");
        EXPECT_EQ(int(f->Font->Height), -11);
        EXPECT_FALSE(f->Scaled);
        const vcl::TControl* ok = Control(f, "OkBtn");
        const vcl::TControl* cancel = Control(f, "CancelBtn");
        EXPECT_EQ(ok->ClassName(), "TvBitColBtn");
        EXPECT_EQ(cancel->ClassName(), "TvBitColBtn");
        EXPECT_EQ(vcl::GetPropText(ok, "Caption"), "&OK");
        EXPECT_EQ(vcl::GetPropText(ok, "ModalResult"), "1");
        EXPECT_EQ(vcl::GetPropText(ok, "Default"), "True");
        EXPECT_EQ(vcl::GetPropText(cancel, "Caption"), "&Cancel");
        EXPECT_EQ(vcl::GetPropText(cancel, "ModalResult"), "2");
        EXPECT_EQ(vcl::GetPropText(cancel, "Cancel"), "True");
        for (const vcl::TControl* b : { ok, cancel }) {
            EXPECT_GE(b->Left, 0);
            EXPECT_GE(b->Top, 0);
            EXPECT_LE(b->Left + b->Width, f->ClientWidth) << b->Name.get();
            EXPECT_LE(b->Top + b->Height, f->ClientHeight) << b->Name.get();
        }
    }

    // Shows the dialog without a modal loop and compares its picture. The controls
    // named in `masked` show what the machine holds (directories, mount points): their
    // areas are blanked before the comparison.
    void ExpectGolden(
        vcl::TForm* f, const std::string& name, const std::vector<std::string>& masked = {})
    {
        f->Show();
        driver.Pump();
        gdi::Image shot = gdi::Image::FromSurface(*user::WindowSurface(f->Handle));
        RECT wr {};
        GetWindowRect(f->Handle, &wr);
        for (const std::string& n : masked) {
            vcl::TControl* c = Control(f, n);
            const POINT o = c->Parent->ClientToScreen(POINT { c->Left, c->Top });
            for (int y = 0; y < c->Height; ++y)
                for (int x = 0; x < c->Width; ++x) {
                    const int sx = o.x - wr.left + x, sy = o.y - wr.top + y;
                    if (sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height)
                        shot.At(sx, sy) = 0x808080;
                }
        }
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(shot,
            std::string(VN_GOLDEN_DIR) + "/designtime/" + name + ".png", VN_TEST_OUT_DIR, &why))
            << why;
        f->Hide();
    }

    user::HeadlessDriver driver;
    TDesignRegistry reg;
    vcl::TForm* host = nullptr;
};

} // namespace dialogtest
