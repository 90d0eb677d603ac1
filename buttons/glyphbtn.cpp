/*
 * Draws colour buttons with a picture beside the caption, composing everything in a client-sized
 * bitmap that is handed to FinishPaint. The bitmap button cuts its strip into separate up, down
 * and disabled images whenever the glyph, image count or colours change through its setters, and
 * Paint only picks one of them. The icon button keeps three icons and can fill empty ones from the
 * others. In both, the picture's width is taken off the caption rectangle before the text is
 * drawn.
 */
#include "buttons/glyphbtn.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/icon.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBitColBtn);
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
    // Working on a copy leaves the caller's up image in its own format.
    copy.Assign(up);
    if (copy.Monochrome)
        copy.Monochrome = false;
    const COLORREF bk = RGB(0, 0, 0);
    TBitmap mask;
    mask.Monochrome = true;
    mask.SetSize(w, h);
    HDC src = copy.Canvas->Handle;
    // Set on the source because GDI compares source pixels with the source's background colour:
    // matches become 1, the rest 0.
    SetBkColor(src, bk);
    BitBlt(mask.Canvas->Handle, 0, 0, w, h, src, 0, 0, SRCCOPY);

    out->SetSize(w, h);
    out->Canvas->Brush->Color = face;
    out->Canvas->FillRect(TRect{0, 0, w, h});
    HDC dst = out->Canvas->Handle;
    HDC m = mask.Canvas->Handle;
    // The order matters: the shadow pass must come second to cover the highlight where they
    // overlap, leaving only a light rim at the lower right.
    const struct {
        TColor colour;
        int at;
    } passes[] = {{clBtnHighlight, 1}, {clBtnShadow, 0}};
    for (const auto& p : passes) {
        HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(p.colour)));
        HGDIOBJ old = SelectObject(dst, brush);
        // When a monochrome source is blitted to a colour surface, 0 bits take the text colour and
        // 1 bits the background colour. Black and white are what the raster operation needs to
        // tell them apart.
        SetTextColor(dst, RGB(0, 0, 0));
        SetBkColor(dst, RGB(255, 255, 255));
        // A mask pixel at (3, 4) lights (4, 5) in the first pass and darkens (3, 4) in the second.
        BitBlt(dst, p.at, p.at, w, h, m, 0, 0, kDSPDxax);
        // The brush has to be out of the device context before it can be deleted.
        SelectObject(dst, old);
        DeleteObject(brush);
    }
}

// Copies image k, counted from 0, out of the strip: with w = 16, k = 2 takes columns 32 to 47.
void CopyPart(TBitmap* dst, TBitmap* glyph, int k, int w, int h)
{
    dst->SetSize(w, h);
    dst->Canvas->CopyMode = cmSrcCopy;
    dst->Canvas->CopyRect(TRect{0, 0, w, h}, glyph->Canvas, TRect{k * w, 0, (k + 1) * w, h});
}

}  // namespace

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
    // The lower limit also protects the division by FNumGlyphs in SplitBitmap.
    FNumGlyphs = std::clamp(Value, 1, 4);
    SplitBitmap();
}

void TvBitColBtn::SetTransparentColor(TColor Value)
{
    FTransparentColor = Value;
    // Automatic mode has to go off first, or SplitBitmap would replace the chosen colour with the
    // glyph's corner pixel.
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
    // The embossed disabled image has the face colour painted into it, so a new colour means
    // building it again.
    SplitBitmap();
}

void TvBitColBtn::SetAutoBackColor(bool Value)
{
    FAutoBackColor = Value;
    SplitBitmap();
}

void TvBitColBtn::Loaded()
{
    inherited::Loaded();
    // Glyph, count and colours are all loaded by now, so the images are cut from the final values.
    SplitBitmap();
}

