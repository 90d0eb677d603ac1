// The scroll box: bars that follow its children (a growing image brings them), scrolling
// by keys, wheel and bar codes that moves the children, positions kept from form files,
// and its picture.
#include <memory>
#include <string>

#include "foundation/vcl/controls/images.h"
#include "foundation/vcl/controls/scrollbox.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/vcl/core/formwriter.h"
#include "testing/image_testing.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

class ScrollBoxTest : public ControlsTest {
protected:
    static std::unique_ptr<TBitmap> Checks(int W, int H)
    {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(W, H);
        for (int y = 0; y < H; y += 20)
            for (int x = 0; x < W; x += 20) {
                b->Canvas->Brush->Color = ((x + y) / 20) % 2 ? clNavy : clYellow;
                b->Canvas->FillRect(TRect{x, y, x + 20, y + 20});
            }
        return b;
    }
    // A 104 x 84 box (100 x 80 inside its frame) at (10, 10) holding an image at (4, 6).
    TScrollBox* NewBox(TForm* f, TImage*& img)
    {
        auto* box = new TScrollBox(f);
        box->Parent = f;
        box->SetBounds(10, 10, 104, 84);
        box->TabStop = true;
        img = new TImage(f);
        img->Parent = box;
        img->SetBounds(4, 6, 40, 30);
        img->AutoSize = true;
        Pump();
        return box;
    }
    static bool HasBar(TWinControl* c, DWORD style) { return GetWindowLong(c->Handle, GWL_STYLE) & LONG(style); }
};

TEST_F(ScrollBoxTest, GrowingChildBringsBarsAndShrinkingTakesThemAway)
{
    TForm* f = NewForm(200, 150);
    TImage* img = nullptr;
    TScrollBox* box = NewBox(f, img);
    EXPECT_EQ(box->ClientRect.get().right, 100);
    EXPECT_FALSE(HasBar(box, WS_VSCROLL));
    EXPECT_FALSE(HasBar(box, WS_HSCROLL));

    // Taller only: the vertical bar, and it takes width, not height.
    img->Picture->SetBitmap(Checks(60, 200).get());
    Pump();
    EXPECT_TRUE(HasBar(box, WS_VSCROLL));
    EXPECT_FALSE(HasBar(box, WS_HSCROLL));
    EXPECT_EQ(box->VertScrollBar->Range, 206);
    EXPECT_EQ(box->ClientRect.get().right, 100 - GetSystemMetrics(SM_CXVSCROLL));

    // Wider than what the vertical bar leaves: both.
    img->Picture->SetBitmap(Checks(90, 200).get());
    Pump();
    EXPECT_TRUE(HasBar(box, WS_HSCROLL));
    EXPECT_EQ(box->HorzScrollBar->Range, 94);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(box->Handle, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 205);
    EXPECT_EQ(int(si.nPage), box->ClientRect.get().bottom);

    // Scrolled to the bottom, then the child shrinks: the bars go and it comes back.
    box->VertScrollBar->Position = 1000;
    EXPECT_EQ(box->VertScrollBar->Position, 206 - box->ClientRect.get().bottom);
    EXPECT_EQ(img->Top, 6 - box->VertScrollBar->Position);
    img->Picture->SetBitmap(Checks(20, 20).get());
    Pump();
    EXPECT_FALSE(HasBar(box, WS_VSCROLL));
    EXPECT_FALSE(HasBar(box, WS_HSCROLL));
    EXPECT_EQ(box->VertScrollBar->Position, 0);
    EXPECT_EQ(img->Top, 6);
    EXPECT_EQ(img->Left, 4);

    // Without AutoScroll the bar's own range counts; a hidden bar never shows.
    box->AutoScroll = false;
    box->VertScrollBar->Range = 500;
    box->HorzScrollBar->Range = 500;
    box->HorzScrollBar->Visible = false;
    EXPECT_TRUE(HasBar(box, WS_VSCROLL));
    EXPECT_FALSE(HasBar(box, WS_HSCROLL));
    f->Free();
}

