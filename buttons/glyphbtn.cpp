#include "buttons/glyphbtn.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBitColBtn);

VN_BEGIN_MESSAGES(TvBitColBtn)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_END_MESSAGES(TvBitColBtn)
VCL_IMPLEMENT_CLASS(TvIconColBtn);

namespace {

// The raster operation that paints the brush where the source is 1 (white) and keeps
// the destination where it is 0.
constexpr DWORD kDSPDxax = 0x00E20746;

// The disabled look of a single image: the silhouette of its mask bits in the
// highlight colour one pixel down and right, then in the shadow colour in place, on
// the face colour.
void Emboss(TBitmap* up, TBitmap* out, TColor face)
{
    const int w = up->Width, h = up->Height;
    // The mask: 1 where the image is black (a monochrome image is made colour first,
    // its 0 bits black), by the colour to monochrome blit against a black background.
    TBitmap copy;
    copy.Assign(up);
    if (copy.Monochrome)
        copy.Monochrome = false;
    const COLORREF bk = RGB(0, 0, 0);
    TBitmap mask;
    mask.Monochrome = true;
    mask.SetSize(w, h);
    HDC src = copy.Canvas->Handle;
    SetBkColor(src, bk);
    BitBlt(mask.Canvas->Handle, 0, 0, w, h, src, 0, 0, SRCCOPY);

    out->SetSize(w, h);
    out->Canvas->Brush->Color = face;
    out->Canvas->FillRect(TRect{0, 0, w, h});
    HDC dst = out->Canvas->Handle;
    HDC m = mask.Canvas->Handle;
    const struct {
        TColor colour;
        int at;
    } passes[] = {{clBtnHighlight, 1}, {clBtnShadow, 0}};
    for (const auto& p : passes) {
        HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(p.colour)));
        HGDIOBJ old = SelectObject(dst, brush);
        SetTextColor(dst, RGB(0, 0, 0));
        SetBkColor(dst, RGB(255, 255, 255));
        BitBlt(dst, p.at, p.at, w, h, m, 0, 0, kDSPDxax);
        SelectObject(dst, old);
        DeleteObject(brush);
    }
}

void CopyPart(TBitmap* dst, TBitmap* glyph, int k, int w, int h)
{
    dst->SetSize(w, h);
    dst->Canvas->CopyMode = cmSrcCopy;
    dst->Canvas->CopyRect(TRect{0, 0, w, h}, glyph->Canvas, TRect{k * w, 0, (k + 1) * w, h});
}

}  // namespace

// ---- shared picture handling --------------------------------------------------------

void SplitGlyphStrip(TBitmap* Glyph, tBitNumber NumGlyphs, TColor Face, TBitmap* Up, TBitmap* Down,
                     TBitmap* Disabled)
{
    if (Glyph->Width > 0) {
        const int w = Glyph->Width / NumGlyphs, h = Glyph->Height;
        CopyPart(Up, Glyph, 0, w, h);
        switch (NumGlyphs) {
        case 1:
            CopyPart(Down, Glyph, 0, w, h);
            Emboss(Up, Disabled, Face);
            break;
        case 2:
            CopyPart(Disabled, Glyph, 1, w, h);
            CopyPart(Down, Glyph, 0, w, h);
            break;
        default:
            CopyPart(Disabled, Glyph, 1, w, h);
            CopyPart(Down, Glyph, 2, w, h);
            break;
        }
    } else {
        Up->Assign(Glyph);
        Down->Assign(Glyph);
        Disabled->Assign(Glyph);
    }
}

void CompleteIconSet(TIcon* Enabled, TIcon* Down, TIcon* Disabled)
{
    auto fill = [](TIcon* from, TIcon* into) {
        if (into->Empty && !from->Empty)
            into->Assign(from);
    };
    fill(Enabled, Disabled);
    fill(Enabled, Down);
    fill(Disabled, Enabled);
    fill(Disabled, Down);
    fill(Down, Disabled);
    fill(Down, Enabled);
}

TGlyphPlace PlaceGlyph(TRect Text, int Width, int Height, int pw, int ph, bool Right, bool Enabled,
                       bool Shifted, std::int64_t Margin)
{
    // Far enough outside any canvas, and far from overflowing when drawn.
    constexpr std::int64_t kFar = std::int64_t(1) << 30;
    const std::int64_t W1 = std::int64_t(Width) - 1, H1 = std::int64_t(Height) - 1;
    TGlyphPlace p;
    p.Text = Text;
    if (Right)
        p.Text.right -= pw;
    else
        p.Text.left += pw;
    std::int64_t x = Right ? W1 - pw - Margin : Margin;
    if (Enabled && Shifted)
        ++x;
    const std::int64_t y = (H1 - ph) / 2 + 1 + (Shifted ? 1 : 0);
    p.X = int(std::clamp(x, -kFar, kFar));
    p.Y = int(std::clamp(y, -kFar, kFar));
    return p;
}

// ---- TvBitColBtn --------------------------------------------------------------------

