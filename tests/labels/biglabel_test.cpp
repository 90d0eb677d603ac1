// The big, 3D and URL labels: reviewed pictures of their looks, the measuring rules of
// AutoSize, the mouse events, and the URL label with a stand-in opener on PATH.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "labels/biglabel.h"
#include "tests/indicators/face_check.h"
#include "tests/labels/label_test_util.h"

using namespace vcl;

namespace {

constexpr std::uint32_t Rgb(TColor c)
{
    // TColor keeps red in the lowest byte, while image pixels keep it in the third, so red and
    // blue change places: clRed, 0x0000FF, becomes 0xFF0000. Green stays, and the top byte is
    // dropped.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

class BigLabelTest : public labeltest::FormTest {
protected:
    template <class L> L* Add(int x, int y, const std::string& caption)
    {
        auto* l = new L(form);
        l->Parent = form;
        // The bounds come before the caption, so a label that sizes itself measures its text last
        // and the 100 by 20 does not overwrite the result.
        l->SetBounds(x, y, 100, 20);
        l->Caption = caption;
        return l;
    }
    // The height of one line of the label's font.
    int LineHeight(TvBigLabel* l)
    {
        // Reads the font at the time of the call, so a test has to set the font before it asks for
        // the line height.
        TBitmap b;
        b.SetSize(1, 1);
        b.Canvas->Font = l->Font.get();
        return b.Canvas->TextHeight("Xg");
    }
};

TEST_F(BigLabelTest, EveryLabelLookMatchesItsPicture)
{
    auto big = [&](int y, auto set) {
        auto* l = Add<TvBigLabel>(10, y, "Big label");
        l->Font->Height = -16;
        set(l);
    };
    big(8, [](TvBigLabel*) { });
    big(34, [](TvBigLabel* l) {
        l->Transparent = false;
        l->Color = TColor(0xC0FFFF);
    });
    big(60, [](TvBigLabel* l) { l->Enabled = false; });
    auto* right = Add<TvBigLabel>(10, 86, "right");
    // AutoSize goes off first. A label shrunk to its text would have no spare width, and the right
    // alignment could not be seen.
    right->AutoSize = false;
    right->SetBounds(10, 86, 120, 20);
    right->Alignment = taRightJustify;
    right->Transparent = false;
    right->Color = clWhite;

    struct Look {
        bool raised, drop, use3D, enabled;
        int dropSize;
    };
    // The fourth row asks for a shadow with Use3D off, so the picture also records that the switch
    // overrules the shadow.
    const Look looks[] = {
        { true, false, true, true, 2 }, // raised
        { false, false, true, true, 2 }, // sunken
        { true, true, true, true, 3 }, // drop shadow
        { true, true, false, true, 2 }, // 3D off
        { true, false, true, false, 2 }, // disabled
    };
    int y = 8;
    for (const Look& k : looks) {
        auto* l = Add<Tv3DLabel>(160, y, "3D label");
        l->Font->Name = "Arial";
        l->Font->Height = -20;
        l->Font->Style = TFontStyles { fsBold };
        l->Raised = k.raised;
        l->UseDropShadow = k.drop;
        l->DropShadowSize = k.dropSize;
        l->Use3D = k.use3D;
        l->Enabled = k.enabled;
        y += 30;
    }
    auto* url = Add<TvnURLLabel>(10, 120, "Velmont on the web");
    url->Cursor = crHandPoint;
    auto* url3d = Add<TvnURLLabel>(10, 150, "Raised link");
    url3d->Use3D = true;
    Pump();
    std::string why;
    EXPECT_TRUE(Matches(Client(0, 0, 320, 180), "labels-looks", &why)) << why;
}

TEST_F(BigLabelTest, LooksHoldAtSeveralSizes)
{
    int y = 4;
    for (int height : { -11, -16, -32 }) {
        auto* raised = Add<Tv3DLabel>(8, y, "Raised");
        raised->Font->Height = height;
        auto* shadow = Add<Tv3DLabel>(200, y, "Shadow");
        shadow->Font->Height = height;
        shadow->UseDropShadow = true;
        // Grows with the font: heights of -11, -16 and -32 give shadows of 2, 3 and 5 pixels.
        shadow->DropShadowSize = -height / 8 + 1;
        // The row step follows the font height, so y runs 4, 27, 55, 99 and the wide label below
        // starts clear of the largest text.
        y += -height + 12;
    }
    auto* wide = Add<TvBigLabel>(8, y, "");
    wide->AutoSize = false;
    wide->SetBounds(8, y, 150, 40);
    wide->Transparent = false;
    wide->Color = clWhite;
    wide->Alignment = taCenter;
    wide->Caption = std::string("A caption broken into centred lines\tand a tab");
    Pump();
    std::string why;
    EXPECT_TRUE(Matches(Client(0, 0, 360, y + 44), "labels-sizes", &why)) << why;
}

TEST_F(BigLabelTest, AutoSizeMeasuresAsTheLabelDraws)
{
    auto* l = Add<TvBigLabel>(10, 10, "x");
    const int line = LineHeight(l);
    // Empty: one blank high and wide.
    l->Caption = std::string();
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas->Font = l->Font.get();
    EXPECT_EQ(l->Width.get(), b.Canvas->TextWidth(" "));
    EXPECT_EQ(l->Height.get(), line);
    // A lone ampersand only marks an accelerator and leaves nothing to draw, yet the label must
    // not collapse to zero height.
    l->Caption = std::string("&");
    EXPECT_EQ(l->Height.get(), line);

    // 255 characters go on one line, 256 and more break at the current width.
    std::string words;
    // Five characters at a time reach exactly 300, that is 60 words; the cut at 255 falls after
    // the 51st.
    while (words.size() < 300)
        words += "word ";
    l->SetBounds(10, 10, 150, 20);
    l->Caption = words.substr(0, 255);
    EXPECT_EQ(l->Height.get(), line);
    EXPECT_GT(l->Width.get(), 150);
    // The width is put back because the one-line caption has just made the label wider than 150,
    // and the longer text breaks at whatever width the label has when the caption is set.
    l->SetBounds(10, 10, 150, 20);
    l->Caption = words.substr(0, 300);
    EXPECT_LE(l->Width.get(), 150);
    EXPECT_GT(l->Height.get(), 3 * line);

    // A right-justified label keeps its right edge.
    auto* r = Add<TvBigLabel>(200, 40, "ab");
    r->Alignment = taRightJustify;
    // The right edge is taken before the caption changes. A longer text must then move Left
    // instead of growing to the right.
    const int right = r->Left.get() + r->Width.get();
    r->Caption = std::string("a much longer caption");
    EXPECT_EQ(r->Left.get() + r->Width.get(), right);
    EXPECT_GT(r->Width.get(), 40);

    // The 3D label measures the face only, not its edges or shadow.
    auto* d = Add<Tv3DLabel>(10, 80, "Same text");
    auto* p = Add<TvBigLabel>(10, 110, "Same text");
    d->UseDropShadow = true;
    d->DropShadowSize = 6;
    // A new caption makes both labels measure again, now with the shadow in place. Without it the
    // sizes could still date from before the shadow was set.
    d->Caption = std::string("Same text!");
    p->Caption = std::string("Same text!");
    EXPECT_EQ(d->Width.get(), p->Width.get());
    EXPECT_EQ(d->Height.get(), p->Height.get());
}

TEST_F(BigLabelTest, CaptionsBeyondSixteenBitsAreMeasuredWhole)
{
    auto* l = Add<TvBigLabel>(10, 10, "x");
    l->WordWrap = true;
    l->SetBounds(10, 10, 200, 20);
    std::string text;
    // Three characters at a time stop at 70002, which is past the 65535 that a 16-bit length can
    // hold.
    while (text.size() < 70000)
        text += "ab ";
    l->Caption = text;
    // The whole text, measured directly.
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas->Font = l->Font.get();
    RECT r { 0, 0, 200, 0 };
    // DT_CALCRECT draws nothing and only extends the rectangle, so r.bottom becomes the height of
    // all lines broken at 200 pixels, the width the label was given.
    DrawText(b.Canvas->Handle, text.data(), int(text.size()), &r,
        DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(l->Height.get(), r.bottom);
    RECT wrapped { 0, 0, 200, 0 };
    // The height a length cut to 16 bits would give: 70002 % 65536 leaves 4466 characters, about a
    // sixteenth of the text. The factor of 10 below therefore tells the two cases clearly apart.
    DrawText(b.Canvas->Handle, text.data(), int(text.size() % 65536), &wrapped,
        DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(l->Height.get(), wrapped.bottom * 10);
}

TEST_F(BigLabelTest, PaintingBreaksWordsWhateverWordWrapSays)
{
    auto* l = Add<TvBigLabel>(10, 10, "");
    l->AutoSize = false;
    l->WordWrap = false;
    l->SetBounds(10, 10, 80, 60);
    l->Font->Color = clBlack;
    l->Caption = std::string("one two three four five six");
    Pump();
    const int line = LineHeight(l);
    // The cut-out starts one full line below the label's top, so black pixels in it must belong to
    // text that was broken.
    const gdi::Image second = Client(10, 10 + line, 80, line);
    EXPECT_GT(Count(second, 0), 0) << "the second line holds text";
}

TEST_F(BigLabelTest, ThreeDOffPaintsOnlyTheFaceAndDisabledEdgesKeepTheirColours)
{
    auto* plain = Add<TvBigLabel>(10, 10, "Face");
    auto* off = Add<Tv3DLabel>(10, 60, "Face");
    off->Use3D = false;
    off->UseDropShadow = true;
    // Both labels get the same font, so they can differ only through the class and its 3D
    // settings, which must not show.
    for (TvBigLabel* l : { plain, static_cast<TvBigLabel*>(off) }) {
        l->Font->Height = -20;
        l->Font->Color = clBlack;
    }
    Pump();
    const gdi::Image a = Client(10, 10, plain->Width, plain->Height);
    const gdi::Image b = Client(10, 60, off->Width, off->Height);
    EXPECT_EQ(a.pixels, b.pixels);

    auto* d = Add<Tv3DLabel>(10, 110, "Edges");
    d->Font->Height = -24;
    d->Font->Color = clBlack;
    d->HighlightColor = clRed;
    d->ShadowColor = clBlue;
    d->Enabled = false;
    Pump();
    const gdi::Image e = Client(d->Left, d->Top, d->Width, d->Height);
    EXPECT_GT(Count(e, Rgb(clRed)), 0);
    EXPECT_GT(Count(e, Rgb(clBlue)), 0);
    EXPECT_GT(Count(e, Rgb(clGray)), 0) << "the face is grey text";
    // The font is black, so not a single black pixel means that the disabled face used grey alone.
    EXPECT_EQ(Count(e, 0), 0);
}

TEST_F(BigLabelTest, TheMouseCrossingALabelFiresEnterAndLeaveOnce)
{
    auto* l = Add<Tv3DLabel>(50, 50, "Hover me");
    std::string seen;
    // A wrong sender adds a question mark, so one string checks the number of events, their order
    // and their source.
    l->OnMouseEnter = [&](TObject* s) { seen += s == l ? "E" : "?"; };
    l->OnMouseLeave = [&](TObject* s) { seen += s == l ? "L" : "?"; };
    Pump();
    // The pointer starts left of the label and runs on past its right side. The many moves in
    // between must not fire a second enter.
    MoveTo(form, 20, 55);
    for (int x = 40; x < 200; x += 10)
        MoveTo(form, x, 55);
    EXPECT_EQ(seen, "EL");
}

// ---- the URL label ----------------------------------------------------------------

class UrlLabelTest : public BigLabelTest {
protected:
    void SetUp() override
    {
        BigLabelTest::SetUp();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vn-urllabel-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        log = dir + "/args";
        // Writes its argument count and each argument in brackets; fails for "fail".
        std::ofstream s(dir + "/xdg-open");
        // The script logs its arguments before it looks at the address, so failing and blocking
        // calls leave a record too. A word in the address picks the behaviour: fail exits with 3,
        // slow sleeps 0.3 seconds, fds lists the open descriptors, and block stores the process
        // number and waits for the go file.
        s << "#!/bin/sh\n"
          << "printf '%s\\n' \"$#\" >> '" << log << "'\n"
          << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << log << "'; done\n"
          << "case \"$1\" in *fail*) exit 3;; *slow*) sleep 0.3;;\n"
          << "  *fds*) ls /proc/$$/fd > '" << dir << "/fds';;\n"
          << "  *block*) echo $$ > '" << dir << "/pid'; while [ ! -e '" << dir
          << "/go' ]; do sleep 0.02; done;;\nesac\n"
          << "exit 0\n";
        // Closed before any use: the text must be on disk, and Linux refuses to run a file that is
        // still open for writing.
        s.close();
        // A stream creates the file without execute permission, and a search along PATH would not
        // run it.
        chmod((dir + "/xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
        label = Add<TvnURLLabel>(10, 10, "Link");
    }
    void TearDown() override
    {
        BigLabelTest::TearDown();
        setenv("PATH", oldPath.c_str(), 1);
        // rmdir accepts only an empty directory, so each file a test may have made is removed by
        // name. Removing one that was not made just fails without effect.
        std::remove(log.c_str());
        std::remove((dir + "/pid").c_str());
        std::remove((dir + "/go").c_str());
        std::remove((dir + "/fds").c_str());
        std::remove((dir + "/xdg-open").c_str());
        rmdir(dir.c_str());
    }
    // Clicks and waits until the opener has reported.
    void ClickAndWait()
    {
        label->Click();
        WaitForOpener();
    }
    // The result comes as a call into the main thread, which the loop runs when it
    // reads its queue.
    void WaitForOpener()
    {
        // An opener that never reports makes the test fail after 20 seconds instead of hanging.
        // The steady clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (label->Opening() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Pump();
        }
        // In a helper this ends only the helper; the calling test goes on with its next line.
        ASSERT_FALSE(label->Opening()) << "the opener did not report back";
    }
    // Reading also deletes the log, so each call returns what was written since the last one. With
    // no log file the result is empty, which the tests take as proof that no opener ran.
    std::string Log()
    {
        std::ifstream s(log);
        std::stringstream t;
        t << s.rdbuf();
        std::remove(log.c_str());
        return t.str();
    }

    std::string dir, log, oldPath;
    TvnURLLabel* label = nullptr;
};

TEST_F(UrlLabelTest, StartsAsALinkAndOpensNothingByItself)
{
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(label->URL.get().rfind("https://", 0), 0u);
    EXPECT_TRUE(label->LastClickOK.get());
    EXPECT_EQ(label->Cursor.get(), crHandPoint);
    EXPECT_EQ(label->Font->Color.get(), TColor(clGreen));
    EXPECT_EQ(label->Font->Height.get(), -16);
    EXPECT_EQ(label->Font->Name.get(), "Arial");
    EXPECT_EQ(label->Font->Style.get(), TFontStyles { fsUnderline });
    EXPECT_FALSE(label->Use3D.get());
    Pump();
    // Creating and painting the label must not have started the opener.
    EXPECT_EQ(Log(), "");
    // LastClickOK is information: assigning it changes nothing.
    label->LastClickOK = false;
    EXPECT_TRUE(label->LastClickOK.get());
}

TEST_F(UrlLabelTest, OnlyAllowedAddressesReachTheOpenerAsOneArgument)
{
    struct Case {
        const char* url;
        bool opened;
        bool ok;
    };
    const Case cases[] = {
        { "https://example.org/a", true, true },
        { "http://example.org/fail", true, false },
        { "mailto:someone@example.org", true, true },
        { "HTTPS://EXAMPLE.ORG/", true, true },
        { "https://example.org/?q=a b;touch x|y&z$(id)`id`'\"\\*", true, true },
        { "ftp://example.org/", false, false },
        { "file:///etc/passwd", false, false },
        { "javascript:alert(1)", false, false },
        { "-https://example.org", false, false },
        { "--help", false, false },
        { "example.org", false, false },
        { "https:", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Each case starts from a success, so a refusal shows.
        label->URL = std::string("https://example.org/ok");
        ClickAndWait();
        ASSERT_TRUE(label->LastClickOK.get());
        // Throws away the entry of the first click, so the next read shows the tested address
        // alone.
        Log();
        label->URL = std::string(c.url);
        ClickAndWait();
        EXPECT_EQ(label->LastClickOK.get(), c.ok);
        // The first logged line is the argument count. It must be 1 even for the address with
        // spaces, quotes and shell characters, which has to arrive unsplit and unchanged.
        EXPECT_EQ(Log(), c.opened ? "1\n[" + std::string(c.url) + "]\n" : "");
    }
}

TEST_F(UrlLabelTest, EmptyAddressOnlyClicksAndAMissingOpenerFails)
{
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    label->URL = std::string("ftp://refused");
    ClickAndWait();
    ASSERT_FALSE(label->LastClickOK.get());
    label->URL = std::string();
    ClickAndWait();
    // OnClick fires for the refused address and for the empty one, so the event does not depend on
    // anything being opened.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(label->LastClickOK.get()) << "unchanged by an empty address";

    label->URL = std::string("https://example.org/");
    ClickAndWait();
    EXPECT_TRUE(label->LastClickOK.get());
    // No opener can be found here, so the start itself fails. TearDown puts the old PATH back.
    setenv("PATH", "/nonexistent", 1);
    ClickAndWait();
    EXPECT_FALSE(label->LastClickOK.get());
    EXPECT_EQ(Log(), "1\n[https://example.org/]\n");
}

TEST_F(UrlLabelTest, TheOpenerGetsOnlyTheStandardStreams)
{
    // A descriptor of this process that is not closed on exec (above those the shell of
    // the stand-in uses for itself).
    const int fd = dup2(1, 57);
    ASSERT_EQ(fd, 57);
    label->URL = std::string("https://example.org/fds");
    ClickAndWait();
    close(fd);
    EXPECT_TRUE(label->LastClickOK.get());
    std::ifstream list(dir + "/fds");
    std::set<int> open;
    for (int n; list >> n;)
        open.insert(n);
    // An empty list would make the next check pass without having seen anything.
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.count(fd), 0u) << "inherited descriptor " << fd;
}

TEST_F(UrlLabelTest, TheAcceleratorClicksAnEnabledLabel)
{
    label->Caption = std::string("&Home page");
    label->URL = std::string("https://example.org/home");
    int clicks = 0;
    label->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    // The lower-case key matches the capital after the ampersand, and 1 reports the key as
    // handled. The 'x' above gives 0 and must not click.
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'h', 0), 1);
    WaitForOpener();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Log(), "1\n[https://example.org/home]\n");
    label->Enabled = false;
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'h', 0), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UrlLabelTest, AClickThroughTheMouseOpensAndTheUiThreadKeepsRunning)
{
    label->URL = std::string("https://example.org/slow");
    Pump();
    driver->Click(form->Handle, 15, 15);
    Pump();
    // The opener sleeps; the click has returned and the loop runs meanwhile.
    EXPECT_TRUE(label->Opening());
    WaitForOpener();
    EXPECT_TRUE(label->LastClickOK.get());
    EXPECT_EQ(Log(), "1\n[https://example.org/slow]\n");
}

TEST_F(UrlLabelTest, ClicksFollowTheMouseTable)
{
    // The label covers (10, 10) .. (10 + w, 10 + h) of the form.
    label->URL = std::string("https://example.org/table");
    Pump();
    const POINT in { 14, 14 }, out { 300, 200 };
    struct Row {
        const char* name;
        bool enabled;
        int button;
        std::vector<POINT> path; // press at the first point, release at the last
        bool loseCapture;
        bool clicks;
    };
    const Row rows[] = {
        { "press and release", true, 1, { in, in }, false, true },
        { "release outside", true, 1, { in, out }, false, false },
        { "drag out and back", true, 1, { in, out, in }, false, true },
        { "press outside", true, 1, { out, in }, false, false },
        { "right button", true, 3, { in, in }, false, false },
        { "disabled", false, 1, { in, in }, false, false },
        { "capture lost", true, 1, { in, in }, true, false },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Set in every row, so the disabled row does not affect the one after it.
        label->Enabled = r.enabled;
        int clicks = 0;
        // The handler refers to this row's counter, so it is replaced in each row before the first
        // click.
        label->OnClick = [&](TObject*) { ++clicks; };
        driver->MoveTo(form->Handle, r.path.front().x, r.path.front().y);
        Pump();
        driver->Press(r.button);
        // The loop runs after every step, so the label handles the press before the pointer moves
        // on.
        Pump();
        for (std::size_t i = 1; i < r.path.size(); ++i) {
            driver->MoveTo(form->Handle, r.path[i].x, r.path[i].y);
            Pump();
        }
        if (r.loseCapture) {
            // Taking the capture away while the button is down cancels the press. The release
            // still happens over the label, yet it must not count as a click.
            ReleaseCapture();
            Pump();
        }
        driver->Release(r.button);
        Pump();
        // Returns at once in the rows where nothing was opened.
        WaitForOpener();
        EXPECT_EQ(clicks, r.clicks ? 1 : 0);
        EXPECT_EQ(Log(), r.clicks ? "1\n[https://example.org/table]\n" : "");
    }
}

TEST_F(UrlLabelTest, DestroyingTheLabelNeitherWaitsForTheOpenerNorLeavesItUnreaped)
{
    label->URL = std::string("https://example.org/block");
    label->Click();
    ASSERT_TRUE(label->Opening());
    // The stand-in runs and blocks until told to go on.
    pid_t pid = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid == 0 && std::chrono::steady_clock::now() < deadline) {
        // While the file is missing or still empty the read fails and pid stays 0, so the loop
        // tries again.
        std::ifstream(dir + "/pid") >> pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(pid, 0);
    // Returns while the opener still runs: closing a window does not wait for it.
    delete label;
    label = nullptr;
    Pump();
    // Signal 0 sends nothing and only tells whether the process exists.
    EXPECT_EQ(kill(pid, 0), 0) << "still running";
    std::ofstream(dir + "/go") << "go";
    // Reaped once it ends (a zombie would still answer kill).
    while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Fails if the process is still running or was never waited for when the shared 20 seconds are
    // over.
    EXPECT_NE(kill(pid, 0), 0);
    Pump();
    EXPECT_EQ(Log(), "1\n[https://example.org/block]\n");
}

} // namespace

namespace {

class LabelBufferTest : public facecheck::FaceTest {};

// The kept paint buffer never shows an earlier paint: the picture under a transparent
// label, the caption and the size all show as on a new label.
TEST_F(LabelBufferTest, KeptBufferShowsOnlyThisPaint)
{
    using C = facecheck::Change<Tv3DLabel>;
    using L = Tv3DLabel;
    ExpectNoStaleFace<L>({
        C{"parent colour under a transparent label", [](TForm& f, L&) { f.Color = clTeal; }},
        C{"Caption", [](TForm&, L& l) { l.Caption = "Other"; }},
        C{"size", [](TForm&, L& l) {
              // With AutoSize left on, the label could return to the size of its text and the new
              // bounds would not last.
              l.AutoSize = false;
              l.SetBounds(l.Left, l.Top, 90, 30);
          }},
        C{"opaque", [](TForm&, L& l) {
              l.Color = clYellow;
              l.Transparent = false;
          }},
    }, [](L& l) {
        // The label starts transparent, so the form's new colour must show through it and the
        // switch to opaque is a real change.
        l.Caption = "Label";
        l.Transparent = true;
    });
}

}  // namespace
