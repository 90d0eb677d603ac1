// The tray icon on the headless backend's tray stand-in: adding and docking, the
// picture at the tray's size, the order of events of clicks, menus, the default menu
// item, re-docking, the posted notices and the session query.
#include "services/trayicon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/backend/headless/headless.h"
#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/winapi/gdi/icon.h"
#include "testing/image_testing.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// 8 x 8: a blue square of 6 x 6 in a transparent border.
HICON TestIcon(std::uint32_t colour = 0x0000FF)
{
    // Mask rows are padded to 16 bits, so each 8-pixel row takes two bytes and the second is
    // filler. 0x81 sets only the bits of x=0 and x=7, the transparent side columns.
    BYTE andBits[16];
    std::uint32_t xorBits[64];
    for (int y = 0; y < 8; ++y) {
        bool edgeRow = y == 0 || y == 7;
        andBits[y * 2] = BYTE(edgeRow ? 0xFF : 0x81);
        andBits[y * 2 + 1] = 0;
        for (int x = 0; x < 8; ++x)
            xorBits[y * 8 + x] = (edgeRow || x == 0 || x == 7) ? 0 : colour;
    }
    // The colours used here leave the top byte zero, so what is opaque is decided by the AND mask
    // and not by an alpha channel in the pixels.
    return CreateIcon(nullptr, 8, 8, 1, 32, andBits, reinterpret_cast<const BYTE*>(xorBits));
}

// Shared by all the tests: one main form, one tray icon owned by it, and a log that the handlers
// fill. An event with no handler set in SetUp, such as OnDefaultMenu, leaves no trace unless the
// test assigns one itself.
struct TrayTest : ::testing::Test {
    user::HeadlessDriver drv;
    TForm* form = nullptr;
    TvTrayIcon* tray = nullptr;
    std::vector<std::string> log;

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(drv.Ok());
        Application->CreateForm(form);
        tray = new TvTrayIcon(form);
        // Builds a handler that logs name, button number, held buttons and position: a left press
        // at the default point gives "Down(0L 600,5)". The inner lambda keeps only the pointer to
        // the name, which is fine because string literals are passed.
        auto mouse = [this](const char* name) {
            return [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
                log.push_back(std::string(name) + "(" + std::to_string(int(b)) + (s.Contains(ssLeft) ? "L" : "") +
                              (s.Contains(ssRight) ? "R" : "") + (s.Contains(ssMiddle) ? "M" : "") + " " +
                              std::to_string(x) + "," + std::to_string(y) + ")");
            };
        };
        tray->OnMouseDown = mouse("Down");
        tray->OnMouseUp = mouse("Up");
        tray->OnRightClick = mouse("RightClick");
        tray->OnMidClick = mouse("MidClick");
        tray->OnRightDblClick = mouse("RightDbl");
        tray->OnMidDblClick = mouse("MidDbl");
        tray->OnClick = [this](TObject*) { log.push_back("Click"); };
        tray->OnDblClick = [this](TObject*) { log.push_back("DblClick"); };
        tray->OnleftMenu = [this](TObject*) { log.push_back("LeftMenu"); };
        tray->OnRightMenu = [this](TObject*) { log.push_back("RightMenu"); };
        tray->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
            log.push_back("Move(" + std::to_string(x) + "," + std::to_string(y) + ")");
        };
    }
    void TearDown() override
    {
        // The application goes first, while the window layer its forms and tray icon rely on is
        // still up.
        DoneApplication();
        user::Shutdown();
    }
    backend::HeadlessBackend* B() { return drv.Backend(); }
    // Looks the icon up by window and current identifier, and gives 0 while the tray holds no such
    // icon. It must be asked again after anything that adds or removes the icon.
    backend::NativeId Native() { return user::TrayIconNative(tray->GetHandle(), tray->IconData().uID); }
    // Buttons are numbered as the backend does it, 1 left, 2 middle, 3 right, whereas the log
    // shows TMouseButton values: input 3 is logged as 1. Pumping at the end means the handlers
    // have run on return.
    void Input(backend::EventType type, int button, int x = 600, int y = 5)
    {
        backend::Event ev;
        ev.type = type;
        ev.window = Native();
        ev.x = x;
        ev.y = y;
        ev.button = button;
        B()->Inject(ev);
        drv.Pump();
    }
    void Click(int button, int x = 600, int y = 5)
    {
        Input(backend::EventType::ButtonDown, button, x, y);
        Input(backend::EventType::ButtonUp, button, x, y);
    }
    void Activate()
    {
        // The host must exist before Active is set, since an add without a host is refused and
        // Active stays false.
        B()->SetTrayHost(true, SIZE{24, 24});
        tray->Active = true;
        drv.Pump();
    }
};

