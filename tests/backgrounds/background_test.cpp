// The form background: each look on a form (tiled bitmap, the three gradients, the
// normal background, steel) as reviewed pictures and pixel facts, the whole client
// painted again after a resize and a scroll, the paint event, a minimised form, the
// setters' invalidation, the filter beside other hooks (removed in both orders), a
// recreated form window, an MDI parent form, and loading from a form file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backgrounds/background.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/image/image.h"
#include "labels/titlebar.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

constexpr TColor C(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
// Surface pixels are 0x00RRGGBB.
std::uint32_t Px(TColor c)
{
    const auto v = std::uint32_t(ColorToRGB(c));
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// A 20 x 12 tile: a dark frame around a colour that changes with x and y, so a tile's
// corner and its cut show.
void Tile(TBitmap& b)
{
    b.SetSize(20, 12);
    std::vector<TColor> px;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            px.push_back(x == 0 || y == 0 ? C(40, 20, 90) : C(100 + x * 7, 120 + y * 10, 60));
    b.WriteColors(px);
}

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver = std::make_unique<user::HeadlessDriver>();
        ASSERT_TRUE(driver->Ok());
        form = NewForm();
    }
    void TearDown() override
    {
        DoneApplication();
        driver.reset();
        user::Shutdown();
    }
    TForm* NewForm(int w = 120, int h = 80)
    {
        auto* f = new TForm(Application);
        f->BorderStyle = bsNone;
        f->SetBounds(0, 0, w, h);
        f->Color = clSilver;
        f->Show();
        driver->Pump();
        return f;
    }
    TvBackground* NewBackground(TForm* f)
    {
        auto* bg = new TvBackground(f);
        bg->Attach();
        return bg;
    }
    gdi::Image Shot(HWND h) const { return gdi::Image::FromSurface(*user::WindowSurface(h)); }
    std::uint32_t At(TForm* f, int x, int y) { return Shot(f->Handle).At(x, y); }
    void ExpectGolden(HWND h, const std::string& name)
    {
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(Shot(h),
                                           std::string(VN_GOLDEN_DIR) + "/backgrounds/background-" +
                                               name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << why;
    }
    // Scribbles over the window as a stale picture would, without invalidating.
    void Scribble(HWND h)
    {
        HDC dc = GetDC(h);
        RECT r{0, 0, 4000, 4000};
        HBRUSH b = CreateSolidBrush(COLORREF(C(255, 255, 0)));
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(h, dc);
    }
    std::unique_ptr<user::HeadlessDriver> driver;
    TForm* form = nullptr;
};

TEST_F(BackgroundTest, StartValuesAndNothingWatchedUntilAttached)
{
    auto* bg = new TvBackground(form);
    EXPECT_EQ(bg->BackType, btBitmap);
    EXPECT_TRUE(bg->BitMap.get()->Empty);
    EXPECT_EQ(bg->FillType, gVert);
    EXPECT_EQ(bg->Color, TColor(0xFF00FF));
    EXPECT_EQ(bg->EndColor, TColor(0));
    EXPECT_EQ(bg->Bands, 255);
    EXPECT_FALSE(bg->Attached());
    EXPECT_EQ(bg->AttachedWindow(), nullptr);
    bg->BackType = btSteel;   // made in code: nothing is invalidated, nothing painted
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clSilver));
    bg->Attach();
    EXPECT_EQ(bg->AttachedWindow(), form->Handle);
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clWhite));
    EXPECT_EQ(At(form, 0, 0), Px(clSilver));

    TvBackground loose(nullptr);
    EXPECT_THROW(loose.Attach(), EComponentError);   // "NoForm"

    // In the designer the form keeps its normal look.
    TForm* designed = NewForm(40, 30);
    auto* inDesigner = new TvBackground(designed);
    inDesigner->SetDesigning(true);
    inDesigner->BackType = btSteel;
    inDesigner->Attach();
    EXPECT_EQ(inDesigner->AttachedWindow(), nullptr);
    driver->Pump();
    EXPECT_EQ(At(designed, 1, 1), Px(clSilver));
}

