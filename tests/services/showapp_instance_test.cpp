// A TvShowApp in a second copy of a program: the first copy's lock is held in this
// process before the component looks, so the component finds itself second. A test
// program of its own, since a process decides only once which copy it is.
#include "services/showapp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "services/instance.h"
#include "testing/user_driver.h"

using namespace vcl;

namespace {

struct LoadableShowApp : TvShowApp {
    using TvShowApp::TvShowApp;
    void RunLoaded() { Loaded(); }
};

TEST(ShowAppSecondCopy, FiresOnSecondInstanceAsksTheFirstToTheFrontAndEnds)
{
    user::HeadlessDriver drv;
    ASSERT_TRUE(drv.Ok());
    TvInstanceLock first;   // the program's first copy, same user
    ASSERT_TRUE(first.First()) << first.Error();
    int activations = 0;
    first.Listen([&] { ++activations; });
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    auto pump = [&] {
        for (int i = 0; i < 100; ++i) {
            Application->ProcessMessages();
            usleep(2000);
        }
    };
    struct Row {
        bool bring;
        int activations;
    };
    for (const Row& r : {Row{false, 0}, Row{true, 1}}) {
        auto* app = new LoadableShowApp(form);
        app->OnlyOneInstance = true;
        int seen = 0;
        app->OnSecondInstance = [&](TObject* Sender, bool& Bring) {
            EXPECT_EQ(Sender, app);
            EXPECT_TRUE(Bring);
            Bring = r.bring;
            ++seen;
        };
        app->RunLoaded();
        EXPECT_TRUE(app->IsSecondInstance());
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(form->Left, -(300 + 10));
        pump();
        EXPECT_TRUE(Application->Terminated);   // the quit message was handled
        EXPECT_EQ(activations, r.activations) << r.bring;
        delete app;
    }
    EXPECT_TRUE(IsPrevius(false));
    DoneApplication();
    user::Shutdown();
}

}  // namespace
