// The angle label: pictures at the five main angles with each look, the square it keeps,
// the layout of the rotated text and box, and the TrueType-only rotated font.
#include <cmath>

#include "labels/anglelabel.h"
#include "tests/labels/label_test_util.h"

using namespace vcl;

namespace {

class AngleLabelTest : public labeltest::FormTest {
protected:
    TvAngleLabel* Add(int x, int y, const std::string& caption)
    {
        // The form owns the label and frees it, so the tests do not delete what they get. The font
        // is fixed here because the stored pictures and the measured sizes depend on it.
        auto* l = new TvAngleLabel(form);
        l->Parent = form;
        l->Left = x;
        l->Top = y;
        l->Caption = caption;
        l->Font->Name = "Arial";
        l->Font->Height = -14;
        l->Font->Color = clBlack;
        return l;
    }
    int TextWidth(TvAngleLabel* l, const std::string& text)
    {
        // Measuring needs only a canvas with the label's font, so a bitmap of one pixel is enough.
        TBitmap b;
        b.SetSize(1, 1);
        b.Canvas->Font = l->Font.get();
        return b.Canvas->TextWidth(text);
    }
    // The bounding box of pixels that differ from the background colour.
    static RECT Ink(const gdi::Image& img, std::uint32_t back)
    {
        // The box starts inside out, so the first differing pixel sets all four sides. Right and
        // bottom lie one past the last such pixel. If there is none, left stays at the width and
        // right at 0, which makes the extent negative.
        RECT r { img.width, img.height, 0, 0 };
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)] != back) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
};

TEST_F(AngleLabelTest, FiveAnglesInEachLookMatchTheirPicture)
{
    struct Look {
        const char* name;
        bool transparent, use3D, drop, raised;
    };
    const Look looks[] = {
        { "plain", true, false, false, true },
        { "box", false, false, false, true },
        { "raised", true, true, false, true },
        { "sunken", false, true, false, false },
        { "shadow", true, true, true, true },
    };
    const int angles[] = { 0, 45, 90, 180, 270 };
    int y = 0;
    for (const Look& k : looks) {
        int x = 0;
        for (int a : angles) {
            TvAngleLabel* l = Add(x, y, "Angle");
            l->Angle = a;
            l->Transparent = k.transparent;
            l->Color = TColor(0x80FFFF);
            l->Use3D = k.use3D;
            l->UseDropShadow = k.drop;
            l->Raised = k.raised;
            l->HighlightColor = clWhite;
            l->ShadowColor = clGray;
            // Five columns and five rows of 66 pixels fill exactly the 330 by 330 area that is
            // compared.
            x += 66;
        }
        y += 66;
    }
    Pump();
    std::string why;
    EXPECT_TRUE(Matches(Client(0, 0, 330, 330), "anglelabel-looks", &why)) << why;
}

TEST_F(AngleLabelTest, SmallAndLargeCaptionsTurnAlike)
{
    int x = 0;
    for (int height : { -9, -28 }) {
        for (int a : { 0, 45, 90, 180, 270 }) {
            TvAngleLabel* l = Add(x, height == -9 ? 0 : 60, "Angle");
            l->Font->Height = height;
            l->Angle = a;
            l->Use3D = true;
            l->Raised = false;
            l->HighlightColor = clWhite;
            l->ShadowColor = clGray;
            // The square grows with its text, so the step is taken from the label itself and not
            // from a fixed grid.
            x += l->Width + 4;
        }
        x = 0;
    }
    Pump();
    std::string why;
    EXPECT_TRUE(Matches(Client(0, 0, 600, 200), "anglelabel-sizes", &why)) << why;
}

TEST_F(AngleLabelTest, TheControlStaysASquareOfTextWidthPlusSixteen)
{
    TvAngleLabel* l = Add(10, 10, "Turning");
    // The side depends on the text alone, so this one value must hold at every angle below.
    const int side = TextWidth(l, "Turning") + 16;
    Pump();
    EXPECT_EQ(l->Width.get(), side);
    EXPECT_EQ(l->Height.get(), side);
    for (int a : { 90, 180, 45, 359 }) {
        l->Angle = a;
        Pump();
        EXPECT_EQ(l->Width.get(), side) << a;
        EXPECT_EQ(l->Height.get(), side) << a;
        // The factor is pi / 180, which turns degrees into radians.
        EXPECT_NEAR(l->GetCosine(), std::cos(a * 0.017453292519943295), 1e-12);
        EXPECT_NEAR(l->GetSine(), std::sin(a * 0.017453292519943295), 1e-12);
    }
    // The same angle again neither resizes nor invalidates.
    Pump();
    l->SetBounds(10, 10, 5, 5);
    Pump();
    ASSERT_EQ(l->Width.get(), side) << "painting squares it again";
    l->SetBounds(10, 10, 5, 5);
    // 359 is already the angle, so the width stays at 5. There must be no Pump before the check,
    // since a paint would square the label again.
    l->Angle = 359;
    EXPECT_EQ(l->Width.get(), 5);
    // Angles outside 0..359 are refused.
    EXPECT_THROW(l->Angle = 360, EPropertyError);
    EXPECT_THROW(l->Angle = -1, EPropertyError);
}

