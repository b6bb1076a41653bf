/*
 * Checks the results screen in which one flower per point appears on a ring, timed by the manual
 * clock. Each visit plays the way from the hub into the game, sets the score and sends the
 * navigation signal that ends the game. The tests then move the clock in single milliseconds to
 * see timers fire, or run frames to see the flowers animate. They also cover the choice of outro,
 * skipping and leaving early. A test that visits more than once has to return to the hub each
 * time.
 */
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/audio/ResultsAudioController.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/GameSceneView.h"
#include "cranix/audio/AudioFilter.h"
#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/SceneSignals.h"
#include "runtime/core/Random.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {
namespace {

using app::MusicalGardenResultsSceneView;
using runtime::KeyboardEvent;
using SM = utils::SoundManager;

// The ring radius the shipped results skins give.
constexpr double RADIUS = 165;

// fmod keeps the sign of its argument, so a turn is added before the second fmod: -90 becomes 270,
// and 450 becomes 90. The result is at least 0 and below 360, which makes equal directions
// comparable.
double normalised(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

// The flying squirrel's results screen in the real application, reached the
// way its game leaves: the score set, then the game view's "complete" element.
class ResultsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; app.currentSceneID() == "splash_scene" && i < 125; ++i) app.frames(1);
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    std::shared_ptr<MusicalGardenResultsSceneView> toTheResults(unsigned score) {
        // Both taps are stage positions that lead on from the hub, so this helper must be called
        // with the hub shown.
        app.tap(570, 150);
        app.tap(360, 260);
        for (int i = 0; i < 4; ++i) app.key(KeyboardEvent::SPACE);
        EXPECT_EQ(app.currentSceneID(), "FS_game_scene");
        // The score has to be stored before the signal is sent, because the results scene is
        // entered during the dispatch and shows the score from then on.
        config()->playerModel()->setScore(score);
        const auto game = app.shown<app::GameSceneView>();
        const auto complete = game->ownNavigationTable()->getNavigationNode("complete");
        // The signal belongs to the scene that holds the view, so the current scene is cast to
        // reach it.
        const auto scene = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(app.manager()->currentScene());
        scene->signals->sceneNavigationSignal->dispatch(complete);
        EXPECT_EQ(app.currentSceneID(), "FS_results_scene");
        return app.shown<MusicalGardenResultsSceneView>();
    }
    static std::shared_ptr<app::BixNunaConfig> config() {
        return std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    }
    // Moves the clock on a millisecond at a time, without frames, running
    // the timers as they come due.
    void advance(int ms) {
        // Single steps let a test stop one millisecond before a timer is due and then exactly on
        // it. Since no frames run, flowers appear but their animations stand still.
        for (int i = 0; i < ms; ++i) {
            app.context.clock().advance(1);
            runtime::Context::current().scheduler().runDue();
        }
    }
    static std::string scoreText(const MusicalGardenResultsSceneView& view) {
        // The score field is inside the skip clip, not directly in the skin, so it takes two
        // lookups.
        const auto skip = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(view.sceneSkin()->getChildByName("skipClip"));
        return std::dynamic_pointer_cast<runtime::TextField>(skip->getChildByName("result_text"))->text();
    }
    static bool shows(const MusicalGardenResultsSceneView& view, const char* name) {
        return view.sceneSkin()->getChildByName(name)->visible();
    }

    AppHarness app;
};

