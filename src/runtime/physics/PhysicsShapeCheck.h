#pragma once

#include <vector>

#include "runtime/geom/Geometry.h"

namespace runtime {

// The checks Box2D would otherwise fail with an abort. Both raise
// PhysicsShapeError naming the fault.
//
// A polygon: at most 8 points, all finite; its convex hull, with points
// closer than Box2D's slop merged, has at least 3 corners and an area of at
// least the slop squared. Answers the hull (in the points' order of turning).
std::vector<Point> checkedPolygon(const std::vector<Point>& points);
// A circle: a finite centre and a finite radius above 0.
void checkCircle(const Point& centre, double radius);

}  // namespace runtime