// One reviewed picture per look, with the facts that make it that look.
TEST_F(BackgroundTest, EachLookPaintsTheWholeClientArea)
{
    TvBackground* bg = NewBackground(form);
    bg->Color = C(200, 30, 30);
    bg->EndColor = C(20, 40, 220);
    bg->Bands = 7;
    TBitmap tile;
    Tile(tile);
    struct Case {
        const char* name;
        TvBackType type;
        gradType fill;
        bool bitmap;
    } cases[] = {
        {"bitmap", btBitmap, gVert, true},   {"horz", btBlend, gHorz, false},
        {"vert", btBlend, gVert, false},     {"center", btBlend, gCenter, false},
        {"normal", btNormal, gVert, false},  {"steel", btSteel, gVert, false},
        {"empty-bitmap", btBitmap, gVert, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap empty;
        bg->BitMap = c.bitmap ? &tile : &empty;
        bg->BackType = c.type;
        bg->FillType = c.fill;
        driver->Pump();
        const gdi::Image shot = Shot(form->Handle);
        switch (c.type) {
        case btBitmap:
            if (c.bitmap) {   // tiles from the corner, cut at the right and bottom
                EXPECT_EQ(shot.At(0, 0), Px(C(40, 20, 90)));
                EXPECT_EQ(shot.At(100, 72), Px(C(40, 20, 90)));
                EXPECT_EQ(shot.At(119, 79), Px(C(100 + 19 * 7, 120 + 7 * 10, 60)));
            } else {
                EXPECT_EQ(shot.At(60, 40), Px(clSilver));
            }
            break;
        case btBlend:
            if (c.fill == gHorz) {
                EXPECT_EQ(shot.At(0, 79), Px(C(200, 30, 30)));
                EXPECT_EQ(shot.At(119, 0), Px(C(20, 40, 220)));
            } else if (c.fill == gVert) {
                EXPECT_EQ(shot.At(119, 0), Px(C(200, 30, 30)));
                EXPECT_EQ(shot.At(0, 79), Px(C(20, 40, 220)));
            } else {
                EXPECT_EQ(shot.At(0, 40), Px(C(200, 30, 30)));
                EXPECT_EQ(shot.At(60, 40), Px(C(20, 40, 220)));
            }
            break;
        case btNormal:
            EXPECT_EQ(shot.At(60, 40), Px(clSilver));
            break;
        case btSteel:
            EXPECT_EQ(shot.At(1, 1), Px(clWhite));
            EXPECT_EQ(shot.At(2, 1), Px(clSilver));
            EXPECT_EQ(shot.At(119, 79), Px(clWhite));
            break;
        }
        if (std::string(c.name) != "empty-bitmap")
            ExpectGolden(form->Handle, c.name);
    }
}

TEST_F(BackgroundTest, ResizeAndScrollPaintTheWholeClientAgain)
{
    TvBackground* bg = NewBackground(form);
    bg->BackType = btBlend;
    bg->FillType = gCenter;
    bg->Bands = 9;
    bg->EndColor = clYellow;
    int resizes = 0;
    bg->OnResize = [&](TObject* s) {
        EXPECT_EQ(s, bg);
        ++resizes;
    };
    driver->Pump();
    form->SetBounds(0, 0, 160, 100);
    driver->Pump();
    EXPECT_EQ(resizes, 1);
    // The rings are laid out for the new size: the centre moved.
    EXPECT_EQ(At(form, 80, 50), Px(clYellow));
    EXPECT_EQ(At(form, 159, 50), Px(TColor(0xFF00FF)));
    ExpectGolden(form->Handle, "resized");

    // A stale picture is replaced everywhere after a scroll, and the lock is given back.
    Scribble(form->Handle);
    const LRESULT r = SendMessage(form->Handle, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(r, 0);
    driver->Pump();
    EXPECT_EQ(At(form, 0, 0), Px(TColor(0xFF00FF)));
    ExpectGolden(form->Handle, "scrolled");
    SendMessage(form->Handle, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(LockWindowUpdate(form->Handle));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_EQ(resizes, 1);

    // While another window holds the classic lock the handler locks only its own
    // window, and leaves the other lock alone.
    TForm* other = NewForm(40, 40);
    ASSERT_TRUE(LockWindowUpdate(other->Handle));
    Scribble(form->Handle);
    SendMessage(form->Handle, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_FALSE(LockWindowUpdate(form->Handle));   // still the other one's
    driver->Pump();
    EXPECT_EQ(At(form, 0, 0), Px(TColor(0xFF00FF)));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
}

TEST_F(BackgroundTest, PaintEventAfterEveryPaintButNotWhileMinimised)
{
    TvBackground* bg = NewBackground(form);
    int paints = 0;
    bg->OnPaint = [&](TCanvas* canvas, TObject* s) {
        EXPECT_EQ(s, bg);
        ++paints;
        canvas->Brush->Color = clRed;
        canvas->FillRect(TRect{10, 10, 20, 20});
    };
    for (TvBackType t : {btNormal, btBitmap, btSteel, btBlend}) {
        SCOPED_TRACE(int(t));
        paints = 0;
        bg->BackType = t;
        driver->Pump();
        EXPECT_EQ(paints, 1);
        EXPECT_EQ(At(form, 15, 15), Px(clRed));   // drawn on top of the background
        EXPECT_NE(At(form, 25, 25), Px(clRed));
    }
    form->WindowState = wsMinimized;
    driver->Pump();
    ASSERT_TRUE(IsIconic(form->Handle));
    paints = 0;
    // Minimised: the form's own erase (its brush), no paint event.
    TBitmap bmp;
    bmp.SetSize(8, 8);
    bmp.Canvas->Brush->Color = clBlack;
    bmp.Canvas->FillRect(TRect{0, 0, 8, 8});
    EXPECT_EQ(SendMessage(form->Handle, WM_ERASEBKGND, WPARAM(bmp.Canvas->Handle.get()), 0), 1);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(bmp.Canvas->Pixels[3][3], TColor(clSilver));
}

TEST_F(BackgroundTest, SettersInvalidateUnlessTheValueIsTheSame)
{
    TvBackground* bg = NewBackground(form);
    bg->BackType = btBlend;
    driver->Pump();
    auto pending = [&] {
        RECT r{};
        const bool any = GetUpdateRect(form->Handle, &r, FALSE);
        driver->Pump();
        return any;
    };
    TBitmap tile;
    Tile(tile);
    struct Case {
        const char* name;
        std::function<void()> set;
        bool invalidates;
    } cases[] = {
        {"same BackType", [&] { bg->BackType = btBlend; }, false},
        {"BackType", [&] { bg->BackType = btSteel; }, true},
        {"same Color", [&] { bg->Color = TColor(0xFF00FF); }, false},
        {"Color", [&] { bg->Color = clBlue; }, true},
        {"same EndColor", [&] { bg->EndColor = TColor(0); }, false},
        {"EndColor", [&] { bg->EndColor = clWhite; }, true},
        {"same Bands", [&] { bg->Bands = 255; }, false},
        {"Bands", [&] { bg->Bands = 3; }, true},
        {"same FillType", [&] { bg->FillType = gVert; }, true},
        {"BitMap", [&] { bg->BitMap = &tile; }, true},
        {"BitMap itself", [&] { bg->BitMap = bg->BitMap.get(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(pending(), c.invalidates);
    }
    EXPECT_EQ(bg->Steps().R0, 0);   // clBlue
    EXPECT_EQ(bg->Steps().B0, 255);
    EXPECT_EQ(bg->Steps().DR, 255);
}

TEST_F(BackgroundTest, ZeroBandsAndTinyFormsPaintWithoutDividing)
{
    for (gradType fill : {gHorz, gVert, gCenter}) {
        SCOPED_TRACE(int(fill));
        TForm* f = NewForm(1, 1);
        TvBackground* bg = NewBackground(f);
        bg->BackType = btBlend;
        bg->FillType = fill;
        bg->Bands = 0;
        bg->Color = clLime;
        driver->Pump();
        EXPECT_EQ(At(f, 0, 0), Px(clLime));
        f->SetBounds(0, 0, 30, 1);
        driver->Pump();
        EXPECT_EQ(At(f, 29, 0), Px(clLime));
        bg->Bands = -1;   // paints nothing: the picture there stays
        Scribble(f->Handle);
        InvalidateRect(f->Handle, nullptr, TRUE);
        driver->Pump();
        EXPECT_EQ(At(f, 0, 0), Px(C(255, 255, 0)));
        f->Free();
    }
}

// The background and the title bar both watch the form; either can go first, and the
// one left keeps working. Two backgrounds: the newest paints, the older takes over.
TEST_F(BackgroundTest, OtherHooksOnTheFormGoInEitherOrder)
{
    for (bool backgroundFirst : {true, false}) {
        SCOPED_TRACE(backgroundFirst);
        TForm* f = NewForm(200, 120);
        f->BorderStyle = bsSingle;
        driver->Pump();
        auto* bg = NewBackground(f);
        bg->BackType = btSteel;
        auto* tb = new TvTitleBar(f);
        tb->SetTitleBar(false);
        driver->Pump();
        const HWND h = f->Handle;
        POINT p = f->ClientToScreen(POINT{50, 50});
        const LPARAM at = MAKELPARAM(p.x, p.y);
        EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, at), HTCAPTION);
        RECT c{};
        GetClientRect(h, &c);
        POINT o = f->ClientToScreen(POINT{0, 0});
        RECT w{};
        GetWindowRect(h, &w);
        const int cx = o.x - w.left, cy = o.y - w.top;   // client origin in the surface
        auto steel = [&] { return Shot(h).At(cx + 1, cy + 1) == Px(clWhite); };
        EXPECT_TRUE(steel());
        if (backgroundFirst) {
            bg->Free();
            driver->Pump();
            EXPECT_FALSE(steel());
            EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, at), HTCAPTION);
            tb->Free();
        } else {
            tb->Free();
            EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, at), HTCLIENT);
            Scribble(h);
            InvalidateRect(h, nullptr, TRUE);
            driver->Pump();
            EXPECT_TRUE(steel());
            bg->Free();
        }
        driver->Pump();
        EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, at), HTCLIENT);
        EXPECT_EQ(Shot(h).At(cx + 1, cy + 1), Px(clSilver));
        f->Free();
    }

    auto* older = NewBackground(form);
    older->BackType = btSteel;
    auto* newer = NewBackground(form);
    newer->BackType = btBlend;
    newer->Color = clRed;
    newer->EndColor = clRed;
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clRed));
    newer->Free();
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clWhite));
    older->Free();
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clSilver));
}

