/*
 * Joints, collision filters and body rules are tried in small worlds stepped by hand, with gravity
 * of 500 pointing down the positive y axis. Bodies, shapes and joints are handles into their
 * space: they can be copied freely, and they turn invalid when the thing they name is removed or
 * its space is cleared or destroyed. Calls on such a joint do nothing or give an empty answer.
 * Results of the simulation are compared with a tolerance, since a solver only approaches the
 * exact value.
 */
#include "runtime/physics/PhysicsSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace runtime {
namespace {

constexpr double kStep = 0.05;

// Gives a body without any shape; callers add shapes themselves where mass or contact matters.
PhysicsBody bodyAt(PhysicsSpace& space, BodyType type, Point at, double angle = 0) {
    BodyDefinition d;
    d.type = type;
    d.position = at;
    d.angle = angle;
    return space.createBody(d);
}

// A fixed top and a small weight hanging under it by a distance joint.
struct Hanging {
    // The space has to come first, because the bodies below are created from it as the members are
    // set up in order.
    PhysicsSpace space{{0, 500}};
    // Kinematic, so neither gravity nor the pull of the weight moves it.
    PhysicsBody top = bodyAt(space, BodyType::Kinematic, {0, 0});
    PhysicsBody weight = bodyAt(space, BodyType::Dynamic, {0, 3});
    PhysicsJoint joint;

    explicit Hanging(const DistanceLengths& lengths) {
        top.addBox(10, 10);
        weight.addCircle({0, 0}, 1);
        joint = space.createDistanceJoint(top, weight, lengths);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) space.step(kStep);
    }
};

// Turns the local point by the body's angle and then adds its position. With a body at (130, 100)
// turned by a quarter, the local (-30, 0) lands at (130, 70).
Point worldPoint(const PhysicsBody& body, const Point& local) {
    double c = std::cos(body.angle()), s = std::sin(body.angle());
    Point at = body.position();
    return {at.x + local.x * c - local.y * s, at.y + local.x * s + local.y * c};
}

TEST(PhysicsJoint, RigidLengthRewrittenEveryStepHoldsWithinHalfAPoint) {
    Hanging scene(DistanceLengths::rigid(3));
    // Up from 3 to 55 and back: each new minimum lies above the old maximum
    // on the way up, and each new maximum below the old minimum on the way down.
    std::vector<double> lengths;
    // Steps of 5.2 points: 3, 8.2 and so on up to 55.
    for (int i = 0; i <= 10; ++i) lengths.push_back(3 + 52 * i / 10.0);
    for (int i = 9; i >= 0; --i) lengths.push_back(3 + 52 * i / 10.0);
    for (double length : lengths) {
        scene.joint.setLengths(DistanceLengths::rigid(length));
        // Shows that both limits arrived together; holding one back against the old value of the
        // other would leave them apart.
        EXPECT_EQ(scene.joint.lengths().min, scene.joint.lengths().max) << length;
        EXPECT_NEAR(scene.joint.lengths().min, length, 1e-4) << length;
        scene.steps(3);
        EXPECT_NEAR(scene.joint.currentLength(), length, 0.5) << length;
    }
}