TEST_F(ScrollBoxTest, KeysWheelAndBarCodesMoveTheChildren)
{
    TForm* f = NewForm(200, 150);
    TImage* img = nullptr;
    TScrollBox* box = NewBox(f, img);
    img->Picture->SetBitmap(Checks(300, 400).get());
    Pump();
    box->SetFocus();
    Pump();
    ASSERT_TRUE(box->Focused());
    const int cw = box->ClientRect.get().right, ch = box->ClientRect.get().bottom;
    const int lastX = 304 - cw, lastY = 406 - ch;
    struct Step {
        const char* name;
        UINT vk;
        UINT mods;
        int x, y;   // positions after the key
    } steps[] = {
        {"down", VK_DOWN, 0, 0, 8},         {"down", VK_DOWN, 0, 0, 16},
        {"up", VK_UP, 0, 0, 8},             {"page down", VK_NEXT, 0, 0, 8 + ch},
        {"page up", VK_PRIOR, 0, 0, 8},     {"up", VK_UP, 0, 0, 0},
        {"up at top", VK_UP, 0, 0, 0},
        {"end", VK_END, 0, 0, lastY},       {"down at end", VK_DOWN, 0, 0, lastY},
        {"right", VK_RIGHT, 0, 8, lastY},   {"ctrl end", VK_END, user::ModCtrl, lastX, lastY},
        {"left", VK_LEFT, 0, lastX - 8, lastY}, {"ctrl home", VK_HOME, user::ModCtrl, 0, lastY},
        {"home", VK_HOME, 0, 0, 0},
    };
    for (const Step& s : steps) {
        driver->PressKey(s.vk, s.mods);
        Pump();
        EXPECT_EQ(box->HorzScrollBar->Position, s.x) << s.name;
        EXPECT_EQ(box->VertScrollBar->Position, s.y) << s.name;
        EXPECT_EQ(img->Left, 4 - s.x) << s.name;
        EXPECT_EQ(img->Top, 6 - s.y) << s.name;
        EXPECT_EQ(GetScrollPos(box->Handle, SB_VERT), s.y) << s.name;
    }
    // The wheel: three increments a notch.
    MoveTo(box, 50, 40);
    driver->Wheel(-1);
    Pump();
    EXPECT_EQ(box->VertScrollBar->Position, 24);
    EXPECT_EQ(img->Top, 6 - 24);   // over the image: still the box's wheel
    // A handler that takes the wheel keeps it from scrolling.
    int downs = 0;
    box->OnMouseWheelDown = [&](TObject*, TShiftState, POINT, bool& Handled) { Handled = ++downs > 0; };
    driver->Wheel(-1);
    Pump();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(box->VertScrollBar->Position, 24);
    // The real bar: its down arrow, then its thumb dragged past the end.
    RECT wr;
    GetWindowRect(box->Handle, &wr);
    const int barX = wr.right - 2 - 8;   // inside the sunken frame
    driver->MoveTo(barX, wr.bottom - 2 - GetSystemMetrics(SM_CYHSCROLL) - 6);
    driver->Press();
    Pump();
    driver->Release();
    Pump();
    EXPECT_EQ(box->VertScrollBar->Position, 32);
    EXPECT_EQ(img->Top, 6 - 32);
    driver->MoveTo(barX, wr.top + 2 + 16 + 4);   // on the thumb, near the top still
    driver->Press();
    Pump();
    driver->MoveTo(barX, wr.bottom + 200);
    Pump();
    EXPECT_EQ(box->VertScrollBar->Position, lastY);   // follows while dragging
    driver->Release();
    Pump();
    EXPECT_EQ(box->VertScrollBar->Position, lastY);
    // The bar's codes, as its arrows and page areas send them.
    box->Perform(WM_VSCROLL, SB_TOP, 0);
    box->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(box->VertScrollBar->Position, 8);
    box->Perform(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(box->HorzScrollBar->Position, cw);
    box->Perform(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(img->Top, 6 - lastY);
    // ScrollInView brings a child back whole.
    box->ScrollInView(img);
    EXPECT_EQ(img->Top, 0);
    EXPECT_EQ(img->Left, 0);
    f->Free();
}

TEST_F(ScrollBoxTest, PositionsFromAFormFileAreTheScrolledOnes)
{
    const std::string text =
        "object F: TForm\n"
        "  Left = 0\n  Top = 0\n  Width = 240\n  Height = 180\n"
        "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
        "  Font.Name = 'MS Sans Serif'\n  Font.Style = []\n  PixelsPerInch = 96\n"
        "  ShowHint = False\n  Visible = True\n"
        "  object Box: TScrollBox\n"
        "    Left = 0\n    Top = 0\n    Width = 104\n    Height = 84\n"
        "    HorzScrollBar.Increment = 5\n"
        "    TabOrder = 0\n"
        "    VertScrollBar.Position = 126\n"
        "    object Inner: TPanel\n"
        "      Left = 4\n      Top = -120\n      Width = 60\n      Height = 200\n"
        "      TabOrder = 0\n"
        "    end\n"
        "  end\n"
        "end\n";
    auto* f = dynamic_cast<TForm*>(ReadComponentFromText(text, Application));
    ASSERT_TRUE(f);
    EXPECT_EQ(WriteComponentToText(f), text);   // right after reading: as read
    f->Show();
    Pump();
    auto* box = dynamic_cast<TScrollBox*>(f->FindComponent("Box"));
    ASSERT_TRUE(box);
    TControl* inner = box->Controls[0];
    // Scrolled to the bottom: 206 high in 80.
    EXPECT_EQ(inner->Top, -120);
    EXPECT_EQ(box->VertScrollBar->Position, 126);
    EXPECT_EQ(box->VertScrollBar->Range, 206);
    box->VertScrollBar->Position = 0;
    EXPECT_EQ(inner->Top, 6);
    box->VertScrollBar->Position = 126;
    // Range follows the children and is not written; the rest is, as read.
    EXPECT_EQ(WriteComponentToText(f), text);
    f->Free();
}

TEST_F(ScrollBoxTest, LooksAsReviewed)
{
    TForm* f = NewForm(130, 110);
    TImage* img = nullptr;
    TScrollBox* box = NewBox(f, img);
    img->Picture->SetBitmap(Checks(160, 160).get());
    box->VertScrollBar->Position = 10;
    box->HorzScrollBar->Position = 20;
    Pump();
    gdi::Surface* s = RenderForm(f);
    ASSERT_TRUE(s);
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(*s, std::string(VN_GOLDEN_DIR) + "/foundation/vcl/scrollbox.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
    f->Free();
}

}  // namespace
}  // namespace vcltest
