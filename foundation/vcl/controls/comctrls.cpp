/*
 * Draws and hit-tests a strip of tabs, and builds on it a control that shows one page per selected
 * tab. Clicks and keys go through ChangeTo, which asks CanChange, moves the index and calls
 * Change; TPageControl overrides Change to turn the tab into a page. Program code that sets the
 * tab index or the active page takes another path, which fires neither OnChanging nor OnChange. In
 * a page control FPages is the master list and the tab captions are rebuilt from it by UpdateTabs,
 * so a page's index and its tab's index differ once a page hides its tab. A sheet joins or leaves
 * that list when its parent changes.
 */
#include "foundation/vcl/controls/comctrls.h"

#include <algorithm>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomTabControl);
VCL_IMPLEMENT_CLASS(TTabControl);
VCL_IMPLEMENT_CLASS(TTabSheet);
VCL_IMPLEMENT_CLASS(TPageControl);

VN_BEGIN_MESSAGES(TCustomTabControl)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(CM_CHILDKEY, CMChildKey)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_END_MESSAGES(TCustomTabControl)

VN_BEGIN_MESSAGES(TTabSheet)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(TTabSheet)

namespace {

constexpr int kTabInset = 2;     // the first tab's left and top offset
constexpr int kTextPad = 6;      // text to tab edge, each side
constexpr int kMinTabWidth = 40;
constexpr int kRaise = 2;        // the selected tab grows by this on three sides

}  // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>())
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque};
    FWidth = 289;
    FHeight = 193;
    FTabStop = true;
    FTabs->OnChange = [this](TObject*) { TabsChanged(); };
}

TCustomTabControl::~TCustomTabControl() = default;

// Runs on every change the string list reports and keeps FTabIndex within it, without firing
// events. With index 3 and two tabs left it becomes 1; an empty list gives -1. A list with tabs
// but no selection gets tab 0, which TPageControl::UpdateTabs corrects afterwards when no page is
// active.
void TCustomTabControl::TabsChanged()
{
    if (FTabIndex >= FTabs->GetCount())
        FTabIndex = FTabs->GetCount() - 1;
    if (FTabIndex < 0 && FTabs->GetCount() > 0)
        FTabIndex = 0;
    Realign();
    Invalidate();
}

// Sets the index silently: -1 means no tab, and a value out of range is ignored rather than
// clamped. ChangeTo is the way that asks and notifies.
void TCustomTabControl::SetTabIndex(int Value)
{
    if (Value < -1 || Value >= FTabs->GetCount() || Value == FTabIndex)
        return;
    FTabIndex = Value;
    Invalidate();
}

int TCustomTabControl::TabHeight()
{
    // Text is measured with the font the canvas holds, so the control's font has to be set first.
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    return std::max(18, c->TextHeight("Wg") + 6);
}

// Adds up the widths of the tabs before Index, so the result depends on all captions to its left.
// With text widths 20 and 50 the tabs are max(40, 32) = 40 and 62 wide, and at height 18 tab 1 is
// {42, 2, 104, 20}; selected, it grows to {40, 0, 106, 21}.
RECT TCustomTabControl::TabRect(int Index)
{
    if (Index < 0 || Index >= FTabs->GetCount())
        return RECT{};
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    const int h = TabHeight();
    int x = kTabInset;
    RECT r{};
    for (int i = 0; i <= Index; ++i) {
        const int w = std::max(kMinTabWidth, c->TextWidth(FTabs->Get(i)) + 2 * kTextPad);
        r = RECT{x, kTabInset, x + w, kTabInset + h};
        x += w;
    }
    // kRaise equals kTabInset, so a selected first tab reaches exactly to 0, 0 and not beyond the
    // control. The extra row at the bottom overlaps the frame's top line, which Paint removes
    // there.
    if (Index == FTabIndex)
        r = RECT{r.left - kRaise, r.top - kRaise, r.right + kRaise, r.bottom + 1};
    return r;
}

int TCustomTabControl::IndexOfTabAt(int X, int Y)
{
    const POINT p{X, Y};
    // The selected tab lies over its neighbours.
    if (FTabIndex >= 0) {
        RECT r = TabRect(FTabIndex);
        if (PtInRect(&r, p))
            return FTabIndex;
    }
    for (int i = 0; i < FTabs->GetCount(); ++i) {
        RECT r = TabRect(i);
        if (PtInRect(&r, p))
            return i;
    }
    return -1;
}

