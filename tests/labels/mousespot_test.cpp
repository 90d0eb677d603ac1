// The mouse spot: invisible over its parent, its start values, the designer outline,
// and the mouse events it reports.
#include "labels/mousespot.h"
#include "tests/labels/label_test_util.h"

using namespace vcl;

namespace {

class MouseSpotTest : public labeltest::FormTest {
protected:
    TvMouseSpot* AddSpot(int x, int y)
    {
        auto* s = new TvMouseSpot(form);
        s->Parent = form;
        s->Left = x;
        s->Top = y;
        return s;
    }
};

TEST_F(MouseSpotTest, ANewSpotIsAnEmptyTwentyPixelSquareThatLeavesThePictureAlone)
{
    // A picture under the spot: a red panel.
    auto* back = new TPanel(form);
    back->Parent = form;
    back->SetBounds(0, 0, 100, 100);
    back->Color = clRed;
    back->BevelOuter = bvNone;
    Pump();
    const gdi::Image before = Client(0, 0, 100, 100);
    auto* spot = new TvMouseSpot(form);
    spot->Parent = back;
    spot->Left = 30;
    spot->Top = 30;
    spot->SetText("never drawn");
    EXPECT_EQ(spot->Width.get(), 20);
    EXPECT_EQ(spot->Height.get(), 20);
    EXPECT_FALSE(spot->ControlStyle.Contains(csOpaque));
    Pump();
    EXPECT_EQ(Client(0, 0, 100, 100).pixels, before.pixels);

    // In the designer a dashed outline marks it, and OnParentPaint draws last.
    int painted = 0;
    spot->OnParentPaint = [&](TObject* s) {
        ++painted;
        static_cast<TvMouseSpot*>(s)->Canvas->Pixels[10][10] = clBlue;
    };
    spot->SetDesigning(true);
    spot->Invalidate();
    Pump();
    const gdi::Image marked = Client(30, 30, 20, 20);

    EXPECT_GT(painted, 0);
    int dashes = 0;
    for (int i = 0; i < 20; ++i)
        dashes += marked.pixels[std::size_t(i)] == 0;
    EXPECT_GT(dashes, 10) << "the dashed outline along the top";
    EXPECT_LT(dashes, 20) << "with gaps";
    EXPECT_EQ(marked.pixels[10 * 20 + 10], 0x0000FFu) << "drawn by OnParentPaint";
    EXPECT_EQ(marked.pixels[5 * 20 + 5], 0xFF0000u) << "inside stays the picture";
}

TEST_F(MouseSpotTest, CrossingTheSpotReportsEnterMovesClickAndLeave)
{
    auto* spot = AddSpot(40, 40);
    std::string seen;
    spot->OnMouseEnter = [&](TObject*) { seen += "E"; };
    spot->OnMouseLeave = [&](TObject*) { seen += "L"; };
    spot->OnMouseMove = [&](TObject*, TShiftState, int, int) { seen += "m"; };
    spot->OnClick = [&](TObject*) { seen += "C"; };
    Pump();
    MoveTo(form, 10, 50);
    MoveTo(form, 45, 50);
    MoveTo(form, 50, 50);
    driver->Press();
    driver->Release();
    Pump();
    MoveTo(form, 100, 50);
    EXPECT_EQ(seen, "EmmCL");

    // Disabled, it reports nothing but the crossing of the framework.
    seen.clear();
    spot->Enabled = false;
    MoveTo(form, 50, 50);
    driver->Press();
    driver->Release();
    Pump();
    EXPECT_EQ(seen.find('C'), std::string::npos);
}

} // namespace
