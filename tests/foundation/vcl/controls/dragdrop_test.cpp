// Drag and drop between controls, driven through the headless backend: the order of
// the events, the cursor on the way, every way a drag ends, and what it gives back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/vcl/controls/dragdrop.h"
#include "foundation/vcl/core/exceptions.h"
#include "tests/foundation/vcl/controls/controls_test_util.h"

using namespace vcl;

namespace {

// Drives drags between two panels on one form with a simulated pointer and checks what the
// controls report. SetUp puts the source panel in automatic drag mode and hooks handlers that
// append to one shared log, which the tests compare with the exact sequence they expect. Accepting
// adds the target's answer to a drag, and custom, when set before the press, takes the place of
// the default drag object. ExpectGivenBack then checks that the drag object, the capture and the
// cursor are back at rest.
class DragDropTest : public vcltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        form = NewForm(300, 200);
        source = new TPanel(form);
        source->Parent = form;
        source->SetBounds(10, 10, 80, 60);
        source->Name = "Source";
        target = new TPanel(form);
        target->Parent = form;
        target->SetBounds(150, 10, 100, 100);
        target->Name = "Target";
        source->DragMode = dmAutomatic;
        source->DragCursor = crHandPoint;
        Record(source);
        Record(target);
        Pump();
    }
    // The name is copied when this runs, so it must be set on the panel before the call. The
    // handlers read custom and the log through the fixture each time they fire.
    void Record(TPanel* p)
    {
        std::string n = p->Name;
        // While custom is null, obj stays as it came in and the targets see the source panel
        // itself as the source.
        p->OnStartDrag = [this, n](TObject*, TDragObject*& obj) {
            log.push_back(n + ".StartDrag");
            if (custom)
                obj = custom;
        };
        p->OnEndDrag = [this, n](TObject*, TObject* t, int x, int y) {
            // A drag that ends without a target passes null, logged as nil. The cast relies on the
            // targets in these tests being components.
            std::string tn = t ? static_cast<TComponent*>(t)->Name.get() : std::string("nil");
            log.push_back(n + ".EndDrag(" + tn + " " + std::to_string(x) + "," +
                          std::to_string(y) + ")");
        };
        p->OnMouseDown = [this, n](TObject*, TMouseButton, TShiftState, int, int) {
            log.push_back(n + ".MouseDown");
        };
        p->OnClick = [this, n](TObject*) { log.push_back(n + ".Click"); };
    }
    // The target takes drops from the source, recording what it sees.
    void Accepting(bool accept = true)
    {
        // The answer is captured by value, so one call fixes it for all later drags until
        // Accepting runs again and replaces both handlers.
        target->OnDragOver = [this, accept](TObject*, TObject* src, int x, int y, TDragState s,
                                            bool& acc) {
            // Indexed by the drag state, so the order of these names has to follow the values of
            // TDragState.
            static const char* names[] = {"Enter", "Leave", "Move"};
            log.push_back(std::string("Target.DragOver(") + names[s] + " " + std::to_string(x) +
                          "," + std::to_string(y) + ")");
            EXPECT_TRUE(acc);   // starts true with a handler
            EXPECT_EQ(src, custom ? static_cast<TObject*>(custom) : source);
            acc = accept;
        };
        target->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
            log.push_back("Target.DragDrop(" + std::to_string(x) + "," + std::to_string(y) + ")");
        };
    }
    void Press(TControl* c, int x, int y)
    {
        // The pointer has to be on the control before the button goes down. The button then stays
        // down until Release, so the moves in between belong to the drag.
        MoveTo(c, x, y);
        driver->Press(1);
        Pump();
    }
    void Release()
    {
        driver->Release(1);
        Pump();
    }
    HCURSOR Shape(LPCSTR id) { return LoadCursor(nullptr, id); }
    // Nothing of the drag is left: no drag object, no capture, the arrow back.
    void ExpectGivenBack()
    {
        // Reads source, so it can only run while that panel exists; the test that frees the panel
        // checks the drag object and the capture by hand.
        EXPECT_EQ(CurrentDragObject(), nullptr);
        EXPECT_FALSE(source->Dragging());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetCursor(), Shape(IDC_ARROW));
    }

    TForm* form = nullptr;
    TPanel* source = nullptr;
    TPanel* target = nullptr;
    TDragObject* custom = nullptr;
    std::vector<std::string> log;
};

