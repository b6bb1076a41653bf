/*
 * Checks what the hub does when entered, left and pressed: which buttons show, how a game is
 * loaded and entered, how a failed load is reported, and which music and voice play. The tests
 * start either straight at the hub or from the title, the latter when sounds must be registered
 * first. The sound tests count playing instances by sound id, with or without a channel, so that a
 * leftover copy on another channel is noticed. The view frame is reached through static calls, so
 * the fixture sets it back to the main one after a test.
 */
#include "app/view/HubSceneView.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "app/model/PlayerModel.h"
#include "app/view/ScreenFixture.h"
#include "app/view/common/ViewFrameManager.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "utils/log/Debug.h"

namespace apptest {
namespace {

using app::HubSceneView;

class HubSceneViewTest : public ScreenFixture {
protected:
    ~HubSceneViewTest() override { app::ViewFrameManager::updateFrameView("main"); }

    // From the title to the hub, so the title's sounds are registered for
    // the run as in the application.
    void startFromTheTitle() {
        startAt("title_main");
        press("playButton");
        ASSERT_EQ(current(), "hub_scene");
    }
    // The fixture game's start screen plays the music straight on the sound
    // manager, as the games' start screens do.
    void enterTheGameAndPlayItsMusic() {
        press("menuButton0");
        ASSERT_EQ(current(), "XG_start_scene");
        SM::playSoundOnChannel("narrative_music", SM::CHANNEL_DEFAULT, 1, 0, 0, INT_MAX);
        // Five seconds of play put this music well past its start, so it cannot be mistaken for
        // the hub's own, which is expected at position 0.
        play(5000);
    }
    void goHome() {
        // Sends the home navigation from the game's recording view, so the hub is reached without
        // relying on a button of the game's skin.
        shown<synaptatest::RecordingView>(current())->navigate(R"(<navigation signal="home" id="hub_scene"/>)");
        ASSERT_EQ(current(), "hub_scene");
    }
    // Gives null when the channel holds no sound or more than one, so a caller's null check also
    // rules out doubled music.
    static utils::SoundInstancePtr onlySoundOn(const std::string& channel) {
        const auto& sounds = SM::registeredChannel(channel)->localSoundBuffer();
        return sounds.size() == 1 ? sounds.front() : nullptr;
    }
};

TEST_F(HubSceneViewTest, TheVideoButtonIsWrappedButNeverShownOnlineOrOffline) {
    startAt("hub_scene");
    const auto video = button("hub_scene", "videoButton");
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->visible());
    for (const char* shownButton : {"menuButton0", "menuButton1", "menuButton2", "menuButton3", "menuButton4",
                                    "menuButton5", "moreButton", "backButton"}) {
        EXPECT_TRUE(button("hub_scene", shownButton)->visible()) << shownButton;
    }
    // Going online is the case in which the button could appear. The tap at its position then
    // shows that the hidden button does not react either.
    bix->updateInternetConnectionStatus("Service.available");
    EXPECT_FALSE(video->visible());
    tap(video->x(), video->y());
    EXPECT_EQ(current(), "hub_scene");
    bix->updateInternetConnectionStatus("Service.unavailable");
    EXPECT_FALSE(video->visible());
}

TEST_F(HubSceneViewTest, AGameButtonEntersItsGameInOnePlayerMode) {
    startAt("hub_scene");
    // Two players are set first, so the later check proves that entering the game changed the mode
    // and did not just find it that way.
    bix->playerModel()->setIsSinglePlayer(false);
    // A weak pointer lets the test watch the hub's lifetime without extending it. After leaving,
    // the view is destroyed but still held, and it goes once the deferred objects are released.
    const std::weak_ptr hub = shown<HubSceneView>("hub_scene");
    press("menuButton0");
    EXPECT_EQ(current(), "XG_start_scene");
    EXPECT_TRUE(bix->playerModel()->isSinglePlayer());
    EXPECT_EQ(bix->uniqueGamePrefix, "XG");
    ASSERT_FALSE(hub.expired());
    EXPECT_TRUE(hub.lock()->isDestroyed());
    runtime::Context::current().releaseDeferred();
    EXPECT_TRUE(hub.expired());
}

TEST_F(HubSceneViewTest, BackFromTheGameTheHubShowsItsFrameAndKeepsTheGamesPrefix) {
    const auto frame = app::ViewFrameManager::updateFrameView("main");
    startAt("hub_scene");
    press("menuButton0");
    // The frame is moved to BG's picture so that the return to frame 1 is a visible change.
    frame->gotoAndStop(app::ViewFrameManager::frameOf("BG"));
    goHome();
    EXPECT_EQ(frame->currentFrame(), 1);
    EXPECT_EQ(bix->uniqueGamePrefix, "XG");
}

TEST_F(HubSceneViewTest, AButtonOfNoGameConfigurationIsLoggedAndIgnored) {
    startAt("hub_scene");
    EXPECT_NO_THROW(press("menuButton5"));
    EXPECT_EQ(current(), "hub_scene");
    EXPECT_TRUE(capture.contains("HubSceneView: could not enter the game of config/config_trolley_run.xml"));
    press("menuButton0");
    EXPECT_EQ(current(), "XG_start_scene") << "the hub still works";
}

// The logger is off in the application: the hub button that does nothing
// says why on the always-on trace, naming the file and the scene element.
TEST_F(HubSceneViewTest, AGameThatFailsToLoadIsTracedWithItsFileAndElementWhileTheLoggerIsOff) {
    // The configuration is replaced before the application starts, so the hub meets the bad scene
    // class when the button is pressed.
    games[std::string(app::ConfigurationFiles::FLOWER_GRABBER_CONFIG)] = GAME_BAD_CLASS;
    startAt("hub_scene");
    // Verbose logging goes off after the start and before the press, so the message can reach the
    // test through the trace alone.
    utils::Debug::setIsVerbose(false);
    runtime::TraceCapture trace;
    press("menuButton1");
    EXPECT_EQ(current(), "hub_scene");
    ASSERT_FALSE(trace.lines().empty());
    // The text is compared up to the last colon only, which leaves the wording of the cause free
    // to change.
    EXPECT_TRUE(trace.lines().back().starts_with(
        "HubSceneView: could not enter the game of config/config_flower_grabber.xml - "
        "config/config_flower_grabber.xml:4: scene element 2 (sceneID \"ZG_bad_scene\"): "))
        << trace.lines().back();
}

TEST_F(HubSceneViewTest, ArrivingStopsTheStartScreensMusicAndPlaysTheHubsFromItsBeginning) {
    startFromTheTitle();
    enterTheGameAndPlayItsMusic();
    ASSERT_EQ(SM::countSoundsPlayingWithRef("narrative_music", SM::CHANNEL_DEFAULT), 1);
    goHome();
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music", SM::CHANNEL_DEFAULT), 0);
    // The count over all channels is 1 while the default channel has none, so the remaining music
    // is the hub's own.
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music"), 1);
    const auto music = onlySoundOn(musicOf("hub_scene"));
    ASSERT_TRUE(music);
    EXPECT_EQ(music->id(), "narrative_music");
    EXPECT_EQ(music->position(), 0);
}

TEST_F(HubSceneViewTest, LeavingStopsEveryNarrativeMusicBeforeTheTitlePlaysItsOwn) {
    startFromTheTitle();
    // This copy plays beside the hub's own music, so two instances must stop. The total of 1 after
    // leaving, equal to the count on the title's channel, shows that neither survived.
    SM::playSoundOnChannel("narrative_music", SM::CHANNEL_DEFAULT, 1, 0, 0, INT_MAX);
    press("backButton");
    ASSERT_EQ(current(), "title_main");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music"), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music", musicOf("title_main")), 1);
}

