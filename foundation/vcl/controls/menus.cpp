// Menu items, menus, shortcuts and the popup menu with its window.
#include <algorithm>
#include <cctype>

#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TMenuItem);
VCL_IMPLEMENT_CLASS(TMenu);
VCL_IMPLEMENT_CLASS(TPopupMenu);
VCL_IMPLEMENT_CLASS(TMainMenu);

// ---- shortcuts ---------------------------------------------------------------------

namespace {

struct KeyName {
    WORD key;
    const char* name;
};
// Names for keys that are neither letters, digits nor function keys. TextToShortCut reads the same
// names through KeyToText, so an entry added here works in both directions.
constexpr KeyName kKeyNames[] = {
    {WORD(VK_BACK), "BkSp"},   {WORD(VK_TAB), "Tab"},     {WORD(VK_RETURN), "Enter"},
    {WORD(VK_ESCAPE), "Esc"},  {WORD(VK_SPACE), "Space"}, {WORD(VK_PRIOR), "PgUp"},
    {WORD(VK_NEXT), "PgDn"},   {WORD(VK_END), "End"},     {WORD(VK_HOME), "Home"},
    {WORD(VK_LEFT), "Left"},   {WORD(VK_UP), "Up"},       {WORD(VK_RIGHT), "Right"},
    {WORD(VK_DOWN), "Down"},   {WORD(VK_INSERT), "Ins"},  {WORD(VK_DELETE), "Del"},
};

std::string KeyToText(WORD key)
{
    // The virtual key codes of digits and capital letters equal their ASCII codes.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, char(key));
    // Covers F1 to F12; VK_F1 + 4 gives "F5".
    if (key >= VK_F1 && key <= VK_F1 + 11)
        return "F" + std::to_string(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key)
            return k.name;
    // Empty means the key has no name, and both callers treat it as no match.
    return {};
}

bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string ShortCutToText(TShortCut SC)
{
    // The low byte is the key and the modifiers are bits above it. 'S' with scShift and scCtrl
    // gives "Shift+Ctrl+S".
    std::string key = KeyToText(WORD(SC & 0xFF));
    if (key.empty())
        return {};
    std::string r;
    if (SC & scShift)
        r += "Shift+";
    if (SC & scCtrl)
        r += "Ctrl+";
    if (SC & scAlt)
        r += "Alt+";
    return r + key;
}

TShortCut TextToShortCut(const std::string& Text)
{
    TShortCut mods = 0;
    std::string rest = Text;
    for (;;) {
        auto plus = rest.find('+');
        // A plus sign at the very end does not separate anything, so it stays in the key name.
        if (plus == std::string::npos || plus + 1 >= rest.size())
            break;
        std::string mod = rest.substr(0, plus);
        // Modifiers may come in any order and case. An unknown one makes the whole text invalid
        // instead of being dropped.
        if (SameText(mod, "Shift"))
            mods |= scShift;
        else if (SameText(mod, "Ctrl"))
            mods |= scCtrl;
        else if (SameText(mod, "Alt"))
            mods |= scAlt;
        else
            return scNone;
        rest = rest.substr(plus + 1);
    }
    // Tries each key code against KeyToText, so the two directions cannot drift apart. "ctrl+f5"
    // matches at VK_F1 + 4 and returns that code with scCtrl.
    for (int k = 1; k < 256; ++k)
        if (std::string name = KeyToText(WORD(k)); !name.empty() && SameText(name, rest))
            return TShortCut(k | mods);
    return scNone;
}

// ---- TMenuItem ---------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    // Leaves the parent first, so its list does not keep a dangling pointer, and then frees the
    // children.
    if (FParent)
        FParent->Remove(this);
    Clear();
}

void TMenuItem::SetCaption(const std::string& Value) { FCaption = Value; }
void TMenuItem::SetChecked(bool Value) { FChecked = Value; }
void TMenuItem::SetEnabled(bool Value) { FEnabled = Value; }
void TMenuItem::SetVisible(bool Value) { FVisible = Value; }
void TMenuItem::SetShortCut(TShortCut Value) { FShortCut = Value; }

void TMenuItem::SetDefault(bool Value)
{
    if (FDefault == Value)
        return;
    // One default item per level.
    if (Value && FParent)
        for (TMenuItem* sib : FParent->FItems)
            sib->FDefault = false;
    FDefault = Value;
}

