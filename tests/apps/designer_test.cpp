// The designer headless: dropping from the palette, selecting (click, Shift+click,
// rubber band), moving and sizing by mouse and keys, deleting, undo, the form text
// written and read back, the context menu's verbs, and the menus the experts fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "apps/designer/designer.h"
#include "apps/designer/dialogs.h"
#include "apps/designer/propgrid.h"
#include "apps/designer/palette.h"
#include "designtime/editors.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/formreader.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

using namespace vcl;
using designer::TDesigner;
using designer::TDesignSurface;

namespace {

const TClass& Class(const char* name)
{
    const TClass* c = GetClass(name);
    if (!c) throw std::runtime_error(std::string(name) + " is not built");
    return *c;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.Ok());
        d = std::make_unique<TDesigner>();
        d->AskSave = [this](const std::string&) {
            ++asked;
            return answer;
        };
        d->ShowError = [this](const std::string& m) { errors.push_back(m); };
        d->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        d.reset();
        DoneApplication();
    }
    TDesignSurface& S() { return d->Surface(); }
    HWND FormHandle() { return S().Form()->GetHandle(); }
    // Presses the palette button of a class, then clicks or drags on the form.
    TComponent* DropByMouse(const char* cls, POINT from, POINT to)
    {
        designer::TPalette* p = d->Palette();
        for (int page = 0; page < 4 && !p->ButtonOf(Class(cls)); ++page)
            p->ShowPage(page);
        TControl* button = p->ButtonOf(Class(cls));
        if (!button) return nullptr;
        POINT b = button->ClientToScreen(POINT { 5, 5 });
        driver.MoveTo(b.x, b.y);
        driver.Press();
        driver.Release();
        driver.Pump();
        if (S().DropClass() != &Class(cls)) return nullptr;
        Drag(from, to);
        return S().Selection().empty() ? nullptr : S().Selection()[0];
    }
    void Drag(POINT from, POINT to, UINT mods = 0)
    {
        if (mods) driver.KeyDown(VK_SHIFT);
        driver.MoveTo(FormHandle(), from.x, from.y);
        driver.Press();
        driver.Pump();
        driver.MoveTo(FormHandle(), (from.x + to.x) / 2, (from.y + to.y) / 2);
        driver.MoveTo(FormHandle(), to.x, to.y);
        driver.Release();
        if (mods) driver.KeyUp(VK_SHIFT);
        driver.Pump();
        driver.Advance(1000); // no double click with the next press
    }
    void ClickForm(POINT p, UINT mods = 0)
    {
        if (mods) driver.KeyDown(VK_SHIFT);
        driver.Click(FormHandle(), p.x, p.y);
        if (mods) driver.KeyUp(VK_SHIFT);
        driver.Pump();
        driver.Advance(1000); // no double click with the next one
    }

    user::HeadlessDriver driver;
    std::unique_ptr<TDesigner> d;
    int asked = 0;
    TModalResult answer = mrNo;
    std::vector<std::string> errors;
};

TEST_F(DesignerTest, PaletteHasTheFourPagesAndDropsByClickOrRectangle)
{
    EXPECT_TRUE(d->Report().missingClasses.empty());
    ASSERT_EQ(d->Palette()->GetTabs()->GetCount(), 4);
    EXPECT_EQ(d->Palette()->GetTabs()->Get(3), "VelmontSoft IIII");
    // A picture of the control itself where it shows something; letters otherwise.
    SIZE size {};
    EXPECT_NE(d->Palette()->Picture(Class("TvLed"), size), nullptr);
    EXPECT_EQ(size.cx, static_cast<TControl*>(std::unique_ptr<TObject>(Class("TvLed").Create(nullptr)).get())->GetWidth());
    EXPECT_EQ(d->Palette()->Picture(Class("TvnTimer"), size), nullptr) << "not a control";
    EXPECT_EQ(d->Palette()->Picture(Class("TvBigLabel"), size), nullptr) << "an empty label";

    // A click drops at the control's own size; a drag gives the rectangle.
    TComponent* led = DropByMouse("TvLed", { 20, 30 }, { 20, 30 });
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->GetName(), "vLed1");
    auto* ledCtl = static_cast<TControl*>(led);
    EXPECT_EQ(ledCtl->GetLeft(), 20);
    EXPECT_EQ(ledCtl->GetTop(), 30);
    EXPECT_TRUE(led->Designing());
    EXPECT_EQ(d->Palette()->Picked(), nullptr) << "the pick is given back after a drop";
    TComponent* knob = DropByMouse("TvKnob", { 100, 40 }, { 160, 110 });
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetName(), "vKnob1");
    // The knob keeps itself round: the dragged width, and its height follows.
    EXPECT_EQ(static_cast<TControl*>(knob)->GetBoundsRect(), (RECT { 100, 40, 160, 100 }));
    TComponent* gauge = DropByMouse("TvGauge", { 10, 150 }, { 170, 175 });
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(static_cast<TControl*>(gauge)->GetBoundsRect(), (RECT { 10, 150, 170, 175 }));
    TComponent* led2 = DropByMouse("TvLed", { 200, 30 }, { 200, 30 });
    ASSERT_NE(led2, nullptr);
    EXPECT_EQ(led2->GetName(), "vLed2");

    // A non-visual component: an icon at its design position, stored as Left and Top.
    TComponent* timer = DropByMouse("TvnTimer", { 40, 200 }, { 40, 200 });
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetDesignLeft(), 40);
    EXPECT_EQ(timer->GetDesignTop(), 200);
    ASSERT_NE(S().IconOf(timer), nullptr);
    const std::string text = S().SaveText();
    EXPECT_NE(text.find("object vnTimer1: TvnTimer\n    Left = 40\n    Top = 200\n  end"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("object Form1: TForm1\n", 0), 0u) << text;
}


