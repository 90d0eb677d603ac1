// A headless form with a focus target, rendering of one control into a bitmap, and
// the golden comparison under tests/golden/buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

namespace buttontest {

// A focusable control of another kind, so that the focus can leave the buttons.
class TFocusProbe : public vcl::TCustomControl {
    VCL_CLASS(TFocusProbe, vcl::TCustomControl)
public:
    explicit TFocusProbe(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) { SetTabStop(true); }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(0, 0, 400, 300);
        probe = new TFocusProbe(form);
        probe->Parent = form;
        probe->SetBounds(300, 240, 40, 20);
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        driver.reset();
    }
    void Pump() { vcl::Application->ProcessMessages(); }
    static std::unique_ptr<vcl::TBitmap> Render(vcl::TWinControl* c)
    {
        auto bmp = std::make_unique<vcl::TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    static bool Matches(vcl::TWinControl* c, const std::string& name, std::string* why)
    {
        auto bmp = Render(c);
        return gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                      std::string(VN_GOLDEN_DIR) + "/buttons/" + name + ".png",
                                      VN_TEST_OUT_DIR, why);
    }
    // Pointer to client point (x, y) of c.
    void MoveTo(vcl::TControl* c, int x, int y)
    {
        const POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    // Presses come a second apart, so that two are never a double click.
    void Press(int button = 1)
    {
        driver->Advance(1000);
        driver->Press(button);
        Pump();
    }
    void Release(int button = 1)
    {
        driver->Release(button);
        Pump();
    }
    void Key(UINT vk, UINT mods = 0)
    {
        driver->PressKey(vk, mods);
        Pump();
    }
    void KeyDown(UINT vk)
    {
        driver->KeyDown(vk);
        Pump();
    }
    void KeyUp(UINT vk)
    {
        driver->KeyUp(vk);
        Pump();
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    vcl::TForm* form = nullptr;
    TFocusProbe* probe = nullptr;
};

}  // namespace buttontest

// Each test program includes this header once.
VCL_IMPLEMENT_CLASS(buttontest::TFocusProbe);