TEST_F(AngleLabelTest, LayoutPlacesTheTextAndBoxAboutTheCentre)
{
    // Angle 0: the text centred, the box 7 wider and 5 taller.
    AngleLabelGeometry g = AngleLabelLayout(50, 50, 40, 16, 1.0, 0.0);
    EXPECT_EQ(g.origin.x, 30);
    EXPECT_EQ(g.origin.y, 42);
    // The box is 47 by 21, so its halves of 23.5 and 10.5 are cut to 23 and 10.
    EXPECT_EQ(g.box[0].x, 50 - 23);
    EXPECT_EQ(g.box[0].y, 50 - 10);
    EXPECT_EQ(g.box[2].x, 50 + 23);
    EXPECT_EQ(g.box[2].y, 50 + 10);
    // Angle 90 (cos 0, sin 1): reading upwards, the cell's top-left below-left.
    g = AngleLabelLayout(50, 50, 40, 16, 0.0, 1.0);
    // Turned by 90 degrees, the halves swap axes: half the height, 8, moves the origin left, and
    // half the width, 20, moves it down, to (42, 70).
    EXPECT_EQ(g.origin.x, 50 - 8);
    EXPECT_EQ(g.origin.y, 50 + 20);
    // Each product is truncated toward zero on its own.
    const double c = std::cos(45 * 0.017453292519943295), s = std::sin(45 * 0.017453292519943295);
    g = AngleLabelLayout(50, 50, 41, 17, c, s);
    EXPECT_EQ(g.origin.x, 50 - int(20.5 * c) - int(8.5 * s));
    EXPECT_EQ(g.origin.y, int(20.5 * s) + 50 - int(8.5 * c));
    EXPECT_EQ(g.box[1].x, 50 + int(24.0 * c) - int(11.0 * s));
    // Here 24 * 0.7071 = 16.97 is cut to 16 and 11 * 0.7071 = 7.78 to 7, which gives 27. Cutting
    // the sum 24.75 once would give 26, so the order of truncating and adding shows.
    EXPECT_EQ(g.box[1].y, 50 - int(24.0 * s) - int(11.0 * c));
}

TEST_F(AngleLabelTest, TheBackgroundIsTheRotatedBoxNotTheWholeControl)
{
    TvAngleLabel* l = Add(10, 10, "Box");
    l->Transparent = false;
    l->Color = clWhite;
    l->Angle = 45;
    Pump();
    const gdi::Image img = Client(10, 10, l->Width, l->Height);
    const int side = l->Width;
    EXPECT_EQ(img.pixels[0], 0xE0E0E0u) << "a corner keeps the form's colour";
    // The last pixel of the first row, the top right corner, which the box turned by 45 degrees
    // does not reach either.
    EXPECT_EQ(img.pixels[std::size_t(side - 1)], 0xE0E0E0u);
    EXPECT_GT(Count(img, 0xFFFFFF), 0);
    EXPECT_GT(Count(img, 0), 0) << "the text";
}

TEST_F(AngleLabelTest, ARasterFaceIsTurnedThroughTrueTypeAndThreeDOffDrawsOnlyTheFace)
{
    TvAngleLabel* l = Add(10, 10, "Raster face");
    // GDI cannot turn a raster face, so upright ink below shows that another face took its place.
    l->Font->Name = "MS Sans Serif";
    l->Font->Height = -11;
    l->Angle = 90;
    Pump();
    const RECT ink = Ink(Client(10, 10, l->Width, l->Height), 0xE0E0E0);
    // Flat text would be far wider than tall, so a height of more than twice the width can only
    // come from turned text.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "reads upwards";

    TvAngleLabel* face = Add(200, 10, "Face");
    TvAngleLabel* off = Add(300, 10, "Face");
    face->Angle = 30;
    off->Angle = 30;
    // The shadow is asked for on purpose: with Use3D off it must have no effect, and the picture
    // must equal that of a label without these settings.
    off->UseDropShadow = true;
    off->Use3D = false;
    Pump();
    EXPECT_EQ(Client(200, 10, face->Width, face->Height).pixels,
        Client(300, 10, off->Width, off->Height).pixels);
    int paints = 0;
    // Set after the first Pump, so only the paint caused by Invalidate is counted.
    off->OnPaint = [&](TObject*) { ++paints; };
    off->Invalidate();
    Pump();
    EXPECT_EQ(paints, 1);
}

} // namespace
