/*
 * Implements a list box and a combo box in full: items, selection, scrolling, painting and input.
 * The items live in the list box's FList vector; the string-list classes are thin fronts that
 * mostly reach it by sending LB_ or CB_ messages through Perform. Changes to items or layout end
 * in Changed, which recomputes the scroll bars and invalidates. A combo box owns a TComboDropList
 * that holds its items even while closed, and forwards its CB_ messages to it. The combo's
 * FItemIndex is the accepted choice, while the list's own index is the highlight that moves while
 * it is open.
 */
#include "foundation/vcl/controls/listctrls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/vcl/core/exceptions.h"

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TListBoxStrings);
VCL_IMPLEMENT_CLASS(TCustomListBox);
VCL_IMPLEMENT_CLASS(TListBox);
VCL_IMPLEMENT_CLASS(TComboBoxStrings);
VCL_IMPLEMENT_CLASS(TComboDropList);
VCL_IMPLEMENT_CLASS(TCustomComboBox);
VCL_IMPLEMENT_CLASS(TComboBox);

// Each LB_ handler leaves its answer in Message.Result, which the callers of Perform in this code
// read as the return value.
VN_BEGIN_MESSAGES(TCustomListBox)
VN_MESSAGE(LB_ADDSTRING, LBAddString)
VN_MESSAGE(LB_INSERTSTRING, LBInsertString)
VN_MESSAGE(LB_DELETESTRING, LBDeleteString)
VN_MESSAGE(LB_RESETCONTENT, LBResetContent)
VN_MESSAGE(LB_SETCURSEL, LBSetCurSel)
VN_MESSAGE(LB_GETCURSEL, LBGetCurSel)
VN_MESSAGE(LB_GETTEXT, LBGetText)
VN_MESSAGE(LB_GETTEXTLEN, LBGetTextLen)
VN_MESSAGE(LB_GETCOUNT, LBGetCount)
VN_MESSAGE(LB_SELECTSTRING, LBSelectString)
VN_MESSAGE(LB_FINDSTRING, LBFindString)
VN_MESSAGE(LB_FINDSTRINGEXACT, LBFindStringExact)
VN_MESSAGE(LB_GETTOPINDEX, LBGetTopIndex)
VN_MESSAGE(LB_SETTOPINDEX, LBSetTopIndex)
VN_MESSAGE(LB_SETTABSTOPS, LBSetTabStops)
VN_MESSAGE(LB_GETHORIZONTALEXTENT, LBGetHorizontalExtent)
VN_MESSAGE(LB_SETHORIZONTALEXTENT, LBSetHorizontalExtent)
VN_MESSAGE(LB_GETITEMRECT, LBGetItemRect)
VN_MESSAGE(LB_GETITEMDATA, LBGetItemData)
VN_MESSAGE(LB_SETITEMDATA, LBSetItemData)
VN_MESSAGE(LB_GETCARETINDEX, LBGetCaretIndex)
VN_MESSAGE(LB_SETCARETINDEX, LBSetCaretIndex)
VN_MESSAGE(LB_GETITEMHEIGHT, LBGetItemHeight)
VN_MESSAGE(LB_SETITEMHEIGHT, LBSetItemHeight)
VN_MESSAGE(LB_ITEMFROMPOINT, LBItemFromPoint)
VN_MESSAGE(WM_VSCROLL, WMVScroll)
VN_MESSAGE(WM_HSCROLL, WMHScroll)
VN_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_SIZE, WMSizeList)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_END_MESSAGES(TCustomListBox)

namespace {

// The longest pause between two typed characters that still extends the same search.
constexpr std::uint64_t kTypeAheadMs = 1000;
constexpr int kDefaultTabDU = 32;   // tab stops without LB_SETTABSTOPS
// Rows scrolled for one full wheel notch.
constexpr int kWheelLines = 3;

// Orders byte by byte without regard to case, and a prefix comes before the longer text: "abc" is
// less than "ABCD". "abc" and "ABC" are equal, neither being less. The casts matter, as tolower
// must not be given a negative char.
bool LessText(const std::string& a, const std::string& b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// An empty prefix matches any text.
bool StartsWithText(const std::string& s, const std::string& prefix)
{
    if (prefix.size() > s.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// A null pointer in the message counts as an empty text.
const char* TextOf(LPARAM lp) { return lp ? reinterpret_cast<const char*>(lp) : ""; }

}  // namespace

// ---- TListBoxStrings ---------------------------------------------------------------

int TListBoxStrings::GetCount() const { return FListBox->GetCount(); }

std::string TListBoxStrings::Get(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FListBox->FList[std::size_t(Index)].text;
}

// Replaces an item by deleting it and inserting the new text at the same place, carrying the
// object over. In a sorted list the item stays at Index, as inserting does not sort.
void TListBoxStrings::Put(int Index, const std::string& S)
{
    const int sel = FListBox->FItemIndex;
    // Comes first, as it throws on a bad index before anything has been deleted.
    TObject* data = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, data);
    // Deleting the selected item clears the selection, so it is set again. A selection further
    // down needs no help: with 3 selected and 2 replaced, it goes to 2 on the deletion and back to
    // 3 on the insertion.
    if (sel == Index)
        FListBox->SetItemIndex(Index);
}

TObject* TListBoxStrings::GetObject(int Index) const
{
    LRESULT r = FListBox->Perform(LB_GETITEMDATA, WPARAM(Index), 0);
    if (r == LB_ERR)
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    return reinterpret_cast<TObject*>(r);
}

void TListBoxStrings::PutObject(int Index, TObject* AObject)
{
    if (FListBox->Perform(LB_SETITEMDATA, WPARAM(Index), reinterpret_cast<LPARAM>(AObject)) == LB_ERR)
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Returns where the item landed, which in a sorted list need not be the end. The text travels as a
// C string, so it ends at its first NUL.
int TListBoxStrings::Add(const std::string& S)
{
    LRESULT r = FListBox->Perform(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()));
    if (r < 0)
        throw EOutOfResources("Insufficient space to add the string");
    return int(r);
}

void TListBoxStrings::Insert(int Index, const std::string& S)
{
    // Index may equal the count, which appends. Negative values are refused here because the
    // message itself would take -1 as "append".
    if (Index < 0 || Index > GetCount())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (FListBox->Perform(LB_INSERTSTRING, WPARAM(Index), reinterpret_cast<LPARAM>(S.c_str())) < 0)
        throw EOutOfResources("Insufficient space to add the string");
}

void TListBoxStrings::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount())
        throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
    FListBox->Perform(LB_DELETESTRING, WPARAM(Index), 0);
}

void TListBoxStrings::Clear()
{
    FListBox->Perform(LB_RESETCONTENT, 0, 0);
}

// ---- TCustomListBox ----------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>(this))
{
    // csOpaque fits Paint, which covers the whole client area from its bitmap.
    ControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque, csSetCaption};
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
    AddBorderStyle(Params, FBorderStyle, FCtl3D);
    // Redrawing on each size change is left out, as the size handler and the scroll bar update
    // invalidate when something moves. CS_DBLCLKS is what makes the window receive double clicks.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
    Params.WindowClass.style |= CS_DBLCLKS;
}

void TCustomListBox::CreateWnd()
{
    TCustomControl::CreateWnd();
    // Without a handle UpdateScrollBars does nothing, so changes made before the window existed
    // reach the bars here.
    UpdateScrollBars();
}

void TCustomListBox::Loaded()
{
    TCustomControl::Loaded();
    // Items may have been added before the measuring event was connected, and the scroll bars are
    // left alone during loading, so both are brought up to date now.
    MeasureAll();
    Changed();
}

// -- the items --

int TCustomListBox::SortedPosition(const std::string& S) const
{
    // The upper bound puts a new text after its equals: "pear" goes to 2 in "apple", "Pear",
    // "plum". The list must already be in LessText order.
    auto it = std::upper_bound(FList.begin(), FList.end(), S,
                               [](const std::string& s, const Item& i) { return LessText(s, i.text); });
    return int(it - FList.begin());
}

// The one place where items enter the list. An index out of range appends, which is how the -1 of
// LB_INSERTSTRING works.
int TCustomListBox::InsertItem(int Index, const std::string& S)
{
    if (Index < 0 || Index > GetCount())
        Index = GetCount();
    FList.insert(FList.begin() + Index, Item{S, 0, FItemHeight});
    // The selection and the caret stay with their items: with 2 selected, an insertion at 1 or 2
    // makes it 3. The -1 of "none" is below any index and is not moved.
    if (FItemIndex >= Index)
        ++FItemIndex;
    if (FCaret >= Index)
        ++FCaret;
    if (FStyle == lbOwnerDrawVariable) {
        int h = FItemHeight;
        // The item is already in the list, so the handler can read it by its index. The height is
        // kept at 1 or more whatever the handler returns.
        MeasureItem(Index, h);
        FList[std::size_t(Index)].height = std::max(1, h);
    }
    Changed();
    return Index;
}