TEST_F(DesignerTest, ClickShiftClickAndBandSelect)
{
    auto* led = static_cast<TControl*>(S().Drop(Class("TvLed"), RECT { 20, 30, 20, 30 }));
    auto* gauge = static_cast<TControl*>(S().Drop(Class("TvGauge"), RECT { 10, 150, 170, 175 }));
    auto* knob = static_cast<TControl*>(S().Drop(Class("TvKnob"), RECT { 250, 40, 310, 100 }));
    driver.Pump();
    const std::vector<TComponent*> none;
    ClickForm({ 25, 35 });
    EXPECT_EQ(S().Selection(), std::vector<TComponent*> { led });
    ClickForm({ 20, 160 }, user::ModShift);
    EXPECT_EQ(S().Selection(), (std::vector<TComponent*> { led, gauge }));
    ClickForm({ 25, 35 }, user::ModShift);
    EXPECT_EQ(S().Selection(), std::vector<TComponent*> { gauge });
    // A press on the empty form clears; a band selects what it meets.
    ClickForm({ 380, 280 });
    EXPECT_EQ(S().Selection(), none);
    Drag({ 200, 5 }, { 5, 152 });
    EXPECT_EQ(S().Selection(), (std::vector<TComponent*> { led, gauge }));
    Drag({ 390, 290 }, { 300, 90 }, user::ModShift);
    EXPECT_EQ(S().Selection(), (std::vector<TComponent*> { led, gauge, knob }));
    // Two selected: corner marks, not sizing handles.
    EXPECT_EQ(S().HandleRect(0), RECT {});
}

TEST_F(DesignerTest, DragMovesTheSelectionAndHandlesSizeOneControl)
{
    auto* led = static_cast<TControl*>(S().Drop(Class("TvLed"), RECT { 20, 30, 20, 30 }));
    auto* gauge = static_cast<TControl*>(S().Drop(Class("TvGauge"), RECT { 10, 150, 170, 175 }));
    driver.Pump();
    const RECT ledAt = led->GetBoundsRect();
    // Both selected, a drag on one moves both by the same amount.
    ClickForm({ 25, 35 });
    ClickForm({ 20, 160 }, user::ModShift);
    Drag({ 20, 160 }, { 35, 170 });
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 25, 160, 185, 185 }));
    RECT moved = ledAt;
    OffsetRect(&moved, 15, 10);
    EXPECT_EQ(led->GetBoundsRect(), moved);
    // A move smaller than the drag threshold is a click.
    Drag({ 30, 170 }, { 31, 171 });
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 25, 160, 185, 185 }));

    // One selected: the eight handles sit on its corners and sides. (A press on one
    // of several selected keeps them all, to drag them.)
    ClickForm({ 380, 280 });
    ClickForm({ 30, 170 });
    ASSERT_EQ(S().Selection(), std::vector<TComponent*> { gauge });
    const RECT br = S().HandleRect(4);
    EXPECT_EQ(br, (RECT { 182, 182, 188, 188 }));
    EXPECT_EQ(S().HandleRect(7), (RECT { 22, 169, 28, 175 }));
    Drag({ br.left + 3, br.top + 3 }, { br.left + 13, br.top + 23 });
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 25, 160, 195, 205 }));
    const RECT left = S().HandleRect(7);
    Drag({ left.left + 3, left.top + 3 }, { left.left - 7, left.top + 40 });
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 15, 160, 195, 205 })) << "a side handle moves only its side";
    // Dragged past the opposite side, a control keeps one pixel.
    const RECT top = S().HandleRect(1);
    Drag({ top.left + 3, top.top + 3 }, { top.left + 3, top.top + 300 });
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 15, 204, 195, 205 }));
}

