// The running text: layout of the strip, scrolling both ways with the seam where the
// strip wraps, update mode, the timer paused while the strip is rebuilt, the window
// rendering of strips too wide for one bitmap, and pictures at two ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "dot_test_util.h"
#include "foundation/vcl/core/formreader.h"
#include "indicators/runningdot.h"

using namespace vcl;
using dottest::PixelAt;
using dottest::SamePixels;

namespace {

struct FreeComponent {
    void operator()(TComponent* c) const { vcl::Free(c); }
};

std::unique_ptr<TvnRunningDot, FreeComponent> NewRunning(const std::string& text, int size = 0)
{
    std::unique_ptr<TvnRunningDot, FreeComponent> r(new TvnRunningDot(nullptr));
    r->Text = text;
    r->Size = vnDotSegSize(size);
    r->EndUpdate();
    return r;
}

std::unique_ptr<TBitmap> Window(TvnRunningDot& r)
{
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(r.Width, r.Height);
    r.PaintWindow(bmp->Canvas);
    return bmp;
}

// The window as it should look, from the font alone: pixel x shows strip column
// (position + x), wrapped around the strip's width.
std::unique_ptr<TBitmap> Expected(TvnRunningDot& r)
{
    const int p = r.Size + 2, glyphW = 8 * p;
    const DotLook look{r.Size, r.Style, r.UseGap, r.LitColor, r.UnLitColor};
    std::map<char, std::unique_ptr<TBitmap>> glyphs;
    auto out = std::make_unique<TBitmap>();
    out->SetSize(r.Width, r.Height);
    gdi::Surface* px = gdi::BitmapSurface(out->Handle);
    const std::int64_t stripW = r.StripWidth();
    for (int x = 0; x < r.Width; ++x) {
        const std::int64_t s = (r.Position() + x) % stripW;
        const char c = r.Buffer()[std::size_t(s / glyphW)];
        std::unique_ptr<TBitmap>& glyph = glyphs[c];
        if (!glyph) {
            glyph = std::make_unique<TBitmap>();
            glyph->SetSize(glyphW, 9 * p);
            glyph->Canvas->Brush->Color = r.Color;
            glyph->Canvas->FillRect(TRect{0, 0, glyphW, 9 * p});
            PaintDotMatrix(glyph->Canvas, 0, 0, DotCharLook(c), look, 8);
        }
        const gdi::Surface& g = dottest::SurfaceOf(*glyph);
        for (int y = 0; y < r.Height; ++y)
            px->Row(y)[x] = g.Row(y)[s % glyphW];
    }
    return out;
}

TEST(RunningDot, CreatedByCodeWaitsInUpdateMode)
{
    TvnRunningDot r(nullptr);
    EXPECT_TRUE(r.InUpdate());
    EXPECT_EQ(r.Width, 160);
    EXPECT_EQ(r.Height, 18);
    EXPECT_EQ(r.Color, clBlack);
    EXPECT_FALSE(r.MoveEnabled);
    EXPECT_EQ(r.Interval, 50u);
    r.Text = "ABC";
    EXPECT_EQ(r.Buffer(), "");   // nothing laid out yet
    r.EndUpdate();
    EXPECT_FALSE(r.InUpdate());
    EXPECT_EQ(r.Buffer(), std::string(10, ' ') + "ABC");
    EXPECT_EQ(r.StripWidth(), 13 * 16);
    EXPECT_TRUE(r.StripIsBitmap());
    r.BeginUpdate();
    r.CharsShown = 4;
    r.UseEmptyFill = false;
    EXPECT_EQ(r.Buffer(), std::string(10, ' ') + "ABC");
    EXPECT_EQ(r.Width, 160);
    r.EndUpdate();
    EXPECT_EQ(r.Buffer(), "ABC ");   // filled up to the characters shown
    EXPECT_EQ(r.Width, 4 * 16);
}

TEST(RunningDot, LeavesUpdateModeWhenLoadedOrDesigned)
{
    std::unique_ptr<TComponent, FreeComponent> c(ReadComponentFromText(
        "object Ticker: TvnRunningDot\n  Text = 'Hi'\n  CharsShown = 3\nend\n"));
    auto* r = dynamic_cast<TvnRunningDot*>(c.get());
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->InUpdate());
    EXPECT_EQ(r->Buffer(), "   Hi");
    EXPECT_EQ(r->Width, 48);

    TComponent owner(nullptr);
    owner.SetDesigning(true);
    auto* designed = new TvnRunningDot(&owner);
    EXPECT_FALSE(designed->InUpdate());
    EXPECT_EQ(designed->Buffer(), std::string(10, ' '));
}

