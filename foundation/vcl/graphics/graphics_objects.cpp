// TPen, TBrush and TFont: property storage and the GDI objects made from it.
#include <algorithm>
#include <cstring>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TGraphicsObject);
VCL_IMPLEMENT_CLASS(TPen);
VCL_IMPLEMENT_CLASS(TBrush);
VCL_IMPLEMENT_CLASS(TFont);

namespace {
// Resolves the colour through ColorToRGB and clears the top byte, so the GDI calls below get a
// plain three-byte COLORREF.
COLORREF Rgb(TColor c)
{
    return COLORREF(ColorToRGB(c)) & 0x00FFFFFFu;
}
} // namespace

// ---------------------------------------------------------------------------
// TGraphicsObject
// ---------------------------------------------------------------------------

TGraphicsObject::~TGraphicsObject()
{
    if (handle_) DeleteObject(handle_);
}

// Setters call this after storing the new value. With dropHandle the cached object is forgotten
// first, so a hook or handler that asks for the handle gets one made from the new values. Without
// it the object stays, which suits properties held in the DC.
void TGraphicsObject::Changed(bool dropHandle)
{
    // stale keeps the old object alive through both callbacks. The later test against handle_
    // spares it if a callback has adopted the same object again.
    HGDIOBJ stale = dropHandle ? handle_ : nullptr;
    if (dropHandle) handle_ = nullptr;
    if (canvasHook_) canvasHook_();
    if (OnChange) OnChange(this);
    // Deleted only now: the canvas has put it out of its DC.
    if (stale && stale != handle_) DeleteObject(stale);
}

// Makes the GDI object on first use and caches it. If CreateHandle fails the cache stays null, so
// the next call tries again.
HGDIOBJ TGraphicsObject::RealizedHandle()
{
    if (!handle_) handle_ = CreateHandle();
    return handle_;
}

// Takes ownership of h. The SetHandle methods copy its attributes into their fields first, so the
// callbacks see properties that match the handle. Adopting the handle already held deletes
// nothing.
void TGraphicsObject::AdoptHandle(HGDIOBJ h)
{
    HGDIOBJ stale = handle_;
    handle_ = h;
    if (canvasHook_) canvasHook_();
    if (OnChange) OnChange(this);
    if (stale && stale != h) DeleteObject(stale);
}

// ---------------------------------------------------------------------------
// TPen
// ---------------------------------------------------------------------------

void TPen::SetColor(TColor value)
{
    if (value == color_) return;
    color_ = value;
    Changed();
}

// A negative width is ignored without an error. Zero is accepted, and CreatePen draws it one pixel
// wide.
void TPen::SetWidth(int value)
{
    if (value < 0 || value == width_) return;
    width_ = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == style_) return;
    style_ = value;
    Changed();
}

void TPen::SetMode(TPenMode value)
{
    if (value == mode_) return;
    mode_ = value;
    Changed(false); // the mix mode is DC state, not part of the pen
}

HPEN TPen::GetHandle()
{
    return static_cast<HPEN>(RealizedHandle());
}

// On success the pen owns value. A null handle, or one that does not read back as a plain LOGPEN,
// changes nothing and stays with the caller.
void TPen::SetHandle(HPEN value)
{
    LOGPEN lp {};
    if (!value || GetObject(value, sizeof(lp), &lp) != int(sizeof(lp))) return;
    color_ = TColor(lp.lopnColor & 0x00FFFFFFu);
    width_ = int(lp.lopnWidth.x);
    // Only the line style bits count here. A style above PS_INSIDEFRAME is recorded as psSolid,
    // while the adopted handle itself is left as it is.
    const UINT st = lp.lopnStyle & UINT(PS_STYLE_MASK);
    style_ = st <= UINT(PS_INSIDEFRAME) ? TPenStyle(st) : psSolid;
    AdoptHandle(value);
}

// The numeric value of mode_ is the index, so the table has to keep the order of TPenMode. The
// mask holds the index within the sixteen entries.
int TPen::Rop2() const
{
    static constexpr int kModes[] = { R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
        R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN,
        R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN };
    return kModes[unsigned(mode_) & 15u];
}

HGDIOBJ TPen::CreateHandle() const
{
    return CreatePen(int(style_), width_, Rgb(color_));
}

void TPen::Assign(TPersistent* Source)
{
    if (auto* p = dynamic_cast<TPen*>(Source)) {
        Assign(*p);
        return;
    }
    TPersistent::Assign(Source);
}

