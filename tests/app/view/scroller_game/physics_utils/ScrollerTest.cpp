/*
 * Checks how a Scroller finds its focus object by path when it joins the stage, and how it moves
 * itself on each frame to keep that object at the stage centre. The path and the scrolling flag
 * are set before addChild(), because the focus is looked up at that moment.
 */
#include "app/view/scroller_game/physics_utils/Scroller.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/Context.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace app {
namespace {

struct ScrollerTest : testing::Test {
    ScrollerTest() {
        scroller->setX(100);
        target->setName("target");
        target->setX(300);
        target->setY(50);
        scroller->addChild(target);
    }
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<Scroller> scroller = std::make_shared<Scroller>();
    std::shared_ptr<runtime::Sprite> target = std::make_shared<runtime::Sprite>();
};

TEST_F(ScrollerTest, CreationRecordsTheStageCentreAndFocusAndStartsNothingUnlessScrolling) {
    scroller->focusOn = "target";
    stage->addChild(scroller);
    // The stage centre (360, 220) in the scroller's own coordinates: 360 - 100 = 260.
    EXPECT_EQ(scroller->pos, (runtime::Point{260, 220}));
    EXPECT_EQ(scroller->focus, target.get());
    stage->dispatchEnterFrame();
    EXPECT_EQ(scroller->x(), 100);
}

TEST_F(ScrollerTest, ScrollingPutsTheFocusOnTheStageCentreAndShakesItOff) {
    scroller->focusOn = "./target";
    scroller->scrolling = true;
    stage->addChild(scroller);
    stage->dispatchEnterFrame();
    EXPECT_EQ(scroller->localToGlobal({300, 50}), (runtime::Point{360, 220}));
    scroller->shake = runtime::Point{8, 0};
    stage->dispatchEnterFrame();
    // Centring needs x = 360 - 300 = 60, and the shake adds its 8 on top.
    EXPECT_EQ(scroller->x(), 68);
    for (int i = 0; i < 4; ++i) stage->dispatchEnterFrame();  // -4, 2, -1, then gone
    EXPECT_FALSE(scroller->shake);
    EXPECT_EQ(scroller->x(), 60);
}

}  // namespace
}  // namespace app
