/*
 * Checks the manager that finds the incidental clips in a view's skin, wraps them and steps them
 * together while updates are enabled. The clips' waiting times run on the manual clock whether or
 * not updates are enabled; the manager's update only advances the clips that are playing.
 * Destroying the manager must cancel the timers and empty its list.
 */
#include "app/view/ViewIncidentalManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/IncidentalFixture.h"
#include "app/view/UpdatebleIncidental.h"

namespace apptest {
namespace {

class ViewIncidentalManagerTest : public ::testing::Test {
protected:
    runtime::ManualContext clock;
    std::shared_ptr<runtime::MovieClip> skin = incidentalAssets()->getClip("GameSkin");
};

TEST_F(ViewIncidentalManagerTest, WrapsTheSkinsDirectIncidentalClipsInChildOrder) {
    app::ViewIncidentalManager manager(skin);
    std::vector<std::string> names;
    for (const auto& incidental : manager.incidentalList()) names.push_back(incidental->skin()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bee_2000_5000", "worm_0_1000"}));
    // A view without a skin is allowed and simply gives an empty list.
    EXPECT_TRUE(app::ViewIncidentalManager(nullptr).incidentalList().empty());
}

TEST_F(ViewIncidentalManagerTest, StepsItsClipsOnlyWhileEnabled) {
    app::ViewIncidentalManager manager(skin);
    const auto worm = clipIn(*skin, "worm_0_1000");
    // Lets the worm's first delay of 0 ms run out. It is then playing, so staying on frame 1 below
    // is due to the disabled update and not to waiting.
    clock.advance(0);
    EXPECT_FALSE(manager.updateEnabled());
    manager.update();
    EXPECT_EQ(worm->currentFrame(), 1);
    manager.enableUpdate();
    manager.update();
    EXPECT_EQ(worm->currentFrame(), 2);
    manager.disableUpdate();
    manager.update();
    EXPECT_EQ(worm->currentFrame(), 2);
}

TEST_F(ViewIncidentalManagerTest, EachClipRestsForItsOwnInterval) {
    app::ViewIncidentalManager manager(skin);
    manager.enableUpdate();
    const auto bee = clipIn(*skin, "bee_2000_5000");
    const auto worm = clipIn(*skin, "worm_0_1000");
    // One frame every 40 ms; record the moments each clip leaves frame 1.
    std::vector<int64_t> beeStarts, wormStarts;
    int beeBefore = 1, wormBefore = 1;
    for (int64_t now = 0; now <= 12000; now += 40) {
        manager.update();
        // A start is the step from frame 1 to frame 2, so the frame seen after the previous update
        // is kept for comparison.
        if (bee->currentFrame() == 2 && beeBefore == 1) beeStarts.push_back(now);
        if (worm->currentFrame() == 2 && wormBefore == 1) wormStarts.push_back(now);
        beeBefore = bee->currentFrame();
        wormBefore = worm->currentFrame();
        // Advanced after the update, so a timer that ends here shows its effect at the next `now`.
        clock.advance(40);
    }
    // The rest counts from the update that finds the last frame: the bee's
    // cycle shows frames 2 and 3 over two frames, the worm's frame 2 over one.
    ASSERT_GE(beeStarts.size(), 2u);
    ASSERT_GE(wormStarts.size(), 3u);
    EXPECT_EQ(beeStarts[0], 2000);
    // The bee shows frame 2 at 2000 and frame 3 at 2040. The update at 2080 starts the 5000 ms
    // rest, so the next start is at 7080.
    EXPECT_EQ(beeStarts[1] - beeStarts[0], 5080);
    // The worm's zero delay ends during the first advance, after the update at 0, so it starts at
    // 40. The update at 80 begins its 1000 ms rest and the next start is at 1080.
    EXPECT_EQ(wormStarts[0], 40);
    EXPECT_EQ(wormStarts[1] - wormStarts[0], 1040);
}

TEST_F(ViewIncidentalManagerTest, DestroyLeavesNoTimerAndNoClip) {
    const auto pendingBefore = runtime::Context::current().scheduler().size();
    app::ViewIncidentalManager manager(skin);
    // One pending timer for each of the two wrapped clips, counted against whatever was scheduled
    // before.
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore + 2);
    manager.destroy();
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore);
    EXPECT_TRUE(manager.incidentalList().empty());
}

}  // namespace
}  // namespace apptest