// Copies all four fields before one Changed call, so listeners are told once and do not see a
// half-copied pen. Equal pens raise no change and keep their handle.
void TPen::Assign(const TPen& Source)
{
    if (&Source == this) return;
    if (color_ == Source.color_ && width_ == Source.width_ && style_ == Source.style_
        && mode_ == Source.mode_)
        return;
    color_ = Source.color_;
    width_ = Source.width_;
    style_ = Source.style_;
    mode_ = Source.mode_;
    Changed();
}

// ---------------------------------------------------------------------------
// TBrush
// ---------------------------------------------------------------------------

void TBrush::SetColor(TColor value)
{
    // Setting the same colour on a clear brush is still a change, because giving a brush a colour
    // also turns bsClear into bsSolid.
    if (value == color_ && style_ != bsClear) return;
    color_ = value;
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == style_) return;
    style_ = value;
    Changed();
}

// Refers to the given bitmap rather than copying it. Colour and style are reset to solid white,
// which is what CreateHandle falls back on if no pattern brush can be made.
void TBrush::SetBitmap(TBitmap* value)
{
    if (value == bitmap_ && color_ == clWhite && style_ == bsSolid) return;
    bitmap_ = value;
    color_ = clWhite;
    style_ = bsSolid;
    Changed();
}

HBRUSH TBrush::GetHandle()
{
    return static_cast<HBRUSH>(RealizedHandle());
}

void TBrush::SetHandle(HBRUSH value)
{
    LOGBRUSH lb {};
    if (!value || GetObject(value, sizeof(lb), &lb) != int(sizeof(lb))) return;
    bitmap_ = nullptr;
    color_ = TColor(lb.lbColor & 0x00FFFFFFu);
    // Hatch codes sit two above their GDI values in TBrushStyle: HS_CROSS, 4, becomes style 6, and
    // CreateHandle subtracts the 2 again. Other kinds, such as pattern brushes, are recorded as
    // bsSolid although the adopted handle keeps its own look.
    if (lb.lbStyle == BS_NULL)
        style_ = bsClear;
    else if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= ULONG_PTR(HS_DIAGCROSS))
        style_ = TBrushStyle(int(lb.lbHatch) + 2);
    else
        style_ = bsSolid;
    AdoptHandle(value);
}

// A bitmap takes precedence over style and colour. If it has no handle or the pattern brush fails,
// control falls through to the style.
HGDIOBJ TBrush::CreateHandle() const
{
    if (bitmap_) {
        if (HBITMAP bm = bitmap_->GetHandle())
            if (HBRUSH b = CreatePatternBrush(bm)) return b;
    }
    switch (style_) {
    case bsSolid:
        return CreateSolidBrush(Rgb(color_));
    case bsClear: {
        LOGBRUSH lb {};
        lb.lbStyle = BS_NULL;
        return CreateBrushIndirect(&lb);
    }
    default:
        return CreateHatchBrush(int(style_) - 2, Rgb(color_));
    }
}

void TBrush::Assign(TPersistent* Source)
{
    if (auto* b = dynamic_cast<TBrush*>(Source)) {
        Assign(*b);
        return;
    }
    TPersistent::Assign(Source);
}

void TBrush::Assign(const TBrush& Source)
{
    if (&Source == this) return;
    if (color_ == Source.color_ && style_ == Source.style_ && bitmap_ == Source.bitmap_) return;
    color_ = Source.color_;
    style_ = Source.style_;
    bitmap_ = Source.bitmap_;
    Changed();
}

// ---------------------------------------------------------------------------
// TFont
// ---------------------------------------------------------------------------

void TFont::SetName(const TFontName& value)
{
    if (value.empty() || value == name_) return;
    name_ = value;
    // Has to be cleared before Changed drops the handle. With adopted_ set and no handle,
    // GetLogFont would call RealizedHandle, which calls CreateHandle, which calls GetLogFont again
    // without end.
    adopted_ = false;
    Changed();
}

// Size is in points and has the opposite sign to height_. At 96 pixels per inch SetSize(10) stores
// -13, and reading it back gives 9.75, rounded to 10.
int TFont::GetSize() const
{
    return -MulDiv(height_, 72, pixelsPerInch_);
}

void TFont::SetSize(int value)
{
    SetHeight(-MulDiv(value, pixelsPerInch_, 72));
}

void TFont::SetHeight(int value)
{
    if (value == height_) return;
    height_ = value;
    adopted_ = false;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == style_) return;
    style_ = value;
    adopted_ = false;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (value == color_) return;
    color_ = value;
    Changed(false); // the text colour is DC state; the logical font stays
}

