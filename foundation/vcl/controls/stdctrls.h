// Panels and labels: TCustomPanel/TPanel (bevels, border, caption) and
// TCustomLabel/TLabel (auto size, word wrap, alignment, layout, accelerators).
#pragma once

#include "foundation/vcl/controls/controls.h"

namespace vcl {

// Every value but bvNone takes BevelWidth pixels on each side, bvSpace included.
VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace);
using TBevelWidth = int;   // 1 .. MaxInt
// Vertical place of the text in a label. The two values other than tlTop make Paint measure the
// text before drawing it.
VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom);
VCL_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter);

// A windowed container that paints raised or lowered bevels, a border of its own
// colour and a caption centred vertically. Children are aligned inside the bevels.
class TCustomPanel : public TCustomControl {
    VCL_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment GetAlignment() const { return FAlignment; }
    // Moves the caption only; the area given to children does not depend on it, so they are not
    // realigned.
    void SetAlignment(TAlignment Value);
    TBevelCut GetBevelInner() const { return FBevelInner; }
    // The inner bevel is drawn inside the border, the outer one outside it. Changing either
    // realigns the children.
    void SetBevelInner(TBevelCut Value);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelWidth GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth Value);   // below 1 becomes 1
    TBorderWidth GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth Value);   // below 0 becomes 0
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);   // bsSingle: a window border (recreates)
    bool GetLocked() const { return FLocked; }
    // Stores the value only, with no repaint or realignment; SetFullRepaint does the same.
    void SetLocked(bool Value) { FLocked = Value; }
    bool GetFullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { FFullRepaint = Value; }
    bool GetShowCaption() const { return FShowCaption; }
    // Repaints without realigning, since the caption is drawn behind the children and takes no
    // room from them.
    void SetShowCaption(bool Value)
    {
        if (Value == FShowCaption)
            return;
        FShowCaption = Value;
        Invalidate();
    }

protected:
    // Turns BorderStyle and Ctl3D into window style bits. It runs when a window is created, so a
    // later change to what it reads needs a new window to show.
    void CreateParams(TCreateParams& Params) override;
    // Narrows Rect by the border and bevels, then lets the base class place the children in what
    // is left.
    void AlignControls(TControl* AControl, RECT& Rect) override;
    // Paints the whole client area, edges, background and caption, which is what the csOpaque
    // style set in the constructor promises.
    void Paint() override;

    // The defaults in this list repeat the field initialisers below. Keep each pair equal: a form
    // file can leave out a property that has its default value, and the control then keeps what
    // its initialiser gave it.
    VCL_PROTECTED_PROPERTY(TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(taCenter));
    VCL_PROTECTED_PROPERTY(TBevelCut, BevelInner, GetBevelInner, SetBevelInner, vcl::Default(bvNone));
    VCL_PROTECTED_PROPERTY(TBevelCut, BevelOuter, GetBevelOuter, SetBevelOuter, vcl::Default(bvRaised));
    VCL_PROTECTED_PROPERTY(int, BevelWidth, GetBevelWidth, SetBevelWidth, vcl::Default(1));
    VCL_PROTECTED_PROPERTY(int, BorderWidth, GetBorderWidth, SetBorderWidth, vcl::Default(0));
    VCL_PROTECTED_PROPERTY(TBorderStyle, BorderStyle, GetBorderStyle, SetBorderStyle, vcl::Default(bsNone));
    VCL_PROTECTED_PROPERTY(bool, FullRepaint, GetFullRepaint, SetFullRepaint, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, Locked, GetLocked, SetLocked, vcl::Default(false));
    // Kept from form files.
    VCL_PROTECTED_PROPERTY(bool, ParentBackground, FParentBackground, FParentBackground,
                           vcl::Default(true));
    VCL_PROTECTED_PROPERTY(bool, ShowCaption, GetShowCaption, SetShowCaption, vcl::Default(true));
    // Reads and writes the field directly, so setting it has no side effect; the same holds for
    // the other properties here that name a field twice.
    VCL_PROTECTED_PROPERTY(bool, AutoSize, FAutoSize, FAutoSize, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TVerticalAlignment, VerticalAlignment, FVerticalAlignment,
                           FVerticalAlignment, vcl::Default(taVerticalCenter));

    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    // One width serves both bevels: at 2, with both on, they take 4 pixels on each side.
    TBevelWidth FBevelWidth = 1;
    // Thickness of the plain ring in the panel's colour between the two bevels; 0 puts the bevels
    // next to each other.
    TBorderWidth FBorderWidth = 0;
    // The window border lies outside the client area, so AlignControls does not count it.
    TBorderStyle FBorderStyle = bsNone;
    bool FLocked = false;
    bool FFullRepaint = true;
    bool FParentBackground = true;
    bool FShowCaption = true;
    bool FAutoSize = false;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
};

