// TTabControl: a row of tabs over a framed area that holds controls. One tab is
// selected; a click on a tab, the arrow keys while the control has the focus, and
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp from any control inside it
// select another (wrapping round), asking OnChanging first and telling OnChange after.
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
    // Selects Index on the user's behalf: OnChanging may refuse.
    bool ChangeTo(int Index);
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

}  // namespace vcl
