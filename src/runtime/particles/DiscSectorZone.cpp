/*
 * Draws and tests points of a ring sector in polar form around the centre; contains checks the
 * distance first and the angle only if that passes.
 */
#include "runtime/particles/DiscSectorZone.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"

namespace runtime::particles {

DiscSectorZone::DiscSectorZone(Point centre, double outerRadius, double innerRadius, double minAngle,
                               double maxAngle)
    : centre_(centre), outer_(outerRadius), inner_(innerRadius), minAngle_(minAngle), maxAngle_(maxAngle) {}

Point DiscSectorZone::randomPoint(IRandom& random) const {
    const double areaShare = random.next();
    // The root makes equal areas equally likely: with radii 0 and 10, a share of 0.25 gives 5.
    const double radius = std::sqrt(inner_ * inner_ + areaShare * (outer_ * outer_ - inner_ * inner_));
    const double angle = minAngle_ + random.next() * (maxAngle_ - minAngle_);
    return {centre_.x + radius * std::cos(angle), centre_.y + radius * std::sin(angle)};
}

bool DiscSectorZone::contains(double x, double y) const {
    const double distance = std::hypot(x - centre_.x, y - centre_.y);
    if (distance < inner_ || distance > outer_) return false;
    // The centre has no direction, so it counts as inside whatever the angles.
    if (distance == 0) return true;
    constexpr double kTurn = 2 * std::numbers::pi;
    if (maxAngle_ - minAngle_ >= kTurn) return true;
    // The angle of the point, taken into [minAngle, minAngle + a turn).
    double angle = std::atan2(y - centre_.y, x - centre_.x);
    // fmod keeps the sign of its dividend, hence the added turn: with minAngle 3, maxAngle 4 and a
    // point at -3, -6 becomes 0.283 and the angle 3.283, which is inside.
    angle = minAngle_ + std::fmod(std::fmod(angle - minAngle_, kTurn) + kTurn, kTurn);
    return angle <= maxAngle_;
}

}  // namespace runtime::particles
