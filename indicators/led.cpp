/*
 * Draws an indicator lamp with plain canvas calls and runs it as a control whose lit state changes
 * by setter, blink or pulse. Both timed modes share one timer pointer and end in writeLedOn, which
 * repaints and raises OnChange, so a handler sees ticks and direct writes alike. Painting resolves
 * the lamp colour for the current state, asks the face cache for a matching bitmap and copies it
 * to the control, while PaintLedFace draws a face without reading the control.
 */
#include "indicators/led.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/steel.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvLed);

VN_BEGIN_MESSAGES(TvLed)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvLed)

LedColors LedTableColors(LedColorType c)
{
    switch (c) {
    case lctRed: return {clRed, clMaroon};
    case lctBlue: return {clBlue, clNavy};
    case lctGreen: return {clLime, clGreen};
    case lctyellow: return {clYellow, clOlive};
    case lctMangenta: return {clFuchsia, clPurple};
    case lctGrey: return {clSilver, clBlack};
    case lctCyan: return {clAqua, clTeal};
    case lctWhite: return {clWhite, clGray};
    case lctUser: break;
    }
    // Reached for lctUser: the pair LampColor offers to the colour events, and the final colours
    // when no handler is set.
    return {clRed, clMaroon};
}

LedLineWidths LedLineWidthsFor(int width)
{
    // Integer division: width 17 gives 1, 40 gives 2, and 102 or more stays at 6. The lower bound
    // keeps a line visible on tiny lamps.
    const int lw = std::clamp(width / 17, 1, 6);
    return {lw, std::max(lw / 2, 1)};
}

namespace {

void ReflectionArcs(TCanvas* c, int W, int H, int lw, int hw)
{
    c->Pen->Width = hw;
    c->Pen->Color = clGray;
    c->Arc(4 * lw, 4 * lw, W - 4 * lw, H - 4 * lw, W - 4 * lw, H - 2 * lw, W - 4 * lw, H - 9 * lw);
    c->Pen->Color = clWhite;
    // The white and silver arcs share a start point and the silver one is drawn second, so white
    // stays visible just between their two end points.
    c->Arc(4 * lw, 4 * lw, W - 4 * lw, H - 4 * lw, 8 * lw, 0, 7 * lw, 9 * lw);
    c->Pen->Color = clSilver;
    c->Arc(4 * lw, 4 * lw, W - 4 * lw, H - 4 * lw, 8 * lw, 0, 7 * lw, 8 * lw);
}

void RoundLamp(TCanvas* c, int W, int H, int lw, int hw)
{
    // Each ellipse is also filled with the lamp colour, so the rings must go from the outside in;
    // a larger one drawn later would cover the smaller.
    c->Ellipse(0, 0, W, H);
    c->Pen->Color = clSilver;
    c->Ellipse(lw, lw, W - lw, H - lw);
    c->Pen->Color = clGray;
    c->Arc(lw, lw, W - lw, H - lw, lw, H - lw, W - lw, lw);
    c->Pen->Color = clBlack;
    c->Ellipse(2 * lw, 2 * lw, W - 2 * lw, H - 2 * lw);
    // The notches of the bezel, still black and lw wide.
    const int cx = W / 2, cy = H / 2;
    // Arcs run counterclockwise from the first point to the second, hence right to left at the top
    // but left to right at the bottom.
    c->Arc(lw, lw, W - lw, H - lw, cx + 3 * lw, lw, cx - 3 * lw, lw);
    c->Arc(lw, lw, W - lw, H - lw, cx - 3 * lw, H - lw, cx + 3 * lw, H - lw);
    c->Arc(lw, lw, W - lw, H - lw, lw, cy - 3 * lw, lw, cy + 3 * lw);
    c->Arc(lw, lw, W - lw, H - lw, W - lw, cy + 3 * lw, W - lw, cy - 3 * lw);
    ReflectionArcs(c, W, H, lw, hw);
}

void SquareLamp(TCanvas* c, int W, int H, int lw)
{
    c->FillRect(TRect{0, 0, W, H});
    // At 17 by 17, lw is 1: the black frames run at 0..16 and 2..14, and the silver and grey edges
    // lie between them at 1 and 15.
    c->Polyline({{lw - 1, lw - 1}, {W - 1, lw - 1}, {W - 1, H - 1}, {lw - 1, H - 1}, {lw - 1, lw - 1}});
    c->Polyline({{3 * lw - 1, 3 * lw - 1},
                 {W - 1 - 2 * lw, 3 * lw - 1},
                 {W - 1 - 2 * lw, H - 1 - 2 * lw},
                 {3 * lw - 1, H - 1 - 2 * lw},
                 {3 * lw - 1, 3 * lw - 1}});
    c->Pen->Color = clSilver;
    c->Polyline({{2 * lw - 1, H - lw - 1}, {2 * lw - 1, 2 * lw - 1}, {W - 2 * lw + 1, 2 * lw - 1}});
    c->Pen->Color = clGray;
    c->Polyline({{W - lw - 1, 3 * lw - 1}, {W - lw - 1, H - lw - 1}, {2 * lw - 1, H - lw - 1}});
    c->Brush->Color = clGray;
    c->FillRect(TRect{W - 6 * lw, H - 5 * lw, W - 4 * lw, H - 4 * lw});
    c->FillRect(TRect{W - 9 * lw, H - 5 * lw, W - 7 * lw, H - 4 * lw});
    c->Brush->Color = clWhite;
    c->Pen->Color = clWhite;
    c->FillRect(TRect{4 * lw, 4 * lw, 6 * lw, 5 * lw});
    c->Brush->Color = clSilver;
    c->Pen->Color = clSilver;
    c->FillRect(TRect{7 * lw, 4 * lw, 9 * lw, 5 * lw});
}

}  // namespace

