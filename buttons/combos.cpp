/*
 * Two owner-drawn combo boxes, one that picks a colour and one that picks an installed font face.
 * Both keep the chosen value in a field of their own while there is no list to select it in, then
 * rebuild the list and select the value again when the window is made, the form is loaded or the
 * options change. What a row stands for travels in its item data: the colour itself in one box,
 * the font type bits in the other, and DrawItem reads it back to paint the row. The font boxes
 * share one set of type pictures, counted by the constructors and destructors.
 */
#include "buttons/combos.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/text/text.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnColorComboBox);
VCL_IMPLEMENT_CLASS(TvnFontComboBox);

VN_BEGIN_MESSAGES(TvnColorComboBox)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_END_MESSAGES(TvnColorComboBox)

VN_BEGIN_MESSAGES(TvnFontComboBox)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(WM_FONTCHANGE, WMFontChange)
VN_END_MESSAGES(TvnFontComboBox)

// ---- the colour table ----------------------------------------------------------------

const std::vector<TvnNamedColor>& vnStdColors()
{
    // Values are in COLORREF order, blue in the high byte and red in the low one, so Maroon is
    // 0x000080 and Navy is 0x800000. A new entry written as RRGGBB would come out with red and
    // blue swapped. The table is built on the first call and lives until the program ends, so
    // callers may hold the reference.
    static const std::vector<TvnNamedColor> t{
        {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    };
    return t;
}

const std::vector<TvnNamedColor>& vnExtraColors()
{
    static const std::vector<TvnNamedColor> t{
        {"Aliceblue", 0xFFF8F0}, {"Anitquewhite", 0xD7EBFA}, {"Aquamarine", 0xD4FF7F},
        {"Azure", 0xFFFFF0}, {"Beige", 0xDCF5F5}, {"Bisque", 0xC4E4FF}, {"Blancedalmomd", 0xCDEBFF},
        {"Blueviolet", 0xE22B8A}, {"Brown", 0x2A2AA5}, {"Burlywood", 0x87B8DE}, {"Cadetblue", 0xA09E5F},
        {"Chartreuse", 0x00FF7F}, {"Chocolate", 0x1E69D2}, {"Coral", 0x507FFF},
        {"Cornflowerblue", 0xED9564}, {"Cornsilk", 0xDCF8FF}, {"Crimson", 0x3C14DC},
        {"Darkblue", 0x8B0000}, {"Darkcyan", 0x8B8B00}, {"Darkgoldenrod", 0x0B86B8},
        {"Darkgray", 0xA9A9A9}, {"Darkgreen", 0x006400}, {"Darkkhaki", 0x6BB7BD},
        {"Darkmagenta", 0x8B008B}, {"Darkolivegreen", 0x2F6B55}, {"Darkorange", 0x008CFF},
        {"Darkorchid", 0xCC3299}, {"Darkred", 0x00008B}, {"Darksalmon", 0x7A96E9},
        {"Darkseagreen", 0x8FBC8F}, {"Darkslateblue", 0x8B3D48}, {"Darkslategray", 0x4F4F2F},
        {"Darkturquoise", 0xD1CE00}, {"Darkviolet", 0xD30094}, {"Deeppink", 0x9314FF},
        {"Deepskyblue", 0xFFBF00}, {"Dimgray", 0x696969}, {"Dodgerblue", 0xFF901E},
        {"Firebrick", 0x2222B2}, {"Floralwhite", 0xF0FAFF}, {"Forestgreen", 0x228B22},
        {"Gainsboro", 0xDCDCDC}, {"Ghostwhite", 0xFFF8F8}, {"Gold", 0x00D7FF}, {"Goldenrod", 0x20A5DA},
        {"Greenyellow", 0x2FFFAD}, {"Honeydew", 0xF0FFF0}, {"Hotpink", 0xB469FF},
        {"Indianred", 0x5C5CCD}, {"Indigo", 0x82004B}, {"Ivory", 0xF0FFFF}, {"Khaki", 0x8CE6F0},
        {"Lavender", 0xFAE6E6}, {"Lavenderblush", 0xF5F0FF}, {"Lawngreen", 0x00FC7C},
        {"Lemonciffon", 0xCDFAFF}, {"Lightblue", 0xE6D8AD}, {"Lightcoral", 0x8080F0},
        {"Lightcyan", 0xFFFFE0}, {"Lightgoldenrodyellow", 0xD2FAFA}, {"Lightgreen", 0x90EE90},
        {"Lightgray", 0xD3D3D3}, {"Lightpink", 0xC1B6FF}, {"Lightsalmon", 0x7AA0FF},
        {"Lightseagreen", 0xAAB220}, {"Lightskyblue", 0xFACE87}, {"Lightslategray", 0x998877},
        {"Lightsteelblue", 0xDEC4B0}, {"Lightyellow", 0xE0FFFF}, {"Limegreen", 0x32CD32},
        {"Linen", 0xE6F0FA}, {"Mediumaquamarine", 0xAACD66}, {"Mediumblue", 0xCD0000},
        {"Mediumorchid", 0xD355BA}, {"Mediumpurple", 0xDB7093}, {"Mediumseagreen", 0x71B33C},
        {"Mediumslateblue", 0xEE687B}, {"Mediumspringgreen", 0x9AFA00}, {"Mediumturquoise", 0xCCD148},
        {"Mediumvioletred", 0x8515C7}, {"Midnightblue", 0x701919}, {"Mintcream", 0xFAFFF5},
        {"Mistyrose", 0xE1E4FF}, {"Moccasin", 0xB5E4FF}, {"Navajowhite", 0xADDEFF}, {"Oldlace", 0xE6F5FD},
        {"Olivedrab", 0x238E6B}, {"Orange", 0x00A5FF}, {"Orangered", 0x0045FF}, {"Orchid", 0xD670DA},
        {"Palegoldenrod", 0xAAE8EE}, {"Palegreen", 0x98FB98}, {"Paleturquoise", 0xEEEEAF},
        {"Palevioletred", 0x9370DB}, {"Papayawhip", 0xD5EFFF}, {"Peachpuff", 0xB9DAFF},
        {"Peru", 0x3F85CD}, {"Pink", 0xCBC0FF}, {"Plum", 0xDDA0DD}, {"Powderblue", 0xE6E0B0},
        {"Rosybrown", 0x8F8FBC}, {"Royalblue", 0xE16941}, {"Saddlebrown", 0x13458B},
        {"Salmon", 0x7280FA}, {"Sandybrown", 0x60A4F4}, {"Seagreen", 0x578B2E}, {"Seashell", 0xEEF5FF},
        {"Sienna", 0x2D52A0}, {"Skyblue", 0xEBCE87}, {"Slateblue", 0xCD5A6A}, {"Slategray", 0x908070},
        {"Snow", 0xFAFAFF}, {"Springgreen", 0x7FFF00}, {"Steelblue", 0xB48246}, {"Tan", 0x8CB4D2},
        {"Thistle", 0xD8BFD8}, {"Tomato", 0x4763FF}, {"Turquoise", 0xD0E040}, {"Violet", 0xEE82EE},
        {"Wheat", 0xB3DEF5}, {"Whitesmoke", 0xF5F5F5}, {"Yellowgreen", 0x32CD9A},
    };
    return t;
}

const std::vector<TvnNamedColor>& vnVelmontColors()
{
    static const std::vector<TvnNamedColor> t{{"VelmontSoft", 0xFF99FF}};
    return t;
}

const std::vector<TvnNamedColor>& vnSysColors()
{
    // The high bit marks a system colour and the low byte is its Windows index: clBtnFace is
    // 0x8000000F, index 15. These entries keep following the user's colour scheme, because the
    // index is turned into an RGB value at drawing time.
    static const std::vector<TvnNamedColor> t{
        {"clScrollBar", TColor(0x80000000)}, {"clBackground", TColor(0x80000001)},
        {"clActiveCaption", TColor(0x80000002)}, {"clInactiveCaption", TColor(0x80000003)},
        {"clMenu", TColor(0x80000004)}, {"clWindow", TColor(0x80000005)},
        {"clWindowFrame", TColor(0x80000006)}, {"clMenuText", TColor(0x80000007)},
        {"clWindowText", TColor(0x80000008)}, {"clCaptionText", TColor(0x80000009)},
        {"clActiveBorder", TColor(0x8000000A)}, {"clInactiveBorder", TColor(0x8000000B)},
        {"clAppWorkSpace", TColor(0x8000000C)}, {"clHighlight", TColor(0x8000000D)},
        {"clHighlightText", TColor(0x8000000E)}, {"clBtnFace", TColor(0x8000000F)},
        {"clBtnShadow", TColor(0x80000010)}, {"clGrayText", TColor(0x80000011)},
        {"clBtnText", TColor(0x80000012)}, {"clInactiveCaptionText", TColor(0x80000013)},
        {"clBtnHighlight", TColor(0x80000014)}, {"cl3DDkShadow", TColor(0x80000015)},
        {"cl3DLight", TColor(0x80000016)}, {"clInfoText", TColor(0x80000017)},
        {"clInfoBk", TColor(0x80000018)},
    };
    return t;
}

namespace {

// tmHeight + 3 of the font on the screen, at least 9.
int ItemHeightOf(TFont* font)
{
    HDC dc = GetDC(nullptr);
    // Without a screen DC the font can't be measured, so a fixed height is used instead.
    if (!dc)
        return 16;
    HGDIOBJ old = SelectObject(dc, font->GetHandle());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The font handle belongs to the TFont, so it is taken out of the DC before the DC goes back.
    // A 13-pixel font gives 13 + 3 = 16; a 5-pixel one gives 8, which is raised to 9.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return std::max(9, int(tm.tmHeight) + 3);
}

void DrawName(TCanvas* c, const std::string& name, RECT r)
{
    c->TextHeight("Wg");   // the font and colours go into the DC
    HDC dc = c->GetHandle();
    // SetTextColor needs a real RGB value, while the font colour may be a system colour such as
    // clWindowText, or such an item's own colour in a names-only colour box.
    SetTextColor(dc, ColorToRGB(c->Font->Color));
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in a name as a character rather than an underline mark.
    DrawText(dc, name.c_str(), int(name.size()), &r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

// ---- TvnColorComboBox ------------------------------------------------------------------

TvnColorComboBox::TvnColorComboBox(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    SetStyle(csOwnerDrawFixed);
    SetItemHeight(GetItemHeightFromFont());
    // No OnUserColor handler can be attached this early, so user colours join the list at a later
    // rebuild, such as the one in Loaded.
    BuildColorList();
}

TvnColorComboBox::~TvnColorComboBox() = default;

int TvnColorComboBox::GetItemHeightFromFont() { return ItemHeightOf(GetFont()); }

// Refills the list from the groups chosen in FColorOptions, in a fixed order: standard, extra,
// Velmont, system, user. It leaves the selection to the caller, so the callers that must keep a
// colour follow it with SelectStored.
void TvnColorComboBox::BuildColorList()
{
    TStrings* items = GetItems();
    items->Clear();
    const TnvColorMode groups{vnmStdColors, vnmExtraColors, vnmVelmontColor, vnmSysColors, vnmOtherColors};
    // The options are corrected in the field itself: with no group the standard colours are added,
    // and with neither swatch nor name the swatch is. An empty set therefore becomes vnmStdColors
    // plus vnmColors, and DrawItem can rely on at least one of the two display flags.
    if ((FColorOptions * groups).Empty())
        FColorOptions += vnmStdColors;
    if (!FColorOptions.Contains(vnmColors) && !FColorOptions.Contains(vnmNames))
        FColorOptions += vnmColors;
    auto add = [&](const std::vector<TvnNamedColor>& t) {
        // The colour is stored in the item's object pointer and is not an object. Going through
        // int32 sign-extends system colours such as 0x80000005 on 64-bit builds; the readers cut
        // the value back to 32 bits the same way, so the comparison holds.
        for (const TvnNamedColor& c : t)
            items->AddObject(c.Name, reinterpret_cast<TObject*>(std::intptr_t(std::int32_t(c.Color))));
    };
    if (FColorOptions.Contains(vnmStdColors))
        add(vnStdColors());
    if (FColorOptions.Contains(vnmExtraColors))
        add(vnExtraColors());
    if (FColorOptions.Contains(vnmVelmontColor))
        add(vnVelmontColors());
    if (FColorOptions.Contains(vnmSysColors))
        add(vnSysColors());
    if (FColorOptions.Contains(vnmOtherColors) && OnUserColor) {
        for (int n = 0; n < kvnMaxUserColors; ++n) {
            std::string name = "-User-";
            TColor colour = 0;
            bool more = true;
            // The handler is asked for entry n and may change the name, the colour and the flag to
            // go on. Clearing the flag ends the list without adding the current entry: a handler
            // that clears it at n = 2 yields two items, for n = 0 and 1.
            OnUserColor(this, n, name, colour, more);
            if (!more)
                break;
            items->AddObject(name, reinterpret_cast<TObject*>(std::intptr_t(std::int32_t(colour))));
        }
    }
}

// Selects the first row whose colour equals FColorValue. When there is none the selection is
// cleared but FColorValue stays, so a later list that has the colour can select it again.
void TvnColorComboBox::SelectStored()
{
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (TColor(std::int32_t(Perform(CB_GETITEMDATA, WPARAM(i), 0))) == FColorValue) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TvnColorComboBox::ResetColor()
{
    // With a window, recreating it runs CreateWnd, which does the same rebuild and selection;
    // without one they are done here directly.
    if (HandleAllocated())
        RecreateWnd();
    else {
        BuildColorList();
        SelectStored();
    }
}

void TvnColorComboBox::Loaded()
{
    TCustomComboBox::Loaded();
    // The options, the stored colour and the OnUserColor handler have been read by now, so this
    // rebuild can include the user's entries and select the colour that SetColorValue merely
    // stored during loading.
    BuildColorList();
    SelectStored();
}

void TvnColorComboBox::CreateWnd()
{
    TCustomComboBox::CreateWnd();
    BuildColorList();
    SelectStored();
}

// While loading, the stored value is returned as it is. Afterwards it counts only if a row is
// selected; otherwise the result is 0, which is also the value of Black, so a caller that must
// tell them apart has to look at the item index.
TColor TvnColorComboBox::GetColorValue()
{
    if (ComponentState.get().Contains(csLoading))
        return FColorValue;
    if (GetCount() == 0 || GetItemIndex() < 0)
        return 0;
    return FColorValue;
}

// With a filled list, a colour is accepted only if a row has it. Orange (0x00A5FF) in a box with
// just the standard group leaves no selection, a stored value of 0 and no OnChange. A colour that
// is found calls OnChange even if it was already the current one.
void TvnColorComboBox::SetColorValue(TColor Value)
{
    // While loading (or before there is a list) the value is kept for the list to come.
    if (ComponentState.get().Contains(csLoading) || GetCount() == 0) {
        FColorValue = Value;
        SetItemIndex(-1);
        return;
    }
    SetItemIndex(-1);
    FColorValue = 0;
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (TColor(std::int32_t(Perform(CB_GETITEMDATA, WPARAM(i), 0))) == Value) {
            // Value and selection are both set before OnChange, so a handler that reads the colour
            // sees the new one.
            FColorValue = Value;
            SetItemIndex(i);
            if (OnChange)
                OnChange(this);
            return;
        }
}

void TvnColorComboBox::SetColorOptions(TnvColorMode Value)
{
    if (Value == FColorOptions)
        return;
    FColorOptions = Value;
    // BuildColorList may add flags to the options just stored, so the field can differ afterwards
    // from the value passed in.
    BuildColorList();
    SelectStored();
    Invalidate();
}

// The user picked an item.
void TvnColorComboBox::Click()
{
    const int i = GetItemIndex();
    if (i >= 0) {
        TColor c = TColor(std::int32_t(Perform(CB_GETITEMDATA, WPARAM(i), 0)));
        // Picking the current colour again does not call OnChange. The inherited Click follows in
        // either case, after the value has been updated.
        if (c != FColorValue) {
            FColorValue = c;
            if (OnChange)
                OnChange(this);
        }
    }
    TCustomComboBox::Click();
}

void TvnColorComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    (void)State;
    if (Index < 0 || Index >= GetCount())
        return;
    TCanvas* c = GetCanvas();
    const int ih = GetItemHeight();
    const bool colours = FColorOptions.Contains(vnmColors), names = FColorOptions.Contains(vnmNames);
    const TColor item = TColor(std::int32_t(Perform(CB_GETITEMDATA, WPARAM(Index), 0)));
    RECT r0 = Rect;
    RECT r{r0.left + 1, r0.top + 1, 0, r0.bottom - 1};
    // With both parts shown the swatch is two row heights wide; alone it fills the row. For a row
    // height of 16 and a left edge of 0, the swatch runs from 1 to 33 and the name starts at 36.
    r.right = colours && names ? r.left + 2 * ih : r0.right - 2;
    // The brush holds the row's background colour here. It is remembered because the swatch
    // changes it, and it is put back before the name is drawn.
    const TColor keep = c->Brush->Color;
    c->FillRect(r0);
    if (colours) {
        c->Pen->Color = GetFont()->Color;
        c->Rectangle(r.left, r.top, r.right, r.bottom);
        c->Brush->Color = item;
        // Shrinking by one pixel keeps the frame just drawn in the font's colour visible, so a
        // swatch that matches the background can still be seen.
        InflateRect(&r, -1, -1);
        c->FillRect(r);
    }
    if (names) {
        if (colours) {
            r0.left += 2 * ih + 4;
        } else {
            // With no swatch the name itself shows the colour, as DrawName takes its text colour
            // from the canvas font.
            c->Font->Color = item;
            r0.left += 4;
        }
        c->Brush->Color = keep;
        DrawName(c, GetItems()->Get(Index), r0);
    }
}

void TvnColorComboBox::CMFontChanged(TMessage& Message)
{
    // The inherited handler goes first, then the row height is measured from the new font. The
    // window is recreated to take up that height, and CreateWnd fills the list and selects the
    // colour again.
    Inherited(Message);
    SetItemHeight(GetItemHeightFromFont());
    if (HandleAllocated())
        RecreateWnd();
}

// ---- the font type glyphs --------------------------------------------------------------

namespace {

struct Glyphs {
    std::unique_ptr<TBitmap> trueType, device, raster;
};
// Number of live font combo boxes; the shared pictures exist while it is above zero.
int g_fontBoxes = 0;
Glyphs* g_glyphs = nullptr;

// Turns 12 rows of 12 characters into a 12 by 12 bitmap, looking up each character in the n colour
// codes. A character without a code becomes white. The rows must be full length, since x runs to
// 11 unchecked.
std::unique_ptr<TBitmap> GlyphFrom(const char* const rows[12], const std::pair<char, TColor>* codes, int n)
{
    auto b = std::make_unique<TBitmap>();
    b->SetSize(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            TColor col = clWhite;
            for (int k = 0; k < n; ++k)
                if (codes[k].first == rows[y][x])
                    col = codes[k].second;
            b->Canvas->SetPixel(x, y, col);
        }
    return b;
}

// Made with the first font combo box and freed with the last.
void AcquireGlyphs()
{
    // The count is raised even on the early return, so each constructor is matched by one
    // ReleaseGlyphs. The first box sees 0 and builds the pictures; a second sees 1 and shares
    // them.
    if (g_fontBoxes++ > 0)
        return;
    static const char* const tt[12] = {
        "111111119999", "119119119999", "199119919999", "199122222222", "999122922922", "999129922992",
        "999129922992", "999119922999", "911111122999", "999999922999", "999999922999", "999992222229",
    };
    static const char* const dev[12] = {
        "992222222299", "9921    1299", "992 2222 299", "9921    1299", "992 2222 299", "9921    1299",
        "992 2222 299", "9921    1299", "922222222229", "233333333312", "211111114112", "922222222229",
    };
    // Code 9 (0x008000) is the background that DrawItem passes to BrushCopy as the transparent
    // colour. Changing it here means changing it there too. The white pixels of these two pictures
    // stay opaque.
    static const std::pair<char, TColor> ttCodes[] = {{' ', 0xFFFFFF}, {'1', 0x808000}, {'2', 0x800080}, {'9', 0x008000}};
    static const std::pair<char, TColor> devCodes[] = {{' ', 0xFFFFFF}, {'1', 0x808080}, {'2', 0x000000},
                                                       {'3', 0xC0C0C0}, {'4', 0x0000FF}, {'9', 0x008000}};
    g_glyphs = new Glyphs;
    g_glyphs->trueType = GlyphFrom(tt, ttCodes, 4);
    g_glyphs->device = GlyphFrom(dev, devCodes, 6);
    g_glyphs->raster = std::make_unique<TBitmap>();
    g_glyphs->raster->SetSize(12, 12);
    // A dot pattern: grey at even rows and odd columns, such as (1, 0), and white elsewhere. This
    // picture has no green, so DrawItem treats white as its transparent colour.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            g_glyphs->raster->Canvas->SetPixel(x, y, (y % 2 == 0 && x % 2 == 1) ? TColor(0x808080) : TColor(clWhite));
}

void ReleaseGlyphs()
{
    if (--g_fontBoxes > 0)
        return;
    delete g_glyphs;
    g_glyphs = nullptr;
}

// Compares byte by byte without regard to case. The casts matter because toupper is undefined for
// negative values, which a plain char can hold for accented letters.
bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct EnumState {
    TvnFontComboBox* box;
    TvnFontTypes options;
    bool scalableOnly;   // the printer's faces: the scalable installed fonts
    std::vector<std::pair<std::string, DWORD>>* out;
};

// Callback of EnumFonts, called for one face at a time. It returns 1 even for a face it skips,
// because 0 would stop the enumeration.
int AddFace(const LOGFONT* lf, const TEXTMETRIC*, DWORD fontType, LPARAM lp)
{
    auto* st = reinterpret_cast<EnumState*>(lp);
    if (st->scalableOnly && (fontType & RASTER_FONTTYPE))
        return 1;
    if (!TvnFontComboBox::Passes(st->options, *lf, fontType))
        return 1;
    std::string face = lf->lfFaceName;
    // The screen and printer passes append to the same vector, so a face found by both is listed
    // once, with the type bits of its first appearance.
    for (const auto& e : *st->out)
        if (e.first == face)
            return 1;
    st->out->emplace_back(face, fontType);
    return 1;
}

}  // namespace

// ---- TvnFontComboBox -------------------------------------------------------------------

TvnFontComboBox::TvnFontComboBox(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    AcquireGlyphs();
    SetStyle(csOwnerDrawFixed);
    SetSorted(true);
    SetItemHeight(GetItemHeightFromFont());
}

TvnFontComboBox::~TvnFontComboBox() { ReleaseGlyphs(); }

// At least 12, so that the 12-pixel type picture fits in the row even with a tiny font.
int TvnFontComboBox::GetItemHeightFromFont() { return std::max(12, ItemHeightOf(GetFont())); }

// The chosen options are combined with "and": a face must satisfy them all, and an empty set lets
// everything through. Two different charset restrictions together, such as vnftWindowsOnly and
// vnftSymbolOnly, leave an empty list.
bool TvnFontComboBox::Passes(TvnFontTypes o, const LOGFONT& lf, DWORD type)
{
    const BYTE cs = lf.lfCharSet, pf = lf.lfPitchAndFamily;
    if (o.Contains(vnftWindowsOnly) && cs != ANSI_CHARSET)
        return false;
    if (o.Contains(vnftSymbolOnly) && cs != SYMBOL_CHARSET)
        return false;
    if (o.Contains(vnftOEMOnly) && cs != OEM_CHARSET)
        return false;
    if (o.Contains(vnftNoOEM) && cs == OEM_CHARSET)
        return false;
    if (o.Contains(vnftTrueTypeOnly) && !(type & TRUETYPE_FONTTYPE))
        return false;
    // This rejects raster faces rather than asking for TrueType, so a face with no type bits at
    // all passes here but fails the TrueType test above.
    if (o.Contains(vnftScaleableOnly) && (type & RASTER_FONTTYPE))
        return false;
    // In a LOGFONT the low bit set means fixed pitch, the reverse of the similar bit in a
    // TEXTMETRIC.
    if (o.Contains(vnftFixedOnly) && (pf & 1) != 1)
        return false;
    if (o.Contains(vnftDecorativeOnly) && (pf & 0x50) != 0x50)
        return false;
    if (o.Contains(vnftModernOnly) && (pf & 0x30) != 0x30)
        return false;
    if (o.Contains(vnftRomanOnly) && (pf & 0x10) != 0x10)
        return false;
    if (o.Contains(vnftScriptOnly) && (pf & 0x40) != 0x40)
        return false;
    if (o.Contains(vnftSwissOnly) && (pf & 0x20) != 0x20)
        return false;
    return true;
}

// Gathers the faces first and then fills the list in one update, with the type bits as item data
// for DrawItem. It clears the list, so callers save the font name beforehand and apply it
// afterwards.
void TvnFontComboBox::BuildFontList()
{
    std::vector<std::pair<std::string, DWORD>> faces;
    HDC dc = GetDC(nullptr);
    if (dc) {
        if (FDevice.Contains(vnfdScreen)) {
            EnumState st{this, FFontOptions, false, &faces};
            EnumFonts(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(&st));
        }
        if (FDevice.Contains(vnfdPrinter)) {
            EnumState st{this, FFontOptions, true, &faces};
            EnumFonts(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(&st));
        }
        ReleaseDC(nullptr, dc);
    }
    TStrings* items = GetItems();
    items->BeginUpdate();
    items->Clear();
    for (const auto& f : faces)
        items->AddObject(f.first, reinterpret_cast<TObject*>(std::intptr_t(f.second)));
    items->EndUpdate();
    // From here on, outside loading, SetFontName looks names up in the list instead of putting
    // them aside. The flag is set even if no DC was available and the list is empty.
    FBuilt = true;
}

// A stored FontName is selected once the form is read: the list is built for it.
void TvnFontComboBox::Loaded()
{
    TCustomComboBox::Loaded();
    if (FPendingName.empty())
        return;
    if (!FBuilt) {
        FRebuilding = true;
        BuildFontList();
        FRebuilding = false;
    }
    // ApplyName is called directly, so selecting the name read from the form does not raise
    // OnChange here.
    ApplyName(FPendingName);
}

void TvnFontComboBox::CreateWnd()
{
    // The name is read before the inherited call and the rebuild, which replace the window and the
    // list it was selected in. During loading it is not applied here; it stays in FPendingName
    // until Loaded.
    const std::string keep = GetFontName();
    TCustomComboBox::CreateWnd();
    FRebuilding = true;
    BuildFontList();
    FRebuilding = false;
    if (!ComponentState.get().Contains(csLoading))
        SetFontName(keep);
}

std::string TvnFontComboBox::GetFontName()
{
    // Until the list can be used, a name put aside takes precedence over the control's text.
    if (!FBuilt || ComponentState.get().Contains(csLoading))
        return FPendingName.empty() ? GetText() : FPendingName;
    return GetText();
}

void TvnFontComboBox::SetFontName(const std::string& Value)
{
    if (!FBuilt || ComponentState.get().Contains(csLoading)) {
        // Kept for the list to come.
        FPendingName = Value;
        DoChange();
        return;
    }
    ApplyName(Value);
    DoChange();
}

// Selects the first face that matches without regard to case; an unknown name clears both
// selection and text. Value is taken by copy on purpose: Loaded passes FPendingName itself, and
// the first statement empties that field, so a reference would lose the name before the search.
void TvnFontComboBox::ApplyName(std::string Value)
{
    FPendingName.clear();
    const int n = GetCount();
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i)
        if (SameText(GetItems()->Get(i), Value))
            found = i;
    if (found < 0) {
        SetItemIndex(-1);
        SetText("");
    } else {
        SetItemIndex(found);
        // The text is set in the caller's spelling, which may differ in case from the list's
        // entry.
        SetText(Value);
    }
}

void TvnFontComboBox::SetDevice(TvnFontDevice Value)
{
    // The empty set is replaced before the comparison, so clearing the devices of a box already
    // set to the screen changes nothing and costs no rebuild.
    if (Value.Empty())
        Value = TvnFontDevice{vnfdScreen};
    if (Value == FDevice)
        return;
    FDevice = Value;
    ReDoThis();
}

void TvnFontComboBox::SetFontOptions(TvnFontTypes Value)
{
    if (Value == FFontOptions)
        return;
    FFontOptions = Value;
    ReDoThis();
}

// Rebuilds the list after a change of device, options or installed fonts and tries to keep the
// chosen name. With neither a list nor a window there is nothing to redo, as CreateWnd or Loaded
// builds the list with the current settings.
void TvnFontComboBox::ReDoThis()
{
    if (!FBuilt && !HandleAllocated())
        return;
    FRebuilding = true;
    const std::string keep = GetFontName();
    BuildFontList();
    SetFontName(keep);
    FRebuilding = false;
    // FRebuilding silenced the DoChange inside SetFontName, so a change is reported once, here,
    // and only if the name was lost. With Symbol chosen, turning on vnftWindowsOnly drops that
    // face by its charset, the name becomes empty and OnChange is called.
    if (GetFontName() != keep)
        DoChange();
}

void TvnFontComboBox::DoChange()
{
    if (!FRebuilding && OnChange)
        OnChange(this);
}

void TvnFontComboBox::Click()
{
    // Unlike the colour box, this reports each click, even on the face already chosen, and does so
    // after the inherited Click.
    TCustomComboBox::Click();
    DoChange();
}

void TvnFontComboBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    (void)State;
    TCanvas* c = GetCanvas();
    // The background is painted before the index check, so a row without a valid item is still
    // cleared.
    c->FillRect(Rect);
    if (Index < 0 || Index >= GetCount() || !g_glyphs)
        return;
    const DWORD type = DWORD(Perform(CB_GETITEMDATA, WPARAM(Index), 0));
    // The bits are tested in order, TrueType before device before raster, and the first match
    // decides. A face with none of them gets no picture.
    TBitmap* g = (type & TRUETYPE_FONTTYPE) ? g_glyphs->trueType.get()
                 : (type & DEVICE_FONTTYPE) ? g_glyphs->device.get()
                 : (type & RASTER_FONTTYPE) ? g_glyphs->raster.get()
                                            : nullptr;
    if (g) {
        // Centres the picture: a row from 0 to 16 puts it at y = 2.
        const int y = (Rect.top + Rect.bottom - 12) / 2;
        const TColor transparent = g == g_glyphs->raster.get() ? TColor(clWhite) : TColor(0x008000);
        c->BrushCopy(TRect{Rect.left + 2, y, Rect.left + 14, y + 12}, g, TRect{0, 0, 12, 12}, transparent);
    }
    RECT r = Rect;
    // The picture covers 2 to 14 from the row's left edge and the text starts at 18. The offset
    // applies without a picture too, so the names line up.
    r.left += 12 + 6;
    DrawName(c, GetItems()->Get(Index), r);
}

void TvnFontComboBox::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    SetItemHeight(GetItemHeightFromFont());
    if (HandleAllocated())
        RecreateWnd();
}

// Windows broadcasts this message when fonts are installed or removed, as opposed to
// CM_FONTCHANGED, which concerns the control's own font. The faces are listed afresh and the
// chosen one is kept if it still exists.
void TvnFontComboBox::WMFontChange(TMessage& Message)
{
    Inherited(Message);
    ReDoThis();
}