void TCustomListBox::LBAddString(TMessage& Message)
{
    std::string s = TextOf(Message.LParam);
    Message.Result = InsertItem(FSorted ? SortedPosition(s) : GetCount(), s);
}

void TCustomListBox::LBInsertString(TMessage& Message)
{
    // -1 passes the check and appends. The position is taken as given even when the list is
    // sorted.
    int index = int(Message.WParam);
    if (index < -1 || index > GetCount()) {
        Message.Result = LB_ERR;
        return;
    }
    Message.Result = InsertItem(index, TextOf(Message.LParam));
}

void TCustomListBox::LBDeleteString(TMessage& Message)
{
    int index = int(Message.WParam);
    if (index < 0 || index >= GetCount()) {
        Message.Result = LB_ERR;
        return;
    }
    FList.erase(FList.begin() + index);
    // Deleting the selected item leaves no selection, while one further down moves up with its
    // item.
    if (FItemIndex == index)
        FItemIndex = -1;
    else if (FItemIndex > index)
        --FItemIndex;
    // With 4 items and the caret on 3, deleting item 1 puts it on 2. When the caret's own item
    // goes, the caret stays on the one that follows, or moves up if that was the last; an emptied
    // list gives -1.
    if (FCaret >= GetCount() || FCaret > index)
        FCaret = std::max(-1, FCaret - 1);
    // With fewer items the old top could leave blank rows below the last one.
    FTopIndex = std::min(FTopIndex, MaxTopIndex());
    Changed();
    Message.Result = GetCount();
}

void TCustomListBox::LBResetContent(TMessage& Message)
{
    FList.clear();
    FItemIndex = FCaret = -1;
    FTopIndex = 0;
    Changed();
    Message.Result = 0;
}

// An index out of range, -1 included, clears the selection and answers LB_ERR; the caret then
// stays where it was. No Click is raised here, as that belongs to SelectByUser.
void TCustomListBox::LBSetCurSel(TMessage& Message)
{
    int index = int(Message.WParam);
    bool valid = index >= 0 && index < GetCount();
    FItemIndex = valid ? index : -1;
    if (valid) {
        FCaret = index;
        MakeVisible(index);
    }
    Invalidate();
    Message.Result = valid ? index : LB_ERR;
}

void TCustomListBox::LBGetCurSel(TMessage& Message) { Message.Result = FItemIndex; }

void TCustomListBox::LBGetText(TMessage& Message)
{
    int index = int(Message.WParam);
    if (index < 0 || index >= GetCount() || !Message.LParam) {
        Message.Result = LB_ERR;
        return;
    }
    const std::string& t = FList[std::size_t(index)].text;
    // The terminating NUL is copied too, so the caller's buffer must hold the length from
    // LB_GETTEXTLEN plus one.
    std::memcpy(reinterpret_cast<char*>(Message.LParam), t.c_str(), t.size() + 1);
    Message.Result = LRESULT(t.size());
}

void TCustomListBox::LBGetTextLen(TMessage& Message)
{
    int index = int(Message.WParam);
    Message.Result = index < 0 || index >= GetCount() ? LB_ERR : LRESULT(FList[std::size_t(index)].text.size());
}

void TCustomListBox::LBGetCount(TMessage& Message) { Message.Result = GetCount(); }

// Searches in a circle, beginning after the given item and trying that item last: with 5 items and
// After 3 the order is 4, 0, 1, 2, 3. After -1, or out of range, begins at item 0. Case is
// ignored, and an exact match also needs equal lengths.
int TCustomListBox::Find(const std::string& S, int After, bool Exact) const
{
    const int n = GetCount();
    if (n == 0)
        return LB_ERR;
    int start = After < -1 || After >= n ? -1 : After;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string& t = FList[std::size_t(i)].text;
        if (Exact ? (t.size() == S.size() && StartsWithText(t, S)) : StartsWithText(t, S))
            return i;
    }
    return LB_ERR;
}

void TCustomListBox::LBSelectString(TMessage& Message)
{
    int i = Find(TextOf(Message.LParam), int(Message.WParam), false);
    // Without a match the selection stays as it is.
    if (i >= 0)
        Perform(LB_SETCURSEL, WPARAM(i), 0);
    Message.Result = i;
}

void TCustomListBox::LBFindString(TMessage& Message)
{
    Message.Result = Find(TextOf(Message.LParam), int(Message.WParam), false);
}

void TCustomListBox::LBFindStringExact(TMessage& Message)
{
    Message.Result = Find(TextOf(Message.LParam), int(Message.WParam), true);
}

void TCustomListBox::LBGetTopIndex(TMessage& Message) { Message.Result = FTopIndex; }

void TCustomListBox::LBSetTopIndex(TMessage& Message)
{
    int index = int(Message.WParam);
    // An empty list accepts an index of 0 or more, and SetTop turns it into 0.
    if (index < 0 || (index >= GetCount() && GetCount() > 0)) {
        Message.Result = LB_ERR;
        return;
    }
    // Success does not mean the item is at the top: with 10 items and 4 rows, asking for 9 gives
    // 6.
    SetTop(index);
    Message.Result = 0;
}

// Tab stops in dialog units: none (every 32), one (every that many) or a list; the
// list box must have been made for tabs, and no stop may be negative.
void TCustomListBox::LBSetTabStops(TMessage& Message)
{
    const int count = int(Message.WParam);
    const int* stops = reinterpret_cast<const int*>(Message.LParam);
    if (!FUseTabStops || count < 0 || (count > 0 && !stops)) {
        Message.Result = FALSE;
        return;
    }
    // Checked on a copy, so a refused list leaves the present stops in place.
    std::vector<int> next(stops, stops + count);
    if (std::any_of(next.begin(), next.end(), [](int v) { return v < 0; })) {
        Message.Result = FALSE;
        return;
    }
    FTabStops = std::move(next);
    Invalidate();
    Message.Result = TRUE;
}

