// The component palette: one tab per registered page, a button per component (its
// class name as hint). Pressing a button picks the class the next press on the design
// form drops; pressing it again, or dropping, gives the pick back.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "designtime/designintf.h"
#include "foundation/vcl/controls/comctrls.h"
#include "foundation/vcl/controls/forms.h"

namespace designer {

class TPaletteButton;

class TPalette : public vcl::TTabControl {
public:
    static constexpr int kButtonSize = 28;

    // Owned by its parent, filling it.
    TPalette(vcl::TWinControl* parent, const std::vector<designtime::TPalettePage>& pages);
    ~TPalette() override;

    // Shows a page's buttons (made the first time the page is shown).
    void ShowPage(int index);
    int PageIndex() const { return GetTabIndex(); }
    // The button of a class on the page shown, or nullptr.
    vcl::TControl* ButtonOf(const vcl::TClass& cls) const;
    const vcl::TClass* Picked() const { return picked_; }
    void Pick(const vcl::TClass* cls);

    // The pick changed (nullptr: none).
    std::function<void(const vcl::TClass*)> OnPick;

    // A control class painted off-screen at its own size (at most 96 x 96), made the
    // first time a button asks and kept; nullptr for a class that is not a control or
    // does not paint. Size is the picture's.
    HBITMAP Picture(const vcl::TClass& cls, SIZE& size);

private:
    friend class TPaletteButton;
    struct Shot {
        HBITMAP bitmap;
        SIZE size;
    };
    std::map<const vcl::TClass*, Shot> pictures_;
    vcl::TForm* host_ = nullptr; // parent of the controls being painted, never shown
    std::vector<designtime::TPalettePage> pages_;
    std::vector<vcl::TWinControl*> sheets_; // per page, nullptr until shown
    const vcl::TClass* picked_ = nullptr;
};

} // namespace designer
