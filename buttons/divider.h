// TvDivider, a two-pixel engraved or embossed line, and TvFrame, a bevelled frame
// without a window that lets the mouse through to the controls below unless asked.
#pragma once

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/stdctrls.h"

// Declares two windowless controls whose appearance properties read a private field and write
// through a setter that stores the value and asks for a repaint. Both draw in an overridden Paint
// and raise OnPaint afterwards for additions. The divider holds its size at two pixels or more,
// while the frame keeps its mouse behaviour in the inherited Enabled instead of a field of its
// own. Declared defaults, field initialisers and constructors have to agree.
VCL_ENUM(doType, doHorz, doVert);

// The two lines run along the top edge or the left edge, according to Orientation; the rest of the
// area shows the parent.
class TvDivider : public vcl::TGraphicControl {
    VCL_CLASS(TvDivider, vcl::TGraphicControl)
public:
    explicit TvDivider(vcl::TComponent* AOwner);
    ~TvDivider() override;

    // Never thinner than 2 pixels either way.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    doType GetOrientation() const { return FOrientation; }
    void SetOrientation(doType Value);
    bool GetRaised() const { return FRaised; }
    void SetRaised(bool Value);

    VCL_PROPERTY(doType, Orientation, GetOrientation, SetOrientation, vcl::Default(doHorz));
    VCL_PROPERTY(bool, Raised, GetRaised, SetRaised, vcl::Default(false));
    // Matches the 50 by 50 set in the constructor. A default only decides whether a value is
    // written to the form; it doesn't set one.
    VCL_PUBLISH(Width, vcl::Default(50));
    VCL_PUBLISH(Height, vcl::Default(50));
    VCL_PUBLISH(Align);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Visible);

protected:
    void Paint() override;

private:
    doType FOrientation = doHorz;
    bool FRaised = false;
};

// Nests an outer bevel, a border and an inner bevel; both bevels share BevelWidth.
class TvFrame : public vcl::TGraphicControl {
    VCL_CLASS(TvFrame, vcl::TGraphicControl)
public:
    explicit TvFrame(vcl::TComponent* AOwner);
    ~TvFrame() override;

    vcl::TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(vcl::TBevelCut Value);
    vcl::TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(vcl::TBevelCut Value);
    vcl::TBevelWidth GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(vcl::TBevelWidth Value);
    vcl::TBorderWidth GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(vcl::TBorderWidth Value);
    bool GetFilled() const { return FFilled; }
    void SetFilled(bool Value);
    // The mouse passes on while the frame is disabled.
    bool GetPassMouseOn() const { return !Enabled; }
    // Writes Enabled itself, so a change to Enabled elsewhere also changes PassMouseOn.
    void SetPassMouseOn(bool Value) { Enabled = !Value; }

    VCL_PROPERTY(vcl::TBevelCut, BevelOuter, GetBevelOuter, SetBevelOuter,
                 vcl::Default(vcl::bvRaised));
    VCL_PROPERTY(vcl::TBevelCut, BevelInner, GetBevelInner, SetBevelInner,
                 vcl::Default(vcl::bvNone));
    // Widths up to the largest int are accepted, and Paint limits how many lines it draws. A bevel
    // is turned off with bvNone, not with width 0.
    VCL_PROPERTY(int, BevelWidth, GetBevelWidth, SetBevelWidth, vcl::Default(1),
                 vcl::Range(1, 2147483647));
    VCL_PROPERTY(int, BorderWidth, GetBorderWidth, SetBorderWidth, vcl::Default(0),
                 vcl::Range(0, 2147483647));
    VCL_PROPERTY(bool, Filled, GetFilled, SetFilled, vcl::Default(false));
    // The default is true because the constructor disables the frame.
    VCL_PROPERTY(bool, PassMouseOn, GetPassMouseOn, SetPassMouseOn, vcl::Default(true));
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Width, vcl::Default(50));
    VCL_PUBLISH(Height, vcl::Default(50));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(ParentColor);

protected:
    void Paint() override;

private:
    vcl::TBevelCut FBevelOuter = vcl::bvRaised;
    vcl::TBevelCut FBevelInner = vcl::bvNone;
    vcl::TBevelWidth FBevelWidth = 1;
    vcl::TBorderWidth FBorderWidth = 0;
    // While false, the interior keeps the parent's picture.
    bool FFilled = false;
};
