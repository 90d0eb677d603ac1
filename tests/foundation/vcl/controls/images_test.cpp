// The image: where each combination of Stretch, Proportional and Center puts the
// picture, Transparent over what lies below, and AutoSize.
#include <memory>
#include <string>

#include "foundation/vcl/controls/images.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace vcltest {
namespace {

// Pins down the image control's geometry and painting with two-coloured bitmaps whose halves show
// where pixels land. One test reuses a single control for a table of flag combinations and
// compares rectangles without painting anything. The other paints a form and samples pixels, then
// switches on transparency and automatic sizing in turn, so its later checks build on the state
// left by the earlier ones.
class ImageTest : public ControlsTest {
protected:
    // A W x H bitmap, red on the left half and blue on the right.
    static std::unique_ptr<TBitmap> Halves(int W, int H)
    {
        auto b = std::make_unique<TBitmap>();
        b->SetSize(W, H);
        b->Canvas->Brush->Color = clRed;
        // The right edge is exclusive, so the two fills meet at W / 2 without gap or overlap; an
        // odd width would give blue the extra column.
        b->Canvas->FillRect(TRect { 0, 0, W / 2, H });
        b->Canvas->Brush->Color = clBlue;
        b->Canvas->FillRect(TRect { W / 2, 0, W, H });
        return b;
    }
};

TEST_F(ImageTest, WhereThePictureGoes)
{
    TForm* f = NewForm(200, 100);
    auto* img = new TImage(f);
    img->Parent = f;
    img->SetBounds(0, 0, 100, 60);
    struct Case {
        const char* what;
        int picW, picH;
        bool stretch, proportional, center;
        TRect expected;
    };
    // Proportional scaling takes the smaller ratio: 40 x 20 in 100 x 60 gives min(2.5, 3), hence
    // 100 x 50, and centring leaves (60 - 50) / 2 = 5 above. The tall one scales by 0.5 to 10 x
    // 60, so its left is (100 - 10) / 2 = 45.
    const Case cases[] = {
        { "as it is", 40, 20, false, false, false, { 0, 0, 40, 20 } },
        { "centred", 40, 20, false, false, true, { 30, 20, 70, 40 } },
        { "stretched", 40, 20, true, false, false, { 0, 0, 100, 60 } },
        { "stretched in proportion", 40, 20, true, true, false, { 0, 0, 100, 50 } },
        { "stretched in proportion, centred", 40, 20, true, true, true, { 0, 5, 100, 55 } },
        { "proportional alone leaves a small one", 40, 20, false, true, false, { 0, 0, 40, 20 } },
        { "proportional alone shrinks a large one", 200, 100, false, true, false,
            { 0, 0, 100, 50 } },
        { "a tall one, centred", 20, 120, true, true, true, { 45, 0, 55, 60 } },
        { "too large, as it is: cut", 200, 100, false, false, false, { 0, 0, 200, 100 } },
    };
    for (const Case& c : cases) {
        // The temporary bitmap dies at the end of this statement, so the picture must not depend
        // on that pointer afterwards.
        img->Picture->SetBitmap(Halves(c.picW, c.picH).get());
        img->Stretch = c.stretch;
        img->Proportional = c.proportional;
        img->Center = c.center;
        const TRect r = img->DestRect();
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
    f->Free();
}

TEST_F(ImageTest, PaintsStretchedAndTransparent)
{
    TForm* f = NewForm(200, 100);
    f->Color = clLime;
    auto* img = new TImage(f);
    img->Parent = f;
    img->SetBounds(10, 10, 80, 40);
    // Stretched tenfold to 80 x 40 at (10, 10), the colours meet at x = 50; the samples at 12 and
    // 87 stay well clear of that seam.
    img->Picture->SetBitmap(Halves(8, 4).get());
    img->Stretch = true;
    Pump();
    f->Repaint();
    Pump();
    EXPECT_EQ(Pixel(f, 12, 12), TColor(clRed));
    EXPECT_EQ(Pixel(f, 87, 47), TColor(clBlue));
    EXPECT_EQ(Pixel(f, 95, 20), TColor(clLime)) << "outside the image";

    // The bottom-left colour (red) is the transparent one: the form shows through.
    img->Transparent = true;
    f->Repaint();
    Pump();
    EXPECT_EQ(Pixel(f, 12, 12), TColor(clLime));
    EXPECT_EQ(Pixel(f, 87, 47), TColor(clBlue));

    // AutoSize takes the picture's size.
    img->AutoSize = true;
    // Read without pumping messages: the new size must be in place as soon as the property is set.
    EXPECT_EQ(img->Width.get(), 8);
    EXPECT_EQ(img->Height.get(), 4);
    img->Picture->SetBitmap(Halves(30, 12).get());
    EXPECT_EQ(img->Width.get(), 30);
    EXPECT_EQ(img->Height.get(), 12);
    f->Free();
}

} // namespace
} // namespace vcltest
