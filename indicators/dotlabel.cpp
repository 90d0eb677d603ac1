/*
 * Keeps a row of dot-matrix cells in step with one caption and one set of dot settings. A changed
 * setting is stored in the label and then pushed to the cells that exist, while SetUpCell hands
 * the stored values to a new cell, so both paths give the same look. Text reaches the cells
 * through DoCaption.
 */
#include "indicators/dotlabel.h"

#include <algorithm>

#include "foundation/vcl/util/datetime.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnCustomDotLabel);
VCL_IMPLEMENT_CLASS(TvnDotLabel);
VCL_IMPLEMENT_CLASS(TvnDotClock);

VN_BEGIN_MESSAGES(TvnCustomDotLabel)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSize)
VN_END_MESSAGES(TvnCustomDotLabel)

int DotClockCellCount(vnClockFormat format, bool showSeconds)
{
    // Every character takes a cell here, the colons included.
    return (showSeconds ? 8 : 5) + ClockMarkerCells(format);
}

// The pattern's text has to agree in length with DotClockCellCount, as each character takes one
// cell.
std::string DotClockPattern(vnClockFormat format, bool showSeconds)
{
    return ClockPattern(format, showSeconds);
}

// ---- TvnCustomDotLabel ---------------------------------------------------------------

TvnCustomDotLabel::TvnCustomDotLabel(TComponent* AOwner) : TvnDotRow(AOwner) {}

// Slots without a cell are skipped; a cell made later gets the stored style from SetUpCell.
void TvnCustomDotLabel::SetStyle(vnDotStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        if (FCells[k])
            FCells[k]->SetStyle(Value);
}

void TvnCustomDotLabel::SetGap(bool Value)
{
    if (Value == FUseGap)
        return;
    FUseGap = Value;
    for (int k = 0; k < FNumberOfChars; ++k)
        if (FCells[k])
            FCells[k]->SetGap(Value);
}

void TvnCustomDotLabel::SetUpCell(TvnDotSegment* cell)
{
    cell->SetStyle(FStyle);
    cell->SetGap(FUseGap);
}

// Cells past the end of the caption are blanked, so a shorter text leaves nothing of the old one:
// "AB" in 11 cells sets cells 0 and 1 and puts spaces in 2 to 10. Characters beyond the last cell
// are not shown.
void TvnCustomDotLabel::DoCaption()
{
    for (int k = 0; k < FNumberOfChars; ++k) {
        TvnDotSegment* cell = FCells[std::size_t(k)];
        if (!cell)
            continue;
        if (std::size_t(k) >= FCaption.size())
            cell->SetChar(' ');
        else if (FCaption[std::size_t(k)] != cell->GetChar())
            cell->SetChar(FCaption[std::size_t(k)]);
    }
}

void TvnCustomDotLabel::FireMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TvnCustomDotLabel::FireMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TvnCustomDotLabel::FireMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TvnCustomDotLabel::FireClick()
{
    if (OnClick)
        OnClick(this);
}

void TvnCustomDotLabel::FireDblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// ---- TvnDotLabel ---------------------------------------------------------------------

TvnDotLabel::TvnDotLabel(TComponent* AOwner) : TvnCustomDotLabel(AOwner)
{
    ControlStyle += csSetCaption;
    ControlStyle += csOpaque;
    SetElements(11);
    if (Designing())
        FCaption = "VelmontSoft";
    // FCaption was assigned directly above, so the cells must be written here; the design-time
    // text fills the 11 cells exactly.
    DoCaption();
}

// ---- TvnDotClock ---------------------------------------------------------------------

TvnDotClock::TvnDotClock(TComponent* AOwner) : TvCellClock(AOwner) {}

void TvnDotClock::DoChange()
{
    if (OnTimeChange)
        OnTimeChange(this);
}
