/*
 * Screens the geometry of a shape and throws PhysicsShapeError for what it refuses. A polygon is
 * checked for count and finite numbers, loses near-duplicates, becomes its convex hull and is
 * measured for area; the caller gets the hull. A circle only has its numbers tested. No state is
 * kept, but the polygon steps must stay in order, since the later ones rely on the earlier.
 */
#include "runtime/physics/PhysicsShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/physics/PhysicsShape.h"
#include "runtime/physics/PhysicsTypes.h"

namespace runtime {

namespace {

// Box2D's linear slop (0.005 m), in points.
constexpr double kSlop = 0.005 * kPointsPerMetre;
// Box2D's polygon vertex limit (b2_maxPolygonVertices).
constexpr size_t kMaxPolygonVertices = 8;

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Compares each point with the kept ones only: on a line at 0, 0.2 and 0.4, with a slop of 0.25,
// 0.2 is dropped and 0.4 stays.
std::vector<Point> merged(const std::vector<Point>& points) {
    std::vector<Point> out;
    for (const auto& p : points) {
        bool near = std::any_of(out.begin(), out.end(), [&](const Point& q) { return (p - q).length() < kSlop; });
        if (!near) out.push_back(p);
    }
    return out;
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<Point> convexHull(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Point> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk back needs a non-empty list, or size() - 1 wraps; checkedPolygon passes at least 3
    // points.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second chain ends on the starting point again, so that last entry goes.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

double area(const std::vector<Point>& hull) {
    double twice = 0;
    for (size_t i = 0; i < hull.size(); ++i) twice += cross({0, 0}, hull[i], hull[(i + 1) % hull.size()]);
    return std::abs(twice) / 2;
}

}  // namespace

std::vector<Point> checkedPolygon(const std::vector<Point>& points) {
    if (points.size() > kMaxPolygonVertices) {
        throw PhysicsShapeError("polygon with " + std::to_string(points.size()) + " vertices (at most 8)");
    }
    // Must precede the hull: NaN breaks the ordering std::sort depends on.
    if (!std::all_of(points.begin(), points.end(), finite)) {
        throw PhysicsShapeError("polygon with a vertex that is not a number");
    }
    std::vector<Point> distinct = merged(points);
    if (distinct.size() < 3) throw PhysicsShapeError("polygon with fewer than 3 distinct vertices");
    std::vector<Point> hull = convexHull(distinct);
    if (hull.size() < 3 || area(hull) < kSlop * kSlop) throw PhysicsShapeError("polygon without area");
    return hull;
}

void checkCircle(const Point& centre, double radius) {
    if (!finite(centre) || !std::isfinite(radius)) throw PhysicsShapeError("circle with a value that is not a number");
    if (radius <= 0) throw PhysicsShapeError("circle without radius");
}

}  // namespace runtime
