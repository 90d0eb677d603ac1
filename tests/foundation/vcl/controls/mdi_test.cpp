// The MDI client window of an fsMDIForm form: made with the form's window, below its
// other children over the area the aligned controls leave, erased with the workspace
// colour, following the form's size, gone with fsNormal, made again on recreation and
// when the style is read from a form file. MDI child forms are refused.
#include <string>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/formreader.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;
using vcltest::ControlsTest;

namespace {

class MDITest : public ControlsTest {
protected:
    RECT ClientRectIn(TForm* f)
    {
        RECT r{};
        GetWindowRect(f->ClientHandle, &r);
        POINT o = f->ClientToScreen(POINT{0, 0});
        OffsetRect(&r, -o.x, -o.y);
        return r;
    }
};

TEST_F(MDITest, TheClientWindowFillsWhatTheAlignedControlsLeave)
{
    TForm* f = NewForm(200, 150);
    EXPECT_EQ(f->ClientHandle, nullptr);
    auto* top = new TPanel(f);
    top->Parent = f;
    top->Align = alTop;
    top->Height = 30;
    auto* free = new TPanel(f);   // not aligned: stays above the client window
    free->Parent = f;
    free->SetBounds(150, 100, 40, 40);
    f->FormStyle = fsMDIForm;
    Pump();
    const HWND client = f->ClientHandle;
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(GetParent(client), f->Handle);
    char cls[32] = {};
    GetClassName(client, cls, sizeof cls);
    EXPECT_EQ(std::string(cls), "MDICLIENT");
    EXPECT_EQ(GetWindow(f->Handle, GW_CHILD) != client, true);   // not the topmost child
    EXPECT_EQ(GetWindow(client, GW_HWNDNEXT), nullptr);            // the bottom one
    RECT r = ClientRectIn(f);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(Pixel(f, 100, 90), TColor(ColorToRGB(clAppWorkSpace)));
    EXPECT_EQ(Pixel(f, 170, 120), TColor(ColorToRGB(clBtnFace)));   // the free panel over it

    f->SetClientWidth(260);
    f->SetClientHeight(180);
    Pump();
    r = ClientRectIn(f);
    EXPECT_EQ(r.right, 260);
    EXPECT_EQ(r.bottom, 180);

    f->FormStyle = fsNormal;
    Pump();
    EXPECT_EQ(f->ClientHandle, nullptr);
    EXPECT_FALSE(IsWindow(client));
    EXPECT_EQ(Pixel(f, 100, 90), TColor(ColorToRGB(clBtnFace)));
}

TEST_F(MDITest, RecreatedAndReadFromAFileAndChildFormsRefused)
{
    TForm* f = NewForm();
    f->FormStyle = fsMDIForm;
    const HWND before = f->ClientHandle;
    f->RecreateWnd();
    EXPECT_NE(f->ClientHandle, nullptr);
    EXPECT_NE(f->ClientHandle, before);
    EXPECT_THROW(f->FormStyle = fsMDIChild, EInvalidOperation);
    EXPECT_EQ(f->FormStyle, fsMDIForm);

    auto* g = new TForm(Application);
    ReadRootFromText("object G: TForm\n  FormStyle = fsMDIForm\nend\n", g);
    EXPECT_EQ(g->ClientHandle, nullptr);   // no window yet
    g->Show();
    Pump();
    EXPECT_NE(g->ClientHandle, nullptr);
    auto* h = new TForm(Application);
    EXPECT_THROW(ReadRootFromText("object H: TForm\n  FormStyle = fsMDIChild\nend\n", h), EReadError);
}

}  // namespace
