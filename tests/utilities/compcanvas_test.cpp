/*
 * Draws on a panel's window through TvCompCanvas and checks when that is allowed and when it ends.
 * A target is set in ControlComponent, StartPaint opens a drawing period, Canvas draws and
 * EndPaint gives the device context back. The fixture supplies a shown form with a silver panel
 * and reads pixels back from the window itself, not from the canvas. Further tests end a period by
 * freeing or replacing the target, and read a target from form text.
 */
#include "utilities/compcanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/user/user.h"

using namespace vcl;

namespace {

// A shown form with a panel to draw on, and a second form whose panel can be freed.
class CompCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 200, 150);
        panel_ = new TPanel(form_.get());
        panel_->Parent = form_.get();
        panel_->SetBounds(10, 10, 100, 80);
        panel_->Color = TColor(clSilver);
        form_->Show();
        // The tests run no message loop, so the pending paint is sent at once.
        UpdateWindow(form_->Handle);
    }
    void TearDown() override
    {
        // The form and its controls go first, while the application and the window layer they rely
        // on still exist.
        form_.reset();
        DoneApplication();
        user::Shutdown();
    }
    // The pixel the panel's window shows.
    TColor PanelPixel(int x, int y)
    {
        // A fresh device context for each reading shows what has reached the window, even when the
        // canvas under test has none. The coordinates are relative to the panel.
        HDC dc = GetDC(panel_->Handle);
        TColor c = TColor(::GetPixel(dc, x, y));
        ReleaseDC(panel_->Handle, dc);
        return c;
    }
    // Takes the call as a function so that it runs inside the try block. The message must match
    // letter for letter, and an exception of another type passes through and fails the test.
    void Expect(const std::function<void()>& call, const char* message)
    {
        try {
            call();
            ADD_FAILURE() << "no exception, expected " << message;
        } catch (const EvCompCanvasException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }

    std::unique_ptr<TForm> form_;
    // Owned by form_, so it is not deleted here and must not be used after form_ is reset.
    TPanel* panel_ = nullptr;
};

TEST_F(CompCanvasTest, RefusedCallsRaiseTheirErrorsAndChangeNothing)
{
    TvCompCanvas cc(nullptr);
    EXPECT_EQ(cc.ControlComponent.get(), nullptr);
    // Kept to show that a refused call neither replaces the canvas nor, as checked below, gives it
    // a handle.
    TCanvas* before = cc.Canvas;
    Expect([&] { cc.StartPaint(); }, "No component to draw on");
    Expect([&] { cc.EndPaint(); }, "We are not drawing");
    EXPECT_FALSE(cc.Drawing());
    EXPECT_EQ(cc.Canvas.get(), before);
    EXPECT_FALSE(cc.Canvas.get()->HandleAllocated());

    cc.ControlComponent = static_cast<TWinControl*>(panel_);
    cc.StartPaint();
    // The refused second StartPaint must leave the running period with this same device context.
    // Periods do not nest: one EndPaint closes it, and the next is refused.
    HDC dc = cc.Canvas.get()->Handle;
    Expect([&] { cc.StartPaint(); }, "We are allready drawing");
    EXPECT_TRUE(cc.Drawing());
    EXPECT_EQ(cc.Canvas.get()->Handle.get(), dc);
    cc.EndPaint();
    Expect([&] { cc.EndPaint(); }, "We are not drawing");
}

TEST_F(CompCanvasTest, DrawsOnTheWindowUntilTheControlPaintsAgainWithAFreshCanvasEachTime)
{
    TvCompCanvas cc(nullptr);
    cc.ControlComponent = static_cast<TWinControl*>(panel_);
    ASSERT_EQ(ColorToRGB(PanelPixel(50, 40)), TColor(clSilver));
    for (int period = 0; period < 2; ++period) {
        cc.StartPaint();
        TCanvas* c = cc.Canvas;
        // The second period starts from the default tools, not the red brush.
        EXPECT_EQ(c->Brush->Color.get(), TColor(clWhite)) << period;
        c->Brush->Color = TColor(clRed);
        // The rectangle covers (50, 40) but not (20, 20), so the two readings show both the
        // drawing and its limits.
        c->FillRect(TRect{40, 30, 60, 50});
        cc.EndPaint();
        EXPECT_EQ(ColorToRGB(PanelPixel(50, 40)), TColor(clRed)) << period;
        EXPECT_EQ(ColorToRGB(PanelPixel(20, 20)), TColor(clSilver));
        EXPECT_FALSE(cc.Canvas.get()->HandleAllocated());
        // The panel paints its own background over the red, which also restores the silver start
        // for the second round.
        panel_->Repaint();
        EXPECT_EQ(ColorToRGB(PanelPixel(50, 40)), TColor(clSilver)) << period;
    }
}

TEST_F(CompCanvasTest, AFreedOrReplacedTargetEndsTheDrawing)
{
    // The target sits on another form: only the free notification tells the canvas.
    auto other = std::make_unique<TForm>(nullptr);
    auto* target = new TPanel(other.get());
    target->Parent = other.get();
    // This object has an owner but lives on the stack. It is destroyed at the end of the test,
    // before TearDown frees form_, so the owner does not delete it again.
    TvCompCanvas cc(form_.get());
    cc.ControlComponent = static_cast<TWinControl*>(target);
    cc.StartPaint();
    delete target;
    EXPECT_EQ(cc.ControlComponent.get(), nullptr);
    EXPECT_FALSE(cc.Drawing());
    Expect([&] { cc.EndPaint(); }, "We are not drawing");
    Expect([&] { cc.StartPaint(); }, "No component to draw on");

    // Another control while drawing: the period ends first.
    auto* second = new TPanel(other.get());
    second->Parent = other.get();
    cc.ControlComponent = static_cast<TWinControl*>(panel_);
    cc.StartPaint();
    // No EndPaint comes before this: the assignment itself closes the period, and the StartPaint
    // below is accepted because of that.
    cc.ControlComponent = static_cast<TWinControl*>(second);
    EXPECT_FALSE(cc.Drawing());
    // The old control no longer reaches the canvas; the new one does.
    cc.StartPaint();
    // Frees the second panel through its owner, this time in the middle of a period.
    other.reset();
    EXPECT_EQ(cc.ControlComponent.get(), nullptr);
    EXPECT_FALSE(cc.Drawing());

    // Freed while drawing: the device context goes back (the sanitizer build checks).
    auto* last = new TvCompCanvas(nullptr);
    last->ControlComponent = static_cast<TWinControl*>(panel_);
    last->StartPaint();
    delete last;
}

TEST_F(CompCanvasTest, AStoredTargetIsResolvedFromTheFormFile)
{
    std::unique_ptr<TComponent> root(ReadComponentFromText(
        "object F: TForm\n"
        "  object P: TPanel\n    Left = 0\n    Top = 0\n    Width = 50\n    Height = 40\n  end\n"
        "  object C: TvCompCanvas\n    ControlComponent = P\n  end\nend\n"));
    // The cast gives null both for a missing component and for one of another class, so the ASSERT
    // covers the two cases.
    auto* cc = dynamic_cast<TvCompCanvas*>(root->FindComponent("C"));
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->ControlComponent.get(), root->FindComponent("P"));
}

}  // namespace
