/*
 * Checks the games' start screens: their looping music, what survives the step to the next scene,
 * and the ways to the hub. The fixture starts the hub in its constructor, so each test begins by
 * entering a game and then taps buttons or sends the back key. The music is followed through
 * startMusic, which looks on the default channel, and by counting what plays under the same id.
 */
#include "app/view/StartSceneView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/model/BixNunaGameModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/teatime_table/TeaTimeTableStartSceneView.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;
using utils::SoundManager;

class StartSceneViewTest : public GameChainFixture {
protected:
    StartSceneViewTest() { startHub(); }

    // The one "narrative_music" on the default channel.
    utils::SoundInstancePtr startMusic() const {
        // Null when no start music plays there. A second match fails the test without stopping it,
        // and the later instance is then returned.
        utils::SoundInstancePtr found;
        for (const auto& sound : playingOn(SoundManager::CHANNEL_DEFAULT)) {
            if (sound->id() != app::StartSceneView::MUSIC) continue;
            EXPECT_FALSE(found) << "a second start music plays";
            found = sound;
        }
        return found;
    }
};

TEST_F(StartSceneViewTest, PlaysItsMusicOnTheDefaultChannelForTheWholeRun) {
    enter(ConfigurationFiles::BUNGEE_VINE_CONFIG);
    ASSERT_EQ(current(), "BG_start_scene");
    ASSERT_TRUE(std::dynamic_pointer_cast<app::StartSceneView>(shown()));
    const auto music = startMusic();
    ASSERT_TRUE(music);
    // The largest 32-bit signed integer as the loop count keeps the music going for longer than a
    // run can last.
    EXPECT_EQ(music->loop(), 2147483647);
    EXPECT_DOUBLE_EQ(music->volume(), 1);
    EXPECT_DOUBLE_EQ(music->pan(), 0);
    EXPECT_EQ(playing(app::StartSceneView::MUSIC), 1) << "the controller plays no music of its own";
}

TEST_F(StartSceneViewTest, ItsSoundsAndMusicOutliveTheScreen) {
    enter(ConfigurationFiles::MUSICAL_GARDEN_CONFIG);
    const auto music = startMusic();
    clock.advance(2000);
    tap("playButton");
    ASSERT_EQ(current(), "MG_play_mode_scene");
    // The same instance must still be playing, not a new one with the same id. A position beyond
    // 1900 after the 2000 ms advance shows that the scene change did not start it again.
    EXPECT_EQ(startMusic(), music);
    EXPECT_GT(music->position(), 1900);
    for (const char* id : {"narrative_music", "play", "home"}) EXPECT_TRUE(SoundManager::soundIsRegistered(id)) << id;
}

TEST_F(StartSceneViewTest, FlyingSquirrelAndTrolleyRunGoFromPlayStraightToTheTitles) {
    for (const auto& [path, titles] : {std::pair{ConfigurationFiles::FLYING_SQUIRREL_CONFIG, "FS_titles_scene"},
                                       std::pair{ConfigurationFiles::TROLLEY_RUN_CONFIG, "TR_titles_scene"}}) {
        enter(path);
        ASSERT_TRUE(startMusic());
        tap("playButton");
        EXPECT_EQ(current(), titles);
        EXPECT_FALSE(startMusic()) << "the titles end the start screen's music";
        EXPECT_EQ(playing(app::StartSceneView::MUSIC), 0);
        EXPECT_EQ(playing("TitlesMusic"), 1);
        for (const char* id : {"default_button_sound_click", "default_button_sound_over"}) {
            EXPECT_TRUE(SoundManager::soundIsRegistered(id)) << id;
        }
        // Back to the hub, so that the next game is entered from the same place as the first.
        go("hub_scene");
    }
}

TEST_F(StartSceneViewTest, BackButtonAndBackKeyLeadToTheHub) {
    enter(ConfigurationFiles::FLOWER_GRABBER_CONFIG);
    tap("backButton");
    EXPECT_EQ(current(), "hub_scene");

    // The first exit left the game, so it is entered afresh before the key is tried.
    enter(ConfigurationFiles::FLOWER_GRABBER_CONFIG);
    cranix::ApplicationKeyNotifier::notifyKeyDown(runtime::KeyboardEvent::BACK);
    EXPECT_EQ(current(), "hub_scene");
}

// Replaces the reset with a counter and does not call the base class, so the test sees how often a
// new game is asked for.
class CountingModel : public app::BixNunaGameModel {
public:
    void reset() override { ++resets; }
    int resets = 0;
};

TEST_F(StartSceneViewTest, TheTeaTimeStartScreenPlaysTheMusicAndStartsANewTeaParty) {
    const auto model = std::make_shared<CountingModel>();
    // Registered before the game is entered, so the start screen meets this model under its game
    // id. Exactly one reset is expected from opening the screen.
    bix->registerGameModel(app::TeaTimeTableStartSceneView::GAME_ID, model);
    enter(ConfigurationFiles::TEATIME_TABLE_CONFIG);
    ASSERT_TRUE(std::dynamic_pointer_cast<app::TeaTimeTableStartSceneView>(shown()));
    EXPECT_TRUE(startMusic());
    EXPECT_EQ(model->resets, 1);
}

}  // namespace
}  // namespace apptest
