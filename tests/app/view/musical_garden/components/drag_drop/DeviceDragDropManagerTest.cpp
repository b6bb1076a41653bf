/*
 * Tests the drag and drop manager with several fingers at once, from the touch on a source to the
 * drop. A touch on a spawner makes an item, which goes on the manager's held list and follows its
 * finger's id. While it is held, frames test it against the enabled targets and light those it is
 * over, and the lift sends one drop event and takes it off the list. The later tests bend this
 * path by refusing the drop, disabling the manager, killing the item in a listener or
 * unregistering it.
 */
#include <algorithm>
#include <functional>

#include "DragDropFixture.h"
#include "runtime/events/Multitouch.h"

namespace {

using app::DeviceDraggable;
using app::DeviceDraggableDropEvent;
using app::DeviceDropTarget;
using dragtest::DragDropFixture;

using DragDropManager = DragDropFixture;

// The first item keeps its place at (150, 200) after its drop, while the second still follows
// finger 2. Moves are matched by touch id, not by position or by order in the list.
TEST_F(DragDropManager, TwoFingersOnTwoSourcesDragTwoItemsEachFollowingItsOwnFinger) {
    EXPECT_EQ(runtime::Multitouch::inputMode(), runtime::Multitouch::InputMode::TouchPoint);
    spawner(100, 100);
    spawner(300, 100);
    std::vector<std::string> pickUps;
    manager->addEventListener(app::DeviceDraggablePickUpEvent::PICK_UP,
                              [&](runtime::Event& e) { pickUps.push_back(e.type()); });
    down(1, 100, 100);
    down(2, 300, 100);
    ASSERT_EQ(manager->dragObjects().size(), 2u);
    EXPECT_EQ(pickUps, std::vector<std::string>(2, "DeviceDraggablePickUpEvent.PICK_UP"));
    auto first = held(0), second = held(1);
    EXPECT_EQ(first->touchPointID(), 1);
    EXPECT_EQ(where(*first), (runtime::Point{100, 100})) << "the item's origin sits under the finger";
    move(1, 150, 200);
    move(2, 350, 250);
    EXPECT_EQ(where(*first), (runtime::Point{150, 200}));
    EXPECT_EQ(where(*second), (runtime::Point{350, 250}));
    frame();
    up(1, 150, 200);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].type, "DraggableDropEvent.DROP");
    EXPECT_EQ(drops[0].draggable, first);
    EXPECT_EQ(manager->dragObjects(), std::vector{second});
    move(2, 400, 300);
    EXPECT_EQ(where(*second), (runtime::Point{400, 300}));
    EXPECT_EQ(where(*first), (runtime::Point{150, 200}));
}

// The first touch is dropped again at once, so the held list is empty before the second one. A
// spawn count still at 1 then means that the source itself refused.
TEST_F(DragDropManager, ASecondTouchOnASourceWhoseSkinIsHiddenMakesNothing) {
    auto source = spawner(100, 100);
    int spawns = 0;
    source->onSpawnSignal.add([&] { ++spawns; });
    down(1, 100, 100);
    up(1, 100, 100);
    down(2, 100, 100);
    EXPECT_EQ(spawns, 1);
    EXPECT_TRUE(manager->dragObjects().empty());
}

// One item dragged to (300, 200) and let go, in several settings.
struct DropCase {
    const char* name;
    // Runs before the finger goes down and fills the list in the order in which targets are made,
    // which is the order expectedTarget counts in.
    std::function<void(DragDropFixture&, std::vector<std::shared_ptr<DeviceDropTarget>>&)> arrange;
    const char* expectedType;
    int expectedTarget;  // index into the targets, -1 for none
    int lit;             // targets lit while the item is over them
    // True when a listener kills the item during its drop. No target may then keep it as occupant,
    // and nothing may still own it.
    bool killed = false;
};

// gtest leaves TestBody() pure virtual, so an empty one is needed to create the fixture by hand.
// That allows a fresh scene for each row within a single test.
struct Scene : DragDropFixture {
    void TestBody() override {}
};

