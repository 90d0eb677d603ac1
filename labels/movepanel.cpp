// TvMovePanel: dragging with an outline, the update after a drop, and sticking.
#include "labels/movepanel.h"

#include "foundation/vcl/controls/forms.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvMovePanel);

VN_BEGIN_MESSAGES(TvMovePanel)
VN_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_CANCELMODE, WMCancelMode)
VN_MESSAGE(CM_CANCELMODE, WMCancelMode)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
VN_END_MESSAGES(TvMovePanel)

namespace {

// Shows the panel again on every way out of a block that hid it.
class HiddenWhile {
public:
    explicit HiddenWhile(TControl* c) : c_(c), was_(c->GetVisible()) { c_->SetVisible(false); }
    // Puts back the earlier state, so a panel that was already hidden stays hidden.
    ~HiddenWhile() { c_->SetVisible(was_); }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    TControl* c_;
    bool was_;
};

}  // namespace

TvMovePanel::TvMovePanel(TComponent* AOwner) : TCustomPanel(AOwner) { BringToFront(); }

TvMovePanel::~TvMovePanel() = default;

void TvMovePanel::SetStickWhere(TvStickType Value)
{
    FStickWhere = Value;
    // While loading, the parent and bounds may not be final; Loaded sticks once afterwards. An
    // equal value is not skipped here, so setting it again sticks the panel again.
    if (!ComponentState.get().Contains(csLoading))
        DoStick();
}

void TvMovePanel::SetStickOldStyle(bool Value)
{
    if (Value == FStickOldStyle)
        return;
    FStickOldStyle = Value;
    if (!ComponentState.get().Contains(csLoading))
        DoStick();
}

void TvMovePanel::Loaded()
{
    TCustomPanel::Loaded();
    DoStick();
}

// ---- dragging ----------------------------------------------------------------------

RECT TvMovePanel::OutlineRect() const
{
    // The panel stays put during a drag, so both mouse points are in the same client coordinates
    // and their difference is the travel. Left 10, press at 5, mouse at 25 and a parent origin of
    // 300 give an outline left of 330.
    RECT r = GetBoundsRect();
    POINT o{0, 0};
    if (FParent)
        o = FParent->ClientToScreen(POINT{0, 0});
    const long long dx = (long long)FCurrent.x - FPress.x + o.x;
    const long long dy = (long long)FCurrent.y - FPress.y + o.y;
    return RECT{SatAdd(r.left, dx), SatAdd(r.top, dy), SatAdd(r.right, dx), SatAdd(r.bottom, dy)};
}

void TvMovePanel::WMLButtonDown(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState.get().Contains(csDesigning) || FDragging)
        return;
    SetMouseCapture(true);
    FDragging = true;
    FPress = FCurrent = Message.Pos();
    FOutline.Show(OutlineRect());
}

void TvMovePanel::WMMouseMove(TMessage& Message)
{
    Inherited(Message);
    if (!FDragging)
        return;
    FCurrent = Message.Pos();
    FOutline.Show(OutlineRect());
}

void TvMovePanel::WMLButtonUp(TMessage& Message)
{
    // The inherited handler may release the capture; the flag keeps WMCaptureChanged from taking
    // that for a lost drag, which would clear FDragging and lose the drop.
    FReleasing = true;
    try {
        Inherited(Message);
    } catch (...) {
        FReleasing = false;
        AbandonDrag();
        throw;
    }
    FReleasing = false;
    if (!FDragging)
        return;
    // The capture and the outline go first, so nothing below can keep them.
    FDragging = false;
    FReleasing = true;
    SetMouseCapture(false);
    FReleasing = false;
    FOutline.Close();
    const POINT up = Message.Pos();
    // A press and release on one spot moves nothing, but the update and the sticking still run.
    // Left 10, pressed at 5 and released at 25 gives 30.
    if (up.x != FPress.x || up.y != FPress.y) {
        HiddenWhile hidden(this);
        SetLeft(SatAdd(up.x, (long long)FLeft - FPress.x));
        SetTop(SatAdd(up.y, (long long)FTop - FPress.y));
    }
    DoUpdate();
    DoStick();
}

void TvMovePanel::AbandonDrag()
{
    if (!FDragging)
        return;
    // Cleared before the capture is given up, so a nested call returns at once. The panel keeps
    // its old place because only the outline moved.
    FDragging = false;
    FOutline.Close();
    if (GetMouseCapture()) {
        FReleasing = true;
        SetMouseCapture(false);
        FReleasing = false;
    }
}

void TvMovePanel::WMCaptureChanged(TMessage& Message)
{
    // Only a capture lost to someone else ends the drag; the panel's own releases set FReleasing.
    if (!FReleasing)
        AbandonDrag();
    Inherited(Message);
}

void TvMovePanel::WMCancelMode(TMessage& Message)
{
    AbandonDrag();
    Inherited(Message);
}

// ---- update and stick --------------------------------------------------------------

void TvMovePanel::DoUpdate()
{
    // Without a handler these put the current bounds back unchanged, and only the limits below can
    // move the panel.
    int x = FLeft, y = FTop, w = FWidth, h = FHeight;
    HiddenWhile hidden(this);
    if (OnBeforeUpdate)
        OnBeforeUpdate(this, x, y, w, h);
    SetHeight(h);
    SetWidth(w);
    SetTop(y);
    SetLeft(x);
    if (FTop < 0)
        SetTop(0);
    if (FLeft < 0)
        SetLeft(0);
    // In a parent other than a form the right and bottom edges are held one pixel inside: 50 wide
    // at 170 in a 200 wide parent moves to 149. A form sets no such limit.
    if (FParent && !dynamic_cast<TCustomForm*>(FParent)) {
        const int pw = FParent->GetWidth();
        const int ph = FParent->GetHeight();
        if ((long long)FLeft + FWidth > pw)
            SetLeft(SatAdd(pw, -(long long)FWidth - 1));
        if ((long long)FTop + FHeight > ph)
            SetTop(SatAdd(ph, -(long long)FHeight - 1));
    }
}

void TvMovePanel::DoStick()
{
    BringToFront();
    if (FStickOldStyle) {
        // The old style drops any alignment and only sets a position, changing one coordinate for
        // a single edge; stNone leaves it where it is. Right and bottom need a parent to measure.
        SetAlign(alNone);
        switch (FStickWhere) {
        case stNone: break;
        case stleft: SetLeft(0); break;
        case stTop: SetTop(0); break;
        case stRight:
            if (FParent)
                SetLeft(SatAdd(FParent->GetClientWidth(), -(long long)FWidth));
            break;
        case stBottom:
            if (FParent)
                SetTop(SatAdd(FParent->GetClientHeight(), -(long long)FHeight));
            break;
        case stBoth:
            SetTop(0);
            SetLeft(0);
            break;
        }
        return;
    }
    // Here the alignment itself holds the panel to its edge, so the parent's layout sets its
    // position and size.
    switch (FStickWhere) {
    case stNone: SetAlign(alNone); break;
    case stleft: SetAlign(alLeft); break;
    case stTop: SetAlign(alTop); break;
    case stRight: SetAlign(alRight); break;
    case stBottom: SetAlign(alBottom); break;
    case stBoth:
        SetAlign(alTop);
        SetLeft(0);
        break;
    }
}

// ---- mouse enter and leave ---------------------------------------------------------

void TvMovePanel::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvMovePanel::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// A new caption is painted (the panel base does not repaint for it).
void TvMovePanel::CMTextChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}
