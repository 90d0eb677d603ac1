// The spin buttons: layout and hit rows, the arrows' pixels, reviewed looks, the
// auto-repeat on the manual message-loop clock, and the mouse table (drag out and back,
// release on another part, capture lost, disabled).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buttons/spinbtn.h"
#include "tests/indicators/face_check.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Checks the layout numbers alone, without a window. The arrow size shrinks until 2 * s + 8 is
// below the width: at width 16, size 4 gives 16 and fails, size 3 gives 14 and fits. The offsets
// in the table fit (h - s) div 2, for example (10 - 3) div 2 = 3 and (10 + 1) div 2 = 5.
TEST(SpinLayout, RowsArrowSizeAndOffset)
{
    struct Case {
        int w, h;
        bool centre;
        // Expected values: height of the up part, height of the centre, arrow size, and arrow
        // offset. A size of 0 or less means that no arrow is drawn.
        int lh, c, s, o;
    };
    const Case cases[] = {
        {16, 21, false, 10, 0, 3, 3},   // s starts at 4; 2 * 4 + 8 is not below 16
        {30, 21, false, 10, 0, 4, 3},
        {16, 14, false, 7, 0, 2, 2},    // h 7: s = h - 5
        {7, 21, false, 10, 0, -1, 5},   // narrow: s ends below zero, no arrows
        {16, 10, false, 5, 0, 0, 2},    // h below 6: no arrows
        {16, 21, true, 8, 5, 3, 2},     // h = 21 div 3 + 1, c = 21 - 16
        {16, 12, true, 4, 4, 0, 2},     // 12 is not above 12: no extra row
    };
    for (const Case& k : cases) {
        const SpinLayout l = SpinLayoutFor(k.w, k.h, k.centre);
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h) + (k.centre ? " centre" : ""));
        EXPECT_EQ(l.h, k.lh);
        EXPECT_EQ(l.c, k.c);
        EXPECT_EQ(l.s, k.s);
        EXPECT_EQ(l.o, k.o);
    }
}

TEST(SpinLayout, HitRowsReachOneRowBelowThePaintedParts)
{
    // 16 x 21: the up part is painted on rows 0..9 and hit on rows 0..10.
    const SpinLayout two = SpinLayoutFor(16, 21, false);
    std::string rows;
    // Starts one row above the control and ends one row below it, so the string begins and ends
    // with a dot for no part. Character i stands for row i - 1.
    for (int y = -1; y <= 21; ++y) {
        const SpinPart p = two.PartAtRow(y);
        rows += p == SpinPart::Up ? 'U' : (p == SpinPart::Down ? 'D' : '.');
    }
    EXPECT_EQ(rows, ".UUUUUUUUUUUDDDDDDDDDD.");
    // With a centre: up 0..8, centre 9..13 (h + 1 .. h + c), down 14..20.
    const SpinLayout three = SpinLayoutFor(16, 21, true);
    rows.clear();
    // Here character i is row i. With h = 8 and c = 5 the up part takes rows 0 to 8, one more than
    // its height, and the centre begins at row 9.
    for (int y = 0; y < 21; ++y) {
        const SpinPart p = three.PartAtRow(y);
        rows += p == SpinPart::Up ? 'U' : (p == SpinPart::Centre ? 'C' : 'D');
    }
    EXPECT_EQ(rows, "UUUUUUUUUCCCCCDDDDDDD");
}

