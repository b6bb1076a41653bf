/*
 * Checks random picking, copying in random order and in-place shuffling of lists against exact
 * results. A scripted random source replays known draws, so each outcome can be worked out by
 * hand, and a further draw shows how many were used. The last test uses a seeded context instead
 * and checks only that no element is lost or repeated.
 */
#include "utils/collections/ArrayUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "utils/ScriptedRandomContext.h"

namespace {

using utils::ArrayUtils;
using List = std::vector<std::string>;

TEST(ArrayUtils, RandomElementIndexesByTheDraw) {
    // The index is the draw times the size, rounded down: with four elements 0.5 gives 2, "c", and
    // the draw just below 1 gives 3, "d", not 4.
    testutil::ScriptedRandomContext random({0, 0.5, 0.9999999999999999});
    const List list{"a", "b", "c", "d"};
    EXPECT_EQ(ArrayUtils::getRandomElement(list), "a");
    EXPECT_EQ(ArrayUtils::getRandomElement(list), "c");
    EXPECT_EQ(ArrayUtils::getRandomElement(list), "d");
    EXPECT_EQ(ArrayUtils::getRandomElement(List{"only"}), "only");
    EXPECT_EQ(ArrayUtils::getRandomElement(List{}), std::nullopt);
}

TEST(ArrayUtils, RandomiseMovesDrawnElementsIntoANewList) {
    struct Case {
        std::vector<double> draws;
        List expected;
    };
    // Each pick is taken out of what remains, so a draw of 0 keeps the order and one just below 1
    // reverses it.
    const Case cases[] = {
        {{0.5}, {"c", "b", "d", "a"}},  // picks 2 of 4, 1 of 3, 1 of 2, 0 of 1
        {{0}, {"a", "b", "c", "d"}},
        {{0.9999999999999999}, {"d", "c", "b", "a"}},
    };
    const List source{"a", "b", "c", "d"};
    for (const auto& c : cases) {
        testutil::ScriptedRandomContext random(c.draws);
        EXPECT_EQ(ArrayUtils::randomiseArray(source), c.expected);
    }
    EXPECT_EQ(source, (List{"a", "b", "c", "d"}));
}

TEST(ArrayUtils, RandomiseOfShortListsCopiesWithoutDrawing) {
    testutil::ScriptedRandomContext random({0.25, 0.5});
    EXPECT_EQ(ArrayUtils::randomiseArray(List{}), List{});
    EXPECT_EQ(ArrayUtils::randomiseArray(List{"x"}), List{"x"});
    // The first scripted value is still unused, so neither call above drew a number.
    EXPECT_EQ(random.nextDraw(), 0.25);
}

TEST(ArrayUtils, RandomiseSharesTheElements) {
    testutil::ScriptedRandomContext random({0.7});
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    std::vector<std::shared_ptr<int>> result = ArrayUtils::randomiseArray(std::vector{a, b});
    // Shared pointers compare by address, so this shows that the list holds the same objects and
    // not clones.
    EXPECT_EQ(result, (std::vector{b, a}));
}

TEST(ArrayUtils, ShuffleSwapsForwardInPlace) {
    struct Case {
        std::vector<double> draws;
        std::vector<int> expected;
    };
    // With 0.5 the swaps are positions 0 and 2, 1 and 2, then 2 and 3: 3214, 3124, 3142.
    const Case cases[] = {
        {{0.5}, {3, 1, 4, 2}},
        {{0}, {1, 2, 3, 4}},
        {{0.9999999999999999}, {4, 1, 2, 3}},  // each step swaps with the last
    };
    for (const auto& c : cases) {
        testutil::ScriptedRandomContext random(c.draws);
        std::vector<int> list{1, 2, 3, 4};
        ArrayUtils::shuffle(list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ArrayUtils, ShuffleDrawsOncePerElement) {
    testutil::ScriptedRandomContext random({0.1, 0.2, 0.3, 0.4, 0.5});
    std::vector<int> empty, one{7}, three{1, 2, 3};
    ArrayUtils::shuffle(empty);
    ArrayUtils::shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector{7});
    ArrayUtils::shuffle(three);
    // One draw went to the single element and three to the list of three, leaving the fifth.
    // Unlike randomiseArray, shuffle draws even for one element.
    EXPECT_EQ(random.nextDraw(), 0.5);
}

TEST(ArrayUtils, ShuffleAndRandomiseKeepEveryElementOnce) {
    runtime::ManualContext context(42);
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int round = 0; round < 50; ++round) {
        std::vector<int> shuffled = source;
        ArrayUtils::shuffle(shuffled);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source.begin()));
        std::vector<int> randomised = ArrayUtils::randomiseArray(source);
        EXPECT_TRUE(std::is_permutation(randomised.begin(), randomised.end(), source.begin()));
    }
}

}  // namespace
