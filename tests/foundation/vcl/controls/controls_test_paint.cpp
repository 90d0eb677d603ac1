// Painting: graphic controls offset and clipped on their parent, the parent's picture
// under controls that are not opaque, z-order, coalescing and immediate repaints.
#include "foundation/winapi/gdi/gdi_internal.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

class PaintTest : public ControlsTest {};

TEST_F(PaintTest, GraphicControlPaintsClippedToItsBoundsOverTheParent)
{
    TForm* f = NewForm(100, 80);
    auto* p = new TProbe(f);
    p->SetBounds(10, 20, 30, 15);
    p->Parent = f;
    Pump();
    EXPECT_EQ(Pixel(f, 10, 20), clRed);
    EXPECT_EQ(Pixel(f, 39, 34), clRed);
    EXPECT_EQ(Pixel(f, 9, 20), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(f, 40, 20), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(f, 10, 35), ColorToRGB(clBtnFace));
    std::string err;
    EXPECT_TRUE(RenderFormToPng(f, VN_TEST_OUT_DIR "/controls_probe.png", &err)) << err;
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

TEST_F(PaintTest, PanelAndLabelLook)
{
    TForm* f = NewForm(200, 100);
    auto* panel = new TPanel(f);
    panel->SetBounds(10, 10, 120, 40);
    panel->Caption = "Panel";
    panel->BevelInner = bvLowered;
    panel->Parent = f;
    auto* label = new TLabel(f);
    label->SetBounds(10, 60, 10, 10);
    label->Caption = "&Hello world";
    label->Parent = f;
    Pump();
    // AutoSize fits the label to its text.
    EXPECT_GT(label->GetWidth(), 40);
    EXPECT_GT(label->GetHeight(), 8);
    // Outer bevel raised: white top-left, grey bottom-right; inner lowered inside it.
    EXPECT_EQ(Pixel(f, 10, 10), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Pixel(f, 129, 49), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Pixel(f, 11, 11), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Pixel(f, 128, 48), ColorToRGB(clBtnHighlight));
    std::string err;
    EXPECT_TRUE(RenderFormToPng(f, VN_TEST_OUT_DIR "/controls_panel_label.png", &err)) << err;
}

TEST_F(PaintTest, PanelWithoutCaptionShowsOnlyItsFace)
{
    TForm* f = NewForm(200, 100);
    auto* panel = new TPanel(f);
    panel->SetBounds(10, 10, 120, 40);
    panel->Caption = "Panel";
    panel->Parent = f;
    Pump();
    auto textPixels = [&] {
        int n = 0;
        for (int y = 14; y < 46; ++y)
            for (int x = 14; x < 126; ++x)
                n += Pixel(f, x, y) != ColorToRGB(clBtnFace);
        return n;
    };
    EXPECT_GT(textPixels(), 0);
    panel->ShowCaption = false;
    Pump();
    EXPECT_EQ(textPixels(), 0);
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

class PaintOrderTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        form = NewForm(100, 60);
        form->OnPaint = [this](TObject*) {
            log.push_back("Form:Paint");
            TCanvas* c = form->GetCanvas();
            c->GetBrush()->SetColor(clYellow);
            c->FillRect(form->GetClientRect());
        };
        a = Probe("A", RECT{10, 10, 40, 40}, clRed);
        b = Probe("B", RECT{30, 10, 60, 40}, clBlue);
        form->Invalidate();
        Pump();
        log.clear();
    }
    TProbe* Probe(const char* name, RECT r, TColor fill)
    {
        auto* p = new TProbe(form);
        p->SetName(name);
        p->SetBoundsRect(r);
        p->Fill = fill;
        p->log = &log;
        p->Parent = form;
        return p;
    }
    TForm* form = nullptr;
    TProbe *a = nullptr, *b = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PaintOrderTest, ParentFirstThenChildrenInZOrder)
{
    form->Invalidate();
    Pump();
    EXPECT_EQ(log, (Log{"Form:Paint", "A:Paint", "B:Paint"}));
    EXPECT_EQ(Pixel(form, 35, 20), clBlue);   // B is above A
    EXPECT_EQ(Pixel(form, 5, 5), clYellow);
    a->BringToFront();
    log.clear();
    Pump();
    EXPECT_EQ(Pixel(form, 35, 20), clRed);
    EXPECT_EQ(log.back(), "A:Paint");
}

TEST_F(PaintOrderTest, InvalidateWaitsForTheLoopAndCoalesces)
{
    a->Invalidate();
    a->Invalidate();
    b->Invalidate();
    EXPECT_TRUE(log.empty());
    Pump();
    // One paint of the form covering both; the opaque children are clipped out of the
    // form's own painting but the form still paints around them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:Paint"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B:Paint"), 1);
    EXPECT_LE(std::count(log.begin(), log.end(), "Form:Paint"), 1);
}

TEST_F(PaintOrderTest, RepaintPaintsBeforeReturningAndUpdatePaintsWhatIsPending)
{
    a->Fill = clLime;
    a->Repaint();
    // An opaque control paints itself and what lies above it, nothing else.
    EXPECT_EQ(log, (Log{"A:Paint", "B:Paint"}));
    EXPECT_EQ(Pixel(form, 15, 15), clLime);
    log.clear();
    b->Invalidate();
    EXPECT_TRUE(log.empty());
    b->Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "B:Paint"), 1);
    log.clear();
    Pump();
    EXPECT_TRUE(log.empty());   // nothing was left pending
}