TEST_F(HubSceneViewTest, TheIntroPlaysOnEveryArrivalButNotWhenTheMoreGateCloses) {
    startFromTheTitle();
    EXPECT_EQ(SM::countSoundsPlayingWithRef("menu_main_choose", voiceOf("hub_scene")), 1);
    // The spoken line has to end by itself first; otherwise the zero count after the gate closes
    // could not tell a silent return from a line still playing.
    play(2000);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("menu_main_choose"), 0);

    press("moreButton");
    ASSERT_EQ(current(), "parents_gate_more");
    // The gate lies over the hub and pauses its music without stopping it, so closing it resumes
    // the same single instance.
    EXPECT_TRUE(SM::channelIsPaused(musicOf("hub_scene")));
    press("closeButton");
    ASSERT_EQ(current(), "hub_scene");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("menu_main_choose"), 0) << "no new activation";
    EXPECT_FALSE(SM::channelIsPaused(musicOf("hub_scene")));
    EXPECT_EQ(SM::countSoundsPlayingWithRef("narrative_music", musicOf("hub_scene")), 1);

    // Going to the title and back is a real arrival, unlike closing the gate, so the line is
    // spoken again.
    press("backButton");
    press("playButton");
    EXPECT_EQ(SM::countSoundsPlayingWithRef("menu_main_choose", voiceOf("hub_scene")), 1);
}

}  // namespace
}  // namespace apptest
