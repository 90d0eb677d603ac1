// TControl: bounds, parent, visibility, colours and fonts with parent inheritance,
// text, hints, mouse messages, painting requests and z-order.
#include <algorithm>
#include <cstring>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/controls_internal.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"

namespace vcl {

// Gives non-window controls their behaviour by drawing on and invalidating the window of their
// parent. Most state setters follow one path: return if nothing changes, store the value, then
// send a CM_ message through Perform, whose handler repaints or updates. Mouse input enters at
// WndProc, is dispatched to the WM handlers, and reaches user events through the virtual-style
// hooks such as MouseDown and Click. Colour, font and hint settings each carry a parent flag that
// a direct set clears and the matching parent-changed handler puts back. Parent links are changed
// through the parent's InsertControl and RemoveControl, not here.
VCL_IMPLEMENT_CLASS(TControl);
VCL_IMPLEMENT_CLASS(TSizeConstraints);
VCL_IMPLEMENT_CLASS(TMargins);
VCL_IMPLEMENT_CLASS(TPadding);

// Copies the four limits only from another TSizeConstraints. A null or differently typed source
// fails the cast and is left to the base class. The fields are written directly, so no change
// notification is raised here.
void TSizeConstraints::Assign(TPersistent* Source)
{
    auto* s = dynamic_cast<TSizeConstraints*>(Source);
    if (!s)
        return TPersistent::Assign(Source);
    FMaxHeight = s->FMaxHeight;
    FMaxWidth = s->FMaxWidth;
    FMinHeight = s->FMinHeight;
    FMinWidth = s->FMinWidth;
}

void TMargins::Assign(TPersistent* Source)
{
    auto* s = dynamic_cast<TMargins*>(Source);
    if (!s)
        return TPersistent::Assign(Source);
    FLeft = s->FLeft;
    FTop = s->FTop;
    FRight = s->FRight;
    FBottom = s->FBottom;
}

// Registers extra stream entries that are kept in FStoredDesign, apart from the live bounds, so
// reading them moves nothing. The last argument of each entry is the stored flag that says whether
// there is a value to write.
void TControl::DefineProperties(TFiler& Filer)
{
    TComponent::DefineProperties(Filer);
    TStoredDesign& d = FStoredDesign;
    Filer.DefineProperty(
        "IsControl", [&d](TReader& r) { d.isControl = r.ReadBoolean(); },
        [&d](TWriter& w) { w.WriteBoolean(d.isControl); }, d.isControl);
    // The two sizes travel as one list, so the reader and writer must keep the same order: width,
    // then height.
    Filer.DefineProperty(
        "DesignSize",
        [&d](TReader& r) {
            r.ReadListBegin();
            d.designWidth = r.ReadInteger();
            d.designHeight = r.ReadInteger();
            r.ReadListEnd();
            d.hasDesignSize = true;
        },
        [&d](TWriter& w) {
            w.WriteListBegin();
            w.WriteInteger(d.designWidth);
            w.WriteInteger(d.designHeight);
            w.WriteListEnd();
        },
        d.hasDesignSize);
    static const char* const kExplicit[4] = {"ExplicitLeft", "ExplicitTop", "ExplicitWidth",
                                             "ExplicitHeight"};
    // The index is captured by value because the callbacks can run after the loop has moved on;
    // index 2, for example, stays tied to ExplicitWidth. Each value has its own flag, so one can
    // be present without the others.
    for (int i = 0; i < 4; ++i)
        Filer.DefineProperty(
            kExplicit[i],
            [&d, i](TReader& r) {
                d.explicitBounds[i] = r.ReadInteger();
                d.hasExplicit[i] = true;
            },
            [&d, i](TWriter& w) { w.WriteInteger(d.explicitBounds[i]); }, d.hasExplicit[i]);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    // Every change reported by the font arrives in FontChanged, which also ends font inheritance.
    // The callback holds a raw pointer to this control, which owns the font.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

// Detaches the control before its destructors run. Cached device contexts go first, while FParent
// is still set, because they belong to the parent's window; leaving the parent comes last.
void TControl::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    TControlCanvas::FreeDeviceContexts(this);
    ctl::ForgetControl(this);
    if (TApplication* app = ApplicationIfExists())
        app->ControlDestroyed(this);
    if (FParent)
        FParent->RemoveControl(this);
}

// Repeats the detaching steps at the end of destruction and leaves the parent only if one is still
// set. The popup menu must also drop its registration, or it would keep a pointer to a destroyed
// control.
TControl::~TControl()
{
    TControlCanvas::FreeDeviceContexts(this);
    ctl::ForgetControl(this);
    if (FParent)
        FParent->RemoveControl(this);
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
}

// ---- messages ----------------------------------------------------------------------

void TControl::WndProc(TMessage& Message)
{
    // A designed control's input belongs to the form's designer.
    if (ComponentState.get().Contains(csDesigning) &&
        ((Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) ||
         (Message.Msg >= WM_KEYFIRST && Message.Msg <= WM_KEYLAST)))
        if (TCustomForm* form = GetParentForm(this))
            if (IDesignerHook* d = form->GetDesigner(); d && d->IsDesignMsg(this, Message))
                return;
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        if (!ControlStyle.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
                break;
            default:
                break;
            }
        }
        switch (Message.Msg) {
        case WM_MOUSEMOVE:
            GetApplication()->HintMouseMessage(this, Message);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // An automatic drag takes the press: no mouse-down, no click.
            if (FDragMode == dmAutomatic && FDragKind == dkDrag &&
                !ComponentState.get().Contains(csDesigning)) {
                BeginAutoDrag();
                return;
            }
            ControlState += csLButtonDown;
            break;
        case WM_LBUTTONUP:
            ControlState -= csLButtonDown;
            break;
        default:
            break;
        }
    }
    Dispatch(Message);
}

