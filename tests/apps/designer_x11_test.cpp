// The designer end to end on a private Xvfb, driven by xdotool as a user would: a LED
// and a knob from the palette onto the form, Blink and Max set in the inspector, the
// form saved with Ctrl+S, opened again through File > Open..., and the file compared
// with the text it must hold.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/designer/designer.h"
#include "apps/designer/propgrid.h"
#include "apps/designer/palette.h"
#include "foundation/backend/backend.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/user/user.h"
#include "indicators/led.h"
#include "panels/knob.h"
#include "tests/foundation/winapi/user/user_xvfb.h"

// Xlib last: its macros clash with names above.
#include "tests/foundation/winapi/user/x11_window_util.h"

using namespace vcl;
using usertest::PumpUntil;
using usertest::Settle;

namespace {

// What the form file holds after the session (the form's own lines, then the two
// components in the order they were dropped).
const char* const kExpected = R"(object Form1: TForm1
  Left = 240
  Top = 130
  Width = 408
  Height = 327
  Caption = 'Form1'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  ShowHint = False
  object vLed1: TvLed
    Left = 24
    Top = 24
    LEDColor = lctRed
    Enabled = True
    Blink = True
  end
  object vKnob1: TvKnob
    Left = 120
    Top = 30
    Width = 60
    Height = 60
    Max = 250
    TabOrder = 0
  end
end
)";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Xdo(const std::vector<std::string>& args) { return usertest::Xdotool(args); }

