/*
 * Paints one frame-sized window of a picture, with its transparent colour handled in one of
 * several ways, and steps that window along a strip by timer. Setters and effects change the state
 * or the picture itself and then invalidate; the drawing happens later in Paint. Effects work in
 * place, so they add up and the earlier picture is not kept. The animation touches only FFrame: a
 * timer tick runs TimeHit, which goes through SetFrame to Invalidate, and Paint turns the frame
 * index into a source rectangle.
 */
#include "buttons/bitmapctl.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBitmap);
VCL_IMPLEMENT_CLASS(TvAnimated);

VN_BEGIN_MESSAGES(TvBitmap)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvBitmap)

namespace {

// Limits a 64-bit result to the int range instead of letting it wrap: a width of 1000 at frame
// 3,000,000 gives 3,000,000,000, which becomes 2147483647.
int Sat(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// TvBitmap
// ---------------------------------------------------------------------------

TvBitmap::TvBitmap(TComponent* AOwner)
    : TGraphicControl(AOwner), FBitMap(std::make_unique<TBitmap>())
{
    ControlStyle += csOpaque;
    SetBounds(GetLeft(), GetTop(), 30, 30);
}

TvBitmap::~TvBitmap() = default;

// Needs a picture with at least one row, which the callers check first. It writes the field
// directly, because SetTransparentColor would switch AutoBackColor off.
void TvBitmap::TakeBackColor()
{
    // The bottom-left pixel of the picture: its own last row, wherever the control
    // ends (a control taller than the picture would read below it).
    FTransparentColor = TColor(ColorToRGB(FBitMap->Canvas->Pixels[0][FBitMap->Height - 1]));
}

void TvBitmap::SetBitMap(TBitmap* Value)
{
    // Passing the control's own bitmap skips only the copy; size, colour and repaint are still
    // brought up to date, which suits a picture edited through GetBitMap.
    if (Value != FBitMap.get())
        FBitMap->Assign(Value);
    if (Loading()) {
        // A form file holds the control's own size (written before the bitmap).
        if (FBitMap->Height > 0 && FAutoBackColor)
            TakeBackColor();
        return;
    }
    SetHeight(FBitMap->Height);
    SetWidth(FBitMap->Width);
    if (GetHeight() == 0)
        SetHeight(30);
    if (GetWidth() == 0)
        SetWidth(30);
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    Invalidate();
}

void TvBitmap::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    Invalidate();
}

void TvBitmap::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor)
        return;
    FAutoBackColor = false;
    FTransparentColor = Value;
    Invalidate();
}

void TvBitmap::SetAutoBackColor(bool Value)
{
    // There is no early return for an equal value, so setting true again reads the colour afresh
    // from the present picture.
    FAutoBackColor = Value;
    if (FBitMap->Height > 0 && Value)
        TakeBackColor();
    Invalidate();
}

void TvBitmap::SetRealTransparent(bool Value)
{
    if (Value == FRealTransparent)
        return;
    FRealTransparent = Value;
    Invalidate();
}

void TvBitmap::Darken(bool UseTransparent, TPercentType Percent)
{
    // The colour is read before the effect changes the pixel it comes from.
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    DarkenBMP(FBitMap.get(), Percent, UseTransparent, FTransparentColor);
    Invalidate();
}

void TvBitmap::Lighten(bool UseTransparent, TPercentType Percent)
{
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    LightenBMP(FBitMap.get(), Percent, UseTransparent, FTransparentColor);
    Invalidate();
}

void TvBitmap::GreyScale(bool UseTransparent)
{
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    GreyBMP(FBitMap.get(), UseTransparent, FTransparentColor);
    Invalidate();
}

void TvBitmap::Raster(TvRast Density)
{
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    RasterBMP(FBitMap.get(), FTransparentColor, Density);
    // A hidden control must not take this branch, as the closing SetVisible(true) would show it.
    if (FRealTransparent && GetVisible()) {
        // Hidden and shown again, so that the parent repaints behind the new holes.
        SetVisible(false);
        Invalidate();
        SetVisible(true);
    } else {
        Invalidate();
    }
}

void TvBitmap::Rotate(int Angle)
{
    if (FBitMap->Height > 0 && FAutoBackColor)
        TakeBackColor();
    TBitmap turned;
    turned.Assign(FBitMap.get());
    // The result has the control's size, so parts turned beyond its edges are gone for a later
    // call, which turns this result further.
    turned.SetSize(GetWidth(), GetHeight());
    turned.Canvas->Brush->Color = FTransparentColor;
    turned.Canvas->FillRect(TRect { 0, 0, turned.Width, turned.Height });
    BMPRotate(FBitMap.get(), &turned, Angle);
    FBitMap->Assign(&turned);
    Invalidate();
}

void TvBitmap::Flip()
{
    FlipBMP(FBitMap.get());
    Invalidate();
}

void TvBitmap::Mirror()
{
    MirrorBMP(FBitMap.get());
    Invalidate();
}

// The leading :: selects the free function; without it the name would find this two-argument
// method and the call would not compile.
void TvBitmap::ReplaceColor(TColor OldColor, TColor NewColor)
{
    ::ReplaceColor(FBitMap.get(), OldColor, NewColor);
    Invalidate();
}

void TvBitmap::BW()
{
    // Without this test a monochrome picture would be left in a colour format by the second
    // assignment below.
    if (FBitMap->Monochrome)
        return;
    FBitMap->Monochrome = true;
    FBitMap->Monochrome = false;
    Invalidate();
}

