/*
 * Checks the mixer's arithmetic on ramps, whose sample values tell which frame was heard. Voices
 * are added with samples, a start frame, a number of passes and a transform; `mix` or `skip` moves
 * them on, and ended ones wait until `takeEnded` collects them. Frames are counted per stereo
 * pair, so an output buffer holds two floats for each.
 */
#include "runtime/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using runtime::Mixer;

// A mono ramp 0.1, 0.2, ... on both sides.
std::shared_ptr<const Mixer::Samples> ramp(int frames) {
    auto samples = std::make_shared<Mixer::Samples>();
    for (int i = 1; i <= frames; ++i) samples->insert(samples->end(), {0.1f * i, 0.1f * i});
    return samples;
}

// The same ramp with one sample a frame.
std::shared_ptr<const Mixer::Samples> monoRamp(int frames) {
    auto samples = std::make_shared<Mixer::Samples>();
    for (int i = 1; i <= frames; ++i) samples->push_back(0.1f * i);
    return samples;
}

std::vector<float> leftSide(const std::vector<float>& interleaved) {
    std::vector<float> left;
    for (size_t i = 0; i < interleaved.size(); i += 2) left.push_back(interleaved[i]);
    return left;
}

TEST(Mixer, RepeatsRestartAtTheStartFrameAndSkipKeepsThePlace) {
    Mixer mixer;
    // Starting at frame 2 of 5, a pass is 0.3, 0.4, 0.5, and two passes make six frames. The first
    // mix takes four, the skip swallows the second 0.4, and the next mix gets the last 0.5
    // followed by silence.
    const auto id = mixer.add({ramp(5), 2, 2, {}});
    std::vector<float> out(2 * 4);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(leftSide(out), (std::vector<float>{0.3f, 0.4f, 0.5f, 0.3f}));
    mixer.skip(1);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(leftSide(out), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.state(id)->framesPlayed, 6);
    EXPECT_TRUE(mixer.state(id)->ended);
}

TEST(Mixer, SumsClipAndEndedVoicesAreCollectedInEndOrder) {
    Mixer mixer;
    const auto longer = mixer.add({ramp(8), 0, 1, {}});
    const auto shorter = mixer.add({ramp(8), 5, 1, {}});
    // The start frame equals the length, so no frame is left to play and the three passes add
    // nothing: this voice is over before the others.
    const auto empty = mixer.add({ramp(8), 8, 3, {}});
    std::vector<float> out(2 * 8);
    mixer.mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.6f);
    EXPECT_FLOAT_EQ(out[2 * 2], 1.0f) << "0.3 + 0.8 clipped";
    // The voices end after 0, 3 and 8 frames, the reverse of the order they were added in.
    // Collecting them also removes them from the mixer.
    EXPECT_EQ(mixer.takeEnded(), (std::vector<Mixer::VoiceId>{empty, shorter, longer}));
    EXPECT_EQ(mixer.numVoices(), 0u);
}

TEST(Mixer, RefusesVoicesBeyondItsLimit) {
    Mixer mixer(2);
    EXPECT_NE(mixer.add({ramp(4), 0, 1, {}}), 0u);
    const auto second = mixer.add({ramp(4), 0, 1, {}});
    // 0 is the id that means refused, so no real voice may have it. Removing a voice frees its
    // place at once.
    EXPECT_EQ(mixer.add({ramp(4), 0, 1, {}}), 0u);
    EXPECT_TRUE(mixer.remove(second));
    EXPECT_NE(mixer.add({ramp(4), 0, 1, {}}), 0u);
}

// A mono voice is heard as its stereo twin: the same frames on both sides,
// the same length, repeats, panning and peaks.
TEST(Mixer, AMonoVoiceSoundsAsItsStereoTwin) {
    const runtime::SoundTransform transforms[] = {{}, {.volume = 0.5, .pan = -0.6}, {.volume = 1.0, .pan = 1.0}};
    for (const auto& transform : transforms) {
        SCOPED_TRACE(testing::Message() << "volume " << transform.volume << ", pan " << transform.pan);
        Mixer stereo, mono;
        const auto twin = stereo.add({ramp(6), 1, 2, transform});
        // The last field is the number of channels; the stereo voice leaves it at its default.
        const auto voice = mono.add({monoRamp(6), 1, 2, transform, 1});
        std::vector<float> heardStereo(2 * 12), heardMono(2 * 12);
        // Seven frames stop inside the second pass, so the peaks are compared while both voices
        // still sound. The remaining five cover the last three frames and two of silence.
        stereo.mix(heardStereo.data(), 7);
        mono.mix(heardMono.data(), 7);
        // Five frames remain from frame 1 of 6, and two passes make 10. Taking the mono data for
        // stereo pairs would give fewer.
        EXPECT_EQ(mono.state(voice)->totalFrames, 10);
        EXPECT_EQ(mono.state(voice)->leftPeak, stereo.state(twin)->leftPeak);
        EXPECT_EQ(mono.state(voice)->rightPeak, stereo.state(twin)->rightPeak);
        stereo.mix(heardStereo.data() + 14, 5);
        mono.mix(heardMono.data() + 14, 5);
        EXPECT_EQ(heardMono, heardStereo);
        EXPECT_TRUE(mono.state(voice)->ended);
    }
}

}  // namespace