void TFont::SetPitch(TFontPitch value)
{
    if (value == pitch_) return;
    pitch_ = value;
    adopted_ = false;
    Changed();
}

void TFont::SetCharset(TFontCharset value)
{
    if (value == charset_) return;
    charset_ = value;
    adopted_ = false;
    Changed();
}

// Changes just the conversion between size and height. height_ stays, so the GDI font is the same
// while GetSize may give another number.
void TFont::SetPixelsPerInch(int value)
{
    if (value > 0) pixelsPerInch_ = value;
}

// For an adopted font the answer comes from the GDI object, which keeps details the properties
// cannot hold, such as rotation or exact weight. Otherwise, or if that read fails, it is built
// from the properties.
LOGFONT TFont::GetLogFont()
{
    LOGFONT lf {};
    if (adopted_ && GetObject(RealizedHandle(), sizeof(lf), &lf) == int(sizeof(lf))) return lf;
    lf = LOGFONT {};
    lf.lfHeight = height_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
    lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpVariable ? VARIABLE_PITCH
        : pitch_ == fpFixed                    ? FIXED_PITCH
                                               : DEFAULT_PITCH;
    // Longer names are cut to leave room for the terminator within LF_FACESIZE.
    const std::size_t n = std::min(name_.size(), std::size_t(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, name_.data(), n);
    lf.lfFaceName[n] = '\0';
    return lf;
}

HGDIOBJ TFont::CreateHandle() const
{
    LOGFONT lf = const_cast<TFont*>(this)->GetLogFont();
    return CreateFontIndirect(&lf);
}

HFONT TFont::GetHandle()
{
    return static_cast<HFONT>(RealizedHandle());
}

void TFont::SetHandle(HFONT value)
{
    LOGFONT lf {};
    if (!value || GetObject(value, sizeof(lf), &lf) != int(sizeof(lf))) return;
    height_ = lf.lfHeight;
    TFontStyles st;
    // Weights below FW_BOLD, semibold for instance, do not set fsBold. The exact weight survives
    // in the handle until a property change rebuilds the font.
    if (lf.lfWeight >= FW_BOLD) st.Include(fsBold);
    if (lf.lfItalic) st.Include(fsItalic);
    if (lf.lfUnderline) st.Include(fsUnderline);
    if (lf.lfStrikeOut) st.Include(fsStrikeOut);
    style_ = st;
    charset_ = lf.lfCharSet;
    const BYTE pitch = lf.lfPitchAndFamily & 3;
    pitch_ = pitch == VARIABLE_PITCH ? fpVariable : pitch == FIXED_PITCH ? fpFixed : fpDefault;
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    // An empty face name leaves the previous name_ in place.
    if (lf.lfFaceName[0]) name_ = lf.lfFaceName;
    adopted_ = true;
    AdoptHandle(value);
}

void TFont::Assign(TPersistent* Source)
{
    if (auto* f = dynamic_cast<TFont*>(Source)) {
        Assign(*f);
        return;
    }
    TPersistent::Assign(Source);
}

void TFont::Assign(const TFont& Source)
{
    if (&Source == this) return;
    if (Source.adopted_) {
        // A font made from a logical font (rotated, for instance) is copied as such.
        LOGFONT lf = const_cast<TFont&>(Source).GetLogFont();
        if (HFONT h = CreateFontIndirect(&lf)) {
            // Set before SetHandle, whose callbacks should already see the new colour; a logical
            // font carries none.
            color_ = Source.color_;
            SetHandle(h);
            return;
        }
    }
    // Keeps the point size when the resolutions differ: -13 at 96 pixels per inch is size 10,
    // which becomes -20 at 144.
    const int height = pixelsPerInch_ == Source.pixelsPerInch_
        ? Source.height_
        : -MulDiv(Source.GetSize(), pixelsPerInch_, 72);
    // An adopted font is rebuilt even when the fields agree, since its handle may hold more than
    // they show.
    if (!adopted_ && name_ == Source.name_ && height_ == height && style_ == Source.style_
        && color_ == Source.color_ && pitch_ == Source.pitch_ && charset_ == Source.charset_)
        return;
    name_ = Source.name_;
    height_ = height;
    style_ = Source.style_;
    color_ = Source.color_;
    pitch_ = Source.pitch_;
    charset_ = Source.charset_;
    adopted_ = false;
    Changed();
}

} // namespace vcl
