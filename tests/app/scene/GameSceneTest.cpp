#include <gtest/gtest.h>

#include <memory>

#include "app/scene/GameScene.h"
#include "app/scene/ShellSceneFixture.h"

namespace apptest {
namespace {

using synaptatest::RecordingView;

class GameSceneTest : public ShellSceneFixture {
protected:
    void restart() { bix->restartSignal->dispatch(); }
};

TEST_F(GameSceneTest, ARestartRebuildsTheActiveGameViewOnce) {
    start("game");
    const auto before = viewOf("game");
    const int built = RecordingView::constructed;
    restart();
    EXPECT_EQ(RecordingView::constructed, built + 1);
    const auto after = viewOf("game");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->initialised);
    EXPECT_EQ(layer(*scene("game"), 0)->numChildren(), 1);
    EXPECT_EQ(sceneNamed("game")->state(), cranix::SceneStates::STATE_ACTIVATED);
    EXPECT_TRUE(after->updateEnabled());

    restart();
    EXPECT_EQ(RecordingView::constructed, built + 2);
}

TEST_F(GameSceneTest, ARestartFromInsideTheGameViewsOwnUpdateIsSafe) {
    start("game");
    stage->addChild(root->view());
    const int built = RecordingView::constructed;
    viewOf("game")->onUpdate = [this] { restart(); };
    loop.runFrame();
    EXPECT_EQ(RecordingView::constructed, built + 1);
    loop.runFrame();
    EXPECT_EQ(RecordingView::constructed, built + 1);
}

TEST_F(GameSceneTest, ARestartWithoutAnActiveGameSceneChangesNothing) {
    start("hub_scene");
    const int built = RecordingView::constructed;
    restart();
    EXPECT_EQ(RecordingView::constructed, built);

    navigateFrom("hub_scene", R"(<navigation signal="play" id="game"/>)");
    navigateFrom("game", R"(<navigation signal="home" id="hub_scene"/>)");
    const int afterVisit = RecordingView::constructed;
    restart();
    EXPECT_EQ(RecordingView::constructed, afterVisit);
}

TEST_F(GameSceneTest, ARestartUnderAModalRebuildsOnceAndStaysCoveredUntilTheModalGoes) {
    start("game");
    navigateFrom("game", R"(<navigation signal="help"/>)");
    ASSERT_EQ(current(), "help");
    const int built = RecordingView::constructed;
    restart();
    EXPECT_EQ(RecordingView::constructed, built + 1);
    const auto game = sceneNamed("game");
    EXPECT_FALSE(game->updateEnabled());
    EXPECT_FALSE(game->isInteractable());
    EXPECT_FALSE(viewOf("game")->updateEnabled());

    navigateFrom("help", R"(<navigation signal="back" id="game"/>)");
    EXPECT_EQ(current(), "game");
    EXPECT_TRUE(game->updateEnabled());
    EXPECT_TRUE(game->isInteractable());
    EXPECT_TRUE(viewOf("game")->updateEnabled());
}

}  // namespace
}  // namespace apptest