TEST_F(DesignerTest, KeysMoveSizeAndDeleteAndUndoStepsBack)
{
    auto* gauge = static_cast<TControl*>(S().Drop(Class("TvGauge"), RECT { 10, 150, 170, 175 }));
    TComponent* timer = S().Drop(Class("TvnTimer"), RECT { 300, 200, 300, 200 });
    driver.Pump();
    ClickForm({ 20, 160 });
    driver.PressKey(VK_RIGHT);
    driver.PressKey(VK_DOWN);
    driver.PressKey(VK_RIGHT, user::ModShift);
    driver.PressKey(VK_UP, user::ModShift);
    driver.Pump();
    EXPECT_EQ(gauge->GetBoundsRect(), (RECT { 11, 151, 172, 175 }));
    // A non-visual component moves too (its icon and its stored place).
    ClickForm({ 305, 205 });
    ASSERT_EQ(S().Selection(), std::vector<TComponent*> { timer });
    driver.PressKey(VK_LEFT);
    driver.Pump();
    EXPECT_EQ(timer->GetDesignLeft(), 299);
    EXPECT_EQ(S().IconOf(timer)->GetLeft(), 299);

    // Del deletes the selection; Ctrl+Z (the Edit menu's shortcut) brings it back, and
    // each Undo steps back one change, to the empty form.
    driver.PressKey(VK_DELETE);
    driver.Pump();
    EXPECT_EQ(S().Form()->FindComponent("vnTimer1"), nullptr);
    EXPECT_TRUE(S().Selection().empty());
    driver.PressKey('Z', user::ModCtrl);
    driver.Pump();
    TComponent* back = S().Form()->FindComponent("vnTimer1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDesignLeft(), 299);
    ASSERT_NE(S().IconOf(back), nullptr);
    for (int i = 0; i < 7 && S().CanUndo(); ++i)
        S().Undo();
    EXPECT_FALSE(S().CanUndo());
    EXPECT_EQ(S().Form()->GetComponentCount(), 0);
    EXPECT_TRUE(S().Dirty());
}

TEST_F(DesignerTest, InspectorEditsAreUndoneAndTheTextRoundTrips)
{
    TComponent* led = S().Drop(Class("TvLed"), RECT { 20, 30, 20, 30 });
    S().Drop(Class("TvnTimer"), RECT { 40, 200, 40, 200 });
    S().Select(led);
    driver.Pump();
    ASSERT_TRUE(d->Inspector()->SetRowText("Blink", "True"));
    EXPECT_NE(S().SaveText().find("Blink = True"), std::string::npos);
    S().Undo();
    EXPECT_EQ(S().SaveText().find("Blink = True"), std::string::npos);
    ASSERT_TRUE(d->Inspector()->SetRowText("Blink", "True"));

    // What is written reads back to the same text, non-visual places included.
    const std::string text = S().SaveText();
    S().LoadText(text);
    EXPECT_EQ(S().SaveText(), text);
    TComponent* timer = S().Form()->FindComponent("vnTimer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Designing());
    EXPECT_EQ(S().IconOf(timer)->GetBoundsRect(), (RECT { 40, 200, 68, 228 }));

    // Bad text, and a root that is not a form, are refused; the form stays.
    TForm* form = S().Form();
    EXPECT_THROW(S().LoadText("object Form1: TForm1\n  Left = \nend\n"), EReadError);
    EXPECT_THROW(S().LoadText("object vLed1: TvLed\nend\n"), Exception);
    EXPECT_EQ(S().Form(), form);
    EXPECT_EQ(S().SaveText(), text);
}

TEST_F(DesignerTest, ContextMenuShowsTheEditorsVerbsThenDelete)
{
    std::vector<designtime::HelpRequest> help;
    designtime::SetHelpHandler([&](const designtime::HelpRequest& r) { help.push_back(r); });
    auto* led = static_cast<TControl*>(S().Drop(Class("TvLed"), RECT { 20, 30, 20, 30 }));
    driver.Pump();
    driver.Click(FormHandle(), 25, 35, 3);
    driver.Pump();
    TPopupMenu* menu = S().ContextMenuShown();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> captions;
    for (int i = 0; i < menu->GetItems()->GetCount(); ++i)
        captions.push_back(menu->GetItems()->GetItem(i)->GetCaption());
    EXPECT_EQ(captions, (std::vector<std::string> { "Help for component", "Help for VelmontSoft",
                            "About VelmontSoft...", "-", "&Delete" }));
    menu->GetItems()->GetItem(0)->Click();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].context, 11);
    EXPECT_EQ(help[0].window, d->MainForm()->GetHandle()) << "the package found the designer's main window";

    // A double click runs the editor's Edit: its first verb.
    menu->ClosePopup();
    driver.Advance(1000);
    driver.DoubleClick(FormHandle(), 25, 35);
    driver.Pump();
    EXPECT_EQ(help.size(), 2u);

    driver.Advance(1000);
    driver.Click(FormHandle(), 25, 35, 3);
    driver.Pump();
    ASSERT_NE(S().ContextMenuShown(), nullptr);
    const std::string name = led->GetName();
    S().ContextMenuShown()->GetItems()->GetItem(4)->Click();
    EXPECT_EQ(S().Form()->FindComponent(name), nullptr);
    designtime::SetHelpHandler({});
}