void PaintLedFace(TCanvas* c, int W, int H, LedStyleType style, TColor lampColor, bool steel,
                  TColor background)
{
    const auto [lw, hw] = LedLineWidthsFor(W);
    if (steel) {
        c->Brush->Bitmap = TSteel();
        c->FillRect(TRect{0, 0, W, H});
        // Detaches the pattern so that the lamp itself is filled with its plain colour.
        c->Brush->Bitmap = nullptr;
    } else {
        c->Brush->Color = background;
        c->Brush->Style = bsSolid;
        c->FillRect(TRect{0, 0, W, H});
    }
    c->Brush->Color = lampColor;
    c->Brush->Style = bsSolid;
    c->Pen->Color = clBlack;
    c->Pen->Style = psSolid;
    c->Pen->Width = lw;
    switch (style) {
    case lstRound: RoundLamp(c, W, H, lw, hw); break;
    case lstSimpleRound:
        c->Ellipse(0, 0, W, H);
        ReflectionArcs(c, W, H, lw, hw);
        break;
    case lstSquare: SquareLamp(c, W, H, lw); break;
    }
}

TvLed::TvLed(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Holds because Paint covers the whole rectangle, including the corners outside a round lamp.
    ControlStyle += csOpaque;
    inherited::SetWidth(17);
    inherited::SetHeight(17);
}

TvLed::~TvLed() { DropTimer(); }

void TvLed::SetSteel(bool Value)
{
    FSteelLook = Value;
    Invalidate();
}

void TvLed::SetStyle(LedStyleType Value)
{
    if (Value == FLedStyle)
        return;
    FLedStyle = Value;
    Invalidate();
}

void TvLed::WriteLedColor(LedColorType Value)
{
    FLEDColor = Value;
    Refresh();
}

void TvLed::writeLedOn(bool Value)
{
    if (Value == FLedOn)
        return;
    FLedOn = Value;
    Refresh();
    // Raised after the state is stored and drawn, and not when the value is unchanged: a pulse on
    // a lit lamp reports just its end.
    if (OnChange)
        OnChange(this);
}

