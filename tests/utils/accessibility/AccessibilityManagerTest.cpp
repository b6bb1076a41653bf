/*
 * Checks how tab indices are handed out to display objects, how names and descriptions reach them,
 * and what is logged when one gains focus. The manager is used through static calls, so the
 * indices it has given out are shared by the tests, and the fixture clears them around each one.
 */
#include "utils/accessibility/AccessibilityManager.h"

#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "utils/accessibility/AccessibilityRanking.h"
#include "utils/log/LogCapture.h"

namespace {

using utils::AccessibilityManager;

std::shared_ptr<runtime::Sprite> at(double x, double y) {
    auto s = std::make_shared<runtime::Sprite>();
    s->setX(x);
    s->setY(y);
    return s;
}

// Resetting on both sides keeps indices left by earlier code out of the test, and its own out of
// later ones.
class AccessibilityManagerTest : public ::testing::Test {
protected:
    AccessibilityManagerTest() { AccessibilityManager::reset(); }
    ~AccessibilityManagerTest() override { AccessibilityManager::reset(); }
};

TEST_F(AccessibilityManagerTest, IndicesAreTheLowestFreeAtOrAboveTheStart) {
    struct Step {
        int start;
        int expected;
    };
    // The search climbs from the start past taken indices: the second -1 finds -1, 0, 1 and 2 in
    // use and gets 3.
    const Step steps[] = {
        {0, 0}, {0, 1}, {1, 2}, {static_cast<int>(utils::AccessibilityRanking::UI), 100000},
        {-1, -1}, {-1, 3}, {50000, 50000}, {50000, 50001},
    };
    std::vector<std::shared_ptr<runtime::Sprite>> kept;
    for (const Step& s : steps) {
        kept.push_back(at(0, 0));
        AccessibilityManager::addAccessibilityProperties(kept.back(), "n", "d", s.start);
        EXPECT_EQ(kept.back()->tabIndex(), s.expected) << "from " << s.start;
    }
    EXPECT_EQ(AccessibilityManager::getNextHighestTabIndex(), 4);
    EXPECT_EQ(AccessibilityManager::getNextHighestTabIndex(50000), 50002);
}

TEST_F(AccessibilityManagerTest, IndicesStayTakenAfterTheirObjectsGo) {
    for (int i = 0; i < 2; ++i) {
        // The feeder is destroyed at the end of each pass, yet 50000 stays reserved, so the second
        // one gets 50001.
        auto feeder = at(0, 0);
        AccessibilityManager::addAccessibilityProperties(feeder, "Bix", "", 50000);
        EXPECT_EQ(feeder->tabIndex(), 50000 + i);
    }
    EXPECT_TRUE(AccessibilityManager::tabAccess().at(50000).expired());
}

TEST_F(AccessibilityManagerTest, GivesTheTextsAndLogsWhenTabbedTo) {
    auto stage = std::make_shared<runtime::Stage>(720, 440);
    auto button = at(0, 0);
    auto plain = at(0, 0);
    stage->addChild(button);
    stage->addChild(plain);
    AccessibilityManager::addAccessibilityProperties(button, "Play", "starts the game", 7);
    // Adding the same object again does not reuse its index: 7 is taken, by the object itself, so
    // it moves to 8.
    AccessibilityManager::addAccessibilityProperties(button, "Play", "starts the game", 7);
    EXPECT_EQ(button->accessibilityProperties().name, "Play");
    EXPECT_EQ(button->accessibilityProperties().description, "starts the game");
    EXPECT_EQ(button->tabIndex(), 8);

    utils::LogCapture log;
    utils::Debug::setTimeStamp(false);
    stage->setFocus(button);
    stage->setFocus(plain);
    // One line in all: the double registration does not log twice, and the plain sprite logs
    // nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("TABBED TO :: Play 8"), std::string::npos) << log.lines()[0];
}

TEST_F(AccessibilityManagerTest, AssignTabbingByPositionOrdersByScore) {
    // Neither coordinate decides alone: by y the order would be b, a, c and by x it would be c, b,
    // a, but the expected order is b, c, a.
    auto a = at(50, 1), b = at(10, 0), c = at(0, 5);
    AccessibilityManager::assignTabbingByPosition({a, b, c}, 200);
    EXPECT_EQ(a->tabIndex(), 202);
    EXPECT_EQ(b->tabIndex(), 200);
    EXPECT_EQ(c->tabIndex(), 201);

    auto d = at(50, 1), e = at(10, 0);
    AccessibilityManager::assignTabbingByPosition({d, e}, 300, 100);
    EXPECT_EQ(d->tabIndex(), 301);
    EXPECT_EQ(e->tabIndex(), 300);
}

}  // namespace
