/*
 * Drives the outro scene of the tea party game through the shared game chain. The fixture's
 * constructor starts the hub, enters the game and jumps to the outro, so each test begins with
 * that scene shown. The tests then read the sound channels or tap buttons and check which scene is
 * current.
 */
#include "app/view/OutroSceneView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/view/GameChainFixture.h"
#include "cranix/audio/AudioPlaybackManager.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;

class OutroSceneViewTest : public GameChainFixture {
protected:
    OutroSceneViewTest() {
        startHub();
        enter(ConfigurationFiles::TEATIME_TABLE_CONFIG);
        go("TT_outro_scene");
    }

    // With exactly one sound playing the result is its id; otherwise it is a count such as "0
    // sounds", so a failed comparison tells how many there were.
    std::string onlySoundOn(const std::string& channel) const {
        const auto sounds = playingOn(channel);
        return sounds.size() == 1 ? sounds.front()->id() : std::to_string(sounds.size()) + " sounds";
    }
};

TEST_F(OutroSceneViewTest, SpeaksItsNarrativeOverItsMusic) {
    const auto view = shown<app::OutroSceneView>();
    ASSERT_TRUE(view);
    const auto& vox = view->audioController()->voxManager();
    EXPECT_EQ(onlySoundOn(vox->voxSoundChannelID()), "teatime_table_narrative_4");
    EXPECT_EQ(onlySoundOn(vox->musicSoundChannelID()), "bixtime_table_music");
    EXPECT_EQ(playingOn(vox->musicSoundChannelID()).front()->loop(), 2147483647);
}

TEST_F(OutroSceneViewTest, LeadsToANewTeaPartyOrHome) {
    tap("playAgainButton");
    EXPECT_EQ(current(), "TT_start_scene");
    go("TT_outro_scene");
    tap("homeButton");
    EXPECT_EQ(current(), "hub_scene");
}

}  // namespace
}  // namespace apptest
