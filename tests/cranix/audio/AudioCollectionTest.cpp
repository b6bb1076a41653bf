/*
 * Checks how an audio collection picks its next item: at random or in order, through a filter, and
 * with a record of what the current cycle has already drawn. One helper builds a parent with
 * children i0, i1 and so on, and another turns a run of draws into one string, so a test can state
 * the expected sequence. Several tests pin down when the record is cleared, because later draws
 * depend on it.
 */
#include "cranix/audio/AudioCollection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "utils/ScriptedRandomContext.h"
#include "cranix/audio/AudioFilter.h"

namespace {

using cranix::AudioCollection;
using cranix::AudioFilter;

// Makes one child per string. An empty string leaves the child without a filter, and such a child
// passes any filter it is drawn with.
std::shared_ptr<AudioCollection> collection(const std::vector<std::string>& filters,
                                            const std::string& mode = AudioCollection::SELECTION_MODE_RANDOM) {
    auto c = std::make_shared<AudioCollection>("c");
    c->setSelectionMode(mode);
    for (size_t i = 0; i < filters.size(); ++i) {
        auto item = std::make_shared<AudioCollection>("i" + std::to_string(i), c);
        if (!filters[i].empty()) item->setFilter(filters[i]);
        c->addItem(item);
    }
    return c;
}

std::string draws(AudioCollection& c, int n, const AudioFilter* filter = nullptr) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        auto item = c.getItem(filter);
        out += (out.empty() ? "" : " ") + (item ? item->id() : "-");
    }
    return out;
}

TEST(AudioCollectionTest, RandomDrawsWithoutReplacementThenStartsAfresh) {
    // 0.9 of three items picks index 2, i2; 0.0 of the two left picks i0; then only i1 remains.
    // The fourth draw has all three again, and 0.5 picks index 1, so i1 comes twice running.
    testutil::ScriptedRandomContext random({0.9, 0.0, 0.5, 0.5});
    auto c = collection({"", "", ""});
    EXPECT_EQ(draws(*c, 4), "i2 i0 i1 i1");
}

TEST(AudioCollectionTest, SeededRandomCyclesGiveEachItemOncePerCycle) {
    runtime::ManualContext context(7);
    auto c = collection({"", "", ""});
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::set<std::string> seen;
        // A set drops repeats, so a size of 3 proves three different items whatever their order.
        for (int i = 0; i < 3; ++i) seen.insert(c->getItem()->id());
        EXPECT_EQ(seen.size(), 3u) << "cycle " << cycle;
    }
}

TEST(AudioCollectionTest, LinearDrawsInDocumentOrderAndCycles) {
    runtime::ManualContext context;
    auto c = collection({"", "", ""}, AudioCollection::SELECTION_MODE_LINEAR);
    EXPECT_EQ(draws(*c, 5), "i0 i1 i2 i0 i1");
}

TEST(AudioCollectionTest, OnlyItemsThatPassTheFilterAreDrawn) {
    runtime::ManualContext context;
    auto c = collection({"k:1", "k:2", ""}, AudioCollection::SELECTION_MODE_LINEAR);
    AudioFilter one;
    one.setTest("k", 1);
    // i1 wants k to be 2 and is passed over. i0 and i2 use up what the filter allows, so the third
    // draw begins a new cycle.
    EXPECT_EQ(draws(*c, 3, &one), "i0 i2 i0");
    EXPECT_EQ(draws(*c, 2), "i1 i2");  // i0 counts as drawn under any filter
}

TEST(AudioCollectionTest, AFailedDrawStartsTheNextCycleAfresh) {
    runtime::ManualContext context;
    auto c = collection({"k:1", "k:1", "k:2"}, AudioCollection::SELECTION_MODE_LINEAR);
    AudioFilter one;
    one.setTest("k", 1);
    AudioFilter three;
    three.setTest("k", 3);
    EXPECT_EQ(draws(*c, 1, &one), "i0");
    // No child passes k = 3, so the draw gives null. playedAll then answers true, although i1 and
    // i2 were never drawn.
    EXPECT_EQ(c->getItem(&three), nullptr);
    EXPECT_TRUE(c->playedAll());
    EXPECT_EQ(draws(*c, 1, &one), "i0");  // not i1: the record was cleared
}

TEST(AudioCollectionTest, ALeafAnswersItselfByTheSameTest) {
    auto leaf = std::make_shared<AudioCollection>("leaf");
    leaf->setFilter("k:1");
    AudioFilter one;
    one.setTest("k", 1);
    AudioFilter two;
    two.setTest("k", 2);
    EXPECT_EQ(leaf->getItem(&one), leaf);
    EXPECT_EQ(leaf->getItem(&two), nullptr);
    // With no filter given, an item's own filter doesn't hold it back.
    EXPECT_EQ(leaf->getItem(), leaf);
    // A leaf has no children to work through, so it counts as played out even straight after a
    // draw.
    EXPECT_TRUE(leaf->playedAll());
}

TEST(AudioCollectionTest, PlayedAllWhenTheLastDrawLeftNothing) {
    runtime::ManualContext context;
    auto c = collection({"", ""}, AudioCollection::SELECTION_MODE_LINEAR);
    // True before any draw as well: the answer is false only while a cycle is partly drawn, here
    // after one of two.
    EXPECT_TRUE(c->playedAll());
    c->getItem();
    EXPECT_FALSE(c->playedAll());
    c->getItem();
    EXPECT_TRUE(c->playedAll());
    EXPECT_EQ(draws(*c, 1), "i0");  // the record was cleared by playedAll
    // One of the two items has been drawn; without the reset the next draw would be i1.
    c->resetItems();
    EXPECT_EQ(draws(*c, 1), "i0");
}

TEST(AudioCollectionTest, ItemsByPositionAndByIdFromTheLast) {
    auto c = std::make_shared<AudioCollection>("c");
    auto first = std::make_shared<AudioCollection>("same", c);
    auto second = std::make_shared<AudioCollection>("same", c);
    c->addItem(first);
    c->addItem(second);
    // Ids may repeat, and the item added last wins.
    EXPECT_EQ(c->getItemByID("same"), second);
    EXPECT_EQ(c->getItemByID("other"), nullptr);
    EXPECT_EQ(c->getItemAt(0), first);
    // A position past the end gives null.
    EXPECT_EQ(c->getItemAt(2), nullptr);
    EXPECT_EQ(first->parent(), c);
    EXPECT_TRUE(c->hasChildren());
    EXPECT_TRUE(c->singleMode());
}

}  // namespace
