/*
 * Checks that the restart signal replaces the game scene's view exactly once per signal: while the
 * scene is active, from within the view's own update, beneath a modal, and not at all when the
 * game is not showing. RecordingView::constructed is a static counter, so each test notes it first
 * and compares the difference. The last test uses the application's own game view and watches the
 * scheduler's size instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/scene/GameScene.h"
#include "app/scene/ShellSceneFixture.h"
#include "app/view/GameSceneView.h"
#include "app/view/IncidentalFixture.h"

namespace apptest {
namespace {

using synaptatest::RecordingView;

class GameSceneTest : public ShellSceneFixture {
protected:
    // Goes through the configuration's signal and not the scene, so the scene's subscription is
    // tested too.
    void restart() { bix->restartSignal->dispatch(); }
};

class GameSceneViewInAGameScene : public GameSceneTest {
protected:
    // Returns the first game view on the scene's layer 0, or null if none is there.
    std::shared_ptr<app::GameSceneView> shownGameView() const {
        for (const auto& child : layer(*scene("game"), 0)->children()) {
            if (auto view = std::dynamic_pointer_cast<app::GameSceneView>(child)) return view;
        }
        return nullptr;
    }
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
    // A count of one shows that the old view left the layer and does not lie beneath the new one.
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
    // The callback sits on the old view. If that view were still updated after its replacement,
    // the second frame would raise the count to built + 2.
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
    // A new baseline, since the visit to the game may build views itself.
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
    // The new view has to take over the paused state; otherwise the game would run on beneath the
    // overlay.
    EXPECT_FALSE(game->updateEnabled());
    EXPECT_FALSE(game->isInteractable());
    EXPECT_FALSE(viewOf("game")->updateEnabled());

    navigateFrom("help", R"(<navigation signal="back" id="game"/>)");
    EXPECT_EQ(current(), "game");
    EXPECT_TRUE(game->updateEnabled());
    EXPECT_TRUE(game->isInteractable());
    EXPECT_TRUE(viewOf("game")->updateEnabled());
}

TEST_F(GameSceneViewInAGameScene, ARestartSwapsTheOldViewsAmbientTimersForTheNewOnes) {
    cranix::SynaptaScene::setAssetProviderMaker([] { return incidentalAssets(); });
    // The scheduler may already hold other entries, so the view's timers are measured against this
    // count.
    const auto pendingBefore = runtime::Context::current().scheduler().size();
    std::string hub = SHELL_HUB;
    // Must match SHELL_HUB to the letter, line break and indentation included; otherwise find()
    // gives npos and replace() throws.
    const std::string gameView = R"(<scene class="bixandnuna.scene.GameScene" sceneID="game">
      <view id="mainView" class="test.view.RecordingView"/>)";
    hub.replace(hub.find(gameView), gameView.size(), R"(<scene class="bixandnuna.scene.GameScene" sceneID="game" sceneSkinID="GameSkin">
      <view id="mainView" class="bixandnuna.view.GameSceneView"><navigation signal="pause" id="help" modal="true"/></view>)");
    start("game", hub);
    const auto first = shownGameView();
    ASSERT_TRUE(first);
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore + 2);

    first->interactivity()->dispatch("pause");
    ASSERT_EQ(current(), "help");
    restart();
    const auto second = shownGameView();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isDestroyed());
    // The game view accounts for two entries. After the restart the count is the same, as the old
    // pair went when the new one came; had it stayed, the difference would be 4.
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore + 2);
}

}  // namespace
}  // namespace apptest
