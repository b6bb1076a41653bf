#pragma once

#include "runtime/geom/Geometry.h"

namespace runtime {
class IRandom;
}

namespace runtime::particles {

// A region of the plane that initialisers draw points from and actions test
// points against.
class Zone {
public:
    virtual ~Zone() = default;
    // A point of the zone; how it is spread over the zone is the zone's own.
    virtual Point randomPoint(IRandom& random) const = 0;
    // Whether the point lies in the zone, its edges included.
    virtual bool contains(double x, double y) const = 0;
};

}  // namespace runtime::particles