TEST_F(BackgroundTest, TheRecreatedWindowIsWatchedAgain)
{
    TvBackground* bg = NewBackground(form);
    bg->BackType = btSteel;
    driver->Pump();
    const HWND before = form->Handle;
    form->RecreateWnd();
    const HWND after = form->Handle;
    ASSERT_NE(before, after);
    driver->Pump();
    EXPECT_EQ(bg->AttachedWindow(), after);
    EXPECT_EQ(At(form, 1, 1), Px(clWhite));
    // Again through a property that recreates the window; the setters reach it too.
    form->BorderIcons = TBorderIcons{biSystemMenu};
    driver->Pump();
    EXPECT_EQ(bg->AttachedWindow(), form->Handle);
    bg->BackType = btNormal;
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clSilver));
    // A background freed while its re-watch is pending leaves nothing behind.
    form->RecreateWnd();
    bg->Free();
    driver->Pump();
    EXPECT_EQ(At(form, 1, 1), Px(clSilver));
}

TEST_F(BackgroundTest, OnAnMDIParentTheClientWindowIsPainted)
{
    TForm* f = NewForm(200, 140);
    auto* bar = new TPanel(f);
    bar->Parent = f;
    bar->Align = alTop;
    bar->Height = 30;
    f->FormStyle = fsMDIForm;
    driver->Pump();
    ASSERT_NE(f->ClientHandle, nullptr);
    TvBackground* bg = NewBackground(f);
    bg->BackType = btBlend;
    bg->FillType = gHorz;
    bg->Color = clNavy;
    bg->EndColor = clAqua;
    bg->Bands = 5;
    driver->Pump();
    EXPECT_EQ(bg->AttachedWindow(), f->ClientHandle);
    ExpectGolden(f->Handle, "mdi");
    // The client window is recreated with the form, and watched again.
    const HWND oldClient = f->ClientHandle;
    f->RecreateWnd();
    driver->Pump();
    EXPECT_NE(f->ClientHandle, oldClient);
    EXPECT_EQ(bg->AttachedWindow(), f->ClientHandle);
    ExpectGolden(f->Handle, "mdi");
}

TEST_F(BackgroundTest, ReadFromAFormFileItWatchesTheForm)
{
    const char* text = R"(object F: TForm
  BorderStyle = bsNone
  Color = clSilver
  Width = 80
  Height = 50
  object Back1: TvBackground
    BackType = btSteel
  end
end
)";
    auto* f = new TForm(Application);
    ReadRootFromText(text, f);
    f->Show();
    driver->Pump();
    auto* bg = dynamic_cast<TvBackground*>(f->FindComponent("Back1"));
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->Attached());
    EXPECT_EQ(bg->AttachedWindow(), f->Handle);
    EXPECT_EQ(At(f, 1, 1), Px(clWhite));

    // A background that is the root of its file has no form: it reads and stays apart.
    std::unique_ptr<TComponent> alone(ReadComponentFromText("object B: TvBackground\n  BackType = btBlend\nend\n"));
    EXPECT_FALSE(static_cast<TvBackground*>(alone.get())->Attached());
}

}  // namespace