TEST_F(DesignerTest, TheExpertsFillTheHelpAndComponentMenus)
{
    TMenuItem* anchor = d->MenuItem("ComponentNewItem");
    ASSERT_NE(anchor, nullptr);
    TMenuItem* component = anchor->GetParent();
    ASSERT_GE(component->GetCount(), 3);
    EXPECT_EQ(component->GetItem(0)->GetName(), "VelmontSoftPathExtender");
    EXPECT_EQ(component->GetItem(1)->GetName(), "VelmontSoft_streg1");
    EXPECT_EQ(component->GetItem(2), anchor);
    EXPECT_EQ(d->Menu()->FindItemByShortCut(ShortCut('Z', { ssCtrl, ssAlt })), component->GetItem(0));
    // Alt and a title's letter opens it from the design form too.
    ClickForm({ 380, 280 });
    driver.PressKey('C', user::ModAlt);
    driver.Pump();
    EXPECT_EQ(d->Menu()->GetOpenTitle(), component);
    d->Menu()->ClosePopup();

    // The standard experts in registration order: the line, the FAQ, the help.
    TMenuItem* help = d->MenuItem("HelpMenu");
    ASSERT_EQ(help->GetCount(), 3);
    EXPECT_TRUE(help->GetItem(0)->IsLine());
    EXPECT_EQ(help->GetItem(1)->GetCaption(), "FA&Q for VelmontSoft ...");
    std::vector<designtime::HelpRequest> requests;
    designtime::SetHelpHandler([&](const designtime::HelpRequest& r) { requests.push_back(r); });
    help->GetItem(1)->Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, designtime::HelpCommand::Keyword);
    EXPECT_EQ(requests[0].keyword, "FAQ");
    designtime::SetHelpHandler({});
}

TEST_F(DesignerTest, FileCommandsAskBeforeLosingChangesAndWriteWhole)
{
    char tmpl[] = "/tmp/designer-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, file = dir + "/a.vfm";
    S().Drop(Class("TvLed"), RECT { 20, 30, 20, 30 });
    // Cancel keeps the form; No discards it.
    answer = mrCancel;
    EXPECT_FALSE(d->New());
    EXPECT_EQ(asked, 1);
    EXPECT_NE(S().Form()->FindComponent("vLed1"), nullptr);
    EXPECT_TRUE(d->SaveAs(file));
    EXPECT_EQ(ReadAll(file), S().SaveText());
    EXPECT_FALSE(S().Dirty());
    EXPECT_EQ(d->FileName(), file);
    // Clean: no question.
    EXPECT_TRUE(d->New());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(S().Form()->GetComponentCount(), 0);

    EXPECT_TRUE(d->Open(file));
    EXPECT_NE(S().Form()->FindComponent("vLed1"), nullptr);
    // A file that cannot be read is reported and the form stays.
    EXPECT_FALSE(d->Open(dir + "/missing.vfm"));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(d->FileName(), file);
    // A failed write leaves the old file whole and the changes unsaved.
    S().Drop(Class("TvLed"), RECT { 60, 30, 60, 30 });
    const std::string before = ReadAll(file);
    EXPECT_FALSE(d->SaveAs(dir + "/no/such/folder/b.vfm"));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(S().Dirty());
    EXPECT_EQ(ReadAll(file), before);
    answer = mrYes; // Yes saves, then goes on
    EXPECT_TRUE(d->New());
    EXPECT_NE(ReadAll(file).find("vLed2"), std::string::npos);

    // Closing the main window asks too; Cancel keeps the program, No ends it.
    S().Drop(Class("TvLed"), RECT { 90, 30, 90, 30 });
    answer = mrCancel;
    driver.CloseRequest(d->MainForm()->GetHandle());
    driver.Pump();
    EXPECT_FALSE(Application->GetTerminated() || driver.QuitSeen());
    EXPECT_TRUE(d->MainForm()->GetVisible());
    answer = mrNo;
    driver.CloseRequest(d->MainForm()->GetHandle());
    driver.Pump();
    EXPECT_TRUE(Application->GetTerminated() || driver.QuitSeen());

    // Started on a file that does not read: a new form, and Save asks for a name
    // instead of writing over the file.
    const std::string broken = dir + "/broken.vfm";
    std::ofstream(broken) << "object Form1: TForm1\n  Left = \n";
    d.reset();
    d = std::make_unique<TDesigner>(broken);
    bool askedName = false;
    d->AskFile = [&](bool, const std::string&) {
        askedName = true;
        return std::string();
    };
    EXPECT_TRUE(d->FileName().empty());
    EXPECT_FALSE(d->Save());
    EXPECT_TRUE(askedName);
    EXPECT_EQ(ReadAll(broken), "object Form1: TForm1\n  Left = \n");
    std::filesystem::remove_all(dir);
}

