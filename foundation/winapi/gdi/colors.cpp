// The classic "Windows Standard" colour scheme, one fixed table for every machine.
#include "foundation/winapi/gdi/colors.h"

#include <array>
#include <memory>

#include "foundation/winapi/gdi/gdi_internal.h"

namespace {

constexpr std::array<DWORD, COLOR_COUNT> kScheme = {
    RGB(192, 192, 192),   // COLOR_SCROLLBAR
    RGB(0, 128, 128),     // COLOR_BACKGROUND
    RGB(0, 0, 128),       // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),   // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),   // COLOR_MENU
    RGB(255, 255, 255),   // COLOR_WINDOW
    RGB(0, 0, 0),         // COLOR_WINDOWFRAME
    RGB(0, 0, 0),         // COLOR_MENUTEXT
    RGB(0, 0, 0),         // COLOR_WINDOWTEXT
    RGB(255, 255, 255),   // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),   // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),   // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),   // COLOR_APPWORKSPACE
    RGB(0, 0, 128),       // COLOR_HIGHLIGHT
    RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),   // COLOR_BTNFACE
    RGB(128, 128, 128),   // COLOR_BTNSHADOW
    RGB(128, 128, 128),   // COLOR_GRAYTEXT
    RGB(0, 0, 0),         // COLOR_BTNTEXT
    RGB(192, 192, 192),   // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),         // COLOR_3DDKSHADOW
    RGB(192, 192, 192),   // COLOR_3DLIGHT
    RGB(0, 0, 0),         // COLOR_INFOTEXT
    RGB(255, 255, 225),   // COLOR_INFOBK
    RGB(0, 0, 0),         // 25: unused
    RGB(0, 0, 255),       // COLOR_HOTLIGHT
    RGB(16, 132, 208),    // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),   // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),       // COLOR_MENUHILIGHT
    RGB(192, 192, 192),   // COLOR_MENUBAR
};

}  // namespace

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return 0;
    return kScheme[std::size_t(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return nullptr;
    // Made on first use and never freed, like stock objects.
    static std::array<HBRUSH, COLOR_COUNT>* brushes = [] {
        auto* a = new std::array<HBRUSH, COLOR_COUNT>{};
        for (int i = 0; i < COLOR_COUNT; ++i) {
            auto b = std::make_unique<gdi::BrushObj>();
            b->style = 0;
            b->color = kScheme[std::size_t(i)];
            b->stock = true;
            (*a)[std::size_t(i)] = static_cast<HBRUSH>(gdi::RegisterObject(std::move(b)));
        }
        return a;
    }();
    return (*brushes)[std::size_t(index)];
}

std::int32_t ColorToRGB(TColor c)
{
    if (c < 0)
        return std::int32_t(GetSysColor(int(std::uint32_t(c) & 0xFF)));
    return c;
}
