// The segment label and clock: caption mapping, cells and their properties, size
// snapping, mouse events relative to the cell, every clock format, offsets, the time
// through the replaceable clock, ticks, destruction order and form files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <string>

#include "foundation/vcl/util/datetime.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "foundation/vcl/controls/forms.h"
#include "testing/user_driver.h"
#include "indicators/segmentlabel.h"

using namespace vcl;

namespace {

// What the cells show, a cell per character with its mark: "0", "2:", "5.".
std::string Shown(const TvCustomSegmentLabel& label)
{
    // Builds the text from Char and Punktur, not from the lit elements. A dot that belongs to the
    // character itself therefore appears as the character: the caption ".5" gives ".|5", while
    // "5." gives "5.".
    std::string out;
    for (int k = 0; k < label.GetElements(); ++k) {
        const TvSegment* c = label.Cell(k);
        if (k)
            out += '|';
        out += c->GetChar();
        if (c->GetPunktur() == spPunktum)
            out += '.';
        if (c->GetPunktur() == spColon)
            out += ':';
    }
    return out;
}

TEST(SegmentCaption, MappingCases)
{
    struct Case {
        const char* caption;
        int cells;
        const char* shown;   // char and mark per cell
    };
    // A mark joins the cell of the character before it and takes no cell of its own; with nothing
    // before it, it becomes a character. In "1:2;3,4" the ';' counts as a colon and the ',' as a
    // point, so seven characters fill four cells. In "1..2" the second point only sets the same
    // mark again.
    const Case cases[] = {
        {"125", 4, "1|2|5| "},
        {"12.5", 4, "1|2.|5| "},
        {".5", 3, ".|5| "},
        {"1..2", 3, "1.|2| "},
        {"1:2;3,4", 4, "1:|2:|3.|4"},
        {"1.:", 2, "1:| "},   // the last mark decides
        {"1:.", 2, "1.| "},
        {":1", 2, ":|1"},
        {"ABCDEF", 3, "A|B|C"},   // cut
        {"A", 3, "A| | "},
        {"\x01Z", 2, " |Z"},      // below #32: blank
        {"", 2, " | "},
        {"x", 0, ""},
    };
    for (const Case& c : cases) {
        std::string got;
        const auto cells = MapSegmentCaption(c.caption, c.cells);
        // The result has exactly the requested number of cells, whether the caption was cut or
        // filled up with blanks. A wrong count ends the test here, before the texts are compared.
        ASSERT_EQ(int(cells.size()), c.cells) << c.caption;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (k)
                got += '|';
            got += cells[k].ch;
            if (cells[k].punktur == spPunktum)
                got += '.';
            if (cells[k].punktur == spColon)
                got += ':';
        }
        EXPECT_EQ(got, c.shown) << "caption \"" << c.caption << "\"";
    }
}

TEST(SegmentLabel, StartValuesCellsAndDefaults)
{
    TvSegmentLabel label(nullptr);
    EXPECT_EQ(label.NumberOfChars, 11);
    EXPECT_EQ(label.Size, 1);
    // Eleven cells of 19 pixels each.
    EXPECT_EQ(label.Width, 209);
    EXPECT_EQ(label.Height, 29);
    EXPECT_EQ(label.GetCaption(), "");
    EXPECT_EQ(label.LitColor, clLime);
    EXPECT_EQ(label.UnLitColor, 0x002000);
    EXPECT_EQ(label.Color, clBlack);
    EXPECT_FALSE(label.ParentColor);
    EXPECT_TRUE(label.Visible);
    EXPECT_TRUE(label.ControlStyle.Contains(csOpaque));
    EXPECT_TRUE(label.ControlStyle.Contains(csSetCaption));
    for (int k = 0; k < 11; ++k) {
        TvSegment* c = label.Cell(k);
        ASSERT_NE(c, nullptr);
        // The label is both owner and parent of its cells: as owner it frees them, as parent it
        // shows them.
        EXPECT_EQ(c->Owner, &label);
        EXPECT_EQ(c->Parent, &label);
        EXPECT_EQ(c->Left, 19 * k);
        EXPECT_EQ(c->Elements(), 0u);
        EXPECT_TRUE(c->ParentShowHint);
    }
    // Valid indices run from 0 to NumberOfChars - 1; the one after that gives a null pointer.
    EXPECT_EQ(label.Cell(11), nullptr);
    for (const char* name : {"NumberOfChars", "Size", "LitColor", "UnLitColor", "Color",
                             "ParentColor", "Visible", "Cursor"})
        EXPECT_TRUE(GetPropInfo(&label, name).IsDefault(&label)) << name;
    EXPECT_FALSE(GetPropInfo(&label, "Caption").HasDefault());

    // The custom base is not opaque; the clock inherits that.
    TvSegmentClock clock(nullptr);
    EXPECT_FALSE(clock.ControlStyle.Contains(csOpaque));
    // The clock derives both values from the time and the format, so it does not publish them to
    // form files; GetCaption and GetElements still read them in code.
    EXPECT_EQ(TvSegmentClock::StaticClass().FindProperty("Caption"), nullptr);
    EXPECT_EQ(TvSegmentClock::StaticClass().FindProperty("NumberOfChars"), nullptr);
}

