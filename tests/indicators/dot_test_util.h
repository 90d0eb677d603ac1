// Shared by the dot-matrix tests: a headless form to put controls on, synthetic mouse
// input, and copies of what a control shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

namespace dottest {

// Runs controls on a headless screen and reads back what they show. A test makes a form with
// NewForm, puts a control on it, drives it with MoveTo and Click, and takes its picture with Shot;
// the free functions then compare pictures with each other, with stored images or pixel by pixel.
// Input and painting take effect through the message loop, so the helpers pump it after each input
// step and before reading the screen. The driver must exist before the first form and outlive the
// application object.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    void TearDown() override
    {
        // The application goes first, while the driver its windows use still exists; the user
        // layer is shut down last.
        vcl::DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    vcl::TForm* NewForm(int clientW = 400, int clientH = 200)
    {
        auto* f = new vcl::TForm(vcl::Application);
        // The outer size is only a rough start; the two calls that follow set the client area to
        // exactly the size asked for.
        f->SetBounds(50, 50, clientW + 40, clientH + 60);
        f->SetClientWidth(clientW);
        f->SetClientHeight(clientH);
        f->Color = clGray;
        f->Show();
        Pump();
        return f;
    }
    void Pump() { vcl::Application->ProcessMessages(); }
    void MoveTo(vcl::TControl* c, int x, int y)
    {
        const POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    void Click(vcl::TControl* c, int x, int y)
    {
        MoveTo(c, x, y);
        driver->Press(1);
        // Pumping between press and release lets the control handle the button going down before
        // the button goes up.
        Pump();
        driver->Release(1);
        Pump();
    }
    // What the control shows on the screen, as a bitmap of its size.
    std::unique_ptr<vcl::TBitmap> Shot(vcl::TControl* c)
    {
        // Handles pending paint messages first, so that the screen is up to date when it is read.
        Pump();
        auto bmp = std::make_unique<vcl::TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        gdi::Surface* s = gdi::BitmapSurface(bmp->Handle);
        for (int y = 0; y < c->Height; ++y)
            for (int x = 0; x < c->Width; ++x) {
                // The pixels come from the screen and not from the control, so whatever lies over
                // or behind the control is in the picture too.
                const POINT p = c->ClientToScreen(POINT{x, y});
                s->Row(y)[x] = driver->ScreenPixel(p.x, p.y);
            }
        return bmp;
    }

    std::unique_ptr<user::HeadlessDriver> driver;
};

inline const gdi::Surface& SurfaceOf(vcl::TBitmap& b) { return *gdi::BitmapSurface(b.Handle); }

// Pixels of two bitmaps of the same size are all equal; names the first difference.
inline ::testing::AssertionResult SamePixels(vcl::TBitmap& a, vcl::TBitmap& b)
{
    // Sizes must agree before the loops below, which index both surfaces with the bounds of the
    // first.
    if (a.Width != b.Width || a.Height != b.Height)
        return ::testing::AssertionFailure() << "sizes " << a.Width << "x" << a.Height << " and "
                                             << b.Width << "x" << b.Height;
    const gdi::Surface& sa = SurfaceOf(a);
    const gdi::Surface& sb = SurfaceOf(b);
    for (int y = 0; y < sa.height; ++y)
        for (int x = 0; x < sa.width; ++x)
            if (sa.Row(y)[x] != sb.Row(y)[x])
                return ::testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": " << std::hex
                       << sa.Row(y)[x] << " vs " << sb.Row(y)[x];
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatchesGolden(vcl::TBitmap& b, const std::string& name)
{
    std::string why;
    // The name is given without folder or extension: "dotcell-size0" is looked up as
    // indicators/dotcell-size0.png under the golden directory.
    if (gdi::CompareWithGolden(SurfaceOf(b), std::string(VN_GOLDEN_DIR) + "/indicators/" + name +
                                                 ".png",
                               VN_TEST_OUT_DIR, &why))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << why;
}

// The pixel at (x, y) as a colour 0x00BBGGRR.
inline TColor PixelAt(vcl::TBitmap& b, int x, int y)
{
    return TColor(gdi::ColorFromPixel(SurfaceOf(b).Row(y)[x]));
}

}  // namespace dottest
