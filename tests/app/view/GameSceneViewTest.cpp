/*
 * Builds one game view over the fixture skin with no scene around it and checks the two things it
 * owns: the timed ambient clips of its skin and the signals that turn into navigation. The
 * fixture's constructor subscribes to the navigation signal, so an id the view sends lands in a
 * list the tests compare. A test first makes the view, then drives it through a hand-stepped
 * clock, direct updates and dispatched signals. Logging goes to a capture that the destroy test
 * reads.
 */
#include "app/view/GameSceneView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/IncidentalFixture.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/Config.h"
#include "runtime/display/Stage.h"
#include "utils/log/LogCapture.h"
#include "utils/subtitle/SubtitleManager.h"

namespace apptest {
namespace {

// Holds elements for two signals, so a lookup by any other signal name finds nothing to navigate
// to.
inline constexpr const char* GAME_VIEW = R"(<view id="mainView">
  <navigation signal="pause" id="BG_pause_scene" modal="true"/>
  <navigation signal="home" id="hub_scene"/>
</view>)";

// A game view over the ambient-clip skin, built outside any scene; the
// navigation ids it sends are collected.
class GameSceneViewTest : public ::testing::Test {
protected:
    GameSceneViewTest() {
        utils::Debug::setIsVerbose(true);
        utils::Debug::setTimeStamp(false);
        utils::Debug::setLoggingFilter(0);
        signals->sceneNavigationSignal->add(
            [this](const runtime::XmlElement& node) { sent.push_back(node.attribute("id")); });
    }
    // A test may have destroyed its view already, which is harmless because a second destroy does
    // no further work. Deferred objects are released here, while the context member still exists.
    ~GameSceneViewTest() override {
        if (view) view->destroy();
        runtime::Context::current().releaseDeferred();
    }

    std::shared_ptr<app::GameSceneView> make(const std::string& xml = GAME_VIEW) {
        view = std::make_shared<app::GameSceneView>(runtime::XmlElement::parse(xml), config, incidentalAssets(),
                                                    signals, subtitles, "GameSkin", "BG_game_scene:mainView");
        view->init();
        return view;
    }
    std::shared_ptr<runtime::MovieClip> clip(const std::string& name) const { return clipIn(*view->sceneSkin(), name); }

    // Members are destroyed in reverse order, so the context declared first outlives the stage,
    // the signals and the view that use it.
    runtime::ManualContext clock;
    utils::LogCapture capture;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<cranix::Config> config = std::make_shared<cranix::Config>(runtime::Rectangle{0, 0, 720, 440}, stage);
    std::shared_ptr<cranix::SceneSignals> signals = std::make_shared<cranix::SceneSignals>();
    std::shared_ptr<utils::SubtitleManager> subtitles = std::make_shared<utils::SubtitleManager>();
    std::shared_ptr<app::GameSceneView> view;
    std::vector<std::string> sent;
};

TEST_F(GameSceneViewTest, TheViewsUpdatesStepTheSkinsAmbientClipsOnly) {
    make();
    view->disableUpdate();
    // Advancing by zero is enough for a clip whose first delay is 0, such as worm_0_1000, while
    // bee_2000_5000 still has its wait ahead.
    clock.advance(0);
    view->update();
    EXPECT_EQ(clip("worm_0_1000")->currentFrame(), 1);

    view->enableUpdate();
    view->update();
    EXPECT_EQ(clip("worm_0_1000")->currentFrame(), 2);
    // The three clips that stay on frame 1 do so for different reasons: the bee's delay is not
    // over, the bug's class name starts in lower case, and the nested bee is not a direct child of
    // the skin.
    EXPECT_EQ(clip("bee_2000_5000")->currentFrame(), 1);
    EXPECT_EQ(clip("bug_0_0")->currentFrame(), 1);
    const auto holder = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(view->sceneSkin()->getChildByName("holder"));
    EXPECT_EQ(clipIn(*holder, "nested_0_0")->currentFrame(), 1);
}

TEST_F(GameSceneViewTest, DestroyBeforeTheFirstDelayLeavesNoTimerAndLogsViewDestroy) {
    const auto pendingBefore = runtime::Context::current().scheduler().size();
    make();
    // One timer belongs to the bee and one to the worm; the bug and the nested bee add none.
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore + 2);
    capture.clear();
    view->destroy();
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pendingBefore);
    EXPECT_TRUE(capture.contains("BG_game_scene:mainView View Destroy"));
    EXPECT_EQ(view->interactivity(), nullptr);
    capture.clear();
    view->destroy();
    EXPECT_FALSE(capture.contains("View Destroy"));
}

TEST_F(GameSceneViewTest, PauseAndHomeNavigateByTheViewsOwnElementsTheOtherSignalsDoNothing) {
    struct Row {
        const char* signal;
        std::vector<std::string> sent;
    };
    // Each row clears the list first, so an id left from the row before cannot satisfy the next
    // comparison.
    const std::vector<Row> rows = {{"pause", {"BG_pause_scene"}},
                                   {"home", {"hub_scene"}},
                                   {"interaction_1", {}},
                                   {"interaction_2", {}},
                                   {"restart", {}}};
    make();
    for (const auto& row : rows) {
        sent.clear();
        view->interactivity()->dispatch(row.signal);
        EXPECT_EQ(sent, row.sent) << row.signal;
    }
}

TEST_F(GameSceneViewTest, WithoutItsOwnElementASignalNavigatesNowhere) {
    make(R"(<view id="mainView"/>)");
    view->interactivity()->dispatch("pause");
    view->interactivity()->dispatch("home");
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace apptest