TEST(SegmentLabel, DesignerShowsTheProductName)
{
    TComponent designer(nullptr);
    // The owner has to be in design mode before the label is created, because the label picks its
    // caption while it is being constructed.
    designer.SetDesigning(true);
    auto* label = new TvSegmentLabel(&designer);
    EXPECT_EQ(label->GetCaption(), "VelmontSoft");
    // The design caption has eleven characters, which exactly fill the eleven start cells.
    EXPECT_EQ(Shown(*label), "V|e|l|m|o|n|t|S|o|f|t");
}

TEST(SegmentLabel, CaptionChangesMoveTheDotsAndNeverKeepOldOnes)
{
    TvSegmentLabel label(nullptr);
    label.NumberOfChars = 4;
    label.Caption = "125";
    EXPECT_EQ(Shown(label), "1|2|5| ");
    label.Caption = "12.5";
    EXPECT_EQ(Shown(label), "1|2.|5| ");
    EXPECT_EQ(label.Cell(1)->Elements(), SegmentCharLook('2') | vSetElement(16));
    // Cell 1 shows '2' before and after, and an equal Char is ignored by the cell, so only the
    // change of its mark can remove the dot.
    label.Caption = "125";
    EXPECT_EQ(label.Cell(1)->Elements(), SegmentCharLook('2'));
    label.Caption = "";
    // An empty caption that was assigned reads back as a single blank, unlike the start value,
    // which is empty.
    EXPECT_EQ(label.GetCaption(), " ");
    EXPECT_EQ(Shown(label), " | | | ");
    label.Caption = "8:";
    EXPECT_EQ(label.Cell(0)->Elements(), SegmentCharLook('8') | vSetElement(15) | vSetElement(16));
}

// A mark at the first cell is a character of its own and lights what the table gives
// it; so do characters whose entry has dots. A mark after a character replaces them.
TEST(SegmentLabel, CellsKeepTheDotsOfTheirTableEntry)
{
    struct Case {
        const char* caption;
        vSet cell0;
    };
    // For the first four captions cell 0 has a mark character as its Char and no Punktur, yet its
    // dots must be lit. In "\xB7." the point follows a character, so it replaces that character's
    // dot 15 with 16.
    const Case cases[] = {
        {".5", vSetElement(16)},
        {",5", vSetElement(16)},
        {":5", vSetElement(15) | vSetElement(16)},
        {";5", vSetElement(15) | vSetElement(16)},
        {"\xB7", vSetElement(15)},
        {"\xB8", vSetElement(16)},
        {"\xB7.", vSetElement(16)},
        {"\xB8:", vSetElement(15) | vSetElement(16)},
    };
    TvSegmentLabel label(nullptr);
    label.NumberOfChars = 2;
    for (const Case& c : cases) {
        // This also leaves cell 0 with spColon. Going from spColon to spNone strips a cell's dots,
        // so if the new character were set first and the mark cleared afterwards, the '.' of ".5"
        // would end up dark.
        label.Caption = "8:";   // dots of an earlier caption must not remain
        label.Caption = c.caption;
        EXPECT_EQ(label.Cell(0)->Elements(), c.cell0) << "caption \"" << c.caption << "\"";
    }
    label.Caption = ".5";
    EXPECT_EQ(label.Cell(1)->Elements(), SegmentCharLook('5'));
}

