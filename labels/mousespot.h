// TvMouseSpot: an invisible rectangular hot spot over a picture. It paints nothing of
// its own at run time and reports entry, exit, clicks and moves over its area.
#pragma once

#include "foundation/vcl/controls/stdctrls.h"

class TvMouseSpot : public vcl::TCustomLabel {
    VCL_CLASS(TvMouseSpot, vcl::TCustomLabel)
    VN_MESSAGE_MAP(TvMouseSpot, vcl::TCustomLabel)
public:
    explicit TvMouseSpot(vcl::TComponent* AOwner);

    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_EVENT(vcl::TNotifyEvent, OnParentPaint);
    VCL_PUBLISH(Height, vcl::Default(20));
    VCL_PUBLISH(Width, vcl::Default(20));
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);

protected:
    void Paint() override;

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
};
