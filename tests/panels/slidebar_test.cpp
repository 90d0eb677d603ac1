#include <gtest/gtest.h>
#include "panels/slidebar.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"
using namespace vcl;
TEST(SlideBar, Look) {
    user::HeadlessDriver d;
    TForm form(nullptr);
    form.SetBounds(0,0,300,300);
    auto* bar = new TvSlideBar(&form);
    bar->Parent = &form;
    bar->SetBounds(10,10,120,36);
    bar->Value = 3;
    form.Show();
    d.Pump();
    TBitmap bmp; bmp.SetSize(120,36);
    bar->Perform(WM_PAINT, WPARAM(bmp.Canvas->Handle.get()), 0);
    gdi::CompareWithGolden(*gdi::BitmapSurface(bmp.Handle), "/tmp/sb/a.png", "/tmp/sb");
    bar->SetBounds(10,60,36,120);
    d.Pump();
    EXPECT_EQ(bar->Orientation.get(), orVertical);
    TBitmap b2; b2.SetSize(36,120);
    bar->Perform(WM_PAINT, WPARAM(b2.Canvas->Handle.get()), 0);
    gdi::CompareWithGolden(*gdi::BitmapSurface(b2.Handle), "/tmp/sb/b.png", "/tmp/sb");
    bar->ThumbStyle = tsRound;
    bar->Perform(WM_PAINT, WPARAM(b2.Canvas->Handle.get()), 0);
    gdi::CompareWithGolden(*gdi::BitmapSurface(b2.Handle), "/tmp/sb/c.png", "/tmp/sb");
    bar->ThumbStyle = tsLeft;
    bar->Perform(WM_PAINT, WPARAM(b2.Canvas->Handle.get()), 0);
    gdi::CompareWithGolden(*gdi::BitmapSurface(b2.Handle), "/tmp/sb/d.png", "/tmp/sb");
    DoneApplication();
}