// Serves the text messages from FText, which is where GetText and SetText end up when no other
// handler answers.
void TControl::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(Message.LParam);
        int size = int(Message.WParam);
        if (!buf || size <= 0) {
            Message.Result = 0;
            break;
        }
        // The size includes the terminator, so one byte is held back. With the text "Hello" and a
        // size of 4, n is 3, the buffer gets "Hel" plus a zero, and the result is 3.
        int n = std::min<int>(int(FText.size()), size - 1);
        std::memcpy(buf, FText.data(), std::size_t(n));
        buf[n] = 0;
        Message.Result = n;
        break;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = LRESULT(FText.size());
        break;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        // A null pointer is stored as empty text, since a std::string cannot be built from null.
        FText = text ? text : "";
        Message.Result = 1;
        break;
    }
    default:
        break;
    }
}

// ---- bounds ------------------------------------------------------------------------

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AWidth < 0)
        AWidth = 0;
    if (AHeight < 0)
        AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // Must run before the fields change, because it invalidates the old rectangle. Opaque is
    // passed as false since the uncovered area has to show the parent's background again.
    InvalidateControl(IsVisible(), false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    RequestAlign();
    // Resize is held back while the control is loading, so OnResize does not fire for bounds set
    // from the stream.
    if (!ComponentState.get().Contains(csLoading))
        Resize();
}

void TControl::SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
void TControl::SetBoundsRect(RECT R) { SetBounds(R.left, R.top, R.right - R.left, R.bottom - R.top); }

RECT TControl::GetClientRect() { return RECT{0, 0, FWidth, FHeight}; }

// Keeps the difference between outer and client width. With width 200 and client width 196, asking
// for 300 sets the outer width to 304.
void TControl::SetClientWidth(int Value) { SetWidth(FWidth - GetClientWidth() + Value); }
void TControl::SetClientHeight(int Value) { SetHeight(FHeight - GetClientHeight() + Value); }

// Adds up offsets by walking to the topmost parent. If the parent's origin is (100, 50) and this
// control sits at (10, 20), the result is (110, 70). Both coordinate conversions rely on it.
POINT TControl::GetClientOrigin()
{
    if (!FParent)
        return POINT{FLeft, FTop};
    POINT p = FParent->GetClientOrigin();
    return POINT{p.x + FLeft, p.y + FTop};
}