TEST(RunningDot, SizeFollowsCharsShownAndDotSizeOnly)
{
    auto r = NewRunning("Size");
    r->Width = 500;
    r->Height = 3;
    EXPECT_EQ(r->Width, 160);
    EXPECT_EQ(r->Height, 18);
    r->Size = 2;
    EXPECT_EQ(r->Width, 10 * 8 * 4);
    EXPECT_EQ(r->Height, 36);
    EXPECT_EQ(r->Step(), 4);
    r->Left = 9;
    EXPECT_EQ(r->Left, 9);
    EXPECT_EQ(r->Width, 320);
}

TEST(RunningDot, ScrollsLeftAndWrapsAfterReachingTheStripWidth)
{
    auto r = NewRunning("12345");   // 15 characters of 16 pixels
    ASSERT_EQ(r->StripWidth(), 240);
    int before = 0, after = 0;
    r->OnBeforeMove = [&](TObject*) {
        EXPECT_EQ(after, before);
        ++before;
    };
    r->OnAfterMove = [&](TObject*) { ++after; };
    EXPECT_EQ(r->Position(), 0);
    r->DoMove();
    EXPECT_EQ(r->Position(), 2);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    while (r->Position() != 240)
        r->DoMove();
    r->DoMove();   // beyond the strip: back to the start
    EXPECT_EQ(r->Position(), 0);
    // The text enters from the right edge of an empty display: 5 ticks move one
    // character in.
    for (int i = 0; i < 4; ++i)
        r->DoMove();
    auto w = Window(*r);
    EXPECT_TRUE(SamePixels(*w, *Expected(*r)));
    EXPECT_EQ(PixelAt(*w, 150, 0), 0x002000);   // the blank before the text
    EXPECT_EQ(PixelAt(*w, 158, 0), clLime);     // the top of the '1'
    r->DoMove();
    EXPECT_TRUE(SamePixels(*Window(*r), *Expected(*r)));
}

TEST(RunningDot, ScrollsRightFromTheStripEnd)
{
    auto r = NewRunning("AB");
    r->Direction = vnRight;
    EXPECT_EQ(r->Position(), 0);
    r->DoMove();   // below 0: jumps to the end, which shows the wrapped view
    EXPECT_EQ(r->Position(), r->StripWidth());
    auto atEnd = Window(*r);
    r->GoStart();
    EXPECT_EQ(r->Position(), r->StripWidth());
    r->Direction = vnLeft;   // keeps the strip, restarts at 0
    EXPECT_EQ(r->Position(), 0);
    EXPECT_TRUE(SamePixels(*Window(*r), *atEnd));   // positions 0 and the width look alike
    r->Direction = vnRight;
    r->DoMove();
    r->DoMove();
    EXPECT_EQ(r->Position(), r->StripWidth() - 2);
    EXPECT_TRUE(SamePixels(*Window(*r), *Expected(*r)));
}

TEST(RunningDot, TheSeamJoinsTheEndOfTheStripToItsStart)
{
    auto r = NewRunning("Wrap me!", 1);
    r->UseEmptyFill = false;
    r->CharsShown = 5;
    r->Style = vndsDot;
    r->LitColor = clYellow;
    ASSERT_EQ(r->Buffer(), "Wrap me!");
    // Every position across the end of the strip, in both directions.
    for (vnDirection d : {vnLeft, vnRight}) {
        r->Direction = d;
        for (int i = 0; i < 70; ++i) {
            r->DoMove();
            ASSERT_TRUE(SamePixels(*Window(*r), *Expected(*r)))
                << (d == vnLeft ? "left" : "right") << " at " << r->Position();
        }
    }
}