void killOn(DragDropFixture& f, const char* type) {
    // The kill happens while the drop event is still being sent. The listener holds `f` by
    // reference, so the scene must live as long as its manager can send events.
    f.manager->addEventListener(type, [&f](runtime::Event& e) {
        f.manager->killDraggable(dynamic_cast<DeviceDraggableDropEvent&>(e).draggable);
    });
}

TEST(DragDropOutcomes, EachSettingDropsAsTheKitSays) {
    const DropCase cases[] = {
        {"over two overlapping targets the later one gets it",
         [](DragDropFixture& f, auto& targets) {
             // The item is let go at x 300, 10 from either target's point, so both are lit and
             // closeness can't decide. The later one, index 1, gets it.
             targets.push_back(f.target(290, 200));
             targets.push_back(f.target(310, 200));
         },
         DeviceDraggableDropEvent::DROP_OVER, 1, 2},
        {"over a disabled target only, nothing lit and a plain drop",
         [](DragDropFixture& f, auto& targets) {
             targets.push_back(f.target(300, 200));
             targets.back()->disable();
         },
         DeviceDraggableDropEvent::DROP, -1, 0},
        {"beside an enabled target, a plain drop",
         [](DragDropFixture& f, auto& targets) { targets.push_back(f.target(500, 350)); },
         DeviceDraggableDropEvent::DROP, -1, 0},
        {"a DROP listener kills the item",
         [](DragDropFixture& f, auto&) { killOn(f, DeviceDraggableDropEvent::DROP); },
         DeviceDraggableDropEvent::DROP, -1, 0, true},
        {"a DROP_OVER listener kills the item",
         [](DragDropFixture& f, auto& targets) {
             targets.push_back(f.target(300, 200));
             killOn(f, DeviceDraggableDropEvent::DROP_OVER);
         },
         DeviceDraggableDropEvent::DROP_OVER, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene f;
        // gtest calls SetUp() and TearDown() only on fixtures it creates itself, so both are
        // called by hand here.
        f.SetUp();
        std::vector<std::shared_ptr<DeviceDropTarget>> targets;
        f.spawner(100, 100);
        c.arrange(f, targets);
        f.down(1, 100, 100);
        f.move(1, 300, 200);
        // Targets are lit by the test made in a frame, so one must pass between the move and the
        // count.
        f.frame();
        EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [](const auto& t) { return t->isOverState(); }),
                  c.lit);
        // A weak pointer, since a shared one held here would keep a killed item alive and spoil
        // the last check.
        std::weak_ptr<DeviceDraggable> item = f.held(0);
        f.up(1, 300, 200);
        ASSERT_EQ(f.drops.size(), 1u);
        EXPECT_EQ(f.drops[0].type, c.expectedType);
        EXPECT_EQ(f.drops[0].target, c.expectedTarget < 0 ? nullptr : targets[c.expectedTarget]);
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_FALSE(targets[i]->isOverState()) << "no target lit after a drop";
            auto expected = int(i) == c.expectedTarget && !c.killed ? item.lock() : nullptr;
            EXPECT_EQ(targets[i]->occupant(), expected) << "target " << i;
        }
        EXPECT_TRUE(f.manager->dragObjects().empty());
        // The recorded drops own the item too, so they are cleared before asking whether it is
        // gone.
        f.drops.clear();
        f.frame();
        EXPECT_EQ(item.expired(), c.killed) << "a killed item is let go by everything";
        f.TearDown();
    }
}

// Item and target refer to each other after the drop, and the item moves from x 300, where it was
// let go, to the target's own x.
TEST_F(DragDropManager, TheLaterTargetIsOccupiedAndTheItemSitsOnIt) {
    target(290, 200);
    auto later = target(310, 200);
    spawner(100, 100);
    down(1, 100, 100);
    move(1, 300, 200);
    frame();
    auto item = held(0);
    up(1, 300, 200);
    EXPECT_EQ(later->occupant(), item);
    EXPECT_EQ(item->dragDropTarget(), later);
    EXPECT_EQ(item->x(), later->x());
    EXPECT_FALSE(item->isDragging());
}

