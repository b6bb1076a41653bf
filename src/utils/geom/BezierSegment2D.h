#pragma once

#include "runtime/geom/Geometry.h"

namespace utils {

// One cubic curve segment of the plane. Each end point comes with its own
// control point. The segment holds copies of its points.
class BezierSegment2D {
public:
    BezierSegment2D(const runtime::Point& pointA, const runtime::Point& controlA,
                    const runtime::Point& pointB, const runtime::Point& controlB);

    // The curve at t, not clamped: t outside 0..1 extrapolates the cubic.
    runtime::Point getPointAtT(double t) const;
    // The straight distance from pointA to pointB at construction, not the
    // length of the curve; moving the points later leaves it as it was.
    double length() const { return length_; }

    const runtime::Point& pointA() const { return pointA_; }
    void setPointA(const runtime::Point& p) { pointA_ = p; }
    const runtime::Point& controlA() const { return controlA_; }
    void setControlA(const runtime::Point& p) { controlA_ = p; }
    const runtime::Point& pointB() const { return pointB_; }
    void setPointB(const runtime::Point& p) { pointB_ = p; }
    const runtime::Point& controlB() const { return controlB_; }
    void setControlB(const runtime::Point& p) { controlB_ = p; }

private:
    runtime::Point pointA_;
    runtime::Point controlA_;
    runtime::Point pointB_;
    runtime::Point controlB_;
    double length_;
};

}  // namespace utils
