/*
 * Plays sounds on a virtual device driven by a manual clock, so positions, completions and
 * captured samples can be compared exactly. Advancing the clock mixes the frames for that time and
 * delivers completions, and the fixture notes the time at which each one arrives. `play` finds the
 * audio system that is current, which is the fixture's unless a test installs an inner one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/audio/AudioError.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/PcmLevels.h"
#include "runtime/audio/SoundSynth.h"
#include "runtime/audio/VirtualAudio.h"
#include "runtime/core/Context.h"

namespace {

using runtime::SoundSynth;
using runtime::SoundTransform;

// A square wave: every sample is at +-amplitude, so levels read exactly.
runtime::Sound flat(double ms, double amplitude = 0.5) {
    // The envelope has no attack, decay or release and sustains at 1, so the first and last
    // samples have full level too.
    return SoundSynth::tone(ms, 1000, amplitude, runtime::Waveform::Square, {0, 0, 1, 0});
}

class VirtualPlayback : public ::testing::Test {
protected:
    // Records when each completion arrived.
    void watch(const std::shared_ptr<runtime::SoundChannel>& channel) {
        channel->soundComplete().add([this] { completions.push_back(ctx.clock().nowMs()); });
    }

    // Declared before the audio, so the manual clock is already current when the audio is set up
    // and still there when it is torn down.
    runtime::ManualContext ctx;
    runtime::VirtualAudio audio;
    std::vector<int64_t> completions;
};

// Times count from the call to `play`. Positions count from the beginning of the sound, so they
// include the start offset.
struct TimingCase {
    double lengthMs, startMs;
    int loops;
    int64_t stopAtMs;     // -1: never stopped
    int64_t probeAtMs;    // a time to read the position at
    double probePosition;
    int64_t endAtMs;      // completion time; -1: none
    double finalPosition;
};

TEST_F(VirtualPlayback, PositionsAndEndsFollowTheClock) {
    // With a start at 200 each pass lasts 800 ms: two passes end at 1600, and the position ends at
    // 200 + 1600 = 1800. The row with 2147483647 passes is about 10^14 frames long, so its total
    // has to be counted in 64 bits. A start at 1500 is pulled back to the length, 1000.
    const TimingCase cases[] = {
        {1000, 0, 3, -1, 2500, 2500, 3000, 3000},      // counts across repeats
        {1000, 0, 0, -1, 400, 400, 1000, 1000},        // 0 plays once
        {1000, 0, 1, -1, 400, 400, 1000, 1000},
        {1000, 0, -1, -1, 400, 400, 1000, 1000},       // negative plays once
        {1000, 200, 2, -1, 1000, 1200, 1600, 1800},    // each repeat from the start offset
        {1000, 0, 3, 1700, 1200, 1200, -1, 1700},      // stays where it stopped
        {1000, 0, 2147483647, 50000, 49999, 49999, -1, 50000},
        {1000, 1500, 1, -1, 0, 1000, 0, 1000},         // start beyond the end: ends at once
        {20, 0, 1, -1, 10, 10, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengthMs << " ms from " << c.startMs << " x" << c.loops);
        completions.clear();
        // The clock runs on from case to case, so expected times are offsets from this moment.
        const int64_t t0 = ctx.clock().nowMs();
        auto channel = SoundSynth::silence(c.lengthMs).play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        watch(channel);
        // A listener can be added only once `play` has returned, so a completion sent from inside
        // it would be lost, even for the sound that ends at once.
        EXPECT_TRUE(completions.empty()) << "never from inside play";
        ctx.advance(c.probeAtMs);
        EXPECT_DOUBLE_EQ(channel->position(), c.probePosition);
        if (c.stopAtMs >= 0) {
            ctx.advance(c.stopAtMs - c.probeAtMs);
            channel->stop();
        }
        // A sound that ends at 0 has no moment before its end to check. For the others the clock
        // goes to one millisecond short of it.
        if (c.endAtMs > 0) {
            ctx.advance(t0 + c.endAtMs - 1 - ctx.clock().nowMs());
            EXPECT_TRUE(completions.empty()) << "not before the end";
        }
        // The larger of the two is the one that is not -1. Five more seconds would bring to light
        // a completion delivered twice, or one sent after a stop.
        ctx.advance(t0 + std::max<int64_t>(c.endAtMs, c.stopAtMs) + 5000 - ctx.clock().nowMs());
        if (c.endAtMs < 0) {
            EXPECT_TRUE(completions.empty());
        } else {
            EXPECT_EQ(completions, std::vector<int64_t>{t0 + c.endAtMs});
        }
        EXPECT_DOUBLE_EQ(channel->position(), c.finalPosition);
        EXPECT_FALSE(channel->playing());
        EXPECT_EQ(audio.system().numPlaying(), 0u);
    }
}

TEST_F(VirtualPlayback, AStopBetweenTheEndAndItsDeliveryWins) {
    std::shared_ptr<runtime::SoundChannel> channel;
    // Queued before `play`, this timer runs first of the two due at 1000 ms. The sound has then
    // reached its end but its completion is undelivered, and the stop cancels it. The channel is
    // captured by reference because it is assigned only afterwards.
    ctx.context().scheduler().callLater(1000, [&] { channel->stop(); });  // due before the wake
    channel = SoundSynth::silence(1000).play();
    watch(channel);
    ctx.advance(2000);
    EXPECT_TRUE(completions.empty());
    EXPECT_DOUBLE_EQ(channel->position(), 1000);
}

TEST_F(VirtualPlayback, CompletionsComeInEndOrderAndMayPlayAgain) {
    std::vector<std::string> order;
    auto longer = SoundSynth::silence(300).play();
    auto shorter = SoundSynth::silence(100).play();
    longer->soundComplete().add([&] { order.push_back("long"); });
    int replays = 0;
    // Completes three times and starts two more sounds, at 100 and 200 ms. The function refers to
    // itself by reference, so the variable must live until the clock has been advanced.
    std::function<void()> replay = [&] {
        order.push_back("short");
        if (++replays < 3) SoundSynth::silence(100).play()->soundComplete().add(replay);
    };
    shorter->soundComplete().add(replay);
    shorter.reset();  // a dropped handle still plays and completes
    ctx.advance(1000);
    // The third short sound and the long one both end at 300 ms; the long one was started first
    // and is delivered first.
    EXPECT_EQ(order, (std::vector<std::string>{"short", "short", "long", "short"}));
}

TEST_F(VirtualPlayback, ManualPumpDeliversOnceOnTheTickAfterTheEnd) {
    auto channel = SoundSynth::silence(0).play();  // nothing to play: ends at once
    ASSERT_TRUE(channel);
    watch(channel);
    audio.system().pump();
    audio.system().pump();
    // The first pump delivers at time 0, since the clock has not moved. Neither the second pump
    // nor the clock's own tick may deliver again.
    EXPECT_EQ(completions, std::vector<int64_t>{0});
    ctx.advance(10);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(VirtualPlayback, LiveVolumeChangeAffectsOnlyLaterSamples) {
    audio.device().setCapturing(true);
    auto channel = flat(1000).play();
    ctx.advance(100);
    channel->setSoundTransform({0.5, 0});
    ctx.advance(100);
    const auto pcm = audio.device().takeCaptured();
    // 200 ms are 9600 frames of two samples each.
    ASSERT_EQ(pcm.size(), 2u * 9600);
    // The RMS of a square wave equals its amplitude. The change falls exactly on frame 4800: what
    // was mixed before it keeps 0.5, and the rest has 0.25.
    EXPECT_DOUBLE_EQ(runtime::PcmLevels::measure(pcm, 0, 4800).leftRms, 0.5);
    EXPECT_DOUBLE_EQ(runtime::PcmLevels::measure(pcm, 4800, 9600).leftRms, 0.25);
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.5);
}

struct PanCase {
    SoundTransform voice, master;
    double left, right;
};

TEST_F(VirtualPlayback, PanAndMasterShapeBothSides) {
    // Pan lowers the far side and leaves the near one at full gain: -0.5 gives 0.5 on the left and
    // 0.5 * 0.5 = 0.25 on the right. Voice and master gains multiply, so a voice panned hard left
    // under a master panned hard right is silent. {2, -3} acts as {1, -1}.
    const PanCase cases[] = {
        {{1, 0}, {1, 0}, 0.5, 0.5},     {{1, -1}, {1, 0}, 0.5, 0.0},   {{1, 1}, {1, 0}, 0.0, 0.5},
        {{1, -0.5}, {1, 0}, 0.5, 0.25}, {{0.5, 0}, {0.5, 0}, 0.125, 0.125}, {{1, 0}, {1, 1}, 0.0, 0.5},
        {{1, -1}, {1, 1}, 0.0, 0.0},    {{2, -3}, {1, 0}, 0.5, 0.0},   // clamped to the ranges
    };
    audio.device().setCapturing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << c.voice.volume << "/" << c.voice.pan << " master "
                                        << c.master.volume << "/" << c.master.pan);
        audio.system().setMasterTransform(c.master);
        auto channel = flat(100).play(0, 0, c.voice);
        ctx.advance(50);
        // A channel's peak includes its own transform but not the master's, so it differs from the
        // captured level when the master is turned down.
        EXPECT_DOUBLE_EQ(channel->leftPeak(), 0.5 * c.voice.leftGain());
        EXPECT_DOUBLE_EQ(channel->rightPeak(), 0.5 * c.voice.rightGain());
        ctx.advance(50);
        // Taking the samples also empties the capture, so each case measures its own 100 ms.
        const auto levels = runtime::PcmLevels::measure(audio.device().takeCaptured());
        EXPECT_DOUBLE_EQ(levels.leftPeak, c.left);
        EXPECT_DOUBLE_EQ(levels.rightPeak, c.right);
        EXPECT_EQ(channel->leftPeak(), 0.0) << "no peak once ended";
    }
}

TEST_F(VirtualPlayback, MasterVolumeZeroIsSilentWhilePositionsAdvance) {
    audio.device().setCapturing(true);
    audio.system().setMasterTransform({0, 0});
    auto channel = flat(500).play();
    watch(channel);
    ctx.advance(300);
    EXPECT_DOUBLE_EQ(channel->position(), 300);
    ctx.advance(300);
    EXPECT_EQ(runtime::PcmLevels::measure(audio.device().takeCaptured()).leftPeak, 0.0);
    // Muting does not hold up time: the end still comes at 500 ms.
    EXPECT_EQ(completions, std::vector<int64_t>{500});
}

TEST_F(VirtualPlayback, RefusedPlaysGiveNone) {
    const auto sound = SoundSynth::silence(100);
    audio.device().refuseNextPlays(1);
    // The refusal is used up by this one play, so the next succeeds. A refusal of the `Error` kind
    // throws instead of returning null.
    EXPECT_FALSE(sound.play());
    EXPECT_TRUE(sound.play());
    audio.device().refuseNextPlays(1, runtime::VirtualAudioDevice::Refusal::Error);
    EXPECT_THROW(sound.play(), runtime::AudioError);
    audio.device().setRefusing(true);
    EXPECT_FALSE(sound.play());
    audio.device().setRefusing(false);
    // Just the one accepted play counts; it goes on although its handle was dropped.
    EXPECT_EQ(audio.system().numPlaying(), 1u);
}

TEST_F(VirtualPlayback, ThirtyTwoChannelsAtMost) {
    const auto sound = SoundSynth::silence(1000);
    std::vector<std::shared_ptr<runtime::SoundChannel>> channels;
    for (size_t i = 0; i < runtime::AudioSystem::kMaxChannels; ++i) channels.push_back(sound.play());
    EXPECT_FALSE(sound.play());
    channels.front()->stop();
    EXPECT_TRUE(sound.play()) << "a stop frees its channel at once";
    audio.system().stopAll();
    EXPECT_EQ(audio.system().numPlaying(), 0u);
    ctx.advance(2000);
    for (const auto& channel : channels) EXPECT_FALSE(channel->playing());
}

TEST_F(VirtualPlayback, ChannelsOutliveTheirAudioSystem) {
    std::shared_ptr<runtime::SoundChannel> channel;
    {
        runtime::VirtualAudio inner;
        // The inner audio is current here, so the channel belongs to it and not to the fixture's.
        channel = SoundSynth::silence(1000).play();
        ctx.advance(250);
    }
    ctx.advance(1000);
    // The position froze when its system went away; the fixture's clock no longer moves it.
    EXPECT_DOUBLE_EQ(channel->position(), 250);
    EXPECT_FALSE(channel->playing());
    // There is no system left to act on. Both calls must simply return.
    channel->stop();
    channel->setSoundTransform({0.2, 0});
}

}  // namespace