// xdotool started without waiting: its input reaches a modal dialog's own loop.
pid_t XdoLater(const std::vector<std::string>& args)
{
    std::vector<std::string> all { "xdotool" };
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

void ClickAt(POINT screen)
{
    ASSERT_EQ(Xdo({ "mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1" }), 0);
}

POINT CentreOf(TControl* c)
{
    return c->ClientToScreen(POINT { c->GetWidth() / 2, c->GetHeight() / 2 });
}

// The value cell of an inspector row, on the screen.
POINT RowValue(designer::TObjectInspector* inspector, const std::string& name)
{
    const std::vector<std::string> rows = inspector->RowNames();
    auto it = std::find(rows.begin(), rows.end(), name);
    if (it == rows.end()) return POINT { -1, -1 };
    const int index = int(it - rows.begin());
    TCustomControl* grid = inspector->Grid();
    const int rowHeight = 16;
    if ((index + 1) * rowHeight > grid->GetClientHeight()) return POINT { -1, -1 };
    return grid->ClientToScreen(POINT { grid->GetClientWidth() * 3 / 4, index * rowHeight + rowHeight / 2 });
}

// The user's session with the designer on the X server; a failed step returns, and the
// caller tears down in any case.
void Session(const std::string& file)
{
    designer::TDesigner d(file);
    std::vector<std::string> errors;
    d.ShowError = [&](const std::string& m) { errors.push_back(m); };
    d.Show();
    designer::TDesignSurface& s = d.Surface();
    ASSERT_TRUE(PumpUntil([&] { return d.MainForm()->Showing.get() && s.Form()->Showing.get(); }));
    Settle();

    // The LED: its button on the first page, then a click on the form.
    designer::TPalette* palette = d.Palette();
    TControl* ledButton = palette->ButtonOf(*GetClass("TvLed"));
    ASSERT_NE(ledButton, nullptr);
    ClickAt(CentreOf(ledButton));
    ASSERT_TRUE(PumpUntil([&] { return s.DropClass() == GetClass("TvLed"); }));
    ClickAt(s.Form()->ClientToScreen(POINT { 24, 24 }));
    ASSERT_TRUE(PumpUntil([&] { return s.Form()->FindComponent("vLed1") != nullptr; }));
    auto* led = static_cast<TControl*>(s.Form()->FindComponent("vLed1"));

    // The knob: its page's tab, its button, then a rectangle dragged on the form.
    const RECT tab = palette->TabRect(2);
    ClickAt(palette->ClientToScreen(POINT { (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2 }));
    ASSERT_TRUE(PumpUntil([&] { return palette->PageIndex() == 2 && palette->ButtonOf(*GetClass("TvKnob")); }));
    Settle(100);
    ClickAt(CentreOf(palette->ButtonOf(*GetClass("TvKnob"))));
    ASSERT_TRUE(PumpUntil([&] { return s.DropClass() == GetClass("TvKnob"); }));
    const POINT a = s.Form()->ClientToScreen(POINT { 120, 30 });
    const POINT b = s.Form()->ClientToScreen(POINT { 180, 90 });
    ASSERT_EQ(Xdo({ "mousemove", std::to_string(a.x), std::to_string(a.y), "mousedown", "1", "mousemove",
                  std::to_string(a.x + 20), std::to_string(a.y + 20), "mousemove", std::to_string(b.x),
                  std::to_string(b.y), "mouseup", "1" }),
        0);
    ASSERT_TRUE(PumpUntil([&] { return s.Form()->FindComponent("vKnob1") != nullptr; }));
    auto* knob = static_cast<TControl*>(s.Form()->FindComponent("vKnob1"));
    EXPECT_EQ(knob->GetBoundsRect(), (RECT { 120, 30, 180, 90 }));

    // Blink on the LED: select it on the form, then its row in the inspector.
    ClickAt(CentreOf(led));
    ASSERT_TRUE(PumpUntil([&] { return s.Selection() == std::vector<TComponent*> { led }; }));
    Settle(100);
    POINT cell = RowValue(d.Inspector(), "Blink");
    ASSERT_GE(cell.x, 0) << "no Blink row in view";
    ClickAt(cell);
    Settle(100);
    ASSERT_EQ(Xdo({ "type", "--delay", "30", "True" }), 0);
    ASSERT_EQ(Xdo({ "key", "Return" }), 0);
    ASSERT_TRUE(PumpUntil([&] { return static_cast<TvLed*>(led)->GetBlink(); }));

    // Max on the knob.
    ClickAt(CentreOf(knob));
    ASSERT_TRUE(PumpUntil([&] { return s.Selection() == std::vector<TComponent*> { knob }; }));
    Settle(100);
    cell = RowValue(d.Inspector(), "Max");
    ASSERT_GE(cell.x, 0) << "no Max row in view";
    ClickAt(cell);
    Settle(100);
    ASSERT_EQ(Xdo({ "type", "--delay", "30", "250" }), 0);
    ASSERT_EQ(Xdo({ "key", "Return" }), 0);
    ASSERT_TRUE(PumpUntil([&] { return static_cast<TvKnob*>(knob)->Max.get() == 250; }));

    // Ctrl+S on the form (a click on its empty part first) writes the file.
    ClickAt(s.Form()->ClientToScreen(POINT { 300, 250 }));
    ASSERT_TRUE(PumpUntil([&] { return s.Selection().empty(); }));
    ASSERT_EQ(Xdo({ "key", "ctrl+s" }), 0);
    ASSERT_TRUE(PumpUntil([&] { return !s.Dirty() && std::filesystem::exists(file); }));
    EXPECT_EQ(ReadAll(file), kExpected);

    // File > Open...: the title on the bar, the item, then the path in the dialog.
    const int before = s.Generation();
    ClickAt(d.MainForm()->ClientToScreen(POINT { 12, 8 }));
    ASSERT_TRUE(PumpUntil([&] { return d.Menu()->GetPopupWindow() != nullptr; }));
    TCustomControl* items = d.Menu()->GetPopupWindow();
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    // Rows: New, Open...
    const POINT open = items->ClientToScreen(POINT { 30, rowHeight + rowHeight / 2 });
    const pid_t typist = XdoLater({ "search", "--sync", "--name", "^Open form$", "windowfocus", "--sync", "key", "ctrl+a", "type",
        "--delay", "20", file });
    const pid_t enter = XdoLater({ "sleep", "3", "key", "Return" });
    ASSERT_GT(typist, 0);
    ASSERT_GT(enter, 0);
    ClickAt(open);
    const bool reopened = PumpUntil([&] { return s.Generation() != before && s.Form()->FindComponent("vKnob1"); }, 8000);
    // Typists still waiting for a dialog that never came are stopped.
    for (pid_t pid : { typist, enter })
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* led2 = s.Form()->FindComponent("vLed1");
    auto* knob2 = s.Form()->FindComponent("vKnob1");
    ASSERT_NE(led2, nullptr);
    ASSERT_NE(knob2, nullptr);
    EXPECT_TRUE(static_cast<TvLed*>(led2)->GetBlink());
    EXPECT_EQ(static_cast<TvKnob*>(knob2)->Max.get(), 250);
    EXPECT_EQ(s.SaveText(), kExpected);
    EXPECT_FALSE(s.Dirty());
}

TEST(DesignerX11, DropSetSaveAndReopenThroughTheUserInterface)
{
    usertest::Xvfb server;
    if (server.display().empty()) VN_SKIP_WITHOUT("Xvfb");
    if (!usertest::FindProgram("xdotool")) VN_SKIP_WITHOUT("xdotool");
    user::Shutdown();
    std::string err;
    ASSERT_TRUE(user::SelectBackend("x11", &err)) << err;

    char dirTemplate[] = "/tmp/designer-x11-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string file = dir + "/panel.vfm";
    Session(file);
    DoneApplication();
    user::Shutdown();
    std::filesystem::remove_all(dir);
}

} // namespace
