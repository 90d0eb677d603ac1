// The move panel and splitter section of the first page: panels to drag around a box,
// splitters whose panes follow the bar, and a drag and drop between two panels.
#include <memory>
#include <string>

#include "apps/gallery/gallery.h"
#include "labels/movepanel.h"
#include "labels/splitter.h"

using namespace vcl;

namespace {

TPanel* AddPanel(TWinControl* parent, TComponent* owner, int x, int y, int w, int h,
                 const std::string& caption, TColor color)
{
    auto* p = new TPanel(owner);
    p->Parent = parent;
    p->SetBounds(x, y, w, h);
    p->Caption = caption;
    p->Color = color;
    return p;
}

}  // namespace

void BuildMovePanelSection(TPanel* page, int x, int y)
{
    TComponent* owner = page->Owner;
    y = AddSection(page, x, y, "TvMovePanel, TvVerSplit, TvHorSplit",
                   "Drag the panels inside the box (the yellow one sticks to the right); drag the "
                   "splitter bars; drag the blue tile onto the green one.");

    // A box with two move panels: one free, one sticking to the right by moving.
    auto* box = AddPanel(page, owner, x, y, 340, 190, "", TColor(0xE0E0E0));
    box->BevelOuter = bvLowered;
    auto* free = new TvMovePanel(owner);
    free->Parent = box;
    free->SetBounds(20, 20, 120, 50);
    free->Caption = "Drag me";
    auto* sticky = new TvMovePanel(owner);
    sticky->Parent = box;
    sticky->SetBounds(120, 110, 110, 60);
    sticky->Caption = "Sticks right";
    sticky->Color = TColor(0x80FFFF);
    sticky->StickWhere = stRight;
    auto* where = new TLabel(owner);
    where->Parent = page;
    where->Left = x;
    where->Top = y + 196;
    free->OnBeforeUpdate = [where](TObject*, int& X, int& Y, int&, int&) {
        where->Caption = "Dropped at " + std::to_string(X) + ", " + std::to_string(Y);
    };

    // A vertical splitter in the classic look with a pane on each side.
    auto* ver = new TvVerSplit(owner);
    ver->Parent = page;
    ver->SetBounds(x + 360, y, 360, 190);
    ver->WhereSplit = 150;
    AddPanel(ver, owner, 0, 0, 150, 190, "Left", TColor(0xF0E0D0));
    AddPanel(ver, owner, 156, 0, 204, 190, "Right", TColor(0xD0F0E0));
    auto* split = new TLabel(owner);
    split->Parent = page;
    split->Left = x + 360;
    split->Top = y + 196;
    ver->OnSplitChange = [split, ver](TObject*) {
        split->Caption = "WhereSplit " + std::to_string(ver->WhereSplit.get());
    };
    ver->OnSplitChange(ver);

    // A horizontal splitter with the new look; only the bottom pane follows.
    auto* hor = new TvHorSplit(owner);
    hor->Parent = page;
    hor->SetBounds(x + 740, y, 210, 190);
    hor->NewLook = true;
    hor->WhereSplit = 90;
    hor->MoveOnChangeLeft = false;
    AddPanel(hor, owner, 10, 10, 190, 60, "Stays", TColor(0xE0E0FF));
    AddPanel(hor, owner, 10, 110, 190, 70, "Follows the bar", TColor(0xFFE0E0));

    // Drag and drop between two controls of the framework.
    TPanel* tile = AddPanel(page, owner, x + 970, y, 130, 60, "Drag me", TColor(0xFFC080));
    tile->DragMode = dmAutomatic;
    tile->DragCursor = crHandPoint;
    TPanel* target = AddPanel(page, owner, x + 970, y + 100, 130, 80, "Drop here",
                              TColor(0x80E080));
    target->OnDragOver = [tile](TObject*, TObject* src, int, int, TDragState, bool& accept) {
        accept = src == tile;
    };
    auto drops = std::make_shared<int>(0);
    target->OnDragDrop = [target, drops](TObject*, TObject*, int X, int Y) {
        ++*drops;
        target->Caption = "Dropped " + std::to_string(*drops) + "x at " + std::to_string(X) +
                          "," + std::to_string(Y);
    };
}
