/*
 * Drives the splash, title and hub by buttons, keys and stage changes, and checks where the back
 * key leads and when the stage's resize notification is sent. Each test calls startAt to build the
 * hub configuration around a chosen entry scene, acts on it, then reads the current scene, the
 * loop's exit request or the fixture's resize count. The parameterised suites repeat one test body
 * for several entry scenes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/view/ScreenFixture.h"
#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/NavigationParams.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {
namespace {

// What the splash, title and hub share: the back key and the stage's resize
// notification.
class ShellScreensFlowTest : public ScreenFixture {};

struct BackKeyCase {
    const char* entry;
    // Pressed on the entry scene before the key is sent; null sends the key to the entry scene
    // itself.
    const char* gateButton;
    int key;
};

class BackKeyExitTest : public ScreenFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyExitTest, TheApplicationExits) {
    const auto& row = GetParam();
    startAt(row.entry);
    if (row.gateButton) press(row.gateButton);
    pressKey(row.key);
    EXPECT_TRUE(loop.exitRequested());
}

INSTANTIATE_TEST_SUITE_P(SplashAndTitle, BackKeyExitTest,
                         ::testing::Values(BackKeyCase{"splash_scene", nullptr, runtime::KeyboardEvent::BACK},
                                           BackKeyCase{"title_main", nullptr, runtime::KeyboardEvent::LEFT},
                                           BackKeyCase{"title_main", "parentsButton", runtime::KeyboardEvent::BACK}));

TEST_F(ShellScreensFlowTest, TheBackButtonAndTheBackKeyTakeTheHubToTheTitleAlsoFromUnderTheMoreGate) {
    startAt("hub_scene");
    press("backButton");
    EXPECT_EQ(current(), "title_main");

    press("playButton");
    pressKey(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(current(), "title_main");
    EXPECT_FALSE(loop.exitRequested()) << "the title built during the press does not hear it";

    press("playButton");
    press("moreButton");
    ASSERT_EQ(current(), "parents_gate_more");
    pressKey(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(current(), "title_main");
    EXPECT_FALSE(loop.exitRequested());
}

class ResizeNoticeTest : public ScreenFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResizeNoticeTest, AtOnceWhenTheSkinIsOnTheStage) {
    startAt(GetParam());
    EXPECT_EQ(resizes, 1);
}

TEST_P(ResizeNoticeTest, ElseOnTheSkinsFirstArrival) {
    startAt(GetParam(), false);
    EXPECT_EQ(resizes, 0);
    // The view was activated off the stage, so its notice waits for this arrival. The second
    // arrival below must not add another, hence the count stays at 1.
    stage->addChild(root->view());
    EXPECT_EQ(resizes, 1);
    stage->removeChildren();
    stage->addChild(root->view());
    EXPECT_EQ(resizes, 1);
}

TEST_P(ResizeNoticeTest, NotForASkinThatArrivesAfterItsViewIsGone) {
    startAt(GetParam(), false);
    // Held weakly so that the test does not keep the view alive, while the skin is held strongly
    // because it has to outlive the view and reach the stage later.
    const std::weak_ptr view = shown(GetParam());
    const auto skin = view.lock()->sceneSkin();
    // Without this check the later absence of the listener would prove nothing.
    ASSERT_TRUE(skin->hasEventListener(runtime::Event::ADDED_TO_STAGE));
    root->sceneManager()->gotoScene(
        cranix::NavigationParams("splash_scene", cranix::BasicTransitionEffector2D::SNAP(), true, false));
    ASSERT_TRUE(view.lock()->isDestroyed());
    // Destroying the view is not the end of it: the listener is expected to be gone once the
    // deferred releases have run.
    runtime::Context::current().releaseDeferred();
    EXPECT_FALSE(skin->hasEventListener(runtime::Event::ADDED_TO_STAGE));
    stage->addChild(skin);
    EXPECT_EQ(resizes, 0);
}

INSTANTIATE_TEST_SUITE_P(TitleAndHub, ResizeNoticeTest, ::testing::Values("title_main", "hub_scene"));

}  // namespace
}  // namespace apptest
