/*
 * Paints and runs a windowless colour button, plain or with a picture beside the caption. Mouse
 * and notification handlers change three shared flags, hover, pressed and tracking, and ask for a
 * repaint; SyncHover compares the pointer's position with the button and sends it an enter or
 * leave notification. A paint builds the face in a bitmap, draws the caption and any picture
 * there, and copies it to the control before OnPaint. The derived buttons use the same steps and
 * add the placing and drawing of their image.
 */
#include "buttons/nwbtn.h"

#include <algorithm>

#include "buttons/bitmapfx.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/icon.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvNWColorBtn);
VCL_IMPLEMENT_CLASS(TvNWBitColBtn);
VCL_IMPLEMENT_CLASS(TvNWIconColBtn);

VN_BEGIN_MESSAGES(TvNWColorBtn)
VN_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
VN_MESSAGE(WM_RBUTTONUP, WMRButtonUp)
VN_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
VN_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
VN_MESSAGE(CM_TEXTCHANGED, CMChanged)
VN_MESSAGE(CM_FONTCHANGED, CMChanged)
VN_MESSAGE(CM_SYSCOLORCHANGE, CMChanged)
VN_END_MESSAGES(TvNWColorBtn)

VN_BEGIN_MESSAGES(TvNWBitColBtn)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_END_MESSAGES(TvNWBitColBtn)

void ApplyGlass(TCanvas* Canvas, int Width, int Height, TvGlassValue Glass)
{
    const int g = std::clamp(Glass, 0, 255);
    if (g == 0 || Width <= 0 || Height <= 0)
        return;
    TBitmap grey;
    grey.SetSize(Width, Height);
    // The grey in palette-relative form, which draws as its RGB.
    grey.Canvas->Brush->Color = TColor(0x02000000 | RGB(g, g, g));
    grey.Canvas->FillRect(TRect{0, 0, Width, Height});
    const TCopyMode old = Canvas->CopyMode;
    // cmSrcPaint ORs the grey into the pixels instead of adding it, so a channel can rise but not
    // overflow: 200 with Glass 100 gives 236, and Glass 255 gives white. The old mode is put back
    // because the caller goes on drawing on this canvas.
    Canvas->CopyMode = cmSrcPaint;
    Canvas->CopyRect(TRect{0, 0, Width, Height}, grey.Canvas, TRect{0, 0, Width, Height});
    Canvas->CopyMode = old;
}

// ---- TvNWColorBtn -------------------------------------------------------------------

TvNWColorBtn::TvNWColorBtn(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // csOpaque matches FTransparent starting false. Without csDoubleClicks the VCL turns the
    // second press of a quick pair into an ordinary press, so fast clicking presses the button
    // each time.
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque};
    inherited::SetWidth(89);
    inherited::SetHeight(33);
}

TvNWColorBtn::~TvNWColorBtn() = default;

void TvNWColorBtn::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    Invalidate();
}

void TvNWColorBtn::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    SyncHover();
    Invalidate();
}

void TvNWColorBtn::SetFrame(bool Value)
{
    if (Value == FFrame)
        return;
    FFrame = Value;
    SyncHover();
    Invalidate();
}

void TvNWColorBtn::SetMovement(bool Value)
{
    if (Value == FMovement)
        return;
    FMovement = Value;
    SyncHover();
    Invalidate();
}

void TvNWColorBtn::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    if (Value)
        ControlStyle -= csOpaque;
    else
        ControlStyle += csOpaque;
    // SyncHover returns at once on a disabled button, so the flag is cleared here for that case.
    FHover = false;
    SyncHover();
    Invalidate();
}

void TvNWColorBtn::SetGlassValue(TvGlassValue Value)
{
    FGlassValue = std::clamp(Value, 0, 255);
    Invalidate();
}

void TvNWColorBtn::SetHorzAlign(vbHorzAlign Value)
{
    FHorzAlign = Value;
    Invalidate();
}

void TvNWColorBtn::SetMultipleLines(bool Value)
{
    FMultipleLines = Value;
    Invalidate();
}

void TvNWColorBtn::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    Invalidate();
}

void TvNWColorBtn::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    Invalidate();
}

void TvNWColorBtn::SetBtnColor(TColor Value)
{
    TControl::SetColor(Value);
    Invalidate();
}

void TvNWColorBtn::SetHighLightColor(TColor Value)
{
    if (Value == FHighLightColor)
        return;
    FHighLightColor = Value;
    Invalidate();
}

void TvNWColorBtn::SetShadowColor(TColor Value)
{
    if (Value == FShadowColor)
        return;
    FShadowColor = Value;
    Invalidate();
}