TEST(SegmentLabel, CountAndSizeRebuildTheCells)
{
    TvSegmentLabel label(nullptr);
    label.Caption = "AB";
    // Zero cells are allowed. The caption is kept meanwhile and fills the cells again once there
    // are some.
    label.NumberOfChars = 0;
    EXPECT_EQ(label.Width, 0);
    EXPECT_EQ(label.Cell(0), nullptr);
    label.NumberOfChars = 3;
    EXPECT_EQ(label.Width, 57);
    EXPECT_EQ(Shown(label), "A|B| ");
    // Set before the size changes, so that the checks below show the colour surviving the rebuild.
    label.LitColor = clRed;
    label.Size = 2;
    EXPECT_EQ(label.Width, 114);
    EXPECT_EQ(label.Height, 58);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(label.Cell(k)->Size, 2);
        EXPECT_EQ(label.Cell(k)->Left, 38 * k);
        EXPECT_EQ(label.Cell(k)->LitColor, clRed);
    }
    EXPECT_EQ(Shown(label), "A|B| ");
    // With 255 cells of 38 pixels the row is 9690 pixels wide, and 254 is the last valid index.
    label.NumberOfChars = 255;
    EXPECT_EQ(label.Width, 19 * 2 * 255);
    EXPECT_NE(label.Cell(254), nullptr);
}

// The label's own properties are only half of the matter: the cells do the painting, so each value
// has to be handed on to them.
TEST(SegmentLabel, ColoursAndVisibilityReachEveryCell)
{
    TvSegmentLabel label(nullptr);
    label.NumberOfChars = 2;
    label.LitColor = clYellow;
    label.UnLitColor = clMaroon;
    label.Color = clNavy;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(label.Cell(k)->LitColor, clYellow);
        EXPECT_EQ(label.Cell(k)->UnLitColor, clMaroon);
        EXPECT_EQ(label.Cell(k)->Color, clNavy);
    }
    label.ParentColor = true;
    EXPECT_TRUE(label.Cell(1)->ParentColor);
    label.Visible = false;
    EXPECT_FALSE(label.Cell(0)->Visible);
    label.Visible = true;
    EXPECT_TRUE(label.Cell(0)->Visible);
}

// Counts how deep WM_SIZE nests.
class SizeCountingLabel : public TvSegmentLabel {
public:
    using TvSegmentLabel::TvSegmentLabel;
    // depth is the number of WM_SIZE messages being handled right now, maxDepth its highest value
    // so far, and count the total since it was last reset.
    int depth = 0, maxDepth = 0, count = 0;
    void WndProc(TMessage& m) override
    {
        // Decided before the inherited handler runs, so that raising and lowering depth stay
        // paired even if the handler changes the message.
        const bool size = m.Msg == WM_SIZE;
        if (size) {
            ++count;
            maxDepth = std::max(maxDepth, ++depth);
        }
        // A resize made inside this call sends its own WM_SIZE, which enters WndProc again while
        // depth is still raised.
        TvSegmentLabel::WndProc(m);
        if (size)
            --depth;
    }
};

TEST(SegmentLabel, SizeSnapsBackToTheRowWithoutRecursion)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* label = new SizeCountingLabel(&form);
    label->Parent = &form;
    label->NumberOfChars = 4;
    label->Width = 5;   // any other value snaps
    EXPECT_EQ(label->Width, 76);
    label->Height = 100;
    EXPECT_EQ(label->Height, 29);
    form.Show();
    // Without a window there would be no WM_SIZE to count.
    ASSERT_TRUE(label->HandleAllocated());
    // Only the count starts anew; maxDepth keeps covering the earlier size changes as well.
    label->count = 0;
    label->SetBounds(10, 10, 300, 200);   // the window is resized, then snaps back
    EXPECT_EQ(label->Width, 76);
    EXPECT_EQ(label->Height, 29);
    EXPECT_EQ(label->Left, 10);
    // The snap happens while the outer WM_SIZE is being handled, which gives depth 2. Its own
    // messages find the size already right and must not snap again, or the nesting would go
    // deeper.
    EXPECT_EQ(label->maxDepth, 2);
    EXPECT_EQ(label->count, 3);
    RECT r{};
    // The window itself has to agree with the Width and Height properties. The rectangle is in
    // screen coordinates, so only its differences are compared.
    GetWindowRect(label->Handle, &r);
    EXPECT_EQ(r.right - r.left, 76);
    EXPECT_EQ(r.bottom - r.top, 29);
}

