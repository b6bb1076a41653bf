/*
 * Builds small physics worlds, advances them in fixed steps and compares motion, mass, contact
 * reports and geometric queries with figures worked out by hand. bodyAt() makes a body that has no
 * shape yet, and the tests then add circles or polygons around its origin. The contact tests share
 * ContactScene, whose listeners append to one log. Listeners run in the middle of step(), so the
 * tests that change the world from inside one look at what shows there and at what holds once
 * step() has returned.
 */
#include "runtime/physics/PhysicsSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtime {
namespace {

constexpr double kStep = 0.05;

// The corners lie around the origin, so the body's position is the centre of the box: box(40, 20)
// spans -20..20 by -10..10.
std::vector<Point> box(double w, double h) { return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}; }

PhysicsBody bodyAt(PhysicsSpace& space, BodyType type, Point at, Point velocity = {}) {
    BodyDefinition d;
    d.type = type;
    d.position = at;
    d.linearVelocity = velocity;
    return space.createBody(d);
}

TEST(PhysicsSpace, FastBodyMovesItsSpeedTimesTheStepLessTheDrag) {
    for (double drag : {0.0, 0.9}) {
        PhysicsSpace space({}, drag);
        PhysicsBody body = bodyAt(space, BodyType::Dynamic, {0, 0}, {500, 0});
        body.addCircle({0, 0}, 10);
        space.step(kStep);
        // The drag divides the speed by 1 + step x drag before the body moves, so the position
        // already uses the reduced speed. With drag 0.9 that is 500 / 1.045 = 478.47 points/s and
        // a move of 23.92 points; without drag it is 25.
        double speed = 500 / (1 + kStep * drag);
        EXPECT_NEAR(body.linearVelocity().x, speed, 1e-3) << drag;
        EXPECT_NEAR(body.position().x, speed * kStep, 1e-3) << drag;
    }
}

TEST(PhysicsSpace, OneStepOfDragKeepsTheDocumentedFactor) {
    PhysicsSpace space({}, 0.9);
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {}, {100, -40});
    body.addCircle({0, 0}, 10);
    space.step(kStep);
    // 1 / (1 + 0.05 x 0.9) = 0.95694. Both axes shrink by the same factor, so the direction of
    // travel is kept.
    EXPECT_NEAR(body.linearVelocity().x / 100, 0.95694, 1e-5);
    EXPECT_NEAR(body.linearVelocity().y / -40, 0.95694, 1e-5);
}

TEST(PhysicsSpace, MassIsDensityTimesAreaTimesMassPerSquarePoint) {
    PhysicsSpace space;
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {});
    // The third material value is the density, so the mass is 2 x (40 x 20) = 1600 times the mass
    // per square point.
    body.addPolygon(box(40, 20), {0.2, 0, 2});
    EXPECT_NEAR(body.mass(), 2 * 800 * kDefaultMassPerSquarePoint, 1e-4);
    // The new scale also applies to bodies that already exist: 1600 x 0.01 = 16. The impulse of 16
    // below then adds exactly 1 point/s.
    space.setMassPerSquarePoint(0.01);
    EXPECT_NEAR(body.mass(), 16, 1e-3);
    body.applyImpulse({16, 0});  // mass x points/s
    EXPECT_NEAR(body.linearVelocity().x, 1, 1e-4);
}

TEST(PhysicsSpace, GravityIsInPointsPerSecondSquared) {
    PhysicsSpace space({0, 500});
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {});
    body.addCircle({0, 0}, 5);
    space.step(0.04);
    EXPECT_NEAR(body.linearVelocity().y, 20, 1e-3);
}

// A resting collider-type body under the player's path, and a listener log.
struct ContactScene {
    // The space must stay declared before the two callback types, because members are initialised
    // in this order and both types are requested from it.
    PhysicsSpace space;
    CallbackType player = space.newCallbackType();
    CallbackType collider = space.newCallbackType();
    std::vector<std::string> log;

