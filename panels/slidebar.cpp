/*
 * Turns mouse, key and property input into an integer position and paints the track, ticks and
 * thumb for it. The input handlers work out a value and pass it to SetPosition, which stores it,
 * repaints and fires the events. Paint asks a cache for the picture under a key of what it depends
 * on, or runs PaintFace directly where the key can't cover it. FThumbRect links the two halves:
 * painting sets it and the mouse handlers test against it. While the component loads, Min, Max and
 * the position are stored unchecked, and Loaded puts them in order.
 */
#include "panels/slidebar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvSlideBar);

// WMGetDlgCode and WMEraseBkgnd answer their message alone; the other handlers also pass theirs on
// through Inherited.
VN_BEGIN_MESSAGES(TvSlideBar)
VN_MESSAGE(CM_ENTER, CMEnter)
VN_MESSAGE(CM_EXIT, CMExit)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
VN_MESSAGE(WM_SIZE, WMSize)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_END_MESSAGES(TvSlideBar)

namespace {

// Works in 64 bits so that a step past the end of the int range, such as FMax + 1, is limited
// before it is cast back to int. Clamp64(11, 0, 10) gives 10.
std::int64_t Clamp64(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

// ---- the control --------------------------------------------------------------------

TvSlideBar::TvSlideBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    inherited::SetHeight(20);
    inherited::SetWidth(100);
    FThumb = std::make_unique<TBitmap>();
    FMask = std::make_unique<TBitmap>();
    // BuildThumb sizes both bitmaps, so it has to run before the half sizes below are read from
    // FThumb.
    BuildThumb(FThumbStyle, FColor, *FThumb, *FMask);
    FLabels = std::make_unique<TStringList>();
    SetTabStop(true);
    FHalfW = FThumb->Width / 2;
    FHalfH = FThumb->Height / 2;
}

TvSlideBar::~TvSlideBar() = default;

SlideBarGeometry TvSlideBar::Geometry() const
{
    SlideBarGeometry g;
    g.vert = FOrientation == orVertical;
    g.W = FWidth;
    g.H = FHeight;
    g.tw = FThumb->Width;
    g.th = FThumb->Height;
    g.min = FMin;
    g.max = FMax;
    g.thickness = FThickness;
    return g;
}

std::string TvSlideBar::CurrentLabel() const
{
    // Labels are indexed from Min: with Min 5 and position 7 the label is Strings[2]. The
    // subtraction is done in 64 bits because a very low Min could overflow an int.
    const std::int64_t i = std::int64_t(FPosition) - FMin;
    if (i < 0 || i >= FLabels->Count)
        return {};
    return FLabels->Strings[int(i)];
}

// Setters run on half-read properties while loading, so no repaint happens then; Loaded
// invalidates once at the end.
void TvSlideBar::Changed()
{
    if (!Loading())
        Repaint();
}

void TvSlideBar::SetMin(int Value)
{
    // While loading Max may still be its default: the pair is checked in Loaded.
    if (Loading()) {
        FMin = Value;
        return;
    }
    // Min must stay below Max: with Max 10, a Min of 10 is ignored and 9 is taken. To move the
    // range up past the old Max, set Max first.
    if (Value >= FMax || Value == FMin)
        return;
    FMin = Value;
    Changed();
}

void TvSlideBar::SetMax(int Value)
{
    if (Loading()) {
        FMax = Value;
        return;
    }
    // The mirror of SetMin: to move the range down past the old Min, set Min first.
    if (Value <= FMin || Value == FMax)
        return;
    FMax = Value;
    Changed();
}

// Outside loading, a value beyond Min..Max leaves FPosition as it is; KeyDown and MouseUp limit
// theirs before calling. The repaint comes before the events, so handlers run with the new thumb
// already drawn.
void TvSlideBar::SetPosition(int Value)
{
    if (Loading()) {
        FPosition = Value;
        return;
    }
    if (Value == FPosition)
        return;
    if (Value >= FMin && Value <= FMax)
        FPosition = Value;
    Changed();
    // In the designer the bar follows the property but runs no event handlers.
    if (Designing())
        return;
    if (OnChange)
        OnChange(this);
    // Both end tests read FPosition after OnChange has returned, so they see a position that an
    // OnChange handler has set.
    if (FPosition == FMin && OnMinimum)
        OnMinimum(this);
    if (FPosition == FMax && OnMaximum)
        OnMaximum(this);
}

void TvSlideBar::Loaded()
{
    inherited::Loaded();
    // A pair stored out of order leaves an empty range at Min.
    if (FMax < FMin)
        FMax = FMin;
    // Runs after the range is repaired, since it needs Min <= Max. A stored Min 20, Max 10 and
    // Value 15 becomes Max 20 and position 20.
    FPosition = int(Clamp64(FPosition, FMin, FMax));
    Invalidate();
}

void TvSlideBar::SetOrientation(TOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    Changed();
}

void TvSlideBar::SetStyle(TBarStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}

void TvSlideBar::SetThickness(std::uint8_t Value)
{
    // Accepts 1 to 10; other values leave the old thickness in place.
    if (Value == FThickness || Value == 0 || Value > 10)
        return;
    FThickness = Value;
    Changed();
}

void TvSlideBar::SetThumbStyle(TThumbStyle Value)
{
    // There is no early return for an unchanged style, because SetColor calls this with the
    // current style to redraw the thumb in a new colour.
    FThumb = std::make_unique<TBitmap>();
    FMask = std::make_unique<TBitmap>();
    FThumbStyle = Value;
    BuildThumb(FThumbStyle, FColor, *FThumb, *FMask);
    // Gives the face key a new value, so that a cached picture with the old thumb no longer
    // matches.
    ++FThumbBuilds;
    FHalfW = FThumb->Width / 2;
    FHalfH = FThumb->Height / 2;
    Changed();
}

void TvSlideBar::SetColor(TColor Value)
{
    FColor = Value;
    SetThumbStyle(FThumbStyle);
}

void TvSlideBar::SetSteel(bool Value)
{
    if (Value == FSteelLook)
        return;
    FSteelLook = Value;
    Changed();
}

void TvSlideBar::SetTicks(bool Value)
{
    FTicks = Value;
    Changed();
}

void TvSlideBar::SetTickStyle(TvTickStyle Value)
{
    FTickStyle = Value;
    Changed();
}

void TvSlideBar::SetTickWhere(TBarTickStyle Value)
{
    if (Value == FTickWhere)
        return;
    FTickWhere = Value;
    Changed();
}

void TvSlideBar::SetTickSpace(int Value)
{
    if (Value == FTickSpace)
        return;
    FTickSpace = Value;
    Changed();
}

void TvSlideBar::SetTickSize(int Value)
{
    if (Value == FTickSize)
        return;
    FTickSize = Value;
    Changed();
}

void TvSlideBar::SetStepPerTick(TBarTick Value)
{
    if (Value == FStepPerTick)
        return;
    FStepPerTick = Value;
    Changed();
}

void TvSlideBar::SetFocusColor(TColor Value)
{
    if (Value == FFocusColor)
        return;
    FFocusColor = Value;
    Changed();
}

void TvSlideBar::SetNonFocusColor(TColor Value)
{
    if (Value == FNonFocusColor)
        return;
    FNonFocusColor = Value;
    Changed();
}

void TvSlideBar::SetLabels(TStrings* Value) { FLabels->Assign(Value); }

// ---- painting -----------------------------------------------------------------------

void TvSlideBar::SetTLColor(TCanvas* c) { c->Pen->Color = FStyle == bsLowered ? clBtnShadow : clBtnHighlight; }

// The opposite of SetTLColor: a lowered bar has a dark top left and a light bottom right, a raised
// bar the reverse. PaintFace uses the pair for the track and DrawTicks for the ticks.
void TvSlideBar::SetBRColor(TCanvas* c) { c->Pen->Color = FStyle == bsRaised ? clBtnShadow : clBtnHighlight; }

// Has to run again after the position, size or thumb changes, as MouseDown and MouseUp compare the
// pointer with this rectangle.
void TvSlideBar::WhereIsBar() { FThumbRect = Geometry().Thumb(FPosition); }

// FPosition goes along as the answer for a control without length.
int TvSlideBar::NewPosition(int X, int Y) { return int(Geometry().ValueAt(X, Y, FPosition)); }

void TvSlideBar::DrawTicks(TCanvas* c, const SlideBarGeometry& g, const TRect& track)
{
    const bool vert = g.vert;
    const bool far = FTickWhere == ttsRight || FTickWhere == ttsBoth;
    const bool near = FTickWhere == ttsLeft || FTickWhere == ttsBoth;
    const bool owner = FTickStyle == tsOwnerDraw;
    // Draws one tick on each side that is switched on: pass 0 is the far side (right or below),
    // pass 1 the near side (left or above).
    auto draw = [&](std::int64_t v, std::int64_t n) {
        const int p = g.TickAt(v);
        // The count can exceed an int on a very wide range, so it stops at the largest int instead
        // of wrapping.
        const int tickNum = int(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 1;
            if (left ? !near : !far)
                continue;
            int x, y;
            if (vert) {
                x = left ? track.left - FTickSpace : track.right + FTickSpace;
                y = p;
            } else {
                x = p;
                y = left ? track.top - FTickSpace : track.bottom + FTickSpace;
            }
            if (owner) {
                if (OnOwnerDraw)
                    OnOwnerDraw(c, x, y, left, tickNum);
                continue;
            }
            // Ticks grow away from the track. With track.bottom 12, TickSpace 3 and TickSize 4, a
            // far tick starts at y 15 and its line ends before 19.
            const int out = left ? -FTickSize : FTickSize;
            SetTLColor(c);
            c->MoveTo(x, y);
            vert ? c->LineTo(x + out, y) : c->LineTo(x, y + out);
            // A second line one pixel further along the bar, in the other bevel colour, gives the
            // tick its relief.
            SetBRColor(c);
            if (vert) {
                c->MoveTo(x, y + 1);
                c->LineTo(x + out, y + 1);
            } else {
                c->MoveTo(x + 1, y);
                c->LineTo(x + 1, y + out);
            }
        }
    };

    ForEachDrawnTick(g, FStepPerTick, draw);
}

void TvSlideBar::Paint()
{
    const int W = Width, H = Height;
    const TColor background = Parent ? Parent->Brush->Color : TColor(clBtnFace);
    const bool ownerTicks = FTicks && FTickStyle == tsOwnerDraw;
    // Owner-drawn ticks, and derived classes with their own colours or thumb position,
    // draw each time; the face of this class follows from the key alone.
    if (ownerTicks || typeid(*this) != typeid(TvSlideBar)) {
        std::unique_ptr<TBitmap> B = NewClientBitmap();
        PaintFace(B->Canvas);
        Canvas->Draw(0, 0, B.get());
        return;
    }
    // Done here as well as in PaintFace, because a cached picture can be drawn without PaintFace
    // running, and the mouse code still needs the rectangle.
    WhereIsBar();
    // Steel covers the whole background, so the parent's colour is left out of the key then. Focus
    // enters only through the track colour it selects.
    const FaceKey key{FSteelLook,    FSteelLook ? TColor(clNone) : background,
                      FMin,          FMax,
                      FPosition,     FOrientation,
                      FStyle,        FThickness,
                      FThumbBuilds,  FTicks,
                      FTickStyle,    FTickWhere,
                      FTickSpace,    FTickSize,
                      FStepPerTick,  Focused() ? FFocusColor : FNonFocusColor};
    Canvas->Draw(0, 0, FFace.Get(key, W, H, [&](TCanvas* c) { PaintFace(c); }));
}

void TvSlideBar::PaintFace(TCanvas* c)
{
    const int W = Width, H = Height;
    if (FSteelLook) {
        c->Brush->Bitmap = TSteel();
        c->FillRect(TRect{0, 0, W, H});
        // The texture comes off the brush before the same brush fills the track with a plain
        // colour.
        c->Brush->Bitmap = nullptr;
    } else {
        c->Brush->Style = bsSolid;
        c->Brush->Color = Parent ? Parent->Brush->Color : TColor(clBtnFace);
        c->FillRect(TRect{0, 0, W, H});
    }

    const SlideBarGeometry g = Geometry();
    const TRect t = g.Track();
    c->Pen->Style = psSolid;
    c->Pen->Width = 1;
    SetTLColor(c);
    // The pen runs from the top right to the top left and down in one colour, then along the
    // bottom and up the right side in the other. LineTo leaves out its end point, so the last line
    // goes to t.top - 1 to cover the corner.
    c->MoveTo(t.right, t.top);
    c->LineTo(t.left, t.top);
    c->LineTo(t.left, t.bottom);
    SetBRColor(c);
    c->LineTo(t.right, t.bottom);
    c->LineTo(t.right, t.top - 1);

    c->Brush->Style = bsSolid;
    c->Brush->Color = Focused() ? FFocusColor : FNonFocusColor;
    // Fills only the inside of the bevel. FillRect leaves out the right and bottom edges, and a
    // track one pixel wide or high has no inside.
    if (t.right > t.left + 1 && t.bottom > t.top + 1)
        c->FillRect(TRect{t.left + 1, t.top + 1, t.right, t.bottom});

    if (FTicks)
        DrawTicks(c, g, t);

    WhereIsBar();
    const TRect& R = FThumbRect;
    const int tw = FThumb->Width, th = FThumb->Height;
    // The thumb is composed off screen: copy what lies under it, AND with the mask to cut its
    // shape out, OR with the picture to fill it in. Track and ticks must be drawn before this, or
    // the copied background would lack them.
    TBitmap work;
    work.SetSize(tw, th);
    const TRect all{0, 0, tw, th};
    work.Canvas->CopyMode = cmSrcCopy;
    work.Canvas->CopyRect(all, c, R);
    work.Canvas->CopyMode = cmSrcAnd;
    work.Canvas->CopyRect(all, FMask->Canvas, all);
    work.Canvas->CopyMode = cmSrcPaint;
    work.Canvas->CopyRect(all, FThumb->Canvas, all);
    c->CopyMode = cmSrcCopy;
    c->CopyRect(R, work.Canvas, all);
}

// ---- input --------------------------------------------------------------------------

void TvSlideBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press starts unmoved; only MouseMove with the thumb held, or a click beside the thumb,
    // sets this.
    FMoved = false;
    if (CanFocus())
        SetFocus();
    const POINT pt{X, Y};
    // Decides the whole gesture: a press on the thumb starts a drag, while a press elsewhere waits
    // for MouseUp to make a single step.
    FPressed = PtInRect(&FThumbRect, pt);
    if (FJumpToMouse && FPressed) {
        FLastCoord = IsVert() ? Y : X;
        SetPosition(NewPosition(X, Y));
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TvSlideBar::MouseMove(TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(ssLeft) && FPressed) {
        FMoved = true;
        const int along = IsVert() ? Y : X;
        // Movement across the bar is ignored; the value is worked out again only when the
        // coordinate along it changes.
        if (along != FLastCoord) {
            FLastCoord = along;
            SetPosition(NewPosition(X, Y));
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TvSlideBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    // A control without area has no track to click on and no length to map.
    if (Button == mbLeft && Width > 0 && Height > 0) {
        std::int64_t v = FPosition;
        if (FPressed) {
            v = NewPosition(X, Y);
        } else {
            // A click beside the thumb needs no movement to count, so the flag is set here to let
            // the step through below.
            FMoved = true;
            if (IsVert()) {
                const int centre = FThumbRect.top + FHalfH;
                // Values grow upward on a vertical bar, so a click above the thumb's centre adds
                // one. On a horizontal bar with the thumb at left 40 and FHalfW 5 the centre is
                // 45, and a click at x 60 takes position 3 to 4.
                v += Y < centre ? 1 : (Y > centre ? -1 : 0);
            } else {
                const int centre = FThumbRect.left + FHalfW;
                v += X < centre ? -1 : (X > centre ? 1 : 0);
            }
        }
        // Holding and releasing the thumb without a move keeps the position. At either end the
        // step is limited to the end value, which SetPosition then ignores as unchanged.
        if (FMoved)
            SetPosition(int(Clamp64(v, FMin, FMax)));
        Repaint();
    }
    FPressed = false;
    if (OnMouseUpTwo)
        OnMouseUpTwo(this, Button, Shift, X, Y);
}

void TvSlideBar::KeyDown(WORD& Key, TShiftState Shift)
{
    const std::int64_t value = FPosition;
    // Page keys move a tenth of the range but at least 1: a range of 0..255 gives 25, a range of
    // 0..5 gives 1.
    const std::int64_t s = std::max<std::int64_t>(1, (std::int64_t(FMax) - FMin) / 10);
    switch (Key) {
    // Page Up raises the value and stops at Max: from 240 in 0..255, 240 + 25 is past the end, so
    // the result is 255. The sum is 64-bit and can't wrap.
    case VK_PRIOR: SetPosition(value + s < FMax ? int(value + s) : FMax); break;
    case VK_NEXT: SetPosition(value - s > FMin ? int(value - s) : FMin); break;
    case VK_END: SetPosition(FMax); break;
    case VK_HOME: SetPosition(FMin); break;
    case VK_LEFT:
    case VK_DOWN:
        if (value > FMin)
            SetPosition(int(value - 1));
        break;
    case VK_UP:
    case VK_RIGHT:
        if (value < FMax)
            SetPosition(int(value + 1));
        break;
    default: break;
    }
    // Runs last, so an OnKeyDown handler sees the position after the move.
    inherited::KeyDown(Key, Shift);
}

// ---- messages -----------------------------------------------------------------------

void TvSlideBar::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // The track colour depends on focus, so gaining or losing it needs a new picture.
    Repaint();
}

void TvSlideBar::CMExit(TMessage& Message)
{
    Inherited(Message);
    Repaint();
}

void TvSlideBar::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (FAutoFocus && !Focused() && CanFocus())
        SetFocus();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvSlideBar::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// Asks a dialog to send the arrow keys here; otherwise they would move the focus between controls.
void TvSlideBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TvSlideBar::WMSize(TMessage& Message)
{
    // The framework keeps its bounds first; then the shape decides the orientation.
    Inherited(Message);
    // A square control counts as horizontal. An Orientation set by hand lasts until the next size
    // message decides again.
    SetOrientation(Height > Width ? orVertical : orHorizontal);
}

// Reports the background as erased, since painting covers the whole client area; a separate erase
// would only flicker.
void TvSlideBar::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TvSlideBar::WMCaptureChanged(TMessage& Message)
{
    // A drag cut short by a lost capture ends where it is: no release will come. The
    // release itself gives the capture back first; that one keeps the drag.
    Inherited(Message);
    if (!FReleasing)
        FPressed = false;
}

void TvSlideBar::WMLButtonUp(TMessage& Message)
{
    // The flag must span the inherited call: the capture is lost inside it before MouseUp runs,
    // and MouseUp still needs FPressed to tell a drag from a click.
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}