TEST(RunningDot, WideStripsArePaintedFromTheGlyphsWithTheSamePixels)
{
    auto strip = NewRunning("The quick brown fox, 0123456789", 2);
    auto window = NewRunning("The quick brown fox, 0123456789", 2);
    window->SetMaxStripWidth(100);
    window->Text = "x";
    window->Text = "The quick brown fox, 0123456789";
    ASSERT_TRUE(strip->StripIsBitmap());
    ASSERT_FALSE(window->StripIsBitmap());
    // Leftwards through the whole strip, compared where the window meets its start or
    // runs across its end; then rightwards from the end.
    const std::int64_t seam = strip->StripWidth() - strip->Width;
    for (int i = 0; i < 400; ++i) {
        strip->DoMove();
        window->DoMove();
        ASSERT_EQ(strip->Position(), window->Position());
        if (strip->Position() < 40 || strip->Position() >= seam) {
            ASSERT_TRUE(SamePixels(*Window(*strip), *Window(*window))) << "at " << strip->Position();
        }
    }
    strip->Direction = vnRight;
    window->Direction = vnRight;
    strip->GoStart();
    window->GoStart();
    for (int i = 0; i < 100; ++i) {
        strip->DoMove();
        window->DoMove();
        ASSERT_TRUE(SamePixels(*Window(*strip), *Window(*window))) << "at " << strip->Position();
    }
    // Text that could never be one bitmap.
    auto huge = NewRunning(std::string(5000, 'W') + "end", 25);
    EXPECT_FALSE(huge->StripIsBitmap());
    EXPECT_EQ(huge->StripWidth(), std::int64_t(5013) * 8 * 27);
    for (int i = 0; i < 8; ++i)
        huge->DoMove();
    EXPECT_TRUE(SamePixels(*Window(*huge), *Expected(*huge)));
}

TEST(RunningDot, PicturesAtTwoTicks)
{
    auto r = NewRunning("VELMONT 12:30", 1);
    r->CharsShown = 6;
    for (int i = 0; i < 40; ++i)
        r->DoMove();
    EXPECT_TRUE(dottest::MatchesGolden(*Window(*r), "runningdot-tick40"));
    for (int i = 0; i < 13; ++i)
        r->DoMove();
    EXPECT_TRUE(dottest::MatchesGolden(*Window(*r), "runningdot-tick53"));
}

TEST(RunningDot, CharactersWithoutAGlyphShowBlank)
{
    auto a = NewRunning("a\x01z");
    auto b = NewRunning("a z");
    for (int i = 0; i < 12; ++i) {
        a->DoMove();
        b->DoMove();
    }
    EXPECT_TRUE(SamePixels(*Window(*a), *Window(*b)));
}

// Checks the timer each time the size is set, which a rebuild does in the middle.
class TWatchedRunningDot : public TvnRunningDot {
public:
    using TvnRunningDot::TvnRunningDot;
    void SetBounds(int l, int t, int w, int h) override
    {
        if (MoveTimer()) {
            ++calls;
            moving += MoveTimer()->Enabled ? 1 : 0;
        }
        TvnRunningDot::SetBounds(l, t, w, h);
    }
    int calls = 0;
    int moving = 0;
};

TEST(RunningDot, TheTimerIsPausedDuringARebuild)
{
    TWatchedRunningDot r(nullptr);
    r.EndUpdate();
    r.MoveEnabled = true;
    ASSERT_TRUE(r.MoveTimer()->IsRunning());
    r.calls = 0;
    r.Text = "new text";
    r.LitColor = clRed;
    r.Direction = vnRight;
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(r.moving, 0);
    EXPECT_TRUE(r.MoveEnabled);
    EXPECT_TRUE(r.MoveTimer()->IsRunning());
    r.MoveEnabled = false;
    r.Text = "again";
    EXPECT_FALSE(r.MoveEnabled);
}

class RunningDotOnForm : public dottest::FormTest {};

TEST_F(RunningDotOnForm, TimerTicksMoveTheTextAndPaintIt)
{
    TForm* form = NewForm();
    auto* r = new TvnRunningDot(form);
    r->Parent = form;
    r->Text = "tick";
    int paints = 0;
    r->OnPaint = [&](TObject*) { ++paints; };
    Pump();
    EXPECT_EQ(paints, 0);   // update mode paints nothing
    r->EndUpdate();
    r->Interval = 1;
    r->MoveEnabled = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (r->Position() < 8 && std::chrono::steady_clock::now() < until) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(r->Position(), 8);
    r->MoveEnabled = false;
    auto shot = Shot(r);
    EXPECT_GE(paints, 1);
    EXPECT_TRUE(SamePixels(*shot, *Expected(*r)));
    // Freed while its timer runs: the timer stops before the strip goes.
    r->MoveEnabled = true;
    Pump();
    delete r;
    Pump();
}

}  // namespace

namespace {

TEST_F(RunningDotOnForm, AColourTakenFromTheParentRendersTheStripAnew)
{
    TForm* form = NewForm();
    auto* r = new TvnRunningDot(form);
    r->Parent = form;
    r->EndUpdate();
    EXPECT_EQ(PixelAt(*Window(*r), 1, 0), clBlack);
    r->ParentColor = true;
    EXPECT_EQ(r->Color, clGray);
    EXPECT_EQ(PixelAt(*Window(*r), 1, 0), clGray);
    EXPECT_EQ(PixelAt(*Window(*r), 0, 0), 0x002000);
}

}  // namespace
