// The gallery headless: every animated component on a page moves while the loop runs,
// Tab walks the focus through the components of the page shown (and no other), and
// Ctrl+Tab turns the pages.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/gallery/gallery.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi_internal.h"
#include "foundation/winapi/user/user.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

// The components whose picture changes by itself.
const std::set<std::string> kAnimated = {"TvAnimated", "TvnPeakOmeter", "TvnRunningDot", "TvSegmentClock", "TvnDotClock",
                                         "TvPanelMeter",  "TvScope",       "TvnSpectrum",    "TvnCreditScroll",
                                         "TvnAnalogClock"};

// Appends depth first, each control ahead of its own children, so components nested in panels are
// found too. The parent itself is not added, and the pointers are borrowed from the form, valid
// only while it lives.
void Collect(TWinControl* parent, std::vector<TControl*>& out)
{
    for (int i = 0; i < parent->ControlCount; ++i) {
        TControl* c = parent->GetControl(i);
        out.push_back(c);
        if (auto* w = dynamic_cast<TWinControl*>(c))
            Collect(w, out);
    }
}

// The pixels of a control in the form's rendered surface s.
std::vector<std::uint32_t> PixelsOf(gdi::Surface* s, TGalleryForm* form, TControl* c)
{
    // Copies the colours out row by row, so a later rendering cannot alter a picture taken
    // earlier. Without a surface the result is empty, and points outside the surface are left out,
    // so it can be shorter than Width * Height.
    std::vector<std::uint32_t> px;
    if (!s)
        return px;
    POINT org = c->ClientToScreen(POINT{0, 0});
    POINT formOrg = form->ClientToScreen(POINT{0, 0});
    RECT win{};
    GetWindowRect(form->Handle, &win);
    // Client origin inside the form's surface (frame included).
    const int dx = formOrg.x - win.left, dy = formOrg.y - win.top;
    for (int y = 0; y < c->Height; ++y)
        for (int x = 0; x < c->Width; ++x) {
            // With the window at 100,100, its client origin at 104,123 and the control at 114,143
            // on the screen, dx is 4 and dy is 23, and the control's first pixel is read at 14,43.
            const int sx = org.x - formOrg.x + dx + x, sy = org.y - formOrg.y + dy + y;
            if (sx >= 0 && sy >= 0 && sx < s->width && sy < s->height)
                px.push_back(s->Row(sy)[sx] & 0xFFFFFF);
        }
    return px;
}

void RunLoopFor(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // One message at a time: a slow build whose timers are always due never empties
    // the queue.
    while (std::chrono::steady_clock::now() < end) {
        MSG m{};
        // The deadline is tested again before each message, so a queue that stays full cannot hold
        // the loop; the short sleep is reached only when no message is left or time is up.
        while (std::chrono::steady_clock::now() < end && Application->ProcessMessage(m)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(Gallery, EveryAnimatedComponentMoves)
{
    // The backend has to be chosen before the form creates its window.
    ASSERT_TRUE(user::SelectBackend("headless"));
    auto form = std::make_unique<TGalleryForm>(nullptr);
    form->Show();
    int animated = 0;
    for (int page = 0; page < TGalleryForm::kPages; ++page) {
        form->ShowPage(page);
        std::vector<TControl*> controls;
        Collect(form->Page(page), controls);
        std::vector<std::pair<TControl*, std::vector<std::uint32_t>>> before;
        gdi::Surface* first = RenderForm(form.get());
        for (TControl* c : controls) {
            // A clock without seconds moves once a minute.
            const bool minutes = c->ClassType().FindProperty("ShowSeconds") &&
                                 GetPropText(c, "ShowSeconds") == "False";
            // The class name must match exactly; a class derived from a listed one is not picked
            // up.
            if (kAnimated.count(c->ClassName()) && !minutes)
                before.emplace_back(c, PixelsOf(first, form.get(), c));
        }
        if (before.empty())
            continue;
        // Each must change within a generous time: a loaded machine gives fewer ticks.
        std::vector<bool> moved(before.size(), false);
        // One deadline serves all components of the page, and the wait ends early once the last
        // has moved.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        std::size_t still = before.size();
        while (still > 0 && std::chrono::steady_clock::now() < deadline) {
            RunLoopFor(200);
            gdi::Surface* now = RenderForm(form.get());
            for (std::size_t i = 0; i < before.size(); ++i)
                if (!moved[i] && PixelsOf(now, form.get(), before[i].first) != before[i].second) {
                    // Once set, this stays set: each picture is compared with the first one, and
                    // an animation that returns to its starting look still counts as moved.
                    moved[i] = true;
                    --still;
                }
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Counts the components checked, moved or not, so that the minimum below fails if the
            // names in the set stop matching anything.
            ++animated;
            TControl* c = before[i].first;
            EXPECT_TRUE(moved[i]) << c->ClassName() << " at " << c->Left.get() << "," << c->Top.get()
                                  << " on page " << page + 1;
        }
    }
    EXPECT_GE(animated, 8);
    form.reset();
    DoneApplication();
    user::Shutdown();
}

TEST(Gallery, TabWalksTheShownPageAndCtrlTabTurnsPages)
{
    user::HeadlessDriver driver;
    ASSERT_TRUE(driver.Ok());
    auto form = std::make_unique<TGalleryForm>(nullptr);
    form->Show();
    form->ShowPage(2);
    Application->ProcessMessages();
    std::set<TWinControl*> visited;
    // More presses than the page should need; the set holds a control once however often the focus
    // comes round to it.
    for (int i = 0; i < 40; ++i) {
        driver.PressKey(VK_TAB);
        Application->ProcessMessages();
        TWinControl* focused = form->GetActiveControl();
        ASSERT_NE(focused, nullptr);
        bool onPage = false;
        // The focus may sit deep inside the page, so the whole parent chain is searched. The tab
        // control lies outside the page and is accepted by its class name.
        for (TWinControl* p = focused; p; p = p->GetParent())
            if (p == form->Page(2))
                onPage = true;
        EXPECT_TRUE(onPage || focused->ClassName() == "TTabControl") << focused->ClassName();
        visited.insert(focused);
    }
    EXPECT_GE(visited.size(), 5u) << "Tab reaches the slide bars and the knobs";

    // Ctrl+Tab goes from index 2 to 3, and adding Shift goes back to 2.
    driver.PressKey(VK_TAB, user::ModCtrl);
    Application->ProcessMessages();
    EXPECT_EQ(form->PageIndex(), 3);
    driver.PressKey(VK_TAB, user::ModCtrl | user::ModShift);
    Application->ProcessMessages();
    EXPECT_EQ(form->PageIndex(), 2);
    form.reset();
    DoneApplication();
}

}  // namespace
