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

    // The pages lie in the tab control's area: a click on a tab, or Ctrl+Tab,
    // Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp from any component, turns them.
    FTabs = new TTabControl(this);
    FTabs->Parent = this;
    FTabs->Align = alClient;
    for (int i = 0; i < kPages; ++i) {
        FTabs->Tabs->Add(kPageNames[i]);
        auto* page = new TPanel(this);
        page->Parent = FTabs;
        page->Align = alClient;
        page->BevelOuter = bvNone;
        page->Visible = false;
        FPages[i] = page;
    }
    FTabs->OnChange = [this](TObject*) { ShowPage(FTabs->TabIndex); };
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
    for (int i = 0; i < kPages; ++i)
        FPages[i]->Visible = i == index;
    FPage = index;
    FTabs->TabIndex = index;
    // A focus left on the page just hidden goes to the tabs, so the keys still turn them.
    bool inPage = false;
    for (TWinControl* p = GetActiveControl(); p; p = p->GetParent())
        inPage = inPage || p == FPages[index];
    if (!inPage && GetActiveControl() != FTabs && FTabs->CanFocus())
        FTabs->SetFocus();
}

// Heights are read after the captions are set. With both labels 13 pixels high, y = 10 puts the
// note at 25 and returns 44.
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
