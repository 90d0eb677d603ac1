// The light-weight colour buttons: their looks over a patterned parent against reviewed
// sheets, the parent's pixels showing through ORed with the glass grey, the mouse table
// row by row (no focus, no keys), the enter and leave events on crossings only, and
// the picture's place with margins up to the largest unsigned value.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "buttons/nwbtn.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/winapi/gdi/icon.h"
#include "tests/buttons/button_test_util.h"

using namespace vcl;
using buttontest::ButtonTest;

namespace {

// The parent's picture: 4 x 4 squares in two blues, with a dark diagonal every 7 pixels,
// so both the OR tint and any shift of it show.
TColor PatternAt(int x, int y)
{
    if ((x + y) % 7 == 0)
        return TColor(0x404040);
    return ((x / 4 + y / 4) % 2) ? TColor(0xE0A060) : TColor(0xA06020);
}

void FillPattern(TCanvas* c, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c->Pixels[x][y] = PatternAt(x, y);
}

// A windowed parent that paints the pattern, for the buttons to sit on.
class TPatternPanel : public TCustomControl {
    VCL_CLASS(TPatternPanel, TCustomControl)
public:
    explicit TPatternPanel(TComponent* AOwner) : TCustomControl(AOwner)
    {
        ControlStyle = TControlStyle{csAcceptsControls, csOpaque};
    }

protected:
    void Paint() override
    {
        TBitmap b;
        b.SetSize(Width, Height);
        FillPattern(b.Canvas, Width, Height);
        Canvas->Draw(0, 0, &b);
    }
};

// A strip of n images of 12 x 12 on olive: image k has a 6 x 6 square of colour k at
// (3, 3), black for image 0.
void MakeStrip(TBitmap& b, int n, TColor back = clOlive)
{
    const TColor colours[] = {clBlack, clRed, clBlue, clLime};
    b.SetSize(12 * n, 12);
    b.Canvas->Brush->Color = back;
    b.Canvas->FillRect(TRect{0, 0, 12 * n, 12});
    for (int k = 0; k < n; ++k) {
        b.Canvas->Brush->Color = colours[k];
        b.Canvas->FillRect(TRect{12 * k + 3, 3, 12 * k + 9, 9});
    }
}

// A 32 x 32 icon: a ring of colour c, transparent elsewhere.
std::unique_ptr<TIcon> RingIcon(std::uint32_t rgb)
{
    std::vector<BYTE> andBits(32 * 4, 0);
    std::vector<std::uint32_t> xorBits(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = 2 * x - 31, dy = 2 * y - 31, d = dx * dx + dy * dy;
            if (d <= 26 * 26 && d >= 12 * 12)
                xorBits[std::size_t(y * 32 + x)] = rgb;
            else
                andBits[std::size_t(y * 4 + x / 8)] |= BYTE(0x80 >> (x % 8));
        }
    auto icon = std::make_unique<TIcon>();
    icon->Handle = CreateIcon(nullptr, 32, 32, 1, 32, andBits.data(),
                              reinterpret_cast<const BYTE*>(xorBits.data()));
    return icon;
}

class NWBtnTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        panel = new TPatternPanel(form);
        panel->Parent = form;
        panel->SetBounds(10, 10, 280, 200);
        btn = Add<TvNWColorBtn>(20, 20, 89, 33, "&Glass");
        Pump();
    }
    template <class B>
    B* Add(int x, int y, int w, int h, const char* caption)
    {
        auto* b = new B(form);
        b->Parent = panel;
        b->SetBounds(x, y, w, h);
        b->Caption = std::string(caption);
        b->OnClick = [this](TObject*) { log += "C"; };
        return b;
    }
    // The control painted over the pattern, as its parent would have it under it.
    static std::unique_ptr<TBitmap> Render(TControl* c)
    {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(c->Width, c->Height);
        FillPattern(bmp->Canvas, c->Width, c->Height);
        c->Perform(WM_PAINT, WPARAM(bmp->Canvas->Handle.get()), 0);
        return bmp;
    }
    // What the form shows at a point of the panel.
    TColor Shown(int x, int y)
    {
        HDC dc = GetDC(panel->Handle);
        const TColor c = TColor(GetPixel(dc, x, y));
        ReleaseDC(panel->Handle, dc);
        return c;
    }
    static void Compare(TBitmap& sheet, const std::string& name)
    {
        std::string why;
        EXPECT_TRUE(gdi::CompareWithGolden(*gdi::BitmapSurface(sheet.Handle),
                                           std::string(VN_GOLDEN_DIR) + "/buttons/" + name + ".png",
                                           VN_TEST_OUT_DIR, &why))
            << name << ": " << why;
    }
    // Sheet cells are the button's size plus 6 pixels of white.
    static std::unique_ptr<TBitmap> Sheet(int cols, int rows, int cw, int ch)
    {
        auto s = std::make_unique<TBitmap>();
        s->SetSize(cols * cw, rows * ch);
        s->Canvas->Brush->Color = clWhite;
        s->Canvas->FillRect(TRect{0, 0, s->Width, s->Height});
        return s;
    }
    void Away() { MoveTo(panel, 270, 190); }

    TPatternPanel* panel = nullptr;
    TvNWColorBtn* btn = nullptr;
    std::string log;
};

