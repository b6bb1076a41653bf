/*
 * Runs the configured flower game on a virtual clock and checks which sounds are on the voice,
 * effect and music channels. Each test enters the game for one or two players, sends the game
 * manager's signals by hand, and moves the clock to the moment where a prompt should or should not
 * be heard. Voice lines share one channel, so the tests also show which request wins when two
 * compete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/model/ConfigurationFiles.h"
#include "app/model/PlayerModel.h"
#include "app/view/GameChainFixture.h"
#include "app/view/flower_grab/FlowerGrabAudioContoller.h"
#include "app/view/flower_grab/FlowerGrabGameManager.h"
#include "app/view/flower_grab/FlowerGrabGameView.h"
#include "cranix/audio/AudioPlaybackManager.h"

namespace apptest {
namespace {

// The game as configured, its sounds on the virtual device. What a request
// did is read from the view's channels: the ids now sounding on each.
class FlowerGrabAudioTest : public GameChainFixture {
protected:
    // Can be called again within a test after going back to the hub, which is started only once.
    // The number of players is set before the scene opens, because the opening voice depends on
    // it.
    void enterGame(bool singlePlayer) {
        if (!root) startHub();
        enter(app::ConfigurationFiles::FLOWER_GRABBER_CONFIG);
        bix->playerModel()->setIsSinglePlayer(singlePlayer);
        go("FG_game_scene");
        const auto view = shown<app::FlowerGrabGameView>();
        ASSERT_TRUE(view && view->gameManager);
        game = view->gameManager;
        audio = std::dynamic_pointer_cast<app::FlowerGrabAudioContoller>(view->audioController());
        ASSERT_TRUE(audio);
    }
    // Returns a set, so two sounds with the same id on a channel count as one.
    std::set<std::string> sounding(const std::string& channel) const {
        std::set<std::string> ids;
        for (const auto& sound : playingOn(channel)) ids.insert(sound->id());
        return ids;
    }
    std::set<std::string> voice() const { return sounding(audio->voxManager()->voxSoundChannelID()); }
    std::set<std::string> effects() const { return sounding(audio->voxManager()->sfxSoundChannelID()); }
    std::set<std::string> music() const { return sounding(audio->voxManager()->musicSoundChannelID()); }

    std::shared_ptr<app::FlowerGrabGameManager> game;
    std::shared_ptr<app::FlowerGrabAudioContoller> audio;
};

TEST_F(FlowerGrabAudioTest, OnePlayerHearsTheIntroAndTwoPlayersTheirInstructionsAtOnce) {
    enterGame(true);
    EXPECT_EQ(voice(), (std::set<std::string>{"flower_grabber_intro_1"}));
    EXPECT_EQ(music(), (std::set<std::string>{"FGGameMusic"}));
    // By 2.7 s the intro has ended and the instructions have followed it without any further
    // request.
    clock.advance(2700);
    EXPECT_EQ(voice(), (std::set<std::string>{"flower_grabber_instrux_1player_1"}));

    go("hub_scene");
    enterGame(false);
    const auto heard = voice();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard.contains("flower_grabber_instrux_2player_1") || heard.contains("flower_grabber_instrux_2player_2"));
    EXPECT_EQ(music(), (std::set<std::string>{"FGGameMusic"}));
}

// The grab voice cuts the intro (whose instructions then never come), and
// the praise asked for right after it finds the voice busy.
TEST_F(FlowerGrabAudioTest, AGrabInterruptsWithItsVoiceAndThePraiseIsDropped) {
    enterGame(true);
    clock.advance(500);
    game->flowerGrabSignal.dispatch();
    EXPECT_TRUE(effects().contains("sfx_bix_grabs"));
    const auto heard = voice();
    ASSERT_EQ(heard.size(), 1u);
    // Compares the beginning of the id only, as the grab voice has several variants.
    EXPECT_EQ(heard.begin()->rfind("sfx_flower_grab_", 0), 0u) << *heard.begin();
    clock.advance(3000);
    EXPECT_EQ(voice(), std::set<std::string>{}) << "no praise, no instructions";
}

TEST_F(FlowerGrabAudioTest, ADunkRestartsTheIdlePrompt) {
    enterGame(false);
    clock.advance(15000);
    game->descentStartedSignal.dispatch();
    EXPECT_TRUE(effects().contains("sfx_descend"));
    // 15.9 s after the dunk is 30.9 s into the game. Silence here shows that the wait began again
    // at the dunk.
    clock.advance(15900);
    EXPECT_EQ(voice(), std::set<std::string>{});
    clock.advance(200);
    EXPECT_EQ(voice().size(), 1u) << "16 s after the dunk";
}

TEST_F(FlowerGrabAudioTest, TheIdlePromptTestsTheScoreOfThatMoment) {
    struct Row {
        unsigned score;
        std::set<std::string> prompts;
    };
    const Row rows[] = {{0, {"flower_grabber_timeout_2", "flower_grabber_timeout_2_alt"}},
                        {4, {"flower_grabber_timeout_3"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.score);
        enterGame(false);
        // The score changes after 10 s, with the 16 s wait already running. The prompt at 16 s
        // must match the new score, not the one at the start.
        clock.advance(10000);
        bix->playerModel()->setScore(row.score);
        clock.advance(6100);
        const auto heard = voice();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_TRUE(row.prompts.contains(*heard.begin())) << *heard.begin();
        // Leaves the game, so that the next row starts with a fresh one and a new wait.
        go("hub_scene");
    }
}

}  // namespace
}  // namespace apptest
