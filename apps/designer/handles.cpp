/*
 * Paints the boxes of non-visual components and the selection's grab handles, and holds the one
 * screen outline that callers share.
 */
#include "apps/designer/handles.h"

#include <cctype>

#include "foundation/winapi/user/outline.h"

using namespace vcl;

namespace designer {

void TComponentIcon::Paint()
{
    TCanvas* c = GetCanvas();
    RECT r = GetClientRect();
    c->GetBrush()->SetStyle(bsSolid);
    c->GetBrush()->SetColor(clBtnFace);
    c->FillRect(r);
    DrawEdge(c->GetHandle(), &r, EDGE_RAISED, BF_RECT);
    std::string name = component_->ClassName();
    // Skips the first letter and the lower-case prefix after it: "TMainMenu" gives "Mai", "TvLed"
    // gives "Led".
    std::size_t from = 1;
    while (from < name.size() && std::islower(static_cast<unsigned char>(name[from])))
        ++from;
    std::string shortName = name.substr(from, 3);
    c->SetFont(GetFont());
    c->GetFont()->SetSize(7);
    c->GetBrush()->SetStyle(bsClear);
    c->TextRect(r, (r.right - c->TextWidth(shortName)) / 2, (r.bottom - c->TextHeight(shortName)) / 2, shortName);
}

void TGrabHandle::Paint()
{
    TCanvas* c = GetCanvas();
    c->GetBrush()->SetStyle(bsSolid);
    // Black marks a handle that can size its control, gray one that only shows the selection.
    c->GetBrush()->SetColor(sizing ? clBlack : clGray);
    RECT r = GetClientRect();
    c->FillRect(r);
}

user::ScreenOutline& BandOutline()
{
    // Made on the first call and kept until the program ends.
    static user::ScreenOutline outline;
    return outline;
}

} // namespace designer