// ---- painting -----------------------------------------------------------------------

bool TvNWColorBtn::BevelShown()
{
    // A flat button raises its bevel under the pointer, during a press or in the designer.
    // FTracking keeps the bevel up while a press is dragged off the button, when FPressed is
    // false. Without Frame there is none.
    return FFrame && (!FFlat || (FHover && Enabled) || FTracking || FPressed || Designing());
}

std::unique_ptr<TBitmap> TvNWColorBtn::PaintFace()
{
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    const TRect all{0, 0, B->Width, B->Height};
    if (FTransparent)
        c->CopyRect(all, Canvas, all);
    c->Brush->Color = GetColor();
    c->Pen->Width = 1;
    // Glass tints only the parent's picture, not a solid face, and goes on before the bevel so
    // that the bevel keeps its own colours.
    if (!FTransparent)
        c->FillRect(ClientRect);
    else
        ApplyGlass(c, B->Width, B->Height, FGlassValue);
    if (BevelShown())
        PaintColorBtnBevel(c, Width, Height, FPressed, FShadowColor, FHighLightColor);
    return B;
}

TRect TvNWColorBtn::CaptionRect(TCanvas* c)
{
    // Besides the rectangle, this sets the canvas font, so it must run before DrawCaption. At 89 x
    // 33 the rectangle is (5, 5, 84, 28); pressed with Movement it becomes (6, 6, 85, 29). A
    // disabled button does not shift.
    TRect r{5, 5, Width - 5, Height - 5};
    c->Font = Font;
    if (Enabled && Shifted())
        OffsetRect(&r, 1, 1);
    return r;
}

UINT TvNWColorBtn::CaptionFormat() const
{
    return ColorBtnCaptionFormat(FHorzAlign, FMultipleLines, FWordWrap, FAlignment);
}

void TvNWColorBtn::DrawCaption(TCanvas* c, TRect r, const std::string& text, UINT format)
{
    DrawColorBtnCaption(c, r, text, format, Enabled);
}

void TvNWColorBtn::FinishPaint(TBitmap* B)
{
    Canvas->CopyRect(ClientRect, B->Canvas, TRect{0, 0, B->Width, B->Height});
    if (OnPaint)
        OnPaint(this);
}

void TvNWColorBtn::Paint()
{
    std::unique_ptr<TBitmap> B = PaintFace();
    TCanvas* c = B->Canvas;
    DrawCaption(c, CaptionRect(c), GetText(), CaptionFormat());
    FinishPaint(B.get());
}

// ---- hover --------------------------------------------------------------------------

void TvNWColorBtn::SyncHover()
{
    if (!Enabled)
        return;
    POINT p{};
    GetCursorPos(&p);
    if (FindDragTarget(p, true) == this) {
        // CMMouseEnter raises the flag on a flat button only from false, so it is lowered first; a
        // flat button under the pointer is then repainted at every check.
        FHover = false;
        Perform(CM_MOUSEENTER);
    } else {
        FHover = true;
        Perform(CM_MOUSELEAVE);
    }
}

void TvNWColorBtn::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (FFlat && !FHover && Enabled) {
        FHover = true;
        Repaint();
    }
    // Only the pointer's arrival tells the application: a hover check after a move, a
    // click or a property change finds it still inside and stays quiet.
    if (FMouseIn)
        return;
    FMouseIn = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvNWColorBtn::CMMouseLeave(TMessage& Message)
{
    // While a press is tracked the hover stays, so the bevel does not vanish when the pointer is
    // dragged off.
    if (FFlat && !FTracking) {
        FHover = false;
        Invalidate();
    }
    Inherited(Message);
    if (!FMouseIn)
        return;
    FMouseIn = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// ---- mouse --------------------------------------------------------------------------

void TvNWColorBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    // Tested after the inherited call, so a button that an OnMouseDown handler has disabled does
    // not go down.
    if (Button != mbLeft || !Enabled || X < 0 || Y < 0 || X >= ClientWidth || Y >= ClientHeight)
        return;
    if (!FPressed) {
        FHover = true;
        FPressed = true;
        Invalidate();
    }
    FTracking = true;
}

void TvNWColorBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (!FTracking)
        return;
    FPressed = false;
    FTracking = false;
    if (FTransparent)
        Repaint();
    else
        Invalidate();
    // Must follow the clearing of FTracking, because CMMouseLeave keeps the hover of a flat button
    // while a press is tracked.
    SyncHover();
}

