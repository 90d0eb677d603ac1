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
    bool GetWordWrap() const { return FWordWrap; }
    // Breaks the caption into lines at word boundaries, centred as a block.
    void SetWordWrap(bool Value);

    VCL_PROPERTY(bool, Cancel, FCancel, FCancel, vcl::Default(false));
    VCL_PROPERTY(bool, Default, GetDefault, SetDefault, vcl::Default(false));
    VCL_PROPERTY(TModalResult, ModalResult, FModalResult, FModalResult, vcl::Default(0));
    VCL_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(false));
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
    bool FWordWrap = false;
    TModalResult FModalResult = 0;
    bool FActive = false;
    bool FPressed = false; // drawn pushed in
    bool FTracking = false; // the left button went down on it and is still down
    bool FSpaceDown = false; // space went down on it and is still down
    bool FReleasing = false;
};

VCL_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed);

// What check boxes and radio buttons share: a 13 x 13 mark beside the caption (left
// of it with taRightJustify, right of it with taLeftJustify), the focus rectangle
// round the caption, a press with the mouse or space that acts on release inside,
// and the caption's accelerator.
class TButtonControl : public TCustomControl {
    VCL_CLASS(TButtonControl, TCustomControl)
    VN_MESSAGE_MAP(TButtonControl, TCustomControl)
public:
    explicit TButtonControl(TComponent* AOwner);

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool IsPressed() const { return FPressed; }
    // The mark's rectangle in client coordinates.
    TRect MarkRect();

protected:
    VCL_PROTECTED_PROPERTY(
        TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(taRightJustify));

    // The user's action: the mouse released inside, space released, the accelerator.
    virtual void UserToggle() = 0;
    // Draws the 13 x 13 mark with its top-left corner at (X, Y).
    virtual void DrawMark(TCanvas* c, int X, int Y) = 0;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TAlignment FAlignment = taRightJustify;
    bool FPressed = false; // the mark is drawn pushed (grey inside)

private:
    void WMEraseBkgnd(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    void WMKeyDown(TMessage& Message);
    void WMKeyUp(TMessage& Message);
    void WMCaptureChanged(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMFocusChanged(TMessage& Message);
    void CMRepaint(TMessage& Message);

    bool FTracking = false;
    bool FSpaceDown = false;
    bool FReleasing = false;
};

// Checked, unchecked or grayed. A click (or space) steps unchecked, checked and, with
// AllowGrayed, grayed. Every change of State outside loading, the user's or the
// program's, fires OnClick.
class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState GetState() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool GetChecked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    bool GetAllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    void Toggle();

protected:
    VCL_PROTECTED_PROPERTY(bool, AllowGrayed, GetAllowGrayed, SetAllowGrayed, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(bool, Checked, GetChecked, SetChecked, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TCheckBoxState, State, GetState, SetState, vcl::Default(cbUnchecked));

    void UserToggle() override { Toggle(); }
    void DrawMark(TCanvas* c, int X, int Y) override;

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    explicit TCheckBox(TComponent* AOwner)
        : TCustomCheckBox(AOwner)
    {
    }

    VCL_PUBLISH(Width, vcl::Default(97));
    VCL_PUBLISH(Height, vcl::Default(17));
    VCL_PUBLISH(TabStop, vcl::Default(true));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(AllowGrayed);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Checked);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(State);
    VCL_PUBLISH(TabOrder);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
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
    VCL_PUBLISH(OnStartDrag);
};

// One of a group: the radio buttons with the same parent. Checking one unchecks the
// others; only the one checked fires OnClick. A checked radio button is the group's
// tab stop (TabStop follows Checked), and the arrow keys move the focus and the check
// to the group's next or previous button, wrapping round.
class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
    VN_MESSAGE_MAP(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value);

    VCL_PROPERTY(bool, Checked, GetChecked, SetChecked, vcl::Default(false));
    VCL_PUBLISH(Width, vcl::Default(113));
    VCL_PUBLISH(Height, vcl::Default(17));
    VCL_PUBLISH(TabStop, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Color);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(TabOrder);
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
    VCL_PUBLISH(OnStartDrag);

protected:
    void UserToggle() override;
    void DrawMark(TCanvas* c, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    void WMGetDlgCode(TMessage& Message);

    bool FChecked = false;
};

} // namespace vcl