TEST_F(DragDropTest, DropOnAcceptingTargetRunsEventsInOrderWithTheCursorOnTheWay)
{
    Accepting();
    Press(source, 20, 20);
    EXPECT_TRUE(source->Dragging());
    EXPECT_NE(GetCapture(), nullptr);
    // Over the source itself and the form: nothing accepts.
    EXPECT_EQ(GetCursor(), Shape(IDC_NO));
    // Bare form between the panels: the source ends at x 90 and the target starts at x 150.
    MoveTo(form, 120, 150);
    EXPECT_EQ(GetCursor(), Shape(IDC_NO));
    MoveTo(target, 5, 6);
    EXPECT_EQ(GetCursor(), Shape(IDC_HAND));   // the source's DragCursor
    MoveTo(target, 30, 40);
    Release();
    // One move into the target logs both Enter and Move at the same point. The release sends Leave
    // before DragDrop, and EndDrag comes last with the drop point in the target's coordinates. No
    // MouseDown or Click appears, since the automatic drag takes the press.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Source.StartDrag",
                       "Target.DragOver(Enter 5,6)",
                       "Target.DragOver(Move 5,6)",
                       "Target.DragOver(Move 30,40)",
                       "Target.DragOver(Leave 30,40)",
                       "Target.DragDrop(30,40)",
                       "Source.EndDrag(Target 30,40)",
                   }));
    ExpectGivenBack();
}

TEST_F(DragDropTest, RefusedDropEndsWithoutTargetAndLeavingRunsLeave)
{
    Accepting(false);
    Press(source, 20, 20);
    MoveTo(target, 10, 10);
    EXPECT_EQ(GetCursor(), Shape(IDC_NO));
    MoveTo(form, 120, 150);   // leaves the target
    MoveTo(target, 12, 12);
    Release();
    // Leave reports the new pointer position relative to the control being left, so it can lie
    // outside it: form point 120,150 less the target's origin 150,10 gives -30,140. A refused drop
    // passes nil to EndDrag but still gives the point in the coordinates of the control under the
    // pointer.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Source.StartDrag",
                       "Target.DragOver(Enter 10,10)",
                       "Target.DragOver(Move 10,10)",
                       "Target.DragOver(Leave -30,140)",
                       "Target.DragOver(Enter 12,12)",
                       "Target.DragOver(Move 12,12)",
                       "Target.DragOver(Leave 12,12)",
                       "Source.EndDrag(nil 12,12)",
                   }));
    ExpectGivenBack();
}

TEST_F(DragDropTest, EveryCancelEndsWithoutDropAndGivesEverythingBack)
{
    // Each entry ends the drag by another route while the pointer is over an accepting target and
    // the left button is still down. One expected log serves them all: Leave, no DragDrop, then
    // EndDrag with nil.
    struct Case {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"Escape", [this] { driver->PressKey(VK_ESCAPE); }},
        {"right press",
         [this] {
             driver->Press(3);
             Pump();
             driver->Release(3);
         }},
        {"capture lost", [this] { SetCapture(target->Handle); }},
        {"cancel mode", [] { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); }},
        {"CancelDrag", [] { CancelDrag(); }},
        {"EndDrag(false)", [this] { source->EndDrag(false); }},
    };
    Accepting();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Press(source, 20, 20);
        MoveTo(target, 10, 10);
        c.cancel();
        Pump();
        // The capture lost case leaves the capture with the target panel, which would fail the
        // capture check below. The left button is also still down, and letting it go after the
        // drag has ended must add nothing to the log.
        ReleaseCapture();
        Release();
        EXPECT_EQ(log, (std::vector<std::string>{
                           "Source.StartDrag",
                           "Target.DragOver(Enter 10,10)",
                           "Target.DragOver(Move 10,10)",
                           "Target.DragOver(Leave 10,10)",
                           "Source.EndDrag(nil 10,10)",
                       }));
        ExpectGivenBack();
    }
    // EndDrag(true) drops where the drag is.
    log.clear();
    Press(source, 20, 20);
    MoveTo(target, 10, 10);
    // The drop happens inside this call, with the button still held; the release further down only
    // brings the driver back to rest.
    source->EndDrag(true);
    EXPECT_EQ(log.back(), "Source.EndDrag(Target 10,10)");
    Release();
    ExpectGivenBack();
}

TEST_F(DragDropTest, BeginDragWithThresholdStartsOnlyAfterThePointerMoved)
{
    Accepting();
    // In automatic mode the press would start the drag by itself and OnMouseDown would not run.
    source->DragMode = dmManual;
    // Replaces the handler set by Record, so it has to log the press itself.
    source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("Source.MouseDown");
        source->BeginDrag(false, 5);
    };
    Press(source, 70, 20);
    // The distance counts per axis: 4 across and 4 down is about 5.7 in a straight line, yet it
    // stays under the threshold of 5.
    MoveTo(source, 74, 24);   // 4 pixels: still waiting
    // BeginDrag ends the press first, as a release where the pointer is: it clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"Source.MouseDown", "Source.Click",
                                             "Source.StartDrag"}));
    EXPECT_EQ(GetCursor(), Shape(IDC_ARROW));
    Release();   // released before the threshold: the drag ends with no target
    // StartDrag has already run, so EndDrag still follows, but no control was ever dragged over
    // and the point is 0,0.
    EXPECT_EQ(log.back(), "Source.EndDrag(nil 0,0)");
    ExpectGivenBack();

    log.clear();
    Press(source, 70, 20);
    // 75 less 70 is exactly 5, so reaching the threshold is enough. The pointer is still over the
    // source, which accepts nothing.
    MoveTo(source, 75, 20);   // 5 pixels: the drag runs
    EXPECT_EQ(GetCursor(), Shape(IDC_NO));
    MoveTo(target, 1, 2);
    Release();
    EXPECT_EQ(log.back(), "Source.EndDrag(Target 1,2)");
    ExpectGivenBack();
}

