/*
 * Keeps the children, two scroll bar objects and the window's native bars in step. Bar messages,
 * the wheel, keys and ScrollInView all end in ScrollTo, which just sets a bar's position; the
 * bar's change callback leads through BarChanged to UpdateScrollBars, which works out ranges,
 * clamps positions and moves the children with ScrollBy. FApplied holds the offset the children
 * stand at, so a child's unscrolled place is its position plus FApplied. FUpdating and FScrolling
 * keep callbacks and alignment set off by this work from starting another pass.
 */
#include "foundation/vcl/controls/scrollbox.h"

#include <algorithm>
#include <climits>

#include "foundation/vcl/core/properties.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TScrollBox);

VN_BEGIN_MESSAGES(TScrollBox)
VN_MESSAGE(WM_HSCROLL, WMHScroll)
VN_MESSAGE(WM_VSCROLL, WMVScroll)
VN_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TScrollBox)

namespace {
constexpr int kWheelLines = 3;   // increments a wheel notch scrolls
// Saturates instead of wrapping: a line down from INT_MAX stays at INT_MAX.
int ToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                    csDoubleClicks};
    FWidth = 185;
    FHeight = 41;
    FAlignAllChildren = true;
    FHorzScrollBar.SetAutoRange(true);
    FVertScrollBar.SetAutoRange(true);
    FHorzScrollBar.SetOnChange([this] { BarChanged(); });
    FVertScrollBar.SetOnChange([this] { BarChanged(); });
}

TScrollBox::~TScrollBox()
{
    // The bars are members and outlive this body, so their callbacks, which capture this, are
    // dropped first.
    FHorzScrollBar.SetOnChange({});
    FVertScrollBar.SetOnChange({});
}

void TScrollBox::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    AddBorderStyle(Params, FBorderStyle, FCtl3D);
    // Without these two class styles a resize does not invalidate the whole window; CS_DBLCLKS is
    // what makes Windows send double-click messages.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
    Params.WindowClass.style |= CS_DBLCLKS;
}

void TScrollBox::CreateWnd()
{
    TCustomControl::CreateWnd();
    // Positions set before the window existed are clamped and applied here, now that there is a
    // client size.
    UpdateScrollBars();
}

void TScrollBox::Loaded()
{
    TCustomControl::Loaded();
    UpdateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle Value)
{
    // Any style other than bsNone counts as bsSingle, so the comparison below sees just two
    // values.
    if (Value != bsNone)
        Value = bsSingle;
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The border is set up in CreateParams, so an existing window has to be made again to show it.
    if (HandleAllocated())
        RecreateWnd();
}

void TScrollBox::SetAutoScroll(bool Value)
{
    if (Value == FAutoScroll)
        return;
    FAutoScroll = Value;
    FHorzScrollBar.SetAutoRange(Value);
    FVertScrollBar.SetAutoRange(Value);
    UpdateScrollBars();
}

void TScrollBox::BarChanged()
{
    // Children are read where they stand: a position read from a form file is one
    // they are already scrolled to.
    if (ComponentState.get().Contains(csReading)) {
        FApplied[0] = FHorzScrollBar.GetPosition();
        FApplied[1] = FVertScrollBar.GetPosition();
        return;
    }
    if (!FUpdating)
        UpdateScrollBars();
}

// ---- scrolling ---------------------------------------------------------------------

void TScrollBox::ScrollBy(int DeltaX, int DeltaY)
{
    if (DeltaX == 0 && DeltaY == 0)
        return;
    // Moving the children asks for alignment each time: the ranges stay the same, so
    // that is skipped, and the box repaints once.
    const bool was = FScrolling;
    FScrolling = true;
    DisableAlign();
    for (int i = 0; i < GetControlCount(); ++i) {
        TControl* c = GetControl(i);
        c->SetBounds(ToInt((long long)c->GetLeft() + DeltaX), ToInt((long long)c->GetTop() + DeltaY),
                     c->GetWidth(), c->GetHeight());
    }
    // Must come before EnableAlign, so that the request left by the moves is already gone when
    // alignment is allowed again.
    ControlState -= csAlignmentNeeded;
    EnableAlign();
    FScrolling = was;
    Invalidate();
}

void TScrollBox::ScrollTo(int Which, long long Pos)
{
    TControlScrollBar& b = Bar(Which);
    b.SetPosition(ToInt(Pos));   // UpdateScrollBars clamps and moves the children
}

void TScrollBox::ScrollInView(TControl* AControl)
{
    if (!AControl || AControl->GetParent() != this)
        return;
    RECT cr = GetClientRect();
    const RECT r = AControl->GetBoundsRect();
    // Distance to scroll along one axis, 0 when the control is already whole in view. With a side
    // of 200, a control at 150..250 gives min(150, 50) = 50, just enough to show its end; one at
    // 150..400 gives min(150, 200) = 150, which stops with its start at the edge.
    auto delta = [](long long lo, long long hi, long long side) -> long long {
        if (lo < 0)
            return lo;
        if (hi > side)
            return std::min(lo, hi - side);
        return 0;
    };
    // Both distances are taken before either scroll, since scrolling moves the control.
    const long long dx = delta(r.left, r.right, cr.right);
    const long long dy = delta(r.top, r.bottom, cr.bottom);
    if (dx)
        ScrollTo(SB_HORZ, (long long)FHorzScrollBar.GetPosition() + dx);
    if (dy)
        ScrollTo(SB_VERT, (long long)FVertScrollBar.GetPosition() + dy);
}

