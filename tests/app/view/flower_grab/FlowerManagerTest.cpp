/*
 * Drives the flower manager over a small patch built from XML, with scripted random draws and a
 * manual clock, so each pick, kind and timer tick is known in advance. Growth moves only through
 * update() calls, while the automatic changes come from the clock, and the tests step the two
 * separately. The fixture counts open signals and reads back the manager's list of open flowers,
 * which can already hold a flower that is still growing and not yet available.
 */
#include "app/view/flower_grab/FlowerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "utils/ScriptedRandomContext.h"

namespace {

using app::FlowerGrabFlower;
using app::FlowerManager;

// Seven flowers whose six labelled frames each hold a 4-frame "anim", over
// 3-frame bases.
std::string patchXml() {
    std::string xml = R"(<assets>
  <clip name="Anim" frames="4"/>
  <clip name="Base" frames="3"/>
  <clip name="Flower" frames="6"><label name="close_a" frame="1"/><label name="close_b" frame="2"/><label name="close_c" frame="3"/>
    <label name="open_a" frame="4"/><label name="open_b" frame="5"/><label name="open_c" frame="6"/>)";
    // Each frame gets its own one-frame-long instance named "anim", so moving a flower to another
    // label also changes which animation the name finds.
    for (int f = 1; f <= 6; ++f)
        xml += "<instance symbol=\"Anim\" name=\"anim\" from=\"" + std::to_string(f) + "\" to=\"" + std::to_string(f) + "\"/>";
    xml += "</clip><clip name=\"Patch\">";
    for (int k = 1; k <= 7; ++k) {
        auto n = std::to_string(k);
        xml += "<instance symbol=\"Base\" name=\"flowerBase" + n + "\"/><instance symbol=\"Flower\" name=\"flower" + n + "\"/>";
    }
    return xml + "</clip></assets>";
}

class FlowerManagerTest : public ::testing::Test {
protected:
    // Random draws after the set-up: a kind takes floor(3 r), a pick among
    // the closed flowers floor(count r).
    void build(std::vector<double> draws = {0.5}) {
        // The manager is built while the context still yields 0.9, so the closed kinds come from
        // floor(3 x 0.9) = 2, which is "c". The test's own draws are installed afterwards and
        // start with the first flower shown.
        patch = library.newClip("Patch");
        manager = std::make_unique<FlowerManager>(patch);
        manager->flowerOpenSignal->add([this] { ++opened; });
        random.manual().context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::move(draws)));
    }
    // Three updates match the three frames of the base, just enough for a flower that has started
    // growing to open.
    void grow() {
        for (int i = 0; i < 3; ++i) manager->update();
    }
    // Numbers run from 1 to 7 like the clip names, hence the shift to a zero-based index.
    const std::shared_ptr<FlowerGrabFlower>& flower(int number) const { return manager->flowers()[number - 1]; }
    std::vector<std::string> openNames() const {
        std::vector<std::string> names;
        for (const auto& f : manager->openFlowers()) names.push_back(f->skin()->name());
        return names;
    }

    // The library and random context are declared before the manager, so they exist when it is
    // built and outlive it.
    runtime::AssetLibrary library{"patch.xml", patchXml()};
    testutil::ScriptedRandomContext random{{0.9}};
    std::shared_ptr<runtime::MovieClip> patch;
    std::unique_ptr<FlowerManager> manager;
    int opened = 0;
};

TEST_F(FlowerManagerTest, FlowersStartClosedAndTheFirstToOpenIsFlowerOne) {
    build();
    ASSERT_EQ(manager->flowers().size(), 7u);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(flower(k)->skin()->name(), "flower" + std::to_string(k));
        EXPECT_FALSE(flower(k)->available);
        EXPECT_EQ(flower(k)->skin()->currentLabel(), "close_c");
        auto anim = std::dynamic_pointer_cast<runtime::MovieClip>(flower(k)->skin()->getChildByName("anim"));
        EXPECT_EQ(anim->currentFrame(), 4) << "shown closed";
    }
    manager->showFirstFlower();
    EXPECT_TRUE(flower(1)->growing());
    EXPECT_EQ(openNames(), std::vector<std::string>{"flower1"});
}

TEST_F(FlowerManagerTest, AGrowthEndsOpenOnItsKindWithOneSignal) {
    // A draw of 0.5 gives floor(1.5) = 1, the second kind, "b".
    build({0.5});
    manager->showFirstFlower();
    EXPECT_EQ(flower(1)->currentFlowerRef, "b");
    manager->update();
    manager->update();
    // Two updates bring the base to its last frame, but the flower becomes available only on the
    // third, which also rewinds the base and starts the opening animation.
    EXPECT_EQ(flower(1)->baseClip()->currentFrame(), 3);
    EXPECT_FALSE(flower(1)->available);
    manager->update();
    EXPECT_TRUE(flower(1)->available);
    EXPECT_EQ(flower(1)->baseClip()->currentFrame(), 1);
    EXPECT_EQ(flower(1)->skin()->currentLabel(), "open_b");
    EXPECT_EQ(flower(1)->currentAnimation()->currentFrame(), 1);
    EXPECT_EQ(opened, 1);
    // Ten more updates outlast the 4-frame opening: it stops on its last frame, is no longer the
    // current animation, and sends no second signal.
    for (int i = 0; i < 10; ++i) manager->update();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(flower(1)->currentAnimation(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::MovieClip>(flower(1)->skin()->getChildByName("anim"))->currentFrame(), 4);
    flower(1)->open();
    EXPECT_FALSE(flower(1)->growing()) << "an open flower does not grow again";
}

TEST_F(FlowerManagerTest, AtMostTwoAreOpenAndTheOlderClosesAtTheNextChange) {
    // Draws: kind, then for each change the pick among the closed flowers, then its kind.
    build({0.0, 0.0, 0.4, 0.0, 0.6});
    struct Step {
        const char* what;
        std::vector<std::string> open;
        std::vector<int> available;
    };
    manager->showFirstFlower();
    grow();
    const Step steps[] = {
        {"first", {"flower1"}, {1}},
        {"second", {"flower2", "flower1"}, {1, 2}},
        {"third", {"flower3", "flower2"}, {2, 3}},
    };
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            manager->changeFlower();
            grow();
        }
        // The open list runs from newest to oldest, while the available numbers are gathered in
        // patch order, so the two expectations differ in order.
        EXPECT_EQ(openNames(), steps[i].open) << steps[i].what;
        std::vector<int> available;
        for (int k = 1; k <= 7; ++k)
            if (flower(k)->available) available.push_back(k);
        EXPECT_EQ(available, steps[i].available) << steps[i].what;
    }
    EXPECT_EQ(flower(1)->skin()->currentLabel(), "close_a");
    EXPECT_EQ(flower(1)->currentFlowerRef, "") << "an animated close clears the kind";
}

