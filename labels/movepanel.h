// TvMovePanel: a panel the user drags to a new place with the left button, seeing a
// focus-rectangle outline on the screen while dragging. After each drop OnBeforeUpdate
// may correct the new bounds, the panel is held inside its parent, and it sticks to a
// side of the parent by moving there or by taking the matching alignment.
#pragma once

#include <functional>

#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/user/outline.h"

VCL_ENUM(TvStickType, stNone, stleft, stTop, stRight, stBottom, stBoth);

// Sender, then the new Left, Top, Width and Height, which the handler may change.
using TUpdateEvent = std::function<void(vcl::TObject* Sender, int& X, int& Y, int& W, int& H)>;

class TvMovePanel : public vcl::TCustomPanel {
    VCL_CLASS(TvMovePanel, vcl::TCustomPanel)
    VN_MESSAGE_MAP(TvMovePanel, vcl::TCustomPanel)
public:
    explicit TvMovePanel(vcl::TComponent* AOwner);
    ~TvMovePanel() override;

    TvStickType GetStickWhere() const { return FStickWhere; }
    void SetStickWhere(TvStickType Value);
    bool GetStickOldStyle() const { return FStickOldStyle; }
    void SetStickOldStyle(bool Value);
    // A left-button drag is in progress.
    bool GetDragging() const { return FDragging; }
    // The outline shown while dragging (screen coordinates).
    const user::ScreenOutline& Outline() const { return FOutline; }

    VCL_PROPERTY(TvStickType, StickWhere, GetStickWhere, SetStickWhere, vcl::Default(stNone));
    VCL_PROPERTY(bool, StickOldStyle, GetStickOldStyle, SetStickOldStyle, vcl::Default(true));
    VCL_EVENT(TUpdateEvent, OnBeforeUpdate);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(BevelInner);
    VCL_PUBLISH(BevelOuter);
    VCL_PUBLISH(BevelWidth);
    VCL_PUBLISH(BorderWidth);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(Locked);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(TabStop);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnResize);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);

protected:
    void Loaded() override;
    // Applies OnBeforeUpdate to the bounds and holds the panel inside its parent.
    virtual void DoUpdate();
    // Sticks to the side StickWhere names, by moving or by alignment.
    virtual void DoStick();

private:
    void WMLButtonDown(vcl::TMessage& Message);
    void WMMouseMove(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void WMCancelMode(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMTextChanged(vcl::TMessage& Message);
    // The outline: the bounds shifted by the pointer's way since the press, on the screen.
    RECT OutlineRect() const;
    // Ends a drag without moving: the outline goes, the capture is given back.
    void AbandonDrag();

    TvStickType FStickWhere = stNone;
    bool FStickOldStyle = true;
    bool FDragging = false;
    bool FReleasing = false;   // inside the release, which gives the capture back itself
    POINT FPress{};
    POINT FCurrent{};
    user::ScreenOutline FOutline;
};