// The path for changes by the user. The current tab is refused like an index out of range, so
// clicking it again fires no events. Returns true only when the tab has changed.
bool TCustomTabControl::ChangeTo(int Index)
{
    if (Index < 0 || Index >= FTabs->GetCount() || Index == FTabIndex)
        return false;
    if (!CanChange())
        return false;
    // The index moves before Change runs, because TPageControl::Change reads it to find the page.
    FTabIndex = Index;
    Invalidate();
    Change();
    return true;
}

bool TCustomTabControl::CanChange()
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change()
{
    if (OnChange)
        OnChange(this);
}

bool TCustomTabControl::SelectNextTab(bool GoForward)
{
    const int n = FTabs->GetCount();
    if (n < 2)
        return false;
    const int from = FTabIndex < 0 ? 0 : FTabIndex;
    // Going back adds n - 1 so that the remainder is never taken of a negative number: with three
    // tabs, back from 0 is (0 + 2) % 3 = 2.
    return ChangeTo((from + (GoForward ? 1 : n - 1)) % n);
}

// Shrinks the area before the base class lays out the children. At tab height 18 an area of {0, 0,
// 289, 193} becomes {2, 22, 287, 191}.
void TCustomTabControl::AlignControls(TControl* AControl, RECT& Rect)
{
    // Children live inside the frame below the tabs.
    Rect.top += kTabInset + TabHeight() + 2;
    InflateRect(&Rect, -2, 0);
    Rect.bottom -= 2;
    // A control smaller than its strip and frame would otherwise give the children an inverted
    // rectangle.
    if (Rect.bottom < Rect.top)
        Rect.bottom = Rect.top;
    if (Rect.right < Rect.left)
        Rect.right = Rect.left;
    TCustomControl::AlignControls(AControl, Rect);
}