void TvNWColorBtn::WMMouseMove(TMessage& Message)
{
    if (!FHover)
        SyncHover();
    if (!FTracking) {
        Inherited(Message);
        return;
    }
    const int X = Message.XPos(), Y = Message.YPos();
    // During a press the pressed look follows the pointer: with a client width of 89, X = 88 is
    // inside and X = 89 pops the button up. FTracking stays set, so dragging back presses it
    // again. Positions outside arrive because csCaptureMouse holds the mouse.
    const bool inside = X >= 0 && Y >= 0 && X < ClientWidth && Y < ClientHeight;
    if (inside != FPressed) {
        FPressed = inside;
        Invalidate();
    }
    MouseMove(KeysToShiftState(Message.Keys()), X, Y);
}

void TvNWColorBtn::WMLButtonUp(TMessage& Message)
{
    // The inherited handler gives up the mouse capture, which brings WM_CAPTURECHANGED in the
    // middle of it. Without this flag WMCaptureChanged would take that for a lost capture, remove
    // csClicked and so cancel the click.
    FReleasing = true;
    Inherited(Message);
    FReleasing = false;
}

// A press whose capture is taken away ends there: the button pops up and the release
// that may still come clicks nothing.
void TvNWColorBtn::WMCaptureChanged(TMessage& Message)
{
    Inherited(Message);
    if (FReleasing || !FTracking)
        return;
    ControlState -= csClicked;
    FPressed = false;
    FTracking = false;
    Invalidate();
    SyncHover();
}

void TvNWColorBtn::WMRButtonUp(TMessage& Message)
{
    if (!(FFlat && PopupMenu)) {
        Inherited(Message);
        return;
    }
    // The flat button is drawn without its hover before the inherited handling, during which the
    // menu may open. The pointer may have moved by the time that returns, so SyncHover looks
    // again.
    FHover = false;
    Repaint();
    Inherited(Message);
    SyncHover();
}

void TvNWColorBtn::Click()
{
    SyncHover();
    // The press is ended here, before OnClick runs, so the handler finds the button already up.
    // CMDialogChar also calls Click directly, without any mouse release to clear these flags.
    FPressed = false;
    FTracking = false;
    if (FTransparent)
        Invalidate();
    else
        Repaint();
    inherited::Click();
}

// ---- notifications ------------------------------------------------------------------

void TvNWColorBtn::CMDialogChar(TMessage& Message)
{
    // The accelerator works without focus: with the caption "&Save", S clicks the button and
    // Result 1 marks the key as used. A disabled button passes it on.
    if (IsAccel(Message.CharCode(), GetText()) && Enabled) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TvNWColorBtn::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // On enabling, this finds a pointer already resting on the button; on disabling it does
    // nothing, and BevelShown ignores the hover by itself.
    SyncHover();
    Invalidate();
}

void TvNWColorBtn::CMChanged(TMessage&) { Invalidate(); }

// ---- TvNWBitColBtn ------------------------------------------------------------------

TvNWBitColBtn::TvNWBitColBtn(TComponent* AOwner)
    : TvNWColorBtn(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FUp(std::make_unique<TBitmap>()),
      FDown(std::make_unique<TBitmap>()),
      FDisabled(std::make_unique<TBitmap>())
{
}

TvNWBitColBtn::~TvNWBitColBtn() = default;

void TvNWBitColBtn::SetGlyph(TBitmap* Value)
{
    FGlyph->Assign(Value);
    SplitBitmap();
}

void TvNWBitColBtn::SetNumGlyphs(tBitNumber Value)
{
    FNumGlyphs = std::clamp(Value, 1, 4);
    SplitBitmap();
}

void TvNWBitColBtn::SetTransparentColor(TColor Value)
{
    FTransparentColor = Value;
    // Cleared before the split, or SplitBitmap would replace the chosen colour with the glyph's
    // corner pixel.
    FAutoBackColor = false;
    SplitBitmap();
}

void TvNWBitColBtn::SetBitmapWhere(tBitWhere Value)
{
    FBitmapWhere = Value;
    Invalidate();
}

void TvNWBitColBtn::SetGlyphColor(TColor Value)
{
    SetBtnColor(Value);
    SplitBitmap();
}

void TvNWBitColBtn::SetAutoBackColor(bool Value)
{
    FAutoBackColor = Value;
    SplitBitmap();
}

void TvNWBitColBtn::SetGlyphMargin(std::uint32_t Value)
{
    FGlyphMargin = Value;
    SplitBitmap();
}

void TvNWBitColBtn::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    SplitBitmap();
}

void TvNWBitColBtn::Loaded()
{
    inherited::Loaded();
    // Splits again now that the strip, its image count and the colour have been loaded, whatever
    // order they came in.
    SplitBitmap();
}

