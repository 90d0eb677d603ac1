// The light-weight buttons of the controls page: colour, glyph and icon buttons without
// a window, transparent over a banded blend with glass tints of their own, and a line
// that tells what was clicked and where the pointer is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/gallery/gallery.h"
#include "backgrounds/blend.h"
#include "buttons/nwbtn.h"
#include "foundation/winapi/gdi/icon.h"

using namespace vcl;

namespace {

template <class B>
B* AddNWButton(TWinControl* parent, TComponent* owner, int x, int y, int w, int h, const std::string& caption,
               TvGlassValue glass)
{
    auto* b = new B(owner);
    b->Parent = parent;
    b->SetBounds(x, y, w, h);
    b->Caption = caption;
    b->Transparent = true;
    b->GlassValue = glass;
    b->Font->Color = clWhite;
    return b;
}

// Two 16 x 16 images on fuchsia (the transparent colour): a yellow diamond, and the
// same diamond in grey for the disabled state.
void DrawDiamonds(TBitmap& b)
{
    b.SetSize(32, 16);
    b.Canvas->Brush->Color = clFuchsia;
    b.Canvas->FillRect(TRect{0, 0, 32, 16});
    const TColor colours[] = {clYellow, clGray};
    for (int k = 0; k < 2; ++k) {
        const int o = 16 * k;
        b.Canvas->Brush->Color = colours[k];
        b.Canvas->Pen->Color = clBlack;
        b.Canvas->Polygon({TPoint{o + 8, 1}, TPoint{o + 14, 8}, TPoint{o + 8, 14}, TPoint{o + 2, 8}});
    }
}

// A 32 x 32 icon: a square frame of colour rgb with a dot in the middle, transparent
// elsewhere.
std::unique_ptr<TIcon> FrameIcon(std::uint32_t rgb)
{
    std::vector<BYTE> andBits(32 * 4, 0);
    std::vector<std::uint32_t> xorBits(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool outer = x >= 4 && x < 28 && y >= 4 && y < 28;
            const bool inner = x >= 9 && x < 23 && y >= 9 && y < 23;
            const bool dot = x >= 13 && x < 19 && y >= 13 && y < 19;
            if ((outer && !inner) || dot)
                xorBits[std::size_t(y * 32 + x)] = rgb;
            else
                andBits[std::size_t(y * 4 + x / 8)] |= BYTE(0x80 >> (x % 8));
        }
    auto icon = std::make_unique<TIcon>();
    icon->Handle = CreateIcon(nullptr, 32, 32, 1, 32, andBits.data(),
                              reinterpret_cast<const BYTE*>(xorBits.data()));
    return icon;
}

}  // namespace

void BuildNWBtnSection(TPanel* page, int x, int y)
{
    TComponent* owner = page->Owner;
    auto* heading = new TLabel(owner);
    heading->Parent = page;
    heading->Caption = "TvNWColorBtn, TvNWBitColBtn, TvNWIconColBtn";
    heading->Font->Style = TFontStyles{fsBold};
    heading->Left = x;
    heading->Top = y + 34;
    auto* note = new TLabel(owner);
    note->Parent = page;
    note->Caption = "Windowless, over the blend, each with its glass.";
    note->Left = x;
    note->Top = heading->Top + heading->Height + 2;
    auto* status = new TLabel(owner);
    status->Parent = page;
    status->Caption = "Press a light-weight button.";
    status->Left = x;
    status->Top = note->Top + note->Height + 6;

    // The patterned background: blend bands across, dark enough for the tints to show.
    auto* back = new TvBlendPaint(owner);
    back->Parent = page;
    back->SetBounds(x + 308, y, 392, 88);
    back->FillType = gHorz;
    back->Color = TColor(0x803000);
    back->EndColor = TColor(0x0050A0);
    back->Bands = 14;

    auto clicked = [status](TObject* s) {
        status->Caption = "Clicked: " + static_cast<TControl*>(s)->GetText();
    };
    auto hovered = [status](TObject* s) {
        status->Caption = "Pointer over: " + static_cast<TControl*>(s)->GetText();
    };
    auto wire = [&](TvNWColorBtn* b) {
        b->OnClick = clicked;
        b->OnMouseEnter = hovered;
    };

    // Colour buttons: clear glass, and a flat one with a bright glass.
    auto* clear = AddNWButton<TvNWColorBtn>(back, owner, 6, 6, 84, 36, "&Glass 0", 0);
    auto* flat = AddNWButton<TvNWColorBtn>(back, owner, 6, 46, 84, 36, "&Flat 160", 160);
    flat->Flat = true;
    flat->Font->Color = clBlack;

    // Glyph buttons: a two-image strip on the right; one whose face stays still.
    TBitmap diamonds;
    DrawDiamonds(diamonds);
    auto* next = AddNWButton<TvNWBitColBtn>(back, owner, 96, 6, 118, 36, "&Next", 64);
    next->Glyph = &diamonds;
    next->NumGlyphs = 2;
    next->TransparentColor = clFuchsia;
    next->BitmapWhere = v_BWRight;
    auto* still = AddNWButton<TvNWBitColBtn>(back, owner, 96, 46, 118, 36, "&Still", 0);
    still->Glyph = &diamonds;
    still->NumGlyphs = 2;
    still->AutoBackColor = true;
    still->Movement = false;
    still->GlyphMargin = 8;

    // An icon button with a pressed icon of its own, and a colour button without a
    // bevel.
    auto cyan = FrameIcon(0x00E0E0), orange = FrameIcon(0xFF9000);
    auto* icon = AddNWButton<TvNWIconColBtn>(back, owner, 220, 6, 166, 44, "&Icon glass 48", 48);
    icon->GlyphEnabled = cyan.get();
    icon->GlyphDown = orange.get();
    auto* bare = AddNWButton<TvNWColorBtn>(back, owner, 220, 54, 166, 28, "F&rame off, glass 96", 96);
    bare->Frame = false;
    bare->Font->Color = clBlack;

    for (TvNWColorBtn* b : {clear, flat, static_cast<TvNWColorBtn*>(next), static_cast<TvNWColorBtn*>(still),
                            static_cast<TvNWColorBtn*>(icon), bare})
        wire(b);
}