    // Each body gets a circle of radius 10, so two of them touch once their centres are less than
    // 20 points apart. The name is stored as a std::string because the listener casts it back to
    // exactly that type; a plain character pointer would make std::any_cast throw.
    PhysicsBody tagged(BodyType type, Point at, CallbackType cb, const std::string& name, bool sensor,
                       Point velocity = {}) {
        PhysicsBody body = bodyAt(space, type, at, velocity);
        body.addCircle({0, 0}, 10, {}, sensor);
        body.setCallbackType(cb);
        body.setUserData(name);
        return body;
    }
    void listen(ContactKind kind) {
        // The callback keeps a pointer to this scene, so a scene must not be copied or moved once
        // it is listening. Calling listen() twice for one kind logs each begin twice.
        space.addBeginListener(player, collider, kind, [this, kind](const PhysicsContact& c) {
            log.push_back(std::string(kind == ContactKind::Sensor ? "sensor " : "collision ") +
                          std::any_cast<std::string>(c.first.userData()) + "-" +
                          std::any_cast<std::string>(c.second.userData()));
        });
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) space.step(kStep);
    }
};

TEST(PhysicsSpace, SensorBeginOncePlayerFirstAndNoneWithoutCallbackType) {
    ContactScene s;
    s.listen(ContactKind::Sensor);
    s.listen(ContactKind::Collision);
    // The sensor is created before the player, yet the log must name the player first: the order
    // comes from the types given to addBeginListener, not from the order of creation.
    s.tagged(BodyType::Kinematic, {100, 0}, s.collider, "sensor", true);
    s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {200, 0});
    // Callback type 0 matches no listener here. This row runs 60 points away from the first, so
    // bodies of radius 10 never touch across the rows.
    s.tagged(BodyType::Dynamic, {0, 60}, 0, "untyped", false, {200, 0});
    s.tagged(BodyType::Kinematic, {100, 60}, s.collider, "sensor2", true);
    // 200 points/s x 0.05 s x 20 steps carries the movers from x = 0 to 200, and they overlap the
    // sensors between about 80 and 120.
    s.steps(20);  // the movers pass right through the sensors
    EXPECT_EQ(s.log, (std::vector<std::string>{"sensor player-sensor"}));
}

TEST(PhysicsSpace, BodyMovedByTransformIntoRestingSensorBeginsOnce) {
    ContactScene s;
    s.listen(ContactKind::Sensor);
    s.tagged(BodyType::Dynamic, {100, 0}, s.collider, "sensor", true);
    PhysicsBody mover = s.tagged(BodyType::Dynamic, {0, 0}, s.player, "runner", false);
    for (int i = 1; i <= 60; ++i) {  // 3 s, long past where Box2D would let both sleep
        // The body is placed anew before each step and has no speed of its own. It comes within 20
        // points of the sensor around x = 80, which is step 40, after 2 s in which nothing
        // touched.
        mover.setPosition({i * 2.0, 0});
        s.space.step(kStep);
    }
    EXPECT_EQ(s.log, (std::vector<std::string>{"sensor runner-sensor"}));
}

TEST(PhysicsSpace, BeginReportedOncePerPairOfBodiesAndAgainAfterParting) {
    ContactScene s;
    s.listen(ContactKind::Sensor);
    PhysicsBody sensor = bodyAt(s.space, BodyType::Static, {0, 0});
    sensor.addPolygon(box(40, 40), {}, true);
    // This triangle overlaps the box, so the mover touches two shapes of one body at once. The
    // pair of bodies must still be reported a single time.
    sensor.addPolygon({{0, 0}, {30, 0}, {0, 30}}, {}, true);
    sensor.setCallbackType(s.collider);
    sensor.setUserData(std::string("two shapes"));
    PhysicsBody mover = s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false);
    s.steps(2);
    // At x = 300 the bodies are far apart, and the steps that follow let the space notice the
    // parting. Without it the return to (5, 5) would count as the same contact.
    mover.setPosition({300, 0});
    s.steps(2);
    mover.setPosition({5, 5});
    s.steps(2);
    EXPECT_EQ(s.log, (std::vector<std::string>(2, "sensor player-two shapes")));
}

