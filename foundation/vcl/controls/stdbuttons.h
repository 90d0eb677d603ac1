// The standard buttons: TButton (a push button with the dialog protocol: default and
// cancel buttons, Enter, Esc, space, accelerators and the form's modal result),
// TCheckBox (checked, unchecked and, with AllowGrayed, grayed) and TRadioButton
// (checking one unchecks the other radio buttons of its parent). All draw the classic
// 3D look themselves into an off-screen bitmap.
#pragma once

#include <memory>
#include <string>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/forms.h"

namespace vcl {

class TButton : public TCustomControl {
    VCL_CLASS(TButton, TCustomControl)
    VN_MESSAGE_MAP(TButton, TCustomControl)
public:
    explicit TButton(TComponent* AOwner);
    ~TButton() override;

    // Sets the parent form's ModalResult, then OnClick.
    void Click() override;

    bool GetDefault() const { return FDefault; }
    void SetDefault(bool Value);
    // The button Enter clicks: the focused button, else a Default one.
    bool IsActive() const { return FActive; }
    bool IsPressed() const { return FPressed; }

    VCL_PROPERTY(bool, Cancel, FCancel, FCancel, vcl::Default(false));
    VCL_PROPERTY(bool, Default, GetDefault, SetDefault, vcl::Default(false));
    VCL_PROPERTY(TModalResult, ModalResult, FModalResult, FModalResult, vcl::Default(0));
    VCL_PUBLISH(Width, vcl::Default(75));
    VCL_PUBLISH(Height, vcl::Default(25));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnEnter);
    VCL_PUBLISH(OnExit);
    VCL_PUBLISH(OnKeyDown);
    VCL_PUBLISH(OnKeyPress);
    VCL_PUBLISH(OnKeyUp);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void WMEraseBkgnd(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMFocusChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void WMCaptureChanged(TMessage& Message);
    void WMLButtonUp(TMessage& Message);

    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = 0;
    bool FActive = false;
    bool FPressed = false;    // drawn pushed in
    bool FTracking = false;   // the left button went down on it and is still down
    bool FSpaceDown = false;  // space went down on it and is still down
    bool FReleasing = false;
};

}  // namespace vcl