TEST_F(DragDropTest, AutomaticDragTakesThePressAndManualModeClicks)
{
    Press(source, 20, 20);
    Release();
    // The source itself was the target, and refused.
    EXPECT_EQ(log, (std::vector<std::string>{"Source.StartDrag", "Source.EndDrag(nil 20,20)"}));
    log.clear();
    source->DragMode = dmManual;
    // Moves the driver's clock on, so that the next press at the same spot is not paired with the
    // one above.
    driver->Advance(1000);   // no double click
    Click(source, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"Source.MouseDown", "Source.Click"}));
    // A form cannot be dragged this way; the call throws instead of starting a drag.
    EXPECT_THROW(form->BeginDrag(true), EInvalidOperation);
}

// The application's own drag object is what the targets see, and it is told the end.
class TRecordingDrag : public TDragObject {
public:
    void Finished(TObject* Target, int X, int Y, bool Accepted) override
    {
        finished = true;
        target = Target;
        x = X;
        y = Y;
        accepted = Accepted;
    }
    // Takes the place of the source's DragCursor, which is why the test expects the cross and not
    // the hand.
    TCursor GetDragCursor(bool Accepted, int, int) override { return Accepted ? crCross : crNo; }
    bool finished = false;
    TObject* target = nullptr;
    int x = 0, y = 0;
    bool accepted = false;
};

TEST_F(DragDropTest, DragObjectFromStartDragIsTheSourceAndHearsTheEnd)
{
    // A local object that is read again after the release, so the drag must only borrow it and not
    // delete it.
    TRecordingDrag obj;
    custom = &obj;
    Accepting();
    Press(source, 20, 20);
    MoveTo(target, 7, 8);
    EXPECT_EQ(GetCursor(), Shape(IDC_CROSS));
    EXPECT_EQ(CurrentDragObject(), &obj);
    Release();
    EXPECT_TRUE(obj.finished);
    EXPECT_EQ(obj.target, target);
    EXPECT_TRUE(obj.accepted);
    EXPECT_EQ(obj.x, 7);
    EXPECT_EQ(obj.y, 8);
    EXPECT_EQ(log.back(), "Target.DragDrop(7,8)");   // no EndDrag: the object handles the end
    ExpectGivenBack();
}

TEST_F(DragDropTest, GraphicSourceDragsThroughItsParentsCapture)
{
    auto* label = new TLabel(form);
    label->Parent = form;
    label->SetBounds(20, 120, 60, 20);
    label->DragMode = dmAutomatic;
    TObject* seen = nullptr;
    // Leaves the accept flag alone; it starts as true, so the drop goes through.
    target->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState, bool&) { seen = src; };
    target->OnDragDrop = [this](TObject*, TObject*, int, int) { log.push_back("drop"); };
    Press(label, 5, 5);
    EXPECT_TRUE(label->Dragging());
    // A label has no window that could hold the capture, so its parent's window holds it.
    EXPECT_EQ(GetCapture(), form->Handle);
    MoveTo(target, 50, 50);
    Release();
    EXPECT_EQ(seen, label);
    EXPECT_EQ(log, (std::vector<std::string>{"drop"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDropTest, ControlsFreedDuringTheDragLeaveIt)
{
    Accepting();
    Press(source, 20, 20);
    MoveTo(target, 10, 10);
    // Freed in the middle of the drag, while it is the control under the pointer.
    target->Free();   // the target goes: later moves and the release do not reach it
    target = nullptr;
    // This point lies where the target used to be, x 150 to 249 and y 10 to 109, so now the form
    // itself is hit.
    MoveTo(form, 200, 50);
    Release();
    EXPECT_EQ(log.back(), "Source.EndDrag(nil 200,50)");   // the form refused
    ExpectGivenBack();

    // The source goes, freed or deleted: the drag ends quietly.
    source->Free();
    source = nullptr;
    for (bool viaFree : {true, false}) {
        SCOPED_TRACE(viaFree ? "Free" : "delete");
        log.clear();
        auto* src = new TPanel(form);
        src->Parent = form;
        src->SetBounds(10, 10, 80, 60);
        src->Name = "Source";
        src->DragMode = dmAutomatic;
        // Has to come after the name is set, because Record copies it.
        Record(src);
        Pump();
        Press(src, 20, 20);
        ASSERT_TRUE(src->Dragging());
        if (viaFree)
            src->Free();
        else
            delete src;
        EXPECT_EQ(CurrentDragObject(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        MoveTo(form, 200, 50);
        Release();
        // No EndDrag: the control that would report it is gone by the time the drag ends.
        EXPECT_EQ(log, (std::vector<std::string>{"Source.StartDrag"}));
        driver->Advance(1000);
    }
}

}  // namespace
