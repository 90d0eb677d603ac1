#include "apps/gallery/gallery.h"

#include "foundation/vcl/core/properties.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TGalleryForm);

const std::array<const char*, TGalleryForm::kPages> TGalleryForm::kPageNames = {
    "VelmontSoft", "VelmontSoft II", "VelmontSoft III", "VelmontSoft IIII"};

TGalleryForm::TGalleryForm(TComponent* AOwner) : TForm(AOwner)
{
    Caption = std::string("Velmont gallery");
    SetBounds(20, 20, 1560, 960);
    Color = clBtnFace;

    FTabs = new TPanel(this);
    FTabs->Parent = this;
    FTabs->Align = alTop;
    FTabs->Height = 26;
    FTabs->BevelOuter = bvNone;
    int x = 8;
    for (int i = 0; i < kPages; ++i) {
        auto* tab = new TLabel(this);
        tab->Parent = FTabs;
        tab->Caption = std::string(kPageNames[i]);
        tab->Left = x;
        tab->Top = 6;
        tab->OnClick = [this, i](TObject*) { ShowPage(i); };
        x += 120;
        FTabLabels[i] = tab;

        auto* page = new TPanel(this);
        page->Parent = this;
        page->Align = alClient;
        page->BevelOuter = bvLowered;
        page->Visible = false;
        FPages[i] = page;
    }
    BuildIndicatorPage(FPages[0]);
    BuildServicesPage(FPages[1]);
    BuildControlsPage(FPages[2]);
    BuildInstrumentsPage(FPages[3]);
    ShowPage(0);
}

void TGalleryForm::ShowPage(int index)
{
    if (index < 0 || index >= kPages || index == FPage)
        return;
    for (int i = 0; i < kPages; ++i) {
        FPages[i]->Visible = i == index;
        TFont* f = FTabLabels[i]->Font;
        f->Style = i == index ? TFontStyles{fsBold} : TFontStyles{};
    }
    FPage = index;
}

int AddSection(TPanel* page, int x, int y, const std::string& title, const std::string& text)
{
    auto* heading = new TLabel(page->Owner);
    heading->Parent = page;
    heading->Caption = title;
    heading->Font->Style = TFontStyles{fsBold};
    heading->Left = x;
    heading->Top = y;
    auto* note = new TLabel(page->Owner);
    note->Parent = page;
    note->Caption = text;
    note->Left = x;
    note->Top = y + heading->Height + 2;
    return note->Top + note->Height + 6;
}