void TvBitmap::Paint()
{
    const int W = GetWidth(), H = GetHeight();
    const TRect dest { 0, 0, W, H };
    TCanvas* canvas = Canvas;
    if (FBitMap->Height <= 0) {
        canvas->Brush->Color = clWhite;
        canvas->FillRect(GetClientRect());
    } else {
        // Read at each paint, so changes made directly on the bitmap are followed.
        if (FAutoBackColor)
            TakeBackColor();
        // Frames lie side by side, each as wide as the control: with W = 30, frame 2 covers 60 to
        // 90. The product is formed in 64 bits and limited afterwards.
        const std::int64_t left = std::int64_t(W) * FFrame;
        const TRect source { Sat(left), 0, Sat(left + W), H };
        // A plain copy serves when transparency is off or the colour is no real RGB value: clNone,
        // or a negative one such as the VCL system colours.
        if (FTransparentColor < 0 || FTransparentColor == clNone || !FTransparent) {
            canvas->CopyRect(dest, FBitMap->Canvas, source);
        } else {
            TBitmap work;
            if (FRealTransparent) {
                work.Assign(FBitMap.get());
                // The pixels of the transparent colour leave what the screen shows.
                work.Canvas->CopyRect(dest, FBitMap->Canvas, source);
                TransparentBlt(canvas, &work, 0, 0, FTransparentColor);
            } else {
                // The transparent colour shows the control's colour.
                TBitmap* w = &work;
                const TPixelFormat pf = FBitMap->PixelFormat;
                if (pf == pfDevice || pf == pf24bit || pf == pf32bit) {
                    if (!FWork || FWork->Width != FBitMap->Width || FWork->Height != FBitMap->Height
                        || FWork->PixelFormat != pf)
                        FWork = std::make_unique<TBitmap>();
                    // A newly made bitmap has no size yet and gets it here, along with the format;
                    // a kept one that matches skips the copy.
                    if (FWork->Width != FBitMap->Width || FWork->Height != FBitMap->Height)
                        FWork->Assign(FBitMap.get());
                    w = FWork.get();
                } else {
                    work.Assign(FBitMap.get());
                }
                w->Canvas->Brush->Style = bsSolid;
                w->Canvas->Brush->Color = GetColor();
                w->Canvas->FillRect(TRect { 0, 0, w->Width, w->Height });
                // BrushCopy puts the brush's colour, here the control's own, where the frame has
                // the transparent colour. The mix is made off screen and reaches the canvas in one
                // copy.
                w->Canvas->BrushCopy(dest, FBitMap.get(), source, FTransparentColor);
                canvas->CopyRect(dest, w->Canvas, dest);
            }
        }
    }
    // The clear brush keeps the dashed design-time frame from filling over the picture.
    if (Designing()) {
        canvas->Pen->Style = psDash;
        canvas->Brush->Style = bsClear;
        canvas->Rectangle(0, 0, W, H);
    }
    // Called last, so a handler draws on top of the picture.
    if (OnPaint)
        OnPaint(this);
}

void TvBitmap::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvBitmap::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// ---------------------------------------------------------------------------
// TvAnimated
// ---------------------------------------------------------------------------

TvAnimated::TvAnimated(TComponent* AOwner)
    : TvBitmap(AOwner)
{
}

TvAnimated::~TvAnimated()
{
    // The tick handler captures this, so the timer goes while the rest of the control still
    // exists.
    FTimer.reset();
}

bool TvAnimated::TimerRunning() const
{
    return FTimer && FTimer->IsRunning();
}

void TvAnimated::StartTimer()
{
    if (!FTimer) {
        // Owned here, not by a component owner: it is a private part of the control
        // and never reaches a form file.
        FTimer = std::make_unique<TTimer>(nullptr);
        // Kept off until the handler and interval are set; callers start it only with an interval
        // above 0, which makes the cast to UINT valid.
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer([this](TObject* Sender) { TimeHit(Sender); });
    }
    FTimer->SetInterval(UINT(FInterval));
    FTimer->SetEnabled(true);
}

void TvAnimated::StopTimer()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

void TvAnimated::SetInterval(int Value)
{
    if (Value == FInterval)
        return;
    // At 0 or below the timer stays stopped while FPlay keeps its value, so a later positive
    // interval resumes the run.
    StopTimer();
    FInterval = Value;
    if (FPlay && Value > 0)
        StartTimer();
}

void TvAnimated::SetFrame(int Value)
{
    const std::int64_t n = Frames();
    // Frames() is at least 1, so the remainder is defined. With 4 frames, 5 gives 1, and -1 or -3
    // gives 3.
    const int f = Value < 0 ? int(n - 1) : int(std::int64_t(Value) % n);
    if (f == FFrame)
        return;
    FFrame = f;
    // The handler already sees the new frame; an unchanged index returns above without an event.
    if (OnChangeFrame)
        OnChangeFrame(this);
    Invalidate();
}

void TvAnimated::SetPlay(bool Value)
{
    if (Value == FPlay)
        return;
    FPlay = Value;
    // With no positive interval only the flag is set, and SetInterval starts the timer later.
    if (Value && FInterval > 0)
        StartTimer();
    else if (!Value)
        StopTimer();
}

void TvAnimated::TimeHit(TObject*)
{
    bool end;
    if (FReverse) {
        SetFrame(FFrame - 1);   // -1: the last frame
        end = FFrame == 0;
    } else {
        // With 4 frames, frame 3 steps to 4, which SetFrame wraps to 0. A run without Loop that
        // starts on frame 3 therefore plays the whole strip before it ends.
        SetFrame(Sat(std::int64_t(FFrame) + 1));
        // Tested after SetFrame, on the frame actually reached, as OnChangeFrame may have moved
        // it. A single frame counts as the end at the first tick.
        end = FFrame == Frames() - 1;
    }
    if (end && !FLoop) {
        FPlay = false;
        StopTimer();
    }
}
