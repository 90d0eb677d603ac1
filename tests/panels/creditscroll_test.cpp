// The credit scroll: start values and setters, ticks and the wrap back to the bottom
// edge, pictures at two ticks for each alignment with a tab, its events, and freeing
// it while its timer runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "panels/creditscroll.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Each test gets a shown 400 x 300 form with a 120 x 60 scroll on it. Application owns the form
// and the form owns the scroll, so the fixture keeps plain pointers and deletes neither.
class CreditScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        // A fatal failure here ends SetUp with form and scroll still null; gtest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        form->Color = clGray;
        form->Show();
        scroll = new TvnCreditScroll(form);
        scroll->Parent = form;
        scroll->SetBounds(20, 20, 120, 60);
        // Handles the messages of the first showing, so a test starts with that paint done and
        // does not count it as its own.
        Pump();
    }
    void TearDown() override
    {
        // The application goes first, while the driver its windows were made on still exists.
        DoneApplication();
        driver.reset();
    }
    void Pump() { driver->Pump(); }
    // Paints the control into a bitmap of its size.
    std::unique_ptr<TBitmap> Render()
    {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(scroll->Width, scroll->Height);
        // With a device context in WPARAM the control paints into the bitmap at once, with no
        // update region or message loop involved. The scroll also checks for its wrap while
        // painting, so a call can change Offset().
        scroll->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    static TColor PixelAt(TBitmap& b, int x, int y)
    {
        // Reads the surface row directly without a range check; x and y must lie inside the
        // bitmap.
        return TColor(gdi::ColorFromPixel(gdi::BitmapSurface(b.Handle)->Row(y)[x]));
    }
    // Rows of the picture holding a pixel other than the background.
    static std::pair<int, int> InkRows(TBitmap& b, TColor background)
    {
        // Rows run from top to bottom, so first keeps the earliest hit and last is overwritten by
        // each later one. A picture with background only gives {-1, -1}.
        int first = -1, last = -1;
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x)
                if (PixelAt(b, x, y) != background) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
        return {first, last};
    }
    void Ticks(int n)
    {
        // Calls the handler directly with the control's own timer as sender, so the offset moves
        // by exactly n steps whatever the clock does.
        for (int i = 0; i < n; ++i)
            scroll->DoTimer(scroll->ScrollTimer());
    }
    int TextHeight()
    {
        // Measures one line in the scroll's current font on a scratch bitmap. Call it again after
        // a font change, since the wrap limit is computed from it.
        TBitmap b;
        b.SetSize(1, 1);
        b.Canvas->Font = scroll->Font;
        return b.Canvas->TextHeight("0");
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvnCreditScroll* scroll = nullptr;
};

TEST_F(CreditScrollTest, StartValues)
{
    // Has neither owner nor parent, so these values must hold without a window.
    TvnCreditScroll fresh(nullptr);
    EXPECT_EQ(fresh.Width, 90);
    EXPECT_EQ(fresh.Height, 30);
    EXPECT_EQ(fresh.Color, clBlack);
    EXPECT_FALSE(fresh.ParentColor);
    EXPECT_EQ(fresh.Font->Color, TColor(clFuchsia));
    EXPECT_EQ(fresh.Alignment, taCenter);
    EXPECT_EQ(fresh.Step, 1);
    EXPECT_EQ(fresh.Interval, 50);
    EXPECT_EQ(fresh.ScrollTimer()->Interval, 50u);
    EXPECT_EQ(fresh.Priority, tpNormal);
    EXPECT_EQ(fresh.Offset(), 0);
    EXPECT_EQ(fresh.Lines->Count, 3);
    // Without this style a control does not take its Name as its caption.
    EXPECT_FALSE(fresh.ControlStyle.Contains(csSetCaption));
    EXPECT_TRUE(fresh.ScrollTimer()->IsRunning());
    // The private timer is never written to a form file.
    EXPECT_EQ(WriteComponentToText(&fresh).find("TvnTimer"), std::string::npos);
}

TEST_F(CreditScrollTest, StepIntervalAndPriorityPassThrough)
{
    struct Case {
        int set, expect;
    };
    // The cases run on one control in sequence. Values below 1 become 1, and the second 5 sets a
    // value that is already there.
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{5, 5}, Case{5, 5}, Case{2, 2}}) {
        scroll->Step = c.set;
        EXPECT_EQ(scroll->Step, c.expect) << "Step := " << c.set;
    }
    scroll->Reset();
    scroll->Step = 5;
    // Three ticks of 5 from offset 0 give 15; without the Reset an earlier offset would be added.
    Ticks(3);
    EXPECT_EQ(scroll->Offset(), 15);

    scroll->Interval = 120;
    EXPECT_EQ(scroll->ScrollTimer()->Interval, 120u);
    scroll->Interval = -7;   // refused: no wait of four billion milliseconds
    EXPECT_EQ(scroll->Interval, 120);
    // Zero is accepted, unlike -7, and stops the timer.
    scroll->Interval = 0;
    EXPECT_FALSE(scroll->ScrollTimer()->IsRunning());
    scroll->Priority = tpHigher;
    EXPECT_EQ(scroll->ScrollTimer()->Priority, tpHigher);
}

