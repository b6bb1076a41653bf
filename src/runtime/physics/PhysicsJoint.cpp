#include "runtime/physics/PhysicsJoint.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/PhysicsRecords.h"

namespace runtime {

namespace {

b2DistanceJoint* distanceJoint(const std::shared_ptr<PhysicsJointRecord>& record) {
    if (!record || !record->alive() || record->kind != PhysicsJoint::Kind::Distance) return nullptr;
    return static_cast<b2DistanceJoint*>(record->joint);
}

}  // namespace

bool PhysicsJoint::valid() const { return record_ && record_->alive(); }

PhysicsJoint::Kind PhysicsJoint::kind() const { return record_ ? record_->kind : Kind::Distance; }

PhysicsBody PhysicsJoint::first() const { return valid() ? PhysicsBody(record_->first) : PhysicsBody(); }

PhysicsBody PhysicsJoint::second() const { return valid() ? PhysicsBody(record_->second) : PhysicsBody(); }

DistanceLengths PhysicsJoint::lengths() const {
    if (b2DistanceJoint* joint = distanceJoint(record_)) {
        // A rod's rest length is kept here only (see setBoxLengths).
        return {std::max(record_->lengths.length, double(b2_linearSlop) * kPointsPerMetre),
                joint->GetMinLength() * kPointsPerMetre, joint->GetMaxLength() * kPointsPerMetre};
    }
    return valid() && kind() == Kind::Distance ? record_->lengths : DistanceLengths{};
}

void PhysicsJoint::setLengths(const DistanceLengths& lengths) {
    if (!valid() || kind() != Kind::Distance || lengths == record_->lengths) return;
    record_->lengths = lengths;
    if (record_->joint) setBoxLengths(*static_cast<b2DistanceJoint*>(record_->joint), lengths);
}

double PhysicsJoint::currentLength() const {
    if (!valid()) return 0;
    Point a = PhysicsBody(record_->first).position(), b = PhysicsBody(record_->second).position();
    return std::hypot(b.x - a.x, b.y - a.y);
}

void PhysicsJoint::remove() {
    if (valid()) record_->space->removeJoint(*record_);
}

void setBoxLengths(b2DistanceJoint& joint, const DistanceLengths& lengths) {
    // Each setter clamps against the other bound as it stands.
    joint.SetMaxLength(b2_maxFloat);
    joint.SetMinLength(float(lengths.min / kPointsPerMetre));
    joint.SetMaxLength(float(lengths.max / kPointsPerMetre));
    // Box2D's setters drop the impulse the joint carries from step to step,
    // which a chain needs to hold its length (rewritten every step, it sags
    // and lags by points). The rest length acts only on springs, which this
    // adapter never makes, and its setter drops a rod's impulse: leave it.
    if (lengths.min != lengths.max) joint.SetLength(float(lengths.length / kPointsPerMetre));
}

}  // namespace runtime
