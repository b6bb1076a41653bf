/*
 * Puts the clips of a test level on a stage and checks the physics bodies they get: pose, shapes,
 * settings, motion and lifetime. Entering the stage creates the level's space and the bodies;
 * after that a frame steps the world, and clips that follow their bodies take over the new pose.
 * Several tests set values before enterStage(), because these are held and used at creation. The
 * expected motion rests on a step of 0.05 s a frame and, for dynamic bodies, on a velocity divided
 * by 1 + 0.05 times the linear drag.
 */
#include "app/view/scroller_game/physics_utils/BodyShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/view/scroller_game/physics_utils/BodyUserData.h"
#include "app/view/scroller_game/physics_utils/PhysicsKitFixture.h"
#include "runtime/core/Trace.h"

namespace app {
namespace {

using runtime::Point;
using runtime::Rectangle;

constexpr double kDeg = M_PI / 180;

// Gives the smallest upright box around the points, which must not be empty because the first one
// seeds all four sides. Corners at (-20, -5) and (20, 5) give x -20, y -5, width 40 and height 10.
Rectangle extent(const std::vector<Point>& points) {
    double l = points[0].x, r = l, t = points[0].y, b = t;
    for (const auto& p : points) l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    return {l, t, r - l, b - t};
}

class BodyShapeTest : public testing::Test, public PhysicsKitFixture {};

TEST_F(BodyShapeTest, PlacedTurnedScaledClipBuildsItsPoseAndABoxOfTheScaledBounds) {
    enterStage();
    auto& crate = child("crate");
    ASSERT_TRUE(crate.hasBody());
    EXPECT_TRUE(crate.selfBody);
    EXPECT_EQ(crate.body, &crate);
    EXPECT_NEAR(crate.physicsBody.position().x, 100, 1e-3);
    EXPECT_NEAR(crate.physicsBody.position().y, 50, 1e-3);
    EXPECT_NEAR(crate.physicsBody.angle(), 30 * kDeg, 1e-6);
    ASSERT_EQ(crate.materials.size(), 1u);
    Rectangle box = extent(crate.materials[0].vertices());
    EXPECT_NEAR(box.width, 40, 1e-3);  // twice the clip's own 20
    EXPECT_NEAR(box.height, 10, 1e-3);
    EXPECT_NEAR(box.x, -20, 1e-3);
}

TEST_F(BodyShapeTest, ShapesFromBoundsCircleOffsetBoxAndOval) {
    enterStage();
    auto ball = child("ball").materials;
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_EQ(ball[0].kind(), runtime::PhysicsShape::Kind::Circle);
    EXPECT_NEAR(ball[0].radius(), 20, 1e-6);  // horizontal scale only

    auto turned = child("turned").materials;
    ASSERT_EQ(turned.size(), 1u);
    // Turned by a quarter, the box is taller than wide, and its centre lies at (10, 0) instead of
    // on the body's origin.
    Rectangle quarter = extent(turned[0].vertices());
    EXPECT_NEAR(quarter.width, 10, 1e-6);
    EXPECT_NEAR(quarter.height, 20, 1e-6);
    EXPECT_NEAR(quarter.x + quarter.width / 2, 10, 1e-6);
    EXPECT_NEAR(quarter.y + quarter.height / 2, 0, 1e-6);

    auto egg = child("egg").materials;
    ASSERT_EQ(egg.size(), 2u);  // the third fan of 14 sides would hold two vertices
    for (const auto& fan : egg) {
        EXPECT_GE(fan.vertices().size(), 3u);
        EXPECT_LE(fan.vertices().size(), 8u);
    }
    // The remainder that is too small for a polygon is left out silently, unlike a shape the space
    // refuses, which is traced.
    EXPECT_FALSE(trace.contains("egg"));
}

TEST_F(BodyShapeTest, ShapeTheSpaceRefusesIsLeftOutWithAnErrorNamingTheClip) {
    enterStage();
    auto& nothing = child("nothing");
    // A refused shape does not cost the clip its body; it just has no shapes.
    EXPECT_TRUE(nothing.hasBody());
    EXPECT_TRUE(nothing.materials.empty());
    EXPECT_TRUE(trace.contains("BodyShape \"nothing\" (KitTestEmpty"));
    EXPECT_TRUE(trace.contains("fewer than 3 distinct vertices"));
}

TEST_F(BodyShapeTest, SettingsHeldBeforeCreationAndWrittenToEveryShapeAfter) {
    auto& egg = child("egg");
    egg.setFriction(0.7);
    egg.setSensor(true);
    egg.setLinearVelocity({3, 4});
    EXPECT_EQ(egg.friction(), 0.7);
    enterStage();
    ASSERT_EQ(egg.materials.size(), 2u);
    for (const auto& shape : egg.materials) {
        EXPECT_EQ(shape.material().friction, 0.7);
        EXPECT_TRUE(shape.isSensor());
    }
    // Makes the shapes differ, to show which one the getter reads and that the next setter call
    // brings both back into line.
    egg.materials[1].setFriction(0.1);
    EXPECT_EQ(egg.friction(), 0.7);  // the first shape's
    egg.setFriction(0.4);
    for (const auto& shape : egg.materials) EXPECT_EQ(shape.material().friction, 0.4);
    egg.setSensor(false);
    EXPECT_FALSE(egg.isSensor());
    // No frame has run yet, so gravity has not added anything.
    EXPECT_EQ(child("crate").linearVelocity(), (Point{0, 0}));
}

TEST_F(BodyShapeTest, WhichClipsFollowTheirBodies) {
    // Written ahead of enterStage(), so the bodies start out with this velocity.
    child("crate")._linearVelocity = {100, 0};
    child("ground")._linearVelocity = {100, 0};
    inner()._linearVelocity = {100, 0};
    auto& lift = child("lift");
    lift._linearVelocity = {100, 0};
    enterStage();
    for (int i = 0; i < 4; ++i) frame();
    // Four steps at 100 a second would reach 120 without drag, so the bound of 115 leaves room for
    // it.
    EXPECT_GT(child("crate").x(), 115);  // dynamic, directly in the World
    EXPECT_NEAR(child("crate").x(), child("crate").physicsBody.position().x, 1e-9);
    EXPECT_EQ(child("ground").x(), 360);  // static
    EXPECT_EQ(inner().x(), 0);            // inside a holder
    EXPECT_EQ(lift.x(), 600);             // "Animated"
    // The body has gone 4 * 100 * 0.05 = 20 from 600 while its clip stayed behind.
    EXPECT_NEAR(lift.physicsBody.position().x, 620, 1e-3);
    lift.setType("Kinematic");  // the follow rule is applied again
    frame();
    // The clip catches up with the body at once, which makes 620 plus one more step of 5.
    EXPECT_NEAR(lift.x(), 625, 1e-3);
}

TEST_F(BodyShapeTest, ClipFollowsTheBodyRotationInDegreesKeepingItsSign) {
    auto& crate = child("crate");
    crate._angularVelocity = -2;
    // Without gravity the turn is the one motion left to check.
    level->gravityY = 0;
    enterStage();
    frame();
    // One step turns the body by -2 * 0.05 = -0.1 radians, about -5.73 degrees, so the clip goes
    // from 30 to about 24.27.
    EXPECT_NEAR(crate.rotation(), 30 - 2 * 0.05 / kDeg, 1e-3);
}

TEST_F(BodyShapeTest, PausedWorldNeitherStepsNorAddsGravity) {
    enterStage();
    auto& crate = child("crate");
    level->paused = true;
    frame();
    EXPECT_EQ(crate.linearVelocity(), (Point{0, 0}));
    EXPECT_NEAR(crate.physicsBody.position().y, 50, 1e-6);
    level->paused = false;
    frame();
    // One step of gravity 10 adds 0.5, then drag divides it. A larger value would mean that
    // gravity had piled up during the pause.
    EXPECT_NEAR(crate.linearVelocityY(), 10 * 0.05 / (1 + 0.05 * World::kLinearDrag), 1e-4);
    EXPECT_EQ(child("ground").linearVelocity(), (Point{0, 0}));
}

TEST_F(BodyShapeTest, ApplyGravityFalseKeepsTheBodyOutOfTheGravityPass) {
    child("crate").applyGravity = false;
    enterStage();
    frame();
    EXPECT_EQ(child("crate").linearVelocity(), (Point{0, 0}));
    EXPECT_GT(child("ball").linearVelocityY(), 0);
}

TEST_F(BodyShapeTest, ReenteringTheStageCreatesAgainWithoutTheFirstLifesSubscriptions) {
    enterStage();
    auto& crate = child("crate");
    runtime::PhysicsBody first = crate.physicsBody;
    stage->removeChild(level);
    EXPECT_FALSE(crate.created);
    EXPECT_FALSE(level->created);
    EXPECT_TRUE(level->listeningTo.isEmpty());
    EXPECT_FALSE(stage->hasEventListener(runtime::Event::ENTER_FRAME));
    EXPECT_TRUE(first.valid());  // the body stays until its space goes

    // Set while off the stage, so the second arrival passes this clip over.
    child("ground").disabled = true;
    enterStage();
    EXPECT_TRUE(crate.created);
    EXPECT_FALSE(first.valid());  // a new space came with the new life
    EXPECT_FALSE(child("ground").created);
    EXPECT_FALSE(child("ground").hasBody());
    level->gravityY = 0;
    crate.setLinearVelocity({100, 0});
    double x = crate.x();
    frame();
    // A frame subscription left from the first life would step the world twice and roughly double
    // this distance.
    EXPECT_NEAR(crate.x() - x, 100 / (1 + 0.05 * World::kLinearDrag) * 0.05, 1e-3);  // one step a frame
}

TEST_F(BodyShapeTest, ClipBackOnTheStageReplacesItsBody) {
    enterStage();
    // The shared pointer keeps the clip alive while it has no parent.
    auto crate = level->getChildByName("crate");
    size_t bodies = level->world()->bodies().size();
    level->removeChild(crate);
    EXPECT_EQ(level->world()->bodies().size(), bodies);  // leaving keeps the body
    level->addChild(crate);
    // Equal counts mean the old body was removed when the new one was made; otherwise there would
    // be one more.
    EXPECT_EQ(level->world()->bodies().size(), bodies);
    EXPECT_TRUE(child("crate").hasBody());
}

TEST_F(BodyShapeTest, BodyWithoutUserDataOrTagReadsAsTagEmpty) {
    enterStage();
    runtime::PhysicsBody crate = child("crate").physicsBody;
    EXPECT_EQ(BodyUserData::tagOf(crate), "");
    crate.setUserData(BodyUserData{});
    EXPECT_EQ(BodyUserData::tagOf(crate), "");
    // The cast is needed because shared_from_this() yields a pointer to a base class.
    crate.setUserData(BodyUserData{std::static_pointer_cast<BodyShape>(child("crate").shared_from_this()), "rock"});
    EXPECT_EQ(BodyUserData::tagOf(crate), "rock");
    EXPECT_EQ(BodyUserData::selfOf(crate).get(), &child("crate"));
}

TEST_F(BodyShapeTest, DroppedWorldLeavesEveryBodyGoneAndFramesHarmless) {
    enterStage();
    level->dropWorld();
    EXPECT_FALSE(child("crate").hasBody());
    // From here on the clips have no bodies behind them; the setters, the frame and the removal
    // pass if they run through without touching the dropped space.
    child("crate").setType("Static");
    child("crate").setFriction(1);
    frame();
    stage->removeChild(level);
}

}  // namespace
}  // namespace app