// The parent's pattern shows through, every pixel ORed with the glass grey; an opaque
// button fills its face; Transparent takes csOpaque away and gives it back.
TEST_F(NWBtnTest, TransparentFaceIsTheParentOredWithTheGlass)
{
    btn->Caption = std::string();
    btn->Color = TColor(0x00FFFF);
    EXPECT_TRUE(btn->ControlStyle == (TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque}));
    btn->Transparent = true;
    EXPECT_FALSE(btn->ControlStyle.Contains(csOpaque));
    for (int g : {0, 0x40, 0x9C, 0xFF}) {
        SCOPED_TRACE(g);
        btn->GlassValue = g;
        Pump();
        int wrong = 0;
        // Inside the bevel (2 pixels on each side).
        for (int y = 2; y < 31; ++y)
            for (int x = 2; x < 87; ++x) {
                const TColor want = ColorToRGB(PatternAt(20 + x, 20 + y)) | RGB(g, g, g);
                wrong += ColorToRGB(Shown(20 + x, 20 + y)) != want;
            }
        EXPECT_EQ(wrong, 0);
        // Outside the button the parent is untouched.
        EXPECT_EQ(ColorToRGB(Shown(19, 30)), ColorToRGB(PatternAt(19, 30)));
    }
    // Out of range values are kept within 0..255.
    btn->GlassValue = 300;
    EXPECT_EQ(btn->GlassValue.get(), 255);
    btn->GlassValue = -4;
    EXPECT_EQ(btn->GlassValue.get(), 0);
    btn->Transparent = false;
    EXPECT_TRUE(btn->ControlStyle.Contains(csOpaque));
    btn->GlassValue = 0x80;   // no effect on an opaque face
    Pump();
    EXPECT_EQ(ColorToRGB(Shown(20 + 40, 20 + 15)), TColor(0x00FFFF));
}

// Glass values over the pattern, opaque, then the states; Frame and Movement off.
TEST_F(NWBtnTest, ColourButtonLooksMatchTheSheet)
{
    auto sheet = Sheet(5, 3, 95, 39);
    auto put = [&](int col, int row) { sheet->Canvas->Draw(col * 95 + 3, row * 39 + 3, Render(btn).get()); };
    btn->Color = TColor(0xC0FFFF);
    Away();
    btn->Transparent = true;
    const int glass[] = {0, 0x30, 0x80, 0xFF};
    for (int i = 0; i < 4; ++i) {
        btn->GlassValue = glass[i];
        put(i, 0);
    }
    btn->Transparent = false;
    put(4, 0);   // opaque: the face colour

    // Transparent, glass 0x30: up, flat, flat hovered, pressed, disabled.
    btn->Transparent = true;
    btn->GlassValue = 0x30;
    put(0, 1);
    btn->Flat = true;
    put(1, 1);
    MoveTo(btn, 40, 15);
    ASSERT_TRUE(btn->IsHovering());
    put(2, 1);
    btn->Flat = false;
    Press();
    ASSERT_TRUE(btn->IsPressed());
    put(3, 1);
    Release();
    Away();
    btn->Enabled = false;
    put(4, 1);
    btn->Enabled = true;

    // Frame off: up and pressed; Movement off pressed; a two-line left caption; a
    // flat button in the designer shows its bevel.
    btn->Frame = false;
    put(0, 2);
    MoveTo(btn, 40, 15);
    Press();
    put(1, 2);
    btn->Frame = true;
    btn->Movement = false;
    put(2, 2);
    Release();
    btn->Movement = true;
    Away();
    btn->Caption = std::string("Two\nlines");
    btn->MultipleLines = true;
    btn->Alignment = taLeftJustify;
    btn->HorzAlign = vbha_Top;
    put(3, 2);
    btn->Caption = std::string("Design");
    btn->MultipleLines = false;
    btn->Alignment = taCenter;
    btn->HorzAlign = vbha_Center;
    btn->Flat = true;
    btn->SetDesigning(true);
    put(4, 2);
    btn->SetDesigning(false);
    Compare(*sheet, "nwbtn-colour");
}

