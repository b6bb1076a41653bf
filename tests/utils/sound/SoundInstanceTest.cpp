/*
 * Checks the life of one sound instance: play, loops, pause and resume, stop and completion, with
 * the events and callbacks each of them gives. The fixture makes instances whose callbacks count
 * into its fields, and an event log records what they send, so that the two can be compared. The
 * manual clock lets a test look 1 ms before an end and again exactly at it. The last tests make
 * the device refuse plays and check what state and log lines are left.
 */
#include "utils/sound/SoundInstance.h"

#include <gtest/gtest.h>

#include "SoundBench.h"
#include "runtime/audio/VirtualAudioDevice.h"

namespace {

using soundtest::EventLog;
using soundtest::SoundBench;
using utils::SoundEvent;
using utils::SoundInstance;

class SoundInstanceTest : public ::testing::Test {
protected:
    std::shared_ptr<SoundInstance> make(double ms, int loop = 0, double offset = 0) {
        return std::make_shared<SoundInstance>(
            "s", SoundBench::sound(ms), 1, 1, loop, 0, offset, [this] { ++starts; },
            [this] {
                ++completions;
                // The count has just gone up, so the two are equal only if the event for this
                // completion is already in the log. Callbacks of instances made without a log
                // leave this false.
                completedAfterEvent = events && events->count(SoundEvent::COMPLETE) == completions;
            });
    }
    std::shared_ptr<SoundInstance> started(double ms, int loop = 0, double offset = 0) {
        auto instance = make(ms, loop, offset);
        // The log is attached before the play so that it catches the first PLAY event. A second
        // call replaces the log the earlier instance writes to, so that instance must have sent
        // its last event by then.
        events = std::make_unique<EventLog>(*instance);
        EXPECT_TRUE(instance->play());
        return instance;
    }

