#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "utils/math/Vector2D.h"
#include "utils/math/Vector3D.h"

namespace utils {

// Trigonometry in degrees, random numbers on the context's random source,
// clamping, ratios and cubic curve points. Static only.
class SuperMath {
public:
    SuperMath() = delete;

    static constexpr double TWOPI = 6.283185307179586;
    static constexpr double RADS_TO_DEGREES = 57.29577951308232;
    static constexpr double DEGREES_TO_RADS = 0.017453292519943295;

    // Table steps per degree; not a number until initialise has run.
    static double ACCURACY() { return accuracy_; }
    static bool initialised() { return initialised_; }
    static double performance_int() { return performanceInt_; }
    // The speed figure, measuring it first when initialise has not run.
    static double performance();

    // Fills the sine, cosine and tangent tables at `accuracy` steps per
    // degree and times it on the context clock.
    static void initialise(double accuracy = 10);

    static double degreesToRadians(double deg) { return deg * DEGREES_TO_RADS; }
    static double radiansToDegrees(double rad) { return rad * RADS_TO_DEGREES; }
    static double cos(double degrees);
    static double sin(double degrees);
    static double tan(double degrees);
    static double atan(double s);
    static double atan2(double y, double x);
    static double acos(double s);
    // Into [0, 360): the remainder keeps the sign of `angle`, then +360 if negative.
    static double normaliseAngle(double angle);

    // Point on the cubic from p1 to p2, c1 belonging to p1 and c2 to p2.
    static double getBezierPoint(double p1, double p2, double c1, double c2, double t);
    static Vector2D getBezierPoint(const Vector2D& p1, const Vector2D& p2, const Vector2D& c1,
                                   const Vector2D& c2, double t);
    static Vector3D getBezierPoint(const Vector3D& p1, const Vector3D& p2, const Vector3D& c1,
                                   const Vector3D& c2, double t);
    // Any other kind of point: a warning on the trace and no result.
    template <class P>
        requires(!std::is_arithmetic_v<P> && !std::derived_from<P, Vector2D> &&
                 !std::derived_from<P, Vector3D>)
    static void getBezierPoint(const P&, const P&, const P&, const P&, double) {
        warnBezierKind();
    }

    // r * min when max is omitted or not a number, else r * (max - min) + min.
    static double random(double min);
    static double random(double min, double max);
    // A standard normal sample within [lowerlimit, upperlimit]; not a number
    // when the limits are crossed or too few draws land within them.
    static double randomNormal(double lowerlimit = 0, double upperlimit = 1);
    static constexpr int RANDOM_NORMAL_MAX_DRAWS = 10000;

    static double log(double base, double n);
    // Kept for callers that rely on it: raised to min, then lowered to max, so
    // with min above max the result is max.
    static double clamp(double value, double min, double max);
    // Kept for callers that rely on it: floor(-2) is -3 and floor(0) is -1.
    static int32_t floor(double num);
    // Kept for callers that rely on it: ceil(2) is 3.
    static int32_t ceil(double num);
    // Kept for callers that rely on it: divides value, not value - min1, by the span.
    static double calcRatio(double value, double min1, double max1, double min2, double max2);

protected:
    static std::vector<double> sinLookUp;
    static std::vector<double> cosLookUp;
    static std::vector<double> tanLookUp;

private:
    static void warnBezierKind();

    static double accuracy_;
    static bool initialised_;
    static double performanceInt_;
};

}  // namespace utils