// Left and right with 1 to 4 images; pressed left and right, pressed with Movement
// off, disabled (embossed on an opaque and on a transparent face, and the strip's own
// image), a margin of 12.
TEST_F(NWBtnTest, GlyphButtonLooksMatchTheSheet)
{
    auto* g = Add<TvNWBitColBtn>(20, 80, 89, 33, "Glyph");
    g->Color = TColor(0xE0F0FF);
    g->Transparent = true;
    g->GlassValue = 0x40;
    g->TransparentColor = clOlive;
    Away();
    auto sheet = Sheet(4, 4, 95, 39);
    auto put = [&](int col, int row) { sheet->Canvas->Draw(col * 95 + 3, row * 39 + 3, Render(g).get()); };
    TBitmap strip;
    for (int side = 0; side < 2; ++side)
        for (int n = 1; n <= 4; ++n) {
            MakeStrip(strip, n);
            g->Glyph = &strip;
            g->NumGlyphs = n;
            g->BitmapWhere = side ? v_BWRight : v_BWLeft;
            put(n - 1, side);
        }
    MakeStrip(strip, 3);
    g->Glyph = &strip;
    g->NumGlyphs = 3;
    g->BitmapWhere = v_BWLeft;
    MoveTo(g, 40, 15);
    Press();
    put(0, 2);
    g->BitmapWhere = v_BWRight;
    put(1, 2);
    g->Movement = false;
    put(2, 2);
    Release();
    g->Movement = true;
    Away();
    g->Enabled = false;
    put(3, 2);   // the strip's own disabled image
    MakeStrip(strip, 1);
    g->Glyph = &strip;
    g->NumGlyphs = 1;
    g->BitmapWhere = v_BWLeft;
    put(0, 3);   // embossed, on the face colour over the glass
    g->Transparent = false;
    put(1, 3);   // embossed on an opaque face
    g->Enabled = true;
    g->GlyphMargin = 12;
    put(2, 3);
    g->BitmapWhere = v_BWRight;
    put(3, 3);
    Compare(*sheet, "nwbtn-glyph");
}

// One icon for every state, three icons up, pressed and disabled, on the right, with
// Movement off, and opaque.
TEST_F(NWBtnTest, IconButtonLooksMatchTheSheet)
{
    auto* ic = Add<TvNWIconColBtn>(20, 80, 140, 44, "Icon");
    ic->Transparent = true;
    ic->GlassValue = 0x60;
    auto blue = RingIcon(0x0000C0), red = RingIcon(0xC00000), grey = RingIcon(0x909090);
    ic->GlyphEnabled = blue.get();
    EXPECT_FALSE(ic->GlyphDown.get()->Empty.get());
    EXPECT_FALSE(ic->GlyphDisabled.get()->Empty.get());
    Away();
    auto sheet = Sheet(3, 2, 146, 50);
    auto put = [&](int col, int row) { sheet->Canvas->Draw(col * 146 + 3, row * 50 + 3, Render(ic).get()); };
    put(0, 0);
    ic->GlyphDown = red.get();   // replaces the copy the set was completed with
    ic->GlyphDisabled = grey.get();
    MoveTo(ic, 70, 20);
    Press();
    put(1, 0);
    ic->IconWhere = v_BWRight;
    ic->Movement = false;
    put(2, 0);
    Release();
    ic->Movement = true;
    Away();
    ic->Enabled = false;
    put(0, 1);
    ic->Enabled = true;
    ic->GlyphMargin = 0;
    put(1, 1);
    ic->Transparent = false;
    ic->Color = TColor(0xF0F0E0);
    ic->GlyphMargin = 5;
    ic->IconWhere = v_BWLeft;
    put(2, 1);
    Compare(*sheet, "nwbtn-icon");
}

