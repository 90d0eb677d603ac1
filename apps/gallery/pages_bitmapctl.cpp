// The bitmaps of the first page: one picture with each effect, two running
// animations, and the tile maps, within 410 x 320 pixels from (x, y).
#include <string>

#include "apps/gallery/gallery.h"
#include "backgrounds/tilemap.h"
#include "buttons/bitmapctl.h"

using namespace vcl;

namespace {

// Three rows are laid out downwards from the y that AddSection returns: still pictures, each with
// its own effect, then animated strips, then two tile maps under a second heading. Bitmaps are
// loaded from named resources and handed to the controls by address, one bitmap serving several
// controls. Captions are separate labels placed beside or below what they describe.
TLabel* Note(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Caption = text;
    label->Left = x;
    label->Top = y;
    return label;
}

// Returns the control so that the caller can chain an effect onto it. The caption goes 44 pixels
// below the picture's top.
TvBitmap* AddPicture(TPanel* page, TBitmap* picture, int x, int y, const std::string& text)
{
    auto* b = new TvBitmap(page->Owner);
    b->Parent = page;
    b->BitMap = picture;
    b->Left = x;
    b->Top = y;
    Note(page, x, y + 44, text);
    return b;
}

}  // namespace

void BuildBitmapSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvBitmap, TvAnimated",
                   "A picture with each effect; frame strips on a timer.");
    TvResBitmap picture("VNPICTURE");
    const int step = 58;
    AddPicture(page, &picture, x, y, "Picture");
    AddPicture(page, &picture, x + step, y, "Darken")->Darken(true, 40);
    AddPicture(page, &picture, x + 2 * step, y, "Lighten")->Lighten(true, 50);
    AddPicture(page, &picture, x + 3 * step, y, "Grey")->GreyScale(true);
    AddPicture(page, &picture, x + 4 * step, y, "Raster")->Raster(Rast50);
    TvBitmap* turned = AddPicture(page, &picture, x + 5 * step, y, "Rotate");
    turned->Rotate(30);
    TvBitmap* mirrored = AddPicture(page, &picture, x + 6 * step, y, "Mirror");
    mirrored->Mirror();
    mirrored->Transparent = false;

    const int row2 = y + 66;
    TvResBitmap strip("VNANIMATE");
    // The interval appears both as a number and in the caption, so change the two together.
    const struct {
        int interval;
        bool reverse;
        const char* text;
    } runs[] = { { 150, false, "Forwards, 150 ms" }, { 300, true, "Reverse, 300 ms" } };
    int ax = x;
    for (const auto& r : runs) {
        auto* a = new TvAnimated(page->Owner);
        a->Parent = page;
        a->BitMap = &strip;
        a->SetBounds(ax, row2, 32, 32);
        a->FrameCount = 8;
        a->Interval = r.interval;
        a->Reverse = r.reverse;
        // Starts the animation last, once strip, frame count, interval and direction are set.
        a->Play = true;
        Note(page, ax + 40, row2 + 10, r.text);
        // 150 holds the 32-pixel frame, a gap of 8 and 110 pixels of caption.
        ax += 150;
    }

    const int row3 = AddSection(page, x, row2 + 48, "TvTileMap, TvNWTileMap",
                                "A bitmap as wallpaper, windowed (holding a label) and not.");
    TvResBitmap bricks("VNTILE");
    auto* map = new TvTileMap(page->Owner);
    map->Parent = page;
    map->SetBounds(x, row3, 196, 90);
    map->Bitmap = &bricks;
    auto* inside = new TLabel(page->Owner);
    // With the map as Parent, Left and Top of 8 count from the map's corner, not the page's.
    inside->Parent = map;
    inside->Caption = "A label on the map";
    inside->SetTransparent(true);
    inside->Font->Color = clWhite;
    inside->Font->Style = TFontStyles{fsBold};
    inside->Left = 8;
    inside->Top = 8;
    auto* nw = new TvNWTileMap(page->Owner);
    nw->Parent = page;
    // 206 is the first map's 196 plus a gap of 10; this one ends at x + 402, within the 410
    // allowed.
    nw->SetBounds(x + 206, row3, 196, 90);
    nw->Bitmap = &picture;
    nw->PassMouseOn = true;
}
