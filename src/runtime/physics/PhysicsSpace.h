#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsJoint.h"
#include "runtime/physics/PhysicsShape.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/render/CairoTypes.h"

namespace runtime {

class BitmapData;

// The begin of an interaction between two bodies, as a begin listener gets
// it: `first` has the listener's first callback type.
struct PhysicsContact {
    PhysicsBody first;
    PhysicsBody second;
    PhysicsShape firstShape;
    PhysicsShape secondShape;
    ContactKind kind = ContactKind::Collision;
};

struct RayHit {
    PhysicsBody body;
    PhysicsShape shape;
    Point point;   // where the ray meets the shape
    Point normal;  // the shape's outward normal there
    double fraction = 0;  // of the way from the start to the end
};

struct ClosestPoints {
    Point onFirst;
    Point onSecond;
    double distance = 0;  // 0 when the bodies overlap
};

// A Box2D world spoken to in points and seconds (see PhysicsTypes.h for the
// scale), with sleeping off: a sleeping sensor would miss a body moved by
// setTransform every step.
//
// Drag. The space's linear drag c slows every dynamic body each step of h
// seconds as v <- v / (1 + h c), before the body moves by v h; a drag of 0.9
// keeps 0.95694 of the speed per 0.05 s step. There is no angular drag.
//
// Mass. Density x area (square points) x massPerSquarePoint.
//
// Contacts. Begin listeners select a pair of callback types and a kind; a
// listener for (A, B) hears every pair of bodies of types A and B that begin
// to touch (Collision: two solid shapes) or to overlap (Sensor: either shape
// a sensor), once per pair of bodies however many shapes touch, with the
// type-A body first. A pair that parts and touches again begins again; so
// does a pair still touching when one body changes type. Only pairs with a
// dynamic body meet: static and kinematic bodies never touch each other.
// Listeners run after Box2D has finished the step, in the order begins
// happened and then the order the listeners were added; each begin goes to
// the listeners present when it is delivered: one removed meanwhile is
// skipped, one added meanwhile hears the next begin. A body
// removed by a listener reports no more contacts in that step. An exception
// from a listener does not stop the others: the step is finished, its
// waiting changes made, and then the first exception is rethrown (later ones
// are written to the trace).
//
// Handles (PhysicsBody, PhysicsShape, PhysicsJoint) never dangle: clearing
// the space or destroying it makes every one of its handles gone.
class PhysicsSpace {
public:
    using BeginListener = std::function<void(const PhysicsContact&)>;

    explicit PhysicsSpace(Point gravity = {}, double linearDrag = 0,
                          double massPerSquarePoint = kDefaultMassPerSquarePoint);
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    Point gravity() const;  // points/s^2
    void setGravity(const Point& gravity);
    double linearDrag() const;
    void setLinearDrag(double drag);
    double massPerSquarePoint() const;
    // Recomputes the mass of every body.
    void setMassPerSquarePoint(double mass);

    // Inside a listener the body is made at the end of the step (see
    // PhysicsBody); the handle is good at once.
    PhysicsBody createBody(const BodyDefinition& definition = {});
    // The bodies that are not gone, in the order made.
    std::vector<PhysicsBody> bodies() const;
    size_t bodyCount() const;
    // Every body and joint is gone; listeners, gravity and settings stay.
    void clear();

    // The mass the space gives a box of `width` x `height` points.
    double boxMass(double width, double height, double density = 1) const;

    // A joint between the origins of two bodies of this space (see
    // PhysicsJoint for the lengths). Empty for a gone body, a body of
    // another space, or a body joined to itself.
    PhysicsJoint createDistanceJoint(const PhysicsBody& first, const PhysicsBody& second,
                                     const DistanceLengths& lengths);
    // Pins `firstAnchor` (in the first body's coordinates) to `secondAnchor`
    // (in the second's); the bodies turn freely about it.
    PhysicsJoint createPivotJoint(const PhysicsBody& first, const PhysicsBody& second, const Point& firstAnchor,
                                  const Point& secondAnchor);
    // The joints that are not gone, in the order made.
    std::vector<PhysicsJoint> joints() const;
    size_t jointCount() const;

    // One fixed step of `seconds`, then the begin listeners. A step asked
    // for from inside a listener does nothing.
    void step(double seconds, int velocityIterations = 10, int positionIterations = 10);
    bool isStepping() const;

    // A callback type of its own, never 0.
    CallbackType newCallbackType();
    ListenerKey addBeginListener(CallbackType first, CallbackType second, ContactKind kind, BeginListener listener);
    bool removeBeginListener(const ListenerKey& key);

    // The shape nearest `from` on the segment to `to`, sensors included,
    // shapes of `ignore` left out; shapes the segment starts inside are not
    // met. Nothing for a segment of no length.
    std::optional<RayHit> rayCast(const Point& from, const Point& to, const PhysicsBody& ignore = {}) const;
    // The nearest points of two bodies' shapes; nothing when either is gone
    // or has no shapes. Each body knows its own space, so no space is needed.
    static std::optional<ClosestPoints> closestPoints(const PhysicsBody& first, const PhysicsBody& second);

    // Outlines every shape onto `cr` in points (the context's own transform
    // applies): static green, kinematic blue, dynamic orange, sensors dashed,
    // joints as grey lines between their anchors.
    void debugDraw(cairo_t* cr) const;
    // The same onto a bitmap, `scale` pixels to the point.
    void debugDraw(BitmapData& target, double scale) const;

    // Defined with the Box2D world inside the adapter's sources only.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace runtime