// Font metrics, measured off-screen once per font.
void TCustomListBox::Measure()
{
    if (FMetricsValid)
        return;
    // A 1 by 1 bitmap supplies a canvas for measuring, so the metrics can be had before the window
    // exists.
    if (!FMeasure) {
        FMeasure = std::make_unique<TBitmap>();
        FMeasure->SetSize(1, 1);
    }
    TCanvas* c = FMeasure->Canvas;
    c->SetFont(GetFont());
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The mean width of the 52 letters, rounded to the nearest pixel: a total of 340 gives (340 +
    // 26) / 52 = 7. Both metrics are at least 1, as rows are counted by dividing by the text
    // height.
    FAvgChar = std::max(1, (c->TextWidth(kAlphabet) + 26) / 52);
    FTextHeight = std::max(1, c->TextHeight("Wg"));
    FMetricsValid = true;
}

int TCustomListBox::AverageCharWidth()
{
    Measure();
    return FAvgChar;
}

// Four dialog units make one average character, so with an average of 7 the default 32 becomes 56
// pixels. A single value is returned alone, and TabbedTextOut repeats it along the line.
std::vector<int> TCustomListBox::TabStopPixels()
{
    const int avg = AverageCharWidth();
    auto px = [&](int du) { return int((long long)du * avg / 4); };
    if (FTabStops.size() <= 1)
        return {px(FTabStops.empty() ? kDefaultTabDU : FTabStops[0])};
    std::vector<int> out;
    out.reserve(FTabStops.size());
    for (int du : FTabStops)
        out.push_back(px(du));
    return out;
}

void TCustomListBox::LBGetHorizontalExtent(TMessage& Message) { Message.Result = FHorzExtent; }

void TCustomListBox::LBSetHorizontalExtent(TMessage& Message)
{
    FHorzExtent = int(std::min<WPARAM>(Message.WParam, 0x7FFFFFFF));
    // Brings the scroll position into the new range. It calls Changed only when the position
    // moves, hence the call that follows.
    SetHorzPos(FHorzPos);
    Changed();
    Message.Result = 0;
}

void TCustomListBox::LBGetItemRect(TMessage& Message)
{
    int index = int(Message.WParam);
    auto* r = reinterpret_cast<RECT*>(Message.LParam);
    // Index 0 is accepted in an empty list and gives the rectangle the first row would have.
    if (index < 0 || index >= std::max(1, GetCount()) || !r) {
        Message.Result = LB_ERR;
        return;
    }
    *r = ItemRect(index);
    Message.Result = 1;
}

void TCustomListBox::LBGetItemData(TMessage& Message)
{
    int index = int(Message.WParam);
    Message.Result = index < 0 || index >= GetCount() ? LB_ERR : FList[std::size_t(index)].data;
}

void TCustomListBox::LBSetItemData(TMessage& Message)
{
    int index = int(Message.WParam);
    if (index < 0 || index >= GetCount()) {
        Message.Result = LB_ERR;
        return;
    }
    FList[std::size_t(index)].data = Message.LParam;
    Message.Result = 0;
}

// A missing caret is reported as item 0.
void TCustomListBox::LBGetCaretIndex(TMessage& Message) { Message.Result = FCaret < 0 ? 0 : FCaret; }

void TCustomListBox::LBSetCaretIndex(TMessage& Message)
{
    int index = int(Message.WParam);
    if (index < 0 || index >= GetCount()) {
        Message.Result = LB_ERR;
        return;
    }
    FCaret = index;
    // A low word of zero asks for the item to be scrolled into view; otherwise the list stays put.
    // The selection does not follow the caret here.
    if (!LOWORD(Message.LParam))
        MakeVisible(index);
    Invalidate();
    Message.Result = 0;
}

void TCustomListBox::LBGetItemHeight(TMessage& Message)
{
    int index = int(Message.WParam);
    // Items have heights of their own in the variable style alone; the others ignore the index.
    if (FStyle == lbOwnerDrawVariable) {
        Message.Result = index < 0 || index >= GetCount() ? LB_ERR : FList[std::size_t(index)].height;
        return;
    }
    Message.Result = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
}

void TCustomListBox::LBSetItemHeight(TMessage& Message)
{
    int h = int(LOWORD(Message.LParam));
    int index = int(Message.WParam);
    // Heights run from 1 to 255, and the index has to be valid just for the variable style, where
    // it names the item to change.
    if (h < 1 || h > 255 || (FStyle == lbOwnerDrawVariable && (index < 0 || index >= GetCount()))) {
        Message.Result = LB_ERR;
        return;
    }
    if (FStyle == lbOwnerDrawVariable)
        FList[std::size_t(index)].height = h;
    else
        FItemHeight = h;
    Changed();
    Message.Result = 0;
}

void TCustomListBox::LBItemFromPoint(TMessage& Message)
{
    POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    // The first lookup gives the nearest item, the second tells whether the point is really on
    // one. Below the last of 3 items the answer is 2 in the low word and 1 in the high word.
    int i = ItemAtPos(p, false);
    RECT cr = GetClientRect();
    bool outside = !PtInRect(&cr, p) || ItemAtPos(p, true) < 0;
    Message.Result = LRESULT(MAKELPARAM(WORD(std::max(0, i)), WORD(outside ? 1 : 0)));
}

// -- properties --

int TCustomListBox::GetItemIndex() { return int(Perform(LB_GETCURSEL, 0, 0)); }

void TCustomListBox::SetItemIndex(int Value)
{
    // Setting the present index again sends nothing, so it does not scroll the item into view
    // either.
    if (GetItemIndex() != Value)
        Perform(LB_SETCURSEL, WPARAM(Value), 0);
}

void TCustomListBox::SetTopIndex(int Value)
{
    if (Value != FTopIndex)
        Perform(LB_SETTOPINDEX, WPARAM(Value), 0);
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    // The stored heights are used in the variable style alone, so they are measured on the switch
    // to it.
    MeasureAll();
    Changed();
}

void TCustomListBox::SetItemHeight(int Value)
{
    if (Value < 1 || Value == FItemHeight)
        return;
    FItemHeight = Value;
    // In the variable style this is just the height offered to the measuring event; items measured
    // earlier keep theirs.
    if (FStyle != lbOwnerDrawVariable)
        Changed();
}

void TCustomListBox::SetSorted(bool Value)
{
    if (Value == FSorted)
        return;
    FSorted = Value;
    // Turning sorting off keeps the present order; new items then go to the end.
    if (!FSorted)
        return;
    // The sort moves items without touching the indexes, so the selected item is remembered by
    // text and data and looked up afterwards. Among identical items the first is taken.
    LPARAM selData = 0;
    std::string selText;
    bool hadSel = FItemIndex >= 0;
    if (hadSel) {
        selText = FList[std::size_t(FItemIndex)].text;
        selData = FList[std::size_t(FItemIndex)].data;
    }
    std::stable_sort(FList.begin(), FList.end(), [](const Item& a, const Item& b) { return LessText(a.text, b.text); });
    if (hadSel)
        for (int i = 0; i < GetCount(); ++i)
            if (FList[std::size_t(i)].text == selText && FList[std::size_t(i)].data == selData) {
                FItemIndex = FCaret = i;
                break;
            }
    Changed();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The border is read by CreateParams, so an existing window has to be made again to show it.
    if (HandleAllocated())
        RecreateWnd();
}

// -- geometry --

int TCustomListBox::StandardItemHeight()
{
    Measure();
    return FTextHeight;
}

// The handler changes Height in place; without one the suggested height stands. The drop-down list
// overrides this to ask its combo box.
void TCustomListBox::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

void TCustomListBox::MeasureAll()
{
    if (FStyle != lbOwnerDrawVariable)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        int h = FItemHeight;
        MeasureItem(i, h);
        FList[std::size_t(i)].height = std::max(1, h);
    }
}

// Counts the rows that fit entirely, and at least 1 so that paging moves on: 90 pixels with rows
// of 13 give 6. In the variable style the count starts at the present top item and so changes with
// scrolling.
int TCustomListBox::VisibleRows()
{
    const int clientH = std::max(0, int(GetClientRect().bottom));
    if (FStyle != lbOwnerDrawVariable) {
        int h = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
        return std::max(1, clientH / h);
    }
    int rows = 0, y = 0;
    for (int i = FTopIndex; i < GetCount(); ++i) {
        y += FList[std::size_t(i)].height;
        if (y > clientH)
            break;
        ++rows;
    }
    return std::max(1, rows);
}

// The largest top index that still fills the list: the last page ends at the last item.
int TCustomListBox::MaxTopIndex()
{
    const int n = GetCount();
    if (n == 0)
        return 0;
    const int clientH = std::max(0, int(GetClientRect().bottom));
    if (FStyle != lbOwnerDrawVariable) {
        int h = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
        // With 10 items and room for 4 the largest top index is 6.
        return std::max(0, n - std::max(1, clientH / h));
    }
    int y = 0, top = n;
    // Adds heights upwards from the last item. For heights 20, 30 and 25 in 60 pixels, 25 + 30
    // fits and another 20 does not, so the top is 1.
    while (top > 0 && y + FList[std::size_t(top - 1)].height <= clientH) {
        y += FList[std::size_t(top - 1)].height;
        --top;
    }
    // A last item taller than the client area leaves top at n, which is not an item, so the last
    // index is used.
    return std::min(top, n - 1);
}

// Gives client coordinates from the scroll position, also for items out of view: with top 3 and
// rows of 13, item 5 spans 26 to 39 and item 2 spans -13 to 0. The width covers the horizontal
// extent when that exceeds the client area.
RECT TCustomListBox::ItemRect(int Index)
{
    const int w = std::max(int(GetClientRect().right), FHorzExtent);
    if (FStyle != lbOwnerDrawVariable) {
        int h = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
        // Held to half the int range, so that adding the height cannot overflow.
        int top = int(std::clamp<long long>((long long)(Index - FTopIndex) * h, INT32_MIN / 2, INT32_MAX / 2));
        return RECT{-FHorzPos, top, w - FHorzPos, top + h};
    }
    long long y = 0;
    if (Index >= FTopIndex)
        for (int i = FTopIndex; i < Index && i < GetCount(); ++i)
            y += FList[std::size_t(i)].height;
    else
        for (int i = Index; i < FTopIndex; ++i)
            y -= FList[std::size_t(i)].height;
    int top = int(std::clamp<long long>(y, INT32_MIN / 2, INT32_MAX / 2));
    int h = Index >= 0 && Index < GetCount() ? FList[std::size_t(Index)].height : FItemHeight;
    return RECT{-FHorzPos, top, w - FHorzPos, top + h};
}

// With Existing, a point on no item gives -1; without it, the nearest item is returned, or 0 for
// an empty list. X plays no part, and a Y beyond the client area can still name an item scrolled
// out of view.
int TCustomListBox::ItemAtPos(POINT Pos, bool Existing)
{
    const int n = GetCount();
    if (n == 0)
        return Existing ? -1 : 0;
    int i = FTopIndex;
    if (FStyle != lbOwnerDrawVariable) {
        int h = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
        // Division truncates toward zero, so negative positions are shifted to round down: with
        // rows of 13, y = -1 and y = -13 both give -1, the row above the top, and y = -14 gives
        // -2.
        long long off = Pos.y < 0 ? (Pos.y - h + 1) / h : Pos.y / h;
        long long k = FTopIndex + off;
        if (k >= 0 && k < n)
            return int(k);
        return Existing ? -1 : int(std::clamp<long long>(k, 0, n - 1));
    }
    int y = 0;
    // In the variable style a point above the client area means the one item before the top,
    // however far away it is.
    if (Pos.y < 0)
        return Existing ? -1 : std::max(0, FTopIndex - 1);
    for (; i < n; ++i) {
        y += FList[std::size_t(i)].height;
        if (Pos.y < y)
            return i;
    }
    return Existing ? -1 : n - 1;
}

