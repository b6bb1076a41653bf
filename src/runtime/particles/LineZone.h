#pragma once

#include "runtime/particles/Zone.h"

namespace runtime::particles {

// The segment between two points; random points are spread evenly along it.
class LineZone final : public Zone {
public:
    LineZone(Point start, Point end) : start_(start), end_(end) {}

    Point randomPoint(IRandom& random) const override;
    bool contains(double x, double y) const override;

private:
    Point start_;
    Point end_;
};

}  // namespace runtime::particles
