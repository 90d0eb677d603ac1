/*
 * Converts pixel tab stops into the units a Windows list box expects and widens the horizontal
 * extent to fit the items. List messages go through the inherited handling first; added and
 * inserted texts are then measured with the same stops, held in pixels in FTabs, against the
 * running maximum FWidest. Selections made by message or by click meet in NotifyChange, which
 * compares them with the remembered index. Tab stops take effect only once the list has items, so
 * fill it before setting them.
 */
#include "labels/tablistbox.h"

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/text/text.h"

using vcl::TMessage;

VCL_IMPLEMENT_CLASS(TvTabListbox);

VN_BEGIN_MESSAGES(TvTabListbox)
VN_MESSAGE(LB_ADDSTRING, LBAddString)
VN_MESSAGE(LB_INSERTSTRING, LBInsertString)
VN_MESSAGE(LB_DELETESTRING, LBDeleteString)
VN_MESSAGE(LB_SETCURSEL, LBSetCurSel)
VN_MESSAGE(WM_HSCROLL, WMHScroll)
VN_MESSAGE(WM_VSCROLL, WMVScroll)
VN_MESSAGE(vcl::CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(vcl::CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(vcl::CM_FONTCHANGED, CMFontChanged)
VN_END_MESSAGES(TvTabListbox)

TvTabListbox::TvTabListbox(vcl::TComponent* AOwner) : vcl::TListBox(AOwner) { FUseTabStops = true; }

TvTabListbox::~TvTabListbox() = default;

void TvTabListbox::CreateParams(vcl::TCreateParams& Params)
{
    vcl::TListBox::CreateParams(Params);
    // Without LBS_USETABSTOPS the list box does not expand tabs; WS_HSCROLL lets the measured
    // extent be scrolled.
    Params.Style |= LBS_USETABSTOPS | WS_HSCROLL;
}

void TvTabListbox::Loaded()
{
    vcl::TListBox::Loaded();
    SetTabStops({25, 50, 75, 100, 125, 150, 175, 200});
}

// A 1 x 1 bitmap with the control's font: measuring needs no window.
vcl::TCanvas* TvTabListbox::MeasureCanvas()
{
    if (!FMeasure) {
        FMeasure = std::make_unique<vcl::TBitmap>();
        FMeasure->SetSize(1, 1);
    }
    vcl::TCanvas* c = FMeasure->Canvas;
    c->SetFont(GetFont());
    return c;
}

void TvTabListbox::SetTabStops(const std::vector<int>& Tabs)
{
    if (GetCount() == 0)
        return;
    vcl::TCanvas* c = MeasureCanvas();
    const double avg = double(c->TextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0;
    std::vector<int> copy = Tabs;
    std::vector<int> units(copy.size());
    // LB_SETTABSTOPS counts in quarters of the average character width: with an average of 6
    // pixels, a stop at 50 becomes 33.
    for (std::size_t i = 0; i < copy.size(); ++i)
        units[i] = avg > 0 ? int(double(copy[i]) * 4.0 / avg) : 0;
    if (Perform(LB_SETTABSTOPS, WPARAM(units.size()), reinterpret_cast<LPARAM>(units.data())) == 0)
        throw EvTabListboxError("TabError");
    // Reached only if the list accepted the stops, so a refusal leaves the old ones in place.
    // Pixels are kept because GetTabbedTextExtent needs them, and every item is measured anew.
    FTabs = std::move(copy);
    MeasureAll();
    Invalidate();
}

void TvTabListbox::SetFromHeader(vcl::THeader* Header)
{
    if (!Header)
        return;
    std::vector<int> tabs;
    std::uint16_t sum = 0;
    for (int i = 0; i < Header->GetSections()->GetCount(); ++i) {
        // Section widths 40, 60 and 30 give stops at 40, 100 and 130.
        sum = std::uint16_t(sum + Header->GetSectionWidth(i));
        tabs.push_back(sum);
    }
    SetTabStops(tabs);
}

void TvTabListbox::SetfromHeaderControl(vcl::THeaderControl* HeaderControl)
{
    if (!HeaderControl)
        return;
    std::vector<int> tabs;
    for (int i = 0; i < HeaderControl->GetSections()->GetCount(); ++i)
        tabs.push_back(HeaderControl->Section(i)->GetRight());
    SetTabStops(tabs);
}

// The item's tabbed width plus a "Z", in 16 bits; a wider one widens the extent.
void TvTabListbox::Measure(const std::string& Text)
{
    vcl::TCanvas* c = MeasureCanvas();
    c->TextHeight("Wg");   // the font goes into the DC
    HDC dc = c->GetHandle();
    const DWORD item = GetTabbedTextExtent(dc, Text.c_str(), int(Text.size()), int(FTabs.size()), FTabs.data());
    const DWORD z = GetTabbedTextExtent(dc, "Z", 1, 0, nullptr);
    const std::uint16_t width = std::uint16_t(LOWORD(item) + LOWORD(z));
    // Here the extent only grows; MeasureAll lets it shrink by starting again from 0.
    if (width > FWidest) {
        FWidest = width;
        Perform(LB_SETHORIZONTALEXTENT, WPARAM(width), 0);
    }
}

void TvTabListbox::MeasureAll()
{
    FWidest = 0;
    for (int i = 0; i < GetCount(); ++i)
        Measure(GetItems()->Get(i));
}

void TvTabListbox::LBAddString(TMessage& Message)
{
    Inherited(Message);
    // A negative result is a list box error: nothing was added, so nothing is measured.
    if (Message.Result >= 0 && Message.LParam)
        Measure(reinterpret_cast<const char*>(Message.LParam));
}

void TvTabListbox::LBInsertString(TMessage& Message)
{
    Inherited(Message);
    if (Message.Result >= 0 && Message.LParam)
        Measure(reinterpret_cast<const char*>(Message.LParam));
}

void TvTabListbox::LBDeleteString(TMessage& Message)
{
    Inherited(Message);
    // The deleted item may have been the widest, so all remaining ones are measured again. With
    // SizeAfterDel off, the extent stays as it was.
    if (!FSizeAfterDel)
        return;
    try {
        MeasureAll();
    } catch (...) {
        // Measuring after a deletion never fails the deletion.
    }
}

void TvTabListbox::NotifyChange()
{
    const int now = GetItemIndex();
    if (now != FPrevIndex && OnChange)
        OnChange(this, FPrevIndex);
    // Updated even without a handler, and after the event, which needs the old index: going from 2
    // to 5 reports 2. A second call for the same selection reports nothing.
    FPrevIndex = now;
}

void TvTabListbox::LBSetCurSel(TMessage& Message)
{
    Inherited(Message);
    NotifyChange();
}

void TvTabListbox::Click()
{
    vcl::TListBox::Click();
    NotifyChange();
}

void TvTabListbox::WMHScroll(TMessage& Message)
{
    Inherited(Message);
    // Windows supplies a position only with the thumb codes, so check ScrollCode before using it.
    if (OnScroll)
        OnScroll(this, short(HIWORD(Message.WParam)), short(LOWORD(Message.WParam)), vScrollHor);
}

void TvTabListbox::WMVScroll(TMessage& Message)
{
    Inherited(Message);
    if (OnScroll)
        OnScroll(this, short(HIWORD(Message.WParam)), short(LOWORD(Message.WParam)), vScrollVer);
}

void TvTabListbox::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    // Focus is taken before OnMouseEnter runs, and only if the control can accept it.
    if (FAutoFocus && !Focused() && CanFocus())
        SetFocus();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvTabListbox::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TvTabListbox::CMFontChanged(TMessage& Message) { Inherited(Message); }