TEST(SegmentLabel, MouseEventsComeFromTheCellsWithCellCoordinates)
{
    user::HeadlessDriver input;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* label = new TvSegmentLabel(&form);
    label->Parent = &form;
    label->Left = 30;
    label->Top = 40;
    label->NumberOfChars = 5;
    std::string log;
    // The pointer hits a cell, but the label passes the event on with itself as Sender and leaves
    // X and Y relative to that cell.
    label->OnMouseDown = [&](TObject* S, TMouseButton B, TShiftState, int X, int Y) {
        EXPECT_EQ(S, label);
        log += "down(" + std::to_string(int(B)) + "," + std::to_string(X) + "," + std::to_string(Y) + ")";
    };
    label->OnMouseUp = [&](TObject* S, TMouseButton, TShiftState, int X, int Y) {
        EXPECT_EQ(S, label);
        log += "up(" + std::to_string(X) + "," + std::to_string(Y) + ")";
    };
    label->OnMouseMove = [&](TObject* S, TShiftState, int X, int Y) {
        EXPECT_EQ(S, label);
        log += "move(" + std::to_string(X) + "," + std::to_string(Y) + ")";
    };
    label->OnClick = [&](TObject* S) {
        EXPECT_EQ(S, label);
        log += "click";
    };
    form.Show();
    input.Pump();
    // Cell 3 starts at x = 30 + 57 in the form.
    input.MoveTo(form.Handle, 30 + 57 + 5, 40 + 7);
    input.Pump();
    // Moving the pointer there raises OnMouseMove too; clearing the log leaves just the events of
    // the button.
    log.clear();
    input.Press();
    input.Pump();
    input.Release();
    input.Pump();
    EXPECT_EQ(log, "down(0,5,7)clickup(5,7)");   // the framework clicks before the release event
    log.clear();
    input.MoveTo(form.Handle, 30 + 2, 40 + 20);
    input.Pump();
    // The point is 2 pixels into the row, so it lies in cell 0, whose origin is the label's own.
    EXPECT_EQ(log, "move(2,20)");
}

class SegmentClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        user::UseRealClock();
        user::SetMainThread();
        // Each test starts at 14:05:09 unless it sets another time.
        SetTime(14, 5, 9);
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it has to be removed before the fixture
        // is destroyed. The time scale is global as well and would otherwise speed up timers in
        // later tests.
        SetClockForTesting(nullptr);
        TvnTimer::SetTimeScale(1.0);
    }
    void SetTime(int h, int m, int s)
    {
        // The date gives the whole days and the time the fraction of a day, so the sum is a
        // complete TDateTime.
        now = EncodeDate(2026, 12, 18) + EncodeTime(h, m, s, 0);
        // The function reads now at each call, so a test may also assign now directly. Neither way
        // refreshes a clock's display; that takes a tick or a property change.
        SetClockForTesting([this] { return now; });
    }
    TDateTime now = 0;
};

TEST_F(SegmentClockTest, TwelveHourWithSecondsOnNineCells)
{
    TvSegmentClock clock(nullptr);
    clock.Format = vnc12Hour_AMPM;
    clock.ShowSeconds = true;
    EXPECT_EQ(clock.GetCaption(), "02:05:09 pm");
    // The caption has eleven characters, but its two colons sit on the digits before them, which
    // leaves six digits, a blank and two letters.
    EXPECT_EQ(clock.GetElements(), 9);
    EXPECT_EQ(Shown(clock), "0|2:|0|5:|0|9| |p|m");
    EXPECT_EQ(clock.Width, 9 * 19);
}