TEST_F(TrayTest, ActiveIsTrueOnlyAfterTheTrayTookTheIcon)
{
    tray->Active = true;   // no tray host yet
    EXPECT_FALSE(tray->Active);
    EXPECT_EQ(Native(), 0u);
    B()->SetTrayHost(true, SIZE{24, 24});
    // The first assignment was refused and left Active false, so it is made again now that there
    // is a host.
    tray->Active = true;
    EXPECT_TRUE(tray->Active);
    ASSERT_NE(Native(), 0u);
    EXPECT_EQ(B()->TrayCount(), 1u);
    tray->Active = false;
    EXPECT_EQ(B()->TrayCount(), 0u);
}

TEST_F(TrayTest, ThePictureIsTheIconAtTheTraySizeAndUpdatesReachTheTrayAtOnce)
{
    HICON h = TestIcon();
    TIcon icon;
    icon.SetHandle(h);
    tray->Icon = &icon;
    tray->ToolTip = "Velmont";
    Activate();
    const auto* st = B()->Tray(Native());
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->pictureSize.cx, 24);
    ASSERT_EQ(st->pictureSize.cy, 24);
    EXPECT_EQ(st->tip, "Velmont");
    // Scaled by three: border pixels 0..2 and 21..23 show the tray, the rest is blue.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            bool inside = x >= 3 && x < 21 && y >= 3 && y < 21;
            std::uint32_t p = st->argb[std::size_t(y * 24 + x)];
            ASSERT_EQ(p >> 24, inside ? 0xFFu : 0u) << x << "," << y;
            if (inside) {
                ASSERT_EQ(p & 0xFFFFFF, 0x0000FFu) << x << "," << y;
            }
        }
    // Without pumping: the setters modify the shown icon themselves.
    tray->ToolTip = std::string(80, 'x');
    // The property itself cuts the 80 characters to 62, and the tray receives the same shortened
    // text.
    EXPECT_EQ(tray->ToolTip.get().size(), 62u);
    EXPECT_EQ(B()->Tray(Native())->tip, std::string(62, 'x'));
    TIcon green;
    green.SetHandle(TestIcon(0x00FF00));
    tray->Icon = &green;
    // Pixel (10,10) lies inside the scaled square, which spans 3 to 20. The alpha byte is masked
    // off because only the colour is compared.
    EXPECT_EQ(B()->Tray(Native())->argb[24 * 10 + 10] & 0xFFFFFF, 0x00FF00u);
}