void TvLed::SetBlink(bool Value)
{
    if (Value == FBlink)
        return;
    // The pointer may still hold a pulse timer, whose handler would switch the lamp off rather
    // than toggle it.
    DropTimer();
    FBlink = Value;
    if (Value)
        StartBlinkTimer();
    Refresh();
}

void TvLed::SetInterval(int Value)
{
    if (Value == FBlinkInterval)
        return;
    DropTimer();
    FBlinkInterval = Value;
    if (FBlink && !Designing())
        StartBlinkTimer();
    Refresh();
}

void TvLed::StartBlinkTimer()
{
    // Expects FTimer to be null. Nothing here enables the timer, so blinking relies on a new one
    // starting enabled.
    FTimer = new TTimer(this);
    FTimer->SetSubComponent(true);
    // A negative interval reads as a huge unsigned one, as the timer's Cardinal would.
    FTimer->SetInterval(UINT(FBlinkInterval));
    FTimer->SetOnTimer([this](TObject* Sender) { DoTheBlink(Sender); });
}

void TvLed::DropTimer()
{
    if (!FTimer)
        return;
    FTimer->SetEnabled(false);
    ReleaseTimer(FTimer);
    FTimer = nullptr;
}

// Each tick is half a cycle: at an interval of 500 the lamp repeats once a second.
void TvLed::DoTheBlink(TObject*) { writeLedOn(!FLedOn); }

void TvLed::Pulse(DWORD n)
{
    if (FBlink)
        return;
    if (!FTimer) {
        FTimer = new TTimer(this);
        FTimer->SetSubComponent(true);
    }
    // Stopping first discards a pulse in progress, so a second call starts the full time again.
    FTimer->SetEnabled(false);
    // The 64-bit product cannot wrap: 5 gives 500 ms, while 50000000 would give 5000000000 and is
    // capped at 4294967295.
    FTimer->SetInterval(UINT(std::min<std::uint64_t>(std::uint64_t(n) * 100, 0xFFFFFFFFu)));
    FTimer->SetOnTimer([this](TObject* Sender) { DoThePulse(Sender); });
    FTimer->SetEnabled(true);
    // Comes last because OnChange may run here and drop the timer, for instance by turning Blink
    // on.
    writeLedOn(true);
}

void TvLed::DoThePulse(TObject*)
{
    // The timer is stopped before the lamp goes dark, and kept for the next pulse
    // instead of being freed inside its own tick: an OnChange handler may start a new
    // pulse here, which then reuses it.
    if (FTimer)
        FTimer->SetEnabled(false);
    writeLedOn(false);
}

TColor TvLed::LampColor()
{
    const LedColors table = LedTableColors(FLEDColor);
    TColor col = FLedOn ? table.lit : table.dark;
    if (FLEDColor == lctUser) {
        // Asked on every paint, so a handler's new answer shows at the next repaint.
        const vnGetColor& ask = FLedOn ? OnGetOnColor : OnGetOffColor;
        if (ask)
            ask(this, col);
    }
    return col;
}

void TvLed::Paint()
{
    const int W = Width, H = Height;
    TColor background = clBtnFace;
    if (Parent)
        background = Parent->Brush->Color;
    // A steel face ignores the background, so clNone keeps a change of the parent's colour from
    // making its key differ.
    const LedFaceKey key{FLedStyle, LampColor(), FSteelLook, FSteelLook ? clNone : background};
    TBitmap* face = FFaces.Get(key, W, H, [&](TCanvas* c) {
        PaintLedFace(c, W, H, key.style, key.lamp, key.steel, background);
    });
    Canvas->Draw(0, 0, face);
    // Runs after the face is copied, so a handler draws over it on the control and leaves the
    // cached bitmap alone.
    if (OnPaint)
        OnPaint(this);
}

void TvLed::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvLed::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