void TScrollBox::UpdateScrollBars()
{
    // While the file is read the children are still coming; Loaded runs this once.
    if (FUpdating || FScrolling || ComponentState.get().Contains(csReading) ||
        ComponentState.get().Contains(csDestroying))
        return;
    FUpdating = true;
    // The extent of the visible children, unscrolled.
    long long extent[2] = {0, 0};
    bool any = false;
    for (int i = 0; i < GetControlCount(); ++i) {
        TControl* c = GetControl(i);
        if (!c->GetVisible())
            continue;
        any = true;
        // Adding FApplied undoes the current scroll: a child at Left 150, 100 wide, in a box
        // scrolled by 50 reaches to 300. Starting from 0 means that children lying wholly left of
        // or above the origin add nothing.
        extent[0] = std::max(extent[0], (long long)c->GetLeft() + c->GetWidth() + FApplied[0]);
        extent[1] = std::max(extent[1], (long long)c->GetTop() + c->GetHeight() + FApplied[1]);
    }
    long long range[2];
    for (int k = 0; k < 2; ++k) {
        TControlScrollBar& b = Bar(k == 0 ? SB_HORZ : SB_VERT);
        // With no visible child the range is 0, without the margin.
        range[k] = FAutoScroll ? (any ? extent[k] + std::max(0, b.GetMargin()) : 0)
                               : std::max(0, b.GetRange());
        // Capped so that the int casts below cannot overflow.
        range[k] = std::min<long long>(range[k], INT_MAX);
    }
    // Without a window the client size is not known yet: the positions wait for it,
    // as they were given.
    if (!HandleAllocated()) {
        for (int k = 0; k < 2; ++k) {
            TControlScrollBar& b = Bar(k == 0 ? SB_HORZ : SB_VERT);
            b.SetCalculated(FAutoScroll ? int(range[k]) : b.GetRange(), b.GetPosition());
        }
        FUpdating = false;
        return;
    }
    // The client area with no bars, then which bars it needs (one may make room for the
    // other).
    RECT cr = GetClientRect();
    long long side[2] = {cr.right, cr.bottom};
    const int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
    // GetClientRect leaves out bars already shown, so their thickness is added back; otherwise the
    // result would depend on the bars of the previous pass.
    const LONG style = GetWindowLong(GetHandle(), GWL_STYLE);
    if (style & LONG(WS_VSCROLL))
        side[0] += barW;
    if (style & LONG(WS_HSCROLL))
        side[1] += barH;
    const bool allowH = FHorzScrollBar.GetVisible(), allowV = FVertScrollBar.GetVisible();
    // Example with bars 17 thick, 200 x 100 without bars and content of 195 x 150: 150 > 100 shows
    // the vertical bar, which leaves a width of 183, and 195 > 183 then shows the horizontal one
    // too. The second test of showV covers the opposite order.
    bool showV = allowV && range[1] > side[1];
    bool showH = allowH && range[0] > side[0] - (showV ? barW : 0);
    if (showH && !showV)
        showV = allowV && range[1] > side[1] - barH;
    const long long client[2] = {std::max(0LL, side[0] - (showV ? barW : 0)),
                                 std::max(0LL, side[1] - (showH ? barH : 0))};
    const bool show[2] = {showH, showV};
    int pos[2];
    for (int k = 0; k < 2; ++k) {
        TControlScrollBar& b = Bar(k == 0 ? SB_HORZ : SB_VERT);
        // The last position puts the content's end at the client's edge: range 300 and client 183
        // give 117. An axis without a bar goes back to 0.
        const long long last = show[k] ? std::max(0LL, range[k] - client[k]) : 0;
        pos[k] = int(std::clamp<long long>(b.GetPosition(), 0, last));
        b.SetCalculated(FAutoScroll ? int(range[k]) : b.GetRange(), pos[k]);
    }
    HWND h = GetHandle();
    for (int k = 0; k < 2; ++k) {
        // For a bar that is not shown the zero range stays, which makes Windows hide it.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (show[k]) {
            // nMax is inclusive. Windows lets the thumb reach nMax - nPage + 1, here 299 - 183 + 1
            // = 117, the same limit as above.
            si.nMax = int(range[k]) - 1;
            si.nPage = UINT(std::max(1LL, client[k]));
            si.nPos = pos[k];
        }
        SetScrollInfo(h, k == 0 ? SB_HORZ : SB_VERT, &si, TRUE);
    }
    // Children move against the scroll: going from 50 to 80 shifts them by -30. FApplied is still
    // the old offset here and is updated only afterwards.
    ScrollBy(FApplied[0] - pos[0], FApplied[1] - pos[1]);
    FApplied[0] = pos[0];
    FApplied[1] = pos[1];
    FUpdating = false;
}