// Adds no behaviour of its own: it publishes properties and events that its base classes keep
// protected. Changes to painting or layout belong in TCustomPanel.
class TPanel : public TCustomPanel {
    VCL_CLASS(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(BevelInner);
    VCL_PUBLISH(BevelOuter);
    VCL_PUBLISH(BevelWidth);
    VCL_PUBLISH(BorderWidth);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(FullRepaint);
    VCL_PUBLISH(Caption);
    // This default must match the colour that the TCustomPanel constructor sets.
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Ctl3D);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(Locked);
    // False because the constructor gives the panel a colour of its own instead of taking the
    // parent's.
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentCtl3D);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    // A panel has a window, so it can take part in the tab order; TLabel below has no such
    // entries.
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
    VCL_PUBLISH(OnStartDrag);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(DoubleBuffered);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(Padding);
    VCL_PUBLISH(ParentBackground);
    VCL_PUBLISH(ParentDoubleBuffered);
    VCL_PUBLISH(ShowCaption);
    VCL_PUBLISH(AutoSize);
    VCL_PUBLISH(BevelKind);
    VCL_PUBLISH(DragKind);
    VCL_PUBLISH(StyleElements);
    VCL_PUBLISH(VerticalAlignment);
};

// A graphic control showing its caption. AutoSize fits the bounds to the text
// (keeping the right edge for right-justified labels); FocusControl receives the focus
// when the caption's accelerator is typed.
class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel, TGraphicControl)
    VN_MESSAGE_MAP(TCustomLabel, TGraphicControl)
public:
    // Starts at 65 by 17 and opaque. With AutoSize on by default, the first caption set outside
    // form loading already resizes the label.
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* GetFocusControl() const { return FFocusControl; }
    // The label does not own the control. It asks to be told when the control is freed, and
    // Notification then clears the pointer.
    void SetFocusControl(TWinControl* Value);
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool GetShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // There is no field for this: transparency is the absence of csOpaque in ControlStyle, so code
    // that changes that style also changes this property.
    bool GetTransparent() const { return !ControlStyle.Contains(csOpaque); }
    void SetTransparent(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    // Changes the measured size as well as the look, so it refits the bounds and repaints.
    void SetWordWrap(bool Value);

protected:
    // Draws the label's text (GetLabelText) with DrawText flags into Rect; with
    // DT_CALCRECT only measures. Disabled labels draw embossed.
    virtual void DoDrawText(RECT& Rect, UINT Flags);
    // Override this to show something other than the caption; measuring and drawing both follow.
    // The accelerator test still reads the caption itself.
    virtual std::string GetLabelText();
    // Fits the bounds to the text; does nothing while the form is loading or when AutoSize is off.
    // It keeps the top edge, and also the left edge unless the label is right-justified.
    virtual void AdjustBounds();
    void Paint() override;
    // Does the sizing that was held back during loading, once all the properties have their
    // values.
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // The handlers are reached through the message map in the source file; a new one needs an
    // entry there as well as a declaration here.
    void CMTextChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    // Moves the focus to FocusControl when the typed character is the caption's accelerator. It
    // needs an enabled label, ShowAccelChar on and a control that can take the focus.
    void CMDialogChar(TMessage& Message);

    VCL_PROTECTED_PROPERTY(TAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(taLeftJustify));
    VCL_PROTECTED_PROPERTY(bool, AutoSize, GetAutoSize, SetAutoSize, vcl::Default(true));
    VCL_PROTECTED_PROPERTY(TWinControl*, FocusControl, GetFocusControl, SetFocusControl);
    VCL_PROTECTED_PROPERTY(bool, ShowAccelChar, GetShowAccelChar, SetShowAccelChar, vcl::Default(true));
    // With no field behind it, this default agrees with the csOpaque style that the constructor
    // adds.
    VCL_PROTECTED_PROPERTY(bool, Transparent, GetTransparent, SetTransparent, vcl::Default(false));
    VCL_PROTECTED_PROPERTY(TTextLayout, Layout, GetLayout, SetLayout, vcl::Default(tlTop));
    VCL_PROTECTED_PROPERTY(bool, WordWrap, GetWordWrap, SetWordWrap, vcl::Default(false));

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    // Not owned. While it is set, this label is registered with the control for the notice of its
    // removal.
    TWinControl* FFocusControl = nullptr;
    TTextLayout FLayout = tlTop;
    // When false, "&" is drawn as an ordinary character and accelerators are ignored.
    bool FShowAccelChar = true;
    // When true, lines break at the label's present width, so an automatic fit mainly changes the
    // height.
    bool FWordWrap = false;
};

// Like TPanel, only publishes what its base classes provide. A label has no window and cannot hold
// the focus, which is why it publishes FocusControl but no TabOrder or TabStop.
class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(AutoSize);
    VCL_PUBLISH(Caption);
    // Color and ParentColor carry no default of their own here, unlike in TPanel, because the
    // label's constructor sets no colour.
    VCL_PUBLISH(Color);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(FocusControl);
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowAccelChar);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Transparent);
    VCL_PUBLISH(Layout);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(WordWrap);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnStartDrag);
    VCL_PUBLISH(AlignWithMargins);
    VCL_PUBLISH(Anchors);
    VCL_PUBLISH(Constraints);
    VCL_PUBLISH(Margins);
    VCL_PUBLISH(DragKind);
    VCL_PUBLISH(StyleElements);
};

}  // namespace vcl
