// Fixture and small controls shared by the controls tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/extctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/gdi/gdi.h"
#include "testing/user_driver.h"

namespace vcltest {

// Every test starts from a fresh headless process state and frees what it made.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
    }
    void TearDown() override
    {
        vcl::DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    // A shown form of the given client size at (100, 100).
    vcl::TForm* NewForm(int clientW = 200, int clientH = 150)
    {
        auto* f = new vcl::TForm(vcl::Application);
        f->SetBounds(100, 100, 300, 300);
        f->SetClientWidth(clientW);
        f->SetClientHeight(clientH);
        f->Show();
        Pump();
        return f;
    }
    void Pump() { vcl::Application->ProcessMessages(); }
    // Moves the pointer onto a client point of a control and lets the loop run.
    void MoveTo(vcl::TControl* c, int x, int y)
    {
        POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    void Click(vcl::TControl* c, int x, int y, int button = 1)
    {
        MoveTo(c, x, y);
        driver->Press(button);
        Pump();
        driver->Release(button);
        Pump();
    }
    // Pixel of the form's client area, as RGB TColor (0x00BBGGRR).
    TColor Pixel(vcl::TForm* f, int x, int y)
    {
        POINT p = f->ClientToScreen(POINT{x, y});
        std::uint32_t px = driver->ScreenPixel(p.x, p.y);
        return TColor(((px & 0xFF) << 16) | (px & 0xFF00) | ((px >> 16) & 0xFF));
    }

    std::unique_ptr<user::HeadlessDriver> driver;
};

// A graphic control that records what happens to it and fills itself with Fill.
class TProbe : public vcl::TGraphicControl {
    VCL_CLASS(TProbe, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TProbe, vcl::TGraphicControl)
public:
    explicit TProbe(vcl::TComponent* AOwner) : vcl::TGraphicControl(AOwner)
    {
        ControlStyle += vcl::csOpaque;
        SetBounds(0, 0, 20, 20);
    }

    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(Color);

    std::vector<std::string>* log = nullptr;
    TColor Fill = clRed;
    bool FillAll = true;   // false: paint only a 2-pixel frame, leaving the middle alone
    int paints = 0;
    LRESULT hitResult = HTCLIENT;

    void Note(const std::string& s)
    {
        if (log)
            log->push_back(GetName() + ":" + s);
    }

protected:
    void Paint() override;
    void Click() override
    {
        Note("Click");
        vcl::TGraphicControl::Click();
    }
    void MouseDown(vcl::TMouseButton b, vcl::TShiftState s, int x, int y) override
    {
        Note("Down " + std::to_string(x) + "," + std::to_string(y));
        vcl::TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseUp(vcl::TMouseButton b, vcl::TShiftState s, int x, int y) override
    {
        Note("Up " + std::to_string(x) + "," + std::to_string(y));
        vcl::TGraphicControl::MouseUp(b, s, x, y);
    }
    void CMMouseEnter(vcl::TMessage& m)
    {
        Inherited(m);
        Note("Enter");
    }
    void CMMouseLeave(vcl::TMessage& m)
    {
        Inherited(m);
        Note("Leave");
    }
    void CMHitTest(vcl::TMessage& m) { m.Result = hitResult; }
};

}  // namespace vcltest
