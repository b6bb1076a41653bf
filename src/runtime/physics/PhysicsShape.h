#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/physics/PhysicsTypes.h"

namespace runtime {

class PhysicsBody;
struct PhysicsShapeRecord;

// Raised for a shape Box2D cannot hold; the body is left as it was.
class PhysicsShapeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A handle to one shape of a body: a convex polygon or a circle, with its
// material and sensor flag, both of which may change at any time (a new
// friction or restitution holds at once, for contacts under way too).
// Copies name the same shape. Once its body is removed or its space
// cleared or destroyed, the handle is invalid: reads give the values it last
// had and writes do nothing.
class PhysicsShape {
public:
    enum class Kind { Polygon, Circle };

    PhysicsShape() = default;

    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const PhysicsShape& other) const { return record_ == other.record_; }

    PhysicsBody body() const;
    Kind kind() const;
    // In the body's coordinates, points: the polygon's convex hull, or the
    // circle's centre (one point).
    const std::vector<Point>& vertices() const;
    double radius() const;  // circles; 0 for polygons

    Material material() const;
    void setMaterial(const Material& material);
    void setFriction(double friction);
    void setRestitution(double restitution);
    // Changes the body's mass.
    void setDensity(double density);
    bool isSensor() const;
    void setSensor(bool sensor);
    // New shapes are in group 1 and collide with every group.
    CollisionFilter filter() const;
    void setFilter(const CollisionFilter& filter);

private:
    friend class PhysicsBody;
    friend class PhysicsSpace;
    explicit PhysicsShape(std::shared_ptr<PhysicsShapeRecord> record) : record_(std::move(record)) {}

    std::shared_ptr<PhysicsShapeRecord> record_;
};

}  // namespace runtime
