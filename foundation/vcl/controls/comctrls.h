// TTabControl: a row of tabs over a framed area that holds controls. One tab is
// selected; a click on a tab, the arrow keys while the control has the focus, and
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp from any control inside it
// select another (wrapping round), asking OnChanging first and telling OnChange after.
//
// TPageControl: the same strip over a stack of TTabSheet pages, one shown at a time.
// A sheet whose TabVisible is false has no tab but can still be the active page; with
// every tab hidden there is no strip and the pages fill the control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/util/strings.h"

namespace vcl {

class TBitmap;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TCustomTabControl : public TCustomControl {
    VCL_CLASS(TCustomTabControl, TCustomControl)
    VN_MESSAGE_MAP(TCustomTabControl, TCustomControl)
public:
    explicit TCustomTabControl(TComponent* AOwner);
    ~TCustomTabControl() override;

    TStrings* GetTabs() const { return FTabs.get(); }
    void SetTabs(TStrings* Value) { FTabs->Assign(Value); }
    int GetTabIndex() const { return FTabIndex; }
    // -1 selects none; other values outside the tabs are ignored. No events: the
    // program's own choice.
    void SetTabIndex(int Value);

    // The tab under a client point, or -1.
    int IndexOfTabAt(int X, int Y);
    // The rectangle of a tab in client coordinates (the selected one drawn larger).
    RECT TabRect(int Index);
    // Selects the next (or previous) tab, wrapping, through OnChanging and OnChange;
    // false when there is no other tab or OnChanging refused.
    bool SelectNextTab(bool GoForward);

protected:
    VCL_PROTECTED_PROPERTY(TStrings*, Tabs, GetTabs, SetTabs);
    VCL_PROTECTED_PROPERTY(int, TabIndex, GetTabIndex, SetTabIndex, vcl::Default(-1));
    VCL_PROTECTED_EVENT(TTabChangingEvent, OnChanging);
    VCL_PROTECTED_EVENT(TNotifyEvent, OnChange);

    void Paint() override;
    void AlignControls(TControl* AControl, RECT& Rect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // Selects Index on the user's behalf: CanChange may refuse, Change follows.
    bool ChangeTo(int Index);
    // OnChanging's answer.
    virtual bool CanChange();
    // After the user selected another tab: OnChange.
    virtual void Change();
    int TabHeight();

private:
    void WMGetDlgCode(TMessage& Message);
    void CMChildKey(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void TabsChanged();

    std::unique_ptr<TStringList> FTabs;
    int FTabIndex = -1;
    std::vector<RECT> FRects;   // the tabs' rectangles, unselected, at the last layout
    std::unique_ptr<TBitmap> FBuffer;
};

class TTabControl : public TCustomTabControl {
    VCL_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

    VCL_PUBLISH(Tabs);
    VCL_PUBLISH(TabIndex);
    VCL_PUBLISH(OnChanging);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
};

class TPageControl;

// A page of a page control: a container whose bounds the page control sets. Its parent
// is its page control (in form files too: sheets are children of the page control).
class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)
    VN_MESSAGE_MAP(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* GetPageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    void SetParent(TWinControl* AParent) override;
    bool GetTabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    // The place among the page control's pages; -1 outside one. Moving keeps the rest
    // in order.
    int GetPageIndex() const;
    void SetPageIndex(int Value);
    // The index of its tab among the shown tabs, or -1 when it shows none.
    int GetTabIndex() const;

    VCL_PUBLIC_PROPERTY(TPageControl*, PageControl, GetPageControl, SetPageControl);
    VCL_PUBLISH(Caption);
    VCL_PROPERTY(int, PageIndex, GetPageIndex, SetPageIndex, vcl::NotStored());
    VCL_PROPERTY(bool, TabVisible, GetTabVisible, SetTabVisible, vcl::Default(true));
    VCL_PUBLISH(Left, vcl::NotStored());
    VCL_PUBLISH(Top, vcl::NotStored());
    VCL_PUBLISH(Width, vcl::NotStored());
    VCL_PUBLISH(Height, vcl::NotStored());
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);

private:
    void CMTextChanged(TMessage& Message);
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    friend class TPageControl;
};

class TPageControl : public TCustomTabControl {
    VCL_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int GetPageCount() const { return int(FPages.size()); }
    TTabSheet* GetPage(int Index) const;
    TTabSheet* GetActivePage() const { return FActivePage; }
    // Shows the page (one of this control's, or nullptr for none). The program's own
    // choice: no events.
    void SetActivePage(TTabSheet* Value);
    int GetActivePageIndex() const;
    void SetActivePageIndex(int Value);
    // The page after (or before) Current, wrapping; only pages with a shown tab when
    // TabsOnly. nullptr when there is none.
    TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward, bool TabsOnly) const;
    // Form files: the pages in page order, then any other child.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    VCL_READONLY(int, PageCount, GetPageCount);
    VCL_INDEXED_READONLY(TTabSheet*, Pages, GetPage);
    VCL_PUBLIC_PROPERTY(int, ActivePageIndex, GetActivePageIndex, SetActivePageIndex);
    VCL_PROPERTY(TTabSheet*, ActivePage, GetActivePage, SetActivePage);
    VCL_PUBLISH(OnChanging);
    VCL_PUBLISH(OnChange);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);

protected:
    void Paint() override;
    void AlignControls(TControl* AControl, RECT& Rect) override;
    void Change() override;

private:
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int Index);
    // Shows Page and hides the one shown before; the focus moves along when it was
    // on the old page.
    void ChangeActivePage(TTabSheet* Page);
    // The tabs again from the pages' captions and TabVisible.
    void UpdateTabs();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    friend class TTabSheet;
};

}  // namespace vcl
