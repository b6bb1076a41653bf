/*
 * Checks how factories make sound instances: which sound of a collection is picked in each
 * selection mode, what volume multiplier it gets and which subtitles go with it. Scripted random
 * draws make the picks exact where a case supplies them; the tests on seeded draws check only
 * properties such as alternation, a fixed order or a range. The single-sound factory is checked
 * for passing its arguments on to a new instance.
 */
#include "utils/sound/CollectionSoundFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SoundBench.h"
#include "utils/subtitle/AudioSubtitleData.h"

namespace {

using soundtest::SoundBench;
using utils::CollectionSoundFactory;

// The lengths are 100, 200, 300 ms and so on, so the length of an instance tells which index it
// came from.
std::vector<runtime::Sound> sounds(int n) {
    std::vector<runtime::Sound> list;
    for (int i = 0; i < n; ++i) list.push_back(SoundBench::sound(100 + 100 * i));
    return list;
}

std::vector<int> picks(CollectionSoundFactory& factory, int count) {
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) {
        // The index is read straight after each instance, since the factory keeps just the last
        // one. The id check is an EXPECT because ASSERT cannot be used in a function that returns
        // a value.
        auto instance = factory.factorySoundInstance();
        EXPECT_EQ(instance->id(), "set");
        picked.push_back(factory.lastIndex());
    }
    return picked;
}

struct PickCase {
    unsigned mode;
    int sounds;
    // A draw d over n sounds gives the index floor(d * n): of three sounds, 0.7 gives 2 and 0.1
    // gives 0. The script starts over when it runs out: two instances with {0.6, 0} both pick
    // index 1.
    std::vector<double> draws;  // scripted source; empty: seeded
    std::vector<int> expected;
};

class Picks : public ::testing::TestWithParam<PickCase> {
protected:
    SoundBench bench;
};

TEST_P(Picks, FollowTheSelectionMode) {
    const PickCase& c = GetParam();
    // Set before the factory is built, so that no draw can come from the seeded source.
    if (!c.draws.empty()) bench.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(c.draws));
    // The range 1 to 1 fixes the multiplier, but its draw still uses up a value of the script.
    CollectionSoundFactory factory("set", sounds(c.sounds), 1, 1, c.mode);
    EXPECT_EQ(picks(factory, static_cast<int>(c.expected.size())), c.expected);
}

// Every instance also draws its volume multiplier, so scripted draws alternate
// pick, multiplier.
INSTANTIATE_TEST_SUITE_P(
    CollectionSoundFactory, Picks,
    ::testing::Values(PickCase{CollectionSoundFactory::SEQUENCE, 3, {}, {0, 1, 2, 0, 1}},
                      PickCase{CollectionSoundFactory::RANDOM, 3, {0.7, 0, 0.1, 0, 0.99, 0}, {2, 0, 2}},
                      PickCase{CollectionSoundFactory::PSUEDO_RANDOM, 2, {0.1, 0, 0.2, 0.3, 0.6, 0}, {0, 1, 0, 1}},
                      PickCase{CollectionSoundFactory::RANDOM, 1, {}, {0, 0, 0}},
                      PickCase{CollectionSoundFactory::SHUFFLED, 1, {}, {0, 0}},
                      PickCase{7, 2, {0.6, 0}, {1, 1}}));

TEST(CollectionSoundFactory, PseudoRandomOverTwoAlternatesAfterItsFirstPick) {
    SoundBench bench;
    CollectionSoundFactory factory("set", sounds(2), 1, 1, CollectionSoundFactory::PSUEDO_RANDOM);
    const auto picked = picks(factory, 9);
    for (size_t i = 1; i < picked.size(); ++i) EXPECT_NE(picked[i], picked[i - 1]);
}

TEST(CollectionSoundFactory, ShuffledGoesThroughOneFixedOrderAndRepeatsIt) {
    SoundBench bench;
    CollectionSoundFactory factory("set", sounds(4), 1, 1, CollectionSoundFactory::SHUFFLED);
    const auto picked = picks(factory, 8);
    std::vector<int> first(picked.begin(), picked.begin() + 4);
    // The order depends on the seeded source, so the first round is checked as a permutation and
    // the second against the first.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), std::vector<int>{0, 1, 2, 3}.begin()));
    EXPECT_EQ(std::vector<int>(picked.begin() + 4, picked.end()), first);
    EXPECT_EQ(*factory.shuffledArray(), first);
}

TEST(CollectionSoundFactory, EachInstanceGetsAMultiplierWithinTheRange) {
    SoundBench bench;
    CollectionSoundFactory factory("set", sounds(3), 0.5, 1, CollectionSoundFactory::SEQUENCE);
    // Both start at the opposite end of the range, so the first multiplier sets them both. A fixed
    // 0.7 would leave low and high equal and fail the last check.
    double low = 1, high = 0.5;
    for (int i = 0; i < 20; ++i) {
        const double mult = factory.factorySoundInstance()->volumeMult();
        EXPECT_GE(mult, 0.5);
        EXPECT_LE(mult, 1.0);
        low = std::min(low, mult);
        high = std::max(high, mult);
    }
    EXPECT_LT(low, high) << "drawn, not fixed";
}

TEST(CollectionSoundFactory, InstancesPlayThePickedSoundWithItsSubtitles) {
    SoundBench bench;
    auto second = std::make_shared<utils::AudioSubtitleData>();
    // Two entries for three sounds: index 0 has a null entry, which counts as no subtitles, and
    // index 2 has no entry at all.
    CollectionSoundFactory factory("set", sounds(3), 1, 1, CollectionSoundFactory::SEQUENCE, {nullptr, second});
    auto a = factory.factorySoundInstance();
    auto b = factory.factorySoundInstance();
    auto c = factory.factorySoundInstance();
    ASSERT_TRUE(b->play());
    EXPECT_DOUBLE_EQ(b->length(), 200);
    EXPECT_EQ(a->subtitleData(), nullptr);
    EXPECT_EQ(b->subtitleData(), second);
    EXPECT_EQ(c->subtitleData(), second) << "no entry for the index: the last one stays";
}

TEST(SoundFactory, MakesAFreshInstanceOfItsSoundEveryTime) {
    SoundBench bench;
    utils::SoundFactory factory("click", SoundBench::sound(300), 0.5);
    auto a = factory.factorySoundInstance(0.8, 2, 0.5, 100);
    auto b = factory.factorySoundInstance();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->id(), "click");
    EXPECT_DOUBLE_EQ(a->volumeMult(), 0.5);
    // The volume stays apart from the factory's multiplier: 0.8 is reported, not 0.8 * 0.5.
    EXPECT_DOUBLE_EQ(a->volume(), 0.8);
    EXPECT_EQ(a->loop(), 2);
    EXPECT_DOUBLE_EQ(a->pan(), 0.5);
    EXPECT_DOUBLE_EQ(a->offset(), 100);
}

}  // namespace
