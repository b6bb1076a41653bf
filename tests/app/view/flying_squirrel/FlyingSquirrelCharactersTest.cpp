/*
 * Tests how the two characters pick their animation state and how Bix's velocity answers boosts,
 * bushes and drags. A boost or bush changes his velocity in the next fixed step, so those tests
 * report the hit first and call step() afterwards; a drag acts at once. step() runs Bix's handler
 * by itself, without the stage's frame. Mass enters the sums because an impulse changes velocity
 * by impulse / mass.
 */
#include <gtest/gtest.h>

#include "FlyingSquirrelFixture.h"
#include "app/view/flying_squirrel/FlyingSquirrelCharacterStates.h"

namespace app {
namespace {

using States = FlyingSquirrelCharacterStates;

// A character whose speed a test sets, with its protected steps in view.
class BandCharacter : public FlyingSquirrelCharacter {
public:
    double v = 0;
    double speed() const override { return v; }
    using FlyingSquirrelCharacter::checkAnimState;
    using FlyingSquirrelCharacter::setState;
};

// Opens the ray callback and the state setter to the tests, so a ray hit can be reported without a
// ray being cast.
class RayBix : public FlyingCharacter {
public:
    using FlyingCharacter::onRaycast;
    using FlyingCharacter::setState;
};

TEST(FlyingSquirrelCharacter, SpeedBandsChooseTheState) {
    struct Case {
        double speed;
        const char* from;
        const char* expected;
    };
    // The sign does not count: -250 lands in the same band as 8. From 5 to just under 8 the
    // current state is kept, so 5 stays SLOW from SLOW and 6 stays HYPERSPACE; the gap keeps a
    // speed that wavers there from flipping the animation. The limits 3 and 8 already belong to
    // the faster state.
    const Case cases[] = {
        {0, States::FAST, States::IDLE},         {-0.05, States::FAST, States::IDLE},
        {-0.5, States::IDLE, States::SLOW},      {1, States::IDLE, States::SLOW},
        {2.9, States::IDLE, States::SLOW},       {3, States::IDLE, States::FAST},
        {4.99, States::IDLE, States::FAST},      {5, States::SLOW, States::SLOW},
        {7.99, States::IDLE, States::IDLE},      {6, States::HYPERSPACE, States::HYPERSPACE},
        {8, States::IDLE, States::HYPERSPACE},   {-250, States::IDLE, States::HYPERSPACE},
    };
    for (const Case& c : cases) {
        BandCharacter character;
        character.setState(c.from);
        character.v = c.speed;
        character.checkAnimState();
        EXPECT_EQ(character.state(), c.expected) << "speed " << c.speed << " from " << c.from;
    }
}

struct FlyingSquirrelCharactersTest : testing::Test, FlyingSquirrelFixture {
    FlyingSquirrelCharactersTest() {
        // The base fixture has already built a level with a plain FlyingCharacter, and a new
        // binding cannot change the class of an existing object. The level is therefore built
        // again before it enters the stage; otherwise the cast in ray() would throw.
        library.bindClass<RayBix>("FxBix");
        level = std::dynamic_pointer_cast<FixtureWorld>(library.newClip("FxLevel"));
        enterStage();
    }
    RayBix& ray() { return dynamic_cast<RayBix&>(bix()); }
    runtime::PhysicsBody& body() { return bix().physicsBody; }
    // One fixed step of Bix alone, from rest unless told.
    void step() { bix().fixedUpdate(frameEvent); }
    runtime::Event frameEvent{runtime::Event::ENTER_FRAME};
};

TEST_F(FlyingSquirrelCharactersTest, BixIsALivelyCircleAndNunaAStillBoxTaggedApart) {
    EXPECT_EQ(BodyUserData::tagOf(body()), "player");
    EXPECT_DOUBLE_EQ(bix().restitution(), 0.99);
    EXPECT_DOUBLE_EQ(bix().friction(), 0.001);
    EXPECT_DOUBLE_EQ(bix().materials.at(0).radius(), 10);
    EXPECT_EQ(BodyUserData::tagOf(nuna().physicsBody), "runningplayer");
    EXPECT_EQ(nuna().physicsBody.callbackType(), level->CB_PLAYER) << "her contacts route as Bix's";
    EXPECT_DOUBLE_EQ(nuna().restitution(), 0);
    EXPECT_EQ(nuna().materials.at(0).radius(), 0) << "a box";
    EXPECT_EQ(bix().boostClip()->currentFrame(), bix().boostClip()->totalFrames()) << "boost clip at rest";
}

TEST_F(FlyingSquirrelCharactersTest, PreCollisionOnlyForObstaclesAheadWhileMovingForward) {
    struct Case {
        const char* what;
        const BodyShape* body;
        double vx;
        bool braces;
    };
    auto& apple = *pickup();
    auto& boost = dynamic_cast<BodyShape&>(*holder("boostHolder").getChildByName("boost"));
    auto& end = dynamic_cast<BodyShape&>(*holder("endHolder").getChildByName("end"));
    auto& bush = dynamic_cast<BodyShape&>(*holder("bushHolder").getChildByName("bush"));
    auto& rock = dynamic_cast<BodyShape&>(*holder("rockHolder").getChildByName("rock"));
    const Case cases[] = {
        {"a pickup", &apple, 100, false}, {"a boost", &boost, 100, false}, {"the finish", &end, 100, false},
        {"a bush", &bush, 100, true},     {"a rock", &rock, 100, true},     {"Nuna", &nuna(), 100, true},
        {"a rock, standing", &rock, 0, false}, {"a rock, drifting back", &rock, -5, false},
    };
    for (const Case& c : cases) {
        // Set again for each case, since a braced case would leave PRE_COLLISION behind for the
        // next one.
        ray().setState(States::FAST);
        body().setLinearVelocity({c.vx, 0});
        ray().onRaycast(c.body->physicsBody);
        EXPECT_EQ(bix().state() == States::PRE_COLLISION, c.braces) << c.what;
    }
}

TEST_F(FlyingSquirrelCharactersTest, TheRayLooksAheadForObstaclesOnEveryStep) {
    body().setTransform({720, 100}, 0);  // the rock is 80 ahead
    body().setLinearVelocity({100, 0});
    step();
    EXPECT_EQ(bix().state(), States::PRE_COLLISION);
    body().setTransform({720, 150}, 0);  // clear of it
    step();
    EXPECT_EQ(bix().state(), States::HYPERSPACE);
}

TEST_F(FlyingSquirrelCharactersTest, ABoostThrowsHimForwardOnceEvenWithABushOnTheNextStep) {
    const double m = body().mass();
    bix().onBoostHit("boost");
    step();
    // Momentum after one step from rest: 650 from the boost plus the 32 of the step's own push.
    EXPECT_NEAR(body().linearVelocity().x * m, 650 + 32, 1e-3);
    EXPECT_EQ(bix().boostClip()->currentFrame(), 2) << "from its first frame, one frame a step";
    const double before = body().linearVelocity().x;
    bix().onObstacleHit("bush");
    step();
    // The slowdown comes before the step's push. With the push first, it too would be cut to 0.6
    // of its size.
    EXPECT_NEAR(body().linearVelocity().x, before * 0.6 + 32 / m, 1e-3) << "no second 650";
    EXPECT_EQ(bix().boostClip()->currentFrame(), 3);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(bix().boostClip()->currentFrame(), bix().boostClip()->totalFrames()) << "played once";
}

TEST_F(FlyingSquirrelCharactersTest, ADragPushesOnceAndNotAgainOnEachStep) {
    // The two moves lie 10 points apart and together give a momentum of 100 at once, before a step
    // runs.
    bix().onTouchMoved(200);
    bix().onTouchMoved(210);
    const double vy = body().linearVelocity().y;
    EXPECT_NEAR(vy * body().mass(), 100, 1e-3);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_NEAR(body().linearVelocity().y, vy, 1e-3);
}

TEST_F(FlyingSquirrelCharactersTest, TwoBushContactsBeforeAStepSlowHimOnce) {
    const double m = body().mass();
    body().setLinearVelocity({200, 10});
    bix().onObstacleHit("bush");
    bix().onObstacleHit("bush");
    step();
    // 200 * 0.6 = 120 and 10 * 0.6 = 6; a slowdown for each contact would leave 72 and 3.6.
    EXPECT_NEAR(body().linearVelocity().x, 120 + 32 / m, 1e-3);
    EXPECT_NEAR(body().linearVelocity().y, 6, 1e-3);
    step();
    EXPECT_NEAR(body().linearVelocity().x, 120 + 64 / m, 1e-3) << "the next step is not slowed";
}

TEST_F(FlyingSquirrelCharactersTest, TheLevelEndingDuringAnObstacleLeavesBixOnHisBands) {
    bix().enableUpdate();
    nuna().enableUpdate();
    bix().onObstacleHit("rock");
    EXPECT_EQ(bix().state(), States::OBSTACLE);
    bix().onGameComplete();
    nuna().onGameComplete();
    EXPECT_EQ(bix().state(), States::OBSTACLE) << "the obstacle animation cannot be cut";
    EXPECT_EQ(nuna().state(), States::COMPLETE);
    // Stopped, so that the state chosen in the step below depends on the push given in that step.
    body().setLinearVelocity({0, 0});
    for (int i = 0; i < 3; ++i) bix().update();  // the 3 frames of "obstacle"
    step();
    EXPECT_EQ(bix().state(), States::HYPERSPACE) << "back on his bands (his push alone), without \"complete\"";
    nuna().fixedUpdate(frameEvent);
    EXPECT_EQ(nuna().state(), States::COMPLETE) << "for good";
}

TEST_F(FlyingSquirrelCharactersTest, NunasPantingIsHeardOnceAsHers) {
    int heard = 0;
    int atLevel = 0;
    nuna().addEventListener(RunningCharacter::PANTING, [&](runtime::Event&) { ++heard; });
    level->addEventListener(RunningCharacter::PANTING, [&](runtime::Event&) { ++atLevel; });
    nuna().enableUpdate();
    // This step gives her a position to compare with; the next one then sees the 50 points from x
    // 100 to 150 as her speed.
    nuna().fixedUpdate(frameEvent);
    nuna().physicsBody.setTransform({150, 300}, 0);
    nuna().fixedUpdate(frameEvent);
    ASSERT_EQ(nuna().state(), States::HYPERSPACE) << "50 points in a frame";
    // Four updates take the 4-frame clip past its frame 2 once. The skin's event bubbles, so it
    // would reach the level's listener if she let it through.
    for (int i = 0; i < 4; ++i) nuna().update();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(atLevel, 0) << "the clip's own event goes no further than her";
}

}  // namespace
}  // namespace app