void TScrollBox::AlignControls(TControl* AControl, RECT& Rect)
{
    // Aligned children sit on the scrolled content.
    OffsetRect(&Rect, -FApplied[0], -FApplied[1]);
    TCustomControl::AlignControls(AControl, Rect);
    // The pass that is already running deals with the bars itself.
    if (FScrolling || FUpdating)
        return;
    const RECT before = GetClientRect();
    UpdateScrollBars();
    const RECT after = GetClientRect();
    // The bars took or gave room: aligned children fill what is left.
    if (FAlignedCount > 0 && (before.right != after.right || before.bottom != after.bottom)) {
        // The offset is taken afresh, because UpdateScrollBars may have changed it.
        RECT r = after;
        OffsetRect(&r, -FApplied[0], -FApplied[1]);
        TCustomControl::AlignControls(AControl, r);
    }
}

void TScrollBox::Scroll(int Which, UINT Code)
{
    TControlScrollBar& b = Bar(Which);
    const RECT cr = GetClientRect();
    // Page and line are at least 1, so an empty client area or a zero increment still scrolls.
    const long long page = std::max<long long>(1, Which == SB_HORZ ? cr.right : cr.bottom);
    const long long line = std::max(1, b.GetIncrement());
    const long long pos = b.GetPosition();
    switch (Code) {
    case SB_LINEUP: ScrollTo(Which, pos - line); break;
    case SB_LINEDOWN: ScrollTo(Which, pos + line); break;
    case SB_PAGEUP: ScrollTo(Which, pos - page); break;
    case SB_PAGEDOWN: ScrollTo(Which, pos + page); break;
    case SB_TOP: ScrollTo(Which, 0); break;
    // Relies on the clamp in UpdateScrollBars to land on the last position.
    case SB_BOTTOM: ScrollTo(Which, INT_MAX); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit position, not the 16 bits of the message.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (HandleAllocated() && GetScrollInfo(GetHandle(), Which, &si))
            ScrollTo(Which, si.nTrackPos);
        break;
    }
    default: break;
    }
}

void TScrollBox::WMHScroll(TMessage& Message)
{
    Scroll(SB_HORZ, LOWORD(Message.WParam));
    Message.Result = 0;
}

void TScrollBox::WMVScroll(TMessage& Message)
{
    Scroll(SB_VERT, LOWORD(Message.WParam));
    Message.Result = 0;
}

void TScrollBox::WMMouseWheel(TMessage& Message)
{
    // The high word is signed, and positive when the wheel turns away from the user, hence the
    // subtraction below. With an increment of 8 a notch of 120 gives 120 * 24 / 120 = 24 pixels,
    // so position 100 becomes 76; a finer turn of 30 gives 6.
    const long long delta = short(HIWORD(Message.WParam));
    // Shift turns the wheel sideways.
    const int which = (LOWORD(Message.WParam) & MK_SHIFT) ? SB_HORZ : SB_VERT;
    TControlScrollBar& b = Bar(which);
    const long long step = (long long)std::max(1, b.GetIncrement()) * kWheelLines;
    ScrollTo(which, b.GetPosition() - delta * step / WHEEL_DELTA);
    Message.Result = 0;
}

// Asks for the arrow keys, which dialog navigation would otherwise use to move the focus.
void TScrollBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

// Reports the background as erased, since Paint fills the whole client area; erasing first would
// flicker.
void TScrollBox::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

// ---- input and painting ------------------------------------------------------------

void TScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && GetTabStop() && CanFocus() && !Focused())
        SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TScrollBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // The inherited handling goes first and gets Key by reference: if it sets Key to 0, the switch
    // falls to default and nothing scrolls.
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl);
    int which = SB_VERT;
    UINT code;
    switch (Key) {
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_LEFT: which = SB_HORZ; code = SB_LINEUP; break;
    case VK_RIGHT: which = SB_HORZ; code = SB_LINEDOWN; break;
    case VK_PRIOR: which = ctrl ? SB_HORZ : SB_VERT; code = SB_PAGEUP; break;
    case VK_NEXT: which = ctrl ? SB_HORZ : SB_VERT; code = SB_PAGEDOWN; break;
    case VK_HOME: which = ctrl ? SB_HORZ : SB_VERT; code = SB_TOP; break;
    case VK_END: which = ctrl ? SB_HORZ : SB_VERT; code = SB_BOTTOM; break;
    default: return;
    }
    Scroll(which, code);
    // Marks the key as used for the caller, even when the box was already at its end.
    Key = 0;
}

void TScrollBox::Paint()
{
    TCanvas* c = GetCanvas();
    c->GetBrush()->SetColor(GetColor());
    c->GetBrush()->SetStyle(bsSolid);
    c->FillRect(GetClientRect());
}

}  // namespace vcl
