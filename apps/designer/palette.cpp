/*
 * Shows the registered component classes as buttons, one tab for each palette page. ShowPage
 * builds a page's sheet of buttons the first time it is shown and hides the other sheets. A click
 * goes through Pick, which keeps the one picked class for the whole palette, repaints the buttons
 * and reports through OnPick. A button paints the picture that Picture makes of a live control and
 * caches by class, or a few letters of the class name when there is none.
 */
#include "apps/designer/palette.h"

#include <algorithm>
#include <cctype>

#include "foundation/vcl/controls/stdctrls.h"

using namespace vcl;

namespace designer {

// A flat button showing a short form of the class name; down while its class is picked.
class TPaletteButton : public TCustomControl {
public:
    // The button has no owner; its parent sheet frees it. The class is kept by reference and later
    // compared by address, so the class object must outlive the button.
    TPaletteButton(TWinControl* parent, TPalette* palette, const TClass& cls, int index)
        : TCustomControl(nullptr)
        , palette_(palette)
        , cls_(cls)
    {
        // Buttons stand in one row with a pixel between them, the first starting at 2.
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
        // A click on the button that is already down lets it up again and picks nothing.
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
        // The face moves one pixel right and down while the button is pressed in.
        const int shift = down ? 1 : 0;
        SIZE size {};
        if (HBITMAP pic = palette_->Picture(cls_, size)) {
            // The control's picture, scaled into the button keeping its proportions.
            const int room = TPalette::kButtonSize - 6;
            const int big = std::max(size.cx, size.cy);
            // The longer side fills the room and the other follows: a 96 by 48 picture becomes
            // room by room / 2. The lower bound of 1 keeps a very thin picture visible.
            const int w = std::max<int>(1, int(size.cx * room / big)), h = std::max<int>(1, int(size.cy * room / big));
            HDC src = CreateCompatibleDC(c->GetHandle());
            HGDIOBJ old = SelectObject(src, pic);
            SetStretchBltMode(c->GetHandle(), HALFTONE);
            StretchBlt(c->GetHandle(), (r.right - w) / 2 + shift, (r.bottom - h) / 2 + shift, w, h, src, 0, 0,
                size.cx, size.cy, SRCCOPY);
            // The bitmap belongs to the palette's cache, so it is taken out of the device context
            // before that is deleted.
            SelectObject(src, old);
            DeleteDC(src);
            return;
        }
        // The letters after the class prefix ("Led" for TvLed, "Dot" for TvnDotLabel).
        const std::string& name = cls_.ClassName();
        std::size_t from = 1;
        while (from < name.size() && std::islower(static_cast<unsigned char>(name[from])))
            ++from;
        c->SetFont(GetFont());
        c->GetFont()->SetSize(7);
        c->GetBrush()->SetStyle(bsClear);
        const std::string face = name.substr(from, 4);
        c->TextRect(r, (r.right - c->TextWidth(face)) / 2 + shift, (r.bottom - c->TextHeight(face)) / 2 + shift, face);
    }

private:
    TPalette* palette_;
    const TClass& cls_;
};

// The sheets start as nullptr, one for each page, and ShowPage fills them in as needed.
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

TPalette::~TPalette()
{
    // The cached bitmaps belong to the palette. Classes without a picture have a null entry, which
    // is skipped.
    for (auto& [cls, shot] : pictures_)
        if (shot.bitmap) DeleteObject(shot.bitmap);
    if (host_) host_->Free();
}

// Creates a control of the class, lets it paint into a bitmap and keeps the result. The bitmap
// stays the palette's; nullptr tells the button to draw letters.
HBITMAP TPalette::Picture(const TClass& cls, SIZE& size)
{
    // A failed try is cached too, so a class that has no picture is not created again at each
    // paint.
    if (auto it = pictures_.find(&cls); it != pictures_.end()) {
        size = it->second.size;
        return it->second.bitmap;
    }
    Shot shot { nullptr, SIZE {} };
    // Only controls can paint themselves. Forms, other components and classes that cannot be
    // created get the lettered face.
    if (cls.InheritsFrom<TControl>() && !cls.InheritsFrom<TCustomForm>() && cls.CanCreate()) {
        // One hidden form, made when first needed, serves as parent for all the sample controls.
        if (!host_) host_ = new TForm(nullptr);
        TControl* ctl = nullptr;
        HDC dc = nullptr;
        HBITMAP bmp = nullptr;
        try {
            ctl = static_cast<TControl*>(cls.Create(nullptr));
            ctl->SetParent(host_);
            // Larger controls are cut, not scaled: 185 by 40 is taken as its left 96 by 40. The
            // lower bound avoids an empty bitmap.
            const int w = std::clamp(ctl->GetWidth(), 1, 96), h = std::clamp(ctl->GetHeight(), 1, 96);
            HDC screen = GetDC(nullptr);
            dc = CreateCompatibleDC(screen);
            // Made from the screen's context, because a new memory context holds a monochrome
            // bitmap and would give a picture without colours.
            bmp = CreateCompatibleBitmap(screen, w, h);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bmp);
            RECT all { 0, 0, w, h };
            FillRect(dc, &all, HBRUSH(COLOR_BTNFACE + 1));
            // With a device context in wParam the control paints into it instead of into its
            // window.
            ctl->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
            // A control that shows little at its default settings (an empty label, a
            // flat button, a blank box) says more by its letters: a quarter of the
            // picture must differ from its commonest colour.
            std::map<COLORREF, int> counts;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ++counts[GetPixel(dc, x, y) & 0xFFFFFF];
            int common = 0;
            for (const auto& [colour, n] : counts)
                common = std::max(common, n);
            const int drawn = w * h - common;
            SelectObject(dc, old);
            // At 96 by 96 there are 9216 pixels, so at least 2304 must differ from the commonest
            // colour.
            if (drawn * 100 >= w * h * 25) {
                shot = Shot { bmp, SIZE { w, h } };
                // The cache owns the bitmap now. Clearing the variable keeps the clean-up below
                // from deleting it.
                bmp = nullptr;
            }
        } catch (const std::exception&) {
            // A control that cannot paint alone keeps the lettered face.
        }
        if (bmp) DeleteObject(bmp);
        if (dc) DeleteDC(dc);
        if (ctl) ctl->Free();
    }
    pictures_[&cls] = shot;
    size = shot.size;
    return shot.bitmap;
}

void TPalette::ShowPage(int index)
{
    // An index outside the pages, such as page 0 of an empty palette, changes nothing.
    if (index < 0 || index >= int(pages_.size())) return;
    if (GetTabIndex() != index) SetTabIndex(index);
    // Building a page only when it is shown avoids making buttons, and the sample controls behind
    // their pictures, for pages nobody opens.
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

// Searches the current tab only: a class on another page gives nullptr, as does a page whose sheet
// is not built yet.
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
    // Picking the same class again neither repaints nor calls OnPick.
    if (picked_ == cls) return;
    // Set before the repaint and the callback, as the buttons compare themselves with Picked()
    // when they paint.
    picked_ = cls;
    for (TWinControl* sheet : sheets_)
        if (sheet)
            for (int i = 0; i < sheet->GetControlCount(); ++i)
                sheet->GetControl(i)->Invalidate();
    // Also called with nullptr when a pick is taken back, so the listener can drop its class.
    if (OnPick) OnPick(cls);
}

} // namespace designer