// The interaction table, row by row. The button never takes the focus and has no keys.
TEST_F(NWBtnTest, MouseTableRowByRow)
{
    std::string mouse;
    btn->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { mouse += "d"; };
    btn->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { mouse += "u"; };
    probe->SetFocus();
    Pump();
    struct Row {
        const char* what;
        std::function<void()> act;
        bool pressed, tracking;
        const char* clicks;
        const char* mouse;
    };
    const Row rows[] = {
        {"press inside", [&] { MoveTo(btn, 40, 15); Press(); }, true, true, "", "d"},
        {"drag out pops it up", [&] { MoveTo(btn, 150, 15); }, false, true, "", ""},
        {"drag back presses again", [&] { MoveTo(btn, 10, 10); }, true, true, "", ""},
        {"release inside clicks", [&] { Release(); }, false, false, "C", "u"},
        {"release outside: no click",
         [&] { MoveTo(btn, 40, 15); Press(); MoveTo(btn, -15, 15); Release(); }, false, false, "", "du"},
        {"capture lost: up, and the release clicks nothing",
         [&] {
             MoveTo(btn, 40, 15);
             Press();
             ReleaseCapture();
             Pump();
             EXPECT_FALSE(btn->IsPressed());
             Release();
         },
         false, false, "", "du"},
        {"two quick clicks are two clicks (no double clicks)",
         [&] {
             driver->Press(1);
             Pump();
             driver->Release(1);
             Pump();
             driver->Press(1);
             Pump();
             driver->Release(1);
             Pump();
         },
         false, false, "CC", "dudu"},
        {"right button neither presses nor clicks", [&] { Press(3); Release(3); }, false, false, "", "du"},
        {"keys do nothing", [&] { Key(VK_SPACE); Key(VK_RETURN); Key(VK_ESCAPE); }, false, false, "", ""},
        {"the accelerator clicks", [&] { Key('G', user::ModAlt); }, false, false, "C", ""},
        {"disabled: no press, no click, no accelerator",
         [&] {
             btn->Enabled = false;
             Press();
             Release();
             Key('G', user::ModAlt);
             EXPECT_EQ(btn->Perform(CM_DIALOGCHAR, 'G', 0), 0);
             btn->Enabled = true;
         },
         false, false, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clear();
        mouse.clear();
        r.act();
        EXPECT_EQ(btn->IsPressed(), r.pressed);
        EXPECT_EQ(btn->IsTracking(), r.tracking);
        EXPECT_EQ(log, r.clicks);
        EXPECT_EQ(mouse, r.mouse);
        EXPECT_EQ(form->ActiveControl.get(), probe);   // the focus stays where it was
    }
}

// OnMouseEnter and OnMouseLeave once per crossing, flat or not, whatever happens
// inside (moves, clicks, property changes that re-check the hover).
TEST_F(NWBtnTest, EnterAndLeaveFireOnlyOnTransitions)
{
    std::string events;
    btn->OnMouseEnter = [&](TObject*) { events += "E"; };
    btn->OnMouseLeave = [&](TObject*) { events += "L"; };
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "not flat");
        btn->Flat = flat;
        Away();
        events.clear();
        MoveTo(btn, 10, 10);
        MoveTo(btn, 30, 12);
        MoveTo(btn, 50, 20);
        EXPECT_EQ(btn->IsHovering(), flat);
        Press();
        MoveTo(btn, 52, 20);
        Release();
        btn->Frame = false;
        btn->Frame = true;
        btn->Transparent = !btn->Transparent.get();
        MoveTo(btn, 60, 20);
        EXPECT_EQ(events, "E");
        Away();
        MoveTo(btn, 200, 150);
        EXPECT_EQ(events, "EL");
        EXPECT_FALSE(btn->IsHovering() && flat);
    }
}

// A flat button shows its bevel only while hovered; Frame off hides it always, in the
// designer too. While its popup menu opens it drops the hover look.
TEST_F(NWBtnTest, FlatBevelFrameAndPopupMenu)
{
    btn->Flat = true;
    btn->Color = TColor(0x00FFFF);
    btn->Caption = std::string();
    Away();
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), TColor(0x00FFFF));
    MoveTo(btn, 40, 15);
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), ColorToRGB(clBtnShadow));
    btn->Frame = false;
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), TColor(0x00FFFF));
    btn->SetDesigning(true);
    EXPECT_EQ(ColorToRGB(Render(btn)->Canvas->Pixels[0][0]), TColor(0x00FFFF));
    btn->SetDesigning(false);
    btn->Frame = true;

    auto* menu = new TPopupMenu(form);
    btn->PopupMenu = menu;
    TColor corner = 0;
    menu->OnPopup = [&](TObject*) { corner = ColorToRGB(Render(btn)->Canvas->Pixels[0][0]); };
    MoveTo(btn, 42, 16);
    ASSERT_TRUE(btn->IsHovering());
    Press(3);
    Release(3);
    EXPECT_EQ(corner, TColor(0x00FFFF));
    EXPECT_EQ(log, "");
    Key(VK_ESCAPE);
    MoveTo(btn, 40, 15);
    EXPECT_TRUE(btn->IsHovering());
}

