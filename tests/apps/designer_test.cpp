// The designer headless: dropping from the palette, selecting (click, Shift+click,
// rubber band), moving and sizing by mouse and keys, deleting, undo, the form text
// written and read back, the context menu's verbs, and the menus the experts fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "apps/designer/designer.h"
#include "apps/designer/dialogs.h"
#include "apps/designer/inspector.h"
#include "apps/designer/palette.h"
#include "designtime/editors.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

using namespace vcl;
using designer::TDesigner;
using designer::TDesignSurface;

namespace {

const TClass& Class(const char* name)
{
    const TClass* c = GetClass(name);
    if (!c) throw std::runtime_error(std::string(name) + " is not built");
    return *c;
}

[[maybe_unused]] std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.Ok());
        d = std::make_unique<TDesigner>();
        d->AskSave = [this](const std::string&) {
            ++asked;
            return answer;
        };
        d->ShowError = [this](const std::string& m) { errors.push_back(m); };
        d->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        d.reset();
        DoneApplication();
    }
    TDesignSurface& S() { return d->Surface(); }
    HWND FormHandle() { return S().Form()->GetHandle(); }
    // Presses the palette button of a class, then clicks or drags on the form.
    TComponent* DropByMouse(const char* cls, POINT from, POINT to)
    {
        designer::TPalette* p = d->Palette();
        for (int page = 0; page < 4 && !p->ButtonOf(Class(cls)); ++page)
            p->ShowPage(page);
        TControl* button = p->ButtonOf(Class(cls));
        if (!button) return nullptr;
        POINT b = button->ClientToScreen(POINT { 5, 5 });
        driver.MoveTo(b.x, b.y);
        driver.Press();
        driver.Release();
        driver.Pump();
        if (S().DropClass() != &Class(cls)) return nullptr;
        Drag(from, to);
        return S().Selection().empty() ? nullptr : S().Selection()[0];
    }
    void Drag(POINT from, POINT to, UINT mods = 0)
    {
        if (mods) driver.KeyDown(VK_SHIFT);
        driver.MoveTo(FormHandle(), from.x, from.y);
        driver.Press();
        driver.Pump();
        driver.MoveTo(FormHandle(), (from.x + to.x) / 2, (from.y + to.y) / 2);
        driver.MoveTo(FormHandle(), to.x, to.y);
        driver.Release();
        if (mods) driver.KeyUp(VK_SHIFT);
        driver.Pump();
    }
    void ClickForm(POINT p, UINT mods = 0)
    {
        if (mods) driver.KeyDown(VK_SHIFT);
        driver.Click(FormHandle(), p.x, p.y);
        if (mods) driver.KeyUp(VK_SHIFT);
        driver.Pump();
        driver.Advance(1000); // no double click with the next one
    }

    user::HeadlessDriver driver;
    std::unique_ptr<TDesigner> d;
    int asked = 0;
    TModalResult answer = mrNo;
    std::vector<std::string> errors;
};

TEST_F(DesignerTest, PaletteHasTheFourPagesAndDropsByClickOrRectangle)
{
    EXPECT_TRUE(d->Report().missingClasses.empty());
    ASSERT_EQ(d->Palette()->GetTabs()->GetCount(), 4);
    EXPECT_EQ(d->Palette()->GetTabs()->Get(3), "VelmontSoft IIII");

    // A click drops at the control's own size; a drag gives the rectangle.
    TComponent* led = DropByMouse("TvLed", { 20, 30 }, { 20, 30 });
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->GetName(), "vLed1");
    auto* ledCtl = static_cast<TControl*>(led);
    EXPECT_EQ(ledCtl->GetLeft(), 20);
    EXPECT_EQ(ledCtl->GetTop(), 30);
    EXPECT_TRUE(led->Designing());
    EXPECT_EQ(d->Palette()->Picked(), nullptr) << "the pick is given back after a drop";
    TComponent* knob = DropByMouse("TvKnob", { 100, 40 }, { 160, 110 });
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetName(), "vKnob1");
    // The knob keeps itself round: the dragged width, and its height follows.
    EXPECT_EQ(static_cast<TControl*>(knob)->GetBoundsRect(), (RECT { 100, 40, 160, 100 }));
    TComponent* gauge = DropByMouse("TvGauge", { 10, 150 }, { 170, 175 });
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(static_cast<TControl*>(gauge)->GetBoundsRect(), (RECT { 10, 150, 170, 175 }));
    TComponent* led2 = DropByMouse("TvLed", { 200, 30 }, { 200, 30 });
    ASSERT_NE(led2, nullptr);
    EXPECT_EQ(led2->GetName(), "vLed2");

    // A non-visual component: an icon at its design position, stored as Left and Top.
    TComponent* timer = DropByMouse("TvnTimer", { 40, 200 }, { 40, 200 });
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetDesignLeft(), 40);
    EXPECT_EQ(timer->GetDesignTop(), 200);
    ASSERT_NE(S().IconOf(timer), nullptr);
    const std::string text = S().SaveText();
    EXPECT_NE(text.find("object vnTimer1: TvnTimer\n    Left = 40\n    Top = 200\n  end"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("object Form1: TForm1\n", 0), 0u) << text;
}

} // namespace

namespace {

TEST(DesignerDialogs, FileDialogTakesATypedPathAndEnter)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    {
        std::unique_ptr<TForm> dialog(designer::CreateFileDialog(false, "/tmp"));
        // The keys come once the dialog is up, into its own loop.
        dialog->OnActivate = [&](TObject*) {
            driver.PressKey('A', user::ModCtrl);
            driver.Type("/tmp/x.vfm");
            driver.PressKey(VK_RETURN);
        };
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        EXPECT_EQ(designer::FileDialogPath(dialog.get()), "/tmp/x.vfm");
    }
    DoneApplication();
}

} // namespace
