// The colour and font combo boxes on the instruments page: colours with swatches and
// names (and two of the application's own), names only, and the installed fonts with
// and without filters; a panel and a label follow what is picked.
#include <string>

#include "apps/gallery/gallery.h"
#include "buttons/combos.h"

using namespace vcl;

void BuildCombosSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvnColorComboBox, TvnFontComboBox",
                   "Named colours as swatches and names; installed fonts with their type glyphs.");
    auto* swatch = new TPanel(page->Owner);
    swatch->Parent = page;
    swatch->SetBounds(x + 420, y, 120, 56);
    swatch->BevelOuter = bvLowered;
    swatch->Caption = "";
    auto* sample = new TLabel(page->Owner);
    sample->Parent = page;
    sample->SetBounds(x + 420, y + 100, 380, 24);
    sample->Caption = "The quick brown fox";

    auto* colours = new TvnColorComboBox(page->Owner);
    colours->Parent = page;
    colours->SetBounds(x, y, 200, 0);
    colours->OnUserColor = [](TObject*, int n, std::string& name, TColor& colour, bool& add) {
        static const char* const names[] = {"Gallery sand", "Gallery sea"};
        static const TColor values[] = {TColor(0x8CC8E6), TColor(0xA08C3C)};
        add = n < 2;
        if (add) {
            name = names[n];
            colour = values[n];
        }
    };
    colours->ColorOptions = TnvColorMode{vnmColors, vnmNames, vnmStdColors, vnmExtraColors, vnmVelmontColor,
                                         vnmSysColors, vnmOtherColors};
    colours->OnChange = [swatch, colours](TObject*) { swatch->Color = colours->ColorValue.get(); };
    colours->ColorValue = TColor(0xFF99FF);
    swatch->Color = colours->ColorValue.get();

    auto* names = new TvnColorComboBox(page->Owner);
    names->Parent = page;
    names->SetBounds(x + 210, y, 200, 0);
    names->ColorOptions = TnvColorMode{vnmNames, vnmStdColors, vnmExtraColors};
    names->ColorValue = TColor(0x0000FF);

    auto* fonts = new TvnFontComboBox(page->Owner);
    fonts->Parent = page;
    fonts->SetBounds(x, y + 40, 200, 0);
    fonts->DropDownCount = 12;
    fonts->OnChange = [sample, fonts](TObject*) {
        if (!fonts->FontName.get().empty())
            sample->Font->Name = fonts->FontName.get();
    };
    fonts->FontName = "DejaVu Serif";

    auto* fixed = new TvnFontComboBox(page->Owner);
    fixed->Parent = page;
    fixed->SetBounds(x + 210, y + 40, 200, 0);
    fixed->FontOptions = TvnFontTypes{vnftFixedOnly};
    fixed->FontName = "Courier New";

    auto* trueType = new TvnFontComboBox(page->Owner);
    trueType->Parent = page;
    trueType->SetBounds(x, y + 80, 200, 0);
    trueType->FontOptions = TvnFontTypes{vnftTrueTypeOnly, vnftSwissOnly};
    trueType->FontName = "Arial";
}
