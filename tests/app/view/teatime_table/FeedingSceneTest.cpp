#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/view/teatime_table/TeatimeScreens.h"
#include "app/model/BixNunaConfig.h"
#include "app/utils/particles/CrumbsEmitter.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/FeedingGameManager.h"
#include "app/view/teatime_table/components/TeatimeTableFeedingAudioController.h"
#include "cranix/audio/TimeoutManager.h"
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"
#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/SceneSignals.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/xml/XmlElement.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

using app::FeedingGameManager;
using app::TeatimeTableGameModel;
using runtime::KeyboardEvent;
using SM = utils::SoundManager;
using State = FeedingGameManager::State;

constexpr const char* FEEDING = "TT_game_scene_feeding";
constexpr const char* MAKING = "TT_game_scene_making";
// The stack surface as the making scene shows it.
constexpr int SANDWICH_WIDTH = 280, SANDWICH_HEIGHT = 160;

// The feeding scene of the real application, reached from the hub.
class FeedingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        reachTeatimeFeeding(app);
        ASSERT_EQ(app.currentSceneID(), FEEDING);
    }
    std::shared_ptr<app::TeaTimeTableViewFeeding> view() { return app.shown<app::TeaTimeTableViewFeeding>(); }
    std::shared_ptr<FeedingGameManager> manager() { return view()->manager(); }
    std::shared_ptr<TeatimeTableGameModel> model() {
        const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
        return std::dynamic_pointer_cast<TeatimeTableGameModel>(config->getGameModel("GAME_TEATIME_TABLE"));
    }
    void navigateBy(const std::string& signal) {
        const auto game = app.shown<app::GameSceneView>();
        const auto node = game->ownNavigationTable()->getNavigationNode(signal);
        const auto scene = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(app.manager()->currentScene());
        scene->signals->sceneNavigationSignal->dispatch(node);
    }
    // Chooses a friend and comes back with a sandwich of these fillings, as
    // the making scene leaves it.
    std::shared_ptr<runtime::BitmapData> feed(const char* who, std::vector<std::string> fillings) {
        app.tapOn(who == std::string("bix") ? "charBix" : "charNuna");
        runUntil([&] { return app.currentSceneID() == MAKING; });
        auto picture = std::make_shared<runtime::BitmapData>(SANDWICH_WIDTH, SANDWICH_HEIGHT, true, 0);
        const int slots = int(fillings.size()) + 2;
        // Bread, a green layer per filling and bread, stacked up from the bottom.
        for (int layer = 0; layer < slots; ++layer) {
            const uint32_t colour = layer == 0 || layer == slots - 1 ? 0xFFE0A060 : 0xFF8BC34A;
            picture->fillRect({20, SANDWICH_HEIGHT - (layer + 1) * 10.0, SANDWICH_WIDTH - 40.0, 10}, colour);
        }
        model()->saveSandwichData(picture, slots, std::make_shared<std::vector<std::string>>(std::move(fillings)));
        navigateBy("complete");
        EXPECT_EQ(app.currentSceneID(), FEEDING);
        return picture;
    }
    template <class Done>
    void runUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) app.frames(1);
        ASSERT_TRUE(done());
    }
    // The states of one eating visit, each once in the order entered, and
    // what came with them.
    struct Visit {
        std::vector<State> states;
        int crumbs = 0;
        std::vector<std::string> reactions;
        bool idleTimerRanWhileEating = false;
    };
    std::shared_ptr<cranix::TimeoutManager> idleTimer() {
        const auto audio = std::dynamic_pointer_cast<app::TeatimeTableFeedingAudioController>(view()->audioController());
        return audio ? audio->getTimeoutManager() : nullptr;
    }
    // Keeps a screenshot of the middle of the meal and of the reaction.
    Visit watchTheVisit(const std::string& shotPrefix = {}) {
        Visit visit;
        int eatingFrames = 0, reactingFrames = 0;
        auto gm = manager();
        gm->characterReactingSignal->add([&](std::string, std::string reaction) { visit.reactions.push_back(reaction); });
        for (int i = 0; i < 1200 && app.currentSceneID() == FEEDING; ++i) {
            if (visit.states.empty() || visit.states.back() != gm->state()) visit.states.push_back(gm->state());
            if (gm->state() == State::WAITING) break;
            const bool eating = gm->state() == State::GRAB_SANDWICH || gm->state() == State::EATING;
            if (eating && idleTimer()->timerRunning()) visit.idleTimerRanWhileEating = true;
            const auto before = gm->crumbs()->particles().size();
            app.frames(1);
            const auto after = gm->crumbs()->particles().size();
            if (after > before) visit.crumbs += int(after - before);
            if (shotPrefix.empty()) continue;
            if (gm->state() == State::EATING && ++eatingFrames == 8) {
                EXPECT_TRUE(runtime::StageRenderer::writePng(app.loop.stage(), shotPrefix + "-eating.png"));
            }
            if (gm->state() == State::REACTING && ++reactingFrames == 30) {
                EXPECT_TRUE(runtime::StageRenderer::writePng(app.loop.stage(), shotPrefix + "-reaction.png"));
            }
        }
        return visit;
    }

    AppHarness app;
};

