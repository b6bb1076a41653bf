/*
 * Stores values in a tree under paths of mixed keys (pointers, strings, numbers, flags) and checks
 * lookup, replacement, traversal and removal. A path leads either to a plain value or to a
 * subtree, and branches that lose their last value vanish, which is what isEmpty() is used to
 * show.
 */
#include "app/view/scroller_game/physics_utils/DictionaryTree.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

using Keys = DictionaryTree::Keys;

TEST(DictionaryTree, StoreAndRemoveOfAPathLeavesNoEmptyBranch) {
    DictionaryTree tree;
    int object = 0;
    Keys path = {&object, std::string("b"), 3.0};
    tree.store(path, 1);
    tree.store({&object, std::string("c")}, 2);
    ASSERT_TRUE(tree.retrieve(path));
    EXPECT_EQ(std::any_cast<int>(std::get<std::any>(*tree.retrieve(path))), 1);
    tree.remove(path);
    // The second path still shares the branch under &object, so removing the first must leave that
    // branch in place.
    EXPECT_FALSE(tree.isEmpty());
    tree.remove({&object, std::string("c")});
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_FALSE(tree.retrieve(path));
}

TEST(DictionaryTree, PlainValueReplacesASubtreeAndTheOtherWayRound) {
    DictionaryTree tree;
    tree.store({std::string("a"), true}, 1);
    tree.store({std::string("a")}, 2);
    // A single value remains because the new one took the place of the whole subtree under "a".
    EXPECT_EQ(tree.values().size(), 1u);
    EXPECT_EQ(std::any_cast<int>(tree.values().front()), 2);
    EXPECT_FALSE(tree.retrieve({std::string("a"), true}));
    tree.store({std::string("a"), false}, 3);
    EXPECT_TRUE(std::holds_alternative<DictionaryTree::Subtree>(*tree.retrieve({std::string("a")})));
    EXPECT_EQ(std::any_cast<int>(tree.values().front()), 3);
}

TEST(DictionaryTree, ForEachVisitsEveryLeafOnceWhileTheCallbackRemovesThem) {
    DictionaryTree tree;
    for (int i = 0; i < 3; ++i) {
        // The values run from 0 to 5, so a sum of 15 over 6 visits rules out a leaf skipped in
        // favour of a repeated one.
        for (bool flag : {false, true}) tree.store({std::string("t"), double(i), flag}, i * 2 + flag);
    }
    int sum = 0, visits = 0;
    tree.forEach([&](const Keys& path, const std::any& value) {
        ++visits;
        sum += std::any_cast<int>(value);
        EXPECT_EQ(path.size(), 3u);
        // Removing the last leaf of a branch drops the branch too, so the traversal must survive
        // losing the parts it is walking through.
        tree.remove(path);
    });
    EXPECT_EQ(visits, 6);
    EXPECT_EQ(sum, 15);
    EXPECT_TRUE(tree.isEmpty());
}

TEST(DictionaryTree, FilterNarrowsTheLeavesVisited) {
    struct Evens : DictionaryTree {
        bool filter(const std::any& v) const override { return std::any_cast<int>(v) % 2 == 0; }
    } tree;
    for (int i = 0; i < 4; ++i) tree.store({double(i)}, i);
    // Of 0, 1, 2 and 3 the filter lets 0 and 2 through.
    EXPECT_EQ(tree.values().size(), 2u);
    tree.flush();
    EXPECT_TRUE(tree.isEmpty());
}

}  // namespace
}  // namespace app