TEST_F(CreditScrollTest, DisabledHoldsItsOffsetAndResetStartsBelowTheBottom)
{
    Ticks(4);
    EXPECT_EQ(scroll->Offset(), 4);
    scroll->Enabled = false;
    // These ten ticks are dropped, not saved up: after enabling, two more give 6, not 16.
    Ticks(10);
    EXPECT_EQ(scroll->Offset(), 4);
    scroll->Enabled = true;
    Ticks(2);
    EXPECT_EQ(scroll->Offset(), 6);
    // Changing the lines repaints but keeps the offset.
    Pump();
    scroll->Lines->Add("one more");
    // GetUpdateRect returns 0 when nothing waits to be painted. The Pump before the change emptied
    // the region, so a nonzero result comes from the added line.
    EXPECT_FALSE(GetUpdateRect(scroll->Handle, nullptr, false) == 0);
    EXPECT_EQ(scroll->Offset(), 6);
    scroll->Reset();
    EXPECT_EQ(scroll->Offset(), 0);
    // At offset 0 the text starts at row 60, one below the last row of the control.
    auto below = Render();
    EXPECT_EQ(InkRows(*below, clBlack).first, -1);   // nothing shows yet
    // Risen by one text height: the text lies between the offset and the row above the
    // bottom one, which the text rectangle leaves out.
    const int th = TextHeight();
    Ticks(th);
    auto risen = Render();
    const auto ink = InkRows(*risen, clBlack);
    // The text top is now at Height - th, but a glyph need not touch the top of its line, hence
    // "at least". With height 60 the last inked row is 58.
    EXPECT_GE(ink.first, scroll->Height - th);
    EXPECT_EQ(ink.second, scroll->Height - 2);
}

TEST_F(CreditScrollTest, WrapsOnceTheWholeTextHasLeftTheTop)
{
    const int th = TextHeight();
    ASSERT_GT(th, 0);
    struct Case {
        int lines;
    };
    for (const Case& c : {Case{0}, Case{1}, Case{3}}) {
        scroll->Lines->Clear();
        for (int i = 0; i < c.lines; ++i)
            scroll->Lines->Add("line " + std::to_string(i));
        // Needed because changing the lines keeps the old offset.
        scroll->Reset();
        // The text must rise through the control's height and then its own. With no lines the
        // limit is just 60, with three it is 60 + 3 * th. The limit itself still counts as
        // scrolling; one step more wraps.
        const int limit = th * c.lines + scroll->Height;
        Ticks(limit);
        Render();
        EXPECT_EQ(scroll->Offset(), limit) << c.lines << " lines, at the limit";
        Ticks(1);
        Render();
        EXPECT_EQ(scroll->Offset(), 0) << c.lines << " lines, past the limit";
    }
    // The last line has just left: only background.
    scroll->Lines->Text = "a\r\nb";
    scroll->Reset();
    // The text top is at 60 - (2 * th + 60) = -2 * th, so its lower edge just touches row 0.
    Ticks(2 * th + scroll->Height);
    auto gone = Render();
    EXPECT_EQ(InkRows(*gone, clBlack).first, -1);
    // A huge step never overflows, and the next paint starts again.
    scroll->Step = 0x7fffffff;
    // The three steps add up to 6442450941, more than a 32-bit int holds.
    Ticks(3);
    Render();
    EXPECT_EQ(scroll->Offset(), 0);
}

TEST_F(CreditScrollTest, PicturesAtTwoTicksForEachAlignment)
{
    scroll->Lines->Text = "Design\tAnn\r\nCode\r\nVelmont\tSoft";
    scroll->Font->Color = TColor(clYellow);
    // Indexed by the TAlignment value, so the order must stay left, right, center.
    const char* names[] = {"left", "right", "center"};
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
        scroll->Alignment = a;
        scroll->Reset();
        for (int tick : {25, 50}) {
            // Offset equals the tick count while Step is 1: 25 ticks after the Reset, then 50 - 25
            // = 25 more. Both stay below the wrap, which needs more than 60.
            Ticks(tick - int(scroll->Offset()));
            auto bmp = Render();
            const std::string name =
                std::string("creditscroll-") + names[a] + "-tick" + std::to_string(tick);
            std::string why;
            EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                               std::string(VN_GOLDEN_DIR) + "/panels/" + name +
                                                   ".png",
                                               VN_TEST_OUT_DIR, &why))
                << name << ": " << why;
        }
    }
}

// The plain rendering: the whole text in the rectangle rising from the bottom edge.
std::unique_ptr<TBitmap> WholeText(TvnCreditScroll& s)
{
    const int W = s.Width, H = s.Height;
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(W, H);
    TCanvas* c = bmp->Canvas;
    c->Brush->Color = s.Color;
    c->FillRect(TRect{0, 0, W, H});
    c->Font = s.Font;
    HDC dc = c->Handle;
    // DrawText works on the raw device context, so font, text colour and background mode are set
    // on it here. Transparent mode keeps the filled background between the strokes.
    SelectObject(dc, c->Font->Handle);
    SetTextColor(dc, COLORREF(ColorToRGB(s.Font->Color)));
    SetBkMode(dc, TRANSPARENT);
    const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // At height 60 and offset 70 the top is -10, and DrawText cuts off what lies outside. At
    // offset 0 the top, 60, is below the bottom, 59, so nothing is drawn.
    RECT r{0, int(H - s.Offset()), W - 1, H - 1};
    const std::string text = s.Lines->Text;
    DrawText(dc, text.c_str(), int(text.size()), &r, align[s.Alignment] | DT_EXPANDTABS);
    return bmp;
}

