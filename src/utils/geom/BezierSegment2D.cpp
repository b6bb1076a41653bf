/*
 * Evaluates a cubic curve as a weighted sum of its four points.
 */
#include "utils/geom/BezierSegment2D.h"

namespace utils {

BezierSegment2D::BezierSegment2D(const runtime::Point& pointA, const runtime::Point& controlA,
                                 const runtime::Point& pointB, const runtime::Point& controlB)
    : pointA_(pointA),
      controlA_(controlA),
      pointB_(pointB),
      controlB_(controlB),
      length_((pointB - pointA).length()) {}

runtime::Point BezierSegment2D::getPointAtT(double t) const {
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    double u = 1 - t;
    return pointA_ * (u * u * u) + controlA_ * (3 * t * u * u) + controlB_ * (3 * t * t * u) +
           pointB_ * (t * t * t);
}

}  // namespace utils
