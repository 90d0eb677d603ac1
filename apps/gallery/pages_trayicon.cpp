// The tray icon and the application information on the services page: a line that
// adds and removes the icon (it docks only where a tray host runs) and shows its
// events, and the system as TvShowApp reports it. What takes time (the processor's
// speed, the host look-up) is read when its line is clicked.
#include <string>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/util/datetime.h"
#include "foundation/winapi/gdi/icon.h"
#include "services/showapp.h"
#include "services/trayicon.h"

using namespace vcl;

namespace {

TLabel* Line(TPanel* page, int x, int y, const std::string& text)
{
    auto* label = new TLabel(page->Owner);
    label->Parent = page;
    label->Caption = text;
    label->Left = x;
    label->Top = y;
    return label;
}

// 16 x 16: a blue disc with a white "V", on a transparent ground.
HICON GalleryIcon()
{
    BYTE andBits[32] = {};
    std::uint32_t xorBits[256];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const bool disc = dx * dx + dy * dy <= 15 * 15;
            const bool vee = y >= 4 && y <= 11 && (x == 4 + (y - 4) / 2 || x == 11 - (y - 4) / 2);
            if (!disc)
                andBits[y * 2 + x / 8] |= BYTE(0x80 >> (x % 8));
            xorBits[y * 16 + x] = !disc ? 0 : vee ? 0xFFFFFF : 0x2050C0;
        }
    return CreateIcon(nullptr, 16, 16, 1, 32, andBits, reinterpret_cast<const BYTE*>(xorBits));
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace

void BuildApplicationSection(TPanel* page, int x, int y)
{
    y = AddSection(page, x, y, "TvTrayIcon",
                   "An icon in the desktop's tray with a tool tip and a menu; click the line below.");
    auto* tray = new TvTrayIcon(page->Owner);
    TIcon icon;
    icon.SetHandle(GalleryIcon());
    tray->Icon = &icon;
    tray->ToolTip = "Velmont gallery";
    auto* menu = new TPopupMenu(page->Owner);
    auto* front = new TMenuItem(menu);
    front->Caption = "Bring the gallery to the front";
    front->Default = true;
    menu->GetItems()->Add(front);
    tray->PopupMenu = menu;
    tray->DoDefaultMenu = true;
    auto* toggle = Line(page, x + 12, y, "Active: off (click to add the icon)");
    auto* events = Line(page, x + 12, y + 18, "Events: none yet");
    auto* owner = dynamic_cast<TCustomForm*>(page->GetOwner());
    front->OnClick = [owner](TObject*) {
        if (owner)
            owner->BringToFront();
    };
    toggle->OnClick = [tray, toggle](TObject*) {
        tray->Active = !tray->Active;
        toggle->Caption = tray->Active ? "Active: on (click to remove the icon)"
                                       : "Active: off (no tray host took the icon; click to try again)";
    };
    auto note = [events](const std::string& what) { events->Caption = "Events: " + what; };
    tray->OnClick = [note](TObject*) { note("click"); };
    tray->OnDblClick = [note](TObject*) { note("double click"); };
    tray->OnRightMenu = [note](TObject*) { note("right click, menu"); };
    tray->OnMidClick = [note](TObject*, TMouseButton, TShiftState, int, int) { note("middle click"); };
    tray->OnDefaultMenu = [note](TObject*, bool&) { note("double click, default item"); };

    y = AddSection(page, x, y + 48, "TvShowApp", "The application and the system it runs on.");
    auto* app = new TvShowApp(page->Owner);
    Line(page, x + 12, y, "System: " + app->WindowsString.get() + ", computer " + app->ComputerName.get() +
                              ", user " + app->UserName.get());
    Line(page, x + 12, y + 18,
         "Processor: " + app->CPUVendor.get() + " family " + std::to_string(app->CPUType.get()) + " model " +
             std::to_string(app->CPUModel.get()) + " stepping " + std::to_string(app->CPUStepping.get()) +
             ", MMX " + YesNo(app->CPUMMX) + (app->CPUString.get().empty() ? "" : ", " + app->CPUString.get()));
    auto* speed = Line(page, x + 12, y + 36, "Speed: click to measure");
    speed->OnClick = [app, speed](TObject*) {
        const int mhz = app->CPUSpeed;
        speed->Caption = mhz < 0 ? "Speed: cannot be measured here" : "Speed: " + std::to_string(mhz) + " MHz";
    };
    const long double colours = app->NumberOfColors;
    Line(page, x + 12, y + 54,
         "Screen: " + std::to_string(app->BitsPerColor.get()) + " bits per pixel, " +
             std::to_string(static_cast<unsigned long long>(colours)) + " colours");
    Line(page, x + 12, y + 72,
         "Directories: system " + app->WinDir.get() + ", libraries " + app->SystemDir.get() + ", temporary " +
             app->TempDir.get());
    auto* host = Line(page, x + 12, y + 90, "Host: click to look up the name and address");
    host->OnClick = [app, host](TObject*) {
        app->EnabledHostInfo = true;
        host->Caption = "Host: " + app->IPHostName.get() + ", " + app->IPHostAddress.get();
    };
    auto* date = Line(page, x + 12, y + 108, "");
    auto showDate = [app, date] {
        static const char* const kModes[] = {"as it was", "four-digit years", "two-digit years"};
        date->Caption = "Short date: " + DefaultDateTimeSettings().ShortDateFormat + " (" +
                        kModes[int(app->ShortDate.get())] + "; click for the next rule)";
    };
    showDate();
    date->OnClick = [app, showDate](TObject*) {
        app->ShortDate = TvShortDateFormat((int(app->ShortDate.get()) + 1) % 3);
        showDate();
    };
    Line(page, x + 12, y + 126,
         "Environment: " + std::to_string(app->EnvironmentLines.get()->GetCount()) + " variables; version " +
             std::to_string(app->WinVerMajor.get()) + "." + std::to_string(app->WinVerMinor.get()) + "." +
             std::to_string(app->WinVerBuild.get()));
}
