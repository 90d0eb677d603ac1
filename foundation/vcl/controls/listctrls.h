// TCustomListBox/TListBox: a scrolling list of strings (each with a data value), one
// selected, drawn by the control or by its owner (fixed or variable item heights).
// The list answers the LB_ messages itself, and Items goes through them, so a derived
// class sees every change in its message handlers. Items expand tabs at the tab stops
// of LB_SETTABSTOPS (dialog units, any number) under LBS_USETABSTOPS; LB_SETHORIZONTALEXTENT
// sets how wide the list scrolls. Keys: arrows, Page Up/Down, Home, End, and type-ahead
// (characters typed within a second of each other search by prefix).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/util/strings.h"
#include "foundation/winapi/user/listbox.h"

// X11's headers name an event KeyPress; the override below keeps its own name.
#pragma push_macro("KeyPress")
#undef KeyPress

namespace vcl {

class TBitmap;

VCL_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable);
VCL_ENUM(TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
         odComboBoxEdit);
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox;

// The items of a list box: every change is a message to the list.
class TListBoxStrings : public TStrings {
    VCL_CLASS(TListBoxStrings, TStrings)
public:
    explicit TListBoxStrings(TCustomListBox* ListBox) : FListBox(ListBox) {}
    int GetCount() const override;
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    int Add(const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

private:
    TCustomListBox* FListBox;
};

class TCustomListBox : public TCustomControl {
    VCL_CLASS(TCustomListBox, TCustomControl)
    VN_MESSAGE_MAP(TCustomListBox, TCustomControl)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* GetItems() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int GetItemIndex();
    void SetItemIndex(int Value);   // through LB_SETCURSEL; outside the items selects none
    int GetTopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);    // through LB_SETTOPINDEX
    TListBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);   // below 1 is ignored
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool GetTabWidthUsed() const { return FUseTabStops; }

    int GetCount() const { return int(FList.size()); }
    // The item at a client point; with Existing, -1 below the last item, otherwise the
    // nearest index.
    int ItemAtPos(POINT Pos, bool Existing);
    RECT ItemRect(int Index);
    void Clear() { FItems->Clear(); }
    // Tab stops in pixels, as the list converts and uses them.
    std::vector<int> TabStopPixels();
    int GetHorizontalExtent() const { return FHorzExtent; }

    VCL_PUBLIC_PROPERTY(int, ItemIndex, GetItemIndex, SetItemIndex);
    VCL_PUBLIC_PROPERTY(int, TopIndex, GetTopIndex, SetTopIndex);
    VCL_READONLY(int, Count, GetCount);

protected:
    // Kept from form files: the input method to use (none here).
    VCL_PROTECTED_PROPERTY(std::string, ImeName, FImeName, FImeName, vcl::Default(""));
    VCL_PROTECTED_PROPERTY(TStrings*, Items, GetItems, SetItems);
    VCL_PROTECTED_PROPERTY(TListBoxStyle, Style, GetStyle, SetStyle, vcl::Default(lbStandard));
    VCL_PROTECTED_PROPERTY(int, ItemHeight, GetItemHeight, SetItemHeight, vcl::Default(16));
    VCL_PROTECTED_PROPERTY(bool, Sorted, GetSorted, SetSorted, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TBorderStyle, BorderStyle, GetBorderStyle, SetBorderStyle,
                           vcl::Default(bsSingle));
    VCL_PROTECTED_EVENT(TDrawItemEvent, OnDrawItem);
    VCL_PROTECTED_EVENT(TMeasureItemEvent, OnMeasureItem);

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void Paint() override;
    // Draws one item on Canvas, whose brush and font are already set for its state:
    // OnDrawItem, or the text (with tabs expanded) on the brush.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    // The height of an item of a variable list: OnMeasureItem, starting at ItemHeight.
    virtual void MeasureItem(int Index, int& Height);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    // Selects Index for the user (keys, mouse): shown, then Click when it changed.
    void SelectByUser(int Index);
    // Rows that fit from the top index; at least 1.
    int VisibleRows();
    bool FUseTabStops = false;   // LBS_USETABSTOPS, set by classes that expand tabs