void TvNWBitColBtn::SplitBitmap()
{
    SplitGlyphStrip(FGlyph.get(), FNumGlyphs, GetColor(), FUp.get(), FDown.get(), FDisabled.get());
    // The automatic transparent colour is the bottom left pixel of the up image, (0, 15) for one
    // 16 high. An empty image has no such pixel, and the former colour stays.
    if (FAutoBackColor && FUp->Height > 0)
        FTransparentColor = FUp->Canvas->Pixels[0][FUp->Height - 1];
    Invalidate();
}

void TvNWBitColBtn::Paint()
{
    const bool enabled = Enabled;
    std::unique_ptr<TBitmap> B = PaintFace();
    TCanvas* c = B->Canvas;
    const int pw = FUp->Width, ph = FUp->Height;
    // The up image's size places all three pictures. CaptionRect, evaluated for this call, also
    // sets the font for the caption below.
    const TGlyphPlace at = PlaceGlyph(CaptionRect(c), Width, Height, pw, ph, FBitmapWhere == v_BWRight,
                                      enabled, Shifted(), std::int64_t(FGlyphMargin));
    DrawCaption(c, at.Text, GetText(), CaptionFormat());
    if (FAutoBackColor && FUp->Height > 0)
        FTransparentColor = FUp->Canvas->Pixels[0][FUp->Height - 1];
    // Pressed is tested first, so the disabled image shows only when the button is up.
    TBitmap* image = IsPressed() ? FDown.get() : enabled ? FUp.get() : FDisabled.get();
    // A system colour as the transparent colour means the colour it stands for.
    if (pw > 0 && ph > 0)
        TransparentBlt(c, image, at.X, at.Y, ColorToRGB(FTransparentColor));
    FinishPaint(B.get());
}

// ---- TvNWIconColBtn -----------------------------------------------------------------

TvNWIconColBtn::TvNWIconColBtn(TComponent* AOwner)
    : TvNWColorBtn(AOwner),
      FEnabledIcon(std::make_unique<TIcon>()),
      FDownIcon(std::make_unique<TIcon>()),
      FDisabledIcon(std::make_unique<TIcon>()),
      FPaintIcon(std::make_unique<TIcon>())
{
    inherited::SetWidth(140);
    inherited::SetHeight(44);
}

TvNWIconColBtn::~TvNWIconColBtn() = default;

void TvNWIconColBtn::SetGlyphEnabled(TIcon* Value)
{
    FEnabledIcon->Assign(Value);
    SetIcons();
}

void TvNWIconColBtn::SetGlyphDown(TIcon* Value)
{
    FDownIcon->Assign(Value);
    SetIcons();
}

void TvNWIconColBtn::SetGlyphDisabled(TIcon* Value)
{
    FDisabledIcon->Assign(Value);
    SetIcons();
}

void TvNWIconColBtn::SetIconWhere(tBitWhere Value)
{
    FIconWhere = Value;
    Invalidate();
}

void TvNWIconColBtn::SetGlyphMargin(std::uint32_t Value)
{
    FGlyphMargin = Value;
    Invalidate();
}

void TvNWIconColBtn::SetIcons()
{
    // AutoAllIcons is written straight to its field, so a change to it counts from the next
    // SetIcons call. With it off, the icons stay as they were set.
    if (FAutoAllIcons)
        CompleteIconSet(FEnabledIcon.get(), FDownIcon.get(), FDisabledIcon.get());
    Invalidate();
}

void TvNWIconColBtn::Paint()
{
    const bool pressed = IsPressed(), enabled = Enabled;
    std::unique_ptr<TBitmap> B = PaintFace();
    TCanvas* c = B->Canvas;
    TIcon* sized = !enabled ? FDisabledIcon.get() : pressed ? FDownIcon.get() : FEnabledIcon.get();
    // An empty icon is placed as 0 x 0, whatever size it reports.
    const int pw = sized->Empty ? 0 : sized->Width, ph = sized->Empty ? 0 : sized->Height;
    const TGlyphPlace at = PlaceGlyph(CaptionRect(c), Width, Height, pw, ph, FIconWhere == v_BWRight,
                                      enabled, Shifted(), std::int64_t(FGlyphMargin));
    DrawCaption(c, at.Text, GetText(), CaptionFormat());
    TIcon* icon = pressed ? FDownIcon.get() : enabled ? FEnabledIcon.get() : FDisabledIcon.get();
    FPaintIcon->Assign(icon);
    if (!FPaintIcon->Empty && FPaintIcon->Width > 0)
        DrawIcon(c->Handle, at.X, at.Y, FPaintIcon->Handle);
    c->Brush->Color = GetColor();
    FinishPaint(B.get());
}
