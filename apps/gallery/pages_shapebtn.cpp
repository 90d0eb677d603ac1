// The shape buttons of the controls page: the twelve outlines to press, a counter
// driven by the plus and minus buttons (keys "+" and "-" too), an owner-drawn diamond,
// and a round button over a rectangle one that lets clicks outside the circle through.
#include <memory>
#include <string>
#include <type_traits>

#include "apps/gallery/gallery.h"
#include "buttons/shapebtn.h"

using namespace vcl;

namespace {

TvShapeBtn* AddShapeBtn(TPanel* page, int x, int y, int w, int h, sbType shape)
{
    auto* b = new TvShapeBtn(page->Owner);
    b->Parent = page;
    b->SetBounds(x, y, w, h);
    b->Shape = shape;
    return b;
}

TLabel* AddShapeNote(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Left = x;
    label->Top = y;
    label->Caption = text;
    return label;
}

}  // namespace

void BuildShapeBtnSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvShapeBtn",
                   "Buttons in twelve outlines; they press and click only inside their shape.");
    const char* names[] = {"sbRectangle", "sbUpTriangle", "sbDnTriangle", "sbLTriangle",
                           "sbRTriangle", "sbTLTriangle", "sbTRTriangle", "sbBLTriangle",
                           "sbBRTriangle", "sbPlus",      "sbMinus",      "sbCircle"};
    TLabel* last = AddShapeNote(page, x, y + 56, "Press a shape.");
    for (int s = 0; s <= int(sbCircle); ++s) {
        TvShapeBtn* b = AddShapeBtn(page, x + s * 60, y, 48, 48, sbType(s));
        const std::string name = names[s];
        b->OnClick = [last, name](TObject*) { last->Caption = "Clicked " + name; };
    }

    // A counter on the plus and minus buttons; their accelerators are "+" and "-".
    const int row = y + 84;
    auto* count = AddShapeNote(page, x + 100, row + 22, "Count 0");
    auto value = std::make_shared<int>(0);
    auto* plus = AddShapeBtn(page, x, row, 40, 40, sbPlus);
    auto* minus = AddShapeBtn(page, x + 48, row, 40, 40, sbMinus);
    plus->Color = TColor(0x80FF80);
    minus->Color = TColor(0x8080FF);
    plus->OnClick = [count, value](TObject*) { count->Caption = "Count " + std::to_string(++*value); };
    minus->OnClick = [count, value](TObject*) { count->Caption = "Count " + std::to_string(--*value); };

    // An owner-drawn diamond with its own region.
    auto* diamond = AddShapeBtn(page, x + 200, row, 60, 60, sbOwnerDraw);
    // The handler hands over the same region every time (the button keeps a copy); the
    // region goes with the handler.
    const POINT pts[] = {{30, 0}, {59, 30}, {30, 59}, {0, 30}};
    std::shared_ptr<std::remove_pointer_t<HRGN>> shape(CreatePolygonRgn(pts, 4, ALTERNATE),
                                                       [](HRGN h) { DeleteObject(h); });
    diamond->OnGetRegion = [shape](TObject*, HRGN& r, int, int) { r = shape.get(); };
    diamond->OnOwnerDraw = [](TObject*, TCanvas* c, bool down, int, int, HRGN rgn, TColor shadow,
                              TColor) {
        c->Brush->Color = down ? TColor(0x0080C0) : TColor(0x00C0FF);
        PaintRgn(c->Handle, rgn);
        HBRUSH frame = CreateSolidBrush(ColorToRGB(shadow));
        FrameRgn(c->Handle, rgn, frame, 1, 1);
        DeleteObject(frame);
    };
    diamond->OnClick = [last](TObject*) { last->Caption = "Clicked the owner-drawn diamond"; };

    // A round button over a rectangle one: outside the circle the click goes below.
    auto* under = AddShapeBtn(page, x + 300, row, 140, 100, sbRectangle);
    under->Color = clSilver;
    under->OnClick = [last](TObject*) { last->Caption = "Clicked the rectangle below"; };
    auto* round = AddShapeBtn(page, x + 330, row + 10, 80, 80, sbCircle);
    round->Color = clYellow;
    round->OnClick = [last](TObject*) { last->Caption = "Clicked the round button"; };
    AddShapeNote(page, x + 450, row + 40, "Click the corners of the yellow circle.");
}
