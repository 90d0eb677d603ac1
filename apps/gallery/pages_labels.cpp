// The labels section of the controls page: big, 3D and URL labels in their looks, an
// angle label turning on a timer, and a mouse spot over a picture that reports the mouse.
#include <memory>
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/extctrls.h"
#include "labels/anglelabel.h"
#include "labels/biglabel.h"
#include "labels/mousespot.h"

using namespace vcl;

namespace {

Tv3DLabel* Add3D(TPanel* page, int x, int y, const std::string& caption)
{
    auto* l = new Tv3DLabel(page->Owner);
    l->Parent = page;
    l->Left = x;
    l->Top = y;
    l->Font->Name = "Arial";
    l->Font->Height = -22;
    l->Font->Style = TFontStyles { fsBold };
    l->Caption = caption;
    return l;
}

} // namespace

void BuildLabelsSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvBigLabel, Tv3DLabel, TvnURLLabel, TvAngleLabel, TvMouseSpot",
        "Raised, sunken and shadowed captions, a link, a turning caption and a hot spot.");

    auto* big = new TvBigLabel(page->Owner);
    big->Parent = page;
    big->AutoSize = false;
    big->SetBounds(x, y, 200, 48);
    big->Transparent = false;
    big->Color = TColor(0xE0FFFF);
    big->Caption = std::string("A big label breaks its words whenever it paints, and its "
                               "caption may be of any length.");
    auto* hover = new TvBigLabel(page->Owner);
    hover->Parent = page;
    hover->Left = x;
    hover->Top = y + 56;
    hover->Caption = std::string("Point at me");
    hover->OnMouseEnter = [hover](TObject*) { hover->Font->Color = clRed; };
    hover->OnMouseLeave = [hover](TObject*) { hover->Font->Color = clWindowText; };

    Add3D(page, x + 220, y, "Raised");
    Add3D(page, x + 220, y + 34, "Sunken")->Raised = false;
    auto* shadow = Add3D(page, x + 220, y + 68, "Shadow");
    shadow->UseDropShadow = true;
    shadow->DropShadowSize = 3;
    shadow->Font->Color = TColor(0x00A0FF);

    auto* link = new TvnURLLabel(page->Owner);
    link->Parent = page;
    link->Left = x;
    link->Top = y + 84;
    link->Caption = std::string("&Velmont on the web");
    auto* status = new TLabel(page->Owner);
    status->Parent = page;
    status->Left = x;
    status->Top = y + 108;
    status->Caption = std::string("Click the link: the desktop opens it.");
    link->OnClick = [status](TObject*) { status->Caption = std::string("Opening..."); };

    // Turning a few degrees at a time.
    auto* angle = new TvAngleLabel(page->Owner);
    angle->Parent = page;
    angle->Left = x + 380;
    angle->Top = y - 6;
    angle->Font->Name = "Arial";
    angle->Font->Height = -18;
    angle->Font->Style = TFontStyles { fsBold };
    angle->Font->Color = clNavy;
    angle->Use3D = true;
    angle->Caption = std::string("Turning");
    auto* turner = new TTimer(page->Owner);
    turner->SetInterval(50);
    turner->SetOnTimer([angle](TObject*) { angle->Angle = (angle->Angle.get() + 3) % 360; });
    auto* boxed = new TvAngleLabel(page->Owner);
    boxed->Parent = page;
    boxed->Left = x + 530;
    boxed->Top = y;
    boxed->Transparent = false;
    boxed->Color = TColor(0x80FFFF);
    boxed->Caption = std::string("45 degrees");
    boxed->Angle = 45;

    // A picture with a hot spot on it: the spot reports the mouse.
    const int py = y + 140;
    auto* picture = new TPanel(page->Owner);
    picture->Parent = page;
    picture->SetBounds(x, py, 240, 90);
    picture->BevelOuter = bvLowered;
    picture->Color = TColor(0x406040);
    picture->Caption = std::string();
    auto* spot = new TvMouseSpot(page->Owner);
    spot->Parent = picture;
    spot->SetBounds(80, 25, 80, 40);
    spot->Cursor = crHandPoint;
    auto* said = new TLabel(page->Owner);
    said->Parent = page;
    said->Left = x + 250;
    said->Top = py + 36;
    said->Caption = std::string("The spot in the middle of the picture is invisible.");
    spot->OnMouseEnter = [said](TObject*) { said->Caption = std::string("Mouse over the spot"); };
    spot->OnMouseLeave = [said](TObject*) { said->Caption = std::string("Mouse left the spot"); };
    spot->OnClick = [said](TObject*) { said->Caption = std::string("Spot clicked"); };
}
