// Dot labels and clocks: one cell per caption character, cell layout and snapping,
// settings passed on to the cells, mouse events in cell coordinates, and the clock's
// formats, cell counts, offset and ticks on a set time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dot_test_util.h"
#include "foundation/vcl/util/datetime.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "indicators/dotlabel.h"

using namespace vcl;

namespace {

// Drives dot labels and clocks through their properties and checks the row of cells that results.
// Shown is the main probe: it joins the characters of the cells from index 0 until Cell returns
// null, so it reveals the number of cells as well as the text, trailing blanks included. The label
// tests need no window, except those on mouse events and screen pixels, which use the headless
// form. The clock tests replace the time source with a value they set, and call TimerNu themselves
// instead of waiting for a tick.
std::string Shown(const TvnCustomDotLabel& label)
{
    std::string s;
    for (int k = 0; label.Cell(k); ++k)
        s += label.Cell(k)->Char;
    return s;
}

TEST(DotLabel, StartsWithElevenBlankCells)
{
    TvnDotLabel label(nullptr);
    EXPECT_EQ(label.NumberOfChars, 11);
    EXPECT_EQ(Shown(label), std::string(11, ' '));
    EXPECT_EQ(label.Caption, "");
    EXPECT_EQ(label.Width, 11 * 23);
    EXPECT_EQ(label.Height, 29);
    EXPECT_EQ(label.Color, clBlack);
    EXPECT_FALSE(label.ParentColor);
    EXPECT_TRUE(label.ControlStyle.Contains(csOpaque));
    // An index just past the last cell gives null, which is what ends the loop in Shown.
    EXPECT_EQ(label.Cell(11), nullptr);
    EXPECT_EQ(label.Cell(3)->Left, 3 * 23);
}

TEST(DotLabel, InTheDesignerShowsTheLibraryName)
{
    TComponent owner(nullptr);
    // Design mode has to be set before the label is made under this owner, because the label's
    // text is checked with nothing else done to it. The eleven letters fill the eleven start cells
    // exactly, and the owner frees the label.
    owner.SetDesigning(true);
    auto* label = new TvnDotLabel(&owner);
    EXPECT_EQ(Shown(*label), "VelmontSoft");
}

TEST(DotLabel, EveryCaptionCharacterTakesACell)
{
    TvnDotLabel label(nullptr);
    // Short captions are padded with blanks to eleven cells and long ones are cut: of the 13
    // characters in "Hello, world!" the last two are lost. A point takes a cell of its own, and a
    // tab shows as a blank.
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"12:34.5", "12:34.5    "},
        {".5", ".5         "},
        {"1..2", "1..2       "},
        {"", "           "},
        {"Hello, world!", "Hello, worl"},
        {"a\tb", "a b        "},
    };
    for (const auto& c : cases) {
        label.Caption = c.caption;
        EXPECT_EQ(Shown(label), c.shown) << c.caption;
    }
    label.Caption = "";
    // An assigned empty caption reads back as one space, unlike the start value, which reads as
    // empty.
    EXPECT_EQ(label.Caption, " ");
    EXPECT_EQ(label.Cell(1)->DotSet(), DotCharLook(' '));
    label.Caption = "A:";
    EXPECT_EQ(label.Cell(1)->DotSet(), DotCharLook(':'));
}

TEST(DotLabel, CellsAlreadyShowingACharacterKeepItsOldLook)
{
    TvnDotLabel label(nullptr);
    label.Caption = "ZZ";
    // Taken before the table changes, since it is the look that the cells copied when they were
    // given their Z.
    const vnDotSet old = DotCharLook('Z');
    ChangeADotCharLook('Z', vnDotAt(0, 0));
    // Cell by cell this turns Z into A, Z into Z and a blank into Z. Only a cell whose character
    // changes fetches a look from the table, so cells 1 and 2 end up showing the same letter
    // differently.
    label.Caption = "AZZ";
    EXPECT_EQ(label.Cell(1)->DotSet(), old);           // still showed Z
    EXPECT_EQ(label.Cell(2)->DotSet(), vnDotAt(0, 0));  // showed a space before
    ResetDotCharLooks();
}