TMenuItem* TMenuItem::GetItem(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        throw EListError("Menu index out of bounds (" + std::to_string(Index) + ")");
    return FItems[std::size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(GetCount(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (!Item)
        return;
    // An item sits in one list at a time, because the destructor removes it from one parent only.
    if (Item->FParent)
        throw EInvalidOperation("Menu inserted twice");
    // Walks up from this item to the root. A cycle would make GetMenu climb forever and Clear free
    // an item twice.
    for (TMenuItem* p = this; p; p = p->FParent)
        if (p == Item)
            throw EInvalidOperation("A menu item cannot contain itself");
    // An index equal to the count is allowed and appends.
    if (Index < 0 || Index > GetCount())
        throw EListError("Menu index out of bounds (" + std::to_string(Index) + ")");
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Delete(int Index)
{
    TMenuItem* item = GetItem(Index);
    // Taken out before it is freed. Remove on its own frees nothing, so its caller keeps the item.
    Remove(item);
    item->Free();
}

void TMenuItem::Remove(TMenuItem* Item)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    Item->FParent = nullptr;
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        // The item is already off the list; clearing its parent stops its destructor from
        // searching there again.
        item->FParent = nullptr;
        item->Free();
    }
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TMenu* TMenuItem::GetMenu() const
{
    const TMenuItem* i = this;
    // FMenu is set on the root alone, so the climb has to go all the way up.
    while (i->FParent)
        i = i->FParent;
    return i->FMenu;
}

void TMenuItem::Click()
{
    if (!FEnabled)
        return;
    // A copy: the handler may free this item or its menu.
    TNotifyEvent handler = OnClick;
    if (handler)
        handler(this);
}

TComponent* TMenuItem::GetParentComponent() const
{
    // The root item is internal, so its children name the menu as their parent.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value)
{
    // Detached first, because Insert refuses an item that still has a parent. A value that is
    // neither a menu nor an item leaves it detached.
    if (FParent)
        FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->GetItems()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*)
{
    for (TMenuItem* i : FItems)
        Proc(i);
}

// ---- TMenu -------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner)
{
    // The root has no owner; the destructor of the menu frees it, and with it the whole tree.
    FItems = new TMenuItem(nullptr);
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    TMenuItem* items = FItems;
    // Cleared before the tree is freed, so the menu no longer points at items that are going away.
    FItems = nullptr;
    items->Free();
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    FItems->GetChildren(Proc, Root);
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut SC) const
{
    if (SC == scNone)
        return nullptr;
    std::vector<TMenuItem*> stack{FItems};
    while (!stack.empty()) {
        TMenuItem* i = stack.back();
        stack.pop_back();
        if (i != FItems && i->GetShortCut() == SC)
            return i;
        // Children are pushed last to first, so the first is popped first and the search runs in
        // menu order, each submenu before the next sibling.
        for (int k = i->GetCount() - 1; k >= 0; --k)
            stack.push_back(i->GetItem(k));
    }
    return nullptr;
}

bool TMenu::IsShortCut(TShortCut SC)
{
    TMenuItem* i = FindItemByShortCut(SC);
    // The first item with the shortcut decides. If it is disabled or hidden the search does not go
    // on to another one.
    if (!i || !i->GetEnabled() || !i->GetVisible())
        return false;
    i->Click();
    return true;
}

// ---- the popup window --------------------------------------------------------------

namespace {

constexpr int kSeparatorHeight = 8;
constexpr int kMarginLeft = 18;    // room for the check mark
constexpr int kMarginRight = 18;
constexpr int kShortCutGap = 16;

// Lists the visible sub-items of an item (a popup menu's root, or a main menu's
// title), lets the pointer and the arrow keys pick one, and clicks the choice.
class TPopupWindow : public TCustomControl {
    VCL_CLASS(TPopupWindow, TCustomControl)
    VN_MESSAGE_MAP(TPopupWindow, TCustomControl)
public:
    explicit TPopupWindow(TMenuItem* Root) : TCustomControl(nullptr), FRoot(Root)
    {
        FVisible = false;
        SetColor(clMenu);
    }
    void SetRoot(TMenuItem* Root) { FRoot = Root; }
    TMenuItem* Root() const { return FShown ? FRoot : nullptr; }
    // Told when the window closes, before a chosen item is clicked.
    std::function<void()> OnClosed;
    // Opened by a press (a menu bar's title): the release of that press outside the
    // window leaves it open.
    bool KeepOnFirstRelease = false;

    void ShowAt(int X, int Y, TPopupAlignment Alignment);
    void Close(TMenuItem* Chosen);
    bool Shown() const { return FShown; }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TCustomControl::CreateParams(Params);
        Params.Style = WS_POPUP | WS_BORDER;
        Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        Params.WindowClass.style |= CS_SAVEBITS;
        Params.WndParent = nullptr;
    }
    void Paint() override;

private:
    struct Row {
        TMenuItem* item;
        RECT rect;
    };
    void Layout();
    int RowAt(POINT p) const;
    void Hover(int row);
    void Step(int dir);
    void WMMouseMove(TMessage& m) { Hover(RowAt(m.Pos())); }
    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMCaptureChanged(TMessage&)
    {
        // Another window has taken the mouse, so the popup would no longer notice clicks outside
        // it. Close clears FShown before it releases the capture, so its own release does not come
        // back through here.
        if (FShown && GetCapture() != FHandle)
            Close(nullptr);
    }
    void CNKeyDown(TMessage& m);
    void CNChar(TMessage& m);

    TMenuItem* FRoot;
    std::vector<Row> FRows;
    // Index into FRows, which skips hidden items and so differs from the item's index in the menu;
    // -1 means no row is lit.
    int FHot = -1;
    bool FShown = false;
    int FRowHeight = 0;
};

}  // namespace

VCL_IMPLEMENT_CLASS(TPopupWindow);

VN_BEGIN_MESSAGES(TPopupWindow)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
VN_MESSAGE(WM_RBUTTONDOWN, WMLButtonDown)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_RBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(CN_KEYDOWN, CNKeyDown)
VN_MESSAGE(CN_CHAR, CNChar)
VN_END_MESSAGES(TPopupWindow)

void TPopupWindow::Layout()
{
    FRows.clear();
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    HDC dc = CreateCompatibleDC(nullptr);
    c->SetHandle(dc);
    int textH = c->TextHeight("Wg");
    FRowHeight = std::max(GetSystemMetrics(SM_CYMENU), textH + 6);
    int textW = 0, keyW = 0, y = 0;
    TMenuItem* root = FRoot;
    for (int i = 0; i < root->GetCount(); ++i) {
        TMenuItem* item = root->GetItem(i);
        if (!item->GetVisible())
            continue;
        int h = item->IsLine() ? kSeparatorHeight : FRowHeight;
        if (!item->IsLine()) {
            TFontStyles st = item->GetDefault() ? TFontStyles{fsBold} : TFontStyles{};
            c->GetFont()->SetStyle(st);
            RECT r{0, 0, 0, 0};
            ctl::CanvasDrawText(c, item->GetCaption(), r, DT_SINGLELINE | DT_CALCRECT);
            textW = std::max<int>(textW, r.right);
            if (item->GetShortCut())
                keyW = std::max(keyW, c->TextWidth(ShortCutToText(item->GetShortCut())));
        }
        FRows.push_back({item, RECT{0, y, 0, y + h}});
        y += h;
    }
    c->SetHandle(nullptr);
    DeleteDC(dc);
    int w = kMarginLeft + textW + (keyW ? kShortCutGap + keyW : 0) + kMarginRight;
    for (Row& r : FRows)
        r.rect.right = w;
    int bw = 2 * GetSystemMetrics(SM_CXBORDER), bh = 2 * GetSystemMetrics(SM_CYBORDER);
    FWidth = w + bw;
    FHeight = std::max(y, 1) + bh;
}

void TPopupWindow::ShowAt(int X, int Y, TPopupAlignment Alignment)
{
    // Comes first, because alignment and clamping need the new FWidth and FHeight.
    Layout();
    if (Alignment == paRight)
        X -= FWidth;
    else if (Alignment == paCenter)
        X -= FWidth / 2;
    int sw = GetScreen()->GetWidth(), sh = GetScreen()->GetHeight();
    // Moves the menu back onto the screen. With a screen of 1024 and a width of 172, X = 1000
    // becomes 852. The outer max puts a menu wider than the screen at 0.
    X = std::max(0, std::min(X, sw - FWidth));
    Y = std::max(0, std::min(Y, sh - FHeight));
    FHot = -1;
    HWND h = GetHandle();
    SetBounds(X, Y, FWidth, FHeight);
    SetWindowPos(h, HWND_TOPMOST, X, Y, FWidth, FHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    FShown = true;
    // With the capture, presses outside the window arrive here too, and that is how they close the
    // menu.
    SetCapture(h);
    Invalidate();
}

void TPopupWindow::Close(TMenuItem* Chosen)
{
    if (!FShown)
        return;
    FShown = false;
    if (GetCapture() == FHandle)
        ReleaseCapture();
    if (FHandle)
        ShowWindow(FHandle, SW_HIDE);
    if (OnClosed)
        OnClosed();
    // Last: the click may free the menu and this window with it.
    if (Chosen)
        Chosen->Click();
}

int TPopupWindow::RowAt(POINT p) const
{
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (PtInRect(&FRows[i].rect, p))
            return int(i);
    return -1;
}

void TPopupWindow::Hover(int row)
{
    // Separators cannot be lit, so the pointer over one counts as being on no row.
    if (row >= 0 && (FRows[std::size_t(row)].item->IsLine()))
        row = -1;
    if (row == FHot)
        return;
    FHot = row;
    Invalidate();
}

void TPopupWindow::Step(int dir)
{
    int n = int(FRows.size());
    for (int k = 1; k <= n; ++k) {
        // Adding n * 2 keeps the sum positive before the remainder. With three rows and none lit,
        // down gives (-1 + 1 + 6) % 3 = 0 and up gives (0 - 1 + 6) % 3 = 2. The loop tries each
        // row once, so a menu of separators ends without a change, and an empty one never reaches
        // the division.
        int i = ((FHot < 0 ? (dir > 0 ? -1 : 0) : FHot) + dir * k + n * 2) % n;
        if (!FRows[std::size_t(i)].item->IsLine()) {
            Hover(i);
            return;
        }
    }
}

void TPopupWindow::WMLButtonDown(TMessage& m)
{
    RECT r = GetClientRect();
    // A press inside does nothing yet; the choice is made when the button is released.
    if (!PtInRect(&r, m.Pos()))
        Close(nullptr);
}

void TPopupWindow::WMLButtonUp(TMessage& m)
{
    int row = RowAt(m.Pos());
    const bool keep = KeepOnFirstRelease;
    KeepOnFirstRelease = false;
    if (row < 0) {
        RECT r = GetClientRect();
        if (!PtInRect(&r, m.Pos()) && !keep)
            Close(nullptr);
        return;
    }
    TMenuItem* item = FRows[std::size_t(row)].item;
    if (item->IsLine() || !item->GetEnabled())
        return;
    Close(item);
}

void TPopupWindow::CNKeyDown(TMessage& m)
{
    // Reported as handled for all keys, also those the menu ignores.
    m.Result = 1;
    switch (m.CharCode()) {
    case VK_ESCAPE: Close(nullptr); break;
    case VK_UP: Step(-1); break;
    case VK_DOWN: Step(1); break;
    case VK_RETURN:
        // Enter on a disabled row leaves the menu open, as the mouse does.
        if (FHot >= 0 && FRows[std::size_t(FHot)].item->GetEnabled())
            Close(FRows[std::size_t(FHot)].item);
        break;
    default: break;
    }
}

void TPopupWindow::CNChar(TMessage& m)
{
    m.Result = 1;
    for (const Row& r : FRows)
        if (!r.item->IsLine() && r.item->GetEnabled() && IsAccel(m.CharCode(), r.item->GetCaption())) {
            Close(r.item);
            // Leaves at once, because after Close the window and the rows being looped over may be
            // gone.
            return;
        }
}

void TPopupWindow::Paint()
{
    TCanvas* c = GetCanvas();
    RECT client = GetClientRect();
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(clMenu);
    c->FillRect(client);
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const Row& row = FRows[i];
        RECT r = row.rect;
        TMenuItem* item = row.item;
        if (item->IsLine()) {
            // Two lines form an engraved groove. In a separator from 0 to 8 the shadow is at y = 3
            // and the highlight at y = 4.
            int y = (r.top + r.bottom) / 2 - 1;
            c->GetPen()->SetColor(clBtnShadow);
            c->MoveTo(r.left + 1, y);
            c->LineTo(r.right - 1, y);
            c->GetPen()->SetColor(clBtnHighlight);
            c->MoveTo(r.left + 1, y + 1);
            c->LineTo(r.right - 1, y + 1);
            continue;
        }
        bool hot = int(i) == FHot;
        if (hot) {
            c->GetBrush()->SetColor(clHighlight);
            c->FillRect(r);
        }
        // The font is taken afresh for each row, since style and colour are changed per item
        // below.
        c->SetFont(GetFont());
        c->GetFont()->SetStyle(item->GetDefault() ? TFontStyles{fsBold} : TFontStyles{});
        // Disabled wins over lit, so a disabled row under the pointer keeps its grey text.
        c->GetFont()->SetColor(!item->GetEnabled() ? clGrayText : hot ? clHighlightText : clMenuText);
        c->GetBrush()->SetStyle(bsClear);
        if (item->GetChecked()) {
            // A small tick in the left margin.
            int cx = r.left + 6, cy = (r.top + r.bottom) / 2;
            // The tick takes the text colour, so it stays visible on a lit row and turns grey with
            // a disabled one.
            c->GetPen()->SetColor(c->GetFont()->GetColor());
            c->MoveTo(cx, cy);
            c->LineTo(cx + 2, cy + 2);
            c->LineTo(cx + 7, cy - 3);
        }
        // Caption and shortcut share one rectangle, the first aligned left and the second right;
        // Layout made the row wide enough for both.
        RECT tr{r.left + kMarginLeft, r.top, r.right - kMarginRight, r.bottom};
        ctl::CanvasDrawText(c, item->GetCaption(), tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (item->GetShortCut())
            ctl::CanvasDrawText(c, ShortCutToText(item->GetShortCut()), tr,
                                DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        // Clear was needed for the text; the next lit row needs a solid brush for its FillRect.
        c->GetBrush()->SetStyle(bsSolid);
    }
}

// ---- TPopupMenu --------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    if (FWindow) {
        TCustomControl* w = FWindow;
        // Cleared before the window is freed, so GetPopupWindow and ClosePopup find nothing to use
        // in the meantime.
        FWindow = nullptr;
        w->Free();
    }
    // Withdraws the request for a free notification, so the component does not notify a menu that
    // is gone.
    SetPopupComponent(nullptr);
}

void TPopupMenu::SetPopupComponent(TComponent* Value)
{
    if (FPopupComponent == Value)
        return;
    // The component is not owned and may be freed first. The registration makes it call
    // Notification, which clears the pointer, and it must move along with the pointer.
    if (FPopupComponent)
        FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent)
        FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y)
{
    if (OnPopup)
        OnPopup(this);
    if (!FWindow) {
        FWindow = new TPopupWindow(GetItems());
        FWindow->SetSubComponent(true);
    }
    static_cast<TPopupWindow*>(FWindow)->ShowAt(X, Y, FAlignment);
}

TCustomControl* TPopupMenu::GetPopupWindow() const
{
    // The window outlives each showing, so its existence alone does not mean that it is open.
    return FWindow && static_cast<TPopupWindow*>(FWindow)->Shown() ? FWindow : nullptr;
}

void TPopupMenu::ClosePopup()
{
    if (FWindow)
        static_cast<TPopupWindow*>(FWindow)->Close(nullptr);
}

}  // namespace vcl

namespace vcl {

// ---- TMainMenu ---------------------------------------------------------------------

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu()
{
    if (FWindow) {
        auto* w = static_cast<TPopupWindow*>(FWindow);
        FWindow = nullptr;
        w->OnClosed = nullptr;
        w->Free();
    }
}

void TMainMenu::PopupTitle(TMenuItem* Title, int X, int Y, std::function<void()> Closed)
{
    if (!Title)
        return;
    if (!FWindow) {
        FWindow = new TPopupWindow(Title);
        FWindow->SetSubComponent(true);
    }
    auto* w = static_cast<TPopupWindow*>(FWindow);
    w->Close(nullptr);
    bool any = false;
    for (int i = 0; i < Title->GetCount(); ++i)
        any = any || Title->GetItem(i)->GetVisible();
    if (!any) {
        if (Closed)
            Closed();
        Title->Click();
        return;
    }
    w->SetRoot(Title);
    w->OnClosed = std::move(Closed);
    w->KeepOnFirstRelease = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    w->ShowAt(X, Y, paLeft);
}

TCustomControl* TMainMenu::GetPopupWindow() const
{
    return FWindow && static_cast<TPopupWindow*>(FWindow)->Shown() ? FWindow : nullptr;
}

TMenuItem* TMainMenu::GetOpenTitle() const
{
    return FWindow ? static_cast<TPopupWindow*>(FWindow)->Root() : nullptr;
}

void TMainMenu::ClosePopup()
{
    if (FWindow)
        static_cast<TPopupWindow*>(FWindow)->Close(nullptr);
}

// ---- the menu bar ------------------------------------------------------------------

namespace {

constexpr int kTitlePad = 7;   // on each side of a title's text

// The titles of a main menu in a row at the top of a form.
class TMenuBar : public TCustomControl {
    VCL_CLASS(TMenuBar, TCustomControl)
    VN_MESSAGE_MAP(TMenuBar, TCustomControl)
public:
    explicit TMenuBar(TMainMenu* Menu) : TCustomControl(nullptr), FMenu(Menu)
    {
        SetColor(clMenu);
        SetParentFont(false);
        // Not aligned: the form places it above its aligned controls.
        SetHeight(GetSystemMetrics(SM_CYMENU));
    }
    ~TMenuBar() override { SetMenu(nullptr); }

    void SetMenu(TMainMenu* Menu, bool Alive = true)
    {
        if (Alive && FMenu && FMenu->GetOpenTitle())
            FMenu->ClosePopup();
        FMenu = Menu;
        Invalidate();
    }
    bool Accel(WORD CharCode)
    {
        for (const Title& t : Titles())
            if (t.item->GetEnabled() && IsAccel(CharCode, t.item->GetCaption())) {
                Open(t);
                return true;
            }
        return false;
    }

protected:
    void Paint() override;

private:
    struct Title {
        TMenuItem* item;
        RECT rect;
    };
    std::vector<Title> Titles();
    void Open(const Title& t)
    {
        POINT p = ClientToScreen(POINT{t.rect.left, t.rect.bottom});
        Invalidate();
        FMenu->PopupTitle(t.item, p.x, p.y, [this] { Invalidate(); });
    }
    void WMLButtonDown(TMessage& m)
    {
        POINT p = m.Pos();
        for (const Title& t : Titles())
            if (PtInRect(&t.rect, p)) {
                if (FMenu->GetOpenTitle() == t.item)
                    FMenu->ClosePopup();
                else if (t.item->GetEnabled())
                    Open(t);
                return;
            }
    }

    TMainMenu* FMenu;
};

}  // namespace

VCL_IMPLEMENT_CLASS(TMenuBar);

VN_BEGIN_MESSAGES(TMenuBar)
VN_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
VN_END_MESSAGES(TMenuBar)

std::vector<TMenuBar::Title> TMenuBar::Titles()
{
    std::vector<Title> out;
    if (!FMenu)
        return out;
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    int x = 0, h = GetClientHeight();
    TMenuItem* root = FMenu->GetItems();
    for (int i = 0; i < root->GetCount(); ++i) {
        TMenuItem* item = root->GetItem(i);
        if (!item->GetVisible() || item->IsLine())
            continue;
        RECT r{0, 0, 0, 0};
        HDC dc = CreateCompatibleDC(nullptr);
        HDC old = c->GetHandle();
        c->SetHandle(dc);
        ctl::CanvasDrawText(c, item->GetCaption(), r, DT_SINGLELINE | DT_CALCRECT);
        c->SetHandle(old);
        DeleteDC(dc);
        int w = r.right + 2 * kTitlePad;
        out.push_back({item, RECT{x, 0, x + w, h}});
        x += w;
    }
    return out;
}

void TMenuBar::Paint()
{
    TCanvas* c = GetCanvas();
    RECT client = GetClientRect();
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(clMenu);
    c->FillRect(client);
    TMenuItem* open = FMenu ? FMenu->GetOpenTitle() : nullptr;
    for (const Title& t : Titles()) {
        bool hot = t.item == open;
        if (hot) {
            c->GetBrush()->SetColor(clHighlight);
            c->FillRect(t.rect);
        }
        c->SetFont(GetFont());
        c->GetFont()->SetColor(!t.item->GetEnabled() ? clGrayText : hot ? clHighlightText : clMenuText);
        c->GetBrush()->SetStyle(bsClear);
        RECT r = t.rect;
        ctl::CanvasDrawText(c, t.item->GetCaption(), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        c->GetBrush()->SetStyle(bsSolid);
    }
}

namespace ctl {

TCustomControl* CreateMenuBar(TWinControl* Form, TMainMenu* Menu)
{
    auto* bar = new TMenuBar(Menu);
    bar->SetTop(0);
    bar->SetParent(Form);
    return bar;
}

void SetMenuBarMenu(TCustomControl* Bar, TMainMenu* Menu, bool Alive)
{
    static_cast<TMenuBar*>(Bar)->SetMenu(Menu, Alive);
}

bool MenuBarAccel(TCustomControl* Bar, WORD CharCode)
{
    return Bar && Bar->GetVisible() && static_cast<TMenuBar*>(Bar)->Accel(CharCode);
}

}  // namespace ctl

}  // namespace vcl