// Scrolls as little as needed, and not at all if the item is in view. An index of -1 is ignored,
// so callers can pass a missing caret or selection.
void TCustomListBox::MakeVisible(int Index)
{
    if (Index < 0 || Index >= GetCount())
        return;
    if (Index < FTopIndex) {
        SetTop(Index);
        return;
    }
    const int clientH = std::max(0, int(GetClientRect().bottom));
    RECT r = ItemRect(Index);
    if (r.bottom <= clientH)
        return;
    if (FStyle != lbOwnerDrawVariable) {
        // Puts the item on the last full row: for item 7 with 5 rows the top becomes 3.
        SetTop(Index - VisibleRows() + 1);
        return;
    }
    // Starts from the wanted item and takes in those above it while they fit, which leaves it at
    // the bottom.
    int top = Index, y = FList[std::size_t(Index)].height;
    while (top > 0 && y + FList[std::size_t(top - 1)].height <= clientH)
        y += FList[std::size_t(--top)].height;
    SetTop(top);
}

void TCustomListBox::SetTop(int Value)
{
    // Callers pass raw sums such as FTopIndex - 1, so the limits are applied here. An unchanged
    // value ends early and causes no repaint.
    Value = std::clamp(Value, 0, MaxTopIndex());
    if (Value == FTopIndex)
        return;
    FTopIndex = Value;
    Changed();
}

void TCustomListBox::SetHorzPos(int Value)
{
    const int clientW = std::max(0, int(GetClientRect().right));
    // With an extent of 300 and a client width of 120 the position runs from 0 to 180; an extent
    // that fits allows just 0.
    Value = std::clamp(Value, 0, std::max(0, FHorzExtent - clientW));
    if (Value == FHorzPos)
        return;
    FHorzPos = Value;
    Changed();
}

void TCustomListBox::Changed()
{
    UpdateScrollBars();
    Invalidate();
}

void TCustomListBox::UpdateScrollBars()
{
    // SetScrollInfo can show or hide a bar, which resizes the client area and brings a WM_SIZE
    // back to this window. The flag stops that from starting a second update.
    if (!HandleAllocated() || FInScrollUpdate || ComponentState.get().Contains(csLoading))
        return;
    FInScrollUpdate = true;
    HWND h = GetHandle();
    const int n = GetCount();
    // The largest position a bar reaches is nMax - nPage + 1: for 10 items and 4 rows, 9 - 4 + 1 =
    // 6, the same as MaxTopIndex.
    SCROLLINFO v{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, n - 1),
                 UINT(n > 0 ? std::min(VisibleRows(), n) : 0), FTopIndex, 0};
    // When everything fits, the page is made to cover the whole range, which hides the bar.
    // VisibleRows may give less here, as it counts from the present top.
    if (n > 0 && MaxTopIndex() == 0)
        v.nPage = UINT(n);
    SetScrollInfo(h, SB_VERT, &v, TRUE);
    // Read after the vertical bar is set, since that bar takes its width from the client area.
    RECT cr{};
    ::GetClientRect(h, &cr);
    // All zeros hide the horizontal bar, which is what an extent that fits calls for.
    SCROLLINFO hz{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    if (FHorzExtent > cr.right) {
        hz.nMax = FHorzExtent - 1;
        hz.nPage = UINT(std::max(1, int(cr.right)));
        hz.nPos = FHorzPos;
    }
    SetScrollInfo(h, SB_HORZ, &hz, TRUE);
    FInScrollUpdate = false;
    // The bars may have changed the client area: the positions follow it.
    FTopIndex = std::min(FTopIndex, MaxTopIndex());
    ::GetClientRect(h, &cr);
    // Assigned directly, as SetHorzPos would call Changed and come back here.
    FHorzPos = std::clamp(FHorzPos, 0, std::max(0, FHorzExtent - int(cr.right)));
}

// -- painting --

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    // Paint has already set the brush and font for the item's state, so a handler starts from
    // them. In the standard style the handler is not called.
    if (OnDrawItem && FStyle != lbStandard) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* c = GetCanvas();
    c->FillRect(Rect);
    if (Index < 0 || Index >= GetCount())
        return;
    const std::string& t = FList[std::size_t(Index)].text;
    const int th = c->TextHeight("Wg");
    // Centres the text in the row: a height of 13 in a row of 20 starts 3 pixels down.
    const int y = Rect.top + (Rect.bottom - Rect.top - th) / 2;
    if (FUseTabStops) {
        std::vector<int> stops = TabStopPixels();
        c->Brush->Style = bsClear;
        // TabbedTextOut draws on the device context and not through the canvas, so the colour and
        // background mode are set there by hand.
        SetTextColor(c->GetHandle(), ColorToRGB(c->Font->Color));
        SetBkMode(c->GetHandle(), TRANSPARENT);
        // Tabs are measured from the start of the text, so the columns move with it when the list
        // is scrolled sideways.
        TabbedTextOut(c->GetHandle(), Rect.left + 2, y, t.c_str(), int(t.size()), int(stops.size()),
                      stops.data(), Rect.left + 2);
        c->Brush->Style = bsSolid;
    } else {
        c->TextOut(Rect.left + 2, y, t);
    }
}

void TCustomListBox::Paint()
{
    const TRect client = GetClientRect();
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = GetCanvas();
    HDC screen = c->GetHandle();
    // Items draw on the control's canvas, bound to the off-screen bitmap meanwhile.
    c->SetHandle(B->Canvas->GetHandle());
    try {
        c->Brush->Style = bsSolid;
        c->Brush->Color = Color;
        c->FillRect(client);
        const bool focused = Focused();
        for (int i = FTopIndex; i < GetCount(); ++i) {
            RECT r = ItemRect(i);
            // Rows beyond the bottom edge need no drawing; one that is partly in view is still
            // drawn.
            if (r.top >= client.bottom)
                break;
            TOwnerDrawState state;
            if (i == FItemIndex)
                state += odSelected;
            if (!GetEnabled())
                state += odDisabled;
            // The focus mark goes on the caret, or on the selected item when there is no caret.
            if (focused && i == (FCaret >= 0 ? FCaret : FItemIndex))
                state += odFocused;
            // Set again for each item, so colours left by the previous item or by a handler do not
            // carry over.
            c->SetFont(GetFont());
            c->Brush->Style = bsSolid;
            if (state.Contains(odSelected)) {
                c->Brush->Color = clHighlight;
                c->Font->Color = clHighlightText;
            } else {
                c->Brush->Color = Color;
                if (!GetEnabled())
                    c->Font->Color = clGrayText;
            }
            DrawItem(i, r, state);
            if (state.Contains(odFocused)) {
                c->Brush->Style = bsSolid;
                c->Brush->Color = Color;
                c->Font->Color = clWindowText;
                // Cut to the client area, so the sides of the mark stay in view when a horizontal
                // extent makes the row wider.
                c->DrawFocusRect(RECT{std::max(0, int(r.left)), r.top, std::min(client.right, r.right), r.bottom});
            }
        }
        // A focused list without items shows the caret on its first row.
        if (focused && GetCount() == 0) {
            int h = FStyle == lbStandard ? StandardItemHeight() : FItemHeight;
            c->Brush->Color = Color;
            c->DrawFocusRect(RECT{0, 0, client.right, h});
        }
    } catch (...) {
        // The bitmap goes away when the exception leaves, so the canvas must not stay bound to it.
        c->SetHandle(screen);
        throw;
    }
    // The canvas gets the screen back before the bitmap is copied; in the other order the bitmap
    // would be drawn onto itself.
    c->SetHandle(screen);
    c->Draw(0, 0, B.get());
}

// -- input --

void TCustomListBox::SelectByUser(int Index)
{
    // The path for choices made by keys and mouse. The index is clamped, so callers may step past
    // either end, and Click is raised after the selection has changed, and just when it does
    // change.
    if (GetCount() == 0)
        return;
    Index = std::clamp(Index, 0, GetCount() - 1);
    FCaret = Index;
    MakeVisible(Index);
    if (Index != FItemIndex) {
        Perform(LB_SETCURSEL, WPARAM(Index), 0);
        Click();
    }
    Invalidate();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused())
            SetFocus();
        int i = ItemAtPos(POINT{X, Y}, true);
        if (i >= 0) {
            // Tracking starts on an item alone, so a press on the blank part below the items does
            // not begin a drag.
            FTracking = true;
            SelectByUser(i);
        }
        // The item is selected first, so a double-click handler finds it as the current one.
        if (Shift.Contains(ssDouble) && i >= 0)
            DblClick();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracking && Shift.Contains(ssLeft)) {
        // Dragging above or below the list scrolls it one item at a time.
        SelectByUser(ItemAtPos(POINT{X, Y}, false));
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft)
        FTracking = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // The inherited call comes first, so that a handler can set Key to 0 and keep the list from
    // acting.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0 || GetCount() == 0)
        return;
    const int cur = FCaret >= 0 ? FCaret : FItemIndex;
    // One row less than a page, so that a row stays in view as a link: 5 rows move by 4.
    const int page = std::max(1, VisibleRows() - 1);
    int next = cur;
    switch (Key) {
    case VK_UP: case VK_LEFT: next = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: case VK_RIGHT: next = cur < 0 ? 0 : cur + 1; break;
    case VK_PRIOR: next = cur - page; break;
    // Without a current item, paging down counts from item 0; the results of the other keys are
    // brought into range by SelectByUser.
    case VK_NEXT: next = cur < 0 ? page : cur + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = GetCount() - 1; break;
    default: return;
    }
    SelectByUser(next);
    Key = 0;
}

