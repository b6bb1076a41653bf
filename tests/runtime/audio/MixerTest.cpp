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

std::vector<float> leftSide(const std::vector<float>& interleaved) {
    std::vector<float> left;
    for (size_t i = 0; i < interleaved.size(); i += 2) left.push_back(interleaved[i]);
    return left;
}

TEST(Mixer, RepeatsRestartAtTheStartFrameAndSkipKeepsThePlace) {
    Mixer mixer;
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
    const auto empty = mixer.add({ramp(8), 8, 3, {}});
    std::vector<float> out(2 * 8);
    mixer.mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.6f);
    EXPECT_FLOAT_EQ(out[2 * 2], 1.0f) << "0.3 + 0.8 clipped";
    EXPECT_EQ(mixer.takeEnded(), (std::vector<Mixer::VoiceId>{empty, shorter, longer}));
    EXPECT_EQ(mixer.numVoices(), 0u);
}

TEST(Mixer, RefusesVoicesBeyondItsLimit) {
    Mixer mixer(2);
    EXPECT_NE(mixer.add({ramp(4), 0, 1, {}}), 0u);
    const auto second = mixer.add({ramp(4), 0, 1, {}});
    EXPECT_EQ(mixer.add({ramp(4), 0, 1, {}}), 0u);
    EXPECT_TRUE(mixer.remove(second));
    EXPECT_NE(mixer.add({ramp(4), 0, 1, {}}), 0u);
}

}  // namespace
