/*
 * Follows a fruit from hanging in its tree, through a knock by Bix and the fall, to being caught
 * by Nuna or missed. Contacts are handed to the pickup directly, so the characters need not
 * overlap it. The order matters: a frame must pass after the knock before the body is dynamic, and
 * another after the catch or miss before the result is announced.
 */
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"

#include <gtest/gtest.h>

#include "FlyingSquirrelFixture.h"

namespace app {
namespace {

// Records what the pickup announces: a name for a contact that counted, and its caught flag when
// it resolves.
struct FlyingSquirrelCollectableTest : testing::Test, FlyingSquirrelFixture {
    FlyingSquirrelCollectableTest() {
        enterStage();
        apple = pickup();
        apple->contactSignal->add([this](std::string name, std::shared_ptr<ContainerClip>) { announced.push_back(name); });
        apple->awaitingDesructionSignal->add([this](std::shared_ptr<FlyingSquirrelCollectable> p) {
            resolved.push_back(p->caught);
        });
    }
    void touch(const BodyShape& who) { apple->handleSensorContact(contact(who, *apple)); }
    void knock() {
        touch(bix());
        frame();  // the type change waits for the end of a step
    }

    std::shared_ptr<FlyingSquirrelCollectable> apple;
    std::vector<std::string> announced;
    std::vector<bool> resolved;
};

TEST_F(FlyingSquirrelCollectableTest, BixKnocksItLooseAndNunaCatchesItAFrameBeforeItResolves) {
    auto fruit = holder("apple").getChildByName("collectableClip");
    knock();
    EXPECT_EQ(apple->state(), FlyingSquirrelCollectable::STATE_DYNAMIC);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(fruit->parent(), level.get()) << "the fruit falls in the level";
    EXPECT_EQ(apple->physicsBody.type(), runtime::BodyType::Dynamic);
    const double y = fruit->y();
    frame();
    EXPECT_GT(fruit->y(), y) << "pushed down";
    touch(nuna());
    EXPECT_EQ(apple->state(), FlyingSquirrelCollectable::STATE_AWAITING_DESTROY);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_FALSE(fruit->visible());
    EXPECT_FALSE(apple->physicsBody.valid()) << "out of the space";
    EXPECT_TRUE(resolved.empty()) << "not in the frame of the catch";
    frame();
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_TRUE(resolved[0]) << "caught";
    frame();
    EXPECT_EQ(resolved.size(), 1u);
}

TEST_F(FlyingSquirrelCollectableTest, ItIsMissedOnlyBelowTheLineOfFiveHundred) {
    knock();
    struct Case {
        double y;
        int state;
    };
    for (const Case& c : {Case{500, FlyingSquirrelCollectable::STATE_DYNAMIC},
                          Case{500.5, FlyingSquirrelCollectable::STATE_AWAITING_DESTROY}}) {
        apple->physicsBody.setTransform({300, c.y}, 0);
        // Without this, speed gathered in the fall could carry the fruit past the line on its own.
        // The line itself still counts as falling: 500 stays dynamic, 500.5 ends it.
        apple->physicsBody.setLinearVelocity({});
        frame();
        EXPECT_EQ(apple->state(), c.state) << c.y;
    }
    EXPECT_FALSE(apple->caught);
    EXPECT_TRUE(resolved.empty());
    frame();
    // One entry, false: resolved once, and as a miss.
    EXPECT_EQ(resolved, std::vector<bool>{false});
    EXPECT_EQ(announced.size(), 1u) << "a miss announces nothing more";
}

TEST_F(FlyingSquirrelCollectableTest, TheSameBodyTouchingTwiceGetsOneReaction) {
    knock();
    touch(bix());  // the type change begins the contact again
    EXPECT_EQ(announced.size(), 1u);
    touch(nuna());
    touch(nuna());
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(FlyingSquirrelCollectableTest, NunaTouchingAFruitStillInItsTreeChangesNothing) {
    // Her early touch does not use up her one reaction, so the same body can still catch the fruit
    // after the knock.
    touch(nuna());
    EXPECT_EQ(apple->state(), FlyingSquirrelCollectable::STATE_STATIC);
    EXPECT_TRUE(announced.empty());
    knock();
    touch(nuna());
    EXPECT_EQ(announced.size(), 2u) << "and she catches it once it falls";
}

TEST_F(FlyingSquirrelCollectableTest, AFallingFruitIsNotPushedWhileTheGameIsPaused) {
    knock();
    frame();
    level->paused = true;
    const auto v = apple->physicsBody.linearVelocity();
    for (int i = 0; i < 10; ++i) frame();
    // Compared exactly, since ten paused frames must not change the velocity at all.
    EXPECT_EQ(apple->physicsBody.linearVelocity().y, v.y) << "no pushes piled up for the resume";
    level->paused = false;
    frame();
    EXPECT_GT(apple->physicsBody.linearVelocity().y, v.y);
}

TEST_F(FlyingSquirrelCollectableTest, AHolderWithoutItsFruitStopsTheKnockWithAnError) {
    // The knock moves this fruit clip into the level, so without it there is nothing to let fall.
    holder("apple").removeChild(holder("apple").getChildByName("collectableClip").get());
    EXPECT_THROW(touch(bix()), std::runtime_error);
}

}  // namespace
}  // namespace app
