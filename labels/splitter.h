// Splitters: a container panel divided into two panes by a bar the user drags.
// TvVerSplit has a vertical bar (left and right panes), TvHorSplit a horizontal one (top
// and bottom). The bar is a TvSplit child the splitter creates, owns and places; while
// it is dragged a focus-rectangle outline shows on the screen. When the split moves,
// the splitter's child controls can move with it.
#pragma once

#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/winapi/user/outline.h"

class TvVerSplit;

// The bar of a splitter.
class TvSplit : public vcl::TPanel {
    VCL_CLASS(TvSplit, vcl::TPanel)
    VN_MESSAGE_MAP(TvSplit, vcl::TPanel)
public:
    explicit TvSplit(vcl::TComponent* AOwner);
    ~TvSplit() override;

    bool GetVertical() const { return FVertical; }
    void SetVertical(bool Value) { FVertical = Value; }
    bool GetDragging() const { return FDragging; }
    const user::ScreenOutline& Outline() const { return FOutline; }

protected:
    void Paint() override;

private:
    void WMLButtonDown(vcl::TMessage& Message);
    void WMMouseMove(vcl::TMessage& Message);
    void WMLButtonUp(vcl::TMessage& Message);
    void WMCaptureChanged(vcl::TMessage& Message);
    void WMCancelMode(vcl::TMessage& Message);
    TvVerSplit* Splitter() const;
    RECT OutlineRect() const;
    void AbandonDrag();

    bool FVertical = true;
    bool FDragging = false;
    bool FReleasing = false;
    int FPressLeft = 0;
    int FPressTop = 0;
    POINT FPress{};
    POINT FCurrent{};
    user::ScreenOutline FOutline;
};

class TvVerSplit : public vcl::TCustomPanel {
    VCL_CLASS(TvVerSplit, vcl::TCustomPanel)
    VN_MESSAGE_MAP(TvVerSplit, vcl::TCustomPanel)
public:
    explicit TvVerSplit(vcl::TComponent* AOwner);
    ~TvVerSplit() override;

    // Places Control over the left (top) pane or the right (bottom) pane.
    void SetLeftTop(vcl::TControl* Control);
    void SetRightBottom(vcl::TControl* Control);
    void GoMaximum();
    void GoMinimum();
    void GoMedium();

    TvSplit* Bar() const { return FBar; }
    bool Vertical() const { return FBar->GetVertical(); }

    int GetWhereSplit() const { return FWhereSplit; }
    void SetWhereSplit(int Value);
    vcl::TBorderStyle GetSplitterStyle() const { return FBar->GetBorderStyle(); }
    void SetSplitterStyle(vcl::TBorderStyle Value);
    int GetSplitterWidth() const;
    void SetSplitterWidth(int Value);
    vcl::TBevelCut GetSplitterInner() const { return FBar->GetBevelInner(); }
    void SetSplitterInner(vcl::TBevelCut Value);
    vcl::TBevelCut GetSplitterOuter() const { return FBar->GetBevelOuter(); }
    void SetSplitterOuter(vcl::TBevelCut Value);
    bool GetNewLook() const { return FNewLook; }
    void SetNewLook(bool Value);
    // A splitter is at least 10 pixels wide and high.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    VCL_PUBLISH(Width, vcl::Default(200));
    VCL_PUBLISH(Height, vcl::Default(200));
    VCL_PROPERTY(bool, PassMouseOn, FPassMouseOn, FPassMouseOn, vcl::Default(false));
    VCL_PROPERTY(bool, MoveOnChangeLeft, FMoveOnChangeLeft, FMoveOnChangeLeft, vcl::Default(true));
    VCL_PROPERTY(bool, MoveOnChangeRight, FMoveOnChangeRight, FMoveOnChangeRight,
                 vcl::Default(true));
    VCL_PROPERTY(vcl::TBorderStyle, SplitterStyle, GetSplitterStyle, SetSplitterStyle,
                 vcl::Default(vcl::bsSingle));
    VCL_PROPERTY(int, SplitterWidth, GetSplitterWidth, SetSplitterWidth, vcl::Default(6));
    VCL_PROPERTY(vcl::TBevelCut, SplitterInner, GetSplitterInner, SetSplitterInner);
    VCL_PROPERTY(vcl::TBevelCut, SplitterOuter, GetSplitterOuter, SetSplitterOuter);
    VCL_PROPERTY(int, WhereSplit, GetWhereSplit, SetWhereSplit, vcl::Default(0));
    VCL_PROPERTY(bool, NewLook, GetNewLook, SetNewLook, vcl::Default(false));
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Alignment);
    VCL_PUBLISH(BorderStyle);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Caption);
    VCL_PUBLISH(Color, vcl::Default(TColor(clBtnFace)));
    VCL_PUBLISH(Font);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_EVENT(vcl::TNotifyEvent, OnSplitChange);
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeShow);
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

protected:
    void Loaded() override;
    void Paint() override;
    virtual void DoSplitChange();
    // The bar's length follows the splitter.
    virtual void DoSize();

    TvSplit* FBar = nullptr;

private:
    void WMSize(vcl::TMessage& Message);
    void WMLButtonDown(vcl::TMessage& Message);
    void CMTextChanged(vcl::TMessage& Message);
    // The bar's thickness: its width for a vertical bar, its height for a horizontal one.
    int Thickness() const;
    void SetThickness(int Value);

    int FWhereSplit = 0;
    bool FMoveOnChangeLeft = true;
    bool FMoveOnChangeRight = true;
    bool FNewLook = false;
    bool FPassMouseOn = false;
};

class TvHorSplit : public TvVerSplit {
    VCL_CLASS(TvHorSplit, TvVerSplit)
public:
    explicit TvHorSplit(vcl::TComponent* AOwner);
};
