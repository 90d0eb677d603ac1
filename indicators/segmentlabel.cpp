/*
 * Spreads a caption over segment cells and works out how many cells and which format pattern a
 * clock needs. MapSegmentCaption folds dots and colons into the cell before them, and DoCaption
 * passes the result to each cell's Display. The same folding is why SegmentClockCells counts no
 * cells for colons. The mouse and click methods raise the label's own events.
 */
#include "indicators/segmentlabel.h"

#include <algorithm>
#include <cmath>

#include "foundation/vcl/util/datetime.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvCustomSegmentLabel);
VCL_IMPLEMENT_CLASS(TvSegmentLabel);
VCL_IMPLEMENT_CLASS(TvSegmentClock);

VN_BEGIN_MESSAGES(TvCustomSegmentLabel)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSize)
VN_END_MESSAGES(TvCustomSegmentLabel)

std::vector<SegmentCellText> MapSegmentCaption(std::string_view caption, int cells)
{
    std::vector<SegmentCellText> out(std::size_t(std::max(cells, 0)), SegmentCellText{' ', spNone});
    std::size_t i = 0;
    int k = 0;
    while (k < cells) {
        // Cells behind the end of the caption are blanked, which also clears what a longer one
        // left there.
        if (i >= caption.size()) {
            out[std::size_t(k++)] = {' ', spNone};
        } else {
            const char ch = caption[i];
            const bool point = ch == '.' || ch == ',';
            const bool colon = ch == ':' || ch == ';';
            // "12:30" fills four cells: 1, 2 with a colon, 3 and 0. At the very start there is no
            // cell to carry the mark, so it takes one as a character; of two marks after a digit
            // the later one wins.
            if ((point || colon) && k > 0) {
                out[std::size_t(k - 1)].punktur = point ? spPunktum : spColon;
            } else {
                const bool shown = static_cast<unsigned char>(ch) >= 32;
                out[std::size_t(k++)] = {shown ? ch : ' ', spNone};
            }
        }
        ++i;
    }
    return out;
}

int ClockMarkerCells(vnClockFormat format)
{
    switch (format) {
    // The blank before the marker takes a cell: " am/pm" shows as a blank and two letters.
    case vnc12Hour_AMPM: return 3;
    case vnc12Hour_AP:
    case vnc12HourAMPM: return 2;
    case vnc12HourAP: return 1;
    case vnc12Hour:
    case vnc24Hour: break;
    }
    return 0;
}

// With seconds, vnc12Hour_AMPM needs 4 + 2 + 3 = 9 cells.
int SegmentClockCells(vnClockFormat format, bool showSeconds)
{
    // The colons are the cells' own dots, so only the digits take cells.
    return 4 + (showSeconds ? 2 : 0) + ClockMarkerCells(format);
}

std::string SegmentClockPattern(vnClockFormat format, bool showSeconds)
{
    return ClockPattern(format, showSeconds);
}

std::string ClockPattern(vnClockFormat format, bool showSeconds)
{
    // nn stands for the minutes; mm is the month in such format strings.
    std::string p = showSeconds ? "hh:nn:ss" : "hh:nn";
    switch (format) {
    case vnc12Hour:
    case vnc12Hour_AP: p += " a/p"; break;
    case vnc12Hour_AMPM: p += " am/pm"; break;
    case vnc12HourAMPM: p += "am/pm"; break;
    case vnc12HourAP: p += "a/p"; break;
    case vnc24Hour: break;
    }
    return p;
}

// ---- TvCustomSegmentLabel -----------------------------------------------------------

TvCustomSegmentLabel::TvCustomSegmentLabel(TComponent* AOwner) : TvSegmentRow(AOwner)
{
    FUnLitColor = kSegmentUnLitColor;
}

void TvCustomSegmentLabel::DoCaption()
{
    if (FNumberOfChars == 0)
        return;
    const std::vector<SegmentCellText> cells = MapSegmentCaption(FCaption, FNumberOfChars);
    for (int k = 0; k < FNumberOfChars; ++k)
        if (TvSegment* c = FCells[std::size_t(k)])
            c->Display(cells[std::size_t(k)].ch, cells[std::size_t(k)].punktur);
}

// Handlers get the label as sender, with button, shift state and coordinates passed on unchanged.
void TvCustomSegmentLabel::FireMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TvCustomSegmentLabel::FireMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TvCustomSegmentLabel::FireMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TvCustomSegmentLabel::FireClick()
{
    if (OnClick)
        OnClick(this);
}

void TvCustomSegmentLabel::FireDblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// ---- TvSegmentLabel -----------------------------------------------------------------

TvSegmentLabel::TvSegmentLabel(TComponent* AOwner) : TvCustomSegmentLabel(AOwner)
{
    ControlStyle += csSetCaption;
    ControlStyle += csOpaque;
    // The cells must exist before DoCaption, which does nothing for zero of them. The design-time
    // caption has eleven letters and fills them exactly.
    SetElements(11);
    if (Designing())
        FCaption = "VelmontSoft";
    DoCaption();
}

// ---- TvSegmentClock -----------------------------------------------------------------

TvSegmentClock::TvSegmentClock(TComponent* AOwner) : TvCellClock(AOwner) {}

void TvSegmentClock::DoChange()
{
    if (OnTimeChange)
        OnTimeChange(this);
}