void TCustomListBox::KeyPress(char& Key)
{
    TCustomControl::KeyPress(Key);
    // Control characters such as Enter, Escape and Backspace are not part of a search.
    if (Key == 0 || static_cast<unsigned char>(Key) < 32 || GetCount() == 0)
        return;
    const std::uint64_t now = user::ClockNow();
    // The time is renewed with each character, so the limit applies to the gap between two of them
    // and not to the whole word.
    if (now - FSearchTime > kTypeAheadMs)
        FSearch.clear();
    FSearchTime = now;
    const int cur = FCaret >= 0 ? FCaret : FItemIndex;
    // The same letter again steps through the items that start with it.
    bool repeat = FSearch.size() == 1 && std::tolower(static_cast<unsigned char>(FSearch[0])) ==
                                             std::tolower(static_cast<unsigned char>(Key));
    // A new search starts after the current item; a longer prefix may keep it.
    int found = -1;
    if (repeat || FSearch.empty()) {
        if (FSearch.empty())
            FSearch = Key;
        // On "Bar" in a list of "Bar", "Beta" and "Box", pressing b goes to "Beta" and b again to
        // "Box"; the search text stays a single letter.
        found = Find(FSearch, cur, false);
    } else {
        FSearch += Key;
        // Starting one before the current item tests that item first: with "Box" current, "bo"
        // stays on it.
        found = Find(FSearch, cur - 1, false);
    }
    if (found >= 0)
        SelectByUser(found);
    // The character is used up even when nothing matches.
    Key = 0;
}

void TCustomListBox::WMVScroll(TMessage& Message)
{
    const int page = std::max(1, VisibleRows());
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: SetTop(FTopIndex - 1); break;
    case SB_LINEDOWN: SetTop(FTopIndex + 1); break;
    case SB_PAGEUP: SetTop(FTopIndex - page); break;
    case SB_PAGEDOWN: SetTop(FTopIndex + page); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(MaxTopIndex()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit position, not the 16 bits of the message.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // The fallback, for when the bar cannot be asked.
        int pos = HIWORD(Message.WParam);
        if (HandleAllocated() && GetScrollInfo(GetHandle(), SB_VERT, &si))
            pos = si.nTrackPos;
        SetTop(pos);
        break;
    }
    default: break;
    }
    Message.Result = 0;
}

void TCustomListBox::WMHScroll(TMessage& Message)
{
    const int clientW = std::max(1, int(GetClientRect().right));
    // One step is an average character; a page is the full client width.
    const int line = AverageCharWidth();
    switch (LOWORD(Message.WParam)) {
    case SB_LINELEFT: SetHorzPos(FHorzPos - line); break;
    case SB_LINERIGHT: SetHorzPos(FHorzPos + line); break;
    case SB_PAGELEFT: SetHorzPos(FHorzPos - clientW); break;
    case SB_PAGERIGHT: SetHorzPos(FHorzPos + clientW); break;
    case SB_LEFT: SetHorzPos(0); break;
    // Passes the full extent and lets SetHorzPos reduce it to the last position.
    case SB_RIGHT: SetHorzPos(FHorzExtent); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        int pos = HIWORD(Message.WParam);
        if (HandleAllocated() && GetScrollInfo(GetHandle(), SB_HORZ, &si))
            pos = si.nTrackPos;
        SetHorzPos(pos);
        break;
    }
    default: break;
    }
    Message.Result = 0;
}

void TCustomListBox::WMMouseWheel(TMessage& Message)
{
    // The cast to short brings back the sign. A notch away from the user is +120 and moves the top
    // up 3 rows; -60 moves it down 1.
    int delta = short(HIWORD(Message.WParam));
    SetTop(FTopIndex - delta * kWheelLines / WHEEL_DELTA);
    Message.Result = 0;
}

// Inside a dialog the arrows would otherwise move the focus to another control.
void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// Reports the background as erased: Paint fills the whole client area, and erasing first would
// flicker.
void TCustomListBox::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TCustomListBox::WMSizeList(TMessage& Message)
{
    Inherited(Message);
    // Sizes caused by the list's own scroll bars are left to the update in progress. For others
    // the caret's item is brought back into view.
    if (!FInScrollUpdate) {
        UpdateScrollBars();
        MakeVisible(FCaret);
    }
}

void TCustomListBox::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // Has to come before Changed, which counts rows with the text height and would otherwise use
    // that of the old font.
    FMetricsValid = false;
    Changed();
}

void TCustomListBox::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // The focus mark depends on the focus, so it is redrawn on entering and on leaving.
    Invalidate();
}

void TCustomListBox::CMExit(TMessage& Message)
{
    Inherited(Message);
    FTracking = false;
    Invalidate();
}

// ---- TComboBoxStrings --------------------------------------------------------------

VN_BEGIN_MESSAGES(TComboDropList)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate)
VN_END_MESSAGES(TComboDropList)

VN_BEGIN_MESSAGES(TCustomComboBox)
VN_MESSAGE(CB_ADDSTRING, CBAddString)
VN_MESSAGE(CB_INSERTSTRING, CBInsertString)
VN_MESSAGE(CB_DELETESTRING, CBDeleteString)
VN_MESSAGE(CB_RESETCONTENT, CBResetContent)
VN_MESSAGE(CB_GETCOUNT, CBGetCount)
VN_MESSAGE(CB_GETCURSEL, CBGetCurSel)
VN_MESSAGE(CB_SETCURSEL, CBSetCurSel)
VN_MESSAGE(CB_GETLBTEXT, CBGetLBText)
VN_MESSAGE(CB_GETLBTEXTLEN, CBGetLBTextLen)
VN_MESSAGE(CB_FINDSTRING, CBFindString)
VN_MESSAGE(CB_FINDSTRINGEXACT, CBFindStringExact)
VN_MESSAGE(CB_SELECTSTRING, CBSelectString)
VN_MESSAGE(CB_GETITEMDATA, CBGetItemData)
VN_MESSAGE(CB_SETITEMDATA, CBSetItemData)
VN_MESSAGE(CB_GETITEMHEIGHT, CBGetItemHeight)
VN_MESSAGE(CB_SETITEMHEIGHT, CBSetItemHeight)
VN_MESSAGE(CB_SHOWDROPDOWN, CBShowDropDown)
VN_MESSAGE(CB_GETDROPPEDSTATE, CBGetDroppedState)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_CANCELMODE, CMCancelMode)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(TCustomComboBox)

namespace {

[[noreturn]] void BadIndex(int Index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

}  // namespace

int TComboBoxStrings::GetCount() const { return int(FComboBox->Perform(CB_GETCOUNT, 0, 0)); }

std::string TComboBoxStrings::Get(int Index) const
{
    LRESULT n = FComboBox->Perform(CB_GETLBTEXTLEN, WPARAM(Index), 0);
    if (n < 0)
        BadIndex(Index);
    // One character more than the length, for the NUL that the copy writes; the string is then cut
    // back to its text.
    std::string s(std::size_t(n) + 1, '\0');
    FComboBox->Perform(CB_GETLBTEXT, WPARAM(Index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::size_t(n));
    return s;
}

TObject* TComboBoxStrings::GetObject(int Index) const
{
    // Checked beforehand, so the result needs no test and any stored value is returned as it is.
    if (Index < 0 || Index >= GetCount())
        BadIndex(Index);
    return reinterpret_cast<TObject*>(FComboBox->Perform(CB_GETITEMDATA, WPARAM(Index), 0));
}

void TComboBoxStrings::PutObject(int Index, TObject* AObject)
{
    if (FComboBox->Perform(CB_SETITEMDATA, WPARAM(Index), reinterpret_cast<LPARAM>(AObject)) == CB_ERR)
        BadIndex(Index);
}

int TComboBoxStrings::Add(const std::string& S)
{
    LRESULT r = FComboBox->Perform(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()));
    if (r < 0)
        throw EOutOfResources("Insufficient space to add the string");
    return int(r);
}

void TComboBoxStrings::Insert(int Index, const std::string& S)
{
    // As in the list box, the count itself appends, and -1 is refused although the message would
    // accept it.
    if (Index < 0 || Index > GetCount())
        BadIndex(Index);
    if (FComboBox->Perform(CB_INSERTSTRING, WPARAM(Index), reinterpret_cast<LPARAM>(S.c_str())) < 0)
        throw EOutOfResources("Insufficient space to add the string");
}

void TComboBoxStrings::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount())
        BadIndex(Index);
    FComboBox->Perform(CB_DELETESTRING, WPARAM(Index), 0);
}

