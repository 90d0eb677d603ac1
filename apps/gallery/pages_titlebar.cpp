// The title-bar switch section of the second page: a button that hides and shows the
// gallery's own caption.
#include "apps/gallery/gallery.h"
#include "labels/titlebar.h"

using namespace vcl;

void BuildTitleBarSection(TPanel* page, int x, int y)
{
    TComponent* owner = page->Owner;   // the gallery form
    y = AddSection(page, x, y, "TvTitleBar",
                   "Switches the gallery's caption off and on; the client area keeps its size.");
    auto* title = new TvTitleBar(owner);
    auto* button = new TPanel(owner);
    button->Parent = page;
    button->SetBounds(x, y, 180, 32);
    button->Caption = "Hide the title bar";
    button->Name = "TitleBarButton";
    auto* state = new TLabel(owner);
    state->Parent = page;
    state->Left = x + 196;
    state->Top = y + 9;
    state->Caption = "Caption shown";
    title->OnChange = [title, button, state](TObject*) {
        const bool shown = title->IsShowTitleBar();
        button->Caption = shown ? "Hide the title bar" : "Show the title bar";
        state->Caption = shown ? "Caption shown" : "Caption hidden";
    };
    button->OnClick = [title](TObject*) { title->SetTitleBar(!title->IsShowTitleBar()); };
}
