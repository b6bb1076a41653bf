/*
 * Draws x and then y, each evenly between its two edges as they stand at the call.
 */
#include "runtime/particles/RectangleZone.h"

#include "runtime/core/Random.h"

namespace runtime::particles {

Point RectangleZone::randomPoint(IRandom& random) const {
    const double x = left_ + random.next() * (right_ - left_);
    return {x, top_ + random.next() * (bottom_ - top_)};
}

}  // namespace runtime::particles