// Fixture with a plain and a centre spin side by side on one form, both writing to the same log.
// The log does not say which control an entry came from; tests tell them apart by where they
// press.
class SpinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Exists before the form and is released after DoneApplication. The message clock belongs
        // to it, so the repeat tests need no real waiting.
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = new TForm(Application);
        form->SetBounds(0, 0, 300, 200);
        form->Color = clTeal;
        form->Show();
        spin = new TvnSpinBtn(form);
        spin->Parent = form;
        spin->SetBounds(20, 20, 16, 21);
        Wire(spin);
        centre = new TvnCenterSpinBtn(form);
        centre->Parent = form;
        centre->SetBounds(60, 20, 16, 21);
        Wire(centre);
        centre->OnCenterClick = [this](TObject*) { log.push_back("centre"); };
        Pump();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
    }
    // Gives both controls the same handlers. The general click and the part's click are logged
    // separately, which lets the tests check that OnClick comes first, as in "click", "up".
    void Wire(TvnCustomSpinBtn* s)
    {
        s->OnClick = [this](TObject*) { log.push_back("click"); };
        s->OnUpClick = [this](TObject*) { log.push_back("up"); };
        s->OnDownClick = [this](TObject*) { log.push_back("down"); };
    }
    void Pump() { driver->Pump(); }
    // Moves the message clock in steps of 10 ms, running what becomes due.
    void Advance(int ms)
    {
        // Pumping after each step lets a repeat run at the time it falls due, before the clock
        // goes further. A duration that is not a multiple of 10 is rounded up to the next step.
        for (int t = 0; t < ms; t += 10) {
            driver->Advance(10);
            Pump();
        }
    }
    void MoveTo(TControl* c, int x, int y)
    {
        // Coordinates are relative to the given control and may lie outside it, which is how the
        // tests drag the pointer off a pressed part.
        const POINT p = c->ClientToScreen(POINT{x, y});
        driver->MoveTo(p.x, p.y);
        Pump();
    }
    void Press()
    {
        driver->Press(1);
        Pump();
    }
    void Release()
    {
        driver->Release(1);
        Pump();
    }
    int Count(const std::string& what) const { return int(std::count(log.begin(), log.end(), what)); }
    std::unique_ptr<TBitmap> Render(TControl* c)
    {
        // The form is drawn first and the control's rectangle copied out of it afterwards, so
        // pixel (0, 0) of the result is the control's top left corner.
        RenderForm(form);
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        HDC dc = GetDC(form->Handle);
        BitBlt(bmp->Canvas->Handle, 0, 0, c->Width, c->Height, dc, c->Left, c->Top, SRCCOPY);
        ReleaseDC(form->Handle, dc);
        return bmp;
    }

    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
    TvnSpinBtn* spin = nullptr;
    TvnCenterSpinBtn* centre = nullptr;
    std::vector<std::string> log;
};

TEST_F(SpinTest, TheUpArrowOfA16By21SpinHasRowsOf0To6Pixels)
{
    // A colour found nowhere else in the control, so that counting red pixels counts the arrow and
    // nothing more.
    spin->GlyphColor = clRed;
    auto bmp = Render(spin);
    // Rows 2..5 (o + k - 1) hold 2k red pixels from x = 8 - k.
    for (int k = 0; k <= 3; ++k) {
        std::string row;
        // Starting at column 2 makes the string 12 characters long, with the arrow centred. For k
        // = 3 the six red pixels are columns 5 to 10, giving three dots, six marks and three dots.
        // For k = 0 the row above the tip must be empty.
        for (int x = 2; x < 14; ++x)
            row += ColorToRGB(bmp->Canvas->GetPixel(x, 2 + k)) == TColor(clRed) ? '#' : '.';
        const std::string want = std::string(6 - k, '.') + std::string(2 * k, '#') + std::string(6 - k, '.');
        EXPECT_EQ(row, want) << "row " << 2 + k;
    }
    // The down arrow mirrors it: row H1 - o - k = 17 - k.
    for (int k = 0; k <= 3; ++k) {
        // Only the width is checked for the down arrow. Row 14 holds six pixels, row 15 four, row
        // 16 two, and row 17, below the tip, none.
        int red = 0;
        for (int x = 0; x < 16; ++x)
            red += ColorToRGB(bmp->Canvas->GetPixel(x, 17 - k)) == TColor(clRed);
        EXPECT_EQ(red, 2 * k) << "row " << 17 - k;
    }
}