TEST(DotLabel, CountAndSizeRebuildTheRow)
{
    TvnDotLabel label(nullptr);
    label.Caption = "ABC";
    label.Size = 2;
    // A size 2 cell is 30 by 38 pixels, so eleven take 330 and the last one starts at 300.
    // Rebuilding the row must keep the text.
    EXPECT_EQ(label.Width, 330);
    EXPECT_EQ(label.Height, 38);
    EXPECT_EQ(label.Cell(10)->Left, 300);
    EXPECT_EQ(label.Cell(10)->Width, 30);
    EXPECT_EQ(Shown(label), "ABC        ");
    label.Size = 0;
    EXPECT_EQ(label.Width, 11 * 16);
    EXPECT_EQ(label.Height, 20);
    label.NumberOfChars = 2;
    EXPECT_EQ(Shown(label), "AB");
    EXPECT_EQ(label.Width, 32);
    label.NumberOfChars = 0;
    EXPECT_EQ(label.Cell(0), nullptr);
    EXPECT_EQ(label.Width, 0);
    // The cells are components owned by the label, so this count shows that the old ones were
    // really freed and not just hidden.
    EXPECT_EQ(label.ComponentCount, 0);
    label.NumberOfChars = 255;
    EXPECT_EQ(label.ComponentCount, 255);
    // Size is still 0 here, which makes a cell 16 pixels wide.
    EXPECT_EQ(label.Width, 255 * 16);
}

TEST(DotLabel, FormFileKeepsTheTextAndNotTheCells)
{
    TvnDotLabel label(nullptr);
    label.SetName("Label1");
    label.NumberOfChars = 4;
    label.Caption = "1:23";
    label.Size = 2;
    const std::string text = WriteComponentToText(&label);
    // The cells follow from the count, the caption and the size, so the file must not hold them.
    EXPECT_EQ(text.find("TvnDotSegment"), std::string::npos) << text;
    TComponent* read = ReadComponentFromText(text);
    auto* copy = dynamic_cast<TvnDotLabel*>(read);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shown(*copy), "1:23");
    // Cells stored in the file would come on top of the four that the label makes for itself, and
    // the count would exceed 4.
    EXPECT_EQ(copy->ComponentCount, 4);
    // Four cells of 30 pixels show that the size was read back as well.
    EXPECT_EQ(copy->Width, 120);
    EXPECT_EQ(WriteComponentToText(copy), text);
    // The reader hands the new object to its caller, who must free it.
    vcl::Free(read);
}

TEST(DotLabel, WidthAndHeightSnapBackToTheRow)
{
    TvnDotLabel label(nullptr);
    // A label does not derive a dot size from its width as a single cell does: it returns to 11 *
    // 23 = 253 and keeps its size.
    label.Width = 500;
    EXPECT_EQ(label.Width, 253);
    label.Height = 3;
    EXPECT_EQ(label.Height, 29);
}

TEST(DotLabel, SettingsReachEveryCell)
{
    TvnDotLabel label(nullptr);
    label.LitColor = clRed;
    label.UnLitColor = clMaroon;
    label.Style = vndsDot;
    label.UseGap = false;
    label.Color = clNavy;
    // Changing the count after the settings checks that the label hands its stored values to the
    // cells it now holds, and not just to those present when a property was set.
    label.NumberOfChars = 3;   // new cells take the settings too
    for (int k = 0; k < 3; ++k) {
        TvnDotSegment* cell = label.Cell(k);
        EXPECT_EQ(cell->LitColor, clRed);
        EXPECT_EQ(cell->UnLitColor, clMaroon);
        EXPECT_EQ(cell->Style, vndsDot);
        EXPECT_FALSE(cell->UseGap);
        EXPECT_EQ(cell->Color, clNavy);
        // Giving the label a colour of its own must also stop the cells from following their
        // parent's colour; setting ParentColor below turns that back on.
        EXPECT_FALSE(cell->ParentColor);
        EXPECT_TRUE(cell->ParentShowHint);
    }
    label.Visible = false;
    EXPECT_FALSE(label.Cell(2)->Visible);
    label.ParentColor = true;
    EXPECT_TRUE(label.Cell(0)->ParentColor);
}

