#include "apps/designer/palette.h"

#include <cctype>

#include "foundation/vcl/controls/stdctrls.h"

using namespace vcl;

namespace designer {

// A flat button showing a short form of the class name; down while its class is picked.
class TPaletteButton : public TCustomControl {
public:
    TPaletteButton(TWinControl* parent, TPalette* palette, const TClass& cls, int index)
        : TCustomControl(nullptr)
        , palette_(palette)
        , cls_(cls)
    {
        SetBounds(2 + index * (TPalette::kButtonSize + 1), 2, TPalette::kButtonSize, TPalette::kButtonSize);
        SetHint(cls.ClassName());
        SetShowHint(true);
        SetParent(parent);
    }
    const TClass& Class() const { return cls_; }

protected:
    void MouseDown(TMouseButton button, TShiftState, int, int) override
    {
        if (button != mbLeft) return;
        palette_->Pick(palette_->Picked() == &cls_ ? nullptr : &cls_);
    }
    void Paint() override
    {
        TCanvas* c = GetCanvas();
        RECT r = GetClientRect();
        const bool down = palette_->Picked() == &cls_;
        c->GetBrush()->SetStyle(bsSolid);
        c->GetBrush()->SetColor(down ? clBtnHighlight : clBtnFace);
        c->FillRect(r);
        DrawEdge(c->GetHandle(), &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // The letters after the class prefix ("Led" for TvLed, "Dot" for TvnDotLabel).
        const std::string& name = cls_.ClassName();
        std::size_t from = 1;
        while (from < name.size() && std::islower(static_cast<unsigned char>(name[from])))
            ++from;
        c->SetFont(GetFont());
        c->GetFont()->SetSize(7);
        c->GetBrush()->SetStyle(bsClear);
        const std::string face = name.substr(from, 4);
        const int shift = down ? 1 : 0;
        c->TextRect(r, (r.right - c->TextWidth(face)) / 2 + shift, (r.bottom - c->TextHeight(face)) / 2 + shift, face);
    }

private:
    TPalette* palette_;
    const TClass& cls_;
};

TPalette::TPalette(TWinControl* parent, const std::vector<designtime::TPalettePage>& pages)
    : TTabControl(parent)
    , pages_(pages)
    , sheets_(pages.size(), nullptr)
{
    // The parent first: the tabs make the window.
    SetAlign(alClient);
    SetParent(parent);
    for (const designtime::TPalettePage& p : pages_)
        GetTabs()->Add(p.name);
    SetShowHint(true);
    OnChange = [this](TObject*) { ShowPage(GetTabIndex()); };
}

void TPalette::ShowPage(int index)
{
    if (index < 0 || index >= int(pages_.size())) return;
    if (GetTabIndex() != index) SetTabIndex(index);
    if (!sheets_[std::size_t(index)]) {
        auto* sheet = new TPanel(this);
        sheet->SetBevelOuter(bvNone);
        sheet->SetAlign(alClient);
        sheet->SetParent(this);
        const auto& classes = pages_[std::size_t(index)].classes;
        for (std::size_t i = 0; i < classes.size(); ++i)
            new TPaletteButton(sheet, this, *classes[i], int(i));
        sheets_[std::size_t(index)] = sheet;
    }
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i]) sheets_[i]->SetVisible(int(i) == index);
}

TControl* TPalette::ButtonOf(const TClass& cls) const
{
    const int page = GetTabIndex();
    if (page < 0 || !sheets_[std::size_t(page)]) return nullptr;
    TWinControl* sheet = sheets_[std::size_t(page)];
    for (int i = 0; i < sheet->GetControlCount(); ++i)
        if (auto* b = dynamic_cast<TPaletteButton*>(sheet->GetControl(i)); b && &b->Class() == &cls) return b;
    return nullptr;
}

void TPalette::Pick(const TClass* cls)
{
    if (picked_ == cls) return;
    picked_ = cls;
    for (TWinControl* sheet : sheets_)
        if (sheet)
            for (int i = 0; i < sheet->GetControlCount(); ++i)
                sheet->GetControl(i)->Invalidate();
    if (OnPick) OnPick(cls);
}

} // namespace designer
