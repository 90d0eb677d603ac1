// The form background on the first page: a small child form painted by its own
// TvBackground, and a button that steps through the looks.
#include <array>
#include <string>

#include "apps/gallery/gallery.h"
#include "backgrounds/background.h"
#include "buttons/bitmapfx.h"
#include "buttons/colorbtn.h"

using namespace vcl;

namespace {

struct Look {
    const char* name;
    TvBackType type;
    gradType fill;
};

constexpr std::array<Look, 6> kLooks = {{
    {"btBitmap (tiled)", btBitmap, gVert},
    {"btBlend, gHorz", btBlend, gHorz},
    {"btBlend, gVert", btBlend, gVert},
    {"btBlend, gCenter", btBlend, gCenter},
    {"btSteel", btSteel, gVert},
    {"btNormal", btNormal, gVert},
}};

}  // namespace

void BuildBackgroundSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvBackground",
                   "The background of the small form: tiles, gradients, steel, normal.");
    // A sunken frame holding a form of its own; the background belongs to that form.
    auto* frame = new TPanel(page->Owner);
    frame->Parent = page;
    frame->SetBounds(x, y, 250, 64);
    frame->BevelOuter = bvLowered;
    frame->Caption = std::string();
    auto* inner = new TForm(page->Owner);
    inner->BorderStyle = bsNone;
    inner->Parent = frame;
    inner->SetBounds(1, 1, 248, 62);
    auto* bg = new TvBackground(inner);
    TvResBitmap tile("VNTILE");
    bg->BitMap = &tile;
    bg->Color = TColor(0x00C0FF);
    bg->EndColor = TColor(0x400000);
    bg->Bands = 24;
    bg->OnPaint = [](TCanvas* canvas, TObject*) {
        canvas->Brush->Style = bsClear;
        canvas->Font->Color = clWhite;
        canvas->TextOut(6, 4, "OnPaint draws here");
    };
    inner->OnCreate = [bg](TObject*) { bg->Attach(); };   // once the form has its window
    inner->Show();

    auto* status = new TLabel(page->Owner);
    status->Parent = page;
    status->SetBounds(x + 260, y + 36, 140, 17);
    status->Caption = kLooks[0].name;
    auto* next = new TvColorBtn(page->Owner);
    next->Parent = page;
    next->SetBounds(x + 260, y, 140, 30);
    next->Caption = "Next &look";
    next->OnClick = [bg, status](TObject*) {
        std::size_t i = 0;
        while (i < kLooks.size() &&
               !(kLooks[i].type == bg->BackType.get() && kLooks[i].fill == bg->FillType.get()))
            ++i;
        const Look& look = kLooks[(i + 1) % kLooks.size()];
        bg->FillType = look.fill;
        bg->BackType = look.type;
        status->Caption = look.name;
    };
}
