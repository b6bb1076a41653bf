/*
 * A zone of a single, movable point, which randomPoint returns without drawing from the random
 * source.
 */
#pragma once

#include "runtime/particles/Zone.h"

namespace runtime::particles {

// One point.
class PointZone final : public Zone {
public:
    explicit PointZone(Point point = {}) : point_(point) {}

    Point randomPoint(IRandom&) const override { return point_; }
    // Compares exactly, without the tolerance LineZone has.
    bool contains(double x, double y) const override { return x == point_.x && y == point_.y; }
    void setPoint(Point point) { point_ = point; }

private:
    Point point_;
};

}  // namespace runtime::particles
