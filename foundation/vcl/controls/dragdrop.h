// Drag and drop between the controls of the application.
//
// A drag starts with BeginDrag (or by itself on a left press when DragMode is
// dmAutomatic). The source's OnStartDrag may hand in a drag object; without one the
// framework makes a TDragControlObject for the source and frees it at the end. While
// the drag runs the source's window holds the mouse capture; every move finds the
// control under the pointer (enabled ones only) and asks it through CM_DRAG:
// dsDragLeave to the control left, dsDragEnter to the one entered, then dsDragMove.
// The answer of dsDragMove picks the cursor: the source's DragCursor when accepted,
// crNoDrop otherwise. Releasing the left button asks the target once more
// (dsDragLeave); when it accepts, its OnDragDrop runs. Then the source's OnEndDrag
// gets the target (nullptr when nothing accepted) and the position in the target.
// A right press, Escape, a lost capture or cancel mode end the drag without a drop.
#pragma once

#include "foundation/vcl/controls/controls.h"

namespace vcl {

// CM_DRAG: WParam is one of these, LParam a TDragRec*.
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel, dmFindTarget };

struct TDragRec {
    POINT Pos{};                   // screen coordinates
    TDragObject* Source = nullptr;
    TControl* Target = nullptr;
};

// What is being dragged. An application may derive its own and hand it in through
// OnStartDrag; it then owns it.
class TDragObject : public TObject {
public:
    ~TDragObject() override = default;
    // The cursor over a target that accepts (or refuses) the drop.
    virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
    // The drag ended: Target is nullptr when nothing accepted the drop.
    virtual void Finished(TObject* Target, int X, int Y, bool Accepted);
    // What the targets' events see as Source.
    virtual TObject* SourceObject() { return this; }

    POINT DragPos{};          // screen
    TControl* DragTarget = nullptr;
    POINT DragTargetPos{};    // in DragTarget's client coordinates
    bool Cancelling = false;
    bool Dropped = false;
};

// The drag object of a control: targets see the control as Source, and the control's
// OnEndDrag runs when it ends.
class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* AControl) : Control(AControl) {}
    TCursor GetDragCursor(bool Accepted, int X, int Y) override;
    void Finished(TObject* Target, int X, int Y, bool Accepted) override;
    TObject* SourceObject() override { return Control; }

    TControl* Control;
};

// The pixels the pointer must move before a drag that is not immediate begins.
inline constexpr int kDragThreshold = 5;

// The drag in progress, or nullptr.
TDragObject* CurrentDragObject();
// The control that started the drag in progress, or nullptr.
TControl* CurrentDragControl();
// Ends the drag in progress without a drop.
void CancelDrag();

namespace ctl {
// A control going away leaves the drag: as its source the drag ends without events,
// as its target it is forgotten.
void ForgetDragControl(TControl* c);
}  // namespace ctl

}  // namespace vcl