TEST_F(PaintOrderTest, ATransparentControlHasTheParentsPictureUnderIt)
{
    // A paints only a frame; its middle shows what the form painted.
    a->FillAll = false;
    a->ControlStyle -= csOpaque;
    a->Fill = clRed;
    b->SetVisible(false);
    Pump();
    a->Invalidate();
    log.clear();
    Pump();
    EXPECT_EQ(log, (Log{"Form:Paint", "A:Paint"}));
    EXPECT_EQ(Pixel(form, 10, 10), clRed);
    EXPECT_EQ(Pixel(form, 25, 25), clYellow);
    // Opaque: the form's own painting is clipped out of the control's area (only the
    // erase with the form's brush reaches under it).
    a->ControlStyle += csOpaque;
    form->OnPaint = [this](TObject*) {
        log.push_back("Form:Paint");
        form->GetCanvas()->GetBrush()->SetColor(clAqua);
        form->GetCanvas()->FillRect(form->GetClientRect());
    };
    form->Invalidate();
    Pump();
    EXPECT_EQ(Pixel(form, 5, 5), clAqua);
    EXPECT_EQ(Pixel(form, 25, 25), ColorToRGB(clBtnFace));
}

TEST_F(PaintOrderTest, CanvasOutsidePaintDrawsOnTheParentClippedToTheControl)
{
    TCanvas* c = a->GetCanvas();
    c->GetBrush()->SetColor(clFuchsia);
    c->FillRect(RECT{-20, -20, 200, 200});
    static_cast<TControlCanvas*>(c)->FreeHandle();
    EXPECT_EQ(Pixel(form, 10, 10), clFuchsia);
    EXPECT_EQ(Pixel(form, 39, 39), clFuchsia);
    EXPECT_EQ(Pixel(form, 9, 10), clYellow);
    EXPECT_EQ(Pixel(form, 40, 39), clBlue);   // B, next to A, is left alone
    EXPECT_EQ(Pixel(form, 20, 40), clYellow);
}

// A windowed control painting on its own canvas; its background is erased with its
// brush when it is not opaque.
class TBox : public TCustomControl {
    VCL_CLASS(TBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    VCL_PUBLISH(Color);
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        GetCanvas()->GetBrush()->SetColor(clBlack);
        GetCanvas()->FillRect(RECT{0, 0, 4, 4});
    }
};
VCL_IMPLEMENT_CLASS(TBox);

TEST_F(PaintOrderTest, CustomControlErasesWithItsBrushAndPaintsOnItsCanvas)
{
    auto* box = new TBox(form);
    box->SetBounds(50, 45, 20, 10);
    box->Color = clGreen;
    box->Parent = form;
    Pump();
    EXPECT_EQ(box->paints, 1);
    EXPECT_EQ(Pixel(form, 50, 45), clBlack);
    EXPECT_EQ(Pixel(form, 60, 50), clGreen);
    box->Invalidate();
    box->Invalidate();
    Pump();
    EXPECT_EQ(box->paints, 2);
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

TEST_F(PaintTest, RecreatingAWindowKeepsItsChildrenWorking)
{
    TForm* f = NewForm(200, 100);
    auto* panel = new TPanel(f);
    panel->SetBounds(10, 10, 120, 60);
    panel->Parent = f;
    auto* inner = new TPanel(f);
    inner->SetBounds(10, 10, 40, 30);
    inner->Color = clRed;
    inner->BevelOuter = bvNone;
    inner->Parent = panel;
    auto* probe = new TProbe(f);
    probe->SetBounds(60, 10, 20, 20);
    probe->Fill = clBlue;
    probe->Parent = panel;
    Pump();
    HWND before = panel->GetHandle();
    panel->BorderStyle = bsSingle;   // a window style: the window is made again
    Pump();
    ASSERT_TRUE(panel->HandleAllocated());
    EXPECT_NE(GetWindowLong(panel->GetHandle(), GWL_EXSTYLE) & LONG(WS_EX_CLIENTEDGE), 0);
    EXPECT_EQ(::GetParent(inner->GetHandle()), panel->GetHandle());
    EXPECT_FALSE(IsWindow(before) && FindControl(before) == panel);
    // Both children still paint, inside the new border.
    POINT pi = inner->ClientToScreen(POINT{5, 5});
    POINT pp = probe->ClientToScreen(POINT{5, 5});
    POINT fi = f->ScreenToClient(pi), fp = f->ScreenToClient(pp);
    EXPECT_EQ(Pixel(f, fi.x, fi.y), clRed);
    EXPECT_EQ(Pixel(f, fp.x, fp.y), clBlue);
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

// A control whose paint raises, as a component does for a value it cannot show.
class TRaiser : public TGraphicControl {
    VCL_CLASS(TRaiser, TGraphicControl)
public:
    explicit TRaiser(TComponent* AOwner) : TGraphicControl(AOwner)
    {
        ControlStyle += csOpaque;
    }

protected:
    void Paint() override { throw Exception("cannot paint"); }
};
VCL_IMPLEMENT_CLASS(TRaiser);

TEST_F(PaintTest, APaintThatRaisesGivesItsDeviceContextBack)
{
    TForm* f = NewForm(100, 80);
    auto* r = new TRaiser(f);
    r->SetBounds(10, 10, 20, 20);
    int handled = 0;
    Application->OnException = [&](TObject*, const std::exception& e) {
        EXPECT_STREQ(e.what(), "cannot paint");
        ++handled;
    };
    r->Parent = f;
    Pump();   // through WM_PAINT: the application is told
    EXPECT_GE(handled, 1);
    const std::size_t objects = gdi::LiveObjectCount();
    EXPECT_THROW(r->Repaint(), Exception);   // straight to the caller
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    r->Invalidate();
    Pump();
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    Application->OnException = nullptr;
}

}  // namespace
}  // namespace vcltest
