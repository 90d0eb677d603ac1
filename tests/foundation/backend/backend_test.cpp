// Choosing the backend, and the headless backend's record of what it was asked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/backend/backend.h"
#include "foundation/backend/headless/headless.h"

namespace {

// Checks how environment variables choose a backend, then drives a headless backend directly. The
// first test walks a table of these rows, setting or clearing both variables before each
// CreateDefault call and comparing the backend's name and whether a note was left; the variables
// are put back at the end. The second test follows one window and one event queue through a single
// backend object, so its steps depend on their order.
struct EnvCase {
    const char* name;
    const char* backend;   // VN_BACKEND, null = unset
    const char* display;   // DISPLAY, null = unset
    const char* expected;
    bool note;
};

TEST(BackendTest, ChoiceFollowsTheEnvironment)
{
    const char* oldBackend = std::getenv("VN_BACKEND");
    const char* oldDisplay = std::getenv("DISPLAY");
    // Copied because setenv and unsetenv may invalidate what getenv returned; afterwards the old
    // pointers serve only as null checks.
    std::string keepBackend = oldBackend ? oldBackend : "";
    std::string keepDisplay = oldDisplay ? oldDisplay : "";
    const EnvCase cases[] = {
        {"nothing set", nullptr, nullptr, "headless", false},
        {"asked for headless with a display", "headless", ":9999", "headless", false},
        {"unknown name", "bogus", nullptr, "headless", true},
        {"x11 without a server", "x11", ":9999", "headless", true},
        {"display without a server", nullptr, ":9999", "headless", true},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backend)
            setenv("VN_BACKEND", c.backend, 1);
        else
            unsetenv("VN_BACKEND");
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        std::string note;
        auto b = backend::CreateDefault(&note);
        ASSERT_TRUE(b);
        EXPECT_STREQ(b->Name(), c.expected);
        // A note is expected just where a request could not be met: "bogus" leaves one, while an
        // empty environment falls back silently.
        EXPECT_EQ(!note.empty(), c.note) << note;
    }
    // Testing the pointer, not the copy, keeps an unset variable distinct from one set to an empty
    // string.
    if (oldBackend)
        setenv("VN_BACKEND", keepBackend.c_str(), 1);
    else
        unsetenv("VN_BACKEND");
    if (oldDisplay)
        setenv("DISPLAY", keepDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

TEST(BackendTest, HeadlessRecordsWindowsAndQueuesInput)
{
    backend::HeadlessBackend b(SIZE{800, 600});
    EXPECT_EQ(b.ScreenSize(), (SIZE{800, 600}));
    EXPECT_EQ(b.WorkArea(), (RECT{0, 0, 800, 600}));
    backend::WindowAttrs a;
    a.title = "t";
    auto id = b.CreateWindow(a, nullptr);
    ASSERT_NE(id, 0u);
    b.SetTitle(id, "new");
    b.SetSizeHints(id, SIZE{10, 20}, SIZE{30, 40});
    b.SetShape(id, {RECT{0, 0, 5, 5}}, false);
    b.Show(id, true);
    // The same pointer is read again after Iconify, so State must give a live record, not a
    // snapshot.
    const auto* st = b.State(id);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->attrs.title, "new");
    EXPECT_EQ(st->minSize, (SIZE{10, 20}));
    EXPECT_TRUE(st->shaped);
    EXPECT_TRUE(st->visible);
    b.Iconify(id);
    EXPECT_TRUE(st->iconic);
    EXPECT_FALSE(st->visible);

    backend::Event e;
    e.type = backend::EventType::MouseMove;
    e.x = 7;
    e.y = 8;
    b.Inject(e);
    e.type = backend::EventType::ButtonDown;
    b.Inject(e);
    // The position follows injection, before either event has been taken from the queue.
    EXPECT_EQ(b.CursorPos(), (POINT{7, 8}));
    backend::Event out;
    ASSERT_TRUE(b.NextEvent(out));
    EXPECT_EQ(out.type, backend::EventType::MouseMove);
    ASSERT_TRUE(b.NextEvent(out));
    EXPECT_EQ(out.type, backend::EventType::ButtonDown);
    EXPECT_FALSE(b.NextEvent(out));
    b.DestroyWindow(id);
    EXPECT_EQ(b.State(id), nullptr);
}

}  // namespace
