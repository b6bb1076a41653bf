#pragma once

#include <memory>

#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsTypes.h"

namespace runtime {

struct PhysicsJointRecord;

// The lengths of a distance joint, in points. With min == max the joint is a
// rigid rod of that length; with min < max it lets the bodies move freely
// between the two and `length` is its rest length. Box2D holds every length
// to at least its slop (kPointsPerMetre x 0.005 = 0.25 points) and the
// maximum to at least the minimum.
struct DistanceLengths {
    double length = 0;
    double min = 0;
    double max = 0;

    static DistanceLengths rigid(double length) { return {length, length, length}; }
    bool operator==(const DistanceLengths&) const = default;
};

// A handle to a joint of a PhysicsSpace (see PhysicsSpace::createDistanceJoint
// and createPivotJoint); copies name the same joint, an empty handle names
// none. The two bodies it joins never collide with each other.
//
// A joint made inside a begin listener is made at the end of the step, like
// a body; until then reads answer what was asked for. A removed joint, one
// of whose bodies is removed, and every joint of a cleared or destroyed
// space is gone: valid() is false, reads answer defaults, writes do nothing.
class PhysicsJoint {
public:
    enum class Kind { Distance, Pivot };

    PhysicsJoint() = default;

    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const PhysicsJoint& other) const { return record_ == other.record_; }

    Kind kind() const;
    PhysicsBody first() const;
    PhysicsBody second() const;

    // Distance joints only. Rewritable before any step: the three are set
    // together, in the order Box2D takes them (its maximum first raised out of
    // the way, then the minimum, then the maximum), so a minimum above the old
    // maximum is not clamped to it. Writing the lengths the joint already has
    // changes nothing, and rewriting a rod keeps the impulse it carries from
    // step to step, so a chain rewritten every step holds its length.
    DistanceLengths lengths() const;
    void setLengths(const DistanceLengths& lengths);
    // The distance between the two body origins now, points.
    double currentLength() const;

    // Takes the joint out of its space; its bodies stay.
    void remove();

private:
    friend class PhysicsSpace;
    explicit PhysicsJoint(std::shared_ptr<PhysicsJointRecord> record) : record_(std::move(record)) {}

    std::shared_ptr<PhysicsJointRecord> record_;
};

}  // namespace runtime
