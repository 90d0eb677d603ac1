// Dividers and frames on the indicator page: engraved and embossed lines, and frames
// with their bevels, borders and fill; the mouse passes through the frames.
#include <string>

#include "apps/gallery/gallery.h"
#include "buttons/divider.h"

using namespace vcl;

namespace {

TvFrame* AddGalleryFrame(TPanel* page, int x, int y, TBevelCut outer, TBevelCut inner, int border,
                  bool filled)
{
    auto* f = new TvFrame(page->Owner);
    f->Parent = page;
    f->SetBounds(x, y, 80, 60);
    f->BevelOuter = outer;
    f->BevelInner = inner;
    f->BevelWidth = 2;
    f->BorderWidth = border;
    f->Filled = filled;
    f->Color = TColor(0xC0E0FF);
    return f;
}

}  // namespace

void BuildDividerSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvDivider, TvFrame",
                   "Engraved and raised rules; bevelled frames the mouse passes through.");
    auto* engraved = new TvDivider(page->Owner);
    engraved->Parent = page;
    engraved->SetBounds(x, y, 380, 2);
    auto* raised = new TvDivider(page->Owner);
    raised->Parent = page;
    raised->SetBounds(x, y + 8, 380, 2);
    raised->Raised = true;
    for (int i = 0; i < 2; ++i) {
        auto* v = new TvDivider(page->Owner);
        v->Parent = page;
        v->Orientation = doVert;
        v->Raised = i == 1;
        v->SetBounds(x + 356 + i * 12, y + 20, 2, 60);
    }
    const int row = y + 20;
    AddGalleryFrame(page, x, row, bvRaised, bvNone, 0, false);
    AddGalleryFrame(page, x + 88, row, bvLowered, bvNone, 0, true);
    AddGalleryFrame(page, x + 176, row, bvRaised, bvLowered, 4, false);
    AddGalleryFrame(page, x + 264, row, bvLowered, bvRaised, 2, true);
}