// The combo box also drops its selection and its text.
void TComboBoxStrings::Clear() { FComboBox->Perform(CB_RESETCONTENT, 0, 0); }

// ---- TComboDropList -----------------------------------------------------------------

TComboDropList::TComboDropList(TCustomComboBox* Combo) : TCustomListBox(nullptr), FCombo(Combo)
{
    // Shown and hidden by the combo box; it holds the capture itself while open.
    FVisible = false;
    ControlStyle -= csCaptureMouse;
    FTabStop = false;
    FBorderStyle = bsNone;
}

void TComboDropList::CreateParams(TCreateParams& Params)
{
    TCustomListBox::CreateParams(Params);
    // Replaces the inherited styles outright: a popup window can reach beyond the form, and
    // WS_EX_NOACTIVATE leaves the focus with the combo box while the list is used.
    Params.Style = WS_POPUP | WS_BORDER | WS_VSCROLL;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

void TComboDropList::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas* c = GetCanvas();
    // Items are drawn by the combo box, so its drawing event serves the list and the field alike.
    // The colours passed are those the list's Paint chose for the item.
    FCombo->PaintItemOn(c->GetHandle(), Index, Rect, State, c->Brush->Color, c->Font->Color);
}

void TComboDropList::MeasureItem(int Index, int& Height) { FCombo->MeasureItem(Index, Height); }

// While the list is open it holds the capture, so presses elsewhere can arrive here with
// coordinates outside its client area. They fall into three cases: the list's own frame, the
// outside, and an item.
void TComboDropList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    RECT cr = GetClientRect();
    POINT p{X, Y};
    if (!PtInRect(&cr, p)) {
        RECT wr{};
        GetWindowRect(GetHandle(), &wr);
        POINT sp = ClientToScreen(p);
        if (PtInRect(&wr, sp)) {
            // The list's own scroll bar: tracked by the window, the capture kept.
            LRESULT hit = SendMessage(GetHandle(), WM_NCHITTEST, 0, MAKELPARAM(WORD(sp.x), WORD(sp.y)));
            if (hit == HTVSCROLL)
                SendMessage(GetHandle(), WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(WORD(sp.x), WORD(sp.y)));
            return;
        }
        // A press outside closes the list; on the combo box it also keeps it from
        // opening again at once.
        FCombo->CloseList(false);
        return;
    }
    FPressedInside = true;
    int i = ItemAtPos(p, true);
    // Moves the highlight; the choice is made when the button is released.
    if (i >= 0 && i != FItemIndex)
        Perform(LB_SETCURSEL, WPARAM(i), 0);
    (void)Button;
    (void)Shift;
}

void TComboDropList::MouseMove(TShiftState Shift, int X, int Y)
{
    RECT cr = GetClientRect();
    POINT p{X, Y};
    if (PtInRect(&cr, p)) {
        int i = ItemAtPos(p, true);
        // The highlight follows the mouse without a button held, and stays on the last item when
        // the mouse leaves the list.
        if (i >= 0 && i != FItemIndex)
            Perform(LB_SETCURSEL, WPARAM(i), 0);
    }
    (void)Shift;
}

void TComboDropList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    RECT cr = GetClientRect();
    POINT p{X, Y};
    // A release over an item picks it: after a press in the list, or at the end of the
    // press that opened it.
    if (Button == mbLeft && PtInRect(&cr, p) && ItemAtPos(p, true) >= 0)
        FCombo->CloseList(true);
    FPressedInside = false;
    (void)Shift;
}

void TComboDropList::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    // Another window took the mouse, so the list closes without a choice. CloseList clears
    // FDropped before it releases the capture, so its own release does not come through here.
    if (FCombo->FDropped && reinterpret_cast<HWND>(Message.LParam) != FHandle)
        FCombo->CloseList(false);
}

// A click must not activate the list, or the combo box would lose the focus and close it.
void TComboDropList::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

// ---- TCustomComboBox ----------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TComboBoxStrings>(this))
{
    ControlStyle = {csCaptureMouse, csDoubleClicks, csOpaque, csFixedHeight};
    // Made before the height is computed, as FieldHeight measures the text through the list.
    FList = new TComboDropList(this);
    FWidth = 145;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FHeight = FieldHeight();
}

TCustomComboBox::~TCustomComboBox()
{
    // Cleared first, so that a capture change during the list's destruction does not call back
    // into this object.
    FDropped = false;
    FList->Free();
    FList = nullptr;
}

int TCustomComboBox::FieldHeight()
{
    int h = FItemHeight;
    if (!IsOwnerDraw())
        h = FList->StandardItemHeight();
    // The 6 pixels are what Paint takes around the item: 2 of edge and 1 of margin, above and
    // below. A text height of 13 gives a field of 19.
    return h + 6;
}

// Copies the item height and style to the list and then sizes the control to match. The list's
// style is written directly, so heights are not measured here; SetStyle does that afterwards.
void TCustomComboBox::AdjustHeight()
{
    FList->SetItemHeight(FItemHeight);
    FList->FStyle = FStyle == csOwnerDrawVariable ? lbOwnerDrawVariable
                    : IsOwnerDraw()               ? lbOwnerDrawFixed
                                                  : lbStandard;
    SetBounds(FLeft, FTop, FWidth, FieldHeight());
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    (void)AHeight;
    // The height asked for is ignored, as the field's height follows from the font or the item
    // height.
    TCustomControl::SetBounds(ALeft, ATop, AWidth, FieldHeight());
}

RECT TCustomComboBox::ButtonRect()
{
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    // As wide as a vertical scroll bar and inside the 2-pixel edge: for a width of 145 and a bar
    // of 17 it runs from 126 to 143.
    return RECT{std::max(2, FWidth - 2 - w), 2, FWidth - 2, FHeight - 2};
}

// -- items, through the list --

void TCustomComboBox::CBAddString(TMessage& Message)
{
    std::string s = TextOf(Message.LParam);
    // The combo box finds the sorted place itself and inserts there, as the list is kept unsorted
    // and would append.
    int at = FSorted ? FList->SortedPosition(s) : FList->GetCount();
    Message.Result = FList->Perform(LB_INSERTSTRING, WPARAM(at), Message.LParam);
    // The accepted index is separate from the list's own, which the list adjusts, so it has to be
    // moved here as well.
    if (Message.Result >= 0 && FItemIndex >= at)
        ++FItemIndex;
    Invalidate();
}

void TCustomComboBox::CBInsertString(TMessage& Message)
{
    // The message's -1 is turned into the real position, or any selection would seem to lie after
    // the new item and be moved.
    int at = int(Message.WParam) == -1 ? FList->GetCount() : int(Message.WParam);
    Message.Result = FList->Perform(LB_INSERTSTRING, Message.WParam, Message.LParam);
    if (Message.Result >= 0 && FItemIndex >= at)
        ++FItemIndex;
    Invalidate();
}

void TCustomComboBox::CBDeleteString(TMessage& Message)
{
    int at = int(Message.WParam);
    Message.Result = FList->Perform(LB_DELETESTRING, Message.WParam, 0);
    if (Message.Result >= 0) {
        if (FItemIndex == at) {
            FItemIndex = -1;
            // The flag tells CMTextChanged that the text follows the selection; without it an item
            // with an empty text could be selected here.
            FSettingText = true;
            SetText("");
            FSettingText = false;
        } else if (FItemIndex > at) {
            --FItemIndex;
        }
    }
    Invalidate();
}

void TCustomComboBox::CBResetContent(TMessage& Message)
{
    FList->Perform(LB_RESETCONTENT, 0, 0);
    FItemIndex = -1;
    FSettingText = true;
    SetText("");
    FSettingText = false;
    Invalidate();
    Message.Result = CB_OKAY;
}

void TCustomComboBox::CBGetCount(TMessage& Message) { Message.Result = FList->GetCount(); }
// While the list is open this is still the accepted item and not the highlighted one.
void TCustomComboBox::CBGetCurSel(TMessage& Message) { Message.Result = FItemIndex; }

void TCustomComboBox::CBSetCurSel(TMessage& Message)
{
    int i = int(Message.WParam);
    bool valid = i >= 0 && i < FList->GetCount();
    FItemIndex = valid ? i : -1;
    // While the list is open its highlight belongs to the user and is not moved.
    if (!FDropped)
        FList->Perform(LB_SETCURSEL, WPARAM(FItemIndex), 0);
    FSettingText = true;
    SetText(valid ? FList->FList[std::size_t(i)].text : std::string());
    FSettingText = false;
    Invalidate();
    // An index out of range clears both the selection and the text and answers CB_ERR. No event is
    // raised by this handler; SelectByUser does that.
    Message.Result = valid ? i : CB_ERR;
}