TEST_F(SpinTest, LooksMatchTheirReviewedImages)
{
    struct Case {
        const char* name;
        TvnCustomSpinBtn* control;
        // The held positions follow from the layout. At 24 x 40 each half is 20 high, so row 30 is
        // in the down part. At 20 x 36 the up part is 13 and the centre 10 high, so row 18 falls
        // in the centre's rows 14 to 23.
        int w, h, x, y;   // the size, and where the mouse holds it (-1: not pressed)
        bool enabled;
    };
    const Case cases[] = {
        {"spin-16x21", spin, 16, 21, -1, -1, true},
        {"spin-16x21-up-pressed", spin, 16, 21, 5, 3, true},
        {"spin-24x40-down-pressed", spin, 24, 40, 5, 30, true},
        {"spin-16x21-disabled", spin, 16, 21, -1, -1, false},
        {"spin-7x8", spin, 7, 8, -1, -1, true},
        {"centre-16x21", centre, 16, 21, -1, -1, true},
        {"centre-20x36-centre-pressed", centre, 20, 36, 5, 18, true},
        {"centre-20x36-up-pressed", centre, 20, 36, 5, 3, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The size is set and handled before the mouse moves, so the press is tested against the
        // new layout. The two controls are reused by several rows, each of which sets its own size
        // and enabled state.
        k.control->SetBounds(k.control->Left, k.control->Top, k.w, k.h);
        k.control->Enabled = k.enabled;
        Pump();
        if (k.x >= 0) {
            MoveTo(k.control, k.x, k.y);
            Press();
        }
        // Taken while the button is still held; after the release the pressed look would be gone.
        // The release follows at once, so the next row starts with nothing pressed.
        auto bmp = Render(k.control);
        if (k.x >= 0)
            Release();
        k.control->Enabled = true;
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                           std::string(VN_GOLDEN_DIR) + "/buttons/" + k.name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << why;
    }
}

// The first repeat comes after (WaitRepeat + 2) * SpinSpeed ms and further ones every SpinSpeed
// ms. Holds of 990 and 1000 ms differ by one clock step and so fix the boundary exactly. The
// release over the part adds one more click, which is why a hold without repeats still counts 1.
TEST_F(SpinTest, AutoRepeatFollowsSpeedAndWaitOnTheMessageClock)
{
    struct Case {
        int speed, wait;
        bool useRepeat;
        int hold;     // ms the up part is held
        int clicks;   // OnUpClick during the hold and at the release
    };
    const Case cases[] = {
        {250, 2, true, 990, 1},     // the first repeat is due at (2 + 2) x 250 = 1000
        {250, 2, true, 1000, 2},
        {250, 2, true, 1500, 4},    // 1000, 1250, 1500, then the release
        {50, 0, true, 90, 1},       // WaitRepeat 0, SpinSpeed 50: from 100 ms on
        {50, 0, true, 100, 2},
        {100, 10, true, 1200, 2},   // (10 + 2) x 100
        {250, 2, false, 5000, 1},   // no repeat: the release clicks once
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.speed) + "/" + std::to_string(k.wait) + "/" +
                     std::to_string(k.hold));
        spin->SpinSpeed = k.speed;
        spin->WaitRepeat = k.wait;
        spin->UseRepeat = k.useRepeat;
        log.clear();
        // The pointer is placed on the up part before the press; it stays there, so the repeats
        // and the release all count for that part.
        MoveTo(spin, 8, 3);
        Press();
        Advance(k.hold);
        Release();
        EXPECT_EQ(Count("up"), k.clicks);
        EXPECT_EQ(Count("click"), k.clicks);   // OnClick with every part click
        // The repeat must be stopped by the release itself. The extra second below then proves
        // that no late tick gets through.
        EXPECT_FALSE(spin->RepeatRunning());
        Advance(1000);                          // nothing more after the release
        EXPECT_EQ(Count("up"), k.clicks);
    }
}

