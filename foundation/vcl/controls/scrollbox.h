// TScrollBox: a windowed container whose children may extend beyond its client area.
// Scroll bars appear when they do (AutoScroll: the range follows the children, plus the
// bar's Margin; otherwise the bar's Range), and scrolling moves the children: the bars,
// the wheel, and the keys while it has the focus (arrows by Increment, Page Up/Down by a
// page, Home/End to the top and bottom; with Ctrl, Page Up/Down and Home/End go
// sideways).
// Positions read from a form file are the scrolled ones; the children are stored where
// they stand.
#pragma once

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"

namespace vcl {

class TScrollBox : public TCustomControl {
    VCL_CLASS(TScrollBox, TCustomControl)
    VN_MESSAGE_MAP(TScrollBox, TCustomControl)
public:
    explicit TScrollBox(TComponent* AOwner);
    ~TScrollBox() override;

    TControlScrollBar* GetHorzScrollBar() const { return const_cast<TControlScrollBar*>(&FHorzScrollBar); }
    void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar.Assign(Value); }
    TControlScrollBar* GetVertScrollBar() const { return const_cast<TControlScrollBar*>(&FVertScrollBar); }
    void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar.Assign(Value); }
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool GetAutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);

    // Moves every child by (DeltaX, DeltaY) pixels; the bars' positions do not change.
    void ScrollBy(int DeltaX, int DeltaY);
    // Scrolls as little as needed to show AControl, a child, whole (its top-left corner
    // when it is larger than the client area).
    void ScrollInView(TControl* AControl);
    // Recomputes the ranges now, and with a window the bars and the positions (before
    // the window exists, the positions wait as they were given).
    void UpdateScrollBars();

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Anchors);
    VCL_PROPERTY(bool, AutoScroll, GetAutoScroll, SetAutoScroll, vcl::Default(true));
    VCL_PROPERTY(TBorderStyle, BorderStyle, GetBorderStyle, SetBorderStyle, vcl::Default(bsSingle));
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PROPERTY(TControlScrollBar*, HorzScrollBar, GetHorzScrollBar, SetHorzScrollBar);
    VCL_PUBLISH(Padding);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop);
    VCL_PROPERTY(TControlScrollBar*, VertScrollBar, GetVertScrollBar, SetVertScrollBar);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseWheel);
    VCL_PUBLISH(OnMouseWheelDown);
    VCL_PUBLISH(OnMouseWheelUp);
    VCL_PUBLISH(OnResize);
    VCL_PUBLISH(OnStartDrag);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void AlignControls(TControl* AControl, RECT& Rect) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    void WMHScroll(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void WMMouseWheel(TMessage& Message);
    void WMGetDlgCode(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);

    TControlScrollBar& Bar(int Which) { return Which == SB_HORZ ? FHorzScrollBar : FVertScrollBar; }
    // Scrolls one bar to Pos (clamped to its range).
    void ScrollTo(int Which, long long Pos);
    void Scroll(int Which, UINT Code);
    void BarChanged();

    TControlScrollBar FHorzScrollBar;
    TControlScrollBar FVertScrollBar;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAutoScroll = true;
    int FApplied[2] = {0, 0};   // the offset the children stand at, per bar
    bool FScrolling = false;
    bool FUpdating = false;
};

}  // namespace vcl