TEST_F(ResultsScreenTest, TheRingHoldsOneFlowerPerPointOnTheRingInItsTime) {
    // Zero is the edge case: the inner loop does not run, so the angle step 360 / score is never
    // computed, and no flower may appear.
    for (const unsigned score : {0u, 1u, 4u, 9u}) {
        SCOPED_TRACE(score);
        const auto results = toTheResults(score);
        ASSERT_TRUE(results);
        EXPECT_EQ(scoreText(*results), std::to_string(score));
        EXPECT_TRUE(shows(*results, "skipClip"));
        EXPECT_FALSE(shows(*results, "playAgainClip"));
        EXPECT_EQ(results->ringRadius(), RADIUS);
        EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_ui_on_click"), 0);

        // Flower k is due at 1000 + 250 * (k - 1) ms: the first at 1000, the fourth at 1750, the
        // ninth at 3000. Stopping at 999 shows that the first is not early.
        advance(999);
        EXPECT_TRUE(results->flowers().empty());
        for (unsigned k = 1; k <= score; ++k) {
            if (k > 1) {
                advance(249);
                EXPECT_EQ(results->flowers().size(), k - 1) << "not before its time";
                // The pop has to have ended within the gap; otherwise the count of one after the
                // next step could belong to the flower before.
                EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_ui_on_click"), 0) << "the last pop is over";
            }
            advance(1);
            // Stops the test if the flower is missing, since the line reading the last flower
            // needs a list that isn't empty.
            ASSERT_EQ(results->flowers().size(), k);
            EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_ui_on_click"), 1) << "a pop per flower";
            const auto& flower = *results->flowers().back();
            // The ring starts at -90 degrees, which is the top because y grows downwards. For the
            // second of four flowers this gives -90 + 90 = 0 degrees, so it stands at (165, 0), on
            // the right.
            const double angle = (-90 + 360.0 / score * (k - 1)) * std::numbers::pi / 180;
            EXPECT_NEAR(flower.x(), RADIUS * std::cos(angle), 1e-9);
            EXPECT_NEAR(flower.y(), RADIUS * std::sin(angle), 1e-9);
            EXPECT_NEAR(normalised(flower.rotation()), normalised(360.0 / score * (k - 1)), 1e-6);
            // Still the first frame, because the clock moved without any frame being run.
            EXPECT_EQ(flower.currentFrame(), 1);
        }
        // Eight further gaps of 250 ms pass, enough for a surplus flower to show itself.
        advance(2000);
        EXPECT_EQ(results->flowers().size(), score) << "no flower after the last";
        EXPECT_FALSE(results->flowerPending());
        app.tapOn("homeButton");
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
}

TEST_F(ResultsScreenTest, FourFlowersStandAtTheTopRightBottomAndLeftAndBloomOnce) {
    const auto results = toTheResults(4);
    // The fourth flower is due at 1000 + 3 * 250 = 1750 ms.
    advance(1750);
    ASSERT_EQ(results->flowers().size(), 4u);
    // Each row holds x, y and rotation. Every flower is turned by its angle from the top, so it
    // points outwards.
    const std::vector<std::vector<double>> expected = {{0, -RADIUS, 0}, {RADIUS, 0, 90}, {0, RADIUS, 180}, {-RADIUS, 0, 270}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& flower = *results->flowers()[i];
        EXPECT_NEAR(flower.x(), expected[i][0], 1e-9) << i;
        EXPECT_NEAR(flower.y(), expected[i][1], 1e-9) << i;
        EXPECT_NEAR(normalised(flower.rotation()), expected[i][2], 1e-6) << i;
    }
    const auto& first = *results->flowers()[0];
    app.frames(3);
    EXPECT_EQ(first.currentFrame(), 4) << "one frame an update";
    // Five updates more than the animation has frames: a looping flower would be back near its
    // start, while this one must rest on its last frame.
    app.frames(first.totalFrames() + 5);
    EXPECT_EQ(first.currentFrame(), first.totalFrames());
}

TEST_F(ResultsScreenTest, EachFlowerIsOfTheNineClassesChosenByTheRandomSource) {
    const std::vector<std::pair<double, std::string>> draws = {
        {0, "FSResultsFlower1"}, {0.5, "FSResultsFlower5"}, {0.999, "FSResultsFlower9"}};
    for (const auto& [draw, flowerClass] : draws) {
        SCOPED_TRACE(draw);
        const auto results = toTheResults(2);
        // Set after the screen is reached but before the first flower at 1000 ms, so the scripted
        // value decides the flowers and not the game before them. With nine classes, 0.5 gives
        // 4.5, cut to index 4, which is FSResultsFlower5; 0.999 gives 8.991 and so the ninth.
        app.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{draw}));
        advance(1250);
        ASSERT_EQ(results->flowers().size(), 2u);
        for (const auto& flower : results->flowers()) EXPECT_EQ(flower->className(), flowerClass);
        app.tapOn("homeButton");
    }
}

