#pragma once

#include <any>
#include <memory>
#include <vector>

#include "runtime/physics/PhysicsShape.h"
#include "runtime/physics/PhysicsTypes.h"

namespace runtime {

struct PhysicsBodyRecord;

// A handle to a body of a PhysicsSpace; copies name the same body, an empty
// handle names none. In points, seconds and radians.
//
// While the space steps (inside its contact listeners) the changes Box2D
// cannot take mid-step wait for the end of the step and are then made in the
// order asked: making the body (PhysicsSpace::createBody), removing it, its
// type, its transform, fixed rotation and new shapes. Once a body has a
// change waiting, its later changes in that step wait behind it, so an
// impulse asked after a type change reaches the new type. Until then reads
// answer the body as it stands, except type(), which answers the type last
// asked for.
//
// A removed body, and every body of a cleared or destroyed space, is gone:
// valid() is false, reads answer defaults, writes do nothing.
class PhysicsBody {
public:
    PhysicsBody() = default;

    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const PhysicsBody& other) const { return record_ == other.record_; }

    BodyType type() const;
    void setType(BodyType type);

    Point position() const;
    double angle() const;
    // Moves the body without regard to what lies there (no sweep).
    void setTransform(const Point& position, double angle);
    void setPosition(const Point& position) { setTransform(position, angle()); }
    void setAngle(double angle) { setTransform(position(), angle); }

    Point linearVelocity() const;
    void setLinearVelocity(const Point& velocity);
    double angularVelocity() const;
    void setAngularVelocity(double velocity);
    // An impulse (mass x points/s) at the centre of mass; only dynamic bodies
    // take it.
    void applyImpulse(const Point& impulse);

    bool fixedRotation() const;
    void setFixedRotation(bool fixed);
    // From the shapes (see kDefaultMassPerSquarePoint), or as set by hand.
    // Box2D gives a dynamic body without mass a mass of 1, and static and
    // kinematic bodies a mass of 0.
    double mass() const;
    // Holds for the body's life, over new shapes, densities and types; the
    // turning inertia is scaled with it. Taken by dynamic bodies only (others
    // keep 0, and take it when they turn dynamic); a mass that is not above 0
    // gives the mass back to the shapes.
    void setMass(double mass);
    // Sleeping is off in every space, so a dynamic body is always awake;
    // static bodies never are.
    bool isAwake() const;

    CallbackType callbackType() const;
    void setCallbackType(CallbackType type);

    // A free record for the body's owners; the adapter never reads it.
    const std::any& userData() const;
    void setUserData(std::any data);

    // Adds a convex polygon (the hull of `points`, body coordinates) or a
    // circle. Refused with PhysicsShapeError: fewer than 3 distinct points,
    // no area, more than 8 points, a radius that is not above 0, any value
    // that is not finite. On a gone body nothing is added and the handle is
    // empty.
    PhysicsShape addPolygon(const std::vector<Point>& points, const Material& material = {}, bool sensor = false);
    PhysicsShape addCircle(const Point& centre, double radius, const Material& material = {}, bool sensor = false);
    // A `width` x `height` box centred on `centre`, turned by `angle`.
    PhysicsShape addBox(double width, double height, const Point& centre = {}, double angle = 0,
                        const Material& material = {}, bool sensor = false);
    // In the order added.
    std::vector<PhysicsShape> shapes() const;

    // Takes the body out of its space. From now on it is gone and reports no
    // more contacts, also in the step under way.
    void remove();

private:
    friend class PhysicsSpace;
    friend class PhysicsShape;
    friend class PhysicsJoint;
    explicit PhysicsBody(std::shared_ptr<PhysicsBodyRecord> record) : record_(std::move(record)) {}

    std::shared_ptr<PhysicsBodyRecord> record_;
};

}  // namespace runtime