class DotLabelOnForm : public dottest::FormTest {};

TEST_F(DotLabelOnForm, MouseEventsComeFromTheLabelInCellCoordinates)
{
    TForm* form = NewForm();
    auto* label = new TvnDotLabel(form);
    label->Left = 10;
    label->Top = 10;
    label->Parent = form;
    label->Caption = "DOTS";
    std::vector<std::string> log;
    auto where = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    // The mouse is over a cell, but the handler must get the label as its sender, while x and y
    // count from the corner of the cell that was hit.
    label->OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int x, int y) {
        EXPECT_EQ(s, label);
        log.push_back("down " + where(x, y));
    };
    label->OnMouseUp = [&](TObject* s, TMouseButton, TShiftState, int x, int y) {
        EXPECT_EQ(s, label);
        log.push_back("up " + where(x, y));
    };
    label->OnClick = [&](TObject* s) {
        EXPECT_EQ(s, label);
        log.push_back("click");
    };
    Click(label, 2 * 23 + 5, 7);   // inside cell 2
    // The label is hit at x = 51 and cell 2 starts at 46, which leaves 5. The click event comes
    // before the button-up event.
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,7", "click", "up 5,7"}));
    log.clear();
    // Assigned only now, so that the pointer move made inside Click is not in the log checked
    // above.
    label->OnMouseMove = [&](TObject* s, TShiftState, int x, int y) {
        EXPECT_EQ(s, label);
        log.push_back("move " + where(x, y));
    };
    MoveTo(label, 3 * 23 + 1, 20);
    ASSERT_FALSE(log.empty());
    // Only the last entry is compared, so earlier move events do no harm. Cell 3 starts at 69, so
    // x = 70 becomes 1.
    EXPECT_EQ(log.back(), "move 1,20");
}

TEST_F(DotLabelOnForm, ShowsItsCellsSideBySide)
{
    TForm* form = NewForm();
    auto* label = new TvnDotLabel(form);
    label->Parent = form;
    label->NumberOfChars = 3;
    label->Caption = "A.7";
    auto shot = Shot(label);
    for (int k = 0; k < 3; ++k) {
        TBitmap cell;
        cell.SetSize(23, 29);
        // The expected picture is painted directly with the look the cell itself reports, on the
        // label's black background, so the comparison covers position and painting but not the
        // values of the settings.
        PaintDotCell(cell.Canvas, DotCharLook("A.7"[k]), label->Cell(k)->Look(), false, clBlack);
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 23; ++x)
                ASSERT_EQ(dottest::PixelAt(*shot, k * 23 + x, y), dottest::PixelAt(cell, x, y))
                    << "cell " << k << " at " << x << "," << y;
    }
    // A new size reaches the screen through the framework's resize handling as well.
    label->SetBounds(label->Left, label->Top, 999, 999);
    Pump();
    // Three cells of 23 pixels: the row size must still hold after the resize messages have been
    // handled.
    EXPECT_EQ(label->Width, 69);
    EXPECT_EQ(label->Height, 29);
}

// ---- the clock ------------------------------------------------------------------------

class DotClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTime(14, 5, 9);
        // The function reads the member when it is called, so a later SetTime moves the clock's
        // time without installing it again.
        SetClockForTesting([this] { return now; });
    }
    // The installed function points to this fixture and must be removed before the fixture is
    // destroyed.
    void TearDown() override { SetClockForTesting({}); }
    void SetTime(int h, int m, int s) { now = EncodeDate(2024, 3, 9) + EncodeTime(h, m, s, 0); }

    TDateTime now = 0;
};

