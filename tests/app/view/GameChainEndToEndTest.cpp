/*
 * Taps and key presses take the whole application from the splash to the hub and through six
 * games, with the current scene's ID checked along the way. The music count is compared with exact
 * numbers, so a track started twice fails just like one that is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

// Each game's chain of screens in the real application, from the hub to
// the narrative intro, touched the way a child would.
class GameChainEndToEndTest : public ::testing::Test {
protected:
    void toTheHub() {
        // Waits for the splash to end by itself, at most 125 frames, so a stuck splash ends in the
        // failed check below and not in an endless loop.
        for (int i = 0; app.currentSceneID() == "splash_scene" && i < 125; ++i) app.frames(1);
        app.tap(360, 256);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
    }
    // The start screens' music, on the sound manager's default channel.
    static int startMusicPlaying() {
        return utils::SoundManager::countSoundsPlayingWithRef("narrative_music", utils::SoundManager::CHANNEL_DEFAULT);
    }

    AppHarness app;
};

struct Game {
    const char* prefix;
    double hubX, hubY;
    // Where the play-mode screen is touched; none for games without one.
    double choiceX;
    // Leaves the titles by Space, or else by letting the animation run.
    bool spaceOnTitles;
};

TEST_F(GameChainEndToEndTest, EachGameLeadsFromTheHubThroughItsScreensToTheIntro) {
    // The hub's buttons lie in three columns and two rows. A choiceX of 0 skips the play-mode
    // step; 220 and 500 touch different places that both lead on to the titles.
    const std::vector<Game> games = {
        {"BG", 150, 150, 220, true},  {"FG", 360, 150, 500, false}, {"FS", 570, 150, 0, true},
        {"MG", 150, 296, 500, true},  {"TT", 360, 296, 220, true},  {"TR", 570, 296, 0, false},
    };
    toTheHub();
    for (const auto& game : games) {
        const std::string p = game.prefix;
        SCOPED_TRACE(p);
        app.tap(game.hubX, game.hubY);
        ASSERT_EQ(app.currentSceneID(), p + "_start_scene");
        EXPECT_EQ(startMusicPlaying(), 1);

        app.tap(360, 260);
        if (game.choiceX > 0) {
            ASSERT_EQ(app.currentSceneID(), p + "_play_mode_scene");
            EXPECT_EQ(startMusicPlaying(), 1) << "the start music carries on";
            app.tap(game.choiceX, 220);
        }
        ASSERT_EQ(app.currentSceneID(), p + "_titles_scene");
        EXPECT_EQ(startMusicPlaying(), 0);

        if (game.spaceOnTitles) {
            app.key(runtime::KeyboardEvent::SPACE);
        } else {
            // Ends as soon as the scene changes; 250 frames is the limit.
            for (int i = 0; app.currentSceneID() == p + "_titles_scene" && i < 250; ++i) app.frames(1);
        }
        EXPECT_EQ(app.currentSceneID(), p + "_intro_scene_1");

        // Back from the intro lands on the start screen, not the titles, and the tap at (50, 390)
        // returns to the hub, where the next game's tap needs to begin.
        app.key(runtime::KeyboardEvent::BACK);
        ASSERT_EQ(app.currentSceneID(), p + "_start_scene");
        app.tap(50, 390);
        ASSERT_EQ(app.currentSceneID(), "hub_scene");
        EXPECT_EQ(startMusicPlaying(), 0) << "the hub ends the start music";
    }
}

TEST_F(GameChainEndToEndTest, TheBackKeyLeadsFromEachScreenOfTheChain) {
    toTheHub();
    app.tap(360, 296);
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "hub_scene");

    app.tap(360, 296);
    app.tap(360, 260);
    ASSERT_EQ(app.currentSceneID(), "TT_play_mode_scene");
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "TT_start_scene");
    EXPECT_EQ(startMusicPlaying(), 1) << "the start music starts again";

    app.tap(360, 260);
    app.tap(500, 220);
    ASSERT_EQ(app.currentSceneID(), "TT_titles_scene");
    // On the titles the back key leads straight to the hub, unlike on the play-mode screen, where
    // it goes to the start screen.
    app.key(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
}

}  // namespace
}  // namespace apptest