// Six light links 3 apart under a fixed top, with a heavier weight pinned
// to the last: rewriting the rods every step must not make them sag.
TEST(PhysicsJoint, AChainRewrittenEveryStepKeepsItsLength) {
    PhysicsSpace space({0, 500});
    auto top = bodyAt(space, BodyType::Kinematic, {0, 0});
    top.addBox(10, 5);
    // The top goes in first, so that back() gives the body above the next link, for the first link
    // too.
    std::vector<PhysicsBody> chain{top};
    std::vector<PhysicsJoint> rods;
    for (int i = 1; i <= 6; ++i) {
        auto link = bodyAt(space, BodyType::Dynamic, {0, 3.0 * i});
        // The links touch end to end, and sharing a group that does not collide with itself keeps
        // them from pushing each other apart.
        link.addBox(1, 3).setFilter(CollisionFilter::apartFromOwnGroup(1));
        rods.push_back(space.createDistanceJoint(chain.back(), link, DistanceLengths::rigid(3)));
        chain.push_back(link);
    }
    auto weight = bodyAt(space, BodyType::Dynamic, {0, 24});
    weight.addBox(8, 8).setFilter(CollisionFilter::apartFromOwnGroup(1));
    weight.setMass(0.01);
    // Both anchors name the same spot at the start: the last link is at 18, so 18 + 3 = 21, and
    // the weight at 24, so 24 - 3 = 21.
    space.createPivotJoint(chain.back(), weight, {0, 3}, {0, -3});
    double worst = 0;
    for (int i = 0; i < 100; ++i) {
        // The length does not change, yet writing it must not throw away the force the solver has
        // built up, or the chain would give a little on each step.
        for (auto& rod : rods) rod.setLengths(DistanceLengths::rigid(3));
        space.step(0.04);
        // The first 20 steps are left for the chain to settle under its load.
        if (i >= 20)
            for (auto& rod : rods) worst = std::max(worst, std::abs(rod.currentLength() - 3));
    }
    EXPECT_LT(worst, 0.5) << "without the impulse kept: 1.5";
}

TEST(PhysicsJoint, SlackJointLetsTheWeightFallToItsMaximum) {
    // The values are the length, the minimum and the maximum.
    Hanging scene({30, 10, 40});
    scene.steps(40);
    // The weight comes to rest at the maximum of 40 and not at the length of 30, so between its
    // limits the joint does not pull.
    EXPECT_NEAR(scene.joint.currentLength(), 40, 0.5);
    // Lowering the maximum below the present distance has to draw the weight back up.
    scene.joint.setLengths({30, 10, 20});
    scene.steps(10);
    EXPECT_NEAR(scene.joint.currentLength(), 20, 0.5);
}

TEST(PhysicsJoint, PivotKeepsTheTwoLocalAnchorsTogether) {
    PhysicsSpace space({0, 500});
    PhysicsBody post = bodyAt(space, BodyType::Static, {100, 100});
    PhysicsBody bar = bodyAt(space, BodyType::Dynamic, {130, 100});
    bar.addBox(40, 6);
    // The bar's centre is 30 to the right of the post, so this anchor starts right on it, 10
    // points outside the bar's own box.
    const Point postAnchor{0, 0}, barAnchor{-30, 0};
    PhysicsJoint pivot = space.createPivotJoint(post, bar, postAnchor, barAnchor);
    ASSERT_TRUE(pivot.valid());
    EXPECT_EQ(pivot.kind(), PhysicsJoint::Kind::Pivot);
    EXPECT_EQ(pivot.first(), post);
    EXPECT_EQ(pivot.second(), bar);
    for (int i = 0; i < 40; ++i) {
        space.step(kStep);
        Point a = worldPoint(post, postAnchor), b = worldPoint(bar, barAnchor);
        // Checked on each step, because the anchors could part during the swing and meet again by
        // the end.
        ASSERT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.5) << i;
    }
    EXPECT_GT(std::abs(bar.angle()), 0.5);  // it swung down about the pin
}

TEST(PhysicsJoint, RemovingAJointOrOneOfItsBodiesFreesTheOther) {
    {
        Hanging scene(DistanceLengths::rigid(10));
        scene.steps(5);
        scene.joint.remove();
        EXPECT_FALSE(scene.joint.valid());
        EXPECT_EQ(scene.space.jointCount(), 0u);
        EXPECT_EQ(scene.space.bodyCount(), 2u);
        scene.steps(10);
        // Half a second of free fall covers about 62 points, far more than the joint's 10 would
        // allow.
        EXPECT_GT(scene.weight.position().y, 40);  // fell free
        scene.joint.setLengths(DistanceLengths::rigid(5));  // harmless on a gone joint
        scene.joint.remove();
    }
    {
        Hanging scene(DistanceLengths::rigid(10));
        scene.top.remove();
        // Taking away one body takes its joint too, though the test never touched the joint.
        EXPECT_FALSE(scene.joint.valid());
        EXPECT_EQ(scene.space.jointCount(), 0u);
        EXPECT_EQ(scene.joint.lengths(), DistanceLengths{});
        scene.steps(2);
    }
}

