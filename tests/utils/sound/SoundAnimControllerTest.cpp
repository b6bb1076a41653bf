/*
 * Plays sounds on a virtual device under a manual clock and checks which frame a clip shows for
 * them. A test starts a sound, moves the clock and sends a frame event, and the expected frame
 * follows from the sound's play time. Further tests cover pausing, the order of callback and
 * completion, stopping, refused plays, the choice of frame rate, and panning by an emitter's place
 * on the stage.
 */
#include "utils/sound/SoundAnimController.h"

#include <gtest/gtest.h>

#include "SoundBench.h"
#include "runtime/display/Stage.h"

namespace {

using soundtest::SoundBench;
using SM = utils::SoundManager;

class SoundAnimControllerTest : public ::testing::Test {
protected:
    SoundAnimControllerTest() {
        SM::quickRegisterSound("song", SoundBench::sound(20000));
        SM::quickRegisterSound("blip", SoundBench::sound(500));
    }

    // Moves the clock to `ms` after the start and sends one frame event.
    int frameAt(int64_t ms) {
        // The time is absolute and the advance is the difference, so calls within a test go
        // forward: after 480 ms and a further 100, frameAt(700) advances by 120. The clock moves
        // before the event, or the frame would still follow the old position.
        bench.advance(start + ms - bench.now());
        stage.dispatchEnterFrame();
        return clip->currentFrame();
    }

    // Declared first, so that the clock and the audio exist before the stage and clip are built
    // and outlive them.
    SoundBench bench;
    runtime::Stage stage{720, 440};
    std::shared_ptr<runtime::MovieClip> clip =
        std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(10));
    int64_t start = 0;
};

// The clip has ten frames, so step n shows frame n % 10 + 1. At 25 fps a step lasts 40 ms: 399 ms
// is still step 9, frame 10, while 400 ms is step 10 and wraps to frame 1.
struct FrameCase {
    int fps;
    int64_t playheadMs;
    int frame;
};

class SoundTimedFrames : public SoundAnimControllerTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SoundTimedFrames, FollowThePlayTimeOfTheSound) {
    // Another frame and a clock already running show that a play goes back to frame 1 and counts
    // from its own start.
    clip->gotoAndStop(7);
    bench.advance(1234);
    start = bench.now();
    ASSERT_TRUE(SM::playSyncAnimSound(clip, "song", SM::CHANNEL_SFX, GetParam().fps));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(frameAt(GetParam().playheadMs), GetParam().frame);
    EXPECT_FALSE(clip->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(SoundAnimController, SoundTimedFrames,
                         ::testing::Values(FrameCase{25, 0, 1}, FrameCase{25, 40, 2}, FrameCase{25, 399, 10},
                                           FrameCase{25, 400, 1}, FrameCase{25, 1240, 2}, FrameCase{50, 399, 10},
                                           FrameCase{50, 200, 1}));

TEST_F(SoundAnimControllerTest, APausedSoundHoldsThePlayheadUntilItResumes) {
    auto sound = SM::playSyncAnimSound(clip, "song", SM::CHANNEL_SFX);
    EXPECT_EQ(frameAt(1000), 6);  // 1000 ms: step 25, frame 6
    SM::pauseChannel(SM::CHANNEL_SFX);
    EXPECT_EQ(frameAt(4000), 6) << "no frames while paused";
    SM::resumeChannel(SM::CHANNEL_SFX);
    EXPECT_EQ(frameAt(4040), 7) << "on from 1000 ms, not 4000";
}

TEST_F(SoundAnimControllerTest, AnEndRunsTheCallbackThenCompletesAndLeavesTheClipOnItsLastFrame) {
    std::vector<std::string> order;
    auto controller = std::make_shared<utils::SoundAnimController>(clip, "blip", "", -1, 1, 0, 0, 0,
                                                                   [&] { order.push_back("callback"); });
    controller->complete.add([&] { order.push_back("complete"); });
    // The rate is given as -1 and the clip is not on the stage, so 25 is used.
    EXPECT_EQ(controller->channelID(), SM::CHANNEL_DEFAULT);
    EXPECT_EQ(controller->targFrameRate(), 25);
    ASSERT_TRUE(controller->play());
    EXPECT_EQ(frameAt(480), 3);
    bench.advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "complete"}));
    // If it were still stepped, 700 ms would be step 17, frame 8.
    EXPECT_EQ(frameAt(700), 3);
}

TEST_F(SoundAnimControllerTest, AStoppedSoundCompletesWithoutTheCallback) {
    int callbacks = 0;
    SM::playSyncAnimSound(clip, "song", SM::CHANNEL_SFX, 25, 1, 0, 0, 0, [&] { ++callbacks; });
    ASSERT_EQ(SM::animControllers().size(), 1u);
    // Held here because the stop empties the manager's list and the playhead is read after that.
    auto controller = SM::animControllers().front();
    frameAt(200);
    SM::stopSound("song");
    EXPECT_TRUE(SM::animControllers().empty());
    EXPECT_EQ(controller->playheadTime(), 0);
    EXPECT_EQ(frameAt(600), 6) << "no longer stepped";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SoundAnimControllerTest, ASoundThatCannotPlayCompletesAtOnceAndIsNotKept) {
    SM::lockChannel(SM::CHANNEL_SFX);
    EXPECT_EQ(SM::playSyncAnimSound(clip, "song", SM::CHANNEL_SFX), nullptr);
    EXPECT_EQ(SM::playSyncAnimSound(clip, "unknown", SM::CHANNEL_VOX), nullptr);
    EXPECT_TRUE(SM::animControllers().empty());
}

TEST_F(SoundAnimControllerTest, WithoutAGivenRateAClipOnTheStageTakesTheStagesRate) {
    stage.addChild(clip);
    utils::SoundAnimController onStage(clip, "song");
    EXPECT_EQ(onStage.targFrameRate(), runtime::Stage::kFrameRate);
    utils::SoundAnimController given(clip, "song", "", 12);
    EXPECT_EQ(given.targFrameRate(), 12);
}

TEST_F(SoundAnimControllerTest, StageRelativeNoisePansByTheEmittersPlaceOnTheStage) {
    SM::quickRegisterSound("knock", SoundBench::sound(1000));
    auto emitter = std::make_shared<runtime::MovieClip>();
    stage.addChild(emitter);
    emitter->graphics().beginFill(0);
    emitter->graphics().drawRect(0, 0, 180, 10);
    emitter->setX(450);  // centre at 540 of 720
    // The expected pan is the distance from the middle in half widths: (540 - 360) / 360 = 0.5.
    SM::stageRelativeNoiseOnChannel("knock", SM::CHANNEL_SFX, *emitter, stage);
    ASSERT_EQ(SM::globalSoundBuffer().size(), 1u);
    EXPECT_DOUBLE_EQ(SM::globalSoundBuffer().front()->pan(), 0.5);
}

}  // namespace
