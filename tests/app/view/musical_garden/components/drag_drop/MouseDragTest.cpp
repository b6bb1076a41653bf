#include "DragDropFixture.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/PointerTouchBridge.h"

namespace {

using app::DeviceDraggable;
using app::DeviceDraggableDropEvent;
using Phase = runtime::PointerTouchBridge::Phase;

// Input as the desktop delivers it: the mouse and the fingers through the
// bridge, then one frame of the main loop per step.
struct MouseDrag : dragtest::DragDropFixture {
    void step(std::function<void(std::vector<runtime::InputEvent>&)> input) {
        std::vector<runtime::InputEvent> events;
        input(events);
        for (const auto& e : events) loop.post(e);
        context.advance(40);
        loop.runFrame();
    }
    void mouse(Phase phase, double x, double y) {
        step([&](auto& out) { bridge.mouse(phase, sx(x), sy(y), out); });
    }
    void finger(Phase phase, double x, double y) {
        step([&](auto& out) { bridge.finger(42, phase, sx(x), sy(y), out); });
    }
    // A drag from the source at (100, 100) to the target at (300, 200).
    void drag(const std::function<void(Phase, double, double)>& input) {
        input(Phase::Down, 100, 100);
        input(Phase::Move, 200, 150);
        input(Phase::Move, 300, 200);
        input(Phase::Up, 300, 200);
    }

    runtime::VirtualAudio audio;
    runtime::MainLoop loop{stage};
    runtime::PointerTouchBridge bridge;
};

TEST_F(MouseDrag, TheMouseDrivesADragLikeAFinger) {
    auto place = target(300, 200);
    auto source = spawner(100, 100);
    drag([this](Phase p, double x, double y) { finger(p, x, y); });
    source->getChildAt(0)->setVisible(true);  // the source back for a second drag
    auto byFinger = drops;
    drops.clear();
    drag([this](Phase p, double x, double y) { mouse(p, x, y); });
    ASSERT_EQ(byFinger.size(), 1u);
    ASSERT_EQ(drops.size(), 1u) << "one drop per gesture: the kit hears the touch, not the pointer too";
    EXPECT_EQ(drops[0].type, DeviceDraggableDropEvent::DROP_OVER);
    EXPECT_EQ(drops[0].target, place);
    EXPECT_EQ(byFinger[0].type, drops[0].type);
    EXPECT_EQ(byFinger[0].target, drops[0].target);
    EXPECT_NE(drops[0].draggable->touchPointID(), byFinger[0].draggable->touchPointID());
}

// An item that refuses its drop stays held by its press's touch point; the
// next press has a new one, so its moves leave the held item where it is.
TEST_F(MouseDrag, EachPressIsANewTouchPointSoAStaleItemStaysPut) {
    struct Refusing : DeviceDraggable {
        using DeviceDraggable::DeviceDraggable;
        bool canDrop() override { return false; }
    };
    spawnerOf<Refusing>(100, 100);
    mouse(Phase::Down, 100, 100);
    mouse(Phase::Move, 150, 150);
    mouse(Phase::Up, 150, 150);
    ASSERT_EQ(manager->dragObjects().size(), 1u);
    auto stale = held(0);
    mouse(Phase::Down, 400, 300);
    mouse(Phase::Move, 450, 350);
    mouse(Phase::Up, 450, 350);
    EXPECT_EQ(where(*stale), (runtime::Point{150, 150}));
}

}  // namespace