void TCustomTabControl::Paint()
{
    const int W = Width, H = Height;
    // Only the strip of tabs (and the frame's first rows) is built off-screen: the area
    // below is one fill and four lines, mostly hidden under the pages it holds.
    const int bodyTop = kTabInset + TabHeight();
    // The selected tab is filled down to its bottom + 1, which is bodyTop + 2, so the strip has to
    // hold that many rows. It is at least 1 so that the bitmap has a size even when the control
    // has none.
    const int strip = std::max(1, std::min(H, bodyTop + 2));
    auto B = std::make_unique<TBitmap>();
    B->SetSize(std::max(1, W), strip);
    TCanvas* c = B->Canvas;
    const auto line = [](TCanvas* on, TColor colour, int x1, int y1, int x2, int y2) {
        on->Pen->Color = colour;
        on->MoveTo(x1, y1);
        on->LineTo(x2, y2);
    };
    // The frame of the area below the tabs.
    const auto frame = [&](TCanvas* on) {
        line(on, clBtnHighlight, 0, H - 1, 0, bodyTop);
        line(on, clBtnHighlight, 0, bodyTop, W - 1, bodyTop);
        line(on, cl3DDkShadow, W - 1, bodyTop, W - 1, H - 1);
        // LineTo leaves out its end point, so the line runs to -1 to include column 0.
        line(on, cl3DDkShadow, W - 1, H - 1, -1, H - 1);
        line(on, clBtnShadow, W - 2, bodyTop + 1, W - 2, H - 2);
        line(on, clBtnShadow, W - 2, H - 2, 0, H - 2);
    };
    c->Brush->Style = bsSolid;
    c->Brush->Color = Color;
    c->FillRect(TRect{0, 0, W, strip});
    c->SetFont(GetFont());
    // A clear brush keeps the captions from painting a background box over the tabs.
    c->Brush->Style = bsClear;

    // A tab: highlight up the left and along the top with a rounded corner, the dark
    // shadow and the shadow down the right; open at the bottom.
    const auto tab = [&](const RECT& r) {
        line(c, clBtnHighlight, r.left, r.bottom - 1, r.left, r.top + 2);
        line(c, clBtnHighlight, r.left + 1, r.top + 1, r.left + 2, r.top);
        line(c, clBtnHighlight, r.left + 2, r.top, r.right - 2, r.top);
        line(c, cl3DDkShadow, r.right - 2, r.top + 1, r.right - 1, r.top + 2);
        line(c, cl3DDkShadow, r.right - 1, r.top + 2, r.right - 1, r.bottom);
        line(c, clBtnShadow, r.right - 2, r.top + 2, r.right - 2, r.bottom);
    };
    const auto caption = [&](int i, const RECT& r) {
        const std::string& text = FTabs->Get(i);
        c->Font->Color = GetEnabled() ? TColor(GetFont()->Color) : TColor(clGrayText);
        const int tw = c->TextWidth(text), th = c->TextHeight(text);
        const int x = (r.left + r.right - tw) / 2, y = (r.top + r.bottom - th) / 2 + (i == FTabIndex ? 0 : 1);
        c->TextOut(x, y, text);
        // The focus rectangle needs a solid brush for a moment; the clear one is put back for
        // whatever text follows.
        if (i == FTabIndex && Focused()) {
            c->Brush->Style = bsSolid;
            c->Brush->Color = Color;
            c->DrawFocusRect(TRect{x - 2, y, x + tw + 2, y + th});
            c->Brush->Style = bsClear;
        }
    };

    // The order matters: the other tabs first, then the frame, then the selected tab over both.
    for (int i = 0; i < FTabs->GetCount(); ++i) {
        if (i == FTabIndex)
            continue;
        const RECT r = TabRect(i);
        tab(r);
        caption(i, r);
    }
    frame(c);
    if (FTabIndex >= 0) {
        // The selected tab stands out and opens into the area.
        const RECT r = TabRect(FTabIndex);
        c->Brush->Style = bsSolid;
        c->Brush->Color = Color;
        // Wipes the frame's top line under the selected tab, which makes it look open. At tab
        // height 18 bodyTop is 20 and the tab's bottom 21, so the fill ends before row 22 and
        // clears rows 20 and 21.
        c->FillRect(TRect{r.left, r.top, r.right, r.bottom + 1});
        c->Brush->Style = bsClear;
        tab(RECT{r.left, r.top, r.right, r.bottom + 1});
        caption(FTabIndex, r);
    }

    TCanvas* on = GetCanvas();
    if (H > strip) {
        on->Brush->Style = bsSolid;
        on->Brush->Color = Color;
        on->FillRect(TRect{0, strip, W, H});
        frame(on);
    }
    // Comes last because frame(on) has also drawn the frame's top line straight across; the bitmap
    // puts the strip with the opened tab over it.
    on->Draw(0, 0, B.get());
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const int i = IndexOfTabAt(X, Y);
        if (i >= 0) {
            // The result is not looked at: a click on a tab takes the focus even when the tab was
            // already selected or OnChanging refused the change.
            ChangeTo(i);
            if (CanFocus())
                SetFocus();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_LEFT || Key == VK_RIGHT) {
        SelectNextTab(Key == VK_RIGHT);
        // The arrow is used up here even when the tab did not change, so the base class sees no
        // key.
        Key = 0;
    }
    TCustomControl::KeyDown(Key, Shift);
}

// Without this answer dialog navigation would take the arrow keys to move the focus, and KeyDown
// would not get them.
void TCustomTabControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Reports the background as erased: Paint covers the whole control, and erasing first would only
// flicker.
void TCustomTabControl::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

// Keys pressed in any control inside: Ctrl+Tab and Ctrl+PageDown select the next tab,
// Ctrl+Shift+Tab and Ctrl+PageUp the previous one.
void TCustomTabControl::CMChildKey(TMessage& Message)
{
    const bool ctrl = GetKeyState(int(VK_CONTROL)) < 0;
    const bool shift = GetKeyState(int(VK_SHIFT)) < 0;
    const bool alt = GetKeyState(int(VK_MENU)) < 0;
    const UINT key = UINT(Message.WParam);
    if (ctrl && !alt && (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR)) {
        // Shift gives the direction for Tab only; with the page keys it is ignored. Result is 1
        // even when no tab changes, so the key does not go on to the inherited handler.
        SelectNextTab(key == VK_TAB ? !shift : key == VK_NEXT);
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TCustomTabControl::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // Paint draws the focus rectangle depending on Focused(), so gaining the focus needs a
    // repaint, as does losing it in CMExit.
    Invalidate();
}

void TCustomTabControl::CMExit(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TCustomTabControl::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // The tab height follows the font, and the children's area starts below the tabs.
    Realign();
    Invalidate();
}

// ---- TTabSheet ----------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque};
    FAlign = alClient;
    // A sheet starts hidden; ChangeActivePage shows it when it becomes the active page.
    FVisible = false;
}

