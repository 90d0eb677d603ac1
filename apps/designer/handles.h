// The design surface's own windows on the form: the boxes of non-visual components,
// the grab handles of the selection, and the band's outline on the screen.
#pragma once

#include "apps/designer/surface.h"
#include "foundation/vcl/controls/controls.h"

namespace user {
class ScreenOutline;
}

namespace designer {

// A non-visual component on the form: a raised box at its design position showing a
// short form of its class name.
class TComponentIcon : public vcl::TCustomControl {
public:
    TComponentIcon(vcl::TForm* form, vcl::TComponent* component)
        : vcl::TCustomControl(nullptr)
        , component_(component)
    {
        SetDesigning(true);
        SetBounds(component->GetDesignLeft(), component->GetDesignTop(), TDesignSurface::kIconSize,
            TDesignSurface::kIconSize);
        SetParent(form);
    }
    vcl::TComponent* Component() const { return component_; }

protected:
    void Paint() override;

private:
    vcl::TComponent* component_;
};

// A small square on a corner or side of a selected component. The handles of a single
// control size it; the others only show the selection.
class TGrabHandle : public vcl::TCustomControl {
public:
    explicit TGrabHandle(vcl::TForm* form)
        : vcl::TCustomControl(nullptr)
    {
        SetDesigning(true);
        SetVisible(false);
        SetParent(form);
    }
    int index = -1; // 0..7 as TDesignSurface::HandleRect, when sizing
    vcl::TComponent* component = nullptr;
    bool sizing = false;

protected:
    void Paint() override;
};

// The outline a band or a drop draws on the screen, one for the program.
user::ScreenOutline& BandOutline();

} // namespace designer
