#include "designtime/dlgutil.h"

#include <vector>

namespace designtime {

namespace {

// The glyphs' background, taken out as the transparent colour.
constexpr TColor kGlyphBack = TColor(0x808000);

// A glyph from rows of '#' (ink) and '.' (background).
void DrawGlyph(vcl::TBitmap* bmp, const std::vector<const char*>& rows, TColor ink)
{
    const int h = int(rows.size());
    const int w = int(std::char_traits<char>::length(rows.front()));
    bmp->SetSize(w, h);
    std::vector<TColor> px(std::size_t(w * h), kGlyphBack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[std::size_t(y)][x] == '#') px[std::size_t(y * w + x)] = ink;
    bmp->WriteColors(px);
}

const std::vector<const char*> kTick = {
    "..........#",
    ".........##",
    "........###",
    "#......###.",
    "##....###..",
    "###..###...",
    ".######....",
    "..####.....",
    "...##......",
};

const std::vector<const char*> kCross = {
    "##.....##",
    "###...###",
    ".###.###.",
    "..#####..",
    "...###...",
    "..#####..",
    ".###.###.",
    "###...###",
    "##.....##",
};

TvBitColBtn* AddGlyphButton(vcl::TForm* form, const std::string& name, const std::string& caption,
    const std::vector<const char*>& glyph, TColor ink, int left, int top)
{
    auto* b = new TvBitColBtn(form);
    b->Name = name;
    b->Parent = form;
    b->SetBounds(left, top, 75, 25);
    b->Caption = caption;
    b->Color = TColor(clBtnFace);
    vcl::TBitmap bmp;
    DrawGlyph(&bmp, glyph, ink);
    b->TransparentColor = kGlyphBack;
    b->Glyph = &bmp;
    return b;
}

} // namespace

VCL_IMPLEMENT_CLASS(TvDialogForm);

void TvDialogForm::Activate()
{
    if (vcl::TWinControl* first = FFirstFocus) {
        FFirstFocus = nullptr;
        if (first->CanFocus()) ActiveControl = first;
    }
    vcl::TForm::Activate();
}

void SetUpDialog(vcl::TForm* form, const std::string& caption, int clientWidth, int clientHeight)
{
    form->PixelsPerInch = 96;
    form->Scaled = false;
    form->Font->Name = std::string("MS Sans Serif");
    form->Font->Height = -11;
    form->Font->Style = vcl::TFontStyles {};
    form->BorderStyle = vcl::bsDialog;
    form->Position = vcl::poScreenCenter;
    form->Caption = caption;
    form->ClientWidth = clientWidth;
    form->ClientHeight = clientHeight;
}

vcl::TLabel* AddLabel(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name,
    const std::string& caption, int left, int top)
{
    auto* l = new vcl::TLabel(form);
    l->Name = name;
    l->Parent = parent;
    l->Left = left;
    l->Top = top;
    l->Caption = caption;
    return l;
}

TvBitColBtn* AddOkButton(vcl::TForm* form, int left, int top)
{
    TvBitColBtn* b = AddGlyphButton(form, "OkBtn", "&OK", kTick, TColor(0x008000), left, top);
    b->ModalResult = vcl::mrOk;
    b->Default = true;
    return b;
}

TvBitColBtn* AddCancelButton(vcl::TForm* form, int left, int top)
{
    TvBitColBtn* b
        = AddGlyphButton(form, "CancelBtn", "&Cancel", kCross, TColor(0x0000C0), left, top);
    b->ModalResult = vcl::mrCancel;
    b->Cancel = true;
    return b;
}

} // namespace designtime
