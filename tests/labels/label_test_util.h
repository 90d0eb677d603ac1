// Shared by the label tests: a headless form, its client area as an image, and the
// comparison with reviewed pictures under tests/golden/labels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

namespace labeltest {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new vcl::TForm(vcl::Application);
        form->SetBounds(0, 0, 640, 480);
        form->Color = TColor(0xE0E0E0);
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    // The client rectangle (x, y, w, h) of the form as it is painted now.
    gdi::Image Client(int x, int y, int w, int h)
    {
        gdi::Surface* s = vcl::RenderForm(form);
        gdi::Image img(w, h);
        if (!s) return img;
        POINT origin { 0, 0 };
        ClientToScreen(form->Handle, &origin);
        RECT win {};
        GetWindowRect(form->Handle, &win);
        const int dx = origin.x - win.left + x, dy = origin.y - win.top + y;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                img.pixels[std::size_t(j) * std::size_t(w) + std::size_t(i)]
                    = s->Row(dy + j)[dx + i] & 0xFFFFFF;
        return img;
    }
    bool Matches(const gdi::Image& img, const std::string& name, std::string* why)
    {
        return gdi::CompareWithGolden(
            img, std::string(VN_GOLDEN_DIR) + "/labels/" + name + ".png", VN_TEST_OUT_DIR, why);
    }
    // Moves the pointer to (x, y) of a control's client area.
    void MoveTo(vcl::TControl* c, int x, int y)
    {
        const POINT p = c->ClientToScreen(POINT { x, y });
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    static int Count(const gdi::Image& img, std::uint32_t rgb)
    {
        int n = 0;
        for (std::uint32_t p : img.pixels)
            n += (p & 0xFFFFFF) == rgb;
        return n;
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    vcl::TForm* form = nullptr;
};

} // namespace labeltest
