// Alignment of children as a table of layouts, and colour, font and hint settings
// passed from parents to the children that follow them.
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// Children are given bounds and an alignment, and the rectangles they end up with are compared
// with worked-out ones. The table test builds a new form for each case and holds alignment back
// until all children are in place. The other two tests change a parent after its children exist
// and check that size, colour, font and hint settings travel down through a panel to them.
class LayoutTest : public ControlsTest {};

struct Placed {
    TAlign align;
    RECT start;      // bounds before aligning
    RECT expected;   // bounds after
};
struct LayoutCase {
    const char* name;
    // Kept in creation order; the index also pairs each entry with its probe when the results are
    // compared.
    std::vector<Placed> controls;
};

// Each control takes a strip off what is left. In the first case top and bottom leave y 10 to 80,
// left and right then take 30 and 40 off the width, and the client control gets x 30 to 160. Among
// equals the position decides: the top at 5 goes before the one at 50, so it gets 0 to 15 and the
// other 15 to 25.
TEST_F(LayoutTest, AlignmentsPlaceChildrenInTopBottomLeftRightClientOrder)
{
    // Client area 200 x 100.
    const LayoutCase cases[] = {
        {"one of each",
         {{alTop, {0, 0, 50, 10}, {0, 0, 200, 10}},
          {alBottom, {0, 0, 50, 20}, {0, 80, 200, 100}},
          {alLeft, {0, 0, 30, 5}, {0, 10, 30, 80}},
          {alRight, {0, 0, 40, 5}, {160, 10, 200, 80}},
          {alClient, {5, 5, 6, 6}, {30, 10, 160, 80}}}},
        {"two tops keep their order by Top",
         {{alTop, {0, 50, 10, 60}, {0, 15, 200, 25}},
          {alTop, {0, 5, 10, 20}, {0, 0, 200, 15}}}},
        {"two rights: the one further right is outermost",
         {{alRight, {100, 0, 110, 5}, {170, 0, 180, 100}},
          {alRight, {150, 0, 170, 5}, {180, 0, 200, 100}}}},
        {"unaligned controls stay",
         {{alNone, {7, 8, 27, 38}, {7, 8, 27, 38}}, {alLeft, {0, 0, 25, 5}, {0, 0, 25, 100}}}},
        {"no room left: the client control keeps its own width",
         {{alLeft, {0, 0, 150, 5}, {0, 0, 150, 100}},
          {alLeft, {160, 0, 220, 5}, {150, 0, 210, 100}},
          {alClient, {0, 0, 5, 5}, {210, 0, 215, 100}}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* f = NewForm(200, 100);
        // Without this the first child would be moved before the next one arrived, and the start
        // positions that decide the order would be lost.
        f->DisableAlign();
        std::vector<TProbe*> probes;
        for (const Placed& p : c.controls) {
            auto* probe = new TProbe(f);
            probe->SetBoundsRect(p.start);
            probe->Parent = f;
            probe->SetAlign(p.align);
            probes.push_back(probe);
        }
        f->EnableAlign();
        f->Realign();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            SCOPED_TRACE(i);
            RECT r = probes[i]->GetBoundsRect();
            RECT e = c.controls[i].expected;
            // Sides are compared one by one, so a failure names the side that is off.
            EXPECT_EQ(r.left, e.left);
            EXPECT_EQ(r.top, e.top);
            EXPECT_EQ(r.right, e.right);
            EXPECT_EQ(r.bottom, e.bottom);
        }
        // Takes the probes with it, as the form owns them; the next case starts from an empty
        // form.
        f->Free();
    }
}

TEST_F(LayoutTest, ResizingTheParentRealignsAndAPanelAlignsInsideItsBevels)
{
    TForm* f = NewForm(200, 100);
    auto* panel = new TPanel(f);
    panel->Parent = f;
    panel->SetAlign(alClient);
    panel->BevelWidth = 2;
    panel->BorderWidth = 3;   // outer bevel 2 + border 3
    auto* top = new TProbe(f);
    top->Parent = panel;
    top->SetHeight(10);
    top->SetAlign(alTop);
    Pump();
    EXPECT_EQ(panel->GetBoundsRect(), (RECT{0, 0, 200, 100}));
    // The inset is 2 + 3 = 5 on each side: x runs from 5 to 200 - 5 = 195, and the height of 10
    // gives y 5 to 15.
    EXPECT_EQ(top->GetBoundsRect(), (RECT{5, 5, 195, 15}));
    // Only the form is resized; the panel follows it and the probe follows the panel, ending at
    // 300 - 5 = 295.
    f->SetClientWidth(300);
    Pump();
    EXPECT_EQ(panel->GetWidth(), 300);
    EXPECT_EQ(top->GetBoundsRect(), (RECT{5, 5, 295, 15}));
}

TEST_F(LayoutTest, ColourFontAndShowHintFollowTheParentUntilSetOwn)
{
    TForm* f = NewForm();
    auto* panel = new TPanel(f);
    panel->Parent = f;
    auto* child = new TProbe(f);
    child->Parent = panel;
    auto* own = new TProbe(f);
    own->Parent = panel;
    own->Color = clLime;   // clears ParentColor
    // Changing the size alone is enough to cut the font's tie to the parent.
    own->GetFont()->SetSize(14);

    // Set after the children were added, so the new values have to be passed down to them.
    panel->Color = clNavy;
    panel->GetFont()->SetName("Arial");
    panel->ShowHint = true;
    EXPECT_EQ(child->GetColor(), clNavy);
    EXPECT_TRUE(child->GetParentColor());
    EXPECT_EQ(child->GetFont()->GetName(), "Arial");
    EXPECT_TRUE(child->GetParentFont());
    EXPECT_TRUE(child->GetShowHint());
    EXPECT_EQ(own->GetColor(), clLime);
    EXPECT_FALSE(own->GetParentColor());
    // The font is followed as a whole or not at all: own changed only its size, yet it does not
    // take the new name either.
    EXPECT_NE(own->GetFont()->GetName(), "Arial");
    EXPECT_FALSE(own->GetParentFont());

    // Turning ParentColor back on takes the parent's colour again; so does moving.
    own->SetParentColor(true);
    EXPECT_EQ(own->GetColor(), clNavy);
    auto* loose = new TProbe(f);
    loose->Parent = f;
    // Starts out under the form and takes its colour, so that the later move to the panel shows a
    // real change.
    EXPECT_EQ(loose->GetColor(), f->GetColor());
    loose->Parent = panel;
    EXPECT_EQ(loose->GetColor(), clNavy);
    EXPECT_EQ(loose->GetFont()->GetName(), "Arial");
}

}  // namespace
}  // namespace vcltest
