/*
 * Opens the help overlay from the game screens of the whole application and checks its skin, its
 * animation, its ways of closing and its restart. SetUp brings the application to the hub; from
 * there a helper walks the chain of screens to a chosen game, and another returns to the hub so
 * that one test can visit several games. Input goes in as taps, touches, mouse phases and keys at
 * stage coordinates, and the results are read from the current scene id and the view shown. The
 * player mode chosen on the way decides which help skin appears.
 */
#include "app/view/HowToPlayView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/GameSceneView.h"
#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/SceneSignals.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace apptest {
namespace {

using app::HowToPlayView;
using runtime::KeyboardEvent;

// One game's route from the hub and the scene ids expected at its end. A choiceX of 0 means that
// no mode screen stands between the start screen and the titles.
struct Game {
    const char* prefix;
    double hubX, hubY;
    // Where the play-mode screen is touched; none for games without one.
    double choiceX;
    const char* gameScene;
};
// Tests pick games by position: index 2 is FS, 3 is MG and 5 is TR, so reordering the rows changes
// what they cover.
const std::vector<Game> GAMES = {
    {"BG", 150, 150, 220, "BG_game_scene"}, {"FG", 360, 150, 500, "FG_game_scene"},
    {"FS", 570, 150, 0, "FS_game_scene"},   {"MG", 150, 296, 500, "MG_game_scene"},
    {"TT", 360, 296, 220, "TT_game_scene_feeding"}, {"TR", 570, 296, 0, "TR_game_scene"},
};
constexpr double HELP_X = 610, HELP_Y = 40;
// A point of the overlay's background, clear of its card and buttons.
constexpr double BACKGROUND_X = 40, BACKGROUND_Y = 420;

// The help overlay over each game screen of the real application.
class HowToPlayViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The splash is given at most 125 frames, so an application stuck on it fails the
        // assertion below instead of looping forever.
        for (int i = 0; app.currentSceneID() == "splash_scene" && i < 125; ++i) app.frames(1);
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    // From the hub through the chain of screens to the game.
    void toTheGame(const Game& game) {
        // For FS this taps (570, 150) and (360, 260), skips the mode choice, then sends four
        // Spaces: one leaves the titles and three skip the three intro panels.
        app.tap(game.hubX, game.hubY);
        app.tap(360, 260);
        if (game.choiceX > 0) app.tap(game.choiceX, 220);
        app.key(KeyboardEvent::SPACE);
        for (int i = 0; i < 3; ++i) app.key(KeyboardEvent::SPACE);
        ASSERT_EQ(app.currentSceneID(), game.gameScene);
    }
    void backToTheHub() {
        // Back from a game may stop at its start screen, as it does for FS; the tap at (50, 390)
        // then takes the last step to the hub.
        app.key(KeyboardEvent::BACK);
        if (app.currentSceneID() != "hub_scene") app.tap(50, 390);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    // The left mouse button down and up, as the desktop delivers it.
    void click(double x, double y) {
        app.mouse(AppHarness::Phase::Down, x, y);
        app.mouse(AppHarness::Phase::Up, x, y);
        app.frames(1);
    }
    std::string helpScene(const Game& game) const { return std::string(game.prefix) + "_help_scene_player"; }

    AppHarness app;
};

TEST_F(HowToPlayViewTest, TheHelpSkinFollowsTheGameAndThePlayerMode) {
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    ASSERT_TRUE(config);
    const auto& library = runtime::AssetLibrary::builtIn();
    // TT is left out because its help skin has a fixed name that does not depend on the mode; the
    // last check covers it.
    for (const char* prefix : {"BG", "FG", "FS", "MG", "TR"}) {
        for (const bool single : {true, false}) {
            SCOPED_TRACE(std::string(prefix) + (single ? " one player" : " two players"));
            config->uniqueGamePrefix = prefix;
            config->playerModel()->setIsSinglePlayer(single);
            const auto skin = HowToPlayView::helpSkinFor("SceneSkin", config);
            EXPECT_EQ(skin, std::string(prefix) + "SceneSkinPlayer" + (single ? "1" : "2"));
            const auto clip = library.newClip(skin);
            ASSERT_TRUE(clip);
            EXPECT_TRUE(clip->getChildByName("bg"));
            const auto anim = std::dynamic_pointer_cast<runtime::MovieClip>(clip->getChildByName("helpAnim"));
            ASSERT_TRUE(anim);
            EXPECT_GT(anim->totalFrames(), 25);
        }
    }
    // The configuration still holds TR and two players here, yet the name comes back unchanged: a
    // skin other than the generic one gets neither prefix nor player number.
    EXPECT_EQ(HowToPlayView::helpSkinFor("TeatimeHelpSceneSkin", config), "TeatimeHelpSceneSkin");
}

TEST_F(HowToPlayViewTest, EachGameScreensHelpButtonOpensItsHelpOncePerTapByMouseOrFinger) {
    for (const auto& game : GAMES) {
        SCOPED_TRACE(game.prefix);
        toTheGame(game);
        click(HELP_X, HELP_Y);
        ASSERT_EQ(app.currentSceneID(), helpScene(game));
        const auto help = app.shown<HowToPlayView>();
        ASSERT_TRUE(help);
        ASSERT_TRUE(help->animation());
        EXPECT_TRUE(help->sceneSkin()->getChildByName("bg"));
        // If the click had opened a second overlay, this single touch would close one and leave
        // the other in front, and the game scene would not be current.
        app.touch(BACKGROUND_X, BACKGROUND_Y);
        ASSERT_EQ(app.currentSceneID(), game.gameScene) << "one tap opened one overlay";

        // The second round swaps the devices: a finger opens the overlay and the mouse closes it.
        app.touch(HELP_X, HELP_Y);
        ASSERT_EQ(app.currentSceneID(), helpScene(game));
        click(BACKGROUND_X, BACKGROUND_Y);
        ASSERT_EQ(app.currentSceneID(), game.gameScene);
        backToTheHub();
    }
}

TEST_F(HowToPlayViewTest, OnActivationTheAnimationRewindsSpeaksAndStepsToItsLastFrame) {
    toTheGame(GAMES[2]);
    app.tap(HELP_X, HELP_Y);
    const auto help = app.shown<HowToPlayView>();
    EXPECT_EQ(help->skinID(), "FSSceneSkinPlayer1");
    EXPECT_EQ(utils::SoundManager::countSoundsPlayingWithRef("help_flying_squirrel"), 1);
    const auto anim = help->animation();
    const int shown = anim->currentFrame();
    app.frames(5);
    EXPECT_EQ(anim->currentFrame(), shown + 5);
    // Ten frames more than the whole animation show that it holds its last frame and does not wrap
    // round to the first.
    app.frames(anim->totalFrames() + 10);
    EXPECT_EQ(anim->currentFrame(), anim->totalFrames());

    app.tapOn("replayButton");
    // The bound of 2 leaves room for one step after the rewind to frame 1.
    EXPECT_LE(anim->currentFrame(), 2) << "rewound";
    EXPECT_EQ(utils::SoundManager::countSoundsPlayingWithRef("help_flying_squirrel"), 1)
        << "the introduction still playing is not started twice";
}

TEST_F(HowToPlayViewTest, TwoQuickBackgroundClicksCloseOnce) {
    toTheGame(GAMES[3]);
    app.tap(HELP_X, HELP_Y);
    ASSERT_EQ(app.currentSceneID(), "MG_help_scene_player");
    EXPECT_EQ(app.shown<HowToPlayView>()->skinID(), "MGSceneSkinPlayer2") << "two players were chosen";
    const auto background = app.shown<HowToPlayView>()->background();
    ASSERT_TRUE(background);
    // The background is fully transparent yet must still take clicks, since it is what closes the
    // overlay.
    EXPECT_EQ(background->alpha(), 0);
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    background->dispatchEvent(click);
    runtime::MouseEvent again(runtime::MouseEvent::CLICK);
    // No frame runs between the two events, so the second reaches a background whose first click
    // has already been handled. A second close would show as a wrong scene or a logged error.
    background->dispatchEvent(again);
    app.frames(1);
    EXPECT_EQ(app.currentSceneID(), "MG_game_scene");
    EXPECT_FALSE(app.trace.contains("Caught Error"));
}

TEST_F(HowToPlayViewTest, TheBackKeyIsIgnoredByTheOverlayAndAnsweredByTheGameBelow) {
    toTheGame(GAMES[2]);
    app.tap(HELP_X, HELP_Y);
    ASSERT_EQ(app.currentSceneID(), "FS_help_scene_player");
    app.key(KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "FS_start_scene") << "the game's back rule, and no close after it";
}

TEST_F(HowToPlayViewTest, RestartRebuildsTheGameViewBeforeTheOverlayLeads) {
    toTheGame(GAMES[5]);
    // Holding this pointer keeps the old view's memory in use, so the later comparison with the
    // new view cannot be fooled by a reused address.
    const auto before = app.shown<app::GameSceneView>();
    ASSERT_TRUE(before);
    app.tap(HELP_X, HELP_Y);
    ASSERT_EQ(app.currentSceneID(), "TR_help_scene_player");

    // Both listeners append to one list, which turns the order of the two signals into something
    // to compare. The first entry also records whether the old view was already destroyed when the
    // restart signal reached this listener.
    std::vector<std::string> order;
    const auto config = app::CommonUIFactory::config;
    config->restartSignal->add([&] { order.push_back(before->isDestroyed() ? "game rebuilt" : "game kept"); });
    const auto help = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(
        app.manager()->getSceneByID("TR_help_scene_player"));
    help->signals->sceneNavigationSignal->add(
        [&](const runtime::XmlElement& node) { order.push_back("overlay " + node.attribute("signal")); });
    app.tapOn("restartButton");

    EXPECT_EQ(order, (std::vector<std::string>{"game rebuilt", "overlay restart"}));
    EXPECT_EQ(app.currentSceneID(), "TR_game_scene");
    const auto after = app.shown<app::GameSceneView>();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // The new view is built while the overlay is still in front, so its updates must have been
    // enabled by the time the overlay has left.
    EXPECT_TRUE(after->updateEnabled()) << "the new game plays once the overlay has gone";
}

}  // namespace
}  // namespace apptest