// The picture's place: 64-bit arithmetic on the unsigned margin, so the largest margin
// puts the picture far outside on either side instead of wrapping around.
TEST(NWGlyphPlace, MarginsAreSubtractedInSixtyFourBits)
{
    const TRect text{5, 5, 84, 28};
    struct Case {
        std::uint32_t margin;
        bool right, enabled, shifted;
        int x, y;
    };
    // 89 x 33, a 12 x 12 picture: W1 - pw = 76, y = (32 - 12) / 2 + 1 = 11.
    const Case cases[] = {
        {5, false, true, false, 5, 11},         {5, true, true, false, 71, 11},
        {5, false, true, true, 6, 12},          {5, true, true, true, 72, 12},
        {5, true, false, true, 71, 12},         {0, true, true, false, 76, 11},
        {100, true, true, false, -24, 11},      {0xFFFFFFFFu, true, true, false, -(1 << 30), 11},
        {0xFFFFFFFFu, false, true, true, 1 << 30, 12},
    };
    for (const Case& c : cases) {
        const TGlyphPlace p = PlaceGlyph(text, 89, 33, 12, 12, c.right, c.enabled, c.shifted, c.margin);
        EXPECT_EQ(p.X, c.x) << c.margin << (c.right ? " right" : " left");
        EXPECT_EQ(p.Y, c.y) << c.margin;
        EXPECT_EQ(p.Text.left, c.right ? 5 : 17);
        EXPECT_EQ(p.Text.right, c.right ? 72 : 84);
    }
}

// A huge margin paints no picture and nothing else goes wrong; a system colour as the
// transparent colour stands for its RGB, so a glyph on button-face grey keeps the
// parent's pixels around its square.
TEST_F(NWBtnTest, HugeMarginsAndSystemTransparentColours)
{
    auto* g = Add<TvNWBitColBtn>(20, 80, 89, 33, "");
    g->Color = clWhite;
    TBitmap strip;
    MakeStrip(strip, 1, TColor(0xC0C0C0));
    g->Glyph = &strip;
    g->TransparentColor = clBtnFace;
    g->Transparent = true;
    auto b = Render(g);
    // Picture at (5, 11): its corner is the parent's, its square (3..8) black.
    EXPECT_EQ(ColorToRGB(b->Canvas->Pixels[5][11]), ColorToRGB(PatternAt(5, 11)));
    EXPECT_EQ(ColorToRGB(b->Canvas->Pixels[5 + 4][11 + 4]), TColor(0));
    for (bool right : {false, true}) {
        g->BitmapWhere = right ? v_BWRight : v_BWLeft;
        g->GlyphMargin = 0xFFFFFFFFu;
        auto big = Render(g);
        int black = 0;
        for (int y = 2; y < 31; ++y)
            for (int x = 2; x < 87; ++x)
                black += ColorToRGB(big->Canvas->Pixels[x][y]) == 0;
        EXPECT_EQ(black, 0) << (right ? "right" : "left");
    }
}

// The embossed disabled image is made on the face colour, also when that colour comes
// from the parent.
TEST_F(NWBtnTest, EmbossedImageFollowsTheFaceColourFromTheParent)
{
    auto* g = Add<TvNWBitColBtn>(20, 80, 89, 33, "");
    TBitmap strip;
    MakeStrip(strip, 1);
    g->Glyph = &strip;
    ASSERT_TRUE(g->ParentColor.get());
    for (TColor c : {TColor(0x80FF80), TColor(0x4080FF)}) {
        panel->SetColor(c);
        EXPECT_EQ(g->Color.get(), c);
        EXPECT_EQ(ColorToRGB(g->DisabledImage()->Canvas->Pixels[0][0]), c);
        EXPECT_EQ(ColorToRGB(g->DisabledImage()->Canvas->Pixels[4][4]), ColorToRGB(clBtnShadow));
    }
    g->Color = clWhite;
    EXPECT_EQ(ColorToRGB(g->DisabledImage()->Canvas->Pixels[0][0]), TColor(clWhite));
}

}  // namespace

VCL_IMPLEMENT_CLASS(TPatternPanel);
