/*
 * Checks fades that lower the volume of playing sounds in equal steps on a shared timer and stop
 * them on the last step. A test pushes a batch of instances with a duration, moves the manual
 * clock and compares volumes, stop events and callbacks at exact ticks. It also checks that the
 * timer runs only as long as batches are left.
 */
#include "utils/sound/SoundFadeManager.h"

#include <gtest/gtest.h>

#include "SoundBench.h"
#include "utils/sound/SoundInstance.h"

namespace {

using soundtest::EventLog;
using soundtest::SoundBench;
using utils::SoundEvent;
using utils::SoundInstance;

class SoundFadeTest : public ::testing::Test {
protected:
    std::shared_ptr<SoundInstance> playing(double volume = 1) {
        auto instance = std::make_shared<SoundInstance>("s", SoundBench::sound(10000), volume);
        EXPECT_TRUE(instance->play());
        return instance;
    }

    SoundBench bench;
    // The tick is 30 ms; the times in the tests below are multiples of it.
    utils::SoundFadeManager fades{30};
    int callbacks = 0;
};

// The steps are the whole ticks that fit into the duration: 0.25 s is 250 / 30 = 8.33, so 8 steps,
// and the fade ends at 240 ms rather than 250.
struct FadeCase {
    double seconds;
    int steps;
};

class FadeSteps : public SoundFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeSteps, LowerTheVolumeOnEveryTickAndStopOnTheLast) {
    const FadeCase c = GetParam();
    auto instance = playing(1);
    EventLog events(*instance);
    fades.pushBatch({instance}, c.seconds, [&] {
        ++callbacks;
        EXPECT_EQ(events.count(SoundEvent::STOP), 1) << "stopped before the callback";
    });
    EXPECT_EQ(fades.batches().front()->totalIncs(), c.steps);
    bench.advance(30);
    // Each step takes an equal share of the starting volume, so with 8 steps the first tick leaves
    // 0.875. The playback's own transform is checked too, since that is what can be heard.
    EXPECT_NEAR(instance->volume(), 1.0 - 1.0 / c.steps, 1e-12);
    EXPECT_NEAR(instance->soundChannel()->soundTransform().volume, 1.0 - 1.0 / c.steps, 1e-12);
    // Goes to 1 ms before the last tick, for 8 steps to 239 ms, where the sound must still be
    // playing.
    bench.advance(30 * c.steps - 1 - bench.now());
    EXPECT_TRUE(instance->soundChannel());
    EXPECT_EQ(callbacks, 0);
    bench.advance(1);
    EXPECT_FALSE(instance->soundChannel());
    EXPECT_EQ(bench.now(), 30 * c.steps);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(events.count(SoundEvent::STOP), 1);
    EXPECT_NEAR(instance->volume(), 0, 1e-12);
    EXPECT_TRUE(fades.batches().empty());
    EXPECT_FALSE(fades.timer().running());
}

INSTANTIATE_TEST_SUITE_P(SoundFadeManager, FadeSteps,
                         ::testing::Values(FadeCase{0.25, 8}, FadeCase{0.3, 10}, FadeCase{0.5, 16}));

class ShortFades : public SoundFadeTest, public ::testing::WithParamInterface<double> {};

TEST_P(ShortFades, EndAtOnceAndRunTheCallback) {
    auto instance = playing();
    fades.pushBatch({instance}, GetParam(), [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(instance->soundChannel());
    EXPECT_FALSE(fades.timer().running());
    EXPECT_TRUE(fades.batches().empty());
}

// These are shorter than one tick or negative, so no step fits: 29 / 30 rounds down to 0.
INSTANTIATE_TEST_SUITE_P(SoundFadeManager, ShortFades, ::testing::Values(0.01, 0.029, -0.5));

TEST_F(SoundFadeTest, BatchesPushedApartStepOnTheSameTicksAndTheClockStopsAfterTheLast) {
    auto a = playing(1);
    auto b = playing(0.5);
    fades.pushBatch({a}, 0.25);
    bench.advance(10);
    // Pushed at 10 ms, yet its first step comes with the other batch's at 30 ms. Its ten steps
    // therefore end at 300 ms, 290 ms after the push.
    fades.pushBatch({b}, 0.3, [&] { ++callbacks; });
    bench.advance(20);
    EXPECT_NEAR(a->volume(), 7.0 / 8, 1e-12);
    EXPECT_NEAR(b->volume(), 0.5 * 9 / 10, 1e-12);
    bench.advance(210);  // 240 ms: the eighth step
    EXPECT_FALSE(a->soundChannel());
    EXPECT_TRUE(b->soundChannel());
    EXPECT_TRUE(fades.timer().running());
    bench.advance(60);
    EXPECT_FALSE(b->soundChannel());
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(fades.timer().running());
}

TEST_F(SoundFadeTest, ABatchPushedFromAFadeCallbackRunsOnTheSameClock) {
    auto a = playing();
    auto b = playing();
    // The second batch arrives while the first one's last tick is being handled. The timer may
    // stop only if the list is still empty after the callback, or b would never fade.
    fades.pushBatch({a}, 0.25, [&] { fades.pushBatch({b}, 0.25, [&] { ++callbacks; }); });
    bench.advance(240);
    EXPECT_TRUE(fades.timer().running());
    bench.advance(240);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(b->soundChannel());
    EXPECT_FALSE(fades.timer().running());
}

}  // namespace
