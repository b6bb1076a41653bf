#pragma once

#include "runtime/particles/Zone.h"

namespace runtime::particles {

// The part of a ring (or with an inner radius of 0, of a disc) between two
// angles in radians, from minAngle clockwise (y down) to maxAngle. Random
// points are spread evenly over its area.
class DiscSectorZone final : public Zone {
public:
    DiscSectorZone(Point centre, double outerRadius, double innerRadius, double minAngle, double maxAngle);

    Point randomPoint(IRandom& random) const override;
    bool contains(double x, double y) const override;

    double outerRadius() const { return outer_; }
    double innerRadius() const { return inner_; }
    double minAngle() const { return minAngle_; }
    double maxAngle() const { return maxAngle_; }

private:
    Point centre_;
    double outer_;
    double inner_;
    double minAngle_;
    double maxAngle_;
};

}  // namespace runtime::particles
