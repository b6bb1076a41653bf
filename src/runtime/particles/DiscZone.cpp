/*
 * Draws and tests points of a disc or ring by their distance from the centre, both edges counting
 * as inside.
 */
#include "runtime/particles/DiscZone.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"

namespace runtime::particles {

DiscZone::DiscZone(Point centre, double outerRadius, double innerRadius)
    : centre_(centre), outer_(outerRadius), inner_(innerRadius) {}

Point DiscZone::randomPoint(IRandom& random) const {
    const double areaShare = random.next();
    // Interpolating squared radii keeps the spread even, where a plain radius would crowd the
    // middle: with radii 3 and 5, a share of 0.5 gives the root of 17, about 4.12.
    const double radius = std::sqrt(inner_ * inner_ + areaShare * (outer_ * outer_ - inner_ * inner_));
    const double angle = random.next() * 2 * std::numbers::pi;
    return {centre_.x + radius * std::cos(angle), centre_.y + radius * std::sin(angle)};
}

bool DiscZone::contains(double x, double y) const {
    const double distance = std::hypot(x - centre_.x, y - centre_.y);
    return distance >= inner_ && distance <= outer_;
}

}  // namespace runtime::particles
