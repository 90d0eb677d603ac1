/*
 * Draws two kinds of column header through one shared painter that takes plain pairs of text and
 * width. THeaderControl reads the pairs from a collection whose items report their own changes,
 * while THeader joins a string list with a separate vector of widths, matched by position. In
 * both, a change of text or width invalidates the control, and the next Paint gathers the pairs
 * afresh.
 */
#include "foundation/vcl/controls/headerctrls.h"

#include <algorithm>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(THeaderSection);
VCL_IMPLEMENT_CLASS(THeaderControl);
VCL_IMPLEMENT_CLASS(THeader);

namespace {

// Sections as raised buttons with their text, left to right, on an off-screen bitmap.
void PaintSections(TCustomControl* c, TCanvas* screen, const std::vector<std::pair<std::string, int>>& sections,
                   TFont* font)
{
    std::unique_ptr<TBitmap> b = c->NewClientBitmap();
    TCanvas* bc = b->Canvas;
    const RECT all = c->GetClientRect();
    bc->Brush->Color = clBtnFace;
    bc->FillRect(all);
    bc->SetFont(font);
    int x = 0;
    for (const auto& s : sections) {
        // Sections that start at or past the right edge are not drawn.
        if (x >= all.right)
            break;
        // Widths 50, 0 and 80 give rectangles 0 to 50, none, and 50 to 130: a section without
        // width takes no space and gets no edge.
        RECT r{x, 0, x + s.second, all.bottom};
        x += s.second;
        if (s.second <= 0)
            continue;
        DrawEdge(bc->GetHandle(), &r, EDGE_RAISED, BF_RECT);
        RECT t{r.left + 4, r.top, r.right - 4, r.bottom};
        bc->TextHeight("Wg");
        SetBkMode(bc->GetHandle(), TRANSPARENT);
        SetTextColor(bc->GetHandle(), ColorToRGB(c->GetEnabled() ? TColor(font->Color) : TColor(clGrayText)));
        DrawText(bc->GetHandle(), s.first.c_str(), int(s.first.size()), &t,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    screen->Draw(0, 0, b.get());
}

}  // namespace

void THeaderSection::SetText(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    Changed(false);
}

void THeaderSection::SetWidth(int Value)
{
    // Clamped before the comparison, so -5 on a section already 0 wide counts as no change.
    Value = std::max(0, Value);
    if (Value == FWidth)
        return;
    FWidth = Value;
    // A new width also moves the sections after this one, unlike a new text.
    Changed(true);
}

int THeaderSection::GetLeft() const
{
    const TCollection* c = GetCollection();
    if (!c)
        return 0;
    // Summed in 64 bits and capped at the largest int, as a few very wide sections could overflow
    // an int. With widths 50, 30 and 70 the third section starts at 80.
    long long x = 0;
    for (int i = 0; i < GetIndex(); ++i)
        x += static_cast<THeaderSection*>(c->GetItem(i))->GetWidth();
    return int(std::min<long long>(x, 0x7FFFFFFF));
}

THeaderControl::THeaderControl(TComponent* AOwner)
    : TCustomControl(AOwner), FSections(TCollection::Make<THeaderSection>(this))
{
    ControlStyle = {csOpaque};
    FWidth = 200;
    FHeight = 17;
    FAlign = alTop;
    // The changed item is ignored: a width shifts its neighbours, so the whole control is
    // repainted.
    FSections->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
}

THeaderControl::~THeaderControl() = default;

THeaderSection* THeaderControl::Section(int Index) const
{
    return static_cast<THeaderSection*>(FSections->GetItem(Index));
}

THeaderSection* THeaderControl::AddSection(const std::string& Text, int Width)
{
    auto* s = static_cast<THeaderSection*>(FSections->Add());
    s->SetText(Text);
    s->SetWidth(Width);
    return s;
}

void THeaderControl::Paint()
{
    std::vector<std::pair<std::string, int>> s;
    for (int i = 0; i < FSections->GetCount(); ++i)
        s.emplace_back(Section(i)->GetText(), Section(i)->GetWidth());
    PaintSections(this, GetCanvas(), s, GetFont());
}

THeader::THeader(TComponent* AOwner) : TCustomControl(AOwner), FSections(std::make_unique<TStringList>())
{
    ControlStyle = {csOpaque};
    FWidth = 250;
    FHeight = 25;
    FSections->OnChange = [this](TObject*) { SectionsChanged(); };
}

THeader::~THeader() = default;

void THeader::SectionsChanged()
{
    // Keeps one width for each string. Widths belong to positions, not to texts: with widths 80
    // and 30, a string inserted in front takes the 80, and the new last one gets 50.
    FWidths.resize(std::size_t(FSections->GetCount()), 50);
    Invalidate();
}

int THeader::GetSectionWidth(int Index) const
{
    // Paint relies on the 0 for an index outside the vector, as such a section is then skipped.
    return Index >= 0 && Index < int(FWidths.size()) ? FWidths[std::size_t(Index)] : 0;
}

void THeader::SetSectionWidth(int Index, int Value)
{
    if (Index < 0 || Index >= int(FWidths.size()))
        return;
    FWidths[std::size_t(Index)] = std::max(0, Value);
    Invalidate();
}

void THeader::Paint()
{
    std::vector<std::pair<std::string, int>> s;
    for (int i = 0; i < FSections->GetCount(); ++i)
        s.emplace_back(FSections->Get(i), GetSectionWidth(i));
    PaintSections(this, GetCanvas(), s, GetFont());
}

}  // namespace vcl
