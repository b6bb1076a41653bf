/*
 * Drives draggable items, the sources that spawn them and their drop targets on a small stage, by
 * moving the pointer, setting focus or calling them directly. Results are read from the filters,
 * hand cursor, accessibility texts and captured log. The fixture owns a manual context and a
 * stage, and objects are placed on that stage before the pointer is moved over them.
 */
#include <gtest/gtest.h>

#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/dragdrop/Draggable.h"
#include "utils/dragdrop/DraggableObjectSpawner.h"
#include "utils/dragdrop/DropTarget.h"
#include "utils/log/LogCapture.h"

namespace {

using utils::Draggable;
using utils::DraggableObjectSpawner;
using utils::DropTarget;

// The offset is part of the drawing and the clip's own position is left alone, so square(200, 0)
// covers x from 200 to 240 while its x is not set.
std::shared_ptr<runtime::MovieClip> square(double x, double y) {
    auto clip = std::make_shared<runtime::MovieClip>();
    clip->graphics().beginFill(0x4466AA);
    clip->graphics().drawRect(x, y, 40, 40);
    clip->graphics().endFill();
    return clip;
}

class PointerDragDrop : public ::testing::Test {
protected:
    ~PointerDragDrop() override {
        // The stage is emptied first, while it and the context still exist; then the tab indices
        // given out by makeAccessible are released for the next test.
        stage->removeChildren();
        utils::AccessibilityManager::reset();
    }
    // Both the stage and the caller hold the object, so it stays valid for checks after it leaves
    // the stage.
    template <class T, class... Args>
    std::shared_ptr<T> onStage(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        stage->addChild(object);
        return object;
    }
    static bool glows(const runtime::DisplayObject& object) { return !object.filters().empty(); }

    // Declared before the stage so that it is built first and destroyed last.
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(400, 300);
};

TEST_F(PointerDragDrop, AnAccessibleTargetSpeaksForItsAccessibleOccupantAndThenForItself) {
    auto target = onStage<DropTarget>(square(200, 0));
    target->makeAccessible("Plate", "Put food on the plate", 10);
    auto item = onStage<Draggable>(square(0, 0));
    item->makeAccessible("Cheese", "A slice of cheese", 20);
    auto plain = onStage<Draggable>(square(0, 100));

    // The target takes over the occupant's name and description, and its own texts must come back
    // when the occupant is cleared.
    target->setOccupant(item);
    EXPECT_EQ(target->accessibilityProperties().name, "Cheese");
    EXPECT_EQ(target->accessibilityProperties().description, "A slice of cheese");
    target->setOccupant(nullptr);
    EXPECT_EQ(target->accessibilityProperties().name, "Plate");
    EXPECT_EQ(target->accessibilityProperties().description, "Put food on the plate");
    target->setOccupant(plain);
    EXPECT_EQ(target->accessibilityProperties().name, "Plate") << "an occupant without texts changes nothing";

    auto silent = onStage<DropTarget>(square(200, 100));
    silent->setOccupant(item);
    EXPECT_EQ(silent->accessibilityProperties().name, "") << "a target that is not accessible takes nothing over";
}

TEST_F(PointerDragDrop, ItemsAndSourcesLightAndShowTheHandUnderThePointerTargetsDoNot) {
    auto item = onStage<Draggable>(square(0, 0));
    // No factory is given because this source is only hovered and focused, never asked for an
    // item.
    auto source = onStage<DraggableObjectSpawner>(square(100, 0), nullptr);
    // The source gets its glow from here, whereas the item lights without being given any filters.
    source->overStateFilters = {runtime::GlowFilter{}};
    auto target = onStage<DropTarget>(square(200, 0));
    utils::LogCapture log;
    struct Case {
        double x;
        const runtime::DisplayObject* object;
        bool lit;
        bool hand;
    };
    // Each x is the middle of one square, so every move also leaves the object lit before it.
    for (const Case& c : {Case{20, item.get(), true, true}, Case{120, source.get(), true, true},
                          Case{220, target.get(), false, false}}) {
        stage->pointerMove(c.x, 20);
        EXPECT_EQ(glows(*c.object), c.lit) << "at " << c.x;
        EXPECT_EQ(stage->showsHandCursor(), c.hand) << "at " << c.x;
    }
    stage->pointerMove(390, 290);
    EXPECT_FALSE(glows(*source));
    // The two lines come from the source, on entering and leaving; the item and the target log no
    // change of state.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.lines()[0].ends_with("\t setting over state = true")) << log.lines()[0];
    EXPECT_TRUE(log.lines()[1].ends_with("\t setting over state = false")) << log.lines()[1];
    stage->setFocus(source);
    EXPECT_TRUE(glows(*source)) << "the source also lights with focus";
    // Focus moving to the item takes the light from the source, but the item itself stays dark
    // because it lights for the pointer alone.
    stage->setFocus(item);
    EXPECT_FALSE(glows(*source));
    EXPECT_TRUE(item->hasFocus());
    EXPECT_FALSE(glows(*item)) << "focus lights no item";
}

TEST_F(PointerDragDrop, ADisabledItemShowsNoGlowUnderThePointer) {
    auto item = onStage<Draggable>(square(0, 0));
    item->disable();
    stage->pointerMove(20, 20);
    EXPECT_FALSE(glows(*item));
    item->enable();
    // The pointer goes to a slightly different point, so that the item gets a new movement after
    // being enabled.
    stage->pointerMove(21, 20);
    EXPECT_TRUE(glows(*item));
}

TEST_F(PointerDragDrop, DestroyingAnOccupyingItemFreesItsTarget) {
    auto target = onStage<DropTarget>(square(200, 0));
    auto item = onStage<Draggable>(square(0, 0));
    // The link is set from both ends, target to occupant and item to target, before destroy() has
    // to undo it.
    target->setOccupant(item);
    item->setDragDropTarget(target);
    item->onDropOver(target);
    EXPECT_EQ(item->x(), target->x());
    item->destroy();
    EXPECT_EQ(target->occupant(), nullptr);
    stage->pointerMove(20, 20);
    EXPECT_FALSE(glows(*item)) << "a destroyed item no longer hears the pointer";
}

TEST_F(PointerDragDrop, ASourceMakesAccessibleItemsAndPlaysItsSkinOnSpawn) {
    auto skin = square(0, 0);
    // The first clip is the skin of the source itself; the function makes a fresh clip for each
    // item.
    auto source = onStage<DraggableObjectSpawner>(skin, [] { return square(0, 0); });
    source->makeSpawnChildrenAccessible("Seed", "A seed to plant", 30);
    // Making an item passes on the texts and the tab index but does not start the skin; that waits
    // for onSpawn().
    auto item = source->factoryDraggable();
    EXPECT_EQ(item->accessibilityProperties().name, "Seed");
    EXPECT_EQ(item->tabIndex(), 30);
    EXPECT_FALSE(skin->isPlaying());
    source->onSpawn();
    EXPECT_TRUE(skin->isPlaying());
    EXPECT_TRUE(skin->visible());
}

}  // namespace