TEST_F(ResultsScreenTest, TheOutroIsChosenByTheScore) {
    for (const unsigned score : {0u, 3u}) {
        SCOPED_TRACE(score);
        const auto results = toTheResults(score);
        const auto controller = std::dynamic_pointer_cast<app::ResultsAudioController>(results->audioController());
        ASSERT_TRUE(controller);
        // The score is handed to the audio filter as a signed number, hence the cast from
        // unsigned.
        EXPECT_EQ(controller->filter()->getTest("result"), cranix::FilterValue(static_cast<int>(score)));
        // Exactly one of the two outros plays: encouragement for a score of 0, congratulations for
        // 3. The music plays in both cases.
        EXPECT_EQ(SM::countSoundsPlayingWithRef("squirrel_flyer_encourage_01"), score == 0 ? 1 : 0);
        EXPECT_EQ(SM::countSoundsPlayingWithRef("squirrel_flyer_congrats_01"), score == 0 ? 0 : 1);
        EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music"), 1);
        app.tapOn("homeButton");
    }
}

TEST_F(ResultsScreenTest, ASkipBeforeAllFlowersAreOutShowsPlayAgainCutsTheOutroAndTheFlowersGoOn) {
    const auto results = toTheResults(9);
    // Flowers are out at 1000, 1250 and 1500 ms, so six of the nine are still to come when skip is
    // tapped.
    advance(1500);
    ASSERT_EQ(results->flowers().size(), 3u);
    ASSERT_EQ(SM::countSoundsPlayingWithRef("squirrel_flyer_congrats_01"), 1);
    app.tapOn("skipButton");
    EXPECT_FALSE(shows(*results, "skipClip"));
    EXPECT_TRUE(shows(*results, "playAgainClip"));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("squirrel_flyer_congrats_01"), 0);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("flying_squirrel_narrative_4"), 1);
    // The clock reaches 3500 ms, past the ninth flower's time of 3000, which shows that skipping
    // did not stop the timer.
    advance(2000);
    EXPECT_EQ(results->flowers().size(), 9u);

    app.tapOn("playAgainButton");
    EXPECT_EQ(app.currentSceneID(), "FS_game_scene");
}

TEST_F(ResultsScreenTest, LeavingBeforeTheFirstFlowerLeavesNoTimer) {
    const auto results = toTheResults(4);
    // Makes sure a timer really is waiting, without which the check after leaving would prove
    // nothing.
    ASSERT_TRUE(results->flowerPending());
    app.tapOn("homeButton");
    ASSERT_EQ(app.currentSceneID(), "hub_scene");
    EXPECT_FALSE(results->flowerPending());
    // Long enough for all four flowers, had the timer survived. The held pointer keeps the view
    // available for the question.
    advance(3000);
    EXPECT_TRUE(results->flowers().empty());
    EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_ui_on_click"), 0);
}

// The whole way through the real application: a score of four, the ring, a
// skip and playing again.
TEST_F(ResultsScreenTest, AScoreOfFourShowsItsRingAndPlayAgainLeadsBackIntoTheGame) {
    toTheResults(4);
    // Frames drive the clock here instead of single milliseconds. These 66 updates must carry it
    // past 1750 ms, when the fourth flower is due.
    app.frames(25 + 3 * 7 + 20);
    const auto results = app.shown<MusicalGardenResultsSceneView>();
    ASSERT_TRUE(results);
    ASSERT_EQ(results->flowers().size(), 4u);
    app.tapOn("skipButton");
    app.tapOn("playAgainButton");
    EXPECT_EQ(app.currentSceneID(), "FS_game_scene");
}

}  // namespace
}  // namespace apptest