    SoundBench bench;
    std::unique_ptr<EventLog> events;
    int starts = 0;
    int completions = 0;
    bool completedAfterEvent = false;
};

// Counts 0 and 1 both play once. The offset is skipped in every round: 3 rounds of a 1000 ms sound
// from 500 end at 1500 ms. A counted loop sends a single PLAY, while an endless one sends a PLAY
// per round: from 500 that is at 0, 500 and so on up to 4500, ten in all.
struct LoopCase {
    int loop;
    double offset;
    int64_t endsAt;  // -1: never within the run
    int plays;       // PLAY events (and start callbacks) by 4500 ms
};

class LoopCounts : public SoundInstanceTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCounts, PlayAsOftenAsTheLoopCountSays) {
    const LoopCase c = GetParam();
    auto instance = started(1000, c.loop, c.offset);
    // Endless cases carry -1 and skip the checks around the end.
    if (c.endsAt > 0) {
        bench.advance(c.endsAt - 1);
        EXPECT_EQ(completions, 0);
        bench.advance(1);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(completedAfterEvent) << "callback after the complete event";
        EXPECT_DOUBLE_EQ(instance->progress(), 1);
        EXPECT_FALSE(instance->soundChannel());
    }
    // The run goes on to 4500 ms in total, so a PLAY after the end would be counted too.
    bench.advance(4500 - bench.now());
    EXPECT_EQ(events->count(SoundEvent::PLAY), c.plays);
    EXPECT_EQ(starts, c.plays);
    if (c.endsAt < 0) {
        EXPECT_EQ(events->count(SoundEvent::COMPLETE), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(SoundInstance, LoopCounts,
                         ::testing::Values(LoopCase{0, 0, 1000, 1}, LoopCase{1, 0, 1000, 1},
                                           LoopCase{3, 0, 3000, 1}, LoopCase{3, 500, 1500, 1},
                                           LoopCase{-1, 0, -1, 5}, LoopCase{-1, 500, -1, 10}));

// Without a loop count the sound goes on from 400 and has 600 ms left, so it ends at 2000. With a
// loop count it starts again from 0 with the full count: 1400 + 2 * 1000 = 3400.
struct PauseCase {
    int loop;
    double positionAfterResume;
    int64_t endsAt;  // after a pause at 400 and a resume at 1400
};

class PauseResume : public SoundInstanceTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseResume, ResumesWhereTheLoopCountSays) {
    const PauseCase c = GetParam();
    auto instance = started(1000, c.loop);
    bench.advance(400);
    instance->pause();
    EXPECT_TRUE(instance->isPaused());
    EXPECT_DOUBLE_EQ(instance->position(), 400);
    EXPECT_EQ(bench.numPlaying(), 0u);
    bench.advance(1000);
    EXPECT_DOUBLE_EQ(instance->position(), 400) << "paused where it paused";
    instance->resume();
    EXPECT_DOUBLE_EQ(instance->position(), c.positionAfterResume);
    EXPECT_EQ(events->count(SoundEvent::PAUSE), 1);
    EXPECT_EQ(events->count(SoundEvent::RESUME), 1);
    // The clock stands at 1400 here, and this takes it to 1 ms before the expected end.
    bench.advance(c.endsAt - 1 - bench.now());
    EXPECT_EQ(completions, 0);
    bench.advance(1);
    EXPECT_EQ(completions, 1);
}

// The largest count needs 64-bit arithmetic: 1000 * 2147483647 does not fit an int, hence the
// int64_t factor.
INSTANTIATE_TEST_SUITE_P(SoundInstance, PauseResume,
                         ::testing::Values(PauseCase{0, 400, 2000},
                                           PauseCase{2, 0, 3400},
                                           PauseCase{2147483647, 0, 1400 + int64_t{1000} * 2147483647}));

TEST_F(SoundInstanceTest, ProgressIsHalfWhenPausedHalfwayOneAfterTheEndZeroAfterStop) {
    auto instance = started(1000);
    bench.advance(500);
    instance->pause();
    EXPECT_DOUBLE_EQ(instance->progress(), 0.5);
    instance->resume();
    bench.advance(500);
    EXPECT_DOUBLE_EQ(instance->progress(), 1);
    // The first instance has completed, so its log can be replaced.
    auto other = started(1000);
    bench.advance(300);
    other->stop();
    EXPECT_DOUBLE_EQ(other->progress(), 0);
    EXPECT_DOUBLE_EQ(other->position(), 0);
}

TEST_F(SoundInstanceTest, StopSendsStopAndNeitherCompleteNorTheCallback) {
    auto instance = started(1000);
    bench.advance(200);
    instance->stop();
    // Well past the natural end at 1000 ms, where a late completion would show.
    bench.advance(2000);
    EXPECT_EQ(events->types, (std::vector<std::string>{"CranixSoundEvent.PLAY", "CranixSoundEvent.STOP"}));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(bench.numPlaying(), 0u);
}

TEST_F(SoundInstanceTest, EndlessSoundResumedPlaysOnOnceThenRepeatsFromItsOffset) {
    auto instance = started(1000, -1, 200);
    bench.advance(300);  // at 500 ms of the sound
    instance->pause();
    bench.advance(100);
    instance->resume();
    EXPECT_DOUBLE_EQ(instance->position(), 500);
    // From 500 the sound has 500 ms left. Its end starts a new round, the second PLAY, at the
    // offset 200; the resume itself is not counted as a PLAY.
    bench.advance(500);
    EXPECT_EQ(events->count(SoundEvent::PLAY), 2);
    EXPECT_DOUBLE_EQ(instance->position(), 200);
}

TEST_F(SoundInstanceTest, ResumeWithoutPauseAndPlayAgainNeverLeaveASecondCopy) {
    auto instance = started(1000);
    instance->resume();
    EXPECT_EQ(events->count(SoundEvent::RESUME), 0);
    instance->pause();
    instance->pause();
    instance->resume();
    instance->resume();
    EXPECT_EQ(bench.numPlaying(), 1u);
    // A play on a running instance takes the place of the current playback, so one copy is left
    // and one completion follows.
    EXPECT_TRUE(instance->play());
    EXPECT_EQ(bench.numPlaying(), 1u);
    bench.advance(5000);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundInstanceTest, VolumeIsTheProductOfThreeFactorsAndReachesThePlaybackAtOnce) {
    auto instance = std::make_shared<SoundInstance>("s", SoundBench::sound(1000), 0.5, 0.8, 0, -0.25);
    // 0.5 * 0.8 * 1 = 0.4; the channel volume 0.5 set below halves it to 0.2 without a new play.
    EXPECT_DOUBLE_EQ(instance->soundTransform().volume, 0.4) << "an unset channel volume counts as 1";
    ASSERT_TRUE(instance->play());
    instance->setChannelVolume(0.5);
    EXPECT_DOUBLE_EQ(instance->soundChannel()->soundTransform().volume, 0.2);
    EXPECT_DOUBLE_EQ(instance->soundChannel()->soundTransform().pan, -0.25);
}

// Both refusals make play answer false, but only the error is logged; a lack of free channels
// passes silently.
struct RefusalCase {
    runtime::VirtualAudioDevice::Refusal how;
    bool logged;
};

class Refusals : public SoundInstanceTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AFailedPlayAnswersFalseAndLogsOnlyAnError) {
    bench.audio.device().refuseNextPlays(1, GetParam().how);
    // Not made through started(), which expects the play to succeed.
    auto instance = make(1000);
    EventLog log(*instance);
    EXPECT_FALSE(instance->play());
    EXPECT_FALSE(instance->soundChannel());
    EXPECT_TRUE(log.types.empty());
    EXPECT_EQ(starts, 0);
    const std::vector<std::string> expected{"[LOG]\t\t  Warning: Sound failed to play ( s )"};
    EXPECT_EQ(bench.log.lines(), GetParam().logged ? expected : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SoundInstance, Refusals,
                         ::testing::Values(RefusalCase{runtime::VirtualAudioDevice::Refusal::NoChannel, false},
                                           RefusalCase{runtime::VirtualAudioDevice::Refusal::Error, true}));

TEST_F(SoundInstanceTest, WithoutASoundObjectEveryPlayFailsWithTheLogLine) {
    SoundInstance instance("none", std::nullopt);
    EXPECT_FALSE(instance.play());
    EXPECT_TRUE(bench.log.contains("Warning: Sound failed to play ( none )"));
}

TEST_F(SoundInstanceTest, AResumeThePlatformRefusesLeavesASilentInstanceThatOnlyStopEnds) {
    auto instance = started(1000);
    instance->pause();
    bench.audio.device().refuseNextPlays(1);
    instance->resume();
    EXPECT_FALSE(instance->soundChannel());
    // The refused resume left no playback whose end could complete the instance, so no amount of
    // time helps. A stop still sends its event.
    bench.advance(5000);
    EXPECT_EQ(completions, 0);
    instance->stop();
    EXPECT_EQ(events->count(SoundEvent::STOP), 1);
}

}  // namespace
