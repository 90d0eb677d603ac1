// TvnCreditScroll: a panel that scrolls a block of text lines upward, like film
// credits. The text enters at the bottom edge, rises Step pixels on every tick of a
// private thread timer, and starts again from the bottom once the whole block has left
// the top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/util/strings.h"

class TvnCreditScroll : public vcl::TCustomPanel {
    VCL_CLASS(TvnCreditScroll, vcl::TCustomPanel)
    VN_MESSAGE_MAP(TvnCreditScroll, vcl::TCustomPanel)
public:
    explicit TvnCreditScroll(vcl::TComponent* AOwner);
    ~TvnCreditScroll() override;

    // The text back just below the bottom edge.
    virtual void Reset();

    vcl::TStrings* GetLines() const { return FLines.get(); }
    // Copies the strings of the given list.
    void SetLines(vcl::TStrings* Value);
    int GetStep() const { return FStep; }
    // Values below 1 are ignored.
    void SetStep(int Value);
    int GetInterval() const;
    // Negative values are ignored; 0 stops the ticks.
    void SetInterval(int Value);
    vcl::TThreadPriority GetPriority() const;
    void SetPriority(vcl::TThreadPriority Value);

    // Run-time state, for tests and benchmarks: how far the text has risen from the
    // bottom edge, and the private timer.
    std::int64_t Offset() const { return FOffset; }
    TvnTimer* ScrollTimer() const { return FTimer; }
    // One tick of the timer.
    void DoTimer(vcl::TObject* Sender);

    VCL_PROPERTY(vcl::TStrings*, Lines, GetLines, SetLines);
    VCL_PROPERTY(int, Step, GetStep, SetStep, vcl::Default(1));
    VCL_PROPERTY(int, Interval, GetInterval, SetInterval, vcl::Default(50));
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, SetPriority,
                 vcl::Default(vcl::tpNormal));
    VCL_PUBLISH(Alignment, vcl::Default(vcl::taCenter));
    VCL_PUBLISH(Color, vcl::Default(TColor(clBlack)));
    VCL_PUBLISH(Font);
    VCL_PUBLISH(Width, vcl::Default(90));
    VCL_PUBLISH(Height, vcl::Default(30));
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_PUBLISH(DragMode);
    VCL_PUBLISH(DragCursor);
    VCL_PUBLISH(Align);
    VCL_PUBLISH(Cursor);
    VCL_PUBLISH(Enabled);
    VCL_PUBLISH(Hint);
    VCL_PUBLISH(Left);
    VCL_PUBLISH(Top);
    VCL_PUBLISH(ParentColor, vcl::Default(false));
    VCL_PUBLISH(ParentFont);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(PopupMenu);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnDragDrop);
    VCL_PUBLISH(OnDragOver);
    VCL_PUBLISH(OnEndDrag);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseMove);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnResize);
    VCL_PUBLISH(OnStartDrag);

protected:
    void Paint() override;

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void WMEraseBkgnd(vcl::TMessage& Message);

    std::int64_t FOffset = 0;
    TvnTimer* FTimer = nullptr;   // owned
    std::unique_ptr<vcl::TStringList> FLines;
    int FStep = 1;
};
