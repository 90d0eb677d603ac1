// The buttons of the controls page: colour buttons (plain, coloured, flat, default,
// disabled, laid-out captions), gradient buttons, glyph and icon buttons, and a line
// that tells what was clicked and where the pointer is.
#include <memory>
#include <string>
#include <vector>

#include "apps/gallery/gallery.h"
#include "buttons/colorbtn.h"
#include "buttons/glyphbtn.h"
#include "buttons/gradbtn.h"
#include "foundation/winapi/gdi/icon.h"

using namespace vcl;

namespace {

// A template creates and places buttons of several classes, and small drawing helpers make their
// glyphs and icons in memory, so no image resources are needed. The section is built row by row,
// each row's y derived from the one above. Event handlers are attached through one shared lambda
// that takes the common base TvColorBtn, so clicks and pointer moves on the different kinds of
// button end up in the same status label.
template <class B>
B* AddButton(TPanel* page, int x, int y, int w, int h, const std::string& caption)
{
    auto* b = new B(page->Owner);
    b->Parent = page;
    b->SetBounds(x, y, w, h);
    b->Caption = caption;
    return b;
}

// A strip of two 16 x 16 images on olive: a green arrow, and the same arrow in grey.
void DrawArrows(TBitmap& b)
{
    b.SetSize(32, 16);
    b.Canvas->Brush->Color = clOlive;
    // Olive fills the whole strip first because buttons using it name clOlive as their
    // TransparentColor; what the arrows leave uncovered is then see-through.
    b.Canvas->FillRect(TRect{0, 0, 32, 16});
    const TColor colours[] = {TColor(0x008000), clGray};
    for (int k = 0; k < 2; ++k) {
        b.Canvas->Brush->Color = colours[k];
        b.Canvas->Pen->Color = clBlack;
        // Shifts the arrow into its own 16-pixel cell: for k = 1, o is 16 and the shape runs from
        // x 18 to 30.
        const int o = 16 * k;
        b.Canvas->Polygon({TPoint{o + 2, 6}, TPoint{o + 8, 6}, TPoint{o + 8, 2}, TPoint{o + 14, 8},
                           TPoint{o + 8, 14}, TPoint{o + 8, 10}, TPoint{o + 2, 10}});
    }
}

// A black disk on olive: one image, so the disabled look is embossed.
void DrawDisk(TBitmap& b)
{
    b.SetSize(16, 16);
    b.Canvas->Brush->Color = clOlive;
    b.Canvas->FillRect(TRect{0, 0, 16, 16});
    b.Canvas->Brush->Color = clBlack;
    b.Canvas->Pen->Color = clBlack;
    b.Canvas->Ellipse(2, 2, 14, 14);
    // An olive centre turns the disk into a ring, with a hole that is transparent where clOlive is
    // the transparent colour.
    b.Canvas->Brush->Color = clOlive;
    b.Canvas->Pen->Color = clOlive;
    b.Canvas->Ellipse(6, 6, 10, 10);
}

// A 32 x 32 icon: a ring of colour c, transparent elsewhere.
std::unique_ptr<TIcon> RingIcon(std::uint32_t rgb)
{
    // The mask has one bit per pixel, so a row of 32 takes 4 bytes; the colour image has one
    // 32-bit value per pixel. Both start at zero.
    std::vector<BYTE> andBits(32 * 4, 0);
    std::vector<std::uint32_t> xorBits(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Doubled coordinates put the centre between pixels 15 and 16 without fractions: dx
            // runs from -31 to 31 in odd steps.
            const int dx = 2 * x - 31, dy = 2 * y - 31, d = dx * dx + dy * dy;
            // In doubled units 26 and 14 are radii of 13 and 7 pixels. Pixel (15, 4) gives dx =
            // -1, dy = -23 and d = 530, between 196 and 676, so it is coloured. Elsewhere the mask
            // bit is set and the colour stays 0, which leaves the background showing. Bits run
            // from the left: x = 10 is 0x20 in the row's second byte.
            if (d <= 26 * 26 && d >= 14 * 14)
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

void BuildColorBtnSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvColorBtn, TvGradBtn, TvBitColBtn, TvIconColBtn",
                   "Press, hover the flat ones, Tab between them; Enter clicks the default "
                   "button, Esc the cancel button, Alt+letter the accelerators.");
    auto* status = new TLabel(page->Owner);
    status->Parent = page;
    status->Left = x;
    // The rows start at 0, 42, 102, 150 and 196 below y, and the last is 44 high, so it ends at
    // 240 and the status line follows 12 lower. A new row means moving this label.
    status->Top = y + 252;
    status->Caption = "Click a button.";
    // The label pointer is captured by value because the buttons keep this handler after the
    // function has returned. The cast relies on the handler being attached to controls alone.
    auto clicked = [status](TObject* s) {
        status->Caption = "Clicked: " + static_cast<TControl*>(s)->GetText();
    };
    auto hovered = [status](TObject* s) {
        status->Caption = "Pointer over: " + static_cast<TControl*>(s)->GetText();
    };
    // Capturing by reference is fine for wire itself, which is called just within this function;
    // the handlers it assigns hold their own copy of the label pointer.
    auto wire = [&](TvColorBtn* b) {
        b->OnClick = clicked;
        b->OnMouseEnter = hovered;
    };

    // Colour buttons: plain, coloured, flat, default, cancel, disabled.
    auto* plain = AddButton<TvColorBtn>(page, x, y, 89, 33, "&Plain");
    auto* yellow = AddButton<TvColorBtn>(page, x + 100, y, 89, 33, "&Yellow");
    yellow->Color = TColor(0x80FFFF);
    auto* flat = AddButton<TvColorBtn>(page, x + 200, y, 89, 33, "&Flat");
    flat->Flat = true;
    flat->Color = TColor(0xC0FFC0);
    auto* ok = AddButton<TvColorBtn>(page, x + 300, y, 89, 33, "OK");
    ok->Default = true;
    ok->Color = TColor(0xFFE0C0);
    auto* cancel = AddButton<TvColorBtn>(page, x + 400, y, 89, 33, "Cancel");
    cancel->Cancel = true;
    auto* off = AddButton<TvColorBtn>(page, x + 500, y, 89, 33, "&Disabled");
    off->Enabled = false;
    for (TvColorBtn* b : {plain, yellow, flat, ok, cancel, off})
        wire(b);

    // Captions: left and top, right and bottom, two lines, wrapped.
    const int y2 = y + 42;
    auto* lt = AddButton<TvColorBtn>(page, x, y2, 130, 50, "Left, top");
    lt->Alignment = taLeftJustify;
    // Despite its name, HorzAlign takes the vertical position, top or bottom; Alignment sets left
    // or right.
    lt->HorzAlign = vbha_Top;
    auto* rb = AddButton<TvColorBtn>(page, x + 140, y2, 130, 50, "Right, bottom");
    rb->Alignment = taRightJustify;
    rb->HorzAlign = vbha_Bottom;
    auto* two = AddButton<TvColorBtn>(page, x + 280, y2, 130, 50, "Two lines\nof caption");
    // A caption with its own line break needs just MultipleLines; the next button has none and
    // sets WordWrap as well.
    two->MultipleLines = true;
    auto* wrap = AddButton<TvColorBtn>(page, x + 420, y2, 130, 50, "A longer caption, wrapped at words");
    wrap->MultipleLines = true;
    wrap->WordWrap = true;
    wrap->Color = TColor(0xFFC0FF);
    auto* autofocus = AddButton<TvColorBtn>(page, x + 560, y2, 130, 50, "Flat, AutoFocus");
    autofocus->Flat = true;
    autofocus->AutoFocus = true;
    for (TvColorBtn* b : {lt, rb, two, wrap, autofocus})
        wire(b);

    // Gradient buttons in the three fills, a flat one and a disabled one.
    const int y3 = y2 + 60;
    struct Grad {
        const char* caption;
        gradType fill;
        TColor from, to;
        int bands;
    };
    const Grad grads[] = {
        {"&Vertical", gVert, TColor(0xFF8000), TColor(0x400000), 75},
        {"&Horizontal", gHorz, TColor(0x00C0FF), TColor(0x0000A0), 40},
        {"&Centre", gCenter, TColor(0xFFFFFF), TColor(0x008000), 20},
        {"Flat", gVert, clWhite, clBtnFace, 16},
        {"Disabled", gHorz, TColor(0xC0C0FF), TColor(0x800080), 8},
    };
    // The loop refers to rows of the table by index: 0 and 1 get white text, 3 is flat and 4 is
    // disabled. Reordering or extending grads means adjusting these tests and the count of 5.
    for (int i = 0; i < 5; ++i) {
        auto* g = AddButton<TvGradBtn>(page, x + 120 * i, y3, 110, 36, grads[i].caption);
        g->Color = grads[i].from;
        g->EndColor = grads[i].to;
        g->FillType = grads[i].fill;
        g->Bands = grads[i].bands;
        g->Font->Color = i == 0 || i == 1 ? clWhite : clBlack;
        g->Flat = i == 3;
        g->Enabled = i != 4;
        wire(g);
    }

    // Glyph buttons: a two-image strip left and right, one embossed when disabled.
    const int y4 = y3 + 48;
    TBitmap arrows, disk;
    DrawArrows(arrows);
    DrawDisk(disk);
    auto* next = AddButton<TvBitColBtn>(page, x, y4, 110, 36, "&Next");
    next->Glyph = &arrows;
    // Must agree with the strip: 32 pixels wide with 2 glyphs gives 16 for each image.
    next->NumGlyphs = 2;
    next->TransparentColor = clOlive;
    auto* right = AddButton<TvBitColBtn>(page, x + 120, y4, 110, 36, "&Go");
    right->Glyph = &arrows;
    right->NumGlyphs = 2;
    // This button sets AutoBackColor where the others using the strip name clOlive themselves.
    right->AutoBackColor = true;
    right->BitmapWhere = v_BWRight;
    right->Color = TColor(0xE0FFFF);
    auto* rec = AddButton<TvBitColBtn>(page, x + 240, y4, 110, 36, "&Record");
    rec->Glyph = &disk;
    rec->TransparentColor = clOlive;
    auto* recOff = AddButton<TvBitColBtn>(page, x + 360, y4, 110, 36, "Record");
    recOff->Glyph = &disk;
    recOff->TransparentColor = clOlive;
    recOff->Enabled = false;
    auto* arrowsOff = AddButton<TvBitColBtn>(page, x + 480, y4, 110, 36, "Next");
    arrowsOff->Glyph = &arrows;
    arrowsOff->NumGlyphs = 2;
    arrowsOff->TransparentColor = clOlive;
    arrowsOff->Enabled = false;
    // A braced list in a range-for needs one element type, so the derived pointers are cast to the
    // base that wire accepts.
    for (TvColorBtn* b : {static_cast<TvColorBtn*>(next), static_cast<TvColorBtn*>(right),
                          static_cast<TvColorBtn*>(rec), static_cast<TvColorBtn*>(recOff),
                          static_cast<TvColorBtn*>(arrowsOff)})
        wire(b);

    // Icon buttons: one icon for every state, three icons, disabled, flat.
    const int y5 = y4 + 46;
    // These values are 0xRRGGBB, the layout of 32-bit icon pixels, not the 0xBBGGRR of TColor used
    // for the buttons: 0x0000C0 is blue here but would be red as a TColor.
    auto blue = RingIcon(0x0000C0), red = RingIcon(0xC00000), grey = RingIcon(0x909090);
    auto* single = AddButton<TvIconColBtn>(page, x, y5, 140, 44, "&Single icon");
    single->GlyphEnabled = blue.get();
    auto* three = AddButton<TvIconColBtn>(page, x + 150, y5, 140, 44, "&Three icons");
    three->GlyphEnabled = blue.get();
    three->GlyphDown = red.get();
    three->GlyphDisabled = grey.get();
    three->IconWhere = v_BWRight;
    auto* iconOff = AddButton<TvIconColBtn>(page, x + 300, y5, 140, 44, "Disabled");
    iconOff->GlyphEnabled = blue.get();
    iconOff->GlyphDisabled = grey.get();
    iconOff->Enabled = false;
    // The accelerator is L because F already belongs to the flat button in the first row; letters
    // must stay unique within the section.
    auto* iconFlat = AddButton<TvIconColBtn>(page, x + 450, y5, 140, 44, "F&lat icon");
    iconFlat->GlyphEnabled = red.get();
    iconFlat->Flat = true;
    iconFlat->Color = TColor(0xF0F0FF);
    for (TvColorBtn* b : {static_cast<TvColorBtn*>(single), static_cast<TvColorBtn*>(three),
                          static_cast<TvColorBtn*>(iconOff), static_cast<TvColorBtn*>(iconFlat)})
        wire(b);
}
