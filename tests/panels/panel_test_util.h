// A panel control under test on a shown form of the headless backend, with a second
// one of its kind elsewhere on the form for the focus to go to: painting into a
// bitmap, comparison with a reviewed picture, and the mouse and keys in the
// control's client coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

template <class T>
class PanelControlTest : public ::testing::Test {
protected:
    // Where the control under test and the other one stand.
    PanelControlTest(vcl::TRect controlBounds, vcl::TRect otherBounds)
        : controlBounds_(controlBounds), otherBounds_(otherBounds)
    {
    }
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
        other = Place(otherBounds_);   // somewhere for the focus to be
        control = Place(controlBounds_);
        Pump();
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    // Paints c into a bitmap of its size.
    std::unique_ptr<vcl::TBitmap> Render(T* c)
    {
        auto bmp = std::make_unique<vcl::TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    bool Matches(T* c, const std::string& name, std::string* why)
    {
        auto bmp = Render(c);
        return gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                      std::string(VN_GOLDEN_DIR) + "/panels/" + name + ".png",
                                      VN_TEST_OUT_DIR, why);
    }
    // The pointer to (x, y) of the control under test.
    void MoveTo(int x, int y)
    {
        const POINT p = control->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    void Press(int button = 1)
    {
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

    std::unique_ptr<user::HeadlessDriver> driver;
    vcl::TForm* form = nullptr;
    T* other = nullptr;
    T* control = nullptr;

private:
    T* Place(const vcl::TRect& r)
    {
        T* c = new T(form);
        c->Parent = form;
        c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        return c;
    }
    vcl::TRect controlBounds_, otherBounds_;
};