private:
    std::string FImeName;
    friend class TListBoxStrings;
    friend class TCustomComboBox;
    friend class TComboDropList;
    struct Item {
        std::string text;
        LPARAM data = 0;
        int height = 0;
    };
    void LBAddString(TMessage& Message);
    void LBInsertString(TMessage& Message);
    void LBDeleteString(TMessage& Message);
    void LBResetContent(TMessage& Message);
    void LBSetCurSel(TMessage& Message);
    void LBGetCurSel(TMessage& Message);
    void LBGetText(TMessage& Message);
    void LBGetTextLen(TMessage& Message);
    void LBGetCount(TMessage& Message);
    void LBSelectString(TMessage& Message);
    void LBFindString(TMessage& Message);
    void LBFindStringExact(TMessage& Message);
    void LBGetTopIndex(TMessage& Message);
    void LBSetTopIndex(TMessage& Message);
    void LBSetTabStops(TMessage& Message);
    void LBGetHorizontalExtent(TMessage& Message);
    void LBSetHorizontalExtent(TMessage& Message);
    void LBGetItemRect(TMessage& Message);
    void LBGetItemData(TMessage& Message);
    void LBSetItemData(TMessage& Message);
    void LBGetCaretIndex(TMessage& Message);
    void LBSetCaretIndex(TMessage& Message);
    void LBGetItemHeight(TMessage& Message);
    void LBSetItemHeight(TMessage& Message);
    void LBItemFromPoint(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void WMHScroll(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSizeList(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);

    int InsertItem(int Index, const std::string& S);
    int Find(const std::string& S, int After, bool Exact) const;
    int SortedPosition(const std::string& S) const;
    int MaxTopIndex();
    int AverageCharWidth();
    void Measure();
    int StandardItemHeight();
    void MeasureAll();
    void MakeVisible(int Index);
    void SetTop(int Value);
    void SetHorzPos(int Value);
    void Changed();   // scroll bars and a repaint
    void UpdateScrollBars();

    std::unique_ptr<TListBoxStrings> FItems;
    std::vector<Item> FList;
    int FItemIndex = -1;
    int FCaret = -1;
    int FTopIndex = 0;
    int FHorzPos = 0;
    int FHorzExtent = 0;
    int FItemHeight = 16;
    TListBoxStyle FStyle = lbStandard;
    bool FSorted = false;
    TBorderStyle FBorderStyle = bsSingle;
    std::vector<int> FTabStops;   // dialog units; empty = every 32
    bool FTracking = false;       // left button held on the list
    bool FInScrollUpdate = false;
    std::string FSearch;          // type-ahead prefix
    std::uint64_t FSearchTime = 0;
    std::unique_ptr<TBitmap> FMeasure;   // 1 x 1, for font metrics
    bool FMetricsValid = false;
    int FAvgChar = 1;
    int FTextHeight = 1;
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ItemHeight);
    VCL_PUBLISH(Items);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Sorted);
    VCL_PUBLISH(Style);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDrawItem);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMeasureItem);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);
};

// ---- TCustomComboBox ---------------------------------------------------------------
// A field showing the selected item and a button; a click, F4 or Alt+Down drops a list
// of the items down in a popup window of its own, which takes the mouse while open
// (the combo keeps the keys: arrows move in the list, Enter picks, Escape closes) and
// closes on a click outside it. The items live in that list; the CB_ messages reach
// them, and Items goes through the CB_ messages.

VCL_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable);

class TCustomComboBox;

class TComboBoxStrings : public TStrings {
    VCL_CLASS(TComboBoxStrings, TStrings)
public:
    explicit TComboBoxStrings(TCustomComboBox* ComboBox) : FComboBox(ComboBox) {}
    int GetCount() const override;
    std::string Get(int Index) const override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    int Add(const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

private:
    TCustomComboBox* FComboBox;
};

// The drop-down list: a popup list box that draws its items through the combo box.
class TComboDropList : public TCustomListBox {
    VCL_CLASS(TComboDropList, TCustomListBox)
    VN_MESSAGE_MAP(TComboDropList, TCustomListBox)
public:
    explicit TComboDropList(TCustomComboBox* Combo);

protected:
    void CreateParams(TCreateParams& Params) override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MeasureItem(int Index, int& Height) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TCustomComboBox;
    void WMCaptureChanged(TMessage& Message);
    void WMMouseActivate(TMessage& Message);
    TCustomComboBox* FCombo;
    bool FPressedInside = false;
};

class TCustomComboBox : public TCustomControl {
    VCL_CLASS(TCustomComboBox, TCustomControl)
    VN_MESSAGE_MAP(TCustomComboBox, TCustomControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* GetItems() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    int GetItemIndex();
    void SetItemIndex(int Value);   // through CB_SETCURSEL; outside the items selects none
    TComboBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    int GetItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);   // below 1 is ignored
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value < 1 ? 1 : Value; }
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    bool GetDroppedDown() const { return FDropped; }
    void SetDroppedDown(bool Value);
    TComboDropList* GetDropList() const { return FList; }
    // The height follows the item height, whatever is asked for.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    int GetCount() const { return FList->GetCount(); }

