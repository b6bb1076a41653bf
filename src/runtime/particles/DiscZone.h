#pragma once

#include "runtime/particles/Zone.h"

namespace runtime::particles {

// A disc around a centre, or with an inner radius above 0 a ring. Random
// points are spread evenly over its area.
class DiscZone final : public Zone {
public:
    DiscZone(Point centre, double outerRadius, double innerRadius = 0);

    Point randomPoint(IRandom& random) const override;
    bool contains(double x, double y) const override;

private:
    Point centre_;
    double outer_;
    double inner_;
};

}  // namespace runtime::particles