// The rows build on each other: pointer, held button and running repeat carry over from one to the
// next. The first six are a single press that leaves the part, comes back and is released. Speed
// and wait are not set here, so the times used rely on the control's defaults.
TEST_F(SpinTest, MouseTableRowByRow)
{
    struct Row {
        const char* what;
        std::function<void()> act;
        // The part drawn as pressed after the action. It is NoPart while the mouse is held away
        // from the part where the press began, even though the press itself goes on.
        SpinPart pressed;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"press on the up part", [&] { MoveTo(spin, 8, 3); Press(); }, SpinPart::Up, {}},
        {"row 10 still belongs to the up part", [&] { MoveTo(spin, 8, 10); }, SpinPart::Up, {}},
        {"onto the down part: released visually", [&] { MoveTo(spin, 8, 15); }, SpinPart::NoPart, {}},
        {"held off the part: ticks count but do not click", [&] { Advance(1500); },
         SpinPart::NoPart, {}},
        {"back on the part: repeats at once, without a new delay",
         [&] { MoveTo(spin, 8, 4); Advance(250); }, SpinPart::Up, {"click", "up"}},
        {"release on the part clicks", [&] { Release(); }, SpinPart::NoPart, {"click", "up"}},
        {"press up, release on the down part: no click",
         [&] { MoveTo(spin, 8, 3); Press(); MoveTo(spin, 8, 18); Release(); }, SpinPart::NoPart, {}},
        {"press down, release outside: no click",
         [&] { MoveTo(spin, 8, 18); Press(); MoveTo(spin, 100, 100); Release(); }, SpinPart::NoPart,
         {}},
        {"press down, release on it", [&] { MoveTo(spin, 8, 18); Press(); Release(); },
         SpinPart::NoPart, {"click", "down"}},
        {"capture lost while held: the press ends, no repeat, no click",
         [&] {
             // No move is needed: the pointer is still on the down part from the row before. The
             // 2000 ms that follow would be long enough for repeats if the press had survived the
             // loss of capture.
             Press();
             ReleaseCapture();
             Pump();
             EXPECT_FALSE(spin->RepeatRunning());
             Advance(2000);
             Release();
         },
         SpinPart::NoPart, {}},
        {"disabled: presses ignored",
         [&] {
             spin->Enabled = false;
             Press();
             // Held long enough for a repeat, so the row shows that a disabled control starts no
             // timer as well as giving no click on release.
             Advance(1500);
             Release();
             spin->Enabled = true;
         },
         SpinPart::NoPart, {}},
        {"centre part of the centre spin", [&] { MoveTo(centre, 8, 11); Press(); Release(); },
         SpinPart::NoPart, {"click", "centre"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clear();
        r.act();
        // This looks at the plain spin even in the last row, where the centre spin is clicked. Row
        // 11 there lies in the centre part, rows 9 to 13.
        EXPECT_EQ(spin->PressedPart(), r.pressed);
        EXPECT_EQ(log, r.events);
    }
}

// The click handler runs in the middle of a repeat, while the mouse is still down. After it
// returns the control must notice that it has lost the capture, and neither repeat again nor click
// on the release.
TEST_F(SpinTest, AModalWindowOpenedFromTheClickEndsThePress)
{
    // The handler opens a form that takes the capture: the press ends there.
    int ups = 0;
    spin->OnUpClick = [&](TObject*) {
        ++ups;
        auto* dialog = new TForm(Application);
        dialog->SetBounds(150, 100, 100, 80);
        // Shown without a modal loop, so the handler returns and the test goes on. Taking the
        // capture is what ends the press, not the window's appearance.
        dialog->Show();
        dialog->SetMouseCapture(true);
    };
    MoveTo(spin, 8, 3);
    Press();
    Advance(1000);   // the first repeat
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(spin->RepeatRunning());
    EXPECT_EQ(spin->PressedPart(), SpinPart::NoPart);
    // Time for several more repeats if the timer were still running, followed by a release that
    // must not count as a click either.
    Advance(2000);
    Release();
    EXPECT_EQ(ups, 1);
}

// Values set from code are pulled to the nearest limit: at least 7 x 8 for the plain spin and 12
// high with a centre, speed 50 to 2500, wait not below 0.
TEST(SpinSettings, BoundsAndRangesAreKept)
{
    TvnSpinBtn s(nullptr);
    s.SetBounds(0, 0, 2, 3);
    EXPECT_EQ(s.Width.get(), 7);
    EXPECT_EQ(s.Height.get(), 8);
    TvnCenterSpinBtn c(nullptr);
    c.SetBounds(0, 0, 2, 3);
    EXPECT_EQ(c.Height.get(), 12);
    s.SpinSpeed = 0;
    EXPECT_EQ(s.SpinSpeed.get(), 50);
    s.SpinSpeed = 1000000;
    EXPECT_EQ(s.SpinSpeed.get(), 2500);
    s.WaitRepeat = -3;
    EXPECT_EQ(s.WaitRepeat.get(), 0);
    // A form file outside the ranges is refused, not clamped.
    EXPECT_ANY_THROW(delete ReadComponentFromText("object S: TvnSpinBtn\n  SpinSpeed = 10\nend\n"));
    // A size read from a form gives the layout of that size.
    std::unique_ptr<TComponent> read(
        ReadComponentFromText("object S: TvnCenterSpinBtn\n  Width = 20\n  Height = 36\nend\n"));
    auto* r = dynamic_cast<TvnCenterSpinBtn*>(read.get());
    ASSERT_NE(r, nullptr);
    // The height 36 gives 36 div 3 + 1 = 13 for the up part and 36 - 2 * 13 = 10 for the centre,
    // so the layout was computed from the loaded size and not from the default one.
    EXPECT_EQ(r->Layout().h, 13);
    EXPECT_EQ(r->Layout().c, 10);
}

}  // namespace

namespace {

class SpinFaceTest : public facecheck::FaceTest {};

TEST_F(SpinFaceTest, EveryChangeOfThePictureRepaintsTheKeptFace)
{
    using C = facecheck::Change<TvnCenterSpinBtn>;
    using S = TvnCenterSpinBtn;
    // The centre spin is used because it has all three parts. Each entry makes one visible change,
    // and the picture kept from before must not be shown again after it.
    ExpectNoStaleFace<S>({
        C{"Color", [](TForm&, S& s) { s.Color = clTeal; }},
        C{"parent colour", [](TForm& f, S& s) {
              // The control has to follow its parent's colour first; only then does changing the
              // form's colour alter its picture.
              s.ParentColor = true;
              f.Color = clOlive;
          }},
        C{"GlyphColor", [](TForm&, S& s) { s.GlyphColor = clRed; }},
        C{"Enabled", [](TForm&, S& s) { s.Enabled = false; }},
        C{"GlyphDisableColor while disabled", [](TForm&, S& s) {
              // The disabled glyph colour shows only on a disabled control, so it is disabled
              // before the colour changes.
              s.Enabled = false;
              s.GlyphDisableColor = clBlue;
          }},
        C{"HighLightColor", [](TForm&, S& s) { s.HighLightColor = clYellow; }},
        C{"ShadowColor", [](TForm&, S& s) { s.ShadowColor = clFuchsia; }},
        C{"size", [](TForm&, S& s) { s.SetBounds(s.Left, s.Top, 30, 50); }},
    });
}

}  // namespace
