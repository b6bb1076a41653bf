/*
 * Exercises dragging with and without a fade zone in the skin, and the spawner that items are
 * pulled from. The drag tests run through the shared fixture: a spawner is placed, a touch goes
 * down on it, and the item then held by that touch is inspected. The spawner tests build their
 * objects directly and need no manager.
 */
#include "app/view/common/dragdrop/BixNunaDraggableObjectSpawner.h"
#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"

#include "../../musical_garden/components/drag_drop/DragDropFixture.h"

namespace {

using dragtest::DragDropFixture;

struct WithAlphaZone : DragDropFixture {
    WithAlphaZone() : DragDropFixture(true) {}
};

// The zone is a 100-point square centred on (500, 50) of the skin.
TEST_F(WithAlphaZone, AnItemWashesOutWhileItsTouchIsInTheZone) {
    EXPECT_EQ(skin->getChildByName("draggableAlphaZone")->alpha(), 0);
    spawner(100, 100);
    down(1, 100, 100);
    auto item = held(0);
    // The square covers x 450 to 550 and y 0 to 100, so (480, 60) is inside and (300, 200)
    // outside.
    move(1, 480, 60);
    EXPECT_EQ(item->alpha(), app::DeviceBixNunaDragDropManager::DRAGGABLE_WASHOUT_ALPHA);
    EXPECT_EQ(item->alpha(), 0.15);
    move(1, 300, 200);
    EXPECT_EQ(item->alpha(), 1);
    move(1, 520, 40);
    up(1, 520, 40);
    EXPECT_EQ(item->alpha(), 0.15) << "a drop in the zone keeps the wash-out";
}

using WithoutAlphaZone = DragDropFixture;

TEST_F(WithoutAlphaZone, NoZoneNoWashOut) {
    spawner(100, 100);
    down(1, 100, 100);
    // The same point is the centre of the zone in the other fixture.
    move(1, 500, 50);
    EXPECT_EQ(held(0)->alpha(), 1);
}

TEST_F(WithoutAlphaZone, HideDraggablesHidesEveryHeldItem) {
    spawner(100, 100);
    spawner(300, 100);
    down(1, 100, 100);
    down(2, 300, 100);
    manager->hideDraggables();
    EXPECT_FALSE(held(0)->visible());
    EXPECT_FALSE(held(1)->visible());
}

TEST(BixNunaDraggableObjectSpawner, NeighbourIDsByDirection) {
    struct Case {
        const char* ids;
        const char* direction;
        int expected;
    };
    // A missing or non-numeric field reads as 0, "7b" keeps its leading 7, and a direction that is
    // not one of the four lower-case names gives -1.
    const Case cases[] = {
        {"8x2x5x10", "north", 8}, {"8x2x5x10", "east", 2},  {"8x2x5x10", "south", 5},
        {"8x2x5x10", "west", 10}, {"8x2x5x10", "up", -1},   {"8x2x5x10", "North", -1},
        {"8x2", "south", 0},      {"8x2", "west", 0},       {"8xax5x7b", "east", 0},
        {"8xax5x7b", "west", 7},  {"", "north", 0},
    };
    for (const auto& c : cases) {
        app::BixNunaDraggableObjectSpawner source(dragtest::square(10), nullptr, c.ids);
        EXPECT_EQ(source.neighbourIDAt(c.direction), c.expected) << c.ids << " " << c.direction;
    }
}

TEST(BixNunaDraggableObjectSpawner, SelectionLightsTheSkinAndASpawnUnselectsAndHides) {
    auto skin = dragtest::square(10);
    auto source = std::make_shared<app::BixNunaDraggableObjectSpawner>(skin, nullptr, "1x2x3x4");
    int spawns = 0;
    source->onSpawnSignal.add([&] { ++spawns; });
    // Switched on first, so that the spawn has something to switch off.
    source->setTabEnabled(true);
    source->select();
    EXPECT_TRUE(source->selected());
    EXPECT_EQ(skin->filters().size(), 1u);
    source->onSpawn();
    EXPECT_FALSE(source->selected());
    EXPECT_TRUE(skin->filters().empty());
    EXPECT_FALSE(skin->visible());
    EXPECT_FALSE(source->tabEnabled());
    EXPECT_EQ(spawns, 1);
}

}  // namespace