TEST(PhysicsJoint, JointRemovedAndMadeInsideABeginShowAfterTheStep) {
    Hanging scene(DistanceLengths::rigid(10));
    PhysicsBody ground = bodyAt(scene.space, BodyType::Static, {0, 100});
    ground.addBox(200, 10);
    CallbackType weightType = scene.space.newCallbackType(), groundType = scene.space.newCallbackType();
    scene.weight.setCallbackType(weightType);
    ground.setCallbackType(groundType);
    // This body overlaps the ground, whose top is at 95, from the beginning, so its contact begins
    // without any fall. The hanging weight cannot get there on its rod of 10.
    PhysicsBody extra = bodyAt(scene.space, BodyType::Dynamic, {0, 95});
    extra.addCircle({0, 0}, 2);
    extra.setCallbackType(weightType);
    PhysicsJoint made;
    // Runs while the step is still in progress, so the space has to hold back both changes until
    // the step is done.
    scene.space.addBeginListener(weightType, groundType, ContactKind::Collision, [&](const PhysicsContact&) {
        scene.joint.remove();
        made = scene.space.createDistanceJoint(ground, extra, DistanceLengths::rigid(5));
    });
    scene.steps(5);
    EXPECT_FALSE(scene.joint.valid());
    ASSERT_TRUE(made.valid());
    // One joint gone and one made leaves one.
    EXPECT_EQ(scene.space.jointCount(), 1u);
    EXPECT_NEAR(made.lengths().length, 5, 1e-4);
}

TEST(PhysicsJoint, ClearingTheSpaceTakesItsJointsAndNoJointJoinsABodyToItselfOrAnotherSpace) {
    Hanging scene(DistanceLengths::rigid(10));
    PhysicsSpace other;
    PhysicsBody stranger = other.createBody();
    // A refused joint comes back as an invalid handle and is not counted.
    EXPECT_FALSE(scene.space.createDistanceJoint(scene.top, scene.top, DistanceLengths::rigid(1)).valid());
    EXPECT_FALSE(scene.space.createPivotJoint(scene.top, stranger, {}, {}).valid());
    EXPECT_EQ(scene.space.jointCount(), 1u);

    scene.space.clear();
    EXPECT_EQ(scene.space.bodyCount(), 0u);
    EXPECT_EQ(scene.space.jointCount(), 0u);
    EXPECT_FALSE(scene.joint.valid());
    // A handle to a joint that is gone still answers, with an invalid body and a length of 0.
    EXPECT_FALSE(scene.joint.first().valid());
    EXPECT_EQ(scene.joint.currentLength(), 0);
    scene.joint.setLengths(DistanceLengths::rigid(4));
    scene.joint.remove();
    scene.steps(1);
}

TEST(PhysicsJoint, JointsOfADestroyedSpaceAreGone) {
    PhysicsJoint joint;
    {
        Hanging scene(DistanceLengths::rigid(10));
        // The copy outlives the space, which ends with this block; the handle has to find that out
        // without reaching into it.
        joint = scene.joint;
    }
    EXPECT_FALSE(joint.valid());
    joint.setLengths(DistanceLengths::rigid(4));
    joint.remove();
}

TEST(PhysicsFilter, GroupsDecideWhichShapesCollide) {
    using F = CollisionFilter;
    // One pair of filters and whether the falling box should be held. The last two rows differ
    // just in the resting filter: the default one is refused by the group, the one in another
    // group is accepted.
    struct Case {
        F falling, resting;
        bool collide;
    } cases[] = {
        {{}, {}, true},
        {F::apartFromOwnGroup(1), F::apartFromOwnGroup(1), false},
        {F::apartFromOwnGroup(1), {}, false},  // either side may refuse
        {F::apartFromOwnGroup(1), {F::bit(2), 0xFFFF}, true},
    };
    for (const auto& c : cases) {
        PhysicsSpace space({0, 500});
        PhysicsBody floor = bodyAt(space, BodyType::Static, {0, 50});
        floor.addBox(100, 10).setFilter(c.resting);
        PhysicsBody box = bodyAt(space, BodyType::Dynamic, {0, 0});
        PhysicsShape shape = box.addBox(10, 10);
        shape.setFilter(c.falling);
        EXPECT_EQ(shape.filter(), c.falling);
        for (int i = 0; i < 40; ++i) space.step(kStep);
        // A held box rests at 40, its 5 above the floor's top at 45. In two seconds of free fall
        // it would drop about 1000, so 50 separates the cases clearly.
        EXPECT_EQ(box.position().y < 50, c.collide) << box.position().y;
    }
}