TEST(PhysicsSpace, ChangesInsideABeginWaitForTheEndOfTheStepInOrder) {
    ContactScene s;
    s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {300, 0});
    PhysicsBody pickup = s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "pickup", true);
    PhysicsBody spawned;
    s.space.addBeginListener(s.player, s.collider, ContactKind::Sensor, [&](const PhysicsContact& c) {
        PhysicsBody other = c.second;
        other.setType(BodyType::Dynamic);
        other.applyImpulse({0, 5});  // waits behind the type change, so the dynamic body takes it
        spawned = bodyAt(s.space, BodyType::Dynamic, {500, 500});
        spawned.addCircle({0, 0}, 4);
        // The requested type can be read back at once, although the change itself is still
        // waiting.
        EXPECT_EQ(other.type(), BodyType::Dynamic);
        EXPECT_EQ(spawned.mass(), 0);  // not made yet
        // The spawned body is already counted next to the player and the pickup, even though its
        // mass is still 0.
        EXPECT_EQ(s.space.bodies().size(), 3u);
    });
    // The player covers 15 points a step and reaches the pickup within a few steps. The loop stops
    // after the step in which the listener filled the handle, before further motion can blur the
    // checks.
    for (int i = 0; i < 10 && !spawned.valid(); ++i) s.space.step(kStep);
    ASSERT_TRUE(spawned.valid());
    EXPECT_EQ(pickup.type(), BodyType::Dynamic);
    EXPECT_GT(pickup.linearVelocity().y, 0);
    EXPECT_GT(spawned.mass(), 0);
    EXPECT_EQ(spawned.position(), (Point{500, 500}));
}

TEST(PhysicsSpace, BodyRemovedInsideABeginReportsNoMoreContactsInThatStep) {
    ContactScene s;
    s.listen(ContactKind::Sensor);
    s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {300, 0});
    PhysicsBody a = s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "a", true);
    // Both sensors lie on the same spot, so the player reaches them in one step. Only the size of
    // the log is checked, so it does not matter which of them is reported first.
    PhysicsBody b = s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "b", true);
    s.space.addBeginListener(s.player, s.collider, ContactKind::Sensor, [&](const PhysicsContact&) {
        a.remove();
        b.remove();
    });
    s.steps(10);
    EXPECT_EQ(s.log.size(), 1u);  // both begin in one step; the second is not reported
}

TEST(PhysicsSpace, RemovalAndTypeChangeInsideOneBeginShowAfterTheStep) {
    ContactScene s;
    s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {300, 0});
    // The player gets no further than x = 150 in ten steps and so never touches this body at x =
    // 200. Only the listener can make it go away.
    PhysicsBody gone = s.tagged(BodyType::Static, {200, 0}, 0, "gone", false);
    PhysicsBody turned = s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "turned", true);
    s.space.addBeginListener(s.player, s.collider, ContactKind::Sensor, [&](const PhysicsContact&) {
        gone.remove();
        turned.setType(BodyType::Dynamic);
        turned.setPosition({40, 100});
        EXPECT_EQ(turned.position().y, 0);  // the move waits for the end of the step
    });
    s.steps(10);
    EXPECT_FALSE(gone.valid());
    EXPECT_EQ(s.space.bodies().size(), 2u);
    EXPECT_EQ(turned.type(), BodyType::Dynamic);
    EXPECT_NEAR(turned.position().y, 100, 1);
}

TEST(PhysicsSpace, ThrowingListenerFinishesTheStepThenRethrowsAndTheSpaceGoesOn) {
    ContactScene s;
    s.listen(ContactKind::Sensor);
    PhysicsBody player = s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {300, 0});
    PhysicsBody sensor = s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "sensor", true);
    // This listener sits between two logging ones. The type change it asks for before throwing
    // must still be carried out at the end of the step.
    ListenerKey thrower = s.space.addBeginListener(s.player, s.collider, ContactKind::Sensor, [&](const PhysicsContact&) {
        sensor.setType(BodyType::Static);
        throw std::runtime_error("listener fault");
    });
    s.listen(ContactKind::Sensor);  // after the thrower: still hears the begin
    bool threw = false;
    for (int i = 0; i < 10 && !threw; ++i) {
        try {
            s.space.step(kStep);
        } catch (const std::runtime_error& e) {
            threw = std::string(e.what()) == "listener fault";
        }
    }
    ASSERT_TRUE(threw);
    // One entry from the logger before the thrower and one from the logger after it, both for the
    // same begin.
    EXPECT_EQ(s.log.size(), 2u);
    EXPECT_FALSE(s.space.isStepping());
    EXPECT_EQ(sensor.type(), BodyType::Static);
    s.space.removeBeginListener(thrower);
    sensor.remove();
    // The player is still moving at 15 points a step, so ten more steps take it into the new
    // sensor and past its centre at x = 150.
    s.tagged(BodyType::Kinematic, {150, 0}, s.collider, "next", true);
    s.steps(10);
    EXPECT_EQ(s.log.back(), "sensor player-next");
    EXPECT_GT(player.position().x, 150);
}