    VCL_PUBLIC_PROPERTY(int, ItemIndex, GetItemIndex, SetItemIndex);
    VCL_PUBLIC_PROPERTY(bool, DroppedDown, GetDroppedDown, SetDroppedDown);

protected:
    VCL_PROTECTED_PROPERTY(TStrings*, Items, GetItems, SetItems);
    VCL_PROTECTED_PROPERTY(TComboBoxStyle, Style, GetStyle, SetStyle, vcl::Default(csDropDown));
    VCL_PROTECTED_PROPERTY(int, ItemHeight, GetItemHeight, SetItemHeight, vcl::Default(16));
    VCL_PROTECTED_PROPERTY(int, DropDownCount, GetDropDownCount, SetDropDownCount, vcl::Default(8));
    VCL_PROTECTED_PROPERTY(bool, Sorted, GetSorted, SetSorted, vcl::Default(false));
    // The control's text, to publish: the selected item's.
    VCL_PROTECTED_PROPERTY(TCaption, Text, GetText, SetText);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnChange);
    // The user picked an item; when assigned it takes the place of OnChange for it.
    VCL_PROTECTED_EVENT(TNotifyEvent, OnSelect);
    // Kept from form files: the input method to use (none here).
    VCL_PROTECTED_PROPERTY(std::string, ImeName, FImeName, FImeName, vcl::Default(""));
    VCL_PROTECTED_EVENT(TNotifyEvent, OnDropDown);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnCloseUp);
    VCL_PROTECTED_EVENT(TDrawItemEvent, OnDrawItem);
    VCL_PROTECTED_EVENT(TMeasureItemEvent, OnMeasureItem);

    bool IsOwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    void Paint() override;
    // Draws one item on Canvas (brush and font set for its state): OnDrawItem for the
    // owner-draw styles, else the text. The field passes odComboBoxEdit.
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int Index, int& Height);
    virtual void Change();
    // A pick by the user: OnSelect, else Change.
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    int FieldHeight();
    RECT ButtonRect();

private:
    std::string FImeName;
    friend class TComboBoxStrings;
    friend class TComboDropList;
    void CBAddString(TMessage& Message);
    void CBInsertString(TMessage& Message);
    void CBDeleteString(TMessage& Message);
    void CBResetContent(TMessage& Message);
    void CBGetCount(TMessage& Message);
    void CBGetCurSel(TMessage& Message);
    void CBSetCurSel(TMessage& Message);
    void CBGetLBText(TMessage& Message);
    void CBGetLBTextLen(TMessage& Message);
    void CBFindString(TMessage& Message);
    void CBFindStringExact(TMessage& Message);
    void CBSelectString(TMessage& Message);
    void CBGetItemData(TMessage& Message);
    void CBSetItemData(TMessage& Message);
    void CBGetItemHeight(TMessage& Message);
    void CBSetItemHeight(TMessage& Message);
    void CBShowDropDown(TMessage& Message);
    void CBGetDroppedState(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMCancelMode(TMessage& Message);
    // Text is the selected item's; setting it selects the item of that text, if any.
    void CMTextChanged(TMessage& Message);
    // Draws an item through DrawItem on another DC (the list's off-screen bitmap).
    void PaintItemOn(HDC DC, int Index, TRect Rect, TOwnerDrawState State, TColor Back, TColor Fore);
    // The user picked Index (list, keys, wheel): selected, then Click and Change.
    void SelectByUser(int Index);
    void CloseList(bool Accept);
    void AdjustHeight();

    std::unique_ptr<TComboBoxStrings> FItems;
    TComboDropList* FList = nullptr;   // owned
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    bool FSorted = false;
    bool FDropped = false;
    bool FClosing = false;
    bool FSettingText = false;
    std::string FSearch;
    std::uint64_t FSearchTime = 0;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}

    VCL_PUBLISH(Style);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DropDownCount);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ItemHeight);
    VCL_PUBLISH(Items);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Sorted);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Text);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(OnSelect);
    VCL_PUBLISH(ImeName);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnDrawItem);
    VCL_PUBLISH(OnDropDown);
    VCL_PUBLISH(OnCloseUp);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMeasureItem);
    VCL_PUBLISH(OnStartDrag);
};

}  // namespace vcl

#pragma pop_macro("KeyPress")