TEST_F(FlowerManagerTest, ASnapCloseKeepsTheKindAndAnAnimatedCloseClearsIt) {
    build({0.9});
    manager->showFirstFlower();
    grow();
    // A snap close jumps to the last frame of the closing animation, and the kept kind "c" is
    // still readable afterwards.
    manager->removeFlower(flower(1), true);
    EXPECT_FALSE(flower(1)->available);
    EXPECT_EQ(flower(1)->currentFlowerRef, "c");
    EXPECT_EQ(flower(1)->skin()->currentLabel(), "close_c");
    EXPECT_EQ(flower(1)->currentAnimation()->currentFrame(), 4);
    EXPECT_TRUE(manager->openFlowers().empty());

    manager->showFirstFlower();
    grow();
    manager->removeFlower(flower(1), false);
    EXPECT_EQ(flower(1)->currentFlowerRef, "");
    EXPECT_EQ(flower(1)->skin()->currentLabel(), "close_c");
    EXPECT_EQ(flower(1)->currentAnimation()->currentFrame(), 1) << "the closing plays";
}

TEST_F(FlowerManagerTest, CloseDuringGrowthLeavesItClosedOnItsFirstBaseFrame) {
    build();
    manager->showFirstFlower();
    manager->update();
    flower(1)->close();
    EXPECT_FALSE(flower(1)->growing());
    EXPECT_EQ(flower(1)->baseClip()->currentFrame(), 1);
    // Enough updates to finish a growth, which shows that close() cancelled it rather than delayed
    // it.
    grow();
    EXPECT_FALSE(flower(1)->available);
    EXPECT_EQ(opened, 0);
}

TEST_F(FlowerManagerTest, AFlowerStillGrowingWhenPickedAgainIsListedOnce) {
    build({0.0});
    manager->showFirstFlower();
    // Flower 1 is not available while it grows, so it still counts as closed and the 0.0 pick
    // lands on it again. The list must not gain a duplicate.
    manager->changeFlower();
    EXPECT_EQ(openNames(), std::vector<std::string>{"flower1"});
    manager->changeFlower();
    EXPECT_EQ(openNames(), std::vector<std::string>{"flower1"});
}

TEST_F(FlowerManagerTest, ChangesRunEveryIntervalOnlyAfterTheFirstGrab) {
    build({0.0});
    manager->unpause();
    EXPECT_FALSE(manager->timerRunning()) << "unpause before the first grab starts nothing";
    random.manual().advance(20000);
    EXPECT_TRUE(manager->openFlowers().empty());

    // This call starts the interval but opens nothing itself; the first flower appears exactly
    // 5000 ms later.
    manager->showNextFlower();
    random.manual().advance(4999);
    EXPECT_TRUE(manager->openFlowers().empty());
    random.manual().advance(1);
    EXPECT_EQ(openNames(), std::vector<std::string>{"flower1"});
    // Flower 1 has to finish growing here, or the next 0.0 pick would choose it again and the list
    // would stay at one.
    grow();

    manager->pause();
    random.manual().advance(20000);
    EXPECT_EQ(manager->openFlowers().size(), 1u);
    manager->unpause();
    random.manual().advance(4999);
    EXPECT_EQ(manager->openFlowers().size(), 1u) << "a full interval again after unpause";
    random.manual().advance(1);
    EXPECT_EQ(manager->openFlowers().size(), 2u);

    // Destroying drops the signal and stops the timer, but leaves the two listed flowers in place.
    manager->destroy();
    EXPECT_EQ(manager->flowerOpenSignal, nullptr);
    random.manual().advance(20000);
    EXPECT_EQ(manager->openFlowers().size(), 2u);
}

TEST(FlowerManagerSetUp, FailsWithoutAFlowerOrABase) {
    // Building a manager draws random kinds, so a scripted context must be in place first.
    testutil::ScriptedRandomContext random{{0.5}};
    runtime::AssetLibrary library("patch.xml", patchXml());
    for (const char* part : {"flower4", "flowerBase7"}) {
        // A fresh patch for each round means exactly one part is missing when the constructor
        // throws.
        auto patch = library.newClip("Patch");
        patch->removeChild(patch->getChildByName(part).get());
        EXPECT_THROW(FlowerManager{patch}, std::invalid_argument) << part;
    }
    EXPECT_THROW(FlowerManager{nullptr}, std::invalid_argument);
}

}  // namespace