void TvBitColBtn::SplitBitmap()
{
    if (FGlyph->Width > 0) {
        // Whole division: a strip 50 wide with 3 images gives 16 each, and the last 2 columns are
        // ignored.
        const int w = FGlyph->Width / FNumGlyphs, h = FGlyph->Height;
        CopyPart(FUp.get(), FGlyph.get(), 0, w, h);
        // The strip order is up, disabled, down. With one or two images the pressed look reuses
        // the up image; three and four are cut alike, without taking the fourth.
        switch (FNumGlyphs) {
        case 1:
            CopyPart(FDown.get(), FGlyph.get(), 0, w, h);
            Emboss(FUp.get(), FDisabled.get(), GetColor());
            break;
        case 2:
            CopyPart(FDisabled.get(), FGlyph.get(), 1, w, h);
            CopyPart(FDown.get(), FGlyph.get(), 0, w, h);
            break;
        default:
            CopyPart(FDisabled.get(), FGlyph.get(), 1, w, h);
            CopyPart(FDown.get(), FGlyph.get(), 2, w, h);
            break;
        }
    } else {
        FUp->Assign(FGlyph.get());
        FDown->Assign(FGlyph.get());
        FDisabled->Assign(FGlyph.get());
    }
    // In automatic mode the bottom left pixel of the up image names the transparent colour.
    if (FAutoBackColor && FUp->Height > 0)
        FTransparentColor = FUp->Canvas->Pixels[0][FUp->Height - 1];
    Invalidate();
}

void TvBitColBtn::Paint()
{
    const int W1 = Width - 1, H1 = Height - 1;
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
    const bool right = FBitmapWhere == v_BWRight;
    TRect r = CaptionRect(c);
    if (right)
        r.right -= pw;
    else
        r.left += pw;
    // With Width 100 and a 16 pixel glyph, x is 5 on the left or 78 on the right; pressing moves
    // it one pixel right, as y moves one down.
    int x;
    if (enabled)
        x = right ? W1 - pw - (pressed ? 4 : 5) : (pressed ? 6 : 5);
    else
        x = right ? W1 - pw - 5 : 5;
    DrawCaption(c, r, GetText(), CaptionFormat());

    const int y = (H1 - ph) / 2 + 1 + (pressed ? 1 : 0);
    TBitmap* image = pressed ? FDown.get() : enabled ? FUp.get() : FDisabled.get();
    if (pw > 0 && ph > 0) {
        FPaint->Assign(image);
        // BrushCopy replaces the transparent colour with the brush colour, so the brush must hold
        // the face colour here.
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
    // These sizes must match the declared defaults of Width and Height.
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
    // The order sets the preference: the enabled icon is the first source, then disabled, then
    // down. If only the down icon is given, the last two calls copy it to the others. A filled
    // icon no longer counts as empty, so replacing its source later leaves the copy as it is.
    if (FAutoAllIcons) {
        auto fill = [](TIcon* from, TIcon* into) {
            if (into->Empty && !from->Empty)
                into->Assign(from);
        };
        TIcon* en = FEnabledIcon.get();
        TIcon* dn = FDownIcon.get();
        TIcon* ds = FDisabledIcon.get();
        fill(en, ds);
        fill(en, dn);
        fill(ds, en);
        fill(ds, dn);
        fill(dn, ds);
        fill(dn, en);
    }
    Invalidate();
}

void TvIconColBtn::Paint()
{
    const int W1 = Width - 1, H1 = Height - 1;
    const bool pressed = IsPressed(), enabled = Enabled;
    std::unique_ptr<TBitmap> B = NewClientBitmap();
    TCanvas* c = B->Canvas;
    c->Brush->Color = GetColor();
    c->Pen->Width = 1;
    c->FillRect(ClientRect);
    if (BevelShown())
        PaintBevel(c);

    TIcon* sized = !enabled ? FDisabledIcon.get() : pressed ? FDownIcon.get() : FEnabledIcon.get();
    // An empty icon takes no room, so the caption keeps its full width.
    const int pw = sized->Empty ? 0 : sized->Width, ph = sized->Empty ? 0 : sized->Height;
    const bool right = FIconWhere == v_BWRight;
    TRect r = CaptionRect(c);
    if (right)
        r.right -= pw;
    else
        r.left += pw;
    int x;
    if (enabled)
        x = right ? W1 - pw - (pressed ? 4 : 5) : (pressed ? 6 : 5);
    else
        x = right ? W1 - pw - 5 : 5;
    DrawCaption(c, r, GetText(), CaptionFormat());

    const int y = (H1 - ph) / 2 + 1 + (pressed ? 1 : 0);
    TIcon* icon = pressed ? FDownIcon.get() : enabled ? FEnabledIcon.get() : FDisabledIcon.get();
    FPaintIcon->Assign(icon);
    if (!FPaintIcon->Empty && FPaintIcon->Width > 0)
        DrawIcon(c->Handle, x, y, FPaintIcon->Handle);
    c->Brush->Color = GetColor();
    FinishPaint(B.get());
}
