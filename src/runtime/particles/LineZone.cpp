/*
 * Treats the segment as its start plus t times the vector to its end, with t from 0 to 1, both to
 * draw points and to test them.
 */
#include "runtime/particles/LineZone.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Random.h"

namespace runtime::particles {

Point LineZone::randomPoint(IRandom& random) const {
    const double t = random.next();
    return {start_.x + t * (end_.x - start_.x), start_.y + t * (end_.y - start_.y)};
}

// Within a thousandth of a point of the segment.
bool LineZone::contains(double x, double y) const {
    const double dx = end_.x - start_.x, dy = end_.y - start_.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // Clamping measures from the nearer end: on (0, 0) to (10, 0), the point (12, 0) gets t = 1
    // and distance 2. A zero length leaves t at 0, avoiding the division.
    if (lengthSquared > 0) t = std::clamp(((x - start_.x) * dx + (y - start_.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (start_.x + t * dx), y - (start_.y + t * dy)) <= 1e-3;
}

}  // namespace runtime::particles