void TCustomComboBox::CBGetLBText(TMessage& Message)
{
    Message.Result = FList->Perform(LB_GETTEXT, Message.WParam, Message.LParam);
}

void TCustomComboBox::CBGetLBTextLen(TMessage& Message)
{
    Message.Result = FList->Perform(LB_GETTEXTLEN, Message.WParam, 0);
}

void TCustomComboBox::CBFindString(TMessage& Message)
{
    Message.Result = FList->Perform(LB_FINDSTRING, Message.WParam, Message.LParam);
}

void TCustomComboBox::CBFindStringExact(TMessage& Message)
{
    Message.Result = FList->Perform(LB_FINDSTRINGEXACT, Message.WParam, Message.LParam);
}

void TCustomComboBox::CBSelectString(TMessage& Message)
{
    LRESULT i = FList->Perform(LB_FINDSTRING, Message.WParam, Message.LParam);
    // Goes through CB_SETCURSEL so that the text follows. Without a match nothing changes.
    if (i >= 0)
        Perform(CB_SETCURSEL, WPARAM(i), 0);
    Message.Result = i;
}

void TCustomComboBox::CBGetItemData(TMessage& Message)
{
    Message.Result = FList->Perform(LB_GETITEMDATA, Message.WParam, 0);
}

void TCustomComboBox::CBSetItemData(TMessage& Message)
{
    Message.Result = FList->Perform(LB_SETITEMDATA, Message.WParam, Message.LParam);
}

// wParam -1 is the field; the field follows the items' height here.
void TCustomComboBox::CBGetItemHeight(TMessage& Message)
{
    // Taking off the 6 pixels that FieldHeight adds gives the item height again.
    Message.Result = int(Message.WParam) == -1 ? FieldHeight() - 6 : FList->Perform(LB_GETITEMHEIGHT, Message.WParam, 0);
}

void TCustomComboBox::CBSetItemHeight(TMessage& Message)
{
    int h = int(LOWORD(Message.LParam));
    if (h < 1 || h > 255) {
        Message.Result = CB_ERR;
        return;
    }
    // In the variable style an index names a single item. Other cases set the common height and
    // resize the control; in a style that is not owner-drawn the field still follows the font.
    if (FStyle == csOwnerDrawVariable && int(Message.WParam) >= 0) {
        Message.Result = FList->Perform(LB_SETITEMHEIGHT, Message.WParam, Message.LParam);
        return;
    }
    FItemHeight = h;
    AdjustHeight();
    Message.Result = CB_OKAY;
}

void TCustomComboBox::CBShowDropDown(TMessage& Message)
{
    SetDroppedDown(Message.WParam != 0);
    Message.Result = TRUE;
}

void TCustomComboBox::CBGetDroppedState(TMessage& Message) { Message.Result = FDropped ? TRUE : FALSE; }

// -- properties --

int TCustomComboBox::GetItemIndex() { return int(Perform(CB_GETCURSEL, 0, 0)); }

void TCustomComboBox::SetItemIndex(int Value)
{
    if (GetItemIndex() != Value)
        Perform(CB_SETCURSEL, WPARAM(Value), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    // Before MeasureAll, which does nothing until the list has been given the variable style.
    AdjustHeight();
    FList->MeasureAll();
    Invalidate();
}

void TCustomComboBox::SetItemHeight(int Value)
{
    if (Value < 1 || Value == FItemHeight)
        return;
    FItemHeight = Value;
    AdjustHeight();
    Invalidate();
}

void TCustomComboBox::SetSorted(bool Value)
{
    if (Value == FSorted)
        return;
    FSorted = Value;
    if (!Value)
        return;
    // The selected text is kept because sorting changes the indexes. The lookup afterwards ignores
    // case and takes the first match.
    std::string sel = FItemIndex >= 0 ? FList->FList[std::size_t(FItemIndex)].text : std::string();
    FList->SetSorted(true);
    FList->SetSorted(false);   // the combo places new items itself
    if (FItemIndex >= 0)
        FItemIndex = int(FList->Perform(LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(sel.c_str())));
    Invalidate();
}

// A text set from outside selects the first item equal to it, ignoring case. If there is none the
// index becomes -1 and Paint shows the text itself.
void TCustomComboBox::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    if (FSettingText)
        return;
    const std::string t = GetText();
    LRESULT i = FList->Perform(LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(t.c_str()));
    FItemIndex = int(i);
    if (!FDropped)
        FList->Perform(LB_SETCURSEL, WPARAM(FItemIndex), 0);
    Invalidate();
}

// -- dropping down --

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Value == FDropped)
        return;
    if (!Value) {
        CloseList(false);
        return;
    }
    if (!HandleAllocated() || !GetShowing() || !GetEnabled())
        return;
    // The event comes before the items are counted, so a handler can fill the list as it opens.
    DropDown();
    // The handler may itself have opened the list or removed the window.
    if (FDropped || !HandleAllocated())
        return;
    const int n = FList->GetCount();
    // An empty list still opens with one row. With 20 items, a limit of 8 and rows of 13, the
    // height is 104, and 106 with the border.
    const int rows = std::max(1, std::min(n, FDropDownCount));
    int h = 0;
    if (FStyle == csOwnerDrawVariable) {
        for (int i = 0; i < rows && i < n; ++i)
            h += FList->FList[std::size_t(i)].height;
        if (n == 0)
            h = FItemHeight;
    } else {
        h = rows * (IsOwnerDraw() ? FItemHeight : FList->StandardItemHeight());
    }
    h += 2;   // the border
    POINT below = ClientToScreen(POINT{0, FHeight});
    POINT above = ClientToScreen(POINT{0, 0});
    int y = below.y;
    // Opens upwards if the list would pass the bottom of the screen and fits above. With a height
    // of 106 on a screen of 1080, a field from 1021 to 1040 puts the list at 915. If neither side
    // has room it stays below.
    if (y + h > GetSystemMetrics(SM_CYSCREEN) && above.y - h >= 0)
        y = above.y - h;
    FList->SetFont(GetFont());
    FList->SetColor(GetColor());
    HWND lh = FList->GetHandle();
    // Starts the highlight on the accepted item, whatever was highlighted last time.
    FList->Perform(LB_SETCURSEL, WPARAM(FItemIndex), 0);
    SetWindowPos(lh, HWND_TOPMOST, below.x, y, FWidth, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Done once the window has its final size, as the rows in view depend on it.
    FList->UpdateScrollBars();
    FList->MakeVisible(FItemIndex);
    // Set before the capture is taken, so that a later loss of the capture closes the list.
    FDropped = true;
    FList->FPressedInside = false;
    SetCapture(lh);
    Invalidate();
}