TEST_F(DesignerTest, ControlsDropIntoAContainerAndGoWithIt)
{
    auto* blend = static_cast<TWinControl*>(S().Drop(Class("TvBlendPaint"), RECT { 10, 10, 210, 160 }));
    ASSERT_TRUE(blend->ControlStyle.Contains(csAcceptsControls));
    driver.Pump();
    auto* led = static_cast<TControl*>(DropByMouse("TvLed", { 50, 60 }, { 50, 60 }));
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->GetParent(), blend);
    EXPECT_EQ(led->GetLeft(), 40);
    EXPECT_EQ(led->GetTop(), 50);
    EXPECT_EQ(S().PlaceOf(led).left, 50) << "places are told in the form's coordinates";
    EXPECT_EQ(S().HandleRect(0).left, 47);
    const std::string text = S().SaveText();
    EXPECT_NE(text.find("  object vBlendPaint1: TvBlendPaint\n"), std::string::npos);
    EXPECT_NE(text.find("    object vLed1: TvLed\n      Left = 40\n      Top = 50\n"), std::string::npos) << text;

    // Both selected: a move moves the container only (the LED goes with it), and Del
    // frees each once.
    S().Select(blend);
    S().Select(led, true);
    S().MoveSelection(5, 0);
    EXPECT_EQ(blend->GetLeft(), 15);
    EXPECT_EQ(led->GetLeft(), 40);
    S().DeleteSelection();
    EXPECT_EQ(S().Form()->GetComponentCount(), 0);
    S().Undo();
    auto* led2 = dynamic_cast<TControl*>(S().Form()->FindComponent("vLed1"));
    ASSERT_NE(led2, nullptr);
    EXPECT_EQ(led2->GetParent(), S().Form()->FindComponent("vBlendPaint1"));
}

TEST_F(DesignerTest, EveryPaletteClassDropsSavesReadsBackAndUndoes)
{
    std::vector<std::string> names;
    int i = 0;
    for (const auto& page : designtime::DesignRegistry().Pages())
        for (const TClass* cls : page.classes) {
            const int x = (i * 7) % 300, y = (i * 13) % 250;
            ++i;
            TComponent* c = S().Drop(*cls, RECT { x, y, x, y });
            names.push_back(c->GetName());
            driver.Pump();
        }
    ASSERT_EQ(names.size(), 68u);
    S().LoadText(S().SaveText());
    driver.Pump();
    EXPECT_EQ(S().Form()->GetComponentCount(), 68);
    for (const std::string& n : names)
        EXPECT_NE(S().Form()->FindComponent(n), nullptr) << n;
    int steps = 0;
    while (S().CanUndo()) {
        S().Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 68);
    EXPECT_EQ(S().Form()->GetComponentCount(), 0);
}

} // namespace

namespace {

TEST(DesignerDialogs, FileDialogTakesATypedPathAndEnter)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    {
        std::unique_ptr<TForm> dialog(designer::CreateFileDialog(false, "/tmp"));
        // The keys come once the dialog is up, into its own loop.
        dialog->OnActivate = [&](TObject*) {
            driver.PressKey('A', user::ModCtrl);
            driver.Type("/tmp/x.vfm");
            driver.PressKey(VK_RETURN);
        };
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        EXPECT_EQ(designer::FileDialogPath(dialog.get()), "/tmp/x.vfm");
    }
    DoneApplication();
}

} // namespace