TEST_F(SegmentClockTest, EveryFormatWithAndWithoutSeconds)
{
    struct Case {
        vnClockFormat format;
        bool seconds;
        int cells;
        const char* caption;
        const char* shown;
    };
    // Four cells hold hours and minutes, seconds add two, and the marker adds one per letter plus
    // one for a blank before it. The two vnc12Hour rows are the exception: their caption carries
    // the marker, but the cell count does not include it, so it is cut off.
    const Case cases[] = {
        {vnc24Hour, false, 4, "14:05", "1|4:|0|5"},
        {vnc24Hour, true, 6, "14:05:09", "1|4:|0|5:|0|9"},
        {vnc12Hour, false, 4, "02:05 p", "0|2:|0|5"},   // the marker lies beyond the cells
        {vnc12Hour, true, 6, "02:05:09 p", "0|2:|0|5:|0|9"},
        {vnc12Hour_AMPM, false, 7, "02:05 pm", "0|2:|0|5| |p|m"},
        {vnc12Hour_AMPM, true, 9, "02:05:09 pm", "0|2:|0|5:|0|9| |p|m"},
        {vnc12Hour_AP, false, 6, "02:05 p", "0|2:|0|5| |p"},
        {vnc12Hour_AP, true, 8, "02:05:09 p", "0|2:|0|5:|0|9| |p"},
        {vnc12HourAMPM, false, 6, "02:05pm", "0|2:|0|5|p|m"},
        {vnc12HourAMPM, true, 8, "02:05:09pm", "0|2:|0|5:|0|9|p|m"},
        {vnc12HourAP, false, 5, "02:05p", "0|2:|0|5|p"},
        {vnc12HourAP, true, 7, "02:05:09p", "0|2:|0|5:|0|9|p"},
    };
    TvSegmentClock clock(nullptr);
    // One clock goes through all rows, so each format also has to replace what the previous one
    // left in the cells.
    for (const Case& c : cases) {
        clock.Format = c.format;
        clock.ShowSeconds = c.seconds;
        const std::string name = EnumInfoOf<vnClockFormat>().Name(c.format) + (c.seconds ? "+s" : "");
        EXPECT_EQ(SegmentClockCells(c.format, c.seconds), c.cells) << name;
        EXPECT_EQ(clock.GetElements(), c.cells) << name;
        EXPECT_EQ(clock.GetCaption(), c.caption) << name;
        EXPECT_EQ(Shown(clock), c.shown) << name;
    }
    // Morning hours read "am" / "a".
    SetTime(9, 30, 0);
    // The new time reaches the caption through the property changes that follow. The last one is a
    // different format, so it surely refreshes the display.
    clock.Format = vnc12HourAMPM;
    clock.ShowSeconds = false;
    clock.Format = vnc12Hour_AMPM;
    EXPECT_EQ(clock.GetCaption(), "09:30 am");
}

TEST_F(SegmentClockTest, OffsetsFromMinusToPlusOneDay)
{
    struct Case {
        int offset;
        int h, m;
        const char* caption;
    };
    // Offsets are minutes, and the result wraps at midnight: 20:00 plus 600 minutes is 30:00,
    // shown as 06:00, and 00:30 minus 60 minutes is 23:30 of the day before. A full day either way
    // shows the same time.
    const Case cases[] = {
        {60, 14, 5, "15:05"},  {-1440, 14, 5, "14:05"}, {1440, 14, 5, "14:05"},
        {-60, 0, 30, "23:30"}, {600, 20, 0, "06:00"},   {-1, 0, 0, "23:59"},
        {2000, 14, 5, "14:05"},   // clamped to 1440
    };
    TvSegmentClock clock(nullptr);
    for (const Case& c : cases) {
        SetTime(c.h, c.m, 0);
        // Assigning an equal value does nothing, so going back to 0 first makes sure that the
        // offset under test is a change and is applied to the new time.
        clock.OffSetTime = 0;
        clock.OffSetTime = vnOffSetTime(c.offset);
        EXPECT_EQ(clock.GetCaption(), c.caption) << c.offset;
    }
    EXPECT_EQ(clock.OffSetTime, 1440);
    // A time of day near day 0 keeps its time of day under a negative offset.
    now = EncodeTime(14, 5, 9, 0);
    // 14:05:09 on day 0 is about 0.587, and one day less is about -0.413. Taking the size of that
    // fraction as the time of day would show 09:54 instead of 14:05.
    clock.OffSetTime = -1440;
    EXPECT_EQ(clock.GetCaption(), "14:05");
}