TEST_F(DotClockTest, FormatsAndCellCounts)
{
    // Hours keep their leading zero in the 12-hour formats too, so the number of cells depends on
    // the format and the seconds, not on the time of day.
    const struct {
        vnClockFormat format;
        bool seconds;
        int cells;
        const char* shown;
    } cases[] = {
        {vnc24Hour, false, 5, "14:05"},          {vnc24Hour, true, 8, "14:05:09"},
        {vnc12Hour, false, 5, "02:05"},          {vnc12Hour, true, 8, "02:05:09"},
        {vnc12Hour_AMPM, false, 8, "02:05 pm"},  {vnc12Hour_AMPM, true, 11, "02:05:09 pm"},
        {vnc12Hour_AP, false, 7, "02:05 p"},     {vnc12Hour_AP, true, 10, "02:05:09 p"},
        {vnc12HourAMPM, false, 7, "02:05pm"},    {vnc12HourAMPM, true, 10, "02:05:09pm"},
        {vnc12HourAP, false, 6, "02:05p"},       {vnc12HourAP, true, 9, "02:05:09p"},
    };
    // One clock goes through all the cases, so its row has to grow and shrink between them, from 8
    // cells to 5 for example.
    TvnDotClock clock(nullptr);
    for (const auto& c : cases) {
        clock.Format = c.format;
        clock.ShowSeconds = c.seconds;
        EXPECT_EQ(DotClockCellCount(c.format, c.seconds), c.cells);
        EXPECT_EQ(clock.GetElements(), c.cells) << c.shown;
        EXPECT_EQ(Shown(clock), c.shown);
        EXPECT_EQ(clock.Width, 23 * c.cells);
    }
    SetTime(0, 30, 0);
    clock.Format = vnc12Hour_AMPM;
    clock.ShowSeconds = false;
    // Stands in for a timer tick: changing the time source alone does not update the cells. Half
    // past midnight must show as 12:30 am, not 00:30.
    clock.TimerNu(nullptr);
    EXPECT_EQ(Shown(clock), "12:30 am");
}

TEST_F(DotClockTest, StartsAsATwentyFourHourClockAndRunsItsTimer)
{
    TvnDotClock clock(nullptr);
    EXPECT_EQ(clock.Format, vnc24Hour);
    EXPECT_EQ(Shown(clock), "14:05");
    ASSERT_NE(clock.ClockTimer(), nullptr);
    EXPECT_TRUE(clock.ClockTimer()->IsRunning());
    EXPECT_EQ(clock.ClockTimer()->Interval, 1000u);
    clock.Priority = tpLower;
    EXPECT_EQ(clock.ClockTimer()->Priority, tpLower);
}

TEST_F(DotClockTest, OffsetShiftsTheTimeShown)
{
    TvnDotClock clock(nullptr);
    int changes = 0;
    clock.OnTimeChange = [&](TObject* s) {
        EXPECT_EQ(s, &clock);
        ++changes;
    };
    clock.OffSetTime = 60;
    // The offset counts minutes: 60 turns 14:05 into 15:05, and -600 turns it into 04:05. A whole
    // day, -1440, shows the true time again.
    EXPECT_EQ(Shown(clock), "15:05");
    EXPECT_EQ(changes, 1);
    clock.OffSetTime = -1440;
    EXPECT_EQ(Shown(clock), "14:05");
    clock.OffSetTime = -600;
    EXPECT_EQ(Shown(clock), "04:05");
    clock.OffSetTime = 5000;   // kept within a day
    EXPECT_EQ(clock.OffSetTime, 1440);
    // Each of the four assignments altered the text shown, from 15:05 to 14:05, 04:05 and 14:05
    // again, and raised the event once.
    EXPECT_EQ(changes, 4);
}

TEST_F(DotClockTest, TicksShowTheTimeWhenTheDisplayedPartChanged)
{
    TvnDotClock clock(nullptr);
    int changes = 0;
    clock.OnTimeChange = [&](TObject*) { ++changes; };
    SetTime(14, 5, 40);   // same minute: nothing new without seconds
    clock.TimerNu(nullptr);
    EXPECT_EQ(changes, 0);
    SetTime(14, 6, 0);
    clock.TimerNu(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Shown(clock), "14:06");
    clock.ShowSeconds = true;
    // Switching the seconds on changes the displayed text, so it raises the event without any
    // tick.
    EXPECT_EQ(changes, 2);
    SetTime(14, 6, 1);
    clock.TimerNu(nullptr);
    EXPECT_EQ(Shown(clock), "14:06:01");
    clock.TimerNu(nullptr);
    // The second tick falls in the same second and must not raise the event again, so the count is
    // 3 and not 4.
    EXPECT_EQ(changes, 3);
}

}  // namespace