TEST(PhysicsSpace, RayFromTheEdgeOfItsOwnBodyFindsTheNearestShapeSensorsIncluded) {
    PhysicsSpace space;
    PhysicsBody caster = bodyAt(space, BodyType::Dynamic, {0, 0});
    caster.addCircle({0, 0}, 20);
    PhysicsBody far = bodyAt(space, BodyType::Static, {110, 0});
    far.addPolygon(box(20, 20));
    PhysicsBody sensor = bodyAt(space, BodyType::Kinematic, {70, 0});
    PhysicsShape sensorShape = sensor.addCircle({0, 0}, 10, {}, true);
    // The ray starts on the rim of the caster, which is passed in to be left out of the search.
    // The sensor's near edge is at 70 - 10 = 60, in front of the box's edge at 100. The normal
    // points back towards the start of the ray.
    auto hit = space.rayCast({20, 0}, {145, 0}, caster);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, sensor);
    EXPECT_EQ(hit->shape, sensorShape);
    EXPECT_NEAR(hit->point.x, 60, 0.01);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4);
    // The fraction is measured along the given segment: 60 - 20 = 40 of its 125 points, or 0.32.
    EXPECT_NEAR(hit->fraction, 40.0 / 125, 1e-4);
    sensor.remove();
    EXPECT_EQ(space.rayCast({20, 0}, {145, 0}, caster)->body, far);
    // With the sensor gone this ray ends 40 points short of the box. A ray of no length, as on the
    // next line, also finds nothing.
    EXPECT_FALSE(space.rayCast({20, 0}, {60, 0}, caster));
    EXPECT_FALSE(space.rayCast({20, 0}, {20, 0}, caster));
}

TEST(PhysicsSpace, ClosestPointsBetweenTwoBodies) {
    PhysicsSpace space;
    PhysicsBody a = bodyAt(space, BodyType::Dynamic, {0, 0});
    a.addCircle({0, 0}, 10);
    PhysicsBody b = bodyAt(space, BodyType::Static, {100, 0});
    b.addPolygon(box(20, 40));
    auto points = space.closestPoints(a, b);
    ASSERT_TRUE(points);
    // The gap runs from the circle's edge at x = 10 to the box's edge at 100 - 10 = 90.
    EXPECT_NEAR(points->distance, 80, 0.01);
    EXPECT_NEAR(points->onFirst.x, 10, 0.01);
    EXPECT_NEAR(points->onSecond.x, 90, 0.01);
    // Now the shapes overlap, and the distance is reported as 0 rather than as a negative depth.
    // An empty handle gives no result at all.
    b.setPosition({5, 0});
    EXPECT_NEAR(space.closestPoints(a, b)->distance, 0, 0.01);
    EXPECT_FALSE(space.closestPoints(a, PhysicsBody()));
}

