// The gallery: every component of the library on four pages named like the palette
// pages, each component live with settings that show what it does.
#pragma once

#include <array>
#include <string>

#include "foundation/vcl/controls/comctrls.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/controls/stdctrls.h"

class TGalleryForm : public vcl::TForm {
    VCL_CLASS(TGalleryForm, vcl::TForm)
public:
    static constexpr int kPages = 4;
    static const std::array<const char*, kPages> kPageNames;

    explicit TGalleryForm(vcl::TComponent* AOwner);

    void ShowPage(int index);
    int PageIndex() const { return FPage; }
    vcl::TPanel* Page(int index) const { return FPages[index]; }

private:
    vcl::TTabControl* FTabs = nullptr;
    std::array<vcl::TPanel*, kPages> FPages{};
    int FPage = -1;
};

// Each page's content; defined beside the components they show.
void BuildIndicatorPage(vcl::TPanel* page);
void BuildServicesPage(vcl::TPanel* page);
void BuildControlsPage(vcl::TPanel* page);
void BuildInstrumentsPage(vcl::TPanel* page);
// Sections of a page that live in files of their own; y is the section's top.
void BuildGaugeSection(vcl::TPanel* page, int y);

// Sections placed on a page by its builder, from the given top.
void BuildSlideBarSection(vcl::TPanel* page, int y);
void BuildSpectrumSection(vcl::TPanel* page, int x, int y);
void BuildCreditScrollSection(vcl::TPanel* page, int x, int y);
void BuildDinMeterSection(vcl::TPanel* page, int x, int y);
// The analog clocks, within 340 x 290 pixels from (x, y).
void BuildAnalogClockSection(vcl::TPanel* page, int x, int y);
// The panel meters and the scope, within 400 x 460 pixels from (x, y).
void BuildPanelMeterSection(vcl::TPanel* page, int x, int y);
// The knobs, within 820 x 300 pixels from (x, y).
void BuildKnobSection(vcl::TPanel* page, int x, int y);
// The multimedia timer, the program runner and the size limits, within 352 x 210.
void BuildUtilitiesSection(vcl::TPanel* page, int x, int y);
// Move panels, splitters and a drag and drop, within 1118 x 250 pixels from (x, y).
void BuildMovePanelSection(vcl::TPanel* page, int x, int y);
// The title-bar switch of the gallery form, from (x, y).
void BuildTitleBarSection(vcl::TPanel* page, int x, int y);
// The labels and the mouse spot, within 700 x 310 pixels from (x, y).
void BuildLabelsSection(vcl::TPanel* page, int x, int y);
// The hint component and boxes to hover, within 820 x 380 pixels from (x, y).
void BuildHintSection(vcl::TPanel* page, int x, int y);
// The colour, gradient and glyph buttons, within 700 x 410 pixels from (x, y).
void BuildColorBtnSection(vcl::TPanel* page, int x, int y);
// Blend paint, within 410 x 300 pixels from (x, y).
void BuildBlendSection(vcl::TPanel* page, int x, int y);
// The form background of a small child form, within 410 x 110 pixels from (x, y).
void BuildBackgroundSection(vcl::TPanel* page, int x, int y);
// The tray icon and the application information, within 700 x 720 pixels from (x, y).
void BuildApplicationSection(vcl::TPanel* page, int x, int y);
// The shape buttons, within 820 x 310 pixels from (x, y).
void BuildShapeBtnSection(vcl::TPanel* page, int x, int y);
// Spin buttons, hair lines and arrow heads, within 820 x 410 pixels from (x, y).
void BuildSpinBtnSection(vcl::TPanel* page, int x, int y);
// Dividers and frames, within 400 x 160 pixels from (x, y).
void BuildDividerSection(vcl::TPanel* page, int x, int y);
// The light and push switches, within 410 x 350 pixels from (x, y).
void BuildOnOffSection(vcl::TPanel* page, int x, int y);

// The light-weight buttons over a blend, within 700 x 90 pixels from (x, y).
void BuildNWBtnSection(vcl::TPanel* page, int x, int y);

// The bitmaps, animations and tile maps, within 410 x 320 pixels from (x, y).
void BuildBitmapSection(vcl::TPanel* page, int x, int y);
// The knob and slide switches, within 400 x 350 pixels from (x, y).
void BuildKnobOnOffSection(vcl::TPanel* page, int x, int y);

// The colour and font combo boxes, within 820 x 170 pixels from (x, y).
void BuildCombosSection(vcl::TPanel* page, int x, int y);

// The tab list box, within 410 x 250 pixels from (x, y).
void BuildTabListboxSection(vcl::TPanel* page, int x, int y);

// A heading and a short line of text on a page, at (x, y); returns the bottom.
int AddSection(vcl::TPanel* page, int x, int y, const std::string& title, const std::string& text);