POINT TControl::ClientToScreen(POINT P)
{
    POINT o = GetClientOrigin();
    return POINT{P.x + o.x, P.y + o.y};
}

POINT TControl::ScreenToClient(POINT P)
{
    POINT o = GetClientOrigin();
    return POINT{P.x - o.x, P.y - o.y};
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        if (WheelDelta < 0 && OnMouseWheelDown)
            OnMouseWheelDown(this, Shift, MousePos, handled);
        else if (WheelDelta > 0 && OnMouseWheelUp)
            OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    return handled;
}

// ---- parent ------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    // Walks up from the new parent; meeting this control would mean a loop, and recursive walks
    // such as IsVisible would then never end.
    for (TWinControl* p = AParent; p; p = p->GetParent())
        if (p == this)
            throw EInvalidOperation("A control cannot be placed inside itself");
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

// An owner that is not a TWinControl is ignored and the current parent stays.
void TControl::SetParentComponent(TComponent* Value)
{
    if (auto* w = dynamic_cast<TWinControl*>(Value))
        SetParent(w);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Loaded()
{
    TComponent::Loaded();
    // Values inherited from the parent were skipped while reading.
    if (FParent) {
        // Sending all three is harmless for controls with their own values, because each handler
        // first tests its parent flag.
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
    }
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Clears the pointer when the menu is being destroyed. This depends on the FreeNotification
    // call made in SetPopupMenu.
    if (Operation == opRemove && AComponent == FPopupMenu)
        FPopupMenu = nullptr;
}

// ---- state properties --------------------------------------------------------------

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value)
        return;
    TAlign old = FAlign;
    FAlign = Value;
    // Adjusts the parent's count by the difference: alNone to alTop gives +1, alTop to alLeft
    // gives 0, and alTop to alNone gives -1.
    if (FParent)
        FParent->FAlignedCount += int(Value != alNone) - int(old != alNone);
    // Aligned left/right keep their width, top/bottom their height; a control that
    // stops being aligned keeps the bounds it has.
    if (old != alNone && Value == alNone)
        return;
    RequestAlign();
}

void TControl::RequestAlign()
{
    if (FParent && (FAlign != alNone || FParent->FAlignAllChildren))
        FParent->AlignControl(this);
}

// True only if this control and every ancestor are visible. Without a parent, its own flag
// decides.
bool TControl::IsVisible() const
{
    if (!FVisible)
        return false;
    return !FParent || FParent->IsVisible();
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, WPARAM(Value));
    if (FParent && (FAlign != alNone || FParent->FAlignAllChildren))
        FParent->AlignControl(this);
}

// Shows the ancestors first, because a visible control inside a hidden parent still counts as
// hidden. Hide touches only this control.
void TControl::Show()
{
    if (FParent)
        FParent->Show();
    SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value) {
        // Setting the same colour explicitly still ends inheritance, so later parent changes no
        // longer reach this control.
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value)
        return;
    FParentColor = Value;
    // While reading, only the flag is stored; Loaded requests the parent's value afterwards.
    if (FParent && !ComponentState.get().Contains(csReading))
        Perform(CM_PARENTCOLORCHANGED);
}

// The control keeps its own font object and hands the new values to it, so the OnChange hook set
// in the constructor stays in use. Null is ignored.
void TControl::SetFont(TFont* Value)
{
    if (Value)
        FFont->Assign(*Value);
}

void TControl::FontChanged()
{
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value)
        return;
    FParentFont = Value;
    if (FParent && !ComponentState.get().Contains(csReading))
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetShowHint(bool Value)
{
    // Cleared before the equality test, so an explicit set ends inheritance even when the value is
    // the same.
    FParentShowHint = false;
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value)
        return;
    FParentShowHint = Value;
    if (FParent && !ComponentState.get().Contains(csReading))
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value)
        return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (FPopupMenu == Value)
        return;
    // Registration follows the pointer: the old menu is released before the new one is asked to
    // report its destruction.
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

// ---- text --------------------------------------------------------------------------

TCaption TControl::GetText()
{
    int len = GetTextLen();
    std::string s(std::size_t(len) + 1, '\0');
    int n = GetTextBuf(s.data(), len + 1);
    s.resize(std::size_t(std::max(n, 0)));
    return s;
}