TEST(PhysicsSpace, ShapesBox2DWouldAbortOnAreRefused) {
    struct Case {
        const char* what;
        std::vector<Point> points;
    };
    // These outlines have too few distinct corners, next to no area, a coordinate that is not a
    // number, or nine corners where Box2D allows eight by default.
    const Case polygons[] = {
        {"two vertices", {{0, 0}, {10, 0}}},
        {"three points, two the same", {{0, 0}, {10, 0}, {10, 0.1}}},
        {"collinear", {{0, 0}, {10, 0}, {20, 0}, {5, 0}}},
        {"sliver", {{0, 0}, {100, 0}, {50, 0.0001}}},
        {"nine vertices", {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {3, 6}, {2, 8}, {1, 9}, {0, 9}, {-1, 5}}},
        {"not a number", {{0, 0}, {10, 0}, {NAN, 10}}},
    };
    PhysicsSpace space;
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {});
    for (const auto& c : polygons) EXPECT_THROW(body.addPolygon(c.points), PhysicsShapeError) << c.what;
    for (double r : {0.0, -3.0, double(INFINITY)}) EXPECT_THROW(body.addCircle({0, 0}, r), PhysicsShapeError) << r;
    // A refused shape must leave nothing behind on the body.
    EXPECT_TRUE(body.shapes().empty());
    // The last point is only 0.05 away from the first, so the two are merged and three corners
    // remain. The step afterwards runs the simulation with that shape.
    PhysicsShape triangle = body.addPolygon({{0, 0}, {10, 0}, {0, 10}, {0.05, 0}});
    EXPECT_EQ(triangle.vertices().size(), 3u);
    space.step(kStep);
}

TEST(PhysicsSpace, MaterialAndSensorChangeAfterCreation) {
    PhysicsSpace space;
    PhysicsBody body = bodyAt(space, BodyType::Dynamic, {});
    PhysicsShape shape = body.addPolygon(box(10, 10));
    double before = body.mass();
    shape.setMaterial({0.7, 0.5, 3});
    EXPECT_EQ(shape.material(), (Material{0.7, 0.5, 3}));
    // Changing the density updates the body's mass straight away. The factor of 3 holds because a
    // shape made without a material has density 1.
    EXPECT_NEAR(body.mass(), 3 * before, 1e-6);
    shape.setSensor(true);
    EXPECT_TRUE(shape.isSensor());
}

TEST(PhysicsSpace, ClearedSpaceMakesEveryHandleGoneAndCallsHarmless) {
    auto space = std::make_unique<PhysicsSpace>();
    PhysicsBody body = bodyAt(*space, BodyType::Dynamic, {10, 10}, {5, 0});
    PhysicsShape shape = body.addCircle({0, 0}, 5);
    space->clear();
    EXPECT_TRUE(space->bodies().empty());
    // Runs the same calls against handles whose space was cleared, and later against one whose
    // space was destroyed and one that never referred to a shape. Setters must do nothing, and
    // getters must give empty or zero answers.
    auto poke = [&] {
        EXPECT_FALSE(body.valid());
        EXPECT_FALSE(shape.valid());
        body.setType(BodyType::Static);
        body.setPosition({1, 1});
        body.setLinearVelocity({1, 1});
        body.applyImpulse({1, 1});
        body.setUserData(1);
        shape.setFriction(1);
        shape.setSensor(true);
        body.remove();
        EXPECT_FALSE(body.addCircle({0, 0}, 3));
        EXPECT_FALSE(shape.body());
        EXPECT_EQ(body.mass(), 0);
        EXPECT_FALSE(body.userData().has_value());
    };
    poke();
    space->step(kStep);
    PhysicsBody later = bodyAt(*space, BodyType::Dynamic, {});
    space.reset();  // destroying the space makes its handles gone too
    EXPECT_FALSE(later.valid());
    body = later;
    shape = PhysicsShape();
    poke();
}

TEST(PhysicsSpace, ClearInsideABeginTakesEffectAtOnce) {
    ContactScene s;
    s.tagged(BodyType::Dynamic, {0, 0}, s.player, "player", false, {300, 0});
    s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "a", true);
    s.tagged(BodyType::Kinematic, {40, 0}, s.collider, "b", true);
    int begins = 0;
    s.space.addBeginListener(s.player, s.collider, ContactKind::Sensor, [&](const PhysicsContact&) {
        ++begins;
        // Unlike the other changes made inside a listener, clear() does not wait for the end of
        // the step. The begin with the second sensor, due in the same step, is therefore never
        // delivered.
        s.space.clear();
    });
    s.steps(10);
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(s.space.bodies().empty());
}

}  // namespace
}  // namespace runtime