// With canDrop() false the lift sends no event and the item stays on the held list. The frame
// tests go on without a finger, so moving it by code still finds and lights the target.
TEST_F(DragDropManager, AnItemThatRefusesItsDropStaysHeldAndIsTestedEachFrame) {
    struct Refusing : DeviceDraggable {
        using DeviceDraggable::DeviceDraggable;
        bool canDrop() override { return false; }
    };
    auto place = target(300, 200);
    spawnerOf<Refusing>(100, 100);
    down(1, 100, 100);
    up(1, 100, 100);
    EXPECT_TRUE(drops.empty());
    ASSERT_EQ(manager->dragObjects().size(), 1u);
    held(0)->setPos(300, 200);  // the manager lies at the skin's origin
    frame();
    EXPECT_EQ(held(0)->proximalDragDropTarget(), place);
    EXPECT_TRUE(place->isOverState());
}

// Disabling stops new pick-ups and drops but not the following of a finger. The lift is
// remembered, and enable() alone sends nothing: the next frame makes the drop, at the place where
// the item lies.
TEST_F(DragDropManager, WhileDisabledMovesGoOnAndALiftedItemDropsWhereItLiesOnceEnabled) {
    auto place = target(300, 200);
    auto source = spawner(100, 100);
    down(1, 100, 100);
    manager->disable();
    EXPECT_FALSE(source->isEnabled());
    move(1, 300, 200);
    EXPECT_EQ(where(*held(0)), (runtime::Point{300, 200}));
    up(1, 300, 200);
    frame();
    EXPECT_TRUE(drops.empty()) << "no drop while disabled";
    EXPECT_EQ(manager->dragObjects().size(), 1u);
    manager->enable();
    EXPECT_TRUE(drops.empty());
    frame();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].type, DeviceDraggableDropEvent::DROP_OVER);
    EXPECT_EQ(drops[0].target, place);
    EXPECT_TRUE(manager->dragObjects().empty());
}

TEST_F(DragDropManager, AFingerLiftedOverTheMarginOutsideTheSkinDropsItsItem) {
    // It covers y 420 to 440, so the lift at (10, 430) hits this sprite and not the skin. The
    // manager must still hear of it, or the item would stay held with no finger on it.
    auto overlay = std::make_shared<runtime::Sprite>();  // a frame over the margin, above the skin
    overlay->graphics().beginFill(0x000000);
    overlay->graphics().drawRect(0, 420, 720, 20);
    stage->addChild(overlay);
    spawner(100, 100);
    down(1, 100, 100);
    stage->touchMove(1, 10, 430);
    ASSERT_EQ(stage->hitTarget(10, 430), overlay);
    stage->touchEnd(1, 10, 430);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].type, DeviceDraggableDropEvent::DROP);
}

// Unregistering and leaving the held list are separate: an item stays held unless
// leavesHeldListWhenUnregistered() returns true, as it does for the trowel. A second call for the
// same item changes nothing.
TEST_F(DragDropManager, UnregisteringTakesOnlyItemsThatAskForItOffTheHeldList) {
    struct LeavesHeldList : DeviceDraggable {
        using DeviceDraggable::DeviceDraggable;
        bool leavesHeldListWhenUnregistered() const override { return true; }
    };
    spawner(100, 100);
    spawnerOf<LeavesHeldList>(300, 100);
    down(1, 100, 100);
    down(2, 300, 100);
    auto plain = held(0), asking = held(1);
    manager->unregister(plain);
    manager->unregister(asking);
    EXPECT_EQ(manager->dragObjects(), std::vector{plain});
    manager->unregister(asking);  // not registered any more: nothing changes
    EXPECT_EQ(manager->dragObjects(), std::vector{plain});
}

// Drags begin at spawners. An item that is merely registered, or a target with no occupant, is
// touched here without anything reaching the held list.
TEST_F(DragDropManager, ATouchOnAnItemsSkinOrAnEmptyTargetStartsNothing) {
    auto item = std::make_shared<DeviceDraggable>(dragtest::square(20), 7);
    item->setX(200), item->setY(200);
    skin->addChild(item);
    manager->registerObject(item);
    target(400, 200);
    down(1, 200, 200);
    down(2, 400, 200);
    EXPECT_TRUE(manager->dragObjects().empty());
}

}  // namespace