TvBitColBtn::TvBitColBtn(TComponent* AOwner)
    : TvColorBtn(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FUp(std::make_unique<TBitmap>()),
      FDown(std::make_unique<TBitmap>()),
      FDisabled(std::make_unique<TBitmap>()),
      FPaint(std::make_unique<TBitmap>())
{
}

TvBitColBtn::~TvBitColBtn() = default;

void TvBitColBtn::SetGlyph(TBitmap* Value)
{
    FGlyph->Assign(Value);
    SplitBitmap();
}

void TvBitColBtn::SetNumGlyphs(tBitNumber Value)
{
    FNumGlyphs = std::clamp(Value, 1, 4);
    SplitBitmap();
}

void TvBitColBtn::SetTransparentColor(TColor Value)
{
    FTransparentColor = Value;
    FAutoBackColor = false;
    SplitBitmap();
}

void TvBitColBtn::SetBitmapWhere(tBitWhere Value)
{
    FBitmapWhere = Value;
    Invalidate();
}

void TvBitColBtn::SetGlyphColor(TColor Value)
{
    SetBtnColor(Value);
    SplitBitmap();
}

void TvBitColBtn::SetAutoBackColor(bool Value)
{
    FAutoBackColor = Value;
    SplitBitmap();
}

void TvBitColBtn::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    SplitBitmap();
}

void TvBitColBtn::Loaded()
{
    inherited::Loaded();
    SplitBitmap();
}

void TvBitColBtn::SplitBitmap()
{
    SplitGlyphStrip(FGlyph.get(), FNumGlyphs, GetColor(), FUp.get(), FDown.get(), FDisabled.get());
    if (FAutoBackColor && FUp->Height > 0)
        FTransparentColor = FUp->Canvas->Pixels[0][FUp->Height - 1];
    Invalidate();
}

void TvBitColBtn::Paint()
{
    const bool pressed = IsPressed(), enabled = Enabled;
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    if (FAutoBackColor && FUp->Height > 0)
        FTransparentColor = FUp->Canvas->Pixels[0][FUp->Height - 1];
    c->Brush->Color = GetColor();
    c->Pen->Width = 1;
    c->FillRect(ClientRect);
    if (BevelShown())
        PaintBevel(c);

    const int pw = FUp->Width, ph = FUp->Height;
    const TGlyphPlace at = PlaceGlyph(CaptionRect(c), Width, Height, pw, ph, FBitmapWhere == v_BWRight,
                                      enabled, pressed, 5);
    const int x = at.X, y = at.Y;
    DrawCaption(c, at.Text, GetText(), CaptionFormat());

    TBitmap* image = pressed ? FDown.get() : enabled ? FUp.get() : FDisabled.get();
    if (pw > 0 && ph > 0) {
        FPaint->Assign(image);
        c->Brush->Color = GetColor();
        c->BrushCopy(TRect{x, y, x + pw, y + ph}, FPaint.get(), TRect{0, 0, pw, ph}, FTransparentColor);
    }
    FinishPaint(B.get());
}

// ---- TvIconColBtn -------------------------------------------------------------------

TvIconColBtn::TvIconColBtn(TComponent* AOwner)
    : TvColorBtn(AOwner),
      FEnabledIcon(std::make_unique<TIcon>()),
      FDownIcon(std::make_unique<TIcon>()),
      FDisabledIcon(std::make_unique<TIcon>()),
      FPaintIcon(std::make_unique<TIcon>())
{
    inherited::SetWidth(140);
    inherited::SetHeight(44);
}

TvIconColBtn::~TvIconColBtn() = default;

void TvIconColBtn::SetGlyphEnabled(TIcon* Value)
{
    FEnabledIcon->Assign(Value);
    SetIcons();
}

void TvIconColBtn::SetGlyphDown(TIcon* Value)
{
    FDownIcon->Assign(Value);
    SetIcons();
}

void TvIconColBtn::SetGlyphDisabled(TIcon* Value)
{
    FDisabledIcon->Assign(Value);
    SetIcons();
}

void TvIconColBtn::SetIconWhere(tBitWhere Value)
{
    FIconWhere = Value;
    Invalidate();
}

void TvIconColBtn::SetIcons()
{
    if (FAutoAllIcons)
        CompleteIconSet(FEnabledIcon.get(), FDownIcon.get(), FDisabledIcon.get());
    Invalidate();
}

void TvIconColBtn::Paint()
{
    const bool pressed = IsPressed(), enabled = Enabled;
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    c->Brush->Color = GetColor();
    c->Pen->Width = 1;
    c->FillRect(ClientRect);
    if (BevelShown())
        PaintBevel(c);

    TIcon* sized = !enabled ? FDisabledIcon.get() : pressed ? FDownIcon.get() : FEnabledIcon.get();
    const int pw = sized->Empty ? 0 : sized->Width, ph = sized->Empty ? 0 : sized->Height;
    const TGlyphPlace at = PlaceGlyph(CaptionRect(c), Width, Height, pw, ph, FIconWhere == v_BWRight,
                                      enabled, pressed, 5);
    DrawCaption(c, at.Text, GetText(), CaptionFormat());

    TIcon* icon = pressed ? FDownIcon.get() : enabled ? FEnabledIcon.get() : FDisabledIcon.get();
    FPaintIcon->Assign(icon);
    if (!FPaintIcon->Empty && FPaintIcon->Width > 0)
        DrawIcon(c->Handle, at.X, at.Y, FPaintIcon->Handle);
    c->Brush->Color = GetColor();
    FinishPaint(B.get());
}
