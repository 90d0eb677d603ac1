// The tab list box on the indicator page: columns at the stops of a header control, a horizontal scroll
// bar as wide as the widest row, and a line telling the last change and scroll.
#include <string>

#include "apps/gallery/gallery.h"
#include "labels/tablistbox.h"

using namespace vcl;

void BuildTabListboxSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvTabListbox", "Tabbed columns; the extent follows the widest row.");
    auto* status = new TLabel(page->Owner);
    status->Parent = page;
    status->SetBounds(x, y + 100, 400, 16);
    status->Caption = "Pick a row or scroll";
    // The columns come from a header control's sections.
    auto* header = new THeaderControl(page->Owner);
    header->Parent = page;
    header->Align = alNone;
    header->SetBounds(x, y, 400, 18);
    header->AddSection("Part", 90);
    header->AddSection("Qty", 50);
    header->AddSection("Place", 80);
    header->AddSection("Note", 180);
    auto* list = new TvTabListbox(page->Owner);
    list->Parent = page;
    list->SetBounds(x, y + 18, 400, 80);
    for (const char* s : {"Bolt M4\t120\tShelf A\tzinc plated, for the covers",
                          "Nut M4\t240\tShelf A\t", "Washer\t500\tShelf B\tspring and flat",
                          "Gear 20T\t12\tDrawer 3\tbrass, with a set screw and a long hub for the drive",
                          "Bearing\t8\tDrawer 1\t", "Spring\t30\tBox 7\tcompression", "Shaft 6mm\t4\tRack\t",
                          "Belt\t2\tRack\ttoothed", "Pulley\t6\tDrawer 2\t", "Motor\t1\tCabinet\t12 V",
                          "Sensor\t3\tCabinet\tHall effect"})
        list->Items->Add(s);
    list->SetfromHeaderControl(header);
    list->OnChange = [status, list](TObject*, int prev) {
        status->Caption = "Row " + std::to_string(list->ItemIndex.get()) + " (was " + std::to_string(prev) + ")";
    };
    list->OnScroll = [status](TObject*, short pos, short code, ScrollDirection dir) {
        status->Caption = std::string(dir == vScrollHor ? "Across" : "Down") + ", code " + std::to_string(code) +
                          ", position " + std::to_string(pos);
    };
    list->AutoFocus = true;
}
