// The hint section of the services page: a TvHint whose window shows the hints of the
// controls here, with buttons to change where and how it appears.
#include <string>

#include "apps/gallery/gallery.h"
#include "labels/hint.h"

using namespace vcl;

namespace {

TPanel* AddTarget(TPanel* page, int x, int y, const std::string& caption, const std::string& hint)
{
    auto* p = new TPanel(page->Owner);
    p->Parent = page;
    p->SetBounds(x, y, 150, 44);
    p->Caption = caption;
    p->Hint = hint;
    p->ShowHint = true;
    return p;
}

} // namespace

void BuildHintSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvHint",
        "The application's hint window: click a box to move the hint about the mouse.");
    auto* hint = new TvHint(page->Owner);
    hint->HintPosition = hpRightUnder;
    hint->PartOfScreen = 5;
    hint->HighLightColor = TColor(0xE0FFFF);
    const char* names[] = { "hpLeftAbove", "hpLeftUnder", "hpRightAbove", "hpRightUnder", "hpNormal" };
    for (int i = 0; i < 5; ++i) {
        TPanel* p = AddTarget(page, x + (i % 3) * 170, y + (i / 3) * 56, names[i],
            std::string("Hint placed ") + names[i] + ": click to use this position.");
        p->OnClick = [hint, i](TObject*) { hint->HintPosition = TvHintPos(i); };
    }
    TPanel* flat = AddTarget(page, x + 340, y + 56, "Flat / 3D",
        "Click to switch between the flat and the 3D border of the hint window.");
    flat->OnClick = [hint](TObject*) { hint->Use3D = !hint->Use3D.get(); };
    TPanel* wrap = AddTarget(page, x, y + 112, "Long hint",
        "A long hint wraps at a fifth of the screen's width while MultiLine is on; "
        "click to keep it on one line instead, and again to wrap it.");
    wrap->OnClick = [hint](TObject*) { hint->MultiLine = !hint->MultiLine.get(); };
    TPanel* styled = AddTarget(page, x + 170, y + 112, "Font",
        "Click to show the hints in a bold Arial in dark red.");
    styled->OnClick = [hint](TObject*) {
        TFont f;
        f.Name = "Arial";
        f.Height = -13;
        f.Color = clMaroon;
        f.Style = TFontStyles { fsBold };
        hint->Font = &f;
    };
}