TEST_F(SegmentClockTest, OnTimeChangeAfterEveryDisplayUpdate)
{
    TvSegmentClock clock(nullptr);
    std::vector<std::string> seen;
    // The event comes after the display was updated, so the handler already reads the new caption.
    clock.OnTimeChange = [&](TObject* S) {
        EXPECT_EQ(S, &clock);
        seen.push_back(clock.GetCaption());
    };
    clock.ShowSeconds = true;
    clock.Format = vnc12HourAP;
    clock.OffSetTime = 60;
    clock.Format = vnc12HourAP;   // equal: nothing
    // One event for each of the three real changes. The assertion also protects the indices used
    // below.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "14:05:09");
    // 14:05:09 plus 60 minutes is 15:05:09, which the twelve-hour format shows as 03.
    EXPECT_EQ(seen[2], "03:05:09p");
}

TEST_F(SegmentClockTest, TicksUpdateWhenTheShownMinuteOrSecondChanges)
{
    TvnTimer::SetTimeScale(0.005);   // the clock's 1000 ms waits 5 ms
    TvSegmentClock clock(nullptr);
    int changes = 0;
    clock.OnTimeChange = [&](TObject*) { ++changes; };
    // Handles messages until the condition holds or five seconds have passed, and returns whether
    // it holds at the end, so a timeout makes the check fail instead of hanging the test.
    auto pumpUntil = [&](auto pred) {
        // WaitMessage sleeps until a message arrives. This extra timer keeps waking it, so the
        // deadline is tested even if the clock never ticks.
        const UINT_PTR wake = SetTimer(nullptr, 0, 2, nullptr);
        const auto t0 = std::chrono::steady_clock::now();
        while (!pred() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5)) {
            WaitMessage();
            Application->ProcessMessages();
        }
        KillTimer(nullptr, wake);
        return pred();
    };
    // Without seconds a new second is no news, however many ticks come.
    int ticks = 0;
    // The clock's own handler is kept and called from the counting one; without that call the
    // ticks would be counted but the clock would stop updating.
    const TNotifyEvent tick = clock.Timer()->OnTimer;
    clock.Timer()->SetOnTimer([&](TObject* Sender) {
        ++ticks;
        tick(Sender);
    });
    SetTime(14, 5, 30);
    // Waiting for three ticks proves that the clock did look at the time; without them, zero
    // changes would mean nothing.
    ASSERT_TRUE(pumpUntil([&] { return ticks >= 3; }));
    EXPECT_EQ(changes, 0);
    SetTime(14, 6, 0);
    // The first tick after the minute changes updates the display; later ticks find 14:06 already
    // shown.
    EXPECT_TRUE(pumpUntil([&] { return changes == 1; }));
    EXPECT_EQ(clock.GetCaption(), "14:06");

    clock.ShowSeconds = true;
    // Turning the seconds on updates the display and raises the event itself, so the count is
    // reset only after that.
    changes = 0;
    SetTime(14, 6, 1);
    EXPECT_TRUE(pumpUntil([&] { return changes == 1; }));
    EXPECT_EQ(clock.GetCaption(), "14:06:01");
}

// Records whether the clock's cells still exist when its timer goes.
class TimerWatcher : public TComponent {
public:
    TimerWatcher(TvSegmentClock* c) : TComponent(nullptr), clock(c), timer(c->Timer())
    {
        // Links the two components, so that the watcher is told when the timer is destroyed
        // although neither owns the other.
        FreeNotification(timer);
    }
    TvSegmentClock* clock;
    // Kept as a plain address to compare with; it must not be used once the timer is gone.
    TComponent* timer;
    bool timerGone = false, cellsThen = false;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // Other components and operations are passed over. At this moment the clock is in the
        // middle of its destruction, and Cell(0) answers whether its cells are still there.
        if (AComponent == timer && Operation == opRemove) {
            timerGone = true;
            cellsThen = clock->Cell(0) != nullptr;
        }
    }
};

