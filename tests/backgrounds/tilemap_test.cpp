// The tile maps: the tiles' positions and the cut at the right and bottom, an empty
// bitmap, the windowed map's styles, clicks passing through the non-windowed one, and
// a reviewed picture of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backgrounds/tilemap.h"
#include "buttons/bitmapfx.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/image/image.h"
#include "foundation/winapi/user/user.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// Packs red into the low byte and blue into the third, so C(16, 32, 77) is 0x4D2010. Nothing is
// masked: each part must stay within 0 to 255 or it spills into its neighbour.
constexpr TColor C(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// A 16 x 16 tile whose pixel (x, y) is C(x * 16, y * 16, 77).
void Tile(TBitmap& b)
{
    b.SetSize(16, 16);
    // Filled row by row, so pixel (x, y) sits at y * 16 + x. The largest part is 15 * 16 = 240,
    // and no two pixels share a colour, so a shifted or transposed tile shows up.
    std::vector<TColor> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px.push_back(C(x * 16, y * 16, 77));
    b.WriteColors(px);
}

TEST(Tiles, FourTilesOnThirtyByThirtyCutAtTheEdges)
{
    TBitmap tile;
    Tile(tile);
    // The tiles' own cut is the canvas's: a 30 x 30 one, as a control's is.
    TBitmap area;
    // 30 is not a multiple of 16: the second column and row have room for only 14 of their 16
    // pixels.
    area.SetSize(30, 30);
    PaintTiles(area.Canvas, &tile, 30, 30);
    const std::vector<TColor> px = area.ReadColors();
    auto at = [&](int x, int y) { return px[std::size_t(y * 30 + x)]; };
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(at(x, y), C(x % 16 * 16, y % 16 * 16, 77)) << x << "," << y;
    // Only what the clip shows is drawn, with the same pixels.
    TBitmap clipped;
    clipped.SetSize(40, 40);
    // Fuchsia has blue 255 while every tile pixel has 77, so an untouched pixel can't be mistaken
    // for a painted one.
    clipped.Canvas->Brush->Color = clFuchsia;
    clipped.Canvas->FillRect(TRect { 0, 0, 40, 40 });
    // Right and bottom are exclusive: columns 17 to 28 and rows 5 to 20, which crosses the seam
    // between tile rows at y = 16.
    HRGN clip = CreateRectRgn(17, 5, 29, 21);
    SelectClipRgn(clipped.Canvas->Handle, clip);
    // SelectClipRgn works on a copy of the region, so the handle can go before painting.
    DeleteObject(clip);
    PaintTiles(clipped.Canvas, &tile, 30, 30);
    const std::vector<TColor> cp = clipped.ReadColors();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 17 && x < 29 && y >= 5 && y < 21;
            ASSERT_EQ(cp[std::size_t(y * 40 + x)], in ? at(x, y) : clFuchsia) << x << "," << y;
        }
    // An empty bitmap draws nothing.
    TBitmap empty;
    PaintTiles(area.Canvas, &empty, 30, 30);
    EXPECT_EQ(area.ReadColors(), px);
}

struct Stage {
    // Declared before the form, so it is constructed first and destroyed after the form.
    user::HeadlessDriver driver;
    TForm form { nullptr };
    Stage()
    {
        form.BorderStyle = bsNone;
        form.SetBounds(0, 0, 160, 60);
        form.Color = clSilver;
    }
    gdi::Image Shot() const { return gdi::Image::FromSurface(*user::WindowSurface(form.Handle)); }
};