TTabSheet::~TTabSheet()
{
    // The base destructor leaves the parent's control list, not the page list.
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

// The parent decides which page control a sheet belongs to, and SetPageControl goes through here
// too. The sheet leaves the old page list before the move and enters the new one after it, since
// InsertPage may show it at once and needs the new parent in place. Under a parent that is no page
// control it belongs to none.
void TTabSheet::SetParent(TWinControl* AParent)
{
    if (AParent == GetParent())
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    TWinControl::SetParent(AParent);
    if (auto* pc = dynamic_cast<TPageControl*>(AParent))
        pc->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (FTabVisible == Value)
        return;
    FTabVisible = Value;
    if (FPageControl)
        FPageControl->UpdateTabs();
}

int TTabSheet::GetPageIndex() const
{
    if (!FPageControl)
        return -1;
    const auto& pages = FPageControl->FPages;
    // Relies on the sheet being in FPages whenever FPageControl is set, which InsertPage and
    // RemovePage maintain together; otherwise this would give the page count.
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int Value)
{
    if (FPageControl)
        FPageControl->MovePage(this, Value);
}

// Counts the visible tabs before this page. With three pages, the second one's tab hidden, the
// results are 0, -1 and 1.
int TTabSheet::GetTabIndex() const
{
    if (!FPageControl || !FTabVisible)
        return -1;
    int n = 0;
    for (const TTabSheet* p : FPageControl->FPages) {
        if (p == this)
            return n;
        if (p->FTabVisible)
            ++n;
    }
    return -1;
}

void TTabSheet::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    // The strip holds copies of the sheets' texts, so a new text has to be copied over.
    if (FPageControl)
        FPageControl->UpdateTabs();
}

// ---- TPageControl -------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl()
{
    // The pages go with the base destructor, when this part is gone already.
    for (TTabSheet* p : FPages)
        p->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::GetPage(int Index) const
{
    if (Index < 0 || Index >= GetPageCount())
        throw EListError("Page index " + std::to_string(Index) + " out of bounds");
    return FPages[std::size_t(Index)];
}

int TPageControl::GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }

// An index out of range clears the active page, unlike GetPage, which throws.
void TPageControl::SetActivePageIndex(int Value)
{
    SetActivePage(Value >= 0 && Value < GetPageCount() ? FPages[std::size_t(Value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Value)
{
    if (Value && Value->FPageControl != this)
        throw EInvalidOperation("Page " + Value->GetName() + " is not a page of " + GetName());
    ChangeActivePage(Value);
    // A page whose tab is hidden can still be active; its tab index is -1 and the strip then shows
    // no selection.
    SetTabIndex(Value ? Value->GetTabIndex() : -1);
}

// Swaps the visible page and carries the focus over, leaving the tab index to the caller. A null
// Page leaves no page shown.
void TPageControl::ChangeActivePage(TTabSheet* Page)
{
    if (Page == FActivePage)
        return;
    TTabSheet* old = FActivePage;
    bool focusInside = false;
    // Whether the focus is inside the old page has to be found out before that page is hidden, as
    // hiding it may move the focus. The walk goes from the form's active control up through its
    // parents.
    if (old) {
        TCustomForm* form = GetParentForm(this);
        TWinControl* active = form ? form->GetActiveControl() : nullptr;
        for (TWinControl* c = active; c; c = c->GetParent())
            if (c == old)
                focusInside = true;
    }
    FActivePage = Page;
    // The new page is shown in front before the old one is hidden, so the bare control does not
    // appear between them.
    if (Page) {
        Page->BringToFront();
        Page->SetVisible(true);
    }
    if (old)
        old->SetVisible(false);
    if (focusInside) {
        // Focus goes to the first tab stop on the new page, or to the tab strip when there is none
        // that can take it.
        TWinControl* next = Page ? Page->FindNextControl(nullptr, true, true, false) : nullptr;
        if (next && next->CanFocus())
            next->SetFocus();
        else if (CanFocus())
            SetFocus();
    }
}

void TPageControl::Change()
{
    const int tab = GetTabIndex();
    // Pages with hidden tabs report -1, so the test for tab >= 0 keeps them from matching when no
    // tab is selected. The page is switched before the base class fires OnChange, whose handler
    // thus finds the new page active.
    for (TTabSheet* p : FPages)
        if (p->GetTabIndex() == tab && tab >= 0)
            ChangeActivePage(p);
    TCustomTabControl::Change();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward, bool TabsOnly) const
{
    const int n = GetPageCount();
    if (n == 0)
        return nullptr;
    auto at = std::find(FPages.begin(), FPages.end(), Current);
    // A Current that is not in the list starts one step outside: forward from n - 1 reaches page 0
    // first, backward from 0 reaches n - 1.
    int start = at == FPages.end() ? (GoForward ? n - 1 : 0) : int(at - FPages.begin());
    // The last step, n, comes back to the start, so Current itself is returned when no other page
    // qualifies.
    for (int step = 1; step <= n; ++step) {
        const int i = (start + (GoForward ? step : n - step)) % n;
        TTabSheet* p = FPages[std::size_t(i)];
        if (!TabsOnly || p->FTabVisible)
            return p;
    }
    return nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page)
{
    FPages.push_back(Page);
    Page->FPageControl = this;
    UpdateTabs();
    // A page added by the program shows when there is none; a form file says itself
    // which page is active.
    if (!FActivePage && !ComponentState.get().Contains(csLoading) &&
        !Page->ComponentState.get().Contains(csLoading))
        SetActivePage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page)
{
    auto at = std::find(FPages.begin(), FPages.end(), Page);
    if (at == FPages.end())
        return;
    TTabSheet* next = nullptr;
    // The successor is looked up while Page is still in the list, since the search starts from its
    // position. Pages with hidden tabs count as well.
    if (Page == FActivePage && !ComponentState.get().Contains(csDestroying))
        next = FindNextPage(Page, true, false);
    if (next == Page)
        next = nullptr;
    FPages.erase(at);
    Page->FPageControl = nullptr;
    if (Page == FActivePage) {
        // Cleared first, so ChangeActivePage sees no old page and neither hides the leaving one
        // nor moves the focus for it.
        FActivePage = nullptr;
        if (next)
            ChangeActivePage(next);
    }
    if (!ComponentState.get().Contains(csDestroying)) {
        UpdateTabs();
        SetTabIndex(FActivePage ? FActivePage->GetTabIndex() : -1);
    }
}

void TPageControl::MovePage(TTabSheet* Page, int Index)
{
    auto at = std::find(FPages.begin(), FPages.end(), Page);
    if (at == FPages.end())
        return;
    // Index is the position the page ends up at: moving A to 2 in A, B, C erases it and inserts it
    // at the end, giving B, C, A.
    Index = std::clamp(Index, 0, GetPageCount() - 1);
    FPages.erase(at);
    FPages.insert(FPages.begin() + Index, Page);
    UpdateTabs();
}

void TPageControl::UpdateTabs()
{
    TStrings* tabs = GetTabs();
    // Holds back the list's change notices, so TabsChanged runs on the finished list and not on
    // the emptied one.
    tabs->BeginUpdate();
    tabs->Clear();
    for (TTabSheet* p : FPages)
        if (p->FTabVisible)
            tabs->Add(p->GetText());
    tabs->EndUpdate();
    // TabsChanged keeps the old number, which may now belong to another page. With A, B, C and B
    // active at tab 1, hiding A's tab leaves 1 pointing at C; this sets it to 0, B's new place.
    SetTabIndex(FActivePage ? FActivePage->GetTabIndex() : -1);
    Realign();
    Invalidate();
}

void TPageControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Pages are passed in page order, which the control list need not have, since ChangeActivePage
    // brings pages to the front. The second loop leaves them out so that none is passed twice.
    for (TTabSheet* p : FPages)
        if (p->GetOwner() == Root)
            Proc(p);
    for (int i = 0; i < GetControlCount(); ++i) {
        TControl* c = GetControl(i);
        if (c->GetOwner() == Root && !(dynamic_cast<TTabSheet*>(c) && static_cast<TTabSheet*>(c)->FPageControl == this))
            Proc(c);
    }
}

void TPageControl::AlignControls(TControl* AControl, RECT& Rect)
{
    // Without a strip the pages fill the control.
    if (GetTabs()->GetCount() == 0)
        TCustomControl::AlignControls(AControl, Rect);
    else
        TCustomTabControl::AlignControls(AControl, Rect);
}

void TPageControl::Paint()
{
    // With no tabs there is neither strip nor frame, matching AlignControls, which then gives the
    // pages the whole area.
    if (GetTabs()->GetCount() > 0) {
        TCustomTabControl::Paint();
        return;
    }
    TCanvas* c = GetCanvas();
    c->Brush->Style = bsSolid;
    c->Brush->Color = Color;
    c->FillRect(TRect{0, 0, Width, Height});
}

}  // namespace vcl