TEST_F(TrayTest, ThePictureAtTwoSizesAndTheTipMatchTheirReferenceImages)
{
    TIcon icon;
    icon.SetHandle(TestIcon(0x2080FF));
    tray->Icon = &icon;
    tray->ToolTip = "Velmont tray icon";
    Activate();
    for (int side : {24, 32}) {
        // The host's size changes while the icon is shown. The pump lets the new picture arrive
        // before the state is read.
        B()->SetTrayHost(true, SIZE{side, side});
        drv.Pump();
        const auto* st = B()->Tray(Native());
        ASSERT_EQ(st->pictureSize.cx, side);
        gdi::Image picture;
        picture.width = picture.height = side;
        picture.hasAlpha = true;
        picture.pixels = st->argb;
        std::string message;
        EXPECT_TRUE(gdi::CompareWithGolden(picture,
                                           std::string(VN_GOLDEN_DIR) + "/services/trayicon_picture_" +
                                               std::to_string(side) + ".png",
                                           VN_TEST_OUT_DIR, &message))
            << message;
    }
    backend::Event enter;
    enter.type = backend::EventType::PointerEnter;
    enter.window = Native();
    enter.x = 500;
    enter.y = 10;
    B()->Inject(enter);
    // The enter event has to be handled before the clock moves, because the tip's delay starts
    // from it. The second pump then handles the elapsed delay.
    drv.Pump();
    drv.Advance(user::kTrayTipDelay);
    drv.Pump();
    HWND tip = user::TrayTipWindow();
    ASSERT_NE(tip, nullptr);
    RECT r;
    GetWindowRect(tip, &r);
    EXPECT_EQ(r.left, 500);
    // The tip opens at the pointer's x and 20 pixels below it: 10 + 20 = 30.
    EXPECT_EQ(r.top, 30);
    // Paints the tip now, so that its surface is filled before it is compared.
    UpdateWindow(tip);
    std::string message;
    EXPECT_TRUE(gdi::CompareWithGolden(*user::WindowSurface(tip), std::string(VN_GOLDEN_DIR) + "/services/trayicon_tip.png",
                                       VN_TEST_OUT_DIR, &message))
        << message;
}

TEST_F(TrayTest, ClicksGiveTheirEventsInOrder)
{
    TPopupMenu* left = new TPopupMenu(form);
    left->GetItems()->Add(new TMenuItem(left));
    tray->LeftPopupMenu = left;
    Activate();
    struct Row {
        const char* name;
        std::vector<std::pair<backend::EventType, int>> input;
        std::vector<std::string> events;
    };
    using T = backend::EventType;
    // The second press of a double click gives the double-click event in place of Down and the
    // click event, and no menu event, yet its release still gives Up. Hence the left double click
    // has one Down but two Ups.
    const Row rows[] = {
        {"left click", {{T::ButtonDown, 1}, {T::ButtonUp, 1}},
         {"Down(0L 600,5)", "Click", "LeftMenu", "Up(0L 600,5)"}},
        {"right click", {{T::ButtonDown, 3}, {T::ButtonUp, 3}},
         {"Down(1R 600,5)", "RightClick(1R 600,5)", "Up(1R 600,5)"}},
        {"middle click", {{T::ButtonDown, 2}, {T::ButtonUp, 2}},
         {"Down(2M 600,5)", "MidClick(2M 600,5)", "Up(2M 600,5)"}},
        {"release without press", {{T::ButtonUp, 1}}, {"Up(0L 600,5)"}},
        {"move", {{T::MouseMove, 0}}, {"Move(600,5)"}},
        {"left double click", {{T::ButtonDown, 1}, {T::ButtonUp, 1}, {T::ButtonDown, 1}, {T::ButtonUp, 1}},
         {"Down(0L 600,5)", "Click", "LeftMenu", "Up(0L 600,5)", "DblClick", "Up(0L 600,5)"}},
        {"right double click", {{T::ButtonDown, 3}, {T::ButtonUp, 3}, {T::ButtonDown, 3}, {T::ButtonUp, 3}},
         {"Down(1R 600,5)", "RightClick(1R 600,5)", "Up(1R 600,5)", "RightDbl(1R 600,5)", "Up(1R 600,5)"}},
        {"middle double click", {{T::ButtonDown, 2}, {T::ButtonUp, 2}, {T::ButtonDown, 2}, {T::ButtonUp, 2}},
         {"Down(2M 600,5)", "MidClick(2M 600,5)", "Up(2M 600,5)", "MidDbl(2M 600,5)", "Up(2M 600,5)"}},
    };
    for (const Row& r : rows) {
        log.clear();
        for (auto [type, button] : r.input)
            Input(type, button);
        // The left click leaves the menu open; it is closed so that the next row's input does not
        // meet an open popup.
        left->ClosePopup();
        EXPECT_EQ(log, r.events) << r.name;
        drv.Advance(1000);   // no double click across rows
    }
}