TEST(PhysicsBody, TurnedBoxAndTheSpacesRuleForItsMass) {
    PhysicsSpace space;
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {});
    PhysicsShape box = body.addBox(40, 20, {10, 0}, std::numbers::pi / 2);
    std::vector<Point> corners = box.vertices();
    ASSERT_EQ(corners.size(), 4u);
    // Only the extremes are compared, so the order of the corners does not matter.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 0, 1e-6);  // 20 wide and 40 tall once turned, about (10, 0)
    EXPECT_NEAR(maxX, 20, 1e-6);
    EXPECT_NEAR(minY, -20, 1e-6);
    EXPECT_NEAR(maxY, 20, 1e-6);
    EXPECT_NEAR(body.mass(), space.boxMass(40, 20), 1e-5);
    // 40 x 20 x 2 gives 1600, so the rule works out at 0.001 for each square point and unit of
    // density.
    EXPECT_NEAR(space.boxMass(40, 20, 2), 1.6, 1e-9);
}

TEST(PhysicsBody, MassSetByHandOutlivesNewShapesAndTypes) {
    PhysicsSpace space;
    PhysicsBody body = bodyAt(space, BodyType::Kinematic, {});
    body.addBox(40, 40);
    EXPECT_EQ(body.mass(), 0);  // Box2D's kinematic bodies have none
    // The value is kept although the body reports none yet, and comes into force once the type
    // changes.
    body.setMass(0.32);
    EXPECT_EQ(body.mass(), 0);
    body.setType(BodyType::Dynamic);
    EXPECT_NEAR(body.mass(), 0.32, 1e-6);
    body.addCircle({0, 0}, 30);
    EXPECT_NEAR(body.mass(), 0.32, 1e-6);
    body.shapes().front().setDensity(3);
    EXPECT_NEAR(body.mass(), 0.32, 1e-6);
    // An impulse divided by the mass is the change in speed: 3.2 / 0.32 = 10, so the set mass is
    // the one the simulation uses.
    body.applyImpulse({0.32 * 10, 0});
    EXPECT_NEAR(body.linearVelocity().x, 10, 1e-4);
    // Zero hands the mass back to the shapes. The box now counts with its density of 3, changed
    // while the set mass hid it, and the circle adds its area of 900 pi.
    body.setMass(0);
    EXPECT_NEAR(body.mass(), space.boxMass(40, 40, 3) + std::numbers::pi * 900 * kDefaultMassPerSquarePoint, 1e-3);
}

TEST(PhysicsBody, KinematicBodyMovesByVelocityUpToTheCapOrByTransform) {
    PhysicsSpace space({0, 500});
    PhysicsBody lift = bodyAt(space, BodyType::Kinematic, {0, 0});
    lift.addBox(20, 20);
    lift.setLinearVelocity({400, 0});
    space.step(kStep);
    // 400 points a second for 0.05 s is 20.
    EXPECT_NEAR(lift.position().x, 20, 1e-3);
    EXPECT_NEAR(lift.position().y, 0, 1e-9);  // no gravity on kinematic bodies
    lift.setLinearVelocity({3000, 0});
    space.step(kStep);
    // The speed asks for 150 points in one step, but the space's limit cuts it short.
    EXPECT_NEAR(lift.position().x, 20 + kMaxMovePerStep, 1e-2);
    // Placing the body directly is not bound by that limit and shows at once, without a step.
    lift.setTransform({900, 40}, 0);
    EXPECT_EQ(lift.position().x, 900);
}

}  // namespace
}  // namespace runtime