void TControl::SetText(const TCaption& Value)
{
    if (GetText() == Value)
        return;
    // CM_TEXTCHANGED follows the store, so its handlers already read the new text.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    Perform(CM_TEXTCHANGED);
}

int TControl::GetTextBuf(char* Buffer, int BufSize)
{
    return int(Perform(WM_GETTEXT, WPARAM(BufSize), reinterpret_cast<LPARAM>(Buffer)));
}

int TControl::GetTextLen() { return int(Perform(WM_GETTEXTLENGTH)); }

void TControl::SetTextBuf(const char* Buffer) { SetText(Buffer ? Buffer : ""); }

// ---- notifications -----------------------------------------------------------------

void TControl::CMVisibleChanged(TMessage&)
{
    // Passes true instead of IsVisible(), because a control being hidden already reports false and
    // its area would not be repainted. Opaque counts only when showing; after hiding, the parent's
    // background must be erased into the gap.
    InvalidateControl(true, FVisible && ControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) {}

void TControl::CMParentColorChanged(TMessage& Message)
{
    if (!FParentColor || !FParent)
        return;
    // WParam non-zero carries the colour in LParam (sent by a parent that changed).
    SetColor(Message.WParam ? TColor(Message.LParam) : FParent->GetColor());
    // SetColor has just cleared the flag, so it is set again to keep following the parent.
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (!FParentFont || !FParent)
        return;
    FFont->Assign(*FParent->GetFont());
    // Undoes the clearing done by FontChanged when the assignment fires OnChange.
    FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (!FParentShowHint || !FParent)
        return;
    SetShowHint(FParent->GetShowHint());
    FParentShowHint = true;
}

void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }
void TControl::CMMouseEnter(TMessage&) {}
void TControl::CMMouseLeave(TMessage&) {}

// ---- mouse -------------------------------------------------------------------------