TEST_F(SegmentClockTest, FreeingTheClockStopsItsTimerFirst)
{
    // The interval of 1000 ms shrinks to 1 ms.
    TvnTimer::SetTimeScale(0.001);
    auto* clock = new TvSegmentClock(nullptr);
    EXPECT_EQ(clock->Priority, tpNormal);
    clock->Priority = tpLower;
    EXPECT_EQ(clock->Timer()->Priority, tpLower);
    // The watcher lives on the stack and so outlives the clock, which keeps its two results
    // readable after the clock is freed.
    TimerWatcher watcher(clock);
    int changes = 0;
    clock->OnTimeChange = [&](TObject*) { ++changes; };
    // Ticks pile at the main thread's door while it does not read its queue.
    SetTime(14, 7, 0);
    // Five milliseconds leave room for several ticks. The time set above differs from the one the
    // clock shows, so any tick that got through would raise OnTimeChange.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    clock->Free();
    // Handles whatever the timer left in the queue; none of it may reach the freed clock.
    Application->ProcessMessages();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(watcher.timerGone);
    // The cells were still there when the timer went, so no tick could have met a clock without
    // them.
    EXPECT_TRUE(watcher.cellsThen);
}

TEST_F(SegmentClockTest, FormFileRoundTrips)
{
    const std::string text =
        "object Form1: TForm\n"
        "  Left = 0\n"
        "  Top = 0\n"
        "  Width = 400\n"
        "  Height = 200\n"
        "  object Label1: TvSegmentLabel\n"
        "    Left = 8\n"
        "    Top = 8\n"
        "    Width = 190\n"
        "    Height = 58\n"
        "    Caption = '12.5'\n"
        "    NumberOfChars = 5\n"
        "    Size = 2\n"
        "    LitColor = clRed\n"
        "  end\n"
        "  object Clock1: TvSegmentClock\n"
        "    Left = 8\n"
        "    Top = 80\n"
        "    Width = 114\n"
        "    Height = 29\n"
        "    UnLitColor = clMaroon\n"
        "    Format = vnc12HourAP\n"
        "    ShowSeconds = True\n"
        "    OffSetTime = -90\n"
        "    Priority = tpHigher\n"
        "  end\n"
        "end\n";
    std::unique_ptr<TComponent> root(ReadComponentFromText(text));
    auto* label = dynamic_cast<TvSegmentLabel*>(root->FindComponent("Label1"));
    auto* clock = dynamic_cast<TvSegmentClock*>(root->FindComponent("Clock1"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(Shown(*label), "1|2.|5| | ");
    EXPECT_EQ(label->Cell(0)->LitColor, clRed);
    // 14:05:09 minus 90 minutes is 12:35:09, and the hour after noon is shown as 12, not 00.
    EXPECT_EQ(clock->GetCaption(), "12:35:09p");
    EXPECT_EQ(clock->Timer()->Priority, tpHigher);
    const std::string written = WriteComponentToText(root.get());
    EXPECT_NE(written.find("    Caption = '12.5'\n"), std::string::npos) << written;
    std::unique_ptr<TComponent> again(ReadComponentFromText(written));
    // The second writing is compared with the first, not with the text above, because loading may
    // adjust values: Width = 114 is six cells, while vnc12HourAP with seconds takes seven. What
    // counts is that the written form no longer changes.
    EXPECT_EQ(WriteComponentToText(again.get()), written);

    // Written as the root itself, a label keeps its cells to itself as well.
    const std::string alone = WriteComponentToText(label);
    // The first and the last match are the same, so the name occurs once, at the start of
    // TvSegmentLabel. A cell written as a child would add a second match.
    EXPECT_EQ(alone.find("TvSegment"), alone.rfind("TvSegment")) << alone;
}

}  // namespace
