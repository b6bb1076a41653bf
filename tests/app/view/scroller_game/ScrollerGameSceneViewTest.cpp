/*
 * Checks the scene view that hosts the level controller: where the controller lands in the skin,
 * how reaching the end leads to a navigation, and what leaving or rebuilding does. The fixture
 * collects navigation ids in sent and the controller's completion calls in completions, so the
 * immediate announcement and the delayed navigation can be told apart. frame() moves the manual
 * clock by 40 ms, and characterTo() places the character and runs one such frame.
 */
#include "app/view/scroller_game/ScrollerGameSceneView.h"

#include <gtest/gtest.h>

#include "app/view/scroller_game/ControllerFixture.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/Config.h"
#include "utils/subtitle/SubtitleManager.h"

namespace app {
namespace {

inline constexpr const char* VIEW = R"(<view id="mainView" worldName="CtLevel">
  <navigation signal="complete" id="XX_results_scene"/>
</view>)";

// A side-scroller view over the fixture level and skin, built outside any
// scene, on the stage, running and activated as its scene would; the
// navigation ids it sends are collected.
struct ScrollerGameSceneViewTest : testing::Test {
    runtime::ManualContext context;
    runtime::TweenerScope tweens;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<cranix::Config> config = std::make_shared<cranix::Config>(runtime::Rectangle{0, 0, 720, 440}, stage);
    std::shared_ptr<cranix::SceneSignals> signals = std::make_shared<cranix::SceneSignals>();
    std::shared_ptr<ScrollerGameSceneView> view;
    std::vector<std::string> sent;
    int completions = 0;

    ScrollerGameSceneViewTest() {
        signals->sceneNavigationSignal->add(
            [this](const runtime::XmlElement& node) { sent.push_back(node.attribute("id")); });
        make();
    }
    ~ScrollerGameSceneViewTest() override {
        // Some tests have already destroyed the view, so destroy() has to bear a second call.
        if (view) view->destroy();
        stage->removeChildren();
        runtime::Context::current().releaseDeferred();
    }
    // Called again by a test that needs a second view. Each view brings its own controller, so the
    // completion counter is attached anew here, after the view has been initialised and put on the
    // stage.
    void make() {
        view = std::make_shared<ScrollerGameSceneView>(runtime::XmlElement::parse(VIEW), config,
                                                       controllerFixtureAssets(), signals,
                                                       std::make_shared<utils::SubtitleManager>(), "CtGameSkin",
                                                       "XX_game_scene:mainView");
        view->worldName = "CtLevel";
        view->init();
        view->disableUpdate();
        stage->addChild(view);
        view->enableUpdate();
        view->activate();
        view->controller()->gameCompleteSignal->add([this] { ++completions; });
    }
    void frame() {
        context.advance(40);
        tweens.tweener().step();
        stage->dispatchEnterFrame();
        if (view) view->update();
    }
    void characterTo(double x) {
        auto& body = view->controller()->character()->physicsBody;
        body.setTransform({x, 200}, 0);
        body.setLinearVelocity({});
        frame();
    }
};

TEST_F(ScrollerGameSceneViewTest, TheControllerTakesThePlaceOfTheSkinsContainerAtItsOwnOrigin) {
    const auto& skin = *view->sceneSkin();
    EXPECT_FALSE(skin.getChildByName(ScrollerGameSceneView::CONTAINER));
    // Sitting directly below the lid shows that the skin's stacking order is kept.
    EXPECT_EQ(skin.getChildIndex(view->controller().get()), skin.getChildIndex(skin.getChildByName("lid").get()) - 1);
    EXPECT_EQ(view->controller()->x(), 0);
    EXPECT_EQ(view->controller()->y(), 0);
    EXPECT_TRUE(view->controller()->built());
}

TEST_F(ScrollerGameSceneViewTest, TheEndNotifiesAtOnceAndLeavesByCompleteOnce1500msLater) {
    characterTo(550);
    EXPECT_EQ(completions, 1);
    characterTo(500);
    characterTo(550);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(view->pendingCompletions(), 2u);
    // The contacts fall at 40 ms and 120 ms, so their delays end at 1540 and 1620. This step stops
    // at 1499 and the next reaches 1699, past both, yet only one navigation is sent.
    context.advance(1500 - 3 * 40 - 1);
    EXPECT_TRUE(sent.empty());
    context.advance(200);
    EXPECT_EQ(sent, std::vector<std::string>{"XX_results_scene"});
    EXPECT_EQ(view->pendingCompletions(), 0u);
}

TEST_F(ScrollerGameSceneViewTest, LeavingBeforeTheDelayCancelsEveryPendingNavigation) {
    characterTo(550);
    characterTo(500);
    characterTo(550);
    // The size covers all scheduled tasks, so a drop of exactly two means that both pending
    // navigations were withdrawn and nothing else was.
    const auto pending = runtime::Context::current().scheduler().size();
    view->destroy();
    EXPECT_EQ(runtime::Context::current().scheduler().size(), pending - 2);
    context.advance(3000);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(view->level(), nullptr);
    EXPECT_EQ(view->controller(), nullptr);
}

TEST_F(ScrollerGameSceneViewTest, ARebuiltViewRunsAFreshLevel) {
    characterTo(450);
    view->destroy();
    stage->removeChildren();
    runtime::Context::current().releaseDeferred();
    make();
    for (int i = 0; i < 5; ++i) frame();
    characterTo(450);
    EXPECT_EQ(view->controller()->character()->parent(), view->level().get());
    EXPECT_GT(view->controller()->character()->x(), 440);
}

}  // namespace
}  // namespace app