bool TControl::GetMouseCapture() { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value)
{
    // Also protects other controls: passing false while another control holds the capture matches
    // the current state and leaves that capture alone.
    if (GetMouseCapture() == Value)
        return;
    SetCaptureControl(Value ? this : nullptr);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

// Combines the held keys from the message with extra state from the caller, such as ssDouble.
// Controls with csNoStdEvents get no mouse-down event from here.
void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift)
{
    if (!ControlStyle.Contains(csNoStdEvents))
        MouseDown(Button, KeysToShiftState(Message.Keys()) + Shift, Message.XPos(),
                  Message.YPos());
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button)
{
    if (!ControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

// Capture keeps the release coming to this control even if the pointer leaves it, and csClicked
// marks that a click may be pending. Both are set before the user's handler runs.
void TControl::WMLButtonDown(TMessage& Message)
{
    if (ControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (ControlStyle.Contains(csClickEvents))
        ControlState += csClicked;
    DoMouseDown(Message, mbLeft, {});
}

// Does not set csClicked, so the release after a double-click raises no second Click. The order is
// Click on the first release, DblClick on the second press, then only MouseUp.
void TControl::WMLButtonDblClk(TMessage& Message)
{
    if (ControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(true);
    if (ControlStyle.Contains(csClickEvents))
        DblClick();
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message)
{
    if (ControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(false);
    if (ControlState.Contains(csClicked)) {
        // Cleared before Click, so a handler that processes further messages does not find the
        // click still pending.
        ControlState -= csClicked;
        RECT r = GetClientRect();
        // With capture, the release may lie outside the control. PtInRect excludes the right and
        // bottom edges, so a client width of 75 accepts x from 0 to 74.
        if (PtInRect(&r, Message.Pos()))
            Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) { DoMouseDown(Message, mbRight, {}); }
void TControl::WMRButtonDblClk(TMessage& Message) { DoMouseDown(Message, mbRight, {ssDouble}); }

void TControl::WMRButtonUp(TMessage& Message)
{
    DoMouseUp(Message, mbRight);
    if (FPopupMenu && FPopupMenu->GetAutoPopup()) {
        // Set before the menu opens so that menu code can tell which control it was opened for.
        // Popup takes screen coordinates, hence the conversion.
        FPopupMenu->SetPopupComponent(this);
        POINT p = ClientToScreen(Message.Pos());
        FPopupMenu->Popup(p.x, p.y);
        Message.Result = 1;
    }
}

void TControl::WMMButtonDown(TMessage& Message) { DoMouseDown(Message, mbMiddle, {}); }
void TControl::WMMButtonDblClk(TMessage& Message) { DoMouseDown(Message, mbMiddle, {ssDouble}); }
void TControl::WMMButtonUp(TMessage& Message) { DoMouseUp(Message, mbMiddle); }

void TControl::WMMouseMove(TMessage& Message)
{
    if (!ControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

// ---- painting ----------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque)
{
    // The control has no window of its own here, so nothing can be invalidated until the parent's
    // window exists. The rectangle is in the parent's client coordinates.
    if (!IsVisible || !FParent || !FParent->HandleAllocated())
        return;
    RECT r = GetBoundsRect();
    // The background is erased only if neither this control nor its parent is opaque; an opaque
    // one covers the area itself, and erasing would add flicker.
    bool erase = !(IsOpaque || FParent->ControlStyle.Contains(csOpaque));
    InvalidateRect(FParent->FHandle, &r, erase ? TRUE : FALSE);
}

void TControl::Invalidate() { InvalidateControl(IsVisible(), ControlStyle.Contains(csOpaque)); }

void TControl::Repaint()
{
    if (!IsVisible() || !FParent || !FParent->HandleAllocated())
        return;
    if (!ControlStyle.Contains(csOpaque)) {
        // A control that is not opaque needs the parent's background beneath it, so the area is
        // invalidated and the parent is updated at once.
        Invalidate();
        Update();
        return;
    }
    // Opaque: paint this control and those above it straight onto the parent.
    HWND wnd = FParent->FHandle;
    HDC dc = GetDC(wnd);
    if (!dc)
        return;
    // Given back also when a paint raises; the error goes on to the caller.
    struct Release {
        HWND wnd;
        HDC dc;
        ~Release() { ReleaseDC(wnd, dc); }
    } release{wnd, dc};
    // Limits drawing to this control's area in parent coordinates. SatAdd keeps the right and
    // bottom edges from overflowing at extreme positions.
    IntersectClipRect(dc, FLeft, FTop, SatAdd(FLeft, FWidth), SatAdd(FTop, FHeight));
    FParent->PaintControls(dc, this);
}

void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

// Lends the parent window's device context, shifted so that (0, 0) is this control's top left
// corner. Each context obtained must go back through ReleaseCanvasDC.
HDC TControl::AcquireCanvasDC()
{
    if (!FParent)
        throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
    HWND wnd = FParent->GetHandle();
    HDC dc = GetDC(wnd);
    if (!dc)
        return nullptr;
    // The origin must move before clipping, because the clip rectangle is given in shifted
    // coordinates: a control at (30, 40) clips from (0, 0), which lands on (30, 40) in the window.
    SetViewportOrgEx(dc, FLeft, FTop, nullptr);
    IntersectClipRect(dc, 0, 0, FWidth, FHeight);
    ctl::RememberCanvasDC(dc, wnd);
    return dc;
}

void TControl::ReleaseCanvasDC(HDC dc)
{
    // Uses the window remembered at acquisition, so the context is returned to the right one even
    // if the parent has changed since.
    HWND wnd = ctl::TakeCanvasDC(dc);
    ReleaseDC(wnd, dc);
}

std::unique_ptr<TBitmap> TControl::NewClientBitmap()
{
    RECT r = GetClientRect();
    auto bmp = std::make_unique<TBitmap>();
    // At least 1 by 1, so an empty control still gets a usable bitmap.
    bmp->SetSize(std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
    return bmp;
}

// ---- z-order -----------------------------------------------------------------------

void TControl::BringToFront()
{
    if (FParent)
        FParent->SetZOrder(this, true);
}

void TControl::SendToBack()
{
    if (FParent)
        FParent->SetZOrder(this, false);
}

}  // namespace vcl
