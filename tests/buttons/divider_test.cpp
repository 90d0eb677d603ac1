// The divider and the frame: the divider's two rows and its minimum size, the frame's
// bevels and border against reviewed images, and clicks passing through a frame to the
// control below unless PassMouseOn is False.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "buttons/divider.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Fixture for a divider or frame on a shown teal form. Teal differs from the shadow, highlight and
// yellow the tests look for, so a pixel the control leaves unpainted can be told apart. The form
// belongs to Application, so the fixture never deletes it itself.
class DividerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver is created before the form and reset after DoneApplication in TearDown, so it
        // outlives the application's windows.
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->Color = clTeal;
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    std::unique_ptr<TBitmap> Render(TControl* c)
    {
        // The whole form is painted first and the control's rectangle is then cut out of the
        // form's DC. Left and Top serve as source coordinates, so the control must be a direct
        // child of the form, and whatever lies behind an unfilled control shows up in the bitmap.
        RenderForm(form);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        HDC dc = GetDC(form->Handle);
        BitBlt(bmp->Canvas->Handle, 0, 0, c->Width, c->Height, dc, c->Left, c->Top, SRCCOPY);
        ReleaseDC(form->Handle, dc);
        return bmp;
    }
    // Each row of a control as a string: s shadow, h highlight, . the form, ? other.
    std::vector<std::string> Rows(TControl* c)
    {
        auto bmp = Render(c);
        std::vector<std::string> rows;
        for (int y = 0; y < c->Height; ++y) {
            std::string r;
            for (int x = 0; x < c->Width; ++x) {
                // The button colours are system colour indices, so both sides are resolved to RGB
                // before they are compared.
                const TColor p = ColorToRGB(bmp->Canvas->GetPixel(x, y));
                r += p == ColorToRGB(clBtnShadow) ? 's'
                   : p == ColorToRGB(clBtnHighlight) ? 'h'
                   : p == ColorToRGB(clTeal) ? '.' : '?';
            }
            rows.push_back(r);
        }
        return rows;
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
};

TEST_F(DividerTest, TheDividerDrawsTwoRowsAndIsNeverThinnerThanTwo)
{
    auto* d = new TvDivider(form);
    d->Parent = form;
    EXPECT_EQ(d->Width.get(), 50);
    EXPECT_EQ(d->Height.get(), 50);
    // The height of 4 exceeds the two drawn rows, so the last two must show the form.
    d->SetBounds(10, 10, 6, 4);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"ssssss", "hhhhhh", "......", "......"}));
    d->Raised = true;
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"hhhhhh", "ssssss", "......", "......"}));
    // Standing upright, the same pair becomes columns: shadow at x 0, highlight at x 1, and the
    // form at x 2.
    d->Orientation = doVert;
    d->Raised = false;
    d->SetBounds(10, 10, 3, 3);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"sh.", "sh.", "sh."}));
    // Both sizes are held at 2 whatever the orientation: 1 and -7 each read back as 2.
    d->Width = 1;
    d->Height = -7;
    EXPECT_EQ(d->Width.get(), 2);
    EXPECT_EQ(d->Height.get(), 2);
}

TEST_F(DividerTest, FrameLooksMatchTheirImages)
{
    // The name serves as both the golden image's file name and the label in a failure message.
    struct Case {
        const char* name;
        TBevelCut outer, inner;
        int bevel, border;
        bool filled;
    };
    const Case cases[] = {
        {"frame-raised", bvRaised, bvNone, 1, 0, false},
        {"frame-lowered-filled", bvLowered, bvNone, 2, 0, true},
        {"frame-raised-lowered-border-3", bvRaised, bvLowered, 2, 3, false},
        {"frame-none-space-border-2-filled", bvNone, bvSpace, 1, 2, true},
    };
    // One frame serves all the cases, so each case must set all five properties or it would
    // inherit the previous one's.
    auto* f = new TvFrame(form);
    f->Parent = form;
    f->SetBounds(10, 10, 40, 30);
    f->Color = clYellow;
    for (const Case& c : cases) {
        f->BevelOuter = c.outer;
        f->BevelInner = c.inner;
        f->BevelWidth = c.bevel;
        f->BorderWidth = c.border;
        f->Filled = c.filled;
        auto bmp = Render(f);
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                           std::string(VN_GOLDEN_DIR) + "/buttons/" + c.name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << c.name << ": " << why;
    }
    // bvSpace draws as bvRaised.
    f->BevelOuter = bvSpace;
    // The frame still has the last case's inner bevel, widths and fill, so the two pictures can
    // differ only through BevelOuter.
    auto space = Render(f);
    f->BevelOuter = bvRaised;
    auto raised = Render(f);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            differing += space->Canvas->GetPixel(x, y) != raised->Canvas->GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(DividerTest, AHugeBorderPaintsAsFastAsOneThatFillsTheFrame)
{
    auto* f = new TvFrame(form);
    f->Parent = form;
    f->SetBounds(10, 10, 40, 30);
    f->Color = clYellow;
    f->BorderWidth = 42;   // past the larger side: every pixel is border
    auto want = Render(f);
    // Work done once per unit of width would take about two billion steps here, and the sum of the
    // two widths no longer fits an int.
    f->BorderWidth = 2147483647;
    f->BevelWidth = 2147483647;
    const auto t0 = std::chrono::steady_clock::now();
    auto got = Render(f);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    // The timed picture is not compared. For the comparison the bevel is 1 in both renderings,
    // leaving the border, 42 against the largest int, as the only difference.
    f->BevelWidth = 1;
    f->BorderWidth = 42;
    want = Render(f);
    f->BorderWidth = 2147483647;
    got = Render(f);
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            differing += want->Canvas->GetPixel(x, y) != got->Canvas->GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(DividerTest, ClicksPassThroughAFrameUnlessPassMouseOnIsFalse)
{
    auto* below = new TvDivider(form);   // any control under the frame
    below->Parent = form;
    below->SetBounds(20, 20, 60, 60);
    // Created after the divider, the frame lies above it. It covers 10..109 and the divider 20..79
    // in both directions, so the click at (40, 40) falls inside both.
    auto* f = new TvFrame(form);
    f->Parent = form;
    f->SetBounds(10, 10, 100, 100);
    std::vector<std::string> log;
    below->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("below"); };
    f->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("frame"); };
    Pump();
    // Passing the mouse on goes together with GetEnabled being false: the two flip together when
    // PassMouseOn changes below.
    EXPECT_TRUE(f->PassMouseOn.get());
    EXPECT_FALSE(f->GetEnabled());
    auto click = [&] {
        driver->Click(form->Handle, 40, 40);
        Pump();
    };
    click();
    EXPECT_EQ(log, (std::vector<std::string>{"below"}));
    // Emptied so that the second check sees only the second click.
    log.clear();
    f->PassMouseOn = false;
    EXPECT_TRUE(f->GetEnabled());
    click();
    EXPECT_EQ(log, (std::vector<std::string>{"frame"}));
}

}  // namespace