TEST(TileMaps, StylesStartValuesAndPaintEvents)
{
    Stage stage;
    auto* map = new TvTileMap(&stage.form);
    map->Parent = &stage.form;
    EXPECT_EQ(map->Width, 30);
    EXPECT_EQ(map->Height, 30);
    EXPECT_EQ(map->ControlStyle,
              (TControlStyle { csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks }));
    EXPECT_TRUE(GetWindowLong(map->Handle, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    auto* nw = new TvNWTileMap(&stage.form);
    nw->Parent = &stage.form;
    // Puts it at columns 40 to 69, clear of the windowed map's 0 to 29, so each can be sampled
    // alone.
    nw->Left = 40;
    EXPECT_TRUE(nw->ControlStyle.Contains(csOpaque));
    EXPECT_FALSE(nw->PassMouseOn);
    // Both handlers share this count; the first pump must bring one paint from each map.
    int paints = 0;
    map->OnPaint = [&](TObject* s) {
        EXPECT_EQ(s, map);
        ++paints;
    };
    nw->OnPaint = [&](TObject* s) {
        EXPECT_EQ(s, nw);
        ++paints;
    };
    // Without a bitmap the windowed map shows its colour.
    map->Color = clNavy;
    stage.form.Show();
    stage.driver.Pump();
    EXPECT_EQ(paints, 2);
    // The surface keeps red in the high byte, the reverse of TColor, so clNavy (0x800000) reads as
    // 0x000080.
    EXPECT_EQ(stage.Shot().At(5, 5), 0x000080u);
    TBitmap tile;
    Tile(tile);
    // No Invalidate follows: setting the bitmap must itself cause the repaint that takes the count
    // from 2 to 4.
    map->Bitmap = &tile;
    nw->Bitmap = &tile;
    stage.driver.Pump();
    EXPECT_EQ(paints, 4);
    // (17, 18) is pixel (1, 2) of the second tile across and down, hence C(16, 32, 77).
    EXPECT_EQ(stage.Shot().At(17, 18), pixels::PixelFromColor(std::uint32_t(C(16, 32, 77))));
    EXPECT_EQ(stage.Shot().At(40 + 17, 18), pixels::PixelFromColor(std::uint32_t(C(16, 32, 77))));
}

TEST(TileMaps, PassMouseOnLetsClicksReachWhatIsBelow)
{
    Stage stage;
    auto* nw = new TvNWTileMap(&stage.form);
    nw->Parent = &stage.form;
    nw->SetBounds(10, 10, 40, 30);
    int mapDowns = 0, formDowns = 0, clicks = 0;
    nw->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mapDowns; };
    nw->OnClick = [&](TObject*) { ++clicks; };
    stage.form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formDowns; };
    stage.form.Show();
    stage.driver.Pump();
    // The click goes to the form's window because the map has none of its own; (20, 20) lies
    // inside the map's bounds.
    stage.driver.Click(stage.form.Handle, 20, 20);
    stage.driver.Pump();
    EXPECT_EQ(mapDowns, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(formDowns, 0);
    nw->PassMouseOn = true;
    stage.driver.Click(stage.form.Handle, 20, 20);
    stage.driver.Pump();
    // The counts run on from the first click, so an unchanged 1 means the map missed the second.
    EXPECT_EQ(mapDowns, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(formDowns, 1);
}

TEST(TileMaps, LooksMatchTheirReviewedImage)
{
    Stage stage;
    TvResBitmap bricks("VNTILE");
    auto* map = new TvTileMap(&stage.form);
    map->Parent = &stage.form;
    map->SetBounds(4, 4, 70, 50);
    map->Bitmap = &bricks;
    auto* nw = new TvNWTileMap(&stage.form);
    nw->Parent = &stage.form;
    // The maps span columns 4 to 73 and 84 to 153, leaving the silver form visible around both.
    nw->SetBounds(84, 4, 70, 50);
    nw->Bitmap = &bricks;
    stage.form.Show();
    stage.driver.Pump();
    std::string why;
    EXPECT_TRUE(gdi::CompareWithGolden(stage.Shot(), std::string(VN_GOLDEN_DIR) + "/backgrounds/tilemap.png",
                                       VN_TEST_OUT_DIR, &why))
        << why;
}

}  // namespace