TEST_F(FeedingSceneTest, AFirstVisitLetsBothFriendsTakeInputAndPlaysTheIntro) {
    const auto gm = manager();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->state(), State::WAITING);
    EXPECT_TRUE(gm->controller("bix")->isInteractable());
    EXPECT_TRUE(gm->controller("nuna")->isInteractable());
    EXPECT_EQ(SM::countSoundsPlayingWithRef("teatime_feeding_intro"), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("bixtime_table_music"), 1);
}

TEST_F(FeedingSceneTest, TheLaterOfTwoQuickTapsIsChosenAndTheFirstGoesBackToIdle) {
    std::vector<std::string> interactions;
    view()->interactivity()->add([&](std::string value) { interactions.push_back(value); });
    app.tapOn("charBix");
    app.tapOn("charNuna");
    app.tapOn("charNuna");
    EXPECT_EQ(model()->selectedCharacter(), "nuna");
    EXPECT_EQ(interactions, (std::vector<std::string>{"interaction_1", "interaction_1"}))
        << "a second tap on the same friend does nothing";
    const auto gm = manager();
    const auto nuna = gm->controller("nuna");
    const auto bix = gm->controller("bix");
    std::string bixBeforeLeaving, nunaBeforeLeaving;
    runUntil([&] {
        if (app.currentSceneID() != FEEDING) return true;
        bixBeforeLeaving = bix->currentAnimRef();
        nunaBeforeLeaving = nuna->currentAnimRef();
        return false;
    });
    EXPECT_EQ(app.currentSceneID(), MAKING);
    EXPECT_EQ(bixBeforeLeaving, "idle");
    EXPECT_EQ(nunaBeforeLeaving, "hitState") << "making follows the end of Nuna's hitState";
}

TEST_F(FeedingSceneTest, AnEatingVisitRunsFromTheGrabToWaitingWithCrumbsAndTwoReactions) {
    const auto& sweet = app::TeatimeTableDefinitions::INGREDIENTS_SWEET;
    feed("bix", {sweet[0], sweet[1]});
    const auto gm = manager();
    EXPECT_EQ(gm->state(), State::GRAB_SANDWICH);
    EXPECT_FALSE(gm->controller("bix")->isInteractable());
    EXPECT_FALSE(gm->controller("nuna")->isInteractable());
    EXPECT_EQ(SM::countSoundsPlayingWithRef("teatime_feeding_intro"), 0) << "no intro when a friend comes to eat";
    const auto mask = gm->eatingMask();
    EXPECT_EQ(mask->currentLabel(), "label_3");
    const int bites = mask->totalFrames() - mask->currentFrame();

    const auto visit = watchTheVisit("tt-feeding-bix");
    EXPECT_EQ(visit.states, (std::vector<State>{State::GRAB_SANDWICH, State::EATING, State::PRE_REACTING,
                                                State::REACTING, State::PLATE_RETURN, State::WAITING}));
    EXPECT_EQ(visit.crumbs, bites) << "one crumb per bite";
    EXPECT_EQ(visit.reactions, (std::vector<std::string>{"reallyHappy", "reallyHappy"}));
    EXPECT_EQ(model()->sandwichBitmapData(), nullptr);
    EXPECT_FALSE(model()->bothCharsFed());
    EXPECT_TRUE(gm->controller("bix")->isInteractable());
}