TEST_F(TrayTest, MenusPopUpAtThePointerAndAFreedMenuIsForgotten)
{
    TPopupMenu* right = new TPopupMenu(form);
    right->GetItems()->Add(new TMenuItem(right));
    tray->PopupMenu = right;
    Activate();
    Click(3, 300, 7);
    ASSERT_NE(right->GetPopupWindow(), nullptr);
    EXPECT_EQ(right->GetPopupComponent(), tray);
    RECT r;
    GetWindowRect(right->GetPopupWindow()->Handle, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 7);
    right->ClosePopup();
    // With AutoPopup off the click events still come, but neither the popup nor OnRightMenu does.
    right->AutoPopup = false;
    // Lets the double-click time run out, otherwise the next right press would be logged as
    // RightDbl.
    drv.Advance(1000);
    log.clear();
    Click(3);
    EXPECT_EQ(right->GetPopupWindow(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Down(1R 600,5)", "RightClick(1R 600,5)", "Up(1R 600,5)"}));
    delete right;
    // Deleting the menu clears the tray's reference to it, so the right click below finds no menu
    // and must not touch the freed one.
    EXPECT_EQ(tray->PopupMenu.get(), nullptr);
    drv.Advance(1000);
    log.clear();
    Click(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Down(1R 600,5)", "RightClick(1R 600,5)", "Up(1R 600,5)"}));
}

TEST_F(TrayTest, ALeftDoubleClickRunsTheDefaultItemUnlessVetoed)
{
    TPopupMenu* menu = new TPopupMenu(form);
    TMenuItem* plain = new TMenuItem(menu);
    TMenuItem* def = new TMenuItem(menu);
    def->Default = true;
    menu->GetItems()->Add(plain);
    menu->GetItems()->Add(def);
    int runs = 0;
    def->OnClick = [&](TObject*) { ++runs; };
    tray->PopupMenu = menu;
    tray->DoDefaultMenu = true;
    Activate();
    bool allow = true;
    // The handler answers through the reference: true runs the default item in place of DblClick,
    // false leaves the item alone and lets DblClick come.
    tray->OnDefaultMenu = [&](TObject*, bool& DoDefault) {
        log.push_back("DefaultMenu");
        DoDefault = allow;
    };
    struct Row {
        bool allow;
        int runs;
        std::vector<std::string> tail;
    };
    // The run count is cumulative: the first row raises it to 1, and the vetoed second row must
    // leave it at 1.
    for (const Row& r : {Row{true, 1, {"DefaultMenu", "Up(0L 600,5)"}},
                         Row{false, 1, {"DefaultMenu", "DblClick", "Up(0L 600,5)"}}}) {
        allow = r.allow;
        log.clear();
        Click(1);
        Click(1);
        // Skips Down, Click and Up of the first click, leaving what the second press and release
        // gave.
        std::vector<std::string> tail(log.begin() + 3, log.end());
        EXPECT_EQ(tail, r.tail) << r.allow;
        EXPECT_EQ(runs, r.runs) << r.allow;
        drv.Advance(1000);
    }
}

TEST_F(TrayTest, TheIconDocksAgainWhenTheTrayHostComesBack)
{
    TIcon icon;
    icon.SetHandle(TestIcon());
    tray->Icon = &icon;
    Activate();
    // The same native id is used before, during and after the host's absence: the icon is
    // undocked, not removed, and Active stays true meanwhile.
    backend::NativeId id = Native();
    int paints = B()->Tray(id)->paints;
    B()->SetTrayHost(false);
    drv.Pump();
    EXPECT_FALSE(B()->Tray(id)->docked);
    EXPECT_TRUE(tray->Active);
    B()->SetTrayHost(true, SIZE{32, 32});
    drv.Pump();
    const auto* st = B()->Tray(id);
    EXPECT_TRUE(st->docked);
    EXPECT_GT(st->paints, paints);
    EXPECT_EQ(st->pictureSize.cx, 32);
    // Index 32 * 16 + 16 is pixel (16,16), well inside the square, which at four times its size
    // spans 4 to 27.
    EXPECT_EQ(st->argb[32 * 16 + 16] & 0xFFFFFF, 0x0000FFu);
}

TEST_F(TrayTest, TheIdentifierIsTheTagAndOnlyTheShellsNoticesCount)
{
    Activate();
    // Setting Tag alone does not reach the tray; the identifier changes when the next update
    // rebuilds the data.
    tray->Tag = 7;
    tray->ToolTip = "seven";   // modify rebuilds the data with the new tag
    EXPECT_EQ(tray->IconData().uID, 7u);
    // The shell does not know identifier 7 (added as 0): the modify went nowhere.
    EXPECT_EQ(user::TrayIconTip(tray->GetHandle(), 0), "");
    EXPECT_EQ(user::TrayIconTip(tray->GetHandle(), 7), "");
    // A callback message with another identifier is not the icon's.
    log.clear();
    // The first parameter carries the icon's identifier and the second the mouse message. 3
    // differs from the current 7, so the press must not be logged.
    PostMessage(tray->GetHandle(), TvTrayIcon::WM_CALLBACKMESSAGE, 3, WM_LBUTTONDOWN);
    drv.Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(TrayTest, HideParentFormHidesASecondaryFormOnceTheNoticeIsHandled)
{
    TForm* second = new TForm(Application);
    second->Show();
    auto* t2 = new TvTrayIcon(second);
    drv.Pump();   // the constructor's notice shows a secondary form (HideParentForm false)
    EXPECT_TRUE(second->Visible);
    t2->HideParentForm = true;
    // The setter only posts a notice, so the form is still visible until the queue is pumped.
    EXPECT_TRUE(second->Visible);
    drv.Pump();
    EXPECT_FALSE(second->Visible);
    form->Show();
    tray->HideParentForm = true;
    drv.Pump();
    EXPECT_TRUE(form->Visible);   // the main form stays
    // A notice still waiting when its icon goes is dropped.
    t2->HideParentForm = false;
    // Clearing HideParentForm has just posted a notice that would show the form again. Deleting
    // the icon before the pump drops it, so the form stays hidden.
    delete t2;
    drv.Pump();
    EXPECT_FALSE(second->Visible);
}

TEST_F(TrayTest, TheSessionQueryIsAnsweredOnTheMainForm)
{
    for (bool doEnd : {true, false}) {
        tray->OnAskEndSession = [doEnd](bool& DoEnd) { DoEnd = doEnd; };
        // SendMessage returns the handler's answer directly, without pumping: 1 lets the session
        // end, 0 refuses.
        EXPECT_EQ(SendMessage(tray->GetHandle(), WM_QUERYENDSESSION, 0, 0), doEnd ? 1 : 0);
    }
}

TEST_F(TrayTest, InTheDesignerOnlyShowDesigningShowsTheIcon)
{
    B()->SetTrayHost(true, SIZE{24, 24});
    tray->SetDesigning(true);
    // At design time Active keeps its value without adding an icon, so it reads true while the
    // tray count is 0. ShowDesigning is what adds and removes the icon here.
    tray->Active = true;   // stored only
    EXPECT_TRUE(tray->Active);
    EXPECT_EQ(B()->TrayCount(), 0u);
    tray->ShowDesigning = true;
    EXPECT_EQ(B()->TrayCount(), 1u);
    tray->ToolTip = "designing";
    EXPECT_EQ(B()->Tray(Native())->tip, "designing");
    log.clear();
    Click(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Down(0L 600,5)", "Click", "Up(0L 600,5)"}));
    tray->ShowDesigning = false;
    EXPECT_EQ(B()->TrayCount(), 0u);
}

TEST_F(TrayTest, AnOwnerWithoutAFormIsAnError)
{
    TComponent owner(nullptr);
    // The owner is neither a form nor owned by one, so the constructor throws. The language frees
    // the memory of the half-built object, and nothing is left to delete.
    EXPECT_THROW(new TvTrayIcon(&owner), EComponentError);
    TvTrayIcon alone(nullptr);   // a root: no form to look for
    // With no owner at all construction succeeds, and the notice must be handled without a form to
    // hide. There is no expectation; getting through the pump is the check.
    alone.HideParentForm = true;
    drv.Pump();
}

}  // namespace
