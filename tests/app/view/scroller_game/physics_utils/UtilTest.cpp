/*
 * Pins down the angle, path, coordinate and easing helpers of Util with small cases worked out by
 * hand.
 */
#include "app/view/scroller_game/physics_utils/Util.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/Sprite.h"

namespace app {
namespace {

TEST(PhysicsUtil, FindBetterAngleTarget) {
    struct Case {
        double angle, target, expected;
    };
    // The result is the target plus or minus whole turns, whichever lies nearest the angle: from
    // 350, 370 is 20 away but 10 is 340 away. From 720 it takes two turns, and an exact half turn
    // leaves 180 as it is.
    const Case cases[] = {{350, 10, 370}, {10, 350, -10}, {0, 180, 180}, {-170, 170, -190}, {720, 10, 730}, {45, 90, 90}};
    for (const auto& c : cases) EXPECT_EQ(Util::findBetterAngleTarget(c.angle, c.target), c.expected) << c.angle << " " << c.target;
}

TEST(PhysicsUtil, GetDisplayObjectByPath) {
    auto root = std::make_shared<runtime::Sprite>();
    auto a = std::make_shared<runtime::Sprite>();
    auto b = std::make_shared<runtime::Sprite>();
    a->setName("a");
    b->setName("b");
    root->addChild(a);
    a->addChild(b);
    EXPECT_EQ(Util::getDisplayObjectByPath(b.get(), "/a/b"), b.get());
    EXPECT_EQ(Util::getDisplayObjectByPath(b.get(), "../b/./"), b.get());
    EXPECT_EQ(Util::getDisplayObjectByPath(a.get(), "./b"), b.get());
    EXPECT_EQ(Util::getDisplayObjectByPath(b.get(), "../.."), root.get());
    EXPECT_EQ(Util::getDisplayObjectByPath(a.get(), "c"), nullptr);
}

TEST(PhysicsUtil, LocalizeMatrixAndPointAcrossTheTree) {
    auto world = std::make_shared<runtime::Sprite>();
    auto holder = std::make_shared<runtime::Sprite>();
    auto clip = std::make_shared<runtime::Sprite>();
    world->setX(-40);
    holder->setX(100);
    holder->setRotation(90);
    clip->setY(10);
    world->addChild(holder);
    holder->addChild(clip);
    // The holder's quarter turn takes the clip's (0, 10) to (-10, 0), and its x of 100 makes that
    // (90, 0). The world's own -40 plays no part, as the result is in world's coordinates.
    runtime::Matrix m = Util::localizeMatrix(*world, *clip);
    EXPECT_NEAR(m.tx, 90, 1e-9);
    EXPECT_NEAR(m.ty, 0, 1e-9);
    EXPECT_NEAR(m.b, 1, 1e-9);
    runtime::Point p = Util::localizePoint(*world, *clip, {5, 0});
    EXPECT_NEAR(p.x, 90, 1e-9);
    EXPECT_NEAR(p.y, 5, 1e-9);
    EXPECT_EQ(Util::findAncestorOfClass<runtime::Sprite>(clip.get()), holder.get());
    EXPECT_EQ(Util::findAncestorOfClass<runtime::Sprite>(clip.get(), true), clip.get());
}

TEST(PhysicsUtil, Eases) {
    // The third argument is the change, not the end value: halfway through, 10 + 20 / 2 = 20.
    EXPECT_EQ(Util::linearEase(5, 10, 20, 10), 20);
    EXPECT_NEAR(Util::sinEaseInOut(5, 10, 20, 10), 20, 1e-9);
    EXPECT_NEAR(Util::incrementAngleToTarget(350, 10, 5), 355, 1e-9);
    // A step of 50 is longer than the 20 left to go, so it stops at 370.
    EXPECT_NEAR(Util::incrementAngleToTarget(350, 10, 50), 370, 1e-9);
}

}  // namespace
}  // namespace app