// Closes the list, and with Accept takes the highlighted item. A closed list returns at once, so
// callers need not test for it.
void TCustomComboBox::CloseList(bool Accept)
{
    if (!FDropped || FClosing)
        return;
    FClosing = true;
    // Cleared before the capture is released, as the release sends the list a message that would
    // close it again.
    FDropped = false;
    ControlState -= csLButtonDown;   // the release went to the list
    // Read now, as the closing event below may run code that changes the list.
    const int picked = FList->FItemIndex;
    if (FList->HandleAllocated()) {
        if (GetCapture() == FList->GetHandle())
            ReleaseCapture();
        ShowWindow(FList->GetHandle(), SW_HIDE);
    }
    FClosing = false;
    Invalidate();
    CloseUp();
    // The closing event comes before those of the selection. When nothing new is chosen, the
    // highlight goes back to the accepted item.
    if (Accept && picked >= 0 && picked != FItemIndex)
        SelectByUser(picked);
    else
        FList->Perform(LB_SETCURSEL, WPARAM(FItemIndex), 0);
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCustomComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select()
{
    // A handler for OnSelect takes the place of OnChange; the two are not both called.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

// The path for choices made by the user. The index is clamped, and picking the present item again
// raises nothing. The selection and text are set first, so handlers read the new values.
void TCustomComboBox::SelectByUser(int Index)
{
    const int n = FList->GetCount();
    if (n == 0)
        return;
    Index = std::clamp(Index, 0, n - 1);
    if (Index == FItemIndex)
        return;
    Perform(CB_SETCURSEL, WPARAM(Index), 0);
    Click();
    Select();
}

void TCustomComboBox::MeasureItem(int Index, int& Height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

// -- painting --

void TCustomComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem && IsOwnerDraw()) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* c = GetCanvas();
    c->FillRect(Rect);
    if (Index >= 0 && Index < FList->GetCount()) {
        const std::string& t = FList->FList[std::size_t(Index)].text;
        c->TextOut(Rect.left + 2, Rect.top + (Rect.bottom - Rect.top - c->TextHeight("Wg")) / 2, t);
    }
}

// Binds the combo's own canvas to the given context for one item, so a drawing handler can use
// that canvas whether the target is the field or the open list. The old handle is put back and the
// lock released on failure as well.
void TCustomComboBox::PaintItemOn(HDC DC, int Index, TRect Rect, TOwnerDrawState State, TColor Back, TColor Fore)
{
    TCanvas* c = GetCanvas();
    c->Lock();
    HDC before = c->GetHandle();
    c->SetHandle(DC);
    try {
        c->SetFont(GetFont());
        c->Brush->Style = bsSolid;
        c->Brush->Color = Back;
        c->Font->Color = Fore;
        DrawItem(Index, Rect, State);
    } catch (...) {
        c->SetHandle(before);
        c->Unlock();
        throw;
    }
    c->SetHandle(before);
    c->Unlock();
}

void TCustomComboBox::Paint()
{
    const int W = FWidth, H = FHeight;
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* bc = B->Canvas;
    bc->Brush->Style = bsSolid;
    bc->Brush->Color = clBtnFace;
    bc->FillRect(TRect{0, 0, W, H});
    RECT edge{0, 0, W, H};
    DrawEdge(bc->GetHandle(), &edge, EDGE_SUNKEN, BF_RECT);
    RECT field{2, 2, ButtonRect().left, H - 2};
    bc->Brush->Color = GetEnabled() ? TColor(Color) : TColor(clBtnFace);
    bc->FillRect(field);
    // The field is highlighted while the control has the focus and the list is closed; an open
    // list shows the highlight itself.
    const bool focused = Focused() && !FDropped;
    RECT item{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    TOwnerDrawState state{odComboBoxEdit};
    if (focused)
        state += odSelected, state += odFocused;
    if (!GetEnabled())
        state += odDisabled;
    const TColor back = focused ? TColor(clHighlight) : GetEnabled() ? TColor(Color) : TColor(clBtnFace);
    const TColor fore = focused ? TColor(clHighlightText) : GetEnabled() ? TColor(GetFont()->Color) : TColor(clGrayText);
    if (FItemIndex >= 0) {
        PaintItemOn(bc->GetHandle(), FItemIndex, item, state, back, fore);
    } else if (focused) {
        bc->Brush->Color = back;
        bc->FillRect(item);
    }
    // A text that matches no item is drawn directly, without the drawing event, which needs an
    // index.
    if (FItemIndex < 0 && !GetText().empty()) {
        bc->SetFont(GetFont());
        bc->Font->Color = fore;
        bc->Brush->Style = bsClear;
        bc->TextOut(item.left + 2, item.top + (item.bottom - item.top - bc->TextHeight("Wg")) / 2, GetText());
        bc->Brush->Style = bsSolid;
    }
    if (focused) {
        bc->Brush->Color = back;
        bc->Font->Color = clWindowText;
        bc->DrawFocusRect(item);
    }
    // The button, pressed while the list is open, and its arrow.
    RECT b = ButtonRect();
    bc->Brush->Color = clBtnFace;
    bc->FillRect(b);
    HDC dc = bc->GetHandle();
    RECT bb = b;
    if (FDropped) {
        HBRUSH sh = CreateSolidBrush(ColorToRGB(clBtnShadow));
        FrameRect(dc, &bb, sh);
        DeleteObject(sh);
    } else {
        DrawEdge(dc, &bb, EDGE_RAISED, BF_RECT);
    }
    // Moves the arrow by a pixel in both directions to go with the pressed look.
    const int off = FDropped ? 1 : 0;
    const int cx = (b.left + b.right) / 2 + off, cy = (b.top + b.bottom) / 2 + off;
    bc->Brush->Color = GetEnabled() ? TColor(clBtnText) : TColor(clGrayText);
    // Four lines of 7, 5, 3 and 1 pixels, one under the other, make a triangle pointing down.
    for (int i = 0; i < 4; ++i)
        bc->FillRect(TRect{cx - 3 + i, cy - 2 + i, cx + 4 - i, cy - 1 + i});
    GetCanvas()->Draw(0, 0, B.get());
}

// -- input --

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused())
            SetFocus();
        // While the list is open its window takes the presses; this one opens it.
        if (!FDropped)
            SetDroppedDown(true);
        else
            CloseList(false);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    // F4, or Alt with an up or down arrow, opens and closes the list; Alt+F4 is left alone.
    if ((Key == VK_F4 && !Shift.Contains(ssAlt)) || ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt))) {
        SetDroppedDown(!FDropped);
        Key = 0;
        return;
    }
    if (FDropped) {
        switch (Key) {
        case VK_RETURN: CloseList(true); Key = 0; return;
        case VK_ESCAPE: CloseList(false); Key = 0; return;
        case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: {
            // Moves in the open list; Enter picks.
            const int n = FList->GetCount();
            if (n == 0)
                break;
            const int cur = FList->FItemIndex;
            const int page = std::max(1, FList->VisibleRows() - 1);
            int next = cur;
            switch (Key) {
            case VK_UP: next = cur < 0 ? 0 : cur - 1; break;
            case VK_DOWN: next = cur + 1; break;
            case VK_PRIOR: next = cur - page; break;
            case VK_NEXT: next = cur < 0 ? page : cur + page; break;
            case VK_HOME: next = 0; break;
            default: next = n - 1; break;
            }
            // Moves the highlight in the list alone, so Escape can still return to the accepted
            // item.
            FList->Perform(LB_SETCURSEL, WPARAM(std::clamp(next, 0, n - 1)), 0);
            break;
        }
        // Other keys are passed on untouched while the list is open.
        default: return;
        }
        Key = 0;
        return;
    }
    const int n = FList->GetCount();
    if (n == 0)
        return;
    // With the list closed, each of these keys chooses an item at once and raises the events.
    const int cur = FItemIndex;
    switch (Key) {
    case VK_UP: case VK_LEFT: SelectByUser(cur < 0 ? 0 : cur - 1); break;
    case VK_DOWN: case VK_RIGHT: SelectByUser(cur + 1); break;
    // No rows are shown to count, so the page comes from the drop-down limit: 8 rows move by 7.
    case VK_PRIOR: SelectByUser(cur - std::max(1, FDropDownCount - 1)); break;
    case VK_NEXT: SelectByUser(cur + std::max(1, FDropDownCount - 1)); break;
    case VK_HOME: SelectByUser(0); break;
    case VK_END: SelectByUser(n - 1); break;
    default: return;
    }
    Key = 0;
}

void TCustomComboBox::KeyPress(char& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == 0 || static_cast<unsigned char>(Key) < 32 || FList->GetCount() == 0)
        return;
    const std::uint64_t now = user::ClockNow();
    if (now - FSearchTime > kTypeAheadMs)
        FSearch.clear();
    FSearchTime = now;
    // The search goes on from the highlight while the list is open, otherwise from the accepted
    // item.
    const int cur = FDropped ? FList->FItemIndex : FItemIndex;
    bool repeat = FSearch.size() == 1 && std::tolower(static_cast<unsigned char>(FSearch[0])) ==
                                             std::tolower(static_cast<unsigned char>(Key));
    int found;
    if (repeat || FSearch.empty()) {
        if (FSearch.empty())
            FSearch = Key;
        found = FList->Find(FSearch, cur, false);
    } else {
        FSearch += Key;
        found = FList->Find(FSearch, cur - 1, false);
    }
    if (found >= 0) {
        // In an open list typing moves the highlight; in a closed one it chooses the item.
        if (FDropped)
            FList->Perform(LB_SETCURSEL, WPARAM(found), 0);
        else
            SelectByUser(found);
    }
    Key = 0;
}

void TCustomComboBox::WMMouseWheel(TMessage& Message)
{
    if (FDropped) {
        FList->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
    } else if (FList->GetCount() > 0) {
        int delta = short(HIWORD(Message.WParam));
        // A closed field moves one item for each message, whatever the size of the turn: up for a
        // positive delta, otherwise down.
        SelectByUser(FItemIndex + (delta > 0 ? -1 : 1));
    }
    Message.Result = 0;
}

void TCustomComboBox::WMGetDlgCode(TMessage& Message)
{
    // With the list open, Enter and Escape are meant for it, so a dialog must not take them for
    // its buttons.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDropped ? DLGC_WANTALLKEYS : 0);
}

void TCustomComboBox::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TCustomComboBox::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    FList->SetFont(GetFont());
    // The old text height has to be dropped before AdjustHeight measures it again for the field.
    FList->FMetricsValid = false;
    AdjustHeight();
    Invalidate();
}

void TCustomComboBox::CMEnter(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TCustomComboBox::CMExit(TMessage& Message)
{
    Inherited(Message);
    // An open list does not outlive the focus: it closes and the highlighted item is not taken.
    CloseList(false);
    Invalidate();
}

void TCustomComboBox::CMCancelMode(TMessage& Message)
{
    Inherited(Message);
    // Another part of the program asks for such modes to end, so the list closes without a choice.
    CloseList(false);
}

}  // namespace vcl
