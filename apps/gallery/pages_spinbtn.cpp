// The instruments page's spin buttons (holding one repeats), hair lines and arrow heads
// (which take clicks only inside their triangle).
#include <memory>
#include <string>

#include "apps/gallery/gallery.h"
#include "buttons/hairline.h"
#include "buttons/spinbtn.h"

using namespace vcl;

namespace {

TLabel* AddSpinNote(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Left = x;
    label->Top = y;
    label->Caption = text;
    return label;
}

// A spin button and the number it changes by step.
void AddSpinCounter(TPanel* page, TvnCustomSpinBtn* spin, int x, int y, int w, int h, int step,
                const std::string& what)
{
    spin->Parent = page;
    spin->SetBounds(x, y, w, h);
    auto* shown = AddSpinNote(page, x + w + 8, y + h / 2 - 7, "");
    auto value = std::make_shared<int>(0);
    auto show = [shown, value, what] { shown->Caption = what + ": " + std::to_string(*value); };
    show();
    spin->OnUpClick = [value, step, show](TObject*) { *value += step; show(); };
    spin->OnDownClick = [value, step, show](TObject*) { *value -= step; show(); };
    if (auto* c = dynamic_cast<TvnCenterSpinBtn*>(spin))
        c->OnCenterClick = [value, show](TObject*) { *value = 0; show(); };
}

}  // namespace

void BuildSpinBtnSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnSpinBtn, TvnCenterSpinBtn",
                   "Hold a part: it repeats after a delay, like a key.");
    AddSpinCounter(page, new TvnSpinBtn(page->Owner), x, y, 16, 21, 1, "Default");
    auto* fast = new TvnSpinBtn(page->Owner);
    fast->SpinSpeed = 50;
    fast->WaitRepeat = 0;
    fast->GlyphColor = clNavy;
    AddSpinCounter(page, fast, x + 150, y, 20, 40, 10, "Fast, by 10");
    auto* centre = new TvnCenterSpinBtn(page->Owner);
    centre->Color = TColor(0xC0FFFF);
    AddSpinCounter(page, centre, x + 320, y, 24, 48, 1, "Centre resets");
    auto* once = new TvnSpinBtn(page->Owner);
    once->UseRepeat = false;
    AddSpinCounter(page, once, x + 490, y, 16, 30, 1, "No repeat");
    auto* off = new TvnSpinBtn(page->Owner);
    off->Parent = page;
    off->SetBounds(x + 640, y, 16, 30);
    off->Enabled = false;
    AddSpinNote(page, x + 664, y + 8, "Disabled");

    // Hair lines, each in a 60 x 60 box.
    int row = AddSection(page, x, y + 64, "TvnHairLine",
                         "Lines across the control; thick diagonals reach the corners.");
    struct Line {
        TvnLineStart start;
        bool diagonal, vertical;
        std::uint32_t size;
        TPenStyle style;
        TColor color;
    };
    const Line lines[] = {
        {vlsTop, true, false, 1, psSolid, clBlack},    {vlsBottom, true, false, 1, psDash, clNavy},
        {vlsTop, true, false, 6, psSolid, clMaroon},   {vlsBottom, true, false, 3, psSolid, clGreen},
        {vlsTop, false, true, 2, psSolid, clBlue},     {vlsBottom, false, true, 1, psDot, clBlack},
        {vlsTop, false, false, 3, psSolid, clPurple},  {vlsBottom, false, false, 1, psDashDot, clRed},
    };
    for (int i = 0; i < 8; ++i) {
        auto* l = new TvnHairLine(page->Owner);
        l->Parent = page;
        l->SetBounds(x + i * 76, row, 60, 60);
        l->LineStart = lines[i].start;
        l->Diagonal = lines[i].diagonal;
        l->Vertical = lines[i].vertical;
        l->Size = lines[i].size;
        l->PenStyle = lines[i].style;
        l->LineColor = lines[i].color;
        if (i == 3) {
            l->Transparent = false;
            l->Color = TColor(0xE0FFE0);
        }
    }

    // Arrow heads in the eight directions and three styles; a click inside a triangle
    // names it.
    row = AddSection(page, x, row + 72, "TvnArrowHead",
                     "Filled, outlined and open heads in eight directions; click inside one.");
    const char* dirs[] = {"N", "E", "S", "W", "NE", "SE", "SW", "NW"};
    const char* styles[] = {"closed", "open", "line"};
    TLabel* clicked = AddSpinNote(page, x + 8 * 40 + 20, row + 40, "Click an arrow head.");
    for (int st = 0; st < 3; ++st)
        for (int d = 0; d < 8; ++d) {
            auto* a = new TvnArrowHead(page->Owner);
            a->Parent = page;
            a->SetBounds(x + d * 40, row + st * 34, 30, 28);
            a->Style = TvnArrowStyle(st);
            a->Direction = TvnArrowDirection(d);
            a->ArrowColor = st == 0 ? clMaroon : clNavy;
            const std::string name = std::string(styles[st]) + " " + dirs[d];
            a->OnClick = [clicked, name](TObject*) { clicked->Caption = "Clicked the " + name + " head"; };
        }
}
