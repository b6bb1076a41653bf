/*
 * Links a character's mouth container to voice-over playback. When a leaf with a registered
 * talking clip begins, that clip enters the container, and later updates set its frame from the
 * sound's progress. When the sound ends or is cut, an idle clip takes its place, or the container
 * stays empty if there is none. The tests play through the manager, move the clock and call update
 * by hand, as nothing shows on the clip before an update.
 */
#include "cranix/audio/CharacterController.h"

#include <gtest/gtest.h>

#include "cranix/audio/AudioControllerBench.h"
#include "runtime/core/Random.h"

namespace {

using namespace audiotest;
using cranix::CharacterController;
using SM = utils::SoundManager;

// A voice-over leaf "play" (500 ms) with a 10-frame talking clip, "x"
// without one, and a container for the character.
class LipSyncTest : public ::testing::Test {
protected:
    // Wraps each leaf in a collection with its own id plus "Vox", since requests name collections
    // while talking clips are registered under the leaf's id.
    LipSyncTest() {
        SM::quickRegisterSound("play", soundtest::SoundBench::sound(500));
        SM::quickRegisterSound("x", soundtest::SoundBench::sound(100));
        for (const char* id : {"play", "x"}) {
            auto leaf = std::make_shared<AudioCollection>(id);
            auto intro = std::make_shared<AudioCollection>(std::string(id) + "Vox");
            intro->addItem(leaf);
            manager->registerCollection(intro->id(), intro);
        }
        character->registerVOXClip("play", talking);
        character->enableUpdate();
    }

    soundtest::SoundBench bench;
    std::shared_ptr<AudioPlaybackManager> manager = std::make_shared<AudioPlaybackManager>("game:mainView");
    std::shared_ptr<runtime::Sprite> mouth = sprite("mouth");
    std::shared_ptr<CharacterController> character = std::make_shared<CharacterController>(manager, mouth);
    std::shared_ptr<runtime::MovieClip> talking = clip(10, "talking");
};

TEST_F(LipSyncTest, TheTalkingClipShowsTheFrameOfTheSoundsProgress) {
    manager->playVox("playVox");
    ASSERT_EQ(character->state(), CharacterController::STATE_TALKING);
    ASSERT_EQ(mouth->numChildren(), 1);
    // The frame is the sound's progress times the 10 frames, rounded down but at least 1. At 40 of
    // 500 ms that is 0.8, so frame 1; at 250 ms it is 5; at 499 ms it is 9.98, so frame 9.
    const std::vector<std::pair<int64_t, int>> frames = {{0, 1}, {40, 1}, {50, 1}, {100, 2}, {250, 5}, {499, 9}};
    int64_t at = 0;
    for (const auto& [time, frame] : frames) {
        bench.advance(time - at);
        at = time;
        character->update();
        EXPECT_EQ(talking->currentFrame(), frame) << time;
    }
}

TEST_F(LipSyncTest, AnIdleClipTakesOverWhenTheSoundEndsOrIsCut) {
    auto idleClip = clip(3, "idle");
    character->registerIdleAnim("ignored", idleClip);
    // The first round lets the sound run out at 500 ms and the second cuts it halfway. The cut
    // uses xVox because x has no talking clip, so the character must fall back to idle and not
    // start to talk again.
    for (bool cut : {false, true}) {
        manager->playVox("playVox");
        bench.advance(250);
        character->update();
        if (cut)
            manager->playVox("xVox", true);
        else
            bench.advance(250);
        EXPECT_EQ(character->state(), CharacterController::STATE_IDLE) << cut;
        EXPECT_EQ(character->clip(), idleClip);
        EXPECT_EQ(mouth->numChildren(), 1);
        EXPECT_EQ(mouth->getChildAt(0), idleClip);
        EXPECT_EQ(talking->currentFrame(), 1);  // sent back when it left the container
        bench.advance(1000);
    }
}

TEST_F(LipSyncTest, LeavesWithoutTalkingClipAreIgnoredAndNoIdleClipLeavesTheContainerEmpty) {
    manager->playVox("xVox");
    EXPECT_EQ(character->state(), CharacterController::STATE_IDLE);
    EXPECT_EQ(mouth->numChildren(), 0);
    // Interrupts because x may still hold the channel, and a plain request would then be dropped.
    manager->playVox("playVox", true);
    bench.advance(500);
    EXPECT_EQ(mouth->numChildren(), 0);
    EXPECT_EQ(character->clip(), nullptr);
}

TEST_F(LipSyncTest, IdleClipsStepToTheirLastFrameAndThenAnotherIsDrawn) {
    // Scripts the draws between two idle clips: 0.9 of 2 is 1.8, which picks index 1, the second
    // clip, and 0.2 of 2 is 0.4, which picks index 0, the first.
    bench.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{0.9, 0.2}));
    auto first = clip(3, "first");
    auto second = clip(3, "second");
    character->registerIdleAnim("", first);
    character->registerIdleAnim("", second);
    character->idle();
    EXPECT_EQ(character->clip(), second);
    character->update();
    character->update();
    EXPECT_EQ(second->currentFrame(), 3);
    // The clip already shows its last frame, so this update draws again instead of stepping. The
    // clip that leaves goes back to frame 1.
    character->update();
    EXPECT_EQ(character->clip(), first);
    EXPECT_EQ(second->currentFrame(), 1);
}

TEST_F(LipSyncTest, UpdatesDoNothingWhileDisabledAndNothingAfterDestroy) {
    manager->playVox("playVox");
    character->disableUpdate();
    bench.advance(250);
    character->update();
    // Half of the sound has passed, which would put an enabled character on frame 5.
    EXPECT_EQ(talking->currentFrame(), 1);
    character->destroy();
    manager->playVox("playVox", true);
    EXPECT_EQ(character->state(), CharacterController::STATE_IDLE);
    EXPECT_EQ(character->clip(), nullptr);
}

}  // namespace