// The idle prompt waits while a friend eats and comes back with the last
// bite; the eating loop is stopped before the finishing sound starts.
TEST_F(FeedingSceneTest, NoIdlePromptWhileEatingAndTheLoopStopsBeforeTheFinish) {
    feed("nuna", {app::TeatimeTableDefinitions::INGREDIENTS_SAVOURY[0]});
    const auto gm = manager();
    runUntil([&] { return gm->state() == State::EATING; });
    EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_nuna_eating_loop"), 1);
    int loopsAtTheFinish = -1, finishes = -1;
    bool timerAtTheFinish = false;
    gm->eatingEndedSignal->add([&](std::string) {
        loopsAtTheFinish = SM::countSoundsPlayingWithRef("sfx_nuna_eating_loop");
        finishes = SM::countSoundsPlayingWithRef("SS_Nuna_gulp");
        timerAtTheFinish = idleTimer()->timerRunning();
    });
    const auto visit = watchTheVisit();
    EXPECT_FALSE(visit.idleTimerRanWhileEating);
    EXPECT_TRUE(timerAtTheFinish) << "the end of eating restarts the idle timer";
    EXPECT_EQ(loopsAtTheFinish, 0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(FeedingSceneTest, FeedingBothFriendsLeadsToTheOutroWithTheModelReset) {
    feed("bix", {});
    watchTheVisit();
    ASSERT_EQ(app.currentSceneID(), FEEDING);
    feed("nuna", {app::TeatimeTableDefinitions::INGREDIENTS_SAVOURY[0]});
    bool resetBeforeLeaving = false;
    const auto scene = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(app.manager()->currentScene());
    scene->signals->sceneNavigationSignal->add([&](const runtime::XmlElement&) {
        resetBeforeLeaving = model()->fedCharacters().empty();
    });
    runUntil([&] { return app.currentSceneID() != FEEDING; }, 1200);
    EXPECT_EQ(app.currentSceneID(), "TT_outro_scene");
    EXPECT_TRUE(resetBeforeLeaving);
    EXPECT_TRUE(model()->fedCharacters().empty());
    EXPECT_EQ(model()->selectedCharacter(), "nuna");
}

TEST_F(FeedingSceneTest, APauseFreezesTheMealAndHomeDiscardsTheSandwich) {
    const auto picture = feed("nuna", {});
    const auto feeding = view();
    const auto gm = manager();
    runUntil([&] { return gm->state() == State::EATING; });
    feeding->interactivity()->dispatch("pause");
    ASSERT_EQ(app.currentSceneID(), "TT_pause_scene");
    const int maskFrame = gm->eatingMask()->currentFrame();
    const auto nunaAnim = gm->controller("nuna")->currentAnim();
    const int nunaFrame = nunaAnim ? nunaAnim->currentFrame() : 0;
    app.frames(10);
    EXPECT_EQ(gm->eatingMask()->currentFrame(), maskFrame);
    if (nunaAnim) {
        EXPECT_EQ(nunaAnim->currentFrame(), nunaFrame);
    }
    feeding->interactivity()->dispatch("home");
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    EXPECT_EQ(model()->sandwichBitmapData(), nullptr);
    EXPECT_TRUE(picture->disposed());
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The committed tea-time script plays through from the hub and back.
TEST(TeatimeTableScript, TheHubToTheFeedingSceneToMakingAndBackReplays) {
    AppHarness app;
    EXPECT_EQ(app.replay(AppHarness::fixture("replay/teatime-feeding.txt"), 1), std::vector<std::string>{});
}

}  // namespace
}  // namespace apptest