TEST_F(CreditScrollTest, PaintingTheVisibleLinesGivesThePixelsOfTheWholeText)
{
    scroll->Lines->Clear();
    // Every third line has descenders, which reach low into the line, and the others have a tab,
    // so both line edges and tab stops are compared.
    for (int i = 0; i < 20; ++i)
        scroll->Lines->Add(i % 3 ? "Line\t" + std::to_string(i) : "gjpqy " + std::to_string(i));
    // A negative height is the character height in pixels, without internal leading.
    for (int height : {-11, -23}) {
        scroll->Font->Height = height;
        for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
            scroll->Alignment = a;
            scroll->Reset();
            const int th = TextHeight();
            // Runs up to and including the wrap limit, where a paint still keeps the offset. The
            // last tick goes one past it, and the next alignment starts with a Reset.
            for (int o = 0; o <= 20 * th + scroll->Height; ++o) {
                ASSERT_EQ(scroll->Offset(), o);
                auto painted = Render();
                auto whole = WholeText(*scroll);
                const gdi::Surface& p = *gdi::BitmapSurface(painted->Handle);
                const gdi::Surface& w = *gdi::BitmapSurface(whole->Handle);
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        ASSERT_EQ(p.Row(y)[x], w.Row(y)[x])
                            << "height " << height << ", alignment " << int(a) << ", offset "
                            << o << ", at " << x << "," << y;
                Ticks(1);
            }
        }
    }
}

TEST_F(CreditScrollTest, EventsFireAfterPaintingAndOnCrossing)
{
    int paints = 0;
    // Starts as a colour the control does not paint, so a handler that did not run fails the check
    // below.
    TColor under = clNone;
    scroll->OnPaint = [&](TObject*) {
        ++paints;
        under = scroll->Canvas->Pixels[1][1];
    };
    // Repaint paints before it returns, so no Pump is needed.
    scroll->Repaint();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(under, clBlack);   // its own painting is on the canvas already

    int entered = 0, left = 0;
    scroll->OnMouseEnter = [&](TObject*) { ++entered; };
    scroll->OnMouseLeave = [&](TObject*) { ++left; };
    const POINT inside = scroll->ClientToScreen(POINT{10, 10});
    // Past the 120 x 60 control but still on the form, at 220, 170 in its client area.
    const POINT outside = scroll->ClientToScreen(POINT{200, 150});
    // Starting outside makes the next move a real crossing.
    driver->MoveTo(outside.x, outside.y);
    Pump();
    driver->MoveTo(inside.x, inside.y);
    Pump();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 0);
    driver->MoveTo(outside.x, outside.y);
    Pump();
    EXPECT_EQ(left, 1);
}

TEST_F(CreditScrollTest, FreedWhileItScrolls)
{
    // The timer ticks in real time: each one is freed once a tick has run, or while
    // ticks are still on their way.
    const UINT_PTR wake = SetTimer(nullptr, 0, 2, nullptr);
    for (int round = 0; round < 40; ++round) {
        auto* s = new TvnCreditScroll(form);
        s->Parent = form;
        s->Interval = 1;
        s->Step = 3;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Even rounds wait for the first movement; odd rounds skip the loop and delete the scroll
        // right after its timer was set.
        while (round % 2 == 0 && s->Offset() == 0 && std::chrono::steady_clock::now() < until) {
            WaitMessage();
            Pump();
        }
        if (round % 2 == 0) {
            EXPECT_GT(s->Offset(), 0) << "round " << round;
        }
        delete s;
        // Runs what is still queued after the delete, which must not reach the freed control.
        Pump();
    }
    KillTimer(nullptr, wake);
}

// The sample form sets every published property away from its default; it reads and
// writes back byte for byte.
TEST(CreditScrollForm, SampleFormReadsAndWritesBackUnchanged)
{
    user::HeadlessDriver driver;
    const std::string path = std::string(VN_TEST_DATA_DIR) + "/forms/creditscroll.vfm";
    const std::string text = ReadFormFileText(path);
    ReadOptions options;
    options.keepUnknownHandlers = true;
    std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr, options));
    auto* form = dynamic_cast<TForm*>(root.get());
    ASSERT_NE(form, nullptr);
    auto* s = dynamic_cast<TvnCreditScroll*>(form->FindComponent("Credits1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Step, 2);
    EXPECT_EQ(s->Interval, 40);
    EXPECT_EQ(s->Lines->Count, 4);
    EXPECT_EQ(WriteComponentToText(form), text);
    // The form is freed before the application, and the driver goes last, at the end of the scope.
    root.reset();
    DoneApplication();
}

}  // namespace
